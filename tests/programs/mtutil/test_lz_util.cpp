// The vacation booking into the outside time-clock system over fixture xBase
// tables: the day-plan check (missing day, no account, holiday group, weekday
// flags, accounts following the day plan) and the leave reconciliation (the
// half days planned and taken by kind, the cut-off dates, the rests, the
// warning, the stop by Esc between persons, a missing table).

#include "programs/mtutil/lz_util.h"

#include "platform/db/xbase.h"
#include "platform/ui/interaction.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/tempdir.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace vz::db;

namespace {

// Builds a small outside time-clock system from DBF files in a temporary directory and runs the
// leave functions on it. SetUp() makes the project settings point at that directory and installs a
// scripted dialogue, so messages land in a list that boxes() returns. The functions reach the
// files through an mtAussenZeiterfassung object; zaehler() opens PERS.DBF anew and turns the
// written counters into one line of text. A test that needs other data rewrites a file with
// tabelle() or parameter() and goes on with a new object.
FieldDef n(const char *name, int width, int decimals = 0)
{
    return {QString::fromLatin1(name), FieldType::Numeric, width, decimals, false};
}
FieldDef d(const char *name) { return {QString::fromLatin1(name), FieldType::Date, 0, 0, false}; }
FieldDef l(const char *name) { return {QString::fromLatin1(name), FieldType::Logical, 0, 0, false}; }

// Fields not named stay out of the row, which the tests rely on: an account whose row omits fehsam
// is refused on a Saturday.
RowValues R(std::initializer_list<std::pair<const char *, QVariant>> felder)
{
    RowValues out;
    for (const auto &[name, wert] : felder)
        out.insert(QString::fromLatin1(name), wert);
    return out;
}

// Monday 16.03.2026 ... Sunday 22.03.2026; a holiday of code 7 on Wednesday 18.03. in calendar 2.
class LzUtil : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The global setting points at a member of this fixture, so TearDown() has to clear it
        // before env is destroyed.
        setProjektUmgebung(&env);
        env.set(QStringLiteral("zedatpfad"), dir.path() + QLatin1Char('/'));
        ui.install();
        tabelle("ZKTO.DBF",
                {n("nr", 4), l("kz6"), l("kz7"), l("kz8"), l("fehson"), l("fehmon"), l("fehdie"), l("fehmit"),
                 l("fehdon"), l("fehfre"), l("fehsam"), l("fehsol"), n("fehzgru", 3)},
                {// 10 leave on Monday to Friday, holiday group 1
                 R({{"nr", 10}, {"kz6", true}, {"fehmon", true}, {"fehdie", true}, {"fehmit", true}, {"fehdon", true},
                    {"fehfre", true}, {"fehzgru", 1}}),
                 // 11 special leave 1 following the day plan
                 R({{"nr", 11}, {"kz7", true}, {"fehsol", true}}),
                 // 12 leave and special leave 2 on every day
                 R({{"nr", 12}, {"kz6", true}, {"kz8", true}, {"fehson", true}, {"fehmon", true}, {"fehdie", true},
                    {"fehmit", true}, {"fehdon", true}, {"fehfre", true}, {"fehsam", true}}),
                 // 13 no leave kind, Monday only
                 R({{"nr", 13}, {"fehmon", true}})});
        QList<FieldDef> gruppe{n("nr", 3)};
        for (int i = 1; i <= 30; ++i)
            gruppe.append(n(QStringLiteral("zk%1").arg(i).toLatin1().constData(), 3));
        // Account 10 names group 1, which lists the holiday codes 3 and 7; a holiday with code 7
        // therefore blocks it on that day.
        tabelle("ZGRU.DBF", gruppe, {R({{"nr", 1}, {"zk1", 3}, {"zk2", 7}}), R({{"nr", 2}, {"zk1", 0}, {"zk2", 8}})});
        // int1 in CPAR picks calendar 2, so the 18th is a holiday for these tests and the 19th,
        // entered with the same code in calendar 1, is not.
        tabelle("BKAL.DBF", {n("nr", 3), d("tagdat"), n("zkfei", 3)},
                {R({{"nr", 2}, {"tagdat", QDate(2026, 3, 18)}, {"zkfei", 7}}),
                 R({{"nr", 1}, {"tagdat", QDate(2026, 3, 19)}, {"zkfei", 7}})});
        parameter(false, false, {}, {});
        QList<RowValues> plan;
        auto tag = [](int nr, const QDate &t, int modell, int k11 = 0, int k21 = 0, int k12 = 0) {
            return R({{"nr", nr}, {"tagdat", t}, {"ztagpl", modell}, {"zkfeh11", k11}, {"zkfeh21", k21},
                      {"zkfeh12", k12}});
        };
        for (int i = 0; i < 7; ++i)
            plan.append(tag(4711, QDate(2026, 3, 16).addDays(i), i < 5 ? 1 : 9000));
        plan.append(tag(4712, QDate(2026, 3, 16), 0));
        // person 100: leave before and after the cut-off, special leave, an account in two kinds, unknown accounts
        plan.append(tag(100, QDate(2026, 2, 27), 1, 10, 10));  // before the range
        plan.append(tag(100, QDate(2026, 3, 2), 1, 10, 10));   // one day leave
        plan.append(tag(100, QDate(2026, 3, 3), 1, 10, 11));   // half leave, half special leave 1
        plan.append(tag(100, QDate(2026, 3, 20), 1, 12, 0));   // half leave and special leave 2, after the cut-off
        plan.append(tag(100, QDate(2026, 3, 23), 1, 13, 99));  // no kind, unknown account
        plan.append(tag(100, QDate(2026, 4, 1), 1, 10, 10));   // after the range
        plan.append(tag(200, QDate(2026, 3, 2), 1, 10, 10));
        plan.append(tag(300, QDate(2026, 3, 2), 1, 10, 0));
        tabelle("BPLA.DBF",
                {n("nr", 7), d("tagdat"), n("ztagpl", 4), n("zkfeh11", 4), n("zkfeh21", 4), n("zkfeh12", 4),
                 n("zkfeh22", 4), n("zkfeh13", 4), n("zkfeh23", 4)},
                plan);
        // Person 300 comes first in the file and starts with 9 in tavptg. The 9 shows later
        // whether a run left the person alone, and the position shows whether persons are handled
        // in file order.
        tabelle("PERS.DBF",
                {n("nr", 7), l("abwper"), n("taantg", 5, 1), n("so1antg", 5, 1), n("so2antg", 5, 1), n("tavjtg", 5, 1),
                 n("so1vjtg", 5, 1), n("so2vjtg", 5, 1), n("tavptg", 5, 1), n("so1vptg", 5, 1), n("so2vptg", 5, 1),
                 n("revptg", 5, 1), n("tagntg", 5, 1), n("so1gntg", 5, 1), n("so2gntg", 5, 1), n("regntg", 5, 1)},
                {R({{"nr", 300}, {"taantg", 0.5}, {"tavptg", 9}}), R({{"nr", 100}, {"taantg", 2}, {"so1antg", 1}, {"tavjtg", 1}}),
                 R({{"nr", 200}, {"abwper", true}, {"taantg", 1}})});
    }
    void TearDown() override { setProjektUmgebung(nullptr); }

    void tabelle(const char *datei, const QList<FieldDef> &felder, const QList<RowValues> &zeilen)
    {
        QFile::remove(dir.file(QString::fromLatin1(datei)));
        auto t = XbaseTable::create(dir.file(QString::fromLatin1(datei)), felder, XbaseFamily::FoxPro);
        ASSERT_TRUE(t.ok()) << t.error().text.toStdString();
        for (const RowValues &z : zeilen)
            ASSERT_TRUE((*t)->append(z).ok()) << datei;
    }

    // dat2 and dat8 are what the tests vary; dat9 to dat12 are fixed and give the periods for
    // reconciling a single person: 3 to 31 March, or 1 to 2 March with abwper.
    void parameter(bool log26, bool log25, const QDate &dat2, const QDate &dat8)
    {
        tabelle("CPAR.DBF",
                {n("int1", 3), l("log25"), l("log26"), d("dat2"), d("dat8"), d("dat9"), d("dat10"), d("dat11"),
                 d("dat12")},
                {R({{"int1", 2}, {"log25", log25}, {"log26", log26}, {"dat2", dat2}, {"dat8", dat8},
                    {"dat9", QDate(2026, 3, 3)}, {"dat10", QDate(2026, 3, 31)}, {"dat11", QDate(2026, 3, 1)},
                    {"dat12", QDate(2026, 3, 2)}})});
    }

    // "tavptg so1vptg so2vptg revptg | tagntg so1gntg so2gntg regntg" of an outside person
    QString zaehler(int nr)
    {
        auto t = XbaseTable::open(dir.file(QStringLiteral("PERS.DBF")));
        if (!t)
            return t.error().text;
        auto alle = (*t)->readAll();
        for (const XbaseRecord &r : *alle)
            if (r.values[0].toInt() == nr) {
                // The first four counters cover what is planned in the range, the last four what
                // is taken before the cut-off; each group ends with its rest.
                QStringList a, b;
                for (const char *f : {"tavptg", "so1vptg", "so2vptg", "revptg"})
                    a.append(QString::number(r.values[(*t)->fieldIndex(QLatin1String(f))].toDouble()));
                for (const char *f : {"tagntg", "so1gntg", "so2gntg", "regntg"})
                    b.append(QString::number(r.values[(*t)->fieldIndex(QLatin1String(f))].toDouble()));
                return a.join(u' ') + QStringLiteral(" | ") + b.join(u' ');
            }
        return QStringLiteral("fehlt");
    }

    QStringList boxes() const
    {
        QStringList out;
        for (const auto &s : ui.shown())
            out.append(s.box.text);
        return out;
    }

    vz::test::TempDir dir;
    projektumgebung env;
    vz::ui::ScriptedInteraction ui;
};

} // namespace

