// The plan procedures on both engines: numbering, the fields a new plan and a
// change carry, one level per action with its effects after the commit, the
// stores of material, activity list and attachments, the changes of marked
// plans and the delete.

#include "tests/programs/hooktest.h"
#include "tests/programs/planutil/planutiltest.h"

#include "platform/core/clock.h"
#include "platform/db/connection.h"
#include "programs/planutil/plannummern.h"
#include "tests/support/tempdir.h"

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::plan::Plan;
using vz::test::gleich;
using vz::test::PlanTest;
using vz::test::text;

namespace {

// The expectations spell this day out, as 2026-03-16 in stored dates and as 16.03.2026 in the
// feedback text. The closing stamps are compared with it too, so the clock the procedures read
// must stand on the same day.
const QDate kHeute(2026, 3, 16);

// A stored plan as a starting state, written past the plan procedures, so a test can choose gaps
// in the numbers and any status. In these tests 1 is open, 7 put back and 9 closed.
RowValues planZeile(const char *auft, int nr, int status = 1)
{
    return {{QStringLiteral("auft_nr"), QString::fromLatin1(auft)},
            {QStringLiteral("plan_nr"), nr},
            {QStringLiteral("planstatus"), status}};
}

// The form's row for a new plan. It carries no plan_nr, since the save draws the number, and no
// vonplandat or bisplandat, so tests of the dates add their own.
RowValues formZeile(const char *auft)
{
    return {{QStringLiteral("auft_nr"), QString::fromLatin1(auft)},
            {QStringLiteral("plandat"), kHeute},
            {QStringLiteral("aart_nr"), QStringLiteral("HECKE")},
            {QStringLiteral("text"), QStringLiteral("Hecke schneiden")},
            {QStringLiteral("wichtig"), 1}};
}

// Fixture for the tests, each of which runs once per engine. A test stores its starting rows
// directly, runs a plan procedure on form(), then reads the tables back through session() and
// compares text. Effects outside the tables are observed separately: the link through its log, the
// web mirror through message boxes, and the queue and the new number through env.
class PlanUtil : public PlanTest {
protected:
    // The hooks installed below hold this and in one test a reference to a local variable.
    // Clearing here covers a test that an ASSERT leaves early, and it comes before the base class
    // takes the connections down.
    void TearDown() override
    {
        setTestHook({});
        PlanTest::TearDown();
    }

    // The link program writes its arguments into a file of the test.
    QString linkAufzeichnen()
    {
        // The link settings are in place before the save under test. The returned file is written
        // by a separate program, so a test has to wait for it before reading, while the log can be
        // counted at once.
        env.set(QStringLiteral("exportDbKvbBau"), QStringLiteral("BAUHOF"));
        env.set(QStringLiteral("exportdbprgpfad"), hooks.path() + u'/');
        const QString aus = hooks.file(QStringLiteral("link.txt"));
        env.set(QStringLiteral("kvbfoxlinkprogramm"), vz::test::argumentSkript(hooks.path(), QStringLiteral("link"), aus));
        return aus;
    }
    // One log line stands for one handover to the link, so the size of this list tells how often
    // it was started.
    QStringList linkZeilen() { return logbuch(QStringLiteral("LOG_FOXLINK")); }

    // The web mirror on, to a data source that does not exist: each attempt
    // to send shows the connection message once.
    void spiegelOhneServer()
    {
        env.set(QStringLiteral("mobil"), QStringLiteral("1"));
        env.set(QStringLiteral("odbcweb"), QStringLiteral("vazido_gibt_es_nicht"));
    }
    // Counts over the whole test, not since the last call: a value that stays at 1 after a further
    // step means that the step sent nothing. Just the beginning of the message is compared.
    int sendeversuche()
    {
        int n = 0;
        for (const QString &b : boxes())
            n += b.startsWith(QStringLiteral("Es konnte keine ODBC-Verbindung")) ? 1 : 0;
        return n;
    }

    // Every stored row of the plan tables, as text.
    QStringList alles()
    {
        // The order is plans, material lines, attachments. With two plans stored, mid(2) on the
        // result therefore leaves the material lines followed by the attachments.
        QStringList out;
        // The flags material and anlagen are read along with the lines they describe, so a
        // comparison of two snapshots also notices a flag that was changed without its lines, or
        // the reverse.
        for (const char *sql : {"SELECT auft_nr, plan_nr, planstatus, material, anlagen, vonplandat FROM {auftplan} "
                                "ORDER BY 1, 2",
                                "SELECT auft_nr, plan_nr, posnr, bez, menge FROM {auftplar} ORDER BY 1, 2, 3",
                                "SELECT auft_nr, plan_nr, bez FROM {auftanla} ORDER BY 1, 2"}) {
            auto r = session().query(Query(QString::fromLatin1(sql)));
            EXPECT_TRUE(r.ok());
            // A table that can't be read has already failed the test above; the other tables are
            // still listed so that the failure output shows their state.
            if (!r)
                continue;
            for (const auto &z : r->rows) {
                QStringList t;
                // The text form lets one expectation serve both engines: a logical value reads ja
                // or nein, a date reads 2026-04-01, and an empty date gives an empty string.
                for (const QVariant &v : z)
                    t.append(wie(v));
                out.append(t.join(u'|'));
            }
        }
        return out;
    }

