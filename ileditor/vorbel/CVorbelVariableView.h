#pragma once
// The environment's variable view beside the IL windows: every name the PLC knows with its current
// value, refreshed after each monitoring scan.
#include <QTableWidget>

class CFakePlc;

class CVorbelVariableView : public QTableWidget {
public:
    explicit CVorbelVariableView(QWidget* parent = nullptr);
    void Refresh(const CFakePlc& plc);
};
