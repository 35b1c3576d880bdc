// The single outside-invoice booking form's save, delete step and invoicing
// offscreen on both engines, stored rows checked: new and changed bookings,
// an invoice put on a named disposition beside its own ledger row, the
// checks in their order with their focus, refusals that keep the entry and
// write nothing (also of the web database), the delete menu with what each
// caller gets back, the delivery note's line booked in the same save, and
// read-only rights.
#include "forms/fremdrechnung/veauftfr.h"
#include "klassen/buchen/vebuchteile.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/connection.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/fremdrechnungspeichern.h"
#include "programs/glutil/glfenster.h"
#include "programs/lagerutil/auftragsbuchung.h"
#include "tests/forms/einzelbuchungstest.h"
#include "tests/support/kurzmenuetest.h"

#include <QApplication>

using namespace Qt::StringLiterals;
using vz::test::kTag;
using vz::test::zeile;

namespace {

class VeauftfrSpeichern : public vz::test::Einzelbuchungstest<veauftfr> {
protected:
    VeauftfrSpeichern() : Einzelbuchungstest(u"vebuchfre"_s, [] {}) {}

    // the budgets of the budget display too
    const char *dictionary() const override
    {
        static const std::string text =
            std::string(vz::test::buchungsformDictionary()) + vz::test::dictionaryTables({"budg"}).toStdString();
        return text.c_str();
    }

    QList<vz::db::SeedRows> seeds() const override
    {
        const QList<vz::db::SeedRows> eigene{
            {u"aart"_s,
             {zeile({{"aart_nr", u"A1"_s}, {"bez", u"Mähen"_s}}),
              zeile({{"aart_nr", u"A2"_s}, {"bez", u"Transport"_s}, {"fumabuch", u"F"_s}})}},
            {u"glprog"_s, {zeile({{"typ", u"PROG"_s}, {"name", u"VEAUFTFR"_s}, {"byte", 24}})}},
            {u"kost"_s, {zeile({{"kost_nr", u"K1"_s}, {"bez", u"Grünpflege"_s}})}},
            {u"fuma"_s, {zeile({{"fuma_nr", u"LKW1"_s}, {"satzart", u"F"_s}, {"bez1", u"Kipper"_s}})}},
            {u"ustc"_s,
             {zeile({{"ustc_nr", u"0"_s}, {"bez", u"ohne"_s}, {"prozent", 0.0}}),
              zeile({{"ustc_nr", u"1"_s}, {"bez", u"voll"_s}, {"prozent", 19.0}, {"abdatum", QDate(2020, 1, 1)},
                     {"abprozent", 19.0}})}},
            {u"lief"_s,
             {zeile({{"lief_nr", u"L1"_s}, {"name1", u"Baustoffe"_s}, {"ustc_nr", u"1"_s}, {"skonto", 2.0}}),
              zeile({{"lief_nr", u"L2"_s}, {"name1", u"Schrauben"_s}, {"ustc_nr", u"0"_s}})}},
            {u"auft"_s, {zeile({{"anfrage_nr", 31}, {"status", 5}, {"auft_nr", u"B1"_s}})}},
            // B1 4 an outside-invoice booking with its invoice; B1 5 a staff booking with a vehicle part and the
            // ledger row of that part
            {u"auftdisp"_s,
             {zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 4}, {"dispdat", QDate(2026, 3, 10)}, {"aart_nr", u"A1"_s},
                     {"auftstatus", 5}, {"efrekostbg", 116.62}, {"uhst_nr", u"U1"_s}, {"text", u"Kies"_s}}),
              zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 5}, {"dispdat", QDate(2026, 3, 11)}, {"aart_nr", u"A2"_s},
                     {"fuma_nr", u"LKW1"_s}, {"satzart", u"F"_s}, {"auftstatus", 5}, {"eperskostbg", 40.0},
                     {"efuhrkostbg", 30.0}, {"uhst_nr", u"U1"_s}, {"text", u"Personal"_s}})}},
            {u"auftrech"_s,
             {zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 4}, {"dispdat", QDate(2026, 3, 10)}, {"lief_nr", u"L1"_s},
                     {"rgnr", u"R-4"_s}, {"rgdat", QDate(2026, 3, 9)}, {"faelligdat", QDate(2026, 3, 20)},
                     {"ergbetrag", 100.0}, {"ustc_nr", u"1"_s}, {"ustproz", 19.0}, {"skontoproz", 2.0},
                     {"ebrgbetrag", 116.62}})}},
            {u"fumakost"_s,
             {zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 5}, {"datum", QDate(2026, 3, 11)}, {"fuma_nr", u"LKW1"_s},
                     {"satzart", u"F"_s}, {"kz", u"E"_s}, {"ebrutto", 70.0}, {"text", u"Personal"_s}})}},
        };
        return grundzeilen(2, u"Hecke"_s) + eigene;
    }

    void SetUp() override
    {
        Einzelbuchungstest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // B1 internal, in status 1, with request 31 and its expense posts
        ausfuehren("UPDATE {auftkopf} SET uhst_nr = 'U1', uhst_nrmat = 'U1', anfrage_nr = 31, user_nr = 'U7' "
                   "WHERE auft_nr = 'B1'");
        env.set(u"BuchungsPeriode"_s, QDate(2026, 3, 1));
        env.set(u"vorjahr"_s, QDate(2025, 12, 31));
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
    }

    void TearDown() override
    {
        vz::db::setTestHook({});
        glSetBerichtsformStarter({});
        Einzelbuchungstest::TearDown();
    }

    // Every table the save writes (the request too).
    QStringList stand()
    {
        QStringList out;
        for (const char *sql :
             {"SELECT auft_nr, disp_nr, auftstatus, efrekostbg, eperskostbg, efuhrkostbg, fuma_nr, hsako_nr, text "
              "FROM {auftdisp} ORDER BY auft_nr, disp_nr",
              "SELECT auft_nr, disp_nr, lief_nr, rgnr, rgdat, faelligdat, ergbetrag, ustc_nr, ustproz, skontoproz, "
              "aufproz, ebrgbetrag, stap_nr FROM {auftrech} ORDER BY auft_nr, disp_nr",
              "SELECT auft_nr, disp_nr, fuma_nr, kz, ebrutto, enetto, lief_nr, rgnr, text FROM {fumakost} ORDER BY "
              "auft_nr, disp_nr, lief_nr",
              "SELECT auft_nr, status FROM {auftkopf} ORDER BY auft_nr", "SELECT anfrage_nr, status FROM {auft}",
              "SELECT liefkopf_nr, posnr, disp_nr FROM {liefbewe} ORDER BY posnr"})
            out += zeilenText(sql);
        return out;
    }

    // A complete invoice typed into a new booking on B1 (order, activity and
    // expense post taken over from it): L1's code and 2 % discount on 100.
    void rechnungTippen(const QString &rgnr = u"R-77"_s)
    {
        datumTippen();
        eintippen(f->getrgDatum->getDatum, u"05.03.2026"_s); // the due date follows
        eintippen(f->getLieferant->textfeld(), u"L1"_s);
        eintippen(f->getRGNr, rgnr);
        eintippen(f->getBetrag, u"100"_s);
    }
    QString fokus() const { return f->focusWidget() ? f->focusWidget()->objectName() : QString(); }
    bool speichern()
    {
        const auto n = boxen().size();
        const bool ok = f->Speichern();
        meldungen = boxenSeit(n);
        return ok;
    }
    // The fake under `name` that leaves `ergebnis` in ToAwKey.
    void formMitErgebnis(const QString &name, const QString &ergebnis)
    {
        fakes.fake(name, [ergebnis](const QVariantList &) { ProjektUmgebung().set(u"ToAwKey"_s, ergebnis); });
    }

    QStringList meldungen;
};

