// The status changes of marked work orders on both engines: close, work done,
// release and change of kind over orders with and without requests in each
// state (header, plans, dispositions and request rows checked as stored), a
// failure injected at the third order of a bulk close, the reply mails.

#include "tests/programs/bhtest.h"

#include "programs/auftragutil/auftragstatus.h"

using namespace vz::db;
using vz::test::BhTest;
using vz::test::gleich;
using namespace Qt::StringLiterals;

namespace {

// Runs statusAendern over a handful of seeded orders and compares the rows stored afterwards, once
// per database engine. SetUp stores header, plan, disposition and request rows and opens the four
// tables in the form; lauf() starts one action on that form with kTag as its date, and feld() and
// the helpers built like it read the result back. Runs within one test build on each other, so a
// later expectation depends on what the earlier calls wrote. The checkpoint that injects a failure
// is set outside the fixture and has to be taken away again.
const QDate kTag(2026, 3, 10);

// The date that belongs to the status is filled with a January day, the other one stays null, so
// kTag in a result proves that the run wrote it. anzeige starts as "1" whatever kz and typ say; a
// 2, 3 or 9 found later was therefore written by a run. An anfrage of 0 means no request.
RowValues kopf(const char *nr, int status, qint64 anfrage = 0, bool kz = false, bool typ = false)
{
    return {{QStringLiteral("auft_nr"), QString::fromLatin1(nr)}, {QStringLiteral("status"), status},
            {QStringLiteral("anfrage_nr"), anfrage},             {QStringLiteral("kz"), kz},
            {QStringLiteral("typ"), typ},                        {QStringLiteral("anzeige"), QStringLiteral("1")},
            {QStringLiteral("erldat"), status == 3 ? QDate(2026, 1, 5) : QDate()},
            {QStringLiteral("datarberl"), status == 5 ? QDate(2026, 1, 6) : QDate()},
            {QStringLiteral("fertigdat"), QDate(2026, 4, 30)}};
}
RowValues plan(const char *nr, int planNr, int status)
{
    return {{QStringLiteral("auft_nr"), QString::fromLatin1(nr)},
            {QStringLiteral("plan_nr"), planNr},
            {QStringLiteral("planstatus"), status}};
}
RowValues disp(const char *nr, int dispNr, int status)
{
    return {{QStringLiteral("auft_nr"), QString::fromLatin1(nr)},
            {QStringLiteral("disp_nr"), dispNr},
            {QStringLiteral("auftstatus"), status}};
}
// The text has two lines on purpose: the reply mail has to turn the CR LF into one blank. Without
// an address the request gets no mail.
RowValues anfrage(qint64 nr, int status, const char *mail = "")
{
    return {{QStringLiteral("anfrage_nr"), nr},
            {QStringLiteral("status"), status},
            {QStringLiteral("rueckemail"), QString::fromLatin1(mail)},
            {QStringLiteral("auft_text"), QStringLiteral("Bitte Hecke schneiden\r\nam Weg")}};
}

class AuftragStatus : public BhTest {
protected:
    QStringList tabellen() const override
    {
        return {QStringLiteral("auftkopf"), QStringLiteral("auftplan"), QStringLiteral("auftdisp"), QStringLiteral("auft")};
    }
    void SetUp() override
    {
        BhTest::SetUp();
        // A return from the base SetUp does not end this one, so a skipped engine or a fatal
        // failure has to be asked for before the first row is stored.
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(QStringLiteral("user_nr"), QStringLiteral("U1"));
        // A1 is in 2 with request 1, A2 closed with request 2, A3 a standing order in 4 without
        // request, A4 an external one in 5 with request 3, A5 in 1 without request.
        speichern(QStringLiteral("auftkopf"),
                  {kopf("A1", 2, 1), kopf("A2", 3, 2), kopf("A3", 4, 0, true), kopf("A4", 5, 3, false, true),
                   kopf("A5", 1)});
        speichern(QStringLiteral("auftplan"), {plan("A1", 1, 1), plan("A1", 2, 9), plan("A3", 1, 7), plan("A5", 1, 1)});
        // A1 has one disposition in 2 and one in 5, so a close that changed all of them would
        // show.
        speichern(QStringLiteral("auftdisp"), {disp("A1", 1, 2), disp("A1", 2, 5), disp("A3", 1, 2), disp("A5", 1, 2)});
        speichern(QStringLiteral("auft"), {anfrage(1, 4, "a@x.de"), anfrage(2, 7), anfrage(3, 9, "a@x.de")});
        // The same form goes to statusAendern in lauf(), and the bulk close test asks its auftkopf
        // cursor for pending changes.
        oeffnen(QStringLiteral("auftkopf"), QStringLiteral("auftkopf_1"));
        oeffnen(QStringLiteral("auftplan"), QStringLiteral("auftplan_1"));
        oeffnen(QStringLiteral("auftdisp"), QStringLiteral("auftdisp_1"));
        oeffnen(QStringLiteral("auft"), QStringLiteral("auft_1"));
    }
    void TearDown() override
    {
        // A checkpoint left in place would fail orders of later tests; clearing it here also
        // covers a test that ends before its own reset.
        vz::auftrag::setPruefpunkt({});
        BhTest::TearDown();
    }

