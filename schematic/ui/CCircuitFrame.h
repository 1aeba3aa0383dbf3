#pragma once
// The window of one schematic inside the main frame's window area. Besides framing the view it
// saves and closes its drawing (never losing work: a save that cannot write, a cancelled file
// dialog keep the window open and the drawing modified), runs the file and project commands of the
// schematic menu through the application, and applies the format bars (line width and type, arrow
// heads, colours, font, size, bold, italic, underline, alignment) to the selected free shapes of
// its view. Every format change is one undo step of the drawing.
//
// Without a host the frame is a plain frame (the real-wiring windows use it so).
//
// Ownership: the host is used, not owned, and must outlive the frame. The popups delete themselves.
#include "platform/ui/CFrameBase.h"
#include "schematic/ui/ICircuitFrameHost.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CCircuitDoc;
class CCircuitView;
class CElectricObj;
class CDrawDecoRect;
class CShapeEditCommand;

class CCircuitFrame : public CFrameBase {
    Q_OBJECT
public:
    explicit CCircuitFrame(QWidget* parent = nullptr);
    ~CCircuitFrame() override;

    // The menu bar the main frame shows while a schematic window is active. An item's id is its
    // command; 0 is a separator, 1 and 2 stand for the recent-project and recent-file popups.
    struct CMenuItem {
        std::uint32_t m_nID;
        const char* m_pszText;
    };
    struct CMenu {
        const char* m_pszTitle;
        std::vector<CMenuItem> m_items;
    };
    static const std::vector<CMenu>& GetMenus();

    void SetHost(ICircuitFrameHost* host);
    ICircuitFrameHost* GetHost() const { return m_pHost; }

    CCircuitView* GetCircuitView() const;
    CCircuitDoc* GetCircuitDoc() const;
    // The title the groups know the drawing by: the window's title.
    std::string GetFrameTitle() const;

    // ---- Saving ----
    // Saves a modified drawing without asking (the save command and "모두 저장" are the user's
    // answer already); false when the drawing stays modified (the file dialog was cancelled or the
    // file could not be written).
    bool SaveCircuit();
    // The question a close asks about a modified drawing: save, discard or cancel.
    static std::string SaveQuestion(const std::string& title);
    // The drawing into a file the user names, which the window goes on with: its title, its
    // document, the groups, the project tree, the recent lists and every later save name the new
    // file, and the file it came from stays as it was. A project schematic saved into the project's
    // folder stays in the project; saved elsewhere it leaves it. False when nothing was written
    // (cancelled, the file is open in another window, or the write failed and said so).
    bool SaveCircuitAs();
    void SaveAllProjectCircuits();
    // The close box and command 33051: refused while simulating; a modified drawing is asked about
    // (save, discard, cancel; Esc and the box's close button cancel). False keeps the window open.
    bool CloseCircuit();

    // The save dialog of a schematic file; tests answer it.
    std::optional<std::string> AskCircuitPath();
    // A drawing of the open project: the project's folder; another: beside its file, else the
    // project's folder.
    std::string SaveDialogFolder() const override;
    // What Save As says when another window holds the chosen file.
    static std::string OpenElsewhereText(const std::string& path);

    // ---- Format commands ----
    int GetPendingFormat() const { return m_nPendingFormat; }
    void OpenDropDown(std::uint32_t command);
    // The popups' results (wParam of the messages); 0 while simulating, else 1.
    std::intptr_t OnPickerChosen(int value);
    std::intptr_t OnArrowChosen(int index);
    // The colour drop-downs of the main frame (32955 line, 33019 fill, 33096 text).
    int ApplyColor(COLORREF colour, std::uint32_t command);
    void ApplyCurrentColour(std::uint32_t command);
    void ApplyFontName();
    void ApplyFontSize();
    // 33093 bold, 33094 italic, 33095 underline.
    void ToggleFontStyle(std::uint32_t command);
    void SetTextAlignment(int alignment);
    // The selected free shapes of the view (all, or only the text boxes).
    std::vector<CDrawDecoRect*> SelectedShapes(bool textOnly = false) const;

protected:
    bool OnCloseRequest() override;

private:
    // Saves a modified drawing, after the close's question when closing; false keeps the window.
    bool SaveModifiedCircuit(bool closing);
    bool SaveProjectCircuit(const std::string& title);
    bool SaveOtherCircuit(const std::string& title);
    // The file the drawing lives in: the project folder and the title for a project schematic,
    // else the document's path or a title that names a file; empty for a new drawing.
    std::string KnownFilePath() const;
    // Writes the drawing into the file at path, which the window then names.
    bool SaveIntoFile(const std::string& path);
    // The selected free shapes (all, or only the text boxes) as elements of the drawing.
    std::vector<CElectricObj*> SelectedShapeObjects(bool textOnly) const;
    // The undo step of a format change, made before the change, over the selected free shapes (or
    // only the text boxes); null when there are none.
    std::unique_ptr<CShapeEditCommand> BeginFormatChange(bool textOnly = false) const;
    void FormatChanged(std::unique_ptr<CShapeEditCommand> change);
    bool Simulating() const { return m_pHost && m_pHost->IsSimulating(); }
    void RegisterCommands();

    ICircuitFrameHost* m_pHost = nullptr;
    int m_nPendingFormat = 0;
    bool m_bCommandsRegistered = false;
};
