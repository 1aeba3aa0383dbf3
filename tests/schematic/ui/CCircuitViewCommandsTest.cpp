/*
 * Sends command ids to a circuit view and checks the effect on the document, selection, undo
 * history, clipboard, zoom and exported files. A scripted prompt and a settable simulating flag
 * stand behind the view, so messages and file dialogs are answered from a queue. Other dialogs are
 * answered by a dialog runner or, where the real one opens, by a timer that fires inside it. The
 * host, the runner and the clipboard are shared by the whole process, so the fixture sets or
 * clears them around each test. Expected undo steps are counted through the document's own undo
 * owner.
 */
#include "ViewTestSupport.h"

#include "platform/doc/CCmdUI.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/MessageIds.h"
#include "schematic/io/CDrawClipboard.h"
#include "schematic/commands/CRotateCommand.h"
#include "schematic/commands/CUndoStack.h"
#include "schematic/ui/dialogs/CFindObjectDlg.h"
#include "platform/ui/CGridSettingDlg.h"

#include "model/CDrawDecoRect.h"
#include "model/CircuitCodes.h"
#include "model/CWireObj.h"
#include "model/ui/dialogs/CElementDlgBase.h"
#include "platform/doc/CommandIds.h"

#include <QClipboard>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QAbstractButton>
#include <QLineEdit>
#include <QTimer>
#include <QMimeData>

using namespace view_test;

