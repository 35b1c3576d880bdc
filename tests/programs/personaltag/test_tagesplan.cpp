// The person day overview's changes of a day without widgets, on both
// engines: the target of a day model, the credits of the special days of the
// two halves and their removal, the planned day model, the recalculation and
// its save with the person's balances in one level; the split over accounts
// with its modes, refusals and question, and a failed save that takes back
// only the split's rows.

#include "tests/programs/hooktest.h"
#include "tests/programs/mttest.h"
#include "tests/support/tempdir.h"

#include "platform/db/session.h"
#include "platform/ui/interaction.h"
#include "programs/personaltag/aufteilung.h"
#include "programs/personaltag/tagesbuch.h"
#include "programs/personaltag/tagesplan.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QRegularExpression>

// GoogleTest finds this overload through the argument's namespace, so it stands at global scope
// beside QString and not in the unnamed namespace below. With it, a failed comparison shows the
// text in quotes, which makes trailing blanks visible.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace vz::db;
using vz::test::MtTest;
using vz::test::R;

namespace {

const QDate kTag(2026, 3, 16); // a Monday

// Fixture with one person, P1, and one day, kTag. The tests put stored rows in with zeilen(), let
// the pt functions stage changes in the session's table buffers, save them, and then read the
// tables back by SQL, so what they compare is what was really stored and not what is pending.
class PersonaltagPlan : public MtTest {
protected:
    const char *dictionary() const override
    {
        // Static because the returned pointer must outlive the call; a local QByteArray would be
        // gone when SetUp of the base reads it.
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "auftpers"});
        return text.constData();
    }
    void SetUp() override
    {
        MtTest::SetUp();
        // A skip or a fatal failure in the base's set-up only returns from that function. Without
        // this check the code below would go on without a usable session.
        if (IsSkipped() || HasFatalFailure())
            return;
        zeilen("info", {R({{"pvondat", QDate(2026, 3, 1)}})});
        zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", "Muster"}})});
        zeilen("zkto", {konto("1200", "Soll"), konto("0100", "Anwesend"), konto("SALDO", "Saldo"),
                        konto("0301", "Fehlzeit"), konto("XKTO", "Kur", 2), konto("YKTO", "Schulung", 2),
                        konto("0500", "Überstunden", 2), konto("0600", "Freizeit", 2), konto("0700", "Zuschlag", 4),
                        konto("SUMX", "Summe X", 1), konto("SALDO2", "Saldo 2")});
        // X and Y each credit an account of their own, so a test can tell the two halves apart.
        // OHNE names no account and serves the case in which a special day is planned but no value
        // is written.
        zeilen("zson", {R({{"zson_nr", "X"}, {"bez", "Kur"}, {"zbez", "K"}, {"zkto_nr", "XKTO"}}),
                        R({{"zson_nr", "Y"}, {"bez", "Schulung"}, {"zbez", "S"}, {"zkto_nr", "YKTO"}}),
                        R({{"zson_nr", "OHNE"}, {"bez", "Ohne Konto"}, {"zbez", "O"}})});
        // Each line of "beweg" is a sign and an account. The day balance SALDO is therefore 0100
        // minus 1200, and the missing time 0301 is the reverse, 1200 minus 0100. With 510 present
        // and a target of 480 they come to 30 and -30. The expected values in the tests below
        // follow from these four rows.
        zeilen("zktosumm", {R({{"zkto_nr", "SALDO"}, {"beweg", "+0100\r\n-1200"}}),
                            R({{"zkto_nr", "0301"}, {"beweg", "+1200\r\n-0100"}}),
                            R({{"zkto_nr", "SUMX"}, {"beweg", "+0500\r\n-0600"}}),
                            R({{"zkto_nr", "SALDO2"}, {"beweg", "+0500"}})});
        ASSERT_TRUE(ptTabellenOeffnen(*sitzung));
        // Table buffering, because planning a day model changes exzpladat in this table and the
        // change has to wait for the save like the others; leeren() reverts this alias too.
        ASSERT_TRUE(sitzung->use(QStringLiteral("info"), QStringLiteral("info"),
                                 CursorOptions::ordered(QString(), Buffering::Table))
                        .ok());
    }
    void TearDown() override
    {
        // The hooks capture locals of the test body by reference, so none may remain installed
        // after the body has ended, even when it was left early.
        setTestHook({});
        MtTest::TearDown();
    }

    // Builds a value row in minutes without storing it; it takes effect through zeilen(). The last
    // argument is the booking the value belongs to, empty for a value of the day itself.
    RowValues zw(const char *konto, double wert, const char *auft = "")
    {
        return R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", konto}, {"wert", wert}, {"auft_nr", auft}});
    }
    // Recalculates the day and writes the pending rows, in the calculation of the day overview.
    // The test of the day book's save fills its own PtSpeichern and leaves the calculation at its
    // default.
    bool speichern()
    {
        PtSpeichern a;
        a.rechnung = PtRechnung::Tagesuebersicht;
        a.pers_nr = QStringLiteral("P1");
        a.datum = kTag;
        return ptTagSpeichern(*sitzung, a);
    }
    // Stored values as "account=minutes". The argument goes into the IN list as it stands, so it
    // must be a quoted SQL list such as "'XKTO', 'YKTO'"; empty means all accounts. Tests name
    // accounts here to keep out rows that the recalculation adds, such as 0301 and SALDO.
    QStringList werte(const char *nur = "")
    {
        QString sql = QStringLiteral("SELECT zkto_nr, wert FROM {zeitwert}");
        if (*nur)
            sql += QStringLiteral(" WHERE zkto_nr IN (%1)").arg(QLatin1String(nur));
        sql += QStringLiteral(" ORDER BY zkto_nr, auft_nr");
        return zeilenText(sql.toUtf8().constData()).replaceInStrings(QStringLiteral("|"), QStringLiteral("="));
    }
    // One text per plan row: day model, first half, second half. "|X|X" is a day without a model
    // and with X in both halves; an empty list means that there is no row.
    QStringList plan() { return zeilenText("SELECT ztag_nr, zson_nr1, zson_nr2 FROM {zpla}"); }
    void leeren()
    {
        // The pending changes go first: a row still held in a buffer would otherwise be written by
        // the next case's save, after its table had been emptied.
        VZ_ASSERT_OK(sitzung->tableRevert({QStringLiteral("zeitwert"), QStringLiteral("zpla"), QStringLiteral("pers"),
                                           QStringLiteral("info")}));
        for (const char *t : {"zeitwert", "zpla"})
            ASSERT_TRUE(sitzung->execute(Query(QStringLiteral("DELETE FROM {%1}").arg(QLatin1String(t)))).ok());
    }
};

