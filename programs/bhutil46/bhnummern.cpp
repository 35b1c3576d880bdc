/*
 * Hands out and takes back order numbers of the pool `auftkonr`, and computes disposition,
 * material-line and stock-document numbers as the highest one in use plus one. The helpers in
 * `bhnummern` give the entry points their session, number parsing, storage conversion and message
 * routing. A draw first collects the free years and catalogues, may let the installed choice
 * narrow them through `toawkey`, then claims a row or books the wanted number. The "highest + 1"
 * functions take their lock before they read when a transaction level is open. The installed
 * choice is the one state shared between calls, and a mutex guards it.
 */
#include "programs/bhutil46/bhnummern.h"

#include "programs/bhutil46/bhnummern_p.h"

#include "platform/core/clock.h"
#include "platform/db/connection.h"
#include "platform/db/numbers.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <QMutex>

#include <cmath>
#include <limits>
#include <optional>

using vz::db::Condition;
using vz::db::Error;
using vz::db::Query;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;
using vz::db::Transaction;

namespace bhnummern {

std::shared_ptr<Session> sitzung()
{
    return vz::db::currentSession();
}

Error keineDatenbank()
{
    return vz::db::makeError(vz::db::errc::Setup, QStringLiteral("Es ist keine Datenbank geöffnet."));
}

// Decides between a box and the log book: a box waiting for the user inside an open level would
// keep that level's locks held meanwhile.
bool ohneEbene()
{
    return vz::db::openLevelsOnThisThread() == 0;
}

void meldung(const QString &text)
{
    if (ohneEbene())
        glMeldung(text);
    else
        glLogbuch(text);
}

void fehler(const QString &text)
{
    if (ohneEbene())
        glFehler(text);
    else
        glLogbuch(text);
}

// The log line starts with the number right-justified to four characters, so number 1 gives three
// blanks, "1", a blank and the trimmed text.
void fehler(const Error &e)
{
    if (ohneEbene())
        glError(e.number, e.text);
    else
        glLogbuch(QString::number(e.number).rightJustified(4) + u' ' + e.text.trimmed());
}

// Reads a number from whatever type the driver answers, by way of its text. Null, invalid,
// non-numeric and non-finite values give nothing, which callers must keep apart from 0.
std::optional<qint64> ganzeZahl(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const QString text = v.toString().trimmed();
    // Whole numbers are parsed as integers first, because a double would lose digits beyond 2^53.
    // Only text such as "12.0" falls through to the rounding below and gives 12.
    const qint64 n = text.toLongLong(&ok);
    if (ok)
        return n;
    const double d = text.toDouble(&ok);
    if (ok && std::isfinite(d))
        return qint64(std::llround(d));
    return std::nullopt;
}

// Converts a value to the form the driver stores for this field, so that a hand-written WHERE
// compares like with like. An unknown table or field becomes an error before any SQL runs.
Result<QVariant> gespeichert(Session &s, const QString &table, const QString &field, const QVariant &value)
{
    auto def = s.tableDef(table);
    if (!def)
        return vz::db::makeError(1, QStringLiteral("Die Tabelle „%1“ gibt es in der Datenbank nicht.").arg(table));
    const vz::db::FieldDef *f = def->field(field);
    if (!f)
        return vz::db::makeError(vz::db::errc::DataType,
                                 QStringLiteral("Das Feld „%1“ gibt es in der Tabelle „%2“ nicht.").arg(field, table));
    return s.database().driver().toStorage(*f, value);
}

// Cuts only the blank character at the end; tabs and leading blanks stay, so "  A1  " gives "
// A1".
QString ohneEndblanks(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == u' ')
        --n;
    return text.left(n);
}

