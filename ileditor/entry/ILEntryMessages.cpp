#include "ileditor/entry/ILEntryMessages.h"

#include "ileditor/entry/CILEntryDialogs.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/linewindow/ILBlockEdit.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/files/ILEndGuards.h"
#include "ileditor/entry/ILEntryControls.h"
#include "ileditor/entry/ILEntryWriter.h"
#include "ileditor/files/ILLineStore.h"
#include "ileditor/shell/ILShellMessages.h"
#include "ileditor/files/ILSideTableUpkeep.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/linewindow/ILUndo.h"
#include "ileditor/host/ILWindowState.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

enum : std::uint32_t {
    kIlReplaceLabel = 0x444,
    kIlInsertComment = 0x445,
    kIlEnterStatement = 0x447,
    kIlReplaceFunction = 0x448,
    kIlReplaceFBCall = 0x449,
    kIlInsertLabel = 0x44A,
    kIlDeleteLine = 0x44B,
    kIlRewriteFunction = 0x44D,
    kIlRewriteFBCall = 0x44E,
    kIlDeleteBlock = 0x452,
    kIlInsertFunction = 0x453,
    kIlInsertFBCall = 0x454,
    kIlRewriteLabel = 0x455,
    kIlStoreComment = 0x456,
    kIlReplaceStatement = 0x463,
};

// The function-block selection list of the view's toolbar.
constexpr std::intptr_t kIlFBSelectionCommand = 32868;

} // namespace

// The entry requests in one place: each locks the window's records for the write only, so that an
// entry dialog opened afterwards finds them unlocked.
class CILEntryRequests {
public:
    explicit CILEntryRequests(CILLineWindow& window) : m_window(window), m_host(window.Host()), m_id(window.Window())
    {
        CILStateLock lock(m_host, m_id);
        if (const ILEditState* pState = lock.State()) {
            m_oldCaret = pState->caretLine;
            m_oldCount = pState->lineCount;
            m_oldRows = pState->caretRows;
        }
    }

    std::intptr_t Handle(std::uint32_t msg);

private:
    // Shows why an entry was refused (a refusal without a message id was told already or cancelled).
    void ShowRefusal(const ILCheckResult& refusal);
    // The caret line may be replaced: not the trailing record, and never the END line during a
    // run-time edit (16836).
    bool Guard();
    // After a write: the ranges follow the records, the caret is scrolled into view, the breakpoints
    // and side tables follow the change of mode (ILSideTableUpkeep's) at the caret line it was made
    // at, the boxes show the caret line and the status bar its number.
    void Refresh(int mode);
    // The undo events around the messages: a line inserted (when the caret moved), and the caret line
    // saved before it is rewritten in place and recorded once it was.
    void RecordInsertedLine();
    std::string SaveLineForRewrite();
    void RecordRewrite(std::string& file, int done);
    // Runs a write of the entry writer on the locked state; 1 when done (a refusal shown).
    template <typename Fn> int RunWrite(Fn&& write);
    // Insert, then the old caret line deleted.
    template <typename Fn> int Replace(Fn&& write);
    // The second half of a replace: the old line, now under the caret, goes; the END line is looked
    // for again when it lay below the line that was replaced.
    void DeleteReplacedILLine(std::uint32_t oldLine);
    int InsertCommentRow(std::string_view instruction, std::string_view comment);
    int EnterStatement(bool replace);
    int DeleteLine();

    CILLineWindow& m_window;
    ILHost& m_host;
    ILWindowId m_id;
    std::uint32_t m_oldCaret = 0; // the caret line before the request
    std::uint32_t m_oldCount = 0; // lineCount before the request
    std::uint32_t m_oldRows = 1;  // the caret line's rows before the request
};

void CILEntryRequests::ShowRefusal(const ILCheckResult& refusal)
{
    if (refusal.messageId != 0) {
        ShowILEntryMessage(m_host, refusal.messageId, refusal.messageArg, 0, refusal.messageArg2);
    }
}

bool CILEntryRequests::Guard()
{
    CILStateLock lock(m_host, m_id);
    const ILEditState* pState = lock.State();
    if (!pState || pState->lineCount == 0 || pState->caretLine + 1 >= pState->lineCount) {
        return false;
    }
    if (m_host.gRhwndOnLineEdit() != 0 && ILEndGuards::IsNotILEndLine(m_host, m_id, pState->caretLine) == 0) {
        ShowILEntryMessage(m_host, ILEndGuards::kStrEndInRunTimeEdit);
        return false;
    }
    return true;
}

