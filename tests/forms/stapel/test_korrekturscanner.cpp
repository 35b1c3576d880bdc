// The scanner batch correction "Buchungsstapel SCANNER korrigieren" under
// both of its names (vemokoscan: the document reader's batches, vemokoopti:
// the Opticon batches), on both engines, with fake reader programs (this test
// binary under the reader's name): an installation with or without its row,
// a reader missing, failing or timing out, the reader's lock held by another
// workstation, no open heads, loading through the reader and from the
// correction copy, a person missing from the staff table, both modes by
// function right 150, saving and booking only after a check that holds for
// the lines as they stand, discard, and the save question on leaving.

#include "forms/stapel/korrekturscanner.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/applock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/xbase.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "programs/stapelutil/scankorrektur.h"
#include "tests/support/formdatentest.h"
#include "tests/support/tempdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QThread>

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::stap::Scanvariante;
using vz::ui::Answer;

namespace {

// Heads, stored lines and the fake reader's lines share this day, so a batch looks the same
// whether it comes from the reader or from its copy. The texts "16.03.2026" in leserRolle and kopf
// repeat it as literals and have to change along with it.
const QDate kTag(2026, 3, 16); // a Monday

// ---- the fake reader: this binary under the reader's name, playing the role
// VAZIDO_SCANFORM_LESER ("zeilen": call "0" appends the heads of
// VAZIDO_SCANFORM_KOEPFE, the batch call VAZIDO_SCANFORM_ZEILEN lines;
// "fehler": status 3; "schlaeft": 20 seconds). Every call appends its
// arguments (without the exchange) as one line to VAZIDO_SCANFORM_AUSGABE.
int leserRolle(const QString &rolle)
{
    // The last argument is the path of the exchange table. Taking it off leaves what the log is
    // compared with, for example "0" for the heads or "1 P1 SCAN1 bogen1.dat" for batch 1.
    QStringList args = QCoreApplication::arguments().mid(1);
    const QString datei = args.isEmpty() ? QString() : args.takeLast();
    // The call is logged before the role is played, so a reader that fails or sleeps leaves its
    // line too. The opening test counts both of them as having run.
    if (qEnvironmentVariableIsSet("VAZIDO_SCANFORM_AUSGABE")) {
        QFile aus(qEnvironmentVariable("VAZIDO_SCANFORM_AUSGABE"));
        if (aus.open(QIODevice::WriteOnly | QIODevice::Append))
            aus.write(args.join(u' ').toUtf8() + '\n');
    }
    if (rolle == u"fehler")
        return 3;
    if (rolle == u"schlaeft") {
        // Far longer than the 1500 ms the opening test lets the form wait, so the form's timeout
        // is reached well before this call would end.
        QThread::sleep(20);
        return 0;
    }
    // The exchange table is opened for writing because the answer goes back to the form as
    // appended rows.
    vz::db::XbaseOptions o;
    o.readOnly = false;
    auto t = vz::db::XbaseTable::open(datei, o);
    // Status 9 means that the table could not be opened or a row was refused, which keeps it apart
    // from the 3 of the role "fehler".
    if (!t)
        return 9;
    if (args.value(0) == u"0") {
        // Without VAZIDO_SCANFORM_KOEPFE the split of an empty text yields no parts, so the reader
        // ends with 0 and adds no head. Several heads are separated by semicolons.
        for (const QString &k : qEnvironmentVariable("VAZIDO_SCANFORM_KOEPFE").split(u';', Qt::SkipEmptyParts))
            if (!(*t)->append({{u"dateiname"_s, k}, {u"bez"_s, u"16.03.2026 - "_s + k}, {u"pers_nr"_s, u"P1"_s},
                               {u"unit_nr"_s, u"SCAN1"_s}, {u"status"_s, u"K"_s}}))
                return 9;
        return 0;
    }
    // The batch number from the command line is written into the lines, which ties them to the
    // head the form asked for.
    const int stapel = args.value(0).toInt();
    // VAZIDO_SCANFORM_OHNEDATUM: the lines carry no date
    const bool ohneDatum = qEnvironmentVariableIsSet("VAZIDO_SCANFORM_OHNEDATUM");
    // An unset variable counts as 0, which gives a successful call without lines. With the value 2
    // the batch gets two equal lines of 2 hours each, 07:00 to 09:00, for P1 with P2 as second
    // person.
    for (int i = 0; i < qEnvironmentVariableIntValue("VAZIDO_SCANFORM_ZEILEN"); ++i) {
        vz::db::RowValues z{{u"stapel"_s, stapel},       {u"auft_nr"_s, u"A1"_s},       {u"aart_nr"_s, u"T1"_s},
                            {u"std"_s, 2.0},             {u"dauer"_s, 2.0},             {u"vonuhr"_s, u"07:00"_s},
                            {u"bisuhr"_s, u"09:00"_s},   {u"pers_nr"_s, u"P1"_s},       {u"pers_nr2"_s, u"P2"_s}};
        // The column is left out of the row instead of being given an invalid date, so the line
        // arrives with the field unfilled.
        if (!ohneDatum)
            z.insert(u"datum"_s, kTag);
        if (!(*t)->append(z))
            return 9;
    }
    return 0;
}

// Turns this test binary into the reader when it is started with a role. GoogleTest runs
// environments before the first test, so the child plays its role and ends without reaching a
// test. In the test process itself the variable is still unset at that moment, because Rolle sets
// it later, inside the test bodies.
class ScanformLeser : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString rolle = qEnvironmentVariable("VAZIDO_SCANFORM_LESER");
        // The role's return value becomes the exit status the form sees. _exit ends the process at
        // once, without static destructors or exit handlers. A started reader without a role would
        // go on and run the test suite.
        if (!rolle.isEmpty())
            ::_exit(leserRolle(rolle));
    }
};

// The registration has to happen during static initialisation, before the tests are started.
// GoogleTest owns the environment and deletes it; the pointer exists just to hold the result of
// the call.
[[maybe_unused]] ::testing::Environment *const g_scanformLeser = ::testing::AddGlobalTestEnvironment(new ScanformLeser);

// Sets the reader's variables for its lifetime.
class Rolle {
public:
    // Changes the environment of the test process, from which the started reader inherits it. An
    // object must therefore exist before the form opens, since opening already calls the reader.
    // The names are kept for the destructor.
    explicit Rolle(const QMap<QString, QString> &werte) : m_namen(werte.keys())
    {
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            qputenv(qPrintable(it.key()), it.value().toUtf8());
    }
    // The variables are removed, not set back to an earlier value. That way a line count or a
    // missing date from one pass does not reach the reader of the next; two living objects with
    // the same name would disturb each other.
    ~Rolle()
    {
        for (const QString &n : m_namen)
            qunsetenv(qPrintable(n));
    }
    // A copy would remove the variables when it dies, while the original still needs them.
    Rolle(const Rolle &) = delete;
    Rolle &operator=(const Rolle &) = delete;

private:
    QStringList m_namen;
};