namespace {

// Adds to the common view fixture a host with a scripted prompt, and helpers that ask the view
// about a command's state as a menu would.
class ViewCommands : public CViewFixture {
protected:
    void SetUp() override
    {
        // The base goes first, because the document used two lines below must already exist.
        CViewFixture::SetUp();
        SetSchematicHost(&m_promptHost);
        m_doc->SetPrompt(&m_promptHost.m_prompt);
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        // The runner is static. One left in place would go on answering the dialogs of later
        // tests.
        CCircuitView::SetDialogRunner({});
        CViewFixture::TearDown();
    }
    // A command without an update handler counts as enabled when the view has a handler to run it,
    // and as disabled when it has none. Otherwise the update handler decides.
    bool Enabled(std::uint32_t id)
    {
        CCmdUI ui(id);
        if (!m_view->OnUpdateCmdUI(id, ui))
            return m_view->HasCmdHandler(id);
        return ui.IsEnabled();
    }
    int Checked(std::uint32_t id)
    {
        CCmdUI ui(id);
        m_view->OnUpdateCmdUI(id, ui);
        return ui.IsChecked() ? 1 : 0;
    }
    // Asks whether one step can be undone, then two, and so on until refused. With two steps
    // recorded the answers are yes, yes, no, and the result is 2. Nothing is undone by asking.
    std::size_t UndoDepth() const
    {
        std::size_t n = 0;
        while (m_undo.CanUndo(m_doc->GetUndoOwner(), static_cast<std::int32_t>(n + 1)))
            ++n;
        return n;
    }
    CPromptHost m_promptHost;
};

TEST_F(ViewCommands, EnabledStatesFollowSelectionSimulationAndClipboard)
{
    // The expected flags stand in the same order as the ids array below; changing one order means
    // changing the other.
    struct Case {
        const char* what;
        bool selected, simulating, clipboard;
        // delete, rotate, copy, cut, paste, wire tool, properties
        bool expected[7];
    };
    // The last row has a selection and a drawing on the clipboard, so whatever is disabled there
    // is disabled by the simulation alone: copy, cut, paste and the wire tool. Delete, rotate and
    // properties stay enabled.
    const Case cases[] = {
        {"idle, nothing selected", false, false, false, {false, false, false, false, false, true, false}},
        {"idle, selection", true, false, false, {true, true, true, true, false, true, true}},
        {"idle, drawing on the clipboard", true, false, true, {true, true, true, true, true, true, true}},
        {"simulating", true, true, true, {true, true, false, false, false, false, true}},
    };
    const std::uint32_t ids[7] = {32855, 33012, 33002, 33001, 33003, 32934, 32863};
    CElectricObj* box = AddBox(CRect(100, 100, 190, 190));
    for (const Case& c : cases) {
        // Selection and clipboard are cleared for every row, so that a row does not inherit what
        // the one before it set up.
        m_view->ClearSelection();
        if (c.selected)
            m_view->Select(box, false);
        QGuiApplication::clipboard()->clear();
        if (c.clipboard)
            CDrawClipboard::SetClipboard(m_doc->MakeClipboardPayload({box}));
        m_promptHost.m_bSimulating = c.simulating;
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(Enabled(ids[i]), c.expected[i]) << c.what << ", command " << ids[i];
    }
    m_promptHost.m_bSimulating = false;
}

TEST_F(ViewCommands, ToolCommandsCheckTheCurrentToolAndTheWireToolIsRefusedWhileSimulating)
{
    m_view->OnCmdMsg(33016);
    EXPECT_EQ(CDrawTool::GetCurrentToolId(), ToolId::rectangle);
    EXPECT_EQ(Checked(33016), 1);
    EXPECT_EQ(Checked(33020), 0);
    m_promptHost.m_bSimulating = true;
    // A refused tool command leaves the current tool alone, so the rectangle chosen before is
    // still current. The same command works once the run has ended.
    m_view->OnCmdMsg(32934);
    EXPECT_EQ(CDrawTool::GetCurrentToolId(), ToolId::rectangle);
    m_promptHost.m_bSimulating = false;
    m_view->OnCmdMsg(32934);
    EXPECT_EQ(CDrawTool::GetCurrentToolId(), ToolId::wire);
    m_view->SetPushTool();
    EXPECT_EQ(CDrawTool::GetCurrentToolId(), ToolId::push);
    m_view->OnSelectTool();
    EXPECT_EQ(CDrawTool::GetCurrentToolId(), ToolId::select);
}

TEST_F(ViewCommands, ZoomCommandsStepWithinTheirRange)
{
    struct Case {
        int start;
        std::uint32_t command;
        int expected;
    };
    // Command 32985 steps up and 32987 steps down by 25, stopping at 500 and 25: 475 becomes 500
    // and stays there, 50 becomes 25 and stays there. The other three commands set a fixed
    // percentage whatever the start.
    const Case cases[] = {
        {475, 32985, 500}, {500, 32985, 500}, {50, 32987, 25},   {25, 32987, 25},
        {100, 32799, 400}, {100, 32805, 25},  {100, 32801, 150}, {75, 32985, 100},
    };
    for (const Case& c : cases) {
        m_view->SetZoomPercent(c.start);
        m_view->OnCmdMsg(c.command);
        EXPECT_EQ(m_view->GetZoomPercent(), c.expected) << c.start << " command " << c.command;
        // The scale is the percentage times 0.0125, so 100 % draws at 1.25.
        EXPECT_FLOAT_EQ(m_view->GetZoomScale(), c.expected * 0.01f * 1.25f);
    }
    // After the fixed 400 %, zoom-in goes to 425 %.
    m_view->OnCmdMsg(32799);
    m_view->OnCmdMsg(32985);
    // The step is added to whatever zoom is current, also one set by a fixed command: 400 + 25.
    EXPECT_EQ(m_view->GetZoomPercent(), 425);
}

TEST_F(ViewCommands, ZoomBoxAcceptsOnly25To500)
{
    m_view->SetZoomPercent(100);
    // 24 and 501 lie just outside the two ends. The -100 turns into a huge unsigned number in the
    // message parameter and must be refused as well.
    for (int refused : {0, 24, 501, -100}) {
        EXPECT_EQ(m_view->SendMessage(ZarvoMsg::ZoomChosen, std::uintptr_t(refused)), 0) << refused;
        EXPECT_EQ(m_view->GetZoomPercent(), 100);
    }
    // 80 % gives a scale of exactly one: one page unit per pixel.
    EXPECT_EQ(m_view->SendMessage(ZarvoMsg::ZoomTyped, 80), 1);
    EXPECT_EQ(m_view->GetZoomPercent(), 80);
    EXPECT_FLOAT_EQ(m_view->GetZoomScale(), 1.0f);
}

TEST_F(ViewCommands, EveryNudgeIsOneUndoStep)
{
    CElectricObj* box = AddBox(CRect(100, 100, 190, 190));
    m_view->Select(box, false);
    // The first command moves the box 5 to the right, the second 5 down, so 100, 100 becomes 105,
    // 105. The undo below takes back only the second move and leaves 105, 100.
    m_view->OnCmdMsg(33103);
    m_view->OnCmdMsg(33100);
    EXPECT_EQ(box->GetSymbolRect(), CRect(105, 105, 195, 195));
    EXPECT_EQ(UndoDepth(), 2u);
    m_view->OnCmdMsg(33000);
    EXPECT_EQ(box->GetSymbolRect(), CRect(105, 100, 195, 190));
}

TEST_F(ViewCommands, RotateRecordsTheWholeSelectionButTurnsOnlyUnlockedObjects)
{
    CElectricObj* a = AddBox(CRect(100, 100, 140, 180));
    CElectricObj* b = AddBox(CRect(300, 100, 340, 180));
    m_view->Select(a, false);
    m_view->Select(b, true);
    m_view->OnCmdMsg(32965); // lock both
    EXPECT_EQ(a->GetLock(), 1);
    // Lock and unlock act on the whole selection, so b is taken out while a is unlocked and then
    // added again for the turn.
    m_view->Deselect(b);
    m_view->OnCmdMsg(33089); // unlock a only
    m_view->Select(b, true);
    m_view->OnCmdMsg(33012);
    auto* rotate = dynamic_cast<CRotateCommand*>(m_undo.FindStack(m_doc->GetUndoOwner())->GetTopUndo());
    ASSERT_NE(rotate, nullptr);
    // The command keeps two lists: all selected objects, and those that really turned. Here b is
    // in the first but not in the second.
    EXPECT_EQ(rotate->GetObjects().size(), 2u);
    ASSERT_EQ(rotate->GetTurned().size(), 1u);
    EXPECT_EQ(rotate->GetTurned().front(), a);
    EXPECT_EQ(b->GetSymbolRect(), CRect(300, 100, 340, 180));
}

// Found by the random sequences: turning a selection in which nothing turns (a wire, which is drawn
// along its points, or locked elements) showed no change, yet left an undo step, and the next Ctrl+Z
// seemed to do nothing. A turn that turns nothing is no step.
TEST_F(ViewCommands, TurningOnlyAWireOrLockedElementsLeavesNoUndoStepThatDoesNothing)
{
    CElectricObj* locked = AddBox(CRect(100, 100, 140, 180));
    m_view->Select(locked, false);
    m_view->OnCmdMsg(32965); // lock
    // Locking is itself a step, so the count is taken after it. The wire is added directly to the
    // document, which records no step, and the same count stays valid for it.
    const std::size_t steps = UndoDepth();
    auto wire = std::make_unique<CWireObj>();
    wire->SetDocument(m_doc.get());
    CWireObj* added = static_cast<CWireObj*>(m_doc->AddObject(std::move(wire)));
    added->AddPoint(nullptr, 200, 100);
    added->AddPoint(nullptr, 300, 100);
    // The first round turns the locked box alone, the second the box together with the wire. Both
    // rounds then turn the wire alone with the other turn command.
    for (bool withWire : {false, true}) {
        m_view->Select(locked, false);
        if (withWire)
            m_view->Select(added, true);
        m_view->OnCmdMsg(33012);
        EXPECT_EQ(UndoDepth(), steps) << (withWire ? "a wire and a locked element" : "a locked element");
        m_view->Select(added, false);
        m_view->OnCmdMsg(33013);
        EXPECT_EQ(UndoDepth(), steps) << "a wire";
    }
}

TEST_F(ViewCommands, FindSelectsTopLevelObjectsByNameIgnoringCase)
{
    CElectricObj* k1 = AddBox(CRect(100, 100, 140, 140));
    CElectricObj* k2 = AddBox(CRect(200, 100, 240, 140));
    k1->SetName("K1");
    k2->SetName("MC");
    // Plays the user: types the name in lower case and confirms. The cast to a reference throws if
    // the view opens a different dialog, so a wrong one cannot pass unnoticed.
    CCircuitView::SetDialogRunner([](QDialog& dialog) {
        dynamic_cast<CFindObjectDlg&>(dialog).SetSearchText("k1");
        return int(QDialog::Accepted);
    });
    m_view->Select(k2, false);
    m_view->OnCmdMsg(32789);
    ASSERT_EQ(m_view->GetSelection().size(), 1u);
    EXPECT_EQ(m_view->GetSelection().front(), k1);
    // A search that finds nothing returns 0 and also drops the earlier selection.
    EXPECT_EQ(m_view->FindByName("nothing"), 0);
    EXPECT_TRUE(m_view->GetSelection().empty());
}

TEST_F(ViewCommands, CopyThenPasteThroughTheClipboardOffsetsByTen)
{
    CElectricObj* box = AddBox(CRect(100, 100, 190, 190));
    m_view->Select(box, false);
    m_view->OnCmdMsg(33002);
    ASSERT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(CDrawClipboard::MimeType));
    m_view->OnCmdMsg(33003);
    const CElectricObjList roots = m_doc->GetObjectTree().GetRoots();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[1]->GetSymbolRect(), CRect(110, 110, 200, 200));
    // Copying records nothing; the paste is the single step. The pasted box lies 10 further right
    // and down, 110 instead of 100.
    EXPECT_EQ(UndoDepth(), 1u);
    // Cut takes the original away, in one more step.
    m_view->Select(box, false);
    m_view->OnCmdMsg(33001);
    // The pasted copy is the object that remains, since the cut was given the original.
    EXPECT_EQ(ObjectCount(), 1u);
    EXPECT_EQ(UndoDepth(), 2u);
}

