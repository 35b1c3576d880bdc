// Booking a text batch on both engines: the check of the stored lines as a
// table, a batch of every line kind booked through the one writer (work lines
// with their rates and time values, vehicle lines joining the disposition of
// their order, services, material groups with their stock), the refusals,
// all or nothing with a failure inside the level, and the run over every
// released batch that names and skips a failing one.

#include "tests/programs/buchregeltest.h"

#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/stapelsaetze.h"
#include "programs/stapelutil/textstapelbuchen.h"
#include "programs/stapelutil/textstapelspeichern.h"
#include "programs/umgebung/umgebung.h"
#include "tests/programs/mtkinder.h"
#include "tests/support/mariadbserver.h"

#include <QSet>

#define EXPECT_ZEILEN(ist, soll) EXPECT_EQ((ist).join(u'\n').toStdString(), QStringList(soll).join(u'\n').toStdString())

using namespace vz::db;
using namespace vz::stap;
using namespace Qt::StringLiterals;
using vz::test::R;

namespace {

const QDate kTag(2026, 3, 16); // a Monday

// ---- the check, as a table over lines and lookups ---------------------------

Textbuchungszeile zeile(const char *sa, const char *auft, const char *aafu, const char *pers = "P1")
{
    Textbuchungszeile z;
    z.sa = QString::fromLatin1(sa);
    z.datum = kTag;
    z.auftNr = QString::fromLatin1(auft);
    z.aafuNr = QString::fromLatin1(aafu);
    z.persNr = QString::fromLatin1(pers);
    return z;
}

TEST(Textstapelpruefung, JedeFehlerhafteZeileWirdGenannt)
{
    const QSet<QString> auftraege{u"A1"_s}, taetigkeiten{u"T1"_s}, leistungen{u"K1"_s}, artikel{u"SAND"_s};
    Textpruefquellen q;
    q.auftrag = [&](const QString &k) { return auftraege.contains(k.trimmed()); };
    q.taetigkeit = [&](const QString &k) { return taetigkeiten.contains(k.trimmed()); };
    q.leistung = [&](const QString &k) { return leistungen.contains(k.trimmed()); };
    q.artikel = [&](const QString &k) { return artikel.contains(k.trimmed()); };
    q.fahrzeug = [](const QString &sa, const QString &nr) { return sa == u"F" && nr == u"LKW1"; };
    const QString auftragFalsch = u"Dieser Buchungsstapel enthält fehlerhafte Auftragsnummern!"_s;
    const QString taetigkeitFalsch = u"Dieser Buchungsstapel enthält fehlerhafte Tätigkeiten!"_s;
    const auto leistung = [](const char *auft, const char *karb) {
        Textbuchungszeile z = zeile("4", auft, "T1");
        z.karbNr = QString::fromLatin1(karb);
        return z;
    };
    const auto material = [](const char *auft, const char *arti, double menge) {
        Textbuchungszeile z = zeile("6", auft, "T1");
        z.artiNr = QString::fromLatin1(arti);
        z.menge = menge;
        return z;
    };
    struct Fall {
        const char *name;
        QList<Textbuchungszeile> zeilen;
        bool aelter;
        QStringList befunde;
    };
    const QList<Fall> faelle{
        {"alles bekannt", {zeile("1", "", ""), zeile("2", "A1", "T1"), zeile("3", "A1", "FLKW1"),
                           leistung("A1", "K1"), material("A1", "SAND", 2), zeile("9", "", "")}, false, {}},
        {"Arbeitszeile ohne Auftrag und mit unbekanntem Auftrag, je Zeile genannt",
         {zeile("2", "", "T1"), zeile("2", "X9", "T1")}, false, {auftragFalsch, auftragFalsch}},
        {"Fahrzeugzeile mit unbekanntem Fahrzeug und unbekanntem Auftrag", {zeile("3", "X9", "FLKW7")}, false,
         {auftragFalsch, taetigkeitFalsch}},
        {"Fahrzeugzeile ohne Fahrzeug (spätere Generation)", {zeile("3", "A1", "")}, false, {taetigkeitFalsch}},
        {"Ende der älteren Generation wird nicht gebucht und nicht geprüft", {zeile("3", "", "")}, true, {}},
        {"Arbeitszeile der Person 999 wird nicht gebucht", {zeile("2", "", "", "999")}, false, {}},
        {"Fahrzeugzeile der Person 999 wird gebucht, also geprüft", {zeile("3", "X9", "FLKW1", "999")}, false,
         {auftragFalsch}},
        {"unbekannte Tätigkeit; leere Tätigkeit geht", {zeile("2", "A1", "T7"), zeile("2", "A1", "")}, false,
         {taetigkeitFalsch}},
        {"Kennbuchstabe klein geschrieben ist ein Fahrzeug", {zeile("2", "A1", "fLKW1")}, false, {}},
        {"Leistung ohne Auftrag und unbekannte Position", {leistung("", "K9")}, false,
         {auftragFalsch, u"Dieser Buchungsstapel enthält fehlerhafte Leistungsverzeichnis-Einträge!"_s}},
        {"Material ohne Auftrag, unbekannter Artikel, Menge 0", {material("X9", "KIES", 0)}, false,
         {u"Dieser Buchungsstapel enthält fehlerhafte Auftragsnummern bei Materialbuchungen!"_s,
          u"Dieser Buchungsstapel enthält fehlerhafte Material-Einträge!"_s,
          u"Dieser Buchungsstapel enthält Material-Buchungen ohne Mengenangaben!"_s}},
        {"Reihenfolge: Arbeitszeilen, Fahrzeuge, Leistungen, Material",
         {material("A1", "SAND", 0), leistung("A1", "K9"), zeile("3", "A1", "FLKW7"), zeile("2", "X9", "T1")}, false,
         {auftragFalsch, taetigkeitFalsch, u"Dieser Buchungsstapel enthält fehlerhafte Leistungsverzeichnis-Einträge!"_s,
          u"Dieser Buchungsstapel enthält Material-Buchungen ohne Mengenangaben!"_s}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(textstapelBefunde(f.zeilen, f.aelter, q).toStdString(), f.befunde.join(u'\n').toStdString()) << f.name;
}

// ---- the booking on both engines -----------------------------------------------

// A workstation booking batch 7: booked, or refused as booked meanwhile.
int kindTextstapelBuchen(QTextStream &out)
{
    const vz::test::MtKindArbeitsplatz platz;
    if (!platz.sitzung)
        return 2;
    Textbuchungsoptionen o;
    o.heute = kTag;
    const auto r = textstapelBuchen(*platz.sitzung, 7, o);
    if (!r.ok && r.absage != Textbuchungsabsage::BereitsGebucht) {
        out << r.meldung << '\n';
        return 1;
    }
    out << "fertig\n";
    return 0;
}

[[maybe_unused]] ::testing::Environment *const g_kindRolle = ::testing::AddGlobalTestEnvironment(
    new vz::test::MtKindRolle(QStringLiteral("textstapelbuchung"), kindTextstapelBuchen));

class Textstapelbuchung : public vz::test::BuchRegelTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "lobe", "aart", "auftdisp", "auftpers",
             "auftfuma", "auftarti", "auftrech", "fumakost", "auftkopf", "auftplan", "auft", "arti", "artibest", "fuma",
             "fumavesa", "obje", "kost", "strasse", "ortsteil", "karb", "stapko", "stappo", "vrinfo"});
        return text.constData();
    }
    void SetUp() override
    {
        BuchRegelTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(QStringLiteral("mwst"), QStringLiteral("19"));
        env.set(QStringLiteral("kost"), QStringLiteral("0"));
        zeilen("info", {R({{"pvondat", QDate(2026, 1, 1)}})});
        zeilen("zkto", {konto("0100", "Anwesend"), konto("0200", "Mehrarbeit"), konto("1200", "Soll"),
                        konto("0301", "Fehlzeit"), konto("PAUSE", "Pause"), konto("AKT", "Tätigkeit"),
                        konto("SALDO", "Saldo"), konto("GLSALDO", "Gleitzeitsaldo"), konto("SUM6", "Summe 6")});
        zeilen("zktosumm", {R({{"zkto_nr", "SALDO"}, {"beweg", "+0100\r\n-1200"}}),
                            R({{"zkto_nr", "GLSALDO"}, {"beweg", "+0100\r\n-1200"}}),
                            R({{"zkto_nr", "SUM6"}, {"beweg", "+0100"}}),
                            R({{"zkto_nr", "0301"}, {"beweg", "+1200\r\n-0100"}})});
        // P1 works NORMAL (pauses 09:00-09:15 and 30 minutes between 11:30 and 13:30), target 480 stored
        zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", "Adler"}, {"pzmod_nr1", "EIN"}, {"pzmod_nr1d", QDate(2015, 1, 1)}}),
                        R({{"pers_nr", "P2"}, {"name1", "Berg"}}), R({{"pers_nr", "999"}, {"name1", "Niemand"}})});
        zeilen("zpla", {R({{"pers_nr", "P1"}, {"datum", kTag}, {"ztag_nr", "NORMAL"}})});
        zeilen("zeitwert", {R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "1200"}, {"wert", 480.0}}),
                            R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "0301"}, {"wert", 480.0}})});
        zeilen("lobe", {R({{"typ", 1}, {"pers_nr", "P1"}, {"giltab", QDate(2020, 1, 1)}, {"ewert", 40.0},
                           {"ewert_ex", 60.0}, {"ewert2", 45.0}}),
                        R({{"typ", 1}, {"pers_nr", "P2"}, {"giltab", QDate(2020, 1, 1)}, {"ewert", 20.0},
                           {"ewert_ex", 25.0}})});
        zeilen("aart", {R({{"aart_nr", "SATZ"}, {"bez", "Mit Satz"}, {"eperssatz2", 70.0}, {"eperssatz2ex", 80.0},
                           {"eperssatz4", 90.0}, {"fmsatz2", true}}),
                        R({{"aart_nr", "OHNE"}, {"bez", "Ohne Satz"}, {"zkto_nr", "AKT"}})});
        zeilen("auftkopf",
               {R({{"auft_nr", "A1"}, {"status", 2}, {"wiesatz", 1}, {"auft_text", "Straßenreinigung"},
                   {"text", "Reinigung"}, {"fuma_nr", "LKW9"}, {"satzart", "F"}, {"anfrage_nr", 77}, {"firm_nr", "W1"},
                   {"user_nr", "U1"}, {"kost_nr", "KA"}}),
                R({{"auft_nr", "A2"}, {"status", 1}, {"wiesatz", 2}, {"auft_text", "Schulhof"}}),
                R({{"auft_nr", "A3"}, {"status", 3}, {"wiesatz", 3}, {"auft_text", "Festpreis"}}),
                R({{"auft_nr", "A4"}, {"status", 4}, {"wiesatz", 4}, {"auft_text", "Intern II"}})});
        zeilen("auft", {R({{"anfrage_nr", 77}, {"status", 2}})});
        // LKW1 by the hour internally (12 an hour in set 1) and flat externally (21); the digger by the hour
        zeilen("fuma", {R({{"satzart", "F"}, {"fuma_nr", "LKW1"}, {"bez1", "Kipper"}, {"verart1_in", 2}, {"verart1_ex", 1}}),
                        R({{"satzart", "M"}, {"fuma_nr", "BAGGER"}, {"bez1", "Bagger"}, {"verart1_in", 3},
                           {"verart1_ex", 2}})});
        RowValues bagger = vz::test::fahrzeugsaetze("BAGGER", QDate(2020, 1, 1));
        bagger.insert(QStringLiteral("satzart"), QStringLiteral("M"));
        bagger.insert(QStringLiteral("estd1_in"), 40.5);
        zeilen("fumavesa", {vz::test::fahrzeugsaetze("LKW1", QDate(2020, 1, 1)), bagger});
        zeilen("karb", {R({{"karb_nr", "K1"}, {"bez", "Gully reinigen"}, {"einheit", 2}, {"epreis", 99.5}})});
        zeilen("arti", {R({{"arti_nr", "SAND"}, {"bez", "Sand"}, {"einheit", 1}, {"lager", true}, {"evkpreis", 2.5},
                           {"evkpreisex", 0.0}, {"evkpreis2", 3.0}}),
                        R({{"arti_nr", "SALZ"}, {"bez", "Salz"}, {"einheit", 1}, {"evkpreis", 1.15}})});
        zeilen("artibest", {R({{"arti_nr", "SAND"}, {"lort_nr", "L2"}, {"bestand", 10.0}}),
                            R({{"arti_nr", "SAND"}, {"lort_nr", "L1"}, {"bestand", 10.0}})});
        regeltabellenOeffnen();
        use(*sitzung, QStringLiteral("fumavesa"), CursorOptions::ordered({}));
    }
    void TearDown() override
    {
        setTestHook({});
        BuchRegelTest::TearDown();
    }

    void kopf(qint64 nr, int status) { zeilen("stapko", {R({{"stapko_nr", int(nr)}, {"ascstapel", "a.txt"}, {"status", status}})}); }
    // A stored line: kind, order, activity or vehicle key, person, from, to, minutes.
    void zeile(qint64 stapel, int nr, const char *sa, const char *auft, const char *aafu, const char *pers,
               const char *von, const char *bis, int dauer, RowValues weitere = {})
    {
        RowValues r = R({{"stapko_nr", int(stapel)}, {"stappo_nr", nr}, {"sa", sa}, {"datum", kTag}, {"auft_nr", auft},
                         {"aafu_nr", aafu}, {"pers_nr", pers}, {"vonuhr", von}, {"bisuhr", bis}, {"dauer", dauer}});
        r.insert(weitere);
        zeilen("stappo", {r});
    }
    // Batch 7: start, two work lines of P1 (A1 with MIT, A2 with OHNE), a line of person 999, the end; a vehicle
    // line of A2 (joins the disposition of the A2 line), the digger on A1 (its own disposition), a service and
    // three material lines in two groups.
    void stapel7(int status = kTextstapelFreigegeben)
    {
        kopf(7, status);
        zeile(7, 1, "1", "", "", "P1", "07:00", "", 0);
        zeile(7, 2, "2", "A1", "SATZ", "P1", "07:00", "09:00", 105, R({{"kost_nr", "K7"}, {"obje_nr", "O7"}}));
        zeile(7, 3, "2", "A2", "OHNE", "P1", "09:15", "11:15", 120);
        zeile(7, 4, "2", "A1", "SATZ", "999", "07:00", "08:00", 60);
        zeile(7, 5, "9", "", "", "P1", "11:15", "", 0);
        zeile(7, 6, "3", "A2", "FLKW1", "P1", "09:15", "10:15", 60);
        zeile(7, 7, "3", "A1", "MBAGGER", "P1", "07:00", "09:00", 90);
        zeile(7, 8, "4", "A1", "SATZ", "", "", "", 0, R({{"karb_nr", "K1"}}));
        zeile(7, 9, "6", "A1", "T9", "", "", "", 0, R({{"arti_nr", "SAND"}, {"menge", 2.0}, {"obje_nr", "O6"}}));
        zeile(7, 10, "6", "A1", "T8", "", "", "", 0, R({{"arti_nr", "SALZ"}, {"menge", 3.0}}));
        zeile(7, 11, "6", "A1", "T9", "", "", "", 0, R({{"arti_nr", "SALZ"}, {"menge", 1.0}}));
    }
    Textbuchungsergebnis buchen(qint64 nr, bool auchNichtFreigegeben = false, Generation form = Generation::Neuer)
    {
        Textbuchungsoptionen o;
        o.generation = form;
        o.heute = kTag;
        o.userName = u"Meier, Hans"_s;
        o.auchNichtFreigegeben = auchNichtFreigegeben;
        return textstapelBuchen(*sitzung, nr, o);
    }
    QStringList stand()
    {
        QStringList out;
        for (const char *sql : {"SELECT auft_nr, disp_nr FROM {auftdisp} ORDER BY auft_nr, disp_nr",
                                "SELECT auft_nr, disp_nr, pers_nr FROM {auftpers} ORDER BY auft_nr, disp_nr",
                                "SELECT auft_nr, disp_nr, fuma_nr FROM {auftfuma} ORDER BY auft_nr, disp_nr",
                                "SELECT auft_nr, disp_nr, arti_nr FROM {auftarti} ORDER BY auft_nr, disp_nr, lfd_nr",
                                "SELECT arti_nr, lort_nr, bestand FROM {artibest} ORDER BY arti_nr, lort_nr",
                                "SELECT pers_nr, zkto_nr, auft_nr, wert FROM {zeitwert} ORDER BY pers_nr, zkto_nr, auft_nr",
                                "SELECT pers_nr, saldo FROM {pers} ORDER BY pers_nr",
                                "SELECT auft_nr, status FROM {auftkopf} ORDER BY auft_nr",
                                "SELECT anfrage_nr, status FROM {auft} ORDER BY anfrage_nr",
                                "SELECT auft_nr, disp_nr, ebrutto FROM {fumakost} ORDER BY auft_nr, disp_nr",
                                "SELECT stapko_nr, stappo_nr, disp_nr FROM {stappo} ORDER BY stapko_nr, stappo_nr",
                                "SELECT stapko_nr, status FROM {stapko} ORDER BY stapko_nr"})
            out += zeilenText(sql);
        return out;
    }
    QString schluessel(const char *auft, int nr) { return vz::buch::buchungsschluessel(QString::fromLatin1(auft), nr).trimmed(); }
};

