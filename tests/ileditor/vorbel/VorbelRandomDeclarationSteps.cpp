// The IL random test's operations on declarations and names: 프로젝트 > 변수(V)... (declare, change,
// remove) and 편집 > 바꾸기 (one, or each found), each on the sequence's program, with their dialogs
// answered as a user does. After each, the random test's rules hold (every line of the program is one
// the entry takes under its declarations, each undo gives back the step before it); the reach counts
// how often each ran where it could break that rule: on a name some line of the program uses.
#include "tests/ileditor/vorbel/VorbelEditingSession.h"

#include "ileditor/files/ILRecords.h"
#include "ileditor/shell/ILCommandIds.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/support/RandomSequences.h"

#include <rapidcheck.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Whether a line of the records names name: as its operand, an instance's member, an array's element
// or an index.
bool VorbelSomeLineUses(const std::string& records, const std::string& name)
{
    for (const ILLine& line : VorbelLinesOf(records)) {
        const std::string operand = ILGetText(line.operand);
        if (operand == name || operand.rfind(name + ".", 0) == 0 || operand.rfind(name + "[", 0) == 0 ||
            operand.find("[" + name + "]") != std::string::npos)
            return true;
    }
    return false;
}

// Each dialog is answered once: one seen again (kept open over a refusal, or shown again after it) is
// cancelled once its answer is done. The answer is given from the event loop, not from the modal
// watcher's timer, whose handler a refusal's message box (a modal loop of its own) would block.
struct VorbelAnswered {
    QPointer<QDialog> dialog;
    std::shared_ptr<bool> done;
};

bool VorbelAnswerOnce(std::vector<VorbelAnswered>& answered, QDialog& dialog, std::function<void()> answer)
{
    std::erase_if(answered, [](const VorbelAnswered& a) { return a.dialog.isNull(); });
    const auto it =
        std::find_if(answered.begin(), answered.end(), [&](const VorbelAnswered& a) { return a.dialog == &dialog; });
    if (it != answered.end()) {
        if (*it->done)
            dialog.reject();
        return true;
    }
    auto done = std::make_shared<bool>(false);
    answered.push_back({&dialog, done});
    QTimer::singleShot(0, &dialog, [answer = std::move(answer), done] {
        answer();
        *done = true;
    });
    return true;
}

// The type box turned to type where it offers it. Whether it did.
bool VorbelTurnTypeTo(QDialog& dialog, const QString& type)
{
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("declarationType"));
    if (!types)
        return false;
    const int at = types->findText(type);
    if (at < 0)
        return false;
    types->setCurrentIndex(at);
    return true;
}

} // namespace

void VorbelVariableCommandStep(VorbelEditingSession& s, const std::string& name, const QString& type, bool remove,
                               bool undo)
{
    ++zarvo::test::OperationsRun();
    s.Activate(s.window);
    // The declarations as a set: a change puts the name last in the list, and its undo puts the
    // declaration of before last again; what is declared, not the list's order, is the rule's.
    const auto declared = [&s] {
        std::vector<std::string> list = VorbelDeclaredIn(s, s.window);
        std::sort(list.begin(), list.end());
        return list;
    };
    const std::vector<std::string> before = declared();
    const std::size_t depth = s.host->UndoDepth(s.window);
    const bool used = VorbelSomeLineUses(s.Records(), name);
    const bool declaredBefore = s.host->SearchTable(s.window, name) >= 0;
    bool changeAsked = false;
    bool typeOffered = true;
    bool nameTyped = false;
    int said = 0;
    std::vector<VorbelAnswered> answered;
    s.dialogScript = [&](QDialog& dialog) {
        if (qobject_cast<QMessageBox*>(&dialog)) {
            ++said; // a refusal, read and closed
            dialog.reject();
            return true;
        }
        QDialog* d = &dialog;
        if (dialog.windowTitle() == QString::fromUtf8("변수 변경")) {
            return VorbelAnswerOnce(answered, dialog, [&, d] {
                changeAsked = true;
                if (remove) {
                    if (auto* button = d->findChild<QPushButton*>(QStringLiteral("declarationRemove")))
                        button->click();
                    else
                        d->reject();
                    return;
                }
                typeOffered = VorbelTurnTypeTo(*d, type);
                VorbelPressEnter(d->focusWidget() ? d->focusWidget() : d);
            });
        }
        auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("declarationName"));
        if (!box || !box->isVisible()) {
            dialog.reject();
            return true;
        }
        return VorbelAnswerOnce(answered, dialog, [&, d, box] {
            box->setFocus();
            nameTyped = true;
            VorbelTypeKeys(box, QString::fromStdString(name));
            typeOffered = VorbelTurnTypeTo(*d, type);
            VorbelPressEnter(box);
        });
    };
    // The environment's messages are shown as message boxes while the command runs, as in vorbel.
    s.host->SetMessageOwner(s.frame);
    s.RunMenuCommand(ilcmd::kVariables);
    s.host->SetMessageOwner(nullptr);
    s.dialogScript = nullptr;
    CheckVorbelWindow(s);
    const std::vector<std::string> after = declared();
    const bool taken = after != before;
    // A step of the history exactly when the declarations changed; a refused declaration or removal
    // says why (a change to the type a name has changes nothing, and says nothing).
    RC_ASSERT(s.host->UndoDepth(s.window) == depth + (taken ? 1 : 0));
    if (nameTyped && !taken && said == 0 && (!changeAsked || remove))
        RC_FAIL("a declaration or removal was refused without a word");
    const char* what = changeAsked ? (remove ? "remove" : "change") : declaredBefore ? "environment's" : "declare";
    VorbelReached(std::string("변수(V)... ") + what + (used ? " of a name a line uses" : " of a name no line uses") +
                  (typeOffered ? "" : " (type not offered)") + ": " + (taken ? "taken" : "refused") +
                  (taken && undo ? ", undone" : ""));
    if (taken && undo) {
        RC_ASSERT(UndoOnce(s));
        if (declared() != before)
            RC_FAIL("the undo of a declaration change did not give back the declarations of before it");
    }
}

