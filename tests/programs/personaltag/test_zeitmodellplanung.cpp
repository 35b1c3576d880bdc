// The time-model calendar without widgets, on both engines: the cycle laid
// onto a range (weeks, other lengths, missing and empty cycle rows, a time
// model that is not there) writing only the day model, the checks, a refused
// save that leaves everything as it was, two workstations planning one
// person at once, the preselection of the time model, and the year's display
// through the engine with its statements independent of other persons' rows.

#include "tests/programs/mttest.h"

#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "platform/db/statementrecorder.h"
#include "platform/ui/interaction.h"
#include "programs/personaltag/zeitmodellplanung.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/gleichzeitig.h"


using namespace vz::db;
using vz::test::MtTest;
using vz::test::R;

namespace {

const QDate kHeute(2026, 3, 16); // the tests' today, a Monday
const QString kKind = QStringLiteral("VAZIDO_ZEITMODELL");

// ---- the child: one workstation laying a week's model (process 1: W1, 2:
// W2) onto P1's days 16.03. to 22.03., none of which has a day plan yet

int kindBucht(QTextStream &out)
{
    projektumgebung env;
    setProjektUmgebung(&env);
    env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("1"));
    auto db = Database::open(vz::test::kindKonfiguration(kKind));
    if (!db)
        return 2;
    auto s = Session::create(*db);
    if (!s || !(*s)->use(QStringLiteral("zpla"), QStringLiteral("zpla"),
                         CursorOptions::ordered(QStringLiteral("zpla_1"), Buffering::Table)))
        return 2;
    const QString modell = qEnvironmentVariable(qPrintable(kKind + QStringLiteral("_PROZESS"))) == u"1" ? QStringLiteral("W1")
                                                                                                     : QStringLiteral("W2");
    vz::mt::Kontext k(**s);
    vz::test::kindBereitUndWarten(kKind);
    out << (ptZeitmodellBuchen(k, {QStringLiteral("P1"), modell, QDate(2026, 3, 16), QDate(2026, 3, 22)}, kHeute).gebucht
                ? QStringLiteral("ok")
                : QStringLiteral("nein"));
    setProjektUmgebung(nullptr);
    return 0;
}

[[maybe_unused]] ::testing::Environment *const g_kindRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::KindRolle(kKind, kindBucht));

