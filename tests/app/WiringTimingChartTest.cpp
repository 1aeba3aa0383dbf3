// The timing chart of a wiring run, opened from the main frame as the learner opens it: every switch
// the learner operates by hand is drawn on while its kind calls it operated or on (held, flipped,
// turned, latched, a breaker on), whatever it stood at when the run started, and off again once it
// is back at rest, as the schematic's chart draws a pushed switch. The parts are operated as the learner operates them:
// a push button through the wiring view, the other kinds through their own mouse reaction on their operating spots.
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "app/chart/CChartMain.h"
#include "app/chart/CTimingChartModel.h"
#include "app/project/CProjectHost.h"
#include "app/project/CProjectWorkspace.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/CommandIds.h"
#include "platform/doc/MessageIds.h"
#include "platform/settings/CSettings.h"
#include "tests/app/ProgramTestSupport.h"
#include "tests/support/QtTestApp.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/ui/CRealFrame.h"
#include "wiring/editor/ui/CRealView.h"
#include "wiring/objects/CObjInfo.h"
#include "wiring/parts/CPartFactory.h"
#include "wiring/parts/CPartKind.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

class WiringTimingChart : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        ASSERT_TRUE(StartProgramWithOwnSettings(app, settingsDir.filePath("Zarvo.ini"), prompt));
        frame = app.GetMainFrame();
        frame->resize(1280, 1024);
        frame->show();
        // The new-file dialog's third entry is the wiring drawing.
        frame->GetProjectHost().GetWorkspace().SetNewFileDialog([] { return std::optional<int>(3); });
        ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::FileNew));
        window = dynamic_cast<CRealFrame*>(frame->GetActiveChild());
        ASSERT_NE(window, nullptr);
        window->showMaximized();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (frame && frame->IsSimulating())
            frame->OnSimulationStop();
    }

    // A part as the palette's drop makes it, renamed as the learner renames it in its properties.
    CPartKind* Place(int kind, CPoint topLeft, const std::string& name)
    {
        CRealDoc& doc = *window->GetDocument();
        CObjInfo info;
        doc.GetDefaultInfo(info);
        std::unique_ptr<CObj> made =
            dynamic_cast<CPartFactory&>(doc.GetFactory()).CreateObjectByType(kind, 1, 1, &info);
        made->MoveTo(CRect(topLeft, made->GetObjRect().Normalized().Size()), 0);
        auto* part = dynamic_cast<CPartKind*>(doc.AddRootObject(std::move(made)));
        if (!part)
            return nullptr;
        CObjInfo named = part->Info();
        named.SetName(name);
        part->SetInfo(named);
        return part;
    }
    // Started, paused so that the clock ticks only when the test ticks it, and the chart opened.
    void StartAndOpenTheChart() { ASSERT_TRUE(StartPausedRunWithChart(*frame)); }
    void Tick(int n) { TickClock(*frame, n); }
    // The trace of the name as a text of its samples, '1' on and '0' off; "missing" without one.
    std::string Trace(const std::string& name) { return ChartTraceText(frame->GetChart().GetModel(), name); }
    // A point of the hotspot with the id that the part's first-match search gives to it.
    static std::optional<CPoint> SpotOf(CPartKind& part, int id)
    {
        for (const CHotspot& h : part.Hotspots()) {
            if (h.m_nId != id)
                continue;
            const CRect r = h.m_rect.Normalized();
            for (int y = r.top + 1; y < r.bottom; ++y)
                for (int x = r.left + 1; x < r.right; ++x)
                    if (const CHotspot* first = part.HotspotAt(x, y); first && first->m_nId == id)
                        return CPoint(x, y);
        }
        return std::nullopt;
    }
    QPoint ClientOf(CPoint page) const
    {
        return window->GetView()->GetScreenTransform().map(QPointF(page.x, page.y)).toPoint();
    }
    void Mouse(QEvent::Type type, QPoint at)
    {
        QWidget* port = window->GetView()->viewport();
        QMouseEvent event(type, QPointF(at), port->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(port, &event);
    }

    QTemporaryDir settingsDir; // outlives the application, which writes its settings when it ends
    CSimulatorApp app;
    CScriptedPrompt* prompt = nullptr;
    CMainFrame* frame = nullptr;
    CRealFrame* window = nullptr;
};

// Kind 22 is the push button: pressed while the left button is held on its head.
constexpr int kChartPushButtonKind = 22;

} // namespace

