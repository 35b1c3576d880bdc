// The quick entry's reading of a person's bookings on both engines: the
// person's rows of the range only (other persons' rows of the same days, rows
// outside the range), each with its disposition, activity, object, overtime
// and at most six vehicle rows; the same rows whether the range is read day by
// day in one piece, in several pieces, or as an open range; the order filter;
// and the working cursor the form keeps them in.

#include "tests/programs/bhtest.h"

#include "platform/db/cursor.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/schnellerfassungliste.h"

using namespace vz::db;
using namespace vz::buch;
using vz::test::BhTest;

namespace {

// One row of auftpers. The running number defaults to 1 and is passed only where a person is
// booked a second time on the same disposition.
RowValues pers(const char *auft, int disp, const char *person, const QDate &tag, double std, int lfd = 1)
{
    return {{QStringLiteral("auft_nr"), QString::fromLatin1(auft)}, {QStringLiteral("disp_nr"), disp},
            {QStringLiteral("pers_nr"), QString::fromLatin1(person)}, {QStringLiteral("lfd_nr"), lfd},
            {QStringLiteral("dispdat"), tag}, {QStringLiteral("anzstd"), std},
            {QStringLiteral("vonuhr"), QStringLiteral("07:00")}};
}

// The plan number is derived from the disposition number, 4 giving 40, so an expected text shows
// at once whether a booking was joined to its own disposition.
RowValues disp(const char *auft, int nr, const QDate &tag, const char *aart, const char *obje)
{
    return {{QStringLiteral("auft_nr"), QString::fromLatin1(auft)}, {QStringLiteral("disp_nr"), nr},
            {QStringLiteral("dispdat"), tag}, {QStringLiteral("aart_nr"), QString::fromLatin1(aart)},
            {QStringLiteral("obje_nr"), QString::fromLatin1(obje)}, {QStringLiteral("plan_nr"), nr * 10},
            {QStringLiteral("text"), QStringLiteral("Text %1").arg(nr)}};
}

// The index sets number, hours and kilometres together: 3 gives LKW3 with 3 hours and 30
// kilometres. A vehicle in the wrong slot or with another's values is therefore visible in the
// text.
RowValues fuma(const char *auft, int disp, int i)
{
    return {{QStringLiteral("auft_nr"), QString::fromLatin1(auft)}, {QStringLiteral("disp_nr"), disp},
            {QStringLiteral("satzart"), QStringLiteral("F")}, {QStringLiteral("fuma_nr"), QStringLiteral("LKW%1").arg(i)},
            {QStringLiteral("lfd_nr"), 1}, {QStringLiteral("anzstd"), double(i)}, {QStringLiteral("km"), 10.0 * i}};
}

const QDate kTag(2026, 3, 16);

class VeauftffListeLesen : public BhTest {
protected:
    // These are the seven tables that SetUp fills.
    QStringList tabellen() const override
    {
        return {QStringLiteral("auftpers"), QStringLiteral("auftdisp"), QStringLiteral("auftfuma"),
                QStringLiteral("aart"), QStringLiteral("obje"), QStringLiteral("fuma"), QStringLiteral("zeitwert")};
    }
    void SetUp() override
    {
        // A skip or fatal failure in the base only returns from the base's own SetUp. Without the
        // check after it, the rows would be saved although the setup had already given up.
        BhTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // P1: A1/1 on the 16th (seven vehicles, overtime), A1/2 on the 16th
        // twice (two running numbers), A2/3 on the 1st of January, A1/4 on
        // 16 June; P2 on the same days (A1/5 with a vehicle); P1 before the range
        speichern(QStringLiteral("auftdisp"),
                  {disp("A1", 1, kTag, "T1", "O1"), disp("A1", 2, kTag, "T1", "X9"), disp("A2", 3, QDate(2026, 1, 1), "T2", ""),
                   disp("A1", 4, QDate(2026, 6, 16), "T1", "O1"), disp("A1", 5, kTag, "T1", "O1"),
                   disp("A1", 6, QDate(2025, 12, 31), "T1", "O1")});
        speichern(QStringLiteral("auftpers"),
                  {pers("A1", 1, "P1", kTag, 4), pers("A1", 2, "P1", kTag, 2), pers("A1", 2, "P1", kTag, 1, 2),
                   pers("A2", 3, "P1", QDate(2026, 1, 1), 8), pers("A1", 4, "P1", QDate(2026, 6, 16), 3),
                   pers("A1", 5, "P2", kTag, 9), pers("A1", 6, "P1", QDate(2025, 12, 31), 5)});
        QList<RowValues> fz;
        // Seven vehicles are one more than a booking may return, so the limit of six is really
        // reached.
        for (int i = 1; i <= 7; ++i)
            fz << fuma("A1", 1, i);
        // The other person's booking of the same day has a vehicle too, which must not turn up
        // among P1's rows.
        fz << fuma("A1", 5, 1);
        speichern(QStringLiteral("auftfuma"), fz);
        // Only LKW1 has a master row, so it is the only vehicle expected with a name behind its
        // kilometres.
        speichern(QStringLiteral("fuma"), {{{QStringLiteral("satzart"), QStringLiteral("F")},
                                            {QStringLiteral("fuma_nr"), QStringLiteral("LKW1")},
                                            {QStringLiteral("bez1"), QStringLiteral("Kipper")}}});
        speichern(QStringLiteral("aart"), {{{QStringLiteral("aart_nr"), QStringLiteral("T1")}, {QStringLiteral("bez"), QStringLiteral("Mähen")}}});
        speichern(QStringLiteral("obje"), {{{QStringLiteral("obje_nr"), QStringLiteral("O1")}, {QStringLiteral("bez"), QStringLiteral("Park")}}});
        // The second row is P2's overtime under the key of A1/2, a disposition P1 is booked on
        // that same day. A read that ignored the person would give P1 45 there instead of the
        // expected 0.
        speichern(QStringLiteral("zeitwert"),
                  {{{QStringLiteral("pers_nr"), QStringLiteral("P1")}, {QStringLiteral("datum"), kTag},
                    {QStringLiteral("zkto_nr"), QStringLiteral("0200")}, {QStringLiteral("wert"), 30},
                    {QStringLiteral("auft_nr"), buchungsschluessel(QStringLiteral("A1"), 1)}},
                   {{QStringLiteral("pers_nr"), QStringLiteral("P2")}, {QStringLiteral("datum"), kTag},
                    {QStringLiteral("zkto_nr"), QStringLiteral("0200")}, {QStringLiteral("wert"), 45},
                    {QStringLiteral("auft_nr"), buchungsschluessel(QStringLiteral("A1"), 2)}}});
    }

