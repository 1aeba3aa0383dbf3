#pragma once
// What the main frame offers a learner around the drawings: the symbol palette in the "Element
// Tree - View" pane, the element description window (command 33054 of a schematic view) and the
// help window with contents, index and search, in which the shell's commands open the e-textbook
// and the examples index; their example links open untitled copies of the practice examples in
// the install folder's "Example" folder (a save never writes the shipped file). The pane's wiring
// page holds the part palette: a press in it ends what every wiring window was doing (a wire being
// drawn), and its description button opens the part's description window.
#include "schematic/ui/describe/CElementHelpDlg.h"
#include "schematic/ui/describe/CHelpWindow.h"
#include "schematic/ui/palette/IPaletteHost.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>

class CElectricObj;
class CHelpBooks;
class CMainFrame;
class CSimulatorApp;
class cElementTab;
class CRealElementHelpDlg;
class cRealElementTree;

// The palette's view of the main frame.
class CMainFramePaletteHost : public IPaletteHost {
public:
    explicit CMainFramePaletteHost(CMainFrame& frame) : m_frame(frame) {}
    CDocumentBase* GetActiveDocument() const override;
    CCircuitView* GetActiveCircuitView() const override;
    CCircuitItem* FindProjectSchematic(const std::string& title) const override;
    CCircuitItem* FindOutsideSchematic(const std::string& title) const override;
    bool IsSimulating() const override;

private:
    CMainFrame& m_frame;
};

class CLearningAids : public QObject {
    Q_OBJECT
public:
    // The element description command of a schematic view.
    static constexpr std::uint32_t kDescribeCommand = 33054;

    // Fills the element pane.
    CLearningAids(CMainFrame& frame, CSimulatorApp* app);
    ~CLearningAids() override;

    // Opens a help book ("\Library\Rorivav\Rorivav.chm" and the like) in the help window; false,
    // and no window shown, when the book is not installed.
    bool OpenHelpBook(const std::string& windowsSubPath);
    // The description of the first selected element of the active schematic view, or of the symbol
    // selected in the palette while the palette has the focus or no drawing has a selection.
    void DescribeSelection();
    // The symbol selected in the palette's library on show; null when none is.
    CElectricObj* GetPaletteSymbol() const;

    cElementTab* GetElementTab() const { return m_pElementTab; }
    // The parts palette on the pane's wiring page; null without the pane.
    cRealElementTree* GetPartTree() const { return m_pPartTree; }
    CElementHelpDlg* GetDescriptionWindow() const { return m_pDescription; }
    // The description window of the part previewed in the wiring palette; null until one opened.
    CRealElementHelpDlg* GetPartDescriptionWindow() const { return m_pPartDescription.get(); }
    CHelpWindow* GetHelpWindow() const { return m_pHelpWindow; }
    // The application's books, or books of our own when there are none.
    CHelpBooks* GetBooks() const;

private:
    static void BringToFront(QWidget* window);

    CMainFrame& m_frame;
    std::string m_strInstallFolder;
    mutable std::unique_ptr<CHelpBooks> m_pOwnBooks;
    CMainFramePaletteHost m_paletteHost;
    cElementTab* m_pElementTab = nullptr;    // child of the pane
    cRealElementTree* m_pPartTree = nullptr; // child of the wiring page
    QPointer<CElementHelpDlg> m_pDescription;
    // Replaced with each opening; a child of the main frame as well, gone before it.
    std::unique_ptr<CRealElementHelpDlg> m_pPartDescription;
    QPointer<CHelpWindow> m_pHelpWindow;
};