// Expects a query answering one row with the count in column 0 and the maximum in column 1. An
// empty optional means that no number exists, which differs from a highest number of 0.
Result<std::optional<qint64>> hoechste(Session &s, const Query &q)
{
    auto r = s.query(q);
    if (!r)
        return r.error();
    // count first: a max over no rows reads as 0 through some drivers
    if (r->rows.isEmpty() || r->rows.front().size() < 2 || ganzeZahl(r->rows.front().at(0)).value_or(0) == 0)
        return std::optional<qint64>();
    return ganzeZahl(r->rows.front().at(1));
}

} // namespace bhnummern

using namespace bhnummern;

namespace {

const QString kAuftkonr = QStringLiteral("auftkonr");

QMutex g_auswahlMutex;
bhKatalogAuswahl g_auswahl;

// The answer for "no number to fill in", as many blanks as the trimmed setting is long: a template
// of 8 characters gives 8 blanks. A successful booking of a wanted number answers the same blanks,
// so callers can't tell the two apart by it.
QString leerNummer()
{
    return QString(ProjektUmgebung().text(QStringLiteral("autovorlage")).trimmed().size(), u' ');
}

// The distinct years and catalogues of the free numbers of a kind.
struct FreieNummern {
    QList<int> jahre;
    QStringList kataloge;
};

// A plain read that reserves nothing: another workstation may take the last number of a listed
// year before the draw gets there, and the draw then goes on to the next year.
Result<FreieNummern> freieNummern(Session &s, const QVariant &art)
{
    FreieNummern out;
    auto jahre = s.query(Query(QStringLiteral("SELECT DISTINCT \"jahr\" FROM {auftkonr} WHERE \"typ\" = ? AND "
                                              "\"belegt\" = 0 ORDER BY \"jahr\""),
                               {art}));
    if (!jahre)
        return jahre.error();
    for (const auto &row : std::as_const(jahre->rows))
        if (auto j = ganzeZahl(row.value(0)))
            out.jahre.append(int(*j));
    auto kataloge = s.query(Query(QStringLiteral("SELECT DISTINCT \"katalog\" FROM {auftkonr} WHERE \"typ\" = ? AND "
                                                 "\"belegt\" = 0 ORDER BY \"katalog\""),
                                  {art}));
    if (!kataloge)
        return kataloge.error();
    for (const auto &row : std::as_const(kataloge->rows))
        out.kataloge.append(row.value(0).toString());
    return out;
}

void katalogAuswahl(const FreieNummern &frei)
{
    // The function is copied under the lock and called after its release. Called with the mutex
    // held, a choice that installs another one would block itself, as QMutex isn't recursive.
    bhKatalogAuswahl auswahl;
    {
        QMutexLocker lock(&g_auswahlMutex);
        auswahl = g_auswahl;
    }
    if (!auswahl || !ohneEbene())
        return;
    QStringList jahre;
    // Years are padded to four digits because `toawkey` is later cut at fixed positions.
    for (int j : frei.jahre)
        jahre.append(QString::number(j).rightJustified(4, u'0'));
    QStringList kataloge;
    for (const QString &k : frei.kataloge)
        kataloge.append(ohneEndblanks(k));
    auswahl(jahre, kataloge);
}

// The draw without a wanted number: year by year, lowest first, the lowest
// free number of the year (rows another workstation is taking right now are
// skipped and left to it).
Result<QString> ziehen(Session &s, const QVariant &art, const FreieNummern &frei, std::optional<int> jahr,
                       std::optional<QString> katalog)
{
    // A chosen year replaces the whole list, so nothing is drawn from other years when it is used
    // up. Without one, the ascending order of the list makes the lowest year go first.
    const QList<int> jahre = jahr ? QList<int>{*jahr} : frei.jahre;
    for (int j : jahre) {
        Condition c = Condition::eq(QStringLiteral("typ"), art) && Condition::eq(QStringLiteral("belegt"), 0)
                      && Condition::eq(QStringLiteral("jahr"), j);
        if (katalog)
            c = c && Condition::eq(QStringLiteral("katalog"), *katalog);
        auto row = vz::db::claimPoolRow(s, kAuftkonr, c, QStringLiteral("auft_nr"), {{QStringLiteral("belegt"), 1}});
        if (!row)
            return row.error();
        if (row->has_value())
            return (**row).value(QStringLiteral("auft_nr")).toString();
    }
    // An empty text without an error means that no free row was found; the caller turns it into
    // blanks.
    return QString();
}

// The two regular outcomes of booking a wanted number. Failures of the data layer travel as the
// error of the Result instead.
enum class Wunsch { Gebucht, Vorhanden };

// Books a wanted number: a free pool row is taken by one statement that
// changes it only while it is free; a number the pool does not hold is added
// as typed by hand. Two workstations adding the same number: the unique key
// refuses the second, which then finds the number taken.
Result<Wunsch> wunschBuchen(Session &s, const QString &art, const QString &nummer)
{
    auto stored = gespeichert(s, kAuftkonr, QStringLiteral("auft_nr"), nummer);
    if (!stored)
        return stored.error();
    auto def = s.tableDef(kAuftkonr);
    // At most three passes, each in a transaction of its own. If another workstation inserts the
    // number between the count and the insert, the next pass meets that row and normally answers
    // Vorhanden.
    for (int versuch = 0;; ++versuch) {
        Transaction t(s);
        if (!t.ok())
            return t.error();
        auto genommen = s.execute(Query(QStringLiteral("UPDATE {auftkonr} SET \"belegt\" = 1 WHERE \"auft_nr\" = ? "
                                                       "AND \"belegt\" = 0"),
                                        {*stored}));
        if (!genommen)
            return genommen.error();
        if (*genommen > 0) {
            if (const Status c = t.commit(); !c)
                return c.error();
            return Wunsch::Gebucht;
        }
        // No row changed means either that the number is unknown to the pool or that it is in use;
        // the count tells the two apart.
        auto vorhanden = s.query(Query(QStringLiteral("SELECT count(*) FROM {auftkonr} WHERE \"auft_nr\" = ?"),
                                       {*stored}));
        if (!vorhanden)
            return vorhanden.error();
        if (ganzeZahl(vorhanden->rows.value(0).value(0)).value_or(0) > 0) {
            if (const Status c = t.commit(); !c)
                return c.error();
            return Wunsch::Vorhanden;
        }
        // Declared outside the block because the error is still examined after the transaction has
        // been abandoned and the inserter is gone.
        Status eingefuegt;
        {
            vz::db::RowInserter ins(s.database(), *def);
            eingefuegt = ins.insert({{QStringLiteral("typ"), art},
                                     {QStringLiteral("auft_nr"), nummer},
                                     {QStringLiteral("belegt"), 2},
                                     {QStringLiteral("jahr"), vz::Clock::today().year()},
                                     {QStringLiteral("katalog"), QStringLiteral("STANDARD")}});
            if (eingefuegt) {
                if (const Status c = t.commit(); !c)
                    return c.error();
                return Wunsch::Gebucht;
            }
            // The failed level must end before the next pass: PostgreSQL refuses further
            // statements in a transaction after an error.
            t.abandon();
        }
        // added by another workstation in the meantime: look again
        if (eingefuegt.error().number != vz::db::errc::DuplicateKey || versuch >= 2)
            return eingefuegt.error();
    }
}

} // namespace

