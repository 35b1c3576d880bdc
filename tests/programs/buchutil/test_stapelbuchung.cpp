// Booking a corrected batch, on both engines: the staging cursors, the check
// of the staged dispositions against their orders (completions and texts),
// the booking period's bounds, the booking of every staged disposition in one
// level through the disposition writer (lines tied by key, numbers drawn per
// disposition, order and request once per batch, all or nothing) and the
// work-done marking of an order.

#include "tests/programs/buchregeltest.h"

#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "platform/db/statementrecorder.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/stapelbuchung.h"
#include "programs/planutil/planutil.h"
#include "programs/umgebung/umgebung.h"
#include "tests/programs/mtkinder.h"
#include "tests/support/mariadbserver.h"

// Lists of rows compared as text, so that a difference reads.
#define EXPECT_ZEILEN(ist, soll) EXPECT_EQ((ist).join(u'\n').toStdString(), QStringList(soll).join(u'\n').toStdString())

using namespace vz::db;
using vz::test::R;

namespace {

// Fixed, and handed to the booking as heute, so the expected rows do not depend on the day of the
// run.
const QDate kTag(2026, 3, 16); // a Monday

// A workstation booking a batch of one disposition of A1 with P1: the first
// child one hour from 07:00, the second two hours from 09:00.
int kindStapelBuchen(QTextStream &out)
{
    // Runs in a process of its own with its own session. The exit codes keep the causes apart: 2
    // for a failed preparation, 1 for a refused booking with its message on the output, 0 for a
    // completed one.
    const vz::test::MtKindArbeitsplatz platz;
    const auto &s = platz.sitzung;
    // The person table is opened under its own name and a second time as mtPers, both before the
    // staging cursors are created. The chain stops at the first failure.
    if (!s || !s->use(QStringLiteral("pers"), {}, vz::db::CursorOptions::ordered(QStringLiteral("pers_1")))
        || !s->use(QStringLiteral("pers"), QStringLiteral("mtPers"), vz::db::CursorOptions::ordered(QStringLiteral("pers_1")))
        || !vz::buch::buch_CursorCreate(*s).ok())
        return 2;
    // The child's number serves as its hours too: child 1 books 07:00 to 08:00 with 1.0, child 2
    // books 09:00 to 11:00 with 2.0. The spans do not overlap, so both count in full for the
    // person's day.
    const int n = vz::test::mtKindNummer();
    const QString von = n == 1 ? QStringLiteral("07:00") : QStringLiteral("09:00");
    const QString bis = n == 1 ? QStringLiteral("08:00") : QStringLiteral("11:00");
    // Both children stage their disposition as number 1. The staged number merely ties the lines
    // to their disposition; the stored one is drawn while booking, which is why the two do not
    // collide.
    if (!s->cursor(QString::fromLatin1(vz::buch::stapelcursor::Disp))
             ->append(R({{"auft_nr", "A1"}, {"disp_nr", 1}, {"dispdat", kTag}, {"dispanzstd", double(n)}}))
             .ok()
        || !s->cursor(QString::fromLatin1(vz::buch::stapelcursor::Pers))
                ->append(R({{"auft_nr", "A1"}, {"disp_nr", 1}, {"pers_nr", "P1"}, {"dispdat", kTag}, {"lfd_nr", 1},
                            {"anzstd", double(n)}, {"vonuhr", von.toUtf8().constData()}, {"bisuhr", bis.toUtf8().constData()}}))
                .ok())
        return 2;
    // Runs before the booking because it fills the staged row's empty fields from the order. The
    // row above carries no activity and takes T1 from A1.
    const auto p = vz::buch::buch_AuftKopfCheck(*s);
    if (!p || !p->ok)
        return 2;
    vz::buch::Stapelbuchungsoptionen o;
    o.heute = kTag;
    const auto r = vz::buch::buch_insert(*s, o);
    if (!r.ok) {
        out << "ERR " << r.meldung << '\n';
        return 1;
    }
    out << "fertig\n";
    return 0;
}

// Registering while the program starts is the purpose of this variable, which nothing reads
// afterwards. GoogleTest takes ownership of the environment. The name must equal the one passed to
// mtKinderLaufen below, or the child process would not find its role.
[[maybe_unused]] ::testing::Environment *const g_kindRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::MtKindRolle(QStringLiteral("stapelbuchung"), kindStapelBuchen));