TEST_P(Textstapelbuchung, EinStapelJederZeilenartWirdGebucht)
{
    stapel7();
    const auto r = buchen(7);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(r.meldung.toStdString(), "Der Stapel wurde verbucht!");
    EXPECT_ZEILEN(zeilenText("SELECT auft_nr, disp_nr, dispdat, auftstatus, user_name, aart_nr, kost_nr, obje_nr, "
                             "dispanzstd, eperskostbg, efuhrkostbg, emaskostbg, ematkostbg, efeskostbg, karb_nr, text "
                             "FROM {auftdisp} ORDER BY auft_nr, disp_nr"),
                  (QStringList{
                      // the work line: 1.75 hours at the activity's internal rate 70
                      u"A1|1|2026-03-16|5|Meier, Hans|SATZ|K7|O7|1.75|122.5|0|0|0|0||Straßenreinigung"_s,
                      // the digger: its own disposition (the last work line was of A2); billing kind 3 by the hours
                      u"A1|2|2026-03-16|5|Meier, Hans||KA||1.5|0|0|60.75|0|0||Straßenreinigung"_s,
                      // the service line
                      u"A1|3|2026-03-16|5|Meier, Hans|SATZ|||0|0|0|0|0|99.5|K1|Straßenreinigung"_s,
                      // material by date, order and activity: T8 (3 × 1.15), then T9 (2 × 2.5 + 1 × 1.15)
                      u"A1|4|2026-03-16|5|Meier, Hans|T8|||0|0|0|0|3.45|0||Straßenreinigung"_s,
                      u"A1|5|2026-03-16|5|Meier, Hans|T9||O6|0|0|0|0|6.15|0||Straßenreinigung"_s,
                      // rate kind 2: the activity has no rate, the person's external 60; the LKW joins it, flat 21
                      u"A2|1|2026-03-16|5|Meier, Hans|OHNE|||2|120|21|0|0|0||Schulhof"_s}));
    EXPECT_ZEILEN(zeilenText("SELECT auft_nr, disp_nr, pers_nr, lfd_nr, anzstd, estdsatz, vonuhr, bisuhr, vonfv, bisfv "
                             "FROM {auftpers} ORDER BY auft_nr, disp_nr"),
                  (QStringList{u"A1|1|P1|1|1.75|70|07:00|09:00||"_s, u"A2|1|P1|1|2|60|09:15|11:15||"_s}))
        << "the line of person 999 is not booked";
    EXPECT_ZEILEN(zeilenText("SELECT auft_nr, disp_nr, satzart, fuma_nr, anzstd, estdsatz, egesamtbg, pauschal, km "
                             "FROM {auftfuma} ORDER BY auft_nr, disp_nr"),
                  (QStringList{u"A1|2|M|BAGGER|1.5|40.5|60.75|3|0"_s, u"A2|1|F|LKW1|1|0|21|1|0"_s}));
    EXPECT_ZEILEN(zeilenText("SELECT auft_nr, disp_nr, lfd_nr, artiart, arti_nr, lort_nr, liefermenge, eeinzelpreis, bez "
                             "FROM {auftarti} ORDER BY auft_nr, disp_nr, lfd_nr"),
                  (QStringList{u"A1|3|1|4|K1||1|99.5|Gully reinigen"_s, u"A1|4|1|2|SALZ||3|1.15|Salz"_s,
                               u"A1|5|1|3|SAND|L1|2|2.5|Sand"_s, u"A1|5|2|2|SALZ||1|1.15|Salz"_s}));
    EXPECT_ZEILEN(zeilenText("SELECT arti_nr, lort_nr, bestand FROM {artibest} ORDER BY arti_nr, lort_nr"),
                  (QStringList{u"SAND|L1|8"_s, u"SAND|L2|10"_s}))
        << "the issue from the lowest storage place";
    EXPECT_ZEILEN(zeilenText("SELECT stappo_nr, disp_nr FROM {stappo} WHERE stapko_nr = 7 ORDER BY stappo_nr"),
                  (QStringList{u"1|0"_s, u"2|1"_s, u"3|1"_s, u"4|0"_s, u"5|0"_s, u"6|1"_s, u"7|2"_s, u"8|3"_s, u"9|5"_s,
                               u"10|4"_s, u"11|5"_s}));
    EXPECT_ZEILEN(zeilenText("SELECT status FROM {stapko} WHERE stapko_nr = 7"), QStringList{u"3"_s});
    EXPECT_ZEILEN(zeilenText("SELECT auft_nr, status FROM {auftkopf} ORDER BY auft_nr"),
                  (QStringList{u"A1|4"_s, u"A2|4"_s, u"A3|3"_s, u"A4|4"_s}));
    EXPECT_ZEILEN(zeilenText("SELECT anfrage_nr, status FROM {auft}"), QStringList{u"77|6"_s});
    EXPECT_ZEILEN(zeilenText("SELECT fuma_nr, auft_nr, disp_nr, ebrutto, kz FROM {fumakost} ORDER BY auft_nr, disp_nr"),
                  (QStringList{u"LKW9|A1|1|122.5|E"_s, u"LKW9|A1|2|60.75|E"_s, u"LKW9|A1|3|99.5|E"_s,
                               u"LKW9|A1|4|3.45|E"_s, u"LKW9|A1|5|6.15|E"_s}))
        << "the dispositions of an order on a vehicle carry their ledger row";

    // booked again: refused, nothing changes
    const QStringList danach = stand();
    const auto nochmal = buchen(7);
    EXPECT_FALSE(nochmal.ok);
    EXPECT_EQ(nochmal.absage, Textbuchungsabsage::BereitsGebucht);
    EXPECT_EQ(nochmal.meldung.toStdString(), "Dieser Stapel ist bereits verbucht worden!");
    EXPECT_ZEILEN(stand(), danach);
}

