// The older text batch correction form (vemokoneu) on both engines: a batch of
// each generation opened in both forms (the other form's only shown, nothing
// written), the page frame, New with a file read into work lines and vehicle
// uses, Save keeping cost centre and object with the file's unique ".int"
// name, Discard, the activity-or-vehicle cell, and removing a person asked first.

#include "forms/stapel/korrekturtext.h"
#include "forms/stapel/korrekturtextaelter.h"
#include "forms/stapel/korrekturtextraster.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "programs/stapelutil/terminalleser.h"
#include "programs/stapelutil/textstapelspeichern.h"
#include "tests/support/formdatentest.h"
#include "tests/support/tempdir.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>

#include <memory>

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;
using Zelltaste = vz::stapel::Zellentaste;

namespace {

// The same day is spelled out as text in the import file and in the person field of the batch
// heads below, so a change here has to be made in those places too.
const QDate kTag(2026, 3, 2);

// Order, person, cost centre, object and day are the same in each line built here, so lines differ
// only in batch, number, kind, times and key. A time or key not wanted is passed as "", not left
// out.
vz::db::RowValues zeile(qint64 stapko, int nr, const char *sa, const char *von, const char *bis, const char *aafu)
{
    return {{u"stapko_nr"_s, stapko}, {u"stappo_nr"_s, nr},       {u"sa"_s, QString::fromLatin1(sa)},
            {u"datum"_s, kTag},       {u"vonuhr"_s, QString::fromLatin1(von)}, {u"bisuhr"_s, QString::fromLatin1(bis)},
            {u"auft_nr"_s, u"A1"_s},  {u"aafu_nr"_s, QString::fromLatin1(aafu)}, {u"pers_nr"_s, u"P1"_s},
            {u"kost_nr"_s, u"K1"_s},  {u"obje_nr"_s, u"O1"_s}};
}

// A work record, a vehicle record of the same start, the end record.
const QByteArray kDatei = "P1\t1\t02.03.2026 07:00\tA1\t0100\t\t\tK1\tO1\r\n"
                          "P1\t3\t02.03.2026 07:00\tA1\t\tF12\t\tK1\tO1\r\n"
                          "P1\t4\t02.03.2026 15:00\r\n";

// Batches 1 (later: a kind "9" end and a vehicle line), 2 (older: a vehicle use among the work lines, a kind "3"
// end without key), 3 (work lines only: either form's), 4 (marks of both); the counter at 41.
class KorrekturTextAelterTest : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static, because the caller gets a bare pointer into this buffer. A local array would be
        // gone by the time the dictionary is read.
        static const QByteArray text = dictionaryTables({"glprog", "stapko", "stappo", "vrinfo", "pers", "auftkopf",
                                                         "aart", "fuma", "obje", "kost", "arti", "karb"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        // The person field is one run of fixed widths: "P1" padded to ten characters, ten for the
        // date, then five each for start and end, here 07:00 and 16:00.
        const auto kopf = [](int nr, int status) {
            return vz::db::RowValues{{u"stapko_nr"_s, nr},
                                     {u"ascstapel"_s, u"Stapel%1.txt"_s.arg(nr)},
                                     {u"status"_s, status},
                                     {u"pers"_s, u"P1        02.03.202607:0016:00"_s}};
        };
        // The kind "4" line of batch 3 belongs to the service grid. It must not turn up among the
        // work lines, which is why that batch is expected to show "Buchung|0100" alone there.
        vz::db::RowValues leistung = zeile(3, 2, "4", "", "", "0100");
        leistung.insert(u"karb_nr"_s, u"LV1"_s);
        // Some rows depend on each other. The counter at 41 makes the next new batch 42. The
        // activities "0100" and "00100" are two different keys, so a wrongly padded entry finds
        // the wrong name or none. The vehicle is stored as "F" and "12" in two columns, while
        // batch lines carry the joined "F12".
        return {{u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEMOKO"_s}, {u"byte"_s, 3}}}},
                {u"stapko"_s, {kopf(1, 2), kopf(2, 2), kopf(3, 1), kopf(4, 2)}},
                {u"stappo"_s,
                 {zeile(1, 1, "1", "07:00", "", ""), zeile(1, 2, "2", "07:00", "16:00", "0100"),
                  zeile(1, 3, "9", "16:00", "", ""), zeile(1, 4, "3", "07:00", "16:00", "F12"),
                  zeile(2, 1, "1", "07:00", "", ""), zeile(2, 2, "2", "07:00", "16:00", "0100"),
                  zeile(2, 3, "2", "07:00", "16:00", "F12"), zeile(2, 4, "3", "16:00", "", ""),
                  zeile(3, 1, "2", "07:00", "16:00", "0100"), leistung, zeile(4, 1, "9", "16:00", "", ""),
                  zeile(4, 2, "3", "16:00", "", "")}},
                {u"vrinfo"_s, {{{u"stapko_nr"_s, 41}}}},
                {u"pers"_s, {{{u"pers_nr"_s, u"P1"_s}, {u"name1"_s, u"Adler"_s}, {u"name2"_s, u"Anna"_s}}}},
                {u"auftkopf"_s, {{{u"auft_nr"_s, u"A1"_s}, {u"auft_text"_s, u"Straßenreinigung"_s},
                                  {u"kost_nr"_s, u"K1"_s}}}},
                {u"aart"_s, {{{u"aart_nr"_s, u"00100"_s}, {u"bez"_s, u"Reinigen"_s}},
                             {{u"aart_nr"_s, u"0100"_s}, {u"bez"_s, u"Kehren"_s}}}},
                {u"fuma"_s, {{{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"12"_s}, {u"bez1"_s, u"Unimog"_s},
                              {u"bez2"_s, u"U400"_s}}}},
                {u"kost"_s, {{{u"kost_nr"_s, u"K1"_s}, {u"bez"_s, u"Bauhof"_s}}}},
                {u"obje"_s, {{{u"obje_nr"_s, u"O1"_s}, {u"bez"_s, u"Rathaus"_s}}}}};
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or fatal failure in the base only ends the base's own SetUp. Without this check
        // the rest would go on with a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Only the address of a member is handed over, so it has to be taken back in TearDown
        // before the fixture goes.
        vz::ui::setFormRunner(&runner);
        env.set(u"MobilDatPfad"_s, dat.path() + u'/');
        env.set(u"MobilImportPfad"_s, imp.path());
        env.set(u"MobilImportStapel"_s, u"import.txt"_s);
        env.set(u"zentrale"_s, u"1"_s);
        env.set(u"zeitrunden"_s, u"-5"_s);
        env.set(u"ArbeitsEnde"_s, u"17:00"_s);
        korrekturTextAnmelden();
        korrekturTextAelterAnmelden();
        // Stands in for the file choice: instead of a window it puts the fixture's file name into
        // the variable ToAwKey. A click on the file button therefore picks that file at once.
        vz::kl::formAnmelden(u"tostapelaw"_s, [this](const QVariantList &) { env.set(u"ToAwKey"_s, datei); });
    }
    void TearDown() override
    {
        // The file choice registered in SetUp captures this fixture, so it must not stay
        // registered after the test. GoogleTest also calls TearDown when SetUp stopped early, so
        // the names may not have been registered at all.
        for (const QString &n : {u"vemokoneu1"_s, u"vemoko"_s, u"vemokoneu"_s, u"tostapelaw"_s})
            vz::kl::formAnmelden(n, {});
        vz::ui::setFormRunner(nullptr);
        FormDatenTest::TearDown();
    }
    bool oeffneForm(KorrekturText &f)
    {
        // Set before opening, so the form has these sources from the start. The lambda asks for
        // the form's session only when it is called, and it holds the form by reference, which is
        // sound as long as it is kept in that form.
        f.quellen = [&f] { return vz::stap::terminalquellen(*f.datensitzung(), vz::stap::ohneDauerquellen()); };
        return oeffnen(f);
    }
    static bool zeigen(KorrekturText &f, qint64 nr)
    {
        // Moving the head table alone does not change the display; CursorFuellen then loads the
        // batch. The result is false on a database error, on an unknown number, when loading
        // fails, or when the form ends up on another batch.
        auto g = f.hauptTabelle()->locate(vz::db::Condition::eq(u"stapko_nr"_s, nr));
        return g && *g && f.CursorFuellen() && f.stapkoNr == nr;
    }
    // Every head and line as stored, field by field.
    QStringList speicher()
    {
        // Both queries are ordered by key, so two snapshots differ only if a selected column or
        // the set of rows changed, not because an engine returned rows in another order.
        QStringList out;
        for (const char *sql : {"SELECT stapko_nr, ascstapel, status, pers FROM {stapko} ORDER BY stapko_nr",
                                "SELECT stapko_nr, stappo_nr, sa, datum, vonuhr, bisuhr, dauer, auft_nr, aafu_nr, "
                                "pers_nr, kost_nr, obje_nr, disp_nr FROM {stappo} ORDER BY stapko_nr, stappo_nr"})
            out += alsText(vz::db::Query(QString::fromLatin1(sql)));
        return out;
    }
    // each row of a query, its columns trimmed and joined with "|"
    QStringList alsText(const vz::db::Query &q)
    {
        QStringList out;
        auto r = programm->query(q);
        EXPECT_TRUE(r.ok());
        // A failed query has already been reported above and gives an empty list here, so the
        // result is never read without a value.
        for (const auto &z : r ? r->rows : QList<QList<QVariant>>{}) {
            QStringList f;
            // Trimming drops padding blanks, and a null becomes empty text. Null and "" can thus
            // not be told apart in these results, which lets one expectation serve both engines.
            for (const QVariant &v : z)
                f.append(v.toString().trimmed());
            out.append(f.join(u'|'));
        }
        return out;
    }
    // sa|vonuhr|bisuhr|aafu|kost|obje of a batch's lines in line order
    QStringList zeilenVon(qint64 nr)
    {
        // Empty fields keep their place between the bars: the first line of batch 2 reads
        // "1|07:00|||K1|O1", with no end and no key.
        return alsText(vz::db::Query(u"SELECT sa, vonuhr, bisuhr, aafu_nr, kost_nr, obje_nr FROM {stappo} "
                                     u"WHERE stapko_nr = ? ORDER BY stappo_nr"_s,
                                     {nr}));
    }
    // the kind text and key of each row of a grid
    static QStringList rasterzeilen(KorrekturTextRaster *r)
    {
        QStringList out;
        // Columns are found by field name, so the helper works for the work grid and the vehicle
        // grid of either form whatever their column order.
        const int sa = r->spalteVon(u"sa_text"_s), key = r->spalteVon(u"aartfuma_nr"_s);
        for (int z = 0; z < r->rowCount(); ++z)
            out.append(r->item(z, sa)->text().trimmed() + u'|' + r->item(z, key)->text().trimmed());
        return out;
    }
    QStringList dateien() const { return QDir(dat.path()).entryList(QDir::Files, QDir::Name); }

    TempDir dat, imp;
    // The tests write their import file under this name, and the replaced file choice returns it;
    // the two must agree.
    QString datei = u"Adler_Anna.txt"_s;
    vz::ui::WidgetFormRunner runner;
};

TEST_P(KorrekturTextAelterTest, ABatchOfEachGenerationInBothFormsChangesNothingInStorage)
{
    const QStringList vorher = speicher();
    // The kind "3" carries the difference. The older form reads it as the end, the later one as a
    // vehicle use. Batch 1's vehicle line thus appears as "Ende|F12" in the older form, and batch
    // 2's end as "Fzg. Buch." without a key in the later one. Batch 3 has neither mark and is open
    // to both; batch 4 has a "9" and a "3" without key and is closed to both.
    const struct {
        qint64 nr;
        bool spaeterNurAnsehen, aelterNurAnsehen;
        QStringList aelterZeilen; // the older form's work grid
        QStringList spaeterFahrzeuge; // the later form's vehicle grid
    } faelle[] = {
        {1, false, true, {u"Beginn|"_s, u"Buchung|0100"_s, u"Ende|F12"_s}, {u"Fzg. Buch.|F12"_s}},
        {2, true, false, {u"Beginn|"_s, u"Buchung|0100"_s, u"Buchung|F12"_s, u"Ende|"_s}, {u"Fzg. Buch.|"_s}},
        {3, false, false, {u"Buchung|0100"_s}, {}},
        {4, true, true, {u"Ende|"_s}, {u"Fzg. Buch.|"_s}},
    };
    for (const bool aelter : {false, true}) {
        std::unique_ptr<KorrekturText> f = aelter ? std::make_unique<KorrekturTextAelter>()
                                                  : std::make_unique<KorrekturText>();
        ASSERT_TRUE(oeffneForm(*f)) << boxen().join(u" | "_s).toStdString();
        int buchungen = 0;
        // The real booking is kept aside before it is replaced by a counter. The counter shows
        // whether the form calls it at all, and the kept one is later called directly to test its
        // own refusal.
        const auto echteBuchung = f->buchung;
        f->buchung = [&](vz::db::Session &, qint64, bool) {
            ++buchungen;
            return KorrekturText::Buchungsantwort{};
        };
        for (const auto &fall : faelle) {
            SCOPED_TRACE(QStringLiteral("Stapel %1 in der %2 Form").arg(fall.nr).arg(aelter ? u"älteren" : u"späteren")
                             .toStdString());
            // One open form goes through the batches in turn, so the lock and its notice must also
            // be taken back when an editable batch follows a locked one, as from 2 to 3 in the
            // later form.
            ASSERT_TRUE(zeigen(*f, fall.nr));
            const bool nurAnsehen = aelter ? fall.aelterNurAnsehen : fall.spaeterNurAnsehen;
            EXPECT_EQ(f->nurAnsehen, nurAnsehen);
            EXPECT_EQ(f->labNurAnsehen->text(),
                      nurAnsehen ? QString::fromUtf16(vz::stap::kAndereProgrammversion) : QString());
            EXPECT_EQ(f->butPersonenHin->isEnabled(), !nurAnsehen);
            EXPECT_EQ(f->butStapelBuchen->isEnabled(), !nurAnsehen);
            EXPECT_EQ(f->getcboStatus->isEnabled(), !nurAnsehen);
            if (aelter)
                EXPECT_EQ(rasterzeilen(f->gridStapel), fall.aelterZeilen);
            else
                EXPECT_EQ(rasterzeilen(f->gridFuma), fall.spaeterFahrzeuge);
            EXPECT_FALSE(f->geaendert());
            if (nurAnsehen) {
                // Earlier messages are dropped, so the list compared below holds just the one from
                // the refused save.
                interaction().clear();
                EXPECT_FALSE(f->Speichern());
                EXPECT_EQ(boxen(), QStringList{QString::fromUtf16(vz::stap::kAndereProgrammversion)});
                // Called directly, since the button is disabled and a click would do nothing. The
                // refusal has to come from the method itself.
                f->stapelBuchen();
                // the form's own booking refuses it too
                EXPECT_EQ(echteBuchung(*f->datensitzung(), fall.nr, false).meldung,
                          QString::fromUtf16(vz::stap::kAndereProgrammversion));
            }
        }
        // Checked after the loop over the batches: none of the locked ones got as far as the
        // booking function.
        EXPECT_EQ(buchungen, 0);
        f->Verlassen();
        EXPECT_TRUE(f->isClosed());
    }
    // Compared after both forms are closed, so a write made on leaving would show as well.
    EXPECT_EQ(speicher(), vorher);
}

TEST_P(KorrekturTextAelterTest, ThePageFrameHoldsTheLinesAndTheOlderCaptions)
{
    KorrekturTextAelter f;
    ASSERT_TRUE(oeffneForm(f));
    EXPECT_EQ(f.objectName(), u"vemokoneu"_s);
    EXPECT_EQ(f.cProgrammname, u"vemoko"_s);
    EXPECT_EQ(f.windowTitle(), u"Buchungsstapel korrigieren"_s);
    ASSERT_NE(f.Pageframe1, nullptr);
    ASSERT_EQ(f.Pageframe1->count(), 3);
    // The page of the service grid is expected to be disabled; the grid on it is filled all the
    // same, as the check on batch 3 shows.
    const struct {
        const char16_t *titel;
        bool aktiv;
        QWidget *raster;
    } seiten[] = {{u"Personen", true, f.gridStapel},
                  {u"Material", true, f.gridArtikel},
                  {u"Leistungsverzeichnis", false, f.gridLV}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.Pageframe1->tabText(i), QString::fromUtf16(seiten[i].titel));
        EXPECT_EQ(f.Pageframe1->isTabEnabled(i), seiten[i].aktiv);
        // Tests that each grid really sits inside its page, at whatever depth, and not merely that
        // a page with the right title exists.
        EXPECT_TRUE(f.Pageframe1->widget(i)->isAncestorOf(seiten[i].raster));
    }
    // Batch 3 is the one with a service line, so it is the only seeded batch that can prove the
    // grid is filled.
    ASSERT_TRUE(zeigen(f, 3));
    ASSERT_EQ(f.gridLV->rowCount(), 1) << "the service line of the batch shown";
    EXPECT_EQ(f.gridLV->item(0, f.gridLV->spalteVon(u"karb_nr"_s))->text().trimmed(), u"LV1"_s);
    // isHidden reports a widget hidden on purpose. isVisible would also be false for a widget
    // whose window or page is not shown, and so would prove nothing here.
    EXPECT_TRUE(f.gridFuma->isHidden());
    EXPECT_TRUE(f.butSchnell->isHidden());
    EXPECT_EQ(f.butStapelBuchen->text(), u"&Diesen Stapel buchen"_s);
    EXPECT_EQ(f.butFreigegebeneBuchen->text(), u"&Alle freigegebenen Stapel buchen"_s);
    EXPECT_EQ(f.butPersonenEntf->text(), u"Person &entfernen"_s);
    EXPECT_TRUE(f.butPersonenEntf->toolTip().isEmpty());
    EXPECT_EQ(f.gridStapel->horizontalHeaderItem(f.gridStapel->spalteVon(u"aartfuma_nr"_s))->text(),
              u" Tätig./Fzg."_s);
    f.Verlassen();
}

TEST_P(KorrekturTextAelterTest, NewReadsVehicleUsesAmongTheWorkLinesAndSaveKeepsCostCentreAndObject)
{
    // The file must lie in the folder before the click on the file button, which reads it.
    dat.write(datei, kDatei);
    KorrekturTextAelter f;
    ASSERT_TRUE(oeffneForm(f));
    interaction().clear();
    ASSERT_TRUE(f.Neu());
    // The number is taken from the counter as soon as New runs, 41 + 1 = 42, not at saving.
    EXPECT_EQ(f.stapkoNr, 42);
    EXPECT_TRUE(f.getBuchungsstapel->text().isEmpty()) << "New only enables the file choice";
    EXPECT_TRUE(f.butBuchungsstapel->isEnabled());
    klicken(f.butBuchungsstapel);
    EXPECT_EQ(f.getBuchungsstapel->text(), datei);
    // Three records become four lines. The first gives both the start of the day and the work on
    // 0100, the second the vehicle use F12, the third the end.
    EXPECT_EQ(rasterzeilen(f.gridStapel),
              (QStringList{u"Beginn|"_s, u"Buchung|0100"_s, u"Buchung|F12"_s, u"Ende|"_s}));
    // A vehicle use must not land in the later form's separate grid, which the older form keeps
    // hidden.
    EXPECT_EQ(f.gridFuma->rowCount(), 0);
    ASSERT_TRUE(f.Speichern()) << boxen().join(u" | "_s).toStdString();
    // The end record of 15:00 closes both uses begun at 07:00. They keep K1 and O1 from the file,
    // while the start and end lines carry neither cost centre nor object.
    EXPECT_EQ(zeilenVon(42), (QStringList{u"1|07:00||||"_s, u"2|07:00|15:00|0100|K1|O1"_s,
                                          u"2|07:00|15:00|F12|K1|O1"_s, u"3|15:00||||"_s}));
    // The saved end has the kind "3" without a key, so the batch must be recognised as one of the
    // older generation; otherwise the form would lock its own batch when showing it again.
    auto g = vz::stap::stapelgenerationLesen(*programm, 42);
    ASSERT_TRUE(g.ok());
    EXPECT_EQ(*g, vz::stap::Stapelgeneration::Aelter);
    // the file's processed name has the unique part, so an earlier batch's file of the person is never overwritten
    const QStringList d = dateien();
    // Exactly one file remains, so the import file was renamed and not copied: "Adler_Anna.txt"
    // becomes "Adler_Anna", eight digits and ".int".
    ASSERT_EQ(d.size(), 1) << d.join(u", "_s).toStdString();
    EXPECT_TRUE(QRegularExpression(u"^Adler_Anna\\d{8}\\.int$"_s).match(d.front()).hasMatch()) << d.front().toStdString();
    EXPECT_FALSE(f.nurAnsehen);
    EXPECT_FALSE(f.geaendert());

    // a new batch discarded gives its number back
    ASSERT_TRUE(f.Neu());
    EXPECT_EQ(f.stapkoNr, 43);
    ASSERT_TRUE(f.Verwerfen());
    auto z = programm->query(vz::db::Query(u"SELECT stapko_nr FROM {vrinfo}"_s));
    ASSERT_TRUE(z.ok());
    // The value lookups fall back to 0 if the table is empty, so a missing counter row fails the
    // comparison and does not crash.
    EXPECT_EQ(z->rows.value(0).value(0).toLongLong(), 42);
    // After discarding, the form goes back to the batch shown before New.
    EXPECT_EQ(f.stapkoNr, 42);
    f.Verlassen();
}

// The older form knows no installation switch: where the later one reads the
// terminals' durations (postal code 146), it reads clock times as everywhere.
TEST_P(KorrekturTextAelterTest, AtTheInstallationOfDurationsTheFileIsReadWithClockTimes)
{
    // Set before the form opens, so that the postal code is in place whenever it might be looked
    // at. The grid expected below is the same as without it.
    env.set(u"plz"_s, u"146"_s);
    dat.write(datei, kDatei);
    KorrekturTextAelter f;
    ASSERT_TRUE(oeffneForm(f));
    interaction().clear();
    ASSERT_TRUE(f.Neu());
    klicken(f.butBuchungsstapel);
    EXPECT_EQ(rasterzeilen(f.gridStapel),
              (QStringList{u"Beginn|"_s, u"Buchung|0100"_s, u"Buchung|F12"_s, u"Ende|"_s}));
    ASSERT_TRUE(f.Verwerfen());
    f.Verlassen();
}

TEST_P(KorrekturTextAelterTest, TheActivityCellTellsVehicleFromActivityByItsFirstLetter)
{
    // Activity numbers are filled with zeros to five places, so "100" becomes "00100", which is
    // "Reinigen" and not the "Kehren" stored under "0100".
    env.set(u"VornullenAart"_s, u"5"_s);
    KorrekturTextAelter f;
    ASSERT_TRUE(oeffneForm(f));
    ASSERT_TRUE(zeigen(f, 3));
    // "f12" is raised to "F12" and named from both name fields of the vehicle. "M9" is in no
    // seeded table, so it has no name to compare.
    const struct {
        const char16_t *getippt, *schluessel, *name;
    } faelle[] = {{u"f12", u"F12", u"Unimog U400"}, {u"100", u"00100", u"Reinigen"}, {u"M9", u"M9", nullptr}};
    const int key = f.gridStapel->spalteVon(u"aartfuma_nr"_s), bez = f.gridStapel->spalteVon(u"aartfuma_bez"_s);
    for (const auto &fall : faelle) {
        SCOPED_TRACE(QString::fromUtf16(fall.getippt).toStdString());
        // Answers a selection with nothing chosen, so that a key not found, such as "M9", does not
        // wait for a user.
        f.stammauswahl = [](vz::stap::Stammschluessel, vz::stap::Nachschlagmodus, const QString &) { return QString(); };
        f.gridStapel->zelleVerlassen(0, u"aartfuma_nr"_s, QString::fromUtf16(fall.getippt), Zelltaste::Enter);
        // The grid is filled again before reading, so the cells show what the form holds for the
        // line and not the text just typed. All cases overwrite the same row 0.
        ASSERT_TRUE(f.gridStapel->fuellen().ok());
        EXPECT_EQ(f.gridStapel->item(0, key)->text().trimmed(), QString::fromUtf16(fall.schluessel));
        if (fall.name) { // a key not found keeps what was typed, without zeros before a kind letter
            EXPECT_EQ(f.gridStapel->item(0, bez)->text().trimmed(), QString::fromUtf16(fall.name));
        }
    }
    EXPECT_TRUE(f.geaendert());
    // The corrections are still unsaved, so leaving asks about them. The answer No is put ready
    // beforehand and drops them.
    interaction().answer(Answer::No);
    f.Verlassen();
}

TEST_P(KorrekturTextAelterTest, BookingSavesTheCorrectionsFirst)
{
    KorrekturTextAelter f;
    ASSERT_TRUE(oeffneForm(f));
    ASSERT_TRUE(zeigen(f, 2));
    const int von = f.gridStapel->spalteVon(u"vonuhr"_s);
    ASSERT_GE(von, 0);
    // Row 1 is the work on 0100. Moving its start from 07:00 to 07:30 also puts it behind the
    // vehicle use of 07:00 when the lines are numbered anew at saving.
    ASSERT_TRUE(f.gridStapel->zelleVerlassen(1, u"vonuhr"_s, u"07:30"_s, Zelltaste::Enter));
    EXPECT_TRUE(f.geaendert());
    QList<qint64> gebucht;
    // The table is read while the form is inside the booking call. Looking only afterwards would
    // not tell a save before the booking from one after it.
    f.buchung = [&](vz::db::Session &, qint64 nr, bool) {
        gebucht.append(nr);
        EXPECT_TRUE(zeilenVon(2).contains(u"2|07:30|16:00|0100|K1|O1"_s)) << "saved before the booking";
        return KorrekturText::Buchungsantwort{true, false, u"Der Stapel wurde verbucht!"_s};
    };
    int alle = 0;
    // Booking all released batches goes through a function of its own, so it has its own counter.
    // The text in each answer is what the form shows as a message.
    f.freigegebeneBuchung = [&](vz::db::Session &) {
        ++alle;
        return KorrekturText::Buchungsantwort{true, false, u"Die Stapel wurden verbucht!"_s};
    };
    interaction().clear();
    klicken(f.butStapelBuchen);
    EXPECT_EQ(gebucht, QList<qint64>{2});
    klicken(f.butFreigegebeneBuchen);
    EXPECT_EQ(alle, 1);
    EXPECT_EQ(boxen(), (QStringList{u"Der Stapel wurde verbucht!"_s, u"Die Stapel wurden verbucht!"_s}));
    // numbered in the order person, date, kind, start: the vehicle use stays a work line, the end keeps kind 3
    EXPECT_EQ(zeilenVon(2), (QStringList{u"1|07:00|||K1|O1"_s, u"2|07:00|16:00|F12|K1|O1"_s,
                                         u"2|07:30|16:00|0100|K1|O1"_s, u"3|16:00|||K1|O1"_s}));
    f.Verlassen();
}

TEST_P(KorrekturTextAelterTest, RemovingAPersonAsksFirst)
{
    // Each answer gets a new form on the same batch. This works because the removal is never
    // saved, so the second round finds the same person and four lines again.
    for (const Answer antwort : {Answer::No, Answer::Yes}) {
        KorrekturTextAelter f;
        ASSERT_TRUE(oeffneForm(f));
        ASSERT_TRUE(zeigen(f, 2));
        interaction().clear();
        interaction().answer(antwort);
        klicken(f.butPersonenEntf);
        EXPECT_EQ(boxen(), QStringList{QString::fromUtf16(vz::stap::kFragePersonEntfernen)});
        const bool ja = antwort == Answer::Yes;
        // No leaves the person and all four lines in place; Yes takes the person out together with
        // the lines and marks the batch as changed.
        EXPECT_EQ(f.gridPersonen->rowCount(), ja ? 0 : 1);
        EXPECT_EQ(f.gridStapel->rowCount(), ja ? 0 : 4);
        EXPECT_EQ(f.geaendert(), ja);
        interaction().clear();
        // After a Yes the removal is still pending, so leaving asks again. This No keeps it from
        // reaching the tables, which the line count after the loop confirms.
        interaction().answer(Answer::No);
        f.Verlassen();
        EXPECT_TRUE(f.isClosed());
    }
    EXPECT_EQ(zeilenVon(2).size(), 4) << "nothing saved";
}

} // namespace

// Each test runs once per engine, with the engine's name in the test name, so a failure shows
// which database it came from.
INSTANTIATE_TEST_SUITE_P(Engines, KorrekturTextAelterTest,
                         ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
