/*
 * Turns an example's name into a start of the main program. SetString runs its checks in order,
 * install folder, name, then example file, and the first that fails decides the Result; the
 * launcher is called only once they have passed.
 */
#include "examplectl/CPellowCtrl.h"

#include "platform/process/CExampleLink.h"
#include "platform/process/IShellLauncher.h"
#include "platform/doc/IUserPrompt.h"

#include <sys/stat.h>

CPellowCtrl::CPellowCtrl(std::string installFolder, std::string mainProgram, IUserPrompt* prompt,
                         IShellLauncher* launcher)
    : m_strInstallFolder(std::move(installFolder)), m_strMainProgram(std::move(mainProgram)), m_pPrompt(prompt),
      m_pLauncher(launcher)
{
}

CPellowCtrl::Result CPellowCtrl::SetString(const std::string& text)
{
    // Kept before the checks, so GetString also gives a name that was refused.
    m_String = text;
    struct stat st {};
    // stat follows symbolic links, so a link to a folder counts as installed.
    if (m_strInstallFolder.empty() || ::stat(m_strInstallFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        m_pPrompt->MessageBox(kNotInstalled, {}, PromptButtons::ok, PromptIcon::warning);
        return Result::notInstalled;
    }
    if (!CExampleLink::IsAllowedName(text))
        return Result::refusedName;
    auto path = CExampleLink::ExamplePath(m_strInstallFolder, text);
    if (!path) {
        if (m_bTellMissing)
            m_pPrompt->MessageBox(CExampleLink::NoSuchExampleText(text), {}, PromptButtons::ok, PromptIcon::warning);
        return Result::noSuchExample;
    }
    return m_pLauncher->StartProgram(m_strMainProgram, {*path}) ? Result::started : Result::startFailed;
}
