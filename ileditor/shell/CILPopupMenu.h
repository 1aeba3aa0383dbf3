#pragma once
// The IL popup menu that the line window shows on a right click: the editing, find and monitor
// items, enabled and greyed together with the same items of the environment's main menu. A chosen
// item goes to the window's command handler like a menu command.
//
// Ownership: owns its menu; the plug-in makes it once (CreateILRMenu) and ends it (DeleteILRMenu).
#include "ileditor/shell/CQtMenuItems.h"

#include <functional>
#include <memory>

class QAction;
class QMenu;

class CILPopupMenu : public CQtMenuItems {
public:
    CILPopupMenu();
    ~CILPopupMenu() override;

    QMenu* GetMenu() const { return m_pMenu.get(); }
    // Where a chosen item's command number goes.
    void SetCommandHandler(std::function<void(int)> handler) { m_handler = std::move(handler); }

private:
    std::unique_ptr<QMenu> m_pMenu;
    std::function<void(int)> m_handler;
};
