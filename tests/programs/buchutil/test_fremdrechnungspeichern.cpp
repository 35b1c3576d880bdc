// The save of an outside invoice through the disposition writer on both
// engines (new, changed, put on a named disposition with and without invoice
// row, the invoice's own ledger row beside the booking's other rows, all or
// nothing with the request's web row after the commit), the checks of an
// entry in their order, and what the form and its caller get afterwards.

#include "tests/programs/mttest.h"

#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/buchutil/fremdrechnungspeichern.h"
#include "programs/umgebung/umgebung.h"
#include "tests/programs/mtkinder.h"
#include "tests/support/mariadbserver.h"

using namespace vz::db;
using namespace vz::buch;
using vz::test::MtTest;
using vz::test::R;

namespace {

// Drives a staged draft through the disposition writer and reads the tables back as text, then
// checks the rule functions around the save. A save test stages its booking with neueBuchung or
// benannteDisposition, hands the invoice over through optionen and calls schreiben, which also
// tells the draft about a successful save. Draft and writer live in the fixture, so a second
// schreiben in the same test continues from the first. The concurrency test starts child processes
// that run kindBuchtRechnungen against the same data. The fixed day serves as booking date and as
// today, which keeps the expected dates independent of the clock.
const QDate kTag(2026, 3, 16);

// Gives every test two orders: A1 has no disposition yet and hangs on request 77, A2 already
// carries a staff booking with a vehicle. New bookings go to A1 and invoices on a named
// disposition go to A2, so the two paths don't disturb each other's expected rows.
class FremdrechnungSpeichern : public MtTest {
protected:
    const char *dictionary() const override
    {
        // The buffer is static because the caller receives a bare pointer into it, which would
        // dangle if the text were a local value.
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "auftdisp", "auftpers", "auftfuma",
             "auftarti", "auftrech", "fumakost", "auftkopf", "auftplan", "auft", "arti", "artibest"});
        return text.constData();
    }
    void SetUp() override
    {
        MtTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function. Without this
        // check the rows below would be written without a usable session.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The link through anfrage_nr 77 is what lets a booking on A1 move the request too: the
        // tests expect the order to go from 1 to 4 and the request from 5 to 6. A2 already stands
        // at 4 and has no request number here.
        zeilen("auftkopf", {R({{"auft_nr", "A1"}, {"status", 1}, {"anfrage_nr", 77}, {"user_nr", "U1"}, {"firm_nr", "W1"}}),
                            R({{"auft_nr", "A2"}, {"status", 4}, {"firm_nr", "W2"}})});
        zeilen("auft", {R({{"anfrage_nr", 77}, {"status", 5}})});
        // a staff booking with its vehicle part: lines, totals and the vehicle's ledger row of the day
        zeilen("auftdisp", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"dispdat", kTag}, {"auftstatus", 5}, {"text", "Personal"},
                               {"fuma_nr", "LKW1"}, {"satzart", "F"}, {"eperskostbg", 80.0}, {"efuhrkostbg", 50.0},
                               {"plan_nr", 3}, {"anfrage_nr", 12}, {"hsako_nr", "4711"}, {"uhst_nr", "UH1"}})});
        zeilen("auftpers", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"pers_nr", "P1"}, {"lfd_nr", 1}, {"dispdat", kTag},
                               {"anzstd", 2.0}, {"estdsatz", 40.0}})});
        zeilen("auftfuma", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"fuma_nr", "LKW1"}, {"satzart", "F"}, {"lfd_nr", 1},
                               {"dispdat", kTag}, {"egesamtbg", 50.0}})});
        // The ledger amount is the whole booking: 2.0 hours at 40.0 make 80.0 for staff, plus 50.0
        // for the vehicle, gives 130.0. The row has kz "E" and neither supplier nor invoice
        // number, which sets it apart from the row an invoice writes for the same disposition and
        // vehicle.
        zeilen("fumakost", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"datum", kTag}, {"fuma_nr", "LKW1"}, {"satzart", "F"},
                               {"kz", "E"}, {"ebrutto", 130.0}})});
        entwurf = std::make_unique<Buchungsentwurf>(*sitzung);
    }
    void TearDown() override
    {
        // The writer holds the session and the draft was built on it, so both go before the base
        // class takes the session down. The test hook is cleared here as well, so that a test that
        // stops early can't leave its hook to fire in the next one.
        schreiber.reset();
        entwurf.reset();
        setTestHook({});
        MtTest::TearDown();
    }

    // With the default net of 100 the total comes out as 128.28: gross 119.00, less 2 percent
    // discount 2.38 gives 116.62, plus 10 percent surcharge rounded to 11.66. The invoice date
    // falls two days before the booking and the due date twelve days after it, so the three stored
    // dates can't be mixed up unnoticed.
    static Schreiboptionen::Fremdrechnung rechnung(double netto = 100)
    {
        Schreiboptionen::Fremdrechnung r;
        r.lief_nr = QStringLiteral("L1");
        r.rgnr = QStringLiteral("RG-100");
        r.rgdat = kTag.addDays(-2);
        r.faelligdat = kTag.addDays(12);
        r.netto = netto;
        r.ustc_nr = QStringLiteral("19");
        r.ustproz = 19;
        r.skontoproz = 2;
        r.aufproz = 10;
        return r;
    }
    // Leaves every option the tests don't care about at its default. The invoice is passed by
    // value into the options, so a test can alter its own copy between two saves.
    Schreiboptionen optionen(const Schreiboptionen::Fremdrechnung &r = rechnung()) const
    {
        Schreiboptionen o;
        o.userName = QStringLiteral("Meier");
        o.heute = kTag;
        o.fremdrechnung = r;
        return o;
    }
    Schreibergebnis schreiben(const Schreiboptionen &o)
    {
        auto w = entwurf->werte();
        EXPECT_TRUE(w.ok());
        // The writer is created at the first save and then kept, so a change or a retry runs
        // through the same writer as the save before it.
        if (!schreiber)
            schreiber = std::make_unique<Dispositionsschreiber>(sitzung->shared_from_this());
        Schreibergebnis r = schreiber->schreiben(*w, o);
        if (r.ok) {
            // Only a successful save is reported back to the draft. This gives the draft its
            // disposition number, so the next call changes that booking instead of adding another,
            // while after a refusal the draft stays a new entry and can be saved again unchanged.
            EXPECT_TRUE(entwurf->gespeichert(r.dispNr, r.materialLfd).ok());
        }
        return r;
    }

    // A new invoice booking on A1 with vehicle LKW2 and activity `aart`.
    void neueBuchung(const char *aart = "0200")
    {
        // The draft is reused within a test, so its cursors and mask are set up afresh before
        // staging. Otherwise the number of an earlier booking would remain in the mask. The text
        // is staged with blanks around it on purpose, since the ledger text is expected trimmed.
        VZ_ASSERT_OK(entwurf->cursorcreate());
        entwurf->modusNeu = true;
        entwurf->maske = {};
        entwurf->maske.cAuft_Nr = QStringLiteral("A1");
        entwurf->maske.dDispDat = kTag;
        VZ_ASSERT_OK(entwurf->kopfStagen(R({{"auft_nr", "A1"}, {"status", 1}, {"firm_nr", "W1"}}),
                                         R({{"auft_nr", "A1"}, {"dispdat", kTag}, {"aart_nr", aart}, {"text", "  Reifen "},
                                            {"fuma_nr", "LKW2"}, {"satzart", "F"}, {"uhst_nr", "UH1"}})));
    }
    // The invoice put on the stored staff booking A2/1 (the form stages its head only).
    void benannteDisposition(const char *fahrzeug = "LKW1")
    {
        // The stored booking has to be loaded before the head is staged, because the staged values
        // are laid over the loaded row. The test for a changed staff line also needs the lines
        // this call brings in.
        VZ_ASSERT_OK(entwurf->cursorfuellen(QStringLiteral("A2"), 1));
        entwurf->modusNeu = false;
        entwurf->maske.cAuft_Nr = QStringLiteral("A2");
        entwurf->maske.nDisp_Nr = 1;
        entwurf->maske.dDispDat = kTag;
        // The zeros and the empty account stand for "none given". The stored values 3, 12 and 4711
        // are expected to survive them, whereas an empty vehicle is taken literally and removes
        // the vehicle from the booking.
        VZ_ASSERT_OK(entwurf->kopfStagen({}, R({{"text", "Rechnung"}, {"fuma_nr", fahrzeug}, {"plan_nr", 0}, {"anfrage_nr", 0},
                                                {"hsako_nr", ""}})));
    }

    // Flattens the tables a save may touch into one list of text rows, so a single comparison
    // before and after a refused save covers them all. Queries that can return several rows are
    // ordered, because the engines promise no order by themselves. A column not listed here, such
    // as stap_nr, is not covered by the comparison.
    QStringList stand()
    {
        QStringList out;
        for (const char *sql :
             {"SELECT auft_nr, disp_nr, auftstatus, eperskostbg, efuhrkostbg, efrekostbg, text, fuma_nr, plan_nr, "
              "anfrage_nr, hsako_nr FROM {auftdisp} ORDER BY auft_nr, disp_nr",
              "SELECT auft_nr, disp_nr, dispdat, lief_nr, rgnr, rgdat, faelligdat, ergbetrag, ustc_nr, ustproz, skontoproz, "
              "aufproz, ebrgbetrag, splittkey FROM {auftrech} ORDER BY auft_nr, disp_nr",
              "SELECT auft_nr, disp_nr, fuma_nr, kz, ebrutto, enetto, lief_nr, rgnr, ustproz, text FROM {fumakost} ORDER BY "
              "vz_recno",
              "SELECT auft_nr, disp_nr, anzstd FROM {auftpers}", "SELECT auft_nr, disp_nr, egesamtbg FROM {auftfuma}",
              "SELECT auft_nr, status FROM {auftkopf} ORDER BY auft_nr", "SELECT anfrage_nr, status, auft_nr FROM {auft}"})
            out += zeilenText(sql);
        return out;
    }

    std::unique_ptr<Buchungsentwurf> entwurf;
    std::unique_ptr<Dispositionsschreiber> schreiber;
};

