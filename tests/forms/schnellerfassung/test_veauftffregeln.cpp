// The quick entry's rules in its fields, on both engines, offscreen through
// the form fixture with the stored rows checked: span, pause and grid slots in
// both hours settings, the overlap notice, the duration's test and copies,
// the full day's default; the staff and vehicle rates by the order's rate
// kind and the booking day.

#include "tests/support/formdatentest.h"
#include "tests/forms/schnellerfassungtest.h"

#include "forms/schnellerfassung/veauftff.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "tests/programs/mttest.h"

#include <QLabel>

using namespace Qt::StringLiterals;
using vz::test::R;

namespace {

class VeauftffRegeln : public vz::test::SchnellerfassungTest {
protected:
    QList<vz::db::SeedRows> seeds() const override
    {
        return {infoZeile(),
                {u"pers"_s,
                 {R({{"pers_nr", "P1"}, {"name1", "Abel"}, {"name2", "Anna"}, {"eindat", QDate(2026, 3, 1)},
                     {"pzmod_nr1", "EIN"}, {"pzmod_nr1d", QDate(2015, 1, 1)}})}},
                {u"zpla"_s,
                 {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 13)}, {"ztag_nr", "NORMAL"}}),
                  R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 16)}, {"ztag_nr", "NORMAL"}, {"zson_nr2", "URL"}})}},
                {u"zson"_s, {R({{"zson_nr", "URL"}, {"bez", "Urlaub"}, {"zbez", "X"}})}},
                {u"zktosumm"_s,
                 {R({{"zkto_nr", "SUM1"}, {"beweg", "+0100\r\n-1200"}}),
                  R({{"zkto_nr", "0301"}, {"beweg", "+1200\r\n-0100"}}),
                  R({{"zkto_nr", "SALDO"}, {"beweg", "+0100\r\n-1200"}})}},
                {u"zmod"_s, {R({{"zmod_nr", "EIN"}, {"bez", "Ein Tag"}, {"tage", 1}})}},
                {u"zmodtage"_s, {R({{"zmod_nr", "EIN"}, {"lfd_nr", 1}, {"ztag_nr", "NORMAL"}})}},
                {u"ztag"_s, {R({{"ztag_nr", "NORMAL"}, {"bez", "Normaler Tag"}, {"sollzeit1", 480}, {"zpau_nr1", "P30"}})}},
                {u"zpau"_s, {R({{"zpau_nr", "P30"}, {"bez", "Mittag"}, {"vonpause", "12:00"}, {"bispause", "12:30"},
                                {"pausenzeit", 30}, {"typ", 0}})}},
                {u"zkto"_s,
                 {R({{"zkto_nr", "AART"}, {"bez", "Tätigkeitszulage"}, {"typ", 4}, {"format1", 1}}),
                  R({{"zkto_nr", "STD"}, {"bez", "Schmutz"}, {"typ", 4}, {"format1", 1}}),
                  R({{"zkto_nr", "KM"}, {"bez", "Kilometer"}, {"typ", 4}, {"format1", 7}}),
                  R({{"zkto_nr", "EUR"}, {"bez", "Erschwernis"}, {"typ", 4}, {"format1", 4}}),
                  R({{"zkto_nr", "UMB"}, {"bez", "Umbuchung"}, {"typ", 3}}),
                  R({{"zkto_nr", "SUM1"}, {"bez", "Summe"}, {"typ", 2}, {"giltammo", true}, {"giltamdi", true},
                     {"giltammi", true}, {"giltamdo", true}, {"giltamfr", true}, {"giltamsa", true}, {"giltamso", true},
                     {"giltamfe", true}})}},
                {u"auftkopf"_s,
                 {R({{"auft_nr", "A1"}, {"status", 1}, {"wiesatz", 1}}), R({{"auft_nr", "A2"}, {"status", 1}, {"wiesatz", 2}}),
                  R({{"auft_nr", "A3"}, {"status", 1}, {"wiesatz", 3}}), R({{"auft_nr", "A4"}, {"status", 1}, {"wiesatz", 4}}),
                  R({{"auft_nr", "A0"}, {"status", 1}, {"wiesatz", 0}})}},
                {u"aart"_s,
                 {R({{"aart_nr", "T1"}, {"bez", "Mähen"}}),
                  R({{"aart_nr", "T2"}, {"bez", "Fräsen"}, {"eperssatz2", 42.5}, {"fmsatz2", true}}),
                  R({{"aart_nr", "T3"}, {"bez", "Zulage"}, {"zkto_nr", "AART"}})}},
                {u"lobe"_s,
                 {R({{"typ", 1}, {"pers_nr", "P1"}, {"giltab", QDate(2026, 1, 1)}, {"ewert", 30}, {"ewert2", 35},
                     {"ewert_ex", 50}}),
                  R({{"typ", 1}, {"pers_nr", "P1"}, {"giltab", QDate(2026, 3, 16)}, {"ewert", 32}, {"ewert2", 36},
                     {"ewert_ex", 52}}),
                  R({{"typ", 5}, {"pers_nr", "P1"}, {"giltab", QDate(2026, 1, 1)}, {"zkto_nr", "STD"}, {"ewert", 10},
                     {"ewert_ex", 25}}),
                  R({{"typ", 6}, {"pers_nr", ""}, {"giltab", QDate(2026, 1, 1)}, {"zkto_nr", "EUR"}, {"ewert", 3},
                     {"ewert_ex", 3.5}})}},
                {u"fuma"_s,
                 {R({{"satzart", "F"}, {"fuma_nr", "LKW1"}, {"bez1", "Kipper"}, {"verart1_in", 2}, {"verart2_in", 1},
                     {"verart1_ex", 4}, {"verart2_ex", 4}}),
                  R({{"satzart", "F"}, {"fuma_nr", "LKW2"}, {"bez1", "Pritsche"}}),
                  R({{"satzart", "M"}, {"fuma_nr", "M1"}, {"bez1", "Mäher"}}),
                  R({{"satzart", "F"}, {"fuma_nr", "ALT"}, {"bez1", "Verkauft"}, {"vkdat", QDate(2026, 3, 15)}}),
                  R({{"satzart", "F"}, {"fuma_nr", "HEUTE"}, {"bez1", "Heute verkauft"}, {"vkdat", QDate(2026, 3, 16)}})}},
                {u"fumavesa"_s,
                 {R({{"satzart", "F"}, {"fuma_nr", "LKW1"}, {"giltab", QDate(2026, 1, 1)}, {"estd1_in", 20},
                     {"epausch2_in", 100}, {"ebereit_in", 5}, {"estd1_ex", 40}, {"ekm1_ex", 1.5}, {"ebereit_ex", 7},
                     {"estd3_in", 25}, {"ebereit3_in", 3}})}}};
    }
    void SetUp() override
    {
        SchnellerfassungTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"zkto_mehr"_s, u"0200"_s);
    }

    void leeren()
    {
        for (const char *t : {"auftpers", "auftdisp", "auftfuma", "fumakost", "zeitwert"})
            (void)session().execute(vz::db::Query(u"DELETE FROM {"_s + QString::fromLatin1(t) + u"}"_s));
    }
    static void auftragUndTaetigkeit(schnellerfassung &f, const QString &auftrag, const QString &aart)
    {
        eintippen(f.getAuftrag, auftrag);
        eintippen(f.getAart, aart);
    }
    // A time value of P1 stored beforehand.
    void wert(const QDate &d, const char *konto, double w)
    {
        ASSERT_TRUE(session().execute(vz::db::Query(
            u"INSERT INTO {zeitwert} (\"pers_nr\", \"datum\", \"zkto_nr\", \"wert\", \"auft_nr\") "
            u"VALUES ('P1', ?, ?, ?, '')"_s,
            {d, QString::fromLatin1(konto), w})));
    }
    static double zahl(const geteingabefeld *f) { return f->wert().toDouble(); }
    QString hinweis() const { return text.current(); }

    QStringList belegung(const schnellerfassung &f) const
    {
        QStringList out;
        for (int i = 0; i < 6; ++i)
            out << f.slotSatzart(i) + f.slotNummer(i) + u":"_s +
                       QString::number(zahl(f.getFumaStd[std::size_t(i)]));
        return out;
    }
};

