// The customer list stkundue and its detail stkunduebe on both engines,
// driven as a person drives them, over a few customers, orders and bookings:
// the picker preset by the lookup's mode, deactivated rows, new, edit and
// delete with the reference checks and the personal-data log, the number
// proposal, bad input, print and spreadsheet.

#include "forms/stamm/stkundue.h"
#include "klassen/glbericht/dateiwahl.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/dienste.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "klassen/glbasis/aktiveform.h"
#include "klassen/projekt/gettxtrecherche.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/core/cp1252.h"
#include "platform/report/document.h"
#include "platform/report/paint.h"
#include "platform/ui/desktop.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "programs/glutil/gltext.h"
#include "tests/support/formdatentest.h"
#include "tests/support/mariadbserver.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// Besides kund, the forms under test need the other tables here: auftkopf and auftdisp for the
// deletion checks, bank and teba for the two lookups, info for one installation variant and glprog
// for the list's program row.
QByteArray tabellen()
{
    return dictionaryTables({"glprog", "kund", "bank", "auftdisp", "auftkopf", "zbed", "info", "teba"});
}

// The names pass through fromUtf8 because the literals hold umlauts, as in "Müller". The postal
// code is seeded as the number 4711, so a test that sees "04711" proves the forms pad it to five
// digits.
vz::db::RowValues kunde(const char *nr, const char *name1, const char *name2, bool mwst = false, bool deaktiv = false)
{
    return {{u"kund_nr"_s, QString::fromUtf8(nr)}, {u"name1"_s, QString::fromUtf8(name1)},
            {u"name2"_s, QString::fromUtf8(name2)}, {u"mwst"_s, mwst}, {u"deaktiv"_s, deaktiv},
            {u"plz"_s, 4711}, {u"ort"_s, u"Tarvenau"_s}};
}

class Kunden : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static because the caller gets a bare pointer into the byte array. A local array would
        // be gone on return and leave that pointer dangling.
        static const QByteArray text = tabellen();
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        // Every customer has a part to play: 999 is subject to VAT and has only a booking, 1000
        // has an order and a booking, 1012 is referenced nowhere and so can be deleted, and K7 is
        // deactivated with a number that is no number. The tests count on 4 stored and 3 listed
        // rows, so a further customer here changes many expectations.
        return {{u"kund"_s,
                 {kunde("999", "Abel", "Gartenbau", true), kunde("1000", "Müller", "Bau"),
                  kunde("1012", "Maier", "Tiefbau"), kunde("K7", "Zander", "Elektro", false, true)}},
                {u"auftkopf"_s, {{{u"auft_nr"_s, u"A1"_s}, {u"kund_nr"_s, u"1000"_s}}}},
                {u"auftdisp"_s,
                 {{{u"auft_nr"_s, u"A1"_s}, {u"disp_nr"_s, 1}, {u"kund_nr"_s, u"1000"_s}},
                  {{u"auft_nr"_s, u"A1"_s}, {u"disp_nr"_s, 2}, {u"kund_nr"_s, u"999"_s}}}},
                {u"glprog"_s,
                 {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"STKUNDUE"_s}, {u"bericht"_s, u"std_uestkund"_s}}}}};
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or a fatal failure in the base only ends the base's own SetUp, so it has to be
        // asked for here before the session and the settings are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The runner is installed globally but belongs to the fixture, so TearDown takes it out
        // again before the fixture is destroyed.
        vz::ui::setFormRunner(&runner);
        kundenAnmelden();
        env.set(u"listenpfad"_s, sourceRoot() + u"/listen/"_s);
        // The default for the VAT tick of a new customer; the test of a new customer relies on it
        // being 0.
        env.set(u"mwst"_s, u"0"_s);
    }
    void TearDown() override
    {
        vz::ui::setFormRunner(nullptr);
        FormDatenTest::TearDown();
    }

    QStringList protokoll() const { return personenprotokoll(); }
    // Reads the value from the database and not from a form, so it proves what was really stored.
    // The column name is spliced into the text because a name cannot be bound, while the number is
    // bound. With no row for the number the result is an invalid QVariant, which the deletion
    // tests use as the sign that the customer is gone.
    QVariant gespeichert(const QString &nr, const QString &spalte)
    {
        auto r = programm->query(
            vz::db::Query(u"SELECT \"%1\" FROM {kund} WHERE \"kund_nr\" = ?"_s.arg(spalte), {nr}));
        if (!r || r->rows.isEmpty())
            return {};
        const QVariant v = r->rows.front().front();
        // Text is trimmed so that blanks filling up a column don't disturb the comparison; other
        // types go back unchanged.
        return v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v;
    }
    // Column 1 of the list holds the customer number, so this gives the listed numbers from top to
    // bottom.
    static QStringList schluessel(const stamm::liste &l) { return spalte(l.oleListbox, 1); }
    // The cast gives null for a field that is no line edit, and the callers use the result
    // unchecked. Memo, tick and combo fields are therefore fetched through feld with a cast of
    // their own.
    static QLineEdit *eingabe(stamm::detail &d, const char *feld)
    {
        return qobject_cast<QLineEdit *>(d.feld(QString::fromLatin1(feld)));
    }

    vz::ui::WidgetFormRunner runner;
};

// ---- the list

