#include "wiring/objects/CObjFont.h"

#include "platform/archive/CArchive.h"
#include "platform/draw/FontMap.h"
#include "platform/draw/GdiConvert.h"
#include "platform/text/CodePage.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/objects/WiringGeometry.h"
#include "wiring/objects/WiringServices.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

IMPLEMENT_SERIAL(CObjFont, CObject, 0)

std::string BoundFaceName(const std::string& face)
{
    const std::string bytes = Utf8ToCp949(face);
    if (bytes.size() <= CLogFont::kMaxFaceBytes)
        return face;
    // Walk whole characters: a lead byte of 0x81 or above starts a two-byte character.
    std::size_t keep = 0;
    while (keep < bytes.size()) {
        const std::size_t step = static_cast<unsigned char>(bytes[keep]) >= 0x81 ? 2 : 1;
        if (keep + step > CLogFont::kMaxFaceBytes)
            break;
        keep += step;
    }
    return Cp949ToUtf8(bytes.substr(0, keep));
}

CPoint CObjFont::DefaultOffset(std::int32_t labelType)
{
    switch (labelType) {
    case kNameLabel: return {0, -30};
    case kCurrentLabel: return {-60, 30};
    case kVoltageLabel: return {-60, 60};
    default: return {};
    }
}

namespace {
// The whole-number value of a decimal text, as a user typed it; 0 when it holds none.
int FontSizeValue(const std::string& text)
{
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? 0 : ClampToInt(v);
}
} // namespace

CObjFont::CObjFont() : CObjFont(kFreeText, 0, std::string()) {}

CObjFont::CObjFont(std::int32_t labelType, std::int32_t askText, const std::string& text)
{
    m_nVisible = 1;
    m_nAttribute = kAttribute;
    m_crText = 0;
    m_dOwnerSerial = 0.0;
    m_nLabelType = labelType;
    m_offset = DefaultOffset(labelType);
    IWiringHost& host = CWiringContext::Current().Host();
    if (IRealView* view = host.GetActiveRealView()) {
        const int size = FontSizeValue(view->GetFontSize());
        m_font = CLogFont();
        m_font.lfWidth = size;
        m_font.lfHeight = ClampToInt(2.0 * size);
        m_font.lfWeight = view->GetBold();
        m_font.lfItalic = static_cast<std::uint8_t>(view->GetItalic());
        m_font.lfUnderline = static_cast<std::uint8_t>(view->GetUnderline());
        m_font.lfFaceName = BoundFaceName(view->GetFontName());
        m_crText = view->GetTextColor();
    }
    m_strText = text;
    if (askText) {
        if (std::optional<std::string> typed = host.AskText(m_strText))
            m_strText = *typed;
    }
    SetImageFile("Font");
    SetKind(kKindText);
}

CRect CObjFont::TextRect(int left, int top) const
{
    // A text of ASCII alone (every name and reading the parts write) has a byte a character in the
    // code page too; the layout measures every label at every edit.
    const bool ascii = std::all_of(m_strText.begin(), m_strText.end(), [](char c) { return (c & 0x80) == 0; });
    const long long width = static_cast<long long>(ascii ? m_strText.size() : Cp949Length(m_strText)) * m_font.lfWidth;
    return {left, top, ClampToInt(double(left) + double(width)), ClampToInt(double(top) + m_font.lfHeight)};
}

void CObjFont::MoveTo(const CRect& rect, int)
{
    // Only a new top-left takes a label out of its hiding place: the extent follows a new text or
    // font wherever the label stands.
    const CRect placed = TextRect(rect.left, rect.top);
    if (placed.TopLeft() != GetObjRect().TopLeft())
        m_bParked = false;
    GetImage().SetPlacement(placed);
}

void CObjFont::Park()
{
    MoveTo(CRect(kParked, kParked, kParked, kParked), 0);
    m_bParked = true;
}

void CObjFont::SetLogFont(const CLogFont& font)
{
    m_font = font;
    m_font.lfFaceName = BoundFaceName(font.lfFaceName);
    const CRect r = GetObjRect();
    MoveTo(r, 0);
}

