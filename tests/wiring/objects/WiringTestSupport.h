/*
 * Replaces the surroundings of the wiring objects with fakes and moves records in and out of byte
 * vectors. The fakes answer from public fields and log calls in public lists, so a test sets the
 * fields first and reads the lists after acting. FakeTwoDevicePart puts two FakeDevice members in
 * its device list, and each of those derives its terminal positions from the offsets it was built
 * with. ContextScope joins a context and its host for the length of a test. Store and Load run the
 * same Serialize method; how the archive is constructed decides the direction.
 */
#pragma once
// Fakes of what the wiring objects need around them (host, view, document, devices, a part kind),
// and a byte builder for writing record images field by field from the record tables.
#include "tests/support/CTestRecord.h"
#include "model/CCircuitObj.h"
#include "model/CPort.h"
#include "platform/archive/CArchive.h"
#include "wiring/objects/CTerminalObj.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/objects/WiringServices.h"

#include <QCursor>
#include <QPainter>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wiringtest {

using Bytes = std::vector<std::uint8_t>;

using Rec = CTestRecord;

// The picture's record: file name, previous rectangle, extra, placement, angle, 20 reserved.
inline Rec PictureRecord(std::string_view file, CRect prev, std::int32_t extra, CRect place, std::int32_t angle)
{
    // Each call appends one field, so the order of the chain is the layout of the record and a
    // swapped pair would shift or mix up what is read back.
    return Rec()
        .str(file)
        .rect(prev.left, prev.top, prev.right, prev.bottom)
        .i32(extra)
        .rect(place.left, place.top, place.right, place.bottom)
        .i32(angle)
        .zeros(20);
}

// A default-constructed archive stores, and its buffer is taken once the object has written
// itself.
template <class T> Bytes Store(T& obj)
{
    CArchive ar;
    obj.Serialize(ar);
    return ar.TakeBuffer();
}

// An archive built from bytes loads. Leftover bytes throw, so a Serialize that reads too few
// fields fails the test; by then the object has already been changed.
template <class T> void Load(T& obj, const Bytes& bytes)
{
    CArchive ar(bytes);
    obj.Serialize(ar);
    if (!ar.IsAtEnd())
        throw std::runtime_error("record not read to its end");
}

// The host of a run with a main window: records sounds, messages and cursors.
class FakeHost : public IWiringHost {
public:
    bool HasMainWindow() const override { return m_bMainWindow; }
    // Handles count up from 101, so the second sound gets 102 and a test can tell from m_stopped
    // which one was ended.
    std::int32_t PlaySound(int effect) override
    {
        m_played.push_back(effect);
        return m_nNextHandle++;
    }
    void StopSound(std::int32_t handle) override { m_stopped.push_back(handle); }
    IRealView* GetActiveRealView() override { return m_pActiveView; }
    void ShowMessage(const std::string& text) override { m_messages.push_back(text); }
    void ReportMessage(const std::string& text) override { m_reported.push_back(text); }
    // Answers with no text until a test fills m_answer, and then gives that same answer to each
    // question.
    std::optional<std::string> AskText(const std::string& text) override
    {
        m_asked.push_back(text);
        return m_answer;
    }
    void SetCursor(const QCursor& cursor) override { m_cursorHotSpots.push_back(cursor.hotSpot()); }

    bool m_bMainWindow = true;
    std::int32_t m_nNextHandle = 101;
    std::vector<int> m_played;
    std::vector<std::int32_t> m_stopped;
    IRealView* m_pActiveView = nullptr;
    std::vector<std::string> m_messages;
    std::vector<std::string> m_reported;
    std::vector<std::string> m_asked;
    std::optional<std::string> m_answer;
    std::vector<QPoint> m_cursorHotSpots;
};

class FakeDocument : public IWiringDocument {
public:
    CSize GetPageSize() override { return {1020, 765}; }
    // Takes ownership. The pointer is read back from the list because the argument is empty after
    // the move, and it stays valid when the list grows, since the object itself does not move.
    CObj* AddRootObject(std::unique_ptr<CObj> object) override
    {
        m_roots.push_back(std::move(object));
        return m_roots.back().get();
    }
    std::vector<std::unique_ptr<CObj>> m_roots;
};

// A view at zoom 1 without scrolling, with the drawing settings a test sets.
class FakeView : public IRealView {
public:
    CPoint ApplyScrollOffset(QPainter&) override { return {}; }
    CRect ScaleRect(const CRect& r) override { return r; }
    void ResetWindowOrg(QPainter&) override {}
    IWiringDocument* GetWiringDocument() override { return m_pDoc; }
    void InvalidateDeviceRect(const CRect& rect) override { m_invalidated.push_back(rect); }
    std::int32_t GetLineType() const override { return m_nLineType; }
    COLORREF GetLineColor() const override { return m_crLine; }
    std::int32_t GetLineWidth() const override { return m_nLineWidth; }
    COLORREF GetFillColor() const override { return m_crFill; }
    std::string GetFontSize() const override { return m_strFontSize; }
    std::int32_t GetBold() const override { return m_nBold; }
    std::int32_t GetItalic() const override { return m_nItalic; }
    std::int32_t GetUnderline() const override { return m_nUnderline; }
    std::string GetFontName() const override { return m_strFontName; }
    COLORREF GetTextColor() const override { return m_crText; }

