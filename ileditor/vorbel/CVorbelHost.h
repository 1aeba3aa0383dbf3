#pragma once
// The in-memory host as the stand-in program runs it: the plug-in's message boxes become real
// message boxes over the main window (unless a test asked for the scripted answers of the base),
// every IL window gets the environment's variable view as its upper pane, listing the values of
// the fake PLC while the window is monitored, and the active IL window is the main window's.
#include "ileditor/vorbel/CMemoryHost.h"
#include "ileditor/vorbel/CVorbelDeclarationDialog.h"
#include "ileditor/vorbel/CVorbelVariableListDialog.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

#include <map>
#include <optional>
#include <string>

class CFakePlc;
class CVorbelVariableView;
class QWidget;

class CVorbelHost : public CMemoryHost {
public:
    // Shows message boxes over the window (nullptr: answer with the base's scripted answers).
    void SetMessageOwner(QWidget* owner) { m_pMessageOwner = owner; }
    bool HasMessageOwner() const { return m_pMessageOwner != nullptr; }
    int ILMessageBox(int stringId, std::string_view text, std::string_view caption, unsigned style) override;
    // The help page of a find dialog, in a box over the dialog (unless the answers are scripted).
    int ShowILHelp(int context, QWidget* parent) override;
    // The function and function-block lists (F2, F3) as lists to choose from (unless the answers
    // are scripted).
    int ListFunDlg(ILWindowId view, QWidget* owner, std::uint32_t& value) override;
    // The block list asked for an instance names it in its question.
    int ListFBDlg(ILWindowId view, QWidget* owner, std::uint32_t& value, std::string_view instance) override;
    // The caret line's text as the environment's status bar shows it: the line number in a pane of
    // its own, and the insert or modify mode in another with its key (the text after the tab) at the
    // pane's right. The plug-in hands the three over as one text.
    struct LineStatus {
        QString line;
        QString mode;
        QString key;
    };
    static LineStatus SplitLineStatus(std::string_view text);
    // The caret line's text goes to the main window's status bar as well.
    void SetStatusSink(std::function<void(const LineStatus&)> sink) { m_statusSink = std::move(sink); }
    void SetLineNumText(std::string_view text) override;

    // The PLC whose values the variable views list (not owned; nullptr: none).
    void SetPlc(CFakePlc* plc) { m_pPlc = plc; }
    void SetActiveILWindow(ILWindowId window) { m_activeWindow = window; }
    CVorbelVariableView* GetVariableView(ILWindowId window) const;
    // The plug-in's value text of monitor entries (StrTypeDef), which the variable views show as the
    // IL rows do (set by the main window; without it they show no values): "" where it gives none.
    using ValueTextMaker = std::function<std::string(const ILMonitorEntry* entries, std::size_t count)>;
    void SetValueTextMaker(ValueTextMaker maker) { m_valueText = std::move(maker); }
    // The text a window's variable view shows for an operand (UTF-8): the value text of the entries a
    // row naming it is monitored with, from the PLC; "" without a PLC or a value text.
    QString ListedValueText(ILWindowId window, const std::string& name);

