/*
 * Shows a document's title texts and title flag in a small form and copies them back on OK. The
 * constructor lays out the widgets and fills them from the document, and accept writes the same
 * values back before it closes the dialog. Between the two, edits live only in the widgets. With a
 * null document the form still opens, empty, and OK just closes it.
 */
#include "schematic/ui/dialogs/CDrawingInfoDlg.h"

#include "schematic/CCircuitDoc.h"
#include "schematic/ui/dialogs/DialogRows.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

CDrawingInfoDlg::CDrawingInfoDlg(CCircuitDoc* document, QWidget* parent) : QDialog(parent), m_pDocument(document)
{
    setWindowTitle(QString::fromUtf8("도면정보 입력"));
    // The loop variable is a reference to the pointer, so each new edit lands in m_edits. The
    // edits start without a parent; the grid hands them to the group box.
    for (QLineEdit*& edit : m_edits)
        edit = new QLineEdit;
    auto* group = new QGroupBox;
    auto* grid = new QGridLayout(group);
    auto label = [](const char* text) { return new QLabel(QString::fromUtf8(text)); };
    grid->addWidget(label("소속 :"), 0, 0);
    grid->addWidget(m_edits[affiliation], 0, 1);
    grid->addWidget(label("날짜 :"), 0, 2);
    grid->addWidget(m_edits[date], 0, 3);
    grid->addWidget(label("성명 :"), 1, 0);
    grid->addWidget(m_edits[personName], 1, 1);
    grid->addWidget(label("도번 :"), 1, 2);
    grid->addWidget(m_edits[drawingNumber], 1, 3);
    grid->addWidget(label("도명 :"), 2, 0);
    grid->addWidget(m_edits[drawingName], 2, 1, 1, 3);
    m_pHide = new QRadioButton(QString::fromUtf8("도면정보 감추기"));
    m_pShow = new QRadioButton(QString::fromUtf8("도면정보 보이기"));
    grid->addWidget(m_pHide, 3, 1);
    grid->addWidget(m_pShow, 3, 3);

    QDialogButtonBox* buttons = MakeOkCancelRow(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);

    if (m_pDocument) {
        // The document's text index is also the index into m_edits, as in Field, so m_edits must
        // have room for TitleTextCount entries.
        for (int i = 0; i < CCircuitDoc::TitleTextCount; ++i)
            m_edits[i]->setText(QString::fromStdString(m_pDocument->GetTitleText(i)));
        SetRadio(m_pDocument->GetTitleFlag());
    }
}

std::int32_t CDrawingInfoDlg::GetRadio() const
{
    return m_pShow->isChecked() ? 1 : m_pHide->isChecked() ? 0 : -1;
}

void CDrawingInfoDlg::SetRadio(std::int32_t value)
{
    ShowTitleFlag(m_pHide, m_pShow, value);
}

void CDrawingInfoDlg::accept()
{
    if (m_pDocument) {
        for (int i = 0; i < CCircuitDoc::TitleTextCount; ++i)
            m_pDocument->SetTitleText(i, m_edits[i]->text().toStdString());
        // With neither button checked this passes -1, so a new drawing's undecided flag survives
        // OK.
        m_pDocument->SetTitleFlag(GetRadio());
    }
    QDialog::accept();
}
