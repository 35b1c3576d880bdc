#include "tests/support/tools.h"

#include <QProcess>
#include <QStandardPaths>

namespace vz::test {

QString sourceRoot()
{
    return QStringLiteral(VAZIDO_SOURCE_DIR);
}

ToolRun runTool(const QString &program, const QStringList &arguments, const QString &workDir)
{
    ToolRun run;
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return run;
    run.found = true;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(workDir);
    p.start(path, arguments);
    if (!p.waitForStarted(-1))
        return run;
    run.started = true;
    p.closeWriteChannel();
    p.waitForFinished(-1);
    run.output = p.readAll();
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return run;
}

QString makeTestCertificate(const QString &folder)
{
    const QString cert = folder + QStringLiteral("/server.crt");
    const QString key = folder + QStringLiteral("/server.key");
    const ToolRun run = runTool(QStringLiteral("openssl"),
                                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                                 QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                 QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                                 QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert, QStringLiteral("-days"),
                                 QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                                 QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")},
                                folder);
    return run.exitCode == 0 ? cert : QString();
}

} // namespace vz::test