void CObjFont::ReservedOperation(std::int32_t, std::int32_t, std::int32_t) {}

void CObjFont::Draw(QPainter& dc, IRealView*)
{
    // The extent follows the text and the font through the drawing's label layout, which runs
    // when the drawing changes; the text is written from the top-left whatever the extent.
    if (!m_nVisible)
        return;
    // Unlike a GDI font, a Qt font is always made (an unknown face falls back to a sans-serif one),
    // so there is no failure to tell here.
    // The height comes from a file; keep it to what a screen can show (and away from abs(INT_MIN)).
    const long long height = m_font.lfHeight == 0 ? 16 : std::llabs(static_cast<long long>(m_font.lfHeight));
    const int pixels = static_cast<int>(std::min<long long>(height, kMaxDrawnHeight));
    QFont font =
        MakePixelFont(m_font.lfFaceName, pixels, m_font.lfWeight >= 600, m_font.lfItalic != 0, m_font.lfUnderline != 0);
    font.setStrikeOut(m_font.lfStrikeOut != 0);
    dc.save();
    dc.setFont(font);
    dc.setPen(ColorrefToQColor(m_crText));
    dc.setBackgroundMode(Qt::TransparentMode);
    const CRect at = GetObjRect();
    DrawKeptTextTopLeft(dc, at.left, at.top, m_strText, m_keptText);
    dc.restore();
}

void CObjFont::CopyFrom(CObj& source)
{
    CRectObj::CopyFrom(source);
    if (auto* src = dynamic_cast<CObjFont*>(&source)) {
        m_nVisible = src->m_nVisible;
        m_crText = src->m_crText;
        m_font = src->m_font;
        m_dOwnerSerial = src->GetSerial();
        m_offset = src->m_offset;
        m_strText = src->m_strText;
        m_nLabelType = src->m_nLabelType;
        m_bParked = src->m_bParked;
    }
}

void CObjFont::Serialize(CArchive& ar)
{
    CRectObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_crText << m_nAttribute << m_strText << m_nVisible << std::int32_t(m_offset.x)
           << std::int32_t(m_offset.y) << m_dOwnerSerial << m_nLabelType << m_font.lfHeight << m_font.lfWidth
           << m_font.lfEscapement << m_font.lfOrientation << m_font.lfWeight << m_font.lfItalic << m_font.lfUnderline
           << m_font.lfStrikeOut << m_font.lfCharSet << m_font.lfOutPrecision << m_font.lfClipPrecision
           << m_font.lfQuality << m_font.lfPitchAndFamily << BoundFaceName(m_font.lfFaceName);
        return;
    }
    std::int32_t ox = 0, oy = 0;
    std::string face;
    ar >> m_crText >> m_nAttribute >> m_strText >> m_nVisible >> ox >> oy >> m_dOwnerSerial >> m_nLabelType >>
        m_font.lfHeight >> m_font.lfWidth >> m_font.lfEscapement >> m_font.lfOrientation >> m_font.lfWeight >>
        m_font.lfItalic >> m_font.lfUnderline >> m_font.lfStrikeOut >> m_font.lfCharSet >> m_font.lfOutPrecision >>
        m_font.lfClipPrecision >> m_font.lfQuality >> m_font.lfPitchAndFamily >> face;
    // The offset is a distance between two rectangles on the page; one beyond any such distance
    // would carry the label out of the integer range when its owner moves.
    if (!CImageProcessing::IsReadableOffset(CPoint(ox, oy)))
        CArchive::ThrowError(CArchiveException::generic, "label offset far outside the page");
    m_offset = CPoint(ox, oy);
    // A hidden label is put away; a shown one stands where it was stored (its part may still hide
    // it: the tree marks that once the label is attached).
    m_bParked = m_nVisible == 0;
    // The face field holds 31 bytes and a terminator; a longer stored name is cut to fit.
    m_font.lfFaceName = BoundFaceName(face);
}
