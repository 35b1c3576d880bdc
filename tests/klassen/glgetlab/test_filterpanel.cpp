// The filter panel engine over one small fixture, on both engines: the
// person panel's choices, the works filter and the order setting; the
// choice handler's value controls, the triggers and the keyboard; the
// framework panels' statements and reductions; typed quotes, wildcards and
// umlauts reaching the database only as bound values.

#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/gettxtrecherche.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"

#include <QFile>
#include <QTemporaryDir>
#include "tests/klassen/filterpaneltest.h"

using namespace Qt::StringLiterals;
namespace kl = vz::kl;
namespace db = vz::db;

namespace vz::test {
namespace {
// Stands in for the form that owns the panels. It does none of a form's work, it only counts the
// calls and keeps the last argument, so a test can compare the counters before and after a step.
// Both methods write the same modus, which therefore tells the argument of whichever call came
// last. Q_OBJECT in a .cpp file is the reason for the moc include at the very end of the file.
class Listenhost : public Panelhost {
    Q_OBJECT
public:
    // Q_INVOKABLE makes the method reachable by its name through the meta object. Tests read the
    // count through panelhost() and compare differences, since the counter is never set back.
    Q_INVOKABLE bool MaskeFuellen(const QString &m)
    {
        ++maskeFuellen;
        modus = m;
        return true;
    }
    // The free text search test names this method as text, "ListboxFuellen('A')", so renaming it
    // compiles but breaks that call. The quoted 'A' is expected to arrive here as the plain text
    // A.
    Q_INVOKABLE bool ListboxFuellen(const QString &m)
    {
        ++listboxFuellen;
        modus = m;
        return true;
    }
};
} // namespace
// Hands the shared test base a host of this file's type without showing it the type. It has to
// stand outside the unnamed namespace, otherwise the definition would be local to this file and
// the linker would not find it. The object has no parent, so it belongs to the caller.
Panelhost *panelhostErzeugen()
{
    return new Listenhost;
}
} // namespace vz::test

namespace {

// Adds nothing to the base, it only gives the suite its own name. panel(), env, host, boxen(),
// spalte(), wertSetzen(), waehlen() and tasten() are used here without being defined here.
class Filterpanel : public vz::test::FilterpanelTest {};

// One panel serves all rows one after the other, so the table also proves that a choice leaves
// nothing behind for the next one. The lists are compared without sorting: the sequence is part of
// what is tested.
TEST_P(Filterpanel, ThePersonPanelSelectsEachChoicesPersonsInItsOrder)
{
    // The works filter touches "Standard" alone. With W2 set, "Alle" still lists all five persons
    // and "Betrieb" W1 still lists P1 and P10, whereas "Standard" with W2 lists just P2.
    struct Fall {
        const char *wahl;
        QString schluessel;
        // One number per line, "*" for every work. Blanks around a number and empty lines do not
        // count: "W1\r\n  W3 \r\n\r\n" selects the persons of W1 and W3. A null text selects
        // nobody and must not be taken for "*".
        QString werke;    // User_Firm_nr
        // "0" sorts by number as text, which puts P10 before P2. "1" gives another sequence, P3,
        // P1, P2, P10, P4, and a choice that narrows the rows keeps it: team T1 yields P3 before
        // P2.
        QString ordnung;  // OrderByBezPers
        QStringList personen;
    } const faelle[] = {
        {"Standard", {}, u"*"_s, u"0"_s, {u"P1"_s, u"P10"_s, u"P2"_s, u"P3"_s, u"P4"_s}},
        {"Standard", {}, u"W1\r\n  W3 \r\n\r\n"_s, u"0"_s, {u"P1"_s, u"P10"_s, u"P3"_s}},
        {"Standard", {}, u"W2"_s, u"1"_s, {u"P2"_s}},
        {"Standard", {}, QString(), u"0"_s, {}},
        {"Alle", {}, u"W2"_s, u"0"_s, {u"P1"_s, u"P10"_s, u"P2"_s, u"P3"_s, u"P4"_s}},
        {"Alle", {}, u"*"_s, u"1"_s, {u"P3"_s, u"P1"_s, u"P2"_s, u"P10"_s, u"P4"_s}},
        {"Einzeln", u"P1"_s, u"W2"_s, u"0"_s, {u"P1"_s}},
        {"Einzeln", QString(), u"*"_s, u"0"_s, {}},
        {"Team", u"T1"_s, u"W1"_s, u"1"_s, {u"P3"_s, u"P2"_s}},
        {"Team", u"T9"_s, u"*"_s, u"0"_s, {}},
        {"Betrieb", u"W1"_s, u"W2"_s, u"0"_s, {u"P1"_s, u"P10"_s}},
        {"Personengruppe", u"G2"_s, u"*"_s, u"0"_s, {u"P2"_s, u"P4"_s}},
        {"Lohngruppe", u"L2"_s, u"*"_s, u"1"_s, {u"P3"_s, u"P4"_s}},
    };
    kl::filterpanel *p = panel(u"suchenorgform"_s);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->wahl(), u"Standard"_s);
    EXPECT_EQ(p->getcboOrgform->currentText(), u"Standard"_s);
    EXPECT_EQ(p->ergebnis(), nullptr) << "no query before the host or the user starts one";
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.wahl) + " " + f.schluessel.toStdString() + " " + f.werke.toStdString());
        // The panel was built before these two settings change, so the rows pass only if it reads
        // them afresh for its queries and keeps no copy from its construction.
        env.set(u"User_Firm_nr"_s, f.werke);
        env.set(u"OrderByBezPers"_s, f.ordnung);
        p->setWahl(QString::fromUtf8(f.wahl));
        // A choice queues a Tab for the keyboard user. It is thrown away here, because played
        // later it would move the focus onto the trigger and start a query of its own.
        kl::tastenpufferLeeren();
        // The empty key is written as well whenever the choice has a control, so "Einzeln" without
        // a key queries with a field explicitly set to empty. Choices without a control and
        // without a key skip the step.
        if (!f.schluessel.isEmpty() || p->getWasDenn)
            wertSetzen(p->getWasDenn, f.schluessel);
        EXPECT_TRUE(p->cursorfuellen());
        EXPECT_EQ(spalte(*p, "pers_nr"), f.personen);
    }
    // Several rows select nobody, such as team T9 or an empty "Einzeln". This panel has to stay
    // silent about that, unlike the invoice and rental panels.
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

// Walks through all choices in one panel and looks at the control each one brings along, then at a
// choice that is not in the list.
TEST_P(Filterpanel, ChoicesSwapTheirValueControlsAndAnEmptiedChoiceLeavesTheCursor)
{
    // "Einzeln" stands twice in a row on purpose of the check further down: choosing the same
    // entry again must also build a new control and not keep the filled one.
    struct Fall {
        const char *wahl;
        const char *klasse; // "" none
    } const faelle[] = {
        {"Team", "suchentepekopf"}, {"Alle", ""}, {"Einzeln", "suchenpers"}, {"Einzeln", "suchenpers"},
        {"Betrieb", "suchenfirm"},  {"Personengruppe", "suchenpegp"}, {"Lohngruppe", "suchenlogp"}, {"Standard", ""},
    };
    kl::filterpanel *p = panel(u"suchenorgform"_s);
    // A QPointer turns null when the widget is deleted, so the test copes with both ways a control
    // can go: already destroyed, or still alive and waiting for its deletion.
    QPointer<QWidget> vorher;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.wahl);
        p->setWahl(QString::fromUtf8(f.wahl));
        // Plays the queued keys first and then lets pending events run, so the swap of the
        // controls is complete before anything is checked.
        tasten();
        QApplication::processEvents();
        if (vorher) {
            EXPECT_FALSE(vorher->isVisible()) << "the previous control is gone";
        }
        // The empty class name marks a choice without a value. The continue leaves vorher as it
        // is, so the control from two choices ago is checked once more in the next round if it
        // still exists.
        if (!*f.klasse) {
            EXPECT_EQ(p->getWasDenn, nullptr);
            continue;
        }
        auto *s = qobject_cast<kl::suchenfeld *>(p->getWasDenn.data());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->klasse(), QString::fromLatin1(f.klasse));
        EXPECT_NE(s, vorher.data()) << "a fresh control every time";
        EXPECT_TRUE(s->isVisible());
        // Value controls begin at x 170 on the combo's line. The tour, invoice and plan tests
        // expect the same x, so moving that column means changing all of them.
        EXPECT_EQ(s->geometry().topLeft(), QPoint(170, 0));
        EXPECT_EQ(s->height(), 21);
        // A mandatory, empty lookup is what stops the Tab in the focus test below: it may not be
        // left until a key is in it.
        EXPECT_TRUE(s->pflichtfeld);
        EXPECT_TRUE(s->schluesselLeer());
        vorher = s;
    }
    // a query, then an emptied box: no query, the cursor stays
    p->setWahl(u"Alle"_s);
    // A real result is needed first, otherwise there would be no cursor whose survival could be
    // seen.
    ASSERT_TRUE(p->cursorfuellen());
    ASSERT_EQ(spalte(*p, "pers_nr").size(), 5);
    // "keine" is no entry, so the combo shows an empty text. cursorfuellen() then returns true
    // although it ran no query: true does not promise a new result, and the five rows of "Alle"
    // are still the old ones.
    p->setWahl(u"keine"_s);
    EXPECT_EQ(p->getcboOrgform->currentText(), QString());
    EXPECT_TRUE(p->cursorfuellen());
    EXPECT_EQ(spalte(*p, "pers_nr").size(), 5);
}

// Covers the trigger that nobody sees. It sits in the tab order behind the value controls,
// receiving the focus starts the query, and it passes the focus on. Counting the queries shows
// that one pass gives exactly one rebuild.
TEST_P(Filterpanel, TheFocusPassingTheInvisibleTriggerRebuildsOnceAndMovesOn)
{
    kl::filterpanel *p = panel(u"suchenorgform"_s);
    // Something outside the panel must be able to take the focus, or moving on could not be told
    // from staying. Qt orders tabs by creation, so this field, created after the panel, follows
    // it. The host owns it as its parent.
    auto *weiter = new gettext10(host.get());
    weiter->setObjectName(u"weiter"_s);
    weiter->move(10, 100);
    weiter->show();
    int abfragen = 0;
    // The hook takes the place of the panel's own rebuild and passes on to klassenCursorfuellen(),
    // which does the work. So the counter sees rebuilds whoever starts them. It captures a local
    // by reference and is of use only within this test.
    p->eigenesCursorfuellen = [&] {
        ++abfragen;
        return p->klassenCursorfuellen();
    };
    // Both checks belong together. A hidden widget never gets the focus from Tab, so the trigger
    // has to count as shown and can only be made invisible through its size.
    EXPECT_FALSE(p->butAktualisieren->isHidden()) << "in the tab order";
    EXPECT_LE(p->butAktualisieren->width(), 1) << "not drawn";

    // "Alle" chosen with the keys: the queued Tab passes the trigger
    p->getcboOrgform->setFocus(Qt::TabFocusReason);
    // One Down leads from "Standard" to "Alle", the next one further below to "Einzeln". The test
    // therefore depends on these three being the first entries in this order.
    QTest::keyClick(p->getcboOrgform, Qt::Key_Down);
    QTest::keyClick(p->getcboOrgform, Qt::Key_Return);
    tasten();
    EXPECT_EQ(p->wahl(), u"Alle"_s);
    EXPECT_EQ(abfragen, 1);
    EXPECT_EQ(spalte(*p, "pers_nr").size(), 5);
    // Disabled after its query, the trigger cannot take the focus again and repeat the query. It
    // stays so until the focus comes back into the panel.
    EXPECT_FALSE(p->butAktualisieren->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), weiter)
        << "the focus moved over the trigger, not to "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");

    // coming back into the panel enables the trigger again
    p->getcboOrgform->setFocus(Qt::BacktabFocusReason);
    // The switch back to enabled is checked after pending events have run. Without it the next
    // choice would pass the trigger without any query.
    QApplication::processEvents();
    EXPECT_TRUE(p->butAktualisieren->isEnabled());

    // "Einzeln": Tab reaches the lookup, which keeps the focus while empty
    QTest::keyClick(p->getcboOrgform, Qt::Key_Down);
    QTest::keyClick(p->getcboOrgform, Qt::Key_Return);
    tasten();
    auto *s = qobject_cast<kl::suchenfeld *>(p->getWasDenn.data());
    ASSERT_NE(s, nullptr);
    // With a value control in between, the same queued Tab ends in the lookup's text field. The
    // trigger is not reached, hence the count stays at 1: choosing "Einzeln" alone queries
    // nothing.
    EXPECT_EQ(QApplication::focusWidget(), s->textfeld());
    EXPECT_EQ(abfragen, 1);
    QTest::keyClick(s->textfeld(), Qt::Key_Tab);
    tasten();
    EXPECT_EQ(QApplication::focusWidget(), s->textfeld()) << "an empty mandatory lookup keeps the focus";
    EXPECT_EQ(abfragen, 1);
    // a person picked and Tab: exactly that person
    vz::test::FormDatenTest::tippen(s->textfeld(), u"P2"_s);
    // Now that a key is typed, the lookup lets the focus go. The Tab reaches the trigger, which
    // makes the second query and hands the focus to the field outside.
    QTest::keyClick(s->textfeld(), Qt::Key_Tab);
    tasten();
    // Trimmed, so that a key filled up with blanks to its column width compares equal.
    EXPECT_EQ(s->schluesselText().trimmed(), u"P2"_s);
    EXPECT_EQ(abfragen, 2);
    EXPECT_EQ(spalte(*p, "pers_nr"), QStringList{u"P2"_s});
    EXPECT_EQ(QApplication::focusWidget(), weiter);
}

