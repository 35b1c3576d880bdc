// The apportionment objects tavrin_mobje on both engines: the mixed objects,
// their slots, the save with its additions, changes and deletions, the sum,
// the log-book lines, the save question before another mixed object, and
// stores that another workstation refuses.

#include "forms/stamm/stammformen.h"
#include "forms/stamm/tavrin_mobje.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "tests/forms/katastertest.h"

using namespace vz::test;
using namespace vz::test::stamm;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// Checks how the form maps rows of tavrin_mobj, each apportioning from one mixed object to a
// target with a factor, onto a fixed set of slots and back. All but the last test open the form
// directly as a local object instead of by name. plaetze gives what the slots show and umlagen
// what is stored, and most tests compare both around a save. What factor 0 does depends on the
// slot: in a free slot the target is added, in a stored slot its row is deleted. The base fixture
// supplies the mixed objects MI-1 to MI-3 and their targets.
class Umlageobjekte : public KatasterTest {
protected:
    // What the slots show: "target=factor" per slot holding a target, a
    // stored (disabled) slot marked with "*".
    static QStringList plaetze(const tavrin_mobje &f)
    {
        QStringList out;
        // Empty slots are skipped, so a position in the result is not a slot number.
        for (int i = 0; i < tavrin_mobje::kPlaetze; ++i) {
            const vz::kl::suchenfeld *s = f.suchenobjeeinzeln[i];
            if (s->schluesselLeer())
                continue;
            // In a stored slot the target field is disabled and only the factor can be changed;
            // such a slot reads "*O1=30", a newly chosen one "T03=40".
            out << (s->isEnabled() ? QString() : u"*"_s) + s->schluesselText().trimmed() + u'='
                       + QString::number(f.getproz_[i]->wert().toDouble());
        }
        return out;
    }
    // A target chosen in slot `platz` (1 to 10) as a person does: its
    // number typed and confirmed with Enter.
    static void zielWaehlen(tavrin_mobje &f, int platz, const QString &nr)
    {
        // Slots are counted from 1 here and in faktor, the form's arrays from 0.
        geteingabefeld *text = f.suchenobjeeinzeln[platz - 1]->textfeld();
        eintippen(text, nr, false);
        QTest::keyClick(text, Qt::Key_Return);
        // Runs what the Enter key may have left in the event queue, so the caller sees the slot
        // after the lookup.
        QApplication::processEvents();
    }
    // The factor is typed as text, so it takes the decimal comma, as in "12,5".
    static void faktor(tavrin_mobje &f, int platz, const QString &wert) { eintippen(f.getproz_[platz - 1], wert); }
    // The stored rows of a mixed object: "target|target's description|factor".
    QStringList umlagen(const char *von)
    {
        // Sorted by target number as text, so O1 comes before T03 and the first entry for MI-1 is
        // T01.
        return zeilen(u"SELECT \"aufobje_nr\", \"aufobjebez\", \"faktor\" FROM {tavrin_mobj}"
                      " WHERE \"vonobje_nr\" = ? ORDER BY \"aufobje_nr\""_s,
                      {QString::fromLatin1(von)});
    }
    static QStringList zehnZiele()
    {
        QStringList out;
        // Numbers are padded to two digits, giving "*T01=10" to "*T10=10"; without the padding the
        // text order would put T10 before T2.
        for (int i = 1; i <= 10; ++i)
            out << u"*T%1=10"_s.arg(i, 2, 10, QLatin1Char('0'));
        return out;
    }
};

TEST_P(Umlageobjekte, OpensOnTheFirstMixedObjectAndSavingLeavesTheRowsAfterTheTenthAlone)
{
    tavrin_mobje f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(spalte(f.oleListbox, 1), (QStringList{u"MI-1"_s, u"MI-2"_s, u"MI-3"_s}));
    EXPECT_EQ(spalte(f.oleListbox, 2).front(), u"Mischobjekt Rathaus"_s);
    EXPECT_EQ(f.oleListbox->ListIndex(), 0);
    EXPECT_EQ(f.getNr->text().trimmed(), u"MI-1"_s);
    EXPECT_EQ(f.getBez->text(), u"Mischobjekt Rathaus"_s);
    EXPECT_EQ(plaetze(f), zehnZiele()) << "the first ten targets by number, each only its factor open";
    // Ten shown slots of 10 each. MI-1 has twelve stored rows, so the sum covers only what the
    // slots show and not the 20 of T11 and T12.
    EXPECT_EQ(f.faktorSumme->wert().toDouble(), 100);
    EXPECT_FALSE(f.getSuchfeld->isEnabled());
    // Mixed objects are not created here: the button is off, and calling Neu() directly is refused
    // as well.
    EXPECT_FALSE(f.lNeuButton);
    EXPECT_FALSE(f.Neu());

    // Cmdbutton1 saves the object although nothing was changed.
    klicken(f.Cmdbutton1);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    const QStringList gespeichert = umlagen("MI-1");
    ASSERT_EQ(gespeichert.size(), 12);
    // The two rows without a slot must survive, because a save that replaced all rows by the
    // slots' contents would lose them. Their stored description "damals" stays as it was.
    EXPECT_EQ(gespeichert[10], u"T11|damals|10"_s);
    EXPECT_EQ(gespeichert[11], u"T12|damals|10"_s);
    EXPECT_EQ(logbuch().count(u"MI-1 bearbeitet"_s), 1) << "a line also when no slot changed";
    EXPECT_EQ(plaetze(f), zehnZiele());
    EXPECT_TRUE(f.Verlassen());
}

