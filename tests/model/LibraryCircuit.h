#pragma once
// A schematic's worth of elements cloned from the shipped symbol libraries and joined by wires, run
// in its own engine: the library circuits' tests and the coil pictures' table build their circuits
// with it.
#include "EngineTestSupport.h"

#include "model/CElectricObj.h"
#include "model/CElementLibrary.h"
#include "model/CWireObj.h"

#include "tests/model/LibraryTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace libtest {

// One schematic's worth of elements cloned from the shipped libraries and joined by wires, with
// its own engine and recorders.
class LibraryCircuit {
public:
    explicit LibraryCircuit(std::string standard = "KS") : m_standard(std::move(standard)) {}
    ~LibraryCircuit() { engine.Stop(); }

    // A copy of the library element, its cell's top-left corner at (x, y).
    CElectricObj& Place(const std::string& library, const std::string& element, int x, int y,
                        const std::string& name = {})
    {
        CElementLibrary& lib = Library(library + m_standard + ".LIB");
        const int index = lib.FindByName(element);
        EXPECT_NE(index, CElementLibrary::nNoSelection) << library << " " << element;
        CElectricObj* source = lib.GetAt(index);
        if (!source) {
            static CElectricObj none;
            return none;
        }
        std::unique_ptr<CElectricObj> copy = source->Clone(nullptr);
        copy->MoveTo(CRect(x, y, x + 90, y + 90), nullptr);
        copy->SetName(name);
        CElectricObj& ref = *copy;
        engine.GetObjectList().push_back(copy.get());
        m_objects.push_back(std::move(copy));
        return ref;
    }

    void Wire(CPoint a, CPoint b)
    {
        auto w = std::make_unique<CWireObj>();
        w->SetPoints({a, b});
        w->BuildPorts();
        engine.GetObjectList().push_back(w.get());
        m_objects.push_back(std::move(w));
    }

    int Start()
    {
        engine.InitSourcePhases();
        return engine.Start(&view);
    }
    void Step(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            engine.Step();
    }
    // The push tool's operation: the switch takes the position and counts as operated.
    static void Operate(CElectricObj& sw, std::int32_t state)
    {
        sw.SetState(state);
        sw.SetOperated(1);
    }

    CNameMaps names;
    enginetest::HostRecorder host;
    kit::FaultRecorder faults;
    enginetest::ViewRecorder view;
    CSimEngine engine{CSimEngineServices{&names, &host, &faults, nullptr}};

private:
    std::string m_standard;
    std::vector<std::unique_ptr<CElectricObj>> m_objects;
};

} // namespace libtest
