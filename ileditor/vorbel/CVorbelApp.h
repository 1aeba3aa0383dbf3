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
#include <QStringList>

#include <memory>
#include <string>

class CVorbelMainFrame;

struct VorbelOptions {
    std::string tarquilPath;     // --tarquil
    std::string environmentPath; // --environment: the environment fixture file
    QStringList actions;         // --action: SFC action files to open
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
    // The command line: the options, then the programs to open. Help (--help, -h) and a mistaken
    // option stop before anything starts; the text to print is in message (usage, or the mistake
    // and the usage).
    enum class Arguments { run, help, mistaken };
    static Arguments ParseArguments(const QStringList& args, VorbelOptions& options, QStringList& programs,
                                    QString& message);
    // The sample program of the install folder (beside the program, else the source tree's).
    static std::string SampleProgramFile(const std::string& programFolder);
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
