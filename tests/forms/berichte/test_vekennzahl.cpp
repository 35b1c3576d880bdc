// The key-figure form: the figures of both modes shown through the picture,
// the period of the business year, a recount when a date field is left, on
// both engines.

#include "forms/berichte/vekennzahl.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "tests/support/formdatentest.h"
#include "tests/support/gezeigt.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;
using R = vz::db::RowValues;

namespace {

// Fixture whose seeded rows are chosen so that each expected figure can be counted by hand.
// Changing a seed shifts totals in both tests.
class Kennzahlform : public vz::test::FormDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray d = vz::test::dictionaryTables(
            {"glprog", "auftkopf", "auft", "auftdisp", "auftpers", "auftfuma", "auftarti", "auftrech", "info"});
        return d.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<R> auftraege;
        // 1,234 single orders in progress: the group separator shows
        for (int i = 0; i < 1234; ++i)
            auftraege.append(R{{u"auft_nr"_s, u"E%1"_s.arg(i)}, {u"status"_s, i % 2 ? 2 : 4}});
        // D1 and B1 bring the total of orders to 1,234 + 1 + 1 = 1,236. Both carry `kz`, but B1 is
        // counted as a yard order because of its `rgart`.
        auftraege.append(R{{u"auft_nr"_s, u"D1"_s}, {u"kz"_s, true}, {u"typ"_s, true}, {u"status"_s, 1}});
        auftraege.append(R{{u"auft_nr"_s, u"B1"_s}, {u"rgart"_s, u"B"_s}, {u"kz"_s, true}, {u"status"_s, 5}});
        QList<R> disp;
        // Days 1 to 3 after 30.12.2025 give 31.12.2025, 01.01.2026 and 02.01.2026. One booking
        // thus lies before the business year and two within it.
        for (int i = 1; i <= 3; ++i)
            disp.append(R{{u"auft_nr"_s, u"E1"_s}, {u"disp_nr"_s, i}, {u"dispdat"_s, QDate(2025, 12, 30).addDays(i)}});
        // Both requests enter the total, but the one with status 8 alone counts as rejected. The
        // year-end date 31.12.2026 sets the period the form opens with.
        return {{u"auftkopf"_s, auftraege},
                {u"auft"_s, {R{{u"anfrage_nr"_s, 1}, {u"status"_s, 4}}, R{{u"anfrage_nr"_s, 2}, {u"status"_s, 8}}}},
                {u"auftdisp"_s, disp},
                {u"info"_s, {R{{u"jaabdatum"_s, QDate(2026, 12, 31)}}}}};
    }
    static QString wert(const vekennzahl &f, const char *name)
    {
        // A field name the form does not know is reported as a failure with that name, and an
        // empty text is returned so that the test goes on without touching a null pointer.
        const QLineEdit *e = f.anzeige(QString::fromLatin1(name));
        EXPECT_NE(e, nullptr) << name;
        return e ? e->text() : QString();
    }
};

