// The composite controls: date with calendar and weekday, the period
// chooser, the currency pair, the bank block and the small blocks.
#include "forms/shell/glkalender.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/bloecke.h"
#include "klassen/glgetlab/dienste.h"
#include "klassen/glgetlab/getbankkonto.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/getdmeuro.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/getzeitraum.h"
#include "klassen/glgetlab/labels.h"
#include "platform/ui/formrunner.h"
#include "programs/mtutil/mtstamm.h"
#include "tests/klassen/glgetlabtest.h"

#include <gtest/gtest.h>

using vz::test::GlgetlabTest;

namespace {
const QColor rot(255, 0, 0);
const QColor schwarz(0, 0, 0);
// Reads the widget's palette, not its pixels. The group defaults to Active, so a caller must name
// Disabled to see the colour a switched-off label would have.
QColor textfarbe(const QWidget *w, QPalette::ColorGroup g = QPalette::Active)
{
    return w->palette().color(g, QPalette::WindowText);
}
} // namespace

// Each test here runs once per engine listed at the end of the file. The fixture adds two things
// to its base: a scripted form runner that answers the calendar, and the hooks through which the
// date and bank blocks reach their choosers.
class GlgetlabBlockTest : public GlgetlabTest {
protected:
    void SetUp() override
    {
        GlgetlabTest::SetUp();
        // A fatal failure or a skip in the base SetUp only leaves that function, so it has to be
        // asked for here. Without the check the hooks below would be installed on a half-built
        // fixture.
        if (HasFatalFailure() || IsSkipped())
            return;
        // The two belong together: the calendar button calls glkalenderWaehlen, and the form it
        // runs is then answered by the script in m_runner instead of a person.
        m_runner.install();
        vz::kl::setKalenderwahl(glkalenderWaehlen);
    }
    void TearDown() override
    {
        // The hooks are set through free functions and so outlast a single test. The bank test
        // stores lambdas that refer to its local variables; they must be gone before anything can
        // call them again.
        vz::kl::setKalenderwahl({});
        vz::kl::setBankauswahl({});
        GlgetlabTest::TearDown();
    }
    // The calendar's answer: a day double-clicked, or cancelled.
    void kalenderWaehlt(const QDate &tag)
    {
        // The answer must be registered before the button is clicked, because the form runs inside
        // that click. The day is captured by value, since the lambda is called after this method
        // has returned.
        m_runner.onForm(QStringLiteral("glkalender"), [tag](vz::ui::Form &f) {
            // The cast is unchecked. It holds as long as the name "glkalender" is used for no
            // other form class.
            auto &k = static_cast<glkalender &>(f);
            // An invalid QDate stands for cancelling, so kalenderWaehlt(QDate()) plays a user who
            // closes the calendar without a day.
            if (tag.isValid())
                k.tagAngenommen(tag);
            else
                k.Abbrechen();
        });
    }
    // Besides giving the scripted answers it keeps a list of the forms that ran, which lets a test
    // count how often the calendar was opened.
    vz::ui::ScriptedFormRunner m_runner;
};

