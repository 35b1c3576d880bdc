// The delivery-note card veartilire on both engines, opened by the overview
// veartilireue in its session: a new document's header written at once and
// deleted when discarded, the save booking the lines into stock and handing
// the number back, a refused or failed save keeping the entries (the retry
// books once), the documents the card only shows (frozen, integrated,
// cancelled), the take-over of a purchase order, a changed cash discount and a
// line added to a saved document, the line entry's checks, tax codes and line
// deletion, the storage-place question and the new-article button.

#include "forms/lager/veartilire.h"
#include "forms/lager/veartilireue.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/glutil/globerflaeche.h"
#include "tests/support/formdatentest.h"

#include <QTableWidget>

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// Base of the 2026 number band: year times one million, so J + 9 is 2026000009. The tests name
// documents as offsets from J, and BestellungUebernehmen expects a new number between J and J +
// 1000000.
constexpr qint64 J = 2026000000;

// Builds a liefkopf seed row. `mehr` is taken by value, so the caller's map stays as it is and the
// result starts with the extra columns given.
vz::db::RowValues kopf(qint64 nr, vz::db::RowValues mehr = {})
{
    mehr.insert(u"liefkopf_nr"_s, nr);
    // Only art can be overridden by the caller, with 1 as the default. The number, supplier and
    // both dates are inserted unconditionally below and replace values passed in `mehr`.
    if (!mehr.contains(u"art"_s))
        mehr.insert(u"art"_s, 1);
    mehr.insert(u"lief_nr"_s, u"L1"_s);
    mehr.insert(u"buchdatum"_s, QDate(2026, 3, 2));
    mehr.insert(u"lsdatum"_s, QDate(2026, 3, 2));
    return mehr;
}

