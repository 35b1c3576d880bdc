// The scanner batches' reader programs on both engines, played by this test
// binary under a reader's name: call "0" with the new heads (numbered, taken
// once, under the application lock, also from two workstations at once), the
// batch call with the lines of `curScan` and a spreadsheet's path, readers
// missing, timing out or failing, answers refused whole, seeded mutations of
// valid answers, the Opticon reader files and their backups, and the removal
// of checked lines from the scan table.

#include "platform/db/applock.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/xbase.h"
#include "programs/stapelutil/scanleser.h"
#include "tests/programs/gldatentest.h"
#include "tests/programs/hooktest.h"
#include "tests/support/gleichzeitig.h"

#include <QRandomGenerator>
#include <QTextStream>

using namespace vz::db;
using vz::stap::Leseraufruf;
using vz::stap::Leserausgang;
using vz::stap::Leserergebnis;
using vz::stap::Leserkopf;

namespace {

// A Monday; the reader role adds zero to four days to it, so its lines stay within one working
// week.
const QDate kMo(2026, 3, 16);

// curScan as the document reader's batch call sees it (with the spreadsheet's
// path field).
const char *const kCurScanFelder =
    "PERS_NR C (10),PERS_NR2 C (10),PERS_NR3 C (10),PERS_NR4 C (10),PERS_NR5 C (10),DATUM D,AUFT_NR C (20),"
    "AART_NR C (10),KOST_NR C (10),OBJE_NR C (10),AUFTOBJE C (10),STD N (6,2),VONUHR C (5),BISUHR C (5),"
    "DAUER N (6,2),FM1 C (20),FMART1 C (1),FMSTD1 N (6,2),FM2 C (20),FMART2 C (1),FMSTD2 N (6,2),FM3 C (20),"
    "FMART3 C (1),FMSTD3 N (6,2),FM4 C (20),FMART4 C (1),FMSTD4 N (6,2),ZK1 C (10),ZKSTD1 B (2),ZK2 C (10),"
    "ZKSTD2 B (2),ZKT1 C (10),ZKTSTD1 B (2),ZKT2 C (10),ZKTSTD2 B (2),ZKT3 C (10),ZKTSTD3 B (2),ZKT4 C (10),"
    "ZKTSTD4 B (2),TOUR_NR C (10),STAPEL I,DATEI C (254)";

// ---- the test binary as a reader
//
// VAZIDO_LESER_ROLLE: "koepfe" appends a head per key of VAZIDO_LESER_KOEPFE
// ("a;b"; a key "!stapel" sets `stapel` 5, "!status" the status "B"), after
// VAZIDO_LESER_WARTEN ms; "zeilen" appends VAZIDO_LESER_ZEILEN lines of the
// batch of its first argument, with VAZIDO_LESER_DATEI in `datei`; "nichts"
// ends at once; "schlaeft" sleeps; "fehler" ends with status 3. With
// VAZIDO_LESER_MUTATION the answer is then changed by that seed; the file as
// it is left is copied to VAZIDO_LESER_KOPIE. The arguments go to
// VAZIDO_LESER_AUSGABE.

QByteArray dateiBytes(const QString &pfad)
{
    QFile f(pfad);
    // A file that cannot be opened gives the same empty array as an empty one. The callers cope
    // with that: mutieren() leaves short content alone and logbuchVon() returns no lines.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only if the file opened and the full length was accepted by the write.
bool dateiSchreiben(const QString &pfad, const QByteArray &b)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(b) == b.size();
}

// Reads two bytes, low byte first. The casts to unsigned keep a byte of 0x80 or more from becoming
// negative and spoiling the sum.
int le16(const QByteArray &b, int at)
{
    return quint8(b[at]) | (quint8(b[at + 1]) << 8);
}

// Changes a valid exchange file by the seed: bytes of the records or of the
// header, the file cut, the record count, a field's width, the code page
// mark, a date's or a number's characters, a path outside the import folder.
// Answers the kind of mutation.
int mutieren(const QString &pfad, quint32 seed, const QString &wertfeld)
{
    // Seeded from the argument, so the same seed changes the same bytes and a failing case can be
    // repeated from the number in its trace.
    QRandomGenerator r(seed);
    // The remainder chooses the kind, and the test relies on that: seeds 7, 16, 25 and so on
    // always give the path mutation, which must be refused.
    const int art = int(seed % 9);
    QByteArray b = dateiBytes(pfad);
    // Shorter than the fixed part of a table header, so the lengths read below would lie outside
    // the data.
    if (b.size() < 32)
        return art;
    // The header gives its own length at byte 8 and the length of one record at byte 10; record i
    // thus starts at kopf + i * satz.
    const int kopf = le16(b, 8);
    const int satz = le16(b, 10);
    // Finds a field's place within a record by adding up the widths of the fields before it, and
    // hands back its own width through `laenge`. It answers -1 if the table has no such field, and
    // the callers then change nothing.
    const auto feldOffset = [&](const char *name, int &laenge) {
        // the descriptors: 32 bytes each from byte 32, name in the first 11
        int offset = 1;
        for (int at = 32; at + 32 <= kopf && quint8(b[at]) != 0x0D; at += 32) {
            const QByteArray n = b.mid(at, 11);
            laenge = quint8(b[at + 16]);
            // The name must be followed by a zero byte, so a longer field name that merely begins
            // the same way does not match. Case is ignored.
            if (qstrnicmp(n.constData(), name, qstrlen(name)) == 0 && (n.size() <= int(qstrlen(name)) || n[int(qstrlen(name))] == 0))
                return offset;
            offset += laenge;
        }
        return -1;
    };
    switch (art) {
    case 0: // bytes of the records
        // The limit is drawn again on every pass, so between one and six bytes are changed. The
        // size check keeps the draw from an empty range when the file has no record area.
        for (int i = 0; i < 1 + int(r.bounded(6)) && b.size() > kopf; ++i)
            b[kopf + int(r.bounded(b.size() - kopf))] = char(r.bounded(256));
        break;
    case 1: // bytes anywhere, the header too
        for (int i = 0; i < 1 + int(r.bounded(4)); ++i)
            b[int(r.bounded(b.size()))] = char(r.bounded(256));
        break;
    case 2: // cut short
        // The new length is at most one byte less than the old one, so something is always lost,
        // possibly the whole content.
        b.truncate(int(r.bounded(b.size())));
        break;
    case 3: { // the record count
        // Moves the count by -3 to +3 and writes its two low bytes; a shift of 0 leaves the file
        // valid. A count of 2 can become -1, which is stored as 65535, far more records than the
        // file holds.
        const int n = int(quint32(quint8(b[4])) | (quint32(quint8(b[5])) << 8)) + int(r.bounded(7)) - 3;
        b[4] = char(n & 0xff);
        b[5] = char((n >> 8) & 0xff);
        break;
    }
    case 4: { // a field's width
        // Takes off the 32 bytes of the fixed header and one terminating byte: a header of 97
        // bytes gives (97 - 33) / 32 = 2 fields.
        const int felder = (kopf - 33) / 32;
        if (felder > 0)
            b[32 + 32 * int(r.bounded(felder)) + 16] = char(r.bounded(256));
        break;
    }
    case 5: { // the code page mark
        const char marken[] = {0x01, 0x02, 0x03, 0x64, 0x65, 0x66, char(0xC8), char(0xC9), 0x57, 0x7F, char(0xFF)};
        // Byte 29 of the header holds the mark; the records stay as they are and are merely read
        // under another code page.
        b[29] = marken[r.bounded(int(sizeof marken))];
        break;
    }
    case 6: { // a date's characters
        int laenge = 0;
        // The value field tells which table this is: one with `datei` is the scan cursor's with
        // its `datum`; for the other table `dispdat` is looked up.
        const int off = feldOffset(wertfeld == QLatin1String("datei") ? "datum" : "dispdat", laenge);
        // The number of records comes from the file's size, not from the header's count. The lower
        // limit of 1 avoids a division by zero for a record length of 0.
        const int n = b.size() > kopf ? (b.size() - kopf) / std::max(satz, 1) : 0;
        if (off > 0 && n > 0) {
            // Each text has eight characters, the fixed width of a date field, which is what the
            // loop below counts on.
            const char *texte[] = {"2026x3AB", "20261399", "00000000", "99999999", "2026-3-1"};
            const QByteArray t(texte[r.bounded(5)]);
            // Header, whole records before the chosen one, then the field: with a header of 97
            // bytes, records of 20 and offset 1, the second record's field starts at byte 118.
            const int at = kopf + satz * int(r.bounded(n)) + off;
            for (int i = 0; i < 8 && at + i < b.size(); ++i)
                b[at + i] = t[i];
        }
        break;
    }
    case 7: { // a path outside the import folder, or a name with folders
        // Written through the table class and not as raw bytes, so the file stays well formed and
        // the wrong path is the only thing left to refuse.
        XbaseOptions o;
        o.readOnly = false;
        auto t = XbaseTable::open(pfad, o);
        if (!t)
            return art;
        const QStringList pfade = wertfeld == QLatin1String("datei")
            ? QStringList{QStringLiteral("/etc/passwd"), QStringLiteral("../scan.xls"), QStringLiteral("C:\\Daten\\x.xls"),
                          qEnvironmentVariable("VAZIDO_LESER_DATEI") + QStringLiteral("/../../x.xls"),
                          QStringLiteral("a\x01.xls")}
            : QStringList{QStringLiteral("../A.LSV"), QStringLiteral("sub/A.LSV"), QStringLiteral("C:A.LSV"),
                          QStringLiteral("a\tb.LSV")};
        // Record numbers start at 1, hence the 1 added to the draw.
        const Status w = (*t)->write(1 + qint64(r.bounded(quint32((*t)->recordCount()))),
                                     {{wertfeld, pfade[int(r.bounded(pfade.size()))]}});
        // Returns here and does not break out of the switch: `b` still holds the content from
        // before the write, and saving it at the end would undo the path.
        return w.ok() ? art : -1;
    }
    case 8: { // a number's characters
        int laenge = 0;
        const int off = feldOffset(wertfeld == QLatin1String("datei") ? "dauer" : "stapel", laenge);
        const int n = b.size() > kopf ? (b.size() - kopf) / std::max(satz, 1) : 0;
        if (off > 0 && n > 0) {
            const char *texte[] = {"12.3.4", "-.-", "1e99", "ABC", "99999999"};
            const QByteArray t(texte[r.bounded(5)]);
            const int at = kopf + satz * int(r.bounded(n)) + off;
            // Stops at the shorter of field and text, so the neighbouring field is not touched. In
            // `dauer`, six wide, "99999999" leaves six nines and "12.3.4" just fits.
            for (int i = 0; i < std::min<int>(laenge, int(t.size())) && at + i < b.size(); ++i)
                b[at + i] = t[i];
        }
        break;
    }
    }
    return dateiSchreiben(pfad, b) ? art : -1;
}

// The result becomes the exit status of the reader process: 0 for an answer, 3 for the wanted
// failure, 8 for an unknown role and 9 if the exchange table could not be opened or appended to.
int leserRolle(const QString &rolle)
{
    const QStringList args = QCoreApplication::arguments().mid(1);
    // The arguments are written before the role does anything. The file therefore exists even if
    // the reader fails later, and a test can take its absence as proof that the reader was not
    // started.
    if (qEnvironmentVariableIsSet("VAZIDO_LESER_AUSGABE")) {
        QFile aus(qEnvironmentVariable("VAZIDO_LESER_AUSGABE"));
        if (aus.open(QIODevice::WriteOnly | QIODevice::Truncate))
            aus.write(args.join(u'\n').toUtf8() + '\n');
    }
    if (rolle == QLatin1String("nichts"))
        return 0;
    if (rolle == QLatin1String("fehler"))
        return 3;
    if (rolle == QLatin1String("schlaeft")) {
        // Far longer than the 700 ms the test allows, so the caller has to end the process itself.
        QThread::sleep(20);
        return 0;
    }
    // Both calls pass the exchange table as the last argument, "0" with one argument before it and
    // the batch call with four.
    const QString datei = args.value(args.size() - 1);
    {
        // The table lives only inside this block. It has to be closed before the mutation and the
        // copy below work on the file directly.
        XbaseOptions o;
        o.readOnly = false;
        auto t = XbaseTable::open(datei, o);
        if (!t)
            return 9;
        if (rolle == QLatin1String("koepfe")) {
            // Zero if the variable is not set, so the delay applies only to tests that ask for it.
            QThread::msleep(qEnvironmentVariableIntValue("VAZIDO_LESER_WARTEN"));
            // Empty parts are skipped, so "WZ3.LSV;" delivers one head and an unset variable none.
            for (const QString &k : qEnvironmentVariable("VAZIDO_LESER_KOEPFE").split(u';', Qt::SkipEmptyParts)) {
                RowValues r{{QStringLiteral("dateiname"), k},
                            {QStringLiteral("bez"), QStringLiteral("16.03.2026 - Belegleser ") + k},
                            {QStringLiteral("pers_nr"), QStringLiteral("P1")},
                            {QStringLiteral("unit_nr"), QStringLiteral("SCAN1")},
                            {QStringLiteral("status"), QStringLiteral("K")}};
                if (k == QLatin1String("!stapel"))
                    r.insert(QStringLiteral("stapel"), 5);
                if (k == QLatin1String("!status"))
                    r.insert(QStringLiteral("status"), QStringLiteral("B"));
                if (!(*t)->append(r))
                    return 9;
            }
        } else if (rolle == QLatin1String("zeilen")) {
            // The number comes from the command line and not from the environment, so the lines
            // carry the batch that the caller really asked for.
            const int stapel = args.value(0).toInt();
            const int n = qEnvironmentVariableIntValue("VAZIDO_LESER_ZEILEN");
            for (int i = 0; i < n; ++i) {
                RowValues r{{QStringLiteral("stapel"), stapel},
                            {QStringLiteral("datum"), kMo.addDays(i % 5)},
                            {QStringLiteral("auft_nr"), QStringLiteral("A%1").arg(i + 1)},
                            {QStringLiteral("aart_nr"), QStringLiteral("T1")},
                            {QStringLiteral("dauer"), 7.5},
                            {QStringLiteral("vonuhr"), QStringLiteral("07:00")},
                            {QStringLiteral("bisuhr"), QStringLiteral("15:00")},
                            {QStringLiteral("fm1"), QStringLiteral("12")},
                            {QStringLiteral("fmstd1"), 2.25},
                            {QStringLiteral("pers_nr2"), QStringLiteral("P2")}};
                // Without the variable `datei` stays empty, which is how a test plays a reader
                // that names no spreadsheet.
                if (qEnvironmentVariableIsSet("VAZIDO_LESER_DATEI"))
                    r.insert(QStringLiteral("datei"), qEnvironmentVariable("VAZIDO_LESER_DATEI"));
                if (!(*t)->append(r))
                    return 9;
            }
        } else {
            return 8;
        }
    }
    // Runs after the valid answer is complete, so what the caller meets is a good file with a
    // single kind of damage.
    if (qEnvironmentVariableIsSet("VAZIDO_LESER_MUTATION"))
        mutieren(datei, quint32(qEnvironmentVariableIntValue("VAZIDO_LESER_MUTATION")),
                 rolle == QLatin1String("zeilen") ? QStringLiteral("datei") : QStringLiteral("dateiname"));
    if (qEnvironmentVariableIsSet("VAZIDO_LESER_KOPIE")) {
        // QFile::copy does not overwrite. Without the removal the copy of an earlier run would
        // stay, and the test would compare with the wrong answer.
        QFile::remove(qEnvironmentVariable("VAZIDO_LESER_KOPIE"));
        QFile::copy(datei, qEnvironmentVariable("VAZIDO_LESER_KOPIE"));
    }
    return 0;
}

// Turns the process into a reader if the role variable is set. GoogleTest sets up its environments
// before the first test, so a process started as a reader runs none of the tests.
class LeserKind : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString rolle = qEnvironmentVariable("VAZIDO_LESER_ROLLE");
        if (!rolle.isEmpty())
            ::_exit(leserRolle(rolle));
    }
};

