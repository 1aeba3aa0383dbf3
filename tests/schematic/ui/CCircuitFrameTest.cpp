// The schematic frame's saving and closing with a fake application around it (groups by title,
// files in a temporary folder, a scripted prompt), and its format commands on drawn shapes.
#include "ViewTestSupport.h"

#include "model/CDrawDecoRect.h"
#include "model/CircuitCodes.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/MessageIds.h"
#include "schematic/ui/CCircuitFrame.h"

#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>

using namespace view_test;

namespace {

// Binary mode keeps the bytes as they are on disk, so two reads can be compared exactly. A file
// that cannot be opened reads as an empty string, not as an error.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Stands in for the application behind the frame. Its members are public so that a test can set
// the state the frame asks about (groups, simulating flag, files open elsewhere) and afterwards
// read what the frame did. Saving is real: WriteArchive puts the document on disk.
class CFakeFrameHost : public ICircuitFrameHost {
public:
    bool IsSimulating() const override { return m_bSimulating; }
    IUserPrompt& GetPrompt() override { return m_prompt; }
    Group FindGroup(const std::string& title) const override
    {
        // A title that was never registered, or was removed on closing, gives none. The tests rely
        // on this to see that a window has left its group.
        auto it = m_groups.find(title);
        return it == m_groups.end() ? Group::none : it->second;
    }
    std::string GetProjectFolder() const override { return m_folder; }
    std::string GetProjectFilePath() const override { return m_folder + "p.zpj"; }
    bool WriteArchive(const std::string& path, int nKind, const std::string&, CCircuitDoc* document,
                      bool existing) override
    {
        // The attempt is recorded before the check below, so an empty m_writes proves that the
        // frame did not even try to write.
        m_writes.push_back({path, nKind});
        // With existing set, the file must already be there. A project schematic whose file has
        // gone therefore fails to save and is not quietly created again.
        if (existing && !std::filesystem::is_regular_file(path))
            return false;
        return document->SaveToFile(path);
    }
    void Retitle(const std::string& oldTitle, const std::string& newTitle, Group group, CCircuitDoc*) override
    {
        // Erasing first lets a retitle to the same title keep its entry: the other order would add
        // the entry and then remove it.
        m_groups.erase(oldTitle);
        m_groups[newTitle] = group;
        if (group == Group::project)
            m_recentProjects.push_back(GetProjectFilePath());
        else
            m_recentFiles.push_back(newTitle);
    }
    bool IsOpenElsewhere(const std::string& path, const CCircuitDoc*) const override
    {
        // The path is compared as plain text, so a test must insert exactly the string it later
        // queues as the dialog's answer.
        return m_openElsewhere.count(path) != 0;
    }
    void AddRecentProject(const std::string& path) override { m_recentProjects.push_back(path); }
    void RemoveFromGroups(const std::string& title) override { m_groups.erase(title); }
    std::vector<std::pair<std::string, CCircuitDoc*>> GetProjectCircuits() const override { return m_projectCircuits; }
    void OpenFile(int nType) override { m_opened.push_back(nType); }
    void WriteProjectFile() override {}
    void BuildPartList() override {}
    void SavePartList() override { ++m_nPartListSaves; }
    bool HasLearningBook(int) const override { return false; }
    void OpenLearningBook(int) override {}
    // at() throws for a command that has no colour yet. The frame may ask only for the three
    // commands seeded in m_colours or for one set before.
    COLORREF GetCurrentColour(std::uint32_t command) const override { return m_colours.at(command); }
    void SetCurrentColour(std::uint32_t command, COLORREF colour) override { m_colours[command] = colour; }
    std::string GetFontName() const override { return "바탕"; }
    int GetFontSize() const override { return 20; }
    QRect GetToolbarButtonRect(std::uint32_t) const override { return QRect(); }

