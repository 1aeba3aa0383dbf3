#include "app/partlist/cPartListView.h"

#include "model/ui/dialogs/DialogDataExchange.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <map>

namespace {
// The list's one colour, 0xFADCDC as the Windows colour value (red 220, green 220, blue 250).
const QColor kBackground(220, 220, 250);

QTableWidgetItem* CentredItem(const std::string& text, const QString& toolTip)
{
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setTextAlignment(Qt::AlignCenter);
    item->setBackground(kBackground);
    item->setForeground(Qt::black);
    item->setToolTip(toolTip);
    return item;
}
} // namespace

std::string cPartListView::RatingsText(const CPartRecord& record)
{
    return "최대허용전류 " + FormatDialogHundredths(record.GetMaxCurrentHundredths()) + " A, 최대허용전압 " +
           std::to_string(record.m_nValues[CPartRecord::valueMaxVoltage]) + " V, 소비전력 " +
           std::to_string(record.m_nValues[CPartRecord::valuePower]) + " W";
}

cPartListView::cPartListView(QWidget* parent) : QWidget(parent), m_pList(new QTableWidget(0, 4, this))
{
    setObjectName(QStringLiteral("cPartListView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pList);
    m_pList->setObjectName(QStringLiteral("PartList61473"));
    m_pList->setHorizontalHeaderLabels(
        {QStringLiteral("번호"), QStringLiteral("이름"), QStringLiteral("타입"), QStringLiteral("종류")});
    const int widths[] = {40, 100, 120, 120};
    for (int c = 0; c < 4; ++c)
        m_pList->setColumnWidth(c, widths[c]);
    m_pList->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The kind texts ("배선용차단기(3상 3선식)") are the longest: the last column takes the pane's free
    // width, so they are not cut while there is room.
    m_pList->horizontalHeader()->setStretchLastSection(true);
    m_pList->verticalHeader()->hide();
    m_pList->verticalHeader()->setDefaultSectionSize(m_pList->fontMetrics().height() + 8);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setShowGrid(true);
    QPalette palette = m_pList->palette();
    palette.setColor(QPalette::Base, kBackground);
    palette.setColor(QPalette::Text, Qt::black);
    m_pList->setPalette(palette);
    connect(m_pList, &QTableWidget::cellDoubleClicked, this, &cPartListView::BeginEdit);
}

void cPartListView::SetSimulatingTest(std::function<bool()> isSimulating)
{
    m_isSimulating = isSimulating;
    m_choices.SetSimulatingTest(std::move(isSimulating));
}

std::string cPartListView::GetCellText(int nRow, int nColumn) const
{
    if (auto* combo = qobject_cast<QComboBox*>(m_pList->cellWidget(nRow, nColumn)))
        return combo->currentText().toStdString();
    const QTableWidgetItem* item = m_pList->item(nRow, nColumn);
    return item ? item->text().toStdString() : std::string();
}

void cPartListView::Clear()
{
    m_pList->setRowCount(0);
}

std::vector<std::string> cPartListView::OfferedKinds(const std::string& name, const std::string& type)
{
    std::vector<std::string> kinds = m_choices.ReadPartListColumns(m_strCataloguePath, type);
    if (m_kindOrder && kinds.size() > 1)
        m_kindOrder(name, type, kinds);
    return kinds;
}

void cPartListView::Refresh()
{
    Clear();
    if (!m_pParts)
        return;
    m_pList->setRowCount(int(m_pParts->size()));
    // The catalogue is read once per type, not once per row.
    std::map<std::string, std::vector<std::string>> catalogueKinds;
    int i = 0;
    for (const auto& [name, record] : *m_pParts) {
        std::string& kind = record->m_strTexts[CPartRecord::textDisplayName];
        // A part given no kind is the kind its drop-down offers first, in the cell and in the record
        // alike, so the workbook and the wiring window get what the learner sees; it is offered, not
        // chosen, so the next build offers what the drawing then makes first.
        if (kind.empty() || kind == "NULL") {
            record->m_bKindChosen = false;
            const std::string& type = record->m_strTexts[CPartRecord::textKind];
            auto known = catalogueKinds.find(type);
            if (known == catalogueKinds.end())
                known = catalogueKinds.emplace(type, m_choices.ReadPartListColumns(m_strCataloguePath, type)).first;
            std::vector<std::string> offered = known->second;
            // Of several kinds, the first the catalogue lists is no better a guess than any other
            // while no drawing tells the element (a workbook of an earlier build opened with its
            // project holds "NULL" rows): such a row stays without a kind, which the wiring window
            // names rather than guessing, until the list is built from the drawings.
            const bool told = offered.size() < 2 || !m_kindOrder || m_kindOrder(name, type, offered);
            if (!offered.empty() && told)
                kind = offered.front();
        }
        // The columns name the part; its ratings, which the wiring part made from the row takes,
        // show over the row.
        const QString ratings = QString::fromStdString(RatingsText(*record));
        m_pList->setItem(i, 0, CentredItem(std::to_string(i), ratings));
        m_pList->setItem(i, 1, CentredItem(record->m_strTexts[CPartRecord::textName], ratings));
        m_pList->setItem(i, 2, CentredItem(record->m_strTexts[CPartRecord::textKind], ratings));
        m_pList->setItem(i, kKindColumn, CentredItem(kind.empty() ? "NULL" : kind, ratings));
        ++i;
    }
}

void cPartListView::StoreKind(const std::string& name, const std::string& kind, bool chosen)
{
    if (!m_pParts)
        return;
    auto it = m_pParts->find(name);
    if (it == m_pParts->end() || !it->second)
        return;
    CPartRecord& record = *it->second;
    // The same kind stored again keeps whether it was chosen.
    record.m_bKindChosen = chosen || (record.m_bKindChosen && record.m_strTexts[CPartRecord::textDisplayName] == kind);
    record.m_strTexts[CPartRecord::textDisplayName] = kind;
}

void cPartListView::BeginEdit(int nRow, int nColumn)
{
    if (IsSimulating() || nRow < 0 || nRow >= m_pList->rowCount() || nColumn != kKindColumn)
        return;
    QTableWidgetItem* item = m_pList->item(nRow, nColumn);
    const std::vector<std::string> choices = OfferedKinds(GetCellText(nRow, 1), GetCellText(nRow, 2));
    // Nothing to choose from: the cell keeps what it shows rather than a drop-down of no kind.
    if (choices.empty() || !item)
        return;
    auto* combo = new QComboBox;
    combo->setMaxVisibleItems(10);
    for (const std::string& c : choices)
        combo->addItem(QString::fromStdString(c));
    // The drop-down opens on the kind the cell shows, so closing it with nothing chosen (Esc, a click
    // elsewhere) leaves the cell, the record and the workbook as they were. A kind the catalogue no
    // longer offers for the type gives way to the first one offered, in the record too.
    const int shown = combo->findText(item->text());
    combo->setCurrentIndex(shown >= 0 ? shown : 0);
    m_pList->setCellWidget(nRow, nColumn, combo);
    if (shown < 0) {
        item->setText(combo->currentText());
        StoreKind(GetCellText(nRow, 1), combo->currentText().toStdString(), false);
    }
    // Every change of the drop-down's kind, picked from the list or stepped with the keys or the
    // wheel, goes into the cell and the record at once.
    connect(combo, &QComboBox::currentIndexChanged, this, [this, nRow, nColumn](int) { OnKindChosen(nRow, nColumn); });

    // The kind shown in the first selected row is kept in its record.
    const QList<QTableWidgetItem*> selected = m_pList->selectedItems();
    const int row = selected.isEmpty() ? nRow : selected.first()->row();
    const QTableWidgetItem* kindItem = m_pList->item(row, kKindColumn);
    const std::string kind = kindItem ? kindItem->text().toStdString() : std::string();
    if (kind != "NULL")
        StoreKind(GetCellText(row, 1), kind, false);
}

int cPartListView::OnKindChosen(int nRow, int nColumn)
{
    auto* combo = qobject_cast<QComboBox*>(m_pList->cellWidget(nRow, nColumn));
    QTableWidgetItem* item = m_pList->item(nRow, nColumn);
    if (IsSimulating()) {
        // The drop-down goes back to what the cell holds.
        if (combo && item) {
            const int at = combo->findText(item->text());
            if (at >= 0 && at != combo->currentIndex())
                combo->setCurrentIndex(at);
        }
        return -1;
    }
    const std::string text = combo ? combo->currentText().toStdString() : GetCellText(nRow, nColumn);
    if (item)
        item->setText(QString::fromStdString(text));
    StoreKind(GetCellText(nRow, 1), text, true);
    return 0;
}
