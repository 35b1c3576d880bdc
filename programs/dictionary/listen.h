#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The report layouts every installation gets: the layouts of the project's
// lists folder (listen/*.frx, the render tool's sample aside), embedded into
// the program as the Qt resource :/vazido/listen/, so that the installer and
// the schema update at start have them without the source tree.

// Their file names ("std_uepers.frx"), in name order.
QStringList vazidoListen();

// The content of the shipped layout `datei` (a name of vazidoListen()); empty
// for any other name.
QByteArray vazidoListe(const QString &datei);

// Whether a layout name (without ".frx", any case) is one of the shipped
// layouts.
bool vazidoListeMitgeliefert(const QString &name);

// What vazidoListenErgaenzen did.
struct ListenErgaenzung {
    QStringList angelegt; // the files written (the shipped names), in name order
    QString fehler;       // the German message of a failure; empty when complete
};

// Writes into the folder `ordner`, which must exist, every shipped layout it
// lacks. A file there whose name differs only in case counts as present, and a
// file present is never replaced, whether or not it was changed. Each layout
// is written whole into a temporary file of the folder and only then given
// its name, which never replaces a file made meanwhile (that one then counts
// as present), so no half-written layout stands under a layout's name. The
// files get the rights of the user's umask (a layout holds no secret). At the
// first failure the run stops; what it wrote before stays and is listed.
ListenErgaenzung vazidoListenErgaenzen(const QString &ordner);
