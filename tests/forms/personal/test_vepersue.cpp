// The staff overview vepersue on both engines over a small staff table: the
// cells of the list for the overview date, left persons, marks and the kept
// sort, when the empty selection is reported, the dispatcher of the shortcut
// menu with the forms and arguments it opens, and print and spreadsheet of
// the list as shown; the clothing issue list toakveaw.

#include "forms/personal/personalscheduler.h"
#include "forms/personal/toakveaw.h"
#include "forms/personal/vepersue.h"
#include "klassen/glbericht/dateiwahl.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/gettxtrecherche.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/report/document.h"
#include "platform/report/paint.h"
#include "platform/ui/desktop.h"
#include "platform/uiwidgets/olescheduler.h"
#include "tests/support/environment.h"
#include "tests/support/formdatentest.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QTabWidget>
#include <QTreeView>

using namespace vz::test;
using namespace Qt::StringLiterals;

// Runs the staff overview and the clothing issue list as real forms against a seeded database,
// once for each engine. The seeds give each person one peculiarity, and the tests compare list
// cells, opened forms, message boxes and log records with texts worked out from those seeds. Forms
// that would open from the overview are replaced by recorders, so a dispatcher action leaves a
// line of text instead of a window. The hooks for forms, program code, preview and save dialog
// outlive a single form and hold references into the running test, so they have to be taken out
// again before it ends. Nearly every expectation rests on the fixed date and on the row order of
// the seeds; a new seed person shifts row indices in many tests.
inline void PrintTo(const QStringList &s, std::ostream *os)
{
    *os << s.join(u" | ").toStdString();
}

