/*
 * Stores a delivery note and books its goods receipts inside one transaction.
 * lieferscheinSpeichern() holds the frame (cursors, current session, transaction, reverting of
 * buffers), while inDerEbene() does the work in a fixed order: lock, header checks, snapshot of
 * the stored lines, new stock rows, lines with their movements and prices, header, and last the
 * buffered stock tables. Header and lines go through cursors opened for this save, whereas `arti`
 * and `artibest` are the caller's buffered cursors and collect their changes until the end. An
 * error at any step ends the work and is handed up as the status.
 */
#include "programs/lagerutil/lieferscheinspeichern.h"

#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhlager.h"
#include "programs/lagerutil/lagerbeleg.h"
#include "programs/lagerutil/lagerutil_p.h"

#include <QHash>

namespace vz::lager {

using vz::db::Condition;
using vz::db::Cursor;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;
using vz::db::Transaction;

namespace {

const QString kKopf = QStringLiteral("liefkopf");
const QString kZeilen = QStringLiteral("liefbewe");
const QStringList kBestand{QStringLiteral("arti"), QStringLiteral("artibest")};

vz::db::Error verweigert(const QString &text)
{
    return vz::db::makeError(vz::db::errc::CheckRefused, text);
}

// Reduces a stored row to the values that matter for stock bookings, so it can be compared with
// the state the form delivers.
Zeilenstand gespeicherterStand(const RowValues &z)
{
    Zeilenstand s;
    s.arti_nr = z.value(QStringLiteral("arti_nr")).toString();
    s.lort_nr = z.value(QStringLiteral("lort_nr")).toString();
    s.auft_nr = z.value(QStringLiteral("auft_nr")).toString();
    s.disp_nr = z.value(QStringLiteral("disp_nr")).toLongLong();
    s.menge = z.value(QStringLiteral("menge")).toDouble();
    s.epreis = z.value(QStringLiteral("epreis")).toDouble();
    s.eendpreis = z.value(QStringLiteral("eendpreis")).toDouble();
    return s;
}

// Holds the fields that an update and an append have in common. Document number, position and
// article are missing here because zeileSchreiben() sets them for a new row alone.
RowValues zeilenfelder(const Lieferscheinzeile &z)
{
    return {{QStringLiteral("menge"), z.stand.menge},        {QStringLiteral("epreis"), z.stand.epreis},
            {QStringLiteral("eendpreis"), z.stand.eendpreis}, {QStringLiteral("mwstproz"), z.mwstproz},
            {QStringLiteral("rabattproz"), z.rabattproz},     {QStringLiteral("lort_nr"), z.stand.lort_nr},
            {QStringLiteral("auft_nr"), z.stand.auft_nr},     {QStringLiteral("kost_nr"), z.kost_nr},
            {QStringLiteral("ahst_nr"), z.ahst_nr}};
}

// Expects `z` to be filtered to the document already, since the search compares nothing but the
// position.
Status zeileSchreiben(Cursor &z, qint64 nr, const Lieferscheinzeile &zeile, bool gespeichert)
{
    if (gespeichert) {
        Status gelesen = z.first();
        // Ends on the matching row, behind the last row, or on a read error; the two checks below
        // tell these cases apart.
        while (gelesen && z.onRow() && z.value(QStringLiteral("posnr")).toInt() != zeile.posnr)
            gelesen = z.skip();
        if (!gelesen)
            return gelesen;
        if (z.onRow())
            return z.replace(zeilenfelder(zeile));
    }
    // Reached for a line not stored before, and also when the search found no row for its
    // position.
    RowValues neu = zeilenfelder(zeile);
    neu.insert(QStringLiteral("liefkopf_nr"), nr);
    neu.insert(QStringLiteral("posnr"), zeile.posnr);
    neu.insert(QStringLiteral("arti_nr"), zeile.stand.arti_nr);
    return z.append(neu);
}

// The article's price slots after the receipt of this line.
Status preiseNachfuehren(Cursor &arti, const QString &lief_nr, const Zeilenstand &z)
{
    auto da = arti.seek(z.arti_nr);
    if (!da)
        return da.error();
    // An article number without a master record is no error: there are no price slots to maintain,
    // and the save goes on.
    if (!*da)
        return {};
    const Preisfaecher vorher{arti.value(QStringLiteral("lief_nr1")).toString(),
                              arti.value(QStringLiteral("lief_nr2")).toString(),
                              arti.value(QStringLiteral("eekpreis1")).toDouble(),
                              arti.value(QStringLiteral("eekpreis2")).toDouble()};
    const Preisfaecher nachher = preisfaecherNachfuehren(vorher, lief_nr, z.epreis);
    // Equal slots are not written, so this step adds no change to the buffered article row.
    if (nachher == vorher)
        return {};
    return arti.replace(RowValues{{QStringLiteral("lief_nr1"), nachher.lief_nr1},
                                  {QStringLiteral("lief_nr2"), nachher.lief_nr2},
                                  {QStringLiteral("eekpreis1"), nachher.eekpreis1},
                                  {QStringLiteral("eekpreis2"), nachher.eekpreis2}});
}

// Answers through `vorhanden`; the returned status tells only whether the query itself worked. The
// caller uses it to interpret a failed booking.
Status artikelVorhanden(Session &s, const QString &arti_nr, bool &vorhanden)
{
    auto r = s.query(vz::db::Query(QStringLiteral("SELECT COUNT(*) FROM {arti} WHERE \"arti_nr\" = ?"),
                                   {vz::db::trimRight(arti_nr)}));
    if (!r)
        return r.error();
    vorhanden = !r->rows.isEmpty() && r->rows.front().front().toLongLong() > 0;
    return {};
}

Status inDerEbene(Session &sitzung, const Lieferscheinspeicherung &b, Cursor &arti, Cursor &best)
{
    const qint64 nr = b.liefkopf_nr;
    // Taken before anything is read, so that the header checks and the snapshot of the lines below
    // describe the state this save builds on.
    if (Status s = vz::db::lockNumbers(sitzung, kZeilen, {{QStringLiteral("liefkopf_nr"), nr}}); !s)
        return s;
    EigeneTabelle k(sitzung, kKopf, QStringLiteral("liefkopf_2"));
    if (Status s = k.status(); !s)
        return s;
    auto gefunden = k->seek(nr);
    if (!gefunden)
        return gefunden.error();
    if (!*gefunden)
        return verweigert(QStringLiteral("Der Beleg %1 ist nicht mehr vorhanden.").arg(nr));
    // A non-blank `stap_nr` marks the document as integrated.
    if (!k->value(QStringLiteral("stap_nr")).toString().trimmed().isEmpty())
        return verweigert(integriertMeldung());
    // Either sign is enough for a cancelled document: the flag itself or a cancellation number
    // other than 0.
    if (k->value(QStringLiteral("storno")).toBool() || k->value(QStringLiteral("stornonr")).toLongLong() != 0)
        return verweigert(QStringLiteral("Diese/r Lieferschein/Rechnung ist bereits storniert!"));
    auto abschluss = abschlussinventurNummer(sitzung);
    if (!abschluss)
        return abschluss.error();
    if (vorAbschlussinventur(nr, *abschluss))
        return verweigert(lieferscheinEingefrorenMeldung());

    EigeneTabelle z(sitzung, kZeilen, QStringLiteral("liefbewe_1"));
    if (Status s = z.status(); !s)
        return s;
    if (Status s = z->setFilter(Condition::eq(QStringLiteral("liefkopf_nr"), nr)); !s)
        return s;
    // The stored state has to be collected before the first line is written, because
    // zeileSchreiben() overwrites the old quantities and prices that the bookings need. Should a
    // position occur twice, the row read last stays in the hash.
    QHash<int, Zeilenstand> gespeichert;
    Status gelesen = z->first();
    while (gelesen && z->onRow()) {
        const RowValues r = z->row();
        gespeichert.insert(r.value(QStringLiteral("posnr")).toInt(), gespeicherterStand(r));
        gelesen = z->skip();
    }
    if (!gelesen)
        return gelesen;

    // Comes before the movements, so the receipts booked below find the new storage places.
    if (Status s = lagerplaetzeAnlegen(best, b.neuePlaetze); !s)
        return s;

    const QString lief_nr = b.kopf.value(QStringLiteral("lief_nr")).toString();
    const QDate lsdatum = b.kopf.value(QStringLiteral("lsdatum")).toDate();
    for (const Lieferscheinzeile &zeile : b.zeilen) {
        const auto alt = gespeichert.constFind(zeile.posnr);
        // An empty value means the position is not stored yet; it steers both the choice between
        // update and append and the booking.
        const std::optional<Zeilenstand> stand =
            alt == gespeichert.constEnd() ? std::nullopt : std::optional<Zeilenstand>(*alt);
        // In an existing document, stored lines without changes are neither written nor booked
        // again. With positions 1 to 3 stored, only 2 changed and a new 4, the loop works on 2 and
        // 4. A new document passes every line through.
        if (!b.neuerBeleg && !zeile.geaendert && stand)
            continue;
        if (Status s = zeileSchreiben(*z, nr, zeile, stand.has_value()); !s)
            return s;
        // A line that is not stored counts as changed even when the form did not mark it.
        for (const Zugang &zu : zeilenZugaenge(stand, zeile.stand, zeile.geaendert || !stand, b.neuerBeleg)) {
            if (bhArtiAbZu(zu.lort_nr, zu.arti_nr, 1, zu.menge, zu.epreis, lsdatum, zu.eendpreis))
                continue;
            // A refused booking is tolerated when the article has no master record, as nothing can
            // be stocked for it. If the article exists, the whole save is refused, since the line
            // would otherwise be stored without its movement.
            bool vorhanden = false;
            if (Status s = artikelVorhanden(sitzung, zu.arti_nr, vorhanden); !s)
                return s;
            if (vorhanden)
                return verweigert(QStringLiteral("Der Lagerbestand des Artikels %1 konnte nicht gebucht werden!")
                                      .arg(zu.arti_nr.trimmed()));
        }
        if (Status s = preiseNachfuehren(arti, lief_nr, zeile.stand); !s)
            return s;
    }
    // `k` still stands on the row found by the seek above; the line work runs on other cursors.
    if (Status s = k->replace(b.kopf); !s)
        return s;
    // Writes the collected changes of both stock tables within the transaction already open, so
    // they are committed or rolled back together with header and lines.
    return sitzung.tableUpdate(kBestand, vz::db::SaveLevel::Caller);
}

} // namespace

QString lieferscheinEingefrorenMeldung()
{
    return QStringLiteral("Abschlußinventur wurde durchgeführt!\n Änderungen an diesem Lieferschein sind nicht mehr möglich!");
}

Status lieferscheinSpeichern(Session &sitzung, const Lieferscheinspeicherung &beleg)
{
    Cursor *arti = sitzung.cursor(QStringLiteral("arti"));
    Cursor *best = sitzung.cursor(QStringLiteral("artibest"));
    if (!arti || !best)
        return vz::db::makeError(vz::db::errc::Setup,
                                 QStringLiteral("Die Artikeltabellen des Lieferscheins sind nicht geöffnet."));
    // bhArtiAbZu() is called without a session argument, so this one is made the current session
    // while the save runs.
    vz::db::CurrentSessionScope aktuell(sitzung);
    // The lambda limits the life of the transaction: it has ended before the buffers are reverted
    // below.
    Status st = [&]() -> Status {
        Transaction t(sitzung);
        if (!t.ok())
            return t.status();
        if (Status s = inDerEbene(sitzung, beleg, *arti, *best); !s) {
            t.abandon();
            return s;
        }
        return t.commit();
    }();
    // Covers a failed commit as well. The rollback does not reach the cursors' buffers; movements
    // left there would be booked a second time by a retry.
    if (!st)
        sitzung.abandonChanges(kBestand);
    return st;
}

} // namespace vz::lager
