// The symbol palette on the shipped libraries: the standard rule between a schematic and the KS and
// IEC views, the tree and view interplay, damaged and empty library files, the wheel, picking every
// row, and placing elements by double click and by arming and dragging into a schematic view.
#include "LearnerCircuit.h"

#include "model/CNameMaps.h"
#include "model/CSimEngine.h"
#include "model/ui/dialogs/ElementDialogData.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/CommandIds.h"
#include "schematic/CCircuitItem.h"
#include "schematic/ui/palette/CCircuitTab.h"
#include "schematic/ui/palette/CCircuitTree.h"
#include "schematic/ui/palette/CLibraryView.h"
#include "schematic/ui/palette/IPaletteHost.h"
#include "schematic/ui/palette/cElementTab.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace view_test;

TEST_F(PaletteFixture, BothTreesHoldTheirThirteenLibrariesAndKsIsShownFirst)
{
    EXPECT_EQ(m_tab->tabText(0), "KS");
    EXPECT_EQ(m_tab->tabText(1), "IEC");
    EXPECT_EQ(m_tab->currentIndex(), 0);
    for (int standard : {0, 1}) {
        CCircuitTree* tree = m_tab->GetTree(standard);
        EXPECT_EQ(tree->GetRootItem()->text(0), standard == 0 ? "KS 전기시퀀스 요소" : "IEC 전기시퀀스 요소");
        ASSERT_EQ(tree->GetLibraryCount(), 13);
        for (int i = 0; i < 13; ++i) {
            EXPECT_EQ(tree->GetLibraryItem(i)->text(0).toStdString(), tree->GetLibrary(i)->GetName());
            EXPECT_EQ(tree->GetLibraryItem(i)->childCount(), tree->GetLibrary(i)->GetCount());
        }
        EXPECT_EQ(tree->GetCurrentLibrary(), nullptr);
    }
    // "PLC.LIB" is read into each tree: two libraries, not one shared.
    EXPECT_NE(m_tab->GetTree(0)->GetLibrary(11), m_tab->GetTree(1)->GetLibrary(11));
    EXPECT_EQ(m_promptHost.m_prompt.GetCount(), 0u);
}

TEST_F(PaletteFixture, StandardRuleDecidesWhetherASymbolIsArmed)
{
    struct Case {
        const char* what;
        bool inProject, outside, withDocument, holdsObjects;
        std::int32_t standard; // of the drawing before the click
        int clicked;           // 0 KS, 1 IEC
        bool armed;
        std::int32_t after; // the entry's standard afterwards
    };
    const Case cases[] = {
        {"new drawing takes KS", true, false, true, false, 3, 0, true, 0},
        {"new drawing takes IEC", true, false, true, false, 3, 1, true, 1},
        {"KS drawing with objects refuses IEC", true, false, true, true, 0, 1, false, 0},
        {"KS drawing with objects takes KS", true, false, true, true, 0, 0, true, 0},
        {"emptied KS drawing takes IEC", true, false, true, false, 0, 1, true, 1},
        {"IEC drawing opened outside a project refuses KS", false, true, true, true, 1, 0, false, 1},
        {"entry without a document accepts both", true, false, false, true, -1, 1, true, -1},
        {"drawing in neither list", false, false, true, false, 3, 0, false, 3},
    };
    for (const Case& c : cases) {
        m_doc->DeleteContents();
        m_doc->SetSymbolStandard(c.standard < 0 ? 3 : c.standard);
        if (c.holdsObjects)
            AddBox(CRect(500, 500, 590, 590));
        m_item.m_pDocument = c.withDocument ? m_doc.get() : nullptr;
        m_palette.m_pProject = c.inProject ? &m_item : nullptr;
        m_palette.m_pOutside = c.outside ? &m_item : nullptr;
        m_view->SetArmedElement(nullptr);

        const QPoint at = ChooseElement(c.clicked, kSwitches, "PB-a");
        m_tab->GetView(c.clicked)->ClickAt(at);
        EXPECT_EQ(m_view->GetArmedElement() != nullptr, c.armed) << c.what;
        if (c.armed) {
            EXPECT_EQ(m_view->GetArmedElement(), Current(c.clicked)->GetAt(Current(c.clicked)->GetSelectedIndex()))
                << c.what;
        }
        EXPECT_EQ(m_item.GetStandard(), c.after) << c.what;
    }
}

