// A delivery note's lines on orders on both engines: which lines are offered
// for a booking and with what; the material booking's save with a
// delivery-note line (receipt, issue, disposition and the line's link in one
// level, nothing on a failure, a line booked meanwhile refused); the
// cancellation with its negated material line, cost and receipts.

#include "tests/programs/bhtest.h"

#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/lagerutil/auftragsbuchung.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/gleichzeitig.h"

using namespace vz::db;
using namespace vz::lager;
using vz::buch::Buchungsentwurf;
using vz::buch::Schreibergebnis;
using vz::buch::Schreiboptionen;
using vz::buch::Staging;
using vz::test::gleich;
using vz::test::text;

namespace {

// The delivery note that the tests book and cancel. SetUp puts the same number into the counter in
// info, so the cancellation gets the next one, 2026000003.
const qint64 kBeleg = 2026000002;
const QDate kTag(2026, 3, 16);

// What the material booking form saves for a delivery-note line: a new
// disposition of order A1 with the line as its material line (the document's
// link on it), written with the form's options.
Schreibergebnis materialBuchenIn(Session &sitzung, int pos, double menge, double preis)
{
    // The draft is created on the session passed in, so the fixture can use its form while a child
    // process uses a session of its own. A step that fails returns a default result before
    // anything is handed to the writer.
    Buchungsentwurf e(sitzung);
    if (!e.cursorcreate().ok())
        return {};
    e.modusNeu = true;
    e.maske.cAuft_Nr = QStringLiteral("A1");
    e.maske.dDispDat = kTag;
    // The header is staged with its key and then with its values, before the material line is
    // added. Delivered and calculated quantity are the same here, so a booking of 4 at 2.5 costs
    // 10.
    if (!e.kopfStagen({{QStringLiteral("auft_nr"), QStringLiteral("A1")}},
                      {{QStringLiteral("auft_nr"), QStringLiteral("A1")}, {QStringLiteral("dispdat"), kTag}})
             .ok()
        || !e.hinzufuegen(Staging::Arti, {{QStringLiteral("arti_nr"), QStringLiteral("M1")},
                                          {QStringLiteral("lort_nr"), QStringLiteral("L1")},
                                          {QStringLiteral("kalkmenge"), menge},
                                          {QStringLiteral("liefermenge"), menge},
                                          {QStringLiteral("eeinzelpreis"), preis},
                                          {QStringLiteral("artiart"), 3},
                                          {QStringLiteral("liefbw_nr"), kBeleg},
                                          {QStringLiteral("liefbw_pos"), pos}})
                .ok())
        return {};
    auto w = e.werte();
    if (!w)
        return {};
    Schreiboptionen o;
    o.heute = kTag;
    o.userName = QStringLiteral("Meier");
    // Sums and the cost line are limited to the material share; the draft holds no staff or
    // vehicle lines.
    o.summen = vz::buch::summe::Mat;
    o.ersetzteArten = {1, 2, 3};
    o.kostenzeile = Schreiboptionen::Kostenzeile::Differenz;
    o.kostenzeilenAnteil = vz::buch::summe::Mat;
    o.kraftstoffUndOel = true;
    // Must name the same document and position as liefbw_nr and liefbw_pos on the staged line.
    // With this option the writer books the receipt, checks that the line is still free and sets
    // the disposition number on it.
    o.lieferscheinzeile = Schreiboptionen::Lieferscheinzeile{kBeleg, pos, kTag};
    // The writer takes shared ownership of the session, so the session has to be held by a shared
    // pointer already.
    return vz::buch::Dispositionsschreiber(sitzung.shared_from_this()).schreiben(*w, o);
}

// ---- two workstations book the same line at once

const QString kPraefix = QStringLiteral("VAZIDO_AUFTRAGSBUCHUNG");

// Runs in a child process and plays one workstation, with its own environment, connection and
// session. The result goes to out as text; 2 is returned when the database or session cannot be
// opened.
int kindBucht(QTextStream &out)
{
    projektumgebung env;
    setProjektUmgebung(&env);
    env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("1"));
    vz::db::DatabaseConfig c = vz::test::kindKonfiguration(kPraefix);
    c.lockWaitMs = 5 * 60 * 1000; // the test asserts the outcome, not speed
    auto db = vz::db::Database::open(c);
    if (!db)
        return 2;
    auto s = Session::create(*db);
    if (!s)
        return 2;
    setCurrentSession(*s);
    // The child reports ready and waits here, with the connection already open. Waiting earlier
    // would let the start-up times decide who books first, and the two bookings might not overlap.
    vz::test::kindBereitUndWarten(kPraefix);
    // Position, quantity and price match the line that the parent test stores before it starts the
    // children.
    const Schreibergebnis r = materialBuchenIn(**s, 1, 4, 2.5);
    // A refused booking is a valid outcome and still ends with 0. The parent tells the two apart
    // by the text.
    out << (r.ok ? QStringLiteral("gebucht") : r.meldung);
    // Both globals point at objects of this function and are cleared before those are destroyed on
    // return.
    setCurrentSession(nullptr);
    setProjektUmgebung(nullptr);
    return 0;
}

