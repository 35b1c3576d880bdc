// The rate forms on both engines: the staff rates stvspe/stvspebe and the
// vehicle and machine rate sets stvsfm/stvsfmbe, opened by name as the start
// masks open them; rows created, changed, refused under a stored key and
// deleted; what the costing's readers (bhStdSatzWerte, bhFumavesalesen) read
// back around the valid-from dates; the staff rate opened by the person card
// in its own session; the read right only.

#include "forms/shell/startmaske_flyouts.h"
#include "forms/stamm/stammformen.h"
#include "forms/stamm/stvsfm.h"
#include "forms/stamm/stvspe.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/startmaskebasis.h"
#include "klassen/projekt/suchenfeld.h"
#include "programs/bhutil46/bhsaetze.h"
#include "tests/forms/stammtest.h"

using namespace vz::test;
using namespace vz::test::stamm;
using namespace Qt::StringLiterals;
using vz::ui::Answer;
namespace db = vz::db;

namespace {

// Seeds persons, a vehicle and a machine but no rates, so each test creates the rate rows it
// needs, through the forms or by SQL, and can count them exactly.
class Saetze : public StammTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = tabellenAus({"glprog", "lobe", "pers", "logp", "fuma", "fumavesa", "fmgp"});
        return text.constData();
    }
    // F1 is a vehicle and M7 a machine: the satzart belongs to the identity of a row in fuma,
    // which the test with M7 as a vehicle relies on.
    QList<db::SeedRows> seeds() const override
    {
        return {
            {u"pers"_s, {feldwerte({{"pers_nr", u"P1"_s}, {"name1", u"Berger"_s}, {"name2", u"Anna"_s}}),
                         feldwerte({{"pers_nr", u"P2"_s}, {"name1", u"Klein"_s}, {"name2", u"Otto"_s}})}},
            {u"fuma"_s, {feldwerte({{"satzart", u"F"_s}, {"fuma_nr", u"F1"_s}, {"bez1", u"Unimog"_s}}),
                         feldwerte({{"satzart", u"M"_s}, {"fuma_nr", u"M7"_s}, {"bez1", u"Rüttler"_s}})}},
        };
    }
    // The list's texts of column `s`, row by row.
    static QStringList liste(olelistbox *l, int s) { return spalte(l, s); }
};

// ---- staff rates

