#pragma once
// The example launcher: given the file name of a practice example, starts the main program on
// that example in the install folder's "Example" folder. A running main program takes such a
// start as an open request of its own. There is no browser control here; the launcher is the
// program "zarvo-example NAME", which the desktop also runs for the address "zarvo-example:NAME".
//
// Ownership: uses the prompt and the launcher it is given.
#include <string>

class IShellLauncher;
class IUserPrompt;

class CPellowCtrl {
public:
    static constexpr const char* kNotInstalled =
        "Zarvo가 레지스트리에 등록되어 있지 않습니다. \n Zarvo을 다시 설치 하십시요!";

    enum class Result { started, notInstalled, refusedName, noSuchExample, startFailed };

    // installFolder: "" or a folder that does not exist means the program is not installed.
    CPellowCtrl(std::string installFolder, std::string mainProgram, IUserPrompt* prompt, IShellLauncher* launcher);

    // Starts the main program with the example's path as its one argument (no shell is involved).
    // A name that is not a plain example file name starts nothing and says nothing, as a page
    // could pass anything; a missing install folder is told to the user.
    Result SetString(const std::string& text);

    // Whether a name with no example behind it is told through the prompt: on for a link (the
    // desktop runs the launcher for an address, and nobody reads its error output), off on a
    // command line, where the error output says it.
    void SetTellsMissingExample(bool tell) { m_bTellMissing = tell; }

    const std::string& GetString() const { return m_String; }

private:
    std::string m_String;
    std::string m_strInstallFolder;
    std::string m_strMainProgram;
    IUserPrompt* m_pPrompt;
    IShellLauncher* m_pLauncher;
    bool m_bTellMissing = false;
};