// Fixture that runs the card through its overview on real tables. A test sets `handeln`, then
// calls neu() or bearbeiten() of the overview. The registered factory opens the card, runs
// `handeln` on it and closes it, and after that the test reads the database. The card lives only
// inside the factory, so whatever a test needs afterwards must be copied out through captured
// locals.
class Veartilire : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static because the method returns a bare pointer into this array; a local one would be
        // gone before the caller reads it.
        static const QByteArray text = dictionaryTables(
            {"glprog", "glrepo", "glregr", "info", "liefkopf", "liefbewe", "lief", "ustc", "lort", "arti", "artibest",
             "artieinh", "auftkopf", "auftdisp", "auftarti", "hhst", "sako", "kost", "bestkopf", "bestbewe", "dmsvorg"});
        return text.constData();
    }
    // Start data shared by the tests; expected numbers throughout are derived from it, so a
    // changed row here shifts them. The stock of SAND on R1 starts at 5, and the highest delivery
    // note is J + 8, which makes J + 9 the next number.
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        out.append({u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEARTILIRE"_s}, {u"byte"_s, 1}}}});
        // m_plz is read while the seeds are built, so a derived fixture has to set it before
        // FormDatenTest::SetUp runs.
        out.append({u"info"_s, {{{u"liefkopf_nr"_s, 0}, {u"plz"_s, m_plz}}}});
        out.append({u"ustc"_s, {{{u"ustc_nr"_s, u"19"_s}, {u"prozent"_s, 19}}, {{u"ustc_nr"_s, u"7"_s}, {u"prozent"_s, 7}}}});
        // L1 has neither tax code nor discounts, so sums with it stay plain. L2 brings 3 % cash
        // discount, 10 % discount and tax code 19, which ZeilenEingabe expects as presets.
        out.append({u"lief"_s, {{{u"lief_nr"_s, u"L1"_s}, {u"name1"_s, u"Baustoffe"_s}},
                                {{u"lief_nr"_s, u"L2"_s}, {u"name1"_s, u"Schrauben"_s}, {u"skonto"_s, 3},
                                 {u"rabatt"_s, 10}, {u"ustc_nr"_s, u"19"_s}}}});
        out.append({u"artieinh"_s, {{{u"artieinh_nr"_s, 1}, {u"bez"_s, u"Stück"_s}}}});
        out.append({u"lort"_s, {{{u"lort_nr"_s, u"R1"_s}, {u"bez"_s, u"Regal 1"_s}, {u"lage_nr"_s, u"HAUPT"_s}},
                                {{u"lort_nr"_s, u"R2"_s}, {u"bez"_s, u"Regal 2"_s}, {u"lage_nr"_s, u"HAUPT"_s}}}});
        // SAND is a stock article with tax code 7, which differs from the 19 of supplier L2 so
        // that a test can tell whose rate a line took. KIES is not a stock article and has no
        // artibest row.
        out.append({u"arti"_s, {{{u"arti_nr"_s, u"SAND"_s}, {u"bez"_s, u"Sand"_s}, {u"lager"_s, true},
                                 {u"ustc_nr"_s, u"7"_s}, {u"einheit"_s, 1}, {u"bestand"_s, 5}},
                                {{u"arti_nr"_s, u"KIES"_s}, {u"bez"_s, u"Kies"_s}, {u"lager"_s, false},
                                 {u"einheit"_s, 1}}}});
        out.append({u"artibest"_s,
                    {{{u"lort_nr"_s, u"R1"_s}, {u"arti_nr"_s, u"SAND"_s}, {u"bestand"_s, 5}, {u"lage_nr"_s, u"HAUPT"_s}}}});
        // One document per state: J + 2 is open and has a line, J + 5 and J + 6 point at each
        // other through stornonr as a cancelled pair, and J + 8 carries a stap_nr and counts as
        // integrated.
        out.append({u"liefkopf"_s,
                    {kopf(J + 2, {{u"lsnr"_s, u"LS1"_s}, {u"egesamtbg"_s, 10.0}}),
                     kopf(J + 5, {{u"lsnr"_s, u"LS3"_s}, {u"stornonr"_s, J + 6}}),
                     kopf(J + 6, {{u"lsnr"_s, u"LS3"_s}, {u"stornonr"_s, J + 5}, {u"storno"_s, true}}),
                     kopf(J + 8, {{u"lsnr"_s, u"LS8"_s}, {u"stap_nr"_s, u"ST1"_s}})}});
        out.append({u"liefbewe"_s, {{{u"liefkopf_nr"_s, J + 2}, {u"posnr"_s, 1}, {u"arti_nr"_s, u"SAND"_s},
                                     {u"lort_nr"_s, u"R1"_s}, {u"menge"_s, 1}, {u"epreis"_s, 10.0},
                                     {u"eendpreis"_s, 10.0}}}});
        // The three status values drive auftragGewaehlt(): 3 is refused, 5 is accepted with a
        // message, 1 is accepted silently.
        out.append({u"auftkopf"_s, {{{u"auft_nr"_s, u"A3"_s}, {u"status"_s, 3}},
                                    {{u"auft_nr"_s, u"A5"_s}, {u"status"_s, 5}},
                                    {{u"auft_nr"_s, u"A1"_s}, {u"status"_s, 1}}}});
        // a purchase order numbered like a year, and one without lines
        out.append({u"bestkopf"_s, {{{u"best_nr"_s, 2026}, {u"lief_nr"_s, u"L2"_s}, {u"efrachtbg"_s, 6.0},
                                     {u"mwstproz"_s, 0}, {u"skontoproz"_s, 0}},
                                    {{u"best_nr"_s, 7}, {u"lief_nr"_s, u"L2"_s}}}});
        // 2 x 5 plus 4 x 5 gives 30, and with the order's freight of 6 the card must show 36 net.
        // Tax and cash discount are 0 on the order to keep that sum plain.
        out.append({u"bestbewe"_s, {{{u"best_nr"_s, 2026}, {u"posnr"_s, 1}, {u"arti_nr"_s, u"SAND"_s},
                                     {u"bez"_s, u"Sand"_s}, {u"menge"_s, 2}, {u"preis"_s, 5.0},
                                     {u"lort_nr"_s, u"R1"_s}},
                                    {{u"best_nr"_s, 2026}, {u"posnr"_s, 2}, {u"arti_nr"_s, u"SAND"_s},
                                     {u"bez"_s, u"Sand"_s}, {u"menge"_s, 4}, {u"preis"_s, 5.0},
                                     {u"lort_nr"_s, u"R1"_s}}}});
        return out;
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A fatal failure or skip in the base SetUp only leaves that function, so it has to be
        // asked for here; otherwise the code below would go on without a finished environment.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The business year's end fixes the number band to 2026, so the expected numbers do not
        // depend on the day the tests run.
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
        env.set(u"archivvorg"_s, QString());
        env.set(u"archivdokartid"_s, QString());
        // the real card, opened by the overview; `handeln` plays the user
        vz::kl::formAnmelden(u"veartilire"_s, [this](const QVariantList &args) {
            // The card is a local of the factory. It is destroyed when the overview's call
            // returns, which is why no test keeps a pointer to it.
            veartilire karte(args);
            // Assigned on every opening, also with false. Leserechte relies on that: true from its
            // first opening, the flag can only turn false if the factory ran again and the card
            // refused to open.
            geoeffnet = oeffnen(karte);
            if (geoeffnet && handeln)
                handeln(karte);
            // A successful save has already closed the card. One still open is closed here, and
            // the question about changed data comes now, after `handeln` has returned; tests
            // therefore queue Answer::No as the last step of `handeln`.
            if (karte.isVisible())
                karte.Verlassen();
        });
    }
    void TearDown() override
    {
        // The registered lambda captures this fixture, so it is replaced by an empty one before
        // the fixture goes away.
        vz::kl::formAnmelden(u"veartilire"_s, {});
        // Registered by NeuerArtikel with references to locals of its loop. Clearing it here
        // covers the end of that test on every path, including a failed ASSERT.
        vz::kl::formAnmelden(u"starti"_s, {});
        FormDatenTest::TearDown();
    }
    // First column of every row, in the query's order. A failed query marks the test as failed and
    // yields an empty list; since QList::value(0) then gives an empty QVariant, callers read 0, an
    // empty text or an invalid date instead of crashing.
    QList<QVariant> spalte(const QString &sql, const QList<QVariant> &werte = {})
    {
        auto r = programm->query(vz::db::Query(sql, werte));
        EXPECT_TRUE(r.ok());
        QList<QVariant> out;
        if (r)
            for (const auto &z : r->rows)
                out << z.value(0);
        return out;
    }
    // Stock of SAND on one place. A place without a row also gives 0, so a test that must tell "no
    // row" from "zero" counts the rows as well, as LagerortAnlegen does.
    double bestand(const QString &lort = u"R1"_s)
    {
        return spalte(u"SELECT \"bestand\" FROM {artibest} WHERE \"arti_nr\" = 'SAND' AND \"lort_nr\" = ?"_s, {lort})
            .value(0)
            .toDouble();
    }
    // Puts a key into a search field and looks it up. The card's reaction, such as
    // artikelGewaehlt() or lieferantGewaehlt(), is called by the test itself afterwards.
    static void waehlen(vz::kl::suchenfeld *s, const QString &schluessel)
    {
        s->setSchluessel(schluessel);
        s->Refresh();
    }
    // The entry area as the user fills it; true when the line was applied.
    static bool zeileErfassen(veartilire &k, const QString &arti, const QString &menge, const QString &preis)
    {
        waehlen(k.getArti_Nr, arti);
        // The article must be chosen before quantity and price are typed, since the choice fills
        // entry fields of its own, such as the storage place. EXPECT is used because an ASSERT
        // does not compile in a function returning bool.
        EXPECT_TRUE(k.artikelGewaehlt());
        k.getMenge->setText(menge);
        k.getPreis->setText(preis);
        return k.zeileUebernehmen();
    }
    // The smallest header the saving tests fill in: supplier, delivery-note number and date. The
    // supplier comes first, because lieferantGewaehlt() brings in the supplier's rates. The date
    // differs from the seeded 2 March, so a stored 1 April must come from the card.
    static void kopfErfassen(veartilire &k, const QString &lief = u"L1"_s)
    {
        waehlen(k.getLief, lief);
        k.lieferantGewaehlt();
        k.getLsnr->setText(u"LS-NEU"_s);
        k.getLsdatum->getDatum->setDatum(QDate(2026, 4, 1));
    }
    // Texts of one grid column from top to bottom, formatted as displayed: a quantity of 2 reads
    // "2,0000".
    static QStringList gitterSpalte(const veartilire &k, int s)
    {
        QStringList out;
        for (int r = 0; r < k.getgrid1->rowCount(); ++r)
            out << k.getgrid1->item(r, s)->text();
        return out;
    }
    // Opens the card on document `nr` as "Bearbeiten" of the overview does.
    void bearbeiten(veartilireue &u, qint64 nr)
    {
        // Goes by the number shown in the list, not by a fixed row. If the number is not listed,
        // the selection stays as it was and the card may open on another document, which is why
        // NurAnsehen compares the number it got.
        for (int i = 0; i < u.oleListbox->ListCount(); ++i) {
            if (u.oleListbox->CellText(i, veartilireue::SNummer).trimmed().toLongLong() == nr)
                u.oleListbox->setListIndex(i);
        }
        u.bearbeiten();
    }

    // Written into the info row by seeds(); VeartilireArchiv sets another value in its
    // constructor.
    int m_plz = 99;
    // Result of the latest opening. A test checks it after the overview's call, because the
    // expectations inside `handeln` do not run at all when the card fails to open.
    bool geoeffnet = false;
    // The user's part, run while the card is open. Leaving it empty just opens and closes the
    // card. An ASSERT inside it ends only this function, not the test.
    std::function<void(veartilire &)> handeln;
};

