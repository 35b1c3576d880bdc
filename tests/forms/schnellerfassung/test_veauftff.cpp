// The quick entry veauftff on both engines, offscreen through the form
// fixture: start-up, the list of a person's bookings, a day typed by keys,
// the take-over of one person and of a team in one transaction (a failure
// during the third member stores nothing), change mode, the move of a booking
// (yes, no, refused: the old booking kept), the delete menu, paging, the
// close question whose "Ja" runs the take-over, the booking menu's forms, and
// the layouts by mask code (visibility, tab order, mandatory fields, a day
// typed by keys alone).

#include "tests/support/formdatentest.h"
#include "tests/forms/schnellerfassungtest.h"

#include "forms/schnellerfassung/veauftff.h"
#include "klassen/buchen/suchenbuchen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/connection.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/schnellerfassunguebernahme.h"
#include "programs/glutil/glfenster.h"
#include "programs/glutil/globerflaeche.h"
#include "platform/db/cursor.h"
#include "tests/programs/mttest.h"
#include "tests/support/mariadbserver.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;
using vz::test::R;
using vz::ui::Answer;

namespace {

class Veauftff : public vz::test::SchnellerfassungTest {
protected:
    QList<vz::db::SeedRows> seeds() const override
    {
        return {infoZeile(),
                {u"pers"_s,
                 {R({{"pers_nr", "P1"}, {"name1", "Abel"}, {"name2", "Anna"}, {"saldo", 0}}),
                  R({{"pers_nr", "P2"}, {"name1", "Berg"}, {"name2", "Bea"}, {"saldo", 0}}),
                  R({{"pers_nr", "P3"}, {"name1", "Cramer"}, {"name2", "Carl"}, {"saldo", 0}}),
                  R({{"pers_nr", "P4"}, {"name1", "Dorn"}, {"name2", "Dora"}, {"ausdat", QDate(2025, 1, 1)}})}},
                {u"auftkopf"_s, {R({{"auft_nr", "A1"}, {"status", 1}}), R({{"auft_nr", "A2"}, {"status", 1}})}},
                {u"aart"_s, {R({{"aart_nr", "T1"}, {"bez", "Mähen"}, {"einheit", 1}})}},
                {u"artieinh"_s, {R({{"artieinh_nr", 1}, {"bez", "m²  "}})}},
                {u"fuma"_s, {R({{"satzart", "F"}, {"fuma_nr", "LKW1"}, {"bez1", "Kipper"}})}},
                // P1's target of eight hours on the 16th: a day of eight hours has no overtime
                {u"zeitwert"_s,
                 {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 16)}, {"zkto_nr", "1200"}, {"wert", 480}})}},
                // the full layout with the quantity switched on
                {u"mast"_s,
                 {R({{"mast_nr", "VEAUFTFF"}, {"mask_nr", 8}, {"aktiv", true}, {"bez", "Voll"},
                     {"mini", "MASKE;Getmenge;1;1;1;0;\r"}})}}};
    }
    void SetUp() override
    {
        SchnellerfassungTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"VEAUFTFFStundenProTag"_s, u"16"_s);
        env.set(u"zkto_mehr"_s, u"0200"_s);
    }

    QStringList staff()
    {
        return gespeichert(u"SELECT auft_nr, pers_nr, dispdat, anzstd FROM {auftpers} ORDER BY pers_nr, dispdat, disp_nr"_s);
    }

    // A booking typed into the open form: person (when given), order,
    // activity and duration, then F10.
    void buchen(schnellerfassung &f, const char *auftrag, const char *dauer, const char *person = nullptr)
    {
        if (person)
            eintippen(f.getPerson, QString::fromLatin1(person));
        eintippen(f.getAuftrag, QString::fromLatin1(auftrag));
        eintippen(f.getAart, u"T1"_s);
        eintippen(f.getAnzStd, QString::fromLatin1(dauer));
        vz::test::drueckeTaste(&f, Qt::Key_F10);
    }

    // P1's 8 hours on A1 of the 16th with an hour of overtime, listed.
    void mitMehrarbeitGelistet(schnellerfassung &f)
    {
        personUndTag(f);
        buchen(f, "A1", "8");
        ASSERT_TRUE(session().execute(vz::db::Query(
            u"INSERT INTO {zeitwert} (\"pers_nr\", \"datum\", \"zkto_nr\", \"wert\", \"auft_nr\") "
            u"VALUES ('P1', ?, '0200', 60, ?)"_s,
            {kHeute, vz::buch::buchungsschluessel(u"A1"_s, 1)})));
        f.getsuchenVonDatum->setDatum(QDate(2026, 3, 1));
        f.CursorFuellen();
    }

    // At the data layer's hook between two tables of a save, once the stored
    // dispositions and staff lines satisfy `wann`: the staff lines of `person`
    // on the given dispositions of A1, as another workstation stores them
    // meanwhile (inside the take-over's level, so its rollback takes them back).
    void dazwischenGespeichert(std::function<bool(int dispositionen, int zeilen)> wann, const char *person,
                               QList<int> dispositionen)
    {
        auto s = programm;
        const QString p = QString::fromLatin1(person);
        vz::db::setTestHook([s, wann, p, dispositionen, einmal = std::make_shared<bool>(true)](const char *punkt) {
            if (qstrcmp(punkt, "tableUpdate.aliasWritten") != 0 || !*einmal)
                return;
            auto d = s->query(vz::db::Query(u"SELECT COUNT(*) FROM {auftdisp}"_s));
            auto z = s->query(vz::db::Query(u"SELECT COUNT(*) FROM {auftpers}"_s));
            if (!d || !z || !wann(d->rows[0][0].toInt(), z->rows[0][0].toInt()))
                return;
            *einmal = false;
            for (int nr : dispositionen)
                (void)s->execute(vz::db::Query(u"INSERT INTO {auftpers} (\"auft_nr\", \"disp_nr\", \"pers_nr\", "
                                               u"\"lfd_nr\") VALUES ('A1', ?, ?, 1)"_s,
                                               {nr, p}));
        });
    }

};

TEST_P(Veauftff, StartsInNewModeWithoutPersonAndTheButtonsOff)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Schnellerfassung"_s);
    EXPECT_EQ(f.modus(), schnellerfassung::Modus::Neu);
    EXPECT_EQ(f.butUebverloe->cmdUebernehmen->Caption(), u"\\<Übernehmen"_s);
    EXPECT_FALSE(f.butUebverloe->isEnabled()) << "no person: the whole group off";
    EXPECT_EQ(f.oleListbox->ListCount(), 0);
    EXPECT_EQ(f.getsuchenVonDatum->datum(), QDate(2026, 3, 1));
    EXPECT_EQ(f.getsuchenBisDatum->datum(), kHeute);
    EXPECT_TRUE(f.nurLesen() == false);
    f.done(0);
}

TEST_P(Veauftff, StartUpByProgramInstallationAndLinkedPerson)
{
    struct Fall {
        const char *name;
        const char *programm;
        const char *plz;
        const char *eigene;
        const char *person; // the person fixed at start, "" none
        bool personFrei, tourenAn;
        const char *touren;
        // the older form: the linked person always fixed, nothing else locked, no tours in the booking program
        const char *personAelter;
        bool personFreiAelter, tourenAnAelter;
    };
    const Fall faelle[] = {
        {"main program: free", "VR_START", "99", "P2", "", true, true, "\\<Buchen", "", true, true},
        {"booking program, linked person without right 151: fixed", "VR_BUCHEN", "99", "P2", "P2", false, false,
         "T\\<ouren", "P2", false, false},
        {"booking program of 132: free, tours on", "VR_BUCHEN", "132", "P2", "", true, true, "T\\<ouren", "P2", false,
         false},
        {"booking program without linked person: nobody", "VR_BUCHEN", "99", "", "", false, false, "T\\<ouren", "",
         true, false},
        {"planning program, linked person: fixed", "VR_PLANUNG", "99", "P3", "P3", false, true, "\\<Buchen", "P3",
         false, true},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {info} SET \"plz\" = ?"_s, {QString::fromLatin1(fall.plz)})));
        env.set(u"user_pers_nr"_s, QString::fromLatin1(fall.eigene));
        schnellerfassung f;
        f.programm = QString::fromLatin1(fall.programm);
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(f.pers_nr, QString::fromLatin1(fall.person));
        EXPECT_EQ(f.getPerson->isEnabled(), fall.personFrei);
        EXPECT_EQ(f.Cmdnaechster1->isEnabled(), fall.personFrei || !*fall.eigene);
        EXPECT_EQ(f.Cmdbutton1->isEnabled(), fall.personFrei || !*fall.eigene) << "the Person button";
        EXPECT_EQ(f.butBuchenTouren->isEnabled(), fall.tourenAn);
        EXPECT_EQ(f.butBuchenTouren->Caption(), QString::fromUtf8(fall.touren));
        if (*fall.person) {
            ASSERT_EQ(f.team().size(), 1);
            EXPECT_EQ(f.team().first().pers_nr, QString::fromLatin1(fall.person));
            EXPECT_FALSE(f.getctrlTeamBuch->isEnabled());
        }
        f.done(0);
        schnellerfassung a(veauftmobOptionen());
        a.programm = QString::fromLatin1(fall.programm);
        ASSERT_TRUE(oeffnen(a));
        EXPECT_EQ(a.pers_nr, QString::fromLatin1(fall.personAelter)) << "the older form";
        EXPECT_EQ(a.getPerson->isEnabled(), fall.personFreiAelter) << "the older form";
        EXPECT_TRUE(a.Cmdbutton1->isEnabled()) << "the older form's Person button";
        EXPECT_EQ(a.butBuchenTouren->isEnabled(), fall.tourenAnAelter) << "the older form";
        a.done(0);
    }
}

TEST_P(Veauftff, ReadOnlyUserBooksNothingWithF10)
{
    ASSERT_TRUE(session().execute(
        vz::db::Query(u"INSERT INTO {glprog} (\"typ\", \"name\", \"byte\") VALUES ('PROG', 'VEAUFTFF', 41)"_s)));
    env.set(u"rechteprog"_s, QString(254, u'2').replace(40, 1, u'1'));
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_TRUE(f.nurLesen());
    personUndTag(f);
    EXPECT_FALSE(f.butUebverloe->isEnabled()) << "the list fill leaves a read-only user's group off";
    buchen(f, "A1", "2");
    EXPECT_EQ(staff(), QStringList());
    EXPECT_TRUE(boxen().isEmpty());
    f.done(0);
}

TEST_P(Veauftff, FrameColoursHelpAndSearchDates)
{
    env.set(u"veauftpeColorZeiten"_s, u"10, 20,30"_s);
    env.set(u"veauftpeColorZeitkonten"_s, u"rot"_s);
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.Shape1->palette().color(QPalette::Window), QColor(10, 20, 30));
    EXPECT_EQ(f.Shape4->palette().color(QPalette::Window), QColor(250, 170, 112)) << "no r,g,b: the default";
    klicken(f.Cmdhelp);
    EXPECT_EQ(boxen().last(),
              u"Das Dokument '03_LE_Schnellerfassung.pdf' ist nicht im 'Docs'-Verzeichnis hinterlegt."_s);
    personUndTag(f);
    buchen(f, "A1", "2");
    ASSERT_EQ(f.oleListbox->ListCount(), 1);
    // the from-date alone does not refill; confirming the to-date does
    eintippen(f.getsuchenVonDatum, u"17.03.2026"_s);
    EXPECT_EQ(f.oleListbox->ListCount(), 1);
    eintippen(f.getsuchenBisDatum, u"16.03.2026"_s);
    EXPECT_EQ(f.oleListbox->ListCount(), 0);
    EXPECT_EQ(f.getVonDatum->datum(), QDate(2026, 3, 17)) << "no bookings: the search from-date";
    f.done(0);
}

TEST_P(Veauftff, OnePersonTakenOverByKeysListsTheRowAndPreparesTheNextEntry)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    eintippen(f.getPerson, u"P1"_s);
    EXPECT_EQ(f.windowTitle(), u"Personen buchen - Abel, Anna"_s);
    EXPECT_EQ(f.getVonDatum->datum(), QDate(2026, 3, 1)) << "no bookings: the search from-date";
    eintippen(f.getVonDatum, u"16.03.2026"_s);
    buchen(f, "A1", "7.5");
    EXPECT_EQ(staff(), (QStringList{u"A1|P1|16.03.2026|7.5"_s})) << boxen().join(u" / "_s).toStdString();
    EXPECT_EQ(gespeichert(u"SELECT auft_nr, aart_nr, dispdat FROM {auftdisp}"_s), (QStringList{u"A1|T1|16.03.2026"_s}));
    ASSERT_EQ(f.oleListbox->ListCount(), 1);
    EXPECT_EQ(f.oleListbox->CellText(0, 1), u"16.03.2026 Mo"_s);
    EXPECT_EQ(f.oleListbox->CellText(0, 2), u"    7.50 "_s);
    EXPECT_EQ(f.modus(), schnellerfassung::Modus::Neu);
    EXPECT_EQ(f.focusWidget(), f.getAuftrag) << "the focus back on the order";
    EXPECT_EQ(f.getVonDatum->datum(), kHeute);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" / "_s).toStdString();
    f.done(0);
}

// What the next entry keeps after a take-over: the quick entry empties the
// vehicle hours and kilometres and keeps the vehicles unless setting
// `veauftfffumaverwerfen` is "1"; the older form keeps hours and kilometres
// and reads no such setting. The order and the activity stay, and so do the
// surcharge amounts (the older form works them out again at its save); the
// cost vehicle goes and waits for the next activity. Another list period
// blanks the quick entry's vehicles.
TEST_P(Veauftff, PartialClearKeepsOrEmptiesTheVehiclesBySettingAgainstTheOlderForm)
{
    // the order's vehicle carries the activity's costs
    ASSERT_TRUE(session().execute(
        vz::db::Query(u"UPDATE {auftkopf} SET \"satzart\" = 'F', \"fuma_nr\" = 'LKW1' WHERE \"auft_nr\" = 'A1'"_s)));
    ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {aart} SET \"fumabuch\" = 'F' WHERE \"aart_nr\" = 'T1'"_s)));
    const struct {
        const char *name;
        bool aelter;
        const char *verwerfen;
        const char *fahrzeug; // slot 1 after the take-over
        double std, km;
        double betrag; // surcharge slot 2's amount after the take-over
    } faelle[] = {
        {"quick entry", false, "0", "LKW1", 0, 0, 4.25},
        {"quick entry, vehicles discarded", false, "1", "", 0, 0, 4.25},
        {"older form", true, "0", "LKW1", 2, 12, 0},
        {"older form, the setting not read", true, "1", "LKW1", 2, 12, 0},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        env.set(u"veauftfffumaverwerfen"_s, QString::fromLatin1(fall.verwerfen));
        auto f = fall.aelter ? std::make_unique<schnellerfassung>(veauftmobOptionen())
                             : std::make_unique<schnellerfassung>();
        ASSERT_TRUE(oeffnen(*f));
        personUndTag(*f);
        eintippen(f->getAuftrag, u"A1"_s);
        eintippen(f->getAart, u"T1"_s);
        eintippen(f->getAnzStd, u"2"_s);
        eintippen(f->getFM[0]->textfeld(), u"LKW1"_s);
        eintippen(f->getFumaKm[0], u"12"_s);
        ASSERT_TRUE(f->getFuma_Nr->isEnabled());
        ASSERT_EQ(f->getFuma_Nr->schluesselText().trimmed(), u"LKW1"_s);
        f->getZktoBetrag[1]->setWert(4.25);
        vz::test::drueckeTaste(f.get(), Qt::Key_F10);
        ASSERT_EQ(gespeichert(u"SELECT fuma_nr, anzstd, km FROM {auftfuma} ORDER BY disp_nr DESC"_s).value(0),
                  u"LKW1|2|12"_s)
            << boxen().join(u" / "_s).toStdString();
        EXPECT_TRUE(f->getFuma_Nr->schluesselText().trimmed().isEmpty()) << "the cost vehicle goes";
        EXPECT_TRUE(f->getFuma_Nr->artfeld()->wert().toString().trimmed().isEmpty());
        EXPECT_FALSE(f->getFuma_Nr->isEnabled());
        EXPECT_EQ(f->getZktoBetrag[1]->wert().toDouble(), fall.betrag);
        // a clear without flags (the list's refill) keeps the amounts in either form;
        // no clear keeps the last entry's planned job or request
        f->getZktoBetrag[1]->setWert(4.25);
        f->plan_nr = 7;
        f->anfrage_nr = 31;
        f->MaskeLoeschen();
        EXPECT_EQ(f->getZktoBetrag[1]->wert().toDouble(), 4.25);
        EXPECT_EQ(f->plan_nr, 0);
        EXPECT_EQ(f->anfrage_nr, 0);
        EXPECT_EQ(f->slotNummer(0), QString::fromLatin1(fall.fahrzeug));
        EXPECT_EQ(f->getFumaStd[0]->wert().toDouble(), fall.std);
        EXPECT_EQ(f->getFumaKm[0]->wert().toDouble(), fall.km);
        EXPECT_EQ(f->getAnzStd->wert().toDouble(), 0.0);
        EXPECT_EQ(f->getAuftrag->text().trimmed(), u"A1"_s);
        EXPECT_EQ(f->getAart->text().trimmed(), u"T1"_s);
        if (!fall.aelter && *fall.fahrzeug) {
            eintippen(f->getsuchenBisDatum, u"16.03.2026"_s);
            EXPECT_TRUE(f->slotNummer(0).isEmpty()) << "another list period";
        }
        f->done(0);
    }
    env.set(u"veauftfffumaverwerfen"_s, u"0"_s);
}

// After a take-over that closed its order the next entry starts without it;
// the list's current row is the booking just taken over (found by its key
// cell after the list's sort), not the last row.
TEST_P(Veauftff, AfterATakeOverTheNewRowIsCurrentAndAClosedOrderGoes)
{
    env.set(u"rechtefunk"_s, u"*"_s);
    for (bool aelter : {false, true}) {
        SCOPED_TRACE(aelter ? "older form" : "quick entry");
        (void)session().execute(vz::db::Query(u"UPDATE {auftkopf} SET \"status\" = 1"_s));
        auto f = aelter ? std::make_unique<schnellerfassung>(veauftmobOptionen()) : std::make_unique<schnellerfassung>();
        ASSERT_TRUE(oeffnen(*f));
        personUndTag(*f);
        buchen(*f, "A1", "2");
        eintippen(f->getVonDatum, u"13.03.2026"_s);
        buchen(*f, "A2", "3");
        ASSERT_GE(f->oleListbox->ListCount(), 2);
        const int zeile = f->oleListbox->ListIndex();
        ASSERT_GE(zeile, 0);
        EXPECT_LT(zeile, f->oleListbox->ListCount() - 1) << "the 13th sorts before the 16th";
        EXPECT_EQ(f->oleListbox->CellText(zeile, 3).trimmed(), u"A2"_s);
        // the closing box ticked: the order closed, the next entry without it
        eintippen(f->getVonDatum, u"16.03.2026"_s);
        eintippen(f->getAuftrag, u"A2"_s);
        eintippen(f->getAart, u"T1"_s);
        eintippen(f->getAnzStd, u"1"_s);
        ASSERT_TRUE(f->getctrlErledigt->isEnabled());
        f->getctrlErledigt->setChecked(true);
        vz::test::drueckeTaste(f.get(), Qt::Key_F10);
        EXPECT_EQ(gespeichert(u"SELECT status FROM {auftkopf} WHERE auft_nr = 'A2'"_s), QStringList{u"3"_s})
            << boxen().join(u" / "_s).toStdString();
        EXPECT_TRUE(f->getAuftrag->text().trimmed().isEmpty());
        EXPECT_FALSE(f->getctrlErledigt->isChecked());
        f->done(0);
    }
}