// The time values of a work line, steps a to i, on a normal and on a flexitime day; a line past midnight gets its
// day flag by the time rule.
TEST_P(Textstapelbuchung, ZeitwerteEinerArbeitszeile)
{
    env.set(QStringLiteral("zkto_sum6"), QStringLiteral("SUM6"));
    kopf(8, kTextstapelFreigegeben);
    // 07:00-12:00 less 15 + 30 minutes of pause
    zeile(8, 1, "2", "A2", "OHNE", "P1", "07:00", "12:00", 255);
    // P2 (no day model) past midnight
    zeile(8, 2, "2", "A2", "OHNE", "P2", "22:00", "02:00", 240);
    const auto r = buchen(8);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    const QString b1 = schluessel("A2", 1), b2 = schluessel("A2", 2);
    EXPECT_ZEILEN(zeilenText("SELECT zkto_nr, auft_nr, wert FROM {zeitwert} WHERE pers_nr = 'P1' ORDER BY zkto_nr, auft_nr"),
                  (QStringList{u"0100|"_s + b1 + u"|255"_s, // a: attendance
                               u"0301||225"_s,                // d: missing time set
                               u"1200||480"_s, u"AKT|"_s + b1 + u"|255"_s, // e: the activity's account
                               u"PAUSE|"_s + b1 + u"|45"_s,               // b: the pause of both rules
                               u"SALDO||-225"_s,                          // h: the balance
                               u"SUM6||255"_s}))                          // g: a sum account past the fifth
        << "no overtime row (c) below the target";
    EXPECT_ZEILEN(zeilenText("SELECT saldo FROM {pers} WHERE pers_nr = 'P1'"), QStringList{u"-225"_s});
    EXPECT_ZEILEN(zeilenText("SELECT pers_nr, vonfv, bisfv FROM {auftpers} ORDER BY pers_nr"),
                  (QStringList{u"P1||"_s, u"P2||F"_s}))
        << "the line past midnight ends on the next day";
    EXPECT_ZEILEN(zeilenText("SELECT zkto_nr, auft_nr, wert FROM {zeitwert} WHERE pers_nr = 'P2' AND zkto_nr = '0100'"),
                  QStringList{u"0100|"_s + b2 + u"|240"_s});
}

