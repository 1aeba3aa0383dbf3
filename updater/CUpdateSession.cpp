#include "updater/CUpdateSession.h"

#include "updater/ListedPath.h"
#include "updater/UpdateKey.h"

#include "platform/io/FolderPath.h"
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
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <utility>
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

// Staging files and backups lie beside their target as ".<name>.nimbrel-<tag>", the one form the
// next start looks for (IsUpdateLeftoverName).
std::string UpdateLeftoverBeside(const std::string& target, const char* tag)
{
    const std::size_t slash = target.rfind('/');
    return target.substr(0, slash) + "/." + target.substr(slash + 1) + ".nimbrel-" + tag;
}

// Where the old file waits while an update is put in place. Named, not random, so that the next
// start finds it from the journal alone.
std::string BackupOfUpdateTarget(const std::string& target)
{
    return UpdateLeftoverBeside(target, "old");
}

// Staging files ".<name>.nimbrel-XXXXXX" and backups ".<name>.nimbrel-old".
bool IsUpdateLeftoverName(const std::string& name)
{
    return name.size() > 1 && name.front() == '.' && name.find(".nimbrel-", 1) != std::string::npos;
}

std::string RelativeBelowRoot(const std::string& root, const std::string& path)
{
    return path.substr(root == "/" ? 1 : root.size() + 1);
}

// A path of the journal back below the install folder; nullopt unless it is a plain path whose
// folder lies inside. The journal is read like any outside bytes: a damaged or planted one must not
// make the recovery move or remove anything elsewhere.
std::optional<std::string> JournalPathBelow(const std::string& root, std::string_view relative)
{
    // Normalise turns a backslash into "/", so a path that comes out unchanged has none.
    auto normal = ListedPath::Normalise(relative);
    if (!normal || *normal != relative)
        return std::nullopt;
    const std::string path = (root == "/" ? std::string() : root) + "/" + *normal;
    auto folder = RealPathOf(FolderOfPath(path));
    if (!folder || !IsPathInside(root, *folder))
        return std::nullopt;
    return path;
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
    DiscardStaged();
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
    // Only our own main program counts: a socket in a folder others may enter, or one that another
    // user answers on, is not it, and must not hold the update back.
    if (!IsInstanceSocketFolderPrivate(name))
        return false;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, name.c_str(), name.size() + 1);
    bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && IsInstancePeerTrusted(fd);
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
    bool complete = true;
    for (const std::string& listed : m_list.FilesNewerThan(installedVersion)) {
        if (IsCancelled())
            break;
        results.push_back(DownloadFile(listed));
        complete = complete && results.back().ok;
        if (progress)
            progress(static_cast<int>(results.size()), results.back());
    }
    // Part of an update is never installed on its own: the main program would start on a mix of
    // old and new files.
    std::string why;
    if (IsCancelled() || !complete) {
        DiscardStaged();
    } else if (!InstallStaged(&why)) {
        for (FileResult& r : results)
            if (!r.skipped) {
                r.ok = false;
                r.error = why;
            }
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
    CStagedFile staged;
    auto target = ListedPath::PrepareTarget(m_config.installFolder, *parts, &result.error, &staged.madeFolder);
    if (!target)
        return result;
    staged.target = *target;
    result.ok = StageFile(*target, ListedPath::AddressBelow(m_config.baseAddress, *parts), *entry, &staged.staged,
                          &result.error);
    if (!result.ok) {
        if (!staged.madeFolder.empty())
            ::rmdir(staged.madeFolder.c_str());
        return result;
    }
    m_staged.push_back(std::move(staged));
    return result;
}

bool CUpdateSession::StageFile(const std::string& target, const std::string& url, const CUpdateManifest::Entry& entry,
                               std::string* staged, std::string* error)
{
    const std::string folder = FolderOfPath(target);
    std::string temp = UpdateLeftoverBeside(target, "XXXXXX");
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
    // The new file keeps the old one's permission bits; a file new to the install folder gets the
    // mode the signed manifest gives it (a program its executable bits).
    struct stat old {};
    mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : static_cast<mode_t>(entry.mode);
    if (::fchmod(fd.Get(), mode) != 0 || ::fsync(fd.Get()) != 0 || !fd.Close())
        return fail("cannot write " + temp + ": " + std::strerror(errno));
    *staged = temp;
    return true;
}

void CUpdateSession::DiscardStaged()
{
    // Folders last, and only when empty: a file of the install folder may have come into one.
    for (const CStagedFile& f : m_staged)
        if (!f.staged.empty())
            ::unlink(f.staged.c_str());
    for (auto it = m_staged.rbegin(); it != m_staged.rend(); ++it)
        if (!it->madeFolder.empty())
            ::rmdir(it->madeFolder.c_str());
    m_staged.clear();
}

