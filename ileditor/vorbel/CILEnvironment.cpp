/*
 * Reads a text description of the programming environment into tables and answers lookups on them:
 * token classes, types, keywords, functions, function blocks, variables and comments of direct
 * addresses. Load reads the file, has Parse fill a separate object and takes it over once it has
 * passed the checks, so a failed load leaves the present tables as they were. Keywords, functions,
 * function blocks and addresses are stored in upper case, and their lookups raise the asked word
 * the same way. TokenClass sorts a piece of source text by its form and translates the form's name
 * into a number through the lex entries.
 */
#include "ileditor/vorbel/CILEnvironment.h"

#include "platform/io/SafeSave.h"
#include "platform/text/CodePage.h"

#include <cctype>
#include <charconv>
#include <iterator>
#include <sstream>

// Field widths of the records the names end up in (name + terminating zero).
static constexpr std::size_t kILEnvFunctionNameMax = 18;
// The limits count bytes after conversion to CP949, where a Hangul syllable takes two: seven of
// them fill a parameter name.
static constexpr std::size_t kILEnvFunctionParamNameMax = 14;
static constexpr std::size_t kILEnvFBNameMax = 18;
static constexpr std::size_t kILEnvFBParamNameMax = 10;
static constexpr std::size_t kILEnvVariableNameMax = 19;
static constexpr std::size_t kILEnvFBTypeMax = 31;
// Functions, function blocks, variables, direct comments and keywords share this limit; Parse
// checks their sum after each line.
static constexpr std::size_t kILEnvMaxEntries = 4096;
// Every table full with long lines stays far below this.
static constexpr std::size_t kILEnvMaxFileSize = std::size_t(16) << 20;
// The function table keeps a function's first parameter index in one byte.
static constexpr std::size_t kILEnvMaxFunctionParams = 255;

static bool ILEnvIsNameStart(unsigned char c)
{
    // Bytes from 0x80 up count as letters so that Korean names pass. The argument is unsigned
    // because the character functions are undefined for negative values.
    return std::isalpha(c) || c == '_' || c >= 0x80;
}
static bool ILEnvIsNameChar(unsigned char c)
{
    return std::isalnum(c) || c == '_' || c >= 0x80;
}

// ASCII letters to upper case; the second byte of a CP949 character (which may be a letter) is kept.
static std::string ILEnvUpper(std::string_view text)
{
    std::string s(text);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // A lead byte skips its trail byte too. Without that, the pair B0 61 would have its second
        // byte taken for the letter a and turned into another character.
        if (c >= 0x81 && c <= 0xFE) {
            ++i;
        } else if (c >= 'a' && c <= 'z') {
            s[i] = static_cast<char>(c - 'a' + 'A');
        }
    }
    return s;
}

// Length of the name that starts at text[i], 0 when none does.
static std::size_t ILEnvNameLength(std::string_view text, std::size_t i)
{
    std::size_t j = i;
    if (j >= text.size() || !ILEnvIsNameStart(static_cast<unsigned char>(text[j]))) {
        return 0;
    }
    while (j < text.size() && ILEnvIsNameChar(static_cast<unsigned char>(text[j]))) {
        ++j;
    }
    return j - i;
}

// Underscores may group digits, as in 1_000, but the first character must be a digit, so _1 and an
// empty text fail.
static bool ILEnvAllDigits(std::string_view text)
{
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '_') {
            return false;
        }
    }
    return std::isdigit(static_cast<unsigned char>(text.front()));
}

// Accepts decimal or 0x numbers within low and high, both included. The whole text must be used
// up, so 12a fails, and so does a number too large for the type. On failure out is left untouched.
static bool ILEnvParseNumber(std::string_view text, long long low, long long high, long long* out)
{
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high) {
        return false;
    }
    *out = v;
    return true;
}

bool CILEnvironment::Load(const std::string& path, std::string* error)
{
    // Read as every other file of the tree: at once or not at all, a regular file only (a named pipe
    // would hold vorbel before its first window), and no larger than the largest legal environment
    // (every table full, with comments) could be, so a link to an endless device is refused.
    const auto bytes = ReadWholeFile(path, kILEnvMaxFileSize);
    if (!bytes) {
        if (error) {
            *error = path + ": 파일이 없거나, 일반 파일이 아니거나, 너무 커서 읽을 수 없습니다.";
        }
        return false;
    }
    // Parse alone accepts a text without types or keywords. The extra object lets the check below
    // refuse such a file without losing the present tables.
    CILEnvironment parsed;
    if (!parsed.Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), error)) {
        // Parse has already put its reason, with the line number, into error; the path goes in
        // front of it.
        if (error) {
            *error = path + ": " + *error;
        }
        return false;
    }
    // A file of comments only would leave the host without types, keywords and functions, and every
    // statement would then be refused for reasons the user cannot see.
    if (parsed.m_types.empty() || parsed.m_keywords.empty()) {
        if (error) {
            *error = path + ": 데이터 형식이나 키워드가 정의되어 있지 않습니다.";
        }
        return false;
    }
    *this = std::move(parsed);
    return true;
}