// One variant: its form, its installation and its reader.
struct Variante {
    Scanvariante variante;
    const char *name;
    // The installation's key, which einrichten puts into the variable plz. The form looks up its
    // row of the rule table by it.
    const char *plz;
    // The file name under which the reader must lie in the readers' folder; it also appears in the
    // message when the reader has not run.
    const char *leser;
    // The complete box text. It is compared character by character, including its spelling and the
    // closing line break.
    const char *keineStapel;
};
// The order matters: tests take index 0 as the document reader and index 1 as the Opticon variant.
const Variante kVarianten[] = {
    {Scanvariante::Belegleser, "vemokoscan", "106", "scan_pendroth", "Es sind keine Buchungstapel vorhanden"},
    {Scanvariante::Opticon, "vemokoopti", "134", "scan_kirrow", "Es sind keine Buchunstapel vorhanden!\n"},
};

vz::db::RowValues kopf(qint64 stapel, const char *status, const char *pers = "P1", const char *editor = "")
{
    // Number, person, device and file name come back as the arguments of the batch call: kopf(1,
    // "K") leads to "1 P1 SCAN1 bogen1.dat". With an editor given, edit_time supplies the day in
    // "(Letzte Änderung: U3 am 17.03.2026)"; without one the form is expected to show no such
    // text.
    return {{u"stapel"_s, stapel},
            {u"bez"_s, u"16.03.2026 - Bogen %1"_s.arg(stapel)},
            {u"dispdat"_s, kTag},
            {u"unit_nr"_s, u"SCAN1"_s},
            {u"pers_nr"_s, QString::fromLatin1(pers)},
            {u"firm_nr"_s, u"W1"_s},
            {u"status"_s, QString::fromLatin1(status)},
            {u"dateiname"_s, u"bogen%1.dat"_s.arg(stapel)},
            {u"editor"_s, QString::fromLatin1(editor)},
            {u"edit_time"_s, QDateTime(QDate(2026, 3, 17), QTime(8, 0))}};
}

// A line of batch `stapel` as `curStapel` (and `mob_korr`, `mob_opti`) hold it.
vz::db::RowValues zeile(qint64 stapel, const char *auft = "A1", const char *text = "")
{
    // These are the form's column names. The reader's exchange table calls the same things std,
    // vonuhr, bisuhr and datum, so a line read and a line from the copy reach the cursor by
    // different ways but with equal values.
    vz::db::RowValues z{{u"stapel"_s, stapel},        {u"auft_nr"_s, QString::fromLatin1(auft)},
                        {u"aart_nr"_s, u"T1"_s},       {u"dispdat"_s, kTag},
                        {u"dispanzstd"_s, 2.0},        {u"dispvonuhr"_s, u"07:00"_s},
                        {u"dispbisuhr"_s, u"09:00"_s}, {u"pers_nr"_s, u"P1"_s},
                        {u"pers_nr2"_s, u"P2"_s}};
    // Without a text the column stays out of the row. Such a line is expected to show the text of
    // order A1, "Straßenreinigung", after loading.
    if (text[0])
        z.insert(u"auft_text"_s, QString::fromUtf8(text));
    return z;
}

