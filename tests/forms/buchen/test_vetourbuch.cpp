// "Touren buchen" (vetourbuch) offscreen on both engines: a tour picked,
// laid out and booked with its staff team; the automatic run that never shows
// the form; the scanner batch with an unreadable tour, "Abbrechen" refused
// and each row's "B"; the openings it refuses; the read right only.
#include "forms/buchen/vetourbuch.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/getzeit.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "klassen/projekt/tbbuchen.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "tests/forms/buchungsformtest.h"
#include "tests/klassen/suchentest.h"
#include "tests/support/mariadbserver.h"

#include <QDir>
#include <QFile>
#include <QLabel>

using namespace Qt::StringLiterals;
using vz::test::zeile;

namespace {

const QDate kHeute(2026, 3, 16); // the tests' fixed today, a Monday

// Fixture for the booking form. A test sets up its rows, calls oeffne(), and drives the form
// through tourWaehlen() and datum() the way a user would. It then checks the message boxes, the
// grids and the tables read back with gespeichert(). The form lives in f, so a test can reopen it
// with another key.
class Vetourbuch : public vz::test::FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static because the caller gets a bare char pointer from c_str(); a local string would be
        // gone by the time the dictionary is read.
        static const std::string text =
            std::string(vz::test::suchtabellen()) +
            vz::test::dictionaryTables({"auftfuma", "auftarti", "auftrech", "zeitwert", "zkal", "zpla", "info",
                                        "fumakost", "auft", "artibest", "ustc", "zpau", "zras", "zmodtage", "zeitperi",
                                        "zeit", "zeitstem", "zkar", "purl", "tourplan", "mob_tour", "tepe", "tefm"})
                .toStdString();
        return text.c_str();
    }

    QList<vz::db::SeedRows> seeds() const override
    {
        // The numbers are chosen to be checked by hand. T1 runs 07:00 to 09:15, which is 135
        // minutes: 90 for Platz, 30 for Gasse and a 15 minute break. The team costs 40 + 30 = 70
        // an hour. Changing a duration, break or rate here shifts the layouts and sums expected in
        // the tests below.
        return {
            {u"pers"_s,
             {zeile({{"pers_nr", u"P1"_s}, {"name1", u"Adler"_s}, {"name2", u"Anna"_s}}),
              zeile({{"pers_nr", u"P2"_s}, {"name1", u"Berg"_s}, {"name2", u"Bernd"_s}})}},
            {u"lobe"_s, {zeile({{"typ", 1}, {"pers_nr", u"P1"_s}, {"giltab", QDate(2024, 1, 1)}, {"ewert", 40.0}}),
                         zeile({{"typ", 1}, {"pers_nr", u"P2"_s}, {"giltab", QDate(2024, 1, 1)}, {"ewert", 30.0}})}},
            {u"aart"_s, {zeile({{"aart_nr", u"T1"_s}, {"bez", u"Reinigen"_s}})}},
            {u"auftkopf"_s, {zeile({{"auft_nr", u"A1"_s}, {"status", 1}, {"wiesatz", 1}, {"text", u"Markt"_s}})}},
            {u"tepekopf"_s, {zeile({{"team_nr", u"TE1"_s}, {"bez", u"Kolonne"_s}})}},
            {u"tepe"_s,
             {zeile({{"team_nr", u"TE1"_s}, {"pers_nr", u"P1"_s}}), zeile({{"team_nr", u"TE1"_s}, {"pers_nr", u"P2"_s}})}},
            {u"tourkopf"_s,
             {zeile({{"tour_nr", u"T1"_s}, {"bez", u"Innenstadt"_s}, {"art", u"Z"_s}, {"von", u"07:00"_s},
                     {"bis", u"09:15"_s}, {"pau1von", u"08:00"_s}, {"pau1bis", u"08:15"_s}, {"dauer", 135},
                     {"tepe_nr", u"TE1"_s}}),
              zeile({{"tour_nr", u"AUTOBUCH1"_s}, {"bez", u"Leerung"_s}, {"art", u"Z"_s}, {"von", u"07:00"_s},
                     {"bis", u"08:00"_s}, {"dauer", 60}, {"tepe_nr", u"TE1"_s}})}},
            {u"tourplan"_s,
             {zeile({{"tour_nr", u"T1"_s}, {"bez", u"Platz"_s}, {"auft_nr", u"A1"_s}, {"aart_nr", u"T1"_s},
                     {"von", u"07:00"_s}, {"dauer", 90}}),
              zeile({{"tour_nr", u"T1"_s}, {"bez", u"Gasse"_s}, {"auft_nr", u"A1"_s}, {"aart_nr", u"T1"_s},
                     {"von", u"08:30"_s}, {"dauer", 30}}),
              zeile({{"tour_nr", u"AUTOBUCH1"_s}, {"bez", u"Körbe"_s}, {"auft_nr", u"A1"_s}, {"aart_nr", u"T1"_s},
                     {"dauer", 60}})}},
            {u"info"_s, {zeile({{"pvondat", QDate(2026, 1, 1)}})}},
        };
    }

    void SetUp() override
    {
        FormDatenTest::SetUp();
        // ASSERT failures and skips in the base SetUp only leave that function, so the state has
        // to be asked for here before the environment is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Start of the open booking period, and so the earliest date the form accepts; the date
        // test is pushed back to this day.
        env.set(u"BuchungsPeriode"_s, QDate(2026, 3, 1));
        env.set(u"zkto_saldo2"_s, QString());
        env.set(u"zentrale"_s, u"1"_s);
        vetourbuchAnmelden();
    }
    void TearDown() override
    {
        // Registering an empty entry takes back what vetourbuchAnmelden() did in SetUp, so the
        // form does not stay known to later tests.
        vz::kl::formAnmelden(u"vetourbuch"_s, {});
        // The form is closed and destroyed before the base fixture tears down what it works on. A
        // test may have reset f itself or never opened a form, hence the check.
        if (f) {
            f->done(0);
            f.reset();
        }
        FormDatenTest::TearDown();
    }

    bool oeffne(const QString &schluessel = {})
    {
        // The key must be in the environment before the form opens, since it selects the mode:
        // empty for manual entry, "AUTOBUCH;" plus a date for the automatic run, "MOB_TOUR" plus a
        // number for a batch. Tests that open twice reset f first, because the assignment below
        // would otherwise build the new form while the old one still exists.
        env.set(u"toawkey"_s, schluessel);
        f = std::make_unique<vetourbuch>();
        return oeffnen(*f);
    }
    void tourWaehlen(const QString &nr)
    {
        // The key is padded with blanks to 10 characters while the visible text stays unpadded;
        // the click then makes the form take the tour over.
        f->getTour->setSchluessel(nr.leftJustified(10));
        f->getTour->setText(nr);
        f->getTour->klicken(1);
    }
    void datum(const QDate &d)
    {
        f->getDatum->setDatum(d);
        // Setting the value from code does not count as leaving the field, so the date check and
        // the refresh of the enabled controls are called by hand, in this order.
        f->datumVerlassen();
        f->maskeendis();
    }
    QStringList gespeichert(const char *sql)
    {
        // Gives one string per row with the columns joined by "|", for example "1|T1|1|70". Dates
        // become ISO text and padding is trimmed, so the same expectation fits both engines. A
        // failed query is reported and yields an empty list.
        QStringList out;
        auto r = programm->query(vz::db::Query(QString::fromUtf8(sql)));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows) {
                QStringList t;
                for (const QVariant &v : z)
                    t << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString().trimmed());
                out << t.join(u'|');
            }
        return out;
    }
    QStringList spalte(int s)
    {
        QStringList out;
        // A cell without an item becomes an empty string, so the list keeps one entry per grid row
        // and positions still match.
        for (int z = 0; z < f->gridTour->rowCount(); ++z)
            out << (f->gridTour->item(z, s) ? f->gridTour->item(z, s)->text().trimmed() : QString());
        return out;
    }
    QString logbuch()
    {
        // Latin-1 maps any byte to a character, so reading cannot fail on binary content. A
        // missing log gives an empty string, which a count then shows as 0.
        QFile l(QDir(folder().folder()).filePath(u"LOGBUCH.BIN"_s));
        return l.open(QIODevice::ReadOnly) ? QString::fromLatin1(l.readAll()) : QString();
    }

    std::unique_ptr<vetourbuch> f;
};

