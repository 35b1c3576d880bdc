#pragma once

#include "platform/db/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The booking input mask of the mobile devices, `mast.xml`: per device field
// whether it is mandatory or a hint, shown, its guide text and the message
// the device shows when it is left empty. The system writes the file and never
// reads it back.
namespace vz::stap {

// One row of the form: the fixed names of the device's controls and the
// defaults, with what the user may change.
struct Maskenfeldvorgabe {
    QString titel;
    QString objekt;
    QString label;
    QString fuehrungstext;
    bool textAenderbar = true;
    bool pflicht = false;
    bool pflichtGesperrt = false;
    bool hinweis = false;
    bool hinweisGesperrt = false;
    bool anzeigen = true;
    bool anzeigenGesperrt = false;
};
// The twelve fields in the order of the file.
const QList<Maskenfeldvorgabe> &maskenfeldvorgaben();

// The state of one row as the form holds it.
struct Maskenfeld {
    QString objekt;
    QString label;
    QString fuehrungstext;
    bool pflicht = false;
    bool hinweis = false;
    bool anzeigen = true;
    bool meldung = false;  // a message of its own
    QString meldungstext;
};
// The rows at their defaults.
QList<Maskenfeld> maskenfelderVorgabe();

// The file's text: each line ended by CR LF, element contents escaped, UTF-8.
// `MastTyp` "2" mandatory, "1" hint, "0" neither; `Meldung` the own message
// trimmed, or "Das Feld <guide text trimmed> ist leer!" followed by a tab.
QByteArray mastXml(const QList<Maskenfeld> &felder);

// Writes the file at `pfad` whole (replaced only when complete); the error
// "Datei kann nicht geöffnet oder erzeugt werden!" when it cannot.
vz::db::Status mastXmlSchreiben(const QString &pfad, const QList<Maskenfeld> &felder);

} // namespace vz::stap
