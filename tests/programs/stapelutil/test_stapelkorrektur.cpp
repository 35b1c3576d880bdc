// The working cursors of the mobile batch correction on both engines: their
// layouts and orders, emptying them under the grids' objects, the change
// stand the form's save question reads, and the corrected batch taken from
// them for the save (filters of the detail grids taken off, every row of every
// line, day figures once per person and day).

#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/stapelutil/stapelkorrektur.h"
#include "tests/programs/gldatentest.h"

using namespace vz::db;

namespace {

// Fixture that fills the working cursors by hand through zeile and person, so the tests need no
// stored batch and no reading step. SetUp creates the cursors for each test, and cur reaches them
// by alias.
class Stapelkorrektur : public vz::test::GlDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static because the caller gets a bare pointer into these bytes; a local array would be
        // gone on return.
        static const QByteArray text = vz::test::dictionaryTables({"mob_scan"});
        return text.constData();
    }

    void SetUp() override
    {
        GlDatenTest::SetUp();
        // A skip or a fatal failure inside the base SetUp leaves only that function, so it has to
        // be asked for here before the session is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        sitzung = &current();
        VZ_ASSERT_OK(vz::stap::stapelcursorAnlegen(*sitzung));
    }

    // Hands out the live cursor without a null check, so the alias must be one that SetUp has
    // created. Callers share its position and its filter.
    Cursor &cur(QLatin1StringView alias) { return *sitzung->cursor(QString(alias)); }

    // Day, minutes and batch number are the same for every line; the last test reads the 90
    // minutes back.
    void zeile(int id, const char *von, const char *auft)
    {
        VZ_ASSERT_OK(cur(vz::stap::kCurStapel)
                         .append({{QStringLiteral("id"), id},
                                  {QStringLiteral("dispvonuhr"), QString::fromLatin1(von)},
                                  {QStringLiteral("auft_nr"), QString::fromLatin1(auft)},
                                  {QStringLiteral("dispdat"), QDate(2026, 3, 16)},
                                  {QStringLiteral("dispanzmin"), 90},
                                  {QStringLiteral("stapel"), 7}}));
    }
    void person(int idDisp, const char *pers, const char *name, double ist, double soll, const char *abf)
    {
        VZ_ASSERT_OK(cur(vz::stap::kCurPers)
                         .append({{QStringLiteral("id"), idDisp * 10},
                                  {QStringLiteral("id_disp"), idDisp},
                                  {QStringLiteral("pers_nr"), QString::fromLatin1(pers)},
                                  {QStringLiteral("name"), QString::fromLatin1(name)},
                                  {QStringLiteral("datum"), QDate(2026, 3, 16)},
                                  {QStringLiteral("ist"), ist},
                                  {QStringLiteral("soll"), soll},
                                  {QStringLiteral("zkto_abf"), QString::fromLatin1(abf)},
                                  {QStringLiteral("anzmin"), 90}}));
    }

    Session *sitzung = nullptr;
};

