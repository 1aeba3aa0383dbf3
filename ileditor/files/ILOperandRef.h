#pragma once
// The parts of an operand reference as the line records store it: an instance, a member and an
// index, as in a[i], a.b and a.b[i]. Validation checks them as the user types; the side tables'
// upkeep and the block selection read them from stored lines.
#include <string>
#include <string_view>

// The parts of an operand reference a[i], a.b, a.b[i].
struct ILOperandRef {
    std::string instance;
    std::string member;
    std::string index;
};
ILOperandRef SplitILOperandRef(std::string_view text);
