#pragma once
// The editing session the IL editor's random sequences drive (VorbelRandomSequenceTest.cpp), and the
// rules checked after their operations (VorbelRandomSequenceRules.cpp): vorbel on the real plug-in
// with the sequence's program open, what the rules remember of the window's past, and the model
// that says which operations may come next.
#include "ileditor/files/ILRecords.h"
#include "ileditor/host/ILWindowState.h"
#include "ileditor/shell/CQtMenuItems.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The reach of the random test: how often each branch it claims was taken (each program copied
// from, each paste target, each statement typed and its outcome, each dialog answered), counted in
// every run and printed at its end when ZARVO_RANDOM_REACH is set, so that a branch never taken shows
// as a claim the test does not test.
inline std::map<std::string, std::uint64_t>& VorbelReach()
{
    static std::map<std::string, std::uint64_t> counts;
    return counts;
}
inline void VorbelReached(const std::string& branch)
{
    ++VorbelReach()[branch];
}

// The program every sequence starts from: the sample's lines with a label, a block call, a jump
// and the END line.
inline std::vector<ILLine> VorbelRandomProgram(const std::vector<ILLine>& sample)
{
    std::vector<ILLine> lines = sample;
    lines.push_back(ILMakeLine(1, "#", "LOOP"));
    lines.push_back(ILMakeLine(3, "CAL", "T1"));
    lines.push_back(ILMakeLine(3, "@", "START"));
    lines.push_back(ILMakeLine(3, "@", "T#5S"));
    lines.push_back(ILMakeLine(1, "JMPC", "LOOP"));
    lines.push_back(ILMakeLine(1, "END"));
    return lines;
}

// Where a sequence's program files go: a folder in memory where the system has one. Each save,
// run-time edit and close writes its files as the editor always does (a new file, flushed to its
// disk, renamed over the old); on a disk the flushes waited for the disk most of the run's time,
// in memory they return at once, and the bytes written are the same.
inline QString VorbelSessionFolderTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString folder = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return folder + QStringLiteral("/vorbel-random-XXXXXX");
}

// The editor as the sequences drive it: vorbel on the real plug-in with the program open, and what
// the rules remember of the window's past.
class VorbelEditingSession : public CVorbelWithSample {
public:
    VorbelEditingSession() : CVorbelWithSample(VorbelSessionFolderTemplate())
    {
        const auto sample = VorbelReadSection(path);
        RC_ASSERT(sample.has_value());
        const std::vector<ILLine> lines = VorbelRandomProgram(VorbelLinesOf(sample->records));
        const auto spliced = VorbelProgramWithLines(path, lines);
        RC_ASSERT(spliced.has_value());
        WriteFile(path, *spliced);
        secondPath = dir.filePath("second.src").toStdString();
        WriteFile(secondPath, *spliced);
        // The second program declares TSD as a BOOL of its own: lines naming TSD as an instance are
        // refused there, typed or pasted. The third declares nothing of its own: what a paste brings
        // is declared there as the program it was copied from declares it.
        const std::string declarations = "vorbel-declarations 1\nvariable TSD 0 0\n";
        WriteFile(secondPath + ".var", std::vector<std::uint8_t>(declarations.begin(), declarations.end()));
        thirdPath = dir.filePath("third.src").toStdString();
        WriteFile(thirdPath, *spliced);
        const std::string none = "vorbel-declarations 1\n";
        WriteFile(thirdPath + ".var", std::vector<std::uint8_t>(none.begin(), none.end()));

        VorbelOptions options;
        options.tarquilPath = ZARVO_TARQUIL_PATH;
        options.realMessageBoxes = false;
        RC_ASSERT(vorbel.Start(options, std::string()));
        frame = vorbel.GetMainFrame();
        host = &vorbel.GetHost();
        // The declaration of a name typed (or pasted) that nothing declares: made as the dialogs are
        // answered, with the first type offered, or cancelled.
        host->SetDeclarationChooser([this](const QString&, const std::vector<CVorbelHost::Declaration>& choices) {
            ++declarationsAsked;
            const bool declare = declareAnswer.value_or(acceptDialogs);
            const bool array = !choices.empty() && choices.front().label.startsWith(QStringLiteral("ARRAY"));
            VorbelReached(std::string("declaration dialog: ") + (array ? "ARRAY first, " : "") +
                          (declare ? "declared" : "cancelled"));
            return declare ? 0 : -1;
        });
        frame->resize(900, 700);
        frame->show();
        frame->activateWindow(); // the focus, which the command states ask for, is the active window's
        QApplication::processEvents();
        RC_ASSERT(frame->OpenProgram(QString::fromStdString(path)));
        window = frame->GetActiveILWindow();
        RC_ASSERT(window != 0u);
        HistoryBegins();
        breakRecords = Records();

        // The entry dialogs that typed statements open are modal: they are answered as the sequence
        // says, by Enter or by Escape; a dialog that keeps refusing Enter is cancelled.
        m_answer.setInterval(0);
        QObject::connect(&m_answer, &QTimer::timeout, [this] { AnswerModal(); });
        m_answer.start();
    }