TEST_P(Stapelkorrektur, CursorsHaveTheirLayoutsAndOrders)
{
    for (const QLatin1StringView alias :
         {vz::stap::kCurStapel, vz::stap::kCurPers, vz::stap::kCurFuma, vz::stap::kCurArti, vz::stap::kCurZeit}) {
        const Cursor *c = sitzung->cursor(QString(alias));
        ASSERT_NE(c, nullptr) << alias.data();
        EXPECT_TRUE(c->isWorkingCursor()) << alias.data();
    }
    // Lower-cased first, so the name of the order counts and not its case.
    EXPECT_EQ(cur(vz::stap::kCurStapel).order().toLower(), QStringLiteral("curstap_2"));
    // texts keep their width: a 250-character hint and a 100-character marker fit
    const QString hinweis(250, u'h');
    VZ_ASSERT_OK(cur(vz::stap::kCurStapel).append({{QStringLiteral("id"), 1}, {QStringLiteral("hinweis"), hinweis}}));
    // Reads the row just appended without moving the cursor: append leaves it on the new row, and
    // number() below relies on the same.
    EXPECT_EQ(cur(vz::stap::kCurStapel).text("hinweis"), hinweis);
    // day figures are numbers: a balance wider than "##.##" reads back whole
    person(1, "P9", "Ohne, Bild", 123.25, -104.5, "");
    EXPECT_DOUBLE_EQ(cur(vz::stap::kCurPers).number("ist"), 123.25);
    EXPECT_DOUBLE_EQ(cur(vz::stap::kCurPers).number("soll"), -104.5);
    // Removes the current row, P9. Left in, it would stand between P3 and P2 in the sequence read
    // below.
    VZ_ASSERT_OK(cur(vz::stap::kCurPers).remove());

    // staff rows stand by line, then name; vehicles by line, then number
    person(2, "P2", "Zander, Ute", 0, 0, "");
    // The rows go in as P2, P3, P1, the exact reverse of the expected sequence, so a cursor that
    // kept the entry order would fail.
    person(1, "P3", "Meier, Jan", 0, 0, "");
    person(1, "P1", "Albers, Eva", 0, 0, "");
    Cursor &p = cur(vz::stap::kCurPers);
    VZ_ASSERT_OK(p.first());
    QStringList reihe;
    while (!p.eof()) {
        reihe.append(p.trimmedText("pers_nr"));
        VZ_ASSERT_OK(p.skip());
    }
    EXPECT_EQ(reihe, (QStringList{"P1", "P3", "P2"}));
}

TEST_P(Stapelkorrektur, EmptyingKeepsTheCursorObjectsAndTheStandShowsEdits)
{
    zeile(1, "07:00", "A1");
    person(1, "P1", "Albers, Eva", 0, 0, "");
    const Cursor *vorher = sitzung->cursor(QString(vz::stap::kCurPers));
    VZ_ASSERT_OK(cur(vz::stap::kCurPers).setFilter(Condition::eq(QStringLiteral("id_disp"), 1)));

    // The stand is compared for equality only; its size or direction of change means nothing here.
    // It is taken after the filter is set, so only the edit lies between the two readings.
    const quint64 gelesen = vz::stap::stapelcursorStand(*sitzung);
    EXPECT_EQ(vz::stap::stapelcursorStand(*sitzung), gelesen) << "reading the stand changes nothing";
    // replace writes to the current row, so the cursor has to be put on one first.
    VZ_ASSERT_OK(cur(vz::stap::kCurPers).first());
    VZ_ASSERT_OK(cur(vz::stap::kCurPers).replace(QStringLiteral("vonuhr"), QStringLiteral("07:30")));
    EXPECT_NE(vz::stap::stapelcursorStand(*sitzung), gelesen) << "an edit in a grid is a change";

    VZ_ASSERT_OK(vz::stap::stapelcursorLeeren(*sitzung));
    // Compares addresses, not contents: whoever holds a pointer to the cursor must still hold a
    // valid one after the emptying.
    EXPECT_EQ(sitzung->cursor(QString(vz::stap::kCurPers)), vorher);
    for (const QLatin1StringView alias : {vz::stap::kCurStapel, vz::stap::kCurPers}) {
        auto n = cur(alias).count();
        ASSERT_TRUE(n.ok());
        EXPECT_EQ(*n, 0) << alias.data();
    }
}