// The reported case: in the wiring run the push button's trace stayed flat while it was held.
TEST_F(WiringTimingChart, APressedButtonRisesWhileItIsHeld)
{
    CPartKind* button = Place(kChartPushButtonKind, CPoint(200, 150), "PB1");
    ASSERT_NE(button, nullptr);
    const std::optional<CPoint> head = SpotOf(*button, 1);
    ASSERT_TRUE(head.has_value());
    StartAndOpenTheChart();
    Tick(2);
    const QPoint at = ClientOf(*head);
    ASSERT_TRUE(window->GetView()->viewport()->rect().contains(at));
    Mouse(QEvent::MouseButtonPress, at);
    ASSERT_EQ(button->GetState(), 2) << "the press reaches the button";
    Tick(3);
    Mouse(QEvent::MouseButtonRelease, at);
    ASSERT_EQ(button->GetState(), 1) << "the release lets it spring back";
    Tick(3);
    EXPECT_EQ(Trace("PB1"), "00111000");
    EXPECT_EQ(prompt->GetCount(), 0u);
}

// Each hand-operated kind, in one drawing, operated in turn by its own mouse reaction with a tick
// after every operation. A trace is on from the first sample after the operation that moves the
// switch's contacts away from where they stood at the start, and off from the one after it is back:
// the expected marks follow the kinds' state tables (which contacts each state closes), not the
// program. Each switch is brought back to where it started before the next is operated, so the
// other switches' traces stay off all along; nothing is said.
TEST_F(WiringTimingChart, EveryHandSwitchIsDrawnOnWhileItStandsOperated)
{
    constexpr int kPress = CPartKind::kMousePress;
    constexpr int kRelease = CPartKind::kMouseRelease;
    struct Operation {
        int hotspot; // the id of the operating spot
        int mode;
        char trace; // the switch's mark in the sample after the operation
    };
    struct Case {
        int kind;
        const char* what;
        std::vector<Operation> operations;
    };
    const std::vector<Case> cases = {
        {22, "push button, held then let go", {{1, kPress, '1'}, {1, kRelease, '0'}}},
        {24, "foot switch, held then let go", {{1, kPress, '1'}, {1, kRelease, '0'}}},
        {25,
         "lever limit switch, pushed from the left, then from the right",
         {{2, kPress, '1'}, {2, kRelease, '0'}, {3, kPress, '1'}, {3, kRelease, '0'}}},
        {26, "long-head micro switch, held then let go", {{1, kPress, '1'}, {1, kRelease, '0'}}},
        {13,
         "2-step toggle, flipped and flipped back; a release changes nothing",
         {{1, kPress, '1'}, {1, kRelease, '1'}, {1, kPress, '0'}, {1, kRelease, '0'}}},
        {14, "3-step toggle: left, right, centre", {{2, kPress, '1'}, {3, kPress, '1'}, {1, kPress, '0'}}},
        {21,
         "forward/reverse switch: left, centre, right, centre",
         {{3, kPress, '1'}, {1, kPress, '0'}, {2, kPress, '1'}, {1, kPress, '0'}}},
        {18, "selector switch, turned and turned back", {{1, kPress, '1'}, {1, kRelease, '1'}, {1, kPress, '0'}}},
        {20, "emergency switch, pushed in and pulled out", {{1, kPress, '1'}, {1, kPress, '0'}}},
        // The stay-put button closes its make contact at the first press and opens it at the
        // second, while the second press is still held.
        {28,
         "stay-put switch, pushed twice",
         {{1, kPress, '1'}, {1, kRelease, '1'}, {1, kPress, '0'}, {1, kRelease, '0'}}},
        {33, "single-phase breaker, switched on and off", {{2, kPress, '1'}, {2, kPress, '0'}}},
    };

    std::map<std::string, CPartKind*> parts;
    std::map<std::string, std::string> expected;
    int x = 100;
    for (const Case& c : cases) {
        const std::string name = "S" + std::to_string(c.kind);
        CPartKind* part = Place(c.kind, CPoint(x, 150), name);
        ASSERT_NE(part, nullptr) << c.what;
        parts[name] = part;
        x = part->GetObjRect().Normalized().right + 60;
    }
    StartAndOpenTheChart();
    Tick(1);
    for (const auto& [name, part] : parts)
        expected[name] = "0";
    for (const Case& c : cases) {
        const std::string name = "S" + std::to_string(c.kind);
        CPartKind& part = *parts.at(name);
        for (const Operation& op : c.operations) {
            const std::optional<CPoint> spot = SpotOf(part, op.hotspot);
            ASSERT_TRUE(spot.has_value()) << c.what << ", spot " << op.hotspot;
            part.OnMouse(1, spot->x, spot->y, nullptr, nullptr, op.mode);
            Tick(1);
            for (auto& [other, trace] : expected)
                trace += other == name ? op.trace : '0';
        }
    }
    for (const Case& c : cases) {
        const std::string name = "S" + std::to_string(c.kind);
        EXPECT_EQ(Trace(name), expected.at(name)) << c.what;
    }
    EXPECT_EQ(prompt->GetCount(), 0u);
}