class Zeitmodellplanung : public MtTest {
protected:
    void SetUp() override
    {
        MtTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        zeilen("info", {R({{"exzpladat", QDate(2026, 5, 1)}})});
        zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", "Muster"}, {"name2", "Max"}, {"pzmod_nr1", "WOCHE"},
                           {"pzmod_nr1d", QDate(2000, 1, 1)}}),
                        R({{"pers_nr", "P2"}, {"name1", "Andere"}, {"name2", "Anna"}})});
        // 7 days with rows 1 .. 5 only; 7 days whose day 3 names no model;
        // 10 and 3 days; 7 days without rows; no days at all
        zeilen("zmod", {R({{"zmod_nr", "FUENF"}, {"bez", "Fünf Tage"}, {"tage", 7}}),
                        R({{"zmod_nr", "LUECKE"}, {"bez", "Mit Lücke"}, {"tage", 7}}),
                        R({{"zmod_nr", "D10"}, {"bez", "Zehn Tage"}, {"tage", 10}}),
                        R({{"zmod_nr", "D3"}, {"bez", "Drei Tage"}, {"tage", 3}}),
                        R({{"zmod_nr", "OHNE"}, {"bez", "Ohne Zeilen"}, {"tage", 7}}),
                        R({{"zmod_nr", "NULL"}, {"bez", "Ohne Länge"}, {"tage", 0}}),
                        R({{"zmod_nr", "WOCHE"}, {"bez", "Woche"}, {"tage", 7}})});
        QList<RowValues> tage;
        for (int t = 1; t <= 5; ++t)
            tage.append(R({{"zmod_nr", "FUENF"}, {"lfd_nr", t}, {"ztag_nr", text("F_%1", t)}}));
        for (int t = 1; t <= 7; ++t)
            tage.append(R({{"zmod_nr", "LUECKE"}, {"lfd_nr", t}, {"ztag_nr", t == 3 ? "" : text("L_%1", t)}}));
        for (int t = 1; t <= 10; ++t)
            tage.append(R({{"zmod_nr", "D10"}, {"lfd_nr", t}, {"ztag_nr", text("D10_%1", t)}}));
        for (int t = 1; t <= 3; ++t)
            tage.append(R({{"zmod_nr", "D3"}, {"lfd_nr", t}, {"ztag_nr", text("D3_%1", t)}}));
        for (int t = 1; t <= 7; ++t)
            tage.append(R({{"zmod_nr", "WOCHE"}, {"lfd_nr", t}, {"ztag_nr", t <= 5 ? "NORMAL" : "FREI"}}));
        zeilen("zmodtage", tage);
        zpla = *sitzung->use(QStringLiteral("zpla"), QStringLiteral("zpla"),
                             CursorOptions::ordered(QStringLiteral("zpla_1"), Buffering::Table));
        ASSERT_NE(zpla, nullptr);
        ASSERT_TRUE(sitzung->use(QStringLiteral("pers"), QStringLiteral("pers"), CursorOptions::ordered(QStringLiteral("pers_1")))
                        .ok());
    }
    void TearDown() override
    {
        setTestHook({});
        setStatementRecorder({});
        MtTest::TearDown();
    }

    static const char *text(const char *muster, int n)
    {
        static QList<QByteArray> halter;
        halter.append(QString::fromLatin1(muster).arg(n).toLatin1());
        return halter.back().constData();
    }

    PtZeitmodellErgebnis buchen(const char *zmod, const QDate &von, const QDate &bis, const char *pers = "P1")
    {
        return ptZeitmodellBuchen(neuerKontext(), {QString::fromUtf8(pers), QString::fromUtf8(zmod), von, bis}, kHeute);
    }

    // The day plans: person|date|ztag_nr|zson_nr1|zson_nr2|zson_nr3|vondatum|bisdatum
    QStringList plaene()
    {
        return zeilenText("SELECT \"pers_nr\", \"datum\", \"ztag_nr\", \"zson_nr1\", \"zson_nr2\", \"zson_nr3\", "
                          "\"vondatum\", \"bisdatum\" FROM {zpla} ORDER BY \"pers_nr\", \"datum\"");
    }

    QStringList boxenUndVergessen()
    {
        const QStringList b = boxes();
        interaction().clear();
        return b;
    }

    Cursor *zpla = nullptr;
};

