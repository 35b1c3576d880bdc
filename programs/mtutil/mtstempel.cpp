/*
 * Turns the stamps of a person's day into attendance and pause minutes, corrects stamp times by
 * rounding rules, and stores new stamps. For the evaluation, the day's rows are read once in index
 * order, reduced to the counted arrivals, departures and pauses, and paired by position; a day
 * whose lists do not match yields -1 instead of minutes. Which calculation runs depends on the
 * project environment and the installation rule, and the stamp-based ones also leave their figures
 * in the environment. Correction follows a chain from day model to rule set to columns found by
 * position. Storing updates the day's head row and adds the stamp in one transaction.
 */
#include "programs/mtutil/mtstempel.h"

#include "platform/core/xbild.h"
#include "platform/db/cursor.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhwartenfenster.h"
#include "programs/glutil/glmeldung.h"
#include "programs/mtutil/mtaussentabellen.h"
#include "programs/mtutil/mtinstallation.h"
#include "programs/mtutil/mtlesen_p.h"
#include "programs/mtutil/mtraster.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/umgebung/umgebung.h"

#include <algorithm>

using vz::db::Cursor;
using vz::mt::Kontext;
using vz::mt::Uhrzeit;
namespace in = vz::mt::intern;

namespace {

// A stamp as read from `zeitstem`.
struct Stamp {
    // The evaluation uses 1 as arrival, 2 as departure and 5 as pause; the booking lists are kept
    // for 1 to 6.
    int taste = 0;
    int status = 0;
    QString org, ist; // time and flag joined, six characters
    double wert = 0;
};

// The stamps of the person and day in the order of `zeitstem_1` (key, then
// the corrected time text), through the caller's cursor `zeitstem` or the
// context's reading session: one seek, then rows while person and day hold.
QList<Stamp> tagesStempel(Kontext &k, const QString &pers, const QDate &tag)
{
    QList<Stamp> out;
    // Without the table or with an invalid date the list stays empty, which callers cannot tell
    // from a day without stamps.
    Cursor *c = k.tabelle(QStringLiteral("zeitstem"));
    if (!c || !tag.isValid())
        return out;
    // Padded once, so the seek key and the comparison in the callback use the same form of the
    // code.
    const QString person = in::code(pers);
    in::OrdnungHalten halten(k, *c);
    in::lesenAb(k, *c, QStringLiteral("zeitstem_1"), person + vz::db::xDtos(tag), [&](const Cursor &z) {
        // The index keeps one person's day together, so the first row of another person or date
        // ends the scan.
        if (in::code(in::text(z, "pers_nr")) != person || in::datum(z, "datum") != tag)
            return false;
        Stamp s;
        s.taste = int(in::zahl(z, "taste"));
        s.status = int(in::zahl(z, "status"));
        s.org = Uhrzeit::verbinden(in::text(z, "uhrorg"), in::text(z, "uhrfvorg"));
        s.ist = Uhrzeit::verbinden(in::text(z, "uhrist"), in::text(z, "uhrfvist"));
        s.wert = in::zahl(z, "wert");
        out.append(s);
        return true;
    });
    return out;
}

// The corrected times of the counted stamps (status 0 or 1) of the day by
// key, each key's times in order on the minute axis (equal times in index
// order).
struct Gezaehlt {
    QStringList kommen, gehen, pausen;
};

Gezaehlt gezaehlteStempel(Kontext &k, const QString &pers, const QDate &tag)
{
    QList<Stamp> stempel = tagesStempel(k, pers, tag);
    // The pairing relies on this order: the first arrival is matched with the first departure, the
    // second with the second, and so on.
    std::stable_sort(stempel.begin(), stempel.end(), [](const Stamp &a, const Stamp &b) {
        if (a.taste != b.taste)
            return a.taste < b.taste;
        return Uhrzeit::lesen(a.ist) < Uhrzeit::lesen(b.ist);
    });
    Gezaehlt g;
    for (const Stamp &s : std::as_const(stempel)) {
        // Stamps with another status, such as 3 or 8, take no part in the sums, although
        // tagesStempel delivers them.
        if (s.status != 0 && s.status != 1)
            continue;
        if (s.taste == 1)
            g.kommen.append(s.ist);
        else if (s.taste == 2)
            g.gehen.append(s.ist);
        else if (s.taste == 5)
            g.pausen.append(s.ist);
    }
    return g;
}

// The sum of the durations of pairs of a start list and an end list.
int paarSumme(const QStringList &von, const QStringList &bis)
{
    int summe = 0;
    // Stops at the shorter list, so a surplus entry would be dropped silently. Callers therefore
    // compare the sizes before they use the sum.
    for (qsizetype i = 0; i < von.size() && i < bis.size(); ++i)
        summe += mtDauerInMinuten(von[i], bis[i]);
    return summe;
}

// Pause stamps in turn as begins and ends.
std::pair<QStringList, QStringList> pausenpaare(const QStringList &pausen)
{
    QStringList beginn, ende;
    // Positions 0, 2, 4 are begins and 1, 3, 5 ends. Three stamps give two begins and one end, and
    // callers recognise an open pause by this difference.
    for (qsizetype i = 0; i < pausen.size(); ++i)
        (i % 2 == 0 ? beginn : ende).append(pausen[i]);
    return {beginn, ende};
}

// Passes the figures through unchanged and leaves them in the environment under `ToAwKey` as three
// fields of width 5 separated by semicolons: `gestempelt`, `pause`, `minuten`. Readers of that
// text depend on the order and the widths.
MtAnwesenheit figuren(const MtAnwesenheit &a)
{
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), vz::db::xStr(a.gestempelt, 5) + u';' + vz::db::xStr(a.pause, 5)
                                                         + u';' + vz::db::xStr(a.minuten, 5));
    return a;
}

