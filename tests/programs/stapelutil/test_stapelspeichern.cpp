// Saving and booking a mobile batch on both engines, each case for both
// generations of the correction form: the corrections saved in one level
// before any booking and kept when the booking is refused; a refused check,
// a failing step and a failing final commit leave dispositions, time values,
// plans, marks and head as they were, and the corrected retry books once;
// only the rows of the batch booked are marked; the log file's records.

#include "tests/programs/buchregeltest.h"
#include "tests/programs/mtkinder.h"

#include "platform/core/cp1252.h"
#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "programs/stapelutil/stapelspeichern.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/mariadbserver.h"
#include "tests/support/tempdir.h"

#include <QFile>
#include <QRegularExpression>

using namespace vz::db;
using namespace vz::stap;
using vz::test::R;

namespace {

// Captured lines, work lines, time values and the person's day all lie on this date, so the
// batches of the fixture cannot be told apart by day.
const QDate kTag(2026, 3, 16); // a Monday
// The save gets its clock from here through the options, which keeps the cases independent of the
// day they run on.
const QDateTime kJetzt(QDate(2026, 3, 17), QTime(9, 30));

QDateTime um(int stunde)
{
    return QDateTime(kTag, QTime(stunde, 0));
}

const char *name(Generation g)
{
    // Labels the failure messages, since most cases loop over both generations within one test.
    return g == Generation::Aelter ? "older" : "newer";
}

// The batch of each generation in the fixture: 1 newer, 2 older.
qint64 stapelVon(Generation g)
{
    return g == Generation::Aelter ? 2 : 1;
}

// The corrected batch of the generation: a work line of order `auft`
// with one person, one vehicle and one material row, an empty vehicle
// row and a material row of 0, a line of the order that is never booked,
// a surcharge of 30 minutes and the person's day (8.5 of 8 hours).
Stapelkorrektur korrekturVon(Generation g, const char *auft = "A1")
{
    // Built from scratch on each call, so a case may change its copy freely. The ids and numbers
    // fit the rows SetUp() writes: order A1, plan 4, vehicle LKW1, material SAND at L1.
    Stapelkorrektur k;
    k.stapel = stapelVon(g);
    Korrekturzeile z;
    // The person, vehicle and material rows below point to this line through id_disp 1 and carry
    // its time stamp.
    z.id = 1;
    z.disp_ts = um(7);
    z.pers_nr = QStringLiteral("P1");
    z.dispdat = kTag;
    // A case can pass an order that SetUp() does not create, such as A9, to have the booking
    // refused at its check.
    z.auft_nr = QString::fromLatin1(auft);
    z.auft_text = QStringLiteral("Straßenreinigung");
    z.dispvonuhr = QStringLiteral("07:00");
    z.dispbisuhr = QStringLiteral("09:00");
    z.dispanzstd = 2;
    z.dispanzmin = 120;
    z.aart_nr = QStringLiteral("T1");
    z.kost_nr = QStringLiteral("K1");
    // This is the open plan row of SetUp(). A booking moves it from status 1 to 9, a refused one
    // must leave it at 1.
    z.plan_nr = 4;
    z.plan_stat = 1;
    k.zeilen.append(z);
    Korrekturzeile frei = z;
    frei.id = 2;
    frei.disp_ts = um(10);
    // The order that is never booked differs by generation. Because of it the batch has two work
    // lines but stages one disposition, which is the 1 the log records and ja.dispositionen are
    // checked against.
    frei.auft_nr = g == Generation::Aelter ? QStringLiteral("XX99") : QString();
    frei.dispvonuhr = QStringLiteral("10:00");
    frei.dispbisuhr = QStringLiteral("11:00");
    // The line is a copy of the first one, so the plan number has to be taken back, or two lines
    // would refer to plan 4.
    frei.plan_nr = 0;
    k.zeilen.append(frei);
    Korrekturperson p;
    p.id = 11;
    p.id_disp = 1;
    p.disp_ts = um(7);
    p.pers_nr = QStringLiteral("P1");
    p.name = QStringLiteral("Adler, Anna");
    p.vonuhr = QStringLiteral("07:00");
    p.bisuhr = QStringLiteral("09:00");
    p.anzstd = 2;
    // Some cases change this value between saves, to 100 or 55, to see which save the stored copy
    // comes from.
    p.anzmin = 120;
    k.personen.append(p);
    Korrekturfahrzeug f;
    f.id = 21;
    f.id_disp = 1;
    f.disp_ts = um(7);
    f.satzart = QStringLiteral("F");
    f.fuma_nr = QStringLiteral("LKW1");
    f.vonuhr = QStringLiteral("07:00");
    f.bisuhr = QStringLiteral("09:00");
    f.anzstd = 2;
    k.fahrzeuge.append(f);
    // A vehicle row without kind and number. Saving corrections keeps it (two rows in
    // mob_fuma_korr), booking drops it (one row).
    Korrekturfahrzeug leer = f;
    leer.id = 22;
    leer.satzart.clear();
    leer.fuma_nr.clear();
    k.fahrzeuge.append(leer);
    Korrekturmaterial m;
    m.id = 31;
    m.id_disp = 1;
    m.disp_ts = um(7);
    m.arti_nr = QStringLiteral("SAND");
    m.arti_text = QStringLiteral("Sand");
    m.menge = 2;
    m.einheit = 1;
    m.lort_nr = QStringLiteral("L1");
    m.artiart = 1;
    k.material.append(m);
    // Same idea for material: with a quantity of 0 the row stays in the copies in correction mode,
    // but is left out of them, and of auftarti, when booking.
    Korrekturmaterial null = m;
    null.id = 32;
    null.menge = 0;
    k.material.append(null);
    Stapelzeit zz;
    zz.pers_nr = QStringLiteral("P1");
    zz.datum = kTag;
    zz.zkto_nr = QStringLiteral("B");
    // These 30 minutes on account B must turn up unchanged as the day value "B|30".
    zz.minuten = 30;
    zz.vonuhr = QStringLiteral("06:00");
    zz.bisuhr = QStringLiteral("06:30");
    k.zeiten.append(zz);
    Tagesdifferenz t;
    t.pers_nr = QStringLiteral("P1");
    t.datum = kTag;
    // 8.5 hours worked against 8 planned leave half an hour over, so a booking writes "MEHR|30"
    // and no row for the missing-time account ABF.
    t.ist = 8.5;
    t.soll = 8;
    t.zkto_abf = QStringLiteral("ABF");
    t.zkto_mehr = QStringLiteral("MEHR");
    k.tage.append(t);
    return k;
}


// The settings and open tables a workstation books a batch with.
void arbeitsplatzEinrichten(projektumgebung &env)
{
    // Shared by the fixture and the child process, so that both book under the same settings.
    env.set(QStringLiteral("mwst"), QStringLiteral("19"));
    env.set(QStringLiteral("kost"), QStringLiteral("0"));
    // The star grants the function rights, right 150 for booking among them. A case that needs a
    // user without it overwrites this value.
    env.set(QStringLiteral("rechtefunk"), QStringLiteral("*"));
    // Comes back as the editor of the batch head once corrections are saved ("C|U7").
    env.set(QStringLiteral("user_nr"), QStringLiteral("U7"));
    env.set(QStringLiteral("mobil_dmyauft_nr"), QString());
    env.set(QStringLiteral("zkto_saldo2"), QString());
}

// A child books the newer batch 1 and writes its outcome to the data folder.
int kindBuchtStapel(QTextStream &out)
{
    // Must outlive the rest of the function: s is a reference to the session it holds.
    vz::test::MtKindArbeitsplatz platz;
    const auto &s = platz.sitzung;
    if (!s)
        return 2;
    arbeitsplatzEinrichten(platz.env);
    // A booking needs these tables open in the session, pers a second time under the name mtPers.
    // Failing to open one returns 2, which keeps a broken setup apart from a refused booking.
    if (!s->use(QStringLiteral("pers"), {}, CursorOptions::ordered(QStringLiteral("pers_1")))
        || !s->use(QStringLiteral("pers"), QStringLiteral("mtPers"), CursorOptions::ordered(QStringLiteral("pers_1")))
        || !s->use(QStringLiteral("lobe"), {}, CursorOptions::ordered({}))
        || !s->use(QStringLiteral("aart"), {}, CursorOptions::ordered({})))
        return 2;
    Speicheroptionen o;
    o.generation = Generation::Neuer;
    o.buchen = true;
    // The child's number goes into the user name and into the name of its result file, so two
    // children never write the same one.
    o.userName = QStringLiteral("WS%1").arg(vz::test::mtKindNummer());
    o.jetzt = kJetzt;
    const Speicherergebnis r = speichern(*s, korrekturVon(Generation::Neuer), o);
    QFile f(qEnvironmentVariable("VAZIDO_MT_CHILD_FOLDER") + QStringLiteral("/ergebnis%1").arg(vz::test::mtKindNummer()));
    if (!f.open(QIODevice::WriteOnly))
        return 2;
    // The message is joined to the "ok: " and "nein: " outcomes but not to "gebucht". A winner
    // therefore writes exactly that word, and the loser's text shows why it did not book.
    f.write((r.ok && r.gebucht ? QStringLiteral("gebucht") : (r.ok ? QStringLiteral("ok: ") : QStringLiteral("nein: ")) + r.meldung)
                .toUtf8());
    // A refused booking still ends with 0: the outcome is in the file, and the exit code speaks
    // only for the child's own run.
    out << "fertig\n";
    return 0;
}

// Registered while the program's globals are initialised, before the tests start. The role name
// must equal the one passed to mtKinderLaufen(), and GoogleTest takes ownership of the object. The
// variable exists to make the call happen.
[[maybe_unused]] ::testing::Environment *const g_kindRolle = ::testing::AddGlobalTestEnvironment(
    new vz::test::MtKindRolle(QStringLiteral("stapelbuchen"), kindBuchtStapel));

class Stapelspeichern : public vz::test::BuchRegelTest {
protected:
    const char *dictionary() const override
    {
        // Static because the function hands out a pointer into the text; a local array would be
        // gone on return. A table that a booking or a case touches has to be in this list.
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "lobe", "aart", "auftdisp", "auftpers",
             "auftfuma", "auftarti", "auftrech", "fumakost", "auftkopf", "auftplan", "auft", "arti", "artibest", "fuma",
             "fumavesa", "obje", "kost", "strasse", "ortsteil", "mob_scan", "mob_disp", "mob_zeit", "mob_pers",
             "mob_fuma", "mob_arti", "mob_disp_korr", "mob_pers_korr", "mob_fuma_korr", "mob_arti_korr",
             "mob_zeit_korr", "mob_stapel_korr"});
        return text.constData();
    }
    void SetUp() override
    {
        BuchRegelTest::SetUp();
        // A skip or fatal failure in the base class ends its SetUp() but not this one, so it has
        // to be asked for before the session is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        arbeitsplatzEinrichten(env);
        zeilen("info", {R({{"pvondat", QDate(2026, 1, 1)}})});
        zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", "Adler"}, {"name2", "Anna"}}),
                        R({{"pers_nr", "P2"}, {"name1", "Berg"}, {"name2", "Bernd"}})});
        zeilen("lobe", {R({{"typ", 1}, {"pers_nr", "P1"}, {"giltab", QDate(2020, 1, 1)}, {"ewert", 40.0}}),
                        R({{"typ", 1}, {"pers_nr", "P2"}, {"giltab", QDate(2020, 1, 1)}, {"ewert", 30.0}})});
        zeilen("aart", {R({{"aart_nr", "T1"}, {"bez", "Reinigen"}})});
        // A1 is the one order there is, with status 2. A booking that reports the work done raises
        // it to 5, a refused one leaves the 2.
        zeilen("auftkopf", {R({{"auft_nr", "A1"}, {"status", 2}, {"wiesatz", 1}, {"text", "Straßenreinigung"},
                               {"aart_nr", "T1"}, {"kost_nr", "K1"}, {"firm_nr", "W1"}})});
        zeilen("auftplan", {R({{"auft_nr", "A1"}, {"plan_nr", 4}, {"planstatus", 1}})});
        zeilen("fuma", {R({{"satzart", "F"}, {"fuma_nr", "LKW1"}, {"bez1", "Kipper"}})});
        zeilen("fumavesa", {vz::test::fahrzeugsaetze("LKW1", QDate(2020, 1, 1))});
        zeilen("arti", {R({{"arti_nr", "SAND"}, {"bez", "Sand"}, {"einheit", 1}})});
        // A booking draws on this stock of 10, so the cases that book for both generations put it
        // back in between.
        zeilen("artibest", {R({{"arti_nr", "SAND"}, {"lort_nr", "L1"}, {"bestand", 10.0}})});
        QList<RowValues> koepfe;
        // The three heads differ in nothing but their number. A statement that picked rows by
        // device, user and day instead of by batch would hit batch 3 too, and the checks on batch
        // 3 would show it.
        for (int n : {1, 2, 3})
            koepfe.append(R({{"stapel", n}, {"bez", "16.03.2026 - Gerät 1"}, {"dispdat", kTag}, {"unit_nr", "G1"},
                             {"username", "mueller"}, {"pers_nr", "P1"}, {"status", "K"}}));
        zeilen("mob_scan", koepfe);
        // captured lines of the older batch 2 and of batch 3 (same device, user and day)
        auto erfasst = [](int stunde, const char *stapel) {
            // The batch number is text of six digits in mob_disp ("000002") but a plain number in
            // mob_zeit and in the head, so the expected texts below differ in form as well.
            RowValues r = R({{"unit_nr", "G1"}, {"username", "mueller"}, {"dispdat", kTag}, {"stapel", stapel},
                             {"auft_nr", "A1"}});
            r.insert(QStringLiteral("disp_ts"), um(stunde));
            return r;
        };
        // Batch 2's line carries the same 7 o'clock stamp as the corrected work line; batch 3's
        // line is later on the same day.
        zeilen("mob_disp", {erfasst(7, "000002"), erfasst(12, "000003")});
        zeilen("mob_zeit", {R({{"unit_nr", "G1"}, {"username", "mueller"}, {"datum", kTag}, {"pers_nr", "P1"},
                               {"zkto_nr", "B"}, {"wert", 0.5}, {"stapel", 2}}),
                            R({{"unit_nr", "G1"}, {"username", "mueller"}, {"datum", kTag}, {"pers_nr", "P1"},
                               {"zkto_nr", "B"}, {"wert", 1.0}, {"stapel", 3}})});
        // a copy row of batch 3, which no save of 1 or 2 touches
        zeilen("mob_disp_korr", {R({{"id", 90}, {"stapel", 3}, {"unit_nr", "G1"}, {"auft_nr", "A1"}})});
        zeilen("mob_zeit_korr", {R({{"stapel", 3}, {"unit_nr", "G1"}, {"pers_nr", "P1"}, {"datum", kTag},
                                    {"zkto_nr", "B"}, {"anzmin", 60}})});
        regeltabellenOeffnen();
        // Cases count records and read them by position, so the log has to start out empty.
        QFile::remove(logdatei());
    }
    void TearDown() override
    {
        // The hook is global and may hold references to locals of a case. When an ASSERT ends that
        // case early its own cleanup does not run, so the hook is taken away here before the base
        // class closes anything.
        setTestHook({});
        BuchRegelTest::TearDown();
    }

    QString logdatei() const { return folder().folder() + QStringLiteral("/log_mobkorr.bin"); }
    // The texts of the log file's records, without user, time and date.
    QStringList logbuch(const QString &datei = {}) const
    {
        // Without a name this reads the correction log; other log files are looked up by name in
        // the same data folder.
        QFile f(datei.isEmpty() ? logdatei() : folder().folder() + u'/' + datei);
        QStringList out;
        // A file that was never written reads as an empty log, which is what a save refused before
        // its first record should leave.
        if (!f.open(QIODevice::ReadOnly))
            return out;
        const QByteArray all = f.readAll();
        // Cuts everything up to and including the first time and date, for example "12:34
        // 01.02.2026 ", so the cases compare the bare text whatever user and clock stand before
        // it.
        static const QRegularExpression kopf(QStringLiteral("^.*?\\d\\d:\\d\\d \\d\\d\\.\\d\\d\\.\\d{4} "));
        // Records have a fixed length of 252 bytes, of which the first 250 are text in code page
        // 1252. 504 bytes give two texts; an incomplete tail is not read.
        for (qsizetype i = 0; i + 252 <= all.size(); i += 252)
            out.append(vz::fromCp1252(all.mid(i, 250)).remove(kopf).trimmed());
        return out;
    }

    static Stapelkorrektur korrektur(Generation g, const char *auft = "A1") { return korrekturVon(g, auft); }

    Speicherergebnis speichernMit(const Stapelkorrektur &k, Generation g, bool buchen)
    {
        Speicheroptionen o;
        o.generation = g;
        o.buchen = buchen;
        o.userName = QStringLiteral("Meier");
        o.jetzt = kJetzt;
        return speichern(*sitzung, k, o);
    }

    // What a booking of the batch writes, and what it leaves of other batches.
    QStringList stand()
    {
        // One flat list of the booking's targets, plans, heads and marks, so two calls compared
        // show whether anything changed in between. It leaves out the contents of the person,
        // vehicle and material copies; a case that cares about those queries them itself.
        QStringList out;
        for (const char *sql :
             {"SELECT auft_nr, disp_nr FROM {auftdisp} ORDER BY auft_nr, disp_nr",
              "SELECT COUNT(*) FROM {auftpers}", "SELECT COUNT(*) FROM {auftfuma}", "SELECT COUNT(*) FROM {auftarti}",
              "SELECT arti_nr, bestand FROM {artibest}",
              "SELECT pers_nr, zkto_nr, auft_nr, wert FROM {zeitwert} ORDER BY pers_nr, zkto_nr, auft_nr, wert",
              "SELECT plan_nr, planstatus FROM {auftplan}", "SELECT stapel, status FROM {mob_scan} ORDER BY stapel",
              "SELECT stapel, gebucht FROM {mob_disp} ORDER BY stapel",
              "SELECT stapel, log_buch FROM {mob_zeit} ORDER BY stapel",
              "SELECT stapel, id, gebucht FROM {mob_disp_korr} ORDER BY stapel, id",
              "SELECT stapel, gebucht FROM {mob_zeit_korr} ORDER BY stapel, gebucht"})
            out += zeilenText(sql);
        return out;
    }
    QString kopfstatus(qint64 stapel)
    {
        // A head that does not exist gives an empty text instead of a failure.
        const QStringList s = zeilenText(
            QStringLiteral("SELECT status FROM {mob_scan} WHERE stapel = %1").arg(stapel).toUtf8().constData());
        return s.isEmpty() ? QString() : s.front();
    }
    // Takes the first row as a number; a query without a row counts as 0.
    int anzahl(const char *sql) { return zeilenText(sql).value(0).toInt(); }
};