// Each case: the rows before, the model, the range and the rows after (only
// the days whose cycle day has a row change, and only their day model).
TEST_P(Zeitmodellplanung, DerZyklusLiegtVomMontagDerErstenWocheAnUndSchreibtNurDasTagesmodell)
{
    struct Fall {
        const char *name;
        QList<RowValues> vorher;
        const char *zmod;
        QDate von, bis;
        int tage;
        QStringList nachher;
    };
    const RowValues belegt = R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 19)}, {"ztag_nr", "ALT"}, {"zson_nr1", "URLAUB"},
                                {"zson_nr2", "HALB"}, {"zson_nr3", "RB1"}, {"vondatum", QDate(2026, 3, 19)},
                                {"bisdatum", QDate(2026, 3, 20)}});
    const RowValues andere = R({{"pers_nr", "P2"}, {"datum", QDate(2026, 3, 18)}, {"ztag_nr", "FREMD"}});
    const QList<Fall> faelle{
        {"eine Woche ab einem Mittwoch: Tag 3 bis 7, dann Tag 1; besondere Tage bleiben",
         {belegt, andere},
         "W1",
         QDate(2026, 3, 18),
         QDate(2026, 3, 23),
         6,
         {"P1|2026-03-18|W1_3|||||", "P1|2026-03-19|W1_4|URLAUB|HALB|RB1|2026-03-19|2026-03-20", "P1|2026-03-20|W1_5|||||",
          "P1|2026-03-21|W1_6|||||", "P1|2026-03-22|W1_7|||||", "P1|2026-03-23|W1_1|||||", "P2|2026-03-18|FREMD|||||"}},
        {"zwei Wochen ab einem Donnerstag bis zum Mittwoch 13 Tage später",
         {},
         "Z14",
         QDate(2026, 3, 19),
         QDate(2026, 4, 1),
         14,
         {"P1|2026-03-19|Z14_4|||||", "P1|2026-03-20|Z14_5|||||", "P1|2026-03-21|Z14_6|||||", "P1|2026-03-22|Z14_7|||||",
          "P1|2026-03-23|Z14_8|||||", "P1|2026-03-24|Z14_9|||||", "P1|2026-03-25|Z14_10|||||", "P1|2026-03-26|Z14_11|||||",
          "P1|2026-03-27|Z14_12|||||", "P1|2026-03-28|Z14_13|||||", "P1|2026-03-29|Z14_14|||||", "P1|2026-03-30|Z14_1|||||",
          "P1|2026-03-31|Z14_2|||||", "P1|2026-04-01|Z14_3|||||"}},
        {"Zeilen nur für Tag 1 bis 5: das Wochenende behält seinen Plan",
         {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 21)}, {"ztag_nr", "ALT"}})},
         "FUENF",
         QDate(2026, 3, 20),
         QDate(2026, 3, 24),
         3,
         {"P1|2026-03-20|F_5|||||", "P1|2026-03-21|ALT|||||", "P1|2026-03-23|F_1|||||", "P1|2026-03-24|F_2|||||"}},
        {"eine Zeile ohne Tagesmodell leert den geplanten Tag und legt einen leeren an",
         {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 18)}, {"ztag_nr", "ALT"}, {"zson_nr1", "URLAUB"}})},
         "LUECKE",
         QDate(2026, 3, 17),
         QDate(2026, 3, 25),
         9,
         {"P1|2026-03-17|L_2|||||", "P1|2026-03-18||URLAUB||||", "P1|2026-03-19|L_4|||||", "P1|2026-03-20|L_5|||||",
          "P1|2026-03-21|L_6|||||", "P1|2026-03-22|L_7|||||", "P1|2026-03-23|L_1|||||", "P1|2026-03-24|L_2|||||",
          "P1|2026-03-25||||||"}},
        // by position from the Monday 23.03.: the second pass starts on
        // Thursday 02.04. with day 1 (not with its weekday's number 4)
        {"zehn Tage, nach der Stellung vom Montag an gezählt",
         {},
         "D10",
         QDate(2026, 3, 24),
         QDate(2026, 4, 4),
         12,
         {"P1|2026-03-24|D10_2|||||", "P1|2026-03-25|D10_3|||||", "P1|2026-03-26|D10_4|||||", "P1|2026-03-27|D10_5|||||",
          "P1|2026-03-28|D10_6|||||", "P1|2026-03-29|D10_7|||||", "P1|2026-03-30|D10_8|||||", "P1|2026-03-31|D10_9|||||",
          "P1|2026-04-01|D10_10|||||", "P1|2026-04-02|D10_1|||||", "P1|2026-04-03|D10_2|||||", "P1|2026-04-04|D10_3|||||"}},
        {"drei Tage ab einem Sonntag",
         {},
         "D3",
         QDate(2026, 3, 22),
         QDate(2026, 3, 25),
         4,
         {"P1|2026-03-22|D3_1|||||", "P1|2026-03-23|D3_2|||||", "P1|2026-03-24|D3_3|||||", "P1|2026-03-25|D3_1|||||"}},
        {"ein Tag", {}, "EIN", QDate(2026, 3, 21), QDate(2026, 3, 22), 2, {"P1|2026-03-21|NORMAL|||||", "P1|2026-03-22|NORMAL|||||"}},
        {"ein Zeitmodell ohne Zeilen ändert nichts", {andere}, "OHNE", QDate(2026, 3, 18), QDate(2026, 3, 23), 0,
         {"P2|2026-03-18|FREMD|||||"}},
        {"ein Zeitmodell ohne Länge ändert nichts", {}, "NULL", QDate(2026, 3, 18), QDate(2026, 3, 23), 0, {}},
        {"ein Zeitmodell, das es nicht gibt, ändert nichts", {belegt}, "NIXDA", QDate(2026, 3, 18), QDate(2026, 3, 23), 0,
         {"P1|2026-03-19|ALT|URLAUB|HALB|RB1|2026-03-19|2026-03-20"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("DELETE FROM {zpla} WHERE \"datum\" IS NOT NULL"))));
        zeilen("zpla", f.vorher);
        const PtZeitmodellErgebnis r = buchen(f.zmod, f.von, f.bis);
        EXPECT_TRUE(r.gebucht) << boxes().join(u'\n').toStdString();
        EXPECT_EQ(r.feld, PtZeitmodellFeld::Keins);
        EXPECT_EQ(r.tage, f.tage);
        EXPECT_EQ(plaene(), f.nachher);
        EXPECT_FALSE(zpla->hasChanges()) << "saved, nothing pending";
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();
    }
}