    // Holds the link script and the file it writes; its path also appears as the first part of the
    // link's argument.
    vz::test::TempDir hooks;
};

// ---- numbering ----------------------------------------------------------------

TEST_P(PlanUtil, DieNaechsteNummerIstDieHoechsteDesAuftragsPlusEins)
{
    // The gap at 3 and 4 separates the rules: the highest number plus one gives 6, a count plus
    // one would give 4, and the first free number would be 3. A10 shares its beginning with A1, so
    // a comparison by prefix would give 10 for A1.
    speichern(QStringLiteral("auftplan"), {planZeile("A1", 1), planZeile("A1", 2), planZeile("A1", 5),
                                           planZeile("A10", 9), planZeile("B", 3)});
    struct Fall {
        QString auft;
        int erwartet;
    };
    // The order number is expected padded to 20 characters, the width of the key. The last case
    // shows what the short form does: it finds no plans and answers 1 without an error, so a
    // caller must pad.
    const QList<Fall> faelle = {
        {QStringLiteral("NEU").leftJustified(20), 1},
        {QStringLiteral("A1").leftJustified(20), 6},
        {QStringLiteral("A10").leftJustified(20), 10},
        {QStringLiteral("A1"), 1}, // not padded: names no order's plans
    };
    for (const Fall &f : faelle) {
        // Drawing a number needs an open transaction. Each case gets its own, which ends
        // uncommitted with the loop pass, so no case can influence the next.
        Transaction t(form());
        ASSERT_TRUE(t.ok());
        auto nr = plan_nrneu(form(), f.auft);
        ASSERT_TRUE(nr.ok()) << text(nr.error());
        EXPECT_EQ(*nr, f.erwartet) << f.auft.toStdString();
    }
    // No transaction is open here any more, and the same padded key that gave 6 above is now
    // refused.
    auto ohne = plan_nrneu(form(), QStringLiteral("A1").leftJustified(20));
    EXPECT_FALSE(ohne.ok()) << "drawn only inside the save's level";

    // the number of a deleted last plan comes again
    auto n6 = neu(formZeile("A1"));
    ASSERT_TRUE(n6.ok()) << text(n6.error());
    EXPECT_EQ(*n6, 6);
    VZ_ASSERT_OK(plan_Loeschen(form(), {{QStringLiteral("A1"), 6}}));
    auto wieder = neu(formZeile("A1"));
    ASSERT_TRUE(wieder.ok());
    // Deleting plan 6 brings the highest number back to 5, so the next save draws 5 + 1 = 6 again.
    // A plan number is therefore not unique over time.
    EXPECT_EQ(*wieder, 6);
    EXPECT_EQ(nummern(QStringLiteral("A1")), (QList<int>{1, 2, 5, 6}));
}

// ---- the fields of a new plan and of a change --------------------------------------

TEST_P(PlanUtil, EineNeuePlanungUndEineAenderungTragenIhreFelder)
{
    // Two plans exist, so the save must draw 3 although the form offers 99 below.
    speichern(QStringLiteral("auftplan"), {planZeile("A1", 1), planZeile("A1", 2)});
    // One field through both saves: what the form holds for the new plan, what is stored then,
    // what the form holds for the change, and what is stored after it.
    struct Feld {
        const char *name;
        QVariant eingabe, nachNeu, aenderung, nachAenderung;
    };
    const QDate d1(2026, 3, 1), d2(2026, 3, 20), d3(2026, 3, 25), d4(2026, 4, 1), d5(2026, 4, 9);
    // Rows whose stored value differs from the entered one show what the save decides itself. A
    // new plan gets its own number and status 1, and loses the closing stamp, the house number,
    // ezusplanbg and the flags material, anlagen and exportiert. A change keeps the first plandat,
    // request, user and print date. The flag tgrup is stored as true both times, although false is
    // entered: first with group G1 and an empty memo, then with no group and the memo AA.
    const QList<Feld> felder = {
        {"plan_nr", 99, 3, 3, 3},
        {"plandat", d1, d1, d4, d1},
        {"planstatus", 7, 1, 9, 1},
        {"vonplandat", d2, d2, d4, d4},
        {"bisplandat", d3, d3, d5, d5},
        {"planvonuhr", "07:00", "07:00", "08:00", "08:00"},
        {"planbisuhr", "15:30", "15:30", "12:00", "12:00"},
        {"plananzstd", 8.5, 8.5, 4.0, 4.0},
        {"text", "Hecke", "Hecke", "Zaun", "Zaun"},
        {"teamp_nr", "TP1", "TP1", "TP2", "TP2"},
        {"teamfm_nr", "TF1", "TF1", "TF2", "TF2"},
        {"epersplanbg", 100.0, 100.0, 110.0, 110.0},
        {"efuhrplanbg", 20.0, 20.0, 21.0, 21.0},
        {"emasplanbg", 30.0, 30.0, 31.0, 31.0},
        {"ematplanbg", 40.0, 40.0, 41.0, 41.0},
        {"efreplanbg", 50.0, 50.0, 51.0, 51.0},
        {"efesplanbg", 60.0, 60.0, 61.0, 61.0},
        {"ezusplanbg", 70.0, 0.0, 71.0, 0.0},
        {"anfrage_nr", 12, 12, 13, 12},
        {"fuma_nr", "F1", "F1", "F2", "F2"},
        {"satzart", "F", "F", "M", "M"},
        {"einheit", 3, 3, 4, 4},
        {"menge", 2.5, 2.5, 3.25, 3.25},
        {"orts_nr", 4, 4, 5, 5},
        {"einsatzort", "Park", "Park", "Hof", "Hof"},
        {"stra_nr", "S1", "S1", "S2", "S2"},
        {"obje_nr", "O1", "O1", "O2", "O2"},
        {"kost_nr", "K1", "K1", "K2", "K2"},
        {"firm_nr", "FI", "FI", "FJ", "FJ"},
        {"aart_nr", "AA", "AA", "AB", "AB"},
        {"aartmemo", "", "", "AA\r", "AA\r"},
        {"tgrup_nr", "G1", "G1", "", ""},
        {"tgrup", false, true, false, true},
        {"anpers_nr", "P1", "P1", "P3", "P3"},
        {"anpers_nr2", "P2", "P2", "P4", "P4"},
        {"user_nr", "U1", "U1", "U2", "U1"},
        {"user_name", "Meier Eva", "Meier Eva", "Kurz Udo", "Meier Eva"},
        {"druckdat", d1, d1, d4, d1},
        {"wichtig", 3, 3, 0, 0},
        {"folgejahr", true, true, false, false},
        {"material", true, false, true, false},
        {"anlagen", true, false, true, false},
        {"exportiert", true, false, true, false},
        {"datplanerl", d1, QDate(), d4, QDate()},
        {"user_nrerl", "X", "", "Y", ""},
        {"kont_id", 5, 5, 6, 6},
        {"kont_art", "SK", "SK", "SL", "SL"},
        {"hausnr", "12a", "", "99", ""},
    };
    RowValues eingabe;
    for (const Feld &f : felder)
        eingabe.insert(QString::fromLatin1(f.name), f.eingabe);
    // The order is the key by which the plan is found again, so it stands outside the table and
    // stays the same in both saves.
    eingabe.insert(QStringLiteral("auft_nr"), QStringLiteral("A1"));

    auto nr = neu(eingabe);
    ASSERT_TRUE(nr.ok()) << text(nr.error());
    EXPECT_EQ(*nr, 3);
    EXPECT_EQ(env.text("toawkey"), QStringLiteral("     3")) << "the new number, right-aligned in 6";
    RowValues z = gespeicherterPlan(QStringLiteral("A1"), 3);
    ASSERT_FALSE(z.isEmpty());
    for (const Feld &f : felder)
        EXPECT_EQ(wie(z.value(QString::fromLatin1(f.name))), wie(f.nachNeu)) << "new: " << f.name;

    // a change starts from the stored plan and carries the form's fields
    env.set(QStringLiteral("toawkey"), QString());
    auto kopie = plan_TempPlanKopie(form(), QStringLiteral("A1"), 3);
    // Two conditions, because a missing plan isn't an error: the call then succeeds with the value
    // false.
    ASSERT_TRUE(kopie.ok() && *kopie);
    // The plan number stays as copied, since together with the order it names the plan that the
    // change is written to.
    for (const Feld &f : felder)
        if (qstrcmp(f.name, "plan_nr") != 0)
            VZ_ASSERT_OK(temp().replace(QString::fromLatin1(f.name), f.aenderung));
    // The letter chooses the kind of save: B changes the plan that the form's row names, N stores
    // a new one. Both answer with the plan's number.
    auto geaendert = plan_speichern(form(), QStringLiteral("B"));
    ASSERT_TRUE(geaendert.ok()) << text(geaendert.error());
    EXPECT_EQ(*geaendert, 3);
    EXPECT_TRUE(env.text("toawkey").isEmpty()) << "only a new plan leaves its number";
    z = gespeicherterPlan(QStringLiteral("A1"), 3);
    for (const Feld &f : felder)
        EXPECT_EQ(wie(z.value(QString::fromLatin1(f.name))), wie(f.nachAenderung)) << "change: " << f.name;
    EXPECT_EQ(nummern(QStringLiteral("A1")), (QList<int>{1, 2, 3}));
    // Two saves have run and the entry still stands there once, so a repeated save doesn't
    // lengthen the queue.
    EXPECT_EQ(env.text("mobil_ExportEinzeln"), QStringLiteral("E Auftkopf Auftplan"));
    QStringList texte;
    for (const auto &e : notiz.entries())
        texte.append(e.text);
    // Each message is followed by an empty one that takes it down again, which gives four entries
    // for two saves.
    EXPECT_EQ(texte, (QStringList{u" Neue Planung erstellt!"_s, QString(), u" Planung geändert!"_s, QString()}))
        << "each stands while its store runs";
}

TEST_P(PlanUtil, EineAenderungBehaeltWasDieMaskeNichtTraegt)
{
    // These fields are not touched on the form afterwards. They must survive the change with their
    // stored values, not come back empty.
    RowValues gespeichert = planZeile("A1", 1);
    gespeichert.insert(QStringLiteral("epersplanbg"), 250.0);
    gespeichert.insert(QStringLiteral("kont_id"), 7);
    gespeichert.insert(QStringLiteral("kont_art"), QStringLiteral("SK"));
    gespeichert.insert(QStringLiteral("planvonuhr"), QStringLiteral("06:30"));
    gespeichert.insert(QStringLiteral("teamp_nr"), QStringLiteral("TEAM1"));
    gespeichert.insert(QStringLiteral("aartmemo"), QStringLiteral("AA\rAB\r"));
    gespeichert.insert(QStringLiteral("tgrup"), true);
    speichern(QStringLiteral("auftplan"), {gespeichert});

    // the mask carries the text only
    auto kopie = plan_TempPlanKopie(form(), QStringLiteral("A1"), 1);
    ASSERT_TRUE(kopie.ok() && *kopie);
    VZ_ASSERT_OK(temp().replace(QStringLiteral("text"), QStringLiteral("neu")));
    auto nr = plan_speichern(form(), QStringLiteral("B"));
    ASSERT_TRUE(nr.ok());
    const RowValues z = gespeicherterPlan(QStringLiteral("A1"), 1);
    EXPECT_EQ(wie(z.value(QStringLiteral("text"))), QStringLiteral("neu"));
    EXPECT_EQ(wie(z.value(QStringLiteral("epersplanbg"))), QStringLiteral("250"));
    EXPECT_EQ(wie(z.value(QStringLiteral("kont_id"))), QStringLiteral("7"));
    EXPECT_EQ(wie(z.value(QStringLiteral("kont_art"))), QStringLiteral("SK"));
    EXPECT_EQ(wie(z.value(QStringLiteral("planvonuhr"))), QStringLiteral("06:30"));
    EXPECT_EQ(wie(z.value(QStringLiteral("teamp_nr"))), QStringLiteral("TEAM1"));
    EXPECT_EQ(wie(z.value(QStringLiteral("aartmemo"))), QStringLiteral("AA\rAB\r"));
    EXPECT_EQ(wie(z.value(QStringLiteral("tgrup"))), QStringLiteral("ja"));

    // a plan deleted meanwhile is not made again
    VZ_ASSERT_OK(plan_Loeschen(form(), {{QStringLiteral("A1"), 1}}));
    // The form still holds the copied row, but its plan is gone. The save succeeds with the number
    // 0, so a caller that looks at ok() alone would take it for a stored change.
    auto weg = plan_speichern(form(), QStringLiteral("B"));
    ASSERT_TRUE(weg.ok());
    EXPECT_EQ(*weg, 0);
    EXPECT_TRUE(nummern(QStringLiteral("A1")).isEmpty());
    auto fehlt = plan_TempPlanKopie(form(), QStringLiteral("A1"), 1);
    ASSERT_TRUE(fehlt.ok());
    EXPECT_FALSE(*fehlt);
    // After a copy that found nothing the form has no row either, so the row of the previous plan
    // can't be saved by mistake.
    EXPECT_EQ(temp().count().value(), 0);
}

TEST_P(PlanUtil, NurEinEndtagWirdAuchDerStarttag)
{
    struct Fall {
        QDate von, bis, vonGespeichert, bisGespeichert;
    };
    const QDate tag(2026, 3, 20);
    // The rule works in one direction: an end day without a start day fills the start, while a
    // start day alone leaves the end open, and two empty days stay empty.
    const Fall faelle[] = {{QDate(), tag, tag, tag}, {tag, QDate(), tag, QDate()}, {QDate(), QDate(), QDate(), QDate()}};
    for (const Fall &f : faelle) {
        RowValues z = formZeile("A1");
        z.insert(QStringLiteral("vonplandat"), f.von);
        z.insert(QStringLiteral("bisplandat"), f.bis);
        auto nr = neu(z);
        ASSERT_TRUE(nr.ok());
        // Each pass stores a further plan of A1, so the row is looked up by the number just
        // returned.
        const RowValues s = gespeicherterPlan(QStringLiteral("A1"), *nr);
        EXPECT_EQ(s.value(QStringLiteral("vonplandat")).toDate(), f.vonGespeichert);
        EXPECT_EQ(s.value(QStringLiteral("bisplandat")).toDate(), f.bisGespeichert);
        EXPECT_EQ(temp().date("vonplandat"), f.vonGespeichert) << "the form's row too";
    }
}

// ---- after the commit: the link, and nothing after a refusal ---------------------------

TEST_P(PlanUtil, NurNeuePlanungenGehenAnDenLinkMitDemSchluesselDerPart)
{
    const QString aus = linkAufzeichnen();
    speichern(QStringLiteral("auftplan"), {planZeile("A-17", 1), planZeile("A-17", 2)});
    auto nr = neu(formZeile("A-17"));
    ASSERT_TRUE(nr.ok());
    // The link program runs on its own and may still be working when the save returns; reading its
    // file without waiting would make the test depend on timing.
    ASSERT_TRUE(vz::test::aufDateiWarten(aus));
    const QStringList argumente = vz::test::hookAusgabe(aus);
    ASSERT_EQ(argumente.size(), 1) << "one argument";
    // The single argument packs five parts separated by {T}. The key part is the order followed
    // directly by the plan number, with neither padding nor separator: A-17 and plan 3 give A-173.
    EXPECT_EQ(argumente.front().split(QStringLiteral("{T}")),
              (QStringList{hooks.path() + u'/', QStringLiteral("BAUHOF"), QStringLiteral("AUFTPLAN"),
                           QStringLiteral("A-173"), QStringLiteral("INS")}));

    auto kopie = plan_TempPlanKopie(form(), QStringLiteral("A-17"), 3);
    ASSERT_TRUE(kopie.ok() && *kopie);
    ASSERT_TRUE(plan_speichern(form(), QStringLiteral("B")).ok());
    VZ_ASSERT_OK(plan_TermineSetzen(form(), {{QStringLiteral("A-17"), 3}}, kHeute, kHeute));
    VZ_ASSERT_OK(plan_Loeschen(form(), {{QStringLiteral("A-17"), 3}}));
    // The one line comes from the new plan at the start. The change, the new dates and the delete
    // have all succeeded and left the log as it was.
    EXPECT_EQ(linkZeilen().size(), 1) << "changes and deletions are not handed over";
}

TEST_P(PlanUtil, EinAbgewiesenesSpeichernLaesstNichtsUndDieWiederholungSchreibtEinmal)
{
    linkAufzeichnen();
    spiegelOhneServer();
    // A recognisable old value: it shows that a refused save neither sets the new number nor
    // empties the field.
    env.set(QStringLiteral("toawkey"), QStringLiteral("alt"));
    // From here the database refuses new rows in auftplan until ablehnenBeenden. The failure thus
    // comes when the row is written, after the number was drawn.
    ablehnen(QStringLiteral("auftplan"), QStringLiteral("INSERT"));
    auto nr = neu(formZeile("A1"));
    ASSERT_FALSE(nr.ok());
    EXPECT_TRUE(nummern(QStringLiteral("A1")).isEmpty());
    // A row left pending here would be written by the next update of this table, and the repeated
    // save would then store the plan twice.
    EXPECT_FALSE(plan->hasChanges()) << "the refused row leaves the caller's table";
    EXPECT_EQ(env.text("toawkey"), QStringLiteral("alt"));
    EXPECT_TRUE(env.text("mobil_ExportEinzeln").isEmpty());
    EXPECT_TRUE(linkZeilen().isEmpty());
    EXPECT_EQ(sendeversuche(), 0);
    EXPECT_EQ(temp().text("text").trimmed(), QStringLiteral("Hecke schneiden")) << "the form keeps its row";

    ablehnenBeenden();
    // a row without an order is refused with its reason
    VZ_ASSERT_OK(temp().replace(QStringLiteral("auft_nr"), QString()));
    auto ohneAuftrag = plan_speichern(form(), QStringLiteral("N"));
    ASSERT_FALSE(ohneAuftrag.ok());
    EXPECT_EQ(ohneAuftrag.error().text, QStringLiteral("Die Planung hat keine Auftragsnummer und wird nicht gespeichert."));
    VZ_ASSERT_OK(temp().replace(QStringLiteral("auft_nr"), QStringLiteral("A1")));
    auto wieder = plan_speichern(form(), QStringLiteral("N"));
    ASSERT_TRUE(wieder.ok()) << text(wieder.error());
    // The refused attempts have used up no number, so the plan becomes 1.
    EXPECT_EQ(nummern(QStringLiteral("A1")), QList<int>{1});
    EXPECT_EQ(env.text("toawkey"), QStringLiteral("     1"));
    EXPECT_EQ(linkZeilen().size(), 1);
    EXPECT_EQ(sendeversuche(), 1);

    // a caller's level that rolls back takes the store and its effects with it
    {
        // The save now runs as an inner level. It succeeds and returns 2, but its row and the
        // effects that follow a commit depend on this outer transaction.
        Transaction t(form());
        ASSERT_TRUE(t.ok());
        fuellen(temp(), {formZeile("A1")});
        auto innen = plan_speichern(form(), QStringLiteral("N"));
        ASSERT_TRUE(innen.ok());
        EXPECT_EQ(*innen, 2);
        EXPECT_EQ(linkZeilen().size(), 1) << "nothing before the outermost commit";
        VZ_ASSERT_OK(t.rollback());
        // the caller throws its rows away, as after any level it rolls back
        plan->revert();
    }
    EXPECT_EQ(nummern(QStringLiteral("A1")), QList<int>{1});
    EXPECT_EQ(linkZeilen().size(), 1);
    EXPECT_EQ(sendeversuche(), 1);
    // Still the number of the plan stored before: the 2 that the inner save returned was never
    // handed on.
    EXPECT_EQ(env.text("toawkey"), QStringLiteral("     1"));
}

TEST_P(PlanUtil, EinFehlerZwischenDenTabellenLaesstJedeTabelleWieSieWar)
{
    spiegelOhneServer();
    speichern(QStringLiteral("auftplan"), {planZeile("A1", 1), planZeile("A1", 2)});
    speichern(QStringLiteral("auftplar"), {{{QStringLiteral("auft_nr"), QStringLiteral("A1")},
                                            {QStringLiteral("plan_nr"), 1},
                                            {QStringLiteral("posnr"), 1},
                                            {QStringLiteral("bez"), QStringLiteral("Kies")}}});
    // Together with the material line above, this gives the delete something to remove in all
    // three tables, so an error can fall between two of them.
    speichern(QStringLiteral("auftanla"), {{{QStringLiteral("auft_nr"), QStringLiteral("A1")},
                                            {QStringLiteral("plan_nr"), 1},
                                            {QStringLiteral("bez"), QStringLiteral("foto.zip")}}});
    const QStringList vorher = alles();
    // after the first table of the save is written, the next one is gone
    const auto fehlerNach = [this](const char *weg) {
        // The flag is shared because the hook is stored as a copy and its call operator is const.
        // It limits the renaming to the first table written; a second attempt would fail on a name
        // that no longer exists.
        setTestHook([this, weg, einmal = std::make_shared<bool>(true)](const char *p) {
            if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && *einmal) {
                *einmal = false;
                // The renaming runs on the form's own connection and so inside the transaction of
                // the procedure. Both engines undo such a change on rollback, which is why the
                // table has its old name again when alles() reads it.
                EXPECT_TRUE(form()
                                .execute(Query(QStringLiteral("ALTER TABLE {%1} RENAME TO weg").arg(QLatin1String(weg))))
                                .ok());
            }
        });
    };