TEST_F(ViewCommands, GarbledClipboardIsReportedAndAddsNothing)
{
    AddBox(CRect(100, 100, 190, 190));
    auto* data = new QMimeData;
    // The length is passed because the text contains zero bytes, at which a plain C string would
    // end: 4 bytes and the 7 letters of "garbage" make 11.
    data->setData(CDrawClipboard::MimeType, QByteArray("\x01\x00\x00\x00garbage", 11));
    // The clipboard takes ownership of the data, so the test does not delete it.
    QGuiApplication::clipboard()->setMimeData(data);
    m_view->OnCmdMsg(33003);
    EXPECT_EQ(ObjectCount(), 1u);
    EXPECT_EQ(UndoDepth(), 0u);
    EXPECT_EQ(m_promptHost.m_prompt.GetMessageTexts().size(), 1u);
    // Nothing of ours on the clipboard: nothing happens and nothing is said.
    QGuiApplication::clipboard()->setText("plain text");
    m_view->OnCmdMsg(33003);
    EXPECT_EQ(ObjectCount(), 1u);
    // Still the one message from the garbled payload; plain text added none.
    EXPECT_EQ(m_promptHost.m_prompt.GetMessageTexts().size(), 1u);
}

TEST_F(ViewCommands, ChangesOutsideTheUndoHistoryStayModifiedThroughUndo)
{
    CElectricObj* box = AddBox(CRect(100, 100, 190, 190));
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"grid toggle", [&] { m_view->OnCmdMsg(33025); }},
        {"grid size",
         [&] {
             // Confirms the dialog after one spin step, which takes the grid from 5 to 10.
             CCircuitView::SetDialogRunner([](QDialog& dialog) {
                 dynamic_cast<CGridSettingDlg&>(dialog).OnSpin(1);
                 return int(QDialog::Accepted);
             });
             m_view->OnCmdMsg(32816);
         }},
    };
    // Each round first shows that undo to the save point clears the mark. It then makes the change
    // that is outside the history and walks redo and undo to the same point again: this time the
    // mark must stay, because the file on disk lacks that change.
    for (const Case& c : cases) {
        m_view->Select(box, false);
        m_doc->SetModifiedFlag(false);
        m_view->OnCmdMsg(33103); // an undoable nudge
        EXPECT_TRUE(m_doc->IsModified()) << c.what;
        m_view->OnCmdMsg(33000);
        EXPECT_FALSE(m_doc->IsModified()) << c.what << ": undo back to the save point";
        c.change();
        EXPECT_TRUE(m_doc->IsModified()) << c.what;
        m_view->OnCmdMsg(32854);
        m_view->OnCmdMsg(33000);
        EXPECT_TRUE(m_doc->IsModified()) << c.what << ": undo keeps a change it cannot take back";
    }
    // Neither undo above touched the grid: size and display are still as the two changes left
    // them.
    EXPECT_EQ(m_doc->GetGrid(), CSize(10, 10));
    EXPECT_EQ(m_doc->GetGridShown(), 0);
}

