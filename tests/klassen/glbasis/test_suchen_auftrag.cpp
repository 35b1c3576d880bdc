// The rules of the order, plan, batch, report, tour and interface lookups, the
// booking search fields, and the vehicle lookups.
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "tests/klassen/suchentest.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;
using vz::kl::suchenfeld;
namespace kl = vz::kl;

namespace {

// Pads a key with blanks on the right to its stored width: k("X1", 20) is X1 and 18 blanks. A
// longer text is not cut.
QString k(const QString &nr, int breite)
{
    return nr.leftJustified(breite, u' ');
}

// Fixture for the lookups below. Tests build a field by class name, put text into it, call klicken
// with a mode and then read the result from the field, the cursors, the recorded list calls
// (aufrufe) and the message boxes (boxen).
class Auftrag : public vz::test::SuchenTest {
protected:
    // The qualified call runs the base class's setText and passes over one that the field's own
    // class may define. No key events arise either, so rules that react to typing need QTest key
    // clicks instead.
    static void getippt(suchenfeld &f, const QString &text) { f.textfeld()->QLineEdit::setText(text); }
};

TEST_P(Auftrag, TypedOrderNumbersGetLeadingZeros)
{
    env.set(u"AuftragsnummerMitVornullen"_s, u"1"_s);
    // The width to fill up to: 123 gets six zeros and becomes 000000123.
    env.set(u"nRauten"_s, 9);
    struct Fall {
        int modus;
        QString getippt, gesucht; // what reaches the look-up
    };
    // Filling counts the whole text and not just the digits: "3 Bäume" has seven characters, so
    // two zeros bring it to nine.
    const QList<Fall> faelle = {
        {1, u"123"_s, u"000000123"_s},
        {1, u"18/0000123"_s, u"18/0000123"_s}, // ten characters: as typed
        {1, u"0"_s, u"0"_s},                   // the number is not above 0
        {1, u"A12"_s, u"A12"_s},
        {2, u"3 Bäume"_s, u"003 Bäume"_s},     // a text search that begins with a digit too
    };
    for (const char *klasse : {"suchenauftragneu", "suchenauftragtext"}) {
        for (const Fall &fall : faelle) {
            SCOPED_TRACE((QString::fromLatin1(klasse) + u' ' + fall.getippt).toStdString());
            antworten(u"toauftawneu"_s, QString());
            suchenfeld *f = feld(QString::fromLatin1(klasse));
            getippt(*f, fall.getippt);
            // Cleared after the field is set up, so that only list calls made by klicken are
            // counted.
            aufrufe.clear();
            f->klicken(fall.modus);
            // Of the texts sought here only 000000123 is an order that is found, so it is taken
            // without a list. For the others the list opens, and its second argument shows the
            // text after filling.
            if (fall.gesucht == u"000000123"_s) {
                EXPECT_TRUE(aufrufe.isEmpty()) << "found directly";
                EXPECT_EQ(f->schluesselText(), k(u"000000123"_s, 20));
            } else {
                ASSERT_EQ(aufrufe.size(), 1);
                EXPECT_EQ(aufrufe.front().argumente.value(1).toString().trimmed(), fall.gesucht);
            }
            delete f;
        }
    }
    // The setting is put back so that the filling does not reach into later lookups.
    env.set(u"AuftragsnummerMitVornullen"_s, u"0"_s);
}

TEST_P(Auftrag, TheOrderLookupsRefusalsInTheirOrder)
{
    struct Fall {
        const char *klasse;
        QString art, rgart;
        bool erledigte;
        QString getippt;
        // The three ways a lookup ends: the order is taken directly, the list opens, or a message
        // refuses a closed order without a list.
        enum { Genommen, Liste, Erledigt } ergebnis;
    };
    const QString neu = u"suchenauftragneu"_s;
    // Neighbouring rows mostly differ in one column, so a failing row points to one rule. The
    // first two differ only in erledigte: the closed order ZU is refused with false and taken with
    // true. The last rows repeat settings with suchenauftragtext, which tests fewer of them.
    const QList<Fall> faelle = {
        {"suchenauftragneu", {}, {}, false, u"ZU"_s, Fall::Erledigt},
        {"suchenauftragneu", {}, {}, true, u"ZU"_s, Fall::Genommen},
        {"suchenauftragneu", {}, u"S"_s, false, u"ZU"_s, Fall::Erledigt}, // closed is tested first
        {"suchenauftragneu", {}, u"S"_s, false, u"DA"_s, Fall::Liste},
        {"suchenauftragneu", {}, u"E"_s, false, u"DA"_s, Fall::Genommen},
        {"suchenauftragneu", {}, u"X"_s, false, u"DA"_s, Fall::Genommen}, // no invoice kind of the table
        {"suchenauftragneu", u"F"_s, {}, false, u"X1"_s, Fall::Liste},
        {"suchenauftragneu", u"F"_s, {}, false, u"FP"_s, Fall::Genommen},
        {"suchenauftragneu", u"D"_s, {}, false, u"BH"_s, Fall::Genommen}, // a yard order is a standing order here
        {"suchenauftragneu", u"E"_s, {}, false, u"DA"_s, Fall::Liste},
        {"suchenauftragneu", u"E"_s, {}, false, u"X1"_s, Fall::Genommen},
        {"suchenauftragneu", u"DE"_s, {}, false, u"EX"_s, Fall::Liste},
        {"suchenauftragneu", u"EX"_s, {}, false, u"EX"_s, Fall::Genommen},
        {"suchenauftragneu", u"EX"_s, {}, false, u"DA"_s, Fall::Liste},
        {"suchenauftragneu", u"X"_s, {}, false, u"EX"_s, Fall::Genommen},
        {"suchenauftragneu", u"DB"_s, {}, false, u"X1"_s, Fall::Genommen}, // passed to the list only
        {"suchenauftragtext", {}, {}, false, u"ZU"_s, Fall::Genommen},      // no closed test
        {"suchenauftragtext", {}, u"B"_s, false, u"X1"_s, Fall::Genommen},  // B is not tested
        {"suchenauftragtext", {}, u"S"_s, false, u"DA"_s, Fall::Liste},
        {"suchenauftragtext", u"EX"_s, {}, false, u"DA"_s, Fall::Genommen}, // EX is unknown here
        {"suchenauftragtext", u"D"_s, {}, false, u"X1"_s, Fall::Liste},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE((QString::fromLatin1(fall.klasse) + u' ' + fall.art + u'/' + fall.rgart + u' ' + fall.getippt)
                         .toStdString());
        antworten(u"toauftawneu"_s, QString());
        suchenfeld *f = feld(QString::fromLatin1(fall.klasse));
        f->setEigenschaft(u"art"_s, fall.art);
        f->setEigenschaft(u"rgart"_s, fall.rgart);
        f->setEigenschaft(u"ErledigteAnzeigen"_s, fall.erledigte);
        getippt(*f, fall.getippt);
        aufrufe.clear();
        // Boxes add up over the loop, so the check compares with the count before this click.
        const qsizetype boxenVorher = boxen().size();
        // The return value does not tell whether an order was found; that has to be read from the
        // key, the list calls and the boxes.
        EXPECT_TRUE(f->klicken(1)) << "true in every case";
        switch (fall.ergebnis) {
        case Fall::Genommen:
            EXPECT_TRUE(aufrufe.isEmpty());
            EXPECT_EQ(f->schluesselText(), k(fall.getippt, 20));
            // Taking an order also leaves the auftkopf cursor on its record, not just the number
            // in the field.
            EXPECT_EQ(cursor(u"auftkopf"_s)->value(u"auft_nr"_s).toString().trimmed(), fall.getippt);
            break;
        case Fall::Liste:
            ASSERT_EQ(aufrufe.size(), 1);
            // The list gets the mode, the text as typed and then all three filters, so it can
            // apply the same restrictions as the direct lookup.
            EXPECT_EQ(aufrufe.front().argumente,
                      (QVariantList{1, fall.getippt, fall.art, fall.rgart, fall.erledigte}));
            // The list was answered without a choice, so the refused number must not stay in the
            // field.
            EXPECT_TRUE(f->text().trimmed().isEmpty());
            break;
        case Fall::Erledigt:
            EXPECT_TRUE(aufrufe.isEmpty()) << "no list for a closed order";
            ASSERT_EQ(boxen().size(), boxenVorher + 1);
            EXPECT_EQ(boxen().back(), u"Dieser Auftrag ist bereits als erledigt gekennzeichnet!"_s);
            EXPECT_TRUE(f->text().trimmed().isEmpty());
            break;
        }
        // However the lookup ended, no chosen key may stay behind in the shared answer.
        EXPECT_TRUE(toAwKey().isEmpty());
        delete f;
    }
}

TEST_P(Auftrag, TheOrderNumberFieldItself)
{
    antworten(u"toauftawneu"_s, QString());
    suchenfeld *f = feld(u"suchenauftragneu"_s);
    // Without a separate key field this is null here, so code that handles lookups in general
    // should read schluesselText() and not go through schluesselfeld().
    EXPECT_EQ(f->schluesselfeld(), nullptr) << "the key stands in the visible box";
    EXPECT_EQ(f->textfeld()->objectName(), u"getAuft_Nr"_s);
    EXPECT_EQ(f->knopf()->objectName(), u"butSuchenAuftrag"_s);
    // typed letters become upper case
    f->textfeld()->setFocus(Qt::TabFocusReason);
    // Real key clicks are needed because the change to upper case happens on typing; getippt would
    // pass it by.
    QTest::keyClicks(f->textfeld(), u"x1"_s);
    EXPECT_EQ(f->text(), u"X1"_s);
    EXPECT_FALSE(f->eigenschaft(u"nTaste"_s).toBool());
    kl::keyboard(QKeyCombination(Qt::Key_Return));
    // The queued Enter reaches the field only here. nTaste is false before this run, true after
    // it, and false again once the button is clicked.
    kl::tastenpufferAbarbeiten();
    EXPECT_TRUE(f->eigenschaft(u"nTaste"_s).toBool()) << "Enter on a text";
    // the button: mode 3 with a number, and a cancelled list empties even then
    QTest::mouseClick(f->knopf(), Qt::LeftButton);
    EXPECT_EQ(aufrufe.back().argumente.value(0).toInt(), 3);
    EXPECT_FALSE(f->eigenschaft(u"nTaste"_s).toBool());
    EXPECT_TRUE(f->text().trimmed().isEmpty());
    // the bound number: the field holds what the box holds
    vz::db::Cursor *s = satz();
    // With the box bound to a record field, a lookup has to write through to the record: after X2
    // is taken, satz.schluessel holds X2 as well.
    f->textfeld()->setControlSource(u"satz.schluessel"_s);
    getippt(*f, u"X2"_s);
    f->klicken(1);
    EXPECT_EQ(s->value(u"schluessel"_s).toString().trimmed(), u"X2"_s);
    // an order number stored in lower case goes into the order field's key in upper case
    suchenfeld *text = feld(u"suchenauftragtext"_s);
    getippt(*text, u"kl1"_s);
    text->klicken(1);
    EXPECT_EQ(text->schluesselText().trimmed(), u"KL1"_s);
    // Key and caption differ in case: the key is KL1, while the caption shows the number as
    // stored, kl1.
    EXPECT_EQ(text->text(), u"kl1                  Klein"_s);
}

TEST_P(Auftrag, PlansBatchesReportsToursAndInterfaces)
{
    // a plan's contact number
    suchenfeld *plan = feld(u"suchenplanung"_s);
    getippt(*plan, u"12"_s);
    EXPECT_TRUE(plan->klicken(1));
    // This key is a number, so it is compared as one; the caption sets it right-aligned in six
    // places, four blanks before 12.
    EXPECT_EQ(plan->schluessel().toDouble(), 12.0);
    EXPECT_TRUE(plan->text().startsWith(u"    12 "_s));
    EXPECT_TRUE(plan->textfeld()->toolTip().isEmpty());
    // a batch name that matches nothing stays as typed
    antworten(u"toStapkoaw"_s, QString());
    suchenfeld *stapel = feld(u"suchenstapko"_s);
    getippt(*stapel, u"UNBEKANNT"_s);
    EXPECT_TRUE(stapel->klicken(1));
    EXPECT_EQ(stapel->text(), u"UNBEKANNT"_s);
    // a report number alone goes to the list
    antworten(u"toRepoaw"_s, QString());
    suchenfeld *repo = feld(u"suchenrepo"_s);
    getippt(*repo, u"000001"_s);
    aufrufe.clear();
    // Unlike the order lookups, this one answers false when the list opens and nothing is chosen.
    EXPECT_FALSE(repo->klicken(1));
    ASSERT_EQ(aufrufe.size(), 1);
    // an interface definition: Enter on a filled field does nothing, on an empty one lists the kind
    antworten(u"toImexaw"_s, QString());
    suchenfeld *imex = feld(u"suchenimex"_s);
    imex->setEigenschaft(u"typ"_s, u"A"_s);
    getippt(*imex, u"X1"_s);
    aufrufe.clear();
    // True here means only that Enter was accepted: no list call is made for the filled field.
    EXPECT_TRUE(imex->klicken(1));
    EXPECT_TRUE(aufrufe.isEmpty());
    getippt(*imex, QString());
    imex->klicken(1);
    ASSERT_EQ(aufrufe.size(), 1);
    EXPECT_EQ(aufrufe.front().argumente, (QVariantList{1, QString(), u"A"_s}));
}

TEST_P(Auftrag, TheBookingSearchMakesTheChosenBookingTheFormsOwn)
{
    // The booking lists take their start date from this field of the host form; it comes back as
    // the third argument of both calls below.
    host->getSuchenVonDatum->setWert(QDate(2024, 2, 1));
    suchenfeld *pers = feld(u"suchenauftpers"_s);
    EXPECT_EQ(pers->textfeld()->toolTip(),
              u"Nummer+<ENTER> = Suchen nach Buchungen mit Personalnummer,   Text+<STRG+ENTER> = Suchen nach Name "
              u"und Auftragstext"_s);
    // An order is set beforehand so that the check after the lookup can show that the search
    // restores it.
    cursor(u"auftpers"_s)->setOrder(u"auftpers_2"_s).ok();
    // several bookings chosen: the first is taken
    antworten(u"toauftpersaw"_s, k(u"X1"_s, 20) + u"     1"_s + k(u"P1"_s, 10) + u"     1"_s + k(u"X9"_s, 42));
    // The answer above holds two entries of 42 characters each (20 + 6 + 10 + 6). The first names
    // order X1 and person P1, the second X9, and only the first may be used.
    getippt(*pers, u"p1"_s);
    pers->klicken(1);
    EXPECT_EQ(aufrufe.back().argumente, (QVariantList{1, u"p1"_s, QDate(2024, 2, 1), true, true}));
    EXPECT_EQ(cursor(u"auftpers"_s)->value(u"pers_nr"_s).toString().trimmed(), u"P1"_s);
    EXPECT_EQ(cursor(u"auftpers"_s)->order(), u"auftpers_2"_s) << "set back to its order";
    // The host form refills its cursors exactly once for a chosen booking.
    EXPECT_EQ(host->cursorFuellen, 1);
    // the vehicle search passes its kind; Enter is not swallowed
    suchenfeld *fuma = feld(u"suchenauftfuma"_s);
    fuma->setEigenschaft(u"satzart"_s, u"M"_s);
    antworten(u"toauftfumaaw"_s, k(u"X1"_s, 20) + u"     2"_s);
    auto *danach = new QLineEdit(host.get());
    danach->show();
    // Gives the focus a known place to go: if the lookup kept Enter to itself, danach would not
    // have the focus at the end. It must be shown, since a hidden widget cannot take focus.
    QWidget::setTabOrder(fuma->textfeld(), danach);
    fuma->textfeld()->setFocus(Qt::TabFocusReason);
    kl::keyboard(QKeyCombination(Qt::Key_Return));
    kl::tastenpufferAbarbeiten();
    EXPECT_EQ(aufrufe.back().argumente, (QVariantList{1, QString(), QDate(2024, 2, 1), u"M"_s, true}));
    // The answer is the order number in 20 places and the booking number in six, so the cursor
    // must stand on number 2.
    EXPECT_EQ(cursor(u"auftdisp"_s)->value(u"disp_nr"_s).toInt(), 2);
    EXPECT_TRUE(danach->hasFocus());
    // the button: left mode 3, right mode 4, both with the text
    QTest::mouseClick(fuma->knopf(), Qt::RightButton);
    EXPECT_EQ(aufrufe.back().argumente.value(0).toInt(), 4);
}

// ---- vehicles and machines

TEST_P(Auftrag, VehicleNumbersAreTriedByKind)
{
    struct Fall {
        QString satzart, getippt;
        QString art, nummer; // "" = the list opens
    };
    // Kind A tries vehicle, machine and inventory, while a single kind looks only among its own.
    // X1 exists as vehicle and as machine: A yields the vehicle, M the machine.
    const QList<Fall> faelle = {
        {u"A"_s, u"X1"_s, u"F"_s, u"X1"_s}, // vehicle before machine
        {u"A"_s, u"x1"_s, u"F"_s, u"X1"_s}, // upper case
        {u"A"_s, u"M5"_s, u"M"_s, u"M5"_s},
        {u"A"_s, u"I9"_s, u"I"_s, u"I9"_s}, // inventory too, though the list would not show it
        {u"M"_s, u"X1"_s, u"M"_s, u"X1"_s},
        {u"M"_s, u"X2"_s, {}, {}},          // a vehicle number is no machine
        {u"I"_s, u"M5"_s, {}, {}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE((fall.satzart + u' ' + fall.getippt).toStdString());
        antworten(u"tofumaaw"_s, QString());
        suchenfeld *f = feld(u"suchenfuma"_s);
        f->setEigenschaft(u"satzart"_s, fall.satzart);
        getippt(*f, fall.getippt);
        aufrufe.clear();
        // Here the return value does tell the outcome: true if a number was taken, false if the
        // list opened without a choice.
        EXPECT_EQ(f->klicken(1), !fall.nummer.isEmpty());
        if (fall.nummer.isEmpty()) {
            ASSERT_EQ(aufrufe.size(), 1);
            // This list has a flag in front, so the mode is the second argument and not the first
            // as with the order lists.
            EXPECT_EQ(aufrufe.front().argumente, (QVariantList{false, 1, fall.satzart, fall.getippt}));
        } else {
            // The same number can occur under several kinds, so the kind has to be stored together
            // with the number to name one record.
            EXPECT_EQ(f->artfeld()->wert().toString(), fall.art);
            EXPECT_EQ(f->schluesselText(), k(fall.nummer, 20));
        }
        delete f;
    }
}

TEST_P(Auftrag, AVehiclePairCopiesTheKindAndTheTipFollowsRefresh)
{
    suchenfeld *von = feld(u"suchenfuma"_s, u"getVonWasDenn"_s);
    suchenfeld *bis = feld(u"suchenfuma"_s, u"getBisWasDenn"_s);
    getippt(*von, u"M5"_s);
    // One lookup in the from-field also fills the to-field: its satzart property becomes M and its
    // key M5.
    EXPECT_TRUE(von->klicken(1));
    EXPECT_EQ(von->textfeld()->toolTip(), u"Nummer+<ENTER> = Suchen nach Nummer,   Text+<STRG+ENTER> = Suchen nach "
                                          u"Bezeichnung"_s)
        << "klicken alone leaves the tool tip";
    EXPECT_EQ(bis->eigenschaftText(u"satzart"_s), u"M"_s);
    EXPECT_EQ(bis->schluesselText().trimmed(), u"M5"_s);
    // The text is emptied so that the caption checked next can only come from Refresh, built from
    // the key and the kind.
    bis->setText(QString());
    bis->Refresh();
    EXPECT_EQ(bis->text(), k(u"M5"_s, 20) + u" Walze"_s) << "the to-field takes its kind from its property";
    EXPECT_EQ(bis->textfeld()->toolTip(), bis->text());
    // a number whose kind box holds another kind shows as missing
    von->artfeld()->setWert(u"I"_s);
    von->Refresh();
    EXPECT_EQ(von->text(), u"Fehlt !!!"_s);
    // emptying the text blanks the number and keeps the kind
    von->textfeld()->setFocus(Qt::TabFocusReason);
    // Select all and Delete are sent as real keys, as this rule concerns the user emptying the
    // text.
    QTest::keyClick(von->textfeld(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(von->textfeld(), Qt::Key_Delete);
    EXPECT_TRUE(von->schluesselLeer());
    EXPECT_EQ(von->artfeld()->wert().toString(), u"I"_s);
}

TEST_P(Auftrag, GroupsRatesTeamsAndMaintenanceKinds)
{
    // a group of the lookup's kind; typed lower case, stored upper case
    antworten(u"tofmgpaw"_s, QString());
    suchenfeld *g = feld(u"suchenfmgp"_s);
    g->setEigenschaft(u"satzart"_s, u"M"_s);
    getippt(*g, u"X1"_s);
    // The kind limits the direct lookup: X1 is a group of another kind, so the list opens and,
    // left without a choice, gives false.
    EXPECT_FALSE(g->klicken(1)) << "a vehicle group is no machine group";
    EXPECT_EQ(aufrufe.back().argumente, (QVariantList{1, u"X1"_s, u"M"_s}));
    getippt(*g, u"bag"_s);
    EXPECT_TRUE(g->klicken(1));
    EXPECT_EQ(g->schluesselText().trimmed(), u"BAG"_s);
    EXPECT_EQ(g->artfeld()->wert().toString(), u"M"_s);
    g->Refresh();
    EXPECT_EQ(g->text(), u"BAG       Bagger"_s) << "the number of ten, then the name";
    // the rate-set picker moves the form's rate sets
    const int refreshs = host->refreshs;
    // The answer is made up of the kind F, a blank number of 20 places and the date 20240101. The
    // check on fuma_nr below confirms that the cursor ends on a rate set with a blank number.
    antworten(u"tofumavesaaw"_s, u"F"_s + k(QString(), 20) + u"20240101"_s);
    suchenfeld *v = feld(u"suchenfumavesa"_s);
    getippt(*v, u"STANDARD"_s);
    EXPECT_TRUE(v->klicken(1));
    // The list opens even with STANDARD typed in; the kind passed to it is A, as none was set on
    // the field.
    EXPECT_EQ(aufrufe.back().argumente, (QVariantList{false, 1, u"A"_s, u"STANDARD"_s}));
    // A chosen rate set refreshes the host form once, so that the form shows the set the cursor
    // has moved to.
    EXPECT_EQ(host->refreshs, refreshs + 1);
    EXPECT_TRUE(cursor(u"fumavesa"_s)->value(u"fuma_nr"_s).toString().trimmed().isEmpty());
    // maintenance kinds: a single choice
    antworten(u"towartawneu"_s, QString());
    suchenfeld *w = feld(u"suchenwart"_s);
    w->klicken(4);
    // An empty key goes to the list as ten blanks, its full width, and the false at the end asks
    // for a single choice.
    EXPECT_EQ(aufrufe.back().argumente, (QVariantList{4, k(QString(), 10), false}));
}

// Each test above runs once per engine, so every expectation has to hold on SQLite and PostgreSQL
// alike, including blank padding and upper case. engineName supplies the suffix that tells the
// runs apart.
INSTANTIATE_TEST_SUITE_P(Engines, Auftrag, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
