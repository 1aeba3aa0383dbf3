// A paste into the second program, with typing as its oracle: a paste is an entry of its lines, so
// the lines it brings are taken exactly when typing each of them into the same program takes it,
// with the same messages and the same questions asked about names nothing declares. The program
// typed into is a copy of the second as it is saved just before the paste, given first the
// declarations the clip brings (the environment's half of a paste, which comes before its lines are
// checked); the lines are typed into its statement box as the statement box shows them, one after
// the other until one is refused, with every entry dialog they open answered by Enter and every
// question (the block list, a declaration) answered as the paste's are.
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

bool PasteIntoSecondAsTyped(VorbelEditingSession& s, bool declare)
{
    if (s.second == 0) {
        RC_ASSERT(s.frame->OpenProgram(QString::fromStdString(s.secondPath)));
        s.second = s.frame->GetActiveILWindow();
        RC_ASSERT(s.second != s.window);
    }
    s.Activate(s.second);
    RC_ASSERT(s.frame->RunCommand(ilcmd::kSaveProgram) == 1);

    // The clip the paste will take, with its lines.
    const ILBlockId clip = ILBlockEdit::ReadILClipFile(*s.host, s.second);
    std::uint32_t offset = 0;
    std::vector<ILLine> lines;
    const bool sound = clip != 0 && ILBlockEdit::ReadILClipLines(*s.host, clip, offset, lines) && !lines.empty();

    // The questions answered alike: the first block of the list and the first type a declaration
    // offers, or both cancelled; the entry dialogs typing opens are answered by Enter.
    const bool acceptBefore = s.acceptDialogs;
    s.acceptDialogs = true;
    s.declareAnswer = declare;
    s.host->SetListChoice(-1, declare ? 0 : -1);

    VorbelEntrySeen typed;
    std::string refusedStatement;
    if (sound) {
        const std::string oraclePath = s.dir.filePath(QStringLiteral("oracle.src")).toStdString();
        for (const std::string& suffix : {std::string(), std::string(".var")}) {
            QFile::remove(QString::fromStdString(oraclePath + suffix));
            if (QFile::exists(QString::fromStdString(s.secondPath + suffix)))
                RC_ASSERT(QFile::copy(QString::fromStdString(s.secondPath + suffix),
                                      QString::fromStdString(oraclePath + suffix)));
        }
        RC_ASSERT(s.frame->OpenProgram(QString::fromStdString(oraclePath)));
        const ILWindowId oracle = s.frame->GetActiveILWindow();
        RC_ASSERT(oracle != s.second);
        s.host->PasteSymbolTable(oracle, clip, 0, 0, 0);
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
        s.Activate(oracle);
        RC_ASSERT(s.frame->RunCommand(ilcmd::kSaveProgram) == 1);
        RC_ASSERT(s.frame->CloseILWindow(oracle));
    }
    if (clip != 0)
        s.host->BlockFree(clip);

    s.Activate(s.second);
    const std::string before = VorbelWindowRecords(*s.host, s.second);
    const std::size_t depth = s.host->UndoDepth(s.second);
    const VorbelEntrySeen pasted = VorbelWatchEntry(s, [&] {
        s.RunMenuCommand(ilcmd::kPaste);
        return s.host->UndoDepth(s.second) != depth;
    });
    s.declareAnswer.reset();
    s.acceptDialogs = acceptBefore;
    s.host->SetListChoice(-1, -1);
    if (!sound) {
        // Nothing to paste, nothing pasted.
        RC_ASSERT(!pasted.taken);
        RC_ASSERT(VorbelWindowRecords(*s.host, s.second) == before);
        return false;
    }
    if (pasted.taken != typed.taken || pasted.messages != typed.messages || pasted.blockList != typed.blockList ||
        pasted.declaration != typed.declaration) {
        std::string clipText;
        for (const ILLine& line : lines)
            clipText += ILGetText(line.instruction) + " " + ILGetText(line.operand) + " | ";
        RC_LOG() << "clip: " << clipText << "\nsecond: " << VorbelRecordsText(before) << "\ntyped: " << typed
                 << "\npasted: " << pasted << "\n";
        RC_FAIL("a paste is not the entry typing its lines makes");
    }
    if (!pasted.taken)
        RC_ASSERT(VorbelWindowRecords(*s.host, s.second) == before);
    return pasted.taken;
}
