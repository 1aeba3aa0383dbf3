/*
 * Asks the user for one element of an array and keeps the chosen index until the caller reads it.
 * The constructor lays out the widgets and wires the buttons; PressOk and PressFirst set m_index
 * before closing with 1, while Cancel closes with 0 and leaves it alone. Run reduces the close
 * code to 1 or 0, or returns what an installed runner gives instead of showing the dialog.
 */
#include "ileditor/monitor/CILArrayIndexDialog.h"

#include "ileditor/files/ILStrings.h"
#include "platform/text/CodePage.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A function-local static exists from its first use, whatever the order of static initialisation;
// the one slot serves all dialogs.
CILArrayIndexDialog::Runner& IlArrayIndexRunnerSlot()
{
    static CILArrayIndexDialog::Runner runner;
    return runner;
}

} // namespace

CILArrayIndexDialog::CILArrayIndexDialog(ILHost& host, std::uint32_t largest, const std::string& operand,
                                         QWidget* parent)
    : QDialog(parent), m_host(host), m_largest(largest)
{
    setWindowTitle(QString::fromUtf8("배열 번호 선택"));
    auto* layout = new QGridLayout(this);
    auto* operandLabel = new QLabel(QString::fromStdString(Cp949ToUtf8(operand)), this);
    operandLabel->setObjectName(QString::number(kIdcOperand));
    m_pLargest = new QLabel(QString::asprintf("%d).", static_cast<int>(largest)), this);
    m_pLargest->setObjectName(QString::number(kIdcLargest));
    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(QString::number(kIdcIndex));
    // These limits bound only the typing; the array's own limit is checked in PressOk.
    m_pEdit->setMaxLength(4);
    m_pEdit->setValidator(new QIntValidator(0, 9999, m_pEdit));
    layout->addWidget(new QLabel(QString::fromUtf8("변수:"), this), 0, 0);
    layout->addWidget(operandLabel, 0, 1, 1, 2);
    layout->addWidget(new QLabel(QString::fromUtf8("배열 번호 (0 -"), this), 1, 0);
    layout->addWidget(m_pLargest, 1, 2);
    layout->addWidget(m_pEdit, 1, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* first = buttons->addButton(QString::fromUtf8("처음 원소"), QDialogButtonBox::ActionRole);
    first->setObjectName(QString::number(kIdcFirst));
    layout->addWidget(buttons, 2, 0, 1, 3);
    // Connected to PressOk rather than accept(), so that a refused index can leave the dialog
    // open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { PressOk(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(0); });
    connect(first, &QPushButton::clicked, this, [this] { PressFirst(); });
    m_pEdit->setFocus();
}

QString CILArrayIndexDialog::LargestText() const
{
    return m_pLargest->text();
}

bool CILArrayIndexDialog::PressOk()
{
    const QString text = m_pEdit->text().trimmed();
    if (text.isEmpty()) {
        m_pEdit->setFocus();
        return false;
    }
    bool ok = false;
    const unsigned long value = text.toULong(&ok);
    // With a largest index of 20, the text 21 passes the validator and is refused here.
    if (!ok || value > m_largest) {
        setEnabled(false);
        m_host.ILMessageBox(15473, ILLoadString(15473), ILLoadString(kILStrCaption), kILMbOk | kILMbIconStop);
        // Enabled again before setFocus, because a disabled widget does not take the focus.
        setEnabled(true);
        m_pEdit->setFocus();
        return false;
    }
    m_index = static_cast<std::uint32_t>(value);
    done(1);
    return true;
}

void CILArrayIndexDialog::PressFirst()
{
    m_index = 0;
    done(1);
}

int CILArrayIndexDialog::Run()
{
    if (IlArrayIndexRunnerSlot()) {
        return IlArrayIndexRunnerSlot()(*this);
    }
    return exec() == 1 ? 1 : 0;
}

void CILArrayIndexDialog::SetRunner(Runner runner)
{
    IlArrayIndexRunnerSlot() = std::move(runner);
}
