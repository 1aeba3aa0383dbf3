// The ".CPG" reader on arbitrary bytes: every input either loads or is refused with an error; the
// sanitizers catch anything else. What loads stores, and what it stores loads again to the same
// bytes; its objects are drawn, turned, hit and copied as the views and the palette do, and paste
// into another drawing through the clipboard payload; the page's grid is painted and the objects'
// places snapped with the file's steps; and it simulates a few steps, after which the
// stop has put the drawing back to what was stored.
// Seeds: fuzz/corpus/fuzz_cpg.
#include "model/CElectricObj.h"
#include "model/CNameMaps.h"
#include "model/CSimEngine.h"
#include "model/DrawHelpers.h"
#include "platform/script/CScriptHost.h"
#include "platform/doc/CScriptedPrompt.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/CCircuitGrid.h"
#include "schematic/commands/CUndoManager.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
constexpr int kSteps = 3;
// Enough objects to reach every kind a drawing may hold, few enough to keep each input quick.
constexpr int kMaxUsed = 32;

// What the views and the palette do with an object: draw it as it is and turned, hit it, measure
// it, copy it. Its turn is put back, so that the drawing still stores as it was read.
void UseObject(CElectricObj& object, CCircuitDoc& doc, QPainter& painter)
{
    object.Draw(painter, nullptr);
    object.HitTest(45, 45);
    object.HitTestPushArea(45, 45);
    object.Intersects(CRect(0, 0, 200, 200));
    (void)object.GetBoundingRect();
    (void)object.Clone(&doc);
    const std::int32_t angle = object.GetAngle();
    object.SetAngle(angle == 90 ? 270 : 90);
    object.Draw(painter, nullptr);
    (void)object.GetBoundingRect();
    object.SetAngle(angle);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Labels are measured with fonts; the offscreen platform needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    // Scripts of a crafted drawing may loop until their budget ends: keep that budget small.
    CScriptHost::ForThisThread().SetInstructionBudget(20000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CUndoManager undo;
    CScriptedPrompt prompt;
    CCircuitDoc doc(&undo);
    doc.SetPrompt(&prompt);
    std::string error;
    if (!doc.LoadFromBytes(std::vector<std::uint8_t>(data, data + size), &error))
        return 0;

    const std::vector<std::uint8_t> stored = doc.StoreToBytes();
    CCircuitDoc again(&undo);
    again.SetPrompt(&prompt);
    if (!again.LoadFromBytes(stored, &error) || again.StoreToBytes() != stored)
        __builtin_trap();

    {
        QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        int used = 0;
        for (CElectricObj* object : doc.GetObjectTree().GetAllObjects())
            if (used++ < kMaxUsed)
                UseObject(*object, again, painter);
    }

    {
        // The page's grid as the view paints it at a zoom that shows the dots, over the whole page
        // and over a window somewhere inside it, and every object's place snapped as the tools
        // snap a point: the file's steps reach the grid's and the snapping's arithmetic here.
        QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        // A window shows at most a few hundred units of a page at this zoom, however large the page.
        const CSize page = doc.GetViewSize();
        const CRect corner(0, 0, std::min(page.cx, 400), std::min(page.cy, 400));
        const CRect inside(page.cx / 3, page.cy / 3, page.cx / 3 + 300, page.cy / 3 + 300);
        for (const CRect& shown : {corner, inside})
            DrawCircuitGrid(painter, doc.GetGrid(), page, shown, shown, 100, true, QColor(0x96, 0x96, 0x96));
        const CSize snap = doc.GetSnapStep();
        int used = 0;
        for (CElectricObj* object : doc.GetObjectTree().GetAllObjects()) {
            if (used++ >= kMaxUsed)
                break;
            const CRect r = object->GetBoundingRect();
            (void)SnapToStep(r.left, snap.cx);
            (void)SnapToStep(r.top, snap.cy);
            (void)SnapToStep(r.right + snap.cx, snap.cx);
        }
    }

    const std::vector<std::uint8_t> payload = doc.MakeClipboardPayload(doc.GetObjectTree().GetRoots());
    CElectricObjList pasted;
    if (!again.PasteFromPayload(payload, pasted, &error) || pasted.size() != doc.GetObjectTree().GetRoots().size())
        __builtin_trap();

    doc.RebuildEngineList();
    CNameMaps names;
    CSimEngine& engine = doc.GetSimEngine();
    engine.SetServices(CSimEngineServices{&names, nullptr, nullptr, nullptr});
    engine.InitSourcePhases();
    if (engine.Start(nullptr) == 1) {
        for (int i = 0; i < kSteps; ++i)
            engine.Step();
        engine.Stop();
    }
    if (doc.StoreToBytes() != stored)
        __builtin_trap();
    return 0;
}
