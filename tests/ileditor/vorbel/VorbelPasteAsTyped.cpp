// A paste into a target program, with typing as its oracle: a paste is an entry of its lines, so
// the lines it brings are taken exactly when typing each of them into the same program takes it,
// with the same messages, the same questions asked about names nothing declares, and the same
// declarations made. The program typed into is a copy of the target as it is saved just before the
// paste, given first the declarations that the program the lines were copied from had at the copy
// (read from that program's variable list, not through the paste's own services) for the names the
// lines use that the copy does not declare: a name the target declares keeps its own declaration,
// as typing the line there would. The lines are typed into its statement box as the statement box
// shows them, one after the other until one is refused, with every entry dialog they open answered
// by Enter and every question (the block list, a declaration) answered as the paste's are.
#include "tests/ileditor/vorbel/VorbelEditingSession.h"

#include "ileditor/files/ILRecords.h"
#include "ileditor/linewindow/ILBlockEdit.h"
#include "ileditor/shell/ILCommandIds.h"
#include "tests/ileditor/vorbel/VorbelLines.h"

#include <rapidcheck.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// What an entry showed and asked while it ran.
struct VorbelEntrySeen {
    bool taken = false;
    std::set<std::string> messages; // a dialog that refuses Enter again shows its message again
    bool blockList = false;
    bool declaration = false;
    std::string refused; // the statement typing refused
};

std::ostream& operator<<(std::ostream& os, const VorbelEntrySeen& seen)
{
    os << (seen.taken ? "taken" : "refused");
    if (!seen.refused.empty())
        os << " at \"" << seen.refused << "\"";
    for (const std::string& message : seen.messages)
        os << ", message \"" << message << "\"";
    return os << (seen.blockList ? ", block list asked" : "") << (seen.declaration ? ", declaration asked" : "");
}

VorbelEntrySeen VorbelWatchEntry(VorbelEditingSession& s, const std::function<bool()>& entry)
{
    const std::size_t messages = s.host->MessagesShown().size();
    const int lists = s.host->FunctionBlockListsShown();
    const int declarations = s.declarationsAsked;
    VorbelEntrySeen seen;
    seen.taken = entry();
    const std::vector<std::string>& shown = s.host->MessagesShown();
    seen.messages.insert(shown.begin() + static_cast<std::ptrdiff_t>(messages), shown.end());
    seen.blockList = s.host->FunctionBlockListsShown() != lists;
    seen.declaration = s.declarationsAsked != declarations;
    return seen;
}

// The statement box's text of a line (rows records), as the box shows the caret line: a label with
// its colon, a comment mark as typed, else the instruction and the operands joined by commas (the
// current result, "^CR", not written).
std::string VorbelStatementOf(const ILLine* records, std::size_t rows)
{
    const std::string instruction = ILGetText(records[0].instruction);
    const std::string operand = ILGetText(records[0].operand);
    if (instruction == "#")
        return operand + ":";
    if (instruction == "^/*")
        return "/*";
    if (instruction == "^*/")
        return "*/";
    std::string text = instruction;
    bool first = true;
    for (std::size_t i = 0; i < rows; ++i) {
        const std::string next = ILGetText(records[i].operand);
        if (next == "^CR" || next.empty())
            continue;
        text += (first ? " " : ",") + next;
        first = false;
    }
    return text;
}

} // namespace

