// The budget masters on both engines: the budget posts sthhst, the cost
// centres stkost and the budgets stbudg, opened by name as the start masks
// open them, a record created, changed and deleted through each detail, a
// stored key refused, the read right only, the delete guards, and the web
// mirror of budget posts by kind and number on the loopback MariaDB.

#include "forms/stamm/stammformen.h"
#include "forms/stamm/stbudg.h"
#include "forms/stamm/stbudgbe.h"
#include "forms/stamm/sthhst.h"
#include "forms/stamm/sthhstbe.h"
#include "forms/stamm/stkost.h"
#include "forms/stamm/stkostbe.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "tests/forms/stammtest.h"
#include "tests/support/mariadbserver.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace vz::test;
using namespace vz::test::stamm;
using namespace Qt::StringLiterals;
using vz::ui::Answer;
namespace db = vz::db;

namespace {

// Runs the budget overviews and their detail dialogs against seeded tables, once per engine. A
// case opens an overview, queues steps with beimDialog and then presses butNeu or double-clicks a
// row; the dialog opens, the steps run, and list, boxes and stored rows are compared afterwards.
// Fall entries let one case treat three forms alike through their base classes. The seeds refer to
// one another, and the delete guards and row counts depend on those links. Derived classes add
// rights entries, a web table or an insert between check and save. werte builds one seed row from
// column names and values.
db::RowValues werte(std::initializer_list<std::pair<const char *, QVariant>> paare)
{
    db::RowValues out;
    for (const auto &[k, v] : paare)
        out.insert(QString::fromLatin1(k), v);
    return out;
}

// ---- per form: how a new record is typed, how it is changed, where it lies
struct Fall {
    // Used as the trace label, so a failure in the shared case tells which form it belongs to.
    const char *name;
    // A factory and not an object, so that the overview is built inside its round and destroyed at
    // the end of it.
    std::function<std::unique_ptr<frmstammdaten9>()> machen;
    // types a new record into the detail
    std::function<void(frmstammdatendetail &)> neu;
    // changes the record's changeable field to "geaendert"
    std::function<void(frmstammdatendetail &)> aendern;
    // the table, the condition naming the new record and its binds
    QString tabelle, bedingung;
    // One value per question mark in bedingung, in the same order; for sthhst the kind comes
    // before the number.
    QVariantList binds;
    // the changed field
    QString feld;
    // the list column holding a text that names the new record
    int spalte;
    // Has to be a text that no seeded row shows in that column. For stbudg it is U202, while the
    // seeded budget has U201.
    QString listentext;
};

class Haushalt : public StammTest {
protected:
    static QList<Fall> faelle();
    const char *dictionary() const override
    {
        // The lambda runs on the first call and the static keeps the text, so the returned pointer
        // stays valid. The definitions are read from Qt resources and joined with a line break, so
        // that a file without a final one does not run into the next.
        static const QByteArray text = [] {
            QByteArray t;
            for (const char *name : {"glprog", "hhst", "kost", "budg", "grup", "abam", "firm", "auftkopf", "auftdisp",
                                     "auftplan", "obje", "pers", "fuma", "liefbewe", "liefrech", "bestbewe",
                                     "tourplan", "auft"}) {
                QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(QLatin1String(name)));
                // FAIL() returns without a value and cannot be used in a lambda that returns a
                // QByteArray. ADD_FAILURE records the error, and the loop goes on to the remaining
                // tables.
                if (!f.open(QIODevice::ReadOnly))
                    ADD_FAILURE() << "dictionary file missing: " << name;
                t += f.readAll() + '\n';
            }
            return t;
        }();
        return text.constData();
    }
    // The links matter more than the names: U201 is used by an order and a budget, U202 by K1,
    // U203 by group G1 of kind "H"; K1 is used by object O1, K2 by person P1, K3 by group G1 of
    // kind "K". Other cases count on 4 posts, 3 cost centres and 1 budget.
    QList<db::SeedRows> seeds() const override
    {
        QList<db::SeedRows> out;
        out.append({u"hhst"_s,
                    {werte({{"typ", u"E"_s}, {"hhst_nr", u"E100"_s}, {"bez", u"Gebühren"_s}}),
                     werte({{"typ", u"U"_s}, {"hhst_nr", u"U201"_s}, {"bez", u"Straßenunterhaltung"_s}}),
                     werte({{"typ", u"U"_s}, {"hhst_nr", u"U202"_s}, {"bez", u"Grünpflege"_s}}),
                     werte({{"typ", u"U"_s}, {"hhst_nr", u"U203"_s}, {"bez", u"Winterdienst"_s}})}});
        out.append({u"kost"_s,
                    {werte({{"kost_nr", u"K1"_s}, {"bez", u"Bauhof"_s}, {"uhst_nr", u"U202"_s}}),
                     werte({{"kost_nr", u"K2"_s}, {"bez", u"Friedhof"_s}}),
                     werte({{"kost_nr", u"K3"_s}, {"bez", u"Schulen"_s}})}});
        out.append({u"abam"_s, {werte({{"abam_nr", u"66"_s}})}});
        out.append({u"auftkopf"_s, {werte({{"uhst_nr", u"U201"_s}})}});
        out.append({u"obje"_s, {werte({{"obje_nr", u"O1"_s}, {"kost_nr", u"K1"_s}})}});
        out.append({u"pers"_s, {werte({{"pers_nr", u"P1"_s}, {"kost_nr", u"K2"_s}})}});
        // A group keeps its members as text in beweg, so the guard has to find the key inside a
        // list: "U203", sixteen blanks and a CR. Both groups are called G1 and differ in kind.
        out.append({u"grup"_s,
                    {werte({{"typ", u"H"_s}, {"grup_nr", u"G1"_s}, {"beweg", u"U203"_s.leftJustified(20) + u'\r'}}),
                     werte({{"typ", u"K"_s}, {"grup_nr", u"G1"_s}, {"beweg", u"K3"_s.leftJustified(20) + u'\r'}})}});
        out.append({u"budg"_s,
                    {werte({{"jahr", 2026}, {"ehst_nr", u"E100"_s}, {"uhst_nr", u"U201"_s}, {"ebetrag", 5000.0}})}});
        return out;
    }