// ---- child processes (tests/programs/mtkinder.h)

constexpr int kRechnungenJeKind = 6;

// Books kRechnungenJeKind outside invoices one after the other on order A1,
// each a new disposition, as the single booking form saves them. Prints
// "fertig", or the refusal.
int kindBuchtRechnungen(QTextStream &out)
{
    // Opens the child's own session, so the children compete through the database and share no
    // objects. The exit code tells the stages apart: 2 when the workstation or draft could not be
    // set up, 1 when the writer refused, 0 when all invoices are booked.
    vz::test::MtKindArbeitsplatz platz;
    if (!platz.sitzung)
        return 2;
    Dispositionsschreiber schreiber(platz.sitzung);
    const int kind = vz::test::mtKindNummer();
    for (int i = 1; i <= kRechnungenJeKind; ++i) {
        // A fresh draft for each round keeps every invoice a new disposition. The writer outside
        // the loop is reused, as on a workstation that books several invoices in a row.
        Buchungsentwurf e(*platz.sitzung);
        if (!e.cursorcreate())
            return 2;
        e.modusNeu = true;
        e.maske.cAuft_Nr = QStringLiteral("A1");
        e.maske.dDispDat = kTag;
        if (!e.kopfStagen(R({{"auft_nr", "A1"}}), R({{"auft_nr", "A1"}, {"dispdat", kTag}, {"aart_nr", "0200"},
                                                      {"uhst_nr", "UH1"}, {"text", "Rechnung"}})))
            return 2;
        const auto w = e.werte();
        if (!w)
            return 2;
        Schreiboptionen o;
        o.heute = kTag;
        o.userName = QStringLiteral("WS%1").arg(kind);
        o.auftragswahl = Schreiboptionen::Auftragswahl::OhneErledigte;
        Schreiboptionen::Fremdrechnung r;
        r.lief_nr = QStringLiteral("L1");
        r.rgnr = QStringLiteral("K%1-%2").arg(kind).arg(i);
        r.rgdat = kTag;
        r.faelligdat = kTag.addDays(14);
        // The index stays below 10, so the amounts of two children never meet: number 1 would book
        // 110 to 160 and number 2 would book 210 to 260. The parent relies on this when it matches
        // invoices to dispositions by their total.
        r.netto = 10.0 * (10 * kind + i); // each invoice its own amount
        r.ustc_nr = QStringLiteral("0");
        o.fremdrechnung = r;
        const Schreibergebnis erg = schreiber.schreiben(*w, o);
        // Stops at the first refusal, since a missing booking would spoil the parent's counts
        // anyway, and prints the message so that the cause can be seen.
        if (!erg.ok) {
            out << "ERR " << erg.meldung << '\n';
            return 1;
        }
    }
    out << "fertig\n";
    return 0;
}

