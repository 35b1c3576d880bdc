// The short planning of one order with a test opener on both engines: the
// list (pictures, colours, unknown activity and person, the done filter) and
// the mask of a new and of a loaded plan; Speichern of a new plan and of a
// change that keeps what the mask does not show; Anlagen twice on one new
// plan; Termin and Status over the marked rows with recording dialogs;
// Löschen of exactly one plan; the questions and messages; a refused write
// that leaves every table and the mask; "Abbrechen" leaving the opener's
// cursors as they were; the budgets and rest budgets by installation.

#include "tests/forms/auftragdialogtest.h"
#include "tests/support/environment.h"

#include "forms/planung/beplankost.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/globerflaeche.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QLabel>
#include <QPlainTextEdit>

// readable values in the failures
void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace Qt::StringLiterals;
using vz::test::zeile;
using vz::ui::Answer;

namespace {

// Every day in the seeds is judged against this one: plan 1 ends on 10.03. and is overdue, plan 2
// ends on 20.03. and is not, and plan 3 ended on 01.03. but is done. Moving the date changes the
// expected pictures and stored days.
const QDate kHeute(2026, 3, 16);

// The form is opened through the form registry, the child dialogs are replaced by recorders, and
// results are checked in the mask and again in the stored tables. A test works inside the step it
// hands to laufen(), because the form reference belongs to that call.
class Beplankost : public vz::test::AuftragDialogTest {
protected:
    // More tables than seeds() fills: glprog, auft, mob_unit and info get no rows there. The test
    // for read-only rights inserts its own glprog row.
    QStringList tabellen() const override
    {
        return {u"glprog"_s, u"auftkopf"_s, u"auftplan"_s, u"auftanla"_s, u"auftplar"_s, u"auft"_s,
                u"aart"_s,   u"pers"_s,     u"teba"_s,     u"artieinh"_s, u"mob_unit"_s, u"info"_s};
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        // Builds a plan row with wichtig 1 as the default; the pairs in `mehr` are inserted
        // afterwards and so win over the defaults, as with wichtig 3 for plan 2.
        auto plan = [](const char *auft, int nr, int status, std::initializer_list<std::pair<const char *, QVariant>> mehr) {
            vz::db::RowValues r = zeile({{"auft_nr", QString::fromLatin1(auft)}, {"plan_nr", nr}, {"planstatus", status},
                                         {"wichtig", 1}});
            for (const auto &[n, w] : mehr)
                r.insert(QString::fromLatin1(n), w);
            return r;
        };
        // B-2 also has a plan 2, with its own attachment and auftplar row, so code that filters by
        // plan number alone hits the wrong order. Plan 2 of A-1 names activity WEG and person P9,
        // which have no master row, and fills the columns the mask does not show.
        return {
            {u"auftkopf"_s,
             {zeile({{"auft_nr", u"A-1"_s}, {"auft_text", u"Hecken\r\nschneiden"_s}, {"aart_nr", u"HECKE"_s},
                     {"einsatzort", u" Park Nord "_s}, {"orts_nr", 7}, {"stra_nr", u"S1"_s}, {"obje_nr", u"O1"_s},
                     {"kost_nr", u"K1"_s}, {"firm_nr", u"F1"_s}, {"status", 4}}),
              zeile({{"auft_nr", u"B-2"_s}, {"aart_nr", u"HECKE"_s}, {"status", 4}})}},
            {u"aart"_s,
             {zeile({{"aart_nr", u"HECKE"_s}, {"bez", u"Hecke schneiden"_s}}),
              zeile({{"aart_nr", u"STREU"_s}, {"bez", u"Streuen im Winterdienst"_s}, {"einheit", 3}})}},
            {u"teba"_s, {zeile({{"teba_nr", u"T1"_s}, {"langtext", u"Hecke "_s}}),
                         zeile({{"teba_nr", u"T2"_s}, {"langtext", u"schneiden"_s}})}},
            {u"pers"_s, {zeile({{"pers_nr", u"P1"_s}, {"name1", u" Meier "_s}, {"name2", u"Anna"_s}})}},
            {u"artieinh"_s, {zeile({{"artieinh_nr", 3}, {"bez", u"t"_s}})}},
            {u"auftplan"_s,
             {plan("A-1", 1, 1, {{"wichtig", 0}, {"bisplandat", QDate(2026, 3, 10)}, {"vonplandat", QDate(2026, 3, 10)},
                                 {"text", u"Erster\r\nPlan"_s}, {"aart_nr", u"STREU"_s}, {"menge", 2.5},
                                 {"epersplanbg", 100.0}, {"efreplanbg", 50.5}, {"user_name", u"Zorn Udo"_s},
                                 {"anpers_nr", u"P1"_s}, {"plananzstd", 1.5}}),
              plan("A-1", 2, 7, {{"wichtig", 3}, {"vonplandat", QDate(2026, 3, 18)}, {"bisplandat", QDate(2026, 3, 20)},
                                 {"text", u"Zweiter"_s}, {"aart_nr", u"WEG"_s}, {"anpers_nr", u"P9"_s},
                                 {"planvonuhr", u"07:00"_s}, {"planbisuhr", u"09:30"_s}, {"teamp_nr", u"T1"_s},
                                 {"teamfm_nr", u"TF"_s}, {"fuma_nr", u"MZ1"_s}, {"satzart", u"F"_s},
                                 {"tgrup_nr", u"G1"_s}, {"aartmemo", u"AA\r"_s}, {"tgrup", true}, {"kont_id", 42},
                                 {"kont_art", u"SK"_s}, {"anfrage_nr", 500}, {"user_name", u"Alt Planer"_s},
                                 {"plandat", QDate(2026, 1, 5)}}),
              plan("A-1", 3, 9, {{"bisplandat", QDate(2026, 3, 1)}, {"text", u"Fertig"_s}}),
              plan("B-2", 2, 1, {{"text", u"Anderer Auftrag"_s}})}},
            {u"auftanla"_s,
             {zeile({{"auft_nr", u"A-1"_s}, {"plan_nr", 2}, {"bez", u"foto.zip"_s}}),
              zeile({{"auft_nr", u"B-2"_s}, {"plan_nr", 2}, {"bez", u"b.zip"_s}})}},
            {u"auftplar"_s,
             {zeile({{"auft_nr", u"A-1"_s}, {"plan_nr", 2}, {"posnr", 1}, {"bez", u"Kies"_s}}),
              zeile({{"auft_nr", u"B-2"_s}, {"plan_nr", 2}, {"posnr", 1}, {"bez", u"Sand"_s}})}}};
    }
    void SetUp() override
    {
        vz::test::AuftragDialogTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before the environment is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        vz::Clock::setFixed(QDateTime(kHeute, QTime(9, 0)));
        // The blanks around the name are deliberate: the stored planner has to come out as "Zorn
        // Udo".
        env.set(u"user_name1"_s, u" Zorn "_s);
        env.set(u"user_name2"_s, u"Udo"_s);
        // Emptied so that a value found there later can only come from the write under test.
        env.set(u"mobil_ExportEinzeln"_s, QString());
        beplankostAnmelden();
        for (const char *f : {"veauftplte", "veauftplab", "veanlagen", "totebaaw"})
            vz::kl::formAnmelden(QString::fromLatin1(f), [this, f](const QVariantList &a) {
                QStringList t;
                for (const QVariant &v : a)
                    t << v.toString();
                geoeffnet << QString::fromLatin1(f) + u'(' + t.join(u',') + u')';
                env.set(u"toawkey"_s, antwort);
            });
    }
    void TearDown() override
    {
        // The hook and the registered openers live outside the fixture and capture `this`, so they
        // are taken out before the object goes away. It also covers a test that ended early on an
        // ASSERT with its hook still set.
        vz::db::setTestHook({});
        for (const char *f : {"bePlanKost", "veauftplte", "veauftplab", "veanlagen", "totebaaw"})
            vz::kl::formAnmelden(QString::fromLatin1(f), {});
        vz::test::restoreTestClock();
        vz::test::AuftragDialogTest::TearDown();
    }

