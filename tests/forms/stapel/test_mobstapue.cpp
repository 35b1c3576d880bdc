// The mobile batch overview mobstapue and its dialogs mobstapzu and
// mobstapdel on both engines: the list at start and its filter boxes, the
// works restriction with and without the right to book, a batch without
// person assigned and then opened for correction, delete, reset and the date
// change with their questions and messages, the range dialog's result.

#include "forms/stapel/mobstapdel.h"
#include "forms/stapel/mobstapue.h"
#include "forms/stapel/mobstapzu.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/core/cp1252.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "tests/support/environment.h"
#include "tests/support/formdatentest.h"

#include <QLabel>
#include <QTableWidget>

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

// Builds one batch head. The description goes through UTF-8 because it may hold umlauts; an empty
// pers means that no person is assigned, and the unit is U1 unless given.
vz::db::RowValues kopf(qint64 stapel, const char *bez, QDate dat, const char *pers, const char *status,
                       const char *firm, const char *unit = "U1")
{
    return {{u"stapel"_s, stapel},
            {u"bez"_s, QString::fromUtf8(bez)},
            {u"dispdat"_s, dat},
            {u"pers_nr"_s, QString::fromLatin1(pers)},
            {u"status"_s, QString::fromLatin1(status)},
            {u"firm_nr"_s, QString::fromLatin1(firm)},
            {u"unit_nr"_s, QString::fromLatin1(unit)}};
}

// Batches of this year: 1 K and 2 F (device U7, no person) of W1, 3 C of W2,
// 4 B of W1; 5 of last year.
class Mobstapue : public FormDatenTest {
protected:
    // The mob_ tables are listed together with their _korr counterparts because a batch can have
    // rows in both, as batch 2 does in the seeds.
    const char *dictionary() const override
    {
        static const QByteArray text = dictionaryTables(
            {"glprog", "mob_scan", "pers", "firm", "mob_disp", "mob_disp_korr", "mob_pers", "mob_pers_korr", "mob_zeit",
             "mob_zeit_korr", "mob_fuma", "mob_fuma_korr", "mob_arti", "mob_arti_korr"});
        return text.constData();
    }
    // Batch 2 carries its device U7 in place of a person in mob_disp_korr and has a row in
    // mob_disp under the text key 000002, not the number 2. Deleting the batch must find both.
    QList<vz::db::SeedRows> seeds() const override
    {
        return {{u"mob_scan"_s,
                 {kopf(1, "Huber", QDate(2026, 3, 2), "P2", "K", "W1"),
                  kopf(2, "02.03.2026 - Gerät 7", QDate(2026, 3, 4), "", "F", "W1", "U7"),
                  kopf(3, "Maier", QDate(2026, 3, 3), "P1", "C", "W2"), kopf(4, "Huber", QDate(2026, 3, 1), "P2", "B", "W1"),
                  kopf(5, "Alt", QDate(2025, 12, 1), "P2", "K", "W1")}},
                {u"pers"_s,
                 {{{u"pers_nr"_s, u"P1"_s}, {u"name1"_s, u"Maier"_s}, {u"name2"_s, u"Anna"_s}, {u"ogr3"_s, u"W2"_s}},
                  {{u"pers_nr"_s, u"P2"_s}, {u"name1"_s, u"Huber"_s}, {u"name2"_s, u"Max"_s}, {u"ogr3"_s, u"W1"_s}}}},
                {u"firm"_s, {{{u"firm_nr"_s, u"W1"_s}, {u"bez"_s, u"Bauhof"_s}}, {{u"firm_nr"_s, u"W2"_s}, {u"bez"_s, u"Gärtnerei"_s}}}},
                {u"mob_disp_korr"_s, {{{u"stapel"_s, 2}, {u"pers_nr"_s, u"U7"_s}, {u"dispdat"_s, QDate(2026, 3, 4)}}}},
                {u"mob_disp"_s, {{{u"stapel"_s, u"000002"_s}}}}};
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        vz::ui::setFormRunner(&runner);
        // A date within 2026 selects that year's batches, so batch 5 of December 2025 must not
        // appear in a list.
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
        env.set(u"mobil_orderby_ue"_s, 2);
        mobstapueAnmelden();
        mobstapzuAnmelden();
        mobstapdelAnmelden();
        // Stands in for the correction form and notes the batch and the toawkey valid at the
        // moment of the call, for example "1|FREIGABE". It captures the fixture, so TearDown has
        // to remove it.
        vz::kl::formAnmelden(u"mobstapbe"_s, [this](const QVariantList &a) {
            korrektur << u"%1|%2"_s.arg(a.value(0).toLongLong()).arg(env.text(u"toawkey"_s));
        });
    }
    void TearDown() override
    {
        vz::kl::formAnmelden(u"mobstapbe"_s, {});
        // Restored here and not in the test that fixes the clock, so that a failed assertion there
        // cannot carry the fixed time into later tests.
        vz::test::restoreTestClock();
        vz::ui::setFormRunner(nullptr);
        FormDatenTest::TearDown();
    }