// Registered during static initialisation, before main runs the tests, so the role is known when a
// child starts. The name has to equal the one the parent passes to mtKinderLaufen. GoogleTest
// takes ownership of the object, and the variable exists only to trigger the registration.
[[maybe_unused]] ::testing::Environment *const g_kindRechnungen = ::testing::AddGlobalTestEnvironment(
    new vz::test::MtKindRolle(QStringLiteral("fremdrechnungen"), kindBuchtRechnungen));

} // namespace

// A new booking: the disposition with the total as its outside-invoice cost,
// its invoice row, the vehicle's ledger row with the total, the order in work
// and the request's state; changed later (another supplier and number, a new
// amount) the same rows take the new values, the ledger row the new total.
TEST_P(FremdrechnungSpeichern, NeuUndGeaendert)
{
    // Installation 126 together with activity 0100 is the one tested combination that turns the
    // ledger kind into "V". Both have to be in place before the save.
    env.set(QStringLiteral("plz"), QStringLiteral("126"));
    neueBuchung("0100");
    const Schreibergebnis r = schreiben(optionen());
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(r.dispNr, 1);
    // 128.28 appears as the outside-invoice cost and the staff cost stays 0. The company comes
    // from the staged order head and the user name from the options, neither from the invoice.
    EXPECT_EQ(zeilenText("SELECT disp_nr, auftstatus, efrekostbg, eperskostbg, firm_nr, user_name, fuma_nr FROM {auftdisp} "
                         "WHERE auft_nr = 'A1'"),
              QStringList{QStringLiteral("1|5|128.28|0|W1|Meier|LKW2")});
    EXPECT_EQ(zeilenText("SELECT dispdat, lief_nr, rgnr, rgdat, faelligdat, ergbetrag, ustc_nr, ustproz, skontoproz, "
                         "aufproz, ebrgbetrag, splittkey FROM {auftrech} WHERE auft_nr = 'A1'"),
              QStringList{QStringLiteral("2026-03-16|L1|RG-100|2026-03-14|2026-03-28|100|19|19|2|10|128.28|")});
    EXPECT_EQ(zeilenText("SELECT fuma_nr, kz, ebrutto, enetto, lief_nr, rgnr, ustproz, text FROM {fumakost} WHERE "
                         "auft_nr = 'A1'"),
              QStringList{QStringLiteral("LKW2|V|128.28|100|L1|RG-100|19|Reifen (Betrag mit Skonto)")})
        << "the total (not the gross); activity 0100 books consumption at this installation";
    EXPECT_EQ(zeilenText("SELECT status FROM {auftkopf} WHERE auft_nr = 'A1'"), QStringList{QStringLiteral("4")});
    EXPECT_EQ(zeilenText("SELECT status, auft_nr FROM {auft}"), QStringList{QStringLiteral("6|A1")});

    // changed: another supplier, number and amount, no discount
    Schreiboptionen::Fremdrechnung neu = rechnung(200);
    neu.lief_nr = QStringLiteral("L2");
    neu.rgnr = QStringLiteral("RG-200");
    neu.skontoproz = 0;
    // Switching the installation between two saves of the same writer shows that the setting is
    // read for each save. The activity is still 0100, yet the kind is now expected as "F".
    env.set(QStringLiteral("plz"), QStringLiteral("0"));
    const Schreibergebnis g = schreiben(optionen(neu));
    ASSERT_TRUE(g.ok) << g.meldung.toStdString();
    EXPECT_FALSE(g.neu);
    // Without discount the new total is 200 * 1.19 = 238.00 plus 10 percent, 23.80, which makes
    // 261.80. The disposition keeps number 1 because the first save was reported back to the
    // draft.
    EXPECT_EQ(zeilenText("SELECT disp_nr, efrekostbg FROM {auftdisp} WHERE auft_nr = 'A1'"),
              QStringList{QStringLiteral("1|261.8")});
    EXPECT_EQ(zeilenText("SELECT lief_nr, rgnr, ergbetrag, skontoproz, ebrgbetrag FROM {auftrech} WHERE auft_nr = 'A1'"),
              QStringList{QStringLiteral("L2|RG-200|200|0|261.8")});
    // A single row is expected, so the entry under L1 and RG-100 must have been rewritten and not
    // joined by a second one. The discount note disappears from the text along with the discount.
    EXPECT_EQ(zeilenText("SELECT kz, ebrutto, enetto, lief_nr, rgnr, text FROM {fumakost} WHERE auft_nr = 'A1'"),
              QStringList{QStringLiteral("F|261.8|200|L2|RG-200|Reifen")})
        << "the same row, found by the supplier and number stored before; a change writes the total too";
}

