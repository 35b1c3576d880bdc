// The maintenance kinds stwart on both engines: the two families apart, a new
// kind belonging to the open family, a number of either family refused, the
// colour chosen, kept and shown, and the form opened by name.

#include "forms/fuhrpark/kostenformen.h"
#include "forms/fuhrpark/stwart.h"
#include "tests/forms/fuhrparkkostentest.h"

#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "platform/uiwidgets/olelistbox.h"

#include <QLabel>

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

// Runs each test once per engine. The three seeded kinds cover the cases the tests need: two open
// ones, one with a readable colour and one without, and a single staff kind.
class Wartungsarten : public FuhrparkKostenTest {
protected:
    QList<vz::db::SeedRows> seeds() const override
    {
        // Every seeded row repeats after 6, so the 12 entered in the first test can only come from
        // that entry. The designation is decoded as UTF-8 because of the umlaut in Ölwechsel.
        auto wart = [](const char *nr, const char *bez, bool pers, const char *farbe = "") {
            return vz::db::RowValues{{u"wart_nr"_s, QString::fromUtf8(nr)}, {u"bez"_s, QString::fromUtf8(bez)},
                                     {u"perswart"_s, pers}, {u"color"_s, QString::fromLatin1(farbe)}, {u"wdh"_s, 6}};
        };
        return {{u"wart"_s,
                 {wart("TUEV", "Hauptuntersuchung", false, "0,64,128"), wart("OEL", "Ölwechsel", false, "rot"),
                  wart("ARZT", "Betriebsarzt", true)}}};
    }
    void TearDown() override
    {
        // The colour chooser is static and outlives the form. One test installs a lambda that
        // refers to a local variable, so it is taken out here, which also happens when an ASSERT
        // ends the test early.
        stwart::setFarbwahl({});
        FuhrparkKostenTest::TearDown();
    }
    QString wart(const char *wo = "TRUE")
    {
        // The condition replaces %1; the default TRUE reads the whole table. The fixed order makes
        // two readings comparable as plain text, which the refusal test uses to show that nothing
        // changed.
        return gespeichert(QStringLiteral("SELECT \"wart_nr\", \"bez\", \"perswart\", \"color\", \"wdh\" FROM {wart} "
                                          "WHERE %1 ORDER BY \"wart_nr\"")
                               .arg(QString::fromLatin1(wo)))
            .join(u" / "_s);
    }
    static QColor swatch(const stwart &f) { return f.labFarbe->palette().color(QPalette::Window); }
};

TEST_P(Wartungsarten, EachFamilyApartAndANewKindBelongsToTheOpenOne)
{
    {
        // The block destroys the staff form before the open family's form is opened on the same
        // table.
        stwart f(true);
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(f.windowTitle(), u"Terminart"_s);
        EXPECT_EQ(spalte(f.oleListbox, 1), QStringList{u"ARZT"_s});
        ASSERT_TRUE(f.Neu());
        // Typed in lower case and expected as AB1 in the table, so the number is stored in
        // capitals.
        eintippen(f.getNr, u"ab1"_s);
        eintippen(f.getBez, u"Sehtest"_s);
        f.getWdh->setValue(12);
        ASSERT_TRUE(f.Speichern());
    }
    // Start and end are compared separately because the colour between them is not set by this
    // test: AB1|Sehtest|true|, then the colour, then |12.
    EXPECT_TRUE(wart("\"wart_nr\" = 'AB1'").startsWith(u"AB1|Sehtest|true|"_s)) << wart().toStdString();
    EXPECT_TRUE(wart("\"wart_nr\" = 'AB1'").endsWith(u"|12"_s));
    stwart f(false);
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Wartungsarten"_s);
    EXPECT_EQ(spalte(f.oleListbox, 1), (QStringList{u"OEL"_s, u"TUEV"_s})) << "no staff kind";
}

TEST_P(Wartungsarten, ANumberOfEitherFamilyIsRefused)
{
    stwart f(false);
    ASSERT_TRUE(oeffnen(f));
    const QString vorher = wart();
    // ARZT belongs to the staff family, which this form does not list, and TUEV to its own. The
    // lower-case spelling also shows that the check does not depend on how the number was typed.
    for (const char *nr : {"arzt", "TUEV"}) {
        SCOPED_TRACE(nr);
        // Empties the recorded boxes, so that the comparison below sees the message of this round
        // alone.
        interaction().clear();
        ASSERT_TRUE(f.Neu());
        eintippen(f.getNr, QString::fromLatin1(nr));
        eintippen(f.getBez, u"Doppelt"_s);
        EXPECT_FALSE(f.Speichern());
        EXPECT_EQ(boxen(), QStringList{u"Diese Nummer ist bereits angelegt !"_s});
        EXPECT_EQ(wart(), vorher);
        // Drops the refused entry before the next round calls Neu again.
        f.Verwerfen();
    }
}

