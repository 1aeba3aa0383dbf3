/*
 * Edits the texts of a document's title block in a small form. The constructor builds one row per
 * field and fills it from the block, converting CP949 to UTF-8; accept converts the other way,
 * writes the block and compares it with a copy taken before. GetLimit and FitToLimit serve both
 * directions, so what is shown and what is stored are cut by the same rule. The Field value ties
 * everything together: it is the row, the index of the edit and the key of the limit.
 */
#include "wiring/editor/ui/CRealDrawingInfoDlg.h"

#include "model/ui/dialogs/CCp949LengthValidator.h"
#include "platform/draw/FontMap.h"
#include "platform/text/CodePage.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/CTitleBlock.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

struct SRealDrawingInfoField {
    CRealDrawingInfoDlg::ControlId id;
    const char* label;
};

// The rows must stay in the order of Field, because the constructor uses one index for the label
// and id here, for GetLimit and for the block's text. Swapping two rows would put a text under the
// wrong label.
const SRealDrawingInfoField kRealDrawingInfoFields[CRealDrawingInfoDlg::fieldCount] = {
    {CRealDrawingInfoDlg::kDrawingNameId, "도명 :"},   {CRealDrawingInfoDlg::kNameId, "성명 :"},
    {CRealDrawingInfoDlg::kDrawingNumberId, "도번 :"}, {CRealDrawingInfoDlg::kAffiliationId, "소속 :"},
    {CRealDrawingInfoDlg::kDateId, "날짜 :"},
};

} // namespace

CRealDrawingInfoDlg::CRealDrawingInfoDlg(CRealDoc* document, QWidget* parent) : QDialog(parent), m_pDocument(document)
{
    setWindowTitle(QString::fromUtf8("도면정보"));
    setFont(MakeFont("굴림", 9));

    auto* group = new QGroupBox(QString::fromUtf8("도면정보"));
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < fieldCount; ++i) {
        // Created without a parent: adding it to the grid hands it to the group box, which the
        // dialog's layout takes over in turn.
        auto* edit = new QLineEdit;
        edit->setObjectName(QString::number(kRealDrawingInfoFields[i].id));
        edit->setValidator(new CCp949LengthValidator(std::size_t(GetLimit(Field(i))), edit));
        // Wide enough for the limit in Hangul, which takes two bytes a syllable.
        edit->setMinimumWidth(
            edit->fontMetrics().horizontalAdvance(QString::fromUtf8("가")) * (GetLimit(Field(i)) / 2) + 12);
        m_edits[i] = edit;
        auto* label = new QLabel(QString::fromUtf8(kRealDrawingInfoFields[i].label));
        label->setBuddy(edit);
        grid->addWidget(label, i, 0);
        grid->addWidget(edit, i, 1);
    }
    m_pHide = new QRadioButton(QString::fromUtf8("도면정보 감추기"));
    m_pHide->setObjectName(QString::number(kHideId));
    m_pShow = new QRadioButton(QString::fromUtf8("도면정보 보이기"));
    m_pShow->setObjectName(QString::number(kShowId));
    auto* radios = new QHBoxLayout;
    radios->addWidget(m_pHide);
    radios->addWidget(m_pShow);
    // Row 5, below the field rows 0 to 4, across both columns.
    grid->addLayout(radios, fieldCount, 0, 1, 2);
    // The flag they carry is not the one printing follows: they are kept, not shown.
    m_pHide->hide();
    m_pShow->hide();

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QString::fromUtf8("확인"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QString::fromUtf8("취소"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    // Ties the dialog's size to what the layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Without a document the form stays empty, and accept then only closes it.
    if (!m_pDocument)
        return;
    const CTitleBlock& block = m_pDocument->GetTitleBlock();
    const std::string* texts[fieldCount] = {&block.GetDrawingName(), &block.GetName(), &block.GetDrawingNumber(),
                                            &block.GetAffiliation(), &block.GetDate()};
    // setText does not consult the validator, so a text from the file is cut here before it is
    // shown.
    for (int i = 0; i < fieldCount; ++i)
        m_edits[i]->setText(FitToLimit(QString::fromStdString(Cp949ToUtf8(*texts[i])), GetLimit(Field(i))));
    m_pHide->setChecked(block.GetShowFlag() == 0);
    m_pShow->setChecked(block.GetShowFlag() == 1);
}

int CRealDrawingInfoDlg::GetLimit(Field field)
{
    switch (field) {
    case drawingName: return CTitleBlock::kDrawingNameLimit;
    case name: return CTitleBlock::kNameLimit;
    case drawingNumber: return CTitleBlock::kDrawingNumberLimit;
    case affiliation: return CTitleBlock::kAffiliationLimit;
    case date: return CTitleBlock::kDateLimit;
    // fieldCount is a count, not a field; a limit of 0 leaves FitToLimit no room for text.
    default: return 0;
    }
}

QString CRealDrawingInfoDlg::FitToLimit(const QString& text, int limit)
{
    int used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        // One character at a time: a surrogate pair is never split.
        const qsizetype width = text[end].isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        const int bytes = static_cast<int>(Cp949Length(text.mid(end, width).toStdString()));
        // Stops at the first character that does not fit, even if a narrower one follows, so the
        // result is always a start of the text. With limit 12, one Latin letter and six Hangul
        // syllables count 1, 3, 5, 7, 9, 11; the sixth syllable would make 13, so the letter and
        // five syllables remain.
        if (used + bytes > limit)
            break;
        used += bytes;
        end += width;
    }
    return text.left(end);
}

void CRealDrawingInfoDlg::accept()
{
    if (m_pDocument) {
        CTitleBlock& block = m_pDocument->GetTitleBlock();
        // block refers to the document's own title block, so the copy must be taken before the
        // setters run. A text that was over its limit in the file is written back cut, which
        // counts as a change even if nothing was typed.
        const CTitleBlock before = block;
        // Cuts once more, since a text put into an edit by setText has not passed the validator,
        // and cuts before converting because the limit is counted on whole characters.
        auto read = [this](Field field) {
            return Utf8ToCp949(FitToLimit(m_edits[field]->text(), GetLimit(field)).toStdString());
        };
        block.SetDrawingName(read(drawingName));
        block.SetName(read(name));
        block.SetDrawingNumber(read(drawingNumber));
        block.SetAffiliation(read(affiliation));
        block.SetDate(read(date));
        // A stored flag other than 0 or 1 checks neither button; it is then kept as it was.
        if (m_pHide->isChecked())
            block.SetShowFlag(0);
        else if (m_pShow->isChecked())
            block.SetShowFlag(1);
        if (!(block == before))
            m_pDocument->SetModifiedFlag();
    }
    QDialog::accept();
}
