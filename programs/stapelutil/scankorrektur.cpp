/*
 * Builds the two working cursors of a scanner batch and turns its lines into rows that carry
 * names, hours and vehicle data. `scancursorAnlegen` has to run before any loading or filling.
 * From there `cursorfuellen` reads `kCurScan`, passes each line through `zeileRegeln` and writes
 * the results to `kCurScanStapel`; on the other path `opticonLaden` copies stored rows into that
 * cursor and `opticonFuellen` applies the same rules to them in place. A `Stammlesen` lives for
 * one filling and caches the master rows which the rules look up. Status and Result values carry
 * failures up to the caller, and filters and buffering changed on the way are put back.
 */
#include "programs/stapelutil/scankorrektur.h"

#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/gltext.h"
#include "programs/stapelutil/scanpruefung.h"
#include "programs/stapelutil/stapelkorrektur.h"
#include "programs/stapelutil/stapelzeilen.h"
#include "platform/db/valuetext.h"

#include <QHash>

#include <cmath>
#include <optional>

namespace vz::stap {

using namespace Qt::StringLiterals;

using vz::db::Cursor;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

namespace {

// Field list of `kCurScan`. Names and widths matter beyond this function: `scanEingangsfelder`
// selects these fields by name, and the five characters of VONUHR and BISUHR are the width to
// which `scanEingang` pads the times.
QString scanFelder()
{
    QString f = QStringLiteral("PERS_NR C (10),PERS_NR2 C (10),PERS_NR3 C (10),PERS_NR4 C (10),PERS_NR5 C (10),DATUM D,"
                               "AUFT_NR C (20),AART_NR C (10),KOST_NR C (10),OBJE_NR C (10),AUFTOBJE C (10),STD N (6,2),"
                               "VONUHR C (5),BISUHR C (5),DAUER N (6,2)");
    for (int n = 1; n <= 4; ++n)
        f += QStringLiteral(",FM%1 C (20),FMART%1 C (1),FMSTD%1 N (6,2)").arg(n);
    f += QStringLiteral(",ZK1 C (10),ZKSTD1 B (2),ZK2 C (10),ZKSTD2 B (2)");
    for (int n = 1; n <= 4; ++n)
        f += QStringLiteral(",ZKT%1 C (10),ZKTSTD%1 B (2)").arg(n);
    // the reader's exchange of a spreadsheet batch: the file's path
    f += QStringLiteral(",TOUR_NR C (10),STAPEL I,DATEI C (254)");
    return f;
}

// Field list of `kCurScanStapel`, the layout `zeileRegeln` works on. `stapelzeilenLesen` also uses
// the resulting table definition to decide which fields of a stored row are taken over.
QString stapelFelder(Scanvariante variante)
{
    // The single placeholder is the width of AUFTOBJE: 40 characters for Opticon, 10 otherwise.
    QString f = QStringLiteral("AUFT_NR C (20),AUFT_TEXT C (100),AART_NR C (10),AART_BEZ C (100),DISPDAT D,DISPANZSTD B (2),"
                               "DISPVONUHR C (5),DISPBISUHR C (5),OBJE_NR C (20),OBJE_BEZ C (100),KOST_NR C (20),"
                               "KOST_BEZ C (100),ORTS_NR I,ORTS_BEZ C (100),STRA_NR C (10),STRA_BEZ C (100),AUFTOBJE C (%1),"
                               "PERS_NR C (10),PERS_NR2 C (10),PERS_NR3 C (10),PERS_NR4 C (10),PERS_NR5 C (10),"
                               "VONUHR C (5),BISUHR C (5)")
                    .arg(variante == Scanvariante::Opticon ? 40 : 10);
    for (int n = 1; n <= 4; ++n)
        f += QStringLiteral(",FMART%1 C (1),FM%1 C (20),FMBEZ%1 C (50),FMSTD%1 B (2)").arg(n);
    f += QStringLiteral(",ZK1 C (10),ZKSTD1 B (2),ZK2 C (10),ZKSTD2 B (2)");
    for (int n = 1; n <= 4; ++n)
        f += QStringLiteral(",ZKT%1 C (10),ZKTSTD%1 B (2)").arg(n);
    f += QStringLiteral(",FUMABUCH L,ZKTOBUCH L,STATUS C (1),TOUR_NR C (10),STAPEL I");
    return f;
}

// Both variants name their tag curStap_1, so `scancursorAnlegen` can set the order without asking
// for the variant. The Opticon key joins the batch number padded to six places, the date as
// YYYYMMDD and the start time: batch 42 on 5 March 2024 begins with four blanks, then
// "4220240305". Rows therefore sort by batch, then day, then start.
QList<vz::db::WorkingTag> stapelTags(Scanvariante variante)
{
    if (variante == Scanvariante::Opticon)
        return {{QStringLiteral("curStap_1"), QStringLiteral("STR(stapel,6)+DTOS(dispdat)+dispvonuhr")}};
    return {{QStringLiteral("curStap_1"), QStringLiteral("stapel")}};
}

} // namespace

// An empty string means that there is no such cursor: for an unknown alias, and for `kCurScan` in
// the Opticon variant, which works on `kCurScanStapel` alone.
QString scancursorFelder(QLatin1StringView alias, Scanvariante variante)
{
    if (alias == kCurScan)
        return variante == Scanvariante::Opticon ? QString() : scanFelder();
    if (alias == kCurScanStapel)
        return stapelFelder(variante);
    return {};
}

Status scancursorAnlegen(Session &sitzung, Scanvariante variante)
{
    // Cursors left from an earlier call are closed first, both of them even for Opticon, so that
    // no scan cursor of another variant stays open beside the new one.
    for (const QLatin1StringView alias : {kCurScan, kCurScanStapel})
        if (sitzung.cursor(QString(alias)))
            sitzung.close(QString(alias));
    if (variante != Scanvariante::Opticon) {
        auto scan = sitzung.createCursor(QString(kCurScan), scanFelder());
        if (!scan)
            return scan.error();
    }
    auto stapel = sitzung.createCursor(QString(kCurScanStapel), stapelFelder(variante), stapelTags(variante));
    if (!stapel)
        return stapel.error();
    // The tag has to exist before it can be selected, hence the order is set only after
    // `createCursor` was given the tags.
    return (*stapel)->setOrder(QStringLiteral("curStap_1"));
}

// A cursor that is not open is skipped, so this may be called before `scancursorAnlegen`. The
// first failure ends the loop, and `kCurScan` may then already be empty while `kCurScanStapel`
// still has its rows.
Status scancursorLeeren(Session &sitzung)
{
    for (const QLatin1StringView alias : {kCurScan, kCurScanStapel}) {
        Cursor *c = sitzung.cursor(QString(alias));
        if (!c)
            continue;
        if (Status st = zeilenEntfernen(sitzung, *c); !st)
            return st;
    }
    return {};
}

// Adds up the change serials of both cursors, so one number covers a change in either. A cursor
// that is not open adds nothing; with none open the result is 0.
quint64 scancursorStand(Session &sitzung)
{
    quint64 stand = 0;
    for (const QLatin1StringView alias : {kCurScan, kCurScanStapel})
        if (const Cursor *c = sitzung.cursor(QString(alias)))
            stand += c->changeSerial();
    return stand;
}

// A tour number of blanks only counts as none, and so does a row without the field.
bool istTourzeile(const RowValues &zeile)
{
    return !zeile.value(QStringLiteral("tour_nr")).toString().trimmed().isEmpty();
}

bool istAbfeiernzeile(const RowValues &zeile)
{
    return zeile.value(QStringLiteral("aart_nr")).toString().trimmed() == kAbfeiernTaetigkeit;
}

// Leaves out the first character of the order number and takes up to ten after it: "X4711" gives
// "4711". A number of one character or less gives an empty text.
QString abfeiernKonto(const RowValues &zeile)
{
    return zeile.value(QStringLiteral("auft_nr")).toString().mid(1, 10).trimmed();
}

QString datumFehltFrage()
{
    return QStringLiteral("In diesem Stapel fehlt das Datum. Eingabe: TT.MM.JJJJ");
}

QString jahrFehltFrage()
{
    return QStringLiteral("In einigen Buchungen fehlt das Jahr. Bitte geben Sie das zu buchende Jahr ein:");
}

QString fahrzeugkostenMeldung()
{
    return QStringLiteral("In diesem Stapel sind Tätigkeiten angegeben, die Kosten auf Fahrzeuge buchen.\n"
                          "Bei diesen Buchungen wird immer nur das 1. Fahrzeug gebucht.\n\nBitte prüfen Sie den Stapel!");
}

// ---- the line rules

namespace {

using vz::db::Query;
using Satz = std::optional<RowValues>;

// Trimmed text of a field; a missing or null field reads as "", so callers need just one test for
// empty.
QString txt(const RowValues &v, const QString &name)
{
    return v.value(name).toString().trimmed();
}

void setzen(RowValues &v, const QString &name, const QVariant &wert)
{
    v.insert(name, wert);
}

// The field of vehicle slot n (1 to 4): "fm", "fmart", "fmbez" or "fmstd" + n.
const QString &slotFeld(const char *name, int n)
{
    const auto namen = [](const char *f) {
        QList<QString> l;
        for (int i = 1; i <= 4; ++i)
            l.append(QString::fromLatin1(f) + QString::number(i));
        return l;
    };
    // Static lists, because the function hands out a reference that has to outlive the call; the
    // names are also built only once instead of for each row and slot.
    static const QList<QString> fm = namen("fm"), fmart = namen("fmart"), fmbez = namen("fmbez"), fmstd = namen("fmstd");
    // The last branch takes every other name, so a mistyped one silently yields the "fmstd"
    // fields.
    const QList<QString> &l = qstrcmp(name, "fm") == 0      ? fm
                              : qstrcmp(name, "fmart") == 0 ? fmart
                              : qstrcmp(name, "fmbez") == 0 ? fmbez
                                                            : fmstd;
    // `n` has to be 1 to 4; `at` does not accept an index outside the list.
    return l.at(n - 1);
}

// Decides from the activity's `fumabuch` letter, in either case: A, F and M count, anything else
// including an empty field does not.
bool kostetAufFahrzeug(const RowValues &aart)
{
    const QString f = txt(aart, u"fumabuch"_s).toUpper();
    return f == u"A" || f == u"F" || f == u"M";
}

// The master rows one filling reads, each key once.
class Stammlesen {
public:
    // Keeps a reference only, so the session has to outlive this object.
    explicit Stammlesen(Session &s) : m_s(s) {}

