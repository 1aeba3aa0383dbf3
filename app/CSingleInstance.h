#pragma once
// One running program per user. The first start listens on a per-user local socket; a later start
// connects, sends its file argument followed by "$" and ends as soon as the first has acknowledged
// it. A socket left behind by a crashed program answers nobody: it is removed and the new start
// becomes the first.
//
// The socket lies in a folder only the user may enter (PrepareInstanceSocketFolder), and both ends
// talk only to a peer of the same user: a connection from anyone else is dropped unread, and a
// socket that another user answers on is taken over like a stale one.
//
// Wire format of a request: a 4-byte little-endian length, then that many bytes of UTF-8 text; the
// answer is the one byte 0x06. Requests longer than kMaxRequest are refused unread.
#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QLocalServer;

class CSingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr std::uint32_t kMaxRequest = 64 * 1024;

    // name: the socket's name; empty means the per-user default (DefaultName).
    explicit CSingleInstance(QString name = {}, QObject* parent = nullptr);
    ~CSingleInstance() override;

    // The per-user socket the update program watches too (InstanceSocketName).
    static QString DefaultName();

    // alone: the socket's folder cannot be used (another user holds it), so this start runs without
    // the link: no later start can reach it, but nobody can keep it from starting either.
    enum class Role { first, forwarded, failed, alone };
    // Becomes the first instance, or forwards text to the running one and waits at most
    // timeoutMs for its acknowledgement. failed: neither could be done.
    Role Start(const std::string& text, int timeoutMs = 5000);

    // Called on the first instance with the text of every request, on the event loop.
    void SetReceiver(std::function<void(const std::string&)> receiver) { m_receiver = std::move(receiver); }

    const QString& GetName() const { return m_strName; }

private:
    bool Listen();
    void OnNewConnection();

    QString m_strName;
    QLocalServer* m_pServer = nullptr; // child of this object
    std::function<void(const std::string&)> m_receiver;
};
