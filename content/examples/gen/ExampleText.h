#pragma once
// What the readers of the practice examples' text sources share: a line split into words, whole
// numbers, and the check block that describes how an example is meant to be operated, with its
// replay against a drawing running in its engine. The schematic and the real-wiring examples
// speak the same check language; only the quantities an "expect" can read differ.
//
//   step <n>                        n engine steps
//   press @a | release @a           operate the aliased part as the learner's mouse does
//   expect @a <quantity> <v>        the quantity read from the aliased object equals v (for a
//                                   flag: is 0 or not 0 as v is)
//   blinks @a <steps> <n>           within the steps, "powered" changes at least n times
#include <set>
#include <string>
#include <vector>

// Words of a line; a quoted text is one word without its quotes; '#' starts a comment. False on
// an unclosed quote.
bool SplitExampleWords(const std::string& line, std::vector<std::string>& words);
// The whole text as a decimal number.
bool ReadExampleInt(const std::string& text, int& value);

struct CExampleCheck {
    std::vector<std::string> words;
    int line = 0;
};

// A drawing of an example running in its engine, as a check block sees it.
class IExampleCheckTarget {
public:
    virtual ~IExampleCheckTarget() = default;
    virtual void Step() = 0;
    // Presses or releases the aliased part; false with the reason when it cannot be operated.
    virtual bool Operate(const std::string& alias, bool press, std::string& error) = 0;
    // The quantity of the aliased object; false with the reason when it cannot be read.
    virtual bool Read(const std::string& alias, const std::string& quantity, int& value, std::string& error) = 0;
};

// Appends "path:line: message" for every check line that is not in the language: an unknown word,
// a missing or bad number, an alias the source does not define, a quantity not in `quantities`.
void ValidateExampleChecks(const std::vector<CExampleCheck>& checks, const std::set<std::string>& aliases,
                           const std::set<std::string>& quantities, const std::string& path,
                           std::vector<std::string>& errors);

// Replays a validated block; each line that does not hold gives "line N: what" (empty: the drawing
// reacted as described).
std::vector<std::string> RunExampleChecks(const std::vector<CExampleCheck>& checks, IExampleCheckTarget& target);
