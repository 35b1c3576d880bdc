// The print panels of the overviews (the report group's panel, the scheduler
// print) and the report form of person lists, on both engines.
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glforms/frmbasisform.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/druckpanels.h"
#include "klassen/projekt_report/frmvonbispersonen.h"
#include "platform/db/cursor.h"
#include "platform/ui/terminplaner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/globerflaeche.h"
#include "tests/support/formdatentest.h"

#include <QApplication>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string>

using namespace Qt::StringLiterals;
namespace db = vz::db;

namespace {

// The returned pointer points into the static byte array, which therefore has to outlive the call.
const char *tabellen()
{
    static const QByteArray text = vz::test::dictionaryTables(
        {"glprog", "glrepo", "glregr", "pers", "tepe", "tepekopf", "firm", "logp"});
    return text.constData();
}

db::RowValues zeile(std::initializer_list<std::pair<const char *, QVariant>> werte)
{
    db::RowValues r;
    for (const auto &[k, v] : werte)
        r.insert(QString::fromLatin1(k), v);
    return r;
}

// Texts are read as UTF-8 because names such as "Öztürk" are not plain ASCII. ogr2 is the same
// "ALT" for all persons, so a row that shows a team number there proves that the form replaced the
// value.
db::RowValues person(const char *nr, const char *name1, const char *name2, const char *works, const char *lohn)
{
    return zeile({{"pers_nr", QString::fromUtf8(nr)},
                  {"name1", QString::fromUtf8(name1)},
                  {"name2", QString::fromUtf8(name2)},
                  {"ogr3", QString::fromUtf8(works)},
                  {"ogr4", QString::fromUtf8(lohn)},
                  {"ogr2", u"ALT"_s}});
}

class Druckpanels : public vz::test::FormDatenTest {
protected:
    const char *dictionary() const override { return tabellen(); }
    // The rows are chosen to catch wrong reads: reports and persons are not in key order, one
    // report is hidden, and another group reuses number 000001. P'4 has a quote in its key, team
    // T2 has a member GONE without a row in pers, and T3 has no members at all.
    QList<db::SeedRows> seeds() const override
    {
        return {
            {u"glregr"_s, {zeile({{"regr_nr", u"PERS"_s}, {"bez", u"Personal"_s}, {"byte", 3}})}},
            {u"glrepo"_s,
             {zeile({{"regr_nr", u"PERS"_s}, {"repo_nr", u"000002"_s}, {"bez", u"Liste B"_s}, {"anzeigen", true}}),
              zeile({{"regr_nr", u"PERS"_s}, {"repo_nr", u"000001"_s}, {"bez", u"Liste A"_s}, {"anzeigen", true}}),
              zeile({{"regr_nr", u"PERS"_s}, {"repo_nr", u"000003"_s}, {"bez", u"Versteckt"_s}, {"anzeigen", false}}),
              zeile({{"regr_nr", u"FUMA"_s}, {"repo_nr", u"000001"_s}, {"bez", u"Fahrzeuge"_s}, {"anzeigen", true}})}},
            // persons: number, name1, name2, works, wage group
            {u"pers"_s,
             {person("P3", "Zander", "Anton", "F1", "L2"), person("P1", "Meier", "Bernd", "F2", "L1"),
              person("P2", "Becker", "Clara", "F1", "L1"), person("P'4", "Öztürk", "Deniz", "F3", "L2")}},
            {u"tepekopf"_s,
             {zeile({{"team_nr", u"T1"_s}, {"bez", u"Grün"_s}}), zeile({{"team_nr", u"T2"_s}, {"bez", u"Bau"_s}}),
              zeile({{"team_nr", u"T3"_s}, {"bez", u"Leer"_s}})}},
            {u"tepe"_s,
             {zeile({{"team_nr", u"T1"_s}, {"pers_nr", u"P3"_s}}), zeile({{"team_nr", u"T1"_s}, {"pers_nr", u"P2"_s}}),
              zeile({{"team_nr", u"T2"_s}, {"pers_nr", u"P3"_s}}), zeile({{"team_nr", u"T2"_s}, {"pers_nr", u"GONE"_s}})}},
            {u"firm"_s,
             {zeile({{"firm_nr", u"F1"_s}, {"bez", u"Bauhof"_s}}), zeile({{"firm_nr", u"F2"_s}, {"bez", u"Gärtnerei"_s}}),
              zeile({{"firm_nr", u"F3"_s}, {"bez", u"Abwasser"_s}})}},
            {u"logp"_s,
             {zeile({{"logp_nr", u"L1"_s}, {"bez", u"Helfer"_s}}), zeile({{"logp_nr", u"L2"_s}, {"bez", u"Meister"_s}})}},
        };
    }
    // A skip or a fatal failure in the base SetUp() only returns to this method, so it must be
    // asked for before env is used.
    void SetUp() override
    {
        vz::test::FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"vr_report"_s, u"0"_s);
        env.set(u"torepokey"_s, QString());
    }
    void TearDown() override
    {
        // The callback is kept outside the test and captures the test's locals by reference. It is
        // taken away here so that no later report start can call into a finished test.
        glSetReportKatalog({});
        vz::test::FormDatenTest::TearDown();
    }
};

