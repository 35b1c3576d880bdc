// The text batch correction form "Buchungsstapel korrigieren" (vemokoneu1,
// entered as vemoko too) on both engines: opening on the last batch with the
// terminals' import split first, New with its number, the file read (a line
// that does not read named and kept for the rest file), Save with the file's
// ".int" name, Discard giving the number back or leaving a gap, the save
// question on every way out, corrections in the grids, persons and teams
// added and removed, the status warning and release, printing without
// layouts, the booking's stand-in, and a batch of the other generation.

#include "forms/stapel/korrekturscanner.h"
#include "forms/stapel/korrekturtext.h"
#include "forms/stapel/korrekturtextraster.h"
#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/condition.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "programs/stapelutil/terminalleser.h"
#include "tests/support/formdatentest.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;
using Zelltaste = vz::stapel::Zellentaste;

namespace {

// The day shared by the seeded lines, the person entries in the heads and the records of the
// terminal files. Changing it alone would separate the lines from their person-day, whose date is
// written out as text elsewhere.
const QDate kTag(2026, 3, 2);

// Builds one stored line of a batch. Order A1 and person P1 are fixed, so the callers vary only
// kind, times and activity key. No duration is given, and the grid test relies on that: key cells
// stay closed while the duration is 0.
vz::db::RowValues zeile(qint64 stapko, int nr, const char *sa, const char *von, const char *bis, const char *aafu)
{
    return {{u"stapko_nr"_s, stapko}, {u"stappo_nr"_s, nr},       {u"sa"_s, QString::fromLatin1(sa)},
            {u"datum"_s, kTag},       {u"vonuhr"_s, QString::fromLatin1(von)}, {u"bisuhr"_s, QString::fromLatin1(bis)},
            {u"auft_nr"_s, u"A1"_s},  {u"aafu_nr"_s, QString::fromLatin1(aafu)}, {u"pers_nr"_s, u"P1"_s}};
}

// The file of Adler, Anna: a work record, a vehicle record, an end record and
// a line with a bad date.
const QByteArray kDatei = "P1\t1\t02.03.2026 07:00\tA1\t0100\t\t\tK1\tO1\r\n"
                          "P1\t3\t02.03.2026 07:00\tA1\t\tF12\t\tK1\tO1\r\n"
                          "P1\t1\t31.02.2026 08:00\tA1\t0100\t\t\tK1\tO1\r\n"
                          "P1\t4\t02.03.2026 15:00\r\n";

// Batches 1 (later generation: an end line) and 2 (older: a kind "3" end line
// without key), the counter at 41.
class KorrekturTextTest : public FormDatenTest {
protected:
    // The text sits in a static so that the returned pointer outlives the call; constData() of a
    // local would dangle. A table that seeds() fills must be named here too. The list may hold
    // more: arti and karb are declared without rows.
    const char *dictionary() const override
    {
        static const QByteArray text = dictionaryTables({"glprog", "stapko", "stappo", "vrinfo", "pers", "auftkopf",
                                                         "aart", "fuma", "obje", "kost", "arti", "karb", "tepekopf",
                                                         "tepe"});
        return text.constData();
    }
    // The head's person text holds fixed-width entries: the number padded to ten characters, the
    // date in ten, then start and end in five each. "P1        02.03.202607:0016:00" is P1 on
    // 02.03.2026 from 07:00 to 16:00. With several persons the entries are separated by a carriage
    // return.
    QList<vz::db::SeedRows> seeds() const override
    {
        // The byte value 3 is the position of this program's digit in the rights string. The
        // rights test depends on it when it varies the third character.
        return {{u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEMOKO"_s}, {u"byte"_s, 3}}}},
                {u"stapko"_s,
                 {{{u"stapko_nr"_s, 1}, {u"ascstapel"_s, u"Adler_Anna_alt.txt"_s}, {u"status"_s, 1},
                   {u"pers"_s, u"P1        02.03.202607:0016:00"_s}},
                  {{u"stapko_nr"_s, 2}, {u"ascstapel"_s, u"Berg_Bernd.txt"_s}, {u"status"_s, 3},
                   {u"pers"_s, u"P1        02.03.202607:0016:00"_s}}}},
                {u"stappo"_s,
                 {zeile(1, 1, "1", "07:00", "", ""), zeile(1, 2, "2", "07:00", "16:00", "0100"),
                  zeile(1, 3, "9", "16:00", "", ""), zeile(2, 1, "2", "07:00", "16:00", "0100"),
                  zeile(2, 2, "3", "16:00", "", "")}},
                {u"vrinfo"_s, {{{u"stapko_nr"_s, 41}}}},
                {u"pers"_s, {{{u"pers_nr"_s, u"P1"_s}, {u"name1"_s, u"Adler"_s}, {u"name2"_s, u"Anna"_s}},
                             {{u"pers_nr"_s, u"P2"_s}, {u"name1"_s, u"Berg"_s}, {u"name2"_s, u"Bernd"_s}},
                             {{u"pers_nr"_s, u"P3"_s}, {u"name1"_s, u"Chor"_s}, {u"name2"_s, u"Clara"_s}}}},
                {u"tepekopf"_s, {{{u"team_nr"_s, u"T1"_s}, {u"bez"_s, u"Kolonne"_s}}}},
                {u"tepe"_s, {{{u"team_nr"_s, u"T1"_s}, {u"pers_nr"_s, u"P3"_s}},
                             {{u"team_nr"_s, u"T1"_s}, {u"pers_nr"_s, u"P1"_s}}}},
                {u"auftkopf"_s, {{{u"auft_nr"_s, u"A1"_s}, {u"auft_text"_s, u"Straßenreinigung"_s},
                                  {u"kost_nr"_s, u"K1"_s}}}},
                {u"aart"_s, {{{u"aart_nr"_s, u"0100"_s}, {u"bez"_s, u"Reinigen"_s}}}},
                {u"fuma"_s, {{{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"12"_s}, {u"bez1"_s, u"Unimog"_s}}}},
                {u"kost"_s, {{{u"kost_nr"_s, u"K1"_s}, {u"bez"_s, u"Bauhof"_s}}}},
                {u"obje"_s, {{{u"obje_nr"_s, u"O1"_s}, {u"bez"_s, u"Rathaus"_s}}}}};
    }
    // The base class has to run first, as it provides the database and the environment used below.
    // The form choices registered here answer for dialogs that would otherwise need a user.
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or a fatal failure in the base SetUp does not end this method by itself, so the
        // return keeps the rest from running on a half-built fixture.
        if (IsSkipped() || HasFatalFailure())
            return;
        vz::ui::setFormRunner(&runner);
        // This path carries its closing slash while the import path is set without one. The tests
        // write the person files into this folder before they call New.
        env.set(u"MobilDatPfad"_s, dat.path() + u'/');
        env.set(u"MobilImportPfad"_s, imp.path());
        env.set(u"MobilImportStapel"_s, u"import.txt"_s);
        env.set(u"zentrale"_s, u"1"_s);
        env.set(u"zeitrunden"_s, u"-5"_s);
        env.set(u"ArbeitsEnde"_s, u"17:00"_s);
        korrekturTextAnmelden();
        // the file choice answers the file of Adler, Anna
        vz::kl::formAnmelden(u"tostapelaw"_s, [this](const QVariantList &) { env.set(u"ToAwKey"_s, datei); });
    }
    // Undoes SetUp in reverse: registrations first, then the runner, the base class last.
    void TearDown() override
    {
        // Several handlers capture the fixture or a test's local variables by reference.
        // Registering an empty function under each name drops them, so that a later test cannot
        // call into objects that are gone.
        for (const QString &n : {u"vemokoneu1"_s, u"vemoko"_s, u"tostapelaw"_s, u"topersawneu"_s, u"totepeaw"_s,
                                 u"toStapkoaw"_s, u"vepersta"_s})
            vz::kl::formAnmelden(n, {});
        // The runner is a member of this fixture and is destroyed with it, so the global pointer
        // must be cleared before that.
        vz::ui::setFormRunner(nullptr);
        FormDatenTest::TearDown();
    }