// A test stages rows with disp(), person(), fahrzeug() and material(), lets pruefen() complete
// them and books them with buchen(). The staging lives in cursors of the session and is not
// emptied by a booking, so a test that wants a new batch creates the cursors again.
class Stapelbuchung : public vz::test::BuchRegelTest {
protected:
    const char *dictionary() const override
    {
        // Static because the caller gets a pointer into this buffer and uses it after the function
        // has returned.
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "lobe", "aart", "auftdisp", "auftpers",
             "auftfuma", "auftarti", "auftrech", "fumakost", "auftkopf", "auftplan", "auft", "arti", "artibest", "fuma",
             "fumavesa", "obje", "kost", "strasse", "ortsteil"});
        return text.constData();
    }
    void SetUp() override
    {
        BuchRegelTest::SetUp();
        // The base SetUp may have skipped or failed, and its return does not end this function.
        if (IsSkipped() || HasFatalFailure())
            return;
        // With kost 0 no cost centre is demanded, so A2 and A3, whose orders have none, can be
        // booked. The tests of that rule set their own value.
        env.set(QStringLiteral("mwst"), QStringLiteral("19"));
        env.set(QStringLiteral("kost"), QStringLiteral("0"));
        zeilen("info", {R({{"pvondat", QDate(2026, 1, 1)}})});
        zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", "Adler"}, {"name2", "Anna"}}),
                        R({{"pers_nr", "P2"}, {"name1", "Berg"}, {"name2", "Bernd"}})});
        // The rates behind the expected staff costs: P1 at 40 and P2 at 30 an hour. The expected
        // estdsatz and eperskostbg come from ewert; ewert_ex differs from it, so a mix-up would
        // show.
        zeilen("lobe", {R({{"typ", 1}, {"pers_nr", "P1"}, {"giltab", QDate(2020, 1, 1)}, {"ewert", 40.0}, {"ewert_ex", 50.0}}),
                        R({{"typ", 1}, {"pers_nr", "P2"}, {"giltab", QDate(2020, 1, 1)}, {"ewert", 30.0}, {"ewert_ex", 35.0}})});
        zeilen("aart", {R({{"aart_nr", "T1"}, {"bez", "Reinigen"}}), R({{"aart_nr", "T2"}, {"bez", "Mähen"}})});
        // A1 carries a value for every field the check can complete, including its vehicle LKW9,
        // which differs from the LKW1 used in the vehicle lines. A2 and A3 have little more than a
        // text, so what they lack must come from the staged row.
        zeilen("auftkopf",
               {R({{"auft_nr", "A1"}, {"status", 2}, {"wiesatz", 1}, {"text", "Straßenreinigung"}, {"aart_nr", "T1"},
                   {"kost_nr", "K1"}, {"obje_nr", "O1"}, {"orts_nr", 4}, {"stra_nr", "S1"}, {"fuma_nr", "LKW9"},
                   {"satzart", "F"}, {"anfrage_nr", 77}, {"firm_nr", "W1"}, {"user_nr", "U1"}}),
                R({{"auft_nr", "A2"}, {"status", 4}, {"wiesatz", 1}, {"text", "Schulhof"}}),
                R({{"auft_nr", "A3"}, {"status", 1}, {"wiesatz", 1}, {"text", "Ohne alles"}})});
        zeilen("auft", {R({{"anfrage_nr", 77}, {"status", 2}})});
        zeilen("auftplan", {R({{"auft_nr", "A1"}, {"plan_nr", 5}, {"planstatus", 1}})});
        zeilen("fuma", {R({{"satzart", "F"}, {"fuma_nr", "LKW1"}, {"bez1", "Kipper"}, {"verart1_in", 2}})});
        zeilen("fumavesa", {vz::test::fahrzeugsaetze("LKW1", QDate(2020, 1, 1))});
        zeilen("arti", {R({{"arti_nr", "SAND"}, {"bez", "Sand"}, {"einheit", 1}})});
        // The stock of 10 from which booked material is taken; the 2 units of stapelA1A2() leave
        // 8.
        zeilen("artibest", {R({{"arti_nr", "SAND"}, {"lort_nr", "L1"}, {"bestand", 10.0}})});
        regeltabellenOeffnen();
        VZ_ASSERT_OK(vz::buch::buch_CursorCreate(*sitzung));
    }
    void TearDown() override
    {
        // The hook is global and captures the fixture. A test that ends early through a failed
        // assertion may not have removed it, so it is cleared here before the fixture goes.
        setTestHook({});
        BuchRegelTest::TearDown();
    }

    // Dereferences the cursor directly, so the alias must be open. SetUp sees to that for the
    // staging cursors.
    Cursor &cur(const char *alias) { return *sitzung->cursor(QString::fromLatin1(alias)); }
    // Stages the head row of a disposition. Further fields come in weitere; dispdat falls back to
    // kTag when the caller gives none.
    void disp(const char *auft, int nr, RowValues weitere = {})
    {
        weitere.insert(QStringLiteral("auft_nr"), QString::fromLatin1(auft));
        weitere.insert(QStringLiteral("disp_nr"), nr);
        if (!weitere.contains(QStringLiteral("dispdat")))
            weitere.insert(QStringLiteral("dispdat"), kTag);
        VZ_ASSERT_OK(cur(vz::buch::stapelcursor::Disp).append(weitere));
    }
    // A person may have several lines on one disposition, told apart by lfd. The hours are passed
    // separately from the times and are not derived from them, so the caller keeps the two in
    // step.
    void person(const char *auft, int nr, const char *pers, int lfd, double std, const char *von, const char *bis)
    {
        VZ_ASSERT_OK(cur(vz::buch::stapelcursor::Pers)
                         .append(R({{"auft_nr", auft}, {"disp_nr", nr}, {"pers_nr", pers}, {"dispdat", kTag},
                                    {"lfd_nr", lfd}, {"anzstd", std}, {"vonuhr", von}, {"bisuhr", bis}})));
    }
    // Uses line number 1 throughout, so a disposition takes one such line. The kilometres are the
    // same in all lines, which leaves the hours as the one thing that varies the cost: 1.5 hours
    // give 18 and 1 hour gives 12.
    void fahrzeug(const char *auft, int nr, double std)
    {
        VZ_ASSERT_OK(cur(vz::buch::stapelcursor::Fuma)
                         .append(R({{"auft_nr", auft}, {"disp_nr", nr}, {"dispdat", kTag}, {"lfd_nr", 1},
                                    {"satzart", "F"}, {"fuma_nr", "LKW1"}, {"anzstd", std}, {"km", 12.0}})));
    }
    // Line number 1 and a price of 20 are fixed, so a quantity of 2 yields a material cost of 40.
    void material(const char *auft, int nr, double menge)
    {
        VZ_ASSERT_OK(cur(vz::buch::stapelcursor::Arti)
                         .append(R({{"auft_nr", auft}, {"disp_nr", nr}, {"dispdat", kTag}, {"lfd_nr", 1},
                                    {"arti_nr", "SAND"}, {"bez", "Sand"}, {"einheit", 1}, {"artiart", 1},
                                    {"lort_nr", "L1"}, {"liefermenge", menge}, {"eeinzelpreis", 20.0}})));
    }
    // Two dispositions of A1 (the first on the order's vehicle) and one of A2;
    // a line of the first disposition staged after a line of the second.
    void stapelA1A2()
    {
        disp("A1", 1, R({{"dispvonuhr", "07:00"}, {"dispbisuhr", "09:00"}, {"dispanzstd", 2.0}}));
        person("A1", 1, "P1", 1, 1.0, "07:00", "08:00");
        fahrzeug("A1", 1, 1.5);
        disp("A1", 2, R({{"dispvonuhr", "10:00"}, {"dispbisuhr", "11:00"}, {"dispanzstd", 1.0}}));
        person("A1", 2, "P2", 1, 1.0, "10:00", "11:00");
        // Belongs to the first disposition but follows the second's lines. Lines must be matched
        // by order and staged number, not by where they stand in the cursor; otherwise P1's half
        // hour would count for the second disposition.
        person("A1", 1, "P1", 2, 0.5, "08:30", "09:00");
        material("A1", 2, 2.0);
        // The activity is given here because the order A2 has none to complete it from; without it
        // the check would refuse the batch.
        disp("A2", 1, R({{"aart_nr", "T2"}}));
        person("A2", 1, "P2", 1, 2.0, "12:00", "14:00");
    }
    // Its result has two levels: whether the check could run at all, and inside it whether the
    // batch may be booked. Besides judging the rows it completes them, so it comes before
    // buchen().
    Result<vz::buch::Stapelpruefung> pruefen() { return vz::buch::buch_AuftKopfCheck(*sitzung); }
    // Takes the options by value and sets day and user over whatever the caller filled in, so all
    // bookings share them. The name turns up again as user_name in the expected dispositions.
    vz::buch::Stapelbuchungsergebnis buchen(vz::buch::Stapelbuchungsoptionen o = {})
    {
        o.heute = kTag;
        o.userName = QStringLiteral("Meier, Hans");
        return vz::buch::buch_insert(*sitzung, o);
    }
    // Takes a picture of the tables a booking may touch, from the dispositions and their lines to
    // stock, time values, balance, orders, requests, ledger and plans. Two equal pictures mean
    // that nothing was written. A table the booking newly writes to belongs in this list, or a
    // leftover there would go unseen.
    QStringList stand()
    {
        QStringList out;
        for (const char *sql : {"SELECT auft_nr, disp_nr, eperskostbg FROM {auftdisp} ORDER BY auft_nr, disp_nr",
                                "SELECT auft_nr, disp_nr, pers_nr, lfd_nr FROM {auftpers} ORDER BY auft_nr, disp_nr, pers_nr, lfd_nr",
                                "SELECT auft_nr, disp_nr, fuma_nr FROM {auftfuma} ORDER BY auft_nr, disp_nr",
                                "SELECT auft_nr, disp_nr, arti_nr FROM {auftarti} ORDER BY auft_nr, disp_nr",
                                "SELECT arti_nr, lort_nr, bestand FROM {artibest} ORDER BY arti_nr",
                                "SELECT pers_nr, zkto_nr, auft_nr, wert FROM {zeitwert} ORDER BY pers_nr, zkto_nr, auft_nr",
                                "SELECT pers_nr, saldo FROM {pers} ORDER BY pers_nr",
                                "SELECT auft_nr, status FROM {auftkopf} ORDER BY auft_nr",
                                "SELECT anfrage_nr, status FROM {auft} ORDER BY anfrage_nr",
                                "SELECT auft_nr, disp_nr, ebrutto FROM {fumakost} ORDER BY auft_nr, disp_nr",
                                "SELECT auft_nr, plan_nr, planstatus FROM {auftplan} ORDER BY auft_nr, plan_nr"})
            out += zeilenText(sql);
        return out;
    }
    int anzahl(const char *alias)
    {
        // A failed count becomes -1, which cannot be mistaken for an empty cursor.
        auto n = cur(alias).count();
        return n ? int(*n) : -1;
    }
};