    // The stored rows of `tabelle` that satisfy `bedingung`, as a new
    // connection sees them.
    int anzahl(const QString &tabelle, const QString &bedingung, const QVariantList &binds)
    {
        auto r = programm->query(db::Query(u"SELECT count(*) FROM {%1} WHERE %2"_s.arg(tabelle, bedingung), binds));
        // A failed query gives -1 and not 0, so a check for zero rows after a deletion cannot pass
        // because of an SQL error.
        return r && !r->rows.isEmpty() ? r->rows.front().value(0).toInt() : -1;
    }
};

QList<Fall> Haushalt::faelle()
{
    // Keys are typed in lower case where the stored form is upper case: "u300" is looked for as
    // U300, "k9" as K9. Condition and list text use the stored form.
    return {
        {"sthhst", [] { return std::make_unique<sthhst>(); },
         [](frmstammdatendetail &d) {
             // The cast is to a reference, so a dialog of another type throws std::bad_cast
             // instead of giving a null pointer.
             auto &h = dynamic_cast<sthhstbe &>(d);
             h.cboTyp->setWert(u"U"_s);
             eintippen(h.getNr, u"u300"_s);
             eintippen(h.getBez, u"Spielplätze"_s);
             h.getAbam->setSchluessel(u"66"_s);
         },
         [](frmstammdatendetail &d) { eintippen(d.getBez, u"geaendert"_s); }, u"hhst"_s,
         u"\"typ\" = ? AND \"hhst_nr\" = ?"_s, {u"U"_s, u"U300"_s}, u"bez"_s, 2, u"U300"_s},
        {"stkost", [] { return std::make_unique<stkost>(); },
         [](frmstammdatendetail &d) {
             auto &k = dynamic_cast<stkostbe &>(d);
             eintippen(k.getNr, u"k9"_s);
             eintippen(k.getBez, u"Sportplatz"_s);
             k.getUhst->setSchluessel(u"U202"_s);
         },
         [](frmstammdatendetail &d) { eintippen(d.getBez, u"geaendert"_s); }, u"kost"_s,
         u"\"kost_nr\" = ?"_s, {u"K9"_s}, u"bez"_s, 1, u"K9"_s},
        {"stbudg", [] { return std::make_unique<stbudg>(u"E"_s); },
         [](frmstammdatendetail &d) {
             auto &b = dynamic_cast<stbudgbe &>(d);
             eintippen(b.getJahr, u"2027"_s);
             eintippen(b.getEhst, u"E100"_s);
             eintippen(b.getUhst, u"U202"_s);
             // The amount is set as a number without going through the keyboard. It differs from
             // the 777.0 set later, so the change can be told from the first save.
             b.getBetrag->setWert(1250.5);
         },
         [](frmstammdatendetail &d) { dynamic_cast<stbudgbe &>(d).getBetrag->setWert(777.0); }, u"budg"_s,
         u"\"jahr\" = ? AND \"ehst_nr\" = ? AND \"uhst_nr\" = ?"_s, {2027, u"E100"_s, u"U202"_s}, u"ebetrag"_s, 3,
         u"U202"_s},
    };
}

