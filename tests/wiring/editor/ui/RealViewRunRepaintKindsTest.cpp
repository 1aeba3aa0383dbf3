// During a run the wiring view repaints a part only when what it looks like changed: every kind of
// part, its internal circuit shown, goes through a fixed sequence of what a run and a learner do to
// it (its devices' run-time fields as the engine writes them, its buttons pressed and let go, its
// states), and after each change the picture the view repainted is the one a full repaint gives. A
// part whose painting reads something its repaint leaves out keeps its old look on screen until the
// view is scrolled.
#include "model/CCircuitObj.h"
#include "tests/wiring/editor/MouseToolTestSupport.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/devices/CCirDevice.h"
#include "wiring/editor/ui/CRealView.h"
#include "wiring/objects/CHotspot.h"
#include "wiring/objects/CImageProcessing.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CTerminalObj.h"
#include "wiring/parts/PartKindTable.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

class RealViewRunRepaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_context.SetHost(&m_host);
        m_pictures.m_strInstallFolder = ZARVO_BUILD_INSTALL_DIR;
        CImageProcessing::SetServices(&m_pictures);
    }
    void TearDown() override { CImageProcessing::SetServices(nullptr); }

    mousetooltest::CRecordingWiringHost m_host;
    CWiringContext m_context;
    CPictureServices m_pictures;
};

// One thing a run or a learner does to a part, described for the failure message.
struct SRunChange {
    std::string what;
    std::function<void()> apply;
};

// The next change of the fixed sequence: a run-time field of one device, as a step writes it, or a
// press or release of one of the part's buttons, or one of its states.
SRunChange NextRunChange(CTerminalObj& part, std::minstd_rand& random)
{
    const auto pick = [&random](int n) { return n > 0 ? int(random() % unsigned(n)) : 0; };
    const std::vector<ICirDevice*>& devices = part.Devices();
    const int which = pick(10);
    if (which == 0 && !part.Hotspots().empty()) {
        const CHotspot& spot = part.Hotspots()[std::size_t(pick(int(part.Hotspots().size())))];
        const CPoint at = spot.m_rect.Normalized().CenterPoint();
        const int mode = pick(2) == 0 ? 0 : 3;
        return {"button " + std::to_string(spot.m_nId) + (mode == 0 ? " pressed" : " let go"),
                [&part, at, mode] { part.OnMouse(1, at.x, at.y, nullptr, nullptr, mode); }};
    }
    if (which == 1) {
        const SPartKindRow* row = FindPartKindRow(part.GetKind());
        if (row && !row->states.empty()) {
            const std::int32_t state = row->states[std::size_t(pick(int(row->states.size())))].state;
            return {"state " + std::to_string(state), [&part, state] { part.SetState(state); }};
        }
    }
    if (devices.empty())
        return {"nothing", [] {}};
    const int d = pick(int(devices.size()));
    CCircuitObj& c = devices[std::size_t(d)]->GetCircuitObj();
    const std::string device = "device " + std::to_string(d) + " ";
    const int v = pick(3);
    switch (pick(12)) {
    case 0: return {device + "state " + std::to_string(v), [&c, v] { c.SetState(v); }};
    case 1: return {device + "powered " + std::to_string(v % 2), [&c, v] { c.SetPowered(v % 2); }};
    case 2: return {device + "in a path " + std::to_string(v % 2), [&c, v] { c.SetInPath(v % 2); }};
    case 3: return {device + "accumulator " + std::to_string(v), [&c, v] { c.SetAccumulator(v); }};
    case 4: return {device + "latch " + std::to_string(v - 1), [&c, v] { c.SetLatch(v - 1); }};
    case 5: return {device + "set value " + std::to_string(v), [&c, v] { c.SetSetValue(v); }};
    case 6: return {device + "tripped " + std::to_string(v % 2), [&c, v] { c.SetTripped(v % 2); }};
    case 7: return {device + "operated " + std::to_string(v % 2), [&c, v] { c.SetOperated(v % 2); }};
    case 8: {
        const int t = pick(c.GetTerminalCount());
        return {device + "fed through input " + std::to_string(t), [&c, t] { c.NoteInputFed(t); }};
    }
    case 9: return {device + "measures cleared (a step begins)", [&c] { c.ResetMeasureTerminals(); }};
    case 10: {
        auto* placed = dynamic_cast<CCirDevice*>(&c);
        const std::int32_t position = v + 1;
        return {device + "position " + std::to_string(position), [placed, position] {
                    if (placed)
                        placed->SetPosition(position);
                }};
    }
    default: return {device + "present voltage " + std::to_string(12 * v), [&c, v] { c.SetPresentVoltage(12 * v); }};
    }
}

} // namespace

TEST_F(RealViewRunRepaint, EveryPartIsSeenAsItIsAfterEveryChangeOfARun)
{
    constexpr int kChangesPerKind = 80;
    std::ostringstream stale;
    int kinds = 0;
    for (const SPartKindRow& row : AllPartKindRows()) {
        CRealDoc doc;
        CRealView view;
        view.resize(480, 420);
        view.show();
        view.SetDocument(&doc);
        doc.SetZoom(0.75f);
        view.OnInitialUpdate();
        view.ScrollToDevicePosition(CPoint(0, 0));
        std::unique_ptr<CObj> made = doc.GetFactory().CreateObjectByType(row.kind, 1, 1);
        auto* part = dynamic_cast<CTerminalObj*>(made.get());
        if (!part)
            continue;
        ++kinds;
        part->MoveTo(CRect(40, 40, 40 + row.width, 40 + row.height), 0);
        part->SetHideInternalCircuit(0);
        doc.AddRootObject(std::move(made));
        doc.LayOutLabels();

        const CSize client = view.GetClientExtent();
        const QRegion whole(0, 0, client.cx, client.cy);
        QImage shown(client.cx, client.cy, QImage::Format_RGB32);
        QImage full(client.cx, client.cy, QImage::Format_RGB32);
        part->SetSimulating(1);
        doc.SetSimulating(1);
        view.InvalidateSimulationView();
        {
            QPainter painter(&shown);
            view.PaintRegion(painter, whole);
        }
        view.TakeDirtyRegion();
        std::minstd_rand random(unsigned(row.kind) * 7919u + 1u);
        std::string history;
        for (int i = 0; i < kChangesPerKind; ++i) {
            const SRunChange change = NextRunChange(*part, random);
            change.apply();
            history += "\n    " + change.what;
            view.InvalidateSimulationView();
            {
                QPainter painter(&shown);
                view.PaintRegion(painter, view.TakeDirtyRegion());
            }
            {
                QPainter painter(&full);
                view.PaintRegion(painter, whole);
            }
            if (shown != full) {
                stale << "\n  kind " << row.kind << " (" << row.stem << ") after:" << history;
                break;
            }
        }
        part->SetSimulating(0);
        doc.SetSimulating(0);
        view.SetDocument(nullptr);
    }
    EXPECT_EQ(kinds, 79);
    EXPECT_TRUE(stale.str().empty()) << "parts shown with an old look:" << stale.str();
}
