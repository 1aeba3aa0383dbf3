/*
 * Walks one update run through alternating steps: slow work goes to a worker thread, and its
 * continuation returns to the dialog's thread to ask, report or start the next step. A start
 * button leads through BeginRun, CheckVersion, RunUpdate and AfterRun, with early ends at several
 * points. The session is shared by both threads, while the flags are touched on the dialog's
 * thread alone. Results travel in shared pointers that the work fills and the continuation reads.
 * Finish closes the dialog once, and StartMainProgram launches once, however many paths reach
 * them.
 */
#include "updater/CInternetUpdateDlg.h"

#include "platform/process/IShellLauncher.h"
#include "platform/settings/CInstallFolder.h"
#include "platform/settings/CSettings.h"
#include "platform/doc/IUserPrompt.h"
#include "updater/UpdateVersion.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSvgRenderer>
#include <QThread>
#include <QVBoxLayout>

#include <sys/stat.h>

namespace {

// Dialog and control background, and the progress bar's (the original's COLORREFs 0xFCE7D8 and 0xFFFFEC).
const QColor kBackground(216, 231, 252);
const QColor kProgressBackground(236, 255, 255);
constexpr int kPictureWidth = 120;
constexpr int kPictureHeight = 230;

QString Q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

CInternetUpdateDlg::CInternetUpdateDlg(CUpdateConfig config, std::string mainProgram, CSettings* settings,
                                       IUserPrompt* prompt, IShellLauncher* launcher, QWidget* parent)
    : QDialog(parent), m_pSession(std::make_unique<CUpdateSession>(std::move(config))),
      m_strMainProgram(std::move(mainProgram)), m_pSettings(settings), m_pPrompt(prompt), m_pLauncher(launcher)
{
    BuildControls();
}

CInternetUpdateDlg::~CInternetUpdateDlg()
{
    // The worker uses the session and this dialog, so it has to be finished before the members go.
    // Unlike Cancel, this path does not start the main program.
    StopWorker();
}

void CInternetUpdateDlg::BuildControls()
{
    setWindowTitle(Q(kTitle));
    QFont f = font();
    f.setPointSize(9);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    pal.setColor(QPalette::Button, kBackground);
    setPalette(pal);
    setAutoFillBackground(true);

    const std::string& folder = m_pSession->GetConfig().installFolder;
    if (!folder.empty()) {
        std::string path = CInstallFolder(folder).ResolveInstallPath("\\data\\nimbrel.svg");
        struct stat st {};
        QSvgRenderer svg;
        // A missing or unreadable picture is no error: m_picture stays null, paintEvent draws
        // nothing there and the space stays reserved.
        if (::stat(path.c_str(), &st) == 0 && svg.load(QString::fromStdString(path))) {
            m_picture = QPixmap(kPictureWidth, kPictureHeight);
            m_picture.fill(Qt::transparent);
            QPainter p(&m_picture);
            svg.render(&p, QRectF(0, 0, kPictureWidth, kPictureHeight));
            p.end();
            setWindowIcon(QIcon(m_picture));
        }
    }

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(5, 5, 10, 10);
    outer->addSpacing(kPictureWidth + 10); // the picture is painted here
    auto* right = new QVBoxLayout;
    outer->addLayout(right, 1);

    right->addWidget(new QLabel(Q("Zarvo 인터넷 업데이트는 최신 버전의 제품 사용을 위한 ")));
    right->addWidget(new QLabel(Q("자동 업데이트 프로그램 입니다")));
    right->addSpacing(8);

    auto* group = new QGroupBox(Q("진행 상황"));
    auto* g = new QVBoxLayout(group);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(Q("진행 파일 : ")));
    m_pCurrentFile = new QLabel;
    m_pCurrentFile->setMinimumWidth(200);
    fileRow->addWidget(m_pCurrentFile, 1);
    g->addLayout(fileRow);
    auto* scale = new QHBoxLayout;
    auto* s0 = new QLabel(Q("0"));
    auto* s50 = new QLabel(Q("50"));
    auto* s100 = new QLabel(Q("100"));
    s50->setAlignment(Qt::AlignHCenter);
    s100->setAlignment(Qt::AlignRight);
    scale->addWidget(s0, 1);
    scale->addWidget(s50, 1);
    scale->addWidget(s100, 1);
    g->addLayout(scale);
    m_pProgress = new QProgressBar;
    m_pProgress->setObjectName("progress");
    // A range of 0 to 0 would turn the bar into Qt's moving busy indicator, so an idle bar gets
    // one step at value 0.
    m_pProgress->setRange(0, 1);
    m_pProgress->setValue(0);
    m_pProgress->setTextVisible(false);
    m_pProgress->setStyleSheet(QString("QProgressBar { background-color: %1; border: 1px solid #7f9db9; height: 16px; }"
                                       "QProgressBar::chunk { background-color: #3169c6; }")
                                   .arg(kProgressBackground.name()));
    g->addWidget(m_pProgress);
    right->addWidget(group);
    right->addSpacing(8);
    right->addWidget(new QLabel(Q("[시작]을 누르면 업데이트를 시작합니다.")));
    right->addStretch(1);