    // Names from the tables, no day figures (the time engine is not asked).
    static void ohneZeitkonten(KorrekturText &f)
    {
        // The sources are built when the form asks for them, not here, because datensitzung() is
        // dereferenced inside. The lambda holds the form by reference and must not outlive it.
        f.quellen = [&f] {
            vz::stap::Terminalquellen q = vz::stap::terminalquellen(*f.datensitzung(), vz::stap::ohneDauerquellen());
            return q;
        };
    }
    // The sources are replaced before opening, since opening already shows the last batch and
    // looks up its names.
    bool oeffneForm(KorrekturText &f)
    {
        ohneZeitkonten(f);
        return oeffnen(f);
    }
    // Reads through the program's own connection object instead of the form's cursors, so a test
    // sees what was written and not what the form still holds. A failed query marks the test as
    // failed and yields an empty list, which lets the value(0) chains of the callers go on.
    QList<QList<QVariant>> gespeichert(const QString &sql, const QVariantList &werte = {})
    {
        auto r = programm->query(vz::db::Query(sql, werte));
        EXPECT_TRUE(r.ok()) << sql.toStdString();
        return r ? r->rows : QList<QList<QVariant>>{};
    }
    // Reads the counter of drawn batch numbers. An empty result falls through the default values
    // to 0, which no test expects.
    qint64 zaehler() { return gespeichert(u"SELECT \"stapko_nr\" FROM {vrinfo}"_s).value(0).value(0).toLongLong(); }
    // sa|pers|vonuhr|bisuhr|aafu of a batch's lines in line order
    QStringList zeilenVon(qint64 nr)
    {
        // Values are trimmed because keys may be padded, and a null becomes an empty field. The
        // seeded work line of batch 1 reads "2|P1|07:00|16:00|0100", its start line
        // "1|P1|07:00||". A batch without lines gives an empty list.
        QStringList out;
        for (const auto &z : gespeichert(u"SELECT \"sa\", \"pers_nr\", \"vonuhr\", \"bisuhr\", \"aafu_nr\" FROM {stappo} "
                                         u"WHERE \"stapko_nr\" = ? ORDER BY \"stappo_nr\""_s,
                                         {nr})) {
            QStringList f;
            for (const QVariant &v : z)
                f.append(v.toString().trimmed());
            out.append(f.join(u'|'));
        }
        return out;
    }
    // Gives file name and status as one text, such as "Adler_Anna_alt.txt|1". A missing head gives
    // "<weg>", so one comparison covers both existence and content.
    QString kopf(qint64 nr)
    {
        const auto z = gespeichert(u"SELECT \"ascstapel\", \"status\" FROM {stapko} WHERE \"stapko_nr\" = ?"_s, {nr});
        return z.isEmpty() ? u"<weg>"_s : z.front().value(0).toString().trimmed() + u'|' + z.front().value(1).toString();
    }
    // The form must be open and the alias must belong to its session, as the pointer is
    // dereferenced directly. The reference shares the form's row position: moving it moves the
    // form's current row.
    static vz::db::Cursor &cur(KorrekturText &f, QLatin1StringView alias)
    {
        return *f.datensitzung()->cursor(QString(alias));
    }
    // A correction: the start of the shown work line typed anew.
    static bool korrigieren(KorrekturText &f, const QString &zeit = u"07:30"_s)
    {
        // Goes through zelleVerlassen, the way a typed value enters the grid, so the form's own
        // checks and its change flag take part. A missing column also makes the result false.
        const int spalte = f.gridStapel->spalteVon(u"vonuhr"_s);
        // Looks for the first work line by the kind shown in column 1, because the start line
        // comes before it and also has an editable start time.
        for (int z = 0; z < f.gridStapel->rowCount(); ++z)
            if (f.gridStapel->item(z, 1)->text() == u"Buchung")
                return f.gridStapel->zelleVerlassen(z, u"vonuhr"_s, zeit, Zelltaste::Enter) && spalte >= 0;
        // Without a work line nothing was corrected, and the callers' ASSERT_TRUE stops the test
        // here instead of failing later on the change flag.
        return false;
    }
    // A file that cannot be opened yields an empty array, just as an empty file does. Callers
    // therefore compare with expected content or check the directory listing as well.
    static QByteArray lesen(const TempDir &d, const QString &name)
    {
        QFile f(d.path() + u'/' + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Sorted by name and limited to plain files, so whole lists can be compared regardless of the
    // order in which the files were written.
    QStringList dateien() const { return QDir(dat.path()).entryList(QDir::Files, QDir::Name); }

    // The first folder holds the person files, the second the terminals' import file. The second
    // also serves as a lists folder without layouts in the printing test.
    TempDir dat, imp;
    // The file choice registered in SetUp reads this member when it is called. A test can
    // therefore change it between two selections, or clear it to leave the choice without a file.
    QString datei = u"Adler_Anna.txt"_s;
    vz::ui::WidgetFormRunner runner;
};

TEST_P(KorrekturTextTest, OpensOnTheLastBatchAfterTheImportIsSplit)
{
    // an import file of the terminals: asked, split into the person file
    imp.write(u"import.txt"_s, "P1\t4\t02.03.2026 15:00\r\nP7\t4\t02.03.2026 15:00\r\n");
    // The answer must be given before the form opens, because the question about new terminal data
    // comes during opening.
    interaction().answer(Answer::Yes);
    KorrekturText f;
    ASSERT_TRUE(oeffneForm(f)) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(f.objectName(), u"vemokoneu1"_s);
    EXPECT_EQ(f.cProgrammname, u"vemoko"_s);
    EXPECT_EQ(f.verfahren, u"TIMEBOY"_s);
    EXPECT_TRUE(boxen().value(0).startsWith(u"Es sind neue Daten von mobilen Geräten vorhanden."_s));
    // The file name is built from the name of P1 in the person table. P7 has no row there, so no
    // second file appears and its record has to remain in the import file.
    EXPECT_EQ(dateien(), QStringList{u"Adler_Anna.txt"_s});
    EXPECT_TRUE(lesen(imp, u"import.txt"_s).contains("P7")) << "an unknown person stays in the import file";

    // batch 2 was created last; it is of the older generation and only shown
    EXPECT_EQ(f.stapkoNr, 2);
    EXPECT_TRUE(f.nurAnsehen);
    EXPECT_EQ(f.labNurAnsehen->text(), QString::fromUtf16(vz::stap::kAndereProgrammversion));
    EXPECT_FALSE(f.butPersonenHin->isEnabled());
    EXPECT_FALSE(f.geaendert());
    interaction().clear();
    // A batch that is only shown refuses Save with the same text as the label, even though nothing
    // was changed.
    EXPECT_FALSE(f.Speichern());
    EXPECT_EQ(boxen(), QStringList{QString::fromUtf16(vz::stap::kAndereProgrammversion)});

    // the previous batch: the later generation, editable
    EXPECT_TRUE(f.VorherigerSatz());
    EXPECT_EQ(f.stapkoNr, 1);
    EXPECT_FALSE(f.nurAnsehen);
    EXPECT_EQ(f.getBuchungsstapel->text(), u"Adler_Anna_alt.txt"_s);
    // The file name of a stored batch is closed for input; for a new batch the next test expects
    // it open.
    EXPECT_FALSE(f.getBuchungsstapel->isEnabled());
    EXPECT_EQ(f.gridPersonen->rowCount(), 1);
    EXPECT_EQ(f.gridPersonen->item(0, 0)->text(), u"Adler, Anna"_s);
    EXPECT_EQ(f.gridStapel->rowCount(), 3);
    // The line stores only the key 0100. The shown name is looked up in the activity table, which
    // is what the renaming below makes visible.
    EXPECT_EQ(f.gridStapel->item(1, f.gridStapel->spalteVon(u"aartfuma_bez"_s))->text(), u"Reinigen"_s);

    // a key created in the master data meanwhile shows its name at the next showing
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {aart} SET \"bez\" = 'Kehren' WHERE \"aart_nr\" = '0100'"_s)).ok());
    // Paging away and back shows batch 1 afresh. The row was changed behind the form, so a name
    // remembered from the first showing would still read "Reinigen".
    ASSERT_TRUE(f.NaechsterSatz());
    ASSERT_TRUE(f.VorherigerSatz());
    EXPECT_EQ(f.gridStapel->item(1, f.gridStapel->spalteVon(u"aartfuma_bez"_s))->text(), u"Kehren"_s);
    f.Verlassen();
    EXPECT_TRUE(f.isClosed());
}

