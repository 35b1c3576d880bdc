// The quick order entry bezeauft with a test caller on both engines: the time
// computation (over midnight, equal times, pause rules and none), a line
// without times, surcharge limits, "Abbrechen" on an existing line, every way
// out of a new order (the number back in the pool, no header or working row
// left), "Weiter": its checks in order, the new header stored alone (the
// caller's other pending header changes stay pending), a duplicate header,
// the display text, the vehicle the activity asks for, and the time values of
// the booked members with a removed surcharge's values taken out; place of
// work, quantity, the object's activity plan, the external flag, the Tabs;
// budget and rest; a failing number pool; the text blocks on a right click.

#include "tests/forms/auftragdialogtest.h"

#include "forms/auftrag/bezeauft.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/bloecke.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/codecombos.h"
#include "programs/bhutil46/bhbudget.h"
#include "programs/glutil/glseek.h"
#include "tests/forms/bezeauftaufrufer.h"

#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/suchenfeld.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;
using vz::test::zeile;
using vz::ui::Answer;

namespace {

// Fixture for the dialog tests. A test stages a row in the caller's working cursor with
// bestehendeZeile, opens the dialog with laufen and passes a step that acts on it while it is
// open. Results are then checked in three places: wert reads the caller's current row, gespeichert
// reads what is really in the database, and boxes lists the messages shown so far.
class Bezeauft : public vz::test::AuftragDialogTest {
protected:
    QStringList tabellen() const override
    {
        return {u"glprog"_s, u"auftkopf"_s, u"auftkonr"_s, u"aart"_s,  u"zkto"_s, u"lobe"_s,  u"ortsteil"_s,
                u"strasse"_s, u"obje"_s,    u"zpau"_s,     u"budg"_s, u"objeaart"_s, u"fuma"_s, u"kost"_s,
                u"karb"_s,    u"abam"_s,    u"hhst"_s,     u"kund"_s, u"firm"_s, u"gluser"_s, u"artieinh"_s};
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        // belegt 0 marks a free number. The tests rely on E-1 being drawn before E-2 and on belegt
        // changing to 1 while the number is in use.
        auto pool = [](const char *nr) {
            return zeile({{"typ", u"E"_s}, {"auft_nr", QString::fromLatin1(nr)}, {"belegt", 0}, {"jahr", 2026},
                          {"katalog", u"STANDARD"_s}});
        };
        // format decides how a surcharge value is treated in the tests: 1 is an account in hours,
        // 4 an account that counts whole numbers. typ comes back as the account type in the time
        // values.
        auto konto = [](const char *nr, int typ, int format) {
            return zeile({{"zkto_nr", QString::fromLatin1(nr)}, {"bez", u"Konto"_s}, {"typ", typ},
                          {"format1", format}});
        };
        // The rows depend on one another. Object O1 leads to street S1, district 7 and cost centre
        // K1, and K1 belongs to expense post U2, not U1. Some orders are mixed on purpose for the
        // sorting checks: firm F2 stands before F1, user Zorn before Meier, and AMT1 is first by
        // number while AMT2 "Amt für Grün" is first by name. Changing a row here can break several
        // tests at once.
        return {{u"auftkonr"_s, {pool("E-1"), pool("E-2")}},
                {u"auftkopf"_s, {zeile({{"auft_nr", u"A-1"_s}, {"text", u"alt"_s}, {"status", 4}, {"obje_nr", u"O1"_s}})}},
                {u"aart"_s, {zeile({{"aart_nr", u"10"_s}, {"bez", u"Kehren"_s}}),
                             zeile({{"aart_nr", u"20"_s}, {"bez", u"Streuen"_s}, {"einheit", 3}}),
                             zeile({{"aart_nr", u"30"_s}, {"bez", u"Fegen"_s}, {"fumabuch", u"F"_s}}),
                             zeile({{"aart_nr", u"40"_s}, {"bez", u"Alt"_s}, {"deaktiv", true}})}},
                {u"fuma"_s, {zeile({{"satzart", u"F"_s}, {"fuma_nr", u"MZ 1"_s}, {"bez1", u"Kehrer"_s},
                                    {"bez2", u"groß"_s}})}},
                {u"zkto"_s, {konto("Z1", 4, 1), konto("Z2", 4, 1), konto("ZA", 4, 4)}},
                {u"lobe"_s, {zeile({{"typ", 5}, {"pers_nr", u"P1"_s}, {"giltab", QDate(2026, 1, 1)},
                                    {"zkto_nr", u"Z1"_s}, {"ewert", 10}})}},
                {u"ortsteil"_s, {zeile({{"orts_nr", 7}, {"bez", u"Mitte"_s}})}},
                {u"strasse"_s, {zeile({{"stra_nr", u"S1"_s}, {"bez", u"Hauptstraße"_s}, {"orts_nr", 7}})}},
                {u"obje"_s, {zeile({{"obje_nr", u"O1"_s}, {"bez", u"Rathaus"_s}, {"stra_nr", u"S1"_s}, {"orts_nr", 7},
                                    {"kost_nr", u"K1"_s}, {"einsatzort", u"Rathausplatz"_s}})}},
                {u"kost"_s, {zeile({{"kost_nr", u"K1"_s}, {"bez", u"Bauhof"_s}, {"uhst_nr", u"U2"_s}})}},
                {u"abam"_s, {zeile({{"abam_nr", u"AMT1"_s}, {"bez", u"Bauamt"_s}}),
                             zeile({{"abam_nr", u"AMT2"_s}, {"bez", u"Amt für Grün"_s}})}},
                {u"hhst"_s, {zeile({{"hhst_nr", u"U1"_s}, {"typ", u"U"_s}, {"khhst", u"1.100"_s}, {"bez", u"Straßen"_s},
                                    {"abam_nr", u"AMT1"_s}}),
                             zeile({{"hhst_nr", u"U2"_s}, {"typ", u"U"_s}, {"khhst", u"2.200"_s}, {"bez", u"Grünflächen"_s},
                                    {"abam_nr", u"AMT2"_s}}),
                             zeile({{"hhst_nr", u"E1"_s}, {"typ", u"E"_s}, {"bez", u"Einnahmen"_s}})}},
                {u"firm"_s, {zeile({{"firm_nr", u"F2"_s}, {"bez", u"Werkstatt"_s}, {"ehhst_nr", u"E2"_s}}),
                             zeile({{"firm_nr", u"F1"_s}, {"bez", u"Bauhof"_s}, {"ehhst_nr", u"E1"_s}})}},
                {u"gluser"_s, {zeile({{"user_nr", u"ZU"_s}, {"name1", u"Zorn"_s}, {"name2", u"Udo"_s}}),
                               zeile({{"user_nr", u"MA"_s}, {"name1", u"Meier"_s}, {"name2", u"Anna"_s}})}},
                {u"kund"_s, {zeile({{"kund_nr", u"KD1"_s}, {"name1", u"Stadtwerke"_s}, {"name2", u"Nord"_s}})}},
                {u"karb"_s, {zeile({{"karb_nr", u"LV7"_s}, {"lv", u"L"_s}, {"bez", u"Winterdienst"_s},
                                    {"obje_nr", u"O1"_s}, {"aart_nr", u"20"_s}}),
                             zeile({{"karb_nr", u"FP1"_s}, {"lv", u"F"_s}, {"bez", u"Festpreis"_s},
                                    {"obje_nr", u"O1"_s}, {"aart_nr", u"10"_s}})}},
                {u"zpau"_s, {zeile({{"zpau_nr", u"MITTAG"_s}, {"vonpause", u"12:00"_s}, {"vonpausefv", u" "_s},
                                    {"bispause", u"12:30"_s}, {"bispausefv", u" "_s}, {"pausenzeit", 30}})}},
                {u"objeaart"_s, {zeile({{"objeaart_nr", u"1"_s}, {"obje_nr", u"O1"_s}, {"aart_nr", u"20"_s},
                                        {"persstd", 2.5}, {"menge", 4}, {"einheit", 3}})}},
                {u"budg"_s, {zeile({{"jahr", 2026}, {"ehst_nr", u"EH"_s}, {"uhst_nr", u"UH"_s},
                                    {"ebetrag", 1000}})}}};
    }
    void SetUp() override
    {
        vz::test::AuftragDialogTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The caller works on the program's connection, so it can be built only after the base
        // SetUp has provided programm.
        aufrufer = std::make_unique<vz::test::BezeauftAufrufer>(*programm);
    }
    void TearDown() override
    {
        // The caller goes first, because it still refers to programm, which the base class then
        // takes down.
        aufrufer.reset();
        vz::test::AuftragDialogTest::TearDown();
    }

