/*
 * Lets a test script the host's answers through public fields and read back afterwards what the
 * plug-in sent. CIlShellTestHost overrides the services of FakeILHost and logs outgoing traffic in
 * call order. CIlShellWindow adds a window and a program block to such a host, and its Open
 * creates the frame. It keeps a reference to the host, so the host must outlive it. The free
 * functions at the end prepare a line to monitor and a breakpoint record for a window that is
 * already open.
 */
#pragma once
// The environment as the shell's tests see it: the fake host with the shell's services scripted
// and every message and call the plug-in makes logged, plus a helper that opens an IL window on it.
#include "ileditor/shell/CILChildFrame.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/host/ILWindowState.h"
#include "tests/ileditor/host/FakeILHost.h"

#include <QWidget>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CIlShellTestHost : public FakeILHost {
public:
    // The lParam is kept as a bare number. Where it carried a pointer, the target may be gone by
    // the time a test reads the log.
    struct Sent {
        ILWindowId to = 0;
        std::uint32_t msg = 0;
        std::intptr_t wParam = 0;
        std::intptr_t lParam = 0;
    };

    std::vector<Sent> m_sent;
    // Here the field to holds the IL window the message was sent for, not the view itself.
    std::vector<Sent> m_toVariableView;
    std::vector<std::pair<Call, ILWindowId>> m_calls;
    // Looked up by key alone, without the section. A key that is not here yields the caller's
    // default, which is how a test plays an absent entry.
    std::map<std::string, int> m_profile;
    // Kept apart from m_profile, so a write does not change what GetProfileInt answers later in
    // the same test.
    std::map<std::string, int> m_profileWritten;
    std::intptr_t m_saveAnswer = 1; // answer of WM_COMMAND 4023
    std::intptr_t m_mpsCount = 0;   // answer of 0x1400
    int m_variableWindowShow = 1;
    int m_actionDisplay = 0;
    int m_isAction = 0;
    ILWindowId m_active = 0;
    int m_inProject = 0;
    int m_instanceChosen = 1;
    std::string m_chosenResource = "RES1";
    std::string m_chosenInstance = "INST1";
    std::string m_dragName;
    ILBlockId m_breakMem = 0;
    ILBlockId m_breaked = 0;
    ILWindowId m_breakedWindow = 0;
    bool m_refuseVariableView = false;

    std::intptr_t SendHostMessage(ILWindowId to, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) override
    {
        // Logged before the answer is chosen, so messages that just get 0 are in the log as well.
        m_sent.push_back({to, msg, wParam, lParam});
        // The whole wParam is compared: a command with higher bits set besides 4023 falls through
        // and gets 0.
        if (msg == 0x111 && wParam == 4023) {
            return m_saveAnswer;
        }
        return msg == 0x1400 ? m_mpsCount : 0;
    }
    QWidget* CreateVariableView(ILWindowId, QWidget* parent) override
    {
        // Under Qt's rules the parent owns the new widget. Null plays a view that cannot be made,
        // upon which CILChildFrame::Create returns null.
        return m_refuseVariableView ? nullptr : new QWidget(parent);
    }
    std::intptr_t SendToVariableView(ILWindowId window, std::uint32_t msg, std::intptr_t wParam,
                                     std::intptr_t lParam) override
    {
        m_toVariableView.push_back({window, msg, wParam, lParam});
        // The text is copied while the call runs, because the log keeps just the pointer's value.
        // The sender of 0x465 must therefore pass a terminated text and not null.
        if (msg == 0x465) {
            m_lastVariableViewInstance = reinterpret_cast<const char*>(lParam);
        }
        return 7;
    }
    int gRnVariableWindowShow() override { return m_variableWindowShow; }
    int gRSFCActionDisplay() override { return m_actionDisplay; }
    int gRbIsAction() override { return m_isAction; }
    int GetProfileInt(std::string_view, std::string_view key, int defaultValue) override
    {
        const auto it = m_profile.find(std::string(key));
        return it != m_profile.end() ? it->second : defaultValue;
    }
    int WriteProfileInt(std::string_view, std::string_view key, int value) override
    {
        m_profileWritten[std::string(key)] = value;
        return 1;
    }
    ILWindowId ActiveILWindow() override { return m_active; }
    int ActivateILWindow(ILWindowId window) override
    {
        // Remembered so that ActiveILWindow agrees with the last activation.
        m_active = window;
        return 1;
    }
    int EnvironmentCall(Call call, ILWindowId window, std::intptr_t) override
    {
        // The third argument is not logged; tests can compare the order of the calls and their
        // windows.
        m_calls.emplace_back(call, window);
        return 1;
    }
    int IsSrcFileInPrj(std::string_view) override { return m_inProject; }
    int MonInstanceSelect(ILWindowId, ILBlockId, std::string& resourceName, std::string& instanceName) override
    {
        // Without a choice both strings stay as the caller had them.
        if (!m_instanceChosen) {
            return 0;
        }
        resourceName = m_chosenResource;
        instanceName = m_chosenInstance;
        return 1;
    }
    std::string ResourceNumName(int resourceNo) override { return "RES" + std::to_string(resourceNo); }
    int ResourceNameNum(std::string_view name) override
    {
        // Undoes ResourceNumName by skipping three characters without comparing them: RES12 gives
        // 12. A name of three characters or fewer gives 0, and so does one without digits after
        // them. The copy is needed because atoi wants terminated text, which a string_view does
        // not promise.
        return name.size() > 3 ? std::atoi(std::string(name.substr(3)).c_str()) : 0;
    }
    std::string gRVarDragName() override { return m_dragName; }
    ILBlockId gRhBreakMem() override { return m_breakMem; }
    ILBlockId gRhBreaked() override { return m_breaked; }
    ILWindowId gRhwndBreaked() override { return m_breakedWindow; }
    void SetBreakedWindow(ILWindowId window) override { m_breakedWindow = window; }

    std::vector<Sent> SentMessages(std::uint32_t msg) const
    {
        // A copy in sending order, so messages that arrive later do not alter it.
        std::vector<Sent> out;
        for (const Sent& s : m_sent) {
            if (s.msg == msg) {
                out.push_back(s);
            }
        }
        return out;
    }

    std::string m_lastVariableViewInstance;
};

