// The stand-in environment's function library: user functions written in IL, their source windows
// and what the fake PLC runs of them.
#include "ileditor/vorbel/CMemoryHost.h"

#include "ileditor/files/ILRecords.h"
#include "ileditor/host/ILWindowState.h"
#include "platform/io/SafeSave.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// A user function's name is a plain upper-case name that fits the function table's field.
bool VorbelIsLibraryName(std::string_view name)
{
    // Lengths 1 to 17 pass. The permitted characters include no dot or slash, so LibrarySourceOf
    // can append the name to the folder without the path leading elsewhere.
    constexpr std::size_t kNameWidth = 18;
    if (name.empty() || name.size() >= kNameWidth || (name[0] >= '0' && name[0] <= '9'))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return c == '_' || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// The IL section of a program source file (its offset at byte 31 of the header), the trailing
// empty record added as a window has it; empty when the file is not a sound program file.
std::vector<ILLine> VorbelReadSourceLines(const std::string& path)
{
    constexpr std::size_t kMaxSourceBytes = std::size_t(64) << 20;
    std::vector<ILLine> lines;
    const auto bytes = ReadWholeFile(path, kMaxSourceBytes);
    if (!bytes || bytes->size() < 35)
        return lines;
    // The offset takes bytes 31 to 34, which is why a file under 35 bytes is refused before this
    // read and why a section can't begin below 35.
    const std::uint32_t at = ILGetU32(bytes->data() + 31);
    if (at < 35 || std::size_t{at} + sizeof(ILSectionHeader) > bytes->size())
        return lines;
    const auto head = ILLoadRecord<ILSectionHeader>(bytes->data() + at);
    // Taken as signed, so a stored 0xFFFF becomes -1 and is refused below instead of asking for
    // 65535 lines.
    const auto count = static_cast<std::int16_t>(head.count.get());
    const std::size_t first = std::size_t{at} + sizeof(ILSectionHeader);
    // The whole table must lie inside the file; a file cut short gives no lines at all, not the
    // first few.
    if (count < 0 || first + std::size_t(count) * sizeof(ILLine) > bytes->size())
        return lines;
    for (std::int16_t i = 0; i < count; ++i)
        lines.push_back(ILLoadRecord<ILLine>(bytes->data() + first + std::size_t(i) * sizeof(ILLine)));
    // A section of 3 lines gives 4 records and an empty section gives 1, so a result with no
    // records at all means the file was refused.
    lines.push_back(ILLine{});
    return lines;
}

} // namespace

// Gives the path of a library function's source, or an empty string when no folder is set, the
// name is not a library name or no such regular file exists. The error_code overload turns a
// failed lookup into "not found" instead of an exception.
std::string CMemoryHost::LibrarySourceOf(std::string_view name) const
{
    if (m_libraryFolder.empty() || !VorbelIsLibraryName(name))
        return {};
    const std::filesystem::path source = std::filesystem::path(m_libraryFolder) / (std::string(name) + ".src");
    std::error_code error;
    return std::filesystem::is_regular_file(source, error) ? source.string() : std::string();
}

// Goes from path to name and back: the stem must lead LibrarySourceOf to a file, and that file
// must be the very one given. A MOTOR.src in some other folder therefore yields no name, even when
// the library has a MOTOR.src too.
std::string CMemoryHost::LibraryNameOfSource(std::string_view path) const
{
    if (path.empty())
        return {};
    const std::filesystem::path file{std::string(path)};
    const std::string name = file.stem().string();
    const std::string source = LibrarySourceOf(name);
    std::error_code error;
    return !source.empty() && std::filesystem::equivalent(source, file, error) ? name : std::string();
}

// Writes the function kind and name into the window's program info block when its file belongs to
// the library. False means nothing was written: not a library source, no block, or a block too
// small for the name field.
bool CMemoryHost::MarkLibrarySource(ILWindowId window)
{
    const std::string name = LibraryNameOfSource(ProgramPathOf(window));
    if (name.empty())
        return false;
    const ILBlockId block = MyGetWindowLong(window, kILSlotProgramInfo);
    const ILBlockView view = BlockLock(block);
    if (!view.data)
        return false;
    const bool fits = view.size >= kILProgramLibNameOffset + kILProgramLibNameWidth;
    if (fits) {
        constexpr std::uint8_t kUserFunction = 2; // 1 would be a function block
        view.data[kILProgramKindOffset] = kUserFunction;
        // The copy below writes no terminator, so the field is cleared first; otherwise MOTOR
        // written over CONVEYOR would read MOTORYOR.
        std::memset(view.data + kILProgramLibNameOffset, 0, kILProgramLibNameWidth);
        std::memcpy(view.data + kILProgramLibNameOffset, name.data(), name.size());
    }
    BlockUnlock(block);
    return fits;
}