// Registered while static objects are built, which is before the tests start. GoogleTest takes
// ownership, so the object is not deleted here.
[[maybe_unused]] ::testing::Environment *const g_leserKind = ::testing::AddGlobalTestEnvironment(new LeserKind);

// Sets the reader's variables for its lifetime.
class Rolle {
public:
    // The variables go into this process's own environment, from which the reader it starts
    // inherits them. The keys are remembered because the map is not kept.
    explicit Rolle(const QMap<QString, QString> &werte) : m_namen(werte.keys())
    {
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            qputenv(qPrintable(it.key()), it.value().toUtf8());
    }
    // Removes the variables and does not restore earlier values, so two objects setting the same
    // key must not be nested.
    ~Rolle()
    {
        for (const QString &n : m_namen)
            qunsetenv(qPrintable(n));
    }
    // A copy would remove the variables at the end of its own life, while the original is still in
    // use.
    Rolle(const Rolle &) = delete;
    Rolle &operator=(const Rolle &) = delete;

private:
    QStringList m_namen;
};

QStringList logbuchVon(const QString &ordner)
{
    const QByteArray all = dateiBytes(ordner + QStringLiteral("/LOGBUCH.BIN"));
    QStringList out;
    // The log consists of records of 252 bytes, of which the first 250 are read as text. An
    // incomplete record at the end is ignored.
    for (qsizetype i = 0; i + 252 <= all.size(); i += 252)
        out.append(QString::fromLatin1(all.mid(i, 250)).trimmed());
    return out;
}