TEST_F(PaletteFixture, NothingIsArmedWhileSimulatingOrFromTheTabNotShown)
{
    const QPoint at = ChooseElement(0, kSwitches, "PB-a");
    m_palette.m_bSimulating = true;
    m_tab->GetView(0)->ClickAt(at);
    EXPECT_EQ(m_view->GetArmedElement(), nullptr);
    EXPECT_NE(Current(0)->GetSelectedIndex(), CElementLibrary::nNoSelection); // the selection still follows
    m_palette.m_bSimulating = false;
    m_tab->setCurrentIndex(1);
    m_tab->GetView(0)->ClickAt(at);
    EXPECT_EQ(m_view->GetArmedElement(), nullptr);
}

TEST_F(PaletteFixture, LibraryItemKeepsTheScrollAndElementItemScrollsItsRowToTheTop)
{
    CCircuitTree* tree = m_tab->GetTree(0);
    CLibraryView* view = m_tab->GetView(0);
    m_tab->GetView(0)->resize(250, 300);
    ChooseElement(0, 6, "THR-b"); // row 10 of the contacts
    EXPECT_EQ(Current(0)->GetSelectedIndex(), 10);
    EXPECT_EQ(view->GetScrollPosition().y, 900);
    tree->ClickItem(tree->GetLibraryItem(6));
    EXPECT_EQ(view->GetScrollPosition().y, 900);
    EXPECT_EQ(Current(0)->GetSelectedIndex(), 10);
    tree->ClickItem(tree->GetLibraryItem(kSwitches));
    EXPECT_EQ(Current(0), tree->GetLibrary(kSwitches));
    tree->ClickItem(tree->GetRootItem());
    EXPECT_EQ(Current(0), tree->GetLibrary(kSwitches));
}

TEST_F(PaletteFixture, EveryRowOfALongLibraryCanBeScrolledTo)
{
    CCircuitTree* tree = m_tab->GetTree(0);
    CElementLibrary* library = tree->GetLibrary(6);
    CElectricObj* model = library->GetAt(0);
    while (library->GetCount() < 25)
        library->AddElement(model->Clone(nullptr));
    CLibraryView* view = m_tab->GetView(0);
    view->resize(250, 300);
    tree->ClickItem(tree->GetLibraryItem(6));
    view->ScrollToRow(24);
    EXPECT_GE(view->GetScrollPosition().y + view->viewport()->height(), 25 * 90);
}

TEST_F(PaletteFixture, WheelScrollsOneRowPerNotchAndKeepsFractions)
{
    struct Case {
        std::vector<int> deltas;
        std::vector<int> scrolled; // units asked for each delta (up negative)
    };
    const Case cases[] = {
        {{120}, {-90}},  {{-120}, {90}},       {{240}, {-180}},
        {{360}, {-270}}, {{60, 60}, {0, -90}}, {{30, -30, 120}, {0, 0, -90}},
    };
    CLibraryView* view = m_tab->GetView(0);
    for (const Case& c : cases) {
        CLibraryView fresh(0);
        for (std::size_t i = 0; i < c.deltas.size(); ++i)
            EXPECT_EQ(fresh.OnWheelDelta(c.deltas[i]), c.scrolled[i]) << i;
    }
    ChooseElement(0, 6, "THR-b");
    const int y = view->GetScrollPosition().y;
    view->OnWheelDelta(120);
    EXPECT_EQ(view->GetScrollPosition().y, y - 90);
}

