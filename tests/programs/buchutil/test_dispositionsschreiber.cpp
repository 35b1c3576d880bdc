// The save of a staged disposition on both engines: lines in each state on a
// new and a stored disposition, numbers, time values re-keyed, costs, the
// ledger row, stock, balances, the order's and request's status, the plan
// rules, and all or nothing at every refusal.

#include "tests/programs/mttest.h"

#include "platform/core/clock.h"
#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "platform/ui/transienttext.h"
#include "programs/auftragutil/auftragstatus.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/umgebung/umgebung.h"
#include "tests/programs/mtkinder.h"
#include "tests/support/gleichzeitig.h"
#include "tests/support/mariadbserver.h"

#include <unistd.h>

using namespace vz::db;
using vz::buch::Buchungsentwurf;
using vz::buch::Schreibergebnis;
using vz::buch::Schreiboptionen;
using vz::buch::Staging;
using vz::test::MtTest;
using vz::test::R;

namespace {

// The booking day of the whole fixture and also the value of `heute` in optionen(). A date one day
// later therefore counts as the future, and the period start of 1 March stored in SetUp lies
// fifteen days before it.
const QDate kTag(2026, 3, 16);

// Gives the key under which a time value belongs to one booking: order and disposition number in
// one string. Number 0 marks the values of a new disposition that has no number yet; the save
// replaces it, so a row staged under schluessel("A1", 0) is stored under schluessel("A1", 1) when
// number 1 is drawn.
QString schluessel(const char *auftrag, int disp)
{
    return vz::buch::buchungsschluessel(QString::fromLatin1(auftrag), disp);
}

// ---- child processes (tests/programs/mtkinder.h)

constexpr int kSpeichernJeKind = 10;

// In a child: a new disposition of `auftrag` on kTag with one hour of P1
// staged in `e` (and a balance value of 10 minutes on its booking with
// `mitWert`), read as values for the writer.
vz::db::Result<vz::buch::Entwurfswerte> kindEntwurf(Buchungsentwurf &e, const QString &auftrag, bool mitWert)
{
    // The staging cursors have to exist before anything is staged, so this comes first and a
    // failure ends the helper with its error.
    if (const Status st = e.cursorcreate(); !st)
        return st.error();
    e.modusNeu = true;
    e.maske.cAuft_Nr = auftrag;
    e.maske.dDispDat = kTag;
    // The list is built completely before the loop looks at it, so the head and the staff line are
    // both staged even if the first call fails; the loop then returns the first error in that
    // order.
    for (const Status &st :
         {e.kopfStagen({{QStringLiteral("auft_nr"), auftrag}}, {{QStringLiteral("auft_nr"), auftrag}, {QStringLiteral("dispdat"), kTag}}),
          e.hinzufuegen(Staging::Pers, {{QStringLiteral("pers_nr"), QStringLiteral("P1")}, {QStringLiteral("anzstd"), 1.0}})
              .status()})
        if (!st)
            return st.error();
    // The balance value is staged under the order's key with number 0, which ties it to the
    // booking being saved. Ten minutes per save make the sum in the parent test countable: the
    // balance grows by 10 for each committed save of either process.
    if (mitWert)
        if (const auto r = e.hinzufuegen(Staging::Zeitwert, {{QStringLiteral("pers_nr"), QStringLiteral("P1")},
                                                             {QStringLiteral("datum"), kTag},
                                                             {QStringLiteral("zkto_nr"), QStringLiteral("SALDO")},
                                                             {QStringLiteral("wert"), 10.0},
                                                             {QStringLiteral("auft_nr"), vz::buch::buchungsschluessel(auftrag, 0)}});
            !r)
            return r.error();
    return e.werte();
}

// `heute` is set to the fixture day, not taken from the clock, so the check against bookings in
// the future gives the same result on whatever day the tests run.
Schreiboptionen kindOptionen(const QString &user)
{
    Schreiboptionen o;
    o.heute = kTag;
    o.userName = user;
    return o;
}

// Each round saves a new disposition with one hour of P1 and a balance value
// of 10 minutes on its booking, every other round of the shared order A1, the
// others of the process's own order (B1, B2). Prints "fertig", or the refusal.
int kindSpeichert(QTextStream &out)
{
    vz::ui::ScriptedInteraction ui;
    ui.install();
    projektumgebung env;
    setProjektUmgebung(&env);
    const auto s = vz::test::mtKindSitzung();
    if (!s)
        return 2;
    s->settings().lockWaitMs = 5 * 60 * 1000; // the test asserts the outcome, not speed
    setCurrentSession(s);
    // The parent test has to store order heads for B1 and B2 before the children start, because a
    // save whose order head cannot be read is refused.
    const QString eigener = QStringLiteral("B%1").arg(vz::test::mtKindNummer());
    for (int i = 0; i < kSpeichernJeKind; ++i) {
        // With ten rounds the even ones (0, 2, 4, 6, 8) go to A1, so one process makes five
        // dispositions on the shared order and two processes make ten. That is why the parent test
        // can compare both the count and the highest number on A1 with kSpeichernJeKind.
        const QString auftrag = i % 2 == 0 ? QStringLiteral("A1") : eigener;
        // A fresh draft per round starts without a number and with its lines in the new state.
        // Nothing is taken over from the save before, so the next number must come from the
        // database, where the other process may have drawn one in the meantime.
        Buchungsentwurf e(*s);
        const auto w = kindEntwurf(e, auftrag, true);
        // Exit code 2 means the preparation failed, while 1 means the writer refused the save and
        // its message was printed. The two codes tell a broken set-up from a wrong outcome.
        if (!w)
            return 2;
        const Schreiboptionen o = kindOptionen(QStringLiteral("WS%1").arg(::getpid()));
        const Schreibergebnis r = vz::buch::Dispositionsschreiber(s).schreiben(*w, o);
        if (!r.ok) {
            out << "ERR " << r.meldung << '\n';
            return 1;
        }
    }
    setCurrentSession(nullptr);
    setProjektUmgebung(nullptr);
    out << "fertig\n";
    return 0;
}

// The registration runs while static objects are initialised, before the tests start, and
// GoogleTest takes ownership of the object. The variable exists only to make that call. The role
// name "dispositionen" must be the same as the one passed to mtKinderLaufen in
// ZweiProzesseSpeichernZugleich, otherwise the children do not find their work.
[[maybe_unused]] ::testing::Environment *const g_kindRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::MtKindRolle(QStringLiteral("dispositionen"), kindSpeichert));

// Process 2 has picked order A1 for a new booking; once it is staged,
// process 1 closes A1 as the order overview does and holds its level (the
// order row written) until both are ready and a moment after; process 2
// saves its booking then, as a booking form does. Each prints what came of
// it: "geschlossen", "gebucht" or the refusal.
int kindSchliesstOderBucht(QTextStream &out)
{
    // The same prefix is used for the child's configuration, for the process number variable read
    // below, for the KindRolle registration and for the parent's start of the children. A change
    // has to be made in all of these places together.
    const QString praefix = QStringLiteral("VAZIDO_ERLEDIGT");
    vz::ui::ScriptedInteraction ui;
    ui.install();
    projektumgebung env;
    setProjektUmgebung(&env);
    auto db = Database::open(vz::test::kindKonfiguration(praefix));
    if (!db)
        return 2;
    auto sitzung = Session::create(*db);
    if (!sitzung)
        return 2;
    const std::shared_ptr<Session> s = *sitzung;
    s->settings().lockWaitMs = 5 * 60 * 1000; // the test asserts the outcome, not speed
    setCurrentSession(s);
    // Resets the global state on every return from here on. It is declared after `env` and `s` and
    // so is destroyed before them, and the draft and writer of process 2 are declared later still
    // and go first. The checkpoint has to be cleared as well, since its lambda refers to the local
    // `praefix`.
    const struct Ende {
        ~Ende()
        {
            vz::auftrag::setPruefpunkt({});
            setCurrentSession(nullptr);
            setProjektUmgebung(nullptr);
        }
    } ende;
    // Process 1 plays the workstation that closes the order; the other process falls through to
    // the booking below. The parent test expects the outputs in this order, the closing first.
    if (qEnvironmentVariableIntValue("VAZIDO_ERLEDIGT_PROZESS") == 1) {
        for (const char *t : {"auftkopf", "auftplan", "auftdisp", "auft"})
            if (!s->use(QString::fromLatin1(t), {},
                        CursorOptions::buffered(Buffering::Table, QString::fromLatin1(t) + QStringLiteral("_1"))))
                return 2;
        // The lambda runs in the middle of statusAendern. It reports this process ready and waits
        // for the other one, so the booking's save begins while the closing is still uncommitted.
        // Returning an empty Status lets the closing go on to its commit.
        vz::auftrag::setPruefpunkt([&](const QString &) {
            vz::test::kindBereitUndWarten(praefix);
            QThread::msleep(300); // the booking meets the closing's level
            return Status{};
        });
        // the booking staged first (on SQLite staging waits for another's writing level)
        vz::test::kindWartenAuf(praefix, 2);
        vz::auftrag::Statusoptionen so;
        so.datum = kTag;
        const auto lauf = vz::auftrag::statusAendern(*s, vz::auftrag::Statusaktion::Abschliessen, {QStringLiteral("A1")}, so);
        // value(0) gives a default entry when the list of orders is empty, so a run without a
        // result also takes the branch that prints the failures and does not read past the end.
        out << (lauf.auftraege.value(0).geaendert ? QStringLiteral("geschlossen") : lauf.fehlgeschlagen().join(u' '));
        return 0;
    }
    Buchungsentwurf e(*s);
    // Staged without a balance value: the parent test checks only the order, its dispositions and
    // its staff lines.
    const auto w = kindEntwurf(e, QStringLiteral("A1"), false);
    if (!w)
        return 2;
    Schreiboptionen o = kindOptionen(QStringLiteral("WS2"));
    // The rule a booking form applies when the order is picked. The writer applies it again to the
    // stored order, which is what turns the closing made in between into a refusal.
    o.auftragswahl = Schreiboptionen::Auftragswahl::OhneErledigte;
    vz::buch::Dispositionsschreiber schreiber(s);
    // The writer already exists at this point, so once both processes have reported ready only the
    // save itself is left to run against the closing. Process 1 makes the same call inside its
    // checkpoint, and neither goes on alone.
    vz::test::kindBereitUndWarten(praefix);
    const Schreibergebnis r = schreiber.schreiben(*w, o);
    out << (r.ok ? QStringLiteral("gebucht") : r.meldung);
    return 0;
}

// Registered in the same way as the role above, but found through the prefix, which
// datenbankFuerKinder and gleichzeitigLaufen in the parent test have to use too.
[[maybe_unused]] ::testing::Environment *const g_kindErledigt = ::testing::AddGlobalTestEnvironment(
    new vz::test::KindRolle(QStringLiteral("VAZIDO_ERLEDIGT"), kindSchliesstOderBucht));