    // a store: the material lines, then the plan's flag
    fuellen(cursor(QStringLiteral("curArtikel")),
            {{{QStringLiteral("posnr"), 1}, {QStringLiteral("bez"), QStringLiteral("Sand")}, {QStringLiteral("menge"), 2.0}},
             {{QStringLiteral("posnr"), 2}, {QStringLiteral("bez"), QStringLiteral("Split")}}});
    // The material lines go first, so auftplan vanishes after they are written and before the flag
    // is set. Without one common transaction the new lines would stay beside an old flag.
    fehlerNach("auftplan");
    EXPECT_FALSE(plan_ArtiSpeichern(form(), QStringLiteral("A1"), 1).ok());
    EXPECT_EQ(alles(), vorher);
    EXPECT_TRUE(env.text("mobil_ExportEinzeln").isEmpty());
    setTestHook({});
    VZ_ASSERT_OK(plan_ArtiSpeichern(form(), QStringLiteral("A1"), 1));
    // Position 1 existed and becomes Sand, position 2 is added. A failed attempt that had left its
    // rows pending could show up here as extra lines.
    EXPECT_EQ(gespeichert(QStringLiteral("auftplar"), QStringLiteral("bez")).size(), 2) << "written once";

    // a delete: attachments, material lines, plans
    const QStringList vorDemLoeschen = alles();
    // Emptied so that an entry found after the failed delete could come from nothing but that
    // delete.
    env.set(QStringLiteral("mobil_ExportEinzeln"), QString());
    fehlerNach("auftplar");
    EXPECT_FALSE(plan_Loeschen(form(), {{QStringLiteral("A1"), 1}, {QStringLiteral("A1"), 2}}).ok());
    EXPECT_EQ(alles(), vorDemLoeschen);
    EXPECT_EQ(sendeversuche(), 0) << "nothing sent";
    EXPECT_TRUE(env.text("mobil_ExportEinzeln").isEmpty());
    setTestHook({});
    VZ_ASSERT_OK(plan_Loeschen(form(), {{QStringLiteral("A1"), 1}, {QStringLiteral("A1"), 2}}));
    EXPECT_TRUE(alles().isEmpty());
    EXPECT_EQ(sendeversuche(), 1) << "one connection for both plans";
    EXPECT_EQ(env.text("mobil_ExportEinzeln"), QStringLiteral("E Auftkopf Auftplan"));
}

