// The figures and keys of suppliers' invoices: the amount rule of a position,
// the head totals of a split invoice and the split key of its positions.

#include "tests/programs/bhtest.h"

#include "programs/buchutil/fremdrechnung.h"
#include "programs/buchutil/fremdrechnungsliste.h"


using namespace vz::buch;
using namespace Qt::StringLiterals;
using vz::test::text;

namespace {

// Compares with a small tolerance, since a net of four decimals is carried on unrounded into gross
// and total, where binary fractions need not match to the last bit. The name of the case goes into
// the failure message.
void erwarteBetrag(const Rechnungsbetrag &ist, const Rechnungsbetrag &soll, const char *fall)
{
    EXPECT_NEAR(ist.mwst, soll.mwst, 1e-9) << fall;
    EXPECT_NEAR(ist.brutto, soll.brutto, 1e-9) << fall;
    EXPECT_NEAR(ist.skonto, soll.skonto, 1e-9) << fall;
    EXPECT_NEAR(ist.aufschlag, soll.aufschlag, 1e-9) << fall;
    EXPECT_NEAR(ist.gesamt, soll.gesamt, 1e-9) << fall;
}

} // namespace

TEST(Fremdrechnung, DerBetragEinerPosition)
{
    struct Fall {
        const char *name;
        double netto, ust, skonto, auf;
        // False leaves out the discount even if a rate is given, which the case with 33.3333 uses.
        bool mitSkonto;
        Rechnungsbetrag soll; // netto, mwst, brutto, skonto, aufschlag, gesamt
    };
    // The steps build on one another, and each computed amount is rounded to cents. In the first
    // case 19 % of 100 makes 119 gross, 2 % of that is 2.38 discount, 10 % of the remaining 116.62
    // is 11.66 surcharge, and the total is 128.28. Net and gross are not rounded themselves:
    // 33.3333 plus 6.33 stays 39.6633.
    const QList<Fall> faelle{
        {"alle Stufen", 100, 19, 2, 10, true, {100, 19, 119, 2.38, 11.66, 128.28}},
        {"ohne Sätze", 250.5, 0, 0, 0, true, {250.5, 0, 250.5, 0, 0, 250.5}},
        {"Netto 0", 0, 19, 2, 10, true, {0, 0, 0, 0, 0, 0}},
        {"Gutschrift rundet vom Nullpunkt weg", -100, 19, 2, 10, true, {-100, -19, -119, -2.38, -11.66, -128.28}},
        {"halber Cent der Steuer aufgerundet", 0.5, 19, 0, 0, true, {0.5, 0.1, 0.6, 0, 0, 0.6}},
        {"halber Cent negativ abgerundet", -0.5, 19, 0, 0, true, {-0.5, -0.1, -0.6, 0, 0, -0.6}},
        {"ohne Skonto-Abzug, Netto mit vier Stellen", 33.3333, 19, 2, 10, false,
         {33.3333, 6.33, 39.6633, 0, 3.97, 43.6333}},
        {"Skonto ohne Steuer", 80, 0, 3, 0, true, {80, 0, 80, 2.4, 0, 77.6}},
    };
    for (const Fall &f : faelle)
        erwarteBetrag(rechnungsbetrag(f.netto, f.ust, f.skonto, f.auf, f.mitSkonto), f.soll, f.name);
}

