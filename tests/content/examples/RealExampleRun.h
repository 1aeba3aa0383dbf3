#pragma once
// A real-wiring practice exercise as the check block of its text source operates and reads it: the
// drawing running in its document's engine as the wiring frame runs it, its parts operated as the
// learner does it (a press and a release of the mouse on the part's operating spot, through the
// editor's command processor). Shared by the exercises' own tests and by the tests that paint them
// through the wiring view.
#include "content/examples/gen/RealExampleSource.h"

#include "model/CCircuitObj.h"
#include "model/CNameMaps.h"
#include "model/CSimEngine.h"
#include "model/CSymbolStandard.h"
#include "model/CircuitCodes.h"
#include "wiring/devices/CCirDevice.h"
#include "wiring/editor/CCommand_m.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/objects/CImageProcessing.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CObjInfo.h"
#include "wiring/objects/CTreeManager.h"
#include "wiring/parts/CPartKind.h"

#include "ExampleTestSupport.h"
#include "tests/support/QtTestApp.h"
#include "tests/wiring/editor/RealEditFakes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace examplestest {

inline std::filesystem::path RealExampleFolder()
{
    return std::filesystem::path(ZARVO_SOURCE_DIR) / "content/examples/real";
}

inline std::vector<std::string> RealExampleNames()
{
    return ExampleSourceNames(RealExampleFolder(), ".rex");
}

inline std::string RealExampleDrawingPath(const std::string& name)
{
    return std::string(ZARVO_BUILD_INSTALL_DIR) + "/Example/" + name + ".RPG";
}

// A drawing running as the wiring frame runs it: the engine's list filled from the object tree,
// started, every part told that the run is on, and the tool mode the frame sets for a run.
class CRealExampleRun : public IExampleCheckTarget {
public:
    CRealExampleRun(CRealDoc& doc, const CRealExampleSource& source) : m_doc(doc), m_view(&doc)
    {
        // Client points are page points at zoom 1, so the operating spot is hit where it lies.
        m_doc.SetZoom(1.0f);
        for (const CRealExamplePlace& p : source.places) {
            if (p.alias.empty())
                continue;
            for (CObj* root : m_doc.GetTree().Roots()) {
                auto* part = dynamic_cast<CPartKind*>(root);
                if (part && part->GetObjRect().Normalized().TopLeft() == CPoint(p.x, p.y))
                    m_parts[p.alias] = part;
            }
        }
    }
    ~CRealExampleRun() override { Stop(); }

    CPartKind* Part(const std::string& alias) const
    {
        const auto it = m_parts.find(alias);
        return it == m_parts.end() ? nullptr : it->second;
    }

    bool Start()
    {
        CSimEngine& engine = m_doc.GetSimEngine();
        engine.SetServices(CSimEngineServices{&m_names, nullptr, nullptr, nullptr});
        engine.GetObjectList().clear();
        m_doc.GetTree().SetDeviceList(&engine.GetObjectList());
        m_doc.GetTree().CollectDevices();
        engine.InitSourcePhases();
        if (!engine.Start(nullptr))
            return false;
        m_started = true;
        m_doc.SetToolMode(CRealDoc::kToolSimulation);
        m_doc.SetSimulating(1);
        m_doc.GetTree().SetSimulatingAll(1);
        return true;
    }
    void Stop()
    {
        if (!m_started)
            return;
        m_started = false;
        m_doc.SetSimulating(0);
        m_doc.GetTree().SetSimulatingAll(0);
        m_doc.GetSimEngine().Stop();
        m_doc.SetToolMode(CRealDoc::kToolSelect);
    }

    void Step() override { m_doc.GetSimEngine().Step(); }