TEST_F(PaletteFixture, EveryRowOfEveryLibraryIsPickable)
{
    for (int standard : {0, 1}) {
        CCircuitTree* tree = m_tab->GetTree(standard);
        for (int i = 0; i < tree->GetLibraryCount(); ++i) {
            tree->ClickItem(tree->GetLibraryItem(i));
            CElementLibrary* library = tree->GetLibrary(i);
            for (int n = 0; n < library->GetCount(); ++n) {
                const CRect r = library->GetAt(n)->GetSymbolRect();
                const int x = r.left + r.Width() / 2 + 60, y = r.top + r.Height() / 2 + n * 90;
                EXPECT_EQ(m_tab->GetLibraryElementAt(standard, x, y), library->GetAt(n))
                    << library->GetName() << " " << n;
                EXPECT_EQ(m_tab->HitTestLibrary(standard, x, y), n);
            }
        }
    }
    EXPECT_EQ(m_tab->HitTestLibrary(0, 5, 5), CElementLibrary::nNoSelection);
}

TEST_F(PaletteFixture, DoubleClickInsertsACopyAsOneUndoStep)
{
    const QPoint at = ChooseElement(0, kSwitches, "PB-a");
    CElectricObj* model = Current(0)->GetAt(Current(0)->GetSelectedIndex());
    CDrawTool::SetCurrentToolId(ToolId::wire);
    m_tab->GetView(0)->DoubleClickAt(at);
    CElectricObj* placed = m_doc->GetObjectTree().GetFirstRoot();
    ASSERT_NE(placed, nullptr);
    EXPECT_NE(placed, model);
    EXPECT_EQ(placed->GetType(), model->GetType());
    EXPECT_EQ(placed->GetSymbolRect(), model->GetSymbolRect());
    EXPECT_EQ(CDrawTool::GetCurrentToolId(), ToolId::select);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_item.GetStandard(), 0);
    m_undo.Undo(m_doc->GetUndoOwner(), 1);
    EXPECT_EQ(m_doc->GetObjectTree().GetFirstRoot(), nullptr);
    EXPECT_EQ(Current(0)->GetAt(Current(0)->GetSelectedIndex()), model); // the library keeps its own
}