MtAnwesenheit ungepaart()
{
    // The -1 marks a day that cannot be paired and keeps it apart from a day with 0 minutes. It is
    // published too, so the environment does not keep the figures of the day before.
    return figuren({-1, 0, 0});
}

// The pause of a day without pause stamps at an installation that has one.
int pauseOhneStempel(Kontext &k, const QDate &tag, int brutto, int luecken)
{
    switch (mtInstallation().pauseOhneStempel) {
    case MtInstallationsregel::PauseOhneStempel::Keine:
        return 0;
    case MtInstallationsregel::PauseOhneStempel::Wochentage: {
        // Friday to Sunday (5 to 7) have no automatic pause.
        if (tag.dayOfWeek() > 4)
            return 0;
        // The first six characters of `name1`, in capitals, decide between 45 and 30 minutes from
        // Monday to Thursday.
        const QString name = in::text(in::infoZeile(k), "name1").trimmed().left(6).toUpper();
        return name == QLatin1String("VAZIDO") ? 45 : 30;
    }
    case MtInstallationsregel::PauseOhneStempel::Luecken:
        // Gaps between departure and next arrival that add up to 45 minutes already count as the
        // pause.
        if (luecken >= 45)
            return 0;
        // Between 360 and 390 only the excess is taken, so the net time stays at 360: a gross time
        // of 375 gives 15.
        if (brutto > 360 && brutto < 390)
            return brutto - 360;
        if (brutto >= 390 && brutto <= 540)
            return 30;
        // The second step works the same way: 545 gives 35 and leaves 510. The result rises from
        // 31 to 44 and joins the 30 below and the 45 above without a jump.
        if (brutto > 540 && brutto < 555)
            return brutto - 510;
        if (brutto >= 555)
            return 45;
        return 0;
    }
    return 0;
}

// The columns of a rule set of `zkar` by position: group 1 to 10, key 1 to 5.
QVariant regelspalte(const vz::db::TableDef &tabelle, const vz::db::RowValues &zeile, int gruppe, int taste)
{
    // Counted from 1: two leading columns, then blocks of five keys per group. Group 2 and key 3
    // give 3 + 5 + 2 = 10. The rule set is read by position, so inserting a column in `zkar` would
    // shift everything behind it.
    const int spalte = 3 + (gruppe - 1) * 5 + (taste - 1);
    // A table with fewer columns yields an empty value, which the callers' conversions turn into
    // 0, false or a blank text, as if the rule were not set.
    if (spalte > tabelle.fields.size())
        return {};
    return zeile.value(tabelle.fields[spalte - 1].name);
}

