#pragma once
// Walks a line step by step and alternately draws and skips runs of steps whose lengths a dash
// array gives. The dashed pens of wiring wires and the samples of the line-type picker use it.
// The phase carries over from one LineTo to the next, so a polyline keeps its pattern round
// corners; MoveTo restarts it.
#include "platform/geometry/CGeometry.h"

#include <cstdint>
#include <vector>

class QPainter;

// Writes the dash array of a line type (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 and
// up longer patterns; above 5 the gaps are doubled) into array, which holds at least 8 entries, and
// returns the number written. thin: dash 2w, gap 2w, dot 1; otherwise dash 3w, gap w, dot w.
int BuildDashPattern(std::int32_t* array, bool thin, int width, int type);

class CStyledLine {
public:
    // The painter draws with its current pen; it is used, not owned.
    CStyledLine(QPainter* dc, const std::int32_t* pattern, int count);

    void SetPattern(const std::int32_t* pattern, int count);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);

    CPoint GetCurrentPosition() const { return {m_nCurX, m_nCurY}; }

private:
    void ResetPhase();
    // The painter's pen position, which QPainter does not keep.
    void PenLineTo(int x, int y);

    QPainter* m_pDC;
    std::int32_t m_nDashIndex = 0;
    std::int32_t m_nDashCount = 0; // 0: solid
    std::int32_t m_nRemaining = 0;
    std::vector<std::int32_t> m_dashes;
    std::int32_t m_nCurX = 0;
    std::int32_t m_nCurY = 0;
    CPoint m_penPos;
};