// Binds the date field to a table column and counts its validation, so that one click can be
// checked at three places: the text shown, the value stored and the number of validations.
TEST_P(GlgetlabBlockTest, TheCalendarButtonConfirmsTheDateItReturns)
{
    auto *block = form->neu<getdatumkalender>();
    block->getDatum->setControlSource(QStringLiteral("kund.angelegtdat"));
    int valid = 0;
    // Returning true accepts the date; the counter is what shows whether the button confirms once
    // or more than once.
    block->getDatum->zusatzValid = [&] {
        ++valid;
        return true;
    };
    zeigen();
    block->getDatum->ausFeldLesen();
    // A button that cannot take the focus does not make the user leave the date field by clicking
    // it, so leaving the field adds no validation of its own.
    EXPECT_EQ(block->Cmddatum1->focusPolicy(), Qt::NoFocus);

    kalenderWaehlt(QDate(2026, 4, 3));
    block->Cmddatum1->click();
    EXPECT_EQ(block->getDatum->text(), QStringLiteral("03.04.2026"));
    EXPECT_EQ(feld("kund", "angelegtdat").toDate(), QDate(2026, 4, 3));
    EXPECT_EQ(valid, 1);

    // Cancelled on an empty field: it stays empty, and its validation runs once.
    block->getDatum->wertSchreiben(QDate());
    kalenderWaehlt(QDate());
    block->Cmddatum1->click();
    EXPECT_EQ(block->getDatum->text(), QString());
    EXPECT_FALSE(feld("kund", "angelegtdat").toDate().isValid());
    EXPECT_EQ(valid, 2);
    // Both clicks ran the form, the cancelled one included. This rules out that the second result
    // came about without the calendar being opened.
    EXPECT_EQ(m_runner.runs().size(), 2);
}

// The rows set dates from code and compare the label's text, its colour and the bell. The second
// part goes through the calendar and the keyboard, where the weekday must wait until the date is
// confirmed.
TEST_P(GlgetlabBlockTest, TheWeekdayShowsWeekendsAndHolidaysInRed)
{
    auto *block = form->neu<getdatumkalenderwtag>();
    // A control after the block gives Enter and Tab somewhere to go; the test recognises "moved
    // on" by this field having the focus.
    auto *danach = form->neu<gettext10>();
    zeigen();
    EXPECT_EQ(block->labWochentag->text(), QString());
    block->setTagkurz(true);
    struct Fall {
        QDate datum;
        bool feiertage;
        const char *text;
        QColor farbe;
        // The number of bell signals expected for this row. A weekend is red but silent; a holiday
        // that is asked for rings once.
        int glocke;
    };
    // 3 April 2026 appears twice to separate the flag from the date: without feiertage it is an
    // ordinary black Friday, with it the same day is red and rings.
    const Fall faelle[] = {
        {QDate(2026, 3, 14), false, "Sa", rot, 0},
        {QDate(2026, 3, 15), false, "So", rot, 0},
        {QDate(2026, 3, 16), false, "Mo", schwarz, 0},
        {QDate(2026, 4, 3), false, "Fr", schwarz, 0}, // a holiday, not asked for
        {QDate(2026, 4, 3), true, "Fr", rot, 1},
        {QDate(2026, 6, 4), true, "Do", schwarz, 0}, // a holiday of one region only
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.datum.toString().toStdString());
        // The flag has to be set before the date, because the label is worked out while the date
        // is being set.
        block->feiertage = f.feiertage;
        glocke = 0;
        block->getDatum->setWert(f.datum);
        EXPECT_EQ(block->labWochentag->text(), QString::fromLatin1(f.text));
        EXPECT_EQ(textfarbe(block->labWochentag), f.farbe);
        // The disabled group must carry the same colour, otherwise a weekend would lose its red as
        // soon as the block is switched off.
        EXPECT_EQ(textfarbe(block->labWochentag, QPalette::Disabled), f.farbe);
        EXPECT_EQ(glocke, f.glocke);
    }
    // An empty date leaves the weekday; the whole name without tagkurz.
    block->getDatum->setWert(QDate());
    // The short name is left over from the last row, 4 June 2026, a Thursday. Emptying the date
    // does not clear the label.
    EXPECT_EQ(block->labWochentag->text(), QStringLiteral("Do"));
    block->setTagkurz(false);
    // A date is set again after the switch, so the check does not depend on whether setTagkurz
    // renews the label by itself.
    block->getDatum->setWert(QDate(2026, 3, 14));
    EXPECT_EQ(block->labWochentag->text(), QStringLiteral("Samstag"));
    block->labWochentag->setEnabled(false);
    EXPECT_EQ(block->labWochentag->palette().color(QPalette::Disabled, QPalette::WindowText), rot);

    // The calendar: the date, one Enter into the keyboard buffer and the
    // focus on the field, which confirms it and moves on.
    block->feiertage = false;
    kalenderWaehlt(QDate(2026, 3, 18));
    block->Cmddatum1->click();
    // At this moment the Enter is still waiting in the buffer, so the focus is on the date field
    // and has not yet reached the next control.
    EXPECT_TRUE(block->getDatum->hasFocus());
    // Delivers the waiting Enter. Only after this call may the confirmed weekday and the new focus
    // be expected.
    vz::kl::tastenpufferAbarbeiten();
    EXPECT_EQ(block->labWochentag->text(), QStringLiteral("Mittwoch"));
    EXPECT_TRUE(danach->hasFocus());
    // A typed date shows its weekday when it is confirmed.
    tippen(block->getDatum, QStringLiteral("19.03.2026"));
    // Typing alone must not touch the label: it still shows the Wednesday of 18 March although 19
    // March is already in the field. The Tab that follows confirms the date.
    EXPECT_EQ(block->labWochentag->text(), QStringLiteral("Mittwoch"));
    taste(block->getDatum, Qt::Key_Tab);
    EXPECT_EQ(block->labWochentag->text(), QStringLiteral("Donnerstag"));
}