TEST_P(Stapelkorrektur, TheCorrectionTakesEveryRowOfEveryLine)
{
    zeile(2, "09:00", "A2");
    zeile(1, "07:00", "A1");
    person(1, "P1", "Albers, Eva", 7.5, 8, "0301      ");
    // P1 stands on both lines with the same day and figures. That gives three staff rows, but only
    // two day figures: one for P1 and one for P2.
    person(2, "P1", "Albers, Eva", 7.5, 8, "0301      ");
    person(2, "P2", "Zander, Ute", 7.5, 7, "");
    Cursor &f = cur(vz::stap::kCurFuma);
    VZ_ASSERT_OK(f.append({{QStringLiteral("id"), 5}, {QStringLiteral("id_disp"), 1}, {QStringLiteral("satzart"), QStringLiteral("F")},
                           {QStringLiteral("fuma_nr"), QStringLiteral("KFZ1")}, {QStringLiteral("km"), 12}}));
    // Only an id and a line, with no vehicle number: the form an empty entry row has in the grid.
    VZ_ASSERT_OK(f.append({{QStringLiteral("id"), 101}, {QStringLiteral("id_disp"), 2}}));
    Cursor &a = cur(vz::stap::kCurArti);
    VZ_ASSERT_OK(a.append({{QStringLiteral("id"), 3}, {QStringLiteral("id_disp"), 2}, {QStringLiteral("arti_nr"), QStringLiteral("M1")},
                           {QStringLiteral("arti_text"), QStringLiteral("Sand")}, {QStringLiteral("menge"), 2.5}}));
    VZ_ASSERT_OK(cur(vz::stap::kCurZeit)
                     .append({{QStringLiteral("pers_nr"), QStringLiteral("P1")}, {QStringLiteral("datum"), QDate(2026, 3, 16)},
                              {QStringLiteral("zkto_nr"), QStringLiteral("0500")}, {QStringLiteral("anzmin"), 45},
                              {QStringLiteral("id_disp"), 2}}));
    // the detail grids show line 1 only
    for (const QLatin1StringView alias : {vz::stap::kCurPers, vz::stap::kCurFuma, vz::stap::kCurArti})
        VZ_ASSERT_OK(cur(alias).setFilter(Condition::eq(QStringLiteral("id_disp"), 1)));

    auto k = vz::stap::korrekturAusCursorn(*sitzung, 7);
    ASSERT_TRUE(k.ok()) << k.error().text.toStdString();
    EXPECT_EQ(k->stapel, 7);
    ASSERT_EQ(k->zeilen.size(), 2);
    EXPECT_EQ(k->zeilen[0].auft_nr, QStringLiteral("A1")) << "lines in from-time order";
    EXPECT_EQ(k->zeilen[1].auft_nr, QStringLiteral("A2"));
    EXPECT_EQ(k->zeilen[0].dispanzmin, 90);
    EXPECT_EQ(k->personen.size(), 3) << "the filter of the staff grid does not hide the other lines";
    ASSERT_EQ(k->fahrzeuge.size(), 2) << "the empty row of the first reading goes to the save too";
    EXPECT_EQ(k->fahrzeuge[0].fuma_nr, QStringLiteral("KFZ1"));
    EXPECT_EQ(k->fahrzeuge[0].km, 12);
    ASSERT_EQ(k->material.size(), 1);
    EXPECT_DOUBLE_EQ(k->material[0].menge, 2.5);
    ASSERT_EQ(k->zeiten.size(), 1);
    EXPECT_EQ(k->zeiten[0].minuten, 45);
    ASSERT_EQ(k->tage.size(), 2) << "one day figure per person and day";
    EXPECT_EQ(k->tage[0].pers_nr, QStringLiteral("P1"));
    EXPECT_DOUBLE_EQ(k->tage[0].ist, 7.5);
    EXPECT_DOUBLE_EQ(k->tage[0].soll, 8);
    // The account keeps its padding, four digits and six blanks, and is compared untrimmed.
    EXPECT_EQ(k->tage[0].zkto_abf, QStringLiteral("0301      "));
    EXPECT_EQ(k->tage[1].pers_nr, QStringLiteral("P2"));

    // the grids' filters are back
    auto n = cur(vz::stap::kCurPers).count();
    ASSERT_TRUE(n.ok());
    EXPECT_EQ(*n, 1);
}

// Runs each test of the fixture once per engine; engineName supplies the suffix of the test names.
INSTANTIATE_TEST_SUITE_P(Engines, Stapelkorrektur, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
