// The shipped symbol libraries, read from the build's install folder: every file the palette opens
// loads, and every element is complete and answers the static wiring query sensibly. Also writes a
// picture of every library to build-*/library-previews/ for a person to look at. Circuits built from
// the libraries' elements are run in the engine by LibraryCircuitTest.cpp.
#include "EngineTestSupport.h"

#include "model/CElementLibrary.h"
#include "model/CircuitCodes.h"
#include "platform/io/SafeSave.h"
#include "platform/script/CScriptHost.h"
#include "platform/text/CodePage.h"

#include "tests/model/LibraryTestSupport.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <map>
#include <set>

using namespace circuit;
using namespace libtest;

namespace {

// The palette's file lists, KS tree and IEC tree; "PLC.LIB" is in both.
const std::vector<std::string> kKsFiles = {
    "POWERKS.LIB",      "LINEKS.LIB",       "SWITCHKS.LIB", "SWITCHCONTROLKS.LIB", "FUSE&LAMPKS.LIB",
    "OUTPUTCOILKS.LIB", "SWITCHCOILKS.LIB", "MOTORKS.LIB",  "BUZER&BELLKS.Lib",    "INDUCTANCEKS.LIB",
    "DIAGRAMKS.LIB",    "PLC.LIB",          "MEASUREKS.LIB"};
// Same order as kKsFiles, entry by entry: the test that compares the two trees takes kKsFiles[k]
// and kIecFiles[k] as a pair. A library added to one list needs its counterpart at the same index
// in the other.
const std::vector<std::string> kIecFiles = {
    "POWERIEC.LIB",      "LINEIEC.LIB",       "SWITCHIEC.LIB", "SWITCHCONTROLIEC.LIB", "FUSE&LAMPIEC.LIB",
    "OUTPUTCOILIEC.LIB", "SWITCHCOILIEC.LIB", "MOTORIEC.LIB",  "BUZER&BELLIEC.Lib",    "INDUCTANCEIEC.LIB",
    "DIAGRAMIEC.LIB",    "PLC.LIB",           "MEASUREIEC.LIB"};

// The 13 KS files followed by the 12 IEC files other than "PLC.LIB", 25 in all, so that the shared
// file is visited once. The name is compared exactly, with upper and lower case distinct.
std::vector<std::string> AllFiles()
{
    std::vector<std::string> files = kKsFiles;
    for (const std::string& f : kIecFiles)
        if (f != "PLC.LIB")
            files.push_back(f);
    return files;
}

// The help topic an element's description shows, by the description window's rule and its table.
std::string HelpTopic(const CElectricObj& e)
{
    // The topic code is the element's type plus an offset for its form. A two-terminal contact of
    // type 18 gives 18 at rest (zv_relay_a) and 68 when its stored state is 1 (zv_relay_b), and
    // with three terminals it gives 118 (zv_relay_c). The terminal test comes first, so a
    // three-terminal element gets +100 whatever its state. A two-terminal coil also takes +100:
    // type 19 becomes 119, which is still zv_time_on.
    const int terminals = e.GetTerminalCount();
    int code = e.GetType();
    if (terminals == 3 || (e.GetCategory() == kCatCoil && terminals == 2))
        code = e.GetType() + 100;
    else if (e.GetState() == 1)
        code = e.GetType() + 50;
    // Built on the first call and kept for later ones. No code stands in two lists, and that must
    // stay so: the search below returns the first key that holds the code, and a map is walked in
    // key order, not in the order written here.
    static const std::map<std::string, std::vector<int>> topics = {
        {"zv_toggle_switch_a", {5, 505}},
        {"zv_push_switch_a", {6, 506}},
        {"zv_micro_switch_a", {7, 507}},
        {"zv_residual_switch_a", {8, 508}},
        {"zv_caver_knife_switch", {9, 59, 109, 159, 209, 509}},
        {"zv_proximity_switch", {10, 60, 110, 160, 210, 510}},
        {"zv_photo_switch", {11, 61, 111, 161, 211, 511}},
        {"zv_mccb", {12, 62, 112, 162, 212, 512}},
        {"zv_elcb", {13, 63, 113, 163, 213, 513}},
        {"zv_fuse", {14, 64, 114, 164, 214, 514}},
        {"zv_eocr", {15, 65, 115, 165, 215, 515}},
        {"zv_mc", {16, 66, 116, 166, 216, 516}},
        {"zv_thermal_relay", {17, 67, 117, 167, 217, 517}},
        {"zv_relay_a", {18, 518}},
        {"zv_time_on", {19, 69, 119, 169, 219, 519}},
        {"zv_time_off", {20, 70, 120, 170, 220, 520}},
        {"zv_time", {21, 71, 121, 171, 221, 521}},
        {"zv_counter", {22, 72, 122, 172, 222, 522}},
        {"zv_floatless_relay", {23, 73, 123, 136, 173, 223, 236, 523}},
        {"zv_temperature_relay", {24, 37, 74, 124, 174, 224, 524, 537}},
        {"zv_motor03", {25, 75, 125, 175, 225, 525}},
        {"zv_motor01", {26, 76, 126, 176, 226, 526}},
        {"zv_motor05", {27, 77, 127, 177, 227, 527}},
        {"zv_motor02", {28, 78, 128, 178, 228, 528}},
        {"zv_motor04", {29, 79, 129, 179, 229, 529}},
        {"zv_lamp", {30, 80, 130, 180, 230, 530}},
        {"zv_buzzer", {31, 81, 131, 181, 231, 531}},
        {"zv_bell", {32, 82, 132, 182, 232, 532}},
        {"zv_plc", {33, 83, 133, 183, 233, 533}},
        {"zv_sr_relay", {34, 84, 134, 184, 234, 534}},
        {"zv_toggle_switch_b", {55, 155}},
        {"zv_push_switch_b", {56, 156}},
        {"zv_micro_switch_b", {57, 157}},
        {"zv_residual_switch_b", {58, 158}},
        {"zv_relay_b", {68, 168}},
        {"zv_toggle_switch_c", {105, 205}},
        {"zv_residual_switch_c", {108, 208}},
        {"zv_relay_c", {118, 218}},
    };
    for (const auto& [key, codes] : topics)
        if (std::find(codes.begin(), codes.end(), code) != codes.end())
            return key;
    // A code outside the table is not an error here. The reachability test does not ask for
    // "zv_no", so an element without a topic of its own passes unnoticed.
    return "zv_no";
}

} // namespace