TEST_P(Vetourbuch, EineTourMitIhremTeamWirdGelegtUndGebucht)
{
    ASSERT_TRUE(oeffne());
    EXPECT_EQ(f->windowTitle(), u"Touren buchen"_s);
    EXPECT_FALSE(f->Butweiterabbrechen1->Command1->isEnabled()) << "\"Tour buchen\" waits for a layout";
    EXPECT_FALSE(f->LabStapel->isVisible());
    tourWaehlen(u"T1"_s);
    EXPECT_EQ(f->Getzeit[0]->zeittext(), u"07:00 "_s);
    EXPECT_EQ(f->getTourDauer->wert().toInt(), 135);
    EXPECT_EQ(f->LabTourArt->text(), u"Art: Zeit"_s);
    EXPECT_EQ(f->gridPersonen->rowCount(), 2) << "the tour's staff team";
    EXPECT_FALSE(f->butTourRechnen->isEnabled()) << "no date yet";
    datum(kHeute);
    EXPECT_TRUE(f->tourRechnenOk());
    EXPECT_TRUE(f->Butweiterabbrechen1->Command1->isEnabled());
    // The break cuts Platz in two: 60 minutes up to 08:00, the other 30 from 08:15 to 08:45. Gasse
    // therefore starts at 08:45 and not at its planned 08:30.
    EXPECT_EQ(spalte(0), (QStringList{u"07:00  - 08:00"_s, u"08:00  - 08:15"_s, u"08:15  - 08:45"_s,
                                      u"08:45  - 09:15"_s}));
    EXPECT_EQ(spalte(2), (QStringList{u"Platz"_s, u"PAUSE"_s, u"Platz"_s, u"Gasse"_s}));
    // 60 + 30 + 30; the break row does not count.
    EXPECT_EQ(f->getSumme->text(), u"120"_s);
    EXPECT_EQ(f->GetTourDauerMitPauseMin->text(), u"120"_s);

    // a line's duration edited in the grid: the sum follows
    f->gridTour->item(3, 1)->setText(u"20"_s);
    // 60 + 30 + 20.
    EXPECT_EQ(f->summe(), 110);

    klicken(f->Butweiterabbrechen1->Command1);
    EXPECT_TRUE(boxen().contains(u"Die Buchungen wurden gespeichert"_s)) << boxen().join(u'\n').toStdString();
    // The break is not booked, so four grid rows give three bookings. Cost is the rounded hours
    // times the team's 70 an hour: 20 minutes become 0.33, and 0.33 * 70 = 23.1.
    EXPECT_EQ(gespeichert("SELECT disp_nr, tour_nr, dispanzstd, eperskostbg FROM {auftdisp} ORDER BY disp_nr"),
              (QStringList{u"1|T1|1|70"_s, u"2|T1|0.5|35"_s, u"3|T1|0.33|23.1"_s}))
        << "the edited minutes are booked with the span of the last layout";
    EXPECT_EQ(gespeichert("SELECT pers_nr, vonuhr, bisuhr FROM {auftpers} WHERE disp_nr = 3 ORDER BY pers_nr"),
              (QStringList{u"P1|08:45|09:15"_s, u"P2|08:45|09:15"_s}));
    EXPECT_EQ(f->gridPersonen->rowCount(), 0) << "cleared for the next tour";
    EXPECT_TRUE(f->getTour->schluesselLeer());
    EXPECT_EQ(f->getDatum->datum(), kHeute) << "the date stays";
}

