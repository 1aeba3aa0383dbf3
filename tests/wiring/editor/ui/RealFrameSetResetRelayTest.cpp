// The set-reset relay in a running wiring window, seen as the window repaints it step by step: its
// set coil is drawn pulled in while the set button is held and released once it is let go, its reset
// coil likewise, while the latch keeps the lamp on its contact lit until the reset.
#include "tests/wiring/editor/ui/RealFrameTestSupport.h"
#include "tests/wiring/objects/WireTestSupport.h"

#include "wiring/editor/CCommand_m.h"
#include "wiring/editor/ui/CRealView.h"
#include "wiring/objects/CHotspot.h"
#include "wiring/objects/CTerminalObj.h"
#include "wiring/parts/CPartFactory.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

using namespace realframetest;

namespace {

// Kinds: 1 the DC source, 22 the push switch (its second device the make contact), 67 the red
// lamp, 74 the set-reset relay (devices: contact A, contact B, the input unit).
constexpr int kSrDcSourceKind = 1;
constexpr int kSrPushSwitchKind = 22;
constexpr int kSrRedLampKind = 67;
constexpr int kSrRelayKind = 74;

class SetResetRelay : public RealFrameFixture {
protected:
    CTerminalObj* Part(int kind, CPoint topLeft)
    {
        CObjInfo info;
        m_doc.GetDefaultInfo(info);
        std::unique_ptr<CObj> part =
            dynamic_cast<CPartFactory&>(m_doc.GetFactory()).CreateObjectByType(kind, 1, 1, &info);
        part->MoveTo(CRect(topLeft, part->GetObjRect().Normalized().Size()), 0);
        return dynamic_cast<CTerminalObj*>(m_doc.AddRootObject(std::move(part)));
    }
    static CPoint TerminalOf(CTerminalObj& part, std::size_t device, int terminal)
    {
        return part.Devices().at(device)->GetCircuitObj().GetTerminal(terminal)->GetPosition();
    }
    void Join(CPoint a, CPoint b, int below)
    {
        m_doc.AddRootObject(
            wiretest::MakeWireThrough(m_frame->GetView()->GetCommand(), {a, {a.x, below}, {b.x, below}, b}));
    }
    // A press or release of the left button over the part's button, as the window hands it on,
    // and the window's repaint of what it changed before the next step comes.
    void Mouse(CTerminalObj& button, bool press)
    {
        CRealView& view = *m_frame->GetView();
        CPoint at = button.Hotspots().front().m_rect.Normalized().CenterPoint();
        view.ViewLPtoDP(&at, 1);
        const QPointF local(at.x, at.y);
        QMouseEvent event(press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, local,
                          view.viewport()->mapToGlobal(local), Qt::LeftButton, press ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
        QPainter painter(&m_shown);
        view.PaintRegion(painter, view.TakeDirtyRegion());
    }
    // A step of the run (a tick of the clock), then the areas it changed painted onto what the
    // window shows.
    void Step()
    {
        m_frame->StepSimulation();
        QPainter painter(&m_shown);
        m_frame->GetView()->PaintRegion(painter, m_frame->GetView()->TakeDirtyRegion());
    }
    QImage FullRepaint()
    {
        QImage full(m_shown.size(), QImage::Format_RGB32);
        QPainter painter(&full);
        m_frame->GetView()->PaintRegion(painter, QRegion(full.rect()));
        return full;
    }
    // The red pixels of the window inside the part.
    int RedIn(const QImage& image, const CTerminalObj& part)
    {
        const CRect r = part.GetObjRect().Normalized();
        CPoint corners[2] = {CPoint(r.left, r.top), CPoint(r.right, r.bottom)};
        m_frame->GetView()->ViewLPtoDP(corners, 2);
        int red = 0;
        for (int y = std::max(corners[0].y, 0); y < std::min(corners[1].y, image.height()); ++y)
            for (int x = std::max(corners[0].x, 0); x < std::min(corners[1].x, image.width()); ++x) {
                const QRgb c = image.pixel(x, y);
                red += qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80 ? 1 : 0;
            }
        return red;
    }

    QImage m_shown;
};

} // namespace

TEST_F(SetResetRelay, TheSetCoilIsSeenReleasedOnceItsButtonIsLetGo)
{
    CTerminalObj* source = Part(kSrDcSourceKind, CPoint(40, 300));
    CObjInfo info = source->Info();
    info.SetPresentVoltage(24);
    info.SetMaxVoltage(24);
    source->SetInfo(info);
    CTerminalObj* relay = Part(kSrRelayKind, CPoint(300, 60));
    CTerminalObj* set = Part(kSrPushSwitchKind, CPoint(40, 40));
    CTerminalObj* reset = Part(kSrPushSwitchKind, CPoint(140, 40));
    CTerminalObj* lamp = Part(kSrRedLampKind, CPoint(560, 60));
    // The unit fed on its supply input and common; the supply drives the set input through one
    // button and the reset input through the other; contact A switches the lamp.
    Join(TerminalOf(*source, 0, 0), TerminalOf(*relay, 2, 0), 400);
    Join(TerminalOf(*source, 0, 1), TerminalOf(*relay, 2, 3), 410);
    Join(TerminalOf(*source, 0, 0), TerminalOf(*set, 1, 0), 420);
    Join(TerminalOf(*set, 1, 1), TerminalOf(*relay, 2, 2), 430);
    Join(TerminalOf(*source, 0, 0), TerminalOf(*reset, 1, 0), 440);
    Join(TerminalOf(*reset, 1, 1), TerminalOf(*relay, 2, 1), 450);
    Join(TerminalOf(*source, 0, 0), TerminalOf(*relay, 0, 2), 460);
    Join(TerminalOf(*relay, 0, 1), TerminalOf(*lamp, 0, 0), 470);
    Join(TerminalOf(*lamp, 0, 1), TerminalOf(*source, 0, 1), 480);
    relay->SetHideInternalCircuit(0);
    m_frame->resize(900, 700);
    m_frame->show();
    QApplication::processEvents();

    ASSERT_TRUE(m_frame->StartSimulation());
    const CSize client = m_frame->GetView()->GetClientExtent();
    m_shown = QImage(client.cx, client.cy, QImage::Format_RGB32);
    m_shown = FullRepaint();
    Step();
    Step();
    const int redAtRest = RedIn(m_shown, *relay);
    const auto lit = [&] { return lamp->GetState() >= 2; };
    ASSERT_FALSE(lit());

    Mouse(*set, true);
    Step();
    Step();
    ASSERT_TRUE(lit()) << "the set input latches the relay";
    const int redWhileSet = RedIn(m_shown, *relay);
    EXPECT_GT(redWhileSet, redAtRest) << "the set coil is seen pulled in while set is supplied";
    EXPECT_EQ(m_shown, FullRepaint());

    Mouse(*set, false);
    Step();
    Step();
    EXPECT_TRUE(lit()) << "the latch holds the lamp";
    EXPECT_LT(RedIn(m_shown, *relay), redWhileSet) << "the set coil is seen released";
    EXPECT_EQ(m_shown, FullRepaint()) << "the window shows the relay as it is";

    Mouse(*reset, true);
    Step();
    Step();
    EXPECT_FALSE(lit());
    const int redWhileReset = RedIn(m_shown, *relay);
    EXPECT_EQ(m_shown, FullRepaint());

    Mouse(*reset, false);
    Step();
    Step();
    EXPECT_FALSE(lit());
    EXPECT_LT(RedIn(m_shown, *relay), redWhileReset) << "the reset coil is seen released";
    EXPECT_EQ(m_shown, FullRepaint()) << "the window shows the relay as it is";
    m_frame->StopSimulation();
}