namespace {

// The variables a line's records name as a user reads them: an operand's name, an instance's or an
// array's before its member or index, and a named index; not labels, jump targets, literals, direct
// addresses or numbers. Each once, in the order the records name them.
std::vector<std::string> VorbelNamesTheLinesUse(const std::vector<ILLine>& lines)
{
    static const std::set<std::string> kNoVariable = {"NOP",   "END",  "#",    "^^",    "^/*",   "^*/",
                                                      "JMP",   "JMPC", "JMPN", "JMPNC", "SCAL",  "SCALC",
                                                      "SCALN", "RET",  "RETC", "RETN",  "RETNC", ")"};
    const auto first = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x80 || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    const auto next = [&](char c) { return first(c) || (c >= '0' && c <= '9'); };
    std::vector<std::string> names;
    const auto add = [&](const std::string& name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    std::string lineInstruction;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string instruction = ILGetText(lines[i].instruction);
        if (instruction != "@")
            lineInstruction = instruction;
        const std::string operand = ILGetText(lines[i].operand);
        if (kNoVariable.count(lineInstruction) != 0 || operand.empty() || !first(operand[0]) ||
            operand.find('#') != std::string::npos)
            continue;
        std::size_t end = 0;
        while (end < operand.size() && next(operand[end]))
            ++end;
        add(operand.substr(0, end));
        const std::size_t open = operand.find('[');
        const std::size_t close = operand.find(']', open);
        if (open != std::string::npos && close != std::string::npos && close > open + 1 && first(operand[open + 1]))
            add(operand.substr(open + 1, close - open - 1));
    }
    return names;
}

// Declares in window the names the lines use that the program the clip was copied from declared at
// the copy and window does not declare: their records as that program held them.
void VorbelDeclareAsCopied(VorbelEditingSession& s, ILWindowId window, const std::vector<ILLine>& lines)
{
    for (const std::string& name : VorbelNamesTheLinesUse(lines)) {
        const auto copied = s.clipSource.find(name);
        if (copied == s.clipSource.end() || s.host->SearchTable(window, name) >= 0)
            continue;
        const ILBlockId block = s.host->BlockAlloc(copied->second.size());
        RC_ASSERT(block != 0u);
        const ILBlockView view = s.host->BlockLock(block);
        std::copy(copied->second.begin(), copied->second.end(), view.data);
        s.host->BlockUnlock(block);
        if (s.host->MemCount(ILHost::kVariableArray, window) == 0)
            RC_ASSERT(s.host->MemCreate(ILHost::kVariableArray, window, 0, sizeof(ILVariableRecord)));
        RC_ASSERT(s.host->MemInsert(ILHost::kVariableArray, window, s.host->MemCount(ILHost::kVariableArray, window), 1,
                                    block, 0));
        s.host->BlockFree(block);
    }
}

} // namespace

