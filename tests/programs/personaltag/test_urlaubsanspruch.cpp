// The leave entitlements of a year without widgets, on both engines: the list
// (rests net of the reduction, the marker, rows of zeros that stay
// unchanged), the save (gross carry-over, inserts only for changed rows, the
// person figures, one transaction with its log lines after it), the
// year-change build made twice, the rests from the year before, and the
// reduction stored into the record of its date's year.

#include "tests/programs/mttest.h"

#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "platform/ui/interaction.h"
#include "programs/glutil/glpfad.h"
#include "programs/personaltag/urlaubsanspruch.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QFile>

using namespace vz::db;
using vz::test::MtTest;
using vz::test::R;

namespace {

class Urlaubsanspruch : public MtTest {
protected:
    void SetUp() override
    {
        MtTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
        env.set(QStringLiteral("user_nr"), QStringLiteral("ANNA"));
        env.set(QStringLiteral("setpath"), folder().folder() + u'/');
        glSetAktuelleDatenbankPfad(&vz::db::currentDataFolder);
        zeilen("info", {R({{"pvondat", QDate(2026, 1, 1)}})});
        zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", "Zett"}, {"name2", "Eva"}, {"eindat", QDate(2010, 4, 1)}}),
                        R({{"pers_nr", "P2"}, {"name1", "Alpha"}, {"name2", "Udo"}}),
                        R({{"pers_nr", "P3"}, {"name1", "Mitte"}, {"name2", "Ina"}})});
    }
    void TearDown() override
    {
        glSetAktuelleDatenbankPfad({});
        MtTest::TearDown();
    }

    QStringList personen() const { return {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")}; }
    QList<PtUrlaubZeile> liste(int jahr = 2026, bool nachNummer = true)
    {
        return ptUrlaubslisteAufbauen(neuerKontext(), personen(), jahr, nachNummer);
    }
    // person|year|ansp_u1..3|ansp_vj1..3|minus_u1..3
    QStringList saetze()
    {
        return zeilenText("SELECT \"pers_nr\", \"jahr\", \"ansp_u1\", \"ansp_u2\", \"ansp_u3\", \"ansp_vj1\", "
                          "\"ansp_vj2\", \"ansp_vj3\", \"minus_u1\", \"minus_u2\", \"minus_u3\" FROM {purl} "
                          "ORDER BY \"pers_nr\", \"jahr\"");
    }
    QStringList figuren()
    {
        return zeilenText("SELECT \"pers_nr\", \"url_ans\", \"url_gen\", \"url_ver\" FROM {pers} ORDER BY \"pers_nr\"");
    }
    QString logbuch()
    {
        QFile f(QDir(folder().folder()).filePath(QStringLiteral("LOGBUCH.BIN")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    static QString zeile(const PtUrlaubZeile &z)
    {
        auto n = [](const std::array<double, 3> &a) {
            return QString::number(a[0]) + u',' + QString::number(a[1]) + u',' + QString::number(a[2]);
        };
        return z.pers_nr + u'|' + z.name + u'|' + n(z.rest) + u'|' + n(z.ansp) + u'|' + n(z.minus) + u'|'
               + (z.geaendert ? u'G' : u'-') + (z.neuansp ? u'N' : u'-');
    }
    static QStringList zeilen(const QList<PtUrlaubZeile> &l)
    {
        QStringList out;
        for (const auto &z : l)
            out.append(zeile(z));
        return out;
    }
    using MtTest::zeilen;
};

TEST_P(Urlaubsanspruch, DieListeZeigtRestenNettoUndNullzeilenOhneAenderung)
{
    zeilen("purl", {R({{"pers_nr", "P1"}, {"jahr", 2026}, {"ansp_u1", 30}, {"ansp_u2", 2}, {"ansp_vj1", 10},
                       {"minus_u1", 3}}),
                    R({{"pers_nr", "P3"}, {"jahr", 2026}, {"ansp_u1", 28}, {"ansp_vj3", 1.5}})});
    const QList<PtUrlaubZeile> l = liste();
    EXPECT_EQ(zeilen(l), (QStringList{"P1|Zett Eva  -- (REDUZIERT)|7,0,0|30,2,0|3,0,0|--", "P2|Alpha Udo|0,0,0|0,0,0|0,0,0|--",
                                      "P3|Mitte Ina|0,0,1.5|28,0,0|0,0,0|--"}));
    EXPECT_EQ(l[0].eindat, QDate(2010, 4, 1));
    const PtUrlaubSummen s = ptUrlaubSummen(l);
    EXPECT_DOUBLE_EQ(s.vorjahr, 8.5);
    EXPECT_DOUBLE_EQ(s.jahr, 60);
    EXPECT_DOUBLE_EQ(s.gesamt(), 68.5);

    QStringList namen;
    for (const auto &z : ptUrlaubslisteAufbauen(neuerKontext(), {QStringLiteral("P3"), QStringLiteral("P1")}, 2026, false))
        namen.append(z.pers_nr);
    EXPECT_EQ(namen, (QStringList{"P3", "P1"})) << "by name, only the listed persons";
}

// Saving writes the carry-over gross (the reduction is subtracted by the
// readers only), inserts only where a row was changed, keeps the reductions,
// writes every listed person's figures and logs after the commit.
TEST_P(Urlaubsanspruch, SpeichernSchreibtBruttoUndNurGeaenderteZeilen)
{
    zeilen("purl", {R({{"pers_nr", "P1"}, {"jahr", 2026}, {"ansp_u1", 30}, {"ansp_vj1", 10}, {"minus_u1", 3}})});
    zeilen("zpla", {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 2, 2)}, {"zson_nr1", "URLAUB"}, {"zson_nr2", "URLAUB"}})});
    QList<PtUrlaubZeile> l = liste();
    l[0].ansp[0] = 32;
    l[0].geaendert = true;
    l[2].rest[1] = -1.5; // negative values are taken as typed
    l[2].ansp[0] = 20;
    l[2].geaendert = true;
    ASSERT_TRUE(ptUrlaubSpeichern(neuerKontext(), l, 2026, QDate(2026, 3, 1))) << boxes().join(u'\n').toStdString();
    EXPECT_EQ(saetze(), (QStringList{"P1|2026|32|0|0|10|0|0|3|0|0", "P3|2026|20|0|0|0|-1.5|0|0|0|0"}));
    EXPECT_EQ(figuren(), (QStringList{"P1|39|1|0", "P2|0|0|0", "P3|18.5|0|0"}));
    for (const auto &z : l)
        EXPECT_FALSE(z.geaendert) << z.pers_nr.toStdString();
    EXPECT_TRUE(logbuch().contains(QStringLiteral("Urlaubsanspruch für 2026 gespeichert!")));

    ASSERT_TRUE(ptUrlaubSpeichern(neuerKontext(), l, 2026, QDate(2026, 3, 1)));
    EXPECT_EQ(saetze().size(), 2) << "nothing inserted twice";
}

