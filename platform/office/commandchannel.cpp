/*
 * Carries commands as text lines over a Unix socket, with a server driven by the event loop and a
 * blocking client. listen() claims the socket path and restricts it, accept() lets in peers of the
 * same user and numbers them, and readFrom() passes each line to the handler and writes the
 * answer. The table of conversations ties these together: a socket is read only while it is listed
 * there. Both sides build the path with the same function, so they meet under the same name.
 */
#include "platform/office/commandchannel.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace vz::office {
namespace {

// The name becomes part of a file name. As neither "/" nor "." is allowed, it cannot lead out of
// the runtime folder.
bool plainName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return re.match(name).hasMatch();
}

// The user id of the program at the other end of a connected Unix socket.
std::optional<uid_t> peerUid(qintptr fd)
{
    struct ucred cred {};
    socklen_t len = sizeof cred;
    // The kernel supplies these credentials, so the peer cannot choose them by what it sends. A
    // closed socket has the descriptor -1 and yields no user.
    if (fd < 0 || getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
        return std::nullopt;
    return cred.uid;
}

bool ownerOnly(const QString &path)
{
    struct stat st {};
    // lstat() looks at the entry itself and does not follow a link. The mask 077 covers group and
    // others: 0600 passes, 0640 leaves 040 and fails.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && st.st_uid == geteuid()
        && (st.st_mode & 077) == 0;
}

} // namespace

CommandChannel::CommandChannel(QObject *parent) : QObject(parent) {}

CommandChannel::~CommandChannel()
{
    if (m_server)
        m_server->close();
}

QString CommandChannel::socketPath(const QString &name, QString *why)
{
    auto fail = [why](const QString &text) {
        if (why)
            *why = text;
        return QString();
    };
    if (!plainName(name))
        return fail(QStringLiteral("Der Name '%1' ist für einen Befehlskanal nicht zulässig.").arg(name));
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return fail(QStringLiteral("Der Laufzeitordner des Benutzers ist nicht bekannt."));
    struct stat st {};
    // The folder is checked before the socket exists, because it has to keep other users away
    // between bind and chmod in listen().
    if (::stat(QFile::encodeName(runtime).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()
        || (st.st_mode & 077) != 0)
        return fail(QStringLiteral("Der Laufzeitordner '%1' gehört nicht allein dem Benutzer.").arg(runtime));
    const QString path = runtime + QStringLiteral("/vazido-") + name;
    // The limit counts encoded bytes, not characters, and includes the closing null byte. With the
    // 108 bytes Linux has, a path of 107 still fits.
    if (QFile::encodeName(path).size() >= qsizetype(sizeof(sockaddr_un::sun_path)))
        return fail(QStringLiteral("Der Pfad des Befehlskanals '%1' ist zu lang.").arg(path));
    return path;
}

bool CommandChannel::listen(const QString &name, Handler handler)
{
    m_error.clear();
    if (isListening()) {
        m_error = QStringLiteral("Der Befehlskanal '%1' ist bereits geöffnet.").arg(name);
        return false;
    }
    QString why;
    const QString path = socketPath(name, &why);
    if (path.isEmpty()) {
        m_error = why;
        return false;
    }
    // The server object is kept after close() and used again, so the signal is connected once and
    // accept() does not run twice for each connection.
    if (!m_server) {
        m_server = new QLocalServer(this);
        // No socket options: with them the socket is made elsewhere and moved
        // into place, over a socket another program serves. A plain bind
        // refuses a name in use; the runtime folder keeps others out until
        // the socket is restricted below.
        connect(m_server, &QLocalServer::newConnection, this, &CommandChannel::accept);
    }
    if (!m_server->listen(path)) {
        if (m_server->serverError() != QAbstractSocket::AddressInUseError) {
            m_error = QStringLiteral("Der Befehlskanal '%1' konnte nicht geöffnet werden.").arg(name);
            return false;
        }
        // An address in use may belong to a running program or be a file left over from one that
        // ended. Only a connection attempt tells them apart, and the file may be removed only when
        // nobody answers.
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(1000)) {
            probe.abort();
            m_error = QStringLiteral("Der Befehlskanal '%1' wird bereits von einem anderen Programm bedient.").arg(name);
            return false;
        }
        QLocalServer::removeServer(path); // left behind by a program that ended
        if (!m_server->listen(path)) {
            m_error = QStringLiteral("Der Befehlskanal '%1' konnte nicht geöffnet werden.").arg(name);
            return false;
        }
    }
    ::chmod(QFile::encodeName(path).constData(), 0600);
    // Checks the resulting state instead of the return value of chmod(), so the owner and the file
    // actually at the path are covered too.
    if (!ownerOnly(path)) {
        m_server->close();
        m_error = QStringLiteral("Der Befehlskanal '%1' lässt sich nicht auf den Benutzer beschränken.").arg(name);
        return false;
    }
    // Set only once the channel is open, so a failed call leaves the earlier handler in place. New
    // connections are reported through the event loop, hence not before this line.
    m_handler = std::move(handler);
    return true;
}

bool CommandChannel::isListening() const { return m_server && m_server->isListening(); }

void CommandChannel::close()
{
    if (m_server)
        m_server->close();
    // Queued, so that an answer being written when close() is called still goes out.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Works on a copy of the keys: disconnecting may emit disconnected() at once, and its
            // handler removes the entry from the table.
            const auto sockets = m_conversations.keys();
            for (QLocalSocket *s : sockets)
                s->disconnectFromServer();
        },
        Qt::QueuedConnection);
}

