/*
 * Stages the time values of a person's booking in a list in memory and derives the day's figures
 * from that list. Each row carries a change state, so staging can add, change, drop or revive rows
 * without touching a table. Staging a person writes the booking's own values first, then overtime
 * and missing time, then the sum accounts and last the balances, each step reading what the
 * earlier ones left. Beside this stand the hour and surcharge rates, the condensing of a day's
 * display rows and the locking of the persons' time values.
 */
#include "programs/buchutil/satzregeln.h"

#include "programs/buchutil/buchungsschluessel.h"

#include "platform/core/runden.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhfeldtext.h"
#include "programs/bhutil46/bhsaetze.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glprogramm.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/mtutil/mtzeitwert.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace vz::buch {

namespace {

// A text padded or cut to `n` characters; one of that width already (no surrogate pair in it, each unit a
// character) is itself, without a copy
QString breit(const QString &wert, int n)
{
    if (wert.size() == n && std::none_of(wert.cbegin(), wert.cend(), [](QChar c) { return c.isSurrogate(); }))
        return wert;
    return vz::db::padText(wert, n);
}

QString code(const QString &wert)
{
    return breit(wert, 10);
}

QString schluessel30(const QString &wert)
{
    return breit(wert, 30);
}

// An account named by a setting, padded; "" when the setting is empty.
QString kontoEinstellung(const QString &name)
{
    const QString wert = ProjektUmgebung().text(name);
    return wert.trimmed().isEmpty() ? QString() : code(wert);
}

// breit(a, n) == breit(b, n), without making either where both are no longer
// than `n`: equal up to the shorter one, blanks after it
bool gleichBreit(const QString &a, const QString &b, int n)
{
    // A longer text has to be cut before it can be compared, so only this case builds the padded
    // texts.
    if (a.size() > n || b.size() > n)
        return breit(a, n) == breit(b, n);
    const QString &kurz = a.size() <= b.size() ? a : b;
    const QString &lang = a.size() <= b.size() ? b : a;
    if (QStringView(lang).left(kurz.size()) != QStringView(kurz))
        return false;
    // "12" and "12" with three blanks are equal, "12" and "123" are not.
    for (qsizetype i = kurz.size(); i < lang.size(); ++i)
        if (lang[i] != u' ')
            return false;
    return true;
}

// code(a) == code(b)
bool gleicherCode(const QString &a, const QString &b)
{
    return gleichBreit(a, b, 10);
}

// schluessel30(a) == schluessel30(b)
bool gleicherSchluessel(const QString &a, const QString &b)
{
    return gleichBreit(a, b, 30);
}

bool gleich(const Zeitwert &z, const QString &pers, const QDate &datum, const QString &zkto)
{
    // The booking key is not compared; callers that need one booking's row test it themselves.
    return z.datum == datum && gleicherCode(z.pers_nr, pers) && gleicherCode(z.zkto_nr, zkto);
}

// Kind (`typ`) and unit kind (`format1`) of an account; 0 when it does not exist.
struct Kontoart {
    int typ = 0;
    int format = 0;
};
Kontoart kontoart(vz::mt::Kontext &kontext, const QString &zkto)
{
    const auto z = kontext.stammzeile(QStringLiteral("zkto"), QStringLiteral("zkto_1"), code(zkto), true);
    if (!z)
        return {};
    return {z->value(QStringLiteral("typ")).toInt(), z->value(QStringLiteral("format1")).toInt()};
}

double minuten(double stunden)
{
    // Values are staged in whole minutes: 7.51 hours are 450.6 and become 451.
    return vz::runden(stunden * 60.0, 0);
}

} // namespace

// ---- the staged values

int Zeitwertliste::tageswert(const QString &pers, const QDate &datum, const QString &zkto, bool mitGeloeschten) const
{
    // The first row of person, day and account wins, whatever its booking key, so this suits
    // accounts that hold one row a day. The result is a position and goes stale as soon as a row
    // is removed.
    for (int i = 0; i < zeilen.size(); ++i)
        if (gleich(zeilen[i], pers, datum, zkto) && (mitGeloeschten || zeilen[i].nGeaendert != Geloescht))
            return i;
    return -1;
}