// The counterpart with buttons one can see. Two kinds are covered: the tours' button takes the
// focus, queries on receiving it and keeps it; the tasks' button refuses the focus and queries on
// each click.
TEST_P(Filterpanel, TheVisibleTriggersQueryOnTheirFocusAndMoveAfterTheValueControls)
{
    // the tours: range controls, the button keeps the focus
    kl::filterpanel *p = panel(u"suchentourue"_s);
    // The counts of MaskeFuellen below are taken with this switch on. The master list test shows a
    // panel that calls its host only while it is set.
    p->lbfuellen = true;
    EXPECT_EQ(p->butAktualisieren->Caption(), u"\\<Suchen"_s);
    // Without a value control the button stands at 145. It has to move right as soon as one
    // appears, otherwise it would cover the controls that start at 170.
    EXPECT_EQ(p->butAktualisieren->x(), 125 + 20);
    p->getcboOrgform->setFocus(Qt::TabFocusReason);
    p->setWahl(u"Nummer"_s);
    tasten();
    ASSERT_NE(p->getVonWasDenn, nullptr);
    ASSERT_NE(p->getBisWasDenn, nullptr);
    ASSERT_NE(p->labBis, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), p->getVonWasDenn.data()) << "the queued Tab reaches the from-field";
    // The layout adds up from the left: from-field 170 to 210, "bis" at 230, to-field 260 to 300,
    // button at 310. The gaps are 20 before the caption, 50 between the fields and 10 before the
    // button.
    EXPECT_EQ(p->getVonWasDenn->geometry(), QRect(170, 0, 40, 21));
    EXPECT_EQ(p->labBis->x(), 170 + 40 + 20);
    EXPECT_EQ(p->labBis->caption(), u"bis"_s);
    EXPECT_EQ(p->getBisWasDenn->geometry(), QRect(170 + 40 + 50, 0, 40, 21));
    EXPECT_EQ(p->butAktualisieren->x(), 170 + 40 + 50 + 40 + 10);
    // The typed "3" has to act as "03". Taken as it is, it would sort behind "12" and the range
    // would be empty. Tour "2" stays out for the same reason: as text it comes after "12".
    wertSetzen(p->getVonWasDenn, u"3"_s);
    wertSetzen(p->getBisWasDenn, u"12"_s);
    const int vorher = panelhost().maskeFuellen;
    // Two Tabs lead through both fields to the button, and getting the focus is what runs the
    // query. No click is involved, so the count goes up by one and not by two.
    QTest::keyClick(p->getVonWasDenn, Qt::Key_Tab);
    QTest::keyClick(p->getBisWasDenn, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), p->butAktualisieren);
    EXPECT_EQ(panelhost().maskeFuellen, vorher + 1);
    EXPECT_EQ(panelhost().modus, u"A"_s);
    EXPECT_EQ(spalte(*p, "tour_nr"), (QStringList{u"03"_s, u"07"_s, u"12"_s})) << "from 03 to 12 as text";
    // The button already has the focus, so this click brings no new focus event and no query. Only
    // after the focus was in the from-field for a moment does the next click count again.
    vz::test::FormDatenTest::klicken(p->butAktualisieren);
    EXPECT_EQ(panelhost().maskeFuellen, vorher + 1) << "no second query while the button holds the focus";
    p->getVonWasDenn->setFocus();
    vz::test::FormDatenTest::klicken(p->butAktualisieren);
    EXPECT_EQ(panelhost().maskeFuellen, vorher + 2);
    // a new choice removes the range and its caption
    p->setWahl(u"Bezeichnung"_s);
    tasten();
    // Pointers to the value controls have to be read again after a choice: the to-field and its
    // caption are gone here. With one field 150 wide the button moves to 170 + 150 + 10 = 330.
    EXPECT_EQ(p->getBisWasDenn, nullptr);
    EXPECT_EQ(p->labBis, nullptr);
    EXPECT_EQ(p->butAktualisieren->x(), 170 + 150 + 10);

    // the tasks: the button refuses the focus and queries at every click
    kl::filterpanel *t = panel(u"suchengltodo"_s);
    t->setWahl(u"Gruppe"_s);
    QApplication::processEvents();
    // The buffer was emptied by the last choice of the tour panel, so finding it empty now says
    // something about the task panel alone.
    EXPECT_TRUE(kl::tastenpufferLeer()) << "the task panel queues no Tab";
    // Both panels share one host and so one counter. The starting value is taken here, after
    // everything the tour panel did.
    const int n = panelhost().maskeFuellen;
    vz::test::FormDatenTest::klicken(t->butAktualisieren);
    vz::test::FormDatenTest::klicken(t->butAktualisieren);
    EXPECT_EQ(panelhost().maskeFuellen, n + 2);
    EXPECT_NE(QApplication::focusWidget(), t->butAktualisieren);
}

// One table for many small panels. Each row builds its own panel, makes a choice, fills in the
// values, queries and compares one column of the result.
TEST_P(Filterpanel, TheFrameworkPanelsSelectTheirRowsInTheirOrder)
{
    // Taken from the program's clock, as the validity rows of the expected lists are given
    // relative to today and would be wrong on the next day if they were fixed dates.
    const QDate heute = vz::Clock::today();
    // Range bounds work as text here. Tours from "12" to "20" give 12, 13 and also 2, since "2"
    // sorts between them. An empty lower bound is open, "" to "07" gives 03 and 07, but an empty
    // upper bound after "7" selects nothing.
    struct Fall {
        const char *panel;
        const char *wahl;
        // An invalid QVariant leaves the control alone or means there is none. An empty text is a
        // value of its own and is written into the field. The two must not be swapped in new rows.
        QVariant von, bis;
        // Normally the key column. "giltab" is treated separately below, because it is a date and
        // is compared in the form dd.MM.yyyy.
        const char *spalte;
        QStringList zeilen;
        bool sortiert = false; // the order is free, or given only in part
        // Matters for "Standard" of the article panel. "*" and an empty text both mean every
        // store, " L1 " is trimmed and gives A1 and A3, L2 gives A3. "Alle" ignores it and lists
        // all three articles even with L2.
        QString lager = {};    // BenutzerStandardLager
    } const faelle[] = {
        {"suchentourue", "Alle", {}, {}, "tour_nr", {u"03"_s, u"07"_s, u"12"_s, u"13"_s, u"2"_s}},
        {"suchentourue", "Nummer", u"7"_s, u""_s, "tour_nr", {}},
        {"suchentourue", "Nummer", u""_s, u"07"_s, "tour_nr", {u"03"_s, u"07"_s}},
        {"suchentourue", "Nummer", u"12"_s, u"20"_s, "tour_nr", {u"12"_s, u"13"_s, u"2"_s}},
        {"suchentourue", "Bezeichnung", u"o'b"_s, {}, "tour_nr", {u"12"_s}},
        {"suchentourue", "Bezeichnung", u"übe"_s, {}, "tour_nr", {u"13"_s}},
        {"suchentourue", "Bezeichnung", u""_s, {}, "tour_nr", {u"03"_s, u"07"_s, u"12"_s, u"13"_s, u"2"_s}},
        {"suchenaartue", "Bezeichnung", u"MÄH"_s, {}, "aart_nr", {u"A1"_s, u"A2"_s}},
        {"suchenaartue", "Bezeichnung", u"hang"_s, {}, "aart_nr", {}},
        {"suchenkarbue", "Alle", {}, {}, "karb_nr", {u"K1"_s, u"K2"_s}},
        {"suchenkarbue", "Bezeichnung", u"a_b"_s, {}, "karb_nr", {u"K2"_s}},
        {"suchenkarbue", "Bezeichnung", u""_s, {}, "karb_nr", {u"K1"_s, u"K2"_s}},
        {"suchenvspe", "Alle", {}, {}, "pers_nr", {u"P1"_s, u"P2"_s, u"P1"_s, u"P1"_s}},
        {"suchenvspe", "momentan gültig", {}, {}, "giltab",
         {heute.addMonths(1).toString(u"dd.MM.yyyy"_s), heute.addYears(-1).toString(u"dd.MM.yyyy"_s)}},
        {"suchenvspe", "ab Datum", heute.addDays(-3), {}, "pers_nr", {u"P1"_s, u"P1"_s}},
        {"suchenvspe", "Person", u"P2"_s, {}, "pers_nr", {u"P2"_s}},
        {"suchenvsfm", "momentan gültig", {}, {}, "giltab",
         {heute.addDays(-3).toString(u"dd.MM.yyyy"_s), heute.toString(u"dd.MM.yyyy"_s)}},
        {"suchenvsfm", "Einzeln", u"F2"_s, {}, "fuma_nr", {u"F2"_s}},
        {"suchenvsfm", "Gruppe", u"LKW"_s, {}, "fuma_nr", {u"F1"_s, u"F1"_s, u"M7"_s, u"F1"_s}},
        {"suchenuser", "Alle", {}, {}, "user_nr", {u"ZZ"_s, u"AA"_s}},
        {"suchenorgformliefkopf", "Alle", {}, {}, "liefkopf_nr", {u"123"_s, u"124"_s, u"125"_s}},
        {"suchenorgformliefkopf", "Lieferschein-Nummer", u"LS-124"_s, {}, "liefkopf_nr", {u"124"_s}},
        {"suchenorgformliefkopf", "Lieferschein-Datum", QDate(2024, 3, 1), {}, "liefkopf_nr", {u"125"_s}},
        {"suchenorgformliefkopf", "Intern-Nummer", u"123"_s, {}, "liefkopf_nr", {u"123"_s}},
        {"suchenorgformliefkopf", "Lieferscheine ohne Rechnung", {}, {}, "liefkopf_nr", {u"124"_s, u"125"_s}},
        {"suchenorgformliefkopf", "Stornos", {}, {}, "liefkopf_nr", {u"125"_s}},
        {"suchenorgformbestkopf", "Alle", {}, {}, "best_nr", {u"6"_s, u"5"_s}},
        {"suchenorgformbestkopf", "Lieferant", u"L1"_s, {}, "best_nr", {u"5"_s}},
        {"suchenorgformfuma", "Standard", {}, {}, "fuma_nr", {u"F1"_s}},          // works W1 and W3
        {"suchenorgformfuma", "Alle", {}, {}, "fuma_nr", {u"F1"_s, u"F2"_s}},     // the panel's kind F
        {"suchenorgformfuma", "Team", u"TF"_s, {}, "fuma_nr", {u"F2"_s, u"M7"_s}}, // of any kind
        {"suchenorgformfuma", "Betrieb", u"W2"_s, {}, "fuma_nr", {u"F2"_s}},
        {"suchenorgformfuma", "Gruppe", u"LKW"_s, {}, "fuma_nr", {u"F1"_s, u"M7"_s}},
        {"suchenrepoue", "Alle", {}, {}, "repo_nr", {u"1"_s, u"4"_s, u"2"_s, u"3"_s, u"5"_s, u"6"_s, u"7"_s}},
        {"suchenrepoue", "Gruppe", u"G1"_s, {}, "repo_nr", {u"1"_s, u"2"_s, u"4"_s}, true}, // G10 holds G1
        {"suchenrepoue", "Gruppe", u"G3"_s, {}, "repo_nr", {u"6"_s, u"7"_s}, true},
        {"suchenrepoue", "Bezeichnung", u"o'b"_s, {}, "repo_nr", {u"2"_s}},
        {"suchenrepoue", "Bezeichnung", u"ÜBER"_s, {}, "repo_nr", {u"2"_s}},
        {"suchenrepoue", "Bezeichnung", u""_s, {}, "repo_nr", {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s}, true},
        {"suchenabamuerahmen", "Alle", {}, {}, "abam_nr", {u"A10"_s, u"A20"_s, u"B10"_s}}, // deactivated ones too
        {"suchenabamuerahmen", "Nr.", u"a"_s, {}, "abam_nr", {u"A10"_s, u"A20"_s}},
        {"suchenabamuerahmen", "Nr.", u"*10"_s, {}, "abam_nr", {}}, // no star rule
        {"suchenabamuerahmen", "Bezeichnung", u"BAU"_s, {}, "abam_nr", {u"A10"_s, u"A20"_s}},
        {"suchenabamuerahmen", "Ort", u"dorf"_s, {}, "abam_nr", {u"A10"_s}},
        {"suchenabamuerahmen", "Debitor", u"d-"_s, {}, "abam_nr", {u"A10"_s}},
        {"suchenabamuerahmen", "Umsatzsteuerpflicht", {}, {}, "abam_nr", {u"A20"_s, u"B10"_s}},
        {"suchenorgformarti", "Standard", {}, {}, "arti_nr", {u"A1"_s, u"A2"_s, u"A3"_s}, false, u"*"_s},
        {"suchenorgformarti", "Standard", {}, {}, "arti_nr", {u"A1"_s, u"A2"_s, u"A3"_s}, false, u""_s},
        {"suchenorgformarti", "Standard", {}, {}, "arti_nr", {u"A1"_s, u"A3"_s}, false, u" L1 "_s},
        {"suchenorgformarti", "Standard", {}, {}, "arti_nr", {u"A3"_s}, false, u"L2"_s},
        {"suchenorgformarti", "Alle", {}, {}, "arti_nr", {u"A1"_s, u"A2"_s, u"A3"_s}, false, u"L2"_s},
        {"suchenorgformarti", "Alle Lagerartikel", {}, {}, "arti_nr", {u"A1"_s, u"A3"_s}},
        {"suchenorgformarti", "Alle NICHT Lagerartikel", {}, {}, "arti_nr", {u"A2"_s}},
        {"suchenorgformarti", "Einzeln", u"A2"_s, {}, "arti_nr", {u"A2"_s}},
        {"suchenorgformarti", "Artikelgruppe", u"AG1"_s, {}, "arti_nr", {u"A1"_s}},
        {"suchenorgformarti", "Lager", u"L1"_s, {}, "arti_nr", {u"A1"_s, u"A3"_s}},
        {"suchenorgformarti", "Lagerort", u"O2"_s, {}, "arti_nr", {u"A3"_s}},
        {"suchenorgformarti", "Lieferant", u"L1"_s, {}, "arti_nr", {u"A1"_s, u"A2"_s}, true},
        {"suchenorgformarti", "Mindestbestand erreicht", {}, {}, "arti_nr", {u"A1"_s}},
        {"suchenorgformarti", "Meldebestand erreicht", {}, {}, "arti_nr", {u"A2"_s, u"A3"_s}},
        {"suchenorgformliefkopf", "Artikel", u"A1"_s, {}, "liefkopf_nr", {u"123"_s, u"123"_s, u"125"_s}, true},
        {"suchenorgformliefkopf", "Artikel", u"A9"_s, {}, "liefkopf_nr", {}},
        {"suchenorgformbestkopf", "Artikel", u"A3"_s, {}, "best_nr", {u"5"_s, u"6"_s, u"6"_s}, true},
    };
    const auto s = host->datensitzung();
    // Puts the field names in lower case, so that the two lists are compared by name and order and
    // not by the letter case in which a definition happens to write them.
    auto namen = [](const QList<db::FieldDef> &felder) {
        QStringList out;
        for (const db::FieldDef &f : felder)
            out.append(f.name.toLower());
        return out;
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.panel) + " " + f.wahl + " " + f.von.toString().toStdString() + " "
                     + f.lager.toStdString());
        // Set for every row, also those that do not use it, so that the store of one row cannot
        // reach the next.
        env.set(u"BenutzerStandardLager"_s, f.lager);
        kl::filterpanel *p = panel(QString::fromLatin1(f.panel));
        ASSERT_NE(p, nullptr);
        p->setWahl(QString::fromUtf8(f.wahl));
        kl::tastenpufferLeeren();
        // vonFeld() gives the first value control whichever member holds it: some panels fill
        // getWasDenn, others getVonWasDenn.
        if (f.von.isValid())
            wertSetzen(p->vonFeld(), f.von);
        if (f.bis.isValid())
            wertSetzen(p->getBisWasDenn, f.bis);
        // The restricted works apply just to this one query and are lifted right after it, so the
        // next panel is built under "*" again. They show in "Standard" of the vehicle panel, which
        // lists F1 alone, while "Alle" keeps F1 and F2. The plain \n is one of three line ends the
        // tests use.
        env.set(u"User_Firm_nr"_s, u"W1\nW3"_s);
        ASSERT_TRUE(p->cursorfuellen());
        env.set(u"User_Firm_nr"_s, u"*"_s);
        // Searches such as an order's article look into another table. The host's list is laid out
        // for the panel's own table, so a join may add rows but no columns.
        EXPECT_EQ(namen(p->ergebnis()->table().fields), namen(s->tableDef(p->beschreibung().tabelle)->fields))
            << "the columns of the panel's table, also where lines are joined";
        QStringList zeilen = spalte(*p, f.spalte);
        // Where the sequence is not fixed the rows are sorted as text, and the expected list must
        // then be written in that order. For the vehicle panel this holds for every row, marked or
        // not.
        if (QString::fromLatin1(f.panel) == u"suchenorgformfuma" || f.sortiert)
            zeilen.sort();
        if (QString::fromLatin1(f.spalte) == u"giltab") {
            zeilen.clear();
            // The loop ends at the end of the cursor or at the first failed step. Its s is the
            // status of that step and hides the session of the same name outside.
            for (db::Status s = p->ergebnis()->first(); s && !p->ergebnis()->eof(); s = p->ergebnis()->skip())
                zeilen.append(p->ergebnis()->value(u"giltab"_s).toDate().toString(u"dd.MM.yyyy"_s));
        }
        EXPECT_EQ(zeilen, f.zeilen);
        // The panel is a child of the host and would live as long as it does. Deleting it keeps
        // one row's controls and focus out of the next.
        delete p;
    }
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

