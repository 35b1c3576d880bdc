#pragma once

#include "programs/buchutil/fremdrechnung.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

namespace vz::db {
class Session;
} // namespace vz::db

// One supplier's invoice split over several orders: the checks of a staged
// position and of the save, and the save itself. The split form stages the
// positions and shows what these answer; every position becomes a new
// disposition of its order with its invoice row (and, with a vehicle, its
// ledger row), all positions in one transaction level or none.
namespace vz::buch {

class Dispositionsschreiber;

// The head of the invoice, copied into every row a position writes.
struct Splitkopf {
    QDate dispDat; // booking date
    QString liefNr;
    QString rgNr;
    QDate rgDat;
    QDate faelligDat;
    QString ustcNr;
    double ustProz = 0;
    double skontoProz = 0;
    double aufProz = 0;
};

// One staged position (`curSplitt`).
struct Splitposition {
    int posNr = 0;
    QString auft_nr, uhst_nr, kost_nr, hsako_nr, obje_nr, aart_nr, stra_nr;
    int orts_nr = 0;
    QString satzart, fuma_nr, pers_nr;
    QString disp_text;
    double ebetrag = 0; // net, up to four decimals, unrounded
    bool skontoAbzug = true;
    bool geaendert = true;
};

// The field a refusal puts the focus on.
enum class Splitfeld {
    Keins,
    Buchungsdatum,
    Lieferant,
    RgNr,
    RgDatum,
    Faellig,
    Konto,
    Auftrag,
    Taetigkeit,
    Kostenstelle,
    Positionen,
};

struct Splitpruefung {
    bool ok = true;
    QString meldung;
    Splitfeld feld = Splitfeld::Keins;
};

// The next position number: 1 for the first, else the highest so far plus 1.
int naechstePosition(const QList<Splitposition> &positionen);

// The checks of "Hinzufügen"/"Ändern" in their order: at installation 122 the
// account beginning with "6", an order, an activity, a cost centre when
// setting `Kost` is 1 to 4. With `neu` (a position to be appended) also the
// last position number the split key holds (999).
Splitpruefung splitpositionPruefen(const Splitposition &p, const QList<Splitposition> &positionen, bool neu);

// The checks of the save in their order: booking date, invoice number,
// invoice date, due date, then a supplier and at least one position (an
// empty supplier would give the invoice a blank key shared with other
// suppliers' invoices; a save without position would write nothing and hand
// back a key). The business-year warning is the form's (it does not stop the
// save).
Splitpruefung splitspeichernPruefen(const Splitkopf &kopf, const QList<Splitposition> &positionen);

struct Splitergebnis {
    bool ok = false;
    QString meldung;
    Splitfeld feld = Splitfeld::Keins;
    // The 38-character split key, only after the commit.
    QString schluessel;
    // Per written position, in position order: order and disposition number.
    QList<QPair<QString, int>> dispositionen;
    // What the writer has to say after the commit (a request gone meanwhile).
    QStringList hinweise;
};

// The save in `sitzung` (the list's data session): the checks above, then one
// level; per position with `geaendert`, in position order, one writer call
// nested in it (the disposition with the position's cost as outside-invoice
// total, its number drawn under the order's number lock, a number drawn
// earlier in the level counting as taken; the order ≤ 2 raised to 4 and the
// request told state 6, so once per order; the position's invoice row and
// ledger row by the writer's outside-invoice option). A refusal anywhere leaves every
// table as it was; the positions stay with the caller.
Splitergebnis splitbuchungSpeichern(const std::shared_ptr<vz::db::Session> &sitzung, Dispositionsschreiber &schreiber,
                                    const Splitkopf &kopf, const QList<Splitposition> &positionen,
                                    const QString &userName = {});

} // namespace vz::buch