// The fault: a name given in the element's dialog was no undo step. Ctrl+Z took back the edit before
// it and left the name, so undoing everything did not give the drawing back as it was, and redo
// could not tell the name apart from what it redid. Now the dialog's confirmed change is one step,
// back to the saved state undone; a cancelled dialog leaves none.
TEST_F(ViewCommands, ANameGivenInTheElementDialogIsOneUndoStep)
{
    CElectricObj* box = AddBox(CRect(100, 100, 190, 190), circuit::kCatLamp);
    m_doc->SetModifiedFlag(false);
    m_view->Select(box, false);
    // Must be called before the command that opens the dialog. That command blocks in the dialog's
    // own event loop, and the zero timer fires inside it, fills in the name and confirms or
    // cancels.
    auto answer = [](const char* name, bool confirm) {
        QTimer::singleShot(0, [name, confirm] {
            auto* dialog = qobject_cast<CElementDlgBase*>(QApplication::activeModalWidget());
            // Inside the lambda this ends only the lambda, not the test, and the dialog would stay
            // as it is.
            ASSERT_NE(dialog, nullptr);
            qobject_cast<QLineEdit*>(dialog->GetDlgItem(1012))->setText(QString::fromUtf8(name));
            if (confirm)
                qobject_cast<QAbstractButton*>(dialog->GetDlgItem(CElementDlgBase::IDOK))->click();
            else
                dialog->reject();
        });
    };
    answer("RL", false);
    m_view->OnCmdMsg(ZarvoCmd::ObjectProperties);
    EXPECT_EQ(box->GetName(), "");
    // The typed name was dropped with the dialog, and the history got no empty step.
    EXPECT_EQ(UndoDepth(), 0u);

    answer("RL", true);
    m_view->OnCmdMsg(ZarvoCmd::ObjectProperties);
    EXPECT_EQ(box->GetName(), "RL");
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(UndoDepth(), 1u);
    m_view->OnCmdMsg(ZarvoCmd::EditUndo);
    EXPECT_EQ(box->GetName(), "");
    // The name was the only change since the save point, so undoing it makes the drawing
    // unmodified again.
    EXPECT_FALSE(m_doc->IsModified());
    m_view->OnCmdMsg(ZarvoCmd::EditRedo);
    EXPECT_EQ(box->GetName(), "RL");
    EXPECT_TRUE(m_doc->IsModified());
}