TEST_P(Saetze, StaffRatesComeBackFromTheRateReaderAroundTheirValidFromDates)
{
    // Has to come before oeffneForm(), which finds the rate forms by their names.
    stammformenAnmelden();
    // a new rate row typed into the detail
    auto neu = [this](stvspe &u, const QString &person, const QString &ab, const QString &intern, const QString &extern_,
                  const QString &intern2) {
        // The handler is set before butNeu is clicked at the end of the lambda, since that click
        // opens the detail it works on.
        beimDialog<stvspebe>([&](stvspebe &d) {
            // Without a person the field is left untouched, and the row becomes the Standard row
            // that holds for everybody without a rate of their own.
            if (!person.isEmpty())
                d.getPers->setSchluessel(person);
            eintippen(d.getGiltab, ab);
            eintippen(d.getEwert, intern);
            eintippen(d.getEwert_ex, extern_);
            if (!intern2.isEmpty())
                eintippen(d.getEwert2, intern2);
            else
                EXPECT_EQ(d.getEwert2->wert().toDouble(), d.getEwert->wert().toDouble()) << "Intern II follows";
            klicken(d.butSpeichernAbbrechen->Command1);
            // A refused save leaves the detail open. Escape then asks whether to save the changes,
            // and the queued No lets it close. Each refused row thus adds two boxes: the refusal
            // and this question.
            if (!d.isClosed()) {
                interaction().answer(Answer::No);
                taste(d, Qt::Key_Escape);
            }
        });
        klicken(u.butNeu);
    };
    QStringList zeilen;
    // This handler runs while the overview is open, that is, inside the oeffneForm() call further
    // down. Results needed later go to zeilen.
    beimDialog<stvspe>([&](stvspe &u) {
        neu(u, {}, u"01.01.2026"_s, u"40,00"_s, u"60,00"_s, {});
        neu(u, u"P1"_s, u"01.03.2026"_s, u"45,00"_s, u"70,00"_s, u"50,00"_s);
        neu(u, u"P1"_s, u"01.03.2026"_s, u"1"_s, u"1"_s, u"1"_s); // the same person and date again
        neu(u, u"P9"_s, u"01.03.2026"_s, u"1"_s, u"1"_s, u"1"_s); // no such person
        // Column 5 holds Intern II: P1 shows the typed 50,00 and not its Intern of 45,00. For
        // Standard both are 40,00. The texts are taken before the Standard row is changed, but
        // that change touches only the external rate, which is not among them.
        for (int z = 0; z < u.oleListbox->ListCount(); ++z)
            zeilen << u.oleListbox->CellText(z, 1).trimmed() + u' ' + u.oleListbox->CellText(z, 2) + u' '
                    + u.oleListbox->CellText(z, 5);
        // the Standard row changed: its external rate
        const int standard = int(liste(u.oleListbox, 1).indexOf(u"Standard"_s));
        ASSERT_GE(standard, 0);
        beimDialog<stvspebe>([&](stvspebe &d) {
            // The valid-from date is part of what identifies a rate row, so it cannot be changed
            // in an existing one.
            EXPECT_FALSE(d.getGiltab->isEnabled());
            eintippen(d.getEwert_ex, u"62,50"_s);
            klicken(d.butSpeichernAbbrechen->Command1);
        });
        zeileDoppelklicken(u.oleListbox, standard);
        EXPECT_TRUE(u.Verlassen());
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"stvspe"_s));
    EXPECT_EQ(zeilen.join(u'|'), u"Standard 01.01.2026 40,00|P1 01.03.2026 50,00"_s);
    // Two refusals, each followed by the question on leaving. The two accepted rows and the
    // changed Standard row bring up no box.
    EXPECT_EQ(boxen().join(u" | "_s).toStdString(),
              std::string("Für diese Person ist ab diesem Datum bereits ein Verrechnungssatz angelegt. | Wollen Sie "
                          "die geänderten Daten speichern ? | Die Person P9 ist nicht vorhanden! | Wollen Sie die "
                          "geänderten Daten speichern ?"));
    // Standard and the first P1 row; neither the repeated date nor the unknown person P9 left
    // anything behind.
    EXPECT_EQ(storedCount(u"lobe"_s), 2);

    // The valid-from day itself counts: on 01.03.2026 the row of that date already holds, while on
    // 27.02.2026 P1 still gets Standard. Its external rate is 62.5 and not the first 60, so the
    // reader sees the edit. Before 01.01.2026 no row holds and both rates are 0.
    const struct {
        const char *person;
        QDate datum;
        bool intern2;
        double intern, extern_;
    } faelle[] = {
        {"P1", QDate(2026, 3, 16), false, 45, 70},   // the person's own row from its date
        {"P1", QDate(2026, 3, 1), true, 50, 70},     // Intern II as typed
        {"P1", QDate(2026, 2, 27), false, 40, 62.5}, // before it the Standard row, as changed
        {"P2", QDate(2026, 3, 16), true, 40, 62.5},  // another person: Standard, Intern II as Intern
        {"P1", QDate(2025, 12, 31), false, 0, 0},    // before every row: none
    };
    // the reader reads through the caller's open `lobe`
    use(*programm, u"lobe"_s);
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.person) + " " + f.datum.toString().toStdString());
        const bhStdSaetze s = bhStdSatzWerte(QString::fromLatin1(f.person), f.datum, f.intern2);
        EXPECT_DOUBLE_EQ(s.intern, f.intern);
        EXPECT_DOUBLE_EQ(s.extern_, f.extern_);
    }
}

