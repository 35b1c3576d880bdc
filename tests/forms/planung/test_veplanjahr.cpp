// The year calendar of plans on both engines: opening with and without an
// order, the cells of the chosen activity in their status colours with tool
// tip and status text, plans across the year end or ending before they start,
// both marks on a holiday Sunday, no stale cells after a redraw, the
// messages, the mouse protocol through QTest, the spinner keys, "Buchen" of
// one plan and of a series as one level (a refusal keeps grid and fields),
// the read-only right, and "Tabelle" and the new-profile button through fakes.

#include "forms/planung/veplanjahr.h"

#include "forms/planung/stplangrid.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/jahresraster.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "klassen/projekt/zsontag.h"
#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "tests/support/environment.h"
#include "tests/support/formdatentest.h"

#include <QCheckBox>
#include <QComboBox>

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

// Runs the year calendar through its own widgets and window on a small seeded database, once per
// engine. The fixture pins the clock to this date, hands form opening to its runner and replaces
// two child forms by fakes that note their calls. A test opens the form with oeffnen(), acts by
// keys, mouse or direct calls, then compares the painted cells from gemalt(), the stored plans
// from plaene() and the messages from boxen(). Expected weekdays and counts follow from this date
// and the seeds, so a change to either shifts them. TearDown takes the global hooks back.
const QDate kHeute(2027, 3, 1); // a Monday

// Builds a row for order A-1 whatever the arguments, which leaves B-2 an order without plans. The
// status decides the colour expected of the cells: 1 gives #1e90ff, 7 gives #ffff00 and 9 gives
// #32cd32.
vz::db::RowValues plan(int nr, const char *aart, QDate von, QDate bis, int status = 1, const QString &text = {})
{
    return {{u"auft_nr"_s, u"A-1"_s}, {u"plan_nr"_s, nr},     {u"aart_nr"_s, QString::fromLatin1(aart)},
            {u"vonplandat"_s, von},   {u"bisplandat"_s, bis}, {u"planstatus"_s, status},
            {u"text"_s, text}};
}