// Heads 1 K (no copy; Opticon: one read line), 2 C corrected by U3 (a copy of
// two lines), 3 K of a person missing from the staff table (one read line).
class KorrekturScannerTest : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // The function returns a bare pointer into this array, so the array is static and stays
        // alive after the call.
        static const QByteArray text = dictionaryTables(
            {"glprog", "zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla",
             "pers", "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "lobe", "aart", "auftdisp",
             "auftpers", "auftfuma", "auftarti", "auftrech", "fumakost", "auftkopf", "auftplan", "auft", "arti",
             "artibest", "fuma", "fumavesa", "obje", "kost", "strasse", "ortsteil", "firm", "karb", "tourkopf",
             "mob_unit", "mob_scan", "mob_korr", "mob_opti", "mob_tour"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        // The seeds are chosen so that the source of a batch can be told from its lines. Batch 2
        // has two copy lines with the text "kopiert" and no line in mob_opti; batches 1 and 3 have
        // one line each in mob_opti and no copy. Head 3 names P9, who is not among the staff P1
        // and P2.
        return {{u"mob_scan"_s, {kopf(1, "K"), kopf(2, "C", "P1", "U3"), kopf(3, "K", "P9")}},
                {u"mob_korr"_s, {zeile(2, "A1", "kopiert"), zeile(2, "A1", "kopiert")}},
                {u"mob_opti"_s, {zeile(1), zeile(3)}},
                {u"info"_s, {{{u"pvondat"_s, QDate(2026, 1, 1)}}}},
                {u"firm"_s, {{{u"firm_nr"_s, u"W1"_s}, {u"bez"_s, u"Bauhof"_s}}}},
                {u"pers"_s,
                 {{{u"pers_nr"_s, u"P1"_s}, {u"name1"_s, u"Adler"_s}, {u"name2"_s, u"Anna"_s}, {u"ogr3"_s, u"W1"_s}},
                  {{u"pers_nr"_s, u"P2"_s}, {u"name1"_s, u"Berg"_s}, {u"name2"_s, u"Bernd"_s}, {u"ogr3"_s, u"W1"_s}}}},
                {u"lobe"_s,
                 {{{u"typ"_s, 1}, {u"pers_nr"_s, u"P1"_s}, {u"giltab"_s, QDate(2020, 1, 1)}, {u"ewert"_s, 40.0}},
                  {{u"typ"_s, 1}, {u"pers_nr"_s, u"P2"_s}, {u"giltab"_s, QDate(2020, 1, 1)}, {u"ewert"_s, 30.0}}}},
                {u"aart"_s, {{{u"aart_nr"_s, u"T1"_s}, {u"bez"_s, u"Reinigen"_s}}}},
                {u"auftkopf"_s, {{{u"auft_nr"_s, u"A1"_s}, {u"status"_s, 2}, {u"wiesatz"_s, 1},
                                  {u"auft_text"_s, u"Straßenreinigung"_s}, {u"aart_nr"_s, u"T1"_s},
                                  {u"firm_nr"_s, u"W1"_s}}}}};
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or a fatal failure in the base's SetUp returns from that function alone. Without
        // this test the lines below would work on a database that was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The registry holds a pointer to a member of this fixture, so TearDown has to take it
        // back before the fixture is destroyed.
        vz::ui::setFormRunner(&runner);
        // The star grants the function rights, right 150 among them, so tests run in booking mode
        // unless they empty this variable.
        env.set(u"rechtefunk"_s, u"*"_s);
        env.set(u"User_Firm_nr"_s, u"*"_s);
        env.set(u"kost"_s, u"0"_s);
        env.set(u"mwst"_s, u"19"_s);
        env.set(u"zkto_saldo2"_s, QString());
        env.set(u"VEAUFTFFEingabeInStundenMinuten"_s, u"0"_s);
        // The form looks for its reader in this folder. hookProgramm puts the fake one there, and
        // removing the link makes the reader missing.
        env.set(u"fxppfad"_s, leser.path() + u'/');
        env.set(u"MobilImportPfad"_s, ablage.path() + u'/');
        // Just the path is fixed here. The file comes into being with the reader's first call, so
        // its absence means that no reader ran.
        ausgabe = leser.file(u"aufrufe.txt"_s);
        for (const Variante &v : kVarianten)
            hookProgramm(QString::fromLatin1(v.leser));
        korrekturScannerAnmelden();
        // Stands for the batch choice: it notes the arguments and hands over the next entry of
        // wahlen in ToAwKey, where the form fetches it. Once the list is used up it answers with
        // an empty key, which means no batch chosen and ends a run after booking or after the last
        // line.
        vz::kl::formAnmelden(u"tostapkoscan"_s, [this](const QVariantList &a) {
            auswahlAufrufe.append(a);
            env.set(u"ToAwKey"_s, wahlen.isEmpty() ? QString() : wahlen.takeFirst());
        });
        // Stands for the person selection and gives the same answer at each call. An empty
        // personWahl means the clerk left it without choosing.
        vz::kl::formAnmelden(u"topersawneu"_s, [this](const QVariantList &a) {
            personAufrufe.append(a);
            env.set(u"ToAwKey"_s, personWahl);
        });
    }
    void TearDown() override
    {
        // The registered functions capture this fixture, while the registry outlives it.
        // Overwriting the names with empty functions keeps a later test from calling into a
        // destroyed object.
        for (const char *n : {"vemokoscan", "vemokoopti", "tostapkoscan", "topersawneu"})
            vz::kl::formAnmelden(QString::fromLatin1(n), {});
        vz::ui::setFormRunner(nullptr);
        FormDatenTest::TearDown();
    }

    // The reader `name` is this binary in the readers' folder.
    void hookProgramm(const QString &name)
    {
        // QFile::link does not replace an existing entry, so calling this again for a reader that
        // is already there changes nothing.
        QFile::link(QCoreApplication::applicationFilePath(), leser.file(name));
    }
    void einrichten(const Variante &v)
    {
        // SetUp runs once per test, but most tests loop over variants and cases, so what the last
        // pass recorded is cleared here. Database contents, rights, wahlen and personWahl are left
        // alone; a test that changes them sets them again itself. A different plz has to be set
        // after this call.
        env.set(u"plz"_s, QString::fromLatin1(v.plz));
        interaction().clear();
        auswahlAufrufe.clear();
        personAufrufe.clear();
        QFile::remove(ausgabe);
    }
    // The reader's calls, one line of arguments each.
    QStringList aufrufe() const
    {
        QFile f(ausgabe);
        // No file yet means no call, which the tests compare as an empty list.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QList<QList<QVariant>> gespeichert(const QString &sql, const QVariantList &werte = {})
    {
        // Asks the database tables and not the form's cursor, so an unsaved correction does not
        // show up here. A failed query marks the test as failed and gives an empty list, which
        // lets the callers go on with default values.
        auto r = programm->query(vz::db::Query(sql, werte));
        EXPECT_TRUE(r.ok()) << sql.toStdString();
        return r ? r->rows : QList<QList<QVariant>>{};
    }
    QString kopfstatus(qint64 nr)
    {
        const auto z = gespeichert(u"SELECT \"status\" FROM {mob_scan} WHERE \"stapel\" = ?"_s, {nr});
        // The mark "<weg>" keeps a head that no longer exists apart from one with an empty status.
        // The trim removes the padding of a fixed-width column.
        return z.isEmpty() ? u"<weg>"_s : z.front().front().toString().trimmed();
    }
    int zahl(const QString &sql, const QVariantList &werte = {})
    {
        // An empty result gives 0 through the two value(0) calls, the same as a count of nothing.
        return gespeichert(sql, werte).value(0).value(0).toInt();
    }
    static vz::db::Cursor *zeilen(KorrekturScanner &f)
    {
        // The lines as the form holds them, with unsaved corrections. The cursor belongs to the
        // form's data session and must not be used after the form is gone.
        return f.datensitzung()->cursor(QString(vz::stap::kCurScanStapel));
    }
    static int zeilenzahl(KorrekturScanner &f)
    {
        vz::db::Cursor *c = zeilen(f);
        // A missing cursor and a failed count both end as -1, so neither can pass for an empty
        // grid, which is 0.
        auto n = c ? c->count() : vz::db::Result<qint64>(qint64(-1));
        return n ? int(*n) : -1;
    }
    // A correction of the clerk's: the first line's booking hours.
    static void korrigieren(KorrekturScanner &f, double stunden = 3.0)
    {
        // Writes through the cursor, past the grid, and leaves it on the first line. The value
        // must differ from the stored 2.0 hours to count as a change. A failing ASSERT leaves just
        // this helper; the calling test goes on.
        vz::db::Cursor *c = zeilen(f);
        ASSERT_TRUE(c && c->first().ok() && c->onRow());
        ASSERT_TRUE(c->replace(u"dispanzstd"_s, stunden).ok());
    }
    QStringList wartetexte() const
    {
        QStringList out;
        // Keeps the texts that were shown and drops the recorder's other entries. The recorder
        // must be installed before the action whose texts are wanted.
        for (const auto &e : text.entries())
            if (e.kind == vz::ui::RecordingTransientText::Kind::Show)
                out.append(e.text);
        return out;
    }

    vz::ui::WidgetFormRunner runner;
    // leser holds the links to the fake readers and the call log; ablage is the import folder, in
    // which the Opticon backup lies under BAK.
    TempDir leser, ablage;
    QString ausgabe;
    QStringList wahlen;  // what the batch choice answers, one per call
    // The arguments of each call since the last einrichten; their number shows how often the
    // selection was opened.
    QList<QVariantList> auswahlAufrufe, personAufrufe;
    QString personWahl;
};

TEST_P(KorrekturScannerTest, OpeningByTheInstallationsRowAndTheReader)
{
    struct Fall {
        const char *was;
        const char *plz;   // "" the variant's
        const char *rolle; // "" no reader in its folder
        bool offen;
        const char *meldung; // the first box ("" none); "*" the variant's text for no heads
        // Whether the log is expected to begin with the call "0", the one that fetches new heads.
        bool leserLief;
    };
    // Of these cases just the missing rule row keeps the form from opening. A reader that is
    // absent, fails or takes too long is reported, and the work goes on with the heads already
    // stored.
    const Fall faelle[] = {
        {"no row of the rule table: the message before any reader", "999", "zeilen", false,
         "Es ist keine Schnittstelle für eine Beleglesererfassung eingetragen.\n\nDas Programm wird beendet!", false},
        {"the reader answers nothing new: the stored heads", "", "zeilen", true, "", true},
        {"the reader missing: its message, the stored heads", "", "", true, "ist nicht gelaufen", false},
        {"the reader fails: its message, the stored heads", "", "fehler", true, "ist nicht gelaufen", true},
        {"the reader times out: its message, the stored heads", "", "schlaeft", true, "ist nicht gelaufen", true},
    };
    for (const Variante &v : kVarianten) {
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(std::string(v.name) + ": " + fall.was);
            einrichten(v);
            if (fall.plz[0])
                env.set(u"plz"_s, QString::fromLatin1(fall.plz));
            // The link is taken away after einrichten and put back at the end of the pass, so the
            // next case finds its reader again.
            if (!fall.rolle[0])
                QFile::remove(leser.file(QString::fromLatin1(v.leser)));
            // The role is set even when the reader is missing. An empty log then shows that no
            // program was started, not that one ran without a role.
            Rolle r({{u"VAZIDO_SCANFORM_LESER"_s, fall.rolle[0] ? QString::fromLatin1(fall.rolle) : u"zeilen"_s},
                     {u"VAZIDO_SCANFORM_AUSGABE"_s, ausgabe}});
            KorrekturScanner f(v.variante);
            // Must be set before opening, because the reader is called during opening. The 20
            // seconds of the role "schlaeft" exceed it by far.
            f.leserWartezeitMs = 1500;
            EXPECT_EQ(oeffnen(f), fall.offen);
            EXPECT_EQ(f.cProgrammname, u"vemokoscan"_s) << "both variants share one program right";
            EXPECT_EQ(f.objectName(), QString::fromLatin1(v.name));
            // The message about the reader comes before anything the choice may say, so the first
            // box is the one to look at. wahlen is empty in this test, so no batch is chosen.
            const QString erste = boxen().value(0);
            if (!fall.meldung[0]) {
                // a choice without a batch: only the Opticon form says so
                const QStringList erwartet = v.variante == Scanvariante::Opticon
                                                 ? QStringList{u"Keine Datensätze für diesen Stapel vorhanden!"_s}
                                                 : QStringList{};
                EXPECT_EQ(boxen(), erwartet);
            } else {
                EXPECT_TRUE(erste.contains(QString::fromUtf8(fall.meldung))) << erste.toStdString();
            }
            if (fall.meldung[0] && QString::fromUtf8(fall.meldung) == u"ist nicht gelaufen") {
                EXPECT_TRUE(erste.contains(QString::fromLatin1(v.leser))) << "the message names the reader";
            }
            // With an empty log value(0) is an empty text and not "0", so a reader that did not
            // run compares as false.
            EXPECT_EQ(aufrufe().value(0) == u"0", fall.leserLief) << aufrufe().join(u" | "_s).toStdString();
            EXPECT_EQ(auswahlAufrufe.size(), fall.offen ? 1 : 0) << "the batch choice opens by name";
            if (fall.offen) {
                // The choice is called with 1 and an empty text, which are its arguments on
                // opening, when no batch is loaded yet.
                EXPECT_EQ(auswahlAufrufe.value(0), (QVariantList{1, QString()}));
                EXPECT_TRUE(f.windowTitle().startsWith(u"Buchungsstapel SCANNER korrigieren - Wochenzettel"_s))
                    << f.windowTitle().toStdString();
                // The form works on existing batches, so the base form's new, delete and
                // navigation buttons have to be switched off.
                EXPECT_FALSE(f.lNeuButton || f.lLoeschenButton || f.lNavButton);
                f.Verlassen();
                EXPECT_TRUE(f.isClosed());
            }
            hookProgramm(QString::fromLatin1(v.leser));
        }
    }
}