    // Reads the batch numbers from top to bottom, so comparing the result checks the order of the
    // rows as well as their selection.
    static QStringList stapel(const mobstapue &f)
    {
        QStringList out;
        for (int r = 0; r < f.GridStapel->rowCount(); ++r)
            out << f.GridStapel->item(r, mobstapue::SStapel)->text();
        return out;
    }
    // Selects the row through the grid as a user would. If the number is not listed, the selection
    // silently stays where it was.
    static void zeileWaehlen(mobstapue &f, const QString &nr)
    {
        for (int r = 0; r < f.GridStapel->rowCount(); ++r)
            if (f.GridStapel->item(r, mobstapue::SStapel)->text() == nr)
                f.GridStapel->setCurrentCell(r, mobstapue::SBez);
    }
    // A column name cannot be bound as a parameter and is therefore put into the statement text;
    // the batch number is bound. "<weg>" tells a deleted head from one whose field is empty.
    QString kopffeld(qint64 nr, const char *feld)
    {
        const auto z = gespeichert(u"SELECT \"%1\" FROM {mob_scan} WHERE \"stapel\" = ?"_s.arg(QString::fromLatin1(feld)), {nr});
        return z.isEmpty() ? u"<weg>"_s : z.front().front().toString().trimmed();
    }
    // A failed statement is reported here and yields no rows, so a check that expects an empty
    // result cannot pass unnoticed because of an error.
    QList<QList<QVariant>> gespeichert(const QString &sql, const QVariantList &werte = {})
    {
        auto r = programm->query(vz::db::Query(sql, werte));
        EXPECT_TRUE(r.ok());
        return r ? r->rows : QList<QList<QVariant>>{};
    }
    // The log consists of records of 252 bytes, of which the first 250 are read as text in code
    // page 1252. A file of 504 bytes gives two entries, an incomplete record at the end is left
    // out, and a missing file gives an empty list.
    QStringList logbuch() const
    {
        QFile f(folder().folder() + u"/LOGBUCH.BIN"_s);
        QStringList out;
        if (!f.open(QIODevice::ReadOnly))
            return out;
        const QByteArray all = f.readAll();
        for (qsizetype i = 0; i + 252 <= all.size(); i += 252)
            out.append(vz::fromCp1252(all.mid(i, 250)).trimmed());
        return out;
    }

    // Calls of the correction form in the order they came, each as batch|toawkey.
    QStringList korrektur;
    vz::ui::WidgetFormRunner runner;
};

TEST_P(Mobstapue, OpensWithTheYearsBatchesAndFiltersByTheBoxes)
{
    mobstapue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Übersicht Mobile Buchungsstapel"_s);
    EXPECT_EQ(stapel(f), (QStringList{u"1"_s, u"2"_s, u"3"_s})) << "K, F and C at start, by batch number";
    // Row 1 is batch 2, which has no person, so the column shows its device instead.
    EXPECT_EQ(f.GridStapel->item(1, mobstapue::SPers)->text(), u"U7"_s);
    EXPECT_EQ(f.GridStapel->item(1, mobstapue::SStatus)->text(), u"Fehler"_s);
    EXPECT_EQ(f.GridStapel->item(0, mobstapue::SDatum)->text(), u"02.03.2026"_s);
    EXPECT_EQ(f.labStapel->text(), u"Stapel     1"_s);
    EXPECT_EQ(f.GetOrderBy->currentText(), u"Stapel"_s);
    EXPECT_FALSE(f.GetOrderBy->isEnabled());
    EXPECT_FALSE(f.txtcboFirm_nr->isVisible());
    EXPECT_FALSE(f.Getdatum->isVisible()) << "no date change without the setting";
    EXPECT_FALSE(f.Cmdbutton2->isEnabled());

    // At start the boxes for K and F and for C are on. Turning this one off removes batches 1 and
    // 2 and leaves 3; turning on ctrlVerbucht then adds the booked batch 4.
    klicken(f.ctrlKontroll);
    EXPECT_EQ(stapel(f), QStringList{u"3"_s});
    klicken(f.ctrlVerbucht);
    EXPECT_EQ(stapel(f), (QStringList{u"3"_s, u"4"_s}));
    klicken(f.ctrlGeprueft);
    klicken(f.ctrlVerbucht);
    // Batch 5 is still absent with no box set: the year limits the list regardless of the boxes.
    EXPECT_EQ(stapel(f), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s})) << "no box: every batch of the list";
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    f.Verlassen();

    // No batch is seeded for 2027, so the second overview opens with the message and an empty
    // grid.
    env.set(u"aktujahr"_s, QDate(2027, 1, 1));
    mobstapue leer;
    ASSERT_TRUE(oeffnen(leer));
    EXPECT_EQ(boxen(), QStringList{u"Keine Datensätze für diese Auswahl vorhanden!"_s});
    EXPECT_EQ(leer.GridStapel->rowCount(), 0);
    leer.Verlassen();
}