// ---- the report group's panel

class Uebersicht : public frmbasisform {
    Q_OBJECT
public:
    // The group and the cursor on glregr are set before the panel is created and the form is
    // opened. The two pages are made without a parent; addTab() gives them to Pageframe1, and Qt's
    // parent chain deletes the whole tree with the form.
    explicit Uebersicht(const QString &gruppe) : frmbasisform(u"vepersue"_s)
    {
        regrkey = gruppe;
        db::CursorObject c;
        c.name = u"Cursor1"_s;
        c.cursorSource = u"glregr"_s;
        c.database = vz::db::kDatabaseFile;
        DataEnvironment().cursors().append(c);
        auto *layout = new QVBoxLayout(this);
        Pageframe1 = new QTabWidget(this);
        Pageframe1->setObjectName(u"Pageframe1"_s);
        auto *seite1 = new QWidget;
        seite1->setObjectName(u"Seite1"_s);
        liste = new olelistbox(seite1);
        liste->setObjectName(u"Olelistbox"_s);
        Pageframe1->addTab(seite1, u"Liste"_s);
        auto *seite2 = new QWidget;
        seite2->setObjectName(u"Seite2"_s);
        Pageframe1->addTab(seite2, u"Plan"_s);
        layout->addWidget(Pageframe1);
        panel = new druckenregr(this);
        layout->addWidget(panel);
        resize(600, 400);
    }
    QTabWidget *Pageframe1;
    olelistbox *liste;
    druckenregr *panel;
};

TEST_P(Druckpanels, TheReportGroupsPanelIsEnabledByTheUsersGroupRight)
{
    struct Fall {
        QChar ziffer;
        const char *gruppe;
        bool frei;
    };
    const Fall faelle[] = {
        {u'0', "PERS", false}, {u' ', "PERS", false}, {u'1', "PERS", true},
        {u'2', "PERS", true},  {u'9', "PERS", true},  {u'9', "NIEMAND", false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(1, f.ziffer.toLatin1()) + " " + f.gruppe);
        // The seeded group PERS has byte 3, counted from 1, so its right is the character at index
        // 2. '0' and a blank lock the panel, while '1', '2' and '9' open it. NIEMAND has no row in
        // glregr and stays locked even with '9'.
        QString rechte(254, u'0');
        rechte[2] = f.ziffer;
        env.set(u"rechteausw"_s, rechte);
        Uebersicht form(QString::fromLatin1(f.gruppe));
        ASSERT_TRUE(oeffnen(form));
        // The casts give the list one element type; the three controls are of different classes.
        for (QWidget *w : {static_cast<QWidget *>(form.panel->getctrlEinzel),
                           static_cast<QWidget *>(form.panel->getcboglRegr),
                           static_cast<QWidget *>(form.panel->butDrucken)})
            EXPECT_EQ(w->isEnabled(), f.frei) << w->objectName().toStdString();
        EXPECT_TRUE(boxen().isEmpty()) << "nothing is shown";
        form.done(0);
    }
}