// One entry per line, its fields separated by blanks or tabs, the first naming the kind. Parsing
// ends at the first bad line. error may be null, and it is written just on failure.
bool CILEnvironment::Parse(std::string_view text, std::string* error)
{
    CILEnvironment parsed;
    int lineNo = 0;
    std::string message;
    // Returns false so that a branch can report and leave in one statement. A message that is not
    // empty is what marks the parse as failed further down.
    auto fail = [&](const std::string& what) {
        message = "line " + std::to_string(lineNo) + ": " + what;
        return false;
    };
    auto parseLine = [&](std::string_view line) -> bool {
        // The fields are views into the line, not copies; the dcomment branch relies on this to
        // find where a field starts.
        std::vector<std::string_view> fields;
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
                ++i;
            }
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
                ++i;
            }
            if (i > start) {
                fields.emplace_back(line.substr(start, i - start));
            }
        }
        // A # opens a comment just at the start of the first field; further on in a line it is
        // ordinary text.
        if (fields.empty() || fields[0].front() == '#') {
            return true;
        }
        const std::string_view what = fields[0];
        // A missing field fails like a malformed one, so each branch needs a single message for
        // both.
        auto number = [&](std::size_t k, long long low, long long high, long long* out) {
            return k < fields.size() && ILEnvParseNumber(fields[k], low, high, out);
        };
        // The length is tested after the conversion, in the bytes that will be stored, and an
        // empty result is refused.
        auto name = [&](std::size_t k, std::size_t max, std::string* out) {
            if (k >= fields.size()) {
                return false;
            }
            *out = Utf8ToCp949(fields[k]);
            return !out->empty() && out->size() <= max;
        };
        long long a = 0, b = 0, c = 0;
        if (what == "lex") {
            if (fields.size() != 3 || !number(2, 0, 0x7FFFFFFF, &a)) {
                return fail("lex needs a kind and a class number");
            }
            // A repeated kind replaces the earlier number; type codes below behave the same way.
            parsed.m_lexClasses[std::string(fields[1])] = static_cast<int>(a);
        } else if (what == "type") {
            DataType t;
            if (fields.size() != 5 || !number(1, 0, 255, &a) || !name(2, 16, &t.name) ||
                !number(3, 0, 0xFFFFFFFF, &b) || !number(4, 0, 0xFFFFFFFF, &c)) {
                return fail("type needs a code, a name and two masks");
            }
            // The first mask answers strict checks and the second the looser ones; TypeMask
            // chooses between them.
            t.mask = static_cast<std::uint32_t>(b);
            t.sameSizeMask = static_cast<std::uint32_t>(c);
            parsed.m_types[static_cast<int>(a)] = t;
        } else if (what == "keyword") {
            // One line may list several keywords.
            for (std::size_t k = 1; k < fields.size(); ++k) {
                parsed.m_keywords.push_back(ILEnvUpper(fields[k]));
            }
        } else if (what == "function") {
            Function f;
            if (fields.size() != 5 || !name(1, kILEnvFunctionNameMax, &f.name) || !number(2, 0, 255, &a) ||
                !number(3, 0, 0xFFFFFFFF, &b) || !number(4, 0, 0xFFFF, &c)) {
                return fail("function needs a name of at most 18 bytes, a kind, a mask and an array count");
            }
            f.name = ILEnvUpper(f.name);
            f.kind = static_cast<std::uint8_t>(a);
            f.mask = static_cast<std::uint32_t>(b);
            f.arrayCount = static_cast<std::uint16_t>(c);
            // A function's place in this table is the index FindFunction returns, so the order of
            // the lines in the file matters.
            parsed.m_functions.push_back(std::move(f));
        } else if (what == "spelling") {
            // Another spelling of a function listed before it: JMPCN, the standard's, for JMPN.
            std::string word, listed;
            if (fields.size() != 3 || !name(1, kILEnvFunctionNameMax, &word) ||
                !name(2, kILEnvFunctionNameMax, &listed) || parsed.FindFunction(listed) < 0) {
                return fail("spelling needs a word and a function listed before it");
            }
            parsed.m_spellings[ILEnvUpper(word)] = ILEnvUpper(listed);
        } else if (what == "fparam") {
            Param p;
            // A parameter line carries no function name: it belongs to the last function read, so
            // it has to follow that function's line.
            if (parsed.m_functions.empty()) {
                return fail("fparam without a function before it");
            }
            if (fields.size() != 4 || !name(1, kILEnvFunctionParamNameMax, &p.name) || !number(2, 0, 0xFFFFFFFF, &a) ||
                !number(3, 0, 0xFFFF, &b)) {
                return fail("fparam needs a name of at most 14 bytes, a mask and an array count");
            }
            p.mask = static_cast<std::uint32_t>(a);
            p.arrayCount = static_cast<std::uint16_t>(b);
            parsed.m_functions.back().params.push_back(std::move(p));
        } else if (what == "fb") {
            FunctionBlock fb;
            if (fields.size() != 2 || !name(1, kILEnvFBNameMax, &fb.name)) {
                return fail("fb needs a name of at most 18 bytes");
            }
            fb.name = ILEnvUpper(fb.name);
            parsed.m_functionBlocks.push_back(std::move(fb));
        } else if (what == "fbin" || what == "fbout") {
            const bool input = what == "fbin";
            Param p;
            if (parsed.m_functionBlocks.empty()) {
                return fail(std::string(what) + " without an fb before it");
            }
            // An fbin line has a token type that fbout lacks, which shifts the rest by one: n is
            // the number of fields and m the place of the mask. For fbin the mask is field 3 and
            // the array count field 4; for fbout they are 2 and 3.
            const std::size_t n = input ? 5 : 4;
            const std::size_t m = input ? 3 : 2;
            if (fields.size() != n || !name(1, kILEnvFBParamNameMax, &p.name) ||
                (input && !number(2, 0, 0xFFFFFFFF, &a)) || !number(m, 0, 0xFFFFFFFF, &b) ||
                !number(m + 1, 0, 0xFFFF, &c)) {
                return fail(std::string(what) + ": a name of at most 10 bytes, " + (input ? "a token type, " : "") +
                            "a mask and an array count");
            }
            p.tokenType = input ? static_cast<std::uint32_t>(a) : 0;
            p.mask = static_cast<std::uint32_t>(b);
            p.arrayCount = static_cast<std::uint16_t>(c);
            FunctionBlock& fb = parsed.m_functionBlocks.back();
            if (input && !fb.outputs.empty()) {
                return fail("fbin after an fbout: the inputs come first");
            }
            (input ? fb.inputs : fb.outputs).push_back(std::move(p));
            // Checked after the entry is added, so the 256th input or output fails and 255 pass.
            if (fb.inputs.size() > 255 || fb.outputs.size() > 255) {
                return fail("a function block has at most 255 inputs and 255 outputs");
            }
        } else if (what == "dcomment") {
            if (fields.size() < 3) {
                return fail("dcomment needs an address and a text");
            }
            // The text is the rest of the line, from its first field on.
            const std::size_t at = static_cast<std::size_t>(fields[2].data() - line.data());
            // Taking the rest of the line keeps the blanks inside the text as written. The key is
            // converted and raised to upper case; a second line for the same address replaces the
            // first.
            parsed.m_directComments[ILEnvUpper(Utf8ToCp949(fields[1]))] = Utf8ToCp949(line.substr(at));
        } else if (what == "variable") {
            Variable v;
            if (fields.size() < 4 || !name(1, kILEnvVariableNameMax, &v.name) || !number(2, -1000000, 1000000, &a) ||
                !number(3, 0, 255, &b)) {
                return fail("variable needs a name of at most 19 bytes, a kind and a type code");
            }
            // The kind and type code are stored at once because the array branch reads its own
            // numbers into a and b again.
            v.kind = static_cast<std::int32_t>(a);
            v.typeCode = static_cast<std::int32_t>(b);
            // Type 27 takes a block type as a fifth field, type 23 an element count and an element
            // type, and other types nothing more. The exact field count catches a line written for
            // the wrong type.
            if (v.typeCode == 27) {
                if (fields.size() != 5 || !name(4, kILEnvFBTypeMax, &v.fbType)) {
                    return fail("a function-block instance needs its block type");
                }
            } else if (v.typeCode == 23) {
                if (fields.size() != 6 || !number(4, -1, 1000000, &a) || !number(5, 0, 255, &b)) {
                    return fail("an array needs its element count and element type");
                }
                v.arrayCount = static_cast<std::int32_t>(a);
                v.elementType = static_cast<std::int32_t>(b);
            } else if (fields.size() != 4) {
                return fail("too many fields for a variable of this type");
            }
            // Unlike functions and blocks, a variable keeps its name in the case it was written
            // in.
            parsed.m_variables.push_back(std::move(v));
        } else {
            return fail("unknown entry '" + std::string(what) + "'");
        }
        return true;
    };

    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // A last line without a line feed still counts; pos then moves past the end and the loop
        // stops.
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        // Lines ending in CR LF would otherwise leave the CR on the last field, and its number
        // would be refused.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        ++lineNo;
        if (!parseLine(line)) {
            break;
        }
        if (parsed.m_functions.size() + parsed.m_functionBlocks.size() + parsed.m_variables.size() +
                parsed.m_directComments.size() + parsed.m_keywords.size() >
            kILEnvMaxEntries) {
            fail("more than 4096 entries");
            break;
        }
        pos = end + 1;
    }
    // The total is checked just when no line failed, so the first error keeps its message. The sum
    // over all functions counts, not each one's share: functions with 2, 3 and 1 parameters start
    // at 0, 2 and 5.
    if (message.empty()) {
        std::size_t params = 0;
        for (const Function& f : parsed.m_functions) {
            params += f.params.size();
        }
        if (params > kILEnvMaxFunctionParams) {
            message = "more than 255 function parameters in all";
        }
    }
    if (!message.empty()) {
        if (error) {
            *error = message;
        }
        return false;
    }
    *this = std::move(parsed);
    return true;
}

