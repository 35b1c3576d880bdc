// The staff day book vepersta on both engines, opened by name as its callers
// open it: the day shown (slots, figures, entries and sums), navigation at
// both ends, a stamp through the stamp dialog saved with its day in one
// transaction, an amount edited and saved in hundredths, a move through the
// move dialog, the refusals of the commands, and the read-only right.

#include "tests/forms/zeitformtest.h"

#include "forms/personaltag/betaumbu.h"
#include "forms/personaltag/vepersta.h"
#include "forms/personaltag/veperstabu.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/uebersichtzeile.h"
#include "platform/ui/desktop.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"

#include "platform/core/clock.h"
#include "tests/support/gezeigt.h"
#include "tests/support/tempdir.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in the global
// namespace, where QString lives, and not in the unnamed one below. With it a failed comparison
// shows readable text, also for the strings inside a QStringList.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace vz::db;
using vz::test::R;

namespace {

// The SQL texts in the tests below spell this day out as '2026-03-16', so a change here has to be
// carried over there. It also has to stay between the other two seeded days, 10 and 20 March, for
// the navigation test.
const QDate kTag(2026, 3, 16);

// Seeds accounts, two persons and a few day values, then lets each test open the form by name. A
// test queues its steps with runner.onForm first and calls oeffnen afterwards; the steps run while
// the forms are open, and what was written is then read back from the database.
class Vepersta : public vz::test::ZeitformTest {
protected:
    const char *dictionary() const override
    {
        // Static, because the method hands out a bare pointer into the array; a local one would be
        // gone when the caller reads it.
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "glprog", "tepe", "tepekopf", "firm",
             "pegp", "logp", "auftpers", "lobe"});
        return text.constData();
    }
    void SetUp() override
    {
        ZeitformTest::SetUp();
        // A skip or fatal failure in the base class ends only the base method. Without this check
        // the seeding would go on without the session it needs.
        if (IsSkipped() || HasFatalFailure())
            return;
        veperstaAnmelden();
        // NurLesenSchreibtNichts sets this back to 0 before it grants its right; the other tests
        // run with 1 and grant none.
        env.set(QStringLiteral("keinpasswort"), QStringLiteral("1"));
        // With 99 the form has its in-program clock: it is 600 high and its stamp buttons work.
        // Tests that need the form without it set 0 before they open it.
        env.set(QStringLiteral("zess"), QStringLiteral("99"));
        // The type 4 together with format1 4 makes this an amount account, whose values are
        // hundredths: 1250 reads 12,50. Taken as minutes, the same number would be about 20,83
        // hours.
        RowValues euro = konto("EURO", "Erschwernis", 4);
        euro.insert(QStringLiteral("format1"), 4);
        // Accounts made without a third argument are the standard ones: 1200 and 0100 are refused
        // when a test tries to book on them, while 0500, 0600 and EURO can be chosen.
        zeilen("zkto", {konto("1200", "Soll"), konto("0100", "Anwesend"), konto("SALDO", "Saldo"),
                        konto("0500", "Überstunden", 2), konto("0600", "Freizeit", 2), euro});
        // One signed account to a line, separated by CR LF: the balance takes 0100 as plus and
        // 1200 as minus.
        zeilen("zktosumm", {R({{"zkto_nr", "SALDO"}, {"beweg", "+0100\r\n-1200"}})});
        zeilen("info", {R({{"pvondat", QDate(2026, 3, 1)}})});
        zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", "Muster"}, {"name2", "Max"}}), R({{"pers_nr", "P2"}, {"name1", "Zwei"}})});
        // Times are in minutes, so 480 is 8,00 hours and 450 is 7,50. The rows of 10 and 20 March
        // are the two ends for the navigation: ordered by person and then day, P1 on the 10th
        // comes first and P2 on the 20th last.
        zeilen("zeitwert", {zw("P1", kTag, "1200", 480), zw("P1", kTag, "0500", 450), zw("P1", kTag, "EURO", 1250),
                            zw("P1", QDate(2026, 3, 10), "0500", 60), zw("P2", QDate(2026, 3, 20), "0500", 30)});
    }
    // The registration is made through a free function and not held by the fixture, so it is
    // replaced by an empty one here. GoogleTest calls this after a skipped SetUp as well.
    void TearDown() override
    {
        vz::kl::formAnmelden(QStringLiteral("vepersta"), {});
        ZeitformTest::TearDown();
    }

    // The empty auft_nr makes the row a value of the day itself; a booking on an order carries the
    // order's number there, as A1 in DieListenBearbeitenIhreZeileAuchSortiert.
    static RowValues zw(const char *pers, const QDate &tag, const char *konto, double wert)
    {
        return R({{"pers_nr", pers}, {"datum", tag}, {"zkto_nr", konto}, {"wert", wert}, {"auft_nr", ""}});
    }
    // Gives each line as account and value, for example "0500|7,50", in the order the list has at
    // that moment. One comparison therefore checks the content, the number of lines and their
    // order.
    static QStringList einzel(const vepersta &f)
    {
        QStringList out;
        for (int r = 0; r < f.lbEinzel->ListCount(); ++r)
            out.append(f.lbEinzel->CellText(r, 2) + u'|' + f.lbEinzel->CellText(r, 4));
        return out;
    }
    // Takes the first line of the account from the top, so with two lines of one account the
    // result depends on the sorting. It gives -1 when the account is not listed; callers pass the
    // result straight on, so they ask for accounts they know to be in the list.
    int zeile(const vepersta &f, const QString &konto)
    {
        for (int r = 0; r < f.lbEinzel->ListCount(); ++r)
            if (f.lbEinzel->CellText(r, 2) == konto)
                return r;
        return -1;
    }
    // The arguments go by position, person first and day second; an empty list opens the form
    // blank. The call comes back once the form is closed, so steps have to be queued before it and
    // stored rows can be checked after it.
    bool oeffnen(const QVariantList &a = {QStringLiteral("P1"), kTag})
    {
        return vz::kl::oeffneForm(QStringLiteral("vepersta"), a);
    }
    // Reads the database and not the form: one string for each row, its columns joined by '|', so
    // an empty last column leaves a trailing bar as in "NORMAL|".
    QStringList gespeichert(const char *sql) { return zeilenText(sql); }
};

} // namespace

