// The frame of the person year calendars on both engines, through a member of
// the tests' own that plans day models into zpla (fixed cells) or paints
// half-days (the half-day kind): opening with its parameters, the year at
// opening, the range from synthetic mouse input on the grid (backwards, leap
// and impossible days), the marks of holidays on weekends in both kinds of
// cell, the range rule at and past each bound, the spinner's redraw rules, the
// person lookup and the person lock per program, a planning run's log line
// only after a commit, the read-only right, the missing help document, and
// the result by each way of closing, which the callers reload on.

#include "forms/personal/frmjahresplanung.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/jahresraster.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "klassen/projekt/uebersichtzeile.h"
#include "klassen/projekt/zsontag.h"
#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "platform/ui/desktop.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "programs/glutil/glmeldung.h"
#include "tests/support/formdatentest.h"
#include "tests/support/tempdir.h"

#include <QDir>

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

// The exact colour planZeigen gives a planned half-day. bemalt compares against it, so painting
// and checking have to use this one constant.
const QColor kGruen(0, 255, 0);

// Settings for the kind with fixed cells, and the base that halbtage() starts from. A value
// changed here therefore reaches both kinds unless halbtage() sets it again.
Jahresplanungsart festeZellen()
{
    Jahresplanungsart a;
    a.formklasse = u"Testplanung"_s;
    a.caption = u"Planung Test"_s;
    a.programmname = u"testplan"_s;
    a.hilfedokument = u"06_PlanungTest.pdf"_s;
    // The frame puts the date range straight behind this text in the log, so the trailing blank is
    // part of the expected line "Test eingetragen: 02.03.2026 - 04.03.2026".
    a.logBuchen = u"Test eingetragen: "_s;
    a.logLoeschen = u"Test geloescht: "_s;
    // The program codes in which a user linked to a person may not pick another one. VR_PERSINF is
    // left out on purpose of the lock test: with it in the list, the case "fixed cells, person
    // information" would no longer find the field free.
    a.personGesperrtIn = {u"VR_BUCHEN"_s, u"VR_PLANUNG"_s};
    return a;
}

// Differs from festeZellen() in three settings only. With personInInit off, the person field stays
// enabled even when the call passes true for a fixed person, and the third program code extends
// the lock to VR_PERSINF.
Jahresplanungsart halbtage()
{
    Jahresplanungsart a = festeZellen();
    a.festeZellen = false;
    a.personInInit = false;
    a.personGesperrtIn = {u"VR_BUCHEN"_s, u"VR_PLANUNG"_s, u"VR_PERSINF"_s};
    return a;
}

// A member as the calendars are: "Buchen" plans the day model FRUEH on every
// day of the range in one transaction, "Löschen" removes the rows; its plan
// display paints the planned days from the stored rows.
class Testplanung : public frmjahresplanung {
public:
    explicit Testplanung(const JahresplanungAufruf &aufruf, const Jahresplanungsart &art = festeZellen())
        : frmjahresplanung(art, aufruf)
    {
    }

    QList<std::pair<QString, int>> gezeichnet; // person, year of each plan display
    // One entry for each planSchreiben call, "B " or "L " and the ISO range. It is added before
    // the transaction begins, so a failing run is recorded too, and an empty list proves that a
    // check stopped the run before any writing.
    QStringList laeufe;
    // Makes planSchreiben give up its transaction after the rows of the range have been written,
    // which stands in for a failure late in a run.
    bool scheitern = false;
    bool pruefungSagtNein = false;
    // Counts the personLaden calls. The opening test expects 1 for a person who was found and 0
    // when none was passed or the key is unknown.
    int geladen = 0;

