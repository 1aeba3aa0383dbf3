/*
 * Carries an IL line from a chosen function, block or operand to the write request that the line
 * window handles. The selectors look up a function or block record and keep it in one shared
 * entry; the openers then run the matching dialog, or write directly when no input is needed.
 * Names and operands travel in the shared entry buffers, because the requests themselves carry
 * only zeros, so the buffers must be filled before a request is sent. Dialogs started here go
 * through one runner, and each opener hands the keyboard back to the line window afterwards.
 */
#include "ileditor/entry/CILEntryDialogs.h"

#include "ileditor/entry/CILFBCallDialog.h"
#include "ileditor/entry/CILFunctionDialog.h"
#include "ileditor/entry/CILJumpLabelDialog.h"
#include "ileditor/entry/CILLabelDialog.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/CILModule.h"
#include "ileditor/entry/CILOperatorDialog.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/shell/ILKeyboardReturn.h"
#include "ileditor/entry/ILEntryControls.h"
#include "platform/text/CodePage.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/entry/ILValidation.h"
#include "ileditor/host/ILWindowState.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

ILEntryDialogRunner& IlEntryRunner()
{
    // Starts as an empty function, which RunILEntryDialog takes as the sign to use exec().
    static ILEntryDialogRunner runner;
    return runner;
}

// The active IL window as the module names it, kept across a dialog: activations while the dialog
// was open do not change which window the editor works on afterwards.
class CIlActiveWindowKeeper {
public:
    // The four pointers are read at construction, so the keeper has to be created before the
    // dialog opens.
    CIlActiveWindowKeeper()
        : m_frame(CILModule::Get().m_pActiveFrame), m_statement(CILModule::Get().m_pActiveStatement),
          m_comment(CILModule::Get().m_pActiveComment), m_line(CILModule::Get().m_pActiveLineWindow)
    {
    }
    // Runs when the opener returns, after ReturnILKeyboard, so activations caused by moving the
    // keyboard are undone as well.
    ~CIlActiveWindowKeeper()
    {
        CILModule& module = CILModule::Get();
        module.m_pActiveFrame = m_frame;
        module.m_pActiveStatement = m_statement;
        module.m_pActiveComment = m_comment;
        module.m_pActiveLineWindow = m_line;
    }
    // A copy would write the saved pointers back a second time, at the end of its own lifetime.
    CIlActiveWindowKeeper(const CIlActiveWindowKeeper&) = delete;
    CIlActiveWindowKeeper& operator=(const CIlActiveWindowKeeper&) = delete;

private:
    CILChildFrame* m_frame;
    QComboBox* m_statement;
    QComboBox* m_comment;
    QWidget* m_line;
};

// The comparison is case-sensitive, so the caller passes the name already in upper case.
bool IlEntryIsJumpInstruction(const std::string& name)
{
    return name == "JMP" || name == "JMPC" || name == "JMPN" || name == "SCAL" || name == "SCALC" || name == "SCALN";
}

} // namespace

ILEntryFunction& ILGetEntryFunction()
{
    static ILEntryFunction function;
    return function;
}

// Select the function before the block: this call clears the block, while SelectILEntryBlock
// leaves the function alone. A failed lookup also replaces the earlier function, so no stale
// record remains.
bool SelectILEntryFunction(ILHost& host, ILWindowId view, const std::string& name)
{
    ILEntryFunction& entry = ILGetEntryFunction();
    entry.function = ILProjectTables(host).Function(host.SearchFUN(view, name));
    entry.block.reset();
    return entry.function.has_value();
}

bool SelectILEntryBlock(ILHost& host, ILWindowId view, const std::string& blockTypeName)
{
    ILEntryFunction& entry = ILGetEntryFunction();
    entry.block = ILProjectTables(host).FunctionBlock(host.SearchFB(view, blockTypeName));
    return entry.block.has_value();
}