MtStempelpruefung &stempelpruefung()
{
    // The one callback of the process, written by mtSetStempelpruefung and called by mt_bzkaodea.
    static MtStempelpruefung p;
    return p;
}

} // namespace

QString mtBuchungsStatus(int pnStatus, bool plKurz, bool plDritter)
{
    Q_UNUSED(plDritter);
    struct Text {
        int status;
        const char *kurz;
        const char *lang;
    };
    static const Text texte[] = {
        {0, "OK", "in Ordnung"},         {1, "FS", "falsch gestempelt"},   {3, "AB-KO", "Abweichung KOMMEN"},
        {4, "AB-GE", "Abweichung GEHEN"}, {5, "AB-PA", "Abweichung PAUSE"}, {8, "ZRUND", "Zeiten gerundet"},
        {9, "OK-KOR", "in Ordnung - geprüft"},
    };
    // A status missing from the table, such as 2, falls through to the general deviation text
    // below.
    for (const Text &t : texte)
        if (t.status == pnStatus)
            return QString::fromUtf8(plKurz ? t.kurz : t.lang);
    return plKurz ? QStringLiteral("AB-SO") : QStringLiteral("Abweichung");
}

QString mtKarenz(const QString &pcZeit, int pnRundung, int pnKarenz, int pnZuschlag, const QString &pcFrueh,
                 const QString &pcSpaet)
{
    // The surcharge comes first, so the limits and the rounding see the shifted time.
    Uhrzeit w = Uhrzeit::lesen(pcZeit).plus(pnZuschlag);
    if (!Uhrzeit::leer(pcFrueh)) {
        // A time before the early limit becomes exactly that limit and is not rounded any more:
        // with the limit 08:00, 07:43 gives 08:00.
        if (w < Uhrzeit::lesen(pcFrueh))
            return Uhrzeit::lesen(pcFrueh).text();
    } else if (!Uhrzeit::leer(pcSpaet) && w > Uhrzeit::lesen(pcSpaet)) {
        return Uhrzeit::lesen(pcSpaet).text();
    }
    if (pnRundung > 0) {
        // Taken from the minute within the hour, so the grid starts anew at each full hour. Adding
        // 60 keeps the remainder from going negative for times before the zero point of the axis.
        const int rest = ((w.minuten() % 60 + 60) % 60) % pnRundung;
        // A remainder within the tolerance goes back to the grid, a larger one goes forward. With
        // step 15 and tolerance 5, 08:04 becomes 08:00 and 08:07 becomes 08:15. Tolerance 0 moves
        // each time off the grid forward.
        if (rest != 0)
            w = pnKarenz > 0 && rest <= pnKarenz ? w.plus(-rest) : w.plus(pnRundung - rest);
    }
    return w.text();
}

