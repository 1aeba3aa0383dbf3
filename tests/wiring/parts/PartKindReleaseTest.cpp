// A click that adds a part to the selection or takes it out (Ctrl held) ends with the selection
// release instead of the plain one. Either release must end a press in the same way, or a start
// button clicked with Ctrl stays pressed for good.
#include "PartKindTestSupport.h"

#include "tests/support/QtTestApp.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/CPartFactory.h"
#include "wiring/parts/CPartKind.h"
#include "wiring/parts/PartKindTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace partstest;

namespace {

// The releases as the wiring editor sends them through a part's hit test.
constexpr int kReleasePlain = 3;
constexpr int kReleaseSelecting = 4;

class PartKindRelease : public ::testing::Test {
protected:
    PartKindRelease()
    {
        EnsureQtApplication();
        m_context.SetHost(&m_host);
    }

    std::unique_ptr<CPartKind> MakePlaced(const SPartKindRow& row, std::int32_t simulating)
    {
        std::unique_ptr<CPartKind> part = MakeFactoryPartAt(m_factory, row.kind, 0, 0);
        if (part && simulating)
            part->SetSimulating(1);
        return part;
    }

    // The middle of hotspot h, or with h < 0 a point of the picture off every hotspot.
    static CPoint ReleasePointOf(CPartKind& part, int h)
    {
        if (h >= 0)
            return part.Hotspots().at(static_cast<std::size_t>(h)).m_rect.Normalized().CenterPoint();
        const CRect r = part.GetObjRect();
        for (int y = r.top + 1; y < r.bottom; y += 3)
            for (int x = r.left + 1; x < r.right; x += 3)
                if (!part.HotspotAt(x, y))
                    return {x, y};
        return {r.left, r.top};
    }

    // Pressed on hotspot h, released at `where` with the release given; what the part then shows
    // and conducts.
    std::string PressAndRelease(const SPartKindRow& row, std::int32_t simulating, int h, int where, int release)
    {
        const std::unique_ptr<CPartKind> part = MakePlaced(row, simulating);
        const CPoint press = ReleasePointOf(*part, h);
        part->HitTest(press.x, press.y, nullptr, &m_view, 0);
        const CPoint up = ReleasePointOf(*part, where);
        part->HitTest(up.x, up.y, nullptr, &m_view, release);
        std::string shown = "state " + std::to_string(part->GetState()) + ":";
        for (const std::string& path : PartConductingPaths(*part))
            shown += " " + path;
        if (simulating)
            part->SetSimulating(0);
        return shown;
    }

    CWiringContext m_context;
    PartTestHost m_host;
    CPlainRealView m_view;
    CPartFactory m_factory;
};

} // namespace

TEST_F(PartKindRelease, TheSelectingReleaseEndsAPressAsThePlainReleaseDoesOnEveryHotspotOfEveryKind)
{
    int checked = 0;
    for (const SPartKindRow& row : AllPartKindRows()) {
        if (!CPartFactory::IsKnownObjectKind(row.kind) || row.hotspots.empty())
            continue;
        for (std::int32_t simulating = 0; simulating <= 1; ++simulating) {
            for (int h = 0; h < static_cast<int>(row.hotspots.size()); ++h) {
                for (const int where : {h, -1}) {
                    SCOPED_TRACE(std::string(row.className) + " hotspot " + std::to_string(h) + " released at " +
                                 std::to_string(where) + (simulating ? " simulating" : ""));
                    EXPECT_EQ(PressAndRelease(row, simulating, h, where, kReleaseSelecting),
                              PressAndRelease(row, simulating, h, where, kReleasePlain));
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 0);
}

// The learner's steps: a part is selected, then a start button is clicked with Ctrl during a run.
TEST_F(PartKindRelease, AStartButtonClickedWithCtrlSpringsBack)
{
    const SPartKindRow* row = FindPartKindRow(22);
    ASSERT_NE(row, nullptr);
    const std::unique_ptr<CPartKind> button = MakePlaced(*row, 1);
    const CPoint p = ReleasePointOf(*button, 0);
    const std::int32_t atRest = button->GetState();
    button->HitTest(p.x, p.y, nullptr, &m_view, 0);
    ASSERT_NE(button->GetState(), atRest);
    button->HitTest(p.x, p.y, nullptr, &m_view, kReleaseSelecting);
    EXPECT_EQ(button->GetState(), atRest);
    button->SetSimulating(0);
}
