// The hand-over to the outside document archive: processes and documents
// with their keys, the hand-over file byte for byte, the client's job
// strings, the status take-over and the CSV field formatter.

#include "tests/programs/bhtest.h"
#include "tests/programs/hooktest.h"
#include "tests/programs/mtkinder.h"

#include "platform/core/clock.h"
#include "programs/bhutil46/bhdmsarchiv.h"
#include "tests/support/tempdir.h"
#include "tests/support/environment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>

using namespace vz::db;
using vz::test::gleich;

namespace {

// Shared by the child, which draws this many keys, and the parent test, which expects 2 * 15 = 30
// rows from two children.
constexpr int kSchluesselJeKind = 15;

// Draws process keys in a child process, as another workstation does.
int kindZiehtSchluessel(QTextStream &out)
{
    auto s = vz::test::mtKindSitzung();
    if (!s)
        return 1;
    // A child runs no fixture SetUp, so it has to set the session and the project environment
    // itself before the first key is drawn.
    setCurrentSession(s);
    projektumgebung env;
    setProjektUmgebung(&env);
    // Key 0 asks for a new key, and a returned 0 counts as failure and ends the child with exit
    // code 1. The ids carry the child's number, so a leftover row shows which child wrote it.
    for (int i = 0; i < kSchluesselJeKind; ++i)
        if (bhDms_BHVorg_speichern(0, QStringLiteral("K%1-%2").arg(vz::test::mtKindNummer()).arg(i), QString(),
                                   QStringLiteral("1"), QStringLiteral("LS"), QString())
            == 0)
            return 1;
    setProjektUmgebung(nullptr);
    out << "fertig\n";
    return 0;
}

// The role name is what mtKinderLaufen is given below. Nothing reads the pointer; it exists
// because its initialisation registers the role before main runs. GoogleTest takes ownership of
// the object.
[[maybe_unused]] ::testing::Environment *const g_kindRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::MtKindRolle(QStringLiteral("dmsschluessel"), kindZiehtSchluessel));

// Runs the hand-over functions on both engines with a fixed clock, a known user and a temporary
// archive folder. Tests prepare rows and environment values, call a function, then compare tables,
// files, message boxes, log and the client's recorded argument.
class BhDmsArchiv : public vz::test::BhTest {
protected:
    QStringList tabellen() const override { return {QStringLiteral("dmsvorg"), QStringLiteral("dmsdoks")}; }

    void SetUp() override
    {
        BhTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The year decides the process keys: 2026 gives keys from 2600001 upwards. An unfixed
        // clock would break every literal key below.
        vz::Clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(9, 5)));
        env.set(QStringLiteral("user_nr"), QStringLiteral("MEI"));
        // The blanks around both name parts are deliberate: the stored user name is expected as
        // "Meier,Hans", trimmed before joining.
        env.set(QStringLiteral("user_name1"), QStringLiteral("Meier "));
        env.set(QStringLiteral("user_name2"), QStringLiteral(" Hans"));
        // The trailing slash belongs to the value, because file names are appended to the path
        // directly.
        env.set(QStringLiteral("archivpfad"), archiv.path() + u'/');
    }
    void TearDown() override
    {
        // Undone here so that later tests do not run on the fixed time.
        vz::test::restoreTestClock();
        BhTest::TearDown();
    }

    // The caller's copy of one document row as the process form has it.
    Cursor &dokument(const RowValues &werte)
    {
        // Lets a test call this twice: the earlier cursor of that name goes first, and a reference
        // returned before must not be used afterwards.
        form().close(QStringLiteral("curDmsDoks"));
        auto c = form().createCursor(QStringLiteral("curDmsDoks"),
                                     QStringLiteral("PK_VODOKS  I,FK_VORG  I,DOKART  C (35),BETREFF  C (250),"
                                                    "ADRESSAT  C (50),EXTBEL  C (35),DAT_INS  D,DOK_NAME  C (150),"
                                                    "ARCHIV  L"));
        // EXPECT instead of ASSERT, because ASSERT can only be used in functions that return void.
        EXPECT_TRUE(c.ok());
        EXPECT_TRUE((*c)->append(werte).ok());
        return **c;
    }

    // The marker for a file that cannot be opened keeps a missing file apart from an empty one in
    // a failed comparison.
    QByteArray datei(const QString &name) const
    {
        QFile f(archiv.file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }

    // Hand-over files go to one folder, the client script and its output to the other, so the two
    // never mix.
    vz::test::TempDir archiv;
    vz::test::TempDir programme;
};

