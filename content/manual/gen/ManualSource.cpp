/*
 * Turns the manual's text into a list of typed blocks in one pass, line by line. The start of each
 * trimmed line decides its kind, and one flag carried between lines tells whether a plain line
 * extends the last block or begins a paragraph. Faults are collected instead of stopping the pass,
 * so one run reports as many as it can. Bold markers and the title are checked after the last
 * line.
 */
#include "content/manual/gen/ManualSource.h"

#include <fstream>
#include <sstream>

namespace {

// Also drops the '\r' that a CRLF file leaves at the end of each line.
std::string ManualTrim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Length of a step's number and dot ("12. " gives 4), or 0 when the line is no step.
std::size_t ManualStepPrefix(const std::string& s)
{
    // At most three digits count, so "2024. " at the start of a line stays plain text.
    std::size_t i = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i;
    if (i == 0 || i > 3 || i + 1 >= s.size() || s[i] != '.' || s[i + 1] != ' ')
        return 0;
    return i + 2;
}

bool ManualBoldBalanced(const std::string& s)
{
    // Resuming two characters on keeps matches from overlapping: "***" counts once, "****" twice.
    std::size_t count = 0;
    for (std::size_t at = s.find("**"); at != std::string::npos; at = s.find("**", at + 2))
        ++count;
    return count % 2 == 0;
}

} // namespace

bool ParseManualSource(const std::string& text, CManualSource& source, std::vector<std::string>& errors)
{
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // The caller's list may already hold entries; only those added here make the result false.
    const std::size_t firstError = errors.size();
    // Whether the next plain line continues the last block (no blank line in between).
    bool open = false;
    auto fail = [&](const std::string& what) { errors.push_back(std::to_string(lineNo) + ": " + what); };
    auto add = [&](CManualBlock::Kind kind, const std::string& body) {
        if (body.empty()) {
            fail("empty text");
            return;
        }
        source.blocks.push_back({kind, body, std::string(), lineNo});
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = ManualTrim(raw);
        if (line.empty()) {
            open = false;
            continue;
        }
        // The open flag is left alone, so a paragraph continues across a comment line.
        if (line[0] == '%')
            continue;
        const bool first = source.blocks.empty();
        if (line.rfind("title ", 0) == 0 && first) {
            source.title = ManualTrim(line.substr(6));
            open = false;
        } else if (line.rfind("subtitle ", 0) == 0 && first) {
            source.subtitle = ManualTrim(line.substr(9));
            open = false;
        } else if (line.rfind("== ", 0) == 0) {
            if (first || source.blocks.front().kind != CManualBlock::chapter)
                fail("a section before the first chapter");
            add(CManualBlock::section, ManualTrim(line.substr(3)));
            open = false;
        } else if (line.rfind("= ", 0) == 0) {
            add(CManualBlock::chapter, ManualTrim(line.substr(2)));
            open = false;
        } else if (line.rfind("* ", 0) == 0) {
            add(CManualBlock::bullet, ManualTrim(line.substr(2)));
            open = true;
        } else if (const std::size_t n = ManualStepPrefix(line)) {
            add(CManualBlock::step, ManualTrim(line.substr(n)));
            open = true;
        } else if (line.rfind("! ", 0) == 0) {
            add(CManualBlock::note, ManualTrim(line.substr(2)));
            open = true;
        } else if (line.rfind("[그림 ", 0) == 0) {
            const std::size_t close = line.find(']');
            // The prefix is 8 bytes in UTF-8, three for each Korean letter. Without a ']' the name
            // is empty and is refused below, so close + 1 is never taken from npos.
            const std::string name = close == std::string::npos ? std::string() : ManualTrim(line.substr(8, close - 8));
            bool plain = !name.empty();
            for (char c : name)
                plain = plain && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-');
            if (!plain) {
                fail("a figure needs [그림 name] with a name of a-z, 0-9 and -");
            } else {
                const std::string caption = ManualTrim(line.substr(close + 1));
                if (caption.empty())
                    fail("a figure needs a caption");
                else
                    source.blocks.push_back({CManualBlock::figure, caption, name, lineNo});
            }
            open = false;
        } else if (open && !source.blocks.empty()) {
            // The block list can be empty while open is set, because text before the first chapter
            // is discarded below; back() needs that check.
            source.blocks.back().text += ' ' + line;
        } else {
            add(CManualBlock::paragraph, line);
            open = true;
        }
        if (!source.blocks.empty() && source.blocks.front().kind != CManualBlock::chapter) {
            fail("text before the first chapter");
            source.blocks.clear();
        }
    }
    // Checked on the joined text, so bold may begin on one line and end on the next; the message
    // gives the block's first line.
    for (const CManualBlock& block : source.blocks)
        if (!ManualBoldBalanced(block.text))
            errors.push_back(std::to_string(block.line) + ": an unclosed **");
    if (source.title.empty())
        errors.push_back("0: no title");
    return errors.size() == firstError;
}

bool ReadManualSource(const std::string& path, CManualSource& source, std::vector<std::string>& errors)
{
    // An empty file still gets through to the parser, which reports the missing title.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": cannot be read");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseManualSource(text.str(), source, errors);
}
