// What a run leaves on the picture of every shipped example and exercise, in both editors: painted
// by its editor's own view before the start, run as its check block runs it (pressing what the block
// presses), stopped and painted again, the drawing looks exactly as before, pixel for pixel; started
// once more, the run begins with the picture the first run began with. And the star-delta starter
// as the learner saw it: after its stop button, the run draws the motor's lines as it drew them
// before its start button, not in the colours of the phases they carried.
//
// What a stop keeps of a run, a tripped device's trip flag until the next start, shows in neither
// stopped picture: the schematic editor draws no trip mark outside a run, and a wiring part shows
// the picture of the state its devices take back at the stop. So no area of any picture is left out.
#include "content/examples/gen/ExampleSource.h"
#include "content/examples/gen/RealExampleSource.h"
#include "content/examples/realgen/RealExampleBuilder.h"

#include "model/CNameMaps.h"
#include "model/CSimEngine.h"
#include "model/CSymbolStandard.h"
#include "schematic/ui/CCircuitView.h"
#include "schematic/ui/CSchematicHost.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/ui/CRealFrame.h"
#include "wiring/editor/ui/CRealView.h"
#include "wiring/objects/CImageProcessing.h"

#include "tests/content/examples/ExampleTestSupport.h"
#include "tests/content/examples/RealExampleRun.h"
#include "tests/content/examples/SchematicExampleRun.h"
#include "tests/support/QtTestApp.h"
#include "tests/wiring/editor/ui/RealFrameTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Steps run after a start before the run's picture is taken: the first step has spread the sources.
constexpr int kStopPictureLeadSteps = 3;

// "n pixels differ, within (l, t)-(r, b)"; empty when the pictures are the same.
std::string StopPictureDifference(const QImage& before, const QImage& after)
{
    if (before.size() != after.size())
        return "the pictures differ in size";
    int count = 0;
    QRect box;
    for (int y = 0; y < before.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < before.width(); ++x)
            if (a[x] != b[x]) {
                ++count;
                box |= QRect(x, y, 1, 1);
            }
    }
    if (count == 0)
        return {};
    std::ostringstream text;
    text << count << " pixels differ, within (" << box.left() << ", " << box.top() << ")-(" << box.right() << ", "
         << box.bottom() << ")";
    return text.str();
}

// ---- Schematics ----

// A quiet main frame: its simulating flag as the test sets it, the tick at 0, so a turning motor's
// mark stands the same in every picture.
class CStopPictureSchematicHost : public ISchematicHost {
public:
    bool IsSimulating() const override { return m_bSimulating; }
    bool m_bSimulating = false;
};

// An example's drawing shown by a schematic view at one page unit per pixel, large enough for the
// whole drawing, and run as the main frame runs it: its engine started, stepped and stopped through
// the view.
class CStopPictureSchematic {
public:
    explicit CStopPictureSchematic(CStopPictureSchematicHost& host) : m_host(host) {}
    ~CStopPictureSchematic()
    {
        if (m_run)
            Stop();
    }

    // Opens the drawing and shows it (call with ASSERT_NO_FATAL_FAILURE).
    void Open(const std::string& name, const std::string& standard, const CExampleSource& source)
    {
        ASSERT_NO_FATAL_FAILURE(m_drawing.Open(name, standard, source));
        m_view.resize(1700, 1100);
        m_view.SetScreenDpi(96, 96);
        m_view.AttachDocument(&m_drawing.doc);
        m_view.show();
        m_view.SetZoomScale(1.0f);
        m_view.ZoomBy(nullptr, 1.0f);
        m_view.ScrollToPosition(CPoint(0, 0));
        QApplication::processEvents();
        // Every object lies in the painted window.
        const QSize shown = m_view.viewport()->size();
        for (CElectricObj* o = m_drawing.doc.GetObjectTree().GetFirstRoot(); o;
             o = CCircuitObjectTree::GetNextRoot(o)) {
            const CRect r = o->GetSymbolRect().Normalized();
            ASSERT_LT(r.right, shown.width()) << name;
            ASSERT_LT(r.bottom, shown.height()) << name;
        }
    }
    // Starts the run as the main frame does, with the services it hands every engine; false when the
    // engine refuses.
    bool Start()
    {
        m_drawing.doc.GetSimEngine().SetServices(m_drawing.Services());
        if (!m_view.StartSimulation())
            return false;
        m_host.m_bSimulating = true;
        m_run = std::make_unique<CRun>(m_view, m_drawing);
        for (int i = 0; i < kStopPictureLeadSteps; ++i)
            m_run->Step();
        return true;
    }
    void Stop()
    {
        m_view.StopSimulation();
        m_host.m_bSimulating = false;
        m_run.reset();
    }
    IExampleCheckTarget& Run() { return *m_run; }
    CElectricObj* Element(const std::string& alias) { return m_drawing.objects.at(alias); }

