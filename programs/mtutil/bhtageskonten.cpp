/*
 * Works out figures about one person's time from tables and settings: the values of a day,
 * balances up to a date, starts and ends of bookings and stamps, special days taken, and working
 * days. Rows of a day are read by positioning on a tag and walking until the key changes, so keys
 * have to be built at full column width. Special days, holidays and the yearly counts come from
 * SQL queries instead. Day figures and balances are handed on as structs or as one text of
 * fixed-width fields, which text() writes and lesen() takes apart again.
 */
#include "programs/mtutil/bhtageskonten.h"

#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhfeldtext.h"
#include "programs/bhutil46/bhtabellen_p.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/mtutil/mtzeitwert.h"
#include "programs/umgebung/umgebung.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

using vz::db::Cursor;
using vz::db::Query;
using vz::mt::Kontext;

namespace {

// Filled to the ten places of the account column, because tagesSumme compares whole field texts.
// An unset account therefore becomes ten blanks, not an empty text.
QString konto(const char *einstellung)
{
    return bh::breit(ProjektUmgebung().text(einstellung), 10);
}

// The time-value key of a booking: order (20) + disposition (6) + 4 blanks.
QString buchungsschluessel(const QString &auftrag, double disposition)
{
    // Order "A100" with disposition 12 gives "A100" filled to 20 places, then "    12", then four
    // blanks: 30 characters. The result is compared for equality with `auft_nr`, so each blank
    // counts.
    return bh::breit(auftrag, 20) + QString::number(std::llround(disposition)).rightJustified(6, u' ')
           + QString(4, u' ');
}

// The values of one account of the person on the day in the caller's time
// values (tag zeitwert_3) whose booking key `zaehlt` accepts; rows marked
// deleted do not count. The cursor is left on zeitwert_3.
double tagesSumme(Cursor &c, const QString &pers, const QString &zkto, const QDate &tag,
                  const std::function<bool(const QString &auft)> &zaehlt)
{
    const QString person = bh::breit(pers, 10);
    double summe = 0;
    // The tag sorts by person, account and day, so the rows wanted lie together and the walk can
    // stop at the first one that differs. No row at all gives 0, like rows that cancel out.
    if (!bh::positionieren(c, QStringLiteral("zeitwert_3"), person + zkto + vz::db::xDtos(tag)))
        return 0;
    do {
        if (c.text("pers_nr") != person || c.text("zkto_nr") != zkto || c.date("datum") != tag)
            break;
        // A deleted or refused row adds nothing but does not end the walk, since further rows of
        // the same key may follow.
        if (!c.isDeleted() && zaehlt(c.text("auft_nr")))
            summe += c.number("wert");
    } while (bh::weiter(c));
    return summe;
}

// The session of the calling form, or nullptr (reported).
std::shared_ptr<vz::db::Session> sitzungOderMelden()
{
    const auto s = bh::sitzung();
    if (!s)
        (void)bh::tabelle(QStringLiteral("zeitwert")); // reports that no form is active
    return s;
}

// The rows of the person's bookings of the day (tag auftpers_2): start and
// end as time texts; `auftpers` keeps its order and record.
struct Buchung {
    QString von, bis;
};
std::optional<QList<Buchung>> buchungenDesTages(Kontext &k, const QString &pers, const QDate &tag)
{
    Cursor *c = k.tabelle(QStringLiteral("auftpers"));
    // No value means the table could not be had, an empty list a day without bookings; the callers
    // here treat both as no bookings.
    if (!c)
        return std::nullopt;
    // Has to be taken before the search moves the cursor; zurueck() puts things back once the rows
    // are copied into the list.
    bh::Stand stand(*c);
    QList<Buchung> out;
    const QString person = bh::breit(pers, 10);
    // This tag starts with the day, unlike zeitwert_3 and zeitstem_1, which start with the person;
    // the parts of the key must follow that order.
    if (bh::positionieren(*c, QStringLiteral("auftpers_2"), vz::db::xDtos(tag) + person))
        do {
            if (c->date("dispdat") != tag || c->text("pers_nr") != person)
                break;
            if (!c->isDeleted())
                out.append({c->text("vonuhr") + c->text("vonfv"), c->text("bisuhr") + c->text("bisfv")});
        } while (bh::weiter(*c));
    stand.zurueck();
    return out;
}

// The person's stamps of the day in the order of zeitstem_1 (rows marked
// deleted passed over): key, time and flag.
struct Stempelung {
    // 1 is taken as coming and 2 as going by the functions below; other values are passed over
    // there.
    int taste = 0;
    QString uhr, kennung;
};
QList<Stempelung> stempelDesTages(Kontext &k, const QString &pers, const QDate &tag)
{
    QList<Stempelung> out;
    Cursor *c = k.tabelle(QStringLiteral("zeitstem"));
    if (!c)
        return out;
    const QString person = bh::breit(pers, 10);
    // The list keeps the tag's order, on which bhVonbisUhr relies for the first coming and the
    // last going.
    if (bh::positionieren(*c, QStringLiteral("zeitstem_1"), person + vz::db::xDtos(tag)))
        do {
            if (c->text("pers_nr") != person || c->date("datum") != tag)
                break;
            if (!c->isDeleted())
                out.append({int(c->number("taste")), c->text("uhrist"), c->text("uhrfvist")});
        } while (bh::weiter(*c));
    return out;
}

// Six characters: a blank clock time of five and a blank in the place of the flag.
const QString kOhneZeit = QStringLiteral("  :   ");

QString zeitOderLeer(const std::optional<int> &minuten)
{
    // 0 minutes is a real time and is formatted as one; the blank time stands for no value at all.
    return minuten ? mtMinutenInZeit(*minuten) : kOhneZeit;
}

} // namespace

