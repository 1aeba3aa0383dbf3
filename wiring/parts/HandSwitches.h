#pragma once
// The hand switches with one normally closed and one normally open contact: the selector switch
// (a knob turned between two positions), the key switch (the same with a key), the emergency stop
// switch (a mushroom button that stays in until it is turned out again) and the stay-put switch, a
// push button that latches on the first push and lets go on the second. Each click on the knob or
// button changes the position and sounds like a button.
#include "wiring/devices/HandSwitchDevices.h"
#include "wiring/parts/CSwitchPartKind.h"

// The selector, key and emergency switches: two positions, one click each way.
class CTwoPositionHandSwitch : public CSwitchPartKind {
public:
    int OnMouse(int hit, int x, int y, IRealView* view, QPainter* dc, int mode) override;

protected:
    CTwoPositionHandSwitch(int kind, int linkLength, int cursorAtRest, int withName, int initState);

private:
    CCirSwitchContact1 m_contactNC;
    CCirSwitchContact2 m_contactNO;
    int m_nCursorAtRest;
};

class CSelectorSwitch : public CTwoPositionHandSwitch {
public:
    CSelectorSwitch(int withName, int initState);
};

class CKeySwitch : public CTwoPositionHandSwitch {
public:
    CKeySwitch(int withName, int initState);
};

class CEmergencySwitch : public CTwoPositionHandSwitch {
public:
    CEmergencySwitch(int withName, int initState);
};

// Off (1) -> pushed from off (3) -> latched on (2) -> pushed from on (4) -> off (1); the contacts
// change at the push, the picture settles at the release over the button.
class CRemainingSwitch : public CSwitchPartKind {
public:
    CRemainingSwitch(int withName, int initState);
    int OnMouse(int hit, int x, int y, IRealView* view, QPainter* dc, int mode) override;

private:
    CCirSwitchContact1 m_contactNC;
    CCirSwitchContact2 m_contactNO;
};
