#pragma once
// ILHost is everything the instruction-list plug-in asks of the PLC programming environment that
// loads it: record arrays kept per IL window, movable memory blocks, the windows' data slots, the
// environment's state, the save flags, the symbol lookups and the message boxes. The plug-in sees
// the environment only through this interface, so a test can stand in for it (a fake host with
// scripted answers) and so can the stand-in environment program (its in-memory host).
//
// Handles of the environment become small integer ids that the host resolves: an IL window is an
// ILWindowId (one id per IL window: its frame, view and line window all give the same id), and a
// movable memory block is an ILBlockId. Id 0 means "none" for both; a host never hands out id 0 and
// never reuses an id, so a stale id is refused instead of reaching another block.
//
// Every function checks its ids, indices and counts and reports a refusal through its result
// (int 1 done, 0 refused; an id of 0; -1 for "not found"), never by crashing.
//
// Ownership: the host owns every block. Blocks that BlockAlloc made belong to their caller until
// BlockFree; blocks that MemRead returns stay the record array's: the caller locks, uses and unlocks
// them and may hand them to MemWrite or MemInsert, but BlockFree refuses them.
//
// Extending: another area of the plug-in that needs a further service adds it as a virtual function
// WITH A DEFAULT BODY (reporting failure or 0) in a section of its own at the end, headed by a
// comment naming the area; the services above stay as they are.
#include "ileditor/host/ILPrintTarget.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ILMenuItems;
class QWidget;
struct ILUndoEvent;
struct ILBreakRecord;
struct ILMonitorEntry;

using ILWindowId = std::uint32_t;
using ILBlockId = std::uint32_t;

// A locked block: the bytes stay where they are until the matching BlockUnlock.
struct ILBlockView {
    std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

// What the environment's lexer says of an operand text.
struct ILLexResult {
    int tokenClass = 0;    // 104 plain name, 105 member a.b, 106 element with a name index, 107 constant index
    std::uint8_t flag = 0; // 1: the text cannot be used as an operand
    bool keyword = false;  // the text is a keyword of the language
};

// Message box styles and answers, as the environment's message boxes take and give them.
enum : unsigned {
    kILMbOk = 0x0,
    kILMbYesNo = 0x4,
    kILMbYesNoCancel = 0x3,
    kILMbIconStop = 0x10,
    kILMbIconQuestion = 0x20,
    kILMbIconExclamation = 0x30,
    kILMbIconInformation = 0x40,
};
enum : int { kILIdOk = 1, kILIdCancel = 2, kILIdYes = 6, kILIdNo = 7 };

// The environment's PLC connection and permissions that the IL windows' command states follow.
struct ILEnvironmentFacts {
    bool simulator = false;            // the environment drives the PLC simulator
    bool connected = false;            // connected to a PLC
    int plcMode = 0;                   // the PLC's mode byte: 1 running
    bool plcDebugRun = false;          // the PLC runs under the debugger
    bool allowBeginDebug = false;      // debugging may begin now
    bool allowStartOnlineEdit = false; // a run-time edit may begin now
    bool samePlcType = false;          // the project's PLC type is the connected PLC's
    bool makeAtRunTime = false;        // a program is being made at run time
    int plcType = 0;                   // the project's PLC type byte
    int connectedPlcType = 0;
    int dual = 0; // the project's redundancy value
    int connectedDual = 0;
};

class ILHost {
public:
    // Record array numbers of an IL window.
    static constexpr int kILLineArray = 0;   // the ILLine records
    static constexpr int kVariableArray = 1; // the environment's variable list of the window

    virtual ~ILHost() = default;

