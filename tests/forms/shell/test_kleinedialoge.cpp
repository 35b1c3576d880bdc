/*
 * Tests the small dialogs of the shell: progress window, list of corrected stamps, calendar, text
 * editor and history editor, and the rights check both editors make on opening. For the modal
 * dialogs a step is registered under the form name, the opening function is called, and its result
 * is compared; the editors hand their text back through the setting ToAwKey. The editor tests need
 * the session Programmkatalog makes current, because without one neither editor opens. The
 * progress window stays open between calls, so its tests look it up among the open forms and close
 * it in TearDown.
 */
#include "forms/shell/glbalken.h"
#include "forms/shell/glhist.h"
#include "forms/shell/glkalender.h"
#include "forms/shell/glmemo.h"
#include "forms/shell/mtzkaodea.h"
#include "forms/shell/oberflaeche.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/mtutil/mtstempel.h"
#include "tests/forms/formtest.h"
#include "tests/support/dbsession.h"
#include "tests/support/environment.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace vz;
using namespace vz::ui;
using namespace Qt::StringLiterals;

namespace {

// Holds the text an editor has handed back. A cancelled run differs between the two: glmemo keeps
// the earlier value, glhist leaves it empty.
QString toAwKey()
{
    return ProjektUmgebung().text(u"ToAwKey"_s);
}
// When the e-mail box is ticked on saving, glhist leaves the last entry added here, without its
// header; otherwise it ends up empty, even if the caller had put something in.
QString toRepoKey()
{
    return ProjektUmgebung().text(u"ToRepoKey"_s);
}

// Throws std::bad_cast when the open form is of another type, so a step stops before it touches
// the wrong members.
template <class F>
F &als(Form &f)
{
    return dynamic_cast<F &>(f);
}

// --- progress window -------------------------------------------------------------

class Glbalken : public test::FormTest {
protected:
    void SetUp() override
    {
        test::FormTest::SetUp();
        // Installs glbalken as the window behind glFortschritt; TearDown takes it out again.
        glbalkenAnmelden();
    }
    void TearDown() override
    {
        // Closes a window the test has left open before the hook is emptied, so that it does not
        // reach into the next test.
        glFortschrittAus();
        glSetFortschrittFenster({});
        test::FormTest::TearDown();
    }
    // glFortschritt gives no pointer to its window, so it is found by form name among the open
    // forms; null means that none is open.
    static glbalken *fenster()
    {
        const QList<Form *> offen = openForms();
        for (Form *f : offen)
            if (f->formName() == u"glbalken"_s)
                return dynamic_cast<glbalken *>(f);
        return nullptr;
    }
};

TEST_F(Glbalken, PercentageLabelAndBarFollowTheCount)
{
    // The percentage is cut, not rounded, and the bar takes 4.5 per whole percent, 450 at most. 1
    // of 3 gives 33% and 148.5; 3 of 200 is 1.5%, shown as 1% with 4.5.
    struct Fall {
        double gesamt, aktuell;
        const char *label;
        double breite;
        bool sichtbar;
    };
    // Among the cases are the limits: 7 of 3 stops at 100%, -2 of 3 at 0%, and a total of 0 gives
    // 0% instead of a division by zero. 1 of 200 is half a percent, so it shows no bar.
    const Fall faelle[] = {
        {3, 1, "33%", 148.5, true}, {3, 0, "0%", 0, false},   {3, 3, "100%", 450, true},
        {3, 7, "100%", 450, true},  {0, 5, "0%", 0, false},   {200, 1, "0%", 0, false},
        {200, 3, "1%", 4.5, true},  {3, -2, "0%", 0, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.aktuell << " von " << f.gesamt);
        glbalken b(f.gesamt, f.aktuell, u"Fortschritt"_s);
        EXPECT_EQ(b.prozentText(), QString::fromLatin1(f.label));
        EXPECT_DOUBLE_EQ(b.balkenBreite(), f.breite);
        EXPECT_EQ(b.balkenSichtbar(), f.sichtbar);
    }
}

TEST_F(Glbalken, TheFirstCallOpensLaterCallsChangeCountAndCaptionNotTheTotal)
{
    glFortschritt(3, 0);
    glbalken *b = fenster();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->objectName(), u"FORTSCHRITT1"_s);
    EXPECT_EQ(b->windowTitle(), u"Fortschritt"_s);
    EXPECT_EQ(b->prozentText(), u"0%"_s);
    EXPECT_FALSE(b->balkenSichtbar());

