/*
 * Collects the fields of a new project and hands them over as checked strings. The edits hold what
 * is typed while the getters return members, so OnBrowse and OnConfirm both start with TakeFields,
 * which copies the edits and completes the path. Browsing writes its result back into the path
 * edit; confirming accepts, or warns and leaves the dialog open. Creating the project is the
 * caller's work.
 */
#include "app/project/CNewProjectDlg.h"

#include "app/FrameWidgets.h"
#include "app/project/CProjectWorkspace.h"
#include "platform/ui/CWinAppBase.h"
#include "platform/doc/IUserPrompt.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CNewProjectDlg::CNewProjectDlg(const std::string& installFolder, const std::string& startFolder, IUserPrompt* pPrompt,
                               QWidget* parent)
    : QDialog(parent), m_pPrompt(pPrompt), m_pName(new QLineEdit(this)), m_pPath(new QLineEdit(this)),
      m_pDescription(new QLineEdit(this)), m_pConfirm(new QPushButton(QStringLiteral("확인"), this)),
      m_pBrowse(new QPushButton(QStringLiteral("..."), this))
{
    setWindowTitle(QStringLiteral("새 프로젝트"));
    setWindowIcon(LoadFrameIcon(installFolder, QStringLiteral("zarvo")));
    setSizeGripEnabled(true);
    // An empty start folder becomes "/", "/home/a" becomes "/home/a/", and one that ends with a
    // separator stays as it is.
    m_strPath = startFolder.empty() || startFolder.back() != '/' ? startFolder + "/" : startFolder;
    m_pPath->setText(QString::fromStdString(m_strPath));
    m_pBrowse->setFixedWidth(m_pBrowse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    // Without auto-default, Enter on a focused button is not that button's click but goes on to
    // keyPressEvent.
    for (QPushButton* b : {m_pConfirm, cancel, m_pBrowse})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("프로젝트 이름"), this), 0, 0, 1, 2);
    grid->addWidget(m_pName, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("프로젝트 경로"), this), 2, 0, 1, 2);
    grid->addWidget(m_pPath, 3, 0);
    grid->addWidget(m_pBrowse, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("설  명"), this), 4, 0, 1, 2);
    grid->addWidget(m_pDescription, 5, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pConfirm);
    buttons->addStretch();
    buttons->addWidget(cancel);
    grid->setRowStretch(6, 1);
    grid->addLayout(buttons, 7, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    resize(340, 260);

    connect(m_pConfirm, &QPushButton::clicked, this, &CNewProjectDlg::OnConfirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pBrowse, &QPushButton::clicked, this, &CNewProjectDlg::OnBrowse);
}

IUserPrompt& CNewProjectDlg::Prompt() const
{
    return m_pPrompt ? *m_pPrompt : AfxGetPrompt();
}

void CNewProjectDlg::TakeFields()
{
    m_strName = m_pName->text().toStdString();
    m_strDescription = m_pDescription->text().toStdString();
    std::string path = m_pPath->text().trimmed().toStdString();
    // "~/work" becomes the home folder plus "/work", and "~" alone the home folder itself. Another
    // user's form such as "~bob" stays as typed.
    if (path == "~" || path.rfind("~/", 0) == 0)
        path = QDir::homePath().toStdString() + path.substr(1);
    // An empty path stays empty so that OnConfirm can refuse it; a separator added here would turn
    // it into the root folder.
    if (!path.empty() && path.back() != '/')
        path += '/';
    m_strPath = path;
}

void CNewProjectDlg::OnBrowse()
{
    // Taken first, so the folder dialog starts from what is typed now, with a leading "~" already
    // replaced.
    TakeFields();
    std::optional<std::string> folder = Prompt().GetFolderName("프로젝트가 생성될 폴더를 선택해 주세요.", m_strPath);
    if (!folder)
        return;
    if (folder->empty()) {
        Prompt().ShowWarning("프로젝트 이름을 넣어 주세요.");
        return;
    }
    // One separator is appended to whatever the folder dialog gives, as the path field always ends with one.
    m_strPath = *folder + "/";
    m_pPath->setText(QString::fromStdString(m_strPath));
}

void CNewProjectDlg::OnConfirm()
{
    TakeFields();
    // The name is checked before the path, so with both empty just the name is complained of.
    // "v1.2" passes, "v1..2" is refused.
    if (std::string refusal = CProjectWorkspace::CheckProjectName(m_strName); !refusal.empty()) {
        Prompt().ShowWarning(refusal);
        return;
    }
    if (m_strPath.empty()) {
        Prompt().ShowWarning("프로젝트 경로를 넣어 주세요.");
        return;
    }
    accept();
}

void CNewProjectDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter runs the same check as "확인", so an empty name never makes a project.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnConfirm();
        return;
    }
    QDialog::keyPressEvent(event);
}