// Two runs on one overview: the first discards a new document, the second saves one. Both start
// with neu(), which writes the header row before anything is typed.
TEST_P(Veartilire, NeuerBelegKopfSofortVerwerfenLoeschtIhnSpeichernBucht)
{
    veartilireue u;
    ASSERT_TRUE(oeffnen(u));
    qint64 nr = 0;
    handeln = [&](veartilire &k) {
        EXPECT_EQ(k.windowTitle(), u"Lieferscheine / Rechnungen"_s);
        EXPECT_TRUE(k.istNeu());
        nr = k.nummer();
        // Read through the program's own session, not the card's, while the card is still open and
        // unsaved.
        EXPECT_EQ(spalte(u"SELECT \"art\" FROM {liefkopf} WHERE \"liefkopf_nr\" = ?"_s, {nr}), QList<QVariant>{1})
            << "the header is seen by every workstation at once";
        // Queued for the closing question that the factory's Verlassen() raises after this
        // function returns.
        interaction().answer(Answer::No);
    };
    u.neu(QString());
    ASSERT_TRUE(geoeffnet);
    // The highest seeded number is J + 8.
    EXPECT_EQ(nr, J + 9) << "the year's next number";
    EXPECT_TRUE(spalte(u"SELECT \"art\" FROM {liefkopf} WHERE \"liefkopf_nr\" = ?"_s, {nr}).isEmpty());
    EXPECT_EQ(boxen(), QStringList{u"Wollen Sie die geänderten Daten speichern ?"_s});
    // Drops the recorded question, so the check for no messages at the end covers the second run
    // alone.
    interaction().clear();

    // saved: lines, stock and the number handed back to the overview's list
    handeln = [&](veartilire &k) {
        nr = k.nummer();
        kopfErfassen(k);
        EXPECT_TRUE(zeileErfassen(k, u"SAND"_s, u"3"_s, u"2,5"_s));
        // Quantity 0 with a price changes the value but not the stock. That needs a stock article;
        // the same entry with KIES is refused in ZeilenEingabe.
        EXPECT_TRUE(zeileErfassen(k, u"SAND"_s, u"0"_s, u"4"_s)) << "value only: the article is in stock";
        EXPECT_EQ(gitterSpalte(k, veartilire::SPos), (QStringList{u"1"_s, u"2"_s}));
        EXPECT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
        // After a successful save the card has closed itself, so the factory skips Verlassen() and
        // no answer is needed.
        EXPECT_FALSE(k.isVisible());
    };
    u.neu(QString());
    EXPECT_EQ(spalte(u"SELECT \"lsnr\" FROM {liefkopf} WHERE \"liefkopf_nr\" = ?"_s, {nr}).value(0).toString().trimmed(),
              u"LS-NEU"_s);
    EXPECT_EQ(spalte(u"SELECT \"lsdatum\" FROM {liefkopf} WHERE \"liefkopf_nr\" = ?"_s, {nr}).value(0).toDate(),
              QDate(2026, 4, 1));
    EXPECT_EQ(spalte(u"SELECT \"menge\" FROM {liefbewe} WHERE \"liefkopf_nr\" = ? ORDER BY \"posnr\""_s, {nr}),
              (QList<QVariant>{3.0, 0.0}));
    // 5 seeded plus 3 received; the value-only line adds nothing.
    EXPECT_DOUBLE_EQ(bestand(), 8.0);
    // 3 x 2.5 = 7.5, plus 4 from the value-only line, with neither tax nor discounts for L1.
    EXPECT_DOUBLE_EQ(spalte(u"SELECT \"egesamtbg\" FROM {liefkopf} WHERE \"liefkopf_nr\" = ?"_s, {nr}).value(0).toDouble(),
                     11.5);
    // Searches the whole list, since the position of the new number is not part of what is tested.
    bool gelistet = false;
    for (int i = 0; i < u.oleListbox->ListCount(); ++i)
        gelistet |= u.oleListbox->CellText(i, veartilireue::SNummer).trimmed().toLongLong() == nr;
    EXPECT_TRUE(gelistet) << "the overview lists the number the card handed back";
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    u.Verlassen();
}

// The document is integrated behind the open card's back. The save has to notice this in the
// database, because the card loaded the document while it was still open.
TEST_P(Veartilire, VerweigertesSpeichernBehaeltDieEingaben)
{
    veartilireue u;
    ASSERT_TRUE(oeffnen(u));
    handeln = [&](veartilire &k) {
        EXPECT_TRUE(zeileErfassen(k, u"SAND"_s, u"2"_s, u"1"_s));
        // integrated meanwhile by another workstation
        ASSERT_TRUE(programm->execute(vz::db::Query(
                                          u"UPDATE {liefkopf} SET \"stap_nr\" = 'X' WHERE \"liefkopf_nr\" = ?"_s, {J + 2}))
                        .ok());
        EXPECT_FALSE(k.Speichern());
        EXPECT_TRUE(k.isVisible()) << "the form stays";
        EXPECT_EQ(boxen().size(), 1) << boxen().join(u" | "_s).toStdString();
        // One line from the seeds plus the one typed.
        EXPECT_EQ(k.getgrid1->rowCount(), 2) << "the typed line is kept";
        EXPECT_EQ(k.getgrid1->item(1, veartilire::SMenge)->text(), u"2,0000"_s);
        interaction().answer(Answer::No);
    };
    bearbeiten(u, J + 2);
    ASSERT_TRUE(geoeffnet);
    EXPECT_DOUBLE_EQ(bestand(), 5.0) << "nothing booked";
    // The count is still the seeded line, so the refusal came before any line was written.
    EXPECT_EQ(spalte(u"SELECT COUNT(*) FROM {liefbewe} WHERE \"liefkopf_nr\" = ?"_s, {J + 2}).value(0).toInt(), 1);
    u.Verlassen();
}

// Breaks a save in the middle, after its first table has been written, and checks that nothing of
// it remains. Then it saves the same card again: the stock must be 5 + 3 = 8, not 11 as after a
// double booking.
TEST_P(Veartilire, FehlgeschlagenesSpeichernBehaeltAllesUndDieWiederholungBuchtEinmal)
{
    veartilireue u;
    ASSERT_TRUE(oeffnen(u));
    handeln = [&](veartilire &k) {
        kopfErfassen(k);
        EXPECT_TRUE(zeileErfassen(k, u"SAND"_s, u"3"_s, u"2"_s));
        // Declared outside the hook so that the extra transaction outlives the hook's call and
        // stays open until the save has returned.
        std::optional<vz::db::Transaction> offen;
        // The hook opens another transaction on the card's own session at the first written table,
        // which makes the save fail. The hook point can be reached once per table, so `!offen`
        // keeps it to a single transaction.
        vz::db::setTestHook([&](const char *p) {
            if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && !offen)
                offen.emplace(*k.datensitzung());
        });
        EXPECT_FALSE(k.Speichern());
        // Removed before the first ASSERT: the hook refers to locals of this function and must not
        // stay installed after it, and the retry below has to run without it.
        vz::db::setTestHook({});
        // Without this check the test could pass although the save failed for another reason,
        // before it had written anything.
        ASSERT_TRUE(offen.has_value()) << "the hook ran after the first table";
        // Ends the extra transaction; the queries and the second save below need the session free
        // of it.
        offen.reset();
        EXPECT_TRUE(k.isVisible()) << "the card stays with its entries";
        EXPECT_EQ(k.getgrid1->rowCount(), 1);
        EXPECT_DOUBLE_EQ(bestand(), 5.0);
        EXPECT_EQ(spalte(u"SELECT COUNT(*) FROM {liefbewe} WHERE \"liefkopf_nr\" = ?"_s, {k.nummer()}).value(0).toInt(),
                  0);
        EXPECT_TRUE(spalte(u"SELECT \"lsnr\" FROM {liefkopf} WHERE \"liefkopf_nr\" = ?"_s, {k.nummer()})
                        .value(0)
                        .toString()
                        .trimmed()
                        .isEmpty())
            << "the header as before";
        EXPECT_TRUE(spalte(u"SELECT \"lief_nr1\" FROM {arti} WHERE \"arti_nr\" = 'SAND'"_s).value(0).toString().trimmed().isEmpty())
            << "the price slots as before";
        // The failed save has recorded its messages; they are dropped so that a failure of the
        // retry shows only its own.
        interaction().clear();
        EXPECT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    };
    u.neu(QString());
    EXPECT_DOUBLE_EQ(bestand(), 8.0) << "booked once";
    EXPECT_EQ(spalte(u"SELECT \"lief_nr1\" FROM {arti} WHERE \"arti_nr\" = 'SAND'"_s).value(0).toString().trimmed(),
              u"L1"_s);
    u.Verlassen();
}

