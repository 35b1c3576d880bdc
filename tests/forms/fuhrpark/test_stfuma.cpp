// The vehicle card stfuma and the technical data stfutd on both engines over a
// small register holding a vehicle and a machine of one number: the kinds,
// the rate displays, the billing lists and the group, the copy, the checks in
// their order, the save in one transaction with what follows it (the order
// question and its hand-over text, the web row by kind and number, the device
// lines, the queue word), the deletion and its failures, picture and
// attachment; the technical data opened both ways.

#include "forms/fuhrpark/stfuma.h"
#include "forms/fuhrpark/stfutd.h"
#include "klassen/glbericht/dateiwahl.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/ui/desktop.h"
#include "programs/bhutil46/bhfahrzeugauftrag.h"
#include "tests/support/formdatentest.h"
#include "tests/support/mariadbserver.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// Drives the vehicle card stfuma and the technical data form stfutd over seeded rows in which L1
// is both a vehicle and a machine, so that access by number alone hits a wrong row. A test sets
// cFumaSatzart, opens the card with a mode and key passed through the environment, works its
// widgets and methods, and compares message boxes, environment values and stored rows. Questions
// are answered in advance, since the answer has to be waiting when the form asks. Named
// checkpoints inside saving and deleting let a test refuse a step or slip in a change at that
// moment. The forms the card would open are replaced by recorders, which the fixture removes again
// together with the other hooks.
vz::db::RowValues fahrzeug(const char *art, const char *nr, const char *bez1, std::initializer_list<int> verart)
{
    vz::db::RowValues r{{u"satzart"_s, QString::fromLatin1(art)},
                        {u"fuma_nr"_s, QString::fromLatin1(nr)},
                        {u"bez1"_s, QString::fromUtf8(bez1)},
                        {u"bez2"_s, u"zwei"_s},
                        {u"firm_nr"_s, u"BH"_s},
                        {u"bem"_s, u"erste Zeile\r\nzweite Zeile"_s},
                        {u"kost_nr"_s, u"K1"_s}};
    // The values are assigned in this order: set 1 internal, set 1 external, set 2 internal, set 2
    // external. At most four may be passed. With an empty list, as for the item T9, the columns
    // are not mentioned in the row, whereas a passed 0 is written as 0.
    const char *felder[] = {"verart1_in", "verart1_ex", "verart2_in", "verart2_ex"};
    int i = 0;
    for (int v : verart)
        r.insert(QString::fromLatin1(felder[i++]), v);
    return r;
}

// Builds a row for any table keyed by kind and number. The extra values arrive by value, so the
// two key columns are added to a copy and the caller's map stays as it was.
vz::db::RowValues an(const char *art, const char *nr, vz::db::RowValues werte = {})
{
    werte.insert(u"satzart"_s, QString::fromLatin1(art));
    werte.insert(u"fuma_nr"_s, QString::fromLatin1(nr));
    return werte;
}

// The tables a deletion empties for the vehicle and the one it keeps.
const QStringList kGeloescht{u"tefm"_s, u"fumakost"_s, u"fumateda"_s, u"fumawart"_s, u"fumavesa"_s};