// Registered during static initialisation, so the role is in place before the tests start, in a
// child as well. Googletest takes ownership of the object; the variable exists just to make the
// call. kPraefix has to be defined above it, because initialisation follows the order in the file.
[[maybe_unused]] ::testing::Environment *const g_kindRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::KindRolle(kPraefix, kindBucht));

// The base data is a delivery note without lines, a stock article M1 with 10 on L1, an article F1
// that is not kept in stock, and an order A1. Each test adds the lines it needs with zeilen().
class Auftragsbuchung : public vz::test::BhTest {
protected:
    QStringList tabellen() const override
    {
        return {QStringLiteral("info"),     QStringLiteral("liefkopf"), QStringLiteral("liefbewe"),
                QStringLiteral("lief"),     QStringLiteral("arti"),     QStringLiteral("artibest"),
                QStringLiteral("auftkopf"), QStringLiteral("auftdisp"), QStringLiteral("auftpers"),
                QStringLiteral("auftfuma"), QStringLiteral("auftarti"), QStringLiteral("fumakost"),
                QStringLiteral("zeitwert"), QStringLiteral("pers")};
    }
    void SetUp() override
    {
        BhTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
        // The counter stands at the existing delivery note, so the next document given out is
        // kBeleg + 1.
        speichern(QStringLiteral("info"), {{{QStringLiteral("liefkopf_nr"), kBeleg}}});
        speichern(QStringLiteral("lief"), {{{QStringLiteral("lief_nr"), QStringLiteral("77")},
                                            {QStringLiteral("name1"), QStringLiteral("Baustoff Kern")}}});
        // The invoice date is one day after the delivery date, so a mix-up of the two shows in the
        // expected arguments. The total of 30 returns as -30 on the cancellation.
        speichern(QStringLiteral("liefkopf"), {{{QStringLiteral("liefkopf_nr"), kBeleg},
                                                {QStringLiteral("art"), 1},
                                                {QStringLiteral("lief_nr"), QStringLiteral("77")},
                                                {QStringLiteral("lsnr"), QStringLiteral("LS-4711")},
                                                {QStringLiteral("lsdatum"), kTag},
                                                {QStringLiteral("rgnr"), QStringLiteral("R-9")},
                                                {QStringLiteral("rgdatum"), kTag.addDays(1)},
                                                {QStringLiteral("egesamtbg"), 30.0}}});
        // The lager flag decides which booking form is offered. F1 has no row in artibest and gets
        // none.
        speichern(QStringLiteral("arti"), {{{QStringLiteral("arti_nr"), QStringLiteral("M1")},
                                            {QStringLiteral("bez"), QStringLiteral("Schraube")},
                                            {QStringLiteral("bestand"), 10.0},
                                            {QStringLiteral("lager"), true}},
                                           {{QStringLiteral("arti_nr"), QStringLiteral("F1")},
                                            {QStringLiteral("bez"), QStringLiteral("Miete Bagger")},
                                            {QStringLiteral("lager"), false}}});
        speichern(QStringLiteral("artibest"), {{{QStringLiteral("lort_nr"), QStringLiteral("L1")},
                                                {QStringLiteral("arti_nr"), QStringLiteral("M1")},
                                                {QStringLiteral("bestand"), 10.0}}});
        speichern(QStringLiteral("auftkopf"), {{{QStringLiteral("auft_nr"), QStringLiteral("A1")},
                                                {QStringLiteral("status"), 4}}});
        oeffnen(QStringLiteral("arti"), QStringLiteral("arti_1"));
        oeffnen(QStringLiteral("artibest"), QStringLiteral("artibest_1"));
    }
    // The hooks in this class capture the fixture and a local of the test. Clearing them here
    // covers a test that ends early, before the base class takes down the database.
    void TearDown() override
    {
        vz::db::setTestHook({});
        BhTest::TearDown();
    }

