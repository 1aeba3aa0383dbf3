#pragma once
// The stand-in environment put together: the plug-in loaded from its library, the in-memory host
// with the environment tables, the plug-in's fonts and menus, and the main window. The program and
// the smoke test start it the same way.
//
// Ownership: owns all of it; ends the main window (and with it the IL windows) before the plug-in,
// and the plug-in before its library.
#include "ileditor/vorbel/CTarquilLibrary.h"
#include "ileditor/vorbel/CVorbelHost.h"

#include <QString>

#include <memory>
#include <string>

class CVorbelMainFrame;

struct VorbelOptions {
    std::string tarquilPath;     // --tarquil
    std::string environmentPath; // --environment: the environment fixture file
    bool realMessageBoxes = true;
};

class CVorbelApp {
public:
    CVorbelApp();
    ~CVorbelApp();

    // Loads the plug-in and the environment and makes the main window; false with a Korean
    // message in GetError() when something is missing.
    bool Start(const VorbelOptions& options, const std::string& programFolder);
    const QString& GetError() const { return m_error; }
    // The environment file: the option's, VORBEL_ENVIRONMENT's, the installed one beside the
    // program, or the one in the source tree.
    static std::string EnvironmentFile(const VorbelOptions& options, const std::string& programFolder);
    CVorbelHost& GetHost() { return m_host; }
    ILPlugin* GetPlugin() const { return m_pPlugin; }
    const CTarquilLibrary& GetLibrary() const { return m_library; }
    CVorbelMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }

private:
    CTarquilLibrary m_library;
    CVorbelHost m_host;
    ILPlugin* m_pPlugin = nullptr;
    std::unique_ptr<CVorbelMainFrame> m_pMainFrame;
    QString m_error;
};