TEST_P(Saetze, ARateRowIsDeletedFromTheOverview)
{
    ASSERT_TRUE(programm->query(db::Query(
        u"INSERT INTO {lobe} (\"typ\", \"pers_nr\", \"giltab\", \"zkto_nr\", \"ewert\") VALUES (1, 'P1', ?, '', 30)"_s,
        {QDate(2026, 1, 1)})));
    // Same person and same date as the rate above, differing in typ and zkto_nr. If the list or
    // the deletion went by person and date alone, this row would show up or disappear with the
    // other.
    ASSERT_TRUE(programm->query(db::Query(
        u"INSERT INTO {lobe} (\"typ\", \"pers_nr\", \"giltab\", \"zkto_nr\", \"ewert\") VALUES (5, 'P1', ?, 'NACHT', 25)"_s,
        {QDate(2026, 1, 1)})));
    stammformenAnmelden();
    beimDialog<stvspe>([&](stvspe &u) {
        ASSERT_EQ(u.oleListbox->ListCount(), 1) << "the surcharge row is no staff rate";
        zeileKlicken(u.oleListbox, 0);
        // The answer is queued before Loeschen(), which asks for confirmation while it runs.
        interaction().answer(Answer::Yes);
        EXPECT_TRUE(u.Loeschen());
        EXPECT_EQ(u.oleListbox->ListCount(), 0);
        EXPECT_TRUE(u.Verlassen());
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"stvspe"_s));
    EXPECT_EQ(storedCount(u"lobe"_s, u"\"typ\" = 1"_s), 0);
    // The surcharge row is still there although it shares person and date with the deleted rate.
    EXPECT_EQ(storedCount(u"lobe"_s, u"\"typ\" = 5"_s), 1);
}