TEST_P(VeauftffRegeln, SpanPauseAndDurationInBothHoursSettings)
{
    struct Fall {
        const char *name;
        const char *stdMin;
        const char *von, *bis;
        double pause, dauer; // as the fields show them
        double gespeichert;  // decimal hours stored
        const char *bisfv;
    };
    const Fall faelle[] = {
        {"the rule's whole pause", "0", "07:00", "15:30", 0.5, 8, 8, ""},
        {"the same in hours.minutes", "1", "07:00", "15:30", 0.3, 8, 8, ""},
        {"a part of the window", "0", "12:10", "16:00", 20.0 / 60, 3.5, 3.5, ""},
        {"over midnight, no pause", "0", "22:00", "06:00", 0, 8, 8, "F"},
        {"a span and 45 minutes' overlap in hours.minutes", "1", "11:45", "16:00", 0.3, 3.45, 3.75, ""},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        leeren();
        env.set(u"VEAUFTFFEingabeInStundenMinuten"_s, QString::fromLatin1(fall.stdMin));
        schnellerfassung f;
        ASSERT_TRUE(oeffnen(f));
        personUndTag(f, u"16.03.2026"_s);
        EXPECT_EQ(f.zeitvorgabenAktuell().zpau1.trimmed(), u"P30"_s) << "the day model's pause rule";
        auftragUndTaetigkeit(f, u"A1"_s, u"T1"_s);
        eintippen(f.getZeitVon, QString::fromLatin1(fall.von));
        eintippen(f.getZeitBis, QString::fromLatin1(fall.bis));
        EXPECT_NEAR(zahl(f.getPause), fall.pause, 0.005) << "shown to two decimals";
        EXPECT_NEAR(zahl(f.getAnzStd), fall.dauer, 0.001);
        vz::test::drueckeTaste(&f, Qt::Key_F10);
        const QStringList zeilen = gespeichert(u"SELECT vonuhr, bisuhr, bisfv, anzstd FROM {auftpers}"_s);
        ASSERT_EQ(zeilen.size(), 1) << boxen().join(u" / "_s).toStdString();
        const QStringList t = zeilen.first().split(u'|');
        EXPECT_EQ(t.at(0), QString::fromLatin1(fall.von));
        EXPECT_EQ(t.at(1), QString::fromLatin1(fall.bis));
        EXPECT_EQ(t.at(2), QString::fromLatin1(fall.bisfv));
        EXPECT_NEAR(t.at(3).toDouble(), fall.gespeichert, 0.001);
        f.done(0);
    }
}

TEST_P(VeauftffRegeln, TypedPauseOneTimeAndTheActivityAccountInSlotOne)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f, u"16.03.2026"_s);
    auftragUndTaetigkeit(f, u"A1"_s, u"T3"_s);
    eintippen(f.getZeitVon, u"08:00"_s);
    eintippen(f.getZeitBis, u"12:00"_s);
    EXPECT_NEAR(zahl(f.getAnzStd), 4, 0.001) << "no pause in the window";
    EXPECT_EQ(f.getZkto[0]->text().trimmed(), u"AART"_s) << "the activity's account takes slot 1";
    EXPECT_NEAR(zahl(f.getZktoWert[0]), 4, 0.001);
    // a typed pause counts as typed, rounded to whole minutes
    eintippen(f.getPause, u"0.75"_s);
    EXPECT_NEAR(zahl(f.getAnzStd), 3.25, 0.001);
    // the rules give no pause for the new span: the typed one stays
    eintippen(f.getZeitBis, u"11:00"_s);
    EXPECT_NEAR(zahl(f.getPause), 0.75, 0.001);
    EXPECT_NEAR(zahl(f.getAnzStd), 2.25, 0.001);
    // only one time: the other takes it, the duration is 0 less the pause
    eintippen(f.getPause, u"0"_s);
    EXPECT_NEAR(zahl(f.getAnzStd), 3, 0.001);
    f.getZeitBis->clear();
    eintippen(f.getZeitVon, u"09:00"_s);
    EXPECT_EQ(f.getZeitBis->text(), u"09:00"_s);
    EXPECT_NEAR(zahl(f.getAnzStd), 0, 0.001);
    f.done(0);
}