// The values carry what the hand-over has to clean: trailing blanks, a semicolon and a line break.
// The upper-case extension matters too, since the hand-over name is derived from it. archiv is
// left unset for the tests that need it.
RowValues lieferschein()
{
    return {{QStringLiteral("pk_vodoks"), 7},
            {QStringLiteral("fk_vorg"), 2600003},
            {QStringLiteral("dokart"), QStringLiteral("Lieferschein")},
            {QStringLiteral("betreff"), QStringLiteral("Splitt; Körnung 2/5\r\nLieferung Bauhof ")},
            {QStringLiteral("adressat"), QStringLiteral("Müller Baustoffe ")},
            {QStringLiteral("extbel"), QStringLiteral("LS-4711 ")},
            {QStringLiteral("dat_ins"), QDate(2026, 3, 12)},
            {QStringLiteral("dok_name"), QStringLiteral("ls_4711.PDF ")}};
}

} // namespace

// Covers the three ways to save a process: key 0 draws the next key, an unknown key is created as
// given, a known key is updated. Reading back by id and kind follows on the same rows.
TEST_P(BhDmsArchiv, ProzessschluesselJeJahrUndDieFelderDesProzesses)
{
    env.set(QStringLiteral("akp_vor"), QStringLiteral("0815"));
    env.set(QStringLiteral("gkz"), QStringLiteral("4711"));
    // A row of the previous year that must not influence the numbering: the next key is 2600001,
    // not 2500008.
    speichern(QStringLiteral("dmsvorg"), {{{QStringLiteral("pk_vorg"), 2500007}, {QStringLiteral("id_vorg"), QStringLiteral("99")},
                                           {QStringLiteral("typ"), QStringLiteral("LS")}}});
    EXPECT_EQ(bhDms_BHVorg_speichern(0, QStringLiteral(" 12 "), QStringLiteral("Splitt;\r\nKies"), QStringLiteral("1"),
                                     QStringLiteral("LS"), QStringLiteral("L100")),
              2600001)
        << "the first of a year, past the earlier years' keys";
    EXPECT_EQ(bhDms_BHVorg_speichern(0, QStringLiteral("123"), QString(), QStringLiteral("1"), QStringLiteral("LB"), QString()),
              2600002);
    // Leaves a gap after 2600002 on purpose. The later call with key 0 gives 2600051, so numbering
    // goes on from the highest key of the year and does not fill gaps.
    EXPECT_EQ(bhDms_BHVorg_speichern(2600050, QStringLiteral("50"), QString(), QStringLiteral("1"), QStringLiteral("LB"), QString()),
              2600050)
        << "a key that does not exist is created as given";
    // For an existing key only subject, status and address number are taken over; the id "egal"
    // and the kind "XX" passed here must not reach the row.
    EXPECT_EQ(bhDms_BHVorg_speichern(2600001, QStringLiteral("egal"), QStringLiteral("neu"), QStringLiteral("2"),
                                     QStringLiteral("XX"), QStringLiteral("L200")),
              2600001);
    const Condition erster = gleich("pk_vorg", 2600001);
    const auto feld = [&](const char *name) { return gespeichert(QStringLiteral("dmsvorg"), QString::fromLatin1(name), erster).value(0); };
    EXPECT_EQ(feld("id_vorg").toString().trimmed(), QStringLiteral("12")) << "id and kind stay";
    EXPECT_EQ(feld("typ").toString(), QStringLiteral("LS"));
    EXPECT_EQ(feld("bez").toString().trimmed(), QStringLiteral("neu"));
    EXPECT_EQ(feld("status_bez").toString().trimmed(), QStringLiteral("2"));
    EXPECT_EQ(feld("adrs_nr").toString().trimmed(), QStringLiteral("L200"));
    EXPECT_EQ(feld("akp_vor").toString(), QStringLiteral("0815"));
    EXPECT_EQ(feld("gkz").toString().trimmed(), QStringLiteral("4711"));
    // No argument carries this value or the next one; the save fills them in itself.
    EXPECT_EQ(feld("zdaverf").toString().trimmed(), QStringLiteral("nein"));
    EXPECT_EQ(feld("ausart").toString().trimmed(), QStringLiteral("bewerten"));
    EXPECT_EQ(feld("username").toString().trimmed(), QStringLiteral("Meier,Hans"));
    EXPECT_EQ(gespeichert(QStringLiteral("dmsvorg"), QStringLiteral("bez"), gleich("pk_vorg", 2600002)).value(0).toString().trimmed(),
              QString());
    EXPECT_EQ(bhDms_BHVorg_speichern(0, QStringLiteral("9"), QStringLiteral("a;b"), QStringLiteral("1"), QStringLiteral("LS"), QString()),
              2600051);
    // A semicolon in the subject is stored as a blank.
    EXPECT_EQ(gespeichert(QStringLiteral("dmsvorg"), QStringLiteral("bez"), gleich("pk_vorg", 2600051)).value(0).toString().trimmed(),
              QStringLiteral("a b"));

    // reading by id and kind, exactly
    struct Lesen {
        const char *id;
        const char *typ;
        qint64 schluessel;
    };
    // Blanks around the id are ignored, as " 12" shows, but "1" must not find "12" and "12 3" must
    // not find "123". The kind has to match as well, and 0 means nothing was found.
    const Lesen lesen[] = {{"12", "LS", 2600001}, {" 12", "LS", 2600001}, {"12", "LB", 0}, {"1", "LS", 0},
                           {"123", "LB", 2600002}, {"12 3", "LB", 0}};
    for (const Lesen &l : lesen)
        EXPECT_EQ(bhDms_BHVorg_Lesen(QString::fromLatin1(l.id), QString::fromLatin1(l.typ)), l.schluessel) << l.id << l.typ;
    EXPECT_TRUE(boxes().isEmpty());
}

