// The plan print awauftplan on both engines, opened as the report catalogue
// opens it: the direct print of one plan from the plan list (never shown,
// the job sheet in the preview, the print day stored), the selection at
// opening, the columns' boxes and sort lists, and an interactive print of the
// plan list.

#include "tests/forms/auftragdialogtest.h"

#include "forms/berichte/berichtsformen.h"
#include "forms/planung/awauftplan.h"
#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "tests/support/pdftext.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

using namespace Qt::StringLiterals;
using vz::test::zeile;

namespace {

// The entries of a getcombobox count from one, so the loop runs from 1 up to and including
// zeilenzahl(). The setListIndex() calls in the tests follow the same counting.
QStringList eintraege(const getcombobox *c)
{
    QStringList out;
    for (int i = 1; i <= c->zeilenzahl(); ++i)
        out.append(c->liste(i));
    return out;
}

// The fixture replaces the report preview with a recorder, so a test reads a printed document from
// vorschau instead of a window. Forms that do appear are driven by the scripted runner.
class Awauftplan : public vz::test::AuftragDialogTest {
protected:
    QStringList tabellen() const override
    {
        return {u"glprog"_s, u"auftplan"_s, u"auftplar"_s, u"auftanla"_s, u"auftkopf"_s, u"kund"_s,
                u"abam"_s,   u"auft"_s,     u"pers"_s,     u"grup"_s,     u"aart"_s,     u"firm"_s,
                u"gluser"_s, u"obje"_s,     u"tepekopf"_s, u"tefmkopf"_s, u"tepe"_s,     u"tefm"_s,
                u"fuma"_s,   u"hhst"_s,     u"ortsteil"_s, u"strasse"_s,  u"kost"_s,     u"artieinh"_s};
    }
    // The keys are chosen for the bounds the form proposes: P9 and T2 are the highest person and
    // team, and C-9 sorts after B-1 but belongs to a closed order. A-1 has plans 1, 3 and 4, so
    // number 2 is free for the case of a plan that does not exist.
    QList<vz::db::SeedRows> seeds() const override
    {
        // The plan number also gives the day in March 2026, so plan 3 lies on 3 March. Status 1
        // belongs to the box getctrlGeplant, 7 to getctrlzurueck and 9 to getctrlErledigt.
        auto plan = [](const char *auft, int nr, int status, const char *pers, const char *text) {
            return zeile({{"auft_nr", QString::fromLatin1(auft)}, {"plan_nr", nr}, {"planstatus", status},
                          {"plandat", QDate(2026, 3, nr)}, {"anpers_nr", QString::fromLatin1(pers)},
                          {"aart_nr", u"10"_s}, {"aartmemo", u"10\r"_s}, {"teamp_nr", u"T1"_s},
                          {"text", QString::fromUtf8(text)}});
        };
        return {{u"auftkopf"_s,
                 {zeile({{"auft_nr", u"A-1"_s}, {"auft_text", u"Grünpflege Stadtpark"_s}, {"abam_nr", u"AMT1"_s}}),
                  zeile({{"auft_nr", u"B-1"_s}, {"auft_text", u"Winterdienst"_s}}),
                  zeile({{"auft_nr", u"C-9"_s}, {"anzeige", u"9"_s}})}},
                {u"abam"_s, {zeile({{"abam_nr", u"AMT1"_s}, {"bez", u"Grünflächenamt"_s}})}},
                {u"pers"_s,
                 {zeile({{"pers_nr", u"P1"_s}, {"name1", u"Groß"_s}, {"name2", u"Anna"_s}}),
                  zeile({{"pers_nr", u"P9"_s}, {"name1", u"Zett"_s}, {"name2", u"Zora"_s}})}},
                {u"tepekopf"_s,
                 {zeile({{"team_nr", u"T1"_s}, {"bez", u"Kolonne Nord"_s}}),
                  zeile({{"team_nr", u"T2"_s}, {"bez", u"Kolonne Süd"_s}})}},
                {u"tepe"_s, {zeile({{"team_nr", u"T1"_s}, {"pers_nr", u"P1"_s}})}},
                {u"aart"_s, {zeile({{"aart_nr", u"10"_s}, {"bez", u"Rasen mähen"_s}})}},
                {u"artieinh"_s, {zeile({{"artieinh_nr", 1}, {"bez", u"Stück"_s}})}},
                {u"auftplar"_s,
                 {zeile({{"auft_nr", u"A-1"_s}, {"plan_nr", 3}, {"posnr", 1}, {"bez", u"Rasensamen"_s},
                         {"menge", 12}, {"einheit", 1}, {"arti_nr", u"4711"_s}})}},
                {u"auftplan"_s,
                 {plan("A-1", 1, 1, "P1", "erster Plan"), plan("A-1", 3, 1, "P1", "Wiese am Teich mähen"),
                  plan("A-1", 4, 7, "P9", "zurückgestellt"), plan("B-1", 1, 9, "P1", "erledigt"),
                  plan("C-9", 1, 1, "P1", "geschlossener Auftrag")}}};
    }

