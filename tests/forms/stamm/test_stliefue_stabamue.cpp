// The supplier list stliefue and the office list stabamue on both engines:
// what they do otherwise than the customer list - the supplier's one delete
// message that names every kind of reference, the office's picker, its
// reference checks and the question whether every user may see a new office,
// whose lists are written in the office's own save.

#include "forms/stamm/stabamue.h"
#include "forms/stamm/stkundue.h"
#include "forms/stamm/stliefue.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "platform/core/cp1252.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "programs/glutil/gltext.h"
#include "tests/support/formdatentest.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// The dictionary of the fixture covers only the tables named here. Each table that seeds(), a raw
// statement or storedCount touches in these tests has to be in the list, so a new reference check
// needs its table added here as well as a seeded row.
QByteArray tabellen()
{
    return dictionaryTables({"glprog", "lief", "liefkopf", "auftrech", "arti", "fumawart", "fumakost", "liefrech", "info",
                             "lbed", "ustc", "bank", "abam", "gluser", "hhst", "auftkopf", "auftdisp"});
}

vz::db::RowValues zeile(std::initializer_list<std::pair<const char *, QVariant>> werte)
{
    vz::db::RowValues z;
    for (const auto &[feld, wert] : werte)
        z.insert(QString::fromLatin1(feld), wert);
    return z;
}

class Partner : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static, because the caller gets a bare pointer into this buffer. A local QByteArray
        // would be gone when dictionary() returns.
        static const QByteArray text = tabellen();
        return text.constData();
    }
    // The rows give each delete case its own reason. Supplier 2001 is named by a delivery note and
    // as lief_nr2, 2002 only as lief_nr1, 2003 nowhere. Office 100 is named by a budget post and
    // an order, 1000 by an order only, 200 by an order's booking only, 300 nowhere. The four users
    // hold the kinds of office list: another number, "*", nothing, and 1001, the number a new
    // office will get. Each number in a list ends with a carriage return.
    QList<vz::db::SeedRows> seeds() const override
    {
        return {
            {u"lief"_s,
             {zeile({{"lief_nr", u"2001"_s}, {"name1", u"Baustoffe Nord"_s}}),
              zeile({{"lief_nr", u"2002"_s}, {"name1", u"Eisen Süd"_s}}),
              zeile({{"lief_nr", u"2003"_s}, {"name1", u"Holz West"_s}})}},
            {u"liefkopf"_s, {zeile({{"liefkopf_nr", 1}, {"art", 1}, {"lief_nr", u"2001"_s}})}},
            {u"arti"_s,
             {zeile({{"arti_nr", u"A1"_s}, {"lief_nr2", u"2001"_s}}), zeile({{"arti_nr", u"A2"_s}, {"lief_nr1", u"2002"_s}})}},
            {u"abam"_s,
             {zeile({{"abam_nr", u"100"_s}, {"bez", u"Bauamt"_s}}), zeile({{"abam_nr", u"1000"_s}, {"bez", u"Ordnungsamt"_s}}),
              zeile({{"abam_nr", u"200"_s}, {"bez", u"Kämmerei"_s}, {"bez2", u"Bauhof-Kasse"_s}}),
              zeile({{"abam_nr", u"300"_s}, {"bez", u"Schulamt"_s}})}},
            {u"hhst"_s, {zeile({{"typ", u"A"_s}, {"hhst_nr", u"H1"_s}, {"abam_nr", u"100"_s}})}},
            {u"auftkopf"_s, {zeile({{"auft_nr", u"A1"_s}, {"abam_nr", u"100"_s}}), zeile({{"auft_nr", u"A2"_s}, {"abam_nr", u"1000"_s}})}},
            {u"auftdisp"_s, {zeile({{"auft_nr", u"A2"_s}, {"disp_nr", 1}, {"abam_nr", u"200"_s}})}},
            {u"gluser"_s,
             {zeile({{"user_nr", u"U1"_s}, {"rechteabam", u"1000\r"_s}}), zeile({{"user_nr", u"U2"_s}, {"rechteabam", u"*"_s}}),
              zeile({{"user_nr", u"U3"_s}, {"rechteabam", QString()}}),
              zeile({{"user_nr", u"U4"_s}, {"rechteabam", u"1001\r"_s}})}},
        };
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or fatal failure in the base SetUp() only returns from that function, so it has
        // to be asked for here before the rest of the setup runs.
        if (IsSkipped() || HasFatalFailure())
            return;
        vz::ui::setFormRunner(&runner);
        // The wording for an office comes from this variable: the tests expect "Amt/Abteilung" as
        // the window title and inside the refusal messages.
        env.set(u"labAbam"_s, u"Amt/Abteilung"_s);
        env.set(u"mwst"_s, u"0"_s);
    }
    void TearDown() override
    {
        // The registered pointer leads to a member of this fixture, so it is taken back before the
        // fixture is destroyed.
        vz::ui::setFormRunner(nullptr);
        FormDatenTest::TearDown();
    }

    QStringList protokoll() const { return personenprotokoll(); }
    // Ordered by user number, so the positions are U1 to U4. A NULL list and an empty one both
    // compare equal to QString() in the expectations.
    QStringList benutzerlisten()
    {
        QStringList out;
        auto r = programm->query(vz::db::Query(u"SELECT \"rechteabam\" FROM {gluser} ORDER BY \"user_nr\""_s));
        for (const auto &z : r->rows)
            out << z.value(0).toString();
        return out;
    }
    void andererArbeitsplatzSpeichert(const QString &sql) { otherWorkstationExec(sql); }
    // Gives null when the field is no QLineEdit. The callers use the result directly, so they pass
    // only names of line edits.
    static QLineEdit *eingabe(stamm::detail &d, const char *feld)
    {
        return qobject_cast<QLineEdit *>(d.feld(QString::fromLatin1(feld)));
    }

    vz::ui::WidgetFormRunner runner;
};

