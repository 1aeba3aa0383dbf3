/*
 * Reads the text source of a real-wiring example into parts, coloured wires and checks. Each place
 * or wire line is parsed on its own through the callback given to ReadExampleLines. What links
 * lines together, such as the aliases at wire ends and in checks, is tested after the whole text
 * is read, so wires may stand above the parts they join. Property and label words are looked up as
 * pointers to members, which lets one branch of the parser fill several fields.
 */
#include "RealExampleSource.h"

#include <cstdlib>
#include <map>

const std::set<std::string> kRealCheckQuantities = {"state",   "lit",     "turning", "pulled", "tripped",
                                                    "powered", "current", "voltage", "count"};

bool RealExampleColour(const std::string& word, std::uint32_t& colour)
{
    // Red sits in the lowest byte and blue in the third: yellow, 0x00C8E6, is red E6, green C8 and
    // blue 00.
    static const std::map<std::string, std::uint32_t> colours = {
        {"black", 0x000000}, {"red", 0x0000E0},   {"blue", 0xE00000}, {"yellow", 0x00C8E6}, {"green", 0x00A000},
        {"white", 0xF0F0F0}, {"brown", 0x204A8B}, {"grey", 0x808080}, {"orange", 0x0080FF},
    };
    const auto it = colours.find(word);
    if (it == colours.end())
        return false;
    colour = it->second;
    return true;
}

namespace {

// "@alias.<device>.<terminal>".
bool ReadRealExampleEnd(const std::string& word, CRealExampleEnd& end)
{
    // The shortest end is six characters long, as in "@a.0.0".
    if (word.size() < 6 || word[0] != '@')
        return false;
    // The dots are searched from the right. In "@m1.0.3" they stand at 5 and 3, which gives alias
    // "m1", device 0 and terminal 3.
    const std::size_t second = word.rfind('.');
    const std::size_t first =
        second == std::string::npos || second == 0 ? std::string::npos : word.rfind('.', second - 1);
    // A first dot at position 1 would mean an empty alias, as in "@.0.1".
    if (first == std::string::npos || first < 2)
        return false;
    end.alias = word.substr(1, first - 1);
    return ReadExampleInt(word.substr(first + 1, second - first - 1), end.device) &&
           ReadExampleInt(word.substr(second + 1), end.terminal) && end.device >= 0 && end.terminal >= 0;
}

// The place's value a property word sets, null for a word that is none.
int CRealExamplePlace::*RealExampleValueWord(const std::string& word)
{
    // To add a numeric property, add its word here; the parser then demands a whole number of 0 or
    // more for it.
    static const std::map<std::string, int CRealExamplePlace::*> values = {
        {"rating", &CRealExamplePlace::rating},
        {"set", &CRealExamplePlace::set},
        {"power", &CRealExamplePlace::power},
        {"voltage", &CRealExamplePlace::voltage},
        {"ratedvoltage", &CRealExamplePlace::ratedVoltage},
    };
    const auto it = values.find(word);
    return it == values.end() ? nullptr : it->second;
}

// The place's label a label word moves, null for a word that is none.
CRealExampleLabelAt CRealExamplePlace::*RealExampleLabelWord(const std::string& word)
{
    static const std::map<std::string, CRealExampleLabelAt CRealExamplePlace::*> labels = {
        {"namelabel", &CRealExamplePlace::nameLabel},
        {"currentlabel", &CRealExamplePlace::currentLabel},
        {"voltagelabel", &CRealExamplePlace::voltageLabel},
    };
    const auto it = labels.find(word);
    return it == labels.end() ? nullptr : it->second;
}

// A label stays near its part: farther off, the reader would not know whose it is.
constexpr int kRealExampleLabelReach = 400;

} // namespace

