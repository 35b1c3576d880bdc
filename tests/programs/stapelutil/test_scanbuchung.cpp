// Booking and saving a scanner batch on both engines: the staging of its
// lines, its surcharges and time-off values as day rows, the booking in one
// level (a refusal at each step leaves every table as it was, the corrected
// retry books once, two workstations book it once), the correction mode
// without function right 150, the tours handed to the tour booking only after
// a passing check, and the Opticon batch's time-off lines.

#include "tests/programs/buchregeltest.h"
#include "tests/programs/mtkinder.h"

#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/emptycursor.h"
#include "platform/db/session.h"
#include "programs/buchutil/stapelbuchung.h"
#include "programs/stapelutil/scanbuchung.h"
#include "programs/stapelutil/stapelspeichern.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>

using namespace vz::db;
using namespace vz::stap;
using vz::test::R;

namespace {

const QDate kTag(2026, 3, 16); // a Monday
const QDateTime kJetzt(QDate(2026, 3, 17), QTime(9, 30));

// The working cursor with the layout of the correction copy.
void scanstapelAnlegen(Session &s)
{
    if (s.cursor(QString(kScanStapelCursor)))
        s.close(QString(kScanStapelCursor));
    QList<FieldDef> felder;
    for (const FieldDef &f : s.tableDef(QStringLiteral("mob_korr"))->fields)
        if (f.name != u"import_ts")
            felder.append(f);
    auto c = s.createCursor(QString(kScanStapelCursor), felder);
    ASSERT_TRUE(c.ok()) << c.error().text.toStdString();
}

// A line of the batch 5: order A1, 07:00-09:00, the hours given, vehicle LKW1
// in slot 1, a confirmed day surcharge of 1.5 hours on account B.
RowValues linie(const char *auft = "A1", double std = 2.0)
{
    return R({{"auft_nr", auft}, {"aart_nr", "T1"}, {"dispdat", kTag}, {"dispanzstd", std}, {"dispvonuhr", "07:00"},
              {"dispbisuhr", "09:00"}, {"pers_nr", "P1"}, {"fmart1", "F"}, {"fm1", "LKW1"}, {"fmstd1", std},
              {"zkt1", "B"}, {"zktstd1", 1.5}, {"zktobuch", true}, {"stapel", 5}, {"status", ""}});
}

RowValues tourlinie(const char *tour)
{
    RowValues z = linie();
    z.insert(QStringLiteral("auft_nr"), QStringLiteral("T-") + QString::fromLatin1(tour));
    z.insert(QStringLiteral("tour_nr"), QString::fromLatin1(tour));
    return z;
}

Scanstapel stapel5()
{
    Scanstapel st;
    st.stapel = 5;
    st.personen = {QStringLiteral("P1"), QStringLiteral("P2"), QString(), QString(), QString()};
    st.firm_nr = QStringLiteral("W1");
    return st;
}

void arbeitsplatzEinrichten(projektumgebung &env)
{
    env.set(QStringLiteral("mwst"), QStringLiteral("19"));
    env.set(QStringLiteral("kost"), QStringLiteral("0"));
    env.set(QStringLiteral("rechtefunk"), QStringLiteral("*"));
    env.set(QStringLiteral("user_nr"), QStringLiteral("U7"));
    env.set(QStringLiteral("zkto_saldo2"), QString());
}

Status zeilenSetzen(Session &s, const QList<RowValues> &zeilen)
{
    Cursor *c = s.cursor(QString(kScanStapelCursor));
    for (const RowValues &z : zeilen)
        if (const Status st = c->append(z); !st)
            return st;
    return {};
}

// A child books batch 5 and writes its outcome to the data folder.
int kindBuchtScanstapel(QTextStream &out)
{
    vz::test::MtKindArbeitsplatz platz;
    const auto &s = platz.sitzung;
    if (!s)
        return 2;
    arbeitsplatzEinrichten(platz.env);
    if (!s->use(QStringLiteral("pers"), {}, CursorOptions::ordered(QStringLiteral("pers_1")))
        || !s->use(QStringLiteral("pers"), QStringLiteral("mtPers"), CursorOptions::ordered(QStringLiteral("pers_1")))
        || !s->use(QStringLiteral("lobe"), {}, CursorOptions::ordered({}))
        || !s->use(QStringLiteral("aart"), {}, CursorOptions::ordered({})))
        return 2;
    scanstapelAnlegen(*s);
    if (!zeilenSetzen(*s, {linie()}))
        return 2;
    Scanspeicheroptionen o;
    o.jetzt = kJetzt;
    o.userName = QStringLiteral("WS%1").arg(vz::test::mtKindNummer());
    const Scanspeicherergebnis r = scanstapelSpeichern(*s, stapel5(), o);
    QFile f(qEnvironmentVariable("VAZIDO_MT_CHILD_FOLDER") + QStringLiteral("/ergebnis%1").arg(vz::test::mtKindNummer()));
    if (!f.open(QIODevice::WriteOnly))
        return 2;
    f.write((r.gebucht ? QStringLiteral("gebucht") : QStringLiteral("nein: ") + r.meldung).toUtf8());
    out << "fertig\n";
    return 0;
}

[[maybe_unused]] ::testing::Environment *const g_kindRolle = ::testing::AddGlobalTestEnvironment(
    new vz::test::MtKindRolle(QStringLiteral("scanstapelbuchen"), kindBuchtScanstapel));

class Scanbuchung : public vz::test::BuchRegelTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "lobe", "aart", "auftdisp", "auftpers",
             "auftfuma", "auftarti", "auftrech", "fumakost", "auftkopf", "auftplan", "auft", "arti", "artibest", "fuma",
             "fumavesa", "obje", "kost", "strasse", "ortsteil", "mob_scan", "mob_korr", "mob_tour", "mob_opti",
             "tourkopf"});
        return text.constData();
    }
    void SetUp() override
    {
        BuchRegelTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        arbeitsplatzEinrichten(env);
        zeilen("info", {R({{"pvondat", QDate(2026, 1, 1)}})});
        zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", "Adler"}, {"name2", "Anna"}}),
                        R({{"pers_nr", "P2"}, {"name1", "Berg"}, {"name2", "Bernd"}})});
        zeilen("lobe", {R({{"typ", 1}, {"pers_nr", "P1"}, {"giltab", QDate(2020, 1, 1)}, {"ewert", 40.0}}),
                        R({{"typ", 1}, {"pers_nr", "P2"}, {"giltab", QDate(2020, 1, 1)}, {"ewert", 30.0}})});
        zeilen("aart", {R({{"aart_nr", "T1"}, {"bez", "Reinigen"}})});
        zeilen("auftkopf", {R({{"auft_nr", "A1"}, {"status", 2}, {"wiesatz", 1}, {"text", "Straßenreinigung"},
                               {"aart_nr", "T1"}, {"kost_nr", "K1"}, {"firm_nr", "W1"}})});
        zeilen("fuma", {R({{"satzart", "F"}, {"fuma_nr", "LKW1"}, {"bez1", "Kipper"}})});
        zeilen("fumavesa", {vz::test::fahrzeugsaetze("LKW1", QDate(2020, 1, 1))});
        zeilen("zkto", {konto("EUR", "Erschwernis in Euro", 4), konto("ABF", "Abfeiern")});
        (void)sitzung->execute(Query(QStringLiteral("UPDATE {zkto} SET format1 = 4 WHERE zkto_nr = 'EUR'")));
        zeilen("tourkopf", {R({{"tour_nr", "TR1"}, {"bez", "Runde Nord"}})});
        QList<RowValues> koepfe;
        for (int n : {5, 6})
            koepfe.append(R({{"stapel", n}, {"bez", "16.03.2026 - Scanner"}, {"dispdat", kTag}, {"pers_nr", "P1"},
                             {"status", "K"}, {"dateiname", "sheet.xls"}}));
        zeilen("mob_scan", koepfe);
        // a correction copy of batch 6, which nothing of batch 5 touches
        zeilen("mob_korr", {R({{"stapel", 6}, {"auft_nr", "A1"}, {"pers_nr", "P1"}})});
        regeltabellenOeffnen();
        scanstapelAnlegen(*sitzung);
    }
    void TearDown() override
    {
        setTestHook({});
        BuchRegelTest::TearDown();
    }

    void setzen(const QList<RowValues> &z)
    {
        Cursor *c = sitzung->cursor(QString(kScanStapelCursor));
        ASSERT_TRUE(emptyCursor(*c).ok());
        VZ_ASSERT_OK(zeilenSetzen(*sitzung, z));
    }

    Scanspeicherergebnis speichern(const Scanspeicheroptionen &basis = {})
    {
        Scanspeicheroptionen o = basis;
        o.jetzt = kJetzt;
        o.userName = QStringLiteral("Meier");
        return scanstapelSpeichern(*sitzung, stapel5(), o);
    }

    // Every table a booking or a save of batch 5 may write.
    QStringList stand()
    {
        QStringList out;
        for (const char *sql :
             {"SELECT auft_nr, disp_nr FROM {auftdisp} ORDER BY auft_nr, disp_nr",
              "SELECT auft_nr, disp_nr, pers_nr, anzstd FROM {auftpers} ORDER BY auft_nr, disp_nr, pers_nr",
              "SELECT COUNT(*) FROM {auftfuma}",
              "SELECT pers_nr, zkto_nr, auft_nr, wert FROM {zeitwert} ORDER BY pers_nr, zkto_nr, auft_nr, wert",
              "SELECT stapel, status, editor, firm_nr FROM {mob_scan} ORDER BY stapel",
              "SELECT stapel, auft_nr, pers_nr2 FROM {mob_korr} ORDER BY stapel, auft_nr",
              "SELECT stapel, tour_nr, status FROM {mob_tour} ORDER BY stapel, tour_nr"})
            out += zeilenText(sql);
        return out;
    }
    QString kopf() { return zeilenText("SELECT status FROM {mob_scan} WHERE stapel = 5").value(0); }
    int anzahl(const char *sql) { return zeilenText(sql).value(0).toInt(); }
};