// The fault: undoing or redoing a name given in the dialog set back every value of the element as
// it was at the dialog, readings included, so an undo during a run wrote the readings of before the
// run into the running element and a redo wrote the run's readings, which the element kept after
// the stop.
TEST_F(ViewCommands, UndoingANameFromTheDialogLeavesTheElementsReadingsAlone)
{
    CElectricObj* box = AddBox(CRect(100, 100, 190, 190), circuit::kCatLamp);
    m_view->Select(box, false);
    // Queued ahead of the command, since the modal dialog holds up the code after it until it
    // closes.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CElementDlgBase*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        qobject_cast<QLineEdit*>(dialog->GetDlgItem(1012))->setText(QStringLiteral("RL"));
        qobject_cast<QAbstractButton*>(dialog->GetDlgItem(CElementDlgBase::IDOK))->click();
    });
    m_view->OnCmdMsg(ZarvoCmd::ObjectProperties);
    ASSERT_EQ(box->GetName(), "RL");
    // What a run reads into the lamp.
    box->SetPresentVoltage(220);
    // These values are set after the dialog closed, so the undo step cannot know them. If undo
    // restored the whole element, the checks below would find the earlier readings.
    box->SetPresentCurrent(3);
    m_view->OnCmdMsg(ZarvoCmd::EditUndo);
    EXPECT_EQ(box->GetName(), "");
    EXPECT_EQ(box->GetPresentVoltage(), 220);
    EXPECT_EQ(box->GetPresentCurrent(), 3);
    // The same check the other way round: the readings change between undo and redo, and redo must
    // bring back the name but not 220 and 3.
    box->SetPresentVoltage(0);
    box->SetPresentCurrent(0);
    m_view->OnCmdMsg(ZarvoCmd::EditRedo);
    EXPECT_EQ(box->GetName(), "RL");
    EXPECT_EQ(box->GetPresentVoltage(), 0);
    EXPECT_EQ(box->GetPresentCurrent(), 0);
}

