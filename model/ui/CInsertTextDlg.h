#pragma once
// Modal dialog "문자열 삽입" asking for one line of text; the labels of wiring objects and the wiring
// editor use it. The caller sets m_strText before DoModal and reads it after IDOK.
#include <string>

#include <QDialog>

class QLineEdit;

class CInsertTextDlg : public QDialog {
    Q_OBJECT
public:
    enum { IDOK = 1, IDCANCEL = 2 };
    static constexpr int nEditId = 1013;

    explicit CInsertTextDlg(QWidget* parent = nullptr);

    // Runs the dialog: IDOK when confirmed (m_strText then holds the edited text), else IDCANCEL.
    int DoModal();

    QLineEdit* GetEdit() const { return m_pEdit; }

    std::string m_strText; // UTF-8

protected:
    void showEvent(QShowEvent* event) override;
    void accept() override;

private:
    QLineEdit* m_pEdit;
};
