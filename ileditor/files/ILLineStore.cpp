/*
 * Moves a window's instruction lines between the environment's record array and the program or
 * action file. Loading parses the section, appends one "NOP" record that exists only in the
 * window, and sets lineCount and the caret to match. Saving takes the records without that last
 * one, builds a section, splices it into the file's image and then puts the trailing line back.
 * ReadILLines and WriteILLines are the way in and out of the array for all of this, and the array
 * must have been created or resized before it is written. Program windows also have side files,
 * which action windows do not use here.
 */
#include "ileditor/files/ILLineStore.h"

#include "ileditor/files/ILSectionFile.h"
#include "ileditor/files/ILSideFileTables.h"
#include "ileditor/files/ILSideFiles.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/host/ILWindowState.h"
#include "platform/io/SafeSave.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The first bytes of a program source file up to and including the u32 that names its section: a
// section offset below this would overwrite that field.
constexpr std::uint64_t kILStoreHeaderEnd = ILSectionFile::kOffsetFieldAt + 4;
} // namespace

bool ILLineStore::ReadILLines(ILHost& host, ILWindowId window, std::uint32_t index, std::uint32_t count,
                              std::vector<ILLine>& out)
{
    out.clear();
    if (count == 0)
        return true;
    // The copy below treats the block as an array of ILLine, so an array made with another record
    // size is refused.
    if (host.MemRecordSize(ILHost::kILLineArray, window) != sizeof(ILLine))
        return false;
    const ILBlockId block = host.MemRead(ILHost::kILLineArray, window, index, count);
    const ILBlockView view = host.BlockLock(block);
    if (!view.data)
        return false;
    // The block is measured before the copy, because it may hold fewer records than were asked
    // for. On failure out stays empty.
    const bool whole = view.size >= std::size_t(count) * sizeof(ILLine);
    if (whole) {
        out.resize(count);
        std::memcpy(out.data(), view.data, std::size_t(count) * sizeof(ILLine));
    }
    host.BlockUnlock(block);
    return whole;
}

// Does not grow the array: callers create or resize it first, or write back records they have just
// read.
bool ILLineStore::WriteILLines(ILHost& host, ILWindowId window, std::uint32_t index, const ILLine* lines,
                               std::uint32_t count)
{
    if (count == 0)
        return true;
    if (host.MemRecordSize(ILHost::kILLineArray, window) != sizeof(ILLine))
        return false;
    // Reading the same range first yields a block of the right size, which is then overwritten
    // with the new lines and handed to MemWrite.
    const ILBlockId block = host.MemRead(ILHost::kILLineArray, window, index, count);
    const ILBlockView view = host.BlockLock(block);
    if (!view.data)
        return false;
    const bool whole = view.size >= std::size_t(count) * sizeof(ILLine);
    if (whole)
        std::memcpy(view.data, lines, std::size_t(count) * sizeof(ILLine));
    host.BlockUnlock(block);
    // A block too short to take the lines was never filled, so it must not be written back over
    // the array.
    return whole && host.MemWrite(ILHost::kILLineArray, window, index, count, block) != 0;
}

bool ILLineStore::IsActionWindow(ILHost& host, ILWindowId window)
{
    return host.MyGetWindowLong(window, kILSlotActionKind) != 0;
}

std::string ILLineStore::ILFilePath(ILHost& host, ILWindowId window)
{
    if (IsActionWindow(host, window))
        return ILBlockText(host, host.MyGetWindowLong(window, kILSlotActionInfo), kILActionFileOffset,
                           kILActionFileWidth);
    return ILBlockText(host, host.MyGetWindowLong(window, kILSlotProgramInfo), kILProgramPathOffset,
                       kILProgramPathWidth);
}

void ILLineStore::ShowPathMessage(ILHost& host, int stringId, const std::string& path)
{
    std::string text = ILLoadString(stringId);
    // The path is put in by plain replacement, so a percent sign in a file name is not taken for a
    // format.
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, path);
    host.ILMessageBox(stringId, text, ILLoadString(kILStrCaption), kILMbIconStop);
}

int ILLineStore::CreateILLineArray(ILHost& host, ILWindowId window)
{
    if (!host.MemCreate(ILHost::kILLineArray, window, 1, sizeof(ILLine)))
        return 0;
    const ILLine nop = ILMakeLine(1, "NOP");
    return WriteILLines(host, window, 0, &nop, 1) ? 1 : 0;
}

int ILLineStore::ResizeILLineArray(ILHost& host, ILWindowId window, std::uint32_t count, std::uint32_t extra)
{
    // Subtracting instead of adding keeps a large extra from wrapping the sum to a small count
    // that would pass the limit.
    if (count > kILMaxLineRecords || extra > kILMaxLineRecords - count)
        return 0;
    return host.MemResize(ILHost::kILLineArray, window, count + extra) ? 1 : 0;
}

