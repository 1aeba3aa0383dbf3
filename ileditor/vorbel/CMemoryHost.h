#pragma once
// CMemoryHost is the stand-in environment's implementation of ILHost: record arrays, movable blocks
// and window data kept in memory, and the lookups answered from the environment tables of the
// fixture file (CILEnvironment). The stand-in program vorbel runs the plug-in on it, and the tests'
// fake host derives from it to script answers and log calls.
//
// Blocks: every block lives in a byte vector that is never resized while locked, so a locked
// pointer stays valid until its unlock. MemRead makes a new block for each read, owned by the array;
// an array keeps its kILReadBlockLimit newest read blocks and retires the oldest unlocked one beyond
// that (its id is then refused), so reads in a loop do not pile up memory.
//
// Ownership: the host owns every block and array; windows are added and removed by the environment
// (AddWindow, RemoveWindow), which ends their arrays and the blocks those own. A read block that is
// still locked when its array ends stays valid until its last unlock, and is refused for anything else.
#include "ileditor/files/ILRecords.h"
#include "ileditor/host/ILHost.h"
#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/vorbel/CFakePlc.h"
#include "ileditor/vorbel/VorbelDeclarations.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class CILEnvironment;
class CFakePlc;

class CMemoryHost : public ILHost {
public:
    // Limits of what one array or block may hold, so that a damaged count cannot exhaust memory.
    static constexpr std::uint32_t kILMaxRecordSize = 65536;
    static constexpr std::uint64_t kILMaxArrayBytes = 256ull << 20;
    static constexpr std::size_t kILMaxBlockBytes = 256ull << 20;
    static constexpr std::size_t kILReadBlockLimit = 16;

    CMemoryHost();
    ~CMemoryHost() override;
    CMemoryHost(const CMemoryHost&) = delete;
    CMemoryHost& operator=(const CMemoryHost&) = delete;

    // ---- The environment's side.
    ILWindowId AddWindow();
    // Ends the window's arrays and forgets its slots and save flag; 0 for an unknown window.
    int RemoveWindow(ILWindowId window);
    bool HasWindow(ILWindowId window) const;
    int SetProjectLong(int slot, std::uint32_t value);
    void SetMode(int mode) { m_nMode = mode; }
    void SetOnLineEditWindow(ILWindowId window) { m_onLineEdit = window; }
    void SetSrcFileVersion(std::uint16_t version) { m_srcFileVersion = version; }
    // The tables that lex1, SearchFUN and SearchFB answer from; without them they answer "not found".
    void SetEnvironment(std::shared_ptr<const CILEnvironment> environment) { m_environment = std::move(environment); }
    const CILEnvironment* GetEnvironment() const { return m_environment.get(); }
    // Builds the project block of the function and function-block tables from the environment
    // (blocks whose ids the block holds at the offsets of ILRecords.h) and keeps its id in project
    // slot 12. Returns the project block's id, 0 without an environment.
    ILBlockId InstallProjectTables();
    // Makes record array 1 of the window: the environment's variables as ILVariableRecords.
    int DeclareVariables(ILWindowId window);
    // The folder RetTempFileName writes the arrays' files into (default: the system's temp folder).
    void SetTempFolder(std::string folder) { m_tempFolder = std::move(folder); }
    // Whether the block is owned by a record array.
    bool IsArrayBlock(ILBlockId block) const;
    // Number of live blocks, for tests of ownership and clean-up.
    std::size_t BlockCount() const { return m_blocks.size(); }
    // Answer of ILMessageBox when nobody scripted one (the base answers this for every box).
    void SetDefaultAnswer(int answer) { m_defaultAnswer = answer; }
    // The texts (CP949) of the message boxes answered so, in the order they were shown.
    const std::vector<std::string>& MessagesShown() const { return m_messagesShown; }

    // ---- ILHost.
    int MemCreate(int array, ILWindowId window, std::uint32_t count, std::uint32_t size) override;
    ILBlockId MemRead(int array, ILWindowId window, std::uint32_t index, std::uint32_t count) override;
    int MemWrite(int array, ILWindowId window, std::uint32_t index, std::uint32_t count, ILBlockId block) override;
    int MemInsert(int array, ILWindowId window, std::uint32_t index, std::uint32_t count, ILBlockId block,
                  std::uint32_t byteOffset) override;
    int MemDelete(int array, ILWindowId window, std::uint32_t index, std::uint32_t count) override;
    int MemResize(int array, ILWindowId window, std::uint32_t count) override;
    int MemFileLoad(int array, ILWindowId window, int fd, std::int64_t fileOffset, std::uint32_t count) override;
    int MemFileSave(int array, ILWindowId window, int fd, std::int64_t fileOffset, std::uint32_t count) override;
    std::string RetTempFileName(int array, ILWindowId window) override;
    int MemEnd(int array, ILWindowId window) override;
    std::uint32_t MemCount(int array, ILWindowId window) override;
    std::uint32_t MemRecordSize(int array, ILWindowId window) override;

