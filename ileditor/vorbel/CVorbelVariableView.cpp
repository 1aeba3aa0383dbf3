#include "ileditor/vorbel/CVorbelVariableView.h"

#include <QHeaderView>

CVorbelVariableView::CVorbelVariableView(QWidget* parent) : QTableWidget(0, 2, parent)
{
    setHorizontalHeaderLabels({QString::fromUtf8("변수"), QString::fromUtf8("현재값")});
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A list to read, taken by a click only: a window just opened or activated gives the keyboard
    // to its IL lines, where the next statement is typed.
    setFocusPolicy(Qt::ClickFocus);
}

void CVorbelVariableView::SetNames(std::vector<std::string> names)
{
    m_names = std::move(names);
    ClearValues();
}

void CVorbelVariableView::Refresh(const ValueText& valueText)
{
    setRowCount(static_cast<int>(m_names.size()));
    for (int row = 0; row < static_cast<int>(m_names.size()); ++row) {
        const std::string& name = m_names[static_cast<std::size_t>(row)];
        setItem(row, 0, new QTableWidgetItem(QString::fromStdString(name)));
        setItem(row, 1, new QTableWidgetItem(valueText ? valueText(name) : QString()));
    }
}

void CVorbelVariableView::ClearValues()
{
    setRowCount(static_cast<int>(m_names.size()));
    for (int row = 0; row < static_cast<int>(m_names.size()); ++row) {
        setItem(row, 0, new QTableWidgetItem(QString::fromStdString(m_names[static_cast<std::size_t>(row)])));
        setItem(row, 1, new QTableWidgetItem(QStringLiteral("-")));
    }
}
