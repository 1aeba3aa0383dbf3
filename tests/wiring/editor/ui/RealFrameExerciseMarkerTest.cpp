// The practice exercises of the wiring drawing as their window shows them running: the red
// "On Simulation" marker the frame writes at the top of the page leaves every label of every part
// readable, and with the current view on no label's text lies on another part, a wire or another
// label.
#include "tests/wiring/editor/ui/RealFrameTestSupport.h"

#include "platform/text/CodePage.h"
#include "wiring/editor/ui/CRealView.h"

#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CRealLine.h"

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace realframetest;

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> RealExercises()
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(fs::path(ZARVO_BUILD_INSTALL_DIR) / "Example"))
        if (entry.path().extension() == ".RPG")
            found.push_back(entry.path());
    return found;
}

// What a label's text must keep clear of: the pictures of the parts, each wire segment drawn three
// pixels wide, and the other visible texts.
struct SExerciseObstacle {
    QRect rect;
    const void* source; // the part whose picture it is, or the label; null for a wire or free text
    std::string what;
};

class RealFrameExerciseMarker : public RealFrameFixture {
protected:
    // Opens every exercise in the frame with the current view on, starts it, takes one step, checks
    // it while it runs and stops it.
    void ForEachRunningExercise(const std::function<void()>& check)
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
            check();
            m_frame->StopSimulation();
        }
    }
};

} // namespace

// Regression: in exercises 04 and 07 the supply's name stood where the frame writes its marker, and
// the two texts ran into each other for the whole run.
TEST_F(RealFrameExerciseMarker, NoLabelOfAnyExerciseRunsIntoTheSimulationMarker)
{
    ForEachRunningExercise([this] {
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
    });
}

// Regression: with "보기 > 객체전류" on, the current label of a contactor in exercises 04 and 05 sat
// on the right edge of the contactor beside it, and in 04 and 07 the thermal relay's reading lay
// under wires, so a teacher could not read them.
TEST_F(RealFrameExerciseMarker, WithTheCurrentViewOnNoLabelOfAnyExerciseLiesOnAPartAWireOrAnotherLabel)
{
    ForEachRunningExercise([this] {
        m_frame->grab();

        struct SShownLabel {
            const CObjFont* label;
            const CObj* owner;
            QRect rect;
        };
        std::vector<SShownLabel> labels;
        std::vector<SExerciseObstacle> obstacles;
        for (CObj* root : m_doc.GetTree().Roots()) {
            if (auto* wire = dynamic_cast<CListManager*>(root)) {
                for (CRealLine* segment = wire->GetHead(); segment; segment = segment->GetNext()) {
                    const CPoint a = segment->GetStartPoint(), b = segment->GetEndPoint();
                    const QRect line = QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                                             QPoint(std::max(a.x, b.x), std::max(a.y, b.y)))
                                           .adjusted(-1, -1, 1, 1);
                    obstacles.push_back({line, nullptr,
                                         "a wire from " + std::to_string(a.x) + "," + std::to_string(a.y) + " to " +
                                             std::to_string(b.x) + "," + std::to_string(b.y)});
                }
                continue;
            }
            if (dynamic_cast<CObjFont*>(root)) {
                auto* text = static_cast<CObjFont*>(root);
                if (text->IsVisible() && !text->GetText().empty() && text->GetOwnerSerial() == 0)
                    obstacles.push_back({DrawnRect(*text), nullptr, "the text \"" + text->GetText() + "\""});
                continue;
            }
            const CRect picture = root->GetObjRect().Normalized();
            const std::string name = root->Info().GetName();
            obstacles.push_back(
                {QRect(QPoint(picture.left, picture.top), QPoint(picture.right - 1, picture.bottom - 1)), root,
                 "the picture of " + name});
            for (CObjFont* label : {root->GetNameLabel(), root->GetCurrentLabel(), root->GetVoltageLabel()}) {
                if (!label || !label->IsVisible() || label->GetText().empty())
                    continue;
                const QRect rect =
                    label == root->GetCurrentLabel() ? DrawnRectOfWidestReading(*label) : DrawnRect(*label);
                labels.push_back({label, root, rect});
                obstacles.push_back({rect, label, "\"" + label->GetText() + "\" of " + name});
            }
        }
        for (const SShownLabel& shown : labels)
            for (const SExerciseObstacle& obstacle : obstacles) {
                // A part's own picture is no obstacle to its labels.
                if (obstacle.source == shown.label || obstacle.source == shown.owner)
                    continue;
                EXPECT_FALSE(shown.rect.intersects(obstacle.rect))
                    << "\"" << shown.label->GetText() << "\" of " << shown.owner->Info().GetName() << " at "
                    << shown.rect.left() << "," << shown.rect.top() << "-" << shown.rect.right() << ","
                    << shown.rect.bottom() << " lies on " << obstacle.what;
            }
    });
}