// The return value is the highest document key after the call, whether or not rows were added, so
// it cannot serve as a count.
TEST_P(BhDmsArchiv, DokumenteJeAdressatUndDasLoeschenEinesProzesses)
{
    // Numbers and names are parallel lists separated by a carriage return and matched by position:
    // L3 belongs to "Dritter". Blanks around an entry are not part of it.
    const QString dreiNr = QStringLiteral("L1\rL2 \r L3");
    const QString dreiNamen = QStringLiteral("Erster\rZweiter\rDritter ");
    EXPECT_EQ(bhDms_BHDOKS_Insert(2600001, QStringLiteral(" 12 "), QStringLiteral("BS"), QStringLiteral("Betreff;1"), dreiNr,
                                  dreiNamen, QStringLiteral("B-1"), QStringLiteral("b.pdf"), true, QDate(2026, 3, 10)),
              3);
    EXPECT_EQ(gespeichert(QStringLiteral("dmsdoks"), QStringLiteral("pk_vodoks")), (QList<QVariant>{1, 2, 3}));
    EXPECT_EQ(gespeichert(QStringLiteral("dmsdoks"), QStringLiteral("adressat"), gleich("pk_vodoks", 3)).value(0).toString().trimmed(),
              QStringLiteral("Dritter"));
    EXPECT_EQ(gespeichert(QStringLiteral("dmsdoks"), QStringLiteral("dokart"), gleich("pk_vodoks", 2)).value(0).toString().trimmed(),
              QStringLiteral("Bestellung"));
    // Nothing in this test supplies a value for akp_dok, and the column then holds four question
    // marks.
    EXPECT_EQ(gespeichert(QStringLiteral("dmsdoks"), QStringLiteral("akp_dok"), gleich("pk_vodoks", 1)).value(0).toString(),
              QStringLiteral("????"));
    // without linsert an addressee the process has for that kind is skipped
    EXPECT_EQ(bhDms_BHDOKS_Insert(2600001, QStringLiteral("12"), QStringLiteral("BS"), QString(), QStringLiteral("L2"),
                                  QStringLiteral("Zweiter"), QString(), QString(), false, QDate(2026, 3, 10)),
              3)
        << "no row added: the highest key";
    // L2 already has a row of kind BS, yet this call adds one, because the skip looks at the kind
    // too. The unknown kind XY is stored as "Sonstige".
    EXPECT_EQ(bhDms_BHDOKS_Insert(2600001, QStringLiteral("12"), QStringLiteral("XY"), QString(), QStringLiteral("L2"),
                                  QStringLiteral("Zweiter"), QString(), QString(), false, QDate(2026, 3, 10)),
              4);
    EXPECT_EQ(gespeichert(QStringLiteral("dmsdoks"), QStringLiteral("dokart"), gleich("pk_vodoks", 4)).value(0).toString().trimmed(),
              QStringLiteral("Sonstige"));
    EXPECT_EQ(bhDms_BHDOKS_Insert(2600001, QStringLiteral("12"), QStringLiteral("LS"), QString(), QString(), QString(),
                                  QString(), QString(), true, QDate()),
              4)
        << "no addressee, no row";

    // the caller's own buffered dmsdoks gets the rows, its save writes them
    Cursor &doks = oeffnen(QStringLiteral("dmsdoks"), QStringLiteral("dmsdoks_1"));
    // The keys 5 and 6 are given out at once, although the rows are still only in the buffer: the
    // table keeps its four rows until glTableUpdate.
    EXPECT_EQ(bhDms_BHDOKS_Insert(2600002, QStringLiteral("13"), QStringLiteral("LS"), QString(), QStringLiteral("L9\rL8"),
                                  QStringLiteral("A\rB"), QString(), QString(), true, QDate(2026, 3, 11)),
              6);
    EXPECT_TRUE(doks.hasChanges());
    EXPECT_EQ(gespeichert(QStringLiteral("dmsdoks"), QStringLiteral("pk_vodoks")).size(), 4);
    ASSERT_TRUE(glTableUpdate(QStringLiteral("dmsdoks")));
    EXPECT_EQ(gespeichert(QStringLiteral("dmsdoks"), QStringLiteral("pk_vodoks"), gleich("fk_vorg", 2600002)),
              (QList<QVariant>{5, 6}));
    form().close(QStringLiteral("dmsdoks"));

    // a process and all its documents go together
    speichern(QStringLiteral("dmsvorg"), {{{QStringLiteral("pk_vorg"), 2600001}}, {{QStringLiteral("pk_vorg"), 2600002}}});
    EXPECT_TRUE(bhDms_BHVorg_Delete(QStringLiteral("2600001")));
    EXPECT_EQ(gespeichert(QStringLiteral("dmsvorg"), QStringLiteral("pk_vorg")), QList<QVariant>{2600002});
    // Documents 1 to 4 belonged to 2600001 and are gone; 5 and 6 of the other process must
    // survive.
    EXPECT_EQ(gespeichert(QStringLiteral("dmsdoks"), QStringLiteral("pk_vodoks")), (QList<QVariant>{5, 6}));
    EXPECT_TRUE(boxes().isEmpty());
}