TEST_P(KorrekturScannerTest, NoOpenHeadOrTheReadersLockHeldElsewhere)
{
    for (const Variante &v : kVarianten) {
        SCOPED_TRACE(v.name);
        // no head K or C: the variant's message, the form does not open
        einrichten(v);
        // Open heads are those with status K or C. Setting the three seeded ones to B leaves none,
        // and without VAZIDO_SCANFORM_KOEPFE the reader adds none either.
        ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {mob_scan} SET \"status\" = 'B'"_s)).ok());
        {
            Rolle r({{u"VAZIDO_SCANFORM_LESER"_s, u"zeilen"_s}, {u"VAZIDO_SCANFORM_AUSGABE"_s, ausgabe}});
            KorrekturScanner f(v.variante);
            EXPECT_FALSE(oeffnen(f));
            EXPECT_EQ(boxen(), QStringList{QString::fromUtf8(v.keineStapel)});
        }
        // Puts the seeded states back, K for 1 and 3 and C for 2, for the second variant and for
        // the lock part below.
        ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {mob_scan} SET \"status\" = 'K' WHERE \"stapel\" <> 2"_s)).ok());
        ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {mob_scan} SET \"status\" = 'C' WHERE \"stapel\" = 2"_s)).ok());
    }

    // another workstation takes the new heads: the reader does not run here,
    // the form goes on with the stored heads
    einrichten(kVarianten[0]);
    // Plays the other workstation by taking the lock under the form's own lock name, with the lock
    // file in the data folder.
    auto fremd = vz::db::ApplicationLock::tryTake(*programm, QString(vz::stap::kBelegleserSperre),
                                                 QDir(folder().folder()).filePath(u"belegleser.lck"_s));
    // Two things are checked: that the attempt went through without an error, and that it really
    // got the lock.
    ASSERT_TRUE(fremd.ok() && *fremd);
    Rolle r({{u"VAZIDO_SCANFORM_LESER"_s, u"zeilen"_s},
             {u"VAZIDO_SCANFORM_KOEPFE"_s, u"neu1"_s},
             {u"VAZIDO_SCANFORM_AUSGABE"_s, ausgabe}});
    {
        KorrekturScanner f(Scanvariante::Belegleser);
        ASSERT_TRUE(oeffnen(f));
        EXPECT_TRUE(aufrufe().isEmpty()) << "vemokoscan: the reader did not run";
        // Still the three seeded heads. The reader would have added "neu1", so the count confirms
        // what the empty log says.
        EXPECT_EQ(zahl(u"SELECT COUNT(*) FROM {mob_scan}"_s), 3);
        f.Verlassen();
    }
    // Gives the lock back. The same call that was held off above must now run the reader and bring
    // the head "neu1" into mob_scan.
    fremd->reset();
    // the lock free: the new head is taken
    KorrekturScanner f(Scanvariante::Belegleser);
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(aufrufe(), QStringList{u"0"_s});
    EXPECT_EQ(zahl(u"SELECT COUNT(*) FROM {mob_scan} WHERE \"dateiname\" = 'neu1'"_s), 1);
    f.Verlassen();
}