    ILBlockId BlockAlloc(std::size_t size) override;
    int BlockReAlloc(ILBlockId block, std::size_t size) override;
    int BlockFree(ILBlockId block) override;
    std::size_t BlockSize(ILBlockId block) override;
    ILBlockView BlockLock(ILBlockId block) override;
    int BlockUnlock(ILBlockId block) override;

    std::uint32_t MyGetWindowLong(ILWindowId window, int slot) override;
    int MySetWindowLong(ILWindowId window, int slot, std::uint32_t value) override;
    std::uint32_t MyGetWindowLongPrj(int slot) override;

    ILWindowId gRhwndOnLineEdit() override { return m_onLineEdit; }
    int gRnMode() override { return m_nMode; }
    std::uint16_t gRnSrcFileVersionSrc() override { return m_srcFileVersion; }

    void SaveIt(ILWindowId window) override;
    void NotSaveIt(ILWindowId window) override;
    int NeedSave(ILWindowId window) override;

    int SearchTable(ILWindowId view, std::string_view name) override;
    ILLexResult lex1(ILWindowId view, int mode, std::string_view text) override;
    int SearchFUN(ILWindowId view, std::string_view name) override;
    int SearchFB(ILWindowId view, std::string_view name) override;

    int ILMessageBox(int stringId, std::string_view text, std::string_view caption, unsigned style) override;
    // The names the line window's tooltips give a variable: its kind, and its type from the
    // environment file's types (an array and a function-block instance by their type codes).
    std::vector<std::string> gRVarKindString() override;
    std::vector<std::string> gRVarTypeString() override;
    // The status-bar text of the caret line, kept for whoever shows it (CP949).
    void SetLineNumText(std::string_view text) override;
    const std::string& GetLineNumText() const { return m_lineNumText; }

    // ---- Menus and fonts: the main menu the IL windows change and the PLC facts of the command
    // states, as the environment sets them (not owned; nullptr: no menu).
    void SetILMainMenu(ILMenuItems* menu) { m_pILMainMenu = menu; }
    void SetILEnvironmentFacts(const ILEnvironmentFacts& facts) { m_environmentFacts = facts; }
    ILMenuItems* GetILMainMenu() override;
    ILEnvironmentFacts GetILEnvironmentFacts() override;

    // ---- Block editing (the overrides of ILHost's section of that name, and the stand-in's own state).
    // CMemoryHostClip.cpp. One clip file for the host; an undo history per window, whose events the
    // host keeps with their data blocks and undo files (files made in the temp folder, deleted with
    // the host); the environment's breakpoints (gRhBreakMem, ILBreakRecords) shifted by line edits.
    // The head of a clip block that AddVariable lays out: the u32 at 0 counts the variables, bytes
    // 4 to 24 are left to the clip's tag and count, then one variable record (kILClipVariableBytes)
    // a variable: its definition in the program the lines were copied from, or, where that program
    // declares no such variable, only its name with the type kILClipUndeclaredType.
    static constexpr std::size_t kILClipHeadBytes = 25;
    static constexpr std::size_t kILClipVariableBytes = sizeof(ILVariableRecord);
    static constexpr std::int32_t kILClipUndeclaredType = -1;
    int OpenClipFile(ILWindowId view) override;
    int EmptyClipFile(ILWindowId view) override;
    int SetClipFileData(ILWindowId view, int type, ILBlockId block, std::uint32_t size) override;
    int GetClipFileDataType(ILWindowId view) override;
    std::uint32_t GetClipFileDataSize(ILWindowId view) override;
    int GetClipFileData(ILWindowId view, ILBlockId block, std::uint32_t size) override;
    int CloseClipFile(ILWindowId view) override;
    std::uint32_t clip_data_size(ILBlockId clip) override;
    // Declares in the window every variable of the block that it does not declare yet, as the block
    // defines it (the program the lines were copied from); a name without a sound definition is
    // left to the checks of the pasted lines, which ask for it as typing asks. The paste's
    // declarations (with those made while its lines are checked) then go with its undo event, or
    // are taken back when it is refused (EndPasteSymbolTable).
    int PasteSymbolTable(ILWindowId view, ILBlockId clip, int reserved, std::uint32_t position, int flags) override;
    void EndPasteSymbolTable(ILWindowId view, int kept) override;
    void UndoPasteSymbolTable(ILWindowId view) override;
    // What the undone event declared goes (each record only while it stands as declared), and what
    // it took away stands again (only where the name is free).
    void UndoDeclarations(ILWindowId view) override;
    // A declaration the entry of a line asked for was made (the declaration dialog): it goes with
    // the next event of the window's history, the line's, so that the line's undo takes it back.
    void NoteEntryDeclaration(ILWindowId view, std::string_view name);
    int AddEvent(ILWindowId view, const ILUndoEvent& event) override;
    int UndoEvent(ILWindowId view, ILUndoEvent& event) override;
    // The number of events in the window's history, at most 255.
    int GetUndoID(ILWindowId window) override;
    int GetQuorinTempFileName(std::string_view prefix, std::string& name) override;
    int EditBreakPoint(ILWindowId view, ILBlockId monitorInfo, std::int32_t at, std::int32_t delta) override;
    // The clip file's data as the environment keeps it (type 0: none), for tests and the stand-in.
    int ClipType() const { return m_clipType; }
    const std::vector<std::uint8_t>& ClipData() const { return m_clipData; }
    // How many times data was written into the clip file (a copy or cut that wrote nothing adds none).
    std::uint64_t ClipWrites() const { return m_clipWrites; }
    // Ends the window's undo history (the environment's DestoryHistory): its events' blocks freed and
    // their undo files deleted.
    void DestroyUndoHistory(ILWindowId window);
    // The number of events in the window's history, and the code of the last one (0 none).
    std::size_t UndoDepth(ILWindowId window) const;
    int LastUndoCode(ILWindowId window) const;
    // (end of block editing)

