// The durations' sources over the time engine and a person's day figures for
// the staff grid of the batch correction (vemokomob and mobstapbe alike), on
// both engines.

#include "tests/programs/mttest.h"

#include "platform/db/session.h"
#include "programs/mtutil/bhtageskonten.h"
#include "programs/stapelutil/stapelbefehle.h"
#include "programs/stapelutil/stapeldauer.h"

using namespace vz::db;
using namespace vz::stap;
using vz::test::MtTest;
using vz::test::R;

namespace {

const QDate kMo(2026, 3, 16);
const QDate kDi(2026, 3, 17);
const QDate kMi(2026, 3, 18);

class StapeldauerDaten : public MtTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "auftpers"});
        return text.constData();
    }
    void SetUp() override
    {
        MtTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        zeilen("pers", {R({{"pers_nr", "P1"}, {"pzmod_nr1", "W1"}, {"pzmod_nr1d", QDate(2015, 1, 1)}}),
                        R({{"pers_nr", "P2"}, {"pzmod_nr1", "W1"}, {"pzmod_nr1d", QDate(2015, 1, 1)}})});
        zeilen("zpla", {R({{"pers_nr", "P1"}, {"datum", kMo}, {"ztag_nr", "NORMAL"}}),
                        R({{"pers_nr", "P1"}, {"datum", kDi}, {"ztag_nr", "NORMAL"}, {"zson_nr1", "URLAUB"},
                           {"zson_nr2", "NIXDA"}}),
                        R({{"pers_nr", "P1"}, {"datum", kMi}, {"ztag_nr", "GLEIT"}, {"zson_nr2", "HALB"}}),
                        R({{"pers_nr", "P2"}, {"datum", kMo}, {"ztag_nr", "NORMAL"}, {"zson_nr1", "URLAUB"}})});
        zeilen("info", {R({{"pvondat", QDate(2026, 3, 1)}})});
        use(*sitzung, QStringLiteral("zeitwert"), CursorOptions::ordered(QStringLiteral("zeitwert_1"), Buffering::Table));
        use(*sitzung, QStringLiteral("pers"), CursorOptions::ordered(QStringLiteral("pers_1")), QStringLiteral("mtPers"));
        use(*sitzung, QStringLiteral("auftpers"), CursorOptions::ordered(QStringLiteral("auftpers_1"), Buffering::Table));
        (void)sitzung->select(QStringLiteral("auftpers"));
    }
};

} // namespace

// The day model's pause rules of a person, none for an unknown person or a
// day model without rules, and the pause inside a span by those rules.
TEST_P(StapeldauerDaten, PauseRulesOfTheDayModel)
{
    const Dauerquellen q = dauerquellen(kontext());
    const auto regeln = q.tagesmodellpausen(QStringLiteral("P1"), kMo, QStringLiteral("07:00"));
    ASSERT_TRUE(regeln.has_value());
    EXPECT_EQ(regeln->first.trimmed(), QStringLiteral("P30"));
    EXPECT_EQ(regeln->second.trimmed(), QStringLiteral("P15"));
    EXPECT_DOUBLE_EQ(q.pause(*regeln, QStringLiteral("07:00"), QStringLiteral("16:00")), 45);
    EXPECT_DOUBLE_EQ(q.pause(*regeln, QStringLiteral("13:30"), QStringLiteral("16:00")), 0);
    EXPECT_FALSE(q.tagesmodellpausen(QStringLiteral("NIEMAND"), kMo, QStringLiteral("07:00")).has_value());

    // The whole batch over the engine: the staff row loses its day model's pause.
    Dauerstapel s;
    Dauerperson p;
    p.persNr = QStringLiteral("P1");
    p.datum = kMo;
    p.vonuhr = QStringLiteral("07:00");
    p.bisuhr = QStringLiteral("16:00");
    s.personen = {p};
    Stapeleinstellungen e;
    e.buchmodus = QString(kModusZeitraum);
    dauerermitteln(s, Generation::Neuer, e, q);
    EXPECT_DOUBLE_EQ(s.personen[0].anzmin, 540 - 45);
    EXPECT_DOUBLE_EQ(s.personen[0].pause, 0.75);
}

// The figures are the engine's day figures in hours; the marks are the
// special-day kinds' short names, "!" for a kind missing from zson, blanks
// without a special day.
TEST_P(StapeldauerDaten, DayFiguresAndSpecialDayMarks)
{
    struct Fall {
        QDate tag;
        const char *marke;
    } const faelle[] = {{kMo, " / "}, {kDi, "U/!"}, {kMi, " /H"}, {QDate(2026, 3, 19), " / "}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.tag.toString(Qt::ISODate).toStdString());
        const Tageszahlen t = tageszeitkonten(kontext(), QStringLiteral("mtPers"), QStringLiteral("P1"), f.tag);
        const bhTageswerte w = bhTageswerteBerechnen(QStringLiteral("P1"), f.tag, QString(20, u' '), 0);
        EXPECT_DOUBLE_EQ(t.soll, tageszahlen(w.soll, 0, 0, 0).soll);
        EXPECT_DOUBLE_EQ(t.anwesend, tageszahlen(0, w.anwesend, 0, 0).anwesend);
        EXPECT_DOUBLE_EQ(t.saldo, tageszahlen(0, 0, 0, w.saldo).saldo);
        EXPECT_GE(t.fehl, 0);
        EXPECT_EQ(t.sondertagmarke(), QString::fromLatin1(f.marke));
    }
}

// The source of a staff row added by hand finds the person asked for, wherever
// the time engine's staff cursor stood; a number `pers` lacks gets no figures.
TEST_P(StapeldauerDaten, DayFiguresOfAPersonAddedByHand)
{
    const Tagesquelle quelle = tagesquelle(kontext());
    struct Fall {
        const char *pers;
        QDate tag;
        const char *marke;
    } const faelle[] = {{"P2", kMo, "U/ "}, {"P1", kMo, " / "}, {"P1", kDi, "U/!"}, {"P2", kMo, "U/ "},
                        {"NIEMAND", kDi, " / "}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.pers) + " " + f.tag.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(quelle(QString::fromLatin1(f.pers), f.tag).sondertagmarke(), QString::fromLatin1(f.marke));
    }
    const Tageszahlen keiner = quelle(QStringLiteral("NIEMAND"), kMo);
    EXPECT_EQ(keiner.soll, 0);
    EXPECT_EQ(keiner.saldo, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, StapeldauerDaten, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
