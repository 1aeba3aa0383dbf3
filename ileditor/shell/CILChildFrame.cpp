/*
 * Frames one IL window: a splitter with the host's variable view above and the CILView below, and
 * the document the frame owns. Create registers the frame under its window id in CILModule, makes
 * the document new and then loads the views. Messages from the environment enter through
 * sendMessage, which passes them to the view, to the variable view or to both. Closing asks the
 * view first, then closes the document and the outer window; DestroyWindow does the final teardown
 * once, guarded by m_bDestroyed.
 */
#include "ileditor/shell/CILChildFrame.h"

#include "ileditor/shell/CILDoc.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/CILModule.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/shell/ILShellMessages.h"
#include "ileditor/host/ILWindowState.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

CILChildFrame::CILChildFrame(ILHost& host, ILWindowId window, QWidget* parent)
    : QWidget(parent), m_host(host), m_window(window), m_pDoc(std::make_unique<CILDoc>(host, window))
{
    m_pDoc->SetFrame(this);
    // Registered before the document and views are set up, so FromWindow finds the frame while
    // they are. The assignment replaces an earlier entry, which is why Create checks the id first.
    CILModule::Get().m_frames[window] = this;
}

CILChildFrame::~CILChildFrame()
{
    DestroyWindow();
    CILModule& module = CILModule::Get();
    // After an earlier DestroyWindow the id may already belong to a new frame; comparing with this
    // keeps that frame's entry.
    if (auto it = module.m_frames.find(m_window); it != module.m_frames.end() && it->second == this) {
        module.m_frames.erase(it);
    }
}

CILChildFrame* CILChildFrame::Create(ILHost& host, ILWindowId window, QWidget* parent)
{
    // Id 0 and an id that already has a frame are refused. On the later failures deleting the
    // frame also takes it out of the module's map.
    if (window == 0 || FromWindow(window)) {
        return nullptr;
    }
    auto* pFrame = new CILChildFrame(host, window, parent);
    if (!pFrame->m_pDoc->OnNewDocument()) {
        delete pFrame;
        return nullptr;
    }
    pFrame->PreCreateWindow();
    if (!pFrame->LoadFrame()) {
        delete pFrame;
        return nullptr;
    }
    return pFrame;
}

CILChildFrame* CILChildFrame::FromWindow(ILWindowId window)
{
    const CILModule& module = CILModule::Get();
    const auto it = module.m_frames.find(window);
    return it != module.m_frames.end() ? it->second : nullptr;
}

CILChildFrame* CILChildFrame::FromWidget(const QWidget* pWidget)
{
    // The search starts at the widget itself and stops at the nearest frame; a null widget gives
    // null.
    for (const QWidget* p = pWidget; p; p = p->parentWidget()) {
        if (auto* pFrame = dynamic_cast<const CILChildFrame*>(p)) {
            return const_cast<CILChildFrame*>(pFrame);
        }
    }
    return nullptr;
}

std::uint32_t CILChildFrame::GetFrameSlot(int slot) const
{
    if (slot == kILSlotEditState) {
        return m_hEditState;
    }
    // An unknown slot reads as 0, the same as a slot that holds 0; only SetFrameSlot tells them
    // apart, by returning 0.
    return slot == kILSlotChildWnds ? m_hChildWnds : 0;
}

int CILChildFrame::SetFrameSlot(int slot, std::uint32_t value)
{
    if (slot == kILSlotEditState) {
        m_hEditState = value;
        return 1;
    }
    if (slot == kILSlotChildWnds) {
        m_hChildWnds = value;
        return 1;
    }
    return 0;
}

