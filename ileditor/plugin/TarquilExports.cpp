// The plug-in's plain C exports (TarquilExports.h gives their names and types): each finds the
// plug-in the entry point made last and hands the call to the plug-in's own functions with that
// plug-in's host. The library's version script exports exactly these and the entry point.
#include "ileditor/plugin/TarquilExports.h"

#include "ileditor/shell/CILStateLock.h"
#include "ileditor/plugin/CTarquilPlugin.h"
#include "ileditor/files/DTConversion.h"
#include "ileditor/files/ILActionVariables.h"
#include "ileditor/files/ILCompileFiles.h"
#include "ileditor/files/ILLineStore.h"
#include "ileditor/files/ILRecords.h"

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

// C linkage keeps each symbol unmangled, so a lookup by plain name finds it; default visibility
// keeps it exported even where the build hides symbols by default.
#define TARQUIL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Null until a plug-in exists. The exports ask again on each call and keep no pointer, so they
// follow whichever plug-in Current() names at that moment.
ILHost* TarquilExportHost()
{
    CTarquilPlugin* plugin = CTarquilPlugin::Current();
    return plugin ? &plugin->Host() : nullptr;
}

// Copies text into the caller's buffer of capacity bytes, cut on a whole CP949 character.
void TarquilExportText(std::string_view text, char* out, std::size_t capacity)
{
    // With no room even for the terminator nothing can be written, and capacity - 1 below would
    // wrap around to a huge size.
    if (!out || capacity == 0)
        return;
    // One byte is held back for the terminator. With capacity 4 the limit is 3, so a text of two
    // double-byte characters is cut to 2 bytes, not through the middle of the second character.
    const std::size_t n = ILFitCp949(text, capacity - 1);
    // An empty view may carry a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (n > 0)
        std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

// A zero-terminated text of the caller, read no further than limit bytes.
std::string_view TarquilExportArg(const char* text, std::size_t limit = 4096)
{
    // A null text becomes an empty view. ExtractArrayVar and GetBreakPoint rely on this, as they
    // pass operand and instance on without a null test of their own.
    if (!text)
        return {};
    // The search stops at the first zero, so "MAIN" gives a view of 4 bytes; without a zero in the
    // first 4096 bytes the view is exactly that long. The view points into the caller's memory and
    // must not outlive the export's call.
    const void* end = std::memchr(text, 0, limit);
    return std::string_view(text, end ? static_cast<const char*>(end) - text : limit);
}

// The answer of call(host, state) for the window's edit state; 0 without the plug-in or the window.
template <typename Call> int TarquilExportWithState(ILWindowId window, Call&& call)
{
    ILHost* host = TarquilExportHost();
    if (!host)
        return 0;
    // The lock object lives until the return, after call has finished, so the state reference
    // handed to call is good only inside it and must not be kept.
    CILStateLock lock(*host, window);
    return lock.State() ? call(*host, *lock.State()) : 0;
}

} // namespace

// ---- Menus and fonts.

TARQUIL_EXPORT void CreateILRMenu()
{
    // Nothing is returned, so a caller cannot tell a call made without a plug-in from one that did
    // its work.
    if (CTarquilPlugin* plugin = CTarquilPlugin::Current())
        plugin->CreateILRMenu();
}

TARQUIL_EXPORT void DeleteILRMenu()
{
    if (CTarquilPlugin* plugin = CTarquilPlugin::Current())
        plugin->DeleteILRMenu();
}

TARQUIL_EXPORT void CreateILFont(int dpiY)
{
    // dpiY is passed on as given; no range is checked here.
    if (CTarquilPlugin* plugin = CTarquilPlugin::Current())
        plugin->CreateILFont(dpiY);
}

TARQUIL_EXPORT void DeleteILFont()
{
    if (CTarquilPlugin* plugin = CTarquilPlugin::Current())
        plugin->DeleteILFont();
}

// ---- Line store, compiler and action variables.

TARQUIL_EXPORT int LineCheck(std::uint32_t lineIndex, const char* sourcePath, std::uint16_t* count)
{
    ILHost* host = TarquilExportHost();
    // count is dereferenced for the call below, so a null pointer has to be refused first.
    if (!host || !sourcePath || !count)
        return 0;
    return ILCompileFiles::LineCheck(*host, lineIndex, std::string(TarquilExportArg(sourcePath)), *count);
}