// A new booking, a change, and an invoice put on a named staff booking with
// and without an invoice row of its own: the disposition's head and total,
// the invoice row, the order in work and the request's state, and what the
// caller gets back.
TEST_P(VeauftfrSpeichern, NewChangedAndOnANamedDisposition)
{
    // new, on B1 without that disposition (was 2): closes, hands back no key
    // an invoice date outside the business year is a warning only
    env.set(u"aktujahr"_s, QDate(2026, 2, 28));
    oeffneForm({u"B1"_s, 9});
    ASSERT_EQ(f->was, 2);
    rechnungTippen();
    env.set(u"ToAwKey"_s, u"vorher"_s);
    ASSERT_TRUE(speichern()) << meldungen.join(u" | "_s).toStdString();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen.front().startsWith(u"Achtung: Das Rechnungsdatum ist außerhalb des Geschäftsjahres!"_s));
    env.set(u"aktujahr"_s, QDate(2026, 12, 31));
    EXPECT_EQ(zeilenText("SELECT disp_nr, auftstatus, efrekostbg, aart_nr, uhst_nr, dispdat FROM {auftdisp} "
                         "WHERE disp_nr = 6"),
              QStringList{u"6|5|116.62|A1|U1|2026-03-12"_s});
    EXPECT_EQ(zeilenText("SELECT disp_nr, lief_nr, rgnr, rgdat, faelligdat, ergbetrag, ustc_nr, ustproz, "
                         "skontoproz, ebrgbetrag FROM {auftrech} WHERE disp_nr = 6"),
              QStringList{u"6|L1|R-77|2026-03-05|2026-03-05|100|1|19|2|116.62"_s});
    EXPECT_EQ(zeilenText("SELECT status FROM {auftkopf} WHERE auft_nr = 'B1'"), QStringList{u"4"_s});
    EXPECT_EQ(zeilenText("SELECT status FROM {auft}"), QStringList{u"6"_s});
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {fumakost} WHERE disp_nr = 6"), QStringList{u"0"_s})
        << "no vehicle, no ledger row";
    EXPECT_TRUE(f->entladen());
    EXPECT_EQ(env.text(u"ToAwKey"_s), u"vorher"_s);
    schliessen();

    // changed from the list (mode "B"): the same rows take the new amount; the key goes back, the form closes
    env.set(u"StammdatenModus"_s, u"B"_s);
    oeffneForm({u"B1"_s, 6});
    ASSERT_EQ(gezeigt(), schluessel("B1", 6));
    eintippen(f->getBetrag, u"200"_s);
    ASSERT_TRUE(speichern()) << meldungen.join(u" | "_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT disp_nr, efrekostbg FROM {auftdisp} WHERE disp_nr = 6"), QStringList{u"6|233.24"_s});
    EXPECT_EQ(zeilenText("SELECT disp_nr, ergbetrag, ebrgbetrag FROM {auftrech} WHERE auft_nr = 'B1' ORDER BY disp_nr"),
              (QStringList{u"4|100|116.62"_s, u"6|200|233.24"_s}));
    EXPECT_EQ(env.text(u"ToAwKey"_s), schluessel("B1", 6));
    EXPECT_TRUE(f->entladen());
    schliessen();
    env.set(u"StammdatenModus"_s, QString());

    // on the staff booking B1 5, without and then with an invoice row: its other totals stay
    for (const char *rgnr : {"R-5", "R-5b"}) {
        SCOPED_TRACE(rgnr);
        oeffneForm({u"B1"_s, 5});
        ASSERT_EQ(f->was, 1);
        eintippen(f->getrgDatum->getDatum, u"05.03.2026"_s);
        eintippen(f->getLieferant->textfeld(), u"L2"_s);
        eintippen(f->getRGNr, QString::fromLatin1(rgnr));
        eintippen(f->getfaelligDatum->getDatum, u"31.03.2026"_s);
        eintippen(f->getBetrag, u"50"_s);
        ASSERT_TRUE(speichern()) << meldungen.join(u" | "_s).toStdString();
        EXPECT_EQ(zeilenText("SELECT auftstatus, efrekostbg, eperskostbg, efuhrkostbg, dispdat FROM {auftdisp} "
                             "WHERE disp_nr = 5"),
                  QStringList{u"5|50|40|30|2026-03-11"_s});
        EXPECT_EQ(zeilenText("SELECT lief_nr, rgnr, faelligdat, ebrgbetrag FROM {auftrech} WHERE disp_nr = 5"),
                  QStringList{u"L2|"_s + QString::fromLatin1(rgnr) + u"|2026-03-31|50"_s})
            << "added, then changed in place";
        EXPECT_TRUE(f->entladen());
        schliessen();
    }
}