// Staging: running numbers past tour and time-off lines, every further
// person with the line's hours, a line booking on its first vehicle carries
// it and stages no vehicle rows, a slot without kind or number is left, h.mm
// hours converted everywhere.
TEST_P(Scanbuchung, StagingNumbersTheBookedLinesAndConvertsHoursAndMinutes)
{
    RowValues erste = linie("A1", 7.30);
    erste.insert(QStringLiteral("fmart3"), QStringLiteral("F"));
    erste.insert(QStringLiteral("fm3"), QStringLiteral("LKW1"));
    erste.insert(QStringLiteral("fmstd3"), 1.15);
    erste.insert(QStringLiteral("fm2"), QStringLiteral("LKW9")); // no kind: not booked
    erste.insert(QStringLiteral("fmart4"), QStringLiteral("M")); // no number: not booked
    RowValues abf = linie("XABF", 2.30);
    abf.insert(QStringLiteral("aart_nr"), QStringLiteral("- ABF -"));
    RowValues kosten = linie("A1", 1.0);
    kosten.insert(QStringLiteral("fumabuch"), true);
    const QList<RowValues> zeilen{erste, tourlinie("TR1"), abf, kosten};
    auto r = scanstapelStagen(*sitzung, stapel5(), zeilen, true);
    ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    EXPECT_EQ(r->dispositionen, 2);
    ASSERT_EQ(r->abfeiern.size(), 1);
    EXPECT_EQ(r->abfeiern.front().zkto_nr, QStringLiteral("ABF"));
    EXPECT_EQ(r->abfeiern.front().pers_nr, QStringLiteral("P1"));
    EXPECT_EQ(zeilenText("SELECT disp_nr, dispanzstd, satzart, fuma_nr FROM {curBuchDisp} ORDER BY disp_nr"),
              (QStringList{"1|7.5||", "2|1|F|LKW1"}));
    EXPECT_EQ(zeilenText("SELECT disp_nr, pers_nr, lfd_nr, anzstd, vonuhr FROM {curBuchPers} ORDER BY disp_nr, pers_nr"),
              (QStringList{"1|P1|1|7.5|07:00", "1|P2|1|7.5|07:00", "2|P1|1|1|07:00", "2|P2|1|1|07:00"}));
    EXPECT_EQ(zeilenText("SELECT disp_nr, lfd_nr, satzart, fuma_nr, anzstd FROM {curBuchFuma} ORDER BY disp_nr, lfd_nr"),
              (QStringList{"1|1|F|LKW1|7.5", "1|3|F|LKW1|1.25"}));
}