TEST_P(Druckpanels, TheReportGroupsPanelStartsTheChosenReportAndClearsBothTransferValues)
{
    env.set(u"rechteausw"_s, QString(254, u'1'));
    Uebersicht form(u"PERS"_s);
    ASSERT_TRUE(oeffnen(form));
    getcombobox *berichte = form.panel->getcboglRegr;
    // the shown reports of the group, by number
    ASSERT_EQ(berichte->zeilenzahl(), 2);
    EXPECT_EQ(berichte->liste(1, 1), u"Liste A"_s);
    EXPECT_EQ(berichte->liste(2, 1), u"Liste B"_s);
    // Only the first column has a width. The combo shows the report's name, while its value is the
    // number.
    EXPECT_EQ(berichte->spaltenbreiten(), u"250,0,0"_s);
    EXPECT_EQ(berichte->wert().toString().trimmed(), u"000001"_s) << "the first one chosen";
    ASSERT_NE(form.datensitzung(), nullptr);
    db::Cursor *curRegr = form.datensitzung()->cursor(u"curRegr"_s);
    ASSERT_NE(curRegr, nullptr);
    const auto anzahl = curRegr->count();
    ASSERT_TRUE(bool(anzahl));
    EXPECT_EQ(anzahl.value(), 2);

    QStringList aufrufe;
    // Both values are noted at the moment the report starts, because drucken() empties them before
    // it returns and a later look would find nothing.
    glSetReportKatalog([&] {
        aufrufe << env.text(u"torepokey"_s) + u"|"_s + env.text(u"toawkey"_s);
    });
    form.panel->ckey = [] { return u"P3"_s; };
    // Row 2 is "Liste B". The transfer value is then the group padded to ten characters followed
    // by the report number: "PERS", six blanks, "000002".
    berichte->setListIndex(2);
    // The focus is moved off the list first, so that finding it there afterwards can only be the
    // work of drucken().
    form.liste->clearFocus();
    form.panel->butDrucken->setFocus();
    form.panel->drucken();
    EXPECT_TRUE(form.liste->hasFocus()) << "the first page's list has the focus again";
    // "Einzeln" not ticked: no key
    form.panel->getctrlEinzel->setWert(false);
    form.Pageframe1->setCurrentIndex(1);
    form.panel->butDrucken->setFocus();
    form.panel->drucken();
    EXPECT_FALSE(form.liste->hasFocus()) << "another page shown";
    // ticked, but the form gives no key
    form.panel->getctrlEinzel->setWert(true);
    form.panel->ckey = {};
    form.panel->drucken();
    // Only the first call passes a key. "Einzeln" was not touched before it, so the box starts
    // ticked. The second call has the tick removed, the third has no ckey function to ask.
    EXPECT_EQ(aufrufe, (QStringList{u"PERS      000002|P3"_s, u"PERS      000002|"_s, u"PERS      000002|"_s}));
    EXPECT_EQ(env.text(u"torepokey"_s), QString());
    EXPECT_EQ(env.text(u"toawkey"_s), QString());
    form.done(0);
}

// ---- the scheduler print