// A failure between the two tables of the save leaves both as they were,
// writes no log line and keeps the rows marked; the retry writes once.
TEST_P(Urlaubsanspruch, EinFehlgeschlagenesSpeichernLaesstAllesWieEsWar)
{
    zeilen("purl", {R({{"pers_nr", "P1"}, {"jahr", 2026}, {"ansp_u1", 30}})});
    QList<PtUrlaubZeile> l = liste();
    l[0].ansp[0] = 25;
    l[1].ansp[0] = 12;
    l[0].geaendert = l[1].geaendert = true;
    bool einmal = true;
    setTestHook([&](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && einmal) {
            einmal = false;
            EXPECT_TRUE(sitzung->execute(Query(QStringLiteral("ALTER TABLE {pers} RENAME TO pers_weg"))).ok());
        }
    });
    interaction().answer(vz::ui::Answer::Ok);
    vz::mt::Kontext &k = neuerKontext(); // a form keeps its context for the retry
    EXPECT_FALSE(ptUrlaubSpeichern(k, l, 2026, QDate(2026, 3, 1)));
    setTestHook({});
    EXPECT_FALSE(einmal);
    EXPECT_EQ(saetze(), QStringList{"P1|2026|30|0|0|0|0|0|0|0|0"});
    EXPECT_EQ(figuren(), (QStringList{"P1|0|0|0", "P2|0|0|0", "P3|0|0|0"}));
    EXPECT_FALSE(logbuch().contains(QStringLiteral("gespeichert!")));
    EXPECT_TRUE(l[0].geaendert && l[1].geaendert);

    ASSERT_TRUE(ptUrlaubSpeichern(k, l, 2026, QDate(2026, 3, 1))) << boxes().join(u'\n').toStdString();
    EXPECT_EQ(saetze(), (QStringList{"P1|2026|25|0|0|0|0|0|0|0|0", "P2|2026|12|0|0|0|0|0|0|0|0"}));
    EXPECT_EQ(figuren(), (QStringList{"P1|25|0|0", "P2|12|0|0", "P3|0|0|0"}));
}

