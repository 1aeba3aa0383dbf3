/*
 * Reads a line-based text description of circuit symbols and fills a CElementLibrary with the
 * elements it defines. Lines are split into tokens and sent to the open shape, the open element or
 * the top level, so the meaning of a word depends on what was opened before it. An element is
 * gathered as a plain ElementSpec, checked at its end line and only then turned into drawing
 * objects. Problems are collected with file and line while reading goes on, so one run can report
 * many of them. An element that fails a check is still added, and only the ok flag of the result
 * tells whether the library is complete.
 */
#include "SymbolSource.h"

#include "model/CDrawDecoRect.h"
#include "model/CDrawPlug.h"
#include "model/CDrawRect.h"
#include "model/CDrawText.h"
#include "model/CircuitCodes.h"
#include "platform/io/SafeSave.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr int kCell = 90; // symbols live in a 90 x 90 cell
constexpr int kGrid = 5;  // terminals sit on this grid so wires snap onto them
// The top file has depth 0, so at most nine files can be open inside each other. A file that
// includes itself ends with an error here instead of recursing without end.
constexpr int kMaxIncludeDepth = 8;

struct Token {
    std::string text;
    // Separates a quoted word from a bare one: "deco" in quotes is refused as an option, and names
    // that need quotes are checked through this flag.
    bool quoted = false;
};

// One primitive as written; turned into a drawing object when the element is built.
struct PrimSpec {
    std::int32_t kind = shapeLine;
    CRect pos;
    CPoint roundness{16, 16};
    std::string text;
    // Selects CDrawDecoRect instead of CDrawRect when the object is built. It is set by the deco,
    // color and fill options and for an arrow, and a drawn shape requires it.
    bool deco = false;
    int penWidth = 1;
    COLORREF penColor = 0;
    bool filled = false;
    COLORREF fill = 0;
    std::int32_t startCap = capNone;
    // Together with the empty start this gives an arrow line without options a head at its end
    // only. Both caps are passed on only for decorated primitives.
    std::int32_t endCap = capArrow;
};

// Everything written between element and end, kept as plain data so that a later like can copy it,
// which the built drawing objects would make harder.
struct ElementSpec {
    std::string name;
    std::array<std::int32_t, CCircuitObj::kStoredValueCount> values{};
    // The category value starts as kCatUnclassified, so the value alone cannot show whether a
    // category line was written.
    bool hasCategory = false;
    CRect push{0, 0, 0, 0};
    std::string scriptName;
    std::string script;
    std::string second;
    std::array<std::vector<PrimSpec>, CElectricObj::listCount> lists;
    // File and line of the element command, because errors found at the end line would otherwise
    // point only there.
    std::string where;
};

// Changes A to Z only and leaves other bytes as they are, independent of the locale. Names that
// differ in the case of an accented letter therefore remain different names.
std::string ToLowerAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

// Holds the parsing state for one library across its source file and all includes. ReadFile must
// run before Finish, and the library reference must outlive the reader.
class Reader {
public:
    Reader(std::string scriptDir, CElementLibrary& library) : m_scriptDir(std::move(scriptDir)), m_library(library) {}

    void ReadFile(const fs::path& path, int depth)
    {
        // Checked before m_file changes, so the error names the line with the include that went
        // too far.
        if (depth > kMaxIncludeDepth) {
            Error("includes nest too deeply at " + path.string());
            return;
        }
        auto bytes = ReadWholeFile(path.string());
        if (!bytes) {
            Error("cannot read " + path.string());
            return;
        }
        std::istringstream in(std::string(bytes->begin(), bytes->end()));
        std::string line;
        int number = 0;
        // An include calls this method again from inside the loop below. Saving the position lets
        // errors after the include name the including file again; the line counter is local and
        // carries on by itself.
        const std::string savedFile = m_file;
        const int savedLine = m_line;
        m_file = path.string();
        while (std::getline(in, line)) {
            m_line = ++number;
            std::vector<Token> tokens;
            // A line with an unterminated text is dropped whole, so no command runs on half of its
            // words.
            if (!Tokenize(line, tokens))
                continue;
            if (!tokens.empty())
                Command(tokens, path, depth);
        }
        m_file = savedFile;
        m_line = savedLine;
    }

