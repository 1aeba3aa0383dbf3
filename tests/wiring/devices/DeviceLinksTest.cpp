// Which terminal conducts to which, per device family, position and traced value.
#include "DeviceScenario.h"

#include "model/CircuitCodes.h"
#include "wiring/devices/CCirRealLine.h"
#include "wiring/devices/CoilContactDevices.h"
#include "wiring/devices/HandSwitchDevices.h"
#include "wiring/devices/LoadDevices.h"
#include "wiring/devices/PlcDevices.h"
#include "wiring/devices/ProtectionDevices.h"
#include "wiring/devices/SourceDevices.h"
#include "wiring/devices/SwitchDevices.h"
#include "wiring/devices/TimerDevices.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace circuit;

namespace {

using Factory = std::function<std::unique_ptr<CCirDevice>()>;

// Returns a factory rather than a device, because a table may call the same entry for several
// cases. The arguments are captured by value, so a factory stays usable after Make has returned,
// and each call builds a fresh device from the same arguments.
template <class T, class... A> Factory Make(A... args)
{
    return [=] { return std::unique_ptr<CCirDevice>(std::make_unique<T>(args...)); };
}

// The answers of every terminal of a device in one position: links[t] for terminal t.
struct LinkCase {
    // Used only in failure messages, where it names the table row that broke.
    const char* device;
    Factory make;
    std::int32_t position;
    // Entry t is the index of the terminal that terminal t leads to, or -1 for none. Its length
    // must equal the device's terminal count, since whole vectors are compared.
    std::vector<int> links;
    std::int32_t value = 0;
};

// Asks terminal by terminal in index order, so the result has one entry per terminal. A device
// with a wrong terminal count therefore fails the comparison in CheckTable even when the answers
// it does give are right.
std::vector<int> Answers(CCirDevice& d, std::int32_t value)
{
    std::vector<int> r;
    for (int t = 0; t < d.GetTerminalCount(); ++t)
        r.push_back(d.GetLinkedTerminal(d.GetTerminal(t), value));
    return r;
}

// Runs four checks on each row: the links in the given position, no links while disabled, and -1
// both for a foreign terminal and for null. A row only has to state the first, as the other
// expectations are derived from it.
void CheckTable(const std::vector<LinkCase>& cases)
{
    for (const LinkCase& c : cases) {
        std::unique_ptr<CCirDevice> d = c.make();
        // The position has to be in place before the first query, since the expected links depend
        // on it.
        d->SetPosition(c.position);
        EXPECT_EQ(Answers(*d, c.value), c.links) << c.device << " in position " << c.position << " value " << c.value;
        // Disabled, every rule but the wire's links nothing.
        d->SetDisabled(1);
        // The wire is left out because it goes on linking its ends while disabled, so an all -1
        // expectation would fail for it.
        if (!dynamic_cast<CCirRealLine*>(d.get())) {
            EXPECT_EQ(Answers(*d, c.value), std::vector<int>(c.links.size(), -1)) << c.device << " disabled";
        }
        // A port of another device is none of its terminals.
        d->SetDisabled(0);
        // The foreign terminal is number 0 of a lamp, an index the tested device has too. An
        // answer of -1 therefore shows that the port itself is recognised, not merely its number.
        // The device is enabled again first, otherwise -1 would come from the disabled state and
        // prove nothing here.
        CCirLamp other;
        EXPECT_EQ(d->GetLinkedTerminal(other.GetTerminal(0), c.value), -1) << c.device;
        EXPECT_EQ(d->GetLinkedTerminal(nullptr, c.value), -1) << c.device;
    }
}

} // namespace