// This block has no switch for holidays: it looks for them at each confirmed date and sets them
// apart from weekends by bold type and the bell. The dates are typed and left with Tab, the way
// that updates the label.
TEST_P(GlgetlabBlockTest, TheOlderDateBlockMarksHolidaysOfAnyRegionBold)
{
    auto *block = form->neu<getdatumwtag>();
    form->neu<gettext10>();
    zeigen();
    EXPECT_EQ(block->Labfuehrungstext2->text(), QStringLiteral("Datum"));
    struct Fall {
        const char *getippt;
        const char *tag;
        QColor farbe;
        bool fett;
        int glocke;
    };
    // 4 June 2026 shows the difference from the newer block. Here it is red, bold and rings once;
    // there it stays black and silent even with feiertage set.
    const Fall faelle[] = {
        {"03.04.2026", "Freitag", rot, true, 1},  {"04.06.2026", "Donnerstag", rot, true, 1},
        {"14.03.2026", "Samstag", rot, false, 0}, {"16.03.2026", "Montag", schwarz, false, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.getippt);
        // The counter belongs to the fixture and keeps counting, so it is set back for each row.
        // Otherwise the second holiday would show 2.
        glocke = 0;
        tippen(block->Getdatum, QString::fromLatin1(f.getippt));
        taste(block->Getdatum, Qt::Key_Tab);
        EXPECT_EQ(block->sayWtag->text(), QString::fromLatin1(f.tag));
        EXPECT_EQ(textfarbe(block->sayWtag), f.farbe);
        EXPECT_EQ(block->sayWtag->font().bold(), f.fett);
        EXPECT_EQ(glocke, f.glocke);
    }
    EXPECT_EQ(mtFeiertag(*sitzung, QDate(2026, 4, 3)), QStringLiteral("KARFR"));
    // Called with just the date, the function finds nothing for 4 June, although the block above
    // marks that day. The block's own search is therefore wider than this call.
    EXPECT_EQ(mtFeiertag(*sitzung, QDate(2026, 6, 4)), QString());
    EXPECT_EQ(mtFeiertag(*sitzung, QDate()), QString());
}