// The surcharges a booking writes: per person and confirmed line, never of a
// tour line; the later line of one day and account stands.
TEST(Scanzuschlaege, ConfirmedLinesGiveOneValuePerPersonDayAndAccount)
{
    RowValues a = linie();
    a.insert(QStringLiteral("zk1"), QStringLiteral("EUR"));
    a.insert(QStringLiteral("zkstd1"), 3.0);
    RowValues b = linie();
    b.insert(QStringLiteral("zktstd1"), 2.0); // the same day and account B: stands over 1.5
    RowValues nicht = linie();
    nicht.insert(QStringLiteral("zktobuch"), false);
    nicht.insert(QStringLiteral("zkt2"), QStringLiteral("X"));
    nicht.insert(QStringLiteral("zktstd2"), 1.0);
    RowValues tour = tourlinie("TR1");
    tour.insert(QStringLiteral("zkt2"), QStringLiteral("Y"));
    tour.insert(QStringLiteral("zktstd2"), 1.0);
    QStringList out;
    for (const Zuschlagswert &w : zuschlagswerte(stapel5(), {a, nicht, tour, b}))
        out.append(QStringLiteral("%1 %2 %3").arg(w.pers_nr, w.zkto_nr).arg(w.menge));
    EXPECT_EQ(out, (QStringList{"P1 EUR 3", "P1 B 2", "P2 EUR 3", "P2 B 2"}));
}