// Two processes draw keys from the same table at the same time. The row count shows that no save
// was lost, the set that no key was given twice.
TEST_P(BhDmsArchiv, ZweiArbeitsplaetzeZiehenVerschiedeneSchluessel)
{
    // Engine and folder are passed on so that the children work on the database this test reads
    // afterwards.
    vz::test::mtKinderLaufen(QStringLiteral("dmsschluessel"), 2, GetParam(), folder());
    const QList<QVariant> schluessel = gespeichert(QStringLiteral("dmsvorg"), QStringLiteral("pk_vorg"));
    QSet<qint64> verschieden;
    for (const QVariant &v : schluessel)
        verschieden.insert(v.toLongLong());
    EXPECT_EQ(schluessel.size(), 2 * kSchluesselJeKind);
    EXPECT_EQ(verschieden.size(), schluessel.size());
}

// One document cursor goes through the import job, the question about an existing file and the
// scan job. Then come the naming rule and a line of mostly empty fields.
TEST_P(BhDmsArchiv, DieUebergabedateiByteFuerByteUndDieAuftraegeDesClients)
{
    const QString aus = programme.file(QStringLiteral("clink.txt"));
    // This path shows up in the log lines only; what really runs is the script set as
    // clinkprogramm.
    env.set(QStringLiteral("archivprgpfad"), QStringLiteral("C:\\d3\\"));
    env.set(QStringLiteral("clinkprogramm"),
            vz::test::argumentSkript(programme.path(), QStringLiteral("clink"), aus));
    dokument(lieferschein());
    const QString ap = archiv.path() + u'/';

    // The empty name makes the call derive one from dok_name, here ls_4711.CSV. With true the
    // document name in the file is preceded by the archive path; the later calls with false write
    // it bare.
    ASSERT_TRUE(bhDmsd3_CSV(QString(), true, QStringLiteral("IMPORT")));
    // {T} is written literally as three characters. The semicolon and the blank after it give two
    // blanks, the CR LF pair gives just one, and trailing blanks are cut.
    const QByteArray erwartet = QByteArray("2600003{T}Lieferschein{T}Splitt  K\xf6rnung 2/5 Lieferung Bauhof{T}M\xfcller "
                                           "Baustoffe{T}LS-4711{T}12.03.2026{T}MEI{T}")
                                + QFile::encodeName(ap) + "ls_4711.PDF\r\n";
    EXPECT_EQ(datei(QStringLiteral("ls_4711.CSV")), erwartet) << "Windows-1252, CR LF, no separator at the end";
    const QString import = QStringLiteral("Korva{T}Import{T}KorvaD3Import{T}") + ap + QStringLiteral("ls_4711.CSV");
    // The client is a process of its own, so its output has to be awaited before it is read.
    ASSERT_TRUE(vz::test::aufDateiWarten(aus));
    EXPECT_EQ(vz::test::hookAusgabe(aus), QStringList{import}) << "the job string is the one argument";
    EXPECT_EQ(logbuch(), QStringList{QStringLiteral("C:\\d3\\clink.exe ") + import});

    // an existing file: No keeps it and starts nothing; Yes replaces it
    QFile::remove(aus);
    // No makes the call return false, and the log still holds one entry, so no second start took
    // place.
    interaction().answer(vz::ui::Answer::No);
    EXPECT_FALSE(bhDmsd3_CSV(QStringLiteral("ls_4711.CSV"), false, QStringLiteral("SCAN")));
    EXPECT_EQ(datei(QStringLiteral("ls_4711.CSV")), erwartet);
    EXPECT_EQ(logbuch().size(), 1);
    ASSERT_EQ(interaction().shown().size(), 1);
    // No is the default, so confirming the box without looking does not overwrite a file.
    EXPECT_EQ(interaction().shown()[0].box.defaultAnswer, vz::ui::Answer::No);
    interaction().answer(vz::ui::Answer::Yes);
    EXPECT_TRUE(bhDmsd3_CSV(QStringLiteral("ls_4711.CSV"), false, QStringLiteral("SCAN")));
    EXPECT_TRUE(datei(QStringLiteral("ls_4711.CSV")).endsWith("{T}ls_4711.PDF\r\n"));
    // The two jobs order their parts differently: the import ends with the file, the scan has the
    // file before its closing KorvaScan. The entry is the second one because the refused call
    // logged nothing.
    EXPECT_EQ(logbuch().value(1), QStringLiteral("C:\\d3\\clink.exe Korva{T}") + ap + QStringLiteral("ls_4711.CSV{T}KorvaScan"));

    // names of hand-over files, and a line with empty fields
    struct Name {
        const char *dok;
        const char *csv;
    };
    // Only the upper-case extension is replaced; a lower-case one stays and gets .CSV appended.
    // Blanks around the name are removed.
    const Name namen[] = {{"scan.PDF", "scan.CSV"}, {"scan.pdf", "scan.pdf.CSV"}, {" brief ", "brief.CSV"}};
    for (const Name &n : namen)
        EXPECT_EQ(bhDmsDateiname(QString::fromLatin1(n.dok)), QString::fromLatin1(n.csv));
    dokument({{QStringLiteral("fk_vorg"), 5}, {QStringLiteral("dok_name"), QStringLiteral("x.PDF")}});
    // All eight fields keep their place even when empty: seven separators, four empty fields after
    // the process key, and a date of ten characters with only its dots. The user still comes from
    // the environment.
    EXPECT_EQ(bhDmsZeile(false), QStringLiteral("5{T}{T}{T}{T}{T}  .  .    {T}MEI{T}x.PDF")) << "an empty date as the date form writes it";
}