TARQUIL_EXPORT int Window_IL_Comp(ILWindowId window, char* path, std::uint32_t* count)
{
    // Tested before the lock is taken, because the lambda writes through both pointers without
    // looking again.
    if (!path || !count)
        return 0;
    return TarquilExportWithState(window, [&](ILHost& host, ILEditState& state) {
        // The C++ function fills a string, which is then copied to the caller's fixed buffer. The
        // copy is made whatever done says, so path is overwritten once the edit state is found;
        // when the window or the plug-in is missing, the lambda does not run and path keeps its
        // old content.
        std::string file;
        const int done = ILLineStore::Window_IL_Comp(host, window, state, file, *count);
        // The signature carries no buffer size, so the caller must provide the full 256 bytes: at
        // most 255 of text and the terminator.
        TarquilExportText(file, path, kTarquilPathBytes);
        return done;
    });
}

TARQUIL_EXPORT int File_IL_Comp(const char* sourcePath, char* tmpPath, std::uint32_t* count)
{
    ILHost* host = TarquilExportHost();
    if (!host || !sourcePath || !tmpPath || !count)
        return 0;
    // As in Window_IL_Comp, tmpPath is written even when the result is 0, but not when the
    // arguments are refused above. No window is involved, so no state lock is taken.
    std::string file;
    const int done = ILCompileFiles::File_IL_Comp(*host, std::string(TarquilExportArg(sourcePath)), file, *count);
    TarquilExportText(file, tmpPath, kTarquilPathBytes);
    return done;
}

TARQUIL_EXPORT int TempILSave(ILWindowId window, int fd)
{
    // This wrapper neither opens nor closes fd; the descriptor is handed through as the caller
    // gave it.
    return TarquilExportWithState(
        window, [&](ILHost& host, ILEditState& state) { return ILLineStore::TempILSave(host, window, state, fd); });
}

TARQUIL_EXPORT int TempILSaveNoComt(ILWindowId window, int fd)
{
    // Takes the same route through the state lock as TempILSave and differs only in the line store
    // function it ends in.
    return TarquilExportWithState(window, [&](ILHost& host, ILEditState& state) {
        return ILLineStore::TempILSaveNoComt(host, window, state, fd);
    });
}

TARQUIL_EXPORT int TempActionILSaveNoComt(int fd, std::uint32_t sectionOffset)
{
    // The function called takes no host. The host is looked up only so that this export, like its
    // neighbours, answers 0 while there is no plug-in.
    return TarquilExportHost() ? ILCompileFiles::TempActionILSaveNoComt(fd, sectionOffset) : 0;
}

TARQUIL_EXPORT int AddILActionVariable(ILWindowId window, ILBlockId* block, std::uint32_t* count, int fd)
{
    ILHost* host = TarquilExportHost();
    // Both pointers are dereferenced for the call; on refusal *block and *count keep their values.
    if (!host || !block || !count)
        return 0;
    return ILActionVariables::AddILActionVariable(*host, window, *block, *count, fd);
}

TARQUIL_EXPORT int ChangeILActionVariable(const char* oldName, const char* newName, int fd)
{
    // The host serves only as a test for the plug-in here. The names go on as views of the
    // caller's memory, without a copy, so both buffers must stay unchanged during the call.
    if (!TarquilExportHost() || !oldName || !newName)
        return 0;
    return ILActionVariables::ChangeILActionVariable(TarquilExportArg(oldName), TarquilExportArg(newName), fd);
}

TARQUIL_EXPORT int DeleteILActionVariable(const char* name, int fd)
{
    if (!TarquilExportHost() || !name)
        return 0;
    return ILActionVariables::DeleteILActionVariable(TarquilExportArg(name), fd);
}

// ---- Monitoring.

TARQUIL_EXPORT int StrTypeDef(const ILMonitorEntry* entry, std::size_t available, char* text, std::size_t capacity)
{
    CTarquilPlugin* plugin = CTarquilPlugin::Current();
    if (!plugin || !entry || !text || capacity == 0)
        return 0;
    // The value is built in a local string first, so a failed conversion returns before the
    // caller's buffer is touched.
    std::string value;
    if (!plugin->StrTypeDef(entry, available, value))
        return 0;
    TarquilExportText(value, text, capacity);
    return 1;
}