TEST_P(Vepersta, ZeigtDenTagUndBlaettertBisZuDenEnden)
{
    // The lambda runs later, inside oeffnen, and captures by reference; that works because oeffnen
    // is called while the test's locals still exist.
    runner.onForm(QStringLiteral("vepersta"), [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<vepersta &>(form);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Personen Tagesübersicht"));
        EXPECT_EQ(f.labName->caption(), QStringLiteral("Muster, Max"));
        EXPECT_EQ(einzel(f), (QStringList{QStringLiteral("0500|7,50"), QStringLiteral("EURO|12,50")}))
            << "the target is not listed; the euros in hundredths";
        // The 480 minutes of account 1200 appear here as 8,00, not as a line of the entries.
        EXPECT_EQ(f.getIstSoll->text(), QStringLiteral("8,00"));
        EXPECT_EQ(f.height(), 600) << "with the in-program clock";
        EXPECT_TRUE(f.stempelKnoepfe.front()->isEnabled());
        // P1 has no day after the 16th, so the next record is the first one of the next person, P2
        // on the 20th.
        EXPECT_TRUE(f.NaechsterSatz());
        EXPECT_EQ(f.getPers_nr->text(), QStringLiteral("P2"));
        EXPECT_EQ(f.getDatum->date(), QDate(2026, 3, 20));
        // Reaching the end is no failure: the call still answers true and the day is unchanged.
        // The same holds for going back from the first day.
        EXPECT_TRUE(f.NaechsterSatz());
        EXPECT_EQ(f.getDatum->date(), QDate(2026, 3, 20)) << "at the end the last day stays";
        EXPECT_TRUE(f.ErsterSatz());
        EXPECT_EQ(f.getPers_nr->text(), QStringLiteral("P1"));
        EXPECT_EQ(f.getDatum->date(), QDate(2026, 3, 10));
        EXPECT_TRUE(f.VorherigerSatz());
        EXPECT_EQ(f.getDatum->date(), QDate(2026, 3, 10)) << "at the start the first day stays";
        // The list follows the navigation: the 60 minutes of the 10th show as 1,00 and the lines
        // of the 16th are gone.
        EXPECT_EQ(einzel(f), QStringList{QStringLiteral("0500|1,00")});
        // Closes the form so that oeffnen can return; a step on the day book has to end with this
        // call.
        f.Verlassen();
    });
    EXPECT_TRUE(oeffnen());
    // Zero pending steps proves that the step really ran. Had the form never opened, the
    // expectations inside the lambda would not have been checked at all.
    EXPECT_EQ(runner.pendingSteps(), 0);
}

// The lists are the system's list control: each line edits and deletes its
// own row however the user sorted the list, and the sums list adds the lines
// of an account booked once per order booking.
TEST_P(Vepersta, DieListenBearbeitenIhreZeileAuchSortiert)
{
    // Gives account 0500 a second line on the same day, 30 minutes on order A1 beside the 450 of
    // the day, so an account alone no longer identifies an entry.
    zeilen("zeitwert", {R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "0500"}, {"wert", 30}, {"auft_nr", "A1"}}),
                        zw("P1", kTag, "0100", 15)});
    runner.onForm(QStringLiteral("vepersta"), [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<vepersta &>(form);
        EXPECT_EQ(einzel(f), (QStringList{QStringLiteral("0100|0,25"), QStringLiteral("0500|7,50"),
                                          QStringLiteral("EURO|12,50"), QStringLiteral("0500|0,50")}));
        ASSERT_EQ(f.lbGesamt->ListCount(), 3);
        EXPECT_EQ(f.lbGesamt->CellText(1, 1), QStringLiteral("0500"));
        // 450 + 30 = 480 minutes, shown as 8,00. In this list the account is in column 1 and the
        // value in column 3, one less than in the list of entries.
        EXPECT_EQ(f.lbGesamt->CellText(1, 3), QStringLiteral("8,00")) << "both lines of the account summed";
        EXPECT_EQ(f.lbGesamt->CellText(2, 3), QStringLiteral("12,50"));
        EXPECT_EQ(f.lbEinzel->ColumnWidth(5), 60) << "hours and minutes shown with the in-program clock";
        EXPECT_EQ(f.lbEinzel->ColumnWidth(8), 0) << "the entry's number is hidden";
        // Column 1 holds the order number. It is filled in one line only, which this direction
        // brings to the top, from index 3 to index 0.
        f.lbEinzel->setSortColumn(1);
        f.lbEinzel->setSortDirection(1);
        f.lbEinzel->SortList();
        ASSERT_EQ(f.lbEinzel->CellText(0, 1), QStringLiteral("A1"));
        f.EintragBearbeiten(0);
        EXPECT_EQ(f.getAuft_Nr->text(), QStringLiteral("A1")) << "the sorted line's own entry";
        EXPECT_EQ(f.getWert->text(), QStringLiteral("0,50"));
        EXPECT_EQ(f.lbEinzel->ListIndex(), 0);
        EXPECT_TRUE(f.EintragLoeschen());
        EXPECT_EQ(einzel(f), (QStringList{QStringLiteral("0100|0,25"), QStringLiteral("0500|7,50"),
                                          QStringLiteral("EURO|12,50")}));

        // a line of a standard account refused after another line was taken: the delete names no entry and
        // removes nothing
        f.EintragBearbeiten(zeile(f, QStringLiteral("0500")));
        f.EintragBearbeiten(zeile(f, QStringLiteral("0100")));
        EXPECT_EQ(boxes().last(), QStringLiteral("Zeitkonten vom Typ Standard dürfen hier nicht gebucht werden!"));
        EXPECT_TRUE(f.getZkto_Nr->text().isEmpty());
        // The answer is not looked at here; the message and the unchanged count of three lines
        // show that nothing was removed.
        f.EintragLoeschen();
        EXPECT_EQ(boxes().last(), QStringLiteral("Fehler beim Löschen der Buchung!"));
        EXPECT_EQ(einzel(f).size(), 3);
        f.Verlassen();
    });
    EXPECT_TRUE(oeffnen());
    // Newest day first, so 450 of the 16th precedes 60 of the 10th. The bar in front is the empty
    // order number; a row beginning with A1 would mean that the delete had missed.
    EXPECT_EQ(gespeichert("SELECT auft_nr, wert FROM {zeitwert} WHERE zkto_nr = '0500' AND pers_nr = 'P1' ORDER BY datum DESC"),
              (QStringList{QStringLiteral("|450"), QStringLiteral("|60")}))
        << "the order's line deleted, the day value kept";
}