// Here the start choice exists only as a state, the list does not offer it. cursorfuellen()
// reports success and still builds nothing, so a caller has to test ergebnis() before using it.
TEST_P(Filterpanel, TheUserPanelStartsOnStandardWhichBuildsNoCursor)
{
    kl::filterpanel *p = panel(u"suchenuser"_s);
    EXPECT_EQ(p->wahl(), u"Standard"_s);
    EXPECT_EQ(p->getcboOrgform->currentText(), QString()) << "Standard is not in the list";
    EXPECT_TRUE(p->cursorfuellen());
    EXPECT_EQ(p->ergebnis(), nullptr);
}

// Types the same hostile looking text into the value fields of many panels, renders the query as
// the engine gets it and checks both halves: nothing of the text in the statement, and the text
// among the bound values.
TEST_P(Filterpanel, TypedQuotesWildcardsAndUmlautsReachTheStatementOnlyAsBoundValues)
{
    // Each character has its task: the apostrophe would end a literal, % and _ are wildcards of
    // LIKE, the umlaut tests the encoding, the double quote ends a quoted name, the semicolon a
    // statement, and -- begins a comment. O'Br comes first so that it survives when a lookup
    // shortens the text.
    const QString boese = u"O'Br%_ä\"; --"_s;
    // New rows may only name choices whose fields are lookups or text fields, because everything
    // that is not a lookup is cast to geteingabefeld below without a test.
    struct Fall {
        const char *panel;
        const char *wahl;
        bool nichts = true; // nothing matches (short-equal: a row without a number matches every value)
    } const faelle[] = {
        {"suchenorgform", "Einzeln"},  {"suchenorgform", "Team"},        {"suchenorgform", "Betrieb"},
        {"suchentourue", "Nummer"},    {"suchentourue", "Bezeichnung"},  {"suchenaartue", "Bezeichnung"},
        {"suchenkarbue", "Bezeichnung"}, {"suchengltodo", "Gruppe"},
        {"suchenvspe", "Person"},      {"suchenvsfm", "Einzeln"},
        {"suchenorgformrechkonr", "Auftraggeber Intern"}, {"suchenorgformrechkonr", "Auftrag"},
        {"suchenorgformrechkonr", "Betrieb"}, {"suchenorgformmiete", "Kunde"}, {"suchenorgformmiete", "Auftrag"},
        {"suchenveplan", "Planer"}, {"suchenveplan", "Text"}, {"suchenveplan", "Verantwortlicher Mitarbeiter"},
        {"suchenrepoue", "Bezeichnung"}, {"suchenabamuerahmen", "Nr."}, {"suchenabamuerahmen", "Bezeichnung"},
        {"suchenorgformarti", "Einzeln"}, {"suchenorgformarti", "Lager"}, {"suchenorgformarti", "Lagerort"},
        {"suchenorgformarti", "Lieferant"}, {"suchenorgformliefkopf", "Artikel"}, {"suchenorgformbestkopf", "Artikel"},
        {"suchenauftrechue", "Lieferant"}, {"suchenauftrechue", "RG-Nr.", false}, {"suchenauftrechue", "Auftrags Nr."},
        {"suchenauftrechue", "Ausgabe-Hhst."}, {"suchenorgformfumaaw", "Betrieb"}, {"suchenorgformfumaaw", "Alle"},
    };
    const auto s = host->datensitzung();
    QStringList erwarteteBoxen; // the panels that announce an empty result do so
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.panel) + " " + f.wahl);
        kl::filterpanel *p = panel(QString::fromLatin1(f.panel));
        p->setWahl(QString::fromUtf8(f.wahl));
        kl::tastenpufferLeeren();
        QWidget *von = p->vonFeld();
        ASSERT_NE(von, nullptr);
        // The second entry is null for choices with a single value. qobject_cast accepts null and
        // the else branch tests for it, so such a choice simply fills one field.
        for (QWidget *feld : {von, p->getBisWasDenn.data()}) {
            // A lookup takes a key no longer than its column, so the text is cut to that width.
            // The later parts may fall away there, which is why the search among the bound values
            // looks for the first four characters only.
            if (auto *l = qobject_cast<kl::suchenfeld *>(feld))
                l->setSchluessel(boese.left(l->beschreibung().breite));
            else if (feld)
                static_cast<geteingabefeld *>(feld)->setText(boese);
        }
        ASSERT_TRUE(p->cursorfuellen());
        // The panel keeps its last query as an object with placeholders. If it is missing, the
        // choice built no query and there would be nothing to inspect.
        ASSERT_TRUE(p->letzteAbfrage().has_value());
        // Rendering gives a pair: first the SQL text for this session's engine, second the values
        // in their order. Checking the object alone would not show what the engine's dialect makes
        // of it.
        const auto gerendert = s->render(*p->letzteAbfrage());
        ASSERT_TRUE(gerendert) << gerendert.error().text.toStdString();
        const QString &sql = gerendert->first;
        // Searched in pieces, because a text that reached the statement could have been cut,
        // escaped or changed in case at one place and still be there at another.
        for (const QString &stueck : {u"O'Br"_s, u"%_"_s, u"ä\";"_s, u"--"_s})
            EXPECT_FALSE(sql.contains(stueck)) << stueck.toStdString() << " in " << sql.toStdString();
        // One hit is enough, as a query also binds values of its own. The second spelling covers
        // searches without regard to letter case, which bind the text in capitals.
        bool gebunden = false;
        for (const QVariant &v : gerendert->second)
            gebunden = gebunden || v.toString().contains(u"O'Br"_s) || v.toString().contains(u"O'BR"_s);
        EXPECT_TRUE(gebunden) << "the typed text is a bound value";
        if (f.nichts) {
            // A wildcard that kept its meaning would find rows here, so an empty result also
            // proves that % and _ are taken literally. The first column serves, since only the
            // number of rows matters.
            EXPECT_EQ(spalte(*p, p->ergebnis()->table().fields.front().name.toLatin1().constData()), QStringList())
                << "nothing matches the text literally";
        }
        if (!p->beschreibung().leerMeldung.isEmpty())
            erwarteteBoxen.append(p->beschreibung().leerMeldung);
        delete p;
    }
    // Compares text, number and order of the boxes: one for each query of a panel that has such a
    // message, none for the others.
    EXPECT_EQ(boxen(), erwarteteBoxen);
}