bool ReadRealExampleSource(const std::string& path, CRealExampleSource& source, std::vector<std::string>& errors)
{
    const std::size_t before = errors.size();
    auto fail = [&](int line, const std::string& what) { errors.push_back(ExampleError(path, line, what)); };
    auto readLine = [&](const std::vector<std::string>& w, int lineNo) {
        if (w[0] == "place" && w.size() >= 4) {
            CRealExamplePlace p;
            p.line = lineNo;
            if (!ReadExampleInt(w[1], p.kind)) {
                // The failed read may have left a number behind: "12a" puts 12 into kind. Clearing
                // it keeps a part given by text from also carrying a number.
                p.kind = 0;
                p.kindText = w[1];
            } else if (p.kind < 1 || p.kind > 79) {
                fail(lineNo, "no part kind " + w[1]);
            }
            if (!ReadExampleInt(w[2], p.x) || !ReadExampleInt(w[3], p.y) || p.x < 0 || p.y < 0) {
                fail(lineNo, "place needs a position on the page");
                return;
            }
            for (std::size_t i = 4; i < w.size(); ++i) {
                if (w[i] == "name" && i + 1 < w.size()) {
                    p.name = w[++i];
                } else if (w[i][0] == '@' && w[i].size() > 1 && w[i].find('.') == std::string::npos) {
                    // An alias with a dot ends up as an unknown word, because a wire end could not
                    // be split clearly around it.
                    p.alias = w[i].substr(1);
                } else if (int CRealExamplePlace::*value = RealExampleValueWord(w[i])) {
                    if (i + 1 == w.size() || !ReadExampleInt(w[i + 1], p.*value) || p.*value < 0) {
                        fail(lineNo, w[i] + " needs a whole number of 0 or more");
                        // The failed read may have stored a negative or half-read number, so the
                        // field goes back to -1.
                        p.*value = -1;
                    }
                    // The value is passed over even when it was faulty, so it is not reported
                    // again as an unknown word.
                    ++i;
                } else if (CRealExampleLabelAt CRealExamplePlace::*label = RealExampleLabelWord(w[i])) {
                    CRealExampleLabelAt& at = p.*label;
                    // The index test comes first so that neither offset is read past the end of
                    // the line. Offsets of exactly 400 either way still count.
                    at.given = i + 2 < w.size() && ReadExampleInt(w[i + 1], at.dx) && ReadExampleInt(w[i + 2], at.dy) &&
                               std::abs(at.dx) <= kRealExampleLabelReach && std::abs(at.dy) <= kRealExampleLabelReach;
                    if (!at.given)
                        fail(lineNo, w[i] + " needs two whole numbers within " +
                                         std::to_string(kRealExampleLabelReach) + " of the part");
                    i += 2;
                } else {
                    fail(lineNo, "unknown word " + w[i]);
                }
            }
            source.places.push_back(p);
        } else if (w[0] == "wire" && w.size() >= 4) {
            CRealExampleWire wire;
            wire.line = lineNo;
            if (!RealExampleColour(w[1], wire.colour))
                fail(lineNo, "no wire colour " + w[1]);
            // The last word is the far end, whatever the length of the route between the two ends.
            if (!ReadRealExampleEnd(w[2], wire.from) || !ReadRealExampleEnd(w.back(), wire.to)) {
                fail(lineNo, "a wire runs from @part.device.terminal to @part.device.terminal");
                return;
            }
            // Four words are fixed: "wire", the colour and the two ends. "wire red @a.0.1 100 200
            // @b.0.2" has six, which leaves one pair.
            if ((w.size() - 4) % 2 != 0) {
                fail(lineNo, "a wire's route needs pairs of numbers");
                return;
            }
            for (std::size_t i = 3; i + 1 < w.size(); ++i) {
                int v = 0;
                if (!ReadExampleInt(w[i], v) || v < 0)
                    fail(lineNo, "a wire's route needs numbers on the page, not " + w[i]);
                wire.xy.push_back(v);
            }
            source.wires.push_back(wire);
        } else {
            fail(lineNo, "unknown line");
        }
    };
    // The line count is kept so that a missing check block can be reported at the end of the text.
    const int lines = ReadExampleLines(path, source.title, source.checks, readLine, errors, &source.titleLine);
    if (lines < 0)
        return false;
    const std::set<std::string> aliases = CollectExampleAliases(source.places, path, errors);
    for (const CRealExampleWire& wire : source.wires)
        for (const CRealExampleEnd* end : {&wire.from, &wire.to})
            if (!aliases.count(end->alias))
                fail(wire.line, "no place is called @" + end->alias);
    // A block with nothing between "check" and "end" is refused as well, whereas the schematic
    // reader accepts a source without checks.
    if (source.checks.empty())
        fail(lines, "no check block");
    ValidateExampleChecks(source.checks, aliases, kRealCheckQuantities, path, errors);
    return errors.size() == before;
}
