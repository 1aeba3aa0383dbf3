#pragma once
// Reads the cells of one sheet of an Excel 97 (BIFF8) workbook: the compound file through libgsf,
// the workbook stream's records here. Every count, length and offset is checked against the bytes
// that are there; a damaged file gives an error and never a partial read past its end.
//
// Understood cells: texts (LABEL, LABELSST through the shared string table and its CONTINUE
// records), numbers (NUMBER, RK, MULRK), booleans and errors (as numbers), and formula results
// (their cached number or text). Everything else is skipped.
#include "platform/workbook/CWorkbookTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CBiffReader {
public:
    // The largest workbook file read.
    static constexpr std::size_t kMaxFileSize = std::size_t(64) << 20;
    // The most a read table may hold, counted per cell as its slot and its text's bytes: more than
    // a full-height parts list takes, and a small share of the machine. A sheet over it is refused.
    static constexpr std::size_t kMaxTableBytes = std::size_t(128) << 20;

    // The sheet named sheetName, or the first worksheet when none has that name.
    static std::optional<CWorkbookTable> ReadFile(const std::string& path, const std::string& sheetName,
                                                  std::string* error);
    // The same from the bytes of a workbook stream (the records, without the compound file).
    static std::optional<CWorkbookTable> ReadStream(const std::vector<std::uint8_t>& stream,
                                                    const std::string& sheetName, std::string* error);
};
