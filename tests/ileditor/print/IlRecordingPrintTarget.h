#pragma once
// A print target that records what is drawn on it, for the printing tests: the document and page
// brackets, every text with its place, colour and font, and the lines. Its page geometry and the
// metrics of its own font are set by the test; a font selected on it has the metrics it asks for
// (cell height and character width), as a printer's font would. A test may fail a page or act while
// a page ends (press the abort button), and the abort procedure is called as a printer calls it.
#include "ileditor/host/ILPrintTarget.h"

#include <functional>
#include <string>
#include <vector>

class IlRecordingPrintTarget : public ILPrintTarget {
public:
    struct Op {
        enum Kind { StartDoc, StartPage, EndPage, EndDoc, Text, Line } kind;
        int page = 0; // pages started before it
        int x = 0;
        int y = 0;
        std::string text; // UTF-8
        std::uint32_t color = 0;
        bool italic = false;
        int fontHeight = 0;
        int fontWidth = 0;
    };

    IlRecordingPrintTarget(int horzRes, int vertRes, ILTextMetrics metrics);

    int HorzRes() const override { return m_horzRes; }
    int VertRes() const override { return m_vertRes; }
    ILPrintFont CurrentFont() const override { return m_font; }
    void SetFont(const ILPrintFont& font) override { m_font = font; }
    ILTextMetrics GetTextMetrics() const override;
    std::uint32_t SetTextColor(std::uint32_t color) override;
    void TextOut(int x, int y, std::string_view cp949) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    int StartDoc(std::string_view docName) override;
    int StartPage() override;
    int EndPage() override;
    int EndDoc() override;
    void SetAbortProc(std::function<bool()> proc) override { m_abortProc = std::move(proc); }

    // Scripting: the result of StartDoc, the page whose end fails (1-based count of EndPage calls,
    // 0 none), and a call made at every EndPage with its count.
    int m_startDocResult = 1;
    int m_failEndPage = 0;
    std::function<void(int endPageCount)> m_onEndPage;

    const std::vector<Op>& Ops() const { return m_ops; }
    std::vector<Op> Texts() const;
    // Texts of the page (1-based count of StartPage calls; 0 before the first).
    std::vector<Op> TextsOnPage(int page) const;
    // The brackets as one word each ("doc", "page", "end", "enddoc").
    std::vector<std::string> Brackets() const;
    int CountOf(Op::Kind kind) const;
    std::string m_docName;

private:
    int m_horzRes;
    int m_vertRes;
    ILTextMetrics m_metrics;
    ILPrintFont m_font;
    ILPrintFont m_ownFont;
    std::uint32_t m_color = 0;
    std::function<bool()> m_abortProc;
    std::vector<Op> m_ops;
    int m_pages = 0;
    int m_endPages = 0;
};
