#pragma once
// What the sources of CSimEngine share among themselves and no user of the engine needs to see.

namespace simengine {

// Source terminals carry at most four phases; an SR relay's outputs begin at terminal 4.
inline constexpr int kSrFirstOutput = 4;

} // namespace simengine
