#pragma once
// The project file ".EPJ": one file name per line, relative to the project file's folder, in code
// page 949 with CR LF line ends on every system. The program writes its schematics' lines and the
// workbook line in the byte order of their keys (a schematic's name; "zzz" for the workbook).
//
// Reading splits the file into the lines the program takes (up to the first empty line; a last
// line is taken also without a line end) and the tail from the first empty line on, each line as
// the bytes the file holds. A rewrite carries every read line the program did not take into its
// own lines ("RPG" and "ECT" lines, other letter cases, a second workbook, unknown names, lines
// that are no valid CP949) and the tail over byte for byte, so a project file never loses or
// changes a line the program did not put there.
#include "app/CFileManager.h"

#include <string>
#include <vector>

class CProjectFile {
public:
    enum class LineKind { schematic, workbook, realWiring, otherSchematic, other };

    struct Contents {
        std::vector<std::string> lines; // CP949 as read, in file order, up to the first empty line
        std::vector<std::string> tail;  // the first empty line and everything after it, as read
    };

    // The file's text as CFileManager::ReadTextFile gives it (CP949, each CR LF already an LF) as
    // lines, each without its LF; any other CR is a byte of its line.
    static Contents Parse(const std::string& bytes);
    // True when the line's bytes are CP949 that reads as text and writes back to the same bytes; a
    // line that is not names no file the program could find by its text.
    static bool IsFaithfulCp949(const std::string& bytes);
    // The kind a line names, by its extension upper-cased.
    static LineKind KindOf(const std::string& line);
    // The bytes to write: the map's values in key order (UTF-8, written in CP949), then the carried
    // lines, then the tail (both already the file's bytes, written as they stand); every line ended
    // by CR LF.
    static std::string Compose(const CFileManager::ProjectLines& lines, const std::vector<std::string>& carried,
                               const std::vector<std::string>& tail);
};