// Two lines of one person, day and order: two dispositions with consecutive numbers; the overtime row of the second
// holds only the overtime that it adds.
TEST_P(Textstapelbuchung, ZweiteZeileTraegtNurIhreMehrarbeit)
{
    kopf(8, kTextstapelFreigegeben);
    zeile(8, 1, "2", "A2", "OHNE", "P1", "13:30", "18:30", 300);
    zeile(8, 2, "2", "A2", "OHNE", "P1", "18:30", "22:30", 240);
    const auto r = buchen(8);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(r.dispositionen, (QList<std::pair<QString, int>>{{u"A2"_s, 1}, {u"A2"_s, 2}}));
    EXPECT_ZEILEN(zeilenText("SELECT zkto_nr, auft_nr, wert FROM {zeitwert} WHERE pers_nr = 'P1' AND zkto_nr IN "
                             "('0200', '0301', 'SALDO') ORDER BY zkto_nr, auft_nr"),
                  (QStringList{u"0200|"_s + schluessel("A2", 2) + u"|60"_s, u"0301||0"_s, u"SALDO||60"_s}));
}

// A batch of the older form generation: its kind "3" line without vehicle is the end of the day and books nothing;
// its vehicle use stored as a kind "2" line with a vehicle key books as a vehicle line.
TEST_P(Textstapelbuchung, AeltereGenerationBuchtIhreFahrzeugeUndKeinEnde)
{
    kopf(8, kTextstapelFreigegeben);
    zeile(8, 1, "1", "", "", "P1", "07:00", "", 0);
    zeile(8, 2, "2", "A2", "OHNE", "P1", "07:00", "08:00", 60);
    zeile(8, 3, "2", "A2", "FLKW1", "P1", "07:00", "08:00", 60);
    zeile(8, 4, "3", "", "", "P1", "08:00", "", 0);
    const auto spaeter = buchen(8);
    EXPECT_EQ(spaeter.absage, Textbuchungsabsage::Pruefung) << "the later form only shows it";
    EXPECT_EQ(spaeter.meldung, QString::fromUtf16(kAndereProgrammversion));
    const auto r = buchen(8, false, Generation::Aelter);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_ZEILEN(zeilenText("SELECT stappo_nr, disp_nr FROM {stappo} ORDER BY stappo_nr"),
                  (QStringList{u"1|0"_s, u"2|1"_s, u"3|1"_s, u"4|0"_s}));
    EXPECT_ZEILEN(zeilenText("SELECT auft_nr, disp_nr, fuma_nr, egesamtbg FROM {auftfuma}"), QStringList{u"A2|1|LKW1|21"_s});
}

