/*
 * Keeps menu items in vectors, one per submenu, and finds them either by submenu through FindList
 * or by command number across the whole menu through Find. Number 0 marks a separator, so searches
 * by number refuse it. Changes to a submenu that does not exist are dropped without an error.
 */
#include "ileditor/shell/CILMenuList.h"

#include <algorithm>

// A count of 0 or less is raised to 1, so there is a list at index 0 in any case.
CILMenuList::CILMenuList(int submenuCount) : m_submenus(static_cast<std::size_t>(std::max(submenuCount, 1))) {}

std::vector<CILMenuList::Item>* CILMenuList::FindList(int submenu)
{
    // A menu with a single list takes any submenu number as that list; with several lists the
    // number must be in range.
    if (m_submenus.size() == 1)
        return &m_submenus[0];
    if (submenu < 0 || submenu >= static_cast<int>(m_submenus.size()))
        return nullptr;
    return &m_submenus[static_cast<std::size_t>(submenu)];
}

const CILMenuList::Item* CILMenuList::Find(int nID) const
{
    for (const auto& list : m_submenus)
        for (const auto& item : list)
            if (item.nID == nID && nID != 0)
                return &item;
    return nullptr;
}

void CILMenuList::EnableItem(int nID, bool enabled)
{
    for (auto& list : m_submenus)
        for (auto& item : list)
            if (item.nID == nID && nID != 0)
                item.enabled = enabled;
}

bool CILMenuList::HasItem(int nID) const
{
    return Find(nID) != nullptr;
}

bool CILMenuList::IsItemEnabled(int nID) const
{
    const Item* item = Find(nID);
    return item && item->enabled;
}

std::string CILMenuList::ItemText(int nID) const
{
    const Item* item = Find(nID);
    return item ? item->text : std::string();
}

bool CILMenuList::DeleteItem(int submenu, int nID)
{
    auto* list = FindList(submenu);
    if (!list || nID == 0)
        return false;
    auto it = std::find_if(list->begin(), list->end(), [nID](const Item& item) { return item.nID == nID; });
    if (it == list->end())
        return false;
    list->erase(it);
    return true;
}

void CILMenuList::AppendItem(int submenu, int nID, const std::string& text, bool enabled)
{
    if (auto* list = FindList(submenu))
        list->push_back({nID, text, enabled});
}

void CILMenuList::AppendSeparator(int submenu)
{
    if (auto* list = FindList(submenu))
        list->push_back({0, std::string(), true});
}

void CILMenuList::DeleteTrailingSeparator(int submenu)
{
    auto* list = FindList(submenu);
    if (list && !list->empty() && list->back().nID == 0)
        list->pop_back();
}

const std::vector<CILMenuList::Item>& CILMenuList::Submenu(int submenu) const
{
    static const std::vector<Item> kNoItems;
    // Checks the range itself, without FindList's rule for a single list: submenu 3 of a one-list
    // menu gives the empty list here.
    if (submenu < 0 || submenu >= static_cast<int>(m_submenus.size()))
        return kNoItems;
    return m_submenus[static_cast<std::size_t>(submenu)];
}

void CILMenuList::InsertItem(int submenu, int position, int nID, const std::string& text, bool enabled)
{
    if (auto* list = FindList(submenu)) {
        // A negative position, or one at or past the end, appends.
        const auto at =
            position >= 0 && static_cast<std::size_t>(position) < list->size() ? list->begin() + position : list->end();
        list->insert(at, Item{nID, text, enabled});
    }
}

void CILMenuList::PopupSubmenu(int submenu, int, int)
{
    if (auto* list = FindList(submenu))
        m_popups.push_back(*list);
}
