#pragma once
// The four points the circuit object tests put terminals on: kA above kB, kC above kD, a hundred
// apart each way.
#include "platform/geometry/CGeometry.h"

namespace objtest {

inline constexpr CPoint kA{0, 0};
inline constexpr CPoint kB{0, 100};
inline constexpr CPoint kC{100, 0};
inline constexpr CPoint kD{100, 100};

} // namespace objtest
