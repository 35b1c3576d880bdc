// The cost ledger's amount rule and the writing of a booking's row - on both
// engines.

#include "tests/programs/bhtest.h"

#include "programs/bhutil46/bhfumakost.h"
#include "programs/glutil/gltable.h"

using namespace vz::db;
using vz::test::BhTest;
using vz::test::gleich;

namespace {

// Seeds fumakost with zeile(), sends bookings built by buchung() through bhFumaKostSchreiben and
// compares the stored rows, as zeilen() prints them, with the expected list. The writer works on
// the fumakost cursor the caller has opened, so a test first seeds, then calls oeffnen, then
// books. Its changes reach the database with glTableUpdate, which is why the expected lists are
// compared after that call. The amount functions need no table and are tested apart, once and
// without an engine.
RowValues zeile(const char *art, const char *nr, const QDate &d, const char *auft, int disp, double brutto,
                RowValues mehr = {})
{
    mehr.insert(QStringLiteral("satzart"), QString::fromLatin1(art));
    mehr.insert(QStringLiteral("fuma_nr"), QString::fromLatin1(nr));
    mehr.insert(QStringLiteral("datum"), d);
    mehr.insert(QStringLiteral("auft_nr"), QString::fromLatin1(auft));
    mehr.insert(QStringLiteral("disp_nr"), disp);
    mehr.insert(QStringLiteral("ebrutto"), brutto);
    // The kind defaults to E only where mehr brings none; the invoice rows below pass F and keep
    // it.
    if (!mehr.contains(QStringLiteral("kz")))
        mehr.insert(QStringLiteral("kz"), QStringLiteral("E"));
    return mehr;
}

bhFumaKostBuchung buchung(const char *art, const char *nr, const QDate &d, const char *auft, int disp, double brutto)
{
    bhFumaKostBuchung b;
    b.satzart = QString::fromLatin1(art);
    b.fuma_nr = QString::fromLatin1(nr);
    b.datum = d;
    b.auft_nr = QString::fromLatin1(auft);
    b.disp_nr = disp;
    b.kz = QStringLiteral("E");
    // Quotes and a question mark are SQL syntax, so this text shows that the value arrives in the
    // row unchanged.
    b.text = QStringLiteral("Reparatur \"Kupplung\"?");
    b.ebrutto = brutto;
    return b;
}

class BhFumaKost : public BhTest {
protected:
    QStringList tabellen() const override { return {QStringLiteral("fumakost")}; }

    // Order, disposition, vehicle, kind and gross amount of every stored row.
    QStringList zeilen()
    {
        QStringList out;
        // Record number order makes the list predictable: a row changed in place keeps its
        // position, an added one comes last.
        auto r = session().query(Query(QStringLiteral("SELECT \"auft_nr\", \"disp_nr\", \"satzart\", \"fuma_nr\", \"kz\", "
                                                      "\"ebrutto\", \"datum\" FROM {fumakost} ORDER BY \"vz_recno\"")));
        EXPECT_TRUE(r.ok());
        // EXPECT_TRUE does not end the method, so a failed query must not be dereferenced here.
        if (r)
            for (const auto &z : r->rows)
                out.append(QStringLiteral("%1/%2 %3%4 %5 %6 %7")
                               .arg(z.at(0).toString().trimmed())
                               .arg(z.at(1).toInt())
                               .arg(z.at(2).toString(), z.at(3).toString().trimmed(), z.at(4).toString())
                               .arg(z.at(5).toDouble())
                               .arg(z.at(6).toDate().toString(QStringLiteral("dd.MM."))));
        return out;
    }
};

} // namespace