TEST(Fremdrechnung, DerKopfEinerSplitrechnungRundetAnders)
{
    // the head rounds each net to cents and applies the rate to the sum
    const Splitsummen s = splitsummen({{100, true}, {33.3333, false}}, 19, 2, 10);
    // The nets are rounded first, 100 + 33.33, and the sum times 1.19 is 158.6627, so 158.66.
    EXPECT_DOUBLE_EQ(s.netto, 133.33);
    EXPECT_DOUBLE_EQ(s.gesamt, 158.66);
    EXPECT_DOUBLE_EQ(s.mwst, 25.33);
    // Only the position flagged true earns the discount: 2 % of 119.
    EXPECT_DOUBLE_EQ(s.skonto, 2.38);
    // The surcharge is taken after the discount: 158.66 - 2.38 = 156.28, of which 10 % is 15.63,
    // and both together are the total of 171.91.
    EXPECT_DOUBLE_EQ(s.aufschlag, 15.63);
    EXPECT_DOUBLE_EQ(s.total, 171.91);
    // The same two positions computed one by one give 128.28 + 43.6333. The difference to the head
    // is expected, so neither figure may be used to check the other exactly.
    const double positionen = rechnungsbetrag(100, 19, 2, 10).gesamt + rechnungsbetrag(33.3333, 19, 2, 10, false).gesamt;
    EXPECT_NEAR(positionen, 171.9133, 1e-9);

    const Splitsummen leer = splitsummen({}, 19, 2, 10);
    EXPECT_DOUBLE_EQ(leer.total, 0);
    // 10.004 becomes 10.00 before the negative position is taken off, which leaves exactly 7.50.
    const Splitsummen ohneSteuer = splitsummen({{10.004, true}, {-2.5, true}}, 0, 0, 0);
    EXPECT_DOUBLE_EQ(ohneSteuer.netto, 7.5);
    EXPECT_DOUBLE_EQ(ohneSteuer.gesamt, 7.5);
    EXPECT_DOUBLE_EQ(ohneSteuer.mwst, 0);

    // a thousand positions of 0.10 sum without drift
    const Splitsummen viele = splitsummen(QList<Splitposten>(1000, Splitposten{0.1, true}), 0, 0, 0);
    EXPECT_EQ(QString::number(viele.netto, 'f', 10), QStringLiteral("100.0000000000"));
}

TEST(Fremdrechnung, SplitschluesselUndPositionen)
{
    // Input and expected key. The key has fixed columns: ten characters for the supplier, twenty
    // for the invoice number and eight for the date as year, month and day.
    struct Fall {
        const char *name;
        QString lief, rgnr;
        QDate datum;
        QString soll;
    };
    // Short parts are filled with blanks and long ones cut off, so "LIEFERANT12" loses its last
    // digit and a number of 24 digits its last four. A missing date becomes eight blanks, which
    // keeps the width the same.
    const QList<Fall> faelle{
        {"kurz", u"L1"_s, u"R-7"_s, QDate(2026, 3, 9), u"L1        R-7                 20260309"_s},
        {"Rechnungsnummer über 20 Zeichen", u"LIEFERANT1"_s, u"123456789012345678901234"_s, QDate(2026, 12, 31),
         u"LIEFERANT11234567890123456789020261231"_s},
        {"Lieferant zu lang, ohne Datum", u"LIEFERANT12"_s, u"R"_s, QDate(), u"LIEFERANT1R                           "_s},
    };
    for (const Fall &f : faelle) {
        const QString s = splitschluessel(f.lief, f.rgnr, f.datum);
        EXPECT_EQ(s, f.soll) << f.name;
        EXPECT_EQ(s.size(), splitschluesselBreite) << f.name;
        // A position key is the invoice key plus three digits, 7 becoming "007". The two functions
        // below take it apart again and must match this layout.
        const QString p = splitpositionsschluessel(s, 7);
        EXPECT_EQ(p, s + u"007"_s) << f.name;
        EXPECT_EQ(splitschluesselVon(p), s) << f.name;
        EXPECT_EQ(splitpositionVon(p), 7) << f.name;
    }
    const QString s = splitschluessel(u"L1"_s, u"R"_s, QDate(2026, 1, 1));
    EXPECT_EQ(splitpositionsschluessel(s, 0).right(3), u"000"_s);
    EXPECT_EQ(splitpositionsschluessel(s, 999).right(3), u"999"_s);
    // Position 1000 does not fit into three digits. The result is an empty key, not a cut one that
    // would name another position, so callers have to check for it.
    EXPECT_TRUE(splitpositionsschluessel(s, 1000).isEmpty());
    // a key read back with its trailing blanks trimmed still names its invoice
    EXPECT_EQ(splitschluesselVon(u"L1        R"_s), s.left(30) + QString(8, u' '));
    // An empty key is allowed here and gives position 0.
    EXPECT_EQ(splitpositionVon(QString()), 0);
}

