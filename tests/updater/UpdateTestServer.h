#pragma once
// The loopback update server of the updater tests: a certificate authority and a server
// certificate for 127.0.0.1 made with openssl when the first test needs them, a signing key, and
// https_test_server.py serving one folder, stopped when the test program ends. Each test
// publishes its own update folder below it (Site) and gets its own base address.
#include "updater/UpdateCrypto.h"

#include <map>
#include <string>

class CUpdateTestServer {
public:
    // The one server of the test program, started on first use; null when it cannot start (the
    // reason is in Error()).
    static CUpdateTestServer* Get();
    static const std::string& Error();
    static void StopAll();

    int GetPort() const { return m_nPort; }
    const std::string& GetCaFile() const { return m_strCaFile; }
    const std::string& GetSigningKey() const { return m_strSigningKey; }
    const UpdateCrypto::PublicKey& GetPublicKey() const { return m_publicKey; }
    const std::string& GetWork() const { return m_strWork; }

    // A new update folder "<root>/<name>/Update/Zarvo"; returns its path on disk.
    std::string MakeSiteFolder(const std::string& name) const;
    std::string BaseAddress(const std::string& name) const;

    // Signs a site folder with the test key, as the publisher does with zarvo-sign-manifest.
    bool Sign(const std::string& folder, const std::string& key = {}) const;

private:
    bool Start(std::string* error);

    std::string m_strWork;
    std::string m_strCaFile;
    std::string m_strSigningKey;
    UpdateCrypto::PublicKey m_publicKey{};
    int m_nPort = 0;
    int m_pid = -1;
};

// Files of a test folder.
void WriteTextFile(const std::string& path, const std::string& text);
std::string ReadTextFile(const std::string& path);
std::string MakeTempFolder();
