#include "wiring/editor/ui/CRealPageOptionDlg.h"

#include "platform/draw/FontMap.h"
#include "platform/text/CodePage.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/CRealPageSetting.h"
#include "wiring/editor/IRealEditView.h"
#include "wiring/editor/ui/CRealDrawingInfoDlg.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

struct SRealPrintOption {
    int id;
    const char* text;
    std::int32_t (CRealPageSetting::*get)() const;
    void (CRealPageSetting::*set)(std::int32_t);
};

// By control id, 1068 to 1074.
const SRealPrintOption kRealPrintOptions[7] = {
    {CRealPageOptionDlg::kFitToPaperId, "인쇄 용지에 맞춤", &CRealPageSetting::GetFitToPaper,
     &CRealPageSetting::SetFitToPaper},
    {CRealPageOptionDlg::kPaperCentreId, "용지 중앙", &CRealPageSetting::GetPaperCentre,
     &CRealPageSetting::SetPaperCentre},
    {CRealPageOptionDlg::kKeepAspectId, "가로/세로 비율 유지", &CRealPageSetting::GetKeepAspect,
     &CRealPageSetting::SetKeepAspect},
    {CRealPageOptionDlg::kPrintGivenSizeId, "지정된 크기로 인쇄", &CRealPageSetting::GetPrintGivenSize,
     &CRealPageSetting::SetPrintGivenSize},
    {CRealPageOptionDlg::kIgnoreBackgroundId, "배경색 무시", &CRealPageSetting::GetIgnoreBackground,
     &CRealPageSetting::SetIgnoreBackground},
    {CRealPageOptionDlg::kIgnoreForegroundId, "전경색 무시", &CRealPageSetting::GetIgnoreForeground,
     &CRealPageSetting::SetIgnoreForeground},
    {CRealPageOptionDlg::kBorderId, "테두리", &CRealPageSetting::GetBorder, &CRealPageSetting::SetBorder},
};

