#pragma once
// The text source of the user manual: a reviewed Korean text, one block per paragraph, from which
// the manual's generator lays out the PDF. The generator numbers the chapters, sections and
// figures itself, so the source names none of them.
//
//   % <text>                    a comment, left out
//   title <text>                the manual's title on its first page (once, before the first chapter)
//   subtitle <text>             the line under the title
//   = <heading>                 a chapter: it begins a new page and enters the contents
//   == <heading>                a section of the chapter
//   * <text>                    a bullet item
//   1. <text>                   a numbered step (any number: the steps of a list count from 1)
//   ! <text>                    a note, set apart in a box
//   [그림 <name>] <caption>      the screenshot "<name>.png" with its caption
//   <text>                      a paragraph; lines that follow without a blank line join it
//
// Lines of an item, step or note that follow without a blank line join it too. In any text,
// **words** are set in bold (menu names, buttons, what the learner types).
#include <string>
#include <vector>

struct CManualBlock {
    enum Kind { chapter, section, paragraph, bullet, step, note, figure };
    Kind kind = paragraph;
    std::string text;  // the heading, text or caption, lines joined by one space
    std::string image; // the screenshot of a figure, without ".png"
    int line = 0;      // where the block begins in the source, for messages
};

struct CManualSource {
    std::string title;
    std::string subtitle;
    std::vector<CManualBlock> blocks;
};

// Reads the source text. False when any line is wrong: each fault is one "<line>: <what>" entry of
// errors, and the blocks read so far are kept.
bool ParseManualSource(const std::string& text, CManualSource& source, std::vector<std::string>& errors);
// The same for a file; a file that cannot be read is one error.
bool ReadManualSource(const std::string& path, CManualSource& source, std::vector<std::string>& errors);
