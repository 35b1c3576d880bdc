// The hours of a scanner line's span under both pause rules of the document
// reader and the Opticon one (fixed models, the person's day model), across
// midnight; and the checks that need no table: h.mm entry, vehicle slots,
// duplicate persons.

#include "programs/mtutil/mtzeit.h"
#include "programs/stapelutil/scanpruefung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace vz::stap;

namespace {

// Three weekdays are needed because the rules part at different days: fixed models take a pause on
// the Thursday but not on the Friday or Saturday, the Opticon rule still takes one on the Friday
// and drops it on the Saturday.
const QDate Donnerstag(2026, 3, 19);
const QDate Freitag(2026, 3, 20);
const QDate Samstag(2026, 3, 21);

// A pause counts where the span overlaps von to bis, and takes off at most minuten.
struct Regel {
    const char *von, *bis;
    int minuten;
};
const std::map<QString, Regel> kRegeln{
    {QStringLiteral("0001"), {"12:00", "12:30", 30}},
    {QStringLiteral("FRUEH"), {"09:00", "09:15", 15}},
    {QStringLiteral("NACHT"), {"02:00", "02:45", 45}},
};

// Supplies the two callbacks that zeitenrechnen asks for pauses, so the test runs without a
// database. The lambdas capture nothing and read only the constant table above, so the returned
// copy stays valid.
Dauerquellen quellen()
{
    Dauerquellen q;
    // The date is ignored on purpose: whether a weekday has a pause must be decided by the pause
    // rule under test. A person without a day model gives nullopt, which differs from a model
    // whose codes are empty.
    q.tagesmodellpausen = [](const QString &pers, const QDate &, const QString &) -> std::optional<Pausenregeln> {
        if (pers == u"P1")
            return Pausenregeln{QStringLiteral("0001"), QStringLiteral("FRUEH")};
        if (pers == u"NACHT")
            return Pausenregeln{QStringLiteral("NACHT"), QString()};
        return std::nullopt;
    };
    // Returns minutes, not hours. For P1 from 07:00 to 16:00 the rules 0001 and FRUEH give 30 + 15
    // = 45, so 9 hours become 8.25.
    q.pause = [](const Pausenregeln &r, const QString &von, const QString &bis) {
        double summe = 0;
        for (const QString &code : {r.first, r.second}) {
            // An empty second code, as in the NACHT model, is not in the table and adds nothing.
            const auto it = kRegeln.find(code.trimmed());
            if (it == kRegeln.end())
                continue;
            const Regel &g = it->second;
            // a span past midnight: its part after 00:00 as well
            int schnitt = mtZeitpaarSchnitt(von, bis, QString::fromLatin1(g.von), QString::fromLatin1(g.bis));
            // Times written as HH:mm sort as text, so bis < von marks a span past midnight. From
            // 22:00 to 06:00 the NACHT pause at 02:00 lies in the part after 00:00; its 45 minutes
            // turn 8 hours into 7.25.
            if (mtDauerInMinuten(von, bis) > 0 && bis < von)
                schnitt += mtZeitpaarSchnitt(QStringLiteral("00:00"), bis, QString::fromLatin1(g.von),
                                             QString::fromLatin1(g.bis));
            // The limit applies per rule, after both parts of a night span were added, so one
            // pause cannot take off more than its own minutes.
            summe += std::min(schnitt, g.minuten);
        }
        return summe;
    };
    return q;
}

TEST(Scanzeiten, HoursOfASpanByPauseRule)
{
    // p1 goes in and gelesen1 is expected back. A day model replaces "006" by "0001", or clears it
    // if the person has none; a fixed model stays, even on days when it takes nothing off.
    const struct Fall {
        const char *was;
        Pausenregel regel;
        const char *pers, *von, *bis;
        QDate datum;
        const char *p1;
        double stunden;
        const char *gelesen1; // the pause model in force afterwards
    } faelle[] = {
        {"fixed model on a Thursday", Pausenregel::Pausenmodelle, "P9", "07:00", "16:00", Donnerstag, "0001", 8.5, "0001"},
        {"fixed model on a Friday: no pause", Pausenregel::Pausenmodelle, "P9", "07:00", "16:00", Freitag, "0001", 9.0,
         "0001"},
        {"fixed model on a Saturday: no pause", Pausenregel::Pausenmodelle, "P9", "07:00", "16:00", Samstag, "0001", 9.0,
         "0001"},
        {"fixed model outside the window", Pausenregel::Pausenmodelle, "P9", "13:00", "16:00", Donnerstag, "0001", 3.0,
         "0001"},
        {"past midnight, no model", Pausenregel::Pausenmodelle, "P9", "22:00", "06:00", Donnerstag, "", 8.0, ""},
        {"day model: both rules", Pausenregel::Tagesmodell, "P1", "07:00", "16:00", Donnerstag, "006", 8.25, "0001"},
        {"day model also on a Friday", Pausenregel::Tagesmodell, "P1", "07:00", "16:00", Freitag, "006", 8.25, "0001"},
        {"day model on a Saturday still takes off", Pausenregel::Tagesmodell, "P1", "07:00", "16:00", Samstag, "", 8.25,
         "0001"},
        {"no day model: no pause, models cleared", Pausenregel::Tagesmodell, "P9", "07:00", "16:00", Donnerstag, "006",
         9.0, ""},
        {"day model past midnight", Pausenregel::Tagesmodell, "NACHT", "22:00", "06:00", Donnerstag, "", 7.25, "NACHT"},
        {"Opticon on a weekday", Pausenregel::TagesmodellWerktags, "P1", "07:00", "16:00", Freitag, "", 8.25, "0001"},
        {"Opticon on a Saturday: none, models cleared", Pausenregel::TagesmodellWerktags, "P1", "07:00", "16:00",
         Samstag, "", 9.0, ""},
        {"an empty end", Pausenregel::Pausenmodelle, "P1", "07:00", "  :  ", Donnerstag, "0001", 0, "0001"},
        {"only a colon as start", Pausenregel::Tagesmodell, "P1", ":", "16:00", Donnerstag, "", 0, "0001"},
    };
    const Dauerquellen q = quellen();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // Built anew for each row, so that no pause code left by the row before can reach the next
        // calculation.
        Zeitenrechnung r;
        r.pers_nr = QString::fromLatin1(f.pers);
        r.von = QString::fromLatin1(f.von);
        r.bis = QString::fromLatin1(f.bis);
        r.datum = f.datum;
        r.pausenregel = f.regel;
        r.pause1 = QString::fromLatin1(f.p1);
        const Zeitenergebnis e = zeitenrechnen(r, q);
        EXPECT_DOUBLE_EQ(e.stunden, f.stunden);
        // The model is read even if the span cannot be used: with ":" as start the hours are 0,
        // yet P1's "0001" is in force afterwards.
        EXPECT_EQ(e.pause1.toStdString(), f.gelesen1);
    }
}