// -1 means the environment does not define the kind; TokenClass turns that into class 0.
int CILEnvironment::LexClass(std::string_view kind) const
{
    auto it = m_lexClasses.find(kind);
    return it == m_lexClasses.end() ? -1 : it->second;
}

bool CILEnvironment::IsKeyword(std::string_view word) const
{
    const std::string upper = ILEnvUpper(word);
    for (const std::string& k : m_keywords) {
        if (k == upper) {
            return true;
        }
    }
    return false;
}

// TRUE and FALSE count as constants just when the environment lists them as keywords; any other
// word gives -1.
int CILEnvironment::KeywordConstantType(std::string_view word) const
{
    constexpr int kBool = 0;
    const std::string upper = ILEnvUpper(word);
    return IsKeyword(upper) && (upper == "TRUE" || upper == "FALSE") ? kBool : -1;
}

// Decides by the first character where it can, then by a # anywhere, then as a number, and last as
// a name. flag becomes 1 for text that fits no form, and keyword is set for a plain name in the
// keyword table, whose class is still NAME.
int CILEnvironment::TokenClass(std::string_view text, std::uint8_t* flag, bool* keyword) const
{
    *flag = 0;
    *keyword = false;
    auto classOf = [&](const char* kind) {
        const int c = LexClass(kind);
        return c < 0 ? 0 : c;
    };
    auto invalid = [&]() {
        *flag = 1;
        return classOf("INVALID");
    };
    if (text.empty()) {
        return invalid();
    }
    const auto first = static_cast<unsigned char>(text.front());
    if (first == '\'') {
        // The length test refuses a lone quote, which would otherwise be its own closing quote;
        // two quotes are an empty string.
        return text.size() >= 2 && text.back() == '\'' ? classOf("STRING") : invalid();
    }
    if (first == '%') {
        // %I, %Q or %M, an optional size letter, then numbers joined by dots.
        if (text.size() < 3) {
            // Guarantees that text[2] exists for the size letter test below.
            return invalid();
        }
        const char area = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
        if (area != 'I' && area != 'Q' && area != 'M') {
            return invalid();
        }
        std::size_t i = 2;
        if (std::isalpha(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        // For %IX0.1 this leaves 0.1; for %MW nothing is left and the address is invalid.
        std::string_view rest = text.substr(i);
        if (rest.empty() || rest.front() == '.' || rest.back() == '.') {
            return invalid();
        }
        for (char c : rest) {
            if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') {
                return invalid();
            }
        }
        return classOf("DIRECT");
    }
    // Has to come before the number test, since 16#FF starts with a digit, and after the string
    // test, since a quoted text may contain a #.
    const std::size_t hash = text.find('#');
    if (hash != std::string_view::npos) {
        // A typed literal: T#5s, DT#..., 16#FF; the environment's compiler checks the value.
        const std::string_view prefix = text.substr(0, hash);
        if (hash + 1 < text.size() && !prefix.empty() &&
            (ILEnvNameLength(prefix, 0) == prefix.size() || ILEnvAllDigits(prefix))) {
            return classOf("LITERAL");
        }
        return invalid();
    }
    // A sign standing alone is passed on and fails as a name.
    if (std::isdigit(first) || ((first == '-' || first == '+') && text.size() > 1)) {
        std::string_view number = (first == '-' || first == '+') ? text.substr(1) : text;
        if (ILEnvAllDigits(number)) {
            return classOf("INTEGER");
        }
        // 1.5E-3 splits into 1, mantissa 5 and exponent -3, whose sign is dropped before the digit
        // test. Digits are needed on both sides of the dot, so 1. and 1E5 are invalid.
        const std::size_t dot = number.find('.');
        if (dot != std::string_view::npos && ILEnvAllDigits(number.substr(0, dot))) {
            std::string_view frac = number.substr(dot + 1);
            const std::size_t e = frac.find_first_of("eE");
            std::string_view mantissa = frac.substr(0, e);
            if (ILEnvAllDigits(mantissa)) {
                if (e == std::string_view::npos) {
                    return classOf("REAL");
                }
                std::string_view exponent = frac.substr(e + 1);
                if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+')) {
                    exponent.remove_prefix(1);
                }
                if (ILEnvAllDigits(exponent)) {
                    return classOf("REAL");
                }
            }
        }
        return invalid();
    }
    // name, name.name..., either with one [index] at the end.
    std::size_t i = ILEnvNameLength(text, 0);
    if (i == 0) {
        return invalid();
    }
    bool member = false;
    // Each round takes a dot and the name after it: in AB.CD, i goes from 2 to 5. A dot with no
    // name behind it is invalid.
    while (i < text.size() && text[i] == '.') {
        const std::size_t n = ILEnvNameLength(text, i + 1);
        if (n == 0) {
            return invalid();
        }
        member = true;
        i += 1 + n;
    }
    if (i == text.size()) {
        if (!member && IsKeyword(text)) {
            *keyword = true;
        }
        return classOf(member ? "MEMBER" : "NAME");
    }
    // The opening and closing brackets are different characters, so at least two remain from i on
    // and the length taken for the index cannot wrap below zero.
    if (text[i] != '[' || text.back() != ']') {
        return invalid();
    }
    // A constant index may be signed and stand between blanks ("[-1]", "[ 2 ]"): the plug-in checks
    // its value against the array's bounds.
    std::string_view index = text.substr(i + 1, text.size() - i - 2);
    while (!index.empty() && index.front() == ' ') {
        index.remove_prefix(1);
    }
    while (!index.empty() && index.back() == ' ') {
        index.remove_suffix(1);
    }
    // A sign with nothing after it is left in place, so the digit test refuses it.
    const std::string_view unsignedIndex =
        index.size() > 1 && (index.front() == '-' || index.front() == '+') ? index.substr(1) : index;
    if (!unsignedIndex.empty() && ILEnvAllDigits(unsignedIndex)) {
        return classOf("ELEMENT_CONST_INDEX");
    }
    // An empty index also has name length 0, equal to its size, so it needs the separate test. The
    // name must fill the index: X passes, X.Y and -X do not.
    if (ILEnvNameLength(index, 0) == index.size() && !index.empty()) {
        return classOf("ELEMENT_NAME_INDEX");
    }
    return invalid();
}

