// Renders a small panel (shapes, a free text, and a part with its picture, labels, internal circuit
// and the green mark on a terminal) to wiring-objects-demo.png in the build folder, to be looked at.
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CRectObj.h"

#include "wiring/objects/ui/CObjPropertySheetDlg.h"
#include "wiring/objects/CTreeManager.h"

#include "tests/support/QtTestApp.h"
#include "WiringTestSupport.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace wiringtest;

namespace {
// A device that draws a coil between its two terminals.
class CoilDevice : public FakeDevice {
public:
    using FakeDevice::FakeDevice;
    // Draws a lead, a circle of radius 10 and a second lead, with the circle halfway down. For
    // terminals at (450, 120) and (450, 220) the middle is 170, so the leads cover 120 to 160 and
    // 180 to 220. The circle stays on the first terminal's x, so a second terminal with another x
    // gets a slanted lower lead.
    void DrawDevice(std::int32_t simulating, QPainter& dc, int) override
    {
        const CPoint a = GetTerminal(0)->GetPosition();
        const CPoint b = GetTerminal(1)->GetPosition();
        dc.save();
        dc.setPen(QPen(simulating ? Qt::red : Qt::black, 1));
        dc.setBrush(Qt::NoBrush);
        const int my = (a.y + b.y) / 2;
        dc.drawLine(a.x, a.y, a.x, my - 10);
        dc.drawEllipse(QPointF(a.x, my), 10, 10);
        dc.drawLine(a.x, my + 10, b.x, b.y);
        // The terminal dots come last and are filled white, so they cover the ends of the leads.
        dc.setBrush(Qt::white);
        dc.drawEllipse(QPointF(a.x, a.y), 4, 4);
        dc.drawEllipse(QPointF(b.x, b.y), 4, 4);
        // Puts back the caller's pen and brush, which the painter shares with the objects drawn
        // afterwards.
        dc.restore();
    }
};

// A part with one coil whose picture is painted in memory, so the demo needs no image file. The
// picture is 100 by 140, the size of the rectangle the test later moves the part to.
class DemoRelay : public CTerminalObj {
public:
    DemoRelay() : m_coil({{30, 20}, {30, 120}})
    {
        // The list receives the address of a member, so the relay has to stay where it was
        // constructed.
        Devices().push_back(&m_coil);
        CircuitArea().SetInsets(10, 10, 50, 10);
        SetKind(50);
        // A grey body with a dark edge; white would be left transparent.
        CImageProcessing& picture = GetImage();
        picture.Create(100, 140, 24);
        for (int y = 0; y < 140; ++y) {
            std::uint8_t* row = picture.RowPointer(y);
            for (int x = 0; x < 100; ++x) {
                // The frame is three pixels thick: columns 0 to 2 and 97 to 99, rows 0 to 2 and
                // 137 to 139.
                const bool edge = x < 3 || y < 3 || x >= 97 || y >= 137;
                // A 24-bit pixel takes three bytes, hence the offset 3 * x. Equal bytes give grey
                // whatever the channel order.
                std::memset(row + 3 * x, edge ? 0x40 : 0xB4, 3);
            }
        }
        picture.SetFileName("demo");
    }
    CoilDevice m_coil;
};
} // namespace

