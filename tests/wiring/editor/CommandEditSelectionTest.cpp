// Deleting, selecting all, locking, arrow moves, properties and the selection marks.
#include "tests/wiring/editor/CommandEditFixture.h"

#include "platform/text/CodePage.h"
#include "wiring/objects/CImageProcessing.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CRectObj.h"

#include <QImage>
#include <QPainter>

namespace {

using commandedittest::CommandEditFixture;
using CommandEditSelection = CommandEditFixture;

TEST_F(CommandEditSelection, LockedPartsSurviveDeleteAndSelectAllUntilUnlocked)
{
    CObj* locked = AddLamp(CRect(100, 100, 200, 200));
    CObj* free = AddLamp(CRect(300, 100, 400, 200));
    cmd.GetSelection() = {locked, free};
    cmd.SetLock(1, &doc, &view);
    EXPECT_EQ(locked->IsLocked(), 1);
    cmd.GetSelection() = {free};
    cmd.SetLock(0, &doc, &view);

    cmd.GetSelection() = {locked};
    cmd.OnDelete(&doc, &view);
    EXPECT_EQ(Roots(), (std::vector<CObj*>{locked, free}));

    cmd.OnSelectAll(&doc, &view);
    EXPECT_EQ(realedittest::WithoutPartLabels(cmd.GetSelection()), std::vector<CObj*>{free});

    // Unlocking reaches the locked part although every other command skips it.
    cmd.GetSelection() = {locked};
    cmd.SetLock(0, &doc, &view);
    EXPECT_EQ(locked->IsLocked(), 0);
    cmd.OnDelete(&doc, &view);
    EXPECT_EQ(Roots(), std::vector<CObj*>{free});
}

TEST_F(CommandEditSelection, DeletingAPartTakesItsLabelsAlong)
{
    CObj* lamp = AddLamp(CRect(100, 100, 200, 200));
    CObj* label = doc.AddRootObject(lamp->CreateNameLabel());
    CObj* other = AddLamp(CRect(300, 100, 400, 200));
    cmd.GetSelection() = {lamp};
    cmd.OnDelete(&doc, &view);
    EXPECT_EQ(Roots(), std::vector<CObj*>{other});
    (void)label;
}

TEST_F(CommandEditSelection, DeletingOnlyTheLabelOfAPartHidesItAndKeepsItARoot)
{
    CObj* lamp = AddLamp(CRect(100, 100, 200, 200));
    CObj* label = doc.AddRootObject(lamp->CreateNameLabel());
    cmd.GetSelection() = {label};
    cmd.OnDelete(&doc, &view);
    EXPECT_EQ(Roots(), std::vector<CObj*>{lamp});
    const std::vector<CObj*> all = AllRoots();
    EXPECT_NE(std::find(all.begin(), all.end(), label), all.end());
    EXPECT_EQ(lamp->Info().GetShowName(), 0);
    EXPECT_LT(label->GetObjRect().top, -1000);
    // A hidden label is not selected with everything else.
    cmd.OnSelectAll(&doc, &view);
    EXPECT_EQ(cmd.GetSelection(), std::vector<CObj*>{lamp});
}

TEST_F(CommandEditSelection, ArrowMoveCarriesASelectedLabelOnceWithItsPart)
{
    CObj* lamp = AddLamp(CRect(100, 100, 200, 200));
    CObj* label = doc.AddRootObject(lamp->CreateNameLabel());
    const CRect labelBefore = label->GetObjRect();
    cmd.GetSelection() = {lamp, label};
    cmd.MoveSelection(5, 0, &doc, &view);
    EXPECT_EQ(lamp->GetObjRect(), CRect(105, 100, 205, 200));
    CRect expected = labelBefore;
    expected.OffsetRect(5, 0);
    EXPECT_EQ(label->GetObjRect(), expected);
    EXPECT_GT(view.m_nRedraws, 0);
}

// Regression: at the drawing area's edge the arrow keys squeezed a selection: the part at the edge
// stayed and the others moved into it (three presses: 172 -> 157 units apart). A drag stops the
// selection as one, and so do the keys.
TEST_F(CommandEditSelection, ArrowKeysAtTheDrawingAreasEdgeStopTheSelectionAsOne)
{
    struct Direction {
        const char* name;
        CPoint step;
        CRect atEdge;
        CRect other; // 172 units from the one at the edge
    };
    constexpr int kLeft = CImageProcessing::kMinX, kRight = CImageProcessing::kMaxX;
    constexpr int kTop = CImageProcessing::kMinY, kBottom = CImageProcessing::kMaxY;
    const Direction directions[] = {
        {"left", {-5, 0}, {kLeft, 100, kLeft + 100, 200}, {kLeft + 272, 100, kLeft + 372, 200}},
        {"right", {5, 0}, {kRight - 100, 100, kRight, 200}, {kRight - 372, 100, kRight - 272, 200}},
        {"up", {0, -5}, {100, kTop, 200, kTop + 100}, {100, kTop + 272, 200, kTop + 372}},
        {"down", {0, 5}, {100, kBottom - 100, 200, kBottom}, {100, kBottom - 372, 200, kBottom - 272}},
    };
    for (const Direction& d : directions) {
        SCOPED_TRACE(d.name);
        CObj* edge = AddLamp(d.atEdge);
        CObj* other = AddLamp(d.other);
        cmd.GetSelection() = {edge, other};
        for (int press = 0; press < 3; ++press)
            cmd.MoveSelection(d.step.x, d.step.y, &doc, &view);
        EXPECT_EQ(edge->GetObjRect(), d.atEdge);
        EXPECT_EQ(other->GetObjRect(), d.other);
        cmd.OnDelete(&doc, &view);
    }
}

TEST_F(CommandEditSelection, PropertiesNeedExactlyOneObjectAndAPartOrPlainObject)
{
    CObj* a = AddLamp(CRect(100, 100, 200, 200));
    CObj* b = AddLamp(CRect(300, 100, 400, 200));
    auto shape = doc.GetFactory().CreateObjectByType(kKindRectangle, 0, 1);
    CObj* rect = doc.AddRootObject(std::move(shape));

    cmd.GetSelection() = {a, b};
    cmd.ShowProperties(&doc, &view);
    cmd.GetSelection() = {rect};
    cmd.ShowProperties(&doc, &view);
    EXPECT_TRUE(host.m_propertyKinds.empty());
    EXPECT_TRUE(host.m_askedTexts.empty());

    host.m_properties.SetName("PL-9");
    cmd.GetSelection() = {a};
    cmd.ShowProperties(&doc, &view);
    EXPECT_EQ(host.m_propertyKinds, std::vector<int>{commandedittest::kGreenLampKind});
    EXPECT_EQ(a->Info().GetName(), "PL-9");
}

TEST_F(CommandEditSelection, PropertiesOfAFreeTextAskForItsText)
{
    auto text = std::make_unique<CObjFont>(CObjFont::kFreeText, 0, "old");
    CObjFont* t = text.get();
    doc.AddRootObject(std::move(text));
    host.m_text = "new";
    cmd.GetSelection() = {t};
    cmd.ShowProperties(&doc, &view);
    EXPECT_EQ(host.m_askedTexts, std::vector<std::string>{"old"});
    EXPECT_EQ(t->GetText(), "new");
}

TEST_F(CommandEditSelection, PartsListPlacesSnappedPartsAndSelectsTheLast)
{
    SRealPartListEntry entry;
    entry.displayName = Utf8ToCp949("표시등(녹색)");
    entry.name = Utf8ToCp949("램프1");
    // Clear of the page's top-left corner, where the frame line and the "On Simulation" marker run.
    entry.x = 302.6;
    entry.y = 147;
    host.m_partList = {entry};
    cmd.OpenPartList(&doc, &view);
    ASSERT_EQ(Roots().size(), 1u);
    EXPECT_EQ(Roots()[0]->GetObjRect().TopLeft(), CPoint(300, 145));
    EXPECT_EQ(Roots()[0]->GetKind(), commandedittest::kGreenLampKind);
    EXPECT_EQ(Roots()[0]->Info().GetName(), "램프1");
    EXPECT_EQ(host.m_progressText, "로딩중");
    EXPECT_EQ(host.m_nProgressMax, 1);
    EXPECT_EQ(host.m_nProgressSteps, 1);
    EXPECT_EQ(host.m_nProgressEnds, 1);
    EXPECT_EQ(cmd.GetSelection(), Roots());
}

// Regression: a parts-list row whose kind is no part kind ("NULL" from a row never given one, or a
// misspelt name) was placed as an empty object of its name: no picture, no terminals, no properties.
// Regression: a list opened into the wiring it was wired into laid a second part of every name
// over the wired ones, and nothing was said. A row whose name a part of the drawing carries leaves
// that part as it is, and the message after the open names the row.
TEST_F(CommandEditSelection, APartsListOpenedIntoTheDrawingPlacesNoSecondPartOfANameItHolds)
{
    CObj* wired = AddLamp(CRect(300, 300, 370, 370));
    CObjInfo info = wired->Info();
    info.SetName("램프1");
    info.SetMaxVoltage(110);
    wired->SetInfo(info);
    const struct {
        const char* kind;
        const char* name;
        double x;
    } rows[] = {{"표시등(녹색)", "램프1", 200}, {"표시등(녹색)", "램프2", 400}, {"NULL", "X1", 600}};
    for (const auto& r : rows) {
        SRealPartListEntry entry;
        entry.displayName = Utf8ToCp949(r.kind);
        entry.name = Utf8ToCp949(r.name);
        entry.x = r.x;
        entry.y = 200;
        entry.maxVoltage = 250;
        host.m_partList.push_back(entry);
    }
    cmd.OpenPartList(&doc, &view);
    ASSERT_EQ(Roots().size(), 2u);
    EXPECT_EQ(Roots()[0], wired);
    EXPECT_EQ(wired->GetObjRect(), CRect(300, 300, 370, 370));
    EXPECT_EQ(wired->Info().GetMaxVoltage(), 110.0) << "the wired part keeps its settings";
    EXPECT_EQ(Roots()[1]->Info().GetName(), "램프2");
    EXPECT_EQ(host.m_prompt.GetMessageTexts(),
              std::vector<std::string>{std::string(CCommand_m::kKeptPartsText) +
                                       "\n\n램프1\n\n종류를 알 수 없는 부품은 배치하지 않았습니다.\n\nX1: NULL"});
}

// Regression: a picture taller than its cell of the list (the three-pole breaker in the fifth
// column) covered the part the list placed below it.
TEST_F(CommandEditSelection, APartsListPlacesNoPictureOnAnother)
{
    const struct {
        const char* kind;
        const char* name;
        double x, y;
    } rows[] = {{"배선용차단기(3상 3선식)", "MCCB1", 800, 0},
                {"AC 3상 전동기", "M1", 800, 200},
                {"표시등(녹색)", "GL", 1000, 0},
                {"표시등(녹색)", "RL", 1000, 200}};
    for (const auto& r : rows) {
        SRealPartListEntry entry;
        entry.displayName = Utf8ToCp949(r.kind);
        entry.name = Utf8ToCp949(r.name);
        entry.x = r.x;
        entry.y = r.y;
        host.m_partList.push_back(entry);
    }
    // A part already on the page where the list puts GL.
    AddLamp(CRect(1000, 200, 1070, 270));
    cmd.OpenPartList(&doc, &view);
    const std::vector<CObj*> parts = Roots();
    ASSERT_EQ(parts.size(), 5u);
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            const CRect a = parts[i]->GetObjRect(), b = parts[j]->GetObjRect();
            EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                << parts[i]->Info().GetName() << " meets " << parts[j]->Info().GetName();
        }
    // Each stays in its column.
    EXPECT_EQ(parts[1]->GetObjRect().left, parts[2]->GetObjRect().left);
    EXPECT_EQ(parts[3]->GetObjRect().left, parts[4]->GetObjRect().left);
    EXPECT_EQ(host.m_prompt.GetMessageTexts(), std::vector<std::string>{});
}