    bool m_bSimulating = false;
    CScriptedPrompt m_prompt;
    std::map<std::string, Group> m_groups;
    std::set<std::string> m_openElsewhere;
    std::string m_folder;
    std::vector<std::pair<std::string, int>> m_writes;
    std::vector<std::string> m_recentFiles;
    std::vector<std::string> m_recentProjects;
    std::vector<std::pair<std::string, CCircuitDoc*>> m_projectCircuits;
    std::vector<int> m_opened;
    int m_nPartListSaves = 0;
    // Keyed by the command that applies the colour: 32955 for lines, 33019 for fills and 33096 for
    // text.
    std::map<std::uint32_t, COLORREF> m_colours{{32955, 0x0000FF}, {33019, 0xFFFFFF}, {33096, 0}};
};

// Wires one document, its view and a frame to the fake host. Tests first call Title or
// ChangedProjectSchematic, because how the frame saves depends on the title and its group, then
// queue the prompt's answers, and only then run the command that asks.
class CircuitFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs the application object before the first widget is built, so this comes ahead of
        // the frame and the view.
        EnsureQtApplication();
        // The schematic host and the current tool are shared by the whole process. Both are set
        // here so that a test does not start with what an earlier one left.
        SetSchematicHost(nullptr);
        CDrawTool::SetCurrentToolId(ToolId::select);
        // The closing slash is needed: Path and GetProjectFilePath append the file name directly
        // to the folder.
        m_host.m_folder = m_dir.path().toStdString() + "/";
        m_doc = std::make_unique<CCircuitDoc>(&m_undo);
        m_doc->SetPrompt(&m_host.m_prompt);
        m_frame = std::make_unique<CCircuitFrame>();
        // The fixture keeps a plain pointer and does not delete the view, which is handed to the
        // frame by SetView.
        m_view = new CCircuitView;
        m_view->AttachDocument(m_doc.get());
        m_frame->SetView(m_view);
        m_frame->SetHost(&m_host);
    }
    void TearDown() override
    {
        // The frame goes before the document, because its view is attached to that document by a
        // raw pointer.
        m_frame.reset();
        m_doc.reset();
    }
    // Sets the title in the window, the document and the host's groups together. The group is
    // looked up by title, so a title that differed in one place would be found as none.
    void Title(const std::string& title, ICircuitFrameHost::Group group)
    {
        m_frame->setWindowTitle(QString::fromStdString(title));
        m_doc->SetTitle(title);
        m_host.m_groups[title] = group;
    }
    // Flips the grid display, which marks the document modified without needing a shape. The flag
    // is part of the saved file, so a save after one Change writes different bytes; a second
    // Change flips it back.
    void Change() { m_doc->SetGridShown(m_doc->GetGridShown() ? 0 : 1); }
    // The project's schematic p_1.CPG, whose file holds "old", changed in the window.
    void ChangedProjectSchematic()
    {
        Title("p_1.CPG", ICircuitFrameHost::Group::project);
        // The temporary stream is closed at the end of this statement, so "old" is on disk before
        // anything reads or overwrites the file.
        std::ofstream(Path("p_1.CPG")) << "old";
        Change();
    }
    std::string Path(const std::string& name) const { return m_host.m_folder + name; }
    // Adds a selected free shape and returns its primitive for the test to inspect. The document
    // owns the shape and the shape owns the primitive, so the pointer is good only while the shape
    // stays in the document.
    CDrawDecoRect* AddShape(int kind, const CRect& rect)
    {
        auto shape = std::make_unique<CElectricObj>();
        shape->SetCategory(circuit::kCatShape);
        shape->SetSymbolRect(rect);
        // The primitive's rectangle starts at 0,0 because it is relative to the shape: a shape at
        // (10, 50, 100, 80) gets a primitive of (0, 0, 90, 30).
        auto primitive = std::make_unique<CDrawDecoRect>(CRect(0, 0, rect.Width(), rect.Height()));
        primitive->SetShape(kind);
        CDrawDecoRect* raw = primitive.get();
        shape->AddPrimitive(CElectricObj::listState0, std::move(primitive));
        // Selecting comes before the move into the document, which empties the local pointer; the
        // object itself keeps its address. The true adds to the selection, so two calls leave both
        // shapes selected.
        m_view->Select(shape.get(), true);
        m_doc->AddObject(std::move(shape));
        return raw;
    }

    QTemporaryDir m_dir;
    CFakeFrameHost m_host;
    // Declared ahead of the document, which holds its address, so that it is destroyed after it.
    CUndoManager m_undo;
    std::unique_ptr<CCircuitDoc> m_doc;
    std::unique_ptr<CCircuitFrame> m_frame;
    CCircuitView* m_view = nullptr;
};