// The invoice put on a stored staff booking, without and with an invoice row
// of its own before: only the booking's head fields change (its staff and
// vehicle totals and lines stay, its plan and request references and its
// ledger account stay when none are given), the invoice row is added or
// changed, and the ledger row of the booking's vehicle part stays whole
// beside the invoice's own.
TEST_P(FremdrechnungSpeichern, AufEinerBenanntenDisposition)
{
    struct Fall {
        const char *name;
        bool mitRechnung;
        const char *fahrzeug;
        QStringList fumakost;
    };
    // Both rows belong to the same disposition and vehicle and differ in kind, supplier and
    // invoice number. The first must survive every case, even the one where the vehicle is removed
    // and the invoice loses its own ledger row.
    const QString fahrzeugteil = QStringLiteral("A2|1|LKW1|E|130|0|||0|");
    const QString eigene = QStringLiteral("A2|1|LKW1|F|128.28|100|L1|RG-100|19|Rechnung (Betrag mit Skonto)");
    const QList<Fall> faelle = {
        {"ohne Rechnungszeile", false, "LKW1", {fahrzeugteil, eigene}},
        {"mit Rechnungszeile", true, "LKW1", {fahrzeugteil, eigene}},
        {"mit Rechnungszeile, Fahrzeug entfernt", true, "", {fahrzeugteil}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Undoes the previous round, since all cases share one database. Plan, request and account
        // aren't reset because a save must leave them alone anyway, and the vehicle has to come
        // back after a case that removed it.
        andere({QStringLiteral("DELETE FROM \"auftrech\""), QStringLiteral("DELETE FROM \"fumakost\" WHERE \"kz\" = 'F'"),
                QStringLiteral("UPDATE \"auftdisp\" SET \"efrekostbg\" = 0, \"text\" = 'Personal', \"fuma_nr\" = 'LKW1'")});
        if (f.mitRechnung) {
            // The earlier invoice gets its matching ledger row, 50.0 net and 59.5 gross at 19
            // percent, under supplier L1 and number RG-50. With another number there, the save
            // would have no row of its own to find and the result would show an extra one.
            zeilen("auftrech", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"dispdat", kTag}, {"lief_nr", "L1"}, {"rgnr", "RG-50"},
                                   {"ergbetrag", 50.0}, {"ebrgbetrag", 59.5}})});
            zeilen("fumakost", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"datum", kTag}, {"fuma_nr", "LKW1"}, {"satzart", "F"},
                                   {"kz", "F"}, {"ebrutto", 59.5}, {"enetto", 50.0}, {"lief_nr", "L1"}, {"rgnr", "RG-50"}})});
        }
        benannteDisposition(f.fahrzeug);
        // a staff line changed in the draft is not the invoice's: it is not written
        Cursor *pers = entwurf->cursor(Staging::Pers);
        // Positions the cursor on the one staff line so that its record number can be used for the
        // change. If the save wrote staff lines as well, the table would show 9 hours further down
        // instead of 2.
        VZ_ASSERT_OK(pers->first());
        VZ_ASSERT_OK(entwurf->aendern(Staging::Pers, pers->recno(), R({{"anzstd", 9.0}})));
        const Schreibergebnis r = schreiben(optionen());
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        EXPECT_EQ(r.dispNr, 1);
        // Only the invoice cost, the text and the vehicle differ from the stored booking. The
        // company at the end stays empty although order A2 has W2, since no order head was staged.
        EXPECT_EQ(zeilenText("SELECT auftstatus, eperskostbg, efuhrkostbg, efrekostbg, text, fuma_nr, plan_nr, anfrage_nr, "
                             "hsako_nr, firm_nr FROM {auftdisp}"),
                  QStringList{QStringLiteral("5|80|50|128.28|Rechnung|%1|3|12|4711|").arg(QString::fromLatin1(f.fahrzeug))});
        EXPECT_EQ(zeilenText("SELECT auft_nr, disp_nr, lief_nr, rgnr, ebrgbetrag FROM {auftrech}"),
                  QStringList{QStringLiteral("A2|1|L1|RG-100|128.28")});
        EXPECT_EQ(zeilenText("SELECT auft_nr, disp_nr, fuma_nr, kz, ebrutto, enetto, lief_nr, rgnr, ustproz, text FROM "
                             "{fumakost} ORDER BY vz_recno"),
                  f.fumakost);
        EXPECT_EQ(zeilenText("SELECT anzstd FROM {auftpers}"), QStringList{QStringLiteral("2")});
        EXPECT_EQ(zeilenText("SELECT egesamtbg FROM {auftfuma}"), QStringList{QStringLiteral("50")});
        EXPECT_EQ(zeilenText("SELECT status FROM {auftkopf} WHERE auft_nr = 'A2'"), QStringList{QStringLiteral("4")});
    }
}

