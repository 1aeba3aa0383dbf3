// Every operand form against every kind of name a program declares: a plain name, a member, an
// element and a call, each of a BOOL, a number, an array, a block instance and an undeclared name.
// A line is checked alike typed and pasted: the same lines are taken, the same refused with the same
// message, and the same question is asked of an undeclared name (cancelled here). The expected
// outcomes are worked out by hand from the environment's declarations (content/ileditor/
// environment.txt: START a BOOL, I an INT, TABLE an array of INT, T1 a TON) and the entry's rules.
#include "ileditor/linewindow/ILBlockEdit.h"
#include "ileditor/vorbel/CVorbelHost.h"
#include "platform/text/CodePage.h"
#include "tests/ileditor/entry/IlEntryTestWindow.h"

#include <QLineEdit>
#include <QPushButton>

#include <cstring>
#include <tuple>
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
    const char* message; // the refusal's text (UTF-8), nullptr when nothing is said
    const char* refused; // the name the refusal names (quoted in its text)
    IlQuestion question;
};

const char* const kIlNotArray = "은(는) 배열로 정의되어 있지 않습니다.";
const char* const kIlIndexTypesOfStart =
    "'START' 은(는) 배열의 첨자로 쓸 수 없는 타입입니다. 첨자는 BYTE, WORD, DWORD, "
    "LWORD, SINT, INT, DINT, LINT, USINT, UINT, UDINT, ULINT 중 하나여야 합니다.";
const char* const kIlIndexTypesOfTrue = "'TRUE' 은(는) 배열의 첨자로 쓸 수 없는 타입입니다. 첨자는 BYTE, WORD, DWORD, "
                                        "LWORD, SINT, INT, DINT, LINT, USINT, UINT, UDINT, ULINT 중 하나여야 합니다.";

