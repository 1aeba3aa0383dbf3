/*
 * Fills the IL popup menu from a table of commands and passes the number of a chosen item to the
 * handler.
 */
#include "ileditor/shell/CILPopupMenu.h"

#include "ileditor/shell/ILCommandIds.h"

#include <QAction>
#include <QMenu>

CILPopupMenu::CILPopupMenu() : m_pMenu(std::make_unique<QMenu>())
{
    SetSubmenus({m_pMenu.get()});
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
        if (e.nID == 0)
            AppendSeparator(0);
        else
            AppendItem(0, e.nID, e.text, e.enabled);
    }
    // The handler is looked up when an item is chosen, so it may be set or replaced after
    // construction; without one, or for number 0, nothing happens.
    QObject::connect(m_pMenu.get(), &QMenu::triggered, [this](QAction* action) {
        if (m_handler && action->data().toInt() != 0)
            m_handler(action->data().toInt());
    });
}

// Defined here because unique_ptr needs the full QMenu type to delete it, and the header only
// declares the class.
CILPopupMenu::~CILPopupMenu() = default;