TEST_P(Saetze, ThePersonCardOpensTheRateOfItsNewPersonInItsOwnSession)
{
    stammformenAnmelden();
    // a card over the persons that has no rate table open
    frmbasisform karte(u"stpers"_s);
    // The card is put together by hand. Its table and order have to be in the data environment
    // before the form is opened, because the seek for P2 below needs the cursor in the order of
    // the person number.
    vz::db::CursorObject personen;
    personen.name = u"Cursor1"_s;
    personen.cursorSource = u"pers"_s;
    personen.order = u"pers_1"_s;
    personen.buffering = vz::db::Buffering::Table;
    karte.DataEnvironment().cursors().append(personen);
    karte.InitialSelectedAlias = u"pers"_s;
    ASSERT_TRUE(oeffnen(karte));
    db::Cursor *pers = karte.cursor(u"pers"_s);
    ASSERT_NE(pers, nullptr);
    // Two checks in one: the seek ran without an error, and it found the person.
    const auto gefunden = pers->seek(u"P2"_s);
    ASSERT_TRUE(gefunden && *gefunden);
    // The starting point for the check at the end: the rate table is not open in the card's
    // session, so whatever opens it there has to close it again.
    ASSERT_EQ(karte.cursor(u"lobe"_s), nullptr);

    // Mode "N" and the person number as parameter make the detail start with a new rate for P2.
    // The mode is read from the environment, so it is set before the form is opened.
    env.set(u"stammdatenmodus"_s, u"N"_s);
    // The expectations in the handler count only if it ran. Without this flag a detail that never
    // appeared would go unnoticed there.
    bool gezeigt = false;
    beimDialog<stvspebe>([&](stvspebe &d) {
        gezeigt = true;
        EXPECT_EQ(d.datensitzung(), karte.datensitzung()) << "the caller's session";
        EXPECT_EQ(d.getPers->schluesselText().trimmed(), u"P2"_s);
        eintippen(d.getGiltab, u"01.05.2026"_s);
        eintippen(d.getEwert, u"38,00"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"stvspebe"_s, {u"P2"_s}));
    EXPECT_TRUE(gezeigt);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    // Only ewert was typed; ewert2 = 38 shows that Intern II followed it into the stored row.
    EXPECT_EQ(storedCount(u"lobe"_s, u"\"typ\" = 1 AND \"pers_nr\" = 'P2' AND \"ewert\" = 38 AND \"ewert2\" = 38"_s),
              1);
    EXPECT_EQ(karte.cursor(u"lobe"_s), nullptr) << "the rate table is closed again";
    EXPECT_EQ(pers->value(u"pers_nr"_s).toString().trimmed(), u"P2"_s) << "the card's person stays current";
    karte.Verlassen();
}

// ---- vehicle and machine rate sets

// The 27 rates in the order of the rate reader's elements.
const char *const kSatzfelder[27] = {
    "epausch1_in", "estd1_in", "ekm1_in", "ebstd1_in", "epausch1_ex", "estd1_ex", "ekm1_ex",
    "ebstd1_ex",   "epausch2_in", "estd2_in", "ekm2_in", "ebstd2_in", "epausch2_ex", "estd2_ex",
    "ekm2_ex",     "ebstd2_ex", "ebereit_in", "ebereit_ex", "epausch3_in", "estd3_in", "ekm3_in",
    "ebstd3_in",   "epausch4_in", "estd4_in", "ekm4_in", "ebstd4_in", "ebereit3_in"};

TEST_P(Saetze, VehicleRateSetsComeBackFromTheRateReaderAroundTheirValidFromDates)
{
    stammformenAnmelden();
    // Both the overview and the detail work on the kind set here, so it has to be in place before
    // the form is opened.
    vz::kl::SatzartSetzen art(cFumaSatzart, u"F"_s);
    auto neu = [this](stvsfm &u, const QString &fahrzeug, const QString &ab, const QList<std::pair<int, double>> &saetze) {
        beimDialog<stvsfmbe>([&](stvsfmbe &d) {
            // Without a vehicle the set becomes the Standard one. With a number the kind is set to
            // "F" as well, so M7 is looked up among the vehicles and refused, although a machine
            // of that number exists.
            if (!fahrzeug.isEmpty()) {
                d.getFuma->setSchluessel(fahrzeug);
                d.getFuma->artfeld()->setWert(u"F"_s);
            }
            eintippen(d.getGiltab, ab);
            for (const auto &[element, wert] : saetze) {
                // The reader counts its elements from 1 and the array from 0: element 2 is index
                // 1, estd1_in, and element 6 is index 5, estd1_ex.
                geteingabefeld *f = d.satz(QString::fromLatin1(kSatzfelder[element - 1]));
                EXPECT_NE(f, nullptr) << element;
                // EXPECT_NE does not end the lambda, so a missing field has to be passed over
                // here. The value is typed in German form: 1.25 becomes "1,25".
                if (f)
                    eintippen(f, QString::number(wert, 'f', 2).replace(u'.', u','));
            }
            klicken(d.butSpeichernAbbrechen->Command1);
            if (!d.isClosed()) {
                interaction().answer(Answer::No);
                taste(d, Qt::Key_Escape);
            }
        });
        klicken(u.butNeu);
    };
    // Every rate gets its own value, from 1.25 to 27 * 1.25 = 33.75, so two fields swapped between
    // form, table and reader would be noticed. All of them fit into two decimals, so nothing is
    // lost in typing.
    QList<std::pair<int, double>> alle;
    for (int n = 1; n <= 27; ++n)
        alle.append({n, n * 1.25});
    QStringList zeilen;
    beimDialog<stvsfm>([&](stvsfm &u) {
        EXPECT_EQ(u.panel->wahl(), u"Alle"_s);
        neu(u, {}, u"01.01.2026"_s, alle);
        neu(u, u"F1"_s, u"01.03.2026"_s, {{2, 80}, {6, 95}});
        neu(u, u"F1"_s, u"01.03.2026"_s, {{2, 1}}); // the same vehicle and date again
        neu(u, u"M7"_s, u"01.03.2026"_s, {{2, 1}}); // a machine is no vehicle
        // Column 3 shows element 2, estd1_in: 2 * 1.25 = 2,50 for Standard and 80,00 for F1.
        for (int z = 0; z < u.oleListbox->ListCount(); ++z)
            zeilen << u.oleListbox->CellText(z, 1).trimmed() + u' ' + u.oleListbox->CellText(z, 2) + u' '
                    + u.oleListbox->CellText(z, 3);
        EXPECT_TRUE(u.Verlassen());
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"stvsfm"_s));
    EXPECT_EQ(zeilen.join(u'|'), u"Standard 01.01.2026 2,50|F1 01.03.2026 80,00"_s);
    EXPECT_EQ(boxen().join(u" | "_s).toStdString(),
              std::string("Ab diesem Datum ist bereits ein Verrechnungssatz angelegt. | Wollen Sie die geänderten "
                          "Daten speichern ? | Das Fahrzeug M7 ist nicht vorhanden! | Wollen Sie die geänderten "
                          "Daten speichern ?"));

    use(*programm, u"fumavesa"_s);
    const bhFumaSaetze standard = bhFumavesalesen(u"F"_s, QString(), QDate(2026, 1, 5));
    for (int n = 1; n <= 27; ++n)
        EXPECT_DOUBLE_EQ(standard.element(n), n * 1.25) << kSatzfelder[n - 1];
    // F1's own set replaces Standard as a whole. Element 1 was not typed and reads 0, not the 1.25
    // of the Standard set.
    const bhFumaSaetze f1 = bhFumavesalesen(u"F"_s, u"F1"_s, QDate(2026, 3, 16));
    EXPECT_DOUBLE_EQ(f1.element(2), 80);
    EXPECT_DOUBLE_EQ(f1.element(6), 95);
    EXPECT_DOUBLE_EQ(f1.element(1), 0);
    // Unlike a person, a vehicle with sets of its own does not fall back to Standard before the
    // first of them: the result is 0, not 2.5.
    EXPECT_DOUBLE_EQ(bhFumavesalesen(u"F"_s, u"F1"_s, QDate(2026, 2, 28)).element(2), 0)
        << "before its first set a vehicle has no rates";
}

TEST_P(Saetze, TheRateSetsShowTheKindOfTheStartMaskAndAPassedVehicleAlone)
{
    // Written by SQL with only estd1_in filled, since that is the rate the list shows in column 3
    // and the cases compare.
    for (const char *zeile : {"('F', '', '2026-01-01', 10)", "('F', 'F1', '2026-02-01', 20)",
                              "('M', 'M7', '2026-02-01', 30)"})
        ASSERT_TRUE(programm->query(db::Query(
            u"INSERT INTO {fumavesa} (\"satzart\", \"fuma_nr\", \"giltab\", \"estd1_in\") VALUES "_s
            + QString::fromLatin1(zeile))));
    stammformenAnmelden();
    // Kind "F" lists Standard and F1 but not the machine, and kind "M" only M7. With F1 passed,
    // the panel stands on "Einzeln" and even the Standard set is left out.
    const struct {
        const char *art, *fahrzeug, *wahl, *zeilen;
    } faelle[] = {
        {"F", "", "Alle", "Standard 10,00|F1 20,00"},
        {"M", "", "Alle", "M7 30,00"},
        {"F", "F1", "Einzeln", "F1 20,00"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.art) + f.fahrzeug);
        vz::kl::SatzartSetzen art(cFumaSatzart, QString::fromLatin1(f.art));
        QString wahl;
        QStringList zeilen;
        // The handler copies what it sees into the locals outside, which are compared after the
        // form is closed.
        beimDialog<stvsfm>([&](stvsfm &u) {
            wahl = u.panel->wahl();
            for (int z = 0; z < u.oleListbox->ListCount(); ++z)
                zeilen << u.oleListbox->CellText(z, 1).trimmed() + u' ' + u.oleListbox->CellText(z, 3);
            EXPECT_TRUE(u.Verlassen());
        });
        EXPECT_TRUE(vz::kl::oeffneForm(u"stvsfm"_s, {QString::fromLatin1(f.fahrzeug)}));
        EXPECT_EQ(wahl, QString::fromLatin1(f.wahl));
        EXPECT_EQ(zeilen.join(u'|'), QString::fromLatin1(f.zeilen));
    }
}