// The links {1, 0} read as terminal 0 leading to 1 and 1 leading back to 0. Each device is tried
// in positions 0 and 1 and once more with kNoPhase as the traced value, so neither the position
// nor the missing phase may change the answer.
TEST(DeviceLinks, StraightLinkedDevicesJoinTheirTwoTerminalsInEveryPosition)
{
    std::vector<LinkCase> cases;
    for (auto [name, make] :
         std::vector<std::pair<const char*, Factory>>{{"DC power", Make<CCirDCPower>()},
                                                      {"coil", Make<CCirCoil>()},
                                                      {"lamp", Make<CCirLamp>()},
                                                      {"bell", Make<CCirBell>()},
                                                      {"buzzer", Make<CCirBuzzer>()},
                                                      {"EOCR supply", Make<CCirEOCRPower>()},
                                                      {"terminal block pole", Make<CCirTerminalBlockPole>()},
                                                      {"wire", Make<CCirRealLine>()}}) {
        cases.push_back({name, make, 0, {1, 0}});
        cases.push_back({name, make, 1, {1, 0}});
        cases.push_back({name, make, 0, {1, 0}, kNoPhase});
    }
    CheckTable(cases);
}

// Position 2 is listed beside 1 because these rules test for non-zero, not for exactly 1. The
// contact painters differ here: they draw position 2 as open although it conducts.
TEST(DeviceLinks, SwitchedContactsJoinInEveryNonZeroPosition)
{
    std::vector<LinkCase> cases;
    for (auto [name, make] :
         std::vector<std::pair<const char*, Factory>>{{"contact", Make<CCirContact>()},
                                                      {"contact B", Make<CCirContactB>()},
                                                      {"power relay contact", Make<CCirPowerRelayContact>()},
                                                      {"breaker", Make<CCirBreaker>()},
                                                      {"fuse", Make<CCirFuse>()},
                                                      {"push A", Make<CCirPushContactA>()},
                                                      {"push B", Make<CCirPushContactB>()},
                                                      {"limit A", Make<CCirLimitContactA>()},
                                                      {"limit B", Make<CCirLimitContactB>()},
                                                      {"switch contact 1", Make<CCirSwitchContact1>()},
                                                      {"switch contact 2", Make<CCirSwitchContact2>()},
                                                      {"photo sensor", Make<CCirPhotoSensor>()},
                                                      {"proximity sensor", Make<CCirProximitySensor>()}}) {
        cases.push_back({name, make, 0, {-1, -1}});
        cases.push_back({name, make, 1, {1, 0}});
        cases.push_back({name, make, 2, {1, 0}});
    }
    // The knife pole with its fuse blown (-1) is open.
    cases.push_back({"knife", Make<CCirCoverKnifeSwitch>(), -1, {-1, -1}});
    // The knife has rows of its own because -1 is non-zero and yet open, which would break the
    // pattern of the loop above.
    cases.push_back({"knife", Make<CCirCoverKnifeSwitch>(), 0, {-1, -1}});
    cases.push_back({"knife", Make<CCirCoverKnifeSwitch>(), 1, {1, 0}});
    CheckTable(cases);
}

// The expected vectors also pin the terminal counts: four for the AC source built with argument 4,
// three for the floatless sensor and two for the temperature sensor. Position 1 is used for the
// sensors, so an operated sensor does not conduct either.
TEST(DeviceLinks, NoLinkDevicesNeverConduct)
{
    CheckTable({{"AC power 4", Make<CCirACPower>(4), 0, {-1, -1, -1, -1}},
                {"AC power 4 static", Make<CCirACPower>(4), 0, {-1, -1, -1, -1}, kNoPhase},
                {"floatless sensor", Make<CCirFloatlessSensor>(), 1, {-1, -1, -1}},
                {"temperature sensor", Make<CCirTemperatureSensor>(), 1, {-1, -1}}});
}