TARQUIL_EXPORT std::uint32_t GetILInstanceName(ILWindowId window, char* instance, std::size_t capacity)
{
    CTarquilPlugin* plugin = CTarquilPlugin::Current();
    if (!plugin || !instance || capacity == 0)
        return 0;
    // Unlike in StrTypeDef, the buffer is written whatever the result: with resource 0 the caller
    // gets what the plug-in left in name, which is an empty text if it set nothing.
    std::string name;
    const std::uint32_t resource = plugin->GetILInstanceName(window, name);
    TarquilExportText(name, instance, capacity);
    return resource;
}

TARQUIL_EXPORT void ExtractArrayVar(char* text, std::size_t capacity, const char* operand)
{
    CTarquilPlugin* plugin = CTarquilPlugin::Current();
    if (!plugin || !text || capacity == 0)
        return;
    // Nesting the calls keeps a temporary string returned by the plug-in alive until its bytes are
    // copied. A null operand arrives there as an empty view.
    TarquilExportText(plugin->ExtractArrayVar(TarquilExportArg(operand)), text, capacity);
}

// ---- Breakpoints.

TARQUIL_EXPORT int GetBreakPoint(std::int8_t how, ILWindowId window, std::uint32_t* line, const char* instance,
                                 std::uint32_t resource)
{
    CTarquilPlugin* plugin = CTarquilPlugin::Current();
    // Only line is required, since it is dereferenced; a null instance is passed on as an empty
    // string.
    if (!plugin || !line)
        return 0;
    return plugin->GetBreakPoint(how, window, *line, std::string(TarquilExportArg(instance)), resource);
}

// ---- Find and the find dialogs' state.

TARQUIL_EXPORT int DlgStatusRead(const char* key, std::uint8_t* block)
{
    CTarquilPlugin* plugin = CTarquilPlugin::Current();
    // The condition groups as (plugin && key), so a missing plug-in or key gives 0 and the key is
    // read only when both are there.
    return plugin && key ? plugin->DlgStatusRead(std::string(TarquilExportArg(key)), block) : 0;
}

TARQUIL_EXPORT int DlgStatusWrite(const char* key, std::uint8_t* block)
{
    CTarquilPlugin* plugin = CTarquilPlugin::Current();
    return plugin && key ? plugin->DlgStatusWrite(std::string(TarquilExportArg(key)), block) : 0;
}

TARQUIL_EXPORT int strreplace(char* target, const char* find, const char* replace)
{
    CTarquilPlugin* plugin = CTarquilPlugin::Current();
    // The three texts go on as the caller's own pointers, without the 4096-byte limit that
    // TarquilExportArg sets for other exports.
    return plugin && target && find && replace ? plugin->strreplace(target, find, replace) : 0;
}

TARQUIL_EXPORT int MultiFindIL(int fd)
{
    CTarquilPlugin* plugin = CTarquilPlugin::Current();
    return plugin ? plugin->MultiFindIL(fd) : 0;
}

TARQUIL_EXPORT int CrossReferenceIL(int fd)
{
    CTarquilPlugin* plugin = CTarquilPlugin::Current();
    return plugin ? plugin->CrossReferenceIL(fd) : 0;
}

TARQUIL_EXPORT void ReplaceVarIL(ILWindowId view, const char* oldName, const char* newName, std::uint32_t first,
                                 std::uint32_t count)
{
    CTarquilPlugin* plugin = CTarquilPlugin::Current();
    // The names are copied into strings of their own for the call. With no return value, a refusal
    // goes unreported.
    if (plugin && oldName && newName)
        plugin->ReplaceVarIL(view, std::string(TarquilExportArg(oldName)), std::string(TarquilExportArg(newName)),
                             first, count);
}

// ---- Printing.

TARQUIL_EXPORT int ILPreview(ILWindowId window)
{
    CTarquilPlugin* plugin = CTarquilPlugin::Current();
    return plugin ? plugin->ILPreview(window) : 0;
}

TARQUIL_EXPORT int ILPrintFromProject(ILWindowId window, ILPrintTarget* dc)
{
    CTarquilPlugin* plugin = CTarquilPlugin::Current();
    // dc is handed on as a reference, so null is refused here; the target stays the caller's.
    return plugin && dc ? plugin->ILPrintFromProject(window, *dc) : 0;
}

