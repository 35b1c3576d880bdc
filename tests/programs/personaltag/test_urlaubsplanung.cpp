// The vacation and special-day planning of a person's range without widgets,
// on both engines: the days of a run (effective codes, removal and overwrite
// with their one message, attendance, equal codes), the half-day credits of
// an odd target and their removal, the recomputed day, the carry-over of
// every year the range touches, the balance settings, the installations'
// customer rows, the condition program of a sum account, the whole run in one
// level with its link program after the commit, and two workstations
// planning one person at once.

#include "tests/programs/hooktest.h"
#include "tests/programs/mttest.h"
#include "tests/support/gleichzeitig.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/xbase.h"
#include "platform/ui/interaction.h"
#include "programs/glutil/glpfad.h"
#include "programs/personaltag/urlaubsplanung.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QFile>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace vz::db;
using vz::test::MtTest;
using vz::test::R;

namespace {

const QString kPraefix = QStringLiteral("VAZIDO_URLAUB");

class Urlaubsplanung : public MtTest {
protected:
    void SetUp() override
    {
        MtTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(QStringLiteral("setpath"), folder().folder() + u'/');
        glSetAktuelleDatenbankPfad(&vz::db::currentDataFolder);
        planungsdaten();
        ASSERT_TRUE(ptUrlaubsplanungTabellenOeffnen(*sitzung));
        vz::db::setCurrentSession(sitzung->shared_from_this());
    }
    // The fixture's plan data: a person on a week model of 465 minutes from Monday
    // to Friday (free at weekends); special days U (vacation, kind 1, weekdays
    // only), K (illness, every day), S (special leave, kind 2, the vacation
    // account), O (no account), Z (account 0305).
    void planungsdaten()
    {
        zeilen("info", {R({{"pvondat", QDate(2026, 3, 1)}, {"exzpladat", QDate(2026, 12, 31)}})});
        zeilen("ztag", {R({{"ztag_nr", "T465"}, {"bez", "Ungerade"}, {"vonsoll1", "07:00"}, {"bissoll1", "15:15"},
                           {"sollzeit1", 465}})});
        zeilen("zmod", {R({{"zmod_nr", "WO"}, {"bez", "Woche"}, {"tage", 7}})});
        QList<RowValues> tage;
        for (int t = 1; t <= 7; ++t)
            tage.append(R({{"zmod_nr", "WO"}, {"lfd_nr", t}, {"ztag_nr", t <= 5 ? "T465" : "FREI"}}));
        zeilen("zmodtage", tage);
        zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", "Muster"}, {"name2", "Anna"}, {"pzmod_nr1", "WO"},
                           {"pzmod_nr1d", QDate(2015, 1, 5)}, {"saldo2", 77}})});
        QList<RowValues> konten;
        for (const char *k : {"1200", "0100", "0301", "SALDO", "UKTO", "KKTO", "SUMU", "SALDO2", "0305"})
            konten.append(konto(k, k));
        zeilen("zkto", konten);
        const auto art = [](const char *nr, const char *bez, const char *zkto, int redurl, const char *farbe, bool wochenende) {
            return wochentage(R({{"zson_nr", nr}, {"bez", bez}, {"zbez", nr}, {"zkto_nr", zkto}, {"redurl", redurl},
                                         {"color", farbe}, {"giltamfe", true}}),
                                      wochenende);
        };
        zeilen("zson", {art("U", "Urlaub", "UKTO", 1, "0,128,255", false), art("K", "Krank", "KKTO", 0, "", true),
                        art("S", "Sonderurlaub", "UKTO", 2, "9,9,9", false), art("O", "Ohne Konto", "", 0, "", true),
                        art("Z", "Zeitausgleich", "0305", 0, "", true)});
        zeilen("zktosumm", {R({{"zkto_nr", "SALDO"}, {"beweg", "+0100\r\n+UKTO\r\n-1200"}}),
                            R({{"zkto_nr", "0301"}, {"beweg", "+1200\r\n-0100\r\n-UKTO\r\n-KKTO"}}),
                            R({{"zkto_nr", "SUMU"}, {"beweg", "+UKTO"}}),
                            R({{"zkto_nr", "SALDO2"}, {"beweg", "+KKTO"}})});
    }

    void TearDown() override
    {
        setTestHook({});
        vz::db::setCurrentSession({});
        glSetAktuelleDatenbankPfad({});
        MtTest::TearDown();
    }

    bool buchen(const QDate &von, const QDate &bis, const char *z1, const char *z2, int jahr = 2026)
    {
        PtUrlaubsplanung a;
        a.pers_nr = QStringLiteral("P1");
        a.von = von;
        a.bis = bis;
        a.zson1 = QString::fromLatin1(z1);
        a.zson2 = QString::fromLatin1(z2);
        a.loeschlauf = !*z1 && !*z2;
        a.jahr = jahr;
        a.datum = QDate(2026, 3, 16);
        return ptUrlaubsplanungBuchen(kontext(), a);
    }
    // day|ztag_nr|zson_nr1|zson_nr2|vondatum|bisdatum
    QStringList plan()
    {
        return zeilenText("SELECT datum, ztag_nr, zson_nr1, zson_nr2, vondatum, bisdatum, zson_nr3 FROM {zpla} ORDER BY datum");
    }
    // day|account=value of the accounts listed
    QStringList werte(const char *konten = "'1200', '0301', 'SALDO', 'UKTO', 'KKTO'")
    {
        const QString sql = QStringLiteral("SELECT datum, zkto_nr, wert FROM {zeitwert} WHERE zkto_nr IN (%1) "
                                           "ORDER BY datum, zkto_nr")
                                .arg(QLatin1String(konten));
        QStringList out;
        for (const QString &z : zeilenText(sql.toUtf8().constData())) {
            const QStringList t = z.split(u'|');
            out.append(t[0].mid(5) + u' ' + t[1] + u'=' + t[2]);
        }
        return out;
    }
    QStringList purl() { return zeilenText("SELECT jahr, ansp_vj1, ansp_vj2 FROM {purl} ORDER BY jahr"); }
    void leeren()
    {
        sitzung->abandonChanges({QStringLiteral("zeitwert"), QStringLiteral("zpla"), QStringLiteral("pers"),
                                 QStringLiteral("purl"), QStringLiteral("info")});
        for (const char *t : {"zeitwert", "zpla", "purl"})
            ASSERT_TRUE(sitzung->execute(Query(QStringLiteral("DELETE FROM {%1}").arg(QLatin1String(t)))).ok());
        interaction().clear();
    }
    RowValues zw(const QDate &tag, const char *konto, double wert)
    {
        return R({{"pers_nr", "P1"}, {"datum", tag}, {"zkto_nr", konto}, {"wert", wert}, {"status", 1}});
    }
    RowValues pl(const QDate &tag, const char *z1, const char *z2, const char *ztag = "", const char *rb = "")
    {
        return R({{"pers_nr", "P1"}, {"datum", tag}, {"zson_nr1", z1}, {"zson_nr2", z2}, {"ztag_nr", ztag},
                  {"zson_nr3", rb}});
    }
    // The transfer table of the outside payroll system (installation 103) in
    // the folder of `zedatpfad`, with one record of its own (dBASE III).
    QString transferTabelle()
    {
        const QString ordner = folder().folder() + QStringLiteral("/ze/");
        EXPECT_TRUE(QDir().mkpath(ordner));
        env.set(QStringLiteral("zedatpfad"), ordner);
        env.set(QStringLiteral("plz"), 103);
        const auto c = [](const char *name, int w) { return FieldDef{QString::fromLatin1(name), FieldType::Character, w, 0, false}; };
        const auto n = [](const char *name, int w, int d) { return FieldDef{QString::fromLatin1(name), FieldType::Numeric, w, d, false}; };
        const auto d = [](const char *name) { return FieldDef{QString::fromLatin1(name), FieldType::Date, 0, 0, false}; };
        auto t = XbaseTable::create(ordner + QStringLiteral("ZETRANS.DBF"),
                                    {c("satzart", 3), c("pers_nr", 10), c("zekey", 10), c("zkto_nr", 10), c("lohnart", 10),
                                     c("zson_nr", 10), d("vondatum"), c("vonht", 1), d("bisdatum"), c("bisht", 1),
                                     n("dauer", 6, 0), n("anztage", 4, 1), d("exdat"), n("exstap", 5, 0)},
                                    XbaseFamily::DBase3);
        EXPECT_TRUE(t.ok());
        if (t) {
            EXPECT_TRUE((*t)->append(R({{"satzart", "120"}, {"pers_nr", "P9"}, {"vondatum", QDate(2026, 2, 27)}})).ok());
        }
        return ordner + QStringLiteral("ZETRANS.DBF");
    }
    // "kind code day from-half to-half days" of the transfer records
    static QStringList transfer(const QString &datei)
    {
        auto t = XbaseTable::open(datei);
        if (!t)
            return {t.error().text};
        auto alle = (*t)->readAll();
        if (!alle)
            return {alle.error().text};
        QStringList out;
        for (const XbaseRecord &r : *alle) {
            auto f = [&](const char *name) { return r.values[(*t)->fieldIndex(QLatin1String(name))]; };
            out.append(QStringLiteral("%1 %2 %3 %4%5 %6")
                           .arg(f("satzart").toString(), f("zson_nr").toString().trimmed(),
                                f("vondatum").toDate().toString(u"dd.MM."), f("vonht").toString().trimmed(),
                                f("bisht").toString().trimmed())
                           .arg(f("anztage").toDouble()));
        }
        return out;
    }
    static QByteArray bytesOf(const QString &datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    qsizetype linkZeilen() const
    {
        QFile f(folder().folder() + QStringLiteral("/LOG_FOXLINK"));
        return f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : 0;
    }
};

