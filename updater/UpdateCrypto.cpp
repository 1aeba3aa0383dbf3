/*
 * Wraps OpenSSL's digest and Ed25519 calls so that callers deal only in strings, byte arrays and
 * optionals. Hashing a path opens the file and hands its descriptor to the other overload, and
 * each hash leaves as hex through ToHex. Signing and deriving a public key both load the PEM file
 * through ReadPrivateKey. OpenSSL objects sit in unique_ptr, so an early return frees them, and
 * nothing is kept between calls.
 */
#include "updater/UpdateCrypto.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace UpdateCrypto {

namespace {

struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

Pkey ReadPrivateKey(const std::string& pemPath, std::string* error)
{
    FILE* f = std::fopen(pemPath.c_str(), "rb");
    if (!f) {
        if (error)
            *error = "cannot open " + pemPath;
        return nullptr;
    }
    // With no callback given, OpenSSL asks on the terminal for the passphrase of an encrypted PEM.
    Pkey key(PEM_read_PrivateKey(f, nullptr, nullptr, nullptr));
    std::fclose(f);
    // The PEM reader accepts other key types too, such as RSA; callers rely on 32-byte keys and
    // 64-byte signatures, so those are refused here.
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) {
        if (error)
            *error = pemPath + " holds no Ed25519 private key";
        return nullptr;
    }
    return key;
}

} // namespace

std::string ToHex(const std::uint8_t* bytes, std::size_t count)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // High half first: 0xAF gives 10, then 15, so "af".
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::optional<PublicKey> PublicKeyFromHex(std::string_view hex)
{
    // Exactly 64 digits keep the index i * 2 + k below within the text, at most 63.
    if (hex.size() != 64)
        return std::nullopt;
    PublicKey key{};
    for (std::size_t i = 0; i < 32; ++i) {
        int v = 0;
        for (int k = 0; k < 2; ++k) {
            char c = hex[i * 2 + k];
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0)
                return std::nullopt;
            // Two digits make one byte: "a7" gives 10, then 10 * 16 + 7 = 167.
            v = v * 16 + d;
        }
        key[i] = static_cast<std::uint8_t>(v);
    }
    return key;
}

std::string Sha256Hex(std::string_view bytes)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_sha256(), nullptr);
    return ToHex(md, len);
}

std::optional<std::string> Sha256HexOfFile(int fd)
{
    MdCtx ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1)
        return std::nullopt;
    char buffer[65536];
    off_t offset = 0;
    while (true) {
        // pread takes its own offset and leaves the descriptor's position alone, so the whole file
        // is hashed wherever the caller had read to.
        ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
        // A signal before any byte was read is no failure; the same offset is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        EVP_DigestUpdate(ctx.get(), buffer, static_cast<std::size_t>(n));
        offset += n;
    }
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx.get(), md, &len) != 1)
        return std::nullopt;
    return ToHex(md, len);
}

std::optional<std::string> Sha256HexOfFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    auto hex = Sha256HexOfFile(fd);
    ::close(fd);
    return hex;
}

bool Verify(std::string_view message, std::string_view signature, const PublicKey& key)
{
    if (signature.size() != kSignatureSize)
        return false;
    Pkey pkey(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()));
    MdCtx ctx(EVP_MD_CTX_new());
    // No digest is named because Ed25519 hashes the message itself; OpenSSL refuses one here.
    if (!pkey || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return false;
    // Only 1 means a match; 0 (mismatch) and negative results (errors) both become false.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

std::optional<PublicKey> PublicKeyOfPrivateKeyFile(const std::string& pemPath, std::string* error)
{
    Pkey key = ReadPrivateKey(pemPath, error);
    if (!key)
        return std::nullopt;
    PublicKey pub{};
    std::size_t len = pub.size();
    // len goes in as the room available and comes back as the bytes written, hence the second
    // test.
    if (EVP_PKEY_get_raw_public_key(key.get(), pub.data(), &len) != 1 || len != pub.size()) {
        if (error)
            *error = "cannot read the public key of " + pemPath;
        return std::nullopt;
    }
    return pub;
}

std::optional<std::string> Sign(std::string_view message, const std::string& pemPath, std::string* error)
{
    Pkey key = ReadPrivateKey(pemPath, error);
    MdCtx ctx(EVP_MD_CTX_new());
    if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return std::nullopt;
    std::string signature(kSignatureSize, '\0');
    std::size_t len = signature.size();
    // Ed25519 signs in one call over the whole message, with no update steps; len again carries
    // room in and size out.
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &len,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1 ||
        len != kSignatureSize) {
        if (error)
            *error = "signing failed";
        return std::nullopt;
    }
    return signature;
}

} // namespace UpdateCrypto
