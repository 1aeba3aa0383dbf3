/*
 * Turns declarations into text and back. Both readers run the same line loop,
 * VorbelReadDeclarations, which splits a line into fields and has VorbelParseDeclarationLine check
 * them; the salvage flag decides whether the first refusal ends the loop. The strict reader
 * collects into a local vector and hands it over only when no error came up, while the salvaging
 * one fills the caller's vector directly and joins all the errors. Names are CP949 in memory and
 * UTF-8 in the text, so length limits are checked after conversion.
 */
#include "ileditor/vorbel/VorbelDeclarations.h"

#include "platform/text/CodePage.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace {

constexpr std::string_view kVorbelDeclFormatWord = "vorbel-declarations";
constexpr std::string_view kVorbelDeclFormatVersion = "1";
// Record widths less the terminating zero.
constexpr std::size_t kVorbelDeclNameMax = 19;
constexpr std::size_t kVorbelDeclBlockTypeMax = 31;
constexpr std::int32_t kVorbelDeclLastKind = 5;
constexpr std::int32_t kVorbelDeclLastType = 31;
constexpr std::int32_t kVorbelDeclArrayType = 23;
constexpr std::int32_t kVorbelDeclInstanceType = 27;
constexpr std::int32_t kVorbelDeclMaxArrayCount = 32767;