    // An existing line of order A-1, disposition 3.
    void bestehendeZeile(std::initializer_list<std::pair<const char *, QVariant>> mehr = {})
    {
        vz::db::RowValues r = zeile({{"auft_nr", u"A-1"_s}, {"status", 4}, {"dispstatus", 1},
                                     {"datum", QDate(2026, 3, 2)}, {"disp_nr", 3}, {"dAart_nr", u"10"_s}});
        // Inserting under an existing name replaces the default, so {"status", 1} turns the line's
        // status 4 into 1, while other names are added to the row.
        for (const auto &[n, w] : mehr)
            r.insert(QString::fromLatin1(n), w);
        aufrufer->zeile(r);
    }
    // Opens the dialog once and returns the caller's answer: true after a successful "Weiter",
    // false after "Abbrechen" or when no dialog came up. Expectations about the open dialog belong
    // in schritt, since it is gone when this returns.
    std::optional<bool> laufen(bool neu, std::function<void(EingabeAuftrag &)> schritt)
    {
        // An empty step registers nothing, which suits a run where the dialog is not expected to
        // open. The cast is to a reference, so a form of another type raises an exception instead
        // of passing a null pointer on.
        if (schritt)
            runner.onForm(u"bezeauft"_s, [schritt](vz::ui::Form &f) { schritt(dynamic_cast<EingabeAuftrag &>(f)); });
        return aufrufer->oeffnen(neu);
    }
    // Asks the database and not a cursor, so it sees the pool as other stations would. A number
    // without a row also gives 0, because value(0) on an empty list falls back to a default.
    int belegt(const char *nr)
    {
        return gespeichert(u"SELECT belegt FROM {auftkonr} WHERE auft_nr = ?"_s, {QString::fromLatin1(nr)})
            .value(0)
            .value(0)
            .toInt();
    }
    // Trims the padding of character fields and reads the row the caller's cursor stands on at
    // that moment. Tests that care about the full width use value directly.
    QString wert(const char *feld) { return aufrufer->auft->value(QString::fromLatin1(feld)).toString().trimmed(); }
    // setText alone does not emit editingFinished, so the signal is sent by hand to start what
    // follows a finished entry.
    static void setzen(QLineEdit *f, const QString &text)
    {
        f->setText(text);
        emit f->editingFinished();
    }
    // Typed into a lookup and Enter.
    static void setzen(vz::kl::suchenfeld *f, const QString &text)
    {
        // The qualified call goes straight to QLineEdit's setText, past any version a derived
        // class has. klicken(1) then makes the lookup work on that text.
        f->textfeld()->QLineEdit::setText(text);
        f->klicken(1);
    }

    // Owns the cursors and the main form the dialog is called with. It lives from SetUp to
    // TearDown, so several runs of the dialog in one test share its rows.
    std::unique_ptr<vz::test::BezeauftAufrufer> aufrufer;
};

// Each case sets a typed pause and two times and compares flag, gross, pause and net, both as
// shown in the fields and as written to the caller's row.
TEST_P(Bezeauft, TimeComputation)
{
    // Worked through: 22:00 to 06:00 is 2 + 6 = 8,00 hours with flag "F", less 0,50 gives 7,50.
    // With MITTAG, 08:00 to 16:00 covers 12:00 to 12:30, so the rule's 0,50 replaces the typed
    // 0,00. 13:00 to 16:15 is 3,25 and misses that window, so the typed 0,25 stays and leaves
    // 3,00.
    struct Fall {
        const char *von, *bis, *regel, *pauseVorher;
        const char *flag, *brutto, *pause, *netto;
    } faelle[] = {
        {"22:00", "06:00", "", "0,50", "F", "8,00", "0,50", "7,50"},          // over midnight, no rule
        {"08:00", "08:00", "", "0,00", "", "0,00", "0,00", "0,00"},           // equal: same day, nothing
        {"08:00", "16:00", "MITTAG", "0,00", "", "8,00", "0,50", "7,50"},     // the rule's window
        {"13:00", "16:15", "MITTAG", "0,25", "", "3,25", "0,25", "3,00"},     // no overlap: the typed pause
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.von) + "-" + f.bis);
        bestehendeZeile();
        // The dialog takes the pause rule from this property of the caller's main form, so it is
        // set before the dialog opens. An empty text means no rule.
        aufrufer->haupt.setProperty("cZpau_nr1", QString::fromLatin1(f.regel));
        ASSERT_EQ(laufen(false, [&](EingabeAuftrag &d) {
                      // The pause must be in the field before the times are left, because the
                      // computation started by zeitVerlassen reads it when no rule applies.
                      d.txtPause->setText(QString::fromLatin1(f.pauseVorher) + u" Std"_s); // as the field shows it
                      d.Getzeit1->setText(QString::fromLatin1(f.von));
                      EXPECT_TRUE(d.zeitVerlassen(d.Getzeit1));
                      d.Getzeit2->setText(QString::fromLatin1(f.bis));
                      EXPECT_TRUE(d.zeitVerlassen(d.Getzeit2));
                      EXPECT_EQ(d.txtBisfv->text(), QString::fromLatin1(f.flag));
                      EXPECT_EQ(d.txtIst1->text(), QString::fromLatin1(f.brutto) + u" Std"_s);
                      EXPECT_EQ(d.txtPause->text(), QString::fromLatin1(f.pause) + u" Std"_s);
                      EXPECT_EQ(d.getIst->text(), QString::fromLatin1(f.netto) + u" Std"_s);
                      EXPECT_EQ(wert("bisfv"), QString::fromLatin1(f.flag));
                      // The row holds a number while the case holds text with a decimal comma, so
                      // glListVal converts "7,50" before the comparison.
                      EXPECT_EQ(aufrufer->auft->value(u"anzstd"_s).toDouble(), glListVal(QString::fromLatin1(f.netto)));
                      d.Abbrechen();
                  }),
                  std::optional<bool>(false));
    }
    // a bad time keeps the focus and computes nothing
    bestehendeZeile({{"anzstd", 2.0}});
    // The net hours stay at the 2,00 the row came with, which shows that the refused time did not
    // reach the computation.
    laufen(false, [&](EingabeAuftrag &d) {
        d.Getzeit1->setText(u"25:00"_s);
        EXPECT_FALSE(d.zeitVerlassen(d.Getzeit1));
        EXPECT_EQ(d.getIst->text(), u"2,00 Std"_s);
    });
}

