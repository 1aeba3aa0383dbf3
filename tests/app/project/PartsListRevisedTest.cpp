// A lesson's parts list in two passes with a revision between, read where the learner looks: the
// list built, saved and opened in a wiring window, which is wired; the schematic revised (a part
// added, one renamed, one deleted); the list built and saved again and opened into the wired window
// and into a new one. In each window no picture lies on another and no name stands twice.
#include "tests/app/project/PartsListBench.h"

#include "wiring/editor/CCommand_m.h"
#include "wiring/objects/CTerminalObj.h"

#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLabel>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class PartsListRevised : public PartsListBench {
protected:
    // The element of that name in the KS palette.
    static CElectricObj* KsElement(const std::string& name)
    {
        for (const std::string& file : kKindsKsLibraries) {
            CElementLibrary& library = libtest::Library(file);
            for (int i = 0; i < library.GetCount(); ++i)
                if (library.GetAt(i)->GetName() == name)
                    return library.GetAt(i);
        }
        return nullptr;
    }
    CElectricObj* Drawn(const std::string& name)
    {
        for (CElectricObj* e : Drawing()->GetObjectTree().GetRoots())
            if (e->GetName() == name)
                return e;
        return nullptr;
    }
    // A new wiring window beside the open ones (the schematic stays open to be revised).
    bool NewDrawingBeside()
    {
        prompt->Clear();
        if (!frame->ExecuteCommand(ZarvoCmd::FileNew))
            return false;
        window = dynamic_cast<CRealFrame*>(frame->GetActiveChild());
        if (!window)
            return false;
        view = window->GetView();
        document = window->GetDocument();
        return view && document;
    }
    void Activate(QMdiSubWindow* child)
    {
        frame->GetMdiArea()->setActiveSubWindow(child);
        QApplication::processEvents();
    }
    QMdiSubWindow* SchematicWindow()
    {
        for (QMdiSubWindow* sub : frame->GetMdiArea()->subWindowList())
            if (!dynamic_cast<CRealFrame*>(sub))
                return sub;
        return nullptr;
    }
    // 파트리스트 열기 on the workbook into the active wiring window.
    void OpenWorkbookHere()
    {
        prompt->QueuePath(WorkbookOf(projectName));
        EXPECT_TRUE(frame->ExecuteCommand(33055));
    }
    // What the window shows: the pictures of its parts and their names.
    std::vector<std::pair<std::string, CRect>> PartsShown() const
    {
        std::vector<std::pair<std::string, CRect>> shown;
        for (CObj* o : document->GetTree().AllObjects())
            if (auto* part = dynamic_cast<CTerminalObj*>(o))
                shown.emplace_back(part->Info().GetName(), part->GetObjRect());
        return shown;
    }
    // Every pair of pictures that meet, and every name shown more than once.
    std::string Overlaps() const
    {
        const auto shown = PartsShown();
        std::string found;
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const CRect &a = shown[i].second, &b = shown[j].second;
                if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                    found += " " + shown[i].first + "/" + shown[j].first;
            }
        return found;
    }
    std::string Doubled() const
    {
        std::map<std::string, int> count;
        for (const auto& [name, rect] : PartsShown())
            ++count[name];
        std::string found;
        for (const auto& [name, n] : count)
            if (n > 1)
                found += " " + name + " x" + std::to_string(n);
        return found;
    }
    // For looking at it in the program: ZARVO_HOLD_SECONDS keeps the window up for a screenshot,
    // with the message the open gave (which the scripted prompt took) in a window over it.
    void HoldForALook(const std::string& said)
    {
        const char* hold = std::getenv("ZARVO_HOLD_SECONDS");
        if (!hold)
            return;
        window->showMaximized();
        std::unique_ptr<QLabel> box;
        if (!said.empty()) {
            box = std::make_unique<QLabel>(QString::fromStdString(said), frame);
            box->setStyleSheet("background: white; border: 2px solid #d08000; padding: 12px;");
            box->adjustSize();
            box->move(frame->rect().center() - box->rect().center());
            box->raise();
            box->show();
        }
        QElapsedTimer shown;
        shown.start();
        while (shown.elapsed() < 1000 * std::atoi(hold))
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
};

