// The feedback statuses ststat on both engines: the list by code with text
// and short text, a code typed in lower case stored in upper case, a taken or
// empty code refused, the deletion of the last status, and, against the
// loopback MariaDB, the web table stat following every stored change after
// its commit.

#include "forms/stamm/ststat.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "platform/uiwidgets/olelistbox.h"
#include "tests/forms/katalogtest.h"
#include "tests/support/mariadbserver.h"

using namespace vz::test;
using namespace vz::test::katalog;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

class Rueckmeldestati : public KatalogTest {
protected:
    // Joins code, text and short text of the editor with slashes, so one comparison covers all
    // three. "//" means that all fields are empty.
    static QString gezeigt(const ststat &s)
    {
        return s.getNr->text().trimmed() + u'/' + s.getBez->text().trimmed() + u'/' + s.getBezk->text().trimmed();
    }
};

TEST_P(Rueckmeldestati, TheStatusesAreListedByCodeAndANewOneIsStoredInUpperCase)
{
    ststat s;
    ASSERT_TRUE(oeffnen(s));
    EXPECT_EQ(s.windowTitle(), u"Rückmeldestati"_s);
    EXPECT_EQ(spalte(s.oleListbox, 1), (QStringList{u"ABGELEHNT"_s, u"PREIS"_s, u"STD_02"_s}));
    EXPECT_EQ(spalte(s.oleListbox, 2), (QStringList{u"Abgelehnt"_s, u"Preisanfrage beantwortet"_s,
                                                    u"Arbeit erledigt"_s}));
    // The first status is current as soon as the form is open, without a click.
    EXPECT_EQ(gezeigt(s), u"ABGELEHNT/Abgelehnt/"_s);
    zeileKlicken(s.oleListbox, 2);
    EXPECT_EQ(gezeigt(s), u"STD_02/Arbeit erledigt/erl."_s);
    EXPECT_EQ(s.labKuerzel->text(), u"Kürzel"_s);

    ASSERT_TRUE(s.Neu());
    EXPECT_TRUE(s.getNr->isEnabled());
    EXPECT_EQ(gezeigt(s), u"//"_s);
    eintippen(s.getNr, u"rueck1"_s);
    eintippen(s.getBez, u"Rückruf erbeten"_s);
    eintippen(s.getBezk, u"Ruf"_s);
    ASSERT_TRUE(s.Speichern());
    EXPECT_EQ(gespeichert(u"stat"_s, u"stat_nr"_s, u"RUECK1"_s).toString(), u"Rückruf erbeten"_s);
    EXPECT_EQ(gespeichert(u"stat"_s, u"stat_nr"_s, u"RUECK1"_s, u"bezk"_s).toString(), u"Ruf"_s);
    // The list is filled again by the save, with the new code in its sorted place before STD_02.
    EXPECT_EQ(spalte(s.oleListbox, 1), (QStringList{u"ABGELEHNT"_s, u"PREIS"_s, u"RUECK1"_s, u"STD_02"_s}));
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    EXPECT_TRUE(s.Verlassen());
}

TEST_P(Rueckmeldestati, AnEmptyOrTakenCodeIsRefusedAndNothingStored)
{
    ststat s;
    ASSERT_TRUE(oeffnen(s));
    ASSERT_TRUE(s.Neu());
    // Both codes are tried on the same new row, which a refused save leaves open. "preis" collides
    // with the stored PREIS, so the check has to compare the code in its upper-case form.
    for (const QString &code : {u""_s, u"preis"_s}) {
        eintippen(s.getNr, code);
        eintippen(s.getBez, u"doppelt"_s);
        EXPECT_FALSE(s.Speichern());
        EXPECT_TRUE(s.neueZeile()) << "the new status stays for correction";
    }
    EXPECT_EQ(boxen(), (QStringList{u"Sie müssen in alle Schlüsselfelder einen Wert eingeben !"_s,
                                    u"Diese Nummer ist bereits angelegt !"_s}));
    EXPECT_EQ(storedCount(u"stat"_s), 3);
    EXPECT_EQ(gespeichert(u"stat"_s, u"stat_nr"_s, u"PREIS"_s).toString(), u"Preisanfrage beantwortet"_s);
    // The unsaved row is still there, so leaving asks whether to save it. No drops it.
    interaction().answer(Answer::No);
    EXPECT_TRUE(s.Verlassen());
}

// Another workstation stores the same code right after the editor's check.
class StatusDazwischen : public ststat {
public:
    // The other store has to fall between the check and the write. Wrapping testen() puts it
    // there: the check has already found the code free when the other row arrives, so only the
    // save itself can refuse it.
    bool testen() override
    {
        const bool ok = ststat::testen();
        // The function is taken out of the member before it is called, so it runs once, even if
        // testen() is called again.
        if (ok && dazwischen)
            std::exchange(dazwischen, {})();
        return ok;
    }
    std::function<void()> dazwischen;
};

