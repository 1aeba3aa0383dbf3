#include "model/ui/CLinePopupList.h"

#include <climits>

#include <QtCore/qnamespace.h>

QRect ListItemRect(int i, int count, int border, int width, int height)
{
    if (i < 0 || i >= count)
        return {};
    return QRect(border, border + i * height, width, height);
}

int ListItemFromY(int y, int border, int height) { return (y - border) / height; }

int ListItemForKey(int key, int hovered, int count)
{
    switch (key) {
    case Qt::Key_Up: return hovered <= 0 || hovered > count ? count - 1 : hovered - 1;
    case Qt::Key_Down: return hovered < 0 || hovered >= count - 1 ? 0 : hovered + 1;
    default: return INT_MIN;
    }
}