TEST_F(CircuitFrame, ClosingAnUnchangedProjectSchematicAsksNothing)
{
    Title("p_1.CPG", ICircuitFrameHost::Group::project);
    EXPECT_TRUE(m_frame->CloseCircuit());
    EXPECT_EQ(m_host.m_prompt.GetCount(), 0u);
    // Closing removed the title from its group, which is the sign used here that the window really
    // closed.
    EXPECT_EQ(m_host.FindGroup("p_1.CPG"), ICircuitFrameHost::Group::none);
}

TEST_F(CircuitFrame, ClosingAChangedProjectSchematicAsksAndNoClosesWithoutSaving)
{
    ChangedProjectSchematic();
    m_host.m_prompt.QueueAnswer(PromptAnswer::no);
    EXPECT_TRUE(m_frame->CloseCircuit());
    // Exactly one message was shown. Discarding must not add a failure notice or a second
    // question.
    EXPECT_EQ(m_host.m_prompt.GetMessageTexts(), std::vector<std::string>{CCircuitFrame::SaveQuestion("p_1.CPG")});
    EXPECT_EQ(ReadText(Path("p_1.CPG")), "old");
}

// The fault: the close's question had only Yes and No; Esc and the box's close button answered No,
// and the window closed with its changes.
TEST_F(CircuitFrame, ClosingAChangedSchematicAsksSaveDiscardOrCancelAndCancelKeepsIt)
{
    ChangedProjectSchematic();
    m_host.m_prompt.QueueAnswer(PromptAnswer::cancel);
    // A false result means the window stays, so the mark, the group and the file on disk must all
    // be as they were before the question.
    EXPECT_FALSE(m_frame->CloseCircuit());
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_host.FindGroup("p_1.CPG"), ICircuitFrameHost::Group::project);
    EXPECT_EQ(ReadText(Path("p_1.CPG")), "old");
    ASSERT_EQ(m_host.m_prompt.GetRecords().size(), 1u);
    EXPECT_EQ(m_host.m_prompt.GetRecords()[0].text, "'p_1.CPG' 회로도의 변경 내용을 저장하시겠습니까?");
    EXPECT_EQ(m_host.m_prompt.GetRecords()[0].buttons, PromptButtons::yesNoCancel);
}

TEST_F(CircuitFrame, SavingAProjectSchematicWritesItsFileAndClearsTheMark)
{
    ChangedProjectSchematic();
    EXPECT_TRUE(m_frame->SaveCircuit());
    EXPECT_EQ(m_host.m_prompt.GetCount(), 0u); // the save command is the answer: nothing is asked
    EXPECT_FALSE(m_doc->IsModified());
    // The test compares with the placeholder text and not with expected bytes, so it does not
    // depend on the file format.
    EXPECT_NE(ReadText(Path("p_1.CPG")), "old");
    EXPECT_EQ(m_host.m_recentProjects, std::vector<std::string>{Path("p.zpj")});
}

TEST_F(CircuitFrame, AFailedSaveKeepsTheMarkAndTheWindow)
{
    // The project's file has gone: nothing is written, the user is told, the window stays.
    Title("p_1.CPG", ICircuitFrameHost::Group::project);
    Change();
    m_host.m_prompt.QueueAnswer(PromptAnswer::yes);
    EXPECT_FALSE(m_frame->CloseCircuit());
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_host.FindGroup("p_1.CPG"), ICircuitFrameHost::Group::project);
    // The first message is the save question answered with Yes, the second the notice that the
    // save failed.
    EXPECT_EQ(m_host.m_prompt.GetMessageTexts().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(Path("p_1.CPG")));
}