void CILEntryRequests::Refresh(int mode)
{
    m_window.RefreshAfterEdit(m_oldCaret, mode, m_oldRows, m_oldCount);
}

void CILEntryRequests::RecordInsertedLine()
{
    CILStateLock lock(m_host, m_id);
    if (lock.State() && lock.State()->caretLine != m_oldCaret) {
        ILUndo::AddILLineUndoEvent(m_host, m_id, m_oldCaret, {}, ILUndo::kLineInserted);
    }
}

std::string CILEntryRequests::SaveLineForRewrite()
{
    std::string file;
    CILStateLock lock(m_host, m_id);
    if (lock.State()) {
        ILUndo::SaveILUndoLines(m_host, m_id, *lock.State(), ILUndo::kLineRewritten, file);
    }
    return file;
}

void CILEntryRequests::RecordRewrite(std::string& file, int done)
{
    if (file.empty()) {
        return;
    }
    if (done) {
        ILUndo::AddILLineUndoEvent(m_host, m_id, m_oldCaret, file, ILUndo::kLineRewritten);
    } else {
        std::remove(file.c_str());
    }
}

template <typename Fn> int CILEntryRequests::RunWrite(Fn&& write)
{
    ILWriteResult result;
    {
        CILStateLock lock(m_host, m_id);
        ILEditState* pState = lock.State();
        if (!pState) {
            return 0;
        }
        result = write(*pState, ILGetEntryBuffers());
    }
    if (!result.done) {
        ShowRefusal(result.refusal);
        return 0;
    }
    return 1;
}

template <typename Fn> int CILEntryRequests::Replace(Fn&& write)
{
    std::uint32_t oldLine = 0;
    {
        CILStateLock lock(m_host, m_id);
        if (!lock.State()) {
            return 0;
        }
        oldLine = lock.State()->caretLine;
    }
    if (!RunWrite(std::forward<Fn>(write))) {
        return 0;
    }
    DeleteReplacedILLine(oldLine);
    return 1;
}

void CILEntryRequests::DeleteReplacedILLine(std::uint32_t oldLine)
{
    CILStateLock lock(m_host, m_id);
    ILEditState& state = *lock.State();
    // The END line goes only once it has really been replaced.
    ILEndGuards::ForgetILEndLine(m_host, m_id, state, state.caretLine);
    ILEntryWriter::DeleteILStatement(m_host, m_id, state, ILUndo::kLineReplaced);
    if (state.endLine != ILLineStore::kNoEndLine && state.endLine > oldLine) {
        ILLineStore::FindILEndLine(m_host, m_id, state);
    }
}

int CILEntryRequests::InsertCommentRow(std::string_view instruction, std::string_view comment)
{
    CILStateLock lock(m_host, m_id);
    ILEditState* pState = lock.State();
    if (!pState) {
        return 0;
    }
    if (instruction == "^^") {
        return ILBlockEdit::InsertILCommentLine(m_host, m_id, *pState, comment);
    }
    return ILBlockEdit::InsertILCommentMark(m_host, m_id, *pState, instruction == "^*/");
}