// A list of the tour that refuses a change (here its persons are held read
// only): the refusal is said and the person stays listed.
TEST_P(Vetourbuch, EineAbgelehnteAenderungDerListeWirdGesagt)
{
    ASSERT_TRUE(oeffne());
    tourWaehlen(u"T1"_s);
    ASSERT_EQ(f->gridPersonen->rowCount(), 2);
    auto s = f->datensitzung();
    // The rows are parked in a copy so that curPersonen can be closed and created again under the
    // same name with the same content, this time read only. The form finds its list by that name
    // and notices the change only when it tries to write.
    ASSERT_TRUE(s->createCursorFromQuery(u"curKopie"_s, vz::db::Query(u"SELECT * FROM {curPersonen}"_s)).ok());
    s->close(u"curPersonen"_s);
    vz::db::CursorOptions nurLesen;
    nurLesen.readOnly = true;
    ASSERT_TRUE(s->createCursorFromQuery(u"curPersonen"_s, vz::db::Query(u"SELECT * FROM {curKopie}"_s), {}, nurLesen).ok());
    s->close(u"curKopie"_s);
    f->gridPersonen->setCurrentCell(0, 0);
    f->personEntfernen();
    // Has to stop the test, since last() on an empty list is undefined.
    ASSERT_FALSE(boxen().isEmpty());
    EXPECT_EQ(boxen().last(), u"„curPersonen“ ist nur zum Lesen geöffnet und kann nicht geändert werden."_s);
    EXPECT_EQ(f->gridPersonen->rowCount(), 2);
}