    // Gives the first stored value that matches, or an invalid QVariant without a match, which
    // then reads as 0, an empty text or a null date. For an order with several rows the others go
    // unseen.
    QVariant feld(const char *tabelle, const char *f, const Condition &wo)
    {
        const QList<QVariant> v = gespeichert(QString::fromLatin1(tabelle), QString::fromLatin1(f), wo);
        return v.isEmpty() ? QVariant() : v.front();
    }
    int kopfStatus(const char *nr) { return feld("auftkopf", "status", gleich("auft_nr", QString::fromLatin1(nr))).toInt(); }
    QList<int> planstati(const char *nr)
    {
        QList<int> out;
        for (const QVariant &v : gespeichert(QStringLiteral("auftplan"), QStringLiteral("planstatus"),
                                             gleich("auft_nr", QString::fromLatin1(nr))))
            out.append(v.toInt());
        return out;
    }
    // One entry per disposition row, in the order in which they are read; the expected lists, such
    // as 6 and 5 for A1, depend on that order.
    QList<int> dispstati(const char *nr)
    {
        QList<int> out;
        for (const QVariant &v : gespeichert(QStringLiteral("auftdisp"), QStringLiteral("auftstatus"),
                                             gleich("auft_nr", QString::fromLatin1(nr))))
            out.append(v.toInt());
        return out;
    }
    int anfrageStatus(qint64 nr) { return feld("auft", "status", gleich("anfrage_nr", nr)).toInt(); }

    // Sets only the date and the mail switch; other options keep their defaults. Mails are off
    // unless a test asks for them.
    vz::auftrag::Statuslauf lauf(vz::auftrag::Statusaktion a, const QStringList &auftraege, bool mail = false)
    {
        vz::auftrag::Statusoptionen o;
        o.datum = kTag;
        o.mitMail = mail;
        return vz::auftrag::statusAendern(form(), a, auftraege, o);
    }
};

} // namespace

TEST_P(AuftragStatus, ClosingWritesHeaderPlansDispositionsAndRequestTogether)
{
    const auto l = lauf(vz::auftrag::Statusaktion::Abschliessen, {u"A1"_s, u"A2"_s, u"A3"_s, u"A9"_s});
    // Skipped orders get an entry too, A9 included, so the indexes below follow the list passed
    // in. A shorter list must stop the test before they are used.
    ASSERT_EQ(l.auftraege.size(), 4);
    EXPECT_TRUE(l.auftraege[0].geaendert);
    EXPECT_FALSE(l.auftraege[1].geaendert) << "a closed order is skipped";
    EXPECT_TRUE(l.auftraege[2].geaendert);
    EXPECT_FALSE(l.auftraege[3].geaendert) << "a vanished order is skipped";
    // Skipping a closed or vanished order does not count as a failure.
    EXPECT_TRUE(l.fehlgeschlagen().isEmpty()) << l.fehlgeschlagen().join(u" | "_s).toStdString();

    EXPECT_EQ(kopfStatus("A1"), 3);
    EXPECT_EQ(feld("auftkopf", "anzeige", gleich("auft_nr", u"A1"_s)).toString(), u"9"_s);
    EXPECT_EQ(feld("auftkopf", "erldat", gleich("auft_nr", u"A1"_s)).toDate(), kTag);
    // Plan 1 goes from 1 to 9, plan 2 was in 9 already.
    EXPECT_EQ(planstati("A1"), (QList<int>{9, 9}));
    EXPECT_EQ(dispstati("A1"), (QList<int>{6, 5})) << "only dispositions in 2 are closed";
    // feld() reads the first row, the disposition that went from 2 to 6.
    EXPECT_EQ(feld("auftdisp", "rgnr", gleich("auft_nr", u"A1"_s)).toInt(), -1);
    EXPECT_EQ(feld("auftdisp", "rgdat", gleich("auft_nr", u"A1"_s)).toDate(), kTag);
    EXPECT_EQ(anfrageStatus(1), 7);
    EXPECT_EQ(feld("auftkopf", "erldat", gleich("auft_nr", u"A2"_s)).toDate(), QDate(2026, 1, 5)) << "unchanged";
    EXPECT_EQ(anfrageStatus(2), 7);
    // A3 has no request, and its header and its one disposition are closed all the same.
    EXPECT_EQ(kopfStatus("A3"), 3);
    EXPECT_EQ(dispstati("A3"), QList<int>{6});
    // Only the standing order leaves this log line: A3 has kz set, A1 does not.
    EXPECT_TRUE(logbuch().contains(u"Dauerauftrag erledigt: A3"_s)) << logbuch().join(u" | "_s).toStdString();
    EXPECT_FALSE(logbuch().contains(u"Dauerauftrag erledigt: A1"_s));
}