TEST_P(Umlageobjekte, SavingAddsFreeSlotsDeletesFactorZeroAndSetsTheOtherFactors)
{
    tavrin_mobje f;
    ASSERT_TRUE(oeffnen(f));
    zeileKlicken(f.oleListbox, 1);
    ASSERT_EQ(f.getNr->text().trimmed(), u"MI-2"_s);
    EXPECT_EQ(plaetze(f), (QStringList{u"*O1=30"_s, u"*O2=30"_s}));
    // Slots 1 and 2 hold the stored targets O1 and O2: the first gets a new factor, the second is
    // marked for deletion by its 0.
    faktor(f, 1, u"35"_s);
    faktor(f, 2, u"0"_s);
    zielWaehlen(f, 3, u"T03"_s);
    faktor(f, 3, u"40"_s);
    zielWaehlen(f, 4, u"T04"_s); // factor 0: stored with 0
    eintippen(f.suchenobjeeinzeln[4]->textfeld(), u"T05"_s); // left with Tab: looked up and taken, factor 0
    zielWaehlen(f, 6, u"T06"_s);
    faktor(f, 6, u"20"_s);
    zielWaehlen(f, 7, u"T06"_s); // the same target later with 0: no row
    zielWaehlen(f, 8, u"T07"_s);
    faktor(f, 8, u"15"_s);
    // 35 + 0 + 40 + 0 + 0 + 20 + 0 + 15 = 110; a target entered twice counts with both its
    // factors.
    EXPECT_EQ(f.faktorSumme->wert().toDouble(), 110);
    // T07 vanishes after it was chosen but before the save, so its description can no longer be
    // looked up. The row is stored all the same, with a replacement text.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {obje} WHERE \"obje_nr\" = ?"_s, {u"T07"_s})).ok());

    EXPECT_TRUE(f.Speichern());
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    // O2 is gone through its factor 0. T06 is missing as well: slot 6 gave it 20, but slot 7 names
    // it again with 0, and the later slot decides.
    EXPECT_EQ(umlagen("MI-2"), (QStringList{u"O1|damals|35"_s, u"T03|Ziel|40"_s, u"T04|Ziel|0"_s, u"T05|Ziel|0"_s,
                                            u"T07|??? nicht gefunden|15"_s}));
    EXPECT_EQ(zeilen(u"SELECT \"vonobjebez\" FROM {tavrin_mobj} WHERE \"vonobje_nr\" = ? AND \"aufobje_nr\" = ?"_s,
                     {u"MI-2"_s, u"T03"_s}),
              QStringList{u"Mischobjekt Schule"_s});
    // The save reloads the slots: the five stored rows move up in number order and are all marked
    // as stored.
    EXPECT_EQ(plaetze(f), (QStringList{u"*O1=35"_s, u"*T03=40"_s, u"*T04=0"_s, u"*T05=0"_s, u"*T07=15"_s}));
    // The sixth slot, where T06 had been typed, is free and empty again.
    EXPECT_TRUE(f.suchenobjeeinzeln[5]->isEnabled() && f.suchenobjeeinzeln[5]->text().isEmpty());

    // the rows stored with factor 0 stand in stored slots now: the next save deletes them
    EXPECT_TRUE(f.Speichern());
    // Nothing was typed between the two saves. T04 and T05 disappear because their 0 now stands in
    // stored slots, where it means delete.
    EXPECT_EQ(umlagen("MI-2"), (QStringList{u"O1|damals|35"_s, u"T03|Ziel|40"_s, u"T07|??? nicht gefunden|15"_s}));
    EXPECT_EQ(logbuch().count(u"MI-2 bearbeitet"_s), 2);
    EXPECT_EQ(umlagen("MI-1").size(), 12);
    EXPECT_TRUE(f.Verlassen());
}