TEST_P(KorrekturScannerTest, LoadingThroughTheReaderOrFromTheCopy)
{
    // vemokoscan: batch 1 has no copy, so its reader is called with batch,
    // person, device and key; batch 2 comes from its copy, the reader is not called
    struct Fall {
        Scanvariante variante;
        qint64 stapel;
        int zeilen;
        QStringList aufrufe;
        const char *text; // auft_text of the first line
        const char *weitere; // person 2 shown
        const char *bearbeitet;
    };
    // The reader is set to give two lines, yet Opticon batch 1 shows one, because its lines come
    // from mob_opti and the batch call does not take place. Batch 2 has two lines in both
    // variants, from the copy; the document reader's form shows the copied text "kopiert", the
    // Opticon form the text of the order.
    const Fall faelle[] = {
        {Scanvariante::Belegleser, 1, 2, {u"0"_s, u"1 P1 SCAN1 bogen1.dat"_s}, "Straßenreinigung", "P2", ""},
        {Scanvariante::Belegleser, 2, 2, {u"0"_s}, "kopiert", "P2", "(Letzte Änderung: U3 am 17.03.2026)"},
        {Scanvariante::Opticon, 1, 1, {u"0"_s}, "Straßenreinigung", "P2", ""},
        {Scanvariante::Opticon, 2, 2, {u"0"_s}, "Straßenreinigung", "P2", "(Letzte Änderung: U3 am 17.03.2026)"},
    };
    for (const Fall &fall : faelle) {
        const Variante &v = kVarianten[fall.variante == Scanvariante::Opticon ? 1 : 0];
        SCOPED_TRACE(std::string(v.name) + ", batch " + std::to_string(fall.stapel));
        einrichten(v);
        wahlen = {QString::number(fall.stapel)};
        Rolle r({{u"VAZIDO_SCANFORM_LESER"_s, u"zeilen"_s},
                 {u"VAZIDO_SCANFORM_ZEILEN"_s, u"2"_s},
                 {u"VAZIDO_SCANFORM_AUSGABE"_s, ausgabe}});
        KorrekturScanner f(fall.variante);
        ASSERT_TRUE(oeffnen(f)) << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(f.stapel(), fall.stapel);
        EXPECT_EQ(aufrufe(), fall.aufrufe);
        EXPECT_EQ(zeilenzahl(f), fall.zeilen);
        vz::db::Cursor *c = zeilen(f);
        ASSERT_TRUE(c->first().ok() && c->onRow());
        EXPECT_EQ(c->trimmedText(u"auft_text"_s), QString::fromUtf8(fall.text));
        EXPECT_EQ(f.suchenpers2->schluesselText().trimmed(), QString::fromLatin1(fall.weitere));
        // The number is right-aligned in ten characters, so batch 1 is preceded by nine blanks.
        EXPECT_EQ(f.LabStapel->text(), u"Stapel  - %1"_s.arg(fall.stapel, 10));
        EXPECT_TRUE(f.LabPers->text().startsWith(u"Mitarbeiter:  - "_s));
        EXPECT_EQ(f.labEdit->text(), QString::fromUtf8(fall.bearbeitet));
        // The form has to empty the key after taking the chosen batch from it, otherwise the next
        // form to read ToAwKey would find an old answer.
        EXPECT_EQ(env.text(u"ToAwKey"_s), QString());
        EXPECT_FALSE(f.geaendert()) << "a batch just loaded holds no correction";
        interaction().answer(Answer::No);
        f.Verlassen();
    }
}

TEST_P(KorrekturScannerTest, APersonMissingFromTheStaffTableStopsTheBatchUntilOneIsChosen)
{
    for (const Variante &v : kVarianten) {
        SCOPED_TRACE(v.name);
        einrichten(v);
        wahlen = {u"3"_s};
        personWahl = u"P2"_s;
        Rolle r({{u"VAZIDO_SCANFORM_LESER"_s, u"zeilen"_s},
                 {u"VAZIDO_SCANFORM_ZEILEN"_s, u"1"_s},
                 {u"VAZIDO_SCANFORM_AUSGABE"_s, ausgabe}});
        KorrekturScanner f(v.variante);
        // the selection the form opens on the missing number chooses P2
        ASSERT_TRUE(oeffnen(f)) << boxen().join(u" | "_s).toStdString();
        ASSERT_EQ(personAufrufe.size(), 1) << "the person selection opened at once";
        EXPECT_EQ(f.suchenpers->schluesselText().trimmed(), u"P2"_s);
        vz::db::Cursor *c = zeilen(f);
        ASSERT_TRUE(c->first().ok() && c->onRow());
        // The loaded line carried P1 while the head names P9. Finding P2 here shows that the
        // choice replaced the person in the line and did not just fill the field on the form.
        EXPECT_EQ(c->trimmedText(u"pers_nr"_s), u"P2"_s) << "the chosen person goes into every line";
        EXPECT_TRUE(f.butStapelPruefen->isEnabled());
        EXPECT_TRUE(f.GridStapel->isEnabled());
        interaction().answer(Answer::No);
        f.Verlassen();

        // nothing chosen: the form stays without check, grid and booking
        einrichten(v);
        // The same batch serves again: the first form was left without saving, so head 3 still
        // names P9. The reader's role stays in force for the second form as well.
        wahlen = {u"3"_s};
        personWahl.clear();
        KorrekturScanner g(v.variante);
        ASSERT_TRUE(oeffnen(g));
        // The form opens all the same and shows this mark in place of a person. Check, booking and
        // grid stay locked, so the batch cannot be worked on without one.
        EXPECT_EQ(g.suchenpers->text().trimmed(), u"Fehlt !!!"_s);
        EXPECT_FALSE(g.butStapelPruefen->isEnabled());
        EXPECT_FALSE(g.butStapelBuchen->isEnabled());
        EXPECT_FALSE(g.GridStapel->isEnabled());
        interaction().answer(Answer::No);
        g.Verlassen();
    }
}

TEST_P(KorrekturScannerTest, TheModeFollowsRight150InBothVariants)
{
    struct Fall {
        bool recht;
        // Mode 2 checks and books, mode 1 just stores corrections. The button's caption and the
        // status label follow from it.
        int modus;
        const char *buchen, *status;
    };
    const Fall faelle[] = {{true, 2, "Stapel b\\<uchen", ""}, {false, 1, "Stapel speichern", "Modus: Korrektur"}};
    for (const Variante &v : kVarianten) {
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(std::string(v.name) + (fall.recht ? ", right 150" : ", without right 150"));
            einrichten(v);
            // The pass without the right stores a copy of batch 1 and turns its head to C. Both
            // are undone here, or the next variant would load that copy instead of the lines as
            // read.
            ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {mob_korr} WHERE \"stapel\" = 1"_s)).ok());
            ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {mob_scan} SET \"status\" = 'K' WHERE \"stapel\" = 1"_s)).ok());
            env.set(u"rechtefunk"_s, fall.recht ? u"*"_s : QString());
            wahlen = {u"1"_s};
            Rolle r({{u"VAZIDO_SCANFORM_LESER"_s, u"zeilen"_s},
                     {u"VAZIDO_SCANFORM_ZEILEN"_s, u"1"_s},
                     {u"VAZIDO_SCANFORM_AUSGABE"_s, ausgabe}});
            KorrekturScanner f(v.variante);
            ASSERT_TRUE(oeffnen(f)) << boxen().join(u" | "_s).toStdString();
            EXPECT_EQ(f.scan_modus, fall.modus);
            EXPECT_EQ(f.butStapelBuchen->Caption(), QString::fromUtf8(fall.buchen));
            EXPECT_EQ(f.labStatus->text(), QString::fromUtf8(fall.status));
            if (!fall.recht) {
                // correction mode saves the corrections: the copy and the head "C"
                korrigieren(f, 4.0);
                // In this mode saving writes the line to mob_korr and moves the head from K to C,
                // while auftdisp stays empty. Afterwards the form counts as unchanged.
                EXPECT_TRUE(f.Speichern()) << boxen().join(u" | "_s).toStdString();
                EXPECT_EQ(kopfstatus(1), u"C"_s);
                EXPECT_EQ(zahl(u"SELECT COUNT(*) FROM {mob_korr} WHERE \"stapel\" = 1"_s), 1);
                EXPECT_EQ(zahl(u"SELECT COUNT(*) FROM {auftdisp}"_s), 0);
                EXPECT_FALSE(f.geaendert());
                // the check's question "mark as corrected", Ja: saved, then the next batch
                interaction().clear();
                interaction().answer(Answer::Yes);
                f.pruefen();
                EXPECT_TRUE(boxen().contains(u"Die Eingaben des Buchungsstapels sind in Ordnung!\n\nSollen die "
                                             u"Buchungen als korrigiert gekennzeichnet werden?"_s))
                    << boxen().join(u" | "_s).toStdString();
                // The first call came from opening, the second follows the answer Ja. It finds
                // wahlen used up, so no further batch is loaded.
                EXPECT_EQ(auswahlAufrufe.size(), 2) << "on to the batch choice";
                EXPECT_EQ(zahl(u"SELECT COUNT(*) FROM {auftdisp}"_s), 0);
            }
            interaction().answer(Answer::No);
            f.Verlassen();
        }
    }
}