TEST_P(VeauftffRegeln, OverlapNoticeOncePerEntry)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f, u"16.03.2026"_s);
    auftragUndTaetigkeit(f, u"A1"_s, u"T1"_s);
    eintippen(f.getZeitVon, u"08:00"_s);
    eintippen(f.getZeitBis, u"10:00"_s);
    vz::test::drueckeTaste(&f, Qt::Key_F10);
    ASSERT_EQ(f.oleListbox->ListCount(), 1) << boxen().join(u" / "_s).toStdString();
    const qsizetype vorher = boxen().size();
    // ending where the other starts: no overlap
    auftragUndTaetigkeit(f, u"A1"_s, u"T1"_s);
    eintippen(f.getZeitVon, u"07:00"_s);
    eintippen(f.getZeitBis, u"08:00"_s);
    EXPECT_EQ(boxen().size(), vorher);
    eintippen(f.getZeitBis, u"09:00"_s);
    ASSERT_EQ(boxen().size(), vorher + 1);
    EXPECT_EQ(boxen().last(), u"Achtung, Zeitüberschneidung!"_s);
    eintippen(f.getZeitBis, u"09:30"_s);
    EXPECT_EQ(boxen().size(), vorher + 1) << "once per entry";
    f.done(0);
}

TEST_P(VeauftffRegeln, DurationTestAndItsCopiesIntoVehicleAndSurchargeSlots)
{
    struct Fall {
        const char *maske;
        const char *getippt;
        const char *hinweis; // "" accepted
    };
    const Fall faelle[] = {
        {"1", "7.75", "ungültige Minutenangabe in Uhrzeit"},
        {"1", "24.00", "ungültige Stundenangabe in Uhrzeit"},
        {"99", "7.75", ""},
        {"99", "24.00", ""},
    };
    env.set(u"VEAUFTFFEingabeInStundenMinuten"_s, u"1"_s);
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::string(fall.maske) + " " + fall.getippt);
        env.set(u"VEAUFTFFMaske"_s, QString::fromLatin1(fall.maske));
        schnellerfassung f;
        ASSERT_TRUE(oeffnen(f));
        personUndTag(f, u"16.03.2026"_s);
        text.clear();
        eintippen(f.getAnzStd, QString::fromLatin1(fall.getippt));
        EXPECT_EQ(hinweis(), QString::fromUtf8(fall.hinweis));
        EXPECT_EQ(f.focusWidget() == f.getAnzStd, *fall.hinweis != 0) << "a refused duration keeps the focus";
        f.done(0);
    }
    env.set(u"VEAUFTFFEingabeInStundenMinuten"_s, u"0"_s);
    env.set(u"VEAUFTFFMaske"_s, u"1"_s);
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f, u"16.03.2026"_s);
    eintippen(f.getFM[1]->textfeld(), u"LKW1"_s);
    f.getZkto[0]->setText(u"AART"_s);
    eintippen(f.getAnzStd, u"6.5"_s);
    EXPECT_NEAR(zahl(f.getFumaStd[1]), 6.5, 0.001) << "the slot holding a vehicle";
    EXPECT_NEAR(zahl(f.getFumaStd[0]), 0, 0.001) << "an empty slot";
    EXPECT_NEAR(zahl(f.getZktoWert[0]), 6.5, 0.001) << "surcharge slot 1 without hours";
    eintippen(f.getAnzStd, u"3"_s);
    EXPECT_NEAR(zahl(f.getZktoWert[0]), 6.5, 0.001) << "slot 1 with hours keeps them";
    // a time left without a date computes nothing
    f.getVonDatum->clear();
    eintippen(f.getZeitVon, u"08:00"_s, false);
    f.getZeitVon->insFeldSchreiben();
    EXPECT_EQ(boxen().last(), u"Bitte geben Sie ein gültiges Datum ein!"_s);
    f.done(0);
}

TEST_P(VeauftffRegeln, FullDayDefaultsToSixteenHours)
{
    // without the setting a day is full at 16 hours: 8 hours stay on the day
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f, u"13.03.2026"_s);
    for (const char *dauer : {"8", "8"}) {
        EXPECT_EQ(f.getVonDatum->datum(), QDate(2026, 3, 13));
        auftragUndTaetigkeit(f, u"A1"_s, u"T1"_s);
        eintippen(f.getAnzStd, QString::fromLatin1(dauer));
        vz::test::drueckeTaste(&f, Qt::Key_F10);
    }
    EXPECT_EQ(f.getVonDatum->datum(), QDate(2026, 3, 14)) << "16 hours reached";
    EXPECT_EQ(f.fortsetzungsdatum(), QDate(2026, 3, 14));
    f.done(0);
}

TEST_P(VeauftffRegeln, StaffRatesByRateKindActivityAndDay)
{
    struct Fall {
        const char *auftrag, *aart, *datum;
        double satz;
    };
    const Fall faelle[] = {
        {"A1", "T1", "13.03.2026", 30},   // internal, the rate valid that day
        {"A1", "T1", "16.03.2026", 32},   // the next rate from its day on
        {"A1", "T2", "16.03.2026", 42.5}, // the activity's own rate
        {"A2", "T1", "16.03.2026", 52},   // external
        {"A3", "T1", "16.03.2026", 0},    // fixed price
        {"A4", "T1", "13.03.2026", 35},   // internal II
        {"A0", "T1", "16.03.2026", 12},   // another kind: the rate the field shows
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::string(fall.auftrag) + " " + fall.aart + " " + fall.datum);
        leeren();
        schnellerfassung f;
        ASSERT_TRUE(oeffnen(f));
        personUndTag(f, QString::fromLatin1(fall.datum));
        auftragUndTaetigkeit(f, QString::fromLatin1(fall.auftrag), QString::fromLatin1(fall.aart));
        f.getStdSatz->setWert(12.0);
        eintippen(f.getAnzStd, u"2"_s);
        vz::test::drueckeTaste(&f, Qt::Key_F10);
        const QStringList zeilen = gespeichert(u"SELECT estdsatz FROM {auftpers}"_s);
        ASSERT_EQ(zeilen.size(), 1) << boxen().join(u" / "_s).toStdString();
        EXPECT_DOUBLE_EQ(zeilen.first().toDouble(), fall.satz);
        EXPECT_DOUBLE_EQ(zahl(f.getStdSatz), fall.satz) << "the field shows the rate determined last";
        f.done(0);
    }
}