// The invoice on the staff booking gets a ledger row of its own; the row of
// the booking's vehicle part stays whole, and saving the invoice again
// unchanged changes no row.
TEST_P(VeauftfrSpeichern, TheInvoicesLedgerRowBesideTheBookingsOwn)
{
    const QString eigene = u"B1|5|LKW1|E|70|0|||Personal"_s;
    for (int runde = 0; runde < 2; ++runde) {
        SCOPED_TRACE(runde);
        oeffneForm({u"B1"_s, 5});
        ASSERT_EQ(f->was, 1);
        if (runde == 0) {
            eintippen(f->getrgDatum->getDatum, u"05.03.2026"_s);
            eintippen(f->getLieferant->textfeld(), u"L1"_s);
            eintippen(f->getRGNr, u"R-5"_s);
            eintippen(f->getBetrag, u"100"_s);
        } else {
            ASSERT_EQ(f->getRGNr->wert().toString(), u"R-5"_s) << "the invoice shown again";
        }
        ASSERT_TRUE(speichern()) << meldungen.join(u" | "_s).toStdString();
        EXPECT_EQ(zeilenText("SELECT auft_nr, disp_nr, fuma_nr, kz, ebrutto, enetto, lief_nr, rgnr, text FROM "
                             "{fumakost} ORDER BY lief_nr"),
                  (QStringList{eigene, u"B1|5|LKW1|F|116.62|100|L1|R-5|Personal (Betrag mit Skonto)"_s}))
            << "the total, not the gross, also when saved again";
        schliessen();
    }
}

// The checks run in their order: each case makes its own check fail and
// every later one too, so the message shows that no later check came first;
// the field takes the focus (the change state's checks move none); nothing
// is written and the entry stays.
TEST_P(VeauftfrSpeichern, TheChecksInTheirOrderWithTheirFocus)
{
    env.set(u"Kost"_s, u"2"_s);
    oeffneForm({u"B1"_s, 9});
    ASSERT_EQ(f->was, 2);
    rechnungTippen();
    eintippen(m().oAuftrag->getKost_Nr->textfeld(), u"K1"_s);
    f->getsSako_Nr->setWert(u"4711"_s); // at this installation any account
    vz::kl::vebuchauftrag &a = *m().oAuftrag;
    struct Fall {
        const char *meldung;
        QWidget *fokus; // nullptr: none moves
        std::function<void()> fehler;
    };
    const QList<Fall> faelle{
        {"Sie müssen eine Ausgabehaushaltsstelle erfassen !", a.getUHhst->textfeld(),
         [&a] { a.getUHhst->schluesselLeeren(); }},
        {"Sie müssen ein Fälligkeitsdatum erfassen !", f->getfaelligDatum->getDatum,
         [this] { f->getfaelligDatum->getDatum->setDatum(QDate()); }},
        {"Sie müssen ein Rechnungsdatum erfassen !", f->getrgDatum->getDatum,
         [this] { f->getrgDatum->getDatum->setDatum(QDate()); }},
        {"Sie müssen eine Rechnungsnummer erfassen !", f->getRGNr, [this] { f->getRGNr->setWert(QString()); }},
        {"Sie müssen eine Tätigkeit erfassen !", m().oTaetigkeit->getAart_Nr->textfeld(),
         [this] { m().oTaetigkeit->getAart_Nr->schluesselLeeren(); }},
        {"Sie müssen eine Kostenstelle erfassen !", a.getKost_Nr->textfeld(), [&a] { a.getKost_Nr->schluesselLeeren(); }},
        {"Sie müssen einen Betrag erfassen", f->getBetrag, [this] { eintippen(f->getBetrag, u"0"_s); }},
        {"Sie müssen ein Buchungsdatum erfassen !", m().oDatum->getDispDat->getDatum,
         [this] { m().oDatum->getDispDat->getDatum->setDatum(QDate()); }},
        {"Sie müssen einen Lieferanten angeben", f->getLieferant->textfeld(),
         [this] { f->getLieferant->schluesselLeeren(); }},
        // at the installation that takes the ledger account
        {"Ungültige Kontonummer - Kontonummer muss mit 6 beginnen", f->getsSako_Nr,
         [this] {
             env.set(u"plz"_s, u"122"_s);
             f->freigeben();
             f->getsSako_Nr->setWert(u"4711"_s);
         }},
    };
    const QStringList vorher = stand();
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.meldung);
        fall.fehler();
        f->setFocus();
        EXPECT_FALSE(speichern());
        EXPECT_EQ(meldungen, QStringList{QString::fromUtf8(fall.meldung)}) << meldungen.join(u" | "_s).toStdString();
        EXPECT_EQ(f->focusWidget(), fall.fokus);
        EXPECT_EQ(stand(), vorher) << "nothing written";
        EXPECT_TRUE(f->ModusNeu) << "the entry kept";
        EXPECT_FALSE(f->entladen());
    }
    EXPECT_EQ(f->getcboUstc_Nr->wert().toString().trimmed(), u"1"_s) << "what no case emptied stays as typed";
}

