#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vz::test {

// Runs a program of this machine (found on PATH) with an argument list, no
// shell, in `workDir`, and waits for it however long it takes.
struct ToolRun {
    bool found = false;   // the program exists
    bool started = false;
    int exitCode = -1;
    QByteArray output;    // standard output and error together
};
ToolRun runTool(const QString &program, const QStringList &arguments, const QString &workDir);

// The project's source folder (the files the tests read: the shipped layouts,
// the table dictionary), whatever folder the test runs in.
QString sourceRoot();

} // namespace vz::test
