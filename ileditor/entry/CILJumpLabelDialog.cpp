/*
 * Offers the labels of the window's program as the operand of a jump or call. The constructor
 * gathers them from the stored lines and presets the edit box; after that the box and the list
 * follow each other, with a flag that keeps a selection made by typing from overwriting the typed
 * text. OK only stores the text and closes. No line is written here, so the caller has to fetch
 * the choice with Chosen().
 */
#include "ileditor/entry/CILJumpLabelDialog.h"

#include "ileditor/entry/CILEntryDialogs.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/entry/ILEntryControls.h"
#include "ileditor/files/ILLineStore.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/entry/ILValidation.h"
#include "ileditor/host/ILWindowState.h"
#include "platform/text/CodePage.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CILJumpLabelDialog::CILJumpLabelDialog(CILLineWindow& lineWnd, QWidget* parent) : QDialog(parent), m_lineWnd(lineWnd)
{
    setObjectName(QStringLiteral("jmplist"));
    setWindowTitle(ILDialogText(17266));
    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(ILControlName(101));
    // Every label a line can hold fits the box whole, so that choosing one never cuts its name.
    m_pEdit->setMaxLength(static_cast<int>(kILOperandLimit));
    m_pList = new QListWidget(this);
    m_pList->setObjectName(ILControlName(403));
    ILHost& host = lineWnd.Host();
    std::uint32_t lineCount = 0;
    {
        // The lock covers only the reading of the count and is released before the lines are read.
        // Without a state the count is 0 and the list stays empty.
        CILStateLock lock(host, lineWnd.Window());
        lineCount = lock.State() ? lock.State()->lineCount : 0;
    }
    std::vector<ILLine> records;
    // The test also protects the subtraction: the count is unsigned, so 0 - 1 would wrap to
    // 4294967295.
    if (lineCount > 1 && ILLineStore::ReadILLines(host, lineWnd.Window(), 0, lineCount - 1, records)) {
        for (const ILLine& record : records) {
            // A label line has "#" as its instruction and the name as its operand. A name that
            // occurs twice is listed twice.
            if (ILGetText(record.instruction) == "#") {
                m_pList->addItem(QString::fromStdString(Cp949ToUtf8(ILGetText(record.operand))));
            }
        }
    }
    const ILPendingOperandEdit& pending = ILGetPendingOperandEdit();
    // A pending operand takes precedence over the first label, and no row is selected for it.
    if (pending.pending) {
        m_pEdit->setText(QString::fromStdString(Cp949ToUtf8(pending.operand)));
    } else if (m_pList->count() > 0) {
        m_pList->setCurrentRow(0);
        // The signals are connected further down, so selecting row 0 does not fill the box by
        // itself.
        m_pEdit->setText(m_pList->item(0)->text());
    }
    // textEdited reports only the user's typing, not setText, so a row copied into the box does
    // not come back through OnTyped.
    connect(m_pEdit, &QLineEdit::textEdited, this, [this](const QString& text) { OnTyped(text); });
    connect(m_pList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_bSelectingByTyping && row >= 0) {
            m_pEdit->setText(m_pList->item(row)->text());
        }
    });
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { OnOk(); });
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pEdit);
    pLayout->addWidget(m_pList);
    const ILOkCancelButtons buttons = AddILOkCancelRow(*this, *pLayout);
    connect(buttons.pOk, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(buttons.pCancel, &QPushButton::clicked, this, [this] { done(0); });
    m_pEdit->setFocus();
    m_pEdit->selectAll();
}

void CILJumpLabelDialog::OnTyped(const QString& text)
{
    // Selecting while typing leaves the typed text as it is.
    m_bSelectingByTyping = true;
    // An empty box selects the first row; otherwise -1 means no match yet. The loop stops at the
    // first hit: with LOOP, LAB1 and LAB2, typing "la" selects row 1.
    int row = text.isEmpty() && m_pList->count() > 0 ? 0 : -1;
    for (int i = 0; row < 0 && i < m_pList->count(); ++i) {
        if (m_pList->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
            row = i;
        }
    }
    // Without a match the previous selection stays, and OK still takes the typed text.
    if (row >= 0) {
        m_pList->setCurrentRow(row);
    }
    m_bSelectingByTyping = false;
}

void CILJumpLabelDialog::OnOk()
{
    // Measured in CP949 bytes, while the box limits characters, so a name with Hangul can fit the
    // box and still be too long here.
    const std::string text = Utf8ToCp949(m_pEdit->text().toStdString());
    // A name longer than the operand field would be cut into another label: refused.
    if (text.size() > kILOperandLimit) {
        setEnabled(false);
        ShowILEntryMessage(m_lineWnd.Host(), kILMsgOperandTooLong);
        setEnabled(true);
        m_pEdit->setFocus();
        return;
    }
    m_chosen = text;
    done(1);
}