    static void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        std::FILE* file = std::fopen(name.c_str(), "wb");
        RC_ASSERT(file != nullptr);
        RC_ASSERT(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
        std::fclose(file);
    }

    std::string Records() const { return VorbelWindowRecords(*host, window); }

    void Activate(ILWindowId which)
    {
        QMdiSubWindow* sub = frame->GetSubWindow(which);
        RC_ASSERT(sub != nullptr);
        sub->mdiArea()->setActiveSubWindow(sub);
        RC_ASSERT(frame->GetActiveILWindow() == which);
    }

    QAbstractScrollArea* Rows(ILWindowId which) const
    {
        return frame->GetSubWindow(which)->widget()->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
    }

    QComboBox* StatementBox() const
    {
        return frame->GetSubWindow(window)->widget()->findChild<QComboBox*>(QStringLiteral("ILStatementCombo"));
    }

    // A command of the menu, as the user picks it: with the rows focused (clicked first), and only
    // when its item is enabled. False when the item is greyed.
    bool RunMenuCommand(int nID)
    {
        // A click on the rows activates the main window (a dialog may have had it) and focuses them.
        if (QApplication::activeWindow() != frame) {
            frame->activateWindow();
            QApplication::processEvents();
        }
        if (QAbstractScrollArea* rows = Rows(frame->GetActiveILWindow()))
            rows->setFocus();
        frame->UpdateCommandStates();
        for (int submenu = 0; QMenu* menu = frame->GetMenus().GetSubmenu(submenu); ++submenu)
            for (QAction* action : menu->actions())
                if (CQtMenuItems::CommandOf(action) == nID && !action->isEnabled())
                    return false;
        frame->RunCommand(nID);
        return true;
    }

    // A paste target: 0 the second program, 1 the third; its window (0 while it is not open).
    ILWindowId& Target(int which) { return which == 0 ? second : third; }
    const std::string& TargetPath(int which) const { return which == 0 ? secondPath : thirdPath; }

    // Copy or cut (nID) in the window source, as the user picks it from the menu; when it wrote the
    // clip, the declarations of source as they stand are what the clip was copied with. False when
    // the item is greyed.
    bool CopyFrom(ILWindowId source, int nID)
    {
        const std::uint64_t writes = host->ClipWrites();
        if (!RunMenuCommand(nID))
            return false;
        if (host->ClipWrites() != writes) {
            clipSource.clear();
            const std::uint32_t count = host->MemCount(ILHost::kVariableArray, source);
            if (count > 0) {
                RC_ASSERT(host->MemRecordSize(ILHost::kVariableArray, source) == sizeof(ILVariableRecord));
                const ILBlockId block = host->MemRead(ILHost::kVariableArray, source, 0, count);
                const ILBlockView view = host->BlockLock(block);
                RC_ASSERT(view.data != nullptr);
                for (std::uint32_t i = 0; i < count; ++i) {
                    const std::uint8_t* at = view.data + std::size_t{i} * sizeof(ILVariableRecord);
                    clipSource[ILGetText(ILLoadRecord<ILVariableRecord>(at).name)].assign(
                        at, at + sizeof(ILVariableRecord));
                }
                host->BlockUnlock(block);
            }
        }
        return true;
    }

    // The window's lines now start a new undo history (opened, reopened, a run-time edit abandoned).
    void HistoryBegins()
    {
        opened = Records();
        undoSteps.clear();
        historyDepth = host->UndoDepth(window);
        RC_ASSERT(historyDepth == 0u);
        historyRecords = opened;
    }