// The year-change build: 30 days of kind 1 (marked where the year before had
// another figure), kinds 2 and 3 carried, the rest net of the year before's
// reduction and planned leave; without a record of the year before only the
// planned leave counts. Made twice, it adds no second record.
TEST_P(Urlaubsanspruch, NeuErmittelnZweimalMachtKeinenZweitenSatz)
{
    zeilen("purl", {R({{"pers_nr", "P1"}, {"jahr", 2025}, {"ansp_u1", 28}, {"ansp_u2", 3}, {"ansp_vj1", 2},
                       {"minus_u1", 1}}),
                    R({{"pers_nr", "P3"}, {"jahr", 2025}, {"ansp_u1", 30}}),
                    R({{"pers_nr", "P3"}, {"jahr", 2026}, {"ansp_u1", 27}, {"ansp_vj1", 4}})});
    zeilen("zpla", {R({{"pers_nr", "P1"}, {"datum", QDate(2025, 7, 1)}, {"zson_nr1", "URLAUB"}, {"zson_nr2", "URLAUB"}}),
                    R({{"pers_nr", "P2"}, {"datum", QDate(2025, 7, 2)}, {"zson_nr2", "URLAUB"}})});
    QSet<QString> neu;
    ASSERT_TRUE(ptUrlaubNeuErmitteln(neuerKontext(), personen(), 2026, &neu)) << boxes().join(u'\n').toStdString();
    EXPECT_EQ(neu, (QSet<QString>{"P1", "P2"}));
    const QStringList erwartet{"P1|2025|28|3|0|2|0|0|1|0|0", "P1|2026|30|3|0|28|3|0|0|0|0", "P2|2026|0|0|0|-0.5|0|0|0|0|0",
                               "P3|2025|30|0|0|0|0|0|0|0|0", "P3|2026|27|0|0|4|0|0|0|0|0"};
    EXPECT_EQ(saetze(), erwartet);
    EXPECT_EQ(zeilen(ptUrlaubslisteAufbauen(neuerKontext(), personen(), 2026, true, neu)),
              (QStringList{"P1|Zett Eva  -- (REDUZIERT)|28,3,0|30,3,0|0,0,0|-N", "P2|Alpha Udo|-0.5,0,0|0,0,0|0,0,0|--",
                           "P3|Mitte Ina|4,0,0|27,0,0|0,0,0|--"}));
    EXPECT_TRUE(logbuch().contains(QStringLiteral("Urlaubsanspruch für 2026 neu ermittelt!")));

    ASSERT_TRUE(ptUrlaubNeuErmitteln(neuerKontext(), personen(), 2026, &neu));
    EXPECT_TRUE(neu.isEmpty());
    EXPECT_EQ(saetze(), erwartet);
}