void CommandChannel::accept()
{
    // One signal can stand for several waiting connections, so all of them are fetched.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        const std::optional<uid_t> uid = peerUid(socket->socketDescriptor());
        if (!uid || *uid != geteuid()) {
            if (m_log)
                m_log(uid ? QStringLiteral("Befehlskanal: Verbindung des Benutzers %1 abgelehnt.").arg(*uid)
                          : QStringLiteral("Befehlskanal: Verbindung eines unbekannten Benutzers abgelehnt."));
            // The peer gets no answer line. The socket was never entered in the table, so nothing
            // is read from it.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Must come before any reading, since readFrom() ignores sockets that are not listed.
        // Numbers start at 1, so the default 0 of a request never denotes a connection.
        m_conversations.insert(socket, m_next++);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            m_conversations.remove(socket);
            // The socket is still emitting its signal here, so it must not be deleted directly.
            socket->deleteLater();
        });
        // Data that arrived before readyRead was connected might not be announced again.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void CommandChannel::readFrom(QLocalSocket *socket)
{
    // The handler is outside code and may cause the socket to be deleted, even together with this
    // channel; the guard then becomes null.
    QPointer<QLocalSocket> guard(socket);
    // Ending the connection is part of the refusal: the rest of an overlong line would otherwise
    // be read as a new command.
    auto refuseAndEnd = [&](const QString &logText) {
        if (m_log)
            m_log(logText);
        socket->write("0\n");
        socket->flush();
        socket->disconnectFromServer();
    };
    while (guard && m_conversations.contains(socket)) {
        if (!socket->canReadLine()) {
            // An unfinished line normally just waits for more data. The limit keeps a peer that
            // never sends LF from filling the buffer without end.
            if (socket->bytesAvailable() > maxLineBytes)
                refuseAndEnd(QStringLiteral("Befehlskanal: zu lange Zeile abgelehnt."));
            return;
        }
        // The two extra bytes leave room for CR and LF after 4096 bytes of text. A line that does
        // not fit comes back without its LF, which the next check catches.
        QByteArray line = socket->readLine(qint64(maxLineBytes) + 2);
        if (!line.endsWith('\n')) {
            refuseAndEnd(QStringLiteral("Befehlskanal: zu lange Zeile abgelehnt."));
            return;
        }
        line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        // Stateless, because each line is complete in itself: a character cut off at the end
        // counts as an error and is not carried into the next line.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(line);
        bool accepted = false;
        // Only meaningful after the assignment above, which performs the decoding. A faulty line
        // is answered with "0" without asking the handler, and the connection stays open.
        if (utf8.hasError()) {
            if (m_log)
                m_log(QStringLiteral("Befehlskanal: Zeile ohne gültiges UTF-8 abgelehnt."));
        } else {
            ChannelRequest request;
            request.conversation = m_conversations.value(socket);
            // Only the first blank separates: "EXECUTE [CharLeft 3]" gives the action "EXECUTE"
            // and the argument "[CharLeft 3]".
            const qsizetype blank = text.indexOf(QLatin1Char(' '));
            request.action = blank < 0 ? text : text.left(blank);
            request.argument = blank < 0 ? QString() : text.mid(blank + 1);
            accepted = m_handler ? m_handler(request) : false;
            // Must stand before any further use of the socket or of members, as both may be gone
            // after the handler.
            if (!guard)
                return;
            // Ends the connection whatever the handler decided; its decision only sets the answer.
            // Lines that follow in the buffer are not read.
            if (request.action == QLatin1String("TERMINATE")) {
                socket->write(accepted ? "1\n" : "0\n");
                socket->flush();
                socket->disconnectFromServer();
                return;
            }
        }
        socket->write(accepted ? "1\n" : "0\n");
        socket->flush();
    }
}

// ---- client -----------------------------------------------------------------

CommandChannelClient::CommandChannelClient() : m_socket(new QLocalSocket) {}

CommandChannelClient::~CommandChannelClient()
{
    m_socket->abort();
    delete m_socket;
}

bool CommandChannelClient::connectTo(const QString &name, int timeoutMs)
{
    const QString path = CommandChannel::socketPath(name);
    if (path.isEmpty())
        return false;
    m_socket->connectToServer(path);
    return m_socket->waitForConnected(timeoutMs);
}

std::optional<bool> CommandChannelClient::request(const QString &action, const QString &argument, int timeoutMs)
{
    QByteArray line = action.toUtf8();
    // A null argument sends the bare action, while an empty one that is not null still adds the
    // blank. The argument must not contain LF, since the channel would take the rest as another
    // line and answer it separately.
    if (!argument.isNull())
        line += ' ' + argument.toUtf8();
    return requestRaw(line + '\n', timeoutMs);
}

std::optional<bool> CommandChannelClient::requestRaw(const QByteArray &bytes, int timeoutMs)
{
    if (m_socket->state() != QLocalSocket::ConnectedState)
        return std::nullopt;
    // One deadline covers writing and reading together, so the two waits do not add up to twice
    // the timeout.
    QDeadlineTimer deadline(timeoutMs);
    m_socket->write(bytes);
    while (m_socket->bytesToWrite() > 0)
        if (!m_socket->waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
    while (!m_socket->canReadLine()) {
        if (deadline.hasExpired() || !m_socket->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return std::nullopt;
    }
    // Takes one answer per call. If the bytes held several lines, the later answers stay buffered
    // for the following calls.
    const QByteArray answer = m_socket->readLine().trimmed();
    if (answer == "1")
        return true;
    if (answer == "0")
        return false;
    return std::nullopt;
}

bool CommandChannelClient::waitClosed(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (m_socket->state() != QLocalSocket::UnconnectedState) {
        if (deadline.hasExpired())
            return false;
        m_socket->waitForDisconnected(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    return true;
}

// Lets data still waiting to be written go out first, unlike the abort() in the destructor.
void CommandChannelClient::disconnect() { m_socket->disconnectFromServer(); }

} // namespace vz::office