    // The window's picture, painted through the view's own painting.
    QImage Paint()
    {
        QImage picture(m_view.viewport()->size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        m_view.OnDraw(painter);
        return picture;
    }

private:
    // The example's check block operates the drawing through the run; a step is the main frame's tick.
    class CRun : public examplestest::CSchematicExampleRun {
    public:
        CRun(CCircuitView& view, examplestest::CSchematicExampleDrawing& drawing)
            : CSchematicExampleRun(drawing.doc.GetSimEngine(), drawing.objects), m_view(view)
        {
        }
        void Step() override { m_view.StepSimulation(); }

    private:
        CCircuitView& m_view;
    };

    CStopPictureSchematicHost& m_host;
    examplestest::CSchematicExampleDrawing m_drawing;
    CCircuitView m_view;
    std::unique_ptr<CRun> m_run;
};

class SchematicExampleStopPicture : public ::testing::TestWithParam<std::tuple<std::string, std::string>> {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        SetSchematicHost(&m_host);
    }
    void TearDown() override { SetSchematicHost(nullptr); }

    CStopPictureSchematicHost m_host;
};

std::vector<std::string> StopPictureSchematicNames()
{
    return examplestest::ExampleSourceNames(examplestest::SchematicExampleFolder(), ".ex");
}

// ---- Wiring drawings ----

