#pragma once
// The environment's variable view, the upper pane of every IL window: the variables declared for the
// window's program, with their current values from the PLC while the window is monitored.
#include <QTableWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CFakePlc;

class CVorbelVariableView : public QTableWidget {
public:
    explicit CVorbelVariableView(QWidget* parent = nullptr);
    // The declared variables (UTF-8) and their type codes, one for each name, shown without values.
    void SetNames(std::vector<std::string> names, std::vector<std::uint32_t> types);
    const std::vector<std::string>& GetNames() const { return m_names; }
    // The text of a variable's value as the IL rows show it (by name and type); without one, or
    // where it gives none, the PLC's plain number.
    using ValueText = std::function<QString(const std::string& name, std::uint32_t type)>;
    // The names with the PLC's values.
    void Refresh(const CFakePlc& plc, const ValueText& valueText);
    // The names without values (monitoring ended).
    void ClearValues();

private:
    std::vector<std::string> m_names;
    std::vector<std::uint32_t> m_types;
};