// The state is changed only after the array holds its single "NOP", so a failed resize or write
// leaves lineCount and the caret alone.
int ILLineStore::InitILLines(ILHost& host, ILWindowId window, ILEditState& state)
{
    if (!host.MemResize(ILHost::kILLineArray, window, 1))
        return 0;
    const ILLine nop = ILMakeLine(1, "NOP");
    if (!WriteILLines(host, window, 0, &nop, 1))
        return 0;
    state.lineCount = 1;
    state.caretLine = 0;
    state.caretRows = 1;
    return 1;
}

int ILLineStore::FindILEndLine(ILHost& host, ILWindowId window, ILEditState& state)
{
    std::vector<ILLine> lines;
    if (state.lineCount > 0 && ReadILLines(host, window, 0, state.lineCount, lines)) {
        // The search stops before index kNoEndLine, since that value means no END line and endLine
        // has only 16 bits.
        for (std::uint32_t i = 0; i < lines.size() && i < kNoEndLine; ++i) {
            if (ILGetText(lines[i].instruction) == "END") {
                state.endLine = static_cast<std::uint16_t>(i);
                return 1;
            }
        }
    }
    state.endLine = kNoEndLine;
    return 0;
}

int ILLineStore::OpenILProgramFile(ILHost& host, ILWindowId window, ILEditState& state, const std::string& path)
{
    struct stat st {};
    // Only a file that does not exist starts a new program. Another failure, such as a denied
    // folder, goes on to the load, which shows a message instead of presenting an empty program.
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) {
        InitILLines(host, window, state);
        state.newProgram = 1;
        return 1;
    }
    return LoadILSection(host, window, state, path);
}

int ILLineStore::OpenILActionProgram(ILHost& host, ILWindowId window, ILEditState& state, const std::string& path)
{
    // A length of 0 means the action has no stored lines yet, so the file is not opened at all.
    if (ILBlockU32(host, host.MyGetWindowLong(window, kILSlotActionInfo), kILActionLengthOffset) == 0) {
        InitILLines(host, window, state);
        state.newProgram = 1;
        return 1;
    }
    return LoadILSection(host, window, state, path);
}

int ILLineStore::LoadILSection(ILHost& host, ILWindowId window, ILEditState& state, const std::string& path)
{
    return LoadFromFile(host, window, state, path, kStrCannotOpen);
}

// Reads the image first, then a program's side files, then the section, and replaces the array
// last. A file that cannot be read or parsed therefore leaves the window's lines as they were,
// although the side files may already have been read. openFailure selects the message for a file
// that cannot be opened, which is the one difference between opening and reloading.
int ILLineStore::LoadFromFile(ILHost& host, ILWindowId window, ILEditState& state, const std::string& path,
                              int openFailure)
{
    const auto image = ReadWholeFile(path, ILSectionFile::kMaxFileSize);
    if (!image) {
        ShowPathMessage(host, openFailure, path);
        return 0;
    }
    const bool action = IsActionWindow(host, window);
    if (!action) {
        const std::string mps = host.GetMPSFileName(path);
        if (!mps.empty()) {
            ILSideFileTables::ReadMPSFile(host, window, state, mps);
            if (const auto pci = ILSideFiles::SideFileName(mps, "pci"))
                ILSideFileTables::ReadPCIFile(host, window, state, *pci);
        }
    }
    // An action's section starts at the beginning of its file; a program's position is looked up
    // in its header.
    std::uint64_t offset = 0;
    if (!action) {
        const auto at = ILSectionFile::ProgramSectionOffset(image->data(), image->size(), host.gRnSrcFileVersionSrc());
        if (!at) {
            ShowPathMessage(host, kStrCannotRead, path);
            return 0;
        }
        offset = *at;
    }
    ILSectionFile::Section section;
    if (ILSectionFile::Parse(image->data(), image->size(), offset, section) != ILSectionFile::Fault::None) {
        ShowPathMessage(host, kStrCannotRead, path);
        return 0;
    }
    // The window keeps one empty line after the stored ones. A section of 3 records gives
    // lineCount 4, and an empty section gives 1.
    section.lines.push_back(ILMakeLine(1, "NOP"));
    const auto count = static_cast<std::uint32_t>(section.lines.size());
    if (!host.MemCreate(ILHost::kILLineArray, window, count, sizeof(ILLine)) ||
        !WriteILLines(host, window, 0, section.lines.data(), count)) {
        // The array may be gone: leave the window an empty program rather than none.
        CreateILLineArray(host, window);
        state.lineCount = 1;
        state.caretLine = 0;
        state.caretRows = 1;
        host.ILMessageBox(kILStrNoMemory, ILLoadString(kILStrNoMemory), ILLoadString(kILStrCaption), kILMbIconStop);
        return 0;
    }
    state.caretLine = 0;
    state.caretRows = section.firstRows;
    state.lineCount = count;
    return 1;
}