TEST_P(Stapelspeichern, TheCorrectionsReplaceTheBatchsCopiesAndOnlyThose)
{
    struct Fall {
        Generation g;
        const char *zeilen; // the copy of the work lines
        const char *zeilenzahl;
    };
    // The generations keep their work lines in different tables, and mob_stapel_korr holds the
    // batch number as text, hence the quotes around 2.
    const Fall faelle[] = {
        {Generation::Neuer, "mob_disp_korr", "SELECT COUNT(*) FROM {mob_disp_korr} WHERE stapel = 1"},
        {Generation::Aelter, "mob_stapel_korr", "SELECT COUNT(*) FROM {mob_stapel_korr} WHERE stapel = '2'"},
    };
    for (const Fall &f : faelle) {
        const qint64 n = stapelVon(f.g);
        Stapelkorrektur k = korrektur(f.g);
        // saved twice: the second save replaces the first one's rows
        for (int lauf = 0; lauf < 2; ++lauf) {
            const Speicherergebnis r = speichernMit(k, f.g, false);
            ASSERT_TRUE(r.ok) << name(f.g) << " " << r.meldung.toStdString();
            EXPECT_TRUE(r.gespeichert);
            EXPECT_FALSE(r.gebucht);
            // Takes effect in the second round: the first save stores 120, the second must replace
            // it by 100. After the last round the change has no effect.
            k.personen.front().anzmin = 100; // corrected on the second round
        }
        // Two lines after two saves; four would mean the first save's rows had been left behind.
        EXPECT_EQ(anzahl(f.zeilenzahl), 2) << name(f.g);
        const QString wo = QStringLiteral(" WHERE stapel = %1").arg(n);
        auto zahl = [&](const char *tabelle) {
            return anzahl((QStringLiteral("SELECT COUNT(*) FROM {%1}").arg(QLatin1String(tabelle)) + wo).toUtf8().constData());
        };
        EXPECT_EQ(zahl("mob_pers_korr"), 1) << name(f.g);
        EXPECT_EQ(zahl("mob_fuma_korr"), 2) << name(f.g) << ": correction mode keeps the empty vehicle row";
        EXPECT_EQ(zahl("mob_arti_korr"), 2) << name(f.g);
        EXPECT_EQ(zahl("mob_zeit_korr"), 1) << name(f.g);
        EXPECT_EQ(zeilenText(("SELECT anzmin FROM {mob_pers_korr}" + wo).toUtf8().constData()), QStringList{"100"});
        // Saving moves the head from K to C and enters the user number from the settings as its
        // editor.
        EXPECT_EQ(zeilenText(QStringLiteral("SELECT status, editor FROM {mob_scan} WHERE stapel = %1")
                                 .arg(n)
                                 .toUtf8()
                                 .constData()),
                  QStringList{"C|U7"})
            << name(f.g);
    }
    // batch 3's copies and head stand as they were; nothing was booked
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {mob_disp_korr} WHERE stapel = 3"), 1);
    // Batch 3 shares device, user and day with the others, so an unchanged K shows that the head
    // update goes by batch number.
    EXPECT_EQ(kopfstatus(3), QStringLiteral("K"));
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {auftdisp}"), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {zeitwert}"), 0);
    const QStringList erwartet{QStringLiteral("START Speichern nach Korrektur ->     1"),
                               QStringLiteral("ENDE Speichern nach Korrektur ->     1")};
    EXPECT_EQ(logbuch().mid(0, 2), erwartet);
    // Two generations, two saves each, one start and one end record per save: 2 x 2 x 2 = 8. A
    // booking would have added records of its own.
    EXPECT_EQ(logbuch().size(), 8);
}

