// The month overview vepeab on both engines, offscreen: the person list with
// its figures, status texts and red rows, " nur abweichende", the period
// limit, the default period and its label, the filter presets and the
// disabled panel of a user linked to a person, page "Einzelperson" with its
// day rows and sums, both layouts printed to PDF whose text holds the figures
// (one above 999 hours), a missing layout; the year-end calls without a
// window: the period close, and the working-time year-end that starts the
// preprocessing only after its booking was saved, refused with a read-only
// right.

#include "forms/zeit/vepeab.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/report/paint.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glfenster.h"
#include "tests/support/formdatentest.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"
#include "tests/support/environment.h"

#include <QRegularExpression>
#include <QTabWidget>

using namespace vz;
using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// Tests the month overview from stored minutes up to what the user sees, prints or books. The
// helpers build seed rows for three persons, and the fixture loads them with the table dictionary,
// fixes the clock and collects printed documents instead of showing them. Most tests open the
// form, click in its lists and compare cells, while the year-end tests call prepare() without a
// window and read the database afterwards. Other forms are replaced by registered functions that
// record their arguments. These functions, the clock and the preview hook are shared state, so
// they have to be cleared after a test.
db::RowValues R(std::initializer_list<std::pair<const char *, QVariant>> paare)
{
    db::RowValues r;
    for (const auto &[feld, wert] : paare)
        r.insert(QString::fromLatin1(feld), wert);
    return r;
}

// Builds one stored time value; minutes are the unit here, and the form shows them divided by 60.
db::RowValues wert(const char *pers, const QDate &d, const char *konto, double minuten)
{
    return R({{"pers_nr", QString::fromLatin1(pers)}, {"datum", d}, {"zkto_nr", QString::fromLatin1(konto)},
              {"wert", minuten}, {"status", 1}});
}

