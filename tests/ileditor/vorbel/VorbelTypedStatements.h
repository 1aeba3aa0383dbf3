#pragma once
// What the IL editor's random sequences type, and what a typed statement reads as once entered: the
// instruction in capitals, the operand in capitals unless it holds an apostrophe, a date-and-time
// literal in its stored form without separators, a label as a label row, a comment mark as its
// mark row. Worked out by hand from the entry's rules, not by the editor.
#include "ileditor/files/ILRecords.h"
#include "tests/ileditor/vorbel/VorbelLines.h"

#include <rapidcheck.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct VorbelTypedStatement {
    const char* typed;
    // The entered line's first row; instruction nullptr: the entry refuses it wherever it is typed.
    const char* instruction;
    // nullptr: a dialog the statement opens chooses the operand (the instruction still reads as typed).
    const char* operand;
    // A name the line may declare through its dialogs, with the rule worked out for it by hand: a
    // keyword is never declared, taken or refused; any other name is declared by the line only when
    // the line is taken (a refused line takes back what its dialog declared), and an array declared
    // for an index holds that index, so the line is then taken.
    const char* name = nullptr;
    bool keyword = false;
};

// Valid statements, labels, jumps, function-block calls, literals, comment marks, statements that
// open an entry dialog and lines the entry refuses.
constexpr std::array kVorbelRandomStatements = {
    VorbelTypedStatement{"LD START", "LD", "START"},
    VorbelTypedStatement{"ANDN STOP", "ANDN", "STOP"},
    VorbelTypedStatement{"st motor", "ST", "MOTOR"},
    VorbelTypedStatement{"OR %IX0.1", "OR", "%IX0.1"},
    VorbelTypedStatement{"LOOP:", "#", "LOOP"},
    VorbelTypedStatement{"NEXT:", "#", "NEXT"},
    VorbelTypedStatement{"JMP LOOP", "JMP", "LOOP"},
    VorbelTypedStatement{"JMPC NEXT", "JMPC", "NEXT"},
    VorbelTypedStatement{"CAL T1", "CAL", "T1"},
    VorbelTypedStatement{"CAL C1", "CAL", "C1"},
    VorbelTypedStatement{"LD 5", "LD", "5"},
    VorbelTypedStatement{"LD T#5S", "LD", "T#5S"},
    VorbelTypedStatement{"ADD 3", "ADD", "3"},
    VorbelTypedStatement{"/*", "^/*", ""},
    VorbelTypedStatement{"*/", "^*/", ""},
    VorbelTypedStatement{"END", "END", ""},
    VorbelTypedStatement{"SEL STOP", nullptr, nullptr},
    VorbelTypedStatement{"LD", "LD", nullptr},
    VorbelTypedStatement{"LD NOSUCH", "LD", "NOSUCH"},
    VorbelTypedStatement{"ST 5", nullptr, nullptr},
    VorbelTypedStatement{"S I", "S", "I"},
    VorbelTypedStatement{"LD A B", nullptr, nullptr},
    VorbelTypedStatement{"XYZ START", nullptr, nullptr},
    VorbelTypedStatement{"JMP", "JMP", nullptr},
    VorbelTypedStatement{"LDN %QX0.0", "LDN", "%QX0.0"},
    VorbelTypedStatement{"MAX 1 2", "MAX", "1"},
    VorbelTypedStatement{"R MOTOR", "R", "MOTOR"},
    VorbelTypedStatement{"LD 'TEXT'", "LD", "'TEXT'"},
    VorbelTypedStatement{"GT 10", "GT", "10"},
    VorbelTypedStatement{"S MOTOR", "S", "MOTOR"},
    VorbelTypedStatement{"RET", "RET", ""},
    VorbelTypedStatement{"LD DT#2020-01-01-00:00:00", "LD", "DT#20200101000000"},
    // Elements of the environment's TABLE (ten INTs, 0..9), by a constant inside and outside its
    // bounds and by the environment's INT I; members of its TON T1 and CTU C1.
    VorbelTypedStatement{"LD TABLE[9]", "LD", "TABLE[9]"},
    VorbelTypedStatement{"LD TABLE[10]", nullptr, nullptr},
    VorbelTypedStatement{"ST TABLE[32767]", nullptr, nullptr},
    VorbelTypedStatement{"LD TABLE[I]", "LD", "TABLE[I]"},
    VorbelTypedStatement{"ST TABLE[I]", "ST", "TABLE[I]"},
    VorbelTypedStatement{"LD T1.Q", "LD", "T1.Q"},
    VorbelTypedStatement{"LD C1.CV", "LD", "C1.CV"},
    // An undeclared array named with its index (the declaration dialog offers only an array, which
    // holds the index) and an undeclared instance named by its member (the block list, then the
    // declaration).
    VorbelTypedStatement{"ST COUNTS[12]", "ST", "COUNTS[12]", "COUNTS"},
    VorbelTypedStatement{"LD NEWT.Q", "LD", "NEWT.Q", "NEWT"},
    // Keywords as operands: TRUE a BOOL constant, read but never stored into; any other keyword is
    // refused; none is ever declared.
    VorbelTypedStatement{"LD TRUE", "LD", "TRUE", "TRUE", true},
    VorbelTypedStatement{"ANDN FALSE", "ANDN", "FALSE", "FALSE", true},
    VorbelTypedStatement{"ST TRUE", nullptr, nullptr, "TRUE", true},
    VorbelTypedStatement{"LD ADD", nullptr, nullptr, "ADD", true},
    VorbelTypedStatement{"LD END", nullptr, nullptr, "END", true},
    VorbelTypedStatement{"ST END", nullptr, nullptr, "END", true},
    VorbelTypedStatement{"AND NOP", nullptr, nullptr, "NOP", true},
    VorbelTypedStatement{"LD CAL", nullptr, nullptr, "CAL", true},
};

