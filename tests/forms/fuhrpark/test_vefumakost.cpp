// The cost capture vefumakost on both engines: the rows of the chosen and the
// later years without reading rows, the sums and readings, nets computed from
// the gross and stored with the next save, net and gross entry and the kind
// rule, the checks and questions of the take-over in their order, rows
// changed and deleted by their record number (also one deleted meanwhile),
// an empty vehicle refused, and the print cursors with the invoice number in
// 20 characters and the supplier as its key.

#include "forms/fuhrpark/vefumakost.h"
#include "tests/forms/fuhrparkkostentest.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/document.h"
#include "platform/uiwidgets/olelistbox.h"
#include "tests/support/tools.h"

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// Adds bookings to the vehicles and suppliers the base class seeds. Vehicle K1 exists as kind F
// and as kind M, so a query that forgets the kind shows up at once in the lists and sums.
class Kostenerfassung : public FuhrparkKostenTest {
protected:
    QList<vz::db::SeedRows> seeds() const override
    {
        // The base rows stay in front, and the bookings that refer to them are appended.
        QList<vz::db::SeedRows> out = FuhrparkKostenTest::seeds();
        // Each row serves a case: 2024 lies before every chosen year, 2025 has its net stored, the
        // E and V rows of 2026 have a gross but no net, the two Ü rows carry readings instead of
        // costs, and the 999.00 of the machine would spoil any sum it slipped into.
        out.append({u"fumakost"_s,
                    {kosten("F", "K1", QDate(2024, 5, 1), "F", {{u"ebrutto"_s, 50.0}, {u"text"_s, u"Alt"_s}}),
                     kosten("F", "K1", QDate(2025, 3, 1), "F",
                            {{u"enetto"_s, 100.0}, {u"ustproz"_s, 19.0}, {u"ebrutto"_s, 119.0}, {u"lief_nr"_s, u"L1"_s},
                             {u"rgnr"_s, u"RE-2025-000000000001"_s}, {u"text"_s, u"Reifen;\r\nvorn"_s}}),
                     kosten("F", "K1", QDate(2026, 2, 1), "E",
                            {{u"ebrutto"_s, 40.0}, {u"auft_nr"_s, u"A1"_s}, {u"disp_nr"_s, 1}, {u"text"_s, u"Reparatur"_s}}),
                     kosten("F", "K1", QDate(2026, 1, 1), "Ü", {{u"kmstand"_s, 1000.0}, {u"bstdstand"_s, 0.0}}),
                     kosten("F", "K1", QDate(2026, 12, 31), "Ü", {{u"kmstand"_s, 5000.0}, {u"bstdstand"_s, 0.0}}),
                     kosten("F", "K1", QDate(2026, 2, 10), "V",
                            {{u"ustproz"_s, 19.0}, {u"ebrutto"_s, 11.9}, {u"text"_s, u"Diesel"_s}}),
                     kosten("M", "K1", QDate(2026, 1, 5), "F", {{u"ebrutto"_s, 999.0}, {u"text"_s, u"Bagger"_s}})}});
        return out;
    }
    QString fumakost(const char *wo = "TRUE")
    {
        return zeilen(wo).join(u" / "_s);
    }
    QStringList zeilen(const char *wo)
    {
        // Ordered by record number, so rows with the same date and text still come back in a fixed
        // order.
        return gespeichert(QStringLiteral("SELECT \"satzart\", \"fuma_nr\", \"datum\", \"kz\", \"text\", \"enetto\", "
                                          "\"ustproz\", \"ebrutto\", \"auft_nr\" FROM {fumakost} WHERE %1 ORDER BY "
                                          "\"vz_recno\"")
                               .arg(QString::fromLatin1(wo)));
    }
    static void jahr(vefumakost &f, int j)
    {
        // The handler is called directly after the value is set, so the list is read for the new
        // year without relying on a signal from setWert.
        f.getcboJahr->setWert(j);
        f.jahrGewaehlt();
    }
    static QStringList summen(const vefumakost &f)
    {
        // The labels are in the form's own order; the last one holds the total of the others.
        QStringList out;
        for (const labfuehrungstext *l : f.labSummen)
            out.append(l->text());
        return out;
    }
    static QStringList staende(const vefumakost &f)
    {
        // Three labels for kilometres come first, then three for hours, each as start, end and
        // difference.
        QStringList out;
        for (const labfuehrungstext *l : f.labStaende)
            out.append(l->text());
        return out;
    }
};