// The fault: locking and unlocking marked the drawing modified outside the history, so Ctrl+Z took
// back the edit before them.
TEST_F(ViewCommands, LockAndUnlockAreUndoSteps)
{
    CElectricObj* a = AddBox(CRect(100, 100, 190, 190));
    CElectricObj* b = AddBox(CRect(300, 100, 390, 190));
    // b is locked directly on the object, outside the history, so the two objects enter the lock
    // command with different flags.
    b->SetLock(1);
    m_view->Select(a, false);
    // Only a is selected here, so b does not move. The nudge is the earlier step that undoing the
    // lock must leave alone.
    m_view->OnCmdMsg(33103); // a nudge before
    // The save point lies after the nudge, so undoing just the lock has to return to it.
    m_doc->SetModifiedFlag(false);
    m_view->Select(b, true);
    m_view->OnCmdMsg(32965);
    EXPECT_EQ(a->GetLock(), 1);
    EXPECT_EQ(b->GetLock(), 1);
    EXPECT_TRUE(m_doc->IsModified());
    m_view->OnCmdMsg(33000);
    EXPECT_EQ(a->GetLock(), 0);
    EXPECT_EQ(b->GetLock(), 1);                               // each object gets back its own flag
    EXPECT_EQ(a->GetSymbolRect(), CRect(105, 100, 195, 190)); // the nudge is untouched
    EXPECT_FALSE(m_doc->IsModified());
    m_view->OnCmdMsg(32854);
    EXPECT_EQ(a->GetLock(), 1);
    m_view->OnCmdMsg(33089);
    EXPECT_EQ(a->GetLock(), 0);
    EXPECT_EQ(b->GetLock(), 0);
    m_view->OnCmdMsg(33000);
    // After the redo both were locked when the unlock ran, so this undo gives 1 to both, unlike
    // the undo of the lock, which gave a back its 0.
    EXPECT_EQ(a->GetLock(), 1);
    EXPECT_EQ(b->GetLock(), 1);
}

TEST_F(ViewCommands, GridDialogCancelKeepsTheGrid)
{
    CCircuitView::SetDialogRunner([](QDialog& dialog) {
        dynamic_cast<CGridSettingDlg&>(dialog).OnSpin(1);
        // The spin step is made in the dialog before it is rejected, so the grid would read 10 if
        // the dialog wrote straight to the document.
        return int(QDialog::Rejected);
    });
    m_view->OnCmdMsg(32816);
    EXPECT_EQ(m_doc->GetGrid(), CSize(5, 5));
}

TEST_F(ViewCommands, MetafileCommandAsksForAFileInEitherCaseAndReportsAFailure)
{
    AddBox(CRect(100, 100, 190, 190));
    QTemporaryDir dir;
    const std::string path = dir.filePath("drawing.emf").toStdString();
    m_promptHost.m_prompt.QueuePath(path);
    m_view->OnCmdMsg(32852);
    ASSERT_EQ(m_promptHost.m_prompt.GetRecords().size(), 1u);
    // Refers into the prompt's own records, so it is read before the next command adds another
    // one.
    const CScriptedPrompt::Record& dialog = m_promptHost.m_prompt.GetRecords()[0];
    EXPECT_EQ(dialog.initialPath, "noname.emf");
    EXPECT_EQ(dialog.defaultExt, "emf");
    ASSERT_EQ(dialog.filters.size(), 1u);
    EXPECT_EQ(dialog.filters[0].description, "윈도우 메타파일 (*.emf)");
    EXPECT_TRUE(MatchesFilter("a.emf", dialog.filters[0]));
    EXPECT_TRUE(MatchesFilter("A.EMF", dialog.filters[0]));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));

    // The folder does not exist, so the file cannot be created and the command has to report it.
    m_promptHost.m_prompt.QueuePath(dir.filePath("no/such/folder/x.emf").toStdString());
    m_view->OnCmdMsg(32852);
    EXPECT_EQ(m_promptHost.m_prompt.GetMessageTexts(),
              std::vector<std::string>{"윈도우 메타파일로 저장하는 과정에서 오류가 발생하였습니다."});
    // A cancelled dialog writes nothing and says nothing.
    m_view->OnCmdMsg(32852);
    // No path was queued for the third run, which the prompt treats as a cancelled dialog. The
    // count is still the one failure message.
    EXPECT_EQ(m_promptHost.m_prompt.GetMessageTexts().size(), 1u);
}

