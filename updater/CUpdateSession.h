#pragma once
// The work of one update run without any window: fetching and checking the control files,
// reading the versions and the list, waiting for the main program to end, and installing each
// listed file. The dialog runs these steps off its thread and asks the user in between.
//
// The control files (version file, list, manifest and its signature) go to a private temporary
// folder that the session removes when it ends; nothing reaches the install folder unless the
// manifest's signature verifies and the file matches its entry.
//
// An update is put in place whole or not at all, so the main program never starts on a mix of old
// and new files. Every file is first staged: written to a temporary file beside its target,
// checked and synced. Only when all of them arrived and the run was not cancelled are they put in
// place together: a journal naming every target goes into the install folder first, each old file
// is moved aside to a backup and the staged one renamed over it, and on any failure the files
// already placed are taken back. Removing the journal completes the update. A run killed midway
// leaves the journal, staged files or backups behind; RecoverInterruptedRun, at the next start,
// puts the old files back and removes the rest.
//
// Thread use: one thread runs the steps; Cancel may be called from any thread.
#include "updater/CHttpsDownloader.h"
#include "updater/CUpdateListFile.h"
#include "updater/CUpdateManifest.h"

#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <vector>

struct CUpdateConfig {
    // Without a trailing slash; empty when it is not known.
    std::string installFolder;
    // The update folder's address on the server, ending in "/Update/Zarvo".
    std::string baseAddress;
    // Certificates trusted besides the system's (a test server's own authority).
    std::string extraCaFile;
    UpdateCrypto::PublicKey publicKey{};
    // The main program's single-instance socket (empty: nothing to wait for) and how long to wait.
    std::string instanceSocket;
    int mainProgramWaitMilliseconds = 60000;
    CDownloadLimits limits;
    std::uint64_t maxControlFileBytes = 4u << 20;
};

class CSettings;

// The configuration of the installed program: install folder, the server's address from the
// settings (profile section "update", value "base"; only a test server names an extra certificate
// authority, value "testcafile"), the shipped key and the main program's socket.
CUpdateConfig UpdateConfigFromSettings(const CSettings& settings);

class CUpdateSession {
public:
    static constexpr const char* kVersionFile = "zvver.ini";
    static constexpr const char* kListFile = "UpdateList.txt";
    // In the install folder while an update is being put in place.
    static constexpr const char* kJournalFile = ".nimbrel-journal";

    struct FileResult {
        std::string listed;
        std::string localPath; // install folder and listed path, for the message
        bool ok = false;
        bool skipped = false; // listed before in this run
        std::string error;
    };

    explicit CUpdateSession(CUpdateConfig config);
    ~CUpdateSession();
    CUpdateSession(const CUpdateSession&) = delete;
    CUpdateSession& operator=(const CUpdateSession&) = delete;

    const CUpdateConfig& GetConfig() const { return m_config; }
    void Cancel() { m_bCancel = true; }
    bool IsCancelled() const { return m_bCancel.load(); }

    // Fetches the four control files (always all four) and checks them. False with a reason when
    // one cannot be fetched, the signature does not verify, or the version file or the list does
    // not match the manifest.
    bool DownloadControlFiles(std::string* error);
    // "VERSION" of section "ZVLOAD" in the version file, at most 31 characters; "" when missing.
    std::string ReadNewestVersion() const;
    // Reads the fetched list; false when it cannot be read.
    bool OpenList(std::string* error);
    const CUpdateListFile& GetList() const { return m_list; }

    // Whether the main program still answers on its socket.
    bool IsMainProgramRunning() const;
    // Waits until it does not, at most the configured time; false when it is still running (or the
    // run was cancelled).
    bool WaitForMainProgramToEnd();

    // Stages every file newer than installedVersion, then installs them together when each of them
    // arrived whole and the run was not cancelled; otherwise installs nothing. progress is called
    // after each list line with the number of lines handled so far and the line's result. Stops
    // early when cancelled. When putting the files in place fails, every result says so.
    std::vector<FileResult> DownloadFilesNewerThan(const std::string& installedVersion,
                                                   const std::function<void(int, const FileResult&)>& progress);
    // Downloads and checks one listed file into a staging file beside its target; nothing is
    // replaced until InstallStaged.
    FileResult DownloadFile(const std::string& listed);
    // Puts every staged file in place together; false with a reason when that fails, and then the
    // install folder holds the old files again.
    bool InstallStaged(std::string* error);
    // Removes the staged files and the folders made for them.
    void DiscardStaged();

    // Clears what a run killed midway left in the install folder: puts back the old files of an
    // update that was being put in place, removes its new files and folders, and removes staging
    // files and backups.
    static void RecoverInterruptedRun(const std::string& installFolder);

    // For tests and the signing tool's documentation: the temporary folder of the control files.
    const std::string& GetControlFolder() const { return m_strControlFolder; }

private:
    bool FetchControlFile(const char* name, std::uint64_t maxBytes, std::string* bytes, std::string* error);
    bool StageFile(const std::string& target, const std::string& url, const CUpdateManifest::Entry& entry,
                   std::string* staged, std::string* error);

    struct CStagedFile {
        std::string target;     // as on disk, below the real install folder
        std::string staged;     // the checked download beside it; empty once it is in place
        std::string madeFolder; // the folder made for it, or empty
        bool existed = false;   // an old file was there when the update was put in place
    };

    CUpdateConfig m_config;
    std::atomic<bool> m_bCancel{false};
    CHttpsDownloader m_downloader;
    std::string m_strControlFolder;
    CUpdateManifest m_manifest;
    CUpdateListFile m_list;
    std::set<std::string> m_handled;
    std::vector<CStagedFile> m_staged;
};