// What the card lets the user do per document: an open one, a frozen one
// (supplier and invoice fields open, the save refused), cancelled pairs and
// an integrated one (nothing).
TEST_P(Veartilire, NurAnsehen)
{
    // a closing inventory above every delivery note freezes them all
    struct Fall {
        // Document the overview opens; used again afterwards to check that this one and no other
        // was shown.
        qint64 nr;
        // Inserts the closing inventory before opening. The row stays for the rest of the test, so
        // the case that sets this must be the last one.
        bool abschluss;
        // Whether the supplier and invoice fields can be edited; independent of the lines, as the
        // frozen document shows.
        bool kopfOffen;
        // Whether line entry and freight can be edited; nurLesen() is expected to be its opposite.
        bool zeilenOffen;
        bool speichern; // the toolbar offers the save
    };
    // J + 2 appears twice, first open and then frozen. The save button does not follow the open
    // fields: the integrated J + 8 and the frozen J + 2 offer it with their lines locked, and for
    // the frozen one Speichern() itself refuses.
    const Fall faelle[] = {{J + 2, false, true, true, true},    {J + 5, false, false, false, false},
                           {J + 6, false, false, false, false}, {J + 8, false, false, false, true},
                           {J + 2, true, true, false, true}};
    for (const Fall &fall : faelle) {
        if (fall.abschluss) {
            ASSERT_TRUE(programm
                            ->execute(vz::db::Query(
                                u"INSERT INTO {liefkopf} (\"liefkopf_nr\", \"art\", \"abinve\") VALUES (?, 4, ?)"_s,
                                {J + 20, true}))
                            .ok());
        }
        veartilireue u;
        ASSERT_TRUE(oeffnen(u));
        // A click toggles the box, so it is made only when the present state differs from what the
        // case needs: shown for J + 5 and J + 6, hidden for the rest.
        if (u.getchkStorno->wert().toBool() != (fall.nr == J + 5 || fall.nr == J + 6))
            klicken(u.getchkStorno); // cancelled pairs are listed when shown
        qint64 offen = 0;
        handeln = [&](veartilire &k) {
            offen = k.nummer();
            EXPECT_EQ(k.nurLesen(), !fall.zeilenOffen);
            EXPECT_EQ(k.getLsnr->isEnabled(), fall.kopfOffen);
            EXPECT_EQ(k.cmdUebernehmen->isEnabled(), fall.zeilenOffen);
            EXPECT_EQ(k.getFracht->isEnabled(), fall.zeilenOffen);
            EXPECT_EQ(k.lSpeichernButton, fall.speichern);
            EXPECT_FALSE(k.cmdEntfernen->isEnabled()) << "lines are deleted in a new document only";
            if (fall.abschluss) {
                interaction().clear();
                // Typed into a field that is open even on a frozen document. The query after
                // closing proves that the text did not reach the database.
                k.getRgnr->setText(u"RG-9"_s);
                EXPECT_FALSE(k.Speichern());
                EXPECT_EQ(boxen().value(0), u"Abschlußinventur wurde durchgeführt!\n Änderungen an diesem Lieferschein "
                                            "sind nicht mehr möglich!"_s);
            }
            // The answer is queued only for a card that counts as changed, such as the frozen one
            // with its typed invoice number.
            if (k.lGeaendert)
                interaction().answer(Answer::No);
        };
        bearbeiten(u, fall.nr);
        // Also catches a document that was not in the list: `offen` would then be 0 or the number
        // of another row.
        EXPECT_EQ(offen, fall.nr) << fall.nr - J << " " << fall.abschluss;
        EXPECT_TRUE(spalte(u"SELECT \"rgnr\" FROM {liefkopf} WHERE \"liefkopf_nr\" = ?"_s, {fall.nr})
                        .value(0)
                        .toString()
                        .trimmed()
                        .isEmpty());
        interaction().clear();
        u.Verlassen();
    }
}

// Read-only rights: a document is shown without save, line entry or the
// closing question; no new document is started.
TEST_P(Veartilire, Leserechte)
{
    // Set before the overview opens, so overview and card both run with the restricted rights.
    env.set(u"rechteprog"_s, QString(254, u'1'));
    veartilireue u;
    ASSERT_TRUE(oeffnen(u));
    handeln = [&](veartilire &k) {
        EXPECT_TRUE(k.nurLesen());
        EXPECT_FALSE(k.lSpeichernButton);
        EXPECT_FALSE(k.cmdUebernehmen->isEnabled());
        EXPECT_FALSE(k.getLsnr->isEnabled());
        EXPECT_FALSE(k.geaendert());
    };
    bearbeiten(u, J + 2);
    ASSERT_TRUE(geoeffnet);
    // No message at all also means that closing raised no question, for which no answer was
    // queued.
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    // neu() normally writes a header at once, so comparing the row count before and after shows
    // that the refusal came first.
    const int vorher = spalte(u"SELECT COUNT(*) FROM {liefkopf}"_s).value(0).toInt();
    handeln = {};
    u.neu(QString());
    // True since the first opening, so false proves that the card was tried again and did not
    // open.
    EXPECT_FALSE(geoeffnet);
    EXPECT_EQ(boxen(), QStringList{u"Sie haben nur Leserechte und können keinen Lieferschein anlegen!"_s});
    EXPECT_EQ(spalte(u"SELECT COUNT(*) FROM {liefkopf}"_s).value(0).toInt(), vorher) << "no header written";
    u.Verlassen();
}

// Print hands the label report of setting EtikettenDruck and the number to the
// report start; an empty setting prints nothing.
TEST_P(Veartilire, DruckenEtiketten)
{
    QStringList gedruckt;
    env.set(u"vr_report"_s, u"0"_s);
    // Takes the place of the report selection and records what the card left in the environment as
    // "key|number", here "QLAGER    100|2026000002".
    glSetReportKatalog([&] { gedruckt << env.text(u"torepokey"_s) + u"|"_s + env.text(u"toreposeek"_s); });
    veartilireue u;
    ASSERT_TRUE(oeffnen(u));
    handeln = [&](veartilire &k) {
        env.set(u"etikettendruck"_s, QString());
        // Must leave no trace in `gedruckt`; the comparison at the end allows just the one entry
        // of the second call.
        EXPECT_FALSE(k.Drucken());
        env.set(u"etikettendruck"_s, u"QLAGER    100"_s);
        EXPECT_TRUE(k.Drucken());
        interaction().answer(Answer::No);
    };
    bearbeiten(u, J + 2);
    // Removed as soon as the card is closed, because the callback refers to a local list of this
    // test.
    glSetReportKatalog({});
    EXPECT_EQ(gedruckt, QStringList{u"QLAGER    100|%1"_s.arg(J + 2)});
    u.Verlassen();
}

