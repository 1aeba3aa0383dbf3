// The reader and builder of the real-wiring examples' text sources: a source that could not make a
// sound panel (a word out of place, a wire end on no terminal, parts on top of each other, a check
// that names nothing) stops the build with the line at fault; a sound one places the palette's parts
// where it says, with the wires on the terminals it names, in the colours it gives.
#include "content/examples/gen/RealExampleSource.h"
#include "content/examples/realgen/RealExampleBuilder.h"

#include "model/CCircuitObj.h"
#include "model/CPort.h"
#include "model/CSymbolStandard.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CTreeManager.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/CPartKind.h"

#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// A lamp lit from a single-phase source: the body every case below starts from.
const char* const kRealExampleLampBody = R"rex(title "t"
place 2 60 120 @src
place "표시등(녹색)" 400 120 name "GL" @lamp
wire red @src.0.0 415 360 @lamp.0.0
wire black @lamp.0.1 120 440 @src.0.1
)rex";

class RealExampleSourceReader : public ::testing::Test {
protected:
    // Reads the text from a file of its own and, when it reads, builds it into m_doc.
    bool ReadAndBuild(const std::string& text)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) /
                                           (std::string(info->name()) + "_" + std::to_string(++m_count) + ".rex");
        {
            std::ofstream out(path);
            out << text;
        }
        m_source = CRealExampleSource();
        m_errors.clear();
        m_doc = std::make_unique<CRealDoc>();
        const bool ok = ReadRealExampleSource(path.string(), m_source, m_errors) &&
                        CRealExampleBuilder::Build(m_source, path.string(), *m_doc, m_errors);
        std::filesystem::remove(path);
        return ok;
    }

    int m_count = 0;
    CRealExampleSource m_source;
    std::vector<std::string> m_errors;
    std::unique_ptr<CRealDoc> m_doc;
};

struct CBrokenRealSource {
    const char* extra; // lines after the lamp body (whose last line is 5)
    const char* error; // what the first error says, after "<file>:"
};

} // namespace

TEST_F(RealExampleSourceReader, ABrokenSourceStopsTheBuildWithTheLineAtFault)
{
    EnsureQtApplication();
    const CBrokenRealSource cases[] = {
        {"wire purple @src.0.0 @lamp.0.0\ncheck\nstep 1\nend\n", "6: no wire colour purple"},
        {"wire red src.0.0 @lamp.0.0\ncheck\nstep 1\nend\n", "6: a wire runs from @part.device.terminal"},
        {"wire red @src.0.0 415 @lamp.0.0\ncheck\nstep 1\nend\n", "6: a wire's route needs pairs of numbers"},
        {"wire red @pump.0.0 @lamp.0.0\ncheck\nstep 1\nend\n", "6: no place is called @pump"},
        {"place 80 600 120\ncheck\nstep 1\nend\n", "6: no part kind 80"},
        {"place 2 600 120 @lamp\ncheck\nstep 1\nend\n", "6: a second place called @lamp"},
        {"place 2 600 120 volts 24\ncheck\nstep 1\nend\n", "6: unknown word volts"},
        {"place 2 600 120 rating -5\ncheck\nstep 1\nend\n", "6: rating needs a whole number of 0 or more"},
        {"place 2 600 120 voltage\ncheck\nstep 1\nend\n", "6: voltage needs a whole number of 0 or more"},
        {"place 2 600 120 currentlabel 5\ncheck\nstep 1\nend\n",
         "6: currentlabel needs two whole numbers within 400 of the part"},
        {"place 2 600 120 namelabel 5 up\ncheck\nstep 1\nend\n",
         "6: namelabel needs two whole numbers within 400 of the part"},
        {"place 2 600 120 voltagelabel 0 -900\ncheck\nstep 1\nend\n",
         "6: voltagelabel needs two whole numbers within 400 of the part"},
        {"check\npress @nobody\nend\n", "7: no place is called @nobody"},
        {"check\npress @lamp 0\nend\n", "7: press counts the operating spots from 1"},
        {"check\nrelease @lamp first\nend\n", "7: release needs a number, not first"},
        {"check\nexpect @lamp glowing 1\nend\n", "7: expect cannot read glowing"},
        {"check\nstep soon\nend\n", "7: step needs a number, not soon"},
        {"check\nwait 3\nend\n", "7: unknown check wait"},
        {"check\nstep 1\n", "7: check without end"},
        {"", "5: no check block"},
        // What only building the drawing finds.
        {"place 22 420 200 @pb\ncheck\nstep 1\nend\n", "6: the part lies on the part of line 3"},
        {"place 22 1580 120 @pb\ncheck\nstep 1\nend\n", "6: the part leaves the page"},
        {"place \"열동계전기\" 600 120\ncheck\nstep 1\nend\n", "6: the part palette offers no part 열동계전기"},
        {"place 46 600 120\ncheck\nstep 1\nend\n", "6: the part palette offers no part 46"},
        {"wire red @src.0.2 500 400 @lamp.0.0\ncheck\nstep 1\nend\n",
         "6: a wire end names a terminal its part does not have"},
        {"wire red @src.1.0 500 400 @lamp.0.0\ncheck\nstep 1\nend\n",
         "6: a wire end names a terminal its part does not have"},
        {"wire red @src.0.0 5 400 @lamp.0.0\ncheck\nstep 1\nend\n", "6: the wire leaves the page"},
        {"wire red @src.0.0 95 1300 @lamp.0.0\ncheck\nstep 1\nend\n", "6: the wire leaves the page"},
        // The drawing keeps its texts in CP949, the title within the drawing information dialog's limit.
        {"title \"누름 버튼으로 램프 켜기 (실배선)\"\ncheck\nstep 1\nend\n",
         "6: the title takes 32 bytes in CP949, more than the 30 of the drawing information dialog"},
        {"title \"램프 \xF0\x9F\x92\xA1\"\ncheck\nstep 1\nend\n", "6: the title has a character CP949 cannot hold"},
        {"place 22 600 120 name \"PB\xF0\x9F\x94\x98\"\ncheck\nstep 1\nend\n",
         "6: the name has a character CP949 cannot hold"},
    };
    for (const CBrokenRealSource& c : cases) {
        EXPECT_FALSE(ReadAndBuild(std::string(kRealExampleLampBody) + c.extra)) << c.extra;
        ASSERT_FALSE(m_errors.empty()) << c.extra;
        const std::string& first = m_errors.front();
        EXPECT_NE(first.find(".rex:" + std::string(c.error)), std::string::npos) << c.extra << " gave " << first;
    }
}

