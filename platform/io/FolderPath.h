#pragma once
// Questions about where a path lies, asked by every writer that must not be led out of a folder:
// the atomic save into a project's folder, the update program and its recovery, and the instance
// socket. One answer for all of them, so that a root folder of "/" or a path without a folder is
// judged the same way everywhere.
#include <optional>
#include <string>

// The folder part of a path: "." when it has none, "/" for a name right below the root.
std::string FolderOfPath(const std::string& path);

// The folder part of a path with its closing "/", where a file dialog for a file beside it starts;
// empty when the path has no folder part.
std::string FolderForDialogOf(const std::string& path);

// The absolute path with every link and "." or ".." resolved; nullopt when some part of it does not
// exist or cannot be entered.
std::optional<std::string> RealPathOf(const std::string& path);

// Whether path is folder itself or lies below it. Both are taken as they stand, so both should be
// real paths (RealPathOf): a link inside folder that leads elsewhere is not seen through here.
bool IsPathInside(const std::string& folder, const std::string& path);

// Whether two spellings name one file: the same path once "." and ".." steps and links are resolved
// (the part that does not exist yet taken as it stands). An empty path names no file.
bool IsSamePath(const std::string& a, const std::string& b);