// A range over the new year is written whole; the days carry on the cycle
// across it. Processed days keep their time values, the person's balances
// and the earliest changed-plan date stay as they were.
TEST_P(Zeitmodellplanung, UeberDenJahreswechselOhneZeitwerteUndAenderungsdatum)
{
    zeilen("zeitwert", {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 12, 16)}, {"zkto_nr", "A"}, {"wert", 480}})});
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {pers} SET \"saldo\" = 12 WHERE \"pers_nr\" = 'P1'"))));
    const PtZeitmodellErgebnis r = buchen("W2", QDate(2026, 12, 15), QDate(2027, 1, 15));
    ASSERT_TRUE(r.gebucht);
    EXPECT_EQ(r.tage, 32);
    const QStringList p = plaene();
    ASSERT_EQ(p.size(), 32);
    EXPECT_EQ(p.front(), QStringLiteral("P1|2026-12-15|W2_2|||||"));
    EXPECT_EQ(p[17], QStringLiteral("P1|2027-01-01|W2_5|||||")) << "a Friday";
    EXPECT_EQ(p.back(), QStringLiteral("P1|2027-01-15|W2_5|||||"));
    EXPECT_EQ(zeilenText("SELECT \"datum\", \"zkto_nr\", \"wert\" FROM {zeitwert}"), QStringList{"2026-12-16|A|480"});
    EXPECT_EQ(zeilenText("SELECT \"saldo\" FROM {pers} WHERE \"pers_nr\" = 'P1'"), QStringList{"12"});
    EXPECT_EQ(zeilenText("SELECT \"exzpladat\" FROM {info}"), QStringList{"2026-05-01"});
}

// The checks in their order; a refused run writes nothing.
TEST_P(Zeitmodellplanung, DiePruefungenInIhrerReihenfolge)
{
    struct Fall {
        PtZeitmodellAuftrag auftrag;
        PtZeitmodellFeld feld;
        QString meldung;
    };
    const QString person = QStringLiteral("Sie müssen eine Person auswählen !");
    const QString modell = QStringLiteral("Sie müssen ein Zeitmodell auswählen !");
    const QString datum = QStringLiteral("Bitte überprüfen Sie die Datumsfelder!");
    const QList<Fall> faelle{
        {{"", "", QDate(2026, 3, 20), QDate(2026, 3, 10)}, PtZeitmodellFeld::Person, person},
        {{"  ", "W1", kHeute, kHeute}, PtZeitmodellFeld::Person, person},
        {{"P1", "", QDate(2026, 3, 20), QDate(2026, 3, 10)}, PtZeitmodellFeld::Zeitmodell, modell},
        {{"P1", "W1", QDate(2026, 3, 20), QDate(2026, 3, 10)}, PtZeitmodellFeld::VonDatum, datum},
        {{"P1", "W1", QDate(2026, 1, 1), QDate(2027, 1, 2)}, PtZeitmodellFeld::VonDatum, datum},
        {{"P1", "W1", kHeute.addDays(-731), kHeute.addDays(-731)}, PtZeitmodellFeld::VonDatum, datum},
        {{"P1", "W1", QDate(), kHeute}, PtZeitmodellFeld::VonDatum, datum},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.meldung.toStdString() + " " + f.auftrag.von.toString(Qt::ISODate).toStdString());
        interaction().answer(vz::ui::Answer::Ok);
        const PtZeitmodellErgebnis r = ptZeitmodellBuchen(neuerKontext(), f.auftrag, kHeute);
        EXPECT_FALSE(r.gebucht);
        EXPECT_EQ(r.feld, f.feld);
        EXPECT_EQ(boxenUndVergessen(), QStringList{f.meldung});
    }
    EXPECT_TRUE(plaene().isEmpty());

    // the bounds themselves pass: 366 days, a start 730 days back
    EXPECT_TRUE(buchen("W1", QDate(2026, 1, 1), QDate(2027, 1, 1)).gebucht);
    EXPECT_EQ(plaene().size(), 366);
    EXPECT_TRUE(buchen("W1", kHeute.addDays(-730), kHeute.addDays(-730)).gebucht);
}

