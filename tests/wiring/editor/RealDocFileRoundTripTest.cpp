// Drawings written, read and written again, and what reading a drawing sets back.
#include "tests/wiring/editor/RealDocFileTestSupport.h"
#include "tests/wiring/editor/RealEditFakes.h"
#include "wiring/objects/CRectObj.h"
#include "wiring/objects/CTerminalObj.h"
#include "wiring/objects/CWiringContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace realdocfiletest;
using realedittest::CFakeRealEditView;

namespace {

// A main window whose player hands out a new handle for every sound it starts, as the program's does
// while sound effects are on.
class CSoundingRealDocHost : public IWiringHost {
public:
    bool HasMainWindow() const override { return true; }
    // Handles run 11, 12 and so on, never 0, so a part that has sounded can be told from one that
    // has not. The log counts the sounds started.
    std::int32_t PlaySound(int effect) override
    {
        m_played.push_back(effect);
        return m_nNextHandle++;
    }
    void StopSound(std::int32_t) override {}
    IRealView* GetActiveRealView() override { return nullptr; }
    void ShowMessage(const std::string&) override {}
    void ReportMessage(const std::string&) override {}
    std::optional<std::string> AskText(const std::string&) override { return std::nullopt; }
    void SetCursor(const QCursor&) override {}

    std::vector<int> m_played;

private:
    std::int32_t m_nNextHandle = 11;
};

} // namespace

TEST(RealDocFile, DrawingOfEveryPartKindWiresTextsAndShapesRoundTripsByteIdentically)
{
    CWiringContext context;
    CRealDoc doc;
    // Parts stand ten to a row, 100 apart across and 150 down: kind 43 goes to (300, 600). The
    // assertion stops at the first kind the factory does not make.
    for (int kind = 1; kind <= 79; ++kind)
        ASSERT_NE(AddRealDocPart(doc, kind, 100 * (kind % 10), 150 * (kind / 10)), nullptr) << kind;
    // Three corners give a wire of two segments sharing the middle point; the next wire has just
    // one segment, so both lengths are stored.
    doc.AddRootObject(MakeRealDocWire(doc, {{50, 50}, {50, 500}, {700, 500}}));
    doc.AddRootObject(MakeRealDocWire(doc, {{60, 70}, {400, 70}}));
    const std::int32_t shapes[] = {CRectObj::kLine, CRectObj::kRectangle, CRectObj::kRoundRect, CRectObj::kEllipse,
                                   CRectObj::kArrow};
    int x = 1200;
    for (std::int32_t shape : shapes) {
        std::unique_ptr<CObj> obj = doc.GetFactory().CreateObjectByType(501, 0, 1);
        // The cast is unchecked and relies on kind 501 being made as a CRectObj. All five shapes
        // come from this one kind and differ only in the shape value.
        static_cast<CRectObj*>(obj.get())->SetShape(shape);
        obj->MoveTo(CRect(x, 1300, x + 80, 1350), 0);
        doc.AddRootObject(std::move(obj));
        x += 100;
    }
    std::unique_ptr<CObj> text = doc.GetFactory().CreateObjectByType(500, 0, 1);
    // The text is four CP949 bytes, so any conversion on the way to or from the file would change
    // the stored bytes.
    static_cast<CObjFont*>(text.get())->SetText("\xC0\xFC\xBF\xF8"); // "전원" in CP949
    text->MoveTo(CRect(10, 1400, 90, 1420), 0);
    doc.AddRootObject(std::move(text));
    doc.AddRootObject(doc.GetFactory().CreateObjectByType(504, 0, 1));

    // Every field of the document away from its default.
    doc.SetPageSize(2262, 1697);
    doc.SetPaperSize(4200, 2970);
    // Values set here must lie in the range the load accepts. A zoom of 5 or a grid step of 3
    // would be replaced on reading, and the second image would then differ from the first.
    doc.SetZoom(1.5f);
    doc.SetGridVisible(0);
    doc.SetGridStep(10);
    for (int i = 0; i < CRealDoc::kReservedCount; ++i)
        doc.SetReserved(i, i + 1);
    CObjInfo info;
    info.SetName("K");
    info.SetPower(40.0);
    doc.SetDefaultInfo(info);
    doc.GetPageSetting().SetPaperKind(0);
    doc.GetPageSetting().SetDescription("d");
    doc.GetTitleBlock().SetAffiliation("a");

    const Bytes first = doc.StoreToBytes();
    CRealDoc read;
    std::string error;
    ASSERT_TRUE(read.LoadFromBytes(first, &error)) << error;
    EXPECT_EQ(read.GetTree().GetCount(), doc.GetTree().GetCount());
    EXPECT_EQ(read.GetPageSize(), CSize(2262, 1697));
    EXPECT_EQ(read.GetPaperSize(), CSize(4200, 2970));
    EXPECT_FLOAT_EQ(read.GetZoom(), 1.5f);
    // The two zooms are stored separately: 1.5 is the current one and 0.75 the previous, so this
    // catches a reader that swaps or merges them.
    EXPECT_FLOAT_EQ(read.GetPreviousZoom(), 0.75f);
    EXPECT_EQ(read.IsGridVisible(), 0);
    EXPECT_EQ(read.GetGridStep(), 10);
    for (int i = 0; i < CRealDoc::kReservedCount; ++i)
        EXPECT_EQ(read.GetReserved(i), i + 1);
    CObjInfo readInfo;
    read.GetDefaultInfo(readInfo);
    EXPECT_EQ(readInfo, info);
    EXPECT_EQ(read.GetPageSetting(), doc.GetPageSetting());
    EXPECT_EQ(read.GetTitleBlock(), doc.GetTitleBlock());
    // Parts, wires, shapes and text are not compared one by one; storing them again compares their
    // contents, order and positions together.
    EXPECT_EQ(read.StoreToBytes(), first);
}

