/*
 * Fills a docked list with one row for each search result and hands an activated row to the
 * chooser. ShowResults copies path, record and found text into the row's item, so Choose works
 * from the item alone and the caller's results vector need not outlive the call.
 */
#include "ileditor/vorbel/CVorbelSearchResults.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
// Where a row keeps its result.
constexpr int kVorbelResultPathRole = Qt::UserRole;
constexpr int kVorbelResultRecordRole = Qt::UserRole + 1;
constexpr int kVorbelResultFoundRole = Qt::UserRole + 2;
} // namespace

CVorbelSearchResults::CVorbelSearchResults(QWidget* parent, Chooser chooser)
    : QDockWidget(QStringLiteral("찾기 결과"), parent), m_chooser(std::move(chooser))
{
    setObjectName(QStringLiteral("vorbelProjectSearch"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 2, 4, 2);
    m_pSummary = new QLabel(body);
    m_pList = new QListWidget(body);
    m_pList->setObjectName(QStringLiteral("vorbelSearchResultList"));
    layout->addWidget(m_pSummary);
    layout->addWidget(m_pList);
    setWidget(body);
    // Enter on a row and a double click activate it (a style that activates on one click does so).
    connect(m_pList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { Choose(item); });
}

void CVorbelSearchResults::ShowResults(const QString& title, const std::vector<CVorbelProjectSearch::Result>& results,
                                       std::size_t programs)
{
    setWindowTitle(title);
    m_pSummary->setText(QStringLiteral("저장된 프로그램 %1개, 결과 %2개").arg(programs).arg(results.size()));
    // Deletes the old items together with the data they carry; results of an earlier search are
    // not kept.
    m_pList->clear();
    for (const CVorbelProjectSearch::Result& result : results) {
        auto* item = new QListWidgetItem(result.row, m_pList);
        item->setData(kVorbelResultPathRole, result.path);
        item->setData(kVorbelResultRecordRole, result.record);
        // Kept as raw bytes because the text is CP949; Choose turns them back into the same
        // std::string without any conversion.
        item->setData(kVorbelResultFoundRole, QByteArray::fromStdString(result.found));
    }
    // Making a row current does not activate it, so the chooser is not called until the user picks
    // a row.
    if (m_pList->count() > 0)
        m_pList->setCurrentRow(0);
    show();
    raise();
    m_pList->setFocus();
}

void CVorbelSearchResults::Choose(QListWidgetItem* item)
{
    // An empty std::function would throw when called, so a pane made without a chooser ignores the
    // activation.
    if (!item || !m_chooser)
        return;
    m_chooser(item->data(kVorbelResultPathRole).toString(), item->data(kVorbelResultRecordRole).toInt(),
              item->data(kVorbelResultFoundRole).toByteArray().toStdString());
}
