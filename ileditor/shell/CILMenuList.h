#pragma once
// A menu held as plain lists of items, one list per submenu: the IL popup menu's model, the
// environment's main menu in tests, and the state that a window-system menu mirrors.
#include "ileditor/shell/ILMenuItems.h"

#include <vector>

class CILMenuList : public ILMenuItems {
public:
    struct Item {
        int nID = 0; // 0: separator
        std::string text;
        bool enabled = true;
    };

    explicit CILMenuList(int submenuCount = 1);

    void EnableItem(int nID, bool enabled) override;
    bool HasItem(int nID) const override;
    bool IsItemEnabled(int nID) const override;
    std::string ItemText(int nID) const override;
    bool DeleteItem(int submenu, int nID) override;
    void AppendItem(int submenu, int nID, const std::string& text, bool enabled) override;
    void AppendSeparator(int submenu) override;
    void DeleteTrailingSeparator(int submenu) override;
    void InsertItem(int submenu, int position, int nID, const std::string& text, bool enabled) override;
    // Keeps the submenu's items as they were shown; the test chooses nothing.
    void PopupSubmenu(int submenu, int globalX, int globalY) override;
    const std::vector<std::vector<Item>>& Popups() const { return m_popups; }

    const std::vector<Item>& Submenu(int submenu) const;
    int SubmenuCount() const { return static_cast<int>(m_submenus.size()); }

private:
    std::vector<Item>* FindList(int submenu);
    const Item* Find(int nID) const;

    std::vector<std::vector<Item>> m_submenus;
    std::vector<std::vector<Item>> m_popups;
};