// The order panel combines a choice with a set of check boxes that narrow it. The first part
// checks the start state, the table the combinations, the end the boxes that change the choice
// themselves.
TEST_P(Filterpanel, TheOrderPanelsChoicesAndCheckBoxesSelectTheirOrders)
{
    // Has to be set before the panel is built, because the start state of getctrlErledigt comes
    // from it.
    env.set(u"veauftue_erledigt"_s, u"0"_s);
    env.set(u"User_Firm_nr"_s, u"W1\r\nW2"_s);
    kl::filterpanel *p = panel(u"suchenorgformauft"_s);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->wahl(), u"Standard"_s);
    EXPECT_EQ(p->getcboOrgform->currentText(), QString()) << "Standard is no entry of the list";
    // The list counts from 1, so zeilenzahl() is the index of the last entry and not one past it.
    EXPECT_EQ(p->getcboOrgform->liste(1), u"Alle"_s);
    EXPECT_EQ(p->getcboOrgform->liste(p->getcboOrgform->zeilenzahl()), u"Ortsteil"_s);
    EXPECT_EQ(p->getcboOrgform->liste(15), u"Amt/Abteilung"_s) << "the labels' defaults";
    // Finds a box by its object name, which is case sensitive: it is getLimit75 but getlimit100.
    // An unknown name gives null, and the calls below use the result without a test.
    auto kasten = [&](const char *name) { return p->findChild<getkontroll *>(QString::fromLatin1(name)); };
    ASSERT_NE(kasten("getctrlErledigt"), nullptr);
    EXPECT_FALSE(kasten("getctrlErledigt")->isChecked()) << "veauftue_erledigt 0";
    EXPECT_TRUE(kasten("getAuftArtDauer")->isChecked());
    EXPECT_EQ(kasten("getlimit100")->toolTip(), u"Aufträge anzeigen,bei denen das Auftragslimit überchritten ist"_s);

    // Boxes and choice work together. A2 is finished and appears only with getctrlErledigt, even
    // when it is asked for by number with "Einzeln". Unticking getAuftArtDauer and
    // getAuftArtIntern reduces "Alle" to A3, A5 and A6. A range from A3 with an empty end selects
    // nothing.
    struct Fall {
        const char *wahl;
        QVariant von, bis;
        QStringList kaesten; // checked before the query ("-name" unchecks)
        QStringList auftraege;
    } const faelle[] = {
        {"Standard", {}, {}, {}, {u"A1"_s, u"A3"_s, u"A4"_s, u"A6"_s}},
        {"Alle", {}, {}, {}, {u"A1"_s, u"A3"_s, u"A4"_s, u"A5"_s, u"A6"_s}},
        {"Alle", {}, {}, {u"getctrlErledigt"_s}, {u"A1"_s, u"A2"_s, u"A3"_s, u"A4"_s, u"A5"_s, u"A6"_s}},
        {"Alle", {}, {}, {u"-getAuftArtDauer"_s, u"-getAuftArtIntern"_s}, {u"A3"_s, u"A5"_s, u"A6"_s}},
        {"Auftragsart", u"I"_s, {}, {}, {u"A1"_s, u"A5"_s, u"A6"_s}},
        {"Einzeln", u"A2"_s, {}, {}, {}},
        {"Einzeln", u"A2"_s, {}, {u"getctrlErledigt"_s}, {u"A2"_s}},
        {"Von-Bis Auftrag", u"A3"_s, u"A5"_s, {}, {u"A3"_s, u"A4"_s, u"A5"_s}},
        {"Von-Bis Auftrag", u"A3"_s, u""_s, {}, {}},
        {"Anlagedatum", QDate(2024, 1, 1), QDate(2024, 1, 31), {}, {u"A1"_s}},
        {"Anfrage", u"7"_s, {}, {}, {u"A1"_s}},
        {"Status", 2, {}, {}, {u"A3"_s, u"A5"_s}},
        {"Rechnungsart", 2, {}, {}, {u"A3"_s}},
        {"nicht fakturierte", {}, {}, {}, {u"A3"_s}},
        {"Arb./Auftrag Erledigt-nicht fakturiert", {}, {}, {u"-getAuftArtEinzel"_s}, {u"A6"_s}},
        {"fakt. EA erledigen", {}, {}, {}, {u"A3"_s, u"A5"_s}},
        {"Betrieb", u"W3"_s, {}, {}, {u"A5"_s}},
        {"Amt/Abteilung", u"AM1"_s, {}, {}, {u"A1"_s}},
        {"Ortsteil", 8, {}, {}, {u"A6"_s}},
        {"Limit 75", {}, {}, {}, {u"A3"_s}},
        {"Alle", {}, {}, {u"getLimit75"_s}, {u"A3"_s}},                  // 400 of 500: 80 %
        {"Alle", {}, {}, {u"getlimit100"_s}, {}},
        {"Alle", {}, {}, {u"getLimit75"_s, u"getlimit100"_s}, {u"A3"_s}}, // the first rule decides
    };
    const QStringList alleKaesten{u"getAuftArtDauer"_s, u"getAuftArtEinzel"_s, u"getAuftArtExtern"_s,
                                  u"getAuftArtIntern"_s};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.wahl) + " " + f.von.toString().toStdString());
        // The panel is kept for the whole table, so the boxes would carry over from row to row.
        // First all go back to the start state, then the row's own changes follow, and the choice
        // and query come last. In Qt setChecked() sends no clicked signal, so none of this passes
        // for a click of the user.
        for (const QString &k : alleKaesten)
            kasten(k.toLatin1().constData())->setChecked(true);
        kasten("getctrlErledigt")->setChecked(false);
        kasten("getLimit75")->setChecked(false);
        kasten("getlimit100")->setChecked(false);
        for (const QString &k : f.kaesten) {
            // "-getAuftArtDauer" loses its first character and is unticked, a name without the
            // minus is ticked.
            const bool aus = k.startsWith(u'-');
            kasten(k.mid(aus ? 1 : 0).toLatin1().constData())->setChecked(!aus);
        }
        p->setWahl(QString::fromUtf8(f.wahl));
        kl::tastenpufferLeeren();
        // In this panel the first value lies in getWasDenn for ranges too, so a range is the pair
        // getWasDenn and getBisWasDenn, not getVonWasDenn as with the tours.
        if (f.von.isValid())
            wertSetzen(p->getWasDenn, f.von);
        if (f.bis.isValid())
            wertSetzen(p->getBisWasDenn, f.bis);
        ASSERT_TRUE(p->cursorfuellen());
        QStringList nummern = spalte(*p, "auft_nr");
        nummern.sort();
        EXPECT_EQ(nummern, f.auftraege);
    }

    // the check boxes switch the choice and rebuild at once
    kasten("getLimit75")->setChecked(false);
    // The last row leaves both limit boxes ticked. They would narrow every result below to orders
    // over their limit.
    kasten("getlimit100")->setChecked(false);
    p->setWahl(u"Einzeln"_s);
    kl::tastenpufferLeeren();
    // "Einzeln" is chosen first so that a value control exists whose fate can be watched when a
    // box, and not the combo, changes the choice.
    QPointer<QWidget> lookup = p->getWasDenn.data();
    kasten("getctrlnichtfakt")->click();
    EXPECT_EQ(p->wahl(), u"nicht fakturierte"_s);
    EXPECT_EQ(spalte(*p, "auft_nr"), QStringList{u"A3"_s});
    EXPECT_EQ(p->getWasDenn.data(), lookup.data()) << "the previous value control stays";
    // Clicking a second time unticks the box. The panel then goes to "Alle", not back to
    // "Einzeln", which was chosen before.
    kasten("getctrlnichtfakt")->click();
    EXPECT_EQ(p->wahl(), u"Alle"_s);
    // This box also unticks getAuftArtDauer. In the table the same choice made through setWahl()
    // lists A3 and A5, by way of the click only A5 is left.
    kasten("getctrlfakteab")->click();
    EXPECT_EQ(p->wahl(), u"fakt. EA erledigen"_s);
    EXPECT_FALSE(kasten("getAuftArtDauer")->isChecked());
    EXPECT_TRUE(kasten("getAuftArtExtern")->isChecked());
    EXPECT_EQ(spalte(*p, "auft_nr"), QStringList{u"A5"_s}) << "A3 has a disposition without invoice";
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

// Limits in cents whose exact 75 % or 100 % the share computes a hair below
// or above (100 / limit × sum): the limit boxes list the order at the
// boundary.
TEST_P(Filterpanel, TheLimitBoxesListAnOrderExactlyAtItsBoundary)
{
    kl::filterpanel *p = panel(u"suchenorgformauft"_s);
    ASSERT_NE(p, nullptr);
    auto kasten = [&](const char *name) { return p->findChild<getkontroll *>(QString::fromLatin1(name)); };
    const auto s = host->datensitzung();
    // 145.50 of 194 is exactly 75 %, and so is 75.21 of 100.28. 145.49 of 194 is about 74.995 %
    // and must stay out. One cent is some 0.005 points there, so whatever evens out the rounding
    // has to be finer than that.
    struct Fall {
        double limit, kosten;
        bool bei75, bei100;
    } const faelle[] = {{194, 145.50, true, false}, {194, 145.49, false, false}, {161, 161, true, true},
                        {19988, 19988, true, true}, {100.28, 75.21, true, false}, {151, 151, true, true}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::to_string(f.limit) + " " + std::to_string(f.kosten));
        // Limit and cost are written straight into the tables for order A3. The expected shares
        // take this one disposition's amount as the whole cost of the order.
        ASSERT_TRUE(s->execute(db::Query(u"UPDATE {auftkopf} SET \"auftlimit\" = ? WHERE \"auft_nr\" = 'A3'"_s, {f.limit})));
        ASSERT_TRUE(s->execute(db::Query(
            u"UPDATE {auftdisp} SET \"eperskostbg\" = ? WHERE \"auft_nr\" = 'A3' AND \"disp_nr\" = 1"_s, {f.kosten})));
        // Each box is tried alone. With both ticked the 75 % rule decides, so an error at the 100
        // % boundary would not show.
        for (const auto &[box, gelistet] : {std::pair{"getLimit75", f.bei75}, std::pair{"getlimit100", f.bei100}}) {
            SCOPED_TRACE(box);
            kasten("getLimit75")->setChecked(false);
            kasten("getlimit100")->setChecked(false);
            kasten(box)->setChecked(true);
            p->setWahl(u"Alle"_s);
            kl::tastenpufferLeeren();
            ASSERT_TRUE(p->cursorfuellen());
            EXPECT_EQ(spalte(*p, "auft_nr"), gelistet ? QStringList{u"A3"_s} : QStringList{});
        }
    }
}