void ChooseILInputKeyword(QDialog& dialog, ILHost& host, QLineEdit* target, bool blockCall, std::size_t slot)
{
    // The type mask of the input: a block's input, a function's parameter (an extensible function's
    // inputs beyond its records are of its last one's kind), or every input's of an operator.
    std::uint32_t mask = 0;
    const ILEntryFunction& entry = ILGetEntryFunction();
    const ILProjectTables tables(host);
    if (blockCall) {
        // Slot 0 has no input record and keeps mask 0; slot 3, for example, reads input 2 of the
        // block.
        const auto input = entry.block && slot > 0 ? tables.BlockInput(*entry.block, slot - 1) : std::nullopt;
        mask = input ? input->typeMask.get() : 0u;
    } else if (entry.function && entry.function->kind >= 17 && entry.function->kind <= 48) {
        // The highest parameter index follows from the kind. Kind 20 gives 3, so slot 2 reads
        // parameter 2 and slot 5 is held at parameter 3.
        const auto last = static_cast<std::size_t>(entry.function->kind - 17);
        const auto param = tables.FunctionParam(*entry.function, std::min(slot, last));
        mask = param ? param->typeMask.get() : 0u;
    } else if (entry.function) {
        mask = entry.function->typeMask;
    }
    std::string keyword;
    dialog.setEnabled(false);
    const int answer = host.SelectKeywordDialog(mask, keyword);
    // Must come before setFocus, since a disabled dialog's controls cannot take the focus. With
    // any answer but 1 the target keeps its text.
    dialog.setEnabled(true);
    if (target) {
        target->setFocus();
        if (answer == 1) {
            target->setText(ILDialogCp949(keyword));
        }
    }
}

std::string& ILCurrentInstanceName()
{
    static std::string name;
    return name;
}

// Kind 17 is direct although the operand code treats 17 to 48 as one range; the parameter dialog
// starts at 18. A kind not listed, such as 2, gives kILEntryNothing, for which OpenILFunctionEntry
// opens no dialog.
int GetILFunctionEntryClass(const ILFunctionRecord& function)
{
    const int kind = function.kind;
    if (kind == 0 || kind == 17) {
        return kILEntryDirect;
    }
    if (kind == 1) {
        return kILEntryOperator;
    }
    if (kind == 7) {
        return kILEntryExtensible;
    }
    if (kind == 255) {
        return kILEntryFBCallInstr;
    }
    if (kind >= 18 && kind <= 48) {
        return kILEntryParams;
    }
    return kILEntryNothing;
}

int GetILFBEntryClass()
{
    return kILEntryFBCall;
}

// Passing an empty runner brings back the normal modal loop.
void SetILEntryDialogRunner(ILEntryDialogRunner runner)
{
    IlEntryRunner() = std::move(runner);
}

int RunILEntryDialog(QDialog& dialog)
{
    if (IlEntryRunner()) {
        return IlEntryRunner()(dialog);
    }
    return dialog.exec();
}

QString ILControlName(int id)
{
    return QStringLiteral("il%1").arg(id);
}

QString ILDialogText(int id)
{
    const char* text = ILStringUtf8(id);
    return text ? QString::fromUtf8(text) : QString();
}

QString ILDialogCp949(const std::string& text)
{
    return QString::fromStdString(Cp949ToUtf8(text));
}

QPushButton* AddILDialogButton(QWidget& dialog, QHBoxLayout& row, int id, int textId)
{
    auto* pButton = new QPushButton(ILDialogText(textId), &dialog);
    pButton->setObjectName(ILControlName(id));
    // Push buttons inside a QDialog are auto-default unless this is turned off.
    pButton->setAutoDefault(false);
    row.addWidget(pButton);
    return pButton;
}

ILOkCancelButtons AddILOkCancelRow(QDialog& dialog, QVBoxLayout& layout)
{
    auto* pOk = new QPushButton(ILDialogText(17267), &dialog);
    pOk->setObjectName(ILControlName(1));
    pOk->setDefault(true);
    auto* pCancel = new QPushButton(ILDialogText(17268), &dialog);
    pCancel->setObjectName(ILControlName(2));
    auto* pButtons = new QHBoxLayout;
    pButtons->addWidget(pOk);
    pButtons->addWidget(pCancel);
    // The row was created without a parent; adding it here gives it to the layout, which then owns
    // it. The buttons belong to the dialog.
    layout.addLayout(pButtons);
    return {pOk, pCancel};
}

// A captionId of 0 stands for the default caption.
void ShowILEntryMessage(ILHost& host, int stringId, const std::string& arg, int captionId, const std::string& arg2)
{
    host.ILMessageBox(stringId, FormatILMessage(stringId, arg, arg2),
                      ILLoadString(captionId ? captionId : kILStrCaption), kILMbOk | kILMbIconStop);
}