// Leaves out the window's trailing line: lineCount 4 reads records 0 to 2. The test for 0 keeps
// the subtraction from wrapping to a huge count.
bool ILLineStore::StoredLines(ILHost& host, ILWindowId window, const ILEditState& state, std::vector<ILLine>& out)
{
    const std::uint32_t stored = state.lineCount > 0 ? state.lineCount - 1 : 0;
    return ReadILLines(host, window, 0, stored, out);
}

// Brings the array back to lineCount records, at least one, and writes "NOP" into the last, so
// that the array and the state agree again after a save.
void ILLineStore::RestoreTrailingLine(ILHost& host, ILWindowId window, const ILEditState& state)
{
    const std::uint32_t count = state.lineCount > 0 ? state.lineCount : 1;
    host.MemResize(ILHost::kILLineArray, window, count);
    const ILLine nop = ILMakeLine(1, "NOP");
    WriteILLines(host, window, count - 1, &nop, 1);
}

// Builds the complete new file in memory and saves it in one call. An action file that does not
// exist starts from an empty image, while a missing program file is refused.
int ILLineStore::WriteSectionFile(ILHost& host, const std::string& path, bool action,
                                  const std::vector<std::uint8_t>& section)
{
    std::vector<std::uint8_t> image;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        // A file that may not be written is not replaced behind its owner's back.
        if (!S_ISREG(st.st_mode) || ::access(path.c_str(), W_OK) != 0)
            return 0;
        auto bytes = ReadWholeFile(path, ILSectionFile::kMaxFileSize);
        if (!bytes)
            return 0;
        image = std::move(*bytes);
    } else if (!action) {
        // A program file's section follows the environment's header, which only it writes.
        return 0;
    }
    std::uint64_t offset = 0;
    if (!action) {
        // Savers read the offset at 31 whatever layout the file was read in: the environment has
        // just rewritten the header in its current layout.
        const auto at = ILSectionFile::ProgramSectionOffset(image.data(), image.size(), 0);
        // An offset inside the header would make the new section overwrite the very field that
        // locates it.
        if (!at || *at < kILStoreHeaderEnd)
            return 0;
        offset = *at;
    }
    auto out = ILSectionFile::Splice(image, offset, section);
    if (!out)
        return 0;
    // The time goes into the image before the save, so that it reaches the file together with the
    // section.
    host.WriteTimeToFile(*out);
    return SafeSaveFile(path, *out) ? 1 : 0;
}

// With timeStamped set, the lines go to the name ToTimeSaveFileName gives, and the side files of
// the program are left alone. A failure shows a message and returns 0 before the trailing line is
// rewritten.
int ILLineStore::SaveLines(ILHost& host, ILWindowId window, ILEditState& state, int timeStamped, bool sideFiles)
{
    const bool action = IsActionWindow(host, window);
    const std::string path = ILFilePath(host, window);
    if (!action && sideFiles && timeStamped == 0) {
        const std::string mps = host.GetMPSFileName(path);
        if (!mps.empty()) {
            ILSideFileTables::WriteMPSFile(host, window, state, mps);
            if (const auto pci = ILSideFiles::SideFileName(mps, "pci"))
                ILSideFileTables::WritePCIFile(host, window, state, *pci);
        }
    }
    const std::string target = timeStamped != 0 ? host.ToTimeSaveFileName(path) : path;
    std::vector<ILLine> lines;
    if (target.empty() || !StoredLines(host, window, state, lines)) {
        // When no target name could be made, the message names the window's own file so that it is
        // not left blank.
        ShowPathMessage(host, kStrCannotWrite, target.empty() ? path : target);
        return 0;
    }
    const auto section = ILSectionFile::Build(lines.data(), static_cast<std::uint32_t>(lines.size()));
    if (!WriteSectionFile(host, target, action, section)) {
        ShowPathMessage(host, kStrCannotWrite, target);
        return 0;
    }
    RestoreTrailingLine(host, window, state);
    return 1;
}

int ILLineStore::SaveILSection(ILHost& host, ILWindowId window, ILEditState& state, int timeStamped)
{
    return SaveLines(host, window, state, timeStamped, true);
}

// Writes the same section as SaveILSection but leaves the "mps" and "pci" side files untouched.
int ILLineStore::SaveILSectionForCompile(ILHost& host, ILWindowId window, ILEditState& state, int timeStamped)
{
    return SaveLines(host, window, state, timeStamped, false);
}

