#pragma once

#include "platform/db/result.h"
#include "platform/db/schema.h"
#include "programs/buchutil/satzregeln.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <limits>
#include <memory>

namespace vz::db {
class Cursor;
class Query;
class Session;
} // namespace vz::db

// The staged disposition of the booking form: six working cursors of the
// form's session that hold a copy of one disposition with everything booked on
// it, each row marked in the state column `ngeaendert`. The mask parts change
// only these cursors, through the staging rules below; the save
// (Dispositionsschreiber) reads them once as values and writes the tables.
namespace vz::buch {

// The six staging cursors, and the outside invoices the plan variant stages
// for its cost sum (read only).
enum class Staging { Auft, Disp, Pers, Fuma, Arti, Rech, Zeitwert };

// The row states of `ngeaendert`.
namespace zustand {
constexpr int Unveraendert = 0; // as loaded or last saved
constexpr int Geaendert = 1;    // the table row is updated on saving
constexpr int Neu = 2;          // inserted on saving
constexpr int Anzeige = 8;      // display copy of a person's day: never written, never costed
constexpr int Geloescht = 9;    // the table row is deleted on saving
} // namespace zustand

// The VAT code "no VAT": "0" and nine blanks.
QString ohneSteuer();

// The values the mask parts share (the mask's properties).
struct Maskenwerte {
    QString cAuft_Nr;
    int nDisp_Nr = 0;
    QDate dDispDat;
    QString cAart_Nr;
    QString cZsonZras_Nr;
    QString cUstc_Nr = ohneSteuer();
};

// One staged row as values: its fields, its state and its record in the
// staging cursor.
struct Entwurfszeile {
    vz::db::RowValues werte;
    int zustand = zustand::Unveraendert;
    qint64 satz = 0;

    QString text(const char *feld) const;
    double zahl(const char *feld) const;
    QDate datum(const char *feld) const;
};

// The whole staged disposition as values, read once.
struct Entwurfswerte {
    bool modusNeu = false;
    Maskenwerte maske;
    Entwurfszeile auft; // the order row (`curBuchenAuft`)
    Entwurfszeile disp; // the disposition row (`curBuchenDisp`)
    bool mitDisposition = false; // whether `curBuchenDisp` holds a row
    QList<Entwurfszeile> pers, fuma, arti, zeitwert;
    QList<Entwurfszeile> rech; // the plan variant's outside invoices

    // A new disposition: the form in new mode and no disposition number yet.
    bool neu() const { return modusNeu && maske.nDisp_Nr == 0; }
};

// Runs `schreiben` on an unbuffered cursor with its changes held and written
// together in one level (a few statements instead of one level per row); a
// failure leaves none of them. A cursor buffered already (its changes held by
// a caller) is written as it stands, by that caller.
vz::db::Status zusammenSchreiben(vz::db::Cursor &c, const std::function<vz::db::Status()> &schreiben);

// The seven cost sums of a disposition, in the order of the cost text.
struct Kosten {
    double pers = 0; // eperskostbg
    double zus = 0;  // ezuskostbg
    double fuhr = 0; // efuhrkostbg
    double mas = 0;  // emaskostbg
    double mat = 0;  // ematkostbg
    double fes = 0;  // efeskostbg
    double fre = 0;  // efrekostbg

    // 70 characters: seven fields of 10, each "#######.##" (bhFeldBetrag).
    QString text() const;
    double summe() const;
};

// The cost sums of the staged rows in states 0, 1 and 2: staff hours × rate
// rounded plus the special price; surcharges of the time values of the
// booking `buchungsschluessel` alone (minutes made hours with glTimeRound,
// times the rounded amount, rounded); vehicles ("F") and machines (the other
// kinds) by their totals; material quantity × price rounded for kinds below
// 4, fixed prices for kinds 4 and 5 (catalogue and offer positions); outside invoices: the net amounts of the
// staged invoices rounded (only the plan variant stages any, else 0).
Kosten kostenBerechnen(const Entwurfswerte &werte, const QString &buchungsschluessel);

class Buchungsentwurf {
public:
    // The staging cursors live in `sitzung` (the form's), as long as the draft.
    // The plan variant stages the outside invoices too (`curBuchenRech`).
    explicit Buchungsentwurf(vz::db::Session &sitzung, bool plan = false);
    ~Buchungsentwurf();
    Buchungsentwurf(const Buchungsentwurf &) = delete;
    Buchungsentwurf &operator=(const Buchungsentwurf &) = delete;

    // A draft kept for the next bookings (a form's or a run's): made with
    // empty working cursors when there is none, when the one kept holds
    // changes (a level around their writing rolled back) or lost a cursor
    // (another draft of the session closed it). Outside a transaction level.
    static vz::db::Result<Buchungsentwurf *> bereithalten(std::unique_ptr<Buchungsentwurf> &entwurf,
                                                         vz::db::Session &sitzung);

