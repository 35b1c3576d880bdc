// The time lines of a batch on both engines: device values to whole minutes,
// surcharges and absences as day values beside the values of bookings, the
// day differences of the persons with their zero and empty-account rules.

#include "tests/programs/mttest.h"

#include "programs/mtutil/mtzeitwert.h"
#include "programs/stapelutil/stapelzeiten.h"

using namespace vz::db;
using namespace vz::stap;
using vz::test::MtTest;
using vz::test::R;

namespace {

// Checks how minutes get from device readings, surcharges, absences and person totals into the
// rows of `zeitwert`. The two plain tests cover pure conversions, and the fixture tests run
// against a database once per engine. Each of those seeds rows, refreshes the buffered cursor,
// calls a booking function and compares what a fresh query returns. A row with an empty `auft_nr`
// is the day value of a person, date and account; a row with one belongs to a booking and has to
// survive every step unchanged. All rows and lines share this one date, so they differ only by
// person, account and `auft_nr`.
const QDate D(2026, 3, 17);

// Leaving out `auft` makes the row a day value, the kind the booking functions may replace or
// delete; passing one makes it a booking's value, which must stay as seeded.
RowValues wert(const char *pers, const QDate &datum, const char *konto, double minuten, const char *auft = "",
               const char *text = "")
{
    return R({{"pers_nr", pers}, {"datum", datum}, {"zkto_nr", konto}, {"wert", minuten}, {"auft_nr", auft},
              {"status", 1}, {"text", text}});
}

// The text stays unset, so a note on a stored row can come only from the clock times or from a
// text that was already there.
Stapelzeit zeit(const char *pers, const char *konto, int minuten, const char *von = "", const char *bis = "",
                bool gebucht = false, const char *auft = "")
{
    Stapelzeit z;
    z.pers_nr = QString::fromLatin1(pers);
    z.datum = D;
    z.zkto_nr = QString::fromLatin1(konto);
    z.minuten = minuten;
    z.vonuhr = QString::fromLatin1(von);
    z.bisuhr = QString::fromLatin1(bis);
    z.gebucht = gebucht;
    z.auft_nr = QString::fromLatin1(auft);
    return z;
}

TEST(Stapelzeiten, DeviceValuesBecomeWholeMinutesOnce)
{
    struct Fall {
        double wert;
        bool hmm;
        int minuten;
    };
    // With the flag set, the decimals are minutes: 1.30 is 1 h 30 min = 90 and 7.59 is 7 * 60 + 59
    // = 479. Without it they are fractions of an hour: 0.01 * 60 = 0.6 becomes 1, 0.005 * 60 = 0.3
    // becomes 0, and the half in 0.125 * 60 = 7.5 goes up to 8. 7.59 has no exact binary form, so
    // cutting off instead of rounding could lose a minute.
    const Fall faelle[] = {{1.5, false, 90}, {1.30, true, 90},  {8, false, 480},   {8, true, 480},
                           {0.01, false, 1}, {0.005, false, 0}, {-1.5, false, -90}, {-1.30, true, -90},
                           {7.59, true, 479}, {2.2, false, 132}, {0.125, false, 8}};
    for (const Fall &f : faelle)
        EXPECT_EQ(geraetewertInMinuten(f.wert, f.hmm), f.minuten) << f.wert << (f.hmm ? " h,mm" : " h");
}

TEST(Stapelzeiten, TheNoteOfASurcharge)
{
    Stapelzeit z = zeit("P1", "Z", 1, "06:00", "08:00");
    EXPECT_EQ(zeitHinweis(z), QStringLiteral("Hinweis Zeit: 06:00 - 08:00"));
    // One clock time is enough for the range form, and the missing one leaves its place empty,
    // hence the two blanks. The device text, trimmed, is the note once both times are empty.
    z.vonuhr.clear();
    EXPECT_EQ(zeitHinweis(z), QStringLiteral("Hinweis Zeit:  - 08:00"));
    z.bisuhr.clear();
    z.text = QStringLiteral(" Gerätetext ");
    EXPECT_EQ(zeitHinweis(z), QStringLiteral("Gerätetext"));
}

class StapelzeitenDaten : public MtTest {
protected:
    void SetUp() override
    {
        MtTest::SetUp();
        // A skip or fatal failure in the base `SetUp` returns only from that function, so it has
        // to be asked for here before the session is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        zeitwert = &use(*sitzung, QStringLiteral("zeitwert"), CursorOptions::buffered(Buffering::Table));
    }