    // ---- Find and replace (the overrides of ILHost's section of that name, and the stand-in's own state).
    // Profile files in memory, or as INI files in the folder SetProfileFolder named (CMemoryHostFind.cpp).
    void SetProfileFolder(std::string folder) { m_profileFolder = std::move(folder); }
    int GetPrivateProfileText(std::string_view fileName, std::string_view section, std::string_view key,
                              std::string& text) override;
    int WritePrivateProfileText(std::string_view fileName, std::string_view section, std::string_view key,
                                std::string_view text) override;
    // The project-wide find: its settings block (made on first use) and the results given so far.
    void SetProjectFind(std::string_view text, bool wholeText);
    ILBlockId gRFindInform() override { return m_findInform; }
    void AddMultiFindResult(const std::uint8_t* record, std::size_t size) override;
    void AddCrossReferenceResult(const std::uint8_t* record, std::size_t size) override;
    const std::vector<std::vector<std::uint8_t>>& MultiFindResults() const { return m_multiFindResults; }
    const std::vector<std::vector<std::uint8_t>>& CrossReferenceResults() const { return m_crossReferenceResults; }
    void ClearProjectResults();
    // The environment's help pages of the find, replace and go-to-line dialogs (contexts 2039 to
    // 2041): a title and a short text (UTF-8), empty for another context. ShowILHelp keeps the
    // contexts asked for; the stand-in program shows the page as well.
    struct HelpPage {
        std::string title;
        std::string text;
    };
    static HelpPage GetHelpPage(int context);
    int ShowILHelp(int context, QWidget* parent) override;
    const std::vector<int>& HelpShown() const { return m_helpShown; }
    // (end of find and replace)

    // ---- Monitoring (the overrides of ILHost's section of that name, and the stand-in's own state).
    // Types: a declared variable's own (an array element: its element type), a direct address by its
    // size letter, any other name an INT (the stand-in's PLC keeps a value for every name).
    int RetVarTypeForMon(ILWindowId view, std::string_view text) override;
    // Every named entry gets its type and an address of its own name; an empty name fails.
    int VarAddress(ILWindowId view, int sourceKind, std::uint8_t resource, ILMonitorEntry& entry,
                   std::string_view sourceName) override;
    // Forcing asks the force handler (the program's dialog) and remembers the names forced.
    int ForceVariable(ILWindowId view, std::uint32_t record, std::uint8_t resource, ILMonitorEntry& entry,
                      int sourceKind, std::string_view sourceName) override;
    using ForceHandler = std::function<int(const std::string& name, std::uint32_t type)>;
    void SetForceHandler(ForceHandler handler) { m_forceHandler = std::move(handler); }
    const std::vector<std::string>& GetForcedNames() const { return m_forcedNames; }
    int gRnMonitorOption() override { return m_monitorOption; }
    void SetMonitorOption(int option) { m_monitorOption = option; }
    // Reals as "%g"-like decimals; TIME as T#1h2m3s4ms; DATE (seconds since 1970) as D#2024-01-05;
    // TIME_OF_DAY (milliseconds) as TOD#12:30:45.250; DATE_AND_TIME as DT#2024-01-05-12:30:45.
    std::string real_to_string(const ILMonitorEntry& entry) override;
    std::string lreal_to_string(const ILMonitorEntry& entry) override;
    std::string time_to_string(std::uint32_t value) override;
    std::string date_to_string(std::uint32_t value) override;
    std::string timeofday_to_string(std::uint32_t value) override;
    std::string dt_to_string(std::uint32_t low, std::uint32_t seconds) override;
    // The environment's answer to a window's request: fills the value fields of the window's monitor
    // block from the PLC. Returns the entries filled.
    int FillMonitorValues(ILWindowId window, CFakePlc& plc);
    // The entries a window's request holds for an operand (CP949), as the plug-in makes them (a
    // STRING four, 8 bytes of its address apart), filled from the PLC as FillMonitorValues fills
    // them; none for an empty name.
    std::vector<ILMonitorEntry> MonitorEntriesOf(ILWindowId view, std::string_view operand, CFakePlc& plc);
    static std::string_view VariableNameOf(std::string_view text);
    // (end of monitoring)

