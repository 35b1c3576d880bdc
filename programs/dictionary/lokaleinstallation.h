#pragma once

#include <QString>

#include <functional>

// A new local installation in a folder (the work of vazido_install): the data
// folder "dat" with its embedded SQLite database (every table of the
// dictionary, the installation record and the business year of today, see
// vazidoInstallationsZeilen), the lists folder "listen" with the shipped
// layouts it lacks (listen.h; a layout there stays as it is), then KORVA.INI
// with a random administrator id and password, the password stored only as a
// salted hash, and the folder of the system's programs (setting `prgpfad`:
// the folder of the running program, where vazido_install lies beside the
// others).
//
// Rights: a folder it creates (the installation folder, "dat", "listen") is
// for its owner only, and so are the database files and KORVA.INI; the
// layouts get the umask's rights; a folder that exists keeps its rights.
//
// Until the installation is complete the marker file
// lokaleInstallationMarke() stands in the installation folder: a run that
// finds it (an earlier one was stopped or killed) removes what that run made
// and installs anew. Without the marker an existing KORVA.INI or database is
// refused and left alone. A failed run leaves nothing of the installation.
// Two runs on one folder at once are kept apart by a lock file.

struct LokaleInstallation {
    QString kennung;  // the administrator's id: "ADM" and five characters
    QString passwort; // his password: ten characters, upper case
    QString fehler;   // the German message of a failure; empty when installed
};

// "vazido_install.unvollstaendig"
QString lokaleInstallationMarke();

// Installs into `ordner` (made when missing). `bekanntgeben` is called with
// the administrator once everything is written, before the marker goes, so
// that a run stopped before the password was shown counts as incomplete; when
// it answers false (the password could not be shown) the run fails.
// Test hooks of the data layer (vz::db::setTestHook):
// "installation.datenbankAngelegt" (the database is whole, KORVA.INI not yet
// written) and "installation.iniGeschrieben" (before `bekanntgeben`).
LokaleInstallation lokaleInstallationAnlegen(const QString &ordner,
                                             const std::function<bool(const LokaleInstallation &)> &bekanntgeben = {});
