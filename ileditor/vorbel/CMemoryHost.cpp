/*
 * Keeps the editor's host state in memory: each window owns numbered record arrays, slot values
 * and a save flag, while byte blocks sit in one shared map and are reached by id. Records leave an
 * array as a copied block through MemRead and come back through MemWrite or MemInsert, so editing
 * a block changes no array by itself. Blocks carry a lock count; one that is ended while locked
 * becomes an orphan and lives until its last unlock. Lookups and project tables are answered from
 * the environment, and without one they give their "not found" values. Failure is reported by
 * return value: mostly 0, false or an empty string, and -1 from searches.
 */
#include "ileditor/vorbel/CMemoryHost.h"

#include "ileditor/files/ILRecords.h"
#include "ileditor/vorbel/CILEnvironment.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "ileditor/files/ILFileAccess.h"

#include <QDir>

CMemoryHost::CMemoryHost() : m_tempFolder(QDir::tempPath().toStdString()) {}

CMemoryHost::~CMemoryHost() = default;

// ---- The environment's side.

ILWindowId CMemoryHost::AddWindow()
{
    // Ids count upward and RemoveWindow does not give them back, so the id of a removed window
    // does not come to mean a newer one.
    const ILWindowId id = m_nextWindow++;
    m_windows[id];
    return id;
}

// The read blocks live in m_blocks, not in the window, so they have to be ended before the
// window's entry goes; erasing the entry alone would leave them behind with nothing listing them.
// Blocks still locked stay readable through their views until they are unlocked.
int CMemoryHost::RemoveWindow(ILWindowId window)
{
    auto it = m_windows.find(window);
    if (it == m_windows.end()) {
        return 0;
    }
    for (auto& [number, records] : it->second.arrays) {
        EndArrayBlocks(records);
    }
    m_windows.erase(it);
    // Without this the on-line edit mark would go on naming a window that no longer exists.
    if (m_onLineEdit == window) {
        m_onLineEdit = 0;
    }
    return 1;
}

bool CMemoryHost::HasWindow(ILWindowId window) const
{
    return m_windows.count(window) != 0;
}

int CMemoryHost::SetProjectLong(int slot, std::uint32_t value)
{
    if (!IsValidSlot(slot)) {
        return 0;
    }
    m_projectSlots[slot] = value;
    return 1;
}

// Looks in m_blocks directly and not through FindBlock, so an orphaned read block that is still
// locked also answers true.
bool CMemoryHost::IsArrayBlock(ILBlockId block) const
{
    auto it = m_blocks.find(block);
    return it != m_blocks.end() && it->second.arrayOwned;
}

// ---- Helpers.

bool CMemoryHost::IsValidSlot(int slot)
{
    // Slots are byte offsets of 4-byte values: 0, 4 and 8 pass, 6 does not. The sign test is
    // needed because -4 % 4 is also 0.
    return slot >= 0 && slot < kILSlotLimit && slot % 4 == 0;
}

// Gives null for an unknown window as well as for an unknown array, so callers need one test for
// both. The pointer leads into the window's own storage and must not be kept across MemEnd or
// RemoveWindow.
CMemoryHost::RecordArray* CMemoryHost::FindArray(int array, ILWindowId window)
{
    auto w = m_windows.find(window);
    if (w == m_windows.end()) {
        return nullptr;
    }
    auto a = w->second.arrays.find(array);
    return a == w->second.arrays.end() ? nullptr : &a->second;
}

// Hides orphans: once its owner has ended a block, it can't be locked again, read, resized or
// freed by id. BlockUnlock searches the map itself for that reason.
CMemoryHost::Block* CMemoryHost::FindBlock(ILBlockId block)
{
    auto it = m_blocks.find(block);
    return it == m_blocks.end() || it->second.orphan ? nullptr : &it->second;
}

// The block starts zero-filled. A size of 0 is allowed and still yields a block with an id; the
// return value 0 means the size was over the limit. arrayOwned marks a block that belongs to a
// record array, which BlockFree then refuses.
ILBlockId CMemoryHost::NewBlock(std::size_t size, bool arrayOwned)
{
    if (size > kILMaxBlockBytes) {
        return 0;
    }
    const ILBlockId id = m_nextBlock++;
    Block& b = m_blocks[id];
    b.bytes.assign(size, 0);
    b.arrayOwned = arrayOwned;
    return id;
}