QString bhTextAuftragsnummerVorhanden()
{
    return QStringLiteral("Diese Auftragsnummer ist bereits vorhanden !");
}

void bhSetKatalogAuswahl(bhKatalogAuswahl auswahl)
{
    QMutexLocker lock(&g_auswahlMutex);
    g_auswahl = std::move(auswahl);
}

QString bhNeueAuftragsnummer(const QString &pcWie, const QString &pcNummer)
{
    const QString leer = leerNummer();
    const bool gewuenscht = !pcNummer.trimmed().isEmpty();
    auto s = sitzung();
    if (!s) {
        fehler(keineDatenbank());
        return gewuenscht ? bhTextAuftragsnummerVorhanden() : leer;
    }
    // Only the first character counts as the kind, so "DX" draws from "D".
    const QString art = pcWie.isEmpty() ? QStringLiteral("E") : pcWie.left(1);

    // Read for a wanted number too, since the choice depends on it. A failure here therefore
    // refuses the wanted number before anything is booked.
    auto frei = freieNummern(*s, art);
    if (!frei) {
        fehler(frei.error());
        return gewuenscht ? bhTextAuftragsnummerVorhanden() : leer;
    }
    if (frei->jahre.size() > 1 || frei->kataloge.size() > 1)
        katalogAuswahl(*frei);

    if (gewuenscht) {
        // Brings the number to exactly 20 characters; anything longer is cut, so two inputs that
        // differ only after character 20 mean the same number.
        const QString nummer = pcNummer.left(20).leftJustified(20, u' ');
        auto r = wunschBuchen(*s, art, nummer);
        if (!r) {
            fehler(r.error());
            return bhTextAuftragsnummerVorhanden();
        }
        if (*r == Wunsch::Vorhanden) {
            meldung(bhTextAuftragsnummerVorhanden());
            return bhTextAuftragsnummerVorhanden();
        }
        return leer;
    }

    std::optional<int> jahr;
    std::optional<QString> katalog;
    // Read only after the choice has run, because the choice leaves its result in this setting.
    // "2024STANDARD" gives year 2024 and catalogue "STANDARD" padded to 20 characters. A first
    // part that is no number gives year 0.
    const QString wahl = ProjektUmgebung().text(QStringLiteral("toawkey"));
    if (!wahl.isEmpty()) {
        jahr = wahl.left(4).trimmed().toInt();
        katalog = wahl.mid(4, 10).leftJustified(20, u' ');
    }
    auto nummer = ziehen(*s, art, *frei, jahr, katalog);
    if (!nummer) {
        fehler(nummer.error());
        return leer;
    }
    return nummer->isEmpty() ? leer : *nummer;
}