// ------------------------------------------------------------------------------------------------
// What is shipped

TEST(LibraryContent, EveryFileOfBothPalettesLoads)
{
    // Each file is loaded into a fresh library object, so that the loader's own result and error
    // text can be checked for it. EXPECT rather than ASSERT lets one run report every file that
    // fails.
    for (const std::string& file : AllFiles()) {
        CElementLibrary library;
        std::string error;
        EXPECT_TRUE(library.LoadFromFile(LibraryPath(file), &error)) << file << ": " << error;
        EXPECT_GT(library.GetCount(), 0) << file;
        EXPECT_FALSE(library.GetName().empty()) << file;
    }
}

// The round trip is compared byte for byte, so a field that the loader drops, or that the writer
// changes or puts elsewhere, shows up even when no other test looks at it.
TEST(LibraryContent, StoringALoadedLibraryGivesTheSameBytes)
{
    for (const std::string& file : AllFiles()) {
        const auto bytes = ReadWholeFile(LibraryPath(file));
        // Has to be an ASSERT, because the bytes are dereferenced in the lines that follow.
        ASSERT_TRUE(bytes) << file;
        CElementLibrary library;
        ASSERT_TRUE(library.LoadFromBytes(*bytes)) << file;
        EXPECT_EQ(library.StoreToBytes(), *bytes) << file;
    }
}