void CMemoryHost::EndArrayBlocks(RecordArray& records)
{
    for (ILBlockId id : records.readBlocks) {
        EndOwnedBlock(id);
    }
    // The list is emptied even if some blocks were locked; from here on an orphan is held by its
    // lock count alone.
    records.readBlocks.clear();
}

void CMemoryHost::EndOwnedBlock(ILBlockId block)
{
    Block* b = FindBlock(block);
    if (!b) {
        return;
    }
    // Erasing a locked block would leave the views given out by BlockLock pointing at released
    // memory, so it is only marked and the last BlockUnlock erases it.
    if (b->locks > 0) {
        b->orphan = true;
    } else {
        m_blocks.erase(block);
    }
}

// ---- Record arrays.

int CMemoryHost::MemCreate(int array, ILWindowId window, std::uint32_t count, std::uint32_t size)
{
    auto w = m_windows.find(window);
    // The product is taken in 64 bits: 0x40000000 records of 4 bytes would wrap to 0 in 32 bits
    // and pass the limit. A count of 0 is fine and makes an empty array, but a record size of 0 is
    // refused.
    if (w == m_windows.end() || array < 0 || size == 0 || size > kILMaxRecordSize ||
        static_cast<std::uint64_t>(count) * size > kILMaxArrayBytes) {
        return 0;
    }
    auto existing = w->second.arrays.find(array);
    // Creating an array under a number already in use replaces it: its read blocks are ended and
    // its records are overwritten with zeros.
    if (existing != w->second.arrays.end()) {
        EndArrayBlocks(existing->second);
    }
    RecordArray& records = w->second.arrays[array];
    records.recordSize = size;
    records.bytes.assign(static_cast<std::size_t>(count) * size, 0);
    return 1;
}

// Copies count records into a new block owned by the array. The copy does not follow later changes
// to the array, and it is released by the array's end, its re-creation or the retiring below, not
// by BlockFree.
ILBlockId CMemoryHost::MemRead(int array, ILWindowId window, std::uint32_t index, std::uint32_t count)
{
    RecordArray* records = FindArray(array, window);
    // The index is tested first so that the subtraction can't wrap. With 10 records, index 8 and
    // count 3 are refused because only 2 remain; index 10 passes the first test but fails for
    // every count above 0.
    if (!records || count == 0 || index > records->Count() || count > records->Count() - index) {
        return 0;
    }
    // New ids are appended, so the list runs from oldest to newest. A caller that keeps a read
    // block over many further reads has to hold it locked, or its id may stop working here.
    if (records->readBlocks.size() >= kILReadBlockLimit) {
        // Retire the oldest read block that nobody holds locked.
        bool retired = false;
        for (auto it = records->readBlocks.begin(); it != records->readBlocks.end(); ++it) {
            Block* b = FindBlock(*it);
            if (!b || b->locks == 0) {
                // The block goes first because its id is read through the iterator, which the next
                // erase invalidates; the loop must then end.
                m_blocks.erase(*it);
                records->readBlocks.erase(it);
                retired = true;
                break;
            }
        }
        // With every read block locked there is nothing to retire, and the read fails rather than
        // exceed the limit.
        if (!retired) {
            return 0;
        }
    }
    const std::size_t bytes = static_cast<std::size_t>(count) * records->recordSize;
    const ILBlockId id = NewBlock(bytes, true);
    if (id == 0) {
        return 0;
    }
    std::memcpy(m_blocks[id].bytes.data(),
                records->bytes.data() + static_cast<std::size_t>(index) * records->recordSize, bytes);
    records->readBlocks.push_back(id);
    return id;
}

// Overwrites existing records from the start of the block and does not grow the array; MemInsert
// or MemResize do that. A count of 0 with a valid array, block and index succeeds without copying.
int CMemoryHost::MemWrite(int array, ILWindowId window, std::uint32_t index, std::uint32_t count, ILBlockId block)
{
    RecordArray* records = FindArray(array, window);
    Block* b = FindBlock(block);
    if (!records || !b || index > records->Count() || count > records->Count() - index) {
        return 0;
    }
    const std::size_t bytes = static_cast<std::size_t>(count) * records->recordSize;
    // The block may be larger than needed but not smaller: 3 records of 40 bytes need at least 120
    // bytes in it.
    if (bytes > b->bytes.size()) {
        return 0;
    }
    if (bytes > 0) {
        std::memmove(records->bytes.data() + static_cast<std::size_t>(index) * records->recordSize, b->bytes.data(),
                     bytes);
    }
    return 1;
}