TEST_P(Stapelspeichern, WithoutRight150TheBookingModeSavesTheCorrectionsOnly)
{
    // A row of blanks replaces the star and grants no function right.
    env.set(QStringLiteral("rechtefunk"), QString(254, u' '));
    for (Generation g : {Generation::Neuer, Generation::Aelter}) {
        const Speicherergebnis r = speichernMit(korrektur(g), g, true);
        // The missing right is not an error: the save succeeds and only gebucht tells the caller
        // that no booking followed.
        EXPECT_TRUE(r.ok) << name(g);
        EXPECT_TRUE(r.gespeichert);
        EXPECT_FALSE(r.gebucht);
        EXPECT_EQ(kopfstatus(stapelVon(g)), QStringLiteral("C")) << name(g);
    }
    // Counts cannot be negative, so a sum of 0 means both tables are empty.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {auftdisp}") + anzahl("SELECT COUNT(*) FROM {zeitwert}"), 0);
    EXPECT_EQ(zeilenText("SELECT planstatus FROM {auftplan}"), QStringList{"1"});
}

TEST_P(Stapelspeichern, AFailedCorrectionSaveLeavesThePreviousCopies)
{
    for (Generation g : {Generation::Neuer, Generation::Aelter}) {
        const qint64 n = stapelVon(g);
        Stapelkorrektur k = korrektur(g);
        // A first good save gives the batch copies and a head at C, the state the failing save
        // must come back to.
        ASSERT_TRUE(speichernMit(k, g, false).ok) << name(g);
        const QStringList vorher = stand();
        // stand() does not read the person copies, so they are noted separately.
        const QStringList kopienVorher = zeilenText(
            QStringLiteral("SELECT id, anzmin FROM {mob_pers_korr} WHERE stapel = %1").arg(n).toUtf8().constData());
        // the material copies refuse, after the work lines, staff and vehicles were written
        ablehnen(QStringLiteral("mob_arti_korr"), QStringLiteral("INSERT"));
        // If the failed save were not undone as a whole, this 55 would be found in the person copy
        // instead of 120.
        k.personen.front().anzmin = 55;
        // Asks for a booking too: when the corrections cannot be saved, the booking must not start
        // either.
        const Speicherergebnis r = speichernMit(k, g, true);
        // Lifted before the checks, so that the next generation's first save finds the table
        // writable again.
        ablehnenBeenden();
        EXPECT_FALSE(r.ok) << name(g);
        EXPECT_FALSE(r.gespeichert);
        EXPECT_FALSE(r.meldung.isEmpty());
        EXPECT_EQ(stand(), vorher) << name(g) << ": nothing booked, the head as it was";
        EXPECT_EQ(zeilenText(QStringLiteral("SELECT id, anzmin FROM {mob_pers_korr} WHERE stapel = %1")
                                 .arg(n)
                                 .toUtf8()
                                 .constData()),
                  kopienVorher)
            << name(g) << ": the previous copies stay";
        // The failed save must close the transaction it opened, or later statements of this
        // session would run inside it.
        EXPECT_EQ(sitzung->transactionLevel(), 0);
    }
}