// The engine refuses the new rows of the late days of a run whose first days
// are changed: nothing of the run stays, nothing is pending, and the message
// comes after the rollback. The retry writes once.
TEST_P(Zeitmodellplanung, EinAbgewiesenesSpeichernLaesstAllesWieEsWar)
{
    zeilen("zpla", {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 16)}, {"ztag_nr", "ALT"}}),
                    R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 17)}, {"ztag_nr", "ALT"}, {"zson_nr3", "RB1"}})});
    const QStringList vorher = plaene();
    ablehnen(QStringLiteral("zpla"), QStringLiteral("INSERT"));
    interaction().answer(vz::ui::Answer::Ok);
    vz::mt::Kontext &k = neuerKontext(); // a form keeps its context for the retry
    const PtZeitmodellAuftrag auftrag{QStringLiteral("P1"), QStringLiteral("W1"), QDate(2026, 3, 16), QDate(2026, 3, 22)};
    const PtZeitmodellErgebnis r = ptZeitmodellBuchen(k, auftrag, kHeute);
    EXPECT_FALSE(r.gebucht);
    EXPECT_EQ(r.tage, 0);
    EXPECT_EQ(plaene(), vorher);
    EXPECT_FALSE(zpla->hasChanges()) << "the staged rows are dropped";
    EXPECT_EQ(boxenUndVergessen().size(), 1);

    ablehnenBeenden();
    ASSERT_TRUE(ptZeitmodellBuchen(k, auftrag, kHeute).gebucht) << boxes().join(u'\n').toStdString();
    EXPECT_EQ(plaene(), (QStringList{"P1|2026-03-16|W1_1|||||", "P1|2026-03-17|W1_2|||RB1||", "P1|2026-03-18|W1_3|||||",
                                     "P1|2026-03-19|W1_4|||||", "P1|2026-03-20|W1_5|||||", "P1|2026-03-21|W1_6|||||",
                                     "P1|2026-03-22|W1_7|||||"}));
}