class Vepeab : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Built once and kept static, because the caller gets a bare pointer into this text and it
        // has to stay valid after the return.
        static const QByteArray text = [] {
            QByteArray t;
            for (const char *name : {"glprog", "glregr", "glrepo", "pers", "zeitwert", "zeit", "zpla", "zeitperi", "info",
                                     "zkto", "zktosumm", "ztag", "zmod", "zmodtage", "zson", "zkal", "tepekopf", "tepe",
                                     "firm", "pegp", "logp"}) {
                QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(QLatin1String(name)));
                // ADD_FAILURE is used because the lambda returns a value, and the ASSERT macros
                // work only in functions returning void.
                if (!f.open(QIODevice::ReadOnly))
                    ADD_FAILURE() << "dictionary file missing: " << name;
                // The added line break keeps the last line of one dictionary file from running
                // into the first line of the next.
                t += f.readAll() + '\n';
            }
            return t;
        }();
        return text.constData();
    }
    QList<db::SeedRows> seeds() const override
    {
        // Without a leaving date the field gets an invalid date, which marks a person who is still
        // employed. P3 left on 31 January, before the open period, and P2 belongs to the other
        // works W2.
        auto person = [](const char *nr, const char *name, const char *werk, const QDate &aus = {}) {
            return R({{"pers_nr", QString::fromLatin1(nr)}, {"name1", QString::fromUtf8(name)}, {"name2", u"Vorname"_s},
                      {"eindat", QDate(2020, 1, 1)}, {"ogr3", QString::fromLatin1(werk)}, {"ausdat", aus}});
        };
        QList<db::SeedRows> out;
        out.append({u"pers"_s,
                    {person("P1", "Zett", "W1"), person("P2", "Ypsilon", "W2"), person("P3", "Weg", "W1", QDate(2026, 1, 31))}});
        // The open period is March 2026 and the last preprocessing was on 16 March; the year-end
        // tests check how these dates move.
        out.append({u"info"_s, {R({{"name1", u"Bauhof"_s}, {"pvondat", QDate(2026, 3, 1)}, {"pbisdat", QDate(2026, 3, 31)},
                                   {"bvondatum", QDate(2026, 3, 1)}, {"vvdat", QDate(2026, 3, 16)},
                                   {"jaabdatum", QDate(2026, 12, 31)}, {"plz", 102}})}});
        // These rows tell which accounts a sum adds up: 0200 goes into the additional hours and
        // 0301 into the missing ones.
        out.append({u"zktosumm"_s, {R({{"zkto_nr", u"SUM_MEHR"_s}, {"beweg", u"+0200"_s}}),
                                    R({{"zkto_nr", u"SUM_FEHL"_s}, {"beweg", u"+0301"_s}})}});
        // P1 owes 480 minutes, worked 450 and misses 30. His balance is the 600 carried over less
        // 30, which makes 570 minutes or 9,50 hours. P2 works exactly his 480 and gets 61200
        // minutes, or 1020 hours, to test the width of the columns.
        out.append({u"zeitwert"_s,
                    {wert("P1", QDate(2026, 3, 1), "VORTRAG", 600), wert("P1", QDate(2026, 3, 2), "1200", 480),
                     wert("P1", QDate(2026, 3, 2), "0100", 450), wert("P1", QDate(2026, 3, 2), "0301", 30),
                     wert("P1", QDate(2026, 3, 2), "SALDO", -30), wert("P2", QDate(2026, 3, 2), "1200", 480),
                     wert("P2", QDate(2026, 3, 2), "0100", 480), wert("P2", QDate(2026, 3, 3), "0200", 61200),
                     wert("P3", QDate(2026, 3, 2), "1200", 480)}});
        return out;
    }

    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        vz::Clock::setFixed(QDateTime(QDate(2026, 3, 19), QTime(8, 0)));
        env.set(u"listenpfad"_s, sourceRoot() + u"/listen/"_s);
        // The user starts out limited to works W1; tests that need P2 in the standard list set
        // this to "*".
        env.set(u"User_Firm_nr"_s, u"W1"_s);
        // The hook keeps a copy of each document and captures this fixture, so it must be removed
        // before the fixture is gone.
        frmbasisform::setBerichtsvorschau([this](const vz::report::Document &d, QWidget *) { vorschau.append(d); });
        glSetFormtabelle({&vz::kl::oeffneForm, &vz::kl::formAngemeldet});
    }
    void TearDown() override
    {
        glSetFormtabelle({});
        vz::kl::formAnmelden(u"vepevove"_s, {});
        frmbasisform::setBerichtsvorschau({});
        vz::test::restoreTestClock();
        FormDatenTest::TearDown();
    }

    // Reads one column over all rows, top to bottom, so that a single comparison checks content,
    // order and number of rows.
    static QStringList spalte(olelistbox *l, int s)
    {
        QStringList out;
        for (int z = 0; z < l->ListCount(); ++z)
            out.append(l->CellText(z, s));
        return out;
    }
    // Turns the newest printed document into a PDF and reads its text back, so the checks see what
    // is on paper. It needs the tool pdftotext; with nothing printed the text is empty.
    QString pdfText()
    {
        if (vorschau.isEmpty())
            return {};
        const QString pdf = arbeit.file(u"vorschau.pdf"_s);
        EXPECT_TRUE(vz::report::writePdf(vorschau.back(), pdf).ok());
        // "-layout" keeps the columns of a line together, and the final "-" sends the text to
        // standard output, where it is picked up.
        const ToolRun r = runTool(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}, arbeit.path());
        EXPECT_TRUE(r.found) << "pdftotext is needed";
        return QString::fromUtf8(r.output);
    }
    // Reads the first row of a query as one text, with the fields joined by "|" and dates in ISO
    // form. No row, or a failed query, gives an empty text.
    QString gespeichert(const char *sql, const QVariantList &werte = {})
    {
        auto r = programm->query(db::Query(QString::fromUtf8(sql), werte));
        if (!r || r->rows.isEmpty())
            return {};
        QStringList t;
        for (const QVariant &v : r->rows.front())
            t.append(v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString().trimmed());
        return t.join(u'|');
    }

    // In the order of printing, so the newest document is the last.
    QList<vz::report::Document> vorschau;
    TempDir arbeit;
};

} // namespace

