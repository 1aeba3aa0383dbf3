#pragma once
// A text object of a wiring drawing (kind 500): a free text written with the text tool, or one of the
// three value labels (name, current, voltage) an object makes for itself. A label remembers its
// owner's serial, which re-attaches it to the owner after loading, and its offset from the owner's
// top-left. It has class information of its own based directly on CObject, so unlike the shapes it
// does not pass the class test for CObj.
//
// A label the drawing's layout made stands where the layout puts it, beside its part and clear of
// the other parts and labels (CTreeManager::LayOutLabels), until the user drags it: from then on it
// keeps the place the user gave it, as a label of a drawing read from a file does. The first of the
// object record's reserved values tells the two apart (1: placed by the layout), so both survive
// saving and undo; a reader that knows nothing of it keeps the value and the places stored.
//
// A hidden label is put away far off the page (CObj::kParked), where the file keeps it as ever. That
// it is put away is a mark of its own, never read from where it stands: a label the learner drags
// to any spot, however far off the page, stands there.
//
// Record: the CRectObj record, then text colour, attribute, text, visible, offset x and y, owner
// serial (double), label type, font height, width, escapement, orientation, weight, eight font bytes
// and the face name.
#include "model/DrawHelpers.h"
#include "wiring/objects/CRectObj.h"

#include <cstdint>
#include <string>

// The font of a text as the record keeps it. The face name holds at most 31 bytes in code page 949.
struct CLogFont {
    static constexpr std::size_t kMaxFaceBytes = 31;
    std::int32_t lfHeight = 16;
    std::int32_t lfWidth = 8;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 400;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0x31;
    std::string lfFaceName = "굴림체";
    bool operator==(const CLogFont&) const = default;
};

// The face name cut to what the face field holds (31 code-page bytes), never inside a character.
std::string BoundFaceName(const std::string& face);

class CObjFont : public CRectObj {
    DECLARE_SERIAL(CObjFont)
public:
    enum LabelType : std::int32_t {
        kNameLabel = 0,
        kCurrentLabel = 1,
        kVoltageLabel = 2,
        kFreeText = 32889, // the text tool's command id
    };
    static constexpr int kAttribute = 8;
    // The tallest text drawn, in pixels; a stored height beyond it is drawn at this height.
    static constexpr int kMaxDrawnHeight = 2000;

    // Dynamic creation (reading by class name) makes a free text without asking the user: a file
    // being read must never open a dialog.
    CObjFont();
    // With askText nonzero the text-insert dialog opens with the text; OK replaces it.
    CObjFont(std::int32_t labelType, std::int32_t askText, const std::string& text);

    void Serialize(CArchive& ar) override;
    double GetSerial() const override { return m_dOwnerSerial; }
    // Writes the text at the object's top-left when it is visible; changes nothing.
    void Draw(QPainter& dc, IRealView* view) override;
    // Places the text's own rectangle at the given top-left; the given size does not matter. A label
    // moved off the spot it was put away at stands there from then on.
    void MoveTo(const CRect& rect, int keepOffsets) override;
    // Puts the label away off the page, where a hidden label waits; its offset stays.
    void Park();
    // Takes the label as put away where it stands (read hidden, or not shown by its part): its
    // offset, not its place, says where it belongs. Its place is unchanged.
    void MarkParked() { m_bParked = true; }
    // Whether the label is put away: where it stands says nothing of where it belongs.
    bool IsParked() const { return m_bParked; }
    void CopyFrom(CObj& source) override;
    // Kept for derived classes; does nothing.
    virtual void ReservedOperation(std::int32_t a, std::int32_t b, std::int32_t c);

    // (left, top) to (left + text bytes x font width, top + font height).
    CRect TextRect(int left, int top) const;
    // Where a label of the type stands from its owner's top-left when it is made: the name 30 above,
    // the current and the voltage 60 to the left, 30 and 60 below the top.
    static CPoint DefaultOffset(std::int32_t labelType);
    // 1 while the label stands where the drawing's layout puts it.
    std::int32_t IsPlacedByLayout() const { return GetReserved(kPlacedByLayoutSlot) == 1 ? 1 : 0; }
    void SetPlacedByLayout(std::int32_t flag) { SetReserved(kPlacedByLayoutSlot, flag == 1 ? 1 : 0); }

    // Where a label the layout places stands in the layout's eyes (held in memory only): unseen
    // (read from a stream or made elsewhere: it stands where it was stored), to be placed at the
    // next layout, or placed, taking the room given.
    enum class ELayoutState : std::uint8_t { kUnseen, kToPlace, kPlaced };
    ELayoutState GetLayoutState() const { return m_layoutState; }
    CSize GetLayoutRoom() const { return m_layoutRoom; }
    void SetLayoutState(ELayoutState state, CSize room = {})
    {
        m_layoutState = state;
        m_layoutRoom = room;
    }

    const std::string& GetText() const { return m_strText; }
    void SetText(const std::string& text) { m_strText = text; }
    CLogFont GetLogFont() const { return m_font; }
    // Takes the font and resizes to it.
    void SetLogFont(const CLogFont& font);
    COLORREF GetTextColor() const { return m_crText; }
    void SetTextColor(COLORREF c) { m_crText = c; }
    std::int32_t IsVisible() const { return m_nVisible; }
    void SetVisible(std::int32_t v) { m_nVisible = v; }
    CPoint GetOffset() const { return m_offset; }
    void SetOffset(CPoint p) { m_offset = p; }
    double GetOwnerSerial() const { return m_dOwnerSerial; }
    void SetOwnerSerial(double s) { m_dOwnerSerial = s; }
    std::int32_t GetLabelType() const { return m_nLabelType; }
    void SetLabelType(std::int32_t t) { m_nLabelType = t; }
    std::int32_t GetAttribute() const { return m_nAttribute; }

private:
    static constexpr int kPlacedByLayoutSlot = 0;

    std::int32_t m_nVisible = 1;
    std::string m_strText;
    CLogFont m_font;
    std::int32_t m_nAttribute = kAttribute;
    COLORREF m_crText = 0;
    double m_dOwnerSerial = 0.0;
    std::int32_t m_nLabelType = kFreeText;
    CPoint m_offset;
    ELayoutState m_layoutState = ELayoutState::kUnseen;
    CSize m_layoutRoom;
    bool m_bParked = false; // in memory only: see Park
    // The text as last laid out for the screen: a run repaints a reading's label at every step,
    // and shaping its glyphs again cost more than drawing them. Not part of the label.
    CKeptText m_keptText;
};