TEST_P(Stapelspeichern, ABatchBookedMeanwhileIsNotSavedAgain)
{
    for (Generation g : {Generation::Neuer, Generation::Aelter}) {
        const qint64 n = stapelVon(g);
        (void)sitzung->execute(
            Query(QStringLiteral("UPDATE {mob_scan} SET status = 'B' WHERE stapel = ?"), {static_cast<int>(n)}));
        const QStringList vorher = stand();
        for (bool buchen : {false, true}) {
            const Speicherergebnis r = speichernMit(korrektur(g), g, buchen);
            // ok stays true because nothing failed. A caller has to look at gespeichert and at the
            // message to learn that the corrections were not taken.
            EXPECT_TRUE(r.ok) << name(g) << ": the save's answer for a head booked meanwhile";
            EXPECT_FALSE(r.gespeichert);
            EXPECT_EQ(r.meldung, QStringLiteral("Der Stapel wurde in der Zwischenzeit schon gebucht und kann daher nicht "
                                                "mehr bearbeitet werden!"));
            EXPECT_EQ(stand(), vorher) << name(g);
        }
    }
    // a head deleted meanwhile: refused, nothing written
    (void)sitzung->execute(Query(QStringLiteral("DELETE FROM {mob_scan} WHERE stapel = 3")));
    Stapelkorrektur k = korrektur(Generation::Neuer);
    // The content is that of batch 1; only the number points to the head deleted above.
    k.stapel = 3;
    const Speicherergebnis r = speichernMit(k, Generation::Neuer, false);
    // Unlike a head booked meanwhile, a missing head counts as a failure.
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.meldung.contains(QStringLiteral("gelöscht")));
    // Five attempts, four on booked heads and one on the deleted head, and not one start record:
    // the head is checked before the log is written.
    EXPECT_TRUE(logbuch().isEmpty());
}