namespace {

// Fills the works number ogr3 and the wage group ogr4 only where the caller gave none, so a row
// names just what makes its person special. Number and names are inserted last and replace entries
// of the same key in mehr. Names are read as UTF-8 because they may carry umlauts.
vz::db::RowValues person(const char *nr, const char *name1, const char *name2, vz::db::RowValues mehr = {})
{
    mehr.insert(u"pers_nr"_s, QString::fromLatin1(nr));
    mehr.insert(u"name1"_s, QString::fromUtf8(name1));
    mehr.insert(u"name2"_s, QString::fromUtf8(name2));
    if (!mehr.contains(u"ogr3"_s))
        mehr.insert(u"ogr3"_s, u"01"_s);
    if (!mehr.contains(u"ogr4"_s))
        mehr.insert(u"ogr4"_s, u"L1"_s);
    return mehr;
}

// today (the tests' clock) is Monday, 16 March 2026
const QDate kHeute(2026, 3, 16);

// One planned day with two special-day codes; the list shows their texts to the left and right of
// "//". An empty code means that side is not planned.
vz::db::RowValues plan(const char *nr, const char *erste, const char *zweite, const QDate &d = kHeute)
{
    return {{u"pers_nr"_s, QString::fromLatin1(nr)},
            {u"datum"_s, d},
            {u"zson_nr1"_s, QString::fromLatin1(erste)},
            {u"zson_nr2"_s, QString::fromLatin1(zweite)}};
}

// The day header the list takes its status from. It is dated today and nowhere else, so moving the
// overview date by one day must make the status texts disappear.
vz::db::RowValues tageskopf(const char *nr, int status)
{
    return {{u"pers_nr"_s, QString::fromLatin1(nr)}, {u"datum"_s, kHeute}, {u"status"_s, status}};
}

// Holds the shared tables and the recorders. A test fills geoeffnet through formenAufzeichnen, and
// m_angemeldet remembers the same names so that TearDown can remove exactly those entries.
class Vepersue : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static, because the function hands out a bare pointer into this array; a local array
        // would be gone when the caller reads it.
        static const QByteArray text = dictionaryTables(
            {"glprog", "glrepo", "glregr", "pers", "pegp", "firm", "tepekopf", "logp", "tepe", "zpla", "zson", "zkal",
             "zeit", "info", "auftdisp", "auftarti", "artieinh", "auftrech", "rtag", "ztag", "zmod", "zmodtage"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        // Each row serves a case that a test names by number. Persons 100 to 600 are in the same
        // order by number and by name, so a list sorted by name descending is simply the reverse
        // of the opening order.
        QList<vz::db::SeedRows> out;
        out.append({u"glprog"_s,
                    {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEPERSUE"_s}, {u"bericht"_s, u"std_uepers"_s}}}});
        // 100 has balances, vacation and a birthday today, 200 a birthday tomorrow. 300 leaves
        // today and still counts as present, while 500 left yesterday and is hidden at first. 400
        // has a wage group and 600 a works number that no table below knows, which must leave
        // those cells empty without dropping the row.
        out.append(
            {u"pers"_s,
             {person("100", "Adler", "Anna",
                     {{u"saldo"_s, 750}, {u"saldo2"_s, -90}, {u"url_ans"_s, 30}, {u"url_gen"_s, 12.5},
                      {u"url_ver"_s, 2}, {u"gebdat"_s, QDate(1980, 3, 16)}}),
              person("200", "Berg", "Bernd", {{u"saldo"_s, 61}, {u"gebdat"_s, QDate(1990, 3, 17)}}),
              person("300", "Christ", "Clara", {{u"ausdat"_s, kHeute}}),
              person("400", "Dorn", "Dora", {{u"ogr4"_s, u"L9"_s}}),
              person("500", "Ende", "Emil", {{u"ausdat"_s, kHeute.addDays(-1)}}),
              person("600", "Fuchs", "Fritz", {{u"ogr3"_s, u"02"_s}})}});
        out.append({u"firm"_s, {{{u"firm_nr"_s, u"01"_s}, {u"bez"_s, u"Bauhof"_s}}}});
        out.append({u"logp"_s, {{{u"logp_nr"_s, u"L1"_s}, {u"bez"_s, u"Lohn eins"_s}}}});
        // U and U2 carry the same text on purpose: 300 is planned with both and must show "Urlaub"
        // once instead of "Urlaub // Urlaub". The code X planned for 600 is absent here, so that
        // cell stays empty.
        out.append({u"zson"_s,
                    {{{u"zson_nr"_s, u"U"_s}, {u"bez"_s, u"Urlaub"_s}},
                     {{u"zson_nr"_s, u"K"_s}, {u"bez"_s, u"Krank"_s}},
                     {{u"zson_nr"_s, u"U2"_s}, {u"bez"_s, u"Urlaub"_s}}}});
        // Only 100 has a plan for tomorrow. After one step forward its cell must change from
        // "Urlaub //" to "Krank", since both codes are then K.
        out.append({u"zpla"_s,
                    {plan("100", "U", ""), plan("200", "", "K"), plan("300", "U", "U2"), plan("400", "U", "K"),
                     plan("500", "K", "K"), plan("600", "X", ""), plan("100", "K", "K", kHeute.addDays(1))}});
        // Status 1 shows as wrongly stamped and 8 as rounded, 0 shows nothing. 500 has status 9 as
        // well as a leaving date, which lets a test see which of the two colours wins.
        out.append({u"zeit"_s, {tageskopf("200", 1), tageskopf("300", 0), tageskopf("400", 8), tageskopf("500", 9)}});
        return out;
    }

    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before the environment is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The asterisk lets the persons of all works through. Tests that need an empty list put 77
        // here before they open the form, a works number that no person has.
        env.set(u"user_firm_nr"_s, u"*"_s);
        env.set(u"orderbybezpers"_s, u"0"_s);
        env.set(u"listenpfad"_s, sourceRoot() + u"/listen/"_s);
        env.set(u"aktujahr"_s, QDate(2026, 12, 31)); // the scheduler page's years
    }
    void TearDown() override
    {
        // The program code is set through a static function and would otherwise reach the next
        // test, where it decides whether the planning forms may open.
        vepersue::setProgrammcode({});
        // Entering an empty function removes the recorder. The recorders hold a pointer to this
        // fixture, so they must go before the fixture does.
        for (const QString &f : m_angemeldet)
            vz::kl::formAnmelden(f, {});
        FormDatenTest::TearDown();
    }

    // Enters a stand-in for a form that records what it was opened with: its
    // name, the arguments (trimmed texts, dates as yyyy-mm-dd) and, for the
    // person card, StammdatenModus and ToAwKey.
    void formenAufzeichnen(const QStringList &namen, std::function<void(const QString &)> zusatz = {})
    {
        for (const QString &name : namen) {
            m_angemeldet << name;
            // The name and the extra step are captured by value because the recorder runs long
            // after this loop and its parameters are gone. The fixture itself is captured as a
            // pointer, which TearDown accounts for.
            vz::kl::formAnmelden(name, [this, name, zusatz](const QVariantList &args) {
                QStringList a;
                for (const QVariant &v : args)
                    a << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString().trimmed());
                // Arguments are joined with "|", and a boolean appears as true or false. The
                // vacation planning for person 200 thus becomes "befzpers:200|true|2026-03-16".
                QString z = name + u':' + a.join(u'|');
                // The person card gets its orders through the environment and not through
                // arguments, so both values are read at the moment of opening. Editing person 200
                // gives "stpers: B/200", a new person "stpers: N/" with an empty key.
                if (name == u"stpers"_s)
                    z += u' ' + env.text(u"stammdatenmodus"_s) + u'/' + env.text(u"toawkey"_s).trimmed();
                geoeffnet << z;
                // Runs while the calling action is still waiting for the form, so a test can
                // change the database here as a user of the real form would.
                if (zusatz)
                    zusatz(name);
            });
        }
    }
    // One row of the list: the cells 1 to 14 joined by "|", the picture of
    // cell 2 as "*".
    static QString zeilentext(const vepersue &f, int zeile)
    {
        QStringList z;
        for (int s = 1; s <= vepersue::ZLohngruppe; ++s)
            z << (s == vepersue::ZGeburtstag ? (f.oleListbox->CellPicture(zeile, s) ? u"*"_s : QString())
                                               : f.oleListbox->CellText(zeile, s).trimmed());
        return z.join(u'|');
    }
    // A person another workstation enters.
    void neuePerson(const QString &nr, const QString &name)
    {
        // Writes straight to the table, past the open form. The row turns up in the list only when
        // the persons are queried again, and the tests use it to tell a new query from a mere
        // redraw.
        EXPECT_TRUE(programm->execute(vz::db::Query(
                                          u"INSERT INTO {pers} (\"pers_nr\", \"name1\", \"ogr3\") VALUES (?, ?, ?)"_s,
                                          {nr, name, u"01"_s}))
                        .ok());
    }
    static QStringList nummern(const vepersue &f) { return spalte(f.oleListbox, vepersue::ZNummer); }

    QStringList geoeffnet;
    QStringList m_angemeldet;
};

// ---- the list

TEST_P(Vepersue, TheListShowsTheFiguresOfTheOverviewDate)
{
    vepersue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Personenübersicht"_s);
    EXPECT_EQ(f.datum(), kHeute);
    EXPECT_EQ(f.regrkey, u"PERSONAL"_s);
    // Balances are stored in minutes and shown in hours: 750 / 60 gives 12,50, -90 gives -1,50 and
    // 61 gives 1,02. The vacation left is 30 - 12.5 - 2 = 15,5. Person 500 is missing because the
    // leaving date lies before the overview date.
    const QStringList erwartet{
        // status, birthday, number, name, balances, vacation, special day, status, works, wage group
        u"|*|100|Adler, Anna|12,50|-1,50|30,0|12,5|2,0|15,5|Urlaub //||Bauhof|Lohn eins"_s,
        u"FS||200|Berg, Bernd|1,02|0,00|0,0|0,0|0,0|0,0|// Krank|falsch gestempelt|Bauhof|Lohn eins"_s,
        u"||300|Christ, Clara|0,00|0,00|0,0|0,0|0,0|0,0|Urlaub||Bauhof|Lohn eins"_s,
        u"ZRUND||400|Dorn, Dora|0,00|0,00|0,0|0,0|0,0|0,0|Urlaub // Krank|Zeiten gerundet|Bauhof|"_s,
        u"||600|Fuchs, Fritz|0,00|0,00|0,0|0,0|0,0|0,0||||Lohn eins"_s,
    };
    QStringList ist;
    for (int i = 0; i < f.oleListbox->ListCount(); ++i)
        ist << zeilentext(f, i);
    // Compares the whole list in one go, so a failure prints all rows and also shows a missing or
    // additional person.
    EXPECT_EQ(ist, erwartet);
    EXPECT_EQ(f.nAnz, 5);
    EXPECT_EQ(f.oleListbox->ListIndex(), 0);
    EXPECT_EQ(f.oleListbox->TipsText(0).trimmed(), u"100"_s) << "the tool tip shows the person number";
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();

    // ">" moves the date, the birthday mark and the special day with it
    klicken(f.Cmdbutton3);
    EXPECT_EQ(f.datum(), kHeute.addDays(1));
    EXPECT_EQ(zeilentext(f, 0), u"||100|Adler, Anna|12,50|-1,50|30,0|12,5|2,0|15,5|Krank||Bauhof|Lohn eins"_s);
    EXPECT_EQ(f.oleListbox->CellPicture(1, vepersue::ZGeburtstag), 1) << "Berg's birthday is tomorrow";
    // Two steps back from the 17th lead to the 15th, a day without any plan or day header in the
    // seeds.
    klicken(f.butKorrektur);
    klicken(f.butKorrektur);
    EXPECT_EQ(f.datum(), kHeute.addDays(-1));
    EXPECT_EQ(f.oleListbox->CellText(1, vepersue::ZStatusLang), QString()) << "no day header that day";
    klicken(f.Cmdbutton2);
    EXPECT_EQ(f.datum(), kHeute);
    EXPECT_EQ(f.oleListbox->CellPicture(0, vepersue::ZGeburtstag), 1);
    f.Verlassen();
}

TEST_P(Vepersue, LeftPersonsAndDeviationsAreMarkedAndAUsersSortIsKept)
{
    vepersue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(nummern(f), (QStringList{u"100"_s, u"200"_s, u"300"_s, u"400"_s, u"600"_s}))
        << "left yesterday: hidden; leaving today: listed";
    klicken(f.getctrlAusgeschiedene);
    klicken(f.getctrlABW);
    EXPECT_EQ(nummern(f), (QStringList{u"100"_s, u"200"_s, u"300"_s, u"400"_s, u"500"_s, u"600"_s}));
    // Row 0 has no day header and so carries the plain colours; the other rows are compared with
    // it instead of with a fixed colour of the list.
    const QColor ohne = f.oleListbox->ListBackColor(0);
    const struct {
        int zeile;
        QColor hinten, vorn;
    } faelle[] = {
        {0, ohne, f.oleListbox->ListForeColor(0)},           // no day header: not marked
        {1, QColor(255, 0, 0), QColor(255, 255, 255)},       // status 1
        {2, ohne, f.oleListbox->ListForeColor(0)},           // status 0
        {3, QColor(255, 0, 0), QColor(255, 255, 255)},       // status 8, rounded times
        {4, QColor(255, 200, 200), QColor(255, 255, 255)},   // left, status 9: the light red wins
    };
    // The row index goes into the trace because the cases differ in nothing else that a failed
    // colour comparison would print.
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.zeile);
        EXPECT_EQ(f.oleListbox->ListBackColor(c.zeile), c.hinten);
        EXPECT_EQ(f.oleListbox->ListForeColor(c.zeile), c.vorn);
    }
    EXPECT_EQ(f.oleListbox->ListBackColor(2) == QColor(255, 200, 200), false) << "leaving today is no left person";