TEST_P(Stapelbuchung, DieStagingCursorHabenDasLayoutIhrerTabelleUndWerdenErsetzt)
{
    for (const auto &[alias, tabelle] : {std::pair{vz::buch::stapelcursor::Disp, "auftdisp"},
                                         std::pair{vz::buch::stapelcursor::Pers, "auftpers"},
                                         std::pair{vz::buch::stapelcursor::Fuma, "auftfuma"},
                                         std::pair{vz::buch::stapelcursor::Arti, "auftarti"}}) {
        // The expected names come from the table definition itself, so the test follows a changed
        // dictionary. The lists are compared in order, which makes a field in the wrong place fail
        // as well as a missing one.
        const auto def = sitzung->tableDef(QString::fromLatin1(tabelle));
        ASSERT_TRUE(def);
        QStringList soll, ist;
        for (const FieldDef &f : def->fields)
            soll << f.name;
        for (const FieldDef &f : cur(alias).table().fields)
            ist << f.name;
        EXPECT_EQ(ist, soll) << alias;
    }
    stapelA1A2();
    // Proves that there is something to lose before the cursors are created again: the batch has
    // four person lines.
    EXPECT_EQ(anzahl(vz::buch::stapelcursor::Pers), 4);
    VZ_ASSERT_OK(vz::buch::buch_CursorCreate(*sitzung));
    for (const char *alias : {vz::buch::stapelcursor::Disp, vz::buch::stapelcursor::Pers, vz::buch::stapelcursor::Fuma,
                              vz::buch::stapelcursor::Arti})
        EXPECT_EQ(anzahl(alias), 0) << alias << ": a second create starts empty";
}