    // ---- Record arrays: records of one fixed size per array and window.
    // Makes the array of count zeroed records of size bytes (replacing one that was there).
    virtual int MemCreate(int array, ILWindowId window, std::uint32_t count, std::uint32_t size) = 0;
    // Copies count records from index into a block the array owns; 0 when the range is outside it.
    virtual ILBlockId MemRead(int array, ILWindowId window, std::uint32_t index, std::uint32_t count) = 0;
    // Copies count records from the start of block back to index.
    virtual int MemWrite(int array, ILWindowId window, std::uint32_t index, std::uint32_t count, ILBlockId block) = 0;
    // Inserts count records, taken from block at byteOffset, before index (index may be the count).
    virtual int MemInsert(int array, ILWindowId window, std::uint32_t index, std::uint32_t count, ILBlockId block,
                          std::uint32_t byteOffset) = 0;
    virtual int MemDelete(int array, ILWindowId window, std::uint32_t index, std::uint32_t count) = 0;
    // New record count; records beyond the old count are zeroed.
    virtual int MemResize(int array, ILWindowId window, std::uint32_t count) = 0;
    // Reads count records from the open file descriptor at fileOffset; the array then holds exactly
    // them. A short file refuses and leaves the array as it was.
    virtual int MemFileLoad(int array, ILWindowId window, int fd, std::int64_t fileOffset, std::uint32_t count) = 0;
    // Writes records 0 to count - 1 to the open file descriptor at fileOffset.
    virtual int MemFileSave(int array, ILWindowId window, int fd, std::int64_t fileOffset, std::uint32_t count) = 0;
    // The file that holds the array's records (written when asked); "" when there is no such array.
    virtual std::string RetTempFileName(int array, ILWindowId window) = 0;
    // Ends the array and every block it owns.
    virtual int MemEnd(int array, ILWindowId window) = 0;
    // Number of records, 0 when there is no such array.
    virtual std::uint32_t MemCount(int array, ILWindowId window) = 0;
    // Record size, 0 when there is no such array.
    virtual std::uint32_t MemRecordSize(int array, ILWindowId window) = 0;

    // ---- Movable memory blocks.
    // A zero-filled block of size bytes; 0 when it cannot be had.
    virtual ILBlockId BlockAlloc(std::size_t size) = 0;
    // New size, the bytes kept and growth zero-filled; refused while the block is locked.
    virtual int BlockReAlloc(ILBlockId block, std::size_t size) = 0;
    // Refused for blocks a record array owns and for locked blocks.
    virtual int BlockFree(ILBlockId block) = 0;
    virtual std::size_t BlockSize(ILBlockId block) = 0;
    // Locks may nest; each needs its unlock. An unknown block gives {nullptr, 0}.
    virtual ILBlockView BlockLock(ILBlockId block) = 0;
    virtual int BlockUnlock(ILBlockId block) = 0;

    // ---- Window data: 32-bit values per IL window, addressed by slot (a byte offset, a multiple
    // of 4 below kILSlotLimit). Unknown windows and bad slots read 0 and refuse to be set.
    static constexpr int kILSlotLimit = 256;
    virtual std::uint32_t MyGetWindowLong(ILWindowId window, int slot) = 0;
    virtual int MySetWindowLong(ILWindowId window, int slot, std::uint32_t value) = 0;
    // The open project's values (slot 12: the block of the function and function-block tables).
    virtual std::uint32_t MyGetWindowLongPrj(int slot) = 0;

    // ---- State of the environment.
    // The IL window with an open run-time edit, 0 when none.
    virtual ILWindowId gRhwndOnLineEdit() = 0;
    // 0 editing, 1 monitoring, 2 or more debugging.
    virtual int gRnMode() = 0;
    // Version of the program source file being read.
    virtual std::uint16_t gRnSrcFileVersionSrc() = 0;

    // ---- Save flags of a window's program.
    virtual void SaveIt(ILWindowId window) = 0;
    virtual void NotSaveIt(ILWindowId window) = 0;
    virtual int NeedSave(ILWindowId window) = 0;

    // ---- Lookups in the environment's tables. Names are CP949 texts.
    // Index of the variable in record array 1 of the window, -1 when not declared.
    virtual int SearchTable(ILWindowId view, std::string_view name) = 0;
    virtual ILLexResult lex1(ILWindowId view, int mode, std::string_view text) = 0;
    // Index in the function and function-block tables, -1 when there is none of that name.
    virtual int SearchFUN(ILWindowId view, std::string_view name) = 0;
    virtual int SearchFB(ILWindowId view, std::string_view name) = 0;

    // ---- Messages. A modal message box owned by the environment's main frame. stringId is the
    // plug-in's string id the text was made from (0 when none), so that tests can tell the
    // messages apart; text and caption are CP949. Returns the answer (kILIdYes, ...).
    virtual int ILMessageBox(int stringId, std::string_view text, std::string_view caption, unsigned style) = 0;