TEST_P(Kostenerfassung, TheChosenAndLaterYearsWithSumsReadingsAndStoredNets)
{
    vefumakost f(u"F"_s, u"K1"_s);
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Kostenerfassung"_s);
    EXPECT_FALSE(f.getSuchenFuma->isEnabled()) << "opened for one vehicle";
    EXPECT_EQ(f.getcboJahr->wert().toInt(), 2026);
    // Of the four F bookings of 2026 the two Ü rows are left out, which leaves the E and the V row
    // in date order.
    EXPECT_EQ(spalte(f.oleListbox, 1), (QStringList{u"01.02.2026"_s, u"10.02.2026"_s}))
        << "no reading rows, not the machine of the same number";
    // The V row gives 11.90 in the second place, the E row 40.00 in the third, and together they
    // make 51.90 at the end.
    EXPECT_EQ(summen(f), (QStringList{u"0,00"_s, u"11,90"_s, u"40,00"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s,
                                      u"0,00"_s, u"51,90"_s}));
    // The difference is 5,000 - 1,000 = 4,000. Both hour readings are seeded as 0.
    EXPECT_EQ(staende(f), (QStringList{u"Anfang: 1.000"_s, u"Ende  : 5.000"_s, u"Summe : 4.000"_s, {}, {}, {}}))
        << "no end hour reading: the hour labels stay empty";

    jahr(f, 2025);
    // Choosing 2025 adds the row of March 2025 and keeps those of 2026; the one of 2024 stays out.
    EXPECT_EQ(spalte(f.oleListbox, 1), (QStringList{u"01.03.2025"_s, u"01.02.2026"_s, u"10.02.2026"_s}));
    // The stored text has a semicolon and a line break between the words; the list shows two
    // blanks in their place.
    EXPECT_EQ(f.oleListbox->CellText(0, 3), u"Reifen  vorn"_s) << "the text in one line";
    EXPECT_EQ(f.oleListbox->CellText(0, 7), u"Reifen Abel"_s);
    EXPECT_EQ(f.oleListbox->CellText(1, 7), u"Groß, Anna"_s) << "own work: the person of the booking";
    // The first net is the stored one. The E row has no tax rate, so its net equals the gross of
    // 40.00; the V row gives 11.90 / 1.19 = 10.00.
    EXPECT_EQ(spalte(f.oleListbox, 4), (QStringList{u"100,00"_s, u"40,00"_s, u"10,00"_s})) << "nets of the gross";
    // 119.00 + 40.00 + 11.90 = 170.90, so the total follows the rows listed and not the chosen
    // year alone.
    EXPECT_EQ(summen(f).last(), u"170,90"_s);
    EXPECT_EQ(staende(f), (QStringList{{}, {}, {}, {}, {}, {}})) << "no readings of 2025";
    EXPECT_TRUE(f.butdruckue->isEnabled());

    // The list already shows 40.00 for this row while the table still holds 0: reading the list
    // does not write.
    EXPECT_EQ(fumakost("\"kz\" = 'E'"), u"F|K1|01.02.2026|E|Reparatur|0|0|40|A1"_s)
        << "the nets are stored with the next save";
    EXPECT_TRUE(f.Speichern());
    // Only the nets have changed; rates and gross amounts are as seeded.
    EXPECT_EQ(fumakost("\"kz\" IN ('E', 'V')"),
              u"F|K1|01.02.2026|E|Reparatur|40|0|40|A1 / F|K1|10.02.2026|V|Diesel|10|19|11.9|"_s);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

TEST_P(Kostenerfassung, TheTakeOverChecksAndAsksInItsOrderAndAddsAHandTypedRow)
{
    vefumakost f(u"F"_s, u"K1"_s);
    ASSERT_TRUE(oeffnen(f));
    const QString ausserhalb =
        u"Das Datum befindet sich ausserhalb des eingestellten Geschäftsjahres.\r\rBitte überprüfen Sie das Datum!"_s;
    const QString zukunft = u"Sie sind dabei, in die Zukunft zu buchen. Möchten Sie totzdem fortfahren?"_s;
    const QString zeitraum = u"Das Datum ist außerhalb des eingestellten Zeitraumes. Möchten Sie trotzdem fortfahren?"_s;
    const QString betrag = u"Sie haben keinen Betrag angegeben! Wollen Sie trotzdem fortfahren?"_s;
    // One refused take-over per entry: antworten are the replies to its questions, boxen the
    // messages expected in exactly this order. In the future case with 2025 chosen, the date also
    // misses the chosen year and the amount is 0, yet the No to the first question ends the
    // take-over, so a single box is expected.
    struct Fall {
        const char *was;
        int jahr;
        QDate datum;
        const char *text;
        double netto;
        QList<Answer> antworten;
        QStringList boxen;
    } const faelle[] = {
        {"no date", 2026, {}, "x", 5, {}, {u"Bitte geben Sie ein Buchungsdatum ein!"_s}},
        {"no text", 2026, QDate(2026, 3, 2), " ", 5, {}, {u"Bitte geben Sie einen Buchungstext ein!"_s}},
        {"before the business year", 2026, QDate(2025, 12, 31), "x", 5, {}, {ausserhalb}},
        {"in the future: only that question, even in another year than the chosen", 2025, QDate(2026, 6, 1), "x", 0,
         {Answer::No}, {zukunft}},
        {"another year than the chosen", 2025, QDate(2026, 3, 2), "x", 5, {Answer::No}, {zeitraum}},
        {"no amount", 2026, QDate(2026, 3, 2), "x", 0, {Answer::No}, {betrag}},
        {"in the future and no amount", 2026, QDate(2026, 6, 1), "x", 0, {Answer::Yes, Answer::No}, {zukunft, betrag}},
    };
    // Read once before the loop, since every case has to leave the table as it was.
    const QString vorher = fumakost();
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.was);
        jahr(f, fall.jahr);
        f.getDatum->setDatum(fall.datum);
        f.getBuchungstext->setWert(QString::fromLatin1(fall.text));
        f.getNetto->setWert(fall.netto);
        // The replies are queued before the click, because the questions come up while the click
        // is being handled.
        for (Answer a : fall.antworten)
            interaction().answer(a);
        // The recorded boxes add up over the cases, so only those after this count belong to the
        // current one. The first case leaves one box, and the second starts comparing at index 1.
        const qsizetype schon = boxen().size();
        klicken(f.butUebVerLoe->cmdUebernehmen);
        EXPECT_EQ(boxen().mid(schon), fall.boxen);
        EXPECT_EQ(fumakost(), vorher) << "nothing written";
    }

    // kind F takes the second tax code; a net of 100 gives a gross of 119
    jahr(f, 2026);
    f.getcboKz->setWert(u"F"_s);
    // A combo box sends activated for a choice by the user, not for a value set in code, so the
    // test sends it itself to run the kind rule.
    f.getcboKz->activated(f.getcboKz->currentIndex());
    EXPECT_EQ(f.labKz->text(), u"Fremdleistung"_s);
    EXPECT_EQ(f.getcboUstc_Nr->wert().toString().trimmed(), u"1"_s);
    f.getDatum->setDatum(QDate(2026, 3, 2));
    f.getBuchungstext->setWert(u"Bremsen \"vorn\"?"_s);
    // Typed through eintippen instead of setWert, since the gross has to be computed from the
    // entry: 100 * 1.19 = 119.
    eintippen(f.getNetto, u"100"_s);
    EXPECT_DOUBLE_EQ(f.getBrutto->wert().toDouble(), 119.0);
    // gross entry: a gross of 119 gives a net of 100
    f.getctrlBruttoEingabe->setWert(true);
    f.getctrlBruttoEingabe->bestaetigt();
    EXPECT_FALSE(f.getNetto->isEnabled());
    EXPECT_TRUE(f.getBrutto->isEnabled());
    // The net is cleared first, so the 100 expected below must come from the typed gross, 119 /
    // 1.19, and cannot be left over from before.
    f.getNetto->setWert(0.0);
    eintippen(f.getBrutto, u"119"_s);
    EXPECT_DOUBLE_EQ(f.getNetto->wert().toDouble(), 100.0);
    klicken(f.butUebVerLoe->cmdUebernehmen);
    // The quotes and the question mark in the text must reach the table unchanged, although such
    // characters have a meaning in SQL.
    EXPECT_EQ(fumakost("\"datum\" = '2026-03-02'"), u"F|K1|02.03.2026|F|Bremsen \"vorn\"?|100|19|119|"_s);
    EXPECT_EQ(spalte(f.oleListbox, 1), (QStringList{u"01.02.2026"_s, u"10.02.2026"_s, u"02.03.2026"_s}));
    // The new row has the latest date and so stands last, at index 2.
    EXPECT_EQ(f.oleListbox->ListIndex(), 2) << "the new row marked";
    // After a take-over the form is ready for the next new row and has no open change.
    EXPECT_TRUE(f.butUebVerLoe->istNeumodus());
    EXPECT_FALSE(f.lGeaendert);
}

