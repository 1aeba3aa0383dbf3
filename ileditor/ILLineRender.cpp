#include "ileditor/ILLineRender.h"

#include "ileditor/ILWindowState.h"

// Placeholder until the row renderer lands: the line window still paints its plain rows.
void PaintILRows(QPainter&, const ILRowPaint&, const QRect&) {}

void PaintILMonitorValues(QPainter&, const ILRowPaint&) {}

int FitILColumnText(const ILEditState&, const QFontMetrics&, std::string&, int)
{
    return 0;
}
