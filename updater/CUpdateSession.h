#pragma once
// The work of one update run without any window: fetching and checking the control files,
// reading the versions and the list, waiting for the main program to end, and installing each
// listed file. The dialog runs these steps off its thread and asks the user in between.
//
// The control files (version file, list, manifest and its signature) go to a private temporary
// folder that the session removes when it ends; nothing reaches the install folder unless the
// manifest's signature verifies and the file matches its entry. Each file is written to a
// temporary file in its target folder, checked, synced and renamed over the old one, so a failed
// or cancelled download leaves the old file as it was.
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

    // Installs every file newer than installedVersion. progress is called after each list line
    // with the number of lines handled so far and the line's result. Stops early when cancelled.
    std::vector<FileResult> DownloadFilesNewerThan(const std::string& installedVersion,
                                                   const std::function<void(int, const FileResult&)>& progress);
    FileResult DownloadFile(const std::string& listed);

    // For tests and the signing tool's documentation: the temporary folder of the control files.
    const std::string& GetControlFolder() const { return m_strControlFolder; }

private:
    bool FetchControlFile(const char* name, std::uint64_t maxBytes, std::string* bytes, std::string* error);
    bool InstallFile(const std::string& target, const std::string& url, const CUpdateManifest::Entry& entry,
                     std::string* error);

    CUpdateConfig m_config;
    std::atomic<bool> m_bCancel{false};
    CHttpsDownloader m_downloader;
    std::string m_strControlFolder;
    CUpdateManifest m_manifest;
    CUpdateListFile m_list;
    std::set<std::string> m_handled;
};
