// The rules of the lookups of offices, cost centres, budget posts and ledger
// accounts, of activities, service items, banks and text-block groups, and of
// objects, streets and districts.
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/projekt/projektlabels.h"
#include "tests/klassen/suchentest.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;
using vz::kl::suchenfeld;
namespace kl = vz::kl;

namespace {

// Fills a number up with blanks to the fixed column width: k("U1", 20) is U1 and 18 blanks. A
// longer text comes back uncut, because leftJustified does not truncate by default.
QString k(const QString &nr, int breite)
{
    return nr.leftJustified(breite, u' ');
}

class Organisation : public vz::test::SuchenTest {
protected:
    // The qualified call runs QLineEdit's own setText, past any setText of the text field's class,
    // and stands for typing without key events. Text given through the lookup's own setText counts
    // as unchanged instead.
    static void getippt(suchenfeld &f, const QString &text) { f.textfeld()->QLineEdit::setText(text); }
};

// klicken(1) stands for Enter. A typed number that satisfies the restriction is taken as the key
// and no list opens; otherwise the selection form is called. That form answers with nothing here,
// so the return value tells the two ways apart.
TEST_P(Organisation, ACostCentreIsTakenDirectlyOnlyWithinTheBudgetPostOrOffice)
{
    struct Fall {
        QString uhst, abam, getippt;
        bool direkt;
    };
    // By these expectations X1 belongs to budget post U1 and office A1, while X2 belongs to U1 but
    // not to A1. The last case shows the precedence: X2 fails for the office alone, yet is taken
    // as soon as U1 is set as well.
    const QList<Fall> faelle = {
        {QString(), QString(), u"K3"_s, true},
        {k(u"U1"_s, 20), QString(), u"X1"_s, true},
        {k(u"U1"_s, 20), QString(), u"K3"_s, false}, // another budget post
        {u"U1"_s, QString(), u"X1"_s, false},        // compared exactly, trailing blanks included
        {QString(), k(u"A1"_s, 10), u"X1"_s, true},
        {QString(), k(u"A1"_s, 10), u"X2"_s, false},
        {k(u"U1"_s, 20), k(u"A1"_s, 10), u"X2"_s, true}, // with both, the budget post alone
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE((fall.uhst + u'|' + fall.abam + u'|' + fall.getippt).toStdString());
        antworten(u"tokostawneu"_s, QString());
        // Built as for a form that replaces Init, so the Kost setting cannot switch the field off;
        // the next test shows that rule.
        suchenfeld *f = feld(u"suchenkost"_s, {}, false);
        f->setEigenschaft(u"uhst_nr"_s, fall.uhst);
        f->setEigenschaft(u"abam_nr"_s, fall.abam);
        getippt(*f, fall.getippt);
        aufrufe.clear();
        EXPECT_EQ(f->klicken(1), fall.direkt);
        if (!fall.direkt) {
            ASSERT_EQ(aufrufe.size(), 1);
            EXPECT_EQ(aufrufe.front().argumente, (QVariantList{1, fall.getippt, false, fall.uhst, fall.abam}));
        }
        delete f;
    }
    // the selection form's choice is taken without the restriction
    antworten(u"tokostawneu"_s, u"K3"_s);
    // K3 failed under budget post U1 in the table above, so its arrival here can only come from
    // the selection form.
    suchenfeld *f = feld(u"suchenkost"_s, {}, false);
    f->setEigenschaft(u"uhst_nr"_s, k(u"U1"_s, 20));
    getippt(*f, u"zz"_s);
    EXPECT_TRUE(f->klicken(2));
    EXPECT_EQ(f->schluesselText().trimmed(), u"K3"_s);
}

TEST_P(Organisation, TheCostCentreSettingSwitchesTheLookupOnAndOff)
{
    struct Fall {
        QString kost;
        bool an; // enabled afterwards (designed: enabled)
    };
    // Of the four values, 2 and 3 leave the field enabled. The setting has to stand before feld()
    // builds the field, as it is applied then.
    for (const Fall &fall : {Fall{u"0"_s, false}, Fall{u"1"_s, false}, Fall{u"2"_s, true}, Fall{u"3"_s, true}}) {
        SCOPED_TRACE(fall.kost.toStdString());
        env.set(u"Kost"_s, fall.kost);
        suchenfeld *f = feld(u"suchenkost"_s);
        EXPECT_EQ(f->textfeld()->isEnabled(), fall.an);
        EXPECT_TRUE(f->schluesselfeld()->isHidden());
        delete f;
    }
    // With 0 an ordinary field would come up disabled, so the enabled fields below prove the two
    // exceptions.
    env.set(u"Kost"_s, u"0"_s);
    // the report program leaves it as designed; so does a form that replaces Init
    cExeReport = u"VR_REPORT"_s;
    // The global program name counts while the field is built. It is cleared right after, so that
    // the next field is built as in the normal program.
    suchenfeld *bericht = feld(u"suchenkost"_s);
    cExeReport.clear();
    EXPECT_TRUE(bericht->textfeld()->isEnabled());
    EXPECT_TRUE(feld(u"suchenkost"_s, {}, false)->textfeld()->isEnabled());
}

// The letters in typ form a chain of kinds, and either a direct hit or the list call shows how it
// ended. Under UB both B7 and U7 are found. Under B alone, U7 is found with AlteHHST 1, but opens
// the list with AlteHHST 0.
TEST_P(Organisation, BudgetPostsResolveTheirKindsInOrder)
{
    struct Fall {
        QString typ, alte, alle, getippt;
        QString schluessel; // "" = the list opens
    };
    const QList<Fall> faelle = {
        {u"E"_s, u"1"_s, u"0"_s, u"X1"_s, u"X1"_s},
        {u"U"_s, u"1"_s, u"0"_s, u"X1"_s, QString()},
        {u"UB"_s, u"1"_s, u"0"_s, u"B7"_s, u"B7"_s}, // found by the last letter
        {u"UB"_s, u"1"_s, u"0"_s, u"U7"_s, u"U7"_s},
        {u"B"_s, u"1"_s, u"0"_s, u"U7"_s, u"U7"_s},  // the old expense post under AlteHHST
        {u"B"_s, u"0"_s, u"0"_s, u"U7"_s, QString()},
        {u"A"_s, u"1"_s, u"0"_s, u"X1"_s, u"X1"_s},
        {u"E"_s, u"1"_s, u"1"_s, u"X1"_s, QString()}, // every typed post opens the list
        {u"E"_s, u"1"_s, u"0"_s, u"X"_s, QString()},  // only the beginning of a number
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE((fall.typ + u' ' + fall.alte + fall.alle + u' ' + fall.getippt).toStdString());
        env.set(u"AlteHHST"_s, fall.alte);
        env.set(u"AlleUnterabschnitte"_s, fall.alle);
        antworten(u"tohhstaw"_s, QString());
        suchenfeld *f = feld(u"suchenhhst"_s);
        f->setEigenschaft(u"typ"_s, fall.typ);
        getippt(*f, fall.getippt);
        aufrufe.clear();
        f->klicken(1);
        if (fall.schluessel.isEmpty()) {
            ASSERT_EQ(aufrufe.size(), 1);
            EXPECT_EQ(aufrufe.front().argumente, (QVariantList{1, fall.getippt, fall.typ, QString()}));
        } else {
            EXPECT_TRUE(aufrufe.isEmpty());
            EXPECT_EQ(f->schluesselText(), k(fall.schluessel, 20)) << "the number without its kind";
            f->Refresh();
            EXPECT_TRUE(f->text().startsWith(fall.schluessel)) << "Refresh resolves the same chain";
        }
        delete f;
    }
    // Refresh of an old expense post without the old-style fallback: missing
    env.set(u"AlteHHST"_s, u"0"_s);
    env.set(u"AlleUnterabschnitte"_s, u"0"_s);
    suchenfeld *f = feld(u"suchenhhst"_s);
    f->setEigenschaft(u"typ"_s, u"B"_s);
    f->setSchluessel(u"U7"_s);
    f->Refresh();
    EXPECT_EQ(f->text(), u"Fehlt !!!"_s);
    // the list's 21 characters: the number goes to the key box, the kind decides the seek
    suchenfeld *von = feld(u"suchenhhst"_s, u"getVonWasDenn"_s);
    suchenfeld *bis = feld(u"suchenhhst"_s, u"getBisWasDenn"_s);
    von->setEigenschaft(u"typ"_s, u"UB"_s);
    // The answer is 20 characters of number and one of kind. Characters 1 to 20 become the key,
    // and the 21st, B, picks the kind under which the record is sought.
    antworten(u"tohhstaw"_s, k(u"B7"_s, 20) + u"B"_s);
    getippt(*von, u"Bau"_s);
    EXPECT_TRUE(von->klicken(2));
    EXPECT_EQ(von->schluesselText(), k(u"B7"_s, 20));
    EXPECT_EQ(bis->schluesselText(), k(u"B7"_s, 20)) << "the to-field gets the 20-character number";
}

// Button and form talk through two settings: MaskeModalStarten is 1 while the form runs and 0
// again afterwards, and ToAwKey carries the new number back and must be empty once the button has
// used it.
TEST_P(Organisation, TheNewButtonsOpenTheirMasterFormModal)
{
    struct Fall {
        const char *klasse, *form;
        QString neu;
    };
    for (const Fall &fall : {Fall{"suchensako", "stsako", u"X2"_s}, Fall{"suchenobjeeinzeln", "stobje", u"X2"_s},
                             Fall{"suchenaart", "staartue", u"X2"_s}, Fall{"suchenobje", "stobje", u"X2"_s}}) {
        SCOPED_TRACE(fall.klasse);
        QString modalWaehrend;
        QString antwort = fall.neu;
        // The lambda plays the master form. It reads the modal setting from within, since that is
        // back at 0 when the click returns, and it takes antwort by reference so that the second
        // click can answer nothing.
        kl::formAnmelden(QString::fromLatin1(fall.form), [&](const QVariantList &a) {
            EXPECT_TRUE(a.isEmpty());
            modalWaehrend = env.text(u"MaskeModalStarten"_s);
            env.set(u"ToAwKey"_s, antwort);
        });
        suchenfeld *f = feld(QString::fromLatin1(fall.klasse));
        f->setEigenschaft(u"MitNeu"_s, true);
        ASSERT_NE(f->neuKnopf(), nullptr);
        EXPECT_FALSE(f->neuKnopf()->isHidden());
        QTest::mouseClick(f->neuKnopf(), Qt::LeftButton);
        EXPECT_EQ(modalWaehrend, u"1"_s);
        EXPECT_EQ(env.text(u"MaskeModalStarten"_s), u"0"_s);
        EXPECT_TRUE(f->text().startsWith(u"X2"_s)) << "the new record shows";
        EXPECT_TRUE(toAwKey().isEmpty());
        // closed without saving: the field stays as it was
        antwort.clear();
        QTest::mouseClick(f->neuKnopf(), Qt::LeftButton);
        EXPECT_TRUE(f->text().startsWith(u"X2"_s));
        // An empty function takes the lambda's place before the round ends, because the lambda
        // holds references to modalWaehrend and antwort, which die with the loop body.
        kl::formAnmelden(QString::fromLatin1(fall.form), {});
        delete f;
    }
}

TEST_P(Organisation, TheOfficeListIsCalledWithItsFilters)
{
    antworten(u"stabamue"_s, QString());
    suchenfeld *f = feld(u"suchenabam"_s);
    // An empty field passes no mode and no text, just true. With text, the mode and the text
    // follow. A right click (mode 4) sends an empty text even though zz stands in the field.
    f->klicken(1);
    EXPECT_EQ(aufrufe.back().argumente, (QVariantList{true})) << "no text: the list on its default filter";
    getippt(*f, u"Bau"_s);
    f->klicken(2);
    EXPECT_EQ(aufrufe.back().argumente, (QVariantList{true, 2, u"Bau"_s}));
    // The answer is two ten-character office numbers in a row; the field keeps the first and drops
    // X2.
    antworten(u"stabamue"_s, u"X1        X2        "_s);
    getippt(*f, u"zz"_s);
    f->klicken(4);
    EXPECT_EQ(aufrufe.back().argumente, (QVariantList{true, 4, QString()}));
    EXPECT_EQ(f->schluesselText().trimmed(), u"X1"_s) << "of several offices chosen, the first";
}

// ---- activities, service items, banks, text-block groups

TEST_P(Organisation, ActivityNumbersGetTheirLeadingZerosOnEnterAndTab)
{
    // Three digits are wanted: 7 is filled up to 007, 12345 is cut to its last three, 345, and
    // blanks around a 7 do not count.
    env.set(u"VornullenAart"_s, u"3"_s);
    struct Fall {
        QString getippt, gesucht;
    };
    antworten(u"toaartaw"_s, QString());
    for (const Fall &fall : {Fall{u"7"_s, u"007"_s}, Fall{u"12345"_s, u"345"_s}, Fall{u" 7 "_s, u"007"_s}}) {
        SCOPED_TRACE(fall.getippt.toStdString());
        suchenfeld *f = feld(u"suchenaart"_s);
        f->textfeld()->setFocus(Qt::TabFocusReason);
        getippt(*f, fall.getippt);
        aufrufe.clear();
        kl::keyboard(QKeyCombination(Qt::Key_Return));
        kl::tastenpufferAbarbeiten();
        // 007 exists and is taken directly. 345 does not, so the list opens and its argument shows
        // what was sought.
        if (fall.gesucht == u"007"_s) {
            EXPECT_TRUE(aufrufe.isEmpty());
            // The caption is the number padded to ten characters, one more blank and the name.
            EXPECT_EQ(f->text(), u"007        Sieben"_s);
        } else {
            ASSERT_EQ(aufrufe.size(), 1);
            EXPECT_EQ(aufrufe.front().argumente.value(1).toString(), fall.gesucht);
        }
        delete f;
    }
    // Tab in a field that is not mandatory: the zeros, then the lookup as by Enter
    suchenfeld *f = feld(u"suchenaart"_s);
    // A second stop in the tab order, shown because Qt skips hidden widgets. It must end up with
    // the focus, which proves that the lookup did not swallow the Tab.
    auto *danach = new QLineEdit(host.get());
    danach->show();
    QWidget::setTabOrder(f->textfeld(), danach);
    f->textfeld()->setFocus(Qt::TabFocusReason);
    getippt(*f, u"7"_s);
    aufrufe.clear();
    kl::keyboard(QKeyCombination(Qt::Key_Tab));
    kl::tastenpufferAbarbeiten();
    EXPECT_EQ(f->text(), u"007        Sieben"_s);
    EXPECT_EQ(f->schluesselText().trimmed(), u"007"_s);
    EXPECT_TRUE(aufrufe.isEmpty()) << "taken directly";
    EXPECT_TRUE(danach->hasFocus());
    env.set(u"VornullenAart"_s, u"0"_s);
}

TEST_P(Organisation, ADeactivatedActivityComesOnlyThroughTheList)
{
    for (const bool deaktiv : {true, false}) {
        SCOPED_TRACE(deaktiv);
        antworten(u"toaartaw"_s, u"D1"_s);
        suchenfeld *f = feld(u"suchenaart"_s);
        f->setEigenschaft(u"deaktiv"_s, deaktiv);
        getippt(*f, u"D1"_s);
        aufrufe.clear();
        EXPECT_TRUE(f->klicken(1));
        ASSERT_EQ(aufrufe.size(), 1) << "never a direct hit";
        EXPECT_EQ(aufrufe.front().argumente, (QVariantList{1, u"D1"_s, deaktiv}));
        EXPECT_EQ(f->schluesselText().trimmed(), u"D1"_s) << "the list's choice is taken as it is";
        delete f;
    }
}

TEST_P(Organisation, ServiceItemsAreSoughtWithTheirKind)
{
    struct Fall {
        QString lv, getippt;
        bool direkt;
    };
    antworten(u"tokarbaw"_s, QString());
    // F finds X1 but not X2, while a small l finds X2, so the two items differ in kind. ALLE lifts
    // the restriction, and alle is accepted like it.
    for (const Fall &fall : {Fall{u"ALLE"_s, u"X2"_s, true}, Fall{u"alle"_s, u"X1"_s, true},
                             Fall{u"F"_s, u"X1"_s, true}, Fall{u"F"_s, u"X2"_s, false}, Fall{u"l"_s, u"X2"_s, true}}) {
        SCOPED_TRACE((fall.lv + u' ' + fall.getippt).toStdString());
        suchenfeld *f = feld(u"suchenkarb"_s);
        f->setEigenschaft(u"lv"_s, fall.lv);
        getippt(*f, fall.getippt);
        aufrufe.clear();
        // Even a cancelled list gives true here, so the call log and the key have to tell the
        // cases apart.
        EXPECT_TRUE(f->klicken(1)) << "true in every case";
        EXPECT_EQ(aufrufe.isEmpty(), fall.direkt);
        EXPECT_EQ(f->schluesselText().trimmed(), fall.direkt ? fall.getippt : QString());
        if (fall.direkt) {
            f->Refresh();
            EXPECT_TRUE(f->text().startsWith(fall.getippt)) << "Refresh with the same tag rule";
        }
        delete f;
    }
}

TEST_P(Organisation, BankCodesAndTheFallbackToTheLowestId)
{
    antworten(u"tobankaw"_s, QString());
    suchenfeld *f = feld(u"suchenbank"_s);
    auto *id = f->zweitesSchluesselfeld();
    EXPECT_TRUE(f->textfeld()->toolTip().isEmpty()) << "no tool tips";
    getippt(*f, u"87654321"_s);
    // A bank is keyed by code and id. The lowest id stored for 87654321 is 3, as the Refresh
    // further down shows, and a typed code is sought with id 1, so the list opens.
    EXPECT_TRUE(f->klicken(1));
    EXPECT_EQ(aufrufe.size(), 1) << "a code without an id 1 is not found directly";
    // Refresh: the pair, else the same code with the lowest id, else the text stays
    f->setSchluessel(12345678);
    id->setWert(2);
    f->Refresh();
    EXPECT_EQ(f->text(), u"12345678 Sparkasse Filiale"_s);
    // 12345678 has no id 9, so Refresh goes to the lowest one, 1, and writes it back. For 87654321
    // with id 4 the same rule gives 3.
    id->setWert(9);
    f->Refresh();
    EXPECT_EQ(f->text(), u"12345678 Sparkasse"_s);
    EXPECT_EQ(id->wert().toDouble(), 1.0) << "the lowest id replaces the stored one";
    f->setSchluessel(87654321);
    id->setWert(4);
    f->Refresh();
    EXPECT_EQ(f->text(), u"87654321 Volksbank"_s);
    EXPECT_EQ(id->wert().toDouble(), 3.0);
    f->setSchluessel(11111111);
    f->Refresh();
    EXPECT_EQ(f->text(), u"87654321 Volksbank"_s) << "an unknown code leaves the text";
    // emptying the text sets both numbers to 0
    f->textfeld()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f->textfeld(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f->textfeld(), Qt::Key_Delete);
    EXPECT_EQ(f->schluessel().toDouble(), 0.0);
    EXPECT_EQ(id->wert().toDouble(), 0.0);
    // typed letters are no bank code: not found, no error
    getippt(*f, u"O'Brien%"_s);
    const qsizetype vorher = boxen().size();
    f->klicken(1);
    EXPECT_EQ(boxen().size(), vorher);
}

TEST_P(Organisation, AGroupFieldShowingItsGroupListsByNumber)
{
    antworten(u"totebagrupaw"_s, QString());
    suchenfeld *f = feld(u"suchentebagrup"_s);
    getippt(*f, u"X1"_s);
    f->klicken(1);
    aufrufe.clear();
    f->klicken(4);
    ASSERT_EQ(aufrufe.size(), 1);
    // Mode 4 turns into mode 3, and the padded key is sent in place of the typed text, since the
    // text shown belongs to a stored group.
    EXPECT_EQ(aufrufe.front().argumente, (QVariantList{3, k(u"X1"_s, 10)})) << "a right click on the shown group";
    EXPECT_TRUE(f->text().startsWith(u"X1"_s)) << "and Cancel keeps it, as mode 3 does";
}

// ---- objects, streets, districts

TEST_P(Organisation, TheCompoundObjectFillsStreetDistrictAndCostCentre)
{
    suchenfeld *f = feld(u"suchenobje"_s);
    suchenfeld *stra = f->eingebettet(u"getStra"_s);
    suchenfeld *orts = f->eingebettet(u"getOrts"_s);
    suchenfeld *kost = f->eingebettet(u"getKost"_s);
    ASSERT_TRUE(stra && orts && kost);
    getippt(*f, u"X1"_s);
    EXPECT_TRUE(f->klicken(1));
    EXPECT_EQ(stra->text(), u"X1         Eins"_s);
    // District numbers are right-aligned in ten places: nine blanks, the 7, one blank and the
    // name.
    EXPECT_EQ(orts->text(), u"         7 Nord"_s);
    EXPECT_EQ(kost->schluesselText().trimmed(), u"X1"_s);
    // an object without a cost centre leaves the one shown
    f->setTag(QString());
    getippt(*f, u"X2"_s);
    f->klicken(1);
    EXPECT_EQ(stra->schluesselText().trimmed(), u"X2"_s);
    EXPECT_EQ(orts->schluessel().toDouble(), 8.0);
    EXPECT_EQ(kost->schluesselText().trimmed(), u"X1"_s);
    // nothing found: object, street and district emptied, the cost centre stays
    antworten(u"toobjeaw"_s, QString());
    getippt(*f, u"nichts"_s);
    EXPECT_FALSE(f->klicken(1));
    EXPECT_TRUE(f->text().isEmpty());
    EXPECT_TRUE(stra->schluesselLeer());
    EXPECT_EQ(orts->schluessel().toDouble(), 0.0);
    EXPECT_TRUE(orts->text().isEmpty());
    EXPECT_EQ(kost->schluesselText().trimmed(), u"X1"_s);
    // a street chosen in the compound sets its district; a failed choice 0
    getippt(*stra, u"X1"_s);
    // The district was emptied just above, so the 7 must come from the street itself.
    EXPECT_TRUE(stra->klicken(1));
    EXPECT_EQ(orts->schluessel().toDouble(), 7.0);
    antworten(u"tostraawneu"_s, QString());
    getippt(*stra, u"nichts"_s);
    EXPECT_FALSE(stra->klicken(1));
    EXPECT_EQ(orts->schluessel().toDouble(), 0.0);
    EXPECT_TRUE(orts->text().isEmpty());
    // emptying the street text by hand leaves the district
    getippt(*stra, u"X2"_s);
    // X2 is taken without the list, whose answer is still empty, and sets district 8. The key
    // strokes after it empty the street alone.
    stra->klicken(1);
    stra->textfeld()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(stra->textfeld(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(stra->textfeld(), Qt::Key_Delete);
    EXPECT_TRUE(stra->schluesselLeer());
    EXPECT_EQ(orts->schluessel().toDouble(), 8.0);
}

TEST_P(Organisation, AnObjectNumberStandingInTheFieldWithoutItsKeyIsLookedUpByEnter)
{
    for (const char *klasse : {"suchenobje", "suchenobjeeinzeln"}) {
        SCOPED_TRACE(klasse);
        suchenfeld *f = feld(QString::fromLatin1(klasse));
        // set by code (as on entering the field after a Tab): the text counts as unchanged, yet no key is stored
        f->setText(u"X1"_s);
        ASSERT_TRUE(f->schluesselLeer());
        EXPECT_TRUE(f->klicken(1));
        EXPECT_EQ(f->schluesselText().trimmed(), u"X1"_s);
        // its caption with the key stored stays unchanged: nothing is looked up, the key stays
        antworten(u"toobjeaw"_s, QString());
        // The list now answers nothing, so a new lookup ending there would empty the field. The
        // key that stays shows that Enter left it alone.
        EXPECT_TRUE(f->klicken(1));
        EXPECT_EQ(f->schluesselText().trimmed(), u"X1"_s);
        delete f;
    }
}

TEST_P(Organisation, TheCompoundObjectsButtonsLabelsAndTabStops)
{
    env.set(u"labObje"_s, u"Gebäude"_s);
    env.set(u"TabStrasse"_s, u"1"_s);
    // Both settings have to stand before the field is built, as its labels and tab stops are set
    // up then.
    suchenfeld *f = feld(u"suchenobje"_s);
    EXPECT_EQ(qobject_cast<labobje *>(f->member(u"labObje"_s))->caption(), u"Gebäude"_s);
    EXPECT_EQ(qobject_cast<labfuehrungstext *>(f->member(u"labStrasse"_s))->caption(), u"Strasse / Ort"_s);
    EXPECT_TRUE(f->textfeld()->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(f->eingebettet(u"getStra"_s)->textfeld()->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(f->eingebettet(u"getOrts"_s)->textfeld()->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(f->eingebettet(u"getKost"_s)->textfeld()->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(f->eingebettet(u"getKost"_s)->textfeld()->isEnabled()) << "setting Kost does not switch it";
    EXPECT_FALSE(f->neuKnopf()->isHidden()) << "MitNeu is true by default";
    f->setEigenschaft(u"MitNeu"_s, false);
    EXPECT_TRUE(f->neuKnopf()->isHidden());
    // SetAll reaches the contained controls in one go, yet must neither override MitNeu false nor
    // uncover the street's key field.
    f->SetAll(u"Visible"_s, true);
    EXPECT_TRUE(f->neuKnopf()->isHidden()) << "SetAll does not bring it back";
    EXPECT_TRUE(f->eingebettet(u"getStra"_s)->schluesselfeld()->isHidden());
    // the single object lookup has no new button by default
    EXPECT_TRUE(feld(u"suchenobjeeinzeln"_s)->neuKnopf()->isHidden());
    env.set(u"TabStrasse"_s, u"0"_s);
}

TEST_P(Organisation, DistrictsAreNumbers)
{
    antworten(u"toortsaw"_s, QString());
    suchenfeld *f = feld(u"suchenorts"_s);
    getippt(*f, u"7"_s);
    EXPECT_TRUE(f->klicken(1));
    EXPECT_EQ(f->schluessel().toDouble(), 7.0);
    // a right click whose list is cancelled keeps the district
    EXPECT_FALSE(f->klicken(4));
    EXPECT_EQ(f->text(), u"         7 Nord"_s);
    // text that is no district, and a cancelled list, empty it
    getippt(*f, u"Nord"_s);
    // Unlike the cancelled right click, typed text that fails is wiped together with the key, so
    // no old 7 stays stored behind it.
    EXPECT_FALSE(f->klicken(1));
    EXPECT_TRUE(f->text().isEmpty());
    EXPECT_EQ(f->schluessel().toDouble(), 0.0);
    f->Refresh();
    EXPECT_TRUE(f->text().isEmpty()) << "district 0 shows nothing";
}

TEST_P(Organisation, CaptionLabelsShowTheInstallationsWords)
{
    env.set(u"labKost"_s, u"Kostenträger"_s);
    // Each label is a temporary that takes its caption when built, so the setting must come first.
    // It is destroyed at the end of the statement and leaves the host's children again.
    EXPECT_EQ(labkost(host.get()).caption(), u"Kostenträger"_s);
    EXPECT_EQ(labehst(host.get()).caption(), u"Einnahme-Hhst."_s);
    EXPECT_EQ(lababam(host.get()).caption(), u"Amt/Abteilung"_s);
    EXPECT_EQ(labkund(host.get()).caption(), u"Kunde"_s);
    env.set(u"labUhst"_s, u"Ausgabe"_s);
    EXPECT_EQ(labuhst(host.get()).caption(), u"Ausgabe"_s);
    EXPECT_EQ(labahst(host.get()).caption(), u"Ausgabe-Hhst."_s);
}

// Runs the tests above once on SQLite and once on PostgreSQL; without an instantiation GoogleTest
// would not run a TEST_P at all.
INSTANTIATE_TEST_SUITE_P(Engines, Organisation, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
