/*
 * Reads one person's bookings from the database and shapes them into the text rows and cursor
 * records of a day list. buchungenLesen cuts the date range into pieces, and stueckLesen fills
 * each piece from up to three statements: staff rows, overtime, vehicles. Reading leaves satzid at
 * 0, so the bookings need their numbers before listenzeile and buchungAnhaengen use it as a key.
 * Rows go through zeilenSortieren first and tageskoepfeSetzen second, because a heading depends on
 * the row before it.
 */
#include "programs/buchutil/schnellerfassungliste.h"

#include "platform/core/xbild.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtzeit.h"

#include <QHash>

#include <algorithm>

namespace vz::buch {

namespace {

// An empty second part adds no carriage return, so the cell stays a single line.
QString zelle(const QString &haupt, const QString &zweite)
{
    return zweite.isEmpty() ? haupt : haupt + QLatin1Char('\r') + zweite;
}

// The colon goes first, so a time field holding only blanks and ":" counts as empty. The digits
// are not checked: "99:99" is filled, although uhrzeit gives an invalid time for it.
bool uhrGefuellt(const QString &zeit)
{
    QString t = zeit;
    t.remove(QLatin1Char(':'));
    return !t.trimmed().isEmpty();
}

QTime uhrzeit(const QString &zeit)
{
    return QTime::fromString(zeit.trimmed(), QStringLiteral("HH:mm"));
}

} // namespace

// The day names are fixed here, independent of the locale. dayOfWeek runs from 1 (Monday) to 7,
// hence the minus 1; for an invalid date it is 0 and would index before the array, so that case
// returns first. 4 March 2024 gives "04.03.2024 Mo".
QString tageskopf(const QDate &datum)
{
    static const char *const tage[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    if (!datum.isValid())
        return QString();
    return datum.toString(QStringLiteral("dd.MM.yyyy ")) + QString::fromLatin1(tage[datum.dayOfWeek() - 1]);
}

// 42 becomes eight blanks and "42". The largest int has ten digits, so no positive number outgrows
// the width.
QString satzidText(int satzid)
{
    return QString::number(satzid).rightJustified(10, QLatin1Char(' '));
}

QString stundenText(double stunden, const char *bild, bool stundenMinuten)
{
    // Converted before the picture is applied, so the rounding works on the hours-and-minutes
    // value and not on the decimal hours.
    const double wert = stundenMinuten ? mtDezInStdMin(stunden) : stunden;
    return vz::xbildNumber([wert](int d) { return vz::xbildRounded(wert, d); },
                           vz::splitXbild(QString::fromLatin1(bild)));
}

QString sortierschluessel(const Listenbuchung &b, const QTime &jetzt)
{
    QTime zeit;
    // A from-time that is filled but unreadable falls through to the time stamp. In the last case
    // addSecs wraps at midnight: 23:59:50 plus number 20 gives 00:00:10, but the row stays in its
    // day because the date part comes from `datum`.
    if (uhrGefuellt(b.vonuhr) && uhrzeit(b.vonuhr).isValid())
        zeit = uhrzeit(b.vonuhr);
    else if (b.ts.isValid())
        zeit = b.ts.time();
    else
        zeit = jetzt.addSecs(b.satzid);
    // Fixed widths make comparing the texts the same as comparing the times: 4 March 2024 from
    // 07:30 gives "20240304073000".
    return b.datum.toString(QStringLiteral("yyyyMMdd")) + zeit.toString(QStringLiteral("HHmmss"));
}

// The order of the appends is the cell numbering: six leading cells, two for each of six vehicle
// slots, then the number and the sort key, 20 in all. A cell left out would shift the two keys
// that other code finds by position.
QStringList listenzeile(const Listenbuchung &b, const Listenoptionen &o)
{
    QStringList z;
    z.reserve(kListenSpalten);
    z << QString();
    const QString mehr = b.mehr != 0 ? QStringLiteral("(m)   ") : QString();
    // The from-time alone decides whether the time line appears; the to-time is shown as it
    // stands, even blank.
    const QString zeiten = uhrGefuellt(b.vonuhr) ? b.vonuhr + QLatin1Char('-') + b.bisuhr + QLatin1Char(' ') : QString();
    z << zelle(mehr + stundenText(b.anzstd, "99999.99", o.stundenMinuten) + QLatin1Char(' '), zeiten);
    z << zelle(b.auft_nr, o.planNrAnzeigen && b.plan_nr != 0 ? QString::number(b.plan_nr) : QString());
    // Cut to 300 characters before filtering, so the filter does not run over a long memo.
    z << glMemofilter(b.text.left(300));
    z << zelle(b.aart_nr.trimmed(), b.aart_bez.trimmed());
    z << zelle(QLatin1Char(' ') + b.obje_nr.trimmed(), QLatin1Char(' ') + b.obje_bez.trimmed());
    // Runs over all six slots whatever the booking holds; unused ones add two empty cells to keep
    // the last two cells at 19 and 20.
    for (int i = 0; i < 6; ++i) {
        if (i >= b.fahrzeuge.size()) {
            z << QString() << QString();
            continue;
        }
        const Listenfahrzeug &f = b.fahrzeuge.at(i);
        QStringList namen;
        for (const QString &n : {f.bez1, f.bez2, f.bez3})
            namen << n.trimmed();
        // Empty names still leave their joining blanks, so this cell has a second line even when
        // all three are empty.
        z << zelle(f.fuma_nr.trimmed(), namen.join(QLatin1Char(' ')));
        const QString km = f.km != 0 && !o.ohneKm ? vz::xbildNumber([&f](int d) { return vz::xbildRounded(f.km, d); },
                                                        vz::splitXbild(u"999 KM"))
                                     : QString();
        z << zelle(stundenText(f.anzstd, "9999.99", o.stundenMinuten), km);
    }
    z << satzidText(b.satzid);
    z << sortierschluessel(b, o.jetzt);
    return z;
}

void zeilenSortieren(QList<QStringList> &zeilen)
{
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const QStringList &a, const QStringList &b) {
        // value() gives an empty text for a row that is too short, so such a row sorts to the
        // front instead of failing.
        return a.value(kSpalteSortierung - 1) < b.value(kSpalteSortierung - 1);
    });
}