TEST_P(Veauftff, RefusalsKeepMaskModeAndListAndStoreNothing)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    // unknown order
    buchen(f, "XX", "2");
    EXPECT_EQ(boxen().last(), u"Sie müssen einen gültigen Auftrag erfassen !"_s);
    EXPECT_EQ(f.focusWidget(), f.getAuftrag);
    EXPECT_EQ(f.getAnzStd->text().trimmed(), u"2,00"_s) << "nothing typed is lost";
    // a date set by code after today (the next-day move) is refused at take-over
    f.getVonDatum->setDatum(kHeute.addDays(1));
    f.getBisDatum->setDatum(kHeute.addDays(1));
    eintippen(f.getAuftrag, u"A1"_s);
    vz::test::drueckeTaste(&f, Qt::Key_F10);
    EXPECT_EQ(boxen().last(), u"Sie können nicht in die Zukunft buchen !"_s);
    EXPECT_EQ(f.focusWidget(), f.getVonDatum);
    EXPECT_EQ(staff(), QStringList());
    EXPECT_EQ(f.modus(), schnellerfassung::Modus::Neu);
    f.done(0);
}

TEST_P(Veauftff, FullDayMovesTheNextEntryToTheNextDay)
{
    env.set(u"VEAUFTFFStundenProTag"_s, u"8"_s);
    vz::Clock::setFixed(QDateTime(QDate(2026, 3, 18), QTime(10, 0)));
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    buchen(f, "A1", "5");
    EXPECT_EQ(f.getVonDatum->datum(), kHeute);
    // the second entry by Enter in the empty vehicle slot
    eintippen(f.getAuftrag, u"A1"_s);
    eintippen(f.getAart, u"T1"_s);
    eintippen(f.getAnzStd, u"3"_s);
    f.getFM[0]->textfeld()->setFocus();
    QTest::keyClick(f.getFM[0]->textfeld(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f.getVonDatum->datum(), kHeute.addDays(1)) << "8 hours reached";
    EXPECT_EQ(f.oleListbox->ListCount(), 2);
    EXPECT_EQ(vz::test::FormDatenTest::spalte(f.oleListbox, 1), (QStringList{u"16.03.2026 Mo"_s, QString()}));
    f.done(0);
}

// Of a date range only the days that show missing time are booked, for each
// person by their own missing time; a single day is booked without it.
TEST_P(Veauftff, ARangeBooksOnlyTheDaysWithMissingTime)
{
    env.set(u"zkto_fehl"_s, u"0301"_s);
    for (const auto &[person, tag] : {std::pair{"P1", QDate(2026, 3, 11)}, std::pair{"P2", QDate(2026, 3, 12)}})
        ASSERT_TRUE(session().execute(vz::db::Query(
            u"INSERT INTO {zeitwert} (\"pers_nr\", \"datum\", \"zkto_nr\", \"wert\", \"auft_nr\") "
            u"VALUES (?, ?, '0301', 240, '')"_s,
            {QString::fromLatin1(person), tag})));
    // a value of 0 counts as no missing time
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {zeitwert} (\"pers_nr\", \"datum\", \"zkto_nr\", \"wert\", \"auft_nr\") "
        u"VALUES ('P1', ?, '0301', 0, '')"_s,
        {QDate(2026, 3, 10)})));
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    angemeldet << u"toveauftffteam"_s;
    vz::kl::formAnmelden(u"toveauftffteam"_s, [&f](const QVariantList &) {
        vz::db::Cursor *c = f.datensitzung()->cursor(u"curPersonen"_s);
        (void)c->append({{u"aktiv"_s, true}, {u"pers_nr"_s, u"P2"_s}, {u"name"_s, f.personName(u"P2"_s)}});
    });
    eintippen(f.getPerson, u"P1"_s);
    f.getctrlTeamBuch->setChecked(true);
    eintippen(f.getVonDatum, u"10.03.2026"_s);
    eintippen(f.getBisDatum, u"12.03.2026"_s);
    buchen(f, "A1", "4");
    EXPECT_EQ(staff(), (QStringList{u"A1|P1|11.03.2026|4"_s, u"A1|P2|12.03.2026|4"_s}))
        << boxen().join(u" / "_s).toStdString();
    // one day without missing time is booked all the same
    f.getctrlTeamBuch->setChecked(false);
    eintippen(f.getVonDatum, u"13.03.2026"_s);
    buchen(f, "A2", "2");
    EXPECT_EQ(staff().size(), 3);
    EXPECT_TRUE(staff().contains(u"A2|P1|13.03.2026|2"_s));
    f.done(0);
}

TEST_P(Veauftff, TeamOfThreeInOneTransaction)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    angemeldet << u"toveauftffteam"_s;
    vz::kl::formAnmelden(u"toveauftffteam"_s, [&f, this](const QVariantList &a) {
        geoeffnet << u"toveauftffteam("_s + a.value(0).toString() + u")"_s;
        vz::db::Cursor *c = f.datensitzung()->cursor(u"curPersonen"_s);
        if (auto n = c->count(); n && *n < 3)
            for (const char *p : {"P2", "P3"})
                (void)c->append({{u"aktiv"_s, true}, {u"pers_nr"_s, QString::fromLatin1(p)}, {u"name"_s, f.personName(QString::fromLatin1(p))}});
    });
    personUndTag(f);
    f.getctrlTeamBuch->setChecked(true);
    eintippen(f.getFM[0]->textfeld(), u"LKW1"_s);
    eintippen(f.getMenge, u"5"_s);
    // a staff key of the third member stored by another workstation while the
    // second member's rows are written: the third member is refused
    dazwischenGespeichert([](int dispositionen, int zeilen) { return dispositionen == 2 && zeilen == 2; }, "P3", {3});
    buchen(f, "A1", "4");
    vz::db::setTestHook({});
    EXPECT_EQ(geoeffnet, (QStringList{u"toveauftffteam(P1)"_s}));
    // a take-over that stored the third member's line beside the other
    // workstation's (a second line with one key) shows no refusal: the test
    // fails here instead of reading a message that is not there
    ASSERT_FALSE(boxen().isEmpty()) << "the third member's line was stored beside the stored one: " << staff().join(u" / "_s).toStdString();
    EXPECT_EQ(boxen().last(), u"Ein Datensatz mit diesem Schlüssel ist bereits angelegt !"_s);
    EXPECT_EQ(staff(), QStringList()) << "nothing of the first two members stays";
    EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftdisp}"_s), (QStringList{u"0"_s}));
    EXPECT_EQ(f.getAuftrag->text().trimmed(), u"A1"_s) << "the mask as it was";
    // again without the failure: three bookings, the quantity and the vehicle once
    vz::test::drueckeTaste(&f, Qt::Key_F10);
    EXPECT_EQ(staff(), (QStringList{u"A1|P1|16.03.2026|4"_s, u"A1|P2|16.03.2026|4"_s, u"A1|P3|16.03.2026|4"_s}))
        << boxen().join(u" / "_s).toStdString();
    EXPECT_EQ(gespeichert(u"SELECT d.menge FROM {auftdisp} d JOIN {auftpers} p ON p.auft_nr = d.auft_nr AND "
                          u"p.disp_nr = d.disp_nr ORDER BY p.pers_nr"_s),
              (QStringList{u"5"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(gespeichert(u"SELECT fuma_nr FROM {auftfuma}"_s), (QStringList{u"LKW1"_s}));
    EXPECT_EQ(f.getVonDatum->datum(), kHeute) << "a team stays on its day";
    // with the daily surcharges on, F10 opens their form once per booked person
    env.set(u"VEAUFTFFZuschlaege"_s, u"1"_s);
    fake(u"beperszkto"_s);
    eintippen(f.getAuftrag, u"A1"_s);
    eintippen(f.getAart, u"T1"_s);
    eintippen(f.getAnzStd, u"1"_s);
    geoeffnet.clear();
    vz::test::drueckeTaste(&f, Qt::Key_F10);
    EXPECT_EQ(geoeffnet, (QStringList{u"toveauftffteam(P1)"_s, u"beperszkto(P1        ,16.03.2026,A1,4,false,0)"_s,
                                      u"beperszkto(P2        ,16.03.2026,A1,5,false,0)"_s,
                                      u"beperszkto(P3        ,16.03.2026,A1,6,false,0)"_s}))
        << "each person with the disposition it got";
    f.done(0);
}

TEST_P(Veauftff, PlanButtonClosesThePlanItemWithTheTakeOver)
{
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {auftplan} (\"auft_nr\", \"plan_nr\", \"planstatus\") VALUES ('A1', 3, 1), ('A1', 4, 1)"_s)));
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    eintippen(f.getAuftrag, u"A1"_s);
    eintippen(f.getAart, u"T1"_s);
    eintippen(f.getAnzStd, u"2"_s);
    f.plan_nr = 3;
    klicken(f.butUebverloe->cmdAbhaken);
    EXPECT_EQ(staff().size(), 1);
    EXPECT_EQ(gespeichert(u"SELECT plan_nr, planstatus, datplanerl, user_nrerl FROM {auftplan} ORDER BY plan_nr"_s),
              (QStringList{u"3|9|16.03.2026|U1"_s, u"4|1||"_s}));
    f.done(0);
}

TEST_P(Veauftff, DateBoundsCorrectTheFieldAndKeepTheFocus)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    struct Fall {
        const char *getippt;
        const char *meldung;
        QDate danach;
    };
    const Fall faelle[] = {
        {"27.02.2026", "Sie können nicht in abgeschlossene Perioden buchen !", QDate(2026, 3, 1)},
        {"17.03.2026", "Sie können nicht in die Zukunft buchen !", kHeute},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.getippt);
        eintippen(f.getVonDatum, QString::fromLatin1(fall.getippt));
        EXPECT_EQ(boxen().last(), QString::fromUtf8(fall.meldung));
        EXPECT_EQ(f.getVonDatum->datum(), fall.danach);
        EXPECT_EQ(f.focusWidget(), f.getVonDatum);
    }
    eintippen(f.getVonDatum, u"13.03.2026"_s);
    EXPECT_EQ(f.getBisDatum->datum(), QDate(2026, 3, 13)) << "the to-date follows";
    f.done(0);
}

TEST_P(Veauftff, TeamBoxOffKeepsOnlyTheMaskPerson)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    vz::db::Cursor *c = f.datensitzung()->cursor(u"curPersonen"_s);
    ASSERT_TRUE(c->append({{u"aktiv"_s, true}, {u"pers_nr"_s, u"P2"_s}, {u"name"_s, u"Berg, Bea"_s}}));
    f.getctrlTeamBuch->setChecked(true);
    EXPECT_EQ(f.team().size(), 2);
    f.getctrlTeamBuch->setChecked(false);
    ASSERT_EQ(f.team().size(), 1);
    EXPECT_EQ(f.team().first().pers_nr, u"P1"_s);
    f.done(0);
}

TEST_P(Veauftff, TeamPickerCancelBooksNothing)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    angemeldet << u"toveauftffteam"_s;
    vz::kl::formAnmelden(u"toveauftffteam"_s, [](const QVariantList &) { ProjektUmgebung().set(u"ToAwKey"_s, u"NEIN"_s); });
    personUndTag(f);
    f.getctrlTeamBuch->setChecked(true);
    buchen(f, "A1", "4");
    EXPECT_EQ(staff(), QStringList());
    EXPECT_EQ(ProjektUmgebung().text(u"ToAwKey"_s), QString());
    f.done(0);
}

TEST_P(Veauftff, ChangeModeMoveAndDelete)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    buchen(f, "A1", "8");
    ASSERT_EQ(f.oleListbox->ListCount(), 1);
    // Enter on the listed row loads it: change mode
    f.oleListbox->setListIndex(0);
    f.oleListbox->setFocus();
    QTest::keyClick(f.oleListbox, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(f.modus(), schnellerfassung::Modus::Aendern);
    EXPECT_EQ(f.butUebverloe->cmdUebernehmen->Caption(), u"Änd. \\<Übernehmen"_s);
    EXPECT_TRUE(f.butUebverloe->cmdLoeschen->isEnabled());
    eintippen(f.getAnzStd, u"6"_s);
    vz::test::drueckeTaste(&f, Qt::Key_F10);
    EXPECT_EQ(staff(), (QStringList{u"A1|P1|16.03.2026|6"_s})) << "the booking changed in place";
    EXPECT_EQ(f.modus(), schnellerfassung::Modus::Neu);

    const auto laden = [&] {
        f.oleListbox->setListIndex(0);
        ASSERT_TRUE(f.MaskeFuellen());
    };
    // move answered no: the old date back, nothing written
    laden();
    interaction().answer(Answer::No);
    eintippen(f.getVonDatum, u"13.03.2026"_s);
    EXPECT_EQ(boxen().last(), u"Wollen Sie die Daten vom 16.03.2026 auf den 13.03.2026 verschieben ?"_s);
    EXPECT_EQ(f.getVonDatum->datum(), kHeute);
    EXPECT_EQ(staff(), (QStringList{u"A1|P1|16.03.2026|6"_s}));
    // move refused inside the level: the old booking is kept
    // the old booking's line is gone: the new one's key is stored meanwhile
    dazwischenGespeichert([](int, int zeilen) { return zeilen == 0; }, "P1", {1, 2});
    interaction().answer(Answer::Yes);
    eintippen(f.getVonDatum, u"13.03.2026"_s);
    vz::db::setTestHook({});
    EXPECT_EQ(boxen().last(), u"Ein Datensatz mit diesem Schlüssel ist bereits angelegt !"_s);
    EXPECT_EQ(staff(), (QStringList{u"A1|P1|16.03.2026|6"_s})) << "refused: the old booking stays";
    // move answered yes: one transaction, the booking on the new date
    laden();
    interaction().answer(Answer::Yes);
    eintippen(f.getVonDatum, u"13.03.2026"_s);
    EXPECT_EQ(staff(), (QStringList{u"A1|P1|13.03.2026|6"_s})) << boxen().join(u" / "_s).toStdString();
    EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftdisp}"_s), (QStringList{u"1"_s}));

    // delete through the menu's access key, after the question
    env.set(u"Buchungsperiode"_s, QDate(2026, 3, 1));
    f.getsuchenVonDatum->setDatum(QDate(2026, 3, 1));
    f.CursorFuellen();
    laden();
    interaction().answer(Answer::Yes);
    imKurzmenue(Qt::Key_L);
    klicken(f.butUebverloe->cmdLoeschen);
    EXPECT_EQ(staff(), QStringList()) << boxen().join(u" / "_s).toStdString();
    EXPECT_EQ(f.oleListbox->ListCount(), 0);
    EXPECT_EQ(f.modus(), schnellerfassung::Modus::Neu);
    f.done(0);
}

TEST_P(Veauftff, LoadedSurchargesByTheirUnitKind)
{
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {zkto} (\"zkto_nr\", \"typ\", \"format1\") VALUES ('Z1', 4, 1), ('Z4', 4, 4), ('Z5', 4, 5), "
        u"('Z6', 4, 6), ('SOLL', 1, 1)"_s)));
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    buchen(f, "A1", "2");
    const QString schluessel = u"A1"_s.leftJustified(20) + u"     1    "_s;
    for (const auto &[konto, wert] : std::initializer_list<std::pair<const char *, double>>{
             {"Z1", 90}, {"Z4", 1250}, {"Z5", 300}, {"Z6", 30}, {"SOLL", 480}})
        ASSERT_TRUE(session().execute(vz::db::Query(
            u"INSERT INTO {zeitwert} (\"pers_nr\", \"datum\", \"zkto_nr\", \"wert\", \"betrag\", \"auft_nr\") "
            u"VALUES ('P1', ?, ?, ?, 2, ?)"_s,
            {kHeute, QString::fromLatin1(konto), wert, schluessel})));
    f.oleListbox->setListIndex(0);
    ASSERT_TRUE(f.MaskeFuellen());
    QStringList belegung;
    for (int i = 0; i < 5; ++i)
        belegung << f.getZkto[i]->text().trimmed() + u"="_s + QString::number(f.getZktoWert[i]->wert().toDouble());
    // euros (4) and units (5) in hundredths, minutes for the others; no account of another kind
    EXPECT_EQ(belegung, (QStringList{u"Z1=1.5"_s, u"Z4=12.5"_s, u"Z5=3"_s, u"Z6=0.5"_s, u"=0"_s}));
    f.done(0);
}

TEST_P(Veauftff, ChangeThatEndsTheOvertimeRemovesItInTheSameLevel)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    mitMehrarbeitGelistet(f);
    EXPECT_TRUE(f.oleListbox->CellText(0, 2).startsWith(u"(m)   "_s)) << "the overtime marker";
    f.oleListbox->setListIndex(0);
    ASSERT_TRUE(f.MaskeFuellen());
    eintippen(f.getAnzStd, u"6"_s);
    vz::test::drueckeTaste(&f, Qt::Key_F10);
    EXPECT_EQ(staff(), (QStringList{u"A1|P1|16.03.2026|6"_s}));
    EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {zeitwert} WHERE zkto_nr = '0200'"_s), (QStringList{u"0"_s}));
    EXPECT_EQ(boxen().last(), vz::buch::mehrarbeitEntferntText());
    EXPECT_FALSE(f.oleListbox->CellText(0, 2).startsWith(u"(m)"_s));
    f.done(0);
}

// After a take-over only the days booked are read again: the list and its
// working cursor hold what a list filled anew holds (rows of other days kept,
// the day's rows with the new one, a changed row replaced, the overtime
// markers as the changes leave them, a range's days).
TEST_P(Veauftff, TheListAfterATakeOverIsTheListFilledAnew)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    mitMehrarbeitGelistet(f);
    const auto liste = [&] {
        QStringList out;
        for (int i = 0; i < f.oleListbox->ListCount(); ++i) {
            QStringList z;
            for (int c = 1; c <= vz::buch::kListenSpalten; ++c)
                if (c != vz::buch::kSpalteSatzid) // the running number is the list's own
                    z << f.oleListbox->CellText(i, c);
            out << z.join(u'|');
        }
        QStringList cursor;
        vz::db::Cursor *b = f.datensitzung()->cursor(u"curBuchen"_s);
        for (vz::db::Status st = b->first(); st && b->onRow(); st = b->skip())
            cursor << b->value(u"datum"_s).toDate().toString(Qt::ISODate) + b->value(u"auft_nr"_s).toString()
                          + b->value(u"disp_nr"_s).toString() + b->value(u"anzstd"_s).toString()
                          + b->value(u"mehr"_s).toString() + b->value(u"fuma_nr1"_s).toString();
        cursor.sort();
        return out + cursor;
    };
    const auto wieNeu = [&](const char *fall) {
        SCOPED_TRACE(fall);
        const QStringList nachher = liste();
        f.CursorFuellen();
        EXPECT_EQ(liste(), nachher) << boxen().join(u" / "_s).toStdString();
    };
    eintippen(f.getVonDatum, u"12.03.2026"_s);
    buchen(f, "A1", "3");
    wieNeu("another day");
    eintippen(f.getVonDatum, u"16.03.2026"_s);
    buchen(f, "A2", "2");
    wieNeu("the day of other bookings");
    f.oleListbox->setListIndex(f.oleListbox->ListCount() - 1);
    ASSERT_TRUE(f.MaskeFuellen());
    eintippen(f.getAnzStd, u"1"_s);
    vz::test::drueckeTaste(&f, Qt::Key_F10);
    wieNeu("a change");
    for (int i = 0; i < f.oleListbox->ListCount(); ++i)
        if (f.oleListbox->CellText(i, 2).startsWith(u"(m)"_s)) {
            f.oleListbox->setListIndex(i);
            ASSERT_TRUE(f.MaskeFuellen());
            eintippen(f.getAnzStd, u"6"_s);
            vz::test::drueckeTaste(&f, Qt::Key_F10);
        }
    wieNeu("changes of the bookings with overtime");
    eintippen(f.getVonDatum, u"09.03.2026"_s);
    eintippen(f.getBisDatum, u"11.03.2026"_s);
    buchen(f, "A1", "4");
    wieNeu("a range");
    f.done(0);
}

