#pragma once
// The stand-in environment's print dialog: whether to print the variable list, the whole program or
// a range of lines, and the PDF file the stand-in's printer writes. Accepting it stores the choices
// in the host's print settings record, where the plug-in reads them.
//
// Ownership: a modal dialog; uses the host, owns its controls.
#include <QDialog>
#include <QString>

class CMemoryHost;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class CVorbelPrintDialog : public QDialog {
public:
    CVorbelPrintDialog(CMemoryHost& host, const QString& fileName, int lineCount, QWidget* parent);

    QString FileName() const;
    // Writes the choices into the host's settings record.
    void StoreSettings();

private:
    CMemoryHost& m_host;
    QCheckBox* m_pVariables = nullptr;
    QRadioButton* m_pAll = nullptr;
    QRadioButton* m_pRange = nullptr;
    QSpinBox* m_pFirst = nullptr;
    QSpinBox* m_pLast = nullptr;
    QLineEdit* m_pFile = nullptr;
};
