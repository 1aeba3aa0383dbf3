#pragma once
// Item geometry and keyboard moves shared by the two list pickers (one row per item).
#include <QRect>

// Row i of a list picker: (border, border + i * h, border + w, border + (i + 1) * h).
QRect ListItemRect(int i, int count, int border, int width, int height);
// The row under a client y: (y - border) / height, truncated toward zero; may be no item.
int ListItemFromY(int y, int border, int height);
// Up: to the previous row, from the first row, from none or from beyond the last to the last.
// Down: to the next row, from none, from the last row or beyond to the first. INT_MIN for keys
// that are not Up or Down.
int ListItemForKey(int key, int hovered, int count);