// The overtime removal of a change saves inside the take-over's level: a
// refused save refuses the whole change after the rollback (no box inside the
// level), and the retry with the form's one writer books the change once.
TEST_P(Veauftff, RefusedOvertimeRemovalRefusesTheChangeAndTheRetryBooksOnce)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    mitMehrarbeitGelistet(f);
    f.oleListbox->setListIndex(0);
    ASSERT_TRUE(f.MaskeFuellen());
    eintippen(f.getAnzStd, u"6"_s);
    // the database refuses to delete overtime values
    const bool pg = engine() == vz::db::Engine::Postgres;
    if (pg) {
        otherWorkstationExec(u"CREATE FUNCTION nein() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                             u"'abgewiesen'; END $$"_s);
        otherWorkstationExec(u"CREATE TRIGGER nein BEFORE DELETE ON zeitwert FOR EACH ROW WHEN "
                             u"(RTRIM(OLD.zkto_nr) = '0200') EXECUTE FUNCTION nein()"_s);
    } else {
        otherWorkstationExec(u"CREATE TRIGGER nein BEFORE DELETE ON zeitwert WHEN RTRIM(OLD.zkto_nr) = '0200' "
                             u"BEGIN SELECT RAISE(ABORT, 'abgewiesen'); END"_s);
    }
    const qsizetype vorher = boxen().size();
    vz::test::drueckeTaste(&f, Qt::Key_F10);
    EXPECT_EQ(staff(), (QStringList{u"A1|P1|16.03.2026|8"_s})) << "the change is not stored";
    EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {zeitwert} WHERE zkto_nr = '0200'"_s), (QStringList{u"1"_s}));
    ASSERT_EQ(boxen().size(), vorher + 1) << "one message, after the rollback";
    EXPECT_TRUE(boxen().last().contains(u"abgewiesen"_s)) << boxen().last().toStdString();
    EXPECT_EQ(f.modus(), schnellerfassung::Modus::Aendern) << "the mask as it was";
    // accepted again: the same writer books the change once
    otherWorkstationExec(pg ? u"DROP TRIGGER nein ON zeitwert"_s : u"DROP TRIGGER nein"_s);
    vz::test::drueckeTaste(&f, Qt::Key_F10);
    EXPECT_EQ(staff(), (QStringList{u"A1|P1|16.03.2026|6"_s}));
    EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftdisp}"_s), (QStringList{u"1"_s}));
    EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {zeitwert} WHERE zkto_nr = '0200'"_s), (QStringList{u"0"_s}));
    EXPECT_EQ(boxen().last(), vz::buch::mehrarbeitEntferntText());
    f.done(0);
}

TEST_P(Veauftff, DeleteMenuClosedSaysSoAndRebookOpensTheForm)
{
    fake(u"veauftumbu"_s);
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    buchen(f, "A1", "2");
    f.oleListbox->setListIndex(0);
    ASSERT_TRUE(f.MaskeFuellen());
    imKurzmenue(Qt::Key(0));
    klicken(f.butUebverloe->cmdLoeschen);
    EXPECT_EQ(boxen().last(), u"Funktion an dieser Stelle nicht möglich."_s);
    imKurzmenue(Qt::Key_U);
    klicken(f.butUebverloe->cmdLoeschen);
    EXPECT_EQ(geoeffnet, (QStringList{u"veauftumbu(A1,1,false)"_s}));
    EXPECT_EQ(staff().size(), 1);
    f.done(0);
}

TEST_P(Veauftff, PagingSkipsLeftPersonsAndWraps)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    eintippen(f.getPerson, u"P3"_s);
    klicken(f.Cmdnaechster1);
    EXPECT_EQ(f.pers_nr, u"P1"_s) << "past the end to the first; P4 has left";
    klicken(f.Cmdvorheriger1);
    EXPECT_EQ(f.pers_nr, u"P3"_s);
    EXPECT_EQ(f.team().size(), 1);
    EXPECT_EQ(f.team().first().name, u"Cramer, Carl"_s);
    f.done(0);
}

TEST_P(Veauftff, CloseQuestionYesRunsTheTakeOverAndARefusalKeepsTheFormOpen)
{
    struct Fall {
        const char *name;
        const char *auftrag;
        Answer antwort;
        bool offen;
        int gespeichert;
    };
    const Fall faelle[] = {
        {"Ja with an unknown order: refused, stays open", "XX", Answer::Yes, true, 0},
        {"Abbrechen", "A1", Answer::Cancel, true, 0},
        {"Nein", "A1", Answer::No, false, 0},
        {"Ja books", "A1", Answer::Yes, false, 1},
    };
    // the older form the same, its cancel button leaving as Escape does
    for (bool aelter : {false, true})
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(std::string(aelter ? "older form: " : "") + fall.name);
            (void)session().execute(vz::db::Query(u"DELETE FROM {auftpers}"_s));
            (void)session().execute(vz::db::Query(u"DELETE FROM {auftdisp}"_s));
            auto f = aelter ? std::make_unique<schnellerfassung>(veauftmobOptionen())
                            : std::make_unique<schnellerfassung>();
            ASSERT_TRUE(oeffnen(*f));
            personUndTag(*f);
            eintippen(f->getAuftrag, QString::fromLatin1(fall.auftrag));
            eintippen(f->getAart, u"T1"_s);
            eintippen(f->getAnzStd, u"1"_s);
            interaction().answer(fall.antwort);
            if (aelter && fall.gespeichert)
                klicken(f->Butabbrechen1);
            else
                vz::test::drueckeTaste(f.get(), Qt::Key_Escape);
            EXPECT_EQ(!f->isClosed(), fall.offen);
            EXPECT_EQ(staff().size(), fall.gespeichert);
            if (!f->isClosed())
                f->done(0);
        }
}

// After a take-over the next entry holds person, order and activity as the
// form prepared it: leaving asks nothing until something is typed into it.
TEST_P(Veauftff, AfterATakeOverTheCloseAsksOnlyOnceTheNextEntryIsTyped)
{
    for (bool aelter : {false, true}) {
        SCOPED_TRACE(aelter ? "older form" : "quick entry");
        (void)session().execute(vz::db::Query(u"DELETE FROM {auftpers}"_s));
        for (bool getippt : {true, false}) {
            SCOPED_TRACE(getippt ? "hours typed" : "nothing typed");
            interaction().clear();
            auto f = aelter ? std::make_unique<schnellerfassung>(veauftmobOptionen())
                            : std::make_unique<schnellerfassung>();
            ASSERT_TRUE(oeffnen(*f));
            personUndTag(*f);
            buchen(*f, "A1", "2");
            ASSERT_TRUE(boxen().isEmpty()) << boxen().join(u" / "_s).toStdString();
            if (getippt) {
                eintippen(f->getAnzStd, u"3"_s);
                interaction().answer(Answer::Cancel);
            }
            vz::test::drueckeTaste(f.get(), Qt::Key_Escape);
            EXPECT_EQ(boxen().join(u" / "_s), getippt ? u"Wollen Sie die geänderten Daten speichern ?"_s : QString());
            EXPECT_EQ(f->isClosed(), !getippt);
            if (!f->isClosed())
                f->done(0);
        }
        EXPECT_EQ(staff().size(), 2) << "the two take-overs, nothing more";
    }
}

TEST_P(Veauftff, ClosingInInstallation131ListsStaffRowsWithoutPerson)
{
    ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {info} SET \"plz\" = '131'"_s)));
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {auftpers} (\"auft_nr\", \"disp_nr\", \"pers_nr\", \"lfd_nr\", \"anzstd\") VALUES "
        u"('A1', 7, '', 1, 3), ('A1', 8, 'P1', 1, 2)"_s)));
    QStringList gezeigt;
    glSetListenfenster([&](const QString &alias, const QString &titel, const QString &hinweis) {
        auto c = vz::db::currentSession()->cursor(alias);
        gezeigt << titel + u"|"_s + hinweis + u"|"_s + (c ? QString::number(*c->count()) : u"-"_s);
    });
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    vz::test::drueckeTaste(&f, Qt::Key_Escape);
    glSetListenfenster({});
    EXPECT_TRUE(f.isClosed());
    EXPECT_EQ(gezeigt, (QStringList{u"Test Welmsbach|ESC = Fenster schließen!|1"_s}));
    QStringList texte;
    for (const auto &e : text.entries())
        texte << e.text;
    EXPECT_TRUE(texte.contains(u"Buchungen Welmsbach werden geprüft!"_s)) << texte.join(u'/').toStdString();
    EXPECT_EQ(text.current(), QString()) << "the notice cleared afterwards";
}

TEST_P(Veauftff, ButtonsOfOtherFormsTakeOverFirstWhereTheyBookTheEntry)
{
    for (const char *n : {"veauftfm", "veauftar", "vepersta", "vepeab"})
        fake(QString::fromLatin1(n));
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    klicken(f.Cmdbutton3);
    EXPECT_EQ(boxen().last(), u"Es ist kein Mitarbeiter ausgewählt worden!"_s);
    personUndTag(f);
    // an empty mask: the take-over refuses and no form opens
    klicken(f.butFahrzeuge);
    EXPECT_EQ(boxen().last(), u"Sie müssen einen gültigen Auftrag erfassen !"_s);
    EXPECT_EQ(geoeffnet, QStringList());
    eintippen(f.getAuftrag, u"A1"_s);
    eintippen(f.getAart, u"T1"_s);
    eintippen(f.getAnzStd, u"2"_s);
    klicken(f.butMaschinen);
    EXPECT_EQ(staff().size(), 1);
    eintippen(f.getVonDatum, u"16.03.2026"_s);
    klicken(f.butTag);
    klicken(f.Cmdbutton3);
    EXPECT_EQ(geoeffnet, (QStringList{u"veauftfm(M,A1,1)"_s, u"vepersta(P1        ,16.03.2026)"_s,
                                      u"vepeab(false,16.03.2026,Einzeln,P1        )"_s}));
    f.done(0);
}

TEST_P(Veauftff, BookingMenuOpensItsFormsWithPersonAndDate)
{
    for (const char *n : {"veauftpe", "vepeab", "vepersta", "befzpers", "veauftfm"})
        fake(QString::fromLatin1(n));
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    const std::pair<Qt::Key, const char *> faelle[] = {
        {Qt::Key_O, "vepeab(false,16.03.2026,Einzeln,P1        )"},
        {Qt::Key_S, "befzpers(P1        ,false,16.03.2026)"},
        {Qt::Key_F, "veauftfm(F)"},
        {Qt::Key_Escape, nullptr},
        {Qt::Key_P, "veauftpe()"}};
    for (const auto &[taste, form] : faelle) {
        geoeffnet.clear();
        imKurzmenue(taste);
        klicken(f.butBuchenTouren);
        EXPECT_EQ(geoeffnet.join(u'/'), form ? QString::fromLatin1(form) : QString()) << taste;
    }
    // the time card prints the report of its setting for the person
    QStringList berichte;
    glSetReportKatalog([&] {
        berichte << ProjektUmgebung().text(u"ToRepoKey"_s) + u"|"_s + ProjektUmgebung().text(u"ToAwKey"_s).trimmed();
    });
    env.set(u"vr_report"_s, u"0"_s);
    env.set(u"DruckStempelkarte"_s, u"PERSONAL  04"_s);
    imKurzmenue(Qt::Key_D);
    klicken(f.butBuchenTouren);
    glSetReportKatalog({});
    EXPECT_EQ(berichte, QStringList{u"PERSONAL  04|P1"_s}) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(ProjektUmgebung().text(u"ToRepoKey"_s), QString());
    f.done(0);
}

} // namespace



#include "forms/schnellerfassung/toveauftffteam.h"

#include <QTreeWidget>

namespace {

TEST_P(Veauftff, TeamPickerAddsOnceAndKeepsThePresetPerson)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    eintippen(f.getPerson, u"P1"_s);
    toveauftffteam t(f.datensitzung(), u"P1"_s);
    ASSERT_TRUE(oeffnen(t));
    EXPECT_EQ(t.windowTitle(), u"Personen oder Teams zuordnen"_s);
    t.personHinzufuegen(u"P2"_s);
    t.personHinzufuegen(u"P2"_s);
    t.personHinzufuegen(u"P9"_s);
    QStringList namen;
    for (const auto &m : f.team())
        namen << m.pers_nr + u":"_s + m.name;
    EXPECT_EQ(namen, (QStringList{u"P1:Abel, Anna"_s, u"P2:Berg, Bea"_s, u"P9:>>>>> Fehlt <<<<<"_s}));
    // the preset person can neither be removed nor unticked
    t.Init();
    ASSERT_EQ(t.grdPersonen->topLevelItemCount(), 3);
    t.grdPersonen->setCurrentItem(t.grdPersonen->topLevelItem(0));
    t.personEntfernen();
    EXPECT_EQ(boxen().last(), u"Diese Person kann nicht gelöscht werden!"_s);
    t.grdPersonen->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(boxen().last(),
              u"Der voreingestellte Mitarbeiter aus der Schnellerfassung kann nicht ausgeschaltet werden!"_s);
    EXPECT_TRUE(f.team().first().aktiv);
    // another member unticked and one removed
    t.grdPersonen->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    t.grdPersonen->setCurrentItem(t.grdPersonen->topLevelItem(2));
    t.personEntfernen();
    ASSERT_EQ(f.team().size(), 2);
    EXPECT_FALSE(f.team().at(1).aktiv);
    klicken(t.cmdAbbrechen);
    EXPECT_EQ(ProjektUmgebung().text(u"ToAwKey"_s), u"NEIN"_s);
    f.done(0);
}

// A team list that refuses a change (here it lacks the tick column): each
// refusal is said, and the box shows what the list holds.
TEST_P(Veauftff, TeamPickerSaysARefusedChange)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    eintippen(f.getPerson, u"P1"_s);
    auto s = f.datensitzung();
    s->close(u"curPersonen"_s);
    auto c = s->createCursor(u"curPersonen"_s, u"pers_nr C (10),name C (100)"_s);
    ASSERT_TRUE(c.ok());
    VZ_ASSERT_OK((*c)->append({{u"pers_nr"_s, u"P2"_s}, {u"name"_s, u"Berg, Bea"_s}}));
    toveauftffteam t(s, u"P1"_s);
    ASSERT_TRUE(oeffnen(t));
    interaction().clear();
    t.personHinzufuegen(u"P3"_s);
    ASSERT_EQ(t.grdPersonen->topLevelItemCount(), 1);
    t.grdPersonen->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(boxen(), QStringList(2, u"  12 Das Feld „aktiv“ gibt es in „curPersonen“ nicht."_s));
    EXPECT_EQ(t.grdPersonen->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ((*c)->count().value(), 1);
    klicken(t.cmdAbbrechen);
    f.done(0);
}

} // namespace

// A staff line stored twice under one key (left behind by an older save):
// both rows are listed, each loads, and a change of one is taken over
// without harm to the other.
TEST_P(Veauftff, TwoStoredLinesWithOneKeyListLoadAndChange)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    buchen(f, "A1", "8");
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {auftpers} (\"auft_nr\", \"disp_nr\", \"pers_nr\", \"lfd_nr\", \"dispdat\", \"anzstd\") "
        u"VALUES ('A1', 1, 'P1', 1, ?, 3)"_s,
        {kHeute})));
    f.getsuchenVonDatum->setDatum(QDate(2026, 3, 1));
    f.CursorFuellen();
    ASSERT_EQ(f.oleListbox->ListCount(), 2);
    for (int zeile : {1, 0}) {
        f.oleListbox->setListIndex(zeile);
        ASSERT_TRUE(f.MaskeFuellen()) << zeile;
    }
    eintippen(f.getAnzStd, u"6"_s);
    vz::test::drueckeTaste(&f, Qt::Key_F10);
    const QStringList z = staff();
    ASSERT_EQ(z.size(), 2) << z.join(u" / "_s).toStdString();
    EXPECT_TRUE(z.contains(u"A1|P1|16.03.2026|6"_s)) << z.join(u" / "_s).toStdString();
    EXPECT_EQ(f.oleListbox->ListCount(), 2);
    EXPECT_EQ(f.modus(), schnellerfassung::Modus::Neu);
    f.done(0);
}

// ---- the header steps

// The Person button takes the pending entry over first (refused: no search),
// then opens the person search by number (right click: by name) on the
// current person; with no order in the mask the search opens at once.
TEST_P(Veauftff, PersonButtonTakesOverFirstThenPicksByNumberOrName)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    fake(u"topersawneu"_s, [](const QVariantList &) { ProjektUmgebung().set(u"ToAwKey"_s, u"P2        "_s); });
    personUndTag(f);
    // an entry with an unknown order: the take-over refuses, no search
    eintippen(f.getAuftrag, u"ZZ"_s);
    eintippen(f.getAart, u"T1"_s);
    eintippen(f.getAnzStd, u"2"_s);
    klicken(f.Cmdbutton1);
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_EQ(f.pers_nr, u"P1"_s);
    EXPECT_TRUE(f.Cmdbutton1->isEnabled());
    // a valid entry: booked, then the search by number
    eintippen(f.getAuftrag, u"A1"_s);
    klicken(f.Cmdbutton1);
    EXPECT_EQ(staff(), (QStringList{u"A1|P1|16.03.2026|2"_s}));
    EXPECT_EQ(geoeffnet, (QStringList{u"topersawneu(false,3,P1)"_s}));
    EXPECT_EQ(f.pers_nr, u"P2"_s);
    EXPECT_EQ(f.team().size(), 1);
    EXPECT_TRUE(f.getAuftrag->text().trimmed().isEmpty()) << "the mask cleared";
    // no order in the mask: the search by name at once
    geoeffnet.clear();
    QTest::mouseClick(f.Cmdbutton1, Qt::RightButton);
    QApplication::processEvents();
    EXPECT_EQ(geoeffnet, (QStringList{u"topersawneu(false,4,P2)"_s}));
    EXPECT_EQ(staff().size(), 1);
    f.done(0);
}

