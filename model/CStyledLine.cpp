/*
 * Turns a line type into run lengths and draws lines with them. MoveTo sets the start and restarts
 * the pattern; LineTo then steps to the target, counting down the current run and drawing a piece
 * whenever a dash ends. Even pattern entries are dashes and odd ones gaps, so a pattern needs an
 * even number of entries.
 */
#include "model/CStyledLine.h"

#include <cstdlib>

#include <QPainter>

int BuildDashPattern(std::int32_t* array, bool thin, int width, int type)
{
    const int dash = thin ? 2 * width : 3 * width;
    int gap = thin ? 2 * width : width;
    const int dot = thin ? 1 : width;
    if (type > 5)
        gap *= 2;
    // Entries go in as pairs of drawn and skipped length. Width 2, not thin, type 3 gives 6, 2, 2,
    // 2 and returns 4; type 8 doubles the gaps to 6, 4, 2, 4.
    int n = 0;
    auto put = [&](int a, int b) {
        array[n++] = a;
        array[n++] = b;
    };
    switch (type) {
    case 0: return 0;
    case 1:
    case 6: put(dash, gap); break;
    case 2:
    case 7: put(dot, gap); break;
    case 3:
    case 8:
        put(dash, gap);
        put(dot, gap);
        break;
    case 4:
    case 9:
        put(dash, gap);
        put(dot, gap);
        put(dot, gap);
        break;
    default:
        put(dash, gap);
        put(dot, gap);
        put(dot, gap);
        put(dot, gap);
        break;
    }
    return n;
}

CStyledLine::CStyledLine(QPainter* dc, const std::int32_t* pattern, int count) : m_pDC(dc)
{
    SetPattern(pattern, count);
}

void CStyledLine::SetPattern(const std::int32_t* pattern, int count)
{
    if (count > 0 && pattern)
        m_dashes.assign(pattern, pattern + count);
    else
        m_dashes.clear();
    m_nDashCount = static_cast<std::int32_t>(m_dashes.size());
    ResetPhase();
}

void CStyledLine::ResetPhase()
{
    m_nDashIndex = 0;
    m_nRemaining = m_nDashCount > 0 ? m_dashes[0] : 0;
}

void CStyledLine::PenLineTo(int x, int y)
{
    // A device context draws nothing for a line to where the pen stands; a painter would draw a dot.
    if (m_pDC && (x != m_penPos.x || y != m_penPos.y))
        m_pDC->drawLine(QPoint(m_penPos.x, m_penPos.y), QPoint(x, y));
    m_penPos = CPoint(x, y);
}

void CStyledLine::MoveTo(int x, int y)
{
    ResetPhase();
    m_nCurX = x;
    m_nCurY = y;
    m_penPos = CPoint(x, y);
}

void CStyledLine::LineTo(int x, int y)
{
    if (m_nDashCount == 0) {
        PenLineTo(x, y);
        m_nCurX = x;
        m_nCurY = y;
        return;
    }
    const int dx = x - m_nCurX;
    const int dy = y - m_nCurY;
    const bool majorIsY = std::abs(dx) < std::abs(dy);
    const int n = majorIsY ? std::abs(dy) : std::abs(dx);
    const int m = majorIsY ? std::abs(dx) : std::abs(dy);
    const int stepX = dx < 0 ? -1 : 1;
    const int stepY = dy < 0 ? -1 : 1;
    // The error term spreads the m minor steps over the n major ones. For dx 4 and dy 2 it runs 4,
    // 2, 0, so y moves on steps 2 and 4 and the line ends exactly on the target.
    int err = n;
    for (int i = 0; i < n; ++i) {
        err -= m;
        if (err <= 0) {
            if (majorIsY)
                m_nCurX += stepX;
            else
                m_nCurY += stepY;
            err += n;
        }
        if (majorIsY)
            m_nCurY += stepY;
        else
            m_nCurX += stepX;
        if (--m_nRemaining == 0) {
            m_nDashIndex = (m_nDashIndex + 1) % m_nDashCount;
            m_nRemaining = m_dashes[m_nDashIndex];
            if (m_nDashIndex % 2 == 1)
                PenLineTo(m_nCurX, m_nCurY); // a dash ended
            else
                m_penPos = CPoint(m_nCurX, m_nCurY); // a gap ended
            if (i == n - 1)
                return; // the boundary fell on the last step: nothing more to draw
        }
    }
    // Draws the part of an unfinished dash; m_nRemaining keeps the rest for the next LineTo.
    if (m_nDashIndex % 2 == 0)
        PenLineTo(m_nCurX, m_nCurY);
}
