// A supplier's invoice split over several orders, on both engines: the
// position and save checks in their order, each position a new disposition
// with its invoice row (and a vehicle's ledger row) in one level, consecutive
// numbers per order, the order raised once with one request feedback, and a
// refusal at a later position leaving every table as it was.

#include "tests/programs/mttest.h"

#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/buchutil/splitbuchung.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/mariadbserver.h"

using namespace vz::db;
using vz::buch::Splitfeld;
using vz::buch::Splitkopf;
using vz::buch::Splitposition;
using vz::test::R;

namespace {

// Builds a position that passes the checks with Kost 1 and plz 0, so a case spoils just the field
// it is about. The number also goes into disp_text, which ties a stored disposition back to its
// position: "Position 3" is posNr 3, whatever disp_nr it was given. geaendert is left at its
// default, which counts as changed, since the saves below write these positions.
Splitposition position(int nr, const char *auftrag, double netto, bool skonto = true, const char *fuma = "")
{
    Splitposition p;
    p.posNr = nr;
    p.auft_nr = QString::fromLatin1(auftrag);
    p.aart_nr = QStringLiteral("0100");
    p.kost_nr = QStringLiteral("KO1");
    p.uhst_nr = QStringLiteral("U1");
    p.disp_text = QStringLiteral("Position %1").arg(nr);
    p.ebetrag = netto;
    p.skontoAbzug = skonto;
    // Without a vehicle both satzart and fuma_nr stay unset, and the save then writes no row to
    // fumakost for the position.
    if (*fuma) {
        p.satzart = QStringLiteral("F");
        p.fuma_nr = QString::fromLatin1(fuma);
    }
    return p;
}

// Keeps the invoice header as a member that speichern() passes on, so a test varies the header by
// changing kopf before it saves. The writer and the buffered cursors last for the whole test, so
// anything a refused save left in them would reach the next save.
class Splitbuchung : public vz::test::MtTest {
protected:
    const char *dictionary() const override
    {
        // Static because the returned pointer refers to this buffer, which must outlive the call.
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "auftdisp", "auftpers", "auftfuma",
             "auftarti", "auftrech", "fumakost", "auftkopf", "auftplan", "auft", "arti", "artibest", "karb"});
        return text.constData();
    }
    void SetUp() override
    {
        MtTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it is
        // asked for again here before the session is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        tag = vz::Clock::today();
        // The orders differ in their state: A1 (1) and A2 (2) are raised to 4 by a save, A4
        // already stands at 4, and AX (3) is refused as completed. Only A1 carries customer, unit
        // and request data, so the copying from order to disposition shows on A1 and stays empty
        // on A2 and A4.
        zeilen("auftkopf", {R({{"auft_nr", "A1"}, {"status", 1}, {"anfrage_nr", 77}, {"user_nr", "U1"}, {"firm_nr", "W1"},
                               {"ehst_nr", "E1"}, {"abam_nr", "AB1"}, {"kund_nr", "K1"}}),
                            R({{"auft_nr", "A2"}, {"status", 2}}), R({{"auft_nr", "A4"}, {"status", 4}}),
                            R({{"auft_nr", "AX"}, {"status", 3}})});
        // The request that A1 points to through anfrage_nr 77. A successful save on A1 moves it
        // from 5 to 6.
        zeilen("auft", {R({{"anfrage_nr", 77}, {"status", 5}})});
        // A2 has two dispositions already
        for (int nr = 1; nr <= 2; ++nr)
            zeilen("auftdisp", {R({{"auft_nr", "A2"}, {"disp_nr", nr}, {"dispdat", tag}, {"auftstatus", 5}})});
        // the list's set, as it holds them
        for (const char *t : {"auftrech", "auftdisp", "auftkopf", "fumakost", "auft"})
            use(*sitzung, QString::fromLatin1(t), CursorOptions::buffered(Buffering::Table, QString::fromLatin1(t) + "_1"));
        // The rates make each step of the amount visible: 19 % tax, then 2 % discount, then 10 %
        // surcharge. The invoice number has 27 characters, so the places that keep 20 of them cut
        // it to "RG-2026-0004711-LANG".
        kopf.dispDat = tag;
        kopf.liefNr = QStringLiteral("L1");
        kopf.rgNr = QStringLiteral("RG-2026-0004711-LANGER-TEXT");
        kopf.rgDat = tag.addDays(-2);
        kopf.faelligDat = tag.addDays(12);
        kopf.ustcNr = QStringLiteral("1");
        kopf.ustProz = 19;
        kopf.skontoProz = 2;
        kopf.aufProz = 10;
        schreiber = std::make_unique<vz::buch::Dispositionsschreiber>(sitzung->shared_from_this());
    }
    void TearDown() override
    {
        // The writer was built on the session, so it goes before the base fixture takes its part
        // down.
        schreiber.reset();
        MtTest::TearDown();
    }
    vz::buch::Splitergebnis speichern(const QList<Splitposition> &p)
    {
        return vz::buch::splitbuchungSpeichern(sitzung->shared_from_this(), *schreiber, kopf, p,
                                               QStringLiteral("Meier"));
    }
    QStringList stand()
    {
        // The rows of the five statements are joined into one list and compared before and after a
        // save. The sorting makes the comparison independent of the order in which the engine
        // returns rows; auft holds a single row here and needs none.
        QStringList out;
        for (const char *sql : {"SELECT auft_nr, disp_nr, efrekostbg FROM {auftdisp} ORDER BY 1, 2",
                                "SELECT auft_nr, disp_nr, splittkey FROM {auftrech} ORDER BY 1, 2",
                                "SELECT auft_nr, disp_nr, ebrutto FROM {fumakost} ORDER BY 1, 2",
                                "SELECT auft_nr, status FROM {auftkopf} ORDER BY 1", "SELECT status FROM {auft}"})
            out += zeilenText(sql);
        return out;
    }

    // The rows of a statement one a line, for readable differences.
    std::string text(const char *sql) { return zeilenText(sql).join(u'\n').toStdString(); }
    static std::string text(const QStringList &zeilen) { return zeilen.join(u'\n').toStdString(); }

    // Read once per test, so that the header and the seeded dispositions share one day.
    QDate tag;
    Splitkopf kopf;
    std::unique_ptr<vz::buch::Dispositionsschreiber> schreiber;
};