QString mtKarenzierung(Kontext &kontext, const QString &pcPersAlias, const QDate &pdDatum, const QString &pcZeit,
                       int pnTaste, const QString &pcZtag_nr)
{
    Q_UNUSED(pcPersAlias);
    // The input holds the time in five characters and the day flag in the sixth; joining them
    // again gives the form the time functions read.
    const QString gestempelt = Uhrzeit::verbinden(pcZeit.left(5), pcZeit.mid(5, 1));
    // Each result is the time with its flag followed by the formatted date, because the correction
    // can move the booking to a neighbouring day.
    auto ergebnis = [](const QString &zeit, const QDate &tag) { return zeit + vz::xbildDate(tag); };
    // The rule set has columns for keys 1 to 5 only; another key would address the column of a
    // different group.
    if (pnTaste < 1 || pnTaste > 5)
        return ergebnis(gestempelt, pdDatum);
    const auto modell = in::leer(pcZtag_nr)
        ? std::nullopt
        : kontext.stammzeile(QStringLiteral("ztag"), QStringLiteral("ztag_1"), in::code(pcZtag_nr));
    const QString zkar = modell ? in::text(*modell, "zkar_nr") : QString();
    const auto regel = in::leer(zkar)
        ? std::nullopt
        : kontext.stammzeile(QStringLiteral("zkar"), QStringLiteral("zkar_1"), in::code(zkar), true);
    // The table definition supplies the column names for the positions, so the rule row alone is
    // not enough.
    const auto tabelle = kontext.sitzung().tableDef(QStringLiteral("zkar"));
    if (!regel || !tabelle)
        return ergebnis(gestempelt, pdDatum);
    // Groups 1 to 3 hold step, tolerance and surcharge, 4 and 5 the early limit, 6 and 7 the late
    // one, 8 to 10 the day change.
    auto spalte = [&](int gruppe) { return regelspalte(*tabelle, *regel, gruppe, pnTaste); };
    auto zeit = [&](int uhr, int kennung) {
        return Uhrzeit::verbinden(spalte(uhr).toString(), spalte(kennung).toString());
    };
    QString korrigiert = mtKarenz(gestempelt, spalte(1).toInt(), spalte(2).toInt(), spalte(3).toInt(), zeit(4, 5),
                                  zeit(6, 7));
    QDate tag = pdDatum;
    const QString wechsel = spalte(9).toString();
    // A blank change time means the rule set moves no bookings.
    if (!Uhrzeit::leer(wechsel)) {
        const bool ab = spalte(8).toBool();
        const QString kennung = spalte(10).toString().trimmed().toUpper();
        // The change time gets a blank flag and so lies on the booking day itself.
        const Uhrzeit grenze = Uhrzeit::lesen(Uhrzeit::verbinden(wechsel, u" "));
        const Uhrzeit t = Uhrzeit::lesen(korrigiert);
        // Tests the corrected time, not the stamped one, so rounding can carry a stamp across the
        // limit. Group 8 picks the side: set, it takes times from the limit on; otherwise times up
        // to it. The limit itself belongs to both.
        if (ab ? t >= grenze : t <= grenze) {
            // The clock time stays and the flag is turned to the opposite one, so that time and
            // new date still name the same moment. With `F` and a change from 22:00, 23:50 becomes
            // 23:50V on the following day.
            if (kennung == QLatin1String("F")) {
                korrigiert = korrigiert.left(5) + u'V';
                tag = pdDatum.addDays(1);
            } else if (kennung == QLatin1String("V")) {
                korrigiert = korrigiert.left(5) + u'F';
                tag = pdDatum.addDays(-1);
            } else if (!ab) {
                // With any other flag the date stays; the time merely takes over the flag, or a
                // blank if none is given.
                korrigiert = korrigiert.left(5) + (kennung.isEmpty() ? QChar(u' ') : kennung.front());
            }
        }
    }
    return ergebnis(korrigiert, tag);
}