// One IL window of a stand-alone program (or of an SFC action) on the test host.
struct CIlShellWindow {
    static constexpr const char* kPath = "/prg/MAIN.SRC";

    CIlShellTestHost& host;
    ILWindowId id = 0;
    ILBlockId programBlock = 0;
    std::unique_ptr<CILChildFrame> frame;

    explicit CIlShellWindow(CIlShellTestHost& h, const std::string& path = kPath, std::uint8_t kind = 0) : host(h)
    {
        id = host.AddWindow();
        programBlock = MakeProgramBlock(host, path, kind);
        // Creation takes the program's path from the block in this slot, so the slot is filled
        // before Open.
        host.MySetWindowLong(id, kILSlotProgramInfo, programBlock);
    }
    ~CIlShellWindow()
    {
        // The frame goes first, because its window's slot still names the program block. The block
        // belongs to this helper and not to the frame.
        frame.reset();
        host.BlockFree(programBlock);
    }

    static ILBlockId MakeProgramBlock(CIlShellTestHost& host, const std::string& path, std::uint8_t kind)
    {
        const ILBlockId block = host.BlockAlloc(512);
        ILBlockView view = host.BlockLock(block);
        // The path starts at byte 0 and has to end before kILProgramKindOffset, where the kind is
        // written next. The default path takes bytes 0 to 12.
        std::memcpy(view.data, path.data(), path.size());
        view.data[kILProgramKindOffset] = kind;
        host.BlockUnlock(block);
        return block;
    }

    CILChildFrame* Open()
    {
        // A refused creation leaves the frame member empty, and Open then returns null.
        frame.reset(CILChildFrame::Create(host, id));
        if (frame) {
            // Qt settles the geometry of child widgets once the window is shown, and the layout
            // tests read that geometry.
            frame->resize(900, 600);
            frame->show();
        }
        return frame.get();
    }
};

// Gives an open window the one line "LD MON" whose operand the environment monitors: monitoring
// starts only where a visible row asks for a value.
inline void IlGiveMonitorableLine(CIlShellTestHost& host, ILWindowId window, CILChildFrame& frame)
{
    host.ScriptLex("MON", {104, 0, false});
    // The second record plays the trailing one that a program's array ends with, so a program of
    // one line needs two records.
    const ILLine lines[2] = {ILMakeLine(1, "LD", "MON"), ILMakeLine(1, "NOP")};
    host.MemCreate(ILHost::kILLineArray, window, 2, sizeof(ILLine));
    // The block belongs to the array, so it is changed, unlocked and written back, but not freed
    // here.
    const ILBlockId block = host.MemRead(ILHost::kILLineArray, window, 0, 2);
    const ILBlockView view = host.BlockLock(block);
    std::memcpy(view.data, lines, sizeof lines);
    host.BlockUnlock(block);
    host.MemWrite(ILHost::kILLineArray, window, 0, 2, block);
    // The array was changed without the line window taking part; Reload makes it take in the new
    // records.
    frame.GetILView()->GetLineWindow()->Reload();
}

// An active breakpoint at position on the program the window's monitor info names, as a debugging
// session leaves it in the environment's list and in the window's copy.
inline ILBreakRecord IlBreakRecordOf(const ILMonitorInfo& source, std::int32_t position)
{
    // Starts from a cleared record, so fields not set below hold no stray bytes. Resource, path,
    // instance and kind are taken from one monitor info, so that the record names the same program
    // as the window does.
    ILBreakRecord r{};
    r.active = 1;
    r.resource = source.resource;
    ILSetText(r.path, ILGetText(source.path));
    ILSetText(r.instance, ILGetText(source.instance));
    r.kind = source.kind.get();
    r.position = position;
    return r;
}
