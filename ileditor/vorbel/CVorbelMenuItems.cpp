/*
 * Looks up and edits the items of a list of menus by command number. The number is kept in each
 * QAction's data, where AddItem and AppendItem put it and the searches read it back through
 * CommandOf. SetSubmenus has to run first, because the other methods address a menu by its
 * position in that list; a position outside it gives null, and the callers then do nothing.
 * Command 0 stands for no command throughout.
 */
#include "ileditor/vorbel/CVorbelMenuItems.h"

#include <QAction>
#include <QMenu>

void CVorbelMenuItems::SetSubmenus(const std::vector<QMenu*>& submenus)
{
    m_submenus.assign(submenus.begin(), submenus.end());
}

QMenu* CVorbelMenuItems::GetSubmenu(int submenu) const
{
    if (submenu < 0 || submenu >= static_cast<int>(m_submenus.size()))
        return nullptr;
    return m_submenus[static_cast<std::size_t>(submenu)];
}

QAction* CVorbelMenuItems::AddItem(int submenu, int nID, const QString& text)
{
    QMenu* menu = GetSubmenu(submenu);
    if (!menu)
        return nullptr;
    QAction* action = menu->addAction(text);
    action->setData(nID);
    return action;
}

int CVorbelMenuItems::CommandOf(const QAction* action)
{
    // An action without data also yields 0, which is why the searches refuse 0: it would match
    // such items.
    return action ? action->data().toInt() : 0;
}

QAction* CVorbelMenuItems::Find(int nID) const
{
    if (nID == 0)
        return nullptr;
    for (const auto& menu : m_submenus) {
        if (!menu)
            continue;
        // Looks at a menu's direct entries only, not at menus nested in it, and the first match in
        // menu order wins.
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && CommandOf(action) == nID)
                return action;
    }
    return nullptr;
}

void CVorbelMenuItems::EnableItem(int nID, bool enabled)
{
    for (const auto& menu : m_submenus) {
        if (!menu)
            continue;
        // Unlike Find this does not stop at the first match, so a command that appears in two
        // menus is switched in both.
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && CommandOf(action) == nID && nID != 0)
                action->setEnabled(enabled);
    }
}

bool CVorbelMenuItems::HasItem(int nID) const
{
    return Find(nID) != nullptr;
}

bool CVorbelMenuItems::IsItemEnabled(int nID) const
{
    const QAction* action = Find(nID);
    return action && action->isEnabled();
}

std::string CVorbelMenuItems::ItemText(int nID) const
{
    const QAction* action = Find(nID);
    if (!action)
        return std::string();
    // The menu shows the accelerator after a tab, as the item texts carry it.
    QString text = action->text();
    // An item "Open" with the shortcut Ctrl+O gives "Open", a tab, then "Ctrl+O", the form
    // AppendItem takes apart.
    if (!action->shortcut().isEmpty())
        text += '\t' + action->shortcut().toString();
    return text.toStdString();
}

bool CVorbelMenuItems::DeleteItem(int submenu, int nID)
{
    QMenu* menu = GetSubmenu(submenu);
    if (!menu || nID == 0)
        return false;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && CommandOf(action) == nID) {
            // Removing the action hides it from Find at once. The object itself is deleted later
            // by the event loop, so a handler still running for it keeps a valid pointer.
            menu->removeAction(action);
            action->deleteLater();
            return true;
        }
    }
    return false;
}

void CVorbelMenuItems::AppendItem(int submenu, int nID, const std::string& text, bool enabled)
{
    QMenu* menu = GetSubmenu(submenu);
    if (!menu)
        return;
    const QString full = QString::fromStdString(text);
    // For "Copy", a tab and "Ctrl+C" the tab is at 4: the first 4 characters become the label and
    // those from 5 on the shortcut. Without a tab the whole text is the label.
    const auto tab = full.indexOf('\t');
    QAction* action = menu->addAction(tab < 0 ? full : full.left(tab));
    if (tab >= 0)
        action->setShortcut(QKeySequence(full.mid(tab + 1)));
    action->setData(nID);
    action->setEnabled(enabled);
}

void CVorbelMenuItems::AppendSeparator(int submenu)
{
    if (QMenu* menu = GetSubmenu(submenu))
        menu->addSeparator();
}

void CVorbelMenuItems::DeleteTrailingSeparator(int submenu)
{
    QMenu* menu = GetSubmenu(submenu);
    if (!menu || menu->actions().isEmpty())
        return;
    // Takes away one separator at most; a second one before it stays.
    QAction* last = menu->actions().last();
    if (last->isSeparator()) {
        menu->removeAction(last);
        last->deleteLater();
    }
}