    // Picks the cell by month and day alone; the year of the date is ignored. The answer is about
    // that date only while the grid shows its year, so 4 May 2025 and 4 May 2026 give the same
    // widget. Any h other than 1 means the second half-day.
    zsonhalbtag *halbtag(const QDate &d, int h) const
    {
        zsontag *z = raster->zelle(d.month(), d.day());
        return h == 1 ? z->Zsonhalbtag1 : z->Zsonhalbtag2;
    }
    // Looks at the first half-day only, which is enough because planZeigen colours both halves of
    // a day alike.
    bool bemalt(const QDate &d) const { return halbtag(d, 1)->BackColor() == kGruen; }

protected:
    bool personLaden() override
    {
        ++geladen;
        return true;
    }
    // Shows its own message before refusing, so a test can tell this refusal from that of the
    // range rule by the text in the box.
    bool eigenePruefungen(bool) override
    {
        if (!pruefungSagtNein)
            return true;
        glMeldung(u"Eigene Prüfung"_s);
        return false;
    }
    // Notes the call first, even for a blank person, so that tests can count redraws and read the
    // year. It then whitens the whole grid and colours what the table holds, never what a run
    // intended to write; that is how a failed run shows up as unpainted days.
    void planZeigen(const QString &pcPers_nr, int pnJahr) override
    {
        gezeichnet.append({pcPers_nr.trimmed(), pnJahr});
        // Visits 31 days in every month, because the grid has a cell for impossible days such as
        // 31 April as well. Without the reset, the green of the person or year shown before would
        // stay: after changing from P1 to P2, 4 May 2026 would still look planned.
        for (int m = 1; m <= 12; ++m)
            for (int t = 1; t <= 31; ++t)
                for (zsonhalbtag *h : {raster->zelle(m, t)->Zsonhalbtag1, raster->zelle(m, t)->Zsonhalbtag2}) {
                    h->setBackColor(Qt::white);
                    h->cWerBinIch.clear();
                }
        // A blank person leaves the grid white and spares the query.
        if (pcPers_nr.trimmed().isEmpty())
            return;
        // Both bounds belong to the year, so 1 January and 31 December are painted too. Rows of
        // other years must stay out, since halbtag() would put them on the same month and day of
        // the shown year.
        const auto r = datensitzung()->query(vz::db::Query(
            u"SELECT \"datum\" FROM {zpla} WHERE \"pers_nr\" = ? AND \"datum\" >= ? AND \"datum\" <= ?"_s,
            {pcPers_nr.trimmed(), QDate(pnJahr, 1, 1), QDate(pnJahr, 12, 31)}));
        // EXPECT_TRUE reports a failed query but does not stop the method, so the rows are read
        // only behind the check that follows.
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows)
                for (int h : {1, 2})
                    halbtag(z.value(0).toDate(), h)->setBackColor(kGruen);
    }
    // Writes or clears the whole range in a single transaction and returns true only after the
    // commit. The frame relies on this answer for its log line and for cReturn, so true must not
    // be returned for rows that are not stored.
    bool planSchreiben(const QDate &von, const QDate &bis, bool loeschen) override
    {
        laeufe << (loeschen ? u"L "_s : u"B "_s) + von.toString(Qt::ISODate) + u' ' + bis.toString(Qt::ISODate);
        auto &s = *datensitzung();
        vz::db::Transaction t(s);
        if (!t.ok())
            return false;
        // Both ends are included: 2 to 4 March runs three times and leaves three rows. With an end
        // before the start the body would not run at all, but the frame refuses such a range
        // earlier.
        for (QDate d = von; d <= bis; d = d.addDays(1)) {
            // The day's row is removed when booking as well, so planning a day a second time
            // replaces its row instead of adding another.
            const auto weg = s.execute(vz::db::Query(u"DELETE FROM {zpla} WHERE \"pers_nr\" = ? AND \"datum\" = ?"_s,
                                                     {cPers_nr.trimmed(), d}));
            if (!weg)
                return false;
            // For "Löschen" the work on this day ends with the delete.
            if (loeschen)
                continue;
            const auto neu = s.execute(vz::db::Query(
                u"INSERT INTO {zpla} (\"pers_nr\", \"datum\", \"ztag_nr\") VALUES (?, ?, 'FRUEH')"_s,
                {cPers_nr.trimmed(), d}));
            if (!neu)
                return false;
        }
        // Placed after the loop so that there are written rows to take back; the test then finds
        // just the two seeded days in the table.
        if (scheitern) {
            // The transaction ends before the message is shown, so it is not held open while the
            // box is up.
            t.abandon();
            glMeldung(u"Fehlgeschlagen"_s);
            return false;
        }
        return t.commit().ok();
    }
};

