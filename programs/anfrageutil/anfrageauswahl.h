#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "platform/db/result.h"

namespace vz::db {
class Session;
}

// What the request selection lists and hands back: its own four groups over
// the request statuses, its filters and its rows.
namespace vz::anfr {

// The selection's groups: 1 "angelegt" (status 1, 2), 2 "freigegeben" (3, 4:
// the only requests handed back), 3 "übernommen" (5, 6), 4 "erledigt" (7, 9);
// 0 for every other status (rejected, cancelled, unknown).
int auswahlGruppe(int status);

// The filters: the group (0 all), the request day from and to (inclusive;
// an empty bound does not limit; an empty request day lies before every
// day) and the office (ten characters compared whole; empty: all).
struct Anfragefilter {
    int gruppe = 2;
    QDate von;
    QDate bis;
    QString abamNr;
};

// One request as the selection lists it.
struct Auswahlanfrage {
    int status = 0;
    QDate datum;
    QDate wunschdat;
    bool eilauftrag = false;
    QString uhstNr;
    QString auftText;
    QString auftNr;
    QDate fertigdat;
    qint64 anfrageNr = 0;
    QString abamNr;
};

// The requests of `auft` that pass the filters, by request number, read from
// the stored rows of the session's database.
vz::db::Result<QList<Auswahlanfrage>> anfragenAuswaehlen(vz::db::Session &s, const Anfragefilter &f);

// The start of the default period: `heute` three calendar months back, the
// same day or the last day of that month when it is shorter.
QDate auswahlVonDatum(const QDate &heute);

} // namespace vz::anfr