// ---- day figures -------------------------------------------------------------

double bhTageswerte::feld(int n) const
{
    // The numbers fix the place of each figure in text(), and lesen() hands the fields back in the
    // order 1 to 8, so the two must be changed together. Other numbers give 0.
    switch (n) {
    case 1: return soll;
    case 2: return anwesend;
    case 3: return mehr;
    case 4: return fehl;
    case 5: return saldo;
    case 6: return saldo2;
    case 7: return pause;
    case 8: return gestempelt;
    default: return 0;
    }
}

QString bhTageswerte::text() const
{
    QString t;
    // Eight fields of ten places make a text of 80 characters.
    for (int n = 1; n <= 8; ++n)
        t += bhFeldGanz(feld(n), 10);
    return t;
}

bhTageswerte bhTageswerte::lesen(const QString &text)
{
    // Positions count from 1: field 1 starts at 1, field 3 at 1 + 10 * 2 = 21.
    const auto f = [&](int n) { return bhFeldWert(text, 1 + 10 * (n - 1)); };
    return {f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8)};
}

bhTageswerte bhTageswerteBerechnen(const QString &pcPers_nr, const QDate &pdDatum, const QString &pcAuft_nr,
                                   double pnDisp_nr)
{
    bh::Auswahl auswahl;
    bhTageswerte w;
    const auto s = sitzungOderMelden();
    if (!s)
        return w;
    Kontext k(*s);
    Cursor *zw = k.tabelle(QStringLiteral("zeitwert"));
    if (!zw)
        return w;
    // These accounts are summed over all booking keys of the day; the overtime further down is the
    // one figure that is filtered by key.
    const auto alle = [](const QString &) { return true; };
    w.soll = tagesSumme(*zw, pcPers_nr, konto("zkto_soll"), pdDatum, alle);
    w.gestempelt = tagesSumme(*zw, pcPers_nr, konto("zkto_anwze"), pdDatum, alle);
    w.fehl = mtZeitSummen(k, pcPers_nr, pdDatum, konto("zkto_fehl"));
    w.saldo = mtZeitSummen(k, pcPers_nr, pdDatum, konto(mtGleit(k, pcPers_nr, pdDatum) ? "zkto_glsaldo" : "zkto_saldo"));
    // Tested on the raw setting, because konto() turns an unset one into ten blanks. Without a
    // second account the figure keeps its initial value.
    if (!ProjektUmgebung().text("zkto_saldo2").trimmed().isEmpty())
        w.saldo2 = mtZeitSummen(k, pcPers_nr, pdDatum, konto("zkto_saldo2"));
    w.pause = tagesSumme(*zw, pcPers_nr, konto("zkto_pause"), pdDatum, alle);
    w.anwesend = tagesSumme(*zw, pcPers_nr, konto("zkto_anwesend"), pdDatum, alle);
    // the overtime the day's other bookings hold (without a booking: all)
    const bool ohneBuchung = pcAuft_nr.trimmed().isEmpty() && pnDisp_nr == 0;
    const QString eigene = buchungsschluessel(pcAuft_nr, pnDisp_nr);
    // The booking's own overtime is left out here, so that it is not subtracted from itself when
    // the booking is calculated again.
    const double andere = tagesSumme(*zw, pcPers_nr, konto("zkto_mehr"), pdDatum,
                                     [&](const QString &auft) { return ohneBuchung || auft != eigene; });
    // The source depends on the settings and the day. With `zkto_mehrsum` set it is that sum less
    // the other bookings' overtime. Otherwise a negative missing time counts as surplus: -90 with
    // 30 held elsewhere gives 60. Otherwise presence above target counts: 540 present, 480 target
    // and 20 elsewhere give 40.
    double mehr = 0;
    if (!ProjektUmgebung().text("zkto_mehrsum").trimmed().isEmpty())
        mehr = mtZeitSummen(k, pcPers_nr, pdDatum, konto("zkto_mehrsum")) - andere;
    else if (w.fehl < 0)
        mehr = std::abs(w.fehl) - andere;
    else
        mehr = w.anwesend - w.soll - andere;
    // If the other bookings already hold more than the day yields, this booking gets 0 and not a
    // negative share.
    w.mehr = std::max(0.0, mehr);
    return w;
}