// One value: by the account's unit kind (minutes, hundredths of amounts),
// h.mm only on a minutes account; only the day row (a booking's value of the
// same person, account and day stays), and a second write finds its own row.
TEST_P(Scanbuchung, AValueIsTheDayRowByTheAccountsUnitKind)
{
    zeilen("zeitwert", {R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "B"}, {"wert", 45.0}, {"auft_nr", "A1"},
                           {"status", 1}})});
    use(*sitzung, QStringLiteral("zeitwert"), CursorOptions::buffered(Buffering::Table));
    struct Fall {
        const char *konto;
        double menge;
        bool stundenMinuten;
        const char *wert;
    };
    const Fall faelle[] = {{"B", 1.5, false, "90"},  {"B", 0.33, false, "20"},  {"B", 1.30, true, "90"},
                           {"EUR", 1.5, false, "150"}, {"EUR", 1.30, true, "130"}};
    for (const Fall &f : faelle) {
        for (int lauf = 0; lauf < 2; ++lauf) // a retry sets the same row again
            ASSERT_TRUE(zeitwert_buchen(neuerKontext(), QStringLiteral("P1"), QString::fromLatin1(f.konto), kTag, f.menge,
                                        f.stundenMinuten))
                << f.konto;
        VZ_ASSERT_OK(sitzung->tableUpdate({QStringLiteral("zeitwert")}));
        EXPECT_EQ(zeilenText(QStringLiteral("SELECT wert FROM {zeitwert} WHERE zkto_nr = '%1' AND auft_nr = ''")
                                 .arg(QLatin1String(f.konto))
                                 .toUtf8()
                                 .constData()),
                  QStringList{QString::fromLatin1(f.wert)})
            << f.konto << " " << f.menge;
    }
    EXPECT_EQ(zeilenText("SELECT wert FROM {zeitwert} WHERE auft_nr = 'A1'"), QStringList{"45"});
}