    // Adds the document number to copies of the rows, so zeile() can describe a line without
    // naming its document. It stores the lines and moves no stock.
    void zeilen(const QList<RowValues> &z)
    {
        QList<RowValues> mit;
        for (RowValues r : z) {
            r.insert(QStringLiteral("liefkopf_nr"), kBeleg);
            mit.append(r);
        }
        speichern(QStringLiteral("liefbewe"), mit);
    }
    // By default a line has no order and disposition 0, which means not booked yet. A number above
    // 0 in disp marks it as booked.
    static RowValues zeile(int pos, const char *arti, double menge, double epreis, const char *auftrag = "",
                           qint64 disp = 0)
    {
        return {{QStringLiteral("posnr"), pos},
                {QStringLiteral("arti_nr"), QString::fromLatin1(arti)},
                {QStringLiteral("lort_nr"), QStringLiteral("L1")},
                {QStringLiteral("menge"), menge},
                {QStringLiteral("epreis"), epreis},
                {QStringLiteral("eendpreis"), menge * epreis},
                {QStringLiteral("mwstproz"), 19.0},
                {QStringLiteral("auft_nr"), QString::fromLatin1(auftrag)},
                {QStringLiteral("disp_nr"), disp}};
    }

    Schreibergebnis materialBuchen(int pos, double menge, double preis)
    {
        return materialBuchenIn(form(), pos, menge, preis);
    }

    // Renders each row as its columns joined by a bar, so both engines can be compared with the
    // same text. Doubles are reformatted, which turns 10.0 into 10, and the padding of
    // fixed-length character fields is trimmed. A failing query is reported and gives an empty
    // list.
    QStringList sql(const char *abfrage)
    {
        auto r = session().query(Query(QString::fromLatin1(abfrage)));
        EXPECT_TRUE(r.ok()) << (r.ok() ? std::string() : text(r.error()));
        QStringList out;
        if (r)
            for (const auto &z : r->rows) {
                QStringList t;
                for (const QVariant &v : z)
                    t.append(v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString().trimmed());
                out.append(t.join(u'|'));
            }
        return out;
    }
    // Stock and the article's year figures, dispositions, material lines and the lines' links.
    QStringList stand()
    {
        // The rows of the five queries follow one another in a single flat list. The tests compare
        // it as a whole before and after a step, so the queries that can return several rows are
        // ordered.
        QStringList out;
        for (const char *q : {"SELECT bestand FROM {artibest}", "SELECT bestand, mgzujahr, mgabjahr FROM {arti} WHERE "
                                                               "arti_nr = 'M1'",
                              "SELECT auft_nr, disp_nr, ematkostbg FROM {auftdisp} ORDER BY disp_nr",
                              "SELECT disp_nr, lfd_nr, liefermenge FROM {auftarti} ORDER BY disp_nr, lfd_nr",
                              "SELECT posnr, disp_nr FROM {liefbewe} ORDER BY liefkopf_nr, posnr"})
            out += sql(q);
        return out;
    }
};