// Shared set-up of the tests below, which each run once per engine. The tables and rows come from
// dictionary() and seeds(); the form runner, the program code and the form registration are set
// for the whole process and are taken back in TearDown.
class Frmjahresplanung : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Has to be static: the method returns a pointer into these bytes, which a local array
        // would free on return.
        static const QByteArray text =
            dictionaryTables({"glprog", "glrepo", "glregr", "pers", "zpla", "zeitwert", "purl", "info", "zson",
                              "zktosumm", "zmod", "zmodtage", "ztag", "zkal", "pegp", "firm"});
        return text.constData();
    }
    // The expectations count on these rows. P1 has one planned day in each of two years, 4 May
    // 2026 and 3 November 2025, so a redraw for the wrong year is noticed. P2 has none, so every
    // zpla row found for P2 was written by a test.
    QList<vz::db::SeedRows> seeds() const override
    {
        auto person = [](const char *nr, const char *n1, const char *n2) -> vz::db::RowValues {
            return {{u"pers_nr"_s, QString::fromLatin1(nr)},
                    {u"name1"_s, QString::fromUtf8(n1)},
                    {u"name2"_s, QString::fromUtf8(n2)}};
        };
        // The holidays lie in three different years, which lets the grid test see that only those
        // of the shown year are loaded.
        auto feiertag = [](QDate d) -> vz::db::RowValues { return {{u"datum"_s, d}, {u"bez"_s, u"Feiertag"_s}}; };
        return {{u"pers"_s, {person("P1", "Zett", "Eva"), person("P2", "Alpha", "Udo")}},
                {u"zkal"_s,
                 {feiertag(QDate(2026, 4, 5)), feiertag(QDate(2026, 4, 6)), feiertag(QDate(2025, 12, 25)),
                  feiertag(QDate(2024, 2, 29))}},
                {u"zpla"_s,
                 {{{u"pers_nr"_s, u"P1"_s}, {u"datum"_s, QDate(2026, 5, 4)}, {u"ztag_nr"_s, u"FRUEH"_s}},
                  {{u"pers_nr"_s, u"P1"_s}, {u"datum"_s, QDate(2025, 11, 3)}, {u"ztag_nr"_s, u"FRUEH"_s}}}},
                {u"info"_s, {{}}}};
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or fatal failure in the base method ends that method only, not this one, so it
        // has to be asked for here before the environment is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"user_firm_nr"_s, u"*"_s);
        // Five characters here, while the form holds the value filled up with blanks to ten; the
        // opening test expects "SALDO" and five blanks.
        env.set(u"zkto_saldo"_s, u"SALDO"_s);
        env.set(u"zkto_glsaldo"_s, u"GLSALDO"_s);
        // the staff lookup's form is not in this program (an earlier test
        // of the same process may have entered it)
        vz::kl::formAnmelden(u"topersawneu"_s, {});
        vz::ui::setFormRunner(&runner);
    }
    // Undoes what would outlast the test in the process. The runner is a member of this fixture,
    // so its pointer must be taken out before the fixture is destroyed. The other two calls
    // withdraw the program code of the lock test and the form registered by the test of the
    // closing results.
    void TearDown() override
    {
        vz::kl::setProgrammcode({});
        vz::kl::formMitWertAnmelden(u"testplan"_s, {});
        vz::ui::setFormRunner(nullptr);
        FormDatenTest::TearDown();
    }

    // The values go by position: person, whether the person is fixed, start date, end date. They
    // may be left off from the end; without the fourth, the end is the start.
    static JahresplanungAufruf aufruf(const QVariantList &a) { return JahresplanungAufruf::aus(a); }

    // Reads the stored days from the table, not from the grid, so it shows what was committed
    // whatever the form has painted. The dates come sorted, which lets the tests compare whole
    // lists.
    QStringList zpla(const char *pers = "P1")
    {
        QStringList out;
        auto r = programm->query(vz::db::Query(
            u"SELECT \"datum\" FROM {zpla} WHERE \"pers_nr\" = ? ORDER BY \"datum\""_s, {QString::fromLatin1(pers)}));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows)
                out << z.value(0).toDate().toString(Qt::ISODate);
        return out;
    }

    // Mouse input as the window system gives it: on the form's window at the
    // middle of `ziel`, hit-tested there (so marks that let the mouse through
    // reach the half-day below them).
    static QPoint fensterpunkt(QWidget &form, QWidget *ziel)
    {
        return form.window()->mapFromGlobal(ziel->mapToGlobal(ziel->rect().center()));
    }
    // Sends the events to the native window, not to a widget, so that Qt itself decides which
    // widget lies under the pointer. This is what makes the marks count: sent to a half-day
    // directly, the events would bypass a label lying over it.
    static void ziehen(Testplanung &f, QWidget *von, QWidget *bis)
    {
        QWindow *w = f.window()->windowHandle();
        QTest::mousePress(w, Qt::LeftButton, {}, fensterpunkt(f, von));
        QTest::mouseMove(w, fensterpunkt(f, bis));
        QTest::mouseRelease(w, Qt::LeftButton, {}, fensterpunkt(f, bis));
        QApplication::processEvents();
    }
    // Fills both date fields without the mouse. It takes ranges the shown year cannot offer, and a
    // null date empties a field.
    static void setzen(Testplanung &f, const QDate &von, const QDate &bis)
    {
        f.getVonDatum->getDatum->setDatum(von);
        f.getBisDatum->getDatum->setDatum(bis);
    }

    vz::ui::WidgetFormRunner runner;
};

// ---- opening