    // Null until a test sets it, so GetWiringDocument returns null in a view without a document.
    IWiringDocument* m_pDoc = nullptr;
    std::vector<CRect> m_invalidated;
    std::int32_t m_nLineType = 2;
    COLORREF m_crLine = 0x0000FF;
    std::int32_t m_nLineWidth = 3;
    COLORREF m_crFill = 0x00FF00;
    std::string m_strFontSize = "10";
    std::int32_t m_nBold = 700;
    std::int32_t m_nItalic = 1;
    std::int32_t m_nUnderline = 0;
    std::string m_strFontName = "Arial";
    COLORREF m_crText = 0xFF0000;
};

// A device with terminals at fixed offsets in the unrotated picture; its record is the circuit
// record and 20 reserved zeros.
class FakeDevice : public CCircuitObj, public ICirDevice, public CRotatable {
public:
    // Creates one terminal per offset, all at (0, 0); PlaceTerminals later pairs terminal i with
    // offset i.
    explicit FakeDevice(std::vector<CPoint> offsets) : m_offsets(std::move(offsets))
    {
        for (std::size_t i = 0; i < m_offsets.size(); ++i)
            AddTerminal(std::make_unique<CPort>(0, 0, 0, 0, this, std::uint16_t(i)));
    }
    CCircuitObj& GetCircuitObj() override { return *this; }
    // Doubling the state leaves the lowest bit for the power flag, so state 3 gives 6 without
    // power and 7 with it. The keys stay distinct as long as the flag is 0 or 1.
    std::uint64_t GetLookKey() override { return std::uint64_t(GetState()) * 2u + std::uint64_t(GetPowered()); }
    // The 20 reserved values are read as well as written, and dropped on reading. Skipping them on
    // load would leave the archive short of the record's end and spoil whatever follows.
    void SerializeDevice(CArchive& ar) override
    {
        CCircuitObj::Serialize(ar);
        for (int i = 0; i < 20; ++i) {
            std::int32_t zero = 0;
            if (ar.IsStoring())
                ar << zero;
            else
                ar >> zero;
        }
    }
    void SetDisabled(std::int32_t flag) override { m_nDisabled = flag; }
    void PlaceTerminals(int angle, const CRect& part, const CRect&) override
    {
        ++m_nPlaced;
        for (std::size_t i = 0; i < m_offsets.size(); ++i) {
            const CPoint& o = m_offsets[i];
            CPoint p = RotateOffset(part.left, part.top, part.right, part.bottom, o.x, o.y, angle);
            // Snaps to a grid of 5 by integer division, which cuts toward zero: 452 becomes 450
            // and -3 becomes 0. Expected positions in a test must allow for this.
            GetTerminal(int(i))->SetPosition(p.x / 5 * 5, p.y / 5 * 5);
        }
    }
    // The box reaches 7 to each side with its edges included, so a terminal at (50, 10) is hit for
    // x from 43 to 57 and y from 3 to 17. Where boxes overlap, the lower index wins. The caller
    // may pass a null box, and on a miss it is left unwritten.
    CPort* HitTerminal(CPoint pt, CRect* box) override
    {
        for (int i = 0; i < GetTerminalCount(); ++i) {
            CPort* t = GetTerminal(i);
            CRect b(t->GetX() - 7, t->GetY() - 7, t->GetX() + 7, t->GetY() + 7);
            if (pt.x >= b.left && pt.x <= b.right && pt.y >= b.top && pt.y <= b.bottom) {
                if (box)
                    *box = b;
                return t;
            }
        }
        return nullptr;
    }
    void DrawDevice(std::int32_t simulating, QPainter& dc, int) override
    {
        m_drawnSimulating.push_back(simulating);
        for (int i = 0; i < GetTerminalCount(); ++i)
            dc.drawEllipse(QPointF(GetTerminal(i)->GetX(), GetTerminal(i)->GetY()), 3, 3);
    }
    // Takes over the circuit state alone; the offsets and the disabled flag of this device stay as
    // they were.
    void CopyDeviceFrom(ICirDevice& source) override
    {
        source.GetCircuitObj().CopyTo(*this);
        ++m_nCopied;
    }

    std::vector<CPoint> m_offsets;
    // Starts at 1, so a call to SetDisabled with 0 shows up as a change.
    std::int32_t m_nDisabled = 1;
    int m_nPlaced = 0;
    int m_nCopied = 0;
    std::vector<std::int32_t> m_drawnSimulating;
};

// A part kind with a coil (two terminals) and a contact (two terminals), one hotspot, and an
// internal-circuit area; it remembers the states it was asked to show.
class FakeTwoDevicePart : public CTerminalObj {
public:
    FakeTwoDevicePart() : m_coil({{10, 10}, {10, 90}}), m_contact({{50, 10}, {50, 90}})
    {
        // The coil is added before the contact, which fixes their order in the list. The list
        // holds the members' addresses, so the part must not be relocated.
        Devices().push_back(&m_coil);
        Devices().push_back(&m_contact);
        CHotspot h;
        h.Set(1, 3, CRect(), 10, 20, 30, 40);
        Hotspots().push_back(h);
        CircuitArea().SetInsets(5, 6, 7, 8);
        SetKind(50);
        SetImageFile("relay_01.kgb");
    }
    // Logs the state before storing it, and logs repeats too, so m_shown gives the full sequence
    // of requests.
    int SetState(std::int32_t state) override
    {
        m_shown.push_back(state);
        StoreState(state);
        return 1;
    }
    FakeDevice m_coil;
    FakeDevice m_contact;
    std::vector<std::int32_t> m_shown;
};

// A fresh context (serials from 1, no names taken) with the fake host installed.
struct ContextScope {
    ContextScope() { ctx.SetHost(&host); }
    // Declared before the context, so it is destroyed after it and the context's host pointer
    // stays valid for the context's whole life.
    FakeHost host;
    CWiringContext ctx;
};

} // namespace wiringtest