int Zeitwertliste::buchungswert(const QString &pers, const QDate &datum, const QString &zkto,
                                const QString &schluessel, bool mitGeloeschten) const
{
    // Padded once before the loop, so that comparing with rows of full width needs no further
    // copy.
    const QString s = schluessel30(schluessel);
    for (int i = 0; i < zeilen.size(); ++i)
        if (gleich(zeilen[i], pers, datum, zkto) && gleicherSchluessel(zeilen[i].auft_nr, s)
            && (mitGeloeschten || zeilen[i].nGeaendert != Geloescht))
            return i;
    return -1;
}

void Zeitwertliste::setzen(int i, double wert, double betrag)
{
    Zeitwert &z = zeilen[i];
    // Equal values leave the state alone, so the row does not count as changed. A dropped row goes
    // on even with equal values, because it has to be revived. A new row stays new.
    if (z.wert == wert && z.betrag == betrag && z.nGeaendert != Geloescht)
        return;
    z.wert = wert;
    z.betrag = betrag;
    // a dropped row that is set again is wanted: it has a table row to change
    if (z.nGeaendert == Unveraendert || z.nGeaendert == Geloescht)
        z.nGeaendert = Geaendert;
}

void Zeitwertliste::anlegen(const QString &pers, const QDate &datum, const QString &zkto, const QString &schluessel,
                            double wert, double betrag)
{
    // Appends without looking for a row already there; the staging helpers seek first and come
    // here only when they find none.
    Zeitwert z;
    z.pers_nr = pers;
    z.datum = datum;
    z.zkto_nr = code(zkto);
    z.auft_nr = schluessel30(schluessel);
    z.kst3_nr = QString(20, u' ');
    z.wert = wert;
    z.betrag = betrag;
    z.status = 1;
    z.nGeaendert = Neu;
    zeilen.append(z);
}

void Zeitwertliste::weglassen(int i)
{
    // A new row has no table row behind it and simply vanishes; any other stays in the list,
    // marked, so that its table row can be deleted. Removing shifts the rows behind it, which is
    // why loops calling this run backwards.
    if (zeilen[i].nGeaendert == Neu)
        zeilen.removeAt(i);
    else
        zeilen[i].nGeaendert = Geloescht;
}

void Zeitwertliste::personEntfernen(const QString &pers, const QString &schluessel, bool zeileNeu)
{
    for (int i = int(zeilen.size()) - 1; i >= 0; --i) {
        if (!gleicherCode(zeilen[i].pers_nr, pers))
            continue;
        // With `zeileNeu` the person's rows leave the list whatever their day, key or state, and
        // no mark for a deletion remains. Otherwise only the rows of the given booking are
        // dropped.
        if (zeileNeu)
            zeilen.removeAt(i);
        else if (gleicherSchluessel(zeilen[i].auft_nr, schluessel))
            weglassen(i);
    }
}

double Zeitwertliste::summe(const QString &pers, const QDate &datum, const QString &zkto) const
{
    double s = 0;
    // Adds the rows of all bookings of the day; dropped ones no longer count.
    for (const Zeitwert &z : zeilen)
        if (z.nGeaendert != Geloescht && gleich(z, pers, datum, zkto))
            s += z.wert;
    return s;
}

// ---- rates

std::optional<double> stundensatzermitteln(int wiesatz, const QString &aartNr, const QString &persNr,
                                           const QDate &datum, bool nurIntern)
{
    switch (wiesatz) {
    case 1:
    case 2:
    case 4: {
        const double satz = bhAartPersSatz(aartNr, nurIntern ? 1 : wiesatz);
        // The activity's rate goes before the person's; 0 means that it has none.
        if (satz != 0)
            return satz;
        const bhStdSaetze person = bhStdSatzWerte(persNr, datum, wiesatz == 4 && !nurIntern);
        return wiesatz == 2 ? person.extern_ : person.intern;
    }
    // Kind 3 has a rate, namely 0, while an unknown kind gives no value at all, so the caller can
    // tell the two apart.
    case 3:
        return 0.0;
    default:
        return std::nullopt;
    }
}

void zuschlagsbetraegeermitteln(Zuschlagsslots &zuschlaege, int wiesatz, double stundensatz, const QString &persNr,
                                const QDate &datum)
{
    // Kind 3 leaves the slots' amounts as they came in; for the other kinds an unoccupied slot
    // gets 0.
    if (wiesatz == 3)
        return;
    for (Zuschlagsslot &slot : zuschlaege)
        slot.betrag = slot.belegt() ? zuschlagsbetrag(wiesatz, stundensatz, persNr, slot.zkto_nr, datum) : 0;
}

