// Breakers, fuses, overcurrent and thermal relays, contactors and relays: what conducts and which
// picture shows in every state, from the kinds' state tables.
#include "PartKindTestSupport.h"

#include "model/CPort.h"
#include "wiring/devices/CCirDevice.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/CPartKind.h"
#include "wiring/parts/PartKindFamilies.h"
#include "wiring/parts/PartKindTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace partstest;

namespace {

std::unique_ptr<CPartKind> MakeGuardKind(int kind)
{
    std::unique_ptr<CTerminalObj> obj = CreateContactorAndGuardKind(kind, 1, 1);
    auto* part = dynamic_cast<CPartKind*>(obj.get());
    if (!part)
        return nullptr;
    obj.release();
    return std::unique_ptr<CPartKind>(part);
}

// "d:a-b" for every device d whose terminals a < b lead one to the other (in either direction)
// when traced with value 0, in device and terminal order, separated by spaces.
std::string GuardConductingPairs(CPartKind& part)
{
    std::ostringstream out;
    const auto& devices = part.Devices();
    for (std::size_t d = 0; d < devices.size(); ++d) {
        CCircuitObj& c = devices[d]->GetCircuitObj();
        std::set<std::pair<int, int>> pairs;
        for (int t = 0; t < c.GetTerminalCount(); ++t) {
            const int linked = c.GetLinkedTerminal(c.GetTerminal(t), 0);
            if (linked >= 0 && linked != t && linked < c.GetTerminalCount())
                pairs.insert({std::min(t, linked), std::max(t, linked)});
        }
        for (const auto& [a, b] : pairs)
            out << (out.tellp() > 0 ? " " : "") << d << ":" << a << "-" << b;
    }
    return out.str();
}

struct GuardStateCase {
    int kind;
    std::int32_t state;
    int picture;
    const char* pairs;
};

// Three poles of a main contact, a heater or an overcurrent path: each top terminal to the one
// below it.
#define GUARD_POLES(d) #d ":0-3 " #d ":1-4 " #d ":2-5"

const GuardStateCase kGuardStateCases[] = {
    // Breakers: poles closed only while on.
    {33, 0, 0, ""},
    {33, 1, 1, ""},
    {33, 2, 2, "0:0-1 1:0-1"},
    {34, 1, 1, ""},
    {34, 2, 2, "0:0-1 1:0-1 2:0-1"},
    {35, 2, 2, "0:0-1 1:0-1"},
    {36, 0, 0, ""},
    {36, 2, 2, "0:0-1 1:0-1 2:0-1"},
    // Fuses: the blown ones open; the three-fuse holder's pictures are numbered apart from its states.
    {37, 0, 0, ""},
    {37, 1, 1, "0:0-1"},
    {37, 2, 2, ""},
    {38, 1, 1, "0:0-1"},
    {38, 2, 2, ""},
    {39, 1, 1, "0:0-1 1:0-1"},
    {39, 2, 2, "1:0-1"},
    {39, 3, 3, "0:0-1"},
    {39, 4, 4, ""},
    {40, 0, 0, ""},
    {40, 1, 1, "0:0-1 1:0-1 2:0-1"},
    {40, 2, 6, "1:0-1 2:0-1"},
    {40, 3, 7, "0:0-1 2:0-1"},
    {40, 4, 5, "0:0-1 1:0-1"},
    {40, 5, 4, "2:0-1"},
    {40, 6, 2, "0:0-1"},
    {40, 7, 3, "1:0-1"},
    {40, 8, 8, ""},
    // Overcurrent relays: path, output pair (95-96 closed until a trip, 97-98 closed by it), supply.
    {41, 0, 0, "1:0-1 2:0-1"},
    {41, 1, 1, "1:0-1 2:0-1"},
    {41, 2, 2, GUARD_POLES(0) " 1:0-1 2:0-1"},
    {41, 3, 3, "1:2-3 2:0-1"},
    {42, 0, 0, "1:0-1 2:0-1"},
    {42, 1, 1, "1:0-1 2:0-1"},
    {42, 2, 2, GUARD_POLES(0) " 1:0-1 2:0-1"},
    {42, 3, 2, "1:2-3 2:0-1"},
    // Contactors: main, 43-44, 31-32, coil / 13-14, 21-22, main, 43-44, 31-32, coil.
    {43, 0, 0, "2:0-1 3:0-1"},
    {43, 1, 1, "2:0-1 3:0-1"},
    {43, 2, 2, GUARD_POLES(0) " 1:0-1 3:0-1"},
    {44, 1, 1, "1:0-1 4:0-1 5:0-1"},
    {44, 2, 2, "0:0-1 " GUARD_POLES(2) " 3:0-1 5:0-1"},
    // Thermal relay: heater, 95-96, 97-98.
    {45, 0, 0, GUARD_POLES(0) " 1:0-1"},
    {45, 1, 1, GUARD_POLES(0) " 1:0-1"},
    {45, 2, 2, "2:0-1"},
    // Contactors with a thermal relay: the contactor's devices, then heater, 95-96, 97-98.
    {46, 0, 0, "2:0-1 3:0-1 " GUARD_POLES(4) " 5:0-1"},
    {46, 1, 1, "2:0-1 3:0-1 " GUARD_POLES(4) " 5:0-1"},
    {46, 2, 2, "2:0-1 3:0-1 6:0-1"},
    {46, 3, 3, GUARD_POLES(0) " 1:0-1 3:0-1 " GUARD_POLES(4) " 5:0-1"},
    {46, 4, 4, GUARD_POLES(0) " 1:0-1 3:0-1 " GUARD_POLES(4) " 6:0-1"},
    // Kind 47's heater follows kind 46's (the table of its own had it open while running normally).
    {47, 0, 0, "1:0-1 4:0-1 5:0-1 " GUARD_POLES(6) " 7:0-1"},
    {47, 1, 1, "1:0-1 4:0-1 5:0-1 " GUARD_POLES(6) " 7:0-1"},
    {47, 2, 2, "1:0-1 4:0-1 5:0-1 8:0-1"},
    {47, 3, 3, "0:0-1 " GUARD_POLES(2) " 3:0-1 5:0-1 " GUARD_POLES(6) " 7:0-1"},
    {47, 4, 4, "0:0-1 " GUARD_POLES(2) " 3:0-1 5:0-1 " GUARD_POLES(6) " 8:0-1"},
    // Power relays.
    {48, 0, 0, "4:0-1 5:0-1"},
    {48, 1, 1, "4:0-1 5:0-1"},
    {48, 2, 2, "0:0-1 1:0-1 2:0-1 3:0-1 5:0-1"},
    {49, 1, 1, "5:0-1 6:0-1 7:0-1"},
    {49, 2, 2, "0:0-1 1:0-1 2:0-1 3:0-1 4:0-1 7:0-1"},
    // Plug-in relays: change-over contacts (common 2), then the coil.
    {50, 0, 0, "0:0-2 1:1-2 2:0-1"},
    {50, 1, 1, "0:0-2 1:1-2 2:0-1"},
    {50, 2, 2, "0:1-2 1:0-2 2:0-1"},
    {51, 1, 1, "0:0-2 1:0-2 2:0-2 3:0-1"},
    {51, 2, 2, "0:1-2 1:1-2 2:1-2 3:0-1"},
    {52, 1, 1, "0:1-2 1:1-2 2:1-2 3:1-2 4:0-1"},
    {52, 2, 2, "0:0-2 1:0-2 2:0-2 3:0-2 4:0-1"},
};

#undef GUARD_POLES

} // namespace