// The older form's booking leaves the order's status and its request as they are; the later form's raises them.
TEST_P(Textstapelbuchung, AeltereGenerationLaesstAuftragUndAnfrage)
{
    const struct {
        Generation form;
        const char16_t *auftrag, *anfrage;
    } faelle[] = {{Generation::Aelter, u"A1|2", u"77|2"}, {Generation::Neuer, u"A1|4", u"77|6"}};
    qint64 nr = 8;
    for (const auto &f : faelle) {
        kopf(nr, kTextstapelFreigegeben);
        zeile(nr, 1, "2", "A1", "OHNE", "P1", "07:00", "08:00", 60);
        const auto r = buchen(nr, false, f.form);
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        EXPECT_ZEILEN(zeilenText("SELECT auft_nr, status FROM {auftkopf} WHERE auft_nr = 'A1'"),
                      QStringList{QString::fromUtf16(f.auftrag)});
        EXPECT_ZEILEN(zeilenText("SELECT anfrage_nr, status FROM {auft}"), QStringList{QString::fromUtf16(f.anfrage)});
        EXPECT_ZEILEN(zeilenText(QStringLiteral("SELECT status FROM {stapko} WHERE stapko_nr = %1").arg(nr).toLatin1().constData()),
                      QStringList{u"3"_s});
        ++nr;
    }
}