TEST_P(Auftragsbuchung, ZeilenMitAuftragUndPreisWerdenInPositionsfolgeAngeboten)
{
    // The lines are stored out of order on purpose. Position 2 has price 0, 4 has no order and 5
    // already has disposition 8, so 1 and 3 remain, and they have to come back in that order.
    zeilen({zeile(3, "M1", 2, 4, "A1"), zeile(1, "F1", 1, 50, "A1"), zeile(2, "M1", 5, 0, "A1"),
            zeile(4, "M1", 1, 2), zeile(5, "M1", 1, 2, "A1", 8)});
    const QString text = QStringLiteral("Baustoff Kern\rLS-Nr.: LS-4711 vom 16.03.2026");
    struct Fall {
        const char *fremdFrei;
        const char *formFuerF1;
    };
    // With the setting empty or 1 the free article F1 goes to the material form as well; with 0 it
    // goes to the other form. M1 is a stock article and does not depend on the setting.
    for (const Fall &f : {Fall{"", "veauftar"}, Fall{"1", "veauftar"}, Fall{"0", "veauftfr"}}) {
        SCOPED_TRACE(f.fremdFrei);
        env.set(QStringLiteral("VeartilireFremdFrei"), QString::fromLatin1(f.fremdFrei));
        auto b = auftragsbuchungen(form(), kBeleg);
        ASSERT_TRUE(b.ok()) << text.toStdString();
        ASSERT_EQ(b->size(), 2) << "price 0, no order and a booked line are not offered";
        EXPECT_EQ(b->at(0).posnr, 1);
        EXPECT_EQ(b->at(0).form, QString::fromLatin1(f.formFuerF1));
        EXPECT_EQ(b->at(1).posnr, 3);
        EXPECT_EQ(b->at(1).form, QStringLiteral("veauftar")) << "a stock article always books material";
        // Order, article and place are padded to the width of their fields, 20 and 10 characters.
        // Document and position come last, and the booking uses them to find the line again.
        EXPECT_EQ(b->at(1).argumente,
                  (QVariantList{QStringLiteral("A1").leftJustified(20), 0, QStringLiteral("M1").leftJustified(10), 2.0,
                                QStringLiteral("L1").leftJustified(10), kTag, text, true, kBeleg, 3}));
        // This form takes supplier, invoice number, invoice date, amount and tax rate instead of
        // article and place. The amount is the line value, 1 x 50. In the material form the value
        // at index 7 tells a stock article from a free one.
        if (b->at(0).form == u"veauftfr")
            EXPECT_EQ(b->at(0).argumente,
                      (QVariantList{QStringLiteral("A1").leftJustified(20), 0, QStringLiteral("77").leftJustified(10),
                                    QStringLiteral("R-9"),
                                    kTag.addDays(1), 50.0, 19.0, kTag, text, kBeleg, 1}));
        else
            EXPECT_EQ(b->at(0).argumente.value(7), false) << "a free article";
    }
}

// Receipt, issue, disposition and the line's link in one save; an injected
// failure writes none of them and the retry books once.
TEST_P(Auftragsbuchung, DieBuchungSchreibtZugangAbgangDispositionUndVerknuepfungZusammen)
{
    zeilen({zeile(1, "M1", 4, 2.5, "A1")});
    const QStringList vorher = stand();
    std::optional<Transaction> offen;
    // After the first table is written, the hook opens a further transaction level on the form and
    // keeps it open, so the save cannot finish on its own level. Testing offen keeps this to one
    // time.
    vz::db::setTestHook([this, &offen](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && !offen)
            offen.emplace(form());
    });
    const Schreibergebnis fehler = materialBuchen(1, 4, 2.5);
    vz::db::setTestHook({});
    ASSERT_TRUE(offen.has_value()) << "the hook ran after the first table";
    // Ends the extra level. It must be gone before the transaction level and the tables are
    // checked, since otherwise the test would see its own open level.
    offen.reset();
    EXPECT_FALSE(fehler.ok);
    EXPECT_EQ(form().transactionLevel(), 0);
    EXPECT_EQ(stand(), vorher) << "nothing of the booking";

    const Schreibergebnis r = materialBuchen(1, 4, 2.5);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    // Stock 10 + 4 - 4 = 10, with 4 received and 4 issued in the year. The cost is 4 x 2.5 = 10.
    // The disposition has number 1, so the failed attempt left none behind.
    EXPECT_EQ(stand(), (QStringList{QStringLiteral("10"), QStringLiteral("10|4|4"), QStringLiteral("A1|1|10"),
                                    QStringLiteral("1|1|4"), QStringLiteral("1|1")}))
        << "received and issued again at the place: the stock stays, both year figures grow";
    EXPECT_EQ(sql("SELECT liefbw_nr, liefbw_pos FROM {auftarti}"), QStringList{QStringLiteral("%1|1").arg(kBeleg)});
}

