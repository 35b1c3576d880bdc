// The object cadastre veobjeaart on both engines: its formulas, the object
// chosen through the lookup (also a new one), the plan list and its entry,
// the save with rows updated, added and removed, the checks, the delete that
// another workstation refuses, the save question before another object, and
// the print through the report catalogue.

#include "forms/stamm/stammformen.h"
#include "forms/stamm/tavrin_mobje.h"
#include "forms/stamm/veobjeaart.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "programs/glutil/globerflaeche.h"
#include "tests/forms/katastertest.h"

#include <QLabel>

using namespace vz::test;
using namespace vz::test::stamm;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// Drives the object cadastre form with keystrokes and button clicks and compares two views of one
// plan: plan() reads the rows stored in the table, taetigkeiten() the rows the open form holds.
// The two differ while a change in the list waits to be saved, and many checks rest on that
// difference. Cases are parameterised by engine.
class Objektkataster : public KatasterTest {
protected:
    // The object chosen as a person does: its number typed, then Enter.
    static void objektWaehlen(veobjeaart &f, const QString &nr)
    {
        // Enter is sent as a separate key press, because it confirms the typed number and loads
        // the object. Draining the event loop afterwards lets posted work finish before the caller
        // looks at the form.
        eintippen(f.getObje_Nr->textfeld(), nr, false);
        QTest::keyClick(f.getObje_Nr->textfeld(), Qt::Key_Return);
        QApplication::processEvents();
    }
    // Enter on the object field as it stands (the unchanged field confirmed).
    static void objektBestaetigen(veobjeaart &f)
    {
        // Nothing is typed here, so the focus has to be set explicitly before Enter. This is the
        // path on which the number equals the object already shown and the form reloads it.
        f.getObje_Nr->textfeld()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(f.getObje_Nr->textfeld(), Qt::Key_Return);
        QApplication::processEvents();
    }
    static void taetigkeitWaehlen(veobjeaart &f, const QString &nr)
    {
        eintippen(f.getAart_Nr->textfeld(), nr, false);
        QTest::keyClick(f.getAart_Nr->textfeld(), Qt::Key_Return);
        QApplication::processEvents();
    }
    // Pass only a geteingabefeld, since the cast is used without a check. The text is trimmed so
    // that expected values can be written without padding.
    static QString gezeigt(QWidget *feld) { return qobject_cast<geteingabefeld *>(feld)->text().trimmed(); }
    // The stored plan of an object: every stored field per activity.
    QStringList plan(const char *obje)
    {
        // Ordering by activity makes the result independent of the order in which rows were
        // inserted, so two snapshots can be compared as lists. Each row comes back as one string
        // with its fields joined by a bar. The last field, objeaart_nr, is the object number
        // padded with blanks and followed by the activity number.
        return zeilen(u"SELECT \"aart_nr\", \"menge\", \"einheit\", \"projahr\", \"persanzahl\", \"persstd\","
                      " \"gesamtstd\", \"estdsatz\", \"eperskostbg\", \"efuhrkostbg\", \"emaskostbg\", \"ematkostbg\","
                      " \"hinweis\", \"objeaart_nr\" FROM {objeaart} WHERE \"obje_nr\" = ? ORDER BY \"aart_nr\""_s,
                      {QString::fromLatin1(obje)});
    }
    static QStringList taetigkeiten(const veobjeaart &f)
    {
        QStringList out;
        for (const veobjeaart::Planzeile &z : f.zeilen())
            out << z.aart_nr.trimmed();
        return out;
    }
    void TearDown() override
    {
        // Both registrations outlive a single case, while the handlers given to them capture the
        // fixture or local variables of a test body. Emptying them here keeps a later case from
        // calling into objects that are gone.
        vz::kl::formAnmelden(u"stobje"_s, {});
        glSetReportKatalog({});
        KatasterTest::TearDown();
    }
};