TEST_F(LzUtil, DayPlanCheckJudgesBothHalfDays)
{
    struct Fall {
        int konto1, konto2, person;
        QDate tag;
        int ergebnis;
        const char *warum;
    };
    // Account 12 has no holiday group and carries all weekday flags, so it is accepted on Saturday
    // and on the holiday of the 18th, where it also outweighs the unknown account 99.
    const Fall faelle[] = {
        {0, 0, 4711, QDate(2026, 3, 16), 1, "no accounts"},
        {10, 0, 4711, QDate(2026, 3, 16), 0, "leave on a Monday"},
        {0, 10, 4711, QDate(2026, 3, 16), 0, "the second half day alone"},
        {10, 0, 4711, QDate(2026, 3, 21), 1, "Saturday flag off"},
        {12, 0, 4711, QDate(2026, 3, 21), 0, "Saturday flag on"},
        {10, 0, 4711, QDate(2026, 3, 18), 1, "holiday code 7 of group 1 in calendar 2"},
        {10, 0, 4711, QDate(2026, 3, 19), 0, "a holiday of another calendar"},
        {11, 0, 4711, QDate(2026, 3, 17), 0, "follows the day plan: model 1"},
        {11, 0, 4711, QDate(2026, 3, 22), 1, "follows the day plan: model 9000"},
        {11, 0, 4712, QDate(2026, 3, 16), 1, "follows the day plan: no model"},
        {99, 0, 4711, QDate(2026, 3, 16), 1, "an account the table does not hold"},
        {99, 12, 4711, QDate(2026, 3, 18), 0, "one of two is enough"},
    };
    mtAussenZeiterfassung tabellen;
    // One object serves every case, so a result must not depend on where the call before it
    // stopped. 0 means the absence counts on that day for at least one account, 1 that it counts
    // for neither.
    for (const Fall &f : faelle)
        EXPECT_EQ(lzBPLAZktoPruefen(tabellen, f.konto1, f.konto2, f.person, f.tag), f.ergebnis) << f.warum;
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();

    // The plan of 4711 ends on the 22nd. Person 100 does have a row on the 23rd, so the search has
    // to match the person as well as the date.
    EXPECT_EQ(lzBPLAZktoPruefen(tabellen, 10, 0, 4711, QDate(2026, 3, 23)), 2);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Ein Tag wurde nicht in der Planungsdatei gefunden!")});
}