TEST_P(Bezeauft, ALineWithoutTimesAndTheSurchargeLimits)
{
    // Account 1 is an hours account, account 2 a count account, and the third has a value but no
    // account number. That leftover 1.0 must be set to 0 on opening, in the field and in the row.
    bestehendeZeile({{"anzstd", 3.5}, {"zkto_nr1", u"Z1"_s}, {"zkto_nr2", u"ZA"_s}, {"zs3", 1.0}});
    laufen(false, [&](EingabeAuftrag &d) {
        EXPECT_EQ(d.Getdatumwtag1->sayWtag->text(), u"Montag"_s) << "the booking date's weekday";
        EXPECT_EQ(d.getZS[2]->text(), u"0,00 Std"_s) << "a row without account has no value";
        EXPECT_DOUBLE_EQ(aufrufer->auft->value(u"zs3"_s).toDouble(), 0);
        EXPECT_EQ(d.getZS[1]->text(), u"0"_s) << "a count account's whole number";
        EXPECT_EQ(d.getZkto[1]->text(), u"ZA"_s) << "the account number alone";
        EXPECT_EQ(d.txtIst1->text(), u"3,50 Std"_s) << "gross hours are the net hours";
        EXPECT_EQ(d.txtPause->text(), u"0,00 Std"_s);
        EXPECT_EQ(d.labdispneu->text(), u"Neu Einzel"_s);
        // The limit of 24 applies to hours accounts: 25 is refused with a message. The 30 entered
        // further down for the count account ZA passes.
        d.getZS[0]->setText(u"25"_s);
        EXPECT_FALSE(d.zuschlagVerlassen(0));
        EXPECT_EQ(boxes().last(), u"Es sind keine Werte grösser 24 Stunden zulässig !"_s);
        // 7,51 hours are 450.6 minutes, rounded to 451, and 451 / 60 is 7.5167, which shows as
        // 7,52.
        d.getZS[0]->setText(u"7,51"_s);
        EXPECT_TRUE(d.zuschlagVerlassen(0));
        EXPECT_EQ(d.getZS[0]->text(), u"7,52 Std"_s) << "rounded to whole minutes";
        d.getZS[1]->setText(u"30"_s);
        EXPECT_TRUE(d.zuschlagVerlassen(1)) << "a count account takes more than 24";
        d.Abbrechen();
    });
    // Read after "Abbrechen" on purpose: the surcharge value is not among the fields that are put
    // back, so the 30 remains in the caller's row.
    EXPECT_DOUBLE_EQ(aufrufer->auft->value(u"zs2"_s).toDouble(), 30);
}

// 07:00 to 11:00 makes 4 hours in the row while the dialog is open. "Abbrechen" must bring back
// the end time, the hours and the object from their state at opening, but not the activity.
TEST_P(Bezeauft, AbbrechenOnAnExistingLinePutsBackOnlyTheKeptFields)
{
    bestehendeZeile({{"von", u"07:00"_s}, {"bis", u"09:00"_s}, {"anzstd", 2.0}, {"dobje_nr", u"O1"_s}});
    EXPECT_EQ(laufen(false,
                     [&](EingabeAuftrag &d) {
                         d.Getzeit2->setText(u"11:00"_s);
                         d.zeitVerlassen(d.Getzeit2);
                         setzen(d.getObjekt, u"O2"_s);
                         setzen(d.getAart, u"20"_s);
                         // Entries reach the caller's row at once, so the checks after "Abbrechen"
                         // prove a real restore and not merely that nothing was written.
                         EXPECT_EQ(wert("anzstd"), u"4"_s);
                         d.Abbrechen();
                     }),
              std::optional<bool>(false));
    EXPECT_EQ(wert("bis"), u"09:00"_s);
    EXPECT_EQ(aufrufer->auft->value(u"anzstd"_s).toDouble(), 2.0);
    EXPECT_EQ(wert("dobje_nr"), u"O1"_s);
    EXPECT_EQ(wert("dAart_nr"), u"20"_s) << "the activity stays changed";
}

TEST_P(Bezeauft, EveryWayOutOfANewOrderGivesTheNumberBack)
{
    bestehendeZeile();
    // Button, key and window close are separate entrances. Each has to run the same clean-up, or a
    // number stays taken in the pool.
    const std::pair<const char *, std::function<void(EingabeAuftrag &)>> wege[] = {
        {"Abbrechen", [](EingabeAuftrag &d) { d.Abbrechen(); }},
        {"Esc", [](EingabeAuftrag &d) { d.escape(); }},
        {"close box", [](EingabeAuftrag &d) { d.close(); }},
    };
    // The three rounds share one database. Drawing E-1 again in the next round works only if the
    // round before has released it.
    for (const auto &[name, weg] : wege) {
        SCOPED_TRACE(name);
        std::optional<bool> erg = laufen(true, [&](EingabeAuftrag &d) {
            EXPECT_EQ(d.txtAuft_nr->text(), u"E-1"_s);
            EXPECT_EQ(belegt("E-1"), 1) << "taken while the dialog is open";
            EXPECT_TRUE(d.chkTyp->isEnabled());
            weg(d);
            EXPECT_TRUE(d.isClosed());
        });
        EXPECT_EQ(erg, std::optional<bool>(false));
        EXPECT_EQ(belegt("E-1"), 0);
        EXPECT_TRUE(aufrufer->kopf->changedRows().isEmpty()) << "no header left in the buffer";
        // The one row left is the staged line of A-1, and the cursor must stand on it again, as
        // the next check reads its number.
        EXPECT_EQ(*aufrufer->auft->count(), 1) << "no working row left";
        EXPECT_EQ(wert("auft_nr"), u"A-1"_s);
    }
}

// Each refusal is mended before the next attempt, so the message seen tells which check comes
// next: activity first, then cost centre, then the question about missing hours.
TEST_P(Bezeauft, WeiterChecksInOrder)
{
    bestehendeZeile({{"dAart_nr", u""_s}, {"status", 4}});
    // The cost-centre check is tested with this setting at "1"; it has to be in place before the
    // dialog is opened.
    env.set(u"kost"_s, u"1"_s);
    laufen(false, [&](EingabeAuftrag &d) {
        EXPECT_FALSE(d.Weiter());
        EXPECT_EQ(boxes().last(), u"Sie haben keine Tätikeit angegeben!"_s);
        setzen(d.getAart, u"10"_s);
        EXPECT_FALSE(d.Weiter());
        EXPECT_EQ(boxes().last(), u"Sie haben keine Kostenstelle angegeben!"_s);
        setzen(d.getKost, u"K1"_s);
        // An answer is laid down before the call that raises the question. "Nein" makes Weiter
        // return false with the dialog still open, "Ja" lets the same entries through.
        interaction().answer(Answer::No);
        EXPECT_FALSE(d.Weiter()) << "status 4 without hours: the question, Nein";
        EXPECT_FALSE(d.isClosed());
        interaction().answer(Answer::Yes);
        EXPECT_TRUE(d.Weiter());
    });
    // status 1 without hours: raised to 2, no question
    bestehendeZeile({{"status", 1}, {"dkost_nr", u"K1"_s}});
    // Declared outside the step because the comparison follows after the dialog has closed. An
    // unchanged number of boxes means the missing hours were not asked about.
    int vorher = 0;
    EXPECT_EQ(laufen(false,
                     [&](EingabeAuftrag &d) {
                         vorher = int(boxes().size());
                         EXPECT_TRUE(d.Weiter());
                     }),
              std::optional<bool>(true));
    EXPECT_EQ(int(boxes().size()), vorher);
    EXPECT_EQ(wert("status"), u"2"_s);
}

