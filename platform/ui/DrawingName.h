#pragma once
// The name a drawing goes by in the export dialogs: the file name of a window title that is a path
// (a drawing opened from a file, a wiring drawing saved), the title itself otherwise (a project's
// schematic, a new drawing), as the project tree lists it. The dialogs name the drawing by it and
// propose it, its extension replaced, for the file they write.
#include <string>

inline std::string DrawingNameOfTitle(const std::string& title)
{
    const std::size_t slash = title.find_last_of("/\\");
    return slash == std::string::npos || slash + 1 >= title.size() ? title : title.substr(slash + 1);
}

// The caption of an export dialog: the drawing's name, then what is done ("'w.RPG' 윈도우 메타파일로 저장").
inline std::string ExportCaptionOfTitle(const std::string& title, const std::string& action)
{
    return "'" + DrawingNameOfTitle(title) + "' " + action;
}

// The drawing's name without its extension ("제어.CPG" gives "제어"); "noname" for a window that has
// no title yet.
inline std::string ExportStemOfTitle(const std::string& title)
{
    const std::string name = DrawingNameOfTitle(title);
    if (name.empty())
        return "noname";
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}
