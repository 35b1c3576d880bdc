// The series profile form in its opener's session on both engines: the state
// at opening, the pattern boxes acting as one choice with their resets, the
// weekend warning of the working-day box, and "Speichern" with its checks, a
// taken number and the store at once; "Abbrechen" stores nothing.

#include "forms/planung/stplanprofil.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "tests/support/environment.h"
#include "tests/support/formdatentest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

// A mid-month day, so that the jump of the start date to the 1st, when the monthly pattern is
// chosen, shows up in the checks.
const QDate kHeute(2027, 3, 17);

// Opens `planprof` on `programm` before each test, so the form finds the table already open. The
// helpers look at results from outside the form: `profile()` at the stored rows, `notizen()` at
// the recorded notes.
class Stplanprofil : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static because the caller gets a bare pointer into this buffer; a local array would be
        // gone on return.
        static const QByteArray text = dictionaryTables({"glprog", "glrepo", "glregr", "info", "planprof"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        // WOCHE is the one stored profile. It serves as the taken number, and a count of 1 later
        // means that nothing was added.
        return {{u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"STPLANPRO"_s}, {u"byte"_s, 100}}}},
                {u"planprof"_s, {{{u"prof_nr"_s, u"WOCHE"_s}, {u"bez"_s, u"Wöchentlich"_s}, {u"muster"_s, u"W"_s}}}},
                {u"info"_s, {{}}}};
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or fatal failure in the base only leaves the base's own SetUp, so it has to be
        // checked again before `programm` is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Must come before a test opens the form, whose start and end dates are preset from the
        // current day.
        vz::Clock::setFixed(QDateTime(kHeute, QTime(9, 0)));
        // the calendar's table, as it opens it
        use(*programm, u"planprof"_s, vz::db::CursorOptions::ordered(u"planprof_1"_s, vz::db::Buffering::Table));
    }
    void TearDown() override
    {
        // The fixed time is not tied to this fixture object and would carry over into later tests.
        // GoogleTest also gets here when SetUp returned early.
        restoreTestClock();
        FormDatenTest::TearDown();
    }
    QStringList profile()
    {
        QStringList out;
        // Queries the database instead of the buffered cursor, so changes still pending there
        // don't count. Record order keeps WOCHE ahead of MONAT1, which sorting by number would
        // reverse. Empty numbers read as 0 and an empty date as "", hence
        // "WOCHE|Wöchentlich|W|0|0|".
        auto r = session().query(vz::db::Query(u"SELECT \"prof_nr\", \"bez\", \"muster\", \"mowonr\", \"mowotag\", "
                                               "\"vondat\" FROM {planprof} ORDER BY \"vz_recno\""_s));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows)
                out << u"%1|%2|%3|%4|%5|%6"_s.arg(z.at(0).toString().trimmed(), z.at(1).toString().trimmed(),
                                                  z.at(2).toString().trimmed())
                           .arg(z.at(3).toInt())
                           .arg(z.at(4).toInt())
                           .arg(z.at(5).toDate().toString(u"dd.MM.yy"));
        return out;
    }
    QStringList notizen() const
    {
        QStringList out;
        for (const auto &e : text.entries())
            if (e.kind == vz::ui::RecordingTransientText::Kind::ShowAndWait)
                out << e.text;
        return out;
    }
};

TEST_P(Stplanprofil, PatternBoxesActAsOneChoiceAndResetTheirInputs)
{
    stplanprofil f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Planung Serie"_s);
    EXPECT_TRUE(f.getProfNr->isEnabled() && f.getProfNr->text().isEmpty());
    EXPECT_TRUE(f.chkTage->isChecked());
    EXPECT_EQ(f.muster(), u"T"_s);
    EXPECT_TRUE(f.spnTaAlle->isEnabled() && f.labTage->isEnabled());
    EXPECT_FALSE(f.spnWoSerie->isEnabled() || f.cboMoWoTag->isEnabled() || f.spnJaTag->isEnabled());
    EXPECT_EQ(f.cboWoTag->currentText(), u"Sonntags"_s);
    EXPECT_EQ(f.cboMoWoNr->currentText(), u"ersten"_s);
    EXPECT_EQ(f.cboMoWoTag->currentText(), u"Montag"_s);
    EXPECT_EQ(f.cboJaMonat->currentText(), u"Januar"_s);
    EXPECT_EQ(f.getBeginn->getDatum->datum(), kHeute);
    EXPECT_EQ(f.getEnde->getDatum->datum(), kHeute);
    EXPECT_FALSE(f.chkArbTage->isChecked());

    f.spnTaAlle->setWert(5);
    f.spnWoSerie->setWert(3);
    klicken(f.chkMonate);
    EXPECT_EQ(f.muster(), u"M"_s);
    EXPECT_FALSE(f.chkTage->isChecked());
    // The daily interval falls from 5 back to 1 on leaving its pattern, and the monthly weekday
    // moves from Monday to Sunday.
    EXPECT_EQ(f.spnTaAlle->value(), 1);
    EXPECT_EQ(f.spnWoSerie->value(), 3) << "the weekly interval keeps its value";
    EXPECT_EQ(f.cboMoWoTag->currentText(), u"Sonntag"_s);
    EXPECT_EQ(f.getBeginn->getDatum->datum(), QDate(2027, 3, 1));
    EXPECT_TRUE(f.cboMoWoNr->isEnabled() && f.labMonate->isEnabled());
    EXPECT_FALSE(f.spnTaAlle->isEnabled() || f.labTage->isEnabled());

    // the ticked box again: every input off, the pattern stays
    klicken(f.chkMonate);
    EXPECT_EQ(f.muster(), u"M"_s);
    EXPECT_FALSE(f.cboMoWoNr->isEnabled() || f.spnTaAlle->isEnabled() || f.spnJaSerie->isEnabled());
    f.Abbrechen();
    EXPECT_EQ(profile().size(), 1) << "Abbrechen stores nothing";
}