// Fixture with one stored disposition of A2 holding a line of each kind, and an order A1 without
// dispositions but with a request. A test stages changes in `entwurf`, saves them through
// schreiben() and reads the tables back. Inside the tests the plain name Dispositionsschreiber
// means this fixture, so the class under test is written with its namespace.
class Dispositionsschreiber : public MtTest {
protected:
    // Names the tables the test database gets; a test that touches a further table needs it added
    // here. The text is static because the returned pointer leads into its buffer, which has to
    // live on after the call.
    const char *dictionary() const override
    {
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "auftdisp", "auftpers", "auftfuma",
             "auftarti", "auftrech", "fumakost", "auftkopf", "auftplan", "auft", "arti", "artibest", "karb"});
        return text.constData();
    }
    void SetUp() override
    {
        MtTest::SetUp();
        // A skip or a fatal failure in the base class only leaves the base function, so it is
        // checked here before rows are written to a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The start of the open period. Balances are summed from this day on, as
        // SaldenMitUndOhneGleitzeit shows with a value of 1 February that is left out.
        zeilen("info", {R({{"pvondat", QDate(2026, 3, 1)}})});
        // The stored balance 999 fits no sum of time values in the fixture. A recalculated balance
        // is therefore easy to tell from one left alone: P1 becomes 30, and P2, who has no balance
        // value, becomes 0.
        zeilen("pers", {R({{"pers_nr", "P1"}, {"pzmod_nr1", "EIN"}, {"pzmod_nr1d", QDate(2015, 1, 1)}, {"saldo", 999}}),
                        R({{"pers_nr", "P2"}, {"saldo", 999}})});
        // A1 leads to request 77 through anfrage_nr, so a save on A1 can move the request's
        // status. A2 names no request, and its saves leave the request row alone.
        zeilen("auftkopf", {R({{"auft_nr", "A1"}, {"status", 1}, {"anfrage_nr", 77}, {"user_nr", "U1"}, {"firm_nr", "W1"}}),
                            R({{"auft_nr", "A2"}, {"status", 5}})});
        zeilen("auft", {R({{"anfrage_nr", 77}, {"status", 5}})});
        // a stored disposition of A2 with a line of each kind and a fixed-price line
        zeilen("auftdisp", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"dispdat", kTag}, {"auftstatus", 5},
                               {"fuma_nr", "LKW1"}, {"satzart", "F"}, {"efeskostbg", 120.0}, {"efrekostbg", 30.0},
                               {"plan_nr", 3}})});
        // The plan the stored disposition points to with plan_nr 3. It is open in status 1 and
        // goes to 9 when a save closes it.
        zeilen("auftplan", {R({{"auft_nr", "A2"}, {"plan_nr", 3}, {"planstatus", 1}})});
        // Two hours at 10 make a staff total of 20 when the writer recalculates. The disposition
        // row itself is stored without a staff total, so a 20 found there after a save was written
        // by that save.
        zeilen("auftpers", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"pers_nr", "P1"}, {"lfd_nr", 1}, {"dispdat", kTag},
                               {"anzstd", 2.0}, {"estdsatz", 10.0}})});
        // The vehicle line brings its own amount of 50 into the vehicle total; no quantity is
        // multiplied.
        zeilen("auftfuma", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"fuma_nr", "LKW1"}, {"satzart", "F"}, {"lfd_nr", 1},
                               {"dispdat", kTag}, {"egesamtbg", 50.0}})});
        zeilen("auftarti", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"lfd_nr", 1}, {"dispdat", kTag}, {"arti_nr", "X"},
                               {"lort_nr", "L1"}, {"liefermenge", 5.0}, {"eeinzelpreis", 2.0}, {"artiart", 3}}),
                            R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"lfd_nr", 2}, {"dispdat", kTag}, {"arti_nr", "K1"},
                               {"liefermenge", 1.0}, {"eeinzelpreis", 120.0}, {"artiart", 4}})});
        // The stored amount of 190 differs from the sum of the totals, which is 20 + 50 + 10 + 120
        // + 30 = 230. The tests can thus see whether a save wrote the sum anew or only moved the
        // old amount by a difference.
        zeilen("fumakost", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"datum", kTag}, {"fuma_nr", "LKW1"}, {"satzart", "F"},
                               {"kz", "E"}, {"ebrutto", 190.0}})});
        // Stock is kept twice, per article here and per storage place and article in the next row.
        // Both start at 10, and an issue or a return has to move both by the same quantity.
        zeilen("arti", {R({{"arti_nr", "X"}, {"bestand", 10.0}})});
        zeilen("artibest", {R({{"lort_nr", "L1"}, {"arti_nr", "X"}, {"bestand", 10.0}})});
        // P1's day: a value of the stored booking, one of another booking, the balance
        zeilen("zeitwert", {R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "0100"}, {"wert", 120.0},
                               {"auft_nr", schluessel("A2", 1).toLatin1().constData()}}),
                            R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "B"}, {"wert", 60.0}, {"betrag", 2.0},
                               {"auft_nr", schluessel("A3", 1).toLatin1().constData()}}),
                            R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "SALDO"}, {"wert", 30.0}})});
        // the form's main table, filtered and standing on a row
        Cursor &haupt = use(*sitzung, QStringLiteral("auftdisp"), CursorOptions::buffered(Buffering::Table));
        // The save must not move this cursor. ZeilenJedenZustandsAufEinerGespeichertenDisposition
        // still expects it on the A2 row afterwards, and AllesOderNichts expects no pending
        // changes in it after a refusal.
        VZ_ASSERT_OK(haupt.first());
        entwurf = std::make_unique<Buchungsentwurf>(*sitzung);
    }
    // Writer and draft work on the session, so they are released before the base class ends it.
    // The hook is cleared too, because a test that stopped early may have left a lambda that
    // refers to the fixture or to its own locals.
    void TearDown() override
    {
        schreiber.reset();
        entwurf.reset();
        setTestHook({});
        MtTest::TearDown();
    }

    // Sets only the user and the day, so the remaining options keep their defaults. The cases
    // called "wie im Buchungsformular" in the later tests run with exactly these defaults and
    // serve as the baseline for the options.
    Schreiboptionen optionen() const
    {
        Schreiboptionen o;
        o.userName = QStringLiteral("Meier");
        o.heute = kTag;
        return o;
    }
    // Saves the draft as a form does: the staged rows are read as values, the writer stores them,
    // and only a successful result is handed back to the draft. After a refusal the draft keeps
    // its states and keys, so a second call is a true retry.
    Schreibergebnis schreiben(const Schreiboptionen &o)
    {
        auto w = entwurf->werte();
        // EXPECT instead of ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns a result.
        EXPECT_TRUE(w.ok());
        // one writer for the test's saves, as a form keeps it (its own cursors stay open)
        if (!schreiber)
            schreiber = std::make_unique<vz::buch::Dispositionsschreiber>(sitzung->shared_from_this());
        Schreibergebnis r = schreiber->schreiben(*w, o);
        // The draft learns its disposition number and the numbers of its material lines here, and
        // its lines go to state 0. Without this step a second save would treat the same lines as
        // new once more.
        if (r.ok) {
            EXPECT_TRUE(entwurf->gespeichert(r.dispNr, r.materialLfd).ok());
        }
        return r;
    }
    Schreibergebnis schreiben() { return schreiben(optionen()); }
    // The draft saved by a new writer of the test inside a level of the
    // caller's, which rolls back after `davor` ran (the draft keeps its
    // states: nothing of the save is taken over).
    void inZurueckgerollterEbeneSchreiben(const std::function<void()> &davor = {})
    {
        auto w = entwurf->werte();
        ASSERT_TRUE(w.ok());
        // The new writer replaces the one in the fixture and stays there, so a retry after the
        // rollback runs on the very cursors that took part in the undone save.
        schreiber = std::make_unique<vz::buch::Dispositionsschreiber>(sitzung->shared_from_this());
        // Opened before the save, so the writer's own transaction is nested in it and its success
        // is final only when this level commits.
        Transaction aussen(*sitzung);
        VZ_ASSERT_OK(aussen.status());
        const Schreibergebnis r = schreiber->schreiben(*w, optionen());
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        // Runs at the point where the writer has reported success but the outer level is still
        // open, the moment at which nothing may have left the database yet.
        if (davor)
            davor();
        // Only the database goes back. gespeichert() was not called, so the draft still holds a
        // new disposition without a number.
        VZ_ASSERT_OK(aussen.rollback());
    }

    // A new disposition of A1 with one staff line (7.5 h at 40), a surcharge
    // of 100 minutes at 3.00 on its booking and the day's missing time.
    void neueDisposition()
    {
        // Recreating the cursors empties the draft, so the helper can be called repeatedly in one
        // test and always leads to a further new disposition.
        VZ_ASSERT_OK(entwurf->cursorcreate());
        entwurf->modusNeu = true;
        // Clearing the form values sets the disposition number back to 0; after an earlier save it
        // would still hold the number given then.
        entwurf->maske = {};
        entwurf->maske.cAuft_Nr = QStringLiteral("A1");
        entwurf->maske.dDispDat = kTag;
        // The first set of values belongs to the order head, the second to the disposition. The
        // staged order status 1 is a copy from the time of picking; the stored one may have
        // changed before the save.
        VZ_ASSERT_OK(entwurf->kopfStagen(R({{"auft_nr", "A1"}, {"status", 1}, {"firm_nr", "W1"}}),
                                         R({{"auft_nr", "A1"}, {"dispdat", kTag}, {"aart_nr", "T1"}, {"text", "Hecke"}})));
        // 7.5 hours at 40 give the staff total of 300 that several tests expect.
        ASSERT_TRUE(entwurf->hinzufuegen(Staging::Pers, R({{"pers_nr", "P1"}, {"anzstd", 7.5}, {"estdsatz", 40.0},
                                                           {"vonuhr", "07:00"}, {"bisuhr", "14:30"}}))
                        .ok());
        // The surcharge belongs to the booking through its key with number 0. Its cost is worked
        // out in hours: 100 / 60 = 1.67, times 3.00 gives 5.01.
        ASSERT_TRUE(entwurf->hinzufuegen(Staging::Zeitwert,
                                         R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "B"}, {"wert", 100.0},
                                            {"betrag", 3.0}, {"auft_nr", schluessel("A1", 0).toLatin1().constData()}}))
                        .ok());
        // A blank key marks a value of the day that belongs to no booking. The save stores it with
        // the key still blank, whatever number the disposition gets.
        ASSERT_TRUE(entwurf->hinzufuegen(Staging::Zeitwert, R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "0301"},
                                                               {"wert", 15.0}, {"auft_nr", "                              "}}))
                        .ok());
    }


    // Everything a save may touch, as stored.
    QStringList stand()
    {
        // The tests compare two of these snapshots to prove that a refused save changed nothing.
        // Only the columns named here are covered, so a save that writes a further field needs
        // that field added before an unchanged result says anything about it.
        QStringList out;
        for (const char *sql :
             {"SELECT auft_nr, disp_nr, auftstatus, eperskostbg, ezuskostbg, efuhrkostbg, ematkostbg, efeskostbg, user_name "
              "FROM {auftdisp} ORDER BY auft_nr, disp_nr",
              "SELECT auft_nr, disp_nr, pers_nr, lfd_nr, anzstd FROM {auftpers} ORDER BY auft_nr, disp_nr, pers_nr",
              "SELECT auft_nr, disp_nr, fuma_nr, egesamtbg FROM {auftfuma} ORDER BY auft_nr, disp_nr",
              "SELECT auft_nr, disp_nr, lfd_nr, liefermenge FROM {auftarti} ORDER BY auft_nr, disp_nr, lfd_nr",
              "SELECT pers_nr, zkto_nr, auft_nr, wert FROM {zeitwert} ORDER BY pers_nr, zkto_nr, auft_nr",
              "SELECT pers_nr, saldo FROM {pers} ORDER BY pers_nr", "SELECT bestand FROM {artibest}",
              "SELECT bestand FROM {arti}", "SELECT auft_nr, status, anzeige FROM {auftkopf} ORDER BY auft_nr",
              "SELECT anfrage_nr, status FROM {auft}", "SELECT auft_nr, disp_nr, ebrutto FROM {fumakost}",
              "SELECT planstatus FROM {auftplan}"})
            out += zeilenText(sql);
        return out;
    }

    // Loads a stored disposition so that its lines start unchanged in state 0 and sets the form
    // values to match. Fixed-price lines do not come along: after loading A2 the draft holds the
    // material line X but not K1.
    void laden(const char *auftrag, int disp)
    {
        VZ_ASSERT_OK(entwurf->cursorfuellen(QString::fromLatin1(auftrag), disp));
        entwurf->modusNeu = false;
        entwurf->maske.cAuft_Nr = QString::fromLatin1(auftrag);
        entwurf->maske.nDisp_Nr = disp;
        entwurf->maske.dDispDat = kTag;
    }
    // Finds the record number of a staged row by one of its fields, as aendern and loeschen need
    // it. Stored text may be padded with blanks, so the value is trimmed before it is compared.
    // The first match wins, and the cursor stays on it.
    qint64 satz(Staging s, const char *feld, const char *wert)
    {
        Cursor *c = entwurf->cursor(s);
        for (Status st = c->first(); st && c->onRow(); st = c->skip())
            if (c->value(QString::fromLatin1(feld)).toString().trimmed() == QString::fromLatin1(wert))
                return c->recno();
        // Record number 0 is returned with the failure, so the call that uses it goes on in a test
        // that has already failed.
        ADD_FAILURE() << "no staged row " << feld << "=" << wert;
        return 0;
    }

    // The two objects live as long as one test. The writer is created at the first save and then
    // kept, so later saves of the same test also check that its cursors are clean after an earlier
    // success or refusal.
    std::unique_ptr<Buchungsentwurf> entwurf;
    std::unique_ptr<vz::buch::Dispositionsschreiber> schreiber;
};

} // namespace

// Follows one new disposition through all tables a save reaches: the lines and time values with
// their new key, the calculated totals, the order and its request, the person's balance, and
// finally the draft that takes the result over.
TEST_P(Dispositionsschreiber, EineNeueDispositionSchreibtAllesMitDerNeuenNummer)
{
    neueDisposition();
    const Schreibergebnis r = schreiben();
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(r.dispNr, 1);
    // The staff total is 7.5 x 40 = 300. For the surcharge the hours are rounded to two places
    // first, 1.67 x 3 = 5.01; unrounded minutes would give 5.00. The firm comes from the staged
    // order head.
    EXPECT_EQ(zeilenText("SELECT disp_nr, auftstatus, eperskostbg, ezuskostbg, firm_nr, user_name, text FROM {auftdisp} "
                     "WHERE auft_nr = 'A1'"),
              QStringList{QStringLiteral("1|5|300|5.01|W1|Meier|Hecke")})
        << "100 minutes make 1.67 hours before they are multiplied";
    EXPECT_EQ(zeilenText("SELECT pers_nr, lfd_nr, dispdat, anzstd, ustc_nr FROM {auftpers} WHERE auft_nr = 'A1'"),
              QStringList{QStringLiteral("P1|1|2026-03-16|7.5|0")});
    // Rows written by the save have status 1. The value of booking A3 for the same person, day and
    // account keeps 0, which shows that the save touched only its own keys.
    EXPECT_EQ(zeilenText("SELECT zkto_nr, auft_nr, status FROM {zeitwert} WHERE pers_nr = 'P1' AND zkto_nr IN ('B', '0301') "
                     "ORDER BY zkto_nr, auft_nr"),
              (QStringList{QStringLiteral("0301||1"), QStringLiteral("B|A1                       1|1"),
                           QStringLiteral("B|A3                       1|0")}))
        << "the booking's values carry the new number, the day value its blank key";
    EXPECT_EQ(zeilenText("SELECT status FROM {auftkopf} WHERE auft_nr = 'A1'"), QStringList{QStringLiteral("4")});
    // The request is reached through the order's anfrage_nr 77. It moves from 5 to 6 and also
    // receives the order number.
    EXPECT_EQ(zeilenText("SELECT status, auft_nr FROM {auft}"), QStringList{QStringLiteral("6|A1")})
        << "the request's state is written in the save's transaction";
    // The stored 999 is replaced, not added to. Only the SALDO value of 30 counts; the surcharge
    // of 100 and the missing time of 15 lie on other accounts.
    EXPECT_EQ(zeilenText("SELECT saldo FROM {pers} WHERE pers_nr = 'P1'"), QStringList{QStringLiteral("30")})
        << "the balance up to today from the time values";
    EXPECT_TRUE(zeilenText("SELECT auft_nr FROM {fumakost} WHERE auft_nr = 'A1'").isEmpty()) << "no vehicle named: no row";

    // the draft took the outcome over: numbers, keys, states
    auto w = entwurf->werte();
    ASSERT_TRUE(w.ok());
    EXPECT_FALSE(entwurf->modusNeu);
    EXPECT_EQ(entwurf->maske.nDisp_Nr, 1);
    EXPECT_EQ(w->pers.front().zahl("disp_nr"), 1);
    for (const auto &z : w->zeitwert)
        EXPECT_EQ(z.zustand, 0);
    // The cost calculation finds the surcharge only under the booking's key. That it gives 5,01
    // with number 1 proves that the staged time value was moved from number 0 to the new key.
    EXPECT_EQ(vz::buch::kostenBerechnen(*w, schluessel("A1", 1)).text(),
              QStringLiteral("    300,00      5,01      0,00      0,00      0,00      0,00      0,00"));

    // F10 twice: a second new disposition of the same order gets the next number
    neueDisposition();
    // The second draft starts from number 0 again, and the number comes from the dispositions
    // stored for the order: 1 is taken, so 2 follows.
    const Schreibergebnis r2 = schreiben();
    ASSERT_TRUE(r2.ok) << r2.meldung.toStdString();
    EXPECT_EQ(r2.dispNr, 2);
}

// A caller's outer level that rolls back after the writer saved into it (a
// take-over over several persons refused at a later one) leaves the writer's
// own cursors with nothing pending: the retry with the same writer writes
// the disposition and its lines once.
TEST_P(Dispositionsschreiber, NachDemRollbackDesAufrufersSchreibtDerSelbeSchreiberEinmal)
{
    // Taken before anything is staged, so the comparison after the rollback would also notice if
    // staging alone had stored something.
    const QStringList vorher = stand();
    neueDisposition();
    // A fatal assertion in the helper only returns from the helper. The macro carries it over, so
    // the test does not go on with a half-finished save.
    ASSERT_NO_FATAL_FAILURE(inZurueckgerollterEbeneSchreiben());
    EXPECT_EQ(stand(), vorher) << "the caller's rollback took everything back";
    auto w = entwurf->werte();
    ASSERT_TRUE(w.ok());
    // Called on the writer directly, without a new one being made: rows left pending in its
    // cursors by the undone save would be written again here and show up twice in the counts
    // below.
    const Schreibergebnis r = schreiber->schreiben(*w, optionen());
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    // The number drawn in the undone transaction is free again, so the retry gets 1 and not 2.
    EXPECT_EQ(r.dispNr, 1);
    EXPECT_EQ(zeilenText("SELECT disp_nr, pers_nr, lfd_nr FROM {auftpers} WHERE auft_nr = 'A1'"),
              QStringList{QStringLiteral("1|P1|1")});
    EXPECT_EQ(zeilenText("SELECT count(*) FROM {zeitwert} WHERE pers_nr = 'P1' AND zkto_nr = 'B' AND auft_nr LIKE 'A1%'"),
              QStringList{QStringLiteral("1")});
}

