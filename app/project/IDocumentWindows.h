#pragma once
// The drawing windows as the project workspace and the project tree see them: made from one of two
// templates (schematics, real-wiring drawings), each with a new empty document, titled, found and
// closed by title. The main frame's window area implements it; tests may use it on a bare area.
#include <string>
#include <vector>

class CDocumentBase;

class IDocumentWindows {
public:
    enum Template { schematicTemplate = 129, realTemplate = 130 };

    virtual ~IDocumentWindows() = default;

    // Whether the template exists (a program without the wiring editor has no wiring template).
    virtual bool HasTemplate(int nTemplate) const = 0;
    // A new window of the template with a new empty document under the title, shown and active;
    // the document, or null when no window could be made.
    virtual CDocumentBase* CreateDocumentWindow(int nTemplate, const std::string& title) = 0;
    // The titles of the template's open windows, oldest first.
    virtual std::vector<std::string> GetWindowTitles(int nTemplate) const = 0;
    // Brings every window of the template with exactly this title to the top; how many there were.
    virtual int BringToTop(int nTemplate, const std::string& title) = 0;
    // Asks every window of the template with exactly this title to close, as its close box does.
    virtual void CloseWindows(int nTemplate, const std::string& title) = 0;
};