class FalscherPlan : public QWidget, public vz::ui::Terminplaner {
public:
    using QWidget::QWidget;
    QDate zeitraumAnfang() const override { return anfang; }
    QDate zeitraumEnde() const override { return ende; }
    // Takes over the period and logs the call, so a test sees both the state left behind and the
    // order of the steps.
    void setZeitraum(const QDate &a, const QDate &e) override
    {
        anfang = a;
        ende = e;
        schritte << u"zeitraum "_s + a.toString(u"dd.MM.yyyy"_s) + u"-"_s + e.toString(u"dd.MM.yyyy"_s);
    }
    void setDrucktitel(const QString &titel, const QString &untertitel) override
    {
        schritte << u"titel "_s + titel + u"/"_s + untertitel;
    }
    // Logs the period in force at the time of printing, which shows that the chosen dates were set
    // before the print and not after it.
    bool terminplanDrucken() override
    {
        schritte << u"drucken "_s + anfang.toString(u"dd.MM.yyyy"_s) + u"-"_s + ende.toString(u"dd.MM.yyyy"_s);
        return true;
    }
    // The period shown before printing, which the panel has to bring back. The cases use other
    // dates so that a missing reset is noticed.
    QDate anfang{2024, 6, 3}, ende{2024, 6, 9};
    QStringList schritte;
};

class Planform : public QWidget {
public:
    // The object names form the path "Pageframe1.Page2.olescheduler1" by which the panel finds the
    // plan. Renaming a widget here breaks that path.
    Planform()
    {
        auto *rahmen = new QTabWidget(this);
        rahmen->setObjectName(u"Pageframe1"_s);
        rahmen->addTab(new QWidget, u"Liste"_s);
        auto *seite = new QWidget;
        seite->setObjectName(u"Page2"_s);
        plan = new FalscherPlan(seite);
        plan->setObjectName(u"olescheduler1"_s);
        rahmen->addTab(seite, u"Plan"_s);
        panel = new druckschedulervonbis(this);
    }
    FalscherPlan *plan;
    druckschedulervonbis *panel;
};