TEST(FumaKostBetraege, NettoAusBruttoUndZurueck)
{
    struct Fall {
        // The net amount is rounded to cents: 10 / 1.19 = 8.4034 gives 8.40. A rate of 0 hands the
        // gross back, and a credit keeps its sign.
        double brutto, proz, netto;
    } faelle[] = {{119, 19, 100}, {107, 7, 100}, {50, 0, 50}, {10, 19, 8.40}, {-119, 19, -100}, {0, 19, 0}};
    for (const Fall &f : faelle) {
        EXPECT_DOUBLE_EQ(bhFumaKostNetto(f.brutto, f.proz), f.netto) << f.brutto << " / " << f.proz;
    }
    EXPECT_DOUBLE_EQ(bhFumaKostBrutto(100, 19), 119);
    // 8.40 × 1.19 = 9.996 is rounded to 10.00, so the rounded net from the table above leads back
    // to its gross.
    EXPECT_DOUBLE_EQ(bhFumaKostBrutto(8.4, 19), 10.0);
    EXPECT_DOUBLE_EQ(bhFumaKostBrutto(33.33, 0), 33.33);
}

TEST_P(BhFumaKost, BuchungFindetIhreZeileUeberTagAuftragUndDisposition)
{
    const QDate tag(2026, 3, 2), anderer(2026, 3, 3);
    // The second row differs from the first just in its day, the third in its disposition, so a
    // search that ignored either part would hit the wrong row.
    speichern(QStringLiteral("fumakost"), {zeile("F", "K1", tag, "A1", 1, 40), zeile("F", "K1", anderer, "A1", 1, 7),
                                           zeile("F", "K1", tag, "A1", 12, 9)});
    oeffnen(QStringLiteral("fumakost"));
    // update: the machine of the same number takes it, the amount replaced
    ASSERT_TRUE(bhFumaKostSchreiben(buchung("M", "K1", tag, "A1", 1, 55.5)));
    // a new booking of a vehicle: a row of the writer's kind
    bhFumaKostBuchung neu = buchung("F", "K2", tag, "A2", 1, 12);
    neu.kz = QStringLiteral("M");
    neu.spritt = 0;
    ASSERT_TRUE(bhFumaKostSchreiben(neu));
    // the vehicle taken from the booking: its row goes
    ASSERT_TRUE(bhFumaKostSchreiben(buchung("F", "", tag, "A1", 12, 0)));
    // no vehicle and no row: nothing
    ASSERT_TRUE(bhFumaKostSchreiben(buchung("F", "", tag, "A9", 1, 3)));
    EXPECT_EQ(zeilen().size(), 3) << "nothing written before the caller's save";
    ASSERT_TRUE(glTableUpdate(QStringLiteral("fumakost")));
    // The first row kept its place and took kind M and 55.5, the other day's row is untouched, the
    // row of disposition 12 is gone, and A2 is appended last. A9 left no trace.
    EXPECT_EQ(zeilen(), (QStringList{QStringLiteral("A1/1 MK1 E 55.5 02.03."), QStringLiteral("A1/1 FK1 E 7 03.03."),
                                     QStringLiteral("A2/1 FK2 M 12 02.03.")}));
    EXPECT_EQ(gespeichert(QStringLiteral("fumakost"), QStringLiteral("text"), gleich("auft_nr", QStringLiteral("A2"))),
              QList<QVariant>{QStringLiteral("Reparatur \"Kupplung\"?")});
}

