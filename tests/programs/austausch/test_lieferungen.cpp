// The data deliveries on both engines, with archives built here through the
// xBase codec and the zip layer: requests, master data, standing orders,
// mobile batches and movement data; each taken whole or not at all (a member
// that does not read, a table held by a second process, a layout that
// differs), no work folder left behind, and bad input refused with a German
// message that names the delivery.

#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/xbase.h"
#include "platform/office/zip.h"
#include "programs/austausch/lieferungen.h"
#include "programs/glutil/glzip.h"
#include "tests/programs/gldatentest.h"
#include "tests/support/gleichzeitig.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <zip.h>

using namespace vz::db;
using namespace vz::austausch;
using namespace Qt::StringLiterals;

namespace {

// Builds delivery files in a temporary import folder, has them taken in and compares the message
// boxes, the stored rows and the files left over. mitglied() writes one xBase table, packen() zips
// a folder of them into the import folder, and alles() takes the picture of the tables that a
// refused delivery must leave unchanged. For the lock test the same executable runs a second time
// as a child process, steered by environment variables that start with kSperre and by signal
// files. SetUp provides the folders, the program variables and the session that the helpers share.
const QString kSperre = u"VAZIDO_LIEFERSPERRE"_s;

// The second process: holds `fuma` (PostgreSQL: its rows; SQLite: the
// database's write lock) in an open level until the parent's signal.
int kindHaeltFuma(QTextStream &out)
{
    auto s = vz::test::kindSitzung(kSperre, 10000);
    if (!s) {
        out << "keine Sitzung";
        return 1;
    }
    Transaction t(*s);
    if (!t.ok()) {
        out << t.error().text;
        return 1;
    }
    // Has no WHERE and so touches each row. On PostgreSQL only existing rows can be held, which is
    // why the lock test stores one in fuma first.
    auto r = s->execute(Query(u"UPDATE {fuma} SET \"bez1\" = 'gesperrt'"_s));
    if (!r) {
        out << r.error().text;
        return 1;
    }
    // Reports ready only after the update, so the lock is in place when the parent goes on.
    vz::test::kindBereitUndWarten(kSperre);
    // The marker text must not stay: the parent compares the tables again after this process has
    // ended.
    t.abandon();
    out << "ok";
    return 0;
}

// Registers the child role while globals are initialised, before the tests run. The variable only
// carries that call, and GoogleTest owns the environment object.
[[maybe_unused]] const auto *rolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::KindRolle(kSperre, kindHaeltFuma));

