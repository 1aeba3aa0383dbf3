/*
 * Builds two sensors that share one position table, whose columns fix the order of supply and
 * output in Construct, and that leave press and release to MomentaryMouse under a rule of their
 * own.
 */
#include "wiring/parts/Sensors.h"

namespace {

// Supply, output: a damaged sensor links nothing; waiting, only its supply.
const std::vector<std::int32_t> kSensorPositions[] = {{0, 0}, {1, 0}, {1, 1}};

const CSwitchPartKind::SMomentaryRule kProximitySensorRule{true, CSwitchPartKind::kEffectButton, 0, 4, 4};
// Only the first value differs from the proximity rule: false ignores a release outside the
// sensing area.
const CSwitchPartKind::SMomentaryRule kPhotoSensorRule{false, CSwitchPartKind::kEffectButton, 0, 4, 4};

} // namespace

CProximitySensor::CProximitySensor(int withName, int initState) : CSwitchPartKind(31, kSensorPositions)
{
    Construct({&m_supply, &m_output}, withName, initState);
}

int CProximitySensor::OnMouse(int hit, int x, int y, IRealView*, QPainter*, int mode)
{
    return MomentaryMouse(hit, x, y, mode, kProximitySensorRule);
}

CPhotoSensor::CPhotoSensor(int withName, int initState) : CSwitchPartKind(32, kSensorPositions)
{
    Construct({&m_supply, &m_output}, withName, initState);
}

int CPhotoSensor::OnMouse(int hit, int x, int y, IRealView*, QPainter*, int mode)
{
    return MomentaryMouse(hit, x, y, mode, kPhotoSensorRule);
}
