/*
 * Searches stored IL files and renames variables in operands. The two file searches share one
 * reader that loads a file's records and hands them over in order with their zero-based index;
 * each hit fills a fixed-size result buffer that goes to the host at once. The renaming works on
 * an open window instead: it reads a range of records, edits the copies and writes the range back
 * in one call. The text replacement stands apart and changes only the buffer it is given.
 */
#include "ileditor/find/ILProjectSearch.h"

#include "ileditor/files/ILLineStore.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/files/ILStoredILFile.h"
#include "ileditor/entry/ILValidation.h"
#include "ileditor/host/ILWindowState.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

enum : int { kIlSearchElementClass = 106 };
constexpr std::size_t kIlSearchFindTextWidth = 100;
constexpr std::size_t kIlSearchWholeFlagOffset = 100;

// Calls visit(index, record) for each whole record of the stored IL file; false when the file is
// shorter than its 4-byte head.
template <typename Visit> bool IlSearchEachRecord(int fd, Visit&& visit)
{
    std::vector<ILLine> records;
    if (!ILStoredILFile::Read(fd, records)) {
        return false;
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        visit(static_cast<std::uint32_t>(i), records[i]);
    }
    return true;
}

} // namespace

int strreplace(char* target, const char* find, const char* replace)
{
    if (!target || !find || !replace) {
        return 0;
    }
    // Looking one byte past the limit tells a text of exactly 40 characters from a longer one
    // while reading at most 41 bytes.
    const std::size_t targetLength = ::strnlen(target, kILStrReplaceTextLimit + 1);
    const std::size_t findLength = ::strnlen(find, kILStrReplaceTextLimit + 1);
    const std::size_t replaceLength = ::strnlen(replace, kILStrReplaceTextLimit + 1);
    if (targetLength > kILStrReplaceTextLimit || findLength > kILStrReplaceTextLimit ||
        replaceLength > kILStrReplaceTextLimit || findLength == 0) {
        return 0;
    }
    const std::string_view text(target, targetLength);
    const std::size_t at = text.find(std::string_view(find, findLength));
    if (at == std::string_view::npos) {
        return 0;
    }
    // The joined length is known before anything is joined: a text too long for the result is
    // refused without being built.
    const std::size_t joinedLength = targetLength - findLength + replaceLength;
    if (joinedLength > kILStrReplaceResultLimit) {
        return 0;
    }
    // Joined apart from target, since the kept tail moves when the lengths differ. For "VAR_10"
    // with find "10" and replace "200" the match is at 4 and the length 6 - 2 + 3 = 7, giving
    // "VAR_200". The zero fill supplies the ending byte, and target's buffer must have room for a
    // longer result.
    char joined[kILStrReplaceResultLimit + 1] = {};
    std::memcpy(joined, target, at);
    std::memcpy(joined + at, replace, replaceLength);
    std::memcpy(joined + at + replaceLength, target + at + findLength, targetLength - at - findLength);
    std::memcpy(target, joined, joinedLength + 1);
    return 1;
}

int MultiFindIL(ILHost& host, int fd)
{
    const ILBlockId settings = host.gRFindInform();
    const std::string text = ILBlockText(host, settings, 0, kIlSearchFindTextWidth);
    const bool whole = ILBlockU32(host, settings, kIlSearchWholeFlagOffset) != 0;
    std::uint8_t result[kILMultiFindResultSize];
    auto report = [&](std::uint32_t index, const std::string& field) {
        // The buffer serves all hits, so without clearing it the end of a longer earlier text
        // would remain. The text is cut to 99 bytes, which keeps the last byte zero.
        std::memset(result, 0, sizeof result);
        ILPutI32(result + 4, static_cast<std::int32_t>(index));
        ILPutI32(result + 8, -1);
        std::memcpy(result + 12, field.data(), std::min(field.size(), sizeof result - 13));
        host.AddMultiFindResult(result, sizeof result);
    };
    auto matches = [&](const std::string& field) {
        // An empty find text is contained in any string, so without this test each field would be
        // a hit.
        if (field.empty() || text.empty()) {
            return false;
        }
        return whole ? field == text : field.find(text) != std::string::npos;
    };
    const bool read = IlSearchEachRecord(fd, [&](std::uint32_t index, const ILLine& record) {
        const std::string instruction = ILGetText(record.instruction);
        const std::string operand = ILGetText(record.operand);
        const std::string comment = ILGetText(record.comment);
        if (matches(instruction)) {
            report(index, instruction);
        }
        if (!operand.empty()) {
            // The operand is compared and reported in the form the host gives it, not as stored.
            const std::string form = host.SetDirectCmtForm1(operand);
            if (matches(form)) {
                report(index, form);
            }
        }
        if (matches(comment)) {
            report(index, comment);
        }
    });
    return read ? 1 : 0;
}

int CrossReferenceIL(ILHost& host, int fd)
{
    std::uint8_t result[kILCrossReferenceResultSize];
    const bool read = IlSearchEachRecord(fd, [&](std::uint32_t index, const ILLine& record) {
        const std::string operand = ILGetText(record.operand);
        if (operand.empty() || (operand[0] >= '0' && operand[0] <= '9')) {
            return;
        }
        std::memset(result, 0, sizeof result);
        // An operand beginning with '%' goes to offset 0 and any other to offset 17; the field not
        // used stays zero.
        if (operand[0] == '%') {
            std::memcpy(result, operand.data(), ILFitCp949(operand, 16));
        } else {
            std::memcpy(result + 17, operand.data(), ILFitCp949(operand, 39));
        }
        ILPutI32(result + 57, -1);
        ILPutI32(result + 61, static_cast<std::int32_t>(index));
        host.AddCrossReferenceResult(result, sizeof result);
    });
    return read ? 1 : 0;
}

void ReplaceVarIL(ILHost& host, ILWindowId view, std::string_view oldName, std::string_view newName,
                  std::uint32_t first, std::uint32_t count)
{
    const std::uint32_t total = host.MemCount(ILHost::kILLineArray, view);
    // The records are handled as ILLine, so a window with another record size is left alone.
    // Testing first against total also keeps the subtraction below from wrapping.
    if (first >= total || count == 0 || oldName.empty() ||
        host.MemRecordSize(ILHost::kILLineArray, view) != sizeof(ILLine)) {
        return;
    }
    count = std::min(count, total - first);
    std::vector<ILLine> records;
    if (!ILLineStore::ReadILLines(host, view, first, count, records)) {
        return;
    }
    for (ILLine& record : records) {
        const std::string operand = ILGetText(record.operand);
        std::string renamed;
        if (operand == oldName) {
            renamed = newName;
        } else if (host.lex1(view, 1, operand).tokenClass == kIlSearchElementClass) {
            const std::size_t open = operand.find('[');
            const std::size_t close = operand.rfind(']');
            if (open != std::string::npos && close != std::string::npos && close > open &&
                std::string_view(operand).substr(open + 1, close - open - 1) == oldName) {
                renamed = operand.substr(0, open + 1) + std::string(newName) + "]";
            }
        }
        // A name that does not fit the field is not cut to another name: the operand stays.
        if (!renamed.empty() && renamed.size() <= kILOperandLimit) {
            ILSetText(record.operand, renamed);
        }
    }
    ILLineStore::WriteILLines(host, view, first, records.data(), count);
}