QColor RealPageColour(COLORREF colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// Field by field: what the dialog writes, the reserved values aside.
bool SameRealPageFields(const CRealPageSetting& a, const CRealPageSetting& b)
{
    for (const SRealPrintOption& option : kRealPrintOptions)
        if ((a.*option.get)() != (b.*option.get)())
            return false;
    return a.GetPageName() == b.GetPageName() && a.GetDescription() == b.GetDescription() &&
           a.GetBackgroundColor() == b.GetBackgroundColor() && a.GetShowTitleBlock() == b.GetShowTitleBlock() &&
           a.GetPaperKind() == b.GetPaperKind();
}

COLORREF RealPageColorref(const QColor& colour)
{
    return COLORREF(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

} // namespace

CRealPageOptionDlg::CRealPageOptionDlg(CRealDoc* document, IRealEditView* view, QWidget* parent)
    : QDialog(parent), m_pDocument(document), m_pView(view)
{
    setWindowTitle(QString::fromUtf8("페이지 속성 및 인쇄옵션"));
    setFont(MakeFont("굴림", 9));
    auto text = [](const char* s) { return QString::fromUtf8(s); };
    auto named = [](QWidget* widget, int id) {
        widget->setObjectName(QString::number(id));
        return widget;
    };

    auto* page = new QGroupBox(text("페이지 속성"));
    auto* grid = new QGridLayout(page);
    m_pPageName = new QLineEdit;
    m_pDescription = new QLineEdit;
    m_pPageName->setMinimumWidth(260);
    m_pColourButton = new QPushButton(text("색상 대화상자"));
    connect(m_pColourButton, &QPushButton::clicked, this, &CRealPageOptionDlg::OnChooseColour);
    m_pHide = new QRadioButton(text("도면정보 감추기"));
    m_pShow = new QRadioButton(text("도면정보 보이기"));
    m_pInfoButton = new QPushButton(text("도면정보 입력"));
    connect(m_pInfoButton, &QPushButton::clicked, this, &CRealPageOptionDlg::OnDrawingInfo);
    m_pPaper = new QComboBox;
    for (int kind = 0; kind < CRealPageSetting::kPaperKindCount; ++kind)
        m_pPaper->addItem(QString::fromStdString(CRealPageSetting::GetPaperKindText(kind)));
    named(m_pPageName, kPageNameId);
    named(m_pDescription, kDescriptionId);
    named(m_pColourButton, kColourId);
    named(m_pHide, kHideTitleBlockId);
    named(m_pShow, kShowTitleBlockId);
    named(m_pInfoButton, kDrawingInfoId);
    named(m_pPaper, kPaperKindId);

    auto label = [&text](const char* s, QWidget* buddy) {
        auto* l = new QLabel(text(s));
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label("페이지 이름", m_pPageName), 0, 0);
    grid->addWidget(m_pPageName, 0, 1);
    grid->addWidget(label("설명", m_pDescription), 1, 0);
    grid->addWidget(m_pDescription, 1, 1);
    grid->addWidget(label("배경색", m_pColourButton), 2, 0);
    grid->addWidget(m_pColourButton, 2, 1, Qt::AlignLeft);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(m_pHide);
    titleRow->addWidget(m_pShow);
    titleRow->addStretch();
    titleRow->addWidget(m_pInfoButton);
    grid->addLayout(titleRow, 3, 0, 1, 2);
    grid->addWidget(label("용지종류", m_pPaper), 4, 0);
    grid->addWidget(m_pPaper, 4, 1, Qt::AlignLeft);

    m_pPrintOptions = new QGroupBox(text("인쇄 옵션"));
    auto* optionGrid = new QGridLayout(m_pPrintOptions);
    for (int i = 0; i < 7; ++i) {
        m_options[i] = new QCheckBox(text(kRealPrintOptions[i].text));
        named(m_options[i], kRealPrintOptions[i].id);
        optionGrid->addWidget(m_options[i], i % 4, i / 4);
    }
    // Nothing prints by these options yet: the group is kept for their values, out of sight.
    m_pPrintOptions->setEnabled(false);
    m_pPrintOptions->hide();

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(text("확인"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(text("취소"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page);
    layout->addWidget(m_pPrintOptions);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    if (!m_pDocument) {
        m_pPaper->setCurrentIndex(-1);
        // Nothing here could be confirmed or edited: say so rather than let the buttons do nothing.
        for (QPushButton* button : {ok, m_pColourButton, m_pInfoButton})
            button->setEnabled(false);
        return;
    }
    const CRealPageSetting& setting = m_pDocument->GetPageSetting();
    m_pPageName->setText(QString::fromStdString(Cp949ToUtf8(setting.GetPageName())));
    m_pDescription->setText(QString::fromStdString(Cp949ToUtf8(setting.GetDescription())));
    m_crBackground = setting.GetBackgroundColor();
    ShowColour();
    // Two loose buttons while setting them, so a stored flag other than 0 or 1 shows neither.
    for (QRadioButton* radio : {m_pHide, m_pShow})
        radio->setAutoExclusive(false);
    m_pHide->setChecked(setting.GetShowTitleBlock() == 0);
    m_pShow->setChecked(setting.GetShowTitleBlock() == 1);
    for (QRadioButton* radio : {m_pHide, m_pShow})
        radio->setAutoExclusive(true);
    for (int i = 0; i < 7; ++i)
        m_options[i]->setChecked((setting.*kRealPrintOptions[i].get)() != 0);
    const std::int32_t kind = setting.GetPaperKind();
    m_pPaper->setCurrentIndex(kind >= 0 && kind < m_pPaper->count() ? kind : -1);
}

bool CRealPageOptionDlg::Run(QWidget* parent, CRealDoc* document, IRealEditView* view)
{
    if (!document)
        return false;
    CRealPageOptionDlg dialog(document, view, parent);
    return dialog.exec() == QDialog::Accepted;
}

QCheckBox* CRealPageOptionDlg::GetOption(int id) const
{
    const int i = id - kFitToPaperId;
    return i >= 0 && i < 7 ? m_options[i] : nullptr;
}

void CRealPageOptionDlg::ShowColour()
{
    // The button shows the colour as a swatch beside its text.
    QPixmap swatch(32, 16);
    swatch.fill(RealPageColour(m_crBackground));
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, swatch.width() - 1, swatch.height() - 1);
    painter.end();
    m_pColourButton->setIcon(QIcon(swatch));
    m_pColourButton->setIconSize(swatch.size());
}

void CRealPageOptionDlg::OnChooseColour()
{
    std::optional<COLORREF> chosen;
    if (m_chooseColour) {
        chosen = m_chooseColour(m_crBackground);
    } else {
        const QColor colour = QColorDialog::getColor(RealPageColour(m_crBackground), this, QString::fromUtf8("배경색"));
        if (colour.isValid())
            chosen = RealPageColorref(colour);
    }
    // The colour is the dialog's until OK: Cancel still leaves the page settings alone.
    if (!chosen)
        return;
    m_crBackground = *chosen;
    ShowColour();
}

void CRealPageOptionDlg::OnDrawingInfo()
{
    if (!m_pDocument)
        return;
    if (m_runDrawingInfo) {
        m_runDrawingInfo(m_pDocument);
        return;
    }
    CRealDrawingInfoDlg dialog(m_pDocument, this);
    dialog.exec();
}

void CRealPageOptionDlg::accept()
{
    if (!m_pDocument)
        return;
    CRealPageSetting& setting = m_pDocument->GetPageSetting();
    const CRealPageSetting before = setting;
    const CSize pageBefore = m_pDocument->GetPageSize();
    setting.SetPageName(Utf8ToCp949(m_pPageName->text().toStdString()));
    setting.SetDescription(Utf8ToCp949(m_pDescription->text().toStdString()));
    setting.SetBackgroundColor(m_crBackground);
    // Neither button checked (a stored flag other than 0 or 1): the flag is kept.
    if (m_pHide->isChecked())
        setting.SetShowTitleBlock(0);
    else if (m_pShow->isChecked())
        setting.SetShowTitleBlock(1);
    for (int i = 0; i < 7; ++i)
        (setting.*kRealPrintOptions[i].set)(m_options[i]->isChecked() ? 1 : 0);
    const int kind = m_pPaper->currentIndex();
    setting.SetPaperKind(kind);
    if (kind >= 0 && kind < CRealPageSetting::kPaperKindCount) {
        const CSize size = CRealPageSetting::GetPaperPageSize(kind);
        m_pDocument->SetPageSize(size.cx, size.cy);
        if (m_pView)
            m_pView->OnInitialUpdate();
    }
    if (!SameRealPageFields(setting, before) || m_pDocument->GetPageSize() != pageBefore)
        m_pDocument->SetModifiedFlag();
    m_pDocument = nullptr;
    m_pView = nullptr;
    QDialog::accept();
}