std::optional<ILFramePlacement> CILChildFrame::ActionPlacement(ILHost& host, const QRect& workArea, const QSize& screen,
                                                               const QSize& icon)
{
    // Read in this order; the first missing value ends the reading.
    static constexpr const char* kKeys[5] = {"Status", "Top", "Left", "Bottom", "Right"};
    int values[5] = {};
    for (int i = 0; i < 5; ++i) {
        values[i] = host.GetProfileInt("Action", kKeys[i], -1);
        // -1 is the mark for a missing value, so a stored -1 also means no placement.
        if (values[i] == -1) {
            return std::nullopt;
        }
    }
    // The names must stay in the order of kKeys, since the values are matched by position alone.
    const auto [status, top, left, bottom, right] = values;
    ILFramePlacement placement;
    placement.showCommand = status;
    placement.cy = bottom - top;
    placement.cx = right - left;
    // Keeps at least an icon's width on the screen at the right: left 1900 on a 1920 wide screen
    // with a 32 wide icon gives 1888. Only the right and bottom are limited, not the left and top.
    placement.x = std::min(left + workArea.left(), screen.width() - icon.width());
    placement.y = std::min(top + workArea.top(), screen.height() - icon.height());
    return placement;
}

void CILChildFrame::PreCreateWindow()
{
    if (m_host.gRSFCActionDisplay() && m_host.gRbIsAction()) {
        const QScreen* pScreen = QGuiApplication::primaryScreen();
        const QRect work = pScreen ? pScreen->availableGeometry() : QRect();
        const QSize screen = pScreen ? pScreen->size() : QSize();
        m_placement = ActionPlacement(m_host, work, screen, QSize(32, 32));
    }
}

int CILChildFrame::LoadFrame()
{
    if (!OnCreateClient()) {
        return 0;
    }
    m_host.SendHostMessage(ILHost::kILMainFrame, ilmsg::kFrameLoaded, static_cast<std::intptr_t>(m_window),
                           static_cast<std::intptr_t>(m_window));
    // DestroyWindow sends kFrameDestroying only when this is set, so a frame that failed to load
    // is never announced as going.
    m_bLoaded = true;
    return 1;
}

int CILChildFrame::OnCreateClient()
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    m_pSplitter = new QSplitter(Qt::Vertical, this);
    m_pSplitter->setChildrenCollapsible(true);
    pLayout->addWidget(m_pSplitter);

    // Created and added first, because the splitter's order decides that it lies on top and has
    // index 0 in the calls below.
    m_pVariableView = m_host.CreateVariableView(m_window, m_pSplitter);
    if (!m_pVariableView) {
        return 0;
    }
    m_pSplitter->addWidget(m_pVariableView);
    m_pView = new CILView(m_host, *this, m_pSplitter);
    m_pSplitter->addWidget(m_pView);
    if (m_pView->OnCreate() != 0) {
        return 0;
    }
    // The variable view starts 50 pixels high when the environment shows it, else closed.
    const int top = m_host.gRnVariableWindowShow() ? 50 : 0;
    // Growing the frame grows the IL view; the variable view keeps its height until the user drags.
    m_pSplitter->setStretchFactor(0, 0);
    m_pSplitter->setStretchFactor(1, 1);
    // A frame 480 high with the variable view shown gives 50 and 430. One lower than 50 would give
    // a negative rest, so the view gets at least 1.
    m_pSplitter->setSizes({top, std::max(1, height() - top)});
    m_pView->setFocus();
    return 1;
}