// Both passes are restricted to W1, which has batches 1 (K), 2 (F) and 4 (B). With the right the
// list starts on C alone and is empty; without it, it starts with 1 and 2. Switching on the booked
// batches adds 4 in both cases.
TEST_P(Mobstapue, TheWorksRestrictionFollowsTheRightToBook)
{
    env.set(u"mobil_rechtefirm"_s, 1);
    env.set(u"User_Firm_nr"_s, u"W1"_s);
    for (const bool recht : {true, false}) {
        // The right is read from a position in a string: 149 zeros put the deciding character in
        // place 150, 2 for the right to book and 0 for none. It is set before the overview opens.
        env.set(u"rechtefunk"_s, QString(149, u'0') + (recht ? u'2' : u'0'));
        mobstapue f;
        ASSERT_TRUE(oeffnen(f));
        EXPECT_TRUE(f.txtcboFirm_nr->isVisible());
        EXPECT_EQ(f.txtcboFirm_nr->currentText(), u"Bauhof"_s);
        EXPECT_EQ(env.text(u"ToRepoKey"_s), u"W1"_s);
        EXPECT_EQ(stapel(f), recht ? QStringList{} : (QStringList{u"1"_s, u"2"_s}))
            << "batch 3 of W2 is not listed; with the right only C";
        klicken(f.ctrlVerbucht);
        EXPECT_EQ(stapel(f), recht ? QStringList{u"4"_s} : (QStringList{u"1"_s, u"2"_s, u"4"_s}));
        f.Verlassen();
    }
}

TEST_P(Mobstapue, ABatchWithoutPersonIsAssignedAndThenOpenedForCorrection)
{
    mobstapue f;
    ASSERT_TRUE(oeffnen(f));
    bool leerAbgelehnt = false;
    // The handler is registered before aktion() because the dialog runs inside that call, and the
    // test gets no control until it has closed.
    beimDialog<mobstapzu>([&](mobstapzu &z) {
        EXPECT_EQ(z.windowTitle(), u"Stapel zuordnen "_s);
        EXPECT_EQ(z.getDatum->datum(), QDate(2026, 3, 4));
        EXPECT_FALSE(z.Speichern());
        leerAbgelehnt = boxen().value(0) == u"Bitte ordnen Sie sie diesen Stapel einem Mitarbeiter zu."_s;
        EXPECT_TRUE(z.butSpeichern->isEnabled());
        // P9 is not among the seeded persons, so this reaches the refusal for an unknown person
        // and not the one for an empty field.
        z.Suchenpers->setSchluessel(u"P9"_s);
        EXPECT_FALSE(z.Speichern());
        EXPECT_EQ(boxen().value(1), u"Mitarbeiter kann nicht gelesen werden."_s);
        z.Suchenpers->setSchluessel(u"P1"_s);
        EXPECT_TRUE(z.Speichern());
    });
    zeileWaehlen(f, u"2"_s);
    f.aktion();
    EXPECT_TRUE(leerAbgelehnt) << boxen().join(u" | "_s).toStdString() << text.current().toStdString();
    // Nothing follows the bar because toawkey is empty on this path, unlike the reset, which
    // passes FREIGABE.
    EXPECT_EQ(korrektur, QStringList{u"2|"_s}) << "the correction form right after the assignment";
    EXPECT_EQ(kopffeld(2, "status"), u"K"_s);
    // The head moves from W1 to W2, the works entered for P1 in pers.
    EXPECT_EQ(kopffeld(2, "firm_nr"), u"W2"_s);
    EXPECT_EQ(gespeichert(u"SELECT \"pers_nr\" FROM {mob_disp_korr} WHERE \"stapel\" = 2"_s).value(0).value(0).toString().trimmed(),
              u"P1"_s);
    const int z = f.GridStapel->currentRow();
    // Without a current row the index is -1 and item() returns a null pointer, so the test has to
    // stop here before the cells are read.
    ASSERT_GE(z, 0);
    EXPECT_EQ(f.GridStapel->item(z, mobstapue::SStapel)->text(), u"2"_s) << "back on the batch's row";
    EXPECT_EQ(f.GridStapel->item(z, mobstapue::SBez)->text(), u"Maier, Anna"_s);
    EXPECT_EQ(f.GridStapel->item(z, mobstapue::SPers)->text(), u"P1"_s);
    EXPECT_EQ(f.GridStapel->item(z, mobstapue::SStatus)->text(), u"Korrektur"_s);

    // a batch with a person goes straight to the correction
    korrektur.clear();
    zeileWaehlen(f, u"3"_s);
    f.aktion();
    EXPECT_EQ(korrektur, QStringList{u"3|"_s});
    f.Verlassen();
}

