#pragma once
// A menu whose items the plug-in enables, greys, removes and appends by command number: the
// environment's main menu (where the submenus are addressed by position) and the plug-in's own IL
// popup menu (one list; the position is ignored). Texts are UTF-8 display texts.
#include <string>

class ILMenuItems {
public:
    virtual ~ILMenuItems() = default;

    // Enables or greys every item with the command number; an absent item is no error.
    virtual void EnableItem(int nID, bool enabled) = 0;
    // True when an item with the number exists (in any submenu).
    virtual bool HasItem(int nID) const = 0;
    virtual bool IsItemEnabled(int nID) const = 0;
    // The item's text, empty when absent.
    virtual std::string ItemText(int nID) const = 0;
    // Removes the item with the number from the submenu at the position; false when absent.
    virtual bool DeleteItem(int submenu, int nID) = 0;
    virtual void AppendItem(int submenu, int nID, const std::string& text, bool enabled) = 0;
    virtual void AppendSeparator(int submenu) = 0;
    // Removes the submenu's last entry when it is a separator.
    virtual void DeleteTrailingSeparator(int submenu) = 0;
    // Inserts an item before the entry at position of the submenu (at its end when there is none).
    virtual void InsertItem(int submenu, int position, int nID, const std::string& text, bool enabled)
    {
        (void)position;
        AppendItem(submenu, nID, text, enabled);
    }
    // Shows the submenu as a popup at the screen point until the user chose or closed it; a chosen
    // item reaches the menu's owner as a choice from the menu would.
    virtual void PopupSubmenu(int submenu, int globalX, int globalY) { (void)submenu, (void)globalX, (void)globalY; }
};