    // The count of 1 is still measured against the first total of 3, hence 33%; against 10 it
    // would be 10%.
    glFortschritt(10, 1, u"Urlaubsabgleich"_s); // another total: the first one stays
    EXPECT_EQ(fenster(), b);
    EXPECT_EQ(b->windowTitle(), u"Urlaubsabgleich"_s);
    EXPECT_DOUBLE_EQ(b->nGesamt, 3);
    EXPECT_EQ(b->prozentText(), u"33%"_s);

    glFortschrittAus();
    EXPECT_EQ(fenster(), nullptr);
    EXPECT_TRUE(glFortschrittAus()); // nothing open: nothing to do
}

// --- review list of corrected stamps -------------------------------------------------

class Mtzkaodea : public test::FormTest {
protected:
    void TearDown() override
    {
        // The list is installed globally by the test, so it is taken out again and later tests
        // start without it.
        mtSetStempelpruefung({});
        test::FormTest::TearDown();
    }
};

TEST_F(Mtzkaodea, ChoosingTogglesTickAndFlagEscapeKeepsThem)
{
    shellOberflaecheAnmelden(); // the desktop programs install the list
    runner.onForm(u"mt_bzkaodea"_s, [](Form &f) {
        auto &l = als<mtzkaodea>(f);
        ASSERT_EQ(l.liste->count(), 3);
        EXPECT_EQ(l.liste->item(1)->text(), u"15:31 -> 15:30"_s);
        EXPECT_EQ(l.liste->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(l.liste->item(2)->checkState(), Qt::Unchecked) << "a flag missing counts false";
        // Two ways to choose a row: the list's signal carries the item itself, while waehlen
        // counts from 1, so 3 means item(2).
        emit l.liste->itemActivated(l.liste->item(0));
        l.waehlen(3);
        EXPECT_EQ(l.liste->item(0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(l.liste->item(2)->checkState(), Qt::Checked);
        // Escape is no cancel here: the ticks changed so far are handed back.
        l.escape();
    });
    // Two flags for three rows. The third counts as false, is ticked in the step and comes back as
    // a new element, so {true, true} becomes {false, true, true}.
    QList<bool> haken{true, true};
    EXPECT_TRUE(mt_bzkaodea({u"07:04 -> 07:00"_s, u"15:31 -> 15:30"_s, u"12:00 -> 12:00"_s}, haken));
    EXPECT_EQ(haken, (QList<bool>{false, true, true}));
}

// --- calendar ----------------------------------------------------------------------

class Glkalender : public test::FormTest {};

// In both runs another day is clicked before the cancel, so the result shows that the date given
// comes back and not the one last selected.
TEST_F(Glkalender, CancelReturnsTheDateGivenOrAnEmptyDate)
{
    runner.onForm(u"glkalender"_s, [](Form &f) {
        auto &k = als<glkalender>(f);
        EXPECT_EQ(k.caption(), u"Datum auswählen"_s);
        EXPECT_EQ(k.datum(), Clock::today()); // an empty date starts on today
        k.tagGewaehlt(QDate(2026, 3, 20));
        k.butAbbrechen->click();
    });
    // The invalid date comes back as it was given, not today's date on which the calendar started.
    EXPECT_FALSE(glkalenderWaehlen(QDate()).isValid());

    runner.onForm(u"glkalender"_s, [](Form &f) {
        auto &k = als<glkalender>(f);
        EXPECT_EQ(k.datum(), QDate(2024, 2, 29));
        k.tagGewaehlt(QDate(2024, 3, 1));
        k.escape();
    });
    EXPECT_EQ(glkalenderWaehlen(QDate(2024, 2, 29)), QDate(2024, 2, 29));
}

TEST_F(Glkalender, ThreeMonthsFromTheDatesMonthWithItsDaySelected)
{
    glkalender k(QDate(2024, 12, 29));
    // Starting in December makes the second and third month cross into the next year, so the year
    // must move along with the month.
    const int monate[3][2] = {{2024, 12}, {2025, 1}, {2025, 2}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(k.kalender[i]->yearShown(), monate[i][0]);
        EXPECT_EQ(k.kalender[i]->monthShown(), monate[i][1]);
        EXPECT_EQ(k.kalender[i]->firstDayOfWeek(), Qt::Monday);
    }
    EXPECT_EQ(k.kalender[0]->selectedDate(), QDate(2024, 12, 29));

    k.tagGewaehlt(QDate(2025, 1, 15)); // a day of a month on view: the months stay
    EXPECT_EQ(k.kalender[0]->monthShown(), 12);
    // June is not among December, January and February, so the view starts again at June and the
    // third calendar shows August.
    k.tagGewaehlt(QDate(2025, 6, 2)); // outside: its month comes first
    EXPECT_EQ(k.kalender[0]->monthShown(), 6);
    EXPECT_EQ(k.kalender[2]->monthShown(), 8);

    // Paging changes the view to July, August and September but not the choice, which stays on 2
    // June.
    k.kalender[0]->showNextMonth(); // paging the first calendar moves the others along
    EXPECT_EQ(k.kalender[1]->monthShown(), 8);
    EXPECT_EQ(k.kalender[2]->monthShown(), 9);
    EXPECT_EQ(k.datum(), QDate(2025, 6, 2));
}

TEST_F(Glkalender, WeiterReturnsTheClickedDayADoubleClickChoosesAtOnce)
{
    runner.onForm(u"glkalender"_s, [](Form &f) {
        auto &k = als<glkalender>(f);
        k.tagGewaehlt(QDate(2026, 4, 2));
        k.butWeiter->click();
    });
    EXPECT_EQ(glkalenderWaehlen(QDate(2026, 3, 16)), QDate(2026, 4, 2));

    runner.onForm(u"glkalender"_s, [](Form &f) {
        // tagAngenommen selects the day and closes the form in one call, so no button follows; the
        // empty date given does not matter.
        als<glkalender>(f).tagAngenommen(QDate(2026, 5, 8));
        EXPECT_TRUE(f.isClosed());
    });
    EXPECT_EQ(glkalenderWaehlen(QDate()), QDate(2026, 5, 8));
}

TEST_F(Glkalender, OnTheScreenArrowAndEnterChooseTheNextDay)
{
    WidgetFormRunner widgets;
    setFormRunner(&widgets);
    test::sobaldGezeigt<glkalender>([](glkalender &k) {
        // QCalendarWidget has no accessor for its grid of days, so the inner item view is found by
        // its type; the keys must go there.
        auto *tage = k.kalender[0]->findChild<QAbstractItemView *>();
        ASSERT_NE(tage, nullptr);
        // One day to the right of 28 February 2024 is the 29th, as 2024 is a leap year.
        test::taste(tage, Qt::Key_Right);
        test::taste(tage, Qt::Key_Return);
    });
    const QDate datum = glkalenderWaehlen(QDate(2024, 2, 28));
    // The local widget runner is about to go out of scope, so the scripted one is installed again.
    setFormRunner(&runner);
    EXPECT_EQ(datum, QDate(2024, 2, 29));
}

// --- rights of the editors ---------------------------------------------------------

// The program catalogue glprog, as the dictionary declares it, in a data folder
// of its own; its session is the program's current data session, in which the
// base form's rights check reads the catalogue.
class Programmkatalog {
public:
    // Reads the table's dictionary file, creates a database from it and opens a session on that. A
    // failing step is reported with ADD_FAILURE and a return, because the ASSERT macros cannot be
    // used in a constructor; m_sitzung then stays empty.
    Programmkatalog() : m_ordner(db::Engine::Sqlite, u"katalog"_s)
    {
        QFile f(u":/vazido/dictionary/glprog.tbl"_s);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "dictionary file missing: glprog";
            return;
        }
        const QByteArray text = f.readAll();
        auto d = db::Database::open(m_ordner.config(), db::OpenMode::Create);
        if (!d) {
            ADD_FAILURE() << test::text(d.error());
            return;
        }
        if (const db::Status s = db::createDatabase(**d, test::parsedDictionary(text.constData()), {}); !s) {
            ADD_FAILURE() << test::text(s.error());
            return;
        }
        auto s = db::Session::create(*d);
        if (!s) {
            ADD_FAILURE() << test::text(s.error());
            return;
        }
        m_sitzung = *s;
        db::setCurrentSession(m_sitzung);
    }
    // Clears the global pointer before the members go, so that nothing finds a session whose
    // folder is being given up.
    ~Programmkatalog() { db::setCurrentSession(nullptr); }

    // The catalogue row of a program: its rights position.
    void eintragen(const char *name, int byte)
    {
        auto c = m_sitzung->use(u"glprog"_s);
        ASSERT_TRUE(c.ok()) << test::text(c.error());
        VZ_EXPECT_OK((*c)->append({{u"typ"_s, u"PROG"_s}, {u"name"_s, QString::fromLatin1(name)}, {u"byte"_s, byte}}));
        m_sitzung->close(u"glprog"_s);
    }
    // Removes the rows but keeps the table, so an empty catalogue can be told from a missing one.
    void leeren() { VZ_EXPECT_OK(m_sitzung->execute(db::Query(u"DELETE FROM {glprog}"_s))); }

private:
    // Declared before the session, so it is destroyed after it: the folder must outlast the
    // session that works in it.
    test::EngineFolder m_ordner;
    std::shared_ptr<db::Session> m_sitzung;
};

// The editors check the program right of "veangeposilt" in the catalogue
// when they open.
class EditorTest : public test::FormTest {
protected:
    // Googletest builds a new fixture object for each test, so each gets its own catalogue, and
    // its session is current before SetUp runs.
    Programmkatalog katalog;
};

class Editorrechte : public EditorTest {};

TEST_F(Editorrechte, TheProgramRightOfVeangeposiltDecidesWhetherAndHowTheEditorsOpen)
{
    struct Fall {
        const char *userNr;
        const char *keinPasswort;
        bool zeile;  // glprog has a row for the program
        char ziffer; // its digit in rechteprog
        bool oeffnet;
        bool weiter; // glmemo's "Weiter" usable
        bool meldung;
    };
    // With a row in the catalogue the digit decides: 2 and 9 give full use, 1 opens read only, 0
    // and a blank refuse with a message. The missing row, keinpasswort "1" and the empty user
    // number are settled without looking at the digit.
    const Fall faelle[] = {
        {"7", "0", false, ' ', true, true, false}, // no row: full access
        {"7", "0", true, '2', true, true, false},  {"7", "0", true, '9', true, true, false},
        {"7", "0", true, '1', true, false, false}, // read only
        {"7", "0", true, '0', false, false, true}, {"7", "0", true, ' ', false, false, true},
        {"7", "1", true, '0', true, true, false},  // without passwords everything is allowed
        {"", "0", false, ' ', false, false, false}, // nobody logged in: refused without a message
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.userNr << "/" << f.keinPasswort << "/" << f.ziffer);
        env.set(u"user_nr"_s, QString::fromLatin1(f.userNr));
        env.set(u"keinpasswort"_s, QString::fromLatin1(f.keinPasswort));
        // Blanks everywhere but in one place: a check that read a neighbouring position would find
        // a blank and refuse.
        QString rechte(254, u' ');
        // The catalogue counts its positions from 1 and the string from 0, so byte 12 is index 11.
        rechte[11] = QLatin1Char(f.ziffer);
        env.set(u"rechteprog"_s, rechte);
        // A row from the case before would otherwise still be there when a case expects none.
        katalog.leeren();
        if (f.zeile)
            katalog.eintragen("VEANGEPOSI", 12); // the program name upper case, cut to 10
        ui.clear();

        glmemo memo(u"Text"_s, {});
        EXPECT_EQ(memo.prepare(), f.oeffnet);
        if (f.oeffnet) {
            EXPECT_EQ(memo.butWeiter->isEnabled(), f.weiter);
        }
        glhist hist(u"Text"_s, {});
        EXPECT_EQ(hist.prepare(), f.oeffnet);
        // Both editors ask for the same right, so a refusal with a message shows the same text
        // twice.
        const QStringList erwartet =
            f.meldung ? QStringList(2, u"Sie haben keine Berechtigung für diesen Programmteil !"_s) : QStringList();
        EXPECT_EQ(gezeigt(), erwartet);
    }
}

// An unreadable catalogue must not pass for one without a row, which would mean full access. Each
// editor refuses with its own message, hence two.
TEST_F(Editorrechte, WithoutADatabaseTheRightCannotBeKnownAndTheEditorsDoNotOpen)
{
    db::setCurrentSession(nullptr);
    glmemo memo(u"Text"_s, {});
    EXPECT_FALSE(memo.prepare());
    glhist hist(u"Text"_s, {});
    EXPECT_FALSE(hist.prepare());
    ASSERT_EQ(gezeigt().size(), 2);
    EXPECT_TRUE(gezeigt()[0].startsWith(u"Die Berechtigung für diesen Programmteil kann nicht geprüft werden"_s))
        << gezeigt()[0].toStdString();
}

// --- text editor -------------------------------------------------------------------

class Glmemo : public EditorTest {};

TEST_F(Glmemo, WeiterHandsTheEditedTextBackWithItsLineEnds)
{
    runner.onForm(u"glmemo"_s, [](Form &f) {
        auto &m = als<glmemo>(f);
        EXPECT_EQ(m.caption(), u"Anfahrt"_s);
        EXPECT_EQ(m.edtText->toPlainText(), u"Zeile 1\nZeile 2"_s);
        // The edit field works with \n alone. The editor turns the line ends back into those of
        // the text given, so the added third line also comes back with \r\n.
        m.edtText->setPlainText(u"Zeile 1\nZeile 2\nZeile 3"_s);
        m.butWeiter->click();
    });
    ASSERT_TRUE(glmemoBearbeiten(u"Zeile 1\r\nZeile 2"_s, u"Anfahrt"_s));
    EXPECT_EQ(toAwKey(), u"Zeile 1\r\nZeile 2\r\nZeile 3"_s);

    // untouched, it comes back exactly as given, however its lines end
    runner.onForm(u"glmemo"_s, [](Form &f) { als<glmemo>(f).butWeiter->click(); });
    // Mixed line ends would not survive the way through the edit field, so an untouched text has
    // to come back from the original and not from the field.
    ASSERT_TRUE(glmemoBearbeiten(u"a\rb\r\nc\nd"_s, {}));
    EXPECT_EQ(toAwKey(), u"a\rb\r\nc\nd"_s);
}

TEST_F(Glmemo, AnEmptiedTextLeavesToAwKeyEmptySoTheCallerKeepsItsText)
{
    runner.onForm(u"glmemo"_s, [](Form &f) {
        auto &m = als<glmemo>(f);
        EXPECT_EQ(m.caption(), u"Text bearbeiten"_s);
        m.edtText->clear();
        m.butWeiter->click();
    });
    // The call succeeds all the same; that the text was emptied shows only in ToAwKey.
    ASSERT_TRUE(glmemoBearbeiten(u"alter Text"_s, {}));
    EXPECT_EQ(toAwKey(), QString());
}

TEST_F(Glmemo, AbbrechenAndEscapeLeaveToAwKeyAsItWas)
{
    for (bool escape : {false, true}) {
        // A marker instead of an empty value, so that a cancel which empties the setting would be
        // noticed.
        env.set(u"ToAwKey"_s, u"vorher"_s);
        runner.onForm(u"glmemo"_s, [escape](Form &f) {
            auto &m = als<glmemo>(f);
            m.edtText->setPlainText(u"geändert"_s);
            if (escape)
                m.escape();
            else
                m.butAbbrechen->click();
            EXPECT_TRUE(m.isClosed());
            EXPECT_EQ(m.text(), u"alt"_s); // the text was put back
        });
        // The result is true after a cancel as well, so it does not tell whether the text was
        // taken over.
        ASSERT_TRUE(glmemoBearbeiten(u"alt"_s, {}));
        EXPECT_EQ(toAwKey(), u"vorher"_s);
    }
}

// --- history editor ------------------------------------------------------------------

class Glhist : public EditorTest {
protected:
    // Goes through the button as a user would: a filled entry field is put in front of the history
    // under a header with date, time and user, and is then emptied.
    static void eintragen(glhist &h, const QString &text)
    {
        h.edtEintrag->setPlainText(text);
        h.butEintrag->click();
    }
};

TEST_F(Glhist, EntriesStandNewestFirstWithTheirHeaderAndToRepoKeyHoldsTheLast)
{
    runner.onForm(u"glhist"_s, [](Form &f) {
        auto &h = als<glhist>(f);
        EXPECT_EQ(h.caption(), u"Historie bearbeiten ---> 4711  von MEIER"_s);
        EXPECT_FALSE(h.chkEmail->isChecked());
        EXPECT_TRUE(h.edtEintrag->toPlainText().isEmpty());
        EXPECT_TRUE(h.edtHistorie->isReadOnly());
        eintragen(h, u"Erster"_s);
        // The clock moves on from 09:05:00 to 09:07:30 between the entries, so the headers differ
        // and show which one is the newer.
        Clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(9, 7, 30)));
        eintragen(h, u"Zweiter\nmit zwei Zeilen"_s);
        EXPECT_TRUE(h.edtEintrag->toPlainText().isEmpty());
        h.butEintrag->click(); // an empty entry field adds nothing
        h.chkEmail->setChecked(true);
        h.butSpeichern->click();
    });
    ASSERT_TRUE(glhistBearbeiten(u"alt\r"_s, u"4711  von MEIER"_s));
    // The fixed clock is global, so the default moment is put back for whatever runs next.
    Clock::setFixed(test::defaultMoment());
    // Each entry goes in front as header, text and a closing \r, with the \n inside the second one
    // turned into \r as well. The old text stays last and unchanged.
    EXPECT_EQ(toAwKey(), u"----------16.03.2026 - 09:07:30 --- MUELLER\rZweiter\rmit zwei Zeilen\r"
                         u"----------16.03.2026 - 09:05:00 --- MUELLER\rErster\r"
                         u"alt\r"_s);
    EXPECT_EQ(toRepoKey(), u"Zweiter\rmit zwei Zeilen"_s);
}