    // ---- Plug-in shell: the environment's windows, the messages the plug-in sends them, and the
    // environment's calls at the points of an IL window's life.
    // Targets of SendHostMessage besides the environment's own windows (an SFC program window).
    static constexpr ILWindowId kILMainFrame = 0xFFFFFF01;  // the environment's main frame
    static constexpr ILWindowId kILCommWindow = 0xFFFFFF02; // the communication window
    // A message to one of the environment's windows; its answer (0 when nobody answers).
    virtual std::intptr_t SendHostMessage(ILWindowId to, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam)
    {
        (void)to, (void)msg, (void)wParam, (void)lParam;
        return 0;
    }
    // The environment's variable view of an IL window, the upper pane of its frame (parent owns it);
    // null refuses the window.
    virtual QWidget* CreateVariableView(ILWindowId window, QWidget* parent)
    {
        (void)window, (void)parent;
        return nullptr;
    }
    // A message to that variable view; its answer.
    virtual std::intptr_t SendToVariableView(ILWindowId window, std::uint32_t msg, std::intptr_t wParam,
                                             std::intptr_t lParam)
    {
        (void)window, (void)msg, (void)wParam, (void)lParam;
        return 0;
    }
    // Environment flags: the variable view is shown; SFC actions are displayed in their own windows;
    // the window being made edits an SFC action.
    virtual int gRnVariableWindowShow() { return 0; }
    virtual int gRSFCActionDisplay() { return 0; }
    virtual int gRbIsAction() { return 0; }
    // The environment's profile (integers of a section).
    virtual int GetProfileInt(std::string_view section, std::string_view key, int defaultValue)
    {
        (void)section, (void)key;
        return defaultValue;
    }
    virtual int WriteProfileInt(std::string_view section, std::string_view key, int value)
    {
        (void)section, (void)key, (void)value;
        return 0;
    }
    // The IL window the MDI client names as active (0 none), and bringing one to the front (restored
    // when minimised).
    virtual ILWindowId ActiveILWindow() { return 0; }
    virtual int ActivateILWindow(ILWindowId window)
    {
        (void)window;
        return 0;
    }
    // The environment's calls at the points of a window's life, made in the order the plug-in needs
    // them; arg is the call's extra value (the time-stamped flag of a save before compiling).
    enum class Call {
        OnProgWndCreate,
        OnProgWndActivate,
        OnProgWndDestroy,
        ZoomInfActivate,
        InitialBuild,
        EndBuild,
        CreateHistory,
        DestoryHistory,
        MakeProjectHistoryInMenu,
        MakeProgramHistoryInMenu,
        ProgramFileHeaderWrite,
        DecPartSave,
        ChangeSRCTime,
        SaveUndoFiles,
        DeleteUndoFiles,
        RestoreUndoFiles,
    };
    virtual int EnvironmentCall(Call call, ILWindowId window, std::intptr_t arg)
    {
        (void)call, (void)window, (void)arg;
        return 0;
    }
    // Whether the program source file belongs to the open project.
    virtual int IsSrcFileInPrj(std::string_view path)
    {
        (void)path;
        return 0;
    }
    // Lets the user choose the monitored instance of the program; 0 when cancelled.
    virtual int MonInstanceSelect(ILWindowId window, ILBlockId programInfo, std::string& resourceName,
                                  std::string& instanceName)
    {
        (void)window, (void)programInfo, (void)resourceName, (void)instanceName;
        return 0;
    }
    virtual std::string ResourceNumName(int resourceNo)
    {
        (void)resourceNo;
        return {};
    }
    virtual int ResourceNameNum(std::string_view resourceName)
    {
        (void)resourceName;
        return 0;
    }
    // The name of the variable being dragged from the environment's variable editor (CP949).
    virtual std::string gRVarDragName() { return {}; }
    // The environment's breakpoint list (32 ILBreakRecords) and its stop record (one ILBreakRecord).
    virtual ILBlockId gRhBreakMem() { return 0; }
    virtual ILBlockId gRhBreaked() { return 0; }
    // The IL window (or the SFC program window of an action) where the PLC stopped, 0 none.
    virtual ILWindowId gRhwndBreaked() { return 0; }
    virtual void SetBreakedWindow(ILWindowId window) { (void)window; }
    // Nonzero while the PLC runs under the debugger.
    virtual int gRPLCDebugRun() { return 0; }
    // A text of the environment's main-frame resources (the save question 2005: a format with one
    // "%s"); "" when it has none.
    virtual std::string MainFrameString(int id)
    {
        (void)id;
        return {};
    }
    // The file in which the environment keeps the timed backup of a program ("" none).
    virtual std::string ToTimeSaveFileName(std::string_view path)
    {
        (void)path;
        return {};
    }
    // The name of the compile-message file of a program; "" when there is none.
    virtual std::string GetMPSFileName(std::string_view path)
    {
        (void)path;
        return {};
    }
    virtual void MyShowToolbar(int bar, int show) { (void)bar, (void)show; }
    // The status-bar text of the caret line (CP949).
    virtual void SetLineNumText(std::string_view text) { (void)text; }
    // The undo id of the window; a nonzero low byte means undo is possible.
    virtual int GetUndoID(ILWindowId window)
    {
        (void)window;
        return 0;
    }