TEST_P(Dispositionsschreiber, EinSpeichernOhneAenderungenSchreibtNurDispositionUndKostenzeile)
{
    laden("A2", 1);
    // every other table refuses any write from now on
    QStringList sql;
    // SQLite takes one event per trigger, so eight tables and three events make 24 statements.
    // PostgreSQL below needs one function and a single trigger per table for all three events.
    for (const char *t : {"auftpers", "auftfuma", "auftarti", "zeitwert", "pers", "artibest", "arti", "auftkopf"})
        for (const char *e : {"INSERT", "UPDATE", "DELETE"}) {
            if (engine() == Engine::Sqlite)
                sql.append(QStringLiteral("CREATE TRIGGER \"nein_%1_%2\" BEFORE %2 ON \"%1\" BEGIN SELECT RAISE(ABORT, "
                                          "'abgewiesen'); END")
                               .arg(QLatin1String(t), QLatin1String(e)));
        }
    if (engine() == Engine::Postgres) {
        sql.append(QStringLiteral("CREATE FUNCTION nein() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                                  "'abgewiesen'; END $$"));
        // Among the guarded tables are pers and auftkopf. With no line changed the save must
        // therefore leave out not only the line tables but also the balance and the order's
        // status.
        for (const char *t : {"auftpers", "auftfuma", "auftarti", "zeitwert", "pers", "artibest", "arti", "auftkopf"})
            sql.append(QStringLiteral("CREATE TRIGGER nein BEFORE INSERT OR UPDATE OR DELETE ON \"%1\" FOR EACH ROW "
                                      "EXECUTE FUNCTION nein()")
                           .arg(QLatin1String(t)));
    }
    andere(sql);
    // The changed text gives the disposition row something visible to write, so the test proves
    // that the save really ran and did not simply stop early.
    VZ_ASSERT_OK(entwurf->kopfStagen({}, R({{"text", "geändert"}})));
    const Schreibergebnis r = schreiben();
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    // The calculated totals come from the unchanged lines: 2 x 10 = 20 for staff, 50 for the
    // vehicle and 5 x 2 = 10 for material. The draft has no lines for the 120 and the 30, so these
    // are carried over from the stored row.
    EXPECT_EQ(zeilenText("SELECT auftstatus, eperskostbg, efuhrkostbg, ematkostbg, efeskostbg, efrekostbg, text FROM "
                         "{auftdisp}"),
              QStringList{QStringLiteral("5|20|50|10|120|30|geändert")})
        << "the stored fixed-price and outside-invoice totals stay";
    // 20 + 50 + 10 + 120 + 30 = 230, with the surcharge and machine totals at 0, replaces the
    // stored 190.
    EXPECT_EQ(zeilenText("SELECT ebrutto FROM {fumakost}"), QStringList{QStringLiteral("230")})
        << "the ledger row holds the sum of the seven totals";
    EXPECT_EQ(zeilenText("SELECT planstatus FROM {auftplan}"), QStringList{QStringLiteral("1")}) << "the plan question was not answered yes";
}

// Brings changed, new, deleted and untouched lines together in one save. Stock, totals, ledger row
// and line numbers then depend on the states being handled side by side.
TEST_P(Dispositionsschreiber, ZeilenJedenZustandsAufEinerGespeichertenDisposition)
{
    laden("A2", 1);
    // staff line changed, a second person new, vehicle deleted, material 5 -> 3
    // and a new free line, the stored booking's time value changed
    VZ_ASSERT_OK(entwurf->aendern(Staging::Pers, satz(Staging::Pers, "pers_nr", "P1"), R({{"anzstd", 3.0}})));
    // P2 adds 1 x 20 to the 3 x 10 of P1, which gives the staff total of 50. P2 is also newly
    // booked and therefore gets a recalculated balance.
    ASSERT_TRUE(entwurf->hinzufuegen(Staging::Pers, R({{"pers_nr", "P2"}, {"anzstd", 1.0}, {"estdsatz", 20.0}})).ok());
    VZ_ASSERT_OK(entwurf->loeschen(Staging::Fuma, satz(Staging::Fuma, "fuma_nr", "LKW1")));
    VZ_ASSERT_OK(entwurf->aendern(Staging::Arti, satz(Staging::Arti, "arti_nr", "X"), R({{"liefermenge", 3.0}})));
    ASSERT_TRUE(entwurf->hinzufuegen(Staging::Arti, R({{"bez", "Sand"}, {"liefermenge", 2.0}, {"eeinzelpreis", 1.5},
                                                       {"artiart", 1}}))
                    .ok());
    VZ_ASSERT_OK(entwurf->aendern(Staging::Zeitwert, satz(Staging::Zeitwert, "zkto_nr", "0100"), R({{"wert", 180.0}})));
    // The head is staged although no field changes; the saves of loaded drafts in these tests are
    // all preceded by such a call.
    VZ_ASSERT_OK(entwurf->kopfStagen({}, {}));
    Schreiboptionen o = optionen();
    {
        auto w = entwurf->werte();
        ASSERT_TRUE(w.ok());
        // The question is put to a separate writer before anything is saved. Asking reads only the
        // values and the stored plan, and the answer goes into the options of the real save.
        vz::buch::Dispositionsschreiber frage(sitzung->shared_from_this());
        EXPECT_TRUE(frage.planFrage(*w, o)) << "the planned job is open: the form asks first";
    }
    o.planErledigen = true;
    const Schreibergebnis r = schreiben(o);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(zeilenText("SELECT pers_nr, anzstd FROM {auftpers} ORDER BY pers_nr"),
              (QStringList{QStringLiteral("P1|3"), QStringLiteral("P2|1")}));
    EXPECT_TRUE(zeilenText("SELECT fuma_nr FROM {auftfuma}").isEmpty());
    // K1 with number 2 is not part of the draft, yet the new line gets 3: numbering has to look at
    // the stored lines and not only at the staged ones.
    EXPECT_EQ(zeilenText("SELECT lfd_nr, arti_nr, liefermenge, artiart FROM {auftarti} ORDER BY lfd_nr"),
              (QStringList{QStringLiteral("1|X|3|3"), QStringLiteral("2|K1|1|4"), QStringLiteral("3||2|1")}))
        << "the new line numbered after the stored fixed-price line, which stays untouched";
    // A changed line is booked as a full return and a new issue: 10 + 5 - 3 = 12, in the storage
    // place and in the article alike.
    EXPECT_EQ(zeilenText("SELECT bestand FROM {artibest}"), QStringList{QStringLiteral("12")}) << "raised by 5, lowered by 3";
    EXPECT_EQ(zeilenText("SELECT bestand FROM {arti}"), QStringList{QStringLiteral("12")});
    EXPECT_EQ(zeilenText("SELECT wert FROM {zeitwert} WHERE zkto_nr = '0100'"), QStringList{QStringLiteral("180")});
    // Material is 3 x 2 + 2 x 1.50 = 9, and the vehicle total falls to 0 with its deleted line.
    // The ledger row checked next is 50 + 0 + 9 + 120 + 30 = 209.
    EXPECT_EQ(zeilenText("SELECT eperskostbg, efuhrkostbg, ematkostbg, efeskostbg FROM {auftdisp}"),
              QStringList{QStringLiteral("50|0|9|120")});
    EXPECT_EQ(zeilenText("SELECT ebrutto FROM {fumakost}"), QStringList{QStringLiteral("209")});
    EXPECT_EQ(zeilenText("SELECT planstatus FROM {auftplan}"), QStringList{QStringLiteral("9")});
    {
        auto w = entwurf->werte();
        ASSERT_TRUE(w.ok());
        EXPECT_FALSE(schreiber->planFrage(*w, o)) << "done: no question any more";
    }
    // P2 goes from 999 to 0 because no balance value exists for that person; P1 keeps the 30 of
    // the day, since account 0100 does not count towards the balance.
    EXPECT_EQ(zeilenText("SELECT pers_nr, saldo FROM {pers} ORDER BY pers_nr"),
              (QStringList{QStringLiteral("P1|30"), QStringLiteral("P2|0")}));
    // the draft: deleted rows gone, the rest in state 0 with the saved numbers
    auto w = entwurf->werte();
    ASSERT_TRUE(w.ok());
    EXPECT_TRUE(w->fuma.isEmpty());
    // The two lines are X and the new sand line. The fixed-price line stays outside the draft
    // after the save as well.
    ASSERT_EQ(w->arti.size(), 2);
    EXPECT_EQ(w->arti.at(1).zahl("lfd_nr"), 3);
    for (const auto &z : w->pers)
        EXPECT_EQ(z.zustand, 0);
    // the form's main table keeps its position
    EXPECT_EQ(sitzung->cursor(QStringLiteral("auftdisp"))->value(QStringLiteral("auft_nr")).toString().trimmed(),
              QStringLiteral("A2"));
}

// Shows that the three kinds of lines treat a key taken in the meantime differently: a time value
// is written into the existing row, a material line moves to the next free number, and a staff
// line refuses the save.
TEST_P(Dispositionsschreiber, WasEinAndererArbeitsplatzInzwischenSpeicherte)
{
    laden("A2", 1);
    // Staged as new, because the draft was loaded before the other workstation stored a row with
    // the same person, day, account and booking.
    ASSERT_TRUE(entwurf->hinzufuegen(Staging::Zeitwert, R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "0200"},
                                                           {"wert", 45.0},
                                                           {"auft_nr", schluessel("A2", 1).toLatin1().constData()}}))
                    .ok());
    ASSERT_TRUE(entwurf->hinzufuegen(Staging::Arti, R({{"bez", "Kies"}, {"liefermenge", 1.0}, {"artiart", 1}})).ok());
    VZ_ASSERT_OK(entwurf->kopfStagen({}, {}));
    // meanwhile: the same time value and material line 3 stored elsewhere
    zeilen("zeitwert", {R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "0200"}, {"wert", 10.0},
                           {"auft_nr", schluessel("A2", 1).toLatin1().constData()}})});
    zeilen("auftarti", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"lfd_nr", 3}, {"bez", "fremd"}, {"artiart", 1}})});
    const Schreibergebnis r = schreiben();
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(zeilenText("SELECT wert FROM {zeitwert} WHERE zkto_nr = '0200'"), QStringList{QStringLiteral("45")})
        << "the stored row took the value, no second row";
    EXPECT_EQ(zeilenText("SELECT lfd_nr, bez FROM {auftarti} WHERE artiart = 1 ORDER BY lfd_nr"),
              (QStringList{QStringLiteral("3|fremd"), QStringLiteral("4|Kies")}))
        << "the new line moved up past the one stored meanwhile";

    // a new staff line whose key is stored meanwhile is refused
    ASSERT_TRUE(entwurf->hinzufuegen(Staging::Pers, R({{"pers_nr", "P2"}, {"anzstd", 1.0}})).ok());
    VZ_ASSERT_OK(entwurf->kopfStagen({}, {}));
    // The staff line's key consists of order, disposition, person and running number. P2 with
    // number 1 is exactly what the draft is going to insert.
    zeilen("auftpers", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"pers_nr", "P2"}, {"lfd_nr", 1}})});
    // Taken after the foreign row is stored, so that row belongs to the expected state and only
    // the refused save is measured.
    const QStringList vorher = stand();
    const Schreibergebnis r2 = schreiben();
    EXPECT_FALSE(r2.ok);
    EXPECT_EQ(r2.meldung, QStringLiteral("Ein Datensatz mit diesem Schlüssel ist bereits angelegt !"));
    EXPECT_EQ(stand(), vorher);
}

// Lines another program left behind under the next number (their disposition
// deleted there): the new booking's time value takes the stored row's place,
// a staff line under the new line's key refuses the save. The keys under a
// fresh number are sought only when something is stored under it.
TEST_P(Dispositionsschreiber, ZeilenUnterDerNeuenNummerAusEinemAnderenProgramm)
{
    // The row lies under disposition 1 of A1 although no such disposition exists. The save still
    // draws number 1, so the number follows from the stored dispositions and not from leftover
    // lines.
    zeilen("zeitwert", {R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "B"}, {"wert", 10.0},
                           {"auft_nr", schluessel("A1", 1).toLatin1().constData()}})});
    neueDisposition();
    const Schreibergebnis r = schreiben();
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(r.dispNr, 1);
    // The old 10 minutes are replaced by the staged 100 at 3.00 and not added to them.
    EXPECT_EQ(zeilenText("SELECT wert, betrag FROM {zeitwert} WHERE pers_nr = 'P1' AND zkto_nr = 'B' AND auft_nr LIKE 'A1%'"),
              QStringList{QStringLiteral("100|3")})
        << "the stored row took the value, no second row";

    // The first save used number 1, so the next draft will get 2 and its line for P1 meets this
    // row.
    zeilen("auftpers", {R({{"auft_nr", "A1"}, {"disp_nr", 2}, {"pers_nr", "P1"}, {"lfd_nr", 1}})});
    neueDisposition();
    const QStringList vorher = stand();
    const Schreibergebnis r2 = schreiben();
    EXPECT_FALSE(r2.ok);
    EXPECT_EQ(r2.meldung, QStringLiteral("Ein Datensatz mit diesem Schlüssel ist bereits angelegt !"));
    EXPECT_EQ(stand(), vorher);
}

// Closing an order while booking one of its dispositions: the staged order status 3 makes the save
// also close the other open disposition and report the request as finished.
TEST_P(Dispositionsschreiber, AuftragErledigtMitBeidenAnfragestaenden)
{
    zeilen("auftdisp", {R({{"auft_nr", "A1"}, {"disp_nr", 1}, {"dispdat", kTag}, {"auftstatus", 2}}),
                        R({{"auft_nr", "A1"}, {"disp_nr", 2}, {"dispdat", kTag}, {"auftstatus", 2}})});
    // Disposition 2 is the one being edited. Disposition 1 is not in the draft at all, and it is
    // the closing that has to find it in the database.
    laden("A1", 2);
    VZ_ASSERT_OK(entwurf->kopfStagen(R({{"status", 3}}), {}));
    std::vector<int> staende;
    const Schreibergebnis r = schreiben();
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(zeilenText("SELECT status, anzeige, erldat FROM {auftkopf} WHERE auft_nr = 'A1'"),
              QStringList{QStringLiteral("3|9|2026-03-16")});
    // The disposition closed along the way gets status 6 and invoice number -1; the saved one
    // takes the normal booked status 5 and keeps invoice number 0.
    EXPECT_EQ(zeilenText("SELECT disp_nr, auftstatus, rgnr FROM {auftdisp} WHERE auft_nr = 'A1' ORDER BY disp_nr"),
              (QStringList{QStringLiteral("1|6|-1"), QStringLiteral("2|5|0")}))
        << "the other disposition in status 2 is closed, the saved one is booked";
    EXPECT_EQ(zeilenText("SELECT status FROM {auft}"), QStringList{QStringLiteral("7")}) << "state 6, then 7";
}

// The counterpart to the closing above: with the option `plan` the order still goes to 3, but the
// other disposition keeps status 2 and the request stops at 6 where it otherwise reaches 7.
TEST_P(Dispositionsschreiber, DiePlanregeln)
{
    zeilen("auftdisp", {R({{"auft_nr", "A1"}, {"disp_nr", 1}, {"dispdat", kTag}, {"auftstatus", 2}})});
    neueDisposition();
    // The plan and request numbers are staged on purpose although the save must not store them;
    // both columns are expected to be 0 afterwards.
    VZ_ASSERT_OK(entwurf->kopfStagen(R({{"status", 3}}), R({{"plan_nr", 3}, {"anfrage_nr", 77}})));
    Schreiboptionen o = optionen();
    o.plan = true;
    const Schreibergebnis r = schreiben(o);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(zeilenText("SELECT disp_nr, auftstatus, plan_nr, anfrage_nr FROM {auftdisp} WHERE auft_nr = 'A1' ORDER BY disp_nr"),
              (QStringList{QStringLiteral("1|2|0|0"), QStringLiteral("2|5|0|0")}))
        << "plan and request numbers 0; the other disposition stays open";
    EXPECT_EQ(zeilenText("SELECT status FROM {auftkopf} WHERE auft_nr = 'A1'"), QStringList{QStringLiteral("3")});
    EXPECT_EQ(zeilenText("SELECT status FROM {auft}"), QStringList{QStringLiteral("6")}) << "closing reports state 6";
    EXPECT_EQ(zeilenText("SELECT ustc_nr FROM {auftpers} WHERE auft_nr = 'A1'"), QStringList{QStringLiteral("0")})
        << "the staged VAT code";
}