// Fixture for the card and, through Stfutd, for the technical data. It owns the lists the
// recorders write to, so the recorders must not outlive it.
class Stfuma : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static for the same reason as any buffer handed out by pointer: the text must still
        // exist after the return.
        static const QByteArray text = dictionaryTables(
            {"glprog", "fuma", "fumateda", "fumavesa", "fmgp", "firm", "lief", "kund", "abam", "hhst", "kost", "info",
             "auftkopf", "auftfuma", "tefm", "fumakost", "fumawart", "fumaanla", "mob_unit"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        // one number as a vehicle and as a machine, a second vehicle, an item
        out.append({u"fuma"_s,
                    {fahrzeug("F", "L1", "Lkw", {2, 2, 0, 0}), fahrzeug("M", "L1", "Lader", {1, 0, 0, 0}),
                     fahrzeug("F", "P2", "Pritsche", {3, 3, 3, 3}), fahrzeug("I", "T9", "Tisch", {})}});
        out.append({u"firm"_s, {{{u"firm_nr"_s, u"BH"_s}, {u"bez"_s, u"Bauhof"_s}}}});
        out.append({u"kost"_s, {{{u"kost_nr"_s, u"K1"_s}, {u"bez"_s, u"Fuhrpark"_s}}}});
        out.append({u"info"_s, {{{u"plz"_s, 99}}}});
        // One group for vehicles, one for machines and none for inventory, which gives the group
        // list its expected counts of 1, 1 and 0. The four kinds of G1 all differ, so two swapped
        // fields would be noticed.
        out.append({u"fmgp"_s,
                    {{{u"satzart"_s, u"F"_s}, {u"fmgp_nr"_s, u"G1"_s}, {u"bez"_s, u"Lastwagen"_s}, {u"verart1_in"_s, 4},
                      {u"verart1_ex"_s, 3}, {u"verart2_in"_s, 2}, {u"verart2_ex"_s, 1}},
                     {{u"satzart"_s, u"M"_s}, {u"fmgp_nr"_s, u"G2"_s}, {u"bez"_s, u"Bagger"_s}}}});
        // the rates of L1: an old set, today's set and one of tomorrow
        auto satz = [](const char *art, QDate ab, double basis) {
            // A rate is the basis plus its position in the list below, counted from 1. With basis
            // 200 the internal hour rate estd1_in is 202, the external estd1_ex 206, and the last
            // two, ebereit_in and ebereit_ex, are 217 and 218.
            vz::db::RowValues r = an(art, "L1", {{u"giltab"_s, ab}});
            const char *namen[] = {"epausch1_in", "estd1_in", "ekm1_in", "ebstd1_in", "epausch1_ex", "estd1_ex",
                                   "ekm1_ex", "ebstd1_ex", "epausch2_in", "estd2_in", "ekm2_in", "ebstd2_in",
                                   "epausch2_ex", "estd2_ex", "ekm2_ex", "ebstd2_ex", "ebereit_in", "ebereit_ex"};
            for (int i = 0; i < 18; ++i)
                r.insert(QString::fromLatin1(namen[i]), basis + i + 1);
            return r;
        };
        // The bases lie 100 apart, so the hundreds digit of a displayed rate tells which set it
        // came from: 1 for the set of 30 days ago, 2 for today's, 3 for tomorrow's and 5 for the
        // machine's.
        const QDate heute = vz::Clock::today();
        out.append({u"fumavesa"_s,
                    {satz("F", heute.addDays(-30), 100), satz("F", heute, 200), satz("F", heute.addDays(1), 300),
                     satz("M", heute, 500)}});
        for (const QString &t : kGeloescht) {
            // The rate table already has its dated rows from above. P2 gets none there, which is
            // why its displays are expected to show zeros.
            if (t == u"fumavesa"_s)
                continue;
            out.append({t, {an("F", "L1"), an("M", "L1"), an("F", "P2")}});
        }
        out.append({u"fumaanla"_s, {an("F", "P2")}});
        // This order line blocks the deletion of the vehicle L1. Tests that need a deletion to
        // succeed use P2 or remove the line first.
        out.append({u"auftfuma"_s, {an("F", "L1", {{u"auft_nr"_s, u"A1"_s}})}});
        return out;
    }

    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A base setup that skipped or failed leaves nothing to build on, and returning from it
        // does not end this method.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The follow-up actions of a save start switched off; a test that is about one of them
        // turns it on.
        env.set(u"mobil"_s, u"0"_s);
        env.set(u"mobil_exporteinzeln"_s, QString());
        env.set(u"fahrzeuggleichauftrag"_s, u"0"_s);
        // Takes the place of the technical data form and notes the shared kind at the moment of
        // opening, followed by the first two arguments, for example "F:F:L1".
        vz::kl::formAnmelden(u"stfutd"_s, [this](const QVariantList &args) {
            technik << cFumaSatzart + u':' + args.value(0).toString() + u':' + args.value(1).toString();
        });
        // Stands in for the order form. The hand-over text must be copied here, during the
        // opening, because the card has emptied the environment value by the time the save
        // returns.
        vz::kl::formAnmelden(u"auftrag"_s, [this](const QVariantList &) {
            uebergabe << env.text(u"FahrzeugGleichAuftragFelder"_s);
        });
    }
    // The registered functions capture this fixture and would point to a dead object in the next
    // test, so they are replaced by empty ones before the base class tears down.
    void TearDown() override
    {
        stfuma::setPruefpunkt({});
        glSetOeffnenDateiwahl({});
        vz::kl::formAnmelden(u"stfutd"_s, {});
        vz::kl::formAnmelden(u"auftrag"_s, {});
        cFumaSatzart.clear();
        FormDatenTest::TearDown();
    }

    // Both values must be in place before the card opens. The tests use "B" with a key to show a
    // record, "K" with a key to copy one, "N" for a new one and an empty mode for a plain opening;
    // the default key also clears one left by an earlier opening.
    bool oeffnenMit(stfuma &k, const QString &modus, const QString &schluessel = {})
    {
        env.set(u"stammdatenmodus"_s, modus);
        env.set(u"toawkey"_s, schluessel);
        return oeffnen(k);
    }
    // Number and first name, both trimmed so that padding does not matter. A copy that still lacks
    // its number reads "/Pritsche".
    static QString gezeigt(const stfuma &k) { return k.txtFuma_nr->text().trimmed() + u'/' + k.txtBez1->text().trimmed(); }
    // A new record counts as pending even if nothing was typed, so it is discarded as well before
    // the card is left. Queued events are then handled while the card still exists.
    static void schliessen(stfuma &k)
    {
        if (k.neuerSatz() || k.geaendert())
            k.Verwerfen();
        k.Verlassen();
        QApplication::processEvents();
    }
    // The table name is placed into the SQL text, the kind and number are bound. A failed query
    // gives -1, which no expected count can equal.
    int anzahl(const QString &tabelle, const char *art, const char *nr)
    {
        auto r = programm->query(vz::db::Query(
            u"SELECT count(*) FROM {%1} WHERE \"satzart\" = ? AND \"fuma_nr\" = ?"_s.arg(tabelle),
            {QString::fromLatin1(art), QString::fromLatin1(nr)}));
        EXPECT_TRUE(r.ok());
        return r.ok() ? r->rows.front().front().toInt() : -1;
    }
    // Reads one field of the register past the card. A failed query and a missing row both give an
    // invalid variant.
    QVariant gespeichert(const char *art, const char *nr, const QString &feld)
    {
        auto r = programm->query(vz::db::Query(
            u"SELECT \"%1\" FROM {fuma} WHERE \"satzart\" = ? AND \"fuma_nr\" = ?"_s.arg(feld),
            {QString::fromLatin1(art), QString::fromLatin1(nr)}));
        if (!r || r->rows.isEmpty())
            return {};
        return r->rows.front().front();
    }
    // Every row of the tables the card writes, as text: what a refused step must leave.
    QString alleZeilen()
    {
        // Two snapshots are compared as whole strings, so an added, removed or altered row in any
        // of these tables shows. The line break after each table keeps the tables apart.
        QString out;
        for (const QString &t : kGeloescht + QStringList{u"fuma"_s, u"fumaanla"_s}) {
            auto r = programm->query(vz::db::Query(u"SELECT * FROM {%1} ORDER BY \"satzart\", \"fuma_nr\""_s.arg(t)));
            EXPECT_TRUE(r.ok());
            if (!r)
                continue;
            for (const auto &z : r->rows)
                for (const QVariant &v : z)
                    out += v.toString() + u'|';
            out += u'\n';
        }
        return out;
    }
    QStringList hinweise() const
    {
        QStringList out;
        for (const auto &e : text.entries())
            out << e.text;
        return out;
    }
    // Six amounts in a fixed order: the four labels of labSatz, then standby internal and
    // external.
    static QString saetze(const stfuma &k)
    {
        QStringList out;
        for (const QLabel *l : k.labSatz)
            out << l->text();
        out << k.labBereitIn->text() << k.labBereitEx->text();
        return out.join(u" | "_s);
    }

    QStringList technik;
    // Grows by one for each opening of the order form, so its size also counts the hand-overs so
    // far.
    QStringList uebergabe;
};

// ---- the kinds

TEST_P(Stfuma, EachKindHasItsCaptionGroupsAndBillingLists)
{
    const struct {
        const char *art;
        const char *titel;
        const char *gruppe; // label, "" hidden
        int gruppen;
        const char *zuerst;
        bool abrechnung;
    } faelle[] = {
        {"F", "Fahrzeuge", "FZG-Gruppe", 1, "L1/Lkw", true},
        {"M", "Maschinen", "Mas.-Gruppe", 1, "L1/Lader", true},
        {"I", "Inventar", "", 0, "T9/Tisch", false},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.art);
        cFumaSatzart = QString::fromLatin1(f.art);
        stfuma k;
        ASSERT_TRUE(oeffnenMit(k, QString()));
        EXPECT_EQ(k.windowTitle(), QString::fromLatin1(f.titel));
        EXPECT_EQ(gezeigt(k), QString::fromLatin1(f.zuerst));
        // Visibility is asked relative to the card, which gives the right answer even while the
        // card itself is not on the screen.
        EXPECT_EQ(k.cboFmgp->isVisibleTo(&k), f.gruppen > 0);
        if (f.gruppen > 0) {
            EXPECT_EQ(k.labGruppe->text(), QString::fromUtf8(f.gruppe));
        }
        EXPECT_EQ(k.cboFmgp->count(), f.gruppen);
        // Inventory is not billed, so its four lists are locked, and so is the button for the
        // technical data.
        for (getcombobox *c : k.cboVerart)
            EXPECT_EQ(c->isEnabled(), f.abrechnung);
        EXPECT_EQ(k.cmdTechnDaten->isEnabled(), f.abrechnung);
        EXPECT_EQ(k.Pageframe1->tabText(2), u"Bild / Anlage"_s);
        // only rows of the kind: the vehicle card never reaches the machine
        EXPECT_FALSE(k.NaechsterSatz() && gezeigt(k) == u"L1/Lader"_s && QString::fromLatin1(f.art) == u"F"_s);
        schliessen(k);
    }
}

