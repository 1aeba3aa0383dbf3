#pragma once
// What the random-sequence session of the wiring window checks of the parts' labels: that they
// show as the View menu says, with their parts' names and readings, and the drawing a View menu
// choice must leave.
#include "tests/wiring/editor/RealEditorWindow.h"

namespace realeditorsession {

// Whether the window's View menu shows the command checked.
inline bool MenuChecks(CEditorWindow& window, std::uint32_t command)
{
    CCmdUI ui(command);
    window.Frame().OnUpdateCmdUI(command, ui);
    return ui.IsChecked();
}

// No label of a kind the View menu turns off shows, and every part's internal circuit shows as the
// menu says; a label shows exactly when its part's record asks, with the part's name or reading
// (checked by number). The first rule broken, or the empty text.
inline std::string LabelsNotAsTheMenuSays(CEditorWindow& window)
{
    const bool names = MenuChecks(window, CRealFrame::kCmdNameLabels);
    const bool currents = MenuChecks(window, CRealFrame::kCmdCurrentLabels);
    const bool voltages = MenuChecks(window, CRealFrame::kCmdVoltageLabels);
    const bool circuits = MenuChecks(window, CRealFrame::kCmdInternalCircuit);
    for (CTerminalObj* part : PartsOf(window.Doc())) {
        const std::string which = part->Info().GetName() + " (kind " + std::to_string(part->GetKind()) + ")";
        if ((part->IsInternalCircuitHidden() == 0) != circuits)
            return "the internal circuit of " + which + " does not show as the View menu says";
        struct SShownLabel {
            CObjFont* label;
            bool menu;
            std::int32_t asked;
            const char* kind;
        };
        const SShownLabel shown[] = {
            {part->GetNameLabel(), names, part->Info().GetShowName(), "name"},
            {part->GetCurrentLabel(), currents, part->Info().GetShowCurrent(), "current"},
            {part->GetVoltageLabel(), voltages, part->Info().GetShowVoltage(), "voltage"},
        };
        for (const SShownLabel& s : shown) {
            if (!s.label)
                continue;
            if (!s.menu && s.label->IsVisible())
                return std::string("the ") + s.kind + " label of " + which + " shows while the View menu turns it off";
            if ((s.label->IsVisible() != 0) != (s.asked != 0))
                return std::string("the ") + s.kind + " label of " + which + " does not show as its part asks";
        }
        if (CObjFont* name = part->GetNameLabel();
            name && name->IsVisible() && name->GetText() != part->Info().GetName())
            return "the name label of " + which + " reads \"" + name->GetText() + "\"";
        const std::pair<CObjFont*, double> readings[] = {
            {part->GetCurrentLabel(), part->Info().GetPresentCurrent()},
            {part->GetVoltageLabel(), part->Info().GetPresentVoltage()},
        };
        for (const auto& [label, value] : readings) {
            if (!label || !label->IsVisible() || label->GetText().empty())
                continue;
            // Two places below 100, whole units above: half the last place either way.
            const double read = std::strtod(label->GetText().c_str(), nullptr);
            if (std::abs(read - value) > (std::abs(value) < 100.0 ? 0.005 : 0.5) + 1e-9)
                return "a label of " + which + " reads \"" + label->GetText() + "\" for " + std::to_string(value);
        }
    }
    return {};
}

// The drawing of the file image as the View menu's command would have left it: the command's flag
// given to the drawing's default record and to every part, and, with layOut, the labels laid out.
//
// Laid out, the expectation is computed by the code under test: the label layout
// (CRealDoc::LayOutLabels) places the labels the choice turns on, and the places it gives them are
// taken as they come. Two checks stand beside it that do not use it: RealPaletteLessonLabels
// measures where the layout puts every name and reading of a lesson (beside its own part, on no
// other), and after every View choice the session compares the window's drawing with this one not
// laid out, every label's place left aside (DescribeDrawingApartFromLabelPlaces): the choice
// changes what shows and nothing else.
inline std::vector<std::uint8_t> ViewedAsTheMenuSays(const std::vector<std::uint8_t>& image, std::uint32_t command,
                                                     const CObjInfo& view, bool layOut,
                                                     std::vector<std::string>* description, std::string* error)
{
    CRealDoc viewed;
    if (!viewed.LoadFromBytes(image, error))
        return image;
    CObjInfo info;
    viewed.GetDefaultInfo(info);
    CTreeManager& tree = viewed.GetTree();
    if (command == CRealFrame::kCmdNameLabels) {
        info.SetShowName(view.GetShowName());
        tree.ShowNameLabels(view.GetShowName());
    } else if (command == CRealFrame::kCmdCurrentLabels) {
        info.SetShowCurrent(view.GetShowCurrent());
        tree.ShowCurrentLabels(view.GetShowCurrent());
    } else if (command == CRealFrame::kCmdVoltageLabels) {
        info.SetShowVoltage(view.GetShowVoltage());
        tree.ShowVoltageLabels(view.GetShowVoltage());
    } else {
        info.SetHideInternalCircuit(view.IsInternalCircuitHidden());
        tree.SetHideInternalAll(view.IsInternalCircuitHidden());
    }
    viewed.SetDefaultInfo(info);
    if (layOut)
        viewed.LayOutLabels();
    *description = layOut ? DescribeDrawing(viewed) : DescribeDrawingApartFromLabelPlaces(viewed);
    return viewed.StoreToBytes();
}

} // namespace realeditorsession