    // The form and its paths are set only after the base fixture is up: the layouts are read from
    // the source tree, and temporary output goes to a folder of this test. The preview function
    // stores each document and returns a default Outcome, so printing goes on without a window.
    void SetUp() override
    {
        AuftragDialogTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        awauftplanAnmelden();
        env.set(u"listenpfad"_s, vz::test::sourceRoot() + u"/listen/"_s);
        env.set(u"tvtemppfad"_s, temp.path() + u'/');
        vz::kl::setBerichtsvorschau([this](const vz::report::Document &d, QWidget *) {
            vorschau.append(d);
            return vz::report::Outcome{};
        });
    }
    // The preview function captures this fixture, so it is withdrawn before the fixture goes away,
    // and the form is unregistered before the base class takes down its own part.
    void TearDown() override
    {
        vz::kl::setBerichtsvorschau({});
        glBerichtsformRegistrieren(u"awauftplan"_s, {});
        AuftragDialogTest::TearDown();
    }

    // The result tells whether the form was shown: true for the interactive prints, false for a
    // direct print and for a user without the right. A false result alone is therefore no sign of
    // an error.
    bool oeffnen(const QString &layout)
    {
        Berichtsformaufruf aufruf;
        aufruf.berichte = layout;
        return glBerichtsformOeffnen(u"awauftplan"_s, aufruf);
    }

    // The value is read through gespeichert(), so it is the committed one. A plan without a row
    // gives the text "fehlt", while a plan not yet printed gives its empty day.
    QVariant druckdat(const char *auft, int nr)
    {
        const auto r = gespeichert(u"SELECT \"druckdat\" FROM {auftplan} WHERE \"auft_nr\" = ? AND \"plan_nr\" = ?"_s,
                                   {QString::fromLatin1(auft), nr});
        return r.isEmpty() ? QVariant(u"fehlt"_s) : r.front().front();
    }

    vz::test::TempDir temp;
    // One entry is added per print, so its size counts the prints and its order is theirs.
    QList<vz::report::Document> vorschau;
};

} // namespace

