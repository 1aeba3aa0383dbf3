// The stand-in's clip file, undo histories, temporary files and breakpoint shifting.
#include "ileditor/vorbel/CMemoryHost.h"
#include "ileditor/vorbel/VorbelDeclarations.h"

#include "ileditor/files/ILRecords.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unistd.h>

CMemoryHost::UndoFiles::~UndoFiles()
{
    for (const std::string& path : paths)
        std::remove(path.c_str());
}

int CMemoryHost::OpenClipFile(ILWindowId view)
{
    if (!HasWindow(view) || m_clipOpen)
        return 0;
    m_clipOpen = true;
    return 1;
}

int CMemoryHost::EmptyClipFile(ILWindowId)
{
    if (!m_clipOpen)
        return 0;
    m_clipType = 0;
    m_clipData.clear();
    return 1;
}

int CMemoryHost::SetClipFileData(ILWindowId, int type, ILBlockId block, std::uint32_t size)
{
    if (!m_clipOpen)
        return 0;
    const ILBlockView view = BlockLock(block);
    if (!view.data)
        return 0;
    const bool whole = size <= view.size;
    if (whole) {
        m_clipType = type;
        m_clipData.assign(view.data, view.data + size);
        ++m_clipWrites;
    }
    BlockUnlock(block);
    return whole ? 1 : 0;
}

int CMemoryHost::GetClipFileDataType(ILWindowId)
{
    return m_clipOpen ? m_clipType : 0;
}

std::uint32_t CMemoryHost::GetClipFileDataSize(ILWindowId)
{
    return m_clipOpen ? static_cast<std::uint32_t>(m_clipData.size()) : 0;
}

int CMemoryHost::GetClipFileData(ILWindowId, ILBlockId block, std::uint32_t size)
{
    if (!m_clipOpen)
        return 0;
    const ILBlockView view = BlockLock(block);
    if (!view.data)
        return 0;
    const std::size_t n = std::min({std::size_t{size}, view.size, m_clipData.size()});
    std::copy_n(m_clipData.data(), n, view.data);
    BlockUnlock(block);
    return 1;
}

int CMemoryHost::CloseClipFile(ILWindowId)
{
    if (!m_clipOpen)
        return 0;
    m_clipOpen = false;
    return 1;
}

std::uint32_t CMemoryHost::clip_data_size(ILBlockId clip)
{
    const ILBlockView view = BlockLock(clip);
    if (!view.data)
        return 0;
    std::uint64_t head = 0;
    if (view.size >= kILClipHeadBytes) {
        // The variable count is the block's own word: it must name records that lie inside the block.
        head = kILClipHeadBytes + std::uint64_t{ILGetU32(view.data)} * kILClipVariableBytes;
        if (head > view.size)
            head = 0;
    }
    BlockUnlock(clip);
    return static_cast<std::uint32_t>(head);
}

std::uint32_t CMemoryHost::clip_data_size2(ILBlockId clip)
{
    return clip_data_size(clip);
}

namespace {

// A definition a clip brings is declared only when it is one a program could hold: a known kind and
// type, an instance of a block the environment has, an array of a count and an element type a
// declarations file would take. Anything else is left for the pasted line's check to ask about.
bool VorbelClipDefinitionIsSound(CMemoryHost& host, ILWindowId view, const ILVariableRecord& record)
{
    constexpr std::int32_t kArrayType = 23;
    constexpr std::int32_t kInstanceType = 27;
    const std::int32_t kind = record.kind;
    const std::int32_t type = record.typeCode;
    if (kind < 0 || kind > 5 || type < 0 || type > 31)
        return false;
    if (type == kInstanceType) {
        const std::size_t length = strnlen(record.fbType, sizeof record.fbType);
        return length > 0 && length < sizeof record.fbType &&
               host.SearchFB(view, std::string_view(record.fbType, length)) >= 0;
    }
    if (type == kArrayType) {
        const std::int32_t count = record.arrayCount;
        const std::int32_t element = record.elementType;
        return (count == -1 || (count >= 1 && count <= 32767)) && element >= 0 && element <= 31 &&
               element != kArrayType && element != kInstanceType;
    }
    return true;
}

} // namespace