TEST_P(Vepeab, ListsThePersonsOfTheOpenPeriodWithTheirFigures)
{
    env.set(u"User_Firm_nr"_s, u"*"_s);
    vepeab f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Monatsübersicht"_s);
    // Nothing was passed to the form, so the period comes from the dates stored in info.
    EXPECT_EQ(f.vondatum, QDate(2026, 3, 1));
    EXPECT_EQ(f.bisdatum, QDate(2026, 3, 31));
    EXPECT_EQ(f.labPeriode->text(), u"offene Periode: März 2026"_s);
    // the person who has left is not listed under "Standard"
    EXPECT_EQ(spalte(f.lstPersonen, 8), (QStringList{u"P1"_s, u"P2"_s}));
    // Zett stands before Ypsilon, so the list is not sorted by name.
    EXPECT_EQ(spalte(f.lstPersonen, 1), (QStringList{u"Zett Vorname"_s, u"Ypsilon Vorname"_s}));
    // The status shows the missing time: 30 minutes on 0301 give 0,50 for P1. The large value on
    // 0200 does not count as a deviation for P2.
    EXPECT_EQ(spalte(f.lstPersonen, 2), (QStringList{u"abweichend    0,50"_s, u"OK"_s}));
    EXPECT_EQ(spalte(f.lstPersonen, 3), (QStringList{u"  8,00 "_s, u"  8,00 "_s}));
    EXPECT_EQ(spalte(f.lstPersonen, 4), (QStringList{u"  7,50 "_s, u"  8,00 "_s}));
    EXPECT_EQ(spalte(f.lstPersonen, 5), (QStringList{u"  9,50 "_s, u"  0,00 "_s}));
    EXPECT_EQ(spalte(f.lstPersonen, 6), (QStringList{u"  0,00 "_s, u"1.020,00 "_s})) << "wide enough for any figure";
    EXPECT_EQ(spalte(f.lstPersonen, 9), (QStringList{u".f."_s, u".f."_s}));
    EXPECT_EQ(f.lstPersonen->ListForeColor(0), QColor(255, 0, 0));
    EXPECT_NE(f.lstPersonen->ListForeColor(1), QColor(255, 0, 0));
    // Opening already selects the first person. The selection counts from 1, while the rows of the
    // list count from 0.
    EXPECT_EQ(f.cpers_nr, u"P1"_s);
    EXPECT_EQ(f.nselected, 1);
    EXPECT_TRUE(f.Page2->isEnabled());

    // " nur abweichende"
    f.chkAbweichend->setChecked(true);
    // The check box takes effect with this click, when the list is read again; P2 is "OK" and
    // drops out.
    klicken(f.butAktualisieren);
    EXPECT_EQ(spalte(f.lstPersonen, 8), QStringList{u"P1"_s});

    // page "Einzelperson" of the second person
    f.chkAbweichend->setChecked(false);
    klicken(f.butAktualisieren);
    zeileKlicken(f.lstPersonen, 1);
    EXPECT_EQ(f.cpers_nr, u"P2"_s);
    f.Pageframe1->setCurrentWidget(f.Page2);
    // Lets the pending events of the page change run before the fields of the page are read.
    QApplication::processEvents();
    EXPECT_EQ(f.txtName->wert().toString().trimmed(), u"Ypsilon Vorname"_s);
    // One row for each day of March, with or without values, so row 1 is the second of the month.
    ASSERT_EQ(f.lstTage->ListCount(), 31);
    EXPECT_EQ(f.lstTage->CellText(1, 1), u"02.03.2026"_s);
    EXPECT_EQ(f.lstTage->CellText(1, 2), u"Mo"_s);
    EXPECT_EQ(f.lstTage->CellText(1, 10), u"20260302"_s);
    EXPECT_EQ(f.txtSoll->wert().toString().trimmed(), u"8,00"_s);
    // The field shows the figure without the thousands point that the list uses.
    EXPECT_EQ(f.txtMehr->wert().toString().trimmed(), u"1020,00"_s);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

TEST_P(Vepeab, ThePeriodHasAtMost31DaysAndFollowsTheFields)
{
    // Only the end date is passed; the form starts the period on the first day of that month.
    vepeab f({false, QDate(2026, 1, 31), u"Alle"_s, QString()});
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.vondatum, QDate(2026, 1, 1));
    EXPECT_EQ(f.labPeriode->text(), QString()) << "no label with a date passed";
    EXPECT_EQ(f.lstPersonen->ListCount(), 2);
    // 1 January to 1 February is 32 days, as both ends count, so the limit is passed by one day.
    f.getBis->getDatum->setDatum(QDate(2026, 2, 1));
    klicken(f.butAktualisieren);
    EXPECT_EQ(boxen(), QStringList{u"Sie können maximal 31 Tage bearbeiten!"_s});
    // The old rows must go, because they no longer match the dates in the fields; the refused date
    // itself stays in the form.
    EXPECT_EQ(f.lstPersonen->ListCount(), 0);
    EXPECT_EQ(f.bisdatum, QDate(2026, 2, 1));
}