// temp takes the work folders of the import and import the deliveries. They are kept apart so that
// an empty temp proves that nothing was left behind.
class Lieferungen : public vz::test::GlDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static because the returned pointer refers to the bytes of this array.
        static const QByteArray t = vz::test::dictionaryTables(
            {"info", "jaab", "auft", "auftkopf", "auftkonr", "stapko", "stappo", "pers", "aart", "fuma"});
        return t.constData();
    }
    QList<SeedRows> seeds() const override
    {
        // With nothing but zeros in funktion a request import does not empty auft; the test of the
        // closed year sets the third character itself.
        return {{u"info"_s, {{{u"name1"_s, u"Bauhof"_s}, {u"ort"_s, u"Amt"_s}}}},
                {u"jaab"_s, {{{u"jahr"_s, 2025}, {u"funktion"_s, QString(100, u'0')}}}}};
    }
    DatabaseConfig config() const override
    {
        DatabaseConfig c = GlDatenTest::config();
        // Bounds the wait for a held table. In the lock test the child lets go only after the
        // import has returned, so the import has to give up by itself.
        c.lockWaitMs = 1500;
        return c;
    }

    void SetUp() override
    {
        GlDatenTest::SetUp();
        // Without this check a skipped or failed base SetUp would go on to the calls below.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both paths end in a slash because file names are simply appended to them.
        temp = tmp.path() + u"/temp/"_s;
        import = tmp.path() + u"/import/"_s;
        QDir().mkpath(temp);
        QDir().mkpath(import);
        env.set(u"tvtemppfad"_s, temp);
        env.set(u"zip_passwort"_s, u"Lieferung7"_s);
        env.set(u"aktujahr"_s, QDate(2026, 1, 1));
        // Two works, separated by a carriage return: the master data test keeps staff of W1 and W2
        // and drops W9.
        env.set(u"user_firm_nr"_s, u"W1\rW2"_s);
        env.set(u"datenpfad"_s, tmp.path() + u"/"_s);
        // Points to a session that the fixture does not create here; the helpers below depend on
        // it.
        s = &current();
    }

    // The fields of a member table of `tabelle`: the table's, names cut to the
    // ten characters xBase holds (a second field of the same cut name left
    // out); `aendern` may change them.
    QList<FieldDef> mitgliedFelder(const QString &tabelle)
    {
        QList<FieldDef> felder;
        QStringList namen;
        for (FieldDef f : s->tableDef(tabelle)->fields) {
            // emittellohn becomes emittelloh and angekopf_nr becomes angekopf_n. The master data
            // and standing order tests check that such values reach the field with the full name.
            f.name = f.name.left(10);
            if (namen.contains(f.name))
                continue;
            namen.append(f.name);
            felder.append(f);
        }
        return felder;
    }

    // Writes a member table at `pfad` with `felder` and `zeilen`.
    void mitglied(const QString &pfad, const QList<FieldDef> &felder, const QList<RowValues> &zeilen)
    {
        XbaseOptions o;
        o.readOnly = false;
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes
        // on.
        auto t = XbaseTable::create(pfad, felder, XbaseFamily::VisualFoxPro, 1252, o);
        ASSERT_TRUE(t) << t.error().text.toStdString();
        for (const RowValues &z : zeilen) {
            auto r = (*t)->append(z);
            ASSERT_TRUE(r) << r.error().text.toStdString();
        }
    }
    void mitglied(const QString &pfad, const QString &tabelle, const QList<RowValues> &zeilen)
    {
        // Delivers with the layout of the table itself; tests that need a different layout pass
        // their own field list to the other overload.
        mitglied(pfad, mitgliedFelder(tabelle), zeilen);
    }

    // Packs the files of a folder into `archiv` in the import folder.
    QString packen(const QString &ordner, const QString &archiv)
    {
        const QString pfad = import + archiv;
        // EXPECT instead of ASSERT, because an ASSERT cannot return from a function with a result.
        EXPECT_TRUE(glZip(ordner + u"/*.*"_s, pfad));
        return pfad;
    }

    // A fresh folder for the members of one archive.
    QString ordner()
    {
        // The counter gives each archive its own folder, so members of two archives in one test
        // never mix.
        const QString o = tmp.path() + u"/m"_s + QString::number(++m_ordner);
        QDir().mkpath(o);
        return o;
    }

    void sql(const QString &text, const QVariantList &werte = {})
    {
        auto r = s->execute(Query(text, werte));
        ASSERT_TRUE(r) << r.error().text.toStdString();
    }
    // The rows of a query, each row's columns joined by "|".
    QStringList zeilen(const QString &text)
    {
        QStringList out;
        auto r = s->query(Query(text));
        // The empty list of a failed query would look like an empty table, so the failure is
        // recorded here as well.
        EXPECT_TRUE(r) << (r ? std::string() : r.error().text.toStdString());
        if (!r)
            return out;
        for (const auto &z : r->rows) {
            QStringList spalten;
            // Dates become ISO text and padding is trimmed, so one expected list fits both
            // engines. A missing date leaves an empty column, as at the end of "2|5|alt|Text
            // alt||".
            for (const QVariant &v : z)
                spalten.append(v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                              : v.toString().trimmed());
            out.append(spalten.join(u'|'));
        }
        return out;
    }
    // Every table's rows, to compare before and after a refused delivery.
    QStringList alles()
    {
        // Ordering by vz_recno gives a fixed sequence, so two lists can be compared directly and a
        // row that is replaced by another shows up.
        QStringList out;
        for (const char *t : {"auft", "jaab", "auftkopf", "auftkonr", "stapko", "stappo", "pers", "aart", "fuma"})
            out += zeilen(u"SELECT * FROM {%1} ORDER BY \"vz_recno\""_s.arg(QLatin1String(t)));
        return out;
    }
    QStringList arbeitsordnerUebrig() const
    {
        // Hidden entries count too, so a work folder whose name starts with a dot would be found.
        return QDir(temp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    vz::test::TempDir tmp;
    QString temp;
    QString import;
    Session *s = nullptr;
    int m_ordner = 0;
};

// An archive from outside whose member names lead out of the target folder
// (the zip layer writes no such name).
void fremdesArchiv(const QString &pfad, const char *name, const QByteArray &bytes)
{
    int err = 0;
    zip_t *za = zip_open(QFile::encodeName(pfad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    // ZIP_FL_ENC_RAW stores the name bytes as given. The 0 leaves the buffer with the caller, and
    // libzip reads it only in zip_close, so bytes has to live until then.
    ASSERT_GE(zip_file_add(za, name, zip_source_buffer(za, bytes.constData(), zip_uint64_t(bytes.size()), 0),
                           ZIP_FL_ENC_RAW),
              0);
    ASSERT_EQ(zip_close(za), 0);
}

// ---- the list

TEST_P(Lieferungen, TheListShowsEachEntryUnderItsCondition)
{
    // Asks for the list anew on each call, so a change of a variable or of the info row takes
    // effect at once.
    const auto captions = [this] {
        QStringList out;
        for (const Importeintrag &e : importliste(*s))
            out.append(e.caption);
        return out;
    };
    // With zentrale at 1 the list offers the movement data; at 0 the master data and standing
    // orders take their place.
    env.set(u"zentrale"_s, u"1"_s);
    env.set(u"mobil"_s, u"0"_s);
    EXPECT_EQ(captions(), (QStringList{u"Anfragen importieren"_s, u"Bewegungsdaten von externen Betrieben"_s,
                                       u"Sicherung der Listen einlesen"_s, u"Datensicherung einlesen"_s}));
    env.set(u"mobil"_s, u"1"_s);
    EXPECT_TRUE(captions().contains(u"Buchungsstapel  von mobiler Erfassung"_s));
    env.set(u"zentrale"_s, u"0"_s);
    // mobil is still 1 here, yet the batch entry is gone: it shows only together with zentrale at
    // 1.
    EXPECT_EQ(captions(),
              (QStringList{u"Anfragen importieren"_s, u"Stammdaten für dezentrale Erfassung"_s,
                           u"Daueraufträge für dezentrale Erfassung"_s, u"Sicherung der Listen einlesen"_s,
                           u"Datensicherung einlesen"_s}));

    // the fuel-data program of the town, from the add-on folder only
    QDir().mkpath(tmp.path() + u"/fxp"_s);
    // The file name is the town from info, Amt in the seed, followed by _tankdaten, in the folder
    // fxp below the data path.
    QFile prog(tmp.path() + u"/fxp/Amt_tankdaten"_s);
    ASSERT_TRUE(prog.open(QIODevice::WriteOnly));
    // The script writes its first argument into a file beside itself, which shows the folder it
    // was started with, without a line break at the end.
    prog.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.aufruf\"\n");
    // Closed before use, because Linux refuses to run a file that is still open for writing.
    prog.close();
    prog.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(captions().contains(u"Tankdaten einlesen"_s));
    // In this list the program stands after requests, master data and standing orders and before
    // the two backups, hence index 3. Its key is the full path of the program.
    const QString programm = importliste(*s).at(3).schluessel;
    EXPECT_EQ(programm, QDir(tmp.path()).filePath(u"fxp/Amt_tankdaten"_s));
    // started with the folder as shown
    importieren(*s, u" "_s + import + u" "_s, {programm});
    QFile aufruf(programm + u".aufruf"_s);
    QElapsedTimer uhr;
    uhr.start();
    // The program runs on its own, so the test polls for up to ten seconds. The shell creates the
    // file before printf fills it, hence the look at its size.
    while (!(aufruf.exists() && aufruf.size() > 0) && uhr.elapsed() < 10000)
        QThread::msleep(10);
    ASSERT_TRUE(aufruf.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(aufruf.readAll()), import);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u"\n").toStdString();
    // Puts a file where "../Amt" would lead from the fxp folder, so that town is refused for its
    // name and not because nothing is there.
    QFile(tmp.path() + u"/Amt_tankdaten"_s).open(QIODevice::WriteOnly);
    for (const char *ort : {"../Amt", "fxp/../Amt", "/tmp/Amt"}) {
        SCOPED_TRACE(ort);
        sql(u"UPDATE {info} SET \"ort\" = ?"_s, {QString::fromUtf8(ort)});
        // The entry has to vanish from the list, and a direct call has to refuse as well, with a
        // box.
        EXPECT_FALSE(captions().contains(u"Tankdaten einlesen"_s));
        EXPECT_FALSE(tankdatenEinlesen(*s, import));
        EXPECT_TRUE(boxes().last().contains(u"keinen gültigen Programmnamen"_s));
    }

    // The entry depends on the start of the name, with case ignored: "TESTAMT Nord" shows it,
    // "Bauhof Test" does not.
    for (const auto &[name, mandant] : {std::pair{"Testamt", true}, {"TESTAMT Nord", true}, {"Bauhof Test", false}}) {
        SCOPED_TRACE(name);
        sql(u"UPDATE {info} SET \"name1\" = ?"_s, {QString::fromUtf8(name)});
        EXPECT_EQ(captions().contains(u"Mandant importieren"_s), mandant);
    }
}

// ---- requests

TEST_P(Lieferungen, RequestsBelowStatusFiveAreOverwrittenOthersStayNewOnesComeWithTheirText)
{
    // The two stored requests lie on either side of the limit, status 4 and status 5.
    sql(u"INSERT INTO {auft} (\"anfrage_nr\", \"status\", \"auser_name\", \"auft_text\", \"ruecktext\") VALUES "
        "(1, 4, 'alt', 'Text alt', 'Antwort bleibt'), (2, 5, 'alt', 'Text alt', '')"_s);
    // The delivery has a new ruecktext for request 1, which must not replace the stored answer
    // although the other fields are taken.
    mitglied(import + u"EXAUFT.DBF"_s, u"auft"_s,
             {{{u"anfrage_nr"_s, 1}, {u"status"_s, 2}, {u"auser_name"_s, u"neu"_s}, {u"auft_text"_s, u"Text neu"_s},
               {u"ruecktext"_s, u"nicht übernommen"_s}},
              {{u"anfrage_nr"_s, 2}, {u"status"_s, 1}, {u"auser_name"_s, u"neu"_s}, {u"auft_text"_s, u"Text neu"_s}},
              {{u"anfrage_nr"_s, 3}, {u"status"_s, 1}, {u"auser_name"_s, u"Müller"_s},
               {u"datum"_s, QDate(2026, 3, 2)}, {u"auft_text"_s, u"Dach undicht"_s}}});
    // The second file shares the base name in lower case and has to go with the delivery;
    // andere.dbf has to stay.
    QFile(import + u"exauft.bak"_s).open(QIODevice::WriteOnly);
    QFile(import + u"andere.dbf"_s).open(QIODevice::WriteOnly);

    importieren(*s, import, {QString::fromUtf16(kAnfragen)});

    EXPECT_EQ(boxes(), QStringList{QString::fromUtf16(kAbgeschlossen)});
    // Request 1 takes the delivered status 2 and keeps its answer, request 2 stays as stored,
    // request 3 is new with its umlaut intact.
    EXPECT_EQ(zeilen(u"SELECT \"anfrage_nr\", \"status\", \"auser_name\", \"auft_text\", \"ruecktext\", \"datum\" "
                     "FROM {auft} ORDER BY \"anfrage_nr\""_s),
              (QStringList{u"1|2|neu|Text neu|Antwort bleibt|"_s, u"2|5|alt|Text alt||"_s,
                           u"3|1|Müller|Dach undicht||2026-03-02"_s}));
    EXPECT_EQ(QDir(import).entryList(QDir::Files), QStringList{u"andere.dbf"_s}) << "EXAUFT.* gone after the commit";
}

TEST_P(Lieferungen, TheFirstRequestImportAfterTheYearWasClosedEmptiesTheTableOnce)
{
    // The third character marks the closed year; with the 97 zeros the text keeps its 100
    // characters.
    sql(u"UPDATE {jaab} SET \"funktion\" = ?"_s, {u"001"_s + QString(97, u'0')});
    sql(u"INSERT INTO {auft} (\"anfrage_nr\", \"status\") VALUES (7, 5)"_s);
    // The first run finds the third character set and the fourth still 0: it removes request 7 and
    // sets the fourth. The second run finds both set and only adds request 12 to 11.
    for (int lauf = 1; lauf <= 2; ++lauf) {
        // Written anew for each run, because a successful import deletes the file.
        mitglied(import + u"EXAUFT.DBF"_s, u"auft"_s, {{{u"anfrage_nr"_s, 10 + lauf}, {u"status"_s, 1}}});
        ASSERT_TRUE(anfragenEinlesen(*s, import + u"EXAUFT.DBF"_s).uebernommen) << boxes().join(u"\n").toStdString();
    }
    EXPECT_EQ(zeilen(u"SELECT \"anfrage_nr\" FROM {auft} ORDER BY 1"_s), (QStringList{u"11"_s, u"12"_s}));
    EXPECT_EQ(zeilen(u"SELECT \"funktion\" FROM {jaab}"_s), QStringList{u"0011"_s + QString(96, u'0')});
}

TEST_P(Lieferungen, ARequestFileOfAnotherLayoutIsRefusedNamingTheFirstDifferingField)
{
    sql(u"INSERT INTO {auft} (\"anfrage_nr\", \"status\", \"auser_name\") VALUES (1, 1, 'alt')"_s);
    QList<FieldDef> felder = mitgliedFelder(u"auft"_s);
    // Only the order changes and no field is missing, so the refusal must come from comparing
    // position by position.
    std::swap(felder[1], felder[2]); // datum before status
    mitglied(import + u"EXAUFT.DBF"_s, felder, {{{u"anfrage_nr"_s, 1}, {u"auser_name"_s, u"neu"_s}}});
    const QStringList vorher = alles();

    importieren(*s, import, {QString::fromUtf16(kAnfragen)});

    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().front().contains(u"Tabelle auft"_s)) << boxes().front().toStdString();
    // datum is the delivered field at the first position that differs; the table has status there.
    EXPECT_TRUE(boxes().front().contains(u"Feld: datum"_s)) << boxes().front().toStdString();
    EXPECT_EQ(alles(), vorher);
    // Only a delivery that was taken in is deleted, so this one can be tried again.
    EXPECT_TRUE(QFile::exists(import + u"EXAUFT.DBF"_s)) << "a refused delivery stays";
}