TEST_P(VeauftffRegeln, VehicleLinesRatedByRateKindAndSecondSet)
{
    struct Fall {
        const char *auftrag, *aart;
        const char *zeile; // pauschal|estdsatz|ekmsatz|ebereitsatz|egesamtbg
    };
    const Fall faelle[] = {
        {"A1", "T1", "2|20|0|5|85"},      // hours: 4 × 20 + standby 5
        {"A1", "T2", "1|0|0|5|105"},      // second set: flat 100 + standby 5
        {"A2", "T1", "4|40|1.5|7|182"},   // external hours and km: 160 + 15 + 7
        {"A3", "T1", "2|0|0|0|0"},        // fixed price: the internal kind, no rates
        {"A4", "T1", "2|25|0|3|103"},     // internal II, set 3
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::string(fall.auftrag) + " " + fall.aart);
        leeren();
        schnellerfassung f;
        ASSERT_TRUE(oeffnen(f));
        personUndTag(f, u"16.03.2026"_s);
        auftragUndTaetigkeit(f, QString::fromLatin1(fall.auftrag), QString::fromLatin1(fall.aart));
        eintippen(f.getAnzStd, u"4"_s);
        eintippen(f.getFM[0]->textfeld(), u"LKW1"_s);
        eintippen(f.getFumaStd[0], u"4"_s);
        eintippen(f.getFumaKm[0], u"10"_s);
        vz::test::drueckeTaste(&f, Qt::Key_F10);
        EXPECT_EQ(gespeichert(u"SELECT pauschal, estdsatz, ekmsatz, ebereitsatz, egesamtbg FROM {auftfuma}"_s),
                  QStringList{QString::fromLatin1(fall.zeile)})
            << boxen().join(u" / "_s).toStdString();
        f.done(0);
    }
}

TEST_P(VeauftffRegeln, DayFiguresBalancesAndSpecialDaysOfTheEntryDate)
{
    env.set(u"veauftpeColorZeitkonten"_s, u"rot"_s);
    wert(kHeute, "1200", 450);
    wert(kHeute, "0100", 430);
    wert(kHeute, "SALDO", -20);
    wert(kHeute, "ANWZE", 440);
    wert(QDate(2026, 3, 1), "VORTRAG", 60);
    wert(QDate(2026, 3, 13), "SALDO", 30);
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f, u"16.03.2026"_s);
    EXPECT_EQ(f.labPerson->text(), u"Abel, Anna am 16.03.2026"_s);
    const auto zahlen = [&] {
        QStringList out;
        for (const geteingabefeld *g : {f.saySoll, f.sayAnwesend, f.getFehl, f.saySaldo, f.saySaldoGesamt, f.sayGestempelt})
            out << QString::number(zahl(g));
        return out.join(u' ');
    };
    EXPECT_EQ(zahlen(), u"7.5 7.17 0.33 -0.33 1.17 7.33"_s);
    EXPECT_EQ(f.getZkto_Fehl->text().trimmed(), u"0301"_s);
    EXPECT_EQ(f.rahmenFehlzeit->palette().color(QPalette::Window), QColor(255, 0, 0)) << "missing time: red";
    // a second-half special day: its label and the separator
    EXPECT_FALSE(f.labU1->isVisibleTo(&f));
    EXPECT_TRUE(f.labU2->isVisibleTo(&f));
    EXPECT_TRUE(f.labDazwischen->isVisibleTo(&f));
    EXPECT_EQ(f.labU2->caption(), u"X"_s);
    EXPECT_EQ(f.labU2->toolTip(), u"Urlaub"_s);
    EXPECT_FALSE(f.LabVonBisZeitstem->isVisibleTo(&f)) << "no time recording in the program";
    // another day: no missing time, the frame's colour by the setting (no r,g,b: the default)
    eintippen(f.getVonDatum, u"13.03.2026"_s);
    EXPECT_EQ(zahlen(), u"0 0 0 0 1.5 0"_s);
    EXPECT_EQ(f.getZkto_Fehl->text().trimmed(), QString());
    EXPECT_EQ(f.rahmenFehlzeit->palette().color(QPalette::Window), QColor(250, 170, 112));
    EXPECT_FALSE(f.labU2->isVisibleTo(&f));
    EXPECT_FALSE(f.labDazwischen->isVisibleTo(&f));
    f.done(0);
}

TEST_P(VeauftffRegeln, DaySumsStoredTogetherWithTheBalance)
{
    env.set(u"zkto_sum1"_s, u"SUM1"_s);
    wert(kHeute, "1200", 450);
    wert(kHeute, "0100", 430);
    wert(kHeute, "SUM1", 99);
    wert(QDate(2026, 3, 1), "VORTRAG", 60);
    wert(QDate(2026, 3, 13), "SALDO", 30);
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f, u"16.03.2026"_s);
    ASSERT_TRUE(f.ZeitkontenSummenBerechnen(u"P1"_s, kHeute)) << boxen().join(u" / "_s).toStdString();
    EXPECT_EQ(gespeichert(u"SELECT zkto_nr, wert FROM {zeitwert} WHERE datum = '2026-03-16' AND zkto_nr IN ('SUM1', "
                          u"'SALDO') ORDER BY zkto_nr"_s),
              (QStringList{u"SALDO|-20"_s, u"SUM1|0"_s}))
        << "a negative sum stored as 0; the balance with its sign";
    EXPECT_EQ(gespeichert(u"SELECT saldo FROM {pers} WHERE pers_nr = 'P1'"_s), QStringList{u"70"_s})
        << "the balance up to today in the person's row";
    EXPECT_NEAR(zahl(f.saySaldo), -0.33, 0.001) << "the figures shown again";
    f.done(0);
}