TEST_P(Vepeab, FilterPresetsAndTheUserLinkedToAPerson)
{
    struct Fall {
        const char *wahl;
        const char *schluessel;
        QStringList personen;
    } const faelle[] = {
        {"Einzeln", "P3", {u"P3"_s}}, // left, but passed by itself
        {"Betrieb", "W1", {u"P1"_s}},
        {"Standard", "", {u"P1"_s}},
        {"Alle", "", {u"P1"_s, u"P2"_s}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.wahl);
        vepeab f({false, QDate(2026, 3, 31), QString::fromLatin1(fall.wahl), QString::fromLatin1(fall.schluessel)});
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(f.Suchenorgform1->wahl(), QString::fromLatin1(fall.wahl));
        EXPECT_EQ(spalte(f.lstPersonen, 8), fall.personen);
        EXPECT_TRUE(f.Suchenorgform1->isEnabled());
        // Each form is closed before the next case opens its own.
        EXPECT_TRUE(f.Verlassen());
    }
    // The number has to be set before the form opens. P2 belongs to W2 and is listed although the
    // user is set to W1.
    env.set(u"user_pers_nr"_s, u"P2"_s);
    vepeab f({false, QDate(2026, 3, 31), u"Einzeln"_s, u"P2"_s});
    f.programm = u"VR_PLANUNG"_s;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_FALSE(f.Suchenorgform1->isEnabled());
    EXPECT_EQ(spalte(f.lstPersonen, 8), QStringList{u"P2"_s});
}

TEST_P(Vepeab, AfterADayFormTheDayAndThePersonsRowAreComputedAgain)
{
    env.set(u"User_Firm_nr"_s, u"*"_s);
    QList<QVariantList> aufrufe;
    // the day form stores missing time of 60 minutes for the day
    vz::kl::formAnmelden(u"vepersta"_s, [&](const QVariantList &a) {
        aufrufe.append(a);
        VZ_ASSERT_OK(programm->execute(db::Query(
            u"INSERT INTO {zeitwert} (\"pers_nr\", \"datum\", \"zkto_nr\", \"wert\") VALUES (?, ?, '0301', 60)"_s,
            {a.value(0), a.value(1)})));
    });
    vz::kl::formAnmelden(u"beperszkto"_s, [&](const QVariantList &a) { aufrufe.append(a); });
    vepeab f;
    ASSERT_TRUE(oeffnen(f));
    zeileKlicken(f.lstPersonen, 1);
    f.Pageframe1->setCurrentWidget(f.Page2);
    QApplication::processEvents();
    ASSERT_EQ(f.cpers_nr, u"P2"_s);
    // Row 3 is 4 March, as the rows start with the first at 0. The 60 minutes stored by the call
    // appear as 1,00 in the day row, in the sum and in the person's row.
    zeileDoppelklicken(f.lstTage, 3);
    ASSERT_EQ(aufrufe.size(), 1);
    EXPECT_EQ(aufrufe[0], (QVariantList{u"P2"_s, QDate(2026, 3, 4)}));
    EXPECT_EQ(f.lstTage->CellText(3, 3), u"Abweichend    1,00 "_s);
    EXPECT_EQ(f.lstTage->ListForeColor(3), QColor(255, 0, 0));
    EXPECT_EQ(f.txtFehl->wert().toString().trimmed(), u"1,00"_s);
    EXPECT_EQ(f.lstPersonen->CellText(1, 2), u"abweichend    1,00"_s);
    EXPECT_EQ(f.lstPersonen->ListForeColor(1), QColor(255, 0, 0));
    EXPECT_EQ(f.lstPersonen->CellText(0, 2), u"abweichend    0,50"_s) << "the other rows stay";

    // the shortcut menu's "Zuschläge Tag"
    imKurzmenue(Qt::Key_Z);
    // The key for the menu is prepared beforehand, as the menu opens during this click. Row 5 is 6
    // March.
    zeileKlicken(f.lstTage, 5, Qt::RightButton);
    ASSERT_EQ(aufrufe.size(), 2);
    EXPECT_EQ(aufrufe[1], (QVariantList{u"P2"_s, QDate(2026, 3, 6), QString(), 0}));
    // Both functions refer to the local list of calls, and TearDown does not remove them, so they
    // have to go before the test ends.
    vz::kl::formAnmelden(u"vepersta"_s, {});
    vz::kl::formAnmelden(u"beperszkto"_s, {});
}