TEST_P(Kostenerfassung, RowsAreChangedAndDeletedByTheirRecordNumber)
{
    // two rows alike in the list: the one loaded is the one written
    speichern(u"fumakost"_s, {kosten("F", "K2", QDate(2026, 3, 1), "V", {{u"ebrutto"_s, 20.0}, {u"text"_s, u"Tanken"_s},
                                                                         {u"ustproz"_s, 19.0}}),
                              kosten("F", "K2", QDate(2026, 3, 1), "V", {{u"ebrutto"_s, 20.0}, {u"text"_s, u"Tanken"_s},
                                                                         {u"ustproz"_s, 19.0}})});
    vefumakost f(u"F"_s, u"K2"_s);
    ASSERT_TRUE(oeffnen(f));
    ASSERT_EQ(f.oleListbox->ListCount(), 2);
    // Column 19 holds the record number. It is read before the sort, while row 1 is still known to
    // be the second row seeded.
    const QString zweite = f.oleListbox->CellText(1, 19).trimmed();
    f.oleListbox->SortList(); // the list's own order moves, the record numbers stay with their rows
    // Looks the row up again by its number, because the sort may have moved it to either place.
    int i = f.oleListbox->CellText(0, 19).trimmed() == zweite ? 0 : 1;
    f.oleListbox->setListIndex(i);
    // Loads the marked row into the entry fields; from here on a take-over changes this row
    // instead of adding one.
    f.aendernkost();
    EXPECT_FALSE(f.butUebVerLoe->istNeumodus());
    EXPECT_TRUE(f.lGeaendert);
    EXPECT_EQ(f.labAuftpers->text(), u"----------"_s);
    // The line break and the semicolon are replaced in the list text, so the stored value shows
    // whether the field or the list is what gets written.
    f.getBuchungstext->setWert(u"Tanken\r\nDiesel;Kanister"_s);
    klicken(f.butUebVerLoe->cmdUebernehmen);
    // 20 / 1.19 is 16.806..., rounded to 16.81. Only the second row has the new text, so the
    // change went to the loaded record and not to its twin.
    EXPECT_EQ(fumakost("\"fuma_nr\" = 'K2'").toStdString(),
              "F|K2|01.03.2026|V|Tanken|16.81|19|20| / F|K2|01.03.2026|V|Tanken\r\nDiesel;Kanister|16.81|0|20|")
        << "the nets the list computed are stored with the take-over; the two-line text kept as typed; kind V "
           "without gross entry takes the first tax code";

    // deleted meanwhile on another workstation: one German line, nothing written
    i = f.oleListbox->CellText(0, 19).trimmed() == zweite ? 1 : 0;
    f.oleListbox->setListIndex(i);
    f.aendernkost();
    // The record number of the loaded row, kept so that exactly this record can be removed behind
    // the form's back.
    const qint64 satz = f.cIndex;
    ASSERT_TRUE(session().query(vz::db::Query(u"SELECT 1 FROM {fumakost}"_s)).ok());
    {
        // The deletion runs through the test's session under an alias of its own, not through the
        // form's datensitzung. The form still has the row loaded and learns of the loss only at
        // its take-over. The alias is closed again so that no cursor on the table stays open.
        auto c = session().use(u"fumakost"_s, u"andere"_s);
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE((*c)->go(satz).ok());
        ASSERT_TRUE((*c)->remove().ok());
        session().close(u"andere"_s);
    }
    f.getBuchungstext->setWert(u"Geändert"_s);
    klicken(f.butUebVerLoe->cmdUebernehmen);
    // value(0) gives an empty text when no box was recorded, so a missing message fails the
    // comparison instead of stopping the run.
    EXPECT_EQ(boxen().value(0), u"Der Eintrag ist nicht mehr vorhanden. Die Liste wird neu gelesen."_s);
    // The other row is untouched: the text Geändert was neither written to it nor added as a new
    // row.
    EXPECT_EQ(fumakost("\"fuma_nr\" = 'K2'").toStdString(), "F|K2|01.03.2026|V|Tanken\r\nDiesel;Kanister|16.81|0|20|");
    EXPECT_TRUE(f.butUebVerLoe->istNeumodus());

    // delete: "Nein" keeps the row, "Ja" deletes exactly it
    ASSERT_EQ(f.oleListbox->ListCount(), 1);
    f.oleListbox->setListIndex(0);
    f.aendernkost();
    interaction().answer(Answer::No);
    klicken(f.butUebVerLoe->cmdLoeschen);
    EXPECT_EQ(zeilen("\"fuma_nr\" = 'K2'").size(), 1);
    // The row is marked and loaded again, so the second attempt does not depend on the state the
    // refused deletion left behind.
    f.oleListbox->setListIndex(0);
    f.aendernkost();
    interaction().answer(Answer::Yes);
    klicken(f.butUebVerLoe->cmdLoeschen);
    EXPECT_TRUE(zeilen("\"fuma_nr\" = 'K2'").isEmpty());
    EXPECT_EQ(f.oleListbox->ListCount(), 0);
    // With no row left there is nothing to print, so the overview button is off.
    EXPECT_FALSE(f.butdruckue->isEnabled());
    EXPECT_FALSE(f.lGeaendert);
}