// A shown booking that is invoiced or whose invoice is integrated is refused
// with its message, also when that happened at another workstation after it
// was shown (the writer's refusal); nothing is written.
TEST_P(VeauftfrSpeichern, InvoicedAndIntegratedBookingsAreRefused)
{
    struct Fall {
        const char *name;
        const char *aenderung;
        bool vorDemOeffnen;
        const char *meldung;
    };
    const Fall faelle[] = {
        {"fakturiert", "UPDATE {auftdisp} SET auftstatus = 6 WHERE disp_nr = 4", true,
         "Diese Disposition ist bereits fakturiert !"},
        {"integriert", "UPDATE {auftrech} SET stap_nr = '17' WHERE disp_nr = 4", true,
         "Diese Fremdrechnung ist bereits integriert und kann nur noch storniert werden !"},
        {"inzwischen integriert", "UPDATE {auftrech} SET stap_nr = '17' WHERE disp_nr = 4", false, nullptr},
        {"inzwischen fakturiert", "UPDATE {auftdisp} SET auftstatus = 6 WHERE disp_nr = 4", false, nullptr},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        if (fall.vorDemOeffnen)
            ausfuehren(fall.aenderung);
        env.set(u"StammdatenModus"_s, u"B"_s);
        oeffneForm({u"B1"_s, 4});
        ASSERT_EQ(gezeigt(), schluessel("B1", 4));
        if (!fall.vorDemOeffnen)
            ausfuehren(fall.aenderung);
        eintippen(f->getBetrag, u"90"_s);
        const QStringList vorher = stand();
        EXPECT_FALSE(speichern());
        ASSERT_EQ(meldungen.size(), 1) << meldungen.join(u" | "_s).toStdString();
        if (fall.meldung) {
            EXPECT_EQ(meldungen.front(), QString::fromUtf8(fall.meldung));
        }
        EXPECT_EQ(stand(), vorher);
        EXPECT_DOUBLE_EQ(f->getBetrag->wert().toDouble(), 90.0) << "the entry kept";
        schliessen();
        ausfuehren("UPDATE {auftrech} SET stap_nr = '' WHERE disp_nr = 4");
        ausfuehren("UPDATE {auftdisp} SET auftstatus = 5 WHERE disp_nr = 4");
    }
}