TEST_P(VeauftffRegeln, VehicleSlotsByKeysLookupAndSale)
{
    fake(u"tofumaaw"_s, [](const QVariantList &a) {
        // the selection offers LKW2 for a text search, nothing otherwise
        ProjektUmgebung().set(u"ToAwKey"_s, a.value(1).toInt() == 2 ? u"FLKW2"_s : QString());
    });
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f, u"16.03.2026"_s);
    auftragUndTaetigkeit(f, u"A1"_s, u"T1"_s);
    eintippen(f.getAnzStd, u"4"_s);
    // by number: the machine found as kind M, the hours of the person
    eintippen(f.getFM[0]->textfeld(), u"m1"_s);
    EXPECT_EQ(belegung(f).at(0), u"MM1:4"_s);
    EXPECT_EQ(f.focusWidget(), f.getFumaStd[0]) << "the key moves on";
    EXPECT_TRUE(f.getFM[0]->textfeld()->toolTip().contains(u"Mäher"_s));
    // an unknown number: the selection (nothing chosen) empties the slot
    eintippen(f.getFM[1]->textfeld(), u"XX"_s);
    EXPECT_EQ(geoeffnet.last(), u"tofumaaw(false,1,A,XX)"_s);
    EXPECT_EQ(belegung(f).at(1), u":0"_s);
    // Ctrl+Enter: the text search
    eintippen(f.getFM[1]->textfeld(), u"Prit"_s, false);
    QTest::keyClick(f.getFM[1]->textfeld(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(belegung(f).at(1), u"FLKW2:4"_s);
    // sold before the from-date: refused and emptied (the hours stay); sold that day: accepted
    eintippen(f.getFM[2]->textfeld(), u"ALT"_s);
    EXPECT_EQ(boxen().last(), u"Es kann nicht auf abgegangene Fahrzeuge und Geräte (verkauft / verschrottet) gebucht werden!"_s);
    EXPECT_EQ(belegung(f).at(2), u":4"_s);
    eintippen(f.getFM[2]->textfeld(), u"HEUTE"_s);
    EXPECT_EQ(belegung(f).at(2), u"FHEUTE:4"_s);
    eintippen(f.getFM[3]->textfeld(), u"LKW1"_s);
    // Delete emptying slot 3 empties slots 3 to 6 and keeps 1 and 2
    f.getFM[2]->textfeld()->setFocus();
    f.getFM[2]->textfeld()->selectAll();
    QTest::keyClick(f.getFM[2]->textfeld(), Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(belegung(f), (QStringList{u"MM1:4"_s, u"FLKW2:4"_s, u":0"_s, u":0"_s, u":0"_s, u":0"_s}));
    // Tab on an empty slot: its hours 0, the focus on
    f.getFumaStd[2]->setWert(3.0);
    f.getFM[2]->textfeld()->setFocus();
    QTest::keyClick(f.getFM[2]->textfeld(), Qt::Key_Tab);
    EXPECT_EQ(belegung(f).at(2), u":0"_s);
    // Enter on an empty slot takes the entry over: kinds as found
    f.getFM[2]->textfeld()->setFocus();
    QTest::keyClick(f.getFM[2]->textfeld(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(gespeichert(u"SELECT satzart, fuma_nr, anzstd FROM {auftfuma} ORDER BY fuma_nr"_s),
              (QStringList{u"F|LKW2|4"_s, u"M|M1|4"_s}))
        << boxen().join(u" / "_s).toStdString();
    EXPECT_EQ(f.focusWidget(), f.getAuftrag) << "the focus back on the order";
    f.done(0);
}

TEST_P(VeauftffRegeln, BothHoursWarningsInOneMessageAndTheLimitsBoundary)
{
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {auftfuma} (\"auft_nr\", \"disp_nr\", \"lfd_nr\", \"satzart\", \"fuma_nr\", \"dispdat\", "
        u"\"anzstd\") VALUES ('A2', 9, 1, 'F', 'LKW1', ?, 20)"_s,
        {kHeute})));
    const QString beide = u"Der eingegebene Wert ist größer als die Anzahl Stunden der Person\r\r"
                          u"Der eingegebene Wert ist größer als die erlaubte maximale Anzahl Stunden pro Fahrzueug! "
                          u"( 24 Std.)\rEs wurden bereits  20,00 Stunden gebucht."_s;
    struct Fall {
        const char *limit, *stunden;
        QString meldung; // "" none
    };
    const Fall faelle[] = {
        {"24", "5", beide},
        {"24", "4", beide.mid(beide.indexOf(u"\r\r"_s) + 2)}, // 20 + 4 reaches the limit
        {"25", "4", QString()},                                // below it
        {"0", "5", u"Der eingegebene Wert ist größer als die Anzahl Stunden der Person\r\r"_s},
        {"viel", "3", QString()}, // no number: no limit
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::string(fall.limit) + " " + fall.stunden);
        env.set(u"VEAUFTFFStundenProFuma"_s, QString::fromLatin1(fall.limit));
        schnellerfassung f;
        ASSERT_TRUE(oeffnen(f));
        personUndTag(f, u"16.03.2026"_s);
        eintippen(f.getAnzStd, u"4"_s);
        eintippen(f.getFM[0]->textfeld(), u"LKW1"_s);
        const qsizetype vorher = boxen().size();
        eintippen(f.getFumaStd[0], QString::fromLatin1(fall.stunden));
        if (fall.meldung.isEmpty()) {
            EXPECT_EQ(boxen().size(), vorher);
        } else {
            ASSERT_EQ(boxen().size(), vorher + 1);
            EXPECT_EQ(boxen().last(), fall.meldung);
        }
        EXPECT_NE(f.focusWidget(), f.getFumaStd[0]) << "a warning never blocks";
        f.done(0);
    }
}

TEST_P(VeauftffRegeln, VehicleButtonReadsTheSlotsOfTheDispositionBack)
{
    fake(u"veauftfm"_s, [this](const QVariantList &a) {
        (void)session().execute(vz::db::Query(
            u"INSERT INTO {auftfuma} (\"auft_nr\", \"disp_nr\", \"lfd_nr\", \"satzart\", \"fuma_nr\", \"anzstd\", "
            u"\"km\") VALUES (?, ?, 2, 'F', 'LKW2', 3, 7)"_s,
            {a.value(1), a.value(2)}));
    });
    // the older form reads nothing back: its slots stay as the take-over left them
    for (bool aelter : {false, true}) {
        SCOPED_TRACE(aelter ? "older form" : "quick entry");
        leeren();
        geoeffnet.clear();
        schnellerfassung f(aelter ? veauftmobOptionen() : Schnellerfassungsoptionen{});
        ASSERT_TRUE(oeffnen(f));
        personUndTag(f, u"16.03.2026"_s);
        auftragUndTaetigkeit(f, u"A1"_s, u"T1"_s);
        eintippen(f.getAnzStd, u"4"_s);
        eintippen(f.getFM[0]->textfeld(), u"LKW1"_s);
        klicken(f.butFahrzeuge);
        EXPECT_EQ(geoeffnet, (QStringList{u"veauftfm(F,A1,1)"_s}));
        EXPECT_EQ(belegung(f).mid(0, 2),
                  aelter ? (QStringList{u"FLKW1:4"_s, u":0"_s}) : (QStringList{u"FLKW1:4"_s, u"FLKW2:3"_s}));
        EXPECT_DOUBLE_EQ(zahl(f.getFumaKm[1]), aelter ? 0 : 7);
        f.done(0);
    }
}

TEST_P(VeauftffRegeln, SurchargeFormatsPresetsAmountsAndTheTwentyFourHourWarning)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f, u"16.03.2026"_s);
    auftragUndTaetigkeit(f, u"A2"_s, u"T1"_s);
    eintippen(f.getAnzStd, u"4"_s);
    // an hours account: the person's hours preset, 25 % of the external rate 52
    eintippen(f.getZkto[0], u"STD"_s);
    EXPECT_EQ(f.zuschlagsbild(0), u"###.## Std"_s);
    EXPECT_DOUBLE_EQ(zahl(f.getZktoWert[0]), 4);
    EXPECT_DOUBLE_EQ(zahl(f.getZktoBetrag[0]), 13);
    const qsizetype vorher = boxen().size();
    eintippen(f.getZktoWert[0], u"25"_s);
    ASSERT_EQ(boxen().size(), vorher + 1);
    EXPECT_EQ(boxen().last(), u"Achtung: Der Wert ist grösser  als 24 Stunden!"_s);
    EXPECT_DOUBLE_EQ(zahl(f.getZktoWert[0]), 25) << "kept";
    // kilometres: no preset, no warning; a fixed amount of the general rate
    eintippen(f.getZkto[1], u"KM"_s);
    EXPECT_EQ(f.zuschlagsbild(1), u"##### KM"_s);
    EXPECT_DOUBLE_EQ(zahl(f.getZktoWert[1]), 0);
    eintippen(f.getZktoWert[1], u"30"_s);
    EXPECT_EQ(boxen().size(), vorher + 1);
    eintippen(f.getZkto[2], u"EUR"_s);
    EXPECT_DOUBLE_EQ(zahl(f.getZktoBetrag[2]), 3.5);
    // an hours account in a slot holding a value keeps it; emptied, the hours picture again
    f.getZktoWert[3]->setWert(2.0);
    eintippen(f.getZkto[3], u"STD"_s);
    EXPECT_DOUBLE_EQ(zahl(f.getZktoWert[3]), 2);
    eintippen(f.getZkto[1], QString());
    EXPECT_EQ(f.zuschlagsbild(1), u"###.## Std"_s);
    EXPECT_DOUBLE_EQ(zahl(f.getZktoWert[1]), 0);
    // a fixed price computes nothing
    eintippen(f.getAuftrag, u"A3"_s);
    f.zuschlagsbetraegeermitteln();
    EXPECT_DOUBLE_EQ(zahl(f.getZktoBetrag[0]), 0);
    EXPECT_DOUBLE_EQ(zahl(f.getZktoBetrag[2]), 0);
    f.done(0);
}