// ---- the options of the other booking forms

// Which totals a save writes, the surcharge total from the slot values and
// the vehicle totals over every line of the disposition.
TEST_P(Dispositionsschreiber, DieGeschriebenenSummen)
{
    using namespace vz::buch::summe;
    // A case changes the options through `setzen` and names the expected totals, in the column
    // order given at `danach`. Totals that the options leave out must show the values stored just
    // before the save.
    struct Fall {
        const char *name;
        std::function<void(Schreiboptionen &)> setzen;
        const char *danach; // eperskostbg|ezuskostbg|efuhrkostbg|emaskostbg|ematkostbg|efeskostbg|efrekostbg
    };
    zeilen("zkto", {R({{"zkto_nr", "EURO"}, {"bez", "Erschwernis"}, {"typ", 4}, {"format1", 4}})});
    // The stored marks 77, 66 and 88 match no calculated amount, so they show which totals were
    // left alone. In the case with fixed prices only, 120 becomes 0, because the draft holds no
    // fixed-price line and the total is calculated from the draft.
    const QList<Fall> faelle = {
        {"wie im Buchungsformular", [](Schreiboptionen &) {}, "30|5.01|60|0|10|120|30"},
        {"nur Personal und Zuschlaege", [](Schreiboptionen &o) { o.summen = Pers | Zus; }, "30|5.01|77|66|88|120|30"},
        {"nur Festpreise", [](Schreiboptionen &o) { o.summen = Fes; }, "20|0|77|66|88|0|30"},
        {"Zuschlaege aus den Slotwerten",
         [](Schreiboptionen &o) {
             // With slot values the surcharge is 42.50: 100 minutes at 3.00 give 5.00 without
             // rounding the hours first, and the value 1250 stands for 12.50, which at 3.00 gives
             // 37.50.
             o.summen = Pers | Zus;
             o.zuschlagAusSlotwerten = true;
         },
         "30|42.5|77|66|88|120|30"},
        {"Fahrzeugsummen ueber alle Zeilen",
         [](Schreiboptionen &o) {
             // The totals now cover the stored lines too, so the machine line BAG1 counts with 25
             // although the draft does not know it. The changed vehicle line counts with its new
             // 60, not with the stored 50.
             o.summen = Fuhr | Mas;
             o.fahrzeugsummenGespeichert = true;
         },
         "20|0|60|25|88|120|30"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The cases run on the same disposition, so totals, surcharges and vehicle lines are put
        // back first. A total written by one case would otherwise pass for an untouched one in the
        // next.
        andere({QStringLiteral("UPDATE \"auftdisp\" SET \"eperskostbg\" = 20, \"efuhrkostbg\" = 77, \"emaskostbg\" = 66, "
                               "\"ematkostbg\" = 88, \"efeskostbg\" = 120, \"ezuskostbg\" = 0"),
                QStringLiteral("DELETE FROM \"zeitwert\" WHERE \"zkto_nr\" = 'EURO' OR (\"zkto_nr\" = 'B' AND "
                               "\"auft_nr\" LIKE 'A2%')"),
                QStringLiteral("DELETE FROM \"auftfuma\" WHERE \"fuma_nr\" = 'BAG1'"),
                QStringLiteral("UPDATE \"auftfuma\" SET \"egesamtbg\" = 50")});
        // Loaded before BAG1 is stored. The order matters, because loading afterwards would bring
        // the machine line into the draft and the difference between the draft's sum and the
        // stored sum would be lost.
        laden("A2", 1);
        // a machine line booked elsewhere, not in the draft
        zeilen("auftfuma", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"fuma_nr", "BAG1"}, {"satzart", "M"}, {"lfd_nr", 1},
                               {"dispdat", kTag}, {"egesamtbg", 25.0}})});
        VZ_ASSERT_OK(entwurf->aendern(Staging::Pers, satz(Staging::Pers, "pers_nr", "P1"), R({{"anzstd", 3.0}})));
        VZ_ASSERT_OK(entwurf->aendern(Staging::Fuma, satz(Staging::Fuma, "fuma_nr", "LKW1"), R({{"egesamtbg", 60.0}})));
        // 100 minutes at 3.00 (1.67 h: 5.01; as a slot value 1.6667 h: 5.00) and 12.50 euros at 3.00
        ASSERT_TRUE(entwurf->hinzufuegen(Staging::Zeitwert,
                                         R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "B"}, {"wert", 100.0},
                                            {"betrag", 3.0}, {"auft_nr", schluessel("A2", 1).toLatin1().constData()}}))
                        .ok());
        // The slot starts with value 0 and amount 0 and so adds nothing in the cases that
        // calculate the surcharge in the ordinary way.
        ASSERT_TRUE(entwurf->hinzufuegen(Staging::Zeitwert,
                                         R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "EURO"}, {"wert", 0.0},
                                            {"betrag", 0.0}, {"auft_nr", schluessel("A2", 1).toLatin1().constData()}}))
                        .ok());
        VZ_ASSERT_OK(entwurf->kopfStagen({}, {}));
        Schreiboptionen o = optionen();
        f.setzen(o);
        if (o.zuschlagAusSlotwerten) // the euro slot only where its value counts
            VZ_ASSERT_OK(entwurf->aendern(Staging::Zeitwert, satz(Staging::Zeitwert, "zkto_nr", "EURO"),
                                          R({{"wert", 1250.0}, {"betrag", 3.0}})));
        const Schreibergebnis r = schreiben(o);
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        EXPECT_EQ(zeilenText("SELECT eperskostbg, ezuskostbg, efuhrkostbg, emaskostbg, ematkostbg, efeskostbg, efrekostbg "
                             "FROM {auftdisp} WHERE auft_nr = 'A2'"),
                  QStringList{QString::fromLatin1(f.danach)});
        // Drops the staged rows before the next case resets the tables under them.
        VZ_ASSERT_OK(entwurf->cursorcreate());
    }
}

// The ledger row by rule: the sum of the seven totals, the difference of the
// share, the order's own vehicle.
TEST_P(Dispositionsschreiber, DieKostenzeileNachRegel)
{
    using Regel = Schreiboptionen::Kostenzeile;
    // A case is described by whether a ledger row exists, by the vehicles on the disposition and
    // on the order, and by the one row expected afterwards.
    struct Fall {
        const char *name;
        Regel regel;
        bool zeileDa;
        const char *dispFahrzeug;
        const char *auftragsFahrzeug;
        const char *danach; // fuma_nr|kz|ebrutto, empty: no row
    };
    // Staff rises from 20 to 3 x 10 = 30. The sum rule writes 30 + 50 + 10 + 120 + 30 = 240; the
    // difference rule moves the stored 190 by 10 to 200. A new row holds the new share of 30
    // alone. The marker M stays when a row is updated, and a new row gets E. When the order names
    // no vehicle, the disposition's vehicle is used, and the amount starts afresh at 30.
    const QList<Fall> faelle = {
        {"Summe", Regel::Summe, true, "LKW1", "", "LKW1|M|240"},
        {"Differenz", Regel::Differenz, true, "LKW1", "", "LKW1|M|200"},
        {"Differenz ohne Fahrzeug", Regel::Differenz, true, "", "", ""},
        {"Differenz, neue Zeile", Regel::Differenz, false, "LKW2", "", "LKW2|E|30"},
        {"Auftragsfahrzeug", Regel::Auftragsfahrzeug, true, "LKW2", "LKW9", "LKW9|M|200"},
        {"Auftragsfahrzeug, neue Zeile", Regel::Auftragsfahrzeug, false, "LKW2", "LKW9", "LKW9|E|30"},
        {"Kostenfahrzeug", Regel::Auftragsfahrzeug, true, "LKW2", "", "LKW2|E|30"},
        {"ohne beide", Regel::Auftragsfahrzeug, true, "", "", ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The staff total has to go back to 20 for each case: the difference is taken against the
        // stored total, and the 30 left by the case before would make it 0.
        andere({QStringLiteral("DELETE FROM \"fumakost\""),
                QStringLiteral("UPDATE \"auftdisp\" SET \"eperskostbg\" = 20"),
                QStringLiteral("UPDATE \"auftkopf\" SET \"fuma_nr\" = '%1', \"satzart\" = 'F' WHERE \"auft_nr\" = 'A2'")
                    .arg(QLatin1String(f.auftragsFahrzeug))});
        if (f.zeileDa)
            zeilen("fumakost", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"datum", kTag}, {"fuma_nr", "LKW1"},
                                   {"satzart", "F"}, {"kz", "M"}, {"ebrutto", 190.0}})});
        laden("A2", 1);
        VZ_ASSERT_OK(entwurf->aendern(Staging::Pers, satz(Staging::Pers, "pers_nr", "P1"), R({{"anzstd", 3.0}})));
        VZ_ASSERT_OK(entwurf->kopfStagen({}, R({{"fuma_nr", f.dispFahrzeug}, {"satzart", "F"}})));
        Schreiboptionen o = optionen();
        o.kostenzeile = f.regel;
        // The sum rule runs with the default totals. The other rules write only staff and
        // surcharge, which makes the difference the change in these two.
        if (f.regel != Regel::Summe)
            o.summen = vz::buch::summe::Pers | vz::buch::summe::Zus;
        const Schreibergebnis r = schreiben(o);
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        // The first character decides: an empty expectation means that no row may be left, not a
        // row with empty fields.
        EXPECT_EQ(zeilenText("SELECT fuma_nr, kz, ebrutto FROM {fumakost}"),
                  *f.danach ? QStringList{QString::fromLatin1(f.danach)} : QStringList());
    }
    // the share of other totals than those written (the older entry form: staff alone)
    andere({QStringLiteral("DELETE FROM \"fumakost\""), QStringLiteral("UPDATE \"auftdisp\" SET \"eperskostbg\" = 20")});
    zeilen("fumakost", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"datum", kTag}, {"fuma_nr", "LKW1"}, {"satzart", "F"},
                           {"kz", "E"}, {"ebrutto", 190.0}})});
    laden("A2", 1);
    // Staff becomes 4 x 10 = 40 and the vehicle 80. Both totals are written to the disposition,
    // but only staff is named as the ledger's share, so the vehicle's rise must not appear in the
    // ledger row.
    VZ_ASSERT_OK(entwurf->aendern(Staging::Pers, satz(Staging::Pers, "pers_nr", "P1"), R({{"anzstd", 4.0}})));
    VZ_ASSERT_OK(entwurf->aendern(Staging::Fuma, satz(Staging::Fuma, "fuma_nr", "LKW1"), R({{"egesamtbg", 80.0}})));
    VZ_ASSERT_OK(entwurf->kopfStagen({}, R({{"fuma_nr", "LKW1"}, {"satzart", "F"}})));
    Schreiboptionen o = optionen();
    o.kostenzeile = Regel::Differenz;
    o.summen = vz::buch::summe::Pers | vz::buch::summe::Fuhr;
    o.kostenzeilenAnteil = vz::buch::summe::Pers;
    const Schreibergebnis r = schreiben(o);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(zeilenText("SELECT ebrutto FROM {fumakost}"), QStringList{QStringLiteral("210")}) << "190 - 20 + 40";
    EXPECT_EQ(zeilenText("SELECT eperskostbg, efuhrkostbg FROM {auftdisp}"), QStringList{QStringLiteral("40|80")});
}

// The material booking's ledger row: fuel and oil quantities and the marker.
TEST_P(Dispositionsschreiber, KraftstoffUndOelInDerKostenzeile)
{
    // `kosttyp` is set on article X: 1 books its quantity as fuel, 2 as oil, and 0 as neither.
    struct Fall {
        const char *name;
        int kosttyp;
        bool zeileDa;
        const char *danach; // kz|spritt|oel|ebrutto
    };
    // Line X has quantity 5 at 2.00, so the quantity column shows 5 and the cost is 10. An
    // existing row goes from 190 to 200, a new one starts at 10. The marker becomes V for fuel or
    // oil; without them an existing row keeps E and a new one gets M.
    for (const Fall &f : {Fall{"ohne, Zeile da", 0, true, "E|0|0|200"}, Fall{"Kraftstoff, Zeile da", 1, true, "V|5|0|200"},
                          Fall{"Oel, neue Zeile", 2, false, "V|0|5|10"}, Fall{"ohne, neue Zeile", 0, false, "M|0|0|10"}}) {
        SCOPED_TRACE(f.name);
        // The material total is set back to 0 so that the difference is the full 10 in each case;
        // the case before has stored 10 there.
        andere({QStringLiteral("DELETE FROM \"fumakost\""), QStringLiteral("UPDATE \"auftdisp\" SET \"ematkostbg\" = 0"),
                QStringLiteral("UPDATE \"arti\" SET \"kosttyp\" = %1").arg(f.kosttyp)});
        if (f.zeileDa)
            zeilen("fumakost", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"datum", kTag}, {"fuma_nr", "LKW1"},
                                   {"satzart", "F"}, {"kz", "E"}, {"ebrutto", 190.0}})});
        laden("A2", 1);
        VZ_ASSERT_OK(entwurf->kopfStagen({}, {}));
        Schreiboptionen o = optionen();
        o.summen = vz::buch::summe::Mat;
        o.kostenzeile = Schreiboptionen::Kostenzeile::Differenz;
        o.kraftstoffUndOel = true;
        const Schreibergebnis r = schreiben(o);
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        EXPECT_EQ(zeilenText("SELECT kz, spritt, oel, ebrutto FROM {fumakost}"), QStringList{QString::fromLatin1(f.danach)});
    }
}