// A round goes through new, duplicate, change and delete on one open overview. Later steps build
// on earlier ones: the duplicate needs the stored record, and change and deletion need its row in
// the list.
TEST_P(Haushalt, EachFormCreatesChangesAndDeletesARecordAndRefusesAStoredKey)
{
    for (const Fall &f : faelle()) {
        SCOPED_TRACE(f.name);
        interaction().clear();
        std::unique_ptr<frmstammdaten9> u = f.machen();
        ASSERT_TRUE(oeffnen(*u));
        olelistboxstammdaten9 *l = u->liste();
        // Counts are compared with the state after opening, so the seeds may differ per form:
        // sthhst goes from 4 to 5 and back to 4.
        const int vorher = l->ListCount();

        // new
        beimDialog<frmstammdatendetail>([&](frmstammdatendetail &d) {
            f.neu(d);
            klicken(d.butSpeichernAbbrechen->Command1);
        });
        // The click opens the detail, and the steps queued above run in it. The checks below
        // therefore see the state after the dialog has closed.
        klicken(u->butNeu);
        EXPECT_EQ(anzahl(f.tabelle, f.bedingung, f.binds), 1);
        ASSERT_EQ(l->ListCount(), vorher + 1);
        // The row is found by its text, since its place in the list is not assumed, and indexOf
        // gives -1 if it is missing. The index is used again for the double click and for the
        // deletion, so the change in between must not move the row.
        const int zeile = spalte(l, f.spalte).indexOf(f.listentext);
        ASSERT_GE(zeile, 0) << spalte(l, f.spalte).join(u","_s).toStdString();
        EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();

        // the same key again: refused, the dialog stays, nothing stored
        bool offen = false;
        beimDialog<frmstammdatendetail>([&](frmstammdatendetail &d) {
            f.neu(d);
            klicken(d.butSpeichernAbbrechen->Command1);
            // Read directly after the save button and before Escape, because the Escape below
            // closes the dialog in either case.
            offen = !d.isClosed();
            // The typed record is still unsaved when Escape is pressed. The answer No is queued
            // for the question this may raise, so that the dialog closes without another save.
            interaction().answer(Answer::No);
            taste(d, Qt::Key_Escape);
        });
        klicken(u->butNeu);
        EXPECT_TRUE(offen);
        EXPECT_EQ(anzahl(f.tabelle, f.bedingung, f.binds), 1);
        // front() needs a list that is not empty. Only the first box is compared, since closing
        // with unsaved input may add one of its own.
        ASSERT_FALSE(boxen().isEmpty());
        EXPECT_EQ(boxen().front(), u"Diese Nummer ist bereits angelegt !"_s) << boxen().join(u" | "_s).toStdString();

        // changed
        interaction().clear();
        beimDialog<frmstammdatendetail>([&](frmstammdatendetail &d) {
            f.aendern(d);
            klicken(d.butSpeichernAbbrechen->Command1);
        });
        zeileDoppelklicken(l, zeile);
        // Reads the changed column from the database and not from the list, so a change that was
        // merely displayed would be noticed.
        auto r = programm->query(
            db::Query(u"SELECT \"%1\" FROM {%2} WHERE %3"_s.arg(f.feld, f.tabelle, f.bedingung), f.binds));
        ASSERT_TRUE(r && !r->rows.isEmpty());
        const QVariant v = r->rows.front().value(0);
        // The amount is compared as a number. The text columns are trimmed first, so padding in
        // the stored value does not matter.
        if (f.feld == u"ebetrag"_s)
            EXPECT_DOUBLE_EQ(v.toDouble(), 777.0) << boxen().join(u" | "_s).toStdString();
        else
            EXPECT_EQ(v.toString().trimmed(), u"geaendert"_s) << boxen().join(u" | "_s).toStdString();

        // deleted
        zeileKlicken(l, zeile);
        interaction().answer(Answer::Yes);
        EXPECT_TRUE(u->Loeschen());
        EXPECT_EQ(anzahl(f.tabelle, f.bedingung, f.binds), 0);
        EXPECT_EQ(l->ListCount(), vorher);
        EXPECT_TRUE(u->Verlassen());
    }
}