double zuschlagsbetrag(int wiesatz, double stundensatz, const QString &persNr, const QString &zktoNr,
                       const QDate &datum)
{
    const QList<bhLobeZeile> zeilen = bhlobe(persNr, zktoNr, datum);
    if (zeilen.isEmpty())
        return 0;
    // Only the first row found for person, account and day counts.
    const bhLobeZeile &z = zeilen.front();
    const double wert = wiesatz == 2 ? z.ewert_ex : wiesatz == 4 ? z.ewert2 : z.ewert;
    // Kind 5 is a percentage of the hour rate: 25 on a rate of 20.00 gives 5.00. Kind 6 is an
    // amount taken as it stands, and other kinds give 0. The quantity does not enter here.
    if (z.typ == 5)
        return glRound(stundensatz * wert / 100.0, 2);
    if (z.typ == 6)
        return wert;
    return 0;
}

// ---- day figures

QString Tagesfiguren::text() const
{
    QString out;
    for (double wert : {soll, anwesend, mehr, fehl, saldo, saldo2, pause})
        out += bhFeldGanz(wert, 10);
    return out;
}

double zeitkontensumme(vz::mt::Kontext &kontext, const Zeitwertliste &werte, const QString &persNr,
                       const QDate &datum, const QString &zkto)
{
    // An account without sum members gives 0, the same as one whose members cancel out.
    const auto glieder = mtSummenglieder(kontext, zkto);
    if (!glieder)
        return 0;
    double wert = 0;
    for (const MtSummenglied &g : *glieder) {
        // Each member is the day's sum times its factor, added or subtracted: 480 plus and 30
        // minus, both with factor 1, give 450.
        const double teil = werte.summe(persNr, datum, g.zkto_nr) * g.faktor;
        wert += g.plus ? teil : -teil;
    }
    return wert;
}

Tagesfiguren tageszeitkontenberechnen(vz::mt::Kontext &kontext, const Zeitwertliste &werte, const QString &persNr,
                                      const QDate &datum, const QString &schluessel)
{
    // Reads the list only and stages nothing, so it can be called before, between and after
    // changes. All figures are in the unit of the staged values, minutes for times.
    Tagesfiguren f;
    if (const int i = werte.tageswert(persNr, datum, kontoEinstellung(QStringLiteral("zkto_soll")), false); i >= 0)
        f.soll = werte.zeilen[i].wert;
    f.fehl = zeitkontensumme(kontext, werte, persNr, datum, ProjektUmgebung().text(QStringLiteral("zkto_fehl")));
    // The person's flexitime state on that day decides which of the two balance accounts is shown;
    // personStagen chooses in the same way, and the two must agree.
    const bool gleit = mtGleit(kontext, persNr, datum);
    f.saldo = zeitkontensumme(kontext, werte, persNr, datum,
                              ProjektUmgebung().text(gleit ? u"zkto_glsaldo" : u"zkto_saldo"));
    if (const QString saldo2 = kontoEinstellung(QStringLiteral("zkto_saldo2")); !saldo2.isEmpty())
        f.saldo2 = zeitkontensumme(kontext, werte, persNr, datum, saldo2);
    if (const QString pause = kontoEinstellung(QStringLiteral("zkto_pause")); !pause.isEmpty())
        f.pause = werte.summe(persNr, datum, pause);
    f.anwesend = werte.summe(persNr, datum, kontoEinstellung(QStringLiteral("zkto_anwesend")));

    const QString mehrKonto = kontoEinstellung(QStringLiteral("zkto_mehr"));
    const QString eigener = schluessel30(schluessel);
    // Overtime already staged under other booking keys. It is taken off below, so that the day's
    // overtime is not counted again for this booking.
    double andere = 0;
    for (const Zeitwert &z : werte.zeilen)
        if (z.nGeaendert != Geloescht && gleich(z, persNr, datum, mehrKonto) && !gleicherSchluessel(z.auft_nr, eigener))
            andere += z.wert;
    // The source of the overtime is the sum account if one is set, else a negative missing time,
    // else attendance beyond the target. With 540 attended, a target of 480 and 20 on another
    // booking, 40 remain.
    if (const QString mehrsum = kontoEinstellung(QStringLiteral("zkto_mehrsum")); !mehrsum.isEmpty())
        f.mehr = zeitkontensumme(kontext, werte, persNr, datum, mehrsum) - andere;
    else if (f.fehl < 0)
        f.mehr = -f.fehl - andere;
    else
        f.mehr = f.anwesend - f.soll - andere;
    // Other bookings may already hold more than the day's overtime; this one then gets none rather
    // than a negative share.
    if (f.mehr < 0)
        f.mehr = 0;
    return f;
}

