#pragma once
// The cover knife switches: two or three knife poles, each with its own fuse under the cover. A
// click on the lower area closes an open switch, a click on the handle opens a closed one. The
// states above 2 are a closed switch with fuses blown (a blown pole links nothing); the mouse
// neither enters nor leaves them, nor the damaged state: they come only from a stored drawing or
// from the overload handling.
#include "wiring/devices/HandSwitchDevices.h"
#include "wiring/parts/CSwitchPartKind.h"

class CCoverKnifeSwitch : public CSwitchPartKind {
public:
    int OnMouse(int hit, int x, int y, IRealView* view, QPainter* dc, int mode) override;

protected:
    CCoverKnifeSwitch(int kind, PositionTable positions);
};

class CCoverKnifeSwitch2Fuse : public CCoverKnifeSwitch {
public:
    CCoverKnifeSwitch2Fuse(int withName, int initState);

private:
    CCirCoverKnifeSwitch m_poles[2];
};

class CCoverKnifeSwitch3Fuse : public CCoverKnifeSwitch {
public:
    CCoverKnifeSwitch3Fuse(int withName, int initState);

private:
    CCirCoverKnifeSwitch m_poles[3];
};