TEST_P(Partner, ASupplierReferencedAnywhereIsRefusedWithOneMessageNamingEveryKindInItsOrder)
{
    // The row numbers stay valid through the loop although the list is opened anew each time: the
    // one supplier that is really deleted stands in the last row and comes last.
    struct Fall {
        int zeile;
        const char *nummer;
        QString meldung;
        bool geloescht;
    } faelle[] = {
        {0, "2001",
         u"Lieferant bereits zugeordnet bei\r\rLieferschein\rMaterialstamm - Lieferant 2\r\rDer Löschvorgang wird abgebrochen!"_s,
         false},
        {1, "2002", u"Lieferant bereits zugeordnet bei\r\rMaterialstamm - Lieferant 1\r\rDer Löschvorgang wird abgebrochen!"_s,
         false},
        {2, "2003", u"Wollen Sie diesen Datensatz wirklich löschen?"_s, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.nummer);
        // boxen() is compared as a whole for each case, so boxes of the case before must not
        // remain.
        interaction().clear();
        interaction().answer(Answer::Yes);
        stamm::liste l(stamm::lieferanten());
        ASSERT_TRUE(oeffnen(l));
        zeileKlicken(l.oleListbox, f.zeile);
        // Makes sure that the click reached the intended supplier before anything is deleted.
        ASSERT_EQ(l.Key.toString().trimmed(), QString::fromLatin1(f.nummer));
        klicken(l.butLoeschen);
        EXPECT_EQ(boxen(), QStringList{f.meldung});
        EXPECT_EQ(storedCount(u"lief"_s, u"lief_nr = '%1'"_s.arg(QLatin1String(f.nummer))), f.geloescht ? 0 : 1);
    }
    // The two refused deletions leave no entry in the log.
    EXPECT_EQ(protokoll(), QStringList{u"Lieferant geloescht#!#2003#!#"_s});
}