TEST(LibraryContent, EveryElementHasANameTerminalsAndAScript)
{
    for (const std::string& file : AllFiles()) {
        CElementLibrary& library = Library(file);
        for (int i = 0; i < library.GetCount(); ++i) {
            const CElectricObj& e = *library.GetAt(i);
            const std::string where = file + " #" + std::to_string(i) + " " + e.GetName();
            EXPECT_FALSE(e.GetName().empty()) << where;
            EXPECT_FALSE(e.GetScript().empty()) << where;
            EXPECT_NE(e.GetCategory(), kCatUnclassified) << where;
            // Plain shapes are exempt from two demands: they may have no terminals and no operated
            // picture. The rest picture is demanded of shapes as well, which is why its check
            // stands after this block.
            if (e.GetCategory() != kCatShape) {
                EXPECT_GT(e.GetTerminalCount(), 0) << where;
                EXPECT_FALSE(e.GetPrimitiveList(CElectricObj::listState1)->empty()) << where;
            }
            EXPECT_FALSE(e.GetPrimitiveList(CElectricObj::listState0)->empty()) << where;
        }
    }
}

// Each row is probed at the centre of its symbol, with rows 90 high and cells beginning at x 60.
// For a symbol that fills its cell (0 to 90), row 2 is probed at x = 60 + 45 = 105 and y = 180 +
// 45 = 225, and the hit test must answer 2. Using the symbol's own rectangle keeps the point on
// small shapes that do not reach the middle of the cell.
TEST(LibraryContent, EveryRowOfEveryLibraryCanBePicked)
{
    for (const std::string& file : AllFiles()) {
        CElementLibrary& library = Library(file);
        for (int i = 0; i < library.GetCount(); ++i) {
            const CRect symbol = library.GetAt(i)->GetSymbolRect().Normalized();
            const CPoint centre(60 + (symbol.left + symbol.right) / 2, i * 90 + (symbol.top + symbol.bottom) / 2);
            EXPECT_EQ(library.HitTest(centre.x, centre.y), i)
                << file << " #" << i << " " << library.GetAt(i)->GetName();
        }
    }
}

namespace {
// Which way the blade of a contact moves from picture 0 to picture 1: the upper end of the one
// slanted or upright line that differs between the pictures (+1 right, -1 left, 0 not found).
int BladeMotion(const CElectricObj& e)
{
    // A line's rectangle holds its two end points as drawn, (left, top) and (right, bottom), so it
    // must not be normalised here. For a line from (45, 60) to (30, 30), top is greater than
    // bottom, so the upper end is the second point and the result is 30.
    auto upperEndX = [](const CDrawObj& line) {
        const CRect& r = line.GetPosition();
        return r.top < r.bottom ? r.left : r.right;
    };
    // Lines of the first list that have no line with an identical position in the second.
    // Horizontal lines are left out, since an actuator link may also differ between the pictures
    // and would be counted as a second blade. The comparison includes direction: the same line
    // with its ends swapped counts as changed.
    auto changedLines = [](const CPrimitiveList& mine, const CPrimitiveList& other) {
        std::vector<const CDrawObj*> changed;
        for (const auto& p : mine) {
            if (p->GetShape() != shapeLine || p->GetPosition().top == p->GetPosition().bottom)
                continue;
            bool same = false;
            for (const auto& q : other)
                same = same || (q->GetShape() == shapeLine && q->GetPosition() == p->GetPosition());
            if (!same)
                changed.push_back(p.get());
        }
        return changed;
    };
    const CPrimitiveList& rest = *e.GetPrimitiveList(CElectricObj::listState0);
    const CPrimitiveList& operated = *e.GetPrimitiveList(CElectricObj::listState1);
    // The comparison works one way only, so it runs twice: once for the blade as drawn at rest,
    // once as drawn when operated. Unless each run finds exactly one line, the motion is ambiguous
    // and the answer is 0.
    const auto before = changedLines(rest, operated);
    const auto after = changedLines(operated, rest);
    if (before.size() != 1 || after.size() != 1)
        return 0;
    // With the upper end at x 30 at rest and at x 45 operated, dx is 15 and the answer is +1. A
    // blade whose upper end keeps its x gives 0, the same as no blade found.
    const int dx = upperEndX(*after[0]) - upperEndX(*before[0]);
    return dx > 0 ? 1 : dx < 0 ? -1 : 0;
}

// Which way an arc's centre lies from the arc itself (+1 right, -1 left, 0 no arc). A half ellipse
// is the left half of its rectangle, or the right half when right < left.
int ArcCentreSide(const CElectricObj& e)
{
    // The first half ellipse in the rest picture decides. The left half of an ellipse bulges to
    // the left, so its centre lies to its right (+1); with right < left it is the right half and
    // the answer is -1.
    for (const auto& p : *e.GetPrimitiveList(CElectricObj::listState0))
        if (p->GetShape() == shapeHalfEllipse)
            return p->GetPosition().right < p->GetPosition().left ? -1 : 1;
    return 0;
}
} // namespace

