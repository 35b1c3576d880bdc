/*
 * Writes purchase orders to bestkopf and bestbewe and prepares the values around them: article
 * proposals, header copies and list rows. Create, save and delete each open a Transaction, return
 * at the first failed status and commit last, so that header, lines, archive process and storage
 * places succeed or fail together. A blank order and a saved copy get number, user and status from
 * the same helper, which needs the level already open. Saving a stored order and deleting one take
 * the lock on bestbewe for that order before they touch its lines.
 */
#include "programs/lagerutil/bestellung.h"
#include "programs/lagerutil/lagerutil_p.h"

#include "platform/core/clock.h"
#include "platform/core/runden.h"
#include "platform/core/xbild.h"
#include "platform/db/errors.h"
#include "platform/db/numbers.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhdmsarchiv.h"
#include "programs/umgebung/umgebung.h"

#include <QHash>

namespace vz::lager {

using vz::db::Condition;
using vz::db::Query;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;
using vz::db::Transaction;

namespace {

const QString kKopf = QStringLiteral("bestkopf");
const QString kZeilen = QStringLiteral("bestbewe");

// The header fields the card writes; number, user and the price-request
// state are not among them.
const QStringList kKopfFelder = {
    QStringLiteral("lief_nr"),   QStringLiteral("bsnr"),       QStringLiteral("datum"),
    QStringLiteral("efrachtbg"), QStringLiteral("eversbg"),    QStringLiteral("mwstproz"),
    QStringLiteral("skontoproz"), QStringLiteral("egesamtbg"), QStringLiteral("eskontobg"),
    QStringLiteral("text"),      QStringLiteral("fusstext"),   QStringLiteral("vorg_nr")};

// best_nr and posnr are absent because the save sets both itself; anything else a line of the card
// carries is dropped.
const QStringList kZeilenFelder = {
    QStringLiteral("arti_nr"),   QStringLiteral("bez"),        QStringLiteral("menge"),
    QStringLiteral("einheit"),   QStringLiteral("preis"),      QStringLiteral("rabattproz"),
    QStringLiteral("mwstproz"),  QStringLiteral("eendpreis"),  QStringLiteral("lort_nr"),
    QStringLiteral("liefbestnr"), QStringLiteral("auft_nr"),   QStringLiteral("kost_nr"),
    QStringLiteral("ahst_nr"),   QStringLiteral("disp_nr")};

vz::db::Error verweigert(const QString &text)
{
    return vz::db::makeError(vz::db::errc::CheckRefused, text);
}

QString angemeldet()
{
    return ProjektUmgebung().text("user_nr").trimmed();
}

// A field missing from werte stays missing in the result instead of becoming empty, so a replace
// with it leaves that stored column alone.
RowValues auswahl(const RowValues &werte, const QStringList &felder)
{
    RowValues out;
    for (const QString &f : felder)
        if (werte.contains(f))
            out.insert(f, werte.value(f));
    return out;
}

// Overwrites number, user and status whatever the caller passed in kopf. The header is not stored
// here: the caller appends it in the same level in which the number was drawn.
Result<RowValues> neuerKopf(Session &sitzung, RowValues kopf)
{
    auto nr = bestellNummerZiehen(sitzung);
    if (!nr)
        return nr.error();
    kopf.insert(QStringLiteral("best_nr"), *nr);
    kopf.insert(QStringLiteral("user_nr"), angemeldet());
    kopf.insert(QStringLiteral("status"), 1);
    return kopf;
}

// The process id of an order: its number right-aligned in 6.
QString vorgangsId(qint64 best_nr)
{
    // Order 1234 gives two blanks and 1234. A number longer than six digits stays whole, since
    // rightJustified pads but does not cut here.
    return QString::number(best_nr).rightJustified(6);
}

// The order's process written into the open level; `vorg_nr` of the header
// `k` stands on takes its number.
Status vorgangSchreiben(Session &sitzung, vz::db::Cursor &k, qint64 nr, const std::optional<Bestellvorgang> &archiv,
                        qint64 *vorgang)
{
    // No archive request counts as success, and vorg_nr keeps the value the header fields gave it.
    if (!archiv)
        return {};
    auto v = vz::bh::dmsVorgangSchreiben(sitzung, archiv->vorgang, vorgangsId(nr), archiv->titel, QStringLiteral("1"),
                                         QStringLiteral("LB"), archiv->adressat);
    if (!v)
        return v.status();
    // Set before the level commits, so the value counts only when the whole save succeeds.
    if (vorgang)
        *vorgang = *v;
    // Comes after the header's own append or replace, so this number wins over a vorg_nr passed in
    // the header fields.
    return k.replace({{QStringLiteral("vorg_nr"), *v}});
}

} // namespace

Bestellvorschlag bestellvorschlag(const RowValues &arti, const QString &lief_nr, Bestellvorschlag eingabe)
{
    const QString lieferant = vz::db::trimRight(lief_nr);
    // An empty supplier skips the slots altogether; otherwise it would match an unused slot, whose
    // supplier is empty too.
    for (int slot = 1; slot <= 3 && !lieferant.isEmpty(); ++slot) {
        // Slot 2 reads lief_nr2, bestnr2, bestmenge2 and eekpreis2.
        const auto feld = [slot](const char *name) { return QString::fromLatin1(name) + QString::number(slot); };
        if (vz::db::trimRight(arti.value(feld("lief_nr")).toString()) != lieferant)
            continue;
        // The matching slot replaces the entry's values even where its own are empty or 0; a slot
        // price of 0 then goes on to the eespreis step below.
        eingabe.liefbestnr = vz::db::trimRight(arti.value(feld("bestnr")).toString());
        eingabe.menge = arti.value(feld("bestmenge")).toDouble();
        eingabe.preis = arti.value(feld("eekpreis")).toDouble();
        break;
    }
    if (eingabe.preis == 0)
        eingabe.preis = arti.value(QStringLiteral("eespreis")).toDouble();
    return eingabe;
}

Result<qint64> bestellNummerZiehen(Session &sitzung)
{
    // A level opened here would end before the caller has stored the header, and a second caller
    // could then draw the same number. That is why an open one is demanded.
    if (sitzung.transactionLevel() <= 0)
        return vz::db::makeError(vz::db::errc::Setup,
                                 QStringLiteral("Bestellscheinnummern werden nur innerhalb einer Speicherung vergeben."));
    return vz::db::nextNumber(sitzung, kKopf, QStringLiteral("best_nr"));
}

Result<qint64> bestellungAnlegen(Session &sitzung, bool archivvorgang)
{
    Transaction t(sitzung);
    if (!t.ok())
        return t.error();
    auto kopf = neuerKopf(sitzung, {{QStringLiteral("datum"), vz::Clock::today()}});
    if (!kopf)
        return kopf.error();
    // The process is written before the header here, so vorg_nr goes into the one append.
    // bestellungSpeichern does it the other way round and needs an extra replace.
    if (archivvorgang) {
        auto v = vz::bh::dmsVorgangSchreiben(sitzung, 0, vorgangsId(kopf->value(QStringLiteral("best_nr")).toLongLong()),
                                             QStringLiteral("Lager Vazido - Bestellung"), QStringLiteral("1"),
                                             QStringLiteral("LB"), QString());
        if (!v)
            return v.error();
        kopf->insert(QStringLiteral("vorg_nr"), *v);
    }
    EigeneTabelle k(sitzung, kKopf);
    if (const Status s = k.status(); !s)
        return s.error();
    if (const Status s = k->append(*kopf); !s)
        return s.error();
    // As numbers are the highest stored one plus 1, a number drawn in an attempt that fails before
    // this point is given out again next time.
    if (const Status s = t.commit(); !s)
        return s.error();
    return kopf->value(QStringLiteral("best_nr")).toLongLong();
}

RowValues bestellKopie(const RowValues &kopf)
{
    RowValues k = kopf;
    // 0 is what makes bestellungSpeichern treat the header as a copy and draw the real number.
    k.insert(QStringLiteral("best_nr"), 0);
    k.insert(QStringLiteral("datum"), vz::Clock::today());
    k.insert(QStringLiteral("user_nr"), angemeldet());
    k.insert(QStringLiteral("status"), 1);
    k.insert(QStringLiteral("vorg_nr"), 0);
    k.insert(QStringLiteral("versand"), QString());
    // An invalid QDate stands for an empty date.
    for (const char *f : {"anfragedat", "druckdat", "bestelldat"})
        k.insert(QString::fromLatin1(f), QDate());
    return k;
}

// Both branches end with the cursor on the order's header and with no lines stored under nr, so
// the line loop below is the same for a copy and for a stored order.
Result<qint64> bestellungSpeichern(Session &sitzung, const Bestellspeicherung &bestellung, qint64 *vorgang)
{
    Transaction t(sitzung);
    if (!t.ok())
        return t.error();
    // The order given here is the one the seek by number further down works with.
    EigeneTabelle k(sitzung, kKopf, QStringLiteral("bestkopf_1"));
    if (const Status s = k.status(); !s)
        return s.error();

    qint64 nr = bestellung.best_nr;
    QHash<qint64, QString> gespeicherteArtikel; // position → article of the stored lines
    if (nr == 0) {
        // a copy also keeps the reference and order the list maintains
        RowValues felder = auswahl(bestellung.kopf, kKopfFelder + QStringList{QStringLiteral("az"), QStringLiteral("auft_nr")});
        // The default applies only when the key is missing; a date that was passed is kept as it
        // is.
        if (!felder.contains(QStringLiteral("datum")))
            felder.insert(QStringLiteral("datum"), vz::Clock::today());
        auto kopf = neuerKopf(sitzung, felder);
        if (!kopf)
            return kopf.error();
        nr = kopf->value(QStringLiteral("best_nr")).toLongLong();
        // Leaves the cursor on the new row, which vorgangSchreiben then updates.
        if (const Status s = k->append(*kopf); !s)
            return s.error();
        if (const Status s = vorgangSchreiben(sitzung, *k, nr, bestellung.archiv, vorgang); !s)
            return s.error();
    } else {
        // every writer of an order's lines holds this lock while it re-reads them
        if (const Status s = vz::db::lockNumbers(sitzung, kZeilen, {{QStringLiteral("best_nr"), nr}}); !s)
            return s.error();
        auto gefunden = k->seek(nr);
        if (!gefunden)
            return gefunden.error();
        if (!*gefunden)
            return verweigert(
                QStringLiteral("Der Bestellschein %1 ist nicht mehr vorhanden und kann nicht gespeichert werden.").arg(nr));
        // az and auft_nr are taken over only for a copy; a stored order keeps the ones it has.
        if (const Status s = k->replace(auswahl(bestellung.kopf, kKopfFelder)); !s)
            return s.error();
        if (const Status s = vorgangSchreiben(sitzung, *k, nr, bestellung.archiv, vorgang); !s)
            return s.error();
        // Must run before the DELETE below, after which the stored articles could no longer be
        // looked up.
        auto alt = sitzung.query(
            Query(QStringLiteral("SELECT \"posnr\", \"arti_nr\" FROM {bestbewe} WHERE \"best_nr\" = ?"), {nr}));
        if (!alt)
            return alt.error();
        for (const auto &z : alt->rows)
            gespeicherteArtikel.insert(z.value(0).toLongLong(), z.value(1).toString());
        auto weg = sitzung.execute(Query(QStringLiteral("DELETE FROM {bestbewe} WHERE \"best_nr\" = ?"), {nr}));
        if (!weg)
            return weg.error();
    }

    EigeneTabelle z(sitzung, kZeilen);
    if (const Status s = z.status(); !s)
        return s.error();
    int pos = 0;
    for (const Bestellzeile &zeile : bestellung.zeilen) {
        RowValues neu = auswahl(zeile, kZeilenFelder);
        const qint64 herkunft = zeile.value(QStringLiteral("posnr")).toLongLong();
        // Looks up by the old position, not the new one. With A, B, C stored and the first line
        // removed in the card, the lines carrying posnr 2 and 3 find B and C and become positions
        // 1 and 2. For a copy the map is empty, so the card's article is used.
        if (herkunft != 0 && gespeicherteArtikel.contains(herkunft))
            neu.insert(QStringLiteral("arti_nr"), gespeicherteArtikel.value(herkunft));
        neu.insert(QStringLiteral("best_nr"), nr);
        neu.insert(QStringLiteral("posnr"), ++pos);
        if (const Status s = z->append(neu); !s)
            return s.error();
    }

    if (!bestellung.lagerplaetze.isEmpty()) {
        EigeneTabelle b(sitzung, QStringLiteral("artibest"));
        if (const Status s = b.status(); !s)
            return s.error();
        if (const Status s = lagerplaetzeAnlegen(*b, bestellung.lagerplaetze); !s)
            return s.error();
    }

    if (const Status s = t.commit(); !s)
        return s.error();
    return nr;
}

Result<bool> bestellungLoeschen(Session &sitzung, qint64 best_nr, qint64 vorgang)
{
    Transaction t(sitzung);
    if (!t.ok())
        return t.error();
    // A failure in the archive ends the call before the order itself is touched.
    if (vorgang != 0)
        if (const Status s = vz::bh::dmsVorgangLoeschen(sitzung, vorgang); !s)
            return s.error();
    if (const Status s = vz::db::lockNumbers(sitzung, kZeilen, {{QStringLiteral("best_nr"), best_nr}}); !s)
        return s.error();
    auto zeilen = sitzung.execute(Query(QStringLiteral("DELETE FROM {bestbewe} WHERE \"best_nr\" = ?"), {best_nr}));
    if (!zeilen)
        return zeilen.error();
    auto kopf = sitzung.execute(Query(QStringLiteral("DELETE FROM {bestkopf} WHERE \"best_nr\" = ?"), {best_nr}));
    if (!kopf)
        return kopf.error();
    if (const Status s = t.commit(); !s)
        return s.error();
    // Only header rows decide the answer; lines found without a header are still deleted and
    // committed.
    return *kopf > 0;
}

QStringList bestellzeile(const RowValues &kopf, const QString &lieferant)
{
    const QDate datum = kopf.value(QStringLiteral("datum")).toDate();
    // The picture below is written with comma groups and a decimal point; these two settings turn
    // them into dots and a decimal comma.
    vz::XbildFormat f;
    f.point = u',';
    f.separator = u'.';
    const double gesamt = kopf.value(QStringLiteral("egesamtbg")).toDouble();
    return {QString::number(kopf.value(QStringLiteral("best_nr")).toLongLong()),
            vz::db::trimRight(kopf.value(QStringLiteral("bsnr")).toString()),
            datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
            lieferant,
            vz::xbildNumber([gesamt](int d) { return vz::xbildRounded(gesamt, d); },
                            vz::splitXbild(QStringLiteral("###,###,###.##")), f),
            datum.isValid() ? datum.toString(QStringLiteral("yyyyMMdd")) : QString()};
}

} // namespace vz::lager