TEST(RealDocFile, ADrawingWhosePartsSoundedIsSavedAgainAfterReopeningAsTheSameBytes)
{
    // The host is declared before the context that keeps its address, so it outlives it.
    CSoundingRealDocHost host;
    CWiringContext context;
    context.SetHost(&host);
    CRealDoc doc;
    AddRealDocPart(doc, 22, 100, 100);
    // The cast gives null both when no part was made and when it is of another type, and the
    // assertion covers both.
    auto* contactor = dynamic_cast<CTerminalObj*>(AddRealDocPart(doc, 43, 300, 100));
    ASSERT_NE(contactor, nullptr);
    doc.AddRootObject(MakeRealDocWire(doc, {{150, 200}, {150, 250}, {320, 250}}));
    // Pulled in and dropped out, as a run leaves it: the contactor has sounded twice.
    contactor->SetState(2);
    contactor->SetState(1);
    // Guards the setup: without a handle from a sound actually started, the comparison below would
    // prove nothing about sounding parts.
    ASSERT_NE(contactor->GetEffectHandle(), 0);

    const Bytes first = doc.StoreToBytes();
    // Counted after storing, so the later comparison isolates what opening alone adds.
    const std::size_t soundsBefore = host.m_played.size();
    CRealDoc reopened;
    std::string error;
    ASSERT_TRUE(reopened.LoadFromBytes(first, &error)) << error;
    // Opening shows each part in its stored state without operating it.
    EXPECT_EQ(host.m_played.size(), soundsBefore);
    // The handles belong to this run's player. Reopening must neither start new sounds nor let a
    // handle alter what is stored.
    EXPECT_EQ(reopened.StoreToBytes(), first);
}

TEST(RealDocFile, ReadingSetsSimulationToolModeAndGridStepBack)
{
    // Simulation ends off and the tool ends as select whatever was stored, while the grid step is
    // only raised to its minimum: 10 stays 10, but 3 and -7 become 5.
    const struct {
        std::int32_t simulating, toolMode, gridStep, expectedStep;
    } cases[] = {
        {1, CRealDoc::kToolSelect, 5, 5},
        {0, CRealDoc::kToolConnect, 10, 10},
        {1, CRealDoc::kToolText, 3, 5},
        {0, CRealDoc::kToolSimulation, -7, 5},
    };
    for (const auto& c : cases) {
        CWiringContext context;
        Bytes image = EmptyDrawingImage();
        Patch(image, kSimulatingAt, c.simulating);
        Patch(image, kToolModeAt, c.toolMode);
        PatchGridStep(image, c.gridStep);
        CRealDoc doc;
        // The view joins before the load, because reading updates the view that is already there.
        CFakeRealEditView view(&doc);
        ASSERT_TRUE(doc.LoadFromBytes(image)) << c.gridStep;
        EXPECT_EQ(doc.IsSimulating(), 0);
        EXPECT_EQ(doc.GetToolMode(), CRealDoc::kToolSelect);
        EXPECT_EQ(doc.GetGridStep(), c.expectedStep);
        EXPECT_EQ(view.m_nInitialUpdates, 1);
        // The view must receive the corrected step, not the stored one: for 3 it shows a spacing
        // of 5.
        EXPECT_EQ(view.m_gridSpacing, CSize(c.expectedStep, c.expectedStep));
    }
}

TEST(RealDocFile, ReadingWithoutAViewSetsTheFieldsOnly)
{
    CWiringContext context;
    Bytes image = EmptyDrawingImage();
    PatchGridStep(image, 3);
    // With no view joined, GetFirstEditView gives null, so the load must get through without one
    // and still raise the step from 3 to 5.
    CRealDoc doc;
    ASSERT_TRUE(doc.LoadFromBytes(image));
    EXPECT_EQ(doc.GetGridStep(), 5);
}

TEST(RealDocFile, SaveAndOpenGoThroughTheFileAndDeleteContentsEmptiesTheDrawing)
{
    CWiringContext context;
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "realdocfile_open_save.rpg";
    CRealDoc doc;
    FillSmallRealDocDrawing(doc);
    // A step other than 5 lets the later checks show both that saving keeps it and that
    // DeleteContents sets it back.
    doc.SetGridStep(15);
    doc.SetModifiedFlag(true);
    ASSERT_TRUE(doc.OnSaveDocument(path.string()));
    // A successful save clears the modified flag set just before.
    EXPECT_FALSE(doc.IsModified());
    // Must be taken before DeleteContents, as it is what the reopened file is compared with.
    const Bytes stored = doc.StoreToBytes();

    doc.DeleteContents();
    EXPECT_EQ(doc.GetTree().GetCount(), 0);
    // Emptying goes beyond the objects: the document must store exactly like a new one, with the
    // grid step back at 5.
    EXPECT_EQ(doc.StoreToBytes(), EmptyDrawingImage());

    // A separate document is used, so what it holds can only have come from the file.
    CRealDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path.string()));
    EXPECT_EQ(opened.GetPathName(), path.string());
    EXPECT_EQ(opened.StoreToBytes(), stored);
    std::filesystem::remove(path);
}