// The fault: a switch the teacher saved switched on (a toggle flipped, a selector turned, an
// emergency button pushed in, a stay-put switch latched, a breaker on) drew flat while on and rose
// when the learner switched it off: the trace said "moved since the start". Each switch's trace is
// high while its kind calls it operated or on, whatever it stood at when the run started. The state
// each switch is saved in and the click that switches it off follow the kinds' state tables.
TEST_F(WiringTimingChart, ASwitchSavedSwitchedOnIsDrawnHighUntilTheLearnerSwitchesItOff)
{
    constexpr int kPress = CPartKind::kMousePress;
    constexpr int kRelease = CPartKind::kMouseRelease;
    struct Operation {
        int hotspot;
        int mode;
    };
    struct Case {
        int kind;
        const char* what;
        std::int32_t savedState; // on, as saved
        std::vector<Operation> off;
    };
    const std::vector<Case> cases = {
        {13, "2-step toggle flipped", 2, {{1, kPress}, {1, kRelease}}},
        {14, "3-step toggle to the left", 2, {{1, kPress}}},
        {21, "forward/reverse switch to the left", 3, {{1, kPress}}},
        {15, "cam lever switch at ON", 3, {{4, kPress}, {4, kRelease}}},
        {16, "ammeter selector at R", 2, {{1, kPress}}},
        {18, "selector switch turned", 2, {{1, kPress}, {1, kRelease}}},
        {19, "key switch turned", 2, {{1, kPress}}},
        {20, "emergency switch pushed in", 2, {{1, kPress}}},
        {28, "stay-put switch latched", 2, {{1, kPress}, {1, kRelease}}},
        {29, "knife switch closed", 2, {{2, kPress}}},
        {33, "single-phase breaker on", 2, {{2, kPress}}},
        {34, "three-phase breaker on", 2, {{2, kPress}}},
        {35, "single-phase earth-leakage breaker on", 2, {{2, kPress}}},
    };
    std::vector<CPartKind*> parts;
    int x = 60;
    int y = 100;
    for (const Case& c : cases) {
        CPartKind* part = Place(c.kind, CPoint(x, y), "S" + std::to_string(c.kind));
        ASSERT_NE(part, nullptr) << c.what;
        ASSERT_EQ(part->SetState(c.savedState), 1) << c.what;
        parts.push_back(part);
        x = part->GetObjRect().Normalized().right + 40;
        if (x > 1000) {
            x = 60;
            y += 330;
        }
    }
    StartAndOpenTheChart();
    Tick(2);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        for (const Operation& op : cases[i].off) {
            const std::optional<CPoint> spot = SpotOf(*parts[i], op.hotspot);
            ASSERT_TRUE(spot.has_value()) << cases[i].what;
            parts[i]->OnMouse(1, spot->x, spot->y, nullptr, nullptr, op.mode);
        }
        EXPECT_EQ(parts[i]->GetState(), 1) << cases[i].what << " is off";
    }
    Tick(2);
    for (const Case& c : cases)
        EXPECT_EQ(Trace("S" + std::to_string(c.kind)), "1100") << c.what;
    EXPECT_EQ(prompt->GetCount(), 0u);
}

// The fault: the illuminated push button's trace stayed flat while it was held. Its built-in lamp
// bears the button's name and publishes as a load, and the chart read the lamp (dark, as its
// terminals are not wired) instead of the button. A switch the learner holds is drawn on whatever
// else publishes under its name.
TEST_F(WiringTimingChart, AnIlluminatedPushButtonRisesWhileItIsHeld)
{
    constexpr int kIlluminatedPushButtonKind = 23;
    CPartKind* button = Place(kIlluminatedPushButtonKind, CPoint(200, 150), "PB1");
    ASSERT_NE(button, nullptr);
    const std::optional<CPoint> head = SpotOf(*button, 1);
    ASSERT_TRUE(head.has_value());
    StartAndOpenTheChart();
    Tick(2);
    button->OnMouse(1, head->x, head->y, nullptr, nullptr, CPartKind::kMousePress);
    ASSERT_EQ(button->GetState(), 2);
    Tick(3);
    button->OnMouse(1, head->x, head->y, nullptr, nullptr, CPartKind::kMouseRelease);
    ASSERT_EQ(button->GetState(), 1);
    Tick(3);
    EXPECT_EQ(Trace("PB1"), "00111000");
    EXPECT_EQ(prompt->GetCount(), 0u);
}