TEST_F(RealExampleSourceReader, ASoundSourcePlacesPartsAndWiresThemTerminalToTerminal)
{
    EnsureQtApplication();
    ASSERT_TRUE(ReadAndBuild(std::string(kRealExampleLampBody) + "check\nexpect @lamp lit 1\nend\n"))
        << m_errors.front();
    ASSERT_EQ(m_source.wires.size(), 2u);
    EXPECT_EQ(m_source.wires[0].colour, 0x0000E0u);
    EXPECT_EQ(m_source.wires[0].xy, (std::vector<int>{415, 360}));
    EXPECT_EQ(m_source.checks.size(), 1u);

    std::vector<CPartKind*> parts;
    std::vector<CListManager*> wires;
    for (CObj* root : m_doc->GetTree().Roots()) {
        if (auto* part = dynamic_cast<CPartKind*>(root))
            parts.push_back(part);
        if (auto* wire = dynamic_cast<CListManager*>(root))
            wires.push_back(wire);
    }
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->GetKind(), 2);
    EXPECT_EQ(parts[1]->GetKind(), 68); // looked up by its palette text
    EXPECT_EQ(parts[1]->GetObjRect().Normalized().TopLeft(), CPoint(400, 120));
    EXPECT_EQ(parts[1]->GetDisplayName(), "GL");
    ASSERT_EQ(wires.size(), 2u);
    // The first wire: from R of the source down, across and up into the lamp's first terminal, red.
    const CPoint r = parts[0]->Devices()[0]->GetCircuitObj().GetTerminal(0)->GetPosition();
    const CPoint lamp = parts[1]->Devices()[0]->GetCircuitObj().GetTerminal(0)->GetPosition();
    EXPECT_EQ(wires[0]->GetColor(), 0x0000E0u);
    EXPECT_EQ(wires[0]->GetConductor()->GetTerminal(0)->GetPosition(), r);
    EXPECT_EQ(wires[0]->GetConductor()->GetTerminal(1)->GetPosition(), lamp);
    EXPECT_EQ(CListManager::GetLineCount(wires[0]->GetHead()), 3);
    // The editor's first paint made the parts' labels; the drawing is as saved.
    EXPECT_GT(m_doc->GetTree().GetCount(), 4);
    EXPECT_FALSE(m_doc->IsModified());
}