TEST_P(Stapelspeichern, ARefusedCheckKeepsTheCorrectionsAndTheRetryBooksOnce)
{
    for (Generation g : {Generation::Neuer, Generation::Aelter}) {
        const qint64 n = stapelVon(g);
        // The first four records are compared by position, so each generation needs a log of its
        // own.
        QFile::remove(logdatei());
        const QStringList vorher = stand();
        // an order that does not exist: refused at the check
        Stapelkorrektur falsch = korrektur(g, "A9");
        // Reported work may reach the order only through a booking, so the refused attempt must
        // leave A1 at status 2.
        falsch.zeilen.front().auftstatus = 5; // the device reported the work done
        const Speicherergebnis nein = speichernMit(falsch, g, true);
        EXPECT_FALSE(nein.ok) << name(g);
        // The corrections are committed before the booking begins. A refusal therefore gives ok
        // false together with gespeichert true, and the head stands at C.
        EXPECT_TRUE(nein.gespeichert) << name(g) << ": the corrections were saved first";
        EXPECT_FALSE(nein.gebucht);
        EXPECT_TRUE(nein.meldung.trimmed().endsWith(QStringLiteral("Der Stapel kann nicht gebucht werden!")))
            << nein.meldung.toStdString();
        QStringList nachher = stand();
        EXPECT_EQ(kopfstatus(n), QStringLiteral("C")) << name(g);
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {auftdisp}") + anzahl("SELECT COUNT(*) FROM {zeitwert}"), 0) << name(g);
        EXPECT_EQ(zeilenText("SELECT planstatus FROM {auftplan}"), QStringList{"1"}) << name(g) << ": the plan stays open";
        EXPECT_EQ(zeilenText("SELECT status FROM {auftkopf}"), QStringList{"2"}) << name(g);
        EXPECT_EQ(zeilenText(QStringLiteral("SELECT auft_nr FROM {mob_pers_korr} WHERE stapel = %1")
                                 .arg(n)
                                 .toUtf8()
                                 .constData())
                      .size(),
                  1)
            << name(g) << ": the copies are kept";
        const QStringList log = logbuch();
        // The booking writes its start and end records even when it is refused; the reason follows
        // as the last record of the log.
        EXPECT_EQ(log.mid(0, 4),
                  (QStringList{logSpeichernStart(n), logSpeichernEnde(n), logBuchungStart(n, 1), logBuchungEnde(n, 1)}))
            << name(g) << ": one staged line, the line of the order never booked has no number";
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.back(), QStringLiteral("Der Stapel kann nicht gebucht werden!")) << name(g);

        // corrected: booked once, and only this batch's rows marked
        Stapelkorrektur richtig = korrektur(g);
        // The same reported status as in the refused attempt, this time on an order that exists,
        // so it must now reach auftkopf.
        richtig.zeilen.front().auftstatus = 5;
        const Speicherergebnis ja = speichernMit(richtig, g, true);
        ASSERT_TRUE(ja.ok) << name(g) << " " << ja.meldung.toStdString();
        EXPECT_TRUE(ja.gebucht);
        EXPECT_EQ(zeilenText("SELECT status FROM {auftkopf}"), QStringList{"5"}) << name(g) << ": the work marked done";
        EXPECT_EQ(ja.meldung, QStringLiteral("G1 - mueller - 16.03.2026 - Gerät 1 wurde für den 16.03.2026 gebucht!"));
        // One disposition for two work lines, as the line of the never booked order yields none.
        EXPECT_EQ(ja.dispositionen.size(), 1);
        EXPECT_EQ(kopfstatus(n), QStringLiteral("B"));
        EXPECT_EQ(kopfstatus(3), QStringLiteral("K"));
        EXPECT_EQ(zeilenText("SELECT auft_nr FROM {auftdisp}"), QStringList{"A1"}) << name(g);
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {auftfuma}"), 1) << name(g);
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {auftarti}"), 1) << name(g) << ": the row of 0 is not booked";
        // B is the surcharge as entered, MEHR the 8.5 - 8 = 0.5 hours as 30 minutes. ABF is in the
        // query to show that no missing time is written.
        EXPECT_EQ(zeilenText("SELECT zkto_nr, wert FROM {zeitwert} WHERE auft_nr = '' AND zkto_nr IN ('B', 'MEHR', 'ABF') ORDER BY zkto_nr"),
                  (QStringList{"B|30", "MEHR|30"}))
            << name(g) << ": the surcharge and the overtime as day values";
        EXPECT_EQ(zeilenText("SELECT planstatus FROM {auftplan}"), QStringList{"9"}) << name(g);
        // booking mode keeps no empty vehicle or material row of 0 in the copies
        EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM {mob_fuma_korr} WHERE stapel = %1").arg(n).toUtf8().constData()), 1);
        EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM {mob_arti_korr} WHERE stapel = %1").arg(n).toUtf8().constData()), 1);
        if (g == Generation::Neuer) {
            EXPECT_EQ(zeilenText("SELECT stapel, id, gebucht FROM {mob_disp_korr} ORDER BY stapel, id"),
                      (QStringList{"1|1|true", "1|2|true", "3|90|false"}));
            EXPECT_EQ(zeilenText("SELECT stapel, gebucht FROM {mob_zeit_korr} ORDER BY stapel"),
                      (QStringList{"1|true", "3|false"}));
        } else {
            // The older generation marks the captured rows instead, again by batch number.
            EXPECT_EQ(zeilenText("SELECT stapel, gebucht FROM {mob_disp} ORDER BY stapel"),
                      (QStringList{"000002|true", "000003|false"}))
                << "the later line of the same device, user and day keeps its mark";
            EXPECT_EQ(zeilenText("SELECT stapel, log_buch FROM {mob_zeit} ORDER BY stapel"),
                      (QStringList{"2|true", "3|false"}));
        }
        // saved again: booked meanwhile, nothing changes
        nachher = stand();
        // The head now stands at B, so a further booking run ends at the head check and must not
        // add a second disposition or draw stock again.
        const Speicherergebnis nochmal = speichernMit(korrektur(g), g, true);
        EXPECT_TRUE(nochmal.ok);
        EXPECT_FALSE(nochmal.gebucht);
        EXPECT_EQ(stand(), nachher) << name(g);
        // the next generation's case starts from no booking
        for (const char *t : {"auftdisp", "auftpers", "auftfuma", "auftarti", "zeitwert", "fumakost"})
            (void)sitzung->execute(Query(QStringLiteral("DELETE FROM {%1}").arg(QLatin1String(t))));
        (void)sitzung->execute(Query(QStringLiteral("UPDATE {auftplan} SET planstatus = 1")));
        (void)sitzung->execute(Query(QStringLiteral("UPDATE {artibest} SET bestand = 10")));
        (void)sitzung->execute(Query(QStringLiteral("UPDATE {auftkopf} SET status = 2")));
        Q_UNUSED(vorher);
    }
}