TEST_P(PlanUtil, EinFehlerNachDemSchreibenDerPlanungLaesstNichtsUndDieWiederholungSchreibtEinmal)
{
    linkAufzeichnen();
    spiegelOhneServer();
    // once the plan is written, a level is left open inside the store's: its commit fails
    std::optional<Transaction> offen;
    setTestHook([this, &offen](const char *p) {
        // The condition keeps it to one extra level, even if the hook point is passed again.
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && !offen)
            offen.emplace(form());
    });
    auto nr = neu(formZeile("A1"));
    setTestHook({});
    // Proves that the hook was reached; otherwise the failure below could have a different cause.
    ASSERT_TRUE(offen.has_value());
    // Ends the level left open before the state is checked, so that the level of 0 below speaks
    // for the store's own cleanup.
    offen.reset();
    ASSERT_FALSE(nr.ok());
    EXPECT_EQ(form().transactionLevel(), 0);
    EXPECT_TRUE(nummern(QStringLiteral("A1")).isEmpty());
    EXPECT_FALSE(plan->hasChanges());
    EXPECT_TRUE(env.text("toawkey").isEmpty());
    EXPECT_TRUE(linkZeilen().isEmpty()) << "no link";
    EXPECT_EQ(sendeversuche(), 0) << "nothing sent";
    EXPECT_TRUE(env.text("mobil_ExportEinzeln").isEmpty());

    // The form's row has outlived the failed commit, so the save is repeated without filling it
    // again.
    auto wieder = plan_speichern(form(), QStringLiteral("N"));
    ASSERT_TRUE(wieder.ok()) << text(wieder.error());
    EXPECT_EQ(nummern(QStringLiteral("A1")), QList<int>{1});
    EXPECT_EQ(env.text("toawkey"), QStringLiteral("     1"));
    EXPECT_EQ(linkZeilen().size(), 1);
    EXPECT_EQ(sendeversuche(), 1);
}

