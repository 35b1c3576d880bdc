// Moving stored dispositions to another order and cancelling an invoiced
// one, on both engines: the rows re-keyed and the new disposition's fields by
// the target order (plain, fixed price, cost centre setting, header
// settings), several at once and onto the old order itself, a refusal in the
// third disposition leaving every one where it was, and the cancelling's
// negated copies and marks.

#include "tests/programs/mttest.h"

#include "platform/db/session.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/umbuchung.h"
#include "programs/umgebung/umgebung.h"

using namespace vz::db;
using vz::buch::Umbuchung;
using vz::buch::Umbuchungsergebnis;
using vz::test::MtTest;
using vz::test::R;

namespace {

// The day of the bookings and the day of cancelling differ on purpose: the cancel test can then
// tell a dispdat carried over (2026-03-16) from one set to the day handed in (2026-04-02).
const QDate kTag(2026, 3, 16);
const QDate kHeute(2026, 4, 2);

// Builds the key by which a zeitwert row points to its disposition, with the program's own
// function, so the seeded rows match what the move looks for. The result is a temporary: a pointer
// from constData() holds just to the end of the full expression it is used in.
QByteArray schluessel(const char *auftrag, int disp)
{
    return vz::buch::buchungsschluessel(QString::fromLatin1(auftrag), disp).toLatin1();
}

// Order A2 starts with three dispositions that differ in their number alone, but the staff,
// vehicle, article, invoice and ledger rows hang on disposition 1. Disposition 2 has one time
// value of its own, which shows whether a move touches a neighbour's rows; disposition 3 has none.
class Umbuchen : public MtTest {
protected:
    const char *dictionary() const override
    {
        // Kept in a static because the caller gets a bare pointer into the array; with a local one
        // that pointer would dangle after the return. The list has to name the tables the seeds
        // and the queries here use.
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "auftdisp", "auftpers", "auftfuma",
             "auftarti", "auftrech", "fumakost", "auftkopf", "auftplan", "arti"});
        return text.constData();
    }
    void SetUp() override
    {
        MtTest::SetUp();
        // A skip or a fatal assertion in the base SetUp() leaves that function alone and control
        // comes back here. Without this return the seeding would go on with a fixture that was not
        // set up to its end.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A1 is the plain target with its header fields filled, so each field taken over is
        // visible. FP is the fixed price order, marked by wiesatz 3 and subject to VAT by mwst;
        // its object and cost centre stay empty. A2 is the order the dispositions come from.
        zeilen("auftkopf", {R({{"auft_nr", "A1"}, {"status", 4}, {"abam_nr", "AB1"}, {"ehst_nr", "E1"}, {"uhst_nr", "U1"},
                               {"kund_nr", "K1"}, {"kost_nr", "KO1"}, {"obje_nr", "OB1"}, {"stra_nr", "S1"},
                               {"orts_nr", 7}, {"wiesatz", 1}}),
                            R({{"auft_nr", "FP"}, {"status", 4}, {"wiesatz", 3}, {"mwst", true}}),
                            R({{"auft_nr", "A2"}, {"status", 4}, {"abam_nr", "AB2"}})});
        // The three totals the fixed price case takes away add up to 140 (80 staff, 50 vehicle, 10
        // machine). The ledger row of the same day is seeded with 190, so 50 must remain there
        // after such a move.
        for (int nr = 1; nr <= 3; ++nr)
            zeilen("auftdisp", {R({{"auft_nr", "A2"}, {"disp_nr", nr}, {"dispdat", kTag}, {"auftstatus", 5},
                                   {"abam_nr", "AB2"}, {"kost_nr", "KO2"}, {"stra_nr", "S2"}, {"orts_nr", 2},
                                   {"eperskostbg", 80.0}, {"efuhrkostbg", 50.0}, {"emaskostbg", 10.0},
                                   {"ematkostbg", 12.0}, {"efrekostbg", 30.0}, {"efeskostbg", 5.0}, {"ezuskostbg", 3.0},
                                   {"menge", 2.0}, {"plan_nr", 3}, {"text", "Hecke"}})});
        zeilen("auftplan", {R({{"auft_nr", "A2"}, {"plan_nr", 3}, {"planstatus", 1}, {"epersplanbg", 100.0},
                               {"ematplanbg", 20.0}})});
        // The staff row agrees with its disposition: 2 hours at 40 are the 80 in eperskostbg. Its
        // allowance of 3 also stands in ezuskostbg of the disposition.
        zeilen("auftpers", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"pers_nr", "P1"}, {"lfd_nr", 1}, {"dispdat", kTag},
                               {"anzstd", 2.0}, {"estdsatz", 40.0}, {"ezuskostbg", 3.0}})});
        zeilen("auftfuma", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"fuma_nr", "LKW1"}, {"satzart", "F"}, {"lfd_nr", 1},
                               {"dispdat", kTag}, {"egesamtbg", 50.0}, {"estdsatz", 25.0}})});
        zeilen("auftarti", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"lfd_nr", 1}, {"dispdat", kTag}, {"arti_nr", "X"},
                               {"ustc_nr", "1"}}),
                            R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"lfd_nr", 2}, {"dispdat", kTag}, {"arti_nr", "Y"}})});
        zeilen("arti", {R({{"arti_nr", "X"}, {"ustc_nr", "7"}}), R({{"arti_nr", "Y"}})});
        zeilen("auftrech", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"dispdat", kTag}, {"rgnr", "R-2026-000123"},
                               {"ergbetrag", 30.0}, {"ebrgbetrag", 35.7}, {"stap_nr", "ST1"}})});
        // The second ledger row lies one day after the disposition. It is the counterpart for both
        // operations: the deduction for a fixed price must leave its 5 alone, and cancelling must
        // not copy it.
        zeilen("fumakost", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"datum", kTag}, {"fuma_nr", "LKW1"}, {"satzart", "F"},
                               {"kz", "E"}, {"ebrutto", 190.0}}),
                            R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"datum", kTag.addDays(1)}, {"fuma_nr", "LKW1"},
                               {"satzart", "F"}, {"kz", "E"}, {"ebrutto", 5.0}})});
        // The values 120 and 60 identify the two rows after a move, when their keys can no longer
        // serve for that. Sorting by wert puts the row of disposition 2 first.
        zeilen("zeitwert", {R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "0100"}, {"wert", 120.0},
                               {"auft_nr", schluessel("A2", 1).constData()}}),
                            R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "0100"}, {"wert", 60.0},
                               {"auft_nr", schluessel("A2", 2).constData()}})});
    }

    // Moves dispositions of A2 in the session of the fixture. The VAT code 5 differs from the
    // stored 1 and from the article's 7, so an expected value tells which of the three sources was
    // used.
    Umbuchungsergebnis umbuchen(const char *neu, QList<int> nrn, bool kopf = false, const char *ustc = "5")
    {
        Umbuchung u;
        u.altAuftrag = QStringLiteral("A2");
        u.dispositionen = nrn;
        u.neuAuftrag = QString::fromLatin1(neu);
        u.text = QStringLiteral("Umgebucht");
        u.kopfEinstellungen = kopf;
        u.ustcNr = QString::fromLatin1(ustc);
        return vz::buch::dispositionenUmbuchen(*sitzung, u);
    }
    // Every booking row as stored, for the all-or-nothing checks.
    QStringList stand()
    {
        // Each query sorts by its leading columns, so two snapshots compare equal when the rows
        // are equal, whatever order the engine returns them in. The columns picked are the keys
        // plus those a partial move would change, such as auftstatus, plan_nr and ebrutto.
        QStringList out;
        for (const char *sql : {"SELECT auft_nr, disp_nr, auftstatus, plan_nr FROM {auftdisp} ORDER BY 1, 2",
                                "SELECT auft_nr, disp_nr, pers_nr FROM {auftpers} ORDER BY 1, 2",
                                "SELECT auft_nr, disp_nr, fuma_nr FROM {auftfuma} ORDER BY 1, 2",
                                "SELECT auft_nr, disp_nr, lfd_nr FROM {auftarti} ORDER BY 1, 2, 3",
                                "SELECT auft_nr, disp_nr, rgnr FROM {auftrech} ORDER BY 1, 2, 3",
                                "SELECT auft_nr, disp_nr, datum, ebrutto FROM {fumakost} ORDER BY 1, 2, 3",
                                "SELECT auft_nr, wert FROM {zeitwert} ORDER BY 1, 2",
                                "SELECT auft_nr, plan_nr FROM {auftplan} ORDER BY 1, 2"})
            out += zeilenText(sql);
        return out;
    }
};

