#pragma once
// The prompt of the running program: Qt message boxes and file dialogs, modal to the main window.
#include "platform/doc/IUserPrompt.h"

#include <QPointer>
#include <QWidget>

class CQtUserPrompt : public IUserPrompt {
public:
    explicit CQtUserPrompt(std::string defaultCaption = "Zarvo") : m_strDefaultCaption(std::move(defaultCaption)) {}

    // The window the boxes are modal to; may be null or go away.
    void SetParentWidget(QWidget* pParent) { m_pParent = pParent; }

    PromptAnswer MessageBox(const std::string& text, const std::string& caption, PromptButtons buttons,
                            PromptIcon icon) override;
    std::optional<std::string> GetOpenFileName(const std::string& caption, const std::string& initialPath,
                                               const std::vector<CFileFilter>& filters) override;
    std::optional<std::string> GetSaveFileName(const std::string& caption, const std::string& initialPath,
                                               const std::vector<CFileFilter>& filters,
                                               const std::string& defaultExt) override;
    std::optional<std::string> GetFolderName(const std::string& caption, const std::string& initialFolder) override;

private:
    std::string m_strDefaultCaption;
    QPointer<QWidget> m_pParent;
};
