#include "app/CAppPictureMessages.h"

#include "platform/doc/IUserPrompt.h"

#include <QTimer>

void CAppPictureMessages::ShowPictureMessage(const std::string& text, const std::string& path)
{
    // The file's name tells the learner which picture is missing from the install folder.
    CPictureMessageQueue::ShowPictureMessage(text + "\n" + path, path);
    if (!HasPending() || m_bScheduled)
        return;
    m_bScheduled = true;
    QTimer::singleShot(0, this, [this] { ShowPending(); });
}

void CAppPictureMessages::ShowPending()
{
    m_bScheduled = false;
    IUserPrompt* prompt = m_prompt ? m_prompt() : nullptr;
    // Taken before the first box: a box runs the event loop, in which further failures queue
    // afresh and schedule their own showing.
    const std::vector<std::string> messages = TakePending();
    if (!prompt)
        return;
    for (const std::string& message : messages)
        prompt->ShowError(message);
}