TEST_P(Stapelspeichern, AFailingStepOrCommitLeavesEverythingAsItWas)
{
    for (Generation g : {Generation::Neuer, Generation::Aelter}) {
        const qint64 n = stapelVon(g);
        // Brings the head to C and writes the copies beforehand. The booking runs below save the
        // same corrections again, so stand() can stay equal; from a head at K it would change by
        // the save alone.
        ASSERT_TRUE(speichernMit(korrektur(g), g, false).ok);
        const QStringList vorher = stand();
        struct Fall {
            const char *name;
            std::function<void()> vorbereiten, aufraeumen;
        };
        // Declared outside the cases because the hook opens it during the booking and the cleanup
        // closes it afterwards, both by reference.
        std::optional<Transaction> offen;
        // The generations mark different tables, so the refusal has to be put on the one this
        // booking updates.
        const QString markTabelle = g == Generation::Neuer ? QStringLiteral("mob_disp_korr") : QStringLiteral("mob_disp");
        const QList<Fall> faelle{
            {"the lines' marks refused", [&] { ablehnen(markTabelle, QStringLiteral("UPDATE")); },
             [&] { ablehnenBeenden(); }},
            {"the time values refused", [&] { ablehnen(QStringLiteral("zeitwert"), QStringLiteral("INSERT")); },
             [&] { ablehnenBeenden(); }},
            {"the final commit fails (a level left open inside it)",
             [&] {
                 // At the first pass through this point a further transaction is opened on the
                 // same session and left open, so the booking's last commit does not find the
                 // level it expects. The test on offen keeps later passes from opening more.
                 setTestHook([&](const char *p) {
                     if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && !offen)
                         offen.emplace(*sitzung);
                 });
             },
             [&] {
                 // The hook goes first, so that nothing can open a new level once the leftover one
                 // is closed.
                 setTestHook({});
                 offen.reset();
             }},
        };
        for (const Fall &f : faelle) {
            f.vorbereiten();
            Speicheroptionen o;
            o.generation = g;
            o.buchen = true;
            o.jetzt = kJetzt;
            // the corrections are saved first: refuse only the booking's writes
            const Speicherergebnis r = speichern(*sitzung, korrektur(g), o);
            // Must come before the checks: the level left open by the hook would otherwise still
            // count in transactionLevel() and cover the reads in stand().
            f.aufraeumen();
            EXPECT_FALSE(r.ok) << name(g) << ": " << f.name;
            EXPECT_FALSE(r.gebucht) << f.name;
            EXPECT_FALSE(r.meldung.isEmpty()) << f.name;
            EXPECT_EQ(sitzung->transactionLevel(), 0) << f.name;
            EXPECT_EQ(stand(), vorher) << name(g) << ": " << f.name;
        }
        const Speicherergebnis ja = speichernMit(korrektur(g), g, true);
        ASSERT_TRUE(ja.ok) << name(g) << " " << ja.meldung.toStdString();
        // Three failed bookings came before this one; a single row shows that none of them left a
        // disposition behind.
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {auftdisp}"), 1) << name(g) << ": the retry books once";
        EXPECT_EQ(kopfstatus(n), QStringLiteral("B"));
        for (const char *t : {"auftdisp", "auftpers", "auftfuma", "auftarti", "zeitwert", "fumakost"})
            (void)sitzung->execute(Query(QStringLiteral("DELETE FROM {%1}").arg(QLatin1String(t))));
        (void)sitzung->execute(Query(QStringLiteral("UPDATE {auftplan} SET planstatus = 1")));
        (void)sitzung->execute(Query(QStringLiteral("UPDATE {artibest} SET bestand = 10")));
    }
}