// An invoice integrated meanwhile by another workstation is refused in the
// save's level, nothing written.
TEST_P(FremdrechnungSpeichern, EineInzwischenIntegrierteRechnungWirdNichtGeschrieben)
{
    zeilen("auftrech", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"dispdat", kTag}, {"lief_nr", "L1"}, {"rgnr", "RG-50"}})});
    benannteDisposition();
    // Comes after the draft was loaded, so the draft still holds the invoice as not integrated.
    // The refusal can therefore only come from the state read during the save.
    andere({QStringLiteral("UPDATE \"auftrech\" SET \"stap_nr\" = '17'")});
    // Taken after the other workstation's change, so the comparison measures just what the refused
    // save did.
    const QStringList vorher = stand();
    const Schreibergebnis r = schreiben(optionen());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.meldung, QStringLiteral("Diese Fremdrechnung ist bereits integriert und kann nur noch storniert werden !"));
    EXPECT_EQ(stand(), vorher);
}

// A failure between two tables (another workstation takes the disposition's
// key after the first is written: a duplicate key) and a refused ledger row
// leave every table and the request as they were and send nothing to the web
// database; the retry writes once and sends the request's state once.
TEST_P(FremdrechnungSpeichern, AllesOderNichtsMitDerWebzeileNachDemCommit)
{
    VAZIDO_REQUIRE_MARIADB();
    // The web side starts with request 77 at 5, the same value as the local request. A difference
    // later on can then only come from a message that was sent.
    const auto web = vz::test::mariaDbAnfragetabelle({{77, QStringLiteral("A1"), 5}});
    ASSERT_EQ(web.exitCode, 0) << web.output.toStdString();
    env.set(QStringLiteral("webauftrag"), QStringLiteral("1"));
    env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->dsn);
    // Joins the number of updates counted on the web table with the request's status there. The
    // count is needed because a state sent twice would look the same in the status alone.
    const auto webStand = [] {
        return vz::test::mariaDbColumn(QStringLiteral("SELECT n FROM zaehler")).value(0) + u'|'
               + vz::test::mariaDbColumn(QStringLiteral("SELECT status FROM auft WHERE anfrage_nr = 77")).value(0);
    };
    struct Fall {
        const char *name;
        std::function<void()> vorher, danach;
        QString meldung; // empty: any refusal of the data layer
    };
    const QList<Fall> faelle = {
        {"Fehler zwischen zwei Tabellen",
         [this] {
             // The flag sits in a shared pointer so that it survives copies of the callback and
             // can be changed from a lambda that isn't mutable. It makes the hook act once,
             // otherwise each further table written would insert another row. The insert runs in
             // the saving session itself, so the rollback has to remove this row too, which the
             // comparison with the earlier state confirms.
             setTestHook([this, einmal = std::make_shared<bool>(true)](const char *p) {
                 if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && *einmal) {
                     *einmal = false;
                     (void)sitzung->execute(Query(QStringLiteral(
                         "INSERT INTO {auftdisp} (\"auft_nr\", \"disp_nr\") SELECT 'A1', COALESCE(MAX(\"disp_nr\"), "
                         "0) + 1 FROM {auftdisp} WHERE \"auft_nr\" = 'A1'")));
                 }
             });
         },
         [] { setTestHook({}); }, QStringLiteral("Ein Datensatz mit diesem Schlüssel ist bereits angelegt !")},
        {"Kostenzeile abgewiesen", [this] { ablehnen(QStringLiteral("fumakost"), QStringLiteral("INSERT")); },
         [this] { ablehnenBeenden(); }, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Staged again for every case, so that each failure meets a complete new entry. The last
        // staging also serves the retry after the loop.
        neueBuchung();
        const QStringList vorher = stand();
        f.vorher();
        const Schreibergebnis r = schreiben(optionen());
        // The obstacle is lifted before anything is checked. The retry depends on it, and a failed
        // expectation can't leave it in place for the next case.
        f.danach();
        EXPECT_FALSE(r.ok);
        if (!f.meldung.isEmpty())
            EXPECT_EQ(r.meldung, f.meldung);
        else
            EXPECT_FALSE(r.meldung.isEmpty());
        EXPECT_EQ(stand(), vorher) << "every table and the request as they were";
        EXPECT_EQ(webStand(), QStringLiteral("0|5")) << "nothing sent";
        EXPECT_TRUE(entwurf->modusNeu) << "the entry kept";
    }
    // the retry: written once
    const Schreibergebnis ok = schreiben(optionen());
    ASSERT_TRUE(ok.ok) << ok.meldung.toStdString();
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftrech} WHERE auft_nr = 'A1'"), QStringList{QStringLiteral("1")});
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {fumakost} WHERE auft_nr = 'A1'"), QStringList{QStringLiteral("1")});
    // Leaving out rows without invoice cost makes this count the dispositions that carry an
    // invoice. One such row means that neither failed attempt left a booking behind.
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftdisp} WHERE auft_nr = 'A1' AND efrekostbg <> 0"),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(zeilenText("SELECT status FROM {auft}"), QStringList{QStringLiteral("6")});
    EXPECT_EQ(webStand(), QStringLiteral("1|6")) << "sent once, after the commit";
}