TEST_P(Vepeab, BothLayoutsPrintTheComputedFigures)
{
    env.set(u"User_Firm_nr"_s, u"*"_s);
    vepeab f;
    ASSERT_TRUE(oeffnen(f));
    // This layout prints the list of persons; "EINZEL" further down needs a selected person and
    // his page.
    ASSERT_TRUE(f.uebersichtdrucken(u"GESAMT"_s)) << boxen().join(u" | "_s).toStdString();
    const QString gesamt = pdfText();
    EXPECT_TRUE(gesamt.contains(u"Monatsübersicht"_s)) << gesamt.toStdString();
    EXPECT_TRUE(gesamt.contains(u"Zett Vorname"_s));
    EXPECT_TRUE(gesamt.contains(u"1.020,00"_s)) << "above 999 hours" << gesamt.toStdString();
    EXPECT_TRUE(gesamt.contains(u"9,50"_s));
    EXPECT_TRUE(gesamt.contains(u"01.03.2026 bis 31.03.2026"_s));

    zeileKlicken(f.lstPersonen, 0);
    f.Pageframe1->setCurrentWidget(f.Page2);
    QApplication::processEvents();
    ASSERT_TRUE(f.uebersichtdrucken(u"EINZEL"_s));
    const QString einzel = pdfText();
    EXPECT_TRUE(einzel.contains(u"Monatsübersicht Mitarbeiter"_s)) << einzel.toStdString();
    EXPECT_TRUE(einzel.contains(u"02.03.2026"_s));
    // The number of blanks depends on how the text is placed in the PDF, so the pattern accepts
    // one or more.
    EXPECT_TRUE(einzel.contains(QRegularExpression(u"Abweichend +0,50"_s))) << einzel.toStdString();
    EXPECT_TRUE(einzel.contains(u"Zett Vorname"_s));
    // The balance of the day, -30 minutes, without the 600 carried over.
    EXPECT_TRUE(einzel.contains(u"-0,50"_s));

    // a missing layout
    env.set(u"listenpfad"_s, arbeit.path() + u"/"_s);
    // The list path now leads to the temporary folder, which holds no layouts. The count shows
    // that the failed call produced no document.
    const int vorher = int(vorschau.size());
    EXPECT_FALSE(f.uebersichtdrucken(u"GESAMT"_s));
    EXPECT_EQ(vorschau.size(), vorher);
    // last() must not be called on an empty list, so the test stops here if no message came.
    ASSERT_FALSE(boxen().isEmpty());
    EXPECT_TRUE(boxen().last().startsWith(u"Die Liste '"_s));
    EXPECT_TRUE(boxen().last().endsWith(u"std_uepersmoges.frx' ist nicht vorhanden!"_s)) << boxen().last().toStdString();
}