    // a double click with the deviations on opens the day book
    formenAufzeichnen({u"vepersta"_s, u"stpers"_s});
    // Row 1 is person 200. The same gesture opens a different form depending on the deviation
    // switch, which is turned off again before the second double click.
    zeileDoppelklicken(f.oleListbox, 1);
    klicken(f.getctrlABW);
    zeileDoppelklicken(f.oleListbox, 2);
    EXPECT_EQ(geoeffnet, (QStringList{u"vepersta:200|2026-03-16"_s, u"stpers: B/300"_s}));

    // the user's sort by name, descending, survives a change of the date
    emit f.oleListbox->ansicht()->header()->sectionClicked(vepersue::ZName - 1);
    // The first signal sorts by name ascending, which looks like the opening order, and the second
    // turns it round. Header sections count from 0 while the list's cells count from 1, hence the
    // minus one.
    emit f.oleListbox->ansicht()->header()->sectionClicked(vepersue::ZName - 1);
    EXPECT_EQ(nummern(f).first(), u"600"_s);
    EXPECT_TRUE(f.planSeite->auswahlIstGeaendert()) << "the scheduler page follows the new order";
    klicken(f.Cmdbutton3);
    // All six persons are expected: the switch for left persons is still on, so 500 must survive
    // the new query just as the sort does.
    EXPECT_EQ(nummern(f), (QStringList{u"600"_s, u"500"_s, u"400"_s, u"300"_s, u"200"_s, u"100"_s}));
    f.Verlassen();
}