// Row, hand-over file and client job belong together. Each failure case below therefore checks the
// table as well as the return value of -1, and the successful calls return the new document key.
TEST_P(BhDmsArchiv, EinDokumentGehtGanzOderGarNichtAnDasArchiv)
{
    const QString aus = programme.file(QStringLiteral("clink.txt"));
    env.set(QStringLiteral("clinkprogramm"), vz::test::argumentSkript(programme.path(), QStringLiteral("clink"), aus));
    // With key 4 taken, the first hand-over has to return 5.
    speichern(QStringLiteral("dmsdoks"), {{{QStringLiteral("pk_vodoks"), 4}, {QStringLiteral("fk_vorg"), 2600001}}});
    DmsDokument dok;
    dok.vorgang = 2600003;
    dok.id_vorg = QStringLiteral(" 12 ");
    dok.doktyp = QStringLiteral("LS");
    // A separator inside a value becomes one blank, and so does a CR LF pair or a lone CR or LF.
    dok.betreff = QStringLiteral("Lager{T}Lieferschein\r\nBauhof");
    dok.adrs_nr = QStringLiteral("L1");
    // a separator or a line break inside a value would shift the archive's fields
    dok.adressat = QStringLiteral("Müller{T}Baustoffe,Nord\nSüd");
    dok.extbel = QStringLiteral("LS\r4711");
    dok.dok_name = QStringLiteral("C:\\scan\\ls.pdf");
    dok.datum = QDate(2026, 3, 12);
    dok.datei = QStringLiteral("Lieferschein_20260316090500_2600003_001.CSV");
    const QString ap = archiv.path() + u'/';

    EXPECT_EQ(bhDmsDokumentUebergeben(form(), dok), 5);
    // The literal is split after \xfc because a hex escape takes every hex digit that follows, and
    // the d would become part of it.
    EXPECT_EQ(datei(dok.datei), QByteArray("2600003{T}Lieferschein{T}Lager Lieferschein Bauhof{T}M\xfcller Baustoffe,Nord "
                                           "S\xfc" "d{T}LS 4711{T}12.03.2026{T}MEI{T}C:\\scan\\ls.pdf\r\n"));
    EXPECT_EQ(gespeichert(QStringLiteral("dmsdoks"), QStringLiteral("fk_vorg"), gleich("pk_vodoks", 5)), QList<QVariant>{2600003});
    const QString import = QStringLiteral("Korva{T}Import{T}KorvaD3Import{T}") + ap + dok.datei;
    ASSERT_TRUE(vz::test::aufDateiWarten(aus));
    EXPECT_EQ(vz::test::hookAusgabe(aus), QStringList{import}) << "started after the commit, with one argument";
    // Without archivprgpfad the log names the program with no folder before it.
    EXPECT_EQ(logbuch(), QStringList{QStringLiteral("clink.exe ") + import});
    EXPECT_TRUE(boxes().isEmpty());

    // the scan job; an existing file kept (No) records and starts nothing
    QFile::remove(aus);
    dok.scan = true;
    dok.datei = QStringLiteral("Angebot_20260316090500__001.CSV");
    EXPECT_EQ(bhDmsDokumentUebergeben(form(), dok), 6);
    ASSERT_TRUE(vz::test::aufDateiWarten(aus));
    EXPECT_EQ(vz::test::hookAusgabe(aus), QStringList{QStringLiteral("Korva{T}") + ap + dok.datei + QStringLiteral("{T}KorvaScan")});
    QFile::remove(aus);
    // The same file name as in the pass before, so the file exists and the question comes. No must
    // leave neither a row 7 nor a job.
    interaction().answer(vz::ui::Answer::No);
    EXPECT_EQ(bhDmsDokumentUebergeben(form(), dok), -1);
    EXPECT_EQ(gespeichert(QStringLiteral("dmsdoks"), QStringLiteral("pk_vodoks")), (QList<QVariant>{4, 5, 6}));

    // a file that cannot be written leaves no row behind and starts no job
    interaction().clear();
    env.set(QStringLiteral("archivpfad"), archiv.file(QStringLiteral("fehlt")) + u'/');
    dok.datei = QStringLiteral("x.CSV");
    EXPECT_EQ(bhDmsDokumentUebergeben(form(), dok), -1);
    // Only one box: nothing stands at that path, so there is no question before the failure.
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Fehler beim Erstellen der Textdatei: \r\r") + archiv.file(QStringLiteral("fehlt"))
                                   + QStringLiteral("/x.CSV")});
    env.set(QStringLiteral("archivpfad"), ap);
    // the file's place taken by a folder: the write fails inside the level
    ASSERT_TRUE(QDir().mkpath(archiv.file(dok.datei)));
    interaction().clear();
    interaction().answer(vz::ui::Answer::Yes);
    EXPECT_EQ(bhDmsDokumentUebergeben(form(), dok), -1);
    ASSERT_EQ(boxes().size(), 2) << "the question on the file's place, then the failure";
    EXPECT_EQ(boxes()[1], QStringLiteral("Fehler beim Erstellen der Textdatei: \r\r") + ap + dok.datei);
    EXPECT_EQ(gespeichert(QStringLiteral("dmsdoks"), QStringLiteral("pk_vodoks")), (QList<QVariant>{4, 5, 6}));
    // The output was removed before the refused call, so its absence covers all the failed calls
    // since then.
    EXPECT_FALSE(QFileInfo::exists(aus)) << "no job without its file";
    // without an addressee nothing is handed over
    dok.adrs_nr.clear();
    dok.datei = QStringLiteral("y.CSV");
    interaction().clear();
    EXPECT_EQ(bhDmsDokumentUebergeben(form(), dok), -1);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Es muss ein Adressat eingestellt sein!")});
    EXPECT_FALSE(QFileInfo::exists(archiv.file(dok.datei)));
}