// IEC 60617: the delayed movement of a timed contact runs from the arc towards its centre. An
// on-delay contact (type 19) is late when operated, an off-delay one (type 20) when released.
TEST(LibraryContent, TimedContactMarksPointTheDelayedMovement)
{
    for (const std::string& file : {std::string("SWITCHCOILKS.LIB"), std::string("SWITCHCOILIEC.LIB")}) {
        CElementLibrary& library = Library(file);
        // Counts the contacts compared, so that the test cannot pass merely because the filter
        // below matched nothing.
        int checked = 0;
        for (int i = 0; i < library.GetCount(); ++i) {
            const CElectricObj& e = *library.GetAt(i);
            if (e.GetCategory() != kCatContact || (e.GetType() != 19 && e.GetType() != 20))
                continue;
            // BladeMotion gives 0 when it cannot tell the direction. The test stops there, because
            // negating 0 would give an expected side that means "no arc".
            const int operation = BladeMotion(e);
            ASSERT_NE(operation, 0) << file << " " << e.GetName();
            // Release is the reverse of operation, hence the sign change. If operating moves the
            // blade right (+1), a type 19 mark must have its centre on the right, while a type 20
            // mark must have it on the left (-1).
            const int delayed = e.GetType() == 19 ? operation : -operation;
            EXPECT_EQ(ArcCentreSide(e), delayed) << file << " " << e.GetName();
            ++checked;
        }
        EXPECT_EQ(checked, 4) << file; // T-a, T-b, TOFF-a, TOFF-b
    }
}

namespace {
// The blade of a contact: the one slanted or upright line that differs between its two pictures.
const CDrawObj* Blade(const CPrimitiveList& mine, const CPrimitiveList& other)
{
    // A second differing line makes the blade ambiguous and ends the search with null, as does
    // finding none. The returned pointer belongs to the list it was found in and is valid only as
    // long as that list is.
    const CDrawObj* blade = nullptr;
    for (const auto& p : mine) {
        const CRect& r = p->GetPosition();
        if (p->GetShape() != shapeLine || r.top == r.bottom)
            continue;
        bool same = false;
        for (const auto& q : other)
            same = same || (q->GetShape() == shapeLine && q->GetPosition() == r);
        if (!same) {
            if (blade)
                return nullptr;
            blade = p.get();
        }
    }
    return blade;
}
} // namespace