    // Opens the form for the order as the order card does; `schritt` acts on it.
    void laufen(std::function<void(Plankosten &)> schritt, const char *auft = "A-1")
    {
        // Without this flag a form that never opened would skip every expectation in `schritt` and
        // the test would pass.
        bool gelaufen = false;
        runner.onForm(u"beplankost"_s, [&](vz::ui::Form &f) {
            gelaufen = true;
            schritt(dynamic_cast<Plankosten &>(f));
        });
        // The order number is handed over padded to 20 characters, the same width it has at the
        // start of the list's key column.
        EXPECT_TRUE(vz::kl::oeffneForm(u"bePlanKost"_s, {QVariant::fromValue<QObject *>(&haupt),
                                                          QString::fromLatin1(auft).leftJustified(20)}));
        EXPECT_TRUE(gelaufen) << "the form did not open";
    }

    // One string per row from columns 1 to 13. The first three hold pictures and no text, so a row
    // starts with "|||"; column 13 is the key, the order padded to 20 characters followed by the
    // plan number right-aligned in six.
    static QStringList liste(Plankosten &f)
    {
        QStringList out;
        for (int z = 0; z < f.oleListe->ListCount(); ++z) {
            QStringList c;
            for (int s = 1; s <= 13; ++s)
                c << f.oleListe->CellText(z, s);
            out << c.join(u'|');
        }
        return out;
    }
    // Clears all marks first, so that exactly `zeilen` (counted from 0) are marked afterwards; an
    // empty list leaves nothing marked.
    static void markieren(Plankosten &f, std::initializer_list<int> zeilen)
    {
        for (int z = 0; z < f.oleListe->ListCount(); ++z)
            f.oleListe->setListSelect(z, false);
        for (int z : zeilen)
            f.oleListe->setListSelect(z, true);
    }
    // Selects the row and then calls maskefuellen() itself, so the tests do not depend on a click.
    // Rows count from 0: with the seeds, laden(f, 1) loads plan 2.
    static void laden(Plankosten &f, int zeile)
    {
        f.oleListe->setListIndex(zeile);
        f.maskefuellen();
    }