// The check over every staged row: the texts of all faulty rows (no blank
// between the number and "konnte") and the closing line; the completions
// stay whatever the outcome.
TEST_P(Stapelbuchung, DieKopfpruefungErgaenztUndNenntJedeFehlerhafteZeile)
{
    // stagen is a function and not a list of rows because the cursors are created anew for each
    // case; the staging has to happen after that, inside the loop.
    struct Fall {
        const char *name;
        const char *kost;
        std::function<void()> stagen;
        bool ok;
        const char *meldung;
    };
    // The cost centre cases compare kost as text: "1" and "90" demand one, "0" does not, and "95"
    // sorts after "90" and does not either. In the second case the unknown order X9 completes
    // nothing, so the activity stays empty and its message has no number in it. The good row
    // behind it does not rescue the batch.
    const QList<Fall> faelle{
        {"alles vom Auftrag ergänzt", "1", [&] { disp("A1", 1); }, true, ""},
        {"unbekannter Auftrag und ohne Tätigkeit, dahinter eine gute Zeile", "0",
         [&] {
             disp("X9", 1);
             disp("A1", 2);
         },
         false,
         "Der Auftrag X9konnte nicht gelesen werden!\nDie Tätigkeit konnte nicht gelesen werden!\n\n"
         "Der Stapel kann nicht gebucht werden!"},
        {"unbekannte Tätigkeit", "0", [&] { disp("A2", 1, R({{"aart_nr", "T7"}})); }, false,
         "Die Tätigkeit T7konnte nicht gelesen werden!\n\nDer Stapel kann nicht gebucht werden!"},
        {"Kostenstelle verlangt (kost 1)", "1", [&] { disp("A2", 1, R({{"aart_nr", "T1"}})); }, false,
         "Es muß eine Kostenstelle vorhanden sein! Kost = 1\nAuftrag: A2\n\nDer Stapel kann nicht gebucht werden!"},
        {"kost 90 verlangt sie noch", "90", [&] { disp("A2", 1, R({{"aart_nr", "T1"}})); }, false,
         "Es muß eine Kostenstelle vorhanden sein! Kost = 90\nAuftrag: A2\n\nDer Stapel kann nicht gebucht werden!"},
        {"kost 95 liegt als Text über 90", "95", [&] { disp("A2", 1, R({{"aart_nr", "T1"}})); }, true, ""},
        {"kost 0 verlangt keine", "0", [&] { disp("A2", 1, R({{"aart_nr", "T1"}})); }, true, ""},
        {"die Kostenstelle der Zeile genügt", "1", [&] { disp("A2", 1, R({{"aart_nr", "T1"}, {"kost_nr", "K7"}})); }, true,
         ""},
    };
    for (const Fall &f : faelle) {
        // Creates the staging anew so that faulty rows of the previous case cannot add their texts
        // to this one.
        VZ_ASSERT_OK(vz::buch::buch_CursorCreate(*sitzung));
        env.set(QStringLiteral("kost"), QString::fromLatin1(f.kost));
        f.stagen();
        const auto p = pruefen();
        // Asserts that the check ran. Whether the batch was accepted is the separate p->ok below,
        // and a refused batch is still a check that ran.
        ASSERT_TRUE(p.ok()) << f.name;
        EXPECT_EQ(p->ok, f.ok) << f.name;
        EXPECT_EQ(p->meldung.toStdString(), f.meldung) << f.name;
    }
    // the completions of the first case: every empty field from the order, the staged ones kept
    VZ_ASSERT_OK(vz::buch::buch_CursorCreate(*sitzung));
    disp("A1", 1);
    // Brings its own activity, cost centre, text and vehicle, while object, place, street and
    // request are left empty. The expected row therefore mixes T2, K2 and LKW1 with O1, 4, S1 and
    // 77 from the order.
    disp("A1", 2, R({{"aart_nr", "T2"}, {"kost_nr", "K2"}, {"text", "Eigener Text"}, {"fuma_nr", "LKW1"}, {"satzart", "F"}}));
    disp("X9", 3);
    // The batch as a whole is refused because of X9, so the test asks just whether the check ran
    // and then looks at the completed rows.
    ASSERT_TRUE(pruefen().ok());
    EXPECT_ZEILEN(zeilenText("SELECT auft_nr, disp_nr, aart_nr, kost_nr, obje_nr, orts_nr, stra_nr, text, satzart, fuma_nr, "
                         "anfrage_nr FROM {curBuchDisp} ORDER BY disp_nr"),
              (QStringList{QStringLiteral("A1|1|T1|K1|O1|4|S1|Straßenreinigung|F|LKW9|77"),
                           QStringLiteral("A1|2|T2|K2|O1|4|S1|Eigener Text|F|LKW1|77"),
                           QStringLiteral("X9|3||||0|||||0")}))
        << "staged values stay; an unknown order completes nothing";
}

TEST_P(Stapelbuchung, DieBuchungsperiodeMitIhrenGrenzen)
{
    // The lower bound comes from this setting and the upper one from vvdat in info, so the open
    // span is 1 to 20 March.
    env.set(QStringLiteral("buchungsperiode"), QDate(2026, 3, 1));
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {info} SET \"vvdat\" = ?"), {QDate(2026, 3, 20)})));
    const QString zu = QStringLiteral("Sie können nicht in abgeschlossene Perioden buchen !");
    // The text starts with a line break, also when it stands alone. That is what puts it on a line
    // of its own when it follows the other message.
    const QString vor = QStringLiteral("\nFür dieses Datum ist noch keine Vorverarbeitung (Sollzeitermittlung) durchgeführt worden!");
    // Both bounds belong to the open span: 1 and 20 March pass, 28 February and 21 March do not.
    // An empty date counts as lying in a closed period and gets that one message, not both.
    const QList<std::pair<QDate, QString>> faelle{{QDate(2026, 3, 1), QString()},     {QDate(2026, 3, 20), QString()},
                                                  {QDate(2026, 2, 28), zu},           {QDate(2026, 3, 21), vor},
                                                  {QDate(), zu}};
    for (const auto &[tag, meldung] : faelle) {
        const auto p = vz::buch::buch_PruefPeriode(*sitzung, tag);
        ASSERT_TRUE(p.ok());
        EXPECT_EQ(p->ok, meldung.isEmpty()) << tag.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(p->meldung.toStdString(), meldung.toStdString()) << tag.toString(Qt::ISODate).toStdString();
    }
    // both bounds failing stand one under the other
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {info} SET \"vvdat\" = ?"), {QDate(2026, 2, 1)})));
    // 15 February lies before the period's start on 1 March and after the preprocessing up to 1
    // February, so it breaks both bounds at once.
    const auto beide = vz::buch::buch_PruefPeriode(*sitzung, QDate(2026, 2, 15));
    ASSERT_TRUE(beide.ok());
    EXPECT_EQ(beide->meldung.toStdString(), (zu + vor).toStdString());
}

