// The person lookup's own rules (direct hits, the bound key, the button and
// the keys), the staff groupings and rates, and the time master data.
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "tests/klassen/suchentest.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;
using vz::kl::suchenfeld;
namespace kl = vz::kl;
namespace db = vz::db;

namespace {

class Personal : public vz::test::SuchenTest {
protected:
    static void getippt(suchenfeld &f, const QString &text) { f.textfeld()->QLineEdit::setText(text); }
    static void klickeKnopf(suchenfeld &f, Qt::MouseButton knopf = Qt::LeftButton)
    {
        QTest::mouseClick(f.knopf(), knopf);
        QApplication::processEvents();
    }
    void tasten() { kl::tastenpufferAbarbeiten(); QApplication::processEvents(); }
};

TEST_P(Personal, TypedPersonKeysHitDirectlyOnlyWhenTheyAreExact)
{
    struct Fall {
        QString getippt;
        QString schluessel; // "" = the list opens
    };
    const QList<Fall> faelle = {
        {u"P1"_s, u"P1"_s},
        {u"P1    "_s, u"P1"_s},  // trailing blanks do not count
        {u"12"_s, u"12"_s},      // 12 and 123 exist: 12 is taken
        {u"1"_s, QString()},     // no key 1: the list of both
        {u"p1"_s, QString()},    // letters count as typed
        {u" P1"_s, QString()},   // a leading blank is part of the key
        {u"P1        O'Brien %_"_s, u"P1"_s}, // only the first ten characters are the key
    };
    antworten(u"topersawneu"_s, QString());
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.getippt.toStdString());
        suchenfeld *f = feld(u"suchenpers"_s);
        getippt(*f, fall.getippt);
        aufrufe.clear();
        f->klicken(1);
        if (fall.schluessel.isEmpty()) {
            ASSERT_EQ(aufrufe.size(), 1);
            EXPECT_EQ(aufrufe.front().argumente, (QVariantList{false, 1, fall.getippt})) << "the whole text";
        } else {
            EXPECT_TRUE(aufrufe.isEmpty());
            EXPECT_EQ(f->schluesselText().trimmed(), fall.schluessel);
            EXPECT_EQ(cursor(u"pers"_s)->value(u"pers_nr"_s).toString().trimmed(), fall.schluessel)
                << "the person table stands on the chosen person";
        }
        delete f;
    }
    // a text longer than the key is only a pattern for the selection form
    suchenfeld *f = feld(u"suchenpers"_s);
    getippt(*f, u"P1O'Brien %_"_s.left(2) + QString(70, u'x'));
    EXPECT_TRUE(f->klicken(2));
    EXPECT_TRUE(f->text().isEmpty());
}

TEST_P(Personal, TheBoundKeyIsWrittenAndRefreshedWithTheForm)
{
    db::Cursor *s = this->satz();
    ASSERT_NE(s, nullptr);
    suchenfeld *f = feld(u"suchenpers"_s);
    f->schluesselfeld()->setControlSource(u"satz.schluessel"_s);
    getippt(*f, u"P2"_s);
    f->klicken(1);
    EXPECT_EQ(s->value(u"schluessel"_s).toString().trimmed(), u"P2"_s) << "a hit stores the key in the field";
    // the record changes under the form: its Refresh shows what the field holds
    ASSERT_TRUE(s->replace(u"schluessel"_s, u"P1"_s).ok());
    host->Refresh();
    EXPECT_EQ(f->text(), u"P1         Becker, Bernd"_s);
    ASSERT_TRUE(s->replace(u"schluessel"_s, u"WEG"_s).ok());
    host->Refresh();
    EXPECT_EQ(f->text(), u"Fehlt !!!"_s);
    EXPECT_EQ(s->value(u"schluessel"_s).toString().trimmed(), u"WEG"_s) << "the missing key stays";
    ASSERT_TRUE(s->replace(u"schluessel"_s, QString()).ok());
    host->Refresh();
    EXPECT_TRUE(f->text().isEmpty());
    // a form's empty Refresh keeps the text as it is
    getippt(*f, u"P2"_s);
    f->klicken(1);
    f->eigenesRefresh = [] {};
    ASSERT_TRUE(s->replace(u"schluessel"_s, u"P1"_s).ok());
    host->Refresh();
    EXPECT_EQ(f->text(), u"P2         Meier, Anna"_s);
    EXPECT_EQ(f->schluesselText().trimmed(), u"P1"_s) << "the key box still reads its field";
}