// ---- master data

TEST_P(Lieferungen, MasterDataRefillsTheDeliveredTablesKeepsOnlyTheUsersWorksAndSkipsUnknownTables)
{
    // A0 and P0 have to vanish because their tables are delivered. fuma is not in the archive, so
    // its row has to stay.
    sql(u"INSERT INTO {aart} (\"aart_nr\", \"bez\") VALUES ('A0', 'alt')"_s);
    sql(u"INSERT INTO {pers} (\"pers_nr\", \"ogr3\") VALUES ('P0', 'W1')"_s);
    sql(u"INSERT INTO {fuma} (\"satzart\", \"fuma_nr\", \"bez1\") VALUES ('F', '1', 'bleibt')"_s);
    const QString m = ordner();
    // One member name in capitals and one in small letters: both must find their table.
    mitglied(m + u"/DZAART.DBF"_s, u"aart"_s,
             {{{u"aart_nr"_s, u"A1"_s}, {u"bez"_s, u"Mähen"_s}, {u"eperssatz2"_s, 41.5}},
              {{u"aart_nr"_s, u"A2"_s}, {u"bez"_s, u"Räumen"_s}}});
    mitglied(m + u"/dzpers.dbf"_s, u"pers"_s,
             {{{u"pers_nr"_s, u"P1"_s}, {u"ogr3"_s, u"W1"_s}, {u"emittelloh"_s, 12.5}},
              {{u"pers_nr"_s, u"P2"_s}, {u"ogr3"_s, u"W9"_s}},
              {{u"pers_nr"_s, u"P3"_s}, {u"ogr3"_s, u"W2"_s}}});
    FieldDef nr;
    nr.name = u"nr"_s;
    nr.width = 5;
    mitglied(m + u"/dzterm.dbf"_s, {nr}, {{{u"nr"_s, u"1"_s}}}); // no table of this database
    const QString archiv = packen(m, u"STAMM.ZIP"_s);
    env.set(u"zentrale"_s, u"0"_s);

    importieren(*s, import, {QString::fromUtf16(kStamm)});

    EXPECT_EQ(boxes(), QStringList{QString::fromUtf16(kAbgeschlossen)});
    // The delivery has no eperssatz2 for A2, which is stored as 0.
    EXPECT_EQ(zeilen(u"SELECT \"aart_nr\", \"bez\", \"eperssatz2\" FROM {aart} ORDER BY 1"_s),
              (QStringList{u"A1|Mähen|41.5"_s, u"A2|Räumen|0"_s}));
    // P2 belongs to W9 and is left out. The 12.5 came under the cut name emittelloh and lands in
    // emittellohn.
    EXPECT_EQ(zeilen(u"SELECT \"pers_nr\", \"emittellohn\" FROM {pers} ORDER BY 1"_s),
              (QStringList{u"P1|12.5"_s, u"P3|0"_s}));
    EXPECT_EQ(zeilen(u"SELECT \"bez1\" FROM {fuma}"_s), QStringList{u"bleibt"_s});
    EXPECT_TRUE(arbeitsordnerUebrig().isEmpty()) << arbeitsordnerUebrig().join(u' ').toStdString();
    // Unlike the request file the archive stays after success, and the next import in this test
    // reads it again.
    EXPECT_TRUE(QFile::exists(archiv));

    // A user with a star instead of a list of works gets the message kAlleWerke.
    env.set(u"user_firm_nr"_s, u"*"_s);
    importieren(*s, import, {QString::fromUtf16(kStamm)});
    EXPECT_EQ(boxes().last(), QString::fromUtf16(kAlleWerke));
}

