// The inventory start dialog veartiinko on both engines: its presets, the
// closing-inventory switch, the start's checks in order (a stand-in count
// form records what it is opened with), the closing question and read-only
// rights.

#include "forms/lager/veartiinko.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/query.h"
#include "tests/support/formdatentest.h"

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

class Veartiinko : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static, because the caller gets a bare pointer into this array; a local one would be
        // gone on return.
        static const QByteArray text = dictionaryTables({"glprog", "info", "liefkopf", "lage", "lort"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        out.append({u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEARTIINVEUE"_s}, {u"byte"_s, 1}}}});
        out.append({u"info"_s, {{{u"liefkopf_nr"_s, 0}}}});
        // Seeded out of key order, so ALT as the preset store can only come from sorting by
        // lage_nr and not from the order of insertion.
        out.append({u"lage"_s,
                    {{{u"lage_nr"_s, u"NORD"_s}, {u"bez"_s, u"Lager Nord"_s}},
                     {{u"lage_nr"_s, u"ALT"_s}, {u"bez"_s, u"Altlager"_s}, {u"abinvedat"_s, QDate(2025, 12, 31)}},
                     {{u"lage_nr"_s, u"HAUPT"_s}, {u"bez"_s, u"Hauptlager"_s}}}});
        // ALT has no place; L1 can only be found while the place search is bound to HAUPT.
        out.append({u"lort"_s,
                    {{{u"lage_nr"_s, u"HAUPT"_s}, {u"lort_nr"_s, u"L1"_s}, {u"bez"_s, u"Regal 1"_s}},
                     {{u"lage_nr"_s, u"NORD"_s}, {u"lort_nr"_s, u"N1"_s}, {u"bez"_s, u"Halle"_s}}}});
        // an inventory of NORD in progress
        out.append({u"liefkopf"_s, {{{u"liefkopf_nr"_s, 2026000002}, {u"art"_s, 4}, {u"lage_nr"_s, u"NORD"_s},
                                     {u"status"_s, 1}, {u"lort_nr"_s, u"N1"_s}}}});
        return out;
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or fatal failure ends only the base method, so this one has to stop by itself
        // before it uses what the base did not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
        // The handler captures the fixture, so it must not stay registered longer than the fixture
        // lives; TearDown sees to that.
        vz::kl::formAnmelden(u"veartiinve"_s, [this](const QVariantList &a) {
            QStringList t;
            for (const QVariant &v : a)
                t << (v.typeId() == QMetaType::QDate ? v.toDate().toString(u"dd.MM.yyyy"_s) : v.toString());
            // Dates are formatted here because QVariant would render them in ISO form; a false
            // becomes the word "false". The arguments 0, 30 December 2026, HAUPT, false thus start
            // the string "0,30.12.2026,HAUPT,false".
            aufrufe << t.join(u',');
        });
    }
    void TearDown() override
    {
        // Registers an empty handler in place of the one holding this fixture, before the base
        // takes its own parts down.
        vz::kl::formAnmelden(u"veartiinve"_s, {});
        FormDatenTest::TearDown();
    }
    static void lagerWaehlen(veartiinko &f, const QString &lage)
    {
        // The qualified call uses the setText of QLineEdit itself, whatever the field's class
        // declares under that name. The text alone chooses nothing yet; klicken(1) makes the
        // search field take it as its key.
        f.getLage->textfeld()->QLineEdit::setText(lage);
        f.getLage->klicken(1);
    }
    // Needs "Alle" cleared and the store chosen first: the field is locked otherwise and looks
    // only among the places of its lage_nr.
    static void ortWaehlen(veartiinko &f, const QString &lort)
    {
        f.getLort->textfeld()->QLineEdit::setText(lort);
        f.getLort->klicken(1);
    }
    QStringList aufrufe;
};

// One dialog is taken through all steps, so each block starts from the state the block before it
// left; moving one changes what the next expects.
TEST_P(Veartiinko, VorbelegungUndAbschlussSchalter)
{
    veartiinko f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Inventur"_s);
    EXPECT_EQ(f.getDatum->getDatum->datum(), QDate(2026, 12, 31)) << "the end of the business year";
    EXPECT_EQ(f.getLage->schluesselText().trimmed(), u"ALT"_s) << "the first store by key";
    EXPECT_TRUE(f.getLage->text().contains(u"Altlager"_s)) << f.getLage->text().toStdString();
    // The place search follows the store through this property, already for the preset store.
    EXPECT_EQ(f.getLort->eigenschaftText(u"lage_nr"_s), u"ALT"_s);
    EXPECT_FALSE(f.getLort->isEnabled());
    EXPECT_TRUE(f.getchkAlle->wert().toBool());
    EXPECT_FALSE(f.getchkAbschluss->wert().toBool());
    EXPECT_TRUE(f.butWeiter->isEnabled());

    // "Alle" cleared: a place of the chosen store may be given; a closing inventory empties and locks it
    klicken(f.getchkAlle);
    EXPECT_TRUE(f.getLort->isEnabled());
    lagerWaehlen(f, u"HAUPT"_s);
    EXPECT_EQ(f.getLort->eigenschaftText(u"lage_nr"_s), u"HAUPT"_s);
    ortWaehlen(f, u"L1"_s);
    EXPECT_EQ(f.getLort->schluesselText().trimmed(), u"L1"_s);
    // The first click sets the closing switch, which has to undo a place already chosen (L1) as
    // well as lock the field.
    klicken(f.getchkAbschluss);
    EXPECT_TRUE(f.getLort->schluesselText().trimmed().isEmpty());
    EXPECT_FALSE(f.getLort->isEnabled());
    EXPECT_TRUE(f.getchkAlle->wert().toBool());
    EXPECT_FALSE(f.getchkAlle->isEnabled());
    // The second click brings back the state from before the first: "Alle" is cleared again, not
    // just unlocked.
    klicken(f.getchkAbschluss);
    EXPECT_TRUE(f.getLort->isEnabled());
    EXPECT_TRUE(f.getchkAlle->isEnabled());
    EXPECT_FALSE(f.getchkAlle->wert().toBool());

    // a store whose closing inventory is done is named when chosen; the choice stays
    interaction().clear();
    lagerWaehlen(f, u"ALT"_s);
    EXPECT_EQ(boxen(), QStringList{u"Für diese Lager ist bereits eine Abschluss-Inventur durchgeführt worden!"_s});
    EXPECT_EQ(f.getLage->schluesselText().trimmed(), u"ALT"_s);

    // a date before the business year is refused where it is typed
    interaction().clear();
    // Typed into the inner date field, as the check hangs on typing. With a year ending on
    // 31.12.2026, this is the last day of the year before.
    eintippen(f.getDatum->getDatum, u"31.12.2025"_s);
    EXPECT_EQ(boxen(), QStringList{u"Sie können keine Inventur-Buchungen vor dem Beginn des Geschäftsjahres buchen"_s});
    EXPECT_TRUE(f.getDatum->getDatum->hasFocus());
    f.Verlassen();
}

TEST_P(Veartiinko, WeiterPrueftUndOeffnetDieZaehlung)
{
    // One refused start: the input, and the last message it must end with. An empty lage stands
    // for no store chosen.
    struct Fall {
        QDate datum;
        const char *lage;
        QString meldung;
    };
    // Each case is wrong in one point only, with the other input valid, so the message names the
    // check that stopped the start.
    const Fall faelle[] = {
        {QDate(), "HAUPT", u"Sie müssen ein Inventur-Datum eingeben!"_s},
        {QDate(2026, 12, 30), "", u"Sie müssen ein Lager eingeben!"_s},
        {QDate(2025, 12, 31), "HAUPT", u"Sie können keine Inventur-Buchungen vor dem Beginn des Geschäftsjahres buchen"_s},
        {QDate(2026, 12, 30), "ALT", u"Für dieses Lager ist bereits eine Abschluss-Inventur durchgeführt worden!"_s},
        {QDate(2026, 12, 30), "NORD", u"Für dieses Lager ist bereits eine Inventur in Arbeit!"_s},
    };
    for (const Fall &fall : faelle) {
        veartiinko f;
        ASSERT_TRUE(oeffnen(f));
        // Set directly instead of typed, so the refusal of 31.12.2025 has to come from the start.
        f.getDatum->getDatum->setDatum(fall.datum);
        if (*fall.lage)
            lagerWaehlen(f, QString::fromLatin1(fall.lage));
        else
            f.getLage->schluesselLeeren();
        // Choosing ALT brings a message of its own; clearing here leaves only what the click on
        // butWeiter brings.
        interaction().clear();
        klicken(f.butWeiter);
        // With no message at all the index is -1, for which value() gives an empty string: the
        // check fails instead of reading outside the list.
        EXPECT_EQ(boxen().value(boxen().size() - 1), fall.meldung) << fall.lage;
        EXPECT_FALSE(f.isClosed()) << fall.lage;
        f.Verlassen();
    }
    EXPECT_TRUE(aufrufe.isEmpty()) << aufrufe.join(u' ').toStdString();

    // a normal inventory of one place: the count form gets the fields, the dialog closes behind it
    veartiinko f;
    ASSERT_TRUE(oeffnen(f));
    // Store, then "Alle", then place: the place can be entered only after the other two.
    lagerWaehlen(f, u"HAUPT"_s);
    klicken(f.getchkAlle);
    ortWaehlen(f, u"L1"_s);
    f.getDatum->getDatum->setDatum(QDate(2026, 12, 30));
    interaction().clear();
    klicken(f.butWeiter);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u' ').toStdString();
    // The arguments are number (0 for a new inventory), date, store, closing switch, status and
    // place.
    EXPECT_EQ(aufrufe, QStringList{u"0,30.12.2026,HAUPT,false,IN ARBEIT,L1"_s});
    EXPECT_TRUE(f.isClosed());
}

TEST_P(Veartiinko, AbschlussFragtUndLeserechteStartenNicht)
{
    {
        veartiinko f;
        ASSERT_TRUE(oeffnen(f));
        lagerWaehlen(f, u"HAUPT"_s);
        klicken(f.getchkAbschluss);
        interaction().clear();
        // The answer is laid down before the click because the question is asked and answered
        // while the click runs.
        interaction().answer(Answer::No);
        klicken(f.butWeiter);
        ASSERT_EQ(boxen().size(), 1);
        EXPECT_TRUE(boxen().front().startsWith(u"Wollen Sie jetzt eine Abschluss-Inventur beginnen?"_s));
        EXPECT_TRUE(aufrufe.isEmpty());
        EXPECT_FALSE(f.getchkAbschluss->wert().toBool()) << "\"Nein\" clears the switch";
        EXPECT_FALSE(f.isClosed());
        // Needed again, since the "Nein" took the switch back; without it the second start would
        // be a normal one and ask nothing.
        klicken(f.getchkAbschluss);
        interaction().answer(Answer::Yes);
        klicken(f.butWeiter);
        // The date is the untouched preset, and the text ends in a comma because a closing
        // inventory has no single place.
        EXPECT_EQ(aufrufe, QStringList{u"0,31.12.2026,HAUPT,true,IN ARBEIT,"_s});
        EXPECT_TRUE(f.isClosed());
    }
    aufrufe.clear();
    // Set before the dialog is created, so that it opens with these rights.
    env.set(u"rechteprog"_s, QString(254, u'1'));
    veartiinko lesen;
    ASSERT_TRUE(oeffnen(lesen));
    EXPECT_FALSE(lesen.butWeiter->isEnabled());
    // Called directly, because a disabled button would swallow a click; the method has to refuse
    // by itself.
    lesen.weiter();
    EXPECT_TRUE(aufrufe.isEmpty());
    lesen.Verlassen();
}

INSTANTIATE_TEST_SUITE_P(Engines, Veartiinko, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