// The search field is tied to a panel, filters the panel's cursor by a typed text and tells the
// host to refill its list. What counts as a match depends on the type of each field: dates by
// parts, numbers by digits, texts in any case.
TEST_P(Filterpanel, TheFreeTextSearchNarrowsThePanelsCursorByEachFieldsType)
{
    kl::filterpanel *p = panel(u"suchenorgform"_s);
    // The search below refers to this name as "getorgform". The two spellings differ, so the panel
    // has to be found without regard to letter case.
    p->setObjectName(u"getOrgform"_s);
    p->setWahl(u"Alle"_s);
    kl::tastenpufferLeeren();
    ASSERT_TRUE(p->cursorfuellen()) << "the form builds the cursor when it is first shown";
    auto *r = new kl::gettxtrecherche(host.get());
    // These four texts are the whole link between the search and the form: the alias of the cursor
    // to narrow, the name of the panel that can rebuild it, the host's method with its argument,
    // and the column that is the key. Nothing checks them at compile time.
    r->cursorname = u"curPersonen"_s;
    r->suchenklasse = u"getorgform"_s;
    r->methodelistboxfuellen = u"ListboxFuellen('A')"_s;
    r->keyspalte = u"pers_nr"_s;
    r->move(10, 60);
    r->show();
    // A text is found anywhere in a field: "p1" gives P1 and P10, "orn" finds P4. "%" finds
    // nobody, so it is no wildcard. A key with a description is searched through that description,
    // which is why "k1" finds P3 or nobody depending on who describes it.
    struct Fall {
        QString text;
        bool beschreibungen; // a description service of the test (else the system's)
        QStringList personen;
    } const faelle[] = {
        {u"12"_s, false, {u"P1"_s, u"P4"_s}},            // the 12th of a month, the balance 4120
        {u"05.03"_s, false, {u"P2"_s}},                  // 5 March of any year
        {u"05.03.2019"_s, false, {u"P2"_s}},
        {u"15.03.2001"_s, false, {}},
        {u"412"_s, false, {u"P4"_s}},                    // a number written whole
        {u"orn"_s, false, {u"P4"_s}},                    // texts in any letter case
        {u"p1"_s, false, {u"P1"_s, u"P10"_s}},           // the key column as text
        {u"bau"_s, true, {u"P3"_s}},                     // the cost centre's description
        {u"k1"_s, true, {}},                             // a described key is not searched as text
        {u"k1"_s, false, {u"P3"_s}},                     // the description ends with the key
        {u"bau"_s, false, {u"P3"_s}},
        {u"w1"_s, false, {u"P1"_s, u"P10"_s}},           // the works field is no key field
        {u"%"_s, false, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        // Counts how often the description of K1 is asked for. Looking it up for every row instead
        // of once per search would make long lists slow.
        int gefragt = 0;
        // The service is static and outlasts this round, while it refers to the round's gefragt.
        // That works because the next round, or the reset after the loop, replaces it before
        // another search runs.
        kl::gettxtrecherche::setBeschreibung(
            f.beschreibungen ? std::function<QString(const QString &, const QString &)>(
                                   [&](const QString &t, const QString &k) {
                                       // The key is trimmed before comparing, as it may come
                                       // filled up with blanks. Other tables and keys get an empty
                                       // description and are not counted.
                                       if (t == u"kost" && k.trimmed() == u"K1")
                                           ++gefragt;
                                       return t == u"kost" && k.trimmed() == u"K1" ? u"Abteilung Bau"_s : QString();
                                   })
                             : nullptr);
        r->getRecherche->setText(f.text);
        const int vorher = panelhost().listboxFuellen;
        // Every search starts from the panel's full rows. "412" finds P4 right after "15.03.2001"
        // left nothing, which could not be if searches were applied on top of each other.
        EXPECT_TRUE(r->returncursor());
        EXPECT_EQ(panelhost().listboxFuellen, vorher + 1);
        EXPECT_EQ(panelhost().modus, u"A"_s);
        QStringList gefunden = spalte(*p, "pers_nr");
        gefunden.sort();
        EXPECT_EQ(gefunden, f.personen);
        if (f.beschreibungen) {
            EXPECT_EQ(gefragt, 1) << "one description per key and search";
        }
    }
    // Puts the system's descriptions back. The setting is shared by all search fields, so later
    // tests would otherwise call into this one's finished scope.
    kl::gettxtrecherche::setBeschreibung(nullptr);

    // returnvalue tests the current row only
    r->getRecherche->setText(u"zorn"_s);
    db::Cursor *c = p->ergebnis();
    ASSERT_TRUE(p->cursorfuellen());
    // Fetched again, because a rebuild may put another cursor object in the place of the old one.
    // A pointer taken before cursorfuellen() must not be used after it.
    c = p->ergebnis();
    // Puts the cursor on P4, whose text holds "zorn". returnvalue() is true there and false on the
    // first row, without moving the cursor or changing the rows.
    ASSERT_TRUE(c->locate(db::Condition::eq(u"pers_nr"_s, u"P4"_s)).value());
    EXPECT_TRUE(r->returnvalue());
    ASSERT_TRUE(c->first());
    EXPECT_FALSE(r->returnvalue());
    // The search reads the form's cursor and must leave it as the selected one, since a form goes
    // on working with the current alias.
    EXPECT_EQ(host->datensitzung()->selectedAlias().toLower(), u"curpersonen"_s);

    // typing: with a minimum length nothing happens before Enter; emptying shows all
    r->minkeylength = 20;
    ASSERT_TRUE(p->cursorfuellen());
    // Four characters are fewer than the minimum of 20, so typing leaves all five rows. Enter
    // overrides the minimum and narrows them to P4.
    vz::test::FormDatenTest::eintippen(r->getRecherche, u"Zorn"_s, false);
    EXPECT_EQ(spalte(*p, "pers_nr").size(), 5);
    QTest::keyClick(r->getRecherche, Qt::Key_Return);
    EXPECT_TRUE(r->lastkeyenter);
    EXPECT_EQ(spalte(*p, "pers_nr"), QStringList{u"P4"_s});
    QTest::keyClick(r->getRecherche, Qt::Key_A, Qt::ControlModifier);
    // Deleting the text takes effect at once, although an empty text is below the minimum too. It
    // also withdraws the note that Enter was pressed.
    QTest::keyClick(r->getRecherche, Qt::Key_Delete);
    EXPECT_FALSE(r->lastkeyenter);
    EXPECT_EQ(spalte(*p, "pers_nr").size(), 5) << "the empty text rebuilds the panel's rows";
    // another choice after a search shows its unfiltered rows
    r->getRecherche->setText(u"zorn"_s);
    // Leaves the cursor narrowed to P4, who is not in wage group L1. If the filter outlived the
    // new choice, the result below would be empty.
    r->returncursor();
    p->setWahl(u"Lohngruppe"_s);
    kl::tastenpufferLeeren();
    wertSetzen(p->getWasDenn, u"L1"_s);
    ASSERT_TRUE(p->cursorfuellen());
    EXPECT_EQ(spalte(*p, "pers_nr"), (QStringList{u"P1"_s, u"P10"_s, u"P2"_s}));
    // without its cursor the search does nothing
    r->cursorname = u"curNichts"_s;
    // An unknown alias is answered with false by both methods, without a message or an error, so
    // the field may exist before its cursor does.
    EXPECT_FALSE(r->returncursor());
    EXPECT_FALSE(r->returnvalue());
}

// In these master lists a text matches from its beginning, and a leading star lets it match
// anywhere. The star is an instruction and is removed from the field by the query.
TEST_P(Filterpanel, TheMasterListPanelsSelectByNameNumberAndPlaceWithTheStarRule)
{
    struct Fall {
        const char *panel;
        const char *wahl;
        // "mei" finds 1012 and 2120, "*mei" also 1001. In a range the upper bound takes in
        // everything that begins with it: "10" to "10" gives 1001 and 1012. "*12" to "*" searches
        // for 12 anywhere and finds 1012, 2120 and k12.
        QString von, bis;
        // Sorted as text, digits before small letters. "K1" to "K9" is empty although k12 exists,
        // so number ranges do respect letter case, whereas "BAU" finds its offices in any case.
        QStringList zeilen;
        QString vonDanach; // the from-field after the query ("" unchanged)
    } const faelle[] = {
        {"suchenkundue", "Alle", {}, {}, {u"1001"_s, u"1012"_s, u"2120"_s, u"k12"_s}, {}},
        {"suchenkundue", "Name", u"mei"_s, {}, {u"1012"_s, u"2120"_s}, {}},
        {"suchenkundue", "Name", u"*mei"_s, {}, {u"1001"_s, u"1012"_s, u"2120"_s}, u"mei"_s},
        {"suchenkundue", "Nummer", u"10"_s, u"10"_s, {u"1001"_s, u"1012"_s}, {}},
        {"suchenkundue", "Nummer", u""_s, u""_s, {u"1001"_s, u"1012"_s, u"2120"_s, u"k12"_s}, {}},
        {"suchenkundue", "Nummer", u"*12"_s, u"*"_s, {u"1012"_s, u"2120"_s, u"k12"_s}, u"12"_s},
        {"suchenkundue", "Nummer", u"K1"_s, u"K9"_s, {}, {}},
        {"suchenkundue", "PLZ", u"12000"_s, u"12345"_s, {u"1012"_s, u"2120"_s}, {}},
        {"suchenliefue", "Ort", u"dorf"_s, {}, {u"L1"_s, u"L2"_s}, {}},
        {"suchenliefue", "Ansprechpartner", u"roth"_s, {}, {u"L2"_s}, {}},
        {"suchenabamue", "Ort", u"dorf"_s, {}, {u"A10"_s}, {}},
        {"suchenabamue", "Nr.", u"*10"_s, {}, {u"A10"_s}, u"10"_s},
        {"suchenabamue", "Nr.", u"a"_s, {}, {u"A10"_s, u"A20"_s}, {}},
        {"suchenabamue", "Bezeichnung", u"BAU"_s, {}, {u"A10"_s, u"A20"_s}, {}},
        {"suchenabamue", "Umsatzsteuerpflicht", {}, {}, {u"A20"_s}, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.panel) + " " + f.wahl + " " + f.von.toStdString());
        kl::filterpanel *p = panel(QString::fromLatin1(f.panel));
        p->setWahl(QString::fromUtf8(f.wahl));
        kl::tastenpufferLeeren();
        // Asks for the control and not for the value, so an empty bound is written into the field
        // too. Two empty number fields select all customers.
        if (p->getVonWasDenn)
            wertSetzen(p->getVonWasDenn, f.von);
        if (p->getBisWasDenn)
            wertSetzen(p->getBisWasDenn, f.bis);
        ASSERT_TRUE(p->cursorfuellen());
        // The table named in the panel's description decides the key column. Any panel that is
        // neither kund nor lief is read as abam, which a new row for another table would have to
        // extend.
        QStringList zeilen = spalte(*p, p->beschreibung().tabelle == u"kund" ? "kund_nr"
                                        : p->beschreibung().tabelle == u"lief" ? "lief_nr" : "abam_nr");
        zeilen.sort();
        EXPECT_EQ(zeilen, f.zeilen);
        if (!f.vonDanach.isEmpty()) {
            EXPECT_EQ(static_cast<geteingabefeld *>(p->getVonWasDenn.data())->text(), f.vonDanach) << "the stars go";
        }
        delete p;
    }
    // the office panel refills the list only while lbfuellen; the customer panel always
    for (const auto &[klasse, mitLbfuellen] : {std::pair{u"suchenabamue"_s, true}, std::pair{u"suchenkundue"_s, false}}) {
        SCOPED_TRACE(klasse.toStdString());
        kl::filterpanel *q = panel(klasse);
        q->lbfuellen = false;
        const int vorher = panelhost().maskeFuellen;
        ASSERT_TRUE(q->cursorfuellen());
        // With lbfuellen off the office panel still rebuilds its cursor but leaves the host alone.
        // The customer panel calls the host once in any case.
        EXPECT_EQ(panelhost().maskeFuellen, vorher + (mitLbfuellen ? 0 : 1));
        delete q;
    }
    // deactivated records only while the form asks for them
    kl::filterpanel *p = panel(u"suchenkundue"_s);
    // The form sets this property before the query. The customer list grows from the four rows of
    // the table above to five.
    p->setEigenschaft(u"deaktiv"_s, true);
    ASSERT_TRUE(p->cursorfuellen());
    EXPECT_EQ(spalte(*p, "kund_nr").size(), 5);
    EXPECT_EQ(panelhost().modus, u"A"_s);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

// Two panels whose empty result is announced by a box. Rows of the rental panel are known only by
// order and disposition together, so it needs its own way of reading them.
TEST_P(Filterpanel, TheInvoiceAndRentalPanelsSelectTheirRowsAndReportAnEmptyChoice)
{
    const QString leer = u"Für diese Auswahl wurden keine Datensätze gefunden!"_s;
    // Invoice numbers sort as numbers, 17 before 100. Invoice 103 is not under "Alle" but appears
    // through its batch and its interface state. Two empty bounds for "Rg-Nr." select nothing,
    // contrary to the customers' "Nummer".
    struct Fall {
        const char *panel;
        const char *wahl;
        QVariant von, bis;
        QStringList zeilen; // in the cursor's order; sorted where the order is free
        bool sortiert = false;
    } const faelle[] = {
        {"suchenorgformrechkonr", "Alle", {}, {}, {u"17"_s, u"18"_s, u"19"_s, u"100"_s, u"101"_s, u"105"_s, u"106"_s}},
        {"suchenorgformrechkonr", "Rg-Nr.", u"100"_s, u"105"_s, {u"100"_s, u"101"_s, u"105"_s}},
        {"suchenorgformrechkonr", "Rg-Nr.", u""_s, u""_s, {}},
        {"suchenorgformrechkonr", "Rg.-Datum", QDate(2024, 3, 1), QDate(2024, 3, 5), {u"100"_s, u"106"_s, u"101"_s}},
        {"suchenorgformrechkonr", "Stapel Nummer", u"7"_s, u"8"_s, {u"101"_s, u"103"_s}, true},
        {"suchenorgformrechkonr", "Auftraggeber Intern", u"A10"_s, {}, {u"100"_s, u"105"_s}, true},
        {"suchenorgformrechkonr", "Auftraggeber Extern", u"A10"_s, {}, {u"18"_s}, true},
        {"suchenorgformrechkonr", "Auftraggeber Extern", u"1012"_s, {}, {u"101"_s}, true},
        {"suchenorgformrechkonr", "Rg.-Art", u"G"_s, {}, {u"101"_s, u"106"_s}, true},
        {"suchenorgformrechkonr", "Rg.-Art", u"E"_s, {}, {u"100"_s, u"17"_s, u"19"_s}, true},
        {"suchenorgformrechkonr", "Versand", u"1"_s, {}, {u"100"_s, u"106"_s}, true},
        {"suchenorgformrechkonr", "Schnittstelle", u"O"_s, {},
         {u"100"_s, u"105"_s, u"106"_s, u"17"_s, u"18"_s, u"19"_s}, true},
        {"suchenorgformrechkonr", "Schnittstelle", u"M"_s, {}, {u"101"_s, u"103"_s}, true},
        {"suchenorgformrechkonr", "Auftrag", u"A5"_s, {}, {u"17"_s, u"18"_s}, true},
        {"suchenorgformrechkonr", "Einnahme-Hhst.", u"E1"_s, {}, {u"17"_s}, true},
        {"suchenorgformrechkonr", "Ausgabe-Hhst.", u"U1"_s, {}, {u"17"_s}, true},
        {"suchenorgformrechkonr", "Betrieb", u"W1"_s, {}, {u"17"_s}, true},
        {"suchenorgformmiete", "Alle", {}, {}, {u"M9/1"_s, u"A1/2"_s, u"A1/1"_s}},
        {"suchenorgformmiete", "Auftrag", u"A1"_s, {}, {u"A1/1"_s, u"A1/2"_s}},
        {"suchenorgformmiete", "Kunde", u"1012"_s, {}, {u"A1/1"_s, u"M9/1"_s}, true},
        {"suchenorgformmiete", "Amt", u"A10"_s, {}, {u"A1/2"_s}, true},
        {"suchenorgformmiete", "Datum", QDate(2024, 2, 1), QDate(2024, 3, 1), {u"A1/1"_s, u"A1/2"_s}, true},
        {"suchenorgformmiete", "Datum", QDate(2025, 1, 1), QDate(2025, 12, 31), {}, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.panel) + " " + f.wahl + " " + f.von.toString().toStdString());
        kl::filterpanel *p = panel(QString::fromLatin1(f.panel));
        const bool miete = p->klasse() == u"suchenorgformmiete";
        waehlen(*p, f.wahl, f.von, f.bis);
        // boxen() collects over the whole test. Remembering its length lets the row look at just
        // the boxes its own query added.
        const int boxenVorher = int(boxen().size());
        const int listenVorher = panelhost().listboxFuellen;
        ASSERT_TRUE(p->cursorfuellen());
        QStringList zeilen;
        if (miete) {
            // Joins the two columns line by line, A1 and 2 to "A1/2". value(i) gives an empty text
            // beyond the end, so columns of different length show up as a wrong row and not as an
            // access outside the list.
            const QStringList auftraege = spalte(*p, "auft_nr"), nummern = spalte(*p, "disp_nr");
            for (qsizetype i = 0; i < auftraege.size(); ++i)
                zeilen.append(auftraege[i] + u'/' + nummern.value(i));
        } else {
            zeilen = spalte(*p, "rgnr");
        }
        if (f.sortiert)
            zeilen.sort();
        EXPECT_EQ(zeilen, f.zeilen);
        const QStringList neu = boxen().mid(boxenVorher);
        EXPECT_EQ(neu, f.zeilen.isEmpty() ? QStringList{leer} : QStringList()) << "the message once per empty rebuild";
        EXPECT_EQ(panelhost().listboxFuellen, listenVorher + (miete ? 1 : 0))
            << "the rental panel refills the list after every rebuild, the invoice panel never";
        delete p;
    }
}