// The search of bookings switches to the chosen row's person (team reset),
// sets the search-from date to its day and refills the list.
TEST_P(Veauftff, SearchOfBookingsSwitchesPersonDateAndTeam)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    eintippen(f.getPerson, u"P2"_s);
    eintippen(f.getVonDatum, u"10.03.2026"_s);
    buchen(f, "A1", "3");
    eintippen(f.getPerson, u"P1"_s);
    vz::db::Cursor *team = f.datensitzung()->cursor(u"curPersonen"_s);
    (void)team->append({{u"aktiv"_s, true}, {u"pers_nr"_s, u"P3"_s}, {u"name"_s, f.personName(u"P3"_s)}});
    fake(u"toauftpersaw"_s, [](const QVariantList &) {
        ProjektUmgebung().set(u"ToAwKey"_s, u"A1"_s.leftJustified(20) + u"     1"_s + u"P2"_s.leftJustified(10) + u"     1"_s);
    });
    f.getAuftPers->setFocus();
    tippen(f.getAuftPers, u"A1"_s);
    QTest::keyClick(f.getAuftPers, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(geoeffnet, (QStringList{u"toauftpersaw(1,A1,01.03.2026)"_s}));
    EXPECT_EQ(f.pers_nr, u"P2"_s);
    EXPECT_EQ(f.getsuchenVonDatum->datum(), QDate(2026, 3, 10));
    EXPECT_TRUE(f.getAuftPers->text().isEmpty());
    ASSERT_EQ(f.team().size(), 1);
    EXPECT_EQ(f.team().first().pers_nr, u"P2"_s);
    EXPECT_EQ(f.oleListbox->ListCount(), 1);
    // Ctrl+Enter searches by text; nothing chosen changes nothing
    fake(u"toauftpersaw"_s);
    geoeffnet.clear();
    tippen(f.getAuftPers, u"Mähen"_s);
    QTest::keyClick(f.getAuftPers, Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(geoeffnet, (QStringList{u"toauftpersaw(2,Mähen,10.03.2026)"_s}));
    EXPECT_EQ(f.pers_nr, u"P2"_s);
    // while it holds an order number, the list shows only that order's bookings
    f.getAuftPers->setText(u"A9"_s);
    f.CursorFuellen();
    EXPECT_EQ(f.oleListbox->ListCount(), 0);
    f.getAuftPers->setText(u"A1"_s);
    f.CursorFuellen();
    EXPECT_EQ(f.oleListbox->ListCount(), 1);
    f.done(0);
}

// The activity by the order's activity list and the setting `auftaart`:
// "0" never a hint, "1" a hint for an activity outside the list, "2" the
// list's own activities accepted as they stand and any other replaced by a
// choice from the order's activity list (cancelled: empty, no hint).
TEST_P(Veauftff, ActivityListSettings)
{
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {grup} (\"typ\", \"grup_nr\", \"beweg\") VALUES ('T', 'A1', ?)"_s, {u"T1\r\nT2\r\n"_s})));
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {aart} (\"aart_nr\", \"bez\") VALUES ('T2', 'Schneiden'), ('T3', 'Fegen')"_s)));
    const QString hinweis = u"Diese Tätigkeit passt möglicherweise nicht zu diesem Auftrag!"_s;
    struct Fall {
        const char *einstellung, *auftrag, *taetigkeit, *gewaehlt;
        QStringList formen;
        const char *danach;
        bool mitHinweis;
    } faelle[] = {
        {"0", "A1", "T3", "", {}, "T3", false},
        {"1", "A1", "T3", "", {}, "T3", true},
        {"1", "A1", "T2", "", {}, "T2", false},
        {"1", "A1", "T9", "", {}, "T9", true},
        {"2", "A1", "T1", "", {}, "T1", false},
        {"2", "A1", "T3", "T2", {u"toaartauftaw(A1)"_s}, "T2", false},
        {"2", "A1", "T3", "", {u"toaartauftaw(A1)"_s}, "", false},
        {"2", "A2", "T3", "", {}, "T3", false},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(std::string(c.einstellung) + " " + c.auftrag + " " + c.taetigkeit);
        env.set(u"auftaart"_s, QString::fromLatin1(c.einstellung));
        const QString gewaehlt = QString::fromLatin1(c.gewaehlt);
        fake(u"toaartauftaw"_s, [gewaehlt](const QVariantList &) { ProjektUmgebung().set(u"ToAwKey"_s, gewaehlt); });
        geoeffnet.clear();
        schnellerfassung f;
        ASSERT_TRUE(oeffnen(f));
        personUndTag(f);
        eintippen(f.getAuftrag, QString::fromLatin1(c.auftrag));
        const qsizetype vorher = boxen().size();
        eintippen(f.getAart, QString::fromLatin1(c.taetigkeit));
        EXPECT_EQ(geoeffnet, c.formen);
        EXPECT_EQ(f.getAart->text().trimmed(), QString::fromLatin1(c.danach));
        EXPECT_EQ(boxen().size() > vorher && boxen().last() == hinweis, c.mitHinweis);
        f.done(0);
    }
}

// With `AufträgeDisponieren` "1" the order's planned job is picked once per
// order and brings its place, text, activity and request; the take-over
// stores plan and request.
TEST_P(Veauftff, PlanPickTakesThePlannedJobOncePerOrder)
{
    env.set(u"AufträgeDisponieren"_s, u"1"_s);
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {auftplan} (\"auft_nr\", \"plan_nr\", \"planstatus\", \"anfrage_nr\", \"obje_nr\", \"stra_nr\", "
        u"\"orts_nr\", \"kost_nr\", \"text\", \"aart_nr\", \"satzart\", \"fuma_nr\") VALUES ('A1', 3, 1, 77, 'O1', 'S1', 5, "
        u"'K1', 'Plantext', 'T1', 'F', 'LKW1')"_s)));
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    fake(u"toauftplanaw"_s, [](const QVariantList &) { ProjektUmgebung().set(u"ToAwKey"_s, u"A1"_s.leftJustified(20) + u"     3"_s); });
    personUndTag(f);
    f.butUebverloe->cmdAbhaken->setEnabled(false);
    eintippen(f.getAuftrag, u"A1"_s);
    EXPECT_EQ(geoeffnet, (QStringList{u"toauftplanaw(1,A1)"_s}));
    EXPECT_EQ(f.plan_nr, 3);
    EXPECT_EQ(f.anfrage_nr, 77);
    EXPECT_EQ(f.getObje->text().trimmed(), u"O1"_s);
    EXPECT_EQ(f.getStra->text().trimmed(), u"S1"_s);
    EXPECT_EQ(f.getOrts->wert().toInt(), 5);
    EXPECT_EQ(f.getKost->text().trimmed(), u"K1"_s);
    EXPECT_EQ(f.getText->text(), u"Plantext"_s);
    EXPECT_EQ(f.getAart->text().trimmed(), u"T1"_s);
    EXPECT_EQ(f.eintrag().satzart + f.eintrag().fuma_nr, u"FLKW1"_s) << "the plan's vehicle carries the costs";
    EXPECT_TRUE(f.getFuma_Nr->text().startsWith(u"LKW1"_s));
    EXPECT_TRUE(f.butUebverloe->cmdAbhaken->isEnabled());
    // the same order again with its plan chosen: not asked again
    eintippen(f.getAuftrag, u"A1"_s);
    EXPECT_EQ(geoeffnet.size(), 1);
    eintippen(f.getAnzStd, u"2"_s);
    vz::test::drueckeTaste(&f, Qt::Key_F10);
    EXPECT_EQ(gespeichert(u"SELECT plan_nr, anfrage_nr, obje_nr, text FROM {auftdisp}"_s),
              (QStringList{u"3|77|O1|Plantext"_s}));
    EXPECT_EQ(f.plan_nr, 0);
    EXPECT_EQ(f.anfrage_nr, 0);
    // an order without the setting's pick: a closed list changes nothing
    env.set(u"AufträgeDisponieren"_s, u"0"_s);
    geoeffnet.clear();
    eintippen(f.getAuftrag, u"A2"_s);
    EXPECT_TRUE(geoeffnet.isEmpty());
    f.done(0);
}

// An object brings its street and district (also empty ones) and its cost
// centre into an empty field; a street brings its district when it has one.
TEST_P(Veauftff, PlaceChainOfObjectAndStreet)
{
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {obje} (\"obje_nr\", \"bez\", \"stra_nr\", \"orts_nr\", \"kost_nr\") VALUES "
        u"('O1', 'Park', 'S1', 5, 'K1'), ('O2', 'Platz', '', 0, 'K2')"_s)));
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {strasse} (\"stra_nr\", \"bez\", \"orts_nr\") VALUES ('S2', 'Gasse', 7), ('S3', 'Weg', 0)"_s)));
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    eintippen(f.getObje, u"O1"_s);
    EXPECT_EQ(f.getStra->text().trimmed(), u"S1"_s);
    EXPECT_EQ(f.getOrts->wert().toInt(), 5);
    EXPECT_EQ(f.getKost->text().trimmed(), u"K1"_s);
    eintippen(f.getObje, u"O2"_s);
    EXPECT_EQ(f.getStra->text().trimmed(), QString()) << "an empty street too";
    EXPECT_EQ(f.getOrts->wert().toInt(), 0);
    EXPECT_EQ(f.getKost->text().trimmed(), u"K1"_s) << "a cost centre stays";
    eintippen(f.getStra, u"S2"_s);
    EXPECT_EQ(f.getOrts->wert().toInt(), 7);
    eintippen(f.getStra, u"S3"_s);
    EXPECT_EQ(f.getOrts->wert().toInt(), 7) << "a street without district keeps it";
    eintippen(f.getObje, u"O9"_s);
    EXPECT_EQ(f.getStra->text().trimmed(), u"S3"_s) << "an unknown object changes nothing";
    f.done(0);
}

// The controls Tab reaches after `von`, in order, as far as `anzahl`.
// A field's name; the text box of a lookup goes by the lookup's.
static QString feldname(const QWidget *w)
{
    if (const auto *l = qobject_cast<const vz::kl::suchenfeld *>(w ? w->parentWidget() : nullptr))
        return l->objectName();
    return w ? w->objectName() : QString();
}

static QList<QWidget *> tabfolge(QWidget *von, int anzahl)
{
    QList<QWidget *> out;
    for (QWidget *w = von->nextInFocusChain(); w != von && out.size() < anzahl; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(w->window()) && w->isEnabled() && !w->focusProxy())
            out << w;
    return out;
}

TEST_P(Veauftff, MaskCodesGiveTheirControlsVisibilityAndTabOrder)
{
    struct Fall {
        const char *maske;
        QString code;
        std::function<QList<QWidget *>(schnellerfassung &)> gezeigt, versteckt, folge;
        int objektspalte;
    };
    const QList<Fall> faelle{
        {"1", u"1"_s,
         [](schnellerfassung &f) {
             return QList<QWidget *>{f.getVonDatum, f.getAnzStd, f.getFM[0], f.getFM[5], f.getFumaStd[5]};
         },
         [](schnellerfassung &f) {
             return QList<QWidget *>{f.getBisDatum, f.getObje, f.getText, f.getZeitVon, f.getPause,
                                     f.getKost,     f.getStra, f.getOrts, f.getFumaKm[0], f.getFumaKm[5]};
         },
         [](schnellerfassung &f) {
             return QList<QWidget *>{f.getAnzStd,     f.getFM[0], f.getFumaStd[0], f.getFM[1], f.getFumaStd[1],
                                     f.getFM[2],    f.getFumaStd[2], f.getFM[3], f.getFumaStd[3], f.getFM[4],
                                     f.getFumaStd[4], f.getFM[5], f.getFumaStd[5]};
         },
         0},
        {"2", u"2"_s,
         [](schnellerfassung &f) {
             return QList<QWidget *>{f.getVonDatum, f.getAnzStd, f.getObje, f.getFM[0], f.getFumaStd[1]};
         },
         [](schnellerfassung &f) {
             return QList<QWidget *>{f.getBisDatum, f.getText, f.getZeitVon, f.getKost, f.getStra,
                                     f.getFM[2],  f.getFumaStd[2], f.getFM[5], f.getFumaKm[0]};
         },
         [](schnellerfassung &f) {
             return QList<QWidget *>{f.getAnzStd, f.getObje, f.getFM[0], f.getFumaStd[0], f.getFM[1],
                                     f.getFumaStd[1]};
         },
         170},
        {"8", u"8"_s,
         [](schnellerfassung &f) {
             return QList<QWidget *>{f.getZeitVon, f.getPause, f.getAnzStd, f.getMenge, f.getText, f.getObje,
                                     f.getKost,    f.getStra,  f.getOrts,   f.getFumaKm[0], f.getFumaKm[5]};
         },
         [](schnellerfassung &f) { return QList<QWidget *>{f.getBisDatum}; },
         [](schnellerfassung &f) {
             return QList<QWidget *>{f.getZeitVon, f.getZeitBis, f.getPause, f.getAnzStd, f.getMenge, f.getText,
                                     f.getObje,    f.getStra,    f.getOrts,  f.getKost,   f.getFM[0],
                                     f.getFumaStd[0], f.getFumaKm[0], f.getFM[1]};
         },
         170},
        {"", u"0"_s, // no setting: the base layout alone
         [](schnellerfassung &f) {
             return QList<QWidget *>{f.getAnzStd, f.getFM[0], f.getFM[5], f.getFumaStd[5]};
         },
         [](schnellerfassung &f) { return QList<QWidget *>{f.getObje, f.getText, f.getZeitVon, f.getKost}; },
         [](schnellerfassung &f) { return QList<QWidget *>{f.getAnzStd, f.getFM[0], f.getFumaStd[0]}; }, 170},
        {"123", u"**"_s,
         [](schnellerfassung &f) { return QList<QWidget *>{f.getAnzStd, f.getFM[3]}; },
         [](schnellerfassung &f) { return QList<QWidget *>{f.getObje, f.getZeitBis, f.getStra}; },
         [](schnellerfassung &f) { return QList<QWidget *>{f.getAnzStd, f.getFM[0]}; }, 170},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.maske);
        env.set(u"VEAUFTFFMaske"_s, QString::fromLatin1(fall.maske));
        schnellerfassung f;
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(f.maskencode(), fall.code);
        for (QWidget *w : fall.gezeigt(f)) {
            EXPECT_TRUE(w->isVisibleTo(&f) && w->isEnabled()) << w->objectName().toStdString();
            EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus) << w->objectName().toStdString();
        }
        for (QWidget *w : fall.versteckt(f))
            EXPECT_FALSE(w->isVisibleTo(&f) || w->isEnabled()) << w->objectName().toStdString();
        const QList<QWidget *> erwartet = fall.folge(f);
        const auto namen = [](const QList<QWidget *> &l) {
            QStringList out;
            for (QWidget *w : l)
                out << feldname(w);
            return out.join(u' ').toStdString();
        };
        EXPECT_EQ(namen(tabfolge(f.getAart, int(erwartet.size()))), namen(erwartet)) << "behind the activity";
        EXPECT_EQ(f.oleListbox->ColumnWidth(6), fall.objektspalte) << "the list's object column";
        // no field of the layout hides another one it shows
        for (QWidget *a : fall.gezeigt(f))
            for (QWidget *b : fall.gezeigt(f))
                if (a != b) {
                    EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                        << a->objectName().toStdString() << " over " << b->objectName().toStdString();
                }
        EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" / "_s).toStdString();
        f.done(0);
    }
}

TEST_P(Veauftff, TemplateMandatoryFieldRefusesAnEmptyTakeOverWithTheFocusOnIt)
{
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"UPDATE {mast} SET \"mini\" = ? WHERE \"mask_nr\" = 8"_s,
        {u"MASKE;Getmenge;1;1;1;0;\rMASKE;getKost_Nr;1;1;1;1;\rMASKE;getStra_Nr;1;1;1;1;\r"_s})));
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_TRUE(f.getKost->pflichtfeld);
    EXPECT_TRUE(f.getStra->pflichtfeld);
    EXPECT_FALSE(f.getObje->pflichtfeld);
    personUndTag(f);
    buchen(f, "A1", "8");
    ASSERT_FALSE(boxen().isEmpty());
    EXPECT_EQ(boxen().last(), u"Sie müssen eine Kostenstelle erfassen !"_s);
    EXPECT_EQ(f.focusWidget(), f.getKost);
    EXPECT_EQ(staff(), QStringList());
    f.done(0);

    // an inactive template is not applied: nothing is mandatory
    ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {mast} SET \"aktiv\" = ? WHERE \"mask_nr\" = 8"_s, {false})));
    schnellerfassung g;
    ASSERT_TRUE(oeffnen(g));
    EXPECT_FALSE(g.getKost->pflichtfeld);
    EXPECT_FALSE(g.getMenge->isEnabled()) << "the built-in full layout keeps the quantity off";
    g.done(0);
}

TEST_P(Veauftff, DayTypedByKeysAloneInLayoutsEightAndOne)
{
    struct Fall {
        const char *maske;
        QStringList weg; // the fields the keys pass through, in order
        QStringList gespeichert;
    };
    const QList<Fall> faelle{
        {"8",
         {u"getPerson"_s, u"getsuchenVonDatum"_s, u"getsuchenBisDatum"_s, QString() /* the list */, u"getVonDatum"_s,
          u"getAuftrag"_s, u"getAart"_s, u"getZeitVon"_s, u"getZeitBis"_s, u"getPause"_s, u"getAnzStd"_s,
          u"getMenge"_s, u"getText"_s, u"getObje"_s, u"getStra"_s, u"getOrts"_s, u"getKost"_s, u"getFM1"_s},
         {u"A1|P1|16.03.2026|7.5"_s}},
        {"1",
         {u"getPerson"_s, u"getsuchenVonDatum"_s, u"getsuchenBisDatum"_s, QString() /* the list */, u"getVonDatum"_s,
          u"getAuftrag"_s, u"getAart"_s, u"getAnzStd"_s, u"getFM1"_s},
         {u"A1|P1|16.03.2026|6.5"_s}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.maske);
        env.set(u"VEAUFTFFMaske"_s, QString::fromLatin1(fall.maske));
        ASSERT_TRUE(session().execute(vz::db::Query(u"DELETE FROM {auftpers}"_s)));
        schnellerfassung f;
        ASSERT_TRUE(oeffnen(f));
        QStringList weg;
        // the text typed into the focused field, then Tab (the last key Enter)
        const auto taste = [&](const QString &text, Qt::Key k = Qt::Key_Tab) {
            QWidget *w = f.focusWidget() ? f.focusWidget() : &f;
            weg << feldname(w);
            if (!text.isEmpty())
                QTest::keyClicks(w, text);
            QTest::keyClick(w, k);
            QApplication::processEvents();
        };
        // the start's Enter has left the person field: back to it
        QTest::keyClick(f.focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QApplication::processEvents();
        taste(u"P1"_s);
        taste(QString()); // search from
        taste(QString()); // search to
        taste(QString()); // the list
        taste(u"16.03.2026"_s);
        taste(u"A1"_s);
        taste(u"T1"_s);
        if (QLatin1String(fall.maske) == QLatin1String("8")) {
            taste(u"08:00"_s);
            taste(u"15:30"_s);
            for (int i = 0; i < 8; ++i) // pause to cost centre
                taste(QString());
        } else {
            taste(u"6.5"_s);
        }
        taste(QString(), Qt::Key_Return); // Enter in the empty vehicle slot takes the entry over
        EXPECT_EQ(weg, fall.weg);
        EXPECT_EQ(staff(), fall.gespeichert) << boxen().join(u" / "_s).toStdString();
        f.done(0);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Veauftff, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

// ------------------------------------------------------------ the save

// The save of a take-over: its checks and questions, the rows of every
// person and day with their time values, costs and ledger row, the order's
// status and closing, the warnings after the commit, the trace, and all or
// nothing.
class VeauftffSpeichern : public Veauftff {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = QByteArray(Veauftff::dictionary()) + vz::test::dictionaryTables({"kost"});
        return text.constData();
    }
    void SetUp() override
    {
        Veauftff::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(session().execute(vz::db::Query(
            u"INSERT INTO {zkto} (\"zkto_nr\", \"typ\", \"format1\") VALUES ('Z1', 4, 1), ('Z4', 4, 4), ('Z5', 4, 5), "
            u"('PAUSE', 1, 1), ('0100', 1, 1)"_s)));
        env.set(u"zkto_anwesend"_s, u"0100"_s);
        env.set(u"zkto_pause"_s, u"PAUSE"_s);
    }
    // Order, activity and duration typed, the rate set; no F10.
    void eintragen(schnellerfassung &f, const char *auftrag, const char *dauer, double satz = 0)
    {
        eintippen(f.getAuftrag, QString::fromLatin1(auftrag));
        eintippen(f.getAart, u"T1"_s);
        eintippen(f.getAnzStd, QString::fromLatin1(dauer));
        f.getStdSatz->setWert(satz);
    }
    void zuschlag(schnellerfassung &f, int slot, const char *konto, double menge, double betrag)
    {
        f.getZkto[slot]->setText(QString::fromLatin1(konto));
        f.getZktoWert[slot]->setWert(menge);
        f.getZktoBetrag[slot]->setWert(betrag);
    }
    static void f10(schnellerfassung &f) { vz::test::drueckeTaste(&f, Qt::Key_F10); }
    QStringList zeitwerte(const char *wo = "1 = 1")
    {
        return gespeichert(u"SELECT zkto_nr, wert, betrag, datum FROM {zeitwert} WHERE zkto_nr <> '1200' AND "_s
                           + QString::fromLatin1(wo) + u" ORDER BY datum, zkto_nr"_s);
    }
    // At the data layer's hook after the first table of a save: the time
    // values refused from then on (a trigger made inside the level, so its
    // rollback takes the trigger away too).
    void zeitwerteAbweisen()
    {
        QStringList sql;
        if (engine() == vz::db::Engine::Postgres)
            sql << u"CREATE FUNCTION nein() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                   u"'abgewiesen'; END $$"_s
                << u"CREATE TRIGGER nein BEFORE INSERT ON {zeitwert} FOR EACH ROW EXECUTE FUNCTION nein()"_s;
        else
            sql << u"CREATE TRIGGER nein BEFORE INSERT ON {zeitwert} BEGIN SELECT RAISE(ABORT, 'abgewiesen'); END"_s;
        vz::db::setTestHook([s = programm, sql, einmal = std::make_shared<bool>(true)](const char *p) {
            if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && *einmal) {
                *einmal = false;
                for (const QString &q : sql)
                    EXPECT_TRUE(s->execute(vz::db::Query(q)).ok()) << q.toStdString();
            }
        });
    }
    // Every table the save writes, as rows.
    QStringList stand()
    {
        QStringList out;
        for (const char *t : {"auftkopf", "auftdisp", "auftpers", "auftfuma", "fumakost", "zeitwert", "pers", "auftplan"})
            out << gespeichert(u"SELECT * FROM {"_s + QString::fromLatin1(t) + u"}"_s);
        return out;
    }
};

TEST_P(VeauftffSpeichern, ChecksAndQuestionsStopInTheirOrderWithMessageAndFocus)
{
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {kost} (\"kost_nr\", \"uhst_nr\") VALUES ('K1', 'H1'), ('K2', 'H2')"_s)));
    ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {auftkopf} SET \"uhst_nr\" = 'H1'"_s)));
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {aart} (\"aart_nr\", \"bez\", \"fumabuch\") VALUES ('TA', 'Fahrt', 'a'), ('TG', 'Fahrt', 'A')"_s)));
    struct Fall {
        const char *name;
        const char *kostSetting, *kost, *aart, *dauer;
        Answer antwort;
        const char *meldung; // "" none
        const char *fokus;   // the focused field's name, "" not checked
        int dispositionen;
    };
    const Fall faelle[] = {
        {"zero hours, Nein", "", "", "T1", "0", Answer::No, "Sie haben keine Dauer erfasst,\nwollen Sie die Buchung trotzdem speichern?", "getAnzStd", 0},
        {"zero hours, Ja", "", "", "T1", "0", Answer::Yes, "Sie haben keine Dauer erfasst,\nwollen Sie die Buchung trotzdem speichern?", "", 1},
        {"Kost 3 empty: the take-over's check first", "3", "", "T1", "2", Answer::Yes, "Sie müssen eine Kostenstelle erfassen !", "", 0},
        {"Kost 4 empty", "4", "", "T1", "2", Answer::Yes, "Sie müssen eine Kostenstelle erfassen", "getKost", 0},
        {"Kost 4, another budget post", "4", "K2", "T1", "2", Answer::Yes,
         "Diese Kostenstelle ist der Haushaltsstelle \n\nH2\n\n zugeordnet!", "getKost", 0},
        {"Kost 4, the order's budget post", "4", "K1", "T1", "2", Answer::Yes, "", "", 1},
        {"Kost 4, a cost centre not in the table", "4", "K9", "T1", "2", Answer::Yes, "", "", 1},
        {"activity demanding the cost vehicle", "", "", "TA", "2", Answer::Yes,
         "Sie müssen das Fahrzeug unter der Tätigkeit erfassen", "@getFuma_Nr", 0},
        {"upper-case A demands nothing", "", "", "TG", "2", Answer::Yes, "", "", 1},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        ASSERT_TRUE(session().execute(vz::db::Query(u"DELETE FROM {auftdisp}"_s)));
        ASSERT_TRUE(session().execute(vz::db::Query(u"DELETE FROM {auftpers}"_s)));
        env.set(u"kost"_s, QString::fromLatin1(fall.kostSetting));
        schnellerfassung f;
        ASSERT_TRUE(oeffnen(f));
        personUndTag(f);
        eintippen(f.getAuftrag, u"A1"_s);
        eintippen(f.getAart, QString::fromLatin1(fall.aart));
        eintippen(f.getAnzStd, QString::fromLatin1(fall.dauer));
        f.getKost->setText(QString::fromLatin1(fall.kost));
        const qsizetype n = boxen().size();
        interaction().answer(fall.antwort);
        f10(f);
        const QStringList neu = boxen().mid(n);
        if (*fall.meldung) {
            EXPECT_TRUE(neu.contains(QString::fromUtf8(fall.meldung))) << neu.join(u" / "_s).toStdString();
        } else {
            EXPECT_TRUE(neu.isEmpty()) << neu.join(u" / "_s).toStdString();
        }
        if (*fall.fokus == '@') { // the text field of this lookup
            EXPECT_EQ(f.focusWidget(), f.findChild<vz::kl::suchenfeld *>(QString::fromLatin1(fall.fokus + 1))->textfeld());
        } else if (*fall.fokus) {
            EXPECT_EQ(f.focusWidget() ? f.focusWidget()->objectName() : QString(), QString::fromLatin1(fall.fokus));
        }
        EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftdisp}"_s), QStringList{QString::number(fall.dispositionen)});
        if (fall.dispositionen == 0) {
            EXPECT_EQ(f.getAuftrag->text().trimmed(), u"A1"_s) << "the entry kept";
        } else if (*fall.dauer == '0') {
            EXPECT_EQ(gespeichert(u"SELECT dispanzstd, eperskostbg FROM {auftdisp}"_s), QStringList{u"0|0"_s});
        }
        f.done(0);
    }
}

