#pragma once
// What an element's setting dialog changed, as one undo step: the name with the label placed for
// it, the stored values (ratings, set value) and the accumulator. Made before the dialog runs, it
// notes the element's settings; after the confirmed dialog, Finish notes them again and keeps only
// what changed. Undo sets those back and redo sets them again, and nothing else: the other values
// may be the readings of a run going on by then.
//
// Ownership: the element belongs to the document; the command only names it.
#include "platform/geometry/CGeometry.h"
#include "schematic/commands/CEditCommand.h"

#include <array>
#include <cstdint>
#include <string>

class CElementSettingsCommand : public CEditCommand {
public:
    CElementSettingsCommand(ISchematicView* view, std::int32_t nameId, CElectricObj* element);

    // Notes the settings after the dialog; false when the dialog changed none of them, and the
    // command is then dropped rather than executed.
    bool Finish();

    void Execute() override;
    void Undo() override;
    void Redo() override;
    void DropObjects(const std::unordered_set<const CElectricObj*>* leaving) override;

private:
    struct CSettings {
        std::string m_strName;
        std::string m_strSecondText;
        CRect m_rcLabel;
        std::array<std::int32_t, 20> m_values{};
        std::int32_t m_nAccumulator = 0;
    };
    static CSettings Capture(const CElectricObj& element);
    void Apply(const CSettings& settings);

    CElectricObj* m_pElement;
    CSettings m_before;
    CSettings m_after;
    bool m_bName = false;
    bool m_bSecondText = false;
    bool m_bLabel = false;
    bool m_bAccumulator = false;
    std::array<bool, 20> m_changedValues{};
};