QList<Zuschlagsslot> buchungszuschlaege(vz::mt::Kontext &kontext, const Zeitwertliste &werte,
                                        const QString &persNr, const QDate &datum, const QString &schluessel)
{
    QList<Zuschlagsslot> out;
    // Only the first 26 characters of the key have to match, so rows differing after them count as
    // the same booking.
    const QString anfang = schluessel30(schluessel).left(26);
    for (const Zeitwert &z : werte.zeilen) {
        // Five is the number of slots an entry has; further rows are not returned.
        if (out.size() == 5)
            break;
        if (z.nGeaendert == Geloescht || !gleicherCode(z.pers_nr, persNr) || z.datum != datum
            || !schluessel30(z.auft_nr).startsWith(anfang))
            continue;
        // The account is looked up last, after the tests that need only the row itself.
        const Kontoart art = kontoart(kontext, z.zkto_nr);
        if (art.typ != 4)
            continue;
        // The staged value is turned back into the slot's unit; personStagen does the reverse when
        // it stages a slot.
        out.append({code(z.zkto_nr), mtWertInZuschlag(z.wert, art.format), z.betrag});
    }
    return out;
}

// ---- staging a person

Personalregeln personalregeln(vz::Installation installation)
{
    using vz::Installation;
    // installations whose surcharges taken out of the entry are removed by hand
    static const struct {
        Installation installation;
        Personalregeln regeln;
    } tabelle[] = {{Installation::Kolmerstedt, {false, true}},
                   {Installation::Ruvenbrok, {false, true}},
                   {Installation::Umro, {true, false}},
                   {Installation::ZuschlagBehalten, {true, false}}};
    // An installation not in the table gets the default rules.
    for (const auto &zeile : tabelle)
        if (zeile.installation == installation)
            return zeile.regeln;
    return {};
}

Personalregeln personalregeln(const QString &code)
{
    return personalregeln(vz::installationAus(code));
}

bool istZeitBestaetigt(double ist)
{
    // The question appears only at exactly 0 hours; otherwise the answer is true without asking.
    return ist != 0 || glFrageJN(QStringLiteral("Sie haben keine Ist-Zeit erfasst !\nWollen Sie trotzdem buchen ?"));
}

void sollzeitPruefen(const Tagesfiguren &figuren)
{
    if (ProjektUmgebung().flag(QStringLiteral("veauftpeSollzeitTest")) && figuren.anwesend > figuren.soll)
        glMeldung(QStringLiteral("Die Anwesenheitszeit übersteigt die Soll-Arbeitszeit"));
}

bool Personenhooks::summeZaehlt(const QString &programm, const QString &persNr, const QDate &datum)
{
    // The default condition runs the named program from the hook folder with the trimmed person
    // number and the date as eight digits; an override can decide without a program.
    return glBedingungsprogramm(glHookOrdner(), programm.trimmed(),
                                {persNr.trimmed(), datum.toString(QStringLiteral("yyyyMMdd"))});
}

namespace {

// A value of the booking: set when it differs, created when missing (unless
// `anlegen` is false), dropped when `weg`.
void buchungswertStagen(Zeitwertliste &werte, const Personeneingabe &e, const QString &zkto, double wert,
                        double betrag, bool mitGeloeschten, bool anlegen, bool weg)
{
    // With `mitGeloeschten` a dropped row is found and revived by setzen; without it a dropped row
    // stays dropped and a new one is added beside it.
    const int i = werte.buchungswert(e.pers_nr, e.datum, zkto, e.schluessel, mitGeloeschten);
    // Dropping goes before setting and creating, and does nothing when there is no row.
    if (weg) {
        if (i >= 0)
            werte.weglassen(i);
        return;
    }
    if (i >= 0)
        werte.setzen(i, wert, betrag);
    else if (anlegen)
        werte.anlegen(e.pers_nr, e.datum, zkto, e.schluessel, wert, betrag);
}

// Decides only whether an absent day value is created: also at 0, only when not 0, or not at all.
// A row already there is set in each case.
enum class Tagesneu { Immer, UngleichNull, Nie };

// A day value (blank key): set when it differs, created by `neu`.
void tageswertStagen(Zeitwertliste &werte, const Personeneingabe &e, const QString &zkto, double wert, Tagesneu neu)
{
    const int i = werte.tageswert(e.pers_nr, e.datum, zkto);
    // The row's amount is passed back unchanged, since a day value sets only the value.
    if (i >= 0)
        werte.setzen(i, wert, werte.zeilen[i].betrag);
    else if (neu == Tagesneu::Immer || (neu == Tagesneu::UngleichNull && wert != 0))
        werte.anlegen(e.pers_nr, e.datum, zkto, QString(), wert);
}

} // namespace