TEST_P(Stapelbuchung, JedeGestagteDispositionWirdGebucht)
{
    // Adds to the usual batch an order with neither person nor material, so the four dispositions
    // cover different mixes of lines.
    stapelA1A2();
    // a disposition with a vehicle line only
    disp("A3", 1, R({{"aart_nr", "T1"}}));
    fahrzeug("A3", 1, 1.0);
    ASSERT_TRUE(pruefen().ok());
    const auto r = buchen();
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    // The result lists the stored numbers in the order of staging. They equal the staged ones here
    // because the orders have no dispositions yet.
    EXPECT_EQ(r.dispositionen, (QList<std::pair<QString, int>>{{QStringLiteral("A1"), 1}, {QStringLiteral("A1"), 2},
                                                                {QStringLiteral("A2"), 1}, {QStringLiteral("A3"), 1}}))
        << "two dispositions of one order each get their own number";
    // The costs follow from the lines. A1/1: 1.5 hours of P1 at 40 give 60, and 1.5 vehicle hours
    // give 18. A1/2: one hour of P2 at 30 gives 30, and 2 units at 20 give 40. A2/1: two hours of
    // P2 give 60. A3/1: one vehicle hour gives 12.
    EXPECT_ZEILEN(zeilenText("SELECT auft_nr, disp_nr, auftstatus, user_name, aart_nr, kost_nr, dispvonuhr, dispanzstd, "
                         "fuma_nr, eperskostbg, efuhrkostbg, ematkostbg, efeskostbg, efrekostbg FROM {auftdisp} "
                         "ORDER BY auft_nr, disp_nr"),
              (QStringList{QStringLiteral("A1|1|5|Meier, Hans|T1|K1|07:00|2|LKW9|60|18|0|0|0"),
                           QStringLiteral("A1|2|5|Meier, Hans|T1|K1|10:00|1|LKW9|30|0|40|0|0"),
                           QStringLiteral("A2|1|5|Meier, Hans|T2|||0||60|0|0|0|0"),
                           QStringLiteral("A3|1|5|Meier, Hans|T1|||0||0|12|0|0|0")}))
        << "only a vehicle line: staff total 0";
    EXPECT_ZEILEN(zeilenText("SELECT auft_nr, disp_nr, pers_nr, lfd_nr, anzstd, estdsatz, vonuhr FROM {auftpers} "
                         "ORDER BY auft_nr, disp_nr, pers_nr, lfd_nr"),
              (QStringList{QStringLiteral("A1|1|P1|1|1|40|07:00"), QStringLiteral("A1|1|P1|2|0.5|40|08:30"),
                           QStringLiteral("A1|2|P2|1|1|30|10:00"), QStringLiteral("A2|1|P2|1|2|30|12:00")}))
        << "a line staged after another disposition's line is its own disposition's; both lines of P1 kept";
    // Attendance is kept in minutes under a key made from order and disposition number. P1's two
    // lines on A1/1, 1.0 and 0.5 hours, become one value of 90.
    EXPECT_ZEILEN(zeilenText("SELECT auft_nr, wert FROM {zeitwert} WHERE zkto_nr = '0100' ORDER BY pers_nr, auft_nr"),
              (QStringList{vz::buch::buchungsschluessel(QStringLiteral("A1"), 1).trimmed() + QStringLiteral("|90"),
                           vz::buch::buchungsschluessel(QStringLiteral("A1"), 2).trimmed() + QStringLiteral("|60"),
                           vz::buch::buchungsschluessel(QStringLiteral("A2"), 1).trimmed() + QStringLiteral("|120")}))
        << "a person's attendance on a disposition is the sum of their lines; no time value for A3";
    EXPECT_ZEILEN(zeilenText("SELECT auft_nr, disp_nr, fuma_nr, anzstd, km FROM {auftfuma} ORDER BY auft_nr"),
                  (QStringList{QStringLiteral("A1|1|LKW1|1.5|12"), QStringLiteral("A3|1|LKW1|1|12")}));
    // The ledger goes by the vehicle in the disposition's head and not by the vehicle lines. LKW9
    // gets 60 + 18 = 78 and 30 + 40 = 70, while A3 has an LKW1 line but no vehicle in its head and
    // so gets no row.
    EXPECT_ZEILEN(zeilenText("SELECT fuma_nr, auft_nr, disp_nr, ebrutto FROM {fumakost} ORDER BY auft_nr, disp_nr"),
              (QStringList{QStringLiteral("LKW9|A1|1|78"), QStringLiteral("LKW9|A1|2|70")}))
        << "a disposition on a vehicle (the second's from its order): one ledger row with the sum of its totals";
    EXPECT_ZEILEN(zeilenText("SELECT arti_nr, lort_nr, bestand FROM {artibest}"), QStringList{QStringLiteral("SAND|L1|8")});
    // A1 rises from 2 and A3 from 1; A2 already stood at 4 and stays there.
    EXPECT_ZEILEN(zeilenText("SELECT auft_nr, status FROM {auftkopf} ORDER BY auft_nr"),
              (QStringList{QStringLiteral("A1|4"), QStringLiteral("A2|4"), QStringLiteral("A3|4")}));
    // Two dispositions of A1 lead to the same request, which ends in state 6.
    EXPECT_ZEILEN(zeilenText("SELECT anfrage_nr, status FROM {auft}"), QStringList{QStringLiteral("77|6")});
    EXPECT_EQ(anzahl(vz::buch::stapelcursor::Disp), 4) << "the staging stays as staged";
}

TEST_P(Stapelbuchung, EinLeererStapelBuchtNichts)
{
    const QStringList vorher = stand();
    // No staged row is a success with an empty list, not a refusal, so a caller has to look at
    // dispositionen to learn whether anything was booked.
    const auto r = buchen();
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.dispositionen.isEmpty());
    EXPECT_ZEILEN(stand(), vorher);
}

