#pragma once
// The three-wire sensors: the proximity switch and the photoelectric switch. A supply device
// between the two supply terminals and an output between the first supply terminal and the output
// terminal share one drawing area. The learner makes the sensor detect by holding the left button
// on its sensing area; the output conducts while detecting. The proximity switch stops detecting at
// any release on its picture, the photoelectric switch only at a release over its sensing area.
// The picture does not follow the supply being powered.
#include "wiring/devices/HandSwitchDevices.h"
#include "wiring/parts/CSwitchPartKind.h"

class CProximitySensor : public CSwitchPartKind {
public:
    CProximitySensor(int withName, int initState);
    int OnMouse(int hit, int x, int y, IRealView* view, QPainter* dc, int mode) override;

private:
    CCirProximitySensor m_supply;
    CCirSensorOutput m_output{1};
};

class CPhotoSensor : public CSwitchPartKind {
public:
    CPhotoSensor(int withName, int initState);
    int OnMouse(int hit, int x, int y, IRealView* view, QPainter* dc, int mode) override;

private:
    CCirPhotoSensor m_supply;
    CCirSensorOutput m_output{1};
};
