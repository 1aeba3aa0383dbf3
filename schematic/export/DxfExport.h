#pragma once
// The DXF export of a schematic (command 32785 of the schematic view): the whole page, every object
// as a block with its insertion, the object names, and the frame with the title table. The frame
// that owns the command asks for the target with RunDxfExportCommand, or calls ExportSchematicToDxf
// with a path of its own.
#include "platform/doc/IUserPrompt.h"
#include "schematic/export/CDxfWriter.h"

#include <string>
#include <vector>

class CCircuitDoc;

// What the save dialog's caption says after the drawing's name.
inline constexpr const char* kDxfSaveAction = "DXF 파일로 저장";
inline constexpr const char* kDxfOpenFailed = "Don't open file!";

// "DXF 파일 (*.dxf)" and "모든 파일 (*.*)".
std::vector<CFileFilter> DxfFileFilters();

// The frame's parameters from the document: page size and the five title texts.
CDxfTitleBlock MakeDxfTitleBlock(const CCircuitDoc& document);

// Writes the document's page to path. The file appears only when every step succeeded; otherwise
// the user is told ("Don't open file!" when the file cannot be made, the write error otherwise) and
// an existing file at path stays as it was. Returns whether the drawing was written; written, when
// given, receives what went into the file.
bool ExportSchematicToDxf(const CCircuitDoc& document, const std::string& path, IUserPrompt& prompt,
                          CDxfDrawing* written = nullptr);

// The whole command: the save dialog, then the export. False when cancelled or failed.
// The dialog has the caption and starts in the folder (ending with "/"; empty: where the dialog
// chooses) with the drawing's name (name, without an extension) followed by ".dxf".
bool RunDxfExportCommand(const CCircuitDoc& document, IUserPrompt& prompt, const std::string& caption,
                         const std::string& folder, const std::string& name);