// Fetches a unit's lines from the window that shows it, so edits not yet saved count, and from the
// file only when the function is open in no window. A unit that is neither the program nor a
// library function would get the program's lines, so PlcUnits and PlcStops check names before
// calling.
std::vector<ILLine> CMemoryHost::PlcUnitLines(const std::string& unit, ILWindowId program)
{
    const std::string source = unit == ProgramPathOf(program) ? std::string() : LibrarySourceOf(unit);
    const ILWindowId window = source.empty() ? program : WindowOfProgram(source);
    if (window == 0)
        return VorbelReadSourceLines(source);
    std::vector<ILLine> lines;
    const std::uint32_t count = MemCount(kILLineArray, window);
    if (count == 0 || MemRecordSize(kILLineArray, window) != sizeof(ILLine))
        return lines;
    const ILBlockId block = MemRead(kILLineArray, window, 0, count);
    if (const ILBlockView view = BlockLock(block); view.data) {
        // Bounded by the block's size as well as by the count, so a block shorter than asked for
        // gives fewer lines.
        for (std::uint32_t i = 0; i < count && std::size_t(i + 1) * sizeof(ILLine) <= view.size; ++i)
            lines.push_back(ILLoadRecord<ILLine>(view.data + std::size_t(i) * sizeof(ILLine)));
        BlockUnlock(block);
    }
    return lines;
}

// Describes the program and the library functions to the fake PLC: each unit's line count and the
// user functions it calls, keyed by zero-based line index. The program is keyed by its path, the
// functions by their bare names, the same keys PlcStops uses.
std::map<std::string, CFakePlc::Unit> CMemoryHost::PlcUnits(ILWindowId program)
{
    std::map<std::string, CFakePlc::Unit> units;
    std::vector<std::string> names = {ProgramPathOf(program)};
    std::error_code error;
    if (!m_libraryFolder.empty()) {
        for (const auto& entry : std::filesystem::directory_iterator(m_libraryFolder, error)) {
            const std::string name = entry.path().stem().string();
            // The folder may hold other files: motor.src is passed over because lower case is no
            // library name, while MOTOR.src is listed.
            if (entry.path().extension() == ".src" && !LibrarySourceOf(name).empty())
                names.push_back(name);
        }
    }
    for (const std::string& name : names) {
        const std::vector<ILLine> lines = PlcUnitLines(name, program);
        CFakePlc::Unit unit;
        unit.length = static_cast<int>(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string instruction = ILGetText(lines[i].instruction);
            if (IsUserFun(instruction))
                unit.calls[static_cast<int>(i)] = instruction;
        }
        units[name] = unit;
    }
    return units;
}

// Merges breakpoints and step breaks into one set of places, so a line marked by both appears
// once. Each unit's lines are fetched once and kept in the map for its other stops.
std::set<CFakePlc::Place> CMemoryHost::PlcStops(ILWindowId program)
{
    const std::string path = ProgramPathOf(program);
    std::set<CFakePlc::Place> stops;
    std::map<std::string, std::vector<ILLine>> lines;
    for (const ILBlockId block : {gRhBreakMem(), gRhStepBreakMem()}) {
        std::vector<ILBreakRecord> records;
        if (const ILBlockView view = BlockLock(block); view.data) {
            // The records are copied out and the block unlocked before PlcUnitLines locks blocks
            // of its own. Bytes left over after the last full record are ignored.
            for (std::size_t at = 0; at + sizeof(ILBreakRecord) <= view.size; at += sizeof(ILBreakRecord))
                records.push_back(ILLoadRecord<ILBreakRecord>(view.data + at));
            BlockUnlock(block);
        }
        for (const ILBreakRecord& r : records) {
            const std::string libName = ILGetText(r.libName);
            const std::string unit = libName.empty() ? ILGetText(r.path) : libName;
            // Inactive stops are dropped, and so are those of programs other than this one; a stop
            // in a library function is kept whichever program is asked about.
            if (!r.active || (unit != path && LibrarySourceOf(unit).empty()))
                continue;
            auto known = lines.find(unit);
            if (known == lines.end())
                known = lines.emplace(unit, PlcUnitLines(unit, program)).first;
            const std::int32_t position = CodePositionIn(known->second, r.position);
            if (position >= 0)
                stops.insert(CFakePlc::Place{unit, position});
        }
    }
    return stops;
}

void CMemoryHost::SetLibraryStop(ILWindowId window, std::string_view name, std::int32_t position)
{
    // A library function runs for whichever program calls it: the stop names no resource or instance.
    ILBreakRecord stop{};
    // PlcStops looks at this field before the path, so a stop that carries it counts for the
    // function's unit and not for a program.
    ILSetText(stop.libName, name);
    WriteStop(window, stop, position);
}