void VorbelReplaceStep(VorbelEditingSession& s, const std::string& from, const std::string& to, bool all, bool declare)
{
    ++zarvo::test::OperationsRun();
    s.Activate(s.window);
    const bool used = VorbelSomeLineUses(s.Records(), from);
    const std::size_t depth = s.host->UndoDepth(s.window);
    // What the window held before each replace asked, and the line it was asked on: the steps.
    std::vector<VorbelEditingSession::UndoStep> asked;
    int asks = 0;
    std::vector<QPointer<QDialog>> answered;
    const auto answeredBefore = [&answered](QDialog& dialog) {
        std::erase_if(answered, [](const QPointer<QDialog>& d) { return d.isNull(); });
        if (std::find(answered.begin(), answered.end(), &dialog) != answered.end())
            return true;
        answered.emplace_back(&dialog);
        return false;
    };
    s.declareAnswer = declare;
    s.host->SetListChoice(-1, declare ? 0 : -1);
    s.dialogScript = [&](QDialog& dialog) {
        const QString kind = dialog.objectName();
        if (kind != QStringLiteral("replace") && kind != QStringLiteral("askreplace") &&
            kind != QStringLiteral("ask2replace"))
            return false; // the entry's own dialogs, answered as the sequence answers them
        if (answeredBefore(dialog)) {
            dialog.reject();
            return true;
        }
        if (kind == QStringLiteral("replace")) {
            auto* find = dialog.findChild<QComboBox*>(QStringLiteral("il901"));
            auto* with = dialog.findChild<QComboBox*>(QStringLiteral("il902"));
            auto* whole = dialog.findChild<QRadioButton*>(QStringLiteral("il304"));
            auto* exact = dialog.findChild<QRadioButton*>(QStringLiteral("il307"));
            auto* button = dialog.findChild<QPushButton*>(all ? QStringLiteral("il1711") : QStringLiteral("il1"));
            RC_ASSERT(find && with && whole && exact && button);
            find->setEditText(QString::fromStdString(from));
            with->setEditText(QString::fromStdString(to));
            whole->setChecked(true);
            exact->setChecked(true);
            button->click();
            return true;
        }
        // Each found is replaced, up to three; then the replace is cancelled.
        if (++asks > 3) {
            dialog.reject();
            return true;
        }
        const ILEditState state = VorbelEditState(s);
        VorbelEditingSession::EditedLines line;
        line.first = state.caretLine;
        line.replaced = std::max<std::uint32_t>(1, state.caretRows);
        line.rewritten = true;
        asked.push_back({s.Records(), line});
        if (auto* replace = dialog.findChild<QPushButton*>(QStringLiteral("il1")))
            replace->click();
        else
            dialog.reject();
        return true;
    };
    s.RunMenuCommand(ilcmd::kReplace);
    s.dialogScript = nullptr;
    s.declareAnswer.reset();
    s.host->SetListChoice(-1, -1);
    // The replaces that were taken: those after which the lines differ from what the next one was
    // asked on (or from the end).
    const std::string now = s.Records();
    std::vector<VorbelEditingSession::UndoStep> steps;
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const std::string& next = i + 1 < asked.size() ? asked[i + 1].records : now;
        if (next != asked[i].records)
            steps.push_back(asked[i]);
    }
    RC_ASSERT(s.host->UndoDepth(s.window) == depth + steps.size());
    // The steps before the last join the history here, the last as any edit's does.
    if (steps.size() > 1) {
        for (std::size_t i = 0; i + 1 < steps.size(); ++i)
            s.undoSteps.push_back(steps[i]);
        s.historyDepth += steps.size() - 1;
        s.breaksRenewed = true; // several lines were edited: each step's are checked at its undo
    }
    if (!steps.empty()) {
        s.historyRecords = steps.back().records;
        s.edited = steps.back().edited;
    }
    CheckVorbelWindow(s);
    VorbelReached(std::string(all ? "모두 바꾸기" : "바꾸기") +
                  (used ? " of a name a line uses" : " of a name no line uses") + " to " + to + ": " +
                  std::to_string(steps.size()) + (steps.size() == 1 ? " line" : " lines") + " replaced");
}