bool mtZeitStemSpeichern(Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum, int pnTaste,
                         const QString &pcUhrOrg, double pnWert, const QString &pcTerminal, const QString &pcUhrIst,
                         const QString &pcZtag_nr)
{
    vz::db::Session &s = kontext.sitzung();
    // Person and day identify the head row in `zeit` and are repeated in the stamp row.
    const vz::db::RowValues tagesschluessel{{QStringLiteral("pers_nr"), pcPers_nr}, {QStringLiteral("datum"), pdDatum}};
    // the writes go through cursors of a session of their own (the caller's
    // aliases stay as they are) on the same connection, so inside the level
    auto speichern = [&]() -> vz::db::Status {
        auto eigene = vz::db::Session::create(s.databasePtr());
        if (!eigene)
            return eigene.error();
        // Opened before the number is drawn, so number, head row and stamp fall under the same
        // transaction.
        vz::db::Transaction t(s);
        if (!t.ok())
            return t.status();
        // The number goes into the head row as `stemlfd_nr` and into the stamp as `lfd_nr`; the
        // two must agree.
        auto nr = vz::db::nextNumber(s, QStringLiteral("zeit"), QStringLiteral("stemlfd_nr"), tagesschluessel);
        if (!nr)
            return nr.error();
        auto zeit = (*eigene)->use(QStringLiteral("zeit"), QStringLiteral("mtStempel_zeit"),
                                   vz::db::CursorOptions::ordered(QStringLiteral("zeit_1")));
        if (!zeit)
            return zeit.error();
        auto gefunden = (*zeit)->seek(in::code(pcPers_nr) + vz::db::xDtos(pdDatum), vz::db::SeekMode::Exact, false);
        if (!gefunden)
            return gefunden.error();
        vz::db::Status st;
        if (*gefunden) {
            vz::db::RowValues kopf{{QStringLiteral("stemlfd_nr"), *nr}};
            // The day model of an existing head row is replaced only while its status is 0; with
            // another status the row keeps the model it has and just takes the new number.
            if (int((*zeit)->value(QStringLiteral("status")).toDouble()) == 0)
                kopf.insert(QStringLiteral("ztag_nr"), pcZtag_nr);
            st = (*zeit)->replace(kopf);
        } else {
            // The first stamp of a day creates the head row, with status 0, so that later stamps
            // may still change its day model.
            vz::db::RowValues kopf = tagesschluessel;
            kopf.insert(QStringLiteral("status"), 0);
            kopf.insert(QStringLiteral("stemlfd_nr"), *nr);
            kopf.insert(QStringLiteral("ztag_nr"), pcZtag_nr);
            st = (*zeit)->append(kopf);
        }
        if (!st)
            return st;
        auto stempel = (*eigene)->use(QStringLiteral("zeitstem"), QStringLiteral("mtStempel_zeitstem"));
        if (!stempel)
            return stempel.error();
        // Joining and splitting brings both times into the five-plus-one form the columns `uhr...`
        // and `uhrfv...` expect, also when the caller passes no flag.
        const QString org = Uhrzeit::verbinden(pcUhrOrg.left(5), pcUhrOrg.mid(5, 1));
        const QString ist = Uhrzeit::verbinden(pcUhrIst.left(5), pcUhrIst.mid(5, 1));
        vz::db::RowValues zeile = tagesschluessel;
        zeile.insert(QStringLiteral("lfd_nr"), *nr);
        zeile.insert(QStringLiteral("taste"), pnTaste);
        zeile.insert(QStringLiteral("uhrorg"), org.left(5));
        zeile.insert(QStringLiteral("uhrfvorg"), org.mid(5, 1));
        zeile.insert(QStringLiteral("uhrist"), ist.left(5));
        zeile.insert(QStringLiteral("uhrfvist"), ist.mid(5, 1));
        zeile.insert(QStringLiteral("wert"), pnWert);
        zeile.insert(QStringLiteral("status"), 0);
        zeile.insert(QStringLiteral("terminal"), pcTerminal);
        if (st = (*stempel)->append(zeile); !st)
            return st;
        // The only commit. Each failure above returns before it with its own error, so a stamp is
        // never committed without its head row.
        return t.commit();
    };
    const vz::db::Status st = speichern();
    if (st)
        return true;
    // The caller learns only that it failed; the reason goes to the log with person and date.
    glLogbuch(QStringLiteral("Die Stempelung von %1 am %2 wurde nicht gespeichert: %3")
                  .arg(vz::db::trimRight(pcPers_nr), vz::xbildDate(pdDatum), st.error().text));
    return false;
}

bool mtBuchungen(Kontext &kontext, const QString &pcPersAlias, const QDate &pdDatum, int pnTaste)
{
    const Cursor *person = kontext.sitzung().cursor(pcPersAlias);
    const QString pers = person ? in::text(*person, "pers_nr") : QString();
    // Without a cursor under the alias the list is empty, but the loop still runs and clears the
    // requested lists.
    const QList<Stamp> stempel = person ? tagesStempel(kontext, pers, pdDatum) : QList<Stamp>();
    bool gefunden = false;
    for (int taste = 1; taste <= 6; ++taste) {
        // Key 0 fills all six lists. With a single key the other lists keep their contents from an
        // earlier call.
        if (pnTaste != 0 && pnTaste != taste)
            continue;
        vz::mt::Stempelliste &liste = *kontext.stempelliste(taste);
        liste.clear();
        // Stamps of every status are listed here, in index order, unlike in the attendance sums.
        for (const Stamp &s : stempel)
            if (s.taste == taste)
                liste.append({s.org, s.ist, s.wert, s.status});
        gefunden = gefunden || !liste.isEmpty();
    }
    return gefunden;
}

