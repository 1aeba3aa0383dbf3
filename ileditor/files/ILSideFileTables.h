#pragma once
// The in-memory tables of a program window's side files and their reading and writing: the MPS
// table of compile error positions (hMPS and mpsCount of the edit state) and the PCI table of
// compiled line ranges (a block named in the environment's PCI info block, slot 8, whose count the
// edit state copies). The byte layouts and their checks are ILSideFiles'.
//
// Missing or unsound side files are not errors: the tables are left empty and no message is shown.
// A table is written back only over a file that holds as many records as the table, in one step.
//
// Ownership: the tables are blocks the plug-in allocates and frees; the PCI info block is the
// environment's.
#include "ileditor/host/ILHost.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct ILEditState;

class ILSideFileTables {
public:
    // Fields of the PCI info block.
    static constexpr std::size_t kPciStamp1At = 8;
    static constexpr std::size_t kPciStamp2At = 12;
    static constexpr std::size_t kPciCountAt = 16;
    static constexpr std::size_t kPciTableAt = 20;
    static constexpr std::size_t kPciInfoSize = 24;
    // The environment's source-file versions before this keep no stamps a pci file can match.
    static constexpr std::uint16_t kStampedSourceVersion = 200;

    // 1 when records were read; the window's MPS table replaced (emptied when the file's count is 0
    // or unsound).
    static int ReadMPSFile(ILHost& host, ILWindowId window, ILEditState& state, const std::string& path);
    static int WriteMPSFile(ILHost& host, ILWindowId window, const ILEditState& state, const std::string& path);
    // 1 when the file's stamps are the compiled program's and records were read; otherwise the table
    // is dropped (when the file exists).
    static int ReadPCIFile(ILHost& host, ILWindowId window, ILEditState& state, const std::string& path);
    // The same against the stamps kept in the program source file.
    static int ReloadPCIFile(ILHost& host, ILWindowId window, ILEditState& state, const std::string& pciPath,
                             const std::string& sourcePath);
    static int WritePCIFile(ILHost& host, ILWindowId window, const ILEditState& state, const std::string& path);
    // Frees the window's PCI table (both counts 0).
    static void DropPCITable(ILHost& host, ILWindowId window, ILEditState* state);
    // Frees the window's MPS table (count 0).
    static void FreeMPSTable(ILHost& host, ILEditState& state);

private:
    // Reads the table of a pci file image into the window's table; both counts follow.
    static int LoadPCITable(ILHost& host, ILWindowId window, ILEditState& state, const std::uint8_t* data,
                            std::size_t size);
};