// A day model's target: the fixed target or the band, hours and pauses.
TEST_P(PersonaltagPlan, SollDesTagesmodells)
{
    zeilen("ztag", {R({{"ztag_nr", "BAND"}, {"vonband", "06:00"}, {"bisband", "19:00"}, {"bisbandfv", "F"},
                       {"sollzeit1", 465}})});
    const PtSoll normal = ptSollFuellen(kontext(), QStringLiteral("NORMAL"), kTag);
    EXPECT_TRUE(normal.gefunden);
    EXPECT_EQ(normal.label, QStringLiteral("Soll"));
    // The time fields are six characters wide: the time and one place for the band's letter, blank
    // here and F in "19:00F" below. A missing model keeps the width with "  :   ".
    EXPECT_EQ(normal.beginn, QStringLiteral("07:00 "));
    EXPECT_EQ(normal.ende, QStringLiteral("15:30 "));
    EXPECT_DOUBLE_EQ(normal.stunden, 8);
    EXPECT_DOUBLE_EQ(normal.pause, 0.75);
    const PtSoll band = ptSollFuellen(kontext(), QStringLiteral("BAND"), kTag);
    EXPECT_EQ(band.label, QStringLiteral("Band"));
    EXPECT_EQ(band.beginn, QStringLiteral("06:00 "));
    EXPECT_EQ(band.ende, QStringLiteral("19:00F"));
    // minuten() gives the target in minutes, the unit of the stored values, while stunden above is
    // in hours.
    EXPECT_DOUBLE_EQ(band.minuten(), 465);
    const PtSoll fehlt = ptSollFuellen(kontext(), QStringLiteral("GIBTSNICHT"), kTag);
    EXPECT_FALSE(fehlt.gefunden);
    EXPECT_EQ(fehlt.beginn, QStringLiteral("  :   "));
    EXPECT_DOUBLE_EQ(fehlt.minuten(), 0);
}