// A tour's bookings give the request of their order no feedback: neither the
// request nor its web row (the loopback MariaDB) moves.
TEST_P(Vetourbuch, EineTourMeldetDerAnfrageIhresAuftragsNichtsZurueck)
{
    VAZIDO_REQUIRE_MARIADB();
    const auto r = vz::test::webAnfrageAnlegen(u"A1"_s);
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    env.set(u"webauftrag"_s, u"1"_s);
    env.set(u"odbcweb"_s, vz::test::mariaDbServer()->dsn);
    // Order and request are linked in both directions through number 31, so a feedback would have
    // a target. Status 5 differs from the 2 the order gets, which makes a stray write visible.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {auftkopf} SET anfrage_nr = 31 WHERE auft_nr = 'A1'"_s)).ok());
    ASSERT_TRUE(
        programm->execute(vz::db::Query(u"INSERT INTO {auft} (anfrage_nr, status, auft_nr) VALUES (31, 5, 'A1')"_s)).ok());
    ASSERT_TRUE(oeffne());
    tourWaehlen(u"T1"_s);
    datum(kHeute);
    klicken(f->Butweiterabbrechen1->Command1);
    EXPECT_TRUE(boxen().contains(u"Die Buchungen wurden gespeichert"_s)) << boxen().join(u'\n').toStdString();
    EXPECT_EQ(gespeichert("SELECT COUNT(*) FROM {auftdisp}"), QStringList{u"3"_s});
    // Seeded as 1, so the booking did move the order; without this the unchanged request below
    // would prove little.
    EXPECT_EQ(gespeichert("SELECT status FROM {auftkopf}"), QStringList{u"2"_s}) << "the order planned";
    EXPECT_EQ(gespeichert("SELECT status FROM {auft}"), QStringList{u"5"_s});
    EXPECT_EQ(vz::test::webzeile(), u"0|5"_s);
}

TEST_P(Vetourbuch, DieEingabePruefungenUndDasDatum)
{
    ASSERT_TRUE(oeffne());
    tourWaehlen(u"T1"_s);
    // One day past each end of the allowed range: 27 February is raised to the period start, 17
    // March is pulled back to today. Either correction brings exactly one message.
    datum(QDate(2026, 2, 27));
    EXPECT_EQ(f->getDatum->datum(), QDate(2026, 3, 1));
    datum(kHeute.addDays(1));
    EXPECT_EQ(f->getDatum->datum(), kHeute);
    EXPECT_EQ(boxen(), (QStringList{u"Sie können nicht in abgeschlossene Perioden buchen !"_s,
                                    u"Sie können nicht in die Zukunft buchen !"_s}));
    // a person without master row: refused with its number, nothing written
    ASSERT_TRUE(f->tour().personHinzufuegen(u"P9"_s).ok());
    EXPECT_FALSE(f->buchen());
    EXPECT_EQ(boxen().last(), u"Die Person konnte nicht gelesen werden!\nPersonal-Nr.: P9"_s);
    EXPECT_TRUE(gespeichert("SELECT disp_nr FROM {auftdisp}").isEmpty());
    EXPECT_EQ(f->gridTour->rowCount(), 4) << "the entry stays";
}