// ---- the start masks

TEST_P(Saetze, EveryStartMaskEntryOpensItsRateForm)
{
    stammformenAnmelden();
    startmaskeFlyoutsAnmelden();
    // Vehicles and machines use the same entry name and the same form. Only the kind tells them
    // apart, so the expected text joins both, as in "stvsfmF" and "stvsfmM".
    const struct {
        const char *panel, *eintrag, *form, *art;
    } eintraege[] = {
        {"startmaske_personen", "labVerrechnungssaetze", "stvspe", ""},
        {"startmaske_fuhrpark", "labVerrechnungssaetze", "stvsfm", "F"},
        {"startmaske_maschinen", "labVerrechnungssaetze", "stvsfm", "M"},
    };
    for (const auto &e : eintraege) {
        SCOPED_TRACE(std::string(e.panel) + " " + e.eintrag);
        interaction().clear();
        EXPECT_EQ(eintragOeffnet(e.panel, e.eintrag,
                                 [](frmbasisform &k) {
                                     // For the staff rates the cast gives null and the form name
                                     // stands alone, matching the empty kind in the table.
                                     auto *v = qobject_cast<stvsfm *>(&k);
                                     return k.objectName() + (v ? v->art() : QString());
                                 }),
                  QString::fromLatin1(e.form) + QString::fromLatin1(e.art));
        EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    }
}