// The rests from the year before ignore that year's reduction and subtract
// the row's own: a stored reduction of 3 and a carry-over of 7 show 4, and
// the save writes 7.
TEST_P(Urlaubsanspruch, RestVorjahrOhneDessenReduktionAberMitDerEigenen)
{
    zeilen("purl", {R({{"pers_nr", "P1"}, {"jahr", 2025}, {"ansp_u1", 6}, {"ansp_vj1", 2}, {"minus_u1", 5}}),
                    R({{"pers_nr", "P1"}, {"jahr", 2026}, {"ansp_u1", 30}, {"ansp_vj1", 1}, {"minus_u1", 3}}),
                    R({{"pers_nr", "P3"}, {"jahr", 2026}, {"ansp_u1", 30}, {"ansp_vj1", 9}})});
    zeilen("zpla", {R({{"pers_nr", "P1"}, {"datum", QDate(2025, 3, 3)}, {"zson_nr1", "URLAUB"}})});
    QList<PtUrlaubZeile> l = liste();
    ASSERT_TRUE(ptUrlaubRestVorjahr(neuerKontext(), l, 2026));
    EXPECT_EQ(zeilen(l), (QStringList{"P1|Zett Eva  -- (REDUZIERT)|4.5,0,0|30,0,0|3,0,0|G-",
                                      "P2|Alpha Udo|0,0,0|0,0,0|0,0,0|--", "P3|Mitte Ina|9,0,0|30,0,0|0,0,0|--"}));
    EXPECT_EQ(saetze()[1], QStringLiteral("P1|2026|30|0|0|1|0|0|3|0|0")) << "nothing written before the save";
    ASSERT_TRUE(ptUrlaubSpeichern(neuerKontext(), l, 2026, QDate(2026, 3, 1)));
    EXPECT_EQ(saetze()[1], QStringLiteral("P1|2026|30|0|0|7.5|0|0|3|0|0"));
}

// The reduction goes to the record of its date's year; without one nothing is
// written; a fraction becomes whole days.
TEST_P(Urlaubsanspruch, ReduktionInDenSatzDesJahresSeinesDatums)
{
    zeilen("purl", {R({{"pers_nr", "P1"}, {"jahr", 2025}, {"ansp_u1", 30}}),
                    R({{"pers_nr", "P1"}, {"jahr", 2026}, {"ansp_u1", 30}, {"ansp_vj1", 10}})});
    EXPECT_EQ(ptUrlaubReduzieren(neuerKontext(), QStringLiteral("P1"), QDate(2025, 6, 1), {5, 0.4, 2.6}),
              PtReduktion::Gespeichert);
    EXPECT_EQ(saetze(), (QStringList{"P1|2025|30|0|0|0|0|0|5|0|3", "P1|2026|30|0|0|10|0|0|0|0|0"}));
    EXPECT_EQ(zeilenText("SELECT \"minus_dat\", \"minuser_nr\" FROM {purl} WHERE \"jahr\" = 2025"),
              QStringList{"2025-06-01|ANNA"});

    interaction().answer(vz::ui::Answer::Ok);
    EXPECT_EQ(ptUrlaubReduzieren(neuerKontext(), QStringLiteral("P2"), QDate(2026, 6, 1), {1, 0, 0}),
              PtReduktion::KeinAnspruch);
    EXPECT_TRUE(boxes().join(u'\n').contains(QStringLiteral("Für diesen Mitarbeiter ist noch kein Urlaubsanspruch angelegt!")));
    EXPECT_EQ(saetze().size(), 2);

    // carry-over 10, reduction 5 then 7: the row shows 5, then 3; the save
    // writes 10
    QList<PtUrlaubZeile> l = liste();
    for (double m : {5.0, 7.0}) {
        ASSERT_EQ(ptUrlaubReduzieren(neuerKontext(), QStringLiteral("P1"), QDate(2026, 2, 1), {m, 0, 0}),
                  PtReduktion::Gespeichert);
        ptUrlaubReduktionUebernehmen(l[0], ptUrlaubReduktion(neuerKontext(), QStringLiteral("P1"), 2026));
        EXPECT_EQ(l[0].rest[0], 10 - m);
        EXPECT_TRUE(l[0].name.endsWith(kReduziertVermerk));
    }
    l[0].geaendert = true;
    ASSERT_TRUE(ptUrlaubSpeichern(neuerKontext(), l, 2026, QDate(2026, 3, 1)));
    EXPECT_EQ(saetze()[1], QStringLiteral("P1|2026|30|0|0|10|0|0|7|0|0"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Urlaubsanspruch, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