    // An order that does not exist is a successful result holding an empty `Satz`; an error means
    // that the reading failed. Callers therefore test twice, first the Result and then the row.
    // The other lookups here follow the same pattern.
    Result<Satz> auftrag(const QString &nr)
    {
        return lesen(m_auftrag, nr,
                     QStringLiteral("SELECT \"auft_nr\", \"status\", \"auft_text\", \"aart_nr\", \"obje_nr\", \"kost_nr\" "
                                    "FROM {auftkopf} WHERE \"auft_nr\" = ?"));
    }
    Result<Satz> taetigkeit(const QString &nr)
    {
        return lesen(m_aart, nr, QStringLiteral("SELECT \"aart_nr\", \"bez\", \"fumabuch\" FROM {aart} WHERE \"aart_nr\" = ?"));
    }
    Result<Satz> objekt(const QString &nr)
    {
        return lesen(m_obje, nr, QStringLiteral("SELECT \"obje_nr\", \"bez\" FROM {obje} WHERE \"obje_nr\" = ?"));
    }
    Result<Satz> kostenstelle(const QString &nr)
    {
        return lesen(m_kost, nr, QStringLiteral("SELECT \"kost_nr\", \"bez\" FROM {kost} WHERE \"kost_nr\" = ?"));
    }
    // The first vehicle of the number in kind order (a vehicle F before an
    // inventory item I and a machine M of the same number).
    Result<Satz> fahrzeug(const QString &nr)
    {
        // `lesen` keeps only the first row of the answer, so the ORDER BY decides which vehicle is
        // found when several kinds share a number.
        return lesen(m_fuma, nr,
                     QStringLiteral("SELECT \"satzart\", \"fuma_nr\", \"bez1\", \"bez2\", \"vkdat\" FROM {fuma} "
                                    "WHERE \"fuma_nr\" = ? ORDER BY \"satzart\""));
    }