TEST_P(Umbuchen, ADispositionMovesWithItsRowsAndTakesTheTargetOrdersFields)
{
    // One case is one move out of A2 with the rows expected at the target, columns joined by a bar
    // and rows by a comma. For the fixed price ledger "50,5" means 190 - 80 - 50 - 10 = 50 on the
    // day itself and the untouched 5 of the next day.
    const struct Fall {
        const char *name;
        const char *ziel;
        const char *kost;
        bool kopf;
        const char *disposition; // auft_nr|disp_nr|abam_nr|kost_nr|obje_nr|stra_nr|orts_nr|plan_nr|3 totals|text
        const char *pers;        // estdsatz|ezuskostbg|ustc_nr
        const char *fuma;        // egesamtbg|estdsatz|ustc_nr
        const char *arti;        // ustc_nr of both lines
        const char *ledger;      // ebrutto of the day's and the next day's row
    } faelle[] = {
        {"plain", "A1", "0", false, "A1|1|AB1|KO2|OB1|S2|2|0|80|50|10|Umgebucht", "40|3|5", "50|25|5", "5,5", "190,5"},
        {"cost centre by setting", "A1", "3", false, "A1|1|AB1|KO1|OB1|S2|2|0|80|50|10|Umgebucht", "40|3|5",
         "50|25|5", "5,5", "190,5"},
        {"header settings", "A1", "0", true, "A1|1|AB1|KO2|OB1|S1|7|0|80|50|10|Umgebucht", "40|3|5", "50|25|5",
         "5,5", "190,5"},
        // the external staff, vehicle and machine totals leave the disposition and its ledger row;
        // an article's own VAT code wins on an order subject to VAT
        {"fixed price", "FP", "0", false, "FP|1||KO2||S2|2|0|0|0|0|Umgebucht", "0|0|5", "0|0|5", "7,5", "50,5"},
    };
    // The number the travelling disposition has in A2 at the moment. It starts as 1 and is read
    // from the result of each move back, since the number given there need not be the old one.
    int quelle = 1;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // With the setting 3 the cost centre comes from the target's header (KO1); with 0 the
        // disposition keeps its own KO2. It is put back to 0 before the return move, which would
        // otherwise run under the setting of the case.
        env.set(QStringLiteral("Kost"), QString::fromLatin1(f.kost));
        const Umbuchungsergebnis r = umbuchen(f.ziel, {quelle}, f.kopf);
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        EXPECT_EQ(r.neueNummern, QList<int>{1});
        // The flag that VAT codes changed by the order's rule is expected for FP alone, the one
        // target with mwst set. The plain cases write the code handed in and still report false.
        EXPECT_EQ(r.ustGeaendert, QByteArray(f.ziel) == "FP");
        EXPECT_EQ(zeilenText("SELECT auft_nr, disp_nr, abam_nr, kost_nr, obje_nr, stra_nr, orts_nr, plan_nr, "
                             "eperskostbg, efuhrkostbg, emaskostbg, text FROM {auftdisp} WHERE disp_nr = 1 AND "
                             "auft_nr <> 'A2'"),
                  QStringList{QString::fromLatin1(f.disposition)});
        EXPECT_EQ(zeilenText(QStringLiteral("SELECT count(*) FROM {auftdisp} WHERE auft_nr = 'A2' AND disp_nr = %1")
                                 .arg(quelle)
                                 .toUtf8()
                                 .constData()),
                  QStringList{QStringLiteral("0")});
        const QString ziel = QString::fromLatin1(f.ziel);
        // Puts the target order into the query and joins the rows found with commas, so that one
        // string covers several rows. An empty string therefore means that no row arrived at the
        // target.
        auto zeile = [&](const char *sql) {
            return zeilenText(QString::fromLatin1(sql).arg(ziel).toUtf8().constData()).join(u',');
        };
        EXPECT_EQ(zeile("SELECT estdsatz, ezuskostbg, ustc_nr FROM {auftpers} WHERE auft_nr = '%1' AND disp_nr = 1"),
                  QString::fromLatin1(f.pers));
        EXPECT_EQ(zeile("SELECT egesamtbg, estdsatz, ustc_nr FROM {auftfuma} WHERE auft_nr = '%1' AND disp_nr = 1"),
                  QString::fromLatin1(f.fuma));
        EXPECT_EQ(zeile("SELECT ustc_nr FROM {auftarti} WHERE auft_nr = '%1' AND disp_nr = 1 ORDER BY lfd_nr"),
                  QString::fromLatin1(f.arti));
        EXPECT_EQ(zeile("SELECT ebrutto FROM {fumakost} WHERE auft_nr = '%1' AND disp_nr = 1 ORDER BY datum"),
                  QString::fromLatin1(f.ledger));
        EXPECT_EQ(zeile("SELECT disp_nr FROM {auftrech} WHERE auft_nr = '%1'"), QStringLiteral("1"));
        // Sorted by wert, the 60 of disposition 2 comes first and must still carry the key of A2;
        // the 120 must carry the key of the target with the new number 1.
        EXPECT_EQ(zeilenText("SELECT auft_nr FROM {zeitwert} ORDER BY wert"),
                  (QStringList{vz::buch::buchungsschluessel(QStringLiteral("A2"), 2).trimmed(),
                               vz::buch::buchungsschluessel(ziel, 1).trimmed()}));
        EXPECT_EQ(zeilenText("SELECT count(*) FROM {auftkopf} WHERE status = 4"), QStringList{QStringLiteral("3")})
            << "neither order header changes";
        // back for the next case (keys through the move, the other fields as they were)
        env.set(QStringLiteral("Kost"), QStringLiteral("0"));
        // The same function does the way back, which also tries a move from each target into an
        // order that already has dispositions. Text and VAT code are set to the seeded values, as
        // a move writes both.
        Umbuchung zurueck;
        zurueck.altAuftrag = ziel;
        zurueck.dispositionen = {1};
        zurueck.neuAuftrag = QStringLiteral("A2");
        zurueck.text = QStringLiteral("Hecke");
        zurueck.ustcNr = QStringLiteral("1");
        const Umbuchungsergebnis z = vz::buch::dispositionenUmbuchen(*sitzung, zurueck);
        ASSERT_TRUE(z.ok) << z.meldung.toStdString();
        quelle = z.neueNummern.front();
        // The move back restores the keys but not what the target replaced: the plan link, the
        // header fields and, after a fixed price, the amounts set to 0. They are written by hand,
        // so a case does not depend on the one before it.
        for (const char *sql :
             {"UPDATE {auftdisp} SET plan_nr = 3, kost_nr = 'KO2', obje_nr = '', stra_nr = 'S2', orts_nr = 2, "
              "eperskostbg = 80, efuhrkostbg = 50, emaskostbg = 10 WHERE auft_nr = 'A2' AND disp_nr = %1",
              "UPDATE {fumakost} SET ebrutto = 190 WHERE ebrutto = 50",
              "UPDATE {auftarti} SET ustc_nr = '1' WHERE lfd_nr = 1",
              "UPDATE {auftpers} SET estdsatz = 40, ezuskostbg = 3",
              "UPDATE {auftfuma} SET egesamtbg = 50, estdsatz = 25"})
            ASSERT_TRUE(sitzung->execute(Query(QString::fromLatin1(sql).arg(quelle))));
    }
}

