#pragma once
// What the readers of the practice examples' text sources share: a line split into words, whole
// numbers, and the check block that describes how an example is meant to be operated, with its
// replay against a drawing running in its engine. The schematic and the real-wiring examples
// speak the same check language; only the quantities an "expect" can read differ.
//
//   step <n>                        n engine steps
//   press @a | release @a           operate the aliased part as the learner's mouse does
//   press @a <n> | release @a <n>   the same on the part's n-th operating spot (1 the first; a
//                                   level sensor's lower button is its second)
//   expect @a <quantity> <v>        the quantity read from the aliased object: a state or a count
//                                   equals v, a flag is 0 or not 0 as v is (running or stopped,
//                                   lit or dark);
//                                   a reading (current in A, voltage in V) is taken as it is
//                                   shown, to 0.01 A below 100 A and to 1 A from 100 A (as
//                                   "%.2fA" and "%.0fA"), to 1 V, and holds only when it shows v;
//                                   v is written as the label shows it (5.79, 150, 380), or 0 for
//                                   a reading shown as zero (stopped or cut off)
//   blinks @a <steps> <n>           within the steps, "powered" changes at least n times
#include <functional>
#include <set>
#include <string>
#include <vector>

// Words of a line; a quoted text is one word without its quotes; '#' starts a comment. False on
// an unclosed quote.
bool SplitExampleWords(const std::string& line, std::vector<std::string>& words);
// The whole text as a decimal number.
bool ReadExampleInt(const std::string& text, int& value);
// The whole text as a number of 0 or more with at most one decimal point ("5.79", "380", "0").
bool ReadExampleReading(const std::string& text, double& value);
// Whether a reading's text has the digits the label shows for its value: two decimals for a
// current below 100 A, none for a current from 100 A or a voltage; "0" stands for any zero.
bool ExampleReadingWrittenAsShown(const std::string& quantity, const std::string& text);

// The quantities an "expect" reads as a number (amperes, volts) rather than as a flag or a state.
extern const std::set<std::string> kExampleReadings;
// The reading as it is shown: rounded to the unit of its last digit (ExampleReadingUnit).
double ExampleShownReading(const std::string& quantity, double value);
// The unit of the last digit a reading of the size shows: 0.01 A below 100 A, 1 A from there, 1 V.
double ExampleReadingUnit(const std::string& quantity, double value);
// Whether a reading (as shown) holds against the value a check expects: the label shows that
// value to its last digit (a reading one hundredth of an ampere off does not hold); an expected 0
// only by a reading of 0.
bool ExampleReadingHolds(const std::string& quantity, double expected, double reading);

struct CExampleCheck {
    std::vector<std::string> words;
    int line = 0;
};

// "path:line: what", the form of every fault a reader of a source reports.
std::string ExampleError(const std::string& path, int line, const std::string& what);

// Reads a source line by line as both readers do: empty and comment lines are skipped, "title"
// sets the title, a "check" ... "end" block is gathered into checks, and the words of every other
// line go to readLine with the line's number. Appends a fault for an unclosed quote (the line is
// skipped), a check block without end and a missing title. Returns the number of lines read, -1
// when the file cannot be read (with its fault appended). titleLine, when given, gets the title's line.
int ReadExampleLines(const std::string& path, std::string& title, std::vector<CExampleCheck>& checks,
                     const std::function<void(const std::vector<std::string>& words, int line)>& readLine,
                     std::vector<std::string>& errors, int* titleLine = nullptr);

// The aliases of the places; a fault for each alias given a second time.
template <class Place>
std::set<std::string> CollectExampleAliases(const std::vector<Place>& places, const std::string& path,
                                            std::vector<std::string>& errors)
{
    std::set<std::string> aliases;
    for (const Place& p : places)
        if (!p.alias.empty() && !aliases.insert(p.alias).second)
            errors.push_back(ExampleError(path, p.line, "a second place called @" + p.alias));
    return aliases;
}

// A drawing of an example running in its engine, as a check block sees it.
class IExampleCheckTarget {
public:
    virtual ~IExampleCheckTarget() = default;
    virtual void Step() = 0;
    // Presses or releases the aliased part on its operating spot numbered from 1; false with the
    // reason when it cannot be operated there.
    virtual bool Operate(const std::string& alias, bool press, int spot, std::string& error) = 0;
    // The quantity of the aliased object, a reading (kExampleReadings) as it is shown
    // (ExampleShownReading); false with the reason when it cannot be read.
    virtual bool Read(const std::string& alias, const std::string& quantity, double& value, std::string& error) = 0;
};

// Appends "path:line: message" for every check line that is not in the language: an unknown word,
// a missing or bad number, an alias the source does not define, a quantity not in `quantities`.
void ValidateExampleChecks(const std::vector<CExampleCheck>& checks, const std::set<std::string>& aliases,
                           const std::set<std::string>& quantities, const std::string& path,
                           std::vector<std::string>& errors);

// Replays a validated block; each line that does not hold gives "line N: what" (empty: the drawing
// reacted as described).
std::vector<std::string> RunExampleChecks(const std::vector<CExampleCheck>& checks, IExampleCheckTarget& target);
