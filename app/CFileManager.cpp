/*
 * Splits paths, tests and creates files, and moves project text and documents between memory and
 * disk. Documents pass through an in-memory archive: on saving, the hooks fill it before the file
 * is touched, and on loading, the whole file is read before the hooks see it. Failures are mostly
 * told through one prompt and returned as false, an empty text or "0".
 */
#include "app/CFileManager.h"

#include "app/IArchiveHooks.h"
#include "platform/archive/CArchive.h"
#include "platform/archive/ReadFailureReason.h"
#include "platform/io/SafeSave.h"
#include "platform/doc/AppPrompt.h"
#include "platform/doc/IUserPrompt.h"

#include <fnmatch.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// A forwarded path holds one "$" of its own; the cut is bounded so a hostile text costs little.
constexpr int kMaxDollarPasses = 51;

std::size_t LastSeparator(const std::string& path)
{
    for (std::size_t i = path.size(); i-- > 0;) {
        if (CFileManager::IsPathSeparator(path[i]))
            return i;
    }
    return std::string::npos;
}

bool EntryExists(const std::string& path)
{
    // lstat looks at the entry itself, so a symbolic link whose target is gone still counts as
    // existing and its name as taken.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}
} // namespace

std::string CFileManager::GetFileName(const std::string& path)
{
    std::size_t pos = LastSeparator(path);
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string CFileManager::GetExtension(const std::string& path)
{
    // Only dots count here: "a.b/file" gives "b/file".
    std::size_t pos = path.rfind('.');
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string CFileManager::GetDirectory(const std::string& path)
{
    std::size_t pos = LastSeparator(path);
    return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

std::string CFileManager::StripExtension(const std::string& name)
{
    // Cuts at the first dot, unlike GetExtension, which looks for the last: "a.b.CPG" gives "a".
    // Without a dot, find returns npos and substr keeps the whole name.
    return name.substr(0, name.find('.'));
}

std::string CFileManager::StripDollar(std::string text)
{
    // Each pass drops the last "$" and all after it: "a$b$c" becomes "a$b", then "a".
    for (int i = 0; i < kMaxDollarPasses; ++i) {
        std::size_t pos = text.rfind('$');
        if (pos == std::string::npos)
            break;
        text.erase(pos);
    }
    return text;
}

bool CFileManager::FileExists(const std::string& path)
{
    if (path.empty())
        return false;
    const std::string name = GetFileName(path);
    // Without wildcards one lookup is enough; only a pattern needs the folder to be listed.
    if (name.find_first_of("*?") == std::string::npos)
        return EntryExists(path);
    std::string folder = GetDirectory(path);
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives an empty range, so the answer is false. An
    // empty folder part means the current directory.
    for (const fs::directory_entry& e : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
        // FNM_PERIOD keeps a leading dot from matching a wildcard, so "*.CPG" does not find
        // ".CPG".
        if (::fnmatch(name.c_str(), e.path().filename().c_str(), FNM_PERIOD) == 0)
            return true;
    }
    return false;
}

void CFileManager::CreateFolder(const std::string& path)
{
    std::error_code ec;
    fs::create_directory(path, ec);
}

bool CFileManager::IsFileInFolder(const std::string& folder, const std::string& name)
{
    // The joined path is looked up as it is: this file system compares names byte for byte, as the
    // test of the found name against name does.
    if (name.empty() || name.find_first_of("*?/") != std::string::npos)
        return false;
    return EntryExists(folder + name);
}

IUserPrompt& CFileManager::Prompt() const
{
    return m_pPrompt ? *m_pPrompt : AfxGetPrompt();
}

std::string CFileManager::ReadTextFile(const std::string& path) const
{
    std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path, kMaxTextFileSize);
    if (!bytes) {
        // The read failed without saying why, so the size is looked up to tell a file over the
        // limit from one that cannot be opened.
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && std::uintmax_t(st.st_size) > kMaxTextFileSize)
            Prompt().ShowError("파일이 너무 커서 읽지 않습니다.\n\n" + path);
        else
            Prompt().ShowError("file open error!");
        return {};
    }
    if (bytes->empty()) {
        Prompt().ShowError("EPJ 파일 값없음 Error");
        return "0";
    }
    std::string text;
    text.reserve(bytes->size());
    for (std::size_t i = 0; i < bytes->size(); ++i) {
        char c = char((*bytes)[i]);
        // Only a CR directly before an LF is dropped: "A\r\nB" becomes "A\nB", while a lone CR
        // stays, even as the last byte.
        if (c == '\r' && i + 1 < bytes->size() && (*bytes)[i + 1] == '\n')
            continue;
        text.push_back(c);
    }
    return text;
}

bool CFileManager::CreateEmptyFile(const std::string& path) const
{
    if (!SafeSaveFileInFolder(path, std::string())) {
        Prompt().ShowError("file open error!");
        return false;
    }
    return true;
}

bool CFileManager::WriteProjectFile(const std::string& projectFolder, const std::string& projectFilePath,
                                    const ProjectLines& lines) const
{
    if (projectFolder.empty() || projectFilePath.empty())
        return false;
    std::string text;
    for (const auto& [key, line] : lines)
        text += line + "\r\n";
    // Returning before the save keeps an empty map from replacing the project file with an empty
    // one.
    if (text.empty())
        return false;
    std::string error;
    if (!SafeSaveFileInFolder(projectFilePath, text, &error)) {
        Prompt().ShowError("프로젝트 파일을 저장할 수 없습니다.\n\n" + projectFilePath + "\n" + error);
        return false;
    }
    return true;
}

std::string CFileManager::AddCircuitFile(const std::string& path, int nKind) const
{
    if (nKind == 1) {
        // Only the folder of path matters for this kind; the copy keeps the chosen file's own
        // name.
        std::optional<std::string> chosen =
            Prompt().GetOpenFileName({}, {}, {CFileFilter{"회로도 파일(*.CPG)", {"*.CPG"}}});
        if (!chosen || chosen->empty())
            return "0";
        Prompt().ShowInfo("현재의 프로젝트 폴더로 선택한 파일을 복사 합니다.");
        const std::string target = GetDirectory(path) + GetFileName(*chosen);
        std::error_code ec;
        // A file picked from the project folder itself is already in place, so it is returned
        // without a copy and without asking whether to replace it by itself.
        if (fs::exists(target, ec) && fs::equivalent(*chosen, target, ec))
            return target;
        if (EntryExists(target) &&
            Prompt().AskYesNo("'" + GetFileName(target) +
                              "' 파일이 프로젝트 폴더에 이미 있습니다.\n\n선택한 파일로 바꾸시겠습니까?") !=
                PromptAnswer::yes)
            return "0";
        // The source is read completely before the target is written, so a failed read leaves an
        // existing target alone.
        std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(*chosen);
        std::string error;
        if (!bytes || !SafeSaveFileInFolder(target, *bytes, &error)) {
            Prompt().ShowError("파일을 복사할 수 없습니다.\n\n" + target + (error.empty() ? "" : "\n" + error));
            return "0";
        }
        return target;
    }
    if (nKind == 2) {
        // The path is returned even when creation fails, so a caller learns of the failure only
        // through the message.
        if (!m_pHooks || !m_pHooks->CreatePartListFile(path)) {
            Prompt().ShowError("파트리스트 파일을 만들 수 없습니다.\n\n" + path);
            return path;
        }
        Prompt().ShowInfo("파트리스트 파일이 없습니다. 새로 만듭니다.");
        return path;
    }
    return path;
}

std::string CFileManager::NextCircuitFileName(const std::string& folder, const std::string& projectFilePath)
{
    std::string base = GetFileName(projectFilePath);
    // Only the last extension goes: "Line.2.EPJ" gives the base "Line.2" and the first candidate
    // "Line.2_1.CPG".
    if (std::size_t dot = base.rfind('.'); dot != std::string::npos)
        base.erase(dot);
    // Gaps are filled first: with _1 and _3 present the result is _2. The name is not reserved, so
    // a second call gives the same one until the file exists.
    for (unsigned n = 1;; ++n) {
        std::string candidate = base + "_" + std::to_string(n) + ".CPG";
        if (!EntryExists(folder + candidate))
            return candidate;
    }
}

bool CFileManager::StoreInto(const std::string& path, int nKind, const std::string& name, CDocumentBase* pDocument,
                             const char* badKindText) const
{
    // The parts list has no document to archive and lies outside the kind range tested next, so it
    // must branch off first. Mode 2 means export.
    if (nKind == ArchiveKind::partList)
        return m_pHooks && m_pHooks->TransferPartList(path, 2);
    if (nKind < ArchiveKind::projectSchematic || nKind > ArchiveKind::otherSchematic || !m_pHooks) {
        // The old file stays as it was: nothing of this kind could be written into it.
        Prompt().ShowError(badKindText);
        return false;
    }
    // An archive made without bytes collects what the document stores; its buffer goes to disk
    // only after the hook has succeeded.
    CArchive ar;
    ar.m_pDocument = pDocument;
    try {
        if (!m_pHooks->SerializeDocument(nKind, ar, name, pDocument)) {
            Prompt().ShowError(badKindText);
            return false;
        }
    } catch (const std::exception&) {
        // The drawing could not be put into bytes (the archive's own reason is English, for the
        // developer); nothing was written, the old file stays.
        Prompt().ShowError("'" + path + "' 파일을 만들 수 없습니다.\n저장할 내용을 만들지 못했습니다.");
        return false;
    }
    // A project's schematics live in its folder, and nothing of it is written through a link that
    // leads out of it; other drawings are saved wherever the user's own links lead.
    std::string error;
    const bool saved = nKind == ArchiveKind::projectSchematic ? SafeSaveFileInFolder(path, ar.GetBuffer(), &error)
                                                              : SafeSaveFile(path, ar.GetBuffer(), &error);
    if (!saved) {
        Prompt().ShowError("'" + path + "' 파일을 만들 수 없습니다.\n" + error);
        return false;
    }
    return true;
}

bool CFileManager::SaveArchive(const std::string& path, int nKind, const std::string& name,
                               CDocumentBase* pDocument) const
{
    return StoreInto(path, nKind, name, pDocument, "ArchiveFile Create Error");
}

bool CFileManager::SaveArchiveExisting(const std::string& path, int nKind, const std::string& name,
                                       CDocumentBase* pDocument) const
{
    // Parts lists are passed on before the existence test, so their export does not depend on a
    // file being there.
    if (nKind == ArchiveKind::partList)
        return m_pHooks && m_pHooks->TransferPartList(path, 2);
    std::error_code ec;
    // A folder or a missing file ends here silently, before the document is serialized.
    if (!fs::is_regular_file(path, ec))
        return false;
    return StoreInto(path, nKind, name, pDocument, "ArchiveFileRead Error");
}

bool CFileManager::LoadArchive(const std::string& path, int nKind, const std::string& name,
                               CDocumentBase* pDocument) const
{
    // Mode 1 makes the transfer an import.
    if (nKind == ArchiveKind::partList)
        return m_pHooks && m_pHooks->TransferPartList(path, 1);
    // Reading comes before the kind test, so an unreadable file returns false without a message
    // even when the kind is wrong too.
    std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
    if (!bytes)
        return false;
    if (nKind < ArchiveKind::projectSchematic || nKind > ArchiveKind::otherSchematic || !m_pHooks) {
        Prompt().ShowError("ArchiveFileRead Error");
        return false;
    }
    // Given bytes, the archive feeds the same hook that saving uses, now to load the document.
    CArchive ar(std::move(*bytes));
    ar.m_pDocument = pDocument;
    try {
        if (!m_pHooks->SerializeDocument(nKind, ar, name, pDocument)) {
            Prompt().ShowError("ArchiveFileRead Error");
            return false;
        }
    } catch (const std::exception& e) {
        // A damaged archive, or a count asking for more memory than there is: told the same way.
        Prompt().ShowError("'" + path + "' 파일을 읽을 수 없습니다.\n" + ReadFailureReason(e));
        return false;
    }
    return true;
}