// Most refused cases also break the check that comes next. The message and field then prove the
// order of the checks and not merely that each exists: "ohne Auftrag" clears the activity as well,
// yet the order is what is reported.
TEST_P(Splitbuchung, DiePruefungenInIhrerReihenfolge)
{
    // With Kost 1 a position needs a cost centre, which the last case of the first table relies
    // on.
    env.set(QStringLiteral("Kost"), QStringLiteral("1"));
    const struct {
        const char *name;
        const char *plz;
        std::function<void(Splitposition &)> aendern;
        const char *meldung; // empty: accepted
        Splitfeld feld;
    } positionsfaelle[] = {
        {"vollständig", "0", [](Splitposition &) {}, "", Splitfeld::Keins},
        {"Konto bei 122 vor allem anderen", "122", [](Splitposition &p) { p.auft_nr.clear(); p.hsako_nr = "4711"; },
         "Ungültige Kontonummer - Kontonummer muss mit 6 beginnen", Splitfeld::Konto},
        {"Konto mit 6 bei 122", "122", [](Splitposition &p) { p.hsako_nr = "6100"; }, "", Splitfeld::Keins},
        {"ohne Auftrag", "0", [](Splitposition &p) { p.auft_nr = "  "; p.aart_nr.clear(); },
         "Sie müssen einen Auftrag erfassen", Splitfeld::Auftrag},
        {"ohne Tätigkeit", "0", [](Splitposition &p) { p.aart_nr.clear(); p.kost_nr.clear(); },
         "Sie müssen eine Tätigkeit erfassen", Splitfeld::Taetigkeit},
        {"ohne Kostenstelle bei Kost 1", "0", [](Splitposition &p) { p.kost_nr.clear(); },
         "Sie müssen eine Kostenstelle erfassen !", Splitfeld::Kostenstelle},
    };
    for (const auto &f : positionsfaelle) {
        SCOPED_TRACE(f.name);
        env.set(QStringLiteral("plz"), QString::fromLatin1(f.plz));
        Splitposition p = position(1, "A1", 10);
        f.aendern(p);
        // The last argument tells a new position (true) from a changed one (false). It matters
        // below, where the limit on the number of positions applies to new ones.
        const auto r = vz::buch::splitpositionPruefen(p, {}, true);
        // An empty expected text stands for acceptance, so the same row states both the outcome
        // and the message.
        EXPECT_EQ(r.ok, !*f.meldung);
        EXPECT_EQ(r.meldung, QString::fromUtf8(f.meldung));
        EXPECT_EQ(r.feld, f.feld);
    }
    env.set(QStringLiteral("plz"), QStringLiteral("0"));
    // the split key holds three digits: the 999th position is taken, a thousandth refused; changing one is not
    QList<Splitposition> viele{position(998, "A1", 1)};
    // The next number follows the highest one in use and not the length of the list: a single
    // position numbered 998 gives 999.
    EXPECT_EQ(vz::buch::naechstePosition(viele), 999);
    EXPECT_TRUE(vz::buch::splitpositionPruefen(position(0, "A1", 1), viele, true).ok);
    viele.append(position(999, "A1", 1));
    // With 999 taken, the next number would need four digits and no longer fit the three at the
    // end of the split key.
    const auto tausend = vz::buch::splitpositionPruefen(position(0, "A1", 1), viele, true);
    EXPECT_FALSE(tausend.ok);
    EXPECT_FALSE(tausend.meldung.isEmpty());
    EXPECT_TRUE(vz::buch::splitpositionPruefen(position(999, "A1", 1), viele, false).ok);

    // Taken before the refused saves and compared once after all of them, so a row written by any
    // of them shows at the end.
    const QStringList vorher = stand();
    // The cases form a chain in which each of the first five also breaks the check after it: a
    // missing booking date with a missing invoice number, a missing supplier with no position, and
    // so on. Blanks alone count as missing, as the " " and "   " values show.
    const struct {
        const char *name;
        std::function<void(Splitkopf &)> aendern;
        bool mitPosition;
        const char *meldung;
        Splitfeld feld;
    } speicherfaelle[] = {
        {"ohne Buchungsdatum vor allem", [](Splitkopf &k) { k.dispDat = {}; k.rgNr.clear(); }, false,
         "Sie müssen ein Buchungsdatum erfassen !", Splitfeld::Buchungsdatum},
        {"ohne Rechnungsnummer", [](Splitkopf &k) { k.rgNr = " "; k.rgDat = {}; }, true,
         "Sie müssen eine Rechnungsnummer erfassen !", Splitfeld::RgNr},
        {"ohne Rechnungsdatum", [](Splitkopf &k) { k.rgDat = {}; k.faelligDat = {}; }, true,
         "Sie müssen ein Rechnungsdatum erfassen !", Splitfeld::RgDatum},
        {"ohne Fälligkeit", [](Splitkopf &k) { k.faelligDat = {}; k.liefNr.clear(); }, true,
         "Sie müssen ein Fälligkeitsdatum erfassen !", Splitfeld::Faellig},
        {"ohne Lieferanten", [](Splitkopf &k) { k.liefNr = "   "; }, false, "Sie müssen einen Lieferanten angeben",
         Splitfeld::Lieferant},
        {"ohne Position", [](Splitkopf &) {}, false,
         "Die Splittrechnung hat keine Position: es wurde nichts gespeichert.", Splitfeld::Positionen},
    };
    // The cases change the fixture's own header, so each starts again from this copy and the
    // faults do not add up.
    const Splitkopf gut = kopf;
    for (const auto &f : speicherfaelle) {
        SCOPED_TRACE(f.name);
        kopf = gut;
        f.aendern(kopf);
        QList<Splitposition> p;
        if (f.mitPosition)
            p.append(position(1, "A1", 10));
        const auto r = speichern(p);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.meldung, QString::fromUtf8(f.meldung));
        EXPECT_EQ(r.feld, f.feld);
        EXPECT_TRUE(r.schluessel.isEmpty()) << "no key handed back";
    }
    // a staged position not marked changed is not written: nothing to save
    kopf = gut;
    Splitposition alt = position(1, "A1", 10);
    alt.geaendert = false;
    EXPECT_EQ(speichern({alt}).feld, Splitfeld::Positionen);
    EXPECT_EQ(stand(), vorher);
}

