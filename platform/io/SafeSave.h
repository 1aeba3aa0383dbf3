#pragma once
// Whole-file reads and atomic writes. A save writes a temporary file in the target's folder, flushes
// it to disk, renames it over the target and flushes the folder, so a failed save leaves the old
// file as it was. A save through a symbolic link replaces the file the link names and keeps the
// link. The temporary file has a short name of its own, so targets with names as long as the file
// system allows save too; temporary files that a crash left in the folder go at the next save.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Writes the bytes to path atomically. On failure returns false, keeps any old file and, when
// error is given, says why in Korean: the editors show it in their messages.
bool SafeSaveFile(const std::string& path, const void* data, std::size_t size, std::string* error = nullptr);
inline bool SafeSaveFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error = nullptr)
{
    return SafeSaveFile(path, bytes.data(), bytes.size(), error);
}
inline bool SafeSaveFile(const std::string& path, const std::string& text, std::string* error = nullptr)
{
    return SafeSaveFile(path, text.data(), text.size(), error);
}

// The same for a file the program keeps in a folder of its own, such as a project's: a symbolic link
// at path is followed only while the file it ends at lies in path's folder or a folder below it. A
// link that leads out of the folder is refused and nothing is written anywhere, so a folder received
// from someone else cannot turn a save into a write elsewhere.
bool SafeSaveFileInFolder(const std::string& path, const void* data, std::size_t size, std::string* error = nullptr);
inline bool SafeSaveFileInFolder(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                 std::string* error = nullptr)
{
    return SafeSaveFileInFolder(path, bytes.data(), bytes.size(), error);
}
inline bool SafeSaveFileInFolder(const std::string& path, const std::string& text, std::string* error = nullptr)
{
    return SafeSaveFileInFolder(path, text.data(), text.size(), error);
}

// Opens a regular file to read, without waiting: a named pipe no one writes to, a device or a folder
// is refused at once. Returns the descriptor (close-on-exec, to be closed by the caller) or -1.
int OpenRegularFileToRead(const std::string& path);

// Reads a whole regular file; nullopt when it cannot be opened or read, or is no regular file (a
// named pipe, a device or a folder is refused at once). Files over maxSize are refused.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxSize = std::size_t(1)
                                                                                                      << 31);