class Veplanjahr : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // constData() points into this byte array, so the array has to outlive the call; as a
        // static it is built once and stays.
        static const QByteArray text =
            dictionaryTables({"glprog", "glrepo", "glregr", "info", "auftkopf", "auftplan", "aart", "firm", "obje",
                              "pers", "tepekopf", "planprof", "zkal", "mob_unit", "auftplar", "auftanla"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        // For HECKE in 2027 the plans give five cells: three days of plan 1, one of plan 2 and one
        // of plan 6. Plan 3 belongs to another activity, plan 4 crosses the year end and plan 5
        // ends before it starts, so none of these adds a cell. The byte 99 of the program row
        // counts from 1 and is the position in the rights string that the read-only test changes
        // as index 98.
        return {
            {u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEPLANJAHR"_s}, {u"byte"_s, 99}}}},
            {u"auftkopf"_s,
             {{{u"auft_nr"_s, u"A-1"_s}, {u"text"_s, u"Hecke Rathaus"_s}, {u"aart_nr"_s, u"HECKE"_s}},
              {{u"auft_nr"_s, u"B-2"_s}, {u"text"_s, u"Ohne Tätigkeit"_s}}}},
            {u"aart"_s,
             {{{u"aart_nr"_s, u"HECKE"_s}, {u"bez"_s, u"Hecke schneiden"_s}},
              {{u"aart_nr"_s, u"STREU"_s}, {u"bez"_s, u"Streuen"_s}}}},
            {u"firm"_s, {{{u"firm_nr"_s, u"F1"_s}, {u"bez"_s, u"Bauhof"_s}}}},
            {u"auftplan"_s,
             {plan(1, "HECKE", QDate(2027, 3, 3), QDate(2027, 3, 5), 1, u"Erste\r\nWoche"_s),
              plan(2, "HECKE", QDate(2027, 3, 10), QDate(2027, 3, 10), 7),
              plan(3, "STREU", QDate(2027, 3, 12), QDate(2027, 3, 12), 9),
              plan(4, "HECKE", QDate(2026, 12, 28), QDate(2027, 1, 3), 1),
              plan(5, "HECKE", QDate(2027, 3, 20), QDate(2027, 3, 18), 1),
              plan(6, "HECKE", QDate(2027, 6, 1), QDate(2027, 6, 1), 9)}},
            // Good Friday and Easter Sunday 2027
            {u"zkal"_s,
             {{{u"datum"_s, QDate(2027, 3, 26)}, {u"bez"_s, u"Karfreitag"_s}},
              {{u"datum"_s, QDate(2027, 3, 28)}, {u"bez"_s, u"Ostersonntag"_s}}}},
            {u"planprof"_s,
             {{{u"prof_nr"_s, u"TAG"_s}, {u"bez"_s, u"Täglich"_s}, {u"muster"_s, u"T"_s}, {u"taalle"_s, 1},
               {u"vondat"_s, QDate(2027, 4, 5)}, {u"bisdat"_s, QDate(2027, 4, 7)}},
              {{u"prof_nr"_s, u"FREI"_s}, {u"bez"_s, u"Werktags"_s}, {u"muster"_s, u"T"_s}, {u"taalle"_s, 1},
               {u"arbtage"_s, true}, {u"vondat"_s, QDate(2027, 3, 26)}, {u"bisdat"_s, QDate(2027, 3, 29)}},
              {{u"prof_nr"_s, u"JAHR"_s}, {u"bez"_s, u"31. April"_s}, {u"muster"_s, u"J"_s}, {u"jaserie"_s, 1},
               {u"jatag"_s, 31}, {u"jamonat"_s, 4}}}},
            {u"info"_s, {{}}}};
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be asked for here before the rest relies on the environment.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The form takes its start period and its year from the clock: with this setting both date
        // fields open on 01.03.2027 and the grid on 2027.
        vz::Clock::setFixed(QDateTime(kHeute, QTime(9, 0)));
        env.set(u"mobil"_s, u"0"_s);
        vz::ui::setFormRunner(&runner);
        // Each fake notes its call as name(argument,argument) with the arguments unchanged, so the
        // padding blanks of the keys show up in the expected strings. The handlers capture this
        // fixture and must be unregistered before it goes.
        for (const char *f : {"stplangrid", "stplanprofil"})
            vz::kl::formAnmelden(QString::fromLatin1(f), [this, f](const QVariantList &a) {
                QStringList t;
                for (const QVariant &v : a)
                    t << v.toString();
                geoeffnet << QString::fromLatin1(f) + u'(' + t.join(u',') + u')';
            });
    }
    void TearDown() override
    {
        // Also clears a hook that a test left behind when an ASSERT ended it early; such a hook
        // may hold references to that test's local variables.
        vz::db::setTestHook({});
        // An empty handler takes the registration back, for the fakes as well as for the real
        // stplangrid that one test registers over its fake.
        for (const char *f : {"stplangrid", "stplanprofil", "veplanjahr"})
            vz::kl::formAnmelden(QString::fromLatin1(f), {});
        // The runner is a member of this fixture, so the global pointer to it must not outlive the
        // test.
        vz::ui::setFormRunner(nullptr);
        restoreTestClock();
        FormDatenTest::TearDown();
    }

    // The painted cells as "dd.MM:colour".
    static QStringList gemalt(veplanjahr &f)
    {
        QStringList out;
        // Month outside and day inside gives the list in calendar order, which the expected lists
        // rely on.
        for (int m = 1; m <= 12; ++m)
            for (int t = 1; t <= 31; ++t) {
                // All 31 days are asked for in each month, so the grid has to hand out a cell
                // object for days such as 31 April too.
                zsontag *z = f.raster->zelle(m, t);
                if (z->ganz())
                    out << u"%1.%2:%3"_s.arg(t, 2, 10, QChar(u'0'))
                               .arg(m, 2, 10, QChar(u'0'))
                               .arg(z->Zsonhalbtag1->BackColor().name());
            }
        return out;
    }
    // The plans of A-1 in the order of their numbers. New plans get higher numbers and stand at
    // the end, so mid() from the earlier size yields just the rows a booking added.
    QStringList plaene()
    {
        QStringList out;
        auto r = programm->query(vz::db::Query(u"SELECT \"plan_nr\", \"vonplandat\", \"bisplandat\", \"aart_nr\", "
                                               "\"firm_nr\" FROM {auftplan} WHERE \"auft_nr\" = ? ORDER BY 1"_s,
                                               {u"A-1"_s}));
        // A failed query is reported here and then gives an empty list, so a comparison that
        // follows may fail as a consequence.
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows)
                out << u"%1 %2 %3 %4 %5"_s.arg(z.at(0).toInt())
                           .arg(z.at(1).toDate().toString(u"dd.MM.yy"), z.at(2).toDate().toString(u"dd.MM.yy"),
                                z.at(3).toString().trimmed(), z.at(4).toString().trimmed());
        return out;
    }

    // Gives a point of a widget in window coordinates, as the mouse events sent to the QWindow
    // need it. A negative x, the default, stands for the centre of the widget.
    static QPoint fensterpunkt(QWidget &form, QWidget *ziel, QPoint in = {-1, -1})
    {
        return form.window()->mapFromGlobal(ziel->mapToGlobal(in.x() < 0 ? ziel->rect().center() : in));
    }
    static void ziehen(veplanjahr &f, QWidget *von, QWidget *bis, QPoint in = {-1, -1})
    {
        // The events go to the window and not to a widget, so Qt itself finds the receiver under
        // the pointer, including labels that let the mouse through. The form must be shown
        // already, otherwise there is no window handle. The same widget as start and end makes a
        // click.
        QWindow *w = f.window()->windowHandle();
        QTest::mousePress(w, Qt::LeftButton, {}, fensterpunkt(f, von, in));
        QTest::mouseMove(w, fensterpunkt(f, bis, in));
        QTest::mouseRelease(w, Qt::LeftButton, {}, fensterpunkt(f, bis, in));
        QApplication::processEvents();
    }
    // Sets the period by code without typing. The dates go in as given, so an invalid QDate leaves
    // a field empty.
    static void setzen(veplanjahr &f, const QDate &von, const QDate &bis)
    {
        f.getVonDatum->getDatum->setDatum(von);
        f.getBisDatum->getDatum->setDatum(bis);
    }

    vz::ui::WidgetFormRunner runner;
    // The calls of the faked child forms in the order they came; nothing empties the list within a
    // test.
    QStringList geoeffnet;
};

