// The part palette's preview: where the chosen part stands, the drop request it writes for a wiring
// view, the drag's MIME record, and the popup's zoom and view choices.
#include "wiring/editor/CRealPartCatalogue.h"
#include "wiring/editor/CRealPartDragData.h"
#include "wiring/editor/CRealShareSlots.h"
#include "wiring/editor/ui/cRealElementView.h"
#include "wiring/objects/CImageProcessing.h"
#include "wiring/objects/CObj.h"
#include "wiring/parts/CPartFactory.h"
#include "wiring/parts/CPartPictureCache.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QMimeData>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Previews parts in a pane of known size and plays the mouse on it. The drop slot is reached
// through static calls and outlives a test, so it is emptied both before and after; otherwise a
// request left by one test could satisfy or spoil the next.
class RealPartPalettePreview : public ::testing::Test {
protected:
    static constexpr int kContactor = 43;

    void SetUp() override
    {
        CRealShareSlots::Set(CRealShareSlots::kDropSlot, "");
        m_preview.resize(400, 300);
    }
    void TearDown() override { CRealShareSlots::Set(CRealShareSlots::kDropSlot, ""); }

    // A client point inside the previewed part.
    QPoint PartCentre()
    {
        // The part's rectangle is in page units while mouse events carry client pixels, so the
        // centre is multiplied by the zoom. In the 400 by 300 pane at zoom 0.75, page centre (266,
        // 200) becomes client point (199, 150).
        const CRect r = m_preview.GetPartRect();
        const float zoom = m_preview.GetZoom();
        return {int((r.left + r.right) / 2 * zoom), int((r.top + r.bottom) / 2 * zoom)};
    }
    void SendMouse(QEvent::Type type, QPoint at)
    {
        // Qt's button state on a release no longer includes the button that went up, so the held
        // set is empty there and holds the left button for other events. sendEvent delivers at
        // once, and the slot can be read on the next line.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, m_preview.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&m_preview, &event);
    }

    cRealElementView m_preview;
};

} // namespace

TEST_F(RealPartPalettePreview, ThePartIsMadeThroughTheFactoryAndCentredOnThePage)
{
    m_preview.SetSelectedKind(kContactor);
    CObj* part = m_preview.GetPart();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetKind(), kContactor);
    EXPECT_EQ(part->IsInternalCircuitHidden(), 1);
    CPartFactory factory;
    // A second part from a separate factory gives the natural size to compare with, so the preview
    // may move the part but not resize it.
    const CRect own = factory.CreateObjectByType(kContactor, 0, 1)->GetObjRect().Normalized();
    // 400 x 300 pixels at zoom 0.75 is a page of 533 x 400 whose centre is (266, 200).
    const CRect r = m_preview.GetPartRect();
    EXPECT_EQ(r.left, 266 - own.Width() / 2);
    EXPECT_EQ(r.top, 200 - own.Height() / 2);
    EXPECT_EQ(r.Width(), own.Width());
    EXPECT_EQ(r.Height(), own.Height());
    // The rectangle the view reports and the part's own must agree, since PartCentre aims by the
    // view's.
    EXPECT_EQ(part->GetObjRect().Normalized(), r);
}

TEST_F(RealPartPalettePreview, APressOnThePartRequestsItsDropAndAnyReleaseWithdrawsIt)
{
    m_preview.SetSelectedKind(kContactor);
    SendMouse(QEvent::MouseButtonPress, PartCentre());
    EXPECT_EQ(CRealShareSlots::Get(CRealShareSlots::kDropSlot), "true 43");
    SendMouse(QEvent::MouseButtonRelease, PartCentre());
    EXPECT_EQ(CRealShareSlots::Get(CRealShareSlots::kDropSlot), "");

    // Fills the slot by hand, with no press before it, and releases at a corner off the part: the
    // request must go wherever the button comes up.
    CRealShareSlots::Set(CRealShareSlots::kDropSlot, "true 43");
    SendMouse(QEvent::MouseButtonRelease, {1, 1});
    EXPECT_EQ(CRealShareSlots::Get(CRealShareSlots::kDropSlot), "");
}

TEST_F(RealPartPalettePreview, APressBesideThePartOrWithoutOneRequestsNothing)
{
    m_preview.SetSelectedKind(kContactor);
    SendMouse(QEvent::MouseButtonPress, {1, 1});
    EXPECT_EQ(CRealShareSlots::Get(CRealShareSlots::kDropSlot), "");
    // Kind 0 takes the part away. The next press lands in the middle of the pane, where the
    // contactor stood a moment ago, so an empty slot shows that no old rectangle is still being
    // hit.
    m_preview.SetSelectedKind(0);
    SendMouse(QEvent::MouseButtonPress, {200, 150});
    EXPECT_EQ(CRealShareSlots::Get(CRealShareSlots::kDropSlot), "");
}