    // ---- Debugging (the overrides of ILHost's section of that name, and the stand-in's own state).
    // The environment's breakpoints and step breaks (32 records each) and its stop record, made at
    // their first use; the stop line and the window where the PLC stopped.
    ILBlockId gRhBreakMem() override;
    ILBlockId gRhStepBreakMem() override;
    ILBlockId gRhBreaked() override;
    ILWindowId gRhwndBreaked() override { return m_breakedWindow; }
    void SetBreakedWindow(ILWindowId window) override { m_breakedWindow = window; }
    std::uint32_t gRBPLineNo() override { return m_bpLineNo; }
    void SetBPLineNo(std::uint32_t line) override { m_bpLineNo = line; }
    // A breakpoint takes the first free record of the list (refused when all 32 are in use); taking
    // it back needs the same source and line.
    int RegisterBreakPoint(ILWindowId view, ILBreakRecord& record) override;
    int DeleteBreakPoint(ILWindowId view, ILBreakRecord& record) override;
    // The stand-in compiles every line to its own code position, and the lines without code (labels,
    // comments) to the next line's; a position of -2 is the end of the scan.
    int GetOCOSFromIC(ILBreakRecord& record) override;
    int GetOCOSFromICLib(ILBreakRecord& record) override { return GetOCOSFromIC(record); }
    std::int32_t CodePositionOf(ILWindowId window, std::int32_t position);
    // The same rule over the lines of a unit (-1 when there are none).
    static std::int32_t CodePositionIn(const std::vector<ILLine>& lines, std::int32_t position);
    // The IL window whose program file is path (0 none).
    ILWindowId WindowOfProgram(std::string_view path);
    std::string ProgramPathOf(ILWindowId window);
    // Every program opened belongs to the project when the environment says so (the program does).
    int IsSrcFileInPrj(std::string_view path) override { return m_allInProject && !path.empty() ? 1 : 0; }
    void SetAllProgramsInProject(bool all) { m_allInProject = all; }
    // The PLC is set running by commands to the communication window: the run handler gets them.
    std::intptr_t SendHostMessage(ILWindowId to, std::uint32_t msg, std::intptr_t wParam,
                                  std::intptr_t lParam) override;
    using RunHandler = std::function<void(int command)>;
    void SetRunHandler(RunHandler handler) { m_runHandler = std::move(handler); }
    // The environment's save of a window's program (WM_COMMAND 4023 to the main frame, lParam the
    // window; the close question's 예 sends it) goes to the save handler, which answers whether it
    // saved; without one nothing is saved and the answer is 0.
    using SaveHandler = std::function<bool(ILWindowId window)>;
    void SetSaveHandler(SaveHandler handler) { m_saveHandler = std::move(handler); }
    // A window's monitor request (0x467) goes to the request handler, which answers it.
    using MonitorRequestHandler = std::function<void(ILWindowId window)>;
    void SetMonitorRequestHandler(MonitorRequestHandler handler) { m_monitorRequestHandler = std::move(handler); }
    // The code positions where the PLC must stop in the window's program: its active breakpoints
    // and step breaks.
    std::vector<std::int32_t> StopCodePositions(ILWindowId window);
    // The PLC stopped at position of the window's program (the stop record names its source), or
    // runs again; clearing forgets every breakpoint, step break and the stop.
    void SetStop(ILWindowId window, std::int32_t position, std::uint8_t resource, std::string_view instance);
    void ClearStop();
    void ClearDebugging();
    // The type of the current result at the caret of the window in front (the line its status text
    // names), as the lines above it load it (LD or
    // LDN and their operand's type; a comparison gives a BOOL; arithmetic and logic keep it); -1
    // when the lines do not tell (a label or a jump above, nothing loaded).
    int CurrentResultType(ILWindowId view);
    // What the compiler refuses in the window's program that the entry does not see line by line:
    // each label written twice and each jump to a label no line has, in Korean (UTF-8), row numbers
    // as the debugger's stops give them; empty when it compiles.
    std::vector<std::string> CompileProblems(ILWindowId window);
    // The program being debugged (its path; "" when none): the environment registers breakpoints
    // only there and in library sources, which the PLC runs as that program calls them.
    void SetDebugProgram(std::string path) { m_debugProgramPath = std::move(path); }