// ---- opening and drawing

TEST_P(Veplanjahr, OpeningWithAndWithoutAnOrder)
{
    struct Fall {
        const char *was;
        QVariantList argumente;
        QString auftrag, aart;
        int zellen;
    };
    const QList<Fall> faelle = {
        {"no arguments", {}, {}, {}, 0},
        {"the overview's order: its activity and plans", {u"A-1"_s}, u"A-1"_s, u"HECKE"_s, 5},
        {"an order without activity shows no plan", {u"B-2"_s}, u"B-2"_s, {}, 0},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.was);
        // Drops the messages of the case before, so that the check for no messages speaks for this
        // case alone.
        interaction().clear();
        veplanjahr f(fall.argumente);
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(f.windowTitle(), u"Planung Jahr"_s);
        EXPECT_EQ(f.cAuftNr.trimmed(), fall.auftrag);
        EXPECT_EQ(f.cAartNr.trimmed(), fall.aart);
        EXPECT_EQ(f.getAart->schluesselText().trimmed(), fall.aart);
        EXPECT_EQ(f.getFirm->schluesselText().trimmed(), u"F1"_s) << "the first works";
        EXPECT_EQ(f.vonDatum(), kHeute);
        EXPECT_EQ(f.bisDatum(), kHeute);
        EXPECT_EQ(f.jahr(), 2027);
        // nAnzahl counts painted cells and not plans: the three plans drawn for A-1 make five.
        EXPECT_EQ(f.nAnzahl, fall.zellen);
        EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'\n').toStdString();
        EXPECT_FALSE(f.chkAlle->isEnabled() || f.chkAlle->isChecked());
        EXPECT_FALSE(f.butNeu->isEnabled()) << "only for the built-in administrator";
        EXPECT_TRUE(f.butBuchen->isEnabled());
        EXPECT_EQ(f.cboProfil->count(), 3);
        // No profile is chosen at the start, the state in which Buchen() stores one plan and no
        // series.
        EXPECT_EQ(f.cboProfil->currentIndex(), -1);
        // Called directly, Verlassen() leaves cReturn false; a click on butVerlassen sets it, as
        // ReadOnlyTableAndNewProfile shows.
        f.Verlassen();
        EXPECT_FALSE(f.cReturn);
    }
}