// A user linked to a staff member sees only that person in the booking and
// the planning program: the person field and the day-model and special-day
// calendars are off there, nowhere else and not without the link.
TEST_P(Vepersta, EinVerknuepfterBenutzerSiehtNurSeinePerson)
{
    struct Fall {
        const char *programm, *user_pers_nr;
        bool gesperrt;
    };
    // Two programs with a link lock the controls; the third case changes just the program and the
    // fourth just the link, which shows that both conditions are needed.
    for (const Fall &fall : {Fall{"VR_BUCHEN", "P1", true}, Fall{"VR_PLANUNG", "P1", true}, Fall{"VR_START", "P1", false},
                             Fall{"VR_BUCHEN", "", false}}) {
        SCOPED_TRACE(std::string(fall.programm) + " " + fall.user_pers_nr);
        // The callable holds a reference to the loop's current case, so it may be asked only while
        // that case is running. Each round replaces it before the form opens.
        vz::kl::setProgrammcode([&] { return QString::fromLatin1(fall.programm); });
        env.set(QStringLiteral("user_pers_nr"), QString::fromLatin1(fall.user_pers_nr));
        runner.onForm(QStringLiteral("vepersta"), [&](vz::ui::Form &form) {
            auto &f = dynamic_cast<vepersta &>(form);
            EXPECT_EQ(f.getPers_nr->isEnabled(), !fall.gesperrt);
            EXPECT_EQ(f.Cmdbutton1->isEnabled(), !fall.gesperrt) << "Tagesmodelle buchen";
            EXPECT_EQ(f.butUrlaub->isEnabled(), !fall.gesperrt) << "Sondertage buchen";
            EXPECT_TRUE(f.Cmdbutton2->isEnabled()) << "Bereitschaften buchen stays";
            EXPECT_EQ(f.getPers_nr->text(), QStringLiteral("P1"));
            f.Verlassen();
        });
        EXPECT_TRUE(oeffnen());
    }
    // The program code outlives the test, and the last callable refers to a case that no longer
    // exists, so it has to be taken out here.
    vz::kl::setProgrammcode({});
}

// The two help buttons open their documents of the folder docs or name the
// one that is missing.
TEST_P(Vepersta, DieHilfedokumente)
{
    // Takes the place of the real desktop and keeps the requested URLs, so no viewer starts during
    // the test. It has to live until the form is closed.
    vz::ui::RecordingDesktop desktop;
    desktop.install();
    vz::test::TempDir ordner;
    // The current directory belongs to the whole process, so it is remembered here and restored at
    // the end; otherwise relative paths in later tests would start in the temporary folder.
    const QString vorher = QDir::currentPath();
    ASSERT_TRUE(QDir().mkpath(ordner.file(QStringLiteral("docs"))));
    // Only one of the two documents is created, so the first button finds its file and the second
    // has to report its own as missing.
    ordner.write(QStringLiteral("docs/06_personal_tag.pdf"), "%PDF-1.4");
    ASSERT_TRUE(QDir::setCurrent(ordner.path()));
    runner.onForm(QStringLiteral("vepersta"), [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<vepersta &>(form);
        EXPECT_EQ(f.Cmdhelp->toolTip(), QStringLiteral("PDF Hilfe für dieses Programm"));
        EXPECT_EQ(f.cmdHelpZeit->toolTip(), QStringLiteral("PDF- Hilfe für Korrektur Zeiterfassung"));
        EXPECT_EQ(f.Cmdhelp->focusPolicy(), Qt::ClickFocus) << "no tab stop";
        f.Cmdhelp->click();
        // An ASSERT, because front() in the next line must not be called on an empty list.
        ASSERT_EQ(desktop.urls().size(), 1);
        EXPECT_TRUE(desktop.urls().front().toLocalFile().endsWith(QStringLiteral("/docs/06_personal_tag.pdf")));
        f.cmdHelpZeit->click();
        // Still the one URL of the first button: for the missing document a message appears and
        // nothing is opened.
        EXPECT_EQ(desktop.urls().size(), 1);
        EXPECT_EQ(boxes().last(),
                  QStringLiteral("Das Dokument '06_personal_zeit.pdf' ist nicht im 'Docs'-Verzeichnis hinterlegt."));
        f.Verlassen();
    });
    EXPECT_TRUE(oeffnen());
    QDir::setCurrent(vorher);
}

