#pragma once
// The rotary cam switches: the two-position lever switch, which turns while the button is held and
// settles when it is released, and the current- and voltage-measuring selectors, which jump to the
// position of the clicked area ("OFF" and one position per phase or pair of phases). The cam
// device's link table decides which rows conduct in each position; the current-measuring switch
// shorts its meter rows 3 to 5 in "OFF", so the current transformers are never left open.
#include "wiring/devices/HandSwitchDevices.h"
#include "wiring/parts/CSwitchPartKind.h"

class CCamSwitchLever : public CSwitchPartKind {
public:
    CCamSwitchLever(int withName, int initState);
    int OnMouse(int hit, int x, int y, IRealView* view, QPainter* dc, int mode) override;

private:
    CCirCamSwitchLever m_cam;
};

// The measuring selectors: the clicked area's id is the position's state.
class CMeasuringCamSwitch : public CSwitchPartKind {
public:
    int OnMouse(int hit, int x, int y, IRealView* view, QPainter* dc, int mode) override;

protected:
    CMeasuringCamSwitch(int kind);
};

class CCamSwitchCM : public CMeasuringCamSwitch {
public:
    CCamSwitchCM(int withName, int initState);

private:
    CCirCamSwitchCM m_cam;
};

class CCamSwitchVM : public CMeasuringCamSwitch {
public:
    CCamSwitchVM(int withName, int initState);

private:
    CCirCamSwitchVM m_cam;
};