TEST_P(Veplanjahr, CellsInStatusColoursMarksAndNoStaleCellsAfterARedraw)
{
    veplanjahr f({u"A-1"_s});
    ASSERT_TRUE(oeffnen(f));
    // plans 1 and 2 and 6; not STREU, not across the year end, not ending before they start
    EXPECT_EQ(gemalt(f), (QStringList{u"03.03:#1e90ff"_s, u"04.03:#1e90ff"_s, u"05.03:#1e90ff"_s,
                                      u"10.03:#ffff00"_s, u"01.06:#32cd32"_s}));
    // The stored text holds a line break between its two words; the tool tip shows one blank in
    // its place.
    zsontag *z = f.raster->zelle(3, 4);
    EXPECT_EQ(z->Zsonhalbtag1->toolTip(), u"04.03.2027  Erste Woche"_s);
    EXPECT_EQ(z->Zsonhalbtag1->cWerBinIch, u"04.03.2027  A-1"_s);

    // a holiday Sunday carries both marks; a holiday Friday only "Fe"; the marks let the mouse through
    zsontag *ostern = f.raster->zelle(3, 28);
    EXPECT_TRUE(ostern->labSaSo->isVisible() && ostern->labFe->isVisible());
    EXPECT_EQ(ostern->labSaSo->text(), u"So"_s);
    EXPECT_TRUE(f.raster->zelle(3, 26)->labFe->isVisible());
    EXPECT_FALSE(f.raster->zelle(3, 26)->labSaSo->isVisible());
    EXPECT_TRUE(ostern->labFe->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The click is aimed at the holiday mark. The label is transparent for the mouse, so the cell
    // beneath gets the press and release, and both fields take its date.
    ziehen(f, ostern->labFe, ostern->labFe);
    EXPECT_EQ(f.vonDatum(), QDate(2027, 3, 28));
    EXPECT_EQ(f.bisDatum(), QDate(2027, 3, 28));

    // another year: nothing of the one before
    f.getSpnJahr->setFocus();
    QTest::keyClick(f.getSpnJahr, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(f.jahr(), 2026);
    // Plan 4 starts on 28.12.2026 and still has no cell here, so a plan across the year end is
    // drawn in neither of its two years.
    EXPECT_TRUE(gemalt(f).isEmpty()) << gemalt(f).join(u' ').toStdString();
    EXPECT_EQ(f.nAnzahl, 0);
    EXPECT_EQ(f.raster->jahr(), 2026) << "the down arrow redraws the marks at once";
    EXPECT_FALSE(f.raster->zelle(3, 28)->labFe->isVisible());
    EXPECT_EQ(f.raster->zelle(3, 4)->Zsonhalbtag1->BackColor(), QColor(Qt::white));
    EXPECT_TRUE(f.raster->zelle(3, 4)->Zsonhalbtag1->toolTip().isEmpty());

    // the up arrow: plans at once, the marks when the spinner is left
    QTest::keyClick(f.getSpnJahr, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(f.nAnzahl, 5);
    // Between the key and the loss of focus the plans counted are those of 2027 while the grid
    // still carries the marks of 2026.
    EXPECT_EQ(f.raster->jahr(), 2026);
    // Giving the focus to another control is what leaves the spinner; the button is not pressed.
    f.butTabelle->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.raster->jahr(), 2027);
    EXPECT_TRUE(f.raster->zelle(3, 28)->labSaSo->isVisible() && f.raster->zelle(3, 28)->labFe->isVisible());
    f.Verlassen();
}

TEST_P(Veplanjahr, TheLookupsChooseOrderAndActivity)
{
    veplanjahr f;
    ASSERT_TRUE(oeffnen(f));
    eintippen(f.getAuftrag->textfeld(), u"A-1"_s);
    // The order number is held padded with blanks to 20 characters, so an unpadded comparison
    // would fail.
    EXPECT_EQ(f.cAuftNr, u"A-1"_s.leftJustified(20));
    EXPECT_EQ(f.cAartNr.trimmed(), u"HECKE"_s) << "the order's activity";
    EXPECT_EQ(f.getAart->schluesselText().trimmed(), u"HECKE"_s);
    EXPECT_EQ(f.nAnzahl, 5);
    eintippen(f.getAart->textfeld(), u"STREU"_s);
    EXPECT_EQ(f.cAartNr.trimmed(), u"STREU"_s);
    EXPECT_EQ(gemalt(f), QStringList{u"12.03:#32cd32"_s}) << "only the chosen activity";
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'\n').toStdString();

    // an order without activity keeps the one chosen before
    eintippen(f.getAuftrag->textfeld(), u"B-2"_s);
    EXPECT_EQ(f.cAuftNr, u"B-2"_s.leftJustified(20));
    EXPECT_EQ(f.cAartNr.trimmed(), u"STREU"_s);
    // B-2 has no plans at all, so the count is 0 although an activity is still chosen.
    EXPECT_EQ(f.nAnzahl, 0);
    f.Verlassen();

    // an order number no order has: "Fehlt !!!" at opening
    veplanjahr g({u"X-9"_s});
    ASSERT_TRUE(oeffnen(g));
    EXPECT_EQ(g.getAuftrag->text(), u"Fehlt !!!"_s);
    g.Verlassen();
}

TEST_P(Veplanjahr, TheMessagesOfARedraw)
{
    veplanjahr f;
    ASSERT_TRUE(oeffnen(f));
    // Set past the lookup, the order brings no activity along, which is the state the message is
    // about.
    f.cAuftNr = u"A-1"_s.leftJustified(20);
    f.PlanungenAnzeigen(f.cAuftNr, 2027);
    EXPECT_EQ(boxen(), QStringList{u"Sie müssen eine Tätigkeit auswählen!"_s}) << "once, for an order with plans";
    EXPECT_EQ(f.nAnzahl, 0);
    interaction().clear();
    f.cAuftNr = u"X-9"_s.leftJustified(20);
    EXPECT_FALSE(f.finden());
    EXPECT_EQ(boxen(), QStringList{u"Auftrag konnte nicht gefunden werden!"_s});

    // "Tabelle" with an empty order: the table opens with its arguments, then the redraw reports
    interaction().clear();
    // Twenty blanks are an empty order number in its padded form.
    f.cAuftNr = QString(20, u' ');
    f.Tabelle();
    // The noted call has no comma, so just the blank order is passed; with an activity chosen the
    // table gets a second argument.
    EXPECT_EQ(geoeffnet, QStringList{u"stplangrid(                    )"_s});
    EXPECT_EQ(boxen(), QStringList{u"Auftrag konnte nicht gefunden werden!"_s});
    f.Verlassen();
}

TEST_P(Veplanjahr, TheMouseSetsVonAndBis)
{
    veplanjahr f({u"A-1"_s});
    ASSERT_TRUE(oeffnen(f));
    // Shortens the access by month and day; the grid must stay the same object while the table
    // below holds its cell pointers.
    auto zelle = [&f](int m, int t) { return f.raster->zelle(m, t); };
    struct Zug {
        const char *was;
        QWidget *von, *bis;
        QDate erwartetVon, erwartetBis;
    };
    const QList<Zug> zuege = {
        {"a drag", zelle(3, 10)->Zsonhalbtag1, zelle(3, 20)->Zsonhalbtag1, QDate(2027, 3, 10), QDate(2027, 3, 20)},
        {"backwards: not swapped", zelle(5, 20)->Zsonhalbtag1, zelle(5, 2)->Zsonhalbtag1, QDate(2027, 5, 20),
         QDate(2027, 5, 2)},
        {"a click over a plan cell", zelle(3, 4)->Zsonhalbtag1, zelle(3, 4)->Zsonhalbtag1, QDate(2027, 3, 4),
         QDate(2027, 3, 4)},
    };
    for (const Zug &z : zuege) {
        ziehen(f, z.von, z.bis);
        EXPECT_EQ(f.vonDatum(), z.erwartetVon) << z.was;
        EXPECT_EQ(f.bisDatum(), z.erwartetBis) << z.was;
    }
    // 31 April is no date: the grid area under it empties both fields
    const QPoint april31 = zelle(4, 31)->geometry().center();
    QWindow *w = f.window()->windowHandle();
    const QPoint p = f.window()->mapFromGlobal(f.raster->mapToGlobal(april31));
    QTest::mousePress(w, Qt::LeftButton, {}, p);
    QTest::mouseRelease(w, Qt::LeftButton, {}, p);
    QApplication::processEvents();
    // An invalid QDate is how an empty field reads.
    EXPECT_FALSE(f.vonDatum().isValid());
    EXPECT_FALSE(f.bisDatum().isValid());
    f.Verlassen();
}

// ---- Buchen

TEST_P(Veplanjahr, BuchenChecksThenBooksOnePlanOrAWholeSeries)
{
    {
        veplanjahr f;
        ASSERT_TRUE(oeffnen(f));
        // The order, the activity and now the works are all missing, and one message comes: the
        // order is tested first and the check stops there.
        f.getFirm->schluesselLeeren();
        EXPECT_FALSE(f.Buchen());
        EXPECT_EQ(boxen(), QStringList{u"Sie müssen einen Auftrag auswählen!"_s});
        f.Verlassen();
    }
    veplanjahr f({u"B-2"_s});
    ASSERT_TRUE(oeffnen(f));
    interaction().clear();
    EXPECT_FALSE(f.Buchen());
    EXPECT_EQ(boxen(), QStringList{u"Sie müssen eine Tätigkeit auswählen!"_s});
    f.Verlassen();

    veplanjahr g({u"A-1"_s});
    ASSERT_TRUE(oeffnen(g));
    g.getFirm->schluesselLeeren();
    interaction().clear();
    EXPECT_FALSE(g.Buchen());
    EXPECT_EQ(boxen(), QStringList{u"Sie müssen einen Betrieb auswählen!"_s});
    g.getFirm->setSchluessel(u"F1"_s);

    // one plan over von to bis
    const QStringList vorher = plaene();
    setzen(g, QDate(2027, 2, 1), QDate(2027, 2, 3));
    interaction().clear();
    ASSERT_TRUE(g.Buchen());
    EXPECT_EQ(plaene().mid(vorher.size()), QStringList{u"7 01.02.27 03.02.27 HECKE F1"_s});
    EXPECT_TRUE(g.raster->zelle(2, 2)->ganz()) << "drawn again";

    // a series over the fields' period, not the profile's; working days only
    g.cboProfil->setCurrentIndex(g.cboProfil->findData(u"FREI"_s));
    // Setting the index by code does not emit activated(), which a user's choice would. It is
    // raised by hand here, since the presetting of the date fields hangs on it.
    g.cboProfil->activated(g.cboProfil->currentIndex());
    EXPECT_EQ(g.vonDatum(), QDate(2027, 3, 26)) << "the profile presets the fields";
    setzen(g, QDate(2027, 3, 25), QDate(2027, 3, 29));
    // Traced day by day from Thursday the 25th: it stays; Friday the 26th is a holiday and goes to
    // Saturday the 27th; Saturday itself goes to Monday the 29th; Sunday goes there too; Monday
    // stays. A moved date is not tested again, which is why a plan remains on the Saturday. Five
    // days give five plans, numbers 8 to 12.
    ASSERT_TRUE(g.Buchen());
    EXPECT_EQ(plaene().mid(vorher.size() + 1),
              (QStringList{u"8 25.03.27 25.03.27 HECKE F1"_s, u"9 27.03.27 27.03.27 HECKE F1"_s,
                           u"10 29.03.27 29.03.27 HECKE F1"_s, u"11 29.03.27 29.03.27 HECKE F1"_s,
                           u"12 29.03.27 29.03.27 HECKE F1"_s}))
        << "a Friday holiday moves to Saturday; Saturday and Sunday to Monday; duplicates kept";
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'\n').toStdString();

    // a series without a date, a period left empty
    g.cboProfil->setCurrentIndex(g.cboProfil->findData(u"JAHR"_s));
    // The yearly profile asks for 31 April, a day that does not exist, so even a whole year gives
    // no date.
    setzen(g, QDate(2027, 1, 1), QDate(2027, 12, 31));
    interaction().clear();
    EXPECT_FALSE(g.Buchen());
    EXPECT_EQ(boxen(), QStringList{u"Die Serie ergibt im Zeitraum von 01.01.2027 bis 31.12.2027 keinen Termin."_s});
    // An invalid end date leaves the second field empty.
    setzen(g, QDate(2027, 1, 1), QDate());
    interaction().clear();
    EXPECT_FALSE(g.Buchen());
    EXPECT_EQ(boxen(), QStringList{u"Bitte geben Sie für die Serie den Zeitraum von und bis an!"_s});
    const int gespeichert = plaene().size();

    // the Del key empties the choice: a single plan again
    g.cboProfil->setFocus();
    QTest::keyClick(g.cboProfil, Qt::Key_Delete);
    EXPECT_EQ(g.cboProfil->currentIndex(), -1);
    g.Verlassen();
    // Neither the two refused bookings nor leaving the form has added a plan since the series.
    EXPECT_EQ(plaene().size(), gespeichert);
}

