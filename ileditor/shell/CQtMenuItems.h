#pragma once
// Menu items of Qt menus as the plug-in addresses them: submenus by position, items by command
// number (kept in each action's data); an item text may carry its accelerator after a tab. The
// stand-in environment's main menu and the plug-in's IL popup menu are both of this kind.
//
// Ownership: the submenus are their owner's; a submenu destroyed meanwhile is skipped.
#include "ileditor/shell/ILMenuItems.h"

#include <QPointer>
#include <vector>

class QAction;
class QMenu;

class CQtMenuItems : public ILMenuItems {
public:
    // The submenus in menu-bar order.
    void SetSubmenus(const std::vector<QMenu*>& submenus);
    QMenu* GetSubmenu(int submenu) const;
    // A new item of the environment's own, with its command number.
    QAction* AddItem(int submenu, int nID, const QString& text);
    static int CommandOf(const QAction* action);

    void EnableItem(int nID, bool enabled) override;
    bool HasItem(int nID) const override;
    bool IsItemEnabled(int nID) const override;
    std::string ItemText(int nID) const override;
    bool DeleteItem(int submenu, int nID) override;
    void AppendItem(int submenu, int nID, const std::string& text, bool enabled) override;
    void AppendSeparator(int submenu) override;
    void DeleteTrailingSeparator(int submenu) override;
    void InsertItem(int submenu, int position, int nID, const std::string& text, bool enabled) override;
    void PopupSubmenu(int submenu, int globalX, int globalY) override;

private:
    QAction* Find(int nID) const;

    std::vector<QPointer<QMenu>> m_submenus;
};