TEST_P(Umlageobjekte, TheSumOfTheFactorsIsShownAndNotChecked)
{
    // Sums under, at or over 100 are all accepted. In the last case 12.5 and 0 add up to 12.5,
    // typed with a decimal comma.
    struct Fall {
        QStringList faktoren;
        double summe;
    } const faelle[] = {{{u"30"_s, u"30"_s, u"40"_s}, 100}, {{u"50"_s, u"60"_s}, 110}, {{u"12,5"_s, u"0"_s}, 12.5}};
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.faktoren.join(u' ').toStdString());
        tavrin_mobje f;
        ASSERT_TRUE(oeffnen(f));
        zeileKlicken(f.oleListbox, 2); // MI-3, without targets
        ASSERT_TRUE(plaetze(f).isEmpty());
        for (int i = 0; i < fall.faktoren.size(); ++i) {
            zielWaehlen(f, i + 1, u"T%1"_s.arg(i + 1, 2, 10, QLatin1Char('0')));
            faktor(f, i + 1, fall.faktoren[i]);
        }
        EXPECT_DOUBLE_EQ(f.faktorSumme->wert().toDouble(), fall.summe);
        EXPECT_TRUE(f.Speichern());
        double gespeichert = 0;
        // The third part of each row is the factor as German text, so it has to be parsed with
        // that locale.
        for (const QString &z : umlagen("MI-3"))
            gespeichert += QLocale(QLocale::German).toDouble(z.section(u'|', 2));
        EXPECT_DOUBLE_EQ(gespeichert, fall.summe);
        // Empties MI-3 again, because the next case expects to start without targets.
        ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {tavrin_mobj} WHERE \"vonobje_nr\" = ?"_s,
                                                    {u"MI-3"_s}))
                        .ok());
        EXPECT_TRUE(f.Verlassen());
    }
}

TEST_P(Umlageobjekte, ChangedSlotsAskBeforeAnotherMixedObjectAToolbarMoveAndClosing)
{
    enum Weg { Liste, Toolbar, Schliessen };
    // An empty gezeigt means that the form has closed. t01 tells whether the entry was saved: 10
    // is the stored factor, 55 the typed one.
    struct Fall {
        const char *name;
        Weg weg;
        Answer antwort;
        const char *gezeigt; // the mixed object shown afterwards ("": closed)
        const char *t01;     // T01's stored factor
    } const faelle[] = {
        {"list, Abbrechen", Liste, Answer::Cancel, "MI-1", "10"},
        {"list, Nein", Liste, Answer::No, "MI-2", "10"},
        {"list, Ja", Liste, Answer::Yes, "MI-2", "55"},
        {"toolbar, Abbrechen", Toolbar, Answer::Cancel, "MI-1", "10"},
        {"toolbar, Ja", Toolbar, Answer::Yes, "MI-2", "55"},
        {"close, Abbrechen", Schliessen, Answer::Cancel, "MI-1", "10"},
        {"close, Nein", Schliessen, Answer::No, "", "10"},
        {"close, Ja", Schliessen, Answer::Yes, "", "55"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        interaction().clear();
        tavrin_mobje f;
        ASSERT_TRUE(oeffnen(f));
        // moving without a change asks nothing
        zeileKlicken(f.oleListbox, 2);
        zeileKlicken(f.oleListbox, 0);
        ASSERT_TRUE(boxen().isEmpty());
        faktor(f, 1, u"55"_s);
        interaction().answer(fall.antwort);
        bool geschlossen = false;
        // Three ways of leaving the changed object; both the list and the toolbar lead from MI-1
        // to MI-2.
        switch (fall.weg) {
        case Liste: zeileKlicken(f.oleListbox, 1); break;
        case Toolbar: f.NaechsterSatz(); break;
        case Schliessen: geschlossen = f.Verlassen(); break;
        }
        ASSERT_EQ(boxen().size(), 1);
        EXPECT_EQ(boxen()[0], u"Wollen Sie die geänderten Daten speichern ?"_s);
        EXPECT_EQ(geschlossen, QByteArray(fall.gezeigt).isEmpty());
        if (!geschlossen) {
            EXPECT_EQ(f.getNr->text().trimmed(), QString::fromLatin1(fall.gezeigt));
            // The list has to agree with the object shown. After Cancel this means that the
            // selection returns from the clicked row to MI-1.
            EXPECT_EQ(f.oleListbox->CellText(f.oleListbox->ListIndex(), 1).trimmed(),
                      QString::fromLatin1(fall.gezeigt));
            if (fall.antwort == Answer::Cancel) {
                EXPECT_EQ(f.getproz_[0]->wert().toDouble(), 55) << "the entry stays";
            }
        }
        EXPECT_EQ(umlagen("MI-1").front(), u"T01|damals|"_s + QString::fromLatin1(fall.t01));
        // There is no WHERE, so every factor becomes 10, those of MI-2 included. The next case
        // only needs T01 back at 10.
        ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {tavrin_mobj} SET \"faktor\" = 10"_s)).ok());
        if (!geschlossen) {
            // After Cancel the typed 55 is still unsaved and closing would ask again; No lets the
            // form go without storing it.
            interaction().answer(Answer::No);
            EXPECT_TRUE(f.Verlassen());
        }
    }
}