TEST_P(Kennzahlform, ShowsTheFiguresOfTheBusinessYearAndRecountsWhenADateIsLeft)
{
    vekennzahl f(u"K"_s);
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Kennzahlen"_s);
    EXPECT_EQ(f.getVonDatum->getDatum->datum(), QDate(2026, 1, 1));
    EXPECT_EQ(f.getBisDatum->getDatum->datum(), QDate(2026, 12, 31));
    // "1.234" has five characters, so two blanks fill the width of seven. Checks that only care
    // about the number trim the text first.
    EXPECT_EQ(wert(f, "SayEinzelGesamt"), u"  1.234"_s) << "seven characters, grouped";
    // Odd numbers have status 2 and even ones status 4, 617 of each, so the figure reaches 1,234
    // only if both are counted.
    EXPECT_EQ(wert(f, "sayEinzelInArbeit"), u"  1.234"_s) << "status 2 and 4";
    EXPECT_EQ(wert(f, "sayEinzelAngelegt"), u"      0"_s);
    EXPECT_EQ(wert(f, "SayDaufGesamt").trimmed(), u"1"_s) << "an external standing order";
    EXPECT_EQ(wert(f, "sayBHArbErl").trimmed(), u"1"_s) << "a yard order whatever kz";
    EXPECT_EQ(wert(f, "SayAuftGesamt"), u"  1.236"_s);
    EXPECT_EQ(wert(f, "SayAnfrGesamt").trimmed(), u"2"_s);
    EXPECT_EQ(wert(f, "SayAnfrAbgelehnt").trimmed(), u"1"_s);
    EXPECT_EQ(wert(f, "SayAnfrAngelegt").trimmed(), u"0"_s) << "status 4 only in the total";
    EXPECT_EQ(wert(f, "SayAnzDisp").trimmed(), u"2"_s) << "01.01. and 02.01.2026";
    EXPECT_EQ(f.LabHinweis->caption(), u"Anzahl Buchungen pro Kostenart."_s);
    EXPECT_FALSE(f.anzeige(u"sayfjahrEinzeln"_s)->isVisible()) << "mode K";
    EXPECT_FALSE(f.butweiterabbrechen1->Command1->isVisible());

    // another workstation books; leaving the "von" field unchanged counts again
    ASSERT_TRUE(programm->execute(vz::db::Query(
                    u"INSERT INTO {auftdisp} (\"auft_nr\", \"disp_nr\", \"dispdat\") VALUES ('E2', 1, ?)"_s,
                    {QDate(2026, 6, 1)}))
                    .ok());
    // The field needs the focus first, because the recount hangs on leaving it and not on a
    // changed value.
    f.getVonDatum->getDatum->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f.getVonDatum->getDatum, Qt::Key_Tab);
    QApplication::processEvents();
    // The two bookings in January and the new one of 01.06.2026 make 3.
    EXPECT_EQ(wert(f, "SayAnzDisp").trimmed(), u"3"_s);
    // an emptied "von": every row up to "bis"
    eintippen(f.getVonDatum->getDatum, QString());
    // Without a lower limit the booking of 31.12.2025 comes in as well, hence 4.
    EXPECT_EQ(wert(f, "SayAnzDisp").trimmed(), u"4"_s);
    // an emptied "bis" with a filled "von": nothing
    eintippen(f.getVonDatum->getDatum, u"01.01.2026"_s);
    eintippen(f.getBisDatum->getDatum, QString());
    EXPECT_EQ(wert(f, "SayAnzDisp").trimmed(), u"0"_s);
    EXPECT_TRUE(interaction().shown().isEmpty());
    f.escape();
    EXPECT_TRUE(f.isClosed());
}

TEST_P(Kennzahlform, ModeJShowsTheOrdersThatPassIntoTheNextYear)
{
    // The lower-case letter is deliberate input: it has to open the same mode as J, as the title
    // below shows.
    vekennzahl f(u"j"_s);
    ASSERT_TRUE(oeffnen(f));
    const QList<QWidget *> steuer = vz::test::gezeigteSteuerelemente(f);
    // This mode shows additional fields, so the test also checks that no two controls overlap and
    // that their texts fit.
    EXPECT_EQ(vz::test::ueberlappungen(steuer), QList<std::string>{});
    for (QWidget *w : steuer)
        EXPECT_TRUE(vz::test::zeigtTextGanz(w)) << w->objectName().toStdString();
    EXPECT_EQ(f.windowTitle(), u"Kennzahlen vor Jahresabschluß"_s);
    EXPECT_EQ(f.labAuftrag->caption(), u"Aufträge 2026"_s);
    EXPECT_TRUE(f.labFjahr->isVisible());
    EXPECT_EQ(f.labFjahrJahr->caption(), u"2027"_s);
    EXPECT_TRUE(f.anzeige(u"sayfjahrEinzeln"_s)->isVisible());
    // Orders with status 2 and 4 are still open and all pass on, so the figure equals the total of
    // single orders.
    EXPECT_EQ(wert(f, "sayfjahrEinzeln"), u"  1.234"_s);
    EXPECT_EQ(wert(f, "sayfjahrDauer").trimmed(), u"1"_s);
    EXPECT_EQ(wert(f, "sayfjahrVazido").trimmed(), u"1"_s) << "Arb. erledigt passes on";
    EXPECT_EQ(wert(f, "sayfjahrExtern").trimmed(), u"0"_s);
    f.escape();
}

INSTANTIATE_TEST_SUITE_P(Engines, Kennzahlform, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