TEST_P(Partner, ANewSupplierIsProposedAfterTheHighestNumberAndKeepsItsNumberWhenEdited)
{
    stamm::liste l(stamm::lieferanten());
    ASSERT_TRUE(oeffnen(l));
    QString vorschlag;
    // Registered before butNeu is clicked, because that click opens the detail. What the handler
    // learns is kept in vorschlag and checked after the detail is closed.
    beimDialog<stamm::detail>([&](stamm::detail &d) {
        vorschlag = eingabe(d, "lief_nr")->text();
        eintippen(eingabe(d, "name1"), u"Kies Ost"_s);
        eintippen(eingabe(d, "faelltage"), u"30"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    klicken(l.butNeu);
    // The highest seeded number is 2003, so 2003 + 1 = 2004 is proposed.
    EXPECT_EQ(vorschlag, u"2004"_s);
    EXPECT_EQ(l.listboxfontsize, 8.25) << "the supplier list's own font size";
    EXPECT_EQ(storedCount(u"lief"_s, u"lief_nr = '2004' AND faelltage = 30"_s), 1);
    EXPECT_EQ(protokoll(), QStringList{u"Lieferant Neu#!#2004#!#Kies Ost"_s});
}

TEST_P(Partner, AsAPickerTheOfficeListFindsByTheBeginningOfTheNumberOrAPartOfTheName)
{
    // Mode 1 compares with the number: "10" finds 100 and 1000 by their beginning, while the
    // leading star in "*00" lets the digits stand anywhere and so finds all four. Mode 2 looks
    // into the names without regard to case: "bau" finds 100 through "Bauamt" in bez and 200
    // through "Bauhof-Kasse" in bez2. Mode 3 lists every office.
    struct Fall {
        int modus;
        const char *suchen;
        QStringList zeilen;
    } faelle[] = {
        {1, "10", {u"100"_s, u"1000"_s}},
        {1, "*00", {u"100"_s, u"1000"_s, u"200"_s, u"300"_s}},
        {2, "bau", {u"100"_s, u"200"_s}},
        {3, "", {u"100"_s, u"1000"_s, u"200"_s, u"300"_s}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.suchen);
        stamm::liste l(stamm::aemter());
        l.setParameter(true, f.modus, QString::fromUtf8(f.suchen));
        ASSERT_TRUE(oeffnen(l));
        QStringList zeilen = spalte(l.oleListbox, 1);
        // The order is not part of this test. Sorted as text, 1000 comes between 100 and 200, as
        // the expectations have it.
        zeilen.sort();
        EXPECT_EQ(zeilen, f.zeilen);
        EXPECT_EQ(l.windowTitle(), u"Amt/Abteilung"_s);
        l.Verlassen();
    }
}

TEST_P(Partner, AlleMarkierenMarksEveryOfficeAndARefillLeavesEveryRowUnmarked)
{
    stamm::liste l(stamm::aemter());
    ASSERT_TRUE(oeffnen(l));
    // Reads the list afresh at each call, one number for each row: 1 for marked, 0 for unmarked.
    const auto marken = [&l] {
        QList<int> m;
        for (int z = 0; z < l.oleListbox->ListCount(); ++z)
            m << l.oleListbox->CellCheck(z, 1);
        return m;
    };
    l.chkAlle->setChecked(true);
    EXPECT_EQ(marken(), (QList<int>{1, 1, 1, 1}));
    EXPECT_EQ(l.chkAlle->text(), u"Keine markieren"_s);
    // Switching this box refills the list. chkAlle stays checked, yet the new rows come unmarked,
    // so the box must not be taken as the state of the rows.
    l.chkDeaktiv->setChecked(true);
    QApplication::processEvents();
    EXPECT_EQ(marken(), (QList<int>{0, 0, 0, 0})) << "whatever the box shows";
    l.chkAlle->setChecked(false);
    EXPECT_EQ(l.chkAlle->text(), u"Alle markieren"_s);
    EXPECT_EQ(marken(), (QList<int>{0, 0, 0, 0}));
    EXPECT_EQ(stamm::liste(stamm::kunden()).chkAlle, nullptr) << "only the offices have it";
}

TEST_P(Partner, AnOfficeIsDeletedOnlyWhenNoBudgetPostOrderOrBookingNamesIt)
{
    // Office 100 is also named by order A1, so its message shows that budget posts are checked
    // before orders and that the first hit ends the check. This differs from the supplier, whose
    // single message collects every kind.
    struct Fall {
        int zeile;
        const char *nummer;
        QString meldung;
    } faelle[] = {
        {0, "100", u"Diese/s Amt/Abteilung ist bereits Haushaltsstellen zugeordnet worden.\rDer Löschvorgang wird abgebrochen!"_s},
        {1, "1000", u"Diese/s Amt/Abteilung ist bereits Aufträgen zugeordnet worden.\rDer Löschvorgang wird abgebrochen!"_s},
        {2, "200", u"Diese/s Amt/Abteilung ist bereits Buchungen zugeordnet worden.\rDer Löschvorgang wird abgebrochen!"_s},
        {3, "300", u"Wollen Sie diesen Datensatz wirklich löschen?"_s},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.nummer);
        interaction().clear();
        interaction().answer(Answer::Yes);
        stamm::liste l(stamm::aemter());
        ASSERT_TRUE(oeffnen(l));
        zeileKlicken(l.oleListbox, f.zeile);
        ASSERT_EQ(l.Key.toString().trimmed(), QString::fromLatin1(f.nummer));
        klicken(l.butLoeschen);
        EXPECT_EQ(boxen(), QStringList{f.meldung});
    }
    // Four offices were seeded and only 300 is gone.
    EXPECT_EQ(storedCount(u"abam"_s), 3);
    EXPECT_EQ(benutzerlisten(), (QStringList{u"1000\r"_s, u"*"_s, QString(), u"1001\r"_s})) << "lists are not changed";
    EXPECT_EQ(protokoll(), QStringList{u"Amt/Abt geloescht#!#300#!#"_s});
}

TEST_P(Partner, ANewOfficeGoesToEveryUsersListOnlyWithYesAndOnlyWithItsOwnStore)
{
    // With Yes, "1000\r" becomes "1000\r1001\r" and the list without entries becomes "1001\r". "*"
    // stays as it is, and so does the list that already holds 1001, which would otherwise name it
    // twice. In the last case the store is refused and no list may change.
    struct Fall {
        const char *name;
        Answer antwort;
        bool andererSpeichert;
        QStringList listen;
        bool gespeichert;
    } faelle[] = {
        {"Nein", Answer::No, false, {u"1000\r"_s, u"*"_s, QString(), u"1001\r"_s}, true},
        {"Ja: lists with \"*\" or the number stay",
         Answer::Yes,
         false,
         {u"1000\r1001\r"_s, u"*"_s, u"1001\r"_s, u"1001\r"_s},
         true},
        {"Ja, and another workstation stored the number meanwhile",
         Answer::Yes,
         true,
         {u"1000\r"_s, u"*"_s, QString(), u"1001\r"_s},
         false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        interaction().clear();
        interaction().answer(f.antwort);
        stamm::liste l(stamm::aemter());
        ASSERT_TRUE(oeffnen(l));
        bool offen = false;
        beimDialog<stamm::detail>([&](stamm::detail &d) {
            EXPECT_EQ(eingabe(d, "abam_nr")->text(), u"1001"_s);
            eintippen(eingabe(d, "bez"), u"Umweltamt"_s);
            // The other workstation takes 1001 after the detail has proposed it and before the
            // save, so only the save itself can notice the clash.
            if (f.andererSpeichert)
                andererArbeitsplatzSpeichert(u"INSERT INTO abam (abam_nr, bez) VALUES ('1001', 'Anderes Amt')"_s);
            d.Speichern();
            QApplication::processEvents();
            // A refused save leaves the detail open. It is then left by hand, so that the click on
            // butNeu can return.
            offen = !d.isClosed();
            if (offen)
                d.Verlassen();
        });
        klicken(l.butNeu);
        EXPECT_EQ(offen, !f.gespeichert);
        EXPECT_EQ(benutzerlisten(), f.listen);
        // The question comes up in all three cases and before the refusal, so a Yes is already
        // given when the store fails. The unchanged lists therefore show that they are written
        // only together with the office.
        const QStringList erwartet{u"Soll das Amt/Abteilung jedem Benutzer zur Verfügung stehen?"_s};
        EXPECT_EQ(boxen(), f.gespeichert ? erwartet
                                         : erwartet + QStringList{u"Diese Nummer ist bereits vergeben an:\rAnderes Amt"_s});
        // One row in every case: the form's own in the first two, the other workstation's in the
        // third.
        EXPECT_EQ(storedCount(u"abam"_s, u"abam_nr = '1001'"_s), 1);
        // the next case starts from the seeded rows again
        andererArbeitsplatzSpeichert(u"DELETE FROM abam WHERE abam_nr = '1001'"_s);
        // The function that makes a carriage return from its code 13 is chr() in PostgreSQL and
        // char() in SQLite.
        andererArbeitsplatzSpeichert(u"UPDATE gluser SET rechteabam = '1000' || %1(13) WHERE user_nr = 'U1'"_s.arg(
            engine() == vz::db::Engine::Postgres ? u"chr"_s : u"char"_s));
        andererArbeitsplatzSpeichert(u"UPDATE gluser SET rechteabam = '' WHERE user_nr = 'U3'"_s);
    }
    // One entry each for the No and the Yes case; the refused save writes none.
    EXPECT_EQ(protokoll(), (QStringList{u"Amt/Abt Neu#!#1001#!#Umweltamt"_s, u"Amt/Abt Neu#!#1001#!#Umweltamt"_s}));
}

INSTANTIATE_TEST_SUITE_P(Engines, Partner, testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
