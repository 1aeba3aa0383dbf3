#pragma once
// The environment's variable view, the upper pane of every IL window: the variables declared for the
// window's program, with their current values from the PLC while the window is monitored.
#include <QTableWidget>

#include <string>
#include <vector>

class CFakePlc;

class CVorbelVariableView : public QTableWidget {
public:
    explicit CVorbelVariableView(QWidget* parent = nullptr);
    // The declared variables (UTF-8), shown without values.
    void SetNames(std::vector<std::string> names);
    const std::vector<std::string>& GetNames() const { return m_names; }
    // The names with the PLC's values.
    void Refresh(const CFakePlc& plc);
    // The names without values (monitoring ended).
    void ClearValues();

private:
    std::vector<std::string> m_names;
};
