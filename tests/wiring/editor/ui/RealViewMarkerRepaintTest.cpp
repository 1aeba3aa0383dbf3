// The "On Simulation" marker at the top of a running drawing stays whole when only the area beside
// it is painted again (a part there changes its look in a step, a breaker lever is clicked): the
// repaint clears that area and writes back every object reaching into it, the marker's whole text
// among them.
#include "tests/wiring/editor/ui/RealFrameTestSupport.h"

#include "wiring/editor/ui/CRealView.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

using namespace realframetest;

namespace {

class RealViewMarkerRepaint : public RealFrameFixture {};

} // namespace

TEST_F(RealViewMarkerRepaint, OnSimulationStaysWholeWhenTheAreaBesideItIsPaintedAgain)
{
    m_frame->show();
    QApplication::processEvents();
    ASSERT_TRUE(m_frame->StartSimulation());
    CRealView* view = m_frame->GetView();
    ASSERT_NE(view, nullptr);
    const CSize client = view->GetClientExtent();
    ASSERT_GT(client.cx, 400);
    const QRegion whole(0, 0, client.cx, client.cy);
    QImage full(client.cx, client.cy, QImage::Format_RGB32);
    {
        QPainter painter(&full);
        view->PaintRegion(painter, whole);
    }
    // Areas of a part's size beside the marker's start, over its middle and over its end.
    for (const int left : {60, 120, 180, 240}) {
        SCOPED_TRACE(left);
        QImage shown = full;
        {
            QPainter painter(&shown);
            view->PaintRegion(painter, QRegion(left, 0, 90, 90));
        }
        EXPECT_TRUE(shown == full) << "the area from x " << left << " was painted without the marker's text in it";
    }
    m_frame->StopSimulation();
}
