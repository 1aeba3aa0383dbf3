#pragma once
// Every question and message box the program shows, and its file and folder dialogs, go through
// this interface so that tests can answer them (see CScriptedPrompt) and nothing blocks headless.
// The application object owns the one in use; AfxGetPrompt (AppPrompt.h) finds it.
#include <optional>
#include <string>
#include <vector>

enum class PromptIcon { none, information, warning, error, question };
enum class PromptButtons { ok, okCancel, yesNo, yesNoCancel };
enum class PromptAnswer { ok, cancel, yes, no };

// One entry of a file dialog's type list, e.g. {"회로도 파일(*.CPG)", {"*.CPG"}}. Patterns are
// offered in upper and lower case (see MakeNameFilter), since files made on Windows keep whatever
// case their extension had.
struct CFileFilter {
    std::string description;
    std::vector<std::string> patterns;
};

class IUserPrompt {
public:
    virtual ~IUserPrompt() = default;

    // An empty caption means the program's name.
    virtual PromptAnswer MessageBox(const std::string& text, const std::string& caption, PromptButtons buttons,
                                    PromptIcon icon) = 0;
    // Paths are UTF-8; nullopt when the user cancels.
    virtual std::optional<std::string> GetOpenFileName(const std::string& caption, const std::string& initialPath,
                                                       const std::vector<CFileFilter>& filters) = 0;
    // defaultExt (without the dot) is appended when the user types a name without an extension.
    virtual std::optional<std::string> GetSaveFileName(const std::string& caption, const std::string& initialPath,
                                                       const std::vector<CFileFilter>& filters,
                                                       const std::string& defaultExt) = 0;
    virtual std::optional<std::string> GetFolderName(const std::string& caption, const std::string& initialFolder) = 0;

    void ShowInfo(const std::string& text, const std::string& caption = {})
    {
        MessageBox(text, caption, PromptButtons::ok, PromptIcon::information);
    }
    void ShowWarning(const std::string& text, const std::string& caption = {})
    {
        MessageBox(text, caption, PromptButtons::ok, PromptIcon::warning);
    }
    void ShowError(const std::string& text, const std::string& caption = {})
    {
        MessageBox(text, caption, PromptButtons::ok, PromptIcon::error);
    }
    PromptAnswer AskYesNo(const std::string& text, const std::string& caption = {})
    {
        return MessageBox(text, caption, PromptButtons::yesNo, PromptIcon::question);
    }
    PromptAnswer AskYesNoCancel(const std::string& text, const std::string& caption = {})
    {
        return MessageBox(text, caption, PromptButtons::yesNoCancel, PromptIcon::question);
    }
};

// The patterns of one filter as offered by the dialogs: each "*.ext" in its own spelling, upper
// and lower case, without repeats; the Windows "*.*" becomes "*" (every file).
std::vector<std::string> ExpandFilterPatterns(const std::vector<std::string>& patterns);
// A name filter for Qt's file dialogs: the description with its trailing "(...)" replaced by the
// expanded patterns, or the patterns appended in brackets when it has none.
std::string MakeNameFilter(const CFileFilter& filter);
// The path with ".defaultExt" appended when its file name has no extension; an extension in any
// case ("PLAN.DXF", "plan.dxf") is kept as typed. An empty defaultExt leaves the path.
std::string AddDefaultExtension(const std::string& path, const std::string& defaultExt);
// Whether a file name matches one of the filter's patterns, ignoring case ("*" and "?" wildcards).
bool MatchesFilter(const std::string& fileName, const CFileFilter& filter);