TEST_P(Umlageobjekte, AStoreRefusedByAnotherWorkstationKeepsTheRowsAndTheSlotsAndLogsNothing)
{
    tavrin_mobje f;
    ASSERT_TRUE(oeffnen(f));
    // A 0 in a stored slot, so the save has a row to delete and something to be refused.
    faktor(f, 1, u"0"_s);
    // The table is locked only while the callback runs; the saving and deleting after it meet a
    // free table.
    gesperrt(f.datensitzung(), u"tavrin_mobj"_s, [&] {
        EXPECT_FALSE(f.Speichern());
        interaction().answer(Answer::Yes);
        EXPECT_FALSE(f.Loeschen());
    });
    // The refused save, the question before the deletion and the refused deletion, in this order;
    // the question is therefore box 1.
    ASSERT_EQ(boxen().size(), 3) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(boxen()[1], u"Soll das Mischobjekt \r\rMI-1 Mischobjekt Rathaus\r\r"
                          " mit allen zugeordneten Objekten gelöscht werden?\r"_s);
    EXPECT_EQ(umlagen("MI-1").size(), 12);
    EXPECT_EQ(f.getNr->text().trimmed(), u"MI-1"_s);
    EXPECT_EQ(f.getproz_[0]->wert().toDouble(), 0) << "the entry stays in its slot";
    // Log lines may be written only once the store has succeeded.
    EXPECT_FALSE(logbuch().contains(u"bearbeitet"_s));
    EXPECT_FALSE(logbuch().contains(u"gelöscht"_s));

    // nothing of the refused stores waits in the buffer for the next save
    faktor(f, 1, u"10"_s);
    EXPECT_TRUE(f.Speichern());
    EXPECT_EQ(umlagen("MI-1").size(), 12);
    EXPECT_EQ(umlagen("MI-1").front(), u"T01|damals|10"_s);

    // once the table is free the delete goes through
    interaction().clear();
    interaction().answer(Answer::Yes);
    EXPECT_TRUE(f.Loeschen());
    // All twelve rows go, also the two that have no slot, unlike at a save.
    EXPECT_TRUE(umlagen("MI-1").isEmpty());
    EXPECT_EQ(logbuch().count(u"MI-1 gelöscht"_s), 1);
    // Only the assignments are deleted. The mixed object stays in the list and is shown again with
    // empty slots.
    EXPECT_EQ(spalte(f.oleListbox, 1), (QStringList{u"MI-1"_s, u"MI-2"_s, u"MI-3"_s}));
    EXPECT_EQ(f.oleListbox->ListIndex(), 0);
    EXPECT_EQ(f.getNr->text().trimmed(), u"MI-1"_s);
    EXPECT_TRUE(plaetze(f).isEmpty());
    EXPECT_EQ(umlagen("MI-2").size(), 2);
    EXPECT_TRUE(f.Verlassen());
}

TEST_P(Umlageobjekte, AFactorThatIsNoNumberIsNotTaken)
{
    tavrin_mobje f;
    ASSERT_TRUE(oeffnen(f));
    f.getproz_[0]->setFocus(Qt::OtherFocusReason);
    // The caret goes behind the existing "10", so the keys are added to the number and do not
    // replace it.
    QTest::keyClick(f.getproz_[0], Qt::Key_End);
    tippen(f.getproz_[0], u"x?"_s);
    // Leaving the field triggers the check, which falls back to the value before the typing.
    QTest::keyClick(f.getproz_[0], Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(f.getproz_[0]->wert().toDouble(), 10);
    EXPECT_TRUE(f.Speichern());
    EXPECT_EQ(umlagen("MI-1").front(), u"T01|damals|10"_s);
    EXPECT_TRUE(f.Verlassen());
}

TEST_P(Umlageobjekte, TheStartMaskEntryOpensTheFormByName)
{
    // Opening by name works only for registered forms; the other tests build the form themselves
    // and do without this.
    stammformenAnmelden();
    bool offen = false;
    beimDialog<tavrin_mobje>([&](tavrin_mobje &f) {
        // Title and number are noted while the form is open and checked after it has closed.
        offen = f.windowTitle() == u"Umlageobjekte"_s && f.getNr->text().trimmed() == u"MI-1"_s;
        // Escape closes the form so that the call that opened it can return.
        drueckeTaste(&f, Qt::Key_Escape);
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"tavrin_mobje"_s));
    EXPECT_TRUE(offen);
}

// One run per engine, so the saving and the locking are checked on both.
INSTANTIATE_TEST_SUITE_P(Engines, Umlageobjekte, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