TEST_P(Haushalt, BadInputIsRefusedWithItsMessageAndNothingIsStored)
{
    // tippen takes both detail types so that one table can serve two forms; budget tells which of
    // the two arguments is the open dialog. meldung is the first box expected.
    const struct {
        const char *fall;
        std::function<void(stkostbe &, stbudgbe &)> tippen;
        bool budget;
        const char *meldung;
    } faelle[] = {
        {"cost centre without a name", [](stkostbe &k, stbudgbe &) { eintippen(k.getNr, u"K7"_s); }, false,
         "Bitte Füllen Sie das Feld Bezeichnung aus!"},
        {"cost centre with an income post",
         [](stkostbe &k, stbudgbe &) {
             eintippen(k.getNr, u"K7"_s);
             eintippen(k.getBez, u"Neu"_s);
             // E100 does exist in hhst, but as kind "E". The refusal shows that the lookup goes by
             // kind as well as by number.
             k.getUhst->setSchluessel(u"E100"_s);
         },
         false, "Ausgabe-Hhst. E100 ist nicht vorhanden!"},
        {"cost centre with an unknown office",
         [](stkostbe &k, stbudgbe &) {
             eintippen(k.getNr, u"K7"_s);
             eintippen(k.getBez, u"Neu"_s);
             k.getAbam->setSchluessel(u"99"_s);
         },
         false, "Amt/Abteilung 99 ist nicht vorhanden!"},
        {"budget of an unknown expense post",
         [](stkostbe &, stbudgbe &b) {
             eintippen(b.getEhst, u"E100"_s);
             eintippen(b.getUhst, u"U999"_s);
         },
         true, "Ausgabe-Hhst. U999 ist nicht vorhanden!"},
        {"budget without a revenue post",
         [](stkostbe &, stbudgbe &b) { eintippen(b.getUhst, u"U202"_s); }, true,
         "Bitte Füllen Sie das Feld Einnahme-Hhst. aus!"},
        {"budget of no year",
         [](stkostbe &, stbudgbe &b) {
             // Two digits are not completed to 2026 but refused. Both posts are valid here, so the
             // year is the one thing left to complain about.
             eintippen(b.getJahr, u"26"_s);
             eintippen(b.getEhst, u"E100"_s);
             eintippen(b.getUhst, u"U202"_s);
         },
         true, "Bitte geben Sie ein gültiges Jahr ein!"},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.fall);
        interaction().clear();
        std::unique_ptr<frmstammdaten9> u;
        if (fall.budget)
            u = std::make_unique<stbudg>();
        else
            u = std::make_unique<stkost>();
        ASSERT_TRUE(oeffnen(*u));
        const QString tabelle = fall.budget ? u"budg"_s : u"kost"_s;
        // anzahl() needs a condition, and 1 = 1 is true for each row, so this counts the whole
        // table. The same count after the refusal shows that nothing was stored under another key
        // either.
        const int vorher = anzahl(tabelle, u"1 = 1"_s, {});
        bool offen = false;
        beimDialog<frmstammdatendetail>([&](frmstammdatendetail &d) {
            // A reference has to bind to an object, so empty details fill the parameter the case
            // does not use. They are not shown.
            stkostbe leer1;
            stbudgbe leer2;
            if (fall.budget)
                fall.tippen(leer1, dynamic_cast<stbudgbe &>(d));
            else
                fall.tippen(dynamic_cast<stkostbe &>(d), leer2);
            klicken(d.butSpeichernAbbrechen->Command1);
            // True only if the refused save left the dialog open; the Escape that follows would
            // hide the difference.
            offen = !d.isClosed();
            interaction().answer(Answer::No);
            taste(d, Qt::Key_Escape);
        });
        klicken(u->butNeu);
        EXPECT_TRUE(offen);
        EXPECT_EQ(anzahl(tabelle, u"1 = 1"_s, {}), vorher);
        ASSERT_FALSE(boxen().isEmpty());
        EXPECT_EQ(boxen().front(), QString::fromUtf8(fall.meldung));
        EXPECT_TRUE(u->Verlassen());
    }
}