    // "pers konto auft wert text" of the stored rows.
    QStringList gespeichert()
    {
        // `vz_recno` settles the order of rows with equal keys, and trimming keeps padded columns
        // from making the engines differ. A failed query marks the test as failed and gives an
        // empty list.
        auto r = sitzung->query(Query(QStringLiteral(
            "SELECT \"pers_nr\", \"zkto_nr\", \"auft_nr\", \"wert\", \"text\" FROM {zeitwert} "
            "ORDER BY \"pers_nr\", \"zkto_nr\", \"auft_nr\", \"vz_recno\"")));
        EXPECT_TRUE(r.ok());
        QStringList out;
        if (r)
            for (const auto &z : r->rows)
                out.append(QStringList{z[0].toString().trimmed(), z[1].toString().trimmed(), z[2].toString().trimmed(),
                                       QString::number(z[3].toDouble()), z[4].toString().trimmed()}
                               .join(u'|'));
        return out;
    }

    // Runs `schritt` in one level and saves `zeitwert` in it.
    void inEbene(const std::function<bool()> &schritt)
    {
        // The step only fills the buffered cursor; `tableUpdate` writes it inside this
        // transaction. An assertion that fails on the way leaves the function before the commit.
        Transaction t(*sitzung);
        VZ_ASSERT_OK(t.status());
        ASSERT_TRUE(schritt());
        VZ_ASSERT_OK(sitzung->tableUpdate({QStringLiteral("zeitwert")}, SaveLevel::Caller));
        VZ_ASSERT_OK(t.commit());
    }

