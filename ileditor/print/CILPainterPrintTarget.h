#pragma once
// A print target that draws with a QPainter: on a paged device (a printer or a PDF file), whose
// pages the document and page brackets open and close, or on the painter of a widget (the print
// preview), where they do nothing. Fonts are made from the printing code's requests: the cell height
// and average character width in device units are matched by scaling the face, so that the fixed
// columns of a printout line up.
//
// Both the plug-in (its preview) and the stand-in environment (its printer) use it, so it lives in a
// library of its own that both link.
//
// Ownership: owns the paged device it was given; uses the widget's painter.
#include "ileditor/host/ILPrintTarget.h"

#include <QFont>
#include <QPainter>
#include <memory>

class QPagedPaintDevice;

class CILPainterPrintTarget : public ILPrintTarget {
public:
    explicit CILPainterPrintTarget(std::unique_ptr<QPagedPaintDevice> device);
    CILPainterPrintTarget(QPainter& painter, int horzRes, int vertRes);
    ~CILPainterPrintTarget() override;

    // The face a request falls back to: NanumGothicCoding when installed, else the system's fixed font.
    static QString FallbackFace();
    // The Qt font for a request on the device.
    static QFont MakeFont(const ILPrintFont& font, QPaintDevice* device);

    int HorzRes() const override { return m_horzRes; }
    int VertRes() const override { return m_vertRes; }
    ILPrintFont CurrentFont() const override { return m_font; }
    void SetFont(const ILPrintFont& font) override;
    ILTextMetrics GetTextMetrics() const override;
    std::uint32_t SetTextColor(std::uint32_t color) override;
    void TextOut(int x, int y, std::string_view cp949) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    int StartDoc(std::string_view docName) override;
    int StartPage() override;
    int EndPage() override;
    int EndDoc() override;
    void SetAbortProc(std::function<bool()> proc) override { m_abortProc = std::move(proc); }

    int PagesEnded() const { return m_pagesEnded; }

private:
    QPaintDevice* Device() const;

    std::unique_ptr<QPagedPaintDevice> m_device;
    std::unique_ptr<QPainter> m_ownPainter;
    QPainter* m_painter = nullptr;
    int m_horzRes = 0;
    int m_vertRes = 0;
    ILPrintFont m_font;
    QFont m_qfont;
    std::uint32_t m_color = 0;
    std::function<bool()> m_abortProc;
    bool m_pageOpen = false;
    int m_pagesStarted = 0;
    int m_pagesEnded = 0;
};