TEST_P(VeauftffRegeln, MissingTimeRebookedOntoAnotherAccountUnderTheLock)
{
    wert(kHeute, "1200", 480);
    wert(kHeute, "0100", 390);
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f, u"16.03.2026"_s);
    ASSERT_DOUBLE_EQ(zahl(f.getFehl), 1.5);
    // Nein: the account back, nothing written
    // (the account confirmed as its lookup does; the field is left to the order)
    const auto konto = [&f](const QString &nr) {
        eintippen(f.getZkto_Fehl, nr, false);
        f.getZkto_Fehl->insFeldSchreiben();
        QApplication::processEvents();
    };
    interaction().answer(vz::ui::Answer::No);
    konto(u"UMB"_s);
    EXPECT_EQ(boxen().last(), u"Wollen Sie die Fehlzeit auf das angegebene Konto umbuchen?"_s);
    EXPECT_EQ(f.getZkto_Fehl->text().trimmed(), u"0301"_s);
    const QString umb = u"SELECT wert FROM {zeitwert} WHERE zkto_nr = 'UMB'"_s;
    EXPECT_EQ(gespeichert(umb), QStringList());
    // Ja: the 90 minutes onto the account, stored
    interaction().answer(vz::ui::Answer::Yes);
    konto(u"UMB"_s);
    EXPECT_EQ(gespeichert(umb), QStringList{u"90"_s}) << boxen().join(u" / "_s).toStdString();
    EXPECT_EQ(f.modus(), schnellerfassung::Modus::Neu);
    EXPECT_EQ(f.focusWidget(), f.getAuftrag);
    f.done(0);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, VeauftffRegeln, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