// The formulas are static functions and need no form and no database, so this is a plain TEST that
// runs once and not per engine.
TEST(ObjektkatasterFormeln, TheFiguresOfAPlanRow)
{
    struct Fall {
        int personen;
        double stunden, satz, uebrige, menge;
        int durchgaenge;
        double gesamtStd, personal, proEinheit, proJahr;
    } const faelle[] = {
        {2, 3.5, 40, 0, 0, 2, 7, 280, 0, 560},              // a quantity of 0: nothing per unit
        {2, 3.5, 40, 20, 150, 1, 7, 280, 2, 300},           // 300 / 150
        {3, 0.35, 1.5, 0, 8, 1, 1.05, 1.58, 0.2, 1.58},     // 1.575 rounds away from zero
        {1, 2.5, 0.25, 0, 3, 3, 2.5, 0.63, 0.21, 1.89},     // 0.625 rounds up too
        {1, 0, 40, 33.33, 3, 12, 0, 0, 11.11, 399.96},
    };
    // The results are chained as the form chains them, each rounded value feeding the next step.
    // In the fourth row 2.5 x 0.25 = 0.625 becomes 0.63, and 0.63 x 3 gives 1.89 a year;
    // multiplying the unrounded 0.625 would give 1.875 and so 1.88.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::to_string(f.personen) + " x " + std::to_string(f.stunden));
        const double gesamt = veobjeaart::gesamtStd(f.personen, f.stunden);
        EXPECT_DOUBLE_EQ(gesamt, f.gesamtStd);
        const double personal = veobjeaart::persKosten(gesamt, f.satz);
        EXPECT_DOUBLE_EQ(personal, f.personal);
        // The other costs are added before dividing or multiplying: (280 + 20) / 150 = 2 per unit
        // in the second row. A quantity of 0 has to give 0 instead of a division by zero.
        EXPECT_DOUBLE_EQ(veobjeaart::proEinheit(personal + f.uebrige, f.menge), f.proEinheit);
        EXPECT_DOUBLE_EQ(veobjeaart::proJahr(personal + f.uebrige, f.durchgaenge), f.proJahr);
    }
    veobjeaart::Planzeile a, b;
    a.projahr = 2;
    a.eperskostbg = 280;
    b.projahr = 3;
    b.efuhrkostbg = 0.333;
    b.ematkostbg = 0.001;
    // The sum is 560 + 3 x (0.333 + 0.001) = 561.002, rounded at the end to 561.00. Rounding the
    // unit costs first would give 3 x 0.33 = 0.99 and a total of 560.99.
    EXPECT_DOUBLE_EQ(veobjeaart::gesamtProJahr({a, b}), 561.0) << "560 + 3 x 0.334, rounded once";
    EXPECT_DOUBLE_EQ(veobjeaart::gesamtProJahr({}), 0);
}

TEST_P(Objektkataster, AChosenObjectShowsItsPlanAndTheEntryComputesAsItIsTyped)
{
    veobjeaart f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_FALSE(f.getAart_Nr->isEnabled()) << "no object: no entry";
    EXPECT_FALSE(f.getcboSuch->isVisible());
    objektWaehlen(f, u"O1"_s);
    EXPECT_EQ(f.objekt().trimmed(), u"O1"_s);
    EXPECT_TRUE(f.getAart_Nr->isEnabled());
    ASSERT_EQ(f.oleListbox->ListCount(), 2);
    EXPECT_EQ(spalte(f.oleListbox, 1), (QStringList{u"10 Rasen mähen"_s, u"20 Hecke schneiden"_s}));
    EXPECT_EQ(f.oleListbox->CellText(0, 2), u"120,50"_s);
    EXPECT_EQ(f.oleListbox->CellText(0, 3), u"Meter"_s);
    EXPECT_EQ(f.oleListbox->CellText(0, 10), u"299,25"_s);
    EXPECT_EQ(f.oleListbox->CellText(1, 2), QString()) << "blank for 0";
    EXPECT_EQ(f.labGesamt->text(), u"678,50"_s);

    // activity 10 sets its unit; persons, hours and rate give hours and personnel
    taetigkeitWaehlen(f, u"30"_s);
    EXPECT_EQ(f.getcboEinheit->wert().toInt(), 12);
    // No button is pressed between these entries and the checks, so the figures must follow the
    // typing itself: 2 x 3.5 = 7 hours, 7 x 40 = 280 personnel costs, 280 x 2 = 560 a year. The
    // quantity is still 0, which leaves the price per unit at 0,00.
    f.getspnPersAnz->setValue(2);
    eintippen(f.getPersStd, u"3,5"_s);
    eintippen(f.getStdSatz, u"40"_s);
    f.getspnProJahr->setValue(2);
    EXPECT_EQ(gezeigt(f.getGesamtStd), u"7,00"_s);
    EXPECT_EQ(gezeigt(f.getPersKostBg), u"280,00"_s);
    EXPECT_EQ(gezeigt(f.getPreisProJahr), u"560,00"_s);
    EXPECT_EQ(gezeigt(f.getPreisProEinheit), u"0,00"_s);
    klicken(f.butUebVerLoe->cmdUebernehmen);
    EXPECT_EQ(taetigkeiten(f), (QStringList{u"10"_s, u"20"_s, u"30"_s}));
    // The total grows by the yearly price of the new row: 678.50 + 560.00 = 1238.50, shown with a
    // thousands dot and a decimal comma.
    EXPECT_EQ(f.labGesamt->text(), u"1.238,50"_s);
    EXPECT_EQ(gezeigt(f.getStdSatz), u"40,00"_s) << "the rate stays for the next row";
    EXPECT_TRUE(f.getAart_Nr->schluesselLeer());
    EXPECT_TRUE(f.lGeaendert);

    // a letter is no quantity: the field keeps its number
    eintippen(f.getMenge, u"12"_s);
    // End places the cursor behind the 12, so an accepted letter would be appended to it. Tab then
    // leaves the field, which is the moment a wrong text would reach its value.
    f.getMenge->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f.getMenge, Qt::Key_End);
    tippen(f.getMenge, u"x"_s);
    QTest::keyClick(f.getMenge, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(f.getMenge->wert().toDouble(), 12);
    // The list still holds the unsaved activity 30, so leaving asks the save question. The answer
    // must be in place before the call that asks.
    interaction().answer(Answer::No);
    EXPECT_TRUE(f.Verlassen());
}