TEST_F(CircuitFrame, ANewDrawingAsksForAFileAndACancelKeepsTheWindowOpen)
{
    // This title is no path, so the frame has nowhere to write and must open the save dialog.
    // Compare the drawing titled with its full path below, which saves without one.
    Title("[ECT] - 1", ICircuitFrameHost::Group::other);
    Change();
    m_host.m_prompt.QueueAnswer(PromptAnswer::yes);
    // An empty path stands for a cancelled file dialog. The answer to the question is queued first
    // and the path second, as the frame asks for them.
    m_host.m_prompt.QueuePath(std::nullopt);
    EXPECT_FALSE(m_frame->CloseCircuit());
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_host.m_prompt.GetMessageTexts(), std::vector<std::string>{CCircuitFrame::SaveQuestion("[ECT] - 1")});
    // The dialog is the last record. GetMessageTexts lists only message boxes, while GetRecords
    // and GetCount include file dialogs too.
    const auto& dialog = m_host.m_prompt.GetRecords().back();
    EXPECT_EQ(dialog.defaultExt, "CPG");
    ASSERT_EQ(dialog.filters.size(), 1u);
    EXPECT_EQ(dialog.filters[0].description, "Circuit Files(*.CPG)");
}

TEST_F(CircuitFrame, ARetitledDrawingStillSavesToItsNewFile)
{
    Title("[ECT] - 1", ICircuitFrameHost::Group::other);
    Change();
    const std::string path = Path("mine.CPG");
    m_host.m_prompt.QueuePath(path);
    EXPECT_TRUE(m_frame->SaveCircuit());
    // Outside the project a drawing is named by its full path, so window, document, group and
    // recent list must all carry the same string. The next save finds its file through it.
    EXPECT_EQ(m_frame->GetFrameTitle(), path);
    EXPECT_EQ(m_doc->GetTitle(), path);
    EXPECT_EQ(m_host.FindGroup(path), ICircuitFrameHost::Group::other);
    EXPECT_EQ(m_host.m_recentFiles, std::vector<std::string>{path});
    EXPECT_FALSE(m_doc->IsModified());
    // The next change goes to the same file without a dialog.
    Change();
    // Taken after the first save and after the second change, so the comparison below shows that
    // the second save really rewrote the file.
    const std::string before = ReadText(path);
    EXPECT_TRUE(m_frame->SaveCircuit());
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_NE(ReadText(path), before);
    EXPECT_EQ(m_host.m_prompt.GetPendingAnswers(), 0u);
    // The save dialog of the first save was the only question.
    EXPECT_EQ(m_host.m_prompt.GetCount(), 1u);
}

TEST_F(CircuitFrame, ADrawingOpenedFromAFileSavesBackWithoutADialog)
{
    // Opened from disk: titled with its full path, the document itself knows no path.
    const std::string path = Path("opened.CPG");
    std::ofstream(path) << "old";
    Title(path, ICircuitFrameHost::Group::other);
    Change();
    m_host.m_prompt.QueueAnswer(PromptAnswer::yes);
    EXPECT_TRUE(m_frame->CloseCircuit());
    EXPECT_NE(ReadText(path), "old");
    // The one record is the question whether to save. A file dialog would have made it two.
    EXPECT_EQ(m_host.m_prompt.GetCount(), 1u);
    EXPECT_EQ(m_host.FindGroup(path), ICircuitFrameHost::Group::none);
}