// Builds a new period block for each row after setting the clock and the working year, since both
// feed the dates it starts with. Mode M takes the current month, J the whole year, T the current
// day.
TEST_P(GlgetlabBlockTest, ThePeriodStartsAfterItsModeAndTheWorkingYear)
{
    struct Fall {
        const char *modus;
        QDate heute;
        QDate aktujahr;
        QDate von, bis;
        int monatVon, monatBis;
        // The position counts from 1 and the list begins with 1997, so 2024 is at 2024 - 1996 = 28
        // and 2025 at 29.
        int jahrIndex; // position in the year list (0: none)
    };
    // In modes M and J the year comes from Aktujahr and only the month from the clock: February
    // 2026 with 2024 gives 1 to 29 February 2024. Mode T keeps the clock's date, while the year
    // list still shows 2025. The last two years lie outside the list, which ends at 2026 + 7 =
    // 2033.
    const Fall faelle[] = {
        {"M", QDate(2026, 2, 10), QDate(2024, 1, 1), QDate(2024, 2, 1), QDate(2024, 2, 29), 2, 2, 28},
        {"M", QDate(2026, 2, 10), QDate(2025, 1, 1), QDate(2025, 2, 1), QDate(2025, 2, 28), 2, 2, 29},
        {"J", QDate(2026, 3, 16), QDate(2025, 12, 31), QDate(2025, 1, 1), QDate(2025, 12, 31), 1, 12, 29},
        {"T", QDate(2026, 3, 16), QDate(2025, 1, 1), QDate(2026, 3, 16), QDate(2026, 3, 16), 3, 3, 29},
        {"M", QDate(2026, 3, 16), QDate(1990, 1, 1), QDate(1990, 3, 1), QDate(1990, 3, 31), 3, 3, 0},
        {"M", QDate(2026, 3, 16), QDate(2034, 1, 1), QDate(2034, 3, 1), QDate(2034, 3, 31), 3, 3, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.modus) + " " + f.aktujahr.toString().toStdString());
        vz::Clock::setFixed(QDateTime(f.heute, QTime(9, 0)));
        m_umgebung->set(QStringLiteral("Aktujahr"), f.aktujahr);
        // Lives on the stack and is destroyed at the end of each round, so it leaves the form
        // before the next block is made.
        getzeitraum z(form.get(), QString::fromLatin1(f.modus));
        EXPECT_EQ(z.von(), f.von);
        EXPECT_EQ(z.bis(), f.bis);
        EXPECT_EQ(z.getMonatVon->monat(), f.monatVon);
        EXPECT_EQ(z.getMonatBis->monat(), f.monatBis);
        EXPECT_EQ(z.getJahr->listIndex(), f.jahrIndex);
        EXPECT_EQ(z.getJahr->liste(1), QStringLiteral("1997"));
        // The end of the list follows the clock, not the working year: even with 1990 or 2034 set,
        // the last entry is 2033.
        EXPECT_EQ(z.getJahr->liste(z.getJahr->zeilenzahl()), QString::number(f.heute.year() + 7));
        // The setting is handed back as it stands. In the J row it stays 31 December 2025,
        // although the period itself starts on 1 January.
        EXPECT_EQ(z.aktuJahr(), f.aktujahr);
    }
}

