// The rates and time values of a booked mobile batch on both engines: the
// staff and vehicle rates by the order's rate kind, billing kinds and
// amounts, and a person's time values of a disposition from all their lines
// staged and saved by the one writer (attendance, activity, grids, holiday
// grid, surcharge amounts of both kinds, pause, sum accounts with a condition
// program, balances), with the staff lines' running numbers kept.

#include "tests/programs/buchregeltest.h"

#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhsaetze.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/buchutil/stapelsaetze.h"

#include <QTime>

using namespace vz::db;
using vz::buch::Buchungsentwurf;
using vz::buch::Schreibergebnis;
using vz::buch::Schreiboptionen;
using vz::buch::Staging;
using vz::buch::Stapelperson;
using vz::buch::Stapelpersonzeile;
using vz::test::R;

namespace {

const QDate kTag(2026, 3, 16);     // a Monday
const QDate kFeiertag(2026, 4, 3); // FEIER, whose grid RFEIER books FEIERKTO all day
const QDate kHalberFeiertag(2026, 12, 24); // HALB, a holiday without grid
const QDate kVieleKonten(2026, 3, 18);

// The hooks of the test: nothing before sums and balances; the condition
// program answers `zaehlt`.
class Testhooks : public vz::buch::Personenhooks {
public:
    void vorSummen(vz::buch::Zeitwertliste &, const vz::buch::Personeneingabe &) override {}
    void vorSaldo(vz::buch::Zeitwertliste &, const vz::buch::Personeneingabe &) override {}
    bool summeZaehlt(const QString &programm, const QString &, const QDate &) override
    {
        gefragt.append(programm.trimmed());
        return zaehlt;
    }
    bool zaehlt = true;
    QStringList gefragt;
};

class Stapelsaetze : public vz::test::BuchRegelTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "lobe", "aart", "auftdisp", "auftpers",
             "auftfuma", "auftarti", "auftrech", "fumakost", "auftkopf", "auftplan", "auft", "arti", "artibest", "fuma",
             "fumavesa"});
        return text.constData();
    }
    void SetUp() override
    {
        BuchRegelTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        zeilen("zkto", {konto("0100", "Anwesend"), konto("0200", "Mehrarbeit"), konto("1200", "Soll"),
                        konto("0301", "Fehlzeit"), konto("PAUSE", "Pause"), konto("AKT", "Tätigkeit"),
                        konto("SALDO", "Saldo"), konto("SALDO2", "Saldo 2"), konto("SUMME1", "Summe")});
        zeilen("zktosumm", {R({{"zkto_nr", "SALDO"}, {"beweg", "+0100\r\n-1200"}}),
                            R({{"zkto_nr", "SALDO2"}, {"beweg", "+0100      2"}}),
                            R({{"zkto_nr", "SUMME1"}, {"beweg", "+0100\r\n-1200"}})});
        // P1 works the one-day model NORMAL (grid R1: 06-20 account A, 20-06 account B; pauses 09:00-09:15 and
        // 30 minutes between 11:30 and 13:30); P2 has no day model
        zeilen("pers", {R({{"pers_nr", "P1"}, {"pzmod_nr1", "EIN"}, {"pzmod_nr1d", QDate(2015, 1, 1)}}),
                        R({{"pers_nr", "P2"}})});
        QList<RowValues> plan;
        for (const QDate &d : {kTag, kTag.addDays(1), kFeiertag, kHalberFeiertag})
            plan.append(R({{"pers_nr", "P1"}, {"datum", d}, {"ztag_nr", "NORMAL"}}));
        // on kVieleKonten P1 works VIEL, whose grid R6 has six surcharge accounts of two hours each from 06:00
        plan.append(R({{"pers_nr", "P1"}, {"datum", kVieleKonten}, {"ztag_nr", "VIEL"}}));
        zeilen("zpla", plan);
        RowValues r6 = R({{"zras_nr", "R6"}, {"bez", "Sechs Konten"}});
        QList<RowValues> sechs;
        for (int i = 1; i <= 6; ++i) {
            const QString n = QString::number(i);
            r6.insert(QStringLiteral("vonuhr") + n, QTime(4 + 2 * i, 0).toString(QStringLiteral("HH:mm")));
            r6.insert(QStringLiteral("bisuhr") + n, QTime(6 + 2 * i, 0).toString(QStringLiteral("HH:mm")));
            r6.insert(QStringLiteral("zkto_nr") + n, QStringLiteral("K") + n);
            sechs.append(konto(QStringLiteral("K%1").arg(i).toLatin1().constData(), "Zuschlag", 4));
        }
        zeilen("zras", {r6});
        zeilen("zkto", sechs);
        zeilen("ztag", {R({{"ztag_nr", "VIEL"}, {"bez", "Viele Konten"}, {"sollzeit1", 480}, {"zras_nr", "R6"}})});
        zeilen("lobe", {R({{"typ", 1}, {"pers_nr", "P1"}, {"giltab", QDate(2020, 1, 1)}, {"ewert", 40.0},
                           {"ewert_ex", 60.0}, {"ewert2", 45.0}}),
                        R({{"typ", 1}, {"pers_nr", "P2"}, {"giltab", QDate(2020, 1, 1)}, {"ewert", 20.0}}),
                        // the night surcharge a percentage of the rate, the day grid and the holiday an amount
                        R({{"typ", 5}, {"pers_nr", "P1"}, {"giltab", QDate(2020, 1, 1)}, {"zkto_nr", "B"},
                           {"ewert", 25.0}, {"ewert_ex", 10.0}, {"ewert2", 50.0}}),
                        R({{"typ", 6}, {"pers_nr", ""}, {"giltab", QDate(2020, 1, 1)}, {"zkto_nr", "A"},
                           {"ewert", 3.0}, {"ewert_ex", 4.0}, {"ewert2", 5.0}}),
                        R({{"typ", 6}, {"pers_nr", ""}, {"giltab", QDate(2020, 1, 1)}, {"zkto_nr", "FEIERKTO"},
                           {"ewert", 5.0}, {"ewert_ex", 6.0}, {"ewert2", 7.0}})});
        zeilen("aart", {R({{"aart_nr", "MIT"}, {"bez", "Mit Satz"}, {"eperssatz2", 70.0}, {"eperssatz2ex", 80.0},
                           {"eperssatz4", 0.0}}),
                        R({{"aart_nr", "OHNE"}, {"bez", "Ohne Satz"}, {"zkto_nr", "AKT"}}),
                        R({{"aart_nr", "SATZ2"}, {"bez", "Zweiter Satz"}, {"fmsatz2", true}})});
        zeilen("auftkopf", {R({{"auft_nr", "A1"}, {"status", 1}, {"wiesatz", 1}, {"firm_nr", "W1"}}),
                            R({{"auft_nr", "A2"}, {"status", 1}, {"wiesatz", 2}}),
                            R({{"auft_nr", "A3"}, {"status", 1}, {"wiesatz", 3}}),
                            R({{"auft_nr", "A4"}, {"status", 1}, {"wiesatz", 4}})});
        // LKW1 billed flat internally (50 + standby 10) and by km externally; the digger by the hour
        zeilen("fuma", {R({{"satzart", "F"}, {"fuma_nr", "LKW1"}, {"verart1_in", 1}, {"verart2_in", 4},
                           {"verart1_ex", 3}, {"fmgp_nr", "KIPPER"}}),
                        R({{"satzart", "M"}, {"fuma_nr", "BAGGER"}, {"verart1_in", 2}, {"verart1_ex", 4},
                           {"fmgp_nr", "ERDBAU"}}),
                        R({{"satzart", "F"}, {"fuma_nr", "OHNEART"}})});
        RowValues lkw = vz::test::fahrzeugsaetze("LKW1", QDate(2020, 1, 1));
        lkw.insert(QStringLiteral("epausch1_in"), 50.0);
        lkw.insert(QStringLiteral("ebereit_in"), 10.0);
        lkw.insert(QStringLiteral("ekm1_ex"), 1.5);
        RowValues bagger = vz::test::fahrzeugsaetze("BAGGER", QDate(2020, 1, 1));
        bagger.insert(QStringLiteral("satzart"), QStringLiteral("M"));
        bagger.insert(QStringLiteral("estd1_in"), 40.0);
        zeilen("fumavesa", {lkw, bagger, vz::test::fahrzeugsaetze("OHNEART", QDate(2020, 1, 1))});
        zeilen("arti", {R({{"arti_nr", "X"}, {"bestand", 10.0}})});
        zeilen("artibest", {R({{"lort_nr", "L1"}, {"arti_nr", "X"}, {"bestand", 10.0}})});
        regeltabellenOeffnen();
        // the vehicle rates are read through the session's table, as the booking forms hold it
        use(*sitzung, QStringLiteral("fumavesa"), CursorOptions::ordered({}));
        entwurf = std::make_unique<Buchungsentwurf>(*sitzung);
    }
    void TearDown() override
    {
        schreiber.reset();
        entwurf.reset();
        BuchRegelTest::TearDown();
    }

    // A new disposition of `auftrag` on `tag` with activity `aart` staged.
    void kopf(const char *auftrag, const QDate &tag, const char *aart)
    {
        VZ_ASSERT_OK(entwurf->cursorcreate());
        entwurf->modusNeu = true;
        entwurf->maske = {};
        entwurf->maske.cAuft_Nr = QString::fromLatin1(auftrag);
        entwurf->maske.dDispDat = tag;
        VZ_ASSERT_OK(entwurf->kopfStagen(R({{"auft_nr", auftrag}, {"status", 1}}),
                                         R({{"auft_nr", auftrag}, {"dispdat", tag}, {"aart_nr", aart}})));
    }

    // The person's lines staged as the batch stages them (rate of the batch, running numbers 1 to n), then the
    // person's time values of the disposition from all of them.
    vz::buch::Stapelpersonergebnis person(const char *pers, const char *auftrag, int wiesatz, const QDate &tag,
                                          const char *aart, const QList<Stapelpersonzeile> &zeilenDerPerson)
    {
        Stapelperson p;
        p.pers_nr = vz::test::c10(pers);
        p.datum = tag;
        p.schluessel = vz::buch::buchungsschluessel(QString::fromLatin1(auftrag), 0);
        p.aart_nr = QString::fromLatin1(aart);
        p.wiesatz = wiesatz;
        p.zeilen = zeilenDerPerson;
        auto tage = entwurf->personentageFuellen({p.pers_nr}, tag);
        EXPECT_TRUE(tage.ok());
        vz::buch::Zeitwertliste werte = tage->value(p.pers_nr);
        vz::buch::Stapelpersonergebnis erg;
        vz::buch::gespeicherteZeilenStagen(werte, [&](vz::buch::Zeitwertliste &tag) {
            erg = vz::buch::stapelPersonStagen(kontext(), tag, p, hooks);
        });
        EXPECT_TRUE(entwurf->personentageAnwenden(*tage, {{p.pers_nr, werte}}).ok());
        int lfd = 0;
        for (const Stapelpersonzeile &z : zeilenDerPerson) {
            auto satz = entwurf->hinzufuegen(Staging::Pers, {{QStringLiteral("pers_nr"), p.pers_nr},
                                                             {QStringLiteral("anzstd"), z.anzstd},
                                                             {QStringLiteral("estdsatz"), erg.stundensatz},
                                                             {QStringLiteral("vonuhr"), z.vonuhr},
                                                             {QStringLiteral("bisuhr"), z.bisuhr}});
            EXPECT_TRUE(satz.ok());
            EXPECT_TRUE(entwurf->aendern(Staging::Pers, *satz, {{QStringLiteral("lfd_nr"), ++lfd}}).ok());
        }
        return erg;
    }

    Schreibergebnis schreiben(Schreiboptionen o = {})
    {
        o.userName = QStringLiteral("Meier");
        o.heute = QDate(2026, 12, 31);
        // the staged running numbers written as staged
        o.persFelder = {QStringLiteral("lfd_nr")};
        auto w = entwurf->werte();
        EXPECT_TRUE(w.ok());
        if (!schreiber)
            schreiber = std::make_unique<vz::buch::Dispositionsschreiber>(sitzung->shared_from_this());
        return schreiber->schreiben(*w, o);
    }

    // The person's time values of the day as "account|B (booking) or T (day)|value|amount".
    QStringList zeitwerte(const QDate &tag, const char *pers = "P1")
    {
        QStringList out;
        auto r = sitzung->query(Query(QStringLiteral("SELECT zkto_nr, auft_nr, wert, betrag FROM {zeitwert} "
                                                     "WHERE pers_nr = ? AND datum = ? ORDER BY zkto_nr, auft_nr"),
                                      {QString::fromLatin1(pers), tag}));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows)
                out.append(QStringLiteral("%1|%2|%3|%4")
                               .arg(z.value(0).toString().trimmed(),
                                    z.value(1).toString().trimmed().isEmpty() ? QStringLiteral("T") : QStringLiteral("B"))
                               .arg(z.value(2).toDouble())
                               .arg(z.value(3).toDouble()));
        return out;
    }

    std::unique_ptr<Buchungsentwurf> entwurf;
    std::unique_ptr<vz::buch::Dispositionsschreiber> schreiber;
    Testhooks hooks;
};

