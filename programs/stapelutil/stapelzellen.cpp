/*
 * Carries a changed time or hours cell through the open working cursors: the entry is normalised
 * and checked, written to its row, and the hours that follow from it go to the rows tied to the
 * current work line. The setters reach those rows in one way: `zeilenbedingung` turns the current
 * row of `curStapel` into a filter, and `jedeZeileMit` walks a cursor under it. The current rows
 * are therefore part of the input and have to be set before a call. A refused entry comes back as
 * a `Zellergebnis` with a message, a data error as the error of the `Result`.
 */
#include "programs/stapelutil/stapelzellen.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/stapelutil/stapelkorrektur.h"
#include "programs/stapelutil/stapelpruefung.h"

#include <QList>

#include <functional>

namespace vz::stap {

using vz::db::Condition;
using vz::db::Cursor;
using vz::db::Result;
using vz::db::Session;
using vz::db::Status;

namespace {

Result<Cursor *> offen(Session &s, QLatin1StringView alias)
{
    return s.cursorOrError(QString(alias));
}

// Runs `tun` on every row of `c` that meets `bedingung` (filter taken off
// and put back, the position put back on its record).
Status jedeZeileMit(Cursor &c, const Condition &bedingung, const std::function<Status(Cursor &)> &tun)
{
    // Both are saved before the filter changes, because the walk moves the current row. Callers
    // rely on getting it back: `fahrzeugzeitSetzen` writes the current vehicle row right after
    // such a walk.
    const Condition filter = c.filter();
    const qint64 satz = c.recno();
    Status ergebnis = c.setFilter(bedingung);
    if (ergebnis)
        ergebnis = c.first();
    // No callback used here writes the column that the condition tests (`id_disp` or `disp_ts`),
    // so no row leaves the filter during the walk. Keep to that when adding one.
    for (; ergebnis && !c.eof(); ergebnis = c.skip())
        if (Status st = tun(c); !st) {
            ergebnis = st;
            break;
        }
    // The restore runs after a failure too, but its own error counts only when the walk went well,
    // so the caller sees the first cause.
    if (Status st = c.setFilter(filter); !st && ergebnis)
        ergebnis = st;
    if (satz > 0)
        if (Status st = c.go(satz); !st && ergebnis)
            ergebnis = st;
    return ergebnis;
}

// With six places the minutes can be had back from the hours: 100 minutes give 1.666667, and 60
// times that is 100.00002.
double stundenAusMinuten(int minuten)
{
    return glTimeRound(minuten / 60.0, 6);
}

// Only `satzart` "M" goes by `buchmodusmas`, any other kind by `buchmodusfuhr`. The minutes
// setting can only narrow the choice: in another mode than `kModusAuftragszeit` a row stays out
// whatever its `anzmin`.
bool folgtZeile(const Stapeleinstellungen &e, const Cursor &fahrzeug)
{
    const bool maschine = fahrzeug.trimmedText("satzart") == QLatin1String("M");
    const QString &modus = maschine ? e.buchmodusmas : e.buchmodusfuhr;
    if (modus != kModusAuftragszeit)
        return false;
    return !e.nurFahrzeugeMitMinutenFolgen || fahrzeug.number("anzmin") > 0;
}

bool personenFolgen(const Stapeleinstellungen &e)
{
    return e.buchmodus == kModusZeitraum || e.personenFolgenZeilenzeiten;
}

} // namespace

QString uhrzeitEingabe(const QString &text)
{
    // The empty time has to be caught before the blanks are filled, or "  :  " would turn into
    // midnight, "00:00". Filling works on both sides of the colon: " 7:5 " becomes "07:50", not
    // "07:05".
    if (text.trimmed() == QLatin1String(":"))
        return text;
    QString t = text;
    t.replace(u' ', u'0');
    return t;
}

Condition zeilenbedingung(Session &sitzung, Generation generation)
{
    // The key is read at the time of the call. Once `curStapel` has moved, a condition built
    // earlier still means the former line and has to be built again.
    const Cursor *zeile = sitzung.cursor(QString(kCurStapel));
    if (!zeile || !zeile->onRow())
        return Condition::eq(QStringLiteral("id_disp"), -1);
    if (generationsregeln(generation).bindungUeberZeitstempel)
        return Condition::eq(QStringLiteral("disp_ts"), zeile->value(QStringLiteral("disp_ts")));
    return Condition::eq(QStringLiteral("id_disp"), zeile->value(QStringLiteral("id")));
}

Result<Zellergebnis> zeilenzeitSetzen(Session &sitzung, Generation generation, const Stapeleinstellungen &e,
                                      const Dauerquellen &quellen, bool bis, const QString &eingabe)
{
    auto zeile = offen(sitzung, kCurStapel);
    auto pers = offen(sitzung, kCurPers);
    auto fuma = offen(sitzung, kCurFuma);
    if (!zeile || !pers || !fuma)
        return !zeile ? zeile.error() : !pers ? pers.error() : fuma.error();
    Cursor &z = **zeile;
    if (!z.onRow())
        return Zellergebnis{};
    const QString zeit = uhrzeitEingabe(eingabe);
    // The check stands before the first write, so a refused entry leaves the cursors as they were.
    if (const Pruefergebnis p = checkuhrzeit(zeit); !p.ok)
        return Zellergebnis{false, p.meldung};

    const QString feld = bis ? QStringLiteral("dispbisuhr") : QStringLiteral("dispvonuhr");
    const QString andererFeld = bis ? QStringLiteral("dispvonuhr") : QStringLiteral("dispbisuhr");
    const QString eigenes = bis ? QStringLiteral("bisuhr") : QStringLiteral("vonuhr");
    const QString anderes = bis ? QStringLiteral("vonuhr") : QStringLiteral("bisuhr");
    const Condition linie = zeilenbedingung(sitzung, generation);
    const bool folgen = personenFolgen(e);

    // This comes before the duration step, which reads `vonuhr` and `bisuhr` of these rows back
    // from the cursor and would otherwise count with the old time.
    if (folgen)
        if (Status st = jedeZeileMit(**pers, linie, [&](Cursor &c) { return c.replace(eigenes, zeit); }); !st)
            return st.error();
    if (Status st = z.replace(feld, zeit); !st)
        return st.error();
    const QString andere = z.text(andererFeld);
    // Without both times there is no span: the new time stays stored and the hours keep their
    // former value.
    if (uhrzeitLeer(zeit) || uhrzeitLeer(andere))
        return Zellergebnis{};

    const QString von = z.text("dispvonuhr"), bisZeit = z.text("dispbisuhr");
    // the line with its staff rows, for the duration step of this line
    Dauerstapel stapel;
    // A batch of one line, to which the staff rows below are tied by the same `zeile` 1. From
    // 07:00 to 15:30 its `anzstd` starts as 510 / 60 = 8.5 hours.
    Dauerzeile dz;
    dz.zeile = 1;
    dz.vonuhr = von;
    dz.bisuhr = bisZeit;
    dz.anzmin = z.number("dispanzmin");
    dz.anzstd = stundenAusMinuten(mtDauerInMinuten(von, bisZeit));
    dz.pause = z.number("pause");
    stapel.zeilen.append(dz);
    if (Status st = jedeZeileMit(**pers, linie, [&](Cursor &c) {
            Dauerperson p;
            p.zeile = 1;
            p.persNr = c.text("pers_nr");
            p.datum = c.date("datum");
            p.vonuhr = c.text("vonuhr");
            p.bisuhr = c.text("bisuhr");
            p.anzmin = c.number("anzmin");
            p.anzstd = c.number("anzstd");
            stapel.personen.append(p);
            return Status{};
        });
        !st)
        return st.error();
    zeiledauerermitteln(stapel, 0, generation, e, quellen);
    const Dauerzeile &neu = stapel.zeilen.first();
    if (Status st = z.replace(vz::db::RowValues{{QStringLiteral("dispanzstd"), neu.anzstd},
                                                {QStringLiteral("dispanzmin"), qRound(neu.anzmin)},
                                                {QStringLiteral("dispanzstdanz"), neu.anzstdanz},
                                                {QStringLiteral("pause"), neu.pause}});
        !st)
        return st.error();

    // The edited time is in the staff rows already, so only the other one is missing. The hours
    // are the line's; the copies in `stapel.personen` only feed the calculation.
    const vz::db::RowValues uebernahme{{anderes, z.text(andererFeld)},
                                       {QStringLiteral("anzstd"), neu.anzstd},
                                       {QStringLiteral("anzstdanz"), neu.anzstdanz}};
    if (folgen)
        if (Status st = jedeZeileMit(**pers, linie, [&](Cursor &c) { return c.replace(uebernahme); }); !st)
            return st.error();
    if (Status st = jedeZeileMit(**fuma, linie, [&](Cursor &c) {
            if (!folgtZeile(e, c))
                return Status{};
            return c.replace(vz::db::RowValues{{QStringLiteral("vonuhr"), von},
                                               {QStringLiteral("bisuhr"), bisZeit},
                                               {QStringLiteral("anzstd"), neu.anzstd},
                                               {QStringLiteral("anzstdanz"), neu.anzstdanz}});
        });
        !st)
        return st.error();
    return Zellergebnis{};
}

Result<Zellergebnis> fahrzeugzeitSetzen(Session &sitzung, Generation generation, const Stapeleinstellungen &e,
                                        bool bis, const QString &eingabe)
{
    auto fuma = offen(sitzung, kCurFuma);
    if (!fuma)
        return fuma.error();
    Cursor &f = **fuma;
    if (!f.onRow())
        return Zellergebnis{};
    const QString zeit = uhrzeitEingabe(eingabe);
    if (const Pruefergebnis p = checkuhrzeit(zeit); !p.ok)
        return Zellergebnis{false, p.meldung};
    const QString feld = bis ? QStringLiteral("bisuhr") : QStringLiteral("vonuhr");
    // The walk ends on the row it started from, so the writes below still meet the edited vehicle
    // row.
    if (!bis && e.buchmodus == kModusZeitraum)
        if (Status st = jedeZeileMit(f, zeilenbedingung(sitzung, generation),
                                     [&](Cursor &c) { return c.replace(feld, zeit); });
            !st)
            return st.error();
    if (Status st = f.replace(feld, zeit); !st)
        return st.error();
    const QString von = f.text("vonuhr"), bisZeit = f.text("bisuhr");
    if (uhrzeitLeer(von) || uhrzeitLeer(bisZeit))
        return Zellergebnis{};
    const double stunden = stundenAusMinuten(mtDauerInMinuten(von, bisZeit));
    if (Status st = f.replace(vz::db::RowValues{{QStringLiteral("anzstd"), stunden},
                                                {QStringLiteral("anzstdanz"), mtDezInStdMin(stunden)}});
        !st)
        return st.error();
    return Zellergebnis{};
}

Result<Zellergebnis> fahrzeugstundenSetzen(Session &sitzung, const Stapeleinstellungen &e, double wert)
{
    auto fuma = offen(sitzung, kCurFuma);
    if (!fuma)
        return fuma.error();
    Cursor &f = **fuma;
    if (!f.onRow())
        return Zellergebnis{};
    // In the decimal view the figure is stored as typed and `anzstdanz` is left alone.
    if (e.zeitansicht == 0) {
        if (Status st = f.replace(QStringLiteral("anzstd"), wert); !st)
            return st.error();
        return Zellergebnis{};
    }
    // the time engine shows its message on a figure it refuses and gives 0
    const int minuten = mtDezZeitInMin(wert);
    // A typed 7.30 means 7 hours 30 minutes: 450 minutes, stored as 7.5 hours, with 7.30 kept as
    // the shown figure. When the minutes are 0, both figures become 0, so a refused entry does not
    // stay visible.
    const double stunden = stundenAusMinuten(minuten);
    if (Status st = f.replace(vz::db::RowValues{{QStringLiteral("anzstd"), stunden},
                                                {QStringLiteral("anzstdanz"), minuten == 0 ? 0.0 : wert}});
        !st)
        return st.error();
    return Zellergebnis{};
}

Result<double> stapelsumme(Session &sitzung)
{
    auto zeile = offen(sitzung, kCurStapel);
    if (!zeile)
        return zeile.error();
    double summe = 0;
    // The empty condition lifts the caller's filter for the sum, so lines hidden at the moment
    // count too.
    if (Status st = jedeZeileMit(**zeile, {}, [&](Cursor &c) {
            summe += c.number("dispanzstd");
            return Status{};
        });
        !st)
        return st.error();
    return summe;
}

Status istzeitSetzen(Session &sitzung, Generation generation, double summe)
{
    auto pers = offen(sitzung, kCurPers);
    if (!pers)
        return pers.error();
    // Rounded before the comparison below, so that a second call with the same total finds equal
    // figures. `istanz` comes from the unrounded sum: 37.5 hours are shown as 37.30.
    const double ist = glTimeRound(summe, 2);
    const double istanz = glTimeRound(mtDezInStdMin(summe), 2);
    return jedeZeileMit(**pers, zeilenbedingung(sitzung, generation), [&](Cursor &c) {
        if (c.number("ist") == ist && c.number("istanz") == istanz)
            return Status{};
        return c.replace(vz::db::RowValues{{QStringLiteral("ist"), ist}, {QStringLiteral("istanz"), istanz}});
    });
}

} // namespace vz::stap