// One long chain in which each step starts from the dates the last one left. Steps can't be moved
// or dropped without working out the later expectations anew.
TEST_P(GlgetlabBlockTest, ThePeriodMembersKeepEachOtherInStep)
{
    m_umgebung->set(QStringLiteral("Aktujahr"), QDate(2026, 1, 1));
    auto *z = form->neu<getzeitraum>();
    form->neu<gettext10>();
    int aktionen = 0;
    // Counts every report of a change. The absolute number depends on the keystrokes, so the test
    // compares it with zero or with a value noted shortly before.
    z->beiAktion = [&] { ++aktionen; };
    zeigen();
    geteingabefeld *von = z->Getdatumkalendervon->getDatum;
    geteingabefeld *bis = z->Getdatumkalenderbis->getDatum;
    // A wrong start would make all the later steps fail for no reason of their own, so the test
    // stops here.
    ASSERT_EQ(z->von(), QDate(2026, 3, 1));

    // A from date after the to date moves the to date.
    tippen(von, QStringLiteral("15.04.2026"));
    EXPECT_GT(aktionen, 0); // each keystroke
    taste(von, Qt::Key_Tab);
    // The old to date was 31 March. It moves to the from date itself, not to the end of April.
    EXPECT_EQ(z->bis(), QDate(2026, 4, 15));
    EXPECT_EQ(z->getMonatVon->monat(), 4);
    EXPECT_EQ(z->getMonatBis->monat(), 4);

    // A to date before the from date moves the from date.
    tippen(bis, QStringLiteral("10.04.2026"));
    taste(bis, Qt::Key_Tab);
    EXPECT_EQ(z->von(), QDate(2026, 4, 10));

    // Passing through the from month changes no typed date.
    fokus(z->getMonatVon);
    // The from date is 10 April. Had leaving the combo applied its month, the date would have gone
    // back to 1 April.
    taste(z->getMonatVon, Qt::Key_Tab);
    EXPECT_EQ(z->von(), QDate(2026, 4, 10));

    // An empty to date takes the from date once a from date is confirmed.
    bis->setWert(QDate());
    tippen(von, QStringLiteral("05.05.2025"));
    taste(von, Qt::Key_Tab);
    EXPECT_EQ(z->bis(), QDate(2025, 5, 5));
    EXPECT_EQ(z->jahr(), 2025);

    // From month 5 while the to month is 3.
    fokus(z->getMonatVon);
    z->getMonatBis->setMonat(3);
    // Index 4 counts from 0 and is May. Setting the index from code does not send activated, the
    // signal for a user's choice, so the test sends it itself below.
    z->getMonatVon->setCurrentIndex(4);
    // Noted after the combos were prepared, so that only the reports caused by the choice are
    // counted.
    const int vorher = aktionen;
    emit z->getMonatVon->activated(4);
    EXPECT_EQ(z->von(), QDate(2025, 5, 1));
    // The to month was 3 and may not lie before the from month, so it is raised to 5. The to date
    // then takes the last day of May.
    EXPECT_EQ(z->getMonatBis->monat(), 5);
    EXPECT_EQ(z->bis(), QDate(2025, 5, 31));
    EXPECT_EQ(aktionen, vorher + 2); // the choice, then once after all its steps
    // To month 2 while the from month is 5.
    fokus(z->getMonatBis);
    z->getMonatBis->setCurrentIndex(1);
    emit z->getMonatBis->activated(1);
    EXPECT_EQ(z->getMonatVon->monat(), 2);
    EXPECT_EQ(z->von(), QDate(2025, 2, 1));
    // Choosing February pulls the from month down from 5 to 2, and the to date gets the month's
    // real end: 28, as 2025 is no leap year.
    EXPECT_EQ(z->bis(), QDate(2025, 2, 28));

    // Another year: the whole year; the same year again changes nothing.
    fokus(z->getJahr);
    // The combo's own index counts from 0, so 2024 is at 27 here, while listIndex() in the test
    // above would give 28.
    const int index2024 = 2024 - 1997;
    z->getJahr->setCurrentIndex(index2024);
    emit z->getJahr->activated(index2024);
    EXPECT_EQ(z->von(), QDate(2024, 1, 1));
    EXPECT_EQ(z->bis(), QDate(2024, 12, 31));
    tippen(von, QStringLiteral("01.06.2024"));
    taste(von, Qt::Key_Tab);
    fokus(z->getJahr);
    // The from date is now 1 June. If choosing the same year were taken as a change, it would fall
    // back to 1 January.
    emit z->getJahr->activated(index2024);
    taste(z->getJahr, Qt::Key_Tab);
    EXPECT_EQ(z->von(), QDate(2024, 6, 1));
    EXPECT_EQ(z->bis(), QDate(2024, 12, 31));
    // The year combo keeps its value on Del.
    fokus(z->getJahr);
    taste(z->getJahr, Qt::Key_Delete);
    EXPECT_EQ(z->jahr(), 2024);
}