TEST_P(Haushalt, TheDetailsLookUpBudgetPostAndOfficeInTheirOverviewsTables)
{
    env.set(u"AlleUnterabschnitte"_s, u"0"_s);
    stkost u;
    ASSERT_TRUE(oeffnen(u));
    beimDialog<stkostbe>([&](stkostbe &k) {
        eintippen(k.getNr, u"K8"_s);
        eintippen(k.getBez, u"Winterdienst Nord"_s);
        // typed and Enter: found among the expense posts the overview opened
        eintippen(k.getUhst->textfeld(), u"U203"_s, false);
        QTest::keyClick(k.getUhst->textfeld(), Qt::Key_Return);
        EXPECT_EQ(k.getUhst->schluesselText().trimmed(), u"U203"_s);
        // Only the number was typed into this field, so the name can appear here only if the row
        // of U203 was found and read.
        EXPECT_TRUE(k.getUhst->text().contains(u"Winterdienst"_s)) << k.getUhst->text().toStdString();
        eintippen(k.getAbam->textfeld(), u"66"_s, false);
        QTest::keyClick(k.getAbam->textfeld(), Qt::Key_Return);
        EXPECT_EQ(k.getAbam->schluesselText().trimmed(), u"66"_s);
        klicken(k.butSpeichernAbbrechen->Command1);
    });
    klicken(u.butNeu);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    // Checks that the bare keys reach the row and not the texts the fields display. The values
    // stand in the condition itself, so the list of binds is empty.
    EXPECT_EQ(anzahl(u"kost"_s, u"\"kost_nr\" = 'K8' AND \"uhst_nr\" = 'U203' AND \"abam_nr\" = '66'"_s, {}), 1);
    EXPECT_TRUE(u.Verlassen());

    // the budget post's office the same way
    sthhst h;
    ASSERT_TRUE(oeffnen(h));
    beimDialog<sthhstbe>([&](sthhstbe &d) {
        d.cboTyp->setWert(u"U"_s);
        eintippen(d.getNr, u"U400"_s);
        eintippen(d.getBez, u"Brücken"_s);
        eintippen(d.getAbam->textfeld(), u"66"_s, false);
        QTest::keyClick(d.getAbam->textfeld(), Qt::Key_Return);
        EXPECT_EQ(d.getAbam->schluesselText().trimmed(), u"66"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    klicken(h.butNeu);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(anzahl(u"hhst"_s, u"\"hhst_nr\" = 'U400' AND \"abam_nr\" = '66'"_s, {}), 1);
    EXPECT_TRUE(h.Verlassen());
}

TEST_P(Haushalt, ARecordThatAStoredRowNamesIsNotDeleted)
{
    // ort holds the places in the order the box shows them, parted by CR. U202 is named by cost
    // centre K1 and by the budget inserted below, so it has two places, like U201.
    const struct {
        const char *form;
        const char *schluessel; // the list text of the record
        const char *ort;
    } faelle[] = {
        {"sthhst", "U201", "Aufträge\rBudgets"},
        {"sthhst", "U202", "Budgets\rKostenstellen"},
        {"sthhst", "U203", "Haushaltsstellengruppen"},
        {"stkost", "K1", "Objekte"},
        {"stkost", "K2", "Personen"},
        {"stkost", "K3", "Kostenstellengruppen"},
    };
    // a budget names U202 as well
    ASSERT_TRUE(programm->query(db::Query(
        u"INSERT INTO {budg} (\"jahr\", \"ehst_nr\", \"uhst_nr\", \"ebetrag\") VALUES (2025, 'E100', 'U202', 1)"_s)));
    for (const auto &fall : faelle) {
        SCOPED_TRACE(std::string(fall.form) + " " + fall.schluessel);
        interaction().clear();
        const bool hhst = QByteArray(fall.form) == "sthhst";
        std::unique_ptr<frmstammdaten9> u;
        if (hhst)
            u = std::make_unique<sthhst>();
        else
            u = std::make_unique<stkost>();
        ASSERT_TRUE(oeffnen(*u));
        olelistboxstammdaten9 *l = u->liste();
        // The number is in column 2 for budget posts, because column 1 shows the kind, and in
        // column 1 for cost centres.
        const int zeile = spalte(l, hhst ? 2 : 1).indexOf(QString::fromLatin1(fall.schluessel));
        ASSERT_GE(zeile, 0);
        zeileKlicken(l, zeile);
        // The guard must refuse before the delete question. No answer is queued, and the
        // comparison below allows the refusal as the single box.
        EXPECT_FALSE(u->Loeschen());
        const QString wort = hhst ? u"Haushaltsstelle"_s : u"Kostenstelle"_s;
        EXPECT_EQ(boxen(), QStringList{wort + u" bereits zugeordnet bei\r\r"_s + QString::fromUtf8(fall.ort)
                                       + u"\r\rDer Löschvorgang wird abgebrochen!"_s})
            << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(hhst ? anzahl(u"hhst"_s, u"\"hhst_nr\" = ?"_s, {QString::fromLatin1(fall.schluessel)})
                       : anzahl(u"kost"_s, u"\"kost_nr\" = ?"_s, {QString::fromLatin1(fall.schluessel)}),
                  1);
        // The list keeps its seeded length, 4 posts or 3 cost centres, so the refused record has
        // not vanished from the display while still being stored.
        EXPECT_EQ(l->ListCount(), hhst ? 4 : 3);
        EXPECT_TRUE(u->Verlassen());
    }
}

TEST_P(Haushalt, TheKindFilterShowsThePostsOfOneKind)
{
    sthhst u;
    ASSERT_TRUE(oeffnen(u));
    EXPECT_EQ(spalte(u.oleListbox, 2), (QStringList{u"E100"_s, u"U201"_s, u"U202"_s, u"U203"_s}));
    u.cboArt->setWert(u"E"_s);
    // The signal is emitted by hand after setWert so that the overview reacts as it does to a
    // user's choice in the combo.
    emit u.cboArt->interaktivGeaendert();
    EXPECT_EQ(spalte(u.oleListbox, 2), QStringList{u"E100"_s});
    // a new post starts in the kind shown
    QString art;
    beimDialog<sthhstbe>([&](sthhstbe &d) {
        art = d.cboTyp->wert().toString();
        // Only the preset kind is wanted. Nothing has been typed, so the dialog is left at once
        // and no answer is queued.
        taste(d, Qt::Key_Escape);
    });
    klicken(u.butNeu);
    EXPECT_EQ(art, u"E"_s);
    // one saved in another kind is stored but stays out of the list shown
    beimDialog<sthhstbe>([&](sthhstbe &d) {
        d.cboTyp->setWert(u"U"_s);
        eintippen(d.getNr, u"U400"_s);
        eintippen(d.getBez, u"Brunnen"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    klicken(u.butNeu);
    // The count in the table comes before the look at the list. Together they tell a post that was
    // filtered out from one that was not stored.
    EXPECT_EQ(anzahl(u"hhst"_s, u"\"typ\" = 'U' AND \"hhst_nr\" = 'U400'"_s, {}), 1);
    EXPECT_EQ(spalte(u.oleListbox, 2), QStringList{u"E100"_s});
    EXPECT_TRUE(u.Verlassen());
}

TEST_P(Haushalt, TheStartMaskEntriesOpenTheFormsByName)
{
    stammformenAnmelden();
    QStringList geoeffnet;
    // Only stbudg is opened with an argument; it turns up again in cArt and in the last part of
    // the collected text.
    const struct {
        const char *name;
        QVariantList args;
    } eintraege[] = {{"sthhst", {}}, {"stkost", {}}, {"stbudg", {u"E"_s}}};
    beimDialog<sthhst>([&](sthhst &u) {
        // Title and row count are joined into one text, such as "Kostenstelle:3", so the
        // comparison at the end covers which form opened, in which order, and that its list was
        // filled.
        geoeffnet << u.windowTitle() + u':' + QString::number(u.oleListbox->ListCount());
        taste(u, Qt::Key_Escape);
    });
    EXPECT_TRUE(vz::kl::oeffneForm(QString::fromLatin1(eintraege[0].name), eintraege[0].args));
    beimDialog<stkost>([&](stkost &u) {
        geoeffnet << u.windowTitle() + u':' + QString::number(u.oleListbox->ListCount());
        taste(u, Qt::Key_Escape);
    });
    EXPECT_TRUE(vz::kl::oeffneForm(QString::fromLatin1(eintraege[1].name), eintraege[1].args));
    beimDialog<stbudg>([&](stbudg &u) {
        geoeffnet << u.windowTitle() + u':' + QString::number(u.oleListbox->ListCount()) + u':' + u.cArt;
        taste(u, Qt::Key_Escape);
    });
    EXPECT_TRUE(vz::kl::oeffneForm(QString::fromLatin1(eintraege[2].name), eintraege[2].args));
    // Registers the three names again with an empty second argument. This has to come after the
    // last oeffneForm call, which still needs the forms registered at the start.
    for (const auto &e : eintraege)
        vz::kl::formAnmelden(QString::fromLatin1(e.name), {});
    EXPECT_EQ(geoeffnet, (QStringList{u"Ausgabe-Hhst. / Einnahme-Hhst.:4"_s, u"Kostenstelle:3"_s, u"Budget:1:E"_s}));
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

// A post stored by another workstation after the mask's own check: the save
// refuses it inside its transaction, by kind and number both.
class PostenDazwischen : public sthhstbe {
public:
    // Called between a successful check and the save that follows it. While it is empty the class
    // behaves like sthhstbe.
    std::function<void()> dazwischen;
    bool testen() override
    {
        const bool ok = sthhstbe::testen();
        // std::exchange empties the member before the function runs, so a second save in the same
        // dialog does not insert the row again. If the inherited check fails, the function stays
        // in place for the next attempt.
        if (ok && dazwischen)
            std::exchange(dazwischen, {})();
        return ok;
    }
};

TEST_P(Haushalt, APostStoredMeanwhileIsRefusedInsideTheSaveByKindAndNumber)
{
    sthhst u;
    ASSERT_TRUE(oeffnen(u));
    // The dialog has to be of the derived class, so it is not opened through butNeu. Mode and
    // overview are set by hand before runModal.
    env.set(u"stammdatenmodus"_s, u"N"_s);
    PostenDazwischen d;
    d.setUebersicht(&u);
    d.dazwischen = [&] {
        {
            // The inner block destroys connection and query before removeDatabase is called. Qt
            // warns if the connection is still in use at that point, and queries on it stop
            // working.
            QSqlDatabase c = otherConnection(u"vz_anderer"_s);
            QSqlQuery q(c);
            EXPECT_TRUE(q.exec(u"INSERT INTO hhst (typ, hhst_nr, bez) VALUES ('U', 'X1', 'Kaiser')"_s))
                << q.lastError().text().toStdString();
            q.finish();
            c.close();
        }
        QSqlDatabase::removeDatabase(u"vz_anderer"_s);
    };
    bool offen = false;
    beimDialog<PostenDazwischen>([&](PostenDazwischen &d) {
        d.cboTyp->setWert(u"U"_s);
        eintippen(d.getNr, u"X1"_s);
        eintippen(d.getBez, u"Neu"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
        // First save: the check passes, the other connection stores "U"/X1, and the save then
        // finds that row and refuses. The dialog must still be open for the second attempt.
        offen = !d.isClosed();
        // the same number in another kind is no conflict
        d.cboTyp->setWert(u"E"_s);
        // Second save: dazwischen is already empty and no row "E"/X1 exists, so the record is
        // stored. The dialog then closes and runModal returns.
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    ASSERT_TRUE(runner.runModal(d));
    EXPECT_TRUE(offen);
    // The box quotes the bez of the row that was there first, so the save must have read the row
    // stored in the meantime. The later save under kind "E" adds no box.
    EXPECT_EQ(boxen(), QStringList{u"Diese Nummer ist bereits vergeben an:\rKaiser"_s});
    EXPECT_EQ(anzahl(u"hhst"_s, u"\"typ\" = 'U' AND \"hhst_nr\" = 'X1'"_s, {}), 1);
    EXPECT_EQ(anzahl(u"hhst"_s, u"\"typ\" = 'E' AND \"hhst_nr\" = 'X1' AND \"bez\" = 'Neu'"_s, {}), 1);
}

// ---- the read right only
class LesenderHaushalt : public Haushalt {
protected:
    QList<db::SeedRows> seeds() const override
    {
        QList<db::SeedRows> out = Haushalt::seeds();
        // The numbers in byte count from one: 40, 41 and 42 belong to rechte[39], rechte[40] and
        // rechte[41], the three characters the case sets to '1'.
        out.append({u"glprog"_s,
                    {werte({{"typ", u"PROG"_s}, {"name", u"STHHST"_s}, {"byte", 40}}),
                     werte({{"typ", u"PROG"_s}, {"name", u"STKOST"_s}, {"byte", 41}}),
                     werte({{"typ", u"PROG"_s}, {"name", u"STBUDG"_s}, {"byte", 42}})}});
        return out;
    }
};

TEST_P(LesenderHaushalt, WithTheReadRightOnlyNothingIsDeleted)
{
    QString rechte(254, u'2');
    rechte[39] = rechte[40] = rechte[41] = u'1';
    env.set(u"rechteprog"_s, rechte);
    for (const char *name : {"sthhst", "stkost", "stbudg"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<frmstammdaten9> u;
        if (QByteArray(name) == "sthhst")
            u = std::make_unique<sthhst>();
        else if (QByteArray(name) == "stkost")
            u = std::make_unique<stkost>();
        else
            u = std::make_unique<stbudg>();
        ASSERT_TRUE(oeffnen(*u));
        // The status equals the character at the form's own position; the surrounding positions
        // hold '2' and would give another result.
        EXPECT_EQ(u->nStatus, 1);
        const int vorher = u->liste()->ListCount();
        zeileKlicken(u->liste(), 0);
        // Yes is queued so that a question, if one came, would lead to a deletion. The row count
        // then shows that the right stopped it and not a declined question.
        interaction().answer(Answer::Yes);
        EXPECT_FALSE(u->Loeschen());
        EXPECT_EQ(u->liste()->ListCount(), vorher);
        EXPECT_TRUE(u->Verlassen());
    }
    // Counted once more after the three forms are done, straight from the tables, since the lists
    // alone would not show a row lost behind them.
    EXPECT_EQ(anzahl(u"hhst"_s, u"1 = 1"_s, {}), 4);
    EXPECT_EQ(anzahl(u"kost"_s, u"1 = 1"_s, {}), 3);
    EXPECT_EQ(anzahl(u"budg"_s, u"1 = 1"_s, {}), 1);
}

// ---- the web mirror of budget posts by kind and number
class HaushaltWeb : public Haushalt {
protected:
    void SetUp() override
    {
        Haushalt::SetUp();
        // The rest needs a working base setup. A skip or fatal failure there does not leave this
        // function by itself, so it is asked for here.
        if (IsSkipped() || HasFatalFailure())
            return;
        VAZIDO_REQUIRE_MARIADB();
        env.set(u"webauftrag"_s, u"1"_s);
        env.set(u"odbcweb"_s, mariaDbServer()->dsn);
        // No unique key is declared, so the database accepts two rows with one number and also
        // real duplicates. Whether the mirror keeps the kinds apart is seen only in the rows
        // compared.
        const ToolRun r = mariaDbSql(
            u"CREATE TABLE hhst (typ varchar(1), hhst_nr varchar(20), bez varchar(100), abam_nr varchar(10), "
            "gueltigdat char(8), refkonto_1 varchar(30), refkonto_2 varchar(30), refkonto_3 varchar(30), "
            "firm_nr varchar(10), bem varchar(100), prozalarm int, khhst varchar(10)) ENGINE=InnoDB"_s);
        ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    }
    static QStringList webZeilen()
    {
        // Kind and number are written without a gap, so "E" and X500 give "EX500=Post E". COALESCE
        // keeps a row without a name from turning into NULL as a whole.
        return mariaDbColumn(u"SELECT CONCAT(typ, hhst_nr, '=', COALESCE(bez, '')) FROM hhst ORDER BY 1"_s);
    }
};

TEST_P(HaushaltWeb, TwoPostsOfOneNumberInTwoKindsStayTwoWebRows)
{
    sthhst u;
    ASSERT_TRUE(oeffnen(u));
    // The same number is saved under both kinds from one open overview, so the second save must
    // neither be refused nor overwrite the first web row.
    for (const QString &art : {u"E"_s, u"U"_s}) {
        beimDialog<sthhstbe>([&](sthhstbe &d) {
            d.cboTyp->setWert(art);
            eintippen(d.getNr, u"X500"_s);
            eintippen(d.getBez, u"Post "_s + art);
            klicken(d.butSpeichernAbbrechen->Command1);
        });
        klicken(u.butNeu);
    }
    EXPECT_EQ(webZeilen(), (QStringList{u"EX500=Post E"_s, u"UX500=Post U"_s}));

    // a change reaches the row of its kind only
    int u500 = -1;
    // X500 is in the list twice, so kind and number are compared together; a search by number
    // alone could end on the row of kind "E". The index stays -1 if nothing matches, which the
    // check below catches.
    for (int i = 0; i < u.oleListbox->ListCount(); ++i)
        if (u.oleListbox->CellText(i, 1).trimmed() == u"U"_s && u.oleListbox->CellText(i, 2).trimmed() == u"X500"_s)
            u500 = i;
    ASSERT_GE(u500, 0);
    beimDialog<sthhstbe>([&](sthhstbe &d) {
        eintippen(d.getBez, u"Geaendert"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    zeileDoppelklicken(u.oleListbox, u500);
    EXPECT_EQ(webZeilen(), (QStringList{u"EX500=Post E"_s, u"UX500=Geaendert"_s}));

    // a deletion removes the row of its kind only
    zeileKlicken(u.oleListbox, u500);
    interaction().answer(Answer::Yes);
    EXPECT_TRUE(u.Loeschen());
    EXPECT_EQ(webZeilen(), QStringList{u"EX500=Post E"_s});
    EXPECT_TRUE(u.Verlassen());
}

// The cases belong to the fixture they are written for: the two derived fixtures take over setup
// and seeds but do not run the Haushalt cases again, and each needs its own engines.
INSTANTIATE_TEST_SUITE_P(Engines, Haushalt, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres), engineName);
INSTANTIATE_TEST_SUITE_P(Engines, LesenderHaushalt, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres),
                         engineName);
INSTANTIATE_TEST_SUITE_P(Engines, HaushaltWeb, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres), engineName);

} // namespace