TEST_P(BhDmsArchiv, EinFehlenderArchivordnerStartetKeinenAuftrag)
{
    env.set(QStringLiteral("archivpfad"), archiv.file(QStringLiteral("fehlt")) + u'/');
    // Names a program that does not exist; the test expects the call to stop before any start.
    env.set(QStringLiteral("clinkprogramm"), programme.file(QStringLiteral("nie")));
    dokument(lieferschein());
    EXPECT_FALSE(bhDmsd3_CSV(QString(), true, QStringLiteral("IMPORT")));
    const QString text = QStringLiteral("Fehler beim Erstellen der Textdatei: \r\r") + archiv.file(QStringLiteral("fehlt"))
                         + QStringLiteral("/ls_4711.CSV");
    EXPECT_EQ(boxes(), QStringList{text}) << "the client is not started";
    // A single entry, the error itself. A start would have added its command line, as in the test
    // of the hand-over file.
    ASSERT_EQ(logbuch().size(), 1);
    EXPECT_TRUE(logbuch()[0].startsWith(QLatin1String("Fehler beim Erstellen der Textdatei:")));
}

// The form's list is carried over to the table row by row. A row missing there makes the result
// false and gives one message, but does not keep the other rows or files from being handled.
TEST_P(BhDmsArchiv, DieStatusuebernahmeTraegtNamenUndArchivmarkeEinUndUebergibtNeu)
{
    env.set(QStringLiteral("archivvorg"), QStringLiteral("2600003"));
    env.set(QStringLiteral("clinkprogramm"), vz::test::hookSkript(programme.path(), QStringLiteral("clink"), "exit 0"));
    // Only document 7 is in the table. Document 8 exists in the form's list alone and is the one
    // that cannot be updated.
    speichern(QStringLiteral("dmsdoks"), {{{QStringLiteral("pk_vodoks"), 7}, {QStringLiteral("dok_name"), QStringLiteral("alt")}}});
    Cursor &liste = dokument(lieferschein());
    RowValues zweites = lieferschein();
    zweites.insert(QStringLiteral("pk_vodoks"), 8);
    zweites.insert(QStringLiteral("dok_name"), QStringLiteral("ls_4712.PDF"));
    zweites.insert(QStringLiteral("archiv"), true);
    VZ_ASSERT_OK(liste.append(zweites));
    // replace works on the current row, so the list has to go back to the first document before
    // its archive mark is set.
    VZ_ASSERT_OK(liste.go(1));
    VZ_ASSERT_OK(liste.replace(QStringLiteral("archiv"), true));

    EXPECT_FALSE(bhDmsDoksStatusBezUpd());
    EXPECT_EQ(gespeichert(QStringLiteral("dmsdoks"), QStringLiteral("dok_name"), gleich("pk_vodoks", 7)).value(0).toString().trimmed(),
              QStringLiteral("ls_4711.PDF"));
    EXPECT_EQ(gespeichert(QStringLiteral("dmsdoks"), QStringLiteral("archiv"), gleich("pk_vodoks", 7)).value(0).toBool(), true);
    EXPECT_TRUE(QFileInfo::exists(archiv.file(QStringLiteral("ls_4711.CSV"))));
    EXPECT_TRUE(QFileInfo::exists(archiv.file(QStringLiteral("ls_4712.CSV")))) << "a missing row is handed over too";
    const QString text = QStringLiteral("Vorgang: 2600003 - Status der Dokumente Für Archvsystem konnte nicht eingetragen werden.");
    EXPECT_EQ(boxes(), QStringList{text});
    EXPECT_EQ(logbuch().last(), text);
}