    static QString alias(Staging s);  // curBuchenAuft, ...
    static QString quelle(Staging s); // auftkopf, ...

    vz::db::Session &sitzung() const { return m_sitzung; }
    bool plan() const { return m_plan; }
    vz::db::Cursor *cursor(Staging s) const;

    // The mask's shared values and the form's state the rules read and set.
    Maskenwerte maske;
    bool modusNeu = false;
    bool geaendert = false; // `lGeaendert`

    // Empty staging cursors, one blank row in the order and disposition
    // cursors (`cursorcreate`). Cursors this draft made before are emptied,
    // not made anew; so are those cursorfuellen fills. With `ohneKopfzeilen`
    // the order and disposition cursors stay empty as well, for a caller that
    // holds the cursors (sammeln) and empties them (leeren) before each
    // disposition it stages (the batch booking): their blank rows are then
    // held only, and read from what is held.
    vz::db::Status cursorcreate(bool ohneKopfzeilen = false);
    // The cursors made by cursorcreate emptied to its state without making
    // them anew (so also inside a transaction level); the mask's values and
    // the flags are left to the caller.
    vz::db::Status leeren();
    // A run that stages whole dispositions (the tour booking): from sammeln()
    // on the working cursors hold their changes and gesammeltSchreiben()
    // writes them with a few statements per cursor, all in one level (instead
    // of one level per row); gesammeltVerwerfen() drops what is held (after a failure). Each
    // call's cursors read their held changes as written.
    // `nur`: these cursors alone (none given: all).
    vz::db::Status sammeln(const QList<Staging> &nur = {});
    vz::db::Status gesammeltSchreiben();
    void gesammeltVerwerfen();
    // Whether a working cursor holds changes not written to it (held, or
    // pending again after a level around their writing rolled back).
    bool haeltAenderungen() const;
    // Loads the disposition `dispNr` of the order (compared exactly) with its
    // staff, vehicle and material lines (no fixed-price lines) and every time
    // value of its staged persons on its date. A disposition that does not
    // exist leaves every cursor but the order's empty (`cursorfüllen`).
    vz::db::Status cursorfuellen(const QString &auftNr, int dispNr);
    // The same for a disposition key (order 20, number the last 6).
    vz::db::Status cursorfuellen(const QString &dispositionsschluessel);
    // The person's values of the day as display rows (state 8), in place of
    // the display rows there were; no copy of a value staged already
    // (`cursorzeitwertfüllen`).
    vz::db::Status cursorzeitwertfuellen(const QString &persNr, const QDate &datum);
    // The person's day read again (inside a save's level, under the person's
    // lock): its rows as loaded (state 0) and shown (8) give way to the
    // values stored now, as display rows; staged changes stay.
    vz::db::Status personentagNeuLesen(const QString &persNr, const QDate &datum);

    // The staged time values of a person's day (every state), in cursor
    // order, each with its record.
    vz::db::Result<Zeitwertliste> personentag(const QString &persNr, const QDate &datum) const;
    // Puts back what the rules made of `personentag`: rows with a record take
    // value, amount and state as given, rows of the day missing from `werte`
    // are removed, rows without a record are added (state 2).
    vz::db::Status personentagAnwenden(const QString &persNr, const QDate &datum, const Zeitwertliste &werte);
    // A line staged for several persons at once (the tour booking):
    // cursorzeitwertfuellen for each of `personen` with one read of the
    // working cursor before and one after, and one statement for their stored
    // days; answers each person's day (by the person's number as a key of 10)
    // as personentag gives it. personentageAnwenden then puts back what the
    // rules made of them, as personentagAnwenden does for each person of
    // `werte`, against its day as personentageFuellen answered it (`vorher`),
    // without reading the working cursor again.
    // With `ohneAnzeige` the stored values are not put into the working
    // cursor as display rows: they come in the answer only (display state,
    // `Zeitwert::ohneZeile`, each with a number no cursor row has), and
    // personentageAnwenden adds to the cursor just those the rules changed
    // (state 1 or 9), which the save then finds by their key. For a caller
    // whose cursor shows nothing and runs no hook on it (personentag and
    // personentagAnwenden do not see such rows).
    vz::db::Result<QHash<QString, Zeitwertliste>> personentageFuellen(const QStringList &personen, const QDate &datum,
                                                                      bool ohneAnzeige = false);
    vz::db::Status personentageAnwenden(const QHash<QString, Zeitwertliste> &vorher,
                                        const QHash<QString, Zeitwertliste> &werte);

    // The cost text of the staged disposition (`kostenermitteln`).
    QString kostenermitteln() const;
    Kosten kosten() const;