int CMemoryHost::MemInsert(int array, ILWindowId window, std::uint32_t index, std::uint32_t count, ILBlockId block,
                           std::uint32_t byteOffset)
{
    RecordArray* records = FindArray(array, window);
    Block* b = FindBlock(block);
    // An index equal to the count is allowed and appends; anything beyond it would leave a gap and
    // is refused.
    if (!records || !b || index > records->Count()) {
        return 0;
    }
    const std::uint64_t bytes = static_cast<std::uint64_t>(count) * records->recordSize;
    // byteOffset is compared before it is subtracted, so the remaining size can't wrap. A block of
    // 100 bytes with offset 60 has room for 40 bytes, which is one record of 40 but not two. The
    // last test keeps the grown array within its limit.
    if (byteOffset > b->bytes.size() || bytes > b->bytes.size() - byteOffset ||
        records->bytes.size() + bytes > kILMaxArrayBytes) {
        return 0;
    }
    // Copied out first: the block may be one of this array's own read blocks.
    const std::vector<std::uint8_t> inserted(b->bytes.begin() + byteOffset, b->bytes.begin() + byteOffset + bytes);
    records->bytes.insert(records->bytes.begin() + static_cast<std::ptrdiff_t>(index) * records->recordSize,
                          inserted.begin(), inserted.end());
    return 1;
}

int CMemoryHost::MemDelete(int array, ILWindowId window, std::uint32_t index, std::uint32_t count)
{
    RecordArray* records = FindArray(array, window);
    if (!records || index > records->Count() || count > records->Count() - index) {
        return 0;
    }
    const auto first = records->bytes.begin() + static_cast<std::ptrdiff_t>(index) * records->recordSize;
    // The records behind the gap move down, so indexes above the deleted range drop by count:
    // after deleting 2 records at index 3, the old record 5 is record 3. A count of 0 removes
    // nothing and succeeds.
    records->bytes.erase(first, first + static_cast<std::ptrdiff_t>(count) * records->recordSize);
    return 1;
}

int CMemoryHost::MemResize(int array, ILWindowId window, std::uint32_t count)
{
    RecordArray* records = FindArray(array, window);
    if (!records || static_cast<std::uint64_t>(count) * records->recordSize > kILMaxArrayBytes) {
        return 0;
    }
    // Shrinking drops records from the end, growing adds zeroed ones. Read blocks are copies and
    // keep their contents and size.
    records->bytes.resize(static_cast<std::size_t>(count) * records->recordSize, 0);
    return 1;
}

int CMemoryHost::MemFileLoad(int array, ILWindowId window, int fd, std::int64_t fileOffset, std::uint32_t count)
{
    RecordArray* records = FindArray(array, window);
    if (!records || fd < 0 || fileOffset < 0) {
        return 0;
    }
    const std::uint64_t bytes = static_cast<std::uint64_t>(count) * records->recordSize;
    if (bytes > kILMaxArrayBytes) {
        return 0;
    }
    // Read into a separate buffer first, so a short or failed read leaves the array as it was. On
    // success the array holds exactly count records, whatever it held before; the record size is
    // kept.
    std::vector<std::uint8_t> loaded(static_cast<std::size_t>(bytes));
    if (!ILReadFullyAt(fd, static_cast<std::uint64_t>(fileOffset), loaded.data(), loaded.size())) {
        return 0;
    }
    records->bytes = std::move(loaded);
    return 1;
}

// Writes the first count records at the given offset; asking for more than the array holds is
// refused before anything is written.
int CMemoryHost::MemFileSave(int array, ILWindowId window, int fd, std::int64_t fileOffset, std::uint32_t count)
{
    RecordArray* records = FindArray(array, window);
    if (!records || fd < 0 || fileOffset < 0 || count > records->Count()) {
        return 0;
    }
    return ILWriteFullyAt(fd, static_cast<std::uint64_t>(fileOffset), records->bytes.data(),
                          static_cast<std::size_t>(count) * records->recordSize)
               ? 1
               : 0;
}