// Each row is compared with its predecessor only; in unsorted rows a date could get several
// headings. Old headings are overwritten, so it can run again after rows were added or removed.
// Every row needs at least one cell.
void tageskoepfeSetzen(QList<QStringList> &zeilen)
{
    QString vorher;
    for (QStringList &z : zeilen) {
        const QString tag = z.value(kSpalteSortierung - 1).left(8);
        z[0] = tag != vorher ? tageskopf(QDate::fromString(tag, QStringLiteral("yyyyMMdd"))) : QString();
        vorher = tag;
    }
}

// Adds up all entries of the date, wherever they stand in the list. 4.5 and 3.5 hours fill a day
// of 8. With a limit of 0 the day is full even without bookings.
bool tagVoll(const QList<Tagesstunden> &buchungen, const QDate &datum, double stundenProTag)
{
    double summe = 0;
    for (const Tagesstunden &b : buchungen)
        if (b.datum == datum)
            summe += b.anzstd;
    return summe >= stundenProTag;
}

QDate fortsetzungsdatum(const QList<Tagesstunden> &buchungen, double stundenProTag, const QDate &suchenVon)
{
    if (buchungen.isEmpty())
        return suchenVon;
    const QDate letzter = buchungen.last().datum;
    // With 8 hours a day, a last booking on 5 March gives 6 March if that day holds 8 hours, and 5
    // March if it holds 6. Weekends are not skipped.
    return tagVoll(buchungen, letzter, stundenProTag) ? letzter.addDays(1) : letzter;
}

// ---- reading a person's bookings