TEST_P(Frmjahresplanung, OeffnenMitDenParameternUndDemJahrDesStartdatums)
{
    // The platform's clock is asked, not Qt's, since the form's own default dates are compared
    // with it.
    const QDate heute = vz::Clock::today();
    struct Fall {
        const char *name;
        QVariantList argumente;
        Jahresplanungsart art;
        QString person;
        QDate von, bis;
        bool datumFrei, personFrei;
        int jahr;
    };
    // The date fields are free only once a person has been found: both cases without one, nothing
    // passed and the unknown P9, expect them locked. For P9 the start date still sets the year, so
    // the spinner, the grid and the plan show 2026 with an empty person.
    const QList<Fall> faelle = {
        {"no parameters", {}, festeZellen(), {}, heute, heute, false, true, heute.year()},
        {"three: the end is the start", {u"P1"_s, true, QDate(2026, 5, 4)}, festeZellen(), u"P1"_s,
         QDate(2026, 5, 4), QDate(2026, 5, 4), true, false, 2026},
        {"four, person free", {u"P1"_s, false, QDate(2026, 5, 4), QDate(2026, 5, 8)}, festeZellen(), u"P1"_s,
         QDate(2026, 5, 4), QDate(2026, 5, 8), true, true, 2026},
        {"start in another year", {u"P1"_s, true, QDate(2025, 11, 3)}, festeZellen(), u"P1"_s, QDate(2025, 11, 3),
         QDate(2025, 11, 3), true, false, 2025},
        {"half-day kind after showing", {u"P1"_s, true, QDate(2025, 11, 3)}, halbtage(), u"P1"_s,
         QDate(2025, 11, 3), QDate(2025, 11, 3), true, true, 2025},
        {"an unknown person", {u"P9"_s, true, QDate(2026, 5, 4)}, festeZellen(), {}, QDate(2026, 5, 4),
         QDate(2026, 5, 4), false, false, 2026},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The recorded boxes are dropped so that those of the previous case cannot satisfy the
        // check for the lookup message below.
        interaction().clear();
        Testplanung f(aufruf(fall.argumente), fall.art);
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(f.windowTitle(), u"Planung Test"_s);
        EXPECT_FALSE(f.cReturn);
        EXPECT_EQ(f.getPers_Nr->schluesselText().trimmed(), fall.person);
        EXPECT_EQ(f.vonDatum(), fall.von);
        EXPECT_EQ(f.bisDatum(), fall.bis);
        EXPECT_EQ(f.getVonDatum->isEnabled(), fall.datumFrei);
        EXPECT_EQ(f.getBisDatum->isEnabled(), fall.datumFrei);
        EXPECT_EQ(f.getPers_Nr->textfeld()->isEnabled(), fall.personFrei);
        // spinner, marks and plan all of the start date's year
        EXPECT_EQ(f.jahr(), fall.jahr);
        EXPECT_EQ(f.raster->jahr(), fall.jahr);
        ASSERT_FALSE(f.gezeichnet.isEmpty());
        // Only the last plan display is compared, so it does not matter how often opening draws. A
        // person given as {} is a null string, which Qt treats as equal to the empty one recorded.
        EXPECT_EQ(f.gezeichnet.last(), (std::pair{fall.person, fall.jahr}));
        // Chooses the seeded day of P1 that belongs to the year: 4 May for 2026, otherwise 3
        // November. It must be painted exactly when a person was found.
        EXPECT_EQ(f.bemalt(QDate(fall.jahr, fall.jahr == 2026 ? 5 : 11, fall.jahr == 2026 ? 4 : 3)),
                  !fall.person.isEmpty());
        EXPECT_EQ(f.geladen, fall.person.isEmpty() ? 0 : 1);
        // The frame turns to the staff lookup for a key it cannot find. SetUp has withdrawn that
        // form, so the attempt leaves a box naming it; with no parameters at all there is no key
        // to look for.
        if (fall.person.isEmpty() && !fall.argumente.isEmpty()) {
            EXPECT_TRUE(boxen().join(u'\n').contains(u"Die Maske „topersawneu“"_s)) << "a typed key not found";
        }
        EXPECT_EQ(f.cZkto_Saldo, u"SALDO     "_s);
        f.Verlassen();
    }
}

// ---- the grid: the range from the mouse, the marks