    // ---- Menus and fonts: the environment's menus and the facts its command states follow.
    // The environment's main menu, whose items the IL windows enable and change; nullptr for none.
    virtual ILMenuItems* GetILMainMenu() { return nullptr; }
    virtual ILEnvironmentFacts GetILEnvironmentFacts() { return {}; }
    // Whether the frame's program may be edited at run time now (1 yes).
    virtual int IsOnlineEditOK(ILWindowId frame)
    {
        (void)frame;
        return 0;
    }
    // Asks whether to open a run-time edit before an editing command: kILIdYes, kILIdCancel or
    // another answer (go on without one).
    virtual int ConfirmOnlineEdit(ILWindowId frame)
    {
        (void)frame;
        return kILIdNo;
    }
    // Opens the run-time edit the user agreed to.
    virtual void OpenOnlineEdit(ILWindowId frame) { (void)frame; }
    // ---- Program files and side files (line store). Paths are CP949 byte strings. The time-stamped
    // save name and the MPS file name are the shell's services above.
    // Offers a variable name of an SFC action's instruction list to the variable block of its
    // window: the environment appends its definition and counts it in count. The block to keep from
    // now on (it may have moved); 0 when refused, and the old block stays.
    virtual ILBlockId AddVariable(ILWindowId window, std::string_view name, std::uint32_t& count, ILBlockId block)
    {
        (void)window, (void)name, (void)count, (void)block;
        return 0;
    }
    // The "pci" side file of a program source file, as the environment deletes it; "" when none.
    virtual std::string GetPCIFileName(std::string_view sourcePath)
    {
        (void)sourcePath;
        return {};
    }
    // Appends the environment's time stamp to the image of a file being saved; 0 when it has none.
    virtual int WriteTimeToFile(std::vector<std::uint8_t>& image)
    {
        (void)image;
        return 0;
    }
    // The window's program file is about to be read again: the environment prepares its undo.
    virtual int OnProgWndCreateForUndo(ILWindowId window)
    {
        (void)window;
        return 0;
    }
    // Size of the head of a clip block, variable definitions included (the records follow it); 0
    // when the block is unknown.
    virtual std::uint32_t clip_data_size2(ILBlockId clip)
    {
        (void)clip;
        return 0;
    }
    // ---- Entry validation: the environment's type masks, token check and declaration dialog that
    // the checks of a typed or dialog entry ask.
    // Nonzero when compiling is strict (a type matches only itself, not every type of its size).
    virtual int gRIsStrictCompile() { return 0; }
    // The mask bit of a type code, and the mask of every type of its size; 0 for an unknown code.
    virtual std::uint32_t vartype_maskbit_make(int typeCode)
    {
        (void)typeCode;
        return 0;
    }
    virtual std::uint32_t vartype_maskbit_make_samesize(int typeCode)
    {
        (void)typeCode;
        return 0;
    }
    // The data type code of a keyword that the language reads as a constant (TRUE and FALSE: BOOL);
    // -1 for every other word, which is no operand.
    virtual int KeywordConstantType(std::string_view word)
    {
        (void)word;
        return -1;
    }
    // The environment's own check of an operand of a token class: 1 accepted, 0 left to the plug-in's
    // checks, any other value refused (the environment has said why).
    virtual int OprTokenCheck(ILWindowId view, int tokenClass, std::uint32_t tokenType, std::uint32_t typeMask,
                              std::string_view text)
    {
        (void)view, (void)tokenClass, (void)tokenType, (void)typeMask, (void)text;
        return 0;
    }
    // The environment's dialog that declares the undefined variable name, told the type mask, array
    // count and variable mode wanted (1 an operand, 3 a block instance, 6 an array, 7 an array's
    // index: a whole number, never an array); kILIdCancel when the user cancels it. For an array
    // (mode 6) the array count is the number of elements the line needs at least (its constant
    // index + 1), 0 when its index is a name.
    virtual int AddEditVariableDialog(ILWindowId view, std::string_view name, std::uint32_t typeMask,
                                      std::uint16_t arrayCount, int varMode)
    {
        (void)view, (void)name, (void)typeMask, (void)arrayCount, (void)varMode;
        return kILIdCancel;
    }
    // Takes back the declaration of name that the declaration dialog made while a line was checked,
    // when the line is refused after it: a refused line leaves nothing declared. 1 when taken back.
    virtual int RemoveVariable(ILWindowId view, std::string_view name)
    {
        (void)view, (void)name;
        return 0;
    }
    // The environment's current block kind: the block type of the call line being written, set
    // before its operands are checked, so that the declaration dialog of a new instance (variable
    // mode 3) proposes an instance of that block.
    virtual void SetFBKind(std::string_view blockType) { (void)blockType; }
    // ---- Entry controls and dialogs: the environment's variable and keyword lists, the comments of
    // direct addresses.
    // The environment's variable selection dialog for an operand of the type mask and array count;
    // name is the preset going in and the chosen name coming out. 1 when chosen, 0 when cancelled.
    virtual int SelectVariableDialog(ILWindowId view, std::uint32_t typeMask, std::uint16_t arrayCount,
                                     std::string& name)
    {
        (void)view, (void)typeMask, (void)arrayCount, (void)name;
        return 0;
    }
    // The environment's keyword list for an input of the type mask: the keywords such an input can
    // take (the constants of a type the mask takes, TRUE and FALSE for a BOOL; never an instruction
    // word); 1 with the chosen keyword, 0 when cancelled or none fits.
    virtual int SelectKeywordDialog(std::uint32_t typeMask, std::string& keyword)
    {
        (void)typeMask, (void)keyword;
        return 0;
    }
    // The comment of a direct address (%IX0.0 ..., in the form SetMDirectFormat gives): 1 with the
    // comment (CP949), -1 when the address has no entry.
    virtual int GetDirectComment(ILWindowId view, std::string_view address, std::string& comment)
    {
        (void)view, (void)address, (void)comment;
        return -1;
    }
    // Stores the comment of a direct address that has an entry; 1 done.
    virtual int InputDirectComment(ILWindowId view, std::string_view address, std::string_view comment)
    {
        (void)view, (void)address, (void)comment;
        return 0;
    }
    // The environment's function list and function-block list (commands 32867 and 32868, F2 and F3),
    // owned by owner. 1 when one was chosen: for a function value's low word is its index in the
    // project's function table and its high word the input count the user asked for (0: the
    // function's own); for a function block value is its index in the function-block table.
    // 0 when cancelled.
    virtual int ListFunDlg(ILWindowId view, QWidget* owner, std::uint32_t& value)
    {
        (void)view, (void)owner, (void)value;
        return 0;
    }
    // instance: the name the block is asked for (an instance written before anything declares it),
    // which the list's question names; empty when a call is chosen from the list.
    virtual int ListFBDlg(ILWindowId view, QWidget* owner, std::uint32_t& value, std::string_view instance)
    {
        (void)view, (void)owner, (void)value, (void)instance;
        return 0;
    }