// Further fields of the disposition, of new staff lines and of changed vehicle
// lines, and the planned job closed without the question.
TEST_P(Dispositionsschreiber, WeitereFelderUndDieEigenePlanung)
{
    struct Fall {
        const char *name;
        bool optionen;
        const char *disp; // dispanzstd|zkto_nraar
        const char *mitStempel;
        const char *plaene;
    };
    // Both cases stage the same fields. Without the options they are dropped at the save, with
    // them they are stored. The pair of plan states shows that only plan 5, which the disposition
    // names, is closed while plan 6 stays open.
    for (const Fall &f : {Fall{"wie im Buchungsformular", false, "0|", "0", "1|1"},
                          Fall{"mit den Optionen", true, "7.5|0100", "1", "9|1"}}) {
        SCOPED_TRACE(f.name);
        // Removing the earlier disposition of A1 makes the queries below see the row of the
        // current case only, as they select by order without a number.
        andere({QStringLiteral("DELETE FROM \"auftdisp\" WHERE \"auft_nr\" = 'A1'"),
                QStringLiteral("DELETE FROM \"auftpers\" WHERE \"auft_nr\" = 'A1'"),
                QStringLiteral("DELETE FROM \"auftplan\" WHERE \"auft_nr\" = 'A1'")});
        zeilen("auftplan", {R({{"auft_nr", "A1"}, {"plan_nr", 5}, {"planstatus", 1}}),
                            R({{"auft_nr", "A1"}, {"plan_nr", 6}, {"planstatus", 1}})});
        neueDisposition();
        VZ_ASSERT_OK(entwurf->kopfStagen({}, R({{"plan_nr", 5}, {"dispanzstd", 7.5}, {"zkto_nraar", "0100"}})));
        VZ_ASSERT_OK(entwurf->aendern(Staging::Pers, satz(Staging::Pers, "pers_nr", "P1"),
                                      RowValues{{QStringLiteral("ts"), QDateTime(kTag, QTime(7, 0))}}));
        Schreiboptionen o = optionen();
        if (f.optionen) {
            // The name is given with a capital letter here and staged as "zkto_nraar" above; the
            // value still arrives, so field names are matched without regard to case.
            o.dispFelder = {QStringLiteral("dispanzstd"), QStringLiteral("zkto_nrAar")};
            o.persFelder = {QStringLiteral("ts")};
            o.planSchliessen = true;
        }
        auto w = entwurf->werte();
        ASSERT_TRUE(w.ok());
        // A new disposition does not raise the plan question, even though it names an open plan
        // and, in the first case, does not close it by option either.
        EXPECT_FALSE(vz::buch::Dispositionsschreiber(sitzung->shared_from_this()).planFrage(*w, o));
        const Schreibergebnis r = schreiben(o);
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        EXPECT_EQ(zeilenText("SELECT dispanzstd, zkto_nraar FROM {auftdisp} WHERE auft_nr = 'A1'"),
                  QStringList{QString::fromLatin1(f.disp)});
        EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftpers} WHERE auft_nr = 'A1' AND ts IS NOT NULL"),
                  QStringList{QString::fromLatin1(f.mitStempel)});
        EXPECT_EQ(zeilenText("SELECT planstatus FROM {auftplan} WHERE auft_nr = 'A1' ORDER BY plan_nr").join(u'|'),
                  QString::fromLatin1(f.plaene));

        // a changed vehicle line's standby amount
        laden("A2", 1);
        // The standby amount is changed in the draft in both cases but reaches the stored line
        // only when it is listed in fumaFelder; otherwise the stored 0 stays.
        VZ_ASSERT_OK(entwurf->aendern(Staging::Fuma, satz(Staging::Fuma, "fuma_nr", "LKW1"), R({{"ebereitsatz", 7.0}})));
        VZ_ASSERT_OK(entwurf->kopfStagen({}, {}));
        Schreiboptionen o2 = optionen();
        if (f.optionen)
            o2.fumaFelder = {QStringLiteral("ebereitsatz")};
        const Schreibergebnis r2 = schreiben(o2);
        ASSERT_TRUE(r2.ok) << r2.meldung.toStdString();
        EXPECT_EQ(zeilenText("SELECT ebereitsatz FROM {auftfuma} WHERE fuma_nr = 'LKW1'"),
                  QStringList{f.optionen ? QStringLiteral("7") : QStringLiteral("0")});
        VZ_ASSERT_OK(entwurf->cursorcreate());
    }
}

// Closing the order: its dates and, as an option, every plan of the order.
TEST_P(Dispositionsschreiber, DerAbschlussNachRegel)
{
    using Datum = Schreiboptionen::Abschlussdatum;
    struct Fall {
        const char *name;
        Datum datum;
        bool plaene;
        const char *erledigt; // erldat|rgdat of the other disposition|fertigdat of the request
        const char *planstatus;
    };
    // Two days after the booking day, so that the 16th in a result means the booking day and the
    // 18th means today.
    const QDate heute = kTag.addDays(2);
    // By default the order's and the other disposition's dates follow the booking day while the
    // request gets today. The other two settings use one day for all three. The two plans start in
    // different states, 1 and 2, and the option takes both to 9.
    const QList<Fall> faelle = {
        {"wie im Buchungsformular", Datum::Gemischt, false, "2026-03-16|2026-03-16|2026-03-18", "1|2"},
        {"am Buchungstag mit Planungen", Datum::Buchungstag, true, "2026-03-16|2026-03-16|2026-03-16", "9|9"},
        {"heute mit Planungen", Datum::Heute, true, "2026-03-18|2026-03-18|2026-03-18", "9|9"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // A closed order would start the next case with status 3 and its dates filled, so status,
        // dates, lines and time values are put back. The disposition numbers then begin again as
        // well.
        andere({QStringLiteral("DELETE FROM \"auftdisp\" WHERE \"auft_nr\" = 'A1'"), QStringLiteral("DELETE FROM \"auftplan\""),
                QStringLiteral("DELETE FROM \"auftpers\" WHERE \"auft_nr\" = 'A1'"),
                QStringLiteral("DELETE FROM \"zeitwert\" WHERE \"auft_nr\" LIKE 'A1%'"),
                QStringLiteral("UPDATE \"auftkopf\" SET \"status\" = 1, \"erldat\" = NULL WHERE \"auft_nr\" = 'A1'"),
                QStringLiteral("UPDATE \"auft\" SET \"status\" = 5, \"fertigdat\" = NULL")});
        // This disposition in status 2 is the one the closing takes along; its rgdat is the second
        // of the three dates compared. The new booking gets number 2.
        zeilen("auftdisp", {R({{"auft_nr", "A1"}, {"disp_nr", 1}, {"dispdat", kTag}, {"auftstatus", 2}})});
        zeilen("auftplan", {R({{"auft_nr", "A1"}, {"plan_nr", 1}, {"planstatus", 1}}),
                            R({{"auft_nr", "A1"}, {"plan_nr", 2}, {"planstatus", 2}})});
        neueDisposition();
        VZ_ASSERT_OK(entwurf->kopfStagen(R({{"status", 3}}), {}));
        Schreiboptionen o = optionen();
        o.heute = heute;
        o.abschlussdatum = f.datum;
        o.abschlussMitPlaenen = f.plaene;
        const Schreibergebnis r = schreiben(o);
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        // Each query gives one row, and joining the list turns it into plain text, so the three
        // dates can be compared in one string.
        const QString erl = zeilenText("SELECT erldat FROM {auftkopf} WHERE auft_nr = 'A1'").join(QString());
        const QString rg = zeilenText("SELECT rgdat FROM {auftdisp} WHERE auft_nr = 'A1' AND disp_nr = 1").join(QString());
        const QString fertig = zeilenText("SELECT fertigdat FROM {auft}").join(QString());
        EXPECT_EQ(erl + u'|' + rg + u'|' + fertig, QString::fromLatin1(f.erledigt));
        EXPECT_EQ(zeilenText("SELECT planstatus FROM {auftplan} ORDER BY plan_nr").join(u'|'),
                  QString::fromLatin1(f.planstatus));
        EXPECT_EQ(zeilenText("SELECT status FROM {auft}"), QStringList{QStringLiteral("7")});
    }
}

// The lines of the replaced kinds written anew, numbered from 1; stock given
// back and issued once per save; rent with kind 5 both ways; lines of other
// kinds untouched.
TEST_P(Dispositionsschreiber, ErsetzteZeilenUndMiete)
{
    // Both cases run the same lines. Only the rent flag differs, and with it the status of the
    // disposition, the flag on the lines and the value issued in the year.
    struct Fall {
        const char *name;
        bool miete;
    };
    for (const Fall &f : {Fall{"Material", false}, Fall{"Miete", true}}) {
        SCOPED_TRACE(f.name);
        andere({QStringLiteral("DELETE FROM \"auftarti\""), QStringLiteral("UPDATE \"artibest\" SET \"bestand\" = 10"),
                QStringLiteral("UPDATE \"arti\" SET \"bestand\" = 10, \"mgabjahr\" = 0, \"ebgabjahr\" = 0")});
        // Only the fixed-price line is stored. Its kind 4 is not among the replaced kinds, so it
        // keeps number 1 and the new lines begin at 2.
        zeilen("auftarti", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"lfd_nr", 1}, {"dispdat", kTag}, {"arti_nr", "K1"},
                               {"liefermenge", 1.0}, {"eeinzelpreis", 120.0}, {"artiart", 4}})});
        laden("A2", 1);
        ASSERT_TRUE(entwurf->hinzufuegen(Staging::Arti, R({{"arti_nr", "X"}, {"lort_nr", "L1"}, {"liefermenge", 3.0},
                                                           {"eeinzelpreis", 2.0}, {"artiart", 3},
                                                           {"liefbw_nr", 17}, {"liefbw_pos", 2}}))
                        .ok());
        ASSERT_TRUE(entwurf->hinzufuegen(Staging::Arti, R({{"bez", "Sand"}, {"liefermenge", 2.0}, {"eeinzelpreis", 1.5},
                                                           {"artiart", 1}}))
                        .ok());
        VZ_ASSERT_OK(entwurf->kopfStagen({}, {}));
        Schreiboptionen o = optionen();
        // With these kinds replaced, the save removes the stored lines of kinds 1 to 3 and writes
        // the draft's lines in their place, whether they were changed or not.
        o.ersetzteArten = {1, 2, 3};
        o.summen = vz::buch::summe::Mat;
        o.miete = f.miete;
        // The second round checks that writing anew is repeatable: the 3 pieces issued in round
        // one are given back before 3 are issued again, so the stock stays at 10 - 3 = 7 and does
        // not fall to 4.
        for (int runde = 1; runde <= 2; ++runde) { // the second save without changes
            SCOPED_TRACE(runde);
            const Schreibergebnis r = schreiben(o);
            ASSERT_TRUE(r.ok) << r.meldung.toStdString();
            const int m = f.miete ? 1 : 0;
            EXPECT_EQ(zeilenText("SELECT lfd_nr, arti_nr, liefermenge, artiart, CASE WHEN miete THEN 1 ELSE 0 END FROM "
                                 "{auftarti} ORDER BY lfd_nr"),
                      (QStringList{QStringLiteral("1|K1|1|4|0"), QStringLiteral("2|X|3|3|%1").arg(m),
                                   QStringLiteral("3||2|1|%1").arg(m)}))
                << "numbered past the fixed-price line, which stays";
            EXPECT_EQ(zeilenText("SELECT bestand FROM {artibest}"), QStringList{QStringLiteral("7")})
                << "the stored 0 given back and 3 issued, again and again";
            // An ordinary issue adds 3 x 2 = 6 to the year's issued value, and round two takes 6
            // back before adding 6.
            EXPECT_EQ(zeilenText("SELECT ebgabjahr FROM {arti}"), QStringList{f.miete ? QStringLiteral("0") : QStringLiteral("6")})
                << "a rent issue and its return move no issued value";
            EXPECT_EQ(zeilenText("SELECT liefbw_nr, liefbw_pos FROM {auftarti} WHERE arti_nr = 'X'"),
                      QStringList{QStringLiteral("17|2")}) << "the delivery-note link";
            // The material total is 3 x 2 + 2 x 1.50 = 9 in both cases, while a rent save gives
            // the disposition status 4 and an ordinary one 5.
            EXPECT_EQ(zeilenText("SELECT auftstatus, ematkostbg, CASE WHEN miete THEN 1 ELSE 0 END FROM {auftdisp} "
                                 "WHERE auft_nr = 'A2'"),
                      QStringList{QStringLiteral("%1|9|%2").arg(f.miete ? 4 : 5).arg(m)});
            auto w = entwurf->werte();
            ASSERT_TRUE(w.ok());
            ASSERT_EQ(w->arti.size(), 2);
            EXPECT_EQ(w->arti.at(0).zahl("lfd_nr"), 2) << "the draft carries the numbers the save gave";
            // Prepares the head for the next save in the loop.
            VZ_ASSERT_OK(entwurf->kopfStagen({}, {}));
        }
        // the stored material line removed from the list
        laden("A2", 1);
        // The deleted line returns its 3 pieces, which brings the stock back to 10, and the sand
        // line moves up from number 3 to 2 because the numbers are given again.
        VZ_ASSERT_OK(entwurf->loeschen(Staging::Arti, satz(Staging::Arti, "arti_nr", "X")));
        VZ_ASSERT_OK(entwurf->kopfStagen({}, {}));
        const Schreibergebnis r = schreiben(o);
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        EXPECT_EQ(zeilenText("SELECT lfd_nr, artiart FROM {auftarti} ORDER BY lfd_nr"),
                  (QStringList{QStringLiteral("1|4"), QStringLiteral("2|1")}));
        EXPECT_EQ(zeilenText("SELECT bestand FROM {artibest}"), QStringList{QStringLiteral("10")});
        VZ_ASSERT_OK(entwurf->cursorcreate());
    }
    // a rent booking may lie ahead of today
    neueDisposition();
    // Three days ahead is refused for an ordinary new booking, see
    // EinNeuesDatumWirdErneutGeprueft; with the rent option the same kind of date passes.
    VZ_ASSERT_OK(entwurf->kopfStagen({}, R({{"dispdat", kTag.addDays(3)}})));
    Schreiboptionen o = optionen();
    o.miete = true;
    EXPECT_TRUE(schreiben(o).ok);
}

// The fixed-price save: its two kinds replaced, the fixed-price total alone,
// the ledger row moved by its difference, the pass taken back by the business
// year's end.
TEST_P(Dispositionsschreiber, DieFestpreisregeln)
{
    struct Fall {
        const char *name;
        QDate jahresende;
        const char *zaehler; // dgerledigt|dgerlneu
    };
    // The year's end is compared with the booking day. If the end is that day, the booking still
    // belongs to the year and dgerledigt falls from 3 to 2; if it was the day before, dgerlneu
    // falls from 1 to 0 instead.
    for (const Fall &f : {Fall{"im Geschaeftsjahr", kTag, "2|1"}, Fall{"nach dem Jahresende", kTag.addDays(-1), "3|0"}}) {
        SCOPED_TRACE(f.name);
        // The second case has to start from the same amounts: a fixed-price total of 120, a ledger
        // amount of 190 and the catalogue number on the disposition, which the save before has
        // cleared.
        andere({QStringLiteral("DELETE FROM \"karb\""), QStringLiteral("DELETE FROM \"auftarti\" WHERE \"artiart\" >= 4"),
                QStringLiteral("UPDATE \"auftdisp\" SET \"efeskostbg\" = 120, \"karb_nr\" = 'KAT1'"),
                QStringLiteral("UPDATE \"fumakost\" SET \"ebrutto\" = 190"),
                QStringLiteral("UPDATE \"info\" SET \"jaabdatum\" = '%1'").arg(f.jahresende.toString(Qt::ISODate))});
        zeilen("karb", {R({{"karb_nr", "KAT1"}, {"dgerledigt", 3}, {"dgerlneu", 1}})});
        zeilen("auftarti", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"lfd_nr", 2}, {"dispdat", kTag}, {"arti_nr", "KAT1"},
                               {"liefermenge", 1.0}, {"eeinzelpreis", 120.0}, {"artiart", 4}})});
        laden("A2", 1);
        // The new lines cost 2 x 50 + 1 x 30 = 130, and this becomes the fixed-price total.
        ASSERT_TRUE(entwurf->hinzufuegen(Staging::Arti, R({{"arti_nr", "KAT2"}, {"liefermenge", 2.0}, {"eeinzelpreis", 50.0},
                                                           {"artiart", 4}, {"pos", "01.02"}, {"poskey", 7}}))
                        .ok());
        ASSERT_TRUE(entwurf->hinzufuegen(Staging::Arti, R({{"bez", "Angebot"}, {"liefermenge", 1.0}, {"eeinzelpreis", 30.0},
                                                           {"artiart", 5}, {"angekopf_nr", 4}, {"angedisp_nr", 12}}))
                        .ok());
        VZ_ASSERT_OK(entwurf->kopfStagen({}, {}));
        Schreiboptionen o = optionen();
        // Only kinds 4 and 5 are replaced, so the stored KAT1 line goes without having been
        // deleted in the draft, while material line X keeps number 1 and its stock.
        o.ersetzteArten = {4, 5};
        o.summen = vz::buch::summe::Fes;
        o.kostenzeile = Schreiboptionen::Kostenzeile::Differenz;
        o.karbZurueck = QStringLiteral("KAT1");
        const Schreibergebnis r = schreiben(o);
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        EXPECT_EQ(zeilenText("SELECT lfd_nr, arti_nr, artiart FROM {auftarti} ORDER BY lfd_nr"),
                  (QStringList{QStringLiteral("1|X|3"), QStringLiteral("2|KAT2|4"), QStringLiteral("3||5")}))
            << "the stored fixed-price line replaced, the material line kept";
        EXPECT_EQ(zeilenText("SELECT pos, poskey FROM {auftarti} WHERE artiart = 4"), QStringList{QStringLiteral("01.02|7")});
        EXPECT_EQ(zeilenText("SELECT angekopf_nr, angedisp_nr FROM {auftarti} WHERE artiart = 5"),
                  QStringList{QStringLiteral("4|12")});
        EXPECT_EQ(zeilenText("SELECT bestand FROM {artibest}"), QStringList{QStringLiteral("10")}) << "no stock moves";
        // The staff total stays at the stored 0 although a staff line worth 20 exists, because
        // only the fixed-price total is written. The catalogue number is emptied along with the
        // pass that was taken back.
        EXPECT_EQ(zeilenText("SELECT efeskostbg, eperskostbg, karb_nr FROM {auftdisp} WHERE auft_nr = 'A2'"),
                  QStringList{QStringLiteral("130|0|")});
        EXPECT_EQ(zeilenText("SELECT ebrutto FROM {fumakost}"), QStringList{QStringLiteral("200")}) << "190 - 120 + 130";
        EXPECT_EQ(zeilenText("SELECT dgerledigt, dgerlneu FROM {karb}"), QStringList{QString::fromLatin1(f.zaehler)});
        VZ_ASSERT_OK(entwurf->cursorcreate());
    }
}