// clang-format off
const IlOperandFormCase kIlOperandForms[] = {
    // Plain names: LD takes every elementary type; an array is read as its element type; an
    // instance has no elementary type; a constant takes no value.
    {"LD START", "LD", "START", true, nullptr, nullptr, IlQuestion::none},
    {"LD I", "LD", "I", true, nullptr, nullptr, IlQuestion::none},
    {"LD TABLE", "LD", "TABLE", true, nullptr, nullptr, IlQuestion::none},
    {"LD T1", "LD", "T1", false, "'T1' 의 변수 타입이 일치하지 않습니다.", "T1", IlQuestion::none},
    {"LD NOSUCH", "LD", "NOSUCH", false, nullptr, nullptr, IlQuestion::declaration},
    {"ST 5", "ST", "5", false, "'5' 은(는) 상수이므로 값을 저장할 수 없습니다.", "5", IlQuestion::none},
    // Members: only a block's output (an array's N needs an output or in-out array of open size);
    // the member of an undeclared name asks which block its instance is of.
    {"LD START.Q", "LD", "START.Q", false, "'START' 은(는) FB 인스턴스로 정의되어 있지 않습니다.", "START", IlQuestion::none},
    {"LD I.Q", "LD", "I.Q", false, "'I' 은(는) FB 인스턴스로 정의되어 있지 않습니다.", "I", IlQuestion::none},
    // An array declared here (VAR, of a fixed size) has no member at all: the learner is shown how
    // an element is written, not sent to N.
    {"LD TABLE.Q", "LD", "TABLE.Q", false, "'TABLE' 은(는) 배열이어서 멤버가 없습니다. 요소는 TABLE[0] 처럼 첨자를 붙여 씁니다.", "TABLE", IlQuestion::none},
    {"LD COUNTS.Q", "LD", "COUNTS.Q", false, "'COUNTS' 은(는) 배열이어서 멤버가 없습니다. 요소는 COUNTS[0] 처럼 첨자를 붙여 씁니다.", "COUNTS", IlQuestion::none},
    {"LD TABLE.N", "LD", "TABLE.N", false, "'TABLE' 은(는) VAR_OUTPUT 이나 VAR_IN_OUT 으로 선언된 배열이어야 N 을 쓸 수 있습니다.", "TABLE", IlQuestion::none},
    {"LD T1.Q", "LD", "T1.Q", true, nullptr, nullptr, IlQuestion::none},
    {"LD T1.IN", "LD", "T1.IN", false, "'T1.IN' 은(는) FB의 출력 변수가 아닙니다.", "T1.IN", IlQuestion::none},
    // A block's outputs are the block's to write: read, never stored into.
    {"ST T1.Q", "ST", "T1.Q", false, "'T1.Q' 은(는) FB의 출력 변수이므로 값을 저장할 수 없습니다.", "T1.Q", IlQuestion::none},
    {"ST T1.ET", "ST", "T1.ET", false, "'T1.ET' 은(는) FB의 출력 변수이므로 값을 저장할 수 없습니다.", "T1.ET", IlQuestion::none},
    {"ST C1.CV", "ST", "C1.CV", false, "'C1.CV' 은(는) FB의 출력 변수이므로 값을 저장할 수 없습니다.", "C1.CV", IlQuestion::none},
    {"S T1.Q", "S", "T1.Q", false, "'T1.Q' 은(는) FB의 출력 변수이므로 값을 저장할 수 없습니다.", "T1.Q", IlQuestion::none},
    {"ST B1.V[3]", "ST", "B1.V[3]", false, "'B1.V' 은(는) FB의 출력 변수이므로 값을 저장할 수 없습니다.", "B1.V", IlQuestion::none},
    {"LD C1.CV", "LD", "C1.CV", true, nullptr, nullptr, IlQuestion::none},
    {"LD NOSUCH.Q", "LD", "NOSUCH.Q", false, nullptr, nullptr, IlQuestion::blockList},
    // Elements: only of an array, with a constant index inside its bounds (COUNTS is 0..3); an
    // undeclared name is offered for declaration as an array.
    {"LD START[3]", "LD", "START[3]", false, "'START' 은(는) 배열로 정의되어 있지 않습니다.", "START", IlQuestion::none},
    {"LD I[3]", "LD", "I[3]", false, "'I' 은(는) 배열로 정의되어 있지 않습니다.", "I", IlQuestion::none},
    {"LD TABLE[3]", "LD", "TABLE[3]", true, nullptr, nullptr, IlQuestion::none},
    {"LD T1[3]", "LD", "T1[3]", false, "'T1' 은(는) 배열로 정의되어 있지 않습니다.", "T1", IlQuestion::none},
    {"LD NOSUCH[3]", "LD", "NOSUCH[3]", false, nullptr, nullptr, IlQuestion::declaration},
    {"LD T1.Q[3]", "LD", "T1.Q[3]", false, "'T1.Q' 은(는) 배열로 정의되어 있지 않습니다.", "T1.Q", IlQuestion::none},
    {"LD START.Q[3]", "LD", "START.Q[3]", false, "'START' 은(는) FB 인스턴스로 정의되어 있지 않습니다.", "START", IlQuestion::none},
    {"LD NOSUCH.Q[3]", "LD", "NOSUCH.Q[3]", false, nullptr, nullptr, IlQuestion::blockList},
    {"LD COUNTS[0]", "LD", "COUNTS[0]", true, nullptr, nullptr, IlQuestion::none},
    {"ST COUNTS[3]", "ST", "COUNTS[3]", true, nullptr, nullptr, IlQuestion::none},
    {"ST COUNTS[4]", "ST", "COUNTS[4]", false, "'COUNTS' 배열의 첨자는 0..3 범위여야 합니다.", "COUNTS", IlQuestion::none},
    {"LD B1.V[3]", "LD", "B1.V[3]", true, nullptr, nullptr, IlQuestion::none},
    {"LD B1.V[4]", "LD", "B1.V[4]", false, "'B1.V' 배열의 첨자는 0..3 범위여야 합니다.", "B1.V", IlQuestion::none},
    // A signed index is a constant too, checked against the bounds; blanks inside the brackets are
    // no part of the index.
    {"LD COUNTS[-1]", "LD", "COUNTS[-1]", false, "'COUNTS' 배열의 첨자는 0..3 범위여야 합니다.", "COUNTS", IlQuestion::none},
    {"ST COUNTS[ 2 ]", "ST", "COUNTS[2]", true, nullptr, nullptr, IlQuestion::none},
    {"ST COUNTS[ 4 ]", "ST", "COUNTS[4]", false, "'COUNTS' 배열의 첨자는 0..3 범위여야 합니다.", "COUNTS", IlQuestion::none},
    // An index variable of any whole-number type the environment has (IDX and I are INTs, K a DINT,
    // W a WORD); one of another type is told which types an index may have.
    {"LD COUNTS[IDX]", "LD", "COUNTS[IDX]", true, nullptr, nullptr, IlQuestion::none},
    {"LD TABLE[I]", "LD", "TABLE[I]", true, nullptr, nullptr, IlQuestion::none},
    {"ST TABLE[K]", "ST", "TABLE[K]", true, nullptr, nullptr, IlQuestion::none},
    {"LD TABLE[W]", "LD", "TABLE[W]", true, nullptr, nullptr, IlQuestion::none},
    {"LD TABLE[START]", "LD", "TABLE[START]", false, kIlIndexTypesOfStart, "START", IlQuestion::none},
    {"LD TABLE[TRUE]", "LD", "TABLE[TRUE]", false, kIlIndexTypesOfTrue, "TRUE", IlQuestion::none},
    {"LD TABLE[NEWIDX]", "LD", "TABLE[NEWIDX]", false, nullptr, nullptr, IlQuestion::declaration},
    // A keyword is no name of an array, an instance or an index.
    {"LD END[3]", "LD", "END[3]", false, "'END' 은(는) 오퍼랜드로 사용할 수 없는 단어입니다.", "END", IlQuestion::none},
    {"LD TRUE.Q", "LD", "TRUE.Q", false, "'TRUE' 은(는) 오퍼랜드로 사용할 수 없는 단어입니다.", "TRUE", IlQuestion::none},
    {"LD TABLE[NOP]", "LD", "TABLE[NOP]", false, "'NOP' 은(는) 오퍼랜드로 사용할 수 없는 단어입니다.", "NOP", IlQuestion::none},
    // Calls (with the inputs of a TON, as the call dialog wants them all): only of an instance; an
    // undeclared one is asked for its block first.
    {"CAL START,START,T#5S", "CAL", "START", false, "'START' 은(는) FB 인스턴스로 정의되어 있지 않습니다.", "START", IlQuestion::none},
    {"CAL I,START,T#5S", "CAL", "I", false, "'I' 은(는) FB 인스턴스로 정의되어 있지 않습니다.", "I", IlQuestion::none},
    {"CAL TABLE,START,T#5S", "CAL", "TABLE", false, "'TABLE' 은(는) FB 인스턴스로 정의되어 있지 않습니다.", "TABLE", IlQuestion::none},
    {"CAL T1,START,T#5S", "CAL", "T1", true, nullptr, nullptr, IlQuestion::none},
    {"CAL NOSUCH,START,T#5S", "CAL", "NOSUCH", false, nullptr, nullptr, IlQuestion::blockList},
};
// clang-format on

