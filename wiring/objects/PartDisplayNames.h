#pragma once
// The display names of the 79 part kinds, as the parts lists and the part palette write them. Some
// are spelled oddly ("휴즈(유리형1개))" with two closing brackets, "전자계폐기(5a2b형)" beside
// "전자개폐기(4a1b형)"); files made with these spellings must keep matching, so they stay as they are.
#include <string_view>

constexpr int kPartKindCount = 79;

// The display name of kind 1 to 79; empty for any other kind.
std::string_view PartDisplayName(int kind);
// The kind whose display name is exactly this text (every byte significant); 0 when none.
int PartKindByDisplayName(std::string_view name);
