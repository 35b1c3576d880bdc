// Forming mobile batches on both engines: the groups of device, user and day,
// an open head reused, later lines of a corrected or booked day, devices
// without a register row or a person, lines that do not read, one level for
// all, two workstations at once; and removing or restoring a batch's
// correction copies.

#include "platform/core/clock.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "programs/stapelutil/stapelbildung.h"
#include "tests/programs/gldatentest.h"
#include "tests/support/gleichzeitig.h"

#include <QTextStream>

using namespace vz::db;
using vz::stap::Generation;

namespace {

// Checks the forming and clearing of mobile batches against real tables, on SQLite and on
// PostgreSQL. A test fills the mob tables with rows, many of them built by zeile and kopf, calls
// neuestapel, stapelkopfLesen or loeschen_korrfiles, and compares what is then in the tables as
// joined text from koepfe, nummern or text. Tests that run both generations share one database
// between the passes, so each pass must start with leeren. The test with two workstations starts
// child processes that run kindBildet and print the batch numbers they drew.
const QDate kMo(2026, 3, 16);
const QDate kDi(2026, 3, 17);
const QDate kMi(2026, 3, 18);

QDateTime um(const QDate &tag, int stunde, int minute = 0)
{
    return QDateTime(tag, QTime(stunde, minute));
}

// Builds a captured work line. The batch field of a line is text of six digits such as "000007",
// and the empty default stands for a line not yet in a batch. Every line starts with order A1; a
// test that must tell lines apart puts another number over it.
RowValues zeile(const char *unit, const char *user, const QDate &tag, const QDateTime &ts, const char *stapel = "")
{
    RowValues r{{QStringLiteral("unit_nr"), QString::fromLatin1(unit)},
                {QStringLiteral("username"), QString::fromLatin1(user)},
                {QStringLiteral("dispdat"), tag},
                {QStringLiteral("stapel"), QString::fromLatin1(stapel)},
                {QStringLiteral("auft_nr"), QStringLiteral("A1")}};
    // An invalid time stamp leaves the column out of the row altogether, which is how a test gets
    // a line whose time does not read.
    if (ts.isValid())
        r.insert(QStringLiteral("disp_ts"), ts);
    return r;
}

// Builds a batch head. Here the number is an integer, so head 7 belongs to the lines marked
// "000007". The description starts with the day as dd.MM.yyyy, exactly ten characters, which is
// the part stapelkopfLesen falls back on when `dispdat` is missing.
RowValues kopf(int stapel, const char *status, const char *unit, const char *user, const QDate &tag)
{
    return {{QStringLiteral("stapel"), stapel},
            {QStringLiteral("status"), QString::fromLatin1(status)},
            {QStringLiteral("unit_nr"), QString::fromLatin1(unit)},
            {QStringLiteral("username"), QString::fromLatin1(user)},
            {QStringLiteral("dispdat"), tag},
            {QStringLiteral("bez"), tag.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - Gerät")}};
}

QString generationName(Generation g)
{
    return g == Generation::Aelter ? QStringLiteral("älter") : QStringLiteral("neuer");
}

// The fixture runs once per engine. Its helpers write through table definitions and read back in a
// fixed order, so one expected list serves both engines.
class Stapelbildung : public vz::test::GlDatenTest {
protected:
    const char *dictionary() const override
    {
        // The text is static because only a pointer into it is returned; with a local byte array
        // the pointer would dangle after the return.
        static const QByteArray text = vz::test::dictionaryTables(
            {"mob_scan", "mob_disp", "mob_unit", "mob_pers", "mob_fuma", "mob_arti", "mob_zeit", "mob_stapel_korr",
             "mob_disp_korr", "mob_pers_korr", "mob_fuma_korr", "mob_arti_korr", "mob_zeit_korr", "pers"});
        return text.constData();
    }

    void SetUp() override
    {
        GlDatenTest::SetUp();
        // A skip or fatal failure in the base class only ends the base SetUp, not this one, so it
        // has to be asked for before a session is fetched.
        if (IsSkipped() || HasFatalFailure())
            return;
        sitzung = &current();
    }

    // Inserts rows in the order given, which the readers sorted by "vz_recno" rely on. A failed
    // ASSERT leaves only this helper; the calling test runs on and is still reported as failed.
    void zeilen(const char *tabelle, const QList<RowValues> &rows)
    {
        const auto def = sitzung->tableDef(QString::fromLatin1(tabelle));
        ASSERT_TRUE(def) << tabelle;
        VZ_ASSERT_OK(insertRows(database(), *def, rows));
    }

    // The register: G1 of person P1 (works W1), G2 of P2 (works W2), G3
    // without a person, G4 of a person not in `pers`.
    void register_()
    {
        // The value in "ogr3" is what the heads are expected to show as "firm_nr", so a batch of
        // G1 ends in W1 and one of G2 in W2.
        zeilen("pers", {{{QStringLiteral("pers_nr"), QStringLiteral("P1")}, {QStringLiteral("ogr3"), QStringLiteral("W1")}},
                        {{QStringLiteral("pers_nr"), QStringLiteral("P2")}, {QStringLiteral("ogr3"), QStringLiteral("W2")}}});
        const auto geraet = [](const char *nr, const char *bez, const char *pers, const char *team) {
            return RowValues{{QStringLiteral("unit_nr"), QString::fromLatin1(nr)},
                             {QStringLiteral("bez"), QString::fromUtf8(bez)},
                             {QStringLiteral("pers_nr"), QString::fromLatin1(pers)},
                             {QStringLiteral("teamp_nr"), QString::fromLatin1(team)}};
        };
        // The blank after "Handy Kolonne 1" is needed: the heads are expected to carry the name
        // without it, which shows the trimming.
        zeilen("mob_unit", {geraet("G1", "Handy Kolonne 1 ", "P1", "T1"), geraet("G2", "PDA Hof", "P2", "T2"),
                            geraet("G3", "Ersatzgerät", "", ""), geraet("G4", "Leihgerät", "P9", "T4")});
    }

    // Rows of a statement, values joined by "|" (texts trimmed).
    QStringList text(const QString &sql)
    {
        QStringList out;
        // A failed statement is recorded as a test failure and gives an empty list, so a caller
        // that expects an empty list cannot pass on a broken query.
        auto r = sitzung->query(Query(sql));
        EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().text.toStdString());
        if (r)
            for (const auto &z : r->rows) {
                QStringList teile;
                // Dates come out as 2026-03-16, all other values as trimmed text. NULL and blank
                // text therefore both give an empty part, as in "<<fehlt>>||<<fehlt>>" for a head
                // without a team.
                for (const QVariant &v : z)
                    teile.append(v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                                : v.toString().trimmed());
                out.append(teile.join(u'|'));
            }
        return out;
    }
    QStringList koepfe()
    {
        return text(QStringLiteral("SELECT \"stapel\", \"status\", \"unit_nr\", \"username\", \"bez\", \"dispdat\", "
                                   "\"pers_nr\", \"teamp_nr\", \"firm_nr\" FROM {mob_scan} ORDER BY \"stapel\""));
    }
    // Each line as time stamp "dd. HH:mm", user and batch field.
    QStringList nummern()
    {
        // A line of G1, anna and 16 March in batch 7 reads "G1 anna 16. [000007]"; an empty user
        // leaves two blanks, as in "G1  16. []". Sorting by record number keeps the order of
        // insertion, so expected lists follow the order in which the test wrote its lines.
        QStringList out;
        auto r = sitzung->query(Query(QStringLiteral("SELECT \"unit_nr\", \"username\", \"dispdat\", \"stapel\" FROM "
                                                     "{mob_disp} ORDER BY \"vz_recno\"")));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows)
                out.append(QStringLiteral("%1 %2 %3 [%4]")
                               .arg(z[0].toString().trimmed(), z[1].toString().trimmed(),
                                    z[2].toDate().toString(QStringLiteral("dd.")), z[3].toString().trimmed()));
        return out;
    }
    // The mob tables emptied, for a second generation in one test.
    void leeren()
    {
        // A table that a looping test fills has to be in this list, or the second generation meets
        // the rows of the first. The tests also expect batch numbers to start at 1 again after
        // this.
        for (const char *t : {"mob_scan", "mob_disp", "mob_unit", "pers", "mob_stapel_korr", "mob_disp_korr",
                              "mob_pers_korr", "mob_fuma_korr", "mob_arti_korr", "mob_zeit_korr", "mob_pers",
                              "mob_zeit"}) {
            auto n = sitzung->execute(Query(QStringLiteral("DELETE FROM {%1}").arg(QLatin1String(t))));
            ASSERT_TRUE(n.ok()) << t;
        }
    }

    // Points to the session of the base class and is not freed here; it stays null when SetUp
    // returns early.
    Session *sitzung = nullptr;
};

// Six lines give four heads: the 07:00 and 09:00 lines of G1, anna and Monday share batch 1,
// another day or another user opens a new one, and X9 gets none. The head keeps the spelling "g2"
// of the line although its name and person come from the register row G2.
TEST_P(Stapelbildung, EinStapelJeGeraetBenutzerUndTag)
{
    for (const Generation g : {Generation::Aelter, Generation::Neuer}) {
        SCOPED_TRACE(generationName(g).toStdString());
        // The tables are emptied first and the register written after, because leeren clears
        // `mob_unit` and `pers` too.
        leeren();
        register_();
        zeilen("mob_disp", {zeile("G1", "anna", kMo, um(kMo, 7)), zeile("G1", "anna", kDi, um(kDi, 7)),
                            zeile("G1", "bert", kMo, um(kMo, 8)), zeile("G1", "anna", kMo, um(kMo, 9)),
                            zeile("g2", "carl", kMi, um(kMi, 7)), zeile("X9", "dora", kMo, um(kMo, 7))});

        auto erg = vz::stap::neuestapel(*sitzung, g);
        ASSERT_TRUE(erg.ok()) << erg.error().text.toStdString();
        EXPECT_TRUE(erg->gefunden);
        // The size is asserted before any element is read, since an index beyond the end would
        // abort the whole run instead of failing one test.
        ASSERT_EQ(erg->stapel.size(), 4);
        EXPECT_TRUE(erg->stapel[0].neu);
        EXPECT_EQ(erg->stapel[0].zeilen, 2);
        EXPECT_EQ(koepfe(), (QStringList{
                                "1|K|G1|anna|16.03.2026 - Handy Kolonne 1|2026-03-16|P1|T1|W1",
                                "2|K|G1|anna|17.03.2026 - Handy Kolonne 1|2026-03-17|P1|T1|W1",
                                "3|K|G1|bert|16.03.2026 - Handy Kolonne 1|2026-03-16|P1|T1|W1",
                                "4|K|g2|carl|18.03.2026 - PDA Hof|2026-03-18|P2|T2|W2",
                            }))
            << "the device compared in upper case; the register's name trimmed";
        EXPECT_EQ(nummern(), (QStringList{"G1 anna 16. [000001]", "G1 anna 17. [000002]", "G1 bert 16. [000003]",
                                          "G1 anna 16. [000001]", "g2 carl 18. [000004]", "X9 dora 16. []"}))
            << "a device not in the register waits unassigned";
        // One distinct value over four heads shows that a run stamps all its heads with the same
        // moment. The exact comparison below needs a clock that stands still between the forming
        // and the check.
        auto ts = sitzung->query(Query(QStringLiteral("SELECT DISTINCT \"import_ts\" FROM {mob_scan}")));
        ASSERT_TRUE(ts.ok());
        ASSERT_EQ(ts->rows.size(), 1);
        EXPECT_EQ(ts->rows.front().front().toDateTime(), vz::Clock::now()) << "the moment of forming";

        // a second run finds nothing (the X9 line still has no device)
        auto zweiter = vz::stap::neuestapel(*sitzung, g);
        ASSERT_TRUE(zweiter.ok());
        EXPECT_FALSE(zweiter->gefunden);
        // The count of heads is still four, so the waiting X9 line neither opens a batch nor makes
        // the run report a find.
        EXPECT_EQ(koepfe().size(), 4);
    }
}

// An open head takes later lines of its day; a corrected or booked day gets a
// new batch for its later lines, and the lines of the earlier batch keep their
// number.
TEST_P(Stapelbildung, OffenerKopfWeiterGenutztSpaetereZeilenGeschlossenerTageNeu)
{
    for (const Generation g : {Generation::Aelter, Generation::Neuer}) {
        SCOPED_TRACE(generationName(g).toStdString());
        leeren();
        register_();
        // Anna has an open head for Monday, a corrected one for Tuesday and a booked one for
        // Wednesday. Bert's head 12 holds the highest number, so new batches must continue with
        // 13, not with 10.
        zeilen("mob_scan", {kopf(7, "K", "G1", "anna", kMo), kopf(8, "C", "G1", "anna", kDi),
                            kopf(9, "B", "G1", "anna", kMi), kopf(12, "K", "G1", "bert", kMo)});
        RowValues gebucht = zeile("G1", "anna", kMi, um(kMi, 7), "000009");
        gebucht.insert(QStringLiteral("gebucht"), true);
        zeilen("mob_disp", {zeile("G1", "anna", kMo, um(kMo, 7), "000007"), zeile("G1", "anna", kDi, um(kDi, 7), "000008"),
                            gebucht, zeile("G1", "anna", kMo, um(kMo, 12)), zeile("G1", "anna", kDi, um(kDi, 12)),
                            zeile("G1", "anna", kMi, um(kMi, 12)), zeile("G1", "anna", kMi, um(kMi, 13))});

        auto erg = vz::stap::neuestapel(*sitzung, g);
        ASSERT_TRUE(erg.ok()) << erg.error().text.toStdString();
        // The first three lines keep their numbers. Of the later ones, Monday's joins the open
        // batch 7, Tuesday's opens 13, and both of Wednesday's share 14.
        EXPECT_EQ(nummern(), (QStringList{"G1 anna 16. [000007]", "G1 anna 17. [000008]", "G1 anna 18. [000009]",
                                          "G1 anna 16. [000007]", "G1 anna 17. [000013]", "G1 anna 18. [000014]",
                                          "G1 anna 18. [000014]"}));
        const QStringList k = koepfe();
        ASSERT_EQ(k.size(), 6);
        EXPECT_TRUE(k[4].startsWith(QStringLiteral("13|K|G1|anna|17.03.2026 - ")));
        EXPECT_TRUE(k[5].startsWith(QStringLiteral("14|K|G1|anna|18.03.2026 - ")));
        // The result lists the reused batch 7 as well as the two new ones; `neu` tells them apart.
        ASSERT_EQ(erg->stapel.size(), 3);
        EXPECT_FALSE(erg->stapel[0].neu);
        EXPECT_EQ(erg->stapel[0].stapel, 7);
    }
}

// A device without a person, or with one not in `pers`: the newer form gives
// the head "F" (a person is assigned first) and takes later lines into it; the
// older knows no "F".
TEST_P(Stapelbildung, GeraetOhnePerson)
{
    struct Fall {
        Generation generation;
        QStringList koepfe;
    };
    // G3 has no person, so person and firm both show the missing mark. G4 keeps its P9 and lacks
    // only the firm, because that is looked up in `pers`. The two generations differ in nothing
    // but the status.
    const QList<Fall> faelle{
        {Generation::Aelter,
         {"1|K|G3|eva|16.03.2026 - Ersatzgerät|2026-03-16|<<fehlt>>||<<fehlt>>",
          "2|K|G4|finn|16.03.2026 - Leihgerät|2026-03-16|P9|T4|<<fehlt>>"}},
        {Generation::Neuer,
         {"1|F|G3|eva|16.03.2026 - Ersatzgerät|2026-03-16|<<fehlt>>||<<fehlt>>",
          "2|F|G4|finn|16.03.2026 - Leihgerät|2026-03-16|P9|T4|<<fehlt>>"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(generationName(f.generation).toStdString());
        leeren();
        register_();
        zeilen("mob_disp", {zeile("G3", "eva", kMo, um(kMo, 7)), zeile("G4", "finn", kMo, um(kMo, 7))});
        auto erg = vz::stap::neuestapel(*sitzung, f.generation);
        ASSERT_TRUE(erg.ok()) << erg.error().text.toStdString();
        EXPECT_EQ(koepfe(), f.koepfe);

        // The line of 15:00 has the same device, user and day as batch 1. In the newer form that
        // head has status "F", so this shows that "F" counts as open as well as "K".
        zeilen("mob_disp", {zeile("G3", "eva", kMo, um(kMo, 15))});
        auto spaeter = vz::stap::neuestapel(*sitzung, f.generation);
        ASSERT_TRUE(spaeter.ok());
        EXPECT_EQ(koepfe().size(), 2) << "the open head takes the later line";
        EXPECT_EQ(nummern().last(), QStringLiteral("G3 eva 16. [000001]"));
    }
}

// Lines whose user or time stamp does not read: their group is left out with
// one line in the log book, the other groups are formed.
TEST_P(Stapelbildung, UnlesbareZeilenBleibenUndStehenImLogbuch)
{
    register_();
    // Three groups: G1 with an empty user, G1 with anna, and G2 with carl. Anna's first line reads
    // well, but her second has no time stamp, and that one line holds back both.
    zeilen("mob_disp", {zeile("G1", "", kMo, um(kMo, 7)), zeile("G1", "anna", kMo, um(kMo, 7)),
                        zeile("G1", "anna", kMo, QDateTime()), zeile("G2", "carl", kMo, um(kMo, 7))});
    auto erg = vz::stap::neuestapel(*sitzung, Generation::Neuer);
    ASSERT_TRUE(erg.ok()) << erg.error().text.toStdString();
    EXPECT_TRUE(erg->gefunden);
    // G2 gets number 1, so groups that are left out use up no number.
    ASSERT_EQ(erg->stapel.size(), 1);
    EXPECT_EQ(erg->stapel[0].unit_nr, QStringLiteral("G2"));
    EXPECT_EQ(nummern(), (QStringList{"G1  16. []", "G1 anna 16. []", "G1 anna 16. []", "G2 carl 16. [000001]"}));
    const QStringList log = logbook();
    // There is one entry per group, not per line: anna's entry speaks of two lines although only
    // one of them is unreadable.
    ASSERT_EQ(log.size(), 2) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log[0].endsWith(QStringLiteral(
        "Mobile Buchungsstapel: 1 Zeile(n) des Geräts G1, Benutzer \"\", Tag 16.03.2026 nicht in einen Stapel "
        "übernommen: Benutzer oder Zeitstempel von 1 Zeile(n) nicht lesbar.")))
        << log[0].toStdString();
    EXPECT_TRUE(log[1].contains(QStringLiteral("2 Zeile(n) des Geräts G1, Benutzer \"anna\"")));
}

// Heads and numbers are written in one level: a refused line update leaves no
// head behind.
TEST_P(Stapelbildung, EineEbeneFuerKoepfeUndZeilen)
{
    register_();
    zeilen("mob_disp", {zeile("G1", "anna", kMo, um(kMo, 7)), zeile("G2", "carl", kMo, um(kMo, 7))});
    // Only updates of `mob_disp` are refused, so inserting heads into `mob_scan` stays possible.
    // If heads were written in a level of their own, they would remain here without lines.
    ablehnen(QStringLiteral("mob_disp"), QStringLiteral("UPDATE"));
    auto erg = vz::stap::neuestapel(*sitzung, Generation::Aelter);
    EXPECT_FALSE(erg.ok());
    EXPECT_TRUE(koepfe().isEmpty());
    EXPECT_EQ(nummern(), (QStringList{"G1 anna 16. []", "G2 carl 16. []"}));
    ablehnenBeenden();
    // The second run starts at 1 again, so the failed run has used up no number either.
    auto danach = vz::stap::neuestapel(*sitzung, Generation::Aelter);
    ASSERT_TRUE(danach.ok());
    EXPECT_EQ(nummern(), (QStringList{"G1 anna 16. [000001]", "G2 carl 16. [000002]"}));
}

// The key of a batch from its head: the day from `dispdat`, else from the
// first ten characters of the description.
TEST_P(Stapelbildung, KopfDesStapelsGelesen)
{
    RowValues ohneTag = kopf(12, "C", "G1", "bert", kDi);
    ohneTag.remove(QStringLiteral("dispdat"));
    // Head 120 begins with the digits of 12, so a lookup that compared only the start of the
    // number could pick the wrong head.
    zeilen("mob_scan", {kopf(7, "K", "G1", "anna", kMo), ohneTag, kopf(120, "K", "G2", "carl", kMi)});
    struct Fall {
        qint64 stapel;
        bool gefunden;
        QString unit, user;
        QDate tag;
    };
    // Number 13 has no head: the call still succeeds and returns an empty value, which is
    // different from a database error. Batch 12 must get its Tuesday from "17.03.2026" in the
    // description.
    const QList<Fall> faelle{{7, true, "G1", "anna", kMo}, {12, true, "G1", "bert", kDi}, {13, false, {}, {}, {}}};
    for (const Fall &f : faelle) {
        auto k = vz::stap::stapelkopfLesen(*sitzung, f.stapel);
        ASSERT_TRUE(k.ok()) << f.stapel;
        ASSERT_EQ(k->has_value(), f.gefunden) << f.stapel;
        // An empty result must not be dereferenced, so the comparison of the fields ends here for
        // a missing head.
        if (!f.gefunden)
            continue;
        EXPECT_EQ((*k)->unit_nr, f.unit) << f.stapel;
        EXPECT_EQ((*k)->username, f.user) << f.stapel;
        EXPECT_EQ((*k)->tag, f.tag) << f.stapel;
    }
}

// ---- two workstations forming at once

const QString kPraefix = QStringLiteral("VZ_STAPELBILDUNG");
// Days per child. Two children with six days each make twelve groups, hence the numbers 1 to 12
// expected below.
constexpr int kJeProzess = 6;

// A child: adds a line of its own device for one day after another and forms
// batches after each; writes the numbers of the heads it wrote.
int kindBildet(QTextStream &out)
{
    // Returns 2 when the database, session or table cannot be opened, and 1 when a step of the
    // work fails, with the error text written to the output.
    vz::db::DatabaseConfig c = vz::test::kindKonfiguration(kPraefix);
    // Five minutes, 300000 ms, so that a child waiting for the other's lock does not give up in
    // the middle of the test.
    c.lockWaitMs = 5 * 60 * 1000;
    auto db = vz::db::Database::open(c);
    if (!db)
        return 2;
    auto s = Session::create(*db);
    if (!s)
        return 2;
    const QString prozess = qEnvironmentVariable(qPrintable(kPraefix + QStringLiteral("_PROZESS")));
    const auto def = (*s)->tableDef(QStringLiteral("mob_disp"));
    if (!def)
        return 2;
    // Everything slow, such as opening the database, is done before this point, so that the
    // children start their loops together and really meet.
    vz::test::kindBereitUndWarten(kPraefix);
    for (int i = 0; i < kJeProzess; ++i) {
        const QDate tag = kMo.addDays(i);
        // The device is "G" plus the process number and must stand in the register, because lines
        // of an unknown device get no batch.
        RowValues z{{QStringLiteral("unit_nr"), QStringLiteral("G") + prozess},
                    {QStringLiteral("username"), QStringLiteral("nutzer")},
                    {QStringLiteral("dispdat"), tag},
                    {QStringLiteral("disp_ts"), um(tag, 7)}};
        if (const Status st = insertRows(**db, *def, {z}); !st) {
            out << st.error().text << '\n';
            return 1;
        }
        // Forming takes all waiting lines, not only those of this child, so either child may write
        // the head for a line the other has just added.
        auto erg = vz::stap::neuestapel(**s, Generation::Neuer);
        if (!erg) {
            out << erg.error().text << '\n';
            return 1;
        }
        // Only heads this run created are printed. A reused head was drawn by another run, and
        // printing it would put its number into the joined list twice.
        for (const auto &b : erg->stapel)
            if (b.neu)
                out << b.stapel << '\n';
    }
    return 0;
}

// The initialiser runs before main and so registers the child role in time; googletest owns and
// deletes the object. It must stay below kPraefix, since globals of one source file are
// initialised in the order they are written.
[[maybe_unused]] ::testing::Environment *const kKind =
    ::testing::AddGlobalTestEnvironment(new vz::test::KindRolle(kPraefix, kindBildet));

TEST_P(Stapelbildung, ZweiArbeitsplaetzeBildenVerschiedeneNummern)
{
    if (engine() != Engine::Postgres)
        GTEST_SKIP() << "two workstations at once on the server engine";
    register_();
    const QProcessEnvironment e = vz::test::datenbankFuerKinder(kPraefix, engine(), folder().folder());
    const QStringList aus = vz::test::gleichzeitigLaufen(kPraefix, 2, QStringLiteral("Engines/Stapelbildung.*"), e);
    ASSERT_EQ(aus.size(), 2);
    QList<qint64> gezogen;
    for (const QString &a : aus)
        for (const QString &z : a.split(u'\n', Qt::SkipEmptyParts))
            gezogen.append(z.toLongLong());
    // The children's numbers interleave differently on each run, so they are sorted before the
    // comparison. Equality with 1 to 12 then rules out gaps and repeats at once.
    std::sort(gezogen.begin(), gezogen.end());
    QList<qint64> erwartet;
    for (qint64 n = 1; n <= 2 * kJeProzess; ++n)
        erwartet.append(n);
    EXPECT_EQ(gezogen, erwartet) << "one head per device and day, each number once";
    // The printed numbers say nothing about the tables, so these two queries check them: no line
    // may be left without a batch, and no number may stand on two heads.
    EXPECT_TRUE(text(QStringLiteral("SELECT \"stapel\" FROM {mob_disp} WHERE TRIM(\"stapel\") = '' OR \"stapel\" IS NULL"))
                    .isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT \"stapel\" FROM {mob_scan} GROUP BY \"stapel\" HAVING count(*) > 1")),
              QStringList());
}