// The take-over's notices from the day's figures (attendance before the entry
// plus its duration): more than stamped with stamps recorded, more than the
// target with the target test on; neither stops the booking.
TEST_P(VeauftffRegeln, TakeOverNoticesOfMoreThanStampedAndMoreThanTheTarget)
{
    env.set(u"zess"_s, u"99"_s);
    env.set(u"veauftpeSollzeitTest"_s, u"1"_s);
    const QString stempel = u"Sie haben für diesen Mitarbeiter mehr Stunden gebucht als gestempelt wurden"_s;
    const QString soll = u"Die Anwesenheitszeit übersteigt die Soll-Arbeitszeit"_s;
    const struct {
        QDate tag;
        double sollMinuten, gestempeltMinuten;
        const char *dauer;
        QStringList hinweise;
    } faelle[] = {
        {QDate(2026, 3, 9), 120, 240, "1", {}},
        {QDate(2026, 3, 10), 120, 240, "3", {soll}},
        {QDate(2026, 3, 11), 360, 240, "5", {stempel}},
        {QDate(2026, 3, 12), 120, 240, "5", {stempel, soll}},
    };
    for (const auto &fall : faelle) {
        wert(fall.tag, "1200", fall.sollMinuten);
        wert(fall.tag, "ANWZE", fall.gestempeltMinuten);
    }
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f, u"09.03.2026"_s);
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.tag.toString(Qt::ISODate).toStdString());
        eintippen(f.getVonDatum, fall.tag.toString(u"dd.MM.yyyy"_s));
        auftragUndTaetigkeit(f, u"A1"_s, u"T1"_s);
        eintippen(f.getAnzStd, QString::fromLatin1(fall.dauer));
        const qsizetype vorher = boxen().size();
        const int zeilen = f.oleListbox->ListCount();
        vz::test::drueckeTaste(&f, Qt::Key_F10);
        QStringList gezeigt = boxen().mid(vorher);
        gezeigt.removeAll(u"Achtung, Zeitüberschneidung!"_s);
        EXPECT_EQ(gezeigt, fall.hinweise);
        EXPECT_EQ(f.oleListbox->ListCount(), zeilen + 1) << "booked all the same";
    }
    f.done(0);
}

// In change mode a booking lowered below its hours while the day keeps some
// of its overtime (held by another booking) says so before the save; one
// that ends the overtime or raises the booking says nothing of it, and the
// older form never does. Target 8 hours, bookings of 8 and 3: 3 hours over.
TEST_P(VeauftffRegeln, ChangeModeNoticeOfLoweredOvertimeAgainstTheOlderForm)
{
    const QString reduziert = u"Diese Buchung führt zu einer Reduzierung der Mehrarbeit!\r\rDie Mehrarbeit ist auf "
                              u"einer anderen Buchung gespeichert\rBitte prüfen Sie die anderen Buchungen!"_s;
    const struct {
        const char *name;
        bool aelter;
        const char *neu;
        bool hinweis;
    } faelle[] = {
        {"lowered to 7: 2 hours stay over", false, "7", true},
        {"lowered to 5: no overtime left", false, "5", false},
        {"raised to 9", false, "9", false},
        {"the older form, lowered to 7", true, "7", false},
    };
    const QDate tag(2026, 3, 12);
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        leeren();
        wert(tag, "1200", 480);
        auto f = fall.aelter ? std::make_unique<schnellerfassung>(veauftmobOptionen())
                             : std::make_unique<schnellerfassung>();
        ASSERT_TRUE(oeffnen(*f));
        personUndTag(*f, tag.toString(u"dd.MM.yyyy"_s));
        for (const char *dauer : {"8", "3"}) {
            auftragUndTaetigkeit(*f, u"A1"_s, u"T1"_s);
            eintippen(f->getAnzStd, QString::fromLatin1(dauer));
            vz::test::drueckeTaste(f.get(), Qt::Key_F10);
        }
        ASSERT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftpers}"_s), QStringList{u"2"_s}) << boxen().join(u" / "_s).toStdString();
        int acht = -1;
        for (int i = 0; i < f->oleListbox->ListCount(); ++i)
            if (f->oleListbox->CellText(i, 2).contains(u"8.00"_s))
                acht = i;
        ASSERT_GE(acht, 0);
        f->oleListbox->setListIndex(acht);
        ASSERT_TRUE(f->MaskeFuellen());
        EXPECT_EQ(zahl(f->sayAnwesend), 11.0);
        eintippen(f->getAnzStd, QString::fromLatin1(fall.neu));
        const qsizetype vorher = boxen().size();
        vz::test::drueckeTaste(f.get(), Qt::Key_F10);
        EXPECT_EQ(boxen().mid(vorher).contains(reduziert), fall.hinweis) << boxen().mid(vorher).join(u" / "_s).toStdString();
        EXPECT_EQ(f->modus(), schnellerfassung::Modus::Neu) << "the change is booked all the same";
        f->done(0);
    }
}