QString bhTagesZeitkontenBerechnen(const QString &pcPers_nr, const QDate &pdDatum, const QString &pcAuft_nr,
                                   double pnDisp_nr)
{
    return bhTageswerteBerechnen(pcPers_nr, pdDatum, pcAuft_nr, pnDisp_nr).text();
}

double bhIstPauseAuftrag(const QString &pcPers_nr, const QDate &pdDatum, const QString &pcAuft_nr, double pnDisp_nr)
{
    bh::Auswahl auswahl;
    const auto s = sitzungOderMelden();
    if (!s)
        return 0;
    Kontext k(*s);
    Cursor *zw = k.tabelle(QStringLiteral("zeitwert"));
    if (!zw)
        return 0;
    // tagesSumme leaves the cursor on zeitwert_3, so the caller's order and direction are noted
    // first and set again after the sum.
    const QString ordnung = zw->order();
    const bool absteigend = zw->isDescending();
    const QString eigene = buchungsschluessel(pcAuft_nr, pnDisp_nr);
    // The key must match exactly, so pauses stored under another booking of the same day stay out.
    const double wert = tagesSumme(*zw, pcPers_nr, konto("zkto_pause"), pdDatum,
                                   [&](const QString &auft) { return auft == eigene; });
    (void)zw->setOrder(ordnung, absteigend);
    return wert;
}

// ---- balances up to a date ---------------------------------------------------

QString bhSalden::text() const
{
    return bhFeldBetrag(saldo) + bhFeldBetrag(saldo2);
}

bhSalden bhSalden::lesen(const QString &text)
{
    // The second field starts at 11, so text() has to write the first one ten places wide.
    return {bhFeldWert(text, 1), bhFeldWert(text, 11)};
}

