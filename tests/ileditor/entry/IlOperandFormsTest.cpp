// Every operand form against every kind of name a program declares: a plain name, a member, an
// element and a call, each of a BOOL, a number, an array, a block instance and an undeclared name.
// A line is checked alike typed and pasted: the same lines are taken, the same refused with the same
// message, and the same question is asked of an undeclared name (cancelled here). The expected
// outcomes are worked out by hand from the environment's declarations (content/ileditor/
// environment.txt: START a BOOL, I an INT, TABLE an array of INT, T1 a TON) and the entry's rules.
#include "ileditor/linewindow/ILBlockEdit.h"
#include "platform/text/CodePage.h"
#include "tests/ileditor/entry/IlEntryTestWindow.h"

#include <QPushButton>

#include <cstring>
#include <string>
#include <vector>

namespace {

// What the user is asked about an undeclared name before anything is entered.
enum class IlQuestion {
    none,
    declaration, // the declaration dialog for the name
    blockList,   // the function-block list: which block the call is of
};

struct IlOperandFormCase {
    const char* typed;       // the statement typed; the pasted line is the one typing it writes
                             // (a call's with the inputs typed after its instance)
    const char* instruction; // the pasted line's record
    const char* operand;
    bool accepted;
    int messageId;       // 0: refused without a message (or accepted)
    const char* message; // the message's text (UTF-8), nullptr when none
    IlQuestion question;
};

const char* const kIlNotArray = "은(는) 배열로 정의되어 있지 않습니다.";

// clang-format off
const IlOperandFormCase kIlOperandForms[] = {
    // Plain names: LD takes every elementary type; an array is read as its element type; an
    // instance has no elementary type.
    {"LD START", "LD", "START", true, 0, nullptr, IlQuestion::none},
    {"LD I", "LD", "I", true, 0, nullptr, IlQuestion::none},
    {"LD TABLE", "LD", "TABLE", true, 0, nullptr, IlQuestion::none},
    {"LD T1", "LD", "T1", false, 15479, "변수 타입이 일치하지 않습니다.", IlQuestion::none},
    {"LD NOSUCH", "LD", "NOSUCH", false, 0, nullptr, IlQuestion::declaration},
    // Members: only a block's output (an array's N needs an input or output array of open size).
    {"LD START.Q", "LD", "START.Q", false, 15477, "FB 인스턴스로 정의되어 있지 않습니다.", IlQuestion::none},
    {"LD I.Q", "LD", "I.Q", false, 15477, "FB 인스턴스로 정의되어 있지 않습니다.", IlQuestion::none},
    {"LD TABLE.Q", "LD", "TABLE.Q", false, 0, nullptr, IlQuestion::none},
    {"LD T1.Q", "LD", "T1.Q", true, 0, nullptr, IlQuestion::none},
    {"LD NOSUCH.Q", "LD", "NOSUCH.Q", false, 15499, "FB 인스턴스나 배열로 선언되어 있지 않습니다.", IlQuestion::none},
    // Elements: only of an array; an undeclared name is offered for declaration as an array.
    {"LD START[3]", "LD", "START[3]", false, 16761, "'START' 은(는) 배열로 정의되어 있지 않습니다.", IlQuestion::none},
    {"LD I[3]", "LD", "I[3]", false, 16761, "'I' 은(는) 배열로 정의되어 있지 않습니다.", IlQuestion::none},
    {"LD TABLE[3]", "LD", "TABLE[3]", true, 0, nullptr, IlQuestion::none},
    {"LD T1[3]", "LD", "T1[3]", false, 16761, "'T1' 은(는) 배열로 정의되어 있지 않습니다.", IlQuestion::none},
    {"LD NOSUCH[3]", "LD", "NOSUCH[3]", false, 0, nullptr, IlQuestion::declaration},
    {"LD T1.Q[3]", "LD", "T1.Q[3]", false, 16761, "'T1.Q' 은(는) 배열로 정의되어 있지 않습니다.", IlQuestion::none},
    // Calls (with the inputs of a TON, as the call dialog wants them all): only of an instance; an
    // undeclared one is asked for its block first.
    {"CAL START,START,T#5S", "CAL", "START", false, 16762, "'START' 은(는) FB 인스턴스로 정의되어 있지 않습니다.", IlQuestion::none},
    {"CAL I,START,T#5S", "CAL", "I", false, 16762, "'I' 은(는) FB 인스턴스로 정의되어 있지 않습니다.", IlQuestion::none},
    {"CAL TABLE,START,T#5S", "CAL", "TABLE", false, 16762, "'TABLE' 은(는) FB 인스턴스로 정의되어 있지 않습니다.", IlQuestion::none},
    {"CAL T1,START,T#5S", "CAL", "T1", true, 0, nullptr, IlQuestion::none},
    {"CAL NOSUCH,START,T#5S", "CAL", "NOSUCH", false, 0, nullptr, IlQuestion::blockList},
};
// clang-format on

class IlOperandForms : public IlEntryWindowTest {
protected:
    // The names of the fault report: X a BOOL, TSD an on-delay timer.
    const char* ExtraEnvironment() const override { return "\nvariable X 0 0\nvariable TSD 0 27 TON\n"; }