    // ---- Line window: the environment's names of the variable kinds and types (CP949), indexed by
    // the kind and type numbers of the variable records (array 1).
    virtual std::vector<std::string> gRVarKindString() { return {}; }
    virtual std::vector<std::string> gRVarTypeString() { return {}; }

    // ---- Line rendering: the comments the environment keeps for direct addresses.
    // The operand in the environment's canonical direct-address form; the text as it is when it is
    // no direct address.
    virtual std::string SetMDirectFormat(std::string_view operand) { return std::string(operand); }

    // ---- Block editing: the environment's clip file, undo history, temporary file names, symbol-table paste and
    // breakpoint shifting (owner: block editing).
    // The clip file, one for the whole environment: opened, used and closed within one message.
    // OpenClipFile is nonzero when opened; the others refuse (0) while it is not open.
    virtual int OpenClipFile(ILWindowId view)
    {
        (void)view;
        return 0;
    }
    virtual int EmptyClipFile(ILWindowId view)
    {
        (void)view;
        return 0;
    }
    // The environment keeps its own copy of size bytes of the block; the caller may free the block.
    virtual int SetClipFileData(ILWindowId view, int type, ILBlockId block, std::uint32_t size)
    {
        (void)view, (void)type, (void)block, (void)size;
        return 0;
    }
    // The type of the data held (3: IL records), 0 when it holds none.
    virtual int GetClipFileDataType(ILWindowId view)
    {
        (void)view;
        return 0;
    }
    virtual std::uint32_t GetClipFileDataSize(ILWindowId view)
    {
        (void)view;
        return 0;
    }
    // Copies at most size bytes of the data into the block (never beyond the block's end).
    virtual int GetClipFileData(ILWindowId view, ILBlockId block, std::uint32_t size)
    {
        (void)view, (void)block, (void)size;
        return 0;
    }
    virtual int CloseClipFile(ILWindowId view)
    {
        (void)view;
        return 0;
    }
    // Size of everything of a clip block before its records (the head and the variable definitions
    // that AddVariable laid out); 0 when the block is unknown or not sound.
    virtual std::uint32_t clip_data_size(ILBlockId clip)
    {
        (void)clip;
        return 0;
    }
    // Takes the clip block's variable definitions into the window's program (records pasted at
    // position); 1 done.
    virtual int PasteSymbolTable(ILWindowId view, ILBlockId clip, int reserved, std::uint32_t position, int flags)
    {
        (void)view, (void)clip, (void)reserved, (void)position, (void)flags;
        return 0;
    }
    // The window's undo history: AddEvent appends the event (the history owns its data block and
    // undo file from then on); UndoEvent takes the last one out into event, 0 when there is none.
    virtual int AddEvent(ILWindowId view, const ILUndoEvent& event)
    {
        (void)view, (void)event;
        return 0;
    }
    virtual int UndoEvent(ILWindowId view, ILUndoEvent& event)
    {
        (void)view, (void)event;
        return 0;
    }
    // A new temporary file (made, empty) whose name begins with prefix; 0 when none can be made.
    virtual int GetQuorinTempFileName(std::string_view prefix, std::string& name)
    {
        (void)prefix, (void)name;
        return 0;
    }
    // Lines moved by delta records at record at (delta < 0: -delta records deleted there): the
    // breakpoints of the program named by the monitor block (an ILMonitorInfo) follow them.
    virtual int EditBreakPoint(ILWindowId view, ILBlockId monitorInfo, std::int32_t at, std::int32_t delta)
    {
        (void)view, (void)monitorInfo, (void)at, (void)delta;
        return 0;
    }
    // The lines of an SFC action changed: the SFC program's compiled ranges follow.
    virtual void UpdateSFCEditBlock(ILWindowId view) { (void)view; }
    // (end of block editing)