// Terminal 2 is the common one of the change-over contact: position 2 joins it to terminal 0,
// position 3 to terminal 1, and the terminal left over answers -1. The three-pole devices pair
// terminal t with t + 3, so {3, 4, 5, 0, 1, 2} means 0-3, 1-4 and 2-5, each in both directions.
TEST(DeviceLinks, ChangeOverAndMultiPoleRules)
{
    CheckTable({
        {"change-over", Make<CCirChangeoverContact>(), 0, {-1, -1, -1}},
        {"change-over", Make<CCirChangeoverContact>(), 1, {-1, -1, -1}},
        {"change-over", Make<CCirChangeoverContact>(), 2, {2, -1, 0}},
        {"change-over", Make<CCirChangeoverContact>(), 3, {-1, 2, 1}},
        {"main contact", Make<CCirMainContact3P>(0), 0, {-1, -1, -1, -1, -1, -1}},
        {"main contact", Make<CCirMainContact3P>(0), 1, {3, 4, 5, 0, 1, 2}},
        // Owner-linking without an owner: its own pairs.
        {"main contact linked", Make<CCirMainContact3P>(1), 1, {3, 4, 5, 0, 1, 2}},
        {"heater", Make<CCirThermalHeater>(0), 0, {-1, -1, -1, -1, -1, -1}},
        {"heater", Make<CCirThermalHeater>(0), 1, {3, 4, 5, 0, 1, 2}, 2},
        {"EOCR path", Make<CCirEOCR>(), 0, {-1, -1, -1, -1, -1, -1}},
        {"EOCR path", Make<CCirEOCR>(), 1, {3, 4, 5, 0, 1, 2}},
    });
}

// Terminals 0 and 1 are the break pair, joined in position 2; terminals 2 and 3 are the make pair,
// joined in position 3. Positions 0 and 1 join neither, so unlike a plain contact this one stays
// open in position 1.
TEST(DeviceLinks, EocrOutputContactClosesItsBreakPairNormallyAndItsMakePairOperatedWhateverTheValue)
{
    CheckTable({
        {"EOCR contact", Make<CCirEOCRContact>(), 2, {1, 0, -1, -1}, 0},
        {"EOCR contact", Make<CCirEOCRContact>(), 2, {1, 0, -1, -1}, 1},
        {"EOCR contact", Make<CCirEOCRContact>(), 2, {1, 0, -1, -1}, 2},
        {"EOCR contact", Make<CCirEOCRContact>(), 2, {1, 0, -1, -1}, kNoPhase},
        {"EOCR contact", Make<CCirEOCRContact>(), 3, {-1, -1, 3, 2}, 0},
        {"EOCR contact", Make<CCirEOCRContact>(), 3, {-1, -1, 3, 2}, 1},
        {"EOCR contact", Make<CCirEOCRContact>(), 3, {-1, -1, 3, 2}, 2},
        {"EOCR contact", Make<CCirEOCRContact>(), 0, {-1, -1, -1, -1}, 0},
        {"EOCR contact", Make<CCirEOCRContact>(), 1, {-1, -1, -1, -1}, 0},
    });
}

// Links need not be symmetric. In the counter, terminals 2 and 3 both lead to 4, while 4 leads
// back according to the traced value: to 2 for value 0, to 3 for value 1, and nowhere for 2 or 3.
// The SR input leads 0, 1 and 2 to 3 with no way back. The flicker contact in position 3 joins
// 0-1, where the delay contacts join 1-2.
TEST(DeviceLinks, TimerCounterAndRelayUnitRules)
{
    CheckTable({
        {"on-delay", Make<CCirOnTimerContact>(), 2, {2, -1, 0}},
        {"on-delay", Make<CCirOnTimerContact>(), 3, {-1, 2, 1}},
        {"on-delay", Make<CCirOnTimerContact>(), 1, {-1, -1, -1}},
        {"off-delay", Make<CCirOffTimerContact>(), 3, {-1, 2, 1}},
        {"flicker", Make<CCirFlickerContact>(), 2, {2, -1, 0}},
        {"flicker", Make<CCirFlickerContact>(), 3, {1, 0, -1}},
        {"flicker", Make<CCirFlickerContact>(), 0, {-1, -1, -1}},
        {"counter", Make<CCirCounter>(), 0, {1, 0, 4, 4, 2}, 0},
        {"counter", Make<CCirCounter>(), 1, {1, 0, 4, 4, 3}, 1},
        {"counter", Make<CCirCounter>(), 1, {1, 0, 4, 4, -1}, 2},
        {"counter", Make<CCirCounter>(), 1, {1, 0, 4, 4, -1}, 3},
        {"floatless unit", Make<CCirFloatlessRelayUnit>(), 1, {1, 0, -1, -1, -1}},
        {"temperature unit", Make<CCirTemperatureRelayUnit>(), 1, {1, 0, -1, -1}},
        {"SR input", Make<CCirSRRelayInput>(), 1, {3, 3, 3, -1, -1, -1}},
    });
}