TEST_P(BhFumaKost, KorrigierendeSchreiberUndRechnungen)
{
    const QDate tag(2026, 3, 2);
    speichern(QStringLiteral("fumakost"),
              {zeile("F", "K1", tag, "A1", 1, 100),
               zeile("F", "K1", tag, "A1", 2, 50, {{QStringLiteral("lief_nr"), QStringLiteral("L1")},
                                                   {QStringLiteral("rgnr"), QStringLiteral("RG-6")}})});
    oeffnen(QStringLiteral("fumakost"));
    // a correcting writer: 100 - 30 + 45
    bhFumaKostBuchung k = buchung("F", "K1", tag, "A1", 1, 45);
    // With a previous amount set, the row is corrected by the difference: 100 - 30 + 45 = 115.
    // Left unset, as in the test before, the new amount replaces the old one.
    k.vorherBrutto = 30;
    ASSERT_TRUE(bhFumaKostSchreiben(k));
    // an adding writer (previous 0) on a new disposition adds a row with its amount
    bhFumaKostBuchung a = buchung("F", "K1", tag, "A1", 3, 20);
    // Zero is not the same as unset: it means nothing of this booking is in the row yet, so the
    // amount is added to whatever is there. Here no row exists, and the new one starts at 20.
    a.vorherBrutto = 0;
    ASSERT_TRUE(bhFumaKostSchreiben(a));
    // an invoice sets its kind and its fields on its own row (its number as stored before)
    bhFumaKostBuchung r = buchung("F", "K1", tag, "A1", 2, 119);
    r.kz = QStringLiteral("F");
    // The seeded row holds E; with this flag the booking's F takes its place.
    r.kzSetzen = true;
    // Net amount, percentage, new number, invoice date and supplier, then the pair under which the
    // row is stored now. The search has to use RG-6, since RG-7 is not in the table before this
    // call.
    r.rechnung = bhFumaKostBuchung::Rechnung{100, 19, QStringLiteral("RG-7"), QDate(2026, 2, 28), QStringLiteral("L1"),
                                             bhFumaKostBuchung::Rechnung::Vorher{QStringLiteral("L1"), QStringLiteral("RG-6")}};
    ASSERT_TRUE(bhFumaKostSchreiben(r));
    // a kind that is none of the ledger's adds nothing
    bhFumaKostBuchung x = buchung("F", "K1", tag, "A1", 4, 5);
    x.kz = QStringLiteral("Ü");
    // The call still answers true: an unknown kind is passed over, not reported, and disposition 4
    // is missing from the list below.
    ASSERT_TRUE(bhFumaKostSchreiben(x));
    ASSERT_TRUE(glTableUpdate(QStringLiteral("fumakost")));
    EXPECT_EQ(zeilen(), (QStringList{QStringLiteral("A1/1 FK1 E 115 02.03."), QStringLiteral("A1/2 FK1 F 119 02.03."),
                                     QStringLiteral("A1/3 FK1 E 20 02.03.")}));
    // Disposition 2 has a single row, so its number is enough to pick the invoice.
    EXPECT_DOUBLE_EQ(gespeichertZahl(QStringLiteral("fumakost"), QStringLiteral("enetto"), gleich("disp_nr", 2)), 100);
    EXPECT_DOUBLE_EQ(gespeichertZahl(QStringLiteral("fumakost"), QStringLiteral("ustproz"), gleich("disp_nr", 2)), 19);
    EXPECT_EQ(gespeichert(QStringLiteral("fumakost"), QStringLiteral("rgnr"), gleich("disp_nr", 2)).value(0).toString().trimmed(),
              QStringLiteral("RG-7"));
}

