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

// Writes `script` into `folder` under `name`; its path, empty on failure.
QString writeScript(const QString &folder, const QString &name, const QByteArray &script)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(script) != script.size())
        return {};
    f.close();
    return path;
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
    return writeScript(folder, QStringLiteral("breaking_server.py"), script);
}

QString writeFtpsScript(const QString &folder)
{
    const QByteArray script = QByteArrayLiteral(R"PY(import os, socket, ssl, sys, threading
port, root, cert, key, user, password = sys.argv[1:7]
no_tls = "--no-tls" in sys.argv[7:]
tls_required = "--tls-required" in sys.argv[7:]
ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.load_cert_chain(cert, key)
lock = threading.Lock()

def out(text):
    with lock:
        print(text, flush=True)

def session(c):
    f = c.makefile("rwb")
    state = {"tls": False, "prot": "C", "pasv": None, "port": None, "user": None, "ok": False, "cwd": root}
    def send(line):
        f.write((line + "\r\n").encode())
        f.flush()
    send("220 bereit")
    while True:
        raw = f.readline()
        if not raw:
            return
        line = raw.decode("utf-8", "replace").rstrip("\r\n")
        out(("TLS " if state["tls"] else "PLAIN ") + line)
        cmd, _, arg = line.partition(" ")
        cmd = cmd.upper()
        if cmd == "AUTH":
            if no_tls or arg.upper() not in ("TLS", "SSL"):
                send("504 kein TLS")
                continue
            send("234 TLS")
            c = ctx.wrap_socket(c, server_side=True)
            f = c.makefile("rwb")
            state["tls"] = True
        elif cmd == "PBSZ":
            send("200 PBSZ=0")
        elif cmd == "PROT":
            state["prot"] = arg.upper()
            send("200 ok")
        elif cmd == "USER":
            if tls_required and not state["tls"]:
                send("530 TLS erforderlich")
                continue
            state["user"] = arg
            send("331 Passwort")
        elif cmd == "PASS":
            state["ok"] = state["user"] == user and arg == password
            send("230 angemeldet" if state["ok"] else "530 abgelehnt")
        elif not state["ok"] and cmd != "QUIT":
            send("530 nicht angemeldet")
        elif cmd == "PWD":
            send('257 "/"')
        elif cmd == "CWD":
            target = os.path.join(state["cwd"], arg)
            if os.path.isdir(target):
                state["cwd"] = target
                send("250 ok")
            else:
                send("550 fehlt")
        elif cmd == "TYPE":
            send("200 ok")
        elif cmd in ("EPSV", "PASV"):
            p = socket.socket()
            p.bind(("127.0.0.1", 0))
            p.listen(1)
            state["pasv"] = p
            n = p.getsockname()[1]
            send("229 passiv (|||%d|)" % n if cmd == "EPSV" else "227 passiv (127,0,0,1,%d,%d)" % (n >> 8, n & 255))
        elif cmd == "EPRT":
            parts = arg.split(arg[0])
            state["port"] = (parts[2], int(parts[3]))
            send("200 ok")
        elif cmd == "PORT":
            n = arg.split(",")
            state["port"] = (".".join(n[:4]), int(n[4]) * 256 + int(n[5]))
            send("200 ok")
        elif cmd == "STOR":
            send("150 los")
            if state["pasv"] is not None:
                d, _ = state["pasv"].accept()
                state["pasv"].close()
                state["pasv"] = None
            else:
                d = socket.create_connection(state["port"])
            if state["prot"] == "P":
                d = ctx.wrap_socket(d, server_side=True)
            data = b""
            while True:
                try:
                    b = d.recv(65536)
                except ssl.SSLError:
                    break
                if not b:
                    break
                data += b
            d.close()
            with open(os.path.join(state["cwd"], arg), "wb") as w:
                w.write(data)
            out("STORED %s %d %s" % (arg, len(data), state["prot"]))
            send("226 gespeichert")
        elif cmd == "QUIT":
            send("221 tschuess")
            return
        else:
            send("502 unbekannt")

def guarded(c):
    try:
        session(c)
    except Exception as e:
        out("ERROR %r" % e)
    finally:
        c.close()

s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", int(port)))
s.listen(8)
while True:
    c, _ = s.accept()
    threading.Thread(target=guarded, args=(c,), daemon=True).start()
)PY");
    return writeScript(folder, QStringLiteral("ftps_server.py"), script);
}

} // namespace vz::test