// ---- the stores of material, activity list and attachments --------------------------------

TEST_P(PlanUtil, DieDreiSpeicherungenSetzenIhreMerker)
{
    // Plan 1 starts with its flags set, so that clearing them can be seen. Plan 2 is the neighbour
    // that must remain untouched.
    RowValues p = planZeile("A1", 1);
    p.insert(QStringLiteral("material"), true);
    p.insert(QStringLiteral("tgrup_nr"), QStringLiteral("G1"));
    p.insert(QStringLiteral("tgrup"), true);
    speichern(QStringLiteral("auftplan"), {p, planZeile("A1", 2)});
    speichern(QStringLiteral("auftplar"), {{{QStringLiteral("auft_nr"), QStringLiteral("A1")},
                                            {QStringLiteral("plan_nr"), 1},
                                            {QStringLiteral("posnr"), 1},
                                            {QStringLiteral("bez"), QStringLiteral("Kies")}}});
    // Reads the stored plan anew on each call, so it shows what reached the table and not what a
    // cursor still holds.
    const auto merker = [this](const char *feld) {
        return wie(gespeicherterPlan(QStringLiteral("A1"), 1).value(QString::fromLatin1(feld)));
    };
    Cursor &artikel = cursor(QStringLiteral("curArtikel"));

    // material: nothing to store keeps the flag
    VZ_ASSERT_OK(plan_ArtiSpeichern(form(), QStringLiteral("A1"), 1));
    EXPECT_EQ(merker("material"), QStringLiteral("ja"));
    // a changed line, a new one; lines of another plan stay
    fuellen(artikel, {{{QStringLiteral("posnr"), 1}, {QStringLiteral("bez"), QStringLiteral("Sand")},
                       {QStringLiteral("menge"), 1.5}, {QStringLiteral("preis"), 2.125}},
                      {{QStringLiteral("posnr"), 2}, {QStringLiteral("bez"), QStringLiteral("Split")},
                       {QStringLiteral("auft_nr"), QStringLiteral("ANDERS")}}});
    VZ_ASSERT_OK(plan_ArtiSpeichern(form(), QStringLiteral("A1"), 1));
    EXPECT_EQ(alles().mid(2), (QStringList{QStringLiteral("A1|1|1|Sand|1.5"), QStringLiteral("A1|1|2|Split|0")}));
    // only lines marked for deletion: they go, and the flag with them
    fuellen(artikel, {{{QStringLiteral("posnr"), 1}, {QStringLiteral("loeschen"), true}},
                      {{QStringLiteral("posnr"), 2}, {QStringLiteral("loeschen"), true}},
                      {{QStringLiteral("posnr"), 3}, {QStringLiteral("loeschen"), true}}});
    VZ_ASSERT_OK(plan_ArtiSpeichern(form(), QStringLiteral("A1"), 1));
    EXPECT_TRUE(gespeichert(QStringLiteral("auftplar"), QStringLiteral("posnr")).isEmpty());
    EXPECT_EQ(merker("material"), QStringLiteral("nein"));

    // activity list: an empty memo clears the flag, the group stays
    Cursor &taetigkeiten = cursor(QStringLiteral("curTätigkeiten"));
    // The cursor already has one row when it is created, so the memo is replaced without an
    // append.
    VZ_ASSERT_OK(taetigkeiten.replace(QStringLiteral("aartmemo"), QStringLiteral("AA\rAB\r")));
    VZ_ASSERT_OK(plan_TgrupSpeichern(form(), QStringLiteral("A1"), 1));
    EXPECT_EQ(merker("aartmemo"), QStringLiteral("AA\rAB\r"));
    EXPECT_EQ(merker("tgrup"), QStringLiteral("ja"));
    VZ_ASSERT_OK(taetigkeiten.replace(QStringLiteral("aartmemo"), QString()));
    VZ_ASSERT_OK(plan_TgrupSpeichern(form(), QStringLiteral("A1"), 1));
    EXPECT_EQ(merker("tgrup"), QStringLiteral("nein"));
    EXPECT_EQ(merker("tgrup_nr"), QStringLiteral("G1"));

    // attachments: an archive is stored once per plan, an empty one removes it
    FieldDef bez{QStringLiteral("bez"), FieldType::Character, 100};
    FieldDef archiv{QStringLiteral("anlagen"), FieldType::MemoBinary};
    // The store gets just the order and the plan number, so it takes the archive from the cursor
    // of this name, which has to exist before the call.
    auto anlagen = form().createCursor(QStringLiteral("curAnlagen"), {bez, archiv});
    ASSERT_TRUE(anlagen.ok()) << text(anlagen.error());
    VZ_ASSERT_OK((*anlagen)->append({{QStringLiteral("bez"), QStringLiteral("a.zip")},
                                     {QStringLiteral("anlagen"), QByteArray("PK-1")}}));
    VZ_ASSERT_OK(plan_AnlagenSpeichern(form(), QStringLiteral("A1"), 1));
    VZ_ASSERT_OK((*anlagen)->replace(QStringLiteral("bez"), QStringLiteral("b.zip")));
    VZ_ASSERT_OK(plan_AnlagenSpeichern(form(), QStringLiteral("A1"), 1));
    // The second store under another name replaces the first: one row is left, called b.zip. The
    // material lines are gone by now, so the attachments directly follow the two plans.
    EXPECT_EQ(alles().mid(2), QStringList{QStringLiteral("A1|1|b.zip")});
    EXPECT_EQ(merker("anlagen"), QStringLiteral("ja"));
    EXPECT_EQ(wie(gespeichert(QStringLiteral("auftanla"), QStringLiteral("anlagen")).value(0)), QStringLiteral("PK-1"));
    VZ_ASSERT_OK((*anlagen)->replace(QStringLiteral("anlagen"), QByteArray()));
    VZ_ASSERT_OK(plan_AnlagenSpeichern(form(), QStringLiteral("A1"), 1));
    EXPECT_EQ(alles().size(), 2) << "only the two plans are left";
    EXPECT_EQ(merker("anlagen"), QStringLiteral("nein"));
    EXPECT_EQ(wie(gespeicherterPlan(QStringLiteral("A1"), 2).value(QStringLiteral("anlagen"))), QStringLiteral("nein"));
}