bool PasteIntoTargetAsTyped(VorbelEditingSession& s, int target, bool declare, bool undo)
{
    const std::string reach = std::string("paste into the ") + (target == 0 ? "second" : "third") + ": ";
    ILWindowId& window = s.Target(target);
    const std::string& targetPath = s.TargetPath(target);
    if (window == 0) {
        RC_ASSERT(s.frame->OpenProgram(QString::fromStdString(targetPath)));
        window = s.frame->GetActiveILWindow();
        RC_ASSERT(window != s.window);
    }
    s.Activate(window);
    RC_ASSERT(s.frame->RunCommand(ilcmd::kSaveProgram) == 1);

    // The clip the paste will take, with its lines.
    const ILBlockId clip = ILBlockEdit::ReadILClipFile(*s.host, window);
    std::uint32_t offset = 0;
    std::vector<ILLine> lines;
    const bool sound = clip != 0 && ILBlockEdit::ReadILClipLines(*s.host, clip, offset, lines) && !lines.empty();
    if (clip != 0)
        s.host->BlockFree(clip);

    // The questions answered alike: the first block of the list and the first type a declaration
    // offers, or both cancelled; the entry dialogs typing opens are answered by Enter.
    const bool acceptBefore = s.acceptDialogs;
    s.acceptDialogs = true;
    s.declareAnswer = declare;
    s.host->SetListChoice(-1, declare ? 0 : -1);

    VorbelEntrySeen typed;
    std::vector<std::string> typedDeclarations;
    std::string refusedStatement;
    if (sound) {
        const std::string oraclePath = s.dir.filePath(QStringLiteral("oracle.src")).toStdString();
        for (const std::string& suffix : {std::string(), std::string(".var")}) {
            QFile::remove(QString::fromStdString(oraclePath + suffix));
            if (QFile::exists(QString::fromStdString(targetPath + suffix)))
                RC_ASSERT(QFile::copy(QString::fromStdString(targetPath + suffix),
                                      QString::fromStdString(oraclePath + suffix)));
        }
        RC_ASSERT(s.frame->OpenProgram(QString::fromStdString(oraclePath)));
        const ILWindowId oracle = s.frame->GetActiveILWindow();
        RC_ASSERT(oracle != window);
        VorbelDeclareAsCopied(s, oracle, lines);
        auto* box = s.frame->GetSubWindow(oracle)->widget()->findChild<QComboBox*>(QStringLiteral("ILStatementCombo"));
        RC_ASSERT(box != nullptr);
        typed = VorbelWatchEntry(s, [&] {
            for (std::size_t i = 0; i < lines.size();) {
                const auto rows =
                    std::clamp<std::size_t>(static_cast<std::size_t>(lines[i].rows.get()), 1, lines.size() - i);
                // A whole-line comment is written from the comment box, and neither checked nor asked about.
                if (ILGetText(lines[i].instruction) != "^^") {
                    const std::string statement = VorbelStatementOf(&lines[i], rows);
                    const std::size_t depth = s.host->UndoDepth(oracle);
                    box->lineEdit()->setFocus();
                    box->lineEdit()->clear();
                    VorbelTypeKeys(box, QString::fromStdString(statement));
                    VorbelPressEnter(box);
                    QApplication::processEvents();
                    if (s.host->UndoDepth(oracle) == depth) {
                        refusedStatement = statement;
                        return false;
                    }
                }
                i += rows;
            }
            return true;
        });
        typed.refused = refusedStatement;
        typedDeclarations = VorbelDeclaredIn(s, oracle);
        s.Activate(oracle);
        RC_ASSERT(s.frame->RunCommand(ilcmd::kSaveProgram) == 1);
        RC_ASSERT(s.frame->CloseILWindow(oracle));
    }

    s.Activate(window);
    const std::string before = VorbelWindowRecords(*s.host, window);
    const std::vector<std::string> declaredBefore = VorbelDeclaredIn(s, window);
    const std::size_t depth = s.host->UndoDepth(window);
    const VorbelEntrySeen pasted = VorbelWatchEntry(s, [&] {
        s.RunMenuCommand(ilcmd::kPaste);
        return s.host->UndoDepth(window) != depth;
    });
    s.declareAnswer.reset();
    s.acceptDialogs = acceptBefore;
    s.host->SetListChoice(-1, -1);
    const std::vector<std::string> declaredAfter = VorbelDeclaredIn(s, window);
    if (!sound) {
        // Nothing to paste, nothing pasted.
        RC_ASSERT(!pasted.taken);
        RC_ASSERT(VorbelWindowRecords(*s.host, window) == before);
        RC_ASSERT(declaredAfter == declaredBefore);
        VorbelReached(reach + "nothing to paste");
        return false;
    }
    const auto list = [](const std::vector<std::string>& texts) {
        std::string text;
        for (const std::string& t : texts)
            text += t + "; ";
        return text;
    };
    if (pasted.taken != typed.taken || pasted.messages != typed.messages || pasted.blockList != typed.blockList ||
        pasted.declaration != typed.declaration || (pasted.taken && declaredAfter != typedDeclarations)) {
        std::string clipText;
        for (const ILLine& line : lines)
            clipText += ILGetText(line.instruction) + " " + ILGetText(line.operand) + " | ";
        RC_LOG() << "clip: " << clipText << "\ntarget: " << VorbelRecordsText(before) << "\ntyped: " << typed
                 << "\npasted: " << pasted << "\ndeclared by typing: " << list(typedDeclarations)
                 << "\ndeclared by the paste: " << list(declaredAfter) << "\n";
        RC_FAIL("a paste is not the entry typing its lines makes");
    }
    if (!pasted.taken) {
        // A refused paste changes nothing: neither the lines nor the declarations.
        RC_ASSERT(VorbelWindowRecords(*s.host, window) == before);
        if (declaredAfter != declaredBefore) {
            RC_LOG() << "before: " << list(declaredBefore) << "\nafter: " << list(declaredAfter) << "\n";
            RC_FAIL("a refused paste declared names");
        }
        VorbelReached(reach + "refused");
        return false;
    }
    if (undo) {
        // The undo of the paste gives back the lines and the declarations of before it.
        RC_ASSERT(s.RunMenuCommand(ilcmd::kUndo));
        RC_ASSERT(s.host->UndoDepth(window) == depth);
        RC_ASSERT(VorbelWindowRecords(*s.host, window) == before);
        const std::vector<std::string> undone = VorbelDeclaredIn(s, window);
        if (undone != declaredBefore) {
            RC_LOG() << "before the paste: " << list(declaredBefore) << "\nafter its undo: " << list(undone) << "\n";
            RC_FAIL("the undo of a paste left what it declared");
        }
    }
    VorbelReached(reach + "taken");
    return true;
}
