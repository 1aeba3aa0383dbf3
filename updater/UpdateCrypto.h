#pragma once
// The checks that stand between the network and the install folder: SHA-256 of each file and the
// Ed25519 signature of the manifest that lists them, both by OpenSSL.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace UpdateCrypto {

using PublicKey = std::array<std::uint8_t, 32>;
constexpr std::size_t kSignatureSize = 64;

// Lower-case hex of the SHA-256 of the bytes, or of a file's contents (nullopt when unreadable).
std::string Sha256Hex(std::string_view bytes);
std::optional<std::string> Sha256HexOfFile(int fd);
std::optional<std::string> Sha256HexOfFile(const std::string& path);

// Whether signature is the Ed25519 signature of message under key.
bool Verify(std::string_view message, std::string_view signature, const PublicKey& key);

// For the signing tool and the tests: an Ed25519 private key in a PEM file (as made by
// "openssl genpkey -algorithm ed25519"), its public key, and a signature made with it.
std::optional<PublicKey> PublicKeyOfPrivateKeyFile(const std::string& pemPath, std::string* error);
std::optional<std::string> Sign(std::string_view message, const std::string& pemPath, std::string* error);

std::string ToHex(const std::uint8_t* bytes, std::size_t count);
std::optional<PublicKey> PublicKeyFromHex(std::string_view hex);

} // namespace UpdateCrypto