// Writes all records to a file and returns its path, or an empty string on failure. The name is
// built from the process, window and array numbers, so a second call for the same array overwrites
// the first file. On success the file stays on disk.
std::string CMemoryHost::RetTempFileName(int array, ILWindowId window)
{
    RecordArray* records = FindArray(array, window);
    if (!records) {
        return {};
    }
    const std::string name = m_tempFolder + "/vorbel-" + std::to_string(::getpid()) + "-" + std::to_string(window) +
                             "-" + std::to_string(array) + ".tmp";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return {};
    }
    const bool written =
        ILWriteFullyAt(fd, static_cast<std::uint64_t>(0), records->bytes.data(), records->bytes.size());
    // Closed whether or not the write succeeded, and the result counts too, since some write
    // errors only show up at close. In either case of failure the incomplete file is removed.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(name.c_str());
        return {};
    }
    return name;
}

int CMemoryHost::MemEnd(int array, ILWindowId window)
{
    auto w = m_windows.find(window);
    if (w == m_windows.end()) {
        return 0;
    }
    auto a = w->second.arrays.find(array);
    if (a == w->second.arrays.end()) {
        return 0;
    }
    // Must come before the erase, which destroys the list of read blocks.
    EndArrayBlocks(a->second);
    w->second.arrays.erase(a);
    return 1;
}

// Gives 0 for an empty array and for a missing one alike. MemRecordSize tells them apart, because
// MemCreate accepts no record size of 0.
std::uint32_t CMemoryHost::MemCount(int array, ILWindowId window)
{
    RecordArray* records = FindArray(array, window);
    return records ? records->Count() : 0;
}

std::uint32_t CMemoryHost::MemRecordSize(int array, ILWindowId window)
{
    RecordArray* records = FindArray(array, window);
    return records ? records->recordSize : 0;
}

// ---- Movable blocks.

ILBlockId CMemoryHost::BlockAlloc(std::size_t size)
{
    return NewBlock(size, false);
}

int CMemoryHost::BlockReAlloc(ILBlockId block, std::size_t size)
{
    Block* b = FindBlock(block);
    // A locked block is refused because resizing may move its bytes away from under the views
    // given out. Added bytes are zero, and the id stays the same.
    if (!b || b->locks > 0 || size > kILMaxBlockBytes) {
        return 0;
    }
    b->bytes.resize(size, 0);
    return 1;
}

int CMemoryHost::BlockFree(ILBlockId block)
{
    Block* b = FindBlock(block);
    // A read block is listed by its array, which ends it itself; a locked block must be unlocked
    // first, as there is no orphaning on this path.
    if (!b || b->arrayOwned || b->locks > 0) {
        return 0;
    }
    m_blocks.erase(block);
    return 1;
}

std::size_t CMemoryHost::BlockSize(ILBlockId block)
{
    Block* b = FindBlock(block);
    return b ? b->bytes.size() : 0;
}

ILBlockView CMemoryHost::BlockLock(ILBlockId block)
{
    Block* b = FindBlock(block);
    if (!b) {
        return {};
    }
    // Locks are counted, so each successful lock needs its own BlockUnlock. While the count is
    // above 0 the view stays valid: resizing, freeing and retiring all pass over the block.
    ++b->locks;
    return {b->bytes.data(), b->bytes.size()};
}

int CMemoryHost::BlockUnlock(ILBlockId block)
{
    // Searched directly, because an orphan must still be found here to be released.
    auto it = m_blocks.find(block);
    if (it == m_blocks.end() || it->second.locks == 0) {
        return 0;
    }
    // A block locked twice and then ended stays after the first unlock, when the count is 1, and
    // is erased by the second.
    if (--it->second.locks == 0 && it->second.orphan) {
        m_blocks.erase(it);
    }
    return 1;
}

// ---- Window data.

std::uint32_t CMemoryHost::MyGetWindowLong(ILWindowId window, int slot)
{
    auto w = m_windows.find(window);
    // A bad slot, an unknown window and a slot not yet set all read as 0, so a stored 0 can't be
    // told from an unset one.
    if (w == m_windows.end() || !IsValidSlot(slot)) {
        return 0;
    }
    auto s = w->second.windowLongs.find(slot);
    return s == w->second.windowLongs.end() ? 0 : s->second;
}

