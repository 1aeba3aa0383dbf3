#pragma once
// What the row pass (ILLineRender.cpp), the row lookups (ILLineRowLookup.cpp) and the passes drawn
// over the rows (ILLineRenderOverlays.cpp) share: the horizontal offset of every text, and the
// bounded reads of a variable record and of a parameter record. Only these files include it.
#include "ileditor/linewindow/ILLineRender.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The horizontal offset of every text: the columns scrolled off to the left. A scroll position far
// beyond any row's width is held where the product cannot overflow.
int ILRenderScrollX(const ILRowPaint& paint);

// The fields of one variable record that the rows show.
struct ILRenderVariable {
    bool found = false;
    std::uint8_t textFlag = 0;
    std::string text;
    std::string fbType;
    std::string comment;
};

// The variable record the name stands for, read bounded; not found when the table has none.
ILRenderVariable ILRenderReadVariable(ILHost& host, ILWindowId window, std::string_view name);

// A parameter's name and whether its flag bit is set; none when the record is not there.
struct ILRenderParam {
    std::string name;
    bool flagged = false;
};

template <typename R> ILRenderParam ILRenderParamOf(const R& record)
{
    ILRenderParam p;
    p.name = ILGetText(record.name);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
    p.flagged = (ILGetU32(bytes + 11) & kILParamFlagBit) != 0;
    return p;
}

// A block's parameter by index (inputs, then outputs); none beyond them or when the table lacks it.
std::optional<ILRenderParam> ILRenderBlockParam(ILHost& host, const ILFBRecord& block, std::size_t index);