// A purchase order given as the second argument: one with lines fills the
// new document (also when its number looks like a year: the band stays the
// business year's), one without lines or not stored opens the empty new
// document that still records its number.
TEST_P(Veartilire, BestellungUebernehmen)
{
    struct Fall {
        // Number handed to the card. It is stored in the new document in all three cases, even for
        // 999, which has no bestkopf row.
        qint64 best_nr;
        // Quantities expected in the grid right after opening; an empty list also selects the path
        // on which the test types everything itself.
        QStringList mengen;
        double fracht;
    };
    for (const Fall &fall : {Fall{2026, {u"2,0000"_s, u"4,0000"_s}, 6}, Fall{7, {}, 0}, Fall{999, {}, 0}}) {
        veartilireue u;
        ASSERT_TRUE(oeffnen(u));
        qint64 nr = 0;
        handeln = [&](veartilire &k) {
            nr = k.nummer();
            EXPECT_EQ(k.bestellung(), fall.best_nr);
            EXPECT_EQ(k.labBestellung->text(), u" Bestellschein: %1"_s.arg(fall.best_nr));
            EXPECT_EQ(gitterSpalte(k, veartilire::SMenge), fall.mengen);
            // Order 7 does have supplier L2 but no lines. The supplier field is expected to be
            // empty all the same, so without lines nothing but the number is taken over.
            if (fall.mengen.isEmpty()) {
                EXPECT_TRUE(k.getLief->schluesselText().trimmed().isEmpty());
                kopfErfassen(k, u"L2"_s);
                EXPECT_TRUE(zeileErfassen(k, u"SAND"_s, u"1"_s, u"5"_s));
            } else {
                EXPECT_EQ(k.getLief->schluesselText().trimmed(), u"L2"_s);
                EXPECT_EQ(k.getLsdatum->getDatum->datum(), vz::Clock::today());
                EXPECT_DOUBLE_EQ(k.summen().netto, 36.0) << "the order's lines and freight";
                // The only entry made by hand on this path; supplier, date, lines and freight came
                // with the order.
                k.getLsnr->setText(u"LS-B"_s);
            }
            EXPECT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
        };
        // The card is opened directly and not through the overview's neu(), so the test prepares
        // mode and hand-over key in the environment itself.
        env.set(u"stammdatenmodus"_s, u"N"_s);
        env.set(u"toawkey"_s, QString());
        vz::kl::oeffneForm(u"veartilire"_s, {1, fall.best_nr});
        ASSERT_TRUE(geoeffnet);
        // 2026 is at once an order number and a possible year. The result must lie between
        // 2026000001 and 2026999999 in each case.
        EXPECT_GT(nr, J) << "numbered in the business year's band";
        EXPECT_LT(nr, J + 1000000);
        EXPECT_EQ(spalte(u"SELECT \"best_nr\" FROM {liefkopf} WHERE \"liefkopf_nr\" = ?"_s, {nr}).value(0).toLongLong(),
                  fall.best_nr);
        EXPECT_DOUBLE_EQ(spalte(u"SELECT \"efrachtbg\" FROM {liefkopf} WHERE \"liefkopf_nr\" = ?"_s, {nr})
                             .value(0)
                             .toDouble(),
                         fall.fracht);
        u.Verlassen();
        interaction().clear();
    }
    // 5 seeded, 2 + 4 from the order's lines, and one piece typed for each of the two orders
    // without lines.
    EXPECT_DOUBLE_EQ(bestand(), 5 + 6 + 1 + 1);
}

// A saved document with a stock line (1 x 10) and a value-only line (0 x 4):
// a new cash-discount rate changes the end total and books every line again
// with its new value; a line added books that line; a changed value-only line
// moves its value. The article's yearly receipt amount shows what was booked.
TEST_P(Veartilire, GespeicherterBelegBuchtGeaenderteZeilen)
{
    // Puts the document back to its two lines, 1 x 10 and 0 x 4, and clears the yearly amount, so
    // each case is computed from the same start. A line added by a case gets a position above 5
    // and is found by that.
    const auto zuruecksetzen = [this] {
        for (const QString &sql :
             {u"DELETE FROM {liefbewe} WHERE \"posnr\" > 5"_s, u"UPDATE {liefbewe} SET \"eendpreis\" = 10 WHERE \"posnr\" = 1"_s,
              u"UPDATE {liefbewe} SET \"eendpreis\" = 4, \"epreis\" = 4 WHERE \"posnr\" = 5"_s,
              u"UPDATE {liefkopf} SET \"skontoproz\" = 0"_s, u"UPDATE {artibest} SET \"bestand\" = 5"_s,
              u"UPDATE {arti} SET \"ebgzujahr\" = 0"_s})
            ASSERT_TRUE(programm->execute(vz::db::Query(sql)).ok()) << sql.toStdString();
    };
    // Position 5 directly after position 1 leaves a gap, so grid row and position number differ:
    // the value-only line is row 1 but posnr 5.
    ASSERT_TRUE(programm
                    ->execute(vz::db::Query(u"INSERT INTO {liefbewe} (\"liefkopf_nr\", \"posnr\", \"arti_nr\", "
                                            "\"lort_nr\", \"menge\", \"epreis\", \"eendpreis\") "
                                            "VALUES (?, 5, 'SAND', 'R1', 0, 4, 4)"_s,
                                            {J + 2}))
                    .ok());
    // Needed before the first case as well, because the seeds leave the cash discount and the
    // yearly amount unset.
    zuruecksetzen();
    struct Fall {
        const char *was;
        QString skonto;
        bool zeileDazu;
        QString preisWertzeile; // typed into the loaded value-only line; empty: not loaded
        double bestand;
        double eendpreis1, eendpreis5;
        // Difference booked by the save, not the document's total, since the yearly amount is
        // reset to 0 before each case.
        double zugangsbetrag; // arti.ebgzujahr
    };
    // With 2 % the lines become 10 x 0.98 = 9.8 and 4 x 0.98 = 3.92, which books -0.2 and -0.08,
    // together -0.28. The added line books 3 x 1 = 3 and raises the stock to 8. Raising the
    // value-only line from 4 to 6 books 2 and leaves the stock at 5.
    const Fall faelle[] = {{"cash discount 2 %", u"2"_s, false, QString(), 5, 9.8, 3.92, -0.28},
                           {"line added", u"0"_s, true, QString(), 8, 10, 4, 3},
                           {"value-only line changed", u"0"_s, false, u"6"_s, 5, 10, 6, 2}};
    for (const Fall &fall : faelle) {
        veartilireue u;
        ASSERT_TRUE(oeffnen(u));
        handeln = [&](veartilire &k) {
            // Checked before anything is typed, so the changes booked below come from this case's
            // entries and not from loading the document.
            EXPECT_FALSE(k.zeilen().value(0).value(u"geaendert"_s).toBool()) << "loading marks no line";
            k.getSkontoproz->setText(fall.skonto);
            // Called by hand after setting the text, so the lines carry the new rate's values
            // before the save.
            k.summenBerechnen();
            if (fall.zeileDazu) {
                EXPECT_TRUE(zeileErfassen(k, u"SAND"_s, u"3"_s, u"1"_s));
            }
            if (!fall.preisWertzeile.isEmpty()) {
                // The argument is the grid row, counted from 0, not the position number.
                k.zeileLaden(1);
                k.getPreis->setText(fall.preisWertzeile);
                EXPECT_TRUE(k.zeileUebernehmen());
            }
            EXPECT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
        };
        bearbeiten(u, J + 2);
        EXPECT_DOUBLE_EQ(bestand(), fall.bestand) << fall.was;
        const auto wert = [&](int pos) {
            return spalte(u"SELECT \"eendpreis\" FROM {liefbewe} WHERE \"liefkopf_nr\" = ? AND \"posnr\" = ?"_s,
                          {J + 2, pos})
                .value(0)
                .toDouble();
        };
        EXPECT_DOUBLE_EQ(wert(1), fall.eendpreis1) << fall.was;
        EXPECT_DOUBLE_EQ(wert(5), fall.eendpreis5) << fall.was;
        // Compared with a tolerance, because differences such as -0.2 and -0.08 have no exact
        // binary form and are added up.
        EXPECT_NEAR(spalte(u"SELECT \"ebgzujahr\" FROM {arti} WHERE \"arti_nr\" = 'SAND'"_s).value(0).toDouble(),
                    fall.zugangsbetrag, 1e-9)
            << fall.was;
        u.Verlassen();
        zuruecksetzen();
    }
}

