#pragma once
// A page printed to a PDF file and looked at as the user holds it: rendered by poppler's pdftoppm
// at a low resolution, where a test finds the ink and compares its box with where the page says it
// belongs.
#include <QImage>
#include <QPageLayout>
#include <QRect>
#include <QRectF>
#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace printed_pages {

// The rendered sheet's resolution: 50 dots per inch make an A4 sheet 585 x 413 dots.
constexpr int kRenderDpi = 50;

// A box of dots on the rendered sheet (or of page units before printing); empty when it holds none.
struct SInkBox {
    double left = 0, top = 0, right = -1, bottom = -1;
    bool Empty() const { return right < left; }
};

std::string InkBoxText(const SInkBox& b);

// The ink (anything clearly darker than the paper) inside the window, as a box of dots.
SInkBox InkBox(const QImage& image, const QRect& window);

// Each edge of the ink within tolerance dots of where it belongs.
::testing::AssertionResult InkBoxesAgree(const SInkBox& ink, const SInkBox& expected, double tolerance);

// The printed sheet: image is null when the PDF could not be rendered; printable is the printer's
// printable area on the rendered sheet.
struct SPrintedSheet {
    QImage image;
    QRectF printable;
};

// Renders the PDF a printer with this layout wrote to pdf (a path ending in ".pdf"); the picture
// goes next to it, under the same name ending in ".png".
SPrintedSheet RenderPrintedPdf(const QString& pdf, const QPageLayout& layout);

} // namespace printed_pages