TEST_P(KorrekturScannerTest, SaveBooksOnlyAfterACheckThatHoldsForTheLinesAsTheyStand)
{
    for (const Variante &v : kVarianten) {
        SCOPED_TRACE(v.name);
        einrichten(v);
        // The first variant books batch 1, which leaves the head at B and rows in the booking
        // tables. Both are reset so that the second variant finds an open batch and the counts
        // start at 0 again.
        ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {mob_scan} SET \"status\" = 'K' WHERE \"stapel\" = 1"_s)).ok());
        for (const char *t : {"auftdisp", "auftpers", "auftfuma", "zeitwert"})
            ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {%1}"_s.arg(QLatin1StringView(t)))).ok());
        wahlen = {u"1"_s};
        Rolle r({{u"VAZIDO_SCANFORM_LESER"_s, u"zeilen"_s},
                 {u"VAZIDO_SCANFORM_ZEILEN"_s, u"1"_s},
                 {u"VAZIDO_SCANFORM_AUSGABE"_s, ausgabe}});
        KorrekturScanner f(v.variante);
        // the opening checks the batch and asks; Nein books nothing
        ASSERT_TRUE(oeffnen(f)) << boxen().join(u" | "_s).toStdString();
        EXPECT_TRUE(boxen().contains(u"Die Eingaben des Buchungsstapels sind in Ordnung!\n\nSollen die Buchungen "
                                     u"durchgeführt werden?"_s))
            << boxen().join(u" | "_s).toStdString();
        // The answer Nein refuses the booking but not the result of the check: the lines are still
        // in order, and the booking button stays usable.
        ASSERT_TRUE(f.pruefungGilt());
        EXPECT_TRUE(f.butStapelBuchen->isEnabled());

        // a faulty correction after the check: Save checks again and books nothing
        vz::db::Cursor *c = zeilen(f);
        // Zero hours do not pass the check. The value goes in after the successful check, so the
        // booking must not rely on that earlier result.
        ASSERT_TRUE(c->first().ok() && c->replace(u"dispanzstd"_s, 0.0).ok());
        EXPECT_FALSE(f.pruefungGilt()) << "an edit clears the checked mark";
        // From here on the waiting texts are recorded, so the text found below stems from Save and
        // not from opening.
        text.install();
        interaction().clear();
        EXPECT_FALSE(f.Speichern());
        EXPECT_TRUE(wartetexte().contains(u"Buchungsstapel wird geprüft!"_s)) << "Save ran the check first";
        EXPECT_FALSE(f.butStapelBuchen->isEnabled());
        EXPECT_EQ(zahl(u"SELECT COUNT(*) FROM {auftdisp}"_s), 0);
        // The refused Save must leave no trace: no booking row, and the head still at K, so the
        // batch can be corrected and saved again.
        EXPECT_EQ(kopfstatus(1), u"K"_s);

        // corrected again: Save checks and books it, then offers the next batch
        ASSERT_TRUE(c->first().ok() && c->replace(u"dispanzstd"_s, 2.0).ok());
        interaction().clear();
        // One call does both steps: the check passes again with 2.0 hours and the booking follows.
        // The head goes from K to B and the single line becomes one row in auftdisp.
        EXPECT_TRUE(f.Speichern()) << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(kopfstatus(1), u"B"_s);
        EXPECT_EQ(zahl(u"SELECT COUNT(*) FROM {auftdisp}"_s), 1);
        if (v.variante == Scanvariante::Belegleser) {
            EXPECT_TRUE(boxen().contains(u"Der Stapel      1 wurde gebucht!"_s)) << boxen().join(u" | "_s).toStdString();
        }
        EXPECT_EQ(auswahlAufrufe.size(), 2) << "the batch choice for the next batch";
        // The choice for the next batch gives an empty key, so nothing is loaded in place of the
        // booked lines.
        EXPECT_EQ(zeilenzahl(f), 0) << "the booked batch's lines are gone";
        EXPECT_FALSE(f.geaendert());
        f.Verlassen();
        EXPECT_TRUE(f.isClosed());
    }
}

TEST_P(KorrekturScannerTest, LeavingWithUnsavedCorrectionsAsks)
{
    struct Fall {
        const char *was;
        bool korrigiert;
        // Empty stands for a case in which no question may appear; otherwise it is the answer to
        // the save question.
        std::optional<Answer> antwort;
        bool zu;
        const char *status; // head 2 afterwards
        double stunden;     // the copy's first line afterwards
    };
    // The status is C in every case, since batch 2 was corrected before. What tells the cases
    // apart is the hours in the copy: 5.0 after Ja and the stored 2.0 otherwise.
    const Fall faelle[] = {
        {"unchanged: no question", false, std::nullopt, true, "C", 2.0},
        {"Nein drops the corrections", true, Answer::No, true, "C", 2.0},
        {"Abbrechen stays open", true, Answer::Cancel, false, "C", 2.0},
        {"Ja saves them (correction mode)", true, Answer::Yes, true, "C", 5.0},
    };
    for (const Variante &v : kVarianten) {
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(std::string(v.name) + ": " + fall.was);
            einrichten(v);
            // Without right 150 the answer Ja stores the corrections in the copy. With the right,
            // saving would check and book the batch instead.
            env.set(u"rechtefunk"_s, QString());
            wahlen = {u"2"_s};
            Rolle r({{u"VAZIDO_SCANFORM_LESER"_s, u"zeilen"_s}, {u"VAZIDO_SCANFORM_AUSGABE"_s, ausgabe}});
            KorrekturScanner f(v.variante);
            interaction().answer(Answer::No); // the opening check's question
            ASSERT_TRUE(oeffnen(f)) << boxen().join(u" | "_s).toStdString();
            if (fall.korrigiert)
                korrigieren(f, 5.0);
            // Removes the boxes of the opening check, so the list compared below holds just what
            // leaving the form asks.
            interaction().clear();
            if (fall.antwort)
                interaction().answer(*fall.antwort);
            f.Verlassen();
            EXPECT_EQ(boxen(), fall.antwort ? QStringList{u"Wollen Sie die geänderten Daten speichern ?"_s} : QStringList{});
            EXPECT_EQ(f.isClosed(), fall.zu);
            EXPECT_EQ(kopfstatus(2), QString::fromLatin1(fall.status));
            EXPECT_EQ(gespeichert(u"SELECT \"dispanzstd\" FROM {mob_korr} WHERE \"stapel\" = 2"_s).value(0).value(0).toDouble(),
                      fall.stunden);
            // After Abbrechen the form is still open with its correction. It is closed with Nein,
            // so the correction is dropped before the next pass.
            if (!f.isClosed()) {
                interaction().answer(Answer::No);
                f.Verlassen();
            }
            // The case with Ja leaves 5.0 hours in the copy. The seeded 2 is restored so that the
            // next variant starts from the same values.
            ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {mob_korr} SET \"dispanzstd\" = 2"_s)).ok());
        }
    }
}