// The checks in their order: an entry failing every check is mended one
// field after the other, each step answering the next check's message and
// focus; the invoice date outside the business year only warns.
TEST_P(FremdrechnungSpeichern, DiePruefungenInIhrerReihenfolge)
{
    using F = Fremdrechnungsfeld;
    // The business year runs from the day after the first date to the second, so December 31, 2025
    // is the last day outside it. That day is used as invoice date further down.
    env.set(QStringLiteral("vorjahr"), QDate(2025, 12, 31));
    env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
    Fremdrechnungseingabe e;
    // Being a change is what makes the status and the integration number count. The same status on
    // a new booking is let through, as one of the later cases shows.
    e.aenderung = true;
    e.dispStatus = 6;
    e.stapNr = QStringLiteral("7");
    e.hsakoNr = QStringLiteral("7000");
    e.kost = QStringLiteral("2");
    // Installation 122 is chosen because the account check applies there, so the sequence can
    // start with it.
    const Fremdrechnungsregeln regeln = fremdrechnungsregeln(122);
    struct Schritt {
        const char *meldung;
        F fokus;
        std::function<void()> beheben;
    };
    // Each repair uses a value at the edge of what is allowed. An integration number of blanks
    // counts as none, a total of -0.01 passes because credits are allowed, and an invoice number
    // may contain a quote, an asterisk and an umlaut. The two steps without focus concern the
    // state of the booking, which no input field could mend.
    const QList<Schritt> schritte = {
        {"Ungültige Kontonummer - Kontonummer muss mit 6 beginnen", F::Konto, [&] { e.hsakoNr = QStringLiteral("6100"); }},
        {"Sie müssen einen Lieferanten angeben", F::Lieferant, [&] { e.liefNr = QStringLiteral("L1"); }},
        {"Diese Disposition ist bereits fakturiert !", F::Keines, [&] { e.dispStatus = 5; }},
        {"Diese Fremdrechnung ist bereits integriert und kann nur noch storniert werden !", F::Keines,
         [&] { e.stapNr = QStringLiteral("  "); }},
        {"Sie müssen ein Buchungsdatum erfassen !", F::Buchungsdatum, [&] { e.dispDat = kTag; }},
        {"Sie müssen einen Betrag erfassen", F::Netto, [&] { e.gesamt = -0.01; }},
        {"Sie müssen eine Kostenstelle erfassen !", F::Kostenstelle, [&] { e.kostNr = QStringLiteral("K1"); }},
        {"Sie müssen eine Tätigkeit erfassen !", F::Taetigkeit, [&] { e.aartNr = QStringLiteral("0100"); }},
        {"Sie müssen eine Rechnungsnummer erfassen !", F::Rechnungsnummer, [&] { e.rgNr = QStringLiteral("R'*ä"); }},
        {"Sie müssen ein Rechnungsdatum erfassen !", F::Rechnungsdatum, [&] { e.rgDat = QDate(2025, 12, 31); }},
        {"Sie müssen ein Fälligkeitsdatum erfassen !", F::Faelligkeitsdatum, [&] { e.faelligDat = kTag; }},
        {"Sie müssen eine Ausgabehaushaltsstelle erfassen !", F::Ausgabehaushaltsstelle,
         [&] { e.uhstNr = QStringLiteral("UH1"); }},
    };
    // The repair comes after the expectations, so every round starts with all earlier faults
    // mended and the later ones still present. A check moved to another place would answer with
    // the wrong message here.
    for (const Schritt &s : schritte) {
        SCOPED_TRACE(s.meldung);
        const Fremdrechnungspruefung p = fremdrechnungPruefen(e, regeln);
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.meldung, QString::fromUtf8(s.meldung));
        EXPECT_EQ(p.fokus, s.fokus);
        s.beheben();
    }
    EXPECT_TRUE(fremdrechnungPruefen(e, regeln).ok);
    // the warning of the business year, each time the checks reached it
    const QStringList meldungen = boxes();
    ASSERT_FALSE(meldungen.isEmpty());
    for (const QString &m : meldungen)
        EXPECT_TRUE(m.contains(QStringLiteral("Das Rechnungsdatum ist außerhalb des Geschäftsjahres!"))) << m.toStdString();

    // what the rules and settings leave out
    struct Fall {
        const char *name;
        std::function<void(Fremdrechnungseingabe &)> aendern;
        int plz;
        bool ok;
    };
    // Every case starts from the fully mended entry and changes only what it names, so the result
    // depends on that one rule. A total of 0.004 rounds to 0.00 and is refused like a missing
    // amount, although it isn't exactly zero.
    const QList<Fall> faelle = {
        {"Konto leer ausser bei 122", [](Fremdrechnungseingabe &x) { x.hsakoNr.clear(); }, 123, true},
        {"Konto leer bei 122", [](Fremdrechnungseingabe &x) { x.hsakoNr.clear(); }, 122, false},
        {"Kostenstelle ohne Kost 1 bis 4", [](Fremdrechnungseingabe &x) { x.kostNr.clear(); x.kost = QStringLiteral("0"); }, 0,
         true},
        {"Haushaltsstelle beim externen Auftrag", [](Fremdrechnungseingabe &x) { x.uhstNr.clear(); x.internerAuftrag = false; },
         0, true},
        {"Neue Buchung auf fakturierter Anzeige", [](Fremdrechnungseingabe &x) { x.aenderung = false; x.dispStatus = 8; }, 0,
         true},
        {"Betrag unter einem halben Cent", [](Fremdrechnungseingabe &x) { x.gesamt = 0.004; }, 0, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Fremdrechnungseingabe x = e;
        f.aendern(x);
        EXPECT_EQ(fremdrechnungPruefen(x, fremdrechnungsregeln(f.plz)).ok, f.ok);
    }
}

