#include "app/CSingleInstance.h"
#include "app/CSimulatorApp.h"

#include "tests/support/CForeignUserListener.h"
#include "tests/support/QtTestApp.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocalServer>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
// The second start runs in a process of its own: this test program again, with only the child
// test below and the text to forward in the environment.
constexpr const char* kChildText = "ZARVO_SECOND_START_TEXT";
constexpr const char* kChildSocket = "ZARVO_SECOND_START_SOCKET";

constexpr const char* kChildFolder = "ZARVO_SECOND_START_FOLDER";

// A folder of this test process that only its user may enter, as the socket's folder must be.
const std::string& PrivateFolder()
{
    static const struct Folder {
        std::string path;
        Folder()
        {
            std::string pattern = (std::filesystem::temp_directory_path() / "zarvo-si-XXXXXX").string();
            if (::mkdtemp(pattern.data()))
                path = pattern;
        }
        ~Folder()
        {
            std::error_code ec;
            if (!path.empty())
                std::filesystem::remove_all(path, ec);
        }
    } folder;
    return folder.path;
}

QString SocketName(const char* tag)
{
    return QString::fromStdString(PrivateFolder() + "/" + tag);
}

// Runs the second start with the text and keeps this process's event loop going meanwhile, as the
// running program's would. Returns the child's exit code. The child runs the test named by body,
// in folder when one is given.
int RunSecondStart(const QString& socket, const std::string& text,
                   const char* body = "SecondStartChild.ForwardsItsText", const std::string& folder = {})
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildText, QString::fromStdString(text));
    env.insert(kChildSocket, socket);
    if (!folder.empty())
        env.insert(kChildFolder, QString::fromStdString(folder));
    // The child runs the one test named, whatever shard of the test program this run is.
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&child, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer guard; // only so a broken child cannot hang the test run
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QString::fromUtf8(body)});
    guard.start(60000);
    loop.exec();
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
        return -1;
    }
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

// A socket file bound at the name and not yet listening, as a crashed program leaves it; the
// descriptor, or -1.
int BindSocketFile(const QString& name)
{
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray path = name.toLocal8Bit();
    std::strncpy(addr.sun_path, path.constData(), sizeof addr.sun_path - 1);
    ::unlink(addr.sun_path);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override { EnsureQtApplication(); }

    // Makes the first instance on the socket tagged tag; what later starts forward to it is kept
    // in m_received.
    void StartFirst(const char* tag, int timeoutMs = 5000)
    {
        m_name = SocketName(tag);
        m_pFirst = std::make_unique<CSingleInstance>(m_name);
        ASSERT_EQ(m_pFirst->Start("$", timeoutMs), CSingleInstance::Role::first);
        m_pFirst->SetReceiver([this](const std::string& t) { m_received.push_back(t); });
    }

    QString m_name;
    std::unique_ptr<CSingleInstance> m_pFirst;
    std::vector<std::string> m_received;
};
} // namespace

// Not a test of its own: the body of the second process.
TEST(SecondStartChild, ForwardsItsText)
{
    const char* text = std::getenv(kChildText);
    const char* socket = std::getenv(kChildSocket);
    if (!text || !socket)
        GTEST_SKIP() << "runs only as the second start of SingleInstance tests";
    EnsureQtApplication();
    CSingleInstance second(QString::fromUtf8(socket));
    EXPECT_EQ(second.Start(text), CSingleInstance::Role::forwarded);
}

// The body of a second start of the whole program, run in the folder it is given.
TEST(SecondStartChild, StartsTheProgramInItsFolder)
{
    const char* text = std::getenv(kChildText);
    const char* socket = std::getenv(kChildSocket);
    const char* folder = std::getenv(kChildFolder);
    if (!text || !socket || !folder)
        GTEST_SKIP() << "runs only as the second start of SingleInstance tests";
    EnsureQtApplication();
    ASSERT_EQ(::chdir(folder), 0);
    ::setenv("ZARVO_INSTANCE_SOCKET", socket, 1);
    CSimulatorApp app;
    EXPECT_EQ(app.Start(text), CSimulatorApp::StartResult::forwarded);
}

TEST_F(SingleInstance, SecondStartForwardsItsFileAndEnds)
{
    StartFirst("fwd");

    EXPECT_EQ(RunSecondStart(m_name, "/home/u/회로 1.CPG$"), 0);
    EXPECT_EQ(RunSecondStart(m_name, "$"), 0); // a start without a file
    EXPECT_EQ(m_received, (std::vector<std::string>{"/home/u/회로 1.CPG$", "$"}));
}

TEST_F(SingleInstance, SocketLeftByACrashIsTakenOver)
{
    // A socket file nobody listens on, as a crashed program leaves it.
    const int fd = BindSocketFile(SocketName("stale"));
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_TRUE(std::filesystem::exists(SocketName("stale").toStdString()));

    StartFirst("stale", 1000);
    // And it is the first now: another start is forwarded to it.
    EXPECT_EQ(RunSecondStart(m_name, "/p/x.EPJ$"), 0);
    EXPECT_EQ(m_received, std::vector<std::string>{"/p/x.EPJ$"});
}

TEST_F(SingleInstance, RelativePathIsForwardedInFull)
{
    StartFirst("relative");
    // The second start runs in another folder than the first: the name alone would be read there.
    const std::string folder = PrivateFolder() + "/elsewhere";
    std::filesystem::create_directories(folder);

    EXPECT_EQ(RunSecondStart(m_name, "sub/회로 1.CPG", "SecondStartChild.StartsTheProgramInItsFolder", folder), 0);
    EXPECT_EQ(m_received, std::vector<std::string>{folder + "/sub/회로 1.CPG$"});
}

TEST_F(SingleInstance, SocketAnsweredByAnotherUserGetsNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can answer as another user here";
    const QString name = SocketName("foreign");
    CForeignUserListener foreign;
    ASSERT_TRUE(foreign.Start(name.toStdString()));

    CSingleInstance start(name);
    const CSingleInstance::Role role = start.Start("/home/victim/secret.EPJ$", 2000);
    const std::string leaked = foreign.Stop();

    EXPECT_EQ(role, CSingleInstance::Role::first);
    EXPECT_EQ(leaked, "");
}