// The actuator of a switch, the delay mark of a timed contact or the head of an overload contact is
// joined to the blade by a horizontal line at the blade's middle (y 45); it must reach the blade
// where the blade is drawn in each picture, at rest and operated.
TEST(LibraryContent, ActuatorLinesReachTheBladeInBothPictures)
{
    constexpr int kLinkY = 45;
    int checked = 0;
    for (const std::string& file : AllFiles()) {
        CElementLibrary& library = Library(file);
        for (int i = 0; i < library.GetCount(); ++i) {
            const CElectricObj& e = *library.GetAt(i);
            if (e.GetCategory() != kCatContact && e.GetCategory() != kCatSwitch &&
                e.GetCategory() != kCatSchematicSwitch)
                continue;
            // Indexed by state, so that 1 - state is the other picture. Each picture is searched
            // for its own position of the blade, since the link has to meet the blade where that
            // picture draws it.
            const CPrimitiveList* pictures[2] = {e.GetPrimitiveList(CElectricObj::listState0),
                                                 e.GetPrimitiveList(CElectricObj::listState1)};
            for (int state = 0; state < 2; ++state) {
                const CDrawObj* blade = Blade(*pictures[state], *pictures[1 - state]);
                if (!blade)
                    continue;
                // The blade has to span y 45 for a crossing to exist. Blade() never returns a
                // horizontal line, so the division below cannot be by zero. A blade from (30, 30)
                // to (45, 60) crosses at 30 + 15 * 15 / 30 = 37.5; the conversion to double keeps
                // the half.
                const CRect& b = blade->GetPosition();
                if (std::min(b.top, b.bottom) > kLinkY || std::max(b.top, b.bottom) < kLinkY)
                    continue;
                // Where the blade crosses the link's height.
                const double bladeX =
                    b.left + static_cast<double>(b.right - b.left) * (kLinkY - b.top) / (b.bottom - b.top);
                // Two flags, because a picture with no horizontal line at y 45 has nothing to join
                // and is skipped, while one that has such lines fails when none of them meets the
                // blade.
                bool hasLink = false;
                bool reaches = false;
                for (const auto& p : *pictures[state]) {
                    const CRect& r = p->GetPosition();
                    if (p->GetShape() != shapeLine || r.top != kLinkY || r.bottom != kLinkY)
                        continue;
                    hasLink = true;
                    // One line that reaches is enough, with a tolerance of 1 unit at either end.
                    // For a crossing at 37.5, a link that ends at x 37 passes and one that ends at
                    // x 35 does not.
                    reaches = reaches ||
                              (bladeX >= std::min(r.left, r.right) - 1.0 && bladeX <= std::max(r.left, r.right) + 1.0);
                }
                if (!hasLink)
                    continue;
                EXPECT_TRUE(reaches) << file << " " << e.GetName() << " picture " << state << ": blade at x " << bladeX;
                ++checked;
            }
        }
    }
    // Counts pictures, not elements, so a switch with a link in both adds two. The threshold
    // catches a change that makes the skips above drop nearly everything.
    EXPECT_GT(checked, 20);
}

TEST(LibraryContent, TerminalsSitOnTheGridInsideTheCell)
{
    for (const std::string& file : AllFiles()) {
        CElementLibrary& library = Library(file);
        for (int i = 0; i < library.GetCount(); ++i) {
            const CElectricObj& e = *library.GetAt(i);
            const CRect symbol = e.GetSymbolRect().Normalized();
            // The rectangle of an element that is not a shape is compared as stored, without
            // normalising, so one with swapped corners fails too.
            if (e.GetCategory() == kCatShape) { // placed as the shape tool leaves one: its own rectangle
                EXPECT_TRUE(symbol.left >= 0 && symbol.top >= 0 && symbol.right <= 90 && symbol.bottom <= 90)
                    << e.GetName();
            } else {
                EXPECT_EQ(e.GetSymbolRect(), CRect(0, 0, 90, 90)) << file << " " << e.GetName();
            }
            // Starts empty for each element. Wires are joined to terminals by coordinates, so two
            // terminals of one element on the same point could not be wired separately; insert()
            // reports such a repeat through its second member.
            std::set<std::pair<int, int>> seen;
            for (int n = 0; n < e.GetTerminalCount(); ++n) {
                const CPoint p = e.GetTerminal(n)->GetPosition();
                // The borders count as inside: (45, 0) and (45, 90) are valid, (47, 0) is off the
                // grid of 5.
                EXPECT_TRUE(p.x >= 0 && p.x <= 90 && p.y >= 0 && p.y <= 90 && p.x % 5 == 0 && p.y % 5 == 0)
                    << file << " " << e.GetName() << " terminal " << n << " at " << p.x << "," << p.y;
                EXPECT_TRUE(seen.insert({p.x, p.y}).second) << file << " " << e.GetName() << " terminal " << n;
            }
            const CRect push = e.GetPushArea().Normalized();
            // An empty push area is accepted here, as many elements are not operated by hand; the
            // next test demands one where it is needed.
            if (!push.IsRectEmpty()) {
                EXPECT_TRUE(push.left >= 0 && push.top >= 0 && push.right <= 90 && push.bottom <= 90) << e.GetName();
            }
        }
    }
}