TEST_P(Awauftplan, DerDirektdruckZeigtDenArbeitszettelDerEinenPlanungUndMerktDenDrucktag)
{
    // The handover has fixed columns: "PLAN", the order number padded to 20 on the right and the
    // plan number padded to 6 on the left, 30 characters in all. Plan 3 thus ends in five blanks
    // and "3".
    env.set(u"toRepoSeek"_s, u"PLAN"_s + u"A-1"_s.leftJustified(20) + u"3"_s.rightJustified(6));
    EXPECT_FALSE(oeffnen(u"std_auftplan"_s)) << "the form never shows";
    EXPECT_EQ(env.text(u"toRepoSeek"_s), QString()) << "read and cleared";
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'|').toStdString();
    ASSERT_EQ(vorschau.size(), 1) << boxes().join(u'|').toStdString();
    ASSERT_EQ(vorschau[0].pages.size(), 1) << "exactly that plan";
    const QString s = vz::test::pdfText(vorschau[0]);
    // The texts come from different tables, so the list also checks the lookups: the office
    // through the order, the activity with its number, the person as first name then surname, the
    // team, and the article line, where the quantity 12 prints as "12,00".
    for (const QString &erwartet : {u"Arbeitszettel"_s, u"A-1"_s, u"Grünpflege Stadtpark"_s, u"Grünflächenamt"_s,
                                    u"Wiese am Teich mähen"_s, u"10 Rasen mähen"_s, u"Anna Groß"_s,
                                    u"Kolonne Nord"_s, u"12,00"_s, u"Rasensamen"_s, u"(Nr.: 4711 )"_s})
        EXPECT_TRUE(s.contains(erwartet)) << erwartet.toStdString() << "\n" << s.toStdString();
    EXPECT_FALSE(s.contains(u"erster Plan"_s));
    // the barcodes of the order, the activity and the team's person are drawn
    int balken = 0;
    // Only boxes filled with black are counted. The bound is a minimum of 65, because any other
    // black box on the page counts as well.
    for (const vz::report::Item &i : vorschau[0].pages[0].items)
        balken += i.kind == vz::report::Item::Kind::Box && i.fill == QColor(Qt::black) ? 1 : 0;
    EXPECT_GE(balken, 5 * (5 + 4 + 4));
    EXPECT_EQ(druckdat("A-1", 3).toDate(), vz::Clock::today());
    // Plan 1 belongs to the same order and has the same status. Its empty print day shows that the
    // update names the plan number, not just the order.
    EXPECT_FALSE(druckdat("A-1", 1).toDate().isValid());
    for (const auto &r : runner.runs())
        EXPECT_FALSE(r.opened) << r.formName.toStdString();

    // a plan that no longer exists: the message, nothing printed, no print day
    env.set(u"toRepoSeek"_s, u"PLAN"_s + u"A-1"_s.leftJustified(20) + u"2"_s.rightJustified(6));
    EXPECT_FALSE(oeffnen(u"std_auftplan"_s));
    EXPECT_EQ(boxes(), QStringList{u"Es wurden keine entsprechenden Datensätze gefunden !"_s});
    EXPECT_EQ(vorschau.size(), 1);
    EXPECT_EQ(env.text(u"toRepoSeek"_s), QString());
}

