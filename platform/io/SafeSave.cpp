#include "platform/io/SafeSave.h"

#include "platform/io/FolderPath.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {
// Temporary files are named by this prefix and six random characters: short, so that a target
// whose name is as long as the file system allows still gets one, and recognisable, so that those
// a crash left behind can be found again.
constexpr char kTempPrefix[] = ".zarvo-save-";
constexpr std::size_t kTempRandom = 6;
// New temporary files made at most when other saves' clean-ups keep removing them.
constexpr int kMaxTempAttempts = 16;
// Links followed at most, as the kernel does.
constexpr int kMaxLinks = 40;

// Why a save failed, in the words the user is shown (the editors put it into their Korean
// messages): the step that failed and, from errno, what stood in its way.
std::string Why(const char* what)
{
    const int cause = errno;
    std::string why = std::string(what) + ": ";
    switch (cause) {
    case ENOENT: why += "폴더가 없습니다."; break;
    case ENOTDIR: why += "경로의 일부가 폴더가 아닙니다."; break;
    case EACCES:
    case EPERM: why += "쓰기 권한이 없습니다."; break;
    case EROFS: why += "읽기 전용인 곳입니다."; break;
    case ENOSPC:
    case EDQUOT: why += "디스크 공간이 부족합니다."; break;
    case EISDIR: why += "같은 이름의 폴더가 있습니다."; break;
    case ENAMETOOLONG: why += "이름이 너무 깁니다."; break;
    case EIO: why += "디스크 입출력 오류입니다."; break;
    default: why += "시스템 오류 " + std::to_string(cause) + "번입니다."; break;
    }
    return why;
}

// The file a save to path must replace: the final target when path is a symbolic link (a
// replaced link would become a plain file and the file it named would keep its old contents).
std::string FinalTarget(const std::string& path)
{
    std::string target = path;
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(target.c_str(), buffer.data(), buffer.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size())
            break;
        const std::string link(buffer.data(), static_cast<std::size_t>(n));
        target = link[0] == '/' ? link : FolderOfPath(target) + "/" + link;
    }
    return target;
}

bool IsOurTemporaryName(const char* name)
{
    const std::size_t prefix = sizeof kTempPrefix - 1;
    return std::strncmp(name, kTempPrefix, prefix) == 0 && std::strlen(name) == prefix + kTempRandom;
}

// Removes temporary files that no save holds any more: a save keeps a lock on its own file until
// it is renamed, so a file whose lock can be taken was left by a save that died.
void RemoveStaleTemporaries(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsOurTemporaryName(entry->d_name))
            continue;
        const std::string path = folder + "/" + entry->d_name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        // The name must still be the file locked: a save that finished in between has renamed it.
        struct stat st {};
        struct stat named {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 && named.st_dev == st.st_dev &&
            named.st_ino == st.st_ino)
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

bool SyncFolder(const std::string& folder, std::string* error)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = Why("폴더를 열어 기록을 마치지 못했습니다");
        return false;
    }
    // Some file systems cannot flush a folder at all; that is no failure of the save.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    if (!ok && error)
        *error = Why("폴더에 기록을 마치지 못했습니다");
    ::close(fd);
    return ok;
}

// True when target, the end of the links from a file in folder, is a file in folder itself or in a
// folder below it.
bool StaysInFolder(const std::string& folder, const std::string& target)
{
    const std::string name = target.substr(target.find_last_of('/') + 1);
    if (name.empty() || name == "." || name == "..")
        return false;
    const auto home = RealPathOf(folder);
    const auto there = RealPathOf(FolderOfPath(target));
    return home && there && IsPathInside(*home, *there);
}

bool SaveOverTarget(const std::string& target, const void* data, std::size_t size, std::string* error)
{
    const std::string folder = FolderOfPath(target);
    RemoveStaleTemporaries(folder);
    std::string tmp;
    int fd = -1;
    // A save in the same folder that cleans up may take a new temporary file for a crash's in the
    // moment before its lock is taken and remove it; a removed one is made again.
    for (int attempt = 0; attempt < kMaxTempAttempts && fd < 0; ++attempt) {
        tmp = folder + "/" + kTempPrefix + std::string(kTempRandom, 'X');
        fd = mkostemp(tmp.data(), O_CLOEXEC);
        if (fd < 0) {
            if (error)
                *error = Why("임시 파일을 만들지 못했습니다");
            return false;
        }
        ::flock(fd, LOCK_EX); // ours until renamed: no other save takes it for a stale one
        struct stat own {};
        if (::fstat(fd, &own) != 0 || own.st_nlink == 0) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        if (error)
            *error = "임시 파일을 만들지 못했습니다: 같은 폴더의 다른 저장이 계속 지웠습니다.";
        return false;
    }
    auto fail = [&](const char* what) {
        if (error)
            *error = Why(what);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    // Keep the mode of the file we replace; a new file gets the usual 0666 less the umask.
    struct stat st {};
    if (stat(target.c_str(), &st) == 0) {
        fchmod(fd, st.st_mode & 07777);
    } else {
        mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    const char* p = static_cast<const char*>(data);
    std::size_t left = size;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail("파일을 쓰지 못했습니다");
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0)
        return fail("파일을 쓰지 못했습니다");
    if (::rename(tmp.c_str(), target.c_str()) != 0)
        return fail("이전 파일을 바꾸지 못했습니다");
    const bool closed = ::close(fd) == 0;
    if (!closed) {
        if (error)
            *error = Why("파일을 쓰지 못했습니다");
        return false;
    }
    // The rename is only durable once the folder that holds the name is.
    return SyncFolder(folder, error);
}
} // namespace

bool SafeSaveFile(const std::string& path, const void* data, std::size_t size, std::string* error)
{
    return SaveOverTarget(FinalTarget(path), data, size, error);
}

bool SafeSaveFileInFolder(const std::string& path, const void* data, std::size_t size, std::string* error)
{
    const std::string target = FinalTarget(path);
    if (target != path && !StaysInFolder(FolderOfPath(path), target)) {
        if (error)
            *error = "파일이 폴더 밖을 가리키는 링크라서 쓰지 않았습니다.";
        return false;
    }
    return SaveOverTarget(target, data, size, error);
}

int OpenRegularFileToRead(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxSize)
{
    // Opened without waiting, so that a named pipe no one writes to cannot hold the caller, and
    // refused unless it is a regular file: a pipe, a device (a link to /dev/zero never ends) or a
    // folder is no file the program wrote.
    const int fd = OpenRegularFileToRead(path);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || std::uintmax_t(st.st_size) > maxSize) {
        ::close(fd);
        return std::nullopt;
    }
    FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    // The size is what the file holds now; it may still grow or shrink while it is read.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        if (bytes.size() + n > maxSize) {
            std::fclose(f);
            return std::nullopt;
        }
        bytes.insert(bytes.end(), buf, buf + n);
    }
    bool failed = std::ferror(f);
    std::fclose(f);
    if (failed)
        return std::nullopt;
    return bytes;
}