TEST_F(Glhist, SavingWithoutAnEntryReturnsTheHistoryUnchangedAndLeftTextIsNotAdded)
{
    // A value left by the caller must not be taken for a new entry, so saving without one has to
    // clear it.
    env.set(u"ToRepoKey"_s, u"vom Aufrufer"_s);
    runner.onForm(u"glhist"_s, [](Form &f) {
        auto &h = als<glhist>(f);
        EXPECT_EQ(h.caption(), u"Historie bearbeiten"_s);
        // Text that is typed but not added with butEintrag does not count as an entry and is
        // dropped on saving.
        h.edtEintrag->setPlainText(u"nicht angefügt"_s);
        h.butSpeichern->click();
    });
    ASSERT_TRUE(glhistBearbeiten(u"Zeile 1\r\nZeile 2"_s, {}));
    EXPECT_EQ(toAwKey(), u"Zeile 1\r\nZeile 2"_s);
    EXPECT_EQ(toRepoKey(), QString()); // "E-Mail senden" not ticked
}

TEST_F(Glhist, AbbrechenAndEscapeHandBackNothingAndDropTheEntries)
{
    for (bool escape : {false, true}) {
        runner.onForm(u"glhist"_s, [escape](Form &f) {
            auto &h = als<glhist>(f);
            // Added to the history before the cancel, so this shows that entries already made are
            // given up too, not just text still in the field.
            eintragen(h, u"verworfen"_s);
            if (escape)
                h.escape();
            else
                h.butAbbrechen->click();
        });
        ASSERT_TRUE(glhistBearbeiten(u"alt"_s, {}));
        EXPECT_EQ(toAwKey(), QString());
        EXPECT_EQ(toRepoKey(), QString());
    }
}

