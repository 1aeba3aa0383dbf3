#pragma once
// The contacts of the hand-operated switches, one routine per contact form, each with its KS and
// IEC drawing: the push-style make and break contacts, the limit-style ones with a notch on the
// blade, and the vertical limit-style ones the micro switches use. They draw inside the box the
// caller gives; a closed flag other than 1 draws the open contact.
class CDeviceGraphics;

void DrawPushMakeContact(CDeviceGraphics& g, int simulating, int energized, int closed, int l, int t, int r, int b,
                         int firstMark, int barStyle);
void DrawPushBreakContact(CDeviceGraphics& g, int simulating, int energized, int closed, int l, int t, int r, int b,
                          int firstMark, int linkLength, int barStyle);
void DrawLimitMakeContact(CDeviceGraphics& g, int simulating, int energized, int closed, int l, int t, int r, int b);
void DrawLimitBreakContact(CDeviceGraphics& g, int simulating, int energized, int closed, int l, int t, int r, int b,
                           int linkLength);
void DrawLimitMakeContactVertical(CDeviceGraphics& g, int simulating, int energized, int closed, int l, int t, int r,
                                  int b, int firstMark);
void DrawLimitBreakContactVertical(CDeviceGraphics& g, int simulating, int energized, int closed, int l, int t, int r,
                                   int b, int firstMark, int linkLength);
