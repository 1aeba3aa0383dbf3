#pragma once
// What a wiring frame needs of the application around it: the simulating flag and the prompt, the
// registry of open wiring documents (title to project-tree item), the file utility's writes, the
// project tree and the recent-file list, the parts list, the main frame's zoom, font and sound
// boxes and toolbar, its file and learning-book commands, the PLC programming environment, and the
// dialogs the application owns (property sheet, text entry, context menu, progress). The
// application implements it; tests fake it, so the frame is built and tested without the whole
// program.
#include "platform/geometry/CGeometry.h"

#include <QRect>

#include <cstdint>
#include <string>
#include <vector>

class CHelpBooks;
class CObjInfo;
class CRealDoc;
class CRealFrame;
class IRealEditView;
class IUserPrompt;
class QDialog;
struct SRealPartListEntry;

class IRealFrameHost {
public:
    virtual ~IRealFrameHost() = default;

    // The application's global simulating flag (the clock runs some drawing).
    virtual bool IsSimulating() const = 0;
    virtual IUserPrompt& GetPrompt() = 0;
    // Runs a modal dialog (the grid setting dialog); QDialog::Accepted or Rejected. Tests answer it.
    virtual int RunDialog(QDialog& dialog) = 0;

    // ---- Registry of open wiring documents and files ----
    // Whether the main frame knows an open wiring document under this title.
    virtual bool IsRegistered(const std::string& title) const = 0;
    // The title leaves the registry and the project tree (the window is closing).
    virtual void Unregister(const std::string& title) = 0;
    // The drawing now lives in the file at path (its first file, or another one it was saved as):
    // its registry entry moves from the old title to the path, and the old title's tree item goes
    // unless it names a file on disk, which stays listed to be opened again; the frame retitles
    // itself.
    virtual void Retitle(const std::string& oldTitle, const std::string& path, CRealDoc* document) = 0;
    // The open project's folder, ending with "/"; empty while no project is open. The drawing's file
    // dialogs start there: the project lists every wiring drawing under its "Real Circuit".
    virtual std::string GetProjectFolder() const { return {}; }
    // The path under "Real Circuit" of the project tree; false when the tree refuses it.
    virtual bool AddRealCircuit(const std::string& path) = 0;
    // The file utility's store (archive kind 2): into the existing file at path (existing) or a new
    // one. True when the file was written whole; a failure leaves the old file as it was.
    virtual bool WriteArchive(const std::string& path, CRealDoc* document, bool existing) = 0;
    virtual void AddRecentFile(const std::string& path) = 0;

    // ---- Parts list ----
    // Reads the ".xls" workbook into the main frame's parts map; false (the user was told) when it
    // could not be read.
    virtual bool LoadPartsMap(const std::string& path) = 0;
    virtual std::vector<SRealPartListEntry> GetPartList() = 0;

    // ---- Main frame's boxes and bars ----
    // The zoom box shows the percentage.
    virtual void ShowZoomPercent(int percent) = 0;
    // A view laid its page out afresh (its first showing, a drawing read into it, a new page size),
    // at the drawing's zoom: the zoom box shows the zoom of the window in front, whichever that is.
    virtual void ShowActiveZoom() {}
    // The face of the font face box's selected entry, else its typed text.
    virtual std::string GetFontFaceChoice() const = 0;
    // The text of the font size box's selected entry, else its typed text.
    virtual std::string GetFontSizeChoice() const = 0;
    // The toolbar button of the command in screen coordinates; empty when there is none.
    virtual QRect GetToolbarButtonRect(std::uint32_t command) const = 0;
    virtual bool IsSoundOn() const = 0;
    virtual void SetSoundOn(bool on) = 0;
    virtual void StopAllSounds() = 0;

    // ---- Commands of the main frame ----
    virtual void NewFile() = 0;
    // The open dialog for wiring files (".RPG").
    virtual void OpenRealFile() = 0;
    virtual void OpenTextbook() = 0;
    // The practice examples book; false when it is not installed (the frame says so).
    virtual bool OpenExamples() = 0;
    // Starts the PLC programming environment from the install folder; false when it is not
    // installed there (the frame says so).
    virtual bool LaunchPlcEnvironment() = 0;
    // The program's help books, which the element description window reads; null shows its page
    // for a missing book.
    virtual CHelpBooks* GetHelpBooks() = 0;

    // ---- Dialogs the application owns (for the view's command processor) ----
    virtual bool EditProperties(int kind, CObjInfo& info) = 0;
    virtual bool AskText(std::string& text) = 0;
    // The view's context menu (menu 212) at the screen point; its commands go to the frame.
    virtual void ShowContextMenu(CRealFrame& frame, CPoint screen) = 0;
    virtual void BeginProgress(const std::string& text, int maximum) = 0;
    virtual void StepProgress() = 0;
    virtual void EndProgress() = 0;
};