    void AnswerModal()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // A dialog's tries end with it: the next dialog is often made where it was.
        auto [entry, fresh] = m_tries.try_emplace(dialog, 0);
        if (fresh) {
            QObject::connect(dialog, &QDialog::finished, &m_answer, [this, dialog] { m_tries.erase(dialog); });
            QObject::connect(dialog, &QObject::destroyed, &m_answer, [this, dialog] { m_tries.erase(dialog); });
        }
        // An operation that answers its own dialogs (변수(V)..., the replace) is asked first.
        if (dialogScript && dialogScript(*dialog))
            return;
        int& tries = entry->second;
        if (acceptDialogs && tries < 3) {
            ++tries;
            if (tries == 1 && fillCallInputs)
                FillCallInputs(*dialog);
            QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
            VorbelPressEnter(target);
            return;
        }
        m_tries.erase(dialog);
        dialog->reject();
    }

    // A call dialog of the environment's TON or CTU answered as a lesson writes it: its inputs that
    // are still empty typed in (a start button, the stop button as the counter's reset, a preset).
    static void FillCallInputs(QDialog& dialog)
    {
        if (dialog.objectName() != QStringLiteral("newfb"))
            return;
        const auto* block = dialog.findChild<QLabel*>(QStringLiteral("il201"));
        const QString name = block ? block->text().trimmed() : QString();
        const QStringList inputs = name == QStringLiteral("TON")   ? QStringList{"START", "T#1S"}
                                   : name == QStringLiteral("CTU") ? QStringList{"START", "STOP", "3"}
                                                                   : QStringList{};
        for (int i = 0; i < inputs.size(); ++i) {
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("il%1").arg(102 + i));
            if (edit && edit->text().isEmpty()) {
                edit->setFocus();
                VorbelTypeKeys(edit, inputs[i]);
            }
        }
    }

    std::string secondPath;
    std::string thirdPath;
    CVorbelMainFrame* frame = nullptr;
    CVorbelHost* host = nullptr;
    ILWindowId window = 0;
    ILWindowId second = 0;
    ILWindowId third = 0;
    ILWindowId members = 0; // the program whose member and array lines are pasted into the targets
    // The programs that declare TSD, M, LEVELS and LAMP_TEST each otherwise, opened in the order the
    // sequence first copies from them (0 while not open).
    ILWindowId namesakes[3] = {0, 0, 0};
    // The variable records of the program the clip was last copied from, as they stood at the copy,
    // by name: the declarations the typing oracle of a paste is given.
    std::map<std::string, std::vector<std::uint8_t>> clipSource;
    // The program whose run-time edits give lines to paste into the second, and the names typed there.
    ILWindowId editedProgram = 0;
    int editedNames = 0;
    std::string opened; // the lines the undo history started from
    // The lines an edit is made on, as the user sees them before it: the lines [first, first +
    // replaced) it may take away, and how many it put in their place (known once it is done). The
    // typed statement goes in at the caret line (inserted before it, or in modify mode in its place);
    // the block commands take the selected block, without one the caret line.
    struct EditedLines {
        std::int64_t first = 0;
        std::int64_t replaced = 0;
        std::int64_t count = 0;
        // The edit rewrote the line at first in place (an entry in modify mode, or its undo): that
        // line keeps its breakpoint while it is still a statement.
        bool rewritten = false;
    };
    std::optional<EditedLines> edited;
    // Each step that an undo may still take back, the last step's last: the lines before it, and
    // the lines it was made on; and the history's depth and lines when last looked at.
    struct UndoStep {
        std::string records;
        std::optional<EditedLines> edited;
    };
    std::vector<UndoStep> undoSteps;
    bool undone = false; // the operation was an undo that took a step back
    std::size_t historyDepth = 0;
    std::string historyRecords;
    std::optional<std::string> runBegin; // the lines at the open run-time edit's begin
    std::multiset<std::int32_t> breaks;  // the lines of the program's breakpoints
    std::string breakRecords;            // the lines they were checked against
    bool acceptDialogs = false;
    // A call dialog that opens is answered with its inputs typed in (a statement typed, not the
    // typing oracle of a paste, which enters the rows the clip holds).
    bool fillCallInputs = false;
    // The answer to a declaration, when it is not the entry dialogs' (acceptDialogs); and how many
    // were asked for.
    std::optional<bool> declareAnswer;
    int declarationsAsked = 0;
    // The answers of an operation that drives its own dialogs: true when it answered the dialog.
    std::function<bool(QDialog&)> dialogScript;
    // F9 was pressed on this line since the last check: its breakpoint was set or taken away.
    std::optional<std::int32_t> toggledAt;
    // The breakpoints were given back (an abandoned run-time edit) or ended (the debugging's end)
    // since the last check, which those operations check themselves.
    bool breaksRenewed = false;
    // The breakpoints' lines at the open run-time edit's begin, while none was set or taken away
    // since: an abandon gives back these, in whichever slots of the environment's list.
    std::optional<std::multiset<std::int32_t>> runBeginBreaks;