TEST_P(Frmjahresplanung, DerBereichAusDerMausUndDieMarkenBeiderZellarten)
{
    for (const Jahresplanungsart &art : {festeZellen(), halbtage()}) {
        SCOPED_TRACE(art.festeZellen ? "fixed cells" : "half days");
        Testplanung f(aufruf({u"P1"_s, true, QDate(2026, 3, 2)}), art);
        ASSERT_TRUE(oeffnen(f));
        auto zelle = [&f](int m, int t) { return f.raster->zelle(m, t); };
        struct Zug {
            QWidget *von, *bis;
            QDate erwartetVon, erwartetBis;
        };
        const QList<Zug> zuege = {
            {zelle(3, 10)->Zsonhalbtag1, zelle(3, 20)->Zsonhalbtag2, QDate(2026, 3, 10), QDate(2026, 3, 20)},
            // backwards: the ends are not put in order
            {zelle(3, 20)->Zsonhalbtag2, zelle(3, 10)->Zsonhalbtag1, QDate(2026, 3, 20), QDate(2026, 3, 10)},
            {zelle(6, 1)->Zsonhalbtag1, zelle(6, 1)->Zsonhalbtag1, QDate(2026, 6, 1), QDate(2026, 6, 1)},
        };
        // The three drags run on one open form, so each must overwrite both dates left by the one
        // before.
        for (const Zug &z : zuege) {
            ziehen(f, z.von, z.bis);
            EXPECT_EQ(f.vonDatum(), z.erwartetVon);
            EXPECT_EQ(f.bisDatum(), z.erwartetBis);
        }
        // the backwards range is refused by "Buchen"
        ziehen(f, zelle(3, 20)->Zsonhalbtag1, zelle(3, 10)->Zsonhalbtag1);
        interaction().clear();
        EXPECT_FALSE(f.Buchen());
        EXPECT_EQ(boxen(), QStringList{u"Bitte überprüfen Sie die Datumsfelder!"_s});
        EXPECT_EQ(QApplication::focusWidget(), f.getVonDatum->getDatum);

        // 29 February under the pointer: a day in 2024, an empty date in 2026;
        // 31 April never is one
        const QPoint feb29 = f.mapFromGlobal(zelle(2, 29)->mapToGlobal(QPoint(3, 3)));
        // Taken as a point in the form's coordinates, because VonBisDatum works from a position.
        // Calling it directly also reaches the cells of impossible days, which are hidden and get
        // no mouse input.
        const QPoint apr31 = f.mapFromGlobal(zelle(4, 31)->mapToGlobal(QPoint(3, 3)));
        // The last argument says which date is meant, 1 for the start and 2 for the end. The year
        // comes from the spinner: the same point gives no date while it shows 2026 and 29 February
        // 2024 once it shows 2024.
        f.VonBisDatum(feb29.x(), feb29.y(), 1);
        EXPECT_FALSE(f.vonDatum().isValid());
        f.getSpnJahr->setWert(2024);
        f.VonBisDatum(feb29.x(), feb29.y(), 1);
        EXPECT_EQ(f.vonDatum(), QDate(2024, 2, 29));
        f.VonBisDatum(apr31.x(), apr31.y(), 2);
        EXPECT_FALSE(f.bisDatum().isValid());
        // The start is now a valid 29 February 2024 and the end is empty, so this refusal rests on
        // the missing end alone.
        interaction().clear();
        EXPECT_FALSE(f.Buchen());
        EXPECT_EQ(boxen(), QStringList{u"Bitte überprüfen Sie die Datumsfelder!"_s});
        // outside the label rows and columns nothing happens
        const QPoint links = f.raster->labMonat[2]->mapTo(&f, QPoint(2, 2));
        // The end date is still empty from 31 April, so a day wrongly taken from the month label
        // would be seen.
        f.VonBisDatum(links.x(), links.y(), 2);
        EXPECT_FALSE(f.bisDatum().isValid());
        // The year goes back to 2026 before the marks are checked, since weekdays and holidays
        // below are those of 2026.
        f.getSpnJahr->setWert(2026);

        // holidays: Sunday 5 April and Monday 6 April 2026; a Saturday and a plain day
        f.KalenderZeigen(2026);
        // The seeded 25 December 2025 and 29 February 2024 must be missing here: the list holds
        // the holidays of the shown year only.
        EXPECT_EQ(f.mdZkal, (QList<QDate>{QDate(2026, 4, 5), QDate(2026, 4, 6)}));
        zsontag *sonntag = zelle(4, 5);
        EXPECT_TRUE(sonntag->labFe->isVisible());
        EXPECT_EQ(sonntag->labSaSo->isVisible(), !art.festeZellen) << "only the half-day kind draws Fe over So";
        if (!art.festeZellen) {
            EXPECT_EQ(sonntag->labSaSo->text(), u"So"_s);
            // Qt paints siblings in the order of the child list, later ones on top, so the higher
            // index means that the holiday mark covers the Sunday mark.
            EXPECT_GT(sonntag->children().indexOf(sonntag->labFe), sonntag->children().indexOf(sonntag->labSaSo))
                << "Fe lies over So";
        }
        EXPECT_TRUE(zelle(4, 6)->labFe->isVisible());
        EXPECT_FALSE(zelle(4, 6)->labSaSo->isVisible());
        EXPECT_TRUE(zelle(4, 4)->labSaSo->isVisible());
        EXPECT_EQ(zelle(4, 4)->labSaSo->text(), u"Sa"_s);
        // 7 April 2026 is a Tuesday and no holiday, so it must carry neither mark.
        EXPECT_FALSE(zelle(4, 7)->labSaSo->isVisible() || zelle(4, 7)->labFe->isVisible());
        for (const auto &[m, t] : {std::pair{2, 29}, std::pair{2, 30}, std::pair{4, 31}, std::pair{9, 31}})
            EXPECT_FALSE(zelle(m, t)->isVisible()) << m << "/" << t;

        // a press on a mark: the half-day kind lets it through to the grid
        // (start and end), a fixed cell takes it as the click on its mark
        f.VonBisClick = 0;
        // Both fields are emptied first, so that a date found afterwards can only come from the
        // press on the mark.
        setzen(f, {}, {});
        ziehen(f, sonntag->labFe, sonntag->labFe);
        EXPECT_EQ(f.vonDatum(), QDate(2026, 4, 5));
        // On a fixed cell the mark takes the press as a click that sets the start alone: the end
        // stays empty and VonBisClick stands at 1. In the half-day kind press and release both
        // reach the grid, which sets both dates and leaves the counter at 0.
        EXPECT_EQ(f.bisDatum(), art.festeZellen ? QDate() : QDate(2026, 4, 5));
        EXPECT_EQ(f.VonBisClick, art.festeZellen ? 1 : 0);
        f.Verlassen();
    }
}

// ---- the common checks of a run and the range rule at its bounds