bhSalden bhSaldenBis(const QString &pcPers_nr, const QDate &pdBis)
{
    bh::Auswahl auswahl;
    bhSalden out;
    const auto s = sitzungOderMelden();
    if (!s)
        return out;
    const QDate beginn = bh::infoDatum("pvondat");
    Kontext k(*s);
    const auto summe = [&](const char *einstellung, const QDate &von) {
        return mtSummzktovonbis(k, konto(einstellung), pcPers_nr, von, pdBis);
    };
    // The range is a single day, from the first day to itself; without a valid first day there is
    // nothing carried forward and the part is 0.
    const auto vortrag = [&](const char *einstellung) {
        // the value carried forward is dated the first day itself
        return beginn.isValid() ? mtSummzktovonbis(k, konto(einstellung), pcPers_nr, beginn, beginn) : 0.0;
    };
    // A day's balance is kept in the flexitime account or in the ordinary one, so both are added:
    // 120 carried forward, -30 and 45 give 135.
    out.saldo = vortrag("zkto_vortrag") + summe("zkto_saldo", beginn) + summe("zkto_glsaldo", beginn);
    // The second balance has one account for both sorts of day, so it needs no flexitime part.
    if (!ProjektUmgebung().text("zkto_saldo2").trimmed().isEmpty())
        out.saldo2 = vortrag("zkto_vortrag2") + summe("zkto_saldo2", beginn);
    return out;
}

QString bhSaldoBis(const QString &pcPers_nr, const QDate &pdBis)
{
    return bhSaldenBis(pcPers_nr, pdBis).text();
}

// ---- starts and ends -----------------------------------------------------------

QString bhVonbisUhr(const QString &pcPers_nr, const QDate &pdDatum, bool plStempel)
{
    bh::Auswahl auswahl;
    const auto s = sitzungOderMelden();
    if (!s)
        return kOhneZeit + kOhneZeit;
    Kontext k(*s);
    std::optional<int> von, bis;
    if (!plStempel) {
        const auto buchungen = buchungenDesTages(k, pcPers_nr, pdDatum);
        for (const Buchung &b : buchungen.value_or(QList<Buchung>())) {
            // Empty times are passed over, and start and end are judged separately: bookings 07:00
            // to 12:00 and 13:00 to 16:30 give 07:00 and 16:30. The first time found is compared
            // with itself, which sets the starting value.
            if (!mtZeitEmpty(b.von))
                von = std::min(von.value_or(mtZeitInMinuten(b.von)), mtZeitInMinuten(b.von));
            if (!mtZeitEmpty(b.bis))
                bis = std::max(bis.value_or(mtZeitInMinuten(b.bis)), mtZeitInMinuten(b.bis));
        }
        return zeitOderLeer(von) + zeitOderLeer(bis);
    }
    // The first coming stays and each later going replaces the one before, so stamps 1 at 07:00, 2
    // at 12:00, 1 at 12:30 and 2 at 16:00 give 07:00 and 16:00; the break does not show.
    QString kommen, gehen;
    for (const Stempelung &st : stempelDesTages(k, pcPers_nr, pdDatum)) {
        if (st.taste == 1 && kommen.isEmpty())
            kommen = st.uhr + st.kennung;
        else if (st.taste == 2)
            gehen = st.uhr + st.kennung;
    }
    // Each side falls back to the blank time on its own, so a day with a coming and no going still
    // shows the coming.
    return (kommen.isEmpty() ? kOhneZeit : kommen) + (gehen.isEmpty() ? kOhneZeit : gehen);
}

namespace {

// The smallest start or the largest end of the person's bookings of the day
// (an empty time: 00:00 of the day itself); nothing without bookings.
std::optional<int> grenze(const QString &pers, const QDate &tag, bool ende)
{
    bh::Auswahl auswahl;
    const auto s = sitzungOderMelden();
    if (!s)
        return std::nullopt;
    Kontext k(*s);
    std::optional<int> wert;
    for (const Buchung &b : buchungenDesTages(k, pers, tag).value_or(QList<Buchung>())) {
        // Unlike bhVonbisUhr, this does not pass over an empty time: a booking without a start
        // pulls the smallest start down to 0.
        const int m = mtZeitInMinuten(ende ? b.bis : b.von);
        wert = ende ? std::max(wert.value_or(m), m) : std::min(wert.value_or(m), m);
    }
    return wert;
}

} // namespace

