// A teacher's lesson built part by part from the palette, as the class saw it: a motor
// started some seconds after another, with a thermal relay and pilot lamps, the parts standing close
// together as on a training panel. With "보기 > 객체전류" on, every part's name and reading must
// stand beside its own part and on no other part's picture, or a class reads one part's current as
// its neighbour's.
#include "tests/wiring/editor/ui/RealFrameTestSupport.h"

#include "wiring/editor/ui/CRealView.h"
#include "wiring/objects/CObj.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

using namespace realframetest;

namespace {

// One part of the lesson: its kind, the name the teacher gives it and where its top-left lies on
// the page.
struct SLessonPart {
    int kind;
    const char* name;
    CPoint at;
};

// Kinds: 10 three-phase supply, 22 push switch, 43 contactor (4a1b), 53 on-delay timer, 45 thermal
// relay, 67 and 68 red and green lamps, 64 three-phase motor. The gaps between neighbours are 10 to
// 40 units, as a teacher leaves them on a panel.
const SLessonPart kLesson[] = {
    {10, "SUPPLY", {40, 60}}, {22, "PB0", {60, 260}},  {22, "PB1", {150, 260}}, {43, "MC1", {250, 240}},
    {53, "T", {365, 250}},    {43, "MC2", {500, 240}}, {45, "THR", {610, 250}}, {67, "RL", {730, 240}},
    {68, "GL", {830, 240}},   {64, "M1", {150, 520}},  {64, "M2", {500, 520}},
};

using RealPaletteLessonLabels = RealFrameFixture;

// The part dragged from the palette into the view and let go with its top-left at the page point,
// named as the teacher names it.
CObj* DropLessonPart(CRealDoc& doc, CRealView& view, const SLessonPart& part)
{
    // The view places the part's centre under the cursor: aim at where its centre must go.
    std::unique_ptr<CObj> probe = doc.GetFactory().CreateObjectByType(part.kind, 0, 1);
    const CRect size = probe->GetObjRect().Normalized();
    const float zoom = doc.GetZoom();
    const CPoint client(static_cast<int>((part.at.x + size.Width() / 2) * zoom),
                        static_cast<int>((part.at.y + size.Height() / 2) * zoom));
    const int before = doc.GetTree().GetCount();
    EXPECT_TRUE(view.DropPart(part.kind, client)) << part.name;
    CObj* dropped = nullptr;
    for (int i = before; i < doc.GetTree().GetCount(); ++i)
        if (CObj* o = doc.GetTree().Roots()[static_cast<std::size_t>(i)]; o && o->GetKind() == part.kind)
            dropped = o;
    if (dropped) {
        // What the property sheet does when the teacher types the name and confirms.
        CObjInfo info;
        dropped->GetInfo(info);
        info.SetName(part.name);
        dropped->SetInfo(info);
    }
    return dropped;
}

// The gap between two rectangles that do not meet, in page units along the nearer axis.
int GapBetween(const QRect& a, const QRect& b)
{
    const int dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const int dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return std::max(dx, dy);
}

QRect PictureOf(const CObj& part)
{
    const CRect r = part.GetObjRect().Normalized();
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// Every shown name and reading of the parts: its box (the text as drawn, as wide as the widest
// reading for a current, never narrower than the text's own extent) lies on the page, off its own
// part's picture but within a text's height of it (the distance at which a reader takes a text for
// the picture's caption), and clear of every other part's picture and every other label.
void ExpectEveryLabelBesideItsOwnPart(const std::vector<CObj*>& parts, CSize page)
{
    struct SShown {
        const CObj* owner;
        const CObjFont* label;
        QRect box;
    };
    std::vector<SShown> shown;
    for (CObj* part : parts)
        for (CObjFont* label : {part->GetNameLabel(), part->GetCurrentLabel(), part->GetVoltageLabel()}) {
            if (!label || !label->IsVisible() || label->GetText().empty())
                continue;
            const CRect extent = label->GetObjRect().Normalized();
            QRect box = label == part->GetCurrentLabel() ? DrawnRectOfWidestReading(*label) : DrawnRect(*label);
            box = box.united(QRect(QPoint(extent.left, extent.top), QPoint(extent.right - 1, extent.bottom - 1)));
            shown.push_back({part, label, box});
        }
    // Every part shows its name, every load (seven of them) its reading.
    ASSERT_GE(shown.size(), parts.size() + 7);
    constexpr int kBeside = 16;
    const QRect pageRect(0, 0, page.cx, page.cy);
    for (const SShown& s : shown) {
        const std::string what = "\"" + s.label->GetText() + "\" of " + s.owner->Info().GetName();
        EXPECT_TRUE(pageRect.contains(s.box)) << what << " leaves the page";
        const QRect own = PictureOf(*s.owner);
        EXPECT_FALSE(s.box.intersects(own)) << what << " lies on its own part's picture";
        EXPECT_LE(GapBetween(s.box, own), kBeside) << what << " stands away from its part";
        for (CObj* other : parts) {
            if (other != s.owner) {
                EXPECT_FALSE(s.box.intersects(PictureOf(*other)))
                    << what << " at " << s.box.left() << "," << s.box.top() << " lies on the picture of "
                    << other->Info().GetName();
            }
        }
        for (const SShown& t : shown) {
            if (t.label != s.label) {
                EXPECT_FALSE(s.box.intersects(t.box))
                    << what << " runs into \"" << t.label->GetText() << "\" of " << t.owner->Info().GetName();
            }
        }
    }
}

} // namespace

TEST_F(RealPaletteLessonLabels, EveryNameAndReadingStandsBesideItsOwnPartAndOnNoOtherPart)
{
    // Left to right and top to bottom, as the teacher drops them, and the other way round: each
    // later part lands beside labels that stood there first.
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "dropped from the last part to the first" : "dropped from the first part on");
        CRealDoc doc;
        auto* frame = new CRealFrame(m_host, &doc);
        frame->resize(800, 600);
        CRealView& view = *frame->GetView();
        std::vector<SLessonPart> order(std::begin(kLesson), std::end(kLesson));
        if (reversed)
            std::reverse(order.begin(), order.end());
        std::vector<CObj*> parts;
        for (const SLessonPart& part : order) {
            CObj* dropped = DropLessonPart(doc, view, part);
            ASSERT_NE(dropped, nullptr) << part.name;
            parts.push_back(dropped);
        }
        const auto paint = [&view] {
            QImage image(800, 600, QImage::Format_RGB32);
            QPainter painter(&image);
            view.DrawContents(painter, false);
        };
        paint();
        frame->OnCmdMsg(CRealFrame::kCmdCurrentLabels);
        ASSERT_TRUE(frame->StartSimulation());
        frame->StepSimulation();
        paint();
        ExpectEveryLabelBesideItsOwnPart(parts, doc.GetPageSize());
        frame->StopSimulation();
        delete frame;
        FlushDeletes();
    }
}
