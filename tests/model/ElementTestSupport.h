/*
 * Gives elements and wires the services they call while being edited, simulated, exported or
 * loaded, with answers a test sets beforehand and effects it reads afterwards. A view passes on
 * its document pointer, and an object inserted through the view ends up owned by that document.
 * Bytes builds record data by chained calls, where the order of the calls is the order in the
 * record. RecordingOutput turns export calls into short strings, so a whole export can be compared
 * as a list of text.
 */
#pragma once
// Small stand-ins for the schematic document and view that elements and wires talk to, and a byte
// builder for record fixtures written by hand.
#include "model/CDrawingOutput.h"
#include "model/CElectricObj.h"
#include "model/CWireObj.h"
#include "model/ElementServices.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace elemtest {

class FakeElementDocument : public IElementDocument {
public:
    void UpdateAllViews(int hint, CObject* object) override { updates.emplace_back(hint, object); }
    void SetModifiedFlag(bool m) override { modified = m; }
    // Hands out the list itself, so wires that the code under test adds or removes show up in the
    // member directly. The list holds bare pointers; the wires have to be kept alive elsewhere.
    std::vector<CWireObj*>& GetWireList() override { return wires; }
    CSize GetSnapStep() const override { return snap; }

    std::vector<CWireObj*> wires;
    CSize snap{5, 5};
    bool modified = false;
    std::vector<std::pair<int, CObject*>> updates;
    // What the insert command added; owns it as the document's tree would.
    std::vector<std::unique_ptr<CElectricObj>> inserted;
};

class FakeElementView : public IElementView {
public:
    // The document is not owned and may be null, in which case inserted objects go to orphans.
    explicit FakeElementView(FakeElementDocument* document = nullptr) : doc(document) {}

    int GetZoomPercent() const override { return zoom; }
    bool IsActiveView() const override { return active; }
    bool IsPrinting() const override { return printing; }
    // Selection is decided by address, so at most one object counts as selected, and with selected
    // left null no real object does.
    bool IsSelected(const CObject* object) const override { return object == selected; }
    IElementDocument* GetElementDocument() override { return doc; }
    std::int32_t GetSimulationFlag() const override { return tick; }
    void InvalidateObject(CElectricObj*) override { ++objectInvalidations; }
    // The two kinds of repaint are counted apart: an erasing one raises erasingRepaints and leaves
    // repaints as it was.
    void InvalidateView(bool erase) override { erase ? ++erasingRepaints : ++repaints; }
    void InvalidatePageRect(const CRect& rect, bool) override { invalidatedRects.push_back(rect); }
    void ShowRubberBand(const std::vector<CPoint>& polyline, int penWidth) override
    {
        rubberBand = polyline;
        rubberPen = penWidth;
    }
    void ClearSelection() override { ++selectionCleared; }
    // Only the scroll offset is applied, not the zoom: with scroll at (100, 0) the client point
    // (10, 20) becomes (110, 20).
    CPoint ClientToDoc(CPoint p) override { return {p.x + scroll.x, p.y + scroll.y}; }
    CElectricObj* InsertObject(std::unique_ptr<CElectricObj> object) override
    {
        // The address is taken before the move empties the pointer. It stays valid when the owning
        // vector grows, because only the owning pointers move and the object stays where it is.
        CElectricObj* raw = object.get();
        ++insertCommands;
        if (doc)
            doc->inserted.push_back(std::move(object));
        else
            orphans.push_back(std::move(object));
        return raw;
    }
    void BeginTextEdit(CPoint topLeft, const std::string& text, CElectricObj*) override
    {
        textEditAt = topLeft;
        textEdited = text;
    }
    bool RunElementDialog(ElementDialog dialog, CElectricObj&) override
    {
        // The request is noted and the preset answer returned; the element itself is left
        // unchanged, so a test that needs dialog results has to set them on the element.
        dialogs.push_back(dialog);
        return dialogAnswer;
    }

    FakeElementDocument* doc;
    int zoom = 100;
    bool active = true;
    bool printing = false;
    const CObject* selected = nullptr;
    std::int32_t tick = 0;
    int objectInvalidations = 0;
    int repaints = 0;
    int erasingRepaints = 0;
    std::vector<CRect> invalidatedRects;
    std::vector<CPoint> rubberBand;
    int rubberPen = 0;
    int selectionCleared = 0;
    CPoint scroll{0, 0};
    int insertCommands = 0;
    std::vector<std::unique_ptr<CElectricObj>> orphans;
    // Stays at (-1, -1) until a text edit begins.
    CPoint textEditAt{-1, -1};
    std::string textEdited;
    std::vector<ElementDialog> dialogs;
    bool dialogAnswer = true;
};

