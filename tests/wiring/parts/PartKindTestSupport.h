#pragma once
// What the part-kind tests share: a host that records the sounds a part plays and stops, a view at
// zoom 1, the record of an object as bytes, and a bench that puts a part's devices into the device
// scenario (tests/wiring/devices) so a part runs in the simulation engine with the devices around it.
#include "model/CCircuitObj.h"
#include "model/CPort.h"
#include "model/CSymbolStandard.h"
#include "model/CircuitCodes.h"
#include "platform/archive/CArchive.h"
#include "tests/wiring/devices/DeviceScenario.h"
#include "wiring/devices/LoadDevices.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CPlainRealView.h"
#include "wiring/objects/CTerminalObj.h"
#include "wiring/objects/WiringServices.h"
#include "wiring/parts/CPartFactory.h"
#include "wiring/parts/CPartKind.h"
#include "wiring/parts/PartKindTable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace partstest {

using PartBytes = std::vector<std::uint8_t>;

class PartTestHost : public IWiringHost {
public:
    bool HasMainWindow() const override { return true; }
    std::int32_t PlaySound(int effect) override
    {
        played.push_back(effect);
        playing.push_back(m_nNext);
        return m_nNext++;
    }
    void StopSound(std::int32_t handle) override
    {
        stopped.push_back(handle);
        std::erase(playing, handle);
    }
    IRealView* GetActiveRealView() override { return nullptr; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ReportMessage(const std::string& text) override { messages.push_back(text); }
    std::optional<std::string> AskText(const std::string&) override { return std::nullopt; }
    void SetCursor(const QCursor&) override { ++cursorsSet; }

    std::vector<int> played;
    std::vector<std::int32_t> stopped;
    // Handles started and not stopped.
    std::vector<std::int32_t> playing;
    std::vector<std::string> messages;
    int cursorsSet = 0;

private:
    std::int32_t m_nNext = 1;
};

inline PartBytes StoreObject(CObj& obj)
{
    CArchive ar;
    obj.Serialize(ar);
    return ar.TakeBuffer();
}

// Reads the record into the object; false when it was refused or not read to its end.
inline bool LoadObject(CObj& obj, const PartBytes& bytes)
{
    try {
        CArchive ar(bytes);
        obj.Serialize(ar);
        return ar.IsAtEnd();
    } catch (const CArchiveException&) {
        return false;
    }
}

// Sets the program's symbol standard for a test and restores it when the test ends.
class CSymbolStandardScope {
public:
    explicit CSymbolStandardScope(std::int32_t standard) : m_nSaved(ProgramSymbolStandard().GetSymbolStandard())
    {
        SetSymbolStandard(standard);
    }
    ~CSymbolStandardScope() { SetSymbolStandard(m_nSaved); }
    CSymbolStandardScope(const CSymbolStandardScope&) = delete;
    CSymbolStandardScope& operator=(const CSymbolStandardScope&) = delete;

private:
    std::int32_t m_nSaved;
};

// Every device of the part into the scenario's engine list, in device-array order, with the part's
// ratings handed to them as the simulation start does.
inline void AddPartToScenario(CDeviceScenario& scenario, CTerminalObj& part)
{
    std::vector<CCircuitObj*> collected;
    part.CollectDevices(collected);
    for (ICirDevice* d : part.Devices())
        scenario.AddPartDevice(*d);
}

// A lamp of the bench between the two points, owned by the bench; rated 10 A and 250 V, so the
// part under test is what an overload burns.
inline CCirLamp& AddBenchLamp(CDeviceScenario& scenario, CPoint a, CPoint b, std::int32_t watts)
{
    CFakeOwner& owner = scenario.AddOwner(66);
    CCirLamp& lamp = scenario.Add(std::make_unique<CCirLamp>(), &owner, circuit::kCatLamp, circuit::kTypeLamp, {a, b});
    lamp.SetPower(watts);
    lamp.SetMaxCurrent(10);
    lamp.SetMaxVoltage(250);
    return lamp;
}

// A new part of the kind as the factory makes it; null when the factory makes no part of the kind.
inline std::unique_ptr<CPartKind> MakeFactoryPart(CPartFactory& factory, int kind, int withName = 1, int initState = 1)
{
    std::unique_ptr<CObj> obj = factory.CreateObjectByType(kind, withName, initState);
    auto* part = dynamic_cast<CPartKind*>(obj.get());
    if (!part)
        return nullptr;
    obj.release();
    return std::unique_ptr<CPartKind>(part);
}

// The same, named and in its initial state, with its picture's top-left at (x, y).
inline std::unique_ptr<CPartKind> MakeFactoryPartAt(CPartFactory& factory, int kind, int x, int y)
{
    std::unique_ptr<CPartKind> part = MakeFactoryPart(factory, kind);
    if (part) {
        const SPartKindRow& row = part->GetRow();
        part->MoveTo(CRect(x, y, x + row.width, y + row.height), 0);
    }
    return part;
}

// Where terminal i of device d of the part now is.
inline CPoint PartTerminalAt(CTerminalObj& part, int device, int terminal)
{
    return part.Devices().at(static_cast<std::size_t>(device))->GetCircuitObj().GetTerminal(terminal)->GetPosition();
}

// What the part conducts: "d:a-b/v" for every terminal a of device d that leads to terminal b
// when the value v (the phases 0 to 3) is traced from it. Motors are left out: asking a motor
// records the phase and may start it.
inline std::set<std::string> PartConductingPaths(CTerminalObj& part)
{
    std::set<std::string> paths;
    for (std::size_t d = 0; d < part.Devices().size(); ++d) {
        CCircuitObj& device = part.Devices()[d]->GetCircuitObj();
        if (device.GetCategory() == circuit::kCatMotor)
            continue;
        for (int a = 0; a < device.GetTerminalCount(); ++a)
            for (std::int32_t v = 0; v <= 3; ++v)
                if (const int b = device.GetLinkedTerminal(device.GetTerminal(a), v); b >= 0)
                    paths.insert(std::to_string(d) + ":" + std::to_string(a) + "-" + std::to_string(b) + "/" +
                                 std::to_string(v));
    }
    return paths;
}

} // namespace partstest
