#include "updater/CUpdateSession.h"

#include "updater/ListedPath.h"
#include "updater/UpdateKey.h"

#include "platform/io/SafeSave.h"
#include "platform/ipc/InstanceSocketName.h"
#include "platform/settings/CInstallFolder.h"
#include "platform/settings/CSettings.h"
#include "platform/text/AsciiCase.h"

#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

class CFd {
public:
    explicit CFd(int fd = -1) : m_fd(fd) {}
    ~CFd() { Reset(); }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    int Get() const { return m_fd; }
    void Reset()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    bool Close()
    {
        int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

std::string ReadAll(const std::string& path, bool* ok)
{
    auto bytes = ReadWholeFile(path);
    *ok = bytes.has_value();
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

std::string_view TrimLine(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

void SyncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

CUpdateConfig UpdateConfigFromSettings(const CSettings& settings)
{
    CUpdateConfig config;
    config.installFolder = CInstallFolder::Locate(&settings);
    // Until the settings name the real server, the default leads nowhere.
    config.baseAddress = settings.GetProfileString("update", "base", "https://update.zarvo.invalid/Update/Zarvo");
    config.extraCaFile = settings.GetProfileString("update", "testcafile");
    config.publicKey = ShippedUpdateKey();
    config.instanceSocket = InstanceSocketName();
    return config;
}

CUpdateSession::CUpdateSession(CUpdateConfig config)
    : m_config(std::move(config)), m_downloader(m_config.extraCaFile, m_config.limits, &m_bCancel)
{
}

CUpdateSession::~CUpdateSession()
{
    if (!m_strControlFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_strControlFolder, ec);
    }
}

bool CUpdateSession::FetchControlFile(const char* name, std::uint64_t maxBytes, std::string* bytes, std::string* error)
{
    std::string path = m_strControlFolder + "/" + name;
    CFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd.Get() < 0) {
        *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    if (!m_downloader.Fetch(ListedPath::AddressBelow(m_config.baseAddress, {name}), fd.Get(), maxBytes, error))
        return false;
    fd.Reset();
    bool ok = false;
    *bytes = ReadAll(path, &ok);
    if (!ok)
        *error = "cannot read " + path;
    return ok;
}

bool CUpdateSession::DownloadControlFiles(std::string* error)
{
    std::string why;
    if (m_strControlFolder.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/nimbrel-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            *error = "cannot make a temporary folder: " + std::string(std::strerror(errno));
            return false;
        }
        m_strControlFolder = pattern;
    }
    std::string version, list, manifest, signature;
    // Every file is fetched even after one failed, as the user is told about the connection once.
    bool ok = true;
    ok = FetchControlFile(kVersionFile, m_config.maxControlFileBytes, &version, &why) && ok;
    std::string firstError = why;
    ok = FetchControlFile(kListFile, m_config.maxControlFileBytes, &list, &why) && ok;
    if (firstError.empty())
        firstError = why;
    ok = FetchControlFile(CUpdateManifest::kFileName, CUpdateManifest::kMaxBytes, &manifest, &why) && ok;
    if (firstError.empty())
        firstError = why;
    ok = FetchControlFile(CUpdateManifest::kSignatureFileName, UpdateCrypto::kSignatureSize, &signature, &why) && ok;
    if (firstError.empty())
        firstError = why;
    if (!ok) {
        *error = firstError;
        return false;
    }
    if (!m_manifest.ParseSigned(manifest, signature, m_config.publicKey, error))
        return false;
    for (const auto& [name, bytes] :
         {std::pair<const char*, const std::string*>{kVersionFile, &version}, {kListFile, &list}}) {
        const CUpdateManifest::Entry* entry = m_manifest.Find(name);
        if (!entry || entry->size != bytes->size() || entry->sha256 != UpdateCrypto::Sha256Hex(*bytes)) {
            *error = std::string(name) + " does not match the signed manifest";
            return false;
        }
    }
    return true;
}

std::string CUpdateSession::ReadNewestVersion() const
{
    bool ok = false;
    std::string text = ReadAll(m_strControlFolder + "/" + kVersionFile, &ok);
    bool inSection = false;
    std::string_view rest = text;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = TrimLine(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.front() == '[') {
            std::size_t close = line.find(']');
            inSection =
                close != std::string_view::npos && EqualNoCaseAscii(TrimLine(line.substr(1, close - 1)), "ZVLOAD");
            continue;
        }
        std::size_t eq = line.find('=');
        if (!inSection || eq == std::string_view::npos || !EqualNoCaseAscii(TrimLine(line.substr(0, eq)), "VERSION"))
            continue;
        std::string_view value = TrimLine(line.substr(eq + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return std::string(value.substr(0, 31));
    }
    return {};
}

bool CUpdateSession::OpenList(std::string* error)
{
    bool ok = false;
    std::string bytes = ReadAll(m_strControlFolder + "/" + kListFile, &ok);
    if (!ok || m_strControlFolder.empty()) {
        *error = "cannot read the list";
        return false;
    }
    // The list was checked against the manifest when it was fetched; a change since is refused.
    const CUpdateManifest::Entry* entry = m_manifest.Find(kListFile);
    if (!entry || entry->sha256 != UpdateCrypto::Sha256Hex(bytes)) {
        *error = "the list does not match the signed manifest";
        return false;
    }
    return m_list.Parse(bytes, error);
}

bool CUpdateSession::IsMainProgramRunning() const
{
    const std::string& name = m_config.instanceSocket;
    sockaddr_un addr{};
    if (name.empty() || name.size() >= sizeof addr.sun_path)
        return false;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, name.c_str(), name.size() + 1);
    bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return up;
}

bool CUpdateSession::WaitForMainProgramToEnd()
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_config.mainProgramWaitMilliseconds);
    while (IsMainProgramRunning()) {
        if (IsCancelled() || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return !IsCancelled();
}

std::vector<CUpdateSession::FileResult>
CUpdateSession::DownloadFilesNewerThan(const std::string& installedVersion,
                                       const std::function<void(int, const FileResult&)>& progress)
{
    std::vector<FileResult> results;
    for (const std::string& listed : m_list.FilesNewerThan(installedVersion)) {
        if (IsCancelled())
            break;
        results.push_back(DownloadFile(listed));
        if (progress)
            progress(static_cast<int>(results.size()), results.back());
    }
    return results;
}

CUpdateSession::FileResult CUpdateSession::DownloadFile(const std::string& listed)
{
    FileResult result;
    result.listed = listed;
    auto parts = ListedPath::Split(listed);
    if (!parts) {
        result.localPath = m_config.installFolder + listed;
        result.error = "refused path";
        return result;
    }
    std::string normal;
    for (const std::string& p : *parts)
        normal += "/" + p;
    result.localPath = m_config.installFolder + normal;
    // Lists made on Windows name one file in any letter case, and the install folder matches them so.
    std::string key = normal;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    if (!m_handled.insert(key).second) {
        result.ok = true;
        result.skipped = true;
        return result;
    }
    const CUpdateManifest::Entry* entry = m_manifest.Find(normal.substr(1));
    if (!entry) {
        result.error = "not in the signed manifest";
        return result;
    }
    auto target = ListedPath::PrepareTarget(m_config.installFolder, *parts, &result.error);
    if (!target)
        return result;
    result.ok = InstallFile(*target, ListedPath::AddressBelow(m_config.baseAddress, *parts), *entry, &result.error);
    return result;
}

bool CUpdateSession::InstallFile(const std::string& target, const std::string& url, const CUpdateManifest::Entry& entry,
                                 std::string* error)
{
    std::size_t slash = target.rfind('/');
    std::string folder = target.substr(0, slash);
    std::string temp = folder + "/." + target.substr(slash + 1) + ".nimbrel-XXXXXX";
    CFd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.Get() < 0) {
        *error = "cannot write in " + folder + ": " + std::strerror(errno);
        return false;
    }
    auto fail = [&](std::string why) {
        fd.Reset();
        ::unlink(temp.c_str());
        *error = std::move(why);
        return false;
    };
    if (!m_downloader.Fetch(url, fd.Get(), entry.size, error))
        return fail(*error);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0 || static_cast<std::uint64_t>(st.st_size) != entry.size)
        return fail("the download stopped short of its " + std::to_string(entry.size) + " bytes");
    auto hash = UpdateCrypto::Sha256HexOfFile(fd.Get());
    if (!hash || *hash != entry.sha256)
        return fail("the download does not match the signed manifest");
    // The new file keeps the old one's permission bits; a new file gets the usual ones.
    struct stat old {};
    mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    if (::fchmod(fd.Get(), mode) != 0 || ::fsync(fd.Get()) != 0 || !fd.Close())
        return fail("cannot write " + temp + ": " + std::strerror(errno));
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return fail("cannot replace " + target + ": " + std::strerror(errno));
    SyncFolder(folder);
    return true;
}
