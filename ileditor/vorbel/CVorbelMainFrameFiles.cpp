// The stand-in environment's program files: opening a program or an SFC action in an IL window,
// a new program, Save As, the sample program and the file dialogs that ask for their names.
#include "ileditor/vorbel/CVorbelMainFrame.h"

#include "ileditor/files/ILRecords.h"
#include "ileditor/host/ILWindowState.h"
#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/vorbel/CVorbelHost.h"
#include "ileditor/vorbel/VorbelDeclarations.h"
#include "platform/io/SafeSave.h"
#include "platform/text/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QStatusBar>

#include <algorithm>
#include <cstring>

namespace {

// The stand-in's program-file blocks.
constexpr std::size_t kILProgramBlockBytes = 512;

} // namespace

bool CVorbelMainFrame::OpenProgram(const QString& path)
{
    if (!m_pPlugin)
        return false;
    // A program has one window: opening it again brings that window forward.
    if (const ILWindowId open = WindowOfFile(path); open != 0) {
        m_pMdiArea->setActiveSubWindow(m_windows[open].subWindow);
        statusBar()->showMessage(QString::fromUtf8("이미 열려 있는 프로그램입니다: %1").arg(path));
        return true;
    }
    const ILWindowId window = m_host.AddWindow();
    m_host.DeclareVariables(window);
    // The program's own declarations come with it. A damaged file declares nothing and is moved
    // aside, so that no save can write over what it held: the lines open, and the names they use
    // are named as for a missing file. One that cannot be moved aside keeps the program closed.
    std::string error;
    std::string keptAs;
    if (!m_host.LoadDeclarations(window, path.toStdString(), error, &keptAs)) {
        m_host.RemoveWindow(window);
        Warn(QString::fromUtf8("변수 선언 파일이 손상되어 프로그램을 열 수 없습니다.\n%1")
                 .arg(QString::fromStdString(error)));
        return false;
    }
    QWidget* frame = m_pPlugin->CreateILWindow(window, path.toStdString(), ILPlugin::kProgramKind);
    if (!frame) {
        m_host.RemoveWindow(window);
        return false;
    }
    EmbedILWindow(window, frame, path);
    if (keptAs.empty())
        SayUndeclaredNames(window, path);
    else
        SayDamagedDeclarations(window, QString::fromStdString(error), QString::fromStdString(keptAs));
    return true;
}

void CVorbelMainFrame::SayDamagedDeclarations(ILWindowId window, const QString& error, const QString& keptAs)
{
    QString said =
        QString::fromUtf8("변수 선언 파일이 손상되어 읽지 못했습니다: %1\n손상된 파일은 %2(으)로 옮겼습니다.")
            .arg(error, keptAs);
    if (const QString names = UndeclaredNamesText(window); !names.isEmpty())
        said += QString::fromUtf8("\n선언되지 않은 이름: ") + names;
    Warn(said);
}

QString CVorbelMainFrame::UndeclaredNamesText(ILWindowId window)
{
    QStringList list;
    for (const std::string& name : m_host.UndeclaredNames(window))
        list << QString::fromStdString(Cp949ToUtf8(name));
    return list.join(QStringLiteral(", "));
}

void CVorbelMainFrame::SayUndeclaredNames(ILWindowId window, const QString& path)
{
    const QString names = UndeclaredNamesText(window);
    if (names.isEmpty())
        return;
    const QString declarations = QString::fromStdString(VorbelDeclarationsPath(path.toStdString()));
    const QString what = QFileInfo::exists(declarations)
                             ? QString::fromUtf8("변수 선언 파일에 없는 이름이 있습니다: %1")
                             : QString::fromUtf8("변수 선언 파일이 없습니다: %1");
    Warn(what.arg(declarations) + QString::fromUtf8("\n선언되지 않은 이름: ") + names);
}

bool CVorbelMainFrame::OpenAction(const QString& path)
{
    if (!m_pPlugin)
        return false;
    const QFileInfo file(path);
    // The SFC program that owns the action: a stand-in window with the program-file block only.
    const ILWindowId owner = m_host.AddWindow();
    const std::string ownerPath = (file.absolutePath() + "/" + file.completeBaseName() + ".sfc").toStdString();
    const ILBlockId program = m_host.BlockAlloc(kILProgramBlockBytes);
    if (const ILBlockView bytes = m_host.BlockLock(program); bytes.data) {
        std::memcpy(bytes.data + kILProgramPathOffset, ownerPath.data(),
                    std::min(ownerPath.size(), kILProgramPathWidth - 1));
        m_host.BlockUnlock(program);
    }
    m_host.MySetWindowLong(owner, kILSlotProgramInfo, program);
    const ILWindowId window = m_host.AddWindow();
    m_host.DeclareVariables(window);
    CVorbelHost::PendingAction action;
    action.owner = owner;
    action.name = Utf8ToCp949(file.completeBaseName().toUpper().toStdString());
    action.name.resize(ILFitCp949(action.name, kILActionNameWidth - 1));
    action.file = path.toStdString();
    m_host.SetPendingAction(action);
    QWidget* frame = m_pPlugin->CreateILWindow(window, action.file, ILPlugin::kActionKind);
    m_host.SetPendingAction(std::nullopt);
    if (!frame) {
        m_host.BlockFree(m_host.ActionBlockOf(window));
        m_host.RemoveWindow(window);
        m_host.BlockFree(program);
        m_host.RemoveWindow(owner);
        return false;
    }
    m_actionOwners[window] = owner;
    EmbedILWindow(window, frame, path);
    return true;
}