// An invoice on a disposition whose other parts (the staff booking's vehicle,
// an earlier invoice) have rows of the same day: only the invoice's own row,
// found by supplier and invoice number as stored before the change, is
// changed or deleted; without one a row of its own is added.
TEST_P(BhFumaKost, EineRechnungSchreibtNurIhreEigeneZeile)
{
    const QDate tag(2026, 3, 2);
    // This row and the next agree in vehicle, day, order and disposition. Kind, supplier and
    // invoice number are all that tell them apart, so a search by disposition alone could
    // overwrite the 70 of the vehicle part.
    const RowValues fahrzeugteil = zeile("F", "K1", tag, "A1", 5, 70);
    const RowValues rechnung = zeile("F", "K1", tag, "A1", 5, 50,
                                     {{QStringLiteral("kz"), QStringLiteral("F")},
                                      {QStringLiteral("lief_nr"), QStringLiteral("L1")},
                                      {QStringLiteral("rgnr"), QStringLiteral("RG-1-MIT-ÜBERLANGER-NUMMER")}});
    using Vorher = bhFumaKostBuchung::Rechnung::Vorher;
    // An empty fahrzeug means the invoice names no vehicle; vorher without a value means it is new
    // and has no row to look for. The expected rows stand in record number order.
    struct Fall {
        const char *name;
        const char *fahrzeug;
        std::optional<Vorher> vorher;
        QStringList soll;
    };
    const QString v = QStringLiteral("A1/5 FK1 E 70 02.03."), r = QStringLiteral("A1/5 FK1 F 50 02.03.");
    // A match on vorher changes the invoice's row, or deletes it if no vehicle is left. Without a
    // match a row is added, or nothing happens when there is no vehicle either. The changed
    // invoice searches with a number five characters longer than the seeded one and must still
    // find its row. Supplier L2 with the right number must not.
    const QList<Fall> faelle = {
        {"neue Rechnung mit Fahrzeug", "K2", std::nullopt, {v, r, QStringLiteral("A1/5 FK2 F 128.28 02.03.")}},
        {"neue Rechnung ohne Fahrzeug", "", std::nullopt, {v, r}},
        {"geaenderte Rechnung", "K2", Vorher{QStringLiteral("L1"), QStringLiteral("RG-1-MIT-ÜBERLANGER-NUMMER-LANG")},
         {v, QStringLiteral("A1/5 FK2 F 128.28 02.03.")}},
        {"Fahrzeug aus der Rechnung genommen", "", Vorher{QStringLiteral("L1"), QStringLiteral("RG-1-MIT-ÜBERLANGER-NUMMER")},
         {v}},
        {"Rechnung ohne eigene Zeile", "K2", Vorher{QStringLiteral("L2"), QStringLiteral("RG-1-MIT-ÜBERLANGER-NUMMER")},
         {v, r, QStringLiteral("A1/5 FK2 F 128.28 02.03.")}},
        {"Rechnung ohne eigene Zeile und ohne Fahrzeug", "", Vorher{QString(), QString()}, {v, r}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case starts from the same two rows, whatever the case before it wrote.
        ASSERT_TRUE(session().execute(Query(QStringLiteral("DELETE FROM {fumakost}"))).ok());
        speichern(QStringLiteral("fumakost"), {fahrzeugteil, rechnung});
        oeffnen(QStringLiteral("fumakost"));
        bhFumaKostBuchung b = buchung("F", f.fahrzeug, tag, "A1", 5, 128.28);
        b.kz = QStringLiteral("F");
        b.kzSetzen = true;
        // The invoice gets the new number RG-2 in each case, so the old row can be found through
        // f.vorher alone.
        b.rechnung = bhFumaKostBuchung::Rechnung{100, 19, QStringLiteral("RG-2"), tag, QStringLiteral("L1"), f.vorher};
        ASSERT_TRUE(bhFumaKostSchreiben(b));
        ASSERT_TRUE(glTableUpdate(QStringLiteral("fumakost")));
        EXPECT_EQ(zeilen(), f.soll);
        // Kind E belongs to the vehicle part alone here, as the invoices are written with F.
        EXPECT_DOUBLE_EQ(gespeichertZahl(QStringLiteral("fumakost"), QStringLiteral("ebrutto"), gleich("kz", QStringLiteral("E"))),
                         70)
            << "the vehicle part's row whole";
        // Closed at the end of each pass, so the next case opens a cursor on the newly seeded
        // rows.
        form().close(QStringLiteral("fumakost"));
    }
}

TEST_P(BhFumaKost, OhneTabelleDesAufrufersGemeldet)
{
    // No oeffnen before this call: the writer does not open fumakost itself but answers false and
    // shows one message.
    EXPECT_FALSE(bhFumaKostSchreiben(buchung("F", "K1", QDate(2026, 3, 2), "A1", 1, 5)));
    EXPECT_EQ(boxes().size(), 1);
}

// Runs each TEST_P above once per engine; the plain TEST is not part of it.
INSTANTIATE_TEST_SUITE_P(Engines, BhFumaKost, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
