/*
 * Enters or renames a label line. The name travels to the line window through the shared
 * statementText, since the request itself carries no text, and the dialog closes only when the
 * answer is not 0.
 */
#include "ileditor/entry/CILLabelDialog.h"

#include "ileditor/entry/CILEntryDialogs.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/entry/ILValidation.h"
#include "platform/text/CodePage.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kIlLabelNotUsable = 16615;
constexpr int kIlLabelErrorCaption = 16616;
constexpr int kIlLabelTooLong = 16617;
// Used for characters in the box and for CP949 bytes in OnOk: nine Hangul syllables fit the box
// but make 18 bytes and are refused.
constexpr std::size_t kIlLabelLimit = 16;
} // namespace

CILLabelDialog::CILLabelDialog(CILLineWindow& lineWnd, const std::string* preset, QWidget* parent)
    : QDialog(parent), m_lineWnd(lineWnd)
{
    setObjectName(QStringLiteral("LABEL"));
    setWindowTitle(ILDialogText(17263));
    // Cleared at the start, so a cancelled dialog leaves no earlier name behind. The preset must
    // not point at this buffer, because it is copied only afterwards.
    ILGetEntryBuffers().statementText.clear();
    m_pName = new QLineEdit(this);
    m_pName->setObjectName(ILControlName(102));
    m_pName->setMaxLength(static_cast<int>(kIlLabelLimit));
    if (preset) {
        m_preset = *preset;
        m_pName->setText(QString::fromStdString(Cp949ToUtf8(*preset)));
    }
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pName);
    const ILOkCancelButtons buttons = AddILOkCancelRow(*this, *pLayout);
    // Keeps Enter from pressing Cancel when that button has the focus.
    buttons.pCancel->setAutoDefault(false);
    connect(buttons.pOk, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(buttons.pCancel, &QPushButton::clicked, this, [this] { done(0); });
    m_pName->setFocus();
}

void CILLabelDialog::OnOk()
{
    const std::string text = Utf8ToCp949(m_pName->text().toStdString());
    if (text.empty() || text.size() > kIlLabelLimit) {
        setEnabled(false);
        const int id = text.empty() ? kIlLabelNotUsable : kIlLabelTooLong;
        ShowILEntryMessage(m_lineWnd.Host(), id, {}, kIlLabelErrorCaption);
        setEnabled(true);
        m_pName->setFocus();
        return;
    }
    ILGetEntryBuffers().statementText = text;
    // Having a preset, even an empty one, marks the request as an edit of the existing line.
    if (SendILEntryRequest(m_lineWnd, 0x44A, 0x444, m_preset.has_value(), 0x455) == 0) {
        m_pName->setFocus();
        return;
    }
    MarkILEntryWritten(m_lineWnd);
    done(1);
}