TEST(LibraryContent, OperableSwitchesHaveAPushArea)
{
    for (const std::string& file : AllFiles()) {
        CElementLibrary& library = Library(file);
        for (int i = 0; i < library.GetCount(); ++i) {
            const CElectricObj& e = *library.GetAt(i);
            // Only this category is held to the rule. Elements of kCatSwitch, such as the push
            // buttons, are not checked here.
            if (e.GetCategory() == kCatSchematicSwitch) {
                EXPECT_FALSE(e.GetPushArea().Normalized().IsRectEmpty()) << file << " " << e.GetName();
            }
        }
    }
}

// Asks the question without a phase, through the element's own method. An answer has to be one of
// the two special codes or an index below the terminal count, since a caller may use it as an
// index.
TEST(LibraryContent, StaticWiringAnswerIsNoneEndsHereOrOwnTerminal)
{
    for (const std::string& file : AllFiles()) {
        CElementLibrary& library = Library(file);
        for (int i = 0; i < library.GetCount(); ++i) {
            CElectricObj& e = *library.GetAt(i);
            for (int n = 0; n < e.GetTerminalCount(); ++n) {
                const int linked = e.GetLinkedTerminal(e.GetTerminal(n), kNoPhase);
                EXPECT_TRUE(linked == kNoLink || linked == kEndsInObject ||
                            (linked >= 0 && linked < e.GetTerminalCount()))
                    << file << " " << e.GetName() << " terminal " << n << " answers " << linked;
            }
        }
    }
}

// A script that fails passes nothing, silently; so every script of every element is run for every
// terminal, both states and the phases a step can bring, and must run and give a valid answer.
TEST(LibraryContent, EveryScriptRunsAndAnswersValidlyInEverySituation)
{
    // One host serves all runs of this thread, so whatever a run needs has to be set afresh in its
    // block.
    CScriptHost& host = CScriptHost::ForThisThread();
    for (const std::string& file : AllFiles()) {
        CElementLibrary& library = Library(file);
        for (int i = 0; i < library.GetCount(); ++i) {
            const CElectricObj& e = *library.GetAt(i);
            for (int n = 0; n < e.GetTerminalCount(); ++n) {
                for (const std::int32_t state : {0, 1}) {
                    // Two states and seven phases make 14 runs for each terminal. An element
                    // without terminals is not run at all.
                    for (const std::int32_t phase : {kNoPhase, 0, 1, 2, 3, kAnyPhase, kStarDeltaEndMarker}) {
                        // A new block for every run, with -1 in each slot not set below, so that
                        // no result or script variable carries over from the run before.
                        ScriptBlock block{};
                        block.fill(-1);
                        block[ScriptSlot::nState] = state;
                        block[ScriptSlot::nTerminal] = n;
                        block[ScriptSlot::nPower] = e.GetPower();
                        block[ScriptSlot::nMaxCurrent] = e.GetMaxCurrent();
                        block[ScriptSlot::nMaxVoltage] = e.GetMaxVoltage();
                        block[ScriptSlot::nVoltageIn] = block[ScriptSlot::nVoltage] = 220;
                        block[ScriptSlot::nCurrentIn] = block[ScriptSlot::nCurrent] = 0;
                        block[ScriptSlot::nPhase] = phase;
                        std::string error;
                        ASSERT_TRUE(host.Run(e.GetScript(), block, &error))
                            << file << " " << e.GetName() << ": " << error;
                        const std::int32_t r = block[ScriptSlot::nResult];
                        // kEndsInObject is a valid answer only when a phase was given; with
                        // kNoPhase the script must answer kNoLink or a terminal.
                        EXPECT_TRUE(r == kNoLink || (r == kEndsInObject && phase != kNoPhase) ||
                                    (r >= 0 && r < e.GetTerminalCount()))
                            << file << " " << e.GetName() << " terminal " << n << " phase " << phase << ": " << r;
                        if (e.GetCategory() == kCatMotor)
                            continue;
                        EXPECT_NE(r, kEndsInObject) << file << " " << e.GetName() << ": only motors end a signal";
                    }
                }
            }
        }
    }
}