TEST_P(Umbuchen, SeveralMoveInOneTransactionAndARefusalInTheThirdLeavesAllInPlace)
{
    // onto the old order itself: each gets the next free number in turn
    Umbuchungsergebnis r = umbuchen("A2", {1, 2, 3});
    // A failed move would leave the numbers 1 to 3 in place, and the second half of the test works
    // with 4 to 6; hence the fatal check.
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(r.neueNummern, (QList<int>{4, 5, 6}));
    EXPECT_EQ(zeilenText("SELECT disp_nr, plan_nr FROM {auftdisp} ORDER BY disp_nr"),
              (QStringList{"4|3", "5|3", "6|3"}))
        << "a move within the order keeps the plan";
    // Just disposition 1 had a staff row, so the single row must now stand under 4, the first
    // number given.
    EXPECT_EQ(zeilenText("SELECT disp_nr FROM {auftpers}"), QStringList{"4"});

    // Both cases spoil disposition 6, the last of the three, so that 4 and 5 have been moved by
    // the time the refusal comes. They build on each other: the second deletes the row that the
    // first set to invoiced.
    const struct {
        const char *name;
        const char *vorher;
        const char *meldung;
    } faelle[] = {
        {"invoiced meanwhile", "UPDATE {auftdisp} SET auftstatus = 6 WHERE disp_nr = 6",
         "Diese Disposition ist bereits fakturiert und kann nur noch storniert werden !"},
        {"gone meanwhile", "DELETE FROM {auftdisp} WHERE disp_nr = 6", "Fehler beim Lesen der Buchung ! (A2 - 6)"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        // The spoiling statement runs before the snapshot is taken, so it belongs to the state
        // that must be found again and is not mistaken for a leftover of the move.
        ASSERT_TRUE(sitzung->execute(Query(QString::fromLatin1(f.vorher))));
        const QStringList vorher = stand();
        Umbuchung u;
        u.altAuftrag = QStringLiteral("A2");
        u.dispositionen = {4, 5, 6};
        u.neuAuftrag = QStringLiteral("A1");
        u.text = QStringLiteral("x");
        r = vz::buch::dispositionenUmbuchen(*sitzung, u);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.meldung.toStdString(), f.meldung);
        EXPECT_EQ(stand(), vorher) << "the two moved before are back where they were";
        // Level 0 shows that the refusal also closed the transaction it had opened; an open level
        // would draw later statements of this session into it.
        EXPECT_EQ(sitzung->transactionLevel(), 0);
    }
}

