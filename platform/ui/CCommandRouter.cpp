/*
 * Routes a triggered action's number to the root target and brings the state of actions back along
 * the same route. Execute asks QueryState first, runs the command only if it is enabled, then
 * refreshes the actions bound to that number through UpdateCommand. Refreshes also come from the
 * idle timer and from watched menus, and all of them end in Apply. The bindings hold weak
 * pointers, so destroyed actions stay listed until UpdateAll prunes them.
 */
#include "platform/ui/CCommandRouter.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace {
const char* const kCommandIdProperty = "zarvoCommandId";
}

CCommandRouter::CCommandRouter(QObject* parent) : QObject(parent), m_pIdleTimer(new QTimer(this))
{
    connect(m_pIdleTimer, &QTimer::timeout, this, [this] { UpdateAll(); });
}

CCommandRouter::~CCommandRouter() = default;

QAction* CCommandRouter::Bind(std::uint32_t nID, QAction* pAction)
{
    if (!pAction)
        return nullptr;
    // Rebinding replaces the old binding: without this, an action moved from 5 to 8 would keep its
    // first connection and one click would execute both.
    Unbind(pAction);
    pAction->setProperty(kCommandIdProperty, QVariant::fromValue<quint32>(nID));
    m_bindings.push_back({nID, pAction});
    connect(pAction, &QAction::triggered, this, [this, nID] { Execute(nID); });
    return pAction;
}

QAction* CCommandRouter::CreateAction(std::uint32_t nID, const QString& text, QObject* parent)
{
    return Bind(nID, new QAction(text, parent));
}

void CCommandRouter::Unbind(QAction* pAction)
{
    if (!pAction)
        return;
    // The null slot matches the lambda Bind connected, since this router is its context object.
    disconnect(pAction, &QAction::triggered, this, nullptr);
    std::erase_if(m_bindings, [pAction](const Binding& b) { return b.pAction == pAction; });
}

std::vector<QAction*> CCommandRouter::GetActions(std::uint32_t nID) const
{
    std::vector<QAction*> result;
    for (const Binding& b : m_bindings)
        if (b.nID == nID && b.pAction)
            result.push_back(b.pAction);
    return result;
}

std::uint32_t CCommandRouter::GetCommandId(const QAction* pAction)
{
    if (!pAction)
        return 0;
    return pAction->property(kCommandIdProperty).value<quint32>();
}

bool CCommandRouter::Execute(std::uint32_t nID)
{
    if (!m_pRoot)
        return false;
    // An accelerator can fire between two updates, so the rule is asked again first.
    if (!QueryState(nID).IsEnabled()) {
        UpdateCommand(nID);
        return false;
    }
    // The command may destroy the whole window together with its actions, but not this router.
    QPointer<CCommandRouter> self(this);
    bool handled = m_pRoot->OnCmdMsg(nID);
    if (self)
        UpdateCommand(nID); // a checkable action toggled itself on trigger: show the rule's state again
    return handled;
}

CCmdUI CCommandRouter::QueryState(std::uint32_t nID)
{
    CCmdUI ui(nID);
    if (!m_pRoot) {
        ui.Enable(false);
        return ui;
    }
    m_pRoot->OnUpdateCmdUI(nID, ui);
    // Unless a rule said otherwise, a command is enabled exactly when some target handles it.
    if (!ui.m_bEnable)
        ui.Enable(m_pRoot->HasCmdHandler(nID));
    return ui;
}

void CCommandRouter::Apply(QAction* pAction, const CCmdUI& ui)
{
    pAction->setEnabled(ui.IsEnabled());
    // Fields the rule left unset keep the action's present look. Qt ignores setChecked on an
    // action that is not checkable, hence the order; setChecked does not emit triggered, so a
    // refresh does not run the command.
    if (ui.m_nCheck) {
        pAction->setCheckable(true);
        pAction->setChecked(*ui.m_nCheck != 0);
    }
    if (ui.m_bVisible)
        pAction->setVisible(*ui.m_bVisible);
    if (ui.m_strText)
        pAction->setText(QString::fromStdString(*ui.m_strText));
}

void CCommandRouter::UpdateCommand(std::uint32_t nID)
{
    std::vector<QAction*> actions = GetActions(nID);
    if (actions.empty())
        return;
    CCmdUI ui = QueryState(nID);
    for (QAction* a : actions)
        Apply(a, ui);
}

void CCommandRouter::UpdateActions(const QList<QAction*>& actions)
{
    for (QAction* a : actions) {
        std::uint32_t nID = GetCommandId(a);
        // GetCommandId gives 0 for a null action, so the test stops before a is dereferenced.
        if (nID == 0 || a->menu())
            continue; // separators, popups and foreign actions
        Apply(a, QueryState(nID));
    }
}

void CCommandRouter::UpdateAll()
{
    Prune();
    // One route per number, however many actions carry it.
    std::vector<std::uint32_t> ids;
    for (const Binding& b : m_bindings)
        ids.push_back(b.nID);
    // unique drops only neighbouring duplicates, so sorting comes first: 7, 3, 7 becomes 3, 7, 7
    // and then 3, 7. The loop below walks this copy, so an update rule that binds or unbinds
    // actions does not disturb it.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (std::uint32_t nID : ids)
        UpdateCommand(nID);
}

void CCommandRouter::WatchMenu(QMenu* pMenu)
{
    if (!pMenu)
        return;
    // The list is read at each opening, so actions added after this call are refreshed too.
    connect(pMenu, &QMenu::aboutToShow, this, [this, menu = QPointer<QMenu>(pMenu)] {
        if (menu)
            UpdateActions(menu->actions());
    });
}

void CCommandRouter::StartIdleUpdates(int intervalMs)
{
    m_pIdleTimer->start(intervalMs);
}

void CCommandRouter::StopIdleUpdates()
{
    m_pIdleTimer->stop();
}

void CCommandRouter::Prune()
{
    std::erase_if(m_bindings, [](const Binding& b) { return b.pAction.isNull(); });
}