TEST_P(KorrekturTextTest, NewReadsAFileAndSaveStoresItUnderItsNumber)
{
    dat.write(datei, kDatei);
    KorrekturText f;
    ASSERT_TRUE(oeffneForm(f));
    interaction().clear();
    // The counter stands at 41, so New draws 42 and writes it back before anything is saved. The
    // file choice then delivers the file, which is read into the grids at once.
    ASSERT_TRUE(f.Neu());
    EXPECT_EQ(f.stapkoNr, 42);
    EXPECT_EQ(zaehler(), 42) << "the number is drawn at once";
    EXPECT_TRUE(f.neuerStapel);
    EXPECT_TRUE(f.getBuchungsstapel->isEnabled());
    EXPECT_EQ(f.getBuchungsstapel->text(), datei);
    // the line that does not read is named once
    ASSERT_EQ(boxen().size(), 1);
    // 31.02.2026 is not a date, so the third record cannot be read. It is counted by its position
    // in the file.
    EXPECT_TRUE(boxen().front().contains(u"Zeile 3"_s)) << boxen().front().toStdString();
    EXPECT_EQ(f.restzeilen.size(), 1);
    EXPECT_EQ(f.gridPersonen->rowCount(), 1);
    // Three person records are readable. The work record gives both the start line and the work
    // line; the end record gives the end line and closes the work line at 15:00. The vehicle
    // record goes to the grid of its own.
    EXPECT_EQ(f.gridStapel->rowCount(), 3) << "start, work and end line";
    EXPECT_EQ(f.gridFuma->rowCount(), 1);
    EXPECT_FALSE(f.lNeuButton) << "New and the navigation wait for the new batch";
    EXPECT_TRUE(f.geaendert());

    // a correction, then Save
    ASSERT_TRUE(korrigieren(f, u"07:30"_s));
    interaction().clear();
    ASSERT_TRUE(f.Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_FALSE(f.neuerStapel);
    EXPECT_FALSE(f.geaendert());
    EXPECT_EQ(kopf(42), u"Adler_Anna.txt|1"_s);
    // The correction moves only the work line to 07:30; the start line and the vehicle line keep
    // 07:00. The vehicle line is numbered after the end line although its record came earlier in
    // the file.
    EXPECT_EQ(zeilenVon(42), (QStringList{u"1|P1|07:00||"_s, u"2|P1|07:30|15:00|0100"_s, u"9|P1|15:00||"_s,
                                          u"3|P1|07:00|15:00|F12"_s}));
    // the file took its processed name; the line not read waits in the rest file
    const QStringList d = dateien();
    ASSERT_EQ(d.size(), 2) << d.join(u", "_s).toStdString();
    // The exact names are not fixed here, only the parts that tell the two files apart: "_rest"
    // with the ending ".txt" for the lines left over, and ".int" for the processed file.
    const QStringList rest = d.filter(u"Adler_Anna_rest"_s), verarbeitet = d.filter(u".int"_s);
    ASSERT_EQ(rest.size(), 1);
    ASSERT_EQ(verarbeitet.size(), 1);
    EXPECT_TRUE(rest.front().endsWith(u".txt"_s));
    EXPECT_TRUE(verarbeitet.front().startsWith(u"Adler_Anna"_s));
    // The unreadable record is kept byte for byte, including its tabs and line end, so that it can
    // be corrected and read again.
    EXPECT_EQ(lesen(dat, rest.front()), "P1\t1\t31.02.2026 08:00\tA1\t0100\t\t\tK1\tO1\r\n");
    EXPECT_FALSE(f.getBuchungsstapel->isEnabled());
    EXPECT_TRUE(f.lNeuButton);
    f.Verlassen();
    EXPECT_TRUE(f.isClosed());
}

TEST_P(KorrekturTextTest, AFurtherFileReadOnTopIsProcessedWithTheBatch)
{
    dat.write(datei, kDatei);
    dat.write(u"Chor_Clara.txt"_s, "P3\t4\t02.03.2026 14:00\r\n");
    KorrekturText f;
    ASSERT_TRUE(oeffneForm(f));
    // The first file is read here; the member is changed only afterwards, so the button below gets
    // the second one.
    ASSERT_TRUE(f.Neu());
    // the second file, its lines kept beside the first one's (Nein to the overwrite question)
    datei = u"Chor_Clara.txt"_s;
    interaction().clear();
    interaction().answer(Answer::No);
    klicken(f.butBuchungsstapel);
    EXPECT_EQ(boxen(), QStringList{QString::fromUtf16(vz::stap::kFrageUeberschreiben)});
    // P1 comes from the first file and P3 from the second. An end record alone is enough for a
    // person-day.
    EXPECT_EQ(f.gridPersonen->rowCount(), 2);
    EXPECT_EQ(f.getBuchungsstapel->text(), u"Chor_Clara.txt"_s);
    ASSERT_TRUE(f.Speichern()) << boxen().join(u" | "_s).toStdString();
    // The head has room for one file name and takes the one read last. The first file must still
    // be renamed, which the checks below cover.
    EXPECT_EQ(kopf(42), u"Chor_Clara.txt|1"_s);
    // neither file is offered again: both carry their processed name
    const QStringList d = dateien();
    // Comparing the two filters says that each remaining ".txt" file is a rest file. An
    // unprocessed input file would appear only on the left side.
    EXPECT_EQ(d.filter(u".txt"_s), d.filter(u"_rest"_s)) << d.join(u", "_s).toStdString();
    EXPECT_EQ(d.filter(u".int"_s).size(), 2) << d.join(u", "_s).toStdString();
    f.Verlassen();
}

TEST_P(KorrekturTextTest, AFailedSaveKeepsTheNewBatchAndItsFile)
{
    dat.write(datei, kDatei);
    KorrekturText f;
    ASSERT_TRUE(oeffneForm(f));
    ASSERT_TRUE(f.Neu());
    // the lines cannot be written: the level rolls back
    vz::db::setTestHook([this](const char *p) {
        // The hook fires inside the save, after the old lines are deleted and before the new ones
        // are written. With the table renamed, writing them fails. The rename belongs to the same
        // transaction, and both engines roll back schema changes, so the table has its name again
        // for the second try.
        if (qstrcmp(p, "textstapel.zeilenGeloescht") == 0) {
            EXPECT_TRUE(programm->execute(vz::db::Query(u"ALTER TABLE {stappo} RENAME TO weg_stappo"_s)).ok());
        }
    });
    interaction().clear();
    EXPECT_FALSE(f.Speichern());
    // The hook must go before the second Save, or it would rename the table again. It also
    // captures the fixture.
    vz::db::setTestHook({});
    EXPECT_FALSE(boxen().isEmpty()) << "the failure is shown";
    EXPECT_TRUE(f.neuerStapel);
    // The head must vanish together with the lines; a head left behind would be a batch without
    // content under a number that is still in use by the form.
    EXPECT_EQ(kopf(42), u"<weg>"_s);
    EXPECT_TRUE(dateien().contains(datei)) << "the file keeps its name";
    EXPECT_TRUE(f.geaendert());
    // again: stored once, with one set of lines
    ASSERT_TRUE(f.Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(kopf(42), u"Adler_Anna.txt|1"_s);
    // Start, work, end and vehicle line make four. Eight would mean that the failed attempt had
    // left its own set behind.
    EXPECT_EQ(zeilenVon(42).size(), 4);
    EXPECT_FALSE(dateien().contains(datei));
    f.Verlassen();
}

TEST_P(KorrekturTextTest, DiscardGivesTheNumberBackOrLeavesAGap)
{
    datei.clear(); // the file choice is left without a file
    KorrekturText f;
    ASSERT_TRUE(oeffneForm(f));
    ASSERT_TRUE(f.Neu());
    EXPECT_EQ(f.stapkoNr, 42);
    interaction().clear();
    // A new batch without a file cannot be saved. The refusal leaves it as it was, with its
    // number, so Discard is still possible.
    EXPECT_FALSE(f.Speichern());
    EXPECT_EQ(boxen(), QStringList{u"Sie müssen einen Buchungsstapel auswählen!"_s});
    EXPECT_EQ(kopf(42), u"<weg>"_s);
    ASSERT_TRUE(f.Verwerfen());
    // The counter still holds 42, the number drawn by this form, so it can go back to 41 and the
    // next New draws 42 again.
    EXPECT_EQ(zaehler(), 41) << "given back";
    EXPECT_EQ(f.stapkoNr, 2) << "the last batch again";
    EXPECT_FALSE(f.neuerStapel);

    // another workstation drew meanwhile: the number stays a gap
    ASSERT_TRUE(f.Neu());
    EXPECT_EQ(f.stapkoNr, 42);
    // Simulates a draw elsewhere. Setting the counter back to 41 now would hand out 42 and then 43
    // a second time, so giving back is allowed only while the counter still shows the form's own
    // number.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {vrinfo} SET \"stapko_nr\" = 43"_s)).ok());
    ASSERT_TRUE(f.Verwerfen());
    EXPECT_EQ(zaehler(), 43);
    f.Verlassen();
}

TEST_P(KorrekturTextTest, EveryWayOutAsksForTheCorrections)
{
    // One case: the way out, the answer to the save question, and whether the form is expected to
    // leave the batch.
    struct Fall {
        const char *weg;
        Answer antwort;
        bool gegangen; // the form left the batch (or closed)
    };
    // Discard asks nothing, so its answer only labels the trace. New appears with Cancel alone,
    // because going on would draw number 42 while each case ends by expecting the counter at 41.
    const Fall faelle[] = {
        {"leaving", Answer::Cancel, false}, {"leaving", Answer::No, true},
        {"paging", Answer::Cancel, false},  {"paging", Answer::No, true},
        {"lookup", Answer::Cancel, false},  {"lookup", Answer::No, true},
        {"new", Answer::Cancel, false},     {"discard", Answer::No, true},
    };
    vz::kl::formAnmelden(u"toStapkoaw"_s, [this](const QVariantList &) { env.set(u"ToAwKey"_s, u"Berg_Bernd.txt"_s); });
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::string(fall.weg) + (fall.antwort == Answer::No ? " Nein" : " Abbrechen"));
        KorrekturText f;
        ASSERT_TRUE(oeffneForm(f));
        // Opening shows batch 2, which is only shown and cannot be corrected, so the case steps
        // back to batch 1.
        ASSERT_TRUE(f.VorherigerSatz());
        ASSERT_EQ(f.stapkoNr, 1);
        ASSERT_TRUE(korrigieren(f));
        EXPECT_TRUE(f.geaendert()) << "a typed time counts";
        interaction().clear();
        const QString weg = QString::fromLatin1(fall.weg);
        // Discard puts no question, so no answer is prepared for it.
        if (weg != u"discard")
            interaction().answer(fall.antwort);
        bool gegangen = false;
        if (weg == u"leaving") {
            f.Verlassen();
            gegangen = f.isClosed();
        } else if (weg == u"paging") {
            // The return value alone would not show which batch is displayed afterwards, so the
            // number is checked too.
            gegangen = f.NaechsterSatz() && f.stapkoNr == 2;
        } else if (weg == u"lookup") {
            f.suchenStapko->setText(u"Berg"_s);
            f.suchenStapko->setTag(QString()); // as typed
            f.suchenStapko->klicken(1);
            gegangen = f.stapkoNr == 2;
        } else if (weg == u"new") {
            gegangen = f.Neu();
        } else {
            gegangen = f.Verwerfen();
            EXPECT_EQ(cur(f, vz::stap::kCurTextStapel).trimmedText("vonuhr"), u"07:00"_s) << "the stored line again";
        }
        EXPECT_EQ(boxen(), weg == u"discard" ? QStringList{} : QStringList{u"Wollen Sie die geänderten Daten speichern ?"_s});
        EXPECT_EQ(gegangen, fall.gegangen);
        if (!fall.gegangen) {
            EXPECT_TRUE(f.geaendert()) << "the correction is still there";
        }
        // Neither Cancel nor Nein may write, and Discard only reads again. The stored work line
        // therefore keeps 07:00 in each case.
        EXPECT_EQ(zeilenVon(1).value(1), u"2|P1|07:00|16:00|0100"_s) << "nothing saved";
        EXPECT_EQ(zaehler(), 41);
        // A form that is still open may hold the correction and would ask again on leaving. Nein
        // lets it close without saving, so the next case finds batch 1 unchanged.
        if (!f.isClosed()) {
            interaction().answer(Answer::No);
            f.Verlassen();
        }
    }
}