    // The master rows every line of a filling names, read before the lines
    // (`stammzeilenLesen`: IN lists, not a statement per key): the orders,
    // then the activities of the lines and of the orders found, the objects,
    // cost centres and vehicles. A key read so is known afterwards, found or
    // not; `lesen` reads what was not asked for here.
    Status vorlesen(const QStringList &auftraege, QStringList taetigkeiten, const QStringList &objekte,
                    const QStringList &kostenstellen, const QStringList &fahrzeuge)
    {
        // The orders have to come first: the activities to be read next depend on the orders
        // found.
        if (Status st = vorlesen(m_auftrag, QStringLiteral("auftkopf"), QStringLiteral("auft_nr"), auftraege,
                                 QStringLiteral("\"auft_nr\", \"status\", \"auft_text\", \"aart_nr\", \"obje_nr\", \"kost_nr\""));
            !st)
            return st;
        // `zeileRegeln` falls back to the order's activity when a line has none. Adding these
        // numbers here spares a statement per order later; empty ones are dropped by the private
        // overload.
        for (const Satz &a : std::as_const(m_auftrag))
            if (a)
                taetigkeiten.append(txt(*a, u"aart_nr"_s));
        if (Status st = vorlesen(m_aart, QStringLiteral("aart"), QStringLiteral("aart_nr"), taetigkeiten,
                                 QStringLiteral("\"aart_nr\", \"bez\", \"fumabuch\""));
            !st)
            return st;
        if (Status st = vorlesen(m_obje, QStringLiteral("obje"), QStringLiteral("obje_nr"), objekte,
                                 QStringLiteral("\"obje_nr\", \"bez\""));
            !st)
            return st;
        if (Status st = vorlesen(m_kost, QStringLiteral("kost"), QStringLiteral("kost_nr"), kostenstellen,
                                 QStringLiteral("\"kost_nr\", \"bez\""));
            !st)
            return st;
        // the first vehicle of a number in kind order, as `fahrzeug` reads it
        return vorlesen(m_fuma, QStringLiteral("fuma"), QStringLiteral("fuma_nr"), fahrzeuge,
                        QStringLiteral("\"satzart\", \"fuma_nr\", \"bez1\", \"bez2\", \"vkdat\""),
                        QStringLiteral("\"fuma_nr\", \"satzart\""));
    }

private:
    // Reads only the keys not yet in `hash` and leaves an entry for each of them. Empty numbers
    // are ignored, and with nothing left to read no statement is sent.
    Status vorlesen(QHash<QString, Satz> &hash, const QString &tabelle, const QString &schluessel,
                    const QStringList &nummern, const QString &felder, const QString &ordnung = {})
    {
        QStringList fehlen;
        for (const QString &n : nummern)
            if (!n.isEmpty() && !hash.contains(n))
                fehlen.append(n);
        if (fehlen.isEmpty())
            return {};
        auto r = stammzeilenLesen(m_s, tabelle, schluessel, fehlen, felder, ordnung);
        if (!r)
            return r.error();
        // a key as the single read finds it: the stored key without its trailing blanks
        for (const RowValues &z : std::as_const(*r)) {
            RowValues v;
            // Field names are lowered because the rules ask for them in lower case; `lesen` does
            // the same, so a row looks alike whichever way it was read.
            for (auto it = z.cbegin(); it != z.cend(); ++it)
                v.insert(it.key().toLower(), it.value());
            const QString nr = vz::db::trimRight(v.value(schluessel).toString());
            // The first row of a key wins, which makes the requested order significant. If number
            // 12 exists as F and as M, the F row arrives first under "fuma_nr", "satzart" and the
            // M row is passed over.
            if (!hash.contains(nr))
                hash.insert(nr, v);
        }
        // Keys without a row are entered as empty `Satz`, otherwise `lesen` would query each of
        // them again for every line that names it.
        for (const QString &n : std::as_const(fehlen))
            if (!hash.contains(n))
                hash.insert(n, Satz{});
        return {};
    }

    // Answers from the cache, else with one statement whose result is cached whether or not a row
    // came back. A failed statement is not cached, so the next call for that key asks again.
    Result<Satz> lesen(QHash<QString, Satz> &hash, const QString &nr, const QString &sql)
    {
        const auto it = hash.constFind(nr);
        if (it != hash.cend())
            return *it;
        auto r = m_s.query(Query(sql, {nr}));
        if (!r)
            return r.error();
        Satz satz;
        if (!r->rows.isEmpty()) {
            RowValues v;
            for (int i = 0; i < r->fields.size(); ++i)
                v.insert(r->fields[i].name.toLower(), r->rows.first().value(i));
            satz = v;
        }
        hash.insert(nr, satz);
        return satz;
    }

