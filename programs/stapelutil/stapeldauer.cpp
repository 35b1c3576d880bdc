/*
 * Works out durations, pauses and actual times for the rows of a batch held in memory, and the
 * daily account figures of a person. The full calculation goes through staff, vehicles and lines
 * in turn, because the pause rules found on staff rows can apply to the later ones and the actual
 * time is the sum of the finished lines. A smaller path recalculates one line after a change.
 * Pauses and day models come through a set of exchangeable functions, so the calculation itself
 * does not touch the context.
 */
#include "programs/stapelutil/stapeldauer.h"

#include "programs/buchutil/personregeln.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/bhtageskonten.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/mtutil/mtzeit.h"

namespace vz::stap {

namespace {

enum class Art { Dauer, Zeitraum };

// "ZEITRAUM" and "AUFTRAGSZEIT" take the times; every other mode acts as "DAUER".
Art art(const QString &modus)
{
    // Case and outer blanks do not matter; an empty or unknown mode falls to Art::Dauer.
    const QString m = modus.trimmed().toUpper();
    return m == kModusZeitraum || m == kModusAuftragszeit ? Art::Zeitraum : Art::Dauer;
}

// One filled time is enough to count as given, so a row with only a start is still calculated from
// its times.
bool beideLeer(const QString &von, const QString &bis)
{
    return uhrzeitLeer(von) && uhrzeitLeer(bis);
}

// Six decimals keep minutes recoverable from the hours: 50 minutes become 0.833333.
double stunden(double minuten)
{
    return glTimeRound(minuten / 60.0, 6);
}

bool vorhanden(const Pausenregeln &r)
{
    return !r.first.trimmed().isEmpty() || !r.second.trimmed().isEmpty();
}

// Gives minutes. The source is asked only when there is at least one non-blank rule and at least
// one time; otherwise the pause is 0.
double pauseIn(const Dauerquellen &q, const std::optional<Pausenregeln> &regeln, const QString &von,
               const QString &bis)
{
    if (!regeln || !vorhanden(*regeln) || beideLeer(von, bis))
        return 0;
    return q.pause(*regeln, von, bis);
}

// The rules vehicles and lines take: the standard pauses where the generation
// uses them and the installation takes no day-model pauses, else the rules of
// the staff's day model.
std::optional<Pausenregeln> zeilenpausen(Generation generation, const Stapeleinstellungen &e,
                                         const std::optional<Pausenregeln> &tagesmodell)
{
    // Once the standard pauses are chosen they also count when both are blank: the pause is then
    // 0, with no fall back to the day model.
    if (generationsregeln(generation).standardpausenFuerFahrzeuge && !e.pauseAusTagesmodell)
        return Pausenregeln{e.pause1, e.pause2};
    return tagesmodell;
}

// Always sums the minutes of all lines; `nurZeile` limits only which staff rows receive the
// result. Lines of 90 and 45 minutes give 2.25 hours.
void istzeitVerteilen(Dauerstapel &s, std::optional<int> nurZeile)
{
    double summe = 0;
    for (const Dauerzeile &z : s.zeilen)
        summe += z.anzmin;
    const double ist = stunden(summe);
    for (Dauerperson &p : s.personen) {
        if (nurZeile && p.zeile != *nurZeile)
            continue;
        p.ist = ist;
        p.istanz = mtDezInStdMin(ist);
    }
}

// With times given, the duration is the span less the pause: 480 minutes with a pause of 30 give
// `anzmin` 450, `anzstd` 7.5 and `pause` 0.5. Without times the captured minutes stand and no
// pause is taken off.
void zeileRechnen(Dauerzeile &z, Generation generation, const Stapeleinstellungen &e, const Dauerquellen &q,
                  const std::optional<Pausenregeln> &regeln)
{
    const bool ausZeiten =
        (generationsregeln(generation).dauerImmerAusUhrzeiten || art(e.buchmodus) == Art::Zeitraum)
        && !beideLeer(z.vonuhr, z.bisuhr);
    double dauer = z.anzmin;
    if (ausZeiten) {
        const double p = pauseIn(q, regeln, z.vonuhr, z.bisuhr);
        dauer = mtDauerInMinuten(z.vonuhr, z.bisuhr) - p;
        if (p != 0)
            z.pause = stunden(p);
    }
    z.anzmin = dauer;
    z.anzstd = stunden(dauer);
    z.anzstdanz = mtStdMinDezFormat(dauer);
}

} // namespace

// An untouched mask such as "  :  " is empty, while "00:00" is a real time.
bool uhrzeitLeer(const QString &zeit)
{
    QString t = zeit;
    t.remove(u':');
    return t.trimmed().isEmpty();
}

// The functions hold a reference to `kontext`, which must outlive them. Without an alias
// `tageszahlen` stays unset, so it has to be tested before a call.
Dauerquellen dauerquellen(vz::mt::Kontext &kontext, const QString &persAlias)
{
    Dauerquellen q;
    if (!persAlias.isEmpty())
        q.tageszahlen = [&kontext, persAlias](const QString &persNr, const QDate &datum) {
            return std::optional<Tageszahlen>(tageszeitkonten(kontext, persAlias, persNr, datum));
        };
    q.tagesmodellpausen = [&kontext](const QString &persNr, const QDate &datum, const QString &) {
        return vz::buch::pausenregelnDerPerson(kontext, persNr, datum);
    };
    q.pause = [&kontext](const Pausenregeln &r, const QString &von, const QString &bis) {
        return mtPause(kontext, r.first, r.second, von, bis);
    };
    return q;
}

// Stands in where no context is at hand: every span then counts in full, with no pause.
Dauerquellen ohneDauerquellen()
{
    Dauerquellen q;
    q.tagesmodellpausen = [](const QString &, const QDate &, const QString &) { return std::optional<Pausenregeln>(); };
    q.pause = [](const Pausenregeln &, const QString &, const QString &) { return 0.0; };
    return q;
}

// The steps depend on each other: step 1 supplies the pause total and the rules for steps 3 and 4,
// and step 5 needs the minutes that step 4 writes.
void dauerermitteln(Dauerstapel &s, Generation generation, const Stapeleinstellungen &e, const Dauerquellen &q)
{
    const Generationsregeln &g = generationsregeln(generation);
    std::optional<Pausenregeln> aktuell; // the rules of the last staff row whose day model was read
    double pausensumme = 0;

    // 1. Staff rows.
    const bool personAusZeiten = g.dauerImmerAusUhrzeiten || art(e.buchmodus) == Art::Zeitraum;
    for (Dauerperson &p : s.personen) {
        double dauer = p.anzmin;
        if (personAusZeiten && !beideLeer(p.vonuhr, p.bisuhr)) {
            dauer = mtDauerInMinuten(p.vonuhr, p.bisuhr);
            // Without rules the full span counts, and `aktuell` keeps the rules of an earlier
            // staff row.
            if (auto regeln = q.tagesmodellpausen(p.persNr, p.datum, p.vonuhr)) {
                aktuell = regeln;
                const double pause = pauseIn(q, regeln, p.vonuhr, p.bisuhr);
                dauer -= pause;
                pausensumme += pause;
            }
        }
        p.anzmin = dauer;
        p.anzstd = stunden(dauer);
        p.anzstdanz = mtStdMinDezFormat(dauer);
    }
    // 2. The batch's total pause and the target in h,mm on every staff row.
    for (Dauerperson &p : s.personen) {
        // Each staff row shows the total, not its own share: two rows with 30 minutes each both
        // get 60, or 1 when hours are wanted.
        p.pause = e.pauseInMinuten ? glTimeRound(pausensumme, 0) : glTimeRound(pausensumme / 60.0, 2);
        p.pauseanz = mtStdMinDezFormat(pausensumme);
        p.sollanz = mtDezInStdMin(p.soll);
    }

    // 3. Vehicle and machine rows.
    const std::optional<Pausenregeln> fahrzeugregeln = zeilenpausen(generation, e, aktuell);
    for (Dauerfahrzeug &f : s.fahrzeuge) {
        // Machines and vehicles have separate booking modes, and `dauerImmerAusUhrzeiten` is not
        // consulted for them as it is for staff and lines.
        const bool maschine = f.satzart.trimmed().toUpper() == u"M";
        const bool ohnePause = maschine && e.keineMaschinenpause;
        const bool ausZeiten =
            art(maschine ? e.buchmodusmas : e.buchmodusfuhr) == Art::Zeitraum && !beideLeer(f.vonuhr, f.bisuhr);
        const std::optional<Pausenregeln> regeln = ohnePause ? std::nullopt : fahrzeugregeln;
        if (ausZeiten) {
            const double pause = pauseIn(q, regeln, f.vonuhr, f.bisuhr);
            const double dauer = mtDauerInMinuten(f.vonuhr, f.bisuhr) - pause;
            f.pause = stunden(pause);
            f.anzstd = stunden(dauer);
            f.anzstdanz = mtStdMinDezFormat(dauer);
        } else if (g.dauerFahrzeugZeigtPause) {
            // The booked hours stay the captured ones; the shown figure loses the pause.
            const double pause = pauseIn(q, regeln, f.vonuhr, f.bisuhr);
            f.anzstd = stunden(f.anzmin);
            f.anzstdanz = mtStdMinDezFormat(f.anzmin - pause);
        } else {
            f.pause = 0;
            f.anzstd = stunden(f.anzmin);
            f.anzstdanz = mtStdMinDezFormat(f.anzmin);
        }
    }

    // 4. Work lines.
    for (Dauerzeile &z : s.zeilen)
        zeileRechnen(z, generation, e, q, fahrzeugregeln);

    // 5. The batch's actual time.
    istzeitVerteilen(s, std::nullopt);
}

// An index outside the list changes nothing. The day model comes from the first staff row with the
// same `zeile`, not from the last one read as in dauerermitteln; without such a row only standard
// pauses can apply.
void zeiledauerermitteln(Dauerstapel &s, int zeilenIndex, Generation generation, const Stapeleinstellungen &e,
                         const Dauerquellen &q)
{
    if (zeilenIndex < 0 || zeilenIndex >= s.zeilen.size())
        return;
    Dauerzeile &z = s.zeilen[zeilenIndex];
    std::optional<Pausenregeln> tagesmodell;
    for (const Dauerperson &p : s.personen) {
        if (p.zeile == z.zeile) {
            tagesmodell = q.tagesmodellpausen(p.persNr, p.datum, p.vonuhr);
            break;
        }
    }
    const std::optional<Pausenregeln> regeln = zeilenpausen(generation, e, tagesmodell);
    const bool ausZeiten =
        (generationsregeln(generation).dauerImmerAusUhrzeiten || art(e.buchmodus) == Art::Zeitraum)
        && !beideLeer(z.vonuhr, z.bisuhr);
    if (ausZeiten) {
        const double pause = pauseIn(q, regeln, z.vonuhr, z.bisuhr);
        const double dauer = mtDauerInMinuten(z.vonuhr, z.bisuhr) - pause;
        if (pause != 0) {
            z.anzstd = glTimeRound(z.anzstd - pause / 60.0, 6);
            z.pause = stunden(pause);
        }
        z.anzmin = dauer;
        z.anzstdanz = mtStdMinDezFormat(dauer);
    } else {
        z.anzstdanz = mtStdMinDezFormat(z.anzmin);
    }
    // Takes the `zeile` value of the row, not its index, since staff rows refer to that value.
    istzeitVerteilen(s, z.zeile);
}

// Sums the hours of all rows with the same line, person and day, the target row included, so
// `anzstd` must be calculated before. Rows of 4.5 and 3 hours against a target of 8 give `ist`
// 7.5, `fehl` 0.5 and `saldo` -0.5.
void istzeitermitteln(Dauerstapel &s, int personIndex)
{
    if (personIndex < 0 || personIndex >= s.personen.size())
        return;
    Dauerperson &ziel = s.personen[personIndex];
    double summe = 0;
    for (const Dauerperson &p : s.personen)
        if (p.zeile == ziel.zeile && p.persNr.trimmed() == ziel.persNr.trimmed() && p.datum == ziel.datum)
            summe += p.anzstd;
    ziel.ist = glTimeRound(summe, 6);
    ziel.istanz = mtDezInStdMin(ziel.ist);
    ziel.fehl = ziel.soll - ziel.ist > 0 ? ziel.soll - ziel.ist : 0;
    ziel.saldo = ziel.ist - ziel.soll;
}

QString Tageszahlen::text() const
{
    const mtZahlbildform bild(u"##.##");
    return bild(soll) + bild(anwesend) + bild(fehl) + bild(saldo) + sonder1 + sonder2;
}

// Turns minutes into hours with two decimals. Negative missing time becomes 0, while the balance
// keeps its sign: -90 gives -1.5.
Tageszahlen tageszahlen(double sollMin, double anwesendMin, double fehlMin, double saldoMin)
{
    const auto h = [](double m) { return glTimeRound(m / 60.0, 2); };
    Tageszahlen t;
    t.soll = h(sollMin);
    t.anwesend = h(anwesendMin);
    t.fehl = fehlMin < 0 ? 0 : h(fehlMin);
    t.saldo = h(saldoMin);
    return t;
}

Tageszahlen tageszeitkonten(vz::mt::Kontext &kontext, const QString &persAlias, const QString &persNr,
                            const QDate &datum)
{
    const bhTageswerte w =
        bhTageswerte::lesen(bhTagesZeitkontenBerechnen(persNr, datum, QString(20, u' '), 0));
    Tageszahlen t = tageszahlen(w.soll, w.anwesend, w.fehl, w.saldo);
    // Padded to 20 characters so that both ten-character codes can be cut out even when the text
    // is shorter or empty.
    const QString codes = mtSondertag(kontext, persAlias, datum).leftJustified(20, u' ');
    const auto marke = [&kontext](const QString &code) {
        if (code.trimmed().isEmpty())
            return QChar(u' ');
        const QString art = mtZsonbez(kontext, code.trimmed());
        if (art.isEmpty())
            return QChar(u'!');
        // The mark is the 31st character of the text; a shorter text gives a blank, and a code
        // without any text gives "!" above.
        return art.size() > 30 ? art.at(30) : QChar(u' ');
    };
    t.sonder1 = marke(codes.left(10));
    t.sonder2 = marke(codes.mid(10, 10));
    return t;
}

} // namespace vz::stap