// ---- the incoming-invoice list -------------------------------------------


TEST(Fremdrechnungsliste, BetraegeEinzelnUndAlsSplitrechnung)
{
    // The four values are net, VAT rate, discount rate and stored total. Gross is the stored total
    // itself, and the discount is 2 % of 119.
    const Listenbetrag e = einzelbetrag({100, 19, 2, 119});
    EXPECT_DOUBLE_EQ(e.brutto, 119);
    EXPECT_DOUBLE_EQ(e.mwst, 19);
    EXPECT_DOUBLE_EQ(e.skonto, 2.38);
    const Listensummen s = listensummen({e});
    EXPECT_DOUBLE_EQ(s.netto, 100);
    // The final sum is gross less discount, 119 - 2.38.
    EXPECT_DOUBLE_EQ(s.gesamt, 116.62);

    // the single row takes its discount on the stored total, the split
    // invoice on each position's net plus VAT
    const Listenbetrag mitAufschlag = einzelbetrag({100, 19, 2, 128.28});
    // Here the stored total includes a surcharge, and 2 % of 128.28 is 2.57. As part of the split
    // invoice below, the same position gives 2.38, from 2 % of 119.
    EXPECT_DOUBLE_EQ(mitAufschlag.skonto, 2.57);
    const Listenbetrag split = splitbetrag({{100, 19, 2, 128.28}, {33.3333, 19, 0, 43.6333}, {-10, 7, 3, -10.39}});
    EXPECT_NEAR(split.brutto, 161.5233, 1e-9);
    EXPECT_DOUBLE_EQ(split.mwst, 19 + 6.33 - 0.7);
    // The credit position counts negatively: -10 net with 7 % is -10.70, and 3 % of that rounds to
    // -0.32.
    EXPECT_DOUBLE_EQ(split.skonto, 2.38 + 0 - 0.32);

    const Listensummen leer = listensummen({});
    EXPECT_EQ(leer.netto + leer.mwst + leer.brutto + leer.skonto + leer.gesamt, 0);

    // a cancelled position and its copy cancel out
    const Listensummen storno = listensummen({e, einzelbetrag({-100, 19, 2, -119})});
    EXPECT_DOUBLE_EQ(storno.gesamt, 0);
    EXPECT_DOUBLE_EQ(storno.mwst, 0);
}

// Two reasons can forbid a cancellation, and only one message is shown, so the order of the checks
// decides which one the user reads.
TEST(Fremdrechnungsliste, StornierenPruefenInDerReihenfolge)
{
    const QString weiter = u"Die Rechnung wurde bereits weiterberechnet und kann nicht mehr storniert werden!"_s;
    const QString bereits = u"Diese Fremdrechnung wurde bereits storniert!"_s;
    struct Fall {
        const char *name;
        QDate stornodat;
        QString rgnr;
        bool weiterberechnet;
        bool stornieren;
        QString meldung;
    };
    // A cancelled invoice is known by its date or by a star at the end of its number. The copy
    // made for a cancellation carries no date here, so the star alone must be enough, with or
    // without blanks after it. A star inside the number means nothing. An allowed cancellation has
    // an empty message.
    const QList<Fall> faelle{
        {"gebucht", {}, u"R-1"_s, false, true, {}},
        {"storniert", QDate(2026, 5, 1), u"R-1"_s, false, false, bereits},
        {"Stornokopie ohne Datum", {}, u"R-1                *"_s, false, false, bereits},
        {"Stornokopie, gespeichert mit Leerzeichen", {}, u"R-1                *   "_s, false, false, bereits},
        {"Stern mitten in der Nummer", {}, u"R*1"_s, false, true, {}},
        {"weiterberechnet geht vor storniert", QDate(2026, 5, 1), u"R-1"_s, true, false, weiter},
    };
    for (const Fall &f : faelle) {
        const Stornopruefung p = stornoPruefen(f.stornodat, f.rgnr, f.weiterberechnet);
        EXPECT_EQ(p.stornieren, f.stornieren) << f.name;
        EXPECT_EQ(p.meldung, f.meldung) << f.name;
    }
}