TEST_P(Stfuma, AKindOtherThanVehicleMachineOrInventoryGetsNoNewRow)
{
    for (const char *art : {"A", ""}) {
        SCOPED_TRACE(art);
        cFumaSatzart = QString::fromLatin1(art);
        stfuma k;
        ASSERT_TRUE(oeffnenMit(k, u"N"_s));
        EXPECT_FALSE(k.neuerSatz());
        EXPECT_FALSE(k.Neu());
        // The refused Neu must not leave a half-made record behind, or leaving the card would have
        // something to discard.
        EXPECT_FALSE(k.geaendert());
        schliessen(k);
    }
    auto r = programm->query(vz::db::Query(u"SELECT count(*) FROM {fuma}"_s));
    ASSERT_TRUE(r.ok());
    // The four seeded rows: two vehicles, one machine and one item.
    EXPECT_EQ(r->rows.front().front().toInt(), 4);
}

TEST_P(Stfuma, TheRateDisplaysShowTodaysRatesOfTheChosenBillingKinds)
{
    cFumaSatzart = u"F"_s;
    stfuma k;
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"L1"_s));
    // today's set (200 + position): hour rate 202 internal, 206 external, no set 2 kind
    EXPECT_EQ(saetze(k).toStdString(), "202,00 € | 206,00 € | 0,00 € | 0,00 € | 217,00 € | 218,00 €");
    // billing kind 4 shows the fourth rate of its group
    k.cboVerart[0]->wertSchreiben(4);
    // Writing to the list does not announce a choice; this call does, and it counts the lists from
    // 1 while the array counts from 0. Kind n shows the nth rate of its group of four: the first
    // group holds 201 to 204, so kind 4 gives 204, while the third and fourth groups end at 212
    // and 216.
    k.verrechnungsartGewaehlt(1);
    EXPECT_EQ(k.labSatz[0]->text(), u"204,00 €"_s);
    // the empty lists took the kind chosen: set 2 internal 212, external 216
    EXPECT_EQ(k.cboVerart[2]->wert().toInt(), 4);
    EXPECT_EQ(k.cboVerart[3]->wert().toInt(), 4);
    EXPECT_EQ(k.cboVerart[1]->wert().toInt(), 2) << "a list holding a kind stays";
    EXPECT_EQ(saetze(k).toStdString(), "204,00 € | 206,00 € | 212,00 € | 216,00 € | 217,00 € | 218,00 €");
    // The chosen kinds are still unsaved and have to go before another vehicle is shown.
    k.Verwerfen();
    // a vehicle without a valid set shows zeros
    ASSERT_TRUE(k.fahrzeugZeigen(u"P2"_s));
    // P2 has billing kind 3 in all four lists but no rate row, so the zeros come from the missing
    // rates and not from a missing kind.
    EXPECT_EQ(saetze(k).toStdString(), "0,00 € | 0,00 € | 0,00 € | 0,00 € | 0,00 € | 0,00 €");
    schliessen(k);
}

TEST_P(Stfuma, AKindChosenFillsTheEmptyListsAndTheGroupOffersItsKinds)
{
    cFumaSatzart = u"F"_s;
    stfuma k;
    ASSERT_TRUE(oeffnenMit(k, u"N"_s));
    // Index 1 is the list numbered 2. In a new record all four lists are empty, so the kind 3
    // spreads to the other three.
    k.cboVerart[1]->wertSchreiben(3);
    k.verrechnungsartGewaehlt(2);
    for (getcombobox *c : k.cboVerart)
        EXPECT_EQ(c->wert().toInt(), 3);
    // No list is empty any more, so this second choice has nothing to fill and the 3 in the others
    // stays.
    k.cboVerart[2]->wertSchreiben(1);
    k.verrechnungsartGewaehlt(3);
    EXPECT_EQ(k.cboVerart[0]->wert().toInt(), 3) << "only the list chosen changes";
    EXPECT_EQ(k.cboVerart[2]->wert().toInt(), 1);
    // the group question: "Nein" keeps the kinds, "Ja" takes the group's
    for (const Answer a : {Answer::No, Answer::Yes}) {
        // The answer is queued before the group is chosen, because gruppeGewaehlt asks its
        // question at once.
        interaction().answer(a);
        k.cboFmgp->wertSchreiben(u"G1"_s);
        k.gruppeGewaehlt();
        EXPECT_EQ(boxen().back(), u"Wollen Sie die Werte aus dieser Gruppe übernehmen ?"_s);
    }
    EXPECT_EQ(k.hauptTabelle()->value(u"fmgp_nr"_s).toString().trimmed(), u"G1"_s);
    QList<int> arten;
    // The kinds are read from the record and not from the lists, which shows that the group's
    // values 4, 3, 2, 1 would also be saved.
    for (const char *f : {"verart1_in", "verart1_ex", "verart2_in", "verart2_ex"})
        arten << k.hauptTabelle()->value(QString::fromLatin1(f)).toInt();
    EXPECT_EQ(arten, (QList<int>{4, 3, 2, 1}));
    schliessen(k);
}

TEST_P(Stfuma, AKindChosenFillsEachOfTheOtherEmptyListsAndLeavesAFilledOne)
{
    // list chosen (1 set 1 internal, 2 set 1 external, 3 set 2 internal, 4 set 2
    // external), a list holding kind 1 beforehand, and the four lists afterwards
    const struct {
        // Both numbers count the lists from 1, and belegt is 0 when no list is filled beforehand.
        // Take {1, 4}: list 4 holds kind 1, kind 2 is chosen in list 1, lists 2 and 3 are empty
        // and take 2, which gives 2, 2, 2, 1.
        int gewaehlt;
        int belegt;
        QList<int> danach;
    } faelle[] = {
        {1, 0, {2, 2, 2, 2}}, {2, 0, {2, 2, 2, 2}}, {3, 0, {2, 2, 2, 2}}, {4, 0, {2, 2, 2, 2}},
        {1, 4, {2, 2, 2, 1}}, {2, 3, {2, 2, 1, 2}}, {3, 1, {1, 2, 2, 2}}, {4, 2, {2, 1, 2, 2}},
    };
    cFumaSatzart = u"F"_s;
    for (const auto &c : faelle) {
        SCOPED_TRACE(testing::Message() << c.gewaehlt << " " << c.belegt);
        stfuma k;
        ASSERT_TRUE(oeffnenMit(k, u"N"_s));
        // The call that announces the filled list also puts its kind into the other three. They
        // are set back to 0 by plain writes, which trigger no filling, so that exactly one list is
        // occupied when the real choice follows.
        if (c.belegt > 0) {
            k.cboVerart[c.belegt - 1]->wertSchreiben(1);
            k.verrechnungsartGewaehlt(c.belegt); // fills the others with 1 ...
            for (int i = 0; i < 4; ++i)
                if (i != c.belegt - 1)
                    k.cboVerart[i]->wertSchreiben(0); // ... which are emptied again
        }
        k.cboVerart[c.gewaehlt - 1]->wertSchreiben(2);
        k.verrechnungsartGewaehlt(c.gewaehlt);
        QList<int> ist;
        for (getcombobox *l : k.cboVerart)
            ist << l->wert().toInt();
        EXPECT_EQ(ist, c.danach);
        schliessen(k);
    }
}

