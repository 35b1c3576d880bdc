// The price reply form on both engines, offscreen: what it shows at opening
// (the new entry empty beside the read-only history), "Weiter" storing and
// closing, "Abbrechen" storing nothing, a refused save keeping the form open
// with what was typed.

#include "forms/anfragen/bepreisanfrage.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "tests/support/environment.h"
#include "tests/support/formdatentest.h"

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

const QString kErfolg = u"Die Daten wurden erfolgreich zurückgemeldet!"_s;

class Bepreisanfrage : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = dictionaryTables({"glprog", "auft", "lief"});
        return text.constData();
    }
    // Request 7 already holds a price and one history entry, so a save has something to overwrite
    // and something to keep. The entry begins with a stamp line and uses a bare \r as its line
    // break.
    QList<vz::db::SeedRows> seeds() const override
    {
        return {{u"lief"_s, {{{u"lief_nr"_s, u"L1"_s}, {u"name1"_s, u"Zaunbau Meyer"_s}}}},
                {u"auft"_s,
                 {{{u"anfrage_nr"_s, 7}, {u"status"_s, 4}, {u"sbekannt"_s, u"1"_s}, {u"lief_nr"_s, u"L1"_s},
                   {u"auft_text"_s, u"Preis für einen Zaun"_s}, {u"shoehe"_s, 99.5},
                   {u"ruecktext"_s, u"----------01.03.2026 - 10:00:00 --- MAIER\rerste Antwort"_s}}}}};
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The seconds matter here, because the stamp of a new entry is compared down to 09:05:07.
        vz::Clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(9, 5, 7)));
    }
    void TearDown() override
    {
        restoreTestClock();
        FormDatenTest::TearDown();
    }
    // Reads one column of request 7 straight from the table, so the checks see what was stored and
    // not what the form shows. The name is pasted into the SQL text, so pass a literal column
    // name. Without a row, or after a failed query, which is also reported, the result is an
    // invalid QVariant.
    QVariant gespeichert(const char *feld)
    {
        auto r = session().query(
            vz::db::Query(u"SELECT \"%1\" FROM {auft} WHERE \"anfrage_nr\" = 7"_s.arg(QString::fromLatin1(feld))));
        EXPECT_TRUE(r.ok());
        return r && !r->rows.isEmpty() ? r->rows.front().front() : QVariant();
    }
};

TEST_P(Bepreisanfrage, ZeigtDieHistorieNebenDemLeerenEintragUndSpeichertEinmal)
{
    bepreisanfrage f(7);
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Rückmeldung Preisanfrage"_s);
    EXPECT_EQ(f.txtAnfrage->text().trimmed(), u"7"_s);
    EXPECT_EQ(f.cboStatus->currentText(), u"Preisanfrage"_s);
    EXPECT_DOUBLE_EQ(f.getBetrag->wert().toDouble(), 99.5);
    EXPECT_TRUE(f.edtText->toPlainText().isEmpty()) << "the history is not typed again";
    EXPECT_TRUE(f.edtHistorie->toPlainText().contains(u"erste Antwort"_s));
    EXPECT_TRUE(f.edtHistorie->isReadOnly());

    // Typed with a decimal comma; 1250,75 has to come back from the table as 1250.75.
    eintippen(f.getBetrag, u"1250,75"_s);
    f.edtText->setPlainText(u"Zaun komplett"_s);
    klicken(f.butWeiterAbbrechen->Command1);
    EXPECT_TRUE(f.isClosed());
    EXPECT_EQ(boxen(), QStringList{kErfolg});
    EXPECT_DOUBLE_EQ(gespeichert("shoehe").toDouble(), 1250.75);
    EXPECT_EQ(gespeichert("stat_nr").toString().trimmed(), u"PREIS"_s);
    // The save moves the status from 4 to 3 and fills stat_nr, which the seed leaves unset.
    EXPECT_EQ(int(gespeichert("status").toDouble()), 3);
    // The new entry goes in front of the old one, which stays unchanged. Its stamp takes the time
    // from the fixed clock, and \r parts stamp, text and older entry.
    EXPECT_EQ(gespeichert("ruecktext").toString(),
              u"----------16.03.2026 - 09:05:07 --- U1\rZaun komplett\r"
              "----------01.03.2026 - 10:00:00 --- MAIER\rerste Antwort"_s);
}

TEST_P(Bepreisanfrage, AbbrechenSpeichertNichtsUndEinAbgewiesenesSpeichernBehaeltDieEingabe)
{
    {
        // An own block, so the cancelled form is gone before the second one opens on the same
        // request.
        bepreisanfrage f(7);
        ASSERT_TRUE(oeffnen(f));
        eintippen(f.getBetrag, u"5"_s);
        f.edtText->setPlainText(u"nichts"_s);
        klicken(f.butWeiterAbbrechen->Command2);
        EXPECT_TRUE(f.isClosed());
        EXPECT_TRUE(boxen().isEmpty()) << "no question";
        EXPECT_DOUBLE_EQ(gespeichert("shoehe").toDouble(), 99.5);
    }

    bepreisanfrage f(7);
    ASSERT_TRUE(oeffnen(f));
    eintippen(f.getBetrag, u"300"_s);
    f.edtText->setPlainText(u"300 Euro"_s);
    // The click runs while auft is locked, so the save has to fail; the lock lasts only for the
    // lambda.
    gesperrt(f.datensitzung(), u"auft"_s, [&] { klicken(f.butWeiterAbbrechen->Command1); });
    EXPECT_FALSE(f.isClosed());
    EXPECT_FALSE(boxen().isEmpty()) << "the refusal is told";
    EXPECT_FALSE(boxen().contains(kErfolg));
    // The typed reply stays in the fields while the table still holds 99.5, so the save can be
    // repeated without typing again.
    EXPECT_EQ(f.edtText->toPlainText(), u"300 Euro"_s);
    EXPECT_DOUBLE_EQ(f.getBetrag->wert().toDouble(), 300);
    EXPECT_DOUBLE_EQ(gespeichert("shoehe").toDouble(), 99.5);

    // the lock gone, the same reply goes through once
    interaction().clear();
    klicken(f.butWeiterAbbrechen->Command1);
    EXPECT_TRUE(f.isClosed());
    EXPECT_EQ(boxen(), QStringList{kErfolg});
    EXPECT_DOUBLE_EQ(gespeichert("shoehe").toDouble(), 300);
    // A single hit shows that the refused attempt left no entry behind.
    EXPECT_EQ(gespeichert("ruecktext").toString().count(u"300 Euro"_s), 1);
}

TEST_P(Bepreisanfrage, EineAnfrageDieEsNichtMehrGibtLaesstDieMaskeOffen)
{
    // Request 8 is not seeded. Opening works, but "Weiter" has no row to store into: the form
    // stays open and no message comes, not even the one for success.
    bepreisanfrage f(8);
    ASSERT_TRUE(oeffnen(f));
    klicken(f.butWeiterAbbrechen->Command1);
    EXPECT_FALSE(f.isClosed());
    EXPECT_TRUE(boxen().isEmpty());
    f.Abbrechen();
    bepreisanfrageAnmelden();
    EXPECT_TRUE(vz::kl::formAngemeldet(u"bepreisanfrage"_s));
    // Empties the registered entry again, so that it does not stay behind for later tests.
    vz::kl::formAnmelden(u"bepreisanfrage"_s, {});
}

INSTANTIATE_TEST_SUITE_P(Engines, Bepreisanfrage, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
