#pragma once
// Drawing of the line window's rows: background and debugging marks, the line number and, by the
// kind of line, instruction, label, parameter names, operand, the operand variable's text and the
// comments, each cut to its header column and in its fixed colour; and the monitored values drawn
// into the value column while the window is online. The line window decides when to paint and what
// is highlighted; these functions only draw.
#include "ileditor/ILHost.h"

#include <QRect>
#include <string>

class QPainter;
class QFontMetrics;
struct ILEditState;

// What one paint pass needs besides the painter: the records come from the host, the geometry and
// highlights from the window's edit state.
struct ILRowPaint {
    ILHost& host;
    ILWindowId window;
    const ILEditState& state;
    int rowHeight = 16;
    int charWidth = 8;
};

// The row pass for the rows the update rectangle touches.
void PaintILRows(QPainter& painter, const ILRowPaint& paint, const QRect& update);
// The monitored-value pass (opaque, into the value column).
void PaintILMonitorValues(QPainter& painter, const ILRowPaint& paint);
// Cuts text (CP949) in place to the pixel width of header column `column` of the state; a double-byte
// character cut in half gets a "." instead. 1 when cut, 0 when unchanged or emptied.
int FitILColumnText(const ILEditState& state, const QFontMetrics& metrics, std::string& text, int column);