// Needs no database, so it is a plain TEST and runs once rather than per engine.
TEST(BhFeldCsv, JeTypDieFormDerExporte)
{
    const QString lang = QString(300, u'a');
    struct Fall {
        QVariant wert;
        QString text;
    };
    // Numbers get two decimals, a comma and no thousands separator; -0.125 is exact in binary and
    // rounds away from zero. In texts a semicolon and a double quote each become a blank, an
    // apostrophe disappears and empty lines are dropped. Lines are joined until the text passes
    // 150 characters: 100 + 1 + 60 = 161, so "rest" is left out. The result is cut at 255.
    const QList<Fall> faelle = {
        {QVariant(true), QStringLiteral("JA")},
        {QVariant(false), QStringLiteral("NEIN")},
        {QVariant(QDate(2026, 3, 5)), QStringLiteral("05.03.2026")},
        {QVariant(42), QStringLiteral("42")},
        {QVariant(qint64(-7)), QStringLiteral("-7")},
        {QVariant(1234.5), QStringLiteral("1234,50")},
        {QVariant(-0.125), QStringLiteral("-0,13")},
        {QVariant(QStringLiteral("  Rohr; \"DN 100\" it's\r\n\r\nzweite Zeile  ")), QStringLiteral("Rohr   DN 100  its zweite Zeile")},
        {QVariant(lang), QString(255, u'a')}, // the first line already passes 150
        {QVariant(QStringLiteral("a\\r\\nb")), QStringLiteral("a  b")},
        {QVariant(QString(100, u'b') + QStringLiteral("\n") + QString(60, u'c') + QStringLiteral("\nrest")),
         QString(100, u'b') + u' ' + QString(60, u'c')},
        {QVariant(QByteArray("x")), QStringLiteral("*****")},
        {QVariant(), QStringLiteral("*****")},
    };
    // An unsupported type and an empty variant both give five asterisks. The value is shortened in
    // the message so that the long cases stay readable.
    for (const Fall &f : faelle)
        EXPECT_EQ(bhfeld_CSV(f.wert), f.text) << f.wert.toString().left(40).toStdString();
}

// Each TEST_P of the fixture runs once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, BhDmsArchiv, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
