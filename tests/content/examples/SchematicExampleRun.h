#pragma once
// A schematic practice example as the check block of its text source operates and reads it: the
// drawing of one standard opened from the install folder with its aliased elements found, and the
// run of its engine the block presses switches in and reads elements of. Shared by the examples'
// own tests and by the tests that paint them through the schematic view.
#include "content/examples/gen/ExampleSource.h"

#include "model/CElectricObj.h"
#include "model/CNameMaps.h"
#include "model/CSimEngine.h"
#include "model/CWireObj.h"
#include "model/IFaultSink.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/CCircuitObjectTree.h"
#include "schematic/commands/CUndoManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace examplestest {

// The sources of the schematic examples, beside the program sources (not next to a test file:
// compilers and caches may name it relative to the build folder).
inline std::filesystem::path SchematicExampleFolder()
{
    return std::filesystem::path(ZARVO_SOURCE_DIR) / "content/examples/src";
}

inline std::string SchematicExampleDrawingPath(const std::string& name, const std::string& standard)
{
    return std::string(ZARVO_BUILD_INSTALL_DIR) + "/Example/" + name + "_" + standard + ".CPG";
}

// The element (not a wire) whose symbol stands at the point, or null.
inline CElectricObj* ExampleElementAt(CCircuitDoc& doc, CPoint topLeft)
{
    for (CElectricObj* o = doc.GetObjectTree().GetFirstRoot(); o; o = CCircuitObjectTree::GetNextRoot(o))
        if (!dynamic_cast<CWireObj*>(o) && o->GetSymbolRect().Normalized().TopLeft() == topLeft)
            return o;
    return nullptr;
}

// A schematic drawing running in its engine, as the check block operates and reads it.
class CSchematicExampleRun : public IExampleCheckTarget {
public:
    CSchematicExampleRun(CSimEngine& engine, std::map<std::string, CElectricObj*> objects)
        : m_engine(engine), m_objects(std::move(objects))
    {
        for (const auto& [alias, object] : m_objects)
            m_rest[alias] = object->GetState();
    }

    void Step() override { m_engine.Step(); }
    bool Operate(const std::string& alias, bool press, int spot, std::string& error) override
    {
        if (spot != 1) {
            error = "a schematic switch has one operating spot";
            return false;
        }
        // As the push tool operates a switch: the position away from (or back to) its rest.
        CElectricObj& sw = *m_objects.at(alias);
        const std::int32_t r = m_rest.at(alias);
        sw.SetState(press ? 1 - r : r);
        sw.SetOperated(1);
        return true;
    }
    bool Read(const std::string& alias, const std::string& quantity, double& value, std::string& error) override
    {
        const CElectricObj& o = *m_objects.at(alias);
        // No label shows a schematic element's current: the reading is the figure the engine works
        // out, which its rating check holds against its maximum current, shown as a real-wiring
        // part's current label would show it.
        if (quantity == "current")
            value = ExampleShownReading(quantity, o.ReadingCurrent());
        else if (quantity == "voltage")
            value = ExampleShownReading(quantity, o.ReadingVoltage());
        else if (quantity == "powered")
            value = o.GetPowered() != 0;
        else if (quantity == "state")
            value = o.GetState();
        // A motor's picture turns while its supply reaches it (script variable 3).
        else if (quantity == "turning")
            value = o.GetScriptVariable(3) != -1;
        else if (quantity == "tripped")
            value = o.IsTripped() != 0;
        else {
            error = "unknown quantity";
            return false;
        }
        return true;
    }

private:
    CSimEngine& m_engine;
    std::map<std::string, CElectricObj*> m_objects;
    std::map<std::string, std::int32_t> m_rest;
};

// An example's drawing in one standard, opened from the install folder, its aliased elements found.
struct CSchematicExampleDrawing {
    CUndoManager undo;
    CCircuitDoc doc{&undo};
    std::map<std::string, CElectricObj*> objects;

    // Opens the drawing (call with ASSERT_NO_FATAL_FAILURE).
    void Open(const std::string& name, const std::string& standard, const CExampleSource& source)
    {
        const std::string path = SchematicExampleDrawingPath(name, standard);
        std::string error;
        ASSERT_TRUE(doc.LoadFromFile(path, &error)) << path << ": " << error;
        EXPECT_EQ(doc.GetSymbolStandard(), standard == "KS" ? 0 : 1);
        for (const CExamplePlace& p : source.places) {
            if (p.alias.empty())
                continue;
            objects[p.alias] = ExampleElementAt(doc, CPoint(p.x, p.y));
            ASSERT_NE(objects[p.alias], nullptr) << name << ": nothing at @" << p.alias;
        }
    }
    // The services the program hands every engine of a run: contacts follow their coils through the
    // named states, and the faults reach the main window.
    CSimEngineServices Services() { return CSimEngineServices{&names, nullptr, &faults, nullptr}; }
    // Starts the drawing's engine as the program starts a run; false when the engine refuses.
    bool Start()
    {
        doc.RebuildEngineList();
        CSimEngine& engine = doc.GetSimEngine();
        engine.SetServices(Services());
        engine.InitSourcePhases();
        return engine.Start(nullptr) == 1;
    }

    // The warnings the main window would show; the examples run without any.
    struct CFaults : IFaultSink {
        void PostFault(std::int32_t code) override { posted.push_back(code); }
        void SendFault(std::int32_t code) override { posted.push_back(code); }
        std::vector<std::int32_t> posted;
    } faults;

private:
    CNameMaps names;
};

// "start refused": the engine does not start this drawing here (a PLC needs its simulator).
inline bool ExampleStartIsRefused(const CExampleSource& source)
{
    return !source.checks.empty() && source.checks.front().words == std::vector<std::string>{"start", "refused"};
}

} // namespace examplestest
