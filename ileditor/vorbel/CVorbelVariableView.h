#pragma once
// The environment's variable view, the upper pane of every IL window: the variables declared for the
// window's program, with their current values from the PLC while the window is monitored.
#include <QTableWidget>

#include <functional>
#include <string>
#include <vector>

class CVorbelVariableView : public QTableWidget {
public:
    explicit CVorbelVariableView(QWidget* parent = nullptr);
    // The names listed (UTF-8), shown without values: the declared variables, an instance's members
    // after it.
    void SetNames(std::vector<std::string> names);
    const std::vector<std::string>& GetNames() const { return m_names; }
    // The text of a name's value as the IL rows show it; "" where they show none.
    using ValueText = std::function<QString(const std::string& name)>;
    // The names with their values.
    void Refresh(const ValueText& valueText);
    // The names without values (monitoring ended).
    void ClearValues();

private:
    std::vector<std::string> m_names;
};