// Each pair is compared once, for three elements (0,1), (0,2) and (1,2). Names must differ because
// FindByName returns a single index: of two elements with one name, only one could be found that
// way.
TEST(LibraryContent, NamesAreUniqueWithinALibraryIgnoringCase)
{
    for (const std::string& file : AllFiles()) {
        CElementLibrary& library = Library(file);
        for (int i = 0; i < library.GetCount(); ++i)
            for (int j = i + 1; j < library.GetCount(); ++j)
                EXPECT_NE(CompareCp949NoCase(library.GetAt(i)->GetName(), library.GetAt(j)->GetName()), 0)
                    << file << ": " << library.GetAt(i)->GetName() << " and " << library.GetAt(j)->GetName();
    }
}

TEST(LibraryContent, KsAndIecLibrariesHoldTheSameElementsInTheSameOrder)
{
    // Pairs the files by index. At "PLC.LIB" the library is compared with itself, which passes
    // trivially.
    for (std::size_t k = 0; k < kKsFiles.size(); ++k) {
        CElementLibrary& ks = Library(kKsFiles[k]);
        CElementLibrary& iec = Library(kIecFiles[k]);
        // Stops before GetAt(i) could go past the end of a shorter IEC library. Names, scripts and
        // stored values must agree; the pictures are not compared, so the two standards are free
        // to draw a symbol differently.
        ASSERT_EQ(ks.GetCount(), iec.GetCount()) << kKsFiles[k];
        for (int i = 0; i < ks.GetCount(); ++i) {
            EXPECT_EQ(ks.GetAt(i)->GetName(), iec.GetAt(i)->GetName()) << kKsFiles[k];
            EXPECT_EQ(ks.GetAt(i)->GetScript(), iec.GetAt(i)->GetScript()) << kKsFiles[k];
            for (int v = 0; v < CCircuitObj::kStoredValueCount; ++v)
                EXPECT_EQ(ks.GetAt(i)->GetStoredValue(v), iec.GetAt(i)->GetStoredValue(v)) << ks.GetAt(i)->GetName();
        }
    }
}

TEST(LibraryContent, EveryHelpTopicIsReachableFromSomeElement)
{
    // Collected over both trees together, so a topic counts as reached when a single element of
    // either standard leads to it.
    std::set<std::string> reached;
    for (const std::string& file : AllFiles()) {
        CElementLibrary& library = Library(file);
        for (int i = 0; i < library.GetCount(); ++i)
            reached.insert(HelpTopic(*library.GetAt(i)));
    }
    // The same 38 keys as in the table of HelpTopic, written out again because that table is local
    // to the function. A topic added there is not checked until it is added here as well.
    for (const char* key : {"zv_toggle_switch_a",
                            "zv_push_switch_a",
                            "zv_micro_switch_a",
                            "zv_residual_switch_a",
                            "zv_caver_knife_switch",
                            "zv_proximity_switch",
                            "zv_photo_switch",
                            "zv_mccb",
                            "zv_elcb",
                            "zv_fuse",
                            "zv_eocr",
                            "zv_mc",
                            "zv_thermal_relay",
                            "zv_relay_a",
                            "zv_time_on",
                            "zv_time_off",
                            "zv_time",
                            "zv_counter",
                            "zv_floatless_relay",
                            "zv_temperature_relay",
                            "zv_motor03",
                            "zv_motor01",
                            "zv_motor05",
                            "zv_motor02",
                            "zv_motor04",
                            "zv_lamp",
                            "zv_buzzer",
                            "zv_bell",
                            "zv_plc",
                            "zv_sr_relay",
                            "zv_toggle_switch_b",
                            "zv_push_switch_b",
                            "zv_micro_switch_b",
                            "zv_residual_switch_b",
                            "zv_relay_b",
                            "zv_toggle_switch_c",
                            "zv_residual_switch_c",
                            "zv_relay_c"})
        EXPECT_TRUE(reached.count(key)) << key;
}