TEST_P(Kostenerfassung, ARefusedTakeOverKeepsTheEntryAndTheNextOneWritesOneRow)
{
    vefumakost f(u"F"_s, u"K2"_s);
    ASSERT_TRUE(oeffnen(f));
    f.getDatum->setDatum(QDate(2026, 3, 2));
    f.getBuchungstext->setWert(u"Wäsche"_s);
    // Net and gross are both set from code, 10 and 10 * 1.19 = 11.90, so the entry is complete
    // without typing into either field.
    f.getNetto->setWert(10.0);
    f.getBrutto->setWert(11.9);
    // The table is locked only while gesperrt runs the click. The second click further down meets
    // the table unlocked.
    gesperrt(f.datensitzung(), u"fumakost"_s, [&] { klicken(f.butUebVerLoe->cmdUebernehmen); });
    EXPECT_TRUE(zeilen("\"fuma_nr\" = 'K2'").isEmpty()) << "nothing written";
    EXPECT_EQ(f.getBuchungstext->wert().toString(), u"Wäsche"_s) << "the entry stays for another try";
    EXPECT_EQ(f.oleListbox->ListCount(), 0);
    klicken(f.butUebVerLoe->cmdUebernehmen);
    // A row left waiting in the form's cursor after the refusal would be saved together with the
    // new one and give two rows here.
    EXPECT_EQ(zeilen("\"fuma_nr\" = 'K2'").size(), 1) << "the refused row is not written a second time";
    EXPECT_EQ(f.oleListbox->ListCount(), 1);
}