// The order of the steps is binding, because each reads the list as the steps before it left it:
// computing overtime before attendance is staged, or a balance before the sum accounts, would use
// old values. The same path serves a removal, where the booking's own rows are dropped and the day
// is worked out again from the rest.
Tagesfiguren personStagen(vz::mt::Kontext &kontext, Zeitwertliste &werte, const Personeneingabe &e,
                          Personmodus modus, Personenhooks &hooks)
{
    const bool geloescht = modus == Personmodus::Geloescht;
    const bool buchen = !geloescht;
    // A key without a booking, for the figures returned: all overtime staged under real bookings
    // then counts as belonging to others.
    const QString ohneBuchung = buchungsschluessel(QString(), 0);

    // a person removed with every staged value: the stored day stays as it is
    if (geloescht && std::none_of(werte.zeilen.cbegin(), werte.zeilen.cend(), [&](const Zeitwert &z) {
            // Rows in any state count here, dropped ones too, so a day whose rows were only marked
            // is still worked out again.
            return gleicherCode(z.pers_nr, e.pers_nr) && z.datum == e.datum;
        }))
        return tageszeitkontenberechnen(kontext, werte, e.pers_nr, e.datum, ohneBuchung);

    // attendance
    const QString anwesend = kontoEinstellung(QStringLiteral("zkto_anwesend"));
    // Attendance is created even at 0 hours, unlike pause and overtime, so a booking without hours
    // still has its row.
    buchungswertStagen(werte, e, anwesend, minuten(e.ist), 0, false, buchen, geloescht);

    // the surcharges the entry's slots were loaded with: only these can have been taken out of a slot
    QStringList geladen;
    // Has to be read before the slots are staged, because afterwards the list would hold the new
    // accounts too.
    for (const Zuschlagsslot &slot : buchungszuschlaege(kontext, werte, e.pers_nr, e.datum, e.schluessel))
        geladen.append(code(slot.zkto_nr));

    // surcharges of the zuschlaege, each value by its account's unit kind
    QStringList slotKonten;
    const auto zuschlagStagen = [&](const Zuschlagsslot &slot) {
        if (!slot.belegt())
            return;
        // Noted before staging, so that the clean-up below leaves every account still in a slot
        // alone.
        slotKonten.append(code(slot.zkto_nr));
        // The slot's quantity is turned into the staged unit by the account's unit kind, not
        // generally into minutes.
        const double wert = mtZuschlagInWert(slot.menge, kontoart(kontext, slot.zkto_nr).format);
        buchungswertStagen(werte, e, slot.zkto_nr, wert, slot.betrag, false, true, false);
    };
    if (buchen) {
        for (const Zuschlagsslot &slot : e.zuschlaege)
            zuschlagStagen(slot);
        // The further surcharges go the same way as the slots and are equally protected from the
        // clean-up.
        for (const Zuschlagsslot &slot : e.weitereZuschlaege)
            zuschlagStagen(slot);
    }

    // surcharges no slot holds any more (a delete takes every one; rows beyond the five slots were never
    // shown and stay)
    if (!(personalregeln(vz::installation()).zuschlagBleibt || e.geladeneZuschlaegeBleiben) || geloescht)
        for (int i = int(werte.zeilen.size()) - 1; i >= 0; --i) {
            // The loop runs backwards because weglassen may remove the row. This reference is not
            // valid after that call, so nothing may use it later in the pass.
            const Zeitwert &z = werte.zeilen[i];
            if (z.nGeaendert == Geloescht || !gleicherCode(z.pers_nr, e.pers_nr) || z.datum != e.datum
                || !gleicherSchluessel(z.auft_nr, e.schluessel) || slotKonten.contains(code(z.zkto_nr))
                || (!geloescht && !geladen.contains(code(z.zkto_nr))))
                continue;
            // Attendance, pause and overtime carry the same booking key; the kind test keeps them
            // from being dropped as surcharges.
            if (kontoart(kontext, z.zkto_nr).typ == 4)
                werte.weglassen(i);
        }

    // pause
    if (const QString pause = kontoEinstellung(QStringLiteral("zkto_pause")); !pause.isEmpty())
        buchungswertStagen(werte, e, pause, minuten(e.pause), 0, true, buchen && e.pause > 0,
                           geloescht || minuten(e.pause) == 0);

    // overtime and missing time of the day with this booking's values
    const QString fehlKonto = kontoEinstellung(QStringLiteral("zkto_fehl"));
    // Missing time is moved only to a named account that differs from the standard one; a blank
    // name or the same account means no move.
    const bool verschoben = !e.fehlZkto.trimmed().isEmpty() && code(e.fehlZkto) != fehlKonto;
    // Taken after attendance, surcharges and pause are staged, and with this booking's key, so
    // `mehr` is the share left for this booking.
    const Tagesfiguren vorher = tageszeitkontenberechnen(kontext, werte, e.pers_nr, e.datum, e.schluessel);
    double fehl = vorher.fehl;
    // Of 120 minutes missing with 1 hour moved, 60 stay on the standard account and 60 go to the
    // named one.
    if (verschoben)
        fehl -= minuten(e.fehlStunden);

    const QString mehrKonto = kontoEinstellung(QStringLiteral("zkto_mehr"));
    // Stored under the booking's own key. At 0 the row is dropped, and dropped rows are searched
    // too, so overtime that returns revives its old row.
    buchungswertStagen(werte, e, mehrKonto, vorher.mehr, 0, true, buchen && vorher.mehr > 0,
                       geloescht || vorher.mehr == 0);

    // missing time: set, created only above 0; none leaves an existing one at 0
    tageswertStagen(werte, e, fehlKonto, fehl > 0 ? fehl : 0, Tagesneu::UngleichNull);
    // Created even at 0, so the named account has a row once it is chosen.
    if (verschoben)
        tageswertStagen(werte, e, e.fehlZkto, minuten(e.fehlStunden), Tagesneu::Immer);

    // Changes made by this hook enter the sums and balances below, but not the overtime and
    // missing time already staged.
    hooks.vorSummen(werte, e);

    // The accounts are worked out in the order of their numbers, so a later sum can include an
    // earlier one but not the reverse.
    for (int n = 1; n <= 10; ++n) {
        const QString konto = kontoEinstellung(QStringLiteral("zkto_sum%1").arg(n));
        if (konto.isEmpty())
            continue;
        const QString bedingung = ProjektUmgebung().text(QStringLiteral("zkto_sum%1Wenn").arg(n));
        // A condition that is not met skips the account and leaves a value already staged there
        // unchanged; it is not set to 0.
        if (!bedingung.trimmed().isEmpty() && !hooks.summeZaehlt(bedingung, e.pers_nr, e.datum))
            continue;
        if (!mtGiltamZkto(kontext, konto, e.datum, false))
            continue;
        // A negative sum is staged as 0; the balances further down may be negative.
        const double wert = qMax(0.0, zeitkontensumme(kontext, werte, e.pers_nr, e.datum, konto));
        tageswertStagen(werte, e, konto, wert, Tagesneu::UngleichNull);
    }

    // The last point at which a hook can still influence the balances; the sum accounts are
    // finished by now.
    hooks.vorSaldo(werte, e);

    const bool gleit = mtGleit(kontext, e.pers_nr, e.datum);
    const QString saldo = kontoEinstellung(gleit ? QStringLiteral("zkto_glsaldo") : QStringLiteral("zkto_saldo"));
    // Created even at 0, so the day has a balance row after staging.
    tageswertStagen(werte, e, saldo, zeitkontensumme(kontext, werte, e.pers_nr, e.datum, saldo), Tagesneu::Immer);
    if (const QString saldo2 = kontoEinstellung(QStringLiteral("zkto_saldo2")); !saldo2.isEmpty())
        tageswertStagen(werte, e, saldo2, zeitkontensumme(kontext, werte, e.pers_nr, e.datum, saldo2),
                        ProjektUmgebung().flag(QStringLiteral("AlleSaldenGleich")) ? Tagesneu::UngleichNull
                                                                                    : Tagesneu::Nie);

    // Worked out anew, since hooks, sums and balances have changed the list after the first
    // calculation.
    return tageszeitkontenberechnen(kontext, werte, e.pers_nr, e.datum, ohneBuchung);
}