// The options that write further tables (the plans, the catalogue's pass,
// the replaced lines with their stock) are all or nothing: a failure between
// two tables leaves every table as it was, the retry writes once.
TEST_P(Dispositionsschreiber, DieOptionenAllesOderNichts)
{
    zeilen("auftplan", {R({{"auft_nr", "A1"}, {"plan_nr", 1}, {"planstatus", 1}})});
    zeilen("karb", {R({{"karb_nr", "KAT1"}, {"dgerledigt", 3}})});
    // Extends the common snapshot by what these options write in addition: plan states with their
    // numbers, the catalogue's counter and the order's closing date.
    const auto stand2 = [this] {
        return stand() + zeilenText("SELECT auft_nr, plan_nr, planstatus FROM {auftplan} ORDER BY auft_nr, plan_nr")
               + zeilenText("SELECT dgerledigt FROM {karb}") + zeilenText("SELECT auft_nr, erldat FROM {auftkopf}");
    };
    neueDisposition();
    // Status 3 closes the order, which is what brings the option for closing the plans into play.
    VZ_ASSERT_OK(entwurf->kopfStagen(R({{"status", 3}}), {}));
    ASSERT_TRUE(entwurf->hinzufuegen(Staging::Arti, R({{"arti_nr", "X"}, {"lort_nr", "L1"}, {"liefermenge", 4.0},
                                                       {"eeinzelpreis", 2.0}, {"artiart", 3}}))
                    .ok());
    Schreiboptionen o = optionen();
    o.abschlussdatum = Schreiboptionen::Abschlussdatum::Buchungstag;
    o.abschlussMitPlaenen = true;
    o.ersetzteArten = {1, 2, 3};
    o.karbZurueck = QStringLiteral("KAT1");
    o.kostenzeile = Schreiboptionen::Kostenzeile::Differenz;
    const QStringList vorher = stand2();
    // At its first call the hook inserts a disposition under the next number, the one the save is
    // about to use, so the save fails on a duplicate key after a table was already written. The
    // insert runs in the same session and so disappears with the rollback. The shared flag limits
    // it to one call, however often the hook is copied.
    setTestHook([this, einmal = std::make_shared<bool>(true)](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && *einmal) {
            *einmal = false;
            (void)sitzung->execute(Query(QStringLiteral(
                "INSERT INTO {auftdisp} (\"auft_nr\", \"disp_nr\") SELECT 'A1', COALESCE(MAX(\"disp_nr\"), 0) + 1 FROM "
                "{auftdisp} WHERE \"auft_nr\" = 'A1'")));
        }
    });
    const Schreibergebnis r = schreiben(o);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.meldung, QStringLiteral("Ein Datensatz mit diesem Schlüssel ist bereits angelegt !"));
    // Cleared before the retry, which has to run undisturbed.
    setTestHook({});
    EXPECT_EQ(stand2(), vorher) << "plans, pass, stock and order as they were";
    // The same draft and the same options go in again. Counter 3 - 1 = 2 and stock 10 - 4 = 6 show
    // that the failed attempt left no partial effect behind.
    const Schreibergebnis ok = schreiben(o);
    ASSERT_TRUE(ok.ok) << ok.meldung.toStdString();
    EXPECT_EQ(zeilenText("SELECT planstatus FROM {auftplan} WHERE auft_nr = 'A1'"), QStringList{QStringLiteral("9")});
    EXPECT_EQ(zeilenText("SELECT dgerledigt FROM {karb}"), QStringList{QStringLiteral("2")}) << "taken back once";
    EXPECT_EQ(zeilenText("SELECT bestand FROM {artibest}"), QStringList{QStringLiteral("6")}) << "issued once";
    EXPECT_EQ(zeilenText("SELECT status, erldat FROM {auftkopf} WHERE auft_nr = 'A1'"),
              QStringList{QStringLiteral("3|2026-03-16")});
}

// A caller's outer level committing several writer calls together (a tour,
// a team over several days): the numbers drawn earlier in it count, the
// request's web row follows the outermost commit, and a refusal in a later
// call rolls back everything when the caller rolls its level back.
TEST_P(Dispositionsschreiber, EineAeussereEbeneUeberMehrereAufrufe)
{
    // Created before the outer level is opened, so its working cursors already exist when the
    // transaction starts.
    schreiber = std::make_unique<vz::buch::Dispositionsschreiber>(sitzung->shared_from_this());
    env.set(QStringLiteral("webauftrag"), QStringLiteral("1"));
    // No web database is reachable under this name. The test needs only the short notice that
    // appears when the request's row is due to be sent, and it counts these notices.
    env.set(QStringLiteral("odbcweb"), QStringLiteral("keineWebdatenbank"));
    vz::ui::RecordingTransientText notiz;
    notiz.install();
    const auto webzeilen = [&notiz] {
        int n = 0;
        for (const auto &e : notiz.entries())
            n += e.text.endsWith(QStringLiteral(" wird bearbeitet!")) ? 1 : 0;
        return n;
    };
    // Saves two new dispositions in one outer level. An assertion or `return` in here leaves only
    // the lambda, so the checks after the call still run.
    const auto zweiDispositionen = [&, this](bool zweiteAbgelehnt) {
        // the drafts are staged before the level (working cursors are made outside a transaction)
        QList<vz::buch::Entwurfswerte> werte;
        for (int i = 0; i < 2; ++i) {
            neueDisposition();
            // Five days after `heute` is in the future, so the second call is refused for its date
            // after the first has already succeeded.
            if (i == 1 && zweiteAbgelehnt)
                VZ_ASSERT_OK(entwurf->kopfStagen({}, R({{"dispdat", kTag.addDays(5)}})));
            auto w = entwurf->werte();
            ASSERT_TRUE(w.ok());
            werte.append(*w);
        }
        Transaction aussen(*sitzung);
        VZ_ASSERT_OK(aussen.status());
        QList<int> nummern;
        for (const vz::buch::Entwurfswerte &w : std::as_const(werte)) {
            const Schreibergebnis r = schreiber->schreiben(w, optionen());
            // The writer does not undo the caller's level by itself: the first save is still
            // pending here, and it is the caller's rollback that removes it.
            if (!r.ok) {
                EXPECT_TRUE(zweiteAbgelehnt) << r.meldung.toStdString();
                VZ_ASSERT_OK(aussen.rollback());
                return;
            }
            nummern.append(r.dispNr);
        }
        // Both drafts were staged without a number, and the first disposition is not committed
        // when the second is saved. The writer must therefore count the uncommitted row of its own
        // transaction.
        EXPECT_EQ(nummern, (QList<int>{1, 2})) << "the second call counts the number the first drew";
        EXPECT_EQ(webzeilen(), 0) << "no web row before the outermost commit";
        VZ_ASSERT_OK(aussen.commit());
        // Two saves on the same request lead to one notice, not two.
        EXPECT_EQ(webzeilen(), 1) << "the request's web row after it";
    };
    const QStringList vorher = stand();
    zweiDispositionen(true);
    EXPECT_EQ(stand(), vorher) << "the refusal of the second call took the first back too";
    EXPECT_EQ(webzeilen(), 0) << "nor was the request's web row sent";
    // The good run follows the refused one with the same writer and still gets numbers 1 and 2, so
    // neither numbers nor pending rows of the undone level remain.
    zweiDispositionen(false);
    EXPECT_EQ(zeilenText("SELECT disp_nr FROM {auftdisp} WHERE auft_nr = 'A1' ORDER BY disp_nr"),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftpers} WHERE auft_nr = 'A1'"), QStringList{QStringLiteral("2")});
    EXPECT_EQ(zeilenText("SELECT status FROM {auft}"), QStringList{QStringLiteral("6")});
}

// A refusal at each step leaves every table as it was and the draft as it
// was; the corrected retry writes once.
TEST_P(Dispositionsschreiber, AllesOderNichts)
{
    // `vorher` creates the reason for a refusal and `korrektur` removes it. The corrected state
    // must match the snapshot taken before `vorher`, because the tables are compared only after
    // the correction.
    struct Fall {
        const char *name;
        std::function<void()> vorher;
        QString meldung; // empty: any refusal of the data layer
        std::function<void()> korrektur;
    };
    const auto ablehnenTabelle = [this](const char *t) {
        ablehnen(QString::fromLatin1(t), QStringLiteral("INSERT"));
    };
    const auto triggerWeg = [this] { ablehnenBeenden(); };
    const QList<Fall> faelle = {
        {"Auftrag fehlt", [this] { andere({QStringLiteral("DELETE FROM \"auftkopf\" WHERE \"auft_nr\" = 'A1'")}); },
         QStringLiteral("Der Auftrag konnte nicht gelesen werden!\rDer Speichern-Vorgang wird abgebrochen!"),
         [this] { zeilen("auftkopf", {R({{"auft_nr", "A1"}, {"status", 1}, {"anfrage_nr", 77}, {"user_nr", "U1"}})}); }},
        {"Zeitwert abgewiesen", [&] { ablehnenTabelle("zeitwert"); }, {}, triggerWeg},
        {"Personenzeile abgewiesen", [&] { ablehnenTabelle("auftpers"); }, {}, triggerWeg},
        {"Summe zu gross",
         [this] {
             // 9,999,999 x 99 is close to 990 million, too much for the staff total. This refusal
             // comes from the draft's own values, so the correction changes the draft and not the
             // database.
             VZ_ASSERT_OK(entwurf->aendern(Staging::Pers, satz(Staging::Pers, "pers_nr", "P1"),
                                           R({{"estdsatz", 9999999.0}, {"anzstd", 99.0}})));
         },
         {},
         [this] {
             VZ_ASSERT_OK(entwurf->aendern(Staging::Pers, satz(Staging::Pers, "pers_nr", "P1"),
                                           R({{"estdsatz", 40.0}, {"anzstd", 7.5}})));
         }},
        {"Fehler zwischen zwei Tabellen",
         [this] {
             // after the first table is written another row takes the disposition's key
             setTestHook([this, einmal = std::make_shared<bool>(true)](const char *p) {
                 // The inserted row takes the number the save has just drawn and belongs to the
                 // save's transaction, so the rollback removes it and the retry can use that
                 // number.
                 if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && *einmal) {
                     *einmal = false;
                     (void)sitzung->execute(Query(QStringLiteral(
                         "INSERT INTO {auftdisp} (\"auft_nr\", \"disp_nr\") SELECT 'A1', COALESCE(MAX(\"disp_nr\"), "
                         "0) + 1 FROM {auftdisp} WHERE \"auft_nr\" = 'A1'")));
                 }
             });
         },
         QStringLiteral("Ein Datensatz mit diesem Schlüssel ist bereits angelegt !"), [] { setTestHook({}); }},
    };
    // The cases build on each other: a corrected retry leaves one more disposition on A1, so case
    // one ends with number 1 and case five with number 5.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        neueDisposition();
        ASSERT_TRUE(entwurf->hinzufuegen(Staging::Arti, R({{"arti_nr", "X"}, {"lort_nr", "L1"}, {"liefermenge", 4.0},
                                                           {"eeinzelpreis", 2.0}, {"artiart", 3}}))
                        .ok());
        const QStringList vorher = stand();
        f.vorher();
        // Read after `vorher`, because one case changes the draft itself; the comparison below is
        // between the draft right before the save and right after the refusal.
        auto davor = entwurf->werte();
        ASSERT_TRUE(davor.ok());
        const Schreibergebnis r = schreiben();
        EXPECT_FALSE(r.ok);
        if (!f.meldung.isEmpty())
            EXPECT_EQ(r.meldung, f.meldung);
        else
            EXPECT_FALSE(r.meldung.isEmpty());
        f.korrektur();
        EXPECT_EQ(stand(), vorher) << "every table as it was";
        auto danach = entwurf->werte();
        ASSERT_TRUE(danach.ok());
        // The draft must still count as new and without a number. Had it taken over the number of
        // the failed attempt, the retry would look for a disposition that was never stored.
        EXPECT_TRUE(entwurf->modusNeu);
        EXPECT_EQ(entwurf->maske.nDisp_Nr, 0);
        EXPECT_EQ(danach->zeitwert.size(), davor->zeitwert.size());
        EXPECT_EQ(danach->zeitwert.front().text("auft_nr"), davor->zeitwert.front().text("auft_nr")) << "keys kept";
        // Rows still pending in the form's main table would be written by whatever saves that
        // table next.
        EXPECT_FALSE(sitzung->cursor(QStringLiteral("auftdisp"))->hasChanges());
        // the corrected retry writes once
        const Schreibergebnis ok = schreiben();
        ASSERT_TRUE(ok.ok) << ok.meldung.toStdString();
        // One staff line per disposition means that the count of lines equals the latest number; a
        // line written twice would put the two apart.
        EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftpers} WHERE auft_nr = 'A1'").front().toInt(), ok.dispNr);
        // Four pieces go out per successful save: 6 are left after the first case, 2 after the
        // second. The stock may fall below zero, and it ends at 10 - 4 x 5 = -10.
        EXPECT_EQ(zeilenText("SELECT bestand FROM {artibest}").front().toDouble(), 10 - 4 * ok.dispNr);
        EXPECT_EQ(zeilenText("SELECT status FROM {auft}"), QStringList{QStringLiteral("6")});
        // next case: the order and request as at the start
        andere({QStringLiteral("UPDATE \"auftkopf\" SET \"status\" = 1 WHERE \"auft_nr\" = 'A1'"),
                QStringLiteral("UPDATE \"auft\" SET \"status\" = 5")});
    }
}