// The three actions build on each other: batch 2 is deleted, batch 1 reset and batch 3 given a new
// date, with the recorded boxes cleared before each part.
TEST_P(Mobstapue, DeleteResetAndDateChangeAskAndSay)
{
    env.set(u"mobil_datumaendern"_s, 1);
    // The date change compares with today, so today is fixed at 10 March 2026; 9 March is then the
    // latest date accepted.
    vz::Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    mobstapue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_TRUE(f.Getdatum->isVisible());

    // delete: "no" keeps everything, "yes" deletes and logs the question
    zeileWaehlen(f, u"2"_s);
    // The answer has to be queued before the click, since the question is asked while the click is
    // being handled.
    interaction().answer(vz::ui::Answer::No);
    klicken(f.Cmdbutton1);
    EXPECT_EQ(boxen(), QStringList{u"02.03.2026 - Gerät 7 - \nSoll der Stapel gelöscht werden?"_s});
    EXPECT_EQ(kopffeld(2, "status"), u"F"_s);
    EXPECT_TRUE(f.Cmdbutton1->isEnabled());
    interaction().clear();
    interaction().answer(vz::ui::Answer::Yes);
    klicken(f.Cmdbutton1);
    EXPECT_EQ(kopffeld(2, "status"), u"<weg>"_s);
    EXPECT_TRUE(gespeichert(u"SELECT 1 FROM {mob_disp_korr} WHERE \"stapel\" = 2"_s).isEmpty());
    // No condition is needed: the only row of mob_disp belonged to batch 2.
    EXPECT_TRUE(gespeichert(u"SELECT 1 FROM {mob_disp}"_s).isEmpty());
    EXPECT_EQ(stapel(f), (QStringList{u"1"_s, u"3"_s}));
    // One entry after two questions: answering no has left nothing in the log.
    ASSERT_EQ(logbuch().size(), 1);
    EXPECT_TRUE(logbuch().front().endsWith(u"Soll der Stapel gelöscht werden?"_s)) << logbuch().front().toStdString();

    // reset: head C, the correction form with FREIGABE, ToAwKey cleared after
    interaction().clear();
    interaction().answer(vz::ui::Answer::Yes);
    zeileWaehlen(f, u"1"_s);
    klicken(f.Cmdbutton3);
    EXPECT_EQ(boxen(), QStringList{u"Huber - \nSoll der Status zurückgesetzt werden und der Stapel erneut gebucht werden?"_s});
    EXPECT_EQ(kopffeld(1, "status"), u"C"_s);
    // FREIGABE was in toawkey while the correction form was called; the next check finds it
    // removed again.
    EXPECT_EQ(korrektur, QStringList{u"1|FREIGABE"_s});
    EXPECT_EQ(env.text(u"toawkey"_s), QString());
    EXPECT_EQ(f.GridStapel->item(f.GridStapel->currentRow(), mobstapue::SStatus)->text(), u"Geprüft"_s);

    // date change: empty and today refused, yesterday taken
    interaction().clear();
    zeileWaehlen(f, u"3"_s);
    klicken(f.CmdDatumaendern);
    // Today itself is refused, as the date must be strictly earlier; the stored 3 March is
    // unchanged after both attempts.
    f.Getdatum->setDatum(QDate(2026, 3, 10));
    klicken(f.CmdDatumaendern);
    EXPECT_EQ(boxen(), (QStringList{u"Sie müssen ein Datum eingeben oder auswählen!"_s,
                                    u"Sie müssen ein Datum eingeben, das kleiner ist als das Tagesdatum!"_s}));
    EXPECT_EQ(kopffeld(3, "dispdat"), QDate(2026, 3, 3).toString(Qt::ISODate));
    f.Getdatum->setDatum(QDate(2026, 3, 9));
    klicken(f.CmdDatumaendern);
    // Still the two refusals from before: the accepted date raises neither a message nor a
    // question.
    EXPECT_EQ(boxen().size(), 2);
    EXPECT_EQ(f.GridStapel->item(f.GridStapel->currentRow(), mobstapue::SDatum)->text(), u"09.03.2026"_s);
    EXPECT_TRUE(logbuch().last().endsWith(u"Datum Stapel geändert von: 03.03.2026 auf 09.03.2026"_s));
    f.Verlassen();
}