int CMemoryHost::PasteSymbolTable(ILWindowId view, ILBlockId clip, int, std::uint32_t, int)
{
    if (!HasWindow(view))
        return 0;
    // The paste's declarations begin here, whatever the block holds: those the checks of its lines
    // make are the paste's as well.
    m_pasteDeclaring[view] = PasteDeclaring{SaveVariableList(view), UndoDepth(view)};
    const std::uint32_t head = clip_data_size(clip);
    if (head < kILClipHeadBytes)
        return 0;
    std::vector<ILVariableRecord> definitions;
    {
        const ILBlockView block = BlockLock(clip);
        if (!block.data)
            return 0;
        for (std::size_t at = kILClipHeadBytes; at + kILClipVariableBytes <= head; at += kILClipVariableBytes)
            definitions.push_back(ILLoadRecord<ILVariableRecord>(block.data + at));
        BlockUnlock(clip);
    }
    for (ILVariableRecord& record : definitions) {
        const std::size_t length = strnlen(record.name, sizeof record.name);
        const std::string_view name(record.name, length);
        // A name the program declares keeps its own declaration, as typing the line here would. Only a
        // plain name is declared: the program's declarations file must read back what is saved.
        if (!VorbelIsDeclarableName(name) || IsKeywordName(name) || record.typeCode == kILClipUndeclaredType ||
            SearchTable(view, name) >= 0 || !VorbelClipDefinitionIsSound(*this, view, record))
            continue;
        if (MemCount(kVariableArray, view) == 0 && !MemCreate(kVariableArray, view, 0, sizeof(ILVariableRecord)))
            continue;
        RecordArray* records = FindArray(kVariableArray, view);
        if (!records || records->recordSize != sizeof(ILVariableRecord))
            continue;
        std::fill(record.name + length, record.name + sizeof record.name, '\0');
        const std::size_t at = records->bytes.size();
        records->bytes.resize(at + sizeof record);
        ILStoreRecord(records->bytes.data() + at, record);
    }
    return 1;
}

void CMemoryHost::EndPasteSymbolTable(ILWindowId view, int kept)
{
    const auto it = m_pasteDeclaring.find(view);
    if (it == m_pasteDeclaring.end())
        return;
    const PasteDeclaring paste = std::move(it->second);
    const VariableList& before = paste.before;
    m_pasteDeclaring.erase(it);
    if (!kept) {
        RestoreVariableList(view, before);
        return;
    }
    // Declarations are only ever added to a list: what the paste declared is what follows the list
    // it began with. They go with the paste's own event; a paste whose event could not be recorded
    // cannot be undone, and neither can its declarations.
    const auto history = m_undoHistory.find(view);
    if (history == m_undoHistory.end() || history->second.size() != paste.depth + 1)
        return;
    std::vector<std::uint8_t>& declared = history->second.back().declared;
    declared.clear();
    const RecordArray* records = FindArray(kVariableArray, view);
    if (records && records->recordSize == sizeof(ILVariableRecord) && records->bytes.size() > before.bytes.size() &&
        std::equal(before.bytes.begin(), before.bytes.end(), records->bytes.begin()))
        declared.assign(records->bytes.begin() + static_cast<std::ptrdiff_t>(before.bytes.size()),
                        records->bytes.end());
}

namespace {
using VorbelRecordBytes = std::vector<std::uint8_t>;

// The records of list (whole ILVariableRecords) that stand in want, each taken out of list once.
void VorbelEraseRecords(VorbelRecordBytes& list, const VorbelRecordBytes& want)
{
    constexpr std::size_t size = sizeof(ILVariableRecord);
    for (std::size_t at = 0; at + size <= want.size(); at += size) {
        const auto* wanted = want.data() + at;
        for (std::size_t i = 0; i + size <= list.size(); i += size) {
            if (std::equal(wanted, wanted + size, list.begin() + static_cast<std::ptrdiff_t>(i))) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i),
                           list.begin() + static_cast<std::ptrdiff_t>(i + size));
                break;
            }
        }
    }
}

std::string VorbelRecordName(const std::uint8_t* record)
{
    return ILGetText(ILLoadRecord<ILVariableRecord>(record).name);
}
} // namespace