std::intptr_t CILChildFrame::sendMessage(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam)
{
    if (m_bDestroyed || !m_pView) {
        return 0;
    }
    switch (msg) {
    case ilmsg::kMonitorStart: {
        // The view goes first because the instance is asked of it afterwards. The variable view
        // gets that instance's number and name instead of the caller's parameters; the name
        // pointer belongs to the local copy and holds only during the send.
        m_pView->sendMessage(msg, wParam, lParam);
        const ILMonitoredInstance instance = m_pView->MonitoredInstance();
        m_host.SendToVariableView(m_window, msg, static_cast<std::intptr_t>(instance.resourceNo),
                                  reinterpret_cast<std::intptr_t>(instance.instanceName.c_str()));
        return 1;
    }
    case ilmsg::kMonitorEnd:
        m_pView->sendMessage(msg, wParam, lParam);
        m_host.SendToVariableView(m_window, msg, wParam, lParam);
        return 1;
    case ilmsg::kMonitorData:
        m_pView->sendMessage(msg, wParam, lParam);
        // Both views get the data, but the answer is the variable view's.
        return m_host.SendToVariableView(m_window, msg, wParam, lParam);
    case ilmsg::kMyQueryEndSession: {
        const std::intptr_t answer = m_pView->sendMessage(ilmsg::kQueryClose, ilmsg::kMyQueryEndSession, 0);
        // The view has already agreed, so the frame closes without a second question; a 0 leaves
        // it open.
        if (answer) {
            CloseWithoutAsking();
        }
        return answer;
    }
    case ilmsg::kLparamCommand:
        // The variable view hears only these three commands, and before the IL view does.
        if (wParam == ilmsg::kCmdRunTimeEditBegin || wParam == ilmsg::kCmdRunTimeEditAbandon ||
            wParam == ilmsg::kCmdRunTimeEditDone) {
            m_host.SendToVariableView(m_window, msg, wParam, lParam);
        }
        return m_pView->sendMessage(msg, wParam, lParam);
    case ilmsg::kCommand: return wParam == ilmsg::kCmdSFCZoomSave ? m_pView->sendMessage(msg, wParam, lParam) : 0;
    case ilmsg::kInsOver:
    case ilmsg::kDeleteBreak:
    case ilmsg::kDeleteAllBreak:
    case ilmsg::kDebugStart:
    case ilmsg::kDebugEnd:
    case ilmsg::kBreaked:
    case ilmsg::kBpReset:
    case ilmsg::kDebugMenuChange:
    case ilmsg::kQuerySave:
    case ilmsg::kMoveToErr:
    case ilmsg::kUpdateMPS:
    case ilmsg::kDeletePCIMem:
    case ilmsg::kUpdatePCIMem:
    case ilmsg::kVarDeleted:
    case ilmsg::kSaveSRCWhenCompile:
    case ilmsg::kSavePCIWhenCompile:
    case ilmsg::kDrawErrElements:
    case ilmsg::kReloadSrc:
    case ilmsg::kMoveToFind:
    case ilmsg::kSFCStartOnLineEdit:
    case ilmsg::kSFCOnLineEditDone:
    // These go to the IL view alone. A message without a case here never reaches it and is
    // answered with 0.
    case ilmsg::kSFCEndOnLineEdit: return m_pView->sendMessage(msg, wParam, lParam);
    default: return 0;
    }
}

void CILChildFrame::SaveActionPlacement()
{
    if (!m_host.gRSFCActionDisplay() || GetILWindowData(m_host, m_window, kILSlotActionKind) != 255) {
        return;
    }
    const QWidget* pOuter = parentWidget() ? parentWidget() : this;
    const QRect r = pOuter->geometry();
    const int status = pOuter->isMaximized() ? 3 : (pOuter->isMinimized() ? 2 : 1);
    m_host.WriteProfileInt("Action", "Status", status);
    m_host.WriteProfileInt("Action", "Top", r.top());
    m_host.WriteProfileInt("Action", "Left", r.left());
    // Top plus height, not QRect::bottom(), which is one less: top 100 and height 300 store 400,
    // from which ActionPlacement gets back cy 300.
    m_host.WriteProfileInt("Action", "Bottom", r.top() + r.height());
    m_host.WriteProfileInt("Action", "Right", r.left() + r.width());
}

int CILChildFrame::CloseSequence()
{
    if (m_bDestroyed) {
        return 1;
    }
    // Saved before the view is asked, so the placement is stored even when the close is then
    // refused.
    SaveActionPlacement();
    if (!m_pView || !m_pView->sendMessage(ilmsg::kQueryClose, 0, 0)) {
        return 0;
    }
    // Set before the document closes, so that a close event arriving from then on is accepted
    // without asking the view again.
    m_bClosing = true;
    m_pDoc->OnCloseDocument();
    return 1;
}

