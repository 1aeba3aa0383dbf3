/*
 * Finds the prompt anew on each call: the installed hook is asked first, and one shared fallback
 * serves when there is no hook or it returns null.
 */
#include "platform/doc/AppPrompt.h"

#include <cstdio>

namespace {
AppPromptHook s_appPromptHook = nullptr; // set by the application object's class

class CStderrPrompt : public IUserPrompt {
public:
    PromptAnswer MessageBox(const std::string& text, const std::string& caption, PromptButtons buttons,
                            PromptIcon) override
    {
        std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str());
        if (buttons == PromptButtons::ok)
            return PromptAnswer::ok;
        // The refusal must be a button the box offers: a yesNo box has no cancel, so it gets no.
        return buttons == PromptButtons::yesNo ? PromptAnswer::no : PromptAnswer::cancel;
    }
    std::optional<std::string> GetOpenFileName(const std::string&, const std::string&,
                                               const std::vector<CFileFilter>&) override
    {
        return std::nullopt;
    }
    std::optional<std::string> GetSaveFileName(const std::string&, const std::string&, const std::vector<CFileFilter>&,
                                               const std::string&) override
    {
        return std::nullopt;
    }
    std::optional<std::string> GetFolderName(const std::string&, const std::string&) override { return std::nullopt; }
};
} // namespace

AppPromptHook AfxSetAppPromptHook(AppPromptHook hook)
{
    // Handed back so that a caller can reinstall the earlier hook later.
    AppPromptHook previous = s_appPromptHook;
    s_appPromptHook = hook;
    return previous;
}

IUserPrompt& AfxGetPrompt()
{
    // A hook may return null for now and supply a prompt on a later call.
    if (s_appPromptHook)
        if (IUserPrompt* prompt = s_appPromptHook())
            return *prompt;
    static CStderrPrompt s_fallback; // keeps no state
    return s_fallback;
}