// Only the field of the input currency can be typed in; leaving it after a change fills the other
// one. The two are bound to columns of different tables, so the test can follow each amount into
// its own record.
TEST_P(GlgetlabBlockTest, TheCurrencyPairConvertsWhatWasTyped)
{
    m_umgebung->set(QStringLiteral("euro"), 1.95583);
    m_umgebung->set(QStringLiteral("EingabeWährung"), QStringLiteral("EURO"));
    auto *paar = form->neu<getdmeuro>();
    paar->getDmEuroEuro->setControlSource(QStringLiteral("pers.emittellohn"));
    paar->getDmEuroDM->setControlSource(QStringLiteral("auftpers.esonderpreis"));
    // Hides the field that is not the input field. Without it both would show, and only the
    // enabled state would tell them apart.
    paar->setUnsichtbar(true);
    form->neu<gettext10>();
    zeigen();
    paar->getDmEuroEuro->ausFeldLesen();
    paar->getDmEuroDM->ausFeldLesen();
    EXPECT_EQ(paar->eingabewaehrung(), QStringLiteral("EURO"));
    EXPECT_TRUE(paar->getDmEuroEuro->isEnabled());
    EXPECT_TRUE(paar->getDmEuroEuro->isVisible());
    EXPECT_FALSE(paar->getDmEuroDM->isVisible());
    EXPECT_FALSE(paar->getDmEuroDM->isEnabled());

    tippen(paar->getDmEuroEuro, QStringLiteral("100"));
    taste(paar->getDmEuroEuro, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(feld("pers", "emittellohn").toDouble(), 100.0);
    // 100 times 1.95583 is 195.583, and the stored amount is rounded to two places.
    EXPECT_DOUBLE_EQ(feld("auftpers", "esonderpreis").toDouble(), 195.58);
    EXPECT_EQ(paar->getDmEuroDM->text(), QStringLiteral("195,58 DM"));

    // Left without a change: nothing is converted.
    paar->getDmEuroDM->wertSchreiben(1.0);
    fokus(paar->getDmEuroEuro);
    taste(paar->getDmEuroEuro, Qt::Key_Tab);
    // The 1.0 was written as a marker. A conversion on leaving the field would have replaced it
    // with 195.58.
    EXPECT_DOUBLE_EQ(feld("auftpers", "esonderpreis").toDouble(), 1.0);

    // Without a factor the converted amount is 0, with the message of glEuro.
    m_umgebung->set(QStringLiteral("euro"), 0.0);
    tippen(paar->getDmEuroEuro, QStringLiteral("50"));
    taste(paar->getDmEuroEuro, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(feld("auftpers", "esonderpreis").toDouble(), 0.0);
    // last() must not be called on an empty list, so a missing message has to end the test here.
    ASSERT_FALSE(interaction().shown().isEmpty());
    EXPECT_EQ(interaction().shown().last().box.text, QStringLiteral("Das Feld Euro ist nicht gefüllt!"));

    // Disabled: both disabled, the input field still shown.
    paar->setEnabled(false);
    EXPECT_FALSE(paar->getDmEuroEuro->isEnabled());
    // Which field is shown depends on the input currency, not on the enabled state, so switching
    // the pair off hides nothing and reveals nothing.
    EXPECT_TRUE(paar->getDmEuroEuro->isVisible());
    EXPECT_FALSE(paar->getDmEuroDM->isVisible());
    paar->setEnabled(true);
    EXPECT_TRUE(paar->getDmEuroEuro->isEnabled());

    m_umgebung->set(QStringLiteral("EingabeWährung"), QStringLiteral("DM"));
    // A second block made after the setting was changed has the roles reversed: now the DM field
    // takes the input.
    getdmeuro dm(form.get());
    EXPECT_TRUE(dm.getDmEuroDM->isEnabled());
    EXPECT_FALSE(dm.getDmEuroEuro->isEnabled());
    EXPECT_FALSE(dm.unsichtbar());
}

// Follows the bank through typing, deleting and the button. A bank is stored as two values, blz
// and blzid, and the field shows the text belonging to them, so the test looks at the record as
// well as the text.
TEST_P(GlgetlabBlockTest, TheBankBlockShowsChoosesAndClearsTheRecordsBank)
{
    auto *block = form->neu<getbankkonto>();
    // Names the cursor whose blz and blzid the block reads and writes. It has to be set before
    // ausFeldLesen.
    block->calias = QStringLiteral("kund");
    form->neu<gettext10>();
    zeigen();
    // The block as a whole counts as the bound control, not the text field inside it.
    EXPECT_EQ(vz::kl::gebundenesFeld(block), block);
    block->ausFeldLesen();
    EXPECT_EQ(block->getBank->text(), QStringLiteral("37040044 Commerzbank"));
    EXPECT_EQ(block->GetBankBez->maxLength(), 27);
    EXPECT_EQ(block->butBank->focusPolicy(), Qt::NoFocus);

    // Enter without a change opens nothing; with a typed code, the one bank.
    fokus(block->getBank);
    taste(block->getBank, Qt::Key_Return);
    EXPECT_TRUE(interaction().shown().isEmpty());
    // This code alone fits more than one bank, which is why an id is stored beside it and why the
    // search asks for more text.
    tippen(block->getBank, QStringLiteral("37050198"));
    taste(block->getBank, Qt::Key_Return);
    EXPECT_EQ(interaction().shown().last().box.text,
              QStringLiteral("Es wurden mehrere Banken gefunden - bitte die Suche eingrenzen !"));
    EXPECT_EQ(block->getBank->text(), QString()); // the next refresh shows the stored bank again
    EXPECT_FALSE(cursor("kund").hasChanges());
    tippen(block->getBank, QStringLiteral("koelnbonn filiale"));
    taste(block->getBank, Qt::Key_Return);
    EXPECT_EQ(interaction().shown().last().box.text, QStringLiteral("Es wurden keine Banken gefunden !"));
    // The name may be typed in lower case and left unfinished: "f" is enough to find "Filiale",
    // and the field then shows the full stored spelling.
    tippen(block->getBank, QStringLiteral("sparkasse kölnbonn f"));
    taste(block->getBank, Qt::Key_Return);
    EXPECT_EQ(feld("kund", "blz").toInt(), 37050198);
    EXPECT_EQ(feld("kund", "blzid").toInt(), 2);
    EXPECT_EQ(block->getBank->text(), QStringLiteral("37050198 Sparkasse KölnBonn Filiale"));
    // The variable that hands over the chosen key is empty after the choice, so no old key is left
    // for the next one.
    EXPECT_EQ(m_umgebung->text(QStringLiteral("ToAwKey")), QString());

    // Del that leaves text changes nothing stored; Del that empties it clears both fields.
    fokus(block->getBank);
    // Del at the start removes one character and leaves text behind, so the stored bank must stay.
    // Only the Del after selectAll empties the field.
    block->getBank->setCursorPosition(0);
    taste(block->getBank, Qt::Key_Delete);
    EXPECT_EQ(feld("kund", "blz").toInt(), 37050198);
    block->getBank->selectAll();
    taste(block->getBank, Qt::Key_Delete);
    EXPECT_EQ(block->getBank->text(), QString());
    EXPECT_EQ(feld("kund", "blz").toInt(), 0);
    EXPECT_EQ(feld("kund", "blzid").toInt(), 0);
    // After the refused search a refresh would show the stored bank again. Here the field stays
    // empty, because the stored values were cleared as well.
    block->Refresh();
    EXPECT_EQ(block->getBank->text(), QString());

    // The button: a left click for all banks, a right click with the typed text.
    QList<QPair<int, QString>> gerufen;
    vz::kl::setBankauswahl([&](int modus, const QString &such) {
        gerufen.append({modus, such});
        // The chooser answers through this variable, not through a return value. Code, padded id
        // and name stand in one string, from which the block takes 37040044 and 1.
        m_umgebung->set(QStringLiteral("ToAwKey"), QStringLiteral("37040044     1Commerzbank"));
    });
    tippen(block->getBank, QStringLiteral("Commerz"));
    vz::test::klick(block->butBank, Qt::RightButton);
    vz::test::klick(block->butBank);
    ASSERT_EQ(gerufen.size(), 2);
    // The right click passes mode 3 with the text in the field; the left click passes mode 1 and
    // an empty text, although the field holds the bank just chosen.
    EXPECT_EQ(gerufen[0], (QPair<int, QString>{3, QStringLiteral("Commerz")}));
    EXPECT_EQ(gerufen[1], (QPair<int, QString>{1, QString()}));
    EXPECT_EQ(feld("kund", "blz").toInt(), 37040044);
    EXPECT_EQ(feld("kund", "blzid").toInt(), 1);
    EXPECT_EQ(block->getBank->text(), QStringLiteral("37040044 Commerzbank"));

    // The bank list leaves code and id alone: the field shows the bank's name
    // from the table.
    vz::kl::setBankauswahl([&](int, const QString &) {
        m_umgebung->set(QStringLiteral("ToAwKey"), QStringLiteral("37040044     1"));
    });
    // The field is emptied first, so the name checked below cannot be left over from the step
    // before.
    block->getBank->setWert(QString());
    vz::test::klick(block->butBank);
    EXPECT_EQ(feld("kund", "blz").toInt(), 37040044);
    EXPECT_EQ(block->getBank->text(), QStringLiteral("37040044 Commerzbank"));
}

// Checks what the blocks bring with them when created: captions, lengths, default texts and column
// settings. Only the address block is bound to data.
TEST_P(GlgetlabBlockTest, SmallBlocksCarryTheirMembers)
{
    auto *anschrift = form->neu<getanschrift>();
    anschrift->getPlz->setControlSource(QStringLiteral("kund.plz"));
    anschrift->getStrasse->setControlSource(QStringLiteral("kund.strasse"));
    auto *tel = form->neu<gettelfaxneu>();
    auto *netz = form->neu<getinternet>();
    auto *konto = form->neu<getblzkto>();
    auto *nummer = form->neu<getnumcbo>();
    zeigen();
    anschrift->getPlz->ausFeldLesen();
    // The leading zero must survive, so the postcode has to be handled as text.
    EXPECT_EQ(anschrift->getPlz->text(), QStringLiteral("01234"));
    // The member can also be found by its object name, so renaming it would break code that looks
    // it up that way.
    EXPECT_EQ(anschrift->findChild<QWidget *>(QStringLiteral("getOrtsteil")), anschrift->getOrtsteil);
    QStringList beschriftungen;
    for (const auto *l : anschrift->findChildren<labfuehrungstext *>())
        beschriftungen << l->text();
    // The list is compared in order, so a caption added to the block or created at another place
    // fails here too.
    EXPECT_EQ(beschriftungen, (QStringList{QStringLiteral("Straße"), QStringLiteral("PLZ / Ort"), QStringLiteral("Ortsteil")}));
    EXPECT_EQ(tel->getEMail->maxLength(), 150);
    EXPECT_EQ(tel->getTel1->maxLength(), 20);
    EXPECT_EQ(tel->labMobil->text(), QStringLiteral("Mobil"));
    EXPECT_EQ(tel->getInternet->text(), QStringLiteral("http://www."));
    EXPECT_EQ(netz->getInternet->text(), QStringLiteral("http://www."));
    EXPECT_EQ(konto->GetBankBez->gebundeneSpalte(), 2);
    EXPECT_EQ(konto->GetBLZ->spaltenbreiten(), QStringLiteral("100,200"));
    EXPECT_EQ(nummer->GetEingabe->maske(), QStringLiteral("XXXXXXXXXX"));
}

// Runs the whole suite once on SQLite and once on PostgreSQL; engineName supplies the part of the
// test name that tells the two runs apart.
INSTANTIATE_TEST_SUITE_P(Engines, GlgetlabBlockTest, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
