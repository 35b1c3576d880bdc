#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class frmbasisform;
class geteingabefeld;
class QWidget;

namespace vz::db {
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

// Opens each of `tabellen` that `sitzung` lacks; the aliases opened (to be
// closed again), nothing after the message of a table that could not be
// opened (those opened before are closed again).
std::optional<QStringList> fehlendeOeffnen(vz::db::Session &sitzung, const QList<Tabelle> &tabellen);
void schliessen(vz::db::Session &sitzung, const QStringList &aliase);

// The session of the active form (the one that opens a detail by name), or
// the current session when that form has none.
std::shared_ptr<vz::db::Session> aufrufersitzung();

// A rate bound to `controlSource` (amount with two decimals).
geteingabefeld *satzfeld(QWidget *parent, const QString &name, const QString &controlSource);
// A rate as a list shows it ("12,50").
QString satztext(double wert);

} // namespace saetze