TEST_P(Frmjahresplanung, DieGemeinsamenPruefungenUndDieGrenzenDesBereichs)
{
    {
        Testplanung f(aufruf({}));
        ASSERT_TRUE(oeffnen(f));
        EXPECT_FALSE(f.Buchen());
        EXPECT_EQ(boxen(), QStringList{u"Sie müssen eine Person auswählen !"_s});
        EXPECT_EQ(QApplication::focusWidget(), f.getPers_Nr->textfeld());
        EXPECT_TRUE(f.laeufe.isEmpty());
        f.Verlassen();
    }
    // P2 has no planned days in the seeds, which is what allows the row count at the end of this
    // test.
    Testplanung f(aufruf({u"P2"_s, false, QDate(2026, 3, 16)}));
    ASSERT_TRUE(oeffnen(f));
    f.pruefungSagtNein = true;
    interaction().clear();
    EXPECT_FALSE(f.Buchen());
    EXPECT_EQ(boxen(), QStringList{u"Eigene Prüfung"_s}) << "the member's check comes before the range";
    f.pruefungSagtNein = false;

    const QDate heute = vz::Clock::today();
    struct Fall {
        const char *name;
        QDate von, bis;
        bool gebucht;
    };
    // Each limit is tried on its last allowed and its first refused value. 2026 has 365 days, so 1
    // January 2027 lies 365 days after 1 January 2026 and still passes, while one day more does
    // not. The limit into the past is counted from today.
    const QList<Fall> faelle = {
        {"366 days (to - from = 365)", QDate(2026, 1, 1), QDate(2027, 1, 1), true},
        {"367 days", QDate(2026, 1, 1), QDate(2027, 1, 2), false},
        {"from 730 days back", heute.addDays(-730), heute.addDays(-730), true},
        {"from 731 days back", heute.addDays(-731), heute.addDays(-731), false},
        {"to before from", QDate(2026, 3, 20), QDate(2026, 3, 19), false},
        {"an empty to date", QDate(2026, 3, 20), QDate(), false},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        interaction().clear();
        f.laeufe.clear();
        setzen(f, fall.von, fall.bis);
        EXPECT_EQ(f.Buchen(), fall.gebucht);
        // A refused range must not even reach planSchreiben, an accepted one must reach it exactly
        // once.
        EXPECT_EQ(f.laeufe.size(), fall.gebucht ? 1 : 0);
        EXPECT_EQ(boxen(), fall.gebucht ? QStringList{} : QStringList{u"Bitte überprüfen Sie die Datumsfelder!"_s});
        // The cast is needed because the two branches have different widget types, and the
        // conditional needs a common one.
        EXPECT_EQ(QApplication::focusWidget(),
                  fall.gebucht ? static_cast<QWidget *>(f.getPers_Nr->textfeld()) : f.getVonDatum->getDatum)
            << "back to the person after a run, to the from date after a refusal";
    }
    // 366 rows come from the first case and one from the day 730 days back; the refused cases add
    // nothing. The sum holds as long as that single day lies outside the first range.
    EXPECT_EQ(zpla("P2").size(), 366 + 1);
    f.Verlassen();
}

// ---- a run: log line and result only for what was committed; redraw

TEST_P(Frmjahresplanung, EinLaufProtokolliertNurWasGespeichertIst)
{
    Testplanung f(aufruf({u"P1"_s, true, QDate(2026, 3, 2), QDate(2026, 3, 4)}));
    ASSERT_TRUE(oeffnen(f));
    f.scheitern = true;
    interaction().clear();
    EXPECT_FALSE(f.Buchen());
    EXPECT_EQ(boxen(), QStringList{u"Fehlgeschlagen"_s});
    // planSchreiben had already written 2 to 4 March when it gave up, so finding only the seeded
    // days shows that the rollback covers the whole run.
    EXPECT_EQ(zpla(), (QStringList{u"2025-11-03"_s, u"2026-05-04"_s})) << "nothing of the run stays";
    EXPECT_TRUE(personenprotokoll().isEmpty());
    EXPECT_FALSE(f.cReturn);
    EXPECT_FALSE(f.bemalt(QDate(2026, 3, 3))) << "drawn again from the stored rows";
    // A failed run has to enable the buttons again, or the user could neither retry nor leave.
    EXPECT_TRUE(f.Command1->isEnabled() && f.Command2->isEnabled() && f.butVerlassen->isEnabled());

    f.scheitern = false;
    EXPECT_TRUE(f.Buchen());
    EXPECT_EQ(zpla(), (QStringList{u"2025-11-03"_s, u"2026-03-02"_s, u"2026-03-03"_s, u"2026-03-04"_s,
                                   u"2026-05-04"_s}));
    // The line consists of the member's text with the range, the person's number and
    // "surname,first name", joined by "#!#". The failed run before it must have left no line,
    // hence a list of exactly one.
    EXPECT_EQ(personenprotokoll(), QStringList{u"Test eingetragen: 02.03.2026 - 04.03.2026#!#P1#!#Zett,Eva"_s});
    EXPECT_TRUE(f.cReturn);
    EXPECT_TRUE(f.bemalt(QDate(2026, 3, 3)));
    EXPECT_EQ(f.gezeichnet.last(), (std::pair{u"P1"_s, 2026}));

    // Goes through the button, so its connection to the delete run is tested too. Only the range 2
    // to 4 March is cleared; the seeded days on either side stay.
    klicken(f.Command2);
    EXPECT_EQ(zpla(), (QStringList{u"2025-11-03"_s, u"2026-05-04"_s}));
    EXPECT_EQ(personenprotokoll().last(), u"Test geloescht: 02.03.2026 - 04.03.2026#!#P1#!#Zett,Eva"_s);
    EXPECT_FALSE(f.bemalt(QDate(2026, 3, 3)));

    // a member without "Löschen": hidden, and not run
    Jahresplanungsart ohne = festeZellen();
    ohne.loeschen = false;
    Testplanung g(aufruf({u"P1"_s, true, QDate(2026, 3, 2)}), ohne);
    ASSERT_TRUE(oeffnen(g));
    EXPECT_FALSE(g.Command2->isVisible() || g.Command2->isEnabled());
    // Called directly, past the hidden button, because the method has to refuse by itself and must
    // not depend on the button being out of reach.
    EXPECT_FALSE(g.PlanLoeschen());
    EXPECT_TRUE(g.laeufe.isEmpty());
    g.Verlassen();
    f.Verlassen();
}

