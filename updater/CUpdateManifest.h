#pragma once
// The manifest the update server publishes beside the version file and the file list: every file
// of the update folder with its SHA-256 and size, signed with the maker's Ed25519 key. Nothing
// is installed, and no control file is believed, unless the signature verifies and the file's
// bytes match its entry.
//
// Text form (UTF-8, LF line ends):
//     zarvo-update-manifest 2
//     <sha256, 64 lower-case hex> <size in bytes> <mode, 3 or 4 octal digits> <path below the update folder,
//     "/"-separated>
// The mode is what a file new to the install folder gets (a program needs its executable bits): at
// most 0755, so that no update makes a file others may change or a set-user-id program. A file that
// is there already keeps its own mode. Form 1 ("zarvo-update-manifest 1") has no mode field; it is
// still read, and its new files get 0644.
// The signature file holds the 64 bytes of the Ed25519 signature over the whole manifest file.
#include "updater/UpdateCrypto.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class CUpdateManifest {
public:
    static constexpr const char* kFileName = "zvmanifest.txt";
    static constexpr const char* kSignatureFileName = "zvmanifest.sig";
    static constexpr const char* kFirstLine = "zarvo-update-manifest 2";
    static constexpr const char* kFirstLineWithoutModes = "zarvo-update-manifest 1";
    static constexpr std::uint32_t kAllowedModeBits = 0755;
    static constexpr std::uint32_t kModeOfFormOne = 0644;
    static constexpr std::size_t kMaxBytes = 8u << 20;
    static constexpr std::uint64_t kMaxFileSize = 1ull << 32;

    struct Entry {
        std::string sha256;
        std::uint64_t size = 0;
        std::uint32_t mode = kModeOfFormOne;
    };

    // Reads a manifest's text. False with a reason for anything out of form: a wrong first line, a
    // bad hash or size, a path ListedPath refuses, a path listed twice.
    bool Parse(std::string_view text, std::string* error = nullptr);
    // Checks the signature, then reads the text.
    bool ParseSigned(std::string_view text, std::string_view signature, const UpdateCrypto::PublicKey& key,
                     std::string* error = nullptr);

    // The entry of a path in the manifest's form ("Library/KS.LIB"), or null.
    const Entry* Find(const std::string& path) const;
    const std::map<std::string, Entry>& GetEntries() const { return m_entries; }

    // The text for a set of entries, for the signing tool.
    static std::string Format(const std::map<std::string, Entry>& entries);

private:
    std::map<std::string, Entry> m_entries;
};
