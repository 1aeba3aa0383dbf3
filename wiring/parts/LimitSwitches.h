#pragma once
// The position switches actuated with the mouse: the lever limit switch (a break and a make
// contact, its lever pushed from the left or from the right, each with its own picture) and the two
// micro switches (one change-over contact, long or short actuator). Momentary: actuated while the
// left button is held over an actuator, at rest again after any release the part sees; they sound
// like a limit switch.
#include "wiring/devices/SwitchDevices.h"
#include "wiring/parts/CSwitchPartKind.h"

class CLimitSwitchLeverType : public CSwitchPartKind {
public:
    CLimitSwitchLeverType(int withName, int initState);
    int OnMouse(int hit, int x, int y, IRealView* view, QPainter* dc, int mode) override;

private:
    CCirLimitContactB m_contactB;
    CCirLimitContactA m_contactA;
};

class CMicroSwitchLongtHead : public CSwitchPartKind {
public:
    CMicroSwitchLongtHead(int withName, int initState);
    int OnMouse(int hit, int x, int y, IRealView* view, QPainter* dc, int mode) override;
    static const SMomentaryRule kMicroRule;

private:
    CCirMicroSwitchLong m_contact;
};

class CMicroSwitchShortHead : public CSwitchPartKind {
public:
    CMicroSwitchShortHead(int withName, int initState);
    int OnMouse(int hit, int x, int y, IRealView* view, QPainter* dc, int mode) override;

private:
    CCirMicroSwitchShort m_contact;
};
