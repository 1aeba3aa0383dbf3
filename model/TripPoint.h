#pragma once
// A trip point is kept to the hundredth of an ampere beside its whole amperes, which readers that
// know only those (older builds, the parts list's whole-number column) take for the rating. The
// whole amperes are rounded up: such a reader must not trip a device below the current its teacher
// set it for (0.75 A cut down to 0 A blows at once). 0.75 A is 1 A, 5.9 A is 6 A, 5 A stays 5 A.
#include <cstdint>

inline std::int64_t WholeAmperesRoundedUp(std::int64_t hundredths)
{
    return hundredths / 100 + (hundredths % 100 > 0 ? 1 : 0);
}
