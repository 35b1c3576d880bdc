#pragma once

#include "programs/buchutil/schnellerfassungeintrag.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The checks of the quick entry's take-over, before anything is written:
// they stop at the first failure with its message and the field that gets the
// focus; the notices that follow never stop the entry.
namespace vz::buch {

// Dauer and Kostenfahrzeug: the save's checks (schnellerfassungspeichern.h).
enum class Eintragsfeld { Keins, Datum, BisDatum, Auftrag, Taetigkeit, Kostenstelle, Objekt, Strasse, Ortsteil, Dauer,
                          Kostenfahrzeug };

struct Pruefergebnis {
    bool ok = true;
    QString meldung;
    Eintragsfeld feld = Eintragsfeld::Keins;
};

// Fields the mask layout marks mandatory (`pflichtfeld`).
struct Pflichtfelder {
    bool kost = false, obje = false, stra = false, orts = false;
};

struct Uebernahmerahmen {
    bool neu = true;               // new mode (change mode: false)
    bool auftragVorhanden = false; // the order number is in `auftkopf`
    QDate heute;
    QDate buchungsperiode;         // start of the open period (empty: none)
    Pflichtfelder pflicht;
    QString einstellungKost;       // setting `kost`: "1" to "3" make the cost centre mandatory
    QString labKost = QStringLiteral("Kostenstelle");
    QString labObje = QStringLiteral("Objekt");
};

// A booking date by the date field's rules: before the open period "Sie
// können nicht in abgeschlossene Perioden buchen !", after today "Sie können
// nicht in die Zukunft buchen !".
Pruefergebnis datumPruefen(const QDate &datum, const QDate &heute, const QDate &buchungsperiode);

// The take-over's checks in their order: a from-date (new and changed entries
// alike), a new entry's from- and to-date by
// the date rules (a date the form set itself, such as the continuation date,
// is checked here), the order, the activity, the mandatory cost centre
// (layout, then setting `kost` without a focus), object, street and district.
Pruefergebnis uebernahmePruefen(const Schnellerfassungseintrag &e, const Uebernahmerahmen &r);

// The day figures the notices compare, decimal hours.
struct Tageszahlen {
    double soll = 0, anwesend = 0, gestempelt = 0;
};

// The notices of a take-over (shown, never stopping): more hours booked than
// stamped (with stamps recorded, not where the installation leaves it out),
// more than the target (setting `veauftpeSollzeitTest` "1"). `alteStunden` is
// the loaded booking's hours in change mode, 0 in new mode.
QStringList uebernahmeHinweise(const Tageszahlen &tag, double alteStunden, double dauer, bool stempel,
                               bool sollzeitTest);

// Change mode: the notice when a lowered duration reduces the day's overtime
// without removing it (empty when none).
QString mehrarbeitReduziertHinweis(const Tageszahlen &tag, double alteStunden, double dauer, double alteMehrarbeit);

// The texts of the take-over that the form shows.
QString fakturiertText();       // change of an invoiced booking
QString mehrarbeitEntferntText(); // the day's overtime removed after a change
QString verschiebenFrage(const QDate &alt, const QDate &neu);

} // namespace vz::buch
