// The customer hooks before the sums and balances (bhCase_vorSummen,
// bhCase_Vepers_vorSaldo, bhCase_Vepersta_vorSaldo) and the transient
// status text of the domain rules (bhWartenFenster).

#include "tests/programs/gldatentest.h"
#include "tests/programs/hooktest.h"

#include "platform/ui/transienttext.h"
#include "programs/bhutil46/bhkundenhooks.h"
#include "programs/bhutil46/bhwartenfenster.h"
#include "tests/support/tempdir.h"

#include <QFile>

#include <functional>

using namespace vz::db;
using vz::test::GlDatenTest;

namespace {

// Runs the bhCase_* hooks against a real zeitwert table and checks both sides of the call: the
// arguments that reach the external program, and the rows the caller sees in its open cursor
// afterwards. Each test sets a case_* setting, places a program in the hook folder, calls the hook
// and reads back the program's args.txt. The cursor has to be open before the call, because the
// hook works on the caller's zeitwert rows. A separate test at the end follows the status text
// through a recorder that has to be installed before the first bhWartenFenster call.
const QDate kTag(2026, 3, 16);

class BhCaseVorSummen : public GlDatenTest {
protected:
    const char *dictionary() const override { return vz::test::kHookZeitwert; }
    QList<SeedRows> seeds() const override
    {
        const auto w = [](const char *pers, const QDate &d, const char *konto, double wert) {
            return RowValues{{QStringLiteral("pers_nr"), QString::fromLatin1(pers)},
                             {QStringLiteral("datum"), d},
                             {QStringLiteral("zkto_nr"), QString::fromLatin1(konto)},
                             {QStringLiteral("wert"), wert}};
        };
        // Account 1200 is seeded before 0100, so only the order zeitwert_3 brings 0100 to the
        // front. The third row lies one day later and shows whether a hook touches more than its
        // own day.
        return {{QStringLiteral("zeitwert"),
                 {w("P1", kTag, "1200", 480), w("P1", kTag, "0100", 510), w("P1", kTag.addDays(1), "1200", 480)}}};
    }
    void SetUp() override
    {
        // The base may skip the test or fail fatally, and either only returns from its own SetUp,
        // so both are checked before the rest of the setup runs.
        GlDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(QStringLiteral("fxppfad"), hooks.path() + QLatin1Char('/'));
    }

    static QMap<QString, double> tag(Cursor &c, const QDate &d = kTag) { return vz::test::hookTag(c, {}, d); }

    vz::test::TempDir hooks;
};

} // namespace

TEST_P(BhCaseVorSummen, DerHookAendertDieZeilenDesTagesVorDenSummen)
{
    Session &s = current();
    Cursor &c = use(s, QStringLiteral("zeitwert"), CursorOptions::ordered(QStringLiteral("zeitwert_3"), Buffering::Table));
    env.set(QStringLiteral("case_vorsummen"), QStringLiteral("kunde_vorsummen.fxp"));
    vz::test::hookProgramm(hooks.path(), QStringLiteral("KUNDE_VORSUMMEN.FXP")); // found without regard to case
    {
        vz::test::HookRolle rolle(QStringLiteral("aendern"), hooks.file(QStringLiteral("args.txt")));
        // The padded person number and the 20 blanks are deliberate: the program must receive "P1"
        // and an empty argument, as the list below expects.
        EXPECT_TRUE(bhCase_vorSummen(QStringLiteral("P1        "), kTag, QString(20, u' '), 0));
    }
    const QStringList args = vz::test::hookAusgabe(hooks.file(QStringLiteral("args.txt")));
    // Six entries are the five arguments plus the table path; the assertion also guards the access
    // to args[5].
    ASSERT_EQ(args.size(), 6);
    EXPECT_EQ(args.mid(0, 5), (QStringList{QStringLiteral("P1"), QStringLiteral("20260316"), QString(),
                                          QStringLiteral("0"), QStringLiteral("zeitwert")}));
    EXPECT_TRUE(args[5].endsWith(QLatin1String("zeitwert.dbf")));
    // in zeitwert_3 order the day's rows are 0100 (record 1, now 99), 1200
    // (record 2, deleted) and the hook's new row
    EXPECT_EQ(tag(c), (QMap<QString, double>{{QStringLiteral("0100"), 99}, {QStringLiteral("NEU"), 15}}));
    EXPECT_EQ(tag(c, kTag.addDays(1)), (QMap<QString, double>{{QStringLiteral("1200"), 480}}));
    EXPECT_TRUE(logbook().isEmpty());
}