TEST_P(Stfuma, TheNumberLabelReadsAgNrAtPostalCode105)
{
    cFumaSatzart = u"F"_s;
    for (const int plz : {99, 105}) {
        SCOPED_TRACE(plz);
        // Changed before the card is built, as each round constructs a new card that has to find
        // the postal code on opening.
        ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {info} SET \"plz\" = ?"_s, {plz})).ok());
        stfuma k;
        ASSERT_TRUE(oeffnenMit(k, QString()));
        EXPECT_EQ(k.labHuel->text(), plz == 105 ? u"AG-Nr."_s : u"HÜL-Nr."_s);
        schliessen(k);
    }
}

TEST_P(Stfuma, ACopyCarriesEveryFieldButTheNumberAndANumberOfTheOtherKindSaves)
{
    cFumaSatzart = u"F"_s;
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {fuma} SET \"bildpfad\" = ?, \"anlage\" = ?, \"vkdat\" = ? "
                                                "WHERE \"satzart\" = 'F' AND \"fuma_nr\" = 'P2'"_s,
                                                {u"/bilder/p2.jpg"_s, u"/akten/p2.pdf"_s, QDate(2030, 1, 31)}))
                    .ok());
    stfuma k;
    ASSERT_TRUE(oeffnenMit(k, u"K"_s, u"P2"_s));
    // The copy is already a new record without having been saved, and its number is left blank
    // because kind and number together must be unique.
    EXPECT_TRUE(k.neuerSatz());
    EXPECT_EQ(gezeigt(k), u"/Pritsche"_s);
    // The stored CR LF pair arrives in the text widget as a single line feed. The comparison of
    // the saved fields below shows that the copy stores the same text as its source.
    EXPECT_EQ(k.edtBem->toPlainText(), u"erste Zeile\nzweite Zeile"_s);
    EXPECT_FALSE(k.cmdTechnDaten->isEnabled());
    // Typed in small letters, yet it collides with L1, and the later "p3" is found in the table as
    // P3: the number is turned into capitals before it is checked and stored.
    eintippen(k.txtFuma_nr, u"l1"_s);
    interaction().clear();
    EXPECT_FALSE(k.Speichern());
    EXPECT_EQ(boxen().join(u" | "_s), u"Ein Datensatz mit dieser Nummer ist bereits angelegt !"_s);
    eintippen(k.txtFuma_nr, u"p3"_s);
    ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    // Compares the stored copy with the stored source field by field. The picture, attachment and
    // date were filled by the update above because the seeds leave them out.
    for (const char *feld : {"bez1", "bez2", "bem", "bildpfad", "anlage", "vkdat", "verart2_ex", "firm_nr", "kost_nr"})
        EXPECT_EQ(gespeichert("F", "P3", QString::fromLatin1(feld)), gespeichert("F", "P2", QString::fromLatin1(feld)))
            << feld;
    EXPECT_EQ(anzahl(u"fumateda"_s, "F", "P3"), 1) << "the technical-data row came with the save";
    // a later "Neu" copies again while ToAwKey names the vehicle
    ASSERT_TRUE(k.Neu());
    EXPECT_EQ(gezeigt(k), u"/Pritsche"_s);
    k.Verwerfen();
    schliessen(k);
    // a machine of a vehicle's number is a record of its own
    cFumaSatzart = u"M"_s;
    stfuma m;
    ASSERT_TRUE(oeffnenMit(m, u"N"_s));
    // P2 exists as a vehicle only. The duplicate check has to include the kind, or this save would
    // be refused. Number, one billing kind and the firm are what the checks demand of a machine.
    eintippen(m.txtFuma_nr, u"P2"_s);
    eintippen(m.txtBez1, u"Pumpe"_s);
    m.cboVerart[0]->wertSchreiben(1);
    m.cboFirm->wertSchreiben(u"BH"_s);
    ASSERT_TRUE(m.Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(gespeichert("M", "P2", u"bez1"_s).toString().trimmed(), u"Pumpe"_s);
    EXPECT_EQ(gespeichert("F", "P2", u"bez1"_s).toString().trimmed(), u"Pritsche"_s);
    schliessen(m);
}

TEST_P(Stfuma, TheChecksComeInTheirOrder)
{
    for (const char *art : {"F", "M", "I"}) {
        SCOPED_TRACE(art);
        cFumaSatzart = QString::fromLatin1(art);
        stfuma k;
        ASSERT_TRUE(oeffnenMit(k, u"N"_s));
        interaction().clear();
        // Nothing is filled in yet, and still a single box is expected: the first failing check
        // ends the save. The order is the key, then the billing kinds, then the firm.
        EXPECT_FALSE(k.Speichern());
        EXPECT_EQ(boxen().join(u" | "_s), u"Sie müssen in alle Schlüsselfelder einen Wert eingeben !"_s);
        eintippen(k.txtFuma_nr, u"NEU1"_s);
        interaction().clear();
        EXPECT_FALSE(k.Speichern());
        const QString betrieb = u"Bitte hinterlegen Sie einen Betrieb für dieses Fahrzeug!"_s;
        // Inventory skips the check for billing kinds, so with a number alone it already arrives
        // at the missing firm.
        const bool inventar = QString::fromLatin1(art) == u"I"_s;
        EXPECT_EQ(boxen().join(u" | "_s), inventar ? betrieb : u"Bitte hinterlegen Sie die Verrechnungsarten!"_s);
        if (!inventar) {
            k.cboVerart[3]->wertSchreiben(2); // set 2 external alone is enough
            interaction().clear();
            EXPECT_FALSE(k.Speichern());
            EXPECT_EQ(boxen().join(u" | "_s), betrieb) << "the same text for every kind";
        }
        k.cboFirm->wertSchreiben(u"BH"_s);
        ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
        // One save writes two rows, the register row and an empty row of technical data under the
        // same kind and number.
        EXPECT_EQ(anzahl(u"fuma"_s, art, "NEU1"), 1);
        EXPECT_EQ(anzahl(u"fumateda"_s, art, "NEU1"), 1);
        EXPECT_EQ(k.cmdTechnDaten->isEnabled(), !inventar);
        EXPECT_EQ(env.text(u"mobil_exporteinzeln"_s), u"E Fuma"_s);
        schliessen(k);
    }
}

// ---- saving

TEST_P(Stfuma, ASaveRefusedAtTheHookWritesNothingAndNothingFollows)
{
    cFumaSatzart = u"F"_s;
    // The order question and the mobile setting are both switched on, so their absence below is
    // due to the refused save and not to the settings.
    env.set(u"fahrzeuggleichauftrag"_s, u"1"_s);
    env.set(u"mobil"_s, u"1"_s);
    const QString vorher = alleZeilen();
    // The hook lets every checkpoint pass but this one. By its name and place the form's own
    // checks are done by then, so the record has to be complete for the save to get this far.
    stfuma::setPruefpunkt([](const char *p) { return qstrcmp(p, "speichern.geprueft") != 0; });
    stfuma k;
    ASSERT_TRUE(oeffnenMit(k, u"N"_s));
    eintippen(k.txtFuma_nr, u"NEU2"_s);
    k.cboVerart[0]->wertSchreiben(1);
    k.cboFirm->wertSchreiben(u"BH"_s);
    interaction().clear();
    EXPECT_FALSE(k.Speichern());
    EXPECT_EQ(alleZeilen(), vorher);
    EXPECT_TRUE(boxen().isEmpty()) << "no order question: " << boxen().join(u" | "_s).toStdString();
    EXPECT_TRUE(uebergabe.isEmpty());
    EXPECT_TRUE(env.text(u"mobil_exporteinzeln"_s).isEmpty());
    EXPECT_TRUE(k.neuerSatz()) << "the changes stay";
    // Removed before the card is closed, so that the discard and the leaving run without it.
    stfuma::setPruefpunkt({});
    schliessen(k);
}

