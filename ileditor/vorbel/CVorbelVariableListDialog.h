#pragma once
// The stand-in environment's variable list, which the plug-in asks for when an operand is to be
// chosen (F5's operator list, an instruction entered without its operand, the operand of a line
// chosen again): the program's variables an operand of that instruction may name, each with its
// type, one row a name. A row is chosen by the arrow keys or by typing the start of its name, then
// Enter or 선택, or by a double click; Esc or 취소 chooses nothing.
#include <QDialog>
#include <QString>

#include <string>
#include <vector>

class QTreeWidget;

class CVorbelVariableListDialog : public QDialog {
public:
    struct Row {
        std::string name; // CP949, as the line takes it
        std::string type; // CP949: the type's name, a block's name for an instance
    };
    // preset: the row chosen when the list opens (CP949; the operand of a line chosen again), else
    // the first.
    CVorbelVariableListDialog(const std::vector<Row>& rows, const std::string& preset, QWidget* parent = nullptr);
    // The chosen row's name, once accepted.
    const std::string& Chosen() const { return m_chosen; }
    QTreeWidget* List() const { return m_pList; }

private:
    void Choose();

    std::vector<Row> m_rows;
    QTreeWidget* m_pList = nullptr;
    std::string m_chosen;
};