TEST_F(ViewCommands, DxfCommandRunsTheExportOfTheDrawing)
{
    AddBox(CRect(100, 100, 190, 190));
    QTemporaryDir dir;
    const std::string path = dir.filePath("drawing.dxf").toStdString();
    m_promptHost.m_prompt.QueuePath(path);
    m_view->OnCmdMsg(32785);
    ASSERT_EQ(m_promptHost.m_prompt.GetRecords().size(), 1u);
    // The command asks for a target through the save dialog, and the file at the queued path shows
    // that the export ran.
    EXPECT_EQ(m_promptHost.m_prompt.GetRecords()[0].kind, CScriptedPrompt::Kind::saveFile);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
}

TEST_F(ViewCommands, PrintedPdfShowsEveryPrimitiveAndTheText)
{
    // The check reads the PDF back with external tools, so it is skipped on a machine without
    // them.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "no poppler-utils";
    const int kinds[] = {shapeLine, shapeRectangle, shapeRoundRect, shapeEllipse, shapeArrowLine, shapeText};
    int x = 50;
    for (int kind : kinds) {
        auto shape = std::make_unique<CElectricObj>();
        shape->SetCategory(circuit::kCatShape);
        shape->SetDocument(m_doc.get());
        const CRect rect(x, 100, x + 120, 180);
        shape->SetSymbolRect(rect);
        // An empty label rectangle at the lower left corner, so that the label adds no area to the
        // shape.
        shape->SetLabelRect(CRect(rect.left, rect.bottom, rect.left, rect.bottom));
        auto primitive = std::make_unique<CDrawDecoRect>(CRect(0, 0, 120, 80));
        primitive->SetShape(kind);
        primitive->m_logpen.lopnWidth = CPoint(3, 3);
        if (kind == shapeText)
            primitive->m_strCaption = "자기유지";
        shape->AddPrimitive(CElectricObj::listState0, std::move(primitive));
        m_doc->AddObject(std::move(shape));
        // The shapes are 120 wide and 150 apart, which leaves a gap of 30, so they do not cover
        // each other.
        x += 150;
    }
    AddWire({{50, 300}, {900, 300}});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(QPageLayout::Landscape);
    m_view->PrintTo(printer);

    QProcess text;
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(-1));
    // The caption can be extracted as characters, so it was printed as text with a usable encoding
    // and not as a mere picture.
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QString::fromUtf8("자기유지")));

    QProcess render;
    // Renders the page at 100 dots per inch, cropped to 1200 by 600 from the upper left. With
    // -singlefile the output is named page.png without a page number.
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-singlefile"),
                  QStringLiteral("-x"), QStringLiteral("0"), QStringLiteral("-y"), QStringLiteral("0"),
                  QStringLiteral("-W"), QStringLiteral("1200"), QStringLiteral("-H"), QStringLiteral("600"), pdf,
                  dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(render.waitForFinished(-1));
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    // Dark ink along the row through the shapes: the line, outlines and the text all leave some.
    int dark = 0;
    // Counts over the whole crop, wire included. A pixel is dark below the middle of the 0 to 255
    // grey scale, so faint smoothing at the edges is left out.
    for (int y = 0; y < page.height(); ++y)
        for (int xx = 0; xx < page.width(); ++xx)
            if (qGray(page.pixel(xx, y)) < 128)
                ++dark;
    EXPECT_GT(dark, 200);
}

} // namespace