// Save As of a project schematic used to write a copy and leave the window on the project's file,
// so the next save overwrote the file the learner meant to keep.
TEST_F(CircuitFrame, SaveAsOfAProjectSchematicGoesOnWithTheNewFileAndLeavesTheOldOne)
{
    // Into the project's folder: still in the project, named by its file.
    ChangedProjectSchematic();
    // No answer is queued, only a path: Save As goes straight to the dialog even though the
    // drawing has unsaved changes.
    m_host.m_prompt.QueuePath(Path("copy.CPG"));
    EXPECT_TRUE(m_frame->SaveCircuitAs());
    EXPECT_TRUE(std::filesystem::exists(Path("copy.CPG")));
    EXPECT_EQ(ReadText(Path("p_1.CPG")), "old");
    EXPECT_EQ(m_frame->GetFrameTitle(), "copy.CPG");
    EXPECT_EQ(m_doc->GetTitle(), "copy.CPG");
    // Inside the project the title is the bare file name, so the full path has to be kept in the
    // document as well.
    EXPECT_EQ(m_doc->GetPathName(), Path("copy.CPG"));
    EXPECT_EQ(m_host.FindGroup("copy.CPG"), ICircuitFrameHost::Group::project);
    // The old title must leave the project group, otherwise the host would list a window that no
    // longer exists under that name.
    EXPECT_EQ(m_host.FindGroup("p_1.CPG"), ICircuitFrameHost::Group::none);
    EXPECT_FALSE(m_doc->IsModified());

    // Out of it: a drawing of its own, named by its path; the save after it writes there.
    QTemporaryDir elsewhere;
    const std::string path = elsewhere.filePath("mine.CPG").toStdString();
    m_host.m_prompt.QueuePath(path);
    EXPECT_TRUE(m_frame->SaveCircuitAs());
    EXPECT_EQ(m_frame->GetFrameTitle(), path);
    EXPECT_EQ(m_host.FindGroup(path), ICircuitFrameHost::Group::other);
    EXPECT_EQ(m_host.FindGroup("copy.CPG"), ICircuitFrameHost::Group::none);
    // A snapshot of the project's copy. After the next change and save it must be unchanged, while
    // the file outside differs from it.
    const std::string copy = ReadText(Path("copy.CPG"));
    Change();
    EXPECT_TRUE(m_frame->SaveCircuit());
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(ReadText(Path("copy.CPG")), copy);
    EXPECT_NE(ReadText(path), copy);
    EXPECT_EQ(m_host.m_prompt.GetMessageTexts(), std::vector<std::string>{});
}

TEST_F(CircuitFrame, SaveAsOntoAFileOpenInAnotherWindowIsRefusedAndChangesNothing)
{
    ChangedProjectSchematic();
    const std::string other = Path("other.CPG");
    std::ofstream(other) << "theirs";
    // The same string is queued as the chosen path, since the fake host matches paths exactly.
    m_host.m_openElsewhere.insert(other);
    m_host.m_prompt.QueuePath(other);
    EXPECT_FALSE(m_frame->SaveCircuitAs());
    // The refusal comes after the dialog but before any write, so the other window's file keeps
    // its content and this drawing keeps its title and mark.
    EXPECT_EQ(ReadText(other), "theirs");
    EXPECT_EQ(m_frame->GetFrameTitle(), "p_1.CPG");
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_host.m_prompt.GetMessageTexts(), std::vector<std::string>{CCircuitFrame::OpenElsewhereText(other)});
}

TEST_F(CircuitFrame, ACancelledSaveAsChangesNothing)
{
    ChangedProjectSchematic();
    m_host.m_prompt.QueuePath(std::nullopt);
    EXPECT_FALSE(m_frame->SaveCircuitAs());
    EXPECT_EQ(m_frame->GetFrameTitle(), "p_1.CPG");
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(ReadText(Path("p_1.CPG")), "old");
    // The file was not just left equal: no write was attempted at all.
    EXPECT_TRUE(m_host.m_writes.empty());
}