    // The function library: user functions written in IL, each in its own source file <NAME>.src of
    // the library folder. A window opened on such a file shows a library source (its program block
    // says so from its build on), whose breakpoints and steps are the library's.
    void SetLibraryFolder(const std::string& folder) { m_libraryFolder = folder; }
    const std::string& GetLibraryFolder() const { return m_libraryFolder; }
    // The source file of a user function ("" when the library has none of that name).
    std::string LibrarySourceOf(std::string_view name) const;
    // The user function whose source is the file at path ("" when it is none of the library's).
    std::string LibraryNameOfSource(std::string_view path) const;
    // Marks the window's program block as the source of its user function; false when it is none.
    bool MarkLibrarySource(ILWindowId window);
    int IsUserFun(std::string_view name) override { return LibrarySourceOf(name).empty() ? 0 : 1; }
    // The stand-in compiles a source as it stands, so a library function's code is always current.
    int IsFFBUsed(std::string_view libName) override { return IsUserFun(libName); }
    int CompareFFBSrcTime(std::string_view libName) override { return IsUserFun(libName); }
    int GetFFBSrcFile(std::string_view name) override { return IsUserFun(name); }
    // What the PLC runs for the program of window: the program (under its path) and every user
    // function of the library (under its name), their lines read from an open window or else from
    // the source file; and the places of the active breakpoints and step breaks in them.
    std::map<std::string, CFakePlc::Unit> PlcUnits(ILWindowId program);
    std::set<CFakePlc::Place> PlcStops(ILWindowId program);
    // The PLC stopped at position of a user function, shown in window (its library source).
    void SetLibraryStop(ILWindowId window, std::string_view name, std::int32_t position);
    // (end of debugging)
private:
    // Writes the stop record (its source's own fields already in stop) at position of the window's
    // program.
    void WriteStop(ILWindowId window, ILBreakRecord stop, std::int32_t position);

public:

    // ---- Printing (the overrides of ILHost's section of that name, and the stand-in's own state).
    // The stand-in's printer is whatever the environment installs (SetPrinter: a PDF file in vorbel,
    // a recording in tests); without one there is no printer. Its print dialog asks the installed
    // question, or confirms the settings as they are. The cover page names the program, the variable
    // list lists array 1 of the window (name, kind, type) over as many pages as it needs, the page
    // header holds the name at the left, the page text at the right and a rule below them.
    using PrinterFactory = std::function<std::unique_ptr<ILPrintTarget>()>;
    using PrintDialog = std::function<int(ILWindowId window)>;
    void SetPrinter(PrinterFactory printer) { m_printer = std::move(printer); }
    void SetPrintDialog(PrintDialog dialog) { m_printDialog = std::move(dialog); }
    // The print settings record's fields (variable list, range of lines and its first and last line).
    // The range belongs to the program in front (ActiveILWindow): the record that gRILPrintSet gives
    // holds the range of the program in front then, or the whole program for one that set none, so
    // that the next lesson does not print from the row the last one was printed from.
    void SetPrintSettings(bool variables, bool range, std::int32_t firstLine, std::int32_t lastLine);
    // A printer that prints to the PDF file at path (A4, 600 dots per inch, 10 mm margins).
    static std::unique_ptr<ILPrintTarget> MakePdfPrinter(const std::string& path);
    std::unique_ptr<ILPrintTarget> GetPrinterDC() override;
    int VorbelPrintDlg(ILWindowId window, int flags) override;
    ILBlockId gRILPrintSet() override;
    std::int32_t* gRnPrintTotalPage() override { return &m_printTotalPage; }
    std::int32_t* gRbUserAbort() override { return &m_printUserAbort; }
    QWidget** gRhDlgPrint() override { return &m_pDlgPrint; }
    std::int32_t* gRSFCPrintPosition() override { return &m_sfcPrintPosition; }
    void PrintProgramCover(ILPrintTarget& dc, ILWindowId window) override;
    int PrintVariables(ILWindowId window, ILPrintTarget& dc) override;
    void GetPrintRect(ILPrintTarget& dc, ILPrintRect& rect) override;
    void PrintPageHeader(ILPrintTarget& dc, std::string_view name, int flags, std::string_view pageText,
                         const ILPrintRect& rect) override;
    // (end of printing)

private:
    struct Block {
        std::vector<std::uint8_t> bytes;
        int locks = 0;
        bool arrayOwned = false;
        bool orphan = false; // its owner ended while it was locked: freed at its last unlock
    };
    struct RecordArray {
        std::uint32_t recordSize = 0;
        std::vector<std::uint8_t> bytes;
        std::deque<ILBlockId> readBlocks; // oldest first
        std::uint32_t Count() const { return recordSize ? static_cast<std::uint32_t>(bytes.size() / recordSize) : 0; }
    };
    struct Window {
        std::map<int, std::uint32_t> windowLongs;
        std::map<int, RecordArray> arrays;
        bool needSave = false;
    };