    Cursor *zeitwert = nullptr;
};

TEST_P(StapelzeitenDaten, SurchargesAreDayValuesBesideTheBookingsValues)
{
    zeilen("zeitwert", {wert("P1", D, "Z1", 60, "AUF1", "Buchung"), wert("P1", D, "Z2", 30, "", "alt"),
                        wert("P1", D, "Z3", 45), wert("P2", D, "Z1", 10, "AUF2")});
    // The cursor was opened in `SetUp`, before these rows existed.
    VZ_ASSERT_OK(zeitwert->refresh());
    const QList<Stapelzeit> zeilen{
        zeit("P1", "Z1", 90, "06:00", "07:30"), // beside the booking's value, with the note
        zeit("P1", "Z2", 15, "08:00"),          // the day value replaced, its text kept
        zeit("P1", "Z3", 0),                    // 0 deletes the day value
        zeit("P1", "Z4", 0, "", "09:00"),       // 0 without one: a row of 0
        zeit("P2", "Z1", 20, "", "", true),     // booked before: not written, its day still answered
    };
    std::optional<QList<Personentag>> tage;
    inEbene([&] {
        tage = mobZeitBuchen(kontext(), zeilen);
        return tage.has_value();
    });
    // The four lines of P1 give one entry, and P2 is listed although its only line was already
    // booked.
    EXPECT_EQ(*tage, (QList<Personentag>{{QStringLiteral("P1"), D}, {QStringLiteral("P2"), D}}));
    EXPECT_EQ(gespeichert(), (QStringList{"P1|Z1||90|Hinweis Zeit: 06:00 - 07:30", "P1|Z1|AUF1|60|Buchung",
                                          "P1|Z2||15|alt", "P1|Z4||0|Hinweis Zeit:  - 09:00", "P2|Z1|AUF2|10|"}));

    // booking the same lines again changes nothing
    inEbene([&] { return mobZeitBuchen(kontext(), zeilen).has_value(); });
    EXPECT_EQ(gespeichert().size(), 5);
    EXPECT_TRUE(interaction().shown().isEmpty());
}

TEST_P(StapelzeitenDaten, DayDifferencesOnePerPersonAndDay)
{
    zeilen("zeitwert", {wert("P3", D, "ABF", 60, "AUF1"), wert("P3", D, "ABF", 25), wert("P4", D, "MEHR", 5)});
    VZ_ASSERT_OK(zeitwert->refresh());
    auto person = [](const char *nr, double ist, double soll, const char *abf = "ABF", const char *mehr = "MEHR") {
        Tagesdifferenz t;
        t.pers_nr = QString::fromLatin1(nr);
        t.datum = D;
        t.ist = ist;
        t.soll = soll;
        t.zkto_abf = QString::fromLatin1(abf);
        t.zkto_mehr = QString::fromLatin1(mehr);
        return t;
    };
    // The sign of `ist - soll` picks the account, the stored minutes are the rounded absolute
    // value. P3: (7.75 - 8) * 60 = -15 gives 15 on ABF. P4: 0.004 * 60 = 0.24 rounds to 0 on MEHR
    // and removes the 5 there. P7 differs by a trace and so gets a row of 0, while P5 with no
    // difference gets none.
    const QList<Tagesdifferenz> personen{
        person("P1", 8.5, 8),              // 30 minutes overtime
        person("P1", 8.5, 8),              // the same person on another line: once
        person("P2", 7, 8),                // 60 minutes missing
        person("P3", 7.75, 8),             // missing time replaces the day value, not the booking's
        person("P4", 8.004, 8),            // below half a minute: 0 deletes the day value
        person("P5", 8, 8),                // exactly 0: nothing
        person("P6", 9, 8, "ABF", ""),     // overtime without account: not written
        person("P7", 7.999999, 8),         // 0 minutes without a value: a row of 0
    };
    QStringList ausgelassen;
    inEbene([&] { return zeitwertBuchen(kontext(), personen, &ausgelassen); });
    EXPECT_EQ(gespeichert(), (QStringList{"P1|MEHR||30|", "P2|ABF||60|", "P3|ABF||15|", "P3|ABF|AUF1|60|",
                                          "P7|ABF||0|"}));
    // A missing account is reported through this list and does not fail the step, so the other
    // persons are still booked.
    EXPECT_EQ(ausgelassen, QStringList{QStringLiteral("P6 17.03.2026: 60 Minuten Mehrzeit ohne Zeitkonto nicht gebucht")});
}

TEST_P(StapelzeitenDaten, AbsencesAreBookedAsDayValuesWhenTheBatchIsRead)
{
    zeilen("zeitwert", {wert("P1", D, "KRANK", 30, "AUF1")});
    VZ_ASSERT_OK(zeitwert->refresh());
    // `XX99` in `auft_nr` marks a line as an absence, also with trailing blanks. The mark is not
    // stored: the rows below have an empty `auft_nr`.
    QList<Stapelzeit> zeilen{zeit("P1", "KRANK", 480, "", "", false, "XX99"), zeit("P1", "Z1", 15),
                             zeit("P2", "URLAUB", 0, "", "", false, "XX99  ")};
    const auto r = abfkrankbuchen(kontext(), zeilen);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(*r);
    // Booked absences are taken out of the caller's list, which keeps only the ordinary lines.
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(zeilen.front().zkto_nr, QStringLiteral("Z1"));
    EXPECT_EQ(gespeichert(), (QStringList{"P1|KRANK||480|", "P1|KRANK|AUF1|30|", "P2|URLAUB||0|"}));
    // No `inEbene` here: `abfkrankbuchen` saves by itself and must leave nothing pending in the
    // shared cursor.
    EXPECT_FALSE(zeitwert->hasChanges());

    // no absence: nothing written
    EXPECT_EQ(abfkrankbuchen(kontext(), zeilen), std::optional<bool>(false));
    EXPECT_EQ(zeilen.size(), 1);
}

TEST_P(StapelzeitenDaten, AFailedAbsenceSaveKeepsTheLinesAndWritesNothing)
{
    ablehnen(QStringLiteral("zeitwert"), QStringLiteral("INSERT"));
    QList<Stapelzeit> zeilen{zeit("P1", "KRANK", 480, "", "", false, "XX99"), zeit("P1", "Z1", 15)};
    // An empty optional means failure, unlike `false`, which means there was no absence to book.
    EXPECT_FALSE(abfkrankbuchen(kontext(), zeilen).has_value());
    EXPECT_EQ(zeilen.size(), 2);
    // The refused row has to leave the buffer too, or a later save of the same cursor would try to
    // write it again. Level 0 shows that no transaction stays open.
    EXPECT_FALSE(zeitwert->hasChanges());
    EXPECT_EQ(sitzung->transactionLevel(), 0);
    ablehnenBeenden();
    EXPECT_TRUE(gespeichert().isEmpty());
    EXPECT_FALSE(interaction().shown().isEmpty()) << "the refusal is reported";
}

INSTANTIATE_TEST_SUITE_P(Engines, StapelzeitenDaten, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