void CVorbelMainFrame::OpenByDialog()
{
    const QString path = QFileDialog::getOpenFileName(this, QString::fromUtf8("프로그램 열기"), ProgramFolder(),
                                                      QString::fromUtf8("IL 프로그램 (*.src *.SRC);;모든 파일 (*)"));
    if (!path.isEmpty())
        OpenProgram(path);
}

QString CVorbelMainFrame::ProgramFolder()
{
    // The user's programs live in the documents folder, in a folder of the environment's own.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = (documents.isEmpty() ? QDir::homePath() : documents) + QStringLiteral("/Vorbel");
    QDir().mkpath(folder);
    return folder;
}

QString CVorbelMainFrame::WithProgramExtension(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QStringLiteral(".src");
}

QString CVorbelMainFrame::AskFileName(const QString& title, const QString& suggested)
{
    if (m_askFileName)
        return WithProgramExtension(m_askFileName(title, suggested));
    QFileDialog dialog(this, title, suggested, QString::fromUtf8("IL 프로그램 (*.src *.SRC);;모든 파일 (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("src"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return WithProgramExtension(dialog.selectedFiles().constFirst());
}

bool CVorbelMainFrame::NewProgram(const QString& path)
{
    if (WindowOfFile(path) != 0) {
        Warn(QString::fromUtf8("열려 있는 프로그램은 새 프로그램으로 바꿀 수 없습니다: %1").arg(path));
        return false;
    }
    // A new program declares nothing of its own yet: a declarations file left by an earlier program
    // of that name must not come back with it. They go first: a declarations file that cannot be
    // written leaves no program file made without it.
    std::string error;
    if (!CMemoryHost::SaveNoDeclarations(path.toStdString(), error)) {
        Warn(QString::fromUtf8("프로그램 파일을 만들 수 없습니다: %1\n%2").arg(path, QString::fromStdString(error)));
        return false;
    }
    if (CMemoryHost::WriteProgramFileHeader(path.toStdString(), false) == 0) {
        Warn(QString::fromUtf8("프로그램 파일을 만들 수 없습니다: %1").arg(path));
        return false;
    }
    return OpenProgram(path);
}

void CVorbelMainFrame::NewByDialog()
{
    const QString path =
        AskFileName(QString::fromUtf8("새 프로그램"), ProgramFolder() + QString::fromUtf8("/새 프로그램.src"));
    if (!path.isEmpty())
        NewProgram(path);
}

bool CVorbelMainFrame::SaveProgramAs(const QString& path)
{
    const ILWindowId window = m_activeWindow;
    if (window == 0 || !m_pPlugin || path.isEmpty())
        return false;
    const QString oldPath = GetProgramPath(window);
    if (QFileInfo(path).absoluteFilePath() == QFileInfo(oldPath).absoluteFilePath())
        return SaveProgramSaying(window);
    if (const ILWindowId other = WindowOfFile(path); other != 0 && other != window) {
        Warn(QString::fromUtf8("다른 창에 열려 있는 프로그램에는 저장할 수 없습니다: %1").arg(path));
        return false;
    }
    const bool existed = QFileInfo::exists(path);
    const QString declarations = QString::fromStdString(VorbelDeclarationsPath(path.toStdString()));
    // A link counts as there, dangling or not: a failed save takes away only what it made itself.
    const bool declarationsExisted = QFileInfo::exists(declarations) || QFileInfo(declarations).isSymLink();
    // The program's file is made there as the environment makes one (a file that was there and the
    // user chose to replace keeps its place until the save has written it), then the window is
    // pointed at it and saves as usual; a failed save leaves the window on its old file.
    if (!m_host.SetProgramPathOf(window, path.toStdString())) {
        Warn(QString::fromUtf8("프로그램 파일의 경로가 너무 깁니다: %1").arg(path));
        return false;
    }
    if (CMemoryHost::WriteProgramFileHeader(path.toStdString(), false) == 0 || !SaveProgramOf(window)) {
        m_host.SetProgramPathOf(window, oldPath.toStdString());
        if (!existed)
            QFile::remove(path);
        if (!declarationsExisted)
            QFile::remove(declarations);
        Warn(QString::fromUtf8("프로그램을 저장할 수 없습니다: %1").arg(path));
        return false;
    }
    m_windows[window].path = path;
    if (QMdiSubWindow* subWindow = GetSubWindow(window)) {
        subWindow->setWindowTitle(path);
        // The IL window's own title names the program too, as the preview's caption does.
        if (QWidget* ilFrame = subWindow->widget())
            ilFrame->setWindowTitle(path);
    }
    statusBar()->showMessage(QString::fromUtf8("저장했습니다: %1").arg(path));
    UpdateCommandStates();
    return true;
}

bool CVorbelMainFrame::SaveProgramOf(ILWindowId window)
{
    if (!m_pPlugin || m_windows.count(window) == 0)
        return false;
    // The declarations go first: when they cannot be written, neither are the lines that name them,
    // the program's files stay as they were and a close still asks for the save.
    if (m_actionOwners.count(window) == 0) {
        if (!m_host.SaveProgramDeclarations(window)) {
            m_host.SaveIt(window);
            return false;
        }
        m_host.SetDeclarationsWritten(window);
    }
    const bool saved = m_pPlugin->ILCommand(window, ilcmd::kSaveProgram, 0) != 0;
    m_host.SetDeclarationsWritten(0);
    return saved;
}

bool CVorbelMainFrame::SaveProgramSaying(ILWindowId window)
{
    const QString path = GetProgramPath(window);
    const bool saved = SaveProgramOf(window);
    statusBar()->showMessage(saved ? QString::fromUtf8("저장했습니다: %1").arg(path)
                                   : QString::fromUtf8("프로그램을 저장할 수 없습니다: %1").arg(path));
    UpdateCommandStates();
    return saved;
}

void CVorbelMainFrame::SaveAsByDialog()
{
    if (m_activeWindow == 0)
        return;
    const QString current = GetProgramPath(m_activeWindow);
    const QString path = AskFileName(QString::fromUtf8("다른 이름으로 저장"), current);
    if (!path.isEmpty())
        SaveProgramAs(path);
}

void CVorbelMainFrame::OpenSample()
{
    // The installed sample stays as it is: the user edits a copy of it in the documents folder, and
    // a copy made before is opened again rather than replaced.
    if (m_sampleProgram.isEmpty() || !QFileInfo(m_sampleProgram).isFile()) {
        Warn(QString::fromUtf8("예제 프로그램이 설치되어 있지 않습니다: %1").arg(m_sampleProgram));
        return;
    }
    const QString copy = ProgramFolder() + QLatin1Char('/') + QFileInfo(m_sampleProgram).fileName();
    if (!QFileInfo::exists(copy)) {
        if (!QFile::copy(m_sampleProgram, copy)) {
            Warn(QString::fromUtf8("예제 프로그램을 복사할 수 없습니다: %1").arg(copy));
            return;
        }
        // Its declarations come along (or none, when it has none of its own).
        const auto installed =
            ReadWholeFile(VorbelDeclarationsPath(m_sampleProgram.toStdString()), kVorbelMaxDeclarationsBytes);
        std::string error;
        const std::string copied = VorbelDeclarationsPath(copy.toStdString());
        if (installed ? !SafeSaveFileInFolder(copied, *installed, &error)
                      : !CMemoryHost::SaveNoDeclarations(copy.toStdString(), error)) {
            QFile::remove(copy);
            Warn(QString::fromUtf8("예제 프로그램을 복사할 수 없습니다: %1").arg(QString::fromStdString(error)));
            return;
        }
    }
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
    // The sample calls a user function of the library: its source goes with it.
    const QDir library(QFileInfo(m_sampleProgram).absolutePath() + QStringLiteral("/library"));
    const QString libraryCopy = ProgramFolder() + QStringLiteral("/library");
    for (const QString& name : library.entryList({QStringLiteral("*.src")}, QDir::Files)) {
        QDir().mkpath(libraryCopy);
        const QString target = libraryCopy + QLatin1Char('/') + name;
        if (!QFileInfo::exists(target) && QFile::copy(library.filePath(name), target))
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    }
    m_host.SetLibraryFolder(libraryCopy.toStdString());
    OpenProgram(copy);
}

void CVorbelMainFrame::OpenActionByDialog()
{
    const QString path = QFileDialog::getOpenFileName(this, QString::fromUtf8("SFC 액션 열기"), ProgramFolder(),
                                                      QString::fromUtf8("SFC 액션 (*.act *.ACT);;모든 파일 (*)"));
    if (!path.isEmpty())
        OpenAction(path);
}
