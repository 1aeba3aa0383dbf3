/*
 * Edits a document's page properties and print options in one form. The constructor builds the
 * widgets and then loads them from the document; accept copies them back in one go. Until then
 * changes stay in the widgets, except the background colour, which is held in m_crBackground and
 * only mirrored by its button. The drawing-information button runs a nested dialog on the same
 * document, after which the title flag is read again so that both dialogs agree.
 */
#include "schematic/ui/dialogs/CPageOptionDlg.h"

#include "schematic/CCircuitDoc.h"
#include "schematic/ui/dialogs/CDrawingInfoDlg.h"
#include "schematic/ui/dialogs/DialogRows.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Packs red into the lowest byte, then green, then blue. Red 255, green 128, blue 0 gives 0xFF |
// 0x8000 | 0 = 0x0080FF.
COLORREF ToColorref(const QColor& c)
{
    return COLORREF(c.red() | (c.green() << 8) | (c.blue() << 16));
}
} // namespace

CPageOptionDlg::CPageOptionDlg(CCircuitDoc* document, QWidget* parent) : QDialog(parent), m_pDocument(document)
{
    setWindowTitle(QString::fromUtf8("페이지 속성 및 인쇄옵션 설정"));
    auto text = [](const char* s) { return QString::fromUtf8(s); };

    auto* page = new QGroupBox;
    auto* pageGrid = new QGridLayout(page);
    m_pPageName = new QLineEdit;
    m_pDescription = new QLineEdit;
    m_pColourButton = new QPushButton;
    m_pColourButton->setFixedWidth(110);
    connect(m_pColourButton, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(QColor::fromRgb(ColorrefToArgb(m_crBackground)), this);
        // A cancelled colour dialog returns an invalid colour, which leaves the current background
        // as it is.
        if (chosen.isValid())
            SetBackgroundColour(ToColorref(chosen));
    });
    pageGrid->addWidget(new QLabel(text("페이지 이름")), 0, 0);
    pageGrid->addWidget(m_pPageName, 0, 1, 1, 3);
    pageGrid->addWidget(new QLabel(text("설명")), 1, 0);
    pageGrid->addWidget(m_pDescription, 1, 1, 1, 3);
    pageGrid->addWidget(new QLabel(text("배경색")), 2, 0);
    pageGrid->addWidget(m_pColourButton, 2, 1, Qt::AlignLeft);
    m_pHide = new QRadioButton(text("도면정보 감추기"));
    m_pShow = new QRadioButton(text("도면정보 보이기"));
    // Whatever the radio buttons say, the texts can always be entered.
    m_pInfoButton = new QPushButton(text("도면정보 입력"));
    connect(m_pInfoButton, &QPushButton::clicked, this, &CPageOptionDlg::OnDrawingInfo);
    // The nested layout gives both radio buttons the group box as parent, and this common parent
    // is what makes them exclude each other.
    auto* radios = new QHBoxLayout;
    radios->addWidget(m_pHide);
    radios->addWidget(m_pShow);
    radios->addStretch();
    radios->addWidget(m_pInfoButton);
    pageGrid->addLayout(radios, 3, 0, 1, 4);

    auto* print = new QGroupBox(text("인쇄 옵션"));
    auto* printGrid = new QGridLayout(print);
    m_pFit = new QCheckBox(text("인쇄 용지에 맞춤"));
    m_pKeepAspect = new QCheckBox(text("가로/세로 비율 유지"));
    m_pIgnoreBackground = new QCheckBox(text("배경색 무시"));
    m_pIgnoreForeground = new QCheckBox(text("전경색 무시"));
    m_pBorder = new QCheckBox(text("테두리"));
    m_pCentre = new QCheckBox(text("용지 중앙"));
    m_pGivenSize = new QCheckBox(text("지정된 크기로 인쇄"));
    m_pPaper = new QComboBox;
    // The position in this list is the paper preset number exchanged with the document: A3 is 0,
    // A4 is 1, B4 is 2 and B5 is 3. Reordering the items would change the meaning of stored
    // presets.
    for (const char* item : {"A3 [297X420mm]", "A4 [210X297mm]", "B4 [257X364mm]", "B5 [182X257mm]"})
        m_pPaper->addItem(text(item));
    printGrid->addWidget(m_pFit, 0, 0);
    printGrid->addWidget(m_pKeepAspect, 1, 0);
    printGrid->addWidget(m_pIgnoreBackground, 2, 0);
    printGrid->addWidget(m_pIgnoreForeground, 3, 0);
    printGrid->addWidget(m_pBorder, 4, 0);
    printGrid->addWidget(m_pCentre, 0, 1, 1, 2);
    printGrid->addWidget(m_pGivenSize, 1, 1, 1, 2);
    printGrid->addWidget(new QLabel(text("크기 :")), 2, 1);
    printGrid->addWidget(m_pPaper, 2, 2);

    QDialogButtonBox* buttons = MakeOkCancelRow(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page);
    layout->addWidget(print);
    layout->addWidget(buttons);

    // Without a document the widgets keep their initial state and m_crBackground stays white.
    if (!m_pDocument)
        return;
    m_pPageName->setText(QString::fromStdString(m_pDocument->GetPageName()));
    m_pDescription->setText(QString::fromStdString(m_pDocument->GetDescription()));
    SetBackgroundColour(m_pDocument->GetBackgroundColor());
    const std::int32_t flag = m_pDocument->GetTitleFlag();
    ShowTitleFlag(m_pHide, m_pShow, flag);
    // The given-size box is left out here and in accept, so the document's value for it is neither
    // shown nor overwritten.
    for (int i = 0; i < CCircuitDoc::PrintOptionCount; ++i)
        if (QCheckBox* box = GetOption(i); box && i != CCircuitDoc::printGivenSize)
            box->setChecked(m_pDocument->GetPrintOption(i) != 0);
    const std::int32_t preset = m_pDocument->GetPaperPreset();
    // With four items, presets 0 to 3 select an entry; 4 or -1 would leave the box without a
    // selection.
    m_pPaper->setCurrentIndex(preset >= 0 && preset < m_pPaper->count() ? preset : -1);
}