// ---- the list's rows read from storage, on both engines

namespace {

// Holds the stored rows for the list tests, which run once per database engine. A test calls
// bestand() first, and auswahl() before it asks for rows of the cursor.
class Fremdrechnungszeilen : public vz::test::BhTest {
protected:
    // Names the three tables that bestand() fills: the invoice positions, the suppliers and the
    // dispositions.
    QStringList tabellen() const override
    {
        return {QStringLiteral("auftrech"), QStringLiteral("lief"), QStringLiteral("auftdisp")};
    }

    // A stored position of supplier L1 and invoice R-7 with usual values. Invoice date and
    // disposition date differ by a day, so a mix-up of the two columns is noticed.
    static vz::db::RowValues position(const char *auft, int disp, const QString &splittkey, double netto,
                                      double gesamt, const vz::db::RowValues &mehr = {})
    {
        vz::db::RowValues z{{QStringLiteral("auft_nr"), QString::fromLatin1(auft)},
                            {QStringLiteral("disp_nr"), disp},
                            {QStringLiteral("lief_nr"), QStringLiteral("L1")},
                            {QStringLiteral("rgnr"), QStringLiteral("R-7")},
                            {QStringLiteral("rgdat"), QDate(2026, 3, 9)},
                            {QStringLiteral("dispdat"), QDate(2026, 3, 10)},
                            {QStringLiteral("ergbetrag"), netto},
                            {QStringLiteral("ustproz"), 19},
                            {QStringLiteral("skontoproz"), 2},
                            {QStringLiteral("ebrgbetrag"), gesamt},
                            {QStringLiteral("splittkey"), splittkey}};
        // Runs after the defaults are set because insert() replaces a value under the same key;
        // that is how a row gets a discount rate of 0 or another supplier.
        for (auto it = mehr.cbegin(); it != mehr.cend(); ++it)
            z.insert(it.key(), it.value());
        return z;
    }

    // Stores two single positions, A1 and A4, and one split invoice over A10, A2 and A3. A1 and
    // A10 share disposition number 1 and the start of their order number, and A4 has neither a
    // stored supplier nor a disposition.
    void bestand()
    {
        const QString key = splitschluessel(u"L1"_s, u"R-7"_s, QDate(2026, 3, 9));
        // The first name has blanks around it and the second is not set, which is why the list
        // shows "Bau  Nord" with two blanks.
        speichern(u"lief"_s, {{{u"lief_nr"_s, u"L1"_s}, {u"name1"_s, u" Bau "_s}, {u"name3"_s, u"Nord"_s}}});
        // Only the disposition of A1 has an invoice number of its own; that of A10 has none and
        // must count as not invoiced onward.
        speichern(u"auftdisp"_s, {{{u"auft_nr"_s, u"A1"_s}, {u"disp_nr"_s, 1}, {u"uhst_nr"_s, u"H-1"_s},
                                   {u"text"_s, u"Zeile eins\r\nZeile zwei"_s}, {u"rgnr"_s, 4711}},
                                  {{u"auft_nr"_s, u"A10"_s}, {u"disp_nr"_s, 1}, {u"uhst_nr"_s, u"H-2"_s}}});
        speichern(u"auftrech"_s,
                  {position("A1", 1, {}, 100, 119, {{u"stap_nr"_s, u"5"_s}}),
                   position("A10", 1, splitpositionsschluessel(key, 1), 100, 128.28),
                   position("A2", 3, splitpositionsschluessel(key, 2), 33.3333, 43.6333, {{u"skontoproz"_s, 0}}),
                   position("A3", 1, splitpositionsschluessel(key, 3), -10, -12.5),
                   position("A4", 2, {}, 50, 59.5, {{u"lief_nr"_s, u"UNBEKANNT"_s}})});
    }

