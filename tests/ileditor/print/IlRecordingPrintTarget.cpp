/*
 * Keeps a single list of operations in call order, each stamped with the number of pages started
 * so far. Texts also take the colour and font in force when they are drawn, so later changes don't
 * alter them. The queries filter that list, while EndPage also runs the test's hook and the abort
 * procedure.
 */
#include "tests/ileditor/print/IlRecordingPrintTarget.h"

#include "platform/text/CodePage.h"

IlRecordingPrintTarget::IlRecordingPrintTarget(int horzRes, int vertRes, ILTextMetrics metrics)
    : m_horzRes(horzRes), m_vertRes(vertRes), m_metrics(metrics)
{
    m_font.height = metrics.height;
    m_font.face = "device";
    m_ownFont = m_font;
}

ILTextMetrics IlRecordingPrintTarget::GetTextMetrics() const
{
    // Width 0 together with the device face and height marks the target's own font, the one case
    // where external leading counts. A selected font reports the size it asked for, with no
    // leading.
    if (m_font.face == m_ownFont.face && m_font.height == m_ownFont.height && m_font.width == 0) {
        return m_metrics;
    }
    return {m_font.width, m_font.height, 0};
}

std::uint32_t IlRecordingPrintTarget::SetTextColor(std::uint32_t color)
{
    const std::uint32_t before = m_color;
    m_color = color;
    return before;
}

void IlRecordingPrintTarget::TextOut(int x, int y, std::string_view cp949)
{
    // Stored as UTF-8, so tests can compare with plain literals.
    Op op{Op::Text,      m_pages,       x,           y, Cp949ToUtf8(std::string(cp949)), m_color,
          m_font.italic, m_font.height, m_font.width};
    m_ops.push_back(op);
}

void IlRecordingPrintTarget::DrawLine(int x1, int y1, int, int)
{
    // Only the line's start point is kept.
    m_ops.push_back(Op{Op::Line, m_pages, x1, y1});
}

int IlRecordingPrintTarget::StartDoc(std::string_view docName)
{
    m_docName = Cp949ToUtf8(std::string(docName));
    m_ops.push_back(Op{Op::StartDoc, m_pages});
    return m_startDocResult;
}

int IlRecordingPrintTarget::StartPage()
{
    // Counted before recording, so the bracket carries its own page's number.
    ++m_pages;
    m_ops.push_back(Op{Op::StartPage, m_pages});
    return 1;
}

int IlRecordingPrintTarget::EndPage()
{
    ++m_endPages;
    m_ops.push_back(Op{Op::EndPage, m_pages});
    // The hook runs before the abort procedure, so a flag it raises is already set when the
    // procedure looks. The procedure's result is ignored; only m_failEndPage makes the call fail,
    // and 0 never matches because the count is at least 1 here.
    if (m_onEndPage) {
        m_onEndPage(m_endPages);
    }
    if (m_abortProc) {
        m_abortProc();
    }
    return m_endPages == m_failEndPage ? -1 : 1;
}

int IlRecordingPrintTarget::EndDoc()
{
    m_ops.push_back(Op{Op::EndDoc, m_pages});
    return 1;
}

std::vector<IlRecordingPrintTarget::Op> IlRecordingPrintTarget::Texts() const
{
    std::vector<Op> out;
    for (const Op& op : m_ops) {
        if (op.kind == Op::Text) {
            out.push_back(op);
        }
    }
    return out;
}

std::vector<IlRecordingPrintTarget::Op> IlRecordingPrintTarget::TextsOnPage(int page) const
{
    std::vector<Op> out;
    for (const Op& op : m_ops) {
        if (op.kind == Op::Text && op.page == page) {
            out.push_back(op);
        }
    }
    return out;
}

std::vector<std::string> IlRecordingPrintTarget::Brackets() const
{
    std::vector<std::string> out;
    for (const Op& op : m_ops) {
        switch (op.kind) {
        case Op::StartDoc: out.push_back("doc"); break;
        case Op::StartPage: out.push_back("page"); break;
        case Op::EndPage: out.push_back("end"); break;
        case Op::EndDoc: out.push_back("enddoc"); break;
        // Texts and lines are skipped, so drawing never changes the sequence.
        default: break;
        }
    }
    return out;
}

int IlRecordingPrintTarget::CountOf(Op::Kind kind) const
{
    int n = 0;
    for (const Op& op : m_ops) {
        n += op.kind == kind ? 1 : 0;
    }
    return n;
}