// A member that does not read, after tables already refilled: every table
// as before, the message names the delivery and the member.
TEST_P(Lieferungen, AMemberThatDoesNotReadLeavesEveryTableAsItWas)
{
    sql(u"INSERT INTO {aart} (\"aart_nr\", \"bez\") VALUES ('A0', 'alt')"_s);
    sql(u"INSERT INTO {fuma} (\"satzart\", \"fuma_nr\", \"bez1\") VALUES ('F', '1', 'alt')"_s);
    const QString m = ordner();
    mitglied(m + u"/dzaart.dbf"_s, u"aart"_s, {{{u"aart_nr"_s, u"A1"_s}}});
    mitglied(m + u"/dzfuma.dbf"_s, u"fuma"_s, {{{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"2"_s}}});
    QFile f(m + u"/dzfuma.dbf"_s);
    // Cut before packing, so the archive itself is sound and the failure has to come from reading
    // the table inside it.
    ASSERT_TRUE(f.resize(f.size() - 40)); // cut short
    packen(m, u"STAMM.ZIP"_s);
    const QStringList vorher = alles();

    const Lieferergebnis e = stammdatenEinlesen(*s, import + u"STAMM.ZIP"_s);

    EXPECT_FALSE(e.uebernommen);
    EXPECT_EQ(alles(), vorher);
    ASSERT_EQ(boxes().size(), 1);
    // The box has to name both the member that failed and the archive it came in.
    EXPECT_TRUE(boxes().front().contains(u"dzfuma.dbf"_s)) << boxes().front().toStdString();
    EXPECT_TRUE(boxes().front().contains(u"STAMM.ZIP"_s)) << boxes().front().toStdString();
    EXPECT_TRUE(arbeitsordnerUebrig().isEmpty());
}

