#include "app/CMainFrame.h"

#include "platform/ui/CCommandRouter.h"
#include "platform/ui/CFrameBase.h"
#include "platform/ui/CWinAppBase.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/MessageIds.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>

CMainFrame::CMainFrame(CWinAppBase* pApp, QWidget* parent)
    : QMainWindow(parent), m_pApp(pApp), m_pMdiArea(new QMdiArea(this))
{
    setWindowTitle(QStringLiteral("Zarvo"));
    setCentralWidget(m_pMdiArea);
    CreateMenuBar();
    CreateAccelerators();
    SetIdleText();
    resize(1024, 768);

    OnCommand(ZarvoCmd::AppExit, [this] { close(); });
    // A command sent as a message (the frame sends itself the stop command this way).
    OnMessage(ZarvoMsg::Command, [this](std::uintptr_t wParam, std::intptr_t) {
        return std::intptr_t(ExecuteCommand(std::uint32_t(wParam & 0xFFFF)) ? 1 : 0);
    });
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::CreateMenuBar()
{
    struct Item {
        std::uint32_t nID; // 0: separator
        const char* text;
    };
    struct Menu {
        const char* title;
        std::vector<Item> items;
    };
    // The frame's own menu, shown while no drawing window is open; the drawing windows bring theirs.
    const Menu menus[] = {
        {"파일(&F)",
         {{ZarvoCmd::FileNew, "새로운 파일\tCtrl+N"},
          {ZarvoCmd::FileOpen, "파일 열기\tCtrl+O"},
          {ZarvoCmd::CloseProject, "프로젝트 파일 닫기\tCtrl+E"},
          {0, nullptr},
          {ZarvoCmd::InternetUpdate, "Internet Update"},
          {0, nullptr},
          {ZarvoCmd::AppExit, "종료"}}},
        {"학습", {{ZarvoCmd::Examples, "실습 예제"}, {ZarvoCmd::Textbook, "전자 교재"}}},
        {"도움말", {{ZarvoCmd::Manual, "사용 설명서"}, {ZarvoCmd::AppAbout, "Zarvo 정보..."}}},
    };
    CCommandRouter* router = m_pApp ? &m_pApp->GetCommandRouter() : nullptr;
    for (const Menu& m : menus) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(m.title));
        for (const Item& item : m.items) {
            if (item.nID == 0) {
                menu->addSeparator();
                continue;
            }
            auto* action = new QAction(QString::fromUtf8(item.text), menu);
            menu->addAction(action);
            if (router) router->Bind(item.nID, action);
        }
        if (router) router->WatchMenu(menu);
    }
}

void CMainFrame::CreateAccelerators()
{
    CCommandRouter* router = m_pApp ? &m_pApp->GetCommandRouter() : nullptr;
    if (!router) return;
    // The accelerator table of the main window; the keys reach whichever drawing is active.
    const struct {
        QKeySequence key;
        std::uint32_t nID;
    } accelerators[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_A), ZarvoCmd::EditSelectAll},
        {QKeySequence(Qt::CTRL | Qt::Key_C), ZarvoCmd::EditCopy},
        {QKeySequence(Qt::CTRL | Qt::Key_G), ZarvoCmd::EditGroup},
        {QKeySequence(Qt::CTRL | Qt::Key_N), ZarvoCmd::FileNew},
        {QKeySequence(Qt::CTRL | Qt::Key_O), ZarvoCmd::FileOpen},
        {QKeySequence(Qt::CTRL | Qt::Key_P), ZarvoCmd::FilePrint},
        {QKeySequence(Qt::CTRL | Qt::Key_S), ZarvoCmd::FileSave},
        {QKeySequence(Qt::CTRL | Qt::Key_U), ZarvoCmd::EditUngroup},
        {QKeySequence(Qt::CTRL | Qt::Key_V), ZarvoCmd::EditPaste},
        {QKeySequence(Qt::CTRL | Qt::Key_X), ZarvoCmd::EditCut},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), ZarvoCmd::EditRedo},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), ZarvoCmd::EditUndo},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Plus), ZarvoCmd::ZoomIn},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Minus), ZarvoCmd::ZoomOut},
        {QKeySequence(Qt::Key_Delete), ZarvoCmd::EditDelete},
        {QKeySequence(Qt::Key_Up), ZarvoCmd::NudgeUp},
        {QKeySequence(Qt::Key_Down), ZarvoCmd::NudgeDown},
        {QKeySequence(Qt::Key_Left), ZarvoCmd::NudgeLeft},
        {QKeySequence(Qt::Key_Right), ZarvoCmd::NudgeRight},
    };
    for (const auto& a : accelerators) {
        auto* action = new QAction(this);
        action->setShortcut(a.key);
        // Whole window, so the keys work whichever pane or drawing has the focus.
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        router->Bind(a.nID, action);
    }
}

CFrameBase* CMainFrame::GetActiveChild() const
{
    return dynamic_cast<CFrameBase*>(m_pMdiArea->currentSubWindow());
}

void CMainFrame::ShowCursorPos(int x, int y)
{
    statusBar()->showMessage(QStringLiteral("Ready\t\tX:%1 Y:%2").arg(x).arg(y));
}

void CMainFrame::SetIdleText()
{
    statusBar()->showMessage(QStringLiteral("Ready"));
}

bool CMainFrame::RouteCmdMsg(std::uint32_t nID, Code nCode, CCmdUI* pCmdUI)
{
    if (CFrameBase* child = GetActiveChild(); child && child->RouteCmdMsg(nID, nCode, pCmdUI)) return true;
    if (DispatchOwnCmd(nID, nCode, pCmdUI)) return true;
    return m_pApp && m_pApp->RouteCmdMsg(nID, nCode, pCmdUI);
}

bool CMainFrame::ExecuteCommand(std::uint32_t nID)
{
    // A command that became disabled since the menu was drawn is not run.
    CCmdUI ui(nID);
    OnUpdateCmdUI(nID, ui);
    if (!ui.IsEnabled()) return false;
    return OnCmdMsg(nID);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Each drawing window may ask about saving and refuse; the program ends only when all closed.
    m_pMdiArea->closeAllSubWindows();
    if (!m_pMdiArea->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}