TEST_P(Personal, TheButtonsModesAndTheFocusAfterThem)
{
    antworten(u"topersawneu"_s, QString());
    suchenfeld *f = feld(u"suchenpers"_s);
    auto *danach = new QLineEdit(host.get());
    danach->move(500, 10);
    danach->show();
    QWidget::setTabOrder(f->textfeld(), f->knopf());
    QWidget::setTabOrder(f->knopf(), danach);
    f->textfeld()->setFocus(Qt::TabFocusReason);

    // no key: mode 1; the list cancelled on a mandatory field: the focus goes to the box
    f->pflichtfeld = true;
    getippt(*f, u"Mei"_s);
    klickeKnopf(*f);
    ASSERT_EQ(aufrufe.size(), 1);
    EXPECT_EQ(aufrufe.back().argumente, (QVariantList{false, 1, u"Mei"_s}));
    tasten();
    EXPECT_TRUE(f->textfeld()->hasFocus());
    // a choice: a Tab is queued, the focus moves on
    antworten(u"topersawneu"_s, u"P2"_s);
    klickeKnopf(*f, Qt::RightButton);
    EXPECT_EQ(aufrufe.back().argumente, (QVariantList{false, 4, QString(10, u' ')}));
    tasten();
    EXPECT_TRUE(danach->hasFocus()) << "the queued Tab moves on";
    // with a key: the left click is mode 3 with the key; Cancel keeps it
    antworten(u"topersawneu"_s, QString());
    klickeKnopf(*f);
    EXPECT_EQ(aufrufe.back().argumente, (QVariantList{false, 3, u"P2        "_s}));
    EXPECT_EQ(f->schluesselText().trimmed(), u"P2"_s);
    tasten();

    // Enter and Ctrl+Enter in an empty field open the list by number and by name
    f->pflichtfeld = false;
    for (const auto &[mod, modus] : {std::pair{Qt::NoModifier, 1}, std::pair{Qt::ControlModifier, 2}}) {
        f->leeren();
        f->textfeld()->setFocus(Qt::TabFocusReason);
        aufrufe.clear();
        kl::keyboard(QKeyCombination(mod, Qt::Key_Return));
        tasten();
        ASSERT_EQ(aufrufe.size(), 1);
        EXPECT_EQ(aufrufe.back().argumente, (QVariantList{false, modus, QString()}));
        EXPECT_TRUE(danach->hasFocus()) << "a field that is not mandatory is left";
    }
    EXPECT_TRUE(toAwKey().isEmpty());
}

TEST_P(Personal, RefreshGivesTheBoxAndTheButtonTheContainersEnabledState)
{
    suchenfeld *f = feld(u"suchenpers"_s);
    f->setEnabled(false);
    f->Refresh();
    f->setEnabled(true);
    EXPECT_FALSE(f->textfeld()->isEnabled()) << "until the next Refresh";
    f->Refresh();
    EXPECT_TRUE(f->textfeld()->isEnabled());
    EXPECT_TRUE(f->knopf()->isEnabled());
    // a lookup without that rule leaves its members alone
    suchenfeld *team = feld(u"suchentepekopf"_s);
    team->setEnabled(false);
    team->Refresh();
    team->setEnabled(true);
    EXPECT_TRUE(team->textfeld()->isEnabled());
}

TEST_P(Personal, GroupsAreSoughtWithTheirKindAndTheSettingDecidesOnDirectHits)
{
    struct Fall {
        QString typ, alle, getippt;
        bool direkt;
    };
    const QList<Fall> faelle = {
        {u"H"_s, u"0"_s, u"X1"_s, true},
        {u"T"_s, u"0"_s, u"X1"_s, false}, // X1 exists as kinds H and A, not T
        {u"A"_s, u"0"_s, u"X1"_s, true},
        {u"T"_s, u"0"_s, u"T1"_s, true},
        {u"H"_s, u"1"_s, u"X1"_s, false}, // every typed group key opens the list
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE((fall.typ + u' ' + fall.alle + u' ' + fall.getippt).toStdString());
        env.set(u"AlleUnterabschnitte"_s, fall.alle);
        antworten(u"togrupaw"_s, QString());
        suchenfeld *f = feld(u"suchengrup"_s);
        f->setEigenschaft(u"typ"_s, fall.typ);
        getippt(*f, fall.getippt);
        aufrufe.clear();
        EXPECT_EQ(f->klicken(1), fall.direkt);
        EXPECT_EQ(aufrufe.isEmpty(), fall.direkt);
        if (!fall.direkt) {
            EXPECT_EQ(aufrufe.front().argumente, (QVariantList{1, fall.getippt, fall.typ, QString()}));
        }
        delete f;
    }
    env.set(u"AlleUnterabschnitte"_s, u"0"_s);
    // a from-field copies the 20-character key, never the kind the list appends
    suchenfeld *von = feld(u"suchengrup"_s, u"getVonWasDenn"_s);
    suchenfeld *bis = feld(u"suchengrup"_s, u"getBisWasDenn"_s);
    antworten(u"togrupaw"_s, u"X2"_s.leftJustified(20, u' ') + u"H"_s);
    getippt(*von, u"zz"_s);
    EXPECT_TRUE(von->klicken(2));
    EXPECT_EQ(von->schluesselText(), u"X2"_s.leftJustified(20, u' '));
    EXPECT_EQ(bis->schluesselText(), u"X2"_s.leftJustified(20, u' '));
    // Enter on a field that shows its group does nothing and answers false
    aufrufe.clear();
    EXPECT_FALSE(von->klicken(1));
    EXPECT_TRUE(aufrufe.isEmpty());
    EXPECT_EQ(von->schluesselText().trimmed(), u"X2"_s);
}

