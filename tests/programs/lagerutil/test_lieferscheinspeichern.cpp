// The save of a delivery note on both engines: one level over header, lines,
// receipts, price slots and agreed stock rows; the stored state of a changed
// line taken back; a failure between two tables leaves everything as before
// and the retry books once.

#include "tests/programs/bhtest.h"

#include "platform/db/session.h"
#include "programs/lagerutil/lieferscheinspeichern.h"
#include "tests/support/smtptestserver.h"

using namespace vz::db;
using namespace vz::lager;
using vz::test::gleich;
using vz::test::text;

namespace {

// Saves the one document kBeleg in different forms and compares stock, prices, lines and header
// with what was there before. zeile() and beleg() build the input, speichernOk() hands it to
// lieferscheinSpeichern() and requires success, and small readers fetch the stored result. SetUp
// starts from 10 pieces of article M1, both in the article row and at location L1, so the expected
// stock is that 10 plus what was received. Two tests install a database test hook that disturbs
// the save midway and remove it before they save again.
const qint64 kBeleg = 2026000002;
const QDate kTag(2026, 3, 16);

class Lieferscheinspeichern : public vz::test::BhTest {
protected:
    QStringList tabellen() const override
    {
        return {QStringLiteral("liefkopf"), QStringLiteral("liefbewe"), QStringLiteral("info"),
                QStringLiteral("arti"),     QStringLiteral("artibest"), QStringLiteral("auftarti")};
    }
    void SetUp() override
    {
        BhTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
        speichern(QStringLiteral("info"), {{{QStringLiteral("liefkopf_nr"), kBeleg}}});
        // The header exists before the save, even when the document counts as new, and has no
        // lsnr. An empty lsnr() therefore shows that a save left the header alone.
        speichern(QStringLiteral("liefkopf"), {{{QStringLiteral("liefkopf_nr"), kBeleg}, {QStringLiteral("art"), 1}}});
        speichern(QStringLiteral("arti"), {{{QStringLiteral("arti_nr"), QStringLiteral("M1")},
                                            {QStringLiteral("bez"), QStringLiteral("Schraube")},
                                            {QStringLiteral("bestand"), 10.0},
                                            {QStringLiteral("lager"), true},
                                            {QStringLiteral("lief_nr1"), QStringLiteral("0")}}});
        speichern(QStringLiteral("artibest"), {{{QStringLiteral("lort_nr"), QStringLiteral("L1")},
                                                {QStringLiteral("arti_nr"), QStringLiteral("M1")},
                                                {QStringLiteral("bestand"), 10.0},
                                                {QStringLiteral("lage_nr"), QStringLiteral("HAUPT")}}});
        oeffnen(QStringLiteral("arti"), QStringLiteral("arti_1"));
        oeffnen(QStringLiteral("artibest"), QStringLiteral("artibest_1"));
    }

