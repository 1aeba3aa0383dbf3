/*
 * Turns the text of a schematic example into places, wires and check lines. The shared line reader
 * gathers the title and the checks and calls back for the remaining lines, which add places and
 * wires in file order. Aliases and checks are examined only after the last line, because a check
 * block may stand above the places it names. Faults are appended and reading goes on after them,
 * so one run can report several.
 */
#include "ExampleSource.h"

namespace {

// "label [ks|iec] <dx> <dy>" from words[i] on; moves i to its last word. False when the option is
// incomplete or an offset leaves the range.
bool ReadLabel(const std::vector<std::string>& words, std::size_t& i, CExamplePlace& place)
{
    std::size_t at = i + 1;
    // With no standard named, the loop below fills both entries; "ks" narrows the range to 0..0
    // and "iec" to 1..1.
    int first = 0, last = 1;
    if (at < words.size() && (words[at] == "ks" || words[at] == "iec")) {
        first = last = words[at] == "ks" ? 0 : 1;
        ++at;
    }
    int dx = 0, dy = 0;
    if (at + 1 >= words.size() || !ReadExampleInt(words[at], dx) || !ReadExampleInt(words[at + 1], dy))
        return false;
    const int limit = CExampleLabel::nMaxOffset;
    if (dx < -limit || dx > limit || dy < -limit || dy > limit)
        return false;
    // A later label replaces an earlier one for the same standard: "label 0 -40 label iec 50 0"
    // leaves KS at (0, -40) and IEC at (50, 0).
    for (int standard = first; standard <= last; ++standard)
        place.labels[standard] = {true, dx, dy};
    // The caller's loop adds one more, so i must stop on the last offset, not behind it.
    i = at + 1;
    return true;
}

} // namespace

const std::set<std::string> kSchematicCheckQuantities = {"powered", "state",   "tripped",
                                                         "turning", "current", "voltage"};

std::string ExampleLibraryFile(const std::string& library, int standard)
{
    if (library == "PLC")
        return "PLC.LIB";
    const std::string suffix = standard == 0 ? "KS" : "IEC";
    return library + suffix + (library == "BUZER&BELL" ? ".Lib" : ".LIB");
}

bool ReadExampleSource(const std::string& path, CExampleSource& source, std::vector<std::string>& errors)
{
    // The list may arrive with faults of other sources in it; only its growth decides the result.
    const std::size_t before = errors.size();
    auto fail = [&](int line, const std::string& what) { errors.push_back(ExampleError(path, line, what)); };
    // Kept from line to line; a second origin line replaces the first instead of adding to it.
    int ox = 0, oy = 0;
    auto readLine = [&](const std::vector<std::string>& w, int lineNo) {
        if (w[0] == "origin" && w.size() == 3) {
            if (!ReadExampleInt(w[1], ox) || !ReadExampleInt(w[2], oy))
                fail(lineNo, "origin needs two numbers");
        } else if (w[0] == "place" && w.size() >= 5) {
            CExamplePlace p;
            p.library = w[1];
            p.element = w[2];
            p.line = lineNo;
            if (!ReadExampleInt(w[3], p.x) || !ReadExampleInt(w[4], p.y)) {
                fail(lineNo, "place needs a position");
                return;
            }
            p.x += ox;
            p.y += oy;
            for (std::size_t i = 5; i < w.size(); ++i) {
                if (w[i] == "name" && i + 1 < w.size())
                    p.name = w[++i];
                else if (w[i][0] == '@' && w[i].size() > 1)
                    p.alias = w[i].substr(1);
                else if (w[i] == "rating" && i + 1 < w.size() && ReadExampleInt(w[i + 1], p.rating))
                    ++i;
                else if (w[i] == "set" && i + 1 < w.size() && ReadExampleInt(w[i + 1], p.set))
                    ++i;
                else if (w[i] == "power" && i + 1 < w.size() && ReadExampleInt(w[i + 1], p.power))
                    ++i;
                else if (w[i] == "label") {
                    // After a failure i has not moved, so going on would report the offsets as
                    // unknown words too.
                    if (!ReadLabel(w, i, p)) {
                        fail(lineNo, "label needs [ks|iec] and two offsets from -90 to 90");
                        break;
                    }
                } else
                    fail(lineNo, "unknown word " + w[i]);
            }
            if (p.name.empty() && (p.labels[0].placed || p.labels[1].placed))
                fail(lineNo, "label without a name");
            // Stored even when an option was faulty, so that a check naming its alias does not
            // raise a second fault.
            source.places.push_back(p);
        } else if (w[0] == "wire" && w.size() >= 5 && (w.size() - 1) % 2 == 0) {
            CExampleWire wire;
            wire.line = lineNo;
            for (std::size_t i = 1; i < w.size(); ++i) {
                int v = 0;
                if (!ReadExampleInt(w[i], v))
                    fail(lineNo, "wire needs numbers");
                // Odd words are x, even ones y: after "origin 10 20", "wire 0 0 90 0" is stored as
                // 10 20 100 20.
                wire.xy.push_back(v + ((i % 2) ? ox : oy));
            }
            source.wires.push_back(wire);
        } else {
            fail(lineNo, "unknown line");
        }
    };
    if (ReadExampleLines(path, source.title, source.checks, readLine, errors) < 0)
        return false;
    const std::set<std::string> aliases = CollectExampleAliases(source.places, path, errors);
    ValidateExampleChecks(source.checks, aliases, kSchematicCheckQuantities, path, errors);
    return errors.size() == before;
}
