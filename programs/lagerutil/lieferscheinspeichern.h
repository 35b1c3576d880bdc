#pragma once

#include "platform/db/cursor.h"
#include "platform/db/result.h"
#include "programs/lagerutil/lagerbeleg.h"
#include "programs/lagerutil/belegwerte.h"

#include <QList>
#include <QString>

namespace vz::db {
class Session;
}

// The save of a delivery note (document kind 1) as one level: header, lines,
// their receipts, the articles' price slots and the stock rows the user
// agreed to create. It works on the caller's buffered `arti` and `artibest`
// (the stock mover's tables) and writes header and lines straight into its
// level; on any failure the level rolls back and the buffers of `arti` and
// `artibest` are reverted, so a retry books once.
namespace vz::lager {

struct Lieferscheinzeile {
    int posnr = 0;
    Zeilenstand stand; // eendpreis: the value computed for this save
    double mwstproz = 0;
    double rabattproz = 0;
    QString kost_nr;
    QString ahst_nr;
    bool geaendert = false; // added or changed since loading
};

struct Lieferscheinspeicherung {
    qint64 liefkopf_nr = 0;
    bool neuerBeleg = false;  // saving books by the new-document rule
    vz::db::RowValues kopf;   // header fields written (lief_nr, lsnr, lsdatum, ..., egesamtbg, eskontobg)
    QList<Lieferscheinzeile> zeilen;
    QList<Lagerplatz> neuePlaetze; // stock rows the user agreed to create
};

// The two lines shown when a frozen delivery note is to be saved.
QString lieferscheinEingefrorenMeldung();

// Saves the document in one level, under the lock on (`liefbewe`, document):
// re-reads the header (gone, integrated, cancelled or frozen by the closing
// inventory: refused with its German message) and the stored lines, whose
// state is what a changed line takes back (zeilenZugaenge). The reorder
// mails follow the commit.
vz::db::Status lieferscheinSpeichern(vz::db::Session &sitzung, const Lieferscheinspeicherung &beleg);

} // namespace vz::lager