const QDate kMo(2026, 3, 16), kDi(2026, 3, 17), kFr(2026, 3, 20), kSa(2026, 3, 21), kSo(2026, 3, 22), kMo2(2026, 3, 23);

// The days of a run as one table: what each day holds before, the run, the
// stored plan and accounts afterwards and the messages shown.
TEST_P(Urlaubsplanung, DieTageEinesLaufs)
{
    struct Fall {
        const char *name;
        QList<RowValues> planVorher, werteVorher;
        QDate von, bis;
        const char *z1, *z2;
        QStringList plan, werte, meldungen;
    };
    const Fall faelle[] = {
        {"ein ganzer Urlaubstag: eine Zeile des Urlaubskontos mit dem ganzen Soll", {}, {}, kMo, kMo, "U", "U",
         {"2026-03-16||U|U|2026-03-16|2026-03-16|"},
         {"03-16 0301=0", "03-16 1200=465", "03-16 SALDO=0", "03-16 UKTO=465"}, {}},
        {"nur der Vormittag: das halbe Soll", {}, {}, kMo, kMo, "U", "", {"2026-03-16||U||2026-03-16|2026-03-16|"},
         {"03-16 0301=232", "03-16 1200=465", "03-16 SALDO=-232", "03-16 UKTO=233"}, {}},
        {"nur der Nachmittag", {}, {}, kMo, kMo, "", "K", {"2026-03-16|||K|2026-03-16|2026-03-16|"},
         {"03-16 0301=233", "03-16 1200=465", "03-16 KKTO=232", "03-16 SALDO=-465"}, {}},
        {"zwei Arten mit zwei Konten: die erste Hälfte gerundet", {}, {}, kMo, kMo, "U", "K",
         {"2026-03-16||U|K|2026-03-16|2026-03-16|"},
         {"03-16 0301=0", "03-16 1200=465", "03-16 KKTO=232", "03-16 SALDO=-232", "03-16 UKTO=233"}, {}},
        {"Freitag bis Montag mit einem Urlaub nur an Werktagen: das Wochenende bleibt frei, seine Sondertage gehen",
         {pl(kSa, "K", "K"), pl(kSo, "K", "")},
         {zw(kSa, "1200", 120), zw(kSa, "KKTO", 120), zw(kSo, "1200", 100), zw(kSo, "KKTO", 50)}, kFr, kMo2, "U", "U",
         {"2026-03-20||U|U|2026-03-20|2026-03-23|", "2026-03-23||U|U|2026-03-20|2026-03-23|"},
         {"03-20 0301=0", "03-20 1200=465", "03-20 SALDO=0", "03-20 UKTO=465", "03-21 0301=120", "03-21 1200=120",
          "03-21 SALDO=-120", "03-22 0301=100", "03-22 1200=100", "03-22 SALDO=-100", "03-23 0301=0", "03-23 1200=465",
          "03-23 SALDO=0", "03-23 UKTO=465"},
         {"Die bereits vergebenen Sondertage vom 20.03.2026 bis 23.03.2026 werden entfernt!"}},
        {"Urlaub wird Krankheit: das Urlaubskonto verliert die Minuten, das Krankenkonto bekommt sie",
         {pl(kMo, "U", "U")}, {zw(kMo, "1200", 465), zw(kMo, "UKTO", 465)}, kMo, kMo, "K", "K",
         {"2026-03-16||K|K|2026-03-16|2026-03-16|"},
         {"03-16 0301=0", "03-16 1200=465", "03-16 KKTO=465", "03-16 SALDO=-465"},
         {"Die bereits vergebenen Sondertage von 16.03.2026 bis 16.03.2026 werden überschrieben!"}},
        {"Urlaub über einen Rest: der Rest bleibt", {pl(kMo, "U", "U")}, {zw(kMo, "UKTO", 500)}, kMo, kMo, "K", "K",
         {"2026-03-16||K|K|2026-03-16|2026-03-16|"},
         {"03-16 0301=0", "03-16 1200=465", "03-16 KKTO=465", "03-16 SALDO=-430", "03-16 UKTO=35"},
         {"Die bereits vergebenen Sondertage von 16.03.2026 bis 16.03.2026 werden überschrieben!"}},
        {"Löschen: eine Zeile mit Tagesmodell oder Bereitschaft bleibt mit leeren Hälften, eine andere geht",
         {pl(kMo, "U", "U", "T465"), pl(kDi, "U", "U", "", "RB1"), pl(QDate(2026, 3, 18), "U", "")},
         {zw(kMo, "UKTO", 465), zw(kDi, "UKTO", 465), zw(QDate(2026, 3, 18), "UKTO", 233)}, kMo,
         QDate(2026, 3, 18), "", "",
         {"2026-03-16|T465|||2026-03-16|2026-03-18|", "2026-03-17||||2026-03-16|2026-03-18|RB1"},
         {"03-16 0301=465", "03-16 1200=465", "03-16 SALDO=-465", "03-17 0301=465", "03-17 1200=465",
          "03-17 SALDO=-465", "03-18 0301=465", "03-18 1200=465", "03-18 SALDO=-465"},
         {"Die bereits vergebenen Sondertage vom 16.03.2026 bis 18.03.2026 werden entfernt!"}},
        {"ein Tag mit Anwesenheit wird nicht geplant, die anderen schon", {}, {zw(kMo, "0100", 300)}, kMo, kDi, "U",
         "U", {"2026-03-17||U|U|2026-03-16|2026-03-17|"},
         {"03-16 0301=165", "03-16 1200=465", "03-16 SALDO=-165", "03-17 0301=0", "03-17 1200=465", "03-17 SALDO=0",
          "03-17 UKTO=465"},
         {"Diese(r) Mitarbeiter(in) hat am 16.03.2026 bereits gearbeitet!"}},
        {"ein Sondertag, den es nicht gibt, zählt als leer", {}, {}, kMo, kMo, "NIX", "", {},
         {"03-16 0301=465", "03-16 1200=465", "03-16 SALDO=-465"}, {"Der Sondertag NIX ist nicht angelegt!"}},
        {"gleiche Arten ändern den Plan nicht", {pl(kMo, "U", "U")}, {zw(kMo, "1200", 465), zw(kMo, "UKTO", 465)}, kMo,
         kMo, "U", "U", {"2026-03-16||U|U|||"}, {"03-16 0301=0", "03-16 1200=465", "03-16 SALDO=0", "03-16 UKTO=465"},
         {}},
        {"eine Art ohne Konto plant den Tag ohne Gutschrift", {}, {}, kMo, kMo, "O", "O",
         {"2026-03-16||O|O|2026-03-16|2026-03-16|"}, {"03-16 0301=465", "03-16 1200=465", "03-16 SALDO=-465"}, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        if (!f.planVorher.isEmpty())
            zeilen("zpla", f.planVorher);
        if (!f.werteVorher.isEmpty())
            zeilen("zeitwert", f.werteVorher);
        ASSERT_TRUE(buchen(f.von, f.bis, f.z1, f.z2)) << boxes().join(u'\n').toStdString();
        EXPECT_EQ(plan(), f.plan);
        EXPECT_EQ(werte(), f.werte);
        EXPECT_EQ(boxes(), f.meldungen);
    }
}

// Two single-day runs over days holding special days: each run says so once.
// Booked twice alike, the second run changes no plan and says nothing.
TEST_P(Urlaubsplanung, JederLaufMeldetEinmal)
{
    zeilen("zpla", {pl(kMo, "K", "K"), pl(kDi, "K", "K")});
    ASSERT_TRUE(buchen(kMo, kMo, "U", "U"));
    ASSERT_TRUE(buchen(kDi, kDi, "U", "U"));
    EXPECT_EQ(boxes(), (QStringList{"Die bereits vergebenen Sondertage von 16.03.2026 bis 16.03.2026 werden überschrieben!",
                                    "Die bereits vergebenen Sondertage von 17.03.2026 bis 17.03.2026 werden überschrieben!"}));
    interaction().clear();
    const QStringList vorher = plan();
    ASSERT_TRUE(buchen(kMo, kDi, "U", "U"));
    EXPECT_EQ(plan(), vorher);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();
}

// An odd target across every half-day case: the credits are whole minutes
// that sum to what each half gives (the target for a whole day), and the
// removal takes back exactly that, leaving no row of the special-day accounts.
TEST_P(Urlaubsplanung, UngeradesSollGutgeschriebenUndEntferntOhneRest)
{
    struct Fall {
        const char *z1, *z2;
        QStringList gutschrift;
    };
    const Fall faelle[] = {
        {"U", "U", {"03-16 UKTO=465"}},
        {"U", "", {"03-16 UKTO=233"}},
        {"", "U", {"03-16 UKTO=232"}},
        {"U", "K", {"03-16 KKTO=232", "03-16 UKTO=233"}},
        {"K", "U", {"03-16 KKTO=233", "03-16 UKTO=232"}},
        {"U", "S", {"03-16 UKTO=465"}}, // two kinds of one account: one row of both halves
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.z1) + "/" + f.z2);
        leeren();
        ASSERT_TRUE(buchen(kMo, kMo, f.z1, f.z2));
        EXPECT_EQ(werte("'UKTO', 'KKTO'"), f.gutschrift);
        ASSERT_TRUE(buchen(kMo, kMo, "", ""));
        EXPECT_TRUE(werte("'UKTO', 'KKTO'").isEmpty()) << werte("'UKTO', 'KKTO'").join(u' ').toStdString();
        EXPECT_TRUE(plan().isEmpty());
        EXPECT_EQ(werte("'1200', '0301'"), (QStringList{"03-16 0301=465", "03-16 1200=465"}));
    }
}