TEST_P(Veplanjahr, ARefusedSeriesStoresNothingAndKeepsGridAndFields)
{
    veplanjahr f({u"A-1"_s});
    ASSERT_TRUE(oeffnen(f));
    f.cboProfil->setCurrentIndex(f.cboProfil->findData(u"TAG"_s));
    // One day longer than the profile's own period of 5 to 7 April, so the four plans written
    // later prove that the fields decide. The profile was set without activated() and has preset
    // nothing.
    setzen(f, QDate(2027, 4, 5), QDate(2027, 4, 8));
    const QStringList vorher = plaene();
    const QStringList zellen = gemalt(f);
    // the series' save leaves a level open inside it: its commit fails
    std::optional<vz::db::Transaction> offen;
    int geschrieben = 0;
    // At the first table written, the hook opens a further transaction level on the form's own
    // session and keeps it in offen. The save then finds this level open inside its own and cannot
    // commit. The condition on the counter and on offen makes this happen once.
    vz::db::setTestHook([&f, &offen, &geschrieben](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && ++geschrieben == 1 && !offen)
            offen.emplace(*f.datensitzung());
    });
    interaction().clear();
    EXPECT_FALSE(f.Buchen());
    vz::db::setTestHook({});
    // Ends the level left open, after the hook is gone, so that the retry starts on a session
    // without it.
    offen.reset();
    EXPECT_EQ(boxen().size(), 1) << "the save's message once";
    EXPECT_EQ(plaene(), vorher);
    EXPECT_EQ(gemalt(f), zellen);
    EXPECT_EQ(f.vonDatum(), QDate(2027, 4, 5));
    EXPECT_EQ(f.bisDatum(), QDate(2027, 4, 8));
    EXPECT_EQ(f.cboProfil->currentData().toString(), u"TAG"_s);

    interaction().clear();
    ASSERT_TRUE(f.Buchen());
    // Daily from 5 to 8 April gives four plans; more would mean that rows of the refused try had
    // survived.
    EXPECT_EQ(plaene().size(), vorher.size() + 4) << "the retry writes once";
    EXPECT_EQ(gemalt(f).size(), zellen.size() + 4);
    f.Verlassen();
}