TEST_P(Auftragsbuchung, EineInzwischenGebuchteOderEntfernteZeileWirdAbgelehnt)
{
    struct Fall {
        const char *name;
        const char *anderswo;
        const char *meldung;
    };
    // Both cases change the line after the point where the form would have read it. The save
    // therefore has to look at the stored line again and cannot rely on what was offered.
    for (const Fall &f : {Fall{"gebucht", "UPDATE {liefbewe} SET disp_nr = 9",
                               "Dieser Zugang wurde bereits auf einen Auftrag gebucht!"},
                          Fall{"entfernt", "DELETE FROM {liefbewe}",
                               "Die Position 1 des Belegs 2026000002 ist nicht mehr vorhanden."}}) {
        SCOPED_TRACE(f.name);
        // Clears the line left by the previous case, so position 1 is stored once.
        ASSERT_TRUE(session().execute(Query(QStringLiteral("DELETE FROM {liefbewe}"))).ok());
        zeilen({zeile(1, "M1", 4, 2.5, "A1")});
        // the form was opened on the line; another workstation changed it since
        ASSERT_TRUE(session().execute(Query(QString::fromLatin1(f.anderswo))).ok());
        // Taken after the change made elsewhere, so that the comparison covers just what the
        // refused booking might have written.
        const QStringList vorher = stand();
        const Schreibergebnis r = materialBuchen(1, 4, 2.5);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.meldung, QString::fromLatin1(f.meldung));
        EXPECT_EQ(stand(), vorher);
    }
}

TEST_P(Auftragsbuchung, ZweiArbeitsplaetzeBuchenDieselbeZeileNurEiner)
{
    // Skipped on SQLite; the single-session case of a line booked meanwhile is covered for both
    // engines by the test above.
    if (engine() != Engine::Postgres)
        GTEST_SKIP() << "two workstations at once on the server engine";
    zeilen({zeile(1, "M1", 4, 2.5, "A1")});
    // The children are separate processes and learn about the database through environment
    // variables with this prefix. The line has to be stored before they start.
    const QProcessEnvironment e = vz::test::datenbankFuerKinder(kPraefix, engine(), folder().folder());
    QStringList aus = vz::test::gleichzeitigLaufen(kPraefix, 2, QStringLiteral("Engines/Auftragsbuchung.*"), e);
    // Either child may win. Sorting makes the result independent of that; the refusal comes first
    // because capital letters sort before small ones.
    std::sort(aus.begin(), aus.end());
    EXPECT_EQ(aus, (QStringList{QStringLiteral("Dieser Zugang wurde bereits auf einen Auftrag gebucht!"),
                                QStringLiteral("gebucht")}));
    EXPECT_EQ(stand(), (QStringList{QStringLiteral("10"), QStringLiteral("10|4|4"), QStringLiteral("A1|1|10"),
                                    QStringLiteral("1|1|4"), QStringLiteral("1|1")}))
        << "one receipt, one issue, one disposition";
}