// Gives each test an empty reader folder and import folder, with this binary placed in the first
// under a reader's name, and a call description that a test may change before it runs the reader.
class Scanleser : public vz::test::GlDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = vz::test::dictionaryTables({"mob_scan", "mob_opti"});
        return text.constData();
    }

    void SetUp() override
    {
        GlDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sitzung = &current();
        // Has to exist before a test writes spreadsheets or reader files into it.
        QDir().mkpath(importordner());
        vz::test::hookProgramm(leser.path(), QStringLiteral("scan_pendroth"));
        aufruf.leser = QStringLiteral("scan_pendroth");
        aufruf.ordner = leser.path();
        aufruf.importpfad = importordner();
        // Generous, so that a slow machine does not turn a normal run into a timeout; the timeout
        // case sets its own short value.
        aufruf.wartezeitMs = 30000;
        aufruf.sperrdatei = leser.file(QStringLiteral("belegleser.lck"));
    }

    // Ends with a slash because the tests append file names directly.
    QString importordner() const { return import.path() + u'/'; }

    QStringList log() const { return logbuchVon(folder().folder()); }

    // Rows of a statement, values joined by "|" (texts trimmed).
    QStringList text(const QString &sql)
    {
        // An empty date gives an empty part between the bars, so the number of parts per row stays
        // the same.
        QStringList out;
        auto r = sitzung->query(Query(sql));
        EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().text.toStdString());
        if (r)
            for (const auto &z : r->rows) {
                QStringList teile;
                for (const QVariant &v : z)
                    teile.append(v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString().trimmed());
                out.append(teile.join(u'|'));
            }
        return out;
    }
    QStringList koepfe()
    {
        return text(QStringLiteral("SELECT \"stapel\", \"status\", \"dateiname\", \"pers_nr\" FROM {mob_scan} ORDER BY "
                                   "\"stapel\""));
    }
    // Written straight into the table, without a reader, with status C; heads taken from a reader
    // arrive with K, so the two stay distinguishable.
    void kopf(int stapel, const char *dateiname)
    {
        VZ_ASSERT_OK(sitzung->execute(
            Query(QStringLiteral("INSERT INTO {mob_scan} (\"stapel\", \"status\", \"dateiname\") VALUES (?, 'C', ?)"),
                  {stapel, QString::fromLatin1(dateiname)})));
    }

    // Creates the cursor on first use and returns the same one afterwards, so lines stay in it
    // until scanLeeren() is called.
    Cursor &curScan()
    {
        if (Cursor *c = sitzung->cursor(QStringLiteral("curScan")))
            return *c;
        auto c = sitzung->createCursor(QStringLiteral("curScan"), QString::fromLatin1(kCurScanFelder));
        EXPECT_TRUE(c.ok());
        return **c;
    }
    // The order numbers of curScan's lines.
    QStringList scanzeilen()
    {
        QStringList out;
        Cursor &c = curScan();
        for (Status s = c.first(); s.ok() && !c.eof(); s = c.skip())
            out.append(c.value(QStringLiteral("auft_nr")).toString().trimmed());
        return out;
    }
    void scanLeeren()
    {
        Cursor &c = curScan();
        // The numbers are collected first and removed after the walk, since removing the current
        // row while skipping would disturb the position.
        QList<qint64> n;
        for (Status s = c.first(); s.ok() && !c.eof(); s = c.skip())
            n.append(c.recno());
        if (!n.isEmpty())
            VZ_ASSERT_OK(c.removeRecords(n));
    }

    // Separates two kinds of trouble: an error of the call itself fails the test here, while a
    // refused, locked or failed reader is a normal result that the test judges by `ausgang`.
    Leserergebnis holen()
    {
        auto e = vz::stap::neueStapelHolen(*sitzung, aufruf);
        EXPECT_TRUE(e.ok()) << (e.ok() ? "" : e.error().text.toStdString());
        return e.ok() ? *e : Leserergebnis{};
    }
    Leserergebnis zeilenHolen(const Leserkopf &k)
    {
        // Called for its effect: the cursor must exist before the lines are fetched into it.
        curScan();
        auto e = vz::stap::stapelzeilenHolen(*sitzung, aufruf, k);
        EXPECT_TRUE(e.ok()) << (e.ok() ? "" : e.error().text.toStdString());
        return e.ok() ? *e : Leserergebnis{};
    }

    Session *sitzung = nullptr;
    vz::test::TempDir leser;
    vz::test::TempDir import;
    Leseraufruf aufruf;
};

} // namespace

