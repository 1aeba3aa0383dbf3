#include "app/CSingleInstance.h"

#include "platform/ipc/InstanceSocketName.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QVariant>

namespace {
constexpr char kAck = 0x06;

QByteArray Frame(const std::string& text)
{
    QByteArray bytes;
    const auto n = std::uint32_t(text.size());
    for (int i = 0; i < 4; ++i)
        bytes.append(char((n >> (8 * i)) & 0xFF));
    bytes.append(text.data(), qsizetype(text.size()));
    return bytes;
}
} // namespace

CSingleInstance::CSingleInstance(QString name, QObject* parent)
    : QObject(parent), m_strName(name.isEmpty() ? DefaultName() : std::move(name))
{
}

CSingleInstance::~CSingleInstance() = default;

QString CSingleInstance::DefaultName()
{
    return QString::fromStdString(InstanceSocketName());
}

CSingleInstance::Role CSingleInstance::Start(const std::string& text, int timeoutMs)
{
    std::string why;
    if (!PrepareInstanceSocketFolder(m_strName.toStdString(), &why)) {
        qWarning("zarvo: no single-instance socket: %s", why.c_str());
        return Role::alone;
    }
    QLocalSocket socket;
    socket.connectToServer(m_strName);
    // A listener of another user gets no path of ours; its socket is taken over like a stale one.
    if (socket.waitForConnected(timeoutMs) && IsInstancePeerTrusted(int(socket.socketDescriptor()))) {
        socket.write(Frame(text));
        if (socket.waitForBytesWritten(timeoutMs)) {
            while (socket.bytesAvailable() < 1 && socket.waitForReadyRead(timeoutMs)) {
            }
            char answer = 0;
            if (socket.read(&answer, 1) == 1 && answer == kAck)
                return Role::forwarded;
        }
        // A server that takes the connection but never answers is hung, not gone: starting a
        // second full program beside it would break the one-instance rule, so give up.
        return Role::failed;
    }
    socket.abort();
    // Nobody listens: a socket file left by a crash is removed, then this start is the first.
    QLocalServer::removeServer(m_strName);
    return Listen() ? Role::first : Role::failed;
}

bool CSingleInstance::Listen()
{
    m_pServer = new QLocalServer(this);
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_pServer->listen(m_strName))
        return false;
    connect(m_pServer, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
    return true;
}

void CSingleInstance::OnNewConnection()
{
    while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
        // Only the user's own starts may make this program open files.
        if (!IsInstancePeerTrusted(int(socket->socketDescriptor()))) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->property("done").toBool())
                return;
            if (socket->bytesAvailable() < 4)
                return;
            QByteArray head = socket->peek(4);
            std::uint32_t n = 0;
            for (int i = 0; i < 4; ++i)
                n |= std::uint32_t(std::uint8_t(head[i])) << (8 * i);
            if (n > kMaxRequest) {
                socket->setProperty("done", true);
                socket->abort();
                return;
            }
            if (socket->bytesAvailable() < qint64(4 + n))
                return;
            socket->read(4);
            QByteArray body = socket->read(n);
            socket->setProperty("done", true);
            socket->write(&kAck, 1);
            socket->flush();
            if (m_receiver)
                m_receiver(std::string(body.constData(), std::size_t(body.size())));
        });
    }
}
