// A lesson on two pages of one project: the contacts of a contactor on page 1, its coil with the
// lamp and the supply on page 2. Closed and opened again, the project lists both pages, so the list
// built again takes the contactor's type from its coil and lists page 2's parts.
#include "tests/app/project/PartsListBench.h"

#include "app/project/CProjectWorkspace.h"
#include "app/project/cProjectTree.h"
#include "platform/doc/CommandIds.h"

namespace {
class TwoPageLesson : public PartsListBench {};
} // namespace

// The fault: page 2 was listed under the project and saved, but the project file never got its
// line; opened again the project had page 1 alone, and the list built again called MC a 계전기 (from
// its contact) and lost the lamp and the supply.
TEST_F(TwoPageLesson, ClosedAndOpenedAgainItListsBothPagesAndTheContactorFromItsCoil)
{
    const std::string root = files.path().toStdString() + "/";
    CProjectWorkspace& workspace = host().GetWorkspace();
    workspace.SetNewProjectDialog([&] { return std::optional(CProjectWorkspace::NewProjectFields{"L", root, ""}); });
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::NewProject));
    auto& circuits = frame->GetDocumentGroups().m_circuits.GetItems();
    ASSERT_EQ(circuits.count("L_1.CPG"), 1u);
    DrawCopies(*circuits.at("L_1.CPG")->m_pDocument, {{"MC", Element("SWITCHCOILKS.LIB", "a")}});
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::SaveDrawing));

    // 새로운 파일 > 회로도, 예: page 2.
    workspace.SetNewFileDialog([] { return std::optional<int>(2); });
    prompt->Clear();
    prompt->QueueAnswer(PromptAnswer::yes);
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::FileNew));
    ASSERT_EQ(circuits.count("L_2.CPG"), 1u);
    DrawCopies(*circuits.at("L_2.CPG")->m_pDocument, {{"SRC", Element("POWERKS.LIB", "AC220V")},
                                                      {"MC", Element("OUTPUTCOILKS.LIB", "MC")},
                                                      {"RL", Element("FUSE&LAMPKS.LIB", "RL")}});
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::SaveDrawing));

    prompt->Clear();
    prompt->QueueAnswer(PromptAnswer::yes);
    ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::CloseProject));
    ASSERT_FALSE(host().GetTree().IsProjectOpen());
    prompt->Clear();
    workspace.OpenByExtension(root + "L/L.EPJ");
    EXPECT_EQ(host().GetTree().GetGroupTexts("Project Circuit"),
              (std::vector<std::string>{"L_1.CPG", "L_2.CPG", "L.xls"}));

    workspace.OpenFromTree("L_1.CPG", 1);
    ASSERT_TRUE(BuildAgain());
    EXPECT_EQ(TypeShown("MC"), "전자접촉기");
    EXPECT_EQ(TypeShown("RL"), "표시등");
    EXPECT_EQ(TypeShown("SRC"), "AC 전원(단상 2선식)");
}