// The stock value of the lines at saving: with setting LagerNettopreis "0"
// the VAT is distributed over the lines (they add up to "Gesamt" less the
// cash discount), a VAT amount typed over the computed one is what is
// distributed, and a freight beyond its mask refuses the save in one line.
TEST_P(Veartilire, LagerwertDerZeilen)
{
    struct Fall {
        const char *was;
        QString fracht;
        QString mwstBetrag; // typed over the computed amount; empty: as computed
        // An empty optional means a refused save; the stored sum is then expected to be 0, as no
        // lines were written.
        std::optional<double> summe; // of the stored values; none: refused
    };
    // The lines make 10 + 20 = 30. At 19 % the tax is 5.70 and the stored values add up to 35.70;
    // with 5 typed over it they add up to 35. Only the sum is checked, not how much each line
    // received.
    const Fall faelle[] = {{"VAT distributed", u"0"_s, QString(), 35.7},
                           {"typed VAT amount", u"0"_s, u"5"_s, 35.0},
                           {"freight too wide", u"1234567890"_s, QString(), std::nullopt}};
    for (const Fall &fall : faelle) {
        veartilireue u;
        ASSERT_TRUE(oeffnen(u));
        qint64 nr = 0;
        handeln = [&](veartilire &k) {
            nr = k.nummer();
            kopfErfassen(k);
            EXPECT_TRUE(zeileErfassen(k, u"SAND"_s, u"1"_s, u"10"_s));
            EXPECT_TRUE(zeileErfassen(k, u"SAND"_s, u"1"_s, u"20"_s));
            // Supplier L1 brings no tax code, so the rate is typed.
            k.getMwstproz->setText(u"19"_s);
            k.summenBerechnen();
            EXPECT_DOUBLE_EQ(k.summen().gesamt, 35.7);
            // Set after the total has been computed and checked with 5.70; from here on the typed
            // amount replaces the computed one.
            if (!fall.mwstBetrag.isEmpty())
                k.getMwstbetrag->setText(fall.mwstBetrag);
            k.getFracht->setText(fall.fracht);
            interaction().clear();
            EXPECT_EQ(k.Speichern(), fall.summe.has_value()) << fall.was;
            if (!fall.summe) {
                EXPECT_EQ(boxen().size(), 1);
                EXPECT_TRUE(boxen().value(0).startsWith(u"Fracht: "_s)) << boxen().join(u" | "_s).toStdString();
                EXPECT_EQ(k.getgrid1->rowCount(), 2);
                // The refused card stays open with its lines and asks when the factory closes it.
                interaction().answer(Answer::No);
            }
        };
        u.neu(QString());
        double summe = 0;
        for (const QVariant &v : spalte(u"SELECT \"eendpreis\" FROM {liefbewe} WHERE \"liefkopf_nr\" = ?"_s, {nr}))
            summe += v.toDouble();
        EXPECT_NEAR(summe, fall.summe.value_or(0), 1e-9) << fall.was;
        u.Verlassen();
        interaction().clear();
    }
}

