/*
 * Edits Qt menus by submenu position and command number, with the number held in each action's
 * data. Calls that name a submenu share one bounds-checked lookup and change nothing when it
 * yields null, while calls that name only a command scan the submenus in order. Number 0 means no
 * command, because an action without data reads as 0 too. The submenu list has to be set first,
 * since until then every lookup comes back empty.
 */
#include "ileditor/shell/CQtMenuItems.h"

#include <QAction>
#include <QMenu>

void CQtMenuItems::SetSubmenus(const std::vector<QMenu*>& submenus)
{
    // Each raw pointer becomes a QPointer, which turns null when its menu is destroyed, so the
    // other submenus keep their positions.
    m_submenus.assign(submenus.begin(), submenus.end());
}

QMenu* CQtMenuItems::GetSubmenu(int submenu) const
{
    if (submenu < 0 || submenu >= static_cast<int>(m_submenus.size()))
        return nullptr;
    return m_submenus[static_cast<std::size_t>(submenu)];
}

QAction* CQtMenuItems::AddItem(int submenu, int nID, const QString& text)
{
    QMenu* menu = GetSubmenu(submenu);
    if (!menu)
        return nullptr;
    QAction* action = menu->addAction(text);
    action->setData(nID);
    return action;
}

int CQtMenuItems::CommandOf(const QAction* action)
{
    return action ? action->data().toInt() : 0;
}

QAction* CQtMenuItems::Find(int nID) const
{
    if (nID == 0)
        return nullptr;
    for (const auto& menu : m_submenus) {
        if (!menu)
            continue;
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && CommandOf(action) == nID)
                return action;
    }
    return nullptr;
}

void CQtMenuItems::EnableItem(int nID, bool enabled)
{
    for (const auto& menu : m_submenus) {
        if (!menu)
            continue;
        // Unlike Find, the scan goes on after a match, so duplicates of a command in several
        // submenus change together.
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && CommandOf(action) == nID && nID != 0)
                action->setEnabled(enabled);
    }
}

bool CQtMenuItems::HasItem(int nID) const
{
    return Find(nID) != nullptr;
}

bool CQtMenuItems::IsItemEnabled(int nID) const
{
    const QAction* action = Find(nID);
    return action && action->isEnabled();
}

std::string CQtMenuItems::ItemText(int nID) const
{
    const QAction* action = Find(nID);
    if (!action)
        return std::string();
    // The menu shows the accelerator after a tab, as the item texts carry it.
    QString text = action->text();
    if (!action->shortcut().isEmpty())
        text += '\t' + action->shortcut().toString();
    return text.toStdString();
}

bool CQtMenuItems::DeleteItem(int submenu, int nID)
{
    QMenu* menu = GetSubmenu(submenu);
    if (!menu || nID == 0)
        return false;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && CommandOf(action) == nID) {
            menu->removeAction(action);
            // Removing an action from a menu does not destroy it. The deferred deletion keeps the
            // object alive until the event loop runs again, so a handler started by this action
            // can still finish.
            action->deleteLater();
            return true;
        }
    }
    return false;
}

void CQtMenuItems::AppendItem(int submenu, int nID, const std::string& text, bool enabled)
{
    QMenu* menu = GetSubmenu(submenu);
    if (!menu)
        return;
    const QString full = QString::fromStdString(text);
    // The text is split at its first tab: "Copy\tCtrl+C" has it at 4, giving the label "Copy" and
    // the shortcut "Ctrl+C". ItemText joins the two again.
    const auto tab = full.indexOf('\t');
    QAction* action = menu->addAction(tab < 0 ? full : full.left(tab));
    if (tab >= 0)
        action->setShortcut(QKeySequence(full.mid(tab + 1)));
    action->setData(nID);
    action->setEnabled(enabled);
}

void CQtMenuItems::InsertItem(int submenu, int position, int nID, const std::string& text, bool enabled)
{
    QMenu* menu = GetSubmenu(submenu);
    if (!menu)
        return;
    const QList<QAction*> actions = menu->actions();
    // Separators count as positions. With three entries, 0 to 2 insert before that entry, while 3
    // or -1 give null, which makes insertAction append.
    QAction* before = position >= 0 && position < actions.size() ? actions[position] : nullptr;
    const QString full = QString::fromStdString(text);
    const auto tab = full.indexOf('\t');
    // The menu is made the parent because insertAction takes no ownership.
    auto* action = new QAction(tab < 0 ? full : full.left(tab), menu);
    if (tab >= 0)
        action->setShortcut(QKeySequence(full.mid(tab + 1)));
    action->setData(nID);
    action->setEnabled(enabled);
    menu->insertAction(before, action);
}

void CQtMenuItems::PopupSubmenu(int submenu, int globalX, int globalY)
{
    // The choice is the menu's own triggered signal, which the menu's owner listens to.
    if (QMenu* menu = GetSubmenu(submenu))
        menu->exec(QPoint(globalX, globalY));
}

void CQtMenuItems::AppendSeparator(int submenu)
{
    if (QMenu* menu = GetSubmenu(submenu))
        menu->addSeparator();
}

void CQtMenuItems::DeleteTrailingSeparator(int submenu)
{
    QMenu* menu = GetSubmenu(submenu);
    if (!menu || menu->actions().isEmpty())
        return;
    // Only one separator goes per call, even if another precedes it.
    QAction* last = menu->actions().last();
    if (last->isSeparator()) {
        menu->removeAction(last);
        last->deleteLater();
    }
}