TEST_P(KorrekturTextTest, ALookupThatFindsNoOtherBatchKeepsTheCorrectionsWithoutAsking)
{
    // the selection is cancelled, then the batch shown is chosen again
    QString wahl;
    // The handler takes the variable by reference, so each pass of the loop below decides what the
    // selection returns.
    vz::kl::formAnmelden(u"toStapkoaw"_s, [&](const QVariantList &) { env.set(u"ToAwKey"_s, wahl); });
    KorrekturText f;
    ASSERT_TRUE(oeffneForm(f));
    ASSERT_TRUE(f.VorherigerSatz());
    ASSERT_TRUE(korrigieren(f));
    // The empty text stands for a cancelled selection; the second value is the file name of batch
    // 1, which is already shown.
    for (const QString &w : {QString(), u"Adler_Anna_alt.txt"_s}) {
        SCOPED_TRACE(w.toStdString());
        wahl = w;
        interaction().clear();
        f.suchenStapko->setText(u"xyz"_s);
        f.suchenStapko->setTag(QString());
        f.suchenStapko->klicken(1);
        // The save question belongs to leaving the batch. It may come only once the selection has
        // returned a different batch, not when the lookup starts.
        EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(f.stapkoNr, 1);
        EXPECT_TRUE(f.geaendert());
        EXPECT_EQ(cur(f, vz::stap::kCurTextStapel).trimmedText("vonuhr"), u"07:30"_s) << "the typed time stays";
    }
    interaction().answer(Answer::No);
    f.Verlassen();
}

