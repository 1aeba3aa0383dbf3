#pragma once
// The two find dialogs, "Find Objet" and "Find Text": one text box for an object's name. They only
// hand the text back; the schematic view searches.
#include <QDialog>

#include <string>

class QLineEdit;

class CFindObjectDlg : public QDialog {
    Q_OBJECT
public:
    explicit CFindObjectDlg(QWidget* parent = nullptr) : CFindObjectDlg(QStringLiteral("Find Objet"), parent) {}

    // After OK: the typed text (UTF-8).
    std::string GetSearchText() const;
    void SetSearchText(const std::string& text);
    QLineEdit* GetEdit() const { return m_pEdit; }

protected:
    CFindObjectDlg(const QString& caption, QWidget* parent);

private:
    QLineEdit* m_pEdit;
};

class CFindTextDlg : public CFindObjectDlg {
    Q_OBJECT
public:
    explicit CFindTextDlg(QWidget* parent = nullptr) : CFindObjectDlg(QStringLiteral("Find Text"), parent) {}
};