void gespeicherteZeilenStagen(Zeitwertliste &tag, const std::function<void(Zeitwertliste &)> &regeln)
{
    // Remembers the display rows by their row number, because the rules may remove or add rows and
    // so shift positions.
    QSet<qint64> anzeige;
    for (Zeitwert &w : tag.zeilen)
        if (w.nGeaendert == Anzeige) {
            anzeige.insert(w.satz);
            // setzen marks a row as changed only from the unchanged or dropped state. Left as a
            // display row, it would take a new value but keep its state, and the change would not
            // be recognised.
            w.nGeaendert = Unveraendert;
        }
    regeln(tag);
    // Only rows the rules left untouched become display rows again; changed and dropped ones keep
    // their new state.
    for (Zeitwert &w : tag.zeilen)
        if (w.nGeaendert == Unveraendert && anzeige.contains(w.satz))
            w.nGeaendert = Anzeige;
}

// These accounts are sought as single day rows, so condensing must leave their rows as they are.
QSet<QString> tageskontenDerStagung()
{
    // a setting left empty seeks the blank account
    QSet<QString> tageskonten{QString(10, u' ')};
    for (const char *name : {"zkto_soll", "zkto_fehl", "zkto_saldo", "zkto_glsaldo", "zkto_saldo2"})
        tageskonten.insert(code(ProjektUmgebung().text(QString::fromLatin1(name))));
    for (int n = 1; n <= 10; ++n)
        tageskonten.insert(code(ProjektUmgebung().text(QStringLiteral("zkto_sum%1").arg(n))));
    return tageskonten;
}