TEST_P(Bezeauft, WeiterStoresTheNewHeaderAloneAndFillsTheLine)
{
    // District, street and object belong to the existing line. They play no part in the new
    // order's display text, but are needed for the second run at the end of this test.
    bestehendeZeile({{"dorts_nr", 7}, {"dstra_nr", u"S1"_s}, {"dobje_nr", u"O1"_s}});
    // a pending change of the caller's own, on another header
    const auto gefunden = aufrufer->kopf->seek(u"A-1"_s.leftJustified(20, u' '));
    ASSERT_TRUE(gefunden && *gefunden);
    ASSERT_TRUE(aufrufer->kopf->replace(u"text"_s, u"geändert"_s));
    // A plan number on the caller's form makes the dialog offer the box "Planung erledigt" as
    // checked. After "Weiter" the same form must carry the plan status 9.
    aufrufer->haupt.setProperty("nPlan_nr", 12);
    EXPECT_EQ(laufen(true,
                     [&](EingabeAuftrag &d) {
                         EXPECT_TRUE(d.GetPlanungErledigt->isChecked());
                         setzen(d.getAart, u"10"_s);
                         d.Getzeit1->setText(u"08:00"_s);
                         d.zeitVerlassen(d.Getzeit1);
                         d.Getzeit2->setText(u"10:00"_s);
                         d.zeitVerlassen(d.Getzeit2);
                         // The line break is there to tell two fields apart: the header's short
                         // text turns it into a blank, "Erste Zeile zweite", while the line's
                         // auft_text keeps it.
                         d.txtAuft_text->setPlainText(u"Erste Zeile\r\nzweite"_s);
                         d.getEinsatzort->setText(u"Hof"_s);
                         EXPECT_TRUE(d.Weiter());
                     }),
              std::optional<bool>(true));
    const auto kopf = gespeichert(u"SELECT text, auft_text, status, aart_nr FROM {auftkopf} WHERE auft_nr = ?"_s,
                                  {u"E-1"_s});
    ASSERT_EQ(kopf.size(), 1);
    EXPECT_EQ(kopf[0][0].toString().trimmed(), u"Erste Zeile zweite"_s);
    EXPECT_EQ(kopf[0][2].toInt(), 4);
    EXPECT_EQ(kopf[0][3].toString().trimmed(), u"10"_s);
    // Read from the database, not from the cursor. In the cursor the text is "geändert", but
    // storing the new header must not carry that row along.
    EXPECT_EQ(gespeichert(u"SELECT text FROM {auftkopf} WHERE auft_nr = ?"_s, {u"A-1"_s}).value(0).value(0)
                  .toString()
                  .trimmed(),
              u"alt"_s)
        << "the caller's other change is not stored by the dialog";
    EXPECT_EQ(aufrufer->kopf->changedRows().size(), 1) << "and stays pending for the caller";
    EXPECT_EQ(belegt("E-1"), 1);
    EXPECT_EQ(wert("auft_nr"), u"E-1"_s);
    EXPECT_EQ(wert("dispstatus"), u"5"_s);
    // The display text has fixed columns: the prefix "E-", the number in 20 characters, the
    // disposition number with its filler, then the activity in 10 characters and its caption. The
    // number itself starts with "E-", so the text begins "E-E-1".
    EXPECT_EQ(aufrufer->auft->value(u"auft"_s).toString(),
              u"E-"_s + u"E-1"_s.leftJustified(20, u' ') + u"-1    "_s + u"10"_s.leftJustified(10, u' ') + u" Kehren"_s);
    EXPECT_EQ(wert("vonbis"), u"08:00 \r10:00"_s);
    EXPECT_EQ(wert("einsatzort"), u"Hof"_s);
    EXPECT_EQ(wert("auft_text"), u"Erste Zeile\r\nzweite"_s);
    EXPECT_TRUE(aufrufer->auft->value(u"geaendert"_s).toBool());
    EXPECT_EQ(aufrufer->haupt.property("nPlanStatus").toInt(), 9);

    // an existing line with district, street and object
    ASSERT_TRUE(aufrufer->auft->first());
    laufen(false, [&](EingabeAuftrag &d) {
        // The line has status 4 and no hours, so "Weiter" asks and needs the "Ja".
        interaction().answer(Answer::Yes);
        EXPECT_TRUE(d.Weiter());
    });
    // With a place given, a second line follows after a carriage return: district, street and
    // object, joined by commas without blanks. The disposition number is now the line's own 3.
    EXPECT_EQ(aufrufer->auft->value(u"auft"_s).toString(),
              u"E-"_s + u"A-1"_s.leftJustified(20, u' ') + u"-3    "_s + u"10"_s.leftJustified(10, u' ') +
                  u" Kehren\rMitte,Hauptstraße,Rathaus"_s);
}

TEST_P(Bezeauft, ADuplicateHeaderKeepsTheDialogOpen)
{
    // The header goes in past the caller's cursor while the pool still lists E-1 as free. The
    // dialog therefore draws E-1 and meets the duplicate only when "Weiter" stores the header.
    ASSERT_TRUE(programm->query(vz::db::Query(u"INSERT INTO {auftkopf} (auft_nr, status) VALUES (?, 4)"_s,
                                              {u"E-1"_s})));
    bestehendeZeile();
    EXPECT_EQ(laufen(true,
                     [&](EingabeAuftrag &d) {
                         setzen(d.getAart, u"10"_s);
                         interaction().answer(Answer::Yes);
                         EXPECT_FALSE(d.Weiter());
                         EXPECT_TRUE(boxes().last().contains(u"Ein Datensatz mit diesem Schlüssel ist bereits angelegt !"_s));
                         EXPECT_FALSE(d.isClosed());
                         // The refused header is still in the buffer at this point. "Abbrechen"
                         // has to drop it, otherwise the caller would try to store it again later.
                         d.Abbrechen();
                     }),
              std::optional<bool>(false));
    EXPECT_TRUE(aufrufer->kopf->changedRows().isEmpty());
}

TEST_P(Bezeauft, TimeValuesOfTheBookedMembersAndARemovedSurcharge)
{
    // P1 and P2 are booked and P3 is not, so two accounts for two people make four time values,
    // and P3 must be absent from them.
    aufrufer->person("P1", true);
    aufrufer->person("P2", true);
    aufrufer->person("P3", false);
    bestehendeZeile({{"status", 1}, {"anzstd", 2.0}, {"zkto_nr1", u"Z1"_s}, {"zs1", 1.5}, {"zkto_nr2", u"Z2"_s}, {"zs2", 0.0}});
    // Turns each time value into one text of person, account, value, wage type, account type,
    // order and disposition, so a whole result can be compared at once. The list is sorted because
    // the order of the rows in the cursor does not matter. The loop ends at the end of the cursor
    // or when a move fails.
    auto zeilen = [&]() {
        QStringList out;
        auto *z = aufrufer->zeitwert;
        for (auto r = z->first(); r && !z->eof(); r = z->skip())
            out.append(z->value(u"pers_nr"_s).toString().trimmed() + u'/' + z->value(u"zkto_nr"_s).toString().trimmed() +
                       u'/' + QString::number(z->value(u"wert"_s).toDouble()) + u'/' +
                       QString::number(z->value(u"lobetyp"_s).toInt()) + u'/' +
                       QString::number(z->value(u"zktotyp"_s).toInt()) + u'/' + z->value(u"auft_nr"_s).toString().trimmed() +
                       u'/' + QString::number(z->value(u"disp_nr"_s).toInt()));
        out.sort();
        return out;
    };
    laufen(false, [&](EingabeAuftrag &d) { EXPECT_TRUE(d.Weiter()); });
    // P1/Z1 carries wage type 5 because the seeded wage row names just this person and account;
    // the other pairs get 0. A surcharge of 0 is booked too as long as its account is set, hence
    // the two Z2 rows.
    EXPECT_EQ(zeilen(), (QStringList{u"P1/Z1/1.5/5/4/A-1/3"_s, u"P1/Z2/0/0/4/A-1/3"_s, u"P2/Z1/1.5/0/4/A-1/3"_s,
                                     u"P2/Z2/0/0/4/A-1/3"_s}));
    // the second surcharge taken out, the first changed
    laufen(false, [&](EingabeAuftrag &d) {
        // Emptying the account takes the surcharge out; its two rows must disappear while Z1 is
        // rewritten from 1.5 to 2.
        setzen(d.getZkto[1], QString());
        d.getZS[0]->setText(u"2"_s);
        d.zuschlagVerlassen(0);
        EXPECT_TRUE(d.Weiter());
    });
    EXPECT_EQ(zeilen(), (QStringList{u"P1/Z1/2/5/4/A-1/3"_s, u"P2/Z1/2/0/4/A-1/3"_s}))
        << "a removed surcharge is no longer booked";
    // change mode: surcharges locked, time values untouched
    runner.onForm(u"bezeauft"_s, [](vz::ui::Form &f) {
        auto &d = dynamic_cast<EingabeAuftrag &>(f);
        EXPECT_FALSE(d.getZkto[0]->isEnabled());
        EXPECT_TRUE(d.Weiter());
    });
    // Called directly and not through laufen, because laufen passes neither the date nor the third
    // argument that turns on the change mode. The two time values of the run before must survive
    // it.
    EXPECT_EQ(aufrufer->oeffnen(false, QDate(2026, 3, 2), true), std::optional<bool>(true));
    EXPECT_EQ(int(zeilen().size()), 2);
}