namespace {

// The condition on a date column for a piece of the range: the days one by
// one (each an index seek with the person), or the range itself.
struct Tagesbedingung {
    // Holds one placeholder for each entry of `werte`, in the same order. The values are bound by
    // position, so they must join the statement's list where this text stands in it.
    QString sql;
    QVariantList werte;
};

// A non-empty day list takes precedence and the range is ignored. Two days give `IN (?,?)`. The
// column name goes into the text as it is, so callers pass it quoted and, where needed, with its
// table alias.
Tagesbedingung tagesbedingung(const QString &spalte, const QList<QDate> &tage, const QDate &von, const QDate &bis)
{
    Tagesbedingung b;
    if (!tage.isEmpty()) {
        QStringList platz;
        for (const QDate &d : tage) {
            platz << QStringLiteral("?");
            b.werte << d;
        }
        b.sql = spalte + QStringLiteral(" IN (") + platz.join(u',') + u')';
        return b;
    }
    b.sql = spalte + QStringLiteral(" >= ? AND ") + spalte + QStringLiteral(" <= ?");
    // An open side gets a far date, so the statement keeps its two placeholders.
    b.werte << (von.isValid() ? von : QDate(1900, 1, 1)) << (bis.isValid() ? bis : QDate(9999, 12, 31));
    return b;
}

// The bookings of one piece of the range, appended to `out`.
vz::db::Status stueckLesen(vz::db::Session &s, const Listenabfrage &a, const QList<QDate> &tage,
                           QList<Gelesenebuchung> &out)
{
    const Tagesbedingung tag = tagesbedingung(QStringLiteral("p.\"dispdat\""), tage, a.von, a.bis);
    // Filled in the order of the placeholders below: person, days, then the order number if one is
    // asked for.
    QVariantList werte{a.pers_nr.trimmed()};
    werte += tag.werte;
    QString auftrag;
    if (!a.auft_nr.trimmed().isEmpty()) {
        auftrag = QStringLiteral(" AND p.\"auft_nr\" = ?");
        werte << a.auft_nr.trimmed();
    }
    // The left joins keep a staff row whose disposition, activity or object is not found; its
    // fields then read as 0 or empty.
    auto r = s.query(vz::db::Query(
        QStringLiteral(
            "SELECT p.\"auft_nr\", p.\"disp_nr\", p.\"lfd_nr\", p.\"dispdat\", p.\"vonuhr\", p.\"bisuhr\", p.\"vonfv\", "
            "p.\"bisfv\", p.\"anzstd\", p.\"estdsatz\", p.\"ts\", d.\"plan_nr\", d.\"anfrage_nr\", d.\"auftstatus\", "
            "d.\"aart_nr\", d.\"satzart\", d.\"fuma_nr\", d.\"tour_nr\", d.\"menge\", d.\"text\", a.\"bez\", o.\"obje_nr\", "
            "o.\"bez\" FROM {auftpers} p LEFT JOIN {auftdisp} d ON d.\"auft_nr\" = p.\"auft_nr\" AND "
            "d.\"disp_nr\" = p.\"disp_nr\" LEFT JOIN {aart} a ON a.\"aart_nr\" = d.\"aart_nr\" LEFT JOIN {obje} o ON "
            "o.\"obje_nr\" = d.\"obje_nr\" WHERE p.\"pers_nr\" = ? AND ") +
            tag.sql + auftrag + QStringLiteral(" ORDER BY p.\"dispdat\", p.\"auft_nr\", p.\"disp_nr\", p.\"lfd_nr\""),
        werte));
    if (!r)
        return r.error();
    // Without staff rows there is nothing to attach overtime or vehicles to, so the other two
    // statements are spared.
    if (r->rows.isEmpty())
        return {};
    // `out` may already hold earlier pieces; the overtime below is set only from this place on.
    const qsizetype erste = out.size();
    // a disposition's place among the rows read, for its vehicles
    QHash<QString, QList<qsizetype>> jeDisposition;
    // The positions follow the select list above, so both must be changed together.
    for (const QList<QVariant> &z : r->rows) {
        Gelesenebuchung g;
        Listenbuchung &b = g.b;
        b.auft_nr = z.value(0).toString().trimmed();
        g.disp_nr = z.value(1).toInt();
        g.lfd_nr = z.value(2).toInt();
        b.datum = z.value(3).toDate();
        b.vonuhr = z.value(4).toString();
        b.bisuhr = z.value(5).toString();
        // Kept as a QVariant, like the other fields only the cursor needs, so a null reaches the
        // cursor as null and not as 0 or an empty text.
        g.vonfv = z.value(6);
        g.bisfv = z.value(7);
        b.anzstd = z.value(8).toDouble();
        g.estdsatz = z.value(9);
        b.ts = z.value(10).toDateTime();
        b.plan_nr = z.value(11).toInt();
        g.anfrage_nr = z.value(12);
        g.auftstatus = z.value(13);
        b.aart_nr = z.value(14).toString();
        g.satzart = z.value(15);
        g.fuma_nr = z.value(16);
        g.tour_nr = z.value(17);
        g.menge = z.value(18);
        b.text = z.value(19).toString();
        b.aart_bez = z.value(20).toString();
        b.obje_nr = z.value(21).toString();
        b.obje_bez = z.value(22).toString();
        // Taken before the append, so the size is the index the booking is about to get. Indexes
        // stay valid when the list grows, pointers would not. Several staff rows of one
        // disposition collect under one key.
        jeDisposition[buchungsschluessel(b.auft_nr, g.disp_nr)].append(out.size());
        out.append(g);
    }
    const Tagesbedingung tagZ = tagesbedingung(QStringLiteral("\"datum\""), tage, a.von, a.bis);
    // Without an account the overtime of all bookings stays 0.
    if (!a.mehrKonto.trimmed().isEmpty()) {
        // the overtime of each booking: the person's values of the account on those days
        QVariantList w{a.pers_nr.trimmed(), a.mehrKonto.trimmed()};
        w += tagZ.werte;
        auto m = s.query(vz::db::Query(QStringLiteral("SELECT \"datum\", \"auft_nr\", \"wert\" FROM {zeitwert} WHERE "
                                                      "\"pers_nr\" = ? AND \"zkto_nr\" = ? AND ") +
                                           tagZ.sql,
                                       w));
        if (!m)
            return m.error();
        QHash<QString, double> mehr;
        for (const QList<QVariant> &z : m->rows) {
            // This table's `auft_nr` is matched against the booking key of order and disposition,
            // not the bare order number. Both sides are trimmed, as padding would otherwise
            // prevent a match.
            const QString k = z.value(0).toDate().toString(Qt::ISODate) + z.value(1).toString().trimmed();
            // The first value read for a day and booking counts; further ones are not added to it.
            if (!mehr.contains(k))
                mehr.insert(k, z.value(2).toDouble());
        }
        if (!mehr.isEmpty())
            for (qsizetype i = erste; i < out.size(); ++i) {
                Listenbuchung &b = out[i].b;
                // A booking without an entry gets 0, the default of value().
                b.mehr = mehr.value(b.datum.toString(Qt::ISODate) +
                                    buchungsschluessel(b.auft_nr, out[i].disp_nr).trimmed());
            }
    }
    // the vehicle rows of those dispositions, in the order of `auftfuma_1`
    const Tagesbedingung tagF = tagesbedingung(QStringLiteral("\"dispdat\""), tage, a.von, a.bis);
    QVariantList wf{a.pers_nr.trimmed()};
    wf += tagF.werte;
    // DISTINCT matters when the person has several staff rows in one disposition: the join would
    // otherwise return its vehicles once for each row. The sort order decides which vehicle lands
    // in which slot.
    auto f = s.query(vz::db::Query(
        QStringLiteral("SELECT f.\"auft_nr\", f.\"disp_nr\", f.\"satzart\", f.\"fuma_nr\", f.\"anzstd\", f.\"km\", "
                       "m.\"bez1\", m.\"bez2\", m.\"bez3\" FROM (SELECT DISTINCT \"auft_nr\", \"disp_nr\" FROM {auftpers} "
                       "WHERE \"pers_nr\" = ? AND ") +
            tagF.sql +
            QStringLiteral(") k JOIN {auftfuma} f ON f.\"auft_nr\" = k.\"auft_nr\" AND f.\"disp_nr\" = k.\"disp_nr\" "
                           "LEFT JOIN {fuma} m ON m.\"satzart\" = f.\"satzart\" AND m.\"fuma_nr\" = f.\"fuma_nr\" "
                           "ORDER BY f.\"auft_nr\", f.\"disp_nr\", f.\"fuma_nr\", f.\"satzart\", f.\"lfd_nr\""),
        wf));
    if (!f)
        return f.error();
    for (const QList<QVariant> &z : f->rows) {
        const auto stellen = jeDisposition.constFind(buchungsschluessel(z.value(0).toString().trimmed(), z.value(1).toInt()));
        if (stellen == jeDisposition.constEnd())
            continue; // a row of an order the filter left out
        // Every staff row of the disposition shows the same vehicles, with the full hours and
        // kilometres of each.
        for (const qsizetype i : *stellen) {
            QList<Listenfahrzeug> &fz = out[i].b.fahrzeuge;
            // A seventh vehicle is dropped, because the list and the cursor have six slots.
            // buchungAnhaengen relies on this limit.
            if (fz.size() < 6)
                fz.append({z.value(2).toString(), z.value(3).toString(), z.value(6).toString(), z.value(7).toString(),
                           z.value(8).toString(), z.value(4).toDouble(), z.value(5).toDouble()});
        }
    }
    return {};
}

} // namespace