    // The cursor as the filter bar fills it: the positions of the order
    // numbers given, highest first.
    void auswahl(const QStringList &auftraege)
    {
        // One placeholder is made per order number and the numbers travel as bound values, so only
        // question marks are put into the statement text. The list must not be empty, or the
        // brackets after IN would be.
        QStringList marken;
        QVariantList werte;
        for (const QString &a : auftraege) {
            marken.append(u"?"_s);
            werte.append(a);
        }
        // The name has to be the one the tests pass to rechnungszeilen(), which finds the rows
        // through it.
        auto c = form().createCursorFromQuery(
            u"curAuftRech"_s,
            vz::db::Query(u"SELECT * FROM {auftrech} WHERE \"auft_nr\" IN (%1) ORDER BY \"auft_nr\" DESC"_s.arg(
                              marken.join(u',')),
                          werte));
        ASSERT_TRUE(c.ok()) << text(c.error());
    }
};

TEST_P(Fremdrechnungszeilen, EinzelnUndSplitrechnungenAlsEineZeile)
{
    bestand();
    auswahl({u"A1"_s, u"A10"_s, u"A2"_s, u"A4"_s});
    // With false, every position the cursor holds becomes a row of its own, split or not.
    auto einzeln = rechnungszeilen(form(), u"curAuftRech"_s, false);
    ASSERT_TRUE(einzeln.ok()) << text(einzeln.error());
    ASSERT_EQ(einzeln->size(), 4);
    QStringList auftraege;
    for (const Rechnungszeile &z : *einzeln)
        auftraege.append(z.auftNr);
    // Order numbers are texts and sort as such, so A2 comes before A10 in descending order. The
    // indexes used below rely on this.
    EXPECT_EQ(auftraege, QStringList({u"A4"_s, u"A2"_s, u"A10"_s, u"A1"_s})) << "the cursor's order";

    // a single position: supplier, disposition, marks and the columns
    const Rechnungszeile &a1 = einzeln->at(3);
    const QStringList s = a1.spalten();
    ASSERT_EQ(s.size(), kRechnungsspalten);
    // The first column stays empty for a row that is not summed.
    EXPECT_EQ(s.mid(0, 10), QStringList({QString(), u"R-7"_s, u"09.03.2026"_s, QString(), u"L1"_s, u"Bau  Nord"_s,
                                         u"       119,00 "_s, u"1"_s, u"1"_s, QString()}));
    EXPECT_EQ(s.at(10), u"H-1"_s);
    EXPECT_EQ(s.at(11), u"A1"_s.leftJustified(20));
    EXPECT_EQ(s.at(12), u"Zeile eins Zeile zwei"_s.left(100)) << "the text on one line";
    EXPECT_EQ(s.at(14), u"     1"_s);
    // The last columns repeat dates and amounts in another form: the date as year, month and day,
    // and the amount with a decimal point in fifteen places. Unlike "09.03.2026", these dates also
    // sort correctly as text.
    EXPECT_EQ(s.mid(15), QStringList({u"20260309"_s, QString(), u"20260310"_s, u"         119.00"_s,
                                      u"          19.00"_s, u"           2.38"_s}));
    // The key of a row is the order number filled to twenty places followed by the disposition
    // number right-aligned in six.
    EXPECT_EQ(a1.schluessel(), u"A1"_s.leftJustified(20) + u"     1"_s);
    // "A10" is not taken for "A1": its own disposition, not invoiced onward
    EXPECT_EQ(einzeln->at(2).uhstNr, u"H-2"_s);
    EXPECT_FALSE(einzeln->at(2).fakturiert);
    // a supplier or disposition not stored leaves its columns blank
    EXPECT_TRUE(einzeln->at(0).liefName.isEmpty());
    EXPECT_TRUE(einzeln->at(0).uhstNr.isEmpty());
    EXPECT_FALSE(einzeln->at(0).fakturiert);

    // summed: one row where the invoice is met first, over all three stored
    // positions, though the selection holds two of them
    auto summiert = rechnungszeilen(form(), u"curAuftRech"_s, true);
    ASSERT_TRUE(summiert.ok()) << text(summiert.error());
    // Four selected positions give three rows, because A2 and A10 belong to the same invoice. Its
    // row stands at index 1, where A2 is met, between A4 and A1.
    ASSERT_EQ(summiert->size(), 3);
    const Rechnungszeile &sp = summiert->at(1);
    EXPECT_TRUE(sp.summiert);
    EXPECT_TRUE(sp.splitt);
    EXPECT_NEAR(sp.betrag.brutto, 128.28 + 43.63 - 12.5, 1e-9) << "the total is stored with two decimals";
    // VAT is rounded for each position before it is added; A3 gives 19 % of -10, so -1.90.
    EXPECT_DOUBLE_EQ(sp.betrag.mwst, 19 + 6.33 - 1.9);
    // A2 has a discount rate of 0, and A3 gives 2 % of -11.90, rounded to -0.24.
    EXPECT_DOUBLE_EQ(sp.betrag.skonto, 2.38 + 0 - 0.24);
    const QStringList ss = sp.spalten();
    EXPECT_EQ(ss.at(0), u"1"_s);
    // Disposition, order and text differ between the positions behind this row, so a star stands
    // in for them.
    EXPECT_EQ(ss.at(10), u"*"_s);
    EXPECT_EQ(ss.at(11), u"*"_s);
    EXPECT_EQ(ss.at(12), u"*"_s);
    EXPECT_TRUE(ss.at(14).isEmpty());
    // A summed row stands for several positions and therefore has no key. Code that looks up a
    // position by its key has to expect an empty one.
    EXPECT_TRUE(sp.schluessel().isEmpty());
    EXPECT_EQ(sp.ergbetrag + sp.ebrgbetrag + sp.ustproz, 0) << "a summed row exports no position's figures";

    const Listensummen summen = listensummen({einzeln->at(3).betrag});
    EXPECT_DOUBLE_EQ(summen.gesamt, 116.62);
}

TEST_P(Fremdrechnungszeilen, EinePositionUndDieEinerNeuenSplitrechnung)
{
    bestand();
    auto eine = rechnungsposition(form(), u"A10"_s, 1);
    ASSERT_TRUE(eine.ok()) << text(eine.error());
    ASSERT_EQ(eine->size(), 1);
    EXPECT_TRUE(eine->front().splitt) << "a split position refreshed alone keeps its mark";
    EXPECT_FALSE(eine->front().summiert);
    // A1 has only disposition 1. A position that is not found is no error: the call succeeds with
    // an empty list, so ok() alone does not mean there is a row.
    auto keine = rechnungsposition(form(), u"A1"_s, 9);
    ASSERT_TRUE(keine.ok());
    EXPECT_TRUE(keine->isEmpty());

    const QString key = splitschluessel(u"L1"_s, u"R-7"_s, QDate(2026, 3, 9));
    // Reads by the invoice key alone, without a cursor, so auswahl() is not needed in this test.
    auto split = splitpositionen(form(), key);
    ASSERT_TRUE(split.ok()) << text(split.error());
    QStringList auftraege;
    for (const Rechnungszeile &z : *split)
        auftraege.append(z.auftNr);
    EXPECT_EQ(auftraege, QStringList({u"A10"_s, u"A2"_s, u"A3"_s})) << "single rows in position order";
    // a quote in the key is a value, not statement text
    auto fremd = splitpositionen(form(), u"L1' OR '1'='1"_s);
    // Both checks are needed: the statement must still run with the quote in it, and it must match
    // no row.
    ASSERT_TRUE(fremd.ok()) << text(fremd.error());
    EXPECT_TRUE(fremd->isEmpty());
}

// Without this the TEST_P cases would have no engine to run on. It runs them once on SQLite and
// once on PostgreSQL, with the engine in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, Fremdrechnungszeilen, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