TEST_P(KorrekturTextTest, TheGridsOpenKeyCellsByTheLineAndMarkWhatIsMissing)
{
    KorrekturText f;
    ASSERT_TRUE(oeffneForm(f));
    ASSERT_TRUE(f.VorherigerSatz());
    KorrekturTextRaster &g = *f.gridStapel;
    // Takes the flags from the cell itself, as they depend on the line's kind and duration and not
    // on the column alone.
    const auto editierbar = [&](int zeile, const char *feld) {
        return bool(g.item(zeile, g.spalteVon(QString::fromLatin1(feld)))->flags() & Qt::ItemIsEditable);
    };
    const auto farbe = [&](int zeile, const char *feld) {
        return g.item(zeile, g.spalteVon(QString::fromLatin1(feld)))->background().color();
    };
    // rows: start, work, end; the work line has no duration yet (0 stored)
    ASSERT_EQ(g.rowCount(), 3);
    EXPECT_TRUE(editierbar(0, "vonuhr"));
    EXPECT_FALSE(editierbar(0, "bisuhr")) << "a start line has no end";
    EXPECT_FALSE(editierbar(0, "auft_nr"));
    EXPECT_FALSE(editierbar(1, "auft_nr")) << "closed while the duration is 0";
    // the end before the start: both time cells red; a time makes the duration and opens the keys
    ASSERT_TRUE(g.zelleVerlassen(1, u"bisuhr"_s, u"06:00"_s, Zelltaste::Enter));
    EXPECT_EQ(farbe(1, "vonuhr"), QColor(255, 0, 0));
    ASSERT_TRUE(g.zelleVerlassen(1, u"bisuhr"_s, u"09:00"_s, Zelltaste::Enter));
    // 07:00 to 09:00 makes 120 minutes. The same figure appears in the person list as 2,00 hours,
    // with a decimal comma.
    EXPECT_EQ(g.item(1, g.spalteVon(u"dauer"_s))->text(), u"120"_s);
    EXPECT_EQ(farbe(1, "vonuhr"), QColor(255, 255, 255));
    EXPECT_TRUE(editierbar(1, "auft_nr"));
    EXPECT_EQ(f.gridPersonen->item(0, 5)->text(), u"2,00"_s) << "the person-day's hours";
    // the person-day's own times: tested, stored, saved with the person list
    interaction().clear();
    // 75 is no minute value, so the cell is not left. Unlike an end before the start, an
    // impossible time is refused with a message.
    EXPECT_FALSE(f.gridPersonen->zelleVerlassen(0, u"bisuhr"_s, u"16:75"_s, Zelltaste::Enter));
    EXPECT_EQ(boxen(), QStringList{u"ungültige Minutenangabe in Uhrzeit"_s});
    EXPECT_TRUE(f.gridPersonen->zelleVerlassen(0, u"bisuhr"_s, u"16:15"_s, Zelltaste::Enter));
    EXPECT_EQ(f.gridPersonen->item(0, 3)->text(), u"16:15"_s);
    // a refused time keeps the cell: the message, nothing stored
    interaction().clear();
    // The hours end at 23, so 24:00 is refused too. The earlier value 09:00 has to survive the
    // attempt.
    EXPECT_FALSE(g.zelleVerlassen(1, u"bisuhr"_s, u"24:00"_s, Zelltaste::Tab));
    EXPECT_EQ(boxen(), QStringList{u"ungültige Stundenangabe in Uhrzeit"_s});
    EXPECT_EQ(g.item(1, g.spalteVon(u"bisuhr"_s))->text(), u"09:00"_s);

    // an activity not there is marked red; the selection (cancelled) was asked with the zero-filled key
    QStringList gefragt;
    QString wahl;
    // Replaces the selection from the master data. It records the text it was asked with and
    // returns the test's current choice; an empty one means cancelled.
    f.stammauswahl = [&](vz::stap::Stammschluessel, vz::stap::Nachschlagmodus, const QString &w) {
        gefragt.append(w);
        return wahl;
    };
    // Keys of activities are filled with zeros to four places, so the typed 77 becomes 0077 before
    // it is looked up and offered to the selection.
    env.set(u"VornullenAart"_s, u"4"_s);
    ASSERT_TRUE(g.zelleVerlassen(1, u"aartfuma_nr"_s, u"77"_s, Zelltaste::Enter));
    EXPECT_EQ(gefragt, QStringList{u"0077"_s});
    EXPECT_EQ(g.item(1, g.spalteVon(u"aartfuma_nr"_s))->text(), u"0077"_s);
    // an order chosen by its text (Ctrl+Enter): its text, its cost centre, the cell white
    wahl = u"A1"_s;
    // Ctrl+Enter passes the typed text to the selection as it is, without treating it as a key.
    // The chosen A1 then brings its text and the cost centre K1 from the order.
    ASSERT_TRUE(g.zelleVerlassen(1, u"auft_nr"_s, u"Straße"_s, Zelltaste::StrgEnter));
    EXPECT_EQ(gefragt.last(), u"Straße"_s);
    // Cleared so that a selection opened by a later step counts as cancelled and cannot put A1
    // into another cell.
    wahl.clear();
    EXPECT_EQ(g.item(1, g.spalteVon(u"auft_text"_s))->text(), u"Straßenreinigung"_s);
    EXPECT_EQ(g.item(1, g.spalteVon(u"kost_nr"_s))->text(), u"K1"_s);
    EXPECT_EQ(farbe(1, "auft_nr"), QColor(255, 255, 255));
    // an empty key cell keeps the focus
    EXPECT_FALSE(g.zelleVerlassen(1, u"obje_nr"_s, QString(), Zelltaste::Enter));

    // a line removed after the question (Nein keeps it)
    interaction().clear();
    interaction().answer(Answer::No);
    f.zeileLoeschen(&g);
    EXPECT_EQ(g.rowCount(), 3);
    interaction().answer(Answer::Yes);
    f.zeileLoeschen(&g);
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(boxen().value(0), QString::fromUtf16(vz::stap::kFrageTextzeileLoeschen));
    ASSERT_TRUE(f.Speichern());
    EXPECT_EQ(zeilenVon(1).size(), 2);
    // The person entry keeps the 16:15 typed into the person grid. The 09:00 typed into the work
    // line does not touch it.
    EXPECT_EQ(gespeichert(u"SELECT \"pers\" FROM {stapko} WHERE \"stapko_nr\" = 1"_s).value(0).value(0).toString(),
              u"P1        02.03.202607:0016:15"_s);

    // Delete: after the question the head goes with its lines, the batch before it is shown
    interaction().clear();
    interaction().answer(Answer::Yes);
    ASSERT_TRUE(f.Loeschen());
    EXPECT_EQ(kopf(1), u"<weg>"_s);
    EXPECT_TRUE(zeilenVon(1).isEmpty());
    EXPECT_EQ(f.stapkoNr, 2);
    f.Verlassen();
}

