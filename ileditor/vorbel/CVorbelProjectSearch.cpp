#include "ileditor/vorbel/CVorbelProjectSearch.h"

#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/vorbel/CMemoryHost.h"
#include "platform/io/SafeSave.h"
#include "platform/text/CodePage.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <cstring>

namespace {
// Where the program file's header names its IL section.
constexpr std::size_t kVorbelSectionOffsetAt = 31;
constexpr std::size_t kVorbelProgramMaxBytes = 64u << 20;
} // namespace

template <typename Search> bool CVorbelProjectSearch::WithSection(const QString& path, Search&& search)
{
    const auto bytes = ReadWholeFile(path.toStdString(), kVorbelProgramMaxBytes);
    if (!bytes || bytes->size() < kVorbelSectionOffsetAt + 4) {
        return false;
    }
    const std::uint32_t offset = ILGetU32(bytes->data() + kVorbelSectionOffsetAt);
    if (offset >= bytes->size()) {
        return false;
    }
    QTemporaryFile section;
    if (!section.open()) {
        return false;
    }
    section.write(reinterpret_cast<const char*>(bytes->data() + offset), static_cast<qint64>(bytes->size() - offset));
    section.flush();
    search(section.handle());
    return true;
}

QStringList CVorbelProjectSearch::FindRows(CMemoryHost& host, ILPlugin& plugin, const std::vector<Program>& programs,
                                           const std::string& text, bool wholeText)
{
    QStringList rows;
    host.SetProjectFind(text, wholeText);
    for (const Program& program : programs) {
        host.ClearProjectResults();
        WithSection(program.path, [&](int fd) { plugin.MultiFindIL(fd); });
        for (const auto& r : host.MultiFindResults()) {
            if (r.size() < 13) {
                continue;
            }
            const std::string found(reinterpret_cast<const char*>(r.data() + 12),
                                    ::strnlen(reinterpret_cast<const char*>(r.data() + 12), r.size() - 12));
            rows << QStringLiteral("%1  행 %2  %3")
                        .arg(QFileInfo(program.path).fileName())
                        .arg(ILGetI32(r.data() + 4))
                        .arg(QString::fromStdString(Cp949ToUtf8(found)));
        }
    }
    host.ClearProjectResults();
    return rows;
}

QStringList CVorbelProjectSearch::CrossReferenceRows(CMemoryHost& host, ILPlugin& plugin,
                                                     const std::vector<Program>& programs)
{
    QStringList rows;
    for (const Program& program : programs) {
        host.ClearProjectResults();
        WithSection(program.path, [&](int fd) { plugin.CrossReferenceIL(fd); });
        for (const auto& r : host.CrossReferenceResults()) {
            if (r.size() < 65) {
                continue;
            }
            const char* direct = reinterpret_cast<const char*>(r.data());
            const char* name = reinterpret_cast<const char*>(r.data() + 17);
            const std::string operand =
                *direct ? std::string(direct, ::strnlen(direct, 17)) : std::string(name, ::strnlen(name, 40));
            rows << QStringLiteral("%1  %2  행 %3")
                        .arg(QString::fromStdString(Cp949ToUtf8(operand)))
                        .arg(QFileInfo(program.path).fileName())
                        .arg(ILGetI32(r.data() + 61));
        }
    }
    host.ClearProjectResults();
    return rows;
}

void CVorbelProjectSearch::Run(QWidget* owner, CMemoryHost& host, ILPlugin& plugin,
                               const std::vector<Program>& programs, bool crossReference)
{
    QStringList rows;
    QString title;
    if (crossReference) {
        title = QStringLiteral("상호 참조");
        rows = CrossReferenceRows(host, plugin, programs);
    } else {
        bool ok = false;
        const QString text = QInputDialog::getText(owner, QStringLiteral("프로젝트에서 찾기"),
                                                   QStringLiteral("찾을 문자열:"), QLineEdit::Normal, {}, &ok);
        if (!ok || text.isEmpty()) {
            return;
        }
        title = QStringLiteral("프로젝트에서 찾기: %1").arg(text);
        rows = FindRows(host, plugin, programs, Utf8ToCp949(text.toStdString()), false);
    }
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("vorbelProjectSearch"));
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(
        new QLabel(QStringLiteral("저장된 프로그램 %1개, 결과 %2개").arg(programs.size()).arg(rows.size()), &dialog));
    auto* list = new QListWidget(&dialog);
    list->addItems(rows);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(&dialog);
    QObject::connect(buttons->addButton(QStringLiteral("닫기"), QDialogButtonBox::RejectRole), &QPushButton::clicked,
                     &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(520, 360);
    dialog.exec();
}
