#pragma once
// Binds menu and toolbar actions to command numbers. A triggered action routes its number from the
// root target (the main frame), and the actions' enabled, checked, visible and text states follow
// the update rules found along the same route: each time a watched menu is about to open, on
// request, and periodically while idle updates run (toolbar buttons have no "about to show").
#include "platform/doc/CCmdTarget.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <vector>

class QAction;
class QMenu;
class QString;
class QTimer;

class CCommandRouter : public QObject {
public:
    explicit CCommandRouter(QObject* parent = nullptr);
    ~CCommandRouter() override;

    // The first target of every route; not owned. Null routes nothing.
    void SetRoot(CCmdTarget* pRoot) { m_pRoot = pRoot; }
    CCmdTarget* GetRoot() const { return m_pRoot; }

    // Binds an existing action (several actions may carry one number). The action stays owned by
    // its Qt parent; a destroyed action is simply forgotten.
    QAction* Bind(std::uint32_t nID, QAction* pAction);
    QAction* CreateAction(std::uint32_t nID, const QString& text, QObject* parent);
    void Unbind(QAction* pAction);
    std::vector<QAction*> GetActions(std::uint32_t nID) const;
    // The number an action was bound with; 0 when it was never bound.
    static std::uint32_t GetCommandId(const QAction* pAction);

    // Runs a command as a menu choice or accelerator would: a command whose update rule disables
    // it, or that nobody handles, is ignored. True when it ran.
    bool Execute(std::uint32_t nID);
    // The state the route gives a command now: its update rule, or, without one, enabled exactly
    // when some target handles it.
    CCmdUI QueryState(std::uint32_t nID);

    void UpdateCommand(std::uint32_t nID);
    void UpdateActions(const QList<QAction*>& actions);
    void UpdateAll();
    // Updates the menu's actions every time it is about to be shown.
    void WatchMenu(QMenu* pMenu);
    void StartIdleUpdates(int intervalMs = 200);
    void StopIdleUpdates();

private:
    void Apply(QAction* pAction, const CCmdUI& ui);
    void Prune();

    CCmdTarget* m_pRoot = nullptr;
    struct Binding {
        std::uint32_t nID;
        QPointer<QAction> pAction;
    };
    std::vector<Binding> m_bindings;
    QTimer* m_pIdleTimer; // child of this object
};
