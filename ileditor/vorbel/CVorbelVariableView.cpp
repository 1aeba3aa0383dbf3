#include "ileditor/vorbel/CVorbelVariableView.h"

#include "ileditor/vorbel/CFakePlc.h"

#include <QHeaderView>

CVorbelVariableView::CVorbelVariableView(QWidget* parent) : QTableWidget(0, 2, parent)
{
    setHorizontalHeaderLabels({QString::fromUtf8("변수"), QString::fromUtf8("현재값")});
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void CVorbelVariableView::SetNames(std::vector<std::string> names)
{
    m_names = std::move(names);
    ClearValues();
}

void CVorbelVariableView::Refresh(const CFakePlc& plc)
{
    setRowCount(static_cast<int>(m_names.size()));
    for (int row = 0; row < static_cast<int>(m_names.size()); ++row) {
        const std::string& name = m_names[static_cast<std::size_t>(row)];
        setItem(row, 0, new QTableWidgetItem(QString::fromStdString(name)));
        setItem(row, 1, new QTableWidgetItem(QString::number(plc.ValueOf(name))));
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