    // The stored plans as "order|plan|status|from|to|text" (text cut to 12).
    QStringList plaene()
    {
        // Sorted by both key columns, so positions are stable: the three seeded plans of A-1 come
        // first, a new plan 4 lands at index 3 and B-2 follows. An empty date gives an empty part,
        // as in "A-1|3|9||01.03.|Fertig".
        QStringList out;
        for (const auto &z : gespeichert(u"SELECT auft_nr, plan_nr, planstatus, vonplandat, bisplandat, text FROM "
                                         u"{auftplan} ORDER BY 1, 2"_s))
            out << QStringList{z.value(0).toString().trimmed(), z.value(1).toString(), z.value(2).toString(),
                               z.value(3).toDate().toString(u"dd.MM."_s), z.value(4).toDate().toString(u"dd.MM."_s),
                               z.value(5).toString().left(12)}
                       .join(u'|');
        return out;
    }
    QStringList schluessel(const QString &tabelle)
    {
        QStringList out;
        for (const auto &z : gespeichert(u"SELECT auft_nr, plan_nr FROM {%1} ORDER BY 1, 2"_s.arg(tabelle)))
            out << z.value(0).toString().trimmed() + u'/' + z.value(1).toString();
        return out;
    }
    // Reads one column of a plan of order A-1. The column name goes into the SQL text because a
    // name cannot be bound, so pass literals only. A missing plan gives an invalid QVariant, which
    // converts to "" or 0; an expected empty or zero value would therefore not prove that the row
    // exists.
    QVariant planFeld(int nr, const char *feld)
    {
        const auto r = gespeichert(u"SELECT %1 FROM {auftplan} WHERE auft_nr = ? AND plan_nr = ?"_s.arg(
                                       QString::fromLatin1(feld)),
                                   {u"A-1"_s, nr});
        return r.isEmpty() ? QVariant() : r.first().value(0);
    }