// ---- call "0"

TEST_P(Scanleser, NeueKoepfeWerdenNummeriertUndJederNurEinmalGenommen)
{
    // Numbers 1 and 7 leave a gap. New heads continue after the highest number, so the first is
    // expected as 8 and not as 2.
    kopf(1, "alt1");
    kopf(7, "alt7");
    const QString aus = leser.file(QStringLiteral("args.txt"));
    {
        Rolle r({{"VAZIDO_LESER_ROLLE", "koepfe"}, {"VAZIDO_LESER_KOEPFE", "b1;b2"}, {"VAZIDO_LESER_AUSGABE", aus}});
        const Leserergebnis e = holen();
        ASSERT_EQ(e.ausgang, Leserausgang::Uebernommen) << e.logzeile.toStdString();
        EXPECT_EQ(e.neueStapel, (QList<qint64>{8, 9}));
        EXPECT_TRUE(e.meldung.isEmpty());
    }
    const QStringList args = vz::test::hookAusgabe(aus);
    // Call "0" passes just these two: the zero in place of a batch number, and the path of the
    // exchange table.
    ASSERT_EQ(args.size(), 2);
    EXPECT_EQ(args[0], QStringLiteral("0"));
    EXPECT_TRUE(args[1].endsWith(QLatin1String("mob_scan.dbf"))) << args[1].toStdString();
    // the same output again with one more head: the known keys are passed over
    {
        Rolle r({{"VAZIDO_LESER_ROLLE", "koepfe"}, {"VAZIDO_LESER_KOEPFE", "b1;b2;alt7;b3"}});
        const Leserergebnis e = holen();
        ASSERT_EQ(e.ausgang, Leserausgang::Uebernommen);
        EXPECT_EQ(e.neueStapel, (QList<qint64>{10}));
        // b1 and b2 were taken by the call before and alt7 was there from the start. None of the
        // three uses up a number, so b3 follows directly with 10.
        EXPECT_EQ(e.uebergangen, 3);
    }
    EXPECT_EQ(koepfe(), (QStringList{"1|C|alt1|", "7|C|alt7|", "8|K|b1|P1", "9|K|b2|P1", "10|K|b3|P1"}));
    // Everything above 7 was taken by the calls, so no row without an import stamp may be left
    // there.
    EXPECT_TRUE(text(QStringLiteral("SELECT \"stapel\" FROM {mob_scan} WHERE \"import_ts\" IS NULL AND \"stapel\" > 7"))
                    .isEmpty());
    // a reader with nothing new
    Rolle r({{"VAZIDO_LESER_ROLLE", "nichts"}});
    // An answer without heads is a success and not a refusal; it just adds nothing.
    const Leserergebnis e = holen();
    EXPECT_EQ(e.ausgang, Leserausgang::Uebernommen);
    EXPECT_TRUE(e.neueStapel.isEmpty());
    EXPECT_EQ(koepfe().size(), 5);
}

TEST_P(Scanleser, LeserDerNichtLaeuftNimmtNichtsUndNenntSich)
{
    struct Fall {
        const char *name;
        const char *rolle;
        Leserausgang ausgang;
        const char *log;
    };
    const QList<Fall> faelle{
        {"scan_fehlt", "koepfe", Leserausgang::NichtGelaufen, "scan_fehlt ist nicht vorhanden!"},
        {"../scan_pendroth", "koepfe", Leserausgang::NichtGelaufen, "sein Name darf keinen Ordner nennen"},
        {"scan_pendroth", "schlaeft", Leserausgang::NichtGelaufen, "nicht geendet und wurde abgebrochen"},
        {"scan_pendroth", "fehler", Leserausgang::NichtGelaufen, "endete mit dem Status 3"},
    };
    // The four cases fail at different stages: no such program, a name with a folder in it, no end
    // within the wait, and an end with an error status. The outcome is the same for all, and the
    // reason is told by the log line.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.name) + " " + f.rolle);
        Rolle r({{"VAZIDO_LESER_ROLLE", f.rolle}, {"VAZIDO_LESER_KOEPFE", "b1"}});
        aufruf.leser = QString::fromLatin1(f.name);
        // 700 ms against the reader's 20 seconds makes sure of the timeout; the others get the
        // normal wait, so they cannot run into it.
        aufruf.wartezeitMs = QLatin1String(f.rolle) == QLatin1String("schlaeft") ? 700 : 30000;
        const Leserergebnis e = holen();
        EXPECT_EQ(e.ausgang, f.ausgang);
        EXPECT_TRUE(e.logzeile.contains(QString::fromLatin1(f.log))) << e.logzeile.toStdString();
        // The user's message names the reader without the folder part, hence the removal before
        // the comparison.
        EXPECT_TRUE(e.meldung.contains(QString::fromLatin1(f.name).remove(QStringLiteral("../"))))
            << e.meldung.toStdString();
        EXPECT_TRUE(log().join(u'\n').contains(QString::fromLatin1(f.log)));
        EXPECT_TRUE(koepfe().isEmpty());
        // the batch call alike: nothing reaches curScan
        const Leserergebnis z = zeilenHolen({3, QStringLiteral("P1"), QStringLiteral("SCAN1"), QStringLiteral("b1")});
        EXPECT_EQ(z.ausgang, f.ausgang);
        EXPECT_TRUE(scanzeilen().isEmpty());
    }
}