// An exercise's drawing in a wiring frame, run as the main frame runs it: started, stepped and
// stopped through the frame, its parts operated through the editor's command processor.
class CStopPictureWiring {
public:
    CStopPictureWiring() = default;
    ~CStopPictureWiring()
    {
        if (m_run)
            Stop();
        delete m_frame.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the exercise's drawing in a frame large enough to show all of it (call with
    // ASSERT_NO_FATAL_FAILURE).
    void Open(const std::string& name)
    {
        std::vector<std::string> errors;
        ASSERT_TRUE(
            ReadRealExampleSource((examplestest::RealExampleFolder() / (name + ".rex")).string(), m_source, errors))
            << errors.front();
        std::string error;
        ASSERT_TRUE(m_doc.LoadFromFile(examplestest::RealExampleDrawingPath(name), &error)) << error;
        ASSERT_NO_FATAL_FAILURE(Show(name));
    }
    // Builds a drawing of the tests' own (tests/data/wiring) and shows it the same way.
    void Build(const std::string& name)
    {
        const std::string path = std::string(ZARVO_TEST_DATA_DIR) + "/wiring/" + name + ".rex";
        std::vector<std::string> errors;
        ASSERT_TRUE(ReadRealExampleSource(path, m_source, errors)) << errors.front();
        ASSERT_TRUE(CRealExampleBuilder::Build(m_source, path, m_doc, errors)) << errors.front();
        ASSERT_NO_FATAL_FAILURE(Show(name));
    }
    void Show(const std::string& name)
    {
        m_doc.SetTitle(name);
        m_host.m_registry.insert(name);
        m_frame = new CRealFrame(m_host, &m_doc);
        m_frame->resize(1700, 1300);
        m_frame->show();
        QApplication::processEvents();
        ASSERT_NE(m_frame->GetView(), nullptr);
    }
    bool Start()
    {
        // As the main frame hands every engine of a run the application's name maps, empty at the start.
        m_names = std::make_unique<CNameMaps>();
        m_doc.GetSimEngine().SetServices(CSimEngineServices{m_names.get(), nullptr, nullptr, nullptr});
        m_run = std::make_unique<CRun>(m_doc, m_source, *m_frame);
        if (!m_frame->StartSimulation()) {
            m_run.reset();
            return false;
        }
        for (int i = 0; i < kStopPictureLeadSteps; ++i)
            m_run->Step();
        return true;
    }
    void Stop()
    {
        m_frame->StopSimulation();
        m_run.reset();
    }
    IExampleCheckTarget& Run() { return *m_run; }
    const CRealExampleSource& Source() const { return m_source; }

    QImage Paint()
    {
        CRealView* view = m_frame->GetView();
        QImage picture(view->viewport()->size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        view->OnDraw(painter);
        return picture;
    }

private:
    // The exercise's check block operates the drawing through the run; a step is the main frame's tick.
    class CRun : public examplestest::CRealExampleRun {
    public:
        CRun(CRealDoc& doc, const CRealExampleSource& source, CRealFrame& frame)
            : CRealExampleRun(doc, source), m_frame(frame)
        {
        }
        void Step() override { m_frame.StepSimulation(); }

    private:
        CRealFrame& m_frame;
    };

    CRealExampleSource m_source;
    CRealDoc m_doc;
    realframetest::CFakeRealFrameHost m_host;
    QPointer<CRealFrame> m_frame;
    std::unique_ptr<CNameMaps> m_names;
    std::unique_ptr<CRun> m_run;
};

class WiringExampleStopPicture : public examplestest::CRealExampleDrawingFixture {};

// The part's first operating spot pressed, held for 3 steps and released, then stepsAfter steps.
void StopPicturePress(IExampleCheckTarget& run, const char* alias, int stepsAfter)
{
    std::string error;
    ASSERT_TRUE(run.Operate(alias, true, 1, error)) << error;
    for (int i = 0; i < 3; ++i)
        run.Step();
    ASSERT_TRUE(run.Operate(alias, false, 1, error)) << error;
    for (int i = 0; i < stepsAfter; ++i)
        run.Step();
}

} // namespace

TEST_P(SchematicExampleStopPicture, TheStopLeavesThePictureOfTheStart)
{
    const auto& [name, standard] = GetParam();
    CExampleSource source;
    std::vector<std::string> errors;
    ASSERT_TRUE(ReadExampleSource((examplestest::SchematicExampleFolder() / (name + ".ex")).string(), source, errors))
        << errors.front();
    CStopPictureSchematic drawing(m_host);
    ASSERT_NO_FATAL_FAILURE(drawing.Open(name, standard, source));
    const QImage beforeStart = drawing.Paint();
    // The PLC example's engine does not start without the PLC simulator: nothing runs to look at.
    if (examplestest::ExampleStartIsRefused(source)) {
        EXPECT_FALSE(drawing.Start());
        EXPECT_EQ(StopPictureDifference(beforeStart, drawing.Paint()), "") << name << " " << standard;
        return;
    }
    ASSERT_TRUE(drawing.Start()) << name;
    const QImage runStart = drawing.Paint();
    for (const std::string& failure : RunExampleChecks(source.checks, drawing.Run()))
        ADD_FAILURE() << name << " " << standard << ": " << failure;
    drawing.Stop();
    EXPECT_EQ(StopPictureDifference(beforeStart, drawing.Paint()), "") << name << " " << standard << " after the stop";

    ASSERT_TRUE(drawing.Start()) << name;
    EXPECT_EQ(StopPictureDifference(runStart, drawing.Paint()), "")
        << name << " " << standard << ": the second run begins otherwise than the first";
    drawing.Stop();
}

INSTANTIATE_TEST_SUITE_P(BothStandards, SchematicExampleStopPicture,
                         ::testing::Combine(::testing::ValuesIn(StopPictureSchematicNames()),
                                            ::testing::Values("KS", "IEC")),
                         [](const auto& info) {
                             return examplestest::ExampleTestName(std::get<0>(info.param) + "_" +
                                                                  std::get<1>(info.param));
                         });

TEST_P(WiringExampleStopPicture, TheStopLeavesThePictureOfTheStart)
{
    const std::string& name = std::get<0>(GetParam());
    CStopPictureWiring drawing;
    ASSERT_NO_FATAL_FAILURE(drawing.Open(name));
    const QImage beforeStart = drawing.Paint();
    ASSERT_TRUE(drawing.Start()) << name;
    const QImage runStart = drawing.Paint();
    for (const std::string& failure : RunExampleChecks(drawing.Source().checks, drawing.Run()))
        ADD_FAILURE() << name << ": " << failure;
    drawing.Stop();
    EXPECT_EQ(StopPictureDifference(beforeStart, drawing.Paint()), "") << name << " after the stop";

    ASSERT_TRUE(drawing.Start()) << name;
    EXPECT_EQ(StopPictureDifference(runStart, drawing.Paint()), "")
        << name << ": the second run begins otherwise than the first";
    drawing.Stop();
}

INSTANTIATE_TEST_SUITE_P(BothStandards, WiringExampleStopPicture,
                         ::testing::Combine(::testing::ValuesIn(examplestest::RealExampleNames()),
                                            ::testing::Values(0, 1)),
                         [](const auto& info) {
                             return examplestest::ExampleTestName(std::get<0>(info.param) +
                                                                  (std::get<1>(info.param) ? "_IEC" : "_KS"));
                         });

// The learner's star-delta starter: start, PB1, the motor runs in star and then in delta, PB0 drops
// every contactor. The run then draws the lines from the main contactor to the motor and the delta
// loops as it drew them before PB1, in both standards: not in the phase colours they last carried.
TEST(StarDeltaStarterStop, TheMotorsLinesLookDeadAgainAfterTheStopButton)
{
    EnsureQtApplication();
    CStopPictureSchematicHost host;
    SetSchematicHost(&host);
    for (const std::string standard : {"KS", "IEC"}) {
        SCOPED_TRACE(standard);
        CExampleSource source;
        std::vector<std::string> errors;
        ASSERT_TRUE(
            ReadExampleSource((examplestest::SchematicExampleFolder() / "05_star_delta.ex").string(), source, errors));
        CStopPictureSchematic drawing(host);
        ASSERT_NO_FATAL_FAILURE(drawing.Open("05_star_delta", standard, source));
        ASSERT_TRUE(drawing.Start());
        const QImage beforeStartButton = drawing.Paint();
        IExampleCheckTarget& run = drawing.Run();
        // The timer's 3 s run out within 40 steps: the motor runs in delta.
        ASSERT_NO_FATAL_FAILURE(StopPicturePress(run, "start", 40));
        ASSERT_NE(drawing.Element("mcd")->GetPowered(), 0) << "the motor runs in delta";
        ASSERT_NO_FATAL_FAILURE(StopPicturePress(run, "stop", 3));
        ASSERT_EQ(drawing.Element("mcm")->GetPowered(), 0);
        ASSERT_EQ(drawing.Element("mcd")->GetPowered(), 0);
        EXPECT_EQ(StopPictureDifference(beforeStartButton, drawing.Paint()), "");
        drawing.Stop();
    }
    SetSchematicHost(nullptr);
}

// The same starter wired on a panel, its motor's wires yellow (a colour no phase has, unlike the
// exercise's own red, black and blue): after PB0 the wires from MCM to the motor and the delta wires
// are drawn as before PB1.
TEST(StarDeltaStarterStop, TheMotorsWiresLookDeadAgainAfterTheStopButtonOnThePanel)
{
    EnsureQtApplication();
    CPictureServices services;
    services.m_strInstallFolder = ZARVO_BUILD_INSTALL_DIR;
    CImageProcessing::SetServices(&services);
    {
        CStopPictureWiring drawing;
        ASSERT_NO_FATAL_FAILURE(drawing.Build("star_delta_yellow_motor_wires"));
        ASSERT_TRUE(drawing.Start());
        const QImage beforeStartButton = drawing.Paint();
        IExampleCheckTarget& run = drawing.Run();
        std::string error;
        ASSERT_NO_FATAL_FAILURE(StopPicturePress(run, "start", 40));
        double pulled = 0;
        ASSERT_TRUE(run.Read("mcd", "pulled", pulled, error)) << error;
        ASSERT_EQ(pulled, 1) << "the motor runs in delta";
        ASSERT_NO_FATAL_FAILURE(StopPicturePress(run, "stop", 3));
        ASSERT_TRUE(run.Read("mcm", "pulled", pulled, error)) << error;
        ASSERT_EQ(pulled, 0);
        EXPECT_EQ(StopPictureDifference(beforeStartButton, drawing.Paint()), "");
        drawing.Stop();
    }
    CImageProcessing::SetServices(nullptr);
}