TEST_P(Stapelsaetze, DieSaetzeNachDerSatzartDesAuftrags)
{
    // the activity's rate first, else the person's (P1: 40 internal, 60 external, 45 internal II)
    const struct {
        int wiesatz;
        const char *aart;
        double satz;
    } personal[] = {{1, "MIT", 70}, {2, "MIT", 80}, {4, "MIT", 45}, {1, "OHNE", 40}, {2, "OHNE", 60},
                    {4, "OHNE", 45}, {3, "MIT", 0}, {5, "MIT", 0},  {0, "OHNE", 0}};
    for (const auto &f : personal)
        EXPECT_DOUBLE_EQ(vz::buch::Buch_PersStdSatz(QStringLiteral("P1"), QString::fromLatin1(f.aart), kTag, f.wiesatz),
                         f.satz)
            << f.wiesatz << " " << f.aart;

    // the vehicle's rate sets of fahrzeugsaetze(): set n flat 10n+1, hour 10n+2, km 10n+3; standby 1, 2, 3
    const struct {
        int wiesatz;
        bool satz2;
        double pauschal, stunde, km, bereit;
    } fahrzeug[] = {{1, false, 11, 12, 13, 1}, {2, false, 21, 22, 23, 2}, {4, false, 51, 52, 53, 3},
                    {1, true, 31, 32, 33, 1},  {2, true, 41, 42, 43, 2},  {4, true, 61, 62, 63, 1},
                    {3, false, 0, 0, 0, 0}};
    for (const auto &f : fahrzeug) {
        const QString text =
            vz::buch::Buch_FumaStdSatz(QStringLiteral("F"), QStringLiteral("OHNEART"), kTag, f.wiesatz, f.satz2);
        ASSERT_EQ(text.size(), 40);
        EXPECT_FALSE(text.trimmed().isEmpty()) << f.wiesatz;
        const bhFumaSatz s = bhFumaSatz::lesen(text);
        EXPECT_EQ(QList<double>({s.pauschal, s.stunde, s.kilometer, s.bereitschaft}),
                  QList<double>({f.pauschal, f.stunde, f.km, f.bereit}))
            << f.wiesatz << " " << f.satz2;
    }
    EXPECT_EQ(vz::buch::Buch_FumaStdSatz(QStringLiteral("F"), QStringLiteral("OHNEART"), kTag, 5, false), QString(40, u' '));
}