TEST_P(Vepersue, AnEmptySelectionIsReportedOnlyWhereItMeansNobody)
{
    vepersue f;
    // Set before the form opens, because the opening already fills the list with the selection
    // "Standard".
    env.set(u"user_firm_nr"_s, u"77"_s);
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.oleListbox->ListCount(), 0);
    EXPECT_TRUE(boxen().isEmpty()) << "Standard for works nobody belongs to: " << boxen().join(u" | "_s).toStdString();

    env.set(u"user_firm_nr"_s, u"*"_s);
    // The changed works number alone does not refill the list; the selection has to be run through
    // cursorfuellen, which also reports whether it succeeded.
    f.getOrgForm->setWahl(u"Alle"_s);
    vz::kl::tastenpufferLeeren();
    ASSERT_TRUE(f.getOrgForm->cursorfuellen());
    EXPECT_EQ(f.oleListbox->ListCount(), 5);
    // a search that matches nobody: an empty list, no message
    f.getRecherche->getRecherche->setText(u"QQQQ"_s);
    f.getRecherche->returncursor();
    EXPECT_EQ(f.oleListbox->ListCount(), 0);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    // Searching again after an empty result must find the person, so the search has to start from
    // the selected persons and not from the rows shown last.
    f.getRecherche->getRecherche->setText(u"Dorn"_s);
    f.getRecherche->returncursor();
    EXPECT_EQ(nummern(f), QStringList{u"400"_s});

    // "Einzeln" without a person
    f.getOrgForm->setWahl(u"Einzeln"_s);
    vz::kl::tastenpufferLeeren();
    f.getOrgForm->cursorfuellen();
    EXPECT_EQ(boxen(), QStringList{u"Sie haben noch keine Personen angelegt!"_s});

    // "Standard" when nobody is entered at all
    ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {pers}"_s)).ok());
    f.getOrgForm->setWahl(u"Standard"_s);
    vz::kl::tastenpufferLeeren();
    f.getOrgForm->cursorfuellen();
    // The first of the two is the message for "Einzeln" above, so "Standard" adds exactly one when
    // the table is empty.
    EXPECT_EQ(boxen().size(), 2);
    f.Verlassen();
}

TEST_P(Vepersue, TheSchedulerPageShowsTheListedPersonsInTheListsOrder)
{
    vepersue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.Pageframe1->tabText(1), u"Übersicht Sondertage"_s);
    emit f.oleListbox->ansicht()->header()->sectionClicked(vepersue::ZName - 1);
    emit f.oleListbox->ansicht()->header()->sectionClicked(vepersue::ZName - 1);
    f.Pageframe1->setCurrentIndex(1);
    const olescheduler *plan = f.planSeite->oleScheduler;
    QStringList zeilen;
    // Rows of the scheduler count from 1, those of the list from 0. Column 2 holds the person
    // number and column 1 the name, which are put together in the order number, name.
    for (int z = 1; z <= plan->ItemCount(); ++z)
        zeilen << plan->CellText(z, 2).trimmed() + u' ' + plan->CellText(z, 1);
    EXPECT_EQ(zeilen, (QStringList{u"600 Fuchs, Fritz"_s, u"400 Dorn, Dora"_s, u"300 Christ, Clara"_s,
                                   u"200 Berg, Bernd"_s, u"100 Adler, Anna"_s}));
    // Row 5 is 100 because the order is reversed; that person has plans on the 16th and the 17th.
    EXPECT_GT(plan->BarCount(5), 0) << "Adler's special days";
    // a change of the list while the page is shown rebuilds it at once
    f.Pageframe1->setCurrentIndex(0);
    klicken(f.getctrlAusgeschiedene);
    f.Pageframe1->setCurrentIndex(1);
    // The five persons listed before and 500, who left yesterday, make six.
    EXPECT_EQ(plan->ItemCount(), 6);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    f.Pageframe1->setCurrentIndex(0);
    f.Verlassen();
}

// ---- the dispatcher