// The state lock is confined to the inner block, so SaveIt is called after it has been released.
void MarkILEntryWritten(CILLineWindow& lineWnd)
{
    ILHost& host = lineWnd.Host();
    const ILWindowId window = lineWnd.Window();
    {
        CILStateLock lock(host, window);
        if (ILEditState* pState = lock.State()) {
            pState->newProgram = 0;
        }
    }
    if (GetILWindowData(host, window, kILSlotActionKind) != 0) {
        const ILBlockId action = GetILWindowData(host, window, kILSlotActionInfo);
        // An owner of 0 means there is no window to save, and nothing is marked.
        if (const ILWindowId owner = ILBlockU32(host, action, kILActionOwnerOffset)) {
            host.SaveIt(owner);
        }
    } else {
        host.SaveIt(window);
    }
}

// The insert mode is copied out under the lock and the message is sent after its release, so the
// handler does not run while this function holds the state. Without a state nothing is sent and
// the result is 0, the same value callers read as a refusal.
std::intptr_t SendILEntryRequest(CILLineWindow& lineWnd, std::uint32_t insertMessage, std::uint32_t replaceMessage,
                                 bool rewrite, std::uint32_t rewriteMessage)
{
    bool insert = false;
    {
        CILStateLock lock(lineWnd.Host(), lineWnd.Window());
        if (!lock.State()) {
            return 0;
        }
        insert = lock.State()->insertMode != 0;
    }
    // The rewrite flag counts only while inserting; in replace mode replaceMessage goes out
    // whatever its value.
    const std::uint32_t msg = !insert ? replaceMessage : (rewrite ? rewriteMessage : insertMessage);
    return lineWnd.sendMessage(msg, 0, 0);
}

int OpenILFunctionEntry(CILLineWindow& lineWnd, int entryClass, std::uint32_t param)
{
    const CILDialogChain chain(lineWnd);
    CIlActiveWindowKeeper keeper;
    int result = 1;
    switch (entryClass) {
    case kILEntryDirect: {
        const ILEntryFunction& function = ILGetEntryFunction();
        if (!function.function) {
            break;
        }
        ILEntryBuffers& entry = ILGetEntryBuffers();
        // Kind 17 goes out with a fixed first operand; the other slots are cleared so that nothing
        // from an earlier entry goes with it.
        if (function.function->kind == 17) {
            entry.operands.Clear();
            entry.operands.text[0] = "^CR";
        }
        entry.functionName = ILGetText(function.function->name);
        SendILEntryRequest(lineWnd, 0x453, 0x448);
        MarkILEntryWritten(lineWnd);
        break;
    }
    case kILEntryOperator:
    case kILEntryExtensible:
    case kILEntryParams: {
        if (!ILGetEntryFunction().function) {
            break;
        }
        CILFunctionDialog dialog(lineWnd, param, &lineWnd);
        // Folds any nonzero dialog result to 1.
        result = RunILEntryDialog(dialog) != 0 ? 1 : 0;
        break;
    }
    default: break;
    }
    // Reached on every path, including those where no record was selected and no dialog opened.
    ReturnILKeyboard(lineWnd);
    return result;
}

// Needs a block chosen beforehand with SelectILEntryBlock. With another class or no block it opens
// nothing and returns 1.
int OpenILFBCallEntry(CILLineWindow& lineWnd, int entryClass, std::uint32_t param)
{
    const CILDialogChain chain(lineWnd);
    CIlActiveWindowKeeper keeper;
    int result = 1;
    if (entryClass == kILEntryFBCall && ILGetEntryFunction().block) {
        CILFBCallDialog dialog(lineWnd, param, &lineWnd);
        result = RunILEntryDialog(dialog) != 0 ? 1 : 0;
    }
    ReturnILKeyboard(lineWnd);
    return result;
}

int OpenILLabelEntry(CILLineWindow& lineWnd, const std::string* preset)
{
    const CILDialogChain chain(lineWnd);
    CILLabelDialog dialog(lineWnd, preset, &lineWnd);
    // Passed on as the dialog gave it, not reduced to 0 or 1 as in the function and block openers.
    const int result = RunILEntryDialog(dialog);
    ReturnILKeyboard(lineWnd);
    return result;
}