// A second process holds `fuma` while the master data come: the tables
// refilled before it are rolled back too.
TEST_P(Lieferungen, ATableHeldByAnotherProcessRollsTheWholeDeliveryBack)
{
    sql(u"INSERT INTO {aart} (\"aart_nr\", \"bez\") VALUES ('A0', 'alt')"_s);
    // This row is also what the child locks on PostgreSQL; an empty fuma would hold nobody up.
    sql(u"INSERT INTO {fuma} (\"satzart\", \"fuma_nr\", \"bez1\") VALUES ('F', '1', 'alt')"_s);
    const QString m = ordner();
    mitglied(m + u"/dzaart.dbf"_s, u"aart"_s, {{{u"aart_nr"_s, u"A1"_s}}});
    mitglied(m + u"/dzfuma.dbf"_s, u"fuma"_s, {{{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"2"_s}}});
    packen(m, u"STAMM.ZIP"_s);
    // Taken before the child starts, so its uncommitted change cannot get into the picture.
    const QStringList vorher = alles();

    vz::test::TempDir signal;
    QProcess kind;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // Tells the child which engine and which database folder to open, so that both processes work
    // on the same data.
    e.insert(vz::test::datenbankFuerKinder(kSperre, engine(), folder().folder()));
    e.insert(kSperre + u"_KIND"_s, u"1"_s);
    e.insert(kSperre + u"_SIGNAL"_s, signal.path());
    e.insert(kSperre + u"_PROZESS"_s, u"1"_s);
    e.insert(kSperre + u"_AUSGABE"_s, signal.file(u"aus"_s));
    kind.setProcessEnvironment(e);
    kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Starts this same executable again; the filter narrows it to this suite.
    kind.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=Engines/Lieferungen.*"_s});
    ASSERT_TRUE(kind.waitForStarted(60000));
    QElapsedTimer uhr;
    uhr.start();
    // Waits for the ready file but gives up early when the child has ended, so a crash does not
    // cost the full minute.
    while (!QFile::exists(signal.file(u"bereit1"_s)) && uhr.elapsed() < 60000 && kind.state() == QProcess::Running)
        QThread::msleep(5);
    ASSERT_TRUE(QFile::exists(signal.file(u"bereit1"_s)));

    // Runs while the child still holds its lock; the import returns once its own wait has run out.
    const Lieferergebnis ergebnis = stammdatenEinlesen(*s, import + u"STAMM.ZIP"_s);

    // Releases the child. Without this file the wait for its end would run into the timeout.
    QFile(signal.file(u"los"_s)).open(QIODevice::WriteOnly);
    ASSERT_TRUE(kind.waitForFinished(60000));
    // kindHaeltFuma returns 0 only after it got its lock, waited and gave the change up.
    EXPECT_EQ(kind.exitCode(), 0);
    EXPECT_FALSE(ergebnis.uebernommen);
    EXPECT_EQ(alles(), vorher);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().front().contains(u"STAMM.ZIP"_s)) << boxes().front().toStdString();
    EXPECT_TRUE(boxes().front().contains(u"nichts verändert"_s)) << boxes().front().toStdString();
    // On SQLite the child holds the write lock of the whole database, so the refusal need not come
    // at fuma; only PostgreSQL has to name the table.
    if (engine() == Engine::Postgres) {
        EXPECT_TRUE(boxes().front().contains(u"Tabelle fuma"_s)) << boxes().front().toStdString();
    }
    EXPECT_TRUE(arbeitsordnerUebrig().isEmpty());
}

// ---- standing orders