// A blank person number is no error and gives an empty list. If any piece fails, the bookings
// already read are discarded and the error is returned.
vz::db::Result<QList<Gelesenebuchung>> buchungenLesen(vz::db::Session &s, const Listenabfrage &a)
{
    QList<Gelesenebuchung> out;
    if (a.pers_nr.trimmed().isEmpty())
        return out;
    // daysTo is 0 for a single day, so a range of exactly kListenTageOhneBereich days still goes
    // day by day. If `bis` lies before `von`, the loop below does not run and the result is empty.
    const bool tageweise = a.von.isValid() && a.bis.isValid() && a.von.daysTo(a.bis) < kListenTageOhneBereich;
    if (!tageweise) {
        if (const vz::db::Status st = stueckLesen(s, a, {}, out); !st)
            return st.error();
        return out;
    }
    QList<QDate> tage;
    for (QDate d = a.von; d <= a.bis; d = d.addDays(1)) {
        tage.append(d);
        // Sends a full piece, or the rest on the last day: 101 days become pieces of 92 and 9. The
        // pieces follow each other by date and each is sorted by date first, so the whole list
        // needs no further sorting.
        if (tage.size() == kListenTageJeAbfrage || d == a.bis) {
            if (const vz::db::Status st = stueckLesen(s, a, tage, out); !st)
                return st.error();
            // Without this the next piece would read the same days again and double their
            // bookings.
            tage.clear();
        }
    }
    return out;
}