TEST_F(CommandEditSelection, APartsListRowOfNoKnownKindPlacesNothingAndSaysWhich)
{
    struct Row {
        const char* kind;
        const char* name;
    };
    const Row rows[] = {{"NULL", "X1"}, {"표시등(녹색)", "램프1"}, {"휴즈(유리형1개)", "F1"}, {"", "Y2"}};
    for (const Row& r : rows) {
        SRealPartListEntry entry;
        entry.displayName = Utf8ToCp949(r.kind);
        entry.name = Utf8ToCp949(r.name);
        host.m_partList.push_back(entry);
    }
    cmd.OpenPartList(&doc, &view);
    ASSERT_EQ(Roots().size(), 1u);
    EXPECT_EQ(Roots()[0]->GetKind(), commandedittest::kGreenLampKind);
    EXPECT_EQ(Roots()[0]->Info().GetName(), "램프1");
    EXPECT_EQ(host.m_prompt.GetMessageTexts(),
              std::vector<std::string>{"종류를 알 수 없는 부품은 배치하지 않았습니다.\n\nX1: NULL\nF1: "
                                       "휴즈(유리형1개)\nY2: (없음)"});
    EXPECT_EQ(cmd.GetSelection(), Roots());
}

TEST_F(CommandEditSelection, SelectionMarksAreRedOutlinesAndShapeHandles)
{
    doc.SetZoom(1.0f);
    CObj* lamp = AddLamp(CRect(20, 20, 60, 60));
    auto shape = doc.GetFactory().CreateObjectByType(kKindRectangle, 0, 1);
    shape->MoveTo(CRect(100, 20, 160, 80), 0);
    CObj* rect = doc.AddRootObject(std::move(shape));
    cmd.GetSelection() = {lamp, rect};

    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter dc(&image);
        cmd.DrawSelection(dc, &view, &doc);
    }
    const QRgb red = qRgb(255, 0, 0);
    // The part's outline lies on its rectangle's edge.
    EXPECT_EQ(image.pixel(40, 20), red);
    EXPECT_EQ(image.pixel(20, 40), red);
    // The shape has no outline between its handles, and handles at its corners and midpoints.
    EXPECT_NE(image.pixel(115, 20), red);
    int handlePixels = 0;
    for (int x = 100; x < 110; ++x)
        for (int y = 20; y < 30; ++y)
            handlePixels += image.pixel(x, y) == red;
    EXPECT_GT(handlePixels, 0);
    for (int x = 125; x < 135; ++x)
        for (int y = 70; y < 80; ++y)
            handlePixels += image.pixel(x, y) == red;
    EXPECT_GT(handlePixels, 8);

    // Nothing while simulating.
    doc.SetSimulating(1);
    image.fill(Qt::white);
    {
        QPainter dc(&image);
        cmd.DrawSelection(dc, &view, &doc);
    }
    EXPECT_NE(image.pixel(40, 20), red);
}

TEST_F(CommandEditSelection, ContextMenuOpensAtTheScreenPoint)
{
    cmd.ShowContextMenu(CPoint(10, 20), &view);
    EXPECT_EQ(host.m_menus, std::vector<CPoint>{CPoint(1010, 1020)});
}

} // namespace