// ---- changes of marked plans ---------------------------------------------------------------

TEST_P(PlanUtil, AenderungenMarkierterPlanungenUebergehenErledigteWoDiePartEsSagt)
{
    // The statuses are open, closed and put back, so each procedure shows which of them it skips.
    // A2 has a plan with the same number 1 but isn't marked.
    speichern(QStringLiteral("auftplan"), {planZeile("A1", 1), planZeile("A1", 2, 9), planZeile("A1", 3, 7),
                                           planZeile("A2", 1)});
    // A1 has no plan 8. Marking it leads neither to an error nor to a new row.
    const QList<Plan> markiert = {{QStringLiteral("A1"), 1}, {QStringLiteral("A1"), 2}, {QStringLiteral("A1"), 3},
                                  {QStringLiteral("A1"), 8}};
    // One entry per stored plan, in the order A1/1, A1/2, A1/3, A2/1. The second entry is thus the
    // closed plan and the last one the unmarked plan.
    const auto spalte = [this](const char *feld) {
        QStringList out;
        auto r = session().query(Query(QStringLiteral("SELECT \"%1\" FROM {auftplan} ORDER BY auft_nr, plan_nr")
                                           .arg(QLatin1String(feld))));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows)
                out.append(wie(z.front()));
        return out;
    };
    const QDate von(2026, 4, 1), bis(2026, 4, 3);
    VZ_ASSERT_OK(plan_TermineSetzen(form(), markiert, von, bis));
    // The closed plan keeps its empty dates, while the one put back is changed like the open one.
    EXPECT_EQ(spalte("vonplandat"), (QStringList{u"2026-04-01"_s, QString(), u"2026-04-01"_s, QString()}));
    EXPECT_EQ(spalte("bisplandat"), (QStringList{u"2026-04-03"_s, QString(), u"2026-04-03"_s, QString()}));
    VZ_ASSERT_OK(plan_PersonenSetzen(form(), markiert, QStringLiteral("P1"), QString()));
    EXPECT_EQ(spalte("anpers_nr"), (QStringList{u"P1"_s, QString(), u"P1"_s, QString()}));
    VZ_ASSERT_OK(plan_DruckdatSetzen(form(), markiert, kHeute));
    // Unlike dates and persons, the print date is also set on the closed plan.
    EXPECT_EQ(spalte("druckdat"), (QStringList{u"2026-03-16"_s, u"2026-03-16"_s, u"2026-03-16"_s, QString()}));
    VZ_ASSERT_OK(plan_StatusSetzen(form(), markiert, 1, false));
    EXPECT_EQ(spalte("planstatus"), (QStringList{u"1"_s, u"1"_s, u"1"_s, u"1"_s})) << "a closed plan reopens";
    EXPECT_EQ(spalte("datplanerl"), (QStringList{QString(), QString(), QString(), QString()}));
    // Four changes over several plans leave a single entry in the queue.
    EXPECT_EQ(env.text("mobil_ExportEinzeln"), QStringLiteral("E Auftkopf Auftplan"));
}