TEST_P(Objektkataster, SavingUpdatesAddsAndRemovesRowsAndAnUnchangedPlanStaysAsItWas)
{
    const QStringList vorher = plan("O1");
    veobjeaart f;
    ASSERT_TRUE(oeffnen(f));
    objektWaehlen(f, u"O1"_s);
    // Saving a plan that was only loaded must reproduce every stored field, including the unit,
    // the note and the composed key. A loss in the path from table to form and back would show up
    // in this comparison.
    EXPECT_TRUE(f.Speichern());
    EXPECT_EQ(plan("O1"), vorher) << "loaded and saved unchanged";

    // row 10 removed (a double click loads it), row 20 changed (Enter on
    // the list loads it), activity 30 added
    zeileDoppelklicken(f.oleListbox, 0);
    EXPECT_FALSE(f.butUebVerLoe->istNeumodus());
    EXPECT_EQ(f.getAart_Nr->schluesselText().trimmed(), u"10"_s);
    interaction().answer(Answer::Yes);
    klicken(f.butUebVerLoe->cmdLoeschen);
    EXPECT_TRUE(f.butUebVerLoe->istNeumodus());
    // Index 0 is now activity 20, because removing activity 10 moved the remaining row up.
    f.oleListbox->setListIndex(0);
    f.oleListbox->ansicht()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f.oleListbox->ansicht(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f.getAart_Nr->schluesselText().trimmed(), u"20"_s);
    EXPECT_EQ(gezeigt(f.getStdSatz), u"40,00"_s);
    eintippen(f.getMenge, u"55,5"_s);
    eintippen(f.getText, u"Süd"_s);
    klicken(f.butUebVerLoe->cmdUebernehmen);
    taetigkeitWaehlen(f, u"30"_s);
    f.getspnPersAnz->setValue(2);
    eintippen(f.getPersStd, u"1,25"_s);
    klicken(f.butUebVerLoe->cmdUebernehmen);
    EXPECT_TRUE(f.Speichern());
    EXPECT_FALSE(f.lGeaendert);
    // The rate of activity 30 was never typed: it is the 40 left in the entry by activity 20, so 2
    // x 1.25 = 2.5 hours cost 100. Its unit 12 comes from the activity. Row 20 keeps its stored 1
    // person x 2 hours x 40 = 80 and takes only the new quantity and note.
    EXPECT_EQ(plan("O1"), (QStringList{u"20|55,5|0|1|1|2|2|40|80|0|0|0|Süd|O1                  20"_s,
                                       u"30|0|12|1|2|1,25|2,5|40|100|0|0|0||O1                  30"_s}));
    EXPECT_EQ(plan("O2").size(), 1) << "another object's plan is untouched";

    // an empty list is refused; only the toolbar's delete removes a plan
    for (int i = 0; i < 2; ++i) {
        // Index 0 is used on both rounds because the list closes up after each removal.
        // aartaendern() loads the selected row into the entry, and the delete button works on that
        // loaded row.
        f.oleListbox->setListIndex(0);
        f.aartaendern();
        interaction().answer(Answer::Yes);
        klicken(f.butUebVerLoe->cmdLoeschen);
    }
    ASSERT_TRUE(f.zeilen().isEmpty());
    // The questions confirmed in the loop are dropped here, so the next comparison sees just the
    // refusal of the empty list.
    interaction().clear();
    EXPECT_FALSE(f.Speichern());
    EXPECT_EQ(boxen(), QStringList{u"Sie haben keine Tätigkeiten erfasst!"_s});
    // Removing rows in the list touches only the form; the two rows from the last successful save
    // are still in the table.
    EXPECT_EQ(plan("O1").size(), 2);
    interaction().answer(Answer::No);
    EXPECT_TRUE(f.Verlassen());
}