    struct Outcome {
        bool entered = false;
        std::vector<int> messageIds;
        std::vector<std::string> messages; // UTF-8
        IlQuestion question = IlQuestion::none;
        int declarations = 0;
        int blockLists = 0;
        std::vector<std::string> pastes; // the declarations taken from the clip
    };

    // An empty program in insert mode, with nothing shown or asked yet.
    void Fresh()
    {
        SetProgram({});
        SetInsertMode(true);
        host.ClearCalls();
        m_messagesBefore = host.Messages().size();
        m_listsBefore = host.FunctionBlockListsShown();
    }

    Outcome Seen()
    {
        Outcome o;
        o.entered = Records().size() > 1;
        for (std::size_t i = m_messagesBefore; i < host.Messages().size(); ++i) {
            o.messageIds.push_back(host.Messages()[i].stringId);
            o.messages.push_back(Cp949ToUtf8(host.Messages()[i].text));
        }
        o.declarations = static_cast<int>(host.CallsStartingWith("AddEditVariableDialog").size());
        o.blockLists = host.FunctionBlockListsShown() - m_listsBefore;
        o.pastes = host.CallsStartingWith("PasteSymbolTable");
        return o;
    }

    // Typed into the statement box and entered; an entry dialog it opens is answered with OK.
    Outcome Typed(const std::string& statement)
    {
        Fresh();
        CIlDialogScripts scripts;
        scripts.Add([](QDialog& dialog) {
            IlDialogControl<QPushButton>(dialog, 1)->click();
            return dialog.result();
        });
        Type(statement);
        return Seen();
    }

    // The line as the clip file brings it from another program, pasted before the caret line.
    Outcome Pasted(const std::vector<ILLine>& lines)
    {
        Fresh();
        SetClip(ClipBytes(static_cast<std::uint32_t>(lines.size()), lines));
        host.ClearCalls();
        line->sendMessage(0x451, 0, 0);
        return Seen();
    }

    static void ExpectCase(const IlOperandFormCase& c, const Outcome& o, const char* how)
    {
        SCOPED_TRACE(std::string(how) + " \"" + c.typed + "\"");
        EXPECT_EQ(o.entered, c.accepted);
        if (c.messageId != 0) {
            EXPECT_EQ(o.messageIds, std::vector<int>{c.messageId});
            EXPECT_EQ(o.messages, std::vector<std::string>{c.message});
        } else {
            EXPECT_EQ(o.messageIds, std::vector<int>{});
        }
        EXPECT_EQ(o.declarations, c.question == IlQuestion::declaration ? 1 : 0);
        EXPECT_EQ(o.blockLists, c.question == IlQuestion::blockList ? 1 : 0);
    }