TEST_P(Vepersta, OhneEigeneUhrUndOhneParameter)
{
    // Has to come before oeffnen, since height and buttons are checked as the form stands right
    // after opening.
    env.set(QStringLiteral("zess"), QStringLiteral("0"));
    runner.onForm(QStringLiteral("vepersta"), [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<vepersta &>(form);
        EXPECT_EQ(f.height(), 416);
        for (cmdbutton *b : f.stempelKnoepfe)
            EXPECT_FALSE(b->isEnabled());
        EXPECT_EQ(f.lbEinzel->ListCount(), 0) << "a blank person has no day";
        EXPECT_FALSE(f.ZeitenRechnen());
        // Compares the whole list of messages, so it also shows that opening the blank form raised
        // none; the one box comes from ZeitenRechnen.
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("Sie müssen eine Person auswählen!")});
        f.Verlassen();
    });
    EXPECT_TRUE(oeffnen({}));
}

// The slots' colours: a hand stamp red in both its labels, a switched-off one
// disabled in both, a terminal stamp plain; the day's status teal when in
// order, red otherwise.
TEST_P(Vepersta, DieFarbenDerStempelplaetze)
{
    // Sets uhrorg and uhrist to the same time, so the two labels of a slot must show equal text
    // and differ in nothing else.
    const auto stempel = [](int taste, int lfd, const char *uhr, int status, const char *terminal) {
        return R({{"pers_nr", "P1"}, {"datum", kTag}, {"taste", taste}, {"lfd_nr", lfd}, {"uhrorg", uhr}, {"uhrist", uhr},
                  {"status", status}, {"terminal", terminal}});
    };
    // Key 1 fills the labKo slots and key 2 the labGe slots, each from index 0. Status 1 is the
    // hand stamp, 2 the switched-off one and 0 a plain one.
    zeilen("zeitstem", {stempel(1, 1, "07:00", 0, "T1"), stempel(1, 2, "12:30", 1, ""), stempel(2, 3, "12:00", 2, "T1"),
                        stempel(2, 4, "15:30", 0, "T1")});
    for (const int status : {0, 9}) {
        SCOPED_TRACE(status);
        // The loop runs twice on the same person and day; without the delete the second round
        // would add a second header row beside the first.
        ASSERT_TRUE(sitzung->execute(Query(QStringLiteral("DELETE FROM {zeit}"))).ok());
        // The 4 agrees with the highest lfd_nr among the four stamps above.
        zeilen("zeit", {R({{"pers_nr", "P1"}, {"datum", kTag}, {"status", status}, {"stemlfd_nr", 4}})});
        runner.onForm(QStringLiteral("vepersta"), [&](vz::ui::Form &form) {
            auto &f = dynamic_cast<vepersta &>(form);
            struct Platz {
                QLabel *buch, *ist;
                const char *text;
                bool rot, an;
            };
            // Expected look by slot: only 12:30 is red and only 12:00 is disabled. The times end
            // in a blank because the labels show them so and the comparison is exact.
            for (const Platz &p : {Platz{f.labKoBuch[0], f.labKoIst[0], "07:00 ", false, true},
                                   Platz{f.labKoBuch[1], f.labKoIst[1], "12:30 ", true, true},
                                   Platz{f.labGeBuch[0], f.labGeIst[0], "12:00 ", false, false},
                                   Platz{f.labGeBuch[1], f.labGeIst[1], "15:30 ", false, true}})
                for (QLabel *l : {p.buch, p.ist}) {
                    SCOPED_TRACE(p.text);
                    EXPECT_EQ(l->text(), QString::fromLatin1(p.text));
                    EXPECT_EQ(l->styleSheet().contains(QStringLiteral("red")), p.rot);
                    EXPECT_EQ(l->isEnabled(), p.an);
                }
            EXPECT_EQ(f.labStatus->styleSheet(), status == 0 ? QStringLiteral("color: teal") : QStringLiteral("color: red"));
            f.Verlassen();
        });
        EXPECT_TRUE(oeffnen());
    }
}

// The form at both heights: every control it shows lies inside it, apart from
// the others and with its text whole; the person and the day plan's fields
// have their captions; the values stand without padding.
TEST_P(Vepersta, JedesSteuerelementGanzUndFreiMitBeschriftung)
{
    // A long negative value to strain the columns: 7470 minutes are 124 hours and 30 minutes,
    // hence -124,50 in decimal hours and -124:30 in hours and minutes.
    zeilen("zeitwert", {R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "0600"}, {"wert", -7470}, {"auft_nr", ""}})});
    for (const char *zess : {"99", "0"}) {
        SCOPED_TRACE(zess);
        env.set(QStringLiteral("zess"), QString::fromLatin1(zess));
        runner.onForm(QStringLiteral("vepersta"), [&](vz::ui::Form &form) {
            auto &f = dynamic_cast<vepersta &>(form);
            const QList<QWidget *> gezeigt = vz::test::gezeigteSteuerelemente(f);
            for (QWidget *w : gezeigt) {
                SCOPED_TRACE(w->objectName().toStdString() + " " + w->property("text").toString().toStdString());
                // QWidget::geometry() is relative to the parent, so it can be compared with the
                // form's own rectangle for widgets that are its direct children.
                EXPECT_TRUE(f.rect().contains(w->geometry())) << "inside the form";
                EXPECT_TRUE(vz::test::zeigtTextGanz(w)) << "its text whole";
            }
            EXPECT_EQ(vz::test::ueberlappungen(gezeigt), QList<std::string>());
            EXPECT_EQ(f.labDiBuch.front()->isVisibleTo(&f), QLatin1String(zess) == u"99");
            // a caption on the field's left, in its row, or above it
            const auto beschriftet = [&](const QWidget *feld, const QString &text) {
                for (const QWidget *w : gezeigt)
                    if (const auto *l = qobject_cast<const QLabel *>(w); l && l->text() == text) {
                        const QRect b = l->geometry(), g = feld->geometry();
                        if ((b.right() < g.left() && b.bottom() >= g.top() && b.top() <= g.bottom())
                            || (b.bottom() < g.top() && g.top() - b.bottom() < 10 && b.left() == g.left()))
                            return true;
                    }
                return false;
            };
            EXPECT_TRUE(beschriftet(f.getPers_nr, QStringLiteral("Person")));
            EXPECT_TRUE(beschriftet(f.getDatum, QStringLiteral("Datum")));
            EXPECT_TRUE(beschriftet(f.getZtagRech, QStringLiteral(" Tagesmodell ")));
            EXPECT_TRUE(beschriftet(f.getZson1, QStringLiteral(" Sondertag ")));
            EXPECT_TRUE(beschriftet(f.getRtag, QStringLiteral(" Bereitschaft ")));
            EXPECT_TRUE(beschriftet(f.getZkto_Nr, QStringLiteral("Zeitkonto")));
            EXPECT_EQ(einzel(f), (QStringList{QStringLiteral("0500|7,50"), QStringLiteral("0600|-124,50"),
                                              QStringLiteral("EURO|12,50")}));
            EXPECT_EQ(f.lbGesamt->CellText(1, 3), QStringLiteral("-124,50"));
            if (QLatin1String(zess) == u"99") {
                EXPECT_EQ(f.lbGesamt->CellText(1, 4), QStringLiteral("-124:30"));
            }
            f.Verlassen();
        });
        EXPECT_TRUE(oeffnen());
    }
}