void CILChildFrame::CloseWithoutAsking()
{
    if (m_bDestroyed) {
        return;
    }
    m_bClosing = true;
    m_pDoc->OnCloseDocument();
    CloseOuterWindow();
}

void CILChildFrame::CloseOuterWindow()
{
    if (auto* pSub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // Closing the sub window also closes the widget inside it, which leads to closeEvent; both
        // callers come here with m_bClosing or m_bDestroyed set, so it accepts. A frame without a
        // sub window is only hidden.
        pSub->close();
    } else {
        hide();
    }
}

int CILChildFrame::OnClose()
{
    if (!CloseSequence()) {
        return 0;
    }
    CloseOuterWindow();
    return 1;
}

void CILChildFrame::closeEvent(QCloseEvent* event)
{
    // CloseSequence comes last, so it runs only when no close is under way and the frame still
    // exists.
    if (m_bDestroyed || m_bClosing || CloseSequence()) {
        event->accept();
    } else {
        event->ignore();
    }
}

int CILChildFrame::OnQueryEndSession()
{
    if (m_pView && !m_bDestroyed) {
        // The view's answer is dropped: this query is always answered with 1, and the frame stays
        // open, unlike with kMyQueryEndSession.
        m_pView->sendMessage(ilmsg::kQueryClose, ilmsg::kQueryEndSession, 0);
    }
    return 1;
}

void CILChildFrame::OnMDIActivate(bool activate)
{
    if (m_bDestroyed || !m_pView) {
        return;
    }
    CILModule& module = CILModule::Get();
    if (activate) {
        module.m_pActiveFrame = this;
        module.m_pActiveStatement = m_pView->GetStatementCombo();
        module.m_pActiveComment = m_pView->GetCommentCombo();
        module.m_pActiveLineWindow = m_pView->GetLineWindow();
        const QWidget* pOuter = parentWidget() ? parentWidget() : this;
        // Activation hides the toolbar only for a minimized window whose mode is not 0; in mode 0
        // it shows even then.
        m_host.MyShowToolbar(1, (m_pView->GetMode() != 0 && pOuter->isMinimized()) ? 0 : 1);
        m_pView->OnActivateView(true);
    } else {
        // Only the frame that is named active clears the values: a host that activates the next
        // frame before deactivating this one keeps the next frame's.
        if (module.m_pActiveFrame == this || module.m_pActiveFrame == nullptr) {
            module.ClearActive();
        }
        m_host.MyShowToolbar(1, 0);
        m_pView->OnActivateView(false);
    }
    m_host.EnvironmentCall(ILHost::Call::MakeProjectHistoryInMenu, m_window, 0);
    m_host.EnvironmentCall(ILHost::Call::MakeProgramHistoryInMenu, m_window, 0);
}

void CILChildFrame::OnChildActivate()
{
    if (m_pView && !m_bDestroyed) {
        m_pView->setFocus();
    }
}

void CILChildFrame::DestroyWindow()
{
    if (m_bDestroyed) {
        return;
    }
    // Set before anything is sent, so a nested call returns at once and sendMessage answers 0 from
    // here on.
    m_bDestroyed = true;
    if (m_bLoaded) {
        m_host.SendHostMessage(ILHost::kILMainFrame, ilmsg::kFrameDestroying, static_cast<std::intptr_t>(m_window), 0);
    }
    if (m_pView) {
        m_pView->OnDestroy();
    }
    CILModule& module = CILModule::Get();
    if (module.m_pActiveFrame == this) {
        module.ClearActive();
    }
    // Taken out last, so FromWindow still finds the frame while the host and the view handle its
    // end.
    if (auto it = module.m_frames.find(m_window); it != module.m_frames.end() && it->second == this) {
        module.m_frames.erase(it);
    }
}