TEST_P(BhCaseVorSummen, OhneSettingOderOhneDateiBleibtDerTagWieErWar)
{
    Session &s = current();
    Cursor &c = use(s, QStringLiteral("zeitwert"), CursorOptions::ordered(QStringLiteral("zeitwert_3"), Buffering::Table));
    // The marker file would appear only if the script ran, so its absence at the end shows that
    // neither call fell back to some other program in the folder.
    const QString lief = hooks.file(QStringLiteral("lief"));
    vz::test::hookSkript(hooks.path(), QStringLiteral("anderer"), "touch \"" + QFile::encodeName(lief) + "\"");
    EXPECT_TRUE(bhCase_vorSummen(QStringLiteral("P1"), kTag, QString(), 0));
    EXPECT_TRUE(logbook().isEmpty()) << "an empty setting runs nothing";
    env.set(QStringLiteral("case_vorsummen"), QStringLiteral("gibtsnicht.fxp"));
    // A missing program does not stop the caller: the result is still true, with one log line and
    // no message box.
    EXPECT_TRUE(bhCase_vorSummen(QStringLiteral("P1"), kTag, QString(), 0));
    ASSERT_EQ(logbook().size(), 1);
    EXPECT_TRUE(logbook().at(0).endsWith(QLatin1String("gibtsnicht.fxp ist nicht vorhanden!"))) << logbook().at(0).toStdString();
    EXPECT_FALSE(c.hasChanges());
    EXPECT_FALSE(QFile::exists(lief));
    EXPECT_TRUE(boxes().isEmpty());
}

// The hooks before a balance: each its own setting, its arguments in order,
// the day's rows changed by the hook before the caller goes on.
TEST_P(BhCaseVorSummen, DieHooksVorDemSaldo)
{
    // Each case pairs a setting with the call that must read it and the arguments expected in
    // order. The number 3 arrives as the text "3", the date as yyyymmdd.
    struct Fall {
        const char *einstellung;
        std::function<bool()> aufruf;
        QStringList argumente;
    } const faelle[] = {
        {"case_vepers_vorsaldo",
         [] { return bhCase_Vepers_vorSaldo(QStringLiteral("P1"), kTag, QStringLiteral("26/1"), 3); },
         {QStringLiteral("P1"), QStringLiteral("20260316"), QStringLiteral("26/1"), QStringLiteral("3"),
          QStringLiteral("zeitwert")}},
        {"case_vepersta_vorsaldo", [] { return bhCase_Vepersta_vorSaldo(QStringLiteral("P1"), kTag); },
         {QStringLiteral("P1"), QStringLiteral("20260316")}},
    };
    vz::test::hookProgramm(hooks.path(), QStringLiteral("kunde_saldo"));
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.einstellung);
        Session &s = current();
        Cursor &c = use(s, QStringLiteral("zeitwert"), CursorOptions::ordered(QStringLiteral("zeitwert_3"), Buffering::Table));
        c.revert();
        // Only the setting under test is filled. A hook that read one of the other two would start
        // nothing and leave no args.txt.
        for (const char *e : {"case_vorsummen", "case_vepers_vorsaldo", "case_vepersta_vorsaldo"})
            env.set(QString::fromLatin1(e), QString::fromLatin1(e) == QLatin1String(f.einstellung)
                                                 ? QStringLiteral("kunde_saldo")
                                                 : QString());
        const QString aus = hooks.file(QStringLiteral("args.txt"));
        // Both passes write the same file, so the old one goes first; otherwise the second pass
        // could read the output of the first.
        QFile::remove(aus);
        {
            vz::test::HookRolle rolle(QStringLiteral("aendern"), aus);
            EXPECT_TRUE(f.aufruf());
        }
        const QStringList args = vz::test::hookAusgabe(aus);
        // The program adds the table path after the arguments, hence one entry more than the case
        // lists: 6 for the first, 3 for the second.
        ASSERT_EQ(args.size(), f.argumente.size() + 1);
        EXPECT_EQ(args.mid(0, f.argumente.size()), f.argumente);
        EXPECT_EQ(tag(c), (QMap<QString, double>{{QStringLiteral("0100"), 99}, {QStringLiteral("NEU"), 15}}));
        s.close(QStringLiteral("zeitwert"));
    }
    EXPECT_TRUE(logbook().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, BhCaseVorSummen, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

TEST(BhWartenFenster, OhneMitTextUndAnAus)
{
    vz::ui::RecordingTransientText t;
    t.install();
    bhWartenFenster();
    EXPECT_EQ(t.current(), QStringLiteral("Bitte warten!"));
    bhWartenFenster(QStringLiteral("Daten werden zusammengestellt!"));
    EXPECT_EQ(t.current(), QStringLiteral("Daten werden zusammengestellt!"));
    bhWartenFenster(QStringLiteral("Schnittstelle PRIMION wird gefüllt"), 1);
    EXPECT_EQ(t.current(), QStringLiteral("Schnittstelle PRIMION wird gefüllt"));
    // A second argument of 0 clears the text, whatever text is passed along with it.
    bhWartenFenster(QStringLiteral("egal"), 0);
    EXPECT_EQ(t.current(), QString());
    bhWartenFenster(QStringLiteral("Bitte warten!"), 1);
    bhWartenFenster(QString(), 0);
    EXPECT_EQ(t.current(), QString());
    ASSERT_FALSE(t.entries().isEmpty());
    EXPECT_EQ(t.entries().last().kind, vz::ui::RecordingTransientText::Kind::Clear);
    // Looking at the whole record, not just the last entry, also catches a waiting display that a
    // later call has replaced.
    for (const auto &e : t.entries())
        EXPECT_NE(e.kind, vz::ui::RecordingTransientText::Kind::ShowAndWait) << "never waits";
}