// Material: the later form books a day's lines of one order and activity as one disposition, the older form each
// line as a disposition of its own with position 1.
TEST_P(Textstapelbuchung, MaterialGruppiertNurDieSpaetereGeneration)
{
    const struct {
        Generation form;
        QStringList positionen; // disposition|position|article
    } faelle[] = {{Generation::Neuer, {u"1|1|SALZ"_s, u"1|2|SAND"_s}},
                  {Generation::Aelter, {u"1|1|SALZ"_s, u"2|1|SAND"_s}}};
    qint64 nr = 8;
    for (const auto &f : faelle) {
        SCOPED_TRACE(nr);
        VZ_ASSERT_OK(sitzung->execute(Query(u"DELETE FROM {auftarti}"_s)));
        kopf(nr, kTextstapelFreigegeben);
        zeile(nr, 1, "6", "A2", "T9", "", "", "", 0, R({{"arti_nr", "SALZ"}, {"menge", 1.0}}));
        zeile(nr, 2, "6", "A2", "T9", "", "", "", 0, R({{"arti_nr", "SAND"}, {"menge", 2.0}}));
        const auto r = buchen(nr, false, f.form);
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        QStringList erwartet;
        for (const QString &p : f.positionen) {
            const QStringList t = p.split(u'|');
            erwartet.append(QString::number(t[0].toInt() + r.dispositionen.value(0).second - 1) + u'|' + t[1] + u'|'
                            + t[2]);
        }
        EXPECT_ZEILEN(zeilenText("SELECT disp_nr, lfd_nr, arti_nr FROM {auftarti} WHERE auft_nr = 'A2' "
                                 "ORDER BY disp_nr, lfd_nr"),
                      erwartet);
        ++nr;
    }
}

// VAT: an order with VAT gives its staff and vehicle lines the installation's code and its material the article's;
// an order without VAT "0".
TEST_P(Textstapelbuchung, SteuerDerZeilen)
{
    env.set(QStringLiteral("mwst"), QStringLiteral("16"));
    env.set(QStringLiteral("mwsttabelle"), QStringLiteral("0"));
    VZ_ASSERT_OK(sitzung->execute(Query(u"UPDATE {auftkopf} SET \"mwst\" = ?, \"ustc_nr\" = '0' WHERE \"auft_nr\" = 'A1'"_s, {true})));
    kopf(8, kTextstapelFreigegeben);
    zeile(8, 1, "2", "A1", "OHNE", "P1", "07:00", "08:00", 60);
    zeile(8, 2, "3", "A1", "FLKW1", "P1", "07:00", "08:00", 60);
    zeile(8, 3, "2", "A2", "OHNE", "P2", "07:00", "08:00", 60);
    zeile(8, 4, "6", "A1", "T9", "", "", "", 0, R({{"arti_nr", "SAND"}, {"menge", 1.0}}));
    zeile(8, 5, "6", "A2", "T9", "", "", "", 0, R({{"arti_nr", "SAND"}, {"menge", 1.0}}));
    VZ_ASSERT_OK(sitzung->execute(Query(u"UPDATE {arti} SET \"ustc_nr\" = '7' WHERE \"arti_nr\" = 'SAND'"_s)));
    const auto r = buchen(8);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_ZEILEN(zeilenText("SELECT auft_nr, ustc_nr FROM {auftpers} ORDER BY auft_nr"),
                  (QStringList{u"A1|16"_s, u"A2|0"_s}));
    EXPECT_ZEILEN(zeilenText("SELECT auft_nr, ustc_nr FROM {auftfuma}"), QStringList{u"A1|16"_s});
    EXPECT_ZEILEN(zeilenText("SELECT auft_nr, ustc_nr FROM {auftarti} ORDER BY auft_nr"),
                  (QStringList{u"A1|7"_s, u"A2|0"_s}))
        << "material takes the article's own code where the order bears VAT";
}

TEST_P(Textstapelbuchung, GleitzeittagSchreibtDenGleitzeitsaldo)
{
    VZ_ASSERT_OK(sitzung->execute(Query(u"UPDATE {zpla} SET \"ztag_nr\" = 'GLEIT'"_s)));
    kopf(8, kTextstapelFreigegeben);
    zeile(8, 1, "2", "A2", "OHNE", "P1", "07:00", "12:00", 300);
    const auto r = buchen(8);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_ZEILEN(zeilenText("SELECT zkto_nr, wert FROM {zeitwert} WHERE pers_nr = 'P1' AND zkto_nr IN ('SALDO', "
                             "'GLSALDO') ORDER BY zkto_nr"),
                  QStringList{u"GLSALDO|-180"_s});
}