int OpenILOperatorEntry(CILLineWindow& lineWnd, QWidget* owner)
{
    const CILDialogChain chain(lineWnd);
    CILOperatorDialog dialog(lineWnd, owner ? owner : &lineWnd);
    RunILEntryDialog(dialog);
    ReturnILKeyboard(lineWnd);
    return 1;
}

// Looks the instruction up for itself and leaves the shared entry function untouched. The path is:
// find the accepted types, let the user choose, check the length, then send the line.
void SelectILOperand(CILLineWindow& lineWnd, QWidget* owner, const std::string& instruction)
{
    ILHost& host = lineWnd.Host();
    const ILWindowId window = lineWnd.Window();
    const ILProjectTables tables(host);
    const auto function = tables.Function(host.SearchFUN(window, instruction));
    if (!function) {
        // An operator of the list that the environment does not know would otherwise do nothing at all.
        ShowILEntryMessage(host, kILMsgBadName, ILUpperCp949(instruction));
        return;
    }
    std::uint32_t typeMask = function->typeMask.get();
    std::uint16_t arrayCount = function->arrayCount.get();
    // Functions of these kinds describe their operand in the first parameter record, so its mask
    // and array count replace those of the function. If that record is absent both become 0.
    if (function->kind >= 17 && function->kind <= 48) {
        const auto first = tables.FunctionParam(*function, 0);
        typeMask = first ? first->typeMask.get() : 0;
        arrayCount = first ? first->arrayCount.get() : 0;
    }
    ILEntryBuffers& entry = ILGetEntryBuffers();
    ILPendingOperandEdit& pending = ILGetPendingOperandEdit();
    const std::string name = ILUpperCp949(instruction);
    entry.functionName = name;
    // When an existing line is being edited, its operand is the starting choice for the variable
    // list.
    std::string chosen = pending.pending ? pending.operand : std::string();
    int answer = 0;
    if (IlEntryIsJumpInstruction(name)) {
        CILJumpLabelDialog dialog(lineWnd, owner ? owner : &lineWnd);
        answer = RunILEntryDialog(dialog);
        chosen = dialog.Chosen();
    } else {
        answer = host.SelectVariableDialog(window, typeMask, arrayCount, chosen);
    }
    if (answer != 1) {
        // Cancelling drops the pending edit, so the next choice is not taken for a rewrite of this
        // line.
        pending = {};
        return;
    }
    // A name that does not fit the operand field is refused, never cut to another name.
    if (chosen.size() > kILOperandLimit) {
        ShowILEntryMessage(host, kILMsgOperandTooLong);
        return;
    }
    // A block call goes on to the call dialog of the instance's block, or declares the instance
    // first, as the call typed does: its line is entered as that text.
    if (name == "CAL" || name == "CALC" || name == "CALN") {
        pending = {};
        // CAL with the choice T1 becomes the text "CAL T1".
        entry.statementText = name + " " + chosen;
        SendILEntryRequest(lineWnd, 0x447, 0x463);
        return;
    }
    entry.operands.Clear();
    entry.operands.text[0] = chosen;
    // With an edit pending, insert mode sends 0x44D; with none it sends 0x453. Replace mode sends
    // 0x448 in both cases.
    if (SendILEntryRequest(lineWnd, 0x453, 0x448, pending.pending, 0x44D) == 0) {
        return; // refused: the reason was shown, the pending edit stays
    }
    pending = {};
    MarkILEntryWritten(lineWnd);
}

// The pending edit is filled before the call because SelectILOperand reads it twice: for the
// starting operand and to pick the rewrite message.
void PresetILEntryFromLine(CILLineWindow& lineWnd, const ILLine& record)
{
    ILPendingOperandEdit& pending = ILGetPendingOperandEdit();
    pending.pending = true;
    pending.operand = ILGetText(record.operand);
    SelectILOperand(lineWnd, &lineWnd, ILGetText(record.instruction));
}

// The pointer leads into the shared buffer's string and holds only until that name is next
// changed, so a caller that needs it longer must copy it.
extern "C" __attribute__((visibility("default"))) const char* gRFUNNAME()
{
    return ILGetEntryBuffers().functionName.c_str();
}