TEST_F(LzUtil, ReconciliationCountsHalfDaysAndWritesTheRests)
{
    mtAussenZeiterfassung tabellen;
    // The entitlement is 2 + 1 + 1 = 4, so the rests are 4 - (2 + 0.5 + 0.5) = 1 planned and 4 -
    // (1.5 + 0.5) = 2 taken. The days of 27 February and 1 April stay out.
    ASSERT_TRUE(syurlb(tabellen, 100, 100, QDate(2026, 3, 1), QDate(2026, 3, 31), true, QDate(2026, 3, 19)));
    // planned: leave 1 + 0.5 + 0.5, special leave 1 0.5, special leave 2 0.5 (account 12 counts in both kinds);
    // taken before 19.03.: leave 1.5, special leave 1 0.5; entitlement 4
    EXPECT_EQ(zaehler(100), QStringLiteral("2 0.5 0.5 1 | 1.5 0.5 0 2"));
    EXPECT_EQ(zaehler(200), QStringLiteral("0 0 0 0 | 0 0 0 0")) << "outside the range";
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();

    // the range 100 to 300: person 300 undershoots its rest; with log25 not warned
    ASSERT_TRUE(syurlb(tabellen, 150, 300, QDate(2026, 3, 1), QDate(2026, 3, 31), true, QDate(2026, 3, 19)));
    EXPECT_EQ(zaehler(200), QStringLiteral("1 0 0 0 | 1 0 0 0"));
    // The old 9 is replaced, not added to. Entitlement 0.5 less 0.5 gives 0, which is not below
    // zero and brings no box even with the warning on.
    EXPECT_EQ(zaehler(300), QStringLiteral("0.5 0 0 0 | 0.5 0 0 0"));
    ASSERT_TRUE(syurlb(tabellen, 300, 300, QDate(2026, 3, 1), QDate(2026, 3, 4), false, QDate(2026, 3, 19)));
    EXPECT_TRUE(boxes().isEmpty()) << "no warning asked for";
    // The two halves of the day sit in fields of different pairs, zkfeh11 and zkfeh23, and still
    // count as 1 day of leave. Against an entitlement of 0.5 that leaves -0.5, which sets off the
    // warning.
    tabelle("BPLA.DBF",
            {n("nr", 7), d("tagdat"), n("ztagpl", 4), n("zkfeh11", 4), n("zkfeh21", 4), n("zkfeh12", 4),
             n("zkfeh22", 4), n("zkfeh13", 4), n("zkfeh23", 4)},
            {R({{"nr", 300}, {"tagdat", QDate(2026, 3, 2)}, {"zkfeh11", 10}, {"zkfeh23", 10}})});
    mtAussenZeiterfassung neu;
    ASSERT_TRUE(syurlb(neu, 300, 300, QDate(2026, 3, 1), QDate(2026, 3, 31), true, QDate(2026, 3, 19)));
    EXPECT_EQ(zaehler(300), QStringLiteral("1 0 0 -0.5 | 1 0 0 -0.5"));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("'Der Resturlaub wurde unterschritten ! Personalnummer: 300 - Bitte "
                                                  "überprüfen Sie den Urlaubsanspruch")});
    parameter(false, true, {}, {});
    mtAussenZeiterfassung still;
    ASSERT_TRUE(syurlb(still, 300, 300, QDate(2026, 3, 1), QDate(2026, 3, 31), true, QDate(2026, 3, 19)));
    // The list is not cleared in between: the 1 is the box of the run before, and a second warning
    // would make it 2.
    EXPECT_EQ(boxes().size(), 1) << "log25 suppresses the warning";
}

