#pragma once
// Turns elements by 90 degrees. The caller turns them right after executing the command: clockwise
// with Rotate(0) for direction 1, counter-clockwise with Rotate(1) for direction 0, skipping locked
// elements. The command notes at construction which elements are unlocked, and undo and redo turn
// exactly those, whatever their lock flags have become since. Undo gives each the angle it had
// before, as stored: turned back arithmetically, a turn past a whole circle left another angle of
// the same picture (90 for -270), which a save writes differently.
//
// Ownership: the objects belong to the document; the command only lists them.
#include "schematic/commands/CEditCommand.h"

#include <cstdint>
#include <unordered_map>

class CRotateCommand : public CEditCommand {
public:
    static constexpr std::uint8_t clockwise = 1;
    static constexpr std::uint8_t counterClockwise = 0;

    CRotateCommand(ISchematicView* view, std::int32_t nameId, std::uint8_t direction, const CElectricObjList& objects);

    void Execute() override;
    void Undo() override;
    void Redo() override;
    void DropObjects(const std::unordered_set<const CElectricObj*>* leaving) override;

    const CElectricObjList& GetObjects() const { return m_list; }
    const CElectricObjList& GetTurned() const { return m_turned; }
    std::uint8_t GetDirection() const { return m_nDirection; }

private:
    void Turn(int rotateArgument);

    CElectricObjList m_list;
    CElectricObjList m_turned;
    std::unordered_map<const CElectricObj*, std::int32_t> m_anglesBefore;
    std::uint8_t m_nDirection;
};