// The messages of the whole case are collected and compared once, in order, at the end. Four texts
// for five refused actions show that the click on the disabled button produced none.
TEST_P(Objektkataster, TheChecksBeforeSavingAndDeleting)
{
    veobjeaart f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_FALSE(f.Speichern());
    EXPECT_FALSE(f.Loeschen());
    klicken(f.butUebVerLoe->cmdUebernehmen); // disabled without an object
    objektWaehlen(f, u"O2"_s);
    klicken(f.butUebVerLoe->cmdUebernehmen);
    // The rows are deleted past the form, which still shows the old plan. Only loading the object
    // again makes the form notice, and the delete is then refused for lack of entries.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {objeaart} WHERE \"obje_nr\" = ?"_s, {u"O2"_s})).ok());
    objektBestaetigen(f); // loaded again: the plan is gone
    EXPECT_FALSE(f.Loeschen());
    EXPECT_EQ(boxen(), (QStringList{u"Sie müssen ein Objekt auswählen!"_s,
                                    u"Sie haben kein Objekt zum löschen ausgewählt!"_s,
                                    u"Sie müssen eine Tätigkeit erfassen!"_s,
                                    u"Zu diesem Objekt existieren keine Katastereintragungen!"_s}));
    EXPECT_TRUE(f.Verlassen());
}

TEST_P(Objektkataster, ARefusedPlanDeleteKeepsTheViewAndTheRowsAndNoLaterSaveDeletesThem)
{
    veobjeaart f;
    ASSERT_TRUE(oeffnen(f));
    objektWaehlen(f, u"O1"_s);
    gesperrt(f.datensitzung(), u"objeaart"_s, [&] {
        interaction().answer(Answer::Yes);
        EXPECT_FALSE(f.Loeschen());
    });
    // Two boxes are expected, the confirmation and then the report of the refusal. Only the text
    // of the first is compared.
    ASSERT_EQ(boxen().size(), 2) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(boxen()[0], u"Wollen Sie die Katasterinformationen zu diesem Objekt wirklich löschen ?"_s);
    EXPECT_EQ(f.objekt().trimmed(), u"O1"_s);
    EXPECT_EQ(f.getObje_Nr->schluesselText().trimmed(), u"O1"_s);
    EXPECT_EQ(taetigkeiten(f), (QStringList{u"10"_s, u"20"_s}));
    EXPECT_EQ(plan("O1").size(), 2);

    // the next save, of another object, stores only its own plan
    objektWaehlen(f, u"O2"_s);
    // A delete that stayed pending after the refusal would go out with this save and take the rows
    // of O1 along. Saving O2 and counting O1 again proves that the form dropped it.
    EXPECT_TRUE(f.Speichern());
    EXPECT_EQ(plan("O1").size(), 2);

    objektWaehlen(f, u"O1"_s);
    interaction().answer(Answer::Yes);
    EXPECT_TRUE(f.Loeschen());
    EXPECT_TRUE(plan("O1").isEmpty());
    EXPECT_TRUE(f.objekt().isEmpty());
    EXPECT_TRUE(f.zeilen().isEmpty());
    EXPECT_EQ(plan("O2").size(), 1);
    EXPECT_TRUE(f.Verlassen());
}