TEST_P(Kostenerfassung, ATakeOverWithoutAVehicleIsRefused)
{
    // The kind is held in a named object that lives until the end of the test; an unnamed one
    // would be destroyed before the form is created. The form is opened without parameters and
    // takes its kind from here.
    const vz::kl::SatzartSetzen art(cFumaSatzart, u"I"_s);
    vefumakost f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_TRUE(f.getSuchenFuma->isEnabled());
    // Text and amount are filled in, so that neither of those checks can be what refuses the
    // entry.
    f.getBuchungstext->setWert(u"x"_s);
    f.getNetto->setWert(5.0);
    klicken(f.butUebVerLoe->cmdUebernehmen);
    EXPECT_EQ(boxen(), QStringList{u"Sie haben kein Fahrzeug ausgewählt !"_s});
    // No row of this kind may exist at all; joining an empty list gives an empty text.
    EXPECT_EQ(fumakost("\"satzart\" = 'I'"), QString());
}

TEST_P(Kostenerfassung, WithoutParametersTheFirstVehicleOfTheKindIsShown)
{
    const vz::kl::SatzartSetzen art(cFumaSatzart, u"M"_s);
    vefumakost f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.cSatzart, u"M"_s);
    // K1 is also the number of an F vehicle, so the list below, with Bagger alone, is what proves
    // that the kind was respected.
    EXPECT_EQ(f.cFuma_nr, u"K1"_s);
    EXPECT_EQ(spalte(f.oleListbox, 3), QStringList{u"Bagger"_s});
    // The number stays K1 and only the kind changes. The list still has to be read again, and
    // shows the two F rows of 2026.
    f.fahrzeugGewaehlt(u"F"_s, u"K1"_s);
    EXPECT_EQ(f.oleListbox->ListCount(), 2);
    EXPECT_TRUE(f.butUebVerLoe->istNeumodus());
}

