/*
 * Turns text and line calls in device units into QPainter calls, in one of two modes. Built on a
 * paged device, the object has no painter until StartDoc makes one and points m_painter at it;
 * whatever is drawn before that or after EndDoc is dropped. Built on a painter, m_device stays
 * empty and the document calls just report success. SetFont keeps the request and the QFont made
 * from it, and measuring and drawing share that QFont, so measured widths fit the output.
 */
#include "ileditor/print/CILPainterPrintTarget.h"

#include "platform/text/CodePage.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

QString CILPainterPrintTarget::FallbackFace()
{
    const QString face = QStringLiteral("NanumGothicCoding");
    if (QFontDatabase::families().contains(face))
        return face;
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QFont CILPainterPrintTarget::MakeFont(const ILPrintFont& request, QPaintDevice* device)
{
    const QString face = QString::fromStdString(request.face);
    QFont font(!face.isEmpty() && QFontDatabase::families().contains(face) ? face : FallbackFace());
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    font.setItalic(request.italic);
    font.setWeight(request.weight >= 600 ? QFont::Bold : QFont::Normal);
    const int height = std::max(1, request.height);
    font.setPixelSize(height);
    // The request names the cell height; a face's pixel size is its em, a little less.
    const int cell = QFontMetrics(font, device).height();
    // A request of 20 whose cell comes out as 25 is set to 20 * 20 / 25 = 16 pixels.
    if (cell > 0 && cell != height)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(double(height) * height / cell))));
    if (request.width > 0) {
        // Measured only after the height is settled, since resizing changes the widths. A
        // requested width of 9 against an average of 10 gives a stretch of 90 percent.
        const int average = QFontMetrics(font, device).averageCharWidth();
        if (average > 0)
            font.setStretch(std::clamp(static_cast<int>(std::lround(request.width * 100.0 / average)), 1, 4000));
    }
    return font;
}

CILPainterPrintTarget::CILPainterPrintTarget(std::unique_ptr<QPagedPaintDevice> device) : m_device(std::move(device))
{
    m_horzRes = m_device->width();
    m_vertRes = m_device->height();
    // Ten points in device units: at 1200 dpi, 10 * 1200 / 72 gives 166.
    m_font.height = std::max(1, 10 * m_device->logicalDpiY() / 72);
    m_font.face = FallbackFace().toStdString();
    m_qfont = MakeFont(m_font, m_device.get());
}

// The painter must be active already, as its font and device are read here, and must outlive this
// object.
CILPainterPrintTarget::CILPainterPrintTarget(QPainter& painter, int horzRes, int vertRes)
    : m_painter(&painter), m_horzRes(horzRes), m_vertRes(vertRes)
{
    m_qfont = painter.font();
    m_font.height = QFontMetrics(m_qfont, painter.device()).height();
    m_font.face = m_qfont.family().toStdString();
}

CILPainterPrintTarget::~CILPainterPrintTarget()
{
    // Ends a document left open while m_device still exists, since members are destroyed after
    // this body.
    if (m_ownPainter && m_ownPainter->isActive())
        m_ownPainter->end();
}

QPaintDevice* CILPainterPrintTarget::Device() const
{
    return m_painter ? m_painter->device() : m_device.get();
}

void CILPainterPrintTarget::SetFont(const ILPrintFont& font)
{
    m_font = font;
    m_qfont = MakeFont(font, Device());
    // Without a painter the font is only kept; StartDoc puts it on the painter it makes.
    if (m_painter)
        m_painter->setFont(m_qfont);
}

ILTextMetrics CILPainterPrintTarget::GetTextMetrics() const
{
    const QFontMetrics metrics(m_qfont, Device());
    return {metrics.averageCharWidth(), metrics.height(), std::max(0, metrics.leading())};
}

std::uint32_t CILPainterPrintTarget::SetTextColor(std::uint32_t color)
{
    const std::uint32_t before = m_color;
    m_color = color;
    return before;
}

void CILPainterPrintTarget::TextOut(int x, int y, std::string_view cp949)
{
    if (!m_painter || cp949.empty())
        return;
    m_painter->setFont(m_qfont);
    // Red is in the lowest byte: 0xFF8040 gives red 64, green 128, blue 255.
    m_painter->setPen(QColor(int(m_color & 0xFF), int((m_color >> 8) & 0xFF), int((m_color >> 16) & 0xFF)));
    // y is the top of the cell but drawText wants the baseline: y 100 with ascent 30 draws at 130.
    const int ascent = QFontMetrics(m_qfont, Device()).ascent();
    m_painter->drawText(QPoint(x, y + ascent), QString::fromStdString(Cp949ToUtf8(std::string(cp949))));
}

void CILPainterPrintTarget::DrawLine(int x1, int y1, int x2, int y2)
{
    if (!m_painter)
        return;
    // The pen grows with the resolution: 7000 units high gives 3, and anything under 4000 gives 1.
    m_painter->setPen(QPen(Qt::black, std::max(1, m_vertRes / 2000)));
    m_painter->drawLine(x1, y1, x2, y2);
}

int CILPainterPrintTarget::StartDoc(std::string_view docName)
{
    if (!m_device)
        return 1;
    if (auto* pdf = dynamic_cast<QPdfWriter*>(m_device.get()))
        pdf->setTitle(QString::fromStdString(Cp949ToUtf8(std::string(docName))));
    m_ownPainter = std::make_unique<QPainter>();
    if (!m_ownPainter->begin(m_device.get())) {
        // m_painter has not been set yet, so later drawing is dropped.
        m_ownPainter.reset();
        return 0;
    }
    m_painter = m_ownPainter.get();
    m_painter->setFont(m_qfont);
    return 1;
}

int CILPainterPrintTarget::StartPage()
{
    if (!m_ownPainter)
        return 1;
    // The device's first page is open from the start of the document.
    if (m_pagesStarted > 0 && !m_device->newPage())
        return -1;
    ++m_pagesStarted;
    m_pageOpen = true;
    return 1;
}

int CILPainterPrintTarget::EndPage()
{
    m_pageOpen = false;
    ++m_pagesEnded;
    // Runs after the count, so PagesEnded already includes this page.
    if (m_abortProc)
        m_abortProc();
    return 1;
}

int CILPainterPrintTarget::EndDoc()
{
    if (!m_ownPainter)
        return 1;
    const bool ended = m_ownPainter->end();
    // Cleared because it points at the painter released next.
    m_painter = nullptr;
    m_ownPainter.reset();
    return ended ? 1 : -1;
}