// Two vehicle positions, one without discount, and orders with and without earlier dispositions in
// one save. The expected rows below show number drawing, amounts and copied order data together.
TEST_P(Splitbuchung, JedePositionWirdEineDispositionMitRechnungszeile)
{
    // staged out of order, as a changed row may stand: written in position order
    const auto r = speichern({position(3, "A1", 33.3333, false, "LKW1"), position(1, "A1", 100, true, "LKW1"),
                              position(2, "A2", 50), position(4, "A4", 10)});
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    // The key common to the whole invoice. A row in auftrech appends its position number in three
    // digits, so position 3 ends in "003" and the 38 characters become 41.
    const QString schluessel = vz::buch::splitschluessel(kopf.liefNr, kopf.rgNr, kopf.rgDat);
    EXPECT_EQ(r.schluessel, schluessel);
    EXPECT_EQ(r.schluessel.size(), 38);
    EXPECT_EQ(r.dispositionen, (QList<QPair<QString, int>>{{"A1", 1}, {"A2", 3}, {"A1", 2}, {"A4", 1}}))
        << "consecutive numbers per order, a number drawn earlier in the save counting as taken";
    // 100 at 19 %, 2 % taken, 10 %: 119.00, 116.62, 128.28; 33.3333 without discount: 39.6633 + 3.97 = 43.6333
    EXPECT_EQ(text("SELECT auft_nr, disp_nr, auftstatus, efrekostbg, text, kost_nr, uhst_nr, aart_nr, ehst_nr, "
                         "abam_nr, kund_nr, firm_nr, user_name, fuma_nr FROM {auftdisp} WHERE auft_nr <> 'A2' OR "
                         "disp_nr = 3 ORDER BY auft_nr, disp_nr"),
              text(QStringList{"A1|1|5|128.28|Position 1|KO1|U1|0100|E1|AB1|K1|W1|Meier|LKW1",
                           "A1|2|5|43.63|Position 3|KO1|U1|0100|E1|AB1|K1|W1|Meier|LKW1",
                           "A2|3|5|64.14|Position 2|KO1|U1|0100|||||Meier|",
                           "A4|1|5|12.83|Position 4|KO1|U1|0100|||||Meier|"}));
    const QString s = schluessel;
    // Sorting by splittkey gives position order, since the rows differ in their last three digits
    // alone. Position 3 takes no discount and therefore stores 0 for skontoproz. The entered net
    // amount keeps its four decimals (33.3333) while the final amount is rounded to 43.63.
    EXPECT_EQ(text("SELECT auft_nr, disp_nr, lief_nr, rgnr, ergbetrag, ustproz, ustc_nr, skontoproz, ebrgbetrag, "
                         "aufproz, splittkey FROM {auftrech} ORDER BY splittkey"),
              text(QStringList{"A1|1|L1|RG-2026-0004711-LANGER-TEXT|100|19|1|2|128.28|10|" + s + "001",
                           "A2|3|L1|RG-2026-0004711-LANGER-TEXT|50|19|1|2|64.14|10|" + s + "002",
                           "A1|2|L1|RG-2026-0004711-LANGER-TEXT|33.3333|19|1|0|43.63|10|" + s + "003",
                           "A4|1|L1|RG-2026-0004711-LANGER-TEXT|10|19|1|2|12.83|10|" + s + "004"}))
        << "the whole invoice number stored, its first 20 characters in the key";
    // The tax is rounded before it is added: 33.3333 + 6.33 = 39.6633, stored as 39.66. Unrounded
    // tax would give 39.6666 and a stored 39.67.
    EXPECT_EQ(text("SELECT auft_nr, disp_nr, fuma_nr, kz, ebrutto, enetto, ustproz, rgnr, lief_nr FROM {fumakost} "
                         "ORDER BY disp_nr"),
              text(QStringList{"A1|1|LKW1|F|119|100|19|RG-2026-0004711-LANG|L1",
                           "A1|2|LKW1|F|39.66|33.33|19|RG-2026-0004711-LANG|L1"}))
        << "gross before discount and surcharge (the ledger keeps 20 characters of the number); no row for a "
           "position without vehicle";
    // A1 and A2 rise to 4, A4 keeps the 4 it had, and AX, which no position names, is untouched.
    EXPECT_EQ(zeilenText("SELECT auft_nr, status FROM {auftkopf} ORDER BY 1"),
              (QStringList{"A1|4", "A2|4", "A4|4", "AX|3"}));
    EXPECT_EQ(zeilenText("SELECT status FROM {auft}"), QStringList{"6"});

    // the same invoice again is not refused: a second set of rows under the same keys
    const auto nochmal = speichern({position(1, "A2", 1)});
    ASSERT_TRUE(nochmal.ok) << nochmal.meldung.toStdString();
    // The first save took number 3 on A2, so this one draws 4 although it is position 1 of its
    // invoice.
    EXPECT_EQ(nochmal.dispositionen, (QList<QPair<QString, int>>{{"A2", 4}}));
    EXPECT_EQ(zeilenText(("SELECT count(*) FROM {auftrech} WHERE splittkey = '" + s + "001'").toUtf8().constData()),
              QStringList{"2"});
}

