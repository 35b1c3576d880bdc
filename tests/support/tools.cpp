#include "tests/support/tools.h"

#include <QProcess>
#include <QStandardPaths>

namespace vz::test {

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

QString sourceRoot()
{
    return QStringLiteral(VAZIDO_SOURCE_DIR);
}

} // namespace vz::test
