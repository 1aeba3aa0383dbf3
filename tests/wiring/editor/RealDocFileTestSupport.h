#pragma once
// A byte builder for writing drawing files field by field from their record tables, the image of an
// empty new drawing written that way, and small drawings to store and damage.
#include "tests/support/CTestRecord.h"
#include "platform/geometry/CGeometry.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CTreeManager.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace realdocfiletest {

using Bytes = std::vector<std::uint8_t>;

using Rec = CTestRecord;

// The information record a new drawing gives its parts: ratings 100 A, 250 V, no name, current and
// voltage labels hidden, name label shown, internal circuit hidden, 10 W, set value 0.
inline Rec DefaultInfoRecord()
{
    return Rec()
        .f32(100.0f)
        .f32(250.0f)
        .str("")
        .i32(0)
        .i32(0)
        .i32(1)
        .i32(1)
        .f32(0.0f)
        .f32(0.0f)
        .f32(10.0f)
        .f32(0.0f)
        .zeros(20);
}

// Page settings of a new drawing: seven options off, white, title block shown, A4, no texts.
inline Rec DefaultPageSettingRecord()
{
    return Rec().zeros(7).u32(0xFFFFFF).i32(1).i32(1).str("").str("").zeros(20);
}

// Title block of a new drawing: five empty texts, shown.
inline Rec DefaultTitleBlockRecord()
{
    return Rec().str("").str("").str("").str("").str("").i32(1).zeros(20);
}

// The whole file of an empty new drawing.
inline Bytes EmptyDrawingImage()
{
    return Rec()
        .hex({0x40, 0x06, 0x00, 0x00}) // page width 1600
        .hex({0xB0, 0x04, 0x00, 0x00}) // page height 1200
        .hex({0x01, 0x00, 0x00, 0x00}) // tool mode: select
        .hex({0x00, 0x00, 0x40, 0x3F}) // previous zoom 0.75
        .hex({0x9A, 0x0B, 0x00, 0x00}) // paper width 2970
        .hex({0x34, 0x08, 0x00, 0x00}) // paper height 2100
        .hex({0x00, 0x00, 0x40, 0x3F}) // zoom 0.75
        .hex({0x01, 0x00, 0x00, 0x00}) // grid visible
        .hex({0x00, 0x00, 0x00, 0x00}) // not simulating
        .rec(DefaultInfoRecord())
        .rec(DefaultPageSettingRecord())
        .rec(DefaultTitleBlockRecord())
        .i32(0) // no objects
        .i32(5) // grid step
        .zeros(CRealDoc::kReservedCount)
        .bytes();
}

// Offsets of the fixed fields at the start of every file.
constexpr std::size_t kPageWidthAt = 0;
constexpr std::size_t kPageHeightAt = 4;
constexpr std::size_t kToolModeAt = 8;
constexpr std::size_t kPreviousZoomAt = 12;
constexpr std::size_t kPaperWidthAt = 16;
constexpr std::size_t kPaperHeightAt = 20;
constexpr std::size_t kZoomAt = 24;
constexpr std::size_t kSimulatingAt = 32;
// From the end: the grid step before the reserved integers.
constexpr std::size_t kGridStepFromEnd = 4 * (1 + CRealDoc::kReservedCount);

template <class T> void Patch(Bytes& bytes, std::size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

inline void PatchGridStep(Bytes& bytes, std::int32_t step)
{
    Patch(bytes, bytes.size() - kGridStepFromEnd, step);
}

// A wire through the corner points, made as the document's factory makes wires.
inline std::unique_ptr<CObj> MakeRealDocWire(CRealDoc& doc, const std::vector<CPoint>& corners)
{
    std::unique_ptr<CObj> obj = doc.GetFactory().CreateObjectByType(503, 0, 1);
    auto* wire = dynamic_cast<CListManager*>(obj.get());
    auto start = std::make_shared<CPoint>(corners.at(0));
    for (std::size_t i = 1; i < corners.size(); ++i) {
        auto end = std::make_shared<CPoint>(corners[i]);
        auto* segment = new CRealLine;
        segment->AttachPoints(start, end);
        if (i == 1)
            wire->InsertHeadLine(segment);
        else
            wire->AppendLine(segment);
        start = end;
    }
    return obj;
}

// A part placed at (x, y) with the size of its picture kept.
inline CObj* AddRealDocPart(CRealDoc& doc, int kind, int x, int y)
{
    std::unique_ptr<CObj> part = doc.GetFactory().CreateObjectByType(kind, 1, 1);
    if (!part)
        return nullptr;
    const CRect r = part->GetObjRect();
    part->MoveTo(CRect(x, y, x + r.Width(), y + r.Height()), 0);
    return doc.AddRootObject(std::move(part));
}

// A small drawing: a lamp, a push switch, a wire between them and a free text.
inline void FillSmallRealDocDrawing(CRealDoc& doc)
{
    AddRealDocPart(doc, 68, 100, 100);
    AddRealDocPart(doc, 1, 300, 100);
    doc.AddRootObject(MakeRealDocWire(doc, {{150, 200}, {150, 250}, {320, 250}}));
    std::unique_ptr<CObj> text = doc.GetFactory().CreateObjectByType(500, 0, 1);
    static_cast<CObjFont*>(text.get())->SetText("L1");
    text->MoveTo(CRect(400, 400, 460, 420), 0);
    doc.AddRootObject(std::move(text));
}

} // namespace realdocfiletest