TEST(GuardKinds, EveryStateShowsItsPictureAndConductsItsTerminalPairs)
{
    CWiringContext context;
    PartTestHost host;
    context.SetHost(&host);
    for (const GuardStateCase& c : kGuardStateCases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " state " + std::to_string(c.state));
        std::unique_ptr<CPartKind> part = MakeGuardKind(c.kind);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->SetState(c.state), 1);
        EXPECT_EQ(part->GetImage().GetFileName(), PartPictureName(part->GetRow().stem, c.picture));
        EXPECT_EQ(GuardConductingPairs(*part), c.pairs);
    }
}

TEST(GuardKinds, AnUnknownStateIsStoredButChangesNeitherPictureNorContacts)
{
    CWiringContext context;
    PartTestHost host;
    context.SetHost(&host);
    for (int kind = 33; kind <= 52; ++kind) {
        SCOPED_TRACE(kind);
        std::unique_ptr<CPartKind> part = MakeGuardKind(kind);
        ASSERT_NE(part, nullptr);
        const std::string picture = part->GetImage().GetFileName();
        const std::string pairs = GuardConductingPairs(*part);
        const std::int32_t unknown = static_cast<std::int32_t>(part->GetRow().states.size());
        EXPECT_EQ(part->SetState(unknown), 0);
        EXPECT_EQ(part->GetState(), unknown);
        EXPECT_EQ(part->GetImage().GetFileName(), picture);
        EXPECT_EQ(GuardConductingPairs(*part), pairs);
    }
}

TEST(GuardKinds, OnlyKindsWithAClickableAreaAnswerTheMouse)
{
    CWiringContext context;
    const int withMouse[] = {33, 34, 35, 36, 43, 44, 45, 46, 47, 48};
    for (int kind = 33; kind <= 52; ++kind) {
        std::unique_ptr<CPartKind> part = MakeGuardKind(kind);
        ASSERT_NE(part, nullptr);
        const bool mouse = std::find(std::begin(withMouse), std::end(withMouse), kind) != std::end(withMouse);
        EXPECT_EQ(part->GetHitTestVariant(), mouse ? CPartKind::EHitTest::withMouse : CPartKind::EHitTest::quiet)
            << kind;
    }
}

// The output pair as the learner wires it by the labels at its screws: 95-96 is one contact closed
// until the relay trips, 97-98 one open until then, whatever phase reaches them.
TEST(GuardKinds, TheOvercurrentRelaysOutputIsABreakAndAMakeContactWhateverThePhase)
{
    CWiringContext context;
    PartTestHost host;
    context.SetHost(&host);
    // Terminals of the output pair: 0 "95", 1 "96", 2 "97", 3 "98".
    for (const int kind : {41, 42}) {
        for (const std::int32_t state : {1, 2, 3}) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " state " + std::to_string(state));
            std::unique_ptr<CPartKind> part = MakeGuardKind(kind);
            ASSERT_EQ(part->SetState(state), 1);
            const bool tripped = state == 3;
            CCircuitObj& output = part->Devices().at(1)->GetCircuitObj();
            for (std::int32_t phase = 0; phase <= 3; ++phase) {
                EXPECT_EQ(output.GetLinkedTerminal(output.GetTerminal(0), phase), tripped ? -1 : 1) << phase;
                EXPECT_EQ(output.GetLinkedTerminal(output.GetTerminal(1), phase), tripped ? -1 : 0) << phase;
                EXPECT_EQ(output.GetLinkedTerminal(output.GetTerminal(2), phase), tripped ? 3 : -1) << phase;
                EXPECT_EQ(output.GetLinkedTerminal(output.GetTerminal(3), phase), tripped ? 2 : -1) << phase;
            }
        }
    }
}
