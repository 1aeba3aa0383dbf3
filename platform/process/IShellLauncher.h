#pragma once
// Starting outside programs (the PLC environment, the update program, the main program from the
// example launcher) and opening documents and web pages (help files, the manual) in the desktop's
// own viewer: everything the original did through ShellExecuteA. The program holds one launcher
// and hands it to whoever starts something, so tests can put a recorder (CRecordingLauncher) in
// its place and start nothing.
#include <string>
#include <vector>

class IShellLauncher {
public:
    virtual ~IShellLauncher() = default;

    // Starts program with the arguments, each passed as it is (no shell, no quoting), detached from
    // this process, in workingFolder (empty: the program's own folder). False when it cannot start.
    virtual bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& workingFolder = {}) = 0;
    // Opens a file (by its path) or an address (http:, https:, file:, mailto:) in the desktop's
    // viewer for its kind. False when no viewer could be asked.
    virtual bool OpenDocument(const std::string& pathOrUrl) = 0;
};
