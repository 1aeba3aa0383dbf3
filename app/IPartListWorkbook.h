#pragma once
// The parts-list workbook as the project's schematic group uses it: export the project's parts map
// into a workbook file and import it back. The workbook code implements it; tests fake it.
#include "schematic/CPartRecord.h"

#include <string>

class IPartListWorkbook {
public:
    virtual ~IPartListWorkbook() = default;
    virtual bool CreatePartListFile(const std::string& path) = 0;
    // True only when the whole list was written.
    virtual bool ExportPartList(const std::string& path, const CPartMap& parts) = 0;
    virtual bool ImportPartList(const std::string& path, CPartMap& parts) = 0;
};
