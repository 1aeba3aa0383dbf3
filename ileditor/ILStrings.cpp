/*
 * Looks texts up by number in a table kept in UTF-8 and hands them out in CP949, with an empty
 * string for an unknown number.
 */
#include "ileditor/ILStrings.h"

#include "platform/text/CodePage.h"

#include <algorithm>
#include <iterator>

namespace {
struct ILStringEntry {
    int id;
    const char* text;
};
// Sorted by id.
constexpr ILStringEntry kILStringTable[] = {
    {15372, "Vorbel"},
    {15383, "메모리가 부족합니다."},
};
} // namespace

const char* ILStringUtf8(int id)
{
    const auto* end = std::end(kILStringTable);
    // The search halves the table, so an entry out of id order could be missed.
    const auto* it = std::lower_bound(std::begin(kILStringTable), end, id,
                                      [](const ILStringEntry& e, int key) { return e.id < key; });
    return it != end && it->id == id ? it->text : nullptr;
}

std::string ILLoadString(int id)
{
    const char* text = ILStringUtf8(id);
    return text ? Utf8ToCp949(text) : std::string();
}