TEST_F(LzUtil, CutOffDatesOfTheControlParameters)
{
    struct Fall {
        bool log26;
        QDate dat2, dat8;
        const char *person100, *person200, *warum;
    };
    // The planned figures stay the same in all cases; the cut-off moves the taken ones. In the
    // second case person 100 is cut off at 3 March and the half days of that date are left out, so
    // the cut-off day itself does not count: 1 taken, rest 4 - 1 = 3. For person 200 the 1 March
    // in dat8 leaves 0 taken, where dat2 would have given 1.
    const Fall faelle[] = {
        {false, QDate(2026, 3, 1), QDate(2026, 3, 1), "2 0.5 0.5 1 | 1.5 0.5 0 2", "1 0 0 0 | 1 0 0 0",
         "without log26 every day before today"},
        {true, QDate(2026, 3, 3), QDate(2026, 3, 1), "2 0.5 0.5 1 | 1 0 0 3", "1 0 0 0 | 0 0 0 1",
         "dat2 for ordinary persons, dat8 for abwper"},
        {true, QDate(), QDate(), "2 0.5 0.5 1 | 1.5 0.5 0 2", "1 0 0 0 | 1 0 0 0",
         "empty dates cut off at today"},
        {true, QDate(2026, 12, 31), QDate(2026, 12, 31), "2 0.5 0.5 1 | 1.5 0.5 0 2", "1 0 0 0 | 1 0 0 0",
         "a later date does not pass today"},
    };
    for (const Fall &f : faelle) {
        parameter(f.log26, false, f.dat2, f.dat8);
        mtAussenZeiterfassung tabellen;
        ASSERT_TRUE(syurlb(tabellen, 0, 200, QDate(2026, 3, 1), QDate(2026, 3, 31), false, QDate(2026, 3, 19)));
        EXPECT_EQ(zaehler(100), QString::fromUtf8(f.person100)) << f.warum;
        EXPECT_EQ(zaehler(200), QString::fromUtf8(f.person200)) << f.warum;
    }
}