TEST_F(RealPartPalettePreview, TheDragRecordCarriesThePreviewedKind)
{
    // With no part chosen there is no record to drag and the result is null. The caller owns what
    // is returned, hence the unique_ptr around both calls.
    EXPECT_EQ(std::unique_ptr<QMimeData>(m_preview.CreateDragMimeData()), nullptr);
    m_preview.SetSelectedKind(68);
    std::unique_ptr<QMimeData> data(m_preview.CreateDragMimeData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(CRealPartDragData::ReadMimeData(data.get()), 68);
}

TEST_F(RealPartPalettePreview, ZoomChoicesStepByAQuarterAndKeepThePreviousScale)
{
    using V = cRealElementView;
    struct Step {
        int id;
        float zoom;
        float previous;
    };
    // The steps run on one view, so each row starts from the row before it and their order
    // matters. Zooming out stops at 0.25, yet the fifth step still records 0.25 as the previous
    // scale and the earlier 0.5 is lost. Going back does not swap the two: from 0.5 with previous
    // 0.25 it gives 0.25 and 0.25. The 100 choice returns to the starting 0.75. Quarters are exact
    // in a float, so comparing with EXPECT_EQ holds.
    const Step steps[] = {
        {V::kZoomInId, 1.0f, 0.75f},  {V::kZoomOutId, 0.75f, 1.0f},       {V::kZoomOutId, 0.5f, 0.75f},
        {V::kZoomOutId, 0.25f, 0.5f}, {V::kZoomOutId, 0.25f, 0.25f},      {V::kPreviousZoomId, 0.25f, 0.25f},
        {V::kZoomInId, 0.5f, 0.25f},  {V::kPreviousZoomId, 0.25f, 0.25f}, {V::kPreviousZoomId, 0.25f, 0.25f},
        {V::kZoomInId, 0.5f, 0.25f},  {V::kZoom100Id, 0.75f, 0.5f},       {V::kPreviousZoomId, 0.5f, 0.5f},
    };
    EXPECT_EQ(m_preview.GetZoom(), 0.75f);
    int n = 0;
    for (const Step& s : steps) {
        m_preview.OnMenuCommand(s.id);
        EXPECT_EQ(m_preview.GetZoom(), s.zoom) << "step " << n;
        EXPECT_EQ(m_preview.GetPreviousZoom(), s.previous) << "step " << n;
        ++n;
    }
}

TEST_F(RealPartPalettePreview, TheInternalCircuitChoiceTogglesWhatThePartShows)
{
    m_preview.SetSelectedKind(kContactor);
    m_preview.OnMenuCommand(cRealElementView::kInternalCircuitId);
    // The choice must reach both the view's own flag and the part already standing in the preview.
    EXPECT_EQ(m_preview.GetHideInternal(), 0);
    EXPECT_EQ(m_preview.GetPart()->IsInternalCircuitHidden(), 0);
    m_preview.OnMenuCommand(cRealElementView::kInternalCircuitId);
    EXPECT_EQ(m_preview.GetPart()->IsInternalCircuitHidden(), 1);
}

TEST_F(RealPartPalettePreview, TheDescriptionIsAskedForThePreviewedPartOrNone)
{
    std::vector<int> described;
    // Records 0 when the handler is given a null part, so the list also proves that it is called
    // when nothing is previewed.
    m_preview.SetDescriptionHandler([&](CObj* part) { described.push_back(part ? part->GetKind() : 0); });
    m_preview.OnMenuCommand(cRealElementView::kDescriptionId);
    m_preview.SetSelectedKind(kContactor);
    m_preview.OnMenuCommand(cRealElementView::kDescriptionId);
    EXPECT_EQ(described, (std::vector<int>{0, kContactor}));
}

namespace {
// The box of everything drawn on the preview's white page, in client pixels.
QRect PreviewInkBox(const QImage& image)
{
    // Starts as a null rectangle, which takes on the first pixel united with it; an entirely white
    // image therefore returns an empty box. The mask drops the alpha byte, and any shade other
    // than pure white counts as drawn.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu)
                box |= QRect(x, y, 1, 1);
    return box;
}
} // namespace

// The fault: the palette's preview drew every part at its zoom, so a part wider than the pane
// (the three-phase motor) was cut off at both sides. Every kind of the palette, in the pane as the
// main window first lays it out, is drawn whole, with a margin, and a press on it still picks it.
TEST_F(RealPartPalettePreview, EveryPartOfThePaletteIsShownWholeInANarrowPane)
{
    CPictureServices pictures;
    pictures.m_strInstallFolder = std::string(ZARVO_BINARY_DIR) + "/share/zarvo";
    ASSERT_TRUE(std::filesystem::exists(pictures.m_strInstallFolder + "/data/Push_Switch_01.kgb"));
    // Pictures cached earlier in the process must not stand in for those of this install folder.
    CPartPictureCache::Clear();
    CImageProcessing::SetServices(&pictures);
    m_preview.resize(200, 240);
    for (const SRealCatalogueGroup& group : CRealPartCatalogue::Groups())
        for (const SRealCatalogueItem& item : group.items) {
            m_preview.SetSelectedKind(item.kind);
            // A QImage made from a size has undefined pixels, so Render has to paint the white
            // page over all of it, or the leftovers would count as ink.
            QImage image(m_preview.size(), QImage::Format_RGB32);
            {
                // The inner scope ends the painter before the pixels are read.
                QPainter painter(&image);
                m_preview.Render(painter);
            }
            const QRect ink = PreviewInkBox(image);
            ASSERT_FALSE(ink.isEmpty()) << item.kind;
            // Ink must keep off the outermost pixels: in a 200 by 240 image it may span x 1 to 198
            // and y 1 to 238. A part that touches the edge cannot be told from one cut off there.
            EXPECT_TRUE(image.rect().adjusted(1, 1, -1, -1).contains(ink))
                << "kind " << item.kind << " drawn over " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                << ink.height();
            // The ink box is already in client pixels, so its centre needs no zoom. The press must
            // find the part at the scale it was drawn, not at its natural size.
            SendMouse(QEvent::MouseButtonPress, ink.center());
            EXPECT_EQ(CRealShareSlots::Get(CRealShareSlots::kDropSlot), "true " + std::to_string(item.kind));
            // Withdraws the request, so the next kind starts with an empty slot.
            SendMouse(QEvent::MouseButtonRelease, ink.center());
        }
    m_preview.SetSelectedKind(0); // the part goes while its pictures' services are there
    // The services are a local of this test, so the pointer to them is taken back before they go
    // out of scope.
    CImageProcessing::SetServices(nullptr);
    CPartPictureCache::Clear();
}