TEST_P(Kostenerfassung, ThePrintCursorsHoldTheInvoiceNumberWholeAndTheSupplierKey)
{
    vefumakost f(u"F"_s, u"K1"_s);
    ASSERT_TRUE(oeffnen(f));
    // With 2025 chosen the booking of March 2025 is the earliest, so it is the first record of the
    // print cursor checked below.
    jahr(f, 2025);
    // The path is put directly in front of the file name, as the message shows, so it has to end
    // with a slash.
    env.set(u"listenpfad"_s, u"/gibt/es/nicht/"_s);
    EXPECT_FALSE(f.uebersichtdrucken());
    EXPECT_EQ(boxen(), QStringList{u"Die Liste '/gibt/es/nicht/std_ueFumakost.frx' ist nicht vorhanden!"_s});

    env.set(u"listenpfad"_s, sourceRoot() + u"/listen/"_s);
    int seiten = 0;
    // The preview is replaced by a function that only counts pages. It is static and refers to a
    // local variable, so it is cleared right after printing; the EXPECT in between does not leave
    // the test, so that line is always reached.
    frmbasisform::setBerichtsvorschau([&](const vz::report::Document &d, QWidget *) { seiten = int(d.pages.size()); });
    EXPECT_TRUE(f.uebersichtdrucken());
    frmbasisform::setBerichtsvorschau({});
    EXPECT_EQ(seiten, 1);
    // Both print cursors are still open in the form's session after printing and are found there
    // by alias. ASSERT guards the pointer, since the lines below use it.
    vz::db::Cursor *c = f.datensitzung()->cursor(u"curDrucken"_s);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->first().ok());
    // RE-2025- has 8 characters and the digits 12 more, 20 in all. A narrower column would lose
    // the 1 at the end.
    EXPECT_EQ(c->value(u"rgnr"_s).toString().trimmed(), u"RE-2025-000000000001"_s);
    EXPECT_EQ(c->value(u"lief_nr"_s).toString().trimmed(), u"L1"_s);
    EXPECT_EQ(c->value(u"satzart"_s).toString(), u"F"_s);
    EXPECT_DOUBLE_EQ(c->value(u"ebrutto"_s).toDouble(), 119.0);
    EXPECT_EQ(c->value(u"fuma_bez"_s).toString().trimmed(), u"Unimog U400"_s);
    vz::db::Cursor *v = f.datensitzung()->cursor(u"curDruckenVariablen"_s);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->first().ok());
    // The total is the 170.90 the form shows for 2025 and later. The F sum is 119 alone, because
    // the 50.00 of 2024 is also kind F but lies before the chosen year.
    EXPECT_DOUBLE_EQ(v->value(u"sumGesamt"_s).toDouble(), 170.9);
    EXPECT_DOUBLE_EQ(v->value(u"sumFremd"_s).toDouble(), 119.0);
}

} // namespace

// Both engines run the same tests with the same expected texts, so a difference in how one of them
// stores or formats a value shows up as a failure under that engine's name.
INSTANTIATE_TEST_SUITE_P(Engines, Kostenerfassung, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