    // Builds a line for M1 that is marked as changed. An empty auftrag means a line without an
    // order, and it is these lines that move stock here.
    static Lieferscheinzeile zeile(int pos, const char *lort, double menge, double epreis, double wert,
                                   const char *auftrag = "")
    {
        Lieferscheinzeile z;
        z.posnr = pos;
        z.stand = Zeilenstand{QStringLiteral("M1"), QString::fromLatin1(lort), QString::fromLatin1(auftrag), 0,
                              menge, epreis, wert};
        // Lines without this mark are left as stored, so a test for an unchanged line has to clear
        // it.
        z.geaendert = true;
        return z;
    }
    static Lieferscheinspeicherung beleg(bool neu, QList<Lieferscheinzeile> zeilen)
    {
        Lieferscheinspeicherung b;
        b.liefkopf_nr = kBeleg;
        b.neuerBeleg = neu;
        b.kopf = {{QStringLiteral("lief_nr"), QStringLiteral("77")},
                  {QStringLiteral("lsnr"), QStringLiteral("LS-4711")},
                  {QStringLiteral("lsdatum"), kTag},
                  {QStringLiteral("egesamtbg"), 99.5}};
        b.zeilen = std::move(zeilen);
        return b;
    }
    // Stock of M1 at one location, while artikel("bestand") reads the figure in the article row. A
    // receipt has to raise both by the same amount.
    double bestand(const char *lort)
    {
        return gespeichertZahl(QStringLiteral("artibest"), QStringLiteral("bestand"),
                               gleich("lort_nr", QString::fromLatin1(lort)) && gleich("arti_nr", QStringLiteral("M1")));
    }
    double artikel(const char *feld)
    {
        return gespeichertZahl(QStringLiteral("arti"), QString::fromLatin1(feld), gleich("arti_nr", QStringLiteral("M1")));
    }
    QString artikelText(const char *feld)
    {
        return gespeichert(QStringLiteral("arti"), QString::fromLatin1(feld)).value(0).toString().trimmed();
    }
    QList<double> mengen()
    {
        QList<double> out;
        for (const QVariant &v : gespeichert(QStringLiteral("liefbewe"), QStringLiteral("menge"),
                                             gleich("liefkopf_nr", kBeleg)))
            out.append(v.toDouble());
        std::sort(out.begin(), out.end());
        return out;
    }
    QString lsnr()
    {
        return gespeichert(QStringLiteral("liefkopf"), QStringLiteral("lsnr"), gleich("liefkopf_nr", kBeleg))
            .value(0)
            .toString()
            .trimmed();
    }
    // The ASSERT leaves only this helper, so the calling test goes on after a failed save and
    // reports its figures too. Level 0 afterwards means that the save has closed the level it
    // opened.
    void speichernOk(const Lieferscheinspeicherung &b)
    {
        const Status s = lieferscheinSpeichern(form(), b);
        ASSERT_TRUE(s.ok()) << text(s.error());
        EXPECT_EQ(form().transactionLevel(), 0);
    }
};

TEST_P(Lieferscheinspeichern, NeuerBelegBuchtZeilenOhneAuftragUndFuehrtPreiseNach)
{
    Lieferscheinspeicherung b =
        beleg(true, {zeile(1, "L1", 5, 2, 10), zeile(2, "L2", 3, 4, 12), zeile(3, "L1", 1, 9, 9, "AU-1")});
    b.neuePlaetze = {{QStringLiteral("M1"), QStringLiteral("L2"), QStringLiteral("HAUPT")}};
    speichernOk(b);
    EXPECT_EQ(mengen(), (QList<double>{1, 3, 5}));
    EXPECT_EQ(lsnr(), QStringLiteral("LS-4711"));
    EXPECT_DOUBLE_EQ(bestand("L1"), 15) << "the line with an order moves no stock here";
    EXPECT_DOUBLE_EQ(bestand("L2"), 3) << "the agreed stock row is created and received";
    EXPECT_DOUBLE_EQ(artikel("bestand"), 18);
    EXPECT_EQ(artikelText("lief_nr1"), QStringLiteral("77")) << "a first slot reading 0 is empty";
    EXPECT_DOUBLE_EQ(artikel("eekpreis1"), 9) << "the last line's price";
}

// zeile() passes no earlier quantity along, so what has to be taken back must come from the lines
// already stored.
TEST_P(Lieferscheinspeichern, GespeicherterStandWirdZurueckgenommenNichtDerGeladene)
{
    speichernOk(beleg(true, {zeile(1, "L1", 5, 2, 10)}));
    ASSERT_DOUBLE_EQ(bestand("L1"), 15);

    // Saved again: the first line changed, a line added later, a value-only line
    // (quantity 0) and an unchanged line that must not be written.
    Lieferscheinzeile unveraendert = zeile(1, "L1", 5, 2, 10);
    // If this line were received again without being taken back, the stock would be 22 instead of
    // 17.
    unveraendert.geaendert = false;
    speichernOk(beleg(false, {unveraendert, zeile(2, "L1", 2, 2, 4)}));
    EXPECT_DOUBLE_EQ(bestand("L1"), 17) << "only the added line";

    speichernOk(beleg(false, {zeile(1, "L1", 7, 2, 14), zeile(2, "L1", 2, 2, 4), zeile(3, "L1", 0, 3, 3)}));
    EXPECT_DOUBLE_EQ(bestand("L1"), 19) << "line 1 from 5 to 7, line 2 taken back and received again";
    EXPECT_DOUBLE_EQ(artikel("bestand"), 19);
    EXPECT_EQ(mengen(), (QList<double>{0, 2, 7}));

    speichernOk(beleg(false, {zeile(1, "L1", 7, 2, 14), zeile(2, "L1", 2, 2, 4), zeile(3, "L1", 0, 3, 5)}));
    EXPECT_DOUBLE_EQ(bestand("L1"), 19) << "the value-only line moves no quantity";
    EXPECT_DOUBLE_EQ(gespeichertZahl(QStringLiteral("liefbewe"), QStringLiteral("eendpreis"),
                                     gleich("liefkopf_nr", kBeleg) && gleich("posnr", 3)),
                     5);
}

TEST_P(Lieferscheinspeichern, FehlerZwischenZweiTabellenLaesstAllesWieVorherUndDieWiederholungBuchtEinmal)
{
    std::optional<Transaction> offen;
    // Opens a further level on the same form the first time a table has been written and leaves it
    // open under the running save, which makes the save fail. The check on offen keeps later calls
    // of the hook from replacing the level already held.
    vz::db::setTestHook([this, &offen](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && !offen)
            offen.emplace(form());
    });
    const Lieferscheinspeicherung b = beleg(true, {zeile(1, "L1", 5, 2, 10)});
    const Status s = lieferscheinSpeichern(form(), b);
    // The hook must be gone before the retry. After offen.reset() it would find offen empty, open
    // a level again and spoil the second save too.
    vz::db::setTestHook({});
    ASSERT_TRUE(offen.has_value()) << "the hook ran after the first table";
    offen.reset();
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(form().transactionLevel(), 0);
    EXPECT_DOUBLE_EQ(bestand("L1"), 10);
    EXPECT_DOUBLE_EQ(artikel("bestand"), 10);
    EXPECT_EQ(artikelText("lief_nr1"), QStringLiteral("0"));
    EXPECT_TRUE(mengen().isEmpty());
    EXPECT_TRUE(lsnr().isEmpty());