    // The rows read, one text each: order/disposition/running number, date,
    // hours, activity and name, object and name, plan, overtime, vehicles.
    QStringList lesen(const QDate &von, const QDate &bis, const QString &auftrag = {})
    {
        Listenabfrage a;
        a.pers_nr = QStringLiteral("P1");
        a.von = von;
        a.bis = bis;
        // This must be the account of the zeitwert rows in SetUp, or the overtime of 30 would not
        // be found.
        a.mehrKonto = QStringLiteral("0200");
        a.auft_nr = auftrag;
        auto r = buchungenLesen(form(), a);
        // An ASSERT cannot be used in a function that returns a value. A failed read therefore
        // records the failure here and returns an empty list, which alone would look right to the
        // case without bookings.
        EXPECT_TRUE(r.ok()) << (r ? "" : r.error().text.toStdString());
        QStringList out;
        if (r)
            for (const Gelesenebuchung &g : *r) {
                QStringList fz;
                for (const Listenfahrzeug &f : g.b.fahrzeuge)
                    fz << f.fuma_nr.trimmed() + u':' + QString::number(f.anzstd) + u':' + QString::number(f.km) +
                              (f.bez1.trimmed().isEmpty() ? QString() : u':' + f.bez1.trimmed());
                // Empty values leave their separating blanks, so the number of blanks in an
                // expected text counts. The strings are trimmed so that one text can serve both
                // engines whatever padding they return.
                out << QStringLiteral("%1/%2/%3 %4 %5 %6 %7 %8 %9 plan %10 mehr %11 [%12]")
                           .arg(g.b.auft_nr)
                           .arg(g.disp_nr)
                           .arg(g.lfd_nr)
                           .arg(g.b.datum.toString(Qt::ISODate))
                           .arg(g.b.anzstd)
                           .arg(g.b.aart_nr.trimmed(), g.b.aart_bez.trimmed(), g.b.obje_nr.trimmed(), g.b.obje_bez.trimmed())
                           .arg(g.b.plan_nr)
                           .arg(g.b.mehr)
                           .arg(fz.join(u','));
            }
        return out;
    }
};

TEST_P(VeauftffListeLesen, ThePersonsRowsOfTheRangeWithTheirDispositionsOvertimeAndSixVehicles)
{
    // LKW7 is saved for this booking but cut off by the limit. The 30 is the value saved in
    // zeitwert under the key of A1/1.
    const QString a1 = QStringLiteral("A1/1/1 2026-03-16 4 T1 Mähen O1 Park plan 10 mehr 30 "
                                      "[LKW1:1:10:Kipper,LKW2:2:20,LKW3:3:30,LKW4:4:40,LKW5:5:50,LKW6:6:60]");
    // The disposition names object X9, which has no row in obje, and the expected text has neither
    // number nor name for it. The booking itself is still returned.
    const QString a2 = QStringLiteral("A1/2/1 2026-03-16 2 T1 Mähen   plan 20 mehr 0 []");
    const QString a2b = QStringLiteral("A1/2/2 2026-03-16 1 T1 Mähen   plan 20 mehr 0 []");
    // Activity T2 has no row in aart either, yet its number stays and only the name is empty,
    // unlike the object number above.
    const QString a3 = QStringLiteral("A2/3/1 2026-01-01 8 T2    plan 30 mehr 0 []");
    const QString a4 = QStringLiteral("A1/4/1 2026-06-16 3 T1 Mähen O1 Park plan 40 mehr 0 []");
    // The lists are compared with their order: by date first, and within the 16th of March by
    // disposition and running number.
    const QStringList jahr{a3, a1, a2, a2b, a4};
    struct Fall {
        const char *name;
        QDate von, bis;
        QStringList erwartet;
    } faelle[] = {
        {"one day", kTag, kTag, {a1, a2, a2b}},
        {"one piece", QDate(2026, 3, 1), QDate(2026, 3, 31), {a1, a2, a2b}},
        {"several pieces", QDate(2026, 1, 1), QDate(2026, 12, 31), jahr},
        {"open start", QDate(), QDate(2026, 12, 31), QStringList{QStringLiteral("A1/6/1 2025-12-31 5 T1 Mähen O1 Park plan 60 mehr 0 []")} + jahr},
        {"range beyond the day-by-day reading", QDate(2000, 1, 1), QDate(2026, 12, 31),
         QStringList{QStringLiteral("A1/6/1 2025-12-31 5 T1 Mähen O1 Park plan 60 mehr 0 []")} + jahr},
        {"no booking", QDate(2026, 3, 17), QDate(2026, 3, 20), {}},
    };
    // The invalid QDate of the open start sets no lower limit, so the booking of 31 December 2025
    // comes in. The range starting on 1 January 2026 leaves it out by one day. P2's A1/5 appears
    // in no case.
    for (const Fall &f : faelle)
        EXPECT_EQ(lesen(f.von, f.bis), f.erwartet) << f.name;
    // The same year without the filter gives five rows; the order A2 leaves one.
    EXPECT_EQ(lesen(QDate(2026, 1, 1), QDate(2026, 12, 31), QStringLiteral("A2")), QStringList{a3}) << "the order filter";
}

TEST_P(VeauftffListeLesen, TheWorkingCursorKeepsTheRowsWithTheirSlots)
{
    auto c = buchenCursorAnlegen(form(), QStringLiteral("curBuchen"));
    ASSERT_TRUE(c.ok());
    Listenabfrage a;
    a.pers_nr = QStringLiteral("P1");
    a.von = a.bis = kTag;
    a.mehrKonto = QStringLiteral("0200");
    auto r = buchungenLesen(form(), a);
    ASSERT_TRUE(r.ok());
    // The three rows are A1/1 and the two running numbers of A1/2. The assertion guards the access
    // to row 0 that follows.
    ASSERT_EQ(r->size(), 3);
    (*r)[0].b.satzid = 1;
    // The record number is set by the caller before appending. The checks below read the cursor
    // without moving it, so they rely on it standing on the new row.
    ASSERT_TRUE(buchungAnhaengen(**c, r->at(0), QStringLiteral("P1")).ok());
    EXPECT_EQ((*c)->value(QStringLiteral("satzid")).toInt(), 1);
    EXPECT_EQ((*c)->value(QStringLiteral("auft_nr")).toString().trimmed(), QStringLiteral("A1"));
    // The vehicle list is spread over numbered columns: fuma_nr6 holds the sixth vehicle and
    // anzkm2 the kilometres of the second, 10 * 2 = 20.
    EXPECT_EQ((*c)->value(QStringLiteral("fuma_nr6")).toString().trimmed(), QStringLiteral("LKW6"));
    EXPECT_DOUBLE_EQ((*c)->value(QStringLiteral("anzkm2")).toDouble(), 20);
    EXPECT_DOUBLE_EQ((*c)->value(QStringLiteral("mehr")).toDouble(), 30);
    EXPECT_EQ((*c)->value(QStringLiteral("plan_nr")).toInt(), 10);
    // The order named buchen_1 must still be the active one after a row has been appended.
    EXPECT_EQ((*c)->order(), QStringLiteral("buchen_1"));
}

// Both tests run once per engine, four runs in all, with the same expected values; engineName
// supplies the suffix that tells them apart.
INSTANTIATE_TEST_SUITE_P(Engines, VeauftffListeLesen, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