Status bhAuftragsnummerZurueckgeben(Session &s, const QString &nummer)
{
    if (nummer.trimmed().isEmpty())
        return Status();
    auto stored = gespeichert(s, kAuftkonr, QStringLiteral("auft_nr"), nummer);
    if (!stored)
        return stored.error();
    // Both statements share one transaction, so a failure of the second doesn't leave the first
    // committed alone. Their conditions exclude each other: a row freed by the UPDATE has `belegt`
    // 0 and is not caught by the DELETE.
    Transaction t(s);
    if (!t.ok())
        return t.status();
    auto frei = s.execute(Query(QStringLiteral("UPDATE {auftkonr} SET \"belegt\" = 0 WHERE \"auft_nr\" = ? AND "
                                               "\"belegt\" = 1"),
                                {*stored}));
    if (!frei)
        return frei.status();
    auto weg = s.execute(Query(QStringLiteral("DELETE FROM {auftkonr} WHERE \"auft_nr\" = ? AND \"belegt\" = 2"),
                               {*stored}));
    if (!weg)
        return weg.status();
    return t.commit();
}

bool bhNeueAuftragsNummerVerwerfen(const QString &pcWie, const QString &pcAuftragsnummer)
{
    Q_UNUSED(pcWie);
    if (pcAuftragsnummer.trimmed().isEmpty())
        return true;
    auto s = sitzung();
    if (!s) {
        fehler(keineDatenbank());
        return false;
    }
    if (const Status done = bhAuftragsnummerZurueckgeben(*s, pcAuftragsnummer); !done) {
        fehler(done.error());
        return false;
    }
    return true;
}

// ------------------------------------------------------------ highest + 1