TEST_P(Stapelsaetze, AbrechnungsartenUndBetraegeDerFahrzeuge)
{
    const struct {
        const char *satzart, *fuma;
        int wiesatz;
        bool satz2;
        double std, km;
        int art;
        double stdsatz, kmsatz, gesamt;
        const char *gruppe;
    } faelle[] = {
        // flat: 50 + standby 10 whatever the hours, no rates
        {"F", "LKW1", 1, false, 3.0, 20, 1, 0, 0, 60, "KIPPER"},
        {"F", "LKW1", 4, false, 0.5, 0, 1, 0, 0, 51 + 3, "KIPPER"},
        // the first billing kind also when the activity bills the second rate set (whose rates count)
        {"F", "LKW1", 1, true, 3.0, 0, 1, 0, 0, 31 + 10, "KIPPER"},
        // by km: 0 km give 0
        {"F", "LKW1", 2, false, 2.0, 0, 3, 0, 1.5, 0, "KIPPER"},
        {"F", "LKW1", 2, false, 2.0, 12, 3, 0, 1.5, 18, "KIPPER"},
        // by the hour, not rounded; hours and km
        {"M", "BAGGER", 1, false, 2.5, 7, 2, 40, 0, 100, "ERDBAU"},
        {"M", "BAGGER", 2, false, 1.0, 10, 4, 22, 23, 22 + 230, "ERDBAU"},
        // a fixed price: billing kind 2 without rates; another rate kind likewise
        {"F", "LKW1", 3, false, 3.0, 5, 2, 0, 0, 0, "KIPPER"},
        {"M", "BAGGER", 0, false, 3.0, 5, 2, 0, 0, 0, "ERDBAU"},
        // no billing kind, or a vehicle not found: nothing
        {"F", "OHNEART", 1, false, 3.0, 5, 0, 0, 0, 0, ""},
        {"F", "FEHLT", 1, false, 3.0, 5, 0, 0, 0, 0, ""},
    };
    for (const auto &f : faelle) {
        const auto p = vz::buch::stapelFahrzeugPreisen(QString::fromLatin1(f.satzart), QString::fromLatin1(f.fuma), kTag,
                                                       f.wiesatz, f.satz2, f.std, f.km);
        EXPECT_EQ(p.verrArt, f.art) << f.fuma << " " << f.wiesatz;
        EXPECT_EQ(QList<double>({p.stdsatz, p.kmsatz, p.gesamt}), QList<double>({f.stdsatz, f.kmsatz, f.gesamt}))
            << f.fuma << " " << f.wiesatz << " " << f.satz2;
        EXPECT_EQ(p.fmgp_nr.trimmed(), QString::fromLatin1(f.gruppe));
    }
}

