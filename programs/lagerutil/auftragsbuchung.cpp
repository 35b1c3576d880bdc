/*
 * Lists the order bookings a delivery note still needs and cancels a stored document. The listing
 * turns each due line into a form name and the arguments that form opens with. The cancellation
 * runs in one transaction: it writes the negated copy, walks the copied lines, moves stock back or
 * appends a negated material line to the order's disposition, and saves the stock cursors last.
 * The working cursors for the order part are made before the transaction, and after a failure the
 * stock buffers are reverted separately.
 */
#include "programs/lagerutil/auftragsbuchung.h"

#include "platform/core/clock.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhlager.h"
#include "programs/bhutil46/bhwartenfenster.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/lagerutil/lagerbeleg.h"
#include "programs/umgebung/umgebung.h"

#include <QDate>

#include <optional>

namespace vz::lager {

using vz::db::Query;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

namespace {

// The tables whose buffered changes are saved together at the end of the cancellation and reverted
// together when it fails. storno checks entries 0 and 1 by index, so a table added here needs its
// own check there.
const QStringList kBestand{QStringLiteral("arti"), QStringLiteral("artibest")};

vz::db::Error verweigert(const QString &text)
{
    return vz::db::makeError(vz::db::errc::CheckRefused, text);
}

// The article exists (a movement refused on it is a failure; one on an article not in the master is not).
Result<bool> artikelVorhanden(Session &s, const QString &arti_nr)
{
    auto r = s.query(Query(QStringLiteral("SELECT COUNT(*) FROM {arti} WHERE \"arti_nr\" = ?"),
                           {vz::db::trimRight(arti_nr)}));
    if (!r)
        return r.error();
    return !r->rows.isEmpty() && r->rows.front().front().toLongLong() > 0;
}

// The first material line of the disposition with the article (by running number), as stored.
Result<std::optional<RowValues>> ersteMaterialzeile(Session &s, const QString &auftNr, qint64 dispNr,
                                                    const QString &artiNr)
{
    auto r = s.query(Query(QStringLiteral("SELECT * FROM {auftarti} WHERE \"auft_nr\" = ? AND \"disp_nr\" = ? AND "
                                          "\"arti_nr\" = ? ORDER BY \"lfd_nr\""),
                           {vz::db::trimRight(auftNr), dispNr, vz::db::trimRight(artiNr)}));
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return std::optional<RowValues>();
    const auto def = s.tableDef(QStringLiteral("auftarti"));
    RowValues w;
    // Keeps the columns the table definition knows, under lower-case names, because the caller
    // removes and replaces fields by those names and hands the rest on as a new row.
    for (int i = 0; i < r->fields.size(); ++i) {
        const QString name = r->fields.at(i).name.toLower();
        if (def && def->field(name))
            w.insert(name, r->rows.front().value(i));
    }
    return std::optional<RowValues>(w);
}

// The negated copy of a material line appended to its disposition by the writer, without stock movement.
Status materialzeileZuruecknehmen(vz::buch::Buchungsentwurf &entwurf, vz::buch::Dispositionsschreiber &schreiber,
                                  const QString &auftNr, qint64 dispNr, RowValues zeile)
{
    using vz::buch::Staging;
    if (Status st = entwurf.cursorfuellen(auftNr, int(dispNr)); !st)
        return st;
    vz::db::Cursor *disp = entwurf.cursor(Staging::Disp);
    // The cursor may stand off a row after filling, so it is moved to the first one before the
    // disposition is judged to be gone.
    if (disp && !disp->onRow())
        if (Status st = disp->first(); !st)
            return st;
    if (!disp || !disp->onRow())
        return verweigert(QStringLiteral("Die Disposition %1 des Auftrags %2 ist nicht mehr vorhanden.")
                              .arg(dispNr)
                              .arg(auftNr.trimmed()));
    // The draft continues the existing disposition: the order, number and date in the mask are
    // those of the stored one, so the negated line is appended to it and does not start a new
    // disposition.
    entwurf.modusNeu = false;
    entwurf.maske.cAuft_Nr = auftNr;
    entwurf.maske.nDisp_Nr = int(dispNr);
    entwurf.maske.dDispDat = disp->date(QStringLiteral("dispdat"));
    // The stored line's keys must not travel with the copy, above all its running number, which
    // still belongs to the original line. The date is put back below from the disposition.
    for (const char *f : {"auft_nr", "disp_nr", "lfd_nr", "dispdat"})
        zeile.remove(QString::fromLatin1(f));
    // A material line with `liefermenge` 5 is appended with -5, so both lines together come to 0
    // while the original stays as it was. A missing quantity counts as 0.
    zeile.insert(QStringLiteral("liefermenge"), -zeile.value(QStringLiteral("liefermenge")).toDouble());
    zeile.insert(QStringLiteral("dispdat"), entwurf.maske.dDispDat);
    if (auto r = entwurf.hinzufuegen(Staging::Arti, zeile); !r)
        return r.error();
    if (Status st = entwurf.kopfStagen({}, {}); !st)
        return st;
    auto werte = entwurf.werte();
    if (!werte)
        return werte.error();
    vz::buch::Schreiboptionen o;
    // the material booking's rules: its total alone, the ledger row moved by the material share with fuel and oil
    o.summen = vz::buch::summe::Mat;
    o.kostenzeile = vz::buch::Schreiboptionen::Kostenzeile::Differenz;
    o.kostenzeilenAnteil = vz::buch::summe::Mat;
    o.kraftstoffUndOel = true;
    // The booking had received the line and issued it again, which left the stock as it was, so
    // taking the booking back must not move stock either.
    o.kopienOhneBestand = true;
    const vz::buch::Schreibergebnis erg = schreiber.schreiben(*werte, o);
    if (!erg.ok)
        return verweigert(erg.meldung);
    return {};
}

// Works inside the transaction storno has opened and neither commits nor rolls back itself. Each
// failure returns at once, and the caller then gives up everything written so far, the copy
// included.
Status stornoInDerEbene(const std::shared_ptr<Session> &sitzung, qint64 nr,
                        std::optional<vz::buch::Buchungsentwurf> &entwurf, qint64 &stornoNr)
{
    Session &s = *sitzung;
    auto kopie = stornoKopieSchreiben(s, nr);
    if (!kopie)
        return kopie.error();
    // Set as soon as the copy exists, but the number is valid for the caller only once the
    // transaction has been committed.
    stornoNr = kopie->liefkopf_nr;
    const QDate heute = vz::Clock::today();
    // Made at the first line that needs it and reused for the later ones, so a document without
    // order bookings never creates a writer.
    std::optional<vz::buch::Dispositionsschreiber> schreiber;
    for (const RowValues &z : std::as_const(kopie->zeilen)) {
        const QString auftNr = z.value(QStringLiteral("auft_nr")).toString();
        const qint64 dispNr = z.value(QStringLiteral("disp_nr")).toLongLong();
        const QString artiNr = z.value(QStringLiteral("arti_nr")).toString();
        if (auftNr.trimmed().isEmpty()) {
            // the receipt taken back with today's date (the copy carries the negated quantity and value)
            const double menge = z.value(QStringLiteral("menge")).toDouble();
            if (artiNr.trimmed().isEmpty() || menge == 0)
                continue;
            // Kind 1 is a receipt, so the negative quantity lowers the stock: a line received with
            // 10 arrives here as -10. A movement that succeeds ends the line; the code below only
            // sorts out a refusal.
            if (bhArtiAbZu(z.value(QStringLiteral("lort_nr")).toString(), artiNr, 1, menge,
                           z.value(QStringLiteral("epreis")).toDouble(), heute,
                           z.value(QStringLiteral("eendpreis")).toDouble()))
                continue;
            auto da = artikelVorhanden(s, artiNr);
            if (!da)
                return da.error();
            if (*da)
                return verweigert(QStringLiteral("Der Lagerbestand des Artikels %1 konnte nicht gebucht werden!")
                                      .arg(artiNr.trimmed()));
            continue;
        }
        if (dispNr == 0)
            continue; // neither in stock nor booked
        auto material = ersteMaterialzeile(s, auftNr, dispNr, artiNr);
        if (!material)
            return material.error();
        // The disposition no longer holds a material line with this article, so the order has
        // nothing to take back. The line still stands in the cancellation copy.
        if (!*material)
            continue;
        if (!entwurf) // booked after the cancellation began: the document is read again next time
            return verweigert(QStringLiteral("Der Beleg %1 wurde inzwischen geändert. Bitte stornieren Sie ihn erneut.")
                                  .arg(nr));
        if (!schreiber)
            schreiber.emplace(sitzung);
        if (Status st = materialzeileZuruecknehmen(*entwurf, *schreiber, auftNr, dispNr, **material); !st)
            return st;
    }
    // Saved once, after the last line, so several lines of one article go out with their combined
    // effect. The caller's level makes these rows roll back together with the copy and the
    // dispositions.
    return s.tableUpdate(kBestand, vz::db::SaveLevel::Caller);
}

} // namespace

// Only trailing blanks are cut from the name and the number. An invalid date gives no text, so the
// result then ends with " vom ".
QString buchungstext(const QString &lieferantName, const QString &lsnr, const QDate &lsdatum)
{
    return vz::db::trimRight(lieferantName) + QStringLiteral("\rLS-Nr.: ") + vz::db::trimRight(lsnr)
           + QStringLiteral(" vom ") + lsdatum.toString(QStringLiteral("dd.MM.yyyy"));
}

// Reads the header first, for the document kind and the values shared by the bookings, and then
// the lines in position order. A document that is not stored answers an empty list, just like one
// of another kind.
Result<QList<Auftragsbuchung>> auftragsbuchungen(Session &sitzung, qint64 liefkopf_nr)
{
    // The left join keeps the header when its supplier is not in `lief`; the name is then empty
    // and the booking text begins with the carriage return.
    auto k = sitzung.query(Query(QStringLiteral("SELECT k.\"art\", k.\"lief_nr\", k.\"lsnr\", k.\"lsdatum\", k.\"rgnr\", "
                                                "k.\"rgdatum\", l.\"name1\" FROM {liefkopf} k LEFT JOIN {lief} l ON "
                                                "l.\"lief_nr\" = k.\"lief_nr\" WHERE k.\"liefkopf_nr\" = ?"),
                                 {liefkopf_nr}));
    if (!k)
        return k.error();
    QList<Auftragsbuchung> out;
    if (k->rows.isEmpty() || k->rows.front().value(0).toInt() != int(Belegart::Lieferschein))
        return out;
    const QList<QVariant> &kopf = k->rows.front();
    // Keys are passed padded with blanks, the supplier, article and storage place to 10 characters
    // and the order to 20. A longer value is not cut.
    const QString lief_nr = vz::db::trimRight(kopf.value(1).toString()).leftJustified(10);
    const QDate lsdatum = kopf.value(3).toDate();
    const QString text = buchungstext(kopf.value(6).toString(), kopf.value(2).toString(), lsdatum);
    // Only the text "0" turns this off. Any other value, the empty one included, sends articles
    // not kept in stock to `veauftar` as well.
    const bool fremdFrei = ProjektUmgebung().text(QStringLiteral("VeartilireFremdFrei")).trimmed() != u"0";

    // The left join keeps lines whose article is not in `arti`. Their `lager` is null, reads as
    // false, and they are treated like articles not kept in stock.
    auto z = sitzung.query(Query(
        QStringLiteral("SELECT b.\"posnr\", b.\"auft_nr\", b.\"arti_nr\", b.\"menge\", b.\"lort_nr\", b.\"epreis\", "
                       "b.\"eendpreis\", b.\"mwstproz\", b.\"disp_nr\", a.\"lager\" FROM {liefbewe} b LEFT JOIN {arti} a "
                       "ON a.\"arti_nr\" = b.\"arti_nr\" WHERE b.\"liefkopf_nr\" = ? ORDER BY b.\"posnr\""),
        {liefkopf_nr}));
    if (!z)
        return z.error();
    for (const QList<QVariant> &r : z->rows) {
        const QString auftNr = vz::db::trimRight(r.value(1).toString());
        // A line drops out once its `disp_nr` is set, so reading the list again after a booking
        // returns only what is still open. A negative price passes; only exactly 0 is left out.
        if (auftNr.isEmpty() || r.value(8).toLongLong() != 0 || r.value(5).toDouble() == 0)
            continue;
        const bool lager = r.value(9).toBool();
        Auftragsbuchung b;
        b.posnr = r.value(0).toInt();
        const QString auftrag = auftNr.leftJustified(20);
        // Arguments are matched by place, so their order and types must stay as each form takes
        // them. With the setting at "0", a line whose `lager` is false gets `veauftfr` with its
        // value and VAT rate, while a stock line still gets `veauftar` with quantity and storage
        // place.
        if (!lager && !fremdFrei) {
            b.form = QStringLiteral("veauftfr");
            b.argumente = {auftrag, 0, lief_nr, vz::db::trimRight(kopf.value(4).toString()), kopf.value(5).toDate(), r.value(6).toDouble(),
                           r.value(7).toDouble(), lsdatum, text, liefkopf_nr, b.posnr};
        } else {
            b.form = QStringLiteral("veauftar");
            b.argumente = {auftrag,
                           0,
                           vz::db::trimRight(r.value(2).toString()).leftJustified(10),
                           r.value(3).toDouble(),
                           vz::db::trimRight(r.value(4).toString()).leftJustified(10),
                           lsdatum,
                           text,
                           lager,
                           liefkopf_nr,
                           b.posnr};
        }
        out.append(b);
    }
    return out;
}

// A value of 0 means the line has no disposition yet. The position is the key, so of several lines
// with the same position the one read last remains. An unknown document gives an empty hash.
Result<QHash<int, qint64>> zeilenDispositionen(Session &sitzung, qint64 liefkopf_nr)
{
    auto r = sitzung.query(Query(
        QStringLiteral("SELECT \"posnr\", \"disp_nr\" FROM {liefbewe} WHERE \"liefkopf_nr\" = ?"), {liefkopf_nr}));
    if (!r)
        return r.error();
    QHash<int, qint64> out;
    for (const QList<QVariant> &z : r->rows)
        out.insert(z.value(0).toInt(), z.value(1).toLongLong());
    return out;
}

Result<qint64> storno(const std::shared_ptr<Session> &sitzung, qint64 liefkopf_nr)
{
    Session &s = *sitzung;
    // Checked before anything is written: the stock movements need both cursors open in this
    // session.
    if (!s.cursor(kBestand.at(0)) || !s.cursor(kBestand.at(1)))
        return vz::db::makeError(vz::db::errc::Setup,
                                 QStringLiteral("Die Artikeltabellen des Lieferscheins sind nicht geöffnet."));
    // Makes this session the current one until the function returns, since `bhArtiAbZu` is called
    // without a session argument.
    vz::db::CurrentSessionScope aktuell(sitzung);
    // the working cursors of the order bookings, made before the level where a line is booked on an order
    auto gebucht = s.query(Query(QStringLiteral("SELECT COUNT(*) FROM {liefbewe} WHERE \"liefkopf_nr\" = ? AND "
                                                "\"disp_nr\" <> 0"),
                                 {liefkopf_nr}));
    if (!gebucht)
        return gebucht.error();
    std::optional<vz::buch::Buchungsentwurf> entwurf;
    // The count only decides whether the draft is needed. A line booked on an order between this
    // count and the copy finds no draft, and the cancellation is refused.
    if (!gebucht->rows.isEmpty() && gebucht->rows.front().value(0).toLongLong() > 0) {
        entwurf.emplace(s);
        if (Status st = entwurf->cursorcreate(); !st)
            return st.error();
    }
    bhWartenFenster(QStringLiteral("Storno wird durchgeführt"));
    qint64 stornoNr = 0;
    // The transaction lives inside the lambda, so on each path it has ended before the waiting
    // window is closed and the buffers are reverted.
    Status st = [&]() -> Status {
        vz::db::Transaction t(s);
        if (!t.ok())
            return t.status();
        if (Status f = stornoInDerEbene(sitzung, liefkopf_nr, entwurf, stornoNr); !f) {
            t.abandon();
            return f;
        }
        return t.commit();
    }();
    bhWartenFenster(QString(), 0);
    if (!st) {
        // The rollback undoes what was written to the database, not the changes held in the
        // cursors. Left there, they could go out with a later save.
        s.abandonChanges(kBestand);
        return st.error();
    }
    return stornoNr;
}

} // namespace vz::lager