// Looks at what is there before any query: the entries, the start choice and the controls. Entries
// named by settings are read when the panel is built.
TEST_P(Filterpanel, TheInvoicePanelBuildsItsChoicesFromTheSettingsAndStartsOnTheDateRange)
{
    // The text is trimmed and takes the place of one entry of the list. labUhst is not set here,
    // so its neighbour keeps the default "Ausgabe-Hhst.".
    env.set(u"labEhst"_s, u"  Einnahmen  "_s);
    kl::filterpanel *p = panel(u"suchenorgformrechkonr"_s);
    EXPECT_EQ(p->wahl(), u"Rg.-Datum"_s);
    EXPECT_FALSE(p->getVonWasDenn) << "the date fields come with the first choice handler";
    QStringList liste;
    for (int i = 1; i <= p->getcboOrgform->zeilenzahl(); ++i)
        liste.append(p->getcboOrgform->liste(i));
    EXPECT_EQ(liste, (QStringList{u"Alle"_s, u"Rg-Nr."_s, u"Rg.-Datum"_s, u"Stapel Nummer"_s, u"Auftraggeber Intern"_s,
                                  u"Auftraggeber Extern"_s, u"Rg.-Art"_s, u"Versand"_s, u"Schnittstelle"_s, u"Auftrag"_s,
                                  u"Einnahmen"_s, u"Ausgabe-Hhst."_s, u"Betrieb"_s}));
    // The start choice was set without its handler running. Valid() runs it for the unchanged
    // choice and so creates the date fields; until then getVonWasDenn is null.
    p->Valid();
    kl::tastenpufferLeeren();
    ASSERT_TRUE(p->getVonWasDenn && p->getBisWasDenn && p->labBis);
    EXPECT_EQ(p->getVonWasDenn->x(), 170);
    EXPECT_EQ(p->getBisWasDenn->x(), 170 + p->getVonWasDenn->width() + 50);
    // the code combos show their first text and hold its code
    for (const auto &[wahl, code] : {std::pair{u"Rg.-Art"_s, u"E"_s}, std::pair{u"Versand"_s, u"1"_s},
                                     std::pair{u"Schnittstelle"_s, u"O"_s}}) {
        SCOPED_TRACE(wahl.toStdString());
        p->setWahl(wahl);
        kl::tastenpufferLeeren();
        // The value field is a combo here. It shows a text but wert() gives the code behind it,
        // and the first entry is selected from the start, so the choice can be queried without any
        // input.
        auto *c = qobject_cast<getcombobox *>(p->getVonWasDenn.data());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->wert().toString(), code);
        EXPECT_EQ(c->width(), 150);
        EXPECT_FALSE(p->getBisWasDenn);
    }
    delete p;
    // the rental panel lists every rental disposition as soon as "Alle" is chosen
    kl::filterpanel *m = panel(u"suchenorgformmiete"_s);
    // Passing through "Amt" makes the following "Alle" a real change of the choice.
    m->setWahl(u"Amt"_s);
    m->setWahl(u"Alle"_s);
    kl::tastenpufferLeeren();
    // No cursorfuellen() was called: choosing "Alle" has already queried. The sequence equals that
    // of the table in the test before, M9 first.
    EXPECT_EQ(spalte(*m, "auft_nr"), (QStringList{u"M9"_s, u"A1"_s, u"A1"_s}));
    delete m;
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

// Every row checks three things about the plan panel: the plans in the host's order, one refill of
// the list, and unchanged columns however many tables the choice has to join.
TEST_P(Filterpanel, ThePlanPanelSelectsEachChoicesPlansInTheHostsOrderUnderTheWorksFilter)
{
    // The host dictates the sort column through this property. It is written with its table name,
    // which keeps it unambiguous when a choice joins tables with columns of the same name.
    host->setProperty("cOrderByListbox", u"auftplan.vonplandat"_s);
    // Here the works are separated by \r alone. Together with \r\n and \n in other tests this
    // covers every usual line end.
    const QString w13 = u"W1\rW3\r"_s;
    // The works filter holds for more than "Standard": "Planer" with "schm" finds A2 under "*" and
    // nothing under W1 and W3. "Alle" ignores it. An empty value depends on the choice: all five
    // plans for "Planer", but only A3, A6 and X9 for the responsible person.
    struct Fall {
        const char *wahl;
        QVariant wert;
        QStringList plaene; // the order numbers in the cursor's order
        QString werke = u"*"_s;
    } const faelle[] = {
        {"Standard", {}, {u"A3"_s, u"A1"_s, u"A6"_s, u"X9"_s}, w13},
        {"Standard", {}, {u"A2"_s, u"A3"_s, u"A1"_s, u"A6"_s, u"X9"_s}},
        {"Alle", {}, {u"A2"_s, u"A3"_s, u"A1"_s, u"A6"_s, u"X9"_s}, w13},
        {"Verantwortlicher Mitarbeiter", u"P1"_s, {u"A1"_s}},
        {"Verantwortlicher Mitarbeiter", u""_s, {u"A3"_s, u"A6"_s, u"X9"_s}},
        {"Planer", u"schm"_s, {u"A2"_s}},
        {"Planer", u"schm"_s, {}, w13},
        {"Planer", u""_s, {u"A2"_s, u"A3"_s, u"A1"_s, u"A6"_s, u"X9"_s}},
        {"Team", u"T1"_s, {u"A1"_s}},
        {"Text", u"hecke"_s, {u"A1"_s}},
        {"Text", u"o'b"_s, {u"A3"_s}},
        {"Einsatzort", u"par"_s, {u"A1"_s}},
        {"Betriebe", u"W3"_s, {u"A6"_s}},
        {"Priorität", 3, {u"A1"_s}},
        {"Priorität", 1, {u"A3"_s, u"X9"_s}},
        {"Priorität", 0, {u"A6"_s}},
        {"Einzeln", u"A3"_s, {u"A3"_s}},
        {"Auftragsart", u"I"_s, {u"A2"_s, u"A1"_s, u"A6"_s}},
        {"Auftragsart", u"D"_s, {u"A1"_s}},
        {"Auftragsart", u"E"_s, {u"A2"_s, u"A6"_s}},
        {"Auftragsart", u"X"_s, {u"A3"_s}},
        {"Auftragsart", u"B"_s, {u"A6"_s}},
        {"Auftragsart", u"A"_s, {u"A2"_s, u"A3"_s, u"A1"_s, u"A6"_s, u"X9"_s}},
        {"Tätigkeit", u"A1"_s, {u"A2"_s}},
        {"Kostenstelle", u"K1"_s, {u"A3"_s}},
        {"Objekt", u"O1"_s, {u"A6"_s}},
        {"Strasse", u"S1"_s, {u"A3"_s}},
        {"Ort", 8, {u"A3"_s}},
        {"Auftraggeber intern", u"AM1"_s, {u"A1"_s}},
        {"Auftraggeber extern", u"1012"_s, {u"A3"_s}},
        {"Auftraggeber Ansprechpartner", u"o'n"_s, {u"A2"_s}},
        {"Auftraggeber Ansprechpartner", u""_s, {u"A2"_s, u"A3"_s, u"A1"_s, u"A6"_s, u"X9"_s}},
        {"Auftragsgruppe", u"G1"_s, {u"A1"_s, u"A6"_s}},
        {"Auftragsgruppe", u"G2"_s, {}},
        {"Auftragsgruppe", u"G9"_s, {}},
    };
    QStringList auftplan;
    for (const auto &feld : host->datensitzung()->tableDef(u"auftplan"_s)->fields)
        auftplan.append(feld.name.toLower());
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.wahl) + " " + f.wert.toString().toStdString() + " " + f.werke.toStdString());
        env.set(u"User_Firm_nr"_s, f.werke);
        kl::filterpanel *p = panel(u"suchenveplan"_s);
        // The panel already starts on "Standard", which its list does not offer. These rows keep
        // the start state untouched instead of choosing it anew.
        if (QString::fromUtf8(f.wahl) != p->wahl())
            p->setWahl(QString::fromUtf8(f.wahl));
        kl::tastenpufferLeeren();
        if (f.wert.isValid())
            wertSetzen(p->getWasDenn, f.wert);
        const int vorher = panelhost().listboxFuellen;
        ASSERT_TRUE(p->cursorfuellen());
        EXPECT_EQ(spalte(*p, "auft_nr"), f.plaene);
        EXPECT_EQ(panelhost().listboxFuellen, vorher + 1);
        QStringList spalten;
        // The order number alone would not reveal an extra column brought in by a join, so the
        // full field list is compared with the table's definition.
        for (const auto &feld : p->ergebnis()->table().fields)
            spalten.append(feld.name.toLower());
        EXPECT_EQ(spalten, auftplan) << "every choice gives the columns of auftplan";
        delete p;
    }
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

TEST_P(Filterpanel, ThePlanPanelsListFollowsTheSettingsAndTheOneOrderHost)
{
    env.set(u"labkost"_s, u" Kostenträger "_s);
    kl::filterpanel *p = panel(u"suchenveplan"_s);
    EXPECT_EQ(p->wahl(), u"Standard"_s);
    QStringList liste;
    for (int i = 1; i <= p->getcboOrgform->zeilenzahl(); ++i)
        liste.append(p->getcboOrgform->liste(i));
    EXPECT_EQ(liste, (QStringList{u"Alle"_s, u"Verantwortlicher Mitarbeiter"_s, u"Planer"_s, u"Team"_s, u"Text"_s,
                                  u"Einsatzort"_s, u"Betriebe"_s, u"Priorität"_s, u"Einzeln"_s, u"Auftragsart"_s,
                                  u"Tätigkeit"_s, u"Kostenträger"_s, u"Objekt"_s, u"Strasse"_s, u"Ort"_s,
                                  u"Auftraggeber intern"_s, u"Auftraggeber extern"_s,
                                  u"Auftraggeber Ansprechpartner"_s, u"Auftragsgruppe"_s}));
    // Chosen under its new name the entry must still lead to the cost centres. K1 gives A3, the
    // same as "Kostenstelle" does in the test before.
    p->setWahl(u"Kostenträger"_s);
    kl::tastenpufferLeeren();
    ASSERT_TRUE(p->getWasDenn);
    EXPECT_EQ(p->getWasDenn->x(), 170);
    wertSetzen(p->getWasDenn, u"K1"_s);
    ASSERT_TRUE(p->cursorfuellen());
    EXPECT_EQ(spalte(*p, "auft_nr"), QStringList{u"A3"_s});
    // the list is refilled only while lbfuellen
    p->lbfuellen = false;
    const int vorher = panelhost().listboxFuellen;
    ASSERT_TRUE(p->cursorfuellen());
    EXPECT_EQ(panelhost().listboxFuellen, vorher);
    delete p;
    // A host for a single order makes the panel start on "Einzeln". The property is set before the
    // second panel is built, since the start choice is fixed by then.
    host->setProperty("lAuftrag", true);
    kl::filterpanel *q = panel(u"suchenveplan"_s);
    EXPECT_EQ(q->wahl(), u"Einzeln"_s);
    delete q;
}