    QWidget* CreateVariableView(ILWindowId window, QWidget* parent) override;
    // The window's variable view lists its variables anew (after its list changed).
    void RelistVariables(ILWindowId window);
    // A paste declares the names it brings, a refused paste or the undo of one takes them back: the
    // view lists what stands.
    int PasteSymbolTable(ILWindowId view, ILBlockId clip, int reserved, std::uint32_t position, int flags) override;
    void EndPasteSymbolTable(ILWindowId view, int kept) override;
    void UndoPasteSymbolTable(ILWindowId view) override;
    void UndoDeclarations(ILWindowId view) override;
    // A declaration taken back (its line was refused after it): the view lists what stands.
    int RemoveVariable(ILWindowId view, std::string_view name) override;
    // The environment's declaration of an undeclared operand: the user picks its type (or block type)
    // in a dialog and the variable joins the window's list; cancelled, nothing is declared.
    int AddEditVariableDialog(ILWindowId view, std::string_view name, std::uint32_t typeMask, std::uint16_t arrayCount,
                              int varMode) override;
    // A declaration's choices: a label, the type code, a block instance's block type, an array's
    // element count and type.
    using Declaration = CVorbelDeclarationDialog::Choice;
    // The types a declaration offers for the type mask and variable mode (3: block instances; 6: an
    // indexed name, an array only; 7: an array's index, its whole-number types with INT first and
    // no array). An array is offered with the first element type the mask lets its elements have
    // and the count the dialog proposes: at least the elements the line needs (arrayCount).
    std::vector<Declaration> DeclarationChoices(std::uint32_t typeMask, int varMode,
                                                std::uint16_t arrayCount = 0) const;
    // The types an array's elements may have for the type mask.
    std::vector<Declaration> ElementChoices(std::uint32_t typeMask) const;
    // 프로젝트 > 변수...: a variable named and typed in the declaration dialog joins the window's
    // list, and the program needs its save. A name the program declares itself is offered to be
    // changed or removed (ChangeDeclaration). false when cancelled or refused (after a message).
    bool DeclareByDialog(ILWindowId window);
    // Changes the program's own declaration of name to replacement, or removes it (none): refused
    // while a line uses it in a way the change would break, with those lines (as LinesBrokenBy
    // gives them) given back and nothing changed; an environment variable or an undeclared name
    // is refused with no lines. true when changed; the program then needs its save.
    // The change dialog of a name already declared (the environment's own are refused).
    bool OfferDeclarationChange(ILWindowId window, const std::string& name);
    // The refusal of a declaration step that would break rows: what names the step ("지울", "그렇게
    // 바꿀", "그렇게 선언할") and the rows ("행 N").
    static QString BrokenRowsText(const QString& shown, const QString& what, const std::vector<std::uint32_t>& rows);
    bool ChangeDeclaration(ILWindowId window, std::string_view name, const std::optional<Declaration>& replacement,
                           std::vector<std::uint32_t>& brokenLines);
    // Chooses among the declaration's choices (index, -1 cancels); by default a dialog over the main
    // window. The tests choose themselves.
    using DeclarationChooser = std::function<int(const QString& name, const std::vector<Declaration>& choices)>;
    void SetDeclarationChooser(DeclarationChooser chooser) { m_chooseDeclaration = std::move(chooser); }
    // The names an operand of the type mask may take in the window, for the variable list: every
    // variable of a matching type and, where the operand is read, every matching output of an
    // instance ("T1.Q"; a store writes no block's output); with mask 0 (a block call) the block
    // instances. An array is left out: its element needs an index, typed.
    std::vector<CVorbelVariableListDialog::Row> OperandChoices(ILWindowId window, std::uint32_t typeMask,
                                                               bool stores = false);
    // The plug-in's export of the name of the function of the entry in progress (gRFUNNAME), which
    // tells the variable list whether its operand is stored into (nullptr: never).
    void SetEntryFunctionName(const char* (*name)()) { m_entryFunctionName = name; }
    // The variable list for an operand: 1 with the chosen name, 0 when cancelled (or nothing fits,
    // after a message that says so). The tests' scripted answers choose nothing.
    int SelectVariableDialog(ILWindowId view, std::uint32_t typeMask, std::uint16_t arrayCount,
                             std::string& name) override;
    // The keywords an input of the type mask can take: the constants of a type it takes (TRUE and
    // FALSE for a BOOL input), in the environment file's order; never an instruction word.
    std::vector<std::string> KeywordChoices(std::uint32_t typeMask);
    // The keyword list of the entry dialogs' 키워드... button: the keywords the input can take; 1 with
    // the chosen one, 0 when cancelled (or none fits, after a message that says so).
    int SelectKeywordDialog(std::uint32_t typeMask, std::string& keyword) override;
    // Brings an IL window forward (the plug-in asks for the window the PLC stopped in): the main
    // window's activator does it; 0 without one or for a window it does not know.
    using WindowActivator = std::function<int(ILWindowId window)>;
    void SetWindowActivator(WindowActivator activator) { m_activateWindow = std::move(activator); }
    int ActivateILWindow(ILWindowId window) override { return m_activateWindow ? m_activateWindow(window) : 0; }
    std::intptr_t SendToVariableView(ILWindowId window, std::uint32_t msg, std::intptr_t wParam,
                                     std::intptr_t lParam) override;
    int gRnVariableWindowShow() override { return 1; }
    ILWindowId ActiveILWindow() override { return m_activeWindow; }
    // The environment's own steps around a window's life and its saves: the stand-in keeps no
    // history, leaves a program file's header as it is and makes the file of a program that has none
    // yet; its declaration part is the program's own declarations, saved beside it (0, after a
    // message, when they cannot be).
    int EnvironmentCall(Call call, ILWindowId window, std::intptr_t arg) override;
    // Writes the program's own declarations beside it (the declaration part of its save); false
    // after a message that says why. The environment writes them before it lets the window save its
    // lines, so that a refused declarations file leaves the program file as it was too.
    bool SaveProgramDeclarations(ILWindowId window);
    // The window's next declaration part is done already (the environment wrote it just before the
    // save), so that the save writes them once; 0 forgets it.
    void SetDeclarationsWritten(ILWindowId window) { m_declarationsWritten = window; }
    // An SFC action about to be opened: while it is set the plug-in is told that the window it makes
    // edits an action, and ZoomInfActivate names the action in that window (its action kind and a
    // new action block of the owner SFC program window, the name and the IL file; the caller frees
    // the block, ActionBlockOf, when the window has ended).
    struct PendingAction {
        ILWindowId owner = 0;
        std::string name; // CP949, at most 16 bytes
        std::string file; // the action's IL file
    };
    void SetPendingAction(std::optional<PendingAction> action) { m_pendingAction = std::move(action); }
    int gRbIsAction() override { return m_pendingAction ? 1 : 0; }
    ILBlockId ActionBlockOf(ILWindowId window);
    // The timed backup of a program is a file of its own beside it ("<path>.time"): a window that
    // closes deletes its timed backup, which must never be the program itself.
    std::string ToTimeSaveFileName(std::string_view path) override;

private:
    std::optional<PendingAction> m_pendingAction;
    ILWindowId m_declarationsWritten = 0;
    // The list dialog: 1 with the chosen row in value, 0 when cancelled (or the list is empty).
    int ChooseFromList(QWidget* owner, const QString& title, const QString& label,
                       const std::vector<std::string>& names, std::uint32_t& value);
    QWidget* m_pMessageOwner = nullptr;
    CFakePlc* m_pPlc = nullptr;
    ILWindowId m_activeWindow = 0;
    std::function<void(const LineStatus&)> m_statusSink;
    ValueTextMaker m_valueText;
    DeclarationChooser m_chooseDeclaration;
    const char* (*m_entryFunctionName)() = nullptr;
    WindowActivator m_activateWindow;
    // The variable view's names from the window's variable list, each block instance followed by
    // its members (its block's inputs and outputs, "T1.IN" .. "T1.ET").
    void ListVariables(ILWindowId window, CVorbelVariableView& view);
    std::map<ILWindowId, QPointer<CVorbelVariableView>> m_variableViews;
};