private:
    QTimer m_answer;
    std::map<QDialog*, int> m_tries;
};

struct VorbelEditingModel {
    bool runTimeEdit = false;
    bool debugging = false;
};

using VorbelCommand = rc::state::Command<VorbelEditingModel, VorbelEditingSession>;

// The lines of the program's breakpoints in the environment's list (a line may hold two).
std::multiset<std::int32_t> VorbelBreakpointLines(VorbelEditingSession& s);

// The window's edit state: its caret line, insert mode and selected block, which the user sees (the
// caret and the selection drawn on the rows, the mode in the status bar). The window's frame is the
// plug-in's; its slot accessor is compiled here from the same source.
ILEditState VorbelEditState(VorbelEditingSession& s);

// The rules every state of the window keeps.
void CheckVorbelWindow(VorbelEditingSession& s);

// The saved file holds exactly the lines the window shows.
void CheckVorbelSaved(VorbelEditingSession& s);

// The declarations rule: the target program (VorbelEditingSession::Target), saved, closed and
// opened again, names nothing it does not declare (what the pastes brought was declared with them).
void CheckVorbelPastedProgramReopensDeclared(VorbelEditingSession& s, int target);

// A window's declarations as its variable list holds them: each name with its kind and type (an
// instance's block, an array's count and element type), in the list's order.
std::vector<std::string> VorbelDeclaredIn(VorbelEditingSession& s, ILWindowId window);

// Pastes the clip into the target program (opened first when it is not), with typing as the
// oracle: the paste is taken exactly when typing its lines into a copy of the target (given the
// declarations the program the clip was copied from had at the copy, VorbelEditingSession::
// clipSource, for the names the lines use that the target does not declare) takes them all, with
// the same messages and the same questions asked, answered alike (declare: the first block and type
// offered, else cancelled), and leaves the same declarations; a refused paste leaves the target's
// lines and declarations as they were. undo: a paste that was taken is undone at once, which gives
// back the lines and the declarations of before it. Whether it was taken.
bool PasteIntoTargetAsTyped(VorbelEditingSession& s, int target, bool declare, bool undo);

// 프로젝트 > 변수(V)... on the sequence's program: the name typed into the dialog and Enter; a fresh
// name declared with type (the dialog's first type where it offers no such one), a declared one
// changed to type in 변수 변경, or removed there (삭제). A change a line would not take is refused
// with a message and changes nothing; one taken is a step of the undo history, taken back at once
// when undo is set, which gives back the declarations of before it.
void VorbelVariableCommandStep(VorbelEditingSession& s, const std::string& name, const QString& type, bool remove,
                               bool undo);

// 편집 > 바꾸기 on the sequence's program, in the whole program, whole operands: from replaced by to,
// with 바꾸기 (the first found, asked once) or 모두 바꾸기 (each found asked and replaced, up to a few,
// then cancelled). Each replace is an entry of its line, and its own undo step. declare: a new
// name's declaration made as the dialogs are answered (else cancelled).
void VorbelReplaceStep(VorbelEditingSession& s, const std::string& from, const std::string& to, bool all, bool declare);

// One undo: exactly the lines before the last step still in the history, or, during a run-time
// edit, a refusal that leaves the lines and the history as they were (the step would take away or
// bring back END). False when it was refused.
bool UndoOnce(VorbelEditingSession& s);