    // The opener passed to the form. It has no rest budget labels; the budget test opens the form
    // with a widget of its own instead.
    QObject haupt;
    QStringList geoeffnet;
    QString antwort;
};

TEST_P(Beplankost, DieListeZeigtDiePlaeneDesAuftragsUndDieMaskeEinenNeuenOderGeladenenPlan)
{
    // Copied out while the form is open and compared after the step, when `f` can no longer be
    // used.
    QStringList zeilen, mitErledigten;
    QList<QList<int>> bilder;
    QList<QColor> farben;
    laufen([&](Plankosten &f) {
        EXPECT_EQ(f.windowTitle(), u"Planung Auftrag (KURZ)"_s);
        EXPECT_EQ(f.labAuft_nr->text(), u"A-1"_s);
        // The line break in the stored order text is shown as a single blank.
        EXPECT_EQ(f.labAuftText->text(), u"Hecken schneiden"_s);
        zeilen = liste(f);
        for (int z = 0; z < f.oleListe->ListCount(); ++z) {
            // Column 1 is the status picture, column 2 the attachment, column 3 the overdue mark;
            // 0 means no picture. The status picture is not the status itself: status 1 gives 1,
            // status 7 gives 8 and status 9 gives 2.
            bilder.append({f.oleListe->CellPicture(z, 1), f.oleListe->CellPicture(z, 2), f.oleListe->CellPicture(z, 3)});
            farben.append(f.oleListe->ListForeColor(z));
        }
        // the mask of a new plan: today, the order's activity and place
        EXPECT_EQ(f.cModus, u"N"_s);
        EXPECT_EQ(f.labPlan_nr->text(), u"0"_s);
        EXPECT_EQ(f.labModus->text(), u"NEU"_s);
        EXPECT_EQ(f.getTermin->getDatum->datum(), kHeute);
        EXPECT_EQ(f.getAart->schluesselText().trimmed(), u"HECKE"_s);
        EXPECT_EQ(f.txtEinsatzort->toPlainText(), u"Park Nord"_s);
        EXPECT_EQ(f.cboWichtig->wert().toInt(), 1);
        EXPECT_FALSE(f.butAnlagen->isEnabled());
        EXPECT_FALSE(f.getBudget[0]->isEnabled()) << "budgets are typed only at installation 143";

        // a loaded plan: its end day as the date
        laden(f, 1);
        EXPECT_EQ(f.cModus, u"B"_s);
        // The number is kept right-aligned in six characters, as in the list's key, so comparing
        // it with a bare "2" would fail.
        EXPECT_EQ(f.cPlan_nr, u"     2"_s);
        EXPECT_EQ(f.oleListe->toolTip(), u"20.03.2026 Zweiter"_s);
        EXPECT_EQ(f.labModus->text(), u"Bearbeiten"_s);
        EXPECT_EQ(f.getTermin->getDatum->datum(), QDate(2026, 3, 20));
        EXPECT_EQ(f.txtText->toPlainText(), u"Zweiter"_s);
        EXPECT_EQ(f.cboWichtig->wert().toInt(), 3);
        EXPECT_TRUE(f.butAnlagen->isEnabled());
        // Neu clears the mask but keeps the persons and Anlagen
        f.getPers->setSchluessel(u"P1"_s);
        f.Neu();
        EXPECT_EQ(f.cModus, u"N"_s);
        EXPECT_EQ(f.txtText->toPlainText(), QString());
        EXPECT_EQ(f.getPers->schluesselText().trimmed(), u"P1"_s);
        EXPECT_TRUE(f.butAnlagen->isEnabled());

        // Setting the box refills the list by itself; done plan 3 then appears as row 2.
        f.chkErledigt->setChecked(true);
        mitErledigten = liste(f);
        EXPECT_EQ(f.oleListe->CellPicture(2, 1), 2) << "done";
        EXPECT_EQ(f.oleListe->CellPicture(2, 3), 0) << "a done plan is never overdue";
    });
    const QString a = u"A-1"_s.leftJustified(20);
    ASSERT_EQ(zeilen.size(), 2) << "the done plan and the other order's plan are not listed";
    // Worked through for plan 1: the activity name is cut to 15 characters ("Streuen im Wint"),
    // the budget column is the sum 100.00 + 50.50 = 150,50, and the line break in the text becomes
    // a blank.
    EXPECT_EQ(zeilen.at(0).toStdString(), u"|||10.03.2026|1,50  |Erster Plan|STREU Streuen im Wint|2,50  ||150,50  |Zorn Udo|Meier, "
                            u"Anna|"_s.toStdString() + a.toStdString() + "     1");
    // An activity without a master row keeps its number followed by 15 blanks, so the column width
    // stays the same; an unknown person shows as number and dashes.
    EXPECT_EQ(zeilen.at(1).toStdString(), (u"|||20.03.2026|0,00  |Zweiter|WEG "_s + QString(15, u' ')
                                            + u"|0,00  ||0,00  |Alt Planer|P9 -----|"_s + a + u"     2"_s)
                                               .toStdString());
    EXPECT_EQ(bilder.at(0), (QList<int>{1, 0, 5})) << "planned, no attachment, overdue";
    EXPECT_EQ(bilder.at(1), (QList<int>{8, 4, 0})) << "deferred, attachment";
    EXPECT_EQ(farben.at(0), QColor(131, 139, 139));
    EXPECT_EQ(farben.at(1), QColor(255, 0, 0));
    ASSERT_EQ(mitErledigten.size(), 3);
    EXPECT_TRUE(mitErledigten.at(2).startsWith(u"|||01.03.2026|"_s));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_P(Beplankost, SpeichernLegtEinenPlanAnUndEineAenderungBehaeltWasDieMaskeNichtZeigt)
{
    laufen([&](Plankosten &f) {
        f.txtText->setPlainText(u"Neue Hecke"_s);
        Plankosten::zahlZeigen(f.getDauer, 2.25);
        f.Speichern();
        EXPECT_EQ(f.cModus, u"N"_s) << "the mask is cleared";
        EXPECT_EQ(f.txtText->toPlainText(), QString());
        // The two open plans and the new one; done plan 3 stays hidden.
        EXPECT_EQ(f.oleListe->ListCount(), 3);
        EXPECT_EQ(toAwKey(), QString()) << "the number is read and cleared";

        // a plan made in the plan list, changed here
        laden(f, 1);
        // Row 1 is still plan 2 after the refill. The new plan 4 was added behind it although its
        // day, 16.03., lies before 20.03.
        f.txtText->setPlainText(u"Zweiter, geändert"_s);
        f.cboWichtig->setWert(0);
        f.Speichern();
    });
    // The new plan gets number 4, one above the highest of the order, although plan 3 is done and
    // not in the list. Plan 2 had started on 18.03.; the mask holds one day only, the end day, and
    // saving writes it to both date columns.
    EXPECT_EQ(plaene(), (QStringList{u"A-1|1|1|10.03.|10.03.|Erster\r\nPlan"_s, u"A-1|2|7|20.03.|20.03.|Zweiter, ge"_s + u"ä"_s,
                                     u"A-1|3|9||01.03.|Fertig"_s, u"A-1|4|1|16.03.|16.03.|Neue Hecke"_s,
                                     u"B-2|2|1|||Anderer Auft"_s}));
    // the new plan's fields
    EXPECT_EQ(planFeld(4, "aart_nr").toString().trimmed(), u"HECKE"_s);
    EXPECT_EQ(planFeld(4, "einsatzort").toString(), u"Park Nord"_s);
    EXPECT_EQ(planFeld(4, "obje_nr").toString().trimmed(), u"O1"_s);
    EXPECT_EQ(planFeld(4, "orts_nr").toInt(), 7);
    EXPECT_EQ(planFeld(4, "user_nr").toString().trimmed(), u"7"_s);
    EXPECT_EQ(planFeld(4, "user_name").toString().trimmed(), u"Zorn Udo"_s);
    EXPECT_EQ(planFeld(4, "plandat").toDate(), kHeute);
    EXPECT_DOUBLE_EQ(planFeld(4, "plananzstd").toDouble(), 2.25);
    // the change kept times, teams, vehicle, activity list, group, link,
    // request, planner and creation day
    struct Fall {
        // Values are compared as trimmed text, so padded character columns and numbers such as
        // kont_id fit in one table.
        const char *feld;
        QString wert;
    };
    for (const Fall &fall : {Fall{"planvonuhr", u"07:00"_s}, Fall{"planbisuhr", u"09:30"_s}, Fall{"teamp_nr", u"T1"_s},
                             Fall{"teamfm_nr", u"TF"_s}, Fall{"fuma_nr", u"MZ1"_s}, Fall{"satzart", u"F"_s},
                             Fall{"tgrup_nr", u"G1"_s}, Fall{"kont_id", u"42"_s},
                             Fall{"kont_art", u"SK"_s}, Fall{"anfrage_nr", u"500"_s},
                             Fall{"user_name", u"Alt Planer"_s}, Fall{"wichtig", u"0"_s}})
        EXPECT_EQ(planFeld(2, fall.feld).toString().trimmed(), fall.wert) << fall.feld;
    // Checked outside the table because trimming would remove the trailing "\r" that has to
    // survive the save.
    EXPECT_EQ(planFeld(2, "aartmemo").toString(), u"AA\r"_s);
    EXPECT_TRUE(planFeld(2, "tgrup").toBool());
    EXPECT_EQ(planFeld(2, "plandat").toDate(), QDate(2026, 1, 5));
    EXPECT_EQ(env.text(u"mobil_ExportEinzeln"_s), u"E Auftkopf Auftplan"_s);
}

TEST_P(Beplankost, OhneTerminFragtSpeichernUndDruckenOhneAuftragszettelMeldetEs)
{
    // With no order card configured, Drucken below gets as far as storing the plan and then
    // reports it.
    env.set(u"AuftragskarteDispo"_s, QString());
    laufen([&](Plankosten &f) {
        f.getTermin->getDatum->setWert(QDate());
        f.txtText->setPlainText(u"ohne Tag"_s);
        // Answers are queued before the call, since the question is asked and answered inside
        // Speichern().
        interaction().answer(Answer::No);
        f.Speichern();
        EXPECT_EQ(f.txtText->toPlainText(), u"ohne Tag"_s) << "the mask stays";
        EXPECT_EQ(f.cModus, u"N"_s);
        // Drucken on an untouched mask stores a plan dated today, then says
        // that no order card is configured
        f.Neu();
        f.Drucken();
        // Löschen without a stored plan in the mask
        f.Loeschen();
    });
    const QStringList b = boxes();
    ASSERT_EQ(b.size(), 3);
    EXPECT_TRUE(b.at(0).startsWith(u"Es ist kein Termin hinterlegt."_s));
    EXPECT_EQ(b.at(1), u"Es ist kein Standardauftragszettel in den Einstellungen hinterlegt!"_s);
    EXPECT_EQ(b.at(2), u"Bitte übernhemen Sie die Planung, die gelöscht werden soll!"_s);
    // Four seeded plans plus the one Drucken stored; the save answered with No added none.
    EXPECT_EQ(plaene().size(), 5);
    EXPECT_EQ(planFeld(4, "bisplandat").toDate(), kHeute);
}

TEST_P(Beplankost, DruckenSpeichertUndGibtDemBerichtDenPlan)
{
    env.set(u"vr_report"_s, u"0"_s);
    env.set(u"AuftragskarteDispo"_s, u"DISPO     100"_s);
    QStringList berichte;
    // The report call is caught here and the two values are noted at that moment, because
    // toRepoSeek is empty again once Drucken returns.
    glSetReportKatalog([&] {
        berichte << env.text(u"toRepoKey"_s) + u'|' + env.text(u"toRepoSeek"_s);
    });
    laufen([&](Plankosten &f) {
        laden(f, 1);
        f.txtText->setPlainText(u"Zweiter, gedruckt"_s);
        f.Drucken();
        EXPECT_EQ(f.cModus, u"N"_s);
    });
    // The callback refers to the local `berichte` and has to be removed before the test returns.
    glSetReportKatalog({});
    // The seek value is "DISP", the order padded to 20 characters and the plan number
    // right-aligned in six, 30 characters in all.
    EXPECT_EQ(berichte, QStringList{u"DISPO     100|DISPA-1                      2"_s});
    EXPECT_EQ(planFeld(2, "text").toString(), u"Zweiter, gedruckt"_s) << "stored before the print";
    EXPECT_TRUE(env.text(u"toRepoSeek"_s).isEmpty());
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_P(Beplankost, AnlagenSpeichertEinmalUndOeffnetDenDialogFuerDiesenPlan)
{
    laufen([&](Plankosten &f) {
        f.txtText->setPlainText(u"Mit Foto"_s);
        // The attachment dialog needs a plan number, so a new plan is stored first and the mask
        // switches to editing it. The second call below therefore updates plan 4 instead of adding
        // plan 5.
        f.Anlagen();
        EXPECT_EQ(f.cModus, u"B"_s);
        EXPECT_EQ(f.cPlan_nr, u"     4"_s);
        f.txtText->setPlainText(u"Mit Foto 2"_s);
        f.Anlagen();
    });
    EXPECT_EQ(geoeffnet, (QStringList{u"veanlagen(AUFTANFRPLAN,true,A-1                 ,4)"_s,
                                      u"veanlagen(AUFTANFRPLAN,true,A-1                 ,4)"_s}));
    EXPECT_EQ(plaene().size(), 5) << "no second plan";
    EXPECT_EQ(planFeld(4, "text").toString(), u"Mit Foto 2"_s);
}

TEST_P(Beplankost, TerminUndStatusAendernDieMarkiertenPlaene)
{
    laufen([&](Plankosten &f) {
        // Needed so that done plan 3 can be marked as row 2.
        f.chkErledigt->setChecked(true);
        // nothing marked: nothing changes
        markieren(f, {});
        // The layout the form expects from the date dialog: first day, hyphen, last day, each as
        // dd.MM.yyyy, 21 characters together.
        antwort = u"01.04.2026-03.04.2026"_s;
        f.Termin();
        // a done plan among the marked keeps its dates
        markieren(f, {0, 2});
        f.Termin();
        // the dialog cancelled
        antwort.clear();
        // An empty answer stands for a cancelled dialog; both calls must leave dates and status
        // alone.
        f.Termin();
        f.Status();
        markieren(f, {1, 2});
        antwort = u"7"_s;
        f.Status();
    });
    // Three calls of Termin and two of Status give five dialogs. The dialog opens even with no row
    // marked or when it is then cancelled, so only the stored plans show whether something
    // changed.
    EXPECT_EQ(geoeffnet, (QStringList{u"veauftplte()"_s, u"veauftplte()"_s, u"veauftplte()"_s, u"veauftplab()"_s,
                                      u"veauftplab()"_s}));
    // Plan 3 kept its day under Termin but went from status 9 to 7 under Status: being done
    // protects the dates, not the status.
    EXPECT_EQ(plaene(), (QStringList{u"A-1|1|1|01.04.|03.04.|Erster\r\nPlan"_s, u"A-1|2|7|18.03.|20.03.|Zweiter"_s,
                                     u"A-1|3|7||01.03.|Fertig"_s, u"B-2|2|1|||Anderer Auft"_s}));
    EXPECT_EQ(toAwKey(), QString());
}

// An answer of the date dialog that is not of its layout changes no plan
// (it used to clear the end day) and says why.
TEST_P(Beplankost, EinUnvollstaendigerTerminAendertNichts)
{
    const QStringList vorher = plaene();
    laufen([&](Plankosten &f) {
        markieren(f, {0});
        // Only the first day, 10 of the 21 characters.
        antwort = u"01.04.2026"_s;
        f.Termin();
    });
    EXPECT_EQ(plaene(), vorher);
    const QStringList b = boxes();
    ASSERT_EQ(b.size(), 1);
    EXPECT_TRUE(b.at(0).startsWith(u"Der Termin \"01.04.2026\" ist zu kurz"_s)) << b.at(0).toStdString();
    EXPECT_EQ(toAwKey(), QString());
}

TEST_P(Beplankost, LoeschenEntferntGenauDiesenPlanUndEinAbgewiesenesSchreibenNichts)
{
    const QStringList vorher = plaene();
    laufen([&](Plankosten &f) {
        laden(f, 1);
        interaction().answer(Answer::No);
        f.Loeschen();
        EXPECT_EQ(f.cModus, u"B"_s);

        // the second table of the delete is gone: nothing is deleted
        vz::db::setTestHook([this, einmal = std::make_shared<bool>(true)](const char *p) {
            // Fires at the first report of a written table inside the delete and then stays quiet.
            // The flag sits in a shared pointer because the lambda is not mutable and its captures
            // could not be changed otherwise.
            if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && *einmal) {
                *einmal = false;
                // Runs on the form's own connection in the middle of the delete, so the next
                // statement no longer finds auftplan. Both engines can roll back such a rename, so
                // the failed delete brings back the table name together with the rows, and the
                // second attempt below works on intact tables.
                EXPECT_TRUE(programm->execute(vz::db::Query(u"ALTER TABLE {auftplan} RENAME TO weg"_s)).ok());
            }
        });
        interaction().answer(Answer::Yes);
        f.Loeschen();
        vz::db::setTestHook({});
        EXPECT_EQ(f.cModus, u"B"_s) << "the mask keeps the plan";
        EXPECT_EQ(f.oleListe->ListCount(), 2);
        interaction().answer(Answer::Yes);
        f.Loeschen();
        EXPECT_EQ(f.cModus, u"N"_s);
        EXPECT_EQ(f.oleListe->ListCount(), 1);
    });
    QStringList nachher = vorher;
    // Index 1 is A-1/2, the plan loaded from row 1.
    nachher.removeAt(1);
    EXPECT_EQ(plaene(), nachher);
    // Plan 2 of B-2 keeps its rows in both dependent tables, so the delete goes by order and plan
    // number together.
    EXPECT_EQ(schluessel(u"auftanla"_s), QStringList{u"B-2/2"_s});
    EXPECT_EQ(schluessel(u"auftplar"_s), QStringList{u"B-2/2"_s});
    EXPECT_EQ(env.text(u"mobil_ExportEinzeln"_s), u"E Auftkopf Auftplan"_s);
}

TEST_P(Beplankost, EinAbgewiesenesSpeichernLaesstDieTabellenUndDieMaske)
{
    ablehnen(u"auftplan"_s, u"INSERT"_s);
    laufen([&](Plankosten &f) {
        f.txtText->setPlainText(u"Wird abgewiesen"_s);
        f.Speichern();
        EXPECT_EQ(f.txtText->toPlainText(), u"Wird abgewiesen"_s);
        EXPECT_EQ(f.cModus, u"N"_s);
        EXPECT_EQ(f.oleListe->ListCount(), 2);
        // The mask is left untouched between the two saves: the text refused the first time is
        // what gets stored now, under number 4, so the refused attempt used up no number.
        ablehnenBeenden();
        f.Speichern();
    });
    ASSERT_FALSE(boxes().isEmpty()) << "the refusal is reported";
    const QStringList p = plaene();
    ASSERT_EQ(p.size(), 5);
    EXPECT_EQ(p.at(3), u"A-1|4|1|16.03.|16.03.|Wird abgewie"_s);
}

TEST_P(Beplankost, AbbrechenLaesstDieCursorDesOeffnersWieSieWaren)
{
    // the opener holds the plans buffered, standing on a row
    auto c = programm->use(u"auftplan"_s, u"auftplan"_s,
                           vz::db::CursorOptions::ordered(u"auftplan_1"_s, vz::db::Buffering::Table));
    ASSERT_TRUE(c);
    ASSERT_TRUE((*c)->first());
    // Moves off the first row, so that a form which merely returned to the top would be noticed.
    ASSERT_TRUE((*c)->skip());
    const qint64 zeile = (*c)->recno();
    laufen([&](Plankosten &f) {
        EXPECT_TRUE(programm->cursor(u"teba"_s)) << "opened for the text blocks";
        laden(f, 0);
        f.txtText->setPlainText(u"nicht gespeichert"_s);
        f.Abbrechen();
    });
    // The same cursor object is still open, not a reopened one; its row and its buffer are checked
    // next, since a table-buffered cursor could also carry unsaved changes back to the opener.
    EXPECT_EQ(programm->cursor(u"auftplan"_s), *c);
    EXPECT_EQ((*c)->recno(), zeile);
    EXPECT_FALSE((*c)->hasChanges());
    EXPECT_FALSE(programm->cursor(u"teba"_s)) << "what the form opened it closes";
    EXPECT_TRUE(programm->cursor(u"curTempPlan"_s)) << "the working cursors stay";
    EXPECT_EQ(planFeld(1, "text").toString(), u"Erster\r\nPlan"_s);
}

TEST_P(Beplankost, BudgetsUndRestbudgetsNurBeiInstallation143)
{
    env.set(u"plz"_s, u"143"_s);
    // The form finds the rest budgets by object name among the opener's children and reads them
    // from their German text: "1.234,50 €" becomes 1234.5 and "-20,00 €" becomes -20.
    auto *rest = new QLabel(u"1.234,50 €"_s);
    rest->setObjectName(u"getRest"_s);
    auto *restMat = new QLabel(u"-20,00 €"_s);
    restMat->setObjectName(u"getRestMat"_s);
    QWidget karte;
    // The widget owns the labels from here on and deletes them, so the test does not.
    rest->setParent(&karte);
    restMat->setParent(&karte);
    bool gelaufen = false;
    runner.onForm(u"beplankost"_s, [&](vz::ui::Form &form) {
        gelaufen = true;
        auto &f = dynamic_cast<Plankosten &>(form);
        for (auto *b : f.getBudget)
            EXPECT_TRUE(b->isEnabled());
        EXPECT_DOUBLE_EQ(Plankosten::zahlLesen(f.getRest), 1234.5);
        EXPECT_DOUBLE_EQ(Plankosten::zahlLesen(f.getRestMat), -20.0);
        // Entry 3 of the budget fields is the one stored in ematplanbg.
        Plankosten::zahlZeigen(f.getBudget[3], 75.0);
        f.Speichern();
    });
    vz::kl::oeffneForm(u"bePlanKost"_s, {QVariant::fromValue<QObject *>(&karte), u"A-1"_s.leftJustified(20)});
    EXPECT_TRUE(gelaufen);
    EXPECT_DOUBLE_EQ(planFeld(4, "ematplanbg").toDouble(), 75.0);
}

TEST_P(Beplankost, TextbausteineWerdenAngehaengtUndLeserechteSperrenWasSchreibt)
{
    laufen([&](Plankosten &f) {
        f.txtText->setPlainText(u"Bitte: "_s);
        // Three keys of ten characters each, in the order chosen. T2 gives "schneiden", T1 gives
        // "Hecke " with its trailing blank kept, and T9 has no text block.
        antwort = u"T2        T1        T9        "_s;
        QMouseEvent rechts(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                           Qt::NoModifier);
        // A text edit gets its mouse events through the viewport, so the press is sent there.
        // sendEvent() returns after it has been handled, which is why the event may live on the
        // stack.
        QApplication::sendEvent(f.txtText->viewport(), &rechts);
        EXPECT_EQ(f.txtText->toPlainText(), u"Bitte: schneidenHecke "_s) << "in the order chosen, unknown ones left out";
        EXPECT_TRUE(f.butSpeichern->isEnabled());
    });
    EXPECT_EQ(geoeffnet.size(), 1);
    EXPECT_TRUE(geoeffnet.value(0).startsWith(u"totebaaw("_s));

    // read-only rights: only the list, the done filter, Neu and Abbrechen
    ASSERT_TRUE(programm->execute(vz::db::Query(u"INSERT INTO {glprog} (typ, name, byte) VALUES (?, ?, ?)"_s,
                                                {u"PROG"_s, u"BEPLANKOST"_s, 93})));
    // Set between two openings: the first run above had Speichern enabled, the next one must start
    // locked.
    env.set(u"rechteprog"_s, QString(254, u'1'));
    laufen([&](Plankosten &f) {
        for (cmdbutton *b : {f.butSpeichern, f.butDrucken, f.butLoeschen, f.butTermin, f.butStatus, f.butAnlagen})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(f.butNeu->isEnabled());
        EXPECT_TRUE(f.butAbbrechen->isEnabled());
        // Loading a plan normally enables Anlagen; under read-only rights it must not switch the
        // button back on.
        laden(f, 0);
        EXPECT_FALSE(f.butAnlagen->isEnabled());
        EXPECT_EQ(f.cModus, u"B"_s) << "plans are still shown";
    });
}

// Runs each test above once per engine, so an expectation has to hold on both, including padding
// and empty dates.
INSTANTIATE_TEST_SUITE_P(Engines, Beplankost, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
