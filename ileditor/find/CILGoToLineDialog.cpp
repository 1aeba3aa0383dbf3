/*
 * Asks for a line number and hands it back through Line(). The constructor shows the highest
 * number as a label beside the box and wires the buttons. OnOk parses the box and compares the
 * value with m_highest; it then either tells a refusal and leaves the dialog open or ends it with
 * 1. A refused number also lands in m_line, so the caller checks the result before it reads
 * Line().
 */
#include "ileditor/find/CILGoToLineDialog.h"

#include "ileditor/entry/CILEntryDialogs.h"
#include "ileditor/find/CILFindDialog.h"
#include "ileditor/linewindow/CILLineWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
enum : int { kIlGoToNoNumber = 16619, kIlGoToBadNumber = 15490, kIlGoToHighest = 201, kIlGoToEdit = 102 };
constexpr int kIlGoToDigits = 9;
constexpr int kIlGoToHelpContext = 2041;
} // namespace

std::uint32_t CILGoToLineDialog::ParseILLineNumber(std::string_view text)
{
    // Nine digits give at most 999999999, so the value cannot overflow 32 bits. The loop stops at
    // the first other character: "12a3" gives 12.
    std::uint32_t value = 0;
    for (char c : text.substr(0, kIlGoToDigits)) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value;
}

CILGoToLineDialog::CILGoToLineDialog(CILLineWindow& lineWnd, std::uint32_t highest, QWidget* parent)
    : QDialog(parent), m_lineWnd(lineWnd), m_highest(highest)
{
    setObjectName(QStringLiteral("gotoline"));
    setWindowTitle(QStringLiteral("줄 이동"));
    auto* pLayout = new QVBoxLayout(this);
    auto* pRow = new QHBoxLayout;
    pRow->setSpacing(0);
    pRow->addWidget(new QLabel(QStringLiteral("행 번호 (0 - "), this));
    auto* pHighest = new QLabel(QString::number(highest), this);
    pHighest->setObjectName(ILControlName(kIlGoToHighest));
    pRow->addWidget(pHighest);
    pRow->addWidget(new QLabel(QStringLiteral("): "), this));
    m_pNumber = new QLineEdit(this);
    m_pNumber->setObjectName(ILControlName(kIlGoToEdit));
    m_pNumber->setMaxLength(kIlGoToDigits);
    pRow->addWidget(m_pNumber, 1);
    pLayout->addLayout(pRow);
    const ILOkCancelButtons buttons = AddILOkCancelRow(*this, *pLayout);
    // An auto-default Cancel would become the default button as soon as it got the focus.
    buttons.pCancel->setAutoDefault(false);
    connect(buttons.pOk, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(buttons.pCancel, &QPushButton::clicked, this, [this] { done(0); });
    CILFindDialog::AddILHelpButton(*this, *pLayout, lineWnd.Host(), kIlGoToHelpContext);
    m_pNumber->setFocus();
}

void CILGoToLineDialog::OnOk()
{
    const std::string text = m_pNumber->text().left(kIlGoToDigits).toStdString();
    int refusal = 0;
    if (text.empty()) {
        refusal = kIlGoToNoNumber;
    } else {
        // With a highest of 120, "120" passes and "121" is refused.
        m_line = ParseILLineNumber(text);
        if (m_line > m_highest) {
            refusal = kIlGoToBadNumber;
        }
    }
    if (refusal != 0) {
        setEnabled(false);
        ShowILEntryMessage(m_lineWnd.Host(), refusal);
        setEnabled(true);
        m_pNumber->setFocus();
        return;
    }
    done(1);
}