TEST_P(Bezeauft, PlaceOfWorkQuantityExternalFlagAndTheTabs)
{
    // The customer number and the external flag go together here; the check on the external box
    // further down needs both.
    bestehendeZeile({{"dorts_nr", 7}, {"dstra_nr", u"S1"_s}, {"menge", 2.5}, {"kund_nr", u"K1"_s}, {"typ", true}});
    laufen(false, [&](EingabeAuftrag &d) {
        EXPECT_FALSE(vz::kl::tastenpufferLeer()) << "the Tabs onto the booking text";
        // The queued Tabs are thrown away after the check, so that they do not move the focus
        // during the steps that follow.
        vz::kl::tastenpufferLeeren();
        d.einsatzortAusStrasse();
        EXPECT_EQ(d.getEinsatzort->text(), u"Mitte, Hauptstraße"_s);
        EXPECT_FALSE(d.getMenge->isEnabled()) << "activity 10 has no unit";
        // Activity 20 has unit 3, which opens the quantity field. The row's own quantity 2.5
        // stays, although the object's activity plan would offer 4.
        setzen(d.getAart, u"20"_s);
        EXPECT_TRUE(d.getMenge->isEnabled());
        EXPECT_EQ(wert("einheit"), u"3"_s);
        EXPECT_EQ(aufrufer->auft->value(u"menge"_s).toDouble(), 2.5) << "a quantity keeps its value";
        // Object O1 with activity 20 has a plan of 2.5 hours. It is taken only because the line
        // has no net hours yet.
        setzen(d.getObjekt, u"O1"_s);
        EXPECT_EQ(d.getIst->text(), u"2,50 Std"_s) << "net hours 0 take the plan's hours";
        EXPECT_EQ(aufrufer->auft->value(u"menge"_s).toDouble(), 2.5);
        // Activity 10 has no unit, so a quantity would have no meaning: the field is locked and
        // the value in the row goes back to 0.
        setzen(d.getAart, u"10"_s);
        EXPECT_FALSE(d.getMenge->isEnabled());
        EXPECT_EQ(aufrufer->auft->value(u"menge"_s).toDouble(), 0);
        // Setting the box from code and then calling typGeaendert stands for the user's click. The
        // dialog reverses the change, so the box has to be read again afterwards.
        d.chkTyp->setChecked(false);
        d.typGeaendert(false);
        EXPECT_TRUE(d.chkTyp->isChecked()) << "a customer keeps the order external";
        d.Abbrechen();
    });
    // only a street: a comma, a blank and the street
    bestehendeZeile({{"dstra_nr", u"S1"_s}, {"abam_nr", u"AMT"_s}});
    laufen(false, [&](EingabeAuftrag &d) {
        vz::kl::tastenpufferLeeren();
        d.einsatzortAusStrasse();
        EXPECT_EQ(d.getEinsatzort->text(), u", Hauptstraße"_s);
        d.chkTyp->setChecked(true);
        d.typGeaendert(true);
        EXPECT_FALSE(d.chkTyp->isChecked()) << "an office keeps the order internal";
        EXPECT_FALSE(aufrufer->auft->value(u"typ"_s).toBool());
        d.Abbrechen();
    });
}

TEST_P(Bezeauft, TheVehicleTheActivityAsksFor)
{
    QVariantList argumente;
    // A function takes the place of the vehicle selection. It keeps the arguments it is opened
    // with and leaves the choice in toawkey as the kind "F" followed by the number in 20
    // characters, the form in which the dialog reads it.
    vz::kl::formAnmelden(u"tofumaaw"_s, [&](const QVariantList &a) {
        argumente = a;
        env.set(u"toawkey"_s, u"F"_s + u"MZ 1"_s.leftJustified(20, u' '));
    });
    // Activity 30 asks for a vehicle of kind "F". Hours and activity are filled so that "Weiter"
    // gets past its earlier checks.
    bestehendeZeile({{"status", 1}, {"anzstd", 1.0}, {"dAart_nr", u"30"_s}, {"text1", u"Kehren"_s}});
    laufen(false, [&](EingabeAuftrag &d) { EXPECT_TRUE(d.Weiter()); });
    EXPECT_EQ(argumente, (QVariantList{false, 2, u"F"_s}));
    EXPECT_EQ(wert("satzart"), u"F"_s);
    EXPECT_EQ(wert("fuma_nr"), u"MZ 1"_s);
    EXPECT_TRUE(aufrufer->auft->value(u"fumabuch"_s).toBool());
    // The two vehicle captions are joined by a comma and added after a blank to the text already
    // there, so "Kehren" is kept. The slot toawkey must be empty afterwards, or the next lookup
    // could pick up this choice.
    EXPECT_EQ(wert("text1"), u"Kehren Kehrer,groß"_s);
    EXPECT_EQ(toAwKey(), QString());
    // with a vehicle on the line: "Nein" keeps it and opens nothing
    argumente.clear();
    // The line keeps its vehicle from the first run, so the dialog now asks before it opens the
    // selection again.
    laufen(false, [&](EingabeAuftrag &d) {
        interaction().answer(Answer::No);
        EXPECT_TRUE(d.Weiter());
    });
    EXPECT_TRUE(argumente.isEmpty());
    EXPECT_EQ(boxes().last(), u"Möchten Sie ein anderes Fahrzeug auswählen?"_s);
    EXPECT_EQ(wert("fuma_nr"), u"MZ 1"_s);
    // The registered function refers to argumente, a local of this test, so it is replaced by an
    // empty one before the test ends.
    vz::kl::formAnmelden(u"tofumaaw"_s, {});
}

TEST_P(Bezeauft, ARightClickOnTheTextOffersTheTextBlocks)
{
    QList<QVariantList> geoeffnet;
    // Notes each opening with its arguments and chooses nothing, which is the case of a user who
    // closes the text blocks without a choice.
    vz::kl::formAnmelden(u"totebaaw"_s, [&](const QVariantList &a) { geoeffnet.append(a); });
    bestehendeZeile();
    laufen(false, [&](EingabeAuftrag &d) {
        d.txtAuft_text->setPlainText(u"Hecke"_s);
        // a plain-text edit gets its mouse presses on its viewport
        QMouseEvent rechts(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                           Qt::NoModifier);
        QApplication::sendEvent(d.txtAuft_text->viewport(), &rechts);
        EXPECT_EQ(geoeffnet.size(), 1);
        // Ctrl+Enter is the second way to the text blocks. It must not put a line break into the
        // text, so "Hecke" is unchanged afterwards.
        QKeyEvent strgEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier, u"\r"_s);
        QApplication::sendEvent(d.txtAuft_text, &strgEnter);
        EXPECT_EQ(d.txtAuft_text->toPlainText(), u"Hecke"_s) << "no block chosen, nothing typed";
        d.Abbrechen();
    });
    vz::kl::formAnmelden(u"totebaaw"_s, {});
    // Two entries with equal arguments: the right click and the key open the selection in the same
    // way.
    EXPECT_EQ(geoeffnet, (QList<QVariantList>{{2, u"*"_s}, {2, u"*"_s}}));
}