// Two workstations booking outside invoices on one order at once: every
// booking its own disposition number, each invoice row on the disposition
// that carries its total, the order in work and its request told.
TEST_P(FremdrechnungSpeichern, ZweiProzesseBuchenAufEinemAuftrag)
{
    // Two children with six invoices each give 12 bookings, so the first query should return
    // "12|12|1|12". Equal counts rule out duplicates, and the range from 1 to 12 rules out gaps.
    vz::test::mtKinderLaufen(QStringLiteral("fremdrechnungen"), 2, engine(), folder());
    const QString n = QString::number(2 * kRechnungenJeKind);
    EXPECT_EQ(zeilenText("SELECT COUNT(*), COUNT(DISTINCT disp_nr), MIN(disp_nr), MAX(disp_nr) FROM {auftdisp} WHERE "
                         "auft_nr = 'A1'"),
              QStringList{n + u'|' + n + QStringLiteral("|1|") + n})
        << "distinct numbers, none skipped";
    // The join also compares the disposition's cost with the invoice total. As no two invoices
    // have the same amount, a row stored under the other child's number would fall out of the join
    // and lower the count.
    EXPECT_EQ(zeilenText("SELECT COUNT(*), COUNT(DISTINCT r.rgnr) FROM {auftrech} r JOIN {auftdisp} d ON d.auft_nr = "
                         "r.auft_nr AND d.disp_nr = r.disp_nr AND d.efrekostbg = r.ebrgbetrag WHERE r.auft_nr = 'A1'"),
              QStringList{n + u'|' + n})
        << "each invoice on its own disposition";
    EXPECT_EQ(zeilenText("SELECT status FROM {auftkopf} WHERE auft_nr = 'A1'"), QStringList{QStringLiteral("4")});
    EXPECT_EQ(zeilenText("SELECT status FROM {auft}"), QStringList{QStringLiteral("6")});
}