// The script goes through the form in one sitting, and later steps rely on the state left by
// earlier ones, above all in the sort lists. A step moved or left out changes what the following
// expectations see.
TEST_P(Awauftplan, BeimOeffnenUndNachDenKaestchenDerSpalten)
{
    // The flag is set inside the script and checked at the end. Without it the test would pass if
    // the form never ran and none of the expectations were reached.
    bool lief = false;
    runner.onForm(u"awauftplan"_s, [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<awauftplan &>(form);
        lief = true;
        EXPECT_EQ(f.windowTitle(), u"Drucken Planung"_s);
        EXPECT_EQ(f.getcboZeitraum->wert().toString(), u"Alle"_s);
        EXPECT_FALSE(f.getVonDatum->getDatum->datum().isValid());
        EXPECT_EQ(f.getBisDatum->getDatum->datum(), QDate(2099, 12, 31));
        EXPECT_TRUE(f.getctrlGeplant->isChecked());
        EXPECT_TRUE(f.getctrlzurueck->isChecked());
        EXPECT_FALSE(f.getctrlErledigt->isChecked());
        EXPECT_FALSE(f.getctrlTerminueberschreitung->isChecked());
        EXPECT_TRUE(f.wer[0].box->isChecked());
        EXPECT_TRUE(f.wer[0].von->isEnabled());
        EXPECT_TRUE(f.wer[0].von->schluesselLeer());
        EXPECT_EQ(f.wer[0].bis->schluesselText().trimmed(), u"P9"_s);
        EXPECT_EQ(f.wo[0].bis->schluesselText().trimmed(), u"B-1"_s) << "the highest order that is not closed";
        EXPECT_FALSE(f.wer[1].von->isEnabled());
        EXPECT_EQ(f.getcboSort1->wert().toString(), u"Tag"_s);
        EXPECT_EQ(f.getcboSort2->wert().toString(), u"Mitarbeiter"_s);
        EXPECT_EQ(f.getcboSort3->wert().toString(), u"Auftrag"_s);
        EXPECT_TRUE(f.getcboSort1->isEnabled());
        EXPECT_FALSE(f.getcboSort2->isEnabled());
        EXPECT_FALSE(f.getcboSort3->isEnabled());
        // the opening selection: status 1 and 7, the closed order's plan too
        EXPECT_TRUE(f.Verarbeitung());

        // ticking "Team Pers." unticks "Mitarbeiter"
        f.wer[1].box->setChecked(true);
        f.boxGeklickt(f.wer[1].box);
        EXPECT_FALSE(f.wer[0].box->isChecked());
        EXPECT_FALSE(f.wer[0].von->isEnabled());
        // The column that lost its tick is emptied and disabled, and the newly ticked one gets the
        // highest key of its own table, here team T2. The sort lists follow: "Team Personen" takes
        // the place of "Mitarbeiter".
        EXPECT_TRUE(f.wer[0].bis->schluesselLeer());
        EXPECT_TRUE(f.wer[1].bis->isEnabled());
        EXPECT_EQ(f.wer[1].bis->schluesselText().trimmed(), u"T2"_s);
        EXPECT_EQ(eintraege(f.getcboSort1),
                  (QStringList{u"Tag"_s, u"Woche"_s, u"Monat"_s, u"Team Personen"_s, u"Auftrag"_s}));
        // unticked, no criterion of the column applies
        f.wer[1].box->setChecked(false);
        f.boxGeklickt(f.wer[1].box);
        EXPECT_FALSE(f.auswahl().wer.has_value());
        EXPECT_EQ(eintraege(f.getcboSort1), (QStringList{u"Tag"_s, u"Woche"_s, u"Monat"_s, u"Mitarbeiter"_s,
                                                         u"Auftrag"_s}));
        // the sort cascade: a who label in combo 1 gives combo 2 the time entries and the where label
        f.getcboSort1->setListIndex(4);
        ASSERT_EQ(f.getcboSort1->wert().toString(), u"Mitarbeiter"_s);
        f.sortBestaetigt(1);
        EXPECT_EQ(eintraege(f.getcboSort2), (QStringList{u"Tag"_s, u"Woche"_s, u"Monat"_s, u"Auftrag"_s}));
        EXPECT_EQ(eintraege(f.getcboSort3), QStringList{u"Auftrag"_s});
        EXPECT_FALSE(f.getcboSort1->isEnabled());
        EXPECT_TRUE(f.getcboSort2->isEnabled());
        f.getcboSort2->setListIndex(2); // "Woche": the table gives both labels to combo 3
        f.sortBestaetigt(2);
        EXPECT_EQ(eintraege(f.getcboSort3), (QStringList{u"Mitarbeiter"_s, u"Auftrag"_s}));
        EXPECT_TRUE(f.getcboSort3->isEnabled());
        // Confirming the third combo closes the circle: combo 1 is enabled again and combo 3
        // disabled, so one combo at a time can be changed.
        f.sortBestaetigt(3);
        EXPECT_TRUE(f.getcboSort1->isEnabled());
        EXPECT_FALSE(f.getcboSort3->isEnabled());
        // the period entries fill the dates
        f.getcboZeitraum->setListIndex(2);
        // Choosing an entry in code does not run the check, so zeitraumValid() is called by hand.
        // It replaces the end date 2099-12-31 from the opening with an empty one.
        f.zeitraumValid();
        EXPECT_FALSE(f.getBisDatum->getDatum->datum().isValid());
        // overdue unticks "erledigt"
        f.getctrlErledigt->setChecked(true);
        f.getctrlTerminueberschreitung->click();
        EXPECT_FALSE(f.getctrlErledigt->isChecked());
        EXPECT_TRUE(f.auswahl().nurUeberschritten);
    });
    EXPECT_TRUE(oeffnen(u"std_auftplanue"_s));
    EXPECT_TRUE(lief);
}

