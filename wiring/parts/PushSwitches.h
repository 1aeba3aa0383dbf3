#pragma once
// The momentary switches pressed with the mouse: the push switch (a break and a make contact), the
// illuminated push switch (the same contacts and a red lamp that shows while it is held, whatever
// the lamp's own supply) and the foot switch (one change-over contact). Pressed while the left
// button is held over the button; any release the part sees lets it spring back.
#include "wiring/devices/LoadDevices.h"
#include "wiring/devices/SwitchDevices.h"
#include "wiring/parts/CSwitchPartKind.h"

class CPushSwitch : public CSwitchPartKind {
public:
    CPushSwitch(int withName, int initState);
    int OnMouse(int hit, int x, int y, IRealView* view, QPainter* dc, int mode) override;
    static const SMomentaryRule kPushRule;

private:
    CCirPushContactB m_contactB;
    CCirPushContactA m_contactA;
};

class CPushSwitchRampType : public CSwitchPartKind {
public:
    CPushSwitchRampType(int withName, int initState);
    int OnMouse(int hit, int x, int y, IRealView* view, QPainter* dc, int mode) override;

private:
    CCirPushContactB m_contactB;
    CCirPushContactA m_contactA;
    CCirLamp m_lamp;
};

class CFootSwitch : public CSwitchPartKind {
public:
    CFootSwitch(int withName, int initState);
    int OnMouse(int hit, int x, int y, IRealView* view, QPainter* dc, int mode) override;

private:
    CCirFootSwitch m_foot;
};