// A range across the new year carries over both years, in ascending order: the
// next year's carry-over already holds the first one's.
TEST_P(Urlaubsplanung, EinBereichUeberNeujahrUebertraegtBeideJahre)
{
    zeilen("purl", {R({{"pers_nr", "P1"}, {"jahr", 2026}, {"ansp_u1", 30}, {"ansp_vj1", 5}, {"ansp_u2", 2}}),
                    R({{"pers_nr", "P1"}, {"jahr", 2027}, {"ansp_u1", 30}, {"ansp_vj1", 99}}),
                    R({{"pers_nr", "P1"}, {"jahr", 2028}, {"ansp_u1", 30}})});
    zeilen("zpla", {pl(QDate(2026, 6, 1), "S", "S")});
    // Monday 28.12.2026 to Tuesday 05.01.2027: four weekdays in 2026, three in 2027
    ASSERT_TRUE(buchen(QDate(2026, 12, 28), QDate(2027, 1, 5), "U", "U")) << boxes().join(u'\n').toStdString();
    EXPECT_EQ(purl(), (QStringList{"2026|5|0", "2027|31|1", "2028|58|1"}));
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {zpla} WHERE zson_nr1 = 'U'"), QStringList{"7"});

    // the spinner's year alone, without a row of the year after: nothing written, nothing inserted
    ASSERT_TRUE(buchen(QDate(2027, 1, 6), QDate(2027, 1, 6), "U", "U", 2028));
    EXPECT_EQ(purl(), (QStringList{"2026|5|0", "2027|31|1", "2028|57|1"}));
}