// ---- the correction copies

// Batches 12 and 120 both have copies; removing 12's touches none of 120's.
TEST_P(Stapelbildung, KorrekturkopienDesStapelsEntfernt)
{
    // Takes a QVariant because `mob_stapel_korr` gets its number as text here, while the other
    // copies get an integer.
    const auto korrzeile = [](const QVariant &stapel) {
        return RowValues{{QStringLiteral("stapel"), stapel}};
    };
    const auto zeitzeile = [](const char *unit, const char *user, const QDate &tag, int stapel) {
        return RowValues{{QStringLiteral("unit_nr"), QString::fromLatin1(unit)},
                         {QStringLiteral("username"), QString::fromLatin1(user)},
                         {QStringLiteral("datum"), tag},
                         {QStringLiteral("stapel"), stapel}};
    };
    // The key holds device, user and day besides the number, because the older form finds the time
    // copy by those three.
    const vz::stap::Stapelschluessel zwoelf{12, QStringLiteral("G1"), QStringLiteral("anna"), kMo};
    struct Fall {
        Generation generation;
        int geloescht;
        QStringList bleiben; // table: batch fields left
    };
    // The older count of 6 is two rows of `mob_stapel_korr`, one each of staff, `mob_fuma_korr`
    // and `mob_arti_korr`, and one time row; `mob_disp_korr` stays whole. The newer count of 5 is
    // one row from each table except `mob_stapel_korr`, which it leaves alone.
    const QList<Fall> faelle{
        // older: the work-line copy by the number read from its text; time copy by device, user, day
        {Generation::Aelter, 6,
         {"mob_stapel_korr: 120", "mob_disp_korr: 12|120", "mob_pers_korr: 120", "mob_fuma_korr: 120",
          "mob_arti_korr: 120", "mob_zeit_korr: 120|12"}},
        // newer: every copy by the number, the time copy too
        {Generation::Neuer, 5,
         {"mob_stapel_korr: 12|000012|120", "mob_disp_korr: 120", "mob_pers_korr: 120", "mob_fuma_korr: 120",
          "mob_arti_korr: 120", "mob_zeit_korr: 120|0"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(generationName(f.generation).toStdString());
        leeren();
        // "12" and "000012" are the same number and go together in the older form; "120" must
        // stay, which a comparison by leading characters would not ensure.
        zeilen("mob_stapel_korr", {korrzeile(QStringLiteral("12")), korrzeile(QStringLiteral("000012")),
                                   korrzeile(QStringLiteral("120"))});
        for (const char *t : {"mob_disp_korr", "mob_pers_korr", "mob_fuma_korr", "mob_arti_korr"})
            zeilen(t, {korrzeile(12), korrzeile(120)});
        // older: the day's row of batch 12's device and user goes; another user's
        // row and another day's stay. Newer: the row of number 12 goes.
        zeilen("mob_zeit_korr", {zeitzeile("G1", "anna", kMo, f.generation == Generation::Neuer ? 12 : 0),
                                 zeitzeile("G1", "anna", kDi, 120),
                                 zeitzeile("G1", "bert", kMo, f.generation == Generation::Neuer ? 0 : 12)});

        auto erg = vz::stap::loeschen_korrfiles(*sitzung, f.generation, zwoelf);
        ASSERT_TRUE(erg.ok()) << erg.error().text.toStdString();
        EXPECT_EQ(erg->geloescht, f.geloescht);
        QStringList bleiben;
        for (const char *t : {"mob_stapel_korr", "mob_disp_korr", "mob_pers_korr", "mob_fuma_korr", "mob_arti_korr",
                              "mob_zeit_korr"})
            bleiben.append(QLatin1String(t) + QStringLiteral(": ")
                           + text(QStringLiteral("SELECT \"stapel\" FROM {%1} ORDER BY \"vz_recno\"").arg(QLatin1String(t)))
                                 .join(u'|'));
        EXPECT_EQ(bleiben.join(u'\n').toStdString(), f.bleiben.join(u'\n').toStdString());
    }
}

// The newer form's restore puts the captured rows back in place of the
// corrections, each staff row tied to the work line of its time stamp; a
// batch without captured work lines keeps its corrections.
TEST_P(Stapelbildung, OriginalWiederhergestellt)
{
    const vz::stap::Stapelschluessel sieben{7, QStringLiteral("G1"), QStringLiteral("anna"), kMo};
    zeilen("mob_disp_korr", {{{QStringLiteral("stapel"), 7}, {QStringLiteral("id"), 40}, {QStringLiteral("auft_nr"), QStringLiteral("KORR")}}});
    zeilen("mob_pers_korr", {{{QStringLiteral("stapel"), 7}, {QStringLiteral("id"), 41}, {QStringLiteral("pers_nr"), QStringLiteral("PK")}}});

    // `mob_disp` is still empty here, so there is nothing to restore from. The call reports this
    // through `ohneOriginal` and not as an error, and must leave the corrections as they are.
    auto ohne = vz::stap::loeschen_korrfiles(*sitzung, Generation::Neuer, sieben, true);
    ASSERT_TRUE(ohne.ok()) << ohne.error().text.toStdString();
    EXPECT_TRUE(ohne->ohneOriginal);
    EXPECT_EQ(text(QStringLiteral("SELECT \"auft_nr\" FROM {mob_disp_korr}")), QStringList{"KORR"})
        << "without captured lines nothing is removed";

    RowValues z1 = zeile("G1", "anna", kMo, um(kMo, 7), "000007");
    z1.insert(QStringLiteral("auft_nr"), QStringLiteral("A7"));
    RowValues z2 = zeile("G1", "anna", kMo, um(kMo, 9), "000007");
    z2.insert(QStringLiteral("auft_nr"), QStringLiteral("A8"));
    // The third line belongs to batch 70, written "000070", and must not be taken for one of batch
    // 7.
    zeilen("mob_disp", {z1, z2, zeile("G1", "anna", kMo, um(kMo, 11), "000070")});
    const auto pers = [](const char *user, const QDateTime &ts, const char *nr) {
        return RowValues{{QStringLiteral("unit_nr"), QStringLiteral("G1")},
                         {QStringLiteral("username"), QString::fromLatin1(user)},
                         {QStringLiteral("disp_ts"), ts},
                         {QStringLiteral("pers_nr"), QString::fromLatin1(nr)}};
    };
    // P3 has the time stamp of the line in batch 70, and P4 has a matching time but another user,
    // so only P1 and P2 belong to batch 7. These rows carry no batch number; device, user and time
    // stamp have to lead to the line.
    zeilen("mob_pers", {pers("anna", um(kMo, 7), "P1"), pers("anna", um(kMo, 9), "P2"), pers("anna", um(kMo, 11), "P3"),
                        pers("bert", um(kMo, 7), "P4")});
    zeilen("mob_zeit", {{{QStringLiteral("unit_nr"), QStringLiteral("G1")},
                         {QStringLiteral("username"), QStringLiteral("anna")},
                         {QStringLiteral("datum"), kMo},
                         {QStringLiteral("zkto_nr"), QStringLiteral("Z1")}}});

    auto erg = vz::stap::loeschen_korrfiles(*sitzung, Generation::Neuer, sieben, true);
    ASSERT_TRUE(erg.ok()) << erg.error().text.toStdString();
    EXPECT_FALSE(erg->ohneOriginal);
    // Removed are the two corrections with ids 40 and 41. Restored are two work lines, two staff
    // rows and one time row, five in all.
    EXPECT_EQ(erg->geloescht, 2);
    EXPECT_EQ(erg->wiederhergestellt, 5);
    // Only the end of each text is compared, because the ids are given during the restore and are
    // not fixed by the test.
    const QStringList disp = text(QStringLiteral("SELECT \"id\", \"auft_nr\", \"stapel\" FROM {mob_disp_korr} ORDER BY \"id\""));
    ASSERT_EQ(disp.size(), 2);
    EXPECT_TRUE(disp[0].endsWith(QStringLiteral("|A7|7")));
    EXPECT_TRUE(disp[1].endsWith(QStringLiteral("|A8|7")));
    // The join through "id_disp" proves the tie without knowing the ids: P1 must meet order A7 of
    // 07:00 and P2 order A8 of 09:00.
    EXPECT_EQ(text(QStringLiteral("SELECT p.\"pers_nr\", d.\"auft_nr\", p.\"stapel\" FROM {mob_pers_korr} p JOIN "
                                  "{mob_disp_korr} d ON d.\"id\" = p.\"id_disp\" ORDER BY p.\"pers_nr\"")),
              (QStringList{"P1|A7|7", "P2|A8|7"}))
        << "each staff row on the work line of its time stamp; other batches' and users' rows stay out";
    EXPECT_EQ(text(QStringLiteral("SELECT \"zkto_nr\", \"stapel\" FROM {mob_zeit_korr}")), QStringList{"Z1|7"});
}

// The prefix "Engines" is part of the test names and also stands in the filter passed to the child
// processes, so both have to be changed together.
INSTANTIATE_TEST_SUITE_P(Engines, Stapelbildung, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