TEST_P(Awauftplan, DieUebersichtDruecktDieGewaehltenPlanungen)
{
    runner.onForm(u"awauftplan"_s, [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<awauftplan &>(form);
        // The box for status 7 is still ticked from the opening, so of the five plans only plan 4
        // of A-1 is left. Its person P9 is inside the proposed range, which ends at P9.
        f.getctrlGeplant->setChecked(false); // only "zurückgestellt"
        EXPECT_TRUE(f.Drucken(false)) << boxes().join(u'|').toStdString();
        f.getctrlzurueck->setChecked(false);
        f.getctrlErledigt->setChecked(true);
        // With status 9 alone ticked, the plan of B-1 is the one that fits. Emptying the upper key
        // has to lift the limit; if it were compared as a value, the plan of P1 would drop out and
        // nothing would print.
        f.wer[0].bis->schluesselLeeren(); // no upper bound
        EXPECT_TRUE(f.Drucken(false));
    });
    EXPECT_TRUE(oeffnen(u"std_auftplanue"_s));
    ASSERT_EQ(vorschau.size(), 2);
    const QString erste = vz::test::pdfText(vorschau[0]);
    EXPECT_TRUE(erste.contains(u"Planung Übersicht"_s)) << erste.toStdString();
    EXPECT_TRUE(erste.contains(u"zurückgestellt"_s)) << erste.toStdString();
    EXPECT_TRUE(erste.contains(u"1 Planungen"_s)) << erste.toStdString();
    const QString zweite = vz::test::pdfText(vorschau[1]);
    EXPECT_TRUE(zweite.contains(u"erledigt"_s)) << zweite.toStdString();
    EXPECT_TRUE(zweite.contains(u"1 Planungen"_s)) << zweite.toStdString();
    EXPECT_FALSE(druckdat("A-1", 4).toDate().isValid()) << "only the direct print stores a print day";
}

// The handover is a valid one for plan 3 of A-1, the same as in the direct print, so the missing
// right is the only thing that stops the print. It is cleared all the same, so the next opening
// does not find it.
TEST_P(Awauftplan, OhneRechtOeffnetNichtsUndDieUebergabeIstDennochGeleert)
{
    vz::db::Cursor &prog = use(*programm, u"glprog"_s);
    ASSERT_TRUE(prog.append({{u"typ"_s, u"PROG"_s}, {u"name"_s, u"AWAUFTPLAN"_s}, {u"byte"_s, 96}}).ok());
    programm->close(u"glprog"_s);
    QString rechte(254, u'2');
    // The row just added gives the form byte 96, counted from one, so the right to take away is at
    // index 95. All other positions stay at '2'.
    rechte[95] = u'0';
    env.set(u"rechteprog"_s, rechte);
    env.set(u"toRepoSeek"_s, u"PLAN"_s + u"A-1"_s.leftJustified(20) + u"3"_s.rightJustified(6));
    EXPECT_FALSE(oeffnen(u"std_auftplan"_s));
    EXPECT_EQ(boxes(), QStringList{u"Sie haben keine Berechtigung für diesen Programmteil !"_s});
    EXPECT_EQ(env.text(u"toRepoSeek"_s), QString());
    EXPECT_TRUE(vorschau.isEmpty());
    EXPECT_FALSE(druckdat("A-1", 3).toDate().isValid());
}

INSTANTIATE_TEST_SUITE_P(Engines, Awauftplan, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
