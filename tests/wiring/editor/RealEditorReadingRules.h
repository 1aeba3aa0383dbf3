#pragma once
// What the random-sequence session of the wiring window checks of the parts' readings during a run:
// a part's current label agrees with its state. A part burnt by an overload is open and reads 0 A;
// so does a part none of whose devices carries current (open, or no supply reaches it). The reach
// counts how often the rating that burns a part was typed and how often the rule met a burnt part.
#include "tests/wiring/editor/RealEditorWindow.h"
#include "wiring/parts/CPartKind.h"

#include <cstdint>
#include <string>

namespace realeditorsession {

struct SReadingRuleReach {
    std::uint64_t ratingsTyped = 0;       // element dialogs confirmed with a rating below the supplies'
    std::uint64_t checkedOnBurnt = 0;     // parts the rule found burnt
    std::uint64_t checkedOnNoCurrent = 0; // parts the rule found carrying no current, not burnt
};

inline SReadingRuleReach& ReadingRuleReach()
{
    static SReadingRuleReach reach;
    return reach;
}

// The first part whose current reading disagrees with its state, or the empty text.
inline std::string ReadingsNotAsTheStatesSay(CEditorWindow& window)
{
    for (CTerminalObj* p : PartsOf(window.Doc())) {
        auto* part = dynamic_cast<CPartKind*>(p);
        if (!part)
            continue;
        const std::string which = part->Info().GetName() + " (kind " + std::to_string(part->GetKind()) + ")";
        const double current = part->Info().GetPresentCurrent();
        if (part->IsDamagedInRun()) {
            ++ReadingRuleReach().checkedOnBurnt;
            if (current != 0.0)
                return "the burnt part " + which + " reads " + std::to_string(current) + " A";
            continue;
        }
        bool carries = false;
        for (ICirDevice* d : part->Devices())
            carries = carries || d->GetCircuitObj().ReadingCurrent() != 0.0;
        if (carries)
            continue;
        ++ReadingRuleReach().checkedOnNoCurrent;
        if (current != 0.0)
            return "the part " + which + ", which carries no current, reads " + std::to_string(current) + " A";
    }
    return {};
}

} // namespace realeditorsession