TEST_P(Vetourbuch, DerAutomatischeLaufZeigtDieMaskeNie)
{
    // False is the expected answer here even though the run succeeds, so the result has to be
    // judged by the stored bookings. The run goes from the date in the key up to today.
    EXPECT_FALSE(oeffne(u"AUTOBUCH;20260313"_s)) << "Init runs the run and answers false";
    EXPECT_TRUE(f->autobuch());
    EXPECT_EQ(gespeichert("SELECT tour_nr, dispdat FROM {auftdisp} ORDER BY dispdat"),
              (QStringList{u"AUTOBUCH1|2026-03-13"_s, u"AUTOBUCH1|2026-03-16"_s}))
        << "Friday and Monday, not the weekend";
    EXPECT_EQ(logbuch().count(u"Automatische Tourbuchungen durchgef"_s), 2);
    f.reset();
    // Starts at the 16th, which the first run has already booked, so the count must stay at 2.
    EXPECT_FALSE(oeffne(u"AUTOBUCH;20260316"_s));
    EXPECT_EQ(gespeichert("SELECT COUNT(*) FROM {auftdisp}"), QStringList{u"2"_s}) << "a booked tour-day is passed over";
}

TEST_P(Vetourbuch, DerStapelBuchtZeileFuerZeile)
{
    // Two open rows of batch 7, with 1.5 and 0.5 hours, that is 90 and 30 minutes. Tour XX has no
    // tourkopf row and so cannot be read. The dates are bound as parameters, which avoids
    // engine-specific date literals.
    ASSERT_TRUE(programm->execute(vz::db::Query(
        u"INSERT INTO {mob_tour} (stapel, tour_nr, status, datum, std, pers_nr, pers_nr2) VALUES "
        "(7, 'T1', 'K', ?, 1.5, 'P1', ''), (7, 'XX', 'K', ?, 0.5, 'P2', '')"_s,
        {kHeute, kHeute})));
    ASSERT_TRUE(oeffne(u"MOB_TOUR000007"_s));
    EXPECT_TRUE(f->nurdauer());
    EXPECT_EQ(f->stapel(), 7);
    EXPECT_EQ(f->LabStapel->text(), u"Stapel:  -      7"_s);
    EXPECT_FALSE(f->Getzeit[0]->isEnabled());
    EXPECT_EQ(f->getTourDauer->wert().toInt(), 90);
    EXPECT_EQ(f->gridPersonen->rowCount(), 1) << "the batch row's persons, not the tour's team";
    // The rows follow the tour plan's 90 and 30 minutes laid end to end; the break of T1 at 08:00
    // plays no part.
    EXPECT_EQ(spalte(0), (QStringList{u"00:00  - 01:30"_s, u"01:30  - 02:00"_s})) << "from 00:00 without breaks";

    EXPECT_FALSE(f->abbrechen());
    EXPECT_EQ(boxen().last(), u"Es sind noch Touren aus dem Stapel vorhanden.\nBitte buchen Sie erst diese Stapel, bevor "
                              "Sie das Programm beenden!"_s);

    // Booking marks the row "B" and moves straight on to the next one, so the message about XX
    // already appears within this call.
    ASSERT_TRUE(f->buchen());
    EXPECT_EQ(gespeichert("SELECT tour_nr, status FROM {mob_tour} ORDER BY tour_nr"),
              (QStringList{u"T1|B"_s, u"XX|K"_s}));
    EXPECT_EQ(boxen().last(), u"Tour aus Stapel kann nicht gelesen werden: Tour Nr.:XX"_s);
    EXPECT_FALSE(f->buchen()) << "no tour yet";

    // the unreadable row takes the tour picked in the lookup
    tourWaehlen(u"T1"_s);
    // The tour comes from the lookup but the duration still comes from the batch row: 0.5 hours,
    // not T1's 135 minutes.
    EXPECT_EQ(f->getTourDauer->wert().toInt(), 30);
    ASSERT_TRUE(f->buchen());
    // The row keeps its unreadable number XX and only its status changes.
    EXPECT_EQ(gespeichert("SELECT tour_nr, status FROM {mob_tour} ORDER BY tour_nr"),
              (QStringList{u"T1|B"_s, u"XX|B"_s}));
    EXPECT_EQ(boxen().last(), u"Es sind keine weiteren Touren für diesen Stapel vorhanden!"_s);
    // P2 stands only on the second batch row, and T1 has two plan rows, which makes two bookings.
    // With the tour's team it would have been booked on the first row as well.
    EXPECT_EQ(gespeichert("SELECT COUNT(*) FROM {auftpers} WHERE pers_nr = 'P2'"), QStringList{u"2"_s});
    // With no open row left, leaving is allowed again.
    EXPECT_TRUE(f->abbrechen());
}

