// The main toolbar's zoom box shows the zoom of the drawing in front: when a schematic or a wiring
// drawing opens, is made new, or comes forward, the box shows that window's own percentage, never
// the one another window left in it.
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "app/project/CProjectHost.h"
#include "app/project/CProjectWorkspace.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/CommandIds.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/commands/CUndoManager.h"
#include "schematic/ui/CCircuitFrame.h"
#include "schematic/ui/CCircuitView.h"
#include "tests/app/ProgramTestSupport.h"
#include "tests/support/QtTestApp.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/ui/CRealFrame.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QMdiArea>
#include <QTemporaryDir>

#include <functional>
#include <string>

// The steps run as one session of the program, because the box is shared by the windows and only a
// change of front window can show a percentage left over from another. Bringing the three windows
// forward takes the text from 200 to 100, then 133, then 200, so a box that missed a switch would
// fail there.
TEST(ZoomBox, ShowsTheZoomOfTheWindowThatOpensOrComesForward)
{
    EnsureQtApplication();
    // Declared before the program so that it is destroyed after it: the settings file and the
    // drawings stay on disk while the program runs.
    QTemporaryDir dir;
    CSimulatorApp app;
    CScriptedPrompt* prompt = nullptr;
    ASSERT_TRUE(StartProgramWithOwnSettings(app, dir.filePath("Zarvo.ini"), prompt));
    CMainFrame& frame = *app.GetMainFrame();
    frame.resize(1024, 768);
    QComboBox* box = frame.GetZoomCombo();
    ASSERT_NE(box, nullptr);
    CProjectWorkspace& workspace = frame.GetProjectHost().GetWorkspace();

    // A schematic and a wiring drawing on disk; the wiring drawing keeps the zoom 1.5 (200 %).
    const std::string schematicFile = dir.filePath("a.CPG").toStdString();
    const std::string wiringFile = dir.filePath("b.RPG").toStdString();
    {
        // The undo manager comes before the schematic that holds a pointer to it, so it is
        // destroyed last. The block ends both documents before the program opens their files.
        CUndoManager undo;
        CCircuitDoc schematic(&undo);
        ASSERT_TRUE(schematic.SaveToFile(schematicFile));
        CRealDoc wiring;
        wiring.SetZoom(1.5f);
        ASSERT_TRUE(wiring.SaveToFile(wiringFile));
    }

    // The steps fill these and later steps use them to bring the same window forward again, so the
    // order of the table matters.
    QMdiSubWindow* wiringNew = nullptr;
    QMdiSubWindow* schematicOpened = nullptr;
    QMdiSubWindow* schematicNew = nullptr;
    // Answers the new-file dialog in advance, 3 for a wiring drawing and 2 for a schematic, then
    // runs the command and returns the window now in front. It uses EXPECT because ASSERT cannot
    // return from a lambda that yields a value.
    auto newWindow = [&](int choice) {
        workspace.SetNewFileDialog([choice] { return std::optional<int>(choice); });
        EXPECT_TRUE(frame.ExecuteCommand(ZarvoCmd::FileNew));
        return frame.GetMdiArea()->activeSubWindow();
    };
    // The actions capture by reference: the table is built before any window exists, and each
    // action reads the pointers only when it runs. For wiring drawings 100 % is zoom 0.75, so 1.0
    // shows 1.0 / 0.75 = 133 and 1.5 shows 200.
    const struct {
        const char* step;
        std::function<void()> act;
        const char* shown; // the box's text after the step
    } steps[] = {
        {"a new wiring drawing, zoomed in to 1.0",
         [&] {
             wiringNew = newWindow(3);
             frame.ExecuteCommand(ZarvoCmd::ZoomIn);
         },
         "133"},
        {"a schematic opened from its file",
         [&] {
             frame.OpenByExtension(schematicFile);
             schematicOpened = frame.GetMdiArea()->activeSubWindow();
         },
         "100"},
        {"a new schematic, zoomed to 200 %",
         [&] {
             schematicNew = newWindow(2);
             auto* view = dynamic_cast<CCircuitView*>(dynamic_cast<CCircuitFrame*>(schematicNew)->GetActiveView());
             ASSERT_NE(view, nullptr);
             view->SetZoomPercent(200);
         },
         "200"},
        {"the opened schematic brought forward", [&] { frame.GetMdiArea()->setActiveSubWindow(schematicOpened); },
         "100"},
        {"the new wiring drawing brought forward", [&] { frame.GetMdiArea()->setActiveSubWindow(wiringNew); }, "133"},
        {"the zoomed schematic brought forward", [&] { frame.GetMdiArea()->setActiveSubWindow(schematicNew); }, "200"},
        {"a wiring drawing opened at its stored zoom", [&] { frame.OpenByExtension(wiringFile); }, "200"},
        {"a new schematic after it", [&] { newWindow(2); }, "100"},
        {"a new wiring drawing after it", [&] { newWindow(3); }, "100"},
    };
    for (const auto& s : steps) {
        // A failed ASSERT inside an action leaves only that action, so the loop checks for it and
        // ends the test before later steps use a window that was never made.
        SCOPED_TRACE(s.step);
        ASSERT_NO_FATAL_FAILURE(s.act());
        ASSERT_NE(frame.GetMdiArea()->activeSubWindow(), nullptr);
        EXPECT_EQ(box->currentText().toStdString(), s.shown);
    }
    EXPECT_EQ(prompt->GetMessageTexts(), std::vector<std::string>{});
}
