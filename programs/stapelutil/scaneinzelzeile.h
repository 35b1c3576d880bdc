#pragma once

#include "platform/db/result.h"
#include "programs/stapelutil/scanregeln.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace vz::db {
class Session;
}

// The single-line correction of a scanner batch: one line of the caller's
// `curStapel` edited, copied or added. The form shows the fields the
// installation's `Einzelzeilenregeln` open; what it checks and what it writes
// back into the caller's cursor is decided here. Nothing reaches a table: the
// caller saves or books the batch.
namespace vz::stap {

enum class Einzelmodus { Bearbeiten, Kopieren, Neu }; // "B", "K", "N"

// The caller's maximum hours handed over for a new line: four characters
// holding the hours times 100 ("1000" for 10 hours); a maximum of 100 hours or
// more does not fit and reads back as the default.
QString einzelzeileMaximumText(double maxStunden);
// The maximum the form works with: the text's value / 100, 10.0 when that is 0
// or the text is no number.
double einzelzeileMaximum(const QString &text);

// What the form's fields hold.
struct Einzelzeile {
    QString auft_nr, auft_text, aart_nr, aart_bez, obje_nr, obje_bez, auftobje;
    QDate dispdat;
    double dispanzstd = 0;
    QString dispvonuhr, dispbisuhr;
    struct Fahrzeug {
        QString fmart, fm, fmbez;
    };
    std::array<Fahrzeug, 4> fahrzeuge;
};

inline constexpr QStringView kEinzelZeitZuGross{u"Die Eingabe Zeit ist größer als der eingestellt Maximalwert!"};
inline constexpr QStringView kEinzelUngueltigeUhrzeit{u"Ungültige Uhrzeit! (Eingabe hh,mm)"};

struct Einzelpruefung {
    bool ok = true;        // "Speichern" enabled
    QStringList fehler;    // error boxes to show, in order
};

// `testen`: order and object at an installation with the AOK field, an
// activity, a mandatory object, a date, a duration above 0 and not above
// `maximum`, minutes up to 59 where the duration is typed as h,mm.
Einzelpruefung einzelzeilePruefen(const Einzelzeilenregeln &regeln, const Einzelzeile &zeile, double maximum);

// The duration of the clock times (no pause): 0 when one is empty; an end
// before the start counts into the next day.
double einzelzeileDauer(const QString &von, const QString &bis);

// "Speichern" into the caller's `curStapel`: batch and persons from the
// marked line (`markiert`, a record number; a new line takes them from the
// first row in the cursor's order); the cost centre of the order with
// `kostAusAuft`, otherwise the line's own one stays (a new line has none);
// every vehicle with a number gets the line's duration, a slot without 0.
// Edit overwrites the marked line's fields; copy and new append a row whose
// other fields (surcharges, flags, status, tour) are empty.
vz::db::Status einzelzeileSpeichern(vz::db::Session &sitzung, const Einzelzeilenregeln &regeln, Einzelmodus modus,
                                    const Einzelzeile &zeile, qint64 markiert);

// The form's fields when it opens on the caller's `curStapel` (`markiert`, a
// record number). Edit and copy: the marked line's date, duration and clock
// times; its order (with the order's text), activity, object, AOK and each
// vehicle only when they still exist in `auftkopf`, `aart`, `obje`, `karb`
// (order and position) and `fuma` (kind and number), else empty, so a save
// writes them empty; names as the lookups show them. New: only the marked
// line's date.
vz::db::Result<Einzelzeile> einzelzeileLesen(vz::db::Session &sitzung, Einzelmodus modus, qint64 markiert);

// The order chosen in the order lookup: its text (empty when it does not
// exist); for a new line, and at an installation that takes the object from
// the order also when editing or copying, the order's activity (new line
// only) and object; for a new line whether the service directory holds an
// entry of the order (`katalog`: the form opens the directory selection;
// without one the AOK is emptied).
struct Einzelauftrag {
    bool gefunden = false;
    QString auft_text;
    std::optional<QString> aart_nr, obje_nr;
    bool katalog = false;
};
vz::db::Result<Einzelauftrag> einzelzeileAuftrag(vz::db::Session &sitzung, const Einzelzeilenregeln &regeln,
                                                 Einzelmodus modus, const QString &auftNr);

// Whether the service directory holds an entry of the order (the AOK search).
vz::db::Result<bool> einzelzeileKatalogVorhanden(vz::db::Session &sitzung, const QString &auftNr);
inline constexpr QStringView kEinzelKeineObjekte{u"Zu diesem Auftrag sind keine Objekte hinterlegt!"};

// The directory entry the selection handed back (its `key_nr`, order "-"
// position): object and AOK; none when no entry has that key.
struct Katalogeintrag {
    QString obje_nr, auftobje;
};
vz::db::Result<std::optional<Katalogeintrag>> einzelzeileKatalogeintrag(vz::db::Session &sitzung,
                                                                        const QString &keyNr);

// The names the lookups show for the keys the form holds: activity and
// object name, each vehicle's (kind, number) name; "" for a key that does not
// exist.
struct Einzelnamen {
    QString aart_bez, obje_bez;
    std::array<QString, 4> fahrzeuge;
};
vz::db::Result<Einzelnamen> einzelzeileNamen(vz::db::Session &sitzung, const QString &aartNr, const QString &objeNr,
                                             const std::array<std::pair<QString, QString>, 4> &fahrzeuge);

// A vehicle's name as its lookup shows it: first and second name joined by a
// blank.
QString fahrzeugname(const QString &bez1, const QString &bez2);

} // namespace vz::stap