bool bhKleinsteVon(const QString &pcZeit, const QString &pcPers_nr, const QDate &pdDatum)
{
    const auto von = grenze(pcPers_nr, pdDatum, false);
    // Strictly greater: with a smallest start of 08:00 the answer is false for 08:00 and true for
    // 07:30. A day without bookings answers true.
    return !von || *von > mtZeitInMinuten(pcZeit);
}

bool bhGroessteBis(const QString &pcZeit, const QString &pcPers_nr, const QDate &pdDatum)
{
    const auto bis = grenze(pcPers_nr, pdDatum, true);
    // Here equality counts, unlike in bhKleinsteVon: with a largest end of 16:00 the answer is
    // true for 16:00 and false for 15:30.
    return !bis || *bis <= mtZeitInMinuten(pcZeit);
}

bhBuchungszeit bhBuchungszeiten::kommenZeile(int n) const
{
    // Rows count from 1. A number outside the list gives an empty entry, so a caller can fill a
    // fixed number of rows without knowing how many bookings there are.
    return n >= 1 && n <= kommen.size() ? kommen.at(n - 1) : bhBuchungszeit();
}

bhBuchungszeit bhBuchungszeiten::gehenZeile(int n) const
{
    return n >= 1 && n <= gehen.size() ? gehen.at(n - 1) : bhBuchungszeit();
}

bool bhBuchungen(const QString &pcAlias, const QDate &pdDatum, int pnWelche, bhBuchungszeiten &ergebnis)
{
    bh::Auswahl auswahl;
    // 1 asks for the starts, 2 for the ends, other values for both; a list not asked for is not
    // cleared and does not affect the answer.
    const bool mitKommen = pnWelche != 2, mitGehen = pnWelche != 1;
    if (mitKommen)
        ergebnis.kommen.clear();
    if (mitGehen)
        ergebnis.gehen.clear();
    Cursor *quelle = bh::tabelle(pcAlias);
    const auto s = bh::sitzung();
    if (!quelle || !s)
        return false;
    // Copied out before the walk over `auftpers`, so it stays right even if pcAlias names that
    // very table.
    const QString pers = quelle->text("pers_nr");
    Kontext k(*s);
    for (const Buchung &b : buchungenDesTages(k, pers, pdDatum).value_or(QList<Buchung>())) {
        if (mitKommen)
            ergebnis.kommen.append({b.von, mtZeitInMinuten(b.von)});
        if (mitGehen)
            ergebnis.gehen.append({b.bis, mtZeitInMinuten(b.bis)});
    }
    // Starts run from the earliest, ends from the latest, so row 1 holds the outermost times of
    // the day. Rows with the same number in the two lists need not belong to one booking; equal
    // times keep the order of the tag.
    std::stable_sort(ergebnis.kommen.begin(), ergebnis.kommen.end(),
                     [](const bhBuchungszeit &a, const bhBuchungszeit &b) { return a.minuten < b.minuten; });
    std::stable_sort(ergebnis.gehen.begin(), ergebnis.gehen.end(),
                     [](const bhBuchungszeit &a, const bhBuchungszeit &b) { return a.minuten > b.minuten; });
    return (mitKommen && !ergebnis.kommen.isEmpty()) || (mitGehen && !ergebnis.gehen.isEmpty());
}

QString bhVonBisZeitStem(const QString &pcPers_nr, const QDate &pdDatum)
{
    bh::Auswahl auswahl;
    // Both starting values are chosen for comparison as text: "x" sorts after the digits and a
    // blank before them, so a time beginning with a digit replaces either one.
    QString kommen = QStringLiteral("xx:xx"), gehen = QStringLiteral("  :  ");
    const auto s = sitzungOderMelden();
    if (s) {
        Kontext k(*s);
        for (const Stempelung &st : stempelDesTages(k, pcPers_nr, pdDatum)) {
            const QString uhr = vz::ohneRandBlanks(st.uhr);
            // Compares the times themselves, where bhVonbisUhr goes by the order of the stamps;
            // the flag is left out of the comparison and of the result.
            if (st.taste == 1 && uhr < kommen)
                kommen = uhr;
            else if (st.taste == 2 && uhr > gehen)
                gehen = uhr;
        }
    }
    // A missing going is shown like a missing coming, for example "07:00 - xx:xx"; a day without
    // stamps gives "xx:xx - xx:xx".
    if (gehen == QLatin1String("  :  "))
        gehen = QStringLiteral("xx:xx");
    return vz::ohneRandBlanks(kommen) + QStringLiteral(" - ") + vz::ohneRandBlanks(gehen);
}