// A failure between two tables (another workstation's row takes the new
// disposition's key after the first table was written): every table and the
// request as they were, the entry kept; the retry writes once.
TEST_P(VeauftfrSpeichern, AFailedSaveWritesNothingAndTheRetryWritesOnce)
{
    oeffneForm({u"B1"_s, 9});
    rechnungTippen();
    schluesselVergeben();
    const QStringList vorher = stand();
    EXPECT_FALSE(speichern());
    EXPECT_EQ(meldungen, QStringList{u"Ein Datensatz mit diesem Schlüssel ist bereits angelegt !"_s})
        << meldungen.join(u" | "_s).toStdString();
    vz::db::setTestHook({});
    EXPECT_EQ(stand(), vorher) << "dispositions, invoice rows, ledger rows, order and request as they were";
    EXPECT_TRUE(f->ModusNeu);
    EXPECT_EQ(f->getRGNr->wert().toString(), u"R-77"_s) << "the entry kept";
    EXPECT_NEAR(f->sayGesamtBruttoBG->wert().toDouble(), 116.62, 1e-9);
    ASSERT_TRUE(speichern()) << meldungen.join(u" | "_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT disp_nr, rgnr FROM {auftrech} WHERE disp_nr > 5"), QStringList{u"6|R-77"_s});
    EXPECT_EQ(zeilenText("SELECT disp_nr FROM {auftdisp} WHERE disp_nr > 5"), QStringList{u"6"_s});
    EXPECT_EQ(zeilenText("SELECT status FROM {auftkopf} WHERE auft_nr = 'B1'"), QStringList{u"4"_s});
    EXPECT_EQ(zeilenText("SELECT status FROM {auft}"), QStringList{u"6"_s});
}

// The request's web row (the loopback MariaDB) follows only the commit: a
// failed save sends nothing, the retry sends once.
TEST_P(VeauftfrSpeichern, TheRequestsWebRowFollowsTheCommitOnly)
{
    VAZIDO_REQUIRE_MARIADB();
    const auto web = vz::test::webAnfrageAnlegen(u"B1"_s);
    ASSERT_EQ(web.exitCode, 0) << web.output.toStdString();
    env.set(u"webauftrag"_s, u"1"_s);
    env.set(u"odbcweb"_s, vz::test::mariaDbServer()->dsn);
    oeffneForm({u"B1"_s, 9});
    rechnungTippen();
    schluesselVergeben();
    EXPECT_FALSE(speichern());
    vz::db::setTestHook({});
    EXPECT_EQ(vz::test::webzeile(), u"0|5"_s) << "nothing sent for the failed save";
    EXPECT_EQ(zeilenText("SELECT status FROM {auft}"), QStringList{u"5"_s});
    ASSERT_TRUE(speichern()) << meldungen.join(u" | "_s).toStdString();
    EXPECT_EQ(vz::test::webzeile(), u"1|6"_s) << "sent once, after the commit";
}

// Bad input and what changed elsewhere meanwhile: the message, nothing
// written, the entry kept; an invoice number with quotes, "*" and umlauts is
// stored as typed.
TEST_P(VeauftfrSpeichern, BadInputIsRefusedWithItsMessageAndKeepsTheEntry)
{
    struct Fall {
        const char *name;
        QVariantList argumente;
        std::function<void()> vorher;
        const char *meldung;
    };
    const QList<Fall> faelle{
        {"Datum in der Zukunft", {u"B1"_s, 9}, [this] { datumTippen(kTag.addDays(3)); },
         "Sie können nicht in die Zukunft buchen !"},
        {"Auftrag inzwischen erledigt", {u"B1"_s, 9},
         [this] { ausfuehren("UPDATE {auftkopf} SET status = 3 WHERE auft_nr = 'B1'"); },
         "Dieser Auftrag ist bereits als erledigt gekennzeichnet!"},
        {"Disposition inzwischen gelöscht", {u"B1"_s, 5}, [this] { ausfuehren("DELETE FROM {auftdisp} WHERE disp_nr = 5"); },
         "Die Disposition 5 konnte nicht gelesen werden!\rDer Speichern-Vorgang wird abgebrochen!"},
        {"unbekannter Lieferant", {u"B1"_s, 9}, [this] { eintippen(f->getLieferant->textfeld(), u"L9"_s); },
         "Sie müssen einen Lieferanten angeben"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        oeffneForm(fall.argumente);
        rechnungTippen();
        fall.vorher();
        const QStringList vorher = stand();
        EXPECT_FALSE(speichern());
        EXPECT_EQ(meldungen.value(meldungen.size() - 1), QString::fromUtf8(fall.meldung))
            << meldungen.join(u" | "_s).toStdString();
        EXPECT_EQ(stand(), vorher);
        EXPECT_EQ(f->getRGNr->wert().toString(), u"R-77"_s) << "the entry kept";
        EXPECT_FALSE(f->entladen());
        schliessen();
        ausfuehren("UPDATE {auftkopf} SET status = 1 WHERE auft_nr = 'B1'");
    }

    const QString nummer = u"O'Brien \"7\" *Größe*"_s;
    oeffneForm({u"B1"_s, 9});
    rechnungTippen(nummer);
    ASSERT_TRUE(speichern()) << meldungen.join(u" | "_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT rgnr FROM {auftrech} WHERE disp_nr <> 4"), QStringList{nummer});
    schliessen();

    // a request gone meanwhile: the booking is saved and the missing request said afterwards
    ausfuehren("UPDATE {auftkopf} SET status = 1 WHERE auft_nr = 'B1'");
    oeffneForm({u"B1"_s, 9});
    rechnungTippen(u"R-78"_s);
    ausfuehren("DELETE FROM {auft}");
    ASSERT_TRUE(speichern()) << meldungen.join(u" | "_s).toStdString();
    EXPECT_EQ(meldungen, QStringList{u"Anfrage nicht mehr vorhanden, keine Rückmeldung möglich!"_s});
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftrech} WHERE rgnr = 'R-78'"), QStringList{u"1"_s});
}

// The booking date on leaving its field: a closed period puts it on the
// period's start, a future date is taken with a notice.
TEST_P(VeauftfrSpeichern, TheBookingDateOnLeavingItsField)
{
    oeffneForm({u"B1"_s, 9});
    auto n = boxen().size();
    datumTippen(QDate(2026, 2, 20));
    EXPECT_EQ(boxenSeit(n), QStringList{u"Sie können nicht in abgeschlossene Perioden buchen !"_s});
    EXPECT_EQ(m().oDatum->datum(), QDate(2026, 3, 1));
    n = boxen().size();
    datumTippen(kTag.addDays(2));
    EXPECT_EQ(boxenSeit(n), QStringList{u"Hinweis: Das ausgewählte Datum liegt in der Zukunft!"_s});
    EXPECT_EQ(m().oDatum->datum(), kTag.addDays(2));
}

// The delete step: the menu for a booking neither invoiced nor integrated;
// deleting removes disposition and invoice; a dismissed menu and the second
// entry open the rebook/cancel form; and what each caller gets back.
TEST_P(VeauftfrSpeichern, TheDeleteStepAndWhatEachCallerGetsBack)
{
    // from the list's cancel (mode "L"): deleted at once on opening, "!!!DELETED!!!", closed
    env.set(u"StammdatenModus"_s, u"L"_s);
    QStringList balken;
    vz::test::kurzmenueBedienen(Qt::Key_L, &balken);
    interaction().answer(vz::ui::Answer::Yes);
    oeffneForm({u"B1"_s, 4});
    EXPECT_EQ(balken, (QStringList{u"Disposition &Löschen"_s, u"Disposition &Umbuchen/Stornieren"_s}));
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftdisp} WHERE disp_nr = 4"), QStringList{u"0"_s})
        << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftrech} WHERE disp_nr = 4"), QStringList{u"0"_s});
    EXPECT_EQ(env.text(u"ToAwKey"_s), vz::buch::kFremdrechnungGeloescht);
    EXPECT_TRUE(f->entladen());
    schliessen();
    ausfuehren("INSERT INTO {auftdisp} (auft_nr, disp_nr, dispdat, aart_nr, auftstatus, efrekostbg) VALUES "
               "('B1', 4, '2026-03-10', 'A1', 5, 116.62)");
    ausfuehren("INSERT INTO {auftrech} (auft_nr, disp_nr, lief_nr, rgnr) VALUES ('B1', 4, 'L1', 'R-4')");

    struct Fall {
        const char *modus;
        Qt::Key taste; // 0: the menu dismissed
        const char *schluessel; // what the rebook/cancel form hands back
        const char *toAwKey;
        bool geschlossen;
    };
    const Fall faelle[] = {
        {"L", Qt::Key_U, "B1 5", "!!!DELETED!!!", true},
        {"B", Qt::Key(0), "B1 5", "", false},
        {"B", Qt::Key_U, "", "liste", false},
        {"", Qt::Key(0), "B1 5", "", false},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::string(fall.modus) + " " + std::to_string(int(fall.taste)));
        geoeffnet.clear();
        const QString sl = QString::fromLatin1(fall.schluessel);
        formMitErgebnis(u"veauftumbu"_s, sl.isEmpty() ? QString() : schluessel("B1", sl.mid(3).toInt()));
        env.set(u"ToAwKey"_s, u"liste"_s);
        env.set(u"StammdatenModus"_s, QString::fromLatin1(fall.modus));
        imKurzmenue(fall.taste);
        oeffneForm({u"B1"_s, 4});
        if (*fall.modus != 'L') {
            EXPECT_EQ(f->Loeschen(), !sl.isEmpty());
        }
        EXPECT_EQ(geoeffnet, QStringList{u"veauftumbu(B1,4,false)"_s});
        EXPECT_EQ(env.text(u"ToAwKey"_s), QString::fromLatin1(fall.toAwKey));
        EXPECT_EQ(f->entladen(), fall.geschlossen);
        if (!fall.geschlossen) {
            EXPECT_EQ(gezeigt(), sl.isEmpty() ? schluessel("B1", 4) : schluessel("B1", 5)) << "the moved booking shown";
            EXPECT_FALSE(f->geaendert());
        }
        EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftdisp} WHERE disp_nr = 4"), QStringList{u"1"_s});
        schliessen();
    }

    // deleting in mode "B": the key of the list stays, the row before is shown, the form stays open
    env.set(u"StammdatenModus"_s, u"B"_s);
    env.set(u"ToAwKey"_s, u"liste"_s);
    oeffneForm({u"B1"_s, 5});
    ASSERT_EQ(gezeigt(), schluessel("B1", 5));
    interaction().answer(vz::ui::Answer::Yes);
    imKurzmenue(Qt::Key_L);
    EXPECT_TRUE(f->Loeschen());
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftdisp} WHERE disp_nr = 5"), QStringList{u"0"_s});
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {fumakost}"), QStringList{u"0"_s});
    EXPECT_EQ(env.text(u"ToAwKey"_s), u"liste"_s);
    EXPECT_EQ(gezeigt(), schluessel("B1", 4));
    EXPECT_FALSE(f->entladen());
    schliessen();

    // an integrated invoice offers no menu: the rebook/cancel form at once
    env.set(u"StammdatenModus"_s, QString());
    ausfuehren("UPDATE {auftrech} SET stap_nr = '17' WHERE disp_nr = 4");
    geoeffnet.clear();
    formMitErgebnis(u"veauftumbu"_s, QString());
    oeffneForm();
    ASSERT_EQ(gezeigt(), schluessel("B1", 4));
    EXPECT_FALSE(f->Loeschen());
    EXPECT_EQ(geoeffnet, QStringList{u"veauftumbu(B1,4,false)"_s});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// "Fakturierung" saves first, then starts the invoice form of the order's