    auto* buttons = new QHBoxLayout;
    m_pStart = new QPushButton(Q("시작"));
    m_pAgain = new QPushButton(Q("모두 다시 받기"));
    m_pCancel = new QPushButton(Q("취소"));
    buttons->addStretch(1);
    for (QPushButton* b : {m_pStart, m_pAgain, m_pCancel}) {
        // Enter neither starts nor ends anything.
        b->setAutoDefault(false);
        b->setDefault(false);
        buttons->addWidget(b);
    }
    right->addLayout(buttons);
    connect(m_pStart, &QPushButton::clicked, this, &CInternetUpdateDlg::OnStart);
    connect(m_pAgain, &QPushButton::clicked, this, &CInternetUpdateDlg::OnDownloadAllAgain);
    connect(m_pCancel, &QPushButton::clicked, this, &CInternetUpdateDlg::OnCancel);

    setMinimumSize(kPictureWidth + 10 + 380, kPictureHeight + 20);
}

void CInternetUpdateDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (!m_picture.isNull()) {
        QPainter p(this);
        p.drawPixmap(5, 5, m_picture);
    }
}

// Swallows Enter and the keypad's Enter before QDialog can turn them into a click on a default
// button.
void CInternetUpdateDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event); // Escape comes back as reject(), which is Cancel
}

// QDialog also calls this when the window is closed, so that way out stops the worker and starts
// the main program as the button does. There is no recursion, because Finish closes with done(),
// not reject().
void CInternetUpdateDlg::reject()
{
    OnCancel();
}

void CInternetUpdateDlg::Message(const std::string& text)
{
    m_pPrompt->MessageBox(text, kTitle, PromptButtons::ok, PromptIcon::information);
}

// The finished signal is emitted from the worker thread and delivered through the dialog's event
// loop, so then runs on the dialog's thread, after all of work's writes. That is why the shared
// results need no lock.
void CInternetUpdateDlg::RunInWorker(std::function<void()> work, std::function<void()> then)
{
    QThread* worker = QThread::create(std::move(work));
    // Owned by the dialog too: a dialog closed by Cancel waits for the worker and is gone before the
    // queued finished handler could free it.
    worker->setParent(this);
    m_pWorker = worker;
    connect(worker, &QThread::finished, this, [this, worker, then = std::move(then)] {
        if (m_pWorker == worker)
            m_pWorker = nullptr;
        worker->deleteLater();
        if (!m_bEnded)
            then();
    });
    // Started last, so that neither the finished connection nor m_pWorker can come too late for a
    // very short job.
    worker->start();
}

// Blocks the dialog's thread until the work returns. The worker therefore may only post calls to
// the dialog; one that waited for an answer would lock both threads. After the wait, m_pWorker
// stays set until the finished handler runs, and waiting again for an ended thread returns at
// once.
void CInternetUpdateDlg::StopWorker()
{
    if (!m_pWorker)
        return;
    m_pSession->Cancel();
    // The downloader and the wait for the main program both look at the cancel flag often.
    m_pWorker->wait();
}