TEST_P(Vepersue, TheDispatcherOpensEachFormWithItsArgumentsAndPutsTheRowBack)
{
    // Every form of the table below gets a recorder. The rate calculation vevesakalk is left out
    // on purpose: its action must end in the message about a missing form at the end of this test.
    formenAufzeichnen({u"vepersta"_s, u"vepeab"_s, u"stpers"_s, u"befzpers"_s, u"bezmpers"_s, u"bermpers"_s,
                       u"vevurl"_s, u"veperswart"_s, u"vepevove"_s, u"stvspe"_s, u"toakveaw"_s});
    // With this program code actions 9 and 11 open their forms. The next test sets the planning
    // program instead and expects them to be refused.
    vepersue::setProgrammcode([] { return u"VR_START"_s; });
    vepersue f;
    ASSERT_TRUE(oeffnen(f));
    // Pairs an action number with the full record of what it opens. March ends on the 31st, so the
    // month overview gets 2026-03-31 although the overview date is the 16th. The unknown number 99
    // must open nothing and raise no message.
    const struct {
        int aktion;
        const char *geoeffnet;
    } faelle[] = {
        {13, "vepersta:200|2026-03-16"},
        {1, "vepeab:false|2026-03-31|Einzeln|200"},
        {2, "stpers: B/200"},
        {3, "stpers: K/200"},
        {4, "stpers: N/"},
        {5, "befzpers:200|true|2026-03-16"},
        {6, "bezmpers:200|true|2026-03-16"},
        {7, "bermpers:200|true|2026-03-16"},
        {11, "vevurl:"},
        {16, "veperswart:200"},
        {8, "vepevove:Einzeln|200"},
        {9, "stvspe:"},
        {12, "toakveaw:200|Berg, Bernd"},
        {99, ""},
    };
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.aktion);
        geoeffnet.clear();
        // Set anew for each case, since an action may query the persons again and the check below
        // needs a known row to return to.
        f.oleListbox->setListIndex(1);
        // A leftover key is planted so that the check for an empty one proves something. New is
        // spared, because its record includes the key and the expected "stpers: N/" has none.
        if (c.aktion != vepersue::ANeu)
            env.set(u"toawkey"_s, u"vorher"_s);
        f.aktion(c.aktion);
        // Joined with " + ", so a second form opened by the same action shows up in the
        // comparison.
        EXPECT_EQ(geoeffnet.join(u" + "_s), QString::fromUtf8(c.geoeffnet));
        EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty()) << "ToAwKey is empty after every action";
        if (c.aktion != vepersue::ANeu) {
            EXPECT_EQ(f.oleListbox->ListIndex(), 1) << "the row is current again";
        }
    }
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();

    // the month overview ends on the last day of today's month, whatever the overview date
    const struct {
        QDate heute;
        const char *ende;
    } monate[] = {{QDate(2026, 2, 15), "2026-02-28"}, {QDate(2024, 2, 15), "2024-02-29"}, {QDate(2026, 12, 1), "2026-12-31"}};
    for (const auto &m : monate) {
        SCOPED_TRACE(m.ende);
        // Only the clock moves; the form keeps its overview date of March 2026. February ends on
        // the 28th in 2026 and on the 29th in 2024, so the end must come from the calendar and
        // from the clock's month.
        vz::Clock::setFixed(QDateTime(m.heute, QTime(8, 0)));
        geoeffnet.clear();
        f.aktion(vepersue::AMonatsuebersicht);
        EXPECT_EQ(geoeffnet, QStringList{u"vepeab:false|"_s + QString::fromLatin1(m.ende) + u"|Einzeln|200"_s});
    }
    // Put back before the rest of the test, which relies on the usual date again.
    vz::Clock::setFixed(defaultMoment());

    // the rate calculation is no form of this system: the table of forms says so
    f.aktion(10);
    EXPECT_EQ(boxen(), QStringList{vz::kl::formFehltText(u"vevesakalk"_s)});
    f.Verlassen();
}

TEST_P(Vepersue, TheDispatcherNeedsARowButForNewAndKeepsPlanningFormsToTheMainProgram)
{
    // The planning forms get recorders although they are expected to stay shut: if one did open,
    // it would be counted in geoeffnet and not just fail as unknown.
    formenAufzeichnen({u"stpers"_s, u"vevurl"_s, u"stvspe"_s, u"vevesakalk"_s});
    vepersue::setProgrammcode([] { return u"VR_PLANUNG"_s; });
    vepersue f;
    env.set(u"user_firm_nr"_s, u"77"_s);
    ASSERT_TRUE(oeffnen(f));
    ASSERT_EQ(f.oleListbox->ListCount(), 0);
    // Action 2 edits and needs a current row, action 4 enters a new person and does not. Trying
    // both on the same empty list separates the two rules.
    f.aktion(2);
    EXPECT_EQ(boxen(), QStringList{u"Sie haben keine Person ausgewählt"_s});
    f.aktion(4);
    EXPECT_EQ(geoeffnet, QStringList{u"stpers: N/"_s}) << "a new person on an empty list";

    env.set(u"user_firm_nr"_s, u"*"_s);
    f.getOrgForm->cursorfuellen();
    ASSERT_EQ(f.oleListbox->ListCount(), 5);
    // Entered behind the form's back. The list still holds five rows, and only a new query can
    // make it six.
    neuePerson(u"150"_s, u"Neu"_s);
    for (int a : {9, 10, 11}) {
        SCOPED_TRACE(a);
        f.oleListbox->setListIndex(0);
        f.aktion(a);
        EXPECT_EQ(boxen().last(), u"Programm in Planung nicht verfügbar!"_s);
    }
    // The one entry is the new person from the empty list at the start.
    EXPECT_EQ(geoeffnet.size(), 1) << "none of them opened";
    EXPECT_EQ(f.oleListbox->ListCount(), 6) << "the vacation entitlements still query the persons again";

    // on the scheduler page its current row counts: none, then the third
    f.Pageframe1->setCurrentIndex(1);
    EXPECT_FALSE(f.getDatum->isEnabled());
    // Takes the current row away from the scheduler only; the list still has one. The message
    // therefore shows that the visible page decides.
    f.planSeite->oleScheduler->setListIndex(-1);
    f.aktion(2);
    EXPECT_EQ(boxen().last(), u"Sie haben keine Person ausgewählt"_s);
    // The order is now 100, 150, 200, so scheduler row 3 and list row 2 both mean person 200.
    // Mixing up the two ways of counting would open the card of 150 or 300.
    f.planSeite->oleScheduler->setListIndex(3);
    f.aktion(2);
    EXPECT_EQ(geoeffnet.last(), u"stpers: B/200"_s) << "scheduler row 3 is list row 2: 150 came in before";
    EXPECT_EQ(f.planSeite->oleScheduler->ListIndex(), 3);
    f.Pageframe1->setCurrentIndex(0);
    EXPECT_TRUE(f.getDatum->isEnabled());
    f.Verlassen();
}