TEST_P(Scanleser, EinFalscherKopfLehntDieGanzeAntwortAb)
{
    struct Fall {
        const char *koepfe;
        const char *grund;
    };
    // Every list starts with the good head "gut", so a partial takeover would show up in the
    // table. The text with the control character is split in two because \x01 followed directly by
    // 1 would be read as one longer escape.
    const QList<Fall> faelle{
        {"gut;../oben", "enthält \"..\""},
        {"gut;ordner/b1", "nennt einen Ordner"},
        {"gut;ordner\\b1", "nennt einen Ordner"},
        {"gut;C:b1", "nennt einen Ordner"},
        {"gut;b\x01" "1", "Steuerzeichen"},
        {"gut;gut", "zweimal angegeben"},
        {"gut;!status", "der Status 'B'"},
        {"gut;!stapel", "gehört nicht zu den übergebenen Zeilen"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.koepfe);
        Rolle r({{"VAZIDO_LESER_ROLLE", "koepfe"}, {"VAZIDO_LESER_KOEPFE", QString::fromLatin1(f.koepfe)}});
        const Leserergebnis e = holen();
        EXPECT_EQ(e.ausgang, Leserausgang::Abgelehnt);
        EXPECT_TRUE(e.logzeile.contains(QString::fromUtf8(f.grund))) << e.logzeile.toStdString();
        EXPECT_TRUE(e.meldung.contains(QLatin1String("scan_pendroth"))) << e.meldung.toStdString();
        EXPECT_TRUE(log().join(u'\n').contains(QString::fromUtf8(f.grund)));
        // The good head has to be missing too: the answer is checked as a whole before anything is
        // stored.
        EXPECT_TRUE(koepfe().isEmpty()) << "nothing of a refused answer";
        EXPECT_TRUE(e.neueStapel.isEmpty());
    }
}

TEST_P(Scanleser, AnEinemAnderenArbeitsplatzGehaltenLaeuftDerLeserNicht)
{
    // The test plays the other workstation with its own session. The call below has to find the
    // lock taken all the same.
    auto fremd = ApplicationLock::tryTake(*sitzung, QString(vz::stap::kBelegleserSperre), aufruf.sperrdatei);
    ASSERT_TRUE(fremd.ok());
    // Success alone does not mean that the lock is held; the result can also be empty, namely when
    // someone else has it.
    ASSERT_TRUE(*fremd);
    const QString aus = leser.file(QStringLiteral("args.txt"));
    Rolle r({{"VAZIDO_LESER_ROLLE", "koepfe"}, {"VAZIDO_LESER_KOEPFE", "b1"}, {"VAZIDO_LESER_AUSGABE", aus}});
    EXPECT_EQ(holen().ausgang, Leserausgang::Gesperrt);
    EXPECT_FALSE(QFile::exists(aus)) << "the reader was not run";
    EXPECT_TRUE(koepfe().isEmpty());
    // Gives the lock back, after which the same call goes through. Its number 1 shows that the
    // locked attempt stored nothing.
    fremd->reset();
    EXPECT_EQ(holen().neueStapel, (QList<qint64>{1}));
}

// ---- two workstations at once

const QString kPraefix = QStringLiteral("VZ_SCANLESER");

// A child: runs call "0" twice with a reader that delivers the same two heads
// every time (slowly, so the runs overlap); writes "n <number>" per head
// taken and "gesperrt" when the other had the lock.
int kindHolt(QTextStream &out)
{
    vz::db::DatabaseConfig c = vz::test::kindKonfiguration(kPraefix);
    // Allows a full minute for locks in the database, so that a child waiting for the other one
    // does not fail with a lock error.
    c.lockWaitMs = 60 * 1000;
    auto db = vz::db::Database::open(c);
    if (!db)
        return 2;
    auto s = Session::create(*db);
    if (!s)
        return 2;
    projektumgebung env;
    setProjektUmgebung(&env);
    Leseraufruf a;
    a.leser = QStringLiteral("scan_pendroth");
    a.ordner = qEnvironmentVariable(qPrintable(kPraefix + QStringLiteral("_LESER")));
    // Both children get the same reader folder and so the same lock file, without which they would
    // not exclude each other.
    a.sperrdatei = a.ordner + QStringLiteral("/belegleser.lck");
    a.importpfad = a.ordner;
    // Set in the child's own process, from which the readers it starts inherit them. They must not
    // be set when the child itself is started, or it would take the reader's role at once.
    qputenv("VAZIDO_LESER_ROLLE", "koepfe");
    qputenv("VAZIDO_LESER_KOEPFE", "x1;x2");
    qputenv("VAZIDO_LESER_WARTEN", "300");
    // Comes after all preparation, so the children start fetching together and not one after the
    // other.
    vz::test::kindBereitUndWarten(kPraefix);
    // The second round meets heads that are already stored, its own or the other child's, and must
    // pass over them.
    for (int i = 0; i < 2; ++i) {
        auto e = vz::stap::neueStapelHolen(**s, a);
        if (!e) {
            out << e.error().text << '\n';
            return 1;
        }
        if (e->ausgang == Leserausgang::Gesperrt)
            out << "gesperrt\n";
        for (qint64 n : e->neueStapel)
            out << "n " << n << '\n';
    }
    // The environment object is local to this function, so the global pointer to it has to be
    // cleared before it goes away.
    setProjektUmgebung(nullptr);
    return 0;
}

// Registered after g_leserKind, and environments are set up in that order. A reader started by a
// child may inherit the child's variables as well; it still takes the reader's role first and
// exits there.
[[maybe_unused]] ::testing::Environment *const kKind =
    ::testing::AddGlobalTestEnvironment(new vz::test::KindRolle(kPraefix, kindHolt));

TEST_P(Scanleser, ZweiArbeitsplaetzeNehmenJedenKopfEinmal)
{
    QProcessEnvironment e = vz::test::datenbankFuerKinder(kPraefix, engine(), folder().folder());
    e.insert(kPraefix + QStringLiteral("_LESER"), leser.path());
    // The filter names the instantiation prefix "Engines" at the end of the file; both have to be
    // changed together.
    const QStringList aus = vz::test::gleichzeitigLaufen(kPraefix, 2, QStringLiteral("Engines/Scanleser.*"), e);
    ASSERT_EQ(aus.size(), 2);
    QStringList genommen;
    for (const QString &a : aus)
        for (const QString &z : a.split(u'\n', Qt::SkipEmptyParts))
            if (z.startsWith(QLatin1String("n "))) {
                genommen.append(z);
            } else {
                // Anything else a child prints, such as the text of an error, fails here and not
                // just a wrong number.
                EXPECT_EQ(z, QStringLiteral("gesperrt")) << a.toStdString();
            }
    // Which child gets the heads is left to chance, so the lines are sorted before the comparison.
    genommen.sort();
    // Four calls deliver the same two heads, eight in all, but each may be numbered once.
    EXPECT_EQ(genommen, (QStringList{"n 1", "n 2"})) << aus.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(koepfe(), (QStringList{"1|K|x1|P1", "2|K|x2|P1"}));
}