// A refusal anywhere leaves every table as it was and the staging as staged;
// the retry books once.
TEST_P(Stapelbuchung, AllesOderNichts)
{
    // vorbereiten runs before the booking and may install a hook; inDerEbene is handed to the
    // booking and called inside its level. An empty function there means that the caller adds no
    // work.
    struct Fall {
        const char *name;
        std::function<void()> vorbereiten;
        std::function<vz::db::Status()> inDerEbene;
        const char *meldung; // empty: any
    };
    const QList<Fall> faelle{
        {"a line of the second disposition's number stored meanwhile (duplicate key)",
         [&] {
             // The flag is held by a shared pointer because the hook is stored as a copyable
             // function: all copies then see that it has fired. It fires at the first written
             // alias, while the booking is under way, and puts in the very key that P2's line of
             // A1/2 will need.
             setTestHook([this, einmal = std::make_shared<bool>(true)](const char *p) {
                 if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && *einmal) {
                     *einmal = false;
                     (void)sitzung->execute(Query(QStringLiteral(
                         "INSERT INTO {auftpers} (\"auft_nr\", \"disp_nr\", \"pers_nr\", \"lfd_nr\") VALUES ('A1', 2, 'P2', 1)")));
                 }
             });
         },
         {},
         ""},
        {"the last order gone after the first disposition was written",
         [&] {
             // The check has already accepted A2 when its order disappears. The booking must
             // therefore read the order again for itself, and by then it has rows of A1 to take
             // back.
             setTestHook([this, einmal = std::make_shared<bool>(true)](const char *p) {
                 if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && *einmal) {
                     *einmal = false;
                     (void)sitzung->execute(Query(QStringLiteral("DELETE FROM {auftkopf} WHERE \"auft_nr\" = 'A2'")));
                 }
             });
         },
         {},
         "Der Auftrag A2konnte nicht gelesen werden!"},
        {"the caller's work in the level closes the plan, then refuses", [] {},
         [this] {
             // The plan is really closed before the refusal, so the comparison of auftplan shows
             // that the caller's own writes are rolled back together with the booking. A failure
             // in closing it is passed on as it is.
             if (const vz::db::Status st = plan_StatErledigt(*sitzung, QStringLiteral("A1"), 5); !st)
                 return st;
             return vz::db::Status(vz::db::Error{0, QStringLiteral("Kopf schon gebucht"), {}, {}});
         },
         "Kopf schon gebucht"},
    };
    // Staged and checked once, outside the loop. The following bookings all use this one staging,
    // so it has to survive each refusal unchanged.
    stapelA1A2();
    ASSERT_TRUE(pruefen().ok());
    const QStringList vorher = stand();
    for (const Fall &f : faelle) {
        f.vorbereiten();
        vz::buch::Stapelbuchungsoptionen o;
        o.inDerEbene = f.inDerEbene;
        const auto r = buchen(o);
        // Removed before the checks, so that their own statements and the clean-up below run
        // without it.
        setTestHook({});
        EXPECT_FALSE(r.ok) << f.name;
        if (*f.meldung)
            EXPECT_EQ(r.meldung.toStdString(), f.meldung) << f.name;
        else
            EXPECT_FALSE(r.meldung.isEmpty()) << f.name;
        EXPECT_ZEILEN(stand(), vorher) << f.name << ": nothing written";
        EXPECT_EQ(anzahl(vz::buch::stapelcursor::Pers), 4) << f.name << ": the staging stays";
        // the row the hook put in (committed with nothing else) and the order it took away go again
        (void)sitzung->execute(Query(QStringLiteral("DELETE FROM {auftpers}")));
        // Puts the order back only if it is gone, since a second insert of A2 would be a
        // duplicate. The next case then starts with complete orders even if an expectation of this
        // one failed.
        if (zeilenText("SELECT COUNT(*) FROM {auftkopf} WHERE auft_nr = 'A2'") == QStringList{QStringLiteral("0")})
            zeilen("auftkopf", {R({{"auft_nr", "A2"}, {"status", 4}, {"wiesatz", 1}, {"text", "Schulhof"}})});
    }
    // The flag proves that the callback was really called; a successful booking alone would not
    // show it.
    bool gerufen = false;
    vz::buch::Stapelbuchungsoptionen o;
    o.inDerEbene = [&] {
        gerufen = true;
        return plan_StatErledigt(*sitzung, QStringLiteral("A1"), 5);
    };
    const auto r = buchen(o);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_TRUE(gerufen);
    EXPECT_ZEILEN(zeilenText("SELECT COUNT(*) FROM {auftdisp}"), QStringList{QStringLiteral("3")}) << "the retry books once";
    EXPECT_ZEILEN(zeilenText("SELECT COUNT(*) FROM {auftpers}"), QStringList{QStringLiteral("4")});
    EXPECT_ZEILEN(zeilenText("SELECT planstatus FROM {auftplan}"), QStringList{QStringLiteral("9")})
        << "the caller's work in the level commits with the booking";
}

TEST_P(Stapelbuchung, ArbeitErledigtNurFuerEinzelUndFremdauftraege)
{
    // One order for each reason to be left alone: D1 with kz set, B1 with rgart B, E3 in state 3.
    // E4 is the plain order in state 4 that may be marked, and it has a request of its own.
    zeilen("auftkopf", {R({{"auft_nr", "D1"}, {"status", 4}, {"kz", true}}), R({{"auft_nr", "B1"}, {"status", 4}, {"rgart", "B"}}),
                        R({{"auft_nr", "E3"}, {"status", 3}}), R({{"auft_nr", "E4"}, {"status", 4}, {"anfrage_nr", 88}, {"user_nr", "U1"}})});
    zeilen("auft", {R({{"anfrage_nr", 88}, {"status", 6}})});
    const QDate erledigt(2026, 3, 18);
    // The call succeeds for all five numbers, including the unknown NIXDA: an order that is not
    // marked is no error, so the caller cannot tell the difference from the status.
    for (const char *nr : {"D1", "B1", "E3", "NIXDA", "E4"})
        VZ_ASSERT_OK(vz::buch::buch_arb_erl(*sitzung, erledigt, QString::fromLatin1(nr), 5));
    EXPECT_ZEILEN(zeilenText("SELECT auft_nr, status, datarberl FROM {auftkopf} WHERE auft_nr IN ('D1', 'B1', 'E3', 'E4') "
                         "ORDER BY auft_nr"),
              (QStringList{QStringLiteral("B1|4|"), QStringLiteral("D1|4|"), QStringLiteral("E3|3|"),
                           QStringLiteral("E4|5|2026-03-18")}))
        << "standing, yard and closed orders stay; a missing one changes nothing";
    // The request of E4 goes from 6 to 9. Request 77 belongs to A1, which was not in the list, and
    // keeps its 2.
    EXPECT_ZEILEN(zeilenText("SELECT anfrage_nr, status FROM {auft} ORDER BY anfrage_nr"),
              (QStringList{QStringLiteral("77|2"), QStringLiteral("88|9")}));
}