// ToAwKey is also an input here: holding ABGELEHNT when the form opens, it turns on rejection
// mode, which ticks the e-mail box and fills in the start of a reason.
TEST_F(Glhist, RejectionModeAsksForAReasonBeforeItCloses)
{
    env.set(u"ToAwKey"_s, u"ABGELEHNT"_s);
    runner.onForm(u"glhist"_s, [this](Form &f) {
        auto &h = als<glhist>(f);
        EXPECT_TRUE(h.ablehnung());
        EXPECT_TRUE(h.chkEmail->isChecked());
        EXPECT_EQ(h.edtEintrag->toPlainText(), u"Auftrag kann nicht durchgeführt werden, \nweil"_s);
        // With the suggested text cleared and nothing added, Speichern and Abbrechen are both held
        // back by the same message, which makes two.
        h.edtEintrag->clear();
        h.butSpeichern->click();
        h.butAbbrechen->click();
        EXPECT_FALSE(h.isClosed());
        EXPECT_EQ(gezeigt(), QStringList(2, u"Es muss ein Begrüngung eingegeben werden, warum der Auftrag nicht "
                                            u"ausgeführt werden kann."_s));
        // once the reason has been added, the emptied entry field no longer holds the form
        eintragen(h, u"weil der Weg gesperrt ist"_s);
        h.butSpeichern->click();
        EXPECT_TRUE(h.isClosed());
    });
    ASSERT_TRUE(glhistBearbeiten(u"alt"_s, {}));
    // The old text had no line end and gets none: the result is header, reason, \r and then alt.
    EXPECT_TRUE(toAwKey().endsWith(u" --- MUELLER\rweil der Weg gesperrt ist\ralt"_s));
    EXPECT_EQ(toRepoKey(), u"weil der Weg gesperrt ist"_s);
}