// Rate kinds: the staff rate (the activity's internal rate for 1, 2 and 4) and the vehicle's (first rate set;
// kind 3 costs nothing).
TEST_P(Textstapelbuchung, SaetzeNachVerrechnungsart)
{
    const QDate d = kTag;
    struct Fall {
        int wiesatz;
        const char *aart;
        const char *pers;
        double satz;
    };
    for (const Fall &f : {Fall{1, "SATZ", "P1", 70}, Fall{2, "SATZ", "P1", 70}, Fall{4, "SATZ", "P1", 70},
                          Fall{3, "SATZ", "P1", 0}, Fall{1, "OHNE", "P1", 40}, Fall{2, "OHNE", "P1", 60},
                          Fall{4, "OHNE", "P1", 40}, Fall{1, "NIXDA", "P2", 20}, Fall{9, "SATZ", "P1", 0}})
        EXPECT_DOUBLE_EQ(vz::buch::Text_PersStdSatz(QString::fromLatin1(f.pers), QString::fromLatin1(f.aart), d, f.wiesatz),
                         f.satz)
            << f.wiesatz << ' ' << f.aart;
    // set 1 internal: hour rate 12; external: flat 21; kind 3 an empty text
    EXPECT_EQ(bhFumaSatz::lesen(vz::buch::Text_FumaStdSatz(u"F"_s, u"LKW1"_s, d, 1)).stunde, 12);
    EXPECT_EQ(bhFumaSatz::lesen(vz::buch::Text_FumaStdSatz(u"F"_s, u"LKW1"_s, d, 4)).stunde, 12);
    EXPECT_EQ(bhFumaSatz::lesen(vz::buch::Text_FumaStdSatz(u"F"_s, u"LKW1"_s, d, 2)).pauschal, 21);
    EXPECT_TRUE(vz::buch::Text_FumaStdSatz(u"F"_s, u"LKW1"_s, d, 3).trimmed().isEmpty());
    bhFumaSatz satz;
    satz.pauschal = 50;
    satz.stunde = 12.345;
    const auto flat = vz::buch::textFahrzeugkosten(1, satz, 3);
    EXPECT_EQ(flat.gesamt, 50);
    EXPECT_EQ(flat.stdsatz, 0);
    for (int art : {0, 2, 3, 4})
        EXPECT_DOUBLE_EQ(vz::buch::textFahrzeugkosten(art, satz, 1.5).gesamt, 18.52) << "kind " << art << ": hours only";

    // service and material lines alone leave the order's status; a vehicle line on a fixed-price order costs 0
    kopf(9, kTextstapelFreigegeben);
    zeile(9, 2, "6", "A2", "T9", "", "", "", 0, R({{"arti_nr", "SALZ"}, {"menge", 1.0}}));
    zeile(9, 3, "4", "A2", "T9", "", "", "", 0, R({{"karb_nr", "K1"}}));
    zeile(9, 1, "3", "A3", "FLKW1", "P1", "07:00", "08:00", 60);
    const auto r = buchen(9);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_ZEILEN(zeilenText("SELECT auft_nr, fuma_nr, egesamtbg FROM {auftfuma}"), QStringList{u"A3|LKW1|0"_s});
    EXPECT_ZEILEN(zeilenText("SELECT auft_nr, status FROM {auftkopf} WHERE auft_nr IN ('A2', 'A3') ORDER BY auft_nr"),
                  (QStringList{u"A2|1"_s, u"A3|3"_s}));
}

// Two lines of the same vehicle and date joining one disposition leave one position with the later line's values;
// a vehicle and a machine line there leave both amounts.
TEST_P(Textstapelbuchung, FahrzeugzeilenTretenDerDispositionBei)
{
    kopf(10, kTextstapelFreigegeben);
    zeile(10, 1, "2", "A1", "SATZ", "P1", "07:00", "09:00", 120);
    zeile(10, 2, "3", "A1", "FLKW1", "P1", "07:00", "08:00", 60);
    zeile(10, 3, "3", "A1", "FLKW1", "P1", "08:00", "10:00", 120);
    zeile(10, 4, "2", "A1", "MBAGGER", "P2", "07:00", "09:00", 120); // a kind "2" line with a machine key
    const auto r = buchen(10);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_ZEILEN(zeilenText("SELECT disp_nr, satzart, fuma_nr, anzstd, egesamtbg FROM {auftfuma} ORDER BY satzart"),
                  (QStringList{u"1|F|LKW1|2|24"_s, u"1|M|BAGGER|2|81"_s}));
    EXPECT_ZEILEN(zeilenText("SELECT disp_nr, efuhrkostbg, emaskostbg FROM {auftdisp}"), QStringList{u"1|24|81"_s});
    EXPECT_ZEILEN(zeilenText("SELECT stappo_nr, disp_nr FROM {stappo} ORDER BY stappo_nr"),
                  (QStringList{u"1|1"_s, u"2|1"_s, u"3|1"_s, u"4|1"_s}));
}

TEST_P(Textstapelbuchung, AbsagenSchreibenNichts)
{
    env.set(QStringLiteral("BuchungsPeriode"), QDate(2026, 3, 1));
    stapel7(kTextstapelAngelegt);
    // a line without order and one of tomorrow
    kopf(11, kTextstapelFreigegeben);
    zeile(11, 1, "2", "", "SATZ", "P1", "07:00", "08:00", 60);
    zeile(11, 2, "2", "A1", "SATZ", "P1", "07:00", "08:00", 60, R({{"datum", kTag.addDays(1)}}));
    kopf(12, kTextstapelFreigegeben);
    zeile(12, 1, "2", "A1", "SATZ", "P1", "07:00", "08:00", 60, R({{"datum", QDate(2026, 2, 27)}}));
    // marks of both generations; a line without date
    kopf(13, kTextstapelFreigegeben);
    zeile(13, 1, "9", "", "", "P1", "16:00", "", 0);
    zeile(13, 2, "3", "", "", "P1", "16:00", "", 0);
    kopf(14, kTextstapelFreigegeben);
    zeile(14, 1, "2", "A1", "SATZ", "P1", "07:00", "08:00", 60, R({{"datum", QDate()}}));
    const QStringList vorher = stand();

    const auto angelegt = buchen(7);
    EXPECT_EQ(angelegt.absage, Textbuchungsabsage::NichtFreigegeben);
    EXPECT_EQ(angelegt.meldung.toStdString(), "Dieser Stapel ist noch nicht freigegeben.\nWollen Sie trotzdem buchen ?");
    const auto fehlerhaft = buchen(11);
    EXPECT_EQ(fehlerhaft.absage, Textbuchungsabsage::Pruefung);
    EXPECT_EQ(fehlerhaft.meldung.toStdString(),
              "Sie können nicht in die Zukunft buchen !\n"
              "Dieser Buchungsstapel enthält fehlerhafte Auftragsnummern!\n"
              "Das Verbuchen dieses Stapels ist daher nicht möglich!");
    // marks of both generations: read-only in both forms
    for (Generation g : {Generation::Neuer, Generation::Aelter})
        EXPECT_EQ(buchen(13, false, g).meldung, QString::fromUtf16(kAndereProgrammversion));
    EXPECT_TRUE(buchen(14).meldung.startsWith(u"Der Buchungsstapel enthält Buchungen ohne Datum!"_s));
    const auto alt = buchen(12);
    EXPECT_EQ(alt.absage, Textbuchungsabsage::Pruefung);
    EXPECT_TRUE(alt.meldung.startsWith(u"Sie können nicht in abgeschlossene Perioden buchen !"_s)) << alt.meldung.toStdString();
    EXPECT_EQ(buchen(99).absage, Textbuchungsabsage::Fehler);
    EXPECT_ZEILEN(stand(), vorher);

    // Yes to the question books the batch like a released one
    const auto ja = buchen(7, true);
    EXPECT_TRUE(ja.ok) << ja.meldung.toStdString();
    EXPECT_ZEILEN(zeilenText("SELECT status FROM {stapko} WHERE stapko_nr = 7"), QStringList{u"3"_s});
}