MtAnwesenheit mtAnwZe(Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum, double pnPause)
{
    bhWartenFenster(QStringLiteral("Daten werden zusammengestellt!"));
    // Chooses the source: `1` asks the external time recording, `99` evaluates the stored stamps,
    // and anything else gives an empty result.
    const QString zess = ProjektUmgebung().text(QStringLiteral("zess")).trimmed();
    if (zess == QLatin1String("1")) {
        if (ProjektUmgebung().text(QStringLiteral("zedatpfad")).trimmed().isEmpty()) {
            kontext.hinweis(QStringLiteral("Sie haben keinen Pfad für das DAT-Verzeichnis\rder Zeiterfassung "
                                           "hinterlegt.<ZEDATPFAD=>"));
            return {};
        }
        return mtAnwZe1(kontext, pcPers_nr, pdDatum, pnPause);
    }
    if (zess == QLatin1String("99"))
        return mtInstallation().pauseJePaar ? mtAnwZeBH(kontext, pcPers_nr, pdDatum, pnPause)
                                            : mtAnwZe99(kontext, pcPers_nr, pdDatum, pnPause);
    return {};
}

MtAnwesenheit mtAnwZe1(Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum, double pnPause)
{
    Q_UNUSED(pnPause);
    const auto minuten = kontext.aussenZeiterfassung().anwesenheit(pcPers_nr, pdDatum);
    if (!minuten) {
        // Reported once, since a list over many days would otherwise repeat the same message for
        // each.
        kontext.fehlerEinmal(minuten.error().text);
        return {};
    }
    return {*minuten, 0, 0};
}

MtAnwesenheit mtAnwZe99(Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum, double pnPause)
{
    const Gezaehlt g = gezaehlteStempel(kontext, pcPers_nr, pdDatum);
    const auto [beginn, ende] = pausenpaare(g.pausen);
    // Checked before any sum: one missing departure would shift the later pairs and give plausible
    // but false minutes.
    if (g.kommen.size() != g.gehen.size() || beginn.size() != ende.size())
        return ungepaart();
    const int brutto = paarSumme(g.kommen, g.gehen);
    int luecken = 0;
    // Time between a departure and the next arrival. It is not part of the gross time and matters
    // only for the pause of a day without pause stamps.
    for (qsizetype i = 0; i + 1 < g.kommen.size(); ++i)
        luecken += mtDauerInMinuten(g.gehen[i], g.kommen[i + 1]);
    int pause = 0;
    int anwesend = 0;
    if (!beginn.isEmpty()) {
        const int gestempelt = paarSumme(beginn, ende);
        if (!ProjektUmgebung().text(QStringLiteral("pausegesetz")).trimmed().isEmpty()) {
            pause = int(mt_PauseGesetz(gestempelt, brutto));
            anwesend = brutto - pause;
        } else {
            // The larger of stamped and planned pause counts; a fraction of `pnPause` is cut off.
            pause = qMax(gestempelt, int(pnPause));
            // The pause is deducted only above six hours. A gross time of 480 with 20 stamped and
            // 30 planned gives 450; a gross time of 360 stays 360, while the pause is still
            // returned beside it.
            anwesend = brutto > 360 ? brutto - pause : brutto;
        }
    } else {
        pause = pauseOhneStempel(kontext, pdDatum, brutto, luecken);
        anwesend = brutto > 360 ? brutto - pause : brutto;
    }
    return figuren({anwesend, brutto, pause});
}