TEST_P(KorrekturScannerTest, DiscardLoadsTheBatchAsStored)
{
    // from the copy (batch 2) and from the read lines (batch 1): both variants
    // show the lines as stored again, never an empty grid
    struct Fall {
        qint64 stapel;
        int zeilen;
    };
    for (const Variante &v : kVarianten) {
        // The expected line counts follow from the source: batch 2 has two copy lines, batch 1 has
        // one line in mob_opti for Opticon and two from the fake reader otherwise.
        for (const Fall fall : {Fall{2, 2}, Fall{1, v.variante == Scanvariante::Opticon ? 1 : 2}}) {
            SCOPED_TRACE(std::string(v.name) + ", batch " + std::to_string(fall.stapel));
            einrichten(v);
            wahlen = {QString::number(fall.stapel)};
            Rolle r({{u"VAZIDO_SCANFORM_LESER"_s, u"zeilen"_s},
                     {u"VAZIDO_SCANFORM_ZEILEN"_s, u"2"_s},
                     {u"VAZIDO_SCANFORM_AUSGABE"_s, ausgabe}});
            KorrekturScanner f(v.variante);
            interaction().answer(Answer::No);
            ASSERT_TRUE(oeffnen(f));
            korrigieren(f, 6.0);
            ASSERT_TRUE(f.geaendert());
            EXPECT_TRUE(f.Verwerfen());
            // The count is checked along with the hours: a discard that merely emptied the lines
            // would also remove the correction.
            EXPECT_EQ(zeilenzahl(f), fall.zeilen);
            vz::db::Cursor *c = zeilen(f);
            ASSERT_TRUE(c->first().ok() && c->onRow());
            EXPECT_EQ(c->number(u"dispanzstd"_s), 2.0) << "the correction is gone";
            EXPECT_FALSE(f.geaendert());
            // Two calls are right for batch 1 of the document reader, one for the heads and one
            // for its lines, both made while opening. The other cases have the call for the heads
            // alone. A higher number would mean that discarding fetched the lines anew.
            EXPECT_EQ(aufrufe().size(), v.variante == Scanvariante::Belegleser && fall.stapel == 1 ? 2 : 1)
                << "the reader does not run again";
            f.Verlassen();
        }
    }
}

TEST_P(KorrekturScannerTest, LineCommandsOpenTheDetailFormsByNameAndSpareTourLines)
{
    struct Aufruf {
        QString form;
        QVariantList argumente;
        QString awKey;
    };
    // Declared outside the loop because the registered functions write into it by reference. The
    // names are cleared at the end of the test, while the list still exists.
    QList<Aufruf> geoeffnet;
    for (const char *n : {"vemokoscanbe", "vemokoscanzkto"})
        vz::kl::formAnmelden(QString::fromLatin1(n), [this, &geoeffnet, n](const QVariantList &a) {
            // ToAwKey is noted at the moment of the call, because the form empties it again
            // afterwards.
            geoeffnet.append({QString::fromLatin1(n), a, env.text(u"ToAwKey"_s)});
        });
    for (const Variante &v : kVarianten) {
        SCOPED_TRACE(v.name);
        einrichten(v);
        geoeffnet.clear();
        wahlen = {u"2"_s};
        env.set(u"ToAwKey"_s, u"alt"_s);
        Rolle r({{u"VAZIDO_SCANFORM_LESER"_s, u"zeilen"_s}, {u"VAZIDO_SCANFORM_AUSGABE"_s, ausgabe}});
        KorrekturScanner f(v.variante);
        interaction().answer(Answer::No);
        ASSERT_TRUE(oeffnen(f));
        // The maximum is handed to the form for a new line in ToAwKey: 8.5 hours become 850
        // hundredths and, filled to four characters, " 850". The other three commands pass an
        // empty key.
        f.GetspnMaxStd->setValue(8.5);
        f.zeileNeu();
        f.zeileBearbeiten();
        f.zeileKopieren();
        f.zuschlaege();
        ASSERT_EQ(geoeffnet.size(), 4);
        EXPECT_EQ(geoeffnet[0].argumente, QVariantList{u"N"_s});
        EXPECT_EQ(geoeffnet[0].awKey, u" 850"_s) << "the maximum in hundredths, right-aligned in four";
        EXPECT_EQ(geoeffnet[1].argumente, QVariantList{u"B"_s});
        EXPECT_EQ(geoeffnet[2].argumente, QVariantList{u"K"_s});
        EXPECT_EQ(geoeffnet[3].form, u"vemokoscanzkto"_s);
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(geoeffnet[i].awKey, QString()) << "the caller empties ToAwKey first";
        EXPECT_EQ(env.text(u"ToAwKey"_s), QString());

        // on a tour line: the messages, and nothing opens
        vz::db::Cursor *c = zeilen(f);
        ASSERT_TRUE(c->first().ok());
        // The first line becomes a tour line: it gets a tour number and the order number "T-TR1"
        // that goes with it.
        ASSERT_TRUE(c->replace({{u"auft_nr"_s, u"T-TR1"_s}, {u"tour_nr"_s, u"TR1"_s}}).ok());
        geoeffnet.clear();
        interaction().clear();
        f.zeileBearbeiten();
        f.zeileKopieren();
        f.zuschlaege();
        EXPECT_TRUE(geoeffnet.isEmpty());
        // Three commands but two messages: editing and copying each say why they refuse, while the
        // surcharges command does nothing without a word.
        EXPECT_EQ(boxen(), (QStringList{u"Tourenbuchungen können hier nicht bearbeitet werden!"_s,
                                        u"Tourbuchungen können nicht kopiert werden"_s}));
        interaction().answer(Answer::No);
        f.Verlassen();
    }
    for (const char *n : {"vemokoscanbe", "vemokoscanzkto"})
        vz::kl::formAnmelden(QString::fromLatin1(n), {});
}

TEST_P(KorrekturScannerTest, DeletingALineAsksAndTheLastOneOpensTheBatchChoice)
{
    for (const Variante &v : kVarianten) {
        SCOPED_TRACE(v.name);
        einrichten(v);
        wahlen = {u"2"_s};
        Rolle r({{u"VAZIDO_SCANFORM_LESER"_s, u"zeilen"_s}, {u"VAZIDO_SCANFORM_AUSGABE"_s, ausgabe}});
        KorrekturScanner f(v.variante);
        interaction().answer(Answer::No);
        ASSERT_TRUE(oeffnen(f));
        struct Schritt {
            Answer antwort;
            int zeilen;
            qsizetype auswahl; // calls of the batch choice so far
        };
        // Nein keeps both lines, the first Ja leaves one, the second leaves none. With the batch
        // empty the choice opens again, which makes two calls together with the one at opening.
        for (const Schritt s : {Schritt{Answer::No, 2, 1}, Schritt{Answer::Yes, 1, 1}, Schritt{Answer::Yes, 0, 2}}) {
            interaction().clear();
            interaction().answer(s.antwort);
            f.zeileLoeschen();
            EXPECT_EQ(boxen().value(0), u"Möchten Sie die ausgewählte Zeile löschen?"_s);
            EXPECT_EQ(zeilenzahl(f), s.zeilen);
            EXPECT_EQ(auswahlAufrufe.size(), s.auswahl);
        }
        // The choice after the last deletion gave no batch, so the deletions still count as
        // unsaved changes. Leaving with Nein drops them, and the copy keeps its two lines for the
        // next variant.
        EXPECT_TRUE(f.geaendert());
        EXPECT_EQ(zahl(u"SELECT COUNT(*) FROM {mob_korr} WHERE \"stapel\" = 2"_s), 2) << "nothing written until saved";
        interaction().answer(Answer::No);
        f.Verlassen();
    }
}

