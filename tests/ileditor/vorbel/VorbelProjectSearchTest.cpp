// The stand-in's project-wide find and cross reference over the stored fixture program, through the
// real plug-in library.
#include "ileditor/vorbel/CVorbelApp.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "ileditor/vorbel/CVorbelProjectSearch.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

namespace {

TEST(VorbelProjectSearch, FindsAndCrossReferencesTheStoredSectionOfEachProgram)
{
    CVorbelWithSample sample;
    ASSERT_TRUE(sample.Start());
    CVorbelApp& vorbel = sample.vorbel;
    const std::string& path = sample.path;
    ASSERT_TRUE(vorbel.GetMainFrame()->OpenProgram(QString::fromStdString(path)));
    const std::vector<CVorbelProjectSearch::Program> programs = {
        {vorbel.GetMainFrame()->GetActiveILWindow(), QString::fromStdString(path)}};

    // The fixture's motor contactor %QX0.0 is the operand of lines 1, 3, 4 and 6.
    EXPECT_EQ(CVorbelProjectSearch::FindRows(vorbel.GetHost(), *vorbel.GetPlugin(), programs, "%QX0.0", true),
              (QStringList{"sample.src  행 1  %QX0.0", "sample.src  행 3  %QX0.0", "sample.src  행 4  %QX0.0",
                           "sample.src  행 6  %QX0.0"}));
    const QStringList refs = CVorbelProjectSearch::CrossReferenceRows(vorbel.GetHost(), *vorbel.GetPlugin(), programs);
    ASSERT_EQ(refs.size(), 8);
    EXPECT_EQ(refs.front(), QStringLiteral("%IX0.0  sample.src  행 0"));
    EXPECT_EQ(refs.back(), QStringLiteral("%QX0.2  sample.src  행 7"));
}

} // namespace
