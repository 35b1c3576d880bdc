#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

// A local command channel through which another program of the same user can
// have this program carry out commands (the stand-in for a DDE server).
//
// The channel is a Unix socket "vazido-<name>" in the user's runtime folder
// (XDG_RUNTIME_DIR), which must belong to the user and be closed to everybody
// else; the socket itself is open to its owner only, and a connection whose
// peer runs as another user is closed at once.
//
// Protocol: UTF-8 lines ending in LF (a CR before it is dropped). A line is an
// action word, optionally followed by one blank and its argument:
//     INITIATE <topic>
//     EXECUTE <command text>
//     TERMINATE
// The channel answers every line with "1" (accepted) or "0" (refused) and LF.
// What is accepted is the handler's decision; a line longer than
// maxLineBytes is refused and ends the connection.

namespace vz::office {

struct ChannelRequest {
    quint64 conversation = 0; // the same for every line of one connection
    QString action;           // the action word as sent
    QString argument;         // the rest of the line after the first blank
};

class CommandChannel : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool(const ChannelRequest &)>;
    using Log = std::function<void(const QString &)>;

    static constexpr int maxLineBytes = 4096;

    explicit CommandChannel(QObject *parent = nullptr);
    ~CommandChannel() override;

    // Opens the channel under `name` (letters, digits, "-" and "_"). A socket
    // of the same name that nobody serves any more is replaced; one that
    // another program serves is not. False, with the reason in errorText(),
    // when the channel cannot be opened.
    bool listen(const QString &name, Handler handler);

    // Stops accepting connections; connections still open get the answers
    // they wait for and are then closed.
    void close();

    bool isListening() const;
    QString errorText() const { return m_error; }

    // Receives a German line for every refused connection (another user, a
    // line too long).
    void setLog(Log log) { m_log = std::move(log); }

    // The socket path for `name` in the user's runtime folder, empty when the
    // folder cannot be found or is not the user's own.
    static QString socketPath(const QString &name, QString *why = nullptr);

private:
    void accept();
    void readFrom(QLocalSocket *socket);

    QLocalServer *m_server = nullptr;
    Handler m_handler;
    Log m_log;
    QString m_error;
    QHash<QLocalSocket *, quint64> m_conversations;
    quint64 m_next = 1;
};

// The client side, blocking with bounded waits: for programs that drive a
// channel and for tests. Not for use in the thread that serves the channel.
class CommandChannelClient {
public:
    CommandChannelClient();
    ~CommandChannelClient();

    bool connectTo(const QString &name, int timeoutMs = 10000);
    // Sends one line and waits for the answer: true accepted, false refused,
    // no value when the channel closed or did not answer in time.
    std::optional<bool> request(const QString &action, const QString &argument = {}, int timeoutMs = 10000);
    // Sends raw bytes (for tests of malformed input) and waits for one answer.
    std::optional<bool> requestRaw(const QByteArray &bytes, int timeoutMs = 10000);
    // True when the channel has closed the connection (waits at most timeoutMs).
    bool waitClosed(int timeoutMs = 10000);
    void disconnect();

private:
    QLocalSocket *m_socket;
};

} // namespace vz::office