// A disposition with a flat-billed vehicle, an hourly machine, a vehicle without billing kind after them and three
// units of an article: the lines as staged, each vehicle running number 1, the totals by kind, the stock issued.
TEST_P(Stapelsaetze, FahrzeugeUndMaterialDurchDenSchreiber)
{
    kopf("A1", kTag, "MIT");
    for (const auto &[art, nr, std] : {std::tuple{"F", "LKW1", 3.0}, {"M", "BAGGER", 2.5}, {"F", "OHNEART", 1.0}}) {
        const auto p = vz::buch::stapelFahrzeugPreisen(QString::fromLatin1(art), QString::fromLatin1(nr), kTag, 1, false,
                                                       std, 0);
        ASSERT_TRUE(entwurf
                        ->hinzufuegen(Staging::Fuma, {{QStringLiteral("satzart"), QString::fromLatin1(art)},
                                                      {QStringLiteral("fuma_nr"), QString::fromLatin1(nr)},
                                                      {QStringLiteral("anzstd"), std},
                                                      {QStringLiteral("pauschal"), p.verrArt},
                                                      {QStringLiteral("estdsatz"), p.stdsatz},
                                                      {QStringLiteral("ekmsatz"), p.kmsatz},
                                                      {QStringLiteral("egesamtbg"), p.gesamt},
                                                      {QStringLiteral("fmgp_nr"), p.fmgp_nr}})
                        .ok());
    }
    ASSERT_TRUE(entwurf
                    ->hinzufuegen(Staging::Arti, {{QStringLiteral("arti_nr"), QStringLiteral("X")},
                                                  {QStringLiteral("lort_nr"), QStringLiteral("L1")},
                                                  {QStringLiteral("liefermenge"), 3.0},
                                                  {QStringLiteral("kalkmenge"), 3.0},
                                                  {QStringLiteral("eeinzelpreis"), 2.5},
                                                  {QStringLiteral("artiart"), 1}})
                    .ok());
    const Schreibergebnis r = schreiben();
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(zeilenText("SELECT fuma_nr, lfd_nr, pauschal, estdsatz, egesamtbg, fmgp_nr FROM {auftfuma} ORDER BY fuma_nr"),
              (QStringList{"BAGGER|1|2|40|100|ERDBAU", "LKW1|1|1|0|60|KIPPER", "OHNEART|1|0|0|0|"}));
    EXPECT_EQ(zeilenText("SELECT efuhrkostbg, emaskostbg, ematkostbg FROM {auftdisp}"), (QStringList{"60|100|7.5"}));
    EXPECT_EQ(zeilenText("SELECT bestand FROM {artibest} UNION ALL SELECT bestand FROM {arti}"),
              (QStringList{"7", "7"}));
}