// The day passes: an end before the start books no day and the take-over
// succeeds; under mask code 1 a day with a booking of the same order and
// activity asks first ("Nein" skips it, the focus on the order; in change
// mode the booking matches itself).
TEST_P(VeauftffSpeichern, AnEndBeforeTheStartAndTheDuplicateQuestionOfMaskCodeOne)
{
    const QString frage = u"Es wurde bereits am 16.03.2026 auf diesen Auftrag diese Tätigkeit gebucht!\nWollen Sie mit "
                          u"dem Speichern fortfahren ?"_s;
    {
        schnellerfassung f;
        ASSERT_TRUE(oeffnen(f));
        personUndTag(f);
        eintragen(f, "A1", "2");
        f.getBisDatum->setDatum(QDate(2026, 3, 13));
        EXPECT_TRUE(f.uebernehmen(false)) << boxen().join(u" / "_s).toStdString();
        EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftdisp}"_s), QStringList{u"0"_s});
        f.done(0);
    }
    env.set(u"VEAUFTFFMaske"_s, u"1"_s);
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    eintragen(f, "A1", "2");
    f10(f);
    ASSERT_EQ(staff(), QStringList{u"A1|P1|16.03.2026|2"_s}) << boxen().join(u" / "_s).toStdString();
    const struct {
        const char *name;
        bool laden;
        Answer antwort;
        QStringList gespeichert;
    } faelle[] = {
        {"Nein skips the day", false, Answer::No, {u"A1|P1|16.03.2026|2"_s}},
        {"Ja books it", false, Answer::Yes, {u"A1|P1|16.03.2026|2"_s, u"A1|P1|16.03.2026|3"_s}},
        {"change mode: the booking matches itself", true, Answer::Yes,
         {u"A1|P1|16.03.2026|3"_s, u"A1|P1|16.03.2026|4"_s}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        if (fall.laden) {
            for (int i = 0; i < f.oleListbox->ListCount(); ++i)
                if (f.oleListbox->CellText(i, 2).contains(u"2.00"_s))
                    f.oleListbox->setListIndex(i);
            ASSERT_TRUE(f.MaskeFuellen());
            ASSERT_EQ(f.getAnzStd->wert().toDouble(), 2.0);
            eintippen(f.getAnzStd, u"4"_s);
        } else {
            eintragen(f, "A1", "3");
        }
        const qsizetype n = boxen().size();
        interaction().answer(fall.antwort);
        f10(f);
        EXPECT_EQ(boxen().mid(n).value(0), frage);
        EXPECT_EQ(gespeichert(u"SELECT auft_nr, pers_nr, dispdat, anzstd FROM {auftpers} ORDER BY anzstd"_s),
                  fall.gespeichert);
        if (fall.antwort == Answer::No) {
            EXPECT_EQ(f.focusWidget(), f.getAuftrag);
        }
    }
    f.done(0);
    env.set(u"VEAUFTFFMaske"_s, u"8"_s);
}

// F10 in a vehicle's hours field books, and the focus the form then moves to
// the order checks nothing against the emptied duration.
TEST_P(VeauftffSpeichern, TakingOverFromAVehiclesHoursWarnsOfNothingAfterwards)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    eintragen(f, "A1", "2");
    eintippen(f.getFM[0]->textfeld(), u"LKW1"_s);
    f.getFumaStd[0]->setWert(2.0);
    f.getFumaStd[0]->setFocus(Qt::OtherFocusReason);
    const qsizetype n = boxen().size();
    f10(f);
    EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftdisp}"_s), QStringList{u"1"_s});
    EXPECT_EQ(boxen().mid(n), QStringList{}) << boxen().mid(n).join(u" / "_s).toStdString();
    f.done(0);
}

TEST_P(VeauftffSpeichern, DispositionFieldsStaffLineAndTimeValuesOfANewBooking)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    eintragen(f, "A1", "7.75", 40);
    f.getZeitVon->setText(u"07:00"_s);
    f.getZeitBis->setText(u"15:30"_s);
    f.getPause->setWert(0.75);
    eintippen(f.getText, u"Rasen"_s);
    zuschlag(f, 0, "Z1", 2, 3.5);  // two hours at 3.50
    zuschlag(f, 1, "Z4", 12.5, 1); // an amount of 12.50 euros: stored in hundredths
    zuschlag(f, 2, "Z5", 0, 2);    // an account with zero: a row of 0
    f10(f);
    ASSERT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftdisp}"_s), QStringList{u"1"_s}) << boxen().join(u" / "_s).toStdString();
    EXPECT_EQ(gespeichert(u"SELECT dispanzstd, dispvonuhr, dispbisuhr, text, auftstatus, user_name, eperskostbg, "
                          u"ezuskostbg, efuhrkostbg FROM {auftdisp}"_s),
              QStringList{u"7.75|07:00|15:30|Rasen|5|"_s + glUser_Name().trimmed() + u"|310|19.5|0"_s})
        << "staff 7.75 × 40, surcharges 2 × 3.50 + 12.50 × 1";
    EXPECT_EQ(gespeichert(u"SELECT pers_nr, lfd_nr, anzstd, estdsatz, vonuhr, bisuhr FROM {auftpers}"_s),
              QStringList{u"P1|1|7.75|40|07:00|15:30"_s});
    EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftpers} WHERE ts IS NOT NULL"_s), QStringList{u"1"_s}) << "the stamp";
    EXPECT_EQ(zeitwerte(), (QStringList{u"0100|465|0|16.03.2026"_s, u"PAUSE|45|0|16.03.2026"_s,
                                        u"SALDO|0|0|16.03.2026"_s, u"Z1|120|3.5|16.03.2026"_s, u"Z4|1250|1|16.03.2026"_s,
                                        u"Z5|0|2|16.03.2026"_s}))
        << "attendance 465 minutes, the pause, surcharges by their unit kind";
    EXPECT_EQ(f.oleListbox->ListCount(), 1);
    f.done(0);
}

TEST_P(VeauftffSpeichern, ChangedBookingRewritesItsTimeValuesByTheSettings)
{
    for (const char *loeschen : {"0", "1"}) {
        SCOPED_TRACE(loeschen);
        for (const char *t : {"auftdisp", "auftpers"})
            ASSERT_TRUE(session().execute(vz::db::Query(u"DELETE FROM {"_s + QString::fromLatin1(t) + u"}"_s)));
        ASSERT_TRUE(session().execute(vz::db::Query(u"DELETE FROM {zeitwert} WHERE zkto_nr <> '1200'"_s)));
        env.set(u"VeauftffZktoDel"_s, QString::fromLatin1(loeschen));
        schnellerfassung f;
        ASSERT_TRUE(oeffnen(f));
        personUndTag(f);
        eintragen(f, "A1", "4");
        f.getPause->setWert(0.5);
        zuschlag(f, 0, "Z1", 1, 2);
        f10(f);
        f.oleListbox->setListIndex(0);
        ASSERT_TRUE(f.MaskeFuellen());
        EXPECT_EQ(f.getZkto[0]->text().trimmed(), u"Z1"_s);
        eintippen(f.getAnzStd, u"5"_s);
        f.getPause->setWert(0.0);
        zuschlag(f, 0, "", 0, 0);
        f10(f);
        EXPECT_EQ(f.modus(), schnellerfassung::Modus::Neu) << boxen().join(u" / "_s).toStdString();
        QStringList erwartet{u"0100|300|0|16.03.2026"_s, u"SALDO|0|0|16.03.2026"_s};
        if (QByteArray(loeschen) == "0")
            erwartet << u"Z1|60|2|16.03.2026"_s; // a cleared slot keeps its row
        EXPECT_EQ(zeitwerte(), erwartet) << "the pause of 0 deleted: " << zeitwerte().join(u" / "_s).toStdString();
        EXPECT_EQ(gespeichert(u"SELECT disp_nr, dispanzstd FROM {auftdisp}"_s), QStringList{u"1|5"_s});
        f.done(0);
    }
}

// A second booking of the same order on the same day counts only its own
// surcharges (the writer took the first booking's values for the new one).
TEST_P(VeauftffSpeichern, ASecondBookingOfTheOrderOnTheDayCostsOnlyItsOwnSurcharges)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    eintragen(f, "A1", "2");
    zuschlag(f, 0, "Z1", 2, 3.5);
    f10(f);
    eintragen(f, "A1", "1");
    f10(f);
    EXPECT_EQ(gespeichert(u"SELECT disp_nr, ezuskostbg FROM {auftdisp} ORDER BY disp_nr"_s),
              (QStringList{u"1|7"_s, u"2|0"_s}));
    EXPECT_EQ(gespeichert(u"SELECT auft_nr FROM {zeitwert} WHERE zkto_nr = 'Z1'"_s),
              QStringList{vz::buch::buchungsschluessel(u"A1"_s, 1).trimmed()});
    f.done(0);
}

// The quantity follows the activity's unit (in the layout that shows it): a
// unit found names itself beside the enabled quantity, a unit not found
// empties the quantity, no unit disables it.
TEST_P(Veauftff, QuantityByTheActivitysUnit)
{
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {aart} (\"aart_nr\", \"bez\", \"einheit\") VALUES ('T7', 'Streuen', 9), ('T8', 'Fegen', 0)"_s)));
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    ASSERT_TRUE(f.getMenge->isVisibleTo(&f));
    eintippen(f.getAuftrag, u"A1"_s);
    struct Fall {
        const char *aart;
        const char *einheit;
        bool frei;
        double menge;
    };
    for (const Fall &fall : {Fall{"T1", "m²", true, 4}, Fall{"T7", "", false, 0}, Fall{"T8", "", false, 4}}) {
        SCOPED_TRACE(fall.aart);
        f.getMenge->setWert(4.0);
        eintippen(f.getAart, QString::fromLatin1(fall.aart));
        EXPECT_EQ(f.LabMengeEH->text(), QString::fromUtf8(fall.einheit));
        EXPECT_EQ(f.getMenge->isEnabled(), fall.frei);
        EXPECT_EQ(f.getMenge->wert().toDouble(), fall.menge);
    }
    f.done(0);
}

// The staff and vehicle rows carry the order's VAT codes: "0" and nine
// blanks for an order not subject to VAT, the installation's code for one that is.
TEST_P(VeauftffSpeichern, VatCodesOfTheStaffAndVehicleRowsByTheOrder)
{
    env.set(u"mwst"_s, u"16"_s);
    struct Fall {
        bool mwst;
        const char *code;
    };
    for (const Fall &fall : {Fall{false, "0         "}, Fall{true, "16        "}}) {
        SCOPED_TRACE(fall.mwst ? "subject to VAT" : "without VAT");
        for (const char *t : {"auftdisp", "auftpers", "auftfuma"})
            ASSERT_TRUE(session().execute(vz::db::Query(u"DELETE FROM {"_s + QString::fromLatin1(t) + u"}"_s)));
        // the order without a code of its own: the installation's
        ASSERT_TRUE(session().execute(
            vz::db::Query(u"UPDATE {auftkopf} SET \"mwst\" = ?, \"ustc_nr\" = '0'"_s, {fall.mwst})));
        schnellerfassung f;
        ASSERT_TRUE(oeffnen(f));
        personUndTag(f);
        eintragen(f, "A1", "2");
        eintippen(f.getFM[0]->textfeld(), u"LKW1"_s);
        f10(f);
        for (const char *t : {"auftpers", "auftfuma"}) {
            auto r = session().query(vz::db::Query(u"SELECT ustc_nr FROM {"_s + QString::fromLatin1(t) + u"}"_s));
            ASSERT_TRUE(r.ok());
            ASSERT_EQ(r->rows.size(), 1) << t << ": " << boxen().join(u" / "_s).toStdString();
            EXPECT_EQ(r->rows[0][0].toString().leftJustified(10), QString::fromLatin1(fall.code)) << t;
        }
        f.done(0);
    }
    env.set(u"mwst"_s, QString());
}

TEST_P(VeauftffSpeichern, VehicleRowsOfAChangeAndTheirTotalsOverTheDisposition)
{
    for (const char *nr : {"LKW2", "LKW3", "LKW4", "LKW5", "LKW6", "LKW7", "LKW8"})
        ASSERT_TRUE(session().execute(vz::db::Query(
            u"INSERT INTO {fuma} (\"satzart\", \"fuma_nr\", \"bez1\") VALUES ('F', ?, 'Wagen')"_s, {QString::fromLatin1(nr)})));
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    eintragen(f, "A1", "4");
    eintippen(f.getFM[0]->textfeld(), u"LKW1"_s);
    eintippen(f.getFM[4]->textfeld(), u"LKW5"_s);
    f.getFumaKm[4]->setWert(12.0);
    f10(f);
    EXPECT_EQ(gespeichert(u"SELECT fuma_nr, km FROM {auftfuma} ORDER BY fuma_nr"_s),
              (QStringList{u"LKW1|0"_s, u"LKW5|12"_s})) << "the kilometres of slot 5 stored";
    // the vehicle form fills the disposition up to seven vehicles; the seventh is in no slot
    for (const char *nr : {"LKW2", "LKW3", "LKW4", "LKW6", "LKW7"})
        ASSERT_TRUE(session().execute(vz::db::Query(
            u"INSERT INTO {auftfuma} (\"auft_nr\", \"disp_nr\", \"satzart\", \"fuma_nr\", \"lfd_nr\", \"dispdat\", "
            u"\"egesamtbg\") VALUES ('A1', 1, 'F', ?, 1, ?, 50)"_s,
            {QString::fromLatin1(nr), kHeute})));
    f.CursorFuellen();
    f.oleListbox->setListIndex(0);
    ASSERT_TRUE(f.MaskeFuellen());
    QStringList belegt;
    for (int i = 0; i < 6; ++i)
        belegt << f.slotNummer(i);
    ASSERT_EQ(belegt, (QStringList{u"LKW1"_s, u"LKW2"_s, u"LKW3"_s, u"LKW4"_s, u"LKW5"_s, u"LKW6"_s}));
    // slot 1 replaced by another vehicle
    // typed over (a Delete would empty the later slots too)
    f.getFM[0]->textfeld()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f.getFM[0]->textfeld(), Qt::Key_A, Qt::ControlModifier);
    tippen(f.getFM[0]->textfeld(), u"LKW8"_s);
    QTest::keyClick(f.getFM[0]->textfeld(), Qt::Key_Tab);
    QApplication::processEvents();
    f10(f);
    EXPECT_EQ(gespeichert(u"SELECT fuma_nr FROM {auftfuma} ORDER BY fuma_nr"_s),
              (QStringList{u"LKW2"_s, u"LKW3"_s, u"LKW4"_s, u"LKW5"_s, u"LKW6"_s, u"LKW7"_s, u"LKW8"_s}))
        << boxen().join(u" / "_s).toStdString();
    EXPECT_EQ(gespeichert(u"SELECT egesamtbg FROM {auftfuma} WHERE fuma_nr = 'LKW7'"_s), QStringList{u"50"_s});
    EXPECT_EQ(gespeichert(u"SELECT efuhrkostbg FROM {auftdisp}"_s), QStringList{u"50"_s})
        << "the totals over every vehicle row of the disposition (the slots' vehicles re-rated at 0)";
    f.done(0);
}