TEST_P(Wartungsarten, TheColourIsChosenKeptAndShown)
{
    stwart f(false);
    ASSERT_TRUE(oeffnen(f));
    // OEL first: a text that is no colour shows grey
    EXPECT_EQ(f.getNr->text().trimmed(), u"OEL"_s);
    EXPECT_EQ(swatch(f), QColor(212, 208, 200));
    // The list is ordered by number, so row 1 is TUEV, whose text 0,64,128 is read as red, green
    // and blue.
    f.zeileWaehlen(1);
    EXPECT_EQ(swatch(f), QColor(0, 64, 128));
    QColor angeboten;
    // Stands in for the colour dialog: it notes the colour offered as the start and answers with a
    // fixed one. The reference to angeboten holds because the chooser is replaced further down,
    // while the variable still exists.
    stwart::setFarbwahl([&](const QColor &anfang, QWidget *) -> std::optional<QColor> {
        angeboten = anfang;
        return QColor(10, 20, 30);
    });
    f.farbeWaehlen();
    EXPECT_EQ(angeboten, QColor(0, 64, 128));
    EXPECT_EQ(f.getColor->text().trimmed(), u"10,20,30"_s);
    EXPECT_EQ(swatch(f), QColor(10, 20, 30));
    ASSERT_TRUE(f.Speichern());
    // The separators on both sides make the match cover the whole colour column and not a part of
    // a longer text.
    EXPECT_TRUE(wart("\"wart_nr\" = 'TUEV'").contains(u"|10,20,30|"_s));

    // closed without a choice: the colour stays, an empty one becomes 0,0,0
    stwart::setFarbwahl([](const QColor &, QWidget *) -> std::optional<QColor> { return std::nullopt; });
    f.farbeWaehlen();
    EXPECT_EQ(f.getColor->text().trimmed(), u"10,20,30"_s);
    ASSERT_TRUE(f.Neu());
    eintippen(f.getNr, u"REIF"_s);
    eintippen(f.getBez, u"Reifenwechsel"_s);
    EXPECT_EQ(swatch(f), QColor(212, 208, 200)) << "no colour";
    // The chooser still returns nothing here. With an empty field the form therefore writes 0,0,0
    // itself, and the save below stores it.
    f.farbeWaehlen();
    EXPECT_EQ(f.getColor->text().trimmed(), u"0,0,0"_s);
    ASSERT_TRUE(f.Speichern());
    EXPECT_TRUE(wart("\"wart_nr\" = 'REIF'").startsWith(u"REIF|Reifenwechsel|false|0,0,0|"_s)) << wart().toStdString();
}

TEST_P(Wartungsarten, TheStartMaskEntriesOpenTheFormByName)
{
    // Names can be opened only once they are registered, so this comes before the first
    // oeffneForm.
    fuhrparkKostenformenAnmelden();
    // An empty argument list has to act like false and open the open family.
    for (const auto &[argumente, titel] : {std::pair{QVariantList{true}, u"Terminart"_s},
                                           std::pair{QVariantList{false}, u"Wartungsarten"_s},
                                           std::pair{QVariantList{}, u"Wartungsarten"_s}}) {
        QString gezeigt;
        // The handler is set up before the form is opened; it notes the title and closes the form
        // with done. If no form appeared, gezeigt would stay empty and the title comparison would
        // fail.
        beimDialog<stwart>([&](stwart &f) {
            gezeigt = f.windowTitle();
            f.done(0);
        });
        EXPECT_TRUE(vz::kl::oeffneForm(u"stwart"_s, argumente));
        EXPECT_EQ(gezeigt, titel);
    }
    // The last two names differ in case alone, so the lookup has to ignore it.
    for (const char *name : {"vefumakost", "stfmKostKM", "stfmkostkm"})
        EXPECT_TRUE(vz::kl::formAngemeldet(QString::fromLatin1(name))) << name;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, Wartungsarten, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