    static bool IsValidSlot(int slot);
    RecordArray* FindArray(int array, ILWindowId window);
    Block* FindBlock(ILBlockId block);
    ILBlockId NewBlock(std::size_t size, bool arrayOwned);
    void EndArrayBlocks(RecordArray& records);
    // Frees a block the host owns, or leaves it to its last unlock while it is locked.
    void EndOwnedBlock(ILBlockId block);

    std::unordered_map<ILBlockId, Block> m_blocks;
    std::map<ILWindowId, Window> m_windows;
    std::map<int, std::uint32_t> m_projectSlots;
    std::vector<ILBlockId> m_projectBlocks;
    ILBlockId m_nextBlock = 1;
    ILWindowId m_nextWindow = 1;
    ILWindowId m_onLineEdit = 0;
    int m_nMode = 0;
    std::uint16_t m_srcFileVersion = 0;
    int m_defaultAnswer = kILIdOk;
    std::vector<std::string> m_messagesShown;
    std::string m_debugProgramPath;
    std::string m_tempFolder;
    std::shared_ptr<const CILEnvironment> m_environment;
    std::string m_lineNumText;
    // Menus and fonts.
    ILMenuItems* m_pILMainMenu = nullptr;
    ILEnvironmentFacts m_environmentFacts;

public:
    // ---- Program files and side files (CMemoryHostFiles.cpp). The stand-in names a program's side
    // files by its source path with the last three characters replaced ("MPS", "pci"), saves a
    // time-stamped save to the file itself, and writes the time stamp it was given (by default the
    // current time, 8 bytes).
    ILBlockId AddVariable(ILWindowId window, std::string_view name, std::uint32_t& count, ILBlockId block) override;
    std::string GetMPSFileName(std::string_view sourcePath) override;
    std::string GetPCIFileName(std::string_view sourcePath) override;
    std::string ToTimeSaveFileName(std::string_view path) override;
    int WriteTimeToFile(std::vector<std::uint8_t>& image) override;
    int OnProgWndCreateForUndo(ILWindowId window) override;
    std::uint32_t clip_data_size2(ILBlockId clip) override;
    void SetTimeStamp(std::vector<std::uint8_t> stamp) { m_timeStamp = std::move(stamp); }
    // The stand-in's program file header, as the environment writes it before every save of a
    // program (ProgramFileHeaderWrite): kILStandInHeaderSize bytes beginning with "VORBSRC", the u32
    // at 31 naming the IL section's offset (right after the header), the u32 at 39 naming the two u32
    // compile stamps at 43. A file whose header names a section keeps that section after the new
    // header; any other file, or none, gets an empty section. 1 when written.
    static constexpr std::size_t kILStandInHeaderSize = 64;
    // keepSection false: a new program, with an empty section whatever the file held.
    static int WriteProgramFileHeader(const std::string& path, bool keepSection = true);
    // Declares one more variable in the window's list (record array 1): a name (CP949) that fits its
    // field and is not declared yet, of the kind and type code (a block instance names its block
    // type). False when it cannot be declared.
    // A keyword of the language is never declared.
    bool DeclareVariable(ILWindowId window, std::string_view name, std::int32_t kind, std::int32_t typeCode,
                         std::string_view fbType = {}, std::int32_t arrayCount = 0, std::int32_t elementType = 0);
    // Takes a declaration of the program's own out of the window's list (an environment variable
    // stays); 1 when it was there.
    int RemoveVariable(ILWindowId view, std::string_view name) override;
    // Whether a name (CP949) is a keyword of the environment's language.
    bool IsKeywordName(std::string_view name) const;
    // ---- The program's own declarations (CMemoryHostDeclarations.cpp): the variables of a window's
    // list that the environment file does not declare, kept in the declarations file beside the
    // program (VorbelDeclarations.h). An environment variable stays as the environment declares it.
    std::vector<VorbelDeclaration> OwnDeclarations(ILWindowId window);
    // The lines (the index of each line's first record, as "행 N" counts) that the declaration of
    // name as replacement (none: name removed; a name not declared yet: declared so) would break:
    // each that the entry's own check (LineCheck) would then refuse and does not refuse now, or
    // refuses now for another reason. Nothing changes. (CMemoryHostDeclarationUses.cpp)
    std::vector<std::uint32_t> LinesBrokenBy(ILWindowId window, std::string_view name,
                                             const VorbelDeclaration* replacement);
    // The plug-in's check of every line of a window as typing it there would check it
    // (ILPlugin::RefusedILLines); without one, no line is refused.
    using LineCheck = std::function<std::vector<ILPlugin::RefusedLine>(ILWindowId)>;
    void SetLineCheck(LineCheck check) { m_lineCheck = std::move(check); }
    // The lines of the window the entry would refuse now; the environment's questions (the
    // declaration dialog, the block list) answer Cancel while they are checked.
    std::vector<ILPlugin::RefusedLine> RefusedLines(ILWindowId window);
    // Whether a check is asking: the dialogs then answer Cancel without being shown.
    bool AsksNothing() const { return m_asksNothing; }
    // Writes the window's own declarations beside the program file, atomically; false with the reason.
    bool SaveDeclarations(ILWindowId window, const std::string& programPath, std::string& error);
    // Writes a declarations file of no variables beside the program file (a new program).
    static bool SaveNoDeclarations(const std::string& programPath, std::string& error);
    // Declares in the window what the declarations file beside the program holds (none when there is
    // no file). A file that cannot be read declares nothing; one that is damaged declares what its
    // sound lines declare (error names each line it could not read). Either is moved aside, whole,
    // to a free name beside it ("<program>.var.damaged", then "...damaged2", ...), given in keptAs
    // when asked for (empty for a sound file or none), so that the next save, which writes the program's declarations
    // anew, cannot write over what it held; error gives the reason (Korean, with the line at fault) and the program
    // opens with its names undeclared. False, with the reason in error, when such a file cannot be moved aside or a
    // declaration of a sound file cannot be made: the window is then not to be opened.
    bool LoadDeclarations(ILWindowId window, const std::string& programPath, std::string& error,
                          std::string* keptAs = nullptr);
    // The names the window's rows use as variables (an operand's variable, an instance called) that
    // its variable list does not declare: each once (CP949), in the order the rows first use them.
    std::vector<std::string> UndeclaredNames(ILWindowId window);
    // A window's variable list as it stands (its records' bytes), and that list put back: a run-time
    // edit that is abandoned declares nothing.
    struct VariableList {
        std::uint32_t recordSize = 0;
        std::vector<std::uint8_t> bytes;
    };
    VariableList SaveVariableList(ILWindowId window);
    void RestoreVariableList(ILWindowId window, const VariableList& list);
    // A declaration made, changed or removed through the environment's dialogs becomes a step of the
    // window's undo history (code 41): before is the list as it stood before the step. false when
    // it could not be recorded.
    bool AddDeclarationStep(ILWindowId view, const VariableList& before);
    // Points the program window at another program file (Save As); false when the path does not fit.
    bool SetProgramPathOf(ILWindowId window, std::string_view path);

