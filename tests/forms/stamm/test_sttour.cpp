// The tours card sttour on both engines: a tour created with its header and
// work lines, a line changed and removed, the lines read back in the order
// of their tag, the tour deleted with its lines; what the card refuses (an
// unknown order, team or district, a line end before its start, a break end
// before its start, a share above 100); a tour that a booking names stays;
// the start mask's "Touren" opens it.

#include "forms/stamm/stammformen.h"
#include "forms/stamm/sttour.h"
#include "forms/stamm/zeitstamm.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/getzeit.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "tests/forms/stammtest.h"

using namespace vz::test;
using namespace vz::test::stamm;
using namespace Qt::StringLiterals;
using vz::ui::Answer;
namespace db = vz::db;

namespace {

// Works the tour card through its controls and compares the stored lines as one joined string per
// tour. A line is first typed into the line fields, enters the grid with cmdHinzufuegen and
// reaches the database only when the whole tour is saved, so a refusal can come at either of two
// points. Durations are entered in hours and stored in minutes. The seeded tour ALT with its
// single line is the control: the tests expect it unchanged at their end.
class Touren : public StammTest {
protected:
    const char *dictionary() const override
    {
        // auftdisp has no seed rows; it is listed for the booking that one test inserts.
        static const QByteArray text = tabellenAus({"glprog", "tourkopf", "tourplan", "tepekopf", "tefmkopf", "auftkopf",
                                                    "aart", "obje", "kost", "strasse", "ortsteil", "auftdisp"});
        return text.constData();
    }
    QList<db::SeedRows> seeds() const override
    {
        // ALT's line has neither times nor a duration and therefore reads back as "Park/A100/-/0".
        // With one tour and one line seeded, a count of 1 later means that nothing was added.
        return {
            {u"auftkopf"_s, {feldwerte({{"auft_nr", u"A100"_s}}),
                             feldwerte({{"auft_nr", u"A200"_s}})}},
            {u"aart"_s, {feldwerte({{"aart_nr", u"MAEH"_s}, {"bez", u"Mähen"_s}})}},
            {u"ortsteil"_s, {feldwerte({{"orts_nr", 7}, {"bez", u"Nord"_s}})}},
            {u"tepekopf"_s, {feldwerte({{"team_nr", u"T1"_s}, {"bez", u"Kolonne"_s}})}},
            {u"tefmkopf"_s, {feldwerte({{"team_nr", u"FT1"_s}, {"bez", u"Fahrzeuge"_s}})}},
            {u"tourkopf"_s, {feldwerte({{"tour_nr", u"ALT"_s}, {"bez", u"Bestehende Tour"_s}, {"art", u"Z"_s}})}},
            {u"tourplan"_s, {feldwerte({{"tour_nr", u"ALT"_s}, {"bez", u"Park"_s}, {"auft_nr", u"A100"_s}})}},
        };
    }
    static void zeit(projekt::getzeit *z, const QString &text)
    {
        // Sets the whole text at once, without the write step that zeitSchreiben goes through and
        // checks.
        z->setZeittext(text);
    }
    static void zeitSchreiben(projekt::getzeit *z, const QString &text)
    {
        // The text has two parts: five characters of clock time for Getzeit1 and a sixth for
        // getFV. "06:00 " gives "06:00" and a blank.
        z->Getzeit1->setWert(text.left(5));
        EXPECT_TRUE(z->Getzeit1->insFeldSchreiben());
        // A text of only five characters also writes a blank, so getFV never keeps an earlier
        // value.
        z->getFV->wertSchreiben(text.mid(5, 1).isEmpty() ? u" "_s : text.mid(5, 1));
    }
    // A line typed into the line fields.
    static void zeileEintragen(sttour &k, const QString &bez, const QString &auft, const QString &von,
                               const QString &bis, double stunden, double proz = 0, const QString &orts = {})
    {
        // Only fills the fields; the caller still has to click cmdHinzufuegen. The fields it sets
        // are overwritten on every call, so with the default arguments a district or share from
        // the previous line does not carry over.
        k.getZeileBez->setWert(bez);
        zeitstamm::suchschluesselZeigen(k.getAuft, auft);
        zeitstamm::suchschluesselZeigen(k.getOrts, orts);
        zeit(k.getZeileVon, von);
        zeit(k.getZeileBis, bis);
        k.getZeileDauer->setWert(stunden);
        k.getZeileProz->setWert(proz);
    }
    static void waehlen(sttour &k, const QString &nr)
    {
        // As on the team card, the value is set first and getcboSuchValid then makes the card take
        // it up.
        qobject_cast<getcombobox *>(k.getcboSuch)->setWert(nr);
        k.getcboSuchValid();
    }
    // The stored lines of a tour as "text/order/from-to/minutes", in the tag's order.
    QString gespeicherteZeilen(const QString &tour)
    {
        // Sorting by von and vonfv gives the order of the day, not that of entry. Missing values
        // become empty text or 0.
        auto r = programm->query(db::Query(
            u"SELECT \"bez\", \"auft_nr\", \"von\", \"vonfv\", \"bis\", \"bisfv\", \"dauer\", \"orts_nr\" FROM "
            "{tourplan} WHERE \"tour_nr\" = ? ORDER BY \"von\", \"vonfv\""_s,
            {tour}));
        QStringList out;
        // The district is appended only when it is not 0: the line
        // "Friedhof/A200/10:00-12:00/120/7" lies in district 7, while "Park/A100/06:00-09:00/180"
        // has none.
        for (const auto &z : r ? r->rows : QList<QList<QVariant>>())
            out << z.value(0).toString().trimmed() + u'/' + z.value(1).toString().trimmed() + u'/'
                       + z.value(2).toString().trimmed() + z.value(3).toString().trimmed() + u'-'
                       + z.value(4).toString().trimmed() + z.value(5).toString().trimmed() + u'/'
                       + QString::number(z.value(6).toInt()) + (z.value(7).toInt() ? u"/"_s + z.value(7).toString() : QString());
        return out.join(u',');
    }
};

TEST_P(Touren, ATourIsCreatedWithItsLinesChangedAndDeletedWithThem)
{
    stammformenAnmelden();
    bool gezeigt = false;
    beimDialog<sttour>([&](sttour &k) {
        gezeigt = true;
        ASSERT_TRUE(k.Neu());
        EXPECT_EQ(k.getArt->wert().toString(), u"Z"_s) << "a new tour carries durations";
        eintippen(k.getTour_nr, u"nord1"_s);
        eintippen(k.getBez, u"Tour Nord"_s);
        // The header times go through the write step of the field, which has to accept each of
        // them; the line times below are only set.
        zeitSchreiben(k.getVon, u"06:00 "_s);
        zeitSchreiben(k.getBis, u"14:30 "_s);
        zeitSchreiben(k.getPau1von, u"09:00 "_s);
        zeitSchreiben(k.getPau1bis, u"09:30 "_s);
        k.getTepe->setSchluessel(u"T1"_s);
        k.getTefm->setSchluessel(u"FT1"_s);
        // entered out of time order: the stored order is the tag's
        zeileEintragen(k, u"Friedhof"_s, u"A200"_s, u"10:00 "_s, u"12:00 "_s, 2.0, 0, u"7"_s);
        klicken(k.cmdHinzufuegen);
        zeileEintragen(k, u"Park"_s, u"A100"_s, u"06:00 "_s, u"09:00 "_s, 3.0);
        klicken(k.cmdHinzufuegen);
        // This line enters the grid without an order, whereas the next test expects a line named
        // "Zeile" without one to be refused.
        zeileEintragen(k, u"PAUSE"_s, QString(), u"09:00 "_s, u"09:30 "_s, 0.5);
        klicken(k.cmdHinzufuegen);
        // All three lines are in the grid but not yet stored.
        ASSERT_EQ(k.grdZeilen->rowCount(), 3);
        EXPECT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(gespeichert(u"tourkopf"_s, u"tour_nr"_s, u"NORD1"_s, u"tepe_nr"_s).toString(), u"T1"_s);
        EXPECT_EQ(gespeichert(u"tourkopf"_s, u"tour_nr"_s, u"NORD1"_s, u"tefm_nr"_s).toString(), u"FT1"_s);
        EXPECT_EQ(gespeichert(u"tourkopf"_s, u"tour_nr"_s, u"NORD1"_s, u"pau1bis"_s).toString(), u"09:30"_s);
        // Hours times 60: 3.0 becomes 180, 0.5 becomes 30 and 2.0 becomes 120. Friedhof was
        // entered first and comes last because it starts at 10:00.
        EXPECT_EQ(gespeicherteZeilen(u"NORD1"_s),
                  u"Park/A100/06:00-09:00/180,PAUSE//09:00-09:30/30,Friedhof/A200/10:00-12:00/120/7"_s);
        // read back in the tag's order; a line picked comes into the line fields
        ASSERT_EQ(k.zeilen().size(), 3);
        EXPECT_EQ(k.zeilen().at(0).bez, u"Park"_s);
        // After the save the card's rows are in time order too, so row 2 is Friedhof, although it
        // was added as row 0.
        k.grdZeilen->setCurrentCell(2, 0);
        EXPECT_EQ(k.getZeileBez->wert().toString(), u"Friedhof"_s);
        // 2.5 hours are stored as 150 minutes while the line still runs from 10:00 to 12:00: the
        // duration is kept as entered and not worked out from the times.
        k.getZeileDauer->setWert(2.5);
        // Writes the line fields back into the current row. It has to come before the removal
        // below, which shifts the rows.
        klicken(k.cmdUebernehmen);
        // Row 0 is Park; its stored line disappears with the next save.
        k.zeileEntfernen(0);
        EXPECT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(gespeicherteZeilen(u"NORD1"_s), u"PAUSE//09:00-09:30/30,Friedhof/A200/10:00-12:00/150/7"_s);
        // deleted with its lines; the other tour keeps its own
        waehlen(k, u"NORD1"_s);
        // The deletion asks first, so the answer must be waiting.
        interaction().answer(Answer::Yes);
        EXPECT_TRUE(k.Loeschen());
        EXPECT_FALSE(gespeichert(u"tourkopf"_s, u"tour_nr"_s, u"NORD1"_s).isValid());
        EXPECT_EQ(gespeicherteZeilen(u"NORD1"_s), QString());
        EXPECT_TRUE(k.Verlassen());
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"sttour"_s));
    EXPECT_TRUE(gezeigt);
    // The same text as seeded: deleting NORD1 touched only its own lines.
    EXPECT_EQ(gespeicherteZeilen(u"ALT"_s), u"Park/A100/-/0"_s);
}

TEST_P(Touren, WhatTheCardRefusesIsNamedAndNothingIsStored)
{
    stammformenAnmelden();
    // Each case breaks one rule and expects one message. Whether an order, district or team exists
    // is checked at the save, and so is the break, with the line's number in the text where a line
    // is at fault; the line's own times, its share and a missing order are checked when it is
    // added.
    const struct {
        const char *fall;
        const char *auft, *orts, *von, *bis;
        double proz;
        const char *tepe, *pauseBis;
        bool zeileAbgelehnt; // refused at "Hinzufügen" (else at the save)
        const char *meldung;
    } faelle[] = {
        {"unknown order", "A999", "", "", "", 0, "", "", false, "Zeile 1: Der Auftrag A999 ist nicht vorhanden!"},
        {"unknown district", "A100", "8", "", "", 0, "", "", false, "Zeile 1: Der Ortsteil 8 ist nicht vorhanden!"},
        {"unknown team", "A100", "", "", "", 0, "T9", "", false, "Das Team T9 ist nicht vorhanden!"},
        {"break end before its start", "A100", "", "", "", 0, "", "08:00 ", false,
         "Pause 1: das Ende muss nach dem Beginn liegen."},
        {"line end before its start", "A100", "", "10:00 ", "09:00 ", 0, "", "", true,
         "Zeile: das Ende muss nach dem Beginn liegen."},
        {"share above 100", "A100", "", "", "", 120, "", "", true,
         "Der Anteil einer Zeile liegt zwischen 0 und 100 Prozent."},
        {"line without order", "", "", "", "", 0, "", "", true, "Bitte geben Sie den Auftrag der Zeile an."},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        interaction().clear();
        beimDialog<sttour>([&](sttour &k) {
            ASSERT_TRUE(k.Neu());
            eintippen(k.getTour_nr, u"T2"_s);
            eintippen(k.getBez, u"Tour"_s);
            if (*f.tepe)
                k.getTepe->setSchluessel(QString::fromLatin1(f.tepe));
            // The start is fixed at 09:00, so the case's end of 08:00 lies an hour before it.
            if (*f.pauseBis) {
                zeitSchreiben(k.getPau1von, u"09:00 "_s);
                zeitSchreiben(k.getPau1bis, QString::fromLatin1(f.pauseBis));
            }
            zeileEintragen(k, u"Zeile"_s, QString::fromLatin1(f.auft), QString::fromLatin1(f.von),
                           QString::fromLatin1(f.bis), 1.0, f.proz, QString::fromLatin1(f.orts));
            klicken(k.cmdHinzufuegen);
            // A line with the unknown order A999 still enters the grid, giving one row, while one
            // with a share of 120 does not.
            EXPECT_EQ(k.grdZeilen->rowCount(), f.zeileAbgelehnt ? 0 : 1);
            if (f.zeileAbgelehnt)
                EXPECT_EQ(k.getZeileBez->wert().toString(), u"Zeile"_s) << "the typed line stays";
            else
                EXPECT_FALSE(k.Speichern());
            // The card still holds the unsaved tour T2 in both branches; it is discarded so that
            // leaving raises no second box.
            EXPECT_TRUE(k.Verwerfen());
            EXPECT_TRUE(k.Verlassen());
        });
        EXPECT_TRUE(vz::kl::oeffneForm(u"sttour"_s));
        // Comparing the whole list shows that the card stops at the first refusal and reports it
        // once.
        EXPECT_EQ(boxen(), QStringList{QString::fromUtf8(f.meldung)});
        // Header and lines are counted separately, so a refused save may not leave half a tour
        // behind.
        EXPECT_EQ(storedCount(u"tourkopf"_s), 1);
        EXPECT_EQ(storedCount(u"tourplan"_s), 1);
    }
}

TEST_P(Touren, ATourThatABookingNamesIsNotDeleted)
{
    stammformenAnmelden();
    // The booking refers to ALT by tour_nr; that reference alone is meant to block the deletion.
    ASSERT_TRUE(programm->query(
        db::Query(u"INSERT INTO {auftdisp} (\"auft_nr\", \"disp_nr\", \"tour_nr\") VALUES ('A100', 1, 'ALT')"_s)));
    interaction().clear();
    beimDialog<sttour>([&](sttour &k) {
        waehlen(k, u"ALT"_s);
        // Yes is set so that a refusal cannot be mistaken for a declined question. The single box
        // expected below shows that the question is not even reached.
        interaction().answer(Answer::Yes);
        EXPECT_FALSE(k.Loeschen());
        // The card goes on showing the tour with its line after the refusal.
        EXPECT_EQ(k.grdZeilen->rowCount(), 1);
        EXPECT_TRUE(k.Verlassen());
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"sttour"_s));
    EXPECT_EQ(boxen(), QStringList{u"Tour bereits zugeordnet bei\r\rBuchungen\r\rDer Löschvorgang wird abgebrochen!"_s});
    EXPECT_EQ(storedCount(u"tourkopf"_s), 1);
    EXPECT_EQ(gespeicherteZeilen(u"ALT"_s), u"Park/A100/-/0"_s) << "the lines stay with a refused deletion";
}

TEST_P(Touren, TheStartMaskEntryOpensTheCard)
{
    stammformenAnmelden();
    vz::kl::projektFlyoutsAnmelden();
    // eintragOeffnet gives back the name of the form behind the entry, so a wrong or unregistered
    // target fails here.
    EXPECT_EQ(eintragOeffnet("startmaske_stammdaten", "labMenue2_4"), u"sttour"_s);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

// Runs the suite once on each engine; the queries above therefore have to be valid in both SQL
// dialects.
INSTANTIATE_TEST_SUITE_P(Engines, Touren, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres), engineName);

} // namespace