// The line entry: its refusals in one German line, the line's VAT from the
// article's tax code when the supplier has one, and deleting a line of a new
// document.
TEST_P(Veartilire, ZeilenEingabe)
{
    veartilireue u;
    ASSERT_TRUE(oeffnen(u));
    handeln = [&](veartilire &k) {
        kopfErfassen(k, u"L2"_s);
        EXPECT_EQ(k.getMwstproz->wert().toDouble(), 19) << "the supplier's tax code";
        EXPECT_EQ(k.getSkontoproz->wert().toDouble(), 3) << "the supplier's cash discount";
        EXPECT_EQ(k.getRabattproz->wert().toDouble(), 10) << "the supplier's discount presets the entry";
        struct Fall {
            const char *arti;
            QString menge, preis;
            bool ohneLagerort;
            const char *meldung; // its start
        };
        // One reason for refusal per entry. The 0 for KIES fails because it is no stock article,
        // while SAND accepts a quantity of 0. In the last three the number itself is at fault:
        // quantity too wide, price too wide, and price not a number.
        const Fall faelle[] = {
            {"", u"1"_s, u"1"_s, false, "Sie müssen einen Artikel auswählen !"},
            {"SAND", u"1"_s, u"1"_s, true, "Dies ist ein Lagerartikel."},
            {"KIES", u"0"_s, u"1"_s, false, "Sie haben weder einen Lagerort"},
            {"SAND", u"1234567"_s, u"1"_s, false, "Menge: \"1234567\" - Die Zahl ist zu groß"},
            {"SAND", u"1"_s, u"9999999"_s, false, "Einzelpreis: \"9999999\" - Die Zahl ist zu groß"},
            {"SAND", u"1"_s, u"zwei"_s, false, "Einzelpreis: \"zwei\""},
        };
        for (const Fall &fall : faelle) {
            interaction().clear();
            // A refused entry stays in the fields, so they are emptied before each case.
            k.eingabeLeeren();
            // An empty article text means that no article is chosen at all.
            if (*fall.arti) {
                waehlen(k.getArti_Nr, QString::fromLatin1(fall.arti));
                k.artikelGewaehlt();
            }
            // Cleared after the article was chosen, since the choice fills in the article's first
            // place.
            if (fall.ohneLagerort)
                k.getLort->schluesselLeeren();
            k.getMenge->setText(fall.menge);
            k.getPreis->setText(fall.preis);
            EXPECT_FALSE(k.zeileUebernehmen()) << fall.arti << " " << fall.menge.toStdString();
            ASSERT_FALSE(boxen().isEmpty()) << fall.meldung;
            // Only the beginning is compared. The texts contain umlauts and are read as UTF-8.
            EXPECT_TRUE(boxen().front().startsWith(QString::fromUtf8(fall.meldung)))
                << boxen().join(u" | "_s).toStdString();
            EXPECT_EQ(k.getgrid1->rowCount(), 0);
        }
        interaction().clear();
        k.eingabeLeeren();
        EXPECT_TRUE(zeileErfassen(k, u"SAND"_s, u"1"_s, u"10"_s));
        EXPECT_TRUE(zeileErfassen(k, u"SAND"_s, u"2"_s, u"10"_s));
        EXPECT_EQ(k.zeilen().value(0).value(u"mwstproz"_s).toDouble(), 7) << "the article's tax code";
        EXPECT_EQ(k.zeilen().value(0).value(u"rabattproz"_s).toDouble(), 10);
        // With the preset 10 % discount, 1 x 10 gives 9 and 2 x 10 gives 18.
        EXPECT_DOUBLE_EQ(k.summen().positionen, 27);

        // a loaded line changed, the other deleted
        k.zeileLaden(0);
        EXPECT_TRUE(k.zeileGeladen());
        k.getMenge->setText(u"4"_s);
        // Applying a loaded line replaces it at its place instead of appending: the grid still has
        // two rows, now with 4 and 2.
        EXPECT_TRUE(k.zeileUebernehmen());
        EXPECT_EQ(gitterSpalte(k, veartilire::SMenge), (QStringList{u"4,0000"_s, u"2,0000"_s}));
        EXPECT_TRUE(k.cmdEntfernen->isEnabled());
        k.zeileLaden(1);
        // Deleting asks first, so the answer has to be queued before the call.
        interaction().answer(Answer::Yes);
        k.zeileEntfernen();
        EXPECT_EQ(gitterSpalte(k, veartilire::SPos), QStringList{u"1"_s});
        // Only the changed line is left: 4 x 10 less 10 % is 36.
        EXPECT_DOUBLE_EQ(k.summen().positionen, 36);
        // The grid and the cursor behind it are separate; deleting a line must reach both.
        vz::db::Cursor *c = k.datensitzung()->cursor(u"curLiBe"_s);
        ASSERT_TRUE(c);
        const auto anzahl = c->count();
        ASSERT_TRUE(anzahl.ok());
        EXPECT_EQ(*anzahl, 1) << "curLiBe holds the lines the grid shows";

        // the discount edited in the grid; a number beyond its mask is refused
        interaction().clear();
        // Setting the item's text makes the table widget report a changed item, just as typing in
        // the cell does. The refusal shows one message and puts "10,00" back.
        k.getgrid1->item(0, veartilire::SRabatt)->setText(u"123"_s);
        EXPECT_EQ(boxen().size(), 1);
        EXPECT_EQ(k.getgrid1->item(0, veartilire::SRabatt)->text(), u"10,00"_s);
        k.getgrid1->item(0, veartilire::SRabatt)->setText(u"0"_s);
        // 4 x 10 without discount.
        EXPECT_DOUBLE_EQ(k.summen().positionen, 40);
        interaction().answer(Answer::No);
    };
    u.neu(QString());
    ASSERT_TRUE(geoeffnet);
    u.Verlassen();
}

// A stored line loaded into the entry keeps its article and place; one booked
// on its order keeps order and quantity and, with a price, says that it is
// booked. Orders done are refused, orders whose work is done accepted.
TEST_P(Veartilire, GespeicherteZeileLadenUndAuftraege)
{
    // Two lines booked on order A1 that differ in price: position 2 has one, position 3 has 0.
    // Together with the seeded line they are the grid rows 0 to 2.
    ASSERT_TRUE(programm
                    ->execute(vz::db::Query(u"INSERT INTO {liefbewe} (\"liefkopf_nr\", \"posnr\", \"arti_nr\", "
                                            "\"lort_nr\", \"menge\", \"epreis\", \"auft_nr\", \"disp_nr\") "
                                            "VALUES (?, 2, 'KIES', '', 1, 4, 'A1', 17), (?, 3, 'KIES', '', 1, 0, 'A1', 18)"_s,
                                            {J + 2, J + 2}))
                    .ok());
    veartilireue u;
    ASSERT_TRUE(oeffnen(u));
    handeln = [&](veartilire &k) {
        struct Fall {
            int zeile;
            bool mengeOffen, preisOffen, aendernOffen;
            bool gebuchtMeldung;
        };
        // Row 0 has no order: quantity and price are open. Row 1 has an order and a price:
        // everything is locked and the message appears. Row 2 has an order but no price yet: the
        // price can still be entered, the quantity not.
        for (const Fall &fall : {Fall{0, true, true, true, false}, Fall{1, false, false, false, true},
                                 Fall{2, false, true, true, false}}) {
            interaction().clear();
            k.zeileLaden(fall.zeile);
            EXPECT_TRUE(k.zeileGeladen());
            EXPECT_FALSE(k.getArti_Nr->isEnabled()) << fall.zeile;
            EXPECT_FALSE(k.getLort->isEnabled()) << fall.zeile;
            EXPECT_EQ(k.getMenge->isEnabled(), fall.mengeOffen) << fall.zeile;
            EXPECT_EQ(k.getAuft_nr->isEnabled(), fall.mengeOffen) << fall.zeile;
            EXPECT_EQ(k.getPreis->isEnabled(), fall.preisOffen) << fall.zeile;
            EXPECT_EQ(k.cmdUebernehmen->isEnabled(), fall.aendernOffen) << fall.zeile;
            EXPECT_EQ(!boxen().isEmpty() && boxen().front().startsWith(u"Dieser Zugang wurde bereits auf einen Auftrag"_s),
                      fall.gebuchtMeldung)
                << fall.zeile;
        }
        interaction().clear();
        // Row 2 is still loaded from the loop above. Saving now would leave its entry unapplied,
        // so the card refuses.
        EXPECT_FALSE(k.Speichern()) << "a loaded line is applied first";
        EXPECT_EQ(boxen(), QStringList{u"Sie müssen die aktuelle Position zuerst speichern"_s});

        // Drops the loaded line; its order field is locked and could not take the orders tried
        // next.
        k.eingabeLeeren();
        struct Auftrag {
            const char *nr;
            bool angenommen;
            const char *meldung;
        };
        // Message and acceptance are independent of each other: A5 shows a message and is still
        // taken.
        for (const Auftrag &a : {Auftrag{"A3", false, "Dieser Auftrag ist bereits als erledigt gekennzeichnet!"},
                                 Auftrag{"A5", true, "Dieser Auftrag ist bereits als <Arbeit erledigt> gekennzeichnet!"},
                                 Auftrag{"A1", true, ""}}) {
            interaction().clear();
            waehlen(k.getAuft_nr, QString::fromLatin1(a.nr));
            EXPECT_EQ(k.auftragGewaehlt(), a.angenommen) << a.nr;
            // A refused order is also removed from the field, so it cannot get into the line by a
            // later apply.
            EXPECT_EQ(k.getAuft_nr->schluesselText().trimmed(), a.angenommen ? QString::fromLatin1(a.nr) : QString());
            EXPECT_EQ(boxen().join(u" | "_s), QString::fromUtf8(a.meldung)) << a.nr;
        }
        interaction().answer(Answer::No);
    };
    bearbeiten(u, J + 2);
    ASSERT_TRUE(geoeffnet);
    u.Verlassen();
}