TEST_P(Vetourbuch, EroeffnungenDieSieAblehnt)
{
    // Two different refusals: a key without a number, then a well-formed number for which no rows
    // exist.
    EXPECT_FALSE(oeffne(u"MOB_TOUR"_s));
    EXPECT_EQ(boxen().last(), u"Der Stapel kann nicht gebucht werden: es fehlt die Stapelnummer!"_s);
    f.reset();
    EXPECT_FALSE(oeffne(u"MOB_TOUR000003"_s));
    EXPECT_EQ(boxen().last(), u"Es sind keine weiteren Touren für diesen Stapel vorhanden!"_s);
}

TEST_P(Vetourbuch, NurLesenBuchtNicht)
{
    // Byte 40 counts from 1, so it is index 39 of the rights string. Only this form gets "1", read
    // only; the other positions keep "2".
    ASSERT_TRUE(programm->execute(vz::db::Query(u"INSERT INTO {glprog} (typ, name, byte) VALUES ('PROG', 'VETOURBUCH', 40)"_s)));
    QString rechte(254, u'2');
    rechte[39] = u'1';
    env.set(u"rechteprog"_s, rechte);
    ASSERT_TRUE(oeffne());
    tourWaehlen(u"T1"_s);
    datum(kHeute);
    EXPECT_FALSE(f->butPersonenHinzufuegen->isEnabled());
    EXPECT_FALSE(f->butFzgHinzufuegen->isEnabled());
    EXPECT_FALSE(f->Butweiterabbrechen1->Command1->isEnabled());
    // Tour and date are complete, so only the missing right can stop this. buchen() is called
    // directly to show that it refuses by itself and does not rely on the disabled button.
    EXPECT_FALSE(f->buchen());
    EXPECT_TRUE(gespeichert("SELECT disp_nr FROM {auftdisp}").isEmpty());
}

TEST_P(Vetourbuch, DerKnopfTourOeffnetSieBeimNamen)
{
    vz::ui::WidgetFormRunner widgets;
    vz::ui::setFormRunner(&widgets);
    bool gezeigt = false;
    // Hooked in before the opening call, as the callback is what closes the dialog again. The flag
    // catches the case where no form appears, which would otherwise pass unnoticed.
    beimDialog<vetourbuch>([&](vetourbuch &form) {
        gezeigt = true;
        form.abbrechen();
    });
    tbbuchen::tourbuchungOeffnen();
    // The runner is a local object, so the global pointer must be cleared before it goes out of
    // scope.
    vz::ui::setFormRunner(nullptr);
    EXPECT_TRUE(gezeigt);
}

} // namespace

// Runs the tests once per engine, with engineName supplying the readable suffix of the test names.
INSTANTIATE_TEST_SUITE_P(Engines, Vetourbuch, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
