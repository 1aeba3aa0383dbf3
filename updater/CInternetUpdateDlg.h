#pragma once
// The update program's one dialog: Start fetches the control files, compares the installed with
// the newest version, asks, and installs the files of the newer versions; Download-all-again does
// the same as if version 0.0 were installed, but only for a version no older than the installed
// one; Cancel ends. The main program is started exactly
// once at the end, except when the control files could not be fetched.
//
// Downloads run on a worker thread so the dialog keeps painting and Cancel works at any time;
// every question and message is asked on the dialog's thread between the steps.
//
// Ownership: owns its session; uses the settings, prompt and launcher it is given, which must
// outlive it.
#include "updater/CUpdateSession.h"

#include <QDialog>
#include <QPixmap>

#include <memory>
#include <string>

class CSettings;
class IShellLauncher;
class IUserPrompt;
class QLabel;
class QProgressBar;
class QPushButton;
class QThread;

class CInternetUpdateDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Zarvo - 인터넷 업데이트";

    CInternetUpdateDlg(CUpdateConfig config, std::string mainProgram, CSettings* settings, IUserPrompt* prompt,
                       IShellLauncher* launcher, QWidget* parent = nullptr);
    ~CInternetUpdateDlg() override;

    void OnStart();
    void OnDownloadAllAgain();
    void OnCancel();

    // For tests: whether a run is between its steps or working, and what the dialog shows.
    bool IsRunning() const { return m_bRunning; }
    QPushButton* GetStartButton() const { return m_pStart; }
    QPushButton* GetAgainButton() const { return m_pAgain; }
    QPushButton* GetCancelButton() const { return m_pCancel; }
    QProgressBar* GetProgressBar() const { return m_pProgress; }
    QLabel* GetCurrentFileLabel() const { return m_pCurrentFile; }
    // Whether the run ended without bringing the installation up to date although an update was
    // wanted: no install folder, control files or list, a file that could not be fetched, the
    // version not stored, the main program still running. The program's exit code says so.
    bool HasFailed() const { return m_bFailed; }

signals:
    // A run came to rest: the dialog ended, or it stays open with only Cancel left.
    void runEnded();

public slots:
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class RunOutcome { cancelled, mainProgramRunning, listFailed, done };

    void BuildControls();
    void BeginRun();
    void CheckVersion();
    void RunUpdate(const std::string& installed, const std::string& newest);
    void AfterRun(RunOutcome outcome, const std::vector<CUpdateSession::FileResult>& results,
                  const std::string& newest);
    void StartMainProgram();
    void Finish(int result);
    // Runs work on a worker thread, then continues on the dialog's thread (unless it ended).
    void RunInWorker(std::function<void()> work, std::function<void()> then);
    void StopWorker();
    void Message(const std::string& text);

    std::unique_ptr<CUpdateSession> m_pSession;
    std::string m_strMainProgram;
    CSettings* m_pSettings;
    IUserPrompt* m_pPrompt;
    IShellLauncher* m_pLauncher;
    QPushButton* m_pStart = nullptr;
    QPushButton* m_pAgain = nullptr;
    QPushButton* m_pCancel = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QLabel* m_pCurrentFile = nullptr;
    QPixmap m_picture;
    QThread* m_pWorker = nullptr;
    bool m_bAllAgain = false;
    bool m_bRunning = false;
    bool m_bEnded = false;
    bool m_bMainStarted = false;
    // The control files could not be fetched: the program ends without the main program.
    bool m_bNoMainProgram = false;
    bool m_bFailed = false;
};

// The user texts of the update program.
namespace UpdateText {
inline constexpr const char* kNoControlFiles = "인터넷 으로부터 파일을 받아올수 없습니다..\n\n프로그램을 종료 합니다.";
inline constexpr const char* kNothingNew = "업데이트할 내용이 없습니다.";
inline constexpr const char* kAskUpdate = "인터넷 업데이트가 가능합니다. 진행하시겠습니까?";
inline constexpr const char* kDone = "인터넷 업데이트가 완료 되었습니다.";
inline constexpr const char* kListFailed = "에러 - C 드라이브 상태를 확인 하세요.";
inline constexpr const char* kFileFailed = "인터넷 으로부터 파일을 받아올수 없습니다.";
inline constexpr const char* kNoInstallFolder =
    "Zarvo가 레지스트리에 등록되어 있지 않습니다. \n Zarvo을 다시 설치 하십시요!";
inline constexpr const char* kMainStillRunning =
    "Zarvo가 아직 실행 중입니다.\n\nZarvo를 종료한 뒤 다시 업데이트하십시오.";
inline constexpr const char* kVersionNotStored = "설치된 버전을 기록할 수 없습니다.\n\n";
} // namespace UpdateText