// The carry-over takes the planned leave of a kind only with its setting
// "Urlaub<k>Übernehmen" "1": 30 + 5 − 12 = 23, otherwise 35.
TEST_P(Urlaubsplanung, Urlaub1UebernehmenBeideWege)
{
    for (const auto &[einstellung, erwartet] : {std::pair{"1", "2027|23|0"}, std::pair{"0", "2027|35|0"}}) {
        SCOPED_TRACE(einstellung);
        leeren();
        env.set(QStringLiteral("Urlaub1Übernehmen"), QString::fromLatin1(einstellung));
        zeilen("purl", {R({{"pers_nr", "P1"}, {"jahr", 2026}, {"ansp_u1", 30}, {"ansp_vj1", 5}}),
                        R({{"pers_nr", "P1"}, {"jahr", 2027}, {"ansp_u1", 30}})});
        QList<RowValues> tage;
        for (int t = 1; t <= 11; ++t)
            tage.append(pl(QDate(2026, 5, 1).addDays(t), "U", "U"));
        zeilen("zpla", tage);
        ASSERT_TRUE(buchen(kMo, kMo, "U", "U")); // the twelfth day, staged by the run itself
        EXPECT_EQ(purl(), (QStringList{"2026|5|0", QString::fromLatin1(erwartet)}));
        EXPECT_EQ(zeilenText("SELECT url_ans, url_gen, url_ver FROM {pers}"), QStringList{"35|1|11"})
            << "the leave summary as of the start date";
    }
}

