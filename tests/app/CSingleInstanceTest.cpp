#include "app/CSingleInstance.h"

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
#include <string>
#include <vector>

namespace {
// The second start runs in a process of its own: this test program again, with only the child
// test below and the text to forward in the environment.
constexpr const char* kChildText = "ZARVO_SECOND_START_TEXT";
constexpr const char* kChildSocket = "ZARVO_SECOND_START_SOCKET";

QString SocketName(const char* tag)
{
    return QString::fromStdString(
        (std::filesystem::temp_directory_path() / ("zarvo-si-" + std::to_string(::getpid()) + "-" + tag)).string());
}

// Runs the second start with the text and keeps this process's event loop going meanwhile, as the
// running program's would. Returns the child's exit code.
int RunSecondStart(const QString& socket, const std::string& text)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildText, QString::fromStdString(text));
    env.insert(kChildSocket, socket);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&child, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer guard; // only so a broken child cannot hang the test run
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SecondStartChild.ForwardsItsText")});
    guard.start(60000);
    loop.exec();
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
        return -1;
    }
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}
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

TEST(SingleInstance, SecondStartForwardsItsFileAndEnds)
{
    EnsureQtApplication();
    const QString name = SocketName("fwd");
    CSingleInstance first(name);
    ASSERT_EQ(first.Start("ignored$"), CSingleInstance::Role::first);
    std::vector<std::string> received;
    first.SetReceiver([&](const std::string& t) { received.push_back(t); });

    EXPECT_EQ(RunSecondStart(name, "/home/u/회로 1.CPG$"), 0);
    EXPECT_EQ(RunSecondStart(name, "$"), 0); // a start without a file
    EXPECT_EQ(received, (std::vector<std::string>{"/home/u/회로 1.CPG$", "$"}));
}

TEST(SingleInstance, SocketLeftByACrashIsTakenOver)
{
    EnsureQtApplication();
    const QString name = SocketName("stale");
    // A socket file nobody listens on, as a crashed program leaves it.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray path = name.toLocal8Bit();
    std::strncpy(addr.sun_path, path.constData(), sizeof addr.sun_path - 1);
    ::unlink(addr.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
    ASSERT_TRUE(std::filesystem::exists(path.toStdString()));

    CSingleInstance start(name);
    EXPECT_EQ(start.Start("$", 1000), CSingleInstance::Role::first);
    // And it is the first now: another start is forwarded to it.
    std::vector<std::string> received;
    start.SetReceiver([&](const std::string& t) { received.push_back(t); });
    EXPECT_EQ(RunSecondStart(name, "/p/x.EPJ$"), 0);
    EXPECT_EQ(received, std::vector<std::string>{"/p/x.EPJ$"});
}
