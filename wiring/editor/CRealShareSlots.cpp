#include "wiring/editor/CRealShareSlots.h"

#include <array>

namespace {
struct SRealShareSlot {
    std::string_view name;
    std::string text;
};

std::array<SRealShareSlot, 2>& RealShareSlotTable()
{
    // Made on first use and kept for the life of the process, as the palette and every view share them.
    static std::array<SRealShareSlot, 2> table{
        SRealShareSlot{CRealShareSlots::kDropSlot, {}},
        SRealShareSlot{CRealShareSlots::kClipboardSlot, {}},
    };
    return table;
}

SRealShareSlot* FindRealShareSlot(std::string_view name)
{
    for (SRealShareSlot& slot : RealShareSlotTable())
        if (slot.name == name)
            return &slot;
    return nullptr;
}
} // namespace

std::string CRealShareSlots::Get(std::string_view name)
{
    const SRealShareSlot* slot = FindRealShareSlot(name);
    return slot ? slot->text : std::string();
}

void CRealShareSlots::Set(std::string_view name, std::string_view text)
{
    SRealShareSlot* slot = FindRealShareSlot(name);
    if (!slot)
        return;
    // The text a reader of a NUL-terminated slot would see.
    text = text.substr(0, text.find('\0'));
    slot->text.assign(text.substr(0, kMaxTextBytes));
}
