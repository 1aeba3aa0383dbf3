/*
 * Holds a text label and draws it in two ways: Draw shows a shortened label in the element's
 * colour, while DrawGdi paints a frame and the full text. Export also passes on the full text.
 * Moving, hit testing and the start of the record come from CDrawObj, and the handle methods remap
 * numbers for a line kind before calling it.
 */
#include "model/CDrawText.h"

#include "model/CDrawingOutput.h"
#include "model/DrawHelpers.h"
#include "platform/archive/CArchive.h"

#include <QPainter>
#include <QString>

IMPLEMENT_SERIAL(CDrawText, CDrawObj, 0)

namespace {
// The first n characters, never splitting a character (surrogate pairs count as one).
QString FirstCharacters(const std::string& utf8, int n)
{
    const QString text = QString::fromStdString(utf8);
    int end = 0;
    // Each pass advances by one character, which is two units for a surrogate pair. For "A", a
    // pair and "B" with n = 2, end goes from 0 to 1 to 3. The bounds check keeps an unpaired high
    // surrogate at the end from pushing end past the text.
    for (int count = 0; end < text.size() && count < n; ++count)
        end += (text.at(end).isHighSurrogate() && end + 1 < text.size()) ? 2 : 1;
    return text.left(end);
}
} // namespace

CDrawText::CDrawText()
{
    m_nShape = shapeText;
}

CDrawText::CDrawText(const CRect& position) : CDrawObj(position), m_strText("글을 입력하세요!")
{
    m_nShape = shapeText;
}

void CDrawText::Serialize(CArchive& ar)
{
    // The base record comes first, then the kind in 16 bits and the text; loading must keep that
    // order.
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<std::uint16_t>(m_nShape) << m_strText;
    } else {
        std::uint16_t kind = 0;
        ar >> kind >> m_strText;
        m_nShape = kind;
    }
}

int CDrawText::GetHandleCount()
{
    if (m_nShape == shapeLine)
        return 2;
    return m_nShape == shapeRoundRect ? 9 : 8;
}

CPoint CDrawText::GetHandle(int nHandle)
{
    if (m_nShape == shapeLine && nHandle == 2)
        nHandle = 5;
    return CDrawObj::GetHandle(nHandle);
}

Qt::CursorShape CDrawText::GetHandleCursor(int nHandle)
{
    if (m_nShape == shapeLine && nHandle == 2)
        nHandle = 5;
    else if (m_nShape == shapeRoundRect && nHandle == 9)
        return Qt::SizeAllCursor;
    return CDrawObj::GetHandleCursor(nHandle);
}

void CDrawText::MoveHandleTo(int nHandle, CPoint point, IDrawView* view)
{
    // The second handle of a line is its far end, box handle 5. GetHandle and GetHandleCursor make
    // the same change, so the mark, the cursor and the drag agree.
    if (m_nShape == shapeLine && nHandle == 2)
        nHandle = 5;
    CDrawObj::MoveHandleTo(nHandle, point, view);
}

void CDrawText::Draw(QPainter& g, const CRect& rcElement, IDrawView*, COLORREF colour)
{
    CRect pos = m_position;
    pos.OffsetRect(rcElement.left, rcElement.top);
    // After normalising, left and top are the upper left corner even for a box dragged backwards,
    // and the text is anchored there.
    pos.NormalizeRect();
    // Symbol texts are short labels: only the first characters fit the cell. The whole text is
    // kept; the cut falls on a character boundary.
    g.save();
    g.setFont(MakeDrawFont("Arial", 6.0, fontRegular));
    g.setPen(QPen(OpaqueColor(colour)));
    g.setBrush(Qt::NoBrush);
    // The rectangle has no size and serves only as an anchor; with TextDontClip the label runs
    // right and down from it.
    g.drawText(QRectF(pos.left, pos.top, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
               FirstCharacters(m_strText, nDrawnChars));
    g.restore();
}

void CDrawText::DrawGdi(QPainter& dc, int, int)
{
    // The frame and text stay at the position: this drawing ignores the offset.
    const CRect pos = m_position.Normalized();
    dc.save();
    dc.setPen(m_bPen ? MakeGdiPen(m_logpen) : QPen(Qt::NoPen));
    dc.setBrush(m_bBrush ? MakeGdiBrush(m_logbrush) : QBrush(Qt::NoBrush));
    dc.drawRect(QRect(pos.left, pos.top, pos.Width() - 1, pos.Height() - 1));
    // The text needs its own pen: when m_bPen is 0 the painter holds NoPen, and Qt would draw no
    // text with it.
    dc.setPen(QPen(Qt::black));
    // Vertical centring only works on single lines; a text that may wrap stays at the top.
    dc.drawText(QRect(pos.left, pos.top, pos.Width(), pos.Height()), Qt::AlignLeft | Qt::AlignTop,
                QString::fromStdString(m_strText));
    dc.restore();
}

bool CDrawText::IntersectsUnrotated(const CRect& rect)
{
    CRect pos = m_position;
    // A box without width or height would intersect nothing, so it gets two units on each side.
    // With left and right both at 10 it spans 8 to 12.
    if (pos.Width() == 0) {
        pos.left -= 2;
        pos.right += 2;
    }
    if (pos.Height() == 0) {
        pos.top -= 2;
        pos.bottom += 2;
    }
    CRect common;
    return common.IntersectRect(pos.Normalized(), rect.Normalized());
}

std::unique_ptr<CDrawObj> CDrawText::Clone() const
{
    auto copy = std::make_unique<CDrawText>(m_position);
    CopyStyleTo(*copy);
    // CopyStyleTo knows only the base fields, so the text is copied here and replaces the
    // constructor's default.
    copy->m_strText = m_strText;
    return copy;
}

std::int32_t CDrawText::WriteDxf(CDrawingOutput& writer, const CRect& rcElement, CDrawingTransform* transform,
                                 COLORREF colour)
{
    CDxfTextStyle style;
    style.m_strName = "DrawText";
    style.m_dHeight = 6.0;
    // A filled text is exported in its brush colour, any other in the colour passed in; the pen
    // colour is not consulted.
    const COLORREF textColour = m_bBrush ? m_logbrush.lbColor : colour;
    CRect r = m_position;
    if (transform)
        transform->OffsetRect(rcElement, r);
    // The style and colour are locals passed by address, so they are valid only during this call.
    return writer.Text(m_strText, &style, r, &textColour, transform);
}