// In each case the first position is good by itself and the second or third is refused, so the
// save has work behind it that must be undone. For "fumakost" this holds because the first
// position has no vehicle and never reaches the refused table.
TEST_P(Splitbuchung, EineAbgelehntePositionLaesstAllesWieEsWar)
{
    const QStringList vorher = stand();
    const struct {
        const char *name;
        QList<Splitposition> positionen;
        const char *tabelle; // refused by the database, or none
        const char *meldung; // the start of the refusal, or empty
    } faelle[] = {
        {"an erledigten Auftrag", {position(1, "A1", 10, true, "LKW1"), position(2, "A2", 5), position(3, "AX", 5)},
         nullptr, "Dieser Auftrag ist bereits als erledigt gekennzeichnet!"},
        {"an fehlenden Auftrag", {position(1, "A1", 10), position(2, "ZZ", 5)}, nullptr,
         "Der Auftrag \"ZZ\" konnte nicht gelesen werden!"},
        {"Fahrzeugkosten der späteren Position", {position(1, "A1", 10), position(2, "A2", 5, true, "LKW1")},
         "fumakost", ""},
        {"Rechnungszeile der späteren Position", {position(1, "A1", 10), position(2, "A1", 5)}, "auftrech", ""},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.tabelle) {
            // the first position's invoice row is written too, so the refusal comes with the second
            if (QByteArray(f.tabelle) == "auftrech")
                andere(engine() == Engine::Sqlite
                           ? QStringList{QStringLiteral("CREATE TRIGGER nein BEFORE INSERT ON \"auftrech\" WHEN "
                                                        "NEW.\"disp_nr\" = 2 BEGIN SELECT RAISE(ABORT, 'abgewiesen'); END")}
                           : QStringList{QStringLiteral("CREATE FUNCTION nein() RETURNS trigger LANGUAGE plpgsql AS $$ "
                                                        "BEGIN IF NEW.disp_nr = 2 THEN RAISE EXCEPTION 'abgewiesen'; "
                                                        "END IF; RETURN NEW; END $$"),
                                         QStringLiteral("CREATE TRIGGER nein BEFORE INSERT ON \"auftrech\" FOR EACH ROW "
                                                        "EXECUTE FUNCTION nein()")});
            else
                ablehnen(QString::fromLatin1(f.tabelle), QStringLiteral("INSERT"));
        }
        const auto r = speichern(f.positionen);
        // Lifted straight after the save, before the checks, so that the next case and the final
        // retry meet tables that accept rows again.
        if (f.tabelle)
            ablehnenBeenden();
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.schluessel.isEmpty());
        EXPECT_FALSE(r.meldung.isEmpty());
        // An empty expected text matches any start, so for the database refusals it is the check
        // for a non-empty message above that counts.
        EXPECT_TRUE(r.meldung.startsWith(QString::fromUtf8(f.meldung))) << r.meldung.toStdString();
        EXPECT_EQ(stand(), vorher);
        // Rolling back the database does not by itself prove that the table-buffered cursors are
        // empty. A row still pending there would be written along with the next save.
        for (const char *t : {"auftrech", "auftdisp", "auftkopf", "fumakost", "auft"})
            EXPECT_FALSE(sitzung->cursor(QString::fromLatin1(t))->hasChanges()) << t;
    }
    // the retry after the refusal writes the invoice whole
    const auto r = speichern({position(1, "A1", 10), position(2, "A2", 5, true, "LKW1")});
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    // A1 gets 1 and A2 gets 3, as on untouched tables: the refused saves used up no numbers.
    EXPECT_EQ(r.dispositionen, (QList<QPair<QString, int>>{{"A1", 1}, {"A2", 3}}));
    EXPECT_EQ(zeilenText("SELECT count(*) FROM {auftrech}"), QStringList{"2"});
}