TEST_P(Personal, TheRatePickerMovesTheFormsRateTable)
{
    antworten(u"tolobeaw"_s, QString());
    suchenfeld *f = feld(u"suchenlobe"_s);
    EXPECT_FALSE(f->klicken(1));
    EXPECT_EQ(aufrufe.back().argumente, (QVariantList{false, 1, QString()})) << "an empty text lists all rates";
    getippt(*f, u"standard"_s);
    f->klicken(1);
    EXPECT_EQ(aufrufe.back().argumente, (QVariantList{false, 1, u"standard"_s}));
    const int refreshs = host->refreshs;
    antworten(u"tolobeaw"_s, u"P1        20240101"_s);
    EXPECT_TRUE(f->klicken(2));
    EXPECT_EQ(host->refreshs, refreshs + 1) << "the form shows the chosen rate";
    EXPECT_EQ(cursor(u"lobe"_s)->value(u"pers_nr"_s).toString().trimmed(), u"P1"_s);
    EXPECT_EQ(f->text(), u"standard"_s) << "the picker fills no box";
    antworten(u"tolobeaw"_s, QString(10, u' ') + u"20240101"_s);
    EXPECT_TRUE(f->klicken(4)) << "the standard rate";
    EXPECT_TRUE(cursor(u"lobe"_s)->value(u"pers_nr"_s).toString().trimmed().isEmpty());
}

TEST_P(Personal, TimeAccountsFitByKind)
{
    struct Fall {
        int typ, typ2;
        QString konto;
        bool direkt;
    };
    const QList<Fall> faelle = {
        {4, 0, u"X1"_s, true},  {4, 0, u"K1"_s, false}, {2, 4, u"K2"_s, true}, {2, 4, u"X1"_s, true},
        {2, 4, u"K1"_s, false}, {2, 4, u"K3"_s, false}, {0, 0, u"K1"_s, true}, {0, 0, u"K3"_s, true},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE((fall.konto + u' ' + QString::number(fall.typ) + u' ' + QString::number(fall.typ2)).toStdString());
        antworten(u"tozktoaw"_s, QString());
        suchenfeld *f = feld(u"suchenzkto"_s);
        f->setEigenschaft(u"typ"_s, fall.typ);
        f->setEigenschaft(u"typ2"_s, fall.typ2);
        getippt(*f, fall.konto);
        aufrufe.clear();
        EXPECT_EQ(f->klicken(1), fall.direkt);
        if (fall.direkt) {
            EXPECT_TRUE(aufrufe.isEmpty());
            EXPECT_EQ(f->textfeld()->toolTip(), f->text()) << "the caption is the tool tip too";
        } else {
            ASSERT_EQ(aufrufe.size(), 1);
            EXPECT_EQ(aufrufe.front().argumente, (QVariantList{1, fall.konto, fall.typ, fall.typ2}));
            EXPECT_TRUE(f->text().isEmpty());
        }
        delete f;
    }
}

TEST_P(Personal, TimeAccountTabAndEmptyingRules)
{
    antworten(u"tozktoaw"_s, QString());
    suchenfeld *f = feld(u"suchenzkto"_s);
    auto *danach = new QLineEdit(host.get());
    danach->move(500, 10);
    danach->show();
    QWidget::setTabOrder(f->textfeld(), danach);
    // Tab in an empty field that is not mandatory: no lookup
    f->textfeld()->setFocus(Qt::TabFocusReason);
    kl::keyboard(QKeyCombination(Qt::Key_Tab));
    tasten();
    EXPECT_TRUE(aufrufe.isEmpty());
    EXPECT_TRUE(danach->hasFocus());
    // Tab in a filled one looks up, mandatory or not
    f->textfeld()->setFocus(Qt::TabFocusReason);
    getippt(*f, u"X1"_s);
    kl::keyboard(QKeyCombination(Qt::Key_Tab));
    tasten();
    EXPECT_EQ(f->text(), u"X1         Eins"_s);
    EXPECT_TRUE(danach->hasFocus());
    // emptying a field that is not mandatory: Refresh (text and tip empty), then LostFocus
    QString tipBeimLostFocus = u"-"_s;
    f->eigenesLostFocus = [&] { tipBeimLostFocus = f->textfeld()->toolTip(); };
    f->textfeld()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f->textfeld(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f->textfeld(), Qt::Key_Delete);
    EXPECT_TRUE(f->schluesselLeer());
    EXPECT_TRUE(tipBeimLostFocus.isEmpty());
    // Refresh keeps the tip with the text
    f->setSchluessel(u"WEG"_s);
    f->Refresh();
    EXPECT_EQ(f->textfeld()->toolTip(), u"Fehlt !!!"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, Personal, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