// This panel does not query the tables. It narrows a cursor the host already has, so the test
// builds that cursor itself, with the columns the choices need.
TEST_P(Filterpanel, TheRefiningPlanPanelNarrowsTheHostsPlansAndReportsAnEmptyChoice)
{
    const QString leer = u"Für diese Auswahl sind keine Datensätze vorhanden!"_s;
    const auto s = host->datensitzung();
    // The alias is how the panel finds the plans, so the cursor has to exist in the same session
    // before the panel queries. KO_DAT is a text column of ten characters, PLANDAT a real date.
    auto plan = s->createCursor(u"curPlan"_s, u"AUFT_NR C (20),PLANDAT D,KO_DAT C (10),TEXT M,ABAM_NR C (10),"
                                              u"TEAMP_NR C (10),STRA_NR C (10),ORTS_NR I"_s);
    ASSERT_TRUE(plan) << plan.error().text.toStdString();
    struct Zeile {
        const char *nr;
        QDate plandat;
        // "Datum" searches in this text and not in plandat: 5 March to 5 March finds 100200 and
        // 200100, which are planned for 1 and 4 March. A comparison as text would go by the day
        // first, so it has to be read as a date.
        const char *kodat, *text, *abam, *team, *stra;
        int orts;
    } const zeilen[] = {
        {"100200", QDate(2024, 3, 1), "05.03.2024", "Herr O'Neil\nRest", "A10", "T1", "S1", 8},
        {"100300", QDate(2024, 3, 9), "06.03.2024", " müller ", "A20", "T2", "S2", 0},
        {"200100", QDate(2024, 3, 4), "05.03.2024", "Schulz", "A10", "T1", "S1", 9},
    };
    for (const Zeile &z : zeilen)
        ASSERT_TRUE((*plan)->append({{u"auft_nr"_s, QString::fromLatin1(z.nr)}, {u"plandat"_s, z.plandat},
                                     {u"ko_dat"_s, QString::fromLatin1(z.kodat)}, {u"text"_s, QString::fromUtf8(z.text)},
                                     {u"abam_nr"_s, QString::fromLatin1(z.abam)}, {u"teamp_nr"_s, QString::fromLatin1(z.team)},
                                     {u"stra_nr"_s, QString::fromLatin1(z.stra)}, {u"orts_nr"_s, z.orts}}));
    // Most choices sort by plandat, latest first: 200100 of 4 March stands before 100200 of 1
    // March. "Kontroll-Nr" sorts by number, and its upper bound includes whatever begins with it,
    // so "100" to "100" gives 100200 and 100300.
    struct Fall {
        const char *wahl;
        QVariant von, bis;
        QStringList plaene;
        bool sortiert = false;
    } const faelle[] = {
        {"Alle", {}, {}, {u"100200"_s, u"100300"_s, u"200100"_s}, true},
        {"Datum", QDate(2024, 3, 5), QDate(2024, 3, 5), {u"200100"_s, u"100200"_s}},
        {"Datum", QDate(2024, 3, 1), QDate(2024, 3, 6), {u"100300"_s, u"200100"_s, u"100200"_s}},
        {"Datum", QDate(2024, 4, 1), QDate(2024, 4, 30), {}},
        {"Kontroll-Nr", u"100"_s, u"100"_s, {u"100200"_s, u"100300"_s}},
        {"Kontroll-Nr", u"100250"_s, u"200100"_s, {u"100300"_s, u"200100"_s}},
        {"Kontrolleur", u"herr o'"_s, {}, {u"100200"_s}},
        {"Kontrolleur", u"MÜLLER"_s, {}, {u"100300"_s}},
        {"Amt", u"A10"_s, {}, {u"200100"_s, u"100200"_s}},
        {"Team", u"T2"_s, {}, {u"100300"_s}},
        {"Straße", u"S1"_s, {}, {u"200100"_s, u"100200"_s}},
        {"Ortsteil", 9, {}, {u"200100"_s}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.wahl) + " " + f.von.toString().toStdString());
        kl::filterpanel *p = panel(u"suchenauswahlplanung"_s);
        waehlen(*p, f.wahl, f.von, f.bis);
        const int boxenVorher = int(boxen().size());
        const int vorher = panelhost().listboxFuellen;
        ASSERT_TRUE(p->cursorfuellen());
        QStringList gefunden = spalte(*p, "auft_nr");
        if (f.sortiert)
            gefunden.sort();
        EXPECT_EQ(gefunden, f.plaene);
        EXPECT_EQ(boxen().mid(boxenVorher), f.plaene.isEmpty() ? QStringList{leer} : QStringList());
        EXPECT_EQ(panelhost().listboxFuellen, vorher + 1);
        // The argument is "2" here, not the "A" other panels send, so the host can tell this
        // narrowing from a normal rebuild.
        EXPECT_EQ(panelhost().modus, u"2"_s);
        delete p;
    }
    // "Datum" presets the current month
    kl::filterpanel *p = panel(u"suchenauswahlplanung"_s);
    p->setWahl(u"Datum"_s);
    kl::tastenpufferLeeren();
    const QDate heute = vz::Clock::today();
    ASSERT_TRUE(p->getVonWasDenn && p->getBisWasDenn);
    // First and last day of the month of the program's clock, for example 1 to 29 February in
    // 2024. daysInMonth() takes care of the leap year.
    EXPECT_EQ(static_cast<getdatumkalender *>(p->getVonWasDenn.data())->getDatum->datum(),
              QDate(heute.year(), heute.month(), 1));
    EXPECT_EQ(static_cast<getdatumkalender *>(p->getBisWasDenn.data())->getDatum->datum(),
              QDate(heute.year(), heute.month(), heute.daysInMonth()));
    delete p;
}