    void Finish()
    {
        // Blocks may stay open across the end of an included file, so a missing end can be judged
        // only after the top file has been read.
        if (m_element)
            Error("element \"" + m_element->name + "\" has no end");
        if (m_shape)
            Error("shape " + m_shapeName + " has no end");
        if (!m_hasLibrary)
            Error("no library line");
    }

    std::vector<std::string> m_errors;

private:
    void Error(const std::string& message)
    {
        m_errors.push_back(m_file + ":" + std::to_string(m_line) + ": " + message);
    }

    // Splits a line into words at white space, which also swallows the carriage return of a CRLF
    // file. A quoted text has no escapes and ends at the next quote; it may be empty and still
    // yields a token.
    bool Tokenize(const std::string& line, std::vector<Token>& tokens)
    {
        std::size_t i = 0;
        while (i < line.size()) {
            const char c = line[i];
            if (c == '#')
                break;
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
                continue;
            }
            Token t;
            if (c == '"') {
                const std::size_t end = line.find('"', i + 1);
                if (end == std::string::npos) {
                    Error("unterminated text");
                    return false;
                }
                t.text = line.substr(i + 1, end - i - 1);
                t.quoted = true;
                i = end + 1;
            } else {
                std::size_t end = i;
                // '#' opens a comment only at the start of a word, so colours such as fill=#FFC8C8 stay.
                while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])))
                    ++end;
                t.text = line.substr(i, end - i);
                i = end;
            }
            tokens.push_back(std::move(t));
        }
        return true;
    }

    std::optional<std::int32_t> Int(const std::string& s)
    {
        // std::stoll throws for text without a number and for overflow, and it stops quietly at
        // trailing characters. For "12x" used is 2 while the size is 3, so that is refused with
        // the same message.
        try {
            std::size_t used = 0;
            const long long v = std::stoll(s, &used, 10);
            if (used == s.size() && v >= INT32_MIN && v <= INT32_MAX)
                return static_cast<std::int32_t>(v);
        } catch (...) {
        }
        Error("not a whole number: " + s);
        return std::nullopt;
    }

    std::optional<COLORREF> Colour(const std::string& s)
    {
        static const std::map<std::string, COLORREF> named = {
            {"black", RGB(0, 0, 0)},      {"white", RGB(255, 255, 255)}, {"red", RGB(255, 0, 0)},
            {"green", RGB(0, 160, 0)},    {"blue", RGB(0, 0, 255)},      {"yellow", RGB(255, 230, 0)},
            {"orange", RGB(255, 140, 0)}, {"gray", RGB(128, 128, 128)},  {"lightgray", RGB(210, 210, 210)},
        };
        if (auto it = named.find(ToLowerAscii(s)); it != named.end())
            return it->second;
        if (s.size() == 7 && s[0] == '#') {
            try {
                std::size_t used = 0;
                const unsigned long v = std::stoul(s.substr(1), &used, 16);
                // A bad digit ends the conversion early: "#12G456" gives used 2 and is refused.
                // For #FF8000 the shifts yield 255, 128 and 0, which RGB packs in COLORREF order
                // with red in the lowest byte.
                if (used == 6)
                    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
            } catch (...) {
            }
        }
        Error("not a colour: " + s + " (use #RRGGBB or a colour name)");
        return std::nullopt;
    }

    std::optional<std::int32_t> Cap(const std::string& s)
    {
        static const std::map<std::string, std::int32_t> caps = {
            {"none", capNone},   {"square", 17}, {"circle", capCircle}, {"diamond", 19},
            {"arrow", capArrow}, {"open", 241},  {"notched", 242},
        };
        if (auto it = caps.find(ToLowerAscii(s)); it != caps.end())
            return it->second;
        Error("not a line end: " + s);
        return std::nullopt;
    }

    // Numbers first, then key=value options and flags.
    bool Numbers(const std::vector<Token>& t, std::size_t first, std::size_t count, std::vector<std::int32_t>& out)
    {
        // Needs at least this many words after the command; extra ones are left to the caller.
        // "rect 10 20 30" has 4 tokens where 1 + 4 are needed. Results are appended, so out has to
        // be empty if the caller indexes from 0.
        if (t.size() < first + count) {
            Error(t[0].text + " needs " + std::to_string(count) + " numbers");
            return false;
        }
        for (std::size_t i = first; i < first + count; ++i) {
            auto v = Int(t[i].text);
            if (!v)
                return false;
            out.push_back(*v);
        }
        return true;
    }

    // Works through the words after the fixed arguments and stops at the first bad one. The
    // primitive may then be half changed, which does no harm because Primitive drops it.
    bool Options(const std::vector<Token>& t, std::size_t first, PrimSpec& p)
    {
        for (std::size_t i = first; i < t.size(); ++i) {
            const std::string& o = t[i].text;
            const auto eq = o.find('=');
            if (t[i].quoted || eq == std::string::npos) {
                if (!t[i].quoted && o == "deco") {
                    p.deco = true;
                    continue;
                }
                Error("unknown option: " + o);
                return false;
            }
            // Split at the first equals sign. Keys must be in lower case, while colour and line
            // end names are matched ignoring case.
            const std::string key = o.substr(0, eq), value = o.substr(eq + 1);
            if (key == "pen") {
                auto v = Int(value);
                if (!v || *v < 0 || *v > 20) {
                    Error("pen width must be 0 to 20");
                    return false;
                }
                p.penWidth = *v;
            } else if (key == "color") {
                auto c = Colour(value);
                if (!c)
                    return false;
                p.penColor = *c;
                p.deco = true;
            } else if (key == "fill") {
                auto c = Colour(value);
                if (!c)
                    return false;
                p.filled = true;
                p.fill = *c;
                p.deco = true;
            } else if (key == "start" || key == "end") {
                auto c = Cap(value);
                if (!c)
                    return false;
                (key == "start" ? p.startCap : p.endCap) = *c;
            } else {
                Error("unknown option: " + key);
                return false;
            }
        }
        return true;
    }

    // A primitive line; false when the command is not one.
    bool Primitive(const std::vector<Token>& t, std::vector<PrimSpec>& target)
    {
        static const std::map<std::string, std::int32_t> rectKinds = {
            {"line", shapeLine},       {"rect", shapeRectangle},  {"ellipse", shapeEllipse},
            {"arc", shapeHalfEllipse}, {"arrow", shapeArrowLine},
        };
        const std::string& cmd = t[0].text;
        PrimSpec p;
        std::vector<std::int32_t> n;
        if (auto it = rectKinds.find(cmd); it != rectKinds.end()) {
            // True here means the command was recognised, not that it succeeded. The error is
            // already recorded, and returning false would make the caller report an unknown
            // command as well.
            if (!Numbers(t, 1, 4, n) || !Options(t, 5, p))
                return true;
            p.kind = it->second;
            // The corners stay in the order written, since for a line that order carries its
            // direction.
            p.pos = CRect(n[0], n[1], n[2], n[3]);
            if (p.kind == shapeArrowLine)
                p.deco = true;
        } else if (cmd == "roundrect") {
            if (!Numbers(t, 1, 6, n) || !Options(t, 7, p))
                return true;
            p.kind = shapeRoundRect;
            p.pos = CRect(n[0], n[1], n[2], n[3]);
            p.roundness = CPoint(n[4], n[5]);
        } else if (cmd == "circle" || cmd == "ring") {
            if (!Numbers(t, 1, 3, n) || !Options(t, 4, p))
                return true;
            // Centre and radius become a bounding box: "circle 45 45 10" gives 35, 35, 55, 55.
            p.pos = CRect(n[0] - n[2], n[1] - n[2], n[0] + n[2], n[1] + n[2]);
            if (cmd == "circle") {
                p.kind = shapeEllipse;
            } else {
                // A rounded rectangle whose corners take the whole box is drawn as a circle; unlike
                // an ellipse primitive the painter never puts the turning motor mark on it.
                p.kind = shapeRoundRect;
                p.roundness = CPoint(2 * n[2], 2 * n[2]);
            }
        } else if (cmd == "text") {
            // The text sits at index 5, after the command and four numbers, so options are read
            // from index 6.
            if (t.size() < 6 || !t[5].quoted) {
                Error("text needs four numbers and a quoted text");
                return true;
            }
            if (!Numbers(t, 1, 4, n) || !Options(t, 6, p))
                return true;
            p.kind = shapeText;
            p.pos = CRect(n[0], n[1], n[2], n[3]);
            p.text = t[5].text;
            if (p.deco) {
                Error("a symbol text takes no options");
                return true;
            }
        } else {
            return false;
        }
        target.push_back(p);
        return true;
    }

    void Command(const std::vector<Token>& t, const fs::path& path, int depth)
    {
        const std::string& cmd = t[0].text;
        // An open shape is asked first, then an open element, and top-level words count only when
        // neither is open. That is why include, shape and element cannot appear inside a block.
        if (m_shape) {
            if (cmd == "end") {
                // The shape becomes visible to draw only now. Ending a second shape of the same
                // name replaces the first for later draws, while copies already drawn stay as they
                // were.
                m_shapes[m_shapeName] = std::move(*m_shape);
                m_shape.reset();
            } else if (cmd == "draw") {
                Draw(t, *m_shape);
            } else if (!Primitive(t, *m_shape)) {
                Error("not a primitive in a shape: " + cmd);
            }
            return;
        }
        if (m_element) {
            ElementCommand(t);
            return;
        }
        if (cmd == "library") {
            std::vector<std::int32_t> n;
            if (t.size() != 3 || !t[2].quoted) {
                Error("library needs an id and a quoted name");
                return;
            }
            if (!Numbers(t, 1, 1, n))
                return;
            // The first library line wins; a second one is reported and changes neither id nor
            // name.
            if (m_hasLibrary) {
                Error("a second library line");
                return;
            }
            m_library.SetId(n[0]);
            m_library.SetName(t[2].text);
            m_hasLibrary = true;
        } else if (cmd == "include") {
            if (t.size() != 2 || !t[1].quoted) {
                Error("include needs a quoted file name");
                return;
            }
            // The name is taken relative to the folder of the including file, not the working
            // directory, so a set of files can be moved together.
            ReadFile(path.parent_path() / t[1].text, depth + 1);
        } else if (cmd == "shape") {
            if (t.size() != 2) {
                Error("shape needs a name");
                return;
            }
            m_shapeName = t[1].text;
            m_shape.emplace();
        } else if (cmd == "element") {
            if (t.size() != 2 || !t[1].quoted || t[1].text.empty()) {
                Error("element needs a quoted, non-empty name");
                return;
            }
            m_element.emplace();
            m_element->name = t[1].text;
            // A placeholder only; hasCategory stays false until a category line or a like supplies
            // one.
            m_element->values[CCircuitObj::kCategory] = circuit::kCatUnclassified;
            m_element->where = m_file + ":" + std::to_string(m_line);
            m_list = CElectricObj::listState0;
        } else {
            Error("unknown command: " + cmd);
        }
    }

    void Draw(const std::vector<Token>& t, std::vector<PrimSpec>& target)
    {
        if (t.size() != 2 && t.size() != 4) {
            Error("draw needs a shape name and optionally an offset dx dy");
            return;
        }
        auto it = m_shapes.find(t[1].text);
        if (it == m_shapes.end()) {
            Error("no shape named " + t[1].text);
            return;
        }
        // The zero offset must be cleared before Numbers, which appends: otherwise d[0] and d[1]
        // would still be the two zeros.
        std::vector<std::int32_t> d{0, 0};
        if (t.size() == 4) {
            d.clear();
            if (!Numbers(t, 2, 2, d))
                return;
        }
        // Copies the primitives, so the stored shape is not shifted. The target is never the list
        // being walked, because an open shape lives in m_shape and enters m_shapes at its end.
        for (PrimSpec p : it->second) {
            p.pos.OffsetRect(d[0], d[1]);
            target.push_back(p);
        }
    }

    void ElementCommand(const std::vector<Token>& t)
    {
        static const std::map<std::string, int> valueKeys = {
            {"category", CCircuitObj::kCategory},  {"type", CCircuitObj::kType},
            {"current", CCircuitObj::kMaxCurrent}, {"voltage", CCircuitObj::kMaxVoltage},
            {"power", CCircuitObj::kPower},        {"set", CCircuitObj::kSetValue},
            {"state", CCircuitObj::kState},        {"supply", CCircuitObj::kPresentVoltage},
        };
        ElementSpec& e = *m_element;
        const std::string& cmd = t[0].text;
        std::vector<std::int32_t> n;
        if (auto it = valueKeys.find(cmd); it != valueKeys.end()) {
            if (t.size() != 2) {
                Error(cmd + " needs one number");
                return;
            }
            if (!Numbers(t, 1, 1, n))
                return;
            e.values[static_cast<std::size_t>(it->second)] = n[0];
            if (it->second == CCircuitObj::kCategory)
                e.hasCategory = true;
        } else if (cmd == "like") {
            if (t.size() != 2 || !t[1].quoted) {
                Error("like needs a quoted element name");
                return;
            }
            // Only elements whose end line has been read are in m_specs, so an element cannot
            // refer to itself or to a later one.
            auto it = m_specs.find(ToLowerAscii(t[1].text));
            if (it == m_specs.end()) {
                Error("no earlier element named " + t[1].text);
                return;
            }
            // The next assignment overwrites the whole spec, including what this element has set
            // so far, so like belongs before the other lines. Name and origin are saved because
            // they must not come from the copied element.
            const std::string name = e.name, where = e.where;
            e = it->second;
            e.name = name;
            e.where = where;
        } else if (cmd == "push") {
            if (t.size() != 5 || !Numbers(t, 1, 4, n))
                return;
            e.push = CRect(n[0], n[1], n[2], n[3]);
        } else if (cmd == "script") {
            if (t.size() != 2) {
                Error("script needs a name");
                return;
            }
            LoadScript(e, t[1].text);
        } else if (cmd == "second") {
            if (t.size() != 2 || !t[1].quoted) {
                Error("second needs a quoted text");
                return;
            }
            e.second = t[1].text;
        } else if (cmd == "picture") {
            // picture 0 | picture 1 | picture 1 from 0: where the primitives that follow go.
            if (t.size() == 2 && (t[1].text == "0" || t[1].text == "1")) {
                m_list = t[1].text == "0" ? CElectricObj::listState0 : CElectricObj::listState1;
                // Starting a picture empties it, which lets an element after like replace one
                // picture and keep the rest.
                e.lists[static_cast<std::size_t>(m_list)].clear();
            } else if (t.size() == 4 && t[1].text == "1" && t[2].text == "from" && t[3].text == "0") {
                m_list = CElectricObj::listState1;
                // A copy at this moment: primitives added to picture 0 later do not reach picture
                // 1, and those that follow here go to picture 1 only.
                e.lists[CElectricObj::listState1] = e.lists[CElectricObj::listState0];
            } else {
                Error("picture needs 0, 1 or \"1 from 0\"");
            }
        } else if (cmd == "plugs") {
            // Replaces the terminals (after like).
            e.lists[CElectricObj::listTerminals].clear();
        } else if (cmd == "plug") {
            if (t.size() != 3 || !Numbers(t, 1, 2, n))
                return;
            // Both edges belong to the cell, so 0 and 90 are valid. "plug 45 90" passes, while 43
            // is refused because it leaves 3 when divided by 5.
            if (n[0] < 0 || n[0] > kCell || n[1] < 0 || n[1] > kCell || n[0] % kGrid || n[1] % kGrid) {
                Error("a terminal must lie on the 5-unit grid inside the 90 x 90 cell");
                return;
            }
            for (const PrimSpec& q : e.lists[CElectricObj::listTerminals]) {
                // Stored terminals are boxes, so the centre gives back the written point: 45, 90
                // is stored as 43, 88, 47, 92.
                if (q.pos.CenterPoint() == CPoint(n[0], n[1])) {
                    Error("two terminals at the same point");
                    return;
                }
            }
            PrimSpec p;
            p.kind = shapePlug;
            p.pos = CRect(n[0] - 2, n[1] - 2, n[0] + 2, n[1] + 2);
            // COLORREF holds blue in its highest colour byte, so this is blue, not red.
            p.penColor = 0xFF0000;
            e.lists[CElectricObj::listTerminals].push_back(p);
        } else if (cmd == "draw") {
            Draw(t, e.lists[static_cast<std::size_t>(m_list)]);
        } else if (cmd == "end") {
            EndElement();
        } else if (!Primitive(t, e.lists[static_cast<std::size_t>(m_list)])) {
            Error("unknown element command: " + cmd);
        }
    }

    void LoadScript(ElementSpec& e, const std::string& name)
    {
        // Dots and path separators are refused, so a name selects a .lua file directly in
        // m_scriptDir.
        for (char c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') {
                Error("a script name has letters, digits, _ and - only: " + name);
                return;
            }
        }
        const fs::path path = fs::path(m_scriptDir) / (name + ".lua");
        auto bytes = ReadWholeFile(path.string());
        if (!bytes) {
            Error("no script " + path.string());
            return;
        }
        // Reached only after a successful read, so a failed load leaves a script taken over by
        // like in place.
        e.scriptName = name;
        e.script.assign(bytes->begin(), bytes->end());
    }

    void EndElement()
    {
        // Moved out and closed first, so that the next line is read at top level whatever the
        // checks below find.
        ElementSpec e = std::move(*m_element);
        m_element.reset();
        const std::string key = ToLowerAscii(e.name);
        const std::int32_t category = e.values[CCircuitObj::kCategory];
        const bool shape = category == circuit::kCatShape;
        if (!e.hasCategory)
            Error("element \"" + e.name + "\" (" + e.where + ") has no category");
        // An empty script file counts as missing too, and drawn shapes need a script like other
        // elements.
        if (e.script.empty())
            Error("element \"" + e.name + "\" has no script");
        if (e.lists[CElectricObj::listState0].empty())
            Error("element \"" + e.name + "\" has no picture 0");
        if (!shape && e.lists[CElectricObj::listTerminals].empty())
            Error("element \"" + e.name + "\" has no terminals");
        if (!shape && e.lists[CElectricObj::listState1].empty())
            Error("element \"" + e.name + "\" has no picture 1");
        if (shape) {
            // The size is tested first, so the index 0 that follows is reached only when the list
            // has an entry.
            if (e.lists[CElectricObj::listState0].size() != 1 || !e.lists[CElectricObj::listState0][0].deco ||
                !e.lists[CElectricObj::listState1].empty() || !e.lists[CElectricObj::listTerminals].empty())
                Error("drawn shape \"" + e.name + "\" must be exactly one decorated primitive, without terminals");
        } else {
            // A decorated line is drawn between the corners of the element's own rectangle, which
            // only a drawn shape fits to its line.
            for (int list = 0; list < CElectricObj::listCount; ++list)
                for (const PrimSpec& p : e.lists[static_cast<std::size_t>(list)])
                    if (p.deco && (p.kind == shapeLine || p.kind == shapeArrowLine))
                        Error("element \"" + e.name +
                              "\": a line with a colour or an arrow belongs to a drawn shape; use a plain line");
        }
        // Corners may be written in either order: 60, 50, 30, 20 is tested as 30, 20, 60, 50. A
        // rectangle without area, like the default, is not tested.
        const CRect push = e.push.Normalized();
        if (!push.IsRectEmpty() && (push.left < 0 || push.top < 0 || push.right > kCell || push.bottom > kCell))
            Error("element \"" + e.name + "\": the push area leaves the cell");
        // The set tells a repeated name by the failed insert. m_specs below is overwritten in that
        // case, so a later like copies the newer element.
        if (!m_names.insert(key).second)
            Error("a second element named \"" + e.name + "\" (names are compared ignoring case)");
        m_specs[key] = e;
        m_library.AddElement(Build(e));
    }

    // Plugs and texts are picked out first because they have classes of their own; deco decides
    // only among the remaining kinds. The caller owns the result.
    static std::unique_ptr<CDrawObj> BuildPrimitive(const PrimSpec& p)
    {
        std::unique_ptr<CDrawObj> obj;
        if (p.kind == shapePlug) {
            auto plug = std::make_unique<CDrawPlug>(p.pos);
            plug->SetShape(shapePlug);
            obj = std::move(plug);
        } else if (p.kind == shapeText) {
            auto text = std::make_unique<CDrawText>(p.pos);
            text->m_strText = p.text;
            obj = std::move(text);
        } else if (p.deco) {
            auto deco = std::make_unique<CDrawDecoRect>(p.pos);
            deco->SetShape(p.kind);
            deco->m_roundness = p.roundness;
            deco->m_nStartCap = p.startCap;
            deco->m_nEndCap = p.endCap;
            deco->m_logpen.lopnStyle = dashSolid;
            deco->m_logpen.lopnWidth = CPoint(p.penWidth, p.penWidth);
            obj = std::move(deco);
        } else {
            auto rect = std::make_unique<CDrawRect>(p.pos);
            rect->SetShape(p.kind);
            rect->m_roundness = p.roundness;
            rect->m_logpen.lopnWidth = CPoint(p.penWidth, p.penWidth);
            obj = std::move(rect);
        }
        // Common to the four classes, hence set through the base pointer after the branch.
        obj->m_logpen.lopnColor = p.penColor;
        obj->m_bBrush = p.filled ? 1 : 0;
        if (p.filled)
            obj->m_logbrush.lbColor = p.fill;
        return obj;
    }

    static std::unique_ptr<CElectricObj> Build(const ElementSpec& e)
    {
        auto element = std::make_unique<CElectricObj>();
        for (int i = 0; i < CCircuitObj::kStoredValueCount; ++i)
            element->SetStoredValue(i, e.values[static_cast<std::size_t>(i)]);
        element->SetName(e.name);
        element->SetSecondText(e.second);
        element->SetSymbolRect(CRect(0, 0, kCell, kCell));
        element->SetPushArea(e.push);
        element->SetScript(e.script);
        // The size is checked again because EndElement reports a wrong drawn shape but still
        // builds it. With no primitive, index 0 would be out of range; such an element takes the
        // general path below.
        if (e.values[CCircuitObj::kCategory] == circuit::kCatShape && e.lists[CElectricObj::listState0].size() == 1) {
            // A drawn shape is placed as the shape tool leaves one: the element's rectangle is the
            // shape's, and the primitive lies at the element's origin.
            PrimSpec p = e.lists[CElectricObj::listState0][0];
            element->SetSymbolRect(p.pos);
            const CRect n = p.pos.Normalized();
            p.pos.OffsetRect(-n.left, -n.top);
            element->AddPrimitive(CElectricObj::listState0, BuildPrimitive(p));
            return element;
        }
        for (int list = 0; list < CElectricObj::listCount; ++list)
            for (const PrimSpec& p : e.lists[static_cast<std::size_t>(list)])
                element->AddPrimitive(list, BuildPrimitive(p));
        return element;
    }

    std::string m_scriptDir;
    CElementLibrary& m_library;
    bool m_hasLibrary = false;
    // With m_line, the position that Error puts before a message; ReadFile keeps both up to date.
    std::string m_file;
    int m_line = 0;
    std::optional<ElementSpec> m_element;
    // The picture that receives primitives and draw lines. Terminals go to their own list
    // regardless of it.
    int m_list = CElectricObj::listState0;
    // Has a value only between shape and end, which is how Command knows that a shape is open;
    // m_element works the same way.
    std::optional<std::vector<PrimSpec>> m_shape;
    std::string m_shapeName;
    // Finished shapes by exact name; unlike element names, case matters here.
    std::map<std::string, std::vector<PrimSpec>> m_shapes;
    std::map<std::string, ElementSpec> m_specs; // by lower-case name, for like
    // Lower-case names of all ended elements, used to find duplicates.
    std::set<std::string> m_names;
};

} // namespace

SymbolSourceResult ReadSymbolSource(const std::string& sourcePath, const std::string& scriptDir,
                                    CElementLibrary& library)
{
    // The old contents go before the file is opened, so a failed read leaves an empty or partly
    // filled library rather than the previous one.
    library.RemoveAll();
    Reader reader(scriptDir, library);
    reader.ReadFile(sourcePath, 0);
    reader.Finish();
    SymbolSourceResult result;
    result.errors = std::move(reader.m_errors);
    // Any recorded error makes the result fail, as there are no warnings of lesser weight.
    result.ok = result.errors.empty();
    return result;
}
