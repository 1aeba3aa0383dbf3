// Painting through the document's index of where roots lie draws exactly what a walk over every
// root draws, after edits made with the mouse and the history.
#include "ViewTestSupport.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <string>
#include <vector>

using namespace view_test;

namespace {

class ViewIndexPainting : public CViewFixture {
protected:
    QImage Paint(const QRegion& region, bool scanEveryRoot)
    {
        QImage image(m_view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        m_view->SetScanEveryRoot(scanEveryRoot);
        {
            QPainter painter(&image);
            m_view->PaintRegion(painter, region);
        }
        m_view->SetScanEveryRoot(false);
        return image;
    }
    void ExpectSamePicture(const std::string& after)
    {
        // The whole window, an area of several pieces, and tiles painted one by one: a root the
        // index had left where it was would be missing from the tile it moved into.
        std::vector<QRegion> regions{QRegion(m_view->viewport()->rect())};
        QRegion pieces(QRect(0, 0, 120, 90));
        pieces += QRect(180, 130, 260, 200);
        pieces += QRect(600, 20, 50, 600);
        regions.push_back(pieces);
        for (int y = 0; y < 700; y += 175)
            for (int x = 0; x < 900; x += 225)
                regions.emplace_back(QRect(x, y, 225, 175));
        for (const QRegion& region : regions) {
            const QImage indexed = Paint(region, false);
            const QImage scanned = Paint(region, true);
            EXPECT_TRUE(indexed == scanned) << "after " << after;
        }
    }
};

} // namespace

TEST_F(ViewIndexPainting, DrawsWhatAWalkOverEveryRootDrawsAfterEdits)
{
    for (int i = 0; i < 12; ++i) {
        CElectricObj* box =
            AddBox(CRect(40 + (i % 4) * 200, 40 + (i / 4) * 200, 130 + (i % 4) * 200, 130 + (i / 4) * 200));
        box->SetName("K" + std::to_string(i));
    }
    AddWire({CPoint(130, 85), CPoint(240, 85)});
    AddWire({CPoint(330, 85), CPoint(330, 285)});
    // Made now, so that every edit below has to keep it current rather than have it made afresh.
    m_doc->GetObjectTree().GetSpatialIndex();
    ExpectSamePicture("the start");

    Drag(QPoint(80, 80), {QPoint(150, 120), QPoint(470, 330)});
    ExpectSamePicture("a drag of an element");
    Undo();
    ExpectSamePicture("undo of the drag");
    Drag(QPoint(240, 85), {QPoint(240, 160), QPoint(240, 600)});
    ExpectSamePicture("a drag of a wire's end");
    CDrawTool::SetCurrentToolId(ToolId::rectangle);
    Drag(QPoint(500, 500), {QPoint(600, 560), QPoint(880, 680)});
    ExpectSamePicture("a rectangle drawn");
    CDrawTool::SetCurrentToolId(ToolId::select);
    Click(QPoint(680, 480));
    Key(Qt::Key_Delete);
    ExpectSamePicture("a delete");
    Undo();
    ExpectSamePicture("undo of the delete");
}
