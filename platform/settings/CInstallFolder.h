#pragma once
// The install folder: where the libraries, pictures, sounds, help, examples and the outside
// programs lie. The program builds its paths by appending fixed Windows-style sub-paths such as
// "\Library\" or "\Vorbel\simulate.sm0 " to it; ResolveInstallPath turns those into paths of this
// system, matching each existing component without regard to ASCII case, as the original file
// system did.
#include <string>
#include <string_view>

class CSettings;

class CInstallFolder {
public:
    // The folder of the running executable, without a trailing slash ("" when unknown).
    static std::string ExecutableFolder();

    // The install folder, first found of: $ZARVO_INSTALL_DIR; the settings value "path" under
    // CSettings::kPathKey; <exe folder>/../share/zarvo (the build and a system install both put it
    // there), <exe folder>/share/zarvo, <exe folder>/../../share/zarvo. settings may be null.
    static std::string Locate(const CSettings* settings);
    // The same with every input given, for tests: envValue null means the variable is not set.
    static std::string Locate(const char* envValue, const CSettings* settings, const std::string& exeFolder);

    // Locates the folder now.
    explicit CInstallFolder(const CSettings* settings);
    // A given folder.
    explicit CInstallFolder(std::string folder);

    // Without a trailing slash.
    const std::string& GetFolder() const { return m_strFolder; }

    // The install folder followed by the sub-path, with backslashes as slashes and each existing
    // component spelled as on disk. Components that do not exist yet are kept as given; a trailing
    // separator is kept, so "\Library\" still ends in "/".
    std::string ResolveInstallPath(std::string windowsSubPath) const;

    // The same rule below any folder (a project folder, say).
    static std::string ResolveBelow(const std::string& base, std::string_view windowsSubPath);

private:
    std::string m_strFolder;
};