// Two lines of one person on a disposition: both staff rows with their running numbers, the time values of
// both together (attendance, activity, grids, pause), the staff cost of both.
TEST_P(Stapelsaetze, ZweiZeilenEinerPersonBuchenBeide)
{
    kopf("A1", kTag, "OHNE");
    const auto erg = person("P1", "A1", 1, kTag, "OHNE",
                            {{"07:00", " ", "09:30", " ", 2.25}, {"11:00", " ", "14:00", " ", 2.5}});
    EXPECT_DOUBLE_EQ(erg.stundensatz, 40);
    const Schreibergebnis r = schreiben();
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(zeilenText("SELECT pers_nr, lfd_nr, anzstd, estdsatz FROM {auftpers} ORDER BY lfd_nr"),
              (QStringList{"P1|1|2.25|40", "P1|2|2.5|40"}));
    EXPECT_EQ(zeilenText("SELECT eperskostbg FROM {auftdisp}"), (QStringList{"190"}));
    // 285 minutes worked; grid A the span minutes of both lines (150 + 180); pause 15 + 30; A's amount 3.00
    const QStringList w = zeitwerte(kTag);
    for (const char *zeile : {"0100|B|285|0", "AKT|B|285|0", "A|B|330|3", "PAUSE|B|45|0"})
        EXPECT_TRUE(w.contains(QString::fromLatin1(zeile))) << zeile << "\n" << w.join(u'\n').toStdString();
    EXPECT_EQ(zeilenText("SELECT ezuskostbg FROM {auftdisp}"), (QStringList{"16.5"})) << "330 minutes at 3.00";

    // without kept numbers both lines would carry 1: the second is refused, nothing written
    entwurf = std::make_unique<Buchungsentwurf>(*sitzung);
    schreiber.reset();
    kopf("A1", kTag, "OHNE");
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(entwurf->hinzufuegen(Staging::Pers, {{QStringLiteral("pers_nr"), QStringLiteral("P2")},
                                                         {QStringLiteral("anzstd"), 1.0}})
                        .ok());
    Schreiboptionen o;
    auto w2 = entwurf->werte();
    ASSERT_TRUE(w2.ok());
    o.heute = QDate(2026, 12, 31);
    o.userName = QStringLiteral("Meier");
    const Schreibergebnis doppelt = vz::buch::Dispositionsschreiber(sitzung->shared_from_this()).schreiben(*w2, o);
    EXPECT_FALSE(doppelt.ok);
    EXPECT_EQ(doppelt.meldung, QStringLiteral("Ein Datensatz mit diesem Schlüssel ist bereits angelegt !"));
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftdisp}"), (QStringList{"1"}));
}