// ---- rights, the table and the new profile

TEST_P(Veplanjahr, ReadOnlyTableAndNewProfile)
{
    QString rechte(254, u'2');
    // Index 98 is position 99, the byte seeded for VEPLANJAHR. '1' allows reading and '2' writing,
    // so the form opens but does not book.
    rechte[98] = u'1';
    env.set(u"rechteprog"_s, rechte);
    {
        veplanjahr f({u"A-1"_s});
        ASSERT_TRUE(oeffnen(f));
        EXPECT_FALSE(f.butBuchen->isEnabled());
        // Called past the disabled button, the method has to refuse by itself.
        EXPECT_FALSE(f.Buchen());
        f.Verlassen();
    }
    env.set(u"rechteprog"_s, QString(254, u'2'));
    // This user number is what enables the button for a new profile; the rights string alone did
    // not in the opening test.
    env.set(u"user_nr"_s, u"*"_s);
    veplanjahr f({u"A-1"_s});
    ASSERT_TRUE(oeffnen(f));
    EXPECT_TRUE(f.butNeu->isEnabled());
    klicken(f.butNeu);
    f.Tabelle();
    // The keys arrive padded, the order to 20 and the activity to 10 characters.
    EXPECT_EQ(geoeffnet, (QStringList{u"stplanprofil(N,)"_s, u"stplangrid(A-1                 ,HECKE     )"_s}));
    EXPECT_EQ(f.cboProfil->count(), 3) << "the list is not read again";
    klicken(f.butVerlassen);
    EXPECT_TRUE(f.cReturn);
}

TEST_P(Veplanjahr, TabelleOpensThePlansOfTheOrderInTheCalendarsSession)
{
    // Registers the real table form in place of the fake from SetUp, so a real dialog opens.
    stplangridAnmelden();
    veplanjahr f({u"A-1"_s});
    ASSERT_TRUE(oeffnen(f));
    bool gesehen = false;
    // The step has to be in place before Tabelle() is called, because it runs while the dialog is
    // open and also closes it. The flag proves that it ran; without it the checks inside could be
    // skipped unnoticed.
    beimDialog<stplangrid>([&](stplangrid &g) {
        gesehen = true;
        EXPECT_EQ(g.cAuft_nr.trimmed(), u"A-1"_s);
        EXPECT_EQ(g.cAart_nr.trimmed(), u"HECKE"_s);
        EXPECT_EQ(g.datensitzung(), f.datensitzung()) << "in the calendar's session";
        g.Verlassen();
    });
    f.Tabelle();
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(f.nAnzahl, 5) << "drawn again";
    f.Verlassen();
}

// Runs each test above once per engine; engineName supplies the suffix of the test names.
INSTANTIATE_TEST_SUITE_P(Engines, Veplanjahr, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), engineName);

} // namespace
