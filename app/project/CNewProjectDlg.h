#pragma once
// "새 프로젝트": the name, the parent folder and a description of a new project. The folder field
// is read-only and changes only through the browse button; it always ends with a separator. "확인"
// and Enter run the same check: an empty name, or one holding "/", "\", ".." or control characters,
// is refused with a message and the dialog stays open. It touches no file.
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
    CNewProjectDlg(const std::string& installFolder, IUserPrompt* pPrompt = nullptr, QWidget* parent = nullptr);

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