// The fault: 파트리스트 열기 places the list's first part at the page's top-left corner (0, 0), where
// the frame writes "On Simulation" over it once the lesson runs (the star-delta list's THR1 lost its
// TRIP window under it) and where the page's frame line runs through its picture. The parts keep the
// list's layout, clear of both.
TEST_F(RealFrameExerciseMarker, PartsTheListPlacesLieClearOfTheSimulationMarkerAndThePageFrame)
{
    // A star-delta starter's list as the parts list lays it out: six to a row, 200 units apart.
    const char* const kinds[] = {"열동과전류계전기",       "전자접촉기(4a1b형)", "전자접촉기(4a1b형)",
                                 "전자접촉기(4a1b형)",     "표시등(녹색)",       "표시등(적색)",
                                 "배선용차단기(3상 3선식)"};
    int count = 0;
    for (const char* kind : kinds) {
        SRealPartListEntry entry;
        entry.displayName = Utf8ToCp949(kind);
        entry.name = "P" + std::to_string(count);
        entry.x = (count % 6) * 200;
        entry.y = (count / 6) * 200;
        m_host.m_partList.push_back(entry);
        ++count;
    }
    for (const int gridStep : {5, 20}) {
        SCOPED_TRACE("grid step " + std::to_string(gridStep));
        m_doc.GetTree().RemoveAll();
        m_doc.SetGridStep(gridStep);
        CRealView* view = m_frame->GetView();
        ASSERT_NE(view, nullptr);
        view->GetCommand().GetSelection().clear();
        view->GetCommand().OpenPartList(&m_doc, view);
        std::vector<CObj*> parts;
        for (CObj* root : m_doc.GetTree().Roots())
            if (root && !dynamic_cast<CObjFont*>(root))
                parts.push_back(root);
        ASSERT_EQ(parts.size(), std::size(kinds));
        // The list's layout is kept: each part stands where the list puts it relative to the first.
        const CPoint first = parts[0]->GetObjRect().Normalized().TopLeft();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const CPoint at = parts[i]->GetObjRect().Normalized().TopLeft();
            EXPECT_EQ(at.x - first.x, int(i % 6) * 200) << i;
            EXPECT_EQ(at.y - first.y, int(i / 6) * 200) << i;
        }
        ASSERT_TRUE(m_frame->StartSimulation());
        ASSERT_NE(m_frame->GetSimulationMarker(), nullptr);
        const QRect marker = DrawnRect(*m_frame->GetSimulationMarker());
        for (CObj* part : parts) {
            const CRect r = part->GetObjRect().Normalized();
            const QRect picture(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
            EXPECT_FALSE(picture.intersects(marker)) << part->Info().GetName() << " at " << r.left << "," << r.top;
            // The frame line runs along x = grid step and y = grid step.
            EXPECT_GT(r.left, gridStep) << part->Info().GetName();
            EXPECT_GT(r.top, gridStep) << part->Info().GetName();
        }
        m_frame->StopSimulation();
    }
}