TEST_P(Bezeauft, ANewOrderTakesItsDefaultsAndReadsTheRowBeforeIt)
{
    env.set(u"User_nr"_s, u"MA"_s);
    // Rate kind 3 and the user name are on the existing line only. They show that parts of the
    // dialog still read that row although a new one has been added.
    bestehendeZeile({{"wiesatz", 3}, {"user_name", u"Huber, Max"_s}});
    EXPECT_EQ(laufen(true,
                     [&](EingabeAuftrag &d) {
                         EXPECT_EQ(d.labUser_Name->text(), u"Huber, Max"_s) << "the row before the new one";
                         EXPECT_TRUE(d.getKarb_Nr->isEnabled()) << "rate kind 3 of the row before";
                         // The seeds list F2 before F1, so F1 here proves a choice by number and
                         // not by position. Its income post E1 comes along with it.
                         EXPECT_EQ(d.cboFirm_nr->wert().toString(), u"F1"_s) << "the lowest works";
                         EXPECT_EQ(d.cboFirm_nr->currentText(), u"Bauhof"_s);
                         EXPECT_EQ(d.cboEhst_nr->wert().toString(), u"E1"_s) << "the works' income post";
                         EXPECT_EQ(d.cboUser_nr->wert().toString(), u"MA"_s);
                         EXPECT_EQ(d.cboUser_nr->currentText(), u"Meier Anna"_s);
                         EXPECT_EQ(d.cboUser_nr->liste(1), u"Meier Anna"_s) << "by name1";
                         EXPECT_EQ(d.getcboRgart->currentText(), u"Einzelrechnung"_s);
                         EXPECT_EQ(d.getcboRgart->zeilenzahl(), 2);
                         EXPECT_EQ(d.getcboWiesatz->currentText(), u"Intern"_s);
                         EXPECT_EQ(d.getcbokopfstatus1->currentText(), u"in Arbeit"_s);
                         EXPECT_EQ(d.cboDispstatus->currentText(), u"angelegt"_s);
                         EXPECT_EQ(d.txtAuftDatum->datum(), QDate(2026, 3, 2));
                         // The focus counts only if the window is active. On a screen that gives
                         // the test no active window, the check passes without saying anything
                         // about the focus.
                         EXPECT_EQ(QApplication::focusWidget() == d.getcbocbo1->getKey_nr ||
                                       !d.isActiveWindow(),
                                   true);
                         // the office, a post and the reference go into the new header
                         d.getcbocbo1->getKey_nr->setWert(u"AMT1"_s);
                         // setWert changes the combo, and insFeldSchreiben then carries the value
                         // into the bound field. Without the second call the header would be
                         // stored without the office, the post and the contact.
                         EXPECT_TRUE(d.getcbocbo1->getKey_nr->insFeldSchreiben());
                         d.getcbocbo3->getKey_nr->setWert(u"U1"_s);
                         EXPECT_TRUE(d.getcbocbo3->getKey_nr->insFeldSchreiben());
                         d.txtAnsprech->setText(u"Frau Berg"_s);
                         EXPECT_TRUE(d.txtAnsprech->insFeldSchreiben());
                         setzen(d.getAart, u"10"_s);
                         interaction().answer(Answer::Yes);
                         EXPECT_TRUE(d.Weiter());
                     }),
              std::optional<bool>(true));
    const auto kopf = gespeichert(u"SELECT firm_nr, ehst_nr, user_nr, abam_nr, uhst_nr, rgart, wiesatz, ansprech, typ "
                                  u"FROM {auftkopf} WHERE auft_nr = ?"_s,
                                  {u"E-1"_s});
    ASSERT_EQ(kopf.size(), 1);
    QStringList werte;
    for (const QVariant &v : kopf[0])
        werte.append(v.toString().trimmed());
    // The stored values in the order of the SELECT. The last one must read as "false" on both
    // engines, so the flag has to come back as a boolean and not as 0.
    EXPECT_EQ(werte, (QStringList{u"F1"_s, u"E1"_s, u"MA"_s, u"AMT1"_s, u"U1"_s, u"E"_s, u"1"_s, u"Frau Berg"_s,
                                  u"false"_s}));
}

TEST_P(Bezeauft, WhatANewAndAnExistingOrderLetBeEdited)
{
    // The widgets exist only while the dialog is open, so a case holds a function that fetches its
    // widget and not the widget itself. neu and bestehend are the expected enabled states in the
    // two modes.
    struct Fall {
        const char *name;
        std::function<QWidget *(EingabeAuftrag &)> feld;
        bool neu, bestehend;
    } faelle[] = {
        {"works", [](EingabeAuftrag &d) -> QWidget * { return d.cboFirm_nr; }, true, true},
        {"user", [](EingabeAuftrag &d) -> QWidget * { return d.cboUser_nr; }, true, true},
        {"order date", [](EingabeAuftrag &d) -> QWidget * { return d.txtAuftDatum; }, true, false},
        {"external", [](EingabeAuftrag &d) -> QWidget * { return d.chkTyp; }, true, false},
        {"office", [](EingabeAuftrag &d) -> QWidget * { return d.getcbocbo1; }, true, false},
        {"expense post", [](EingabeAuftrag &d) -> QWidget * { return d.getcbocbo3; }, true, false},
        {"income post", [](EingabeAuftrag &d) -> QWidget * { return d.cboEhst_nr; }, true, false},
        {"contact", [](EingabeAuftrag &d) -> QWidget * { return d.txtAnsprech; }, true, false},
        {"invoice kind", [](EingabeAuftrag &d) -> QWidget * { return d.getcboRgart; }, true, false},
        {"rate kind", [](EingabeAuftrag &d) -> QWidget * { return d.getcboWiesatz; }, true, false},
        {"customer", [](EingabeAuftrag &d) -> QWidget * { return d.cboKund_Nr; }, false, false},
        {"reference", [](EingabeAuftrag &d) -> QWidget * { return d.txtAkz; }, false, false},
        {"unit", [](EingabeAuftrag &d) -> QWidget * { return d.getcboEinheit; }, false, false},
        {"status", [](EingabeAuftrag &d) -> QWidget * { return d.getcbokopfstatus1; }, false, false},
        {"catalogue (rate kind 1)", [](EingabeAuftrag &d) -> QWidget * { return d.getKarb_Nr; }, false, false},
    };
    // Both modes go through the same list. The rows that are false twice depend on more than the
    // mode, for example the customer, which takes an external order.
    for (const bool neu : {true, false}) {
        bestehendeZeile({{"abam_nr", u"AMT1"_s}});
        laufen(neu, [&](EingabeAuftrag &d) {
            for (const Fall &f : faelle) {
                SCOPED_TRACE(std::string(f.name) + (neu ? " new" : " existing"));
                EXPECT_EQ(f.feld(d)->isEnabled(), neu ? f.neu : f.bestehend);
            }
            d.Abbrechen();
        });
    }
}

