#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <span>

// One folder key of an ini file: the key compared against the lines, the key as
// it is written back, and the folder under the base folder that becomes its value.
struct IniSchluessel {
    const char *key;
    const char *geschrieben;
    const char *unterordner;
};

// The lines of an ini file with the folder settings rewritten to `basis` (a
// folder ending in a separator), and the settings they set (lower-cased name,
// value). Lines are compared trimmed and in upper case over the key's
// length; keys the file lacks are not added; other lines stay as they are.
struct IniUmschreibung {
    QStringList zeilen;
    QList<QPair<QString, QString>> einstellungen;
};
IniUmschreibung iniZeilenUmschreiben(const QStringList &zeilen, std::span<const IniSchluessel> schluessel,
                                     const QString &basis);

// The ini file `datei` (Windows-1252) rewritten with the folder keys
// `schluessel` set under `basis`. The new file is written beside the old one,
// keeps its permissions and takes its place only when it is whole, so a
// failure leaves the old file as it was. A `basis` holding a character that
// Windows-1252 cannot hold is refused before anything is written (the ini
// file would name a folder that does not exist). Answers the settings
// written, or the German message of the failure in `fehler`.
struct IniDateiErgebnis {
    QList<QPair<QString, QString>> einstellungen;
    QString fehler; // empty when the file was written
};
IniDateiErgebnis iniDateiUmschreiben(const QString &datei, std::span<const IniSchluessel> schluessel,
                                     const QString &basis);