// The web database (the loopback MariaDB) hears of a batch only after its
// commit: a refused booking sends nothing; a booking of two dispositions of
// the order sends the request's new state once. The order's web row of the
// work-done marking waits for the commit of the caller's level as well.
TEST_P(Stapelbuchung, DieWebdatenbankErfaehrtNurVomCommit)
{
    VAZIDO_REQUIRE_MARIADB();
    // Starts the web side with request 77 in state 2, like the local auft row.
    const auto web = vz::test::mariaDbAnfragetabelle({{77, QStringLiteral("A1"), 2}});
    ASSERT_EQ(web.exitCode, 0) << web.output.toStdString();
    // The web copy of the order table is built from the local definition, so both have the same
    // fields, and it holds the order E4 that is marked further down.
    const auto kopfDef = sitzung->tableDef(QStringLiteral("auftkopf"));
    ASSERT_TRUE(kopfDef);
    ASSERT_TRUE(vz::test::mariaDbWebTabelle(*kopfDef, {QStringLiteral("E4")}));
    env.set(QStringLiteral("webauftrag"), QStringLiteral("1"));
    env.set(QStringLiteral("mobil"), QStringLiteral("1"));
    env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->dsn);
    // Counter and state in one text, so that "1|6" tells a single message from several with the
    // same state.
    const auto anfrage = [] {
        return vz::test::mariaDbColumn(QStringLiteral("SELECT n FROM zaehler")).value(0) + u'|'
               + vz::test::mariaDbColumn(QStringLiteral("SELECT status FROM auft WHERE anfrage_nr = 77")).value(0);
    };
    stapelA1A2();
    ASSERT_TRUE(pruefen().ok());
    vz::buch::Stapelbuchungsoptionen nein;
    // Called while the booking's level is open, it looks at the web database from inside and then
    // refuses. An early message would be caught here even if it were taken back later.
    nein.inDerEbene = [&] {
        EXPECT_EQ(anfrage().toStdString(), "0|2") << "nothing while the level is open";
        return vz::db::Status(vz::db::Error{0, QStringLiteral("abgelehnt"), {}, {}});
    };
    EXPECT_FALSE(buchen(nein).ok);
    EXPECT_EQ(anfrage().toStdString(), "0|2") << "refused: nothing sent";
    const auto r = buchen();
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(anfrage().toStdString(), "1|6") << "sent once for the batch, after the commit";

    zeilen("auftkopf", {R({{"auft_nr", "E4"}, {"status", 4}})});
    const auto webStatus = [] {
        return vz::test::mariaDbColumn(QStringLiteral("SELECT status FROM auftkopf WHERE auft_nr = 'E4'")).value(0);
    };
    // The starting value is read and not assumed, because what matters below is that it does not
    // change.
    const QString vorher = webStatus();
    {
        // An outer level opened by the caller: the marking inside it succeeds, yet it is not final
        // until this level commits. Giving it up must also drop the waiting message to the web
        // database.
        vz::db::Transaction aussen(*sitzung);
        VZ_ASSERT_OK(vz::buch::buch_arb_erl(*sitzung, kTag, QStringLiteral("E4")));
        EXPECT_EQ(webStatus(), vorher) << "not inside the caller's level";
        aussen.abandon();
    }
    // Discards what the marking may have left pending in the cursor, so the repeat below starts
    // from the stored order and not from a change that was rolled back.
    sitzung->abandonChanges({QStringLiteral("auftkopf")});
    EXPECT_EQ(webStatus(), vorher) << "the caller's level rolled back: nothing sent";
    // The same call without an outer level commits by itself, and the message goes out with that
    // commit.
    VZ_ASSERT_OK(vz::buch::buch_arb_erl(*sitzung, kTag, QStringLiteral("E4")));
    EXPECT_EQ(webStatus().toStdString(), "5") << "the order's row after the commit";
}

// Two workstations book a batch of the same person at once: both
// dispositions are written with their own numbers, and the person's day and
// balance count both (each save computes them under the person's lock from
// what is stored then).
TEST_P(Stapelbuchung, ZweiStapelEinerPersonEndenMitBeidenSalden)
{
    // The accounts are set up just for the tests that look at balances. SALDO is the sum of its
    // movements, here attendance alone, so without a target time the balance equals the minutes
    // worked.
    zeilen("zkto", {konto("0100", "Anwesend"), konto("SALDO", "Saldo"), konto("GLSALDO", "Gleitzeitsaldo")});
    zeilen("zktosumm", {R({{"zkto_nr", "SALDO"}, {"beweg", "+0100"}})});
    // The role name selects kindStapelBuchen in both child processes; engine and folder lead them
    // to this test's database.
    vz::test::mtKinderLaufen(QStringLiteral("stapelbuchung"), 2, engine(), folder());
    // Both children staged number 1, so two different stored numbers prove that the second booking
    // saw the first one's.
    EXPECT_ZEILEN(zeilenText("SELECT COUNT(DISTINCT disp_nr) FROM {auftdisp} WHERE auft_nr = 'A1'"),
                  QStringList{QStringLiteral("2")});
    // 60 minutes from the first child and 120 from the second. A booking computed from a day read
    // too early would leave 60 or 120 in the balance.
    EXPECT_ZEILEN(zeilenText("SELECT zkto_nr, SUM(wert) FROM {zeitwert} WHERE pers_nr = 'P1' AND zkto_nr IN ('0100', 'SALDO') "
                             "GROUP BY zkto_nr ORDER BY zkto_nr"),
                  (QStringList{QStringLiteral("0100|180"), QStringLiteral("SALDO|180")}))
        << "the day's balance row holds both bookings";
    EXPECT_ZEILEN(zeilenText("SELECT saldo FROM {pers} WHERE pers_nr = 'P1'"), QStringList{QStringLiteral("180")});
}

