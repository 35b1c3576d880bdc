#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vz::test {

// The project's source folder (listen/, programs/dictionary/tables/, ...).
QString sourceRoot();

// Runs a program of this machine (found on PATH) with an argument list, no
// shell, in `workDir`, and waits for it however long it takes.
struct ToolRun {
    bool found = false;   // the program exists
    bool started = false;
    int exitCode = -1;
    QByteArray output;    // standard output and error together
};
ToolRun runTool(const QString &program, const QStringList &arguments, const QString &workDir);

// A self-signed certificate for 127.0.0.1 and localhost, valid for two days,
// made by openssl in `folder` ("server.crt" and "server.key", PEM). The
// certificate's path, empty when openssl is missing or failed.
QString makeTestCertificate(const QString &folder);

} // namespace vz::test