void CInternetUpdateDlg::OnStart()
{
    if (m_bRunning || m_bEnded)
        return;
    m_bAllAgain = false;
    BeginRun();
}

void CInternetUpdateDlg::OnDownloadAllAgain()
{
    if (m_bRunning || m_bEnded)
        return;
    // Everything above version 0 is fetched; the stored version changes only after a complete run.
    m_bAllAgain = true;
    BeginRun();
}

// Shared start of both buttons. The buttons are not enabled again, so a dialog makes one run at
// most.
void CInternetUpdateDlg::BeginRun()
{
    m_bRunning = true;
    m_pStart->setEnabled(false);
    m_pAgain->setEnabled(false);
    const std::string& folder = m_pSession->GetConfig().installFolder;
    struct stat st {};
    if (folder.empty() || ::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        m_pPrompt->MessageBox(UpdateText::kNoInstallFolder, kTitle, PromptButtons::ok, PromptIcon::error);
        m_bNoMainProgram = true;
        m_bFailed = true;
        Finish(QDialog::Rejected);
        return;
    }
    // Held by both lambdas, because this function has returned before either result is read.
    auto ok = std::make_shared<bool>(false);
    auto error = std::make_shared<std::string>();
    RunInWorker([this, ok, error] { *ok = m_pSession->DownloadControlFiles(error.get()); },
                [this, ok, error] {
                    if (!*ok) {
                        qWarning("nimbrel: %s", error->c_str());
                        m_pPrompt->MessageBox(UpdateText::kNoControlFiles, kTitle, PromptButtons::ok,
                                              PromptIcon::error);
                        m_bNoMainProgram = true;
                        m_bFailed = true;
                        Finish(QDialog::Rejected);
                        return;
                    }
                    CheckVersion();
                });
}

// Decides on the dialog's thread whether there is anything to fetch. Example with 1.0.3 stored: if
// the newest is also 1.0.3, Start finds nothing new, while download-all-again compares 0.0 with
// 1.0.3 and goes on to the question. If the newest is 1.0.2, both stop.
void CInternetUpdateDlg::CheckVersion()
{
    std::string newest = m_pSession->ReadNewestVersion();
    const std::string stored = m_pSettings->GetString(CSettings::kPositionKey, "version").value_or("");
    std::string installed = m_bAllAgain ? std::string("0.0") : stored;
    // Download-all-again reinstalls the installed version (or a newer one), never an older set: an
    // old signed set replayed by a server would otherwise bring back what later versions mended.
    if (UpdateVersion::Compare(installed, newest) >= 0 || UpdateVersion::Compare(newest, stored) < 0) {
        Message(UpdateText::kNothingNew);
        StartMainProgram();
        Finish(QDialog::Accepted);
        return;
    }
    if (m_pPrompt->AskYesNo(UpdateText::kAskUpdate, kTitle) != PromptAnswer::yes) {
        StartMainProgram();
        Finish(QDialog::Accepted);
        return;
    }
    RunUpdate(installed, newest);
}

