#pragma once
// Loads the instruction-list plug-in, libtarquil.so, with dlopen and finds its entry point and exports. The
// library is looked for where the caller says (a command-line option), then where the environment
// variable VORBEL_TARQUIL says, then at the path the build wrote in, then next to the program.
//
// Ownership: the loaded library stays loaded until the object ends; the plug-in made through it must
// be destroyed before.
#include "ileditor/plugin/ILPlugin.h"

#include <string>
#include <vector>

class CTarquilLibrary {
public:
    static const char* const kEnvVariable; // "VORBEL_TARQUIL"

    CTarquilLibrary() = default;
    ~CTarquilLibrary();
    CTarquilLibrary(const CTarquilLibrary&) = delete;
    CTarquilLibrary& operator=(const CTarquilLibrary&) = delete;

    // The paths tried in order: the explicit one (when not empty), the environment variable's, the
    // built-in one (when not empty), then libtarquil.so beside the program and in ../lib.
    static std::vector<std::string> Candidates(const std::string& explicitPath, const std::string& builtInPath,
                                               const std::string& programFolder);

    // Loads the first candidate that exists; false with a Korean message in GetError() when none
    // does or the library has no entry point.
    bool Load(const std::vector<std::string>& candidates);
    bool IsLoaded() const { return m_pHandle != nullptr; }
    const std::string& GetPath() const { return m_path; }
    const std::string& GetError() const { return m_error; }
    // The plug-in made by the entry point for the host; nullptr when not loaded.
    ILPlugin* CreatePlugin(ILHost* host) const;
    // One of the plug-in's plain C exports by name (TarquilExports.h), as the environment calls them
    // beside the plug-in's interface; nullptr when not loaded or not exported.
    void* FindExport(const char* name) const;
    template <typename F> F Export(const char* name) const { return reinterpret_cast<F>(FindExport(name)); }

private:
    void* m_pHandle = nullptr;
    TarquilCreatePluginFn m_pEntry = nullptr;
    std::string m_path;
    std::string m_error;
};