void CMemoryHost::UndoPasteSymbolTable(ILWindowId view)
{
    if (m_undoneEvents.empty() || m_undoneEvents.back().window != view)
        return;
    std::vector<std::uint8_t> declared = std::move(m_undoneEvents.back().declared);
    m_undoneEvents.back().declared.clear();
    RecordArray* records = FindArray(kVariableArray, view);
    if (!records || records->recordSize != sizeof(ILVariableRecord))
        return;
    // Each goes only while it stands as the paste declared it: a name declared otherwise since is
    // another declaration, which the undo of the paste does not take.
    VorbelEraseRecords(records->bytes, declared);
}

void CMemoryHost::UndoDeclarations(ILWindowId view)
{
    UndoPasteSymbolTable(view);
    if (m_undoneEvents.empty() || m_undoneEvents.back().window != view)
        return;
    m_undoneEvents.back().undone = true;
    const std::vector<std::uint8_t> replaced = std::move(m_undoneEvents.back().replaced);
    m_undoneEvents.back().replaced.clear();
    if (replaced.empty())
        return;
    if (MemCount(kVariableArray, view) == 0 && !MemCreate(kVariableArray, view, 0, sizeof(ILVariableRecord)))
        return;
    RecordArray* records = FindArray(kVariableArray, view);
    if (!records || records->recordSize != sizeof(ILVariableRecord))
        return;
    for (std::size_t at = 0; at + sizeof(ILVariableRecord) <= replaced.size(); at += sizeof(ILVariableRecord)) {
        if (SearchTable(view, VorbelRecordName(replaced.data() + at)) >= 0)
            continue;
        records->bytes.insert(records->bytes.end(), replaced.begin() + static_cast<std::ptrdiff_t>(at),
                              replaced.begin() + static_cast<std::ptrdiff_t>(at + sizeof(ILVariableRecord)));
    }
}

void CMemoryHost::NoteEntryDeclaration(ILWindowId view, std::string_view name)
{
    const int index = SearchTable(view, name);
    const RecordArray* records = FindArray(kVariableArray, view);
    if (index < 0 || !records || records->recordSize != sizeof(ILVariableRecord))
        return;
    const auto at = records->bytes.begin() + static_cast<std::ptrdiff_t>(index) * sizeof(ILVariableRecord);
    auto& noted = m_entryDeclared[view];
    noted.insert(noted.end(), at, at + sizeof(ILVariableRecord));
}

bool CMemoryHost::AddDeclarationStep(ILWindowId view, const VariableList& before)
{
    const RecordArray* records = FindArray(kVariableArray, view);
    if (!records || records->recordSize != sizeof(ILVariableRecord) ||
        (before.recordSize != 0 && before.recordSize != sizeof(ILVariableRecord)))
        return false;
    // What the step made is what the list holds now and did not before; what it took away the other
    // way round.
    VorbelRecordBytes made = records->bytes;
    VorbelEraseRecords(made, before.bytes);
    VorbelRecordBytes takenAway = before.bytes;
    VorbelEraseRecords(takenAway, records->bytes);
    if (made.empty() && takenAway.empty())
        return true;
    const ILBlockId data = BlockAlloc(4);
    if (!data)
        return false;
    if (const ILBlockView bytes = BlockLock(data); bytes.data) {
        std::fill(bytes.data, bytes.data + 4, std::uint8_t{0});
        BlockUnlock(data);
    }
    // Entry declarations noted before the step are no part of it.
    m_entryDeclared.erase(view);
    ILUndoEvent event{};
    event.data = data;
    event.code = 41;
    if (!AddEvent(view, event)) {
        BlockFree(data);
        return false;
    }
    UndoRecord& record = m_undoHistory[view].back();
    record.declared = std::move(made);
    record.replaced = std::move(takenAway);
    return true;
}

int CMemoryHost::AddEvent(ILWindowId view, const ILUndoEvent& event)
{
    if (!HasWindow(view) || !FindBlock(event.data))
        return 0;
    UndoRecord record;
    record.data = event.data;
    record.code = event.code;
    record.file = ILGetText(event.file);
    record.window = view;
    // An event given back after a refused undo (the plug-in adds it again at once) keeps the
    // declarations its paste made, so that the undo that is let through later takes them back.
    if (!m_undoneEvents.empty() && m_undoneEvents.back().window == view && m_undoneEvents.back().code == event.code &&
        !m_undoneEvents.back().undone) {
        record.declared = std::move(m_undoneEvents.back().declared);
        record.replaced = std::move(m_undoneEvents.back().replaced);
    } else if (const auto noted = m_entryDeclared.find(view); noted != m_entryDeclared.end()) {
        // The declarations the line's entry made go with its event.
        record.declared = std::move(noted->second);
        m_entryDeclared.erase(noted);
    }
    if (!record.file.empty())
        m_undoFiles.paths.push_back(record.file);
    m_undoHistory[view].push_back(std::move(record));
    return 1;
}