// Regression: a list built again after a revision placed its new and renamed rows on the parts
// already listed (RL1 on PS1, YL on PS3), a tall breaker in the fifth column covered the motor below
// it, and the list opened into the wiring it was wired into laid a second part of every name over
// the wired ones, without a word.
TEST_F(PartsListRevised, ARevisedListOpensWithEveryPartClearOfTheOthersAndNoNameTwice)
{
    // The forward/reverse lesson drawn in this order: the breaker is the fifth row and the motor the
    // eleventh, the first row's fifth column and the second's.
    const char* lesson[][2] = {{"SRC", "3P380V"}, {"CTL", "AC220V"}, {"PB0", "PB-b"}, {"PBF", "PB-a"},
                               {"MCCB1", "MCCB"}, {"RL", "RL"},      {"GL", "GL"},    {"MCR", "MC"},
                               {"PBR", "PB-a"},   {"THR1", "THR"},   {"M1", "IM-3P"}, {"MCF", "MC"}};
    std::vector<SListedElement> drawn;
    for (const auto& [name, element] : lesson) {
        drawn.push_back({name, KsElement(element)});
        ASSERT_TRUE(drawn.back().element) << element;
    }
    ASSERT_TRUE(BuildPartsList("개정", drawn));
    ASSERT_TRUE(Choose("MCCB1", "배선용차단기(3상 3선식)"));
    ASSERT_TRUE(Choose("M1", "AC 3상 전동기"));
    ASSERT_TRUE(SaveAndReadBackPartsList());
    QMdiSubWindow* schematic = SchematicWindow();
    ASSERT_TRUE(schematic);

    // The first pass, opened in a wiring window and wired.
    ASSERT_TRUE(NewDrawingBeside());
    OpenWorkbookHere();
    EXPECT_EQ(Said(), "");
    EXPECT_EQ(PartsShown().size(), drawn.size());
    EXPECT_EQ(Overlaps(), "") << "the first list";
    CRealFrame* wired = window;
    std::map<std::string, CPartKind*> made;
    for (CObj* o : document->GetTree().Roots())
        if (auto* p = dynamic_cast<CPartKind*>(o))
            made[p->Info().GetName()] = p;
    ASSERT_TRUE(made.count("SRC") && made.count("MCCB1"));
    ConnectTool();
    for (int pole = 0; pole < 3; ++pole)
        Wire(made.at("SRC"), 0, pole, made.at("MCCB1"), pole, 0);

    // The revision: RL renamed RL1, GL deleted, YL and a timer T1 drawn.
    Activate(schematic);
    ASSERT_EQ(frame->GetActiveChild(), schematic);
    ASSERT_TRUE(Drawn("RL") && Drawn("GL"));
    Drawn("RL")->SetName("RL1");
    std::unique_ptr<CElectricObj> deleted(Drawn("GL"));
    Drawing()->RemoveObject(deleted.get());
    DrawCopies(*Drawing(), {{"YL", KsElement("YL")}, {"T1", KsElement("T-ON")}});
    ASSERT_TRUE(BuildAgain());
    SavePartsList();

    // The second pass into the wired window: the rows it holds stay as they are, wired.
    Activate(wired);
    ASSERT_EQ(frame->GetActiveChild(), wired);
    window = wired;
    view = wired->GetView();
    document = wired->GetDocument();
    const std::size_t before = PartsShown().size();
    OpenWorkbookHere();
    const std::string said = Said();
    EXPECT_EQ(said,
              std::string(CCommand_m::kKeptPartsText) + "\n\nCTL\nM1\nMCCB1\nMCF\nMCR\nPB0\nPBF\nPBR\nSRC\nTHR1\n");
    EXPECT_EQ(PartsShown().size(), before + 3) << "RL1, T1 and YL";
    EXPECT_EQ(Doubled(), "") << "into the wired window";
    EXPECT_EQ(Overlaps(), "") << "into the wired window";
    HoldForALook(said);

    // The second pass in a new window: every row, each clear of the others.
    const std::map<std::string, CPartKind*> fresh = OpenWorkbookInNewDrawing(WorkbookOf(projectName));
    EXPECT_EQ(fresh.size(), drawn.size() + 1) << "GL gone; RL1, T1 and YL";
    EXPECT_EQ(Said(), "");
    EXPECT_EQ(Doubled(), "") << "in a new window";
    EXPECT_EQ(Overlaps(), "") << "in a new window";
    HoldForALook("");
}

} // namespace
