/*
 * Runs a real HTTPS server in a child process for the updater tests. The first Get makes the work
 * folder, certificates and signing keys with openssl, forks the Python server and learns its port
 * from the first line the child prints. Later calls return the same server, or null again after a
 * failed start. Tests then make a folder below the served root, fill it, sign it and fetch it
 * through the matching address. StopAll, run once all tests are done, ends the child before
 * deleting its files.
 */
#include "UpdateTestServer.h"

#include "tests/support/RunPython.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#ifndef ZARVO_SIGN_MANIFEST_PROGRAM
#error "the tests need the path of zarvo-sign-manifest"
#endif

namespace {

std::string g_error;
std::unique_ptr<CUpdateTestServer> g_server;
// Set before the start is attempted, so a failed start is not repeated by every test that asks for
// the server.
bool g_tried = false;

bool Run(const std::string& command)
{
    int rc = std::system((command + " >/dev/null 2>&1").c_str());
    // std::system returns a wait status, not the exit code: -1 means no child was made, and a
    // command ended by a signal counts as failed.
    return rc != -1 && WIFEXITED(rc) && WEXITSTATUS(rc) == 0;
}

// Stops the server when the test program ends, whatever test started it.
class StopServerAtEnd : public ::testing::Environment {
public:
    void TearDown() override { CUpdateTestServer::StopAll(); }
};
// Registered while globals are initialised, before the tests run. GoogleTest owns the environment
// object and deletes it.
const auto* g_environment = ::testing::AddGlobalTestEnvironment(new StopServerAtEnd);

} // namespace

// Makes missing parent folders and replaces an existing file. Binary mode keeps line ends as
// given, so the bytes on disk are the bytes of the text.
void WriteTextFile(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadTextFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string MakeTempFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp writes the chosen name over the X characters in this buffer, so the pattern itself
    // is the result; on failure the result is empty.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zarvo-updater-test-XXXXXX";
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

CUpdateTestServer* CUpdateTestServer::Get()
{
    if (!g_tried) {
        g_tried = true;
        auto server = std::make_unique<CUpdateTestServer>();
        if (server->Start(&g_error))
            g_server = std::move(server);
    }
    return g_server.get();
}

const std::string& CUpdateTestServer::Error()
{
    return g_error;
}

void CUpdateTestServer::StopAll()
{
    // Waiting after the signal reaps the child and ensures it has ended before its folder goes.
    if (g_server && g_server->m_pid > 0) {
        ::kill(g_server->m_pid, SIGTERM);
        ::waitpid(g_server->m_pid, nullptr, 0);
        g_server->m_pid = -1;
    }
    if (g_server && !g_server->m_strWork.empty()) {
        // The error code overload keeps a failed removal from throwing during teardown.
        std::error_code ec;
        std::filesystem::remove_all(g_server->m_strWork, ec);
    }
    g_server.reset();
}

// On failure the reason goes to error, which must not be null.
bool CUpdateTestServer::Start(std::string* error)
{
    m_strWork = MakeTempFolder();
    if (m_strWork.empty()) {
        *error = "no temporary folder";
        return false;
    }
    const std::string w = m_strWork;
    std::filesystem::create_directories(w + "/root");
    // Clients that connect to a numeric address look for it as an IP entry among the alternative
    // names, not in the common name.
    WriteTextFile(w + "/server.ext", "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n");
    // A test authority of its own, made now: nothing of it outlives the test program.
    const std::string commands[] = {
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=ZarvoTestCA"
        " -keyout " +
            w + "/ca.key -out " + w + "/ca.crt",
        "openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=127.0.0.1 -keyout " + w +
            "/server.key -out " + w + "/server.csr",
        "openssl x509 -req -in " + w + "/server.csr -CA " + w + "/ca.crt -CAkey " + w +
            "/ca.key -CAcreateserial -days 2"
            " -extfile " +
            w + "/server.ext -out " + w + "/server.crt",
        "openssl genpkey -algorithm ed25519 -out " + w + "/signing.pem",
        "openssl genpkey -algorithm ed25519 -out " + w + "/other.pem",
    };
    // The order counts: the server certificate needs the authority and the request made by the
    // commands before it.
    for (const auto& c : commands)
        if (!Run(c)) {
            *error = "failed: " + c;
            return false;
        }
    m_strCaFile = w + "/ca.crt";
    m_strSigningKey = w + "/signing.pem";
    // Derived from the key file that Sign uses by default, so the two always belong together.
    auto key = UpdateCrypto::PublicKeyOfPrivateKeyFile(m_strSigningKey, error);
    if (!key)
        return false;
    m_publicKey = *key;

    // The child's standard output becomes the write end, over which it reports its port.
    int out[2];
    if (::pipe(out) != 0) {
        *error = "no pipe";
        return false;
    }
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        // These strings must live until execlp has taken their pointers. It returns only on
        // failure, and _exit then leaves without running the exit handlers or flushing the buffers
        // copied from the test program.
        std::string root = w + "/root", cert = w + "/server.crt", keyFile = w + "/server.key";
        // The distribution's interpreter: a version manager's shim on the search path takes seconds
        // to start, and every test program that serves updates starts one.
        ::execlp(PythonInterpreter(), "python3", ZARVO_UPDATER_TEST_SERVER, "--root", root.c_str(), "--cert",
                 cert.c_str(), "--key", keyFile.c_str(), "--lifetime", "600", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    if (pid < 0) {
        ::close(out[0]);
        *error = "cannot start the server";
        return false;
    }
    m_pid = pid;
    // Blocks until the server has printed a line. The parent closed its own write end above, so a
    // child that dies early gives end of file instead of a hang; the line stays empty, atoi yields
    // 0 and the start fails.
    std::string line;
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    ::close(out[0]);
    m_nPort = std::atoi(line.c_str());
    if (m_nPort <= 0) {
        *error = "the server did not start";
        return false;
    }
    return true;
}

std::string CUpdateTestServer::MakeSiteFolder(const std::string& name) const
{
    std::string folder = m_strWork + "/root/" + name + "/Update/Zarvo";
    std::filesystem::create_directories(folder);
    return folder;
}

// The path mirrors MakeSiteFolder below the served root, without a slash at the end.
std::string CUpdateTestServer::BaseAddress(const std::string& name) const
{
    return "https://127.0.0.1:" + std::to_string(m_nPort) + "/" + name + "/Update/Zarvo";
}

// An empty key means the server's own signing key, whose public half is GetPublicKey. Signing with
// another key gives a signature that does not match it.
bool CUpdateTestServer::Sign(const std::string& folder, const std::string& key) const
{
    return Run(std::string(ZARVO_SIGN_MANIFEST_PROGRAM) + " --key " + (key.empty() ? m_strSigningKey : key) + " " +
               folder);
}