int CMemoryHost::UndoEvent(ILWindowId view, ILUndoEvent& event)
{
    // The events handed out before have been undone by now: their blocks and files go.
    for (const UndoRecord& done : m_undoneEvents) {
        BlockFree(done.data);
        if (!done.file.empty()) {
            std::remove(done.file.c_str());
            std::erase(m_undoFiles.paths, done.file);
        }
    }
    m_undoneEvents.clear();
    const auto it = m_undoHistory.find(view);
    if (it == m_undoHistory.end() || it->second.empty())
        return 0;
    const UndoRecord record = it->second.back();
    it->second.pop_back();
    event = ILUndoEvent{};
    event.data = record.data;
    event.code = record.code;
    ILSetText(event.file, record.file);
    m_undoneEvents.push_back(record);
    return 1;
}

void CMemoryHost::DestroyUndoHistory(ILWindowId window)
{
    const auto it = m_undoHistory.find(window);
    if (it == m_undoHistory.end())
        return;
    for (const UndoRecord& record : it->second) {
        BlockFree(record.data);
        if (!record.file.empty()) {
            std::remove(record.file.c_str());
            std::erase(m_undoFiles.paths, record.file);
        }
    }
    m_undoHistory.erase(it);
}

int CMemoryHost::GetUndoID(ILWindowId window)
{
    return static_cast<int>(std::min<std::size_t>(UndoDepth(window), 255));
}

std::size_t CMemoryHost::UndoDepth(ILWindowId window) const
{
    const auto it = m_undoHistory.find(window);
    return it == m_undoHistory.end() ? 0 : it->second.size();
}

int CMemoryHost::LastUndoCode(ILWindowId window) const
{
    const auto it = m_undoHistory.find(window);
    return it == m_undoHistory.end() || it->second.empty() ? 0 : it->second.back().code;
}

int CMemoryHost::GetQuorinTempFileName(std::string_view prefix, std::string& name)
{
    std::string pattern = m_tempFolder + "/" + std::string(prefix.substr(0, 3)) + "XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return 0;
    ::close(fd);
    name = pattern;
    return 1;
}

int CMemoryHost::EditBreakPoint(ILWindowId, ILBlockId monitorInfo, std::int32_t at, std::int32_t delta)
{
    const ILBlockId breakMem = gRhBreakMem();
    if (monitorInfo == 0 || breakMem == 0 || delta == 0)
        return 0;
    const ILBlockView infoView = BlockLock(monitorInfo);
    if (!infoView.data)
        return 0;
    const bool infoWhole = infoView.size >= sizeof(ILMonitorInfo);
    const ILMonitorInfo info = infoWhole ? ILLoadRecord<ILMonitorInfo>(infoView.data) : ILMonitorInfo{};
    BlockUnlock(monitorInfo);
    const ILBlockView view = BlockLock(breakMem);
    if (!infoWhole || !view.data) {
        if (view.data)
            BlockUnlock(breakMem);
        return 0;
    }
    const std::string path = ILGetText(info.path);
    const std::size_t n = view.size / sizeof(ILBreakRecord);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint8_t* p = view.data + i * sizeof(ILBreakRecord);
        ILBreakRecord r = ILLoadRecord<ILBreakRecord>(p);
        // Only the breakpoints of the edited program, instance and resource move.
        if (!r.active || r.resource != info.resource || ::strcasecmp(ILGetText(r.path).c_str(), path.c_str()) != 0 ||
            ILGetText(r.instance) != ILGetText(info.instance) || r.kind != info.kind.get() ||
            ILGetText(r.action) != ILGetText(info.action))
            continue;
        const std::int32_t position = r.position;
        if (position < at)
            continue;
        if (delta < 0 && position < at - delta) {
            r.active = 0; // its line is gone
        } else {
            r.position = position + delta;
        }
        ILStoreRecord(p, r);
    }
    BlockUnlock(breakMem);
    return 1;
}