// With the output flag the line and each slot holding a vehicle take the
// hours; a result of 0 changes nothing.
TEST(Scanzeiten, ComputedHoursGoToTheLineAndItsVehicles)
{
    // Slot 2 is empty between two filled ones, which shows that the hours reach slot 3 and the
    // loop does not end at the first gap.
    vz::db::RowValues z{{QStringLiteral("dispanzstd"), 2.0}, {QStringLiteral("fm1"), QStringLiteral("12")},
                        {QStringLiteral("fmstd1"), 1.0},     {QStringLiteral("fm2"), QString()},
                        {QStringLiteral("fmstd2"), 0.0},     {QStringLiteral("fm3"), QStringLiteral("7")},
                        {QStringLiteral("fmstd3"), 0.5}};
    // This call has to come first, while the line still holds its 2.0; after the 7.5 it could no
    // longer show that the old hours survive.
    zeitenUebernehmen(z, 0);
    EXPECT_DOUBLE_EQ(z.value(QStringLiteral("dispanzstd")).toDouble(), 2.0);
    zeitenUebernehmen(z, 7.5);
    EXPECT_DOUBLE_EQ(z.value(QStringLiteral("dispanzstd")).toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(z.value(QStringLiteral("fmstd1")).toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(z.value(QStringLiteral("fmstd2")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(z.value(QStringLiteral("fmstd3")).toDouble(), 7.5);
}

TEST(Scanzeiten, HoursAndMinutesEntry)
{
    // The same number is read in two ways: 7.59 is 7 * 60 + 59 = 479 minutes as h.mm, but 7.59 *
    // 60 = 455.4, rounded to 455, as decimal hours.
    const struct Fall {
        double wert;
        bool gueltig;
        int minutenStdMin, minutenDezimal;
    } faelle[] = {{7.59, true, 479, 455}, {7.60, false, 480, 456}, {7.30, true, 450, 438}, {8.0, true, 480, 480},
                  {0.45, true, 45, 27},   {12.99, false, 819, 779}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.wert);
        EXPECT_EQ(stundenMinutenGueltig(f.wert), f.gueltig);
        EXPECT_EQ(stundenInMinuten(f.wert, false), f.minutenDezimal);
        // For an invalid entry such as 7.60, whose minutes part reaches 60, the h.mm conversion is
        // not checked; the decimal reading above holds for it all the same.
        if (f.gueltig) {
            EXPECT_EQ(stundenInMinuten(f.wert, true), f.minutenStdMin);
        }
    }
}

// The vehicle slots of one line.
TEST(Scanzeiten, VehicleSlots)
{
    // Each failing row breaks one limit: 12.5 hours exceed the maximum of 12 but fit the line's
    // 13. In h.mm, 8.30 is 510 minutes against the line's 480, and 7.75 fails for its 75 minutes
    // although the line has 9 hours.
    const struct Fall {
        const char *was;
        double linie;
        const char *fm1;
        const char *fmart1;
        double fmstd1;
        bool stdMin;
        bool ok;
        const char *fmartNachher;
    } faelle[] = {
        {"hours within the line", 8, "12", "F", 8, false, true, "F"},
        {"hours 0", 8, "12", "F", 0, false, false, "F"},
        {"above the maximum", 13, "12", "F", 12.5, false, false, "F"},
        {"above the line's hours", 8, "12", "F", 8.5, false, false, "F"},
        {"8.30 on a line of 8.00 in h.mm", 8.0, "12", "F", 8.30, true, false, "F"},
        {"h.mm past 59 minutes", 9.0, "12", "F", 7.75, true, false, "F"},
        {"a kind without number is cleared, no error", 8, "", "M", 0, false, true, ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // The status starts empty, so an "F" found afterwards was set by the check itself.
        vz::db::RowValues z{{QStringLiteral("dispanzstd"), f.linie},
                            {QStringLiteral("fm1"), QString::fromLatin1(f.fm1)},
                            {QStringLiteral("fmart1"), QString::fromLatin1(f.fmart1)},
                            {QStringLiteral("fmstd1"), f.fmstd1},
                            {QStringLiteral("status"), QString()}};
        // The check also writes into the row: it marks a refused line with "F" and clears a
        // vehicle kind that has no number, which is why the row is read again below.
        EXPECT_EQ(fumatesten(z, 12.0, f.stdMin), f.ok);
        EXPECT_EQ(z.value(QStringLiteral("fmart1")).toString().toStdString(), f.fmartNachher);
        EXPECT_EQ(z.value(QStringLiteral("status")).toString() == u"F", !f.ok);
    }
}

// True means that no person occurs twice. Empty slots are not compared with one another, while
// "P1" and "p1 " count as the same person, whatever their case, trailing blanks or the empty slot
// between them.
TEST(Scanzeiten, DuplicatePersons)
{
    EXPECT_TRUE(perstesten({QStringLiteral("P1"), QStringLiteral("P2"), QString(), QString(), QString()}));
    EXPECT_TRUE(perstesten({QStringLiteral("P1"), QString(), QString(), QString(), QString()}));
    EXPECT_FALSE(perstesten({QStringLiteral("P1"), QString(), QStringLiteral("p1 "), QString(), QString()}));
    // the first ten characters are the number: a lookup's shown text carries the name after them
    EXPECT_FALSE(perstesten({QStringLiteral("P2        Albers"), QStringLiteral("P2        Berg")}));
}

} // namespace
