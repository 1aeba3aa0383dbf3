#include "ileditor/plugin/CTarquilPlugin.h"

#include "ileditor/shell/CILChildFrame.h"
#include "ileditor/shell/CILCommands.h"
#include "ileditor/shell/CILFonts.h"
#include "ileditor/shell/CILMenus.h"
#include "ileditor/shell/CILPopupMenu.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/shell/CILViewCommands.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/host/ILWindowState.h"
#include "platform/text/CodePage.h"

#include <cstring>

namespace {

// The frame's messages: a command with its extra value, and the closing question.
constexpr std::uint32_t kTarquilMsgLparamCommand = 0x541;
constexpr std::uint32_t kTarquilMsgQueryClose = 0x5FE;
// The program-file block the environment keeps per window: the path, the kind byte at 257 and the
// library name after it.
constexpr std::size_t kTarquilProgramBlockSize = 512;

CTarquilPlugin* g_pTarquilCurrentPlugin = nullptr;

} // namespace

CTarquilPlugin* CTarquilPlugin::Current()
{
    return g_pTarquilCurrentPlugin;
}

CTarquilPlugin::CTarquilPlugin(ILHost& host) : m_host(host)
{
    g_pTarquilCurrentPlugin = this;
    CILMenus::Module().SetMenus(m_host.GetILMainMenu(), nullptr);
}

CTarquilPlugin::~CTarquilPlugin()
{
    while (!m_windows.empty())
        DestroyILWindow(m_windows.begin()->first);
    CILMenus::Module().SetMenus(nullptr, nullptr);
    if (g_pTarquilCurrentPlugin == this)
        g_pTarquilCurrentPlugin = nullptr;
}

void CTarquilPlugin::CreateILRMenu()
{
    m_pPopup = std::make_unique<CILPopupMenu>();
    m_pPopup->SetCommandHandler([this](int nID) {
        // The popup's choices act on the window it was shown in: the active one.
        if (const ILWindowId window = m_host.ActiveILWindow())
            ILCommand(window, nID, 0);
    });
    CILMenus::Module().SetMenus(m_host.GetILMainMenu(), m_pPopup.get());
}

void CTarquilPlugin::DeleteILRMenu()
{
    CILMenus::Module().SetMenus(m_host.GetILMainMenu(), nullptr);
    m_pPopup.reset();
}

void CTarquilPlugin::CreateILFont(int dpiY)
{
    CILFonts::Module().CreateILFont(dpiY);
}

void CTarquilPlugin::DeleteILFont()
{
    CILFonts::Module().DeleteILFont();
}

CILChildFrame* CTarquilPlugin::Frame(ILWindowId window) const
{
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : it->second.frame.data();
}

QWidget* CTarquilPlugin::CreateILWindow(ILWindowId window, const std::string& path, int kind)
{
    if (window == 0 || m_windows.count(window) != 0 || (kind != kProgramKind && kind != kActionKind))
        return nullptr;
    // The menu may have been made after the plug-in; the windows change the one there is now.
    CILMenus::Module().SetMenus(m_host.GetILMainMenu(), m_pPopup.get());
    if (path.empty() || path.size() >= kILProgramPathWidth) {
        m_host.ILMessageBox(0, Utf8ToCp949("프로그램 파일의 경로가 너무 깁니다.\n" + path), ILLoadString(kILStrCaption),
                            kILMbIconStop);
        return nullptr;
    }
    if (kind == kActionKind)
        return CreateILActionWindow(window);
    const ILBlockId program = m_host.BlockAlloc(kTarquilProgramBlockSize);
    if (program == 0) {
        m_host.ILMessageBox(kILStrNoMemory, ILLoadString(kILStrNoMemory), ILLoadString(kILStrCaption), kILMbIconStop);
        return nullptr;
    }
    if (ILBlockView bytes = m_host.BlockLock(program); bytes.data) {
        std::memcpy(bytes.data + kILProgramPathOffset, path.data(), path.size());
        m_host.BlockUnlock(program);
    }
    SetILWindowData(m_host, window, kILSlotActionKind, 0);
    SetILWindowData(m_host, window, kILSlotProgramInfo, program);
    CILChildFrame* frame = CILChildFrame::Create(m_host, window, nullptr);
    if (!frame) {
        SetILWindowData(m_host, window, kILSlotProgramInfo, 0);
        m_host.BlockFree(program);
        return nullptr;
    }
    m_windows[window] = {frame, program};
    return frame;
}

QWidget* CTarquilPlugin::CreateILActionWindow(ILWindowId window)
{
    // The environment names the action while the window is made (ZoomInfActivate, asked while its
    // action flag is set); a window it did not name an action for has nothing to edit.
    SetILWindowData(m_host, window, kILSlotProgramInfo, 0);
    CILChildFrame* frame = CILChildFrame::Create(m_host, window, nullptr);
    if (frame && GetILWindowData(m_host, window, kILSlotActionKind) == 0) {
        frame->DestroyWindow();
        delete frame;
        frame = nullptr;
    }
    if (!frame)
        return nullptr;
    m_windows[window] = {frame, 0};
    return frame;
}

int CTarquilPlugin::SendILMessage(ILWindowId window, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam)
{
    CILChildFrame* frame = Frame(window);
    return frame ? static_cast<int>(frame->sendMessage(msg, wParam, lParam)) : 0;
}

int CTarquilPlugin::ILCommand(ILWindowId window, int nID, std::intptr_t lParam)
{
    return SendILMessage(window, kTarquilMsgLparamCommand, nID, lParam);
}

ILCommandState CTarquilPlugin::QueryILCommandState(ILWindowId window, int nID)
{
    CILChildFrame* frame = Frame(window);
    if (!frame || !frame->GetILView() || !CILCommandState::HasRule(nID))
        return {ILItemState::route, 0};
    CILStateLock lock(m_host, window);
    if (!lock.State())
        return {ILItemState::route, 0};
    CILViewCommands commands(*frame->GetILView(), *lock.State());
    return CILCommandState::Query(nID, commands.GatherFacts(nID));
}

void CTarquilPlugin::ActivateILWindow(ILWindowId window, bool active)
{
    if (CILChildFrame* frame = Frame(window)) {
        frame->OnMDIActivate(active);
        // An MDI child that becomes active is told so as well: it gives its view the keyboard,
        // so that a window just opened or brought forward takes the next statement typed.
        if (active)
            frame->OnChildActivate();
    }
}

int CTarquilPlugin::SaveILProgram(ILWindowId window)
{
    return ILCommand(window, ilcmd::kSaveProgram, 0);
}

int CTarquilPlugin::QueryCloseILWindow(ILWindowId window)
{
    // The closing question is the view's own message.
    CILChildFrame* frame = Frame(window);
    if (!frame || !frame->GetILView())
        return 1;
    return static_cast<int>(frame->GetILView()->sendMessage(kTarquilMsgQueryClose, 0, 0));
}

void CTarquilPlugin::DestroyILWindow(ILWindowId window)
{
    auto it = m_windows.find(window);
    if (it == m_windows.end())
        return;
    const Window open = it->second;
    m_windows.erase(it);
    if (CILChildFrame* frame = open.frame.data()) {
        if (!frame->IsDestroyed())
            frame->DestroyWindow();
        delete frame;
    }
    if (open.programInfo != 0) {
        SetILWindowData(m_host, window, kILSlotProgramInfo, 0);
        m_host.BlockFree(open.programInfo);
    }
}

void CTarquilPlugin::Destroy()
{
    delete this;
}