// A line booked on an order gets a negated material line on its disposition
// (its material cost lowered, no stock moved); a line without order takes its
// receipt back with today's date; a line with order but no disposition moves
// nothing. An injected failure writes nothing.
TEST_P(Auftragsbuchung, DieStornierungNimmtZugaengeUndAuftragsbuchungenZurueck)
{
    zeilen({zeile(1, "M1", 4, 2.5, "A1"), zeile(2, "M1", 3, 2, ""), zeile(3, "M1", 2, 2, "A1")});
    ASSERT_TRUE(session().execute(Query(QStringLiteral("UPDATE {artibest} SET bestand = 13"))).ok());
    ASSERT_TRUE(session().execute(Query(QStringLiteral("UPDATE {arti} SET bestand = 13"))).ok());
    const Schreibergebnis gebucht = materialBuchen(1, 4, 2.5);
    ASSERT_TRUE(gebucht.ok) << gebucht.meldung.toStdString();
    ASSERT_EQ(sql("SELECT bestand FROM {artibest}"), QStringList{QStringLiteral("13")});

    const QStringList vorher = stand();
    std::optional<Transaction> offen;
    vz::db::setTestHook([this, &offen](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && !offen)
            offen.emplace(form());
    });
    // The same kind of failure as in the booking test: an extra level opened after the first
    // table. Neither the new document nor the link on the old one may remain, which the stornonr
    // of 0 below confirms.
    const auto fehler = storno(form().shared_from_this(), kBeleg);
    vz::db::setTestHook({});
    offen.reset();
    EXPECT_FALSE(fehler.ok());
    EXPECT_EQ(form().transactionLevel(), 0);
    EXPECT_EQ(stand(), vorher);
    EXPECT_EQ(sql("SELECT liefkopf_nr, stornonr FROM {liefkopf}"), QStringList{QStringLiteral("%1|0").arg(kBeleg)});

    const auto nr = storno(form().shared_from_this(), kBeleg);
    ASSERT_TRUE(nr.ok()) << text(nr.error());
    EXPECT_EQ(*nr, kBeleg + 1);
    // The two documents point at each other through stornonr, and just the new one carries the
    // storno flag. The CASE turns the boolean into 1 or 0, so both engines give the same text.
    EXPECT_EQ(sql("SELECT liefkopf_nr, stornonr, CASE WHEN storno THEN 1 ELSE 0 END, egesamtbg FROM {liefkopf} "
                  "ORDER BY liefkopf_nr"),
              (QStringList{QStringLiteral("%1|%2|0|30").arg(kBeleg).arg(kBeleg + 1),
                           QStringLiteral("%1|%2|1|-30").arg(kBeleg + 1).arg(kBeleg)}));
    EXPECT_EQ(sql("SELECT liefkopf_nr FROM {info}"), QStringList{QString::number(kBeleg + 1)});
    EXPECT_EQ(sql("SELECT posnr, menge, disp_nr FROM {liefbewe} WHERE liefkopf_nr = 2026000003 ORDER BY posnr"),
              (QStringList{QStringLiteral("1|-4|1"), QStringLiteral("2|-3|0"), QStringLiteral("3|-2|0")}));
    // The added material line still refers to the original delivery note and not to the cancelling
    // one. It takes the next lfd_nr, and the booked line stays as it was.
    EXPECT_EQ(sql("SELECT disp_nr, lfd_nr, liefermenge, eeinzelpreis, liefbw_nr, liefbw_pos FROM {auftarti} "
                  "ORDER BY lfd_nr"),
              (QStringList{QStringLiteral("1|1|4|2.5|%1|1").arg(kBeleg), QStringLiteral("1|2|-4|2.5|%1|1").arg(kBeleg)}))
        << "a copy of the material line with the quantity negated";
    EXPECT_EQ(sql("SELECT ematkostbg FROM {auftdisp}"), QStringList{QStringLiteral("0")}) << "10 - 4 x 2.5";
    EXPECT_EQ(sql("SELECT bestand FROM {artibest}"), QStringList{QStringLiteral("10")})
        << "only the line without order leaves stock";
    EXPECT_EQ(sql("SELECT bestand, zudatum FROM {arti} WHERE arti_nr = 'M1'"),
              QStringList{QStringLiteral("10|%1").arg(vz::Clock::today().toString(Qt::ISODate))})
        << "the receipt taken back today";

    // The first document now has a stornonr, so a second attempt is refused and its receipts
    // cannot be taken back twice.
    const auto nochmal = storno(form().shared_from_this(), kBeleg);
    ASSERT_FALSE(nochmal.ok());
    EXPECT_EQ(nochmal.error().text, QStringLiteral("Diese/r Lieferschein/Rechnung ist bereits storniert!"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Auftragsbuchung, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