TEST_P(Stfuma, EverySaveWithoutAnOrderAsksAndHandsTheVehicleOverByteForByte)
{
    cFumaSatzart = u"M"_s;
    env.set(u"fahrzeuggleichauftrag"_s, u"1"_s);
    // Fills the fields of the hand-over text that the seeds leave empty. The condition on the kind
    // alone reaches just the machine L1. The third name has a space on both sides to show that it
    // is trimmed.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {fuma} SET \"ehst_nr\" = ?, \"abam_nr\" = ?, \"ahst_nr\" = ?, "
                                                "\"bez3\" = ? WHERE \"satzart\" = 'M'"_s,
                                                {u"E.1"_s, u"66"_s, u"U.2"_s, u" drei "_s}))
                    .ok());
    stfuma k;
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"L1"_s));
    const QString frage = u"Wollen Sie diese Maschine gleichzeitig als Auftrag anlegen ?"_s;
    // The question returns at the second and third save, so neither a yes nor a no is remembered.
    // Two yes answers make two hand-overs.
    for (const Answer a : {Answer::Yes, Answer::No, Answer::Yes}) {
        interaction().clear();
        interaction().answer(a);
        // The record needs a change for each save, and the number of hand-overs so far serves as
        // suffix: "zwei0" first, then "zwei1". The third round types "zwei1" once more, since the
        // no before it added no hand-over.
        eintippen(k.txtBez2, u"zwei"_s + QString::number(uebergabe.size()));
        ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(boxen(), QStringList{frage});
        EXPECT_TRUE(env.text(u"FahrzeugGleichAuftragFelder"_s).isEmpty()) << "emptied when the menu is left";
    }
    ASSERT_EQ(uebergabe.size(), 2);
    // Fixed columns without separators: one character for the kind, then 20 for the number, 10 for
    // the firm, 20, 10 and 20 for the next three, each padded with spaces. The three names follow
    // trimmed and joined, so a changed width would shift every later field for the reader.
    EXPECT_EQ(uebergabe[1].toStdString(), "M"
                                          "L1                  "
                                          "BH        "
                                          "E.1                 "
                                          "66        "
                                          "U.2                 "
                                          "Laderzwei1drei");
    // Cutting the text up again with the receiving side's own function shows that writer and
    // reader agree on the widths.
    EXPECT_EQ(bhFahrzeugAuftrag::lesen(uebergabe[1]).ahst_nr, u"U.2"_s);
    // a vehicle with an order of its own is not asked
    ASSERT_TRUE(programm->execute(vz::db::Query(u"INSERT INTO {auftkopf} (\"auft_nr\", \"fuma_nr\", \"satzart\") "
                                                "VALUES (?, ?, ?)"_s,
                                                {u"L1"_s, u"L1"_s, u"M"_s}))
                    .ok());
    // No answer is queued from here on, and the empty list of boxes afterwards shows that the
    // order inserted above has silenced the question.
    interaction().clear();
    eintippen(k.txtBez2, u"wieder"_s);
    ASSERT_TRUE(k.Speichern());
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    schliessen(k);
}

