#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vz::test {

// A server program that a test starts on a loopback port of its own, with the
// system's /usr/bin/python3 (http.server, pyftpdlib or a script of the test).
// The object stops the server when it goes; a server that does not end on
// request is killed.
class LoopbackServer {
public:
    // `arguments` go to /usr/bin/python3; "{port}" in them stands for the port
    // chosen. The server must listen on 127.0.0.1.
    explicit LoopbackServer(QStringList arguments);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    // Starts the server and waits (bounded) until its port accepts
    // connections; a port another program took meanwhile is replaced by a new
    // one. False when the server does not come up (see log()).
    bool start(int timeoutMs = 60000);
    void stop();

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>"
    QString httpBase() const;
    // What the server wrote to its standard output and error.
    QString log() const;

private:
    bool startOnce(int timeoutMs);

    QStringList m_arguments;
    QProcess m_process;
    QTemporaryDir m_logDir;
    int m_port = 0;
};

// A free TCP port on 127.0.0.1 at the time of the call.
int freeLoopbackPort();

// Writes into `folder` a python script that answers every HTTP request with
// status 200 and a Content-Length of its second argument, sends only as many
// bytes as its third argument says and closes the connection. Its first
// argument is the port. A request for a name ending in ".sha256" is answered
// with 404 (no checksum published). Answers the script's path.
QString writeBreakingHttpScript(const QString &folder);

// Writes into `folder` a python script of a small FTP server with explicit
// TLS (AUTH TLS, PBSZ, PROT) and active and passive transfers, for uploads
// only. Arguments: port, root folder, certificate, key, user, password, then
// optionally "--no-tls" (AUTH is refused) or "--tls-required" (no login
// before AUTH). It prints every command it receives as one line, "TLS " or
// "PLAIN " in front of the command as it came (the password included, so
// that a test sees whether it went in clear), and "STORED <name> <bytes>
// <protection C or P>" for every file stored. Answers the script's path.
QString writeFtpsScript(const QString &folder);

} // namespace vz::test