// The micro and foot switches have opposite rest positions: at 0 the micro switch joins 0-2 and
// the foot switch 0-1, and at 1 they swap. The forward/reverse switch joins 0-3 and 1-2 in
// position 2, then 0-1 and 2-3 in position 3; its terminal 4 is never linked.
TEST(DeviceLinks, OperatedSwitchRules)
{
    CheckTable({
        {"micro", Make<CCirMicroSwitchLong>(), 0, {2, -1, 0}},
        {"micro", Make<CCirMicroSwitchShort>(), 1, {1, 0, -1}},
        {"micro", Make<CCirMicroSwitchLong>(), 2, {-1, -1, -1}},
        {"foot", Make<CCirFootSwitch>(), 0, {1, 0, -1}},
        {"foot", Make<CCirFootSwitch>(), 1, {2, -1, 0}},
        {"foot", Make<CCirFootSwitch>(), 2, {-1, -1, -1}},
        {"toggle 2", Make<CCirToggleSwitch2Step>(), 0, {-1, -1, -1}},
        {"toggle 2", Make<CCirToggleSwitch2Step>(), 1, {-1, -1, -1}},
        {"toggle 2", Make<CCirToggleSwitch2Step>(), 2, {1, 0, -1}},
        {"toggle 3", Make<CCirToggleSwitch3Step>(), 3, {-1, 2, 1}},
        {"forward/reverse", Make<CCirForwardReverseSwitch>(), 0, {-1, -1, -1, -1, -1}},
        {"forward/reverse", Make<CCirForwardReverseSwitch>(), 1, {-1, -1, -1, -1, -1}},
        {"forward/reverse", Make<CCirForwardReverseSwitch>(), 2, {3, 2, 1, 0, -1}},
        {"forward/reverse", Make<CCirForwardReverseSwitch>(), 3, {1, 0, 3, 2, -1}},
        {"forward/reverse", Make<CCirForwardReverseSwitch>(), 4, {-1, -1, -1, -1, -1}},
    });
}

// A row is a pair of facing terminals: t with t + 6 on the CM switch, t with t + 4 on the VM
// switch. CM position 3 closes rows 1, 3 and 5, hence 1-7, 3-9 and 5-11. The all-open rows use
// parentheses, since braces would make a vector of the two elements 12 and -1.
TEST(DeviceLinks, CamSwitchesJoinTheRowsOfTheirPosition)
{
    CheckTable({
        {"lever", Make<CCirCamSwitchLever>(), 0, {1, 0, -1, -1}},
        {"lever", Make<CCirCamSwitchLever>(), 1, {-1, -1, 3, 2}},
        {"lever", Make<CCirCamSwitchLever>(), 2, {-1, -1, -1, -1}},
        {"CM", Make<CCirCamSwitchCM>(), 0, {-1, -1, -1, 9, 10, 11, -1, -1, -1, 3, 4, 5}},
        {"CM", Make<CCirCamSwitchCM>(), 1, std::vector<int>(12, -1)},
        {"CM", Make<CCirCamSwitchCM>(), 2, {-1, -1, 8, 9, 10, -1, -1, -1, 2, 3, 4, -1}},
        {"CM", Make<CCirCamSwitchCM>(), 3, {-1, 7, -1, 9, -1, 11, -1, 1, -1, 3, -1, 5}},
        {"CM", Make<CCirCamSwitchCM>(), 4, {6, -1, -1, -1, 10, 11, 0, -1, -1, -1, 4, 5}},
        {"VM", Make<CCirCamSwitchVM>(), 0, std::vector<int>(8, -1)},
        {"VM", Make<CCirCamSwitchVM>(), 2, {4, -1, -1, 7, 0, -1, -1, 3}},
        {"VM", Make<CCirCamSwitchVM>(), 3, {-1, -1, 6, 7, -1, -1, 2, 3}},
        {"VM", Make<CCirCamSwitchVM>(), 4, {-1, 5, 6, -1, -1, 1, 2, -1}},
        {"VM", Make<CCirCamSwitchVM>(), 5, std::vector<int>(8, -1)},
    });
}

