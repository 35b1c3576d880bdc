/*
 * Keeps the supplier list of a price request inside the purchase order's own row: the further
 * suppliers are plain numbers in the memo `versand`, and their names are looked up in `lief` on
 * reading. Reading splits the memo, resolves the numbers in one query and puts the order's own
 * supplier first; saving turns the list back into memo text with the own supplier left out. When
 * the archive is wanted, saving also settles on a process number, writes it to the order and
 * registers documents in the same transaction as the memo. Failures travel up as the error of the
 * returned Result or Status.
 */
#include "programs/lagerutil/preisanfrage.h"
#include "programs/lagerutil/lagerutil_p.h"

#include "platform/core/clock.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhdmsarchiv.h"

#include <QHash>
#include <QSet>

namespace vz::lager {

using vz::db::Query;
using vz::db::Result;
using vz::db::Session;
using vz::db::Status;
using vz::db::Transaction;

namespace {

const QString kKopf = QStringLiteral("bestkopf");

// Column value as text without blanks at either end; a null gives an empty text, so the callers
// need no separate test for it.
QString t(const QVariant &v)
{
    return vz::db::trimRight(v.toString()).trimmed();
}

// The lines of a `versand` memo that are not empty, trimmed.
QStringList versandZeilen(const QString &versand)
{
    QStringList out;
    QString text = versand;
    // CRLF, LF and CR all become CR, so one split serves them: "70001\r\n 70002\n" gives "70001"
    // and "70002", the empty piece after the last line end being dropped.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(u'\n', u'\r');
    for (const QString &z : text.split(u'\r'))
        if (!z.trimmed().isEmpty())
            out << z.trimmed();
    return out;
}

// The stored suppliers among `nummern`: number → name1, name2 (trimmed).
Result<QHash<QString, std::pair<QString, QString>>> lieferantenNamen(Session &sitzung, const QStringList &nummern)
{
    QHash<QString, std::pair<QString, QString>> out;
    // Without numbers the statement would contain `IN ()`, which is not valid SQL.
    if (nummern.isEmpty())
        return out;
    // One marker per number, so three numbers give `IN (?,?,?)`; the numbers themselves are bound
    // as values in the same order.
    QStringList marken;
    QList<QVariant> werte;
    for (const QString &n : nummern) {
        marken << QStringLiteral("?");
        werte << n;
    }
    // The column is cut on the right before it is compared, so the numbers passed in must carry no
    // trailing blanks; the callers trim them.
    auto r = sitzung.query(Query(QStringLiteral("SELECT \"lief_nr\", \"name1\", \"name2\" FROM {lief} "
                                                "WHERE rtrim(\"lief_nr\") IN (%1)")
                                     .arg(marken.join(u',')),
                                 werte));
    if (!r)
        return r.error();
    // The keys are trimmed too, so a lookup needs a trimmed number. A number that `lief` does not
    // hold simply has no key.
    for (const auto &z : r->rows)
        out.insert(t(z.value(0)), {t(z.value(1)), t(z.value(2))});
    return out;
}

vz::db::Error verweigert(const QString &text)
{
    // Puts a message for the user under the code CheckRefused: a refusal takes the same error path
    // as a database failure, yet can be told apart by its code.
    return vz::db::makeError(vz::db::errc::CheckRefused, text);
}

} // namespace

Result<std::optional<Preisanfrage>> preisanfrageLesen(Session &sitzung, qint64 best_nr)
{
    auto r = sitzung.query(Query(QStringLiteral("SELECT \"lief_nr\", \"datum\", \"vorg_nr\", \"versand\" "
                                                "FROM {bestkopf} WHERE \"best_nr\" = ?"),
                                 {best_nr}));
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return std::optional<Preisanfrage>();
    const auto &z = r->rows.front();
    Preisanfrage a;
    a.best_nr = best_nr;
    a.lief_nr = t(z.value(0));
    a.datum = z.value(1).toDate();
    a.vorg_nr = z.value(2).toLongLong();
    const QStringList weitere = versandZeilen(z.value(3).toString());
    // One lookup covers the own and the further suppliers. The hash has no order of its own, so
    // the rows below are appended by walking the memo lines, not the hash.
    auto namen = lieferantenNamen(sitzung, QStringList{a.lief_nr} + weitere);
    if (!namen)
        return namen.error();
    if (namen->contains(a.lief_nr)) {
        const auto &[n1, n2] = namen->value(a.lief_nr);
        a.lieferanten.append({a.lief_nr, n1 + u',' + n2});
    }
    for (const QString &nr : weitere)
        if (namen->contains(nr)) {
            const auto &[n1, n2] = namen->value(nr);
            a.lieferanten.append({nr, n1 + u',' + n2});
        }
    return std::optional<Preisanfrage>(a);
}

Result<std::optional<Anfragelieferant>> anfragelieferant(Session &sitzung, const QString &lief_nr)
{
    const QString nr = lief_nr.trimmed();
    // A blank number counts as not stored and costs no query.
    if (nr.isEmpty())
        return std::optional<Anfragelieferant>();
    auto namen = lieferantenNamen(sitzung, {nr});
    if (!namen)
        return namen.error();
    if (!namen->contains(nr))
        return std::optional<Anfragelieferant>();
    const auto &[n1, n2] = namen->value(nr);
    return std::optional<Anfragelieferant>(Anfragelieferant{nr, n1 + u' ' + n2});
}

QString versandText(const QList<Anfragelieferant> &liste, const QString &eigener)
{
    QString out;
    // With own supplier 70001 and the rows 70001, 70002, 70003 the text is "70002\r70003\r". A
    // list holding no one but the own supplier gives an empty text, which clears the memo on
    // saving.
    for (const Anfragelieferant &l : liste)
        if (l.lief_nr.trimmed() != eigener.trimmed())
            out += l.lief_nr.trimmed() + u'\r';
    return out;
}

Result<Anfrageergebnis> preisanfrageSpeichern(Session &sitzung, const Anfragespeicherung &anfrage)
{
    // Opened before the order is read, so that the check that it still exists, the memo and the
    // archive steps share one level, which the commit at the end completes.
    Transaction tr(sitzung);
    if (!tr.ok())
        return tr.error();
    EigeneTabelle k(sitzung, kKopf, QStringLiteral("bestkopf_1"));
    if (const Status s = k.status(); !s)
        return s.error();
    auto gefunden = k->seek(anfrage.best_nr);
    // Two answers are nested here: the outer one says whether the seek itself failed, the inner
    // one whether the order was found.
    if (!gefunden)
        return gefunden.error();
    if (!*gefunden)
        return verweigert(QStringLiteral("Der Bestellschein %1 ist nicht mehr vorhanden; die Preisanfrage wurde nicht "
                                         "gespeichert.")
                              .arg(anfrage.best_nr));
    // Taken from the row just read, not from the caller, so a supplier changed since the dialog
    // opened decides which number is left out of the memo.
    const QString eigener = t(k->value(QStringLiteral("lief_nr")));
    const QDate datum = k->value(QStringLiteral("datum")).toDate();
    if (const Status s = k->replace({{QStringLiteral("versand"), versandText(anfrage.lieferanten, eigener)}}); !s)
        return s.error();

    Anfrageergebnis ergebnis;
    if (anfrage.archiv) {
        // Six places wide, filled with blanks on the left: order 1234 becomes "  1234".
        const QString id = QString::number(anfrage.best_nr).rightJustified(6);
        // The given number comes first, then the stored `vorg_nr`; a new process is written when
        // both are 0.
        qint64 vorgang = anfrage.vorgang != 0 ? anfrage.vorgang : k->value(QStringLiteral("vorg_nr")).toLongLong();
        if (vorgang == 0) {
            auto neu = vz::bh::dmsVorgangSchreiben(sitzung, 0, id, QStringLiteral("Lager Vazido - Preisanfrage"),
                                                   QStringLiteral("1"), QStringLiteral("LB"), QString());
            if (!neu)
                return neu.error();
            vorgang = *neu;
        }
        // Covers a new process as well as a given one that differs from the stored number; an
        // equal number causes no second write.
        if (k->value(QStringLiteral("vorg_nr")).toLongLong() != vorgang)
            if (const Status s = k->replace({{QStringLiteral("vorg_nr"), vorgang}}); !s)
                return s.error();
        // the further suppliers in list order, then the order's own
        QStringList nummern, namen;
        // Held back during the walk, so that the own supplier comes last wherever it stands in the
        // list.
        std::optional<Anfragelieferant> eigen;
        for (const Anfragelieferant &l : anfrage.lieferanten) {
            if (l.lief_nr.trimmed() == eigener) {
                eigen = l;
                continue;
            }
            // Numbers and names must grow together: they are handed over as two CR-separated texts
            // whose lines belong to each other by position.
            nummern << l.lief_nr.trimmed();
            namen << l.name.trimmed();
        }
        if (eigen) {
            nummern << eigen->lief_nr.trimmed();
            namen << eigen->name.trimmed();
        }
        // An empty list registers no documents, but the order has its process number by now.
        if (!nummern.isEmpty()) {
            // The number of new documents is measured by counting before and after the insert: 3
            // rows before and 5 after report 2, so those the process already held do not count.
            auto vorher = sitzung.query(
                Query(QStringLiteral("SELECT COUNT(*) FROM {dmsdoks} WHERE \"fk_vorg\" = ?"), {vorgang}));
            if (!vorher)
                return vorher.error();
            auto l = vz::bh::dmsDokumenteEinfuegen(sitzung, vorgang, QString::number(anfrage.best_nr),
                                                   QStringLiteral("BA"), QStringLiteral("Betreff Preisanfrage"),
                                                   nummern.join(u'\r'), namen.join(u'\r'),
                                                   QString::number(anfrage.best_nr), QString(), false, datum);
            if (!l)
                return l.error();
            auto nachher = sitzung.query(
                Query(QStringLiteral("SELECT COUNT(*) FROM {dmsdoks} WHERE \"fk_vorg\" = ?"), {vorgang}));
            if (!nachher)
                return nachher.error();
            ergebnis.dokumente = int(nachher->rows.value(0).value(0).toLongLong()
                                     - vorher->rows.value(0).value(0).toLongLong());
        }
        ergebnis.vorgang = vorgang;
    }
    if (const Status s = tr.commit(); !s)
        return s.error();
    return ergebnis;
}

Result<Anfrageempfaenger> anfrageEmpfaenger(Session &sitzung, qint64 best_nr)
{
    auto r = sitzung.query(
        Query(QStringLiteral("SELECT \"lief_nr\", \"versand\" FROM {bestkopf} WHERE \"best_nr\" = ?"), {best_nr}));
    if (!r)
        return r.error();
    Anfrageempfaenger out;
    // An order that is not stored gives two empty lists, not an error.
    if (r->rows.isEmpty())
        return out;
    QStringList alle;
    const QString eigener = t(r->rows.front().value(0));
    if (!eigener.isEmpty())
        alle << eigener;
    // The own supplier is already in the list, so a memo line repeating it, or repeating an
    // earlier line, adds nothing.
    for (const QString &nr : versandZeilen(r->rows.front().value(1).toString()))
        if (!alle.contains(nr))
            alle << nr;
    auto namen = lieferantenNamen(sitzung, alle);
    if (!namen)
        return namen.error();
    // The condition picks the target list, so a number lands in exactly one of the two and both
    // keep the order of `alle`.
    for (const QString &nr : std::as_const(alle))
        (namen->contains(nr) ? out.lieferanten : out.unbekannt) << nr;
    return out;
}

Status anfragedatumSetzen(Session &sitzung, qint64 best_nr)
{
    Transaction tr(sitzung);
    if (!tr.ok())
        return tr.status();
    // A plain update by number, without reading the order first; an error of the statement ends
    // the call before the commit.
    auto r = sitzung.execute(Query(QStringLiteral("UPDATE {bestkopf} SET \"anfragedat\" = ? WHERE \"best_nr\" = ?"),
                                   {vz::Clock::today(), best_nr}));
    if (!r)
        return r.error();
    return tr.commit();
}

} // namespace vz::lager