TEST_P(Scanbuchung, ASurchargeOnAnAccountThatDoesNotExistFailsTheLine)
{
    RowValues z = linie();
    auto ok = zktotesten(*sitzung, z);
    ASSERT_TRUE(ok.ok());
    EXPECT_TRUE(*ok);
    z.insert(QStringLiteral("zk2"), QStringLiteral("NIX"));
    z.insert(QStringLiteral("zkstd2"), 1.0);
    ok = zktotesten(*sitzung, z);
    ASSERT_TRUE(ok.ok());
    EXPECT_FALSE(*ok);
    EXPECT_EQ(z.value(QStringLiteral("status")).toString(), QStringLiteral("F"));
    EXPECT_FALSE(z.value(QStringLiteral("zktobuch")).toBool());
    RowValues ohneStunden = linie();
    ohneStunden.insert(QStringLiteral("zk2"), QStringLiteral("NIX")); // hours 0: no surcharge
    EXPECT_TRUE(*zktotesten(*sitzung, ohneStunden));
}

// The booking: dispositions of the order lines for every person, the
// surcharge of each person, the head "B", the batch's copy rows gone (others
// stay); the message, the spreadsheet file and the next batch after the commit.
TEST_P(Scanbuchung, BookingWritesTheBatchInOneLevelAndAfterTheCommitItsFollowUps)
{
    vz::test::TempDir ablage;
    // the trash of this test, not the user's
    const QByteArray xdgVorher = qgetenv("XDG_DATA_HOME");
    ASSERT_TRUE(QDir().mkpath(ablage.path() + QStringLiteral("/daten")));
    qputenv("XDG_DATA_HOME", (ablage.path() + QStringLiteral("/daten")).toLocal8Bit());
    const QString datei = ablage.path() + QStringLiteral("/stapel5.xls");
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    zeilen("mob_korr", {R({{"stapel", 5}, {"auft_nr", "A1"}})});
    setzen({linie(), tourlinie("TR1")});
    Scanspeicheroptionen o;
    o.tabellendatei = datei;
    const Scanspeicherergebnis r = speichern(o);
    if (xdgVorher.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", xdgVorher);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_TRUE(r.gebucht);
    EXPECT_EQ(r.meldung, QStringLiteral("Der Stapel      5 wurde gebucht!"));
    EXPECT_TRUE(r.naechsterStapel);
    EXPECT_TRUE(r.dateiEntfernt);
    EXPECT_FALSE(QFile::exists(datei));
    EXPECT_TRUE(QFile::exists(ablage.path() + QStringLiteral("/daten/Trash/files/stapel5.xls"))) << r.hinweise.join(u'\n').toStdString();
    EXPECT_EQ(sitzung->transactionLevel(), 0);
    EXPECT_EQ(zeilenText("SELECT auft_nr, disp_nr FROM {auftdisp}"), QStringList{"A1|1"});
    EXPECT_EQ(zeilenText("SELECT pers_nr, anzstd FROM {auftpers} ORDER BY pers_nr"), (QStringList{"P1|2", "P2|2"}));
    EXPECT_EQ(zeilenText("SELECT pers_nr, zkto_nr, wert FROM {zeitwert} WHERE auft_nr = '' AND zkto_nr = 'B' "
                         "ORDER BY pers_nr"),
              (QStringList{"P1|B|90", "P2|B|90"}));
    EXPECT_EQ(kopf(), QStringLiteral("B"));
    EXPECT_EQ(zeilenText("SELECT stapel FROM {mob_korr}"), QStringList{"6"});
}

// A refusal at each step leaves every table as it was; the corrected retry
// books once.
TEST_P(Scanbuchung, ARefusalAtEachStepLeavesEverythingAndTheRetryBooksOnce)
{
    zeilen("mob_korr", {R({{"stapel", 5}, {"auft_nr", "A1"}})});
    zeilen("zeitwert", {R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "B"}, {"wert", 10.0}, {"status", 1}})});
    const QStringList vorher = stand();
    RowValues ohnePerson = linie();
    ohnePerson.insert(QStringLiteral("pers_nr"), QString());
    struct Fall {
        const char *name;
        QList<RowValues> zeilen;
        std::function<void()> vorbereiten, aufraeumen;
        bool schonGebucht = false;
    };
    const QList<Fall> faelle{
        {"the order check refuses an unknown order", {linie("A9")}, [] {}, [] {}},
        {"a line without person", {ohnePerson}, [] {}, [] {}},
        {"a day before the booking period",
         {linie()},
         [&] { env.set(QStringLiteral("buchungsperiode"), QStringLiteral("01.04.2026")); },
         [&] { env.set(QStringLiteral("buchungsperiode"), QString()); }},
        {"a failure between the surcharges and the dispositions",
         {linie()},
         [&] {
             setTestHook([&](const char *p) {
                 if (qstrcmp(p, "scanbuchung.zeitwerteGeschrieben") == 0)
                     (void)sitzung->execute(Query(QStringLiteral("DELETE FROM {auftkopf}")));
             });
         },
         [] { setTestHook({}); }},
        {"the head deleted meanwhile",
         {linie()},
         [&] {
             (void)sitzung->execute(Query(QStringLiteral("UPDATE {mob_scan} SET stapel = 99 WHERE stapel = 5")));
         },
         [&] {
             (void)sitzung->execute(Query(QStringLiteral("UPDATE {mob_scan} SET stapel = 5 WHERE stapel = 99")));
         }},
        {"the head booked meanwhile",
         {linie()},
         [&] { (void)sitzung->execute(Query(QStringLiteral("UPDATE {mob_scan} SET status = 'B' WHERE stapel = 5"))); },
         [&] { (void)sitzung->execute(Query(QStringLiteral("UPDATE {mob_scan} SET status = 'K' WHERE stapel = 5"))); },
         true},
    };
    for (const Fall &f : faelle) {
        setzen(f.zeilen);
        f.vorbereiten();
        const Scanspeicherergebnis r = speichern();
        f.aufraeumen();
        EXPECT_FALSE(r.ok) << f.name;
        EXPECT_FALSE(r.gebucht) << f.name;
        EXPECT_FALSE(r.naechsterStapel) << f.name;
        EXPECT_FALSE(r.meldung.isEmpty()) << f.name;
        EXPECT_EQ(r.schonGebucht, f.schonGebucht) << f.name;
        EXPECT_EQ(sitzung->transactionLevel(), 0) << f.name;
        EXPECT_EQ(stand(), vorher) << f.name;
    }
    setzen({linie()});
    const Scanspeicherergebnis ja = speichern();
    ASSERT_TRUE(ja.ok) << ja.meldung.toStdString();
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {auftdisp}"), 1);
    EXPECT_EQ(zeilenText("SELECT pers_nr, wert FROM {zeitwert} WHERE zkto_nr = 'B' ORDER BY pers_nr"),
              (QStringList{"P1|90", "P2|90"}));
    const Scanspeicherergebnis nochmal = speichern();
    EXPECT_FALSE(nochmal.ok);
    EXPECT_TRUE(nochmal.schonGebucht);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {auftdisp}"), 1);
}

