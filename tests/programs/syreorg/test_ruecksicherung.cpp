// Restoring data backups and copying a tenant, on both engines: an old
// installation's xBase tables and this system's data folder restored, the
// schema update bringing an older version up afterwards, the tenant copy
// keeping the own name lines, bad archives refused with nothing changed, a
// second program on the folder refusing the restore, and a restore that dies
// while it builds leaving the live database as it was.

#include "platform/core/clock.h"
#include "platform/db/applock.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"
#include "platform/db/xbase.h"
#include "platform/office/zip.h"
#include "platform/ui/interaction.h"
#include "platform/ui/transienttext.h"
#include "programs/dictionary/vazidodictionary.h"
#include "programs/glutil/glzip.h"
#include "programs/syreorg/datenbankupdate.h"
#include "programs/syreorg/ruecksicherung.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/dbengine.h"
#include "tests/support/environment.h"
#include "tests/support/gleichzeitig.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using namespace vz;
using namespace Qt::StringLiterals;

namespace {

// Prefix of the environment variables between a test and the child process it starts, e.g.
// VAZIDO_RUECKSICHERUNG_KIND for the child's role. Parent and child must build the names from this
// one constant, or the child finds no role and runs as an ordinary test program.
const QString kKind = u"VAZIDO_RUECKSICHERUNG"_s;

// Width and decimals stay 0 for the field types whose calls here leave them out, such as dates and
// memos.
db::FieldDef feld(const char *name, db::FieldType typ, int breite = 0, int dezimalen = 0)
{
    db::FieldDef f;
    f.name = QString::fromLatin1(name);
    f.type = typ;
    f.width = breite;
    f.decimals = dezimalen;
    return f;
}

// An xBase table file with `zeilen`; the records whose `deleted` is set carry the mark.
void xbaseTabelle(const QString &pfad, const QList<db::FieldDef> &felder, const QList<db::RowValues> &zeilen,
                  db::XbaseFamily familie = db::XbaseFamily::VisualFoxPro, int codepage = 1252,
                  const QList<bool> &geloescht = {})
{
    db::XbaseOptions o;
    // The table is written to straight after it is created, so it must not be opened read-only.
    o.readOnly = false;
    auto t = db::XbaseTable::create(pfad, felder, familie, codepage, o);
    ASSERT_TRUE(t.ok()) << t.error().text.toStdString();
    for (int i = 0; i < zeilen.size(); ++i) {
        // The list of marks may be shorter than the rows: a missing entry counts as not deleted.
        // {false, true} marks the second record, and the empty default marks none. A failed ASSERT
        // leaves just this helper; the calling test runs on with the failure recorded.
        auto r = (*t)->append(zeilen[i], geloescht.value(i, false));
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    }
}

// The installation record of an old installation.
void altInfo(const QString &ordner, const QString &name1, const QString &version = u"5.9.100"_s,
             int breite = 50)
{
    // The width of name1 is a parameter so that a file can hold a longer name than the default 50
    // characters. The version defaults to an old one, which gives DatenbankUpdate something to do
    // after the restore.
    xbaseTabelle(QDir(ordner).filePath(u"INFO.DBF"_s),
                 {feld("name1", db::FieldType::Character, breite), feld("name2", db::FieldType::Character, 50),
                  feld("version", db::FieldType::Character, 10), feld("mini", db::FieldType::Memo),
                  feld("jaabdatum", db::FieldType::Date)},
                 {{{u"name1"_s, name1},
                   {u"name2"_s, u"Straßenmeisterei"_s},
                   {u"version"_s, version},
                   {u"mini"_s, u"zentrale=1\r\nmobil=0"_s},
                   {u"jaabdatum"_s, QDate(2025, 12, 31)}}});
}

// Packs the whole content of the folder under bare member names and hands the archive path back,
// so that a case can return the call directly. The default password is the one SetUp puts into
// zip_passwort; a case that passes another one gets an intact archive the restore cannot read.
// EXPECT is used because ASSERT cannot stand in a function that returns a value.
QString packen(const QString &ordner, const QString &archiv, const QString &passwort = u"geheim"_s)
{
    office::ZipAddOptions o;
    o.protection.password = passwort;
    o.names = office::ZipNames::Bare;
    const auto r = office::ZipArchive(archiv).addFiles(QDir(ordner).filePath(u"*"_s), o);
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    return archiv;
}

// Gives each test a live database on the engine of its parameter, with "Bauhof Neu" as name1. That
// name is the marker: if liveName() still returns it after a restore, the live data were not
// replaced.
class RuecksicherungTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override
    {
        VAZIDO_REQUIRE_ENGINE(GetParam());
        ui.install();
        warten.install();
        // The project environment is reached through a global pointer to a member of this fixture,
        // so TearDown has to clear it before the member goes.
        setProjektUmgebung(&env);
        env.set(u"zip_passwort"_s, u"geheim"_s);
        env.set(u"tvtemppfad"_s, temp.path() + u'/');
        live = std::make_unique<test::EngineFolder>(GetParam(), u"rs_live"_s);
        env.set(u"setpath"_s, live->folder() + u'/');
        // A fatal failure in this helper does not end SetUp itself, but googletest then leaves out
        // the test body.
        anlegen(*live, u"Bauhof Neu"_s);
    }
    void TearDown() override
    {
        db::setCurrentSession(nullptr);
        setProjektUmgebung(nullptr);
        // The clock is shared by the whole process, so later tests get the default moment back
        // whatever ran here.
        Clock::setFixed(test::defaultMoment());
    }