TEST_P(Vepersue, AfterAnEditTheListKeepsTheNamesAndReadsTheDayAfresh)
{
    vepersue f;
    // Plays the user of the person card: the mode tells whether the card was opened to edit or to
    // copy, and the change is written before the card returns to the overview.
    formenAufzeichnen({u"stpers"_s}, [this](const QString &) {
        const QString modus = env.text(u"stammdatenmodus"_s);
        if (modus == u"B"_s) {
            // This branch runs twice in the test, once for the edit and once through the shortcut
            // menu at the end, so the second day header for the same person and day has to be
            // accepted too.
            EXPECT_TRUE(programm->execute(vz::db::Query(u"UPDATE {pers} SET \"name1\" = ? WHERE \"pers_nr\" = ?"_s,
                                                        {u"Umbenannt"_s, u"100"_s}))
                            .ok());
            EXPECT_TRUE(programm->execute(vz::db::Query(
                                              u"INSERT INTO {zeit} (\"pers_nr\", \"datum\", \"status\") VALUES (?, ?, ?)"_s,
                                              {u"100"_s, kHeute, 3}))
                            .ok());
        } else if (modus == u"K"_s) {
            // 050 sorts before 100 and pushes every other row down by one, which makes the later
            // check of the row position meaningful.
            neuePerson(u"050"_s, u"Kopie"_s);
        }
    });
    ASSERT_TRUE(oeffnen(f));
    f.oleListbox->setListIndex(0);
    // The edit changes the name and the day header together. The old name with the new status
    // shows which half of the row is read again and which is kept.
    f.aktion(vepersue::ABearbeiten);
    EXPECT_EQ(f.oleListbox->CellText(0, vepersue::ZName), u"Adler, Anna"_s) << "no new query after an edit";
    EXPECT_EQ(f.oleListbox->CellText(0, vepersue::ZStatusKurz), u"AB-KO"_s) << "the day figures are read afresh";
    f.oleListbox->setListIndex(1);
    f.aktion(vepersue::AKopieren);
    EXPECT_EQ(nummern(f).mid(0, 3), (QStringList{u"050"_s, u"100"_s, u"200"_s}));
    EXPECT_EQ(f.oleListbox->CellText(1, vepersue::ZName), u"Umbenannt, Anna"_s) << "queried again after a copy";
    EXPECT_EQ(f.oleListbox->ListIndex(), 1) << "the same position, now another person";

    // the shortcut menu: dismissed, nothing happens; a bar by its access key
    geoeffnet.clear();
    // What happens to the menu is arranged before the click that opens it. Key 0 stands for
    // dismissing it without a choice.
    imKurzmenue(Qt::Key(0));
    zeileKlicken(f.oleListbox, 2, Qt::RightButton);
    EXPECT_TRUE(geoeffnet.isEmpty());
    // The right click makes its row current even when no bar is chosen.
    EXPECT_EQ(f.oleListbox->ListIndex(), 2);
    imKurzmenue(Qt::Key_B);
    // With 050 in front the rows are 050, 100, 200, 300, so index 3 is person 300.
    zeileKlicken(f.oleListbox, 3, Qt::RightButton);
    EXPECT_EQ(geoeffnet, QStringList{u"stpers: B/300"_s});
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    f.Verlassen();
}

TEST_P(Vepersue, TheShortcutMenuShowsItsBarsInGroupsAndTheMenuButtonOpensIt)
{
    vepersue f;
    ASSERT_TRUE(oeffnen(f));
    QStringList balken;
    // The menu has to be answered while the click that opens it is still running. A timer looks
    // for the popup every 5 ms, reads its bars and closes it, which lets the click return.
    auto *warten = new QTimer;
    warten->setInterval(5);
    QObject::connect(warten, &QTimer::timeout, [warten, &balken] {
        // Gives null for no popup as well as for a popup that is no menu; in both cases the next
        // tick tries again.
        auto *menue = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menue || !menue->isVisible())
            return;
        warten->stop();
        // Deleted later and not at once, because this code runs inside the timer's own signal.
        warten->deleteLater();
        for (const QAction *a : menue->actions())
            balken << (a->isSeparator() ? u"-"_s : a->text());
        QTest::keyClick(menue, Qt::Key_Escape);
    });
    warten->start();
    klicken(f.Cmdbutton1);
    EXPECT_EQ(balken, (QStringList{u"&Tagesübersicht"_s, u"&Monatsübersicht"_s, u"-"_s, u"Person &bearbeiten"_s,
                                   u"Person &kopieren"_s, u"Person &neu"_s, u"-"_s, u"Planung &Urlaub"_s,
                                   u"Planung &Zeitmodelle"_s, u"Planung B&ereitschaft"_s, u"Ur&laubsanspruch"_s,
                                   u"T&ermin eintragen"_s, u"-"_s, u"&Vorverarbeitung"_s, u"-"_s,
                                   u"Ve&rrechnungssätze"_s, u"K&alk. Verrechnung"_s, u"-"_s, u"Arbeit&skleidung"_s}));
    EXPECT_EQ(f.oleListbox->ListIndex(), 0) << "dismissed: the row stays current";
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    f.Verlassen();
}

// ---- print and spreadsheet

