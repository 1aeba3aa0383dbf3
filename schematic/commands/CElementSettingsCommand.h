#pragma once
// What an element's setting dialog changes, as one undo step: the name with the label placed for
// it, the stored values (ratings, set value, state) and the accumulator. Made before the dialog
// runs, it notes the element's settings; the caller executes it only when the confirmed dialog
// changed them, and undo and redo swap them with the element's.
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

    void Execute() override;
    void Undo() override;
    void Redo() override;
    void DropObjects(const std::unordered_set<const CElectricObj*>* leaving) override;

    // True while the element still has the settings it had when the command was made.
    bool ChangesNothing() const;

private:
    struct CSettings {
        std::string m_strName;
        std::string m_strSecondText;
        CRect m_rcLabel;
        std::array<std::int32_t, 20> m_values{};
        std::int32_t m_nAccumulator = 0;
        bool operator==(const CSettings& other) const = default;
    };
    static CSettings Capture(const CElectricObj& element);
    void SwapSettings();

    CElectricObj* m_pElement;
    CSettings m_settings;
};