TEST_F(LzUtil, EscStopsBetweenPersonsAndKeepsThoseDone)
{
    mtAussenZeiterfassung tabellen;
    int gefragt = 0;
    // The question is answered no the first time and yes the second, with one person finished in
    // between. That is 100 although 300 stands first in the file, so persons go by number.
    EXPECT_FALSE(syurlb(tabellen, 0, 999, QDate(2026, 3, 1), QDate(2026, 3, 31), false, QDate(2026, 3, 19),
                        [&] { return ++gefragt == 2; }));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Urlaubsabgleich manuell unterbrochen")});
    EXPECT_EQ(zaehler(100), QStringLiteral("2 0.5 0.5 1 | 1.5 0.5 0 2")) << "the first person is done";
    EXPECT_EQ(zaehler(200), QStringLiteral("0 0 0 0 | 0 0 0 0"));
    EXPECT_EQ(zaehler(300), QStringLiteral("9 0 0 0 | 0 0 0 0"));
}

TEST_F(LzUtil, AMissingTableIsNamedAndNothingIsWritten)
{
    QFile::remove(dir.file(QStringLiteral("BPLA.DBF")));
    mtAussenZeiterfassung tabellen;
    EXPECT_FALSE(syurlb(tabellen, 0, 999, QDate(2026, 3, 1), QDate(2026, 3, 31), true, QDate(2026, 3, 19)));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].contains(QStringLiteral("zebpla"))) << boxes()[0].toStdString();
    // Person 300 lies within the range and still shows the 9, so the missing table is noticed
    // before this counter is written.
    EXPECT_EQ(zaehler(300), QStringLiteral("9 0 0 0 | 0 0 0 0"));
    ui.clear();
    EXPECT_EQ(lzBPLAZktoPruefen(tabellen, 10, 0, 4711, QDate(2026, 3, 16)), 2);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].contains(QStringLiteral("bpla"), Qt::CaseInsensitive)) << boxes()[0].toStdString();
}

TEST_F(LzUtil, OnePersonIsReconciledOverThePeriodOfItsKind)
{
    mtAussenZeiterfassung tabellen;
    // an ordinary person over dat9 to dat10 (from 03.03.), a person with abwper over dat11 to dat12
    ASSERT_TRUE(lzUrlaubAbgleichen(tabellen, 100, QDate(2026, 3, 19)));
    // Starting on 3 March drops the full day of 2 March: leave is 0.5 + 0.5 = 1 and the planned
    // rest 4 - 2 = 2; taken are 0.5 and 0.5, which leaves 3.
    EXPECT_EQ(zaehler(100), QStringLiteral("1 0.5 0.5 2 | 0.5 0.5 0 3"));
    ASSERT_TRUE(lzUrlaubAbgleichen(tabellen, 200, QDate(2026, 3, 19)));
    // dat12 is 2 March and the leave of that day counts, so the end of the period is included; a
    // period starting at dat9 would miss it.
    EXPECT_EQ(zaehler(200), QStringLiteral("1 0 0 0 | 1 0 0 0"));
    EXPECT_EQ(zaehler(300), QStringLiteral("9 0 0 0 | 0 0 0 0"));
    EXPECT_TRUE(lzUrlaubAbgleichen(tabellen, 999, QDate(2026, 3, 19))) << "not in the outside system";
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();
}