    // ---- the staging rules (every change of a staged row goes through them)
    // A new row in state 2: order `cAuft_Nr`, disposition `nDisp_Nr`, date
    // `dDispDat`, running number 1 (staff, vehicles) or the highest staged plus
    // 1 (material), VAT code `cUstc_Nr` (material: the one given, when given).
    // Time values are staged as given. Answers the row's record.
    vz::db::Result<qint64> hinzufuegen(Staging s, const vz::db::RowValues &werte);
    // Replaces fields of a staged row: state 0 becomes 1; 1 and 2 stay.
    vz::db::Status aendern(Staging s, qint64 satz, const vz::db::RowValues &werte);
    // Deletes a staged row: a new row (2) or a display row (8) is removed, any
    // other gets state 9. A staff row takes the time values of its person's
    // booking on the disposition's date with it.
    vz::db::Status loeschen(Staging s, qint64 satz);

    // Staging the header (the mask's `Speichern` after its checks): the
    // header parts' values go into the staged order and disposition rows, and
    // the disposition row is marked new (2) for a new disposition, else
    // changed (1).
    vz::db::Status kopfStagen(const vz::db::RowValues &auftWerte, const vz::db::RowValues &dispWerte);

    // The draft as values (what the save reads); each cursor stays on its row
    // (`aufZeileZurueck` false: each is left past its last row, one read less
    // per cursor, for a caller that empties or positions them next; a held
    // cursor whose table is known to hold no row is read from what it holds,
    // without a statement, and left on its last row).
    vz::db::Result<Entwurfswerte> werte(bool aufZeileZurueck = true) const;

    // After a committed save of disposition `dispNr`: the rows carry the
    // number (staff, vehicle, material lines and the booking keys of the time
    // values that carried number 0), rows in state 9 are gone, every other row
    // is in state 0; the mask's number is set, the form leaves new mode and has
    // no changes. `materialLfd`: the running numbers the save gave new
    // material lines, by their record.
    vz::db::Status gespeichert(int dispNr, const QHash<qint64, int> &materialLfd = {});

private:
    vz::db::Result<vz::db::Cursor *> erstellen(Staging s, const QString &wo, const QVariantList &werte);
    // The rows of a cursor made before replaced by those of `q` (none: emptied).
    vz::db::Status neuFuellen(vz::db::Cursor &c, const vz::db::Query *q, const QList<vz::db::FieldDef> &felder);
    vz::db::Result<QList<Entwurfszeile>> zeilen(Staging s, bool aufZeileZurueck = true) const;

    QList<Staging> stagings() const;
    // The persons' values of the day as display rows (cursorzeitwertfuellen).
    // `angefuegt` (given): the rows added, as personentag gives them.
    // `ohneAnzeige`: the stored values are answered in `angefuegt` only, not
    // added to the cursor (personentageFuellen).
    vz::db::Status anzeigeFuellen(const QStringList &personen, const QDate &datum,
                                  QList<Zeitwert> *angefuegt = nullptr, bool ohneAnzeige = false);
    // Removes every row of a cursor: a held one as its scan reads them (one
    // read), another with one removal after the scan.
    static vz::db::Status alleEntfernen(vz::db::Cursor &c);
    // Whether the cursor of `s` is known to hold no row: emptied by this
    // draft and not changed since (its change serial as then).
    bool leerBekannt(Staging s) const;
    void leerMerken(Staging s);
    // What the rules made of a person's day (`werte`) put back against the day as read (`vorher`).
    vz::db::Status tagAnwenden(const Zeitwertliste &vorher, const Zeitwertliste &werte);

    vz::db::Session &m_sitzung;
    bool m_plan = false;
    // the numbers of stored values answered without a cursor row (far above any record)
    qint64 m_ohneZeile = std::numeric_limits<qint64>::max() / 2;
    // the cursors sammeln() made buffered
    QList<Staging> m_gesammelt;
    // the cursors known to be empty, with their change serial then
    struct Leer {
        std::weak_ptr<const vz::db::Cursor> cursor; // expires with the cursor
        quint64 serial = 0;
    };
    QHash<int, Leer> m_leer;
    // The held cursors (sammeln) whose table holds no row: known empty when
    // held and since then changed only by this draft's own staging (which
    // holds its changes, never writes them), with their change serial after
    // its last change. Dropping their held rows (gesammeltVerwerfen) leaves
    // them known empty; any other change (a save, a revert, a rolled-back
    // level) moves the serial and ends the mark.
    QHash<int, Leer> m_gehaltenLeer;
    // A scope of this draft's own staging: the held cursors of
    // m_gehaltenLeer unchanged by others when it begins keep their mark.
    struct EigeneAenderung {
        explicit EigeneAenderung(Buchungsentwurf &e);
        ~EigeneAenderung();
        EigeneAenderung(const EigeneAenderung &) = delete;
        EigeneAenderung &operator=(const EigeneAenderung &) = delete;
        Buchungsentwurf &entwurf;
        QList<int> intakt;
    };
    bool gehaltenLeer(Staging s) const;
};

} // namespace vz::buch
