/*
 * Reads requests from `auft` together with their order headers and names, turns them into list
 * rows and works out which buttons a chosen request allows. For the list, rows pass the filters
 * that do not look at the status, then the status repair, and only then the status filter and the
 * markers, because the repair can change what those two decide. A repair is written in one
 * transaction; the rows in memory and the web database follow only when it succeeded. Reading a
 * single request uses the same statement and row conversion, but no filters and no repair.
 */
#include "programs/anfrageutil/anfrageliste.h"

#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/rowread.h"
#include "platform/db/session.h"
#include "platform/db/storedform.h"
#include "platform/db/valuetext.h"
#include "platform/db/values.h"
#include "programs/anfrageutil/anfrage.h"
#include "programs/bhutil46/bhrueckmeldung.h"
#include "programs/glutil/glrechte.h"
#include "programs/glutil/gltext.h"

namespace vz::anfr {

namespace {

using vz::db::Cursor;
using vz::db::Query;
using vz::db::Session;
using vz::db::Status;

// Date as shown in the list; an invalid date gives an empty text.
QString tag(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Year first, so that comparing the texts also orders the dates: "20240305" comes before
// "20241201". An invalid date gives an empty text, which sorts before every date.
QString tagSchluessel(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

// Pads with blanks on the left so numbers of up to six digits line up and also sort as text: 123
// becomes three blanks and "123". Longer numbers are not cut.
QString nr6(qint64 nr)
{
    return QString::number(nr).rightJustified(6, u' ');
}

// The columns of the list's statement, in this order.
const char *const kSpalten[] = {
    "a.\"anfrage_nr\"", "a.\"status\"",     "a.\"datum\"",      "a.\"wunschdat\"",  "a.\"freidat\"",
    "a.\"druckdat\"",   "a.\"ueberndat\"",  "a.\"datarberl\"",  "a.\"fertigdat\"",  "a.\"auft_text\"",
    "a.\"auft_nr\"",    "a.\"kund_nr\"",    "a.\"dauer\"",      "a.\"abam_nr\"",    "a.\"firm_nr\"",
    "a.\"uhst_nr\"",    "a.\"stat_nr\"",    "a.\"rueckemail\"", "a.\"auser_name\"", "a.\"anlagen\"",
    "a.\"eilauftrag\"", "a.\"ungelesen\"",  "a.\"stornieren\"", "a.\"sbekannt\"",   "a.\"svers\"",
    "k.\"kz\"",
    // the names of office, customer and feedback status
    "(SELECT min(b.\"bez\") FROM {abam} b WHERE b.\"abam_nr\" = a.\"abam_nr\" AND a.\"abam_nr\" <> '')",
    "(SELECT min(u.\"name1\") FROM {kund} u WHERE u.\"kund_nr\" = a.\"kund_nr\" AND a.\"kund_nr\" <> '')",
    "(SELECT min(u.\"name2\") FROM {kund} u WHERE u.\"kund_nr\" = a.\"kund_nr\" AND a.\"kund_nr\" <> '')",
    "(SELECT min(s.\"bez\") FROM {stat} s WHERE s.\"stat_nr\" = a.\"stat_nr\" AND a.\"stat_nr\" <> '')",
    "CASE WHEN EXISTS (SELECT 1 FROM {anlage} l WHERE l.\"anfrage_nr\" = a.\"anfrage_nr\") THEN 1 ELSE 0 END",
    // an order header that carries the request (the status repair)
    "h.\"auft_nr\"",
};

// `bedingung` goes into the statement text as it is, so callers pass fixed conditions and bind
// values as parameters.
QString auswahlSql(const QString &bedingung)
{
    QStringList spalten;
    for (const char *s : kSpalten)
        spalten.append(QString::fromLatin1(s));
    // Both joins are outer ones, so a request without an order header stays in the result. The
    // headers carrying a request are grouped to one row per request first (the smallest order
    // number), otherwise two headers for one request would list it twice. Request number 0 is left
    // out there, as it means no request.
    return QStringLiteral("SELECT ") + spalten.join(QStringLiteral(", "))
           + QStringLiteral(" FROM {auft} a LEFT JOIN {auftkopf} k ON k.\"auft_nr\" = a.\"auft_nr\" AND a.\"auft_nr\" <> '' "
                            "LEFT JOIN (SELECT \"anfrage_nr\", min(\"auft_nr\") AS \"auft_nr\" FROM {auftkopf} "
                            "WHERE \"anfrage_nr\" <> 0 GROUP BY \"anfrage_nr\") h ON h.\"anfrage_nr\" = a.\"anfrage_nr\" WHERE ")
           + bedingung + QStringLiteral(" ORDER BY a.\"anfrage_nr\"");
}

// The widths of the request's text columns (cut as its fields hold them).
struct Breiten {
    // -1 stays for a field, or a whole table, that the dictionary does not know; it is the same
    // value text() uses when no width is given.
    int auftNr = -1, kundNr = -1, abamNr = -1, firmNr = -1, uhstNr = -1, statNr = -1, rueckemail = -1,
        auserName = -1, anlagen = -1, sbekannt = -1, svers = -1;

    explicit Breiten(const Session &s)
    {
        const auto auft = s.tableDef(QStringLiteral("auft"));
        const auto breite = [&auft](const char *feld, int &wert) {
            if (const vz::db::FieldDef *f = auft ? auft->field(QString::fromLatin1(feld)) : nullptr)
                wert = f->width;
        };
        breite("auft_nr", auftNr);
        breite("kund_nr", kundNr);
        breite("abam_nr", abamNr);
        breite("firm_nr", firmNr);
        breite("uhst_nr", uhstNr);
        breite("stat_nr", statNr);
        breite("rueckemail", rueckemail);
        breite("auser_name", auserName);
        breite("anlagen", anlagen);
        breite("sbekannt", sbekannt);
        breite("svers", svers);
    }
};

// Columns that are not cut to a dictionary width, such as the names and the request text, are read
// with the default -1.
QString text(const vz::db::Statement &z, int spalte, int breite = -1)
{
    return vz::db::rowText(z, spalte, breite);
}

// Holds what each row conversion needs, so engine and widths are fetched once per statement and
// not once per row.
struct Leser {
    vz::db::Engine engine;
    Breiten breiten;

    QDate datum(const vz::db::Statement &z, int spalte) const { return vz::db::rowDate(engine, z, spalte); }
    bool wahr(const vz::db::Statement &z, int spalte) const
    {
        // A made-up field: only its type matters, as it tells fromStorage to convert the stored
        // value as a logical one. NULL reads as false.
        static const vz::db::FieldDef ja{QStringLiteral("ja"), vz::db::FieldType::Logical};
        return !z.isNull(spalte) && vz::db::fromStorage(engine, ja, z.value(spalte)).toBool();
    }
};

// The order number from the header is kept apart from the row's own `auftNr`, because the repair
// depends on whether the two differ in being empty.
struct Gelesen {
    Anfragezeile zeile;
    QString kopfMitAnfrage; // an order header carrying this request, trimmed
};

// The column numbers are positions in kSpalten. A column added or moved there shifts every number
// after it here, and the compiler does not notice.
Gelesen zeileAus(const Leser &l, const vz::db::Statement &z)
{
    const Breiten &b = l.breiten;
    Gelesen g;
    Anfragezeile &a = g.zeile;
    a.anfrageNr = z.isNull(0) ? 0 : z.int64Value(0);
    a.status = z.isNull(1) ? 0 : int(z.doubleValue(1));
    a.datum = l.datum(z, 2);
    a.wunschdat = l.datum(z, 3);
    a.freidat = l.datum(z, 4);
    a.druckdat = l.datum(z, 5);
    a.ueberndat = l.datum(z, 6);
    a.datarberl = l.datum(z, 7);
    a.fertigdat = l.datum(z, 8);
    a.auftText = text(z, 9);
    a.auftNr = text(z, 10, b.auftNr).trimmed();
    a.kundNr = text(z, 11, b.kundNr).trimmed();
    // The request's own mark; together with the header's `kz` further down it decides on kind "D".
    const bool dauer = l.wahr(z, 12);
    a.abamNr = text(z, 13, b.abamNr).trimmed();
    a.firmNr = text(z, 14, b.firmNr).trimmed();
    a.uhstNr = text(z, 15, b.uhstNr).trimmed();
    a.statNr = text(z, 16, b.statNr).trimmed();
    a.rueckemail = text(z, 17, b.rueckemail).trimmed();
    a.auserName = text(z, 18, b.auserName).trimmed();
    const bool anlagenFeld = !text(z, 19, b.anlagen).trimmed().isEmpty();
    a.eilauftrag = l.wahr(z, 20);
    a.ungelesen = l.wahr(z, 21);
    a.stornieren = l.wahr(z, 22);
    a.preisanfrage = text(z, 23, b.sbekannt).trimmed() == u"1";
    a.katalog = text(z, 24, b.svers).trimmed() == u"1";
    const bool kopfDauer = l.wahr(z, 25);
    const QString abamBez = text(z, 26);
    // a name not found reads as an empty text
    const bool abamDa = !abamBez.trimmed().isEmpty();
    const QString name1 = vz::db::trimRight(text(z, 27)), name2 = vz::db::trimRight(text(z, 28));
    const bool kundDa = !name1.trimmed().isEmpty() || !name2.trimmed().isEmpty();
    a.statBez = vz::db::trimRight(text(z, 29));
    // An attachment counts when either the request's own field is filled or a row in `anlage`
    // exists.
    a.anlage = anlagenFeld || (!z.isNull(30) && z.int64Value(30) != 0);
    g.kopfMitAnfrage = text(z, 31).trimmed();

    // Later checks win: "E" is the default, a customer number makes it "X", and the mark in the
    // request or its order header makes it "D". A request with customer number and mark is
    // therefore "D".
    a.art = QStringLiteral("E");
    if (!a.kundNr.isEmpty())
        a.art = QStringLiteral("X");
    if (kopfDauer || dauer)
        a.art = QStringLiteral("D");
    // Always exactly 15 characters. The office name goes before the customer name; "Muster" and
    // "Hans" become "Muster Hans" and four blanks. With neither name found the text is 15 blanks.
    if (abamDa)
        a.auftraggeber = abamBez.left(15).leftJustified(15, u' ');
    else if (kundDa)
        a.auftraggeber = (name1 + u' ' + name2).left(15).leftJustified(15, u' ');
    else
        a.auftraggeber = QString(15, u' ');
    return g;
}

// The overdue mark and the third marker, by the (repaired) status.
void markieren(Anfragezeile &a, const QDate &heute)
{
    // Strictly earlier: a wish date of today is not yet overdue. A missing wish date never is.
    a.rot = a.status < status::Erledigt && a.wunschdat.isValid() && a.wunschdat < heute;
    a.marke = a.rot ? Marke::Ueberfaellig : Marke::Keine;
    // Each later assignment replaces the marker, so catalogue beats price request and price
    // request beats overdue. `rot` is kept separately and stays set even when another marker is
    // shown.
    if (a.preisanfrage)
        a.marke = Marke::Preisanfrage;
    if (a.katalog)
        a.marke = Marke::Katalog;
}

// `f`: the field's name in lower case
QDate datumVon(const Anfragezeile &a, const QString &f)
{
    if (f == u"wunschdat")
        return a.wunschdat;
    if (f == u"freidat")
        return a.freidat;
    if (f == u"ueberndat")
        return a.ueberndat;
    if (f == u"druckdat")
        return a.druckdat;
    if (f == u"datarberl")
        return a.datarberl;
    if (f == u"fertigdat")
        return a.fertigdat;
    // "datum" and every unknown or empty field name end here. Comparison is exact, so the caller
    // must pass the name in lower case.
    return a.datum;
}

// Takes in only conditions that do not test `status`, so it can run before the repair. As a result
// only requests that pass here are candidates for repair; those hidden by search text, firm,
// office or date range stay as they are.
bool passtVorfilter(const Anfragezeile &a, const Listenfilter &f, const QString &datumsfeld)
{
    if (!passtSuche(a, f.suchtext))
        return false;
    // "*" accepts every firm. A request without a firm number passes whatever firms are chosen.
    if (f.firmen.trimmed() != u"*" && !a.firmNr.isEmpty() && !listeEnthaelt(f.firmen, a.firmNr))
        return false;
    if (!f.abamNr.trimmed().isEmpty() && a.abamNr != f.abamNr.trimmed())
        return false;
    const QDate d = datumVon(a, datumsfeld);
    // an empty date is earlier than any date
    if (f.von.isValid() && (!d.isValid() || d < f.von))
        return false;
    // A missing date passes when only the upper limit is set, but was already refused above when a
    // lower limit is set.
    if (f.bis.isValid() && d.isValid() && d > f.bis)
        return false;
    return true;
}

// `index` points into the list of candidates, which must keep its order until the repairs are
// done. `fall` 1 changes the status only; `fall` 2 also enters `auftNr`, which is empty in the
// first case.
struct Reparatur {
    int index = 0;
    int fall = 0;
    QString auftNr;
};

// The repairs saved in one level through the session's buffered `auft`.
Status reparaturenSpeichern(Session &s, const QList<Reparatur> &reparaturen, const QList<Anfragezeile> &zeilen,
                            const QDate &heute)
{
    // Uses the session's cursor when `auft` is already open, so its order belongs to others as
    // well and is put back at the end.
    Cursor *auft = s.cursor(QStringLiteral("auft"));
    if (!auft) {
        auto neu = s.use(QStringLiteral("auft"));
        if (!neu)
            return neu.error();
        auft = *neu;
    }
    const QString vorher = auft->order();
    // seek() below looks up the request number, so the cursor must be in this order first. A
    // failure here skips the loop, the update and the commit.
    Status st = auft->setOrder(QStringLiteral("auft_1"));
    const QString notiz = QStringLiteral("Status auf 5 - ") + heute.toString(QStringLiteral("dd.MM.yyyy"));
    {
        // The block ends the transaction level before the buffer is cleaned up and the old order
        // restored.
        vz::db::Transaction level(s);
        if (st.ok())
            st = level.status();
        for (const Reparatur &r : reparaturen) {
            if (!st.ok())
                break;
            const auto gefunden = auft->seek(QVariant(zeilen.at(r.index).anfrageNr));
            if (!gefunden) {
                st = gefunden.status();
                break;
            }
            if (!*gefunden)
                continue;
            vz::db::RowValues werte{{QStringLiteral("status"), status::Uebernommen}, {QStringLiteral("skfztyp"), notiz}};
            // In the other case the request already has its own order number, which must not be
            // replaced by the header's.
            if (r.fall == 2)
                werte.insert(QStringLiteral("auft_nr"), r.auftNr);
            st = auft->replace(werte);
        }
        // The buffered rows are written within the level opened here; nothing is committed until
        // the next step.
        if (st.ok())
            st = s.tableUpdate({QStringLiteral("auft")}, vz::db::SaveLevel::Caller);
        if (st.ok())
            st = level.commit();
        // All repairs stand or fall together: one failing row gives up the whole level.
        if (!st.ok())
            level.abandon();
    }
    // The changed rows would otherwise stay in the session's buffer and could be written by a
    // later update.
    if (!st.ok())
        s.abandonChanges({QStringLiteral("auft")});
    // Runs after success and failure alike. An error from the saving itself takes precedence over
    // one from restoring the order.
    if (const Status z = auft->setOrder(vorher); st.ok() && !z.ok())
        return z;
    return st;
}

} // namespace

const QList<Datumsart> &datumsarten()
{
    // Label for the user and field name for the filter. A new entry also needs its branch in
    // datumVon, which would otherwise filter silently by "datum".
    static const QList<Datumsart> arten{
        {QStringLiteral("Angelegt Datum"), QStringLiteral("datum")},
        {QStringLiteral("Wunschtermin"), QStringLiteral("wunschdat")},
        {QStringLiteral("Freigabedatum"), QStringLiteral("freidat")},
        {QStringLiteral("Übernahmedatum"), QStringLiteral("ueberndat")},
        {QStringLiteral("Druckdatum"), QStringLiteral("druckdat")},
        {QStringLiteral("Arbeit erledigt Datum"), QStringLiteral("datarberl")},
        {QStringLiteral("Anfrage erledigt Datum"), QStringLiteral("fertigdat")},
    };
    return arten;
}

QString Anfragezeile::listentext() const
{
    // Cut first, then filtered, so only the first 250 characters of a long text are worked on.
    return glMemofilter(auftText.left(250));
}

QStringList Anfragezeile::spalten() const
{
    // Consumers depend on this order. The last three entries repeat the dates of release, wish and
    // print as yyyyMMdd, since the shown dd.MM.yyyy does not sort by time.
    return {statBez,
            tag(druckdat),
            tag(freidat),
            tag(wunschdat),
            eilauftrag ? QStringLiteral("1") : QString(),
            listentext(),
            art,
            auftNr,
            nr6(anfrageNr),
            auftraggeber,
            uhstNr,
            kundNr,
            statNr,
            QString::number(status),
            rueckemail,
            tagSchluessel(freidat),
            tagSchluessel(wunschdat),
            tagSchluessel(druckdat)};
}

QString reparaturMeldung(const QStringList &reparaturen)
{
    if (reparaturen.isEmpty())
        return {};
    // Joined without a separator because each entry already ends in a blank after its case mark.
    // No repairs give an empty text, hence no message.
    return QStringLiteral("Anfragen Status nach Prüfung geändert: \n\n") + reparaturen.join(QString());
}

// One hit in any text, in the request number or in a date is enough; capitals and small letters
// are equal. An empty search text matches every row.
bool passtSuche(const Anfragezeile &a, const QString &suchtext)
{
    const QString t = suchtext.trimmed().toUpper();
    if (t.isEmpty())
        return true;
    for (const QString &s : {a.auftText, a.auftNr, a.auserName, a.rueckemail, a.art, a.uhstNr, a.abamNr, a.kundNr,
                             a.statNr, a.auftraggeber, a.statBez})
        if (s.toUpper().contains(t))
            return true;
    // Part of the number is enough: "23" finds request 1234.
    if (QString::number(a.anfrageNr).contains(t))
        return true;
    for (const QDate &d : {a.datum, a.wunschdat, a.freidat, a.druckdat, a.ueberndat, a.datarberl, a.fertigdat}) {
        if (!d.isValid())
            continue;
        const QString ganz = d.toString(QStringLiteral("dd.MM.yyyy"));
        // Two digits, or two digits and a dot, are a day in any month: "12" and "12." both find
        // 12.03.2024. Any of the seven dates may match.
        if ((t.size() == 2 || t.size() == 3) && ganz.left(2) == t.left(2) && (t.size() == 2 || t.at(2) == u'.'))
            return true;
        if ((t.size() == 4 || t.size() == 5) && t.contains(u'.')) {
            // Day and month compared as numbers, in any year: "5.12", "05.3" and "5.3." work, the
            // last because empty parts are skipped. Text that is no number turns into 0, which no
            // valid date has as day or month.
            const QStringList teile = t.split(u'.', Qt::SkipEmptyParts);
            if (teile.size() == 2 && teile.at(0).toInt() == d.day() && teile.at(1).toInt() == d.month())
                return true;
        }
        if (t.size() == 10 && ganz == t)
            return true;
    }
    return false;
}

// Must see the repaired status, so it runs after the repair.
bool passtStatus(const Anfragezeile &a, const Listenfilter &f)
{
    if (a.status == status::Angelegt || a.status == status::Frei1)
        return false;
    // No chosen status means all. A request marked for cancelling also appears under released or
    // exported, whatever its own status, unless taken over is chosen too; then only its own status
    // counts.
    const bool gewaehlt = f.stati.isEmpty() || f.stati.contains(a.status)
                          || (a.stornieren
                              && (f.stati.contains(status::Freigegeben) || f.stati.contains(status::Exportiert))
                              && !f.stati.contains(status::Uebernommen));
    if (!gewaehlt)
        return false;
    switch (f.sonder) {
    case Sonderfilter::NeueRueckmeldungen:
        return a.ungelesen;
    case Sonderfilter::Terminueberschreitung:
        // Not the same rule as `rot` in markieren, which goes by a status limit instead of this
        // set. A change to one does not carry over to the other.
        return a.wunschdat.isValid() && a.wunschdat < f.heute
               && !QSet<int>{1, 2, 7, 8, 10}.contains(a.status);
    case Sonderfilter::Keiner:
        break;
    }
    return true;
}

// A failed read returns the error and no list. A failed repair still returns the list, with the
// old statuses and the reason in `reparaturFehler`.
vz::db::Result<Anfrageliste> anfragelisteLesen(Session &sitzung, const Listenfilter &filter)
{
    // statuses 1 and 2 are never listed nor changed
    const Leser leser{sitzung.connection().engine(), Breiten(sitzung)};
    // `kandidaten` and `koepfe` run in parallel: the same index is the same request, so they must
    // be filled together.
    QList<Anfragezeile> kandidaten;
    QList<QString> koepfe;
    const QString datumsfeld = filter.datumsfeld.toLower();
    const Status gelesen =
        sitzung.queryRows(Query(auswahlSql(QStringLiteral("a.\"status\" NOT IN (1, 2)"))), [&](const vz::db::Statement &z) {
            Gelesen g = zeileAus(leser, z);
            if (passtVorfilter(g.zeile, filter, datumsfeld)) {
                kandidaten.append(std::move(g.zeile));
                koepfe.append(std::move(g.kopfMitAnfrage));
            }
            return Status();
        });
    if (!gelesen)
        return gelesen.error();

    // the status repair: an order header already carries the request
    QList<Reparatur> reparaturen;
    for (int i = 0; i < kandidaten.size(); ++i) {
        const Anfragezeile &a = kandidaten.at(i);
        // Without an order header carrying the request there is nothing to repair.
        if (koepfe.at(i).isEmpty())
            continue;
        // Status 0 is repaired only when the request has its own order number; a released one also
        // without, and then takes the number from the header.
        if ((a.status == 0 || a.status == status::Freigegeben) && !a.auftNr.isEmpty())
            reparaturen.append({i, 1, {}});
        else if (a.status == status::Freigegeben && a.auftNr.isEmpty())
            reparaturen.append({i, 2, koepfe.at(i)});
    }
    Anfrageliste liste;
    if (!reparaturen.isEmpty()) {
        const Status st = reparaturenSpeichern(sitzung, reparaturen, kandidaten, filter.heute);
        if (!st.ok()) {
            liste.reparaturFehler = st.error().text;
        } else {
            // The rows in memory are brought in line with what was saved, so the list need not be
            // read again.
            for (const Reparatur &rp : reparaturen) {
                Anfragezeile &a = kandidaten[rp.index];
                a.status = status::Uebernommen;
                if (rp.fall == 2)
                    a.auftNr = rp.auftNr;
                // Number and case for the message, for example request 123 repaired in the first
                // case: three blanks, "123", " -1- ".
                liste.reparaturen.append(nr6(a.anfrageNr) + (rp.fall == 1 ? QStringLiteral(" -1- ") : QStringLiteral(" -2- ")));
                // the web rows follow the commit
                if (filter.webauftrag
                    && !bhmeldStatusWeb(double(a.anfrageNr), rp.fall == 2 ? a.auftNr : QString(),
                                        status::Uebernommen, rp.fall == 2 ? 2 : 1))
                    liste.webFehler.append(
                        QStringLiteral("Der Status der Anfrage %1 konnte nicht an die Webdatenbank gemeldet werden.")
                            .arg(a.anfrageNr));
            }
        }
    }

    // Because the status is tested only now, a request just repaired from released to taken over
    // drops out of a list that shows released ones only, unless it is marked for cancelling.
    for (Anfragezeile &a : kandidaten) {
        if (!passtStatus(a, filter))
            continue;
        markieren(a, filter.heute);
        // Moves the row out; `kandidaten` must not be read after this loop.
        liste.zeilen.append(std::move(a));
    }
    return liste;
}

// Gives an empty optional, not an error, when no row has the number. Statuses 1 and 2, which the
// list leaves out, are found here too, and the status comes back exactly as stored.
vz::db::Result<std::optional<Anfragezeile>> anfragezeileLesen(Session &sitzung, qint64 anfrageNr, const QDate &heute)
{
    const Leser leser{sitzung.connection().engine(), Breiten(sitzung)};
    std::optional<Anfragezeile> a;
    const Status gelesen = sitzung.queryRows(Query(auswahlSql(QStringLiteral("a.\"anfrage_nr\" = ?")), {anfrageNr}),
                                             [&](const vz::db::Statement &z) {
                                                 // Keeps the first row should the joins give more
                                                 // than one.
                                                 if (!a)
                                                     a = zeileAus(leser, z).zeile;
                                                 return Status();
                                             });
    if (!gelesen)
        return gelesen.error();
    if (a)
        markieren(*a, heute);
    return a;
}

vz::db::Result<qint64> druckdatumSetzen(Session &sitzung, const QString &cursor, const QDate &tag)
{
    // The cursor name is put into the text because a parameter cannot stand for a table name; the
    // date is bound. The cursor must have a column `anfrage_nr`, and every request in it gets the
    // same date.
    return sitzung.execute(Query(QStringLiteral("UPDATE {auft} SET \"druckdat\" = ? WHERE \"anfrage_nr\" IN "
                                                "(SELECT d.\"anfrage_nr\" FROM {%1} d)")
                                     .arg(cursor),
                                 {tag}));
}

// Built up in steps where later ones overrule earlier ones: texts by order and kind, then
// cancelling, then status, then price request, then the current year. Moving a block changes the
// result.
Knopfzustand knopfzustand(const Anfragezeile &a, const Maskenlage &lage)
{
    Knopfzustand k;
    const QString einzelTip = QStringLiteral("Markierte Anfrage wird als neuer Auftrag übernommen");
    const QString dispTip = QStringLiteral("Markierte Anfrage wird als Disposition zum Auftrag übernommen");
    // An order chosen in the form goes first: its kind sets the text, not the request's, and the
    // request becomes a disposition of that order. Without one, the request's own order number
    // decides between new order and new disposition.
    if (!lage.gewaehlterAuftrag.trimmed().isEmpty()) {
        k.info = true;
        const QString art = lage.gewaehlteArt.trimmed();
        k.uebernahmeText = art == u"D"   ? QStringLiteral("Neue Disposition Dauerauftra\\<g")
                           : art == u"E" ? QStringLiteral("Neue Disposition Einzelauftra\\<g")
                                         : QStringLiteral("Neue Disposition Externauftra\\<g");
        k.uebernahmeTip = dispTip;
    } else {
        const bool mitAuftrag = !a.auftNr.isEmpty();
        if (a.art == u"E") {
            k.uebernahmeText = mitAuftrag ? QStringLiteral("Neue Disposition Einzelauftra\\<g")
                                          : QStringLiteral("Neuer Einzelauftra\\<g");
            k.uebernahmeTip = mitAuftrag ? dispTip : einzelTip;
        } else if (a.art == u"D") {
            k.uebernahmeText = mitAuftrag ? QStringLiteral("Neue Disposition Dauerauftra\\<g")
                                          : QStringLiteral("Neuer Dauerauftra\\<g");
            k.uebernahmeTip = mitAuftrag ? dispTip : einzelTip;
        } else {
            k.uebernahmeText = mitAuftrag ? QStringLiteral("Neue Disposition Externauftra\\<g")
                                          : QStringLiteral("Neuer Externauftra\\<g");
            k.uebernahmeTip = mitAuftrag ? dispTip
                                         : QStringLiteral("Markierte Anfrage wird als neuer Externauftrag übernommen");
        }
    }
    // Replaces the text and tip just chosen, whatever order is involved; whether the button can be
    // used is decided below.
    if (a.stornieren) {
        k.uebernahmeText = QStringLiteral("\\<Anfrage stornieren");
        k.uebernahmeTip = QStringLiteral("Markierte Anfrage wird storniert");
    }

    // field states by the request
    k.info = k.info || !a.auftNr.isEmpty();
    k.anlagen = a.anlage;
    // The same button works both ways: for a refused or cancelled request it offers to release it
    // again.
    k.ablehnenText = a.status == status::Abgelehnt || a.status == status::Storniert ? QStringLiteral("\\<Freigeben")
                                                                                      : QStringLiteral("\\<Ablehnen");
    // Goes by the name of the feedback status, not by its number or the `stornieren` mark, and
    // locks all three fields. Case and outer blanks do not matter.
    if (a.statBez.trimmed().compare(QStringLiteral("stornieren"), Qt::CaseInsensitive) == 0) {
        k.auftragSuche = false;
        k.statusAuswahl = false;
        k.rueckmeldetext = false;
    } else {
        // An order can be searched for only while the request is released or exported, feedback
        // text entered only once it is taken over.
        k.auftragSuche = a.status == status::Freigegeben || a.status == status::Exportiert;
        k.rueckmeldetext = a.status == status::Uebernommen;
        k.statusAuswahl = a.status != status::Storniert;
    }

    // price request or not
    k.preisanfrage = a.preisanfrage;
    // Exclusive: a price request leaves just its own button of these six, any other request leaves
    // the remaining five. Printing is possible for both.
    k.anzeigen = k.arbeitErledigt = k.ablehnen = k.rueckmeldung = k.uebernahme = !a.preisanfrage;
    k.druckAnfrage = k.druckListe = true;

    // Must come last, as it only switches off: outside the current year the request can still be
    // shown and printed as set above, but the buttons that take it over, refuse it or mark it done
    // are locked.
    if (!lage.lfdJahr) {
        k.arbeitErledigt = k.ablehnen = k.aktualisieren = k.preisanfrage = k.uebernahme = false;
    }
    return k;
}

} // namespace vz::anfr
