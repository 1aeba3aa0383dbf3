#pragma once
// Documents for the engine tests: circuit objects built in code, an engine over them, and recorders
// for what the engine tells the application. Every document of a test shares one name registry, as
// the documents of one simulation run do.
#include "CircuitTestKit.h"
#include "model/CNameMaps.h"
#include "model/CSimEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace enginetest {

class HostRecorder : public ISimEngineHost {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void SetSimulationFlag(std::int32_t value) override { flags.push_back(value); }
    std::vector<std::string> messages;
    std::vector<std::int32_t> flags;
};

class ViewRecorder : public ISimView {
public:
    void InvalidateSimulationView() override { ++invalidations; }
    int invalidations = 0;
};

// The two rails every test circuit hangs between: phase 0 on top, phase 1 (DC) or 2 (AC) below.
inline constexpr CPoint kL{0, 0};
inline constexpr CPoint kN{0, 1000};
inline CPoint At(int x, int y)
{
    return CPoint{x, y};
}

class Doc {
public:
    Doc(CNameMaps& names, HostRecorder& host, kit::FaultRecorder& faults)
        : engine(CSimEngineServices{&names, &host, &faults, nullptr})
    {
        engine.SetVerifyMarks(true);
    }
    // The engine refers to the objects, so it has to forget them first.
    ~Doc() { engine.Stop(); }

    template <class T> T& Add(std::unique_ptr<T> obj)
    {
        T& ref = *obj;
        engine.GetObjectList().push_back(obj.get());
        objects.push_back(std::move(obj));
        return ref;
    }
    kit::TestObj& DcSource(std::int32_t volts = 24)
    {
        return Add(kit::MakeSource(circuit::kTypeDcSource, volts, {kL, kN}));
    }
    kit::TestObj& AcSource(std::int32_t volts = 220)
    {
        return Add(kit::MakeSource(circuit::kTypeAcSource, volts, {kL, kN}));
    }
    // A switch of the schematic (category 2), conducting while its state is 1.
    kit::TestObj& Switch(CPoint a, CPoint b, std::int32_t state = 0, const std::string& name = {});
    // A contact following the coil, timer or counter of its name.
    kit::TestObj& Contact(const std::string& name, std::int32_t type, bool normallyClosed, CPoint a, CPoint b);
    kit::TestObj& Coil(const std::string& name, CPoint a, CPoint b);
    kit::TestObj& Lamp(CPoint a, CPoint b, const std::string& name = {});
    kit::TestObj& Timer(const std::string& name, std::int32_t type, std::int32_t seconds, CPoint a, CPoint b);
    // Coil terminals 0 and 1; 2 is the count input and 3 the reset input, both returning over 1.
    kit::TestObj& Counter(const std::string& name, std::int32_t preset, CPoint a, CPoint b, CPoint count, CPoint reset);

    int Start() { return engine.Start(&view); }

    CSimEngine engine;
    ViewRecorder view;
    std::vector<std::unique_ptr<kit::TestObj>> objects;
};

// One document on a fresh engine, with its name registry and recorders.
class EngineFixture : public ::testing::Test {
protected:
    CNameMaps names;
    HostRecorder host;
    kit::FaultRecorder faults;
    Doc doc{names, host, faults};
};

} // namespace enginetest