TEST_P(Stfuma, TheWebRowAndTheDeviceLinesAreFoundByKindAndNumber)
{
    // The web tables live on a MariaDB server beside the engine under test, and the results are
    // read there and not from the program's own database.
    VAZIDO_REQUIRE_MARIADB();
    const auto def = programm->tableDef(u"fuma"_s);
    ASSERT_TRUE(def);
    // The web table is created from the program's own definition of fuma, so the columns a save
    // sends exist on the other side.
    ASSERT_TRUE(mariaDbWebTabelle(*def));
    const auto kostDef = programm->tableDef(u"kost"_s);
    ASSERT_TRUE(kostDef);
    ASSERT_TRUE(mariaDbWebTabelle(*kostDef));
    // The web table knows the vehicle and the machine L1 but neither P2 nor the item T9. In
    // mob_expo one text holds the entries of several vehicles, each starting with its number and
    // ending with a carriage return.
    ASSERT_EQ(mariaDbSql(u"INSERT INTO fuma (satzart, fuma_nr, bez1) VALUES ('F', 'L1', 'Lkw'), ('M', 'L1', 'Lader');"
                         "CREATE TABLE mob_expo (Nr int(10) NOT NULL auto_increment, Bez char(100), Inhalt mediumtext, "
                         "UNIT_ID varchar(10) NOT NULL, PRIMARY KEY (Nr)); "
                         "INSERT INTO mob_expo (Bez, Inhalt, UNIT_ID) VALUES "
                         "('fuma', 'L1;alt;\\rP2;alt;\\r', 'G1'), ('fuma', 'L1;alt;\\r', 'G2');"_s)
                  .exitCode,
              0);
    // Only G1 exports vehicles. G2 has an entry for L1 too, which must stay as it is.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"INSERT INTO {mob_unit} (\"unit_nr\", \"unitexport\") VALUES (?, ?), (?, ?)"_s,
                                                {u"G1"_s, u"Personen,Fahrzeuge"_s, u"G2"_s, u"Personen"_s}))
                    .ok());
    env.set(u"mobil"_s, u"1"_s);
    env.set(u"webauftrag"_s, u"1"_s);
    env.set(u"odbcweb"_s, mariaDbServer()->dsn);
    cFumaSatzart = u"F"_s;
    stfuma k;
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"L1"_s));
    const QString boese = u"Max's \"Wagen\"? ; DROP\r\nzwei"_s;
    eintippen(k.txtBez1, u"Neu"_s);
    // Written straight into the record, so the line break reaches the save as it stands. The text
    // holds the characters that would disturb an SQL statement built from strings.
    ASSERT_TRUE(k.hauptTabelle()->replace(u"bez2"_s, boese).ok());
    ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(mariaDbColumn(u"SELECT CONCAT(satzart, '=', bez1) FROM fuma ORDER BY satzart"_s).join(u' '),
              u"F=Neu M=Lader"_s)
        << "the machine of the same number is left";
    // The conversion for the web: the apostrophe becomes a backtick, double quotes are dropped,
    // the question mark turns into FRAGEZ, and carriage return and line feed become one space
    // each.
    EXPECT_EQ(mariaDbColumn(u"SELECT bez2 FROM fuma WHERE satzart = 'F'"_s).join(u' '),
              u"Max`s WagenFRAGEZ ; DROP  zwei"_s);
    // The web table of cost centres was empty, so saving the vehicle also sent the row of the cost
    // centre it refers to.
    EXPECT_EQ(mariaDbColumn(u"SELECT CONCAT(kost_nr, '=', bez) FROM kost"_s).join(u' '), u"K1=Fuhrpark"_s);
    // Shows the carriage returns as bars, so the end of each entry can be seen in the expected
    // text.
    const QString inhalt = u"SELECT CONCAT(UNIT_ID, '=', REPLACE(Inhalt, '\\r', '|')) FROM mob_expo ORDER BY Nr"_s;
    const QStringList geraete = mariaDbColumn(inhalt);
    ASSERT_EQ(geraete.size(), 2);
    // The entry of L1 is replaced in its place at the front, and that of P2 behind it keeps its
    // old content.
    EXPECT_TRUE(geraete[0].startsWith(u"G1=L1;Neu Max"_s)) << geraete[0].toStdString();
    EXPECT_TRUE(geraete[0].endsWith(u";F;         2;         2;|P2;alt;|"_s)) << geraete[0].toStdString();
    EXPECT_EQ(geraete[1], u"G2=L1;alt;|"_s) << "a device without vehicles keeps its line";
    // a vehicle with a leaving date keeps its old line
    ASSERT_TRUE(k.hauptTabelle()->replace(u"vkdat"_s, QDate(2030, 1, 1)).ok());
    eintippen(k.txtBez1, u"Weg"_s);
    ASSERT_TRUE(k.Speichern());
    // The leaving date holds back the device entry only. The web row still took the new name, as
    // the "F=Weg" further down shows.
    EXPECT_EQ(mariaDbColumn(inhalt), geraete);
    // a new vehicle is inserted; deleting a vehicle leaves the machine
    ASSERT_TRUE(k.Neu());
    eintippen(k.txtFuma_nr, u"N5"_s);
    k.cboVerart[0]->wertSchreiben(1);
    k.cboFirm->wertSchreiben(u"BH"_s);
    ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    // N5 was not in the web table before: a new record is inserted there, while a changed one is
    // updated.
    EXPECT_EQ(mariaDbColumn(u"SELECT CONCAT(satzart, fuma_nr) FROM fuma ORDER BY satzart, fuma_nr"_s).join(u' '),
              u"FL1 FN5 ML1"_s);
    ASSERT_TRUE(k.fahrzeugZeigen(u"N5"_s));
    interaction().answer(Answer::Yes);
    ASSERT_TRUE(k.Loeschen()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(mariaDbColumn(u"SELECT CONCAT(satzart, fuma_nr) FROM fuma ORDER BY satzart, fuma_nr"_s).join(u' '),
              u"FL1 ML1"_s);
    EXPECT_TRUE(boxen().join(u" | "_s).contains(u"löschen"_s));
    schliessen(k);
    // the machine card deletes its own row only, after the commit
    ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {auftfuma}"_s)).ok());
    cFumaSatzart = u"M"_s;
    stfuma m;
    ASSERT_TRUE(oeffnenMit(m, u"B"_s, u"L1"_s));
    // Lets the deletion fail after the rows have gone inside the transaction. The web row must
    // still be there afterwards, so the web may be told only once the transaction is committed.
    stfuma::setPruefpunkt([](const char *p) { return qstrcmp(p, "loeschen.geloescht") != 0; });
    interaction().answer(Answer::Yes);
    EXPECT_FALSE(m.Loeschen());
    EXPECT_EQ(mariaDbColumn(u"SELECT CONCAT(satzart, fuma_nr) FROM fuma ORDER BY satzart"_s).join(u' '), u"FL1 ML1"_s)
        << "a failed deletion sends nothing";
    stfuma::setPruefpunkt({});
    // The failed attempt used up the first answer, and the repeated deletion asks again.
    interaction().answer(Answer::Yes);
    ASSERT_TRUE(m.Loeschen());
    EXPECT_EQ(mariaDbColumn(u"SELECT CONCAT(satzart, fuma_nr) FROM fuma"_s).join(u' '), u"FL1"_s);
    schliessen(m);
    // with the mobile setting alone a save is still sent, a deletion removes nothing there;
    // an inventory item never touches the device lines
    env.set(u"webauftrag"_s, u"0"_s);
    cFumaSatzart = u"I"_s;
    stfuma i;
    ASSERT_TRUE(oeffnenMit(i, u"B"_s, u"T9"_s));
    eintippen(i.txtBez1, u"Schrank"_s);
    ASSERT_TRUE(i.Speichern()) << boxen().join(u" | "_s).toStdString();
    // T9 has no web row, and an update that matches nothing adds none. The machine's row went with
    // the deletion before.
    EXPECT_EQ(mariaDbColumn(u"SELECT CONCAT(satzart, '=', bez1) FROM fuma ORDER BY satzart"_s).join(u' '),
              u"F=Weg"_s)
        << "an item not in the web table is not added by an update";
    EXPECT_EQ(mariaDbColumn(inhalt), geraete);
    interaction().answer(Answer::Yes);
    ASSERT_TRUE(i.Loeschen());
    schliessen(i);
    cFumaSatzart = u"F"_s;
    stfuma f;
    ASSERT_TRUE(oeffnenMit(f, u"B"_s, u"L1"_s));
    eintippen(f.txtBez1, u"Zuletzt"_s);
    ASSERT_TRUE(f.Speichern());
    EXPECT_EQ(mariaDbColumn(u"SELECT bez1 FROM fuma"_s).join(u' '), u"Zuletzt"_s);
    interaction().answer(Answer::Yes);
    ASSERT_TRUE(f.Loeschen());
    // The local deletion succeeded because the order lines were emptied above, but with webauftrag
    // off the web row stays behind.
    EXPECT_EQ(mariaDbColumn(u"SELECT CONCAT(satzart, fuma_nr) FROM fuma"_s).join(u' '), u"FL1"_s);
    schliessen(f);
}

// ---- deletion

TEST_P(Stfuma, DeletingRemovesTheVehiclesRowsByKindAndNumberAndKeepsTheAttachments)
{
    cFumaSatzart = u"F"_s;
    stfuma k;
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"P2"_s));
    interaction().answer(Answer::Yes);
    ASSERT_TRUE(k.Loeschen()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(anzahl(u"fuma"_s, "F", "P2"), 0);
    // The machine L1 has the same kind of rows in these tables and serves as the control: it must
    // keep one row in each.
    for (const QString &t : kGeloescht) {
        EXPECT_EQ(anzahl(t, "F", "P2"), 0) << t.toStdString();
        EXPECT_EQ(anzahl(t, "M", "L1"), t == u"fumavesa"_s ? 1 : 1) << t.toStdString();
    }
    EXPECT_EQ(anzahl(u"fumaanla"_s, "F", "P2"), 1);
    // P2 was the last vehicle in the order of numbers, so there is no next one and the card steps
    // back to L1.
    EXPECT_EQ(gezeigt(k), u"L1/Lkw"_s) << "the previous vehicle";
    EXPECT_TRUE(k.cmdTechnDaten->isEnabled());
    EXPECT_EQ(env.text(u"mobil_exporteinzeln"_s), u"E Fuma"_s);
    // One hint for each emptied table and a closing one, compared without regard to their order.
    for (const char *t : {"Teameinträge werden gelöscht", "Kosten werden gelöscht", "Technische Daten werden gelöscht",
                          "Wartungen werden gelöscht", "Verrechnungssätze werden gelöscht", "Daten wurden gelöscht"})
        EXPECT_TRUE(hinweise().contains(QString::fromUtf8(t))) << t;
    schliessen(k);
}