// A stamp goes with its header, its number and the recalculated day in one save.
TEST_P(Vepersta, EinStempelUeberDenStempeldialog)
{
    // Queued before the dialog's steps because the day book opens first. Each call of buchungen
    // opens the dialog, which uses up the next queued veperstabu step, so the first call gets
    // 07:00 and the second 13:00.
    runner.onForm(QStringLiteral("vepersta"), [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<vepersta &>(form);
        f.buchungen(1, QStringLiteral("E"));
        f.buchungen(2, QStringLiteral("E"));
        EXPECT_EQ(f.labKoBuch.front()->text(), QStringLiteral("07:00 "));
        EXPECT_EQ(f.labGeBuch.front()->text(), QStringLiteral("13:00 "));
        f.Verlassen();
    });
    runner.onForm(QStringLiteral("veperstabu"), [&](vz::ui::Form &form) {
        auto &d = dynamic_cast<veperstabu &>(form);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Zeit einfügen"));
        EXPECT_EQ(d.labUhrzeit->caption(), QStringLiteral("Kommen"));
        // A refused entry answers false and leaves the dialog open, so one step can try several
        // entries in a row.
        EXPECT_FALSE(d.Weiter());
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("Bitte geben Sie eine Uhrzeit ein!")});
        // a time out of range: its message, the entry kept, nothing staged
        for (const auto &[zeit, meldung] : {std::pair{"2500", "ungültige Stundenangabe in Uhrzeit"},
                                            std::pair{"1275", "ungültige Minutenangabe in Uhrzeit"}}) {
            d.getUhrzeit->setText(QString::fromLatin1(zeit));
            EXPECT_FALSE(d.Weiter());
            EXPECT_EQ(boxes().last(), QString::fromUtf8(meldung));
            // text() returns a copy, so taking out the colon changes only the compared string and
            // not the field.
            EXPECT_EQ(d.getUhrzeit->text().remove(u':'), QString::fromLatin1(zeit)) << "the entry kept";
        }
        d.getUhrzeit->setText(QStringLiteral("0700"));
        EXPECT_TRUE(d.Weiter());
    });
    runner.onForm(QStringLiteral("veperstabu"), [&](vz::ui::Form &form) {
        auto &d = dynamic_cast<veperstabu &>(form);
        d.getUhrzeit->setText(QStringLiteral("1300"));
        EXPECT_TRUE(d.Weiter());
    });
    EXPECT_TRUE(oeffnen());
    EXPECT_EQ(runner.pendingSteps(), 0);
    EXPECT_EQ(gespeichert("SELECT taste, lfd_nr, uhrorg, status FROM {zeitstem} ORDER BY lfd_nr"),
              (QStringList{QStringLiteral("1|1|07:00|1"), QStringLiteral("2|2|13:00|1")}));
    // The header names the last stamp: number 2, made with key 2.
    EXPECT_EQ(gespeichert("SELECT stemlfd_nr, ltaste FROM {zeit}"), QStringList{QStringLiteral("2|2")});
    // From 07:00 to 13:00 is 6 hours, 360 minutes. The test never calls for a calculation itself,
    // so the value comes from the stamping.
    EXPECT_EQ(gespeichert("SELECT wert FROM {zeitwert} WHERE zkto_nr = 'ANWZE'"), QStringList{QStringLiteral("360")});
}