bool CUpdateSession::InstallStaged(std::string* error)
{
    if (m_staged.empty())
        return true;
    auto root = RealPathOf(m_config.installFolder);
    if (!root) {
        *error = "the install folder is missing";
        DiscardStaged();
        return false;
    }
    // The journal names every target before the first one changes, so that a run killed in the
    // middle can be taken back at the next start.
    std::string journal = "zarvo-update-journal 1\n";
    for (CStagedFile& f : m_staged) {
        struct stat st {};
        f.existed = ::lstat(f.target.c_str(), &st) == 0;
        journal += std::string("F ") + (f.existed ? "1 " : "0 ") + RelativeBelowRoot(*root, f.target) + "\n";
    }
    for (const CStagedFile& f : m_staged)
        if (!f.madeFolder.empty())
            journal += "D " + RelativeBelowRoot(*root, f.madeFolder) + "\n";
    const std::string journalPath = *root + "/" + kJournalFile;
    std::string why;
    if (!SafeSaveFile(journalPath, journal, &why)) {
        *error = "cannot begin the update: " + why;
        DiscardStaged();
        return false;
    }
    std::size_t placed = 0;
    for (; placed < m_staged.size(); ++placed) {
        CStagedFile& f = m_staged[placed];
        const std::string backup = BackupOfUpdateTarget(f.target);
        if (f.existed && ::rename(f.target.c_str(), backup.c_str()) != 0) {
            why = "cannot move " + f.target + " aside: " + std::strerror(errno);
            break;
        }
        if (::rename(f.staged.c_str(), f.target.c_str()) != 0) {
            why = "cannot replace " + f.target + ": " + std::strerror(errno);
            if (f.existed)
                ::rename(backup.c_str(), f.target.c_str());
            break;
        }
        f.staged.clear();
    }
    std::set<std::string> folders = {*root};
    for (const CStagedFile& f : m_staged)
        folders.insert(FolderOfPath(f.target));
    if (placed < m_staged.size()) {
        // Back to the old files, newest change first.
        for (std::size_t i = placed; i-- > 0;) {
            const CStagedFile& f = m_staged[i];
            if (f.existed)
                ::rename(BackupOfUpdateTarget(f.target).c_str(), f.target.c_str());
            else
                ::unlink(f.target.c_str());
        }
        DiscardStaged();
        for (const std::string& folder : folders)
            SyncFolder(folder);
        ::unlink(journalPath.c_str());
        SyncFolder(*root);
        *error = why;
        return false;
    }
    for (const std::string& folder : folders)
        SyncFolder(folder);
    // From here on the update is in place; a backup left by a kill now is mere litter.
    ::unlink(journalPath.c_str());
    SyncFolder(*root);
    for (const CStagedFile& f : m_staged)
        if (f.existed)
            ::unlink(BackupOfUpdateTarget(f.target).c_str());
    m_staged.clear();
    return true;
}

void CUpdateSession::RecoverInterruptedRun(const std::string& installFolder)
{
    auto root = RealPathOf(installFolder);
    if (!root)
        return;
    const std::string journalPath = *root + "/" + kJournalFile;
    std::vector<std::string> madeFolders;
    if (auto bytes = ReadWholeFile(journalPath, CUpdateManifest::kMaxBytes)) {
        std::string_view rest(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        bool first = true;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            if (end == std::string_view::npos)
                break; // a line cut short by the kill was not acted on yet
            std::string_view line = rest.substr(0, end);
            rest.remove_prefix(end + 1);
            if (std::exchange(first, false)) {
                if (line != "zarvo-update-journal 1")
                    break;
                continue;
            }
            if (line.starts_with("D ")) {
                if (auto folder = JournalPathBelow(*root, line.substr(2)))
                    madeFolders.push_back(*folder);
                continue;
            }
            if (line.size() < 5 || !line.starts_with("F ") || (line[2] != '0' && line[2] != '1') || line[3] != ' ')
                continue;
            auto target = JournalPathBelow(*root, line.substr(4));
            if (!target)
                continue;
            struct stat st {};
            const std::string backup = BackupOfUpdateTarget(*target);
            if (line[2] == '1') {
                // Moved aside and perhaps replaced already: the old file goes back.
                if (::lstat(backup.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
                    ::rename(backup.c_str(), target->c_str());
            } else if (::lstat(target->c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
                ::unlink(target->c_str()); // new with the update that did not complete
            }
        }
    }
    // Staging files and backups anywhere below; links are not followed out of the folder.
    std::error_code ec;
    std::vector<std::filesystem::path> litter;
    for (auto it = std::filesystem::recursive_directory_iterator(*root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name != kJournalFile && IsUpdateLeftoverName(name) && !it->is_directory(ec))
            litter.push_back(it->path());
    }
    for (const auto& path : litter)
        ::unlink(path.c_str());
    for (auto it = madeFolders.rbegin(); it != madeFolders.rend(); ++it)
        ::rmdir(it->c_str());
    ::unlink(journalPath.c_str());
    SyncFolder(*root);
}