TEST_P(VeauftffSpeichern, LedgerRowOnTheOrdersVehicleByTheDifferenceElseOnTheCostVehicle)
{
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"UPDATE {auftkopf} SET \"fuma_nr\" = 'LKW9', \"satzart\" = 'F' WHERE \"auft_nr\" = 'A2'"_s)));
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    // the order's own vehicle: new, then the amount moved by the difference
    eintragen(f, "A2", "4", 40);
    f10(f);
    EXPECT_EQ(gespeichert(u"SELECT fuma_nr, ebrutto, kz FROM {fumakost}"_s), QStringList{u"LKW9|160|E"_s});
    ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {fumakost} SET \"ebrutto\" = 170"_s)));
    f.oleListbox->setListIndex(0);
    ASSERT_TRUE(f.MaskeFuellen());
    eintippen(f.getAnzStd, u"5"_s);
    f.getStdSatz->setWert(40.0);
    f10(f);
    EXPECT_EQ(gespeichert(u"SELECT fuma_nr, ebrutto FROM {fumakost}"_s), QStringList{u"LKW9|210"_s}) << "170 + 200 - 160";
    // an order without a vehicle: the cost vehicle with the whole total, none without it
    ASSERT_TRUE(session().execute(vz::db::Query(u"DELETE FROM {fumakost}"_s)));
    f.kostenSatzart = u"F"_s;
    f.kostenFumaNr = u"LKW1"_s;
    eintragen(f, "A1", "2", 40);
    f10(f);
    EXPECT_EQ(gespeichert(u"SELECT auft_nr, fuma_nr, ebrutto, kz FROM {fumakost}"_s), QStringList{u"A1|LKW1|80|E"_s});
    EXPECT_EQ(gespeichert(u"SELECT fuma_nr FROM {auftdisp} WHERE auft_nr = 'A1'"_s), QStringList{u"LKW1"_s});
    // without a cost vehicle: no row, and a row the disposition had goes with the next change
    ASSERT_TRUE(session().execute(vz::db::Query(u"DELETE FROM {fumakost}"_s)));
    f.kostenSatzart.clear();
    f.kostenFumaNr.clear();
    eintragen(f, "A1", "1", 40);
    f10(f);
    EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {fumakost}"_s), QStringList{u"0"_s});
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {fumakost} (\"datum\", \"auft_nr\", \"disp_nr\", \"fuma_nr\", \"satzart\", \"ebrutto\", \"kz\") "
        u"SELECT dispdat, auft_nr, disp_nr, 'LKW5', 'F', 99, 'E' FROM {auftdisp} WHERE auft_nr = 'A1' AND dispanzstd = 1"_s)));
    f.CursorFuellen();
    for (int i = 0; i < f.oleListbox->ListCount(); ++i)
        if (f.oleListbox->CellText(i, 3).startsWith(u"A1"_s) && f.oleListbox->CellText(i, 2).contains(u"1.00"_s))
            f.oleListbox->setListIndex(i);
    ASSERT_TRUE(f.MaskeFuellen());
    ASSERT_EQ(f.getAuftrag->text().trimmed(), u"A1"_s);
    f10(f);
    EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {fumakost}"_s), QStringList{u"0"_s}) << boxen().join(u" / "_s).toStdString();
    f.done(0);
}

TEST_P(VeauftffSpeichern, OrderStatusAndTheClosingOnTheLastDayBooked)
{
    // status 1 and 2 become 4 with the request's feedback 6, 4 and 5 stay and report nothing
    ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {auftkopf} SET \"anfrage_nr\" = 77 WHERE \"auft_nr\" = 'A2'"_s)));
    for (int status : {1, 2, 4, 5}) {
        SCOPED_TRACE(status);
        ASSERT_TRUE(session().execute(vz::db::Query(u"DELETE FROM {auft}"_s)));
        ASSERT_TRUE(session().execute(vz::db::Query(u"INSERT INTO {auft} (\"anfrage_nr\", \"status\") VALUES (77, 5)"_s)));
        ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {auftkopf} SET \"status\" = ? WHERE \"auft_nr\" = 'A2'"_s, {status})));
        schnellerfassung f;
        ASSERT_TRUE(oeffnen(f));
        personUndTag(f);
        eintragen(f, "A2", "1");
        f10(f);
        EXPECT_EQ(gespeichert(u"SELECT status FROM {auftkopf} WHERE auft_nr = 'A2'"_s),
                  QStringList{QString::number(status <= 2 ? 4 : status)});
        EXPECT_EQ(gespeichert(u"SELECT status FROM {auft}"_s), QStringList{status <= 2 ? u"6"_s : u"5"_s});
        f.done(0);
    }
    // closing the order reports 7
    ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {auftkopf} SET \"anfrage_nr\" = 77 WHERE \"auft_nr\" = 'A1'"_s)));
    // the done box over a range: the days with missing time, closed on the last
    env.set(u"zkto_fehl"_s, u"0301"_s);
    for (const QDate &d : {QDate(2026, 3, 12), QDate(2026, 3, 13)})
        ASSERT_TRUE(session().execute(vz::db::Query(
            u"INSERT INTO {zeitwert} (\"pers_nr\", \"datum\", \"zkto_nr\", \"wert\") VALUES ('P1', ?, '0301', 60)"_s, {d})));
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {auftdisp} (\"auft_nr\", \"disp_nr\", \"auftstatus\", \"dispdat\") VALUES ('A1', 7, 2, ?)"_s,
        {QDate(2026, 3, 2)})));
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {auftplan} (\"auft_nr\", \"plan_nr\", \"planstatus\") VALUES ('A1', 3, 1)"_s)));
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    eintippen(f.getPerson, u"P1"_s);
    f.getVonDatum->setDatum(QDate(2026, 3, 11));
    f.getBisDatum->setDatum(QDate(2026, 3, 14));
    eintragen(f, "A1", "1");
    f.getBisDatum->setDatum(QDate(2026, 3, 14));
    f.getctrlErledigt->setEnabled(true);
    f.getctrlErledigt->setChecked(true);
    f10(f);
    EXPECT_EQ(gespeichert(u"SELECT dispdat FROM {auftdisp} WHERE auft_nr = 'A1' AND disp_nr <> 7 ORDER BY dispdat"_s),
              (QStringList{u"12.03.2026"_s, u"13.03.2026"_s})) << boxen().join(u" / "_s).toStdString();
    EXPECT_EQ(gespeichert(u"SELECT status, anzeige, erldat FROM {auftkopf} WHERE auft_nr = 'A1'"_s),
              QStringList{u"3|9|13.03.2026"_s});
    EXPECT_EQ(gespeichert(u"SELECT auftstatus, rgnr, rgdat FROM {auftdisp} WHERE disp_nr = 7"_s),
              QStringList{u"6|-1|13.03.2026"_s});
    EXPECT_EQ(gespeichert(u"SELECT planstatus FROM {auftplan}"_s), QStringList{u"9"_s});
    EXPECT_EQ(gespeichert(u"SELECT status FROM {auft}"_s), QStringList{u"7"_s});
    f.done(0);
}

TEST_P(VeauftffSpeichern, LimitWarningOnBothSidesOfItsThresholdAndTheBudgetCheck)
{
    struct Fall {
        double limit, kosten;
        bool warnung;
        const char *limitText;
    };
    // exactly 75 % of 194.00 and of 3,061.00 (the share alone comes out a hair below 75)
    for (const Fall fall : {Fall{1000, 750, true, "  1.000,00"}, Fall{1000, 749.99, false, "  1.000,00"},
                            Fall{1000, 1500, true, "  1.000,00"}, Fall{194, 145.50, true, "    194,00"},
                            Fall{3061, 2295.75, true, "  3.061,00"}}) {
        SCOPED_TRACE(std::to_string(fall.limit) + " " + std::to_string(fall.kosten));
        for (const char *t : {"auftdisp", "auftpers", "zeitwert"})
            ASSERT_TRUE(session().execute(vz::db::Query(u"DELETE FROM {"_s + QString::fromLatin1(t) + u"} WHERE 1 = 1"_s)));
        ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {auftkopf} SET \"auftlimit\" = ?"_s, {fall.limit})));
        ASSERT_TRUE(session().execute(vz::db::Query(
            u"INSERT INTO {auftdisp} (\"auft_nr\", \"disp_nr\", \"eperskostbg\") VALUES ('A1', 9, ?)"_s, {fall.kosten})));
        schnellerfassung f;
        ASSERT_TRUE(oeffnen(f));
        personUndTag(f);
        eintragen(f, "A1", "1");
        const qsizetype n = boxen().size();
        f10(f);
        const QString text = u"Achtung: \n\nDas Auftragslimit ist zu 75%  gebucht!\n\nLIMIT:   "_s
                             + QString::fromLatin1(fall.limitText) + u" €\n"_s;
        EXPECT_EQ(boxen().mid(n).contains(text), fall.warnung) << boxen().mid(n).join(u" / "_s).toStdString();
        EXPECT_FALSE(f.butUebverloe->cmdAbhaken->isEnabled());
        f.done(0);
    }
}

TEST_P(VeauftffSpeichern, UsageLineAndTheTraceOfInstallation130)
{
    ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {info} SET \"plz\" = '130'"_s)));
    schnellerfassung f;
    f.programm = u"VR_PLANUNG"_s;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    eintragen(f, "A1", "2");
    f10(f);
    ASSERT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftdisp}"_s), QStringList{u"1"_s});
    const QStringList buch = logbook();
    EXPECT_TRUE(std::any_of(buch.cbegin(), buch.cend(), [](const QString &z) {
        return z.endsWith(u"Erfassung von P1        20260316"_s + QString(20, u' ') + u"     0"_s)
               || z.contains(u"Erfassung von P1        20260316"_s);
    })) << buch.join(u" / "_s).toStdString();
    QFile spur(folder().folder() + u"/log_treslau"_s);
    ASSERT_TRUE(spur.open(QIODevice::ReadOnly));
    const QByteArray alles = spur.readAll();
    QStringList zeilen;
    for (qsizetype i = 0; i + 252 <= alles.size(); i += 252)
        zeilen << QString::fromLatin1(alles.mid(i, 250)).trimmed().section(u' ', 3);
    EXPECT_EQ(zeilen, (QStringList{u"Insert Auftdisp"_s, u"Insert Auftpers"_s, u"Insert Auftdisp bei FUMA"_s,
                                   u"Insert Auftdisp bei FUMAkost"_s, u"Zeitwert Gesamt"_s}));
    // a trace file that cannot be written: its message once, the booking stands
    spur.close();
    ASSERT_TRUE(QFile::remove(spur.fileName()));
    ASSERT_TRUE(QDir().mkdir(spur.fileName()));
    eintragen(f, "A1", "1");
    const qsizetype n = boxen().size();
    f10(f);
    EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftdisp}"_s), QStringList{u"2"_s}) << boxen().join(u" / "_s).toStdString();
    EXPECT_EQ(boxen().mid(n), QStringList{u"Logbuch konnte nicht angelegt werden !"_s});
    EXPECT_EQ(f.modus(), schnellerfassung::Modus::Neu);
    f.done(0);
    // the usage line in the booking program too, not in the main program
    env.set(u"rechtefunk"_s, u"*"_s);
    const auto nutzung = [this] {
        const QStringList b = logbook();
        return std::count_if(b.cbegin(), b.cend(), [](const QString &z) { return z.contains(u"Erfassung von P1"_s); });
    };
    for (const auto &[programm, zeile] : {std::pair{"VR_BUCHEN", true}, std::pair{"VR_START", false}}) {
        SCOPED_TRACE(programm);
        schnellerfassung g;
        g.programm = QString::fromLatin1(programm);
        ASSERT_TRUE(oeffnen(g));
        personUndTag(g);
        eintragen(g, "A1", "1");
        const auto vorher = nutzung();
        f10(g);
        EXPECT_EQ(nutzung() > vorher, zeile) << boxen().join(u" / "_s).toStdString();
        g.done(0);
    }
}

// A team over a range: each member on each day with missing time, the
// vehicles once (the mask person's first day), a member without a staff
// record booked and logged for the second balance.
TEST_P(VeauftffSpeichern, TeamOverARangeBooksEveryMemberAndDayAndTheVehiclesOnce)
{
    env.set(u"zkto_fehl"_s, u"0301"_s);
    env.set(u"zkto_saldo2"_s, u"S2"_s);
    for (const char *p : {"P1", "P2", "P9"})
        for (const QDate &d : {QDate(2026, 3, 12), QDate(2026, 3, 13)})
            ASSERT_TRUE(session().execute(vz::db::Query(
                u"INSERT INTO {zeitwert} (\"pers_nr\", \"datum\", \"zkto_nr\", \"wert\") VALUES (?, ?, '0301', 60)"_s,
                {QString::fromLatin1(p), d})));
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    eintippen(f.getPerson, u"P1"_s);
    f.getctrlTeamBuch->setChecked(true);
    vz::db::Cursor *c = f.datensitzung()->cursor(u"curPersonen"_s);
    for (const char *p : {"P2", "P9"})
        ASSERT_TRUE(c->append({{u"aktiv"_s, true}, {u"pers_nr"_s, QString::fromLatin1(p)},
                               {u"name"_s, f.personName(QString::fromLatin1(p))}}));
    f.getVonDatum->setDatum(QDate(2026, 3, 11));
    eintragen(f, "A1", "2");
    f.getBisDatum->setDatum(QDate(2026, 3, 14));
    eintippen(f.getFM[0]->textfeld(), u"LKW1"_s);
    f10(f);
    EXPECT_EQ(gespeichert(u"SELECT pers_nr, dispdat FROM {auftpers} ORDER BY pers_nr, dispdat"_s),
              (QStringList{u"P1|12.03.2026"_s, u"P1|13.03.2026"_s, u"P2|12.03.2026"_s, u"P2|13.03.2026"_s,
                           u"P9|12.03.2026"_s, u"P9|13.03.2026"_s}))
        << boxen().join(u" / "_s).toStdString();
    EXPECT_EQ(gespeichert(u"SELECT f.fuma_nr, p.pers_nr, f.dispdat FROM {auftfuma} f JOIN {auftpers} p ON "
                          u"p.auft_nr = f.auft_nr AND p.disp_nr = f.disp_nr"_s),
              QStringList{u"LKW1|P1|12.03.2026"_s});
    EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {zeitwert} WHERE zkto_nr = '0100'"_s), QStringList{u"6"_s});
    const QStringList buch = logbook();
    EXPECT_TRUE(std::any_of(buch.cbegin(), buch.cend(),
                            [](const QString &z) { return z.endsWith(u"Fehler bei Saldo2 - Prozedur: speichern"_s); }))
        << buch.join(u" / "_s).toStdString();
    f.done(0);
}

// A failure between two tables of the save and a key another workstation
// stored meanwhile leave every table, the list and the working cursor as
// they were and the mask filled; the retry books once.
TEST_P(VeauftffSpeichern, AllOrNothingAndTheRetryBooksOnce)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    eintragen(f, "A1", "3");
    f10(f);
    // the order's plan and the done box: the closing goes with the level too
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {auftplan} (\"auft_nr\", \"plan_nr\", \"planstatus\") VALUES ('A1', 3, 1)"_s)));
    const QStringList vorher = stand();
    const QStringList liste = spalte(f.oleListbox, 2);
    for (const char *fall : {"failure between two tables", "duplicate key"}) {
        SCOPED_TRACE(fall);
        eintragen(f, "A1", "2");
        f.getctrlErledigt->setEnabled(true);
        f.getctrlErledigt->setChecked(true);
        zuschlag(f, 0, "Z1", 1, 2);
        const bool doppelt = QByteArray(fall) == "duplicate key";
        // another workstation's disposition under the new number, or the
        // time values refused after the first table
        if (doppelt) {
            ASSERT_TRUE(session().execute(vz::db::Query(
                u"INSERT INTO {auftpers} (\"auft_nr\", \"disp_nr\", \"pers_nr\", \"lfd_nr\") VALUES ('A1', 2, 'P1', 1)"_s)));
        } else {
            zeitwerteAbweisen();
        }
        const qsizetype n = boxen().size();
        f10(f);
        vz::db::setTestHook({});
        EXPECT_EQ(boxen().size(), n + 1) << boxen().mid(n).join(u" / "_s).toStdString();
        if (doppelt) {
            EXPECT_EQ(boxen().last(), u"Ein Datensatz mit diesem Schlüssel ist bereits angelegt !"_s);
            ASSERT_TRUE(session().execute(vz::db::Query(u"DELETE FROM {auftpers} WHERE disp_nr = 2"_s)));
        }
        EXPECT_EQ(stand(), vorher) << "every table as it was";
        EXPECT_EQ(spalte(f.oleListbox, 2), liste) << "the list as it was";
        vz::db::Cursor *b = f.datensitzung()->cursor(u"curBuchen"_s);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(*b->count(), 1) << "the working cursor as it was";
        EXPECT_EQ(f.getAuftrag->text().trimmed(), u"A1"_s);
        EXPECT_EQ(f.getZkto[0]->text().trimmed(), u"Z1"_s) << "the mask filled";
    }
    f10(f);
    EXPECT_EQ(gespeichert(u"SELECT disp_nr, dispanzstd FROM {auftdisp} ORDER BY disp_nr"_s),
              (QStringList{u"1|3"_s, u"2|2"_s})) << boxen().join(u" / "_s).toStdString();
    EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {zeitwert} WHERE zkto_nr = 'Z1'"_s), QStringList{u"1"_s});
    EXPECT_EQ(gespeichert(u"SELECT status FROM {auftkopf} WHERE auft_nr = 'A1'"_s), QStringList{u"3"_s});
    EXPECT_EQ(gespeichert(u"SELECT planstatus FROM {auftplan}"_s), QStringList{u"9"_s});
    EXPECT_EQ(f.oleListbox->ListCount(), 2);
    f.done(0);
}

// Bad input: an empty person or date, an order or a loaded booking's
// disposition gone meanwhile give their message; nothing is written and the
// entry stays for the next try.
TEST_P(VeauftffSpeichern, BadInputIsRefusedWithNothingWrittenAndTheEntryKept)
{
    const struct {
        const char *name;
        std::function<void(schnellerfassung &, vz::db::Session &)> vorher;
        const char *meldung;
    } faelle[] = {
        {"no person", [](schnellerfassung &f, vz::db::Session &) { f.pers_nr.clear(); },
         "Es ist kein Mitarbeiter ausgewählt worden!"},
        {"no date", [](schnellerfassung &f, vz::db::Session &) { f.getVonDatum->setDatum(QDate()); },
         "Sie müssen ein Buchungsdatum erfassen !"},
        {"the order deleted meanwhile",
         [](schnellerfassung &, vz::db::Session &s) {
             ASSERT_TRUE(s.execute(vz::db::Query(u"DELETE FROM {auftkopf} WHERE \"auft_nr\" = 'A2'"_s)));
         },
         "Sie müssen einen gültigen Auftrag erfassen !"},
        {"the loaded booking's disposition deleted meanwhile",
         [](schnellerfassung &f, vz::db::Session &s) {
             f.oleListbox->setListIndex(0);
             ASSERT_TRUE(f.MaskeFuellen());
             eintippen(f.getAnzStd, u"5"_s);
             ASSERT_TRUE(s.execute(vz::db::Query(u"DELETE FROM {auftdisp} WHERE \"auft_nr\" = 'A1'"_s)));
             ASSERT_TRUE(s.execute(vz::db::Query(u"DELETE FROM {auftpers} WHERE \"auft_nr\" = 'A1'"_s)));
         },
         "Die Buchung ist nicht geladen."},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        for (const char *t : {"auftdisp", "auftpers", "zeitwert"})
            ASSERT_TRUE(session().execute(vz::db::Query(u"DELETE FROM {"_s + QString::fromLatin1(t) + u"} WHERE 1 = 1"_s)));
        (void)session().execute(vz::db::Query(u"INSERT INTO {auftkopf} (\"auft_nr\", \"status\") VALUES ('A2', 1)"_s));
        schnellerfassung f;
        ASSERT_TRUE(oeffnen(f));
        personUndTag(f);
        eintragen(f, "A1", "3");
        f10(f);
        ASSERT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftdisp}"_s), QStringList{u"1"_s});
        eintragen(f, "A2", "2");
        fall.vorher(f, session());
        const QStringList vorher = stand();
        const QString auftrag = f.getAuftrag->text().trimmed();
        const qsizetype n = boxen().size();
        f10(f);
        EXPECT_EQ(boxen().mid(n), QStringList{QString::fromUtf8(fall.meldung)});
        EXPECT_EQ(stand(), vorher) << "nothing written";
        EXPECT_EQ(f.getAuftrag->text().trimmed(), auftrag) << "the entry kept";
        f.done(0);
    }
}