// Ties the document's option index to a check box, so the layout order on screen does not matter.
// Each index below PrintOptionCount other than printGivenSize needs a case here, because accept
// uses the result without a null check.
QCheckBox* CPageOptionDlg::GetOption(int index) const
{
    switch (index) {
    case CCircuitDoc::printCentre: return m_pCentre;
    case CCircuitDoc::printBorder: return m_pBorder;
    case CCircuitDoc::printIgnoreBackground: return m_pIgnoreBackground;
    case CCircuitDoc::printIgnoreForeground: return m_pIgnoreForeground;
    case CCircuitDoc::printKeepAspect: return m_pKeepAspect;
    case CCircuitDoc::printGivenSize: return m_pGivenSize;
    case CCircuitDoc::printFitPaper: return m_pFit;
    default: return nullptr;
    }
}

// Change the colour through here, not by setting m_crBackground directly, or the button would go
// on showing the old one.
void CPageOptionDlg::SetBackgroundColour(COLORREF colour)
{
    m_crBackground = colour;
    ShowColour();
}

void CPageOptionDlg::ShowColour()
{
    const QColor c = QColor::fromRgb(ColorrefToArgb(m_crBackground));
    // The name has the form "#rrggbb", which serves both as style sheet colour and as button text.
    m_pColourButton->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
    m_pColourButton->setText(c.name());
}

std::int32_t CPageOptionDlg::GetRadio() const
{
    return m_pShow->isChecked() ? 1 : m_pHide->isChecked() ? 0 : -1;
}

void CPageOptionDlg::OnDrawingInfo()
{
    // A set runner replaces the whole dialog and is given the document pointer as it is, even when
    // null.
    if (m_runDrawingInfo) {
        m_runDrawingInfo(m_pDocument);
        return;
    }
    CDrawingInfoDlg dialog(m_pDocument, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The title flag may have changed there; show it here too, so OK does not undo it.
    const std::int32_t flag = m_pDocument ? m_pDocument->GetTitleFlag() : -1;
    ShowTitleFlag(m_pHide, m_pShow, flag);
}

void CPageOptionDlg::accept()
{
    if (m_pDocument) {
        m_pDocument->SetPageName(m_pPageName->text().toStdString());
        m_pDocument->SetDescription(m_pDescription->text().toStdString());
        m_pDocument->SetBackgroundColor(m_crBackground);
        // The flag is written from the radio buttons whether or not they were touched, which is
        // why OnDrawingInfo must refresh them after its dialog.
        m_pDocument->SetTitleFlag(GetRadio());
        for (int i = 0; i < CCircuitDoc::PrintOptionCount; ++i)
            if (i != CCircuitDoc::printGivenSize)
                m_pDocument->SetPrintOption(i, GetOption(i)->isChecked() ? 1 : 0);
        // The index is -1 when no paper is selected, and both calls then receive -1.
        const std::int32_t preset = m_pPaper->currentIndex();
        m_pDocument->StorePaperPreset(preset);
        m_pDocument->SetPaperPreset(preset);
    }
    QDialog::accept();
}