TEST_P(Stfuma, AFailedDeletionRevertsStaysOnTheVehicleAndReports)
{
    const QString buchungen = u"Für dieses Fahrzeug (diese Maschine) wurden bereits Buchungen erfaßt."_s;
    // The three ways to fail: a booking found at the start, a booking that appears after the card
    // was opened, and a step that breaks off inside the transaction. A null checkpoint means that
    // the hook never interferes.
    const struct {
        const char *fall;
        const char *nr;
        const char *punkt;
        QString meldung;
    } faelle[] = {
        {"one booking line", "L1", nullptr, buchungen},
        {"booked meanwhile", "P2", "loeschen.vorher", buchungen},
        {"failure inside the level", "P2", "loeschen.geloescht", u"Das Fahrzeug konnte nicht gelöscht werden."_s},
    };
    cFumaSatzart = u"F"_s;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        const QString vorher = alleZeilen();
        const QString punkt = f.punkt ? QString::fromLatin1(f.punkt) : QString();
        // The name is captured by value, so the hook keeps its own copy. An empty name matches no
        // checkpoint, and the first case then runs undisturbed.
        stfuma::setPruefpunkt([this, punkt](const char *p) {
            if (QString::fromLatin1(p) != punkt)
                return true;
            if (punkt == u"loeschen.vorher"_s) {
                // Plays a second user who books P2 between the start of the deletion and its
                // execution. The hook then returns true, so the refusal has to come from the
                // form's own check of the bookings.
                EXPECT_TRUE(programm->execute(vz::db::Query(u"INSERT INTO {auftfuma} (\"satzart\", \"fuma_nr\", "
                                                            "\"auft_nr\") VALUES ('F', 'P2', 'A9')"_s))
                                .ok());
            }
            // Gives true after the inserted booking and false at "loeschen.geloescht", where the
            // rows deleted so far must come back.
            return punkt != u"loeschen.geloescht"_s;
        });
        interaction().clear();
        stfuma k;
        ASSERT_TRUE(oeffnenMit(k, u"B"_s, QString::fromLatin1(f.nr)));
        interaction().answer(Answer::Yes);
        EXPECT_FALSE(k.Loeschen());
        ASSERT_FALSE(boxen().isEmpty());
        // Compares the beginning only, because a booking message goes on with further lines; the
        // first case checks its full text.
        EXPECT_TRUE(boxen().back().startsWith(f.meldung)) << boxen().back().toStdString();
        if (punkt.isEmpty()) {
            EXPECT_EQ(boxen().back(), buchungen + u"\r\rLöschen zur Zeit nicht möglich!\r\rDatei = Fahrzeugaufträge"_s);
        }
        // Takes the inserted booking away again, or the next case would fail on it and never reach
        // its own checkpoint. The seeded A1 is not touched.
        ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {auftfuma} WHERE \"auft_nr\" = 'A9'"_s)).ok());
        EXPECT_EQ(alleZeilen(), vorher);
        // Takes the number before the slash: after a failure the card must not have moved to a
        // neighbour.
        EXPECT_EQ(gezeigt(k).section(u'/', 0, 0), QString::fromLatin1(f.nr));
        EXPECT_FALSE(k.geaendert()) << "nothing left pending for the next question";
        EXPECT_TRUE(env.text(u"mobil_exporteinzeln"_s).isEmpty());
        stfuma::setPruefpunkt({});
        schliessen(k);
    }
}

TEST_P(Stfuma, TheSearchIsRefusedWithPendingChangesAndGoesToTheVehicleOfTheKind)
{
    cFumaSatzart = u"M"_s;
    stfuma k;
    ASSERT_TRUE(oeffnenMit(k, QString()));
    eintippen(k.txtBez2, u"geändert"_s, false);
    // Merely entering the search field is enough to be refused while a change is pending. The
    // event loop has to run for the focus change to take effect.
    k.getSuchenFuma->textfeld()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(boxen().join(u" | "_s), u"Sie müssen erst die geänderten Daten speichern !"_s);
    k.Verwerfen();
    // The machine P2 is inserted while the card is already open, so the search must find it in the
    // database and not among rows loaded earlier.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"INSERT INTO {fuma} (\"satzart\", \"fuma_nr\", \"bez1\") VALUES "
                                                "('M', 'P2', 'Presse')"_s))
                    .ok());
    drueckeTaste(&k, Qt::Key_F3);
    EXPECT_EQ(QApplication::focusWidget(), k.getSuchenFuma->textfeld()) << "F3 puts the focus into the search field";
    tippen(k.getSuchenFuma->textfeld(), u"P2"_s);
    QTest::keyClick(k.getSuchenFuma->textfeld(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(gezeigt(k), u"P2/Presse"_s) << "the machine, not the vehicle of that number";
    EXPECT_TRUE(k.getSuchenFuma->text().trimmed().isEmpty()) << "the search text is emptied";
    schliessen(k);
}

// ---- picture, attachment, technical data

TEST_P(Stfuma, PictureAndAttachmentGiveTheirMessagesAndStartTheirPrograms)
{
    cFumaSatzart = u"F"_s;
    const QString bild = folder().folder() + u"/l1.jpg"_s;
    // A real picture file is needed, because the preview is later expected to hold a loaded image.
    ASSERT_TRUE(QImage(8, 6, QImage::Format_RGB32).save(bild, "JPG"));
    const QString protokoll = folder().folder() + u"/argumente.txt"_s;
    const QString betrachter = folder().folder() + u"/betrachter.sh"_s;
    {
        QFile f(betrachter);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s|' \"$@\" > '%1'\n").arg(protokoll).toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Records the addresses the card asks the desktop to open, so no real program is started.
    vz::ui::RecordingDesktop desktop;
    desktop.install();
    QString ordnerGefragt;
    // Notes the folder and filter the card asks for and answers with the picture, as if the user
    // had picked it.
    glSetOeffnenDateiwahl([&](QWidget *, const QString &ordner, const QString &filter, const QString &) {
        ordnerGefragt = ordner + u'#' + filter;
        return bild;
    });
    stfuma k;
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"L1"_s));
    env.set(u"BilderPfad"_s, folder().folder());
    k.bildWaehlen();
    EXPECT_EQ(ordnerGefragt, folder().folder() + u"#Bilder (*.jpg)"_s);
    EXPECT_EQ(k.txtBildpfad->text().trimmed(), bild);
    EXPECT_FALSE(k.imgBild->pixmap().isNull());
    // With no viewer configured the card reports it and starts nothing; the configured case
    // follows.
    env.set(u"BildBetrachter"_s, QString());
    k.bildAnsehen();
    EXPECT_EQ(boxen().back(), u"Kein Bildbetrachter eingetragen!"_s);
    env.set(u"BildBetrachter"_s, betrachter);
    k.bildAnsehen();
    QFile p(protokoll);
    // The viewer runs as a process of its own, so its output is awaited for up to 200 times 20 ms,
    // about four seconds.
    for (int i = 0; i < 200 && !p.exists(); ++i)
        QTest::qWait(20);
    // The shell creates the output file before printf writes to it, so its mere existence does not
    // yet mean that the text is there.
    QTest::qWait(50);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(p.readAll()), bild + u'|') << "the path as the one argument";
    // the attachment: none, a missing file, a file
    k.anlageOeffnen();
    EXPECT_EQ(boxen().back(), u"Sie haben noch keine Datei ausgewählt!"_s);
    glSetOeffnenDateiwahl([](QWidget *, const QString &, const QString &, const QString &) { return u"/fehlt/x.pdf"_s; });
    k.anlageWaehlen();
    k.anlageOeffnen();
    EXPECT_EQ(boxen().back(), u"Die Datei existiert nicht!"_s);
    glSetOeffnenDateiwahl([&](QWidget *, const QString &, const QString &, const QString &) { return bild; });
    k.anlageWaehlen();
    // The earlier messages are still in the list, so the number of boxes is compared instead of
    // expecting none.
    const qsizetype boxenVorher = boxen().size();
    k.anlageOeffnen();
    EXPECT_EQ(boxen().size(), boxenVorher);
    ASSERT_EQ(desktop.urls().size(), 1);
    EXPECT_EQ(desktop.urls().front().toLocalFile(), bild);
    ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(gespeichert("F", "L1", u"anlage"_s).toString().trimmed(), bild);
    // cancelling the dialog empties the path
    glSetOeffnenDateiwahl([](QWidget *, const QString &, const QString &, const QString &) { return QString(); });
    k.bildWaehlen();
    EXPECT_TRUE(k.txtBildpfad->text().trimmed().isEmpty());
    EXPECT_FALSE(k.imgBild->isVisibleTo(&k));
    // Drops the emptied picture path; the attachment saved before it is not affected.
    k.Verwerfen();
    // "Techn.Daten" opens the data of this vehicle with the card's kind
    k.technischeDaten();
    // One opening is recorded: the shared kind first, then the kind and number passed as
    // arguments.
    EXPECT_EQ(technik, QStringList{u"F:F:L1"_s});
    schliessen(k);
}

