#pragma once
// "새 프로젝트": the name, the parent folder and a description of a new project. The folder starts
// at the folder given (the user's own projects folder, never the install folder) and may be typed
// or browsed; what is taken always ends with a separator, and a leading "~" stands for the home
// folder. "확인" and Enter run the same check: an empty name, or one holding "/", "\", ".." or
// control characters, is refused with a message and the dialog stays open; so is an empty folder.
// It touches no file: whether the folder can be written is checked where the project is made.
//
// Ownership: the prompt is used, not owned; null means the application's.
#include <QDialog>

#include <string>

class IUserPrompt;
class QLineEdit;
class QPushButton;

class CNewProjectDlg : public QDialog {
    Q_OBJECT
public:
    // installFolder gives the window its icon; startFolder is the folder field's first text.
    CNewProjectDlg(const std::string& installFolder, const std::string& startFolder, IUserPrompt* pPrompt = nullptr,
                   QWidget* parent = nullptr);

    std::string GetProjectName() const { return m_strName; }
    std::string GetProjectPath() const { return m_strPath; }
    std::string GetDescription() const { return m_strDescription; }

    QLineEdit* GetNameEdit() const { return m_pName; }
    QLineEdit* GetPathEdit() const { return m_pPath; }
    QLineEdit* GetDescriptionEdit() const { return m_pDescription; }
    QPushButton* GetConfirmButton() const { return m_pConfirm; }
    QPushButton* GetBrowseButton() const { return m_pBrowse; }

    void OnBrowse();
    void OnConfirm();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    IUserPrompt& Prompt() const;
    void TakeFields();

    IUserPrompt* m_pPrompt;
    QLineEdit* m_pName;
    QLineEdit* m_pPath;
    QLineEdit* m_pDescription;
    QPushButton* m_pConfirm;
    QPushButton* m_pBrowse;
    std::string m_strName;
    std::string m_strPath;
    std::string m_strDescription;
};