// ---- the batch call

TEST_P(Scanleser, ZeilenDesStapelsKommenInCurScan)
{
    const QString aus = leser.file(QStringLiteral("args.txt"));
    Rolle r({{"VAZIDO_LESER_ROLLE", "zeilen"}, {"VAZIDO_LESER_ZEILEN", "3"}, {"VAZIDO_LESER_AUSGABE", aus}});
    const Leserergebnis e = zeilenHolen({12, QStringLiteral("P1"), QStringLiteral("SCAN1"), QStringLiteral("b12")});
    ASSERT_EQ(e.ausgang, Leserausgang::Uebernommen) << e.logzeile.toStdString();
    EXPECT_EQ(e.zeilen, 3);
    EXPECT_TRUE(e.datei.isEmpty());
    const QStringList args = vz::test::hookAusgabe(aus);
    ASSERT_EQ(args.size(), 5);
    // The arguments are the batch number followed by the person, the unit and the key of the head,
    // in that order; the table's path comes last.
    EXPECT_EQ(args.mid(0, 4), (QStringList{"12", "P1", "SCAN1", "b12"}));
    EXPECT_TRUE(args[4].endsWith(QLatin1String("curscan.dbf"))) << args[4].toStdString();
    EXPECT_EQ(scanzeilen(), (QStringList{"A1", "A2", "A3"}));
    Cursor &c = curScan();
    EXPECT_FALSE(c.hasChanges()) << "the lines are written, not left pending";
    EXPECT_EQ(c.buffering(), Buffering::None) << "the cursor's buffering as it was";
    VZ_ASSERT_OK(c.first());
    // The first line has i = 0 and therefore the Monday itself; the later ones follow a day apart.
    EXPECT_EQ(c.value(QStringLiteral("datum")).toDate(), kMo);
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("fmstd1")).toDouble(), 2.25);
    // a second call wants the cursor empty
    auto zweit = vz::stap::stapelzeilenHolen(*sitzung, aufruf, {12, {}, {}, {}});
    // Filling a cursor that still has lines is an error of the call, not an outcome of the reader,
    // so the result itself is not ok.
    EXPECT_FALSE(zweit.ok());
}

TEST_P(Scanleser, TabellenstapelNimmtNurEineDateiImImportordner)
{
    // The name contains a blank, so it also shows that the path comes back unchanged.
    const QString drin = importordner() + QStringLiteral("Stapel 12.xlsx");
    dateiSchreiben(drin, "x");
    vz::test::TempDir draussen;
    const QString fremd = draussen.file(QStringLiteral("x.xlsx"));
    dateiSchreiben(fremd, "x");
    // a link in the import folder that leads out of it
    QFile::link(fremd, importordner() + QStringLiteral("link.xlsx"));
    struct Fall {
        QString datei;
        const char *unit;
        QString dateiname;
        bool genommen;
        const char *grund;
    };
    // The unit is compared without regard to case, as the second case shows. A bare file name is
    // refused even though a file of that name is in the import folder, and a link counts by the
    // place it leads to.
    const QList<Fall> faelle{
        {drin, "EXCEL", "b12", true, ""},
        {drin, "excel", "b12", true, ""},
        {fremd, "EXCEL", "b12", false, "liegt nicht unter dem Importordner"},
        {importordner() + QStringLiteral("../x.xlsx"), "EXCEL", "b12", false, "enthält \"..\""},
        {importordner() + QStringLiteral("link.xlsx"), "EXCEL", "b12", false, "liegt nicht unter dem Importordner"},
        {QStringLiteral("Stapel 12.xlsx"), "EXCEL", "b12", false, "liegt nicht unter dem Importordner"},
        {importordner() + QStringLiteral("a\x02.xlsx"), "EXCEL", "b12", false, "Steuerzeichen"},
        {{}, "EXCEL", "b12", false, "keine Datei angegeben"},
        // the head's own name with a folder: the reader is not called
        {drin, "EXCEL", "../b12", false, "enthält \"..\""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.datei.toStdString() + " " + f.dateiname.toStdString());
        // The batch call insists on an empty cursor, so the lines of the case before have to go
        // first.
        scanLeeren();
        QMap<QString, QString> werte{{"VAZIDO_LESER_ROLLE", "zeilen"}, {"VAZIDO_LESER_ZEILEN", "2"}};
        // For the case without a file the variable is left out altogether, so the reader leaves
        // the field empty.
        if (!f.datei.isEmpty())
            werte.insert(QStringLiteral("VAZIDO_LESER_DATEI"), f.datei);
        Rolle r(werte);
        const Leserergebnis e = zeilenHolen({12, QStringLiteral("P1"), QString::fromLatin1(f.unit), f.dateiname});
        if (f.genommen) {
            EXPECT_EQ(e.ausgang, Leserausgang::Uebernommen) << e.logzeile.toStdString();
            EXPECT_EQ(e.datei, drin);
            EXPECT_EQ(scanzeilen().size(), 2);
        } else {
            EXPECT_EQ(e.ausgang, Leserausgang::Abgelehnt);
            EXPECT_TRUE(e.logzeile.contains(QString::fromUtf8(f.grund))) << e.logzeile.toStdString();
            EXPECT_TRUE(log().join(u'\n').contains(QString::fromUtf8(f.grund)));
            EXPECT_TRUE(e.meldung.contains(QLatin1String("scan_pendroth")));
            EXPECT_TRUE(e.datei.isEmpty());
            EXPECT_TRUE(scanzeilen().isEmpty());
        }
    }
    // without the import folder no path is taken
    aufruf.importpfad.clear();
    scanLeeren();
    Rolle r({{"VAZIDO_LESER_ROLLE", "zeilen"}, {"VAZIDO_LESER_ZEILEN", "1"}, {"VAZIDO_LESER_DATEI", drin}});
    EXPECT_EQ(zeilenHolen({12, {}, QStringLiteral("EXCEL"), {}}).ausgang, Leserausgang::Abgelehnt);
}

// ---- answers mutated