TEST_P(Rueckmeldestati, ACodeStoredMeanwhileIsRefusedInsideTheSave)
{
    StatusDazwischen s;
    s.dazwischen = [this] { andererArbeitsplatz(u"INSERT INTO stat (stat_nr, bez) VALUES ('NEU', 'von nebenan')"_s); };
    ASSERT_TRUE(oeffnen(s));
    ASSERT_TRUE(s.Neu());
    eintippen(s.getNr, u"neu"_s);
    eintippen(s.getBez, u"meiner"_s);
    EXPECT_FALSE(s.Speichern());
    EXPECT_TRUE(s.neueZeile()) << "the new status stays for correction";
    EXPECT_EQ(boxen(), QStringList{u"Diese Nummer ist bereits vergeben an:\rvon nebenan"_s});
    // The one row is the other workstation's; the refused save added none.
    EXPECT_EQ(storedCount(u"stat"_s, u"stat_nr = 'NEU'"_s), 1);
    interaction().answer(Answer::No);
    EXPECT_TRUE(s.Verlassen());
}

TEST_P(Rueckmeldestati, AfterTheLastStatusIsDeletedTheListIsEmptyAndOnlyNewIsOffered)
{
    ststat s;
    ASSERT_TRUE(oeffnen(s));
    // No row is clicked between the deletions, so after each one the form itself has to move on to
    // a status that remains.
    for (int i = 0; i < 3; ++i) {
        interaction().answer(Answer::Yes);
        EXPECT_TRUE(s.Loeschen());
    }
    EXPECT_EQ(s.oleListbox->ListCount(), 0);
    EXPECT_EQ(storedCount(u"stat"_s), 0);
    EXPECT_TRUE(s.lNeuButton);
    EXPECT_FALSE(s.lLoeschenButton);
    EXPECT_FALSE(s.lNavButton);
    // With no status left, Loeschen() fails with a message instead of asking for confirmation, so
    // no answer is queued.
    EXPECT_FALSE(s.Loeschen());
    EXPECT_EQ(boxen().back(), u"Sie haben keinen Eintrag ausgewählt !"_s);
    EXPECT_TRUE(s.Verlassen());
}

class RueckmeldestatiWeb : public Rueckmeldestati {
protected:
    void SetUp() override
    {
        Rueckmeldestati::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        VAZIDO_REQUIRE_MARIADB();
        // Both settings have to stand before the form is opened and stores anything: the first
        // turns the web side on, the second tells where its database is.
        env.set(u"webauftrag"_s, u"1"_s);
        env.set(u"odbcweb"_s, mariaDbServer()->dsn);
        // The web rows start with 'alt', which differs from the local texts, and ABGELEHNT is
        // missing. The test can thus tell a row that was written from one that was left alone.
        const ToolRun r = mariaDbSql(
            u"CREATE TABLE stat (stat_nr varchar(10), bez varchar(100), bezk varchar(10)) ENGINE=InnoDB; "
            "INSERT INTO stat (stat_nr, bez) VALUES ('PREIS', 'alt'), ('STD_02', 'alt');"_s);
        ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    }
    // CONCAT gives NULL as soon as one part is NULL, so empty columns are turned into '' first.
    static QStringList web()
    {
        return mariaDbColumn(u"SELECT CONCAT(stat_nr, '=', COALESCE(bez, ''), '/', COALESCE(bezk, '')) FROM stat "
                             "ORDER BY stat_nr"_s);
    }
};

TEST_P(RueckmeldestatiWeb, TheWebTableFollowsEveryStoredChangeAndDeletion)
{
    ststat s;
    ASSERT_TRUE(oeffnen(s));
    ASSERT_TRUE(s.Neu());
    eintippen(s.getNr, u"neu"_s);
    eintippen(s.getBez, u"Sein \"Zitat\" und 'das'?"_s);
    ASSERT_TRUE(s.Speichern());
    // NEU sorts between ABGELEHNT and PREIS, which moves PREIS to row 2, counted from 0. Only its
    // short text is changed here, yet the web row must also lose its 'alt': the whole status is
    // sent, not just the edited field.
    zeileKlicken(s.oleListbox, 2); // PREIS
    eintippen(s.getBezk, u"P"_s);
    ASSERT_TRUE(s.Speichern());
    zeileKlicken(s.oleListbox, 3); // STD_02
    interaction().answer(Answer::Yes);
    ASSERT_TRUE(s.Loeschen());
    // in the web value form: double quotes dropped, "'" as "`", "?" as "FRAGEZ"
    EXPECT_EQ(web(), (QStringList{u"NEU=Sein Zitat und `das`FRAGEZ/"_s, u"PREIS=Preisanfrage beantwortet/P"_s}));
    EXPECT_FALSE(QFile::exists(folder().folder() + u"/LOGBUCH.BIN"_s)) << "no refused statement";
    EXPECT_TRUE(s.Verlassen());
}

INSTANTIATE_TEST_SUITE_P(Engines, Rueckmeldestati, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);
// Instantiated on its own, as the derived fixture needs; the tests of the base run without a
// MariaDB.
INSTANTIATE_TEST_SUITE_P(Engines, RueckmeldestatiWeb,
                         ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), engineName);

} // namespace