// Built with 1, terminal 1 leads back to 0; built with 0, only the way from 0 to 1 exists.
// Position 0 opens both directions.
TEST(DeviceLinks, SensorOutputLeadsBackOnlyWhenTwoWay)
{
    CheckTable({
        {"sensor output two-way", Make<CCirSensorOutput>(1), 1, {1, 0}},
        {"sensor output one-way", Make<CCirSensorOutput>(0), 1, {1, -1}},
        {"sensor output", Make<CCirSensorOutput>(1), 0, {-1, -1}},
    });
}

// The table samples mainly the edges of each group, where an off-by-one would show: 4 to 11 lead
// to 68, 12 to 19 to 69, and 36 to 51 to 72. The commons themselves answer -1, which makes the
// links one way.
TEST(DeviceLinks, PlcLeadsInputsAndOutputsOneWayToTheirGroupCommon)
{
    CCirPLC plc;
    std::map<int, int> expected = {{0, 2},   {1, 3},   {2, -1},  {3, -1},  {4, 68},  {11, 68}, {12, 69},
                                   {19, 69}, {20, 70}, {28, 71}, {35, 71}, {36, 72}, {51, 72}, {52, 73},
                                   {67, 73}, {68, -1}, {73, -1}, {74, -1}, {75, -1}};
    for (auto [t, linked] : expected)
        EXPECT_EQ(plc.GetLinkedTerminal(plc.GetTerminal(t), 0), linked) << t;
    // One terminal of the leading pair and one of a group are asked, so disabling is seen to stop
    // both kinds of link.
    plc.SetDisabled(1);
    EXPECT_EQ(plc.GetLinkedTerminal(plc.GetTerminal(0), 0), -1);
    EXPECT_EQ(plc.GetLinkedTerminal(plc.GetTerminal(11), 0), -1);
}

// The owner answers 4 where the device's own pairing would give 3 for terminal 0, so a 4 can only
// have come from the owner. The constructor argument 1 turns this asking on. With no owner set,
// the same device falls back to its own pairs, as the change-over table shows.
TEST(DeviceLinks, OwnerDecidesForLinkedPolesWhenAsked)
{
    // Declared before the devices that receive its address, so it is destroyed after them.
    CFakeOwner owner;
    owner.m_nPoleLink = 4;
    CCirMainContact3P main(1);
    main.Setup(&owner, kCatContact, kTypeMc, 0, 0, 0, 0, 0, 13, 40, std::vector<CPoint>(6));
    main.SetPosition(1);
    EXPECT_EQ(main.GetLinkedTerminal(main.GetTerminal(0), 0), 4);
    CCirThermalHeater heater(1);
    heater.Setup(&owner, kCatThermalRelay, kTypeThermalRelay, 0, 0, 0, 0, 0, 13, 40, std::vector<CPoint>(6));
    heater.SetPosition(1);
    EXPECT_EQ(heater.GetLinkedTerminal(heater.GetTerminal(0), 0), 4);
}

// In the link table the foot switch joins one pair in position 0 and another in position 1, so
// both of these positions count as conducting.
TEST(DeviceConducting, FootSwitchAlwaysCountsAsConducting)
{
    CCirFootSwitch foot;
    foot.SetPosition(0);
    EXPECT_EQ(foot.GetState(), 1);
    foot.SetPosition(1);
    EXPECT_EQ(foot.GetState(), 1);
}