TEST_P(KorrekturTextTest, TheInstallationsWithoutMaterialTypeTheVehiclesDuration)
{
    // The loop covers both installations without material and, with "0", the ordinary form as the
    // counterpart. The setting is read by a newly opened form, so each pass creates its own.
    for (const char *plz : {"146", "116", "0"}) {
        SCOPED_TRACE(plz);
        env.set(u"plz"_s, QString::fromLatin1(plz));
        env.set(u"zentrale"_s, u"0"_s);
        KorrekturText f;
        ASSERT_TRUE(oeffneForm(f));
        const bool ohne = QByteArray(plz) != "0";
        EXPECT_EQ(f.MaskeOhneMaterial, ohne);
        EXPECT_EQ(f.windowTitle(), ohne ? u"Buchungsstapel korrigieren - Grimsau "_s : u"Buchungsstapel korrigieren"_s);
        // isVisibleTo tells whether a widget would be visible if the form were shown. It therefore
        // works even when the form itself is not on the screen.
        EXPECT_EQ(f.gridArtikel->isVisibleTo(&f), !ohne);
        EXPECT_EQ(f.butMaterial2->isVisibleTo(&f), ohne);
        EXPECT_EQ(f.butMaterial2->isEnabled(), ohne) << "shown and enabled whatever zentrale holds";
        EXPECT_FALSE(f.butSchnell->isEnabled());
        // a vehicle line of batch 1 (made here): duration typed, times closed
        ASSERT_TRUE(f.VorherigerSatz());
        vz::db::Cursor &fuma = cur(f, vz::stap::kCurTextFuma);
        ASSERT_TRUE(fuma.append({{u"pers_nr"_s, u"P1"_s}, {u"datum"_s, kTag}, {u"sa"_s, u"3"_s},
                                 {u"sa_text"_s, u"Fzg. Buch."_s}, {u"aartfuma_nr"_s, u"F12"_s}}).ok());
        // The line was appended through the cursor, past the grid, so the grid has to be filled
        // again before it shows a row.
        ASSERT_TRUE(f.gridFuma->fuellen().ok());
        ASSERT_EQ(f.gridFuma->rowCount(), 1);
        const auto offen = [&](const char *feld) {
            return bool(f.gridFuma->item(0, f.gridFuma->spalteVon(QString::fromLatin1(feld)))->flags()
                        & Qt::ItemIsEditable);
        };
        // Either the duration or the times can be typed, not both, so the two expectations are
        // opposites of each other.
        EXPECT_EQ(offen("dauer"), ohne);
        EXPECT_EQ(offen("vonuhr"), !ohne);
        if (ohne) {
            EXPECT_TRUE(f.gridFuma->zelleVerlassen(0, u"dauer"_s, u"90"_s, Zelltaste::Enter));
            EXPECT_EQ(fuma.number("dauer"), 90);
        }
        // The appended line counts as a change. Nein keeps it out of the database; otherwise the
        // next pass would find more than one vehicle line.
        interaction().answer(Answer::No);
        f.Verlassen();
    }
}

