/*
 * Lets drawing primitives run without a real document, window or export file, and keeps what they
 * did in public fields for a test to check afterwards. The shape and text overrides of the output
 * pack their arguments with Call and append the record through Add, so m_calls holds them in
 * drawing order. StoreObject and LoadObject are the two directions through CArchive: a primitive
 * can be written to bytes, compared with pieces put together by Join, and read back as a checked
 * type.
 */
#pragma once
// Small fakes for the primitive tests: a document that counts repaints and modifications, a view
// with a zoom, an export that records its calls, and byte helpers for the record fixtures.
#include "model/CDrawingOutput.h"
#include "model/DrawServices.h"
#include "platform/archive/CArchive.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CObject;

namespace drawtest {

// Only the latest hint and hint object are kept while the count goes on growing, so after several
// updates a test sees the total and the last one. The hint object is a bare pointer, neither owned
// nor dereferenced here.
class FakeDocument : public IDrawDocument {
public:
    void UpdateAllViews(int hint, CObject* hintObject) override
    {
        ++m_nUpdates;
        m_nLastHint = hint;
        m_pLastHintObject = hintObject;
    }
    void SetModifiedFlag(bool modified) override { m_bModified = modified; }
    int m_nUpdates = 0;
    int m_nLastHint = 0;
    CObject* m_pLastHintObject = nullptr;
    bool m_bModified = false;
};

class FakeView : public IDrawView {
public:
    explicit FakeView(int zoom = 100) : m_nZoom(zoom) {}
    int GetZoomPercent() const override { return m_nZoom; }
    int m_nZoom;
};

// Moves rectangles by the origin's top-left, as the page transform does.
class FakeTransform : public CDrawingTransform {
public:
    // Only a request for the page role finds this object; another role gets null, as if there were
    // no such transform.
    CDrawingTransform* GetByRole(int role) override { return role == rolePage ? this : nullptr; }
    double GetWidth() const override { return 0; }
    double GetHeight() const override { return 0; }
    void SetSize(double, double) override {}
    // Only the corner of the origin counts, not its size: an origin at (10, 20) moves the
    // rectangle 0,0,5,5 to 10,20,15,25.
    void OffsetRect(const CRect& origin, CRect& rect) override { rect.OffsetRect(origin.left, origin.top); }
};

struct DxfCall {
    std::string op;
    CRect rect;
    CDxfShapeStyle style;
    int a = 0, b = 0; // corner sizes or end codes
    std::string text;
    std::string textStyle;
    double textHeight = 0;
    COLORREF colour = 0;
};

inline DxfCall Call(const std::string& op, const CRect& rect, const CDxfShapeStyle* style = nullptr, int a = 0,
                    int b = 0)
{
    DxfCall call;
    call.op = op;
    call.rect = rect;
    // Without a style, as for text, the record keeps a default-constructed one.
    if (style)
        call.style = *style;
    call.a = a;
    call.b = b;
    return call;
}

class FakeOutput : public CDrawingOutput {
public:
    // Blocks and deferred text answer 1 without leaving a record, so they do not shift the entries
    // a test looks up in m_calls.
    std::int32_t BeginBlock(const std::string&, const CDxfShapeStyle*, const CRect&, int, std::int32_t,
                            CDrawingTransform*) override
    {
        return 1;
    }
    std::int32_t EndBlock() override { return 1; }
    std::int32_t Line(const CDxfShapeStyle* s, int x1, int y1, int x2, int y2, CDrawingTransform*) override
    {
        // The rectangle only carries the two end points here: the start in left and top, the end
        // in right and bottom.
        return Add(Call("line", CRect(x1, y1, x2, y2), s));
    }
    std::int32_t Rectangle(const CDxfShapeStyle* s, const CRect& r, CDrawingTransform*) override
    {
        return Add(Call("rectangle", r, s));
    }
    std::int32_t RoundRectangle(const CDxfShapeStyle* s, const CRect& r, int w, int h, CDrawingTransform*) override
    {
        return Add(Call("roundrect", r, s, w, h));
    }
    std::int32_t HalfEllipse(const CDxfShapeStyle* s, const CRect& r, CDrawingTransform*) override
    {
        return Add(Call("halfellipse", r, s));
    }
    std::int32_t Ellipse(const CDxfShapeStyle* s, const CRect& r, CDrawingTransform*) override
    {
        return Add(Call("ellipse", r, s));
    }
    std::int32_t Text(const std::string& text, const CDxfTextStyle* ts, const CRect& r, const COLORREF* c,
                      CDrawingTransform*) override
    {
        DxfCall call = Call("text", r);
        call.text = text;
        // The text style and the colour have to be given, since their values are copied into the
        // record.
        call.textStyle = ts->m_strName;
        call.textHeight = ts->m_dHeight;
        call.colour = *c;
        return Add(call);
    }
    std::int32_t DeferredText(const std::string&, const CDxfTextStyle*, const CRect&, const COLORREF*,
                              CDrawingTransform*) override
    {
        return 1;
    }
    std::int32_t LineWithEnds(const CDxfShapeStyle* s, int x1, int y1, int x2, int y2, std::int32_t e1, std::int32_t e2,
                              CDrawingTransform*) override
    {
        return Add(Call("arrowline", CRect(x1, y1, x2, y2), s, e1, e2));
    }
    std::int32_t Add(const DxfCall& call)
    {
        m_calls.push_back(call);
        return 1;
    }
    std::vector<DxfCall> m_calls;
};

using Bytes = std::vector<std::uint8_t>;

// Concatenates fixture pieces.
inline Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Stores one object through the archive's object records.
inline Bytes StoreObject(const CObject& obj)
{
    CArchive ar;
    ar.WriteObject(&obj);
    return ar.TakeBuffer();
}

// Loads one object record; the caller owns the result.
template <class T> std::unique_ptr<T> LoadObject(const Bytes& bytes)
{
    CArchive ar(bytes);
    std::unique_ptr<CObject> obj(ar.ReadObject());
    // A null result or an object of another class ends here, still owned by obj and deleted on
    // return. Ownership is released only after this check, which is also what makes the static
    // cast below valid.
    if (!dynamic_cast<T*>(obj.get()))
        return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(obj.release()));
}

} // namespace drawtest