TEST_F(PaletteFixture, PressingAnElementAndDraggingIntoTheViewDropsACopy)
{
    const QPoint at = ChooseElement(1, kSwitches, "PB-b");
    QWidget* palette = m_tab->GetView(1)->viewport();
    QTest::mousePress(palette, Qt::LeftButton, {}, at);
    CElectricObj* armed = m_view->GetArmedElement();
    ASSERT_NE(armed, nullptr);
    // The moves and the release go to the palette, which holds the mouse; it passes on those over
    // the schematic view.
    auto send = [&](QEvent::Type type, QPoint inView) {
        const QPointF global = Port()->mapToGlobal(QPointF(inView));
        QMouseEvent e(type, palette->mapFromGlobal(global), global,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseMove ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(palette, &e);
    };
    send(QEvent::MouseMove, QPoint(300, 200));
    send(QEvent::MouseMove, QPoint(320, 200));
    send(QEvent::MouseButtonRelease, QPoint(320, 200));
    CElectricObj* placed = m_doc->GetObjectTree().GetFirstRoot();
    ASSERT_NE(placed, nullptr);
    EXPECT_NE(placed, armed);
    EXPECT_EQ(placed->GetType(), armed->GetType());
    EXPECT_EQ(placed->GetSymbolRect().Width(), armed->GetSymbolRect().Width());
    EXPECT_FALSE(m_view->HasCapture());
    m_undo.Undo(m_doc->GetUndoOwner(), 1); // the drag
    m_undo.Undo(m_doc->GetUndoOwner(), 1); // the drop
    EXPECT_EQ(m_doc->GetObjectTree().GetFirstRoot(), nullptr);
    EXPECT_EQ(m_view->GetArmedElement(), nullptr);
    EXPECT_EQ(m_doc->GetSymbolStandard(), 1);
}

TEST(PaletteFiles, EmptyFileGivesAnEmptyLabelAndADamagedOneOneMessage)
{
    EnsureQtApplication();
    QTemporaryDir folder;
    ASSERT_TRUE(QDir().mkpath(folder.path() + "/Library"));
    for (const std::string& name : CCircuitTab::KsFiles())
        QFile::copy(QString(ZARVO_BUILD_INSTALL_DIR) + "/Library/" + QString::fromStdString(name),
                    folder.path() + "/Library/" + QString::fromStdString(name));
    // LINEKS.LIB empty, SWITCHKS.LIB cut short, SWITCHCONTROLKS.LIB whole.
    {
        QFile empty(folder.path() + "/Library/LINEKS.LIB");
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QFile cut(folder.path() + "/Library/SWITCHKS.LIB");
        ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
        ASSERT_TRUE(cut.resize(cut.size() / 2));
    }
    CPromptHost host;
    SetSchematicHost(&host);
    CCircuitTab tab(folder.path().toStdString(), nullptr);
    SetSchematicHost(nullptr);
    CCircuitTree* tree = tab.GetTree(0);
    EXPECT_EQ(tree->GetLibraryItem(1)->text(0), "");
    EXPECT_EQ(tree->GetLibraryItem(1)->childCount(), 0);
    EXPECT_EQ(tree->GetLibraryItem(2)->text(0).toStdString(), tree->GetLibrary(2)->GetName()); // what was read stays
    EXPECT_GT(tree->GetLibraryItem(3)->childCount(), 0);                                       // the next one loads
    // The damaged KS file and the thirteen IEC files that are not there.
    const std::vector<std::string> messages = host.m_prompt.GetMessageTexts();
    ASSERT_EQ(messages.size(), 13u);
    for (const std::string& m : messages)
        EXPECT_EQ(m, CCircuitTab::kLoadFailed);
}

TEST(ElementPane, HoldsTheSymbolPageAndTheWiringPage)
{
    EnsureQtApplication();
    cElementTab pane(ZARVO_BUILD_INSTALL_DIR, nullptr);
    ASSERT_EQ(pane.count(), 2);
    EXPECT_EQ(pane.tabText(0), "회로도");
    EXPECT_EQ(pane.tabText(1), "실배선");
    EXPECT_EQ(pane.currentIndex(), 0);
    EXPECT_EQ(pane.widget(0), pane.GetCircuitTab());
}

TEST(PaletteFiles, InstallFolderWithoutLibrariesGivesEmptyTreesWithoutMessages)
{
    EnsureQtApplication();
    QTemporaryDir folder;
    CPromptHost host;
    SetSchematicHost(&host);
    CCircuitTab tab(folder.path().toStdString(), nullptr);
    SetSchematicHost(nullptr);
    EXPECT_EQ(host.m_prompt.GetCount(), 0u);
    EXPECT_EQ(tab.GetTree(0)->GetLibraryCount(), 13);
    EXPECT_EQ(tab.GetTree(0)->GetLibraryItem(0)->childCount(), 0);
}

TEST_F(LearnerCircuit, SelfHoldingRelayBuiltFromThePaletteRunsAndReadsBackTheSame)
{
    // The libraries of the KS tree: 0 sources, 2 switches, 4 fuses and lamps, 5 coils, 6 contacts.
    Place(0, "AC220V", 100, 100);
    CElectricObj* stop = Place(2, "PB-b", 200, 100);
    CElectricObj* start = Place(2, "PB-a", 200, 190);
    CElectricObj* coil = Place(5, "MC", 200, 280);
    CElectricObj* hold = Place(6, "a", 300, 190);
    CElectricObj* contact = Place(6, "a", 400, 100);
    CElectricObj* lamp = Place(4, "RL", 400, 190);
    ASSERT_TRUE(stop && start && coil && hold && contact && lamp);
    // The names the element dialog gives them: a contact follows the coil of its name.
    for (CElectricObj* e : {coil, hold, contact})
        StoreNameAndLabel(*e, "MC");
    EXPECT_EQ(m_doc->GetSymbolStandard(), 0);

    WireFrom({145, 100}, {245, 100});
    WireFrom({245, 100}, {445, 100});
    WireFrom({245, 190}, {345, 190});
    WireFrom({245, 280}, {345, 280});
    WireFrom({145, 190}, {145, 460});
    WireFrom({145, 460}, {245, 460});
    WireFrom({245, 460}, {445, 460});
    WireFrom({245, 370}, {245, 460});
    WireFrom({445, 280}, {445, 460});
    EXPECT_EQ(m_doc->GetWireList().size(), 9u);

    CNameMaps names; // the named states the program hands every engine of a run
    m_doc->GetSimEngine().SetServices(CSimEngineServices{&names, nullptr, nullptr, nullptr});
    ASSERT_EQ(m_view->StartSimulation(), 1);
    m_promptHost.m_bSimulating = true;
    CDrawTool::SetCurrentToolId(ToolId::push);
    Steps(3);
    EXPECT_EQ(coil->GetPowered(), 0);
    EXPECT_EQ(lamp->GetPowered(), 0);

    Push(start, true);
    Steps(3);
    EXPECT_EQ(coil->GetPowered(), 1);
    EXPECT_EQ(lamp->GetPowered(), 1);
    Push(start, false); // released: the contact across it holds the coil
    Steps(3);
    EXPECT_EQ(coil->GetPowered(), 1);
    EXPECT_EQ(lamp->GetPowered(), 1);
    Push(stop, true);
    Steps(3);
    EXPECT_EQ(coil->GetPowered(), 0);
    EXPECT_EQ(lamp->GetPowered(), 0);
    Push(stop, false);
    Steps(3);
    EXPECT_EQ(coil->GetPowered(), 0);
    EXPECT_EQ(lamp->GetPowered(), 0);
    m_view->StopSimulation();
    m_promptHost.m_bSimulating = false;

    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/selfhold.CPG";
    std::string error;
    ASSERT_TRUE(m_doc->SaveToFile(path, &error)) << error;
    CCircuitDoc reopened(&m_undo);
    ASSERT_TRUE(reopened.LoadFromFile(path, &error)) << error;
    EXPECT_EQ(reopened.StoreToBytes(), m_doc->StoreToBytes());
    EXPECT_EQ(reopened.GetSymbolStandard(), 0);
}

// The fault: a push left the button marked as operated by the user after the stop. The engine lets
// a switch so marked speak for its name in every later step, so the next run of the drawing did not
// start as the same drawing freshly opened (where no switch is marked) would.
TEST_F(LearnerCircuit, AButtonPushedInARunIsNoLongerMarkedOperatedAfterTheStop)
{
    CElectricObj* first = Place(2, "PB-a", 100, 100);
    CElectricObj* second = Place(2, "PB-a", 300, 100);
    ASSERT_TRUE(first && second);
    StoreNameAndLabel(*first, "PB");
    StoreNameAndLabel(*second, "PB");
    CNameMaps names;
    m_doc->GetSimEngine().SetServices(CSimEngineServices{&names, nullptr, nullptr, nullptr});
    for (CElectricObj* button : {second, first}) {
        ASSERT_EQ(m_view->StartSimulation(), 1);
        m_promptHost.m_bSimulating = true;
        CDrawTool::SetCurrentToolId(ToolId::push);
        Steps(2);
        Push(button, true);
        Steps(3);
        EXPECT_EQ(button->GetState(), 1) << "held down";
        Push(button, false);
        Steps(2);
        m_view->StopSimulation();
        m_promptHost.m_bSimulating = false;
        EXPECT_EQ(first->GetOperated(), 0);
        EXPECT_EQ(second->GetOperated(), 0);
    }
}

// The fault: the stop gave every element back its state but not the count of a timer or counter,
// so an off-delay timer that held 0 before its first run held its set time after the stop. The
// stopped drawing does not draw the count and the file does not keep it, but the drawing after the
// stop was not the drawing before the run.
TEST_F(LearnerCircuit, TheStopGivesATimerBackTheCountItHadBeforeTheRun)
{
    CCircuitTree* tree = m_tab->GetTree(0);
    const CElementLibrary* coils = tree->GetLibrary(5);
    QString name;
    for (int n = 0; n < coils->GetCount() && name.isEmpty(); ++n)
        if (coils->GetAt(n)->GetCategory() == circuit::kCatTimer &&
            coils->GetAt(n)->GetType() == circuit::kTypeOffDelayTimer)
            name = tree->GetLibraryItem(5)->child(n)->text(0);
    ASSERT_FALSE(name.isEmpty());
    CElectricObj* timer = Place(5, name, 100, 100);
    ASSERT_NE(timer, nullptr);
    timer->SetSetValue(3);
    const std::int32_t shown = timer->GetAccumulator();
    const std::vector<std::uint8_t> before = m_doc->StoreToBytes();
    ASSERT_EQ(m_view->StartSimulation(), 1);
    Steps(2);
    m_view->StopSimulation();
    EXPECT_EQ(timer->GetAccumulator(), shown);
    EXPECT_EQ(m_doc->StoreToBytes(), before);
}

// The fault: a button taken out of the drawing by an undo while the learner held it down was left
// marked as operated by the stop, which only cleared the buttons still in the drawing, and a redo
// brought it back so marked.
TEST_F(LearnerCircuit, AButtonUndoneWhileHeldInARunComesBackByRedoNotMarkedOperated)
{
    CElectricObj* button = Place(2, "PB-a", 100, 100);
    ASSERT_NE(button, nullptr);
    m_view->Select(nullptr, false);
    ASSERT_EQ(m_view->StartSimulation(), 1);
    m_promptHost.m_bSimulating = true;
    CDrawTool::SetCurrentToolId(ToolId::push);
    Push(button, true);
    Steps(1);
    ASSERT_EQ(button->GetOperated(), 1);
    m_view->OnCmdMsg(ZarvoCmd::EditUndo); // the drag of the drop
    m_view->OnCmdMsg(ZarvoCmd::EditUndo); // the drop
    ASSERT_EQ(m_doc->GetObjectTree().GetFirstRoot(), nullptr);
    m_view->StopSimulation();
    m_promptHost.m_bSimulating = false;
    m_view->OnCmdMsg(ZarvoCmd::EditRedo);
    ASSERT_EQ(m_doc->GetObjectTree().GetFirstRoot(), button);
    EXPECT_EQ(button->GetOperated(), 0);
    EXPECT_EQ(button->GetState(), 0);
}

// Found by the random sequences: a button brought back by a redo during a run is no part of that
// run, yet the push tool marked it operated; the stop ended only the run's own pushes, so the mark
// stayed and spoke for the button in the next run. The push tool now leaves such a button alone.
TEST_F(LearnerCircuit, AButtonRedoneIntoARunAndPushedIsNotMarkedOperatedAfterTheStop)
{
    CElectricObj* button = Place(2, "PB-a", 100, 100);
    ASSERT_NE(button, nullptr);
    m_view->Select(nullptr, false);
    m_view->OnCmdMsg(ZarvoCmd::EditUndo); // the drag of the drop
    m_view->OnCmdMsg(ZarvoCmd::EditUndo); // the drop
    ASSERT_EQ(m_doc->GetObjectTree().GetFirstRoot(), nullptr);
    ASSERT_EQ(m_view->StartSimulation(), 1);
    m_promptHost.m_bSimulating = true;
    m_view->OnCmdMsg(ZarvoCmd::EditRedo);
    m_view->OnCmdMsg(ZarvoCmd::EditRedo);
    ASSERT_EQ(m_doc->GetObjectTree().GetFirstRoot(), button);
    CDrawTool::SetCurrentToolId(ToolId::push);
    Push(button, true);
    EXPECT_EQ(button->GetOperated(), 0);
    m_view->StopSimulation();
    m_promptHost.m_bSimulating = false;
    EXPECT_EQ(button->GetOperated(), 0);
}