TEST_P(Stapelspeichern, ABatchOfOnlyTheNeverBookedOrderBooksItsTimeValues)
{
    for (Generation g : {Generation::Neuer, Generation::Aelter}) {
        Stapelkorrektur k = korrektur(g);
        k.zeilen.removeFirst(); // left: the line of "XX99" (older) or of the dummy order (newer)
        const Speicherergebnis r = speichernMit(k, g, true);
        ASSERT_TRUE(r.ok) << name(g) << " " << r.meldung.toStdString();
        EXPECT_TRUE(r.gebucht);
        // A booked batch need not have dispositions, so gebucht and not this list tells whether
        // the booking took place.
        EXPECT_TRUE(r.dispositionen.isEmpty());
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {auftdisp}"), 0) << name(g);
        EXPECT_EQ(zeilenText("SELECT zkto_nr, wert FROM {zeitwert} WHERE auft_nr = '' AND zkto_nr IN ('B', 'MEHR', 'ABF') ORDER BY zkto_nr"),
                  (QStringList{"B|30", "MEHR|30"}))
            << name(g);
        EXPECT_EQ(kopfstatus(stapelVon(g)), QStringLiteral("B")) << name(g);
        (void)sitzung->execute(Query(QStringLiteral("DELETE FROM {zeitwert}")));
    }
}

// The batch's time values are written before its dispositions: the day sum
// and the balance the booking computes count them (the balance account sums
// the overtime, the missing time and the surcharge).
TEST_P(Stapelspeichern, TheBalanceOfTheBookingCountsTheBatchsTimeValues)
{
    env.set(QStringLiteral("zkto_saldo"), QStringLiteral("SALDO"));
    // The balance account adds overtime, subtracts missing time and adds the surcharge. With this
    // batch that is 30 - 0 + 30 = 60.
    zeilen("zktosumm", {R({{"zkto_nr", "SALDO"}, {"beweg", "+MEHR\r\n-ABF\r\n+B"}})});
    for (Generation g : {Generation::Neuer, Generation::Aelter}) {
        const Speicherergebnis r = speichernMit(korrektur(g), g, true);
        ASSERT_TRUE(r.ok) << name(g) << " " << r.meldung.toStdString();
        ASSERT_TRUE(r.gebucht) << name(g);
        EXPECT_EQ(zeilenText("SELECT zkto_nr, wert FROM {zeitwert} WHERE pers_nr = 'P1' AND zkto_nr IN ('SALDO', 'MEHR', 'B') "
                             "ORDER BY zkto_nr"),
                  (QStringList{"B|30", "MEHR|30", "SALDO|60"}))
            << name(g) << ": the day sum";
        // The person's running balance starts at 0 and takes over the day sum. It is set back to 0
        // below, since the other generation expects 60 as well.
        EXPECT_EQ(zeilenText("SELECT saldo FROM {pers} WHERE pers_nr = 'P1'"), QStringList{"60"})
            << name(g) << ": the balance";
        for (const char *t : {"auftdisp", "auftpers", "auftfuma", "auftarti", "zeitwert", "fumakost"})
            (void)sitzung->execute(Query(QStringLiteral("DELETE FROM {%1}").arg(QLatin1String(t))));
        (void)sitzung->execute(Query(QStringLiteral("UPDATE {pers} SET saldo = 0")));
        (void)sitzung->execute(Query(QStringLiteral("UPDATE {auftplan} SET planstatus = 1")));
        (void)sitzung->execute(Query(QStringLiteral("UPDATE {artibest} SET bestand = 10")));
    }
}

TEST_P(Stapelspeichern, AMissingHookProgramIsLoggedAndTheBookingGoesOn)
{
    // The folder stays empty, so the hook program named below cannot be found.
    vz::test::TempDir hooks;
    env.set(QStringLiteral("fxppfad"), hooks.path() + QLatin1Char('/'));
    env.set(QStringLiteral("case_vorsummen"), QStringLiteral("fehlt_vorsummen.fxp"));
    const Speicherergebnis r = speichernMit(korrektur(Generation::Neuer), Generation::Neuer, true);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_TRUE(r.gebucht);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {auftdisp}"), 1);
    // The missing program is reported in the general log file, not in the correction log the other
    // cases read.
    const QStringList log = logbuch(QStringLiteral("LOGBUCH.BIN"));
    EXPECT_TRUE(std::any_of(log.cbegin(), log.cend(),
                            [](const QString &z) { return z.contains(QStringLiteral("fehlt_vorsummen"), Qt::CaseInsensitive); }))
        << log.join(u'\n').toStdString();
}