TARQUIL_EXPORT int SFCILPrint(ILWindowId window, ILPrintTarget* dc)
{
    CTarquilPlugin* plugin = CTarquilPlugin::Current();
    return plugin && dc ? plugin->SFCILPrint(window, *dc) : 0;
}

// ---- Date-and-time literals.

TARQUIL_EXPORT int DTOutConversion(char* text)
{
    // No plug-in is asked for: this conversion works before the entry point has made one.
    if (!text)
        return 0;
    // Two arguments select the conversion's own overload, not this one-parameter export, so the
    // call does not recurse. The size given is the text, its terminator and the growth: 8
    // characters make 8 + 1 + 6 = 15 bytes, which the caller's buffer must really have.
    return DTOutConversion(text, std::strlen(text) + 1 + kTarquilDTOutGrowth);
}

TARQUIL_EXPORT int DTInConversion(char* text)
{
    if (!text)
        return 0;
    // No growth is added, so 8 characters give a size of 9. The host may be null here, and the
    // call is made all the same.
    return DTInConversion(text, std::strlen(text) + 1, TarquilExportHost());
}

// gRFUNNAME is the entry dialogs' own (CILEntryDialogs.cpp).

// Each definition has the type the environment's dlsym casts to.
static_assert(std::is_same_v<decltype(&LineCheck), TarquilLineCheckFn>);
// A lookup by name checks no types, so a signature that drifted from the header would show only as
// a bad call at run time; these assertions stop the build instead.
static_assert(std::is_same_v<decltype(&Window_IL_Comp), TarquilWindowILCompFn>);
static_assert(std::is_same_v<decltype(&File_IL_Comp), TarquilFileILCompFn>);
static_assert(std::is_same_v<decltype(&TempILSave), TarquilTempILSaveFn>);
static_assert(std::is_same_v<decltype(&TempILSaveNoComt), TarquilTempILSaveNoComtFn>);
static_assert(std::is_same_v<decltype(&TempActionILSaveNoComt), TarquilTempActionILSaveNoComtFn>);
static_assert(std::is_same_v<decltype(&AddILActionVariable), TarquilAddILActionVariableFn>);
static_assert(std::is_same_v<decltype(&ChangeILActionVariable), TarquilChangeILActionVariableFn>);
static_assert(std::is_same_v<decltype(&DeleteILActionVariable), TarquilDeleteILActionVariableFn>);
static_assert(std::is_same_v<decltype(&StrTypeDef), TarquilStrTypeDefFn>);
static_assert(std::is_same_v<decltype(&GetILInstanceName), TarquilGetILInstanceNameFn>);
static_assert(std::is_same_v<decltype(&ExtractArrayVar), TarquilExtractArrayVarFn>);
// The match must be exact: an int in place of the std::int8_t parameter fails here, though an
// ordinary call would convert it.
static_assert(std::is_same_v<decltype(&GetBreakPoint), TarquilGetBreakPointFn>);
static_assert(std::is_same_v<decltype(&DlgStatusRead), TarquilDlgStatusReadFn>);
static_assert(std::is_same_v<decltype(&DlgStatusWrite), TarquilDlgStatusWriteFn>);
static_assert(std::is_same_v<decltype(&strreplace), TarquilStrreplaceFn>);
static_assert(std::is_same_v<decltype(&MultiFindIL), TarquilMultiFindILFn>);
static_assert(std::is_same_v<decltype(&CrossReferenceIL), TarquilCrossReferenceILFn>);
static_assert(std::is_same_v<decltype(&ReplaceVarIL), TarquilReplaceVarILFn>);
static_assert(std::is_same_v<decltype(&ILPreview), TarquilILPreviewFn>);
static_assert(std::is_same_v<decltype(&ILPrintFromProject), TarquilILPrintFromProjectFn>);
static_assert(std::is_same_v<decltype(&SFCILPrint), TarquilSFCILPrintFn>);
static_assert(std::is_same_v<decltype(&CreateILRMenu), TarquilCreateILRMenuFn>);
static_assert(std::is_same_v<decltype(&DeleteILRMenu), TarquilDeleteILRMenuFn>);
static_assert(std::is_same_v<decltype(&CreateILFont), TarquilCreateILFontFn>);
// The two date-and-time exports share their names with C++ overloads, and decltype(&name) cannot
// choose among overloads, so this form of assertion does not work for them.
static_assert(std::is_same_v<decltype(&DeleteILFont), TarquilDeleteILFontFn>);