// A condition program that says no skips its sum account; yes writes it.
TEST_P(Urlaubsplanung, EinBedingungsprogrammSagtNein)
{
    const vz::test::HookInstallation installation;
    vz::test::hookSkript(installation.fxp(), QStringLiteral("ja"), "exit 0");
    vz::test::hookSkript(installation.fxp(), QStringLiteral("nein"), "exit 1");
    env.set(QStringLiteral("zkto_sum1"), QStringLiteral("SUMU"));
    env.set(QStringLiteral("zkto_sum1wenn"), QStringLiteral("nein"));
    ASSERT_TRUE(buchen(kMo, kMo, "U", "U"));
    EXPECT_TRUE(werte("'SUMU'").isEmpty());
    env.set(QStringLiteral("zkto_sum1wenn"), QStringLiteral("ja"));
    ASSERT_TRUE(buchen(kDi, kDi, "U", ""));
    EXPECT_EQ(werte("'SUMU'"), QStringList{"03-17 SUMU=233"});
}

// Without a second balance the person's second balance stays as it is; with
// one its row and the person's figure follow the days.
TEST_P(Urlaubsplanung, BeideSaldoEinstellungen)
{
    ASSERT_TRUE(buchen(QDate(2026, 3, 9), QDate(2026, 3, 10), "K", "K"));
    EXPECT_EQ(zeilenText("SELECT saldo, saldo2 FROM {pers}"), QStringList{"-930|77"});
    EXPECT_TRUE(werte("'SALDO2'").isEmpty());

    env.set(QStringLiteral("zkto_saldo2"), QStringLiteral("SALDO2"));
    env.set(QStringLiteral("allesaldengleich"), QStringLiteral("1"));
    ASSERT_TRUE(buchen(QDate(2026, 3, 11), QDate(2026, 3, 11), "K", "K"));
    EXPECT_EQ(werte("'SALDO2'"), QStringList{"03-11 SALDO2=465"});
    EXPECT_EQ(zeilenText("SELECT saldo, saldo2 FROM {pers}"), QStringList{"-1395|465"});
    const PtUrlaubsfiguren f = ptUrlaubsfiguren(neuerKontext(), QStringLiteral("P1"), 2026, QDate(2026, 3, 10),
                                                QDate(2026, 3, 11));
    EXPECT_TRUE(f.zweiterSaldo);
    EXPECT_DOUBLE_EQ(f.saldoAlt, -15.5);
    EXPECT_DOUBLE_EQ(f.saldoNeu, -23.25);
    EXPECT_DOUBLE_EQ(f.saldoNeu2, 7.75);
}