    std::size_t m_messagesBefore = 0;
    int m_listsBefore = 0;
};

TEST_F(IlOperandForms, EveryFormOfEveryDeclaredNameIsTakenOrRefusedAlikeTypedAndPasted)
{
    for (const IlOperandFormCase& c : kIlOperandForms) {
        ExpectCase(c, Typed(c.typed), "typed");
        std::vector<ILLine> pasted{ILMakeLine(1, c.instruction, c.operand)};
        if (std::string(c.instruction) == "CAL") {
            pasted = {ILMakeLine(3, "CAL", c.operand), ILMakeLine(3, "@", "START"), ILMakeLine(3, "@", "T#5S")};
        }
        ExpectCase(c, Pasted(pasted), "pasted");
    }
}

// Regression: with X declared a BOOL and TSD a TON, "LD X[3]" and "LD TSD[2]" were entered without a
// word, typed or pasted, and then saved and monitored as BOOLs. An index needs an array: the line is
// refused with a message that names what is not one, and nothing is entered.
TEST_F(IlOperandForms, AnIndexOnANameThatIsNoArrayIsRefusedTypedOrPasted)
{
    for (const auto& [operand, name] : {std::pair{"X[3]", "X"}, std::pair{"TSD[2]", "TSD"}}) {
        const std::string message = std::string("'") + name + "' " + kIlNotArray;
        const Outcome typed = Typed(std::string("LD ") + operand);
        EXPECT_FALSE(typed.entered) << operand;
        EXPECT_EQ(typed.messages, std::vector<std::string>{message});
        const Outcome pasted = Pasted({ILMakeLine(1, "LD", operand)});
        EXPECT_FALSE(pasted.entered) << operand;
        EXPECT_EQ(pasted.messages, std::vector<std::string>{message});
    }
}

// Regression: "CAL X" with X a BOOL was refused typed with "'' 이 잘못되었습니다." (an empty name) and
// pasted with "FB 인스턴스로 정의되어 있지 않습니다.". One check: the same message, naming X.
TEST_F(IlOperandForms, ACallOfANameThatIsNoInstanceIsRefusedNamingItTypedOrPasted)
{
    const std::vector<std::string> message{"'X' 은(는) FB 인스턴스로 정의되어 있지 않습니다."};
    const Outcome typed = Typed("CAL X,START,T#5S");
    EXPECT_FALSE(typed.entered);
    EXPECT_EQ(typed.messages, message);
    const Outcome pasted = Pasted({ILMakeLine(3, "CAL", "X"), ILMakeLine(3, "@", "START"), ILMakeLine(3, "@", "T#5S")});
    EXPECT_FALSE(pasted.entered);
    EXPECT_EQ(pasted.messages, message);
}

// Regression: a call of an undeclared instance opened the block list when typed but the declaration
// dialog when pasted. Both ask which block the call is of (cancelled: nothing is entered, nothing
// is said).
TEST_F(IlOperandForms, ACallOfAnUndeclaredInstanceAsksForItsBlockTypedOrPasted)
{
    const Outcome typed = Typed("CAL TK1,START,T#2S");
    const Outcome pasted =
        Pasted({ILMakeLine(3, "CAL", "TK1"), ILMakeLine(3, "@", "START"), ILMakeLine(3, "@", "T#2S")});
    for (const Outcome& o : {typed, pasted}) {
        EXPECT_FALSE(o.entered);
        EXPECT_EQ(o.blockLists, 1);
        EXPECT_EQ(o.declarations, 0);
        EXPECT_EQ(o.messageIds, std::vector<int>{});
    }
}

// Regression: a paste asked the environment to take the clip's declarations twice, before its lines
// were checked and again as they went in; the environment's contract is once per paste.
TEST_F(IlOperandForms, APasteTakesTheClipsDeclarationsOnce)
{
    const Outcome pasted = Pasted({ILMakeLine(1, "LD", "START")});
    EXPECT_TRUE(pasted.entered);
    EXPECT_EQ(pasted.pastes.size(), 1u);
}

} // namespace
