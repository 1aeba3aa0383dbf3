/*
 * Builds the editing context menu as a QMenu and hands the id of a triggered item to m_handler.
 * Each item keeps its command id in the data of its QAction, and the lookups, changes and removals
 * by id go through Find. Separators carry no id, so 0 stands for no command.
 */
#include "ileditor/CILPopupMenu.h"

#include "ileditor/ILCommandIds.h"

#include <QAction>
#include <QMenu>

CILPopupMenu::CILPopupMenu() : m_pMenu(std::make_unique<QMenu>())
{
    using namespace ilcmd;
    struct Entry {
        int nID;
        const char* text;
        bool enabled;
    };
    // The monitor items stay greyed until monitoring starts in the window.
    const Entry kEntries[] = {
        {kUndo, "실행 취소(&U)", true},
        {0, nullptr, true},
        {kCut, "잘라내기(&T)", true},
        {kCopy, "복사(&C)", true},
        {kPaste, "붙여넣기(&P)", true},
        {kDelete, "삭제(&D)", true},
        {0, nullptr, true},
        {kFind, "찾기(&F)...", true},
        {kReplace, "바꾸기(&R)...", true},
        {kGoToLine, "줄 이동(&G)...", true},
        {0, nullptr, true},
        {kMonitorItem, "모니터 변수 선택(&M)", false},
        {kShowCurrentValue, "현재값 보기(&N)...", false},
        {kArrayElement, "배열 번호 선택(&I)...", false},
    };
    for (const Entry& e : kEntries) {
        // An id of 0 marks a separator row in the table.
        if (e.nID == 0)
            AppendSeparator(0);
        else
            AppendItem(0, e.nID, e.text, e.enabled);
    }
    QObject::connect(m_pMenu.get(), &QMenu::triggered, [this](QAction* action) {
        // m_handler is looked at on each trigger, so it can be set after construction; without one
        // the click does nothing.
        if (m_handler && action->data().toInt() != 0)
            m_handler(action->data().toInt());
    });
}

CILPopupMenu::~CILPopupMenu() = default;

QAction* CILPopupMenu::Find(int nID) const
{
    if (nID == 0)
        return nullptr;
    for (QAction* action : m_pMenu->actions())
        if (!action->isSeparator() && action->data().toInt() == nID)
            return action;
    return nullptr;
}

void CILPopupMenu::EnableItem(int nID, bool enabled)
{
    if (QAction* action = Find(nID))
        action->setEnabled(enabled);
}

bool CILPopupMenu::HasItem(int nID) const
{
    return Find(nID) != nullptr;
}

bool CILPopupMenu::IsItemEnabled(int nID) const
{
    const QAction* action = Find(nID);
    return action && action->isEnabled();
}

std::string CILPopupMenu::ItemText(int nID) const
{
    const QAction* action = Find(nID);
    // The text still has its & mnemonic, as in "복사(&C)"; an unknown id gives an empty string.
    return action ? action->text().toStdString() : std::string();
}

bool CILPopupMenu::DeleteItem(int, int nID)
{
    QAction* action = Find(nID);
    if (!action)
        return false;
    m_pMenu->removeAction(action);
    // removeAction only detaches the action from the menu, so it has to be deleted separately.
    delete action;
    return true;
}

void CILPopupMenu::AppendItem(int, int nID, const std::string& text, bool enabled)
{
    QAction* action = m_pMenu->addAction(QString::fromStdString(text));
    action->setData(nID);
    action->setEnabled(enabled);
}

void CILPopupMenu::AppendSeparator(int)
{
    m_pMenu->addSeparator();
}

void CILPopupMenu::DeleteTrailingSeparator(int)
{
    // last() must not be called on an empty list.
    if (m_pMenu->actions().isEmpty())
        return;
    QAction* last = m_pMenu->actions().last();
    if (last->isSeparator()) {
        m_pMenu->removeAction(last);
        delete last;
    }
}