TEST_P(Vepersue, PrintAndSpreadsheetFollowTheListAsShownAndLogOnlyWhatWasPutOut)
{
    TempDir ablage;
    QString pdfText;
    // Takes the place of the preview window: the finished document is written as a PDF and turned
    // back into text, so the test reads what a reader of the paper would see. The text stays empty
    // if one of these steps fails.
    frmbasisform::setBerichtsvorschau([&](const vz::report::Document &d, QWidget *) {
        const QString pdf = ablage.file(u"personen.pdf"_s);
        ASSERT_EQ(vz::report::writePdf(d, pdf).state, vz::report::Outcome::State::Done);
        const ToolRun r = runTool(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}, ablage.path());
        pdfText = QString::fromUtf8(r.output);
    });
    QString xlsx;
    // Returns the variable by reference, so the test steers the dialog by setting it: empty means
    // cancelled, a path means chosen.
    glSetSpeicherDateiwahl([&](QWidget *, const QString &, const QString &, const QString &) { return xlsx; });
    // Records the addresses the program wants opened instead of opening them, which lets the test
    // count the finished spreadsheets.
    vz::ui::RecordingDesktop desktop;
    desktop.install();

    vepersue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.bericht, u"std_uepers"_s);
    // sorted by name descending and searched: only the shown rows, in their order
    f.getRecherche->getRecherche->setText(u"01"_s); // the works number of all but Fuchs
    f.getRecherche->returncursor();
    emit f.oleListbox->ansicht()->header()->sectionClicked(vepersue::ZName - 1);
    emit f.oleListbox->ansicht()->header()->sectionClicked(vepersue::ZName - 1);
    ASSERT_EQ(nummern(f), (QStringList{u"400"_s, u"300"_s, u"200"_s, u"100"_s}));
    klicken(f.Cmddrucken1);
    const QStringList reihe{u"Personenübersicht"_s, u"Dorn, Dora"_s, u"Christ, Clara"_s, u"Berg, Bernd"_s,
                            u"Adler, Anna"_s, u"4 Personen"_s};
    // Each name is searched from the place where the one before was found, so the loop checks the
    // order and not just the presence.
    qsizetype ab = 0;
    for (const QString &t : reihe) {
        const qsizetype i = pdfText.indexOf(t, ab);
        EXPECT_GE(i, 0) << t.toStdString() << "\n" << pdfText.toStdString();
        // A miss yields -1; the maximum then keeps the last good position, and the remaining names
        // are still checked in a useful way.
        ab = std::max(ab, i);
    }
    EXPECT_TRUE(pdfText.contains(u"12,50"_s)) << "the balance of 12.5 hours";
    EXPECT_FALSE(pdfText.contains(u"Fuchs"_s));
    vz::db::Cursor *druck = f.cursor(u"curDrucken"_s);
    ASSERT_NE(druck, nullptr);
    // The last row of the print cursor is Adler because of the descending sort. The balance
    // arrives there as 12.5, already converted from the 750 minutes of the table.
    ASSERT_TRUE(druck->last().ok());
    EXPECT_DOUBLE_EQ(druck->value(u"saldo"_s).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(druck->value(u"url_rest"_s).toDouble(), 15.5);
    EXPECT_EQ(druck->value(u"stage"_s).toString().trimmed(), u"Urlaub //"_s);

    // a cancelled save dialog writes nothing and logs nothing
    klicken(f.Cmdexcel1);
    EXPECT_TRUE(desktop.urls().isEmpty());
    xlsx = ablage.file(u"personen.xlsx"_s);
    klicken(f.Cmdexcel1);
    EXPECT_GT(QFileInfo(xlsx).size(), 0);
    EXPECT_EQ(desktop.urls().size(), 1);
    // Three clicks on the output buttons but two records: the cancelled save dialog left none.
    EXPECT_EQ(personenprotokoll(), (QStringList{u"Personenübersicht gedruckt#!##!#"_s,
                                                u"Personenübersicht nach Excel ausgegeben#!##!#"_s}));

    // no layout named, an empty list: the messages, nothing logged
    f.bericht.clear();
    EXPECT_FALSE(f.uebersichtdrucken(u"r"_s));
    f.getRecherche->getRecherche->setText(u"QQQQ"_s);
    f.getRecherche->returncursor();
    EXPECT_FALSE(f.uebersichtdrucken(u"E"_s));
    EXPECT_EQ(boxen(), (QStringList{
                           u"Für diese Übersicht ist kein Standard Ausdruck in der Programmverwaltung hinterlegt!"_s,
                           u"Es wurden keine entsprechenden Datensätze gefunden !"_s}));
    EXPECT_EQ(personenprotokoll().size(), 2);
    // Both hooks hold references to local variables of this test, so they have to be cleared
    // before those go out of scope.
    frmbasisform::setBerichtsvorschau({});
    glSetSpeicherDateiwahl({});
    f.Verlassen();
}

// ---- the clothing issue list

