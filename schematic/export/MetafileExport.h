#pragma once
// The enhanced-metafile export of a schematic (command 32852 of the schematic view): the document's
// objects drawn as they are on screen, one logical unit per page unit, described as "Zarvo Circuit".
// The file is written whole or not at all.
#include <string>

class CCircuitDoc;
class ISchematicView;

inline constexpr const char* kMetafileDescription = "Zarvo Circuit";

// False when the file could not be created or written; an existing file is then left as it was.
bool ExportSchematicMetafile(CCircuitDoc& document, ISchematicView* view, const std::string& path,
                             std::string* error = nullptr);