// The installation whose terminals record durations: the file reads in that
// format (vehicles by number, the use's minutes, no clock times), and the new
// batch's save leaves the machine's line out and writes it as a batch of its
// own.
TEST_P(KorrekturTextTest, TheDurationsInstallationReadsUsesAndSavesTheMachinesBatch)
{
    // Set before the form opens, because it decides the format in which the file is read.
    env.set(u"plz"_s, u"146"_s);
    VZ_ASSERT_OK(programm->execute(vz::db::Query(
        u"INSERT INTO {fuma} (\"satzart\", \"fuma_nr\", \"bez1\", \"bez2\") VALUES ('M', '161', 'Bagger', '')"_s)));
    // The second record names machine 161 and vehicle 12 together and ends with the use in
    // hundredths of an hour: 150 is 1.50 hours, that is 90 minutes. It becomes two lines in the
    // grid, each with the 90 minutes.
    dat.write(datei, "P1\t1\t02.03.2026 07:00\tA1\t0100\t\t\tK1\tO1\r\n"
                     "P1\t3\t02.03.2026 07:00\tA1\t0100\t161\t12\tK1\tO1\t150\r\n"
                     "P1\t4\t02.03.2026 15:00\r\n");
    KorrekturText f;
    ASSERT_TRUE(oeffneForm(f));
    interaction().clear();
    ASSERT_TRUE(f.Neu());
    EXPECT_EQ(f.stapkoNr, 42);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    ASSERT_EQ(f.gridFuma->rowCount(), 2);
    vz::db::Cursor &fuma = cur(f, vz::stap::kCurTextFuma);
    QStringList gelesen;
    // Walks the form's own cursor to its end and stops early if a step fails; the list would then
    // be too short for the comparison below.
    for (auto st = fuma.first(); st && !fuma.eof(); st = fuma.skip())
        gelesen.append(fuma.trimmedText("aartfuma_nr") + u'|' + fuma.trimmedText("vonuhr") + u'|'
                       + QString::number(fuma.number("dauer")) + u'|' + fuma.trimmedText("aart_nr"));
    EXPECT_EQ(gelesen, (QStringList{u"M161||90|0100"_s, u"F12||90|0100"_s}));
    EXPECT_EQ(zeilenVon(43), QStringList()) << "reading writes no batch";

    interaction().clear();
    ASSERT_TRUE(f.Speichern()) << boxen().join(u" | "_s).toStdString();
    // The machine's line is missing from the person's batch, and the vehicle's line has no times
    // because this format records only durations.
    EXPECT_EQ(zeilenVon(42), (QStringList{u"1|P1|07:00||"_s, u"2|P1|07:00|15:00|0100"_s, u"9|P1|15:00||"_s,
                                          u"3|P1|||F12"_s}));
    EXPECT_EQ(kopf(43), u"Knechten (Automatik)     43|1"_s);
    // In the machine's batch the number 161 stands in the person column and the line has the kind
    // of a work line, with the activity 0100 of the record.
    EXPECT_EQ(zeilenVon(43), QStringList{u"2|161|||0100"_s});
    // The extra batch draws its own number during Save, so the counter goes from 42 to 43.
    EXPECT_EQ(zaehler(), 43);
    interaction().answer(Answer::No);
    f.Verlassen();
}

