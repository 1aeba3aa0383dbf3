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

void CVorbelVariableView::Refresh(const CFakePlc& plc)
{
    const auto& values = plc.GetValues();
    setRowCount(static_cast<int>(values.size()));
    int row = 0;
    for (const auto& [name, value] : values) {
        setItem(row, 0, new QTableWidgetItem(QString::fromStdString(name)));
        setItem(row, 1, new QTableWidgetItem(QString::number(value)));
        ++row;
    }
}