// When the five amounts are worked out: the quick entry at every lookup and
// refresh of a slot; the older form (whose amounts are hidden and worked out
// again at the save) at the refresh of slot 1 and at the lookup of slots 2 to
// 5 only. A loaded booking's slots each show their stored amount after their
// own refresh, so the quick entry's earlier slot ends with the amount the
// later slot's refresh worked out. Rates: STD 10 % of 32.00, EUR 3.00.
TEST_P(VeauftffRegeln, SurchargeAmountsAtTheRefreshOrTheLookupOfTheirSlotAgainstTheOlderForm)
{
    using Betraege = std::pair<double, double>; // slots 1 and 2
    const struct {
        const char *name;
        bool aelter;
        Betraege nurSlot2Aufgefrischt, slot1Gesucht, aufgefrischt, slot2Gesucht, geladen;
    } faelle[] = {
        {"quick entry", false, {0, 3}, {3.2, 3}, {3.2, 3}, {3.2, 3}, {3, 9}},
        {"older form", true, {0, 0}, {0, 0}, {3.2, 3}, {3.2, 3}, {7, 9}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        leeren();
        auto f = fall.aelter ? std::make_unique<schnellerfassung>(veauftmobOptionen())
                             : std::make_unique<schnellerfassung>();
        ASSERT_TRUE(oeffnen(*f));
        personUndTag(*f);
        auftragUndTaetigkeit(*f, u"A1"_s, u"T1"_s);
        eintippen(f->getAnzStd, u"2"_s);
        const auto betraege = [&f] { return Betraege{zahl(f->getZktoBetrag[0]), zahl(f->getZktoBetrag[1])}; };
        const auto nullen = [&f] {
            for (geteingabefeld *b : f->getZktoBetrag)
                b->setWert(0.0);
        };
        // slot 2 holding an account, refreshed
        f->getZkto[1]->setText(u"EUR"_s);
        f->Refresh();
        EXPECT_EQ(betraege(), fall.nurSlot2Aufgefrischt) << "slot 2 refreshed";
        nullen();
        eintippen(f->getZkto[0], u"STD"_s);
        EXPECT_EQ(betraege(), fall.slot1Gesucht) << "slot 1 looked up";
        f->Refresh();
        EXPECT_EQ(betraege(), fall.aufgefrischt) << "both refreshed";
        nullen();
        eintippen(f->getZkto[1], u"EUR"_s);
        EXPECT_EQ(betraege(), fall.slot2Gesucht) << "slot 2 looked up";
        eintippen(f->getZktoWert[1], u"1"_s);
        vz::test::drueckeTaste(f.get(), Qt::Key_F10);
        ASSERT_EQ(gespeichert(u"SELECT zkto_nr, betrag FROM {zeitwert} WHERE zkto_nr IN ('EUR', 'STD') ORDER BY zkto_nr"_s),
                  (QStringList{u"EUR|3"_s, u"STD|3.2"_s}))
            << boxen().join(u" / "_s).toStdString();
        // the stored amounts changed meanwhile, the booking loaded
        ASSERT_TRUE(session().execute(vz::db::Query(
            u"UPDATE {zeitwert} SET \"betrag\" = CASE WHEN \"zkto_nr\" = 'EUR' THEN 7 ELSE 9 END "
            u"WHERE \"zkto_nr\" IN ('EUR', 'STD')"_s)));
        f->oleListbox->setListIndex(0);
        ASSERT_TRUE(f->MaskeFuellen());
        EXPECT_EQ(f->getZkto[0]->text().trimmed(), u"EUR"_s);
        EXPECT_EQ(f->getZkto[1]->text().trimmed(), u"STD"_s);
        EXPECT_EQ(betraege(), fall.geladen) << "loaded";
        EXPECT_EQ(zahl(f->getZktoWert[1]), 2.0);
        f->done(0);
    }
}

// A loaded booking's activity account is the one its disposition names:
// slot 1 shows it with its stored value, and a booking without one drops
// the account the entry before had, so a change stores none.
TEST_P(VeauftffRegeln, ALoadedBookingTakesTheActivityAccountOfItsDisposition)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    for (const auto &[aart, dauer] : {std::pair{"T1", "2"}, std::pair{"T3", "3"}}) {
        auftragUndTaetigkeit(f, u"A1"_s, QString::fromLatin1(aart));
        eintippen(f.getAnzStd, QString::fromLatin1(dauer));
        vz::test::drueckeTaste(&f, Qt::Key_F10);
    }
    const QString konten = u"SELECT disp_nr, zkto_nraar FROM {auftdisp} ORDER BY disp_nr"_s;
    ASSERT_EQ(gespeichert(konten), (QStringList{u"1|"_s, u"2|AART"_s})) << boxen().join(u" / "_s).toStdString();
    const auto laden = [&f](const QString &stunden) {
        for (int i = 0; i < f.oleListbox->ListCount(); ++i)
            if (f.oleListbox->CellText(i, 2).contains(stunden))
                f.oleListbox->setListIndex(i);
        return f.MaskeFuellen();
    };
    ASSERT_TRUE(laden(u"2.00"_s));
    EXPECT_TRUE(f.getZkto[0]->text().trimmed().isEmpty());
    eintippen(f.getAnzStd, u"4"_s);
    vz::test::drueckeTaste(&f, Qt::Key_F10);
    EXPECT_EQ(gespeichert(konten), (QStringList{u"1|"_s, u"2|AART"_s})) << "the change stores no account";
    ASSERT_TRUE(laden(u"3.00"_s));
    EXPECT_EQ(f.getZkto[0]->text().trimmed(), u"AART"_s);
    EXPECT_EQ(zahl(f.getZktoWert[0]), 3.0);
    f.done(0);
}

// The save's missing time: the day's missing time after the booking on the
// missing-time account; moved to another account in the mask, that account
// gets the minutes shown and the missing-time row the rest (none when
// nothing is left).
// Target 8 hours, a booking of 5: 3 hours missing.
TEST_P(VeauftffRegeln, MissingTimeAndMovedMissingTimeOfTheSave)
{
    env.set(u"zkto_fehl"_s, u"0301"_s);
    const struct {
        const char *name;
        const char *konto;
        double fehl;
        QStringList werte; // account|minutes of the missing time
    } faelle[] = {
        {"not moved", "", 0, {u"0301|180"_s}},
        {"90 minutes moved", "UMB", 1.5, {u"0301|90"_s, u"UMB|90"_s}},
        {"more moved than missing: no missing time left", "UMB", 4, {u"UMB|240"_s}},
    };
    const QDate tag(2026, 3, 12);
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        leeren();
        wert(tag, "1200", 480);
        schnellerfassung f;
        ASSERT_TRUE(oeffnen(f));
        personUndTag(f, tag.toString(u"dd.MM.yyyy"_s));
        auftragUndTaetigkeit(f, u"A1"_s, u"T1"_s);
        eintippen(f.getAnzStd, u"5"_s);
        if (*fall.konto) {
            f.getZkto_Fehl->setText(QString::fromLatin1(fall.konto));
            f.getFehl->setWert(fall.fehl);
        }
        vz::test::drueckeTaste(&f, Qt::Key_F10);
        EXPECT_EQ(gespeichert(u"SELECT zkto_nr, wert FROM {zeitwert} WHERE zkto_nr IN ('0301', 'UMB') ORDER BY zkto_nr"_s),
                  fall.werte)
            << boxen().join(u" / "_s).toStdString();
        f.done(0);
    }
}
