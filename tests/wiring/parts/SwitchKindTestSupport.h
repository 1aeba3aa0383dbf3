#pragma once
// A bench for the switch and sensor kinds: parts made by the factory and placed on the sheet, a host
// that records the sounds and the cursors they set, and the mouse as the wiring editor gives it to a
// part (through the part's hit test): over a hotspot, on the picture off every hotspot, or outside
// the picture.
#include "PartKindTestSupport.h"

#include "tests/support/QtTestApp.h"
#include "wiring/devices/CCirDevice.h"
#include "wiring/objects/CHotspotCursors.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/CPartFactory.h"
#include "wiring/parts/CPartKind.h"
#include "wiring/parts/PartKindTable.h"

#include <QCursor>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace switchtest {

class SwitchTestHost : public partstest::PartTestHost {
public:
    void SetCursor(const QCursor& cursor) override
    {
        partstest::PartTestHost::SetCursor(cursor);
        cursors.push_back(cursor);
    }
    std::vector<QCursor> cursors;
};

// Where a mouse event happens: hotspot i (by its place in the part's hotspot array), or these.
constexpr int kOffHotspot = -100;
constexpr int kOutside = -101;

class SwitchKindBench : public ::testing::Test {
protected:
    SwitchKindBench()
    {
        EnsureQtApplication();
        m_context.SetHost(&m_host);
    }

    // A new part of the kind, named and in its initial state, with its picture's top-left at (x, y).
    std::unique_ptr<CPartKind> MakePart(int kind, int x = 0, int y = 0)
    {
        return partstest::MakeFactoryPartAt(m_factory, kind, x, y);
    }

    static CPoint PointAt(CPartKind& part, int where)
    {
        const CRect r = part.GetObjRect();
        if (where == kOutside)
            return {r.right + 40, r.bottom + 40};
        if (where == kOffHotspot) {
            for (int y = r.top + 1; y < r.bottom; y += 3)
                for (int x = r.left + 1; x < r.right; x += 3)
                    if (!part.HotspotAt(x, y))
                        return {x, y};
            ADD_FAILURE() << "no point off the hotspots";
            return {};
        }
        const CRect h = part.Hotspots().at(static_cast<std::size_t>(where)).m_rect.Normalized();
        return {(h.left + h.right) / 2, (h.top + h.bottom) / 2};
    }

    // The mouse as the editor sends it: through the part's hit test.
    void Mouse(CPartKind& part, int where, int mode)
    {
        const CPoint p = PointAt(part, where);
        part.HitTest(p.x, p.y, nullptr, &m_view, mode);
    }
    void Click(CPartKind& part, int where)
    {
        Mouse(part, where, 0);
        Mouse(part, where, 3);
    }

    // The cursor a hotspot type gives on an unturned part.
    QCursor CursorOfType(int type) { return *m_context.Cursors().Get(HotspotCursorFor(type, 0)); }

    // "d:a-b" for every pair of terminals a < b of device d that conduct (either way).
    static std::set<std::string> ConductingPairs(CPartKind& part)
    {
        std::set<std::string> pairs;
        for (std::size_t d = 0; d < part.Devices().size(); ++d) {
            CCircuitObj& obj = part.Devices()[d]->GetCircuitObj();
            auto& device = dynamic_cast<CCirDevice&>(obj);
            const int n = device.GetTerminalCount();
            for (int a = 0; a < n; ++a)
                for (int b = a + 1; b < n; ++b)
                    if (device.GetLinkedTerminal(device.GetTerminal(a), 0) == b ||
                        device.GetLinkedTerminal(device.GetTerminal(b), 0) == a)
                        pairs.insert(std::to_string(d) + ":" + std::to_string(a) + "-" + std::to_string(b));
        }
        return pairs;
    }

    static std::int32_t DevicePosition(CPartKind& part, int device)
    {
        return dynamic_cast<CCirDevice&>(part.Devices().at(static_cast<std::size_t>(device))->GetCircuitObj())
            .GetPosition();
    }

    CWiringContext m_context;
    SwitchTestHost m_host;
    CPlainRealView m_view;
    CPartFactory m_factory;
};

} // namespace switchtest