// The special days of the two halves, credited and taken back, as one table:
// the halves of an odd target sum to it, removing takes back what crediting
// gave (no half minute left behind).
TEST_P(PersonaltagPlan, SondertageGutschreibenUndZuruecknehmen)
{
    // The first two lists are what is stored before the call, the last two what must be stored
    // after the save. neu1 and neu2 are the new special days of the halves; the old ones come from
    // the plan row.
    struct Fall {
        const char *name;
        QList<RowValues> vorher;
        std::optional<RowValues> planVorher;
        double soll;
        const char *neu1, *neu2;
        QStringList werte; // XKTO, YKTO
        QStringList plan;
    };
    const auto p = [](const char *ztag, const char *z1, const char *z2) {
        return R({{"pers_nr", "P1"}, {"datum", kTag}, {"ztag_nr", ztag}, {"zson_nr1", z1}, {"zson_nr2", z2}});
    };
    // The first half is rounded up and the second takes the rest: 465 / 2 = 232.5 gives 233 and
    // 232. Crediting sets the account, so 100 becomes 480 and not 580; taking back subtracts, so
    // 600 - 480 leaves 120, and a remainder of 0 removes the row. A credit of 0 from a target of 0
    // does store a row. A plan row left with neither model nor special day disappears, one with
    // NORMAL stays.
    const Fall faelle[] = {
        {"ganzer Tag 480", {}, std::nullopt, 480, "X", "X", {"XKTO=480"}, {"|X|X"}},
        {"zwei Arten, ungerades Soll: die Hälften ergeben 465", {}, std::nullopt, 465, "X", "Y",
         {"XKTO=233", "YKTO=232"}, {"|X|Y"}},
        {"nur erste Hälfte", {}, std::nullopt, 465, "X", "", {"XKTO=233"}, {"|X|"}},
        {"nur zweite Hälfte", {}, std::nullopt, 465, "", "Y", {"YKTO=232"}, {"||Y"}},
        {"zweite Hälfte zurück: nichts bleibt", {zw("YKTO", 232)}, p("", "", "Y"), 465, "", "", {}, {}},
        {"zwei Arten zurück", {zw("XKTO", 233), zw("YKTO", 232)}, p("NORMAL", "X", "Y"), 465, "", "", {},
         {"NORMAL||"}},
        {"ganzer Tag aus 600: 120 bleiben", {zw("XKTO", 600)}, p("", "X", "X"), 480, "", "", {"XKTO=120"}, {}},
        {"Wechsel X auf Y", {zw("XKTO", 480)}, p("NORMAL", "X", "X"), 480, "Y", "Y", {"YKTO=480"}, {"NORMAL|Y|Y"}},
        {"Soll 0 schreibt 0", {}, std::nullopt, 0, "X", "X", {"XKTO=0"}, {"|X|X"}},
        {"eine Art ohne Konto schreibt nichts", {}, std::nullopt, 480, "OHNE", "OHNE", {}, {"|OHNE|OHNE"}},
        {"eine Gutschrift ersetzt den alten Wert", {zw("XKTO", 100)}, std::nullopt, 480, "X", "X", {"XKTO=480"},
         {"|X|X"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // All cases work on the same person and day, so each must start from empty tables and
        // empty buffers.
        leeren();
        if (!f.vorher.isEmpty())
            zeilen("zeitwert", f.vorher);
        if (f.planVorher)
            zeilen("zpla", {*f.planVorher});
        ASSERT_TRUE(ptSondertageAendern(kontext(), QStringLiteral("P1"), kTag, f.soll, QString::fromLatin1(f.neu1),
                                        QString::fromLatin1(f.neu2)));
        ASSERT_TRUE(speichern());
        EXPECT_EQ(werte("'XKTO', 'YKTO'"), f.werte);
        EXPECT_EQ(plan(), f.plan);
    }
    // credited and taken back on one day: nothing is left of an odd target
    for (const auto &[erste, zweite] : {std::pair{"", "Y"}, std::pair{"X", "Y"}, std::pair{"X", ""}}) {
        SCOPED_TRACE(std::string(erste) + "/" + zweite);
        leeren();
        // Here the value to be taken back is the one the function itself credited, not one set by
        // the test. If the two directions rounded differently, 233 - 232 would leave a row with 1.
        ASSERT_TRUE(ptSondertageAendern(kontext(), QStringLiteral("P1"), kTag, 465, QString::fromLatin1(erste),
                                        QString::fromLatin1(zweite)));
        ASSERT_TRUE(speichern());
        ASSERT_TRUE(ptSondertageAendern(kontext(), QStringLiteral("P1"), kTag, 465, QString(), QString()));
        ASSERT_TRUE(speichern());
        EXPECT_TRUE(werte("'XKTO', 'YKTO'").isEmpty()) << werte("'XKTO', 'YKTO'").join(u' ').toStdString();
    }
}

// A planned day model: the target row takes its target, the plan row the
// model; the credits stay; the earliest changed plan day moves back.
TEST_P(PersonaltagPlan, TagesmodellPlanenUndFruehesterPlantag)
{
    // exzpladat is the stored earliest changed plan day before the call, erwartet the one after
    // it.
    struct Fall {
        QDate exzpladat;
        const char *erwartet;
    };
    // Planning 16 March leaves an unset date unset, moves the later 20 March back to the 16th and
    // leaves the earlier 1 March alone.
    for (const Fall &f : {Fall{QDate(), ""}, Fall{QDate(2026, 3, 20), "2026-03-16"}, Fall{QDate(2026, 3, 1), "2026-03-01"}}) {
        SCOPED_TRACE(f.erwartet);
        leeren();
        // leeren() reverts the buffer of info but does not delete its stored row, so the row is
        // replaced here.
        ASSERT_TRUE(sitzung->execute(Query(QStringLiteral("DELETE FROM {info}"))).ok());
        RowValues info = R({{"pvondat", QDate(2026, 3, 1)}});
        // Left out of the row when invalid, so that the column stays unset.
        if (f.exzpladat.isValid())
            info.insert(QStringLiteral("exzpladat"), f.exzpladat);
        zeilen("info", {info});
        zeilen("zeitwert", {zw("1200", 480), zw("XKTO", 480)});
        zeilen("zpla", {R({{"pers_nr", "P1"}, {"datum", kTag}, {"zson_nr1", "X"}, {"zson_nr2", "X"}})});
        // The 240 replaces the stored target of 480. X stands in both halves and its credit of 480
        // was made under the old target; planning another model does not recompute it.
        ASSERT_TRUE(ptTagesmodellPlanen(kontext(), QStringLiteral("P1"), kTag, QStringLiteral("FREI"), 240));
        ASSERT_TRUE(speichern());
        EXPECT_EQ(werte("'1200', 'XKTO'"), (QStringList{"1200=240", "XKTO=480"}));
        EXPECT_EQ(plan(), QStringList{"FREI|X|X"});
        EXPECT_EQ(zeilenText("SELECT exzpladat FROM {info}"), QStringList{QString::fromLatin1(f.erwartet)});
    }
    // emptied: the target 0, the row keeps an empty model
    ASSERT_TRUE(ptTagesmodellPlanen(kontext(), QStringLiteral("P1"), kTag, QString(), 0));
    ASSERT_TRUE(speichern());
    EXPECT_EQ(werte("'1200'"), QStringList{"1200=0"});
    // The plan row survives without a model because its halves still hold X.
    EXPECT_EQ(plan(), QStringList{"|X|X"});
}

// The recalculation: missing time below 0 stored as 0 (inserted also as 0),
// sum accounts (0 not inserted, an existing row set to 0; a condition program
// answering no skips its account), the day balance, the second balance
// without a row only with AlleSaldenGleich, and the person's balances saved
// in the same level.
TEST_P(PersonaltagPlan, NeuberechnungMitDenSaldenDerPerson)
{
    const vz::test::HookInstallation installation;
    // The script's exit code is the answer of the condition program: 1 means no, 0 in the next
    // test means yes.
    vz::test::hookSkript(installation.fxp(), QStringLiteral("nein"), "exit 1");
    env.set(QStringLiteral("zkto_sum1"), QStringLiteral("SUMX"));
    env.set(QStringLiteral("zkto_saldo2"), QStringLiteral("SALDO2"));
    env.set(QStringLiteral("allesaldengleich"), QStringLiteral("0"));
    // SALDO is 510 - 480 = 30. SUMX is 0500 - 0600 = 0 - 30 = -30. The 510 belongs to a booking
    // and still counts for the day.
    zeilen("zeitwert", {zw("1200", 480), zw("0100", 510, "A1"), zw("0600", 30)});
    ASSERT_TRUE(speichern());
    EXPECT_EQ(werte(), (QStringList{"0100=510", "0301=0", "0600=30", "1200=480", "SALDO=30"}))
        << "missing time -30 as 0, SUMX -30 not added, no second balance row";
    EXPECT_EQ(zeilenText("SELECT saldo, saldo2 FROM {pers}"), QStringList{"30|0"});

    // Now 0500 has a value, so SUMX becomes 90 - 30 = 60. The row for SALDO2 exists this time, and
    // its 5 is overwritten by the computed 90, which then reaches the person as well.
    zeilen("zeitwert", {zw("0500", 90), zw("SALDO2", 5)});
    ASSERT_TRUE(speichern());
    EXPECT_EQ(werte("'SUMX', 'SALDO2'"), (QStringList{"SALDO2=90", "SUMX=60"}));
    EXPECT_EQ(zeilenText("SELECT saldo2 FROM {pers}"), QStringList{"90"});

    env.set(QStringLiteral("zkto_sum1wenn"), QStringLiteral("nein"));
    // With 0500 at 0 the sum would again be -30. The stored 60 can therefore only remain because
    // the account was skipped.
    ASSERT_TRUE(ptEintragSetzen(*sitzung, QStringLiteral("P1"), kTag, QString(), QStringLiteral("0500"), 0, QString()));
    ASSERT_TRUE(speichern());
    EXPECT_EQ(werte("'SUMX'"), QStringList{"SUMX=60"}) << "the condition program said no: the account stays";
    // An empty name means no condition, so the account is calculated again; its -30 is stored as 0
    // since the row is already there.
    env.set(QStringLiteral("zkto_sum1wenn"), QString());
    ASSERT_TRUE(speichern());
    EXPECT_EQ(werte("'SUMX'"), QStringList{"SUMX=0"}) << "an existing row takes 0";
}

// The day book's own save asks the condition program too: its no skips the
// sum account inside the save's level.
TEST_P(PersonaltagPlan, BedingungsprogrammSagtNeinImSpeichernDesTagesbuchs)
{
    const vz::test::HookInstallation installation;
    vz::test::hookSkript(installation.fxp(), QStringLiteral("ja"), "exit 0");
    vz::test::hookSkript(installation.fxp(), QStringLiteral("nein"), "exit 1");
    env.set(QStringLiteral("zess"), QStringLiteral("0"));
    env.set(QStringLiteral("zkto_sum1"), QStringLiteral("SUMX"));
    env.set(QStringLiteral("zkto_sumintagesübersicht"), QStringLiteral("1"));
    zeilen("zeitwert", {zw("1200", 480), zw("0100", 480, "A1"), zw("0500", 90)});
    // rechnung is not set, which makes this the day book's save and not the day overview's.
    PtSpeichern a;
    a.pers_nr = QStringLiteral("P1");
    a.datum = kTag;
    // The no comes first, while no SUMX row exists. After a yes the row would already be stored,
    // and a skipped account would no longer show as a missing row.
    for (const char *programm : {"nein", "ja"}) {
        SCOPED_TRACE(programm);
        env.set(QStringLiteral("zkto_sum1wenn"), QString::fromLatin1(programm));
        ASSERT_TRUE(ptTagSpeichern(*sitzung, a));
        EXPECT_EQ(werte("'SUMX'"), qstrcmp(programm, "ja") == 0 ? QStringList{"SUMX=90"} : QStringList{});
    }
}

// A failure between two tables of the save leaves every table as it was and
// the changes pending; the retry writes them once.
TEST_P(PersonaltagPlan, EinFehlgeschlagenesSpeichernWirdWiederholt)
{
    zeilen("zeitwert", {zw("1200", 480)});
    // Staged but not saved: from here the credit and the plan row exist only in the buffers.
    ASSERT_TRUE(ptSondertageAendern(kontext(), QStringLiteral("P1"), kTag, 480, QStringLiteral("X"), QStringLiteral("X")));
    bool einmal = true;
    setTestHook([&](const char *p) {
        // The hook point is reached after an alias has been written. The flag limits the rename to
        // the first time, so that one table has gone through when a later one fails.
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && einmal) {
            einmal = false;
            // The rename runs on the same session and is undone by the save's rollback. That is
            // why the retry finds zpla again without renaming it back.
            EXPECT_TRUE(sitzung->execute(Query(QStringLiteral("ALTER TABLE {zpla} RENAME TO zpla_weg"))).ok());
        }
    });
    // The failed save shows a message, and its answer has to be queued beforehand.
    interaction().answer(vz::ui::Answer::Ok);
    EXPECT_FALSE(speichern());
    setTestHook({});
    EXPECT_EQ(werte(), QStringList{"1200=480"});
    EXPECT_EQ(zeilenText("SELECT saldo FROM {pers}"), QStringList{"0"});
    // Nothing is staged again before the retry, so it succeeds only if the failed save kept the
    // changes pending.
    ASSERT_TRUE(speichern()) << boxes().join(u'\n').toStdString();
    // No 0100 is stored, so the whole target counts as missing: 0301 = 480 - 0 and SALDO = 0 -
    // 480.
    EXPECT_EQ(werte(), (QStringList{"0301=480", "1200=480", "SALDO=-480", "XKTO=480"}));
    EXPECT_EQ(plan(), QStringList{"|X|X"});
    ASSERT_TRUE(speichern());
    EXPECT_EQ(werte().size(), 4) << "nothing written twice";
}

// ---- the split --------------------------------------------------------------

PtAufteilung aufteilung(PtAufteilModus modus, std::initializer_list<PtAufteilZeile> zeilen, double quelle = 0,
                        const char *auft = "")
{
    // The source account is always 0500. The amounts here are in hours and the stored ones in
    // minutes, so a source of 8 goes with a row of 480.
    PtAufteilung a;
    a.modus = modus;
    a.pers_nr = QStringLiteral("P1");
    a.datum = kTag;
    a.auft_nr = QString::fromLatin1(auft);
    a.quelle = QStringLiteral("0500");
    a.quelleStunden = quelle;
    a.zeilen = zeilen;
    return a;
}

// A plain TEST without the fixture: these functions need no database, so it does not run once per
// engine.
TEST(PersonaltagAufteilungEinheiten, WerteUndSchluessel)
{
    QString fehler;
    EXPECT_FALSE(ptAufteilWert(24.5, &fehler).has_value());
    EXPECT_EQ(fehler, QStringLiteral("Der Wert darf 24,00 nicht übersteigen!"));
    // Hours are rounded to whole minutes: 1.33 hours are 79.8 minutes and become 80, given back in
    // hours. The tolerance covers the division by 60.
    EXPECT_NEAR(*ptAufteilWert(1.33) * 60, 80, 1e-9);
    EXPECT_NEAR(*ptAufteilWert(-2) * 60, -120, 1e-9);
    // The key has fixed columns: the booking padded to 20 characters, then ten more with the
    // number inside. The blanks belong to it.
    EXPECT_EQ(ptBuchungsSchluessel(QStringLiteral("A1"), 3), QStringLiteral("A1").leftJustified(20) + QStringLiteral("     3    "));
    PtAufteilung a = aufteilung(PtAufteilModus::Umbuchen, {{QStringLiteral("0600"), 3}, {QString(), 2}}, 8);
    EXPECT_DOUBLE_EQ(ptAufteilRest(a), 5) << "a value without an account moves nothing";
}

// The split's modes and rules as one table.
TEST_P(PersonaltagPlan, AufteilenNachModusUndRegel)
{
    // antworten holds the replies to the overwrite question in the order it is asked; ok is the
    // return value, which stays true when an overwrite is declined.
    struct Fall {
        const char *name;
        QList<RowValues> vorher;
        PtAufteilung auftrag;
        QList<vz::ui::Answer> antworten;
        bool ok;
        QStringList werte; // 0500, 0600, 0700 with booking
    };
    const QString buchung = ptBuchungsSchluessel(QStringLiteral("A1"), 3);
    const QByteArray b = buchung.toLatin1();
    // Hours moved lower the source by their minutes: 480 - 180 = 300, and a source that reaches 0
    // loses its row. 5 + 4 hours exceed 8 and refuse the whole split. After a declined overwrite
    // just the hour for 0700 counts, 480 - 60 = 420. An accepted one sets 0600 to 90 and takes 90,
    // not the difference to the old 120. A negative hour raises the source from 60 to 120.
    const Fall faelle[] = {
        {"8 Stunden auf zwei Konten: die Quelle geht", {zw("0500", 480)},
         aufteilung(PtAufteilModus::Umbuchen, {{QStringLiteral("0600"), 3}, {QStringLiteral("0700"), 5}}, 8), {}, true,
         {"0600=180|", "0700=300|"}},
        {"ein Teil: die Quelle behält den Rest", {zw("0500", 480)},
         aufteilung(PtAufteilModus::Umbuchen, {{QStringLiteral("0600"), 3}}, 8), {}, true, {"0500=300|", "0600=180|"}},
        {"mehr als die Quelle: abgelehnt, nichts geschrieben", {zw("0500", 480)},
         aufteilung(PtAufteilModus::Umbuchen, {{QStringLiteral("0600"), 5}, {QStringLiteral("0700"), 4}}, 8), {}, false,
         {"0500=480|"}},
        {"abgelehntes Überschreiben senkt die Quelle nicht", {zw("0500", 480), zw("0600", 120)},
         aufteilung(PtAufteilModus::Umbuchen, {{QStringLiteral("0600"), 1.5}, {QStringLiteral("0700"), 1}}, 8),
         {vz::ui::Answer::No}, true, {"0500=420|", "0600=120|", "0700=60|"}},
        {"angenommenes Überschreiben", {zw("0500", 480), zw("0600", 120)},
         aufteilung(PtAufteilModus::Umbuchen, {{QStringLiteral("0600"), 1.5}}, 8), {vz::ui::Answer::Yes}, true,
         {"0500=390|", "0600=90|"}},
        {"ein Wert 0 wird ohne Frage ersetzt", {zw("0600", 0)},
         aufteilung(PtAufteilModus::Tag, {{QStringLiteral("0600"), 2}}), {}, true, {"0600=120|"}},
        {"negativ hebt die Quelle", {zw("0500", 60)},
         aufteilung(PtAufteilModus::Umbuchen, {{QStringLiteral("0600"), -1}}, 1), {}, true, {"0500=120|", "0600=-60|"}},
        {"für eine Buchung unter ihrem Schlüssel", {},
         aufteilung(PtAufteilModus::Buchung, {{QStringLiteral("0700"), 1.33}}, 0, b.constData()), {}, true,
         {QStringLiteral("0700=80|") + buchung.trimmed()}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        if (!f.vorher.isEmpty())
            zeilen("zeitwert", f.vorher);
        for (const vz::ui::Answer a : f.antworten)
            interaction().answer(a);
        EXPECT_EQ(ptAufteilungSpeichern(kontext(), f.auftrag), f.ok);
        // The pattern turns only the first bar into "=", so the booking stays visible behind the
        // second one, empty for values of the day.
        EXPECT_EQ(zeilenText("SELECT zkto_nr, wert, auft_nr FROM {zeitwert} WHERE zkto_nr IN ('0500', '0600', '0700') "
                             "ORDER BY zkto_nr")
                      .replaceInStrings(QRegularExpression(QStringLiteral("^([^|]*)\\|")), QStringLiteral("\\1=")),
                  f.werte);
    }
    // The boxes of all cases accumulate, so the question is picked out by its text; the first one
    // comes from the case with the declined overwrite.
    const QStringList gefragt = boxes().filter(QStringLiteral("bereits mit dem Wert"));
    ASSERT_FALSE(gefragt.isEmpty());
    // The question names the account by its bez and gives the stored value in minutes, not the
    // hours entered.
    EXPECT_EQ(gefragt.front(), QStringLiteral("Das Zeitkonto Freizeit ist bereits mit dem Wert    120 Minuten vorhanden.\n"
                                              "Soll der Wert überschrieben werden?"));
    EXPECT_TRUE(boxes().contains(
        QStringLiteral("Sie können nicht mehr umbuchen, als auf dem original Zeitkonto zur Verfügung steht")));
}

// The split's rows, their recalculation and the person's balances are one
// level; a failed save takes back only what the split staged and keeps the
// caller's held rows pending.
TEST_P(PersonaltagPlan, EinFehlschlagNimmtNurDieAufteilungZurueck)
{
    zeilen("zeitwert", {zw("1200", 480), zw("0500", 480)});
    // the caller holds a change of its own
    ASSERT_TRUE(ptEintragSetzen(*sitzung, QStringLiteral("P1"), kTag, QString(), QStringLiteral("0100"), 420, QString()));
    bool einmal = true;
    setTestHook([&](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && einmal) {
            // Here zeitwert itself is renamed, so the write of the split's own rows fails; the
            // rollback brings the name back for the second attempt.
            einmal = false;
            EXPECT_TRUE(sitzung->execute(Query(QStringLiteral("ALTER TABLE {zeitwert} RENAME TO zeitwert_weg"))).ok());
        }
    });
    interaction().answer(vz::ui::Answer::Ok);
    EXPECT_FALSE(ptAufteilungSpeichern(kontext(), aufteilung(PtAufteilModus::Umbuchen, {{QStringLiteral("0600"), 2}}, 8)));
    setTestHook({});
    EXPECT_EQ(werte(), (QStringList{"0500=480", "1200=480"})) << "nothing stored";
    // This local hides the fixture's zw() for the rest of the test.
    Cursor *zw = sitzung->cursor(QStringLiteral("zeitwert"));
    // Staged by the failed run were at least the new 0600 and the lowered 0500. Left in the
    // buffer, they would lower the source a second time on the retry.
    EXPECT_EQ(zw->changedRows().size(), 1) << "only the caller's row stays pending";
    EXPECT_TRUE(ptEintragSuchen(*sitzung, QStringLiteral("P1"), kTag, QString(), QStringLiteral("0100")).has_value());
    EXPECT_FALSE(sitzung->cursor(QStringLiteral("pers"))->hasChanges());

    ASSERT_TRUE(ptAufteilungSpeichern(kontext(), aufteilung(PtAufteilModus::Umbuchen, {{QStringLiteral("0600"), 2}}, 8)))
        << boxes().join(u'\n').toStdString();
    // The split moves 2 hours: 0500 = 480 - 120 and 0600 = 120. The recalculation already sees the
    // caller's 420: 0301 = 480 - 420 = 60 and SALDO = 420 - 480 = -60.
    EXPECT_EQ(werte(), (QStringList{"0100=420", "0301=60", "0500=360", "0600=120", "1200=480", "SALDO=-60"}))
        << "the caller's held row goes with the split";
    EXPECT_EQ(zeilenText("SELECT saldo FROM {pers}"), QStringList{"-60"}) << "the balance in the same level";
}

// Runs each TEST_P of the fixture once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, PersonaltagPlan, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