vz::db::Result<int> bhDisp_NrNeu(const QString &pcAuft_nr, const QString &pcAlias)
{
    auto s = sitzung();
    if (!s)
        return keineDatenbank();
    // The band includes `von` and excludes `bis`: with 1000 and 2000 the numbers 1000 to 1999 can
    // be given.
    const qint64 von = std::llround(ProjektUmgebung().number(QStringLiteral("vondisp_nr")));
    // the field holds six digits: no band reaches past 999999
    const qint64 bis = qMin<qint64>(std::llround(ProjektUmgebung().number(QStringLiteral("bisdisp_nr"))), 1000000);
    const QString auftNr = pcAuft_nr.left(20).leftJustified(20, u' ');
    if (von >= bis)
        return vz::db::makeError(vz::db::errc::NumericOverflow,
                                 QStringLiteral("Die Einstellungen vondisp_nr (%1) und bisdisp_nr (%2) lassen keine "
                                                "Dispositionsnummer zu.")
                                     .arg(von)
                                     .arg(bis));

    const QString alias = pcAlias.trimmed().isEmpty() ? QStringLiteral("auftdisp") : pcAlias.trimmed();
    vz::db::Cursor *c = s->cursor(alias);
    // A working cursor has no table of its own here, so the field definition of `auftdisp` serves
    // to convert the order number. Such a cursor also gets no lock below.
    const QString tabelle = c && !c->isWorkingCursor() ? c->table().name : QStringLiteral("auftdisp");

    // inside the save: the dispositions of this order are ours until it ends
    if (s->transactionLevel() > 0 && !(c && c->isWorkingCursor())) {
        // the lock alone: the highest number is read below, within the band
        if (const Status lock = vz::db::lockNumbers(*s, tabelle, {{QStringLiteral("auft_nr"), auftNr}}); !lock)
            return lock.error();
    }

    auto stored = gespeichert(*s, tabelle, QStringLiteral("auft_nr"), auftNr);
    if (!stored)
        return stored.error();
    // With an open cursor the query names its alias rather than the table, so a working cursor's
    // rows are read from the cursor itself.
    const QString name = c ? alias : tabelle;
    auto gespeichertHoechste =
        hoechste(*s, Query(QStringLiteral("SELECT count(\"disp_nr\") AS \"anzahl\", max(\"disp_nr\") AS \"hoechste\" "
                                          "FROM {%1} WHERE \"auft_nr\" = ? AND \"disp_nr\" < ?")
                               .arg(name),
                           {*stored, bis}));
    if (!gespeichertHoechste)
        return gespeichertHoechste.error();
    std::optional<qint64> highest = *gespeichertHoechste;

    // the caller's rows not saved yet
    if (c) {
        // The query above doesn't cover unsaved changes, so the changed rows are visited one by
        // one. The position is noted first, as each visit moves the caller's cursor.
        const QList<qint64> geaendert = c->changedRows();
        const qint64 vorher = c->recno();
        const bool amEnde = c->eof() && !c->bof();
        bool bewegt = false;
        for (qint64 recno : geaendert) {
            if (recno != c->recno()) {
                if (const Status g = c->go(recno); !g)
                    return g.error();
                bewegt = true;
            }
            // Skipping is enough here: if the deleted row is stored, its number already came in
            // through the query.
            if (c->isDeleted())
                continue;
            // trailing blanks never count, leading ones do
            if (ohneEndblanks(c->value(QStringLiteral("auft_nr")).toString()) != ohneEndblanks(auftNr))
                continue;
            const auto nr = ganzeZahl(c->value(QStringLiteral("disp_nr")));
            if (nr && *nr < bis && (!highest || *nr > *highest))
                highest = *nr;
        }
        if (bewegt) {
            Status back;
            // Record number 0 means that the cursor stood on no row. Past the end is restored by
            // stepping beyond the last row, before the beginning by stepping back from the first.
            if (vorher != 0)
                back = c->go(vorher);
            else if (amEnde) {
                back = c->last();
                if (back)
                    back = c->skip(1);
            } else {
                back = c->first();
                if (back)
                    back = c->skip(-1);
            }
            if (!back)
                return back.error();
        }
    }

    // With a band from 1000 to below 2000, no row gives 1000, a highest of 5 gives 6 and is raised
    // to 1000, 1500 gives 1501, and 1999 gives 2000, which is refused.
    qint64 nr = highest ? *highest + 1 : von;
    if (nr < von)
        nr = von;
    if (nr >= bis)
        return vz::db::makeError(vz::db::errc::NumericOverflow,
                                 QStringLiteral("Für den Auftrag %1 ist keine Dispositionsnummer mehr frei: die Nummern "
                                                "bis %2 sind vergeben (Einstellung bisdisp_nr).")
                                     .arg(auftNr.trimmed())
                                     .arg(bis - 1));
    return int(nr);
}