    Session &m_s;
    // Three states per key: no entry means not asked yet, an empty `Satz` means asked and not
    // found, a filled one holds the row.
    QHash<QString, Satz> m_auftrag, m_aart, m_obje, m_kost, m_fuma;
};

// Has three outcomes: no row leaves `gefunden` false, a row past its `vkdat` is found but not
// `buchbar`, and otherwise kind and name are filled. In the first two `fmbez` carries the message
// shown in place of a name and `fmart` is not set.
Fahrzeugslot slotAus(const Satz &f, const QDate &datum)
{
    Fahrzeugslot s;
    if (!f) {
        s.fmbez = kScanFmFehlt.toString();
        return s;
    }
    s.gefunden = true;
    const QDate vk = f->value(QStringLiteral("vkdat")).toDate();
    // The day of `vkdat` itself is still bookable: with 31.03.2024 a line of that day passes and
    // one of 01.04.2024 does not. If either date is missing, the check is skipped.
    if (vk.isValid() && datum.isValid() && datum > vk) {
        s.fmbez = kScanFmNichtBuchbar.toString();
        return s;
    }
    s.buchbar = true;
    s.fmart = txt(*f, u"satzart"_s);
    // The outer trim removes the joining blank when one of the two names is empty.
    s.fmbez = (txt(*f, u"bez1"_s) + u' ' + txt(*f, u"bez2"_s)).trimmed();
    return s;
}

// The rules both variants share, over a row of `curStapel`'s layout. Hours
// are not touched; the vehicle slots' hours neither.
Status zeileRegeln(Stammlesen &stamm, const Scanregeln &regeln, RowValues &z)
{
    const bool opticon = regeln.variante == Scanvariante::Opticon;
    const bool tour = istTourzeile(z);
    // Only the Opticon variant gives such lines their own treatment; in the other variants the
    // same activity number is looked up like any other.
    const bool abfeiern = opticon && istAbfeiernzeile(z);
    const QDate datum = z.value(QStringLiteral("dispdat")).toDate();

    // order
    QString auftragTaetigkeit;
    if (!abfeiern) {
        // The "missing" text is the starting value and is replaced only once the order is found.
        // Lines without an order number and tour lines thus keep it.
        setzen(z, u"auft_text"_s, QString(kAuftragFehlt));
        const QString auftNr = txt(z, u"auft_nr"_s);
        if (!auftNr.isEmpty() && !tour) {
            auto a = stamm.auftrag(auftNr);
            if (!a)
                return a.error();
            if (*a) {
                const RowValues &k = **a;
                // Taken over before the status is looked at, so a finished order also supplies
                // object and cost centre. This has to precede the name lookups below, which read
                // the numbers back from the row. An order without an object empties the line's own
                // one.
                if (opticon && regeln.objeAusAuft)
                    setzen(z, u"obje_nr"_s, txt(k, u"obje_nr"_s));
                if (opticon && regeln.kostAusAuft)
                    setzen(z, u"kost_nr"_s, txt(k, u"kost_nr"_s));
                // A finished order gives no activity: `auftragTaetigkeit` stays empty, and a line
                // without an activity of its own ends with the "missing" text.
                if (k.value(QStringLiteral("status")).toInt() == 3)
                    setzen(z, u"auft_text"_s, QString(kAuftragErledigt));
                else {
                    // Cut to 100 characters, the width of AUFT_TEXT.
                    setzen(z, u"auft_text"_s, glMemofilter(k.value(QStringLiteral("auft_text")).toString()).trimmed().left(100));
                    auftragTaetigkeit = txt(k, u"aart_nr"_s);
                }
            }
        }
    }

    // activity, object, cost centre
    bool fumabuch = false;
    // Tour comes before the other cases. Such a line gets empty names without any lookup, its
    // numbers stay as they are, and `fumabuch` remains false.
    if (tour) {
        setzen(z, u"aart_bez"_s, QString());
        setzen(z, u"obje_bez"_s, QString());
        setzen(z, u"kost_bez"_s, QString());
    } else if (abfeiern) {
        setzen(z, u"auft_text"_s, QString());
        setzen(z, u"aart_bez"_s, kAbfeiernName.toString());
    } else {
        setzen(z, u"aart_bez"_s, kScanTaetigkeitFehlt.toString());
        QString aartNr = txt(z, u"aart_nr"_s);
        if (opticon)
            aartNr = aartNr.left(10);
        // Remembers where the number came from, because only a number taken from the order has to
        // be written into the row, and only if that activity exists. An unknown number of the
        // line's own stays visible beside the "missing" text.
        const bool ausAuftrag = aartNr.isEmpty();
        if (ausAuftrag)
            aartNr = auftragTaetigkeit;
        if (!aartNr.isEmpty()) {
            auto a = stamm.taetigkeit(aartNr);
            if (!a)
                return a.error();
            if (*a) {
                if (ausAuftrag)
                    setzen(z, u"aart_nr"_s, aartNr);
                setzen(z, u"aart_bez"_s, txt(**a, u"bez"_s));
                fumabuch = kostetAufFahrzeug(**a);
            }
        }
    }
    if (!tour) {
        // Three cases, for the object here and the cost centre below: no number gives an empty
        // name, a known number its name, an unknown number the "missing" text.
        const QString objeNr = txt(z, u"obje_nr"_s);
        QString objeBez;
        if (!objeNr.isEmpty()) {
            auto o = stamm.objekt(objeNr);
            if (!o)
                return o.error();
            objeBez = *o ? txt(**o, u"bez"_s) : kScanObjektFehlt.toString();
        }
        const QString kostNr = txt(z, u"kost_nr"_s);
        QString kostBez;
        if (!kostNr.isEmpty()) {
            auto k = stamm.kostenstelle(kostNr);
            if (!k)
                return k.error();
            kostBez = *k ? txt(**k, u"bez"_s) : kScanKstFehlt.toString();
        }
        setzen(z, u"obje_bez"_s, objeBez);
        setzen(z, u"kost_bez"_s, kostBez);
    }
    // Written for every kind of line, so a value left in a row that was loaded or filled before
    // does not survive.
    setzen(z, u"fumabuch"_s, fumabuch);

    // vehicles
    for (int n = 1; n <= 4; ++n) {
        const QString nr = z.value(slotFeld("fm", n)).toString().trimmed();
        Fahrzeugslot s;
        if (!nr.isEmpty()) {
            auto f = stamm.fahrzeug(nr);
            if (!f)
                return f.error();
            s = slotAus(*f, datum);
        }
        // Also runs for a slot without a number: the untouched `Fahrzeugslot` then replaces a kind
        // and name left from an earlier vehicle.
        setzen(z, slotFeld("fmart", n), s.fmart);
        setzen(z, slotFeld("fmbez", n), s.fmbez);
    }
    return {};
}

// The date of the text an input box returned ("" when it is no date).
QDate datumAusEingabe(const QString &text)
{
    const QString t = text.trimmed();
    // Tried in this order; the first form that gives a valid date wins. The four-digit years come
    // first, so the century correction below touches two-digit input only.
    for (const QString &form : {QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy"), QStringLiteral("dd.MM.yy")}) {
        QDate d = QDate::fromString(t, form);
        if (d.isValid()) {
            // Qt reads a two-digit year as 19xx. "05.03.24" becomes 5 March 1924 and, with the 100
            // years added, 5 March 2024.
            if (form == u"dd.MM.yy")
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

} // namespace

// Two decimals with a comma: 7.5 gives "7,50 Std.".
QString scanstundenText(double summe)
{
    return (QString::number(summe, 'f', 2).replace(u'.', u',') + QStringLiteral(" Std.")).trimmed();
}

namespace {

// Rows written into a cursor held in its buffer and saved at once.
Status zeilenSchreiben(Cursor &c, const QList<RowValues> &zeilen)
{
    // The caller's buffering is remembered here and restored on every path after the switch, also
    // when an append or the save failed.
    const vz::db::Buffering vorher = c.buffering();
    if (Status st = c.setBuffering(vz::db::Buffering::Table); !st)
        return st;
    Status st;
    for (const RowValues &z : zeilen)
        if (st = c.append(z); !st)
            break;
    if (st)
        st = c.save();
    // Drops the rows still held in the buffer, so that a failed append does not leave them pending
    // for a later save.
    if (!st)
        c.revert();
    // A failure to restore is reported only when nothing failed before; otherwise the first error,
    // the one that explains the rest, is kept.
    if (Status b = c.setBuffering(vorher); !b && st)
        st = b;
    return st;
}

} // namespace

namespace {

// The batch's rows of `tabelle` in table order, each with the fields
// `curStapel` has.
Result<QList<RowValues>> stapelzeilenLesen(Session &sitzung, const QString &tabelle, qint64 stapel,
                                           const vz::db::TableDef &ziel)
{
    // The table name is part of the alias, so the reading cursors of different tables do not share
    // one.
    const QString alias = QStringLiteral("scanladen_") + tabelle;
    vz::db::CursorOptions o;
    o.readOnly = true;
    o.filter = vz::db::Condition::eq(QStringLiteral("stapel"), stapel);
    auto c = sitzung.use(tabelle, alias, o);
    if (!c)
        return c.error();
    QList<RowValues> zeilen;
    Status st = (*c)->first();
    for (; st && !(*c)->eof(); st = (*c)->skip()) {
        const RowValues quelle = (*c)->row();
        RowValues z;
        for (auto it = quelle.cbegin(); it != quelle.cend(); ++it)
            if (ziel.fieldIndex(it.key()) >= 0)
                z.insert(it.key(), it.value());
        zeilen.append(z);
    }
    // Closed before the status is examined, so the alias is released after a failed walk as well.
    sitzung.close(alias);
    if (!st)
        return st.error();
    return zeilen;
}

// Replaces the content of `kCurScanStapel` with the batch's rows from `tabelle`. The table is read
// completely before the cursor is emptied, so a read error leaves the previous rows in place.
Result<Stapelladung> laden(Session &sitzung, const QString &tabelle, qint64 stapel)
{
    auto cur = sitzung.cursorOrError(QString(kCurScanStapel));
    if (!cur)
        return cur.error();
    Cursor &c = **cur;
    auto zeilen = stapelzeilenLesen(sitzung, tabelle, stapel, c.table());
    if (!zeilen)
        return zeilen.error();
    Stapelladung l;
    l.weiterePersonen = QStringList(4, QString());
    if (Status st = zeilenEntfernen(sitzung, c); !st)
        return st.error();
    // A batch without rows is no error: the cursor is empty by now and `zeilen` is 0, which
    // `opticonLaden` takes as the sign to try its other table.
    if (zeilen->isEmpty())
        return l;
    if (Status st = zeilenSchreiben(c, *zeilen); !st)
        return st.error();
    if (Status st = c.first(); !st)
        return st.error();
    l.zeilen = int(zeilen->size());
    // Persons 2 to 5 go to positions 0 to 3. They come from the first row in table order, which
    // need not be the first one in the cursor's own order.
    for (int n = 2; n <= 5; ++n)
        l.weiterePersonen[n - 2] = zeilen->first().value(QStringLiteral("pers_nr%1").arg(n)).toString().trimmed();
    // A single tour line is enough to mark the whole load.
    for (const RowValues &z : std::as_const(*zeilen))
        if (istTourzeile(z))
            l.tour = true;
    return l;
}

} // namespace

Result<Stapelladung> korrekturkopieLaden(Session &sitzung, qint64 stapel)
{
    return laden(sitzung, QStringLiteral("mob_korr"), stapel);
}

// The correction copy takes precedence, and the scanned rows are read only when it holds none.
// Since `laden` empties the cursor each time, rows of the two tables do not mix.
Result<Opticonladung> opticonLaden(Session &sitzung, qint64 stapel)
{
    Opticonladung o;
    auto k = korrekturkopieLaden(sitzung, stapel);
    if (!k)
        return k.error();
    if (k->zeilen > 0) {
        o.ladung = *k;
        o.ausKopie = true;
        return o;
    }
    auto l = laden(sitzung, QStringLiteral("mob_opti"), stapel);
    if (!l)
        return l.error();
    o.ladung = *l;
    return o;
}

// Looks the vehicle up afresh on each call, as the cache lasts only for that call. An empty number
// returns a default slot without the "missing" text that an unknown number gets.
Result<Fahrzeugslot> fahrzeugSlot(Session &sitzung, const QString &nummer, const QDate &datum)
{
    const QString nr = nummer.trimmed();
    if (nr.isEmpty())
        return Fahrzeugslot{};
    Stammlesen stamm(sitzung);
    auto f = stamm.fahrzeug(nr);
    if (!f)
        return f.error();
    return slotAus(*f, datum);
}

// Applies the rules to one row in place. The row needs the field names of `kCurScanStapel`; after
// an error it may already be partly changed.
Status scanzeileFuellen(Session &sitzung, const Scanregeln &regeln, RowValues &zeile)
{
    Stammlesen stamm(sitzung);
    return zeileRegeln(stamm, regeln, zeile);
}

namespace {

// The fields of a scan line the filling takes, in this order.
const QStringList &scanEingangsfelder()
{
    static const QStringList f = [] {
        // The order here is a contract with the `Eingang` positions and the constants after them:
        // values are fetched by index, so a field inserted or moved on one side only would shift
        // all later ones.
        QStringList l{QStringLiteral("auft_nr"), QStringLiteral("aart_nr"), QStringLiteral("datum"),
                      QStringLiteral("vonuhr"),  QStringLiteral("bisuhr"),  QStringLiteral("obje_nr"),
                      QStringLiteral("kost_nr"), QStringLiteral("auftobje"), QStringLiteral("tour_nr"),
                      QStringLiteral("dauer")};
        for (int n = 1; n <= 4; ++n)
            l << QStringLiteral("fm%1").arg(n) << QStringLiteral("fmstd%1").arg(n);
        for (const char *z : {"zk1", "zk2", "zkt1", "zkt2", "zkt3", "zkt4"})
            l << QString::fromLatin1(z);
        for (const char *z : {"zkstd1", "zkstd2", "zktstd1", "zktstd2", "zktstd3", "zktstd4"})
            l << QString::fromLatin1(z);
        return l;
    }();
    return f;
}
// Positions in `scanEingangsfelder`: eDauer is 9 and eFm1 is 10, where the pairs of vehicle number
// and hours begin.
enum Eingang { eAuft, eAart, eDatum, eVon, eBis, eObje, eKost, eAuftobje, eTour, eDauer, eFm1 };
// Slot 3 has its number at 10 + 2 * 2 = 14 and its hours at 15.
int eingangFm(int n) { return eFm1 + 2 * (n - 1); }
int eingangFmstd(int n) { return eFm1 + 2 * (n - 1) + 1; }
// Four pairs end at 17, so the surcharge keys start at 18 and their hours at 24.
constexpr int eZk = eFm1 + 8;   // six surcharge keys
constexpr int eZkstd = eZk + 6; // their six hours

// The batch's lines of `curScan` (field values in the order of
// scanEingangsfelder), in the cursor's order: one statement over the stored
// rows; a cursor holding changes not yet written is walked instead.
Result<QList<QList<QVariant>>> scanEingang(Session &sitzung, Cursor &sc, qint64 stapel)
{
    const QStringList &felder = scanEingangsfelder();
    QList<QList<QVariant>> eingang;
    // The statement sees stored rows only. Unwritten changes would be missing from its answer,
    // which is why the slower walk below exists.
    if (!sc.hasChanges()) {
        QStringList spalten;
        for (const QString &f : felder)
            spalten.append(u'"' + f + u'"');
        auto r = sitzung.query(Query(QStringLiteral("SELECT %1 FROM {%2} WHERE \"stapel\" = ? ORDER BY \"vz_recno\"")
                                         .arg(spalten.join(QStringLiteral(", ")), QString(kCurScan)),
                                     {stapel}));
        if (!r)
            return r.error();
        eingang = std::move(r->rows);
        // the times as the cursor gives them, padded to their width
        for (QList<QVariant> &z : eingang)
            for (const int i : {int(eVon), int(eBis)})
                z[i] = z.at(i).toString().leftJustified(5);
        return eingang;
    }
    // The filter is lifted because the statement above does not apply it either; both ways must
    // deliver the same lines. The walk also moves the cursor, so anything needed from the current
    // row has to be read beforehand.
    const vz::db::Condition filter = sc.filter();
    if (Status st = sc.setFilter({}); !st)
        return st.error();
    Status st = sc.first();
    for (; st && !sc.eof(); st = sc.skip())
        if (qint64(sc.number(u"stapel")) == stapel) {
            QList<QVariant> z;
            z.reserve(felder.size());
            for (const QString &f : felder)
                z.append(sc.value(f));
            eingang.append(z);
        }
    // Put back after a failed walk too; the walk's error takes precedence over one from here.
    if (Status b = sc.setFilter(filter); !b && st)
        st = b;
    if (!st)
        return st.error();
    return eingang;
}

// A row for the append: the values that are not the field's empty value
// (a field not named gets it anyway), so the append converts only these.
RowValues ohneLeere(const RowValues &z)
{
    RowValues v;
    for (auto it = z.cbegin(); it != z.cend(); ++it) {
        const QVariant &w = it.value();
        bool leer = false;
        switch (w.typeId()) {
        case QMetaType::QString:
            leer = w.toString().isEmpty();
            break;
        case QMetaType::Double:
            // Negative zero compares equal to 0 but is not the field's plain empty value, so it is
            // kept.
            leer = w.toDouble() == 0 && !std::signbit(w.toDouble());
            break;
        case QMetaType::Bool:
            leer = !w.toBool();
            break;
        case QMetaType::QDate:
            leer = !w.toDate().isValid();
            break;
        // Other types are passed on whatever they hold, for example the batch number as an
        // integer, even when it is 0.
        default:
            break;
        }
        if (!leer)
            v.insert(it.key(), w);
    }
    return v;
}

} // namespace

// Fills `kCurScanStapel` from the lines of batch `angaben.stapel` in `kCurScan`. Both cursors have
// to be open, so this is not the way for the Opticon variant, which has no scan cursor. The rows
// are collected first and written together: if a line's rules fail, `kCurScanStapel` is left empty
// and not half filled.
Result<Scanfuellung> cursorfuellen(Session &sitzung, const Scanregeln &regeln, const Scanfuellangaben &angaben)
{
    auto scan = sitzung.cursorOrError(QString(kCurScan));
    if (!scan)
        return scan.error();
    auto stapel = sitzung.cursorOrError(QString(kCurScanStapel));
    if (!stapel)
        return stapel.error();
    Cursor &sc = **scan;
    Scanfuellung f;

    // persons 2 to 5 from the line the reader left the cursor on
    f.weiterePersonen = QStringList(4, QString());
    // Has to happen before `scanEingang`, which may walk the cursor away from this row. Off a row
    // the four entries stay empty.
    if (sc.onRow())
        for (int n = 2; n <= 5; ++n)
            f.weiterePersonen[n - 2] = sc.trimmedText(QStringLiteral("pers_nr%1").arg(n));

    // only `curStapel` is emptied: the scan lines are the input
    if (Status st = zeilenEntfernen(sitzung, **stapel); !st)
        return st.error();

    auto gelesen = scanEingang(sitzung, sc, angaben.stapel);
    if (!gelesen)
        return gelesen.error();
    const QList<QList<QVariant>> &eingang = *gelesen;
    const auto etxt = [](const QList<QVariant> &e, int i) { return e.at(i).toString().trimmed(); };

    // Without a callback the answer is "", which `datumAusEingabe` turns into an invalid date.
    const auto fragen = [&](const QString &frage) { return angaben.frage ? angaben.frage(frage) : QString(); };

    // the day label and the date of lines without one
    QDate leerdatum;
    if (regeln.tagAusErsterZeile && !eingang.isEmpty()) {
        f.tagGesetzt = true;
        f.tag = eingang.first().at(eDatum).toDate();
        // The question comes up only when the first line has no date. The answer then serves as
        // the day label and as the date of every undated line; an unusable answer leaves both
        // empty.
        if (!f.tag.isValid() && regeln.leerdatum == Leerdatum::Erfragen) {
            f.tag = datumAusEingabe(fragen(datumFehltFrage()));
            leerdatum = f.tag;
        }
    }
    bool jahrGefragt = false;

    // the keys every line names, read at once
    Stammlesen stamm(sitzung);
    {
        QStringList auftraege, taetigkeiten, objekte, kostenstellen, fahrzeuge;
        for (const QList<QVariant> &e : eingang) {
            // `zeileRegeln` does not look up the order of a tour line, so reading it ahead would
            // be wasted.
            if (etxt(e, eTour).isEmpty())
                auftraege.append(etxt(e, eAuft));
            taetigkeiten.append(etxt(e, eAart));
            objekte.append(etxt(e, eObje));
            kostenstellen.append(etxt(e, eKost));
            for (int n = 1; n <= 4; ++n)
                fahrzeuge.append(etxt(e, eingangFm(n)));
        }
        if (Status st = stamm.vorlesen(auftraege, taetigkeiten, objekte, kostenstellen, fahrzeuge); !st)
            return st.error();
    }

    // Same sequence as the surcharge keys in `scanEingangsfelder`, since both are run through with
    // one index.
    static const QString zkFelder[] = {QStringLiteral("zk1"),  QStringLiteral("zk2"),  QStringLiteral("zkt1"),
                                       QStringLiteral("zkt2"), QStringLiteral("zkt3"), QStringLiteral("zkt4")};
    static const QString zkstdFelder[] = {QStringLiteral("zkstd1"),  QStringLiteral("zkstd2"),
                                          QStringLiteral("zktstd1"), QStringLiteral("zktstd2"),
                                          QStringLiteral("zktstd3"), QStringLiteral("zktstd4")};
    const QString persNr = angaben.pers_nr.left(10);
    QList<RowValues> zeilen;
    zeilen.reserve(eingang.size());
    for (const QList<QVariant> &e : eingang) {
        RowValues z;
        QDate datum = e.at(eDatum).toDate();
        if (!datum.isValid()) {
            // With `Erfragen` the date comes from the answer above. With `JahrErfragen` the flag
            // limits the question to once per filling, however many lines lack a date.
            if (regeln.leerdatum == Leerdatum::Erfragen)
                datum = leerdatum;
            else if (regeln.leerdatum == Leerdatum::JahrErfragen && !jahrGefragt) {
                jahrGefragt = true;
                fragen(jahrFehltFrage()); // the answer is not used: the line keeps its empty date
            }
        }
        const QString von = e.at(eVon).toString();
        const QString bis = e.at(eBis).toString();
        setzen(z, u"auft_nr"_s, etxt(e, eAuft));
        setzen(z, u"aart_nr"_s, etxt(e, eAart));
        // A missing date is stored as a null value of type QDate, so that `ohneLeere` recognises
        // it by its type and leaves it out.
        setzen(z, u"dispdat"_s, datum.isValid() ? QVariant(datum) : QVariant(QMetaType(QMetaType::QDate)));
        setzen(z, u"dispvonuhr"_s, von);
        setzen(z, u"dispbisuhr"_s, bis);
        setzen(z, u"obje_nr"_s, etxt(e, eObje));
        setzen(z, u"kost_nr"_s, etxt(e, eKost));
        setzen(z, u"auftobje"_s, etxt(e, eAuftobje));
        setzen(z, u"tour_nr"_s, etxt(e, eTour));
        for (int n = 1; n <= 4; ++n)
            setzen(z, slotFeld("fm", n), etxt(e, eingangFm(n)));

        // Needs the keys, the date and the tour number already set: the date decides whether a
        // vehicle is bookable, the tour number which lookups run. It also has to precede the
        // emptying of `kost_nr` below, as the cost centre's name is found through it.
        if (Status st = zeileRegeln(stamm, regeln, z); !st)
            return st.error();

        // hours
        double stunden = e.at(eDauer).toDouble();
        // The calculated hours replace the scanned duration. The calculation gets the full person
        // number, whereas the row gets it cut to ten characters.
        if (regeln.zeitrechnen) {
            Zeitenrechnung r;
            r.pers_nr = angaben.pers_nr;
            r.von = von;
            r.bis = bis;
            r.datum = datum;
            r.pausenregel = regeln.pausenregel;
            r.pause1 = regeln.pause1;
            r.pause2 = regeln.pause2;
            stunden = zeitenrechnen(r, angaben.quellen ? *angaben.quellen : Dauerquellen{}).stunden;
        }
        if (regeln.tageszettel)
            f.summe += stunden;
        setzen(z, u"dispanzstd"_s, stunden);
        for (int n = 1; n <= 4; ++n) {
            const bool belegt = !z.value(slotFeld("fm", n)).toString().isEmpty();
            double h = 0;
            // With 7.5 hours on the line and 2 scanned for the vehicle, the slot gets 7.5 under
            // `dauerZuFmDauer` and 2 otherwise. A slot without a vehicle gets 0 even if hours were
            // scanned for it.
            if (belegt)
                h = regeln.dauerZuFmDauer ? stunden : e.at(eingangFmstd(n)).toDouble();
            setzen(z, slotFeld("fmstd", n), h);
        }
        // the scanned cost centre is shown by its name only
        setzen(z, u"kost_nr"_s, QString());
        for (int i = 0; i < 6; ++i)
            setzen(z, zkFelder[i], etxt(e, eZk + i));
        for (int i = 0; i < 6; ++i)
            setzen(z, zkstdFelder[i], e.at(eZkstd + i).toDouble());
        setzen(z, u"pers_nr"_s, persNr);
        setzen(z, u"status"_s, QString());
        setzen(z, u"stapel"_s, angaben.stapel);
        // One such line sets the flag for the whole batch, so the message appears once.
        if (z.value(u"fumabuch"_s).toBool())
            f.fahrzeugkosten = true;
        zeilen.append(ohneLeere(z));
    }
    if (Status st = zeilenSchreiben(**stapel, zeilen); !st)
        return st.error();
    if (Status st = (*stapel)->first(); !st)
        return st.error();

    f.zeilen = int(zeilen.size());
    if (regeln.tageszettel)
        f.summeText = scanstundenText(f.summe);
    if (f.fahrzeugkosten)
        f.fahrzeugkostenMeldung = fahrzeugkostenMeldung();
    return f;
}

// Works on the rows already in `kCurScanStapel` and rewrites only names, numbers and flags that
// the rules determine; times and hours stay. Unlike `cursorfuellen` it keeps the cost centre's
// number in the row.
Result<Scanfuellung> opticonFuellen(Session &sitzung, const Scanregeln &regeln)
{
    auto stapel = sitzung.cursorOrError(QString(kCurScanStapel));
    if (!stapel)
        return stapel.error();
    Cursor &c = **stapel;
    Scanfuellung f;
    f.weiterePersonen = QStringList(4, QString());
    // Read before the walk below leaves the current row.
    if (c.onRow())
        for (int n = 2; n <= 5; ++n)
            f.weiterePersonen[n - 2] = c.trimmedText(QStringLiteral("pers_nr%1").arg(n));

    // Lifted so that rows hidden by the caller's filter are filled and counted too.
    const vz::db::Condition filter = c.filter();
    if (Status st = c.setFilter({}); !st)
        return st.error();
    Stammlesen stamm(sitzung);
    Status st = c.first();
    for (; st && !c.eof(); st = c.skip()) {
        RowValues z = c.row();
        if (st = zeileRegeln(stamm, regeln, z); !st)
            break;
        RowValues neu;
        // Batch, date and start time, which form the curStap_1 key, are not among these fields. A
        // replace therefore does not move the row within that order, and the following skip goes
        // on to the next one.
        for (const char *feld : {"auft_text", "aart_nr", "aart_bez", "obje_nr", "obje_bez", "kost_nr", "kost_bez", "fumabuch",
                                 "fmart1", "fmbez1", "fmart2", "fmbez2", "fmart3", "fmbez3", "fmart4", "fmbez4"})
            neu.insert(QString::fromLatin1(feld), z.value(QString::fromLatin1(feld)));
        if (st = c.replace(neu); !st)
            break;
        if (z.value(QStringLiteral("fumabuch")).toBool())
            f.fahrzeugkosten = true;
        ++f.zeilen;
    }
    if (Status b = c.setFilter(filter); !b && st)
        st = b;
    // Comes after the filter is back, so the cursor ends on the first row that the caller's filter
    // lets through.
    if (st)
        st = c.first();
    if (!st)
        return st.error();
    if (f.fahrzeugkosten)
        f.fahrzeugkostenMeldung = fahrzeugkostenMeldung();
    return f;
}

} // namespace vz::stap