// ---- the read right only

class LesendeSaetze : public Saetze {
protected:
    // The byte is the form's place in the rights string: 40 for STVSPE and 41 for STVSFM. The test
    // below has to set the same two places.
    QList<db::SeedRows> seeds() const override
    {
        QList<db::SeedRows> out = Saetze::seeds();
        out.append({u"glprog"_s, {feldwerte({{"typ", u"PROG"_s}, {"name", u"STVSPE"_s}, {"byte", 40}}),
                                  feldwerte({{"typ", u"PROG"_s}, {"name", u"STVSFM"_s}, {"byte", 41}})}});
        return out;
    }
};

TEST_P(LesendeSaetze, WithTheReadRightOnlyNoRateIsCreatedOrDeleted)
{
    ASSERT_TRUE(programm->query(db::Query(
        u"INSERT INTO {lobe} (\"typ\", \"pers_nr\", \"giltab\", \"zkto_nr\", \"ewert\") VALUES (1, 'P1', ?, '', 30)"_s,
        {QDate(2026, 1, 1)})));
    ASSERT_TRUE(programm->query(db::Query(
        u"INSERT INTO {fumavesa} (\"satzart\", \"fuma_nr\", \"giltab\", \"estd1_in\") VALUES ('F', 'F1', ?, 30)"_s,
        {QDate(2026, 1, 1)})));
    // The bytes count from 1 and the string from 0, so bytes 40 and 41 are indexes 39 and 40. Only
    // these two get '1', the read right, and nStatus is expected to be 1 for both forms.
    QString rechte(254, u'2');
    rechte[39] = u'1';
    rechte[40] = u'1';
    env.set(u"rechteprog"_s, rechte);
    stammformenAnmelden();
    vz::kl::SatzartSetzen art(cFumaSatzart, u"F"_s);
    // Both forms go through the same steps by way of their common base classes for overview and
    // detail; only the person field needs a case of its own.
    for (const char *name : {"stvspe", "stvsfm"}) {
        SCOPED_TRACE(name);
        int status = 0;
        beimDialog<frmstammdaten9>([&](frmstammdaten9 &u) {
            status = u.nStatus;
            ASSERT_EQ(u.liste()->ListCount(), 1);
            // a new row typed and saved in the detail is not stored
            beimDialog<frmstammdatendetail>([&](frmstammdatendetail &d) {
                // The new rows would be P2 for the staff and Standard for the vehicles, both from
                // 01.02.2026. Neither meets the stored row of P1 or F1 from 01.01.2026, so a taken
                // key cannot be why they are not stored.
                if (auto *p = qobject_cast<stvspebe *>(&d))
                    p->getPers->setSchluessel(u"P2"_s);
                // Both details call their date field getGiltab, so it can be found by name without
                // knowing which one is open.
                eintippen(d.findChild<QWidget *>(u"getGiltab"_s), u"01.02.2026"_s);
                klicken(d.butSpeichernAbbrechen->Command1);
                if (!d.isClosed()) {
                    interaction().answer(Answer::No);
                    taste(d, Qt::Key_Escape);
                }
            });
            klicken(u.butNeu);
            zeileKlicken(u.liste(), 0);
            // With a Yes waiting, the false from Loeschen() comes from the missing right and not
            // from a declined question.
            interaction().answer(Answer::Yes);
            EXPECT_FALSE(u.Loeschen());
            EXPECT_TRUE(u.Verlassen());
        });
        EXPECT_TRUE(vz::kl::oeffneForm(QString::fromLatin1(name)));
        EXPECT_EQ(status, 1);
    }
    EXPECT_EQ(storedCount(u"lobe"_s), 1);
    EXPECT_EQ(storedCount(u"fumavesa"_s), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Saetze, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres), engineName);
// A derived fixture does not take over the instantiation of its base; without this its test would
// not run on any engine.
INSTANTIATE_TEST_SUITE_P(Engines, LesendeSaetze, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres),
                         engineName);

} // namespace
