#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <sys/types.h>

// A program of the system started by another one logs in as the same user:
// its command line holds the user id and the tenant (settings) folder, as two
// arguments; the password comes on the started program's standard input, a
// pipe that only the started program can read. It never stands on a command
// line, where every user of the machine can read it, nor in a file.
//
// The channel holds the line "VAZIDO-ANMELDUNG", then the password as UTF-8
// and a line feed, and is closed by the starting program at once. A user who
// was logged in by the account name hands over no password: the channel then
// stays empty and the started program runs its own login step.

// What a started program was given.
struct StartUebergabe {
    QString kennwort;
    QString ordner;
    // The password from the channel; empty when none was handed over.
    QString passwort;
};

// Starts the program that cProgramm names (glProgrammDatei: missing is
// reported) in the working folder, without waiting, with `kennwort` and
// `ordner` as its two arguments and `passwort` on its channel. False, after a
// German message, when it cannot be started. `pid`, when given, receives the
// started process's id.
bool glProgrammMitAnmeldungStarten(const QString &cProgramm, const QString &kennwort, const QString &passwort,
                                   const QString &ordner, pid_t *pid = nullptr);

// Reads what the starting program handed over: `argumente` are the program's
// arguments after its name; exactly two (user id and folder) ask for the
// login without the form. The password is read from the file descriptor
// `kanal` (standard input) unless it is a terminal (a person typed the
// command); the channel is closed afterwards (standard input then reads from
// /dev/null). A channel that gives nothing within `warteMs`, or whose first
// line is not "VAZIDO-ANMELDUNG", hands over no password. No value without
// the two arguments.
std::optional<StartUebergabe> glUebergabeLesen(const QStringList &argumente, int kanal = 0, int warteMs = 5000);