// The surcharge amounts per hour by rate kind: the night grid B 25 % internal / 10 % external / 50 % internal II
// of the line's rate, the day grid A a fixed 3 / 4 / 5; a fixed price none.
TEST_P(Stapelsaetze, ZuschlagsbetraegeNachSatzart)
{
    const struct {
        const char *auftrag;
        int wiesatz;
        double satz, betragA, betragB, zuschlaege, personal;
    } faelle[] = {
        // 40,00 × 25 % = 10,00 an hour: 90 minutes 15,00; 120 minutes of A at 3,00 6,00
        {"A1", 1, 40, 3, 10, 21, 140},
        {"A2", 2, 60, 4, 6, 8 + 9, 210},
        {"A4", 4, 45, 5, 22.5, 10 + 33.75, 157.5},
        {"A3", 3, 0, 0, 0, 0, 0},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.auftrag);
        entwurf = std::make_unique<Buchungsentwurf>(*sitzung);
        kopf(f.auftrag, kTag, "OHNE");
        const auto erg = person("P1", f.auftrag, f.wiesatz, kTag, "OHNE", {{"18:00", " ", "21:30", " ", 3.5}});
        EXPECT_DOUBLE_EQ(erg.stundensatz, f.satz);
        const Schreibergebnis r = schreiben();
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        auto q = sitzung->query(Query(QStringLiteral("SELECT zkto_nr, wert, betrag FROM {zeitwert} WHERE auft_nr = ? "
                                                     "AND zkto_nr IN ('A', 'B') ORDER BY zkto_nr"),
                                      {vz::db::trimRight(vz::buch::buchungsschluessel(QString::fromLatin1(f.auftrag), r.dispNr))}));
        ASSERT_TRUE(q.ok());
        QStringList zeilen;
        for (const auto &z : q->rows)
            zeilen.append(QStringLiteral("%1|%2|%3").arg(z.value(0).toString().trimmed()).arg(z.value(1).toDouble()).arg(z.value(2).toDouble()));
        EXPECT_EQ(zeilen, (QStringList{QStringLiteral("A|120|%1").arg(f.betragA), QStringLiteral("B|90|%1").arg(f.betragB)}));
        EXPECT_EQ(zeilenText(QStringLiteral("SELECT ezuskostbg, eperskostbg FROM {auftdisp} WHERE auft_nr = '%1'")
                                 .arg(QLatin1String(f.auftrag))
                                 .toUtf8()
                                 .constData()),
                  (QStringList{QStringLiteral("%1|%2").arg(f.zuschlaege).arg(f.personal)}));
    }
}

