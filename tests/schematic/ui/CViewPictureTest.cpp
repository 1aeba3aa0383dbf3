// Draws a small schematic with every tool, the way a learner does, and keeps the picture of the
// window in the build folder (schematic-view.png) for a look. With ZARVO_SCREEN_PNG set, the whole
// screen is grabbed as well (for a run on a real display).
#include "ViewTestSupport.h"

#include "model/CElementLibrary.h"
#include "model/ui/CTextInPlaceEdit.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdlib>

using namespace view_test;

namespace {

using ViewPicture = CViewFixture;

// Runs in one window from start to end, so the later steps build on the earlier ones: the object
// count, the rubber band and the zoomed picture all rely on what was placed and drawn before them.
// The pictures are not compared with anything; what is checked is the counts, the tool, the
// selection and that the files could be written.
TEST_F(ViewPicture, EveryToolDrawsOnTheWindow)
{
    CElementLibrary switches;
    CElementLibrary lamps;
    // The counts are tested after the loads because GetAt(0), GetAt(1) and GetAt(GetCount() - 1)
    // below need two switches and one lamp.
    if (!switches.LoadFromFile(ZARVO_BUILD_INSTALL_DIR "/Library/SWITCHKS.LIB") ||
        !lamps.LoadFromFile(ZARVO_BUILD_INSTALL_DIR "/Library/FUSE&LAMPKS.LIB") || switches.GetCount() < 2 ||
        lamps.GetCount() < 1)
        GTEST_SKIP() << "the symbol libraries are not built";
    m_view->resize(1000, 700);
    m_view->OnInitialUpdate(); // 100 per cent: the scale 1.25

    // Elements dragged in from the palette.
    const QPoint places[] = {QPoint(150, 150), QPoint(150, 330), QPoint(450, 240)};
    CElectricObj* armed[] = {switches.GetAt(0), switches.GetAt(1), lamps.GetAt(lamps.GetCount() - 1)};
    for (int i = 0; i < 3; ++i) {
        // Placing an element disarms the view, so each pass arms the next one. The held move
        // places it centred on the point, and the release ends the drag that the placing began.
        m_view->SetArmedElement(armed[i]);
        MoveHeld(places[i]);
        Release(places[i]);
    }
    ASSERT_EQ(ObjectCount(), 3u);

    // A wire with a corner, ended by a double click.
    CDrawTool::SetCurrentToolId(ToolId::wire);
    Click(QPoint(600, 120));
    Move(QPoint(800, 200));
    Click(QPoint(800, 200));
    Move(QPoint(820, 320));
    DoubleClick(QPoint(820, 320));

    // Shapes.
    const std::pair<std::int32_t, std::pair<QPoint, QPoint>> shapes[] = {
        {ToolId::rectangle, {QPoint(80, 470), QPoint(300, 600)}},
        {ToolId::roundRectangle, {QPoint(330, 470), QPoint(480, 600)}},
        {ToolId::ellipse, {QPoint(510, 470), QPoint(640, 600)}},
        {ToolId::line, {QPoint(670, 470), QPoint(800, 600)}},
        {ToolId::arrow, {QPoint(820, 470), QPoint(950, 520)}},
    };
    for (const auto& [tool, corners] : shapes) {
        // Drawing a shape puts the select tool back, so the tool is set again on each pass. The
        // drag goes by way of the midpoint: for the rectangle, (80, 470) to (190, 535) to (300,
        // 600).
        CDrawTool::SetCurrentToolId(tool);
        Drag(corners.first, {(corners.first + corners.second) / 2, corners.second});
    }

    // A text typed in place.
    CDrawTool::SetCurrentToolId(ToolId::text);
    Click(QPoint(620, 400));
    // The click opens the editor as a child of the viewport, which is where it is looked up.
    auto* edit = m_view->viewport()->findChild<CTextInPlaceEdit*>();
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("START "));
    edit->insertPlainText(QString::fromUtf8("누름"));
    m_view->EndTextEdit(true);

    // Three elements, one wire, five shapes and one text: ten objects. The text counts only
    // because its editing was ended first.
    EXPECT_EQ(ObjectCount(), 3u + 1u + 5u + 1u);
    EXPECT_EQ(CDrawTool::GetCurrentToolId(), ToolId::select);

