#pragma once
// A drawing with a fake view and host and the view's command processor, and real parts from the
// document's factory, for the tests of the editing commands and of snapshot undo.
#include "tests/wiring/editor/RealEditFakes.h"
#include "wiring/editor/CCommand_m.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CTreeManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace commandedittest {

// Kind 68 is a green lamp.
constexpr int kGreenLampKind = 68;

class CommandEditFixture : public ::testing::Test {
protected:
    CObj* AddLamp(const CRect& rect)
    {
        std::unique_ptr<CObj> lamp = doc.GetFactory().CreateObjectByType(kGreenLampKind, 0, 1);
        lamp->MoveTo(rect, 0);
        return doc.AddRootObject(std::move(lamp));
    }
    // The drawing's roots but the parts' labels, which every undo step lays out beside their parts.
    std::vector<CObj*> Roots() const { return realedittest::WithoutPartLabels(AllRoots()); }
    std::vector<CObj*> AllRoots() const
    {
        std::vector<CObj*> roots;
        for (CObj* r : const_cast<CRealDoc&>(doc).GetTree().Roots())
            if (r)
                roots.push_back(r);
        return roots;
    }
    int CountMessages(const std::string& text) const
    {
        const std::vector<std::string> texts = host.m_prompt.GetMessageTexts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }

    CRealDoc doc;
    realedittest::CFakeRealEditView view{&doc};
    realedittest::CFakeRealEditorHost host;
    CCommand_m cmd{&host};
};

} // namespace commandedittest