// ---- technical data

class Stfutd : public Stfuma {};

TEST_P(Stfutd, TheFormOpensOnTheVehiclesRowOrWithoutOneAndSavesOnlyAChosenVehicle)
{
    // Gives each row a value made of its own key, such as "M-L1", so the displayed field tells
    // which row the form has loaded.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {fumateda} SET \"kennzeichen\" = "
                                                "\"satzart\" || '-' || \"fuma_nr\""_s))
                    .ok());
    cFumaSatzart = u"M"_s;
    {
        // The first way of opening, with kind and number as arguments. The block ends the form's
        // life before the second one is opened without them.
        stfutd t(u"M"_s, u"L1"_s);
        ASSERT_TRUE(oeffnen(t));
        EXPECT_EQ(t.windowTitle(), u"Technische Daten"_s);
        EXPECT_EQ(t.labFuma->text(), u"Maschine"_s);
        EXPECT_EQ(t.feld(u"kennzeichen"_s)->text().trimmed(), u"M-L1"_s) << "the machine's row, not the vehicle's";
        EXPECT_TRUE(t.getFuma->text().startsWith(u"L1"_s));
        EXPECT_FALSE(t.geaendert());
        eintippen(t.feld(u"ps"_s), u"120 PS/88"_s);
        ASSERT_TRUE(t.Speichern()) << boxen().join(u" | "_s).toStdString();
        t.Verlassen();
    }
    // Reads a stored field as trimmed text. A missing row, a failed query and an empty field all
    // give an empty string.
    auto wert = [this](const char *art, const char *nr, const char *feld) {
        auto r = programm->query(vz::db::Query(
            u"SELECT \"%1\" FROM {fumateda} WHERE \"satzart\" = ? AND \"fuma_nr\" = ?"_s.arg(QLatin1String(feld)),
            {QString::fromLatin1(art), QString::fromLatin1(nr)}));
        return r && !r->rows.isEmpty() ? r->rows.front().front().toString().trimmed() : QString();
    };
    EXPECT_EQ(wert("M", "L1", "ps"), u"120 PS/88"_s) << "stored exactly as typed";
    EXPECT_TRUE(wert("F", "L1", "ps").isEmpty());
    // from the start mask: no vehicle chosen, saving stores nothing
    cFumaSatzart = u"F"_s;
    stfutd t;
    // Without arguments the form has just the shared kind to go by, which still decides its label.
    ASSERT_TRUE(oeffnen(t));
    EXPECT_EQ(t.labFuma->text(), u"Fahrzeug"_s);
    EXPECT_TRUE(t.getFuma->schluesselLeer());
    interaction().clear();
    EXPECT_FALSE(t.Speichern());
    EXPECT_EQ(boxen(), QStringList{u"Sie haben kein Fahrzeug ausgewählt !"_s});
    // two vehicles changed one after the other are saved together
    for (const char *nr : {"L1", "P2"}) {
        // Setting the key does not load anything; fahrzeugZeigen does that, and together they
        // stand for a choice by the user.
        t.getFuma->setSchluessel(QString::fromLatin1(nr));
        t.fahrzeugZeigen();
        EXPECT_EQ(t.feld(u"kennzeichen"_s)->text().trimmed(), u"F-"_s + QString::fromLatin1(nr));
        eintippen(t.feld(u"baujahr"_s), u"19"_s + QString::fromLatin1(nr));
    }
    // Going on to P2 has not stored what was typed for L1. Both changes are still held by the
    // form, and the single save below writes both.
    EXPECT_TRUE(wert("F", "L1", "baujahr").isEmpty());
    ASSERT_TRUE(t.Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(wert("F", "L1", "baujahr"), u"19L1"_s);
    EXPECT_EQ(wert("F", "P2", "baujahr"), u"19P2"_s);
    // and dropped together by a discard
    for (const char *nr : {"L1", "P2"}) {
        t.getFuma->setSchluessel(QString::fromLatin1(nr));
        t.fahrzeugZeigen();
        eintippen(t.feld(u"baujahr"_s), u"weg"_s);
    }
    // The discard covers the vehicle shown and the one changed before it, so the values of the
    // last save remain for both.
    t.Verwerfen();
    EXPECT_EQ(wert("F", "L1", "baujahr"), u"19L1"_s);
    EXPECT_EQ(wert("F", "P2", "baujahr"), u"19P2"_s);
    // a row whose vehicle has gone is refused
    ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {fuma} WHERE \"fuma_nr\" = 'P2'"_s)).ok());
    // The technical row of P2 still exists, so it can be shown and edited. The save looks for the
    // vehicle itself and refuses when that is missing.
    t.getFuma->setSchluessel(u"P2"_s);
    t.fahrzeugZeigen();
    eintippen(t.feld(u"baujahr"_s), u"1999"_s);
    interaction().clear();
    EXPECT_FALSE(t.Speichern());
    EXPECT_EQ(boxen(), QStringList{u"Sie müssen ein Fahrzeug/ eine Maschine auswählen !"_s});
    // Clears the refused change before the same number is chosen again.
    t.Verwerfen();
    // a vehicle without a row shows empty fields
    ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {fumateda} WHERE \"fuma_nr\" = 'P2'"_s)).ok());
    t.getFuma->setSchluessel(u"P2"_s);
    t.fahrzeugZeigen();
    EXPECT_TRUE(t.feld(u"kennzeichen"_s)->text().trimmed().isEmpty());
    // The field is locked, as there is no row a typed value could be written to.
    EXPECT_FALSE(t.feld(u"kennzeichen"_s)->isEnabled());
    t.Verlassen();
}

// Runs each test above once on SQLite and once on PostgreSQL, with the engine's name in the test
// name.
INSTANTIATE_TEST_SUITE_P(Engines, Stfuma, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);
// A derived fixture forms a suite of its own and needs its own instantiation. The tests written
// for Stfuma are not repeated by it.
INSTANTIATE_TEST_SUITE_P(Engines, Stfutd, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
