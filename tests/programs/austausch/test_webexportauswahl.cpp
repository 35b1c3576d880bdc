// Which rows the mobile export takes, on both engines, read from the script it
// writes without a connection: the standard conditions, vehicles sold before
// today, and at installation 135 the articles whose first stock record lies at
// storage place HA.

#include "tests/programs/bhtest.h"

#include "platform/core/clock.h"
#include "programs/austausch/webexport.h"

#include <QRegularExpression>

using namespace vz::db;
using vz::test::BhTest;

namespace {

// The selection is judged from the written script, so these tests run on both local engines
// without a MariaDB.
class WebExportAuswahl : public BhTest {
protected:
    // These are the two exported tables and the stock table that decides about the articles.
    QStringList tabellen() const override
    {
        return {QStringLiteral("fuma"), QStringLiteral("arti"), QStringLiteral("artibest")};
    }
    void SetUp() override
    {
        BhTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QDir().mkpath(folder().dir().file(QStringLiteral("fxp")));
        env.set(QStringLiteral("fxppfad"), folder().dir().file(QStringLiteral("fxp")) + QLatin1Char('/'));
        // The source does not exist, which leads the export to its question about writing scripts.
        env.set(QStringLiteral("odbcweb"), QStringLiteral("KeineSolcheQuelle"));
        env.set(QStringLiteral("plz"), QStringLiteral("135"));
        const QDate heute = vz::Clock::today();
        const auto fuma = [](const char *art, const char *nr, const QDate &vk, bool noweb = false) {
            return RowValues{{QStringLiteral("satzart"), QString::fromLatin1(art)}, {QStringLiteral("fuma_nr"), QString::fromLatin1(nr)},
                             {QStringLiteral("vkdat"), vk}, {QStringLiteral("noweb"), noweb}};
        };
        // F-BLEIBT is sold today and stays, F-VERKAUFT was sold yesterday and is taken out after
        // counting. I-INVENTAR and M-NOWEB are not even counted, which gives 2.
        speichern(QStringLiteral("fuma"), {fuma("F", "F-BLEIBT", heute), fuma("F", "F-VERKAUFT", heute.addDays(-1)),
                                           fuma("I", "I-INVENTAR", {}), fuma("M", "M-NOWEB", {}, true)});
        const auto arti = [](const char *nr, bool deaktiv = false) {
            return RowValues{{QStringLiteral("arti_nr"), QString::fromLatin1(nr)}, {QStringLiteral("deaktiv"), deaktiv}};
        };
        // A-OHNE has no stock record and must stay. A-AUS is deactivated and not counted, which
        // leaves 3 before A-HA is taken out.
        speichern(QStringLiteral("arti"), {arti("A-OHNE"), arti("A-HA"), arti("A-ZWEIT"), arti("A-AUS", true)});
        // A-HA and A-ZWEIT have the same two places in opposite order: at L1 the first lies at HA
        // and the second at X. A test for just any record at HA would wrongly drop A-ZWEIT.
        const auto bestand = [](const char *lort, const char *nr, const char *lage) {
            return RowValues{{QStringLiteral("lort_nr"), QString::fromLatin1(lort)}, {QStringLiteral("arti_nr"), QString::fromLatin1(nr)},
                             {QStringLiteral("lage_nr"), QString::fromLatin1(lage)}};
        };
        // the first stock record counts, in the stock table's order
        speichern(QStringLiteral("artibest"), {bestand("L1", "A-HA", "HA"), bestand("L2", "A-HA", "X"),
                                               bestand("L1", "A-ZWEIT", "X"), bestand("L2", "A-ZWEIT", "HA")});
    }
};

} // namespace

TEST_P(WebExportAuswahl, TakesTheRowsOfTheConditionsAndTheInstallation)
{
    vz::austausch::Exportliste l = vz::austausch::exportlisteBauen(vz::austausch::Exportmodus::Mob, {});
    // The other data sets are switched off because their tables are not in this data folder and
    // would be reported as unchanged.
    for (vz::austausch::Datensatz &s : l.saetze)
        s.logExport = s.filename == QLatin1String("fuma") || s.filename == QLatin1String("arti");
    interaction().answer(vz::ui::Answer::Yes);
    const vz::austausch::Exportergebnis e =
        vz::austausch::webExportAusfuehren(form(), vz::austausch::Exportmodus::Mob, l.saetze, l.durchgaenge);
    EXPECT_TRUE(e.unveraendert.isEmpty()) << e.unveraendert.join(u'\n').toStdString();

    QFile f(folder().dir().file(QStringLiteral("fxp/export_mob1.sql")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList schluessel;
    // The groups are table, first value and second value. For "values ('F','F-BLEIBT'" they give
    // fuma, F and F-BLEIBT. The key of arti is its first value, that of fuma its second, after
    // satzart.
    static const QRegularExpression zeile(QStringLiteral("^insert into vz_neu_(\\w+)\\([^)]*\\) values \\('?([^',]*)'?,'([^']*)'"));
    // The script ends its lines with CR LF; lines that are not inserts do not match and are
    // skipped.
    for (const QString &z : QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n")))
        if (const QRegularExpressionMatch m = zeile.match(z); m.hasMatch())
            schluessel << m.captured(1) + QLatin1Char(':') + (m.captured(1) == QLatin1String("arti") ? m.captured(2) : m.captured(3));
    // The comparison covers the order too: data sets in list order, and rows within them.
    EXPECT_EQ(schluessel, (QStringList{QStringLiteral("fuma:F-BLEIBT"), QStringLiteral("arti:A-OHNE"), QStringLiteral("arti:A-ZWEIT")}));
    // counted before the sold vehicle and the HA article were taken out
    EXPECT_EQ(l.saetze.at(0).anzsatz, 2);
    // Index 2 is arti in the list for installation 135; the list was passed itself so that the
    // counts come back in it.
    EXPECT_EQ(l.saetze.at(2).anzsatz, 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, WebExportAuswahl, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
