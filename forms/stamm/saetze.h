#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class frmbasisform;
class frmstammdatendetail;
class geteingabefeld;
class QWidget;

namespace vz::db {
class Cursor;
class Session;
}

// What the rate forms share (the staff rates stvspe/stvspebe and the vehicle
// rate sets stvsfm/stvsfmbe): the tables a detail opens in its session while
// it is open (it may run in the session of a form that lacks them), the rate
// fields and their texts. Helpers only, no base class.
namespace saetze {

// A table a form needs under an alias; the main table is buffered for
// writing, the others are read only.
struct Tabelle {
    QString tabelle;
    QString alias;
    QString tag;
    bool schreiben = false;
};

// Opens each of `tabellen` that the session of `form` lacks and adds their
// aliases to `geoeffnet` (to be closed again); false after the message of a
// table that could not be opened (those opened before are closed again).
bool fehlendeOeffnen(frmbasisform &form, const QList<Tabelle> &tabellen, QStringList &geoeffnet);
// Closes the tables of `geoeffnet` in the session of `form` and forgets them.
void schliessen(frmbasisform &form, QStringList &geoeffnet);

// The save of a rate detail: the rate table `tabelle` alone (the detail may
// run in the session of a form that holds other changes); lGeaendert cleared
// after it succeeded.
bool speichern(frmstammdatendetail &detail, const QString &tabelle);
// Whether the fields of the current row are all not negative; false after
// "Ein Verrechnungssatz ist nicht negativ.".
bool nichtNegativ(const vz::db::Cursor &c, const QStringList &felder);
// Whether no stored row of `tabelle` holds `werte` in `felder` (one rate per
// key); false after `meldung` or the read error.
bool einmalig(vz::db::Session &sitzung, const QString &tabelle, const QStringList &felder, const QList<QVariant> &werte,
              const QString &meldung);

// The session of the active form (the one that opens a detail by name), or
// the current session when that form has none.
std::shared_ptr<vz::db::Session> aufrufersitzung();

// A rate bound to `controlSource` (amount with two decimals).
geteingabefeld *satzfeld(QWidget *parent, const QString &name, const QString &controlSource);
// A rate as a list shows it ("12,50").
QString satztext(double wert);

} // namespace saetze