// The symbol standard only changes how the internal circuits are drawn: the drawing built under
// either is the same file, so one drawing per exercise serves both.
TEST_F(RealExampleSourceReader, TheDrawingIsTheSameUnderEitherSymbolStandard)
{
    EnsureQtApplication();
    const std::int32_t previous = ProgramSymbolStandard().GetSymbolStandard();
    std::vector<std::uint8_t> bytes[2];
    for (int standard : {0, 1}) {
        CWiringContext context; // serials and unique names from the start again
        SetSymbolStandard(standard);
        ASSERT_TRUE(ReadAndBuild(std::string(kRealExampleLampBody) + "check\nstep 1\nend\n")) << m_errors.front();
        bytes[standard] = m_doc->StoreToBytes();
    }
    SetSymbolStandard(previous);
    EXPECT_FALSE(bytes[0].empty());
    EXPECT_EQ(bytes[0], bytes[1]);
}

// A place's rating, set value, power, voltage and maximum voltage reach the part as its property dialog would set
// them.
TEST_F(RealExampleSourceReader, APlaceGivesThePartItsRatingSetValuePowerAndVoltage)
{
    EnsureQtApplication();
    ASSERT_TRUE(ReadAndBuild(
        std::string(kRealExampleLampBody) +
        "place \"AC 3상 전동기\" 40 600 rating 30 set 2 power 2200 voltage 380 ratedvoltage 440\ncheck\nstep "
        "1\nend\n"))
        << m_errors.front();
    CPartKind* motor = nullptr;
    for (CObj* root : m_doc->GetTree().Roots())
        if (auto* part = dynamic_cast<CPartKind*>(root);
            part && part->GetObjRect().Normalized().TopLeft() == CPoint(40, 600))
            motor = part;
    ASSERT_NE(motor, nullptr);
    EXPECT_EQ(motor->Info().GetMaxCurrent(), 30.0);
    EXPECT_EQ(motor->Info().GetSetValue(), 2.0);
    EXPECT_EQ(motor->Info().GetPower(), 2200.0);
    EXPECT_EQ(motor->Info().GetPresentVoltage(), 380.0);
    EXPECT_EQ(motor->Info().GetMaxVoltage(), 440.0);
}

// A source moves a part's labels where a teacher would drag them, so that a reading stands clear of
// the wires; a shown label stands there at once, a hidden one when it is shown.
TEST_F(RealExampleSourceReader, APlaceMovesThePartsLabelsByTheOffsetsItGives)
{
    EnsureQtApplication();
    ASSERT_TRUE(ReadAndBuild(std::string(kRealExampleLampBody) +
                             "place 22 600 120 name \"PB\" namelabel 80 -20 currentlabel 80 10 voltagelabel -70 "
                             "100\ncheck\nstep 1\nend\n"))
        << m_errors.front();
    CPartKind* button = nullptr;
    for (CObj* root : m_doc->GetTree().Roots())
        if (auto* part = dynamic_cast<CPartKind*>(root);
            part && part->GetObjRect().Normalized().TopLeft() == CPoint(600, 120))
            button = part;
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->GetNameLabel(), nullptr);
    ASSERT_NE(button->GetCurrentLabel(), nullptr);
    ASSERT_NE(button->GetVoltageLabel(), nullptr);
    EXPECT_EQ(button->GetNameLabel()->GetObjRect().Normalized().TopLeft(), CPoint(680, 100));
    EXPECT_EQ(button->GetCurrentLabel()->GetOffset(), CPoint(80, 10));
    EXPECT_EQ(button->GetVoltageLabel()->GetOffset(), CPoint(-70, 100));
    // Shown as the part's drawing shows it: made visible, then placed.
    button->GetCurrentLabel()->SetVisible(1);
    button->MoveTo(button->GetObjRect(), 0);
    EXPECT_EQ(button->GetCurrentLabel()->GetObjRect().Normalized().TopLeft(), CPoint(680, 130));
}

// The builder takes a source as it is handed over: one put together without the reader, with a wire
// to an alias no place has, used to be followed to a part that is not there.
TEST_F(RealExampleSourceReader, TheBuilderRefusesAWireToAnAliasNoPlaceHas)
{
    EnsureQtApplication();
    ASSERT_TRUE(ReadAndBuild(std::string(kRealExampleLampBody) + "check\nstep 1\nend\n")) << m_errors.front();
    m_source.wires.front().to.alias = "pump";
    CRealDoc doc;
    std::vector<std::string> errors;
    EXPECT_FALSE(CRealExampleBuilder::Build(m_source, "t.rex", doc, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), "t.rex:4: a wire end names no place");
}