TEST_P(Objektkataster, ListChangesAskBeforeAnotherObjectAndBeforeTheSameOneIsLoadedAgain)
{
    struct Fall {
        const char *name;
        const char *naechstes;
        Answer antwort;
        const char *gezeigt;
        // Two rows are seeded, and the third is activity 30, which reaches the table only when the
        // save question is answered with Ja.
        int gespeichert; // rows of O1 in the table afterwards
    } const faelle[] = {
        {"another, Abbrechen", "O2", Answer::Cancel, "O1", 2},
        {"another, Nein", "O2", Answer::No, "O2", 2},
        {"another, Ja", "O2", Answer::Yes, "O2", 3},
        {"the same again, Abbrechen", "O1", Answer::Cancel, "O1", 2},
        {"the same again, Ja", "O1", Answer::Yes, "O1", 3},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        interaction().clear();
        veobjeaart f;
        ASSERT_TRUE(oeffnen(f));
        objektWaehlen(f, u"O1"_s);
        // Confirming the same object without a change must reload silently. That makes the single
        // question counted below attributable to the added activity.
        objektBestaetigen(f); // unchanged: reloaded without a question
        ASSERT_TRUE(boxen().isEmpty());
        taetigkeitWaehlen(f, u"30"_s);
        klicken(f.butUebVerLoe->cmdUebernehmen);
        interaction().answer(fall.antwort);
        if (QByteArray(fall.naechstes) == "O1")
            objektBestaetigen(f);
        else
            objektWaehlen(f, QString::fromLatin1(fall.naechstes));
        ASSERT_EQ(boxen().size(), 1);
        EXPECT_EQ(boxen()[0], u"Wollen Sie die geänderten Daten speichern ?"_s);
        EXPECT_EQ(f.objekt().trimmed(), QString::fromLatin1(fall.gezeigt));
        // On Abbrechen the lookup has to return to the number of the object still shown. Otherwise
        // field and list would belong to different objects.
        EXPECT_EQ(f.getObje_Nr->schluesselText().trimmed(), QString::fromLatin1(fall.gezeigt));
        if (fall.antwort == Answer::Cancel) {
            EXPECT_EQ(taetigkeiten(f), (QStringList{u"10"_s, u"20"_s, u"30"_s})) << "the list keeps the change";
        }
        EXPECT_EQ(plan("O1").size(), fall.gespeichert);
        // Puts O1 back to its two seeded rows for the next round. Where activity 30 was not saved
        // the statement matches nothing and still succeeds.
        ASSERT_TRUE(programm
                        ->execute(vz::db::Query(u"DELETE FROM {objeaart} WHERE \"obje_nr\" = ? AND \"aart_nr\" = ?"_s,
                                                {u"O1"_s, u"30"_s}))
                        .ok());
        // After Abbrechen the change is still pending and leaving the form asks again; Nein lets
        // it close without storing.
        interaction().answer(Answer::No);
        EXPECT_TRUE(f.Verlassen());
    }
}

TEST_P(Objektkataster, AnObjectMadeThroughTheLookupsNewButtonIsChosen)
{
    // Stands in for the object master form that the lookup's button opens. It stores a new object
    // and leaves its number in ToAwKey, from where the lookup takes over the choice.
    vz::kl::formAnmelden(u"stobje"_s, [this](const QVariantList &) {
        ASSERT_TRUE(programm->execute(vz::db::Query(u"INSERT INTO {obje} (\"obje_nr\", \"bez\") VALUES (?, ?)"_s,
                                                    {u"O9"_s, u"Neubau"_s}))
                        .ok());
        env.set(u"ToAwKey"_s, u"O9"_s);
    });
    veobjeaart f;
    ASSERT_TRUE(oeffnen(f));
    objektWaehlen(f, u"O1"_s);
    ASSERT_NE(f.getObje_Nr->neuKnopf(), nullptr);
    f.getObje_Nr->neuKnopf()->Click();
    EXPECT_EQ(f.objekt().trimmed(), u"O9"_s);
    EXPECT_TRUE(f.zeilen().isEmpty());
    EXPECT_TRUE(f.labGesamt->text().isEmpty());
    EXPECT_TRUE(f.getAart_Nr->isEnabled());
    taetigkeitWaehlen(f, u"20"_s);
    klicken(f.butUebVerLoe->cmdUebernehmen);
    EXPECT_TRUE(f.Speichern());
    EXPECT_EQ(plan("O9").size(), 1);
    EXPECT_TRUE(f.Verlassen());
}