// The customer rows of the two installations, one rule table keyed by the
// postal code: set beside the credit, deleted with its removal.
TEST_P(Urlaubsplanung, KundenzeilenBeiderPostleitzahlen)
{
    struct Fall {
        const char *plz;
        QDate tag;
        const char *z1, *z2;
        QStringList gebucht, geloescht;
    };
    const char *konten = "'ZEMINUS', 'SALDOZE', '5183'";
    const Fall faelle[] = {
        {"101", kMo, "Z", "Z", {"03-16 SALDOZE=-465", "03-16 ZEMINUS=-465"}, {}},
        {"101", kMo, "Z", "U", {"03-16 SALDOZE=-233", "03-16 ZEMINUS=-233"}, {}},
        {"101", kMo, "U", "U", {}, {}},
        {"102", kFr, "U", "U", {"03-20 5183=465", "03-20 SALDOZE=-465", "03-20 ZEMINUS=465"}, {"03-20 5183=465"}},
        {"102", kFr, "U", "K", {"03-20 5183=232", "03-20 SALDOZE=-232", "03-20 ZEMINUS=232"}, {"03-20 5183=232"}},
        {"102", kMo, "U", "U", {}, {}},
        {"0", kFr, "Z", "Z", {}, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.plz) + " " + f.z1 + "/" + f.z2 + " " + f.tag.toString().toStdString());
        leeren();
        env.set(QStringLiteral("plz"), QString::fromLatin1(f.plz));
        ASSERT_TRUE(buchen(f.tag, f.tag, f.z1, f.z2));
        EXPECT_EQ(werte(konten), f.gebucht);
        ASSERT_TRUE(buchen(f.tag, f.tag, "", ""));
        EXPECT_EQ(werte(konten), f.geloescht);
    }
}

