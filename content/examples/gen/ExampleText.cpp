/*
 * Reads, validates and replays the check language of the practice examples. ReadExampleLines
 * splits each line into words, keeps the check block as raw words and passes the other lines to
 * its caller. ValidateExampleChecks then tests the shape of each check line once the aliases are
 * known, and RunExampleChecks replays them against a target. The replay indexes words and converts
 * numbers without testing them again, so validation without faults has to come first. Readings are
 * compared in the form a label shows, which the rounding helpers here define.
 */
#include "ExampleText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

bool SplitExampleWords(const std::string& line, std::vector<std::string>& words)
{
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // A comment starts only where a word could start: in "a#b" or inside quotes the
            // character is ordinary text.
            break;
        } else if (c == '"') {
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos)
                return false;
            // Quotes may enclose spaces or nothing at all; "" gives an empty word, so a word's
            // first character is not certain to exist.
            words.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
                ++end;
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

bool ReadExampleInt(const std::string& text, int& value)
{
    // std::stoi stops at the first character that does not fit and throws when there is no number
    // or it overflows an int. Comparing the used length refuses "12a", but value is then already
    // 12, so callers must look at the result before they use it.
    try {
        std::size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

bool ReadExampleReading(const std::string& text, double& value)
{
    // std::strtod would also take signs, exponents and "inf", so the characters are counted first:
    // "-1" and "1e3" fail here, and a lone "." fails for want of a digit.
    int points = 0, digits = 0;
    for (char c : text) {
        if (c == '.')
            ++points;
        else if (c >= '0' && c <= '9')
            ++digits;
        else
            return false;
    }
    if (digits == 0 || points > 1)
        return false;
    value = std::strtod(text.c_str(), nullptr);
    return true;
}

const std::set<std::string> kExampleReadings = {"current", "voltage"};

double ExampleReadingUnit(const std::string& quantity, double value)
{
    // The size is taken without its sign: 99.99 A counts in hundredths, 100 A in whole amperes,
    // and a voltage in whole volts at any size.
    return quantity == "current" && std::fabs(value) < 100.0 ? 0.01 : 1.0;
}

double ExampleShownReading(const std::string& quantity, double value)
{
    const double unit = ExampleReadingUnit(quantity, value);
    // A current of 5.786 becomes 578.6 hundredths, rounds to 579 and returns as 5.79.
    return std::round(value / unit) * unit;
}

bool ExampleReadingHolds(const std::string& quantity, double expected, double reading)
{
    // Zero is compared exactly, since the half-unit tolerance below would let 0.3 V pass for a
    // voltage that is cut off.
    if (expected == 0.0)
        return reading == 0.0;
    // Both are multiples of the label's last digit; half of it only absorbs the binary fractions
    // of decimal hundredths, and no neighbouring label value comes within it.
    return std::fabs(reading - expected) < 0.5 * ExampleReadingUnit(quantity, expected);
}

bool ExampleReadingWrittenAsShown(const std::string& quantity, const std::string& text)
{
    double value = 0.0;
    if (!ReadExampleReading(text, value))
        return false;
    if (text == "0")
        return true;
    const std::size_t point = text.find('.');
    // For "5.79" the length is 4 and the point stands at 1, which leaves 4 - 1 - 1 = 2 decimals.
    const std::size_t decimals = point == std::string::npos ? 0 : text.size() - point - 1;
    return decimals == (ExampleReadingUnit(quantity, value) < 1.0 ? 2u : 0u);
}

std::string ExampleError(const std::string& path, int line, const std::string& what)
{
    return path + ":" + std::to_string(line) + ": " + what;
}

int ReadExampleLines(const std::string& path, std::string& title, std::vector<CExampleCheck>& checks,
                     const std::function<void(const std::vector<std::string>& words, int line)>& readLine,
                     std::vector<std::string>& errors, int* titleLine)
{
    std::ifstream in(path);
    if (!in) {
        errors.push_back(path + ": cannot be read");
        return -1;
    }
    std::string text;
    std::vector<std::string> w;
    int lineNo = 0;
    bool inCheck = false;
    while (std::getline(in, text)) {
        ++lineNo;
        // The words before the open quote are still in w; skipping the line keeps half a line from
        // being read as a whole one.
        if (!SplitExampleWords(text, w)) {
            errors.push_back(ExampleError(path, lineNo, "unclosed quote"));
            continue;
        }
        if (w.empty())
            continue;
        // Inside the block even "title" or "place" is stored as a check, and validation later
        // reports it as unknown. Only the first word "end" closes the block.
        if (inCheck) {
            if (w[0] == "end")
                inCheck = false;
            else
                checks.push_back({w, lineNo});
        } else if (w[0] == "title" && w.size() == 2) {
            title = w[1];
            if (titleLine)
                *titleLine = lineNo;
        } else if (w[0] == "check" && w.size() == 1) {
            inCheck = true;
        } else {
            readLine(w, lineNo);
        }
    }
    if (inCheck)
        errors.push_back(ExampleError(path, lineNo, "check without end"));
    // A title given as "" counts as missing too.
    if (title.empty())
        errors.push_back(ExampleError(path, lineNo, "no title"));
    return lineNo;
}

void ValidateExampleChecks(const std::vector<CExampleCheck>& checks, const std::set<std::string>& aliases,
                           const std::set<std::string>& quantities, const std::string& path,
                           std::vector<std::string>& errors)
{
    // Taken by reference because the "start refused" branch compares the address of c with that of
    // the first element; a copy would never match.
    for (const CExampleCheck& c : checks) {
        const std::vector<std::string>& w = c.words;
        auto fail = [&](const std::string& what) { errors.push_back(ExampleError(path, c.line, what)); };
        auto alias = [&](std::size_t i) {
            if (w[i].size() < 2 || w[i][0] != '@') {
                fail(w[0] + " needs an @alias");
                return false;
            }
            if (!aliases.count(w[i].substr(1))) {
                fail("no place is called " + w[i]);
                return false;
            }
            return true;
        };
        auto number = [&](std::size_t i) {
            int v = 0;
            if (!ReadExampleInt(w[i], v) || v < 0) {
                fail(w[0] + " needs a number, not " + w[i]);
                return false;
            }
            return true;
        };
        if (w[0] == "step" && w.size() == 2) {
            number(1);
        } else if ((w[0] == "press" || w[0] == "release") && (w.size() == 2 || w.size() == 3)) {
            // The order matters: number(2) has to succeed before std::stoi may convert the word,
            // and each helper reports its own fault.
            if (alias(1) && w.size() == 3 && number(2) && std::stoi(w[2]) == 0)
                fail(w[0] + " counts the operating spots from 1");
        } else if (w[0] == "expect" && w.size() == 4) {
            if (alias(1) && !quantities.count(w[2]))
                fail("expect cannot read " + w[2]);
            double reading = 0.0;
            // Flags, states and counts take whole numbers only; the two readings may have decimals
            // but must carry exactly those the label shows.
            if (!kExampleReadings.count(w[2]))
                number(3);
            else if (!ReadExampleReading(w[3], reading))
                fail("expect " + w[2] + " needs a number such as 5.79, not " + w[3]);
            else if (!ExampleReadingWrittenAsShown(w[2], w[3]))
                fail("expect " + w[2] + " " + w[3] + " is not written as the label shows it (" +
                     (w[2] == "current" ? "0.01 A below 100 A, 1 A from there" : "1 V") + ")");
        } else if (w[0] == "blinks" && w.size() == 4) {
            if (alias(1) && number(2))
                number(3);
        } else if (w == std::vector<std::string>{"start", "refused"} && &c == &checks.front()) {
            // A drawing that is meant not to start: nothing follows it.
            if (checks.size() != 1)
                fail("nothing can follow start refused");
        } else {
            fail("unknown check " + w[0]);
        }
    }
}

std::vector<std::string> RunExampleChecks(const std::vector<CExampleCheck>& checks, IExampleCheckTarget& target)
{
    std::vector<std::string> failures;
    for (const CExampleCheck& c : checks) {
        const std::vector<std::string>& w = c.words;
        const std::string where = "line " + std::to_string(c.line) + ": ";
        std::string error;
        if (w[0] == "step") {
            // "step 0" is valid and leaves the engine where it is.
            for (int i = std::stoi(w[1]); i > 0; --i)
                target.Step();
        } else if (w[0] == "press" || w[0] == "release") {
            const int spot = w.size() == 3 ? std::stoi(w[2]) : 1;
            // The '@' is cut off because targets know the bare alias. A failed operation is noted
            // and the replay continues with the next line.
            if (!target.Operate(w[1].substr(1), w[0] == "press", spot, error))
                failures.push_back(where + w[0] + " " + w[1] + ": " + error);
        } else if (w[0] == "expect") {
            double value = 0.0;
            const bool reading = kExampleReadings.count(w[2]) != 0;
            const double expected = std::strtod(w[3].c_str(), nullptr);
            bool holds = false;
            if (!target.Read(w[1].substr(1), w[2], value, error)) {
                failures.push_back(where + "expect " + w[1] + " " + w[2] + ": " + error);
                continue;
            }
            // Three ways to compare: readings by their shown digits, "state" and "count" by exact
            // value, the others as flags. A value of 3 therefore meets "expect @a turning 1" but
            // not "expect @a state 1".
            if (reading)
                holds = ExampleReadingHolds(w[2], expected, value);
            else if (w[2] == "state" || w[2] == "count")
                holds = value == expected;
            else
                holds = (value != 0.0) == (expected != 0.0);
            if (!holds) {
                char got[32];
                std::snprintf(got, sizeof got, reading ? "%.2f" : "%.0f", value);
                failures.push_back(where + "expect " + w[1] + " " + w[2] + " " + w[3] + ", got " + got);
            }
        } else if (w[0] == "blinks") {
            double last = 0, now = 0;
            int changes = 0;
            // The starting value is read before the first step, so a change made by that step
            // counts. From 0, the values 1, 1, 0 give two changes.
            if (!target.Read(w[1].substr(1), "powered", last, error)) {
                failures.push_back(where + "blinks " + w[1] + ": " + error);
                continue;
            }
            for (int i = std::stoi(w[2]); i > 0; --i) {
                target.Step();
                target.Read(w[1].substr(1), "powered", now, error);
                changes += now != last;
                last = now;
            }
            if (changes < std::stoi(w[3]))
                failures.push_back(where + "blinks " + w[1] + ": " + std::to_string(changes) + " changes");
        }
    }
    // A "start refused" line matches no branch above and adds no failure; the caller has to test
    // the refusal itself.
    return failures;
}