TEST_P(AuftragStatus, WorkDoneReleaseAndKindFollowTheRequestsState)
{
    // A4 is in 5 already. Unlike a closed order at closing, it is not skipped but dated again,
    // from 6 January to kTag.
    auto l = lauf(vz::auftrag::Statusaktion::ArbeitErledigt, {u"A1"_s, u"A4"_s});
    EXPECT_EQ(kopfStatus("A1"), 5);
    EXPECT_EQ(feld("auftkopf", "datarberl", gleich("auft_nr", u"A1"_s)).toDate(), kTag);
    EXPECT_EQ(feld("auftkopf", "datarberl", gleich("auft_nr", u"A4"_s)).toDate(), kTag) << "again: the new date";
    EXPECT_EQ(dispstati("A1"), (QList<int>{2, 5})) << "work done changes no disposition";
    EXPECT_EQ(planstati("A1"), (QList<int>{9, 9}));
    // Request 1 goes from 4 to 9, and the release below must not take it back.
    EXPECT_EQ(anfrageStatus(1), 9);

    // release: with a request 4, without 2; a request in 9 keeps 9
    l = lauf(vz::auftrag::Statusaktion::Freigeben, {u"A1"_s, u"A2"_s, u"A4"_s, u"A5"_s});
    EXPECT_EQ(kopfStatus("A1"), 4);
    EXPECT_EQ(kopfStatus("A2"), 4);
    EXPECT_EQ(kopfStatus("A4"), 4);
    EXPECT_EQ(feld("auftkopf", "anzeige", gleich("auft_nr", u"A4"_s)).toString(), u"3"_s) << "external";
    // Releasing clears the date of the state that was left: datarberl for A4, erldat for A2, which
    // came from 3.
    EXPECT_FALSE(feld("auftkopf", "datarberl", gleich("auft_nr", u"A4"_s)).toDate().isValid());
    EXPECT_FALSE(feld("auftkopf", "erldat", gleich("auft_nr", u"A2"_s)).toDate().isValid());
    EXPECT_FALSE(l.auftraege[3].geaendert) << "status 1 is not released";
    EXPECT_EQ(anfrageStatus(1), 9);
    // Request 2 was in 7 and goes back to 6, while requests 1 and 3 in 9 stay there.
    EXPECT_EQ(anfrageStatus(2), 6);
    EXPECT_EQ(anfrageStatus(3), 9);
    EXPECT_EQ(dispstati("A1"), (QList<int>{2, 5})) << "releasing reopens nothing";

    // a closed order without request is released to 2
    lauf(vz::auftrag::Statusaktion::Abschliessen, {u"A3"_s});
    // A3 goes from 4 to 3 and now to 2. A2, closed as well but with a request, went to 4 above.
    lauf(vz::auftrag::Statusaktion::Freigeben, {u"A3"_s});
    EXPECT_EQ(kopfStatus("A3"), 2);
    EXPECT_EQ(feld("auftkopf", "anzeige", gleich("auft_nr", u"A3"_s)).toString(), u"2"_s) << "standing";

    lauf(vz::auftrag::Statusaktion::InDauer, {u"A1"_s});
    EXPECT_TRUE(feld("auftkopf", "kz", gleich("auft_nr", u"A1"_s)).toBool());
    EXPECT_EQ(feld("auftkopf", "anzeige", gleich("auft_nr", u"A1"_s)).toString(), u"2"_s);
    // Both orders are standing ones here, A1 through the call before and A3 since SetUp. With kz
    // gone and typ not set, anzeige falls back to 1.
    lauf(vz::auftrag::Statusaktion::InEinzel, {u"A1"_s, u"A3"_s});
    EXPECT_FALSE(feld("auftkopf", "kz", gleich("auft_nr", u"A3"_s)).toBool());
    EXPECT_EQ(feld("auftkopf", "anzeige", gleich("auft_nr", u"A3"_s)).toString(), u"1"_s);
}