// An inventory in progress is named when the card shows.
TEST_P(Veartilire, InventurLaeuftHinweis)
{
    ASSERT_TRUE(programm
                    ->execute(vz::db::Query(
                        u"INSERT INTO {liefkopf} (\"liefkopf_nr\", \"art\", \"status\") VALUES (?, 4, 1)"_s, {J + 30}))
                    .ok());
    veartilireue u;
    ASSERT_TRUE(oeffnen(u));
    // Drops whatever opening the overview recorded, so the list below holds the card's messages
    // alone.
    interaction().clear();
    handeln = [&](veartilire &) {
        EXPECT_EQ(boxen(), QStringList{u"Zur Zeit wird eine Inventur durchgeführt!\nBedenken Sie, dass jetzt "
                                       "durchgeführte Buchungen den Lagerbestand verfälschen könnten!"_s});
        // Queued after the check; the new document is discarded when the factory closes the card.
        interaction().answer(Answer::No);
    };
    u.neu(QString());
    ASSERT_TRUE(geoeffnet);
    u.Verlassen();
}

// A storage place the article has no stock row on: "Ja" creates the row with
// the save, "Nein" empties the place.
TEST_P(Veartilire, LagerortAnlegen)
{
    // "No" has to come first: "Yes" creates the row for R2, and with that row present the question
    // would not be asked again.
    for (const Answer antwort : {Answer::No, Answer::Yes}) {
        veartilireue u;
        ASSERT_TRUE(oeffnen(u));
        handeln = [&](veartilire &k) {
            kopfErfassen(k);
            waehlen(k.getArti_Nr, u"SAND"_s);
            ASSERT_TRUE(k.artikelGewaehlt());
            EXPECT_EQ(k.getLort->schluesselText().trimmed(), u"R1"_s) << "the article's first place";
            waehlen(k.getLort, u"R2"_s);
            // The question is raised inside lagerortGewaehlt(), so its answer is queued before the
            // call.
            interaction().answer(antwort);
            EXPECT_EQ(k.lagerortGewaehlt(), antwort == Answer::Yes);
            EXPECT_EQ(boxen().value(0), u"Der Artikel ist diesem Lagerort nicht zugeordnet!\n\nSoll der Artikel auf "
                                        "diesem Lagerort angelegt werden ?"_s);
            if (antwort == Answer::No) {
                EXPECT_TRUE(k.getLort->schluesselText().trimmed().isEmpty());
                // A second answer, this one for the question on closing.
                interaction().answer(Answer::No);
                return;
            }
            k.getMenge->setText(u"2"_s);
            // No price is typed in this test; the line is expected to be taken with the quantity
            // alone.
            EXPECT_TRUE(k.zeileUebernehmen());
            EXPECT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
        };
        u.neu(QString());
        EXPECT_DOUBLE_EQ(bestand(u"R2"_s), antwort == Answer::Yes ? 2 : 0);
        // Without a row the stock above reads as 0 too; only the count shows that "No" created
        // none.
        EXPECT_EQ(spalte(u"SELECT COUNT(*) FROM {artibest} WHERE \"lort_nr\" = 'R2'"_s).value(0).toInt(),
                  antwort == Answer::Yes ? 1 : 0);
        u.Verlassen();
        interaction().clear();
    }
}

// "Neuen Artikel anlegen" opens the article master without a mode and looks
// up the number it hands back; nothing handed back leaves the entry.
TEST_P(Veartilire, NeuerArtikel)
{
    for (const QString &zurueck : {QString(), u"KIES"_s}) {
        // Starts with a text the form would not find, so an empty value below proves both that the
        // article master was opened and that the mode was empty.
        QString modus = u"?"_s;
        // Plays the article master: it notes the mode it was started with and hands a number back
        // through toawkey. Registered anew in each pass, because it refers to that pass's locals.
        vz::kl::formAnmelden(u"starti"_s, [&](const QVariantList &) {
            modus = env.text(u"stammdatenmodus"_s);
            env.set(u"toawkey"_s, zurueck);
        });
        veartilireue u;
        ASSERT_TRUE(oeffnen(u));
        handeln = [&](veartilire &k) {
            klicken(k.cmdNeuerArtikel);
            EXPECT_TRUE(modus.isEmpty());
            EXPECT_EQ(k.getArti_Nr->schluesselText().trimmed(), zurueck);
            // KIES has unit 1, whose name is "Stück". The text shows that the article was really
            // looked up and not just its number written into the field.
            EXPECT_EQ(k.getEinheit->text(), zurueck.isEmpty() ? QString() : u"Stück"_s);
            // The card must empty the key after reading it, or the number would still be there for
            // the next form that looks at it.
            EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());
            interaction().answer(Answer::No);
        };
        u.neu(QString());
        ASSERT_TRUE(geoeffnet);
        u.Verlassen();
        interaction().clear();
    }
}

// The same fixture with installation 106. Tests written for Veartilire do not run again here; this
// class runs only those declared with its own name.
class VeartilireArchiv : public Veartilire {
protected:
    // Set in the constructor because the base SetUp already writes the seeds; in SetUp below it
    // would come too late for the info row.
    VeartilireArchiv() { m_plz = 106; }
    void SetUp() override
    {
        Veartilire::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The environment needs the value as well as the info row, and only after the base SetUp
        // has prepared the environment.
        env.set(u"plz"_s, u"106"_s);
    }
};

// Installation 106: a new document gets an archive process named by its
// number, shown with seven digits and handed to the archive settings; a year
// in the hand-over does not choose the band there.
TEST_P(VeartilireArchiv, NeuerBelegBekommtEinenArchivvorgang)
{
    veartilireue u;
    ASSERT_TRUE(oeffnen(u));
    qint64 nr = 0;
    QString vorgang;
    handeln = [&](veartilire &k) {
        nr = k.nummer();
        // Copied while the card is open, to be compared with the database row after it has closed.
        vorgang = k.getVorg_nr->text();
        EXPECT_TRUE(k.getVorg_nr->isVisibleTo(&k));
        interaction().answer(Answer::No);
    };
    u.neu(u"2025"_s);
    ASSERT_TRUE(geoeffnet);
    EXPECT_EQ(nr, J + 9) << "the business year's band";
    // Read after the new document was discarded; the archive process is expected to be there
    // still. rtrim evens out a column padded with blanks.
    const auto vorg = spalte(u"SELECT \"pk_vorg\" FROM {dmsvorg} WHERE rtrim(\"id_vorg\") = ?"_s, {QString::number(nr)});
    ASSERT_EQ(vorg.size(), 1);
    // Padded with zeros to seven digits: a pk_vorg of 12 would read "0000012".
    EXPECT_EQ(vorgang, u"%1"_s.arg(vorg.front().toLongLong(), 7, 10, QLatin1Char('0')));
    EXPECT_EQ(env.text(u"archivvorg"_s), vorgang);
    EXPECT_EQ(env.text(u"archivdokartid"_s), u"LS%1"_s.arg(nr));
    u.Verlassen();
}

// Each TEST_P of a fixture runs once per engine, with engineName forming the end of the test's
// name. A derived fixture needs its own instantiation, as that of Veartilire does not cover it.
INSTANTIATE_TEST_SUITE_P(Engines, VeartilireArchiv, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);
INSTANTIATE_TEST_SUITE_P(Engines, Veartilire, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
