#include "tests/support/loopbackserver.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vz::test {
namespace {

bool portAccepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(quint16(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

} // namespace

int freeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = 0;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

LoopbackServer::LoopbackServer(QStringList arguments) : m_arguments(std::move(arguments)) {}

LoopbackServer::~LoopbackServer() { stop(); }

bool LoopbackServer::start(int timeoutMs)
{
    for (int attempt = 0; attempt < 3; ++attempt)
        if (startOnce(timeoutMs))
            return true;
    return false;
}

bool LoopbackServer::startOnce(int timeoutMs)
{
    stop();
    m_port = freeLoopbackPort();
    if (m_port == 0)
        return false;
    QStringList args;
    for (QString a : m_arguments)
        args << a.replace(QLatin1String("{port}"), QString::number(m_port));
    m_process.setProgram(QStringLiteral("/usr/bin/python3"));
    m_process.setArguments(args);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardOutputFile(m_logDir.filePath(QStringLiteral("server.log")), QIODevice::Append);
    m_process.start();
    if (!m_process.waitForStarted(timeoutMs))
        return false;
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (m_process.state() != QProcess::Running)
            return false; // the port was taken meanwhile, or the server failed
        if (portAccepts(m_port))
            return true;
        QThread::msleep(50);
    }
    stop();
    return false;
}

void LoopbackServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

QString LoopbackServer::httpBase() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

QString LoopbackServer::log() const
{
    QFile f(m_logDir.filePath(QStringLiteral("server.log")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QString writeBreakingHttpScript(const QString &folder)
{
    const QByteArray script = QByteArrayLiteral(R"PY(import socket, sys
port = int(sys.argv[1])
announced = int(sys.argv[2])
sent = int(sys.argv[3])
s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", port))
s.listen(8)
while True:
    c, _ = s.accept()
    try:
        c.settimeout(10)
        request = b""
        while b"\r\n\r\n" not in request:
            chunk = c.recv(4096)
            if not chunk:
                break
            request += chunk
        line = request.split(b"\r\n", 1)[0]
        if line.split(b" ")[1:2] and line.split(b" ")[1].endswith(b".sha256"):
            c.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
        elif request:
            head = ("HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\n"
                    "Content-Length: %d\r\nConnection: close\r\n\r\n" % announced).encode()
            c.sendall(head + b"x" * sent)
    except Exception:
        pass
    finally:
        try:
            c.shutdown(socket.SHUT_RDWR)
        except Exception:
            pass
        c.close()
)PY");
    const QString path = folder + QStringLiteral("/breaking_server.py");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(script) != script.size())
        return {};
    f.close();
    return path;
}

} // namespace vz::test