TEST_P(Dispositionsschreiber, EineGeloeschteOderVerschwundeneZeileBrichtAb)
{
    struct Fall {
        Staging teil;
        const char *tabelle;
        const char *meldung;
    };
    // A stored row that the draft wants to change but that no longer exists ends the save. It is
    // not inserted again, and the message names the table concerned.
    for (const Fall &f : {Fall{Staging::Pers, "auftpers", "Der Datensatz konnte in der AUFTPERS nicht gelesen werden"},
                          Fall{Staging::Fuma, "auftfuma", "Der Datensatz konnte in der AUFTFUMA nicht gelesen werden"},
                          Fall{Staging::Arti, "auftarti", "Der Datensatz konnte in der AUFTARTI nicht gelesen werden"},
                          Fall{Staging::Zeitwert, "zeitwert", "Der Datensatz konnte in der ZEITWERT nicht gelesen werden"}}) {
        SCOPED_TRACE(f.tabelle);
        laden("A2", 1);
        Cursor *c = entwurf->cursor(f.teil);
        VZ_ASSERT_OK(c->first());
        // An empty set of values still marks the row as changed, which makes the writer look for
        // its stored counterpart without altering any amount.
        VZ_ASSERT_OK(entwurf->aendern(f.teil, c->recno(), {}));
        VZ_ASSERT_OK(entwurf->kopfStagen({}, {}));
        // another workstation deleted the stored row
        andere({QStringLiteral("CREATE TABLE \"sicherung\" AS SELECT * FROM \"%1\"").arg(QLatin1String(f.tabelle)),
                QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1String(f.tabelle))});
        const QStringList vorher = stand();
        const Schreibergebnis r = schreiben();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.meldung, QString::fromUtf8(f.meldung));
        EXPECT_EQ(stand(), vorher);
        // The saved copy is put back and dropped, so the next kind of line starts with complete
        // tables and can create the copy table under the same name.
        andere({QStringLiteral("INSERT INTO \"%1\" SELECT * FROM \"sicherung\"").arg(QLatin1String(f.tabelle)),
                QStringLiteral("DROP TABLE \"sicherung\"")});
    }
    // the disposition itself gone
    laden("A2", 1);
    VZ_ASSERT_OK(entwurf->kopfStagen({}, {}));
    // The lines are still stored, only the disposition row is gone. The save has to notice this on
    // the head and refuse under the number it was loaded with.
    andere({QStringLiteral("DELETE FROM \"auftdisp\"")});
    const Schreibergebnis r = schreiben();
    EXPECT_EQ(r.meldung, QStringLiteral("Die Disposition 1 konnte nicht gelesen werden!\rDer Speichern-Vorgang wird "
                                        "abgebrochen!"));
}

// Two processes saving new dispositions at once: distinct numbers on the
// shared order, and the person's balance holds the values of both, also when
// they book different orders.
TEST_P(Dispositionsschreiber, ZweiProzesseSpeichernZugleich)
{
    // The children's own orders need stored heads, and neither names a request.
    zeilen("auftkopf", {R({{"auft_nr", "B1"}, {"status", 5}}), R({{"auft_nr", "B2"}, {"status", 5}})});
    vz::test::mtKinderLaufen(QStringLiteral("dispositionen"), 2, engine(), folder());
    // Five saves per process on the shared order give ten rows. A highest number of ten as well
    // means that no number was skipped or given twice.
    EXPECT_EQ(zeilenText("SELECT COUNT(*), MAX(disp_nr) FROM {auftdisp} WHERE auft_nr = 'A1'"),
              QStringList{QStringLiteral("%1|%1").arg(kSpeichernJeKind)})
        << "every save of the shared order its own number";
    // 30 from the fixture plus 10 minutes for each of 2 x 10 saves gives 230. If one process had
    // summed the balance without seeing the other's committed values, the last figure would be
    // lower.
    EXPECT_EQ(zeilenText("SELECT saldo FROM {pers} WHERE pers_nr = 'P1'"),
              QStringList{QString::number(30 + 10 * 2 * kSpeichernJeKind)})
        << "the last save's balance holds the other process's values";
}

// An order closed (or put in work) by another workstation after the form's
// pick: a new disposition is refused under the pick's rule with its message,
// nothing written; without the rule (the batches) it is saved. A stored
// disposition is saved under any rule: the pick refuses only new bookings.
TEST_P(Dispositionsschreiber, EinInzwischenErledigterAuftragNachDerRegelDerAuswahl)
{
    using Wahl = Schreiboptionen::Auftragswahl;
    const QString meldung = QStringLiteral("Dieser Auftrag ist bereits als erledigt gekennzeichnet!");
    // A case pairs the rule of the pick with the status the order has by the time of the save.
    struct Fall {
        Wahl wahl;
        int status;
        bool abgelehnt;
    } const faelle[] = {{Wahl::OhneErledigte, 3, true}, {Wahl::OhneErledigte, 5, false}, {Wahl::NurOffene, 4, true},
                        {Wahl::NurOffene, 5, true},     {Wahl::NurOffene, 2, false},     {Wahl::Alle, 3, false}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::to_string(int(f.wahl)) + " status " + std::to_string(f.status));
        neueDisposition(); // picked while the order was in status 1
        // The draft still holds status 1 from the picking, so a refusal can come only from the
        // status read again at the save.
        andere({QStringLiteral("UPDATE \"auftkopf\" SET \"status\" = %1 WHERE \"auft_nr\" = 'A1'").arg(f.status)});
        const QStringList vorher = stand();
        Schreiboptionen o = optionen();
        o.auftragswahl = f.wahl;
        const Schreibergebnis r = schreiben(o);
        EXPECT_EQ(r.ok, !f.abgelehnt) << r.meldung.toStdString();
        if (f.abgelehnt) {
            EXPECT_EQ(r.meldung, meldung);
            EXPECT_EQ(stand(), vorher) << "nothing written";
        }
    }
    laden("A2", 1);
    VZ_ASSERT_OK(entwurf->kopfStagen({}, {}));
    // The order is closed like the one in the first case, but the draft is a stored disposition,
    // and the same rule lets it through.
    andere({QStringLiteral("UPDATE \"auftkopf\" SET \"status\" = 3 WHERE \"auft_nr\" = 'A2'")});
    Schreiboptionen o = optionen();
    o.auftragswahl = Wahl::OhneErledigte;
    const Schreibergebnis r = schreiben(o);
    EXPECT_TRUE(r.ok) << r.meldung.toStdString();
}

// One workstation closes the order while another saves a new booking it
// picked before: the booking waits for the closing's commit and is refused,
// the order stays closed with no disposition on it.
TEST_P(Dispositionsschreiber, ZweiProzesseSchliessenUndBuchenZugleich)
{
    // The parent does not save anything itself; it hands the children its own database and then
    // looks only at their output and the final tables.
    const QProcessEnvironment e = vz::test::datenbankFuerKinder(QStringLiteral("VAZIDO_ERLEDIGT"), engine(), folder().folder());
    // The filter has to match the prefix given at INSTANTIATE_TEST_SUITE_P at the end and the name
    // of the fixture.
    const QStringList aus =
        vz::test::gleichzeitigLaufen(QStringLiteral("VAZIDO_ERLEDIGT"), 2, QStringLiteral("Engines/Dispositionsschreiber.*"), e);
    // The second text is the writer's refusal. "gebucht" in its place would mean that the booking
    // had read the order's status before the closing was committed.
    EXPECT_EQ(aus, (QStringList{QStringLiteral("geschlossen"),
                                QStringLiteral("Dieser Auftrag ist bereits als erledigt gekennzeichnet!")}))
        << aus.join(u'|').toStdString();
    EXPECT_EQ(zeilenText("SELECT status, anzeige FROM {auftkopf} WHERE auft_nr = 'A1'"), QStringList{QStringLiteral("3|9")});
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftdisp} WHERE auft_nr = 'A1'"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftpers} WHERE auft_nr = 'A1'"), QStringList{QStringLiteral("0")});
}

// The request's web row in the web database (the loopback MariaDB): a save
// refused after the request's feedback sends nothing, nor does one whose
// caller's level rolls back after it; a save that commits sends the request's
// new state once, after its commit.
TEST_P(Dispositionsschreiber, DieWebzeileDerAnfrageFolgtDemCommit)
{
    VAZIDO_REQUIRE_MARIADB();
    // The web table starts with request 77 in status 5, the same state as in the local database,
    // so a changed status there can only have been sent.
    const auto web = vz::test::mariaDbAnfragetabelle({{77, QStringLiteral("A1"), 5}});
    ASSERT_EQ(web.exitCode, 0) << web.output.toStdString();
    env.set(QStringLiteral("webauftrag"), QStringLiteral("1"));
    env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->dsn);
    // Gives the counter and the request's status as one text: "0|5" is the untouched start, "1|6"
    // means that the row was written once. A query without a result gives an empty part and
    // matches neither.
    const auto webStand = [] {
        return vz::test::mariaDbColumn(QStringLiteral("SELECT n FROM zaehler")).value(0) + u'|'
               + vz::test::mariaDbColumn(QStringLiteral("SELECT status FROM auft WHERE anfrage_nr = 77")).value(0);
    };

    neueDisposition();
    // The staff lines are refused, which by then leaves the request's feedback already written in
    // the open transaction.
    ablehnen(QStringLiteral("auftpers"), QStringLiteral("INSERT"));
    EXPECT_FALSE(schreiben().ok);
    EXPECT_EQ(webStand(), QStringLiteral("0|5")) << "refused: nothing sent";
    ablehnenBeenden();

    // The draft survived the refusal as a new disposition, so it can be saved again here without
    // being staged anew. The lambda looks at the web table after the writer's success and before
    // the rollback.
    ASSERT_NO_FATAL_FAILURE(inZurueckgerollterEbeneSchreiben(
        [&] { EXPECT_EQ(webStand(), QStringLiteral("0|5")) << "not while the caller's level is open"; }));
    EXPECT_EQ(webStand(), QStringLiteral("0|5")) << "the caller's level rolled back: nothing sent";

    QString imLevel;
    // Keeps only what the first call sees. The check on `imLevel` afterwards also proves that the
    // hook ran at all, because an empty text would not match.
    setTestHook([&](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && imLevel.isEmpty())
            imLevel = webStand();
    });
    const Schreibergebnis r = schreiben();
    setTestHook({});
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(imLevel, QStringLiteral("0|5")) << "nothing while the save's level is open";
    EXPECT_EQ(webStand(), QStringLiteral("1|6")) << "sent once, after the commit";
    EXPECT_EQ(zeilenText("SELECT status FROM {auft} WHERE anfrage_nr = 77"), QStringList{QStringLiteral("6")});
}

TEST_P(Dispositionsschreiber, EinNeuesDatumWirdErneutGeprueft)
{
    struct Fall {
        QDate datum;
        const char *meldung;
    };
    // The booking period starts on 1 March, so 27 February lies before it, while 17 March lies one
    // day after `heute`.
    env.set(QStringLiteral("BuchungsPeriode"), QDate(2026, 3, 1));
    for (const Fall &f : {Fall{QDate(2026, 2, 27), "Sie können nicht in abgeschlossene Perioden buchen !"},
                          Fall{kTag.addDays(1), "Sie können nicht in die Zukunft buchen !"}}) {
        neueDisposition();
        // The later date replaces the one staged by neueDisposition, but the form value dDispDat
        // still holds the valid booking day. The refusal thus shows that the staged date is the
        // one examined.
        VZ_ASSERT_OK(entwurf->kopfStagen({}, R({{"dispdat", f.datum}})));
        const QStringList vorher = stand();
        const Schreibergebnis r = schreiben();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.meldung, QString::fromUtf8(f.meldung));
        EXPECT_EQ(stand(), vorher);
    }
    // a stored disposition of a closed period keeps its date
    VZ_ASSERT_OK(entwurf->cursorfuellen(QStringLiteral("A2"), 1));
    entwurf->modusNeu = false;
    entwurf->maske.nDisp_Nr = 1;
    // The very date that was refused above for a new disposition is accepted for a stored one.
    VZ_ASSERT_OK(entwurf->kopfStagen({}, R({{"dispdat", QDate(2026, 2, 27)}})));
    EXPECT_TRUE(schreiben().ok);
}

// The VAT code of staff and vehicle lines: none for an order without VAT,
// else the installation's code, with the table rule that makes staff of a
// single order tax free.
TEST_P(Dispositionsschreiber, SteuerNachAuftragKostenartUndTabelle)
{
    struct Fall {
        bool mwst;
        const char *tabelle;
        const char *pers, *fuma;
    };
    env.set(QStringLiteral("mwst"), QStringLiteral("16"));
    // The same setting of 16 leads to three results: an order without VAT gets 0 on both lines, an
    // order with VAT gets 16 on both, and with the table rule switched on staff falls to 0 while
    // the vehicle keeps 16.
    for (const Fall &f : {Fall{false, "0", "0", "0"}, Fall{true, "0", "16", "16"}, Fall{true, "1", "0", "16"}}) {
        SCOPED_TRACE(f.tabelle);
        env.set(QStringLiteral("mwsttabelle"), QString::fromLatin1(f.tabelle));
        // The order itself carries code 0, so the 16 found on the lines comes from the
        // installation's setting. The lines of the previous case are removed because the checks
        // select by order only.
        andere({QStringLiteral("UPDATE \"auftkopf\" SET \"mwst\" = %1, \"ustc_nr\" = '0' WHERE \"auft_nr\" = 'A1'")
                    .arg(f.mwst ? QStringLiteral("TRUE") : QStringLiteral("FALSE")),
                QStringLiteral("DELETE FROM \"auftpers\" WHERE \"auft_nr\" = 'A1'"),
                QStringLiteral("DELETE FROM \"auftfuma\" WHERE \"auft_nr\" = 'A1'")});
        neueDisposition();
        ASSERT_TRUE(entwurf->hinzufuegen(Staging::Fuma, R({{"fuma_nr", "LKW1"}, {"satzart", "F"}})).ok());
        const Schreibergebnis r = schreiben();
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        EXPECT_EQ(zeilenText("SELECT ustc_nr FROM {auftpers} WHERE auft_nr = 'A1'"),
                  QStringList{QString::fromLatin1(f.pers)});
        EXPECT_EQ(zeilenText("SELECT ustc_nr FROM {auftfuma} WHERE auft_nr = 'A1'"),
                  QStringList{QString::fromLatin1(f.fuma)});
    }
}

