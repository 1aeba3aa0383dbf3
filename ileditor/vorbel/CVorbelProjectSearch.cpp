/*
 * Runs the plug-in's text search or cross reference over the program files of a project. For each
 * program WithSection copies the IL section into a temporary file and hands its descriptor to the
 * plug-in, which leaves byte records in the host; Find and CrossReference decode these into
 * results with a display row. The host's result lists are shared between runs, so they are emptied
 * before each program and once more at the end.
 */
#include "ileditor/vorbel/CVorbelProjectSearch.h"

#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/vorbel/CMemoryHost.h"
#include "platform/io/SafeSave.h"
#include "platform/text/CodePage.h"

#include <QFileInfo>
#include <QInputDialog>
#include <QTemporaryFile>

#include <cstring>

namespace {
// Where the program file's header names its IL section.
constexpr std::size_t kVorbelSectionOffsetAt = 31;
// 64 shifted left by 20 is 67,108,864 bytes, or 64 MiB.
constexpr std::size_t kVorbelProgramMaxBytes = 64u << 20;
} // namespace

// Returns false without calling search if the file cannot be read, its header is too short or the
// section offset lies outside it. The descriptor is valid only during the call, because the
// temporary file is removed on return.
template <typename Search> bool CVorbelProjectSearch::WithSection(const QString& path, Search&& search)
{
    const auto bytes = ReadWholeFile(path.toStdString(), kVorbelProgramMaxBytes);
    // The offset occupies bytes 31 to 34, so at least 35 bytes are needed.
    if (!bytes || bytes->size() < kVorbelSectionOffsetAt + 4) {
        return false;
    }
    const std::uint32_t offset = ILGetU32(bytes->data() + kVorbelSectionOffsetAt);
    // An offset equal to the file size would give an empty section and is refused too.
    if (offset >= bytes->size()) {
        return false;
    }
    QTemporaryFile section;
    if (!section.open()) {
        return false;
    }
    section.write(reinterpret_cast<const char*>(bytes->data() + offset), static_cast<qint64>(bytes->size() - offset));
    // The plug-in works on the raw descriptor and would miss bytes still in Qt's buffer.
    section.flush();
    search(section.handle());
    return true;
}

std::vector<CVorbelProjectSearch::Result> CVorbelProjectSearch::Find(CMemoryHost& host, ILPlugin& plugin,
                                                                     const std::vector<Program>& programs,
                                                                     const std::string& text, bool wholeText)
{
    std::vector<Result> results;
    host.SetProjectFind(text, wholeText);
    for (const Program& program : programs) {
        // Emptied first so that the records read below belong to this program; one whose section
        // cannot be opened then adds nothing.
        host.ClearProjectResults();
        WithSection(program.path, [&](int fd) { plugin.MultiFindIL(fd); });
        for (const auto& r : host.MultiFindResults()) {
            // The record number is at byte 4 and the text starts at 12, so 13 bytes hold at least
            // one byte of text. The length search stops at the record's end, even without a
            // terminator.
            if (r.size() < 13) {
                continue;
            }
            const std::string found(reinterpret_cast<const char*>(r.data() + 12),
                                    ::strnlen(reinterpret_cast<const char*>(r.data() + 12), r.size() - 12));
            const std::int32_t record = ILGetI32(r.data() + 4);
            results.push_back({program.path, record,
                               QStringLiteral("%1  행 %2  %3")
                                   .arg(QFileInfo(program.path).fileName())
                                   .arg(record)
                                   .arg(QString::fromStdString(Cp949ToUtf8(found))),
                               found});
        }
    }
    host.ClearProjectResults();
    return results;
}

std::vector<CVorbelProjectSearch::Result> CVorbelProjectSearch::CrossReference(CMemoryHost& host, ILPlugin& plugin,
                                                                               const std::vector<Program>& programs)
{
    std::vector<Result> results;
    for (const Program& program : programs) {
        host.ClearProjectResults();
        WithSection(program.path, [&](int fd) { plugin.CrossReferenceIL(fd); });
        for (const auto& r : host.CrossReferenceResults()) {
            // The last field read is the 4-byte record number at 61, hence 65 bytes.
            if (r.size() < 65) {
                continue;
            }
            const char* direct = reinterpret_cast<const char*>(r.data());
            const char* name = reinterpret_cast<const char*>(r.data() + 17);
            // The operand is the text in bytes 0 to 16; if its first byte is 0, the 40-byte name
            // from byte 17 is taken instead. The result keeps it in CP949, and only the row is
            // converted.
            const std::string operand =
                *direct ? std::string(direct, ::strnlen(direct, 17)) : std::string(name, ::strnlen(name, 40));
            const std::int32_t record = ILGetI32(r.data() + 61);
            results.push_back({program.path, record,
                               QStringLiteral("%1  %2  행 %3")
                                   .arg(QString::fromStdString(Cp949ToUtf8(operand)))
                                   .arg(QFileInfo(program.path).fileName())
                                   .arg(record),
                               operand});
        }
    }
    host.ClearProjectResults();
    return results;
}

QStringList CVorbelProjectSearch::Rows(const std::vector<Result>& results)
{
    // Rows keep the order of the results, so a row's index also finds its result.
    QStringList rows;
    for (const Result& result : results)
        rows << result.row;
    return rows;
}

bool CVorbelProjectSearch::AskFindText(QWidget* owner, QString& text)
{
    bool ok = false;
    text = QInputDialog::getText(owner, QStringLiteral("프로젝트에서 찾기"), QStringLiteral("찾을 문자열:"),
                                 QLineEdit::Normal, {}, &ok);
    // Cancelling and an empty entry both count as no search, though text is overwritten either
    // way.
    return ok && !text.isEmpty();
}