    // ---- Entry validation: the masks of the environment's types (strict or by size) and its token
    // check, which leaves names and references to the plug-in and accepts every other class.
    void SetStrictCompile(bool strict) { m_strictCompile = strict; }
    int gRIsStrictCompile() override { return m_strictCompile ? 1 : 0; }
    std::uint32_t vartype_maskbit_make(int typeCode) override;
    std::uint32_t vartype_maskbit_make_samesize(int typeCode) override;
    int KeywordConstantType(std::string_view word) override;
    int OprTokenCheck(ILWindowId view, int tokenClass, std::uint32_t tokenType, std::uint32_t typeMask,
                      std::string_view text) override;
    // The block type of the call line being written, which a new instance is declared as.
    void SetFBKind(std::string_view blockType) override { m_fbKind = std::string(blockType); }
    const std::string& GetFBKind() const { return m_fbKind; }

    // ---- Entry controls and line rendering: the comments of direct addresses (the environment's,
    // then those stored since).
    int GetDirectComment(ILWindowId view, std::string_view address, std::string& comment) override;
    int InputDirectComment(ILWindowId view, std::string_view address, std::string_view comment) override;
    // The function and function-block lists (F2, F3): the environment's functions and blocks in
    // table order. The in-memory host answers with the choice a test set (-1: cancelled, the
    // default) and counts the lists asked for; the stand-in program shows them.
    void SetListChoice(int function, int functionBlock)
    {
        m_functionChoice = function;
        m_functionBlockChoice = functionBlock;
    }
    int ListFunDlg(ILWindowId view, QWidget* owner, std::uint32_t& value) override;
    int ListFBDlg(ILWindowId view, QWidget* owner, std::uint32_t& value, std::string_view instance) override;
    int FunctionListsShown() const { return m_functionListsShown; }
    int FunctionBlockListsShown() const { return m_functionBlockListsShown; }
    // The instance the last block list was asked for (CP949; empty: a call chosen from the list).
    const std::string& FunctionBlockListInstance() const { return m_functionBlockListInstance; }
    std::vector<std::string> FunctionNames() const;      // UTF-8
    std::vector<std::string> FunctionBlockNames() const; // UTF-8

private:
    int m_functionChoice = -1;
    int m_functionBlockChoice = -1;
    int m_functionListsShown = 0;
    int m_functionBlockListsShown = 0;
    std::string m_functionBlockListInstance;
    static std::string ReplaceLastThree(std::string_view path, std::string_view ext);
    std::vector<std::uint8_t> m_timeStamp;
    bool m_strictCompile = false;
    std::string m_fbKind;
    std::map<std::string, std::string, std::less<>> m_storedDirectComments; // by upper-case address