TEST_P(Filterpanel, TheReportGroupsComboAndTheFrameworksOfficePanelFollowTheirSwitches)
{
    // the report groups' combo lists the groups by number and holds the number
    kl::filterpanel *p = panel(u"suchenrepoue"_s);
    p->setWahl(u"Gruppe"_s);
    kl::tastenpufferLeeren();
    auto *gruppen = qobject_cast<getcombobox *>(p->getVonWasDenn.data());
    ASSERT_NE(gruppen, nullptr);
    EXPECT_EQ(gruppen->width(), 150);
    EXPECT_EQ(gruppen->spaltenbreiten(), u"195,80"_s);
    // The second column of the combo holds the group number. Sorted as text, G10 comes between G1
    // and G2.
    EXPECT_EQ((QStringList{gruppen->liste(1, 2), gruppen->liste(2, 2), gruppen->liste(3, 2)}),
              (QStringList{u"G1"_s, u"G10"_s, u"G2"_s}));
    EXPECT_FALSE(p->getBisWasDenn);
    delete p;
    // the framework's office panel refills the list with every query
    kl::filterpanel *q = panel(u"suchenabamuerahmen"_s);
    q->lbfuellen = false;
    const int vorher = panelhost().maskeFuellen;
    ASSERT_TRUE(q->cursorfuellen());
    // suchenabamue leaves the list alone while lbfuellen is off, as tested above. The framework's
    // panel of the same kind does not ask for the switch, so the two must not be merged without
    // keeping this difference.
    EXPECT_EQ(panelhost().maskeFuellen, vorher + 1);
    EXPECT_EQ(panelhost().modus, u"A"_s);
    delete q;
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

// Two choices compare the report catalogue with the files in the list folder. "Individuelle
// Listen" gives the lines made for the user's town, "Fehlende Listen" the lines whose file is not
// there.
TEST_P(Filterpanel, TheReportCataloguesOwnAndMissingListsWalkTheCatalogue)
{
    // The folder and its files vanish with this object at the end of the test, so it has to live
    // until the last panel has queried.
    QTemporaryDir listen;
    ASSERT_TRUE(listen.isValid());
    // The files stay empty, as only their names count. One is written in capitals and one in small
    // letters, which matters on file systems that tell the two apart.
    for (const char *name : {"STD_LISTE.FRX", "badxy_liste.frx"}) {
        QFile f(listen.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The setting is expected to end with a separator, because temporary paths come without one.
    env.set(u"listenpfad"_s, listen.path() + u'/');
    const auto s = host->datensitzung();
    // The town is compared without blanks and signs: " Bad X/Y " becomes BADXY, "bad#x" becomes
    // BADX. From " / " nothing is left, and an empty town must find no line instead of every line.
    // Report 2 appears twice because it has two own lines.
    struct Fall {
        const char *wahl;
        QString ort;
        QStringList zeilen;
    } const faelle[] = {
        {"Individuelle Listen", u" Bad X/Y "_s, {u"2"_s, u"2"_s, u"4"_s}}, // two own lines, the town in bericht
        {"Individuelle Listen", u"bad#x"_s, {u"4"_s}},                      // BADX: only a part of the line's town
        {"Individuelle Listen", u" / "_s, {}},                              // no town, no entry
        {"Fehlende Listen", u" Bad X/Y "_s, {u"2"_s, u"4"_s, u"6"_s, u"7"_s}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.wahl) + " " + f.ort.toStdString());
        // Without a WHERE the update reaches every row of info. It has to come before the choice,
        // since choosing already runs the query.
        ASSERT_TRUE(s->execute(db::Query(u"UPDATE {info} SET \"ort\" = ?"_s, {f.ort})));
        kl::filterpanel *p = panel(u"suchenrepoue"_s);
        const int vorher = panelhost().listboxFuellen;
        p->setWahl(QString::fromUtf8(f.wahl)); // queries at once
        kl::tastenpufferLeeren();
        EXPECT_EQ(spalte(*p, "repo_nr"), f.zeilen);
        EXPECT_EQ(panelhost().listboxFuellen, vorher + 1);
        db::Cursor *c = p->ergebnis();
        // Walks over all rows found and checks that each was filled from its catalogue line up to
        // the eighth field, while pdf and pos stay at their empty values.
        for (db::Status st = c->first(); st && !c->eof(); st = c->skip()) {
            EXPECT_EQ(c->value(u"doform"_s).toString().trimmed(), u"frm"_s);
            EXPECT_EQ(c->value(u"parameter"_s).toString().trimmed(), u"par"_s);
            EXPECT_TRUE(c->value(u"anzeigen"_s).toBool());
            EXPECT_EQ(c->value(u"pdf"_s).toString().trimmed(), QString()) << "a copy carries the first eight fields";
            EXPECT_EQ(c->value(u"pos"_s).toInt(), 0);
        }
        delete p;
    }
    // "Suchen" queries at every click
    kl::filterpanel *p = panel(u"suchenrepoue"_s);
    const int vorher = panelhost().listboxFuellen;
    vz::test::FormDatenTest::klicken(p->butAktualisieren);
    vz::test::FormDatenTest::klicken(p->butAktualisieren);
    EXPECT_EQ(panelhost().listboxFuellen, vorher + 2);
    delete p;
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

TEST_P(Filterpanel, TheSupplierInvoicePanelSelectsItsRowsAndRefusesAReversedDateRange)
{
    env.set(u"labUhst"_s, u"  Ausgaben  "_s);
    kl::filterpanel *p = panel(u"suchenauftrechue"_s);
    // The other panels start on a choice, this one has none until the user picks an entry. The
    // list is therefore checked before the first setWahl().
    EXPECT_EQ(p->wahl(), QString()) << "no first choice";
    QStringList liste;
    for (int i = 1; i <= p->getcboOrgform->zeilenzahl(); ++i)
        liste.append(p->getcboOrgform->liste(i));
    EXPECT_EQ(liste, (QStringList{u"Alle"_s, u"Lieferant"_s, u"RG-Nr."_s, u"RG-Datum"_s, u"RG-Betrag"_s,
                                  u"Auftrags Nr."_s, u"Ausgaben"_s, u"Fälligkeit"_s}));
    EXPECT_EQ(p->getcboOrgform->maxVisibleItems(), 10);
    p->setWahl(u"Lieferant"_s);
    EXPECT_TRUE(kl::tastenpufferLeer()) << "the panel queues no Tab";
    auto *lief = qobject_cast<kl::suchenfeld *>(p->getVonWasDenn.data());
    ASSERT_NE(lief, nullptr);
    EXPECT_EQ(lief->width(), 305);
    // The lookup may come without this button. If it has one, it must be hidden and disabled as
    // well, so that neither mouse nor keyboard can reach it.
    if (lief->neuKnopf()) {
        EXPECT_TRUE(lief->neuKnopf()->isHidden());
        EXPECT_FALSE(lief->neuKnopf()->isEnabled());
    }
    p->setWahl(u"Ausgaben"_s);
    auto *hhst = qobject_cast<kl::suchenfeld *>(p->getVonWasDenn.data());
    ASSERT_NE(hhst, nullptr);
    EXPECT_EQ(hhst->width(), 327);
    // The same kind of lookup serves other budget lines too. The property limits what it offers to
    // those that fit the entry chosen here.
    EXPECT_EQ(hhst->eigenschaftText(u"typ"_s), u"U"_s);
    // the trigger queries at every click and keeps no focus
    const int n = panelhost().listboxFuellen;
    vz::test::FormDatenTest::klicken(p->butAktualisieren);
    vz::test::FormDatenTest::klicken(p->butAktualisieren);
    EXPECT_EQ(panelhost().listboxFuellen, n + 2);
    EXPECT_EQ(panelhost().modus, u"A"_s);
    EXPECT_NE(QApplication::focusWidget(), p->butAktualisieren);
    delete p;

    // Emptying the setting brings the default name back. The rows below choose "Ausgabe-Hhst.",
    // which would not be in the list under the name used so far.
    env.set(u"labUhst"_s, QString());
    // Open bounds are allowed on one side: without a from-date everything up to 1 March is listed,
    // and an upper amount of 0 means no limit, so 100 to 0 adds A5/4 to what 100 to 200 finds. An
    // unknown budget line gives an empty list without a message.
    struct Fall {
        const char *wahl;
        QVariant von, bis;
        QStringList zeilen; // order/disposition
        bool sortiert = false;
    } const faelle[] = {
        {"Lieferant", u"L2"_s, {}, {u"A3/1"_s}},
        {"Lieferant", u"L1"_s, {}, {u"A1/1"_s, u"A5/3"_s, u"A5/4"_s}, true},
        {"RG-Nr.", u"20"_s, {}, {u"A5/3"_s, u"A3/1"_s, u"A1/1"_s}}, // "", "2" and "20-11" by number
        {"RG-Nr.", u""_s, {}, {u"A1/1"_s, u"A3/1"_s, u"A5/3"_s, u"A5/4"_s}, true},
        {"RG-Datum", QDate(2024, 3, 1), QDate(2024, 4, 1), {u"A1/1"_s, u"A3/1"_s}},
        {"RG-Datum", QDate(), QDate(2024, 3, 1), {u"A5/4"_s, u"A1/1"_s}},
        {"RG-Betrag", 100, 0, {u"A5/3"_s, u"A1/1"_s, u"A5/4"_s}},
        {"RG-Betrag", 100, 200, {u"A5/3"_s, u"A1/1"_s}},
        {"Auftrags Nr.", u"A5"_s, {}, {u"A5/3"_s, u"A5/4"_s}, true},
        {"Ausgabe-Hhst.", u"U1"_s, {}, {u"A5/3"_s}},
        {"Ausgabe-Hhst.", u"U9"_s, {}, {}},
        {"Fälligkeit", QDate(2024, 3, 1), QDate(2024, 12, 31), {u"A1/1"_s, u"A5/3"_s}},
    };
    // An order can have several invoices, so the order number alone is not unique. Order and
    // disposition are joined to texts such as "A5/3".
    auto zeilen = [this](const kl::filterpanel &q) {
        const QStringList auftraege = spalte(q, "auft_nr"), nummern = spalte(q, "disp_nr");
        QStringList out;
        for (qsizetype i = 0; i < auftraege.size(); ++i)
            out.append(auftraege[i] + u'/' + nummern.value(i));
        return out;
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.wahl) + " " + f.von.toString().toStdString());
        kl::filterpanel *q = panel(u"suchenauftrechue"_s);
        waehlen(*q, f.wahl, f.von, f.bis);
        ASSERT_TRUE(q->cursorfuellen());
        QStringList z = zeilen(*q);
        if (f.sortiert)
            z.sort();
        EXPECT_EQ(z, f.zeilen);
        delete q;
    }
    // "Alle" by order number descending
    kl::filterpanel *a = panel(u"suchenauftrechue"_s);
    a->setWahl(u"Alle"_s);
    // Builds the four rows that must outlast all the refused queries below. The same panel is used
    // on, so a refusal that cleared the cursor would be noticed.
    ASSERT_TRUE(a->cursorfuellen());
    EXPECT_EQ(spalte(*a, "auft_nr"), (QStringList{u"A5"_s, u"A5"_s, u"A3"_s, u"A1"_s}));
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    // a from-date after the to-date, or without a to-date, is refused: cursor and list stay
    for (const char *wahl : {"RG-Datum", "Fälligkeit"})
        for (const auto &[von, bis] : {std::pair{QDate(2024, 4, 2), QDate(2024, 3, 1)}, std::pair{QDate(2024, 3, 1), QDate()}}) {
            SCOPED_TRACE(std::string(wahl) + " " + von.toString().toStdString() + " " + bis.toString().toStdString());
            waehlen(*a, wahl, von, bis);
            const int listen = panelhost().listboxFuellen;
            const int boxenVorher = int(boxen().size());
            // A refusal returns false, unlike a choice with nothing to query, which returns true.
            // A missing to-date counts as earlier than any from-date and is refused, whereas a
            // missing from-date was accepted in the table above.
            EXPECT_FALSE(a->cursorfuellen());
            EXPECT_EQ(boxen().mid(boxenVorher), QStringList{u"Das Anfangsdatum ist höher als das Enddatum!"_s});
            EXPECT_EQ(spalte(*a, "auft_nr").size(), 4);
            EXPECT_EQ(panelhost().listboxFuellen, listen);
        }
    delete a;
}

// This panel works in both directions. The bounds in the two lookups select the rows, and after a
// change of kind or of the sold-vehicles box the rows found set the bounds. The user thus always
// sees the range that will be printed.
TEST_P(Filterpanel, ThePrintSelectionOverVehiclesShowsTheRangeItsCursorCovers)
{
    // Built directly and shown by hand, so that the state before Init() can be looked at. Nothing
    // is queried until the form calls Init().
    kl::filterpanel *p = kl::panelErzeugen(u"suchenorgformfumaaw"_s, host.get());
    ASSERT_NE(p, nullptr);
    p->move(10, 10);
    p->show();
    EXPECT_EQ(p->ergebnis(), nullptr) << "the first cursor comes with Init";
    auto *art = p->findChild<getcombobox *>(u"getFumaSatzart"_s);
    auto *abgang = p->findChild<getkontroll *>(u"getctrlAbgang"_s);
    ASSERT_TRUE(art && abgang);
    EXPECT_EQ(art->zeilenzahl(), 3);
    EXPECT_EQ(abgang->text(), u" verkaufte/abgegangene Fahrzeuge"_s);
    ASSERT_TRUE(p->Init());
    kl::tastenpufferLeeren();
    EXPECT_EQ(art->wert().toString(), u"A"_s);
    EXPECT_TRUE(abgang->isChecked());
    // Reads the control anew at every call. A choice replaces both lookups, and a pointer kept
    // from before would no longer point to the one on the screen.
    auto von = [&] { return qobject_cast<kl::suchenfeld *>(p->getVonWasDenn.data()); };
    auto bis = [&] { return qobject_cast<kl::suchenfeld *>(p->getBisWasDenn.data()); };
    ASSERT_TRUE(von() && bis());
    EXPECT_EQ(von()->klasse(), u"suchenfuma"_s);
    EXPECT_EQ(von()->pos(), QPoint(art->x() + art->width() + 15, art->y())) << "on the line of the kind combo";
    // Each lookup stands 15 to the right of a combo: the lower bound beside the kind, the upper
    // bound beside the choice. There is no "bis" caption between them, as they are on different
    // lines.
    EXPECT_EQ(bis()->pos(), QPoint(p->getcboOrgform->x() + p->getcboOrgform->width() + 15, p->getcboOrgform->y()));
    EXPECT_NE(art->y(), p->getcboOrgform->y());
    EXPECT_TRUE(von()->pflichtfeld && bis()->pflichtfeld);
    EXPECT_EQ(p->labBis, nullptr);
    QStringList spalten;
    for (const auto &f : p->ergebnis()->table().fields)
        spalten.append(f.name.toLower());
    // The panel defines its own result with a group key and a print mark added, so the columns are
    // not those of a single table and are written out here.
    EXPECT_EQ(spalten, (QStringList{u"satzart"_s, u"fuma_nr"_s, u"firm_nr"_s, u"fmgp_nr"_s, u"kost_nr"_s, u"tefm_nr"_s,
                                    u"grup_nr"_s, u"vkdat"_s, u"druck"_s}));

    // kind and number (or the group key) of each row; the bounds the lookups show
    auto zeilen = [&] {
        QStringList out;
        db::Cursor *c = p->ergebnis();
        for (db::Status s = c->first(); s && !c->eof(); s = c->skip()) {
            // Every row starts out marked for printing, whatever the choice. The check sits in the
            // helper and so runs with each comparison.
            EXPECT_TRUE(c->value(u"druck"_s).toBool());
            const QString gruppe = c->value(u"grup_nr"_s).toString().trimmed();
            // Kind F and number F1 give "FF1", with a work as group "FF1:W1". Without the kind,
            // equal numbers of a vehicle and a machine could not be told apart.
            out.append(c->value(u"satzart"_s).toString().trimmed() + c->value(u"fuma_nr"_s).toString().trimmed()
                       + (gruppe.isEmpty() ? QString() : u':' + gruppe));
        }
        return out;
    };
    // For vehicles the bound is kind plus number. The lower lookup shows its kind in a field of
    // its own, the upper one has it as a property. Other lookups have no kind here, so just the
    // key is given, such as W1 and W3.
    auto grenzen = [&] {
        const bool fuma = von()->klasse() == u"suchenfuma";
        return QStringList{(fuma ? von()->artfeld()->wert().toString().trimmed() : QString()) + von()->schluesselText().trimmed(),
                           (fuma ? bis()->eigenschaftText(u"satzart"_s) : QString()) + bis()->schluesselText().trimmed()};
    };
    auto artWechseln = [&](const char *code) {
        // When() and Valid() around the new value play the user entering and leaving the combo, so
        // the panel's reaction to a changed kind runs as it would in the form.
        art->When();
        art->setWert(QString::fromLatin1(code));
        art->Valid();
        kl::tastenpufferLeeren();
    };
    const QStringList alle{u"FF1"_s, u"FF2"_s, u"MM7"_s, u"MM8"_s};
    EXPECT_EQ(zeilen(), alle) << "vehicles and machines, no inventory";
    EXPECT_EQ(grenzen(), (QStringList{u"FF1"_s, u"MM8"_s}));
    ASSERT_TRUE(p->cursorfuellen()) << "later builds keep the bounds";
    EXPECT_EQ(zeilen(), alle);
    abgang->click();
    // With sold ones left out the upper bound drops from MM8 to MM7. After ticking the box again
    // it has to rise back to MM8, so the bounds are found afresh from the data and are not just
    // cut down.
    EXPECT_EQ(zeilen(), (QStringList{u"FF1"_s, u"FF2"_s, u"MM7"_s})) << "the machine gone yesterday is missing";
    EXPECT_EQ(grenzen(), (QStringList{u"FF1"_s, u"MM7"_s}));
    abgang->click();
    EXPECT_EQ(grenzen(), (QStringList{u"FF1"_s, u"MM8"_s}));
    artWechseln("F");
    EXPECT_EQ(zeilen(), (QStringList{u"FF1"_s, u"FF2"_s}));
    EXPECT_EQ(grenzen(), (QStringList{u"FF1"_s, u"FF2"_s}));
    artWechseln("A");
    EXPECT_EQ(zeilen(), alle);
    // the same number in both bounds: that number in every kind included
    von()->setSchluessel(u"M7"_s);
    bis()->setSchluessel(u"M7"_s);
    // the form's own control of the from-field's name is refreshed with every build
    kl::suchenfeld *eigenes = kl::suchenErzeugen(u"suchenfirm"_s, host.get());
    eigenes->setObjectName(u"getVonWasDenn"_s);
    int refreshs = 0;
    eigenes->eigenesRefresh = [&] { ++refreshs; };
    ASSERT_TRUE(p->cursorfuellen());
    EXPECT_EQ(zeilen(), QStringList{u"MM7"_s});
    EXPECT_EQ(refreshs, 1);
    // Removed at once, since its hook refers to a local counter and later builds would refresh it
    // again.
    delete eigenes;

    // works and cost centres start from their first and last rows, the rows carry their group
    p->setWahl(u"Betrieb"_s);
    kl::tastenpufferLeeren();
    EXPECT_EQ(von()->klasse(), u"suchenfirm"_s);
    EXPECT_EQ(grenzen(), (QStringList{u"W1"_s, u"W3"_s}));
    // Rows without the chosen group fall out: MM7 has no work within W1 to W3 and is not listed.
    // The rest are ordered by group.
    EXPECT_EQ(zeilen(), (QStringList{u"FF1:W1"_s, u"FF2:W2"_s, u"MM8:W3"_s}));
    p->setWahl(u"Kostenstelle"_s);
    kl::tastenpufferLeeren();
    EXPECT_EQ(grenzen(), (QStringList{u"K1"_s, u"K2"_s}));
    EXPECT_EQ(zeilen(), QStringList{u"MM8:K2"_s});
    abgang->click();
    // For groups the bounds do not follow the rows. Leaving out the sold machine empties the
    // result, yet K1 to K2 stays, unlike the vehicle range, which shrank above.
    EXPECT_EQ(zeilen(), QStringList()) << "the cost-centre range stays, the sold machine goes";
    EXPECT_EQ(grenzen(), (QStringList{u"K1"_s, u"K2"_s}));
    // Ticked without a click, so nothing is queried here. The next choice then starts with the
    // sold vehicles included.
    abgang->setChecked(true);
    p->setWahl(u"Gruppe"_s);
    kl::tastenpufferLeeren();
    // Groups belong to a kind, so the range runs from the first group of kind F to the last of
    // kind M. The rows are sorted by group key before kind, which puts the machine in BAG ahead of
    // the vehicle in LKW.
    EXPECT_EQ(von()->eigenschaftText(u"satzart"_s), u"F"_s);
    EXPECT_EQ(bis()->eigenschaftText(u"satzart"_s), u"M"_s);
    EXPECT_EQ(zeilen(), (QStringList{u"MM8:BAG"_s, u"FF1:LKW"_s, u"MM7:LKW"_s, u"FF2:PKW"_s}));
    EXPECT_EQ(grenzen(), (QStringList{u"BAG"_s, u"PKW"_s}));
    delete p;

    // with inventory offered: all kinds
    kl::filterpanel *i = kl::panelErzeugen(u"suchenorgformfumaaw"_s, host.get());
    // Has to be set before Init(), which builds the first cursor. The kind combo then offers five
    // entries instead of three.
    i->setEigenschaft(u"mitinventar"_s, true);
    i->show();
    ASSERT_TRUE(i->Init());
    kl::tastenpufferLeeren();
    // The helper lambdas hold p and art by reference, so assigning the new panel and its combo
    // makes them work on it. abgang still belongs to the deleted panel and must not be used from
    // here on.
    p = i;
    art = i->findChild<getcombobox *>(u"getFumaSatzart"_s);
    EXPECT_EQ(art->zeilenzahl(), 5);
    EXPECT_EQ(art->wert().toString(), u"A"_s);
    // "X" includes the inventory, II1 among the rest. "A" stood for vehicles and machines in the
    // first panel, so the two codes are not interchangeable.
    artWechseln("X");
    EXPECT_EQ(zeilen(), (QStringList{u"FF1"_s, u"FF2"_s, u"II1"_s, u"MM7"_s, u"MM8"_s}));
    artWechseln("I");
    EXPECT_EQ(zeilen(), QStringList{u"II1"_s});
    EXPECT_EQ(grenzen(), (QStringList{u"II1"_s, u"II1"_s}));
    delete i;
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

// Runs each test of the suite once per engine, with the engine in the test's name. Expected lists
// have to hold on both, including the sorting of texts and umlauts, so a row must not be fitted to
// one engine alone.
INSTANTIATE_TEST_SUITE_P(Engines, Filterpanel, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace

#include "test_filterpanel.moc"
