#pragma once
// ILPlugin is what the PLC programming environment asks of the instruction-list plug-in once it has
// loaded it: the shared fonts and popup menu, the IL windows (one per opened program or SFC action),
// the private messages and commands it sends them, the command states of its menus and toolbars, and
// saving. The environment gets it from the plug-in's one C entry point, TarquilCreatePlugin, handing
// over its own services (ILHost); both sides know each other only through these two interfaces.
//
// Ownership: the plug-in owns every IL window it made (the environment embeds the widget but ends it
// with DestroyILWindow only) and the host outlives the plug-in. Destroy ends the plug-in and every
// window still open.
#include "ileditor/shell/CILCommandState.h"
#include "ileditor/host/ILHost.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

class ILPlugin {
public:
    // Kinds of IL window: a stand-alone program, or an SFC action of a program.
    static constexpr int kProgramKind = 2;
    static constexpr int kActionKind = 5;

    // ---- Menus and fonts: made once before the first IL window, ended after the last.
    virtual void CreateILRMenu() = 0;
    virtual void DeleteILRMenu() = 0;
    // The fonts for a display of dpiY dots per inch.
    virtual void CreateILFont(int dpiY) = 0;
    virtual void DeleteILFont() = 0;

    // ---- IL windows. window is the id the host gave the window (ILHost's window id).
    // Opens the program file at path (UTF-8) in a new IL window; nullptr when it cannot be opened
    // (the plug-in has told the user why). The widget is the window's frame, for the host to embed.
    // An SFC action (kind kActionKind) is named by the environment while its window is made: with
    // its gRbIsAction set, its ZoomInfActivate for the window fills the window's action kind and
    // action block (owner SFC program window, action name, IL file); path is then the action's IL
    // file as the block names it. The window saves into that file and closes as an action does.
    virtual QWidget* CreateILWindow(ILWindowId window, const std::string& path, int kind) = 0;
    // A private message to the window's frame; the frame's answer.
    virtual int SendILMessage(ILWindowId window, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) = 0;
    // A command of the environment's menus, toolbars or accelerators (the view's WM_COMMAND).
    virtual int ILCommand(ILWindowId window, int nID, std::intptr_t lParam) = 0;
    // The state the window gives a command's menu items and buttons now.
    virtual ILCommandState QueryILCommandState(ILWindowId window, int nID) = 0;
    // The window became the active one, or stopped being it: the menus follow it.
    virtual void ActivateILWindow(ILWindowId window, bool active) = 0;
    // Saves the window's program to its file; 0 on failure (the user was told).
    virtual int SaveILProgram(ILWindowId window) = 0;
    // Asks the window whether it may close (it may ask to save); 1 yes, 0 no.
    virtual int QueryCloseILWindow(ILWindowId window) = 0;
    virtual void DestroyILWindow(ILWindowId window) = 0;

    // ---- Find and replace: the project-wide searches over stored IL files (MultiFindIL, CrossReferenceIL,
    // ReplaceVarIL, strreplace).
    // Searches the stored IL file open at fd (its section at offset 0) for the environment's project
    // find, giving each match to ILHost::AddMultiFindResult; 1, or 0 for a file shorter than 4 bytes.
    virtual int MultiFindIL(int fd) = 0;
    // Gives every named operand of the stored IL file open at fd to ILHost::AddCrossReferenceResult.
    virtual int CrossReferenceIL(int fd) = 0;
    // Renames a variable in the operands of count records of the window from first on.
    virtual void ReplaceVarIL(ILWindowId view, const std::string& oldName, const std::string& newName,
                              std::uint32_t first, std::uint32_t count) = 0;
    // Replaces the first occurrence of find in target (at least 19 bytes) when the result has at most
    // 18 characters; 1 when replaced.
    virtual int strreplace(char* target, const char* find, const char* replace) = 0;
    // The find and replace dialogs' state block (1802 bytes) of key ("FIND", "REPLACE") in the
    // profile: read (1 when read) and written after its history step (nonzero when written).
    virtual int DlgStatusRead(const std::string& key, std::uint8_t* block) = 0;
    virtual int DlgStatusWrite(const std::string& key, std::uint8_t* block) = 0;
    // (end of find and replace)

    // ---- Monitoring: the value texts (StrTypeDef).
    // The value text of a monitor entry by its type and the environment's display option; available
    // counts the entries from entry on (a STRING takes four). False (text unchanged) when it has none.
    virtual bool StrTypeDef(const ILMonitorEntry* entry, std::size_t available, std::string& text) = 0;
    // The window's monitored instance; returns its resource number (0 for an unknown window).
    virtual std::uint32_t GetILInstanceName(ILWindowId window, std::string& instance) = 0;
    // The characters between the first "[" and the next "]" of an operand ("" for "[]" or none).
    virtual std::string ExtractArrayVar(std::string_view operand) = 0;
    // (end of monitoring)

    // ---- Debugging: GetBreakPoint.
    // Whether the PLC stands in the window's program: how 0 with the window's own instance and
    // resource, how 1 with the ones given; 1 with the stop line in line, else 0.
    virtual int GetBreakPoint(int how, ILWindowId window, std::uint32_t& line, const std::string& instance,
                              std::uint32_t resource) = 0;
    // (end of debugging)

    // ---- Printing: the print preview (ILPreview), ILPrintFromProject, SFCILPrint.
    // The preview dialog of the window's program; 1 when closed with its close button.
    virtual int ILPreview(ILWindowId window) = 0;
    // The program of the window on pages of their own in the document the environment prints on dc
    // (the environment starts and ends the document); 1 when every page printed.
    virtual int ILPrintFromProject(ILWindowId window, ILPrintTarget& dc) = 0;
    // The IL of an SFC action's window into the environment's SFC printout on dc, from the top of the
    // page in progress or below its SFC print position; 1.
    virtual int SFCILPrint(ILWindowId window, ILPrintTarget& dc) = 0;
    // (end of printing)

    // ---- The entry's own check of what a window holds.
    // A line of the window that the entry would refuse if it were typed there now: its first record,
    // and the refusal's message id and text (CP949; id 0 and no text: a name nothing declares, which
    // typing would have asked about).
    struct RefusedLine {
        std::uint32_t line = 0;
        int messageId = 0;
        std::string message;
        bool operator==(const RefusedLine&) const = default;
    };
    // Every line of the window the entry would refuse under the window's declarations as they stand,
    // checked as typing it there checks it. The environment answers each question of the check (the
    // declaration dialog, the block list) with Cancel while it runs, so that nothing is declared.
    virtual std::vector<RefusedLine> RefusedILLines(ILWindowId window) = 0;

    // Ends the plug-in.
    virtual void Destroy() = 0;

protected:
    virtual ~ILPlugin() = default;
};

// The entry point's name and type, for the environment's dlsym.
#define TARQUIL_ENTRY_NAME "TarquilCreatePlugin"
using TarquilCreatePluginFn = ILPlugin* (*)(ILHost* host);