TEST_P(PlanUtil, ErledigtMitRueckmeldungMeldetDieAnfrageImSelbenLevel)
{
    // Plans 1 and 3 belong to the same request. This lets the last step show whether closing
    // without feedback really adds nothing to it.
    RowValues p1 = planZeile("A1", 1);
    p1.insert(QStringLiteral("anfrage_nr"), 41);
    RowValues p2 = planZeile("A1", 2);
    p2.insert(QStringLiteral("anfrage_nr"), 42); // a request that is gone
    RowValues p3 = planZeile("A1", 3);
    p3.insert(QStringLiteral("anfrage_nr"), 41);
    speichern(QStringLiteral("auftplan"), {p1, p2, p3});
    // The blanks around the old text are there on purpose: the feedback below is put in front of
    // the trimmed text.
    speichern(QStringLiteral("auft"), {{{QStringLiteral("anfrage_nr"), 41},
                                        {QStringLiteral("status"), 5},
                                        {QStringLiteral("ruecktext"), QStringLiteral(" bisher ")}}});
    const auto ruecktext = [this] {
        return gespeichert(QStringLiteral("auft"), QStringLiteral("ruecktext")).value(0).toString();
    };

    // zurückgestellt: no feedback
    VZ_ASSERT_OK(plan_StatusSetzen(form(), {{QStringLiteral("A1"), 1}}, 7, true));
    EXPECT_EQ(ruecktext(), QStringLiteral(" bisher "));

    // Both plans are closed in one call. The missing request 42 doesn't stop the feedback for 41;
    // it only leads to the message checked below.
    VZ_ASSERT_OK(plan_StatusSetzen(form(), {{QStringLiteral("A1"), 1}, {QStringLiteral("A1"), 2}}, 9, true));
    // The time is read after the call and must equal the one in the stored text, so the comparison
    // needs a clock that stands still.
    const QString zeit = vz::Clock::now().time().toString(u"hh:mm:ss");
    EXPECT_EQ(ruecktext(), QStringLiteral("----------16.03.2026 - %1 --- MUELLER\rErledigt durch Planung 1\rbisher")
                               .arg(zeit));
    // The request moves from 5 to 7; the 9 is the status of the plan and isn't carried over.
    EXPECT_EQ(gespeichert(QStringLiteral("auft"), QStringLiteral("status")).value(0).toInt(), 7);
    EXPECT_EQ(gespeichert(QStringLiteral("auft"), QStringLiteral("fertigdat")).value(0).toDate(), kHeute);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Anfrage nicht mehr vorhanden, keine Rückmeldung möglich!")})
        << "after the commit, for the request that is gone";
    // The feedback has been written completely; a pending row would go out with a later update of
    // the request table.
    EXPECT_FALSE(cursor(QStringLiteral("auft")).hasChanges());

    // without reporting on: the status alone
    VZ_ASSERT_OK(plan_StatusSetzen(form(), {{QStringLiteral("A1"), 3}}, 9, false));
    // Plan 3 also carries request 41, so a feedback would have raised the count to 2.
    EXPECT_EQ(ruecktext().count(QStringLiteral("Erledigt durch Planung")), 1);
}

