#pragma once

#include "platform/db/result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vz::db {
class Session;
}

// Price requests of a purchase order: the further suppliers kept in the
// order's memo `versand` (one supplier number per line, each line ended by a
// carriage return), their archive documents at installation 106, and the
// suppliers a request is printed for. The dialog that puts the suppliers
// together is veaddlief (forms/lager).
namespace vz::lager {

// A row of the dialog's list.
struct Anfragelieferant {
    QString lief_nr;
    QString name;
    bool operator==(const Anfragelieferant &) const = default;
};

// What the dialog opens with.
struct Preisanfrage {
    qint64 best_nr = 0;
    QString lief_nr; // the order's own supplier
    QDate datum;
    qint64 vorg_nr = 0;
    // the order's own supplier when it is stored (name1 + "," + name2), then
    // each line of `versand` naming a stored supplier, in memo order
    QList<Anfragelieferant> lieferanten;
};

// The purchase order's price request; nothing when the order is not stored.
vz::db::Result<std::optional<Preisanfrage>> preisanfrageLesen(vz::db::Session &sitzung, qint64 best_nr);

// The row a supplier chosen in the lookup adds (name1 + " " + name2);
// nothing when it is not stored.
vz::db::Result<std::optional<Anfragelieferant>> anfragelieferant(vz::db::Session &sitzung, const QString &lief_nr);

// `versand` of a list: every row's number but the own supplier's, in list
// order, each followed by a carriage return.
QString versandText(const QList<Anfragelieferant> &liste, const QString &eigener);

struct Anfragespeicherung {
    qint64 best_nr = 0;
    QList<Anfragelieferant> lieferanten;
    // installation 106: the order's archive process and its documents
    bool archiv = false;
    // the process number of setting `archivVorg` (0: none yet)
    qint64 vorgang = 0;
};

struct Anfrageergebnis {
    // the order's archive process (installation 106), else 0
    qint64 vorgang = 0;
    // documents registered in it
    int dokumente = 0;
};

// Stores the list in one level: `versand` of the order, re-read there (an
// order deleted meanwhile is refused). At installation 106 also the archive
// process (a new one, "Lager Vazido - Preisanfrage", when neither the given
// number nor the stored `vorg_nr` names one; `vorg_nr` takes it) and one
// document of kind "BA" per listed supplier the process does not hold yet
// (the further suppliers in list order, then the order's own). Nothing of it
// stays when anything fails.
vz::db::Result<Anfrageergebnis> preisanfrageSpeichern(vz::db::Session &sitzung, const Anfragespeicherung &anfrage);

// The suppliers a request is printed for: the order's own first, then the
// lines of `versand` in memo order (each once); those not stored in `lief`
// are in `unbekannt`, not in `lieferanten`.
struct Anfrageempfaenger {
    QStringList lieferanten;
    QStringList unbekannt;
};
vz::db::Result<Anfrageempfaenger> anfrageEmpfaenger(vz::db::Session &sitzung, qint64 best_nr);

// `anfragedat` of the order becomes today, in a level of its own.
vz::db::Status anfragedatumSetzen(vz::db::Session &sitzung, qint64 best_nr);

} // namespace vz::lager