// An amount shown, edited and saved stays in hundredths; a standard account is
// refused.
TEST_P(Vepersta, BetraegeBleibenInHundertsteln)
{
    // Ties account 0600 to P1 in this table, which is what makes the save further down refuse it
    // as an automatic account.
    zeilen("lobe", {R({{"zkto_nr", "0600"}, {"pers_nr", "P1"}})});
    runner.onForm(QStringLiteral("vepersta"), [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<vepersta &>(form);
        f.EintragBearbeiten(zeile(f, QStringLiteral("EURO")));
        EXPECT_EQ(f.labFormat->text(), QStringLiteral("€"));
        EXPECT_EQ(f.getWert->text(), QStringLiteral("12,50"));
        f.getWert->setText(QStringLiteral("13,25"));
        EXPECT_TRUE(f.EintragSpeichern());
        EXPECT_FALSE(f.setKonto(QStringLiteral("1200")));
        // The only box so far, so saving 13,25 before it raised no message.
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("Zeitkonten vom Typ Standard dürfen hier nicht gebucht werden!")});
        // After the save no entry is taken for editing, so the delete stops with this message
        // before it touches a row.
        EXPECT_FALSE(f.EintragLoeschen());
        EXPECT_EQ(boxes().last(), QStringLiteral("Sie haben keine Position ausgewählt!"));
        // The choice of this account is still accepted; the refusal comes only when the entry is
        // saved.
        EXPECT_TRUE(f.setKonto(QStringLiteral("0600")));
        f.getWert->setText(QStringLiteral("1"));
        EXPECT_FALSE(f.EintragSpeichern());
        EXPECT_EQ(boxes().last(),
                  QStringLiteral("Dieses Zeitkonto kann hier nicht bebucht werden - Automatikkonto für Auftragszuschlag"));
        f.getZkto_Nr->setText(QString());
        EXPECT_FALSE(f.EintragSpeichern());
        EXPECT_EQ(boxes().last(), QStringLiteral("Sie müssen ein Zeitkonto erfassen!"));
        f.Verlassen();
    });
    EXPECT_TRUE(oeffnen());
    // 13,25 is stored as 1325. Converted as hours it would have become 795 minutes.
    EXPECT_EQ(gespeichert("SELECT wert FROM {zeitwert} WHERE zkto_nr = 'EURO'"), QStringList{QStringLiteral("1325")});
}

// Work during on-call duty: the entry marked, its text written, the list's
// name followed by " <in RB>"; the toggle takes it back.
TEST_P(Vepersta, ArbeitInRufbereitschaft)
{
    runner.onForm(QStringLiteral("vepersta"), [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<vepersta &>(form);
        f.EintragBearbeiten(zeile(f, QStringLiteral("0500")));
        EXPECT_TRUE(f.ArbeitInRb());
        // The day is part of the condition because P1 has another 0500 value on the 10th. The 7,50
        // in the text is the entry's 450 minutes.
        EXPECT_EQ(gespeichert("SELECT in_rb, text FROM {zeitwert} WHERE zkto_nr = '0500' AND datum = '2026-03-16'"),
                  QStringList{QStringLiteral("1|7,50 Std Arbeit in Rufbereitschaft")});
        EXPECT_EQ(f.lbEinzel->CellText(zeile(f, QStringLiteral("0500")), 3), QStringLiteral("Überstunden <in RB>"));
        // Taking the line again loads its mark into ArbeitInRbWert; from the value 1 the next call
        // clears both the mark and the text.
        f.EintragBearbeiten(zeile(f, QStringLiteral("0500")));
        EXPECT_EQ(f.ArbeitInRbWert, 1);
        EXPECT_TRUE(f.ArbeitInRb());
        EXPECT_EQ(gespeichert("SELECT in_rb, text FROM {zeitwert} WHERE zkto_nr = '0500' AND datum = '2026-03-16'"),
                  QStringList{QStringLiteral("0|")});
        f.Verlassen();
    });
    EXPECT_TRUE(oeffnen());
}

TEST_P(Vepersta, UmbuchenUeberDenUmbuchungsdialog)
{
    runner.onForm(QStringLiteral("vepersta"), [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<vepersta &>(form);
        f.EintragBearbeiten(zeile(f, QStringLiteral("0500")));
        EXPECT_TRUE(f.butUmbuchen->isEnabled());
        // Returns after the move dialog is closed, whose step is queued below. The list checked
        // next is therefore the one after the move: 7,50 less 2,50 leaves 5,00.
        EXPECT_TRUE(f.Umbuchen());
        EXPECT_EQ(einzel(f), (QStringList{QStringLiteral("0500|5,00"), QStringLiteral("0600|2,50"),
                                          QStringLiteral("EURO|12,50")}));
        f.Verlassen();
    });
    runner.onForm(QStringLiteral("betaumbu"), [&](vz::ui::Form &form) {
        auto &d = dynamic_cast<betaumbu &>(form);
        EXPECT_EQ(d.getWertOrg->text(), QStringLiteral("7,50"));
        EXPECT_FALSE(d.setZiel(QStringLiteral("1200")));
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("Zeikonten vom Typ Standard dürfen hier nicht gebucht werden!")});
        EXPECT_TRUE(d.setZiel(QStringLiteral("0600")));
        // 8 hours are more than the 7,50 of the source. Here the field goes back to the full
        // amount, unlike the refusal of a minute value, which keeps what was typed.
        d.getWert->setText(QStringLiteral("8"));
        EXPECT_FALSE(d.Weiter());
        EXPECT_EQ(boxes().last(),
                  QStringLiteral("Sie können nicht mehr umbuchen, als auf dem original Zeitkonto zur Verfügung steht"));
        EXPECT_EQ(d.getWert->text(), QStringLiteral("7,50"));
        // Decimal hours: 2,5 is 150 minutes, not 2 hours 5. The source keeps 450 - 150 = 300.
        d.getWert->setText(QStringLiteral("2,5"));
        EXPECT_TRUE(d.Weiter());
    });
    EXPECT_TRUE(oeffnen());
    EXPECT_EQ(runner.pendingSteps(), 0);
    EXPECT_EQ(gespeichert("SELECT zkto_nr, wert FROM {zeitwert} WHERE zkto_nr IN ('0500', '0600') AND datum = '2026-03-16' "
                          "ORDER BY zkto_nr"),
              (QStringList{QStringLiteral("0500|300"), QStringLiteral("0600|150")}));
}

