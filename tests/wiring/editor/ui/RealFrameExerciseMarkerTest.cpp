// The practice exercises of the wiring drawing as their window shows them running: the red
// "On Simulation" marker the frame writes at the top of the page leaves every label of every part
// readable.
#include "tests/wiring/editor/ui/RealFrameTestSupport.h"

#include "platform/draw/FontMap.h"
#include "wiring/objects/CObj.h"

#include <QFontMetrics>

#include <filesystem>
#include <string>
#include <vector>

using namespace realframetest;

namespace {

namespace fs = std::filesystem;

// The page area the text covers as CObjFont::Draw draws it: from its top-left, in the font it is
// drawn with.
QRect DrawnRect(const CObjFont& text)
{
    const CLogFont f = text.GetLogFont();
    const int pixels = f.lfHeight == 0 ? 16 : std::abs(f.lfHeight);
    const QFontMetrics metrics(MakePixelFont(f.lfFaceName, pixels, f.lfWeight >= 600, f.lfItalic != 0));
    const CRect at = text.GetObjRect().Normalized();
    return metrics.boundingRect(QRect(at.left, at.top, 100000, 100000), Qt::AlignLeft | Qt::AlignTop,
                                QString::fromStdString(text.GetText()));
}

std::vector<fs::path> RealExercises()
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(fs::path(ZARVO_BUILD_INSTALL_DIR) / "Example"))
        if (entry.path().extension() == ".RPG")
            found.push_back(entry.path());
    return found;
}

class RealFrameExerciseMarker : public RealFrameFixture {};

} // namespace

// Regression: in exercises 04 and 07 the supply's name stood where the frame writes its marker, and
// the two texts ran into each other for the whole run.
TEST_F(RealFrameExerciseMarker, NoLabelOfAnyExerciseRunsIntoTheSimulationMarker)
{
    const std::vector<fs::path> exercises = RealExercises();
    ASSERT_GE(exercises.size(), 8u);
    for (const fs::path& path : exercises) {
        SCOPED_TRACE(path.filename().string());
        std::string error;
        ASSERT_TRUE(m_doc.LoadFromFile(path.string(), &error)) << error;
        m_doc.GetTree().ShowCurrentLabels(1);
        ASSERT_TRUE(m_frame->StartSimulation());
        m_frame->StepSimulation();
        ASSERT_NE(m_frame->GetSimulationMarker(), nullptr);
        const QRect marker = DrawnRect(*m_frame->GetSimulationMarker());
        for (CObj* root : m_doc.GetTree().Roots())
            for (CObjFont* label : {root->GetNameLabel(), root->GetCurrentLabel(), root->GetVoltageLabel()}) {
                if (!label || !label->IsVisible() || label->GetText().empty())
                    continue;
                EXPECT_FALSE(DrawnRect(*label).intersects(marker))
                    << "\"" << label->GetText() << "\" of a part at " << root->GetObjRect().Normalized().left << ","
                    << root->GetObjRect().Normalized().top;
            }
        m_frame->StopSimulation();
    }
}
