#pragma once
// The file and archive utility: path parts, file and folder tests, whole text files, the project
// file writer, adding a schematic to a project folder, the next free schematic name of a project,
// cutting a forwarded path at "$", and storing documents into files or loading them back through
// an archive, selected by an archive kind (IArchiveHooks.h).
//
// Paths here use "/" as their one separator (IsPathSeparator); the dot and "$" rules look at single
// bytes, which never cut a CP949 or UTF-8 character in two. Every save writes a temporary file in
// the target's folder and renames it over the target, so a failed or interrupted save leaves the
// old file as it was. The files of a project (its project file, its schematics and the copies taken
// into its folder) are never written through a symbolic link that leads out of their folder: a
// project folder may come from someone else.
//
// Ownership: the prompt and the hooks are used, not owned; both may be null (then the
// application's prompt is used, and archive operations store and load nothing).
#include "platform/text/CodePage.h"

#include <map>
#include <string>

class CDocumentBase;
class IArchiveHooks;
class IUserPrompt;

class CFileManager {
public:
    explicit CFileManager(IArchiveHooks* pHooks = nullptr, IUserPrompt* pPrompt = nullptr)
        : m_pHooks(pHooks), m_pPrompt(pPrompt)
    {
    }
    virtual ~CFileManager() = default;

    // The single place that says what separates folders in a path.
    static bool IsPathSeparator(char c) { return c == '/'; }

    // The part after the last separator; the whole text without one.
    static std::string GetFileName(const std::string& path);
    static std::string GetFileNamePart(const std::string& path) { return GetFileName(path); }
    // The part after the last dot; the whole text without a dot. Separators are not looked at, so
    // the last dot may lie in a folder name.
    static std::string GetExtension(const std::string& path);
    // Everything up to and including the last separator; empty without one.
    static std::string GetDirectory(const std::string& path);
    // Everything before the first dot; the whole text without one.
    static std::string StripExtension(const std::string& name);
    // Cut at "$": the text before its first "$" for up to 51 of them (the last 51 are removed one
    // by one from the end).
    static std::string StripDollar(std::string text);

    // True when the path names a file or a folder; "*" and "?" in the last component match as in a
    // file search.
    static bool FileExists(const std::string& path);
    // Creates one folder; an existing folder is no error and nothing is reported.
    static void CreateFolder(const std::string& path);
    // True when folder + name (joined without a separator; the folder ends with one) is an entry
    // whose name equals name byte for byte.
    static bool IsFileInFolder(const std::string& folder, const std::string& name);

    // The whole file with CR LF read as LF. A file that cannot be opened: "file open error!" and an
    // empty text. An empty file: "EPJ 파일 값없음 Error" and the text "0". A file over
    // kMaxTextFileSize is not read: a message says so, and the text is empty.
    std::string ReadTextFile(const std::string& path) const;
    // The largest project file read: thousands of lines of file names, where a project lists a few.
    static constexpr std::size_t kMaxTextFileSize = std::size_t(1) << 20;
    // Creates the file empty, or empties it; "file open error!" when it cannot.
    bool CreateEmptyFile(const std::string& path) const;

    // Rewrites the project file from the project's lines (key to file name; written in ascending
    // key order, each ended with CR LF). Nothing happens without a project folder or without
    // lines: the file keeps what it held. A file that cannot be written is reported. True when the
    // file was written.
    using ProjectLines = std::map<std::string, std::string, Cp949Less>;
    bool WriteProjectFile(const std::string& projectFolder, const std::string& projectFilePath,
                          const ProjectLines& lines) const;

    // Kind 1: lets the user pick a schematic and copies it into the folder of path; the copy's
    // path, or "0" when cancelled or refused. A different file of the same name in the folder is
    // replaced only when the user agrees. Kind 2: a new parts-list workbook at path; path. Other
    // kinds: path.
    std::string AddCircuitFile(const std::string& path, int nKind) const;
    // The first "<project name>_<n>.CPG", n = 1, 2, ..., not present in the folder (which ends
    // with a separator).
    static std::string NextCircuitFileName(const std::string& folder, const std::string& projectFilePath);

    // Stores the document into a new file or over an existing one (kind 4: exports the parts list).
    bool SaveArchive(const std::string& path, int nKind, const std::string& name, CDocumentBase* pDocument) const;
    // The same into a file that must exist already; nothing when it does not (no message).
    bool SaveArchiveExisting(const std::string& path, int nKind, const std::string& name,
                             CDocumentBase* pDocument) const;
    // Loads the document from an existing file (kind 4: imports the parts list); nothing when the
    // file cannot be read (no message). A damaged file is reported and loads nothing.
    bool LoadArchive(const std::string& path, int nKind, const std::string& name, CDocumentBase* pDocument) const;

private:
    IUserPrompt& Prompt() const;
    bool StoreInto(const std::string& path, int nKind, const std::string& name, CDocumentBase* pDocument,
                   const char* badKindText) const;

    IArchiveHooks* m_pHooks;
    IUserPrompt* m_pPrompt;
};