// The request's web row follows the take-over's commit, once: a take-over
// that fails between two tables leaves the local request and the web row as
// they were; its retry sends the feedback once.
TEST_P(VeauftffSpeichern, TheRequestsWebRowFollowsTheCommitOnce)
{
    VAZIDO_REQUIRE_MARIADB();
    env.set(u"webauftrag"_s, u"1"_s);
    env.set(u"odbcweb"_s, vz::test::mariaDbServer()->dsn);
    const auto web = vz::test::mariaDbSql(
        u"DROP TRIGGER IF EXISTS gezaehlt; DROP TABLE IF EXISTS auft; DROP TABLE IF EXISTS zaehler;"
        u"CREATE TABLE auft (anfrage_nr INT PRIMARY KEY, auft_nr VARCHAR(20), status INT, stat_nr VARCHAR(10), "
        u"ruecktext TEXT, user_nr VARCHAR(10), smeldedat DATE, shoehe DECIMAL(10,2), ueberndat DATE, zurueckdat DATE, "
        u"perskostbg DECIMAL(12,2), fumakostbg DECIMAL(12,2), matkostbg DECIMAL(12,2), frekostbg DECIMAL(12,2), "
        u"zuskostbg DECIMAL(12,2), fertigdat DATE, ungelesen TINYINT, exportiert TINYINT DEFAULT 1);"
        u"CREATE TABLE zaehler (n INT); INSERT INTO zaehler VALUES (0);"
        u"CREATE TRIGGER gezaehlt AFTER UPDATE ON auft FOR EACH ROW UPDATE zaehler SET n = n + 1;"
        u"INSERT INTO auft (anfrage_nr, auft_nr, status) VALUES (77, '', 5);"_s);
    ASSERT_EQ(web.exitCode, 0) << web.output.toStdString();
    const auto webStand = [] {
        return vz::test::mariaDbColumn(u"SELECT n FROM zaehler"_s).value(0) + u"|"_s
               + vz::test::mariaDbColumn(u"SELECT status FROM auft WHERE anfrage_nr = 77"_s).value(0);
    };
    ASSERT_TRUE(session().execute(vz::db::Query(u"INSERT INTO {auft} (\"anfrage_nr\", \"status\") VALUES (77, 5)"_s)));
    ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {auftkopf} SET \"anfrage_nr\" = 77 WHERE \"auft_nr\" = 'A2'"_s)));
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    eintragen(f, "A2", "1");
    zeitwerteAbweisen();
    f10(f);
    vz::db::setTestHook({});
    EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftdisp}"_s), QStringList{u"0"_s});
    EXPECT_EQ(gespeichert(u"SELECT status FROM {auft}"_s), QStringList{u"5"_s});
    EXPECT_EQ(webStand(), u"0|5"_s) << "nothing sent";
    EXPECT_EQ(f.getAuftrag->text().trimmed(), u"A2"_s) << "the mask filled";
    f10(f);
    EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftdisp}"_s), QStringList{u"1"_s}) << boxen().join(u" / "_s).toStdString();
    EXPECT_EQ(gespeichert(u"SELECT status FROM {auft}"_s), QStringList{u"6"_s});
    EXPECT_EQ(webStand(), u"1|6"_s) << "sent once, after the commit";
    f.done(0);
}

// A booking invoiced by another workstation after it was loaded is refused
// with nothing written; the mask keeps the change.
TEST_P(VeauftffSpeichern, ABookingInvoicedMeanwhileIsRefusedWithNothingWritten)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    eintragen(f, "A1", "3");
    f10(f);
    f.oleListbox->setListIndex(0);
    ASSERT_TRUE(f.MaskeFuellen());
    eintippen(f.getAnzStd, u"5"_s);
    ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {auftdisp} SET \"auftstatus\" = 6"_s)));
    const QStringList vorher = stand();
    const QStringList liste = spalte(f.oleListbox, 2);
    f10(f);
    EXPECT_EQ(boxen().last(), u"Diese Disposition ist bereits fakturiert und kann nur noch storniert werden !"_s);
    EXPECT_EQ(stand(), vorher);
    EXPECT_EQ(spalte(f.oleListbox, 2), liste);
    EXPECT_EQ(f.modus(), schnellerfassung::Modus::Aendern);
    f.done(0);
}

// The order picked for a new entry and closed by another workstation before
// the take-over: refused with the pick's message, nothing written.
TEST_P(VeauftffSpeichern, AnOrderClosedAfterItsPickIsRefusedWithNothingWritten)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    eintragen(f, "A1", "3");
    ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {auftkopf} SET \"status\" = 3 WHERE \"auft_nr\" = 'A1'"_s)));
    const QStringList vorher = stand();
    f10(f);
    EXPECT_EQ(boxen().value(boxen().size() - 1), u"Dieser Auftrag ist bereits als erledigt gekennzeichnet!"_s);
    EXPECT_EQ(stand(), vorher);
    EXPECT_EQ(f.modus(), schnellerfassung::Modus::Neu) << "the entry stays for the clerk";
    f.done(0);
}

INSTANTIATE_TEST_SUITE_P(Engines, VeauftffSpeichern, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

// The older single-entry form's save against the quick entry's: the same
// save path with the older form's options.
class VeauftffMobSpeichern : public VeauftffSpeichern {
protected:
    static std::unique_ptr<schnellerfassung> form(bool aelter)
    {
        return aelter ? std::make_unique<schnellerfassung>(veauftmobOptionen()) : std::make_unique<schnellerfassung>();
    }
    // The amount per hour of surcharge account Z1 for everyone, valid from each date.
    void satzZ1(const QList<std::pair<QDate, double>> &saetze)
    {
        for (const auto &[ab, betrag] : saetze)
            ASSERT_TRUE(session().execute(vz::db::Query(
                u"INSERT INTO {lobe} (\"typ\", \"pers_nr\", \"giltab\", \"zkto_nr\", \"ewert\") VALUES (6, '', ?, 'Z1', ?)"_s,
                {ab, betrag})));
    }
    // The form opened (its list from the 1st with `liste`), P1 and the 16th typed.
    void mitPerson(schnellerfassung &f, bool liste = false)
    {
        ASSERT_TRUE(oeffnen(f));
        if (liste)
            f.getsuchenVonDatum->setDatum(QDate(2026, 3, 1));
        personUndTag(f);
    }
    // The older form's booking on the list's first row loaded into the mask.
    static void ersteZeileLaden(schnellerfassung &f)
    {
        f.oleListbox->setListIndex(0);
        ASSERT_TRUE(f.MaskeFuellen());
    }
    // P1's missing hour on each day from the 11th to `bis`, and the entry of
    // two hours on A1 over that range typed into the form, opened here.
    void bereichEintragen(schnellerfassung &f, const QDate &bis)
    {
        for (QDate d(2026, 3, 11); d <= bis; d = d.addDays(1))
            ASSERT_TRUE(session().execute(vz::db::Query(
                u"INSERT INTO {zeitwert} (\"pers_nr\", \"datum\", \"zkto_nr\", \"wert\") VALUES ('P1', ?, '0301', 60)"_s,
                {d})));
        ASSERT_TRUE(oeffnen(f));
        eintippen(f.getPerson, u"P1"_s);
        f.getVonDatum->setDatum(QDate(2026, 3, 11));
        eintragen(f, "A1", "2");
        f.getBisDatum->setDatum(bis);
    }
    void leeren()
    {
        for (const char *t : {"auftdisp", "auftpers", "auftfuma", "fumakost"})
            ASSERT_TRUE(session().execute(vz::db::Query(u"DELETE FROM {"_s + QString::fromLatin1(t) + u"} WHERE 1 = 1"_s)));
        ASSERT_TRUE(session().execute(vz::db::Query(u"DELETE FROM {zeitwert} WHERE zkto_nr <> '1200'"_s)));
    }
};

// No cost-centre or cost-vehicle check; an order done meanwhile stops the
// save with its message before any write.
TEST_P(VeauftffMobSpeichern, ChecksAgainstTheQuickEntry)
{
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {aart} (\"aart_nr\", \"bez\", \"fumabuch\") VALUES ('TA', 'Fahrt', 'a')"_s)));
    struct Fall {
        const char *name;
        const char *kostSetting, *aart;
        bool erledigt; // the order done after it was typed
        int schnell, aelter; // dispositions stored (-1: not checked)
        const char *meldungAelter;
    };
    const Fall faelle[] = {
        {"Kost 4 without cost centre", "4", "T1", false, 0, 1, ""},
        {"activity demanding the cost vehicle", "", "TA", false, 0, 1, ""},
        {"order done meanwhile", "", "T1", true, -1, 0, "Der Auftrag ist bereits erledigt!"},
    };
    for (const Fall &fall : faelle)
        for (bool aelter : {false, true}) {
            SCOPED_TRACE(std::string(fall.name) + (aelter ? " (older form)" : " (quick entry)"));
            const int erwartet = aelter ? fall.aelter : fall.schnell;
            if (erwartet < 0)
                continue;
            leeren();
            ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {auftkopf} SET \"status\" = 1"_s)));
            env.set(u"kost"_s, QString::fromLatin1(fall.kostSetting));
            auto f = form(aelter);
            ASSERT_TRUE(oeffnen(*f));
            personUndTag(*f);
            eintippen(f->getAuftrag, u"A1"_s);
            eintippen(f->getAart, QString::fromLatin1(fall.aart));
            eintippen(f->getAnzStd, u"2"_s);
            if (fall.erledigt) {
                ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {auftkopf} SET \"status\" = 3"_s)));
            }
            const QStringList vorher = stand();
            const qsizetype n = boxen().size();
            f10(*f);
            EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftdisp}"_s), QStringList{QString::number(erwartet)})
                << boxen().mid(n).join(u" / "_s).toStdString();
            if (aelter && *fall.meldungAelter) {
                EXPECT_EQ(boxen().mid(n), QStringList{QString::fromUtf8(fall.meldungAelter)});
                EXPECT_EQ(stand(), vorher) << "nothing written";
                EXPECT_EQ(f->getAuftrag->text().trimmed(), u"A1"_s) << "the entry kept";
            }
            f->done(0);
        }
    env.set(u"kost"_s, QString());
}

// Vehicle lines on every day of a range, a vehicle after an empty slot
// stored too, a replaced vehicle's line kept with the totals over every line;
// the older form lists each day's row, sorted, hours without kilometres.
TEST_P(VeauftffMobSpeichern, VehicleRowsOnEveryDayAndNoneRemoved)
{
    env.set(u"zkto_fehl"_s, u"0301"_s);
    for (const char *nr : {"LKW2", "LKW3"})
        ASSERT_TRUE(session().execute(vz::db::Query(
            u"INSERT INTO {fuma} (\"satzart\", \"fuma_nr\", \"bez1\") VALUES ('F', ?, 'Wagen')"_s, {QString::fromLatin1(nr)})));
    struct Fall {
        bool aelter;
        QStringList zeilen; // vehicle, day
        QStringList liste;  // date, order, the first vehicle's hours cell, the second vehicle of each listed row
    };
    const Fall faelle[] = {
        {false, {u"LKW1|11.03.2026"_s, u"LKW3|11.03.2026"_s}, {}},
        {true,
         {u"LKW1|11.03.2026"_s, u"LKW1|12.03.2026"_s, u"LKW1|13.03.2026"_s, u"LKW3|11.03.2026"_s, u"LKW3|12.03.2026"_s,
          u"LKW3|13.03.2026"_s},
         {u"11.03.2026|A1|1.00|LKW3"_s, u"12.03.2026|A1|1.00|LKW3"_s, u"13.03.2026|A1|1.00|LKW3"_s}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.aelter ? "older form" : "quick entry");
        leeren();
        auto f = form(fall.aelter);
        ASSERT_NO_FATAL_FAILURE(bereichEintragen(*f, QDate(2026, 3, 13)));
        eintippen(f->getFM[0]->textfeld(), u"LKW1"_s);
        eintippen(f->getFM[2]->textfeld(), u"LKW3"_s);
        ASSERT_EQ(f->slotNummer(2), u"LKW3"_s);
        f->getFumaStd[0]->setWert(1.0);
        f->getFumaStd[2]->setWert(1.0);
        f->getFumaKm[0]->setWert(12.0);
        f10(*f);
        EXPECT_EQ(gespeichert(u"SELECT fuma_nr, dispdat FROM {auftfuma} ORDER BY fuma_nr, dispdat"_s), fall.zeilen)
            << boxen().join(u" / "_s).toStdString();
        if (fall.aelter) {
            QStringList liste;
            for (int i = 0; i < f->oleListbox->ListCount(); ++i) {
                const auto zelle = [&](int c) { return f->oleListbox->CellText(i, c).trimmed(); };
                liste << QStringList{zelle(1).left(10), zelle(3),
                                     zelle(8), zelle(9).section(u'\r', 0, 0)}
                             .join(u'|');
            }
            EXPECT_EQ(liste, fall.liste);
            EXPECT_EQ(*f->datensitzung()->cursor(u"curBuchen"_s)->count(), 3) << "the working cursor's rows";
        }
        f->done(0);
    }
    // the older form's change: slot 1 replaced, the old vehicle's line stays
    leeren();
    env.set(u"zkto_fehl"_s, QString());
    auto f = form(true);
    ASSERT_TRUE(oeffnen(*f));
    personUndTag(*f);
    eintragen(*f, "A1", "2");
    eintippen(f->getFM[0]->textfeld(), u"LKW1"_s);
    f10(*f);
    ASSERT_EQ(gespeichert(u"SELECT fuma_nr FROM {auftfuma}"_s), QStringList{u"LKW1"_s});
    ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {auftfuma} SET \"egesamtbg\" = 30"_s)));
    ASSERT_EQ(f->oleListbox->ListCount(), 1);
    f->oleListbox->setListIndex(0);
    ASSERT_TRUE(f->MaskeFuellen());
    ASSERT_EQ(f->slotNummer(0), u"LKW1"_s);
    f->getFM[0]->textfeld()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f->getFM[0]->textfeld(), Qt::Key_A, Qt::ControlModifier);
    tippen(f->getFM[0]->textfeld(), u"LKW2"_s);
    QTest::keyClick(f->getFM[0]->textfeld(), Qt::Key_Tab);
    QApplication::processEvents();
    f10(*f);
    EXPECT_EQ(gespeichert(u"SELECT fuma_nr, egesamtbg FROM {auftfuma} ORDER BY fuma_nr"_s),
              (QStringList{u"LKW1|30"_s, u"LKW2|0"_s}))
        << boxen().join(u" / "_s).toStdString();
    EXPECT_EQ(gespeichert(u"SELECT efuhrkostbg FROM {auftdisp}"_s), QStringList{u"30"_s})
        << "the total over every vehicle line of the disposition";
    f->done(0);
}

// The ledger amount is the staff cost alone; the pause field is decimal hours
// whatever the setting; neither quantity nor the activity's account.
TEST_P(VeauftffMobSpeichern, LedgerPauseAndDispositionAgainstTheQuickEntry)
{
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"UPDATE {auftkopf} SET \"fuma_nr\" = 'LKW9', \"satzart\" = 'F' WHERE \"auft_nr\" = 'A2'"_s)));
    env.set(u"VEAUFTFFEingabeInStundenMinuten"_s, u"1"_s);
    // the activity's own account, which comes into surcharge slot 1
    ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {aart} SET \"zkto_nr\" = 'Z1' WHERE \"aart_nr\" = 'T1'"_s)));
    satzZ1({{QDate(2026, 1, 1), 3.5}}); // the older form works the amount out
    struct Fall {
        bool aelter;
        const char *ledger, *pause, *konto;
    };
    for (const Fall fall : {Fall{false, "67", "50", "Z1"}, Fall{true, "60", "30", ""}}) {
        SCOPED_TRACE(fall.aelter ? "older form" : "quick entry");
        leeren();
        auto f = form(fall.aelter);
        ASSERT_NO_FATAL_FAILURE(mitPerson(*f));
        eintragen(*f, "A2", "2", 30);
        f->getPause->setWert(0.50);
        zuschlag(*f, 0, "Z1", 2, 3.5);
        f10(*f);
        EXPECT_EQ(gespeichert(u"SELECT fuma_nr, ebrutto FROM {fumakost}"_s),
                  QStringList{u"LKW9|"_s + QString::fromLatin1(fall.ledger)})
            << boxen().join(u" / "_s).toStdString();
        EXPECT_EQ(gespeichert(u"SELECT wert FROM {zeitwert} WHERE zkto_nr = 'PAUSE'"_s),
                  QStringList{QString::fromLatin1(fall.pause)});
        EXPECT_EQ(gespeichert(u"SELECT eperskostbg, ezuskostbg, zkto_nraar FROM {auftdisp}"_s),
                  QStringList{u"60|7|"_s + QString::fromLatin1(fall.konto)});
        f->done(0);
    }
    env.set(u"VEAUFTFFEingabeInStundenMinuten"_s, QString());
}

// After the commit: no limit warning, no usage line, no trace; the tick-off
// button keeps its state; the daily surcharges open at rate 0.
TEST_P(VeauftffMobSpeichern, AfterTheSaveAgainstTheQuickEntry)
{
    ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {info} SET \"plz\" = '130'"_s)));
    ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {auftkopf} SET \"auftlimit\" = 1000"_s)));
    const QString warnung = u"Achtung: \n\nDas Auftragslimit ist zu 75%  gebucht!\n\nLIMIT:     1.000,00 €\n"_s;
    env.set(u"VEAUFTFFZuschlaege"_s, u"1"_s);
    fake(u"beperszkto"_s);
    for (bool aelter : {false, true}) {
        SCOPED_TRACE(aelter ? "older form" : "quick entry");
        leeren();
        QFile::remove(folder().folder() + u"/log_treslau"_s);
        ASSERT_TRUE(session().execute(vz::db::Query(
            u"INSERT INTO {auftdisp} (\"auft_nr\", \"disp_nr\", \"eperskostbg\") VALUES ('A1', 9, 800)"_s)));
        auto f = form(aelter);
        f->programm = u"VR_PLANUNG"_s;
        ASSERT_NO_FATAL_FAILURE(mitPerson(*f));
        eintragen(*f, "A1", "1", 40);
        f->butUebverloe->cmdAbhaken->setEnabled(true);
        geoeffnet.clear();
        const qsizetype n = boxen().size();
        const auto nutzung = [this] {
            const QStringList buch = logbook();
            return std::count_if(buch.cbegin(), buch.cend(),
                                 [](const QString &z) { return z.contains(u"Erfassung von P1"_s); });
        };
        const auto vorher = nutzung();
        f10(*f);
        ASSERT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftdisp}"_s), QStringList{u"2"_s});
        EXPECT_EQ(boxen().mid(n).contains(warnung), !aelter) << boxen().mid(n).join(u" / "_s).toStdString();
        EXPECT_EQ(nutzung() > vorher, !aelter) << "the usage line";
        EXPECT_EQ(QFile::exists(folder().folder() + u"/log_treslau"_s), !aelter) << "the trace";
        EXPECT_EQ(f->butUebverloe->cmdAbhaken->isEnabled(), aelter);
        ASSERT_EQ(geoeffnet.size(), 1);
        EXPECT_TRUE(geoeffnet.first().endsWith(aelter ? u",false,0)"_s : u",false,40)"_s)) << geoeffnet.first().toStdString();
        f->done(0);
    }
}