TEST_P(Bezeauft, TheOfficePairRestrictsTheExpensePosts)
{
    bestehendeZeile();
    laufen(true, [&](EingabeAuftrag &d) {
        // List rows count from 1. The two combos show the same offices in different orders: the
        // number combo starts with AMT1, the name combo with AMT2, as "Amt für Grün" comes before
        // "Bauamt".
        EXPECT_EQ(d.getcbocbo1->getKey_nr->liste(1), u"AMT1"_s) << "by number";
        EXPECT_EQ(d.getcbocbo1->getBez->liste(1), u"Amt für Grün"_s) << "by name";
        EXPECT_EQ(d.getcbocbo3->getKey_nr->zeilenzahl(), 2) << "all expense posts, no income post";
        EXPECT_EQ(d.getcbocbo3->getBez->liste(1), u"Grünflächen"_s);
        // a choice in the name combo sets the number combo and restricts the posts
        d.getcbocbo1->getBez->setWert(u"AMT2"_s);
        // Writing the name combo has three effects checked here: the number combo follows, the row
        // gets AMT2, and the expense posts shrink from two to one, since only U2 belongs to that
        // office.
        EXPECT_TRUE(d.getcbocbo1->getBez->insFeldSchreiben());
        EXPECT_EQ(d.getcbocbo1->getKey_nr->currentText(), u"AMT2"_s);
        EXPECT_EQ(wert("abam_nr"), u"AMT2"_s);
        EXPECT_EQ(d.getcbocbo3->getKey_nr->zeilenzahl(), 1);
        // The third column holds the key U2, while the combo shows the post's outward number,
        // 2.200.
        EXPECT_EQ(d.getcbocbo3->getKey_nr->liste(1, 3), u"U2"_s);
        // a post in the name combo shows in the number combo
        d.getcbocbo3->getBez->setWert(u"U2"_s);
        EXPECT_TRUE(d.getcbocbo3->getBez->insFeldSchreiben());
        EXPECT_EQ(d.getcbocbo3->getKey_nr->currentText(), u"2.200"_s);
        // no office: every post and the message
        const int vorher = int(boxes().size());
        // Without an office the restriction is lifted, so both posts are listed again. The message
        // comes from abamPruefen, which runs when the office is checked and not when the field is
        // written.
        d.getcbocbo1->getKey_nr->setWert(QString());
        EXPECT_TRUE(d.getcbocbo1->getKey_nr->insFeldSchreiben());
        d.abamPruefen();
        EXPECT_EQ(int(boxes().size()), vorher + 1);
        EXPECT_EQ(boxes().last(), u"Es muß ein/e Amt/Abteilung ausgewählt werden!"_s);
        EXPECT_EQ(d.getcbocbo3->getKey_nr->zeilenzahl(), 2);
        // an expense-post name combo left empty on an internal order
        d.getcbocbo3->getBez->setWert(QString());
        EXPECT_TRUE(d.getcbocbo3->getBez->insFeldSchreiben());
        d.uhstVerlassen(true);
        EXPECT_EQ(boxes().last(), u"Es muß ein Unterabschnitt ausgewählt werden!"_s);
        // an external order asks for neither
        d.chkTyp->setChecked(true);
        d.typGeaendert(true);
        // Counted after the switch to external, so that a box raised by the switch itself would
        // not disturb the comparison.
        const int extern_ = int(boxes().size());
        d.abamPruefen();
        d.uhstVerlassen(true);
        EXPECT_EQ(int(boxes().size()), extern_);
        d.Abbrechen();
    });
}

TEST_P(Bezeauft, TheExpensePostIsComparedWithTheObjectsCostCentre)
{
    const QString warnung =
        u"Der Unterabschnitt der hinterlegten Kostenstelle stimmt nicht mit dem Unterabschnitt des Auftrages überein!"_s;
    // The path behind the cases: the header of A-1 names object O1, its cost centre K1 belongs to
    // U2. An order on U1 therefore differs and is warned about, one on U2 agrees, and ".F." turns
    // the comparison off.
    struct Fall {
        const char *vergleich, *post;
        bool gewarnt;
    } faelle[] = {{".T.", "U1", true}, {".T.", "U2", false}, {".F.", "U1", false}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.vergleich) + " " + f.post);
        env.set(u"vergleichuhstobje"_s, QString::fromLatin1(f.vergleich));
        bestehendeZeile({{"abam_nr", u"AMT1"_s}, {"uhst_nr", QString::fromLatin1(f.post)}});
        // boxes keeps growing over the loop, so only the messages added since this opening are
        // looked at.
        const int vorher = int(boxes().size());
        laufen(false, [&](EingabeAuftrag &d) {
            EXPECT_EQ(boxes().mid(vorher).contains(warnung), f.gewarnt) << "at opening, order A-1's object O1";
            d.Abbrechen();
        });
    }
}