// The preselection counts the dates by month and day only; a later model
// overrides an earlier one; an empty date always qualifies, an empty model
// never.
TEST_P(Zeitmodellplanung, DieVorwahlNachMonatUndTag)
{
    const RowValues person = R({{"pzmod_nr1", "A"}, {"pzmod_nr1d", QDate(2020, 12, 1)}, {"pzmod_nr2", "B"},
                                {"pzmod_nr2d", QDate(2010, 4, 1)}, {"pzmod_nr3", "C"}, {"pzmod_nr3d", QDate(2012, 10, 1)},
                                {"pzmod_nr4", ""}, {"pzmod_nr4d", QDate(2000, 1, 1)}});
    struct Fall {
        RowValues person;
        QDate heute;
        QString modell;
    };
    RowValues ohneDatum = person;
    ohneDatum.insert(QStringLiteral("pzmod_nr7"), QStringLiteral("G"));
    RowValues spaeterOhneDatum = ohneDatum;
    spaeterOhneDatum.insert(QStringLiteral("pzmod_nr12"), QStringLiteral("L"));
    spaeterOhneDatum.insert(QStringLiteral("pzmod_nr12d"), QDate(1999, 6, 30));
    for (const Fall &f : {
             Fall{person, QDate(2026, 3, 15), "A"},
             Fall{person, QDate(2031, 4, 1), "B"},
             Fall{person, QDate(2026, 9, 30), "B"},
             Fall{person, QDate(2026, 12, 31), "C"},
             Fall{person, QDate(2026, 1, 1), "A"},
             Fall{ohneDatum, QDate(2026, 1, 1), "G"},
             Fall{ohneDatum, QDate(2026, 12, 31), "G"},
             Fall{spaeterOhneDatum, QDate(2026, 6, 29), "G"},
             Fall{spaeterOhneDatum, QDate(2026, 6, 30), "L"},
             Fall{RowValues{}, QDate(2026, 6, 30), ""},
         }) {
        SCOPED_TRACE(f.heute.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(ptZeitmodellVorwahl(f.person, f.heute), f.modell);
    }
    // from the stored record, trimmed
    ASSERT_TRUE(*sitzung->cursor(QStringLiteral("pers"))->seek(QStringLiteral("P1")));
    EXPECT_EQ(ptZeitmodellVorwahl(sitzung->cursor(QStringLiteral("pers"))->row(), kHeute), QStringLiteral("WOCHE"));
}

// The display: the model the engine gives for each day, painted where `ztag`
// holds it with a first-block target; white (not listed) for days off,
// a full holiday, an unknown model and outside the employment. Each call
// reads anew.
TEST_P(Zeitmodellplanung, DieAnzeigeZeigtDasTagesmodellDerEngine)
{
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {pers} SET \"eindat\" = ?, \"ausdat\" = ? WHERE \"pers_nr\" = 'P1'"),
                                        {QDate(2026, 2, 2), QDate(2026, 11, 30)})));
    zeilen("ztag", {R({{"ztag_nr", "LANG"}, {"bez", "Langer Tag"}, {"sollzeit1", 600}, {"color", " 10, 20 ,30 "}})});
    zeilen("zpla", {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 17)}, {"ztag_nr", "GLEIT"}, {"zson_nr1", "URLAUB"}}),
                    R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 18)}, {"ztag_nr", "UNBEK"}}),
                    R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 21)}, {"ztag_nr", "LANG"}}),
                    R({{"pers_nr", "P1"}, {"datum", QDate(2026, 4, 3)}, {"ztag_nr", "LANG"}}),
                    R({{"pers_nr", "P2"}, {"datum", QDate(2026, 3, 16)}, {"ztag_nr", "LANG"}})});
    auto anzeige = [&](const char *pers = "P1", int jahr = 2026) {
        QHash<QDate, QString> out;
        for (const PtZeitmodellZelle &z : ptZeitmodellJahr(*sitzung, QStringLiteral("pers"), QString::fromLatin1(pers), jahr))
            out.insert(z.datum, z.farbe + u'|' + z.text);
        return out;
    };
    QHash<QDate, QString> a = anzeige();
    EXPECT_EQ(a.value(QDate(2026, 3, 16)), QStringLiteral("1,2,3|Montag 16.03.2026  NORMAL Normaler Tag 8,00"));
    EXPECT_EQ(a.value(QDate(2026, 3, 17)), QStringLiteral("|Dienstag 17.03.2026  GLEIT Gleitzeit 8,00"))
        << "the planned model wins; no colour paints green";
    EXPECT_FALSE(a.contains(QDate(2026, 3, 18))) << "a model `ztag` lacks stays white";
    EXPECT_EQ(a.value(QDate(2026, 3, 21)), QStringLiteral("10, 20 ,30|Samstag 21.03.2026  LANG Langer Tag 10,0"))
        << "fewer decimals where the hours need the room";
    EXPECT_FALSE(a.contains(QDate(2026, 3, 22))) << "a day model without target (FREI) stays white";
    EXPECT_FALSE(a.contains(QDate(2026, 4, 3))) << "a full holiday over a planned model";
    EXPECT_FALSE(a.contains(QDate(2026, 12, 1))) << "after the leaving date";
    EXPECT_TRUE(a.contains(QDate(2026, 11, 30)));
    EXPECT_FALSE(a.contains(QDate(2026, 2, 1))) << "before the entry";
    EXPECT_TRUE(a.contains(QDate(2026, 2, 2)));
    // February to November: the weekdays less the full holidays 03.04.,
    // 04.05., 13.05., the unknown 18.03., plus Saturday 21.03.
    int werktage = 0;
    for (QDate d(2026, 2, 2); d <= QDate(2026, 11, 30); d = d.addDays(1))
        werktage += d.dayOfWeek() <= 5 ? 1 : 0;
    EXPECT_EQ(a.size(), werktage - 3 - 1 + 1);

    // the next redraw reads anew: a model of the holiday's marker now paints
    // the full holidays, and the other person's plan is its own
    zeilen("ztag", {R({{"ztag_nr", "FEIERTAG"}, {"bez", "Feiertag"}, {"sollzeit1", 60}})});
    a = anzeige();
    EXPECT_EQ(a.value(QDate(2026, 4, 3)), QStringLiteral("|Freitag 03.04.2026  FEIERTAG Feiertag 1,00"));
    EXPECT_TRUE(anzeige("P2").value(QDate(2026, 3, 16)).endsWith(QStringLiteral("LANG Langer Tag 10,0")));
    EXPECT_TRUE(anzeige("P2").value(QDate(2026, 4, 3)).contains(QStringLiteral("FEIERTAG")));
    EXPECT_EQ(anzeige("P2").size(), 4) << "P2 has no time model: only its plan and the three full holidays";

    EXPECT_TRUE(anzeige("").isEmpty());
    EXPECT_TRUE(anzeige("NIEMAND").isEmpty());
    EXPECT_TRUE(anzeige("P1", 2027).isEmpty()) << "left in 2026";
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();
}