TEST_P(AuftragStatus, AFailureAtTheThirdOrderOfABulkCloseLeavesThatOrderWhole)
{
    // B3 is the only new order with a plan, a disposition and a request, so a half-written close
    // would show in any of these rows.
    speichern(QStringLiteral("auftkopf"), {kopf("B1", 2), kopf("B2", 2), kopf("B3", 2, 1), kopf("B4", 2)});
    speichern(QStringLiteral("auftplan"), {plan("B3", 1, 1)});
    speichern(QStringLiteral("auftdisp"), {disp("B3", 1, 2)});
    // The checkpoint is asked with the order number and fails B3 alone; the empty Status lets the
    // others pass.
    vz::auftrag::setPruefpunkt([](const QString &nr) -> Status {
        if (nr == u"B3"_s)
            return Error{1526, u"Die Verbindung zur Datenbank ist unterbrochen."_s, {}, {}};
        return {};
    });
    const auto l = lauf(vz::auftrag::Statusaktion::Abschliessen, {u"B1"_s, u"B2"_s, u"B3"_s, u"B4"_s}, true);
    EXPECT_EQ(kopfStatus("B1"), 3);
    EXPECT_EQ(kopfStatus("B2"), 3);
    EXPECT_EQ(kopfStatus("B4"), 3) << "the run goes on after the failure";
    // Header, plan, disposition and request of B3 still hold their seeded values 2, 1, 2 and 4.
    EXPECT_EQ(kopfStatus("B3"), 2);
    EXPECT_EQ(planstati("B3"), QList<int>{1});
    EXPECT_EQ(dispstati("B3"), QList<int>{2});
    EXPECT_EQ(anfrageStatus(1), 4) << "the request reports nothing that did not happen";
    EXPECT_EQ(l.fehlgeschlagen(), QStringList{u"B3: Die Verbindung zur Datenbank ist unterbrochen."_s});
    // Mails were switched on for this run, and B3 is the only order in it with a request.
    EXPECT_TRUE(l.mails.isEmpty()) << "no mail for the order that failed";
    // Values left in the cursor could be written by a later save, although the order was reported
    // as failed.
    EXPECT_FALSE(form().cursor(QStringLiteral("auftkopf"))->hasChanges()) << "nothing stays pending";

    // the retry writes it once
    vz::auftrag::setPruefpunkt({});
    // Runs on the same form as the failed attempt, so nothing of that attempt may hinder it.
    const auto wieder = lauf(vz::auftrag::Statusaktion::Abschliessen, {u"B3"_s});
    EXPECT_TRUE(wieder.auftraege.front().geaendert);
    EXPECT_EQ(kopfStatus("B3"), 3);
    EXPECT_EQ(dispstati("B3"), QList<int>{6});
    EXPECT_EQ(anfrageStatus(1), 7);
}

TEST_P(AuftragStatus, OneMailPerRequesterWithTheSubjectOfItsFirstLine)
{
    const auto l = lauf(vz::auftrag::Statusaktion::Freigeben, {u"A2"_s}, true);
    EXPECT_TRUE(l.mails.isEmpty()) << "A2's request has no address";
    const auto z = lauf(vz::auftrag::Statusaktion::ArbeitErledigt, {u"A1"_s, u"A4"_s}, true);
    // Requests 1 and 3 share one address, so both orders have to end up in a single mail.
    ASSERT_EQ(z.mails.size(), 1);
    const vz::auftrag::Rueckmail &m = z.mails.front();
    EXPECT_EQ(m.adresse, u"a@x.de"_s);
    // Only the fixed part is compared; the date behind it is checked below with a given day.
    EXPECT_TRUE(m.betreff.startsWith(u"Vazido Rückmeldung: Auftrag ARBEIT ERLEDIGT! - "_s)) << m.betreff.toStdString();
    // One line per order in the order of the run, each closed by LF CR in that sequence.
    EXPECT_EQ(m.text, u"- Anfrage:      1     Auftrag: A1     Bitte Hecke schneiden am Weg\n\r"
                      u"- Anfrage:      3     Auftrag: A4     Bitte Hecke schneiden am Weg\n\r"_s);
    // Status 4 has no text of its own and yields the bare prefix, without a date.
    const struct {
        int status;
        const char *betreff;
    } faelle[] = {{6, "Vazido Rückmeldung: Auftrag auf Status IN ARBEIT zurückgesetzt ! - 01.02.2026"},
                  {7, "Vazido Rückmeldung: Auftrag ERLEDIGT! - 01.02.2026"},
                  {9, "Vazido Rückmeldung: Auftrag ARBEIT ERLEDIGT! - 01.02.2026"},
                  {4, "Vazido Rückmeldung: "}};
    for (const auto &f : faelle)
        EXPECT_EQ(vz::auftrag::mailBetreff(f.status, QDate(2026, 2, 1)), QString::fromUtf8(f.betreff));
}

INSTANTIATE_TEST_SUITE_P(Engines, AuftragStatus, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
