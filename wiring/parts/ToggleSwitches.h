#pragma once
// The maintained switches set with a click: the 2-step toggle (one change-over contact that flips
// on each click), the 3-step toggle (a change-over contact with a centre off position, one area per
// position) and the 3-position forward/reverse switch (two poles that cross over, centre off).
// A press sets the new position; a release never changes them.
#include "wiring/devices/SwitchDevices.h"
#include "wiring/parts/CSwitchPartKind.h"

class CToggleSwitch2Step : public CSwitchPartKind {
public:
    CToggleSwitch2Step(int withName, int initState);
    int OnMouse(int hit, int x, int y, IRealView* view, QPainter* dc, int mode) override;

private:
    CCirToggleSwitch2Step m_toggle;
};

class CToggleSwitch3Step : public CSwitchPartKind {
public:
    CToggleSwitch3Step(int withName, int initState);
    int OnMouse(int hit, int x, int y, IRealView* view, QPainter* dc, int mode) override;

private:
    CCirToggleSwitch3Step m_toggle;
};

class CForwardReverseSwitch3Step : public CSwitchPartKind {
public:
    CForwardReverseSwitch3Step(int withName, int initState);
    int OnMouse(int hit, int x, int y, IRealView* view, QPainter* dc, int mode) override;

private:
    CCirForwardReverseSwitch m_switch;
};