// Escape is not held back by a missing reason as the buttons are. ToAwKey still holds the marker
// at that point and must be emptied, or the caller would take ABGELEHNT for the new history.
TEST_F(Glhist, EscapeInRejectionModeNeverHandsTheMarkerBackAsTheHistory)
{
    env.set(u"ToAwKey"_s, u"ABGELEHNT"_s);
    runner.onForm(u"glhist"_s, [](Form &f) { f.escape(); });
    ASSERT_TRUE(glhistBearbeiten(u"alte Rückmeldung"_s, {}));
    EXPECT_EQ(toAwKey(), QString());
}

TEST_F(Glhist, TheHiddenButtonEditsTheWholeHistoryInTheTextEditor)
{
    glhist h(u"alt"_s, {});
    ASSERT_TRUE(h.prepare());
    EXPECT_TRUE(h.butHinweise->isHidden());
    EXPECT_FALSE(h.butHinweise->isEnabled());
    // click() does nothing on a disabled button, so it has to be enabled first; that it is hidden
    // does not matter.
    h.butHinweise->setEnabled(true);
    // Registered for glmemo, which the click opens from within glhist; the step therefore runs
    // before click() returns.
    runner.onForm(u"glmemo"_s, [](Form &f) {
        auto &m = als<glmemo>(f);
        EXPECT_EQ(m.caption(), u"Historie "_s);
        m.edtText->setPlainText(u"neu"_s);
        m.butWeiter->click();
    });
    h.butHinweise->click();
    EXPECT_EQ(h.historie(), u"neu"_s);
    // glmemo hands its text back through ToAwKey, the same setting glhist uses for its own result.
    // It must be empty again once the text is in the history, or it would stand there as a result
    // although glhist has not been saved.
    EXPECT_EQ(toAwKey(), QString());
}

} // namespace