TEST_P(Vepeab, TheYearEndCallClosesThePeriodWithoutAWindow)
{
    vepeab f({true, QDate(2026, 3, 31), QString(), QString()});
    // All the work happens inside prepare(), and false is the normal result here, not a sign of
    // failure.
    EXPECT_FALSE(f.prepare()) << "the form is not shown";
    EXPECT_EQ(gespeichert("SELECT \"pvondat\", \"pbisdat\", \"bvondatum\" FROM {info}"),
              u"2026-04-01|2026-04-30|2026-04-01"_s);
    // The closing balance becomes the amount carried into April: 600 - 30 = 570 minutes, dated on
    // the first day of the new period.
    EXPECT_EQ(gespeichert("SELECT \"wert\" FROM {zeitwert} WHERE \"pers_nr\" = 'P1' AND \"zkto_nr\" = 'VORTRAG' AND "
                          "\"datum\" = ?",
                          {QDate(2026, 4, 1)}),
              u"570"_s);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

TEST_P(Vepeab, TheWorkingTimeYearEndStartsThePreprocessingOnlyAfterItsBooking)
{
    // The clock moves into the new year, so that the year ending on 31 December 2026 lies in the
    // past.
    vz::Clock::setFixed(QDateTime(QDate(2027, 1, 4), QTime(8, 0)));
    env.set(u"zess"_s, u"99"_s);
    int laeufe = 0;
    // Counts only calls whose third argument is true, the automatic start; value() gives an
    // invalid variant for a missing argument, which counts as 0.
    vz::kl::formAnmelden(u"vepevove"_s, [&](const QVariantList &a) { laeufe += a.value(2).toBool() ? 1 : 0; });
    // without JAZVOR: nothing booked, no preprocessing
    interaction().answer(Answer::Yes);
    {
        // The fifth argument asks for the working-time year-end instead of the period close. The
        // answer to its question is queued beforehand, and the block ends the form before the
        // results are read.
        vepeab f({true, QDate(2026, 12, 31), u"Alle"_s, QString(), true});
        EXPECT_FALSE(f.prepare());
    }
    EXPECT_EQ(laeufe, 0);
    EXPECT_TRUE(boxen().last().startsWith(u"JAZVOR ist nicht als Zeitkonto angelegt."_s));
    EXPECT_EQ(gespeichert("SELECT \"vvdat\" FROM {info}"), u"2026-03-16"_s);

    // with it, but the save fails: nothing moves, no preprocessing
    VZ_ASSERT_OK(programm->execute(db::Query(u"INSERT INTO {zkto} (\"zkto_nr\", \"bez\") VALUES ('JAZVOR', 'Jahr')"_s)));
    const bool sqlite = engine() == db::Engine::Sqlite;
    // The trigger refuses any update of info, so the save breaks in the database itself.
    // PostgreSQL needs a function for this, while SQLite takes the statement directly in the
    // trigger.
    if (sqlite)
        otherWorkstationExec(u"CREATE TRIGGER nein BEFORE UPDATE ON \"info\" BEGIN SELECT RAISE(ABORT, 'abgewiesen'); END"_s);
    else {
        otherWorkstationExec(u"CREATE FUNCTION nein() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                             "'abgewiesen'; END $$"_s);
        otherWorkstationExec(u"CREATE TRIGGER nein BEFORE UPDATE ON \"info\" FOR EACH ROW EXECUTE FUNCTION nein()"_s);
    }
    interaction().answer(Answer::Yes);
    {
        vepeab f({true, QDate(2026, 12, 31), u"Alle"_s, QString(), true});
        EXPECT_FALSE(f.prepare());
    }
    EXPECT_EQ(laeufe, 0);
    EXPECT_EQ(gespeichert("SELECT \"vvdat\" FROM {info}"), u"2026-03-16"_s);
    // The empty text means that no row was left behind: a failed save keeps neither the new date
    // nor the booked values.
    EXPECT_EQ(gespeichert("SELECT \"wert\" FROM {zeitwert} WHERE \"zkto_nr\" = 'JAZVOR'"), QString());
    // The trigger has to go before the next run, or that save would fail too. PostgreSQL also
    // wants the table's name.
    otherWorkstationExec(sqlite ? u"DROP TRIGGER nein"_s : u"DROP TRIGGER nein ON \"info\""_s);

    // booked, then the preprocessing
    interaction().answer(Answer::Yes);
    {
        vepeab f({true, QDate(2026, 12, 31), u"Alle"_s, QString(), true});
        EXPECT_FALSE(f.prepare());
    }
    // The count rises from 0 to 1 only now, so neither of the two failed runs started the
    // preprocessing.
    EXPECT_EQ(laeufe, 1);
    EXPECT_EQ(boxen().last(), u" Die Jahresarbeitszeitkonten wurden gebucht und berechnet!"_s);
    EXPECT_EQ(gespeichert("SELECT \"vvdat\" FROM {info}"), u"2026-12-31"_s);
    // The same 600 - 30 = 570 minutes as in the period close, here booked on the year account.
    EXPECT_EQ(gespeichert("SELECT \"wert\" FROM {zeitwert} WHERE \"pers_nr\" = 'P1' AND \"zkto_nr\" = 'JAZVOR'"), u"570"_s);
    EXPECT_TRUE(logbook().join(u'\n').contains(u"Jahresabschluß Arbeitzeitkonten:"_s));

    // a read-only right: the framework's message, nothing done
    env.set(u"rechteprog"_s, QString(254, u'1'));
    VZ_ASSERT_OK(programm->execute(
        db::Query(u"INSERT INTO {glprog} (\"typ\", \"name\", \"byte\") VALUES ('PROG', 'VEPEAB', 1)"_s)));
    {
        // No answer is queued this time, because the missing right ends the call before the
        // question.
        vepeab f({true, QDate(2026, 12, 31), u"Alle"_s, QString(), true});
        EXPECT_FALSE(f.prepare());
    }
    // Still 1 from the run before, so the refused call started nothing.
    EXPECT_EQ(laeufe, 1);
    EXPECT_EQ(boxen().last(), u"Sie haben keine Berechtigung für diesen Programmteil !"_s);
}

// Tests of this suite defined further down are included too, because the engines are applied when
// the test program starts.
INSTANTIATE_TEST_SUITE_P(Engines, Vepeab, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres), engineName);

TEST_P(Vepeab, ThePersonListsMenuHandsThePersonsRowToItsMonthOverview)
{
    env.set(u"User_Firm_nr"_s, u"*"_s);
    QList<QVariantList> aufrufe;
    vz::kl::formAnmelden(u"bemopers"_s, [&](const QVariantList &a) { aufrufe.append(a); });
    vepeab f;
    ASSERT_TRUE(oeffnen(f));
    // Prepared before the right click, since the menu opens and takes its key within that click.
    imKurzmenue(Qt::Key_M);
    zeileKlicken(f.lstPersonen, 1, Qt::RightButton);
    ASSERT_EQ(aufrufe.size(), 1);
    // the period's first day, the new flag, the session and the person's row:
    // the name in column 1 and the number in column 8, as the month overview
    // of the person reads them
    EXPECT_EQ(aufrufe[0].value(0).toDate(), f.vondatum);
    EXPECT_EQ(aufrufe[0].value(1), QVariant(true));
    const QVariantList zeile = aufrufe[0].value(3).toList();
    // The row leaves out column 0 of the list: columns 1 to 8 arrive as entries 0 to 7, so the
    // number from column 8 is found at entry 7.
    ASSERT_EQ(zeile.size(), 8);
    EXPECT_EQ(zeile[7].toString(), u"P2"_s);
    // With nothing selected the index below would be -1, so the test stops here in that case.
    ASSERT_GT(f.nselected, 0);
    EXPECT_EQ(zeile[0].toString(), f.mxPers.at(f.nselected - 1).name);
    // The function refers to the local list of calls and must not stay registered after the test.
    vz::kl::formAnmelden(u"bemopers"_s, {});
}