// Two workstations book the same batch at once: one books it, the other is
// refused and writes nothing.
TEST_P(Scanbuchung, TwoWorkstationsBookingOneBatchBookItOnce)
{
    vz::test::mtKinderLaufen(QStringLiteral("scanstapelbuchen"), 2, engine(), folder());
    QStringList ergebnisse;
    for (int i = 1; i <= 2; ++i) {
        QFile f(folder().folder() + QStringLiteral("/ergebnis%1").arg(i));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ergebnisse.append(QString::fromUtf8(f.readAll()));
    }
    ergebnisse.sort();
    EXPECT_EQ(ergebnisse, (QStringList{QStringLiteral("gebucht"), QStringLiteral("nein: ") + stapelGebuchtMeldung()}));
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {auftdisp}"), 1);
    EXPECT_EQ(zeilenText("SELECT pers_nr, wert FROM {zeitwert} WHERE zkto_nr = 'B' ORDER BY pers_nr"),
              (QStringList{"P1|90", "P2|90"}));
    EXPECT_EQ(kopf(), QStringLiteral("B"));
}

// Without function right 150 the save keeps the corrections: the batch's copy
// rows replaced (with the further persons), the head "C" with editor, time and
// works; nothing booked. A head booked meanwhile is not touched.
TEST_P(Scanbuchung, WithoutRight150TheCorrectionsReplaceTheBatchsCopy)
{
    env.set(QStringLiteral("rechtefunk"), QString());
    setzen({linie(), linie("A1", 3.0)});
    ASSERT_TRUE(speichern().gespeichert);
    setzen({linie("A2")});
    const Scanspeicherergebnis r = speichern();
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_TRUE(r.gespeichert);
    EXPECT_FALSE(r.gebucht);
    EXPECT_EQ(zeilenText("SELECT stapel, auft_nr, pers_nr2 FROM {mob_korr} ORDER BY stapel"),
              (QStringList{"5|A2|P2", "6|A1|"}));
    EXPECT_EQ(zeilenText("SELECT status, editor, firm_nr, CASE WHEN edit_time IS NULL THEN 0 ELSE 1 END FROM {mob_scan} WHERE stapel = 5"),
              QStringList{"C|U7|W1|1"});
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {auftdisp}"), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {zeitwert}"), 0);

    (void)sitzung->execute(Query(QStringLiteral("UPDATE {mob_scan} SET status = 'B' WHERE stapel = 5")));
    const QStringList vorher = stand();
    const Scanspeicherergebnis spaet = speichern();
    EXPECT_FALSE(spaet.ok);
    EXPECT_TRUE(spaet.schonGebucht);
    EXPECT_EQ(stand(), vorher);

    setzen({});
    EXPECT_EQ(speichern().meldung, keineBuchungsdatenMeldung());
}

