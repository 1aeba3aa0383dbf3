#pragma once
// What the sources of CElectricObj share among themselves and no user of the class needs to see.

namespace electricobj {

// The centre of the 90 x 90 cell the primitives lie in, about which a symbol turns.
inline constexpr int kCellCentre = 45;

} // namespace electricobj