void tagVerdichten(Zeitwertliste &tag)
{
    // Reads the settings on each call; for many days the set can be built once and passed to the
    // other overload.
    tagVerdichten(tag, tageskontenDerStagung());
}

void tagVerdichten(Zeitwertliste &tag, const QSet<QString> &tageskonten)
{
    // Holds positions in the new list built here, not in the one being read.
    QHash<QString, qsizetype> summe; // account: the row holding the sum of person and day
    QList<Zeitwert> zeilen;
    zeilen.reserve(tag.zeilen.size());
    for (Zeitwert &z : tag.zeilen) {
        const QString konto = code(z.zkto_nr);
        // Characters 21 to 26 of the key hold the booking's number; blank or "0" means a row
        // without a booking, which is not merged.
        const QStringView nummer = QStringView(z.auft_nr).mid(20, 6).trimmed();
        if (z.nGeaendert == Anzeige && z.ohneZeile && !tageskonten.contains(konto) && !nummer.isEmpty()
            && nummer != u"0") {
            const auto s = summe.constFind(konto);
            if (s == summe.cend()) {
                // The first row of an account is kept and becomes the holder of the sum.
                summe.insert(konto, zeilen.size());
            } else if (Zeitwert &erste = zeilen[*s]; erste.datum == z.datum && gleicherCode(erste.pers_nr, z.pers_nr)) {
                // Only the value is added; amount and key stay those of the first row. Rows of
                // 120, 60 and 30 become one of 210. A row of another person or day fails the test
                // above and is kept on its own.
                erste.wert += z.wert;
                continue;
            }
        }
        // Moving empties the old row, which is harmless because the old list is replaced after the
        // loop.
        zeilen.append(std::move(z));
    }
    tag.zeilen = std::move(zeilen);
}

vz::db::Status personenSperren(vz::mt::Kontext &kontext, QStringList personen)
{
    // Sorting gives each caller the same locking order, so two bookings with the same persons do
    // not wait for each other crosswise. It also puts equal numbers side by side, which the
    // removal of duplicates needs.
    std::sort(personen.begin(), personen.end());
    personen.erase(std::unique(personen.begin(), personen.end()), personen.end());
    // Stops at the first person who cannot be locked and names that person; locks already taken
    // are not released here.
    for (const QString &p : std::as_const(personen))
        if (!mtZeitwertSperren(kontext, p))
            return vz::db::Error{9,
                                 QStringLiteral("Die Zeitwerte der Person ") + p.trimmed()
                                     + QStringLiteral(" konnten nicht gesperrt werden!"),
                                 {},
                                 {}};
    return {};
}

} // namespace vz::buch