// A redraw asks a fixed number of statements: the same with one other
// person as with many other persons with plans all year.
TEST_P(Zeitmodellplanung, DieAnweisungenEinesNeuzeichnensWachsenNichtMitAnderenPersonen)
{
    zeilen("zpla", {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 17)}, {"ztag_nr", "GLEIT"}})});
    auto zaehlen = [&] {
        int n = 0;
        setStatementRecorder([&](const RecordedStatement &) { ++n; });
        const auto zellen = ptZeitmodellJahr(*sitzung, QStringLiteral("pers"), QStringLiteral("P1"), 2026);
        setStatementRecorder({});
        EXPECT_GT(zellen.size(), 200);
        return n;
    };
    const int wenige = zaehlen();
    QList<RowValues> personen, plaene;
    for (int p = 0; p < 40; ++p) {
        const QByteArray nr = QStringLiteral("X%1").arg(p, 3, 10, QLatin1Char('0')).toLatin1();
        personen.append(R({{"pers_nr", nr.constData()}, {"pzmod_nr1", "WOCHE"}, {"pzmod_nr1d", QDate(2000, 1, 1)}}));
        for (QDate d(2026, 1, 1); d.year() == 2026; d = d.addDays(9))
            plaene.append(R({{"pers_nr", nr.constData()}, {"datum", d}, {"ztag_nr", "NORMAL"}}));
    }
    zeilen("pers", personen);
    zeilen("zpla", plaene);
    EXPECT_EQ(zaehlen(), wenige);
    EXPECT_LT(wenige, 50) << "no statement per day: the person, its day plans, the holidays, its time model's cycle "
                             "and the day models";
}

// Two workstations planning the same person's days at once take turns under
// the person's day-plan lock: the later one finds the rows the earlier one
// stored and changes them, so each day has one row, all of one model.
TEST_P(Zeitmodellplanung, ZweiArbeitsplaetzeLegenKeinenTagDoppeltAn)
{
    const QProcessEnvironment e = vz::test::datenbankFuerKinder(kKind, engine(), folder().folder());
    const QStringList aus = vz::test::gleichzeitigLaufen(kKind, 2, QStringLiteral("Engines/Zeitmodellplanung.*"), e);
    EXPECT_EQ(aus, (QStringList{QStringLiteral("ok"), QStringLiteral("ok")}));
    const QStringList p = plaene();
    ASSERT_EQ(p.size(), 7) << p.join(u'\n').toStdString();
    const QString modell = p.front().section(u'|', 2).left(2);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(p[i], QStringLiteral("P1|%1|%2_%3|||||").arg(QDate(2026, 3, 16).addDays(i).toString(Qt::ISODate), modell).arg(i + 1));
}

INSTANTIATE_TEST_SUITE_P(Engines, Zeitmodellplanung, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
