// The two forms the vehicle overview opens without arguments, on both
// engines: the costing rows stfukalk (two columns per vehicle of the kind,
// kept buffered over several vehicles until one save or one discard, a
// machine of the same number untouched) and the previous years' costs and
// performance stfumaklvj (read only, per kind, all vehicles or one).

#include "forms/fuhrpark/stfukalk.h"
#include "forms/fuhrpark/stfumaklvj.h"
#include "tests/forms/fuhrparkkostentest.h"

#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/startdienste.h"
#include "platform/uiwidgets/olelistbox.h"

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

// Opens stfukalk and stfumaklvj on a small seeded register in which number K1 is both a vehicle
// and a machine, so a row picked by number alone would show up as a wrong value. The kind travels
// through the shared variable cFumaSatzart, which a test sets before it constructs and opens a
// form. The costing test then types through the form and compares both the displayed pairs and the
// rows read back from fumakalk by SQL. The other test compares the filled list as text.
class FuhrparkVorjahre : public FuhrparkKostenTest {
protected:
    const char *dictionary() const override
    {
        // Static, because the caller receives a bare pointer into this array and uses it after the
        // method has returned.
        static const QByteArray text =
            dictionaryTables({"glprog", "fuma", "fumakalk", "fumaklar", "info", "glrepo", "glregr"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        const auto kalk = [](const char *art, const char *nr, int vornach, double stdsatz) {
            return vz::db::RowValues{{u"satzart"_s, QString::fromLatin1(art)}, {u"fuma_nr"_s, QString::fromLatin1(nr)},
                                     {u"vornach"_s, vornach}, {u"stdsatz"_s, stdsatz}};
        };
        const auto jahr = [](const char *art, const char *nr, int j, double kosten) {
            return vz::db::RowValues{{u"satzart"_s, QString::fromLatin1(art)}, {u"fuma_nr"_s, QString::fromLatin1(nr)},
                                     {u"jahr"_s, j},          {u"ekostbg"_s, kosten},
                                     {u"eleistbg"_s, 2000.0}, {u"anzstd"_s, 12.25},
                                     {u"kmjahr"_s, 5000},     {u"kmanfang"_s, 1000},
                                     {u"kmende"_s, 6000}};
        };
        // The yearly rows are seeded out of order, K2 first and K1's 2024 before its 2023, so the
        // sorted list expected later does not simply mirror the insertion order. K2 gets no
        // costing row.
        return {{u"fuma"_s,
                 {fahrzeug("F", "K1", "Unimog"), fahrzeug("M", "K1", "Bagger"), fahrzeug("F", "K2", "Pritsche")}},
                {u"info"_s, {{{u"jaabdatum"_s, QDate(2026, 12, 31)}}}},
                {u"fumakalk"_s, {kalk("F", "K1", 0, 40), kalk("M", "K1", 0, 77)}},
                {u"fumaklar"_s,
                 {jahr("F", "K2", 2023, 10), jahr("F", "K1", 2024, 1234.5), jahr("F", "K1", 2023, 99),
                  jahr("M", "K1", 2024, 7)}}};
    }
    void TearDown() override
    {
        // The kind lives outside the fixture and would otherwise carry over into the next test.
        cFumaSatzart.clear();
        FuhrparkKostenTest::TearDown();
    }
    // Joins the two columns of one field: "40/45" means 40 in the row with vornach 0 and 45 in the
    // one with vornach 1.
    static QString werte(const stfukalk &f, const char *name)
    {
        return f.feld(0, QString::fromLatin1(name))->wert().toString() + u'/'
               + f.feld(1, QString::fromLatin1(name))->wert().toString();
    }
    // Sets the value first and then has the form take it over for the same column and field; a
    // refusal fails the test.
    static void eingeben(stfukalk &f, int vornach, const char *name, double wert)
    {
        f.feld(vornach, QString::fromLatin1(name))->setWert(wert);
        EXPECT_TRUE(f.uebernehmen(vornach, QString::fromLatin1(name)));
    }
    // Reads the table itself, so values the form still buffers do not appear. The sort over all
    // three key columns makes the text independent of the engine's row order.
    QString kalkulation()
    {
        return gespeichert(u"SELECT \"satzart\", \"fuma_nr\", \"vornach\", \"stdsatz\", \"satzkalk\" FROM {fumakalk} "
                           "ORDER BY \"satzart\", \"fuma_nr\", \"vornach\""_s)
            .join(u" / "_s);
    }
};

TEST_P(FuhrparkVorjahre, TheCostingRowsOfSeveralVehiclesAreSavedTogetherAndTheMachineStays)
{
    cFumaSatzart = u"F"_s;
    stfukalk f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Kalk. Verrechnung"_s);
    EXPECT_FALSE(f.feld(0, u"stdsatz"_s)->isEnabled()) << "no vehicle chosen";
    f.fahrzeugGewaehlt(u"K1"_s);
    EXPECT_TRUE(f.feld(0, u"stdsatz"_s)->isEnabled());
    EXPECT_EQ(werte(f, "stdsatz"), u"40/0"_s) << "the vehicle's row, not the machine's";
    // K1 has no stored row for vornach 1 yet, so 45 exists in the form's buffer alone until the
    // save.
    eingeben(f, 1, "stdsatz", 45);
    f.fahrzeugGewaehlt(u"K2"_s);
    EXPECT_EQ(werte(f, "stdsatz"), u"0/0"_s);
    eingeben(f, 0, "satzkalk", 12.5);
    eingeben(f, 1, "satzkalk", 0); // a zero adds no row
    f.fahrzeugGewaehlt(u"K1"_s);
    EXPECT_EQ(werte(f, "stdsatz"), u"40/45"_s) << "the buffered value of the first vehicle";
    // Taken after the edits but before the save, so the inequality below shows that Speichern
    // changed the table.
    const QString vorher = kalkulation();
    EXPECT_TRUE(f.geaendert());
    ASSERT_TRUE(f.Speichern());
    // Two rows are new, K1 with vornach 1 and K2 with vornach 0. The zero typed for K2 in the
    // second column left none, and the machine still has 77.
    EXPECT_EQ(kalkulation().toStdString(), "F|K1|0|40|0 / F|K1|1|45|0 / F|K2|0|0|12.5 / M|K1|0|77|0");
    EXPECT_NE(kalkulation(), vorher);

    // a discard drops what was typed and shows the stored values
    eingeben(f, 0, "stdsatz", 99);
    EXPECT_TRUE(f.Verwerfen());
    EXPECT_EQ(werte(f, "stdsatz"), u"40/45"_s);
    EXPECT_FALSE(f.geaendert());
    EXPECT_EQ(kalkulation().toStdString(), "F|K1|0|40|0 / F|K1|1|45|0 / F|K2|0|0|12.5 / M|K1|0|77|0");
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    f.Verlassen();

    cFumaSatzart = u"M"_s;
    stfukalk m;
    ASSERT_TRUE(oeffnen(m));
    m.fahrzeugGewaehlt(u"K1"_s);
    // A missing row is displayed as 0: the machine has a stored row for vornach 0 only.
    EXPECT_EQ(werte(m, "stdsatz"), u"77/0"_s);
    m.Verlassen();
}

TEST_P(FuhrparkVorjahre, ThePreviousYearsAreListedPerKindForAllVehiclesOrOne)
{
    cFumaSatzart = u"F"_s;
    stfumaklvj f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Kosten und Leistungen der Vorjahre"_s);
    // Captures the form by reference, so a call reads the list as it is at that moment. The loop
    // relies on the column numbers from SNummer to SKmEnde being consecutive.
    const auto zeilen = [&f] {
        QStringList out;
        for (int i = 0; i < f.oleListbox->ListCount(); ++i) {
            QStringList z;
            for (int s = stfumaklvj::SNummer; s <= stfumaklvj::SKmEnde; ++s)
                z << f.oleListbox->CellText(i, s);
            out << z.join(u'|');
        }
        return out.join(u" / "_s).toStdString();
    };
    // Sorted by number and then by year, with the machine's row left out. The stored 1234.5
    // appears as "1.234,50 €", and the fourth column is empty.
    EXPECT_EQ(zeilen(), "K1|Unimog|2023||99,00 €|2.000,00 €|12,25|5.000|1.000|6.000 / "
                        "K1|Unimog|2024||1.234,50 €|2.000,00 €|12,25|5.000|1.000|6.000 / "
                        "K2|Pritsche|2023||10,00 €|2.000,00 €|12,25|5.000|1.000|6.000");
    // Refills the open list for one number; K2 has a single year, hence one row.
    f.listboxfuellen(u"K2"_s);
    EXPECT_EQ(f.oleListbox->ListCount(), 1);
    f.Verlassen();

    cFumaSatzart = u"M"_s;
    stfumaklvj m;
    ASSERT_TRUE(oeffnen(m));
    EXPECT_EQ(m.oleListbox->ListCount(), 1);
    EXPECT_EQ(m.oleListbox->CellText(0, stfumaklvj::SBez), u"Bagger"_s);
    m.Verlassen();
}

INSTANTIATE_TEST_SUITE_P(Engines, FuhrparkVorjahre, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