// ---- closing by bookings --------------------------------------------------------------------

TEST_P(PlanUtil, EineBuchungSchliesstDiePlanungOderAllePlanungenDesAuftrags)
{
    // Already closed by someone else on an earlier day, so it shows whether a booking overwrites
    // an existing stamp.
    RowValues zu = planZeile("A1", 2, 9);
    zu.insert(QStringLiteral("datplanerl"), QDate(2026, 1, 5));
    zu.insert(QStringLiteral("user_nrerl"), QStringLiteral("ALT"));
    speichern(QStringLiteral("auftplan"), {planZeile("A1", 1), zu, planZeile("A1", 3, 7), planZeile("A10", 1)});
    const auto stand = [this] {
        QStringList out;
        auto r = session().query(Query(QStringLiteral(
            "SELECT auft_nr, plan_nr, planstatus, datplanerl, user_nrerl FROM {auftplan} ORDER BY 1, 2")));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows) {
                QStringList t;
                for (const QVariant &v : z)
                    t.append(wie(v));
                out.append(t.join(u'|'));
            }
        return out;
    };
    // Without a plan number the booking applies to all plans of the order.
    struct Fall {
        QString auft;
        std::optional<int> plan;
        QStringList danach;
    };
    // The cases run on the same rows, and each expectation includes what the earlier ones changed.
    // An unknown plan and an unknown order change nothing; plan 3 alone leaves the older stamp of
    // plan 2 in place; the whole order replaces it. The order number works here both short and
    // padded, unlike when a number is drawn.
    const QList<Fall> faelle = {
        {QStringLiteral("A1"), 8, {u"A1|1|1||"_s, u"A1|2|9|2026-01-05|ALT"_s, u"A1|3|7||"_s, u"A10|1|1||"_s}},
        {QStringLiteral("A9"), std::nullopt, {u"A1|1|1||"_s, u"A1|2|9|2026-01-05|ALT"_s, u"A1|3|7||"_s, u"A10|1|1||"_s}},
        {QStringLiteral("A1"), 3, {u"A1|1|1||"_s, u"A1|2|9|2026-01-05|ALT"_s, u"A1|3|9|2026-03-16|MUELLER"_s, u"A10|1|1||"_s}},
        // every plan of the order, a closed one too; not those of A10
        {QStringLiteral("A1").leftJustified(20), std::nullopt,
         {u"A1|1|9|2026-03-16|MUELLER"_s, u"A1|2|9|2026-03-16|MUELLER"_s, u"A1|3|9|2026-03-16|MUELLER"_s, u"A10|1|1||"_s}},
    };
    for (const Fall &f : faelle) {
        VZ_ASSERT_OK(plan_StatErledigt(form(), f.auft, f.plan));
        EXPECT_EQ(stand(), f.danach) << f.auft.toStdString();
    }
    EXPECT_TRUE(env.text("mobil_ExportEinzeln").isEmpty()) << "the booking forms queue nothing";
}

// ---- the working cursors ---------------------------------------------------------------------

TEST_P(PlanUtil, DieArbeitscursorEntstehenLeerUndNichtInEinerTransaktion)
{
    // Leaves a row behind, so that the creation has something to clear when the cursor already
    // exists.
    VZ_ASSERT_OK(temp().append(formZeile("A1")));
    VZ_ASSERT_OK(plan_TempPlanCreate(form()));
    EXPECT_EQ(temp().count().value(), 0);
    EXPECT_EQ(temp().table().fields.size(), plan->table().fields.size());
    // This cursor starts with one row rather than none, which the replacing of its memo relies on.
    EXPECT_EQ(cursor(QStringLiteral("curTätigkeiten")).count().value(), 1);
    EXPECT_EQ(cursor(QStringLiteral("curArtikel")).order(), QStringLiteral("curarti_1"));
    Transaction t(form());
    ASSERT_TRUE(t.ok());
    // With a transaction open the creation is refused, so the cursors must be set up before a
    // caller opens its level.
    EXPECT_FALSE(plan_TempPlanCreate(form()).ok());
}

// Runs every test of the fixture on both engines; the name function makes the engine visible in
// the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, PlanUtil, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