// Seeded mutations of valid answers of both calls never crash and are taken
// whole (every record the reader left, none else) or refused whole.
TEST_P(Scanleser, VeraenderteAntwortenWerdenGanzGenommenOderGanzAbgelehnt)
{
    // The reader leaves its mutated table here, which lets the test work out the expected lines
    // from the very file the caller was given.
    const QString kopie = leser.file(QStringLiteral("kopie.dbf"));
    const QString drin = importordner() + QStringLiteral("mappe.xlsx");
    dateiSchreiben(drin, "x");
    int genommen = 0, abgelehnt = 0;
    // Forty-five seeds go five times through the nine kinds, with one to four lines per answer.
    for (quint32 seed = 1; seed <= 45; ++seed) {
        SCOPED_TRACE(seed);
        scanLeeren();
        Rolle r({{"VAZIDO_LESER_ROLLE", "zeilen"},
                 {"VAZIDO_LESER_ZEILEN", QString::number(1 + seed % 4)},
                 {"VAZIDO_LESER_DATEI", drin},
                 {"VAZIDO_LESER_MUTATION", QString::number(seed)},
                 {"VAZIDO_LESER_KOPIE", kopie}});
        const Leserergebnis e = zeilenHolen({4, QStringLiteral("P1"), QStringLiteral("EXCEL"), QStringLiteral("b4")});
        // Holds for five of the seeds. The other kinds may end either way, because a change can
        // hit padding or leave a value that is still valid.
        if (seed % 9 == 7) { // a path outside
            EXPECT_EQ(e.ausgang, Leserausgang::Abgelehnt);
        }
        if (e.ausgang == Leserausgang::Uebernommen) {
            ++genommen;
            auto t = XbaseTable::open(kopie);
            ASSERT_TRUE(t.ok()) << "taken, so it reads";
            auto alle = (*t)->readAll();
            ASSERT_TRUE(alle.ok());
            QStringList erwartet;
            // A changed byte may be a record's deletion mark. Such a record counts as not
            // delivered, so it is left out of the expected lines as well.
            for (const XbaseRecord &rec : *alle)
                if (!rec.deleted)
                    erwartet.append(rec.values[(*t)->fieldIndex(QStringLiteral("auft_nr"))].toString().trimmed());
            EXPECT_EQ(scanzeilen(), erwartet);
            // With no line left there is none to name the spreadsheet, so the path is checked only
            // if something was taken.
            if (!erwartet.isEmpty()) {
                EXPECT_EQ(e.datei, drin);
            }
        } else {
            ++abgelehnt;
            EXPECT_EQ(e.ausgang, Leserausgang::Abgelehnt);
            EXPECT_FALSE(e.logzeile.isEmpty());
            EXPECT_TRUE(e.meldung.contains(QLatin1String("scan_pendroth")));
            EXPECT_TRUE(scanzeilen().isEmpty());
        }
    }
    // Both outcomes have to occur. If all answers were refused, or all taken, the loop would have
    // tested only one half of the rule.
    EXPECT_GT(genommen, 0);
    EXPECT_GT(abgelehnt, 0);

    for (quint32 seed = 1; seed <= 27; ++seed) {
        SCOPED_TRACE(seed);
        // Empties the table so that a refusal can be checked as "no head at all" and the stored
        // heads compared with this one answer.
        VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("DELETE FROM {mob_scan}"))));
        Rolle r({{"VAZIDO_LESER_ROLLE", "koepfe"},
                 {"VAZIDO_LESER_KOEPFE", QStringLiteral("k%1a;k%1b").arg(seed)},
                 {"VAZIDO_LESER_MUTATION", QString::number(seed)},
                 {"VAZIDO_LESER_KOPIE", kopie}});
        const Leserergebnis e = holen();
        if (e.ausgang == Leserausgang::Uebernommen) {
            auto t = XbaseTable::open(kopie);
            ASSERT_TRUE(t.ok());
            auto alle = (*t)->readAll();
            ASSERT_TRUE(alle.ok());
            QStringList erwartet;
            for (const XbaseRecord &rec : *alle)
                if (!rec.deleted)
                    erwartet.append(rec.values[(*t)->fieldIndex(QStringLiteral("dateiname"))].toString().trimmed());
            // Sorted by number, the heads must stand in the order of the reader's records, so the
            // numbering follows the answer.
            QStringList gespeichert = text(QStringLiteral("SELECT \"dateiname\" FROM {mob_scan} ORDER BY \"stapel\""));
            EXPECT_EQ(gespeichert, erwartet);
            EXPECT_EQ(qsizetype(e.neueStapel.size()), erwartet.size());
        } else {
            EXPECT_EQ(e.ausgang, Leserausgang::Abgelehnt);
            EXPECT_TRUE(koepfe().isEmpty());
        }
    }
}

// ---- Opticon reader files

