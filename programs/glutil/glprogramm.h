#pragma once

#include <QString>
#include <QStringList>

// Outside programs: started as a process with an argument list, never
// through a shell, and only when the named file exists.

// The program file that cProgramm names: a path as a setting holds it
// (resolved with glLokalerPfad, a relative one against the installation
// folder) or a bare file name in the working folder. Empty, after glFehler
// "Das Programm '<path>' ist nicht vorhanden.", when there is no such file.
QString glProgrammDatei(const QString &cProgramm);

// Starts the program that cProgramm names (see glProgrammDatei) with the
// arguments given, in the working folder, without waiting for it to end.
// False, after a German message, when the file is missing or the program
// cannot be started.
bool glProgrammStarten(const QString &cProgramm, const QStringList &argumente = {});