MtAnwesenheit mtAnwZeBH(Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum, double pnPause)
{
    Q_UNUSED(pnPause);
    const Gezaehlt g = gezaehlteStempel(kontext, pcPers_nr, pdDatum);
    if (g.kommen.size() != g.gehen.size())
        return ungepaart();
    int brutto = 0, pause = 0, anwesend = 0;
    for (qsizetype i = 0; i < g.kommen.size(); ++i) {
        const int d = mtDauerInMinuten(g.kommen[i], g.gehen[i]);
        brutto += d;
        // The pause is one value for the day, set by the length of a pair and not summed over
        // pairs. A single pair of 540 minutes gives 30 and a net time of 510; two pairs of 240
        // give no pause and 480.
        if (d >= 585)
            pause = 45;
        else if (d >= 390)
            pause = 30;
        else if (anwesend < 360)
            pause = 0;
        anwesend += d;
    }
    return figuren({anwesend - pause, brutto, pause});
}

int mtPauZe(Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum)
{
    const auto [beginn, ende] = pausenpaare(gezaehlteStempel(kontext, pcPers_nr, pdDatum).pausen);
    // An odd number of pause stamps gives -1, whereas a day without any gives 0.
    if (beginn.size() != ende.size())
        return -1;
    return paarSumme(beginn, ende);
}

QString mtTimeRoundMin(const QString &pcZeit, int pnMinuten)
{
    if (pnMinuten <= 0)
        return pcZeit;
    const Uhrzeit t = Uhrzeit::lesen(pcZeit);
    // Taken from the whole minute count, not from the minute within the hour as in mtKarenz, so
    // steps above 60 work as well. The second modulo keeps the remainder from going negative.
    const int rest = ((t.minuten() % pnMinuten) + pnMinuten) % pnMinuten;
    if (rest == 0)
        return pcZeit;
    // Rounds to the nearest step, and a tie goes back: with step 10, 08:05 becomes 08:00 and 08:06
    // becomes 08:10.
    return (rest * 2 <= pnMinuten ? t.plus(-rest) : t.plus(pnMinuten - rest)).text();
}

QString mtTagesStartRound(const QString &pcSollVon, const QString &pcIstVon, int pnSchwelle, int pnTagStartFix)
{
    if (Uhrzeit::leer(pcSollVon))
        return pcIstVon;
    if (pnTagStartFix == 1)
        return pcIstVon <= pcSollVon ? pcSollVon : pcIstVon;
    const int abstand = std::abs(Uhrzeit::lesen(pcIstVon) - Uhrzeit::lesen(pcSollVon));
    // Small deviations in either direction are levelled to the planned start, the threshold itself
    // included. With threshold 10 and a start at 08:00, 08:10 becomes 08:00 and 08:11 stays.
    return abstand > pnSchwelle ? pcIstVon : pcSollVon;
}

QString mtTagesEndeRound(const QString &pcSollBis, const QString &pcIstBis, int pnSchwelle)
{
    Q_UNUSED(pnSchwelle);
    return mtTagesEndeABF(pcSollBis, pcIstBis);
}

QString mtTagesEndeABF(const QString &pcSollBis, const QString &pcIstBis)
{
    // The stamped end has priority; the planned one stands in only when there is no stamp.
    return Uhrzeit::leer(pcIstBis) ? pcSollBis : pcIstBis;
}

void mtSetStempelpruefung(MtStempelpruefung pruefung)
{
    // Replaces the callback set before; there is no list of several.
    stempelpruefung() = std::move(pruefung);
}

bool mt_bzkaodea(const QStringList &mc_zkaodea, QList<bool> &mi_zkaoon)
{
    // The callback gets one flag for each code at the same position, so missing ones are added as
    // false. Flags already present keep their value, and a longer list is not cut.
    while (mi_zkaoon.size() < mc_zkaodea.size())
        mi_zkaoon.append(false);
    if (stempelpruefung() && !mc_zkaodea.isEmpty())
        stempelpruefung()(mc_zkaodea, mi_zkaoon);
    return true;
}

bool fvt_fzkao(QList<bool> &mi_zkaoon, int pnBar)
{
    // Rows count from 1. A number outside the list changes nothing, and the answer is true all the
    // same.
    if (pnBar >= 1 && pnBar <= mi_zkaoon.size())
        mi_zkaoon[pnBar - 1] = !mi_zkaoon[pnBar - 1];
    return true;
}
