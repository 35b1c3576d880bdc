/*
 * Numbers, writes, deletes and cancels stock documents, and finds or creates the stock rows their
 * lines need. Each new number comes from belegNummerZiehen, which insists on an open transaction
 * level, so belegAnlegen opens one itself while stornoKopieSchreiben relies on its caller's.
 * Deleting and cancelling first take the number lock on the document's lines, so what they read
 * there stays true until they write. Failures travel back as an error Status or Result, and a
 * function with its own level then returns before its commit.
 */
#include "programs/lagerutil/lagerbeleg.h"
#include "programs/lagerutil/lagerutil_p.h"

#include "platform/core/clock.h"
#include "platform/db/errors.h"
#include "platform/db/numbers.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhnummern.h"
#include "programs/umgebung/umgebung.h"

namespace vz::lager {

using vz::db::Query;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;
using vz::db::Transaction;

namespace {

const QString kKopf = QStringLiteral("liefkopf");
const QString kZeilen = QStringLiteral("liefbewe");

vz::db::Error verweigert(const QString &text)
{
    return vz::db::makeError(vz::db::errc::CheckRefused, text);
}

// Success means some level is open, whoever opened it. Without one, the number and the header
// using it could not be stored or dropped together.
Status ohneLevelVerweigert(const Session &s)
{
    if (s.transactionLevel() > 0)
        return {};
    return vz::db::makeError(vz::db::errc::Setup,
                             QStringLiteral("Belegnummern werden nur innerhalb einer Speicherung vergeben."));
}

// The statement has no WHERE, so the number goes into every row of `info`.
Status infoSchreiben(Session &s, qint64 nr)
{
    auto r = s.execute(Query(QStringLiteral("UPDATE {info} SET \"liefkopf_nr\" = ?"), {nr}));
    if (!r)
        return r.error();
    return {};
}

} // namespace

// For 2024 the band runs from 2024000000 to 2024999999 in bandBis. The product needs 64 bits:
// 2148000000 for the year 2148 no longer fits an int.
qint64 bandVon(int jahr)
{
    return qint64(jahr) * kBandBreite;
}

qint64 bandBis(int jahr)
{
    return qint64(jahr) * kBandBreite + (kBandBreite - 1);
}

// Integer division drops the running number: 2024000123 gives 2024. A number below 1000000 gives
// 0.
int belegJahr(qint64 liefkopf_nr)
{
    return int(liefkopf_nr / kBandBreite);
}

// The year in which the business year ends counts: with 30 June 2025 as its last day, documents of
// autumn 2024 are numbered in the band of 2025.
int geschaeftsjahr()
{
    const QDate ende = ProjektUmgebung().date("aktujahr");
    return ende.isValid() ? ende.year() : vz::Clock::today().year();
}

Result<qint64> belegNummerZiehen(Session &sitzung, int jahr)
{
    if (const Status s = ohneLevelVerweigert(sitzung); !s)
        return s.error();
    // bhNeueLiefkopf_Nr takes no session argument, so this scope makes the caller's session the
    // current one for it. The number is then drawn in the level checked above.
    const vz::db::CurrentSessionScope eigene(sitzung);
    auto nr = bhNeueLiefkopf_Nr(bandVon(jahr), bandBis(jahr));
    if (!nr)
        return nr.error();
    if (const Status s = infoSchreiben(sitzung, *nr); !s)
        return s.error();
    return *nr;
}

Result<qint64> belegAnlegen(Session &sitzung, const NeuerBeleg &beleg)
{
    // Must be open before the number is drawn, since belegNummerZiehen refuses to work without a
    // level.
    Transaction t(sitzung);
    if (!t.ok())
        return t.error();
    auto nr = belegNummerZiehen(sitzung, beleg.jahr > 0 ? beleg.jahr : geschaeftsjahr());
    if (!nr)
        return nr.error();
    // The further fields go in first, so the number, kind, date, user and status set below win
    // over entries of the same name in `weitere`.
    RowValues kopf = beleg.weitere;
    kopf.insert(QStringLiteral("liefkopf_nr"), *nr);
    kopf.insert(QStringLiteral("art"), int(beleg.art));
    kopf.insert(QStringLiteral("buchdatum"), beleg.buchdatum.isValid() ? beleg.buchdatum : vz::Clock::today());
    kopf.insert(QStringLiteral("user_nr"),
                beleg.user_nr.isEmpty() ? ProjektUmgebung().text("user_nr").trimmed() : beleg.user_nr);
    kopf.insert(QStringLiteral("status"), beleg.status);
    EigeneTabelle k(sitzung, kKopf);
    if (const Status s = k.status(); !s)
        return s.error();
    if (const Status s = k->append(kopf); !s)
        return s.error();
    // The number is handed out only once the commit has succeeded; a caller never holds one whose
    // header was not stored.
    if (const Status s = t.commit(); !s)
        return s.error();
    return *nr;
}

Result<bool> leerenBelegLoeschen(Session &sitzung, qint64 liefkopf_nr)
{
    Transaction t(sitzung);
    if (!t.ok())
        return t.error();
    // a save adding lines to this document draws and writes under the same lock
    if (const Status s = vz::db::lockNumbers(sitzung, kZeilen, {{QStringLiteral("liefkopf_nr"), liefkopf_nr}}); !s)
        return s.error();
    auto zeilen = sitzung.query(
        Query(QStringLiteral("SELECT count(*) FROM {liefbewe} WHERE \"liefkopf_nr\" = ?"), {liefkopf_nr}));
    if (!zeilen)
        return zeilen.error();
    // Counted under the lock, so a line saved by another workstation just before is seen here and
    // keeps its header from being deleted.
    if (!zeilen->rows.isEmpty() && zeilen->rows.front().value(0).toLongLong() > 0)
        return verweigert(QStringLiteral("Der Beleg %1 hat Positionen und kann nicht gelöscht werden.").arg(liefkopf_nr));
    auto weg = sitzung.execute(Query(QStringLiteral("DELETE FROM {liefkopf} WHERE \"liefkopf_nr\" = ?"), {liefkopf_nr}));
    if (!weg)
        return weg.error();
    if (const Status s = t.commit(); !s)
        return s.error();
    // No row deleted means the header was already gone; that is answered as false, not as an
    // error.
    return *weg > 0;
}

// ---- states

Belegzustand belegZustand(const Belegstand &b)
{
    // The order of the tests matters. A cancellation carries both `storno` and the `stornonr` of
    // the document it cancels, so testing `stornonr` first would report it as Storniert.
    if (b.storno)
        return Belegzustand::Storno;
    if (b.stornonr != 0)
        return Belegzustand::Storniert;
    if (!b.stap_nr.trimmed().isEmpty())
        return Belegzustand::Integriert;
    return b.hatZeilen ? Belegzustand::Gebucht : Belegzustand::Leer;
}

QString integriertMeldung()
{
    return QStringLiteral("Diese Eingangsrechnung ist bereits integriert!");
}

Result<qint64> abschlussinventurNummer(Session &sitzung)
{
    auto r = sitzung.query(Query(QStringLiteral("SELECT min(\"liefkopf_nr\") FROM {liefkopf} WHERE \"abinve\" = ?"),
                                 {true}));
    if (!r)
        return r.error();
    // min() over no matching rows still returns one row, holding NULL. Both cases become 0, which
    // vorAbschlussinventur reads as no freeze.
    if (r->rows.isEmpty() || r->rows.front().value(0).isNull())
        return qint64(0);
    return r->rows.front().value(0).toLongLong();
}

QString abschlussinventurMeldung()
{
    return QStringLiteral(" Es ist bereits eine Abschlussinventur durchgeführt worden!\n\n"
                          " Änderungen, die den Zeitraum vor der Inventur betreffen,\n\n"
                          "können nicht mehr durchgeführt werden!");
}

// ---- the cancellation copy

RowValues stornoKopf(const RowValues &kopf, qint64 neueNr)
{
    RowValues k = kopf;
    const qint64 alt = kopf.value(QStringLiteral("liefkopf_nr")).toLongLong();
    k.insert(QStringLiteral("liefkopf_nr"), neueNr);
    // An amount of 119.00 becomes -119.00, so document and cancellation add up to zero.
    for (const char *f : {"egesamtbg", "eskontobg"})
        k.insert(QString::fromLatin1(f), -kopf.value(QString::fromLatin1(f)).toDouble());
    // The copy must start without a posting batch, or belegZustand and the check in
    // stornoKopieSchreiben would treat a document as integrated through its copied value.
    k.insert(QStringLiteral("stap_nr"), QString());
    k.insert(QStringLiteral("stap_bez"), QString());
    k.insert(QStringLiteral("rgnr"), vz::db::trimRight(kopf.value(QStringLiteral("rgnr")).toString()).left(19));
    k.insert(QStringLiteral("stornonr"), alt);
    k.insert(QStringLiteral("storno"), true);
    return k;
}

// A line of 10 units with value 50.00 becomes -10 and -50.00. Other price fields keep their sign,
// as negating them too would turn quantity times price positive again.
RowValues stornoZeile(const RowValues &zeile, qint64 neueNr)
{
    RowValues z = zeile;
    z.insert(QStringLiteral("liefkopf_nr"), neueNr);
    for (const char *f : {"menge", "eendpreis"})
        z.insert(QString::fromLatin1(f), -zeile.value(QString::fromLatin1(f)).toDouble());
    return z;
}

// All refusals come before the first write, so a refused document leaves the caller's level
// unchanged. A failure after the number is drawn leaves partial work in that level, which the
// caller must not commit.
Result<Stornokopie> stornoKopieSchreiben(Session &sitzung, qint64 liefkopf_nr)
{
    if (const Status s = ohneLevelVerweigert(sitzung); !s)
        return s.error();
    // the lines of the document are re-read under the lock every line writer takes
    if (const Status s = vz::db::lockNumbers(sitzung, kZeilen, {{QStringLiteral("liefkopf_nr"), liefkopf_nr}}); !s)
        return s.error();
    EigeneTabelle k(sitzung, kKopf, QStringLiteral("liefkopf_2"));
    if (const Status s = k.status(); !s)
        return s.error();
    auto gefunden = k->seek(liefkopf_nr);
    if (!gefunden)
        return gefunden.error();
    if (!*gefunden)
        return verweigert(QStringLiteral("Der Beleg %1 ist nicht mehr vorhanden.").arg(liefkopf_nr));
    // Keeps the header's values as read, independent of the cursor, which is written through twice
    // below.
    const RowValues kopf = k->row();
    if (kopf.value(QStringLiteral("storno")).toBool() || kopf.value(QStringLiteral("stornonr")).toLongLong() != 0)
        return verweigert(QStringLiteral("Diese/r Lieferschein/Rechnung ist bereits storniert!"));
    if (!kopf.value(QStringLiteral("stap_nr")).toString().trimmed().isEmpty())
        return verweigert(integriertMeldung());
    auto abschluss = abschlussinventurNummer(sitzung);
    if (!abschluss)
        return abschluss.error();
    // With closing inventory 2024000050, document 2024000050 itself is refused and 2024000051 may
    // be cancelled.
    if (vorAbschlussinventur(liefkopf_nr, *abschluss))
        return verweigert(abschlussinventurMeldung());

    // The year comes from the cancelled document, not from today: cancelling 2023000017 draws from
    // the band of 2023 even in a later year.
    auto neu = belegNummerZiehen(sitzung, belegJahr(liefkopf_nr));
    if (!neu)
        return neu.error();
    // Written while the cursor still stands on the cancelled header that seek found, hence before
    // the append. Afterwards each of the two headers names the other in `stornonr`.
    if (const Status s = k->replace(QStringLiteral("stornonr"), *neu); !s)
        return s.error();
    if (const Status s = k->append(stornoKopf(kopf, *neu)); !s)
        return s.error();

    Stornokopie kopie;
    kopie.liefkopf_nr = *neu;
    EigeneTabelle z(sitzung, kZeilen, QStringLiteral("liefbewe_1"));
    if (const Status s = z.status(); !s)
        return s.error();
    // The lines are collected completely before any copy is appended, because reading and
    // appending share one cursor and an append during the walk could disturb its position.
    QList<RowValues> alt;
    if (const Status s = z->setFilter(vz::db::Condition::eq(QStringLiteral("liefkopf_nr"), liefkopf_nr)); !s)
        return s.error();
    Status gelesen = z->first();
    while (gelesen && z->onRow()) {
        alt.append(z->row());
        gelesen = z->skip();
    }
    // The loop ends both at the last line and on a read error. Without this test a failed read
    // would pass for the end and yield an incomplete cancellation.
    if (!gelesen)
        return gelesen.error();
    for (const RowValues &zeile : std::as_const(alt)) {
        RowValues n = stornoZeile(zeile, *neu);
        if (const Status s = z->append(n); !s)
            return s.error();
        kopie.zeilen.append(n);
    }
    return kopie;
}

// ---- storage places of the cards' lines

Result<QString> ersterLagerort(Session &sitzung, const QString &arti_nr)
{
    // Trailing blanks are cut on both sides of the comparison, so a padded stored key still
    // matches.
    auto r = sitzung.query(
        Query(QStringLiteral("SELECT \"lort_nr\" FROM {artibest} WHERE rtrim(\"arti_nr\") = ? ORDER BY \"lort_nr\""),
              {vz::db::trimRight(arti_nr)}));
    if (!r)
        return r.error();
    return r->rows.isEmpty() ? QString() : vz::db::trimRight(r->rows.front().value(0).toString());
}

Result<std::optional<Lagerplatz>> fehlenderLagerplatz(Session &sitzung, const QString &arti_nr, const QString &lort_nr,
                                                      const QList<Lagerplatz> &vorgemerkt)
{
    const QString arti = vz::db::trimRight(arti_nr);
    const QString lort = vz::db::trimRight(lort_nr);
    // Places already noted are not stored yet, so the query below cannot find them; without this
    // check a second line on the same place would ask the user again.
    for (const Lagerplatz &p : vorgemerkt)
        if (vz::db::trimRight(p.arti_nr) == arti && vz::db::trimRight(p.lort_nr) == lort)
            return std::optional<Lagerplatz>();
    auto r = sitzung.query(Query(QStringLiteral("SELECT COUNT(*) FROM {artibest} WHERE rtrim(\"arti_nr\") = ? AND "
                                                "rtrim(\"lort_nr\") = ?"),
                                 {arti, lort}));
    if (!r)
        return r.error();
    if (r->rows.value(0).value(0).toLongLong() > 0)
        return std::optional<Lagerplatz>();
    auto lage = sitzung.query(Query(QStringLiteral("SELECT \"lage_nr\" FROM {lort} WHERE rtrim(\"lort_nr\") = ?"), {lort}));
    if (!lage)
        return lage.error();
    // A place missing from `lort` gives a row with an empty `lage_nr`, not an error.
    return std::optional<Lagerplatz>(Lagerplatz{arti, lort, vz::db::trimRight(lage->rows.value(0).value(0).toString())});
}

Status lagerplaetzeAnlegen(vz::db::Cursor &artibest, const QList<Lagerplatz> &plaetze)
{
    for (const Lagerplatz &p : plaetze) {
        const QString arti = vz::db::trimRight(p.arti_nr);
        const QString lort = vz::db::trimRight(p.lort_nr);
        if (arti.isEmpty() || lort.isEmpty())
            continue;
        // Looked up again for each entry, so the second of two equal entries finds the row the
        // first one appended.
        auto da = artibest.locate(vz::db::Condition::eq(QStringLiteral("arti_nr"), arti)
                                  && vz::db::Condition::eq(QStringLiteral("lort_nr"), lort));
        if (!da)
            return da.error();
        if (*da)
            continue; // created meanwhile elsewhere, or named twice
        if (const Status s = artibest.append({{QStringLiteral("arti_nr"), arti},
                                              {QStringLiteral("lort_nr"), lort},
                                              {QStringLiteral("lage_nr"), vz::db::trimRight(p.lage_nr)},
                                              {QStringLiteral("bestand"), 0.0}});
            !s)
            return s;
    }
    return {};
}

} // namespace vz::lager