TEST_P(Umbuchen, ACancelledDispositionGetsANegatedCopyAndItsInvoicesTheMarks)
{
    // Cancelling asks for the invoiced state, auftstatus 6. The number 4711 and the date are set
    // so that the test can see them stay on the original and be left out of the copy.
    ASSERT_TRUE(sitzung->execute(Query(QStringLiteral("UPDATE {auftdisp} SET auftstatus = 6, rgnr = 4711, rgdat = ? "
                                                      "WHERE disp_nr = 1"),
                                       {kTag.addDays(5)})));
    const Umbuchungsergebnis r = vz::buch::dispositionStornieren(*sitzung, QStringLiteral("A2"), 1,
                                                                 QStringLiteral("Storno"), kHeute);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(r.neueNummern, QList<int>{4});
    // Original and copy both end with status 8. The copy has the next free number 4, the day of
    // cancelling, each amount and the quantity with the sign turned, no invoice number and the
    // text handed in, so the two rows add up to zero.
    EXPECT_EQ(zeilenText("SELECT disp_nr, auftstatus, dispdat, eperskostbg, efuhrkostbg, emaskostbg, ematkostbg, "
                         "efrekostbg, efeskostbg, ezuskostbg, menge, rgnr, text, plan_nr FROM {auftdisp} WHERE disp_nr "
                         "IN (1, 4) ORDER BY disp_nr"),
              (QStringList{"1|8|2026-03-16|80|50|10|12|30|5|3|2|4711|Hecke|3",
                           "4|8|2026-04-02|-80|-50|-10|-12|-30|-5|-3|-2|0|Storno|3"}));
    EXPECT_EQ(zeilenText("SELECT count(*) FROM {auftdisp} WHERE disp_nr = 4 AND rgdat IS NOT NULL"),
              QStringList{"0"});
    // The plan is balanced by a second row with -100 and -20 under the next plan number; the row
    // of plan 3 stays as it was.
    EXPECT_EQ(zeilenText("SELECT plan_nr, epersplanbg, ematplanbg FROM {auftplan} ORDER BY plan_nr"),
              (QStringList{"3|100|20", "4|-100|-20"}));
    EXPECT_EQ(zeilenText("SELECT disp_nr, datum, ebrutto, text FROM {fumakost} ORDER BY disp_nr, datum"),
              (QStringList{"1|2026-03-16|190|", "1|2026-03-17|5|", "4|2026-03-16|-190|Storno"}))
        << "only the ledger row of the disposition's day is copied";
    // The two invoice rows point at each other: the original names the copy in stornomit (4), the
    // copy its original in stornovon (1). The copy's number is the old one filled with blanks to
    // 19 characters plus a star: 13 + 6 + 1 = 20. Its stap_nr stays empty.
    EXPECT_EQ(zeilenText("SELECT disp_nr, rgnr, ergbetrag, ebrgbetrag, stap_nr, dispdat, stornodat, stornovon, "
                         "stornomit FROM {auftrech} ORDER BY disp_nr"),
              (QStringList{"1|R-2026-000123|30|35.7|ST1|2026-03-16|2026-04-02|0|4",
                           "4|R-2026-000123      *|-30|-35.7||2026-04-02|2026-04-02|1|0"}));
    EXPECT_EQ(zeilenText("SELECT count(*) FROM {auftpers}"), QStringList{"1"}) << "no staff row is copied";

    // a cancelled one, and one not invoiced, are not cancelled (again)
    const QStringList vorher = stand();
    // Disposition 1 now has status 8 from the cancelling above, disposition 2 still the seeded 5.
    // Each gets its own message, and the snapshot taken before proves that a refusal writes
    // nothing.
    for (const auto &[nr, meldung] : {std::pair{1, "Diese Buchung ist bereits storniert!"},
                                      std::pair{2, "Nur abgerechnete Buchungen können storniert werden!"}}) {
        const Umbuchungsergebnis n = vz::buch::dispositionStornieren(*sitzung, QStringLiteral("A2"), nr,
                                                                     QStringLiteral("x"), kHeute);
        EXPECT_FALSE(n.ok);
        EXPECT_EQ(n.meldung.toStdString(), meldung);
    }
    EXPECT_EQ(stand(), vorher);
}

TEST(Umbuchungslog, TheLineNamesBothDispositions)
{
    // The padding blanks of the order number are dropped, and the disposition number stands
    // right-aligned in six places: 3 gets five blanks in front, 12 gets four.
    EXPECT_EQ(vz::buch::umbuchungsLogzeile(QStringLiteral("A2   "), 3, QStringLiteral("A1"), 12).toStdString(),
              "Umbuchen von A2 -      3 auf A1 -     12");
}

// Runs each TEST_P of the fixture once per engine; the plain TEST of the log line needs no
// database and stays outside.
INSTANTIATE_TEST_SUITE_P(Engines, Umbuchen, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);

} // namespace