// The Opticon booking: a time-off line writes its person's value of its
// account (not the further persons'), books no disposition; the head gets the
// stamp with "B", and no message follows.
TEST_P(Scanbuchung, OpticonTimeOffLinesBookTheirPersonsValueOnly)
{
    RowValues abf = linie("XABF", 1.5);
    abf.insert(QStringLiteral("aart_nr"), QStringLiteral("- ABF -"));
    abf.insert(QStringLiteral("zktobuch"), false);
    setzen({abf});
    Scanspeicheroptionen o;
    o.opticon = true;
    const Scanspeicherergebnis r = speichern(o);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_TRUE(r.gebucht);
    EXPECT_TRUE(r.meldung.isEmpty());
    EXPECT_TRUE(r.naechsterStapel);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {auftdisp}"), 0);
    EXPECT_EQ(zeilenText("SELECT pers_nr, zkto_nr, wert FROM {zeitwert}"), QStringList{"P1|ABF|90"});
    EXPECT_EQ(zeilenText("SELECT status, editor, firm_nr FROM {mob_scan} WHERE stapel = 5"), QStringList{"B|U7|W1"});
}

// Tours: written only after a passing check, one row per tour, a booked row
// untouched, a batch without tour lines loses its unbooked rows.
TEST_P(Scanbuchung, TourRowsAreWrittenOnlyAfterAPassingCheck)
{
    auto pruefen = [&](const Fahrzeugpruefung &f = {}) { return mob_tourinsert(*sitzung, stapel5(), true, f); };
    setzen({tourlinie("TR1"), tourlinie("TR1")});
    for (int lauf = 0; lauf < 2; ++lauf) {
        const Tourpruefung t = pruefen();
        EXPECT_TRUE(t.ok) << t.meldung.toStdString();
        EXPECT_TRUE(t.nurTour);
        EXPECT_TRUE(t.meldung.isEmpty());
    }
    EXPECT_EQ(zeilenText("SELECT tour_nr, status, pers_nr, pers_nr2, std, fm1 FROM {mob_tour}"),
              QStringList{"TR1|K|P1|P2|2|LKW1"});

    // a failing tour line: marked, the note, nothing written
    (void)sitzung->execute(Query(QStringLiteral("DELETE FROM {mob_tour}")));
    RowValues dauer = tourlinie("TR1");
    dauer.insert(QStringLiteral("dispanzstd"), 1.75);
    struct Fall {
        const char *name;
        QList<RowValues> zeilen;
        Fahrzeugpruefung fahrzeuge;
        const char *meldung;
    };
    const QList<Fall> faelle{
        {"unknown tour", {tourlinie("TR9")}, {}, "Achtung:\rTR9: Tour nicht vorhanden"},
        {"minutes past 59", {dauer}, {}, "Achtung:\rTR1: Fehler bei Dauer"},
        {"vehicles", {tourlinie("TR1")}, [](RowValues &) { return Result<bool>(false); },
         "Achtung:\rTR1: Fehler bei Fahrzeugen"},
    };
    for (const Fall &f : faelle) {
        setzen(f.zeilen);
        const Tourpruefung t = pruefen(f.fahrzeuge);
        EXPECT_FALSE(t.ok) << f.name;
        EXPECT_EQ(t.meldung, QString::fromLatin1(f.meldung)) << f.name;
        EXPECT_EQ(zeilenText("SELECT status FROM {curStapel}"), QStringList{"F"}) << f.name;
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {mob_tour}"), 0) << f.name;
    }

    // a booked row stays with its values; an order line makes the batch not tours only
    zeilen("mob_tour", {R({{"stapel", 5}, {"tour_nr", "TR1"}, {"status", "B"}, {"std", 9.0}}),
                        R({{"stapel", 6}, {"tour_nr", "TR1"}, {"status", "K"}})});
    setzen({tourlinie("TR1"), linie()});
    Tourpruefung t = pruefen();
    EXPECT_TRUE(t.ok);
    EXPECT_FALSE(t.nurTour);
    EXPECT_EQ(zeilenText("SELECT stapel, tour_nr, status, std FROM {mob_tour} ORDER BY stapel"),
              (QStringList{"5|TR1|B|9", "6|TR1|K|0"}));

    // no tour line: the note, the unbooked rows of the batch go
    zeilen("mob_tour", {R({{"stapel", 5}, {"tour_nr", "TR2"}, {"status", "K"}})});
    setzen({linie()});
    t = pruefen();
    EXPECT_TRUE(t.ok);
    EXPECT_FALSE(t.touren);
    EXPECT_EQ(t.meldung, QStringLiteral("Achtung:\rIn diesem Stapel sind keine Touren vorhanden"));
    EXPECT_EQ(zeilenText("SELECT stapel, tour_nr FROM {mob_tour} ORDER BY stapel"), (QStringList{"5|TR1", "6|TR1"}));
}

