// The plan overview veplanue on both engines with the real scheduler
// offscreen, over the opener's plan list curPlan: the range of the business
// year and the next, one row per listed order with every plan of it (also
// those the list hides), the bars on the end day or over the period, their
// colours, texts and read-only flag, the holidays of the two years on every
// row, the status boxes refilling, and a list without plans, a missing list
// and a missing right, where the form does not open.
#include "forms/planung/veplanue.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olescheduler.h"
#include "tests/forms/auswahltest.h"
#include "tests/support/environment.h"

#include <QColor>

using namespace Qt::StringLiterals;

namespace {

// Opens the plan overview by its registered name and reads its scheduler back as text. The fixture
// stores plans and holidays, builds the cursor curPlan in the opener's session and installs a
// scripted runner. A test hands laufen() a step, which runs while the form is open, clicks the
// boxes and compares zeilen() and balken() with the expected rows and bars. The cursor has to
// exist before the form is opened, since it decides which orders get a row. The start day, the
// range and the bar counts follow from the fixed date, the business year and the seeds.
const QDate kHeute(2026, 3, 15);

// Builds one auftplan row. The status decides the colour and which box hides the plan; the hours
// appear as the planned time in the bar's text, 2.5 as "2.50 Std.".
vz::db::RowValues plan(const char *auft, int nr, int status, const QDate &von, const QDate &bis, const char *text,
                       double std = 0)
{
    return {{u"auft_nr"_s, QString::fromUtf8(auft)}, {u"plan_nr"_s, nr},        {u"planstatus"_s, status},
            {u"vonplandat"_s, von},                  {u"bisplandat"_s, bis},    {u"text"_s, QString::fromUtf8(text)},
            {u"plananzstd"_s, std}};
}

vz::db::RowValues feiertag(const QDate &tag, const char *bez)
{
    return {{u"datum"_s, tag}, {u"bez"_s, QString::fromUtf8(bez)}};
}

class Veplanue : public vz::test::AuswahlTest {
protected:
    QStringList tabellen() const override { return {u"glprog"_s, u"auftplan"_s, u"zkal"_s}; }
    QList<vz::db::SeedRows> seeds() const override
    {
        // B-9 is stored but not listed and must get no row. Two holidays lie in 2026 and 2027 and
        // two just outside. 31.12.2025 is inside the scheduler's range, which starts on
        // 30.12.2025, yet has no bar, so the years decide and not the range. Byte 94 of the
        // program row is index 93 of the rights string.
        return {{u"glprog"_s, {vz::db::RowValues{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEPLANUE"_s}, {u"byte"_s, 94}}}},
                {u"auftplan"_s,
                 {plan("A-1", 1, 9, QDate(2026, 3, 2), QDate(2026, 3, 4), "Fertig"),
                  plan("A-1", 2, 1, QDate(2026, 3, 3), QDate(2026, 3, 7), "Hecke schneiden\r\nam Teich", 2.5),
                  plan("A-1", 3, 7, QDate(2026, 3, 9), QDate(2026, 3, 10), "Später"),
                  plan("A-2", 1, 9, QDate(2026, 2, 1), QDate(2026, 2, 2), "Erledigt"),
                  plan("A-3", 1, 2, QDate(2026, 4, 1), QDate(2026, 4, 1), "Angefragt"),
                  plan("B-9", 1, 1, QDate(2026, 3, 1), QDate(2026, 3, 1), "Nicht gelistet")}},
                {u"zkal"_s,
                 {feiertag(QDate(2027, 1, 1), "Neujahr"), feiertag(QDate(2025, 12, 31), "Silvester"),
                  feiertag(QDate(2026, 4, 3), "Karfreitag"), feiertag(QDate(2028, 1, 1), "Neujahr 2028")}}};
    }
    void SetUp() override
    {
        AuswahlTest::SetUp();
        // The return of a skipped or failed base SetUp does not end this function, hence the
        // question before the environment is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        vz::Clock::setFixed(QDateTime(kHeute, QTime(9, 0)));
        env.set(u"rechteprog"_s, QString(254, u'2'));
        env.set(u"keinpasswort"_s, u"0"_s);
        // The end of the business year: from it the scheduler's range runs from 30.12.2025 to
        // 31.12.2027.
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
        // liste() creates its cursor in this session, so the pointer has to be set before the
        // first call.
        opener = &current();
        // the list shows one plan of A-1 and the plans of
        liste(u"(\"auft_nr\" = 'A-1' AND \"plan_nr\" = 2) OR \"auft_nr\" IN ('A-2', 'A-3')"_s);
        veplanueAnmelden();
        vz::ui::setFormRunner(&runner);
    }
    void TearDown() override
    {
        // The runner belongs to the fixture, so the global pointer is cleared before the fixture
        // is destroyed.
        vz::ui::setFormRunner(nullptr);
        vz::test::restoreTestClock();
        AuswahlTest::TearDown();
    }

    // Replaces the opener's plan list. The condition goes into the SQL as it stands and must bring
    // its own quotes and brackets.
    void liste(const QString &bedingung)
    {
        // The alias is used again, so the cursor of an earlier list is closed first.
        opener->close(u"curPlan"_s);
        auto c = opener->createCursorFromQuery(
            u"curPlan"_s, vz::db::Query(u"SELECT * FROM {auftplan} WHERE "_s + bedingung));
        ASSERT_TRUE(c.ok()) << vz::test::text(c.error());
    }

    // Opens the form and tells whether it really opened. An empty step registers nothing, which
    // suits the cases where the form refuses to open and a step would stay pending.
    bool laufen(std::function<void(Planungsuebersicht &)> schritt)
    {
        if (schritt)
            runner.onForm(u"veplanue"_s, [schritt](vz::ui::Form &f) {
                // The cast to a reference throws if another form type arrives, so a wrong
                // registration cannot pass unnoticed.
                auto &u = dynamic_cast<Planungsuebersicht &>(f);
                u.show();
                QApplication::processEvents();
                schritt(u);
            });
        const qsizetype vorher = runner.runs().size();
        // True is expected even where the form refuses to open, so this result alone does not tell
        // whether it did.
        EXPECT_TRUE(vz::kl::oeffneForm(u"veplanue"_s));
        // No step left over means that the given one has run, and with it the checks inside.
        EXPECT_EQ(runner.pendingSteps(), 0);
        // The number of runs is compared first, because last() could otherwise report the form of
        // an earlier call.
        return runner.runs().size() > vorher && runner.runs().last().opened;
    }

    // The rows: their two cells.
    static QStringList zeilen(const olescheduler &s)
    {
        QStringList out;
        // Rows, cells and bars of the scheduler count from 1.
        for (int z = 1; z <= s.ItemCount(); ++z)
            out << s.CellText(z, 1) + u'|' + s.CellText(z, 2);
        return out;
    }
    // The bars of a row in day order: days, minutes, colour, read-only, text.
    static QStringList balken(const olescheduler &s, int zeile)
    {
        QStringList out;
        for (int b = 1; b <= s.BarCount(zeile); ++b) {
            const QColor f = s.BarBackColor(zeile, b);
            // Deviations alone leave a trace: a border in another colour adds "(Rand anders)" and
            // a bar that can be moved adds "beweglich". The expected strings have neither, so they
            // also check border and read-only flag. Of the bar's text the part before the first
            // carriage return is taken, the period and the hours.
            out << u"%1-%2 %3-%4 %5,%6,%7%8%9 %10"_s.arg(olescheduler::datumAusTagnummer(s.BarDateStart(zeile, b)).toString(u"dd.MM.yy"_s))
                       .arg(olescheduler::datumAusTagnummer(s.BarDateEnd(zeile, b)).toString(u"dd.MM.yy"_s))
                       .arg(s.BarTimeStart(zeile, b))
                       .arg(s.BarTimeEnd(zeile, b))
                       .arg(f.red())
                       .arg(f.green())
                       .arg(f.blue())
                       .arg(s.BarBorderColor(zeile, b) == f ? QString() : u" (Rand anders)"_s)
                       .arg(s.BarReadOnly(zeile, b) ? QString() : u" beweglich"_s)
                       .arg(s.BarSubText(zeile, b).section(u'\r', 0, 0));
        }
        return out;
    }

    vz::db::Session *opener = nullptr;
    vz::ui::ScriptedFormRunner runner;
};

} // namespace

// Plan 2 is the single plan of A-1 in the list, but its row carries plans 1 to 3, ordered by end
// day.
TEST_P(Veplanue, EveryPlanOfTheListedOrdersIsABarOnItsOrdersRowWithTheHolidaysOfBothYears)
{
    const bool offen = laufen([this](Planungsuebersicht &u) {
        olescheduler &s = *u.oleScheduler;
        EXPECT_EQ(s.DateStart(), QDate(2025, 12, 30));
        EXPECT_EQ(s.DateEnd(), QDate(2027, 12, 31));
        EXPECT_EQ(zeilen(s), (QStringList{u"A-1|Fertig"_s, u"A-2|Erledigt"_s, u"A-3|Angefragt"_s}))
            << "one row per listed order, headed by its plan with the earliest end day; B-9 is not listed";
        EXPECT_EQ(u.nAnz, 3);
        // Holidays span the whole day, 0 to 1440 minutes, while plans take 1 to 720; they follow
        // the plans here because their days are later.
        const QStringList feiertage{u"03.04.26-03.04.26 0-1440 255,255,128 Karfreitag"_s,
                                    u"01.01.27-01.01.27 0-1440 255,255,128 Neujahr"_s};
        EXPECT_EQ(balken(s, 1),
                  (QStringList{u"04.03.26-04.03.26 1-720 150,200,170 02.03.2026 - 04.03.2026 / geplant:  0.00 Std."_s,
                               u"07.03.26-07.03.26 1-720 0,128,192 03.03.2026 - 07.03.2026 / geplant:  2.50 Std."_s,
                               u"10.03.26-10.03.26 1-720 255,240,100 09.03.2026 - 10.03.2026 / geplant:  0.00 Std."_s}
                   + feiertage))
            << "plans the list hides are drawn too; bars on the end day; holidays of other years are not";
        // A carriage return parts the period line from the plan's text, and the line break stored
        // within that text is shown as a blank.
        EXPECT_EQ(s.BarSubText(1, 2), u"03.03.2026 - 07.03.2026 / geplant:  2.50 Std.\rHecke schneiden am Teich"_s);
        EXPECT_EQ(balken(s, 3), (QStringList{u"01.04.26-01.04.26 1-720 0,128,192 01.04.2026 - 01.04.2026 / geplant:  0.00 Std."_s}
                                 + feiertage));
        EXPECT_EQ(balken(s, 2).mid(1), feiertage);
        // The view starts 14 days before the fixed date, on 01.03.2026.
        EXPECT_EQ(s.ersterSichtbarerTag(), olescheduler::tagnummer(kHeute.addDays(-14)));

        // the tool tip is the bar's text
        emit s.SetTips(1, 1, 2);
        EXPECT_EQ(s.tipstext(), s.BarSubText(1, 2));
        u.butAbbrechen->click();
    });
    EXPECT_TRUE(offen);
    EXPECT_EQ(runner.runs().last().caption, u"Auftragsübersicht"_s);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_P(Veplanue, TheBoxesRefillFromTheTables)
{
    const bool offen = laufen([this](Planungsuebersicht &u) {
        olescheduler &s = *u.oleScheduler;
        // Hides status 9: A-1 loses plan 1 and takes its text from plan 2, while A-2 has no other
        // plan and loses its row.
        u.chkErledigt->click();
        EXPECT_EQ(zeilen(s), (QStringList{u"A-1|Hecke schneiden am Teich"_s, u"A-3|Angefragt"_s}))
            << "the row text comes from the first shown plan; a row without shown plans goes and the rows close up";
        // Two plans and the two holidays.
        EXPECT_EQ(s.BarCount(1), 4);
        // The first 23 characters are exactly the days and the minutes.
        EXPECT_EQ(balken(s, 1).first().left(23), u"07.03.26-07.03.26 1-720"_s);

        u.chkZeitraum->click();
        EXPECT_EQ(balken(s, 1).first().left(23), u"03.03.26-07.03.26 1-720"_s) << "the planned period";

        // status 2 is always shown
        u.chkGeplant->click();
        // With both boxes off, statuses 1 and 7 are hidden as well, which empties the row of A-1
        // and leaves A-3.
        u.chkZurueckgestellt->click();
        EXPECT_EQ(zeilen(s), QStringList{u"A-3|Angefragt"_s});
        EXPECT_EQ(u.nAnz, 1);
        EXPECT_TRUE(boxes().isEmpty());
        u.escape();
    });
    EXPECT_TRUE(offen);

    // boxes that hide every plan leave the scheduler empty without a message
    liste(u"\"auft_nr\" = 'A-2'"_s);
    // The one plan of A-2 has status 9. The form therefore opens with a row and is emptied by the
    // box afterwards, unlike a list that has no plans from the start.
    EXPECT_TRUE(laufen([this](Planungsuebersicht &u) {
        u.chkErledigt->click();
        EXPECT_EQ(u.oleScheduler->ItemCount(), 0);
        EXPECT_EQ(u.nAnz, 0);
        EXPECT_TRUE(boxes().isEmpty());
        u.escape();
    }));
}

TEST_P(Veplanue, WithoutPlansAListOrARightTheFormDoesNotOpen)
{
    liste(u"\"auft_nr\" = 'X'"_s);
    // The cursor exists but holds no row, which gives another message than the closed cursor
    // below.
    EXPECT_FALSE(laufen({}));
    EXPECT_EQ(boxes(), QStringList{u" Es sind keine Plandaten für diese Anwahl vorhanden! "_s});
    interaction().clear();

    opener->close(u"curPlan"_s);
    EXPECT_FALSE(laufen({}));
    EXPECT_EQ(boxes(), QStringList{u"Die Liste der Planungen ist nicht geöffnet."_s});
    interaction().clear();

    liste(u"\"auft_nr\" = 'A-1'"_s);
    QString rechte(254, u'2');
    // Index 93 is the byte 94 of VEPLANUE. '0' keeps the form shut although the list has plans;
    // '1', set further down, lets it open.
    rechte[93] = u'0';
    env.set(u"rechteprog"_s, rechte);
    EXPECT_FALSE(laufen({}));
    rechte[93] = u'1';
    env.set(u"rechteprog"_s, rechte);
    EXPECT_TRUE(laufen([](Planungsuebersicht &u) {
        EXPECT_EQ(u.oleScheduler->ItemCount(), 1) << "reading needs no write right";
        u.escape();
    }));
}

INSTANTIATE_TEST_SUITE_P(Engines, Veplanue, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