TEST_P(Druckpanels, TheSchedulerPrintGivesTheChosenPeriodAndShowsTheFormerOneAgain)
{
    struct Fall {
        const char *name;
        QDate von, bis;
        QString kopf, detail;
        QStringList schritte;
        QStringList meldungen;
    };
    // A good print takes four steps: set the period, set the title, print, set the former period.
    // With an empty head line both title lines fall back to "Ausdruck" and "Übersicht", even
    // though a detail line is given. If either date is missing, the plan is not touched at all.
    const QList<Fall> faelle = {
        {"March", {2024, 3, 1}, {2024, 3, 31}, u"Dienstplan"_s, u"Bauhof"_s,
         {u"zeitraum 01.03.2024-31.03.2024"_s, u"titel Dienstplan/Bauhof"_s, u"drucken 01.03.2024-31.03.2024"_s,
          u"zeitraum 03.06.2024-09.06.2024"_s},
         {}},
        {"no title", {2023, 3, 1}, {2023, 3, 31}, QString(), u"Bauhof"_s,
         {u"zeitraum 01.03.2023-31.03.2023"_s, u"titel Ausdruck/Übersicht"_s, u"drucken 01.03.2023-31.03.2023"_s,
          u"zeitraum 03.06.2024-09.06.2024"_s},
         {}},
        {"no from date", {}, {2024, 3, 31}, {}, {}, {}, {u"Sie müssen einen Zeitraum einstellen!"_s}},
        {"no to date", {2024, 3, 1}, {}, {}, {}, {}, {u"Sie müssen einen Zeitraum einstellen!"_s}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Drops the messages of the case before, so that boxen() holds only those of this one.
        interaction().clear();
        Planform form;
        EXPECT_FALSE(form.panel->isEnabled()) << "no scheduler named";
        // Set through the Qt property, as a form description would do it; naming a scheduler is
        // what enables the panel.
        form.panel->setProperty("schedulename", u"Pageframe1.Page2.olescheduler1"_s);
        EXPECT_TRUE(form.panel->isEnabled());
        form.panel->ckopfzeile = f.kopf;
        form.panel->cdetailzeile = f.detail;
        form.panel->getDatumVon->getDatum->setDatum(f.von);
        form.panel->getDatumBis->getDatum->setDatum(f.bis);
        form.show();
        // hasFocus() is true only in the active window, and the focus check below depends on it.
        QApplication::setActiveWindow(&form);
        EXPECT_EQ(form.panel->drucken(), f.meldungen.isEmpty());
        EXPECT_EQ(form.plan->schritte, f.schritte);
        EXPECT_EQ(boxen(), f.meldungen);
        if (!f.meldungen.isEmpty()) {
            // The focus goes to the from date in both refused cases, also when only the to date is
            // missing.
            EXPECT_TRUE(form.panel->getDatumVon->getDatum->hasFocus());
        }
        EXPECT_EQ(form.plan->anfang, QDate(2024, 6, 3));
        EXPECT_EQ(form.plan->ende, QDate(2024, 6, 9));
    }
    Planform ohne;
    // There is no Page3. Both dates are valid, so the failure can only come from the scheduler
    // that was not found.
    ohne.panel->setSchedulename(u"Pageframe1.Page3.olescheduler1"_s);
    ohne.panel->getDatumVon->getDatum->setDatum(QDate(2024, 3, 1));
    ohne.panel->getDatumBis->getDatum->setDatum(QDate(2024, 3, 2));
    EXPECT_FALSE(ohne.panel->drucken()) << "no scheduler there";
    EXPECT_TRUE(ohne.plan->schritte.isEmpty());
}

// ---- the report form of person lists

class Personenliste : public frmvonbispersonen {
    Q_OBJECT
public:
    // Switches off the limit to the user's own works, so the tests see all seeded persons. The
    // planning test switches it on again before it opens the form.
    Personenliste() : frmvonbispersonen(u"drpersonen"_s) { nurEigeneBetriebe = false; }
};

// The rows of curPersKopf as "number/ogr2".
QStringList kopf(frmvonbispersonen &form)
{
    QStringList out;
    db::Cursor *c = form.datensitzung()->cursor(u"curPersKopf"_s);
    // The failure is recorded here as well as the empty list returned, so a test that expects no
    // rows cannot pass just because the cursor is absent.
    if (!c) {
        ADD_FAILURE() << "no curPersKopf";
        return out;
    }
    // Stops at a failed move as well as at the end, so a cursor error cannot loop for ever. The
    // cursor is left behind its last row; callers that read on must call first() again.
    for (bool da = bool(c->first()); da && !c->eof(); da = bool(c->skip()))
        out << c->value(u"pers_nr"_s).toString().trimmed() + u"/"_s + c->value(u"ogr2"_s).toString().trimmed();
    return out;
}

// Plays a user's visit to the combo: entering, picking a row, leaving. Rows count from 1, so row 2
// of the seeded numbers is P1, behind P'4.
void waehlen(getcombobox *c, int zeile)
{
    c->When();
    c->setListIndex(zeile);
    c->Valid();
}

TEST_P(Druckpanels, ThePersonsFormFillsItsListsAndRowsPerOrganisationForm)
{
    Personenliste form;
    ASSERT_TRUE(oeffnen(form));
    EXPECT_EQ(form.getorgform->wert().toString(), u"Einzeln"_s);
    EXPECT_TRUE(form.getVonNummer->isEnabled());
    EXPECT_FALSE(form.getVonNameBez->isEnabled());
    // The quote sorts before the digits, so P'4 comes ahead of P1.
    EXPECT_EQ(form.getVonNummer->liste(1, 1), u"P'4"_s) << "numbers compare as text";
    EXPECT_EQ(form.getVonNummer->liste(2, 2), u"Meier, Bernd"_s);
    EXPECT_EQ(form.getVonNameBez->liste(1, 1), u"Becker, Clara"_s);
    EXPECT_EQ(form.getOrderBy->liste(2, 1), u"Name"_s);
    EXPECT_EQ(kopf(form), (QStringList{u"P'4/ALT"_s, u"P1/ALT"_s, u"P2/ALT"_s, u"P3/ALT"_s}));
    db::Cursor *c = form.datensitzung()->cursor(u"curPersKopf"_s);
    // kopf() has run through the cursor, so it is put back on P'4, whose name1 is then read.
    ASSERT_TRUE(bool(c->first()));
    EXPECT_EQ(c->value(u"name1"_s).toString().trimmed(), u"Öztürk"_s) << "every field of pers";

    struct Fall {
        int orgform;
        int sortierung;
        QStringList zeilen;
        QString ordnung2;
    };
    // The wage groups tell the two orders apart. L1 holds P1 Meier and P2 Becker: by number P1
    // comes first, by name P2. In L2 Öztürk sorts after Zander, so by name P3 comes before P'4.
    // For works and teams both orders give the same rows. P3 appears twice under Team, once for
    // each membership, and GONE is left out.
    const Fall faelle[] = {
        // Betrieb: by works, then number or name1
        {2, 1, {u"P2/ALT"_s, u"P3/ALT"_s, u"P1/ALT"_s, u"P'4/ALT"_s}, u"Betriebsnummer/Name"_s},
        {2, 2, {u"P2/ALT"_s, u"P3/ALT"_s, u"P1/ALT"_s, u"P'4/ALT"_s}, u"Betriebsnummer/Name"_s},
        // Lohngruppe
        {3, 1, {u"P1/ALT"_s, u"P2/ALT"_s, u"P'4/ALT"_s, u"P3/ALT"_s}, u"Lohngruppe/Name"_s},
        {3, 2, {u"P2/ALT"_s, u"P1/ALT"_s, u"P3/ALT"_s, u"P'4/ALT"_s}, u"Lohngruppe/Name"_s},
        // Team: one row per membership with an existing person, ogr2 the team
        {4, 1, {u"P2/T1"_s, u"P3/T1"_s, u"P3/T2"_s}, u"Teamnummer/Name"_s},
        {4, 2, {u"P2/T1"_s, u"P3/T1"_s, u"P3/T2"_s}, u"Teamnummer/Name"_s},
    };
    for (const Fall &f : faelle) {
        // The trace shows both choices as one number, for example 32 for wage group by name.
        SCOPED_TRACE(f.orgform * 10 + f.sortierung);
        // The organisation form is chosen first because it renames the second entry of the sort
        // combo, which is checked before that combo is used.
        waehlen(form.getorgform, f.orgform);
        EXPECT_EQ(form.getOrderBy->liste(2, 1), f.ordnung2);
        waehlen(form.getOrderBy, f.sortierung);
        EXPECT_EQ(kopf(form), f.zeilen);
        EXPECT_TRUE(form.getVonNummer->isEnabled()) << "only Einzeln switches to names";
    }
    // a team range without memberships
    waehlen(form.getorgform, 4);
    // Row 3 is T3, the team without members. The from value pulls the other three combos along, so
    // the range is T3 to T3 and finds no rows.
    waehlen(form.getVonNummer, 3);
    EXPECT_EQ(form.getBisNummer->wert().toString(), u"T3"_s) << "the to value follows";
    EXPECT_EQ(form.getBisNameBez->wert().toString(), u"T3"_s);
    EXPECT_EQ(form.getVonNameBez->wert().toString(), u"T3"_s);
    EXPECT_TRUE(kopf(form).isEmpty());
    form.done(0);
}

TEST_P(Druckpanels, ThePersonsFormsRangesFollowTheFromValueAndTheNameOrder)
{
    Personenliste form;
    ASSERT_TRUE(oeffnen(form));
    // a new from number shrinks the range to that person until the to number changes
    waehlen(form.getVonNummer, 2); // P1
    EXPECT_EQ(kopf(form), QStringList{u"P1/ALT"_s});
    EXPECT_EQ(form.getVonNameBez->wert().toString(), u"P1"_s);
    // Row 4 is P3. The range P1 to P3 leaves out P'4, which sorts before P1.
    waehlen(form.getBisNummer, 4); // P3
    EXPECT_EQ(form.getBisNameBez->wert().toString(), u"P3"_s);
    EXPECT_EQ(kopf(form), (QStringList{u"P1/ALT"_s, u"P2/ALT"_s, u"P3/ALT"_s}));
    // the same from value again keeps the range
    waehlen(form.getVonNummer, 2);
    EXPECT_EQ(kopf(form), (QStringList{u"P1/ALT"_s, u"P2/ALT"_s, u"P3/ALT"_s}));

    // by name: the name combos take over with the whole list
    waehlen(form.getOrderBy, 2);
    EXPECT_FALSE(form.getVonNummer->isEnabled());
    EXPECT_TRUE(form.getVonNameBez->isEnabled());
    EXPECT_EQ(form.getVonNummer->wert().toString(), u"P2"_s) << "Becker, the first name";
    EXPECT_EQ(kopf(form), (QStringList{u"P2/ALT"_s, u"P1/ALT"_s, u"P3/ALT"_s, u"P'4/ALT"_s}));
    waehlen(form.getVonNameBez, 2); // Meier
    EXPECT_EQ(form.getBisNummer->wert().toString(), u"P1"_s);
    waehlen(form.getBisNameBez, 3); // Zander
    EXPECT_EQ(form.getBisNummer->wert().toString(), u"P3"_s);
    // The range now runs over names: Meier to Zander holds P1 and P3. Taken as numbers, P1 to P3
    // would include P2, but Becker lies before Meier.
    EXPECT_EQ(kopf(form), (QStringList{u"P1/ALT"_s, u"P3/ALT"_s}));
    // back to numbers
    waehlen(form.getOrderBy, 1);
    EXPECT_TRUE(form.getVonNummer->isEnabled());
    EXPECT_EQ(form.getVonNameBez->wert().toString(), u"P'4"_s);
    EXPECT_EQ(kopf(form), (QStringList{u"P'4/ALT"_s, u"P1/ALT"_s, u"P2/ALT"_s, u"P3/ALT"_s}));
    form.done(0);
}

TEST_P(Druckpanels, InThePlanningProgramThePersonsFormKeepsToTheUsersWorks)
{
    struct Fall {
        const char *firmen;
        int orgform;
        QStringList zeilen;
    };
    // "*" stands for all works. Otherwise each line names one; blanks around it and empty lines do
    // not count, so the second case means F3 and F2, with P'4 and P1. Under Team the limit applies
    // to the member's works: P2 and P3 belong to F1, while P1 of F2 is in no team. An empty text
    // gives no persons, not all of them.
    const Fall faelle[] = {
        {"*", 1, {u"P'4/ALT"_s, u"P1/ALT"_s, u"P2/ALT"_s, u"P3/ALT"_s}},
        {" F3 \r\n\r\nF2\r", 1, {u"P'4/ALT"_s, u"P1/ALT"_s}},
        {"F1", 4, {u"P2/T1"_s, u"P3/T1"_s, u"P3/T2"_s}},
        {"F2", 4, {}},
        {"", 1, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.firmen);
        env.set(u"user_firm_nr"_s, QString::fromLatin1(f.firmen));
        Personenliste form;
        // Set before oeffnen(), like the user's works above, so that the limit is in force when
        // the form first fills its lists.
        form.nurEigeneBetriebe = true;
        ASSERT_TRUE(oeffnen(form));
        waehlen(form.getorgform, f.orgform);
        EXPECT_EQ(kopf(form), f.zeilen);
        form.done(0);
    }
    // outside the planning program every person counts
    env.set(u"user_firm_nr"_s, u"F2"_s);
    Personenliste form;
    ASSERT_TRUE(oeffnen(form));
    EXPECT_EQ(kopf(form).size(), 4);
    form.done(0);
}

// Both engines must give the same rows in the same order, including the places of P'4 and Öztürk,
// because the expected lists are shared.
INSTANTIATE_TEST_SUITE_P(Engines, Druckpanels, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace

#include "test_druckpanels.moc"
