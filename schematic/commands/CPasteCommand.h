#pragma once
// Pastes the schematic clipboard payload: copies of its objects become the last roots of the
// document, shifted 10 units right and down. The pasted objects are not selected.
#include "schematic/commands/CRelinkObjectsCommand.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CPasteCommand : public CRelinkObjectsCommand {
public:
    // Takes the payload from the system clipboard.
    CPasteCommand(ISchematicView* view, std::int32_t nameId);
    // Takes the given payload (nullopt: the clipboard offered none).
    CPasteCommand(ISchematicView* view, std::int32_t nameId, std::optional<std::vector<std::uint8_t>> payload);

    void Execute() override;

    // Why the payload could not be read; empty when it could (or there was none).
    const std::string& GetError() const { return m_strError; }

private:
    std::optional<std::vector<std::uint8_t>> m_payload;
    std::string m_strError;
};