TEST_P(Lieferungen, StandingOrdersAreAddedOnceAndTheirNumbersTakenInThePool)
{
    // Four cases: D1 is stored already, D2 is free in the pool, D3 is taken in the pool, and D4 is
    // unknown to both tables.
    sql(u"INSERT INTO {auftkopf} (\"auft_nr\", \"text\") VALUES ('D1', 'gespeichert')"_s);
    sql(u"INSERT INTO {auftkonr} (\"auft_nr\", \"belegt\", \"typ\") VALUES ('D2', 0, 'D'), ('D3', 1, 'D')"_s);
    const QString m = ordner();
    // angekopf_n is the cut name of angekopf_nr, where the 17 has to arrive.
    mitglied(m + u"/dzauftkopf.dbf"_s, u"auftkopf"_s,
             {{{u"auft_nr"_s, u"D1"_s}, {u"text"_s, u"geliefert"_s}},
              {{u"auft_nr"_s, u"D2"_s}, {u"text"_s, u"Hecke"_s}, {u"angekopf_n"_s, 17}},
              {{u"auft_nr"_s, u"D3"_s}, {u"text"_s, u"Rasen"_s}},
              {{u"auft_nr"_s, u"D4"_s}, {u"text"_s, u"Laub"_s}}});
    packen(m, u"DAUF.ZIP"_s);

    // The second run finds all four numbers stored, adds nothing and shows no box, so a single
    // message remains.
    for (int lauf = 0; lauf < 2; ++lauf)
        importieren(*s, import, {QString::fromUtf16(kDauer)});

    EXPECT_EQ(boxes(), QStringList{QString::fromUtf16(kAbgeschlossen)}) << "the second run took nothing";
    EXPECT_EQ(zeilen(u"SELECT \"auft_nr\", \"text\", \"angekopf_nr\" FROM {auftkopf} ORDER BY 1"_s),
              (QStringList{u"D1|gespeichert|0"_s, u"D2|Hecke|17"_s, u"D3|Rasen|0"_s, u"D4|Laub|0"_s}));
    // D2 goes from 0 to 1, D3 stays taken and D4 is entered without a typ. D1 was not added and so
    // gets no pool entry.
    EXPECT_EQ(zeilen(u"SELECT \"auft_nr\", \"belegt\", \"typ\" FROM {auftkonr} ORDER BY 1"_s),
              (QStringList{u"D2|1|D"_s, u"D3|1|D"_s, u"D4|1|"_s}));
    EXPECT_TRUE(arbeitsordnerUebrig().isEmpty());
}

TEST_P(Lieferungen, StandingOrdersOfAnotherLayoutAreRefused)
{
    QList<FieldDef> felder = mitgliedFelder(u"auftkopf"_s);
    // A layout that is short by its last field must be refused as well, and the box names the
    // table's field that is missing.
    felder.removeLast();
    const QString m = ordner();
    mitglied(m + u"/dzauftkopf.dbf"_s, felder, {{{u"auft_nr"_s, u"D9"_s}}});
    packen(m, u"DAUF.ZIP"_s);

    importieren(*s, import, {QString::fromUtf16(kDauer)});

    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().front().contains(u"Tabelle auftkopf"_s)) << boxes().front().toStdString();
    EXPECT_TRUE(boxes().front().contains(s->tableDef(u"auftkopf"_s)->fields.last().name));
    EXPECT_TRUE(zeilen(u"SELECT * FROM {auftkopf}"_s).isEmpty());
    // The pool must stay empty too; otherwise D9 would be taken without an order behind it.
    EXPECT_TRUE(zeilen(u"SELECT * FROM {auftkonr}"_s).isEmpty());
}

// ---- mobile batches

TEST_P(Lieferungen, MobileBatchesReplaceStoredOnesButABookedBatchAndItsLinesStay)
{
    // Batch 1 is in status 1 and may be replaced; batch 2 is in 3 and counts as booked.
    sql(u"INSERT INTO {stapko} (\"stapko_nr\", \"ascstapel\", \"status\") VALUES (1, 'alt', 1), (2, 'gebucht', 3)"_s);
    sql(u"INSERT INTO {stappo} (\"stapko_nr\", \"stappo_nr\", \"auft_nr\") VALUES (1, 1, 'A-alt'), (1, 5, 'bleibt'), "
        "(2, 1, 'gebucht')"_s);
    const QString m = ordner();
    mitglied(m + u"/stapko.dbf"_s, u"stapko"_s,
             {{{u"stapko_nr"_s, 1}, {u"ascstapel"_s, u"neu"_s}, {u"status"_s, 2}, {u"pers"_s, u"P1"_s}},
              {{u"stapko_nr"_s, 2}, {u"ascstapel"_s, u"überschrieben"_s}, {u"status"_s, 1}},
              {{u"stapko_nr"_s, 3}, {u"ascstapel"_s, u"dazu"_s}, {u"status"_s, 1}}});
    // One line replaces a stored one, one is added to batch 1, one aims at the booked batch, and
    // one belongs to the new batch 3.
    mitglied(m + u"/stappo.dbf"_s, u"stappo"_s,
             {{{u"stapko_nr"_s, 1}, {u"stappo_nr"_s, 1}, {u"auft_nr"_s, u"A-neu"_s}, {u"menge"_s, 2.5}},
              {{u"stapko_nr"_s, 1}, {u"stappo_nr"_s, 2}, {u"auft_nr"_s, u"A-dazu"_s}},
              {{u"stapko_nr"_s, 2}, {u"stappo_nr"_s, 1}, {u"auft_nr"_s, u"überschrieben"_s}},
              {{u"stapko_nr"_s, 3}, {u"stappo_nr"_s, 1}, {u"auft_nr"_s, u"A3"_s}}});
    packen(m, u"MOBIL.ZIP"_s);
    env.set(u"mobil"_s, u"1"_s);
    const QStringList vorher = alles();

    // Declining comes first, so the same archive can be offered again afterwards.
    interaction().answer(vz::ui::Answer::No);
    importieren(*s, import, {QString::fromUtf16(kMobil)});
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().front().startsWith(u"Um die Buchungsstapel einlesen zu können,\r"_s));
    EXPECT_TRUE(boxes().front().contains(u"Sicherungsdatei: MOBIL\r\rvom: "_s));
    // The question is preset to No, so confirming it without reading does not overwrite batches.
    EXPECT_EQ(interaction().shown().front().box.defaultAnswer, vz::ui::Answer::No);
    EXPECT_EQ(alles(), vorher) << "No takes nothing";

    // Empties the record of boxes, so the two counted below are the question and the closing
    // message of the second run.
    interaction().clear();
    interaction().answer(vz::ui::Answer::Yes);
    importieren(*s, import, {QString::fromUtf16(kMobil)});
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_EQ(boxes().at(1), QString::fromUtf16(kAbgeschlossen) + u"\rDer Buchungsstapel 2 ist bereits gebucht und "
                                                                  "wurde nicht überschrieben."_s);
    EXPECT_EQ(zeilen(u"SELECT \"stapko_nr\", \"ascstapel\", \"status\", \"pers\" FROM {stapko} ORDER BY 1"_s),
              (QStringList{u"1|neu|2|P1"_s, u"2|gebucht|3|"_s, u"3|dazu|1|"_s}));
    // 1|1 has the new order and quantity, 1|2 is added, 1|5 stays, 2|1 keeps its stored order, and
    // 3|1 comes with batch 3.
    EXPECT_EQ(zeilen(u"SELECT \"stapko_nr\", \"stappo_nr\", \"auft_nr\", \"menge\" FROM {stappo} ORDER BY 1, 2"_s),
              (QStringList{u"1|1|A-neu|2.5"_s, u"1|2|A-dazu|0"_s, u"1|5|bleibt|0"_s, u"2|1|gebucht|0"_s,
                           u"3|1|A3|0"_s}));
    EXPECT_TRUE(arbeitsordnerUebrig().isEmpty());
}