    // A database of this system in `ordner` whose installation record names `name1`.
    void anlegen(const test::EngineFolder &ordner, const QString &name1)
    {
        auto db = db::Database::open(ordner.config(), db::OpenMode::Create);
        ASSERT_TRUE(db.ok()) << db.error().text.toStdString();
        ASSERT_TRUE(vazidoCreateDatabase(**db).ok());
        // An UPDATE needs a row to work on, so this relies on vazidoCreateDatabase having put the
        // installation record into info. The version is set to the current one, which sets these
        // databases apart from the old installations built by altInfo.
        sql(ordner.config(), u"UPDATE {info} SET name1 = ?, version = ?"_s, {name1, DatenbankUpdateVersion()});
    }
    // Opens a database and session of its own and drops both on return, so that a restore
    // following the call does not meet a connection left over from this helper.
    void sql(const db::DatabaseConfig &c, const QString &text, const QVariantList &werte = {})
    {
        auto db = db::Database::open(c);
        ASSERT_TRUE(db.ok()) << db.error().text.toStdString();
        auto s = db::Session::create(*db);
        ASSERT_TRUE(s.ok());
        auto r = (*s)->execute(db::Query(text, werte));
        ASSERT_TRUE(r.ok()) << text.toStdString() << ": " << r.error().text.toStdString();
    }
    // Reads from the live database unless another configuration is given. A failure is recorded
    // and yields an empty list, so callers that index with value(0) get an empty value instead of
    // reading past the end.
    QList<QList<QVariant>> zeilen(const QString &text, const db::DatabaseConfig *c = nullptr)
    {
        auto db = db::Database::open(c ? *c : live->config());
        EXPECT_TRUE(db.ok()) << (db.ok() ? "" : db.error().text.toStdString());
        if (!db.ok())
            return {};
        auto s = db::Session::create(*db);
        auto r = (*s)->query(db::Query(text));
        EXPECT_TRUE(r.ok()) << text.toStdString() << ": " << (r.ok() ? "" : r.error().text.toStdString());
        return r.ok() ? r->rows : QList<QList<QVariant>>();
    }
    // Trimmed because a character column may come back padded with blanks. Without a record the
    // result is an empty string, which matches none of the expected names.
    QString liveName() { return zeilen(u"SELECT name1 FROM {info}"_s).value(0).value(0).toString().trimmed(); }

    // Restores into the live database. Without `namen` the name lines of the backup are taken
    // over; with a pair, its two texts become name1 and name2 of the restored installation record.
    Ruecksicherung einlesen(const QString &archiv, std::optional<std::pair<QString, QString>> namen = {})
    {
        Ruecksicherungsauftrag a;
        a.archiv = archiv;
        a.datenbank = live->config();
        a.eigeneNamen = std::move(namen);
        return datensicherungEinlesen(a);
    }