class IlOperandForms : public IlEntryWindowTest {
protected:
    // The names of the fault reports: X a BOOL, TSD an on-delay timer, COUNTS an ARRAY[0..3] OF INT,
    // IDX an INT, K a DINT, W a WORD; and B1 a block whose output V is an array of four INTs.
    const char* ExtraEnvironment() const override
    {
        return "\nvariable X 0 0\nvariable TSD 0 27 TON\nvariable COUNTS 0 23 4 6\nvariable IDX 0 6\nvariable K 0 7\n"
               "variable W 0 2\n"
               "fb QUAD\nfbin IN 104 0x00000001 0\nfbout V 0x00000040 4\nvariable B1 0 27 QUAD\n";
    }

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
        if (c.message) {
            EXPECT_EQ(o.messages, std::vector<std::string>{c.message});
        } else {
            EXPECT_EQ(o.messages, std::vector<std::string>{});
        }
        EXPECT_EQ(o.declarations, c.question == IlQuestion::declaration ? 1 : 0);
        EXPECT_EQ(o.blockLists, c.question == IlQuestion::blockList ? 1 : 0);
    }

    // The line as typing it writes it, as the clip brings it.
    static std::vector<ILLine> PastedLine(const IlOperandFormCase& c)
    {
        if (std::string(c.instruction) == "CAL") {
            return {ILMakeLine(3, "CAL", c.operand), ILMakeLine(3, "@", "START"), ILMakeLine(3, "@", "T#5S")};
        }
        return {ILMakeLine(1, c.instruction, c.operand)};
    }

    std::size_t m_messagesBefore = 0;
    int m_listsBefore = 0;
};