// On a holiday whose kind has a grid, the surcharge rows come from that grid with their amounts; the day model's
// grid rows are written without amounts.
TEST_P(Stapelsaetze, FeiertagsrasterTraegtDieBetraege)
{
    kopf("A1", kFeiertag, "OHNE");
    person("P1", "A1", 1, kFeiertag, "OHNE", {{"18:00", " ", "21:30", " ", 3.5}});
    const Schreibergebnis r = schreiben();
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    const QStringList w = zeitwerte(kFeiertag);
    for (const char *zeile : {"A|B|120|0", "B|B|90|0", "FEIERKTO|B|210|5"})
        EXPECT_TRUE(w.contains(QString::fromLatin1(zeile))) << zeile << "\n" << w.join(u'\n').toStdString();
    EXPECT_EQ(zeilenText("SELECT ezuskostbg FROM {auftdisp}"), (QStringList{"17.5"}));
}

// The surcharges are the day model's grid run a second time with both times as same-day (on a holiday the
// holiday's grid): a span past midnight has grid minutes but no surcharge minutes there, so its grid rows carry no
// amount; on a holiday the holiday grid's rows carry the amounts, on one without a grid no row does.
TEST_P(Stapelsaetze, ZuschlaegeAusDemZweitenRasterlaufAlsGleicherTag)
{
    const struct {
        const char *fall;
        QDate tag;
        const char *von, *bis;
        QStringList zeilen; // account|minutes|amount per hour
        double zuschlaege;
    } faelle[] = {
        // A 06-20 a fixed 3,00 an hour, B 20-06 25 % of 40,00
        {"Werktag", kTag, "18:00", "21:30", {"A|120|3", "B|90|10"}, 6 + 15},
        {"Werktag über Mitternacht", kTag, "18:00", "01:00", {"A|120|0", "B|300|0"}, 0},
        {"Feiertag mit Raster", kFeiertag, "18:00", "21:30", {"A|120|0", "B|90|0", "FEIERKTO|210|5"}, 17.5},
        {"Feiertag über Mitternacht", kFeiertag, "18:00", "01:00", {"A|120|0", "B|300|0", "FEIERKTO|360|5"}, 30},
        {"Feiertag ohne Raster", kHalberFeiertag, "18:00", "21:30", {"A|120|0", "B|90|0"}, 0},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        entwurf = std::make_unique<Buchungsentwurf>(*sitzung);
        kopf("A1", f.tag, "OHNE");
        person("P1", "A1", 1, f.tag, "OHNE", {{QString::fromLatin1(f.von), " ", QString::fromLatin1(f.bis), " ", 3.5}});
        const Schreibergebnis r = schreiben();
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        auto q = sitzung->query(Query(QStringLiteral("SELECT zkto_nr, wert, betrag FROM {zeitwert} WHERE auft_nr = ? "
                                                     "AND zkto_nr IN ('A', 'B', 'FEIERKTO') ORDER BY zkto_nr"),
                                      {vz::db::trimRight(vz::buch::buchungsschluessel(QStringLiteral("A1"), r.dispNr))}));
        ASSERT_TRUE(q.ok());
        QStringList zeilen;
        for (const auto &z : q->rows)
            zeilen.append(QStringLiteral("%1|%2|%3").arg(z.value(0).toString().trimmed()).arg(z.value(1).toDouble()).arg(z.value(2).toDouble()));
        EXPECT_EQ(zeilen, f.zeilen);
        auto k = sitzung->query(Query(QStringLiteral("SELECT ezuskostbg FROM {auftdisp} WHERE auft_nr = ? AND disp_nr = ?"),
                                      {QStringLiteral("A1"), r.dispNr}));
        ASSERT_TRUE(k.ok() && k->rows.size() == 1);
        EXPECT_DOUBLE_EQ(k->rows.front().value(0).toDouble(), f.zuschlaege);
    }
}

// The activity's account and six grid accounts: all seven are booked, none dropped past the staging's five slots.
TEST_P(Stapelsaetze, JedesKontoWirdGebuchtAuchUeberFuenf)
{
    kopf("A1", kVieleKonten, "OHNE");
    person("P1", "A1", 1, kVieleKonten, "OHNE", {{"06:00", " ", "18:00", " ", 12.0}});
    const Schreibergebnis r = schreiben();
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    const QStringList w = zeitwerte(kVieleKonten);
    for (const char *zeile : {"AKT|B|720|0", "K1|B|120|0", "K2|B|120|0", "K3|B|120|0", "K4|B|120|0", "K5|B|120|0",
                              "K6|B|120|0"})
        EXPECT_TRUE(w.contains(QString::fromLatin1(zeile))) << zeile << "\n" << w.join(u'\n').toStdString();
}