TEST_P(Stplanprofil, WorkingDaysAskForAWorkingWeekday)
{
    // Member pointers, because each case opens a new form and the widgets are only known once it
    // exists.
    struct Fall {
        const char *was;
        QCheckBox *stplanprofil::*box;
        QComboBox *stplanprofil::*liste;
        int tag; // index: 0 Sunday .. 6 Saturday
        bool warnung;
    };
    const QList<Fall> faelle = {
        {"weekly on Sundays", &stplanprofil::chkWochen, &stplanprofil::cboWoTag, 0, true},
        {"weekly on Saturdays", &stplanprofil::chkWochen, &stplanprofil::cboWoTag, 6, true},
        {"weekly on Mondays", &stplanprofil::chkWochen, &stplanprofil::cboWoTag, 1, false},
        {"monthly on Saturday", &stplanprofil::chkMonate, &stplanprofil::cboMoWoTag, 6, true},
        {"daily", &stplanprofil::chkTage, &stplanprofil::cboWoTag, 0, false},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.was);
        // Messages add up across the loop; without this a warning from the previous case would
        // fail the next one.
        interaction().clear();
        stplanprofil f;
        ASSERT_TRUE(oeffnen(f));
        // The daily box is ticked from the start, and clicking a ticked box switches its inputs
        // off. The weekday is set after this click because choosing the monthly pattern resets it
        // to Sunday.
        if (!(f.*fall.box)->isChecked())
            klicken(f.*fall.box);
        (f.*fall.liste)->setCurrentIndex(fall.tag);
        klicken(f.chkArbTage);
        // The daily case has Sunday selected in the weekly list and still expects no message: only
        // the list of the chosen pattern counts.
        EXPECT_EQ(boxen(), fall.warnung ? QStringList{u"Bitte einen Arbeitstag auswählen"_s} : QStringList{});
        if (fall.warnung) {
            EXPECT_EQ(QApplication::focusWidget(), f.*fall.liste);
        }
        f.Abbrechen();
    }
}

TEST_P(Stplanprofil, SpeichernChecksRefusesATakenNumberAndStoresAtOnce)
{
    stplanprofil f;
    ASSERT_TRUE(oeffnen(f));
    klicken(f.chkMonate);
    // Set after the monthly box, whose click would move the date back to the 1st.
    f.getBeginn->getDatum->setDatum(QDate(2027, 3, 2));
    EXPECT_FALSE(f.Speichern());
    // The empty number does not end the checks: both notes appear in one attempt, and the focus
    // ends on the date, not on the number.
    EXPECT_EQ(notizen(), (QStringList{u"Leere Profilnr!"_s, u"Bei Einstellung Monat muss der 01. eingestellt werden"_s}))
        << "both checks";
    EXPECT_EQ(QApplication::focusWidget(), f.getBeginn->getDatum);
    EXPECT_FALSE(f.isClosed());

    f.getBeginn->getDatum->setDatum(QDate(2027, 3, 1));
    // Typed in lower case, yet it collides with the stored WOCHE.
    f.getProfNr->setText(u"woche"_s);
    f.getBez->setText(u"Zweites"_s);
    interaction().clear();
    EXPECT_FALSE(f.Speichern());
    EXPECT_EQ(boxen(), QStringList{u"Die Profilnummer WOCHE ist bereits vergeben!"_s});
    EXPECT_EQ(QApplication::focusWidget(), f.getProfNr);
    EXPECT_FALSE(f.isClosed());
    EXPECT_EQ(profile().size(), 1);

    f.getProfNr->setText(u"monat1"_s);
    // The lists count from 0 and the table from 1: index 4 is stored as `mowonr` 5, and index 5,
    // Friday, as `mowotag` 6.
    f.cboMoWoNr->setCurrentIndex(4);
    f.cboMoWoTag->setCurrentIndex(5);
    ASSERT_TRUE(f.Speichern());
    EXPECT_TRUE(f.isClosed());
    EXPECT_EQ(profile(), (QStringList{u"WOCHE|Wöchentlich|W|0|0|"_s, u"MONAT1|Zweites|M|5|6|01.03.27"_s}))
        << "committed at once";
    // The new row must not stay pending in the opener's buffer either.
    EXPECT_FALSE(programm->cursor(u"planprof"_s)->hasChanges());
}

INSTANTIATE_TEST_SUITE_P(Engines, Stplanprofil, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