int CILEntryRequests::EnterStatement(bool replace)
{
    ILTypedDecision decision;
    const std::string text = ILGetEntryBuffers().statementText;
    ILWriteResult result;
    std::uint32_t oldLine = 0;
    {
        CILStateLock lock(m_host, m_id);
        ILEditState* pState = lock.State();
        if (!pState) {
            return 0;
        }
        oldLine = pState->caretLine;
        result = ILEntryWriter::EnterILStatementText(m_host, m_id, *pState, ILGetEntryBuffers(), text, &decision);
    }
    int done = result.done;
    if (!done) {
        ShowRefusal(result.refusal);
    }
    ILEntryBuffers& entry = ILGetEntryBuffers();
    switch (decision.action) {
    case ILTypedAction::CommentOpen: done = InsertCommentRow("^/*", {}); break;
    case ILTypedAction::CommentClose: done = InsertCommentRow("^*/", {}); break;
    case ILTypedAction::FunctionDialog:
        if (SelectILEntryFunction(m_host, m_id, decision.functionName)) {
            OpenILFunctionEntry(m_window, GetILFunctionEntryClass(*ILGetEntryFunction().function), 2);
        }
        return 0;
    case ILTypedAction::OperandSelection: SelectILOperand(m_window, &m_window, decision.functionName); return 0;
    case ILTypedAction::FBCall:
        if (!decision.slotTexts.empty()) {
            ILCurrentInstanceName() = decision.slotTexts.front();
        }
        if (result.followUp == ILWriteResult::FollowUp::BlockCallDialog &&
            SelectILEntryBlock(m_host, m_id, entry.blockTypeName)) {
            OpenILFBCallEntry(m_window, GetILFBEntryClass(), 2);
        } else if (result.followUp == ILWriteResult::FollowUp::BlockSelection) {
            if (auto* pView = dynamic_cast<CILView*>(m_window.parentWidget())) {
                pView->sendMessage(ilmsg::kCommand, kIlFBSelectionCommand, 0);
            }
        }
        return 0;
    default: break;
    }
    if (!done) {
        return 0;
    }
    if (replace) {
        DeleteReplacedILLine(oldLine);
    }
    return 1;
}

int CILEntryRequests::DeleteLine()
{
    {
        CILStateLock lock(m_host, m_id);
        ILEditState* pState = lock.State();
        if (!pState) {
            return 0;
        }
        if (pState->blockSelected) {
            if (m_host.gRhwndOnLineEdit() != 0 &&
                ILEndGuards::HasNoILEndLine(m_host, m_id, pState->selFirst,
                                            static_cast<std::int32_t>(pState->selCount)) == 0) {
                ShowILEntryMessage(m_host, ILEndGuards::kStrEndInRunTimeEdit);
                return 0;
            }
        }
    }
    bool block = false;
    {
        CILStateLock lock(m_host, m_id);
        block = lock.State()->blockSelected != 0;
    }
    if (block) {
        return static_cast<int>(m_window.sendMessage(kIlDeleteBlock, 0, 1));
    }
    if (!Guard()) {
        return 0;
    }
    CILStateLock lock(m_host, m_id);
    ILEditState& state = *lock.State();
    ILEndGuards::ForgetILEndLine(m_host, m_id, state, state.caretLine);
    return ILEntryWriter::DeleteILStatement(m_host, m_id, state, ILUndo::kLineDeleted);
}