// ---- special days and working days ---------------------------------------------

double bhZsonsumm(const QString &pcPers_nr, const QString &pcZson_nr, int pnJahr, const QDate &pdBis)
{
    const auto s = sitzungOderMelden();
    if (!s)
        return 0;
    // Without a valid end date the count runs to 31 December of the year; bhSummeUrlaub uses it
    // that way.
    const QDate bis = pdBis.isValid() ? pdBis : QDate(pnJahr, 12, 31);
    const auto r = s->query(Query(QStringLiteral("SELECT \"zson_nr1\", \"zson_nr2\" FROM {zpla} WHERE \"pers_nr\" = ? "
                                                 "AND \"datum\" >= ? AND \"datum\" <= ?"),
                                  {vz::db::trimRight(bh::breit(pcPers_nr, 10)), QDate(pnJahr, 1, 1), bis}));
    if (!r) {
        bh::datenfehler(r.error());
        return 0;
    }
    // Trailing blanks are cut here and from the column values below, so the comparison does not
    // depend on padding.
    const QString code = vz::db::trimRight(bh::breit(pcZson_nr, 10));
    // A row holds one kind per half day: the kind in both halves adds 1, in one half 0.5.
    double tage = 0;
    for (const auto &z : r->rows)
        for (const QVariant &haelfte : z)
            if (vz::db::trimRight(haelfte.toString()) == code)
                tage += 0.5;
    return tage;
}

double bhSummeUrlaub(const QString &pcPers_nr, int pnJahr, int pnUrlaub)
{
    const auto s = sitzungOderMelden();
    if (!s)
        return 0;
    const auto r = s->query(
        Query(QStringLiteral("SELECT \"zson_nr\" FROM {zson} WHERE \"redurl\" = ? ORDER BY \"vz_recno\""), {pnUrlaub}));
    if (!r) {
        bh::datenfehler(r.error());
        return 0;
    }
    double tage = 0;
    // One count per kind found, so a day whose halves carry two different kinds of this group adds
    // 0.5 from each and makes 1.
    for (const auto &z : r->rows)
        tage += bhZsonsumm(pcPers_nr, z.front().toString(), pnJahr);
    return tage;
}

double bhArbeitsTage(const QDate &pdVon, const QDate &pdBis, const QString &pcArt)
{
    const auto s = sitzungOderMelden();
    if (!s)
        return 0;
    const auto r = s->query(Query(QStringLiteral("SELECT \"datum\" FROM {zkal} WHERE \"datum\" >= ? AND \"datum\" <= ?"),
                                  {pdVon, pdBis}));
    if (!r) {
        bh::datenfehler(r.error());
        return 0;
    }
    // Loaded once as a set, so the walk over the days needs no query per day.
    QSet<QDate> feiertage;
    for (const auto &z : r->rows)
        feiertage.insert(z.front().toDate());
    double tage = 0;
    // Monday to Friday count unless the date is in `zkal`: a week from Monday to Sunday with a
    // holiday on Wednesday gives 4. An invalid start, or one after the end, gives 0.
    for (QDate d = pdVon; d.isValid() && d <= pdBis; d = d.addDays(1))
        if (d.dayOfWeek() <= 5 && !feiertage.contains(d))
            ++tage;
    // For "P" a fixed 30 is taken off the count: 250 becomes 220, and a short range can turn
    // negative.
    return pcArt.trimmed() == QLatin1String("P") ? tage - 30 : tage;
}
