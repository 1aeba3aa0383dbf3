#pragma once
// The stand-in environment's declaration dialog (변수 선언): the type of a variable that the program
// is to declare as its own (VAR). Opened for an operand that names no declared variable, with the
// name given, or by 프로젝트 > 변수... with a box for the name. An array (ARRAY) is declared with the
// type and count of its elements, its first index 0; when the line indexes the name only an array is
// offered. An instance of the block whose call is being written shows that block and asks nothing.
#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QDialogButtonBox;
class QPushButton;
class QFormLayout;
class QLabel;
class QLineEdit;
class QSpinBox;

class CVorbelDeclarationDialog : public QDialog {
public:
    // One of the types offered: its label, type code, a block instance's block type and an array's
    // element count (-1: not fixed) and element type code.
    struct Choice {
        QString label;
        std::int32_t typeCode = 0;
        std::string fbType;
        std::int32_t arrayCount = 0;
        std::int32_t elementType = 0;
    };
    static constexpr std::int32_t kArrayType = 23;
    // The element count an array is proposed with.
    static constexpr std::int32_t kProposedCount = 10;

    // name: the undeclared name (UTF-8), or empty for a box to type it in. choices: the types
    // offered; elementTypes: the types an array's elements may have. known: the one choice is the
    // block of the call being written, shown without a choice.
    CVorbelDeclarationDialog(const QString& name, const std::vector<Choice>& choices,
                             const std::vector<Choice>& elementTypes, bool known, QWidget* parent = nullptr);
    // The name typed (UTF-8), or the one given.
    QString Name() const;
    // A declaration already made (변수(V)... on a declared name): the dialog offers to change it, its
    // current type chosen and described as current, the declare button reading 변경; 삭제 (Alt+D)
    // ends the dialog with kRemove.
    static constexpr int kRemove = 2;
    void OfferChange(const Choice& current, const QString& currentText);
    // Asked before the dialog ends with a result other than Rejected: false keeps it open (the
    // check has said why), so that another choice can be made.
    void SetCheck(std::function<bool(int result)> check) { m_check = std::move(check); }
    void done(int result) override;
    // The declaration chosen, an array's elements filled in.
    Choice Chosen() const;

private:
    void ShowArrayRows();

    QString m_name;
    std::vector<Choice> m_choices;
    std::vector<Choice> m_elementTypes;
    QFormLayout* m_pForm = nullptr;
    QLineEdit* m_pName = nullptr;
    QComboBox* m_pTypes = nullptr;
    QComboBox* m_pElements = nullptr;
    QSpinBox* m_pCount = nullptr;
    QLabel* m_pArray = nullptr;
    QLabel* m_pAsk = nullptr;
    QDialogButtonBox* m_pButtons = nullptr;
    QPushButton* m_pAccept = nullptr;
    std::function<bool(int)> m_check;
};