vz::db::Result<vz::db::Cursor *> buchenCursorAnlegen(vz::db::Session &s, const QString &alias)
{
    // The numbered columns are addressed by names put together at run time, such as "fuma_nr" and
    // "1", so renaming one here raises no compile error. In `buchen_1` a blank from-time sorts
    // before the timed bookings of its day, whereas sortierschluessel places such a row by its
    // time stamp.
    auto b = s.createCursor(
        alias,
        QStringLiteral("satzid I,auft_nr C (20),disp_nr I,plan_nr I,anfrage_nr I,pers_nr C (10),lfd_nr I,"
                       "aart_nr C (10),aart_zkto C (10),datum D,anzstd N (14,6),"
                       "satzart1 C (1),satzart2 C (1),satzart3 C (1),satzart4 C (1),satzart5 C (1),satzart6 C (1),"
                       "fuma_nr1 C (20),fuma_nr2 C (20),fuma_nr3 C (20),fuma_nr4 C (20),fuma_nr5 C (20),fuma_nr6 C (20),"
                       "anzstd1 N (14,6),anzstd2 N (14,6),anzstd3 N (14,6),anzstd4 N (14,6),anzstd5 N (14,6),"
                       "anzstd6 N (14,6),obje_nr C (20),auftstatus I,satzart C (1),fuma_nr C (20),flag L,"
                       "anzkm1 N (10,2),anzkm2 N (10,2),anzkm3 N (10,2),anzkm4 N (10,2),anzkm5 N (10,2),"
                       "anzkm6 N (10,2),text M,tour_nr C (10),estdsatz N (10,2),vonuhr C (5),bisuhr C (5),"
                       "vonuhrfv C (1),bisuhrfv C (1),mehr N (14,6),menge N (14,6),ts T"),
        {{QStringLiteral("buchen_1"), QStringLiteral("DTOS(datum)+vonuhr+TTOC(ts,1)")},
         {QStringLiteral("buchen_2"), QStringLiteral("DTOS(datum)+auft_nr+aart_nr")},
         {QStringLiteral("buchen_3"), QStringLiteral("satzid")}});
    if (!b)
        return b.error();
    if (const vz::db::Status st = (*b)->setOrder(QStringLiteral("buchen_1")); !st)
        return st.error();
    return *b;
}