TEST_F(IlOperandForms, EveryFormOfEveryDeclaredNameIsTakenOrRefusedAlikeTypedAndPasted)
{
    for (const IlOperandFormCase& c : kIlOperandForms) {
        ExpectCase(c, Typed(c.typed), "typed");
        ExpectCase(c, Pasted(PastedLine(c)), "pasted");
    }
}

// A refusal the user has not asked for (no question cancelled) says what it refuses: its one
// message holds the refused name in quotes, typed and pasted alike.
TEST_F(IlOperandForms, EveryRefusalNamesItsName)
{
    for (const IlOperandFormCase& c : kIlOperandForms) {
        if (c.accepted || c.question != IlQuestion::none) {
            continue;
        }
        const std::string quoted = std::string("'") + c.refused + "'";
        for (const auto& [how, seen] :
             {std::pair{"typed", Typed(c.typed)}, std::pair{"pasted", Pasted(PastedLine(c))}}) {
            ASSERT_EQ(seen.messages.size(), 1u) << how << " \"" << c.typed << "\"";
            EXPECT_NE(seen.messages.front().find(quoted), std::string::npos)
                << how << " \"" << c.typed << "\": " << seen.messages.front();
        }
    }
}

// Regression: with COUNTS declared as four INTs, "ST COUNTS[4]", "ST COUNTS[7]", "LD COUNTS[100]" and
// "LD COUNTS[32767]" were entered, saved and monitored without a word. A constant index outside the
// declared bounds is refused, typed or pasted, with the array and its bounds named; the first and the
// last element are taken.
TEST_F(IlOperandForms, AConstantIndexOutsideTheArrayIsRefusedNamingItsBounds)
{
    const std::vector<std::string> bounds{"'COUNTS' 배열의 첨자는 0..3 범위여야 합니다."};
    struct IndexCase {
        const char* instruction;
        const char* operand;
        bool accepted;
    };
    const IndexCase cases[] = {
        {"ST", "COUNTS[4]", false},     {"ST", "COUNTS[7]", false},           {"LD", "COUNTS[100]", false},
        {"LD", "COUNTS[32767]", false}, {"LD", "COUNTS[99999999999]", false}, {"ST", "COUNTS[0]", true},
        {"LD", "COUNTS[3]", true},      {"LD", "COUNTS[03]", true},
    };
    for (const IndexCase& c : cases) {
        const Outcome typed = Typed(std::string(c.instruction) + " " + c.operand);
        const Outcome pasted = Pasted({ILMakeLine(1, c.instruction, c.operand)});
        for (const Outcome& o : {typed, pasted}) {
            EXPECT_EQ(o.entered, c.accepted) << c.instruction << " " << c.operand;
            EXPECT_EQ(o.messages, c.accepted ? std::vector<std::string>{} : bounds)
                << c.instruction << " " << c.operand;
        }
    }
}

