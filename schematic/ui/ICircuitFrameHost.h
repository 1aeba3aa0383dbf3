#pragma once
// What a schematic frame needs of the application around it: the simulating flag and the prompt,
// which group a drawing's title belongs to (the open project's schematics, or the drawings opened
// or made outside it), the file utility's writes, the project tree and the recent-file lists, the
// main frame's file, project and parts-list commands, the learning books, and the current colours,
// font and toolbar of the main frame. The application implements it; tests fake it.
#include "platform/geometry/CGeometry.h"

#include <QRect>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CCircuitDoc;
class IUserPrompt;

class ICircuitFrameHost {
public:
    enum class Group { none, project, other };

    virtual ~ICircuitFrameHost() = default;

    virtual bool IsSimulating() const = 0;
    virtual IUserPrompt& GetPrompt() = 0;

    // ---- Groups and files ----
    virtual Group FindGroup(const std::string& title) const = 0;
    // The open project's folder, ending with "/"; empty without a project.
    virtual std::string GetProjectFolder() const = 0;
    virtual std::string GetProjectFilePath() const = 0;
    // Stores the document (kind 1 project schematic, 3 other schematic) into path; existing: only
    // into a file that is there already. True when the file was written.
    virtual bool WriteArchive(const std::string& path, int nKind, const std::string& name, CCircuitDoc* document,
                              bool existing) = 0;
    // The drawing now lives in another file (its first one, or the one it was saved as), and its
    // window is titled newTitle in the group: a project schematic by its file name in the project
    // folder, any other by its full path. Its entry moves from the old title to the new one; the
    // project tree lists the new title (a project schematic with its line, and the project file is
    // rewritten); the old title's item stays when it names a file, which can be opened again from
    // there, and goes when it named none (a new drawing); the file becomes a recent file, or, for a
    // project schematic, the project a recent project.
    virtual void Retitle(const std::string& oldTitle, const std::string& newTitle, Group group,
                         CCircuitDoc* document) = 0;
    // Another window than the document's holds the drawing of the file at path.
    virtual bool IsOpenElsewhere(const std::string& path, const CCircuitDoc* document) const = 0;
    virtual void AddRecentProject(const std::string& path) = 0;
    // The title's entries leave both groups (the document stays with its window).
    virtual void RemoveFromGroups(const std::string& title) = 0;
    // Every open project schematic: its window title and its document.
    virtual std::vector<std::pair<std::string, CCircuitDoc*>> GetProjectCircuits() const = 0;

    // ---- Commands of the main frame ----
    // 1 project, 2 schematic file.
    virtual void OpenFile(int nType) = 0;
    virtual void WriteProjectFile() = 0;
    virtual void BuildPartList() = 0;
    virtual void SavePartList() = 0;
    // 0 the e-textbook, 1 the examples; false when there is nothing to open.
    virtual bool HasLearningBook(int which) const = 0;
    virtual void OpenLearningBook(int which) = 0;

    // ---- Format bars ----
    // The current colour of the drop-down of command 32955 (line), 33019 (fill) or 33096 (text).
    virtual COLORREF GetCurrentColour(std::uint32_t command) const = 0;
    virtual void SetCurrentColour(std::uint32_t command, COLORREF colour) = 0;
    virtual std::string GetFontName() const = 0;
    // 0 when the size box holds no number.
    virtual int GetFontSize() const = 0;
    // The toolbar button of the command in screen coordinates; empty when there is none.
    virtual QRect GetToolbarButtonRect(std::uint32_t command) const = 0;
};