    bool Operate(const std::string& alias, bool press, int spotNumber, std::string& error) override
    {
        CPartKind* part = Part(alias);
        if (!part || part->Hotspots().size() < std::size_t(spotNumber) || spotNumber < 1) {
            error = "no part with that operating spot";
            return false;
        }
        // The middle of the operating spot, on the 5-unit grid the mouse handlers snap to.
        const CRect spot = part->Hotspots()[std::size_t(spotNumber - 1)].m_rect.Normalized();
        const CPoint at = CCommand_m::Snap(CPoint((spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2));
        if (!spot.PtInRect(at)) {
            error = "the operating spot is too small to hit";
            return false;
        }
        if (press)
            m_command.OnLButtonDown(CCommand_m::kFlagLButton, at, &m_doc, &m_view);
        else
            m_command.OnLButtonUp(0, at, &m_doc, &m_view);
        return true;
    }

    bool Read(const std::string& alias, const std::string& quantity, double& value, std::string& error) override
    {
        CPartKind* part = Part(alias);
        if (!part) {
            error = "no part";
            return false;
        }
        const int kind = part->GetKind();
        const std::int32_t state = part->GetState();
        auto anyDevice = [&](auto test) {
            for (ICirDevice* d : part->Devices())
                if (test(d->GetCircuitObj()))
                    return true;
            return false;
        };
        if (quantity == "state") {
            value = state;
        } else if (quantity == "powered") {
            value = anyDevice([](CCircuitObj& c) { return c.GetPowered() != 0; });
        } else if (quantity == "lit") {
            if (kind < 66 || kind > 70) {
                error = "not a lamp";
                return false;
            }
            value = state == 2;
        } else if (quantity == "turning") {
            if (kind < 61 || kind > 65) {
                error = "not a motor";
                return false;
            }
            value = state >= 2;
        } else if (quantity == "pulled") {
            // A contactor, relay or timer pulls in while its coil is energised.
            bool hasCoil = false;
            value = anyDevice([&](CCircuitObj& c) {
                const bool coil = c.GetCategory() == circuit::kCatCoil || c.GetCategory() == circuit::kCatTimer;
                hasCoil = hasCoil || coil;
                return coil && c.GetPowered() != 0;
            });
            if (!hasCoil) {
                error = "has no coil";
                return false;
            }
        } else if (quantity == "tripped") {
            if (kind != 45) {
                error = "not a thermal relay";
                return false;
            }
            value = state == 2;
        } else if (quantity == "count") {
            // The number the counter's window shows.
            bool found = false;
            for (ICirDevice* d : part->Devices()) {
                if (d->GetCircuitObj().GetCategory() == circuit::kCatCounter) {
                    value = d->GetCircuitObj().GetAccumulator();
                    found = true;
                }
            }
            if (!found) {
                error = "not a counter";
                return false;
            }
        } else if (quantity == "current" || quantity == "voltage") {
            // What the part's current or voltage label shows.
            const CObjInfo& info = part->Info();
            value = ExampleShownReading(quantity,
                                        quantity == "current" ? info.GetPresentCurrent() : info.GetPresentVoltage());
        } else {
            error = "unknown quantity";
            return false;
        }
        return true;
    }

private:
    CRealDoc& m_doc;
    realedittest::CFakeRealEditView m_view;
    CCommand_m m_command;
    CNameMaps m_names;
    std::map<std::string, CPartKind*> m_parts;
    bool m_started = false;
};

// The parts' pictures of the install folder, as the program draws them, while it lives.
class CRealExamplePictures {
public:
    CRealExamplePictures()
    {
        EnsureQtApplication();
        m_services.m_strInstallFolder = ZARVO_BUILD_INSTALL_DIR;
        CImageProcessing::SetServices(&m_services);
    }
    ~CRealExamplePictures() { CImageProcessing::SetServices(nullptr); }
    CRealExamplePictures(const CRealExamplePictures&) = delete;
    CRealExamplePictures& operator=(const CRealExamplePictures&) = delete;

private:
    CPictureServices m_services;
};

// The text of a part's current (or voltage) label, as the drawing's label layout sets it.
inline std::string RealExampleLabelText(CRealDoc& doc, const CRealExampleRun& run, const std::string& alias,
                                        bool voltage)
{
    doc.LayOutLabels();
    CPartKind* part = run.Part(alias);
    CObjFont* label = part ? (voltage ? part->GetVoltageLabel() : part->GetCurrentLabel()) : nullptr;
    if (!label)
        return "<no " + alias + (voltage ? " voltage" : " current") + " label>";
    return label->GetText();
}

// A test of one exercise's drawing under one symbol standard (the parameter: the exercise's name and
// the standard), with the parts' pictures of the install folder as the program draws them.
class CRealExampleDrawingFixture : public ::testing::TestWithParam<std::tuple<std::string, int>> {
protected:
    void SetUp() override
    {
        m_previousStandard = ProgramSymbolStandard().GetSymbolStandard();
        SetSymbolStandard(std::get<1>(GetParam()));
    }
    void TearDown() override { SetSymbolStandard(m_previousStandard); }

    CRealExamplePictures m_pictures;
    std::int32_t m_previousStandard = 0;
};

} // namespace examplestest