vz::db::Result<int> bhLetzteLfd_nr(const QString &pcAuft_nr, int pnDisp_nr)
{
    auto s = sitzung();
    if (!s)
        return keineDatenbank();
    const QString auftNr = pcAuft_nr.left(20).leftJustified(20, u' ');
    // Inside a level, asking for the next number also takes the lock on this order and
    // disposition, so the highest stays valid until the save ends. A next number of 8 is answered
    // as 7.
    if (s->transactionLevel() > 0) {
        auto n = vz::db::nextNumber(*s, QStringLiteral("auftarti"), QStringLiteral("lfd_nr"),
                                    {{QStringLiteral("auft_nr"), auftNr}, {QStringLiteral("disp_nr"), pnDisp_nr}}, 1);
        if (!n)
            return n.error();
        return int(*n - 1);
    }
    auto stored = gespeichert(*s, QStringLiteral("auftarti"), QStringLiteral("auft_nr"), auftNr);
    if (!stored)
        return stored.error();
    auto h = hoechste(*s, Query(QStringLiteral("SELECT count(\"lfd_nr\") AS \"anzahl\", max(\"lfd_nr\") AS "
                                               "\"hoechste\" FROM {auftarti} WHERE \"auft_nr\" = ? AND "
                                               "\"disp_nr\" = ?"),
                                {*stored, pnDisp_nr}));
    if (!h)
        return h.error();
    // No line, or a negative highest number, is answered as 0.
    return int(qMax<qint64>(h->value_or(0), 0));
}

vz::db::Result<qint64> bhNeueLiefkopf_Nr(qint64 pnVon, qint64 pnBis)
{
    auto s = sitzung();
    if (!s)
        return keineDatenbank();
    if (s->transactionLevel() > 0) {
        // the whole table: the bounds are no key prefix
        auto lock = vz::db::nextNumber(*s, QStringLiteral("liefkopf"), QStringLiteral("liefkopf_nr"));
        if (!lock)
            return lock.error();
    }
    auto h = hoechste(*s, Query(QStringLiteral("SELECT count(\"liefkopf_nr\") AS \"anzahl\", max(\"liefkopf_nr\") AS "
                                               "\"hoechste\" FROM {liefkopf} WHERE \"liefkopf_nr\" > ? AND "
                                               "\"liefkopf_nr\" < ?"),
                                {pnVon, pnBis}));
    if (!h)
        return h.error();
    // Between 1000 and 2000, a highest number of 1500 gives 1501 and an empty band gives 1002. A
    // highest of 1999 gives 2000, which is the upper bound and is refused.
    const qint64 nr = h->has_value() ? **h + 1 : pnVon + 2;
    if (nr >= pnBis || nr > std::numeric_limits<qint32>::max())
        return vz::db::makeError(vz::db::errc::NumericOverflow,
                                 QStringLiteral("Zwischen %1 und %2 ist keine Belegnummer mehr frei.")
                                     .arg(pnVon)
                                     .arg(pnBis));
    return nr;
}