// Lines without times, and a person without day model or without staff row, book attendance and the activity's
// account only (no pause, no grid); a missing-time row of the day whose value falls to 0 stays with 0.
TEST_P(Stapelsaetze, OhneZeitenOderTagesmodellNurAnwesenheitUndTaetigkeit)
{
    const struct {
        const char *pers;
        Stapelpersonzeile zeile;
    } faelle[] = {{"P1", {"", "", "", "", 7.5}}, {"P2", {"07:00", " ", "14:30", " ", 7.5}},
                  {"P9", {"07:00", " ", "14:30", " ", 7.5}}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.pers);
        zeilen("zeitwert", {R({{"pers_nr", f.pers}, {"datum", kTag}, {"zkto_nr", "0301"}, {"wert", 30.0}})});
        entwurf = std::make_unique<Buchungsentwurf>(*sitzung);
        kopf("A1", kTag, "OHNE");
        person(f.pers, "A1", 1, kTag, "OHNE", {f.zeile});
        const Schreibergebnis r = schreiben();
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        const QStringList w = zeitwerte(kTag, f.pers);
        for (const char *zeile : {"0100|B|450|0", "AKT|B|450|0", "0301|T|0|0"})
            EXPECT_TRUE(w.contains(QString::fromLatin1(zeile))) << zeile << "\n" << w.join(u'\n').toStdString();
        for (const QString &z : w)
            EXPECT_FALSE(z.startsWith(QLatin1String("PAUSE|")) || z.startsWith(QLatin1String("A|"))
                         || z.startsWith(QLatin1String("B|")))
                << z.toStdString();
    }
}

// A sum account counts when its condition program says so: answered false, the stored day row is neither
// written nor removed; the balance and the second balance are written in any case.
TEST_P(Stapelsaetze, SummenkontenMitBedingungUndBeideSalden)
{
    env.set(QStringLiteral("zkto_sum1"), QStringLiteral("SUMME1"));
    env.set(QStringLiteral("zkto_sum1Wenn"), QStringLiteral("nurwerktags"));
    env.set(QStringLiteral("zkto_saldo2"), QStringLiteral("SALDO2"));
    env.set(QStringLiteral("AlleSaldenGleich"), QStringLiteral("1"));
    for (const bool zaehlt : {false, true}) {
        SCOPED_TRACE(zaehlt);
        const QDate tag = zaehlt ? kTag.addDays(1) : kTag;
        zeilen("zeitwert", {R({{"pers_nr", "P1"}, {"datum", tag}, {"zkto_nr", "SUMME1"}, {"wert", 7.0}}),
                            R({{"pers_nr", "P1"}, {"datum", tag}, {"zkto_nr", "1200"}, {"wert", 60.0}})});
        hooks.zaehlt = zaehlt;
        hooks.gefragt.clear();
        entwurf = std::make_unique<Buchungsentwurf>(*sitzung);
        kopf("A1", tag, "MIT");
        person("P1", "A1", 1, tag, "MIT", {{"", "", "", "", 2.0}});
        const Schreibergebnis r = schreiben();
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        EXPECT_EQ(hooks.gefragt, QStringList{QStringLiteral("nurwerktags")});
        const QStringList w = zeitwerte(tag);
        // 120 minutes worked less 60 target
        for (const char *zeile : {"SALDO|T|60|0", "SALDO2|T|240|0"})
            EXPECT_TRUE(w.contains(QString::fromLatin1(zeile))) << zeile << "\n" << w.join(u'\n').toStdString();
        EXPECT_TRUE(w.contains(zaehlt ? QStringLiteral("SUMME1|T|60|0") : QStringLiteral("SUMME1|T|7|0")))
            << w.join(u'\n').toStdString();
        // the person's running balances up to today: the balance days booked so far
        EXPECT_EQ(zeilenText("SELECT saldo, saldo2 FROM {pers} WHERE pers_nr = 'P1'"),
                  (QStringList{zaehlt ? QStringLiteral("120|480") : QStringLiteral("60|240")}));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Stapelsaetze, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