// The web database hears of a batch only after the booking's commit: a
// booking refused in its level sends nothing, the booked batch's reported
// work reaches the order's web row.
TEST_P(Stapelspeichern, TheWebDatabaseHearsOnlyOfABookedBatch)
{
    VAZIDO_REQUIRE_MARIADB();
    const auto kopfDef = sitzung->tableDef(QStringLiteral("auftkopf"));
    ASSERT_TRUE(kopfDef);
    ASSERT_TRUE(vz::test::mariaDbWebTabelle(*kopfDef, {QStringLiteral("A1")}));
    env.set(QStringLiteral("mobil"), QStringLiteral("1"));
    env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->dsn);
    const auto webStatus = [] {
        return vz::test::mariaDbColumn(QStringLiteral("SELECT status FROM auftkopf WHERE auft_nr = 'A1'")).value(0);
    };
    const QString vorher = webStatus();
    Stapelkorrektur k = korrektur(Generation::Neuer);
    k.zeilen.front().auftstatus = 5;
    // The booking sets its marks by UPDATE in this table, so the corrections are still saved and
    // the refusal strikes inside the booking's own transaction.
    ablehnen(QStringLiteral("mob_disp_korr"), QStringLiteral("UPDATE"));
    const Speicherergebnis nein = speichernMit(k, Generation::Neuer, true);
    ablehnenBeenden();
    EXPECT_FALSE(nein.ok);
    // The status reported by the device was already part of the refused batch, so a message sent
    // before the commit would show here.
    EXPECT_EQ(webStatus(), vorher) << "refused: nothing sent";
    const Speicherergebnis ja = speichernMit(k, Generation::Neuer, true);
    ASSERT_TRUE(ja.ok) << ja.meldung.toStdString();
    EXPECT_EQ(webStatus().toStdString(), "5") << "the work done, after the commit";
}

// Two workstations book the same batch at once: one books it, the other gets
// the message and writes nothing.
TEST_P(Stapelspeichern, TwoWorkstationsBookingOneBatchBookItOnce)
{
    // The role name selects kindBuchtStapel() in the children, which work on this case's engine
    // and data folder.
    vz::test::mtKinderLaufen(QStringLiteral("stapelbuchen"), 2, engine(), folder());
    QStringList ergebnisse;
    for (int i = 1; i <= 2; ++i) {
        QFile f(folder().folder() + QStringLiteral("/ergebnis%1").arg(i));
        // A missing file means that a child gave up before writing its outcome.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ergebnisse.append(QString::fromUtf8(f.readAll()));
    }
    // Either child may win, so the outcomes are sorted; "gebucht" comes before "ok: ".
    ergebnisse.sort();
    EXPECT_EQ(ergebnisse, (QStringList{QStringLiteral("gebucht"),
                                       QStringLiteral("ok: Der Stapel wurde in der Zwischenzeit schon gebucht und kann "
                                                      "daher nicht mehr bearbeitet werden!")}));
    EXPECT_EQ(zeilenText("SELECT auft_nr FROM {auftdisp}"), QStringList{"A1"});
    EXPECT_EQ(zeilenText("SELECT zkto_nr, wert FROM {zeitwert} WHERE auft_nr = '' AND zkto_nr IN ('B', 'MEHR', 'ABF') ORDER BY zkto_nr"),
              (QStringList{"B|30", "MEHR|30"}));
    EXPECT_EQ(kopfstatus(1), QStringLiteral("B"));
    // Two marked lines are one batch's worth: the loser's save was refused before it could replace
    // the winner's copies with unmarked ones.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {mob_disp_korr} WHERE stapel = 1 AND gebucht"), 2);
}

TEST(Stapeltexte, LogTextsAndBookingTexts)
{
    // The number is right-aligned: 12 has four blanks before it, 12345 just one. A change in width
    // would shift the texts the other cases compare.
    EXPECT_EQ(logSpeichernStart(12), QStringLiteral("START Speichern nach Korrektur ->    12"));
    EXPECT_EQ(logSpeichernEnde(12345), QStringLiteral("ENDE Speichern nach Korrektur -> 12345"));
    EXPECT_EQ(logBuchungStart(7, 3), QStringLiteral("START Buchung ->     7  Nr ->      3"));
    // The end record has no gap between the batch number and "Nr", unlike the start record with
    // its two blanks. The texts are fixed as they stand.
    EXPECT_EQ(logBuchungEnde(7, 3), QStringLiteral("ENDE Buchung ->     7Nr ->      3"));
    struct Fall {
        const char *modus, *hinweis, *text;
    };
    // Mode 1 appends the trimmed note behind a carriage return and an arrow, mode 2 puts the note
    // in place of the text, and modes 3 and empty ignore it. An empty or blank note leaves the
    // trimmed booking text alone, even in mode 2.
    const Fall faelle[] = {{"1", " Tor offen ", "Reinigen\r --> Tor offen"}, {"1", "", "Reinigen"},
                           {"2", "Tor offen", "Tor offen"},                  {"2", " ", "Reinigen"},
                           {"3", "Tor offen", "Reinigen"},                   {"", "Tor offen", "Reinigen"}};
    for (const Fall &f : faelle)
        EXPECT_EQ(buchungstext(QStringLiteral(" Reinigen "), QString::fromLatin1(f.hinweis), QString::fromLatin1(f.modus)),
                  QString::fromLatin1(f.text))
            << f.modus << "/" << f.hinweis;
}

// Runs each TEST_P of the fixture once per engine; the plain Stapeltexte test needs no database
// and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, Stapelspeichern, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