int CILEnvironment::FindFunction(std::string_view name) const
{
    std::string upper = ILEnvUpper(name);
    // The spelling is followed before the table is searched, so JMPCN listed for JMPN gives the
    // index of JMPN.
    if (const auto spelled = m_spellings.find(upper); spelled != m_spellings.end())
        upper = spelled->second;
    // The search runs from the front, so the first of two functions with the same name is the one
    // found.
    for (std::size_t i = 0; i < m_functions.size(); ++i) {
        if (m_functions[i].name == upper) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The index counts function blocks alone, in file order, and other spellings are not followed
// here.
int CILEnvironment::FindFunctionBlock(std::string_view name) const
{
    const std::string upper = ILEnvUpper(name);
    for (std::size_t i = 0; i < m_functionBlocks.size(); ++i) {
        if (m_functionBlocks[i].name == upper) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::uint32_t CILEnvironment::TypeMask(int typeCode, bool strict) const
{
    auto it = m_types.find(typeCode);
    if (it == m_types.end()) {
        // An unknown type gives an empty mask, which shares no bit with any other.
        return 0;
    }
    return strict ? it->second.mask : it->second.sameSizeMask;
}

// An empty answer does not tell a missing address from an empty text; HasDirectComment makes that
// difference.
std::string CILEnvironment::DirectComment(std::string_view address) const
{
    auto it = m_directComments.find(ILEnvUpper(address));
    return it == m_directComments.end() ? std::string() : it->second;
}

bool CILEnvironment::HasDirectComment(std::string_view address) const
{
    return m_directComments.find(ILEnvUpper(address)) != m_directComments.end();
}