// kind with the order in ToAwKey; a refused save invoices nothing; with
// read-only rights nothing is saved, deleted or invoiced.
TEST_P(VeauftfrSpeichern, InvoicingAndReadOnlyRights)
{
    ausfuehren("UPDATE {auftkopf} SET rgart = 'E' WHERE auft_nr = 'B1'");
    ausfuehren("INSERT INTO {glrepo} (regr_nr, repo_nr, doform, bericht) VALUES ('ARECH', '01', 'AWRECH', 'einzel')");
    env.set(u"rgeinzelformular"_s, u"ARECH     01"_s);
    QStringList formen;
    glSetBerichtsformStarter([&](const QString &form, const QString &berichte, const QString &) {
        formen << form + u'|' + berichte + u'|' + env.text(u"toawkey"_s).trimmed();
        return true;
    });
    oeffneForm({u"B1"_s, 9});
    rechnungTippen();
    f->getLieferant->schluesselLeeren();
    EXPECT_FALSE(f->Fakturieren());
    EXPECT_EQ(formen, QStringList{}) << "the refused save invoices nothing";
    eintippen(f->getLieferant->textfeld(), u"L1"_s);
    EXPECT_TRUE(f->Fakturieren());
    EXPECT_EQ(formen, QStringList{u"AWRECH|einzel|B1"_s});
    EXPECT_EQ(zeilenText("SELECT disp_nr, rgnr FROM {auftrech} WHERE disp_nr = 6"), QStringList{u"6|R-77"_s});
    EXPECT_TRUE(f->entladen()) << "closed after the invoicing that followed its save";
    schliessen();

    env.set(u"rechteprog"_s, QString(254, u'1'));
    formen.clear();
    oeffneForm();
    ASSERT_EQ(f->nStatus, 1);
    ASSERT_EQ(gezeigt(), schluessel("B1", 6));
    EXPECT_FALSE(f->lFakturierenButton);
    const QStringList vorher = stand();
    eintippen(f->getBetrag, u"500"_s);
    f->Speichern();
    EXPECT_FALSE(f->Loeschen());
    EXPECT_FALSE(f->Fakturieren());
    EXPECT_EQ(formen, QStringList{});
    EXPECT_EQ(stand(), vorher);
}