// Moves in the source's unit: euros in cents onto another euro account, and
// with h,mm typing hours and minutes (minutes above 59 refused with the entry
// kept, the source as it was).
TEST_P(Vepersta, UmbuchenInCentUndInStundenMinuten)
{
    // The target needs the same type and format as EURO, so that both sides of the move count in
    // hundredths.
    RowValues euro2 = konto("EURO2", "Zulage", 4);
    euro2.insert(QStringLiteral("format1"), 4);
    zeilen("zkto", {euro2});
    runner.onForm(QStringLiteral("vepersta"), [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<vepersta &>(form);
        f.EintragBearbeiten(zeile(f, QStringLiteral("EURO")));
        EXPECT_TRUE(f.Umbuchen());
        f.Verlassen();
    });
    runner.onForm(QStringLiteral("betaumbu"), [&](vz::ui::Form &form) {
        auto &d = dynamic_cast<betaumbu &>(form);
        EXPECT_EQ(d.getWertOrg->text(), QStringLiteral("12,50"));
        EXPECT_TRUE(d.setZiel(QStringLiteral("EURO2")));
        // 2,55 is 255 cents and leaves 1250 - 255 = 995. Treated as hours it would be 153 minutes.
        d.getWert->setText(QStringLiteral("2,55"));
        EXPECT_TRUE(d.Weiter());
    });
    EXPECT_TRUE(oeffnen());
    EXPECT_EQ(gespeichert("SELECT zkto_nr, wert FROM {zeitwert} WHERE zkto_nr LIKE 'EURO%' ORDER BY zkto_nr"),
              (QStringList{QStringLiteral("EURO|995"), QStringLiteral("EURO2|255")}))
        << "cents, never minutes";

    // Set between the two openings, so the first move runs with decimal typing and the second with
    // hours and minutes: the same 450 minutes now read 7,30 instead of 7,50.
    env.set(QStringLiteral("VEAUFTFFEingabeInStundenMinuten"), QStringLiteral("1"));
    runner.onForm(QStringLiteral("vepersta"), [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<vepersta &>(form);
        f.EintragBearbeiten(zeile(f, QStringLiteral("0500")));
        EXPECT_EQ(f.getWert->text(), QStringLiteral("7,30"));
        EXPECT_TRUE(f.Umbuchen());
        f.Verlassen();
    });
    runner.onForm(QStringLiteral("betaumbu"), [&](vz::ui::Form &form) {
        auto &d = dynamic_cast<betaumbu &>(form);
        EXPECT_TRUE(d.setZiel(QStringLiteral("0600")));
        // Would be 105 minutes as a decimal, but here it means 1 hour and 75 minutes and is
        // refused.
        d.getWert->setText(QStringLiteral("1,75"));
        EXPECT_FALSE(d.Weiter());
        EXPECT_EQ(boxes().last(), QStringLiteral(" Ungültiger Minutenwert > 59"));
        EXPECT_EQ(d.getWert->text(), QStringLiteral("1,75")) << "the entry kept";
        // 1 hour 30 is 90 minutes, which leaves 450 - 90 = 360 on the source.
        d.getWert->setText(QStringLiteral("1,30"));
        EXPECT_TRUE(d.Weiter());
    });
    EXPECT_TRUE(oeffnen());
    EXPECT_EQ(runner.pendingSteps(), 0);
    EXPECT_EQ(gespeichert("SELECT zkto_nr, wert FROM {zeitwert} WHERE zkto_nr IN ('0500', '0600') AND datum = '2026-03-16' "
                          "ORDER BY zkto_nr"),
              (QStringList{QStringLiteral("0500|360"), QStringLiteral("0600|90")}));
}

// The calendars open by name with (person, true, day): true reads the day
// again, false does not. A day model chosen waits for the save.
TEST_P(Vepersta, KalenderUndTagesmodellWartenAufDasSpeichern)
{
    QVariantList argumente;
    bool antwort = false;
    // Stands in for the calendar: it records its arguments, adds one more 0600 row at each call
    // and returns the current value of antwort. The capture is by reference, so changing antwort
    // later changes the next answer.
    vz::kl::formMitWertAnmelden(QStringLiteral("bezmpers"), [&](const QVariantList &a) {
        argumente = a;
        zeilen("zeitwert", {zw("P1", kTag, "0600", 30)});
        return QVariant(antwort);
    });
    runner.onForm(QStringLiteral("vepersta"), [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<vepersta &>(form);
        // True although the calendar answered false: the return value does not pass on that
        // answer, which only decides whether the day is read again.
        EXPECT_TRUE(f.Kalender(QStringLiteral("bezmpers")));
        // The person number arrives padded with blanks to ten characters.
        EXPECT_EQ(argumente, (QVariantList{QStringLiteral("P1        "), true, kTag}));
        EXPECT_EQ(f.lbEinzel->ListCount(), 2) << "answered false: the day is not read again";
        antwort = true;
        EXPECT_TRUE(f.Kalender(QStringLiteral("bezmpers")));
        // The two lines from before plus one 0600 row from each of the two calls; the first of
        // them had been in the table unseen.
        EXPECT_EQ(f.lbEinzel->ListCount(), 4) << "answered true: read again, with what both calls wrote";

        EXPECT_TRUE(f.setTagesmodell(QStringLiteral("NORMAL")));
        EXPECT_TRUE(gespeichert("SELECT ztag_nr FROM {zpla}").isEmpty()) << "held until the save";
        // Trimmed because the day's fields can carry padding, as the person number above does.
        EXPECT_EQ(f.tag().tagesmodell.trimmed(), QStringLiteral("NORMAL"));
        EXPECT_TRUE(f.Speichern());
        EXPECT_EQ(gespeichert("SELECT ztag_nr FROM {zpla}"), QStringList{QStringLiteral("NORMAL")});

        // the on-call day waits for the save too, and a discard drops it with the day model
        EXPECT_TRUE(f.setBereitschaft(QStringLiteral("RB1")));
        EXPECT_TRUE(f.setTagesmodell(QStringLiteral("FREI")));
        // The table still holds the last saved state, while both changes exist only in the day in
        // memory.
        EXPECT_EQ(gespeichert("SELECT ztag_nr, zson_nr3 FROM {zpla}"), QStringList{QStringLiteral("NORMAL|")});
        EXPECT_TRUE(f.Verwerfen());
        EXPECT_EQ(f.tag().tagesmodell.trimmed(), QStringLiteral("NORMAL"));
        EXPECT_TRUE(f.tag().rtag.trimmed().isEmpty());
        // Saving right after the discard would write any change that Verwerfen had left behind.
        EXPECT_TRUE(f.Speichern());
        EXPECT_EQ(gespeichert("SELECT ztag_nr, zson_nr3 FROM {zpla}"), QStringList{QStringLiteral("NORMAL|")})
            << "nothing of the discarded changes saved later";
        EXPECT_TRUE(f.setBereitschaft(QStringLiteral("RB1")));
        EXPECT_TRUE(f.Speichern());
        EXPECT_EQ(gespeichert("SELECT ztag_nr, zson_nr3 FROM {zpla}"), QStringList{QStringLiteral("NORMAL|RB1")});
        f.Verlassen();
    });
    EXPECT_TRUE(oeffnen());
    vz::kl::formMitWertAnmelden(QStringLiteral("bezmpers"), {});
}