int CMemoryHost::MySetWindowLong(ILWindowId window, int slot, std::uint32_t value)
{
    auto w = m_windows.find(window);
    if (w == m_windows.end() || !IsValidSlot(slot)) {
        return 0;
    }
    w->second.windowLongs[slot] = value;
    return 1;
}

// Project slots are one set shared by all windows, which is why no window is asked for.
// InstallProjectTables fills slot 12.
std::uint32_t CMemoryHost::MyGetWindowLongPrj(int slot)
{
    if (!IsValidSlot(slot)) {
        return 0;
    }
    auto s = m_projectSlots.find(slot);
    return s == m_projectSlots.end() ? 0 : s->second;
}

// ---- Save flags.

void CMemoryHost::SaveIt(ILWindowId window)
{
    // Uses find and not the index operator, which would create a window for an unknown id. The
    // record calls such as MemWrite do not set this flag; whoever changes records has to call
    // SaveIt.
    auto w = m_windows.find(window);
    if (w != m_windows.end()) {
        w->second.needSave = true;
    }
}

void CMemoryHost::NotSaveIt(ILWindowId window)
{
    auto w = m_windows.find(window);
    if (w != m_windows.end()) {
        w->second.needSave = false;
    }
}

int CMemoryHost::NeedSave(ILWindowId window)
{
    auto w = m_windows.find(window);
    return w != m_windows.end() && w->second.needSave ? 1 : 0;
}

// ---- Lookups.