// ---- the year spinner and the person lookup

TEST_P(Frmjahresplanung, DasJahrZeichnetNurBeiAenderungUndDiePersonWirdGesucht)
{
    Testplanung f(aufruf({u"P1"_s, false, QDate(2026, 3, 2)}));
    ASSERT_TRUE(oeffnen(f));
    // Taken after opening, since opening draws as well. The counts below are differences from this
    // value.
    const qsizetype vorher = f.gezeichnet.size();
    eintippen(f.getSpnJahr, u"2026"_s);
    EXPECT_EQ(f.gezeichnet.size(), vorher) << "the same year typed again does not redraw";
    eintippen(f.getSpnJahr, u"2025"_s);
    // Fatal on failure, because last() and the next count only make sense if exactly this one
    // redraw took place.
    ASSERT_EQ(f.gezeichnet.size(), vorher + 1);
    EXPECT_EQ(f.gezeichnet.last(), (std::pair{u"P1"_s, 2025}));
    EXPECT_EQ(f.raster->jahr(), 2025);
    EXPECT_TRUE(f.bemalt(QDate(2025, 11, 3)));
    // 25 December 2025 is a seeded holiday, so the marks follow the new year together with the
    // plan.
    EXPECT_TRUE(f.raster->zelle(12, 25)->labFe->isVisible());
    f.getSpnJahr->setFocus();
    QTest::keyClick(f.getSpnJahr, Qt::Key_Up); // a step redraws at once
    QApplication::processEvents();
    ASSERT_EQ(f.gezeichnet.size(), vorher + 2);
    EXPECT_EQ(f.gezeichnet.last(), (std::pair{u"P1"_s, 2026}));
    EXPECT_TRUE(f.bemalt(QDate(2026, 5, 4)));

    // another person typed: found and drawn; an unknown one changes nothing
    eintippen(f.getPers_Nr->textfeld(), u"P2"_s);
    // The key is held filled up to ten characters, here "P2" and eight blanks, while planZeigen
    // trims it before recording.
    EXPECT_EQ(f.cPers_nr, u"P2        "_s);
    EXPECT_EQ(f.gezeichnet.last(), (std::pair{u"P2"_s, 2026}));
    EXPECT_FALSE(f.bemalt(QDate(2026, 5, 4)));
    interaction().clear();
    // Sets the key past the text field, so finden() is tested on its own. It is padded as the form
    // keeps it.
    f.cPers_nr = u"P9"_s.leftJustified(10);
    EXPECT_FALSE(f.finden());
    EXPECT_EQ(boxen(), QStringList{u"Person konnte nicht gefunden werden!"_s});
    f.Verlassen();
}

TEST_P(Frmjahresplanung, EinMitEinerPersonVerknuepfterBenutzerPlantNurDiese)
{
    struct Fall {
        const char *name;
        Jahresplanungsart art;
        const char *programm;
        const char *benutzerPerson;
        bool frei;
    };
    Jahresplanungsart nie = festeZellen();
    nie.personGesperrtIn.clear();
    // The lock needs two things together: the running program is in the member's list, and the
    // user has a linked person. Each free case lacks one of them, such as VR_START not being
    // listed or the linked person being empty.
    const QList<Fall> faelle = {
        {"half days, planning program", halbtage(), "VR_PLANUNG", "P1", false},
        {"half days, person information", halbtage(), "VR_PERSINF", "P1", false},
        {"half days, booking program", halbtage(), "VR_BUCHEN", "P1", false},
        {"half days, main program", halbtage(), "VR_START", "P1", true},
        {"half days, no linked person", halbtage(), "VR_PLANUNG", "", true},
        {"fixed cells, person information", festeZellen(), "VR_PERSINF", "P1", true},
        {"fixed cells, planning program", festeZellen(), "VR_PLANUNG", "P1", false},
        {"never locked", nie, "VR_PLANUNG", "P1", true},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString programmcode = QString::fromLatin1(fall.programm);
        // The function stays set beyond this pass of the loop, so the lambda keeps its own copy of
        // the code and does not refer to the local variable.
        vz::kl::setProgrammcode([programmcode] { return programmcode; });
        env.set(u"user_pers_nr"_s, QString::fromLatin1(fall.benutzerPerson));
        // Opened without parameters, so a locked field can only come from the program and the
        // user, not from a fixed person in the call.
        Testplanung f(aufruf({}), fall.art);
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(f.getPers_Nr->textfeld()->isEnabled(), fall.frei);
        EXPECT_EQ(f.getPers_Nr->knopf()->isEnabled(), fall.frei);
        if (!fall.frei) {
            // opened without a person: nothing can be booked
            interaction().clear();
            EXPECT_FALSE(f.Buchen());
            EXPECT_EQ(boxen(), QStringList{u"Sie müssen eine Person auswählen !"_s});
        }
        f.Verlassen();
    }
}