// A failure while the run's tables are written, after its day plans and time
// values went in, leaves every table as before, hands no absence to the
// outside payroll system and starts no link program; the retry with the same
// context writes once and hands over the committed days once.
TEST_P(Urlaubsplanung, EinFehlerBeimSchreibenLaesstAllesWieEsWar)
{
    env.set(QStringLiteral("exportDbKvbBau"), QStringLiteral("BAUHOF"));
    env.set(QStringLiteral("exportdbprgpfad"), folder().folder() + QStringLiteral("/fehlt/"));
    zeilen("purl", {R({{"pers_nr", "P1"}, {"jahr", 2026}, {"ansp_u1", 30}}), R({{"pers_nr", "P1"}, {"jahr", 2027}})});
    zeilen("zpla", {pl(kMo, "K", "K")});
    const QString zetrans = transferTabelle();
    const QByteArray zetransVorher = bytesOf(zetrans);
    const auto stand = [&] {
        return QStringList{plan().join(u';'), werte().join(u';'), purl().join(u';'),
                           zeilenText("SELECT saldo, saldo2, url_ans, url_gen, url_ver FROM {pers}").join(u';'),
                           zeilenText("SELECT exzpladat FROM {info}").join(u';')};
    };
    const QStringList vorher = stand();
    int geschrieben = 0;
    setTestHook([&](const char *p) {
        // the day plans and time values are written: the table after them goes
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && ++geschrieben == 2) {
            EXPECT_TRUE(sitzung->execute(Query(QStringLiteral("ALTER TABLE {pers} RENAME TO pers_weg"))).ok());
        }
    });
    interaction().answer(vz::ui::Answer::Ok);
    vz::mt::Kontext &k = neuerKontext(); // a form keeps its context for the retry
    PtUrlaubsplanung a;
    a.pers_nr = QStringLiteral("P1");
    a.von = kMo;
    a.bis = QDate(2026, 3, 27);
    a.zson1 = a.zson2 = QStringLiteral("U");
    a.jahr = 2026;
    a.datum = kMo;
    EXPECT_FALSE(ptUrlaubsplanungBuchen(k, a));
    setTestHook({});
    EXPECT_EQ(geschrieben, 2);
    EXPECT_EQ(stand(), vorher);
    EXPECT_EQ(linkZeilen(), 0);
    EXPECT_EQ(bytesOf(zetrans), zetransVorher) << "no absence handed over";
    EXPECT_FALSE(boxes().isEmpty()) << "the failure is reported";

    interaction().clear();
    ASSERT_TRUE(ptUrlaubsplanungBuchen(k, a)) << boxes().join(u'\n').toStdString();
    EXPECT_EQ(zeilenText("SELECT COUNT(*), MIN(datum), MAX(datum) FROM {zpla}"),
              QStringList{"10|2026-03-16|2026-03-27"});
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {zeitwert} WHERE zkto_nr = 'UKTO'"), QStringList{"10"});
    EXPECT_EQ(purl(), (QStringList{"2026|0|0", "2027|20|0"}));
    EXPECT_EQ(zeilenText("SELECT exzpladat FROM {info}"), QStringList{"2026-03-16"});
    EXPECT_EQ(linkZeilen(), 1);
    // the committed days handed over once: Monday's illness taken back and its vacation, then each weekday
    const QStringList saetze = transfer(zetrans);
    ASSERT_EQ(saetze.size(), 12) << saetze.join(u'\n').toStdString();
    EXPECT_EQ(saetze.mid(0, 4), (QStringList{"120  27.02.  0", "210 K 16.03. MA 1", "110 U 16.03. MA 1", "110 U 17.03. MA 1"}));
    EXPECT_EQ(saetze.back(), QStringLiteral("110 U 27.03. MA 1"));
}

// The year's plan as the calendar paints it: each half of the year with its
// colour text (empty for an unknown code) and its text.
TEST_P(Urlaubsplanung, DerPlanEinesJahres)
{
    zeilen("zpla", {pl(kMo, "U", "K"), pl(kDi, "", "NIX"), pl(QDate(2025, 12, 31), "U", "U")});
    QStringList out;
    for (const PtHalbtag &h : ptUrlaubsplanJahr(kontext(), QStringLiteral("P1"), 2026))
        out.append(QStringLiteral("%1|%2|%3|%4|%5").arg(h.tag.toString(Qt::ISODate)).arg(h.haelfte).arg(h.zson_nr, h.farbe, h.text));
    EXPECT_EQ(out, (QStringList{"2026-03-16|1|U|0,128,255|16.03.2026  Urlaub", "2026-03-16|2|K||16.03.2026  Krank",
                                "2026-03-17|2|NIX||17.03.2026  "}));
}