    // What a restore leaves beside the live data: the staged folders (SQLite)
    // or schemas (PostgreSQL), and the work folders of the temporary folder.
    QStringList reste()
    {
        // Hidden entries count too, so a work folder cannot escape the check by its name. The
        // tests must therefore keep their own files out of `temp`.
        QStringList r = QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        if (GetParam() == db::Engine::Sqlite) {
            // Staged SQLite folders are looked for beside the data folder, which is called dat
            // here. The safety copy is a file inside the data folder and so is not taken for a
            // leftover.
            for (const QString &n : QDir(live->dir().path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
                if (n != u"dat"_s)
                    r << n;
        } else {
            // this test's staged schemas only (tests beside it on the same server stage their own)
            const db::DatabaseConfig c = live->config();
            // Without a configured schema the name of the data folder stands in for it. A folder
            // named Abc gives the prefix abc_neu_, in lower case like the schema names it is
            // compared with.
            const QString schema = c.schema.isEmpty() ? QFileInfo(c.dataFolder).fileName() : c.schema;
            const QString praefix = schema.toLower() + u"_neu_"_s;
            // In LIKE an underscore matches any single character, so the query finds more than the
            // staged schemas. The startsWith below makes the exact choice.
            for (const auto &z : zeilen(u"SELECT nspname FROM pg_namespace WHERE nspname LIKE '%_neu_%'"_s))
                if (z.value(0).toString().startsWith(praefix))
                    r << z.value(0).toString();
        }
        return r;
    }

    ui::ScriptedInteraction ui;
    ui::RecordingTransientText warten;
    projektumgebung env;
    // Three folders with separate duties: `temp` is the program's temporary folder and is expected
    // to be empty after a restore, `quelle` holds the old installation to be packed, and `ablage`
    // takes finished archives and copies so that reste() does not count them.
    test::TempDir temp;
    test::TempDir quelle;
    test::TempDir ablage;
    // Created in SetUp and not as a plain member, because the engine is checked first.
    std::unique_ptr<test::EngineFolder> live;
};

TEST_P(RuecksicherungTest, EinAlterDatenbestandWirdAusDenXbaseTabellenAufgebautUndDasUpdateHoltDieSpaltenNach)
{
    // an old installation: two code pages, memos, a binary memo, a deleted
    // record, an exact wide number, an unknown column and table, other files
    altInfo(quelle.path(), u"Bauhof Alt"_s);
    // An empty file is enough to mark the folder as an old installation. The temporary QFile
    // closes at the end of the statement. The member names mix upper and lower case on purpose
    // here, so the restore has to find them regardless of case.
    QFile(quelle.file(u"VAZIDO.DBC"_s)).open(QIODevice::WriteOnly);
    // Differs from the other tables in family and code page, so the umlauts come out right only if
    // the code page is read from each file. altfeld has no column in the new table, and the second
    // record carries the deletion mark.
    xbaseTabelle(quelle.file(u"JAAB.DBF"_s),
                 {feld("jahr", db::FieldType::Numeric, 4), feld("funktion", db::FieldType::Character, 100),
                  feld("altfeld", db::FieldType::Character, 5)},
                 {{{u"jahr"_s, 2024}, {u"funktion"_s, u"Jahresabschluß Ä"_s}, {u"altfeld"_s, u"x"_s}},
                  {{u"jahr"_s, 2025}, {u"funktion"_s, u"gelöscht"_s}}},
                 db::XbaseFamily::FoxPro, 850, {false, true});
    // The length is given because the bytes contain a zero: without it the array would end after
    // the 4 characters of %PDF instead of holding all 7.
    const QByteArray pdf = QByteArray("%PDF\0\x01\xff", 7);
    // 18 digits are more than a double can hold: as a double the number would become
    // 123456789012345680. It is therefore handed over and compared as text.
    xbaseTabelle(quelle.file(u"rechanla.dbf"_s),
                 {feld("rg_nr", db::FieldType::Numeric, 20), feld("datum", db::FieldType::Date),
                  feld("anlage", db::FieldType::MemoBinary)},
                 {{{u"rg_nr"_s, u"123456789012345678"_s}, {u"datum"_s, QDate(2025, 3, 4)}, {u"anlage"_s, pdf}}});
    // A table the dictionary does not know: it must not stop the restore, and the log book has to
    // name it.
    xbaseTabelle(quelle.file(u"fremd.dbf"_s), {feld("x", db::FieldType::Character, 3)}, {{{u"x"_s, u"a"_s}}});
    QFile n(quelle.file(u"notiz.txt"_s));
    ASSERT_TRUE(n.open(QIODevice::WriteOnly));
    n.write("bleibt");
    n.close();
    // A file that must stay behind, in contrast to notiz.txt, which has to reach the live data
    // folder.
    QFile(quelle.file(u"jaab.dmy"_s)).open(QIODevice::WriteOnly);
    const QString archiv = packen(quelle.path(), ablage.file(u"alt_sicherung.zip"_s));

    const Ruecksicherung r = einlesen(archiv);
    ASSERT_TRUE(r.eingelesen) << r.meldung.toStdString();
    EXPECT_TRUE(r.meldung.contains(u"alt_sicherung.zip"_s)) << r.meldung.toStdString();
    // What this text holds depends on the engine: a file path under SQLite, a schema name under
    // PostgreSQL. The branches below open the copy accordingly.
    EXPECT_FALSE(r.sicherungskopie.isEmpty());
    if (GetParam() == db::Engine::Sqlite) {
        EXPECT_TRUE(QFileInfo(r.sicherungskopie).fileName().startsWith(u"vazido.db.vor-ruecksicherung-"_s));
        EXPECT_TRUE(QFileInfo::exists(r.sicherungskopie));
    }
    // the safety copy still holds the replaced data
    if (GetParam() == db::Engine::Sqlite) {
        db::DatabaseConfig k = live->config();
        // A configuration names a folder and not a file, so the copy gets a folder of its own and
        // the name vazido.db before it can be opened.
        QDir kopie(ablage.file(u"kopie"_s));
        kopie.mkpath(u"."_s);
        ASSERT_TRUE(QFile::copy(r.sicherungskopie, kopie.filePath(u"vazido.db"_s)));
        k.dataFolder = kopie.path();
        EXPECT_EQ(zeilen(u"SELECT name1 FROM {info}"_s, &k).value(0).value(0).toString().trimmed(), u"Bauhof Neu"_s);
    } else {
        db::DatabaseConfig k = live->config();
        k.schema = r.sicherungskopie;
        EXPECT_EQ(zeilen(u"SELECT name1 FROM {info}"_s, &k).value(0).value(0).toString().trimmed(), u"Bauhof Neu"_s);
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(live->folder()).filePath(u"jaab.dmy"_s)));
    EXPECT_TRUE(QFileInfo::exists(QDir(live->folder()).filePath(u"notiz.txt"_s)));
    EXPECT_FALSE(QFileInfo::exists(QDir(live->folder()).filePath(u"JAAB.DBF"_s)));
    EXPECT_TRUE(reste().isEmpty()) << reste().join(u' ').toStdString();

    // the update brings the old version up; the columns it adds are there
    const DatenbankUpdateErgebnis u = DatenbankUpdate(live->config());
    EXPECT_TRUE(u.weiter) << u.meldungen.join(u'\n').toStdString();
    // Shows that the restore left the old version in place and the update really had work to do;
    // `weiter` alone would also hold for a database already up to date.
    EXPECT_TRUE(u.geaendert);
    EXPECT_EQ(liveName(), u"Bauhof Alt"_s);
    const auto info = zeilen(u"SELECT name2, mini, version FROM {info}"_s);
    ASSERT_EQ(info.size(), 1);
    EXPECT_EQ(info[0][0].toString().trimmed(), u"Straßenmeisterei"_s);
    EXPECT_EQ(info[0][1].toString(), u"zentrale=1\r\nmobil=0"_s);
    EXPECT_EQ(info[0][2].toString().trimmed(), DatenbankUpdateVersion());
    const auto jaab = zeilen(u"SELECT jahr, funktion, arbtage1 FROM {jaab}"_s);
    ASSERT_EQ(jaab.size(), 1); // the deleted record left out
    EXPECT_EQ(jaab[0][0].toInt(), 2024);
    EXPECT_EQ(jaab[0][1].toString().trimmed(), u"Jahresabschluß Ä"_s);
    // arbtage1 was not in the backup's table, so a value of 0 shows that the column exists now and
    // has its empty value.
    EXPECT_EQ(jaab[0][2].toInt(), 0);
    const auto anla = zeilen(u"SELECT rg_nr, anlage, dateiname FROM {rechanla}"_s);
    ASSERT_EQ(anla.size(), 1);
    EXPECT_EQ(anla[0][0].toString(), u"123456789012345678"_s);
    EXPECT_EQ(anla[0][1].toByteArray(), pdf);
    // the tables the backup lacks are there, empty
    EXPECT_TRUE(zeilen(u"SELECT * FROM {pers}"_s).isEmpty());
    QFile log(QDir(live->folder()).filePath(u"LOGBUCH.BIN"_s));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logText = QString::fromLatin1(log.readAll());
    // Data that find no place in the new tables are left out, but not silently: the column and the
    // table file are both named in the log book.
    EXPECT_TRUE(logText.contains(u"altfeld"_s)) << logText.toStdString();
    EXPECT_TRUE(logText.contains(u"fremd.dbf"_s)) << logText.toStdString();
}

TEST_P(RuecksicherungTest, EinMandantWirdAlsOrdnerDiesesSystemsKopiertUndBehaeltDieEigenenNamenszeilen)
{
    test::EngineFolder fremd(GetParam(), u"rs_mand"_s);
    anlegen(fremd, u"Mandant B"_s);
    sql(fremd.config(), u"INSERT INTO {jaab} (jahr, funktion) VALUES (?, ?)"_s, {2023, u"1 1"_s});
    QFile f(QDir(fremd.folder()).filePath(u"LOGBUCH.BIN"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("alt");
    f.close();
    // The export folder is relative here and is appended to the data folder; the date goes into
    // the name as year, month, day.
    const QString archiv = mandantenArchiv(fremd.folder() + u'/', u"..\\export\\"_s, QDate(2026, 12, 30));
    EXPECT_TRUE(archiv.endsWith(u"..\\export\\MANDANT20261230.zip"_s)) << archiv.toStdString();
    // An absolute export folder replaces the data folder, and the blanks around it are cut off: "
    // /exp/ " with 2 January 2026 gives /exp/MANDANT20260102.zip.
    EXPECT_EQ(mandantenArchiv(u"x/"_s, u" /exp/ "_s, QDate(2026, 1, 2)), u"/exp/MANDANT20260102.zip"_s);

    const QString ziel = ablage.file(u"MANDANT20261230.zip"_s);
    // mandantPacken returns a message, and an empty one means success.
    ASSERT_EQ(mandantPacken(fremd.config(), ziel), QString());
    office::ZipArchive zip(ziel);
    // Expected on both engines: a tenant kept in PostgreSQL also has to yield a member vazido.db,
    // by which the restore recognises a folder of this system.
    EXPECT_TRUE(zip.contains(u"vazido.db"_s));
    EXPECT_TRUE(zip.contains(u"LOGBUCH.BIN"_s));

    const Ruecksicherung r = einlesen(ziel, std::make_pair(u"Eigener Bauhof"_s, u"Test"_s));
    ASSERT_TRUE(r.eingelesen) << r.meldung.toStdString();
    EXPECT_EQ(liveName(), u"Eigener Bauhof"_s);
    EXPECT_EQ(zeilen(u"SELECT name2 FROM {info}"_s).value(0).value(0).toString().trimmed(), u"Test"_s);
    // The row for 2023 exists in the tenant only, so it proves that the data came across although
    // the name lines are the own ones.
    EXPECT_EQ(zeilen(u"SELECT jahr FROM {jaab} WHERE jahr = 2023"_s).size(), 1);
    EXPECT_TRUE(DatenbankUpdate(live->config()).weiter);
    // the tenant's own data stay as they were
    const db::DatabaseConfig fremdConfig = fremd.config();
    EXPECT_EQ(zeilen(u"SELECT name1 FROM {info}"_s, &fremdConfig).value(0).value(0).toString().trimmed(),
              u"Mandant B"_s);
    EXPECT_TRUE(reste().isEmpty()) << reste().join(u' ').toStdString();
}

// Damages a table file: `wie` gets the bytes and the codec's view of it.
using Schaden = std::function<void(QByteArray &, const db::XbaseTable &)>;

TEST_P(RuecksicherungTest, EinArchivDasKeineSicherungIstWirdMitDemMitgliedGenanntUndNichtsAendertSich)
{
    // One bad archive: `bauen` gets an empty folder and the path for the archive and returns the
    // path to restore. `erwartet` need only occur somewhere in the message, so the wording around
    // it may change.
    struct Fall {
        const char *name;
        std::function<QString(const QString &ordner, const QString &archiv)> bauen;
        const char *erwartet; // in the message
    };
    // Builds an old installation that is valid except for what `schaden` does to the bytes of
    // jaab.dbf, so the refusal can come from that damage alone. The damage is done before packing,
    // which keeps the zip itself intact.
    const auto altesArchiv = [this](const QString &ordner, const QString &archiv, const Schaden &schaden) {
        altInfo(ordner, u"Kaputt"_s);
        QFile(QDir(ordner).filePath(u"vazido.dbc"_s)).open(QIODevice::WriteOnly);
        const QString jaab = QDir(ordner).filePath(u"jaab.dbf"_s);
        xbaseTabelle(jaab, {feld("jahr", db::FieldType::Numeric, 4), feld("funktion", db::FieldType::Memo)},
                     {{{u"jahr"_s, 2024}, {u"funktion"_s, u"text"_s}}});
        if (schaden) {
            // The codec opens the table while it is still undamaged, so that a damage function can
            // ask it for field positions.
            auto t = db::XbaseTable::open(jaab);
            EXPECT_TRUE(t.ok());
            QFile f(jaab);
            EXPECT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray b = f.readAll();
            schaden(b, **t);
            // The codec lets go of the file before it is rewritten. Emptying it first matters when
            // the bytes got fewer, as the old tail would otherwise remain. The seek is needed
            // because readAll left the position at the end. Leaving the block closes the file, so
            // packen reads the written bytes.
            t->reset();
            f.resize(0);
            f.seek(0);
            f.write(b);
        }
        return packen(ordner, archiv);
    };
    const std::vector<Fall> faelle = {
        {"kein zip",
         [](const QString &, const QString &archiv) {
             QFile f(archiv);
             f.open(QIODevice::WriteOnly);
             // Starts with the signature of a zip entry, but no directory follows, so a look at
             // the first bytes is not enough to refuse it.
             f.write("PK\x03\x04 kaputt");
             return archiv;
         },
         "kaputt.zip"},
        {"anderes Kennwort",
         [](const QString &ordner, const QString &archiv) {
             altInfo(ordner, u"x"_s);
             QFile(QDir(ordner).filePath(u"vazido.dbc"_s)).open(QIODevice::WriteOnly);
             // The archive is sound and just locked with another password; the message has to name
             // the archive, since no member can be blamed.
             return packen(ordner, archiv, u"anders"_s);
         },
         "kaputt.zip"},
        {"Mitglied mit ..",
         [](const QString &, const QString &archiv) {
             // the zip layer writes no such name: one of the same length, renamed in the bytes
             office::ZipArchive z(archiv);
             z.addData(u"vazido.dbc"_s, "x", glZipSchutz());
             z.addData(u"ab/info.dbf"_s, "x", glZipSchutz());
             QFile f(archiv);
             f.open(QIODevice::ReadWrite);
             QByteArray b = f.readAll();
             // Both names have 11 characters, so the offsets stored in the zip stay right. The
             // replacement changes each occurrence, in the entry's own header as well as in the
             // central directory.
             b.replace("ab/info.dbf", "../info.dbf");
             f.seek(0);
             f.write(b);
             return archiv;
         },
         "../info.dbf"},
        {"Mitglied in einem Ordner",
         [](const QString &, const QString &archiv) {
             office::ZipArchive z(archiv);
             z.addData(u"vazido.dbc"_s, "x", glZipSchutz());
             z.addData(u"sub/info.dbf"_s, "x", glZipSchutz());
             return archiv;
         },
         "sub/info.dbf"},
        {"weder vazido.db noch vazido.dbc",
         [](const QString &ordner, const QString &archiv) {
             // A good info table without the marker file: the table alone must not make the folder
             // count as a backup.
             altInfo(ordner, u"x"_s);
             return packen(ordner, archiv);
         },
         "vazido.dbc"},
        {"ohne info",
         [](const QString &ordner, const QString &archiv) {
             QFile(QDir(ordner).filePath(u"vazido.dbc"_s)).open(QIODevice::WriteOnly);
             xbaseTabelle(QDir(ordner).filePath(u"jaab.dbf"_s), {feld("jahr", db::FieldType::Numeric, 4)}, {});
             return packen(ordner, archiv);
         },
         "info"},
        {"kaputtes vazido.db",
         [](const QString &ordner, const QString &archiv) {
             QFile f(QDir(ordner).filePath(u"vazido.db"_s));
             f.open(QIODevice::WriteOnly);
             // Has the size of a common SQLite page but not the header, so the member is present
             // under the right name and still no database.
             f.write(QByteArray(4096, 'x'));
             f.close();
             return packen(ordner, archiv);
         },
         "vazido.db"},
        {"Tabelle abgeschnitten",
         [&](const QString &o, const QString &a) {
             // Cuts into the only record while the header goes on announcing it.
             return altesArchiv(o, a, [](QByteArray &b, const db::XbaseTable &) { b.chop(8); });
         },
         "jaab.dbf"},
        {"Kopf kaputt",
         [&](const QString &o, const QString &a) {
             // Byte 0 of an xBase file tells its kind, and the codec has to refuse one it does not
             // know.
             return altesArchiv(o, a, [](QByteArray &b, const db::XbaseTable &) { b[0] = char(0x01); });
         },
         "jaab.dbf"},
        {"unbekannte Codepage",
         [&](const QString &o, const QString &a) {
             // Byte 29 holds the code page mark. Guessing on an unknown mark would garble umlauts
             // unnoticed, so a refusal is expected.
             return altesArchiv(o, a, [](QByteArray &b, const db::XbaseTable &) { b[29] = char(0xEE); });
         },
         "jaab.dbf"},
        {"Memozeiger hinter der Datei",
         [&](const QString &o, const QString &a) {
             return altesArchiv(o, a, [](QByteArray &b, const db::XbaseTable &t) {
                 // Bytes 8 and 9 hold the header length, low byte first: 0x68 and 0x01 give 0x68 +
                 // 256 = 360. The first record begins there, and the field's offset within the
                 // record leads to its memo pointer.
                 const int kopf = quint8(b[8]) | (quint8(b[9]) << 8);
                 const int stelle = kopf + t.fields()[t.fieldIndex(u"funktion"_s)].offset;
                 // Three bytes of 0x7f make a block number of at least 8355711 in a little-endian
                 // pointer, far behind the end of the tiny memo file.
                 b[stelle] = char(0x7f);
                 b[stelle + 1] = char(0x7f);
                 b[stelle + 2] = char(0x7f);
             });
         },
         "jaab.dbf"},
        {"Zahl zu breit für die Spalte",
         [](const QString &ordner, const QString &archiv) {
             // the member's field is wider than the table's: the data layer refuses the third record
             altInfo(ordner, u"x"_s);
             QFile(QDir(ordner).filePath(u"vazido.dbc"_s)).open(QIODevice::WriteOnly);
             // The second record is marked deleted, yet the message must say record 3: the number
             // is the position in the file, which a user can look up, and not the count of records
             // taken over.
             xbaseTabelle(QDir(ordner).filePath(u"jaab.dbf"_s), {feld("jahr", db::FieldType::Numeric, 8)},
                          {{{u"jahr"_s, 2024}}, {{u"jahr"_s, 2025}}, {{u"jahr"_s, 123456}}},
                          db::XbaseFamily::VisualFoxPro, 1252, {false, true, false});
             return packen(ordner, archiv);
         },
         "Tabelle jaab, Feld jahr, Satz 3"},
        {"Wert zu lang",
         [](const QString &ordner, const QString &archiv) {
             // The file's field is widened to 80 so that 60 characters are valid in the xBase
             // table; it is the column in the new database that is too narrow.
             altInfo(ordner, QString(60, u'y'), u"5.9.100"_s, 80);
             QFile(QDir(ordner).filePath(u"vazido.dbc"_s)).open(QIODevice::WriteOnly);
             return packen(ordner, archiv);
         },
         "name1"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // A new folder for each case, so that the files of one do not end up in the archive of the
        // next.
        test::TempDir ordner;
        const QString archiv = fall.bauen(ordner.path(), ordner.file(u"kaputt.zip"_s));
        const Ruecksicherung r = einlesen(archiv);
        EXPECT_FALSE(r.eingelesen);
        EXPECT_TRUE(r.meldung.contains(QString::fromUtf8(fall.erwartet))) << r.meldung.toStdString();
        EXPECT_TRUE(r.meldung.contains(u"Es wurde nichts verändert."_s)) << r.meldung.toStdString();
        // The live database is shared by all cases, so each one has to leave it as SetUp made it
        // for the next check to mean anything.
        EXPECT_EQ(liveName(), u"Bauhof Neu"_s);
        EXPECT_TRUE(reste().isEmpty()) << reste().join(u' ').toStdString();
    }
    // The safety copy belongs to a restore that goes through; refused archives must not leave one
    // behind.
    EXPECT_EQ(QDir(live->folder()).entryList({u"vazido.db.vor-*"_s}).size(), 0);
}

TEST_P(RuecksicherungTest, SolangeEinAnderesProgrammDenDatenordnerOffenHatGeschiehtNichts)
{
    test::TempDir ordner;
    altInfo(ordner.path(), u"Bauhof Alt"_s);
    QFile(ordner.file(u"vazido.dbc"_s)).open(QIODevice::WriteOnly);
    const QString archiv = packen(ordner.path(), ordner.file(u"s.zip"_s));

    test::TempDir signal;
    QProcess kind;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(test::datenbankFuerKinder(kKind, GetParam(), live->folder()));
    e.insert(kKind + u"_KIND"_s, u"halten"_s);
    e.insert(kKind + u"_SIGNAL"_s, signal.path());
    kind.setProcessEnvironment(e);
    kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The child is this same program. It never gets as far as a test, because Kind::SetUp ends the
    // process, but the filter must match at least one: googletest sets up its environments only if
    // there is a test to run.
    kind.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=Engines/RuecksicherungTest.*"_s});
    ASSERT_TRUE(kind.waitForStarted(60000));
    QElapsedTimer uhr;
    uhr.start();
    // The file appears once the child has its hold. Restoring earlier could succeed and make the
    // test fail by chance. The time limit ends the wait if the child gives up.
    while (!QFile::exists(signal.file(u"bereit"_s)) && uhr.elapsed() < 60000)
        QThread::msleep(5);
    ASSERT_TRUE(QFile::exists(signal.file(u"bereit"_s)));

    // this program's own shared hold does not stand in the way, the other one does
    auto db = db::Database::open(live->config());
    ASSERT_TRUE(db.ok());
    auto s = db::Session::create(*db);
    // Kept in a variable so that this program holds the folder during both restores below. The
    // first refusal can then be put down to the child, and the second restore has to manage with
    // this hold in place.
    auto eigener = db::takePresence(**s, db::LockMode::Shared);
    ASSERT_TRUE(eigener.ok() && *eigener);
    const Ruecksicherung r = einlesen(archiv);
    EXPECT_FALSE(r.eingelesen);
    EXPECT_EQ(r.meldung, kAndereBenutzer);
    EXPECT_EQ(liveName(), u"Bauhof Neu"_s);
    EXPECT_TRUE(reste().isEmpty()) << reste().join(u' ').toStdString();

    QFile(signal.file(u"ende"_s)).open(QIODevice::WriteOnly);
    // The child's hold ends with its process, so creating the file is not enough: the restore
    // below must wait for the exit. Exit code 0 says that the child did obtain its hold.
    ASSERT_TRUE(kind.waitForFinished(60000));
    EXPECT_EQ(kind.exitCode(), 0);
    // alone now: the restore goes through while this program holds the folder shared
    const Ruecksicherung zwei = einlesen(archiv);
    EXPECT_TRUE(zwei.eingelesen) << zwei.meldung.toStdString();
    // and its hold is shared again: another program may open the folder
    auto noch = db::takePresence(**s, db::LockMode::Shared);
    // A restore needs the folder to itself for a while. If it kept it that way afterwards, this
    // shared request would be refused.
    ASSERT_TRUE(noch.ok() && *noch);
}

TEST_P(RuecksicherungTest, EineRuecksicherungDieBeimAufbauStirbtLaesstDenDatenbestandWieErWar)
{
    test::TempDir ordner;
    altInfo(ordner.path(), u"Bauhof Alt"_s);
    QFile(ordner.file(u"vazido.dbc"_s)).open(QIODevice::WriteOnly);
    const QString archiv = packen(ordner.path(), ordner.file(u"s.zip"_s));

    QProcess kind;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(test::datenbankFuerKinder(kKind, GetParam(), live->folder()));
    e.insert(kKind + u"_KIND"_s, u"sterben"_s);
    e.insert(kKind + u"_ARCHIV"_s, archiv);
    // The child works in the temporary folder of this test, so whatever it leaves there is in the
    // way of the second restore, as after a real crash.
    e.insert(kKind + u"_TEMP"_s, temp.path());
    kind.setProcessEnvironment(e);
    kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    kind.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=Engines/RuecksicherungTest.*"_s});
    ASSERT_TRUE(kind.waitForFinished(120000));
    // 9 comes from the callback just before the switch and from nowhere else. 3 would mean that
    // the child never started its restore, 4 that the restore returned without reaching that
    // point.
    EXPECT_EQ(kind.exitCode(), 9);

    EXPECT_EQ(liveName(), u"Bauhof Neu"_s);
    EXPECT_TRUE(DatenbankUpdate(live->config()).weiter);
    // the next restore is not held up by what the dead one left
    const Ruecksicherung r = einlesen(archiv);
    // Leftovers are not checked for after the crash, since a dead process cannot tidy up. What
    // counts is that they do not block this restore.
    EXPECT_TRUE(r.eingelesen) << r.meldung.toStdString();
    EXPECT_EQ(liveName(), u"Bauhof Alt"_s);
}

TEST_P(RuecksicherungTest, WaehrendEineRuecksicherungDenOrdnerAlleinHatWirdEinAnderesProgrammAbgewiesen)
{
    test::TempDir signal;
    QProcess kind;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(test::datenbankFuerKinder(kKind, GetParam(), live->folder()));
    e.insert(kKind + u"_KIND"_s, u"allein"_s);
    e.insert(kKind + u"_SIGNAL"_s, signal.path());
    kind.setProcessEnvironment(e);
    kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    kind.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=Engines/RuecksicherungTest.*"_s});
    ASSERT_TRUE(kind.waitForStarted(60000));
    QElapsedTimer uhr;
    uhr.start();
    while (!QFile::exists(signal.file(u"bereit"_s)) && uhr.elapsed() < 60000)
        QThread::msleep(5);
    ASSERT_TRUE(QFile::exists(signal.file(u"bereit"_s)));
    auto db = db::Database::open(live->config());
    ASSERT_TRUE(db.ok());
    auto s = db::Session::create(*db);
    auto geteilt = db::takePresence(**s, db::LockMode::Shared);
    // A refused hold is not an error: the call succeeds and its value is false. Both have to be
    // checked, or a broken connection would pass for a refusal.
    ASSERT_TRUE(geteilt.ok());
    EXPECT_FALSE(*geteilt);
    QFile(signal.file(u"ende"_s)).open(QIODevice::WriteOnly);
    ASSERT_TRUE(kind.waitForFinished(60000));
    EXPECT_EQ(kind.exitCode(), 0);
    // The same session asks again after the child's exit, which shows that the refusal left it
    // usable.
    auto danach = db::takePresence(**s, db::LockMode::Shared);
    ASSERT_TRUE(danach.ok());
    EXPECT_TRUE(*danach);
}

// The prefix Engines is part of the filter the tests hand to their child processes; renaming it
// here alone would leave the children without a matching test, and so without their role.
INSTANTIATE_TEST_SUITE_P(Engines, RuecksicherungTest, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres),
                         test::engineName);

// The backup of the lists goes into the lists folder whole, or not at all.
TEST(Listensicherung, DieListenKommenGanzInDenListenordnerOderGarNicht)
{
    ui::ScriptedInteraction ui;
    ui.install();
    projektumgebung env;
    // Without the fixture the test registers its own local environment and has to take it out
    // again at the end, before the variable goes out of scope.
    setProjektUmgebung(&env);
    test::TempDir listen, ablage;
    env.set(u"zip_passwort"_s, u"geheim"_s);
    env.set(u"listenpfad"_s, listen.path() + u'/');
    QFile alt(listen.file(u"std_auft.frx"_s));
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();
    const QString gut = ablage.file(u"listen.zip"_s);
    office::ZipArchive z(gut);
    ASSERT_TRUE(z.addData(u"std_auft.frx"_s, "neu", glZipSchutz()).ok());
    ASSERT_TRUE(z.addData(u"std_auft.frt"_s, "memo", glZipSchutz()).ok());
    const QString fremd = ablage.file(u"fremd.zip"_s);
    // Carries a member of the same name as the existing list, so an import that wrote before
    // checking the password would show up as a changed file.
    ASSERT_TRUE(office::ZipArchive(fremd).addData(u"std_auft.frx"_s, "x", {u"anders"_s, {}}).ok());

    EXPECT_FALSE(listensicherungEinlesen(fremd));
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_TRUE(ui.shown()[0].box.text.contains(u"fremd.zip"_s)) << ui.shown()[0].box.text.toStdString();
    QFile f(listen.file(u"std_auft.frx"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old content must survive the refused archive. An emptied file would be as wrong as a
    // replaced one, hence the comparison of the bytes and not just of the existence.
    EXPECT_EQ(f.readAll(), QByteArray("alt"));
    f.close();
    EXPECT_FALSE(QFileInfo::exists(listen.file(u"std_auft.frt"_s)));

    EXPECT_TRUE(listensicherungEinlesen(gut));
    // Opened afresh after the import, so the new content is read by name even if the file was
    // replaced and not overwritten.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("neu"));
    EXPECT_TRUE(QFileInfo::exists(listen.file(u"std_auft.frt"_s)));
    setProjektUmgebung(nullptr);
}

// The children: "halten" holds the data folder shared ("allein": solely)
// until the parent says "ende"; "sterben" runs a restore and dies when its database is built.
class Kind : public ::testing::Environment {
public:
    // Runs before the first test in each start of this program. Without a role it returns at once
    // and the tests follow; with one it does the child's work and leaves through _exit, so no test
    // runs in a child.
    void SetUp() override
    {
        const QString rolle = qEnvironmentVariable(qPrintable(kKind + u"_KIND"_s));
        if (rolle.isEmpty())
            return;
        const db::DatabaseConfig c = test::kindKonfiguration(kKind);
        // Stays 3 if the role is unknown, the database does not open or the hold is refused. The
        // parent tells these from 0 for a completed hold, 4 for a restore that returned and 9 for
        // the planned death.
        int code = 3;
        if (rolle == u"halten"_s || rolle == u"allein"_s) {
            auto db = db::Database::open(c);
            if (db.ok())
                if (auto s = db::Session::create(*db); s.ok()) {
                    // The hold must stay alive in this scope until the wait is over; it is taken
                    // before the ready file is written, because the parent relies on that order.
                    auto halt = db::takePresence(
                        **s, rolle == u"allein"_s ? db::LockMode::Sole : db::LockMode::Shared);
                    if (halt.ok() && *halt) {
                        const QString signal = qEnvironmentVariable(qPrintable(kKind + u"_SIGNAL"_s));
                        QFile(signal + u"/bereit"_s).open(QIODevice::WriteOnly);
                        QElapsedTimer uhr;
                        uhr.start();
                        // The child has a time limit of its own, so that it does not linger with
                        // the folder held if the parent dies without giving the sign.
                        while (!QFile::exists(signal + u"/ende"_s) && uhr.elapsed() < 60000)
                            QThread::msleep(5);
                        code = 0;
                    }
                }
        } else if (rolle == u"sterben"_s) {
            projektumgebung env;
            // No fixture has run in the child, so it sets up the environment itself: the same
            // password and temporary folder as the parent, and the data folder from the
            // handed-over configuration.
            setProjektUmgebung(&env);
            env.set(u"zip_passwort"_s, u"geheim"_s);
            env.set(u"tvtemppfad"_s, qEnvironmentVariable(qPrintable(kKind + u"_TEMP"_s)) + u'/');
            env.set(u"setpath"_s, c.dataFolder + u'/');
            Ruecksicherungsauftrag a;
            a.archiv = qEnvironmentVariable(qPrintable(kKind + u"_ARCHIV"_s));
            a.datenbank = c;
            // Called when the new database is built but not yet switched in. _exit runs no
            // destructors and no exit handlers, so the staged data stay behind as they would after
            // a crash.
            a.vorDemWechsel = [] { ::_exit(9); };
            datensicherungEinlesen(a);
            code = 4; // not reached
        }
        ::_exit(code);
    }
};
// The variable exists so that the call runs during static initialisation, before main starts the
// tests. googletest takes ownership of the object, so it must not be deleted here.
const auto *const kKindRolle = ::testing::AddGlobalTestEnvironment(new Kind);

} // namespace
