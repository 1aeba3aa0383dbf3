#pragma once
// The launcher of the running program: QProcess for programs, the desktop's opener for documents
// (a file only where the desktop names an application for its type).
#include "platform/process/IShellLauncher.h"

class CDesktopLauncher : public IShellLauncher {
public:
    bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingFolder = {}) override;
    bool OpenDocument(const std::string& pathOrUrl) override;

    // The address handed to the opener: an address with a scheme as it is, anything else as a
    // local file (made absolute).
    static std::string ToUrl(const std::string& pathOrUrl);
    // Whether the desktop names an application that opens a file of this one's type (asked of
    // "xdg-mime"; false where the desktop's tools are missing).
    static bool HasViewerFor(const std::string& path);

private:
    static constexpr int kViewerQueryMilliseconds = 3000;
};