// Little-endian bytes of a record, written by hand from the record tables.
class Bytes {
public:
    Bytes& U8(std::uint8_t v)
    {
        data.push_back(v);
        return *this;
    }
    // The low byte goes first: 0x1234 is stored as 34 12. The wider writers build on this one.
    Bytes& U16(std::uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
    Bytes& I16(std::int16_t v) { return U16(static_cast<std::uint16_t>(v)); }
    // The low half goes first, so 0x12345678 becomes 78 56 34 12.
    Bytes& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    // The cast keeps the two's complement bits, so -1 is written as FF FF FF FF.
    Bytes& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
    Bytes& Rect(int l, int t, int r, int b) { return I32(l).I32(t).I32(r).I32(b); }
    Bytes& Raw(std::initializer_list<std::uint8_t> bytes)
    {
        data.insert(data.end(), bytes);
        return *this;
    }
    // A short counted string (below 255 bytes) of bytes already in code page 949.
    Bytes& Counted(const std::string& cp949)
    {
        // The length counts bytes, not characters: a name of two Hangul syllables takes four bytes
        // in this code page and gets the length 4.
        U8(static_cast<std::uint8_t>(cp949.size()));
        data.insert(data.end(), cp949.begin(), cp949.end());
        return *this;
    }
    // New-class tag, schema 0 and the class name.
    Bytes& NewClass(const std::string& name)
    {
        // The name length takes 16 bits and no terminator follows the name: "AB" gives FF FF 00 00
        // 02 00 41 42.
        U16(0xFFFF).U16(0).U16(static_cast<std::uint16_t>(name.size()));
        data.insert(data.end(), name.begin(), name.end());
        return *this;
    }
    // The high bit marks a reference to a class already named in the stream, so index 1 becomes
    // 0x8001, stored as 01 80.
    Bytes& ClassRef(std::uint16_t index) { return U16(static_cast<std::uint16_t>(0x8000 | index)); }

    std::vector<std::uint8_t> data;
};

// An export writer that notes each call.
struct RecordingOutput : CDrawingOutput {
    std::vector<std::string> calls;
    // Only BeginBlock returns this, which lets a test choose how the start of a block is answered;
    // the other calls report 1.
    std::int32_t answer = 1;
    std::int32_t BeginBlock(const std::string& name, const CDxfShapeStyle* style, const CRect& rect, int angle,
                            std::int32_t, CDrawingTransform*) override
    {
        // A block K1 of colour 0 in 100,200,190,290 turned by 90 reads "block K1 0 100,200,190,290
        // 90".
        calls.push_back("block " + name + " " + std::to_string(style->m_crColor) + " " + std::to_string(rect.left) +
                        "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
                        std::to_string(rect.bottom) + " " + std::to_string(angle));
        return answer;
    }
    std::int32_t EndBlock() override
    {
        calls.push_back("end");
        return 1;
    }
    std::int32_t Line(const CDxfShapeStyle*, int x1, int y1, int x2, int y2, CDrawingTransform*) override
    {
        calls.push_back("line " + std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) + "," +
                        std::to_string(y2));
        return 1;
    }
    std::int32_t Rectangle(const CDxfShapeStyle*, const CRect&, CDrawingTransform*) override
    {
        calls.push_back("rect");
        return 1;
    }
    // Rounded rectangles, half ellipses and lines with ends succeed without an entry, so a test
    // cannot see them in calls.
    std::int32_t RoundRectangle(const CDxfShapeStyle*, const CRect&, int, int, CDrawingTransform*) override
    {
        return 1;
    }
    std::int32_t HalfEllipse(const CDxfShapeStyle*, const CRect&, CDrawingTransform*) override { return 1; }
    std::int32_t Ellipse(const CDxfShapeStyle*, const CRect&, CDrawingTransform*) override
    {
        calls.push_back("ellipse");
        return 1;
    }
    std::int32_t Text(const std::string& text, const CDxfTextStyle* style, const CRect&, const COLORREF*,
                      CDrawingTransform*) override
    {
        calls.push_back("text " + text + " " + style->m_strName);
        return 1;
    }
    std::int32_t DeferredText(const std::string& text, const CDxfTextStyle* style, const CRect&, const COLORREF* colour,
                              CDrawingTransform*) override
    {
        // Unlike plain text, the entry ends with the colour as a decimal number: 0x0000FF appears
        // as 255.
        calls.push_back("deferred " + text + " " + style->m_strName + " " + std::to_string(*colour));
        return 1;
    }
    std::int32_t LineWithEnds(const CDxfShapeStyle*, int, int, int, int, std::int32_t, std::int32_t,
                              CDrawingTransform*) override
    {
        return 1;
    }
};

struct FakeTransform : CDrawingTransform {
    // What a request for the block role returns; null until a test sets it, and not owned.
    FakeTransform* block = nullptr;
    double width = 0, height = 0;
    CDrawingTransform* GetByRole(int role) override { return role == roleBlock ? block : nullptr; }
    double GetWidth() const override { return width; }
    double GetHeight() const override { return height; }
    void SetSize(double w, double h) override
    {
        width = w;
        height = h;
    }
    void OffsetRect(const CRect& origin, CRect& rect) override { rect.OffsetRect(origin.left, origin.top); }
};

} // namespace elemtest