// ---- rights, help, leaving

TEST_P(Frmjahresplanung, NurLesenSchreibtNichts)
{
    env.set(u"rechteprog"_s, QString(254, u'1'));
    // The row carries the member's programmname in capitals, 'TESTPLAN' for "testplan". Together
    // with the user's string of rights it has to be in place before the form opens.
    VZ_ASSERT_OK(programm->execute(
        vz::db::Query(u"INSERT INTO {glprog} (\"typ\", \"name\", \"byte\") VALUES ('PROG', 'TESTPLAN', 1)"_s)));
    Testplanung f(aufruf({u"P1"_s, true, QDate(2026, 3, 2)}));
    ASSERT_TRUE(oeffnen(f));
    EXPECT_TRUE(f.bemalt(QDate(2026, 5, 4))) << "the plan is shown";
    EXPECT_FALSE(f.Command1->isEnabled());
    EXPECT_FALSE(f.Command2->isEnabled());
    // Both runs are called directly although their buttons are disabled, so the refusal is proved
    // for the methods themselves.
    EXPECT_FALSE(f.Buchen());
    EXPECT_FALSE(f.PlanLoeschen());
    EXPECT_TRUE(f.laeufe.isEmpty());
    EXPECT_TRUE(personenprotokoll().isEmpty());
    EXPECT_FALSE(f.Command1->isEnabled()) << "still disabled after the refused run";
    f.Verlassen();
}

TEST_P(Frmjahresplanung, HilfeOeffnetDasDokumentOderSagtDassEsFehlt)
{
    // Records the addresses the form wants opened, so no real viewer starts and the test can count
    // them.
    vz::ui::RecordingDesktop desktop;
    desktop.install();
    TempDir ordner;
    // The help document is looked for below the current directory. The test moves that to an empty
    // folder of its own and puts it back once the form's block has ended, so the tests after it
    // find their old directory.
    const QString vorher = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(ordner.path()));
    {
        Testplanung f(aufruf({}));
        ASSERT_TRUE(oeffnen(f));
        klicken(f.Cmdhelp1);
        EXPECT_EQ(boxen(),
                  QStringList{u"Das Dokument '06_PlanungTest.pdf' ist nicht im 'Docs'-Verzeichnis hinterlegt."_s});
        EXPECT_TRUE(desktop.urls().isEmpty());
        ASSERT_TRUE(QDir().mkpath(ordner.file(u"docs"_s)));
        ordner.write(u"docs/06_PlanungTest.pdf"_s, "%PDF-1.4");
        klicken(f.Cmdhelp1);
        // One address after two clicks: the first click found no file and must not have opened
        // anything.
        EXPECT_EQ(desktop.urls().size(), 1);
        f.Verlassen();
    }
    QDir::setCurrent(vorher);
}

TEST_P(Frmjahresplanung, DasErgebnisNachDerArtDesSchliessens)
{
    // Registered by name, since the value returned to a caller by oeffneFormWert is what this test
    // is about. TearDown withdraws it.
    jahresplanungAnmelden<Testplanung>(u"testplan"_s);
    struct Fall {
        const char *name;
        std::function<void(Testplanung &)> handlung;
        bool ergebnis;
    };
    // The result is true when the form is left by its own button, even if nothing was booked. The
    // close box and Escape give false, unless a run was committed before: then the caller has to
    // reload however the form is closed. The case that writes to the table stands last, so the
    // others start from the seeds.
    const QList<Fall> faelle = {
        {"Verlassen without a run", [](Testplanung &f) { klicken(f.butVerlassen); }, true},
        {"the close box", [](Testplanung &f) { f.close(); }, false},
        {"Escape", [](Testplanung &f) { drueckeTaste(&f, Qt::Key_Escape); }, false},
        {"a run, then the close box",
         [](Testplanung &f) {
             EXPECT_TRUE(f.Buchen());
             f.close();
         },
         true},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Has to be set up before the form is opened, because oeffneFormWert comes back only after
        // the form has closed; the action runs while it is open.
        beimDialog<Testplanung>([&](Testplanung &f) {
            EXPECT_EQ(f.cPers_nr.trimmed(), u"P1"_s);
            fall.handlung(f);
        });
        const auto wert = vz::kl::oeffneFormWert(u"testplan"_s, {u"P1"_s, true, QDate(2026, 3, 2)});
        ASSERT_TRUE(wert.has_value());
        EXPECT_EQ(wert->toBool(), fall.ergebnis);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Frmjahresplanung, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