TEST_P(KorrekturTextTest, TheRightOfVemokoDecides)
{
    // position 3 of the program rights: 0 keeps the form closed, 1 shows it read only
    env.set(u"rechteprog"_s, u"220"_s + QString(251, u'2'));
    interaction().clear();
    {
        // The block destroys the refused form before the next one is created.
        KorrekturText f;
        EXPECT_FALSE(oeffneForm(f));
        EXPECT_EQ(boxen(), QStringList{u"Sie haben keine Berechtigung für diesen Programmteil !"_s});
    }
    env.set(u"rechteprog"_s, u"221"_s + QString(251, u'2'));
    KorrekturText f;
    ASSERT_TRUE(oeffneForm(f));
    ASSERT_TRUE(f.VorherigerSatz());
    EXPECT_EQ(f.nStatus, 1);
    for (cmdbutton *b : {f.butPersonenHin, f.butPersonenEntf, f.butHinStapel, f.butLoeStapel, f.butStapelBuchen,
                         f.butFreigegebeneBuchen})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(f.lNeuButton);
    EXPECT_FALSE(f.gridStapel->item(0, f.gridStapel->spalteVon(u"vonuhr"_s))->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(f.gridPersonen->item(0, f.gridPersonen->spalteVon(u"bisuhr"_s))->flags() & Qt::ItemIsEditable);
    // The refusal has to come before the number is drawn; otherwise a reader would leave gaps in
    // the numbering.
    EXPECT_FALSE(f.Neu());
    EXPECT_EQ(zaehler(), 41);
    EXPECT_FALSE(f.getcboStatus->isEnabled());
    // Qt lets code change the index of a disabled combo box, so this reaches the form's handler.
    // Disabling the box alone would not keep the batch unchanged.
    f.getcboStatus->setCurrentIndex(1);
    EXPECT_FALSE(f.geaendert()) << "a reader changes nothing";
    f.Verlassen();
    EXPECT_TRUE(f.isClosed());
    EXPECT_EQ(kopf(1), u"Adler_Anna_alt.txt|1"_s);
}

TEST_P(KorrekturTextTest, BookingAsksForABatchNotReleasedAndTheDayOverviewOpensForTheRow)
{
    KorrekturText f;
    ASSERT_TRUE(oeffneForm(f));
    ASSERT_TRUE(f.VorherigerSatz());
    // The open correction makes the saving visible: the booking below must already find 07:30 in
    // the database.
    ASSERT_TRUE(korrigieren(f));
    QList<std::pair<qint64, bool>> aufrufe;
    // Stands in for the booking and answers by its last argument. Called with false it returns a
    // question; after Ja the form calls it again with true and gets the final message.
    f.buchung = [&](vz::db::Session &, qint64 nr, bool trotzdem) {
        aufrufe.append({nr, trotzdem});
        EXPECT_EQ(zeilenVon(1).value(1), u"2|P1|07:30|16:00|0100"_s) << "saved before the booking";
        return trotzdem ? KorrekturText::Buchungsantwort{true, false, u"Der Stapel wurde verbucht!"_s}
                        : KorrekturText::Buchungsantwort{false, true, u"Noch nicht freigegeben. Trotzdem buchen ?"_s};
    };
    interaction().clear();
    interaction().answer(Answer::Yes);
    klicken(f.butStapelBuchen);
    EXPECT_EQ(aufrufe, (QList<std::pair<qint64, bool>>{{1, false}, {1, true}}));
    EXPECT_EQ(boxen(), (QStringList{u"Noch nicht freigegeben. Trotzdem buchen ?"_s, u"Der Stapel wurde verbucht!"_s}));

    // the day overview with the row's person and day
    QVariantList argumente;
    vz::kl::formAnmelden(u"vepersta"_s, [&](const QVariantList &a) { argumente = a; });
    klicken(f.butTagesuebersicht);
    // The person number is handed over with its padding to ten characters, and the day as a date,
    // not as text.
    EXPECT_EQ(argumente, (QVariantList{u"P1        "_s, kTag}));
    f.Verlassen();
}

TEST_P(KorrekturTextTest, PersonsAndTeamsAreAddedAndRemovedWithTheirLines)
{
    KorrekturText f;
    ASSERT_TRUE(oeffneForm(f));
    ASSERT_TRUE(f.VorherigerSatz());
    QStringList balken;
    int wahl = 1;
    // Replaces the popup menu: it collects the captions and returns the number of the chosen
    // entry, 1 for persons and 2 for teams.
    f.kurzmenue = [&](QWidget *, const QList<vz::kl::KurzmenueBalken> &b) {
        for (const auto &k : b)
            balken.append(k.caption);
        return wahl;
    };
    // The selection returns several persons in one text, ten characters each, here P2 and P9. P9
    // has no row in the person table, which gives the line marked as missing in the list.
    vz::kl::formAnmelden(u"topersawneu"_s, [this](const QVariantList &a) {
        EXPECT_EQ(a, (QVariantList{true, 3}));
        env.set(u"ToAwKey"_s, u"P2        P9        "_s);
    });
    vz::kl::formAnmelden(u"totepeaw"_s, [this](const QVariantList &) { env.set(u"ToAwKey"_s, u"T1"_s); });
    f.personenHinzufuegen();
    // Checked after the first call only, since each further call appends its captions to the same
    // list.
    EXPECT_EQ(balken.size(), 2);
    wahl = 2;
    f.personenHinzufuegen(); // team T1: P3 added, P1 is there already
    QStringList namen;
    for (int z = 0; z < f.gridPersonen->rowCount(); ++z)
        namen.append(f.gridPersonen->item(z, 0)->text());
    // P1 was there, P2 and P9 came from the selection and P3 from the team. The rows are ordered
    // by the shown name, so the marker with its leading ">" stands before the letters.
    EXPECT_EQ(namen, (QStringList{u">>>>> Fehlt <<<<<"_s, u"Adler, Anna"_s, u"Berg, Bernd"_s, u"Chor, Clara"_s}));
    EXPECT_TRUE(f.geaendert());
    // The form empties the key once it has used it, so the result of one selection cannot be taken
    // for that of the next.
    EXPECT_EQ(env.text(u"ToAwKey"_s), QString());

    // removing asks; Nein keeps the person-day
    ASSERT_TRUE(cur(f, vz::stap::kCurPersonen).locate(vz::db::Condition::eq(u"pers_nr"_s, u"P1        "_s)).value());
    interaction().clear();
    interaction().answer(Answer::No);
    f.personEntfernen();
    EXPECT_EQ(boxen(), QStringList{QString::fromUtf16(vz::stap::kFragePersonEntfernen)});
    EXPECT_EQ(f.gridPersonen->rowCount(), 4);
    interaction().answer(Answer::Yes);
    f.personEntfernen();
    EXPECT_EQ(f.gridPersonen->rowCount(), 3);

    // saved: the person list without P1, the lines of P1's day gone
    interaction().clear();
    // P2, P3 and P9 are still listed but have no lines, and persons alone do not make a batch.
    EXPECT_FALSE(f.Speichern()) << "no work line is left";
    EXPECT_EQ(boxen(), QStringList{u"Sie haben keine Buchungsdaten zugeordnet!"_s});
    // a work line for the shown person-day (Berg, Bernd once current)
    ASSERT_TRUE(cur(f, vz::stap::kCurPersonen).locate(vz::db::Condition::eq(u"pers_nr"_s, u"P2        "_s)).value());
    // Moving the cursor does not refresh the line grids by itself. Without this call the new line
    // would not be tied to the view of P2.
    f.personGewechselt();
    f.zeileHinzufuegen();
    EXPECT_EQ(f.gridStapel->rowCount(), 1);
    ASSERT_TRUE(f.Speichern()) << boxen().join(u" | "_s).toStdString();
    const auto memo = gespeichert(u"SELECT \"pers\" FROM {stapko} WHERE \"stapko_nr\" = 1"_s).value(0).value(0).toString();
    // Three entries separated by carriage returns remain: P2, P3 and P9. The blank in the check
    // below belongs to the padding and keeps longer numbers that begin with P1 from matching.
    EXPECT_EQ(memo.split(u'\r').size(), 3);
    EXPECT_FALSE(memo.contains(u"P1 "_s));
    // A fresh line without times or keys is enough to save: only its kind and its person are
    // filled.
    EXPECT_EQ(zeilenVon(1), QStringList{u"2|P2|||"_s});
    f.Verlassen();
}

TEST_P(KorrekturTextTest, StatusReleasePrintAndTheBookingsStandIn)
{
    KorrekturText f;
    ASSERT_TRUE(oeffneForm(f));
    ASSERT_TRUE(f.VorherigerSatz());
    // released and saved
    f.getcboStatus->setCurrentIndex(1);
    EXPECT_TRUE(f.geaendert());
    ASSERT_TRUE(f.Speichern());
    EXPECT_EQ(kopf(1), u"Adler_Anna_alt.txt|2"_s);

    // a booked batch set back: the warning
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {stapko} SET \"status\" = 3 WHERE \"stapko_nr\" = 1"_s)).ok());
    ASSERT_TRUE(f.Verwerfen());
    EXPECT_EQ(f.status, 3);
    interaction().clear();
    f.getcboStatus->setCurrentIndex(0);
    EXPECT_EQ(boxen(), QStringList{u"Wenn Sie den Status zurücksetzen und den Stapel erneut\rverbuchen, können doppelte "
                                   u"Buchungen entstehen !"_s});
    interaction().clear();
    // The step starts from 1, the value just chosen, so the warning does not come a second time
    // although the database still holds 3.
    f.getcboStatus->setCurrentIndex(1);
    EXPECT_TRUE(boxen().isEmpty()) << "between 1 and 2 nothing is said";

    // printing without the layouts: the message and the list in a window
    env.set(u"ListenPfad"_s, imp.path() + u'/');
    interaction().clear();
    int fenster = 0;
    // Must be set up before printing, as the window opens during that call. It closes the window
    // itself, and the counter proves that it came exactly once.
    beimDialog<Sicherungsanzeige>([&](Sicherungsanzeige &a) {
        ++fenster;
        EXPECT_TRUE(a.edtText->toPlainText().contains(u"Adler, Anna"_s));
        a.Verlassen();
    });
    f.drucken();
    EXPECT_EQ(fenster, 1);
    EXPECT_EQ(boxen(), QStringList{u"Der Bericht STD_STAPEL befindet sich nicht im LISTEN-Verzeichnis"_s});
    // with layouts in the lists folder: the work lines in the preview (the batch has no service lines)
    env.set(u"ListenPfad"_s, vz::test::sourceRoot() + u"/tests/forms/stapel/listen/"_s);
    QList<vz::report::Document> vorschau;
    // Catches the finished document in place of the preview window and reports success, so
    // printing runs through without a user.
    vz::kl::setBerichtsvorschau([&](const vz::report::Document &d, QWidget *) {
        vorschau.append(d);
        return vz::report::Outcome::done();
    });
    interaction().clear();
    f.drucken();
    // Removed right after use, because the function refers to a local list of this test.
    vz::kl::setBerichtsvorschau({});
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    ASSERT_EQ(vorschau.size(), 1);
    EXPECT_EQ(vorschau.front().pages.size(), 1);
    // Printing moves through the same data the grids show, so the rows are counted again
    // afterwards.
    EXPECT_EQ(f.gridStapel->rowCount(), 3) << "the grids as before";

    // booking saves first, then books the stored batch and shows the booking's text
    QList<qint64> gebucht;
    f.buchung = [&](vz::db::Session &, qint64 nr, bool) {
        gebucht.append(nr);
        return KorrekturText::Buchungsantwort{true, false, u"Der Stapel wurde verbucht!"_s};
    };
    interaction().clear();
    klicken(f.butStapelBuchen);
    // The save before the booking replaced the 3 in the database by the 2 chosen above. The
    // booking used here changes no status, so the 2 remains.
    EXPECT_EQ(kopf(1), u"Adler_Anna_alt.txt|2"_s);
    EXPECT_EQ(gebucht, QList<qint64>{1});
    EXPECT_EQ(boxen().value(0), u"Der Stapel wurde verbucht!"_s);
    f.Verlassen();
}

// Each test runs once per engine, so SQL, padding of keys and rollback are checked on both. The
// name generator puts the engine into the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, KorrekturTextTest, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