int CMemoryHost::SearchTable(ILWindowId view, std::string_view name)
{
    // The variable list holds one record per variable with its name at the start (20 bytes).
    RecordArray* records = FindArray(kVariableArray, view);
    if (!records || name.empty()) {
        return -1;
    }
    // Bounded by the record size so that the search can't run past the end of a record shorter
    // than the name field.
    const std::size_t width = std::min<std::size_t>(20, records->recordSize);
    for (std::uint32_t i = 0; i < records->Count(); ++i) {
        const char* field =
            reinterpret_cast<const char*>(records->bytes.data()) + static_cast<std::size_t>(i) * records->recordSize;
        const void* end = std::memchr(field, 0, width);
        // A name that fills the whole field has no zero byte and is taken at full width; otherwise
        // it ends at the first zero. The comparison is byte for byte, so case matters.
        const std::size_t len = end ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : width;
        if (std::string_view(field, len) == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

ILLexResult CMemoryHost::lex1(ILWindowId, int, std::string_view text)
{
    ILLexResult r;
    // Without an environment no text can be classed, so the flag says it can't be an operand.
    if (!m_environment) {
        r.flag = 1;
        return r;
    }
    r.tokenClass = m_environment->TokenClass(text, &r.flag, &r.keyword);
    return r;
}

// The index also fits the function table of InstallProjectTables, which writes its records in the
// order of GetFunctions. SearchFB matches the function-block table in the same way.
int CMemoryHost::SearchFUN(ILWindowId, std::string_view name)
{
    return m_environment ? m_environment->FindFunction(name) : -1;
}

int CMemoryHost::SearchFB(ILWindowId, std::string_view name)
{
    return m_environment ? m_environment->FindFunctionBlock(name) : -1;
}

// ---- Tables made from the environment.

ILBlockId CMemoryHost::InstallProjectTables()
{
    // Builds a head block and four tables from the environment and returns the head's id. Each
    // call makes new blocks, so ids read from an earlier head are out of date afterwards.
    if (!m_environment) {
        return 0;
    }
    // The previous tables are ended, not just erased, so a reader that still holds one locked can
    // finish with it.
    for (ILBlockId id : m_projectBlocks) {
        EndOwnedBlock(id);
    }
    m_projectBlocks.clear();
    auto table = [&](std::size_t bytes) {
        // A table may be empty; its block still exists so that the ids are never 0.
        const ILBlockId id = NewBlock(bytes, false);
        m_projectBlocks.push_back(id);
        return id;
    };
    const auto& functions = m_environment->GetFunctions();
    const auto& blocks = m_environment->GetFunctionBlocks();
    // Parameters of all functions share one table, as do those of all function blocks, so the
    // totals must be known before the blocks are allocated.
    std::size_t functionParams = 0;
    std::size_t blockParams = 0;
    for (const auto& f : functions) {
        functionParams += f.params.size();
    }
    for (const auto& fb : blocks) {
        blockParams += fb.inputs.size() + fb.outputs.size();
    }
    const ILBlockId project = table(kILProjectBlockSize);
    const ILBlockId fnTable = table(functions.size() * sizeof(ILFunctionRecord));
    const ILBlockId fbTable = table(blocks.size() * sizeof(ILFBRecord));
    const ILBlockId fnParams = table(functionParams * sizeof(ILFunctionParamRecord));
    const ILBlockId fbParams = table(blockParams * sizeof(ILFBParamRecord));
    std::uint8_t* head = m_blocks[project].bytes.data();
    // The head holds block ids, not pointers; a reader takes an id from its offset and locks that
    // block.
    ILPutU32(head + kILProjectFunctionTable, fnTable);
    ILPutU32(head + kILProjectFBTable, fbTable);
    ILPutU32(head + kILProjectFunctionParamTable, fnParams);
    ILPutU32(head + kILProjectFBParamTable, fbParams);

    // Runs on across all functions and is the position in the shared parameter table. If the first
    // function has 2 parameters, they are records 0 and 1 and the second function starts at 2.
    std::size_t p = 0;
    for (std::size_t i = 0; i < functions.size(); ++i) {
        const auto& f = functions[i];
        ILFunctionRecord r{};
        ILSetText(r.name, f.name);
        r.kind = f.kind;
        r.firstParam = static_cast<std::uint8_t>(p);
        r.typeMask = f.mask;
        r.arrayCount = f.arrayCount;
        ILStoreRecord(m_blocks[fnTable].bytes.data() + i * sizeof r, r);
        for (const auto& param : f.params) {
            ILFunctionParamRecord pr{};
            ILSetText(pr.name, param.name);
            pr.typeMask = param.mask;
            pr.arrayCount = param.arrayCount;
            ILStoreRecord(m_blocks[fnParams].bytes.data() + p * sizeof pr, pr);
            ++p;
        }
    }
    // Starts again at 0 because function-block parameters have a table of their own.
    p = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto& fb = blocks[i];
        ILFBRecord r{};
        ILSetText(r.name, fb.name);
        r.inputs = static_cast<std::uint8_t>(fb.inputs.size());
        r.outputs = static_cast<std::uint8_t>(fb.outputs.size());
        r.firstParam = static_cast<std::uint32_t>(p);
        ILStoreRecord(m_blocks[fbTable].bytes.data() + i * sizeof r, r);
        // Inputs must come before outputs, as the record stores one start and two counts. With a
        // start of 10, 3 inputs and 2 outputs, the inputs are 10 to 12, the outputs 13 and 14, and
        // the next block starts at 15.
        for (const auto* list : {&fb.inputs, &fb.outputs}) {
            for (const auto& param : *list) {
                ILFBParamRecord pr{};
                ILSetText(pr.name, param.name);
                pr.tokenType = param.tokenType;
                pr.typeMask = param.mask;
                pr.arrayCount = param.arrayCount;
                ILStoreRecord(m_blocks[fbParams].bytes.data() + p * sizeof pr, pr);
                ++p;
            }
        }
    }
    // Publishes the new head to MyGetWindowLongPrj only once the tables are filled.
    m_projectSlots[12] = project;
    return project;
}

namespace {
// A variable's record as the window's list (record array 1) holds it.
ILVariableRecord VorbelVariableRecord(std::string_view name, std::int32_t kind, std::int32_t typeCode,
                                      std::string_view fbType)
{
    ILVariableRecord r{};
    ILSetText(r.name, name);
    r.kind = kind;
    r.typeCode = typeCode;
    ILSetText(r.fbType, fbType);
    return r;
}
} // namespace

int CMemoryHost::DeclareVariables(ILWindowId window)
{
    if (!m_environment) {
        return 0;
    }
    const auto& variables = m_environment->GetVariables();
    // Replaces the window's whole variable list, so variables added earlier by DeclareVariable are
    // gone afterwards. This call also fails for an unknown window, which is why the lookup below
    // needs no null test.
    if (!MemCreate(kVariableArray, window, static_cast<std::uint32_t>(variables.size()), sizeof(ILVariableRecord))) {
        return 0;
    }
    RecordArray* records = FindArray(kVariableArray, window);
    for (std::size_t i = 0; i < variables.size(); ++i) {
        const auto& v = variables[i];
        ILVariableRecord r = VorbelVariableRecord(v.name, v.kind, v.typeCode, v.fbType);
        r.arrayCount = v.arrayCount;
        r.elementType = v.elementType;
        ILStoreRecord(records->bytes.data() + i * sizeof r, r);
    }
    return 1;
}

bool CMemoryHost::DeclareVariable(ILWindowId window, std::string_view name, std::int32_t kind, std::int32_t typeCode,
                                  std::string_view fbType, std::int32_t arrayCount, std::int32_t elementType)
{
    // Both texts must be shorter than their fields, leaving room for a closing zero byte. A name
    // already listed or taken by a keyword is refused, so a search by name has one answer.
    if (name.empty() || name.size() >= sizeof(ILVariableRecord::name) ||
        fbType.size() >= sizeof(ILVariableRecord::fbType) || SearchTable(window, name) >= 0 || IsKeywordName(name))
        return false;
    // A count of 0 means either no list or an empty one; both are created afresh with the right
    // record size.
    if (MemCount(kVariableArray, window) == 0 && !MemCreate(kVariableArray, window, 0, sizeof(ILVariableRecord)))
        return false;
    RecordArray* records = FindArray(kVariableArray, window);
    // A list made with another record size would be thrown out of step by appending this record.
    if (!records || records->recordSize != sizeof(ILVariableRecord))
        return false;
    ILVariableRecord record = VorbelVariableRecord(name, kind, typeCode, fbType);
    record.arrayCount = arrayCount;
    record.elementType = elementType;
    // The old length in bytes is where the new record starts: behind 3 records it becomes index 3,
    // and the existing indexes stay as they are.
    const std::size_t at = records->bytes.size();
    records->bytes.resize(at + sizeof record);
    ILStoreRecord(records->bytes.data() + at, record);
    return true;
}

// ---- Messages.

int CMemoryHost::ILMessageBox(int, std::string_view text, std::string_view, unsigned)
{
    // Nothing is displayed: the text is kept for later inspection and the preset answer is
    // returned at once, so the caller does not wait.
    m_messagesShown.emplace_back(text);
    return m_defaultAnswer;
}

std::vector<std::string> CMemoryHost::gRVarKindString()
{
    return {"VAR", "VAR_INPUT", "VAR_OUTPUT", "VAR_IN_OUT", "VAR_EXTERNAL", "VAR_GLOBAL"};
}

std::vector<std::string> CMemoryHost::gRVarTypeString()
{
    // Indexed by type code, with an empty string for a code that has no name. The two fixed names
    // are set first, so an environment type with code 23 or 27 replaces them.
    std::vector<std::string> names(28);
    names[23] = "ARRAY";
    names[27] = "FB";
    if (m_environment) {
        for (const auto& [code, type] : m_environment->GetTypes()) {
            // Bounds the list at 256 entries, however large a code is. A code of 30 grows it to 31
            // entries and leaves 28 and 29 empty unless they are named too.
            if (code >= 0 && code < 256) {
                if (static_cast<std::size_t>(code) >= names.size()) {
                    names.resize(static_cast<std::size_t>(code) + 1);
                }
                names[static_cast<std::size_t>(code)] = type.name;
            }
        }
    }
    return names;
}

void CMemoryHost::SetLineNumText(std::string_view text)
{
    m_lineNumText = std::string(text);
}

// ---- Entry validation.

std::uint32_t CMemoryHost::vartype_maskbit_make(int typeCode)
{
    // A mask of 0 stands for an unknown type code and also for a missing environment.
    return m_environment ? m_environment->TypeMask(typeCode, true) : 0;
}

std::uint32_t CMemoryHost::vartype_maskbit_make_samesize(int typeCode)
{
    return m_environment ? m_environment->TypeMask(typeCode, false) : 0;
}

int CMemoryHost::OprTokenCheck(ILWindowId, int tokenClass, std::uint32_t, std::uint32_t, std::string_view)
{
    // Names and references (classes 104 to 107) are the plug-in's to look up.
    return tokenClass >= 104 && tokenClass <= 107 ? 0 : 1;
}

int CMemoryHost::KeywordConstantType(std::string_view word)
{
    // The -1 for a missing environment is the same answer as for a word that is no constant; 0
    // can't serve here because it is the type code of TRUE and FALSE.
    return m_environment ? m_environment->KeywordConstantType(word) : -1;
}
