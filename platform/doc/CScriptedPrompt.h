#pragma once
// Prompt for tests and headless runs: answers from queues the test fills and records everything it
// was asked. An empty queue gives the refusing answer (cancel, else no; a cancelled dialog) and is
// counted, so a test can tell an unexpected question from an expected one.
#include "platform/doc/IUserPrompt.h"

#include <cstddef>
#include <deque>

class CScriptedPrompt : public IUserPrompt {
public:
    enum class Kind { message, openFile, saveFile, folder };
    struct Record {
        Kind kind = Kind::message;
        std::string text; // the message, or the dialog's caption
        std::string caption;
        PromptButtons buttons = PromptButtons::ok;
        PromptIcon icon = PromptIcon::none;
        std::string initialPath;
        std::vector<CFileFilter> filters;
        std::string defaultExt;
    };

    void QueueAnswer(PromptAnswer answer) { m_answers.push_back(answer); }
    // nullopt stands for a cancelled dialog.
    void QueuePath(std::optional<std::string> path) { m_paths.push_back(std::move(path)); }

    const std::vector<Record>& GetRecords() const { return m_records; }
    std::size_t GetCount() const { return m_records.size(); }
    // The texts of the message boxes asked so far, in order.
    std::vector<std::string> GetMessageTexts() const;
    // Questions and dialogs answered from an empty queue.
    int GetUnanswered() const { return m_nUnanswered; }
    std::size_t GetPendingAnswers() const { return m_answers.size() + m_paths.size(); }
    void Clear();

    PromptAnswer MessageBox(const std::string& text, const std::string& caption, PromptButtons buttons,
                            PromptIcon icon) override;
    std::optional<std::string> GetOpenFileName(const std::string& caption, const std::string& initialPath,
                                               const std::vector<CFileFilter>& filters) override;
    std::optional<std::string> GetSaveFileName(const std::string& caption, const std::string& initialPath,
                                               const std::vector<CFileFilter>& filters,
                                               const std::string& defaultExt) override;
    std::optional<std::string> GetFolderName(const std::string& caption, const std::string& initialFolder) override;

private:
    std::optional<std::string> NextPath();
    std::optional<std::string> AskPath(Kind kind, const std::string& caption, const std::string& initialPath,
                                       const std::vector<CFileFilter>& filters, const std::string& defaultExt);

    std::deque<PromptAnswer> m_answers;
    std::deque<std::optional<std::string>> m_paths;
    std::vector<Record> m_records;
    int m_nUnanswered = 0;
};