// A failure between the lines' disposition numbers and the head leaves dispositions, time values, balances, stock,
// order and request, lines and head as they were; the retry books once.
TEST_P(Textstapelbuchung, AllesOderNichts)
{
    stapel7();
    const QStringList vorher = stand();
    setTestHook([this](const char *p) {
        if (qstrcmp(p, "textstapelbuchung.zeilenGebucht") == 0) {
            EXPECT_TRUE(sitzung->execute(Query(u"ALTER TABLE {stapko} RENAME TO weg_stapko"_s)).ok());
        }
    });
    const auto r = buchen(7);
    setTestHook({});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.absage, Textbuchungsabsage::Fehler);
    EXPECT_FALSE(r.meldung.isEmpty());
    EXPECT_ZEILEN(stand(), vorher);

    const auto wieder = buchen(7);
    ASSERT_TRUE(wieder.ok) << wieder.meldung.toStdString();
    EXPECT_ZEILEN(zeilenText("SELECT COUNT(*) FROM {auftdisp}"), QStringList{u"6"_s});
}

// The web database (the loopback MariaDB) hears of the request only after the booking's commit: a booking that
// fails inside its level sends nothing, the retry sends the request's new state once.
TEST_P(Textstapelbuchung, DieWebdatenbankErfaehrtNurVomCommit)
{
    VAZIDO_REQUIRE_MARIADB();
    const auto web = vz::test::mariaDbAnfragetabelle({{77, QStringLiteral("A1"), 2}});
    ASSERT_EQ(web.exitCode, 0) << web.output.toStdString();
    env.set(QStringLiteral("webauftrag"), QStringLiteral("1"));
    env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->dsn);
    const auto anfrage = [] {
        return vz::test::mariaDbColumn(QStringLiteral("SELECT n FROM zaehler")).value(0) + u'|'
               + vz::test::mariaDbColumn(QStringLiteral("SELECT status FROM auft WHERE anfrage_nr = 77")).value(0);
    };
    stapel7();
    setTestHook([this](const char *p) {
        if (qstrcmp(p, "textstapelbuchung.zeilenGebucht") == 0) {
            EXPECT_TRUE(sitzung->execute(Query(u"ALTER TABLE {stapko} RENAME TO weg_stapko"_s)).ok());
        }
    });
    EXPECT_FALSE(buchen(7).ok);
    setTestHook({});
    EXPECT_EQ(anfrage().toStdString(), "0|2") << "refused: nothing sent";
    const auto r = buchen(7);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(anfrage().toStdString(), "1|6") << "sent once for the batch, after the commit";
}

// Every released batch, each in its own level: a faulty one is named and skipped, batches in status 1 and 3 are
// not looked at.
TEST_P(Textstapelbuchung, FreigegebeneStapelBuchen)
{
    stapel7();
    kopf(11, kTextstapelFreigegeben);
    zeile(11, 1, "6", "A1", "T9", "", "", "", 0, R({{"arti_nr", "SAND"}, {"menge", 0.0}}));
    kopf(12, kTextstapelAngelegt);
    zeile(12, 1, "2", "A1", "SATZ", "P2", "07:00", "08:00", 60);
    kopf(13, kTextstapelFreigegeben);
    zeile(13, 1, "2", "A4", "SATZ", "P2", "07:00", "08:00", 60);
    Textbuchungsoptionen o;
    o.heute = kTag;
    const Freigegebenebuchung r = freigegebeneStapelBuchen(*sitzung, o);
    EXPECT_EQ(r.gebucht, (QList<qint64>{7, 13}));
    ASSERT_EQ(r.fehler.size(), 1);
    EXPECT_TRUE(r.fehler.front().startsWith(u"Stapel 11: Dieser Buchungsstapel enthält Material-Buchungen ohne "
                                            u"Mengenangaben!"_s))
        << r.fehler.front().toStdString();
    EXPECT_TRUE(r.meldung.startsWith(u"Die Stapel wurden verbucht!"_s));
    EXPECT_ZEILEN(zeilenText("SELECT stapko_nr, status FROM {stapko} ORDER BY stapko_nr"),
                  (QStringList{u"7|3"_s, u"11|2"_s, u"12|1"_s, u"13|3"_s}));
    // kind 4 takes the activity's internal rate too
    EXPECT_ZEILEN(zeilenText("SELECT estdsatz FROM {auftpers} WHERE auft_nr = 'A4'"), QStringList{u"70"_s});
}

// Two workstations booking one batch at once book it once: the second waits on the locks, reads the head booked
// and writes nothing.
TEST_P(Textstapelbuchung, ZweiArbeitsplaetzeBuchenEinenStapelEinmal)
{
    stapel7();
    vz::test::mtKinderLaufen(QStringLiteral("textstapelbuchung"), 2, engine(), folder());
    EXPECT_ZEILEN(zeilenText("SELECT COUNT(*) FROM {auftdisp}"), QStringList{u"6"_s});
    EXPECT_ZEILEN(zeilenText("SELECT COUNT(*) FROM {auftpers}"), QStringList{u"2"_s});
    EXPECT_ZEILEN(zeilenText("SELECT arti_nr, lort_nr, bestand FROM {artibest} WHERE lort_nr = 'L1'"),
                  QStringList{u"SAND|L1|8"_s})
        << "the stock moved once";
    EXPECT_ZEILEN(zeilenText("SELECT status FROM {stapko} WHERE stapko_nr = 7"), QStringList{u"3"_s});
}

INSTANTIATE_TEST_SUITE_P(Engines, Textstapelbuchung, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