TEST(LibraryContent, LampsLightFromTwoHundredTwentyVoltsWithinTheirRating)
{
    CElementLibrary& library = Library("FUSE&LAMPKS.LIB");
    int lamps = 0;
    for (int i = 0; i < library.GetCount(); ++i) {
        const CElectricObj& e = *library.GetAt(i);
        if (e.GetCategory() != kCatLamp)
            continue;
        ++lamps;
        ASSERT_GT(e.GetPower(), 0) << e.GetName();
        // Computed in double, as integer division would turn a 30 W lamp's 30 / 220 into 0 and the
        // check would hold for any positive rating. A 22 W lamp draws 0.1 A, so a rating of 1 A is
        // enough.
        EXPECT_LT(double(e.GetPower()) / 220.0, double(e.GetMaxCurrent())) << e.GetName();
        EXPECT_GE(e.GetMaxVoltage(), 220) << e.GetName();
    }
    EXPECT_GT(lamps, 0);
}

// ------------------------------------------------------------------------------------------------
// Pictures for a person to look at

TEST(LibraryPreview, WritesBothPicturesOfEverySymbol)
{
    // Qt needs its application object before fonts and text can be used, so this comes before any
    // drawing.
    EnsureQtApplication();
    const QString folder = QString::fromStdString(std::string(ZARVO_BINARY_DIR) + "/library-previews");
    QDir().mkpath(folder);
    constexpr int kScale = 2;
    for (const std::string& file : AllFiles()) {
        CElementLibrary& library = Library(file);
        // At least one row, because an image of height 0 is a null image that can be neither
        // painted nor saved.
        const int rows = std::max(1, library.GetCount());
        // The element sets its own world transform (its rotation), so it is drawn at scale 1 and
        // the picture enlarged afterwards.
        QImage image(330, 100 * rows, QImage::Format_ARGB32);
        // A QImage made from a size alone holds uninitialised pixels, so it is filled before
        // painting.
        image.fill(Qt::white);
        {
            // The painter lives in its own block so that it has finished with the image before the
            // image is scaled and saved below.
            QPainter g(&image);
            g.setRenderHint(QPainter::Antialiasing);
            for (int i = 0; i < library.GetCount(); ++i) {
                CElectricObj& e = *library.GetAt(i);
                // Rows are 100 apart, a cell of 90 with 5 above and below. The rest picture takes
                // x 10 to 100, the operated one x 110 to 200, and the text starts at x 215, within
                // the image's width of 330.
                const int top = i * 100 + 5;
                for (int list = 0; list < 2; ++list) {
                    const CRect cell(10 + list * 100, top, 100 + list * 100, top + 90);
                    g.setPen(QPen(QColor(220, 220, 220), 0));
                    g.drawRect(QRectF(cell.left, cell.top, 90, 90));
                    // A copy of the rectangle is shifted into the cell, which leaves the library's
                    // element where it is. The terminals are drawn after the picture so that they
                    // lie on top of it.
                    CRect symbol = e.GetSymbolRect();
                    symbol.OffsetRect(cell.left, cell.top);
                    e.DrawPrimitiveList(list, g, symbol, nullptr);
                    e.DrawPrimitiveList(CElectricObj::listTerminals, g, symbol, nullptr);
                }
                g.setPen(Qt::black);
                g.setFont(QFont("Sans", 7));
                g.drawText(QPointF(215, top + 40), QString::fromStdString(e.GetName()));
                g.drawText(QPointF(215, top + 55), QString("cat %1 type %2").arg(e.GetCategory()).arg(e.GetType()));
            }
        }
        const QString path = folder + "/" + QString::fromStdString(file) + ".png";
        // Enlarged from 330 by 100 per row to 660 by 200. A picture that cannot be written fails
        // the test, but the remaining libraries are still drawn.
        EXPECT_TRUE(image.scaled(image.size() * kScale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(path))
            << path.toStdString();
    }
}
