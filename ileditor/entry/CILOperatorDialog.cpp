#include "ileditor/entry/CILOperatorDialog.h"

#include "ileditor/entry/CILEntryDialogs.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/files/ILEndGuards.h"
#include "ileditor/files/ILLineStore.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/entry/ILValidation.h"
#include "ileditor/host/ILWindowState.h"
#include "platform/text/CodePage.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr std::size_t kIlOperatorTextLimit = 9;
} // namespace

CILOperatorDialog::CILOperatorDialog(CILLineWindow& lineWnd, QWidget* parent) : QDialog(parent), m_lineWnd(lineWnd)
{
    setObjectName(QStringLiteral("Operator"));
    setWindowTitle(ILDialogText(17265));
    m_pList = new QListWidget(this);
    m_pList->setObjectName(ILControlName(402));
    // Only the operators the environment knows: one it has no function of would be refused.
    for (int i = 0; i < kOperatorCount; ++i) {
        std::string text = ILLoadString(kFirstOperatorString + i);
        text.resize(ILFitCp949(text, kIlOperatorTextLimit));
        if (lineWnd.Host().SearchFUN(lineWnd.Window(), text) >= 0) {
            m_pList->addItem(QString::fromStdString(Cp949ToUtf8(text)));
        }
    }
    m_pList->setCurrentRow(0);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pList);
    const ILOkCancelButtons buttons = AddILOkCancelRow(*this, *pLayout);
    connect(buttons.pOk, &QPushButton::clicked, this, [this] { OnOk(); });
    // The caller does not look at the result: Cancel ends with 1 as well.
    connect(buttons.pCancel, &QPushButton::clicked, this, [this] { done(1); });
    m_pList->setFocus();
}

void CILOperatorDialog::OnOk()
{
    const QListWidgetItem* pItem = m_pList->currentItem();
    if (!pItem) {
        return;
    }
    ILHost& host = m_lineWnd.Host();
    const std::string text = ILUpperCp949(Utf8ToCp949(pItem->text().toStdString()));
    if (text == "END" && host.gRhwndOnLineEdit() != 0) {
        bool hasEnd = false;
        {
            CILStateLock lock(host, m_lineWnd.Window());
            hasEnd = lock.State() && lock.State()->endLine != ILLineStore::kNoEndLine;
        }
        if (hasEnd) {
            ShowILEntryMessage(host, ILEndGuards::kStrEndInRunTimeEdit);
            return;
        }
    }
    if (text == ")" || text == "RET" || text == "RETC" || text == "RETN" || text == "END") {
        ILEntryBuffers& entry = ILGetEntryBuffers();
        // No operand: slots left over from an earlier entry must not become one.
        entry.operands.Clear();
        entry.functionName = text;
        // A line written changes the program: it must be saved like any other entry.
        if (SendILEntryRequest(m_lineWnd, 0x453, 0x448) != 0) {
            MarkILEntryWritten(m_lineWnd);
        }
        done(1);
        return;
    }
    SelectILOperand(m_lineWnd, this, text);
    done(1);
}