void CInternetUpdateDlg::RunUpdate(const std::string& installed, const std::string& newest)
{
    auto outcome = std::make_shared<RunOutcome>(RunOutcome::done);
    auto results = std::make_shared<std::vector<CUpdateSession::FileResult>>();
    RunInWorker(
        [this, installed, outcome, results] {
            // Files of a running main program are not replaced under it.
            if (!m_pSession->WaitForMainProgramToEnd()) {
                *outcome = m_pSession->IsCancelled() ? RunOutcome::cancelled : RunOutcome::mainProgramRunning;
                return;
            }
            std::string error;
            if (!m_pSession->OpenList(&error)) {
                qWarning("nimbrel: %s", error.c_str());
                *outcome = RunOutcome::listFailed;
                return;
            }
            // Counted with the same lower bound as the download below, so the bar's maximum
            // matches the number of listed files.
            int count = m_pSession->GetList().CountFilesNewerThan(installed);
            // Widgets belong to the dialog's thread, so the update is posted and not waited for;
            // StopWorker may be blocking that thread just now. An empty list gets a maximum of 1
            // to avoid the busy indicator.
            QMetaObject::invokeMethod(
                this,
                [this, count] {
                    m_pProgress->setRange(0, count > 0 ? count : 1);
                    m_pProgress->setValue(0);
                },
                Qt::QueuedConnection);
            *results = m_pSession->DownloadFilesNewerThan(installed,
                                                          [this](int position, const CUpdateSession::FileResult& r) {
                                                              // Copied out of r, since the posted call may run
                                                              // after the callback has returned.
                                                              QString listed = QString::fromStdString(r.listed);
                                                              bool ok = r.ok;
                                                              QMetaObject::invokeMethod(
                                                                  this,
                                                                  [this, position, listed, ok] {
                                                                      m_pProgress->setValue(position);
                                                                      if (ok)
                                                                          m_pCurrentFile->setText(listed);
                                                                  },
                                                                  Qt::QueuedConnection);
                                                          });
            if (m_pSession->IsCancelled())
                *outcome = RunOutcome::cancelled;
        },
        [this, outcome, results, newest] { AfterRun(*outcome, *results, newest); });
}

void CInternetUpdateDlg::AfterRun(RunOutcome outcome, const std::vector<CUpdateSession::FileResult>& results,
                                  const std::string& newest)
{
    switch (outcome) {
    case RunOutcome::cancelled: return; // Cancel has ended the dialog
    case RunOutcome::mainProgramRunning:
        // It is still running, so it is not started again.
        Message(UpdateText::kMainStillRunning);
        m_bMainStarted = true;
        m_bFailed = true;
        Finish(QDialog::Rejected);
        return;
    case RunOutcome::listFailed:
        // m_bRunning is left true here, which is what makes OnStart and OnDownloadAllAgain return
        // at once. Cancel later goes through Finish, so runEnded is then emitted a second time.
        m_bFailed = true;
        Message(UpdateText::kListFailed);
        StartMainProgram();
        emit runEnded(); // the dialog stays with only Cancel left; Start stays refused
        return;
    case RunOutcome::done: break;
    }
    // One message names every failed file; the line break goes between entries only.
    std::string failed;
    for (const auto& r : results)
        if (!r.ok) {
            qWarning("nimbrel: %s: %s", r.listed.c_str(), r.error.c_str());
            failed += (failed.empty() ? "" : "\n") + r.localPath + UpdateText::kFileFailed;
        }
    // Storing the version is tried only when no file failed. Storing it after a partial run would
    // make the next CheckVersion treat the missing files as installed.
    if (!failed.empty()) {
        // The installed version stays, so the next run fetches the missing files again.
        m_bFailed = true;
        Message(failed);
    } else if (!m_pSettings->SetString(CSettings::kPositionKey, "version", newest)) {
        m_bFailed = true;
        Message(UpdateText::kVersionNotStored + m_pSettings->GetLastError());
    } else {
        Message(UpdateText::kDone);
    }
    StartMainProgram();
    // Accepted even after failed files or an unstored version; HasFailed carries that difference,
    // not the dialog's result.
    Finish(QDialog::Accepted);
}

void CInternetUpdateDlg::StartMainProgram()
{
    if (m_bMainStarted)
        return;
    m_bMainStarted = true;
    m_pLauncher->StartProgram(m_strMainProgram, {});
}

// The worker is stopped first, so no file is still being replaced when the main program starts.
// During the wait no queued calls run on this thread.
void CInternetUpdateDlg::OnCancel()
{
    if (m_bEnded)
        return;
    StopWorker();
    if (!m_bNoMainProgram)
        StartMainProgram();
    Finish(QDialog::Rejected);
}

// m_bEnded is set before the signal and done(), so a slot that calls back into OnStart, OnCancel
// or Finish returns at once. It also makes RunInWorker drop the continuation of a cancelled step.
// m_bRunning is already false when runEnded arrives.
void CInternetUpdateDlg::Finish(int result)
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    m_bRunning = false;
    emit runEnded();
    done(result);
}