// The delivery-note card's hand-over for a line of an article not kept in
// stock: the booking sets the line's disposition number in its own save and
// hands the number back; the same line cannot be booked twice.
TEST_P(VeauftfrSpeichern, TheDeliveryNotesLineIsBookedInTheSameSave)
{
    const qint64 beleg = 2026000007;
    ausfuehren("INSERT INTO {arti} (arti_nr, bez, lager) VALUES ('F1', 'Fracht', false)");
    ausfuehren("INSERT INTO {liefkopf} (liefkopf_nr, art, lief_nr, lsnr, rgnr, rgdatum, lsdatum) VALUES "
               "(2026000007, 1, 'L1', 'LS-7', 'R-7', '2026-03-09', '2026-03-10')");
    ausfuehren("INSERT INTO {liefbewe} (liefkopf_nr, posnr, auft_nr, arti_nr, menge, epreis, eendpreis, mwstproz, "
               "disp_nr) VALUES (2026000007, 1, 'B1', 'F1', 1, 50, 50, 19, 0)");
    env.set(u"VeartilireFremdFrei"_s, u"0"_s);
    const auto buchungen = vz::lager::auftragsbuchungen(session(), beleg);
    ASSERT_TRUE(buchungen.ok());
    ASSERT_EQ(buchungen->size(), 1);
    ASSERT_EQ(buchungen->front().form, u"veauftfr"_s);
    const QVariantList argumente = buchungen->front().argumente;

    env.set(u"Disp_Nr"_s, 0);
    env.set(u"StammdatenModus"_s, u"N"_s);
    oeffneForm(argumente);
    ASSERT_EQ(f->was, 3);
    EXPECT_EQ(m().oDatum->datum(), QDate(2026, 3, 10)) << "the delivery-note date";
    ASSERT_TRUE(speichern()) << meldungen.join(u" | "_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT disp_nr, efrekostbg FROM {auftdisp} WHERE disp_nr = 6"), QStringList{u"6|58.31"_s});
    EXPECT_EQ(zeilenText("SELECT disp_nr, rgnr FROM {auftrech} WHERE disp_nr = 6"), QStringList{u"6|R-7"_s});
    EXPECT_EQ(zeilenText("SELECT posnr, disp_nr FROM {liefbewe}"), QStringList{u"1|6"_s});
    EXPECT_EQ(env.text(u"Disp_Nr"_s), u"6"_s);
    EXPECT_EQ(env.text(u"ToAwKey"_s), schluessel("B1", 6)) << "opened in new-booking mode";
    EXPECT_TRUE(f->entladen());
    schliessen();

    // the same hand-over again (another workstation booked it meanwhile): refused, nothing written
    env.set(u"StammdatenModus"_s, QString());
    oeffneForm(argumente);
    const QStringList vorher = stand();
    EXPECT_FALSE(speichern());
    EXPECT_EQ(meldungen, QStringList{u"Dieser Zugang wurde bereits auf einen Auftrag gebucht!"_s})
        << meldungen.join(u" | "_s).toStdString();
    EXPECT_EQ(stand(), vorher);
    EXPECT_FALSE(f->entladen());
}

// The text modules on a right click on the text, and the order-kinds menu,
// whose new order does not come into the booking.
TEST_P(VeauftfrSpeichern, TextModulesAndTheOrderKindsMenu)
{
    ausfuehren("INSERT INTO {teba} (teba_nr, langtext) VALUES ('T1', ' Lieferung')");
    fake(u"totebaaw"_s, {}, u"T1"_s.leftJustified(10));
    formMitErgebnis(u"auftrag"_s, u"B9"_s);
    oeffneForm({u"B1"_s, 9});
    vz::kl::vebuchauftrag &a = *m().oAuftrag;
    a.getAuft_text->setPlainText(u"Kies"_s);
    a.getAuft_text->rechtsklick();
    EXPECT_EQ(geoeffnet.value(0), u"totebaaw(2,*)"_s);
    EXPECT_EQ(a.getAuft_text->toPlainText(), u"Kies Lieferung"_s);

    klicken(a.Cmdneu1);
    EXPECT_EQ(geoeffnet.value(1), u"auftrag()"_s);
    EXPECT_EQ(a.getAuft_Nr->schluesselText().trimmed(), u"B1"_s) << "the new order is not taken";
    EXPECT_EQ(env.text(u"ToAwKey"_s), QString()) << "nothing handed on to the caller";
    rechnungTippen();
    ASSERT_TRUE(speichern()) << meldungen.join(u" | "_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT auft_nr, text FROM {auftdisp} WHERE disp_nr = 6"), QStringList{u"B1|Kies Lieferung"_s});
}

// The multiple booking: after each save the form stays open on the saved
// booking and hands back no key; "Neu" starts the next one.
TEST_P(VeauftfrSpeichern, TheMultipleBookingStaysOpenAndHandsBackNoKey)
{
    env.set(u"StammdatenModus"_s, u"N"_s);
    env.set(u"ToAwKey"_s, u"MEHRFACH"_s);
    oeffneForm();
    ASSERT_TRUE(f->lMehrfach);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            ASSERT_TRUE(f->Neu());
        }
        auftragTippen();
        rechnungTippen(u"M-"_s + QString::number(i));
        ASSERT_TRUE(speichern()) << meldungen.join(u" | "_s).toStdString();
        EXPECT_FALSE(f->entladen());
        EXPECT_EQ(gezeigt(), schluessel("B1", 6 + i)) << "the saved booking shown";
        EXPECT_EQ(env.text(u"ToAwKey"_s), QString());
    }
    EXPECT_EQ(zeilenText("SELECT disp_nr, rgnr FROM {auftrech} WHERE disp_nr > 5 ORDER BY disp_nr"),
              (QStringList{u"6|M-0"_s, u"7|M-1"_s, u"8|M-2"_s}));
}