    // ---- Find and replace: the profile texts and histories of the find and replace dialogs, the project's program
    // files for the project-wide searches (owner: find).
    // A text of one of the environment's profile files (fileName such as "Vorbel.INI"; the environment
    // keeps its profile files in its own settings folder). 1 with the text (CP949), 0 when the file,
    // the section or the key is missing.
    virtual int GetPrivateProfileText(std::string_view fileName, std::string_view section, std::string_view key,
                                      std::string& text)
    {
        (void)fileName, (void)section, (void)key, (void)text;
        return 0;
    }
    // Writes a text of a profile file, making the file when needed; nonzero when written.
    virtual int WritePrivateProfileText(std::string_view fileName, std::string_view section, std::string_view key,
                                        std::string_view text)
    {
        (void)fileName, (void)section, (void)key, (void)text;
        return 0;
    }
    // The environment's project-wide find settings: a block holding the find text (CP949, ending with
    // a zero byte) at 0 and at 100 a u32 that is nonzero when a whole field must equal it; 0 when none.
    virtual ILBlockId gRFindInform() { return 0; }
    // One result of the project-wide find (a 112-byte record) or of the cross reference (65 bytes);
    // the caller reuses the record after the call.
    virtual void AddMultiFindResult(const std::uint8_t* record, std::size_t size) { (void)record, (void)size; }
    virtual void AddCrossReferenceResult(const std::uint8_t* record, std::size_t size) { (void)record, (void)size; }
    // The operand in the form the environment's project-wide find compares (direct addresses).
    virtual std::string SetDirectCmtForm1(std::string_view operand) { return std::string(operand); }
    // Places a dialog of the plug-in so that it leaves the screen rectangle (global pixels) in view;
    // 0 when the environment leaves the placing to the plug-in.
    virtual int MoveDlgToHome(QWidget* dialog, int left, int top, int width, int height)
    {
        (void)dialog, (void)left, (void)top, (void)width, (void)height;
        return 0;
    }
    // The environment's help page of a help context (the find dialog 2039, the replace dialog 2040,
    // the go-to-line dialog 2041), shown over parent; 0 when it has none.
    virtual int ShowILHelp(int context, QWidget* parent)
    {
        (void)context, (void)parent;
        return 0;
    }
    // (end of find and replace)