// The limit counts bytes, not characters: 19 bytes hold 19 Latin letters but only nine two-byte
// Korean characters.
bool VorbelDeclIsPlainName(std::string_view cp949, std::size_t max)
{
    if (cp949.empty() || cp949.size() > max)
        return false;
    for (std::size_t i = 0; i < cp949.size(); ++i) {
        // Plain char may be signed, in which case bytes from 0x80 up would be negative and fail
        // the comparison below.
        const auto c = static_cast<unsigned char>(cp949[i]);
        // The second byte of a two-byte CP949 character is a Latin letter or lies above 0x80, so
        // testing byte by byte lets such a character through whole.
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
        if (!letter && !(i > 0 && c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

// Takes the field only if all of it is a decimal number within low and high; "12x", "+3", an empty
// field and a number too big for 32 bits are refused. The out value is written on success only.
bool VorbelDeclNumber(std::string_view text, std::int32_t low, std::int32_t high, std::int32_t& out)
{
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

// The views point into line, so they are valid only as long as the text being read.
std::vector<std::string_view> VorbelDeclFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        // Blanks at the end of a line leave an empty stretch here, which must not count as a
        // field.
        if (i > start)
            fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

} // namespace

std::string VorbelDeclarationsPath(std::string_view programPath)
{
    return programPath.empty() ? std::string() : std::string(programPath) + ".var";
}

// Names are expected to be plain ones, since the reader splits fields at blanks. An array A of
// kind 0 with count 4 and element type 2 gives "variable A 0 23 4 2".
std::string VorbelDeclarationsText(const std::vector<VorbelDeclaration>& declarations)
{
    std::string text = "# vorbel: the variables this program declares itself\n";
    text += std::string(kVorbelDeclFormatWord) + " " + std::string(kVorbelDeclFormatVersion) + "\n";
    for (const VorbelDeclaration& d : declarations) {
        text += "variable " + Cp949ToUtf8(d.name) + " " + std::to_string(d.kind) + " " + std::to_string(d.typeCode);
        if (d.typeCode == kVorbelDeclInstanceType)
            text += " " + Cp949ToUtf8(d.fbType);
        else if (d.typeCode == kVorbelDeclArrayType)
            text += " " + std::to_string(d.arrayCount) + " " + std::to_string(d.elementType);
        text += "\n";
    }
    return text;
}

namespace {
// One "variable" line's fields read into d; the reason it is refused, or nullptr.
const char* VorbelParseDeclarationLine(const std::vector<std::string_view>& fields, std::set<std::string>& names,
                                       VorbelDeclaration& d)
{
    if (fields[0] != "variable")
        return "알 수 없는 항목입니다.";
    if (fields.size() < 4)
        return "변수 이름, 종류와 타입이 있어야 합니다.";
    d.name = Utf8ToCp949(fields[1]);
    if (!VorbelDeclIsPlainName(d.name, kVorbelDeclNameMax))
        return "변수 이름이 잘못되었습니다.";
    // Compared as CP949 bytes, so names that differ in case only are different names.
    if (names.count(d.name) != 0)
        return "같은 이름의 변수가 두 번 선언되어 있습니다.";
    if (!VorbelDeclNumber(fields[2], 0, kVorbelDeclLastKind, d.kind))
        return "변수 종류가 잘못되었습니다.";
    if (!VorbelDeclNumber(fields[3], 0, kVorbelDeclLastType, d.typeCode))
        return "변수 타입이 잘못되었습니다.";
    // The fields a type takes: a block instance its block, an array its count and element type.
    const std::size_t wanted = d.typeCode == kVorbelDeclInstanceType ? 5 : d.typeCode == kVorbelDeclArrayType ? 6 : 4;
    // Only surplus fields are caught here; missing ones get a message of their own in the branches
    // below. A plain type takes 4 fields, so a fifth is refused.
    if (fields.size() > wanted)
        return "이 타입의 변수에는 필드가 너무 많습니다.";
    if (d.typeCode == kVorbelDeclInstanceType) {
        if (fields.size() != 5)
            return "펑션 블록 인스턴스에는 펑션 블록 이름이 있어야 합니다.";
        d.fbType = Utf8ToCp949(fields[4]);
        if (!VorbelDeclIsPlainName(d.fbType, kVorbelDeclBlockTypeMax))
            return "펑션 블록 이름이 잘못되었습니다.";
    } else if (d.typeCode == kVorbelDeclArrayType) {
        if (fields.size() != 6)
            return "배열에는 요소 개수와 요소 타입이 있어야 합니다.";
        // The range starts at -1 for a count that is not fixed, which lets 0 through; it is
        // therefore excluded separately.
        if (!VorbelDeclNumber(fields[4], -1, kVorbelDeclMaxArrayCount, d.arrayCount) || d.arrayCount == 0)
            return "배열의 요소 개수가 잘못되었습니다.";
        if (!VorbelDeclNumber(fields[5], 0, kVorbelDeclLastType, d.elementType) ||
            d.elementType == kVorbelDeclArrayType || d.elementType == kVorbelDeclInstanceType)
            return "배열의 요소 타입이 잘못되었습니다.";
    }
    // Entered only after every check has passed, so a refused line does not use up its name: with
    // salvage, a later sound line for the same name is still read.
    names.insert(d.name);
    return nullptr;
}

// Reads text; each line refused is told in errors ("N행: why"). With salvage, a refused line is
// passed over and the sound ones are read; without, the first refusal ends the reading.
void VorbelReadDeclarations(std::string_view text, std::vector<VorbelDeclaration>& read,
                            std::vector<std::string>& errors, bool salvage)
{
    std::set<std::string> names;
    bool formatSeen = false;
    int lineNo = 0;
    std::string refusal;
    auto refuse = [&](const char* why) {
        refusal = std::to_string(lineNo);
        refusal += "행: ";
        refusal += why;
        errors.push_back(refusal);
    };
    // Checked before any line is split, and in both modes: an oversized text yields no
    // declarations even with salvage.
    if (text.size() > kVorbelMaxDeclarationsBytes) {
        refusal = "파일이 너무 큽니다.";
        errors.push_back(refusal);
        return;
    }
    std::size_t pos = 0;
    while (pos < text.size() && (salvage || errors.empty())) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // Steps over the LF. For a last line without one, pos ends up past the size, which ends
        // the loop.
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::vector<std::string_view> fields = VorbelDeclFields(line);
        if (fields.empty() || fields.front().front() == '#')
            continue;
        if (!formatSeen) {
            // Set even when the entry turns out wrong, so that a missing format line is reported
            // once and not again for each entry after it.
            formatSeen = true;
            if (fields.size() != 2 || fields[0] != kVorbelDeclFormatWord || fields[1] != kVorbelDeclFormatVersion) {
                // With salvage, a text starting with "variable A 0 1" gets this error and still
                // has A read by the code below.
                refuse("변수 선언 파일의 첫 항목(vorbel-declarations 1)이 없습니다.");
                // What follows a lost first line may still be sound declarations.
                if (fields[0] != "variable")
                    continue;
            } else {
                continue;
            }
        }
        // Tested before the entry is parsed, so any entry after the 4096th declaration ends the
        // reading, with salvage too; those already read stay.
        if (read.size() == kVorbelMaxDeclarations) {
            refuse("변수가 너무 많습니다.");
            return;
        }
        VorbelDeclaration d;
        if (const char* why = VorbelParseDeclarationLine(fields, names, d))
            refuse(why);
        else
            read.push_back(std::move(d));
    }
    if (!formatSeen) {
        lineNo = std::max(lineNo, 1);
        refuse("변수 선언 파일의 첫 항목(vorbel-declarations 1)이 없습니다.");
    }
}
} // namespace

bool VorbelParseDeclarations(std::string_view text, std::vector<VorbelDeclaration>& declarations, std::string& error)
{
    std::vector<VorbelDeclaration> read;
    std::vector<std::string> errors;
    VorbelReadDeclarations(text, read, errors, false);
    if (!errors.empty()) {
        // A format line that is itself a variable line may leave two errors; the first is the one
        // told.
        error = errors.front();
        return false;
    }
    declarations = std::move(read);
    return true;
}

bool VorbelSalvageDeclarations(std::string_view text, std::vector<VorbelDeclaration>& declarations, std::string& error)
{
    std::vector<std::string> errors;
    // Cleared first because the reader appends, and because its limit counts what the vector
    // already holds.
    declarations.clear();
    VorbelReadDeclarations(text, declarations, errors, true);
    error.clear();
    for (const std::string& e : errors)
        error += (error.empty() ? "" : " ") + e;
    return errors.empty();
}

// The upper bound is the last index, so a count of 4 gives "0..3"; any count of 0 or less is
// written as "*".
std::string VorbelArrayTypeText(std::int32_t count, std::string_view elementType)
{
    const std::string bounds = count > 0 ? "0.." + std::to_string(count - 1) : std::string("*");
    return "ARRAY[" + bounds + "] OF " + std::string(elementType);
}

bool VorbelIsDeclarableName(std::string_view cp949)
{
    return VorbelDeclIsPlainName(cp949, kVorbelDeclNameMax);
}