    // ---- Block editing: state.
    // Undo files still named by an event; deleted when the host ends.
    struct UndoFiles {
        std::vector<std::string> paths;
        UndoFiles() = default;
        UndoFiles(const UndoFiles&) = delete;
        UndoFiles& operator=(const UndoFiles&) = delete;
        ~UndoFiles();
    };
    struct UndoRecord {
        ILBlockId data = 0;
        std::uint8_t code = 0;
        std::string file;
        ILWindowId window = 0;
        // The variable records a paste or a line's entry declared (whole ILVariableRecords), which its
        // undo takes back, and those a declaration step took away, which its undo puts back.
        std::vector<std::uint8_t> declared;
        std::vector<std::uint8_t> replaced;
        // Handed out by UndoEvent and undone (UndoDeclarations ran): no refused undo gives it back.
        bool undone = false;
    };
    // A paste under way in a window: its variable list before the paste declared anything, and the
    // depth of its undo history then (the paste's event is the one that follows).
    struct PasteDeclaring {
        VariableList before;
        std::size_t depth = 0;
    };
    std::map<ILWindowId, PasteDeclaring> m_pasteDeclaring;
    LineCheck m_lineCheck;
    // The records the entry declared since the window's last event (NoteEntryDeclaration).
    std::map<ILWindowId, std::vector<std::uint8_t>> m_entryDeclared;
    bool m_asksNothing = false;
    bool m_clipOpen = false;
    int m_clipType = 0;
    std::vector<std::uint8_t> m_clipData;
    std::uint64_t m_clipWrites = 0;
    std::map<ILWindowId, std::vector<UndoRecord>> m_undoHistory;
    std::vector<UndoRecord> m_undoneEvents; // handed out; their blocks go at the next undo
    UndoFiles m_undoFiles;
    // (end of block editing state)

    // ---- Find and replace: state.
    std::string m_profileFolder;
    std::map<std::string, std::string, std::less<>> m_profiles; // by "file\nsection\nkey"
    ILBlockId m_findInform = 0;
    std::vector<std::vector<std::uint8_t>> m_multiFindResults;
    std::vector<std::vector<std::uint8_t>> m_crossReferenceResults;
    std::vector<int> m_helpShown;
    // (end of find and replace state)

    // ---- Monitoring: state.
    ForceHandler m_forceHandler;
    std::vector<std::string> m_forcedNames;
    int m_monitorOption = 0;
    std::map<std::string, std::uint32_t, std::less<>> m_monitorAddresses;
    // The value fields of an entry whose name, type and address are set: a literal's own value, else
    // the PLC's value of the name by the entry's type (a STRING's part by the address).
    void FillMonitorEntry(ILMonitorEntry& entry, CFakePlc& plc) const;
    // (end of monitoring state)

    // ---- Debugging: state.
    ILBlockId DebugBlock(ILBlockId& block, std::size_t records);
    ILBlockId m_breakMem = 0;
    ILBlockId m_stepBreakMem = 0;
    ILBlockId m_breaked = 0;
    ILWindowId m_breakedWindow = 0;
    std::uint32_t m_bpLineNo = 0;
    bool m_allInProject = false;
    RunHandler m_runHandler;
    SaveHandler m_saveHandler;
    MonitorRequestHandler m_monitorRequestHandler;
    std::string m_libraryFolder;
    // The lines of a unit the PLC runs (the trailing empty record included), by its name.
    std::vector<ILLine> PlcUnitLines(const std::string& unit, ILWindowId program);
    // (end of debugging state)

    // ---- Printing: state.
    PrinterFactory m_printer;
    PrintDialog m_printDialog;
    ILBlockId m_printSettings = 0;
    struct PrintRange {
        bool range = false;
        std::int32_t firstLine = 0;
        std::int32_t lastLine = 0;
    };
    std::map<ILWindowId, PrintRange> m_printRanges; // by the window the range was set for
    std::int32_t m_printTotalPage = 0;
    std::int32_t m_printUserAbort = 0;
    QWidget* m_pDlgPrint = nullptr;
    std::int32_t m_sfcPrintPosition = -1;
    // (end of printing state)
};