TEST_P(Scanleser, OpticonDateiWirdZuZeilenUndDanachGesichert)
{
    // In this mode a head names a file in the import folder, and taking the head also means
    // reading that file's lines.
    aufruf.opticon = true;
    // Creates a reader file with the given lines. `fremd` stands for a field the takeover is not
    // checked for: it must not get the file refused, and the backup's text shows it. The
    // assertions leave only the lambda.
    const auto lsv = [&](const QString &name, const QList<RowValues> &zeilen) {
        auto t = XbaseTable::create(importordner() + name,
                                    {{QStringLiteral("pers_nr"), FieldType::Character, 10, 0, false},
                                     {QStringLiteral("auft_nr"), FieldType::Character, 20, 0, false},
                                     {QStringLiteral("dispdat"), FieldType::Date, 8, 0, false},
                                     {QStringLiteral("dispanzstd"), FieldType::Numeric, 6, 2, false},
                                     {QStringLiteral("fremd"), FieldType::Character, 5, 0, false}},
                                    XbaseFamily::FoxPro, 1252);
        ASSERT_TRUE(t.ok()) << t.error().text.toStdString();
        for (const RowValues &z : zeilen)
            ASSERT_TRUE((*t)->append(z).ok());
    };
    // The second line has neither date nor hours, so the table is expected to give an empty date
    // and 0 for it.
    lsv(QStringLiteral("WZ1.LSV"), {{{QStringLiteral("pers_nr"), QStringLiteral("P1")},
                                     {QStringLiteral("auft_nr"), QStringLiteral("A1")},
                                     {QStringLiteral("dispdat"), kMo},
                                     {QStringLiteral("dispanzstd"), 7.3}},
                                    {{QStringLiteral("pers_nr"), QStringLiteral("P1")},
                                     {QStringLiteral("auft_nr"), QStringLiteral("A2")},
                                     {QStringLiteral("fremd"), QStringLiteral("xx")}}});
    // A file without records still becomes a batch: it gets number 2 and a backup, but no lines.
    lsv(QStringLiteral("wz2.lsv"), {});
    {
        Rolle r({{"VAZIDO_LESER_ROLLE", "koepfe"}, {"VAZIDO_LESER_KOEPFE", "WZ1.LSV;wz2.lsv"}});
        const Leserergebnis e = holen();
        ASSERT_EQ(e.ausgang, Leserausgang::Uebernommen) << e.logzeile.toStdString();
        EXPECT_EQ(e.neueStapel, (QList<qint64>{1, 2}));
    }
    EXPECT_EQ(text(QStringLiteral("SELECT \"stapel\", \"pers_nr\", \"auft_nr\", \"dispdat\", \"dispanzstd\" FROM "
                                  "{mob_opti} ORDER BY \"auft_nr\"")),
              (QStringList{"1|P1|A1|2026-03-16|7.3", "1|P1|A2||0"}));
    // the files taken are the backups now; the viewer reads them
    EXPECT_FALSE(QFile::exists(importordner() + QStringLiteral("WZ1.LSV")));
    EXPECT_TRUE(QFile::exists(importordner() + QStringLiteral("BAK/WZ1.BAK")));
    // The backup is named in capitals although the reader file was given in small letters.
    EXPECT_TRUE(QFile::exists(importordner() + QStringLiteral("BAK/WZ2.BAK")));
    // Asks in small letters for a file that was delivered in capitals, so the lookup may not
    // depend on case.
    auto b = vz::stap::opticonSicherungLesen(importordner(), QStringLiteral("wz1.lsv"));
    ASSERT_TRUE(b.ok());
    ASSERT_TRUE(b->has_value());
    const QStringList zeilen = (*b)->split(u'\n');
    // One line with the field names and one per record.
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_EQ(zeilen[0], QStringLiteral("pers_nr | auft_nr | dispdat | dispanzstd | fremd"));
    // The empty last field still gets its separator, so the columns of all lines match.
    EXPECT_EQ(zeilen[1], QStringLiteral("P1 | A1 | 16.03.2026 | 7.3 | "));
    {
        // the reader names a file taken before: passed over, not read again
        Rolle r({{"VAZIDO_LESER_ROLLE", "koepfe"}, {"VAZIDO_LESER_KOEPFE", "WZ1.LSV"}});
        const Leserergebnis e = holen();
        EXPECT_EQ(e.ausgang, Leserausgang::Uebernommen) << e.logzeile.toStdString();
        // The head is already known, so it is passed over before its file is looked for; that file
        // has long become a backup, and searching for it would refuse the answer.
        EXPECT_EQ(e.uebergangen, 1);
        EXPECT_TRUE(e.neueStapel.isEmpty());
    }
    // No backup, a name with a folder and an empty name all give a successful call without a
    // value, not an error.
    for (const char *keine : {"fehlt.lsv", "../WZ1.LSV", ""}) {
        auto k = vz::stap::opticonSicherungLesen(importordner(), QString::fromLatin1(keine));
        ASSERT_TRUE(k.ok());
        EXPECT_FALSE(k->has_value()) << keine;
    }

    // a file missing or not readable refuses the whole answer; the good file stays
    lsv(QStringLiteral("WZ3.LSV"), {{{QStringLiteral("auft_nr"), QStringLiteral("A3")}}});
    // Exists but is no table, whereas WZ5.LSV in the list below does not exist at all; both must
    // refuse the answer.
    dateiSchreiben(importordner() + QStringLiteral("WZ4.LSV"), "kaputt");
    // The order of the lists matters: the last one takes WZ3.LSV and thereby shows that the two
    // refusals before it left the file in place and usable.
    for (const char *liste : {"WZ3.LSV;WZ4.LSV", "WZ3.LSV;WZ5.LSV", "WZ3.LSV;"}) {
        SCOPED_TRACE(liste);
        Rolle r({{"VAZIDO_LESER_ROLLE", "koepfe"}, {"VAZIDO_LESER_KOEPFE", QString::fromLatin1(liste)}});
        const Leserergebnis e = holen();
        if (QByteArray(liste).endsWith(';')) {
            // one head only: taken
            EXPECT_EQ(e.ausgang, Leserausgang::Uebernommen);
            continue;
        }
        EXPECT_EQ(e.ausgang, Leserausgang::Abgelehnt);
        EXPECT_TRUE(QFile::exists(importordner() + QStringLiteral("WZ3.LSV")));
        // Still the two heads from the start of the test; WZ3.LSV was fine by itself, but it was
        // refused along with its neighbour.
        EXPECT_EQ(koepfe().size(), 2);
        EXPECT_EQ(text(QStringLiteral("SELECT \"auft_nr\" FROM {mob_opti} WHERE \"auft_nr\" = 'A3'")), QStringList());
    }
    // Number 3 follows directly on 1 and 2, so the refused answers used up no numbers.
    EXPECT_EQ(text(QStringLiteral("SELECT \"stapel\" FROM {mob_opti} WHERE \"auft_nr\" = 'A3'")), QStringList{"3"});
}

// ---- removing checked lines from the scan table

TEST_P(Scanleser, GepruefteZeilenDerScantabelleUeberDieDateisperre)
{
    const QString pfad = importordner() + QStringLiteral("scan_pendroth.dbf");
    {
        auto t = XbaseTable::create(pfad, {{QStringLiteral("stapel"), FieldType::Character, 10, 0, false},
                                           {QStringLiteral("auft_nr"), FieldType::Character, 10, 0, false}});
        ASSERT_TRUE(t.ok());
        // Only an exact "12C", the batch number followed by a capital C, may match, which is true
        // of records 1 and 5. The others differ by a missing or small letter, a leading blank or
        // an extra digit.
        for (const char *s : {"12C", "12", "112C", " 12C", "12C", "12c", "120C"})
            ASSERT_TRUE((*t)->append({{QStringLiteral("stapel"), QString::fromLatin1(s)}}).ok());
    }
    {
        // in use elsewhere: refused, nothing marked
        XbaseOptions o;
        o.readOnly = false;
        // Opened exclusively, the table is held as another program would hold it, until the block
        // ends.
        o.exclusive = true;
        auto fremd = XbaseTable::open(pfad, o);
        ASSERT_TRUE(fremd.ok());
        auto n = vz::stap::deletecheckedscan(importordner(), 12, 50);
        ASSERT_FALSE(n.ok());
        EXPECT_TRUE(n.error().text.contains(QLatin1String("ist im Zugriff"))) << n.error().text.toStdString();
    }
    auto n = vz::stap::deletecheckedscan(importordner(), 12);
    ASSERT_TRUE(n.ok()) << n.error().text.toStdString();
    EXPECT_EQ(*n, 2);
    auto t = XbaseTable::open(pfad);
    ASSERT_TRUE(t.ok());
    auto alle = (*t)->readAll();
    ASSERT_TRUE(alle.ok());
    QStringList geloescht;
    // The lines are marked as deleted and stay in the file, so they can still be read here and the
    // record numbers have not moved.
    for (const XbaseRecord &r : *alle)
        if (r.deleted)
            geloescht.append(QString::number(r.recno));
    EXPECT_EQ(geloescht, (QStringList{"1", "5"}));
}

// The prefix "Engines" is part of the filter with which ZweiArbeitsplaetzeNehmenJedenKopfEinmal
// starts its children.
INSTANTIATE_TEST_SUITE_P(Engines, Scanleser, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
