#pragma once
// The command-state rules of an IL window: for every command of the environment's menus and toolbars
// that the window takes part in, whether the item is enabled, greyed, left as it is or left to the
// environment's own rule. The rules depend only on the facts gathered in ILCommandFacts (the
// window's mode, the run-time edit, the focus and the environment's PLC flags), so the table can be
// checked without a window.
#include <cstdint>

// What the window and the environment know when a menu or toolbar asks for an item's state.
struct ILCommandFacts {
    bool focused = true;          // the keyboard focus is on the view or on its line window
    bool ownToolFocused = false;  // the focus is on the command's own tool window
    int mode = 0;                 // the window's mode: 0 editing, 1 monitoring, 2 or more debugging
    int envMode = 0;              // the environment's mode
    bool sfcAction = false;       // the window shows an SFC action, not a stand-alone program
    bool onlineEditOpen = false;  // a run-time edit is open in some window
    bool thisFrameInEdit = false; // ... and it is this window's
    bool undoAvailable = false;   // the low byte of the window's undo id is nonzero
    bool clipHoldsLines = false;  // the clip file holds data of type 3 (lines)
    bool findWasRun = false;
    bool allowBeginDebug = false;
    bool plcDebugRun = false;
    bool hasInOutVariables = false; // the low byte of the program kind is nonzero
    bool simulator = false;
    bool connected = false;
    bool allowStartOnlineEdit = false;
    bool samePlcType = false; // the project's PLC type equals the connected one (type C test)
    bool makeAtRunTime = false;
    int plcType = 0;          // the project's PLC type byte
    int connectedPlcType = 0; // the connected PLC's type
    int dual = 0;             // the project's redundancy value
    int connectedDual = 0;    // the connected PLC's redundancy value
};

enum class ILItemState {
    enable,
    disable,
    unchanged, // the item keeps the state it has
    route,     // the window has no say; the environment's own rule applies
};

struct ILCommandState {
    ILItemState state = ILItemState::route;
    // A string id of the environment's main-frame strings that becomes the item's text, or 0.
    int textId = 0;
};

class CILCommandState {
public:
    // The state of command nID under the facts; a command the window has no rule for is routed.
    static ILCommandState Query(int nID, const ILCommandFacts& facts);
    // True when the window has a state rule for the command.
    static bool HasRule(int nID);
};
