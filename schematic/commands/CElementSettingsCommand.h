#pragma once
// What an element's setting dialog changed, as one undo step: the name with the label placed for
// it, the stored values (ratings, set value) and the accumulator. Made before the dialog runs, it
// notes the element's settings; after the confirmed dialog, Finish notes them again and keeps only
// what changed. Undo sets those back and redo sets them again, and nothing else.
//
// A dialog confirmed during a run is an undo step too, like every other edit the window allows
// there, and it outlives the stop. What the run changes of an element the run took (its state,
// powered flag, present current and voltage, count) is the run's, though, and the stop gives back
// the drawing's values: such a step notes the drawing's values of these readings, not the run's, and
// keeps of them only what a dialog edits (a source's voltage). Undone or redone while a run goes on,
// a reading the step sets is the drawing's value, the one the stop gives back; the run goes on with
// its own.
//
// Ownership: the element belongs to the document; the command only names it.
#include "platform/geometry/CGeometry.h"
#include "schematic/commands/CEditCommand.h"

#include <array>
#include <cstdint>
#include <string>

class CSimEngine;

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
    // The running engine that simulates the element, or null.
    CSimEngine* RunOfElement() const;
    CSettings Capture(const CElectricObj& element) const;
    void Apply(const CSettings& settings);
    // In a run, the readings the step changed become the drawing's: the values the stop gives back.
    void GiveReadingsToTheDrawing(const CSettings& settings);

    CElectricObj* m_pElement;
    // Made while a run simulated the element: the readings are the run's.
    bool m_bInRun = false;
    CSettings m_before;
    CSettings m_after;
    bool m_bName = false;
    bool m_bSecondText = false;
    bool m_bLabel = false;
    bool m_bAccumulator = false;
    std::array<bool, 20> m_changedValues{};
};