TEST_F(CircuitFrame, SaveAllWritesTheChangedProjectSchematicsWithoutAskingThenThePartsList)
{
    // A second project schematic that is never changed. Save all must skip it, which shows in
    // p_2.CPG still holding "old" at the end.
    CCircuitDoc other(&m_undo);
    Title("p_1.CPG", ICircuitFrameHost::Group::project);
    std::ofstream(Path("p_1.CPG")) << "old";
    std::ofstream(Path("p_2.CPG")) << "old";
    Change();
    m_host.m_projectCircuits = {{"p_1.CPG", m_doc.get()}, {"p_2.CPG", &other}};
    m_frame->OnCmdMsg(32781);
    EXPECT_EQ(m_host.m_prompt.GetCount(), 0u);
    EXPECT_NE(ReadText(Path("p_1.CPG")), "old");
    EXPECT_EQ(ReadText(Path("p_2.CPG")), "old");
    EXPECT_EQ(m_host.m_nPartListSaves, 1);
}

TEST_F(CircuitFrame, ClosingWhileSimulatingIsRefused)
{
    Title("p_1.CPG", ICircuitFrameHost::Group::project);
    Change();
    m_host.m_bSimulating = true;
    EXPECT_FALSE(m_frame->CloseCircuit());
    // A command sent during the run is refused in the same silent way: no question appears and the
    // schematic stays in its group.
    m_frame->OnCmdMsg(33052);
    EXPECT_EQ(m_host.m_prompt.GetCount(), 0u);
    EXPECT_EQ(m_host.FindGroup("p_1.CPG"), ICircuitFrameHost::Group::project);
}

TEST_F(CircuitFrame, FormatCommandsChangeTheSelectedFreeShapesAndMarkTheDrawing)
{
    CDrawDecoRect* text = AddShape(shapeText, CRect(10, 10, 100, 30));
    CDrawDecoRect* arrow = AddShape(shapeArrowLine, CRect(10, 50, 100, 80));
    // Adding the shapes is not what is tested, so the mark is cleared and the next one can come
    // only from a format command.
    m_doc->SetModifiedFlag(false);

    m_frame->OpenDropDown(32956);
    EXPECT_FALSE(m_doc->IsModified()); // opening changes nothing
    // The message carries just the chosen value, 4. Which format it belongs to was set by
    // OpenDropDown, so that call has to come first.
    EXPECT_EQ(m_frame->SendMessage(ZarvoMsg::PickerChosen, 4), 1);
    EXPECT_EQ(text->GetLineWidth(), 4);
    EXPECT_EQ(arrow->GetLineWidth(), 4);
    EXPECT_TRUE(m_doc->IsModified());
    // The choice used up the pending format, which is back at -1.
    EXPECT_EQ(m_frame->GetPendingFormat(), -1);

    m_frame->OpenDropDown(33105);
    m_frame->SendMessage(ZarvoMsg::ArrowPickerChosen, 2);
    // Index 1 is the end of the line; the text box is selected too but has no say here.
    EXPECT_EQ(arrow->GetArrowStyle(1), 2);

    m_frame->OnCmdMsg(33093); // bold: text boxes only
    EXPECT_EQ(text->m_bBold, 1);
    EXPECT_EQ(arrow->m_bBold, 0);
    m_frame->OnCmdMsg(32989);
    // The size comes from the host, whose GetFontSize returns 20, not from the command.
    EXPECT_EQ(text->m_nFontSize, 20);
    m_frame->OnCmdMsg(33108);
    EXPECT_EQ(text->m_nTextAlign, 2);

    // A white fill is no fill.
    m_frame->SendMessage(ZarvoMsg::ApplyColor, 0x00FF00, 33019);
    EXPECT_EQ(arrow->m_bBrush, 1);
    m_frame->SendMessage(ZarvoMsg::ApplyColor, 0xFFFFFF, 33019);
    EXPECT_EQ(arrow->m_bBrush, 0);
    // The host still stores white as the current fill colour, although the shape itself now has no
    // brush.
    EXPECT_EQ(m_host.m_colours[33019], 0xFFFFFFu);

    // While simulating the popups' results change nothing.
    m_host.m_bSimulating = true;
    // Read before the popup opens, to show that neither opening it nor choosing from it touches
    // the shape during a run. The 0 returned tells that the choice was not applied.
    const std::uint32_t dash = text->GetDashStyle();
    m_frame->OpenDropDown(33088);
    EXPECT_EQ(m_frame->SendMessage(ZarvoMsg::PickerChosen, 2), 0);
    EXPECT_EQ(text->GetDashStyle(), dash);
    m_frame->OnCmdMsg(33093);
    EXPECT_EQ(text->m_bBold, 1);
}

