/*
 * Plays the user from two first-in, first-out queues: one for message box answers, one shared by
 * the open, save and folder dialogs. Paths must therefore be queued in the order the dialogs will
 * appear, whatever their kind. Each request is recorded before it is answered, so the records also
 * hold those that met an empty queue.
 */
#include "platform/doc/CScriptedPrompt.h"

std::vector<std::string> CScriptedPrompt::GetMessageTexts() const
{
    std::vector<std::string> texts;
    for (const Record& r : m_records)
        if (r.kind == Kind::message)
            texts.push_back(r.text);
    return texts;
}

void CScriptedPrompt::Clear()
{
    // Drops the script as well as the records, so answers must be queued again after this call.
    m_answers.clear();
    m_paths.clear();
    m_records.clear();
    m_nUnanswered = 0;
}

PromptAnswer CScriptedPrompt::MessageBox(const std::string& text, const std::string& caption, PromptButtons buttons,
                                         PromptIcon icon)
{
    Record r;
    r.kind = Kind::message;
    r.text = text;
    r.caption = caption;
    r.buttons = buttons;
    r.icon = icon;
    m_records.push_back(std::move(r));
    // Takes nothing from the queue: with a single yes queued, an ok box followed by a yesNo box
    // leaves the yes for the second.
    if (buttons == PromptButtons::ok)
        return PromptAnswer::ok; // nothing to choose
    if (!m_answers.empty()) {
        // Returned without comparing it to the buttons, so the test must queue an answer that the
        // box offers.
        PromptAnswer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    ++m_nUnanswered;
    return buttons == PromptButtons::yesNo ? PromptAnswer::no : PromptAnswer::cancel;
}

std::optional<std::string> CScriptedPrompt::NextPath()
{
    // Only an empty queue counts as unanswered; a queued nullopt is consumed like a path and
    // leaves the count alone.
    if (m_paths.empty()) {
        ++m_nUnanswered;
        return std::nullopt;
    }
    // Moved out before pop_front destroys the element.
    std::optional<std::string> p = std::move(m_paths.front());
    m_paths.pop_front();
    return p;
}

// Every path dialog is recorded the same way: the caption doubles as the text.
std::optional<std::string> CScriptedPrompt::AskPath(Kind kind, const std::string& caption,
                                                    const std::string& initialPath,
                                                    const std::vector<CFileFilter>& filters,
                                                    const std::string& defaultExt)
{
    Record r;
    r.kind = kind;
    r.text = caption;
    r.caption = caption;
    r.initialPath = initialPath;
    r.filters = filters;
    r.defaultExt = defaultExt;
    m_records.push_back(std::move(r));
    return NextPath();
}

std::optional<std::string> CScriptedPrompt::GetOpenFileName(const std::string& caption, const std::string& initialPath,
                                                            const std::vector<CFileFilter>& filters)
{
    return AskPath(Kind::openFile, caption, initialPath, filters, {});
}

std::optional<std::string> CScriptedPrompt::GetSaveFileName(const std::string& caption, const std::string& initialPath,
                                                            const std::vector<CFileFilter>& filters,
                                                            const std::string& defaultExt)
{
    return AskPath(Kind::saveFile, caption, initialPath, filters, defaultExt);
}

std::optional<std::string> CScriptedPrompt::GetFolderName(const std::string& caption, const std::string& initialFolder)
{
    // The starting folder is recorded as initialPath, with filters and extension left empty.
    return AskPath(Kind::folder, caption, initialFolder, {}, {});
}