// ---- two workstations: each plans the person over a range, the ranges share
// Wednesday (process 1: vacation Monday to Wednesday, 2: illness Wednesday to
// Friday)

int kindPlant(QTextStream &out)
{
    projektumgebung env;
    setProjektUmgebung(&env);
    env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("1"));
    env.set(QStringLiteral("setpath"), qEnvironmentVariable("VAZIDO_URLAUB_ORDNER") + u'/');
    glSetAktuelleDatenbankPfad(&vz::db::currentDataFolder);
    auto db = vz::db::Database::open(vz::test::kindKonfiguration(kPraefix));
    if (!db)
        return 2;
    auto s = Session::create(*db);
    if (!s || !ptUrlaubsplanungTabellenOeffnen(**s))
        return 2;
    vz::db::setCurrentSession(*s);
    const bool erster = qEnvironmentVariable("VAZIDO_URLAUB_PROZESS").toInt() == 1;
    PtUrlaubsplanung a;
    a.pers_nr = QStringLiteral("P1");
    a.von = erster ? QDate(2026, 3, 9) : QDate(2026, 3, 11);
    a.bis = erster ? QDate(2026, 3, 11) : QDate(2026, 3, 13);
    a.zson1 = a.zson2 = erster ? QStringLiteral("U") : QStringLiteral("K");
    a.jahr = 2026;
    a.datum = a.von;
    vz::mt::Kontext k(**s);
    // the tables read before the other workstation writes, as a form holds them
    (void)ptUrlaubsfiguren(k, a.pers_nr, 2026, a.von, a.bis);
    vz::test::kindBereitUndWarten(kPraefix);
    out << (ptUrlaubsplanungBuchen(k, a) ? QStringLiteral("ok") : QStringLiteral("fehler"));
    vz::db::setCurrentSession({});
    glSetAktuelleDatenbankPfad({});
    setProjektUmgebung(nullptr);
    return 0;
}

[[maybe_unused]] ::testing::Environment *const g_kindRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::KindRolle(kPraefix, kindPlant));

TEST_P(Urlaubsplanung, ZweiArbeitsplaetzePlanenEinePersonZugleich)
{
    if (engine() != Engine::Postgres)
        GTEST_SKIP() << "two workstations at once on the server engine";
    const QProcessEnvironment e = vz::test::datenbankFuerKinder(kPraefix, engine(), folder().folder());
    const QStringList aus = vz::test::gleichzeitigLaufen(kPraefix, 2, QStringLiteral("Engines/Urlaubsplanung.*"), e);
    EXPECT_EQ(aus, (QStringList{"ok", "ok"}));
    EXPECT_EQ(zeilenText("SELECT COUNT(*), COUNT(DISTINCT datum) FROM {zpla}"), QStringList{"5|5"});
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM (SELECT datum, zkto_nr FROM {zeitwert} GROUP BY datum, zkto_nr "
                         "HAVING COUNT(*) > 1) doppelt"),
              QStringList{"0"})
        << "one row per day and account";
    // whichever came second planned Wednesday: its balance row and the person's balance count both runs
    QStringList mittwoch;
    for (const QString &z : plan())
        if (z.startsWith(QStringLiteral("2026-03-11|")))
            mittwoch.append(z);
    ASSERT_EQ(mittwoch.size(), 1);
    const bool krank = mittwoch.front().contains(QStringLiteral("|K|K|"));
    const QStringList w = werte("'SALDO', 'UKTO', 'KKTO'");
    const QStringList erwartet = krank ? QStringList{"03-11 KKTO=465", "03-11 SALDO=-465"}
                                       : QStringList{"03-11 SALDO=0", "03-11 UKTO=465"};
    EXPECT_EQ(w.filter(QStringLiteral("03-11")), erwartet);
    const int kranktage = krank ? 3 : 2;
    EXPECT_EQ(zeilenText("SELECT saldo FROM {pers}"), QStringList{QString::number(-465 * kranktage)});
    EXPECT_EQ(w.filter(QStringLiteral("SALDO")).size(), 5) << w.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, Urlaubsplanung, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