// Replaces the stored section with one of no records; the window's own array and state are not
// touched.
int ILLineStore::WriteEmptyILSection(ILHost& host, ILWindowId window, int timeStamped)
{
    const bool action = IsActionWindow(host, window);
    const std::string path = ILFilePath(host, window);
    const std::string target = timeStamped != 0 ? host.ToTimeSaveFileName(path) : path;
    if (target.empty() || !WriteSectionFile(host, target, action, ILSectionFile::Build(nullptr, 0))) {
        ShowPathMessage(host, kStrCannotWrite, target.empty() ? path : target);
        return 0;
    }
    return 1;
}

void ILLineStore::StartOverAfterReload(ILHost& host, ILWindowId window)
{
    // The window holds the file's lines again: nothing to save, and no event of the history before
    // may be undone onto them (it would replay an edit the file never had, or undo one twice).
    host.NotSaveIt(window);
    host.EnvironmentCall(ILHost::Call::DestoryHistory, window, 0);
    host.EnvironmentCall(ILHost::Call::CreateHistory, window, 0);
}

int ILLineStore::ReloadILSection(ILHost& host, ILWindowId window, ILEditState& state, const std::string& path)
{
    host.OnProgWndCreateForUndo(window);
    // The history is dropped only after a successful load. If the load fails, the window's undo
    // events and its mark for saving are not reset here.
    if (!LoadFromFile(host, window, state, path, kStrCannotRead))
        return 0;
    StartOverAfterReload(host, window);
    return 1;
}

int ILLineStore::ReloadRestoredILSection(ILHost& host, ILWindowId window, ILEditState& state, const std::string& path)
{
    host.OnProgWndCreateForUndo(window);
    if (!IsActionWindow(host, window)) {
        // The side files are back as they were: tables kept through the edit would name its lines,
        // and a side file that did not exist then is read as none.
        ILSideFileTables::FreeMPSTable(host, state);
        ILSideFileTables::DropPCITable(host, window, &state);
    }
    if (!LoadFromFile(host, window, state, path, kStrCannotRead))
        return 0;
    // The abandoned edit's events name lines of the program that was thrown away.
    StartOverAfterReload(host, window);
    return 1;
}

// Only names the environment's temporary file for the line array and copies nothing. The count
// leaves out the trailing line, so lineCount 4 gives 3.
int ILLineStore::Window_IL_Comp(ILHost& host, ILWindowId window, const ILEditState& state, std::string& path,
                                std::uint32_t& count)
{
    path = host.RetTempFileName(ILHost::kILLineArray, window);
    count = state.lineCount > 0 ? state.lineCount - 1 : 0;
    // The environment's path buffers hold 255 bytes and the zero.
    if (path.empty() || path.size() > 255) {
        path.clear();
        count = 0;
        return 0;
    }
    return 1;
}

// Writes through the caller's open descriptor instead of replacing the file, so a failure partway
// can leave the section incomplete.
int ILLineStore::WriteSectionToFd(int fd, const std::vector<std::uint8_t>& section)
{
    const auto at = ILSectionFile::ProgramSectionOffsetAt(fd, 0);
    if (!at || *at < kILStoreHeaderEnd)
        return 0;
    if (!ILSectionFile::WriteAt(fd, *at, section.data(), section.size()))
        return 0;
    // The section is the last part of the file: what followed an older, longer section goes.
    return ::ftruncate(fd, static_cast<off_t>(*at + section.size())) == 0 ? 1 : 0;
}

int ILLineStore::TempILSave(ILHost& host, ILWindowId window, ILEditState& state, int fd)
{
    std::vector<ILLine> lines;
    if (!StoredLines(host, window, state, lines))
        return 0;
    // The result is held back until the trailing line is restored, so the window gets its last
    // line again even when the write failed.
    const int done = WriteSectionToFd(fd, ILSectionFile::Build(lines.data(), static_cast<std::uint32_t>(lines.size())));
    RestoreTrailingLine(host, window, state);
    return done;
}

// The comments are cleared in the window's array too, not just in the file, because TempILSave
// reads the lines from there again. They are gone from the window even if that save fails.
int ILLineStore::TempILSaveNoComt(ILHost& host, ILWindowId window, ILEditState& state, int fd)
{
    std::vector<ILLine> lines;
    if (!StoredLines(host, window, state, lines))
        return 0;
    for (ILLine& line : lines)
        std::memset(line.comment, 0, sizeof line.comment);
    if (!WriteILLines(host, window, 0, lines.data(), static_cast<std::uint32_t>(lines.size())))
        return 0;
    return TempILSave(host, window, state, fd);
}
