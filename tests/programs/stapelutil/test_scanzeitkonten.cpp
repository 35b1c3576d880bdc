// The time-account correction of a scanner batch: the hours rounded to whole
// minutes, the check (a value needs an existing account of any type, 0 needs
// none), and the save into the caller's working cursor: the order pairs and
// the confirmation on the marked line only, the day pairs on every line of
// the batch, nothing written after a refused check.

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/stapelutil/scankorrektur.h"
#include "programs/stapelutil/scanzeitkonten.h"
#include "tests/programs/gldatentest.h"

using namespace vz::db;
using namespace vz::stap;

namespace {

TEST(Scanzeitkonten, HoursRoundedToMinutesAndWarnedAbove24)
{
    EXPECT_NEAR(zeitkontoStunden(1.34), 80.0 / 60.0, 1e-9);
    EXPECT_DOUBLE_EQ(zeitkontoStunden(2.5), 2.5);
    EXPECT_TRUE(zeitkontoWarnen(25));
    EXPECT_FALSE(zeitkontoWarnen(24));
}

class Scanzeitkontenspeichern : public vz::test::GlDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = vz::test::dictionaryTables({"zkto"});
        return text.constData();
    }

    void SetUp() override
    {
        GlDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sitzung = &current();
        // a surcharge account and an account of another type
        VZ_ASSERT_OK(insertRows(database(), *sitzung->tableDef(QStringLiteral("zkto")),
                                {{{"zkto_nr", "NACHT"}, {"bez", "Nachtzuschlag"}, {"typ", 4}},
                                 {{"zkto_nr", "UEBER"}, {"bez", "Überstunden"}, {"typ", 1}}}));
    }

    // Three lines of batch 7 and one of batch 8; the marked one is the second.
    void zeilen()
    {
        VZ_ASSERT_OK(scancursorAnlegen(*sitzung, Scanvariante::Belegleser));
        Cursor &c = stapel();
        for (int stapelNr : {7, 7, 7, 8}) {
            VZ_ASSERT_OK(c.append({{QStringLiteral("stapel"), stapelNr}, {QStringLiteral("zk1"), QStringLiteral("ALT")},
                                   {QStringLiteral("zkstd1"), 1.0}, {QStringLiteral("zkt1"), QStringLiteral("ALT")},
                                   {QStringLiteral("zktstd1"), 1.0}}));
            saetze.append(c.recno());
        }
    }

    Cursor &stapel() { return *sitzung->cursor(QString(kCurScanStapel)); }

    Session *sitzung = nullptr;
    QList<qint64> saetze;
};

TEST_P(Scanzeitkontenspeichern, CheckOfTheAccounts)
{
    const struct Fall {
        const char *was;
        int paar;
        const char *konto;
        double stunden;
        bool ok;
    } faelle[] = {
        {"0 without account", 2, "", 0, true},
        {"0.5 without account", 2, "", 0.5, false},
        {"a surcharge account", 0, "NACHT", 2, true},
        {"a typed account of another type", 5, "UEBER", 1, true},
        {"an unknown account", 1, "FEHLT", 1, false},
        {"an unknown account with 0", 1, "FEHLT", 0, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        Zeitkonten k;
        k.paare[size_t(f.paar)] = {QString::fromLatin1(f.konto), f.stunden};
        auto ok = zeitkontenPruefen(*sitzung, k);
        VZ_ASSERT_OK(ok.status());
        EXPECT_EQ(*ok, f.ok);
    }
    EXPECT_EQ(zeitkontenFehlenMeldung(),
              QStringLiteral("Bitte geben Sie bei allen Werten ein Zeitkonto ein!\nZeitkonten mit Wert 0 werden nicht gebucht."));
}

TEST_P(Scanzeitkontenspeichern, OrderPairsOnTheMarkedLineDayPairsOnTheBatch)
{
    zeilen();
    auto k = zeitkontenLesen(*sitzung, saetze[1]);
    VZ_ASSERT_OK(k.status());
    EXPECT_EQ(k->paare[0].zkto_nr, QStringLiteral("ALT"));
    EXPECT_DOUBLE_EQ(k->paare[2].stunden, 1.0);

    Zeitkonten neu;
    neu.paare[0] = {QStringLiteral("NACHT"), 2.0};
    neu.paare[3] = {QStringLiteral("UEBER"), 0.5};
    auto ok = zeitkontenSpeichern(*sitzung, neu, saetze[1]);
    VZ_ASSERT_OK(ok.status());
    ASSERT_TRUE(*ok);
    Cursor &c = stapel();
    EXPECT_EQ(c.recno(), saetze[1]);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        VZ_ASSERT_OK(c.go(saetze[i]));
        const bool markiert = i == 1, imStapel = i < 3;
        EXPECT_EQ(c.trimmedText(u"zk1"), markiert ? QStringLiteral("NACHT") : QStringLiteral("ALT"));
        EXPECT_DOUBLE_EQ(c.number(u"zkstd1"), markiert ? 2.0 : 1.0);
        EXPECT_EQ(c.flag(u"zktobuch"), markiert);
        // all six pairs are written as shown: an empty pair empties the day pair 1
        EXPECT_EQ(c.trimmedText(u"zkt1"), imStapel ? QString() : QStringLiteral("ALT"));
        EXPECT_DOUBLE_EQ(c.number(u"zktstd1"), imStapel ? 0.0 : 1.0);
        EXPECT_EQ(c.trimmedText(u"zkt2"), imStapel ? QStringLiteral("UEBER") : QString());
        EXPECT_DOUBLE_EQ(c.number(u"zktstd2"), imStapel ? 0.5 : 0.0);
    }
}

TEST_P(Scanzeitkontenspeichern, RefusedCheckWritesNothing)
{
    zeilen();
    const quint64 vorher = stapel().changeSerial();
    Zeitkonten neu;
    neu.paare[0] = {QStringLiteral("NACHT"), 2.0};
    neu.paare[4] = {QString(), 0.5};
    auto ok = zeitkontenSpeichern(*sitzung, neu, saetze[1]);
    VZ_ASSERT_OK(ok.status());
    EXPECT_FALSE(*ok);
    EXPECT_EQ(stapel().changeSerial(), vorher);
    VZ_ASSERT_OK(stapel().go(saetze[1]));
    EXPECT_EQ(stapel().trimmedText(u"zk1"), QStringLiteral("ALT"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Scanzeitkontenspeichern, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