    // ---- Monitoring: the monitor request and values, the value converters and forcing (owner: monitoring).
    // The data type code of an operand (0 BOOL .. 30, the environment's variable types); -1 when the
    // environment does not know it.
    virtual int RetVarTypeForMon(ILWindowId view, std::string_view text)
    {
        (void)view, (void)text;
        return -1;
    }
    // Fills the entry whose name is set (type, bit mask, address and the environment's fields) for
    // the monitored program: source kind 2 (sourceName the instance), 3 or 4 (sourceName the
    // function or function block of a library source) on resource byte resource. 0 failure.
    virtual int VarAddress(ILWindowId view, int sourceKind, std::uint8_t resource, ILMonitorEntry& entry,
                           std::string_view sourceName)
    {
        (void)view, (void)sourceKind, (void)resource, (void)entry, (void)sourceName;
        return 0;
    }
    // Lets the environment force the operand named by entry on line record; 0 failure.
    virtual int ForceVariable(ILWindowId view, std::uint32_t record, std::uint8_t resource, ILMonitorEntry& entry,
                              int sourceKind, std::string_view sourceName)
    {
        (void)view, (void)record, (void)resource, (void)entry, (void)sourceKind, (void)sourceName;
        return 0;
    }
    // The display option of the value texts: 0 the types' own, 1 decimal, 2 hexadecimal.
    virtual int gRnMonitorOption() { return 0; }
    // The environment's texts of real, time and date values ("" when it has none).
    virtual std::string real_to_string(const ILMonitorEntry& entry)
    {
        (void)entry;
        return {};
    }
    virtual std::string lreal_to_string(const ILMonitorEntry& entry)
    {
        (void)entry;
        return {};
    }
    virtual std::string time_to_string(std::uint32_t value)
    {
        (void)value;
        return {};
    }
    virtual std::string date_to_string(std::uint32_t value)
    {
        (void)value;
        return {};
    }
    virtual std::string timeofday_to_string(std::uint32_t value)
    {
        (void)value;
        return {};
    }
    // A date and time: the low part (below a second) and the seconds.
    virtual std::string dt_to_string(std::uint32_t low, std::uint32_t seconds)
    {
        (void)low, (void)seconds;
        return {};
    }
    // (end of monitoring)