    // The same b is used again, so the retry shows whether the first attempt left anything behind:
    // 10 + 5 = 15, where a leftover booking would give 20.
    speichernOk(b);
    EXPECT_DOUBLE_EQ(bestand("L1"), 15) << "booked once";
    EXPECT_DOUBLE_EQ(artikel("bestand"), 15);
    EXPECT_EQ(mengen(), (QList<double>{5}));
    EXPECT_EQ(lsnr(), QStringLiteral("LS-4711"));
}

TEST_P(Lieferscheinspeichern, DieMeldebestandsmailFolgtNurDemCommit)
{
    vz::test::SmtpTestServer server;
    VAZIDO_START_SMTP(server, vz::test::SmtpTestServer::Optionen{});
    env.set(QStringLiteral("smtp_serveraddress"), QStringLiteral("127.0.0.1"));
    env.set(QStringLiteral("smtp_serverport"), QString::number(server.port()));
    env.set(QStringLiteral("smtp_sendmail"), QStringLiteral("bauhof@example.org"));
    env.set(QStringLiteral("emailmeldbest"), QStringLiteral("1"));
    env.set(QStringLiteral("emailmeldbestadrs"), QStringLiteral("lager@example.org"));
    env.set(QStringLiteral("email"), QStringLiteral("11"));
    // A limit of 20 lies above the 12 pieces the save arrives at, so a mail is due once it goes
    // through.
    const auto n = session().execute(Query(QStringLiteral("UPDATE {arti} SET \"meldbest\" = 20")));
    ASSERT_TRUE(n.ok()) << text(n.error());

    std::optional<Transaction> offen;
    // Same disturbance as in the test before: the save fails after a table has been written. A
    // mail sent while booking, and not after the commit, would already have reached the server.
    vz::db::setTestHook([this, &offen](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && !offen)
            offen.emplace(form());
    });
    const Lieferscheinspeicherung b = beleg(true, {zeile(1, "L1", 2, 2, 4)});
    const Status s = lieferscheinSpeichern(form(), b);
    vz::db::setTestHook({});
    offen.reset();
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(server.empfangen().isEmpty()) << "a failed save sends nothing";

    speichernOk(b);
    const auto mails = server.empfangen();
    // The count covers both attempts, so a mail kept from the failed save and sent now would make
    // it 2.
    ASSERT_EQ(mails.size(), 1) << "one mail after the commit";
    EXPECT_EQ(mails.front().betreff, QStringLiteral("Meldebestand unterschritten (Schraube)"));
    EXPECT_TRUE(mails.front().text.contains(QStringLiteral("Aktueller Bestand: 12"))) << mails.front().text.toStdString();
}

TEST_P(Lieferscheinspeichern, EingefrorenerOderIntegrierterBelegWirdNichtGespeichert)
{
    struct Fall {
        const char *name;
        RowValues andererKopf;
        const char *feld;
        QVariant wert;
        QString meldung;
    };
    // Both cases run on the same tables, so the second has to undo the first: it empties stap_nr,
    // or the save would still be refused as integrated. Its extra header is a closing inventory at
    // kBeleg + 1, which puts kBeleg itself into the frozen range.
    for (const Fall &f : {Fall{"integriert", {}, "stap_nr", QStringLiteral("ST-1"), QStringLiteral("integriert")},
                          Fall{"Abschlussinventur",
                               {{QStringLiteral("liefkopf_nr"), kBeleg + 1},
                                {QStringLiteral("art"), 4},
                                {QStringLiteral("abinve"), true}},
                               "stap_nr", QString(), lieferscheinEingefrorenMeldung()}}) {
        if (!f.andererKopf.isEmpty())
            speichern(QStringLiteral("liefkopf"), {f.andererKopf});
        if (f.feld) {
            const auto n = session().execute(Query(QStringLiteral("UPDATE {liefkopf} SET \"%1\" = ? WHERE \"liefkopf_nr\" = ?")
                                                       .arg(QString::fromLatin1(f.feld)),
                                                   {f.wert, kBeleg}));
            ASSERT_TRUE(n.ok()) << text(n.error());
        }
        const Status s = lieferscheinSpeichern(form(), beleg(true, {zeile(1, "L1", 5, 2, 10)}));
        ASSERT_FALSE(s.ok()) << f.name;
        EXPECT_TRUE(QString::fromStdString(text(s.error())).contains(f.meldung)) << f.name << ": " << text(s.error());
        EXPECT_DOUBLE_EQ(bestand("L1"), 10) << f.name;
        EXPECT_TRUE(mengen().isEmpty()) << f.name;
        EXPECT_TRUE(lsnr().isEmpty()) << f.name;
        // Reads the form's buffer and not the table. The stored stock checked above could be right
        // while the buffer still held the 15 of the refused save.
        EXPECT_DOUBLE_EQ(form().cursor(QStringLiteral("artibest"))->value(QStringLiteral("bestand")).toDouble(), 10)
            << f.name << ": the buffer is reverted";
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Lieferscheinspeichern, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