// A failure between two tables leaves every table, the working cursor and
// the mask as they were; the retry books once.
TEST_P(VeauftffMobSpeichern, AllOrNothingAndTheRetryBooksOnce)
{
    auto f = form(true);
    ASSERT_TRUE(oeffnen(*f));
    personUndTag(*f);
    eintragen(*f, "A1", "3");
    f10(*f);
    ASSERT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftdisp}"_s), QStringList{u"1"_s});
    const QStringList vorher = stand();
    vz::db::Cursor *b = f->datensitzung()->cursor(u"curBuchen"_s);
    ASSERT_NE(b, nullptr);
    const qint64 zeilen = *b->count();
    eintragen(*f, "A1", "2");
    zuschlag(*f, 0, "Z1", 1, 2);
    eintippen(f->getFM[0]->textfeld(), u"LKW1"_s);
    zeitwerteAbweisen();
    const qsizetype n = boxen().size();
    f10(*f);
    vz::db::setTestHook({});
    EXPECT_EQ(boxen().size(), n + 1) << boxen().mid(n).join(u" / "_s).toStdString();
    EXPECT_EQ(stand(), vorher) << "every table as it was";
    EXPECT_EQ(*b->count(), zeilen) << "the working cursor as it was";
    EXPECT_EQ(f->getZkto[0]->text().trimmed(), u"Z1"_s) << "the mask filled";
    EXPECT_EQ(f->slotNummer(0), u"LKW1"_s);
    f10(*f);
    EXPECT_EQ(gespeichert(u"SELECT disp_nr, dispanzstd FROM {auftdisp} ORDER BY disp_nr"_s),
              (QStringList{u"1|3"_s, u"2|2"_s})) << boxen().join(u" / "_s).toStdString();
    EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {zeitwert} WHERE zkto_nr = 'Z1'"_s), QStringList{u"1"_s});
    EXPECT_EQ(gespeichert(u"SELECT fuma_nr FROM {auftfuma}"_s), QStringList{u"LKW1"_s});
    f->done(0);
}

// The surcharge amounts worked out again for each day of a range (the rates
// change on the 12th), the quick entry's the mask's on every day.
TEST_P(VeauftffMobSpeichern, SurchargeAmountsOfEachDayAgainstTheQuickEntry)
{
    env.set(u"zkto_fehl"_s, u"0301"_s);
    satzZ1({{QDate(2026, 1, 1), 3.5}, {QDate(2026, 3, 12), 4}});
    struct Fall {
        bool aelter;
        QStringList zuschlaege; // day, amount per hour, surcharge total of the day's disposition
    };
    for (const Fall &fall : {Fall{false, {u"11.03.2026|3.5|7"_s, u"12.03.2026|3.5|7"_s}},
                             Fall{true, {u"11.03.2026|3.5|7"_s, u"12.03.2026|4|8"_s}}}) {
        SCOPED_TRACE(fall.aelter ? "older form" : "quick entry");
        leeren();
        auto f = form(fall.aelter);
        ASSERT_NO_FATAL_FAILURE(bereichEintragen(*f, QDate(2026, 3, 12)));
        zuschlag(*f, 0, "Z1", 2, 3.5);
        f10(*f);
        EXPECT_EQ(gespeichert(u"SELECT z.datum, z.betrag, d.ezuskostbg FROM {zeitwert} z, {auftdisp} d WHERE "
                              u"z.zkto_nr = 'Z1' AND d.dispdat = z.datum ORDER BY z.datum"_s),
                  fall.zuschlaege)
            << boxen().join(u" / "_s).toStdString();
        f->done(0);
    }
}

// A change moves the ledger row of the order's vehicle by the new against
// the old staff cost alone (the quick entry: by all four totals), relative to
// the amount as stored.
TEST_P(VeauftffMobSpeichern, ChangeMovesTheLedgerByTheStaffCostAgainstTheQuickEntry)
{
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"UPDATE {auftkopf} SET \"fuma_nr\" = 'LKW9', \"satzart\" = 'F' WHERE \"auft_nr\" = 'A2'"_s)));
    satzZ1({{QDate(2026, 1, 1), 3.5}});
    struct Fall {
        bool aelter;
        const char *neu, *geaendert;
    };
    // quick entry: 60 + 7, then 167 - 67 + 90 + 7; older form: 60, then 160 - 60 + 90
    for (const Fall &fall : {Fall{false, "67", "197"}, Fall{true, "60", "190"}}) {
        SCOPED_TRACE(fall.aelter ? "older form" : "quick entry");
        leeren();
        auto f = form(fall.aelter);
        ASSERT_NO_FATAL_FAILURE(mitPerson(*f, true));
        eintragen(*f, "A2", "2", 30);
        zuschlag(*f, 0, "Z1", 2, 3.5);
        f10(*f);
        ASSERT_EQ(gespeichert(u"SELECT ebrutto FROM {fumakost}"_s), QStringList{QString::fromLatin1(fall.neu)})
            << boxen().join(u" / "_s).toStdString();
        ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {fumakost} SET \"ebrutto\" = \"ebrutto\" + 100"_s)));
        ersteZeileLaden(*f);
        eintippen(f->getAnzStd, u"3"_s);
        f->getStdSatz->setWert(30.0);
        f10(*f);
        EXPECT_EQ(gespeichert(u"SELECT ebrutto FROM {fumakost}"_s), QStringList{QString::fromLatin1(fall.geaendert)})
            << boxen().join(u" / "_s).toStdString();
        EXPECT_EQ(gespeichert(u"SELECT eperskostbg FROM {auftdisp}"_s), QStringList{u"90"_s});
        f->done(0);
    }
}

// A surcharge taken out of the slot of a loaded booking stays with the older
// form, also under `VeauftffZktoDel` "1".
TEST_P(VeauftffMobSpeichern, ClearedSurchargeStaysWhateverTheSettingAgainstTheQuickEntry)
{
    env.set(u"VeauftffZktoDel"_s, u"1"_s);
    satzZ1({{QDate(2026, 1, 1), 2}});
    for (bool aelter : {false, true}) {
        SCOPED_TRACE(aelter ? "older form" : "quick entry");
        leeren();
        auto f = form(aelter);
        ASSERT_NO_FATAL_FAILURE(mitPerson(*f, true));
        eintragen(*f, "A1", "4");
        zuschlag(*f, 0, "Z1", 1, 2);
        f10(*f);
        ersteZeileLaden(*f);
        ASSERT_EQ(f->getZkto[0]->text().trimmed(), u"Z1"_s);
        zuschlag(*f, 0, "", 0, 0);
        f10(*f);
        EXPECT_EQ(gespeichert(u"SELECT wert FROM {zeitwert} WHERE zkto_nr = 'Z1'"_s),
                  aelter ? QStringList{u"60"_s} : QStringList{})
            << boxen().join(u" / "_s).toStdString();
        f->done(0);
    }
    env.set(u"VeauftffZktoDel"_s, QString());
}

// The working cursor's row holds no overtime and the list row no "(m)"; the
// place column shows the object.
TEST_P(VeauftffMobSpeichern, WorkingCursorRowWithoutOvertimeAgainstTheQuickEntry)
{
    ASSERT_TRUE(session().execute(vz::db::Query(u"INSERT INTO {obje} (\"obje_nr\", \"bez\") VALUES ('O1', 'Rathaus')"_s)));
    for (bool aelter : {false, true}) {
        SCOPED_TRACE(aelter ? "older form" : "quick entry");
        leeren();
        auto f = form(aelter);
        ASSERT_NO_FATAL_FAILURE(mitPerson(*f, true));
        eintragen(*f, "A1", "9"); // an hour above the target of eight
        eintippen(f->getObje, u"O1"_s);
        f->getText->setText(u"Hecke"_s);
        f10(*f);
        ASSERT_EQ(gespeichert(u"SELECT wert FROM {zeitwert} WHERE zkto_nr = '0200'"_s), QStringList{u"60"_s})
            << boxen().join(u" / "_s).toStdString();
        vz::db::Cursor *b = f->datensitzung()->cursor(u"curBuchen"_s);
        ASSERT_TRUE(b && b->first() && b->onRow());
        EXPECT_EQ(b->value(u"mehr"_s).toDouble(), aelter ? 0.0 : 60.0);
        ASSERT_EQ(f->oleListbox->ListCount(), 1);
        EXPECT_EQ(f->oleListbox->CellText(0, 2).startsWith(u"(m)"_s), !aelter) << f->oleListbox->CellText(0, 2).toStdString();
        EXPECT_TRUE(f->oleListbox->CellText(0, 6).contains(u"Rathaus"_s)) << f->oleListbox->CellText(0, 6).toStdString();
        f->done(0);
    }
}

// The balances up to the day booked or recomputed (the quick entry: up to
// today, so a later day's balance counts); no second-balance row added and no
// line for a missing person by the older form's recomputation.
TEST_P(VeauftffMobSpeichern, BalancesUpToTheDayAgainstTheQuickEntry)
{
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {zkto} (\"zkto_nr\", \"typ\") VALUES ('SALDO', 2), ('SALDO2', 2)"_s)));
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {zktosumm} (\"zkto_nr\", \"beweg\") VALUES ('SALDO', '+0100'), ('SALDO2', '+0100')"_s)));
    env.set(u"zkto_saldo"_s, u"SALDO"_s);
    env.set(u"zkto_saldo2"_s, u"SALDO2"_s);
    env.set(u"AlleSaldenGleich"_s, u"1"_s);
    struct Fall {
        bool aelter;
        const char *gebucht;   // saldo|saldo2 after booking 2 hours on the 11th
        const char *berechnet; // after recomputing the 12th (a stored attendance of 30 minutes, no balance rows)
        int saldo2Zeilen;      // second-balance rows of the 12th
    };
    for (const Fall &fall : {Fall{false, "180|180", "210|210", 1}, Fall{true, "120|120", "150|120", 0}}) {
        SCOPED_TRACE(fall.aelter ? "older form" : "quick entry");
        leeren();
        ASSERT_TRUE(session().execute(vz::db::Query(u"DELETE FROM {zeitwert} WHERE 1 = 1"_s)));
        // a later day's balances and attendance
        ASSERT_TRUE(session().execute(vz::db::Query(
            u"INSERT INTO {zeitwert} (\"pers_nr\", \"datum\", \"zkto_nr\", \"wert\") VALUES "
            u"('P1', ?, 'SALDO', 60), ('P1', ?, 'SALDO2', 60), ('P1', ?, '0100', 30)"_s,
            {QDate(2026, 3, 13), QDate(2026, 3, 13), QDate(2026, 3, 12)})));
        auto f = form(fall.aelter);
        ASSERT_TRUE(oeffnen(*f));
        eintippen(f->getPerson, u"P1"_s);
        f->getVonDatum->setDatum(QDate(2026, 3, 11));
        f->getBisDatum->setDatum(QDate(2026, 3, 11));
        eintragen(*f, "A1", "2");
        f10(*f);
        EXPECT_EQ(gespeichert(u"SELECT saldo, saldo2 FROM {pers} WHERE pers_nr = 'P1'"_s),
                  QStringList{QString::fromLatin1(fall.gebucht)})
            << boxen().join(u" / "_s).toStdString();
        ASSERT_TRUE(f->ZeitkontenSummenBerechnen(u"P1"_s, QDate(2026, 3, 12)));
        EXPECT_EQ(gespeichert(u"SELECT saldo, saldo2 FROM {pers} WHERE pers_nr = 'P1'"_s),
                  QStringList{QString::fromLatin1(fall.berechnet)});
        auto zeilen2 = session().query(vz::db::Query(
            u"SELECT COUNT(*) FROM {zeitwert} WHERE zkto_nr = 'SALDO2' AND datum = ?"_s, {QDate(2026, 3, 12)}));
        ASSERT_TRUE(zeilen2.ok());
        EXPECT_EQ(zeilen2->rows[0][0].toInt(), fall.saldo2Zeilen);
        // a person without a staff record: the quick entry logs it, the older form not
        ASSERT_TRUE(session().execute(vz::db::Query(u"DELETE FROM {pers} WHERE pers_nr = 'P1'"_s)));
        const qsizetype zeilen = logbook().size();
        ASSERT_TRUE(f->ZeitkontenSummenBerechnen(u"P1"_s, QDate(2026, 3, 12)));
        const QStringList neu = logbook().mid(zeilen);
        EXPECT_EQ(std::count_if(neu.cbegin(), neu.cend(), [](const QString &z) { return z.contains(u"Fehler bei Saldo"_s); }),
                  fall.aelter ? 0 : 2)
            << neu.join(u" / "_s).toStdString();
        ASSERT_TRUE(session().execute(vz::db::Query(
            u"INSERT INTO {pers} (\"pers_nr\", \"name1\", \"name2\") VALUES ('P1', 'Abel', 'Anna')"_s)));
        f->done(0);
    }
    env.set(u"zkto_saldo2"_s, QString());
    env.set(u"AlleSaldenGleich"_s, QString());
}

// A full day moves the next entry a day on for every row of the end date
// from the one that fills it (the quick entry: one day).
TEST_P(VeauftffMobSpeichern, FullDayMovesADayForEveryRowAgainstTheQuickEntry)
{
    env.set(u"VEAUFTFFStundenProTag"_s, u"8"_s);
    vz::Clock::setFixed(QDateTime(QDate(2026, 3, 20), QTime(10, 0)));
    for (bool aelter : {false, true}) {
        SCOPED_TRACE(aelter ? "older form" : "quick entry");
        leeren();
        auto f = form(aelter);
        ASSERT_NO_FATAL_FAILURE(mitPerson(*f));
        eintragen(*f, "A1", "8");
        f10(*f);
        EXPECT_EQ(f->getVonDatum->datum(), kHeute.addDays(1)) << boxen().join(u" / "_s).toStdString();
        f->getVonDatum->setDatum(kHeute);
        f->getBisDatum->setDatum(kHeute);
        eintragen(*f, "A1", "2");
        f10(*f);
        EXPECT_EQ(f->getVonDatum->datum(), kHeute.addDays(aelter ? 2 : 1)) << "the rows of 8 and 2 hours";
        EXPECT_EQ(f->getBisDatum->datum(), f->getVonDatum->datum());
        f->done(0);
    }
}

// A loaded booking shows its pause (hours.minutes by the setting, the older
// form in decimal hours), so a change that leaves the pause keeps its row.
TEST_P(VeauftffMobSpeichern, LoadedPauseKeptByAChangeAgainstTheQuickEntry)
{
    env.set(u"VEAUFTFFEingabeInStundenMinuten"_s, u"1"_s);
    struct Fall {
        bool aelter;
        double pause; // as typed and as loaded
    };
    for (const Fall &fall : {Fall{false, 0.30}, Fall{true, 0.5}}) {
        SCOPED_TRACE(fall.aelter ? "older form" : "quick entry");
        leeren();
        auto f = form(fall.aelter);
        ASSERT_NO_FATAL_FAILURE(mitPerson(*f, true));
        eintragen(*f, "A1", "4");
        f->getPause->setWert(fall.pause);
        f10(*f);
        ASSERT_EQ(gespeichert(u"SELECT wert FROM {zeitwert} WHERE zkto_nr = 'PAUSE'"_s), QStringList{u"30"_s})
            << boxen().join(u" / "_s).toStdString();
        ersteZeileLaden(*f);
        EXPECT_DOUBLE_EQ(f->getPause->wert().toDouble(), fall.pause);
        eintippen(f->getAnzStd, u"5"_s);
        f10(*f);
        EXPECT_EQ(gespeichert(u"SELECT wert FROM {zeitwert} WHERE zkto_nr = 'PAUSE'"_s), QStringList{u"30"_s})
            << "the pause kept: " << boxen().join(u" / "_s).toStdString();
        EXPECT_EQ(gespeichert(u"SELECT anzstd FROM {auftpers}"_s), QStringList{u"5"_s}) << "the staff row updated";
        f->done(0);
    }
    env.set(u"VEAUFTFFEingabeInStundenMinuten"_s, QString());
}

// The older form tests an invoiced booking before the order; a change that
// ends the day's overtime leaves the other bookings' overtime and says nothing.
TEST_P(VeauftffMobSpeichern, InvoicedFirstAndNoOvertimeRemovalAgainstTheQuickEntry)
{
    for (bool aelter : {false, true}) {
        SCOPED_TRACE(aelter ? "older form" : "quick entry");
        leeren();
        auto f = form(aelter);
        ASSERT_NO_FATAL_FAILURE(mitPerson(*f, true));
        eintragen(*f, "A1", "8");
        f10(*f);
        // another booking of the day holds an hour of overtime
        ASSERT_TRUE(session().execute(vz::db::Query(
            u"INSERT INTO {zeitwert} (\"pers_nr\", \"datum\", \"zkto_nr\", \"wert\", \"auft_nr\") "
            u"VALUES ('P1', ?, '0200', 60, ?)"_s,
            {kHeute, vz::buch::buchungsschluessel(u"A2"_s, 7)})));
        ersteZeileLaden(*f);
        eintippen(f->getAnzStd, u"6"_s);
        const qsizetype n = boxen().size();
        f10(*f);
        EXPECT_EQ(staff(), (QStringList{u"A1|P1|16.03.2026|6"_s})) << boxen().mid(n).join(u" / "_s).toStdString();
        EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {zeitwert} WHERE zkto_nr = '0200'"_s),
                  QStringList{aelter ? u"1"_s : u"0"_s});
        EXPECT_EQ(boxen().mid(n).contains(vz::buch::mehrarbeitEntferntText()), !aelter);
        // the booking invoiced meanwhile, the order emptied
        vz::db::Cursor *b = f->datensitzung()->cursor(u"curBuchen"_s);
        ASSERT_TRUE(b && b->first() && b->onRow());
        ASSERT_TRUE(b->replace({{u"auftstatus"_s, 6}}));
        ersteZeileLaden(*f);
        f->getAuftrag->clear();
        const qsizetype m = boxen().size();
        f10(*f);
        ASSERT_EQ(boxen().size(), m + 1);
        EXPECT_EQ(boxen().last(), aelter ? vz::buch::fakturiertText() : u"Sie müssen einen gültigen Auftrag erfassen !"_s);
        f->done(0);
    }
}

// The older time rules: the overlap notice at every computation, surcharge
// slot 1 without the duration, times computed without an entry date.
TEST_P(VeauftffMobSpeichern, TimeRulesAgainstTheQuickEntry)
{
    for (bool aelter : {false, true}) {
        SCOPED_TRACE(aelter ? "older form" : "quick entry");
        leeren();
        auto f = form(aelter);
        ASSERT_NO_FATAL_FAILURE(mitPerson(*f));
        eintragen(*f, "A1", "5");
        f->getZeitVon->setText(u"07:00"_s);
        f->getZeitBis->setText(u"12:00"_s);
        f10(*f);
        ASSERT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftdisp}"_s), QStringList{u"1"_s}) << boxen().join(u" / "_s).toStdString();
        ASSERT_TRUE(f->getZeitBis->isEnabled());
        const auto ueberschneidungen = [this] {
            const QStringList b = boxen();
            return std::count(b.cbegin(), b.cend(), vz::buch::kZeitueberschneidung);
        };
        const auto vorher = ueberschneidungen();
        eintippen(f->getZeitVon, u"11:00"_s);
        eintippen(f->getZeitBis, u"13:00"_s);
        eintippen(f->getZeitBis, u"13:30"_s);
        // once per entry; the older form at each of the three fields left (and the pause computed with them)
        if (aelter)
            EXPECT_GE(ueberschneidungen() - vorher, 3);
        else
            EXPECT_EQ(ueberschneidungen() - vorher, 1);
        // slot 1's account with no hours: the quick entry gives it the duration
        f->getZkto[0]->setText(u"Z1"_s);
        f->getZktoWert[0]->setWert(0.0);
        eintippen(f->getAnzStd, u"3"_s);
        EXPECT_EQ(f->getZktoWert[0]->wert().toDouble(), aelter ? 0.0 : 3.0);
        // no entry date
        f->getVonDatum->clear();
        const qsizetype n = boxen().size();
        eintippen(f->getPause, u"0.5"_s);
        EXPECT_EQ(boxen().mid(n).contains(u"Bitte geben Sie ein gültiges Datum ein!"_s), !aelter)
            << boxen().mid(n).join(u" / "_s).toStdString();
        f->done(0);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, VeauftffMobSpeichern,
                         ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), vz::test::engineName);