// After the tour booking a tours-only batch becomes "B" once no tour is open.
TEST_P(Scanbuchung, ATourOnlyBatchIsBookedWhenNoTourIsLeftOpen)
{
    EXPECT_EQ(tourbuchungsschluessel(5), QStringLiteral("MOB_TOUR000005"));
    zeilen("mob_tour", {R({{"stapel", 5}, {"tour_nr", "TR1"}, {"status", "B"}}),
                        R({{"stapel", 5}, {"tour_nr", "TR2"}, {"status", "K"}})});
    Tourabschluss a = tourstapelAbschliessen(*sitzung, 5, true);
    EXPECT_FALSE(a.gebucht);
    EXPECT_EQ(kopf(), QStringLiteral("K"));
    (void)sitzung->execute(Query(QStringLiteral("UPDATE {mob_tour} SET status = 'B'")));
    EXPECT_FALSE(tourstapelAbschliessen(*sitzung, 5, false).gebucht) << "order lines are booked by the batch booking";
    EXPECT_EQ(kopf(), QStringLiteral("K"));
    a = tourstapelAbschliessen(*sitzung, 5, true);
    EXPECT_TRUE(a.gebucht);
    EXPECT_EQ(a.meldung, QStringLiteral("Der Stapel      5 wurde gebucht!"));
    EXPECT_EQ(kopf(), QStringLiteral("B"));
    EXPECT_EQ(sitzung->transactionLevel(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Scanbuchung, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