TEST_P(KorrekturScannerTest, ADaySheetShowsTheSumOfTheLinesAsTheyStand)
{
    // installation 108: day sheets; batch 2 from its copy, two lines of 2 hours
    einrichten(kVarianten[0]);
    // Replaces the key that einrichten has just set. This installation uses a reader of another
    // name, so that one is linked as well.
    env.set(u"plz"_s, u"108"_s);
    hookProgramm(u"scan_molvaren"_s);
    wahlen = {u"2"_s};
    Rolle r({{u"VAZIDO_SCANFORM_LESER"_s, u"zeilen"_s}, {u"VAZIDO_SCANFORM_AUSGABE"_s, ausgabe}});
    KorrekturScanner f(Scanvariante::Belegleser);
    interaction().answer(Answer::No);
    ASSERT_TRUE(oeffnen(f)) << boxen().join(u" | "_s).toStdString();
    EXPECT_TRUE(f.windowTitle().endsWith(u" - Tageszettel"_s));
    EXPECT_TRUE(f.LabZeitKorr->isVisibleTo(&f));
    // Two lines of 2.0 hours make 4.0, shown with a decimal comma and two places.
    EXPECT_EQ(f.LabZeitKorr->text(), u"4,00 Std."_s);
    korrigieren(f, 5.5);
    interaction().answer(Answer::No);
    f.pruefen();
    // The first line now has 5.5 hours and the second still 2.0, together 7.5. The sum comes from
    // the lines in the form; the copy in the database still holds 4 hours.
    EXPECT_EQ(f.LabZeitKorr->text(), u"7,50 Std."_s) << "the check recomputes the sum";
    interaction().answer(Answer::No);
    f.Verlassen();
}

TEST_P(KorrekturScannerTest, ABatchWithoutDatesAsksForTheDayOnce)
{
    // installation 148: the reader's lines carry no date; the form asks once and
    // the day entered goes into every line (an entry that is no date: none)
    struct Fall {
        const char *antwort;
        QDate tag;
    };
    // One valid day and two entries that are no day. Empty input and "kein Tag" must both leave
    // the date unset, not stop the loading or ask again.
    for (const Fall &fall : {Fall{"17.03.2026", QDate(2026, 3, 17)}, Fall{"", QDate()}, Fall{"kein Tag", QDate()}}) {
        SCOPED_TRACE(fall.antwort);
        einrichten(kVarianten[0]);
        env.set(u"plz"_s, u"148"_s);
        hookProgramm(u"scan_quenta"_s);
        wahlen = {u"1"_s};
        Rolle r({{u"VAZIDO_SCANFORM_LESER"_s, u"zeilen"_s},
                 {u"VAZIDO_SCANFORM_ZEILEN"_s, u"2"_s},
                 {u"VAZIDO_SCANFORM_OHNEDATUM"_s, u"1"_s},
                 {u"VAZIDO_SCANFORM_AUSGABE"_s, ausgabe}});
        KorrekturScanner f(Scanvariante::Belegleser);
        QStringList fragen;
        // Takes the place of the input box, so the test does not wait for a user. It has to be in
        // place before opening, since the batch is loaded and the question asked then.
        f.eingabe = [&](const QString &frage) {
            fragen.append(frage);
            return QString::fromLatin1(fall.antwort);
        };
        interaction().answer(Answer::No);
        ASSERT_TRUE(oeffnen(f)) << boxen().join(u" | "_s).toStdString();
        // One question for two lines, so the form asks per batch and not per line.
        EXPECT_EQ(fragen, QStringList{u"In diesem Stapel fehlt das Datum. Eingabe: TT.MM.JJJJ"_s});
        ASSERT_EQ(zeilenzahl(f), 2);
        vz::db::Cursor *c = zeilen(f);
        // The loop ends when the cursor leaves the last row. The count of 2 checked before makes
        // sure that it does not pass over an empty set.
        for (bool ok = c->first().ok() && c->onRow(); ok; ok = c->skip().ok() && c->onRow())
            EXPECT_EQ(c->value(u"dispdat"_s).toDate(), fall.tag);
        interaction().answer(Answer::No);
        f.Verlassen();
    }
}

TEST_P(KorrekturScannerTest, TheOpticonBatchLabelShowsTheReaderFilesBackupReadOnly)
{
    einrichten(kVarianten[1]);
    // the head names its reader file in small letters; the backup is found upper-cased
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {mob_scan} SET \"dateiname\" = 'bogen1.lsv' WHERE \"stapel\" = 1"_s)).ok());
    // The backup lies in the folder BAK below the import path: the head's "bogen1.lsv" leads to
    // "BAK/BOGEN1.BAK", with the name in capitals and the ending exchanged.
    ASSERT_TRUE(QDir().mkpath(ablage.file(u"BAK"_s)));
    {
        // The block closes the table before the form reads it. The order number A77 occurs nowhere
        // else in the data, so finding it proves that this file was shown.
        auto t = vz::db::XbaseTable::create(ablage.file(u"BAK/BOGEN1.BAK"_s),
                                            {{u"stapel"_s, vz::db::FieldType::Character, 10, 0, false},
                                             {u"auft_nr"_s, vz::db::FieldType::Character, 10, 0, false}});
        ASSERT_TRUE(t.ok());
        ASSERT_TRUE((*t)->append({{u"stapel"_s, u"1"_s}, {u"auft_nr"_s, u"A77"_s}}).ok());
    }
    wahlen = {u"1"_s};
    Rolle r({{u"VAZIDO_SCANFORM_LESER"_s, u"zeilen"_s}, {u"VAZIDO_SCANFORM_AUSGABE"_s, ausgabe}});
    KorrekturScanner f(Scanvariante::Opticon);
    interaction().answer(Answer::No);
    ASSERT_TRUE(oeffnen(f));
    QString gezeigt;
    // The starting values are the failing ones: if the dialog does not open, both expectations at
    // the end fail.
    bool nurLesen = false;
    // The handler has to be registered before the double click that opens the dialog. It reads the
    // text while the dialog is up and then closes it.
    beimDialog<Sicherungsanzeige>([&](Sicherungsanzeige &a) {
        gezeigt = a.edtText->toPlainText();
        nurLesen = a.edtText->isReadOnly();
        a.Verlassen();
    });
    QTest::mouseDClick(f.LabStapel, Qt::LeftButton);
    EXPECT_TRUE(gezeigt.contains(u"A77"_s)) << gezeigt.toStdString();
    EXPECT_TRUE(nurLesen);
    interaction().answer(Answer::No);
    f.Verlassen();
}

// Runs each test once per database engine, with the engine's name in the test name. The two
// variants of the form are not parameters; the tests go through them in their own loops.
INSTANTIATE_TEST_SUITE_P(Engines, KorrekturScannerTest,
                         ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), vz::test::engineName);

} // namespace