    // One element selected, to show its marks.
    Click(places[2]);
    QApplication::processEvents();
    const QImage picture = m_view->grab().toImage();
    EXPECT_TRUE(picture.save(QStringLiteral(ZARVO_BINARY_DIR "/schematic-view.png")));
    if (const char* screen = std::getenv("ZARVO_SCREEN_PNG")) {
        QApplication::processEvents();
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(screen));
    }

    // A wire under way with its red preview, and a rubber band being pulled.
    CDrawTool::SetCurrentToolId(ToolId::wire);
    Click(QPoint(300, 640));
    Move(QPoint(520, 660));
    EXPECT_FALSE(m_view->GetRubberBand().empty());
    QApplication::processEvents();
    EXPECT_TRUE(m_view->grab().toImage().save(QStringLiteral(ZARVO_BINARY_DIR "/schematic-view-wire-preview.png")));
    // The wire has one point so far, so Escape removes it and returns to the select tool. Without
    // this the press below would go on with the wire instead of starting a rubber band.
    Key(Qt::Key_Escape);
    Press(QPoint(60, 440));
    Move(QPoint(200, 520));
    Move(QPoint(360, 560));
    QApplication::processEvents();
    EXPECT_TRUE(m_view->grab().toImage().save(QStringLiteral(ZARVO_BINARY_DIR "/schematic-view-rubber-band.png")));
    Release(QPoint(360, 560));
    // The band spans x 60 to 360 and y 440 to 560. It covers part of each of the two, which is
    // enough to select them; the ellipse starts at x 510.
    EXPECT_EQ(m_view->GetSelection().size(), 2u); // the rectangle and the rounded rectangle

    // The same at 200 per cent.
    m_view->SetZoomScale(2.0f);
    m_view->ZoomBy(nullptr, 1.25f);
    m_view->SetZoomPercentage(200);
    m_view->ScrollToPosition(CPoint(0, 0));
    EXPECT_TRUE(m_view->grab().toImage().save(QStringLiteral(ZARVO_BINARY_DIR "/schematic-view-200.png")));
}

} // namespace

namespace {

TEST_F(ViewPicture, ExampleDrawingSimulatedWithThePushTool)
{
    std::string error;
    if (!m_doc->LoadFromFile(ZARVO_BUILD_INSTALL_DIR "/Example/02_self_holding_KS.CPG", &error))
        GTEST_SKIP() << "the example drawings are not built: " << error;
    m_view->resize(1000, 700);
    m_view->OnInitialUpdate();
    CElectricObj* button = nullptr;
    // Takes the first root of category 1 or 2 that is in state 0 and has a push area. State 0
    // matters because the press below is expected to turn it to 1.
    for (CElectricObj* root : m_doc->GetObjectTree().GetRoots())
        if (!button && (root->GetCategory() == 1 || root->GetCategory() == 2) && root->GetState() == 0 &&
            !root->GetPushArea().Normalized().IsRectEmpty())
            button = root;
    ASSERT_NE(button, nullptr);
    // Category 1 springs back on release, while category 2 keeps the state the press gave it.
    const bool momentary = button->GetCategory() == 1;
    ASSERT_EQ(m_view->StartSimulation(), 1);
    m_host.m_bSimulating = true;
    CDrawTool::SetCurrentToolId(ToolId::push);
    m_view->StepSimulation();

    CRect push = button->GetPushArea().Normalized();
    const CRect symbol = button->GetSymbolRect().Normalized();
    // The push area is relative to the symbol's corner: an area of (0, 0, 90, 90) on a symbol at
    // (100, 100) becomes (100, 100, 190, 190) in the document.
    push.OffsetRect(symbol.left, symbol.top);
    const CPoint at = m_view->DocToClient(push.CenterPoint());
    // Converts the client point back to the document, so that a wrong offset or rounding stops the
    // test here and not as a puzzling state after the press.
    ASSERT_EQ(m_doc->HitTestPushArea(m_view->ClientToDoc(at)), button);
    Press(QPoint(at.x, at.y));
    EXPECT_EQ(button->GetState(), 1);
    for (int i = 0; i < 3; ++i)
        m_view->StepSimulation();
    QApplication::processEvents();
    EXPECT_TRUE(m_view->grab().toImage().save(QStringLiteral(ZARVO_BINARY_DIR "/schematic-simulating-pressed.png")));
    Release(QPoint(at.x, at.y));
    EXPECT_EQ(button->GetState(), momentary ? 0 : 1);
    EXPECT_EQ(m_host.m_beeper.m_beeps.size(), 2u);
    for (int i = 0; i < 3; ++i)
        m_view->StepSimulation();
    QApplication::processEvents();
    EXPECT_TRUE(m_view->grab().toImage().save(QStringLiteral(ZARVO_BINARY_DIR "/schematic-simulating-released.png")));
    m_view->StopSimulation();
    m_host.m_bSimulating = false;
}

} // namespace