TEST_P(Mobstapue, TheRangeDialogHandsBackTheConfirmedRange)
{
    struct Fall {
        const char *was, *von, *bis;
        vz::ui::Answer antwort;
        QString ergebnis;
    };
    // A confirmed range comes back as two numbers padded to eight digits and joined by a
    // semicolon, so 12 and 345 give 00000012;00000345. Answering no gives an empty text, and 0 to
    // 0 is a valid range.
    const Fall faelle[] = {
        {"confirmed", "12", "345", vz::ui::Answer::Yes, u"00000012;00000345"_s},
        {"answered no", "12", "345", vz::ui::Answer::No, QString()},
        {"equal numbers, 0 included", "0", "0", vz::ui::Answer::Yes, u"00000000;00000000"_s},
    };
    for (const Fall &fall : faelle) {
        interaction().clear();
        interaction().answer(fall.antwort);
        // A leftover value is planted first, so an empty result shows that the dialog cleared it
        // and not that it was empty anyway.
        env.set(u"toawkey"_s, u"ALT"_s);
        beimDialog<mobstapdel>([&](mobstapdel &d) {
            EXPECT_EQ(d.windowTitle(), u"Stapel löschen"_s);
            EXPECT_EQ(d.getvonnr->text(), u"0"_s);
            d.getvonnr->setText(QString::fromLatin1(fall.von));
            d.getbisnr->setText(QString::fromLatin1(fall.bis));
            d.Ok();
        });
        EXPECT_TRUE(vz::kl::oeffneForm(u"mobstapdel"_s));
        EXPECT_EQ(env.text(u"toawkey"_s), fall.ergebnis) << fall.was;
    }
    // The boxes are cleared on each pass, so only the question of the last case is left. It pads
    // the numbers with blanks, not with the zeros of the result.
    EXPECT_EQ(boxen(), QStringList{u"Sollen die Stapel von          0 bis          0 gelöscht werden?"_s});

    // input refused: the dialog stays; cancel then leaves an empty result
    interaction().clear();
    beimDialog<mobstapdel>([&](mobstapdel &d) {
        // Typing runs the check already on leaving a field: 5 is below 20, so the message comes
        // before Ok and the focus goes back to the upper number.
        eintippen(d.getvonnr, u"20"_s);
        eintippen(d.getbisnr, u"5"_s);
        EXPECT_EQ(boxen(), QStringList{u"Bis Stapel-Nr. ist kleiner als Von Stapel-Nr."_s});
        EXPECT_TRUE(d.getbisnr->hasFocus());
        // setText goes around the typing, so here it is Ok itself that has to refuse the x and
        // keep the dialog open.
        d.getbisnr->setText(u"x"_s);
        d.Ok();
        EXPECT_EQ(boxen().value(1), u"Die Stapelnummer muss eine ganze Zahl von 0 bis 999999 sein."_s);
        EXPECT_FALSE(d.isClosed());
        klicken(d.butAbbrechen);
    });
    // Set after the handler is registered but before the dialog opens; the handler runs only
    // inside oeffneForm, so cancelling has to replace ALT with an empty text.
    env.set(u"toawkey"_s, u"ALT"_s);
    EXPECT_TRUE(vz::kl::oeffneForm(u"mobstapdel"_s));
    EXPECT_EQ(env.text(u"toawkey"_s), QString());
}

INSTANTIATE_TEST_SUITE_P(Engines, Mobstapue, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