TEST_P(Kunden, AsAPickerTheListIsPresetByTheLookupsModeAndHandsBackTheKeysAtFullWidth)
{
    // The numbers sort as text, so 999 comes after 1012. In name order Abel, Maier, Müller give
    // 999, 1012, 1000. With "*10" both 1012 and 1000 match, and Maier comes before Müller. K7 is
    // missing even where everything is listed, because it is deactivated.
    struct Fall {
        const char *name;
        int modus;
        const char *suchen;
        QStringList zeilen;
    } faelle[] = {
        {"mode 3, empty: all in number order", 3, "", {u"1000"_s, u"1012"_s, u"999"_s}},
        {"mode 4, empty: all in name order", 4, "", {u"999"_s, u"1012"_s, u"1000"_s}},
        {"mode 1, *10: numbers containing 10 in name order", 1, "*10", {u"1012"_s, u"1000"_s}},
        {"mode 1, 1012: from and to", 1, "1012", {u"1012"_s}},
        {"mode 2, *ma: names containing ma in any case", 2, "*ma", {u"1012"_s}},
        {"mode 2, Mü: names beginning with it", 2, "Mü", {u"1000"_s}},
        {"quotes and wildcards are bound as they are typed", 2, "*'%_", {}},
        {"a wildcard in a number is no wildcard", 1, "*%", {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The chosen keys come back through this setting, so what the round before left there must
        // not pass for this round's result.
        env.set(u"toawkey"_s, QString());
        stamm::liste l(stamm::kunden());
        // Set before the form opens, so that the list is already filled by the preset when it is
        // first read.
        l.setParameter(true, f.modus, QString::fromUtf8(f.suchen));
        ASSERT_TRUE(oeffnen(l));
        EXPECT_EQ(schluessel(l), f.zeilen);
        // With no rows there is nothing to choose: the button is locked, the form is left without
        // a choice and the expected hand-back stays empty.
        if (f.zeilen.isEmpty()) {
            EXPECT_FALSE(l.butAuswaehlen->isEnabled());
            l.Verlassen();
        }
        // Marks all rows, so that the result also shows the order in which several keys are
        // joined.
        for (int i = 0; i < l.oleListbox->ListCount(); ++i)
            l.oleListbox->setListSelect(i, true);
        if (!f.zeilen.isEmpty())
            klicken(l.butAuswaehlen);
        QString erwartet;
        // Keys are joined without a separator, filled up to the column's 10 characters. For "*10"
        // that is "1012" and 6 blanks followed by "1000" and 6 blanks, 20 characters in all, which
        // a receiver can cut by position.
        for (const QString &z : f.zeilen)
            erwartet += z.leftJustified(10);
        EXPECT_EQ(env.text(u"toawkey"_s), erwartet);
        EXPECT_TRUE(l.isClosed());
    }
}

TEST_P(Kunden, DeactivatedCustomersAreListedOnlyOnRequestOnTheirColour)
{
    stamm::liste l(stamm::kunden());
    ASSERT_TRUE(oeffnen(l));
    EXPECT_EQ(schluessel(l), (QStringList{u"1000"_s, u"1012"_s, u"999"_s}));
    // Row 2 is customer 999, last in text order and the only one seeded as subject to VAT; row 0
    // is 1000, which is not, and so shows picture 0.
    EXPECT_EQ(l.oleListbox->CellText(2, 7), u"04711"_s);
    EXPECT_EQ(l.oleListbox->CellPicture(2, 2), 1) << "subject to VAT";
    EXPECT_EQ(l.oleListbox->CellPicture(0, 2), 0);
    l.chkDeaktiv->setChecked(true);
    // Lets pending events run before the list is read again, so that the refill is not missed.
    QApplication::processEvents();
    ASSERT_EQ(schluessel(l), (QStringList{u"1000"_s, u"1012"_s, u"999"_s, u"K7"_s}));
    EXPECT_EQ(l.oleListbox->ListBackColor(3), QColor(255, 200, 200));
    // Compared with an active customer as well, because a list coloured throughout would satisfy
    // the line before.
    EXPECT_NE(l.oleListbox->ListBackColor(0), QColor(255, 200, 200));
    l.chkDeaktiv->setChecked(false);
    QApplication::processEvents();
    EXPECT_EQ(l.oleListbox->ListCount(), 3);
}

TEST_P(Kunden, ANewCustomerGetsTheProposalIsStoredAppendedAndLoggedAfterTheStore)
{
    stamm::liste l(stamm::kunden());
    ASSERT_TRUE(oeffnen(l));
    QString vorschlag;
    // Starts as true, so the later check for false can only hold if the dialog was really opened
    // and its tick read.
    bool mwst = true;
    // The steps for the dialog are laid down before the click that opens it, as the click returns
    // only once the dialog is closed. They must therefore close it themselves, here by saving, and
    // copy what is needed later into variables outside.
    beimDialog<stamm::detail>([&](stamm::detail &d) {
        vorschlag = eingabe(d, "kund_nr")->text();
        mwst = qobject_cast<getkontroll *>(d.feld(u"mwst"_s))->isChecked();
        eintippen(eingabe(d, "name1"), u"Neumann"_s);
        eintippen(eingabe(d, "plz"), u"815"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    klicken(l.butNeu);
    // The seeds 999, 1000, 1012 and K7 give 1012 + 1. Compared as text, K7 or 999 would be the
    // largest.
    EXPECT_EQ(vorschlag, u"1013"_s) << "the largest number read as a number, plus 1";
    EXPECT_FALSE(mwst) << "setting mwst 0";
    EXPECT_EQ(gespeichert(u"1013"_s, u"name1"_s).toString(), u"Neumann"_s);
    EXPECT_EQ(gespeichert(u"1013"_s, u"plz"_s).toInt(), 815);
    // Compared with the program's clock and not the system date, so the test holds on whatever day
    // the tests' clock shows.
    EXPECT_EQ(gespeichert(u"1013"_s, u"angelegtdat"_s).toDate(), vz::Clock::today());
    // The list must stand on the new row after the dialog closes, wherever that row was put.
    EXPECT_EQ(l.oleListbox->CellText(l.oleListbox->ListIndex(), 1).trimmed(), u"1013"_s);
    // A log entry joins the action, the number and the name with "#!#". Comparing the whole list
    // also proves that nothing else was logged.
    EXPECT_EQ(protokoll(), QStringList{u"Kunde Neu#!#1013#!#Neumann"_s});
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

TEST_P(Kunden, TheProposalReadsTheLeadingDigitsOfTheStoredNumbers)
{
    // The start value 1000 counts only when there are no rows at all. "A1" and "B" have no leading
    // digits and count as 0, which gives 1 and not 1000; "12B" counts as 12 and gives 13.
    struct Fall {
        QStringList nummern;
        const char *vorschlag;
    } faelle[] = {
        {{}, "1000"},
        {{u"999"_s, u"1000"_s, u"K7"_s}, "1001"},
        {{u"A1"_s, u"B"_s}, "1"},
        {{u"12B"_s, u" 7"_s}, "13"},
    };
    for (const Fall &f : faelle) {
        auto c = programm->createCursor(u"curnummern"_s, u"kund_nr C (10)"_s);
        ASSERT_TRUE(c);
        for (const QString &n : f.nummern)
            ASSERT_TRUE((*c)->append({{u"kund_nr"_s, n}}));
        EXPECT_EQ(stamm::neueNummer(*programm, u"curnummern"_s, u"kund_nr"_s, u"1000"_s), QString::fromLatin1(f.vorschlag));
        // The cursor is created under the same name in the next round, so it is closed first.
        programm->close(u"curnummern"_s);
    }
}

TEST_P(Kunden, BadInputKeepsTheMaskWithItsMessageAndStoresAndLogsNothing)
{
    // An empty meldung stands for the case in which no message box is expected, because the field
    // itself reports the bad value.
    struct Fall {
        const char *name;
        const char *nummer, *name1, *iban;
        QString meldung;
    } faelle[] = {
        {"empty number", "", "Neu", "", u"Sie müssen in alle Schlüsselfelder einen Wert eingeben !"_s},
        {"empty name", "2000", "", "", u"Bitte Füllen Sie das Feld Name1 aus"_s},
        {"a number another customer holds", "1000", "Neu", "", u"Diese Nummer ist bereits vergeben an:\rMüller Bau"_s},
        {"an IBAN of the wrong form", "2001", "Neu", "DE12", QString()},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Messages pile up over the rounds, and each round expects exactly its own.
        interaction().clear();
        stamm::liste l(stamm::kunden());
        ASSERT_TRUE(oeffnen(l));
        bool offen = false;
        QString nummerDanach;
        beimDialog<stamm::detail>([&](stamm::detail &d) {
            eintippen(eingabe(d, "kund_nr"), QString::fromUtf8(f.nummer));
            eintippen(eingabe(d, "name1"), QString::fromUtf8(f.name1));
            if (*f.iban)
                eingabe(d, "iban")->setText(QString::fromUtf8(f.iban));
            // Saving is called directly and the events are run afterwards, so a mask that closed
            // in spite of the bad input would be noticed by the next line.
            d.Speichern();
            QApplication::processEvents();
            offen = !d.isClosed();
            nummerDanach = eingabe(d, "kund_nr")->text();
            // The refused save leaves the dialog open, so it has to be left here for the click on
            // butNeu to return.
            d.Verlassen();
        });
        klicken(l.butNeu);
        EXPECT_TRUE(offen);
        // What was typed must still stand there; the refusal may not replace it with a new
        // proposal.
        EXPECT_EQ(nummerDanach, QString::fromUtf8(f.nummer));
        if (f.meldung.isEmpty()) {
            // the field's own message, as a transient text
            EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
            // Asserted rather than expected, because back() on an empty list is undefined.
            ASSERT_FALSE(text.entries().isEmpty());
            EXPECT_TRUE(text.entries().back().text.contains(u"IBAN"_s)) << text.entries().back().text.toStdString();
        } else {
            EXPECT_EQ(boxen(), QStringList{f.meldung});
        }
        // The table still holds the four seeded rows, while the list shows three of them without
        // the deactivated K7.
        EXPECT_EQ(storedCount(u"kund"_s), 4);
        EXPECT_EQ(l.oleListbox->ListCount(), 3);
    }
    // Asked after the loop, so it covers all four refusals at once.
    EXPECT_TRUE(protokoll().isEmpty());
}

TEST_P(Kunden, EditingShowsTheStoredRowAndRewritesItsListRow)
{
    stamm::liste l(stamm::kunden());
    ASSERT_TRUE(oeffnen(l));
    // Row 1 is 1012, between 1000 and 999 in the text order of the numbers.
    zeileKlicken(l.oleListbox, 1);
    bool nummerGesperrt = false;
    beimDialog<stamm::detail>([&](stamm::detail &d) {
        // The number is the key of the row, so it is locked while an existing customer is edited.
        nummerGesperrt = !d.feld(u"kund_nr"_s)->isEnabled();
        EXPECT_EQ(eingabe(d, "name1")->text(), u"Maier"_s);
        EXPECT_EQ(eingabe(d, "plz")->text(), u"04711"_s);
        eintippen(eingabe(d, "name1"), u"Maier & Söhne"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    klicken(l.butBearbeiten);
    EXPECT_TRUE(nummerGesperrt);
    EXPECT_EQ(gespeichert(u"1012"_s, u"name1"_s).toString(), u"Maier & Söhne"_s);
    // The changed name is expected in the same row 1, column 4: the row is rewritten where it
    // stands.
    EXPECT_EQ(l.oleListbox->CellText(1, 4), u"Maier & Söhne"_s);
    EXPECT_EQ(protokoll(), QStringList{u"Kunde bearbeitet#!#1012#!#Maier & Söhne"_s});
}

TEST_P(Kunden, DeletingChecksOrdersThenBookingsAndLogsOnlyAStoredDeletion)
{
    // Customer 1000 has both an order and a booking but gets the message about orders, which
    // proves that check comes first; 999 has only a booking. Neither is asked for confirmation, so
    // their answers are empty. The rounds share one database, so the confirmed deletion of 1012
    // must come after the declined one.
    struct Fall {
        const char *nummer;
        int zeile;
        QList<Answer> antworten;
        QString meldung;
        bool geloescht;
    } faelle[] = {
        {"1000", 0, {}, u"Dieser Kunde ist bereits Aufträgen zugeordnet worden.\rDer Löschvorgang wird abgebrochen!"_s,
         false},
        {"999", 2, {}, u"Dieser Kunde ist bereits Buchungen zugeordnet worden.\rDer Löschvorgang wird abgebrochen!"_s,
         false},
        {"1012", 1, {Answer::No}, u"Wollen Sie diesen Datensatz wirklich löschen?"_s, false},
        {"1012", 1, {Answer::Yes}, u"Wollen Sie diesen Datensatz wirklich löschen?"_s, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.nummer);
        interaction().clear();
        // The answers are queued before the click, since the question is asked while the click is
        // still running.
        for (Answer a : f.antworten)
            interaction().answer(a);
        stamm::liste l(stamm::kunden());
        ASSERT_TRUE(oeffnen(l));
        zeileKlicken(l.oleListbox, f.zeile);
        // Stops here if the click did not select the intended customer, before something else is
        // deleted.
        ASSERT_EQ(l.Key.toString().trimmed(), QString::fromLatin1(f.nummer));
        klicken(l.butLoeschen);
        EXPECT_EQ(boxen(), QStringList{f.meldung});
        // A valid value means the row is still there, so table and list must both agree with
        // geloescht.
        EXPECT_EQ(gespeichert(QString::fromLatin1(f.nummer), u"name1"_s).isValid(), !f.geloescht);
        EXPECT_EQ(schluessel(l).contains(QString::fromLatin1(f.nummer)), !f.geloescht);
    }
    // Four rounds leave one entry: neither the two refusals nor the answered No may be logged.
    EXPECT_EQ(protokoll(), QStringList{u"Kunde geloescht#!#1012#!#Maier"_s});
}

TEST_P(Kunden, DeletingANumberHeldTwiceDeletesEveryRowOfIt)
{
    // a second row of 1012 that an older import left behind
    ASSERT_TRUE(programm->execute(vz::db::Query(
        u"INSERT INTO {kund} (\"kund_nr\", \"name1\", \"name2\") VALUES (?, ?, ?)"_s, {u"1012"_s, u"Maier"_s,
                                                                                          u"Tiefbau Nord"_s})));
    // A single Yes is queued, so the one question has to cover both rows.
    interaction().answer(Answer::Yes);
    stamm::liste l(stamm::kunden());
    ASSERT_TRUE(oeffnen(l));
    // The position is looked up because the second 1012 shifts the rows; the first of the two is
    // clicked.
    const int zeile = static_cast<int>(schluessel(l).indexOf(u"1012"_s));
    ASSERT_GE(zeile, 0);
    zeileKlicken(l.oleListbox, zeile);
    klicken(l.butLoeschen);
    // The query finds whichever row is left with the number, so an invalid result means both are
    // gone. The next line guards against a deletion that reached too far.
    EXPECT_FALSE(gespeichert(u"1012"_s, u"name1"_s).isValid());
    EXPECT_TRUE(gespeichert(u"1000"_s, u"name1"_s).isValid());
    EXPECT_FALSE(schluessel(l).contains(u"1012"_s));
}

TEST_P(Kunden, InsideTheReportProgramAndWithTheReadRightTheListOnlyShows)
{
    struct Fall {
        const char *name;
        bool report;
        bool lesen;
    } faelle[] = {{"report program", true, false}, {"read right", false, true}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // A program-wide variable: it is emptied again for the second round, so that the rights
        // alone lock the buttons there, and after the loop, so that later tests don't run as the
        // report program.
        cExeReport = f.report ? u"vr_report"_s : QString();
        if (f.lesen) {
            otherWorkstationExec(u"UPDATE glprog SET byte = 5 WHERE name = 'STKUNDUE'"_s);
            // The program row gets byte 5, and the rights text is 2 throughout except for a 1 in
            // its fifth place: 4 + 1 + 249 = 254 characters.
            env.set(u"rechteprog"_s, u"22221"_s + QString(249, u'2'));
        }
        stamm::liste l(stamm::kunden());
        ASSERT_TRUE(oeffnen(l));
        // The first pass checks the freshly opened list and then ticks chkDeaktiv, which refills
        // it; the second checks that the refill did not unlock the buttons, and takes the tick off
        // again.
        for (int refill = 0; refill < 2; ++refill) {
            EXPECT_FALSE(l.butNeu->isEnabled()) << refill;
            EXPECT_FALSE(l.butBearbeiten->isEnabled()) << refill;
            EXPECT_FALSE(l.butLoeschen->isEnabled()) << refill;
            EXPECT_TRUE(l.butExcel->isEnabled()) << refill;
            l.chkDeaktiv->setChecked(refill == 0);
            QApplication::processEvents();
        }
        // Called directly, because a locked button alone would not show that the method refuses
        // too.
        EXPECT_FALSE(l.Loeschen());
        l.Verlassen();
    }
    cExeReport.clear();
    EXPECT_EQ(storedCount(u"kund"_s), 4);
}

TEST_P(Kunden, TheInstallationVariantsOfTheDetail)
{
    // The customer's own name, read by the last of the three cases; the other two run with it
    // present and must not be changed by it.
    otherWorkstationExec(u"INSERT INTO info (name1) VALUES ('Stadtentwässerung Tarvenau')"_s);
    struct Fall {
        const char *name;
        const char *sethelp;
        const char *plz;
        std::function<void(stamm::detail &)> pruefen;
    } faelle[] = {
        {"the request program keeps no bank data", "VR_AUFTRAG.CHM", "110",
         [](stamm::detail &d) {
             // The same postal code 110 as in the next case, where the IBAN is open. So it is the
             // help file's name that locks the bank fields, and not the postal code.
             for (const char *f : {"blz", "bic", "bank", "kto", "iban"})
                 EXPECT_FALSE(d.feld(QString::fromLatin1(f))->isEnabled()) << f;
             EXPECT_EQ(d.beschriftung(u"debitor"_s)->text(), u"PK/FAD/Debitor"_s);
         }},
        {"postal code 110: three debtor captions in bold", "", "110",
         [](stamm::detail &d) {
             EXPECT_TRUE(d.feld(u"iban"_s)->isEnabled());
             EXPECT_EQ(d.beschriftung(u"frei2"_s)->text(), u"Debitor 3"_s);
             EXPECT_TRUE(d.beschriftung(u"debitor"_s)->font().bold());
         }},
        {"postal code 144 at the drainage works: the fixed salutations", "", "144",
         [](stamm::detail &d) {
             auto *c = qobject_cast<QComboBox *>(d.feld(u"name3"_s));
             // A failed assertion leaves only this lambda. The caller still closes the dialog, so
             // the test doesn't hang on it.
             ASSERT_EQ(c->count(), 5);
             EXPECT_EQ(c->itemText(4), u"Eigentümergemeinschaft"_s);
         }},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Both settings are in place before the list and its detail are opened, and both are set
        // in every round so that none carries over.
        env.set(u"sethelp"_s, QString::fromLatin1(f.sethelp));
        env.set(u"plz"_s, QString::fromLatin1(f.plz));
        stamm::liste l(stamm::kunden());
        ASSERT_TRUE(oeffnen(l));
        zeileKlicken(l.oleListbox, 0);
        beimDialog<stamm::detail>([&](stamm::detail &d) {
            f.pruefen(d);
            d.Verlassen();
        });
        klicken(l.butBearbeiten);
        l.Verlassen();
    }
}

TEST_P(Kunden, TheBankPickSearchesByCodeBicOrNameAndFillsTheBankFieldsOnly)
{
    // Stored with the numbers 12030000 and 7, which the picker hands back as one key of 8 + 6
    // digits: "12030000000007".
    otherWorkstationExec(u"INSERT INTO bank (blz, blzid, kbez, ort, bic) VALUES (12030000, 7, 'Stadtbank', 'Tarvenau', "
                         "'BYLADEM1001')"_s);
    // The first filled field decides: the bank code wins over "XX" in the BIC, the BIC over "Alt"
    // in the name, and with all three empty the search is by code with no text. The first answer
    // carries "Stadtbank" after its 14 digits, which must be ignored. A key that is not stored
    // leaves "Alt" as it was.
    struct Fall {
        const char *name;
        const char *blz, *bic, *bank;
        int modus;
        QString such;
        QString antwort;
        QString bankDanach;
    } faelle[] = {
        {"by bank code", "12030000", "XX", "", 1, u"12030000"_s, u"12030000000007Stadtbank"_s, u"Stadtbank Tarvenau"_s},
        {"by BIC", "", "BYLADEM1001", "Alt", 2, u"BYLADEM1001"_s, u"12030000000007"_s, u"Stadtbank Tarvenau"_s},
        {"by name", "", "", "Stadt", 3, u"Stadt"_s, u"12030000000007"_s, u"Stadtbank Tarvenau"_s},
        {"all banks, nothing chosen", "", "", "", 1, QString(), QString(), QString()},
        {"a bank that is not stored", "", "", "Alt", 3, u"Alt"_s, u"99999999000001"_s, u"Alt"_s},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        int modus = 0;
        QString such;
        // Takes the place of the bank picker: it notes the mode and text it was called with and
        // answers through toawkey. It refers to variables of this round, so it is set anew in each
        // one and removed after the loop.
        vz::kl::setBankauswahl([&](int m, const QString &t) {
            modus = m;
            such = t;
            env.set(u"toawkey"_s, f.antwort);
        });
        stamm::liste l(stamm::kunden());
        ASSERT_TRUE(oeffnen(l));
        zeileKlicken(l.oleListbox, 0);
        // Copied out inside the dialog, because its fields can no longer be read once it is
        // closed.
        QString bank, blz, blzid, bic, kto;
        beimDialog<stamm::detail>([&](stamm::detail &d) {
            eingabe(d, "blz")->setText(QString::fromLatin1(f.blz));
            eingabe(d, "bic")->setText(QString::fromLatin1(f.bic));
            eingabe(d, "bank")->setText(QString::fromLatin1(f.bank));
            eingabe(d, "kto")->setText(u"4711"_s);
            klicken(d.butBanken);
            bank = eingabe(d, "bank")->text();
            blz = eingabe(d, "blz")->text();
            blzid = eingabe(d, "blzid")->text();
            bic = eingabe(d, "bic")->text();
            kto = eingabe(d, "kto")->text();
            d.Verlassen();
        });
        klicken(l.butBearbeiten);
        EXPECT_EQ(modus, f.modus);
        EXPECT_EQ(such, f.such);
        EXPECT_EQ(bank, f.bankDanach);
        if (f.bankDanach == u"Stadtbank Tarvenau"_s) {
            EXPECT_EQ(blz, u"12030000"_s);
            // The second part of the key keeps its leading zeros in the field: the stored 7 shows
            // as "000007".
            EXPECT_EQ(blzid, u"000007"_s);
            EXPECT_EQ(bic, u"BYLADEM1001"_s);
        }
        EXPECT_EQ(kto, u"4711"_s) << "the account stays";
        // The answer must be used up, or the next lookup could take it for its own.
        EXPECT_EQ(env.text(u"toawkey"_s), QString());
        l.Verlassen();
    }
    vz::kl::setBankauswahl({});
}

TEST_P(Kunden, ARightClickInTheRemarkAppendsTheChosenTextModules)
{
    // The second text begins with a blank. The expected result "Hof. Hund!" has just that one,
    // which proves the modules are joined without anything added between them.
    otherWorkstationExec(u"INSERT INTO teba (teba_nr, langtext) VALUES ('T1', 'Zufahrt über Hof.'), ('T2', ' Hund!')"_s);
    QVariantList argumente;
    // Registered under the picker's name, so opening it by name ends up here. It notes the
    // arguments and answers with two keys, each filled up to 10 characters.
    vz::kl::formAnmelden(u"totebaaw"_s, [&](const QVariantList &args) {
        argumente = args;
        env.set(u"toawkey"_s, u"T1        T2        "_s);
    });
    stamm::liste l(stamm::kunden());
    ASSERT_TRUE(oeffnen(l));
    zeileKlicken(l.oleListbox, 0);
    QString bemerkung;
    beimDialog<stamm::detail>([&](stamm::detail &d) {
        auto *m = qobject_cast<getmemo *>(d.feld(u"bemerkung"_s));
        m->setPlainText(u"Achtung: "_s);
        m->RightClick();
        bemerkung = m->toPlainText();
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    klicken(l.butBearbeiten);
    EXPECT_EQ(argumente, (QVariantList{2, u"*"_s}));
    EXPECT_EQ(bemerkung, u"Achtung: Zufahrt über Hof. Hund!"_s);
    EXPECT_EQ(gespeichert(u"1000"_s, u"bemerkung"_s).toString(), u"Achtung: Zufahrt über Hof. Hund!"_s);
    EXPECT_EQ(env.text(u"toawkey"_s), QString());
    // Removes the registration, because it refers to local variables of this test.
    vz::kl::formAnmelden(u"totebaaw"_s, {});
}

TEST_P(Kunden, TheFreeTextSearchNarrowsTheListAndItsEmptyTextRefillsIt)
{
    stamm::liste l(stamm::kunden());
    ASSERT_TRUE(oeffnen(l));
    // Typed in lower case, and found in the second name "Tiefbau" of 1012: the search ignores case
    // and looks beyond number and first name.
    eintippen(l.recherche->getRecherche, u"tiefbau"_s, false);
    taste(l, Qt::Key_Return);
    EXPECT_EQ(schluessel(l), QStringList{u"1012"_s});
    eintippen(l.recherche->getRecherche, QString(), false);
    taste(l, Qt::Key_Return);
    // The refill brings back the three active customers, and K7 stays hidden as before.
    EXPECT_EQ(schluessel(l), (QStringList{u"1000"_s, u"1012"_s, u"999"_s}));
}

// A form of another subsystem with the customers open (but not banks, payment
// terms or text modules), from which a lookup's new button opens the detail.
class Auftragskarte : public frmbasisform {
public:
    explicit Auftragskarte(bool mitKunden) : frmbasisform(u"veauftff"_s)
    {
        resize(300, 100);
        if (!mitKunden)
            return;
        // Only kund is declared. If bank and teba are found open while the detail runs, the detail
        // must have opened them itself.
        vz::db::CursorObject c;
        c.name = u"Cursor1"_s;
        c.database = u"vazido.dbc"_s;
        c.cursorSource = u"kund"_s;
        c.order = u"kund_1"_s;
        c.buffering = vz::db::Buffering::Table;
        DataEnvironment().cursors().append(c);
        InitialSelectedAlias = u"kund"_s;
    }
};

TEST_P(Kunden, OpenedByNameTheDetailWorksInTheActiveFormsTablesAndHandsBackTheNewNumber)
{
    // The rounds build on each other in one database: 4 seeded rows and the stored 1013 make 5,
    // the abandoned entry leaves 5, and 1014 makes 6. That the third round gets 1014 shows the
    // second used up no number.
    struct Fall {
        bool mitKunden;
        bool speichern;
        QString ergebnis;
        int zeilen;
    } faelle[] = {{true, true, u"1013"_s, 5}, {true, false, QString(), 5}, {false, true, u"1014"_s, 6}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.ergebnis.toStdString());
        Auftragskarte karte(f.mitKunden);
        ASSERT_TRUE(oeffnen(karte));
        // Opening by name passes no caller, so the active form is what tells the detail whose
        // tables to work in. It has to be set before oeffneForm.
        vz::kl::setAktiveForm(&karte);
        env.set(u"stammdatenmodus"_s, u"N"_s);
        bool bankOffen = false;
        beimDialog<stamm::detail>([&](stamm::detail &d) {
            // a caller without tables: the program's current session
            bankOffen = d.datensitzung() == (f.mitKunden ? karte.datensitzung() : programm) && d.cursor(u"bank"_s)
                && d.cursor(u"teba"_s);
            eintippen(eingabe(d, "name1"), u"Neu vom Auftrag"_s);
            if (f.speichern)
                klicken(d.butSpeichernAbbrechen->Command1);
            else
                d.Verlassen();
        });
        vz::kl::oeffneForm(u"stkunduebe"_s);
        EXPECT_TRUE(bankOffen) << "the tables it needs, in the caller's session " << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(env.text(u"toawkey"_s).trimmed(), f.ergebnis);
        EXPECT_EQ(karte.cursor(u"bank"_s), nullptr) << "closed again with the detail";
        EXPECT_EQ(programm->cursor(u"bank"_s), nullptr);
        EXPECT_EQ(storedCount(u"kund"_s), f.zeilen);
        // The caller's own kund must stay open; only what the detail opened itself may be closed.
        EXPECT_EQ(karte.cursor(u"kund"_s) != nullptr, f.mitKunden);
        EXPECT_EQ(programm->cursor(u"kund"_s), nullptr) << "a table it opened is closed again";
        // Emptied for the next round, since the abandoned entry expects nothing to be handed back.
        env.set(u"toawkey"_s, QString());
        karte.Verlassen();
    }
}

// ---- print and spreadsheet

TEST_P(Kunden, ThePrintShowsTheListedCustomersAndTheSpreadsheetIsWrittenBothLogged)
{
    TempDir ablage;
    QString pdfText;
    // In place of showing a preview, the document is written as a PDF and read back as text, so
    // the checks see what would really be on paper.
    frmbasisform::setBerichtsvorschau([&](const vz::report::Document &d, QWidget *) {
        const QString pdf = ablage.file(u"kunden.pdf"_s);
        ASSERT_EQ(vz::report::writePdf(d, pdf).state, vz::report::Outcome::State::Done);
        const ToolRun r = runTool(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}, ablage.path());
        pdfText = QString::fromUtf8(r.output);
    });
    const QString xlsx = ablage.file(u"kunden.xlsx"_s);
    glSetSpeicherDateiwahl([&](QWidget *, const QString &, const QString &, const QString &) { return xlsx; });
    // Records the addresses the program wants opened, so no spreadsheet program is started. One
    // entry is expected after the export.
    vz::ui::RecordingDesktop desktop;
    desktop.install();

    stamm::liste l(stamm::kunden());
    ASSERT_TRUE(oeffnen(l));
    EXPECT_TRUE(l.uebersichtdrucken(u"R"_s));
    EXPECT_TRUE(pdfText.contains(u"Kundenübersicht"_s)) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains(u"Müller Bau"_s));
    EXPECT_TRUE(pdfText.contains(u"04711 Tarvenau"_s));
    EXPECT_FALSE(pdfText.contains(u"Zander"_s)) << "only the listed rows";
    klicken(l.butExcel);
    EXPECT_TRUE(QFileInfo(xlsx).size() > 0);
    EXPECT_EQ(desktop.urls().size(), 1);
    // Print and export concern no single customer, so number and name are empty and the two
    // separators stand side by side.
    EXPECT_EQ(protokoll(), (QStringList{u"Kundenübersicht gedruckt#!##!#"_s, u"Kundenübersicht nach Excel ausgegeben#!##!#"_s}));
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    // Both hooks hold references to local variables of this test, so they are taken out before
    // those go out of scope.
    frmbasisform::setBerichtsvorschau({});
    glSetSpeicherDateiwahl({});
}

TEST_P(Kunden, APrintWithoutLayoutOrOfAnEmptyListSaysSoAndLogsNothing)
{
    {
        stamm::liste l(stamm::kunden());
        ASSERT_TRUE(oeffnen(l));
        // The layout stays cleared for the second call too. Its message is nevertheless the one
        // about missing rows, as the list has been emptied by then.
        l.bericht.clear();
        EXPECT_FALSE(l.uebersichtdrucken(u"R"_s));
        l.oleListbox->ClearList();
        EXPECT_FALSE(l.uebersichtdrucken(u"E"_s));
    }
    // Compared as a whole, so each of the two calls gives exactly one message, in the order of the
    // calls.
    EXPECT_EQ(boxen(), (QStringList{u"Für diese Übersicht ist kein Standard Ausdruck in der Programmverwaltung hinterlegt!"_s,
                                    u"Es wurden keine entsprechenden Datensätze gefunden !"_s}));
    EXPECT_TRUE(protokoll().isEmpty());
}

// ---- the web mirror (the throw-away MariaDB of the tests)

class KundenWeb : public Kunden {
protected:
    void SetUp() override
    {
        Kunden::SetUp();
        // The base may have skipped or failed, and a skip there does not end this function.
        if (IsSkipped() || HasFatalFailure())
            return;
        VAZIDO_REQUIRE_MARIADB();
        env.set(u"webauftrag"_s, u"1"_s);
        env.set(u"odbcweb"_s, mariaDbServer()->dsn);
        // The web table takes its columns from the local definition of kund and starts with the
        // three active customers. 1012 has to be there so that its later deletion can be observed.
        ASSERT_TRUE(mariaDbWebTabelle(*programm->tableDef(u"kund"_s), {u"999"_s, u"1000"_s, u"1012"_s}));
    }
    static QString web(const char *spalte, const char *nr)
    {
        const QStringList z = mariaDbColumn(u"SELECT %1 FROM kund WHERE kund_nr = '%2'"_s.arg(QLatin1String(spalte), QLatin1String(nr)));
        // A text of its own for a missing row, so that it cannot be confused with an empty column.
        return z.isEmpty() ? u"<keine Zeile>"_s : z.front();
    }
};

TEST_P(KundenWeb, ASavedCustomerReachesTheWebTableInItsWebFormAndARefusedOneSendsNothing)
{
    stamm::liste l(stamm::kunden());
    ASSERT_TRUE(oeffnen(l));
    beimDialog<stamm::detail>([&](stamm::detail &d) {
        eintippen(eingabe(d, "name1"), u"O'Neill?"_s);
        qobject_cast<getmemo *>(d.feld(u"bemerkung"_s))->setPlainText(u"erste\r\nzweite \"Zeile\""_s);
        qobject_cast<getkontroll *>(d.feld(u"noweb"_s))->setChecked(true);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    klicken(l.butNeu);
    // The web form replaces the apostrophe with a backtick and "?" with "FRAGEZ". The memo below
    // loses its quotes, and its line break becomes a blank.
    EXPECT_EQ(web("name1", "1013"), u"O`NeillFRAGEZ"_s);
    EXPECT_EQ(web("bemerkung", "1013"), u"erste zweite Zeile"_s);
    EXPECT_EQ(web("noweb", "1013"), u"1"_s) << "the flag travels with the row";
    // The date goes over as year, month and day without separators.
    EXPECT_EQ(web("angelegtdat", "1013"), u"20260316"_s);

    // a number another workstation stored meanwhile: refused, nothing sent
    beimDialog<stamm::detail>([&](stamm::detail &d) {
        eintippen(eingabe(d, "name1"), u"Zweiter"_s);
        // Stored while the dialog is already open with the proposal 1014, so the clash can only be
        // noticed on saving.
        otherWorkstationExec(u"INSERT INTO kund (kund_nr, name1) VALUES ('1014', 'Anderswo')"_s);
        d.Speichern();
        QApplication::processEvents();
        d.Verlassen();
    });
    klicken(l.butNeu);
    EXPECT_EQ(web("name1", "1014"), u"<keine Zeile>"_s);
    // The message puts first and second name together with a blank. The other workstation's row
    // has no second name, hence the blank at the end.
    EXPECT_EQ(boxen(), QStringList{u"Diese Nummer ist bereits vergeben an:\rAnderswo "_s});

    // deleted: after the local deletion was stored
    zeileKlicken(l.oleListbox, 1);
    // Row 1 is still 1012, because the customer stored above was added at the end of the list.
    interaction().answer(Answer::Yes);
    klicken(l.butLoeschen);
    EXPECT_EQ(web("name1", "1012"), u"<keine Zeile>"_s);
    // The log keeps the name as typed, "O'Neill?", and not its web form, and the refused 1014 does
    // not appear.
    EXPECT_EQ(protokoll(), (QStringList{u"Kunde Neu#!#1013#!#O'Neill?"_s, u"Kunde geloescht#!#1012#!#Maier"_s}));
}

// Runs the tests written for KundenWeb on both engines. The tests of Kunden are not inherited with
// the fixture, so they need the instantiation of their own below.
INSTANTIATE_TEST_SUITE_P(Engines, KundenWeb, testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

INSTANTIATE_TEST_SUITE_P(Engines, Kunden, testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
