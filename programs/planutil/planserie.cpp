/*
 * Computes the days of a repeating plan, builds and books plan rows, and stores the repeat
 * profiles. The date functions work on their arguments alone; planFeiertage reads the holidays as
 * the set that planprofil and planArbeitstag take. planBuchenZeile makes the rows plan_Buchen
 * accepts, and Planprofil converts to and from a table row with zeile and ausZeile. Both storing
 * functions share named cursors of the session with other code, so they clear up their rows after
 * a failure too.
 */
#include "programs/planutil/planserie.h"

#include "programs/planutil/planutil.h"
#include "programs/planutil/planutil_p.h"

#include "platform/db/cursor.h"
#include "platform/db/emptycursor.h"
#include "platform/db/errors.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"

using vz::db::Cursor;
using vz::db::Query;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::SaveLevel;
using vz::db::Session;
using vz::db::Status;
using vz::db::Transaction;

namespace vz::plan {

namespace {

const QString kTempPlan = QStringLiteral("curTempPlan");
const QString kPlan = QStringLiteral("auftplan");
const QString kProf = QStringLiteral("planprof");

// The step of a series must be at least 1: with a stored 0 the loops in planprofil would never
// advance.
int mindestens1(int n)
{
    return n < 1 ? 1 : n;
}

// 1 Sunday .. 7 Saturday as Qt's day of the week (1 Monday .. 7 Sunday).
int qtWochentag(int tag)
{
    // Examples: 1 (Sunday) gives 7, 2 (Monday) gives 1, 7 (Saturday) gives 6.
    return tag == 1 ? 7 : tag - 1;
}

// The `nr`-th `wochentag` (1 Sunday .. 7 Saturday) of the month; 5 the last.
QDate imMonat(int jahr, int monat, int nr, int wochentag)
{
    // Values out of range answer an invalid day, which planprofil leaves out.
    if (wochentag < 1 || wochentag > 7 || nr < 1 || nr > 5)
        return {};
    const int ziel = qtWochentag(wochentag);
    if (nr == 5) {
        QDate d(jahr, monat, QDate(jahr, monat, 1).daysInMonth());
        // Goes back from the last day of the month. If the 31st is a Sunday (7) and Tuesday (2) is
        // wanted, (7 - 2 + 7) % 7 = 5 days back gives the 26th. The added 7 keeps the remainder
        // from being negative.
        return d.addDays(-((d.dayOfWeek() - ziel + 7) % 7));
    }
    const QDate erster(jahr, monat, 1);
    // If the 1st is a Friday (5), the second Tuesday (2) is (2 - 5 + 7) % 7 = 4 days plus 7 later,
    // the 12th. The fourth weekday falls on the 28th at the latest, so the result stays in the
    // month.
    return erster.addDays((ziel - erster.dayOfWeek() + 7) % 7 + 7 * (nr - 1));
}

// A missing or null field reads as 0.
int zahl(const RowValues &z, const char *feld)
{
    return z.value(QString::fromLatin1(feld)).toInt();
}

} // namespace

Planprofil Planprofil::ausZeile(const RowValues &z)
{
    Planprofil p;
    p.prof_nr = vz::db::trimRight(z.value(QStringLiteral("prof_nr")).toString());
    p.bez = vz::db::trimRight(z.value(QStringLiteral("bez")).toString());
    // Trimmed on both sides because planprofil compares the pattern with exactly one letter; any
    // other text gives no days.
    p.muster = z.value(QStringLiteral("muster")).toString().trimmed();
    p.taAlle = zahl(z, "taalle");
    p.woSerie = zahl(z, "woserie");
    p.woTag = zahl(z, "wotag");
    p.moSerie = zahl(z, "moserie");
    p.moTag = zahl(z, "motag");
    p.moWoNr = zahl(z, "mowonr");
    p.moWoTag = zahl(z, "mowotag");
    p.jaSerie = zahl(z, "jaserie");
    p.jaTag = zahl(z, "jatag");
    p.jaMonat = zahl(z, "jamonat");
    p.vonDat = z.value(QStringLiteral("vondat")).toDate();
    p.bisDat = z.value(QStringLiteral("bisdat")).toDate();
    p.arbTage = z.value(QStringLiteral("arbtage")).toBool();
    return p;
}

// The field names must match those ausZeile reads; a new field belongs in both.
RowValues Planprofil::zeile() const
{
    return {{QStringLiteral("prof_nr"), prof_nr}, {QStringLiteral("bez"), bez},
            {QStringLiteral("muster"), muster},   {QStringLiteral("taalle"), taAlle},
            {QStringLiteral("woserie"), woSerie}, {QStringLiteral("wotag"), woTag},
            {QStringLiteral("moserie"), moSerie}, {QStringLiteral("motag"), moTag},
            {QStringLiteral("mowonr"), moWoNr},   {QStringLiteral("mowotag"), moWoTag},
            {QStringLiteral("jaserie"), jaSerie}, {QStringLiteral("jatag"), jaTag},
            {QStringLiteral("jamonat"), jaMonat}, {QStringLiteral("vondat"), vonDat},
            {QStringLiteral("bisdat"), bisDat},   {QStringLiteral("arbtage"), arbTage}};
}

// Moves a weekend day to Monday first, then steps over at most five holidays in a row. A Saturday
// followed by a holiday on Monday and Tuesday becomes Wednesday.
QDate planArbeitstag(const QDate &datum, const QSet<QDate> &feiertage)
{
    QDate d = datum;
    if (d.dayOfWeek() == Qt::Sunday)
        d = d.addDays(1);
    else if (d.dayOfWeek() == Qt::Saturday)
        d = d.addDays(2);
    for (int i = 0; i < 5 && feiertage.contains(d); ++i)
        d = d.addDays(1);
    return d;
}

// Lists the days of the pattern from s to e; an invalid bound gives an empty list. Moving to
// working days comes last, so the series keeps its rhythm and the number of entries does not
// change.
QList<QDate> planprofil(const QDate &s, const QDate &e, const Planprofil &p, const QSet<QDate> &feiertage)
{
    QList<QDate> roh;
    if (!s.isValid() || !e.isValid())
        return roh;
    if (p.muster == u"T" || p.muster == u"W") {
        const bool woche = p.muster == u"W";
        const int schritt = woche ? 7 * mindestens1(p.woSerie) : mindestens1(p.taAlle);
        QDate d = s;
        // The first day is the wanted weekday on or after s: from a Wednesday (3) to Monday (1) it
        // is (1 - 3 + 7) % 7 = 5 days. Without a valid weekday the series keeps the weekday of s.
        if (woche && p.woTag >= 1 && p.woTag <= 7)
            d = s.addDays((qtWochentag(p.woTag) - s.dayOfWeek() + 7) % 7);
        // A start after the end still gives one day, the first of the series.
        if (s > e)
            roh.append(d);
        for (; s <= e && d <= e; d = d.addDays(schritt))
            roh.append(d);
    } else if (p.muster == u"M") {
        const int schritt = mindestens1(p.moSerie);
        // Counting from the 1st keeps addMonths from shortening the day, as from the 31st to a
        // shorter month. The step counts from the month of s, even if that month's own day lies
        // before s and is dropped.
        for (QDate m(s.year(), s.month(), 1); m <= e; m = m.addMonths(schritt)) {
            const QDate d = imMonat(m.year(), m.month(), p.moWoNr, p.moWoTag);
            if (d.isValid() && d >= s && d <= e)
                roh.append(d);
        }
    } else if (p.muster == u"J") {
        const int schritt = mindestens1(p.jaSerie);
        for (int y = s.year(); y <= e.year(); y += schritt) {
            const QDate d(y, p.jaMonat, p.jaTag);
            // The 29th of February exists only in leap years; other years are passed over.
            if (d.isValid())
                roh.append(d);
        }
    }
    if (p.arbTage)
        for (QDate &d : roh)
            d = planArbeitstag(d, feiertage);
    return roh;
}

Result<QSet<QDate>> planFeiertage(Session &sitzung)
{
    auto r = sitzung.query(
        Query(QStringLiteral("SELECT \"datum\" FROM {zkal} WHERE TRIM(COALESCE(\"region\", '')) = ''")));
    if (!r)
        return r.error();
    QSet<QDate> out;
    for (const auto &z : r->rows)
        if (const QDate d = z.front().toDate(); d.isValid())
            out.insert(d);
    return out;
}

QList<QDate> planTage(const QDate &von, const QDate &bis, int jahr)
{
    QList<QDate> out;
    // A range reaching into another year is refused whole, not cut; a start after the end gives an
    // empty list too.
    if (!von.isValid() || !bis.isValid() || von.year() != jahr || bis.year() != jahr)
        return out;
    for (QDate d = von; d <= bis; d = d.addDays(1))
        out.append(d);
    return out;
}

Farbe planStatusfarbe(int planstatus)
{
    switch (planstatus) {
    case 1:
        return {30, 144, 255};
    case 7:
        return {255, 255, 0};
    case 9:
        return {50, 205, 50};
    default:
        return {};
    }
}

// Answers the message for the first missing choice, in the order of the tests; an empty text means
// the booking may go on.
QString planBuchenPruefen(const Buchung &b)
{
    if (b.auft_nr.trimmed().isEmpty())
        return QStringLiteral("Sie müssen einen Auftrag auswählen!");
    if (b.aart_nr.trimmed().isEmpty())
        return QStringLiteral("Sie müssen eine Tätigkeit auswählen!");
    if (b.firm_nr.trimmed().isEmpty())
        return QStringLiteral("Sie müssen einen Betrieb auswählen!");
    return {};
}

RowValues planBuchenZeile(const Buchung &b, const QDate &von, const QDate &bis)
{
    return {{QStringLiteral("vonplandat"), von},
            {QStringLiteral("bisplandat"), bis},
            {QStringLiteral("auft_nr"), b.auft_nr},
            {QStringLiteral("planstatus"), 1},
            {QStringLiteral("aart_nr"), b.aart_nr},
            {QStringLiteral("user_nr"), b.user_nr},
            {QStringLiteral("text"), vz::db::padText(QStringView(b.auft_nr).left(20), 20) + u' ' + b.auftText},
            {QStringLiteral("plandat"), b.heute},
            {QStringLiteral("wichtig"), 1},
            {QStringLiteral("firm_nr"), b.firm_nr},
            {QStringLiteral("anpers_nr"), b.anpers_nr},
            {QStringLiteral("teamp_nr"), b.teamp_nr}};
}

Result<QList<int>> plan_Buchen(Session &sitzung, const QList<RowValues> &zeilen)
{
    auto tempR = sitzung.cursorOrError(kTempPlan);
    if (!tempR)
        return tempR.error();
    auto nummern = plan_speichernNeu(sitzung, zeilen);
    // The cursor is emptied whether or not the storing succeeded. If both fail, the storing's
    // error is the one answered.
    if (Status s = vz::db::emptyCursor(**tempR); !s && nummern)
        return s.error();
    return nummern;
}

QString planProfilVergeben(const QString &prof_nr)
{
    return QStringLiteral("Die Profilnummer %1 ist bereits vergeben!").arg(prof_nr.trimmed());
}

// Collects every fault with the field it belongs to; plan_ProfilSpeichern reports only the first.
QList<Profilfehler> planProfilPruefen(const Planprofil &p)
{
    QList<Profilfehler> out;
    if (p.prof_nr.trimmed().isEmpty())
        out.append({QStringLiteral("Leere Profilnr!"), QStringLiteral("prof_nr")});
    if (p.muster == u"M" && (!p.vonDat.isValid() || p.vonDat.day() != 1))
        out.append({QStringLiteral("Bei Einstellung Monat muss der 01. eingestellt werden"), QStringLiteral("vondat")});
    return out;
}

Status plan_ProfilSpeichern(Session &sitzung, const Planprofil &profil)
{
    Planprofil p = profil;
    // Trimmed and upper-cased before the checks, so the test for a taken number and the stored row
    // use the same form.
    p.prof_nr = p.prof_nr.trimmed().toUpper();
    if (const auto f = planProfilPruefen(p); !f.isEmpty())
        return planintern::verweigert(f.front().meldung);
    auto profR = sitzung.cursorOrError(kProf);
    if (!profR)
        return profR.error();
    Cursor &prof = **profR;
    // The steps run in a lambda so that every failure, including one of the commit, reaches the
    // clean-up below.
    Status st = [&]() -> Status {
        Transaction t(sitzung);
        if (!t.ok())
            return t.status();
        auto r = sitzung.query(
            Query(QStringLiteral("SELECT COUNT(*) FROM {planprof} WHERE \"prof_nr\" = ?"), {p.prof_nr}));
        if (!r) {
            t.abandon();
            return r.error();
        }
        if (!r->rows.isEmpty() && r->rows.front().front().toInt() > 0) {
            t.abandon();
            return planintern::verweigert(planProfilVergeben(p.prof_nr));
        }
        if (Status s = prof.append(p.zeile()); !s) {
            t.abandon();
            return s;
        }
        if (Status s = sitzung.tableUpdate({kProf}, SaveLevel::Caller); !s) {
            t.abandon();
            return s;
        }
        return t.commit();
    }();
    if (!st) {
        // Drops the appended row from the cursor, so a later update does not send it again.
        sitzung.abandonChanges({kProf});
        // Another workstation can store the same number after the count; the duplicate key then
        // gives the same message as the count.
        if (st.error().number == vz::db::errc::DuplicateKey)
            return planintern::verweigert(planProfilVergeben(p.prof_nr));
    }
    return st;
}

} // namespace vz::plan