// The ledger row of the disposition's vehicle: updated, deleted, added or
// nothing.
TEST_P(Dispositionsschreiber, DieKostenzeileDesFahrzeugs)
{
    // The four cases combine whether a ledger row is stored with whether the disposition names a
    // vehicle. What remains depends on the vehicle alone.
    struct Fall {
        const char *name;
        bool zeileDa;
        const char *fahrzeug;
        const char *danach;
    };
    // The amount is the sum of the totals, 20 + 50 + 10 + 120 + 30 = 230. The stored 1.0 shows
    // that an existing row gets the new amount and the new vehicle and does not stay as it was.
    for (const Fall &f : {Fall{"da, mit Fahrzeug", true, "LKW2", "LKW2|E|230"}, Fall{"da, ohne Fahrzeug", true, "", ""},
                          Fall{"fehlt, mit Fahrzeug", false, "LKW2", "LKW2|E|230"},
                          Fall{"fehlt, ohne Fahrzeug", false, "", ""}}) {
        SCOPED_TRACE(f.name);
        andere({QStringLiteral("DELETE FROM \"fumakost\"")});
        if (f.zeileDa)
            zeilen("fumakost", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"datum", kTag}, {"fuma_nr", "LKW1"},
                                   {"satzart", "F"}, {"kz", "E"}, {"ebrutto", 1.0}})});
        laden("A2", 1);
        VZ_ASSERT_OK(entwurf->kopfStagen({}, R({{"fuma_nr", f.fahrzeug}})));
        const Schreibergebnis r = schreiben();
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        const QStringList z = zeilenText("SELECT fuma_nr, kz, ebrutto FROM {fumakost}");
        EXPECT_EQ(z, *f.danach ? QStringList{QString::fromLatin1(f.danach)} : QStringList());
    }
}

// The deleted line was issued with 5 pieces, so both stock figures rise from 10 to 15, and the
// material total falls to 0. The fixed-price line adds nothing to that total.
TEST_P(Dispositionsschreiber, EineGeloeschteMaterialzeileGibtIhrenBestandZurueck)
{
    laden("A2", 1);
    VZ_ASSERT_OK(entwurf->loeschen(Staging::Arti, satz(Staging::Arti, "arti_nr", "X")));
    VZ_ASSERT_OK(entwurf->kopfStagen({}, {}));
    const Schreibergebnis r = schreiben();
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(zeilenText("SELECT arti_nr FROM {auftarti} ORDER BY lfd_nr"), QStringList{QStringLiteral("K1")})
        << "the fixed-price line stays";
    EXPECT_EQ(zeilenText("SELECT bestand FROM {artibest}"), QStringList{QStringLiteral("15")});
    EXPECT_EQ(zeilenText("SELECT bestand FROM {arti}"), QStringList{QStringLiteral("15")});
    EXPECT_EQ(zeilenText("SELECT ematkostbg FROM {auftdisp}"), QStringList{QStringLiteral("0")});
}

// Two lines of one article on one storage place in one save: a stored line
// changed (its quantity taken back, the new one issued) and a new line. Each
// movement counts once in the stock and in the article's running figures.
TEST_P(Dispositionsschreiber, ZweiZeilenEinesArtikelsAufEinemLagerortInEinemSpeichern)
{
    // The four running figures get different start values, so a movement booked in the wrong one
    // would show.
    andere({QStringLiteral("UPDATE \"arti\" SET \"mgzujahr\" = 20, \"ebgzujahr\" = 40, \"mgabjahr\" = 10, "
                           "\"ebgabjahr\" = 30")});
    laden("A2", 1);
    VZ_ASSERT_OK(entwurf->aendern(Staging::Arti, satz(Staging::Arti, "arti_nr", "X"), R({{"liefermenge", 3.0}})));
    ASSERT_TRUE(entwurf->hinzufuegen(Staging::Arti, R({{"arti_nr", "X"}, {"lort_nr", "L1"}, {"liefermenge", 4.0},
                                                       {"eeinzelpreis", 3.0}, {"artiart", 1}}))
                    .ok());
    VZ_ASSERT_OK(entwurf->kopfStagen({}, {}));
    const Schreibergebnis r = schreiben();
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(zeilenText("SELECT lort_nr, arti_nr, bestand FROM {artibest}"), QStringList{QStringLiteral("L1|X|8")})
        << "10 + 5 - 3 - 4";
    // The returned quantity lowers the issued figures and is not counted as a receipt: mgzujahr
    // and ebgzujahr keep 20 and 40. The values follow from 5 x 2 = 10, 3 x 2 = 6 and 4 x 3 = 12.
    EXPECT_EQ(zeilenText("SELECT bestand, mgzujahr, ebgzujahr, mgabjahr, ebgabjahr, abdatum FROM {arti}"),
              QStringList{QStringLiteral("8|20|40|12|38|") + kTag.toString(Qt::ISODate)})
        << "issued: 10 - 5 + 3 + 4 pieces, 30 - 10 + 6 + 12 euros";
}

// A stored rent line changed or deleted in the booking form moves its stock
// back as rent (kind 5), so the year's issued value stays as it was.
TEST_P(Dispositionsschreiber, EineMietzeileGehtAlsMieteZurueck)
{
    struct Fall {
        const char *name;
        bool loeschen;
        const char *bestand;
    };
    // The changed line returns 5 and issues 3, so the stock is 12; the deleted one only returns 5,
    // which gives 15.
    for (const Fall &f : {Fall{"geaendert", false, "12"}, Fall{"geloescht", true, "15"}}) {
        SCOPED_TRACE(f.name);
        // The year's issued value starts at 0, as a rent issue never added to it. A return booked
        // as an ordinary one would take 5 x 2 = 10 off and leave a negative figure.
        andere({QStringLiteral("UPDATE \"auftarti\" SET \"miete\" = TRUE, \"liefermenge\" = 5 WHERE \"arti_nr\" = 'X'"),
                QStringLiteral("UPDATE \"arti\" SET \"bestand\" = 10, \"mgabjahr\" = 5, \"ebgabjahr\" = 0"),
                QStringLiteral("UPDATE \"artibest\" SET \"bestand\" = 10")});
        laden("A2", 1);
        const qint64 x = satz(Staging::Arti, "arti_nr", "X");
        if (f.loeschen)
            VZ_ASSERT_OK(entwurf->loeschen(Staging::Arti, x));
        else
            VZ_ASSERT_OK(entwurf->aendern(Staging::Arti, x, R({{"liefermenge", 3.0}})));
        VZ_ASSERT_OK(entwurf->kopfStagen({}, {}));
        const Schreibergebnis r = schreiben();
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        EXPECT_EQ(zeilenText("SELECT bestand FROM {artibest}"), QStringList{QString::fromLatin1(f.bestand)});
        EXPECT_EQ(zeilenText("SELECT ebgabjahr FROM {arti}"), QStringList{QStringLiteral("0")})
            << "no issued value moves for a rent line";
    }
}

TEST_P(Dispositionsschreiber, EineInzwischenFakturierteDispositionWirdNichtGeschrieben)
{
    laden("A2", 1);
    VZ_ASSERT_OK(entwurf->aendern(Staging::Pers, satz(Staging::Pers, "pers_nr", "P1"), R({{"anzstd", 3.0}})));
    VZ_ASSERT_OK(entwurf->kopfStagen({}, {}));
    // The disposition is invoiced after the draft was loaded, so the staged data still look
    // editable. The writer has to check the stored status 6 before it writes the changed staff
    // line.
    andere({QStringLiteral("UPDATE \"auftdisp\" SET \"auftstatus\" = 6")});
    const QStringList vorher = stand();
    const Schreibergebnis r = schreiben();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.meldung, QStringLiteral("Diese Disposition ist bereits fakturiert und kann nur noch storniert werden !"));
    EXPECT_EQ(stand(), vorher);
}

// The balances of the booked persons: the running balance over both balance
// accounts, whether the person works flexitime that day or not, and the second
// balance when the installation keeps one.
TEST_P(Dispositionsschreiber, SaldenMitUndOhneGleitzeit)
{
    // Names the account for the second balance. With it P1 gets 7 from the value on S2, and P2,
    // who has none there, gets 0.
    env.set(QStringLiteral("zkto_saldo2"), QStringLiteral("S2"));
    zeilen("zpla", {R({{"pers_nr", "P2"}, {"datum", kTag}, {"ztag_nr", "GLEIT"}})});
    // P2's running balance is 40 from three days before plus the 5 staged below, both on GLSALDO.
    // For P1 the 500 of 1 February lies before the open period and is left out, so 30 remains.
    zeilen("zeitwert", {R({{"pers_nr", "P2"}, {"datum", kTag.addDays(-3)}, {"zkto_nr", "GLSALDO"}, {"wert", 40.0}}),
                        R({{"pers_nr", "P1"}, {"datum", kTag.addDays(-3)}, {"zkto_nr", "S2"}, {"wert", 7.0}}),
                        R({{"pers_nr", "P1"}, {"datum", QDate(2026, 2, 1)}, {"zkto_nr", "SALDO"}, {"wert", 500.0}})});
    neueDisposition();
    ASSERT_TRUE(entwurf->hinzufuegen(Staging::Pers, R({{"pers_nr", "P2"}, {"anzstd", 1.0}})).ok());
    ASSERT_TRUE(entwurf->hinzufuegen(Staging::Zeitwert, R({{"pers_nr", "P2"}, {"datum", kTag}, {"zkto_nr", "GLSALDO"},
                                                           {"wert", 5.0}, {"auft_nr", "                              "}}))
                    .ok());
    const Schreibergebnis r = schreiben();
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(zeilenText("SELECT pers_nr, saldo, saldo2 FROM {pers} ORDER BY pers_nr"),
              (QStringList{QStringLiteral("P1|30|7"), QStringLiteral("P2|45|0")}))
        << "from the open period's start, with this save's own value";
}

// The new number lies in the band of the settings; a band used up refuses the
// save with its message and writes nothing.
TEST_P(Dispositionsschreiber, NummernImBand)
{
    env.set(QStringLiteral("vondisp_nr"), QStringLiteral("500"));
    env.set(QStringLiteral("bisdisp_nr"), QStringLiteral("502"));
    // Number 900 is the highest on the order but lies outside the band. Counting on from it would
    // give 901; the first number is expected to be 500.
    zeilen("auftdisp", {R({{"auft_nr", "A1"}, {"disp_nr", 900}, {"dispdat", kTag}})}); // another program's band
    // The band is set to end at 502, but only 500 and 501 are given out; the third draft is
    // already refused.
    for (int erwartet : {500, 501}) {
        neueDisposition();
        const Schreibergebnis r = schreiben();
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        EXPECT_EQ(r.dispNr, erwartet);
    }
    neueDisposition();
    const QStringList vorher = stand();
    const Schreibergebnis r = schreiben();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.meldung.contains(QStringLiteral("keine Dispositionsnummer mehr frei"))) << r.meldung.toStdString();
    EXPECT_EQ(stand(), vorher);
}

// The tour booking's rules, each against the rule it replaces: only the
// staff, vehicle and machine totals; the ledger row on the order's vehicle
// with the staff cost; the order to 2 without request feedback; the tour
// fields; the balance up to the booking date.
TEST_P(Dispositionsschreiber, DieRegelnDerTourbuchung)
{
    // A balance value one day after the booking day. Summing up to the 17th gives 30 + 50 = 80,
    // summing up to the booking day gives 30, so the two runs can be told apart.
    zeilen("zeitwert", {R({{"pers_nr", "P1"}, {"datum", kTag.addDays(1)}, {"zkto_nr", "SALDO"}, {"wert", 50.0}})});
    // Runs the same draft once with the defaults and once with the tour options. The tour number,
    // the hours and the time stamp are staged both times and stored only when the options name
    // them.
    const auto lauf = [&](bool tour) {
        neueDisposition();
        VZ_ASSERT_OK(entwurf->kopfStagen({}, R({{"tour_nr", "T7"}, {"dispanzstd", 7.5}})));
        VZ_ASSERT_OK(entwurf->aendern(Staging::Pers, satz(Staging::Pers, "pers_nr", "P1"),
                                      RowValues{{QStringLiteral("ts"), QDateTime(kTag, QTime(7, 0))}}));
        Schreiboptionen o = optionen();
        o.heute = kTag.addDays(1);
        if (tour) {
            o.summen = vz::buch::summe::Pers | vz::buch::summe::Fuhr | vz::buch::summe::Mas;
            // The ledger row gets its vehicle from the options here. The disposition names none,
            // which is why the first run writes no ledger row.
            o.kostenSatzart = QStringLiteral("F");
            o.kostenFumaNr = QStringLiteral("LKW9");
            // The ledger share is staff alone, 7.5 x 40 = 300, although the vehicle and machine
            // totals are also written to the disposition.
            o.kostenzeilenAnteil = vz::buch::summe::Pers;
            o.tour.auftragDisponieren = true;
            o.dispFelder = {QStringLiteral("tour_nr"), QStringLiteral("dispanzstd")};
            o.persFelder = {QStringLiteral("ts")};
            o.saldenBisBuchungstag = true;
        }
        const Schreibergebnis r = schreiben(o);
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    };
    lauf(false);
    EXPECT_EQ(zeilenText("SELECT eperskostbg, ezuskostbg, tour_nr, dispanzstd FROM {auftdisp} WHERE auft_nr = 'A1'"),
              QStringList{QStringLiteral("300|5.01||0")});
    EXPECT_EQ(zeilenText("SELECT status FROM {auftkopf} WHERE auft_nr = 'A1'"), QStringList{QStringLiteral("4")});
    EXPECT_EQ(zeilenText("SELECT status FROM {auft}"), QStringList{QStringLiteral("6")});
    EXPECT_TRUE(zeilenText("SELECT ts FROM {auftpers} WHERE auft_nr = 'A1' AND ts IS NOT NULL").isEmpty());
    EXPECT_TRUE(zeilenText("SELECT auft_nr FROM {fumakost} WHERE auft_nr = 'A1'").isEmpty());
    EXPECT_EQ(zeilenText("SELECT saldo FROM {pers} WHERE pers_nr = 'P1'"), QStringList{QStringLiteral("80")})
        << "up to today";

    // The first run moved the order to 4 and the request to 6. Both are put back so that the
    // second run's 2 and 5 show what the tour rules do from the same start.
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {auftkopf} SET \"status\" = 1 WHERE \"auft_nr\" = 'A1'"))).status());
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {auft} SET \"status\" = 5"))).status());
    lauf(true);
    // The surcharge total is 0 in spite of the staged 100 minutes, because the tour's selection of
    // totals leaves it out.
    EXPECT_EQ(zeilenText("SELECT eperskostbg, ezuskostbg, tour_nr, dispanzstd FROM {auftdisp} WHERE auft_nr = 'A1' "
                         "AND disp_nr = 2"),
              QStringList{QStringLiteral("300|0|T7|7.5")});
    EXPECT_EQ(zeilenText("SELECT status FROM {auftkopf} WHERE auft_nr = 'A1'"), QStringList{QStringLiteral("2")});
    EXPECT_EQ(zeilenText("SELECT status FROM {auft}"), QStringList{QStringLiteral("5")}) << "no request feedback";
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftpers} WHERE auft_nr = 'A1' AND disp_nr = 2 AND ts IS NOT NULL"),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(zeilenText("SELECT satzart, fuma_nr, ebrutto, kz FROM {fumakost} WHERE auft_nr = 'A1'"),
              QStringList{QStringLiteral("F|LKW9|300|E")})
        << "the order's vehicle with the staff cost alone";
    EXPECT_EQ(zeilenText("SELECT saldo FROM {pers} WHERE pers_nr = 'P1'"), QStringList{QStringLiteral("30")})
        << "up to the booking date";
}

// Runs each test of the fixture once on SQLite and once on PostgreSQL. The prefix "Engines" is
// part of the test names and is used in the filter for the child processes in
// ZweiProzesseSchliessenUndBuchenZugleich, so renaming it here means changing it there as well.
INSTANTIATE_TEST_SUITE_P(Engines, Dispositionsschreiber, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
