// A lesson on two pages of one project: page 1 holds a supply, an a contact of the contactor MC and
// the lamp RL behind it, page 2 a supply with MC's coil across it. Closed and opened again, the
// project lists both pages, so the list built again takes MC's type from its coil and lists page
// 2's supply, and the project's run pulls MC in on page 2 and lights the lamp on page 1.
#include "tests/app/project/PartsListBench.h"

#include "app/project/CProjectWorkspace.h"
#include "app/project/cProjectTree.h"
#include "model/CWireObj.h"
#include "model/ui/dialogs/ElementDialogData.h"
#include "platform/doc/CommandIds.h"
#include "tests/app/ProgramTestSupport.h"

#include <array>

namespace {

class TwoPageLesson : public PartsListBench {
protected:
    // An element of the library placed with its cell's top-left at (x, y) of the raster.
    struct SLessonPlace {
        const char* library;
        const char* element;
        int x, y;
        const char* name;
    };
    // The elements and the wires (x1, y1, x2, y2 on the raster) drawn into the page as the palette
    // and the wire tool leave them; each element's terminals lie at the middle of its cell's top and
    // bottom edges.
    static void DrawLessonPage(CCircuitDoc& doc, const std::vector<SLessonPlace>& places,
                               const std::vector<std::array<int, 4>>& wires)
    {
        constexpr int kOrigin = 100;
        for (const SLessonPlace& p : places) {
            CElectricObj* model = Element(p.library, p.element);
            ASSERT_NE(model, nullptr) << p.element;
            std::unique_ptr<CElectricObj> copy = model->Clone(&doc);
            const CRect r = model->GetSymbolRect();
            copy->MoveTo(CRect(kOrigin + p.x, kOrigin + p.y, kOrigin + p.x + r.Width(), kOrigin + p.y + r.Height()),
                         nullptr);
            StoreNameAndLabel(*copy, p.name);
            doc.AddObject(std::move(copy));
        }
        for (const auto& w : wires) {
            auto wire = std::make_unique<CWireObj>();
            wire->SetPoints({CPoint(kOrigin + w[0], kOrigin + w[1]), CPoint(kOrigin + w[2], kOrigin + w[3])});
            wire->BuildPorts();
            doc.AddObject(std::move(wire));
        }
    }
    static CElectricObj* Named(CCircuitDoc& doc, const std::string& name, std::int32_t category)
    {
        for (CElectricObj* o = doc.GetObjectTree().GetFirstRoot(); o; o = CCircuitObjectTree::GetNextRoot(o))
            if (o->GetName() == name && o->GetCategory() == category)
                return o;
        return nullptr;
    }
};

} // namespace

// The fault: page 2 was listed under the project and saved, but the project file never got its
// line; opened again the project had page 1 alone: the list built again called MC a 계전기 (from
// its contact) and lost page 2's supply, and the run never lit the lamp.
TEST_F(TwoPageLesson, ClosedAndOpenedAgainItListsBothPagesAndItsRunLightsTheLamp)
{
    const std::string root = files.path().toStdString() + "/";
    CProjectWorkspace& workspace = host().GetWorkspace();
    workspace.SetNewProjectDialog([&] { return std::optional(CProjectWorkspace::NewProjectFields{"L", root, ""}); });
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::NewProject));
    auto& circuits = frame->GetDocumentGroups().m_circuits.GetItems();
    ASSERT_EQ(circuits.count("L_1.CPG"), 1u);
    DrawLessonPage(*circuits.at("L_1.CPG")->m_pDocument,
                   {{"POWERKS.LIB", "AC220V", 0, 0, "SRC1"},
                    {"SWITCHCOILKS.LIB", "a", 100, 0, "MC"},
                    {"FUSE&LAMPKS.LIB", "RL", 100, 90, "RL"}},
                   {{45, 0, 145, 0}, {45, 90, 45, 270}, {45, 270, 145, 270}, {145, 180, 145, 270}});
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::SaveDrawing));

    // 새로운 파일 > 회로도, 예: page 2.
    workspace.SetNewFileDialog([] { return std::optional<int>(2); });
    prompt->Clear();
    prompt->QueueAnswer(PromptAnswer::yes);
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::FileNew));
    ASSERT_EQ(circuits.count("L_2.CPG"), 1u);
    DrawLessonPage(*circuits.at("L_2.CPG")->m_pDocument,
                   {{"POWERKS.LIB", "AC220V", 0, 0, "SRC2"}, {"OUTPUTCOILKS.LIB", "MC", 100, 0, "MC"}},
                   {{45, 0, 145, 0}, {45, 90, 45, 180}, {45, 180, 145, 180}, {145, 90, 145, 180}});
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::SaveDrawing));

    prompt->Clear();
    prompt->QueueAnswer(PromptAnswer::yes);
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::CloseProject));
    ASSERT_FALSE(host().GetTree().IsProjectOpen());
    prompt->Clear();
    workspace.OpenByExtension(root + "L/L.EPJ");
    EXPECT_EQ(host().GetTree().GetGroupTexts("Project Circuit"),
              (std::vector<std::string>{"L_1.CPG", "L_2.CPG", "L.xls"}));

    // 파트리스트 생성 from page 1.
    workspace.OpenFromTree("L_1.CPG", 1);
    ASSERT_TRUE(BuildAgain());
    EXPECT_EQ(TypeShown("MC"), "전자접촉기");
    EXPECT_EQ(TypeShown("RL"), "표시등");
    EXPECT_EQ(TypeShown("SRC2"), "AC 전원(단상 2선식)");

    // Every page the tree lists opened from it, page 1 in front: the project's run takes them all.
    for (const std::string& text : host().GetTree().GetGroupTexts("Project Circuit"))
        if (text.ends_with(".CPG"))
            workspace.OpenFromTree(text, 1);
    workspace.OpenFromTree("L_1.CPG", 1);
    ASSERT_EQ(circuits.count("L_1.CPG"), 1u);
    CCircuitDoc& page1 = *circuits.at("L_1.CPG")->m_pDocument;
    CElectricObj* lamp = Named(page1, "RL", circuit::kCatLamp);
    ASSERT_NE(lamp, nullptr);
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::SimulationStart));
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::SimulationPause));
    TickClock(*frame, 4);
    EXPECT_EQ(lamp->GetPowered(), 1);
    ASSERT_TRUE(StopRunOf(*frame));
}