TEST_P(Objektkataster, PrintingStartsTheCatalogueReportWithTheFirstStoredPlanRow)
{
    QStringList gestartet;
    env.set(u"vr_report"_s, u"0"_s);
    // The handler runs while the report is being started and records the key and the search value
    // set at that moment. They have to be caught here, because ToRepoKey is empty again once
    // printing is done.
    glSetReportKatalog([&] {
        gestartet << env.text(u"ToRepoKey"_s) + u'#' + env.text(u"ToRepoSeek"_s);
    });
    veobjeaart f;
    ASSERT_TRUE(oeffnen(f));
    objektWaehlen(f, u"O1"_s);
    EXPECT_TRUE(f.Drucken());
    objektWaehlen(f, u"O9"_s); // no such object: the plan of O1 stays
    env.set(u"DruckObjeAart"_s, QString());
    EXPECT_FALSE(f.Drucken());
    // A single entry means that the second, failed Drucken() started nothing. The search value
    // joins the padded object number and the padded number of its first activity.
    EXPECT_EQ(gestartet, QStringList{u"ZSYSTEM   100#O1                  10        "_s});
    EXPECT_TRUE(env.text(u"ToRepoKey"_s).isEmpty());
    EXPECT_TRUE(f.Verlassen());
}

TEST_P(Objektkataster, TheStartMaskEntryOpensTheCadastreByName)
{
    stammformenAnmelden();
    bool offen = false;
    // The handler is registered before the form is opened, because oeffneForm() returns only after
    // the dialog has closed. Escape closes it, and the flag proves that the handler ran.
    beimDialog<veobjeaart>([&](veobjeaart &f) {
        offen = f.windowTitle() == u"Objekt-Kataster"_s;
        drueckeTaste(&f, Qt::Key_Escape);
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"veobjeaart"_s));
    EXPECT_TRUE(offen);
}

// Both forms with the read right only.
class LesendesKataster : public Objektkataster {
protected:
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out = Objektkataster::seeds();
        // The byte numbers count from 1 while QString counts from 0, so byte 40 is rechte[39] and
        // byte 41 is rechte[40] in the case below.
        out.append({u"glprog"_s,
                    {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEOBJEAART"_s}, {u"byte"_s, 40}},
                     {{u"typ"_s, u"PROG"_s}, {u"name"_s, u"TAVRIN_MOB"_s}, {u"byte"_s, 41}}}});
        return out;
    }
};

TEST_P(LesendesKataster, WithTheReadRightPlansAndApportionmentsAreShownAndNothingIsStored)
{
    QString rechte(254, u'2');
    rechte[39] = u'1';
    rechte[40] = u'1';
    env.set(u"rechteprog"_s, rechte);
    const QStringList vorher = plan("O1");
    {
        veobjeaart f;
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(f.nStatus, 1);
        objektWaehlen(f, u"O1"_s);
        EXPECT_EQ(f.zeilen().size(), 2);
        EXPECT_TRUE(f.Speichern());
        interaction().answer(Answer::Yes);
        EXPECT_FALSE(f.Loeschen());
        EXPECT_TRUE(f.Verlassen());
    }
    EXPECT_EQ(plan("O1"), vorher);
    tavrin_mobje u;
    ASSERT_TRUE(oeffnen(u));
    EXPECT_EQ(u.nStatus, 1);
    EXPECT_EQ(u.getproz_[0]->wert().toDouble(), 10);
    // A changed percentage is left in the form, and Speichern() still reports success. The row
    // count alone would not reveal a changed value, so the log is also checked for an entry about
    // an edit.
    u.getproz_[0]->setWert(0.0);
    EXPECT_TRUE(u.Speichern());
    interaction().answer(Answer::Yes);
    EXPECT_FALSE(u.Loeschen());
    EXPECT_TRUE(u.Verlassen());
    EXPECT_EQ(zeilen(u"SELECT count(*) FROM {tavrin_mobj}"_s), QStringList{u"14"_s});
    EXPECT_FALSE(logbuch().contains(u"bearbeitet"_s));
}

// The derived fixture is a test suite of its own: it needs its own instantiation and does not
// repeat the cases of Objektkataster.
INSTANTIATE_TEST_SUITE_P(Engines, LesendesKataster,
                         ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), engineName);

INSTANTIATE_TEST_SUITE_P(Engines, Objektkataster, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