// Regression: "LD X.Q" on a BOOL X said "FB 인스턴스로 정의되어 있지 않습니다." without naming X.
TEST_F(IlOperandForms, AMemberOfANameThatIsNoInstanceIsRefusedNamingIt)
{
    const std::vector<std::string> message{"'X' 은(는) FB 인스턴스로 정의되어 있지 않습니다."};
    EXPECT_EQ(Typed("LD X.Q").messages, message);
    EXPECT_EQ(Pasted({ILMakeLine(1, "LD", "X.Q")}).messages, message);
}

// Regression: "ANDN T_R.Q" written before T_R's call was refused with "FB 인스턴스나 배열로 선언되어 있지
// 않습니다.", naming nothing and offering nothing. As typing its call does, the block list asks which
// block T_R is of and the declaration dialog declares it as one; then the line goes in. Cancelled,
// nothing is entered and nothing more is said.
TEST_F(IlOperandForms, AMemberOfAnInstanceNotYetDeclaredOffersItsDeclarationWithTheBlockList)
{
    host.SetListChoice(-1, 0); // the first block of the list: TON
    host.ScriptDeclareAnswer(kILIdOk);
    const std::string declared = "AddEditVariableDialog " + std::to_string(Id()) + " T_R 0 0 3";
    const Outcome typed = Typed("ANDN T_R.Q");
    const std::vector<std::string> typedKinds = host.CallsStartingWith("SetFBKind");
    const std::vector<std::string> typedDeclarations = host.CallsStartingWith("AddEditVariableDialog");
    const Outcome pasted = Pasted({ILMakeLine(1, "ANDN", "T_R.Q")});
    for (const Outcome& o : {typed, pasted}) {
        EXPECT_TRUE(o.entered);
        EXPECT_EQ(o.blockLists, 1);
        EXPECT_EQ(o.messages, std::vector<std::string>{});
    }
    EXPECT_EQ(typedKinds, std::vector<std::string>{"SetFBKind TON"});
    EXPECT_EQ(typedDeclarations, std::vector<std::string>{declared});
    EXPECT_EQ(host.CallsStartingWith("AddEditVariableDialog"), std::vector<std::string>{declared});

    host.SetListChoice(-1, -1);
    const Outcome cancelled = Typed("ANDN T_R.Q");
    EXPECT_FALSE(cancelled.entered);
    EXPECT_EQ(cancelled.blockLists, 1);
    EXPECT_EQ(cancelled.declarations, 0);
    EXPECT_EQ(cancelled.messages, std::vector<std::string>{});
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

// Regression: "LD TRUE" opened the declaration dialog and Enter declared a BOOL named TRUE; "LD ADD",
// "LD END", "AND NOP", "LD CAL" the same; in a CTU call the keyword list offered the instruction words
// and TRUE for the INT input PV, and TRUE chosen there declared an INT named TRUE. Every keyword of
// the environment, wherever an operand is read: TRUE and FALSE are BOOL constants (taken by an input
// of BOOL, refused naming them elsewhere, never stored into), every other word is refused naming it;
// typed, pasted and chosen from the call dialog's keyword list alike, and nothing is ever declared
// or asked. The keyword list offers an input only what it can take.
TEST_F(IlOperandForms, EveryKeywordAsAnOperandIsAConstantOrRefusedNamingItAndNeverDeclared)
{
    const std::vector<std::string>& keywords = host.GetEnvironment()->GetKeywords();
    ASSERT_GE(keywords.size(), 30u);
    // The environment's own keyword list, as vorbel offers it for an input of a mask.
    CVorbelHost environment;
    {
        std::ifstream in(ZARVO_SOURCE_DIR "/content/ileditor/environment.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto tables = std::make_shared<CILEnvironment>();
        ASSERT_TRUE(tables->Parse(text.str(), nullptr));
        environment.SetEnvironment(tables);
    }
    const std::vector<std::string> boolConstants{"TRUE", "FALSE"};
    constexpr std::uint32_t kBoolMask = 0x1, kIntMask = 0x40; // CTU's CU and PV
    EXPECT_EQ(environment.KeywordChoices(kBoolMask), boolConstants);
    EXPECT_EQ(environment.KeywordChoices(kIntMask), std::vector<std::string>{});

    enum class Want { taken, notOperand, typeMismatch, storeIntoConstant };
    auto expected = [](Want want, const std::string& w) -> std::vector<std::string> {
        switch (want) {
        case Want::taken: return {};
        case Want::notOperand: return {"'" + w + "' 은(는) 오퍼랜드로 사용할 수 없는 단어입니다."};
        case Want::typeMismatch: return {"'" + w + "' 의 변수 타입이 일치하지 않습니다."};
        case Want::storeIntoConstant: return {"'" + w + "' 은(는) 상수이므로 값을 저장할 수 없습니다."};
        }
        return {};
    };
    auto nothingDeclared = [&](const Outcome& o, const std::string& w, const std::string& how) {
        EXPECT_EQ(o.declarations, 0) << how;
        EXPECT_EQ(o.blockLists, 0) << how;
        EXPECT_LT(host.SearchTable(Id(), w), 0) << how;
    };
    // The call dialog of C1 (a CTU: CU BOOL, R BOOL, PV INT), the keyword chosen from its list into
    // input (102 CU, 104 PV), the others filled, then OK.
    auto chosenInCall = [&](const std::string& w, int input) {
        Fresh();
        host.ScriptKeywordChoice(1, w);
        CIlDialogScripts scripts;
        scripts.Add([&](QDialog& dialog) {
            for (const auto& [id, text] : {std::pair{102, "START"}, std::pair{103, "START"}, std::pair{104, "5"}}) {
                IlDialogControl<QLineEdit>(dialog, id)->setText(QString::fromUtf8(text));
            }
            IlDialogControl<QLineEdit>(dialog, input)->setFocus();
            QApplication::processEvents();
            IlDialogControl<QPushButton>(dialog, 593)->click();
            EXPECT_EQ(IlDialogControl<QLineEdit>(dialog, input)->text().toStdString(), w);
            IlDialogControl<QPushButton>(dialog, 1)->click();
            return dialog.result();
        });
        Type("CAL C1");
        return Seen();
    };
    for (const std::string& w : keywords) {
        const bool constant = w == "TRUE" || w == "FALSE";
        struct Line {
            std::string typed;
            std::vector<ILLine> pasted;
            Want want;
        };
        const Line lines[] = {
            {"LD " + w, {ILMakeLine(1, "LD", w)}, constant ? Want::taken : Want::notOperand},
            {"AND " + w, {ILMakeLine(1, "AND", w)}, constant ? Want::taken : Want::notOperand},
            {"ADD " + w, {ILMakeLine(1, "ADD", w)}, constant ? Want::typeMismatch : Want::notOperand},
            {"ST " + w, {ILMakeLine(1, "ST", w)}, constant ? Want::storeIntoConstant : Want::notOperand},
            {"CAL " + w + ",START,T#5S",
             {ILMakeLine(3, "CAL", w), ILMakeLine(3, "@", "START"), ILMakeLine(3, "@", "T#5S")},
             Want::notOperand},
        };
        for (const Line& line : lines) {
            for (const auto& [how, seen] :
                 {std::pair{"typed", Typed(line.typed)}, std::pair{"pasted", Pasted(line.pasted)}}) {
                const std::string trace = std::string(how) + " \"" + line.typed + "\"";
                EXPECT_EQ(seen.entered, line.want == Want::taken) << trace;
                EXPECT_EQ(seen.messages, expected(line.want, w)) << trace;
                nothingDeclared(seen, w, trace);
            }
        }
        // Chosen from the keyword list: the list is asked for the input's own mask.
        for (const auto& [input, mask, want] :
             {std::tuple{102, kBoolMask, constant ? Want::taken : Want::notOperand},
              std::tuple{104, kIntMask, constant ? Want::typeMismatch : Want::notOperand}}) {
            const std::string trace = "\"" + w + "\" chosen for input " + std::to_string(input);
            const Outcome seen = chosenInCall(w, input);
            EXPECT_EQ(seen.entered, want == Want::taken) << trace;
            EXPECT_EQ(seen.messages, expected(want, w)) << trace;
            EXPECT_EQ(host.CallsStartingWith("SelectKeywordDialog"),
                      std::vector<std::string>{"SelectKeywordDialog " + std::to_string(mask)})
                << trace;
            nothingDeclared(seen, w, trace);
        }
    }
}

// Regression: "LD JMPN" and "LD RETN" opened the declaration dialog (the instruction table has
// them, the keyword line spells them otherwise), "CAL TON" declared an instance named TON of block
// TON, and "LD TON", "LD ABS", "LD INT" asked to declare a block, function or type name. Each is
// refused naming the word, as a keyword is, wherever a name stands: typed and pasted alike, and
// nothing is declared or asked.
TEST_F(IlOperandForms, InstructionBlockFunctionAndTypeNamesAreRefusedAsOperands)
{
    struct Line {
        std::string typed;
        std::vector<ILLine> pasted;
        std::string named;
    };
    const Line lines[] = {
        {"LD JMPN", {ILMakeLine(1, "LD", "JMPN")}, "JMPN"},
        {"LD RETN", {ILMakeLine(1, "LD", "RETN")}, "RETN"},
        {"LD TON", {ILMakeLine(1, "LD", "TON")}, "TON"},
        {"LD ABS", {ILMakeLine(1, "LD", "ABS")}, "ABS"},
        {"LD INT", {ILMakeLine(1, "LD", "INT")}, "INT"},
        {"ST TABLE[DINT]", {ILMakeLine(1, "ST", "TABLE[DINT]")}, "DINT"},
        {"LD CTU.Q", {ILMakeLine(1, "LD", "CTU.Q")}, "CTU"},
        {"LD ABS[2]", {ILMakeLine(1, "LD", "ABS[2]")}, "ABS"},
        {"CAL TON,START,T#5S",
         {ILMakeLine(3, "CAL", "TON"), ILMakeLine(3, "@", "START"), ILMakeLine(3, "@", "T#5S")},
         "TON"},
    };
    for (const Line& line : lines) {
        for (const auto& [how, seen] :
             {std::pair{"typed", Typed(line.typed)}, std::pair{"pasted", Pasted(line.pasted)}}) {
            const std::string trace = std::string(how) + " \"" + line.typed + "\"";
            EXPECT_FALSE(seen.entered) << trace;
            EXPECT_EQ(seen.messages,
                      std::vector<std::string>{"'" + line.named + "' 은(는) 오퍼랜드로 사용할 수 없는 단어입니다."})
                << trace;
            EXPECT_EQ(seen.declarations, 0) << trace;
            EXPECT_EQ(seen.blockLists, 0) << trace;
            EXPECT_LT(host.SearchTable(Id(), line.named), 0) << trace;
        }
    }
}

// Regression: an operand longer than its field was refused with "피연산자의 글자수가 너무 많습니다.",
// which did not say which one; an over-long index is named with its array.
TEST_F(IlOperandForms, AnOperandTooLongIsRefusedNamingIt)
{
    EXPECT_EQ(Typed("LD COUNTS[123456789012]").messages,
              std::vector<std::string>{
                  "'COUNTS[123456789012]' 은(는) 글자수가 너무 많습니다. 피연산자는 19바이트까지 쓸 수 있습니다."});
}

// Regression: the block list opened for the undeclared instance of "ANDN T_R.Q" asked "호출할 펑션
// 블록:" without naming T_R; it is asked which block T_R is an instance of.
TEST_F(IlOperandForms, TheBlockListOfAnUndeclaredMemberNamesItsInstance)
{
    host.SetListChoice(-1, -1);
    EXPECT_EQ(Typed("ANDN T_R.Q").blockLists, 1);
    EXPECT_EQ(host.FunctionBlockListInstance(), "T_R");
}

} // namespace
