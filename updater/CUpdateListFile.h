#pragma once
// The update server's file list ("UpdateList.txt"): section headers naming a version ("[1.0.3]")
// and below each the files of that version, one listed path per line ("\Library\KS.LIB"). The
// files to fetch are every file line after the first header that is newer than the installed
// version, in every later section too. An empty line or the end of the text ends the list.
//
// The list comes from the network: it is read from memory, every line is bounded, and nothing of
// it is trusted as a path until ListedPath has checked it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CUpdateListFile {
public:
    // Lines longer than this are refused as a whole list: no listed path is anywhere near.
    static constexpr std::size_t kMaxLine = 4096;

    struct Line {
        bool header = false;
        std::string text; // trimmed, UTF-8
    };

    // Reads the list's bytes: UTF-8, or code page 949 as lists written on Windows are. False (with
    // a reason) for a list that is not a text (NUL bytes, a line over kMaxLine).
    bool Parse(std::string_view bytes, std::string* error = nullptr);

    const std::vector<Line>& GetLines() const { return m_lines; }

    // The listed paths to fetch for the installed version, in list order, repeats kept (each line
    // is one step of the progress bar).
    std::vector<std::string> FilesNewerThan(std::string_view installedVersion) const;
    int CountFilesNewerThan(std::string_view installedVersion) const
    {
        return static_cast<int>(FilesNewerThan(installedVersion).size());
    }

private:
    std::vector<Line> m_lines;
};

// Whether bytes are well-formed UTF-8 (no overlong forms or surrogates).
bool IsValidUtf8(std::string_view bytes);
