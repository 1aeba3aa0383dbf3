// zarvo-sign-manifest: writes the signed manifest of an update folder, for whoever publishes
// updates. Every regular file below the folder is listed with its SHA-256, size and mode (0755 for
// a file its owner may run, else 0644), the manifest
// is signed with the maker's Ed25519 private key, and both files are written into the folder:
//
//     openssl genpkey -algorithm ed25519 -out maker.pem      (once; keep it off the server)
//     zarvo-sign-manifest --public-key maker.pem             (the key to ship in UpdateKey.cpp)
//     zarvo-sign-manifest --key maker.pem /srv/www/Update/Zarvo
//
// Sign after the last change to the folder: the update program installs nothing that differs.
#include "updater/CUpdateManifest.h"
#include "updater/ListedPath.h"
#include "platform/io/SafeSave.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: zarvo-sign-manifest --key PRIVATE.pem FOLDER\n"
                         "       zarvo-sign-manifest --public-key PRIVATE.pem\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--public-key") {
        std::string error;
        auto key = UpdateCrypto::PublicKeyOfPrivateKeyFile(argv[2], &error);
        if (!key) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::printf("%s\n", UpdateCrypto::ToHex(key->data(), key->size()).c_str());
        return 0;
    }
    if (argc != 4 || std::string(argv[1]) != "--key")
        return Usage();
    fs::path folder = argv[3];
    std::map<std::string, CUpdateManifest::Entry> entries;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->is_symlink())
            continue;
        std::string relative = fs::relative(it->path(), folder).generic_string();
        if (relative == CUpdateManifest::kFileName || relative == CUpdateManifest::kSignatureFileName)
            continue;
        auto normal = ListedPath::Normalise(relative);
        if (!normal || *normal != relative) {
            std::fprintf(stderr, "refused name: %s\n", relative.c_str());
            return 1;
        }
        auto hash = UpdateCrypto::Sha256HexOfFile(it->path().string());
        if (!hash) {
            std::fprintf(stderr, "cannot read %s\n", relative.c_str());
            return 1;
        }
        // Programs and scripts keep their executable bits on the way to the install folder;
        // otherwise every file gets the usual mode, whatever the publisher's umask was.
        const bool executable = (it->status().permissions() & fs::perms::owner_exec) != fs::perms::none;
        entries[relative] = {*hash, static_cast<std::uint64_t>(it->file_size()), executable ? 0755u : 0644u};
    }
    if (ec) {
        std::fprintf(stderr, "cannot list %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    std::string manifest = CUpdateManifest::Format(entries);
    std::string error;
    auto signature = UpdateCrypto::Sign(manifest, argv[2], &error);
    if (!signature) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!SafeSaveFile(folder / CUpdateManifest::kFileName, manifest, &error) ||
        !SafeSaveFile(folder / CUpdateManifest::kSignatureFileName, *signature, &error)) {
        std::fprintf(stderr, "cannot write the manifest into %s: %s\n", folder.c_str(), error.c_str());
        return 1;
    }
    std::printf("%zu files signed\n", entries.size());
    return 0;
}
