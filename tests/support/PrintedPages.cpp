/*
 * Finds where ink lies on a printed page, so that a test can check a PDF by its picture.
 * RenderPrintedPdf turns the file into an image and scales the printable area to the same dots.
 * InkBox then scans a window of that image, and InkBoxesAgree compares the box it found with the
 * expected one, edge by edge. InkBoxText words both boxes for the failure message.
 */
#include "tests/support/PrintedPages.h"

#include <QProcess>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace printed_pages {

std::string InkBoxText(const SInkBox& b)
{
    std::ostringstream s;
    s << "(" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << ")";
    return s.str();
}

SInkBox InkBox(const QImage& image, const QRect& window)
{
    SInkBox box;
    const QRect area = window.intersected(image.rect());
    // The box starts inside out, with left and top just past the window and right and bottom at
    // -1, so the first dark dot sets all four edges. Without ink, or with a window off the image,
    // right stays below left and Empty() holds. Edges are inclusive: a single dot at x = 10 gives
    // left = right = 10.
    box.left = area.right() + 1;
    box.top = area.bottom() + 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160) {
                box.left = std::min<double>(box.left, x);
                box.top = std::min<double>(box.top, y);
                box.right = std::max<double>(box.right, x);
                box.bottom = std::max<double>(box.bottom, y);
            }
    return box;
}

::testing::AssertionResult InkBoxesAgree(const SInkBox& ink, const SInkBox& expected, double tolerance)
{
    // An empty box is reported on its own, since its edges are only the scan's starting values.
    if (ink.Empty())
        return ::testing::AssertionFailure() << "no ink where " << InkBoxText(expected) << " belongs";
    if (std::abs(ink.left - expected.left) > tolerance || std::abs(ink.top - expected.top) > tolerance ||
        std::abs(ink.right - expected.right) > tolerance || std::abs(ink.bottom - expected.bottom) > tolerance)
        return ::testing::AssertionFailure()
               << "ink " << InkBoxText(ink) << " where " << InkBoxText(expected) << " belongs";
    return ::testing::AssertionSuccess();
}

SPrintedSheet RenderPrintedPdf(const QString& pdf, const QPageLayout& layout)
{
    SPrintedSheet sheet;
    const QRectF inches = layout.paintRect(QPageLayout::Inch);
    sheet.printable = QRectF(inches.left() * kRenderDpi, inches.top() * kRenderDpi, inches.width() * kRenderDpi,
                             inches.height() * kRenderDpi);
    QString base = pdf;
    // pdftoppm adds ".png" to the base name itself, so the ending must go first: "a.pdf" gives
    // "a", then "a.png".
    base.chop(4); // ".pdf"
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(kRenderDpi),
                  QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-singlefile"), pdf, base});
    // The wait is false when pdftoppm could not be started, which leaves the image null; printable
    // is filled either way.
    if (render.waitForFinished(-1) && render.exitCode() == 0)
        sheet.image = QImage(base + QStringLiteral(".png"));
    return sheet;
}

} // namespace printed_pages