// ---- movement data

TEST_P(Lieferungen, MovementArchivesAreCheckedOneByOneAndNothingIsWritten)
{
    // An existing folder without archives passes silently; a missing folder gets a message, as the
    // test of bad deliveries shows.
    importieren(*s, import, {QString::fromUtf16(kBewegung)});
    EXPECT_TRUE(boxes().isEmpty()) << "no archive: no message";

    const QString voll = ordner();
    // One empty table with a dummy field per expected name is enough to count as complete here.
    for (const QString &t : bewegungstabellen()) {
        FieldDef f;
        f.name = u"x"_s;
        f.width = 1;
        mitglied(voll + u"/bw"_s + t + u".dbf"_s, {f}, {});
    }
    packen(voll, u"beweg1.zip"_s);
    // The same members under a name in capitals: the search for movement archives must not depend
    // on case.
    packen(voll, u"BEWEG2.ZIP"_s);
    // Removed only after the first two archives were packed, so the third alone is incomplete.
    QFile::remove(voll + u"/bwzpla.dbf"_s);
    packen(voll, u"beweg3.zip"_s);
    const QStringList vorher = alles();

    importieren(*s, import, {QString::fromUtf16(kBewegung)});

    // One box per archive: the two complete ones report kAbgleichFehlt, the third
    // kNichtAlleDateien.
    EXPECT_EQ(boxes(), (QStringList{QString::fromUtf16(kAbgleichFehlt), QString::fromUtf16(kAbgleichFehlt),
                                    QString::fromUtf16(kNichtAlleDateien)}));
    EXPECT_EQ(alles(), vorher);
    EXPECT_EQ(QDir(import).entryList(QDir::Files).size(), 3) << "the archives stay";
    EXPECT_TRUE(arbeitsordnerUebrig().isEmpty());
}

// ---- bad input

TEST_P(Lieferungen, BadDeliveriesAreRefusedNamingTheArchiveAndChangeNothing)
{
    sql(u"INSERT INTO {aart} (\"aart_nr\", \"bez\") VALUES ('A0', 'alt')"_s);
    const QString m = ordner();
    mitglied(m + u"/dzaart.dbf"_s, u"aart"_s, {{{u"aart_nr"_s, u"A1"_s}}});
    QFile dbf(m + u"/dzaart.dbf"_s);
    ASSERT_TRUE(dbf.open(QIODevice::ReadOnly));
    // The bytes of a sound table, so in the cases that use them the member name or the password is
    // the only thing wrong.
    const QByteArray bytes = dbf.readAll();
    dbf.close();
    const QStringList vorher = alles();

    struct Fall {
        const char *name;
        std::function<void()> anlegen;
        const char *erwartet;
    };
    const QList<Fall> faelle = {
        {"damaged archive",
         [&] {
             packen(m, u"STAMM.ZIP"_s);
             QFile f(import + u"STAMM.ZIP"_s);
             // A zip file keeps its directory at the end, so half the file has lost it.
             ASSERT_TRUE(f.resize(f.size() / 2));
         },
         "STAMM.ZIP"},
        {"member with ..",
         [&] {
             fremdesArchiv(import + u"STAMM.ZIP"_s, "../dzaart.dbf", bytes);
         },
         "../dzaart.dbf"},
        {"member in a folder",
         [&] {
             // This name stays below the target folder and is refused all the same: members have
             // to lie at the top level.
             fremdesArchiv(import + u"STAMM.ZIP"_s, "unten/dzaart.dbf", bytes);
         },
         "unten/dzaart.dbf"},
        {"member with a folder outside",
         [&] {
             fremdesArchiv(import + u"STAMM.ZIP"_s, "/tmp/dzaart.dbf", bytes);
         },
         "/tmp/dzaart.dbf"},
        {"another password",
         [&] {
             // The archive is intact and only its password differs from zip_passwort, so the box
             // has to name the archive.
             ASSERT_TRUE(vz::office::ZipArchive(import + u"STAMM.ZIP"_s)
                             .addData(u"dzaart.dbf"_s, bytes, {u"anders"_s, vz::office::ZipEncryption::Traditional}));
         },
         "STAMM.ZIP"},
    };
    env.set(u"zentrale"_s, u"0"_s);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // A refused archive stays in the import folder, so the one from the case before has to go
        // first.
        QFile::remove(import + u"STAMM.ZIP"_s);
        f.anlegen();
        interaction().clear();
        importieren(*s, import, {QString::fromUtf16(kStamm)});
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes().front().contains(QString::fromUtf8(f.erwartet))) << boxes().front().toStdString();
        EXPECT_EQ(alles(), vorher);
        // Each refusal has to clean up its work folder too, also when unpacking stopped halfway.
        EXPECT_TRUE(arbeitsordnerUebrig().isEmpty()) << arbeitsordnerUebrig().join(u' ').toStdString();
    }

    interaction().clear();
    // A path of blanks counts as no path and gives one box of its own.
    importieren(*s, u"  "_s, {QString::fromUtf16(kStamm)});
    // Three deliveries from a missing folder give three boxes, in the order of the keys.
    importieren(*s, tmp.path() + u"/fehlt"_s,
                {QString::fromUtf16(kStamm), QString::fromUtf16(kAnfragen), QString::fromUtf16(kBewegung)});
    // The messages show the path in capitals and with a backslash at its end, whatever the
    // platform.
    const QString fehlt = (tmp.path() + u"/fehlt\\"_s).toUpper();
    EXPECT_EQ(boxes(), (QStringList{QString::fromUtf16(kKeinPfad),
                                    u"Die Datei "_s + fehlt + u"STAMM.ZIP konnte nicht gefunden werden!"_s,
                                    u"Die Datei "_s + fehlt + u"EXAUFT.DBF konnte nicht gefunden werden!"_s,
                                    u"Die Datei "_s + fehlt + u"BEWEG.ZIP konnte nicht gefunden werden!"_s}));
    EXPECT_EQ(alles(), vorher);
}