// Every TEST_P above runs once per engine, and the engine's name becomes part of the test name.
// The plain tests below need no engine and run once.
INSTANTIATE_TEST_SUITE_P(Engines, FremdrechnungSpeichern, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

// What the form and its caller get after a save and after the delete step,
// by caller.
TEST(Fremdrechnungsrueckgabe, NachCaller)
{
    // The run of blanks between order and disposition number is part of the key and is compared
    // literally, so it must not be shortened.
    const QString schluessel = QStringLiteral("A1                       7");
    struct Fall {
        const char *name;
        Fremdrechnungsaufruf aufruf;
        bool schliessen;
        std::optional<QString> key;
        std::optional<int> dispNr;
        std::optional<QString> modus = std::nullopt;
    };
    // A list call closes the form and returns the key, except in multiple entry, where the form
    // stays open and goes to mode "B". The booking form gets no value back, only the closing. A
    // delivery note gets the disposition number, and in mode "N" the key as well. Without
    // parameters nothing happens, so the form stays as it is.
    const QList<Fall> nachSpeichern = {
        {"Liste neu", {QStringLiteral("N"), 0, false, true}, true, schluessel, std::nullopt},
        {"Liste mehrfach", {QStringLiteral("N"), 0, true, true}, false, std::nullopt, std::nullopt, QStringLiteral("B")},
        {"Liste mehrfach in B", {QStringLiteral("B"), 0, true, true}, false, std::nullopt, std::nullopt, QStringLiteral("B")},
        {"Liste bearbeiten", {QStringLiteral("B"), 0, false, false}, true, schluessel, std::nullopt},
        {"Buchungsform benannt", {QString(), 1, false, false}, true, std::nullopt, std::nullopt},
        {"Buchungsform ohne Disposition", {QString(), 2, false, false}, true, std::nullopt, std::nullopt},
        {"Buchungsform anderer Posten", {QString(), 4, false, false}, true, std::nullopt, std::nullopt},
        {"Lieferschein", {QString(), 3, false, false}, true, std::nullopt, 7},
        {"Lieferschein in N", {QStringLiteral("N"), 3, false, true}, true, schluessel, 7},
        {"ohne Parameter", {QString(), 0, false, false}, false, std::nullopt, std::nullopt},
    };
    for (const Fall &f : nachSpeichern) {
        SCOPED_TRACE(f.name);
        const Fremdrechnungsrueckgabe r = fremdrechnungGespeichert(f.aufruf, QStringLiteral("A1"), 7);
        EXPECT_EQ(r.schliessen, f.schliessen);
        EXPECT_EQ(r.toAwKey, f.key);
        EXPECT_EQ(r.dispNr, f.dispNr);
        EXPECT_EQ(r.modus, f.modus);
    }
    struct Loeschfall {
        const char *name;
        QString modus;
        Loeschausgang ausgang;
        bool schliessen;
        std::optional<QString> key;
    };
    // The last case expects a key that is set but empty, which isn't the same as no key at all.
    // Comparing the optionals keeps the two apart: after a rebooking in "B" an empty value is
    // handed over, after a deletion nothing is.
    const QList<Loeschfall> nachLoeschen = {
        {"L geloescht", QStringLiteral("L"), Loeschausgang::Geloescht, true, kFremdrechnungGeloescht},
        {"L umgebucht", QStringLiteral("L"), Loeschausgang::Umgebucht, true, kFremdrechnungGeloescht},
        {"L nichts", QStringLiteral("L"), Loeschausgang::Nichts, false, std::nullopt},
        {"B geloescht", QStringLiteral("B"), Loeschausgang::Geloescht, false, std::nullopt},
        {"B umgebucht", QStringLiteral("B"), Loeschausgang::Umgebucht, false, QString()},
    };
    for (const Loeschfall &f : nachLoeschen) {
        SCOPED_TRACE(f.name);
        const Fremdrechnungsrueckgabe r = fremdrechnungNachDemLoeschen({f.modus, 0, false, false}, f.ausgang);
        EXPECT_EQ(r.schliessen, f.schliessen);
        EXPECT_EQ(r.toAwKey, f.key);
    }
    // An integration number of blanks counts as none, just as in the checks before a save, so the
    // menu is still offered for it.
    EXPECT_TRUE(fremdrechnungLoeschmenue(5, QStringLiteral("   ")));
    EXPECT_FALSE(fremdrechnungLoeschmenue(6, QString())) << "invoiced: straight to rebook/cancel";
    EXPECT_FALSE(fremdrechnungLoeschmenue(5, QStringLiteral("3"))) << "integrated: straight to rebook/cancel";
}

TEST(Fremdrechnungsregeln, KostenartUndText)
{
    // The kind "V" needs both the activity 0100 and installation 126, and changing either one
    // falls back to "F". The text is trimmed before the note is added, and a discount of 0 adds no
    // note.
    EXPECT_EQ(fremdrechnungKostenart(QStringLiteral("0100"), fremdrechnungsregeln(126)), QStringLiteral("V"));
    EXPECT_EQ(fremdrechnungKostenart(QStringLiteral("0101"), fremdrechnungsregeln(126)), QStringLiteral("F"));
    EXPECT_EQ(fremdrechnungKostenart(QStringLiteral("0100"), fremdrechnungsregeln(125)), QStringLiteral("F"));
    EXPECT_EQ(fremdrechnungKostentext(QStringLiteral("  Reifen  "), 2), QStringLiteral("Reifen (Betrag mit Skonto)"));
    EXPECT_EQ(fremdrechnungKostentext(QStringLiteral("Reifen "), 0), QStringLiteral("Reifen"));
}