// A person in several dispositions of one batch: the later ones are staged from the person's day as the batch
// wrote it (not read again), and the time values and balance end as when each disposition is booked as a batch of
// its own, which reads the stored day each time.
TEST_P(Stapelbuchung, EinePersonInMehrerenDispositionenWieJedeFuerSich)
{
    zeilen("zkto", {konto("0100", "Anwesend"), konto("1200", "Soll"), konto("SALDO", "Saldo"), konto("PAUSE", "Pause")});
    // The balance adds attendance and subtracts the target, one movement per line of the field.
    zeilen("zktosumm", {R({{"zkto_nr", "SALDO"}, {"beweg", "+0100\r\n-1200"}})});
    // Gives both runs the same start: 150 minutes of target and 150 of missing time. The
    // dispositions are deleted too, so the numbers start at 1 again and the keys in zeitwert can
    // be compared. The balance in pers is not reset, so equal results also require that a booking
    // sets it anew and does not add to it.
    const auto tagAnfang = [&] {
        for (const char *t : {"zeitwert", "auftdisp", "auftpers"})
            VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("DELETE FROM {%1}").arg(QLatin1String(t)))));
        zeilen("zeitwert", {R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "1200"}, {"wert", 150.0}}),
                            R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "0301"}, {"wert", 150.0}})});
    };
    const auto stagen = [&](int n) {
        // Number 1 runs from 07:00 to 08:00, number 2 from 08:00 and number 3 from 09:00, an hour
        // each without overlap. The hour is padded to two digits.
        const QString von = QStringLiteral("%1:00").arg(6 + n, 2, 10, QLatin1Char('0'));
        const QString bis = QStringLiteral("%1:00").arg(7 + n, 2, 10, QLatin1Char('0'));
        disp("A2", n, R({{"aart_nr", "T2"}}));
        person("A2", n, "P1", 1, 1.0, von.toLatin1().constData(), bis.toLatin1().constData());
    };
    // Reads the values without their record order, sorted by account and key, and puts the
    // person's balance last.
    const auto gebucht = [&] {
        return zeilenText("SELECT zkto_nr, auft_nr, wert, betrag FROM {zeitwert} WHERE pers_nr = 'P1' "
                          "ORDER BY zkto_nr, auft_nr")
               + zeilenText("SELECT saldo FROM {pers} WHERE pers_nr = 'P1'");
    };

    tagAnfang();
    for (int n = 1; n <= 3; ++n)
        stagen(n);
    ASSERT_TRUE(pruefen().ok());
    const auto zusammen = buchen();
    ASSERT_TRUE(zusammen.ok) << zusammen.meldung.toStdString();
    // Kept as text, because the second run deletes the rows it was read from.
    const QStringList inEinemStapel = gebucht();

    tagAnfang();
    for (int n = 1; n <= 3; ++n) {
        // A booking leaves its staging in place, so without new cursors the second pass would book
        // the first disposition again.
        VZ_ASSERT_OK(vz::buch::buch_CursorCreate(*sitzung));
        stagen(n);
        ASSERT_TRUE(pruefen().ok());
        const auto r = buchen();
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    }
    EXPECT_ZEILEN(inEinemStapel, gebucht());
    // 180 minutes worked against 150 target: the missing time gone, the balance 30
    EXPECT_TRUE(inEinemStapel.contains(QStringLiteral("SALDO||30|0"))) << inEinemStapel.join(u'\n').toStdString();
    // The row of the missing time stays and its value drops to 0; it is not deleted.
    EXPECT_TRUE(inEinemStapel.contains(QStringLiteral("0301||0|0"))) << inEinemStapel.join(u'\n').toStdString();
}

// Each further disposition of a batch costs only its own statements: the tables the writer works on under their
// fixed names are opened once for the booking (not per disposition, where the caller has not opened them), and
// under a freshly drawn number with nothing stored the ledger row and the replaced material lines are not sought.
TEST_P(Stapelbuchung, EineWeitereDispositionKostetNurIhreEigenenAnweisungen)
{
    // Stages equal dispositions of A3, each with one person, vehicle and material line, so that
    // each further one costs the same. The half hours start on successive hours and do not
    // overlap.
    const auto stapeln = [&](int anzahl) {
        VZ_ASSERT_OK(vz::buch::buch_CursorCreate(*sitzung));
        for (int n = 1; n <= anzahl; ++n) {
            const QString von = QStringLiteral("%1:00").arg(6 + n, 2, 10, QLatin1Char('0'));
            const QString bis = QStringLiteral("%1:30").arg(6 + n, 2, 10, QLatin1Char('0'));
            disp("A3", n, R({{"aart_nr", "T1"}}));
            person("A3", n, "P1", 1, 0.5, von.toLatin1().constData(), bis.toLatin1().constData());
            fahrzeug("A3", n, 0.5);
            material("A3", n, 0.1);
        }
    };
    struct Zaehlung {
        quint64 alle = 0;
        int tabellenLesen = 0; // rows of the fixed tables read through a cursor
    };
    const auto buchenUndZaehlen = [&](vz::buch::Stapelbuchungsoptionen o) {
        Zaehlung z;
        // Counts the reads of rows through a cursor, which begin with the record number column.
        // Other statements on the same tables do not match and count towards the total alone.
        setStatementRecorder([&z](const RecordedStatement &a) {
            if (a.sql.startsWith(QLatin1String("SELECT \"vz_recno\""))
                && (a.sql.contains(QLatin1String("FROM \"fumakost\"")) || a.sql.contains(QLatin1String("FROM \"auftdisp\""))
                    || a.sql.contains(QLatin1String("FROM \"zeitwert\""))))
                ++z.tabellenLesen;
        });
        // The connection's counter runs on, so the cost of the booking is the difference. Staging
        // has happened before this point and is not part of it.
        const quint64 vorher = sitzung->connection().statementCount();
        const auto r = buchen(o);
        z.alle = sitzung->connection().statementCount() - vorher;
        // The recorder refers to the local z, so it must be gone before this function returns.
        setStatementRecorder({});
        EXPECT_TRUE(r.ok) << r.meldung.toStdString();
        return z;
    };
    // Replacing the material lines could need an extra search per disposition; both settings have
    // to stay within the same bound.
    for (const bool festpreiszeilen : {false, true}) {
        SCOPED_TRACE(festpreiszeilen ? "with fixed-price lines replaced" : "without");
        vz::buch::Stapelbuchungsoptionen o;
        o.festpreiszeilen = festpreiszeilen;
        stapeln(1);
        const Zaehlung eine = buchenUndZaehlen(o);
        constexpr int kWeitere = 4;
        stapeln(1 + kWeitere);
        const Zaehlung fuenf = buchenUndZaehlen(o);
        // What a booking costs once cancels out in the difference. With 40 statements for one
        // disposition and 112 for five, each further one would cost (112 - 40) / 4 = 18.
        const double je = double(fuenf.alle - eine.alle) / kWeitere;
        // a savepoint pair, the number, the order, what is stored under the number, the five inserts and the
        // stock movement (on PostgreSQL with the savepoints of its statements)
        EXPECT_LE(je, GetParam() == Engine::Sqlite ? 18.0 : 26.0)
            << eine.alle << " statements for one disposition, " << fuenf.alle << " for five";
        // Five dispositions may read these tables no more often than one does. A reopening per
        // disposition would show here even if the total stayed within its bound.
        EXPECT_LE(fuenf.tabellenLesen, eine.tabellenLesen)
            << "the ledger rows, dispositions and time values are read as the booking opens them, not per disposition";
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Stapelbuchung, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