class Toakveaw : public Vepersue {
protected:
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out = Vepersue::seeds();
        const auto disp = [](const char *auft, int nr, const char *pers, double mat, double fre, const char *text) {
            return vz::db::RowValues{{u"auft_nr"_s, QString::fromLatin1(auft)}, {u"disp_nr"_s, nr},
                                     {u"pers_nr"_s, QString::fromLatin1(pers)}, {u"ematkostbg"_s, mat},
                                     {u"efrekostbg"_s, fre}, {u"text"_s, QString::fromUtf8(text)}};
        };
        // Order A1 has two parts of person 100, the second with a text over two lines and a
        // semicolon. A2/1 has costs but no rows to show. A2/2 belongs to 1000, which must not be
        // taken for 100 because of the equal beginning. A3 has rows but no cost sums and must stay
        // out of the list.
        out.append({u"auftdisp"_s,
                    {disp("A1", 1, "100", 10, 0, ""), disp("A1", 2, "100", 5, 7, "Hose\r\nrot;groß"),
                     disp("A2", 1, "100", 3, 0, "ohne Zeilen"), disp("A2", 2, "1000", 4, 4, "andere Person"),
                     disp("A3", 1, "100", 0, 0, "keine Summen")}});
        const auto arti = [](const char *auft, int disp, int lfd, const QDate &d, double menge, int einheit,
                             const char *bez) {
            return vz::db::RowValues{{u"auft_nr"_s, QString::fromLatin1(auft)}, {u"disp_nr"_s, disp},
                                     {u"lfd_nr"_s, lfd}, {u"dispdat"_s, d}, {u"liefermenge"_s, menge},
                                     {u"einheit"_s, einheit}, {u"bez"_s, QString::fromUtf8(bez)}};
        };
        // 2.5 pieces test the rounding, and unit 99 has no entry among the units, so only the
        // number may appear. The rows of A2 and A3 carry texts that would give them away if they
        // were listed.
        out.append({u"auftarti"_s,
                    {arti("A1", 1, 1, QDate(2024, 1, 15), 2.5, 1, "Jacke"),
                     arti("A1", 1, 2, QDate(2024, 2, 1), 1, 99, "Mütze"),
                     arti("A1", 2, 1, QDate(2023, 3, 10), 3, 1, "Hemd"),
                     arti("A2", 2, 1, QDate(2024, 1, 1), 1, 1, "fremd"),
                     arti("A3", 1, 1, QDate(2024, 1, 1), 1, 1, "ohne Summe")}});
        const auto rech = [](const char *auft, int disp, const QDate &d) {
            return vz::db::RowValues{{u"auft_nr"_s, QString::fromLatin1(auft)}, {u"disp_nr"_s, disp}, {u"dispdat"_s, d}};
        };
        // The invoice of A1/1 dated 07.07.2024 must not appear, since that part has no cost in
        // efrekostbg. Both invoices of A1/2 appear with the text of the part, having none of their
        // own.
        out.append({u"auftrech"_s,
                    {rech("A1", 2, QDate(2024, 5, 5)), rech("A1", 2, QDate(2022, 6, 6)), rech("A1", 1, QDate(2024, 7, 7)),
                     rech("A2", 2, QDate(2024, 1, 1))}});
        // The blanks at the end of the name are there to be trimmed: the list must show "3 Stück"
        // and nothing behind it.
        out.append({u"artieinh"_s, {{{u"artieinh_nr"_s, 1}, {u"bez"_s, u"Stück  "_s}}}});
        return out;
    }
    static QStringList zeilen(const toakveaw &f)
    {
        QStringList out;
        olelistbox *l = f.auswahlListe();
        // The cells are joined untrimmed, so the blank left behind a number without a unit stays
        // visible as "1 |".
        for (int i = 0; i < l->ListCount(); ++i)
            out << l->CellText(i, 1) + u'|' + l->CellText(i, 2) + u'|' + l->CellText(i, 3);
        return out;
    }
};

TEST_P(Toakveaw, TheListShowsMaterialAndInvoicesOfThePersonByDate)
{
    toakveaw f(u"100"_s, u"Adler, Anna"_s);
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Ausgabe: Arbeitskleidung / Material  Adler, Anna"_s);
    // Material and invoices are mixed and sorted by date across three years. By text 01.02.2024
    // would stand first. The line break and the semicolon of the order text have become single
    // blanks.
    const QStringList erwartet{
        u"06.06.2022||Hose rot groß"_s, u"10.03.2023|3 Stück|Hemd"_s, u"15.01.2024|3 Stück|Jacke"_s,
        u"01.02.2024|1 |Mütze"_s,        u"05.05.2024||Hose rot groß"_s,
    };
    EXPECT_EQ(zeilen(f), erwartet);
    olelistbox *l = f.auswahlListe();
    EXPECT_EQ(l->ListIndex(), 0);
    EXPECT_EQ(l->TipsText(1), u"10.03.2023 3 Stück Hemd"_s);
    EXPECT_FALSE(f.Butweiterabbrechen1->Command1->isVisible());
    // the date column sorts by the hidden key, not by the text of the dates
    emit l->ansicht()->header()->sectionClicked(0); // the other way round
    EXPECT_EQ(zeilen(f).first(), u"05.05.2024||Hose rot groß"_s);
    // Sorted downwards by text, 15.01.2024 would lead the list; by the key it is 05.05.2024,
    // followed by 01.02.2024.
    EXPECT_EQ(zeilen(f).at(1), u"01.02.2024|1 |Mütze"_s);
    env.set(u"toawkey"_s, QString());
    zeileDoppelklicken(l, 1);
    EXPECT_TRUE(f.isClosed()) << "a double click closes the list";
    EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty()) << "it returns nothing";
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

TEST_P(Toakveaw, APersonWithoutIssuesGetsTheMessageAndNoForm)
{
    toakveaw f(u"200"_s, u"Berg, Bernd"_s);
    env.set(u"toawkey"_s, u"200"_s);
    // Calls prepare directly, because a person without issues must be turned away before any
    // window exists. The key set above has to be cleared on this path too.
    EXPECT_FALSE(f.prepare());
    EXPECT_EQ(boxen(), QStringList{u"Es sind keine Ausgaben für Arbeitskleidung / Material für diesen Mitarbeiter "
                                   "gebucht!"_s});
    EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());
    // Quantities are rounded to whole numbers with halves going up: 2.5 gives 3 and 1234.5 gives
    // 1235, where rounding to even would give 2 and 1234. The unit is trimmed, and the blank
    // before it stays even when there is none.
    const struct {
        double menge;
        const char *einheit, *text;
    } mengen[] = {{2.5, "Stück ", "3 Stück"}, {2.4, "kg", "2 kg"}, {0, "", "0 "}, {1234.5, "m", "1235 m"}};
    for (const auto &m : mengen)
        EXPECT_EQ(toakveaw::mengenText(m.menge, QString::fromUtf8(m.einheit)), QString::fromUtf8(m.text));
}

// Each test of the suite runs once per engine, with engineName supplying the suffix of the test
// name.
INSTANTIATE_TEST_SUITE_P(Engines, Vepersue,
                         ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), engineName);
// The derived fixture is a suite of its own to the test framework and needs its own list of
// engines; it does not inherit the one above.
INSTANTIATE_TEST_SUITE_P(Engines, Toakveaw, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