// The request behind an order hears state 6 once per save, after the commit;
// a refused save sends nothing.
TEST_P(Splitbuchung, DieAnfrageHoertEinmalNachDemCommit)
{
    VAZIDO_REQUIRE_MARIADB();
    // The web side starts with request 77 in state 5, the same as the local auft row, so a change
    // on either side can be told from the start value.
    const auto web = vz::test::mariaDbAnfragetabelle({{77, QStringLiteral("A1"), 5}});
    ASSERT_EQ(web.exitCode, 0) << web.output.toStdString();
    env.set(QStringLiteral("webauftrag"), QStringLiteral("1"));
    env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->dsn);
    // Gives the counter and the request's state as one text: "0|5" is nothing sent yet, "1|6" one
    // message that set state 6. Without the counter, repeated messages with the same state would
    // go unnoticed.
    const auto webStand = [] {
        return vz::test::mariaDbColumn(QStringLiteral("SELECT n FROM zaehler")).value(0) + u'|'
               + vz::test::mariaDbColumn(QStringLiteral("SELECT status FROM auft WHERE anfrage_nr = 77")).value(0);
    };
    // The first position alone would raise A1 and its request; the completed order AX in the
    // second refuses the whole save.
    EXPECT_FALSE(speichern({position(1, "A1", 10), position(2, "AX", 5)}).ok);
    EXPECT_EQ(webStand(), QStringLiteral("0|5")) << "refused: nothing sent";
    // The local request stays at 5 too, so both sides still agree after the refusal.
    EXPECT_EQ(zeilenText("SELECT status FROM {auft}"), QStringList{"5"});
    const auto r = speichern({position(1, "A1", 10), position(2, "A1", 5), position(3, "A1", 7)});
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(webStand(), QStringLiteral("1|6")) << "three positions on one order: sent once";
}

INSTANTIATE_TEST_SUITE_P(Engines, Splitbuchung, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