// The person comes separately because the booking read does not carry it.
vz::db::Status buchungAnhaengen(vz::db::Cursor &c, const Gelesenebuchung &g, const QString &pers_nr)
{
    const Listenbuchung &b = g.b;
    // An invalid time stamp is passed as a null value. `aart_zkto` is not set here.
    vz::db::RowValues w{{QStringLiteral("satzid"), b.satzid},
                        {QStringLiteral("auft_nr"), b.auft_nr},
                        {QStringLiteral("disp_nr"), g.disp_nr},
                        {QStringLiteral("lfd_nr"), g.lfd_nr},
                        {QStringLiteral("pers_nr"), pers_nr},
                        {QStringLiteral("datum"), b.datum},
                        {QStringLiteral("vonuhr"), b.vonuhr},
                        {QStringLiteral("bisuhr"), b.bisuhr},
                        {QStringLiteral("vonuhrfv"), g.vonfv},
                        {QStringLiteral("bisuhrfv"), g.bisfv},
                        {QStringLiteral("anzstd"), b.anzstd},
                        {QStringLiteral("estdsatz"), g.estdsatz},
                        {QStringLiteral("ts"), b.ts.isValid() ? QVariant(b.ts) : QVariant()},
                        {QStringLiteral("plan_nr"), b.plan_nr},
                        {QStringLiteral("anfrage_nr"), g.anfrage_nr},
                        {QStringLiteral("auftstatus"), g.auftstatus},
                        {QStringLiteral("aart_nr"), b.aart_nr},
                        {QStringLiteral("satzart"), g.satzart},
                        {QStringLiteral("fuma_nr"), g.fuma_nr},
                        {QStringLiteral("tour_nr"), g.tour_nr},
                        {QStringLiteral("menge"), g.menge},
                        {QStringLiteral("obje_nr"), b.obje_nr},
                        {QStringLiteral("mehr"), b.mehr},
                        {QStringLiteral("text"), b.text},
                        {QStringLiteral("flag"), false}};
    // Slots count from 1 in the column names and from 0 in the list. Columns of unused slots are
    // not set.
    for (qsizetype i = 0; i < b.fahrzeuge.size(); ++i) {
        const QString n = QString::number(i + 1);
        const Listenfahrzeug &f = b.fahrzeuge.at(i);
        w.insert(QStringLiteral("satzart") + n, f.satzart);
        w.insert(QStringLiteral("fuma_nr") + n, f.fuma_nr);
        w.insert(QStringLiteral("anzstd") + n, f.anzstd);
        w.insert(QStringLiteral("anzkm") + n, f.km);
    }
    return c.append(w);
}

// The whole text must be a number with a decimal point: "7.5" gives 7.5, while "7,5" and "16 h"
// give 0.
double einstellungsZahl(const QString &text)
{
    bool ok = false;
    const double wert = text.trimmed().toDouble(&ok);
    return ok ? wert : 0;
}

} // namespace vz::buch
