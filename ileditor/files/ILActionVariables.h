#pragma once
// The variables of an SFC action's instruction list, as the environment lists, renames and looks
// them up in an open action file (the IL section at the start of the file). Every record's operand
// is a variable name of at most 19 characters: a new name that does not fit the operand field is
// refused and nothing is written. The section's count is checked against the file's length before a
// record is read.
#include "ileditor/host/ILHost.h"

#include <cstdint>
#include <string_view>

class ILActionVariables {
public:
    // Longest operand text a record holds.
    static constexpr std::size_t kMaxNameBytes = 19;

    // Offers every record's operand (empty ones included) to the environment's AddVariable, which
    // appends it to the variable block and counts it; block follows the block it hands back.
    // 1 when the section was read, 0 when its header is not sound.
    static int AddILActionVariable(ILHost& host, ILWindowId window, ILBlockId& block, std::uint32_t& count, int fd);
    // From the file's current position: renames every operand that equals oldName exactly, each
    // record rewritten in place. 0 when newName is longer than an operand holds or the section is
    // not sound (nothing written), else 1.
    static int ChangeILActionVariable(std::string_view oldName, std::string_view newName, int fd);
    // From the file's current position: 1 when some record's operand equals name exactly.
    static int DeleteILActionVariable(std::string_view name, int fd);

private:
    // The section at the file's current position: its count, checked; the position of record 0.
    static bool ReadSectionHere(int fd, std::uint32_t& count, std::uint64_t& first);
};
