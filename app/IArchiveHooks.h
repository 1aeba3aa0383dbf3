#pragma once
// What the file utility hands a document to once it has a file and an archive: the group that owns
// the document (project schematics, real-wiring drawings, other schematics) lets the document
// serialize itself and records it under its name, and the project's parts list moves in and out of
// its workbook. The project workspace implements this over its groups; tests fake it.
#include <string>

class CArchive;
class CDocumentBase;

// Archive kinds: what an archive operation of the file utility stores or loads.
namespace ArchiveKind {
inline constexpr int projectSchematic = 1;
inline constexpr int realWiring = 2;
inline constexpr int otherSchematic = 3;
inline constexpr int partList = 4;
} // namespace ArchiveKind

class IArchiveHooks {
public:
    virtual ~IArchiveHooks() = default;

    // Kinds 1 to 3: the group of the kind serializes the document into or out of the archive and
    // records it under the name. False for a kind it does not serve (nothing is stored or loaded).
    // Archive errors of the document's own Serialize come out as CArchiveException.
    virtual bool SerializeDocument(int nKind, CArchive& ar, const std::string& name, CDocumentBase* pDocument) = 0;
    // Kind 4: mode 2 writes the project's parts list into the workbook, any other mode reads it.
    // True only when the transfer succeeded.
    virtual bool TransferPartList(const std::string& path, int nMode) = 0;
    // A new, empty parts-list workbook at path; true on success.
    virtual bool CreatePartListFile(const std::string& path) = 0;
};