// After the first save the multiple booking goes on in mode "B": with
// `KeineZusatzFelderImAuftrag` "1" a new booking in mode "N" has the expense
// post on, one in mode "B" has it off with the income post.
TEST_P(VeauftfrSpeichern, TheMultipleBookingGoesOnInModeB)
{
    env.set(u"KeineZusatzFelderImAuftrag"_s, u"1"_s);
    env.set(u"StammdatenModus"_s, u"N"_s);
    env.set(u"ToAwKey"_s, u"MEHRFACH"_s);
    oeffneForm();
    vz::kl::vebuchauftrag &a = *m().oAuftrag;
    auftragTippen();
    EXPECT_TRUE(a.getUHhst->isEnabled()) << "mode N, new booking";
    rechnungTippen(u"M-0"_s);
    ASSERT_TRUE(speichern()) << meldungen.join(u" | "_s).toStdString();
    EXPECT_FALSE(f->entladen());
    EXPECT_TRUE(a.getUHhst->isEnabled()) << "mode B, the saved booking shown";
    ASSERT_TRUE(f->Neu());
    auftragTippen();
    EXPECT_FALSE(a.getUHhst->isEnabled()) << "mode B, new booking";
    EXPECT_FALSE(a.getEHhst->isEnabled());
    rechnungTippen(u"M-1"_s);
    ASSERT_TRUE(speichern()) << meldungen.join(u" | "_s).toStdString();
    EXPECT_FALSE(f->entladen()) << "still the multiple booking";
    EXPECT_EQ(env.text(u"ToAwKey"_s), QString());
}

// The order lookup of a new booking proposes the order's material budget
// post as the expense post, which the save writes; the order's own post
// stays the cost-centre restriction.
TEST_P(VeauftfrSpeichern, TheOrderLookupProposesTheMaterialPost)
{
    ausfuehren("UPDATE {auftkopf} SET uhst_nr = 'U1', uhst_nrmat = 'U2' WHERE auft_nr = 'B1'");
    env.set(u"Kost"_s, u"3"_s);
    env.set(u"StammdatenModus"_s, u"N"_s);
    oeffneForm();
    vz::kl::vebuchauftrag &a = *m().oAuftrag;
    auftragTippen();
    EXPECT_EQ(a.getUHhst->schluesselText().trimmed(), u"U2"_s);
    EXPECT_EQ(a.getKost_Nr->eigenschaftText(u"uhst_nr"_s).trimmed(), u"U1"_s);
    env.set(u"Kost"_s, u"0"_s); // no cost centre asked for by the save
    rechnungTippen();
    ASSERT_TRUE(speichern()) << meldungen.join(u" | "_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT disp_nr, uhst_nr FROM {auftdisp} WHERE disp_nr = 6"), QStringList{u"6|U2"_s});
}

// Closing with a typed invoice asks the save question: "Abbrechen" stays,
// "Nein" drops it, "Ja" saves (a refused save keeps the form open), also on
// a form opened for one booking, which its save closes.
TEST_P(VeauftfrSpeichern, ClosingWithPendingChangesAsksTheSaveQuestion)
{
    const QString frage = u"Wollen Sie die geänderten Daten speichern ?"_s;
    const QStringList vorher = stand();
    oeffneForm();
    ASSERT_EQ(gezeigt(), schluessel("B1", 4));
    eintippen(f->getBetrag, u"90"_s);
    for (const auto antwort : {vz::ui::Answer::Cancel, vz::ui::Answer::No}) {
        const auto n = boxen().size();
        interaction().answer(antwort);
        f->Verlassen();
        EXPECT_EQ(boxenSeit(n), QStringList{frage});
        EXPECT_EQ(f->entladen(), antwort == vz::ui::Answer::No);
        EXPECT_EQ(stand(), vorher);
    }
    schliessen();

    oeffneForm();
    eintippen(f->getBetrag, u"90"_s);
    f->getLieferant->schluesselLeeren();
    auto n = boxen().size();
    interaction().answer(vz::ui::Answer::Yes);
    f->Verlassen();
    EXPECT_EQ(boxenSeit(n), (QStringList{frage, u"Sie müssen einen Lieferanten angeben"_s}));
    EXPECT_FALSE(f->entladen()) << "the refused save keeps the form open";
    EXPECT_EQ(stand(), vorher);
    eintippen(f->getLieferant->textfeld(), u"L1"_s);
    interaction().answer(vz::ui::Answer::Yes);
    f->Verlassen();
    EXPECT_TRUE(f->entladen());
    EXPECT_EQ(zeilenText("SELECT ergbetrag FROM {auftrech} WHERE disp_nr = 4"), QStringList{u"90"_s});
    schliessen();

    oeffneForm({u"B1"_s, 9});
    rechnungTippen();
    n = boxen().size();
    interaction().answer(vz::ui::Answer::Yes);
    f->Verlassen();
    EXPECT_EQ(boxenSeit(n), QStringList{frage});
    EXPECT_TRUE(f->entladen());
    EXPECT_EQ(zeilenText("SELECT disp_nr, rgnr FROM {auftrech} WHERE disp_nr = 6"), QStringList{u"6|R-77"_s});
}

INSTANTIATE_TEST_SUITE_P(Engines, VeauftfrSpeichern, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