TEST_P(Bezeauft, TheCustomerAndWorksCombosAskForAChoice)
{
    bestehendeZeile();
    laufen(true, [&](EingabeAuftrag &d) {
        EXPECT_EQ(d.cboKund_Nr->liste(1), u"Stadtwerke Nord"_s);
        // Turning the order external swaps the sides: customer and reference open up, office,
        // expense post and rest are locked.
        d.chkTyp->setChecked(true);
        d.typGeaendert(true);
        EXPECT_TRUE(d.cboKund_Nr->isEnabled()) << "an external order takes a customer";
        EXPECT_TRUE(d.txtAkz->isEnabled());
        EXPECT_FALSE(d.getcbocbo1->isEnabled());
        EXPECT_FALSE(d.getcbocbo3->isEnabled());
        EXPECT_FALSE(d.getRest->isEnabled());
        EXPECT_EQ(wert("rgart"), u"E"_s);
        // With abbrechen set, the questions for customer and works are left out and kundVerlassen
        // lets the user go. Otherwise a user who wants to cancel would be held in an empty field.
        struct Fall {
            bool abbrechen;
            bool ok;
        } faelle[] = {{false, false}, {true, true}};
        for (const Fall &f : faelle) {
            SCOPED_TRACE(f.abbrechen);
            d.abbrechen = f.abbrechen;
            const int vorher = int(boxes().size());
            EXPECT_EQ(d.kundVerlassen(), f.ok);
            // The works are emptied again in each round, so that firmVerlassen has a missing
            // choice to complain about.
            d.cboFirm_nr->setWert(QString());
            EXPECT_TRUE(d.cboFirm_nr->insFeldSchreiben());
            d.firmVerlassen();
            const QStringList neu = boxes().mid(vorher);
            EXPECT_EQ(neu, f.abbrechen ? QStringList{}
                                       : (QStringList{u"Es muß ein Kunde ausgewählt werden!"_s,
                                                      u"Es muß ein Betrieb ausgewählt werden!"_s}));
        }
        d.cboKund_Nr->setWert(u"KD1"_s);
        EXPECT_TRUE(d.cboKund_Nr->insFeldSchreiben());
        EXPECT_TRUE(d.kundVerlassen());
        // Del empties neither the customer nor the works
        QKeyEvent entf(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        d.cboKund_Nr->KeyPress(&entf);
        EXPECT_EQ(wert("kund_nr"), u"KD1"_s);
        d.cboFirm_nr->setListIndex(1);
        EXPECT_TRUE(d.cboFirm_nr->insFeldSchreiben());
        d.cboFirm_nr->KeyPress(&entf);
        EXPECT_EQ(wert("dfirm_nr"), u"F1"_s);
        // a customer keeps the order external
        d.chkTyp->setChecked(false);
        d.typGeaendert(false);
        EXPECT_TRUE(d.chkTyp->isChecked());
        d.Abbrechen();
    });
}

TEST_P(Bezeauft, LeavingTheCustomerAsksUnlessTheFocusGoesToAbbrechenOrTheExternalBox)
{
    bestehendeZeile();
    const QString frage = u"Es muß ein Kunde ausgewählt werden!"_s;
    laufen(true, [&](EingabeAuftrag &d) {
        // Left in the queue, the opening Tabs would move the focus away from the customer once
        // events are processed.
        vz::kl::tastenpufferLeeren();
        d.show();
        // Focus changes reach the widgets only in an active window, so the dialog is shown and
        // activated before the cases run.
        QApplication::setActiveWindow(&d);
        QApplication::processEvents();
        d.chkTyp->setChecked(true);
        d.typGeaendert(true);
        // The three targets tell the dialog what the user is about to do. Going to the button or
        // to the external box must stay possible without a customer; any ordinary field, here the
        // reference, triggers the question.
        struct Fall {
            const char *ziel;
            QWidget *widget;
            bool gefragt;
        } faelle[] = {{"Abbrechen", d.butAbbrechen, false}, {"Auftrag-Extern", d.chkTyp, false},
                      {"Az.", d.txtAkz, true}};
        for (const Fall &f : faelle) {
            SCOPED_TRACE(f.ziel);
            // Reset for each case, because reaching the cancel button may have set the flag and
            // would then silence the question in the last case.
            d.abbrechen = false;
            d.cboKund_Nr->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            // Stops at once if the customer did not get the focus, as the rest would prove
            // nothing. The text names the widget that has it and the state of the window.
            ASSERT_EQ(QApplication::focusWidget(), d.cboKund_Nr)
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none")
                << d.isActiveWindow() << d.isVisible();
            const int vorher = int(boxes().size());
            f.widget->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            EXPECT_EQ(boxes().mid(vorher).contains(frage), f.gefragt);
            if (f.gefragt) {
                EXPECT_EQ(QApplication::focusWidget(), d.cboKund_Nr) << "the focus stays on the customer";
            }
        }
        d.Abbrechen();
    });
}

TEST_P(Bezeauft, TheCatalogueObjectActivityAndSurchargeLookups)
{
    // Rate kind 3 opens the catalogue lookup, and the 3.5 net hours are what the surcharge account
    // takes over further down.
    bestehendeZeile({{"wiesatz", 3}, {"anzstd", 3.5}});
    laufen(false, [&](EingabeAuftrag &d) {
        EXPECT_TRUE(d.getKarb_Nr->isEnabled());
        EXPECT_FALSE(d.getMenge->isEnabled());
        // the object brings street, district, cost centre and the place of work
        setzen(d.getObjekt, u"O1"_s);
        EXPECT_EQ(wert("dstra_nr"), u"S1"_s);
        EXPECT_EQ(wert("dorts_nr"), u"7"_s);
        EXPECT_EQ(wert("dkost_nr"), u"K1"_s);
        EXPECT_EQ(d.getEinsatzort->text(), u"Rathausplatz"_s);
        // Emptied so that it can be seen whether choosing the catalogue position runs the object's
        // follow-up step, which would fill it again.
        d.getEinsatzort->setText(QString());
        // a position of kind "L": its object and activity, without their follow-up steps
        setzen(d.getKarb_Nr, u"LV7"_s);
        EXPECT_EQ(wert("karb_nr"), u"LV7"_s);
        EXPECT_EQ(wert("dobje_nr"), u"O1"_s);
        EXPECT_EQ(wert("dAart_nr"), u"20"_s);
        EXPECT_TRUE(d.getAart->text().contains(u"Streuen"_s));
        EXPECT_TRUE(d.getObjekt->text().contains(u"Rathaus"_s));
        EXPECT_FALSE(d.getMenge->isEnabled()) << "the activity's unit step does not run";
        EXPECT_EQ(d.getEinsatzort->text(), QString()) << "nor the object's";
        // a fixed price is no position of the catalogue
        setzen(d.getKarb_Nr, u"FP1"_s);
        EXPECT_EQ(wert("karb_nr"), QString());
        // a deactivated activity is not taken when typed
        setzen(d.getAart, u"40"_s);
        EXPECT_EQ(wert("dAart_nr"), QString());
        // a surcharge account: an hours account takes the net hours, a count account not
        setzen(d.getZkto[0], u"Z1"_s);
        EXPECT_EQ(wert("zkto_nr1"), u"Z1"_s);
        EXPECT_EQ(d.getZkto[0]->text(), u"Z1"_s) << "the account number alone";
        EXPECT_DOUBLE_EQ(aufrufer->auft->value(u"zs1"_s).toDouble(), 3.5);
        EXPECT_EQ(d.getZS[0]->text(), u"3,50 Std"_s);
        setzen(d.getZkto[1], u"ZA"_s);
        EXPECT_DOUBLE_EQ(aufrufer->auft->value(u"zs2"_s).toDouble(), 0);
        EXPECT_EQ(d.getZS[1]->text(), u"0"_s) << "a whole number";
        // an account emptied by hand: the value 0 and the hours picture
        d.getZkto[0]->textfeld()->QLineEdit::setText(QString());
        emit d.getZkto[0]->textfeld()->textEdited(QString());
        EXPECT_EQ(wert("zkto_nr1"), QString());
        EXPECT_DOUBLE_EQ(aufrufer->auft->value(u"zs1"_s).toDouble(), 0);
        EXPECT_EQ(d.getZS[0]->text(), u"0,00 Std"_s);
        d.Abbrechen();
    });
    // rate kind 1 keeps the catalogue position disabled
    bestehendeZeile({{"wiesatz", 1}});
    laufen(false, [&](EingabeAuftrag &d) {
        EXPECT_FALSE(d.getKarb_Nr->isEnabled());
        d.Abbrechen();
    });
}

TEST_P(Bezeauft, BudgetAndRestInTheMoneyPicture)
{
    // The seeded budget row is for 2026, so the current year has to match it before the budget is
    // read.
    env.set(u"aktujahr"_s, QDate(2026, 1, 1));
    // The picture supplies the currency sign and the grouping: the same 1000 shows as "1.000,00 €"
    // or "1.000,00 DM", also with the shorter picture.
    struct Fall {
        const char *bild, *text;
    } faelle[] = {{"##,###,###.## €", "1.000,00 €"}, {"###,###.## DM", "1.000,00 DM"}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.bild);
        env.set(u"Pictwährung"_s, QString::fromUtf8(f.bild));
        bestehendeZeile({{"uhst_nr", u"UH"_s}, {"ehst_nr", u"EH"_s}, {"zsbg1", 1234.5}});
        laufen(false, [&](EingabeAuftrag &d) {
            EXPECT_EQ(d.txtKstbudget->text(), QString::fromUtf8(f.text));
            EXPECT_EQ(d.getRest->text(), QString::fromUtf8(f.text));
            // The field is locked, and Qt would normally draw its text grey; the disabled text
            // colour is therefore checked separately.
            EXPECT_EQ(d.getRest->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
            // This amount comes from zsbg1 of the row and keeps its euro sign in both cases,
            // whatever the picture for budget and rest says.
            EXPECT_EQ(d.sayZSBetrag[0]->text(), u"1.234,50 €"_s) << "the surcharge amount as staged";
            EXPECT_FALSE(d.txtKstbudget->focusPolicy() & Qt::TabFocus);
            d.Abbrechen();
        });
    }
    // The computation is also called without the dialog: the known pair UH and EH gives the seeded
    // 1000, an unknown post gives a rest of 0 and no failure.
    EXPECT_EQ(bhBudgetUndRest(u""_s, u"UH"_s, u"EH"_s, u""_s).budget, 1000);
    EXPECT_EQ(bhBudgetUndRest(u""_s, u"XX"_s, u"EH"_s, u""_s).rest, 0);
}

// Each test above runs once on SQLite and once on PostgreSQL, with the engine as part of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Engines, Bezeauft, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace

namespace {

// Without the order-number pool no number can be drawn (the pool grows by
// itself when it runs empty, so only a failing pool leaves the dialog without
// a number).
class BezeauftOhnePool : public Bezeauft {
protected:
    // auftkonr is left out, which is what makes drawing a number fail. The tables the dialog run
    // still touches have to stay in the list.
    QStringList tabellen() const override
    {
        return {u"glprog"_s, u"auftkopf"_s, u"aart"_s,     u"zkto"_s, u"lobe"_s,
                u"obje"_s,   u"kost"_s,     u"karb"_s,     u"strasse"_s, u"ortsteil"_s};
    }
    // The inherited rows include some for auftkonr and other tables that do not exist here, so
    // nothing is seeded at all.
    QList<vz::db::SeedRows> seeds() const override { return {}; }
};

TEST_P(BezeauftOhnePool, NoFreeNumberShowsOneLineAndAnswersFalse)
{
    bestehendeZeile();
    // No step is passed because the dialog must not come up. The answer is still false and not
    // empty, so a caller can treat it like "Abbrechen".
    EXPECT_EQ(laufen(true, {}), std::optional<bool>(false));
    EXPECT_FALSE(runner.runs().last().opened);
    // after the pool procedure's own report of its failure, the dialog's line
    EXPECT_EQ(boxes().last(), u"Es ist keine freie Auftragsnummer vorhanden!"_s);
    // The failed attempt must leave no trace with the caller: no pending header, and just the one
    // line staged above.
    EXPECT_TRUE(aufrufer->kopf->changedRows().isEmpty());
    EXPECT_EQ(*aufrufer->auft->count(), 1);
}

// A derived fixture does not inherit the tests of Bezeauft, so this suite runs only its own test
// and needs its own list of engines.
INSTANTIATE_TEST_SUITE_P(Engines, BezeauftOhnePool, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
