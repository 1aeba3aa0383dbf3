#pragma once
// The plain C functions that libtarquil.so exports beside its entry point, for an environment that
// calls the plug-in's functions by name (dlsym): the menus and fonts, the line store, compiler and
// SFC action-variable functions, monitoring, breakpoints, find and the find dialogs' state, printing,
// the date-and-time conversion and the function-name buffer. This header gives each export's name
// and pointer type; the library's own source (TarquilExports.cpp, and for gRFUNNAME the entry
// dialogs') defines them, and no other source declares them, so that the plug-in's C++ functions of
// the same names stay apart.
//
// Every export works on the plug-in the entry point made last (the services of its host) and
// refuses with 0 (nothing done) while there is none. Window ids are the host's ILWindowId, block
// ids its ILBlockId, files open file descriptors. Out texts are zero-terminated and never longer
// than the capacity given (the Part-given 256 bytes where a path comes back); an out text that
// does not fit is cut at its last whole CP949 character.
#include "ileditor/host/ILHost.h"

#include <cstddef>
#include <cstdint>

class ILPrintTarget;
struct ILMonitorEntry;

// The names, one a line, in the order the exports are listed below (the entry point not included).
inline constexpr const char* kTarquilExportNames[] = {
    "CreateILRMenu",          "DeleteILRMenu",       "CreateILFont",
    "DeleteILFont",           "LineCheck",           "Window_IL_Comp",
    "File_IL_Comp",           "TempILSave",          "TempILSaveNoComt",
    "TempActionILSaveNoComt", "AddILActionVariable", "ChangeILActionVariable",
    "DeleteILActionVariable", "StrTypeDef",          "GetILInstanceName",
    "ExtractArrayVar",        "GetBreakPoint",       "DlgStatusRead",
    "DlgStatusWrite",         "strreplace",          "MultiFindIL",
    "CrossReferenceIL",       "ReplaceVarIL",        "ILPreview",
    "ILPrintFromProject",     "SFCILPrint",          "DTOutConversion",
    "DTInConversion",         "gRFUNNAME",
};

// Size of a path that an export hands back.
inline constexpr std::size_t kTarquilPathBytes = 256;

extern "C" {
// ---- Menus and fonts. The fonts are made for a display of dpiY dots per inch (the window's).
using TarquilCreateILRMenuFn = void (*)();
using TarquilDeleteILRMenuFn = void (*)();
using TarquilCreateILFontFn = void (*)(int dpiY);
using TarquilDeleteILFontFn = void (*)();

// ---- Line store, compiler and action variables.
// 1 when the stored record after lineIndex is a continuation record; *count the section's count.
using TarquilLineCheckFn = int (*)(std::uint32_t lineIndex, const char* sourcePath, std::uint16_t* count);
// path (256 bytes) = the file behind the window's line array, *count = stored lines.
using TarquilWindowILCompFn = int (*)(ILWindowId window, char* path, std::uint32_t* count);
// tmpPath (256 bytes) = the "TMP" copy of the source's records, *count = their number.
using TarquilFileILCompFn = int (*)(const char* sourcePath, char* tmpPath, std::uint32_t* count);
using TarquilTempILSaveFn = int (*)(ILWindowId window, int fd);
using TarquilTempILSaveNoComtFn = int (*)(ILWindowId window, int fd);
using TarquilTempActionILSaveNoComtFn = int (*)(int fd, std::uint32_t sectionOffset);
// *block follows the variable block the environment's AddVariable hands back.
using TarquilAddILActionVariableFn = int (*)(ILWindowId window, ILBlockId* block, std::uint32_t* count, int fd);
using TarquilChangeILActionVariableFn = int (*)(const char* oldName, const char* newName, int fd);
using TarquilDeleteILActionVariableFn = int (*)(const char* name, int fd);

// ---- Monitoring. available counts the entries from entry on (a STRING value takes four).
// StrTypeDef: 1 with the value text, 0 when the entry has none (text left as it was).
using TarquilStrTypeDefFn = int (*)(const ILMonitorEntry* entry, std::size_t available, char* text,
                                    std::size_t capacity);
// The window's monitored instance into instance; its resource number (0 for an unknown window).
using TarquilGetILInstanceNameFn = std::uint32_t (*)(ILWindowId window, char* instance, std::size_t capacity);
// The characters between the first "[" and the next "]" of operand.
using TarquilExtractArrayVarFn = void (*)(char* text, std::size_t capacity, const char* operand);

// ---- Breakpoints.
using TarquilGetBreakPointFn = int (*)(std::int8_t how, ILWindowId window, std::uint32_t* line, const char* instance,
                                       std::uint32_t resource);

// ---- Find and the find dialogs' state (block: the 1802-byte state of key "FIND" or "REPLACE").
using TarquilDlgStatusReadFn = int (*)(const char* key, std::uint8_t* block);
using TarquilDlgStatusWriteFn = int (*)(const char* key, std::uint8_t* block);
using TarquilStrreplaceFn = int (*)(char* target, const char* find, const char* replace);
using TarquilMultiFindILFn = int (*)(int fd);
using TarquilCrossReferenceILFn = int (*)(int fd);
using TarquilReplaceVarILFn = void (*)(ILWindowId view, const char* oldName, const char* newName, std::uint32_t first,
                                       std::uint32_t count);

// ---- Printing.
using TarquilILPreviewFn = int (*)(ILWindowId window);
using TarquilILPrintFromProjectFn = int (*)(ILWindowId window, ILPrintTarget* dc);
using TarquilSFCILPrintFn = int (*)(ILWindowId window, ILPrintTarget* dc);

// ---- Date-and-time literals, converted in place; the buffer of DTOutConversion has room for the
// display form (the stored form's length and kTarquilDTOutGrowth more bytes). 1 converted.
using TarquilDTOutConversionFn = int (*)(char* text);
using TarquilDTInConversionFn = int (*)(char* text);

// ---- The name of the function of the entry in progress (20 bytes).
using TarquilgRFUNNAMEFn = const char* (*)();
}

// The separators the display form of a date-and-time literal adds to the stored one.
inline constexpr std::size_t kTarquilDTOutGrowth = 6;