// With a read-only right the day book writes nothing and its save answers true.
TEST_P(Vepersta, NurLesenSchreibtNichts)
{
    // Switches the rights on again, which SetUp had turned off for the other tests.
    env.set(QStringLiteral("keinpasswort"), QStringLiteral("0"));
    // Gives the program the number 7, and recht below sets the right under that same number; the
    // two have to agree or the right would not reach this form.
    ASSERT_TRUE(sitzung->execute(Query(QStringLiteral(
                                     "INSERT INTO {glprog} (\"typ\", \"name\", \"byte\") VALUES ('PROG', 'VEPERSTA', 7)")))
                    .ok());
    recht(7, u'1');
    runner.onForm(QStringLiteral("vepersta"), [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<vepersta &>(form);
        EXPECT_TRUE(f.Speichern());
        f.Verlassen();
    });
    EXPECT_TRUE(oeffnen());
    // The fixture seeds no SALDO value, so a row here could only come from the save.
    EXPECT_TRUE(gespeichert("SELECT wert FROM {zeitwert} WHERE zkto_nr = 'SALDO'").isEmpty());
}

// Runs each test once on SQLite and once on Postgres. GoogleTest joins tests and instances at
// start-up, so the test below this line is included too.
INSTANTIATE_TEST_SUITE_P(Engines, Vepersta, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);

// The outside clock's file is read at every opening and again by the button,
// only at an installation that takes it; the label shows the last import.
TEST_P(Vepersta, DieAussenuhrWirdBeimOeffnenUndPerKnopfGelesen)
{
    const QString ordner = folder().folder() + QStringLiteral("/zedat");
    ASSERT_TRUE(QDir().mkpath(ordner));
    // Taken once and used for the file, the query and the label, so the three agree. This test
    // works on the current day and not on kTag.
    const QDate heute = vz::Clock::today();
    {
        // The block around the file closes it before the form opens; until then the line could
        // still sit in the write buffer.
        QFile datei(ordner + QStringLiteral("/Personen.csv"));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(("DATUM;AUSWEIS;SOLL;GEWERTET;SUMME;DATUM2;KOMMEN;GEHEN;GRUND\r\n"
                     + heute.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(";K1;8:00;;;;07:05;15:35;\r\n"))
                        .toLatin1());
    }
    env.set(QStringLiteral("zedatpfad"), ordner);
    // The card number links the file to the person: K1 in the column AUSWEIS is matched to P1
    // through this field.
    ASSERT_TRUE(sitzung->execute(vz::db::Query(QStringLiteral("UPDATE {pers} SET pzekey = 'K1' WHERE pers_nr = 'P1'"))));
    // The temporary strings behind constData() live until the whole return expression is done, so
    // they last through the query. Sorted by key, the arrival comes before the departure.
    const auto stempel = [&] {
        return gespeichert(QStringLiteral("SELECT terminal, uhrist FROM {zeitstem} WHERE datum = '%1' ORDER BY taste")
                               .arg(heute.toString(Qt::ISODate))
                               .toUtf8()
                               .constData());
    };
    // The installation without the outside clock comes first, while the table has no stamps for
    // today; after the other one its stamps would still be there and the count of 0 would fail.
    for (const char *plz : {"100", "128"}) {
        SCOPED_TRACE(plz);
        env.set(QStringLiteral("plz"), QString::fromLatin1(plz));
        const bool aida = QByteArray(plz) == "128";
        runner.onForm(QStringLiteral("vepersta"), [&](vz::ui::Form &form) {
            auto &f = dynamic_cast<vepersta &>(form);
            EXPECT_EQ(!f.Cmdaida->isHidden(), aida);
            EXPECT_EQ(stempel().size(), aida ? 2 : 0) << "read at the opening";
            if (aida) {
                EXPECT_EQ(f.labaidaimport->caption(),
                          QStringLiteral("letzter Import: ") + heute.toString(QStringLiteral("dd.MM.yyyy")));
                // Removes what the opening has read, so the two stamps checked next can only come
                // from the second reading.
                ASSERT_TRUE(sitzung->execute(vz::db::Query(QStringLiteral("DELETE FROM {zeitstem}"))));
                f.aidaEinlesen();
                EXPECT_EQ(stempel(), (QStringList{QStringLiteral("AIDA|07:05"), QStringLiteral("AIDA|15:35")}));
            }
            f.Verlassen();
        });
        EXPECT_TRUE(oeffnen());
    }
}
