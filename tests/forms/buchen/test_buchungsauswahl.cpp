// The selection form over dispositions, opened by name through the table of
// forms, on both engines: kinds of cost, rent bookings, the date and the day,
// the order-number and text patterns, the material lines of material mode,
// and the 26-character key; the lists over material, outside-invoice and
// vehicle lines with their kinds, dates, patterns, sorts, columns and client.
#include "forms/buchen/buchungsauswahl.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "programs/umgebung/umgebung.h"
#include "tests/forms/auswahltest.h"

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::kl::Auswahlform;
using vz::test::breit;

namespace {

// The fixture behind the tests of the selection forms: tabellen() names the tables, seeds() fills
// them and SetUp() makes the forms known by name. The tests run a form through laufen() and
// compare what it showed and returned with these few rows, so a changed date, status or text in
// seeds() shifts several expected lists at once.
class BuchungAuswahl : public vz::test::AuswahlTest {
protected:
    // The tables the forms read, joined ones included. All but glprog also get rows from seeds();
    // a table added there has to be named here too.
    QStringList tabellen() const override
    {
        return {u"glprog"_s, u"auftdisp"_s, u"aart"_s, u"auftkopf"_s, u"auftarti"_s, u"arti"_s,
                u"auftrech"_s, u"lief"_s, u"auftfuma"_s, u"fuma"_s, u"kund"_s, u"abam"_s, u"auftpers"_s, u"pers"_s};
    }
    // Six dispositions carry the tests: 47, 470, 4711 and 48 with one kind of cost each, M1 as
    // rent and FP without a cost. The numbers overlap on purpose of the prefix search: "47" has to
    // find three of them and "48" one.
    QList<SeedRows> seeds() const override
    {
        // Builds one disposition. `kosten` is the name of the cost column that gets 10.0, which
        // decides under which kind the row is listed; status and rent default to an open, ordinary
        // booking.
        auto disp = [](const char *auft, int nr, QDate dat, const char *text, const char *kosten, int status = 0,
                       bool miete = false) {
            // The place of work holds a line break inside, so the same value serves two checks:
            // the cell has to read "Markt platz" on one line, and a search for "markt platz" has
            // to match across the break.
            RowValues r{{u"auft_nr"_s, QString::fromUtf8(auft)}, {u"disp_nr"_s, nr},    {u"dispdat"_s, dat},
                        {u"text"_s, QString::fromUtf8(text)},    {u"auftstatus"_s, status}, {u"miete"_s, miete},
                        {u"einsatzort"_s, u"Markt\r\nplatz"_s}};
            // FP passes a null pointer and so gets no cost column. Kind 4 must then find it
            // through its order head, whose wiesatz is 3, and not through an amount.
            if (kosten)
                r.insert(QString::fromLatin1(kosten), 10.0);
            return r;
        };
        // Order 47 has status 2 and still counts as open for kind 0. Its activity T1 is what the
        // search for "kolonne" matches, and its office A1 fills the client column because it has
        // no customer.
        RowValues mitTaetigkeit = disp("47", 1, QDate(2026, 3, 2), "Pflaster legen", "efuhrkostbg", 2);
        mitTaetigkeit.insert(u"aart_nr"_s, u"T1"_s);
        mitTaetigkeit.insert(u"abam_nr"_s, u"A1"_s);
        // Status 4 keeps 470 out of the open dispositions of kind 0. The customer, invoice number
        // 815 and invoice date turn up again in the columns of the material list.
        RowValues mitKunde = disp("470", 2, QDate(2026, 3, 1), "Rinne", "ematkostbg", 4);
        mitKunde.insert(u"kund_nr"_s, u"K1"_s);
        mitKunde.insert(u"rgnr"_s, 815);
        mitKunde.insert(u"rgdat"_s, QDate(2026, 3, 20));
        // One material line with a fixed quantity of 2.5 at 1234.1234. The price has four decimals
        // so that the price column and the rounded amount column can be told apart: 2.5 x
        // 1234.1234 = 3085.3085, shown as 3,085.31.
        auto arti = [](const char *auft, int disp, QDate dat, const char *nr, const char *bez, int art,
                       bool miete = false) {
            return RowValues{{u"auft_nr"_s, QString::fromUtf8(auft)}, {u"disp_nr"_s, disp}, {u"lfd_nr"_s, 1},
                             {u"dispdat"_s, dat}, {u"arti_nr"_s, QString::fromUtf8(nr)},
                             {u"bez"_s, QString::fromUtf8(bez)}, {u"artiart"_s, art}, {u"miete"_s, miete},
                             {u"liefermenge"_s, 2.5}, {u"eeinzelpreis"_s, 1234.1234}};
        };
        // One outside-invoice line on disposition 1 of the order. The line date `dat` is what the
        // lists filter by; the invoice's own date is 5 March in both rows and appears only as a
        // column.
        auto rech = [](const char *auft, QDate dat, const char *lief, const char *rgnr, double betrag) {
            return RowValues{{u"auft_nr"_s, QString::fromUtf8(auft)}, {u"disp_nr"_s, 1}, {u"dispdat"_s, dat},
                             {u"lief_nr"_s, QString::fromUtf8(lief)}, {u"rgnr"_s, QString::fromUtf8(rgnr)},
                             {u"rgdat"_s, QDate(2026, 3, 5)}, {u"ergbetrag"_s, betrag}};
        };
        // One vehicle line. The row for order 48 is dated 2 March although its disposition is
        // dated 1 March, so the vehicle list for 2 March shows that the line's date counts: it
        // gives 48 and 47.
        auto fuma = [](const char *auft, QDate dat, const char *art, const char *nr) {
            return RowValues{{u"auft_nr"_s, QString::fromUtf8(auft)}, {u"disp_nr"_s, 1}, {u"lfd_nr"_s, 1},
                             {u"dispdat"_s, dat}, {u"satzart"_s, QString::fromUtf8(art)},
                             {u"fuma_nr"_s, QString::fromUtf8(nr)}, {u"anzstd"_s, 2.5}, {u"km"_s, 1234}};
        };
        // The vehicle master row, matched by kind and number. Number order is BAG1, INV1, LKW1 and
        // name order Bagger, Kipper, Rüttler, so sorting by the wrong column gives a different
        // list.
        auto fahrzeug = [](const char *art, const char *nr, const char *bez1, const char *bez2) {
            return RowValues{{u"satzart"_s, QString::fromUtf8(art)}, {u"fuma_nr"_s, QString::fromUtf8(nr)},
                             {u"bez1"_s, QString::fromUtf8(bez1)}, {u"bez2"_s, QString::fromUtf8(bez2)}};
        };
        // One staff booking. Here too order 48 is booked on 2 March under a disposition of 1
        // March; in the staff list that row has to drop out when the search starts at 2 March,
        // unlike in the vehicle list.
        auto pers = [](const char *auft, int disp, const char *nr, int lfd, QDate dat) {
            return RowValues{{u"auft_nr"_s, QString::fromUtf8(auft)}, {u"disp_nr"_s, disp},
                             {u"pers_nr"_s, QString::fromUtf8(nr)}, {u"lfd_nr"_s, lfd}, {u"dispdat"_s, dat},
                             {u"anzstd"_s, 7.5}};
        };
        // Sort keys and values are set against each other: supplier L1 is Schmidt and L2 is Huber,
        // so number order and name order differ. The line of article SAND is called "Sand grob"
        // while its master row says "Quarzsand" and "gewaschen", so a hit on "grob" comes from the
        // line and a hit on "gewasch" from the article.
        return {{u"auftdisp"_s,
                 {mitTaetigkeit, mitKunde,
                  disp("4711", 1, QDate(2026, 3, 16), "Hecke schneiden", "eperskostbg"),
                  disp("48", 1, QDate(2026, 3, 1), "Schnee", "efrekostbg"),
                  disp("M1", 1, QDate(2026, 3, 1), "Miete Bagger", "emaskostbg", 0, true),
                  disp("FP", 1, QDate(2026, 2, 1), "Festpreis", nullptr)}},
                {u"aart"_s, {RowValues{{u"aart_nr"_s, u"T1"_s}, {u"bez"_s, u"Kolonne"_s}}}},
                {u"auftkopf"_s, {RowValues{{u"auft_nr"_s, u"FP"_s}, {u"wiesatz"_s, 3}}}},
                {u"auftarti"_s,
                 {arti("470", 2, QDate(2026, 3, 1), "SAND", "Sand grob", 1),
                  arti("47", 1, QDate(2026, 3, 2), "FP01", "Pflaster pauschal", 4),
                  arti("M1", 1, QDate(2026, 3, 1), "BAG", "Baggermiete", 1, true),
                  arti("4711", 1, QDate(2026, 3, 16), "KIES", "Kies", 1)}},
                {u"arti"_s,
                 {RowValues{{u"arti_nr"_s, u"SAND"_s}, {u"bez"_s, u"Quarzsand"_s}, {u"text"_s, u"gewaschen"_s}},
                  RowValues{{u"arti_nr"_s, u"KIES"_s}, {u"bez"_s, u"Rundkies"_s}}}},
                {u"auftrech"_s,
                 {rech("48", QDate(2026, 3, 1), "L1", "R-100", 1234.5), rech("4711", QDate(2026, 3, 16), "L2", "R-7", 10)}},
                {u"lief"_s,
                 {RowValues{{u"lief_nr"_s, u"L1"_s}, {u"name1"_s, u"Schmidt"_s}, {u"name2"_s, u"Tiefbau"_s},
                            {u"name3"_s, u"GmbH"_s}, {u"strasse"_s, u"Allee 3"_s}},
                  RowValues{{u"lief_nr"_s, u"L2"_s}, {u"name1"_s, u"Huber"_s}}}},
                {u"auftfuma"_s,
                 {fuma("47", QDate(2026, 3, 2), "F", "LKW1"), fuma("48", QDate(2026, 3, 2), "M", "BAG1"),
                  fuma("4711", QDate(2026, 3, 16), "I", "INV1")}},
                {u"fuma"_s,
                 {fahrzeug("F", "LKW1", "Kipper", "3t"), fahrzeug("M", "BAG1", "Bagger", ""),
                  fahrzeug("I", "INV1", "Rüttler", "")}},
                {u"kund"_s,
                 {RowValues{{u"kund_nr"_s, u"K1"_s}, {u"name1"_s, u"Meier"_s}, {u"name2"_s, u"Bau"_s},
                            {u"strasse"_s, u"Weg 1"_s}}}},
                {u"auftpers"_s,
                 {pers("47", 1, "P1", 1, QDate(2026, 3, 2)), pers("470", 2, "P2", 1, QDate(2026, 3, 1)),
                  pers("4711", 1, "P1", 2, QDate(2026, 3, 16)), pers("48", 1, "P2", 1, QDate(2026, 3, 2))}},
                {u"pers"_s,
                 {RowValues{{u"pers_nr"_s, u"P1"_s}, {u"name1"_s, u"Schulz"_s}, {u"name2"_s, u"Anna"_s}},
                  RowValues{{u"pers_nr"_s, u"P2"_s}, {u"name1"_s, u"Wagner"_s}, {u"name2"_s, u"Jan"_s}}}},
                {u"abam"_s, {RowValues{{u"abam_nr"_s, u"A1"_s}, {u"bez"_s, u"Bauhof"_s}, {u"bez2"_s, u"Nord"_s}}}}};
    }
    void SetUp() override
    {
        AuswahlTest::SetUp();
        // A skip or fatal failure inside the base SetUp() only leaves that function, so it has to
        // be asked for here; otherwise the registration would run on a fixture that was not set
        // up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Puts the forms into the table by name; laufen() opens them by their name strings and
        // depends on this.
        buchungAuswahlAnmelden();
    }
};

TEST_P(BuchungAuswahl, DispositionsByKindDatePatternAndRent)
{
    struct Fall {
        const char *was;
        QVariantList argumente;
        QStringList liste; // empty: the no-row message
    };
    // The arguments are mode, search text, kind of cost, date, rent and "from this date on";
    // trailing ones may be left out. Kind 99 does not narrow by cost. Mode 5 sorts by text: from 2
    // March on it gives "Hecke schneiden" (4711) before "Pflaster legen" (47). The pattern "4_"
    // would match 47 and 48 if the underscore acted as a wildcard, so an empty result is the
    // proof. The last case finds nothing because the only vehicle cost, on 47, is dated 2 March.
    const QList<Fall> faelle{
        {"mode 1: the orders beginning with 47, by order", {1, u"47"_s, 99}, {"47", "470", "4711"}},
        {"one disposition still shows", {1, u"48"_s, 99}, {"48"}},
        {"kind 1: vehicles", {3, QString(), 1}, {"47"}},
        {"kind 3: material", {3, QString(), 3}, {"470"}},
        {"kind 4: every disposition of fixed-price orders", {3, QString(), 4}, {"FP"}},
        {"kind 0: open dispositions", {3, QString(), 0}, {"47", "4711", "48", "FP"}},
        {"rent mode: rent bookings only", {3, QString(), 99, QDate(), true}, {"M1"}},
        {"mode 5 without a date: the first of the month only, by text", {5, QString(), 99}, {"470", "48"}},
        {"mode 5: the date as search text", {5, u"16.03.2026"_s, 99}, {"4711"}},
        {"a from-date", {5, QString(), 99, QDate(2026, 3, 2), false, true}, {"4711", "47"}},
        {"that day only", {5, QString(), 99, QDate(2026, 3, 2), false, false}, {"47"}},
        {"mode 2: text, activity and place of work", {2, u"kolonne"_s, 99}, {"47"}},
        {"mode 2: the place of work made one line", {2, u"markt platz"_s, 6}, {"4711"}},
        {"material mode: an article of a line", {2, u"grob"_s, 3}, {"470"}},
        {"no disposition: the message", {1, u"zz"_s, 99}, {}},
        {"LIKE characters stay text", {1, u"4_"_s, 99}, {}},
        {"without a kind: vehicles", {5, u"01.03.2026"_s}, {}},
    };
    for (const Fall &f : faelle) {
        const Lauf lauf = laufen(u"toauftdispaw"_s, f.argumente);
        // The list opens only when at least one row was found; with no row the message replaces
        // it.
        EXPECT_EQ(lauf.gezeigt, !f.liste.isEmpty()) << f.was;
        if (!f.liste.isEmpty()) {
            EXPECT_EQ(lauf.titel, u"Auswahl Buchungen"_s) << f.was;
            EXPECT_EQ(lauf.schluessel, f.liste) << f.was;
            // The first row is preselected, so confirming at once returns a key.
            EXPECT_EQ(lauf.aktuell, 0) << f.was;
        } else {
            // Comparing the whole list of messages also catches a second or repeated message.
            EXPECT_EQ(lauf.meldungen, QStringList{u"Es wurden keine Dispositionen gefunden !"_s}) << f.was;
            EXPECT_EQ(lauf.ergebnis, QString()) << f.was;
        }
    }
    // the columns and the 26-character key of the chosen row
    QStringList zellen;
    // The callback runs while the form is open. It reads the cells of row 0 but then chooses row
    // 2, so the key returned shows that the chosen row decides and not the preselected one: 4711
    // is the third of 47, 470, 4711.
    const Lauf lauf = laufen(u"toauftdispaw"_s, {1, u"47"_s, 99}, [&](Auswahlform &f) {
        for (int s = 1; s <= 8; ++s)
            zellen << f.auswahlListe()->CellText(0, s);
        f.auswahlListe()->setListIndex(2);
        f.Weiter();
    });
    // Column 7 repeats the date as year, month, day, and column 8 is the key itself: the order
    // number padded to 20 characters and the disposition number right-aligned in 6, 26 in all.
    EXPECT_EQ(zellen, (QStringList{breit(u"47"_s, 20), u"     1"_s, u"02.03.2026"_s, u"Pflaster legen"_s,
                                   u"Markt platz"_s, u"Kolonne"_s, u"20260302"_s, breit(u"47"_s, 20) + u"     1"_s}));
    EXPECT_EQ(lauf.ergebnis, breit(u"4711"_s, 20) + u"     1"_s);
}

// The lists over the lines of a disposition: each case names the member, its
// call and the orders listed (empty: the no-row message given).
TEST_P(BuchungAuswahl, LinesByKindDatePatternAndSort)
{
    // `titelOderMeldung` is read in two ways: as the window title when `liste` has entries, as the
    // one message expected when it is empty.
    struct Fall {
        const char *was;
        const char *form;
        QVariantList argumente;
        QStringList liste;
        const char *titelOderMeldung;
    };
    // The three days split the seeded lines: material of 470 lies on the first, the fixed-price
    // line of 47 on the second and everything of 4711 on the last.
    const QDate erster(2026, 3, 1), zweiter(2026, 3, 2), mitte(2026, 3, 16);
    const char *keine = "Es wurden keine Buchungen gefunden !";
    // After mode, text and date the material list takes rent, fixed price and "from this date on";
    // the vehicle list takes the vehicle kind and "from this date on"; the invoice list takes
    // nothing more and reads from the date onward. By article number KIES (4711) precedes SAND
    // (470), while FP01 is left out as a fixed-price line and BAG as a rent line. Invoices by
    // number give L1, L2 (48, 4711), by name Huber, Schmidt (4711, 48). Lower-case patterns such
    // as "l1" and "lkw" have to find upper-case numbers.
    const QList<Fall> faelle{
        {"material, mode 1: the article number", "toauftartiaw", {1, u"sa"_s, erster, false, false, true}, {"470"},
         "Auswahl Artikelbuchungen"},
        {"material, all lines from a day, by article number, without fixed-price and rent lines", "toauftartiaw",
         {3, QString(), erster, false, false, true}, {"4711", "470"}, "Auswahl Artikelbuchungen"},
        {"material, mode 4: by the line's name", "toauftartiaw", {4, QString(), erster, false, false, true},
         {"4711", "470"}, "Auswahl Artikelbuchungen"},
        {"material, mode 2: the article's text", "toauftartiaw", {2, u"gewasch"_s, erster, false, false, true},
         {"470"}, "Auswahl Artikelbuchungen"},
        {"material, mode 2: the disposition text", "toauftartiaw", {2, u"hecke"_s, erster, false, false, true},
         {"4711"}, "Auswahl Artikelbuchungen"},
        {"material, mode 2: a fixed-price line is not material", "toauftartiaw",
         {2, u"pflaster"_s, erster, false, false, true}, {}, keine},
        {"fixed-price mode: kind 4 only", "toauftartiaw", {3, QString(), erster, false, true, true}, {"47"},
         "Auswahl Festpreise"},
        {"rent mode: rent lines only", "toauftartiaw", {3, QString(), erster, true, false, true}, {"M1"},
         "Auswahl Artikelbuchungen"},
        {"rent mode without a line: its own message", "toauftartiaw", {3, QString(), mitte, true, false, true}, {},
         "Es wurden keine Mietbuchungen gefunden !"},
        {"material, mode 5: that day's lines", "toauftartiaw", {5, u"*"_s, mitte, false}, {"4711"},
         "Auswahl Artikelbuchungen"},
        {"material, mode 5: the day only, not the later ones", "toauftartiaw", {5, u"*"_s, erster, false}, {"470"},
         "Auswahl Artikelbuchungen"},
        {"material, mode 5: a day without material lines", "toauftartiaw", {5, u"*"_s, zweiter, false}, {}, keine},
        {"material without a date: from the booking period on", "toauftartiaw", {3, QString()}, {"4711"},
         "Auswahl Artikelbuchungen"},
        {"material: LIKE characters stay text", "toauftartiaw", {1, u"S_"_s, erster, false, false, true}, {}, keine},
        {"material: quotes and umlauts", "toauftartiaw", {2, u"ä'\"%"_s, erster, false, false, true}, {}, keine},
        {"invoices, mode 1: the supplier number", "toauftrechaw", {1, u"l1"_s, erster}, {"48"},
         "Auswahl Fremdrechnungsbuchungen"},
        {"invoices, mode 3: by supplier number", "toauftrechaw", {3, QString(), erster}, {"48", "4711"},
         "Auswahl Fremdrechnungsbuchungen"},
        {"invoices, mode 4: by supplier", "toauftrechaw", {4, QString(), erster}, {"4711", "48"},
         "Auswahl Fremdrechnungsbuchungen"},
        {"invoices, mode 2: the third name line", "toauftrechaw", {2, u"gmbh"_s, erster}, {"48"},
         "Auswahl Fremdrechnungsbuchungen"},
        {"invoices, mode 2: the disposition text", "toauftrechaw", {2, u"schnee"_s, erster}, {"48"},
         "Auswahl Fremdrechnungsbuchungen"},
        {"invoices: no day filter, earlier lines skipped", "toauftrechaw", {3, QString(), zweiter}, {"4711"},
         "Auswahl Fremdrechnungsbuchungen"},
        {"invoices without a date: from the booking period on", "toauftrechaw", {3, QString()}, {"4711"},
         "Auswahl Fremdrechnungsbuchungen"},
        {"invoices: no line", "toauftrechaw", {1, u"zz"_s, erster}, {}, keine},
        {"vehicles, kind A: all kinds by vehicle number", "toauftfumaaw", {3, QString(), erster, u"A"_s, true},
         {"48", "4711", "47"}, "Auswahl Fahrzeug-/Maschinen-Buchungen"},
        {"vehicles, mode 4: by vehicle name", "toauftfumaaw", {4, QString(), erster, u"A"_s, true},
         {"48", "47", "4711"}, "Auswahl Fahrzeug-/Maschinen-Buchungen"},
        {"vehicles, kind F only", "toauftfumaaw", {3, QString(), erster, u"F"_s, true}, {"47"},
         "Auswahl Fahrzeug-/Maschinen-Buchungen"},
        {"vehicles, kind I only", "toauftfumaaw", {3, QString(), erster, u"I"_s, true}, {"4711"},
         "Auswahl Fahrzeug-/Maschinen-Buchungen"},
        {"vehicles: the day only without from-date", "toauftfumaaw", {3, QString(), zweiter, u"A"_s, false},
         {"48", "47"}, "Auswahl Fahrzeug-/Maschinen-Buchungen"},
        {"vehicles, mode 1: the vehicle number", "toauftfumaaw", {1, u"lkw"_s, erster, u"A"_s, true}, {"47"},
         "Auswahl Fahrzeug-/Maschinen-Buchungen"},
        {"vehicles, mode 2: the vehicle's name", "toauftfumaaw", {2, u"kipp"_s, erster, u"A"_s, true}, {"47"},
         "Auswahl Fahrzeug-/Maschinen-Buchungen"},
        {"vehicles, mode 2: an umlaut in the name", "toauftfumaaw", {2, u"rütt"_s, erster, u"A"_s, true}, {"4711"},
         "Auswahl Fahrzeug-/Maschinen-Buchungen"},
        {"vehicles: no line", "toauftfumaaw", {1, u"zz"_s, erster, u"A"_s, true}, {}, keine},
    };
    // The two calls without a date start from this day. With 10 March only the lines of 4711,
    // dated 16 March, remain; the lines of 1 March fall before it.
    ProjektUmgebung().set(u"buchungsperiode"_s, QDate(2026, 3, 10));
    for (const Fall &f : faelle) {
        const Lauf lauf = laufen(QString::fromLatin1(f.form), f.argumente);
        EXPECT_EQ(lauf.gezeigt, !f.liste.isEmpty()) << f.was;
        if (!f.liste.isEmpty()) {
            EXPECT_EQ(lauf.titel, QString::fromUtf8(f.titelOderMeldung)) << f.was;
            EXPECT_EQ(lauf.schluessel, f.liste) << f.was;
            EXPECT_EQ(lauf.aktuell, 0) << f.was;
        } else {
            EXPECT_EQ(lauf.meldungen, QStringList{QString::fromUtf8(f.titelOderMeldung)}) << f.was;
            EXPECT_EQ(lauf.ergebnis, QString()) << f.was;
        }
    }
    // Clears the period so that it does not outlast the test. The loop above uses only EXPECT
    // checks, so this line is still reached when one of them fails.
    ProjektUmgebung().set(u"buchungsperiode"_s, QDate());
}

// The columns of each line list, its client (customer, else office) and the
// 26-character key of the chosen row.
TEST_P(BuchungAuswahl, LineColumnsClientAndKey)
{
    struct Fall {
        const char *form;
        QVariantList argumente;
        QStringList zellen; // columns 1 to 14 of the first row
        QString ergebnis;
    };
    const QString auft470 = breit(u"470"_s, 20), auft48 = breit(u"48"_s, 20), auft47 = breit(u"47"_s, 20);
    // The three rows cover the three outcomes of the client column: 470 has a customer and gives
    // "Meier, Bau, Weg 1", 47 has only an office and gives "Bauhof, Nord", and 48 has neither,
    // which leaves the bare separator. Rows without an invoice show 0 and an empty date. The
    // blanks inside the cells belong to the expected values, since the columns are compared
    // untrimmed.
    const QList<Fall> faelle{
        {"toauftartiaw",
         {1, u"sand"_s, QDate(2026, 3, 1), false, false, true},
         {auft470, u"     2"_s, u"01.03.2026"_s, u"SAND      "_s, u"Sand grob"_s, u"    2.50"_s, u"  1,234.1234 "_s,
          u"  3,085.31 "_s, u"Rinne"_s, u"Meier, Bau, Weg 1"_s, u"       815"_s, u"20.03.2026"_s, u"20260301"_s,
          auft470 + u"     2"_s},
         auft470 + u"     2"_s},
        {"toauftrechaw",
         {1, u"l1"_s, QDate(2026, 3, 1)},
         {auft48, u"     1"_s, u"01.03.2026"_s, u"L1        "_s, u"Schmidt, Tiefbau, Allee 3"_s, u"R-100"_s,
          u"05.03.2026"_s, u"  1,234.50"_s, u"Schnee"_s, u", "_s, u"         0"_s, QString(), u"20260301"_s,
          auft48 + u"     1"_s},
         auft48 + u"     1"_s},
        {"toauftfumaaw",
         {1, u"lkw"_s, QDate(2026, 3, 1), u"A"_s, true},
         {auft47, u"     1"_s, u"02.03.2026"_s, u"  2.50  "_s, u"1,234  "_s, u"F"_s, breit(u"LKW1"_s, 20),
          u"Kipper, 3t, "_s, u"Pflaster legen"_s, u"Bauhof, Nord"_s, u"         0"_s, QString(), u"20260302"_s,
          auft47 + u"     1"_s},
         auft47 + u"     1"_s},
    };
    for (const Fall &f : faelle) {
        QStringList zellen;
        // The cells have to be read before Weiter(), which ends the selection. Weiter() without a
        // choice takes the preselected first row, the same one whose cells were read.
        const Lauf lauf = laufen(QString::fromLatin1(f.form), f.argumente, [&](Auswahlform &form) {
            for (int s = 1; s <= 14; ++s)
                zellen << form.auswahlListe()->CellText(0, s);
            form.Weiter();
        });
        // On a mismatch the cells are printed joined by a bar, which makes a shifted column or a
        // missing blank visible.
        EXPECT_EQ(zellen, f.zellen) << f.form << ": " << zellen.join(u'|').toStdString();
        EXPECT_EQ(lauf.ergebnis, f.ergebnis) << f.form;
    }
}

// The staff bookings: order and person search, the day and "ab ", the
// disposition dated before the day, one booking taken without the list, none
// showing the empty list without a message, and "Aktualisieren".
TEST_P(BuchungAuswahl, StaffBookingsByOrderPersonAndDay)
{
    // Builds the expected staff key: order 20, disposition 6, person 10 and running number 6
    // characters, 42 together. The two numbers are passed already right-aligned, for example "
    // 1".
    auto schluessel = [](const char *auft, const char *disp, const char *pers, const char *lfd) {
        return breit(QString::fromUtf8(auft), 20) + QString::fromUtf8(disp) + breit(QString::fromUtf8(pers), 10)
               + QString::fromUtf8(lfd);
    };
    struct Fall {
        const char *was;
        QVariantList argumente;
        QStringList liste;  // the list shown (empty with `einzeln` empty: the empty list)
        QString einzeln;    // one booking: its key, no list
    };
    const QDate erster(2026, 3, 1), zweiter(2026, 3, 2);
    // After mode, text and date come "search by person" and "from this date on". On 2 March both
    // 47 and 48 have a booking, but the disposition of 48 is dated 1 March and drops out; a single
    // booking is left, so its key comes back without a list. Searching P2 from 1 March keeps 48,
    // because its disposition then lies within the range.
    const QList<Fall> faelle{
        {"mode 1 without a date: the orders beginning with 47", {1, u"47"_s, QDate()}, {"47", "470", "4711"}, {}},
        {"one booking: its 42-character key without the list", {1, u"4711"_s, QDate()}, {},
         schluessel("4711", "     1", "P1", "     2")},
        {"mode 5: the day, a disposition dated earlier not listed", {5, u"02.03.2026"_s}, {},
         schluessel("47", "     1", "P1", "     1")},
        {"ab: the day and the later ones", {3, QString(), zweiter, false, true}, {"47", "4711"}, {}},
        {"mode 1 by person", {1, u"p2"_s, erster, true, true}, {"470", "48"}, {}},
        {"mode 2 by the person's name", {2, u"wagner"_s, erster, true, true}, {"470", "48"}, {}},
        {"mode 2 by the activity", {2, u"kolonne"_s, erster, false, true}, {},
         schluessel("47", "     1", "P1", "     1")},
        {"a search text that reads as a date is the day", {1, u"*"_s, u"02.03.2026"_s, false, false}, {},
         schluessel("47", "     1", "P1", "     1")},
        {"no booking: the empty list, no message", {1, u"zz"_s, erster}, {}, {}},
        {"LIKE characters stay text", {1, u"4_"_s, QDate()}, {}, {}},
    };
    for (const Fall &f : faelle) {
        const Lauf lauf = laufen(u"toauftpersaw"_s, f.argumente);
        // Unlike the other lists, this one stays silent when nothing is found, which is why the
        // check stands for all cases and not only for those with rows.
        EXPECT_TRUE(lauf.meldungen.isEmpty()) << f.was;
        // Shown with several rows or with none; exactly one booking skips the list.
        EXPECT_EQ(lauf.gezeigt, f.einzeln.isEmpty()) << f.was;
        if (f.einzeln.isEmpty()) {
            EXPECT_EQ(lauf.titel, u"Auswahl Buchungen Mitarbeiter"_s) << f.was;
            EXPECT_EQ(lauf.schluessel, f.liste) << f.was;
        } else {
            EXPECT_EQ(lauf.ergebnis, f.einzeln) << f.was;
        }
    }
    // "Aktualisieren" reads with the date field and the box; Weiter gives the key
    QStringList vorher, nachher, zellen;
    // Opened for 10 March alone, a day without bookings, so the list starts empty and whatever
    // appears later comes from the refresh.
    const Lauf lauf = laufen(u"toauftpersaw"_s, {3, QString(), QDate(2026, 3, 10), false, false}, [&](Auswahlform &f) {
        // The callback receives the base type. The cast holds because the form was opened under
        // the name toauftpersaw just above; its date field and box are members of that class.
        auto &form = static_cast<toauftpersaw &>(f);
        for (int i = 0; i < f.auswahlListe()->ListCount(); ++i)
            vorher << f.auswahlListe()->CellText(i, 1).trimmed();
        form.getDatumKalender->setDatum(zweiter);
        form.getctrlAbDatum->setChecked(true);
        // The date and the box are set first, since the refresh reads them: 2 March with the box
        // ticked gives 47 and 4711, again without 48.
        form.Aktualisieren();
        for (int i = 0; i < f.auswahlListe()->ListCount(); ++i)
            nachher << f.auswahlListe()->CellText(i, 1).trimmed();
        // Read after the refresh, so row 0 is now order 47; the key checked below comes from the
        // same row.
        for (int s = 1; s <= 11; ++s)
            zellen << f.auswahlListe()->CellText(0, s);
        f.Weiter();
    });
    EXPECT_EQ(vorher, QStringList());
    EXPECT_EQ(nachher, (QStringList{u"47"_s, u"4711"_s}));
    EXPECT_EQ(zellen, (QStringList{breit(u"47"_s, 20), u"     1"_s, u"02.03.2026"_s, u"  7.50  "_s, breit(u"P1"_s, 10),
                                   u"Schulz, Anna"_s, u"Pflaster legen"_s, u"Kolonne"_s, u"     1"_s, u"20260302"_s,
                                   breit(u"47"_s, 20) + u"     1"_s}))
        << zellen.join(u'|').toStdString();
    EXPECT_EQ(lauf.ergebnis, schluessel("47", "     1", "P1", "     1"));
}

// The transient texts of a fill; one text can press Escape.
class Fuellbeobachter : public vz::ui::RecordingTransientText {
public:
    // The text at whose display Escape is pressed; empty means the fill runs to its end.
    QString escapeBei;
    // Records the text first and then, at the chosen one, presses Escape, so the text that
    // triggered it is still counted.
    void show(const QString &text) override
    {
        RecordingTransientText::show(text);
        // The key press is queued and not delivered inside show(). It takes effect when the
        // running fill next handles events, as a real key press would.
        if (!escapeBei.isEmpty() && text == escapeBei)
            QCoreApplication::postEvent(qApp, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    }
    // Returns only the texts shown; the other recorded entries, such as a removal, would spoil the
    // count of 100.
    QStringList gezeigt() const
    {
        QStringList out;
        for (const Entry &e : entries())
            if (e.kind == Kind::Show)
                out << e.text;
        return out;
    }
};

// A long fill shows the share examined; in the disposition and staff-booking
// lists Escape ends it and the rows found so far are listed; the other
// capped lists show the share, the article list a notice.
TEST_P(BuchungAuswahl, ALongFillShowsItsShareAndEscapeEndsIt)
{
    // Both tables get 200 rows for orders L0001 to L0200. The zero padding makes text order equal
    // number order, which the check of the last row before Escape relies on.
    QStringList dispositionen, buchungen;
    for (int i = 1; i <= 200; ++i) {
        dispositionen << u"('L%1', 1, '2026-05-01', 1)"_s.arg(i, 4, 10, QChar(u'0'));
        buchungen << u"('L%1', 1, 'P1', 1, '2026-05-01')"_s.arg(i, 4, 10, QChar(u'0'));
    }
    // One statement inserts all rows. ASSERT is used because without them each count below would
    // be wrong and tell nothing.
    ASSERT_TRUE(current()
                    .execute(Query(u"INSERT INTO {auftdisp} (\"auft_nr\", \"disp_nr\", \"dispdat\", \"auftstatus\") VALUES "_s
                                   + dispositionen.join(u',')))
                    .ok());
    ASSERT_TRUE(current()
                    .execute(Query(u"INSERT INTO {auftpers} (\"auft_nr\", \"disp_nr\", \"pers_nr\", \"lfd_nr\", \"dispdat\") VALUES "_s
                                   + buchungen.join(u',')))
                    .ok());
    struct Fall {
        const char *form;
        QVariantList argumente;
        int vorEscape; // the rows listed when Escape comes at half of the rows examined
    };
    // the staff list examines its four other bookings too, which sort first
    for (const Fall &f : {Fall{"toauftdispaw", {1, u"L"_s, 99}, 100}, Fall{"toauftpersaw", {1, u"L"_s, QDate()}, 98}}) {
        Fuellbeobachter texte;
        texte.install();
        // The first pass runs without Escape and fixes what a complete fill looks like: all 200
        // rows listed and the texts from 0 to 99 %.
        Lauf lauf = laufen(QString::fromLatin1(f.form), f.argumente);
        EXPECT_EQ(lauf.schluessel.size(), 200) << f.form;
        const QStringList gezeigt = texte.gezeigt();
        // The text changes once for each full percent and not for each row: about 200 rows
        // examined give 100 texts.
        ASSERT_EQ(gezeigt.size(), 100) << f.form;
        EXPECT_EQ(gezeigt.front(), u"  0 % gefunden"_s) << f.form;
        EXPECT_EQ(gezeigt.back(), u" 99 % gefunden"_s) << f.form;
        EXPECT_EQ(texte.current(), QString()) << f.form << ": removed at the end";

        // The second pass gets an observer of its own, so its texts do not mix with those of the
        // complete fill.
        Fuellbeobachter escape;
        escape.escapeBei = u" 50 % gefunden"_s;
        escape.install();
        lauf = laufen(QString::fromLatin1(f.form), f.argumente);
        EXPECT_TRUE(lauf.gezeigt) << f.form;
        // Half of the 200 dispositions is 100 rows. The staff list examines 204 bookings, so half
        // is 102; the four seeded ones among them do not match "L", which leaves 98.
        EXPECT_EQ(lauf.schluessel.size(), f.vorEscape) << f.form << ": the rows found before Escape";
        // The last row has to be L0100 or L0098, so the rows kept are the first ones in order
        // without a gap. value() gives an empty text when the list is too short, so the check
        // fails without an index error.
        EXPECT_EQ(lauf.schluessel.value(f.vorEscape - 1), u"L%1"_s.arg(f.vorEscape, 4, 10, QChar(u'0'))) << f.form;
        EXPECT_TRUE(lauf.meldungen.isEmpty()) << f.form;
        EXPECT_EQ(escape.current(), QString()) << f.form;
    }
    // A date long before the seeds makes the lists go through all their seeded lines.
    const QDate frueh(2000, 1, 1);
    struct Hinweis {
        const char *form;
        QVariantList argumente;
        QString erster;
    };
    for (const Hinweis &h : {Hinweis{"toauftrechaw", {3, QString(), frueh}, u"  0 % durchsucht"_s},
                             Hinweis{"toauftfumaaw", {3, QString(), frueh, u"A"_s, true}, u"  0 % durchsucht"_s},
                             Hinweis{"toauftartiaw", {3, QString(), frueh}, u"Buchungen werden gesucht"_s}}) {
        Fuellbeobachter texte;
        texte.install();
        (void)laufen(QString::fromLatin1(h.form), h.argumente);
        // Only the first text is compared, since the number of later ones depends on the few
        // seeded lines.
        EXPECT_EQ(texte.gezeigt().value(0), h.erster) << h.form;
        EXPECT_EQ(texte.current(), QString()) << h.form;
    }
}

// Several staff bookings chosen give their keys one after the other; none
// chosen gives "".
TEST_P(BuchungAuswahl, SeveralStaffBookingsChosen)
{
    // Rows 0 and 2 are 47 and 4711; leaving out 470 between them shows that the choice need not be
    // contiguous. Two keys of 42 characters make 84.
    for (const auto &[zeilen, laenge] : {std::pair{QList<int>{0, 2}, 84}, std::pair{QList<int>{}, 0}}) {
        const Lauf lauf = laufen(u"toauftpersaw"_s, {1, u"47"_s, QDate()}, [&](Auswahlform &f) {
            olelistbox *l = f.auswahlListe();
            EXPECT_TRUE(l->MultiSelect());
            // Sets each row explicitly, also to false, so that a preselected row does not slip
            // into the result when nothing is to be chosen.
            for (int z = 0; z < l->ListCount(); ++z)
                l->setListSelect(z, zeilen.contains(z));
            f.Weiter();
        });
        EXPECT_EQ(lauf.ergebnis.size(), laenge);
        if (laenge == 84) {
            // The keys follow each other in list order without a separator; a reader has to cut
            // the text into pieces of 42 characters. The 2 at the end is the running number of the
            // booking on 4711.
            EXPECT_EQ(lauf.ergebnis, breit(u"47"_s, 20) + u"     1"_s + breit(u"P1"_s, 10) + u"     1"_s
                                         + breit(u"4711"_s, 20) + u"     1"_s + breit(u"P1"_s, 10) + u"     2"_s);
        }
    }
}

// Runs each test of the fixture once per engine, so a list order or pattern that holds on one of
// them only shows up as a failure under that engine's name.
INSTANTIATE_TEST_SUITE_P(Engines, BuchungAuswahl, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