std::intptr_t CILEntryRequests::Handle(std::uint32_t msg)
{
    ILEntryBuffers& entry = ILGetEntryBuffers();
    int done = 0;
    int mode = ILSideTableUpkeep::kInserted;
    bool inserts = false; // a line inserted before the caret line: undone by deleting it
    std::string rewriteFile;
    switch (msg) {
    case kIlReplaceLabel:
        if (!Guard()) {
            return 0;
        }
        mode = ILSideTableUpkeep::kReplaced;
        done = Replace([&](ILEditState& s, ILEntryBuffers& e) {
            return ILEntryWriter::InsertILLabelLine(m_host, m_id, s, e, e.statementText);
        });
        break;
    case kIlInsertComment: {
        const std::string comment = entry.commentText;
        inserts = true;
        done = InsertCommentRow("^^", comment);
        if (done) {
            entry.commentText.clear();
        }
        break;
    }
    case kIlEnterStatement:
        inserts = true;
        done = EnterStatement(false);
        break;
    case kIlReplaceStatement:
        if (!Guard()) {
            return 0;
        }
        mode = ILSideTableUpkeep::kReplaced;
        done = EnterStatement(true);
        break;
    case kIlReplaceFunction:
    case kIlReplaceFBCall:
        if (!Guard()) {
            return 0;
        }
        mode = ILSideTableUpkeep::kReplaced;
        done = Replace([&](ILEditState& s, ILEntryBuffers& e) {
            return msg == kIlReplaceFunction ? ILEntryWriter::InsertILFunctionLine(m_host, m_id, s, e)
                                             : ILEntryWriter::InsertILFBCallLine(m_host, m_id, s, e);
        });
        break;
    case kIlInsertLabel:
        inserts = true;
        done = RunWrite([&](ILEditState& s, ILEntryBuffers& e) {
            return ILEntryWriter::InsertILLabelLine(m_host, m_id, s, e, e.statementText);
        });
        break;
    case kIlDeleteLine: {
        std::uint32_t first = m_oldCaret;
        {
            CILStateLock lock(m_host, m_id);
            if (lock.State() && lock.State()->blockSelected) {
                first =
                    static_cast<std::uint32_t>(std::max(0, std::min(lock.State()->selFirst, lock.State()->selLast)));
            }
        }
        if (!DeleteLine()) {
            return 0;
        }
        // The records deleted begin at the first selected one, or at the caret line.
        m_oldCaret = first;
        Refresh(ILSideTableUpkeep::kDeleted);
        return 1;
    }
    case kIlRewriteFunction:
        mode = ILSideTableUpkeep::kRewritten;
        rewriteFile = SaveLineForRewrite();
        done = RunWrite([&](ILEditState& s, ILEntryBuffers& e) {
            return ILEntryWriter::RewriteILFunctionLine(m_host, m_id, s, e);
        });
        RecordRewrite(rewriteFile, done);
        break;
    case kIlRewriteFBCall:
        mode = ILSideTableUpkeep::kRewritten;
        rewriteFile = SaveLineForRewrite();
        done = RunWrite(
            [&](ILEditState& s, ILEntryBuffers& e) { return ILEntryWriter::RewriteILFBCallLine(m_host, m_id, s, e); });
        RecordRewrite(rewriteFile, done);
        break;
    case kIlInsertFunction:
        inserts = true;
        done = RunWrite(
            [&](ILEditState& s, ILEntryBuffers& e) { return ILEntryWriter::InsertILFunctionLine(m_host, m_id, s, e); });
        break;
    case kIlInsertFBCall:
        inserts = true;
        done = RunWrite(
            [&](ILEditState& s, ILEntryBuffers& e) { return ILEntryWriter::InsertILFBCallLine(m_host, m_id, s, e); });
        break;
    case kIlRewriteLabel:
        mode = ILSideTableUpkeep::kRewritten;
        rewriteFile = SaveLineForRewrite();
        done = RunWrite([&](ILEditState& s, ILEntryBuffers& e) {
            return ILEntryWriter::RewriteILLabelLine(m_host, m_id, s, e, e.statementText);
        });
        RecordRewrite(rewriteFile, done);
        break;
    case kIlStoreComment: {
        const int stored = StoreILLineComment(m_window, entry.commentText);
        Refresh(-1);
        return stored;
    }
    default: return 0;
    }
    if (!done) {
        return 0;
    }
    if (inserts) {
        RecordInsertedLine();
    }
    Refresh(mode);
    return 1;
}

namespace {

// What the line window hands the entry controls: filling the boxes from the caret line, and the
// dialog of a double-clicked line while editing.
void IlEntryDoubleClick(CILLineWindow& window, int mode, std::uint32_t)
{
    if (mode != 0) {
        return; // forcing a value while monitoring belongs to monitoring
    }
    const int kind = GetILLineCallKind(window);
    if (kind >= 1 && kind <= 8) {
        OpenILFunctionEntry(window, kind, 1);
    } else if (kind >= 9) {
        OpenILFBCallEntry(window, kind - 10, 1);
    }
}

[[maybe_unused]] const bool kIlEntryHooksInstalled = [] {
    CILLineWindow::SetLineInputFiller([](CILLineWindow& window) { ShowILLineInInput(&window); });
    CILLineWindow::SetDoubleClickHandler(IlEntryDoubleClick);
    return true;
}();

} // namespace

bool HandleILEntryMessage(CILLineWindow& window, std::uint32_t msg, std::intptr_t, std::intptr_t, std::intptr_t& result)
{
    switch (msg) {
    case kIlReplaceLabel:
    case kIlInsertComment:
    case kIlEnterStatement:
    case kIlReplaceFunction:
    case kIlReplaceFBCall:
    case kIlInsertLabel:
    case kIlDeleteLine:
    case kIlRewriteFunction:
    case kIlRewriteFBCall:
    case kIlInsertFunction:
    case kIlInsertFBCall:
    case kIlRewriteLabel:
    case kIlStoreComment:
    case kIlReplaceStatement: break;
    default: return false;
    }
    result = CILEntryRequests(window).Handle(msg);
    return true;
}