// The other kinds: a request file cut short, a batch archive without its
// lines, a movement archive with a member that does not read, a standing
// order whose value the table refuses after one that was fine.
TEST_P(Lieferungen, DamagedOrIncompleteDeliveriesOfEveryKindChangeNothing)
{
    env.set(u"mobil"_s, u"1"_s);
    sql(u"INSERT INTO {auft} (\"anfrage_nr\", \"status\") VALUES (1, 1)"_s);
    // Taken once before the loop: as no case may change anything, it holds for all of them.
    const QStringList vorher = alles();
    struct Fall {
        const char *name;
        std::function<void()> anlegen;
        const char16_t *schluessel;
        QStringList erwartet;
    };
    const QList<Fall> faelle = {
        {"request file cut short",
         [&] {
             mitglied(import + u"EXAUFT.DBF"_s, u"auft"_s, {{{u"anfrage_nr"_s, 1}, {u"status"_s, 2}}});
             QFile f(import + u"EXAUFT.DBF"_s);
             // Cut at the end like the member in the master data test, but here the table is
             // delivered without an archive around it.
             ASSERT_TRUE(f.resize(f.size() - 30));
         },
         kAnfragen, {u"EXAUFT.DBF"_s}},
        {"batch archive without lines",
         [&] {
             const QString m = ordner();
             // Only the batch headers are packed; without their lines the whole delivery has to
             // fail, even after a Yes.
             mitglied(m + u"/stapko.dbf"_s, u"stapko"_s, {{{u"stapko_nr"_s, 1}}});
             packen(m, u"MOBIL.ZIP"_s);
             interaction().answer(vz::ui::Answer::Yes);
         },
         kMobil, {u"stappo.dbf"_s, u"MOBIL.ZIP"_s}},
        {"movement member that does not read",
         [&] {
             const QString m = ordner();
             FieldDef f;
             f.name = u"x"_s;
             f.width = 1;
             for (const QString &t : bewegungstabellen())
                 mitglied(m + u"/bw"_s + t + u".dbf"_s, {f}, {});
             // The member is there by name but holds no table, so a check that only looks for file
             // names would let it pass.
             QFile kaputt(m + u"/bwzeit.dbf"_s);
             ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly | QIODevice::Truncate));
             kaputt.write("kein dbf");
             kaputt.close();
             packen(m, u"beweg7.zip"_s);
         },
         kBewegung, {u"bwzeit.dbf"_s, u"beweg7.zip"_s}},
        {"standing order refused after a good one",
         [&] {
             // Width 3 gives the delivered file room for the 12 that the table is to refuse in the
             // second row. D1 before it is fine and must not stay stored.
             QList<FieldDef> felder = mitgliedFelder(u"auftkopf"_s);
             for (FieldDef &f : felder)
                 if (f.name == u"status"_s)
                     f.width = 3;
             const QString m = ordner();
             mitglied(m + u"/dzauftkopf.dbf"_s, felder,
                      {{{u"auft_nr"_s, u"D1"_s}, {u"status"_s, 1}}, {{u"auft_nr"_s, u"D2"_s}, {u"status"_s, 12}}});
             packen(m, u"DAUF.ZIP"_s);
         },
         kDauer, {u"DAUF.ZIP"_s, u"Tabelle auftkopf"_s}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Refused deliveries stay in the folder and would otherwise be found again by the next
        // case.
        for (const QString &d : QDir(import).entryList(QDir::Files))
            QFile::remove(import + d);
        // Cleared before the case is set up, because the batch case queues its answer while it
        // builds the archive.
        interaction().clear();
        f.anlegen();
        importieren(*s, import, {QString::fromUtf16(f.schluessel)});
        ASSERT_FALSE(boxes().isEmpty());
        // Looks at the last box, since the batch case shows its question before the refusal.
        for (const QString &e : f.erwartet)
            EXPECT_TRUE(boxes().last().contains(e)) << boxes().last().toStdString();
        EXPECT_FALSE(boxes().contains(QString::fromUtf16(kAbgeschlossen)));
        EXPECT_EQ(alles(), vorher);
        EXPECT_TRUE(arbeitsordnerUebrig().isEmpty());
    }
}

// Runs each test on both engines, with the engine's name as part of the test name; the child's
// filter relies on the prefix Engines.
INSTANTIATE_TEST_SUITE_P(Engines, Lieferungen, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