// Objects are painted straight onto one image in call order, so a later one covers an earlier one
// where they overlap. Most of the picture is judged by eye; the checks cover the number of labels,
// the mark and the saving.
TEST(WiringObjectsDemo, RendersShapesATextAndAPartWithItsMark)
{
    EnsureQtApplication();
    ContextScope scope;
    FakeDocument doc;
    FakeView view;
    view.m_pDoc = &doc;
    QImage image(640, 360, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter dc(&image);

    CRectObj round;
    round.SetShape(CRectObj::kRoundRect);
    round.SetPenColor(0x996633);
    round.SetPenWidth(2);
    round.SetBrushColor(0xCCFFFF);
    round.MoveTo(CRect(20, 30, 220, 130), 0);
    round.Draw(dc, &view);
    CRectObj arrow;
    arrow.SetShape(CRectObj::kArrow);
    arrow.SetPenWidth(2);
    arrow.MoveTo(CRect(240, 80, 330, 160), 0);
    arrow.Draw(dc, &view);
    CRectObj ellipse;
    ellipse.SetShape(CRectObj::kEllipse);
    ellipse.SetPenStyle(1);
    ellipse.SetBrushColor(0xE0E0FF);
    ellipse.MoveTo(CRect(40, 180, 200, 300), 0);
    ellipse.Draw(dc, &view);
    CObjFont title(CObjFont::kFreeText, 0, "실배선 패널");
    title.SetTextColor(0x0000C0);
    title.MoveTo(CRect(60, 90, 0, 0), 0);
    title.Draw(dc, &view);

    DemoRelay relay;
    relay.SetUniqueName("K");
    // Zero turns hiding off, so the coil inside the part can appear in the picture.
    relay.SetHideInternalCircuit(0);
    relay.Info().SetShowCurrent(1);
    relay.Info().SetPresentCurrent(2.0);
    relay.MoveTo(CRect(420, 100, 520, 240), 0);
    // Its labels as the drawing's layout makes them, at their types' offsets.
    CTreeManager::MakeLabelsOf(relay, [&doc](std::unique_ptr<CObj> label) { doc.AddRootObject(std::move(label)); });
    relay.Draw(dc, &view);
    for (auto& label : doc.m_roots)
        label->Draw(dc, &view);
    // The position is read after MoveTo, since a terminal starts at (0, 0) until its device places
    // it.
    const CPoint terminal = relay.m_coil.GetTerminal(0)->GetPosition();
    EXPECT_EQ(relay.DrawTerminalMark(1, terminal.x, terminal.y, &view, &dc, 0), 1);
    dc.end();

    EXPECT_EQ(doc.m_roots.size(), 3u);
    // The coil fills its terminal dots white, so green at the centre shows that the mark was
    // painted over the dot.
    EXPECT_EQ(QColor(image.pixel(terminal.x, terminal.y)), QColor(6, 150, 6));
    const QString path = QString::fromUtf8(ZARVO_BINARY_DIR) + "/wiring-objects-demo.png";
    EXPECT_TRUE(image.save(path));
}

// Grabs the two tabs in turn and pastes them side by side, each 380 wide, which makes the 760 of
// the image.
TEST(WiringObjectsDemo, RendersBothPagesOfATimersPropertySheet)
{
    EnsureQtApplication();
    CObjPropertySheetDlg sheet(53, "요소 속성창");
    CObjPropertyValues values;
    values.name = "T_0";
    values.maxCurrent = 100.0f;
    values.maxVoltage = 250.0f;
    values.power = 10.0f;
    values.setValue = 5.0f;
    values.showName = 1;
    sheet.SetValues(values);
    sheet.resize(380, 360);
    sheet.show();
    QImage both(760, 360, QImage::Format_RGB32);
    both.fill(Qt::white);
    QPainter dc(&both);
    for (int page = 0; page < 2; ++page) {
        // The tab has to change before the grab, which captures the sheet as it stands at that
        // moment. Page 1 then lands at x = 380.
        sheet.Tabs().setCurrentIndex(page);
        dc.drawPixmap(page * 380, 0, sheet.grab());
    }
    dc.end();
    sheet.hide();
    EXPECT_TRUE(both.save(QString::fromUtf8(ZARVO_BINARY_DIR) + "/wiring-objects-property-sheet.png"));
}

// Each cursor has a cell 40 wide with a margin of 4, so the third starts at x = 84. The strip's
// width is fixed at 11 cells, so a longer load order would need a wider strip.
TEST(WiringObjectsDemo, RendersTheElevenHotspotCursorsWithTheirHotSpots)
{
    EnsureQtApplication();
    QImage strip(11 * 40, 40, QImage::Format_RGB32);
    strip.fill(QColor(230, 230, 230));
    QPainter dc(&strip);
    int x = 4;
    for (int id : CHotspotCursors::kLoadOrder) {
        QPoint hot;
        // Fills in the hot spot as well as returning the image, so it must run before the red
        // pixel is placed at that spot.
        dc.drawImage(x, 4, CHotspotCursors::DrawCursorImage(id, &hot));
        dc.fillRect(x + hot.x(), 4 + hot.y(), 1, 1, Qt::red);
        x += 40;
    }
    dc.end();
    EXPECT_TRUE(strip.save(QString::fromUtf8(ZARVO_BINARY_DIR) + "/wiring-objects-cursors.png"));
}