// The fault: format changes were not in the undo history, so Ctrl+Z after one took back the edit
// before it instead.
TEST_F(CircuitFrame, EveryFormatChangeIsOneUndoStep)
{
    CDrawDecoRect* text = AddShape(shapeText, CRect(10, 10, 100, 30));
    CDrawDecoRect* arrow = AddShape(shapeArrowLine, CRect(10, 50, 100, 80));
    // Makes the present state the saved one. Each undo below must come back to it and clear the
    // mark.
    m_doc->SetModifiedFlag(false);
    auto undo = [&] { m_undo.Undo(m_doc->GetUndoOwner(), 1); };
    auto redo = [&] { m_undo.Redo(m_doc->GetUndoOwner(), 1); };
    // One format change and the test for it. changed must be false before change runs, since the
    // same check is used to prove that undo took the value back.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<bool()> changed;
    };
    const Case cases[] = {
        {"line width",
         [&] {
             m_frame->OpenDropDown(32956);
             m_frame->SendMessage(ZarvoMsg::PickerChosen, 4);
         },
         [&] { return text->GetLineWidth() == 4 && arrow->GetLineWidth() == 4; }},
        {"end arrow",
         [&] {
             m_frame->OpenDropDown(33105);
             m_frame->SendMessage(ZarvoMsg::ArrowPickerChosen, 2);
         },
         [&] { return arrow->GetArrowStyle(1) == 2; }},
        {"line colour", [&] { m_frame->SendMessage(ZarvoMsg::ApplyColor, 0x00FF00, 32955); },
         [&] { return arrow->m_logpen.lopnColor == 0x00FF00u; }},
        {"fill", [&] { m_frame->SendMessage(ZarvoMsg::ApplyColor, 0x00FF00, 33019); },
         [&] { return arrow->m_bBrush == 1; }},
        {"text colour", [&] { m_frame->SendMessage(ZarvoMsg::ApplyColor, 0x0000FF, 33096); },
         [&] { return text->m_crText == 0x0000FFu; }},
        {"bold", [&] { m_frame->OnCmdMsg(33093); }, [&] { return text->m_bBold == 1; }},
        {"font size", [&] { m_frame->OnCmdMsg(32989); }, [&] { return text->m_nFontSize == 20; }},
        {"font", [&] { m_frame->OnCmdMsg(32988); }, [&] { return text->m_strFontName == "바탕"; }},
        {"alignment", [&] { m_frame->OnCmdMsg(33108); }, [&] { return text->m_nTextAlign == 2; }},
    };
    // Every case ends undone, so the next starts from the same saved state with no step left to
    // undo. The redo in between shows that the step can be replayed.
    for (const Case& c : cases) {
        c.change();
        ASSERT_TRUE(c.changed()) << c.what;
        EXPECT_TRUE(m_doc->IsModified()) << c.what;
        undo();
        EXPECT_FALSE(c.changed()) << c.what;
        EXPECT_FALSE(m_doc->IsModified()) << c.what;
        redo();
        EXPECT_TRUE(c.changed()) << c.what;
        undo();
    }
    // A change that recorded two steps would leave one behind after its single undo, and this
    // would find it. It also shows that AddShape itself adds nothing to the history.
    EXPECT_FALSE(m_undo.CanUndo(m_doc->GetUndoOwner(), 1));
}

} // namespace
