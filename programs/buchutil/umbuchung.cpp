/*
 * Moves bookings of one order to another (or the same) order under new numbers, and cancels a
 * billed booking by writing a negated copy beside it. Both operations open their buffered cursors
 * first, then start a level, lock and read the booking, draw the new number, and change the rows
 * of the dependent tables in the cursors. The changes reach the tables through `tableUpdate` and
 * become final with the commit. A refusal or an error travels as `Abbruch` to the one handler of
 * the operation, which abandons the level and answers only a message, so a caller gets numbers
 * only together with `ok`.
 */
#include "programs/buchutil/umbuchung.h"

#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhnummern.h"
#include "programs/buchutil/abbruch_p.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/planutil/plannummern.h"
#include "programs/umgebung/umgebung.h"

#include <cmath>
#include <optional>

namespace vz::buch {

namespace {

using vz::db::Condition;
using vz::db::Cursor;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

// The tax code used when the request names none. It is held ten characters wide because
// `einDisposition` compares it with codes brought to that width by `schluesselfeld`.
const QString kOhneSteuer = QStringLiteral("0         ");

using intern::Abbruch;
using intern::fehlertext;
using intern::pruefen;

// Null, empty and blank-only values count as empty. A numeric 0 does not, since its text is "0"; a
// caller for whom 0 means unset has to test that itself.
bool leer(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// The operation's own cursors, opened in the caller's session for one call
// and closed after it (their pending changes saved or dropped by then).
class Tabellen {
public:
    explicit Tabellen(Session &s) : m_s(s) {}
    ~Tabellen()
    {
        // Closes just the aliases this object opened; a cursor that `oeffnen` found already open
        // under the name is not in the list and stays open.
        for (const QString &a : std::as_const(m_aliase))
            m_s.close(a);
    }
    // `tag`: the order to find its rows in (a tag that holds the rows looked for)
    Cursor &oeffnen(const QString &tabelle, const QString &tag = {})
    {
        // The alias is part of an agreement: `auftdisp` becomes `umbauftdisp`, the name both
        // operations hand to `bhDisp_NrNeu`. Changing the prefix here means changing it there.
        const QString alias = QStringLiteral("umb") + tabelle;
        // A repeated request gets the same cursor with its pending changes, and its `tag` is
        // ignored. The order is therefore fixed by the first call, which both operations make
        // before the level starts.
        if (Cursor *c = m_s.cursor(alias))
            return *c;
        auto c = m_s.use(tabelle, alias, vz::db::CursorOptions::ordered(tag, vz::db::Buffering::Table));
        if (!c)
            throw Abbruch{fehlertext(c.error())};
        m_aliase.append(alias);
        return **c;
    }
    // The aliases with pending changes, in the order they were opened; this is the list given to
    // `tableUpdate`.
    QStringList geaendert() const
    {
        QStringList out;
        for (const QString &a : m_aliase)
            if (const Cursor *c = m_s.cursor(a); c && c->hasChanges())
                out.append(a);
        return out;
    }

private:
    Session &m_s;
    QStringList m_aliase;
};

// The records of `c` that `wo` selects (read first: changing a key field
// moves a row in the cursor's order).
QList<qint64> saetze(Cursor &c, const Condition &wo)
{
    // Collects record numbers under the filter and then removes it. The cursor is left past the
    // last match, so callers must `go` to a record before reading or changing it. No match gives
    // an empty list.
    QList<qint64> out;
    pruefen(c.setFilter(wo));
    pruefen(c.first());
    while (!c.eof()) {
        out.append(c.recno());
        pruefen(c.skip());
    }
    pruefen(c.setFilter(Condition()));
    return out;
}

// Only trailing blanks of the order number are dropped; leading ones belong to the key and are
// kept.
Condition dieDisposition(const QString &auftrag, int nr)
{
    return Condition::eq(QStringLiteral("auft_nr"), vz::db::trimRight(auftrag))
        && Condition::eq(QStringLiteral("disp_nr"), nr);
}

// The disposition locked and read again inside the level.
RowValues dispositionLesen(Session &s, Cursor &disp, const QString &auftrag, int nr, qint64 &satz)
{
    // The lock comes before the search. The other way round, another session could change the
    // status between the read and the lock, and the callers decide on that status.
    pruefen(vz::db::lockNumbers(s, QStringLiteral("auftdisp"),
                                {{QStringLiteral("auft_nr"), vz::db::trimRight(auftrag)},
                                 {QStringLiteral("disp_nr"), nr}}));
    const QList<qint64> gefunden = saetze(disp, dieDisposition(auftrag, nr));
    if (gefunden.isEmpty())
        throw Abbruch{QStringLiteral("Fehler beim Lesen der Buchung !") + QStringLiteral(" (%1 - %2)")
                          .arg(vz::db::trimRight(auftrag).trimmed())
                          .arg(nr)};
    // Handed out so that the caller can return to this row later instead of relying on where the
    // cursor stands after the number has been drawn.
    satz = gefunden.front();
    pruefen(disp.go(satz));
    return disp.row();
}

// What a move needs from the target order: `werte` holds the eight key fields under their column
// names, ready to be copied into a booking row.
struct Auftragskopf {
    RowValues werte;
    bool festpreis = false;
    bool mitSteuer = false;
};

Auftragskopf kopfLesen(Session &s, const QString &auftrag)
{
    auto r = s.query(vz::db::Query(
        QStringLiteral("SELECT \"ehst_nr\", \"abam_nr\", \"uhst_nr\", \"kund_nr\", \"kost_nr\", \"obje_nr\", "
                       "\"stra_nr\", \"orts_nr\", \"wiesatz\", \"mwst\", \"status\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
        {vz::db::trimRight(auftrag)}));
    if (!r)
        throw Abbruch{fehlertext(r.error())};
    if (r->rows.isEmpty())
        throw Abbruch{QStringLiteral("Fehler beim Lesen des Auftrags")};
    Auftragskopf k;
    const QList<QVariant> &z = r->rows.front();
    const char *felder[] = {"ehst_nr", "abam_nr", "uhst_nr", "kund_nr", "kost_nr", "obje_nr", "stra_nr", "orts_nr"};
    // Goes by position: `felder` must list the first eight columns in the order of the SELECT.
    // `wiesatz` follows at 8 and `mwst` at 9, so a column inserted before them shifts both reads
    // below.
    for (int i = 0; i < 8; ++i)
        k.werte.insert(QString::fromLatin1(felder[i]), z.value(i));
    k.festpreis = qRound(z.value(8).toDouble()) == 3;
    k.mitSteuer = z.value(9).toBool();
    return k;
}

// Every row of `tabelle` that `wo` selects takes `neu` (its other fields
// stay); `jeZeile` may add to a row's changes.
void umschluesseln(Tabellen &t, const QString &tabelle, const Condition &wo, const RowValues &neu,
                   const std::function<void(Cursor &, RowValues &)> &jeZeile = {})
{
    Cursor &c = t.oeffnen(tabelle);
    for (const qint64 satz : saetze(c, wo)) {
        pruefen(c.go(satz));
        // A fresh copy for each row, so that what `jeZeile` adds for one row does not carry over
        // to the next. The cursor already stands on the row and still shows its old values when
        // `jeZeile` runs.
        RowValues w = neu;
        if (jeZeile)
            jeZeile(c, w);
        pruefen(c.replace(w));
    }
}

// Moves one booking and answers its new number. The main row is removed and appended under the new
// key, while dependent rows are changed in place. The changes stay pending in the cursors; the
// caller saves them.
int einDisposition(Session &s, Tabellen &t, const Umbuchung &u, int altNr, const Auftragskopf &neu,
                   Umbuchungsergebnis &erg)
{
    Cursor &disp = t.oeffnen(QStringLiteral("auftdisp"));
    qint64 satz = 0;
    const RowValues alt = dispositionLesen(s, disp, u.altAuftrag, altNr, satz);
    // Status 5 can still be moved, 6 cannot. `dispositionStornieren` draws the same line from the
    // other side and refuses anything up to 5.
    if (qRound(alt.value(QStringLiteral("auftstatus")).toDouble()) > 5)
        throw Abbruch{QStringLiteral("Diese Disposition ist bereits fakturiert und kann nur noch storniert werden !")};
    auto gezogen = bhDisp_NrNeu(u.neuAuftrag, QStringLiteral("umbauftdisp"));
    if (!gezogen)
        throw Abbruch{gezogen.error().text};
    const int nr = *gezogen;
    const QString neuAuftrag = vz::db::trimRight(u.neuAuftrag);
    // Source and target may be the same order; the booking then gets a new number but keeps its
    // plan number.
    const bool andererAuftrag = neuAuftrag != vz::db::trimRight(u.altAuftrag);

    // the disposition: a copy of the old row under the new key
    RowValues w = alt;
    w.insert(QStringLiteral("auft_nr"), neuAuftrag);
    w.insert(QStringLiteral("disp_nr"), nr);
    w.insert(QStringLiteral("text"), u.text);
    for (const char *f : {"ehst_nr", "abam_nr", "uhst_nr", "kund_nr"})
        w.insert(QString::fromLatin1(f), neu.werte.value(QString::fromLatin1(f)));
    // Only the settings "1" and "3" take the cost centre from the target order; with any other
    // value the booking keeps its own.
    const QString kost = ProjektUmgebung().text(QStringLiteral("Kost")).trimmed();
    if (kost == QLatin1String("1") || kost == QLatin1String("3"))
        w.insert(QStringLiteral("kost_nr"), neu.werte.value(QStringLiteral("kost_nr")));
    // Fills a gap only: an object already on the booking stays, unless the header settings below
    // replace it.
    if (leer(alt.value(QStringLiteral("obje_nr"))))
        w.insert(QStringLiteral("obje_nr"), neu.werte.value(QStringLiteral("obje_nr")));
    if (u.kopfEinstellungen)
        for (const char *f : {"obje_nr", "stra_nr", "orts_nr"}) {
            const QVariant v = neu.werte.value(QString::fromLatin1(f));
            // Header fields that are not set must not wipe the booking's values. The zero test is
            // limited to non-text values because a text key such as "A12" also converts to 0 and
            // would be taken for unset.
            if (!leer(v) && !(v.typeId() != QMetaType::QString && v.toDouble() == 0))
                w.insert(QString::fromLatin1(f), v);
        }
    // a plan number names a plan of its own order
    if (andererAuftrag)
        w.insert(QStringLiteral("plan_nr"), 0);
    // Sums the three cost totals before they are zeroed in the copy, for the ledger further down:
    // 100, 40 and 10 give 150. It stays 0 when the target has no fixed price.
    double abzug = 0;
    if (neu.festpreis)
        for (const char *f : {"eperskostbg", "efuhrkostbg", "emaskostbg"}) {
            abzug += alt.value(QString::fromLatin1(f)).toDouble();
            w.insert(QString::fromLatin1(f), 0);
        }
    // The old row goes and the copy comes in as a new record. From here on the old values are
    // available only through `alt`.
    pruefen(disp.go(satz));
    pruefen(disp.remove());
    pruefen(disp.append(w));

    const Condition dieAlte = dieDisposition(u.altAuftrag, altNr);
    const RowValues neuerSchluessel{{QStringLiteral("auft_nr"), neuAuftrag}, {QStringLiteral("disp_nr"), nr}};
    // time values
    umschluesseln(t, QStringLiteral("zeitwert"),
                  Condition::eq(QStringLiteral("auft_nr"),
                                vz::db::trimRight(buchungsschluessel(u.altAuftrag, altNr))),
                  {{QStringLiteral("auft_nr"), buchungsschluessel(neuAuftrag, nr)}});
    // the vehicle cost ledger; a fixed-price target takes the zeroed totals off
    const QDate tag = alt.value(QStringLiteral("dispdat")).toDate();
    // Starts as done when there is nothing to take off. Otherwise the first ledger row of the
    // booking's day bears the whole amount: with 150 to deduct, a gross of 500 becomes 350 and a
    // second row of that day keeps its own.
    bool abgezogen = abzug == 0;
    umschluesseln(t, QStringLiteral("fumakost"), dieAlte, neuerSchluessel, [&](Cursor &c, RowValues &z) {
        if (!abgezogen && c.value(QStringLiteral("datum")).toDate() == tag) {
            z.insert(QStringLiteral("ebrutto"), c.number("ebrutto") - abzug);
            abgezogen = true;
        }
    });
    umschluesseln(t, QStringLiteral("auftrech"), dieAlte, neuerSchluessel);
    // The new key plus one tax code, shared by the vehicle, staff and article rows; the outside
    // invoices above get the key alone.
    RowValues zeile = neuerSchluessel;
    zeile.insert(QStringLiteral("ustc_nr"), u.ustcNr.isEmpty() ? kOhneSteuer : u.ustcNr);
    umschluesseln(t, QStringLiteral("auftfuma"), dieAlte, zeile, [&](Cursor &, RowValues &z) {
        if (neu.festpreis)
            for (const char *f : {"egesamtbg", "ekmsatz", "ebereitsatz", "esonderpreis", "estdsatz"})
                z.insert(QString::fromLatin1(f), 0);
    });
    umschluesseln(t, QStringLiteral("auftpers"), dieAlte, zeile, [&](Cursor &, RowValues &z) {
        if (neu.festpreis)
            for (const char *f : {"estdsatz", "esonderpreis", "ezuskostbg"})
                z.insert(QString::fromLatin1(f), 0);
    });
    // With a taxed target order, an article's own tax code takes precedence over the common one.
    // An article without a row in `arti`, or with a blank or "0" code, keeps the common code.
    umschluesseln(t, QStringLiteral("auftarti"), dieAlte, zeile, [&](Cursor &c, RowValues &z) {
        if (!neu.mitSteuer)
            return;
        auto r = s.query(vz::db::Query(QStringLiteral("SELECT \"ustc_nr\" FROM {arti} WHERE \"arti_nr\" = ?"),
                                       {vz::db::trimRight(c.text("arti_nr"))}));
        if (!r)
            throw Abbruch{fehlertext(r.error())};
        if (r->rows.isEmpty())
            return;
        const QString eigen = vz::db::trimRight(r->rows.front().value(0).toString());
        const QString code = schluesselfeld(eigen, 10);
        // Compared at ten characters, so differing trailing blanks do not count as a difference.
        // At this point `z` still holds the common code: with "1" there and "2" on the article,
        // the row gets "2" and the caller is told through `ustGeaendert`.
        if (!eigen.trimmed().isEmpty() && code != kOhneSteuer && code != schluesselfeld(z.value(QStringLiteral("ustc_nr")).toString(), 10)) {
            z.insert(QStringLiteral("ustc_nr"), eigen);
            erg.ustGeaendert = true;
        }
    });
    return nr;
}

} // namespace

// Only builds the text. The order numbers are trimmed on both sides for display, unlike in the
// keys, where leading blanks stay.
QString umbuchungsLogzeile(const QString &altAuftrag, int altNr, const QString &neuAuftrag, int neuNr)
{
    return QStringLiteral("Umbuchen von ") + altAuftrag.trimmed() + QStringLiteral(" - ") + dispositionsnummerText(altNr)
        + QStringLiteral(" auf ") + neuAuftrag.trimmed() + QStringLiteral(" - ") + dispositionsnummerText(neuNr);
}

// The list is moved as a whole: if the third booking fails, the first two are undone as well. The
// new numbers come in the order of `dispositionen`; an empty list succeeds without numbers as long
// as the target order can be read.
Umbuchungsergebnis dispositionenUmbuchen(Session &sitzung, const Umbuchung &umbuchung)
{
    Umbuchungsergebnis erg;
    vz::db::CurrentSessionScope aktuell(sitzung.shared_from_this()); // the number is drawn on it
    Tabellen t(sitzung); // outlives the level: a rollback gives its cursors their changes back
    std::optional<vz::db::Transaction> ebene;
    try {
        // the time values in the booking's order, whose index holds only the
        // values with a booking
        for (const char *tabelle : {"auftdisp", "zeitwert", "fumakost", "auftrech", "auftfuma", "auftpers", "auftarti"})
            t.oeffnen(QString::fromLatin1(tabelle),
                      qstrcmp(tabelle, "zeitwert") == 0 ? QStringLiteral("zeitwert_4") : QString());
        // Started only after the cursors are open. Until then `ebene` is empty, which the handler
        // checks before it abandons anything.
        ebene.emplace(sitzung);
        if (!ebene->ok())
            throw Abbruch{fehlertext(ebene->error())};
        const Auftragskopf neu = kopfLesen(sitzung, umbuchung.neuAuftrag);
        for (const int nr : umbuchung.dispositionen) {
            erg.neueNummern.append(einDisposition(sitzung, t, umbuchung, nr, neu, erg));
            // saved at once, so that the next number drawn sees this one
            pruefen(sitzung.tableUpdate(t.geaendert(), vz::db::SaveLevel::Caller));
        }
        pruefen(ebene->commit());
    } catch (const Abbruch &a) {
        if (ebene && ebene->isOpen())
            ebene->abandon();
        // Drops the numbers and the tax flag gathered so far, since the bookings they describe
        // have been undone.
        erg = Umbuchungsergebnis();
        erg.meldung = a.meldung;
        return erg;
    }
    erg.ok = true;
    return erg;
}

// Cancels a billed booking: the old row stays and is marked 8, and a copy with negated amounts is
// added under a new number of the same order, so that the two add up to zero. Plan, ledger and
// outside invoices get negated copies too.
Umbuchungsergebnis dispositionStornieren(Session &sitzung, const QString &auftrag, int dispNr, const QString &text,
                                          const QDate &heute)
{
    Umbuchungsergebnis erg;
    vz::db::CurrentSessionScope aktuell(sitzung.shared_from_this());
    Tabellen t(sitzung);
    std::optional<vz::db::Transaction> ebene;
    try {
        for (const char *tabelle : {"auftdisp", "auftplan", "fumakost", "auftrech"})
            t.oeffnen(QString::fromLatin1(tabelle));
        ebene.emplace(sitzung);
        if (!ebene->ok())
            throw Abbruch{fehlertext(ebene->error())};
        Cursor &disp = t.oeffnen(QStringLiteral("auftdisp"));
        qint64 satz = 0;
        const RowValues alt = dispositionLesen(sitzung, disp, auftrag, dispNr, satz);
        const int status = qRound(alt.value(QStringLiteral("auftstatus")).toDouble());
        // Tested before the lower limit to give its own message. The copy written below carries 8
        // as well, so it can be neither cancelled again nor moved.
        if (status == 8)
            throw Abbruch{QStringLiteral("Diese Buchung ist bereits storniert!")};
        if (status <= 5)
            throw Abbruch{QStringLiteral("Nur abgerechnete Buchungen können storniert werden!")};
        auto gezogen = bhDisp_NrNeu(auftrag, QStringLiteral("umbauftdisp"));
        if (!gezogen)
            throw Abbruch{gezogen.error().text};
        const int nr = *gezogen;
        const QString auft = vz::db::trimRight(auftrag);

        // the plan's negated copy
        const int planNr = qRound(alt.value(QStringLiteral("plan_nr")).toDouble());
        Cursor &plan = t.oeffnen(QStringLiteral("auftplan"));
        const QList<qint64> plaene =
            saetze(plan, Condition::eq(QStringLiteral("auft_nr"), auft) && Condition::eq(QStringLiteral("plan_nr"), planNr));
        // Plan number 0 means the booking has no plan, and a number without a plan row is passed
        // over; the cancellation goes on in both cases.
        if (planNr != 0 && !plaene.isEmpty()) {
            pruefen(plan.go(plaene.front()));
            RowValues p = plan.row();
            auto neuerPlan = plan_nrneu(sitzung, vz::db::padText(auft, 20));
            if (!neuerPlan)
                throw Abbruch{fehlertext(neuerPlan.error())};
            p.insert(QStringLiteral("plan_nr"), *neuerPlan);
            for (const char *f : {"epersplanbg", "efuhrplanbg", "emasplanbg", "ematplanbg", "efreplanbg", "efesplanbg"})
                p.insert(QString::fromLatin1(f), -p.value(QString::fromLatin1(f)).toDouble());
            pruefen(plan.append(p));
        }
        // the ledger rows of the disposition's day
        const QDate tag = alt.value(QStringLiteral("dispdat")).toDate();
        Cursor &fk = t.oeffnen(QStringLiteral("fumakost"));
        // The record list is complete before the loop starts, so the copies appended inside it are
        // not visited in turn.
        for (const qint64 s : saetze(fk, dieDisposition(auftrag, dispNr))) {
            pruefen(fk.go(s));
            // Ledger rows of other days get no counterpart. The copies keep the original `datum`,
            // whereas the booking's own copy is dated `heute`.
            if (fk.value(QStringLiteral("datum")).toDate() != tag)
                continue;
            RowValues k = fk.row();
            k.insert(QStringLiteral("disp_nr"), nr);
            k.insert(QStringLiteral("text"), text);
            k.insert(QStringLiteral("ebrutto"), -k.value(QStringLiteral("ebrutto")).toDouble());
            // a net amount beside it is negated with it (0 stands for "from the gross")
            k.insert(QStringLiteral("enetto"), -k.value(QStringLiteral("enetto")).toDouble());
            pruefen(fk.append(k));
        }
        // the outside invoices: negated copies, and the marks on both
        Cursor &re = t.oeffnen(QStringLiteral("auftrech"));
        for (const qint64 s : saetze(re, dieDisposition(auftrag, dispNr))) {
            pruefen(re.go(s));
            RowValues r = re.row();
            r.insert(QStringLiteral("disp_nr"), nr);
            r.insert(QStringLiteral("dispdat"), heute);
            r.insert(QStringLiteral("ergbetrag"), -r.value(QStringLiteral("ergbetrag")).toDouble());
            r.insert(QStringLiteral("ebrgbetrag"), -r.value(QStringLiteral("ebrgbetrag")).toDouble());
            r.insert(QStringLiteral("stap_nr"), QString());
            r.insert(QStringLiteral("stap_bez"), QString());
            // Puts the star at the twentieth place whatever the length: "R1001" is followed by 14
            // blanks and then the star, and a longer number is cut to 19 characters first.
            r.insert(QStringLiteral("rgnr"), r.value(QStringLiteral("rgnr")).toString().left(19).leftJustified(19) + u'*');
            r.insert(QStringLiteral("stornodat"), heute);
            r.insert(QStringLiteral("stornovon"), dispNr);
            // The two rows point at each other: the old one names the new number in `stornomit`,
            // the copy names the old one in `stornovon`. The old row is marked first, while the
            // cursor still stands on it.
            pruefen(re.replace({{QStringLiteral("stornodat"), heute}, {QStringLiteral("stornomit"), nr}}));
            pruefen(re.append(r));
        }
        // the negated copy of the disposition, and the old one cancelled
        RowValues k = alt;
        k.insert(QStringLiteral("disp_nr"), nr);
        k.insert(QStringLiteral("text"), text);
        k.insert(QStringLiteral("auftstatus"), 8);
        k.insert(QStringLiteral("dispdat"), heute);
        // The quantity is negated along with the seven cost amounts: 80 on the old row is met by
        // -80 on the copy.
        for (const char *f : {"eperskostbg", "efuhrkostbg", "emaskostbg", "ematkostbg", "efrekostbg", "efeskostbg",
                              "ezuskostbg", "menge"})
            k.insert(QString::fromLatin1(f), -k.value(QString::fromLatin1(f)).toDouble());
        // The invoice number and date are cleared on the copy only; the old row keeps the invoice
        // it was billed with.
        k.insert(QStringLiteral("rgnr"), 0);
        k.insert(QStringLiteral("rgdat"), QDate());
        // Back to the old row, which must take its status before the append adds the copy.
        pruefen(disp.go(satz));
        pruefen(disp.replace(QStringLiteral("auftstatus"), 8));
        pruefen(disp.append(k));
        // One save is enough here because a single number is drawn; the move saves after each
        // booking instead.
        pruefen(sitzung.tableUpdate(t.geaendert(), vz::db::SaveLevel::Caller));
        pruefen(ebene->commit());
        erg.neueNummern.append(nr);
    } catch (const Abbruch &a) {
        if (ebene && ebene->isOpen())
            ebene->abandon();
        erg = Umbuchungsergebnis();
        erg.meldung = a.meldung;
        return erg;
    }
    erg.ok = true;
    return erg;
}

} // namespace vz::buch
