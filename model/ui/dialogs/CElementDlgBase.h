#pragma once
// Common ground of the element setting dialogs: controls found by their template ids, a modal run
// that answers IDOK or IDCANCEL, the start done once when the dialog first appears, and OK that
// keeps the dialog open with a message while a control holds an unacceptable value.
//
// Ownership: the prompt is used, not owned; it outlives the dialog.
#include "model/ui/dialogs/DialogDataExchange.h"

#include <QDialog>

#include <initializer_list>
#include <map>
#include <optional>
#include <string>

class IUserPrompt;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CElementDlgBase : public QDialog {
    Q_OBJECT
public:
    enum { IDOK = 1, IDCANCEL = 2 };

    CElementDlgBase(IUserPrompt& prompt, const QString& caption, const std::string& faceName, double pointSize,
                    QWidget* parent);

    // Runs the dialog: IDOK when confirmed, else IDCANCEL (Cancel, the close box, Esc).
    int DoModal();
    // The control with the template id, or null.
    QWidget* GetDlgItem(int id) const;
    // The texts of the edit controls by id.
    CDialogTexts GetEditTexts() const;

protected:
    // Fills the controls; runs once, when the dialog first appears.
    virtual void OnInitDialog() {}
    // Reads and checks the controls; nullopt lets the dialog end with OK.
    virtual std::optional<CDataExchangeError> OnOK() { return std::nullopt; }

    void showEvent(QShowEvent* event) override;
    void accept() override;

    QLineEdit* AddEdit(int id);
    QPushButton* AddButton(int id, const QString& text, bool isDefault);
    QRadioButton* AddRadio(int id, const QString& text);
    QLabel* AddLabel(const QString& text);

    // One labelled edit of a form: the template id of the edit and its label.
    struct CEditRow {
        int id;
        QString label;
    };
    // A two-column form of labelled edits, one a row, each label the buddy of its edit.
    QGridLayout* AddEditForm(std::initializer_list<CEditRow> rows);
    // Limits the name edit to what the record holds: nMaxNameBytes bytes in CP949.
    void LimitNameLength(int id);
    // The default OK button and the Cancel button, right-aligned in a row.
    QHBoxLayout* AddOkCancel(const QString& okText, const QString& cancelText);
    void SetEditTexts(const CDialogTexts& texts);
    // Index of the checked button among the ids first..first+count-1, -1 when none is checked.
    int GetCheckedRadio(int firstId, int count) const;
    void CheckRadio(int firstId, int count, int index);
    // Makes a control findable by its id; its object name becomes kind + id ("edit1012").
    void Register(int id, QWidget* control, const char* kind);

private:

    IUserPrompt& m_prompt;
    std::map<int, QWidget*> m_controls;
    bool m_bStarted = false;
};