// The entered line at the entry point reads as typed.
inline bool VorbelReadsAsTyped(const ILLine& line, const VorbelTypedStatement& statement)
{
    return statement.instruction != nullptr && ILGetText(line.instruction) == statement.instruction &&
           (statement.operand == nullptr || ILGetText(line.operand) == statement.operand);
}

inline std::string VorbelLineText(const ILLine& line)
{
    return ILGetText(line.instruction) + " " + ILGetText(line.operand);
}

// A breakpoint can stand on the line (F9 sets one there): it is a statement, not a label nor a
// whole-line comment.
inline bool VorbelTakesBreakpoint(const ILLine& line)
{
    const std::string instruction = ILGetText(line.instruction);
    return instruction != "#" && instruction != "^^";
}

// An undo of a step that took the records [first, first + replaced) of before and put count records in
// their place: it would take away or bring back an END line (refused while a run-time edit is open).
inline bool VorbelUndoMovesEnd(const std::vector<ILLine>& now, const std::vector<ILLine>& before, std::int64_t first,
                               std::int64_t replaced, std::int64_t count)
{
    const auto isEnd = [](const ILLine& line) { return ILGetText(line.instruction) == "END"; };
    const auto anyEnd = [&](const std::vector<ILLine>& lines, std::int64_t from, std::int64_t n) {
        const std::int64_t size = static_cast<std::int64_t>(lines.size());
        const std::int64_t begin = std::clamp<std::int64_t>(from, 0, size);
        const std::int64_t end = std::clamp<std::int64_t>(from + n, begin, size);
        return std::any_of(lines.begin() + begin, lines.begin() + end, isEnd);
    };
    return anyEnd(now, first, count) || anyEnd(before, first, replaced);
}

// What was typed is what is entered: after Enter the line at the entry point (the caret line, or the
// place before it in insert mode) reads as typed and the step joined the undo history (entered), or
// the entry was refused (or its dialog cancelled) and the lines are as they were.
inline void CheckVorbelEnteredAsTyped(const VorbelTypedStatement& statement, const std::string& before,
                                      const std::string& after, bool entered, std::int64_t entryPoint)
{
    if (!entered) {
        if (after != before) {
            RC_LOG() << "typed \"" << statement.typed << "\"\nbefore: " << VorbelRecordsText(before)
                     << "\nafter:  " << VorbelRecordsText(after) << "\n";
            RC_FAIL("a refused entry changed the lines");
        }
        return;
    }
    const std::vector<ILLine> lines = VorbelLinesOf(after);
    RC_ASSERT(entryPoint >= 0);
    RC_ASSERT(static_cast<std::size_t>(entryPoint) + 1 < lines.size());
    const ILLine& line = lines[static_cast<std::size_t>(entryPoint)];
    if (!VorbelReadsAsTyped(line, statement)) {
        RC_LOG() << "typed \"" << statement.typed << "\", line " << entryPoint << " reads \"" << VorbelLineText(line)
                 << "\"\nbefore: " << VorbelRecordsText(before) << "\nafter:  " << VorbelRecordsText(after) << "\n";
        RC_FAIL("the entered line is not what was typed");
    }
}