    // ---- Debugging: breakpoint registration, step breaks and the stop position (owner: debugging).
    // Registers a breakpoint with the environment and the PLC, or takes it back; nonzero accepted.
    virtual int RegisterBreakPoint(ILWindowId view, ILBreakRecord& record)
    {
        (void)view, (void)record;
        return 0;
    }
    virtual int DeleteBreakPoint(ILWindowId view, ILBreakRecord& record)
    {
        (void)view, (void)record;
        return 0;
    }
    // Fill codePos and codePos2 for the record's position (a program, a library source); 0 failure.
    virtual int GetOCOSFromIC(ILBreakRecord& record)
    {
        (void)record;
        return 0;
    }
    virtual int GetOCOSFromICLib(ILBreakRecord& record)
    {
        (void)record;
        return 0;
    }
    // Turns the position of an SFC action's line into the environment's line of the action.
    virtual int GetILActionLineNum(ILBreakRecord& record)
    {
        (void)record;
        return 0;
    }
    // Whether the program's task may run; whether a library function or block is used and its source
    // is current; whether a name is a user function or block with a source file.
    virtual int IsRelatedTaskEnabled(std::string_view resourceName, std::string_view instanceName)
    {
        (void)resourceName, (void)instanceName;
        return 1;
    }
    virtual int IsFFBUsed(std::string_view libName)
    {
        (void)libName;
        return 0;
    }
    virtual int CompareFFBSrcTime(std::string_view libName)
    {
        (void)libName;
        return 0;
    }
    virtual int IsUserFun(std::string_view name)
    {
        (void)name;
        return 0;
    }
    virtual int IsUserFB(std::string_view name)
    {
        (void)name;
        return 0;
    }
    virtual int GetFFBSrcFile(std::string_view name)
    {
        (void)name;
        return 0;
    }
    // The environment's step breaks (32 ILBreakRecords), its stop line and its step-scan flag.
    virtual ILBlockId gRhStepBreakMem() { return 0; }
    virtual std::uint32_t gRBPLineNo() { return 0; }
    virtual void SetBPLineNo(std::uint32_t line) { (void)line; }
    virtual int gRbScanForStep() { return 0; }
    // (end of debugging)

    // ---- Printing: the print dialog, printer and the project and SFC printouts (owner: printing).
    // The environment's current printer as a new target that the caller ends; null when there is none.
    virtual std::unique_ptr<ILPrintTarget> GetPrinterDC() { return nullptr; }
    // The environment's print dialog for the window; nonzero when the user confirmed it, and the
    // print settings record then holds the choices.
    virtual int VorbelPrintDlg(ILWindowId window, int flags)
    {
        (void)window, (void)flags;
        return 0;
    }
    // The IL print settings record: a block of 32-bit fields (4 variable list, 8 range, 12 first
    // line, 16 last line); 0 when there is none.
    virtual ILBlockId gRILPrintSet() { return 0; }
    // The environment's shared print values: the running page number, the abort flag (nonzero:
    // aborted), the abort dialog of the job in progress and the y where an SFC printout continues
    // (-1 none). Null when the environment keeps none; the plug-in then keeps its own for the job.
    virtual std::int32_t* gRnPrintTotalPage() { return nullptr; }
    virtual std::int32_t* gRbUserAbort() { return nullptr; }
    virtual QWidget** gRhDlgPrint() { return nullptr; }
    virtual std::int32_t* gRSFCPrintPosition() { return nullptr; }
    // The environment's parts of a printout, drawn on the page in progress: the program's cover,
    // the variable list (0 failure; it leaves the pages it printed in gRnPrintTotalPage), the
    // rectangle of the page header and the page header itself (name and page text CP949).
    virtual void PrintProgramCover(ILPrintTarget& dc, ILWindowId window) { (void)dc, (void)window; }
    virtual int PrintVariables(ILWindowId window, ILPrintTarget& dc)
    {
        (void)window, (void)dc;
        return 1;
    }
    virtual void GetPrintRect(ILPrintTarget& dc, ILPrintRect& rect) { (void)dc, (void)rect; }
    virtual void PrintPageHeader(ILPrintTarget& dc, std::string_view name, int flags, std::string_view pageText,
                                 const ILPrintRect& rect)
    {
        (void)dc, (void)name, (void)flags, (void)pageText, (void)rect;
    }
    // (end of printing)

    // ---- Block editing: what a paste declared. PasteSymbolTable declares the clip's variables in
    // the window before the pasted lines are checked (the declaration dialogs of those checks may
    // declare more); the paste then ends here, so that a refused paste leaves the program's
    // declarations as they were and the undo of a paste takes back what it declared.
    // The paste ended: kept 1, it was made and its undo event is the history's last (the
    // declarations go with that event); kept 0, it was refused and they are taken back now.
    virtual void EndPasteSymbolTable(ILWindowId view, int kept) { (void)view, (void)kept; }
    // The event UndoEvent handed out last has been undone: the declarations its paste made go.
    virtual void UndoPasteSymbolTable(ILWindowId view) { (void)view; }
    // The event just undone (any code) takes its declarations back with it: what the entry of its
    // line declared goes, and a declaration it changed or removed (code 41) stands again.
    virtual void UndoDeclarations(ILWindowId view) { (void)view; }
    // (end of what a paste declared)
};
