// The customer and supplier lookups (partner queries, master lists, new
// partners) and the material lookups (articles, stores, places, purchase
// orders and stock documents).
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/projekt/partnersuche.h"
#include "tests/klassen/suchentest.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;
using vz::kl::suchenfeld;
namespace kl = vz::kl;

namespace {

class PartnerLager : public vz::test::SuchenTest {
protected:
    static void getippt(suchenfeld &f, const QString &text) { f.textfeld()->QLineEdit::setText(text); }
};

TEST_P(PartnerLager, APartnerIsFoundByKeyByAPartOfItsNumberOrName)
{
    struct Fall {
        int modus;
        QString getippt;
        QString kund;        // taken without a list ("" = the list)
        QVariantList liste;  // the list's call
    };
    const QList<Fall> faelle = {
        {1, u"K0001"_s, u"K0001"_s, {}},
        {1, u"0002"_s, u"K0002"_s, {}}, // a single number contains it
        {1, u"schm"_s, u"K0001"_s, {}}, // a single name
        {1, u"bäck"_s, u"K0002"_s, {}}, // name2, umlauts in upper case
        {1, u"000"_s, {}, {true, 1, u"*000"_s}},
        {1, u"e"_s, {}, {true, 1, u"*e"_s}},  // several names and no number: the number filter
        {2, u"mey"_s, u"K0002"_s, {}},
        {2, u"e"_s, {}, {true, 2, u"*e"_s}},
        {2, QString(), {}, {true}},
        {4, QString(), {}, {true, 4, QString()}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE((QString::number(fall.modus) + u' ' + fall.getippt).toStdString());
        antworten(u"stkundue"_s, QString());
        suchenfeld *f = feld(u"suchenkund"_s);
        getippt(*f, fall.getippt);
        aufrufe.clear();
        EXPECT_TRUE(f->klicken(fall.modus));
        if (fall.kund.isEmpty()) {
            ASSERT_EQ(aufrufe.size(), 1);
            EXPECT_EQ(aufrufe.front().argumente, fall.liste);
            EXPECT_TRUE(f->text().isEmpty());
        } else {
            EXPECT_TRUE(aufrufe.isEmpty());
            EXPECT_EQ(f->schluesselText().trimmed(), fall.kund);
            EXPECT_EQ(cursor(u"kund"_s)->value(u"kund_nr"_s).toString().trimmed(), fall.kund);
        }
        delete f;
    }
    // a left click on a chosen field: the caption is no number, all partners listed; Cancel keeps
    suchenfeld *f = feld(u"suchenkund"_s);
    getippt(*f, u"K0001"_s);
    f->klicken(1);
    aufrufe.clear();
    f->klicken(3);
    EXPECT_EQ(aufrufe.front().argumente, (QVariantList{true, 3, QString()}));
    EXPECT_EQ(f->schluesselText().trimmed(), u"K0001"_s);
}

TEST_P(PartnerLager, TypedWildcardsQuotesAndUmlautsNeverChangeTheStatement)
{
    auto s = host->datensitzung();
    for (const auto feld : {kl::Partnerfeld::Nummer, kl::Partnerfeld::Name}) {
        const auto schlicht = s->render(*kl::partnerAbfrage(*s, u"lief"_s, feld, u"x"_s));
        ASSERT_TRUE(schlicht.ok());
        for (const QString &text : {u"O'Brien"_s, u"50%"_s, u"_"_s, u"Müller\\"_s, u"'; DROP TABLE lief; --"_s}) {
            SCOPED_TRACE(text.toStdString());
            auto abfrage = kl::partnerAbfrage(*s, u"lief"_s, feld, text);
            ASSERT_TRUE(abfrage.ok());
            auto gerendert = s->render(*abfrage);
            ASSERT_TRUE(gerendert.ok());
            EXPECT_EQ(gerendert->first, schlicht->first) << "the same statement whatever was typed";
            for (const QVariant &b : gerendert->second)
                EXPECT_TRUE(b.toString().startsWith(u'%') && b.toString().endsWith(u'%'));
        }
    }
    // "%" and "_" keep their meaning, a backslash is a backslash; umlauts compare in upper case
    struct Fall {
        QString text;
        QStringList nummern;
    };
    for (const Fall &fall : {Fall{u"50%"_s, {u"L100"_s}}, Fall{u"m_ller"_s, {u"L100"_s}}, Fall{u"MÜLLER"_s, {u"L100"_s}},
                             Fall{u"müller 50% gmbh"_s, {u"L100"_s}}, Fall{u"\\"_s, {}}, Fall{u"'"_s, {}}}) {
        SCOPED_TRACE(fall.text.toStdString());
        auto nummern = kl::partnerNummern(*s, u"lief"_s, kl::Partnerfeld::Name, fall.text);
        ASSERT_TRUE(nummern.ok()) << nummern.error().text.toStdString();
        QStringList getrimmt;
        for (const QString &n : *nummern)
            getrimmt << n.trimmed();
        EXPECT_EQ(getrimmt, fall.nummern);
    }
}

TEST_P(PartnerLager, TheNewPartnerButton)
{
    QString modus;
    QString antwort = u"K0002"_s;
    kl::formAnmelden(u"stkunduebe"_s, [&](const QVariantList &) {
        modus = env.text(u"StammDatenModus"_s);
        env.set(u"StammDatenModus"_s, QString()); // the detail form takes the mode over
        env.set(u"ToAwKey"_s, antwort);
    });
    suchenfeld *f = feld(u"suchenkund"_s);
    EXPECT_TRUE(f->neuKnopf()->isHidden()) << "MitNeu is false by default";
    f->setEigenschaft(u"MitNeu"_s, true);
    EXPECT_FALSE(f->neuKnopf()->isHidden());
    QTest::mouseClick(f->neuKnopf(), Qt::LeftButton);
    EXPECT_EQ(modus, u"N"_s);
    EXPECT_EQ(f->text(), u"K0002      Meyer"_s);
    antwort.clear();
    QTest::mouseClick(f->neuKnopf(), Qt::LeftButton);
    EXPECT_EQ(f->schluesselText().trimmed(), u"K0002"_s) << "not saved: the field is unchanged";
    // a detail form not part of this version leaves no mode behind for the next form
    kl::formAnmelden(u"stkunduebe"_s, {});
    QTest::mouseClick(f->neuKnopf(), Qt::LeftButton);
    EXPECT_TRUE(env.text(u"StammDatenModus"_s).isEmpty());
    EXPECT_EQ(env.text(u"MaskeModalStarten"_s), u"0"_s);
    // without MitNeu and with GroesseAnpassen the search button takes the place
    suchenfeld *l = feld(u"suchenlief"_s);
    l->setEigenschaft(u"GroesseAnpassen"_s, true);
    EXPECT_EQ(l->textfeld()->width(), 303);
    EXPECT_EQ(l->knopf()->x(), 305);
    l->SetAll(u"Enabled"_s, true);
    EXPECT_TRUE(l->neuKnopf()->isHidden());
    EXPECT_FALSE(l->neuKnopf()->isEnabled());
}

TEST_P(PartnerLager, TheSupplierFieldsOwnFocusRules)
{
    antworten(u"stliefue"_s, QString());
    suchenfeld *f = feld(u"suchenlief"_s);
    f->pflichtfeld = true;
    // emptying a mandatory field puts "*" into it; Enter on it lists all suppliers
    getippt(*f, u"X1"_s);
    f->klicken(1);
    f->textfeld()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f->textfeld(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f->textfeld(), Qt::Key_Delete);
    EXPECT_EQ(f->text(), u"*"_s);
    EXPECT_TRUE(f->schluesselLeer());
    aufrufe.clear();
    f->klicken(1);
    EXPECT_EQ(aufrufe.front().argumente, (QVariantList{true, 1, u"**"_s}));
    // a short number is looked up again each time; a choice from the list queues Down
    antworten(u"stliefue"_s, u"X2"_s);
    getippt(*f, u"zz"_s);
    f->klicken(2);
    EXPECT_FALSE(kl::tastenpufferLeer()) << "the Down key moves on";
    kl::tastenpufferLeeren();
    // leaving a chosen mandatory field after changing its text is refused
    f->textfeld()->setFocus(Qt::TabFocusReason);
    f->textfeld()->setText(u"X1 anders"_s);
    EXPECT_FALSE(f->textfeld()->insFeldSchreiben());
    f->textfeld()->setText(u"X2         Zwei"_s);
    EXPECT_TRUE(f->textfeld()->insFeldSchreiben());
}

// ---- material and stock

TEST_P(PartnerLager, ArticleChecksAndTheirMessages)
{
    struct Fall {
        QString getippt;
        bool ak, nichtLager;
        QStringList meldungen;
        bool genommen;
    };
    const QList<Fall> faelle = {
        {u"x1"_s, false, false, {}, true},
        {u"ALT"_s, false, false, {u"Dieser Artikel wurde deaktiviert"_s}, true},
        {u"X1"_s, true, false, {u"Bei diesem Artikel handelt es sich nicht um Arbeitskleidung!"_s}, false},
        {u"JACKE"_s, true, false, {}, true},
        {u"LAGER"_s, false, true, {u"Lagerartikel können zur Zeit nicht gebucht werden (Abschlußinventur)"_s}, false},
        {u"LAGER"_s, true, true,
         {u"Bei diesem Artikel handelt es sich nicht um Arbeitskleidung!"_s,
          u"Lagerartikel können zur Zeit nicht gebucht werden (Abschlußinventur)"_s},
         false},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.getippt.toStdString());
        antworten(u"toartiaw"_s, QString());
        suchenfeld *f = feld(u"suchenarti"_s);
        f->setEigenschaft(u"ak"_s, fall.ak);
        f->setEigenschaft(u"NichtLagerArtikel"_s, fall.nichtLager);
        getippt(*f, fall.getippt);
        aufrufe.clear();
        const qsizetype vorher = boxen().size();
        EXPECT_TRUE(f->klicken(1));
        EXPECT_EQ(boxen().mid(vorher), fall.meldungen);
        if (fall.genommen) {
            EXPECT_TRUE(aufrufe.isEmpty());
            EXPECT_EQ(f->schluesselText().trimmed(), fall.getippt.toUpper());
            auto *bez = qobject_cast<geteingabefeld *>(f->member(u"getBez"_s));
            EXPECT_EQ(bez->wert().toString().trimmed(), f->text().mid(11).trimmed()) << "the description";
        } else {
            ASSERT_EQ(aufrufe.size(), 1);
            EXPECT_EQ(aufrufe.front().argumente, (QVariantList{1, fall.getippt, fall.ak, fall.nichtLager}));
        }
        delete f;
    }
    // a bare key is sought again at each Enter; a caption is not
    suchenfeld *f = feld(u"suchenarti"_s);
    f->textfeld()->setFocus(Qt::TabFocusReason);
    getippt(*f, u"X1"_s);
    f->setTag(u"X1"_s);
    const qsizetype vorher = boxen().size();
    getippt(*f, u"ALT"_s);
    f->setTag(u"ALT"_s);
    f->klicken(1);
    EXPECT_EQ(boxen().size(), vorher + 1) << "looked up although unchanged";
    f->klicken(1);
    EXPECT_EQ(boxen().size(), vorher + 1) << "the caption counts as unchanged";
    // emptying the text keeps the article
    QTest::keyClick(f->textfeld(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f->textfeld(), Qt::Key_Delete);
    EXPECT_EQ(f->schluesselText().trimmed(), u"ALT"_s);
    f->Refresh();
    EXPECT_EQ(f->text(), u"ALT        Alt"_s);
}

TEST_P(PartnerLager, AFreeArticleTakesItsText)
{
    suchenfeld *f = feld(u"suchenarti"_s);
    auto *bez = qobject_cast<geteingabefeld *>(f->member(u"getBez"_s));
    getippt(*f, u"X1"_s);
    f->klicken(1);
    f->setEigenschaft(u"lFreierArtikel"_s, true);
    f->textfeld()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f->textfeld(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f->textfeld(), u"Sand 0/2"_s);
    EXPECT_TRUE(f->schluesselLeer());
    EXPECT_EQ(bez->wert().toString(), u"Sand 0/2"_s);
    aufrufe.clear();
    kl::keyboard(QKeyCombination(Qt::Key_Return));
    kl::tastenpufferAbarbeiten();
    EXPECT_TRUE(aufrufe.isEmpty()) << "no lookup in free-article mode";
    f->Refresh();
    EXPECT_EQ(f->text(), u"Sand 0/2"_s) << "a free article shows its text";
    EXPECT_TRUE(f->schluesselfeld()->isHidden());
    f->SetAll(u"Visible"_s, true);
    EXPECT_TRUE(bez->isHidden());
}

TEST_P(PartnerLager, StoresPlacesOrdersAndStockDocuments)
{
    // a store typed in its own case is stored in upper case; another case goes to the list
    antworten(u"tolageaw"_s, QString());
    suchenfeld *lage = feld(u"suchenlage"_s);
    getippt(*lage, u"kl"_s);
    EXPECT_TRUE(lage->klicken(1));
    EXPECT_EQ(lage->schluesselText().trimmed(), u"KL"_s);
    getippt(*lage, u"x1"_s);
    EXPECT_FALSE(lage->klicken(1));
    ASSERT_FALSE(aufrufe.isEmpty());
    // places of the set store only
    antworten(u"tolortaw"_s, QString());
    suchenfeld *lort = feld(u"suchenlort"_s);
    lort->setEigenschaft(u"lage_nr"_s, u"x1"_s);
    getippt(*lort, u"X2"_s);
    aufrufe.clear();
    EXPECT_FALSE(lort->klicken(1));
    EXPECT_EQ(aufrufe.front().argumente, (QVariantList{1, u"X2"_s, u"x1"_s}));
    getippt(*lort, u"X1"_s);
    EXPECT_TRUE(lort->klicken(1));
    lort->setSchluessel(u"X2"_s);
    lort->Refresh();
    EXPECT_EQ(lort->text(), u"Fehlt !!!"_s) << "a place of another store";
    antworten(u"tolortaw"_s, u"X2"_s);
    EXPECT_TRUE(lort->klicken(4)) << "the list's choice is taken whatever the store";
    // purchase orders: several chosen, the first
    antworten(u"tobestaw"_s, u"     6     5"_s);
    suchenfeld *best = feld(u"suchenbest"_s);
    getippt(*best, u"zz"_s);
    EXPECT_TRUE(best->klicken(2));
    EXPECT_EQ(best->schluessel().toDouble(), 6.0);
    EXPECT_EQ(best->text(), u"     6 B-6"_s);
    // stock documents: Enter searches (mode 3) and keeps the field on Cancel, the button lists all
    antworten(u"toliefkopfaw"_s, QString());
    suchenfeld *beleg = feld(u"suchenliefkopf"_s);
    getippt(*beleg, u"123"_s);
    beleg->klicken(1);
    beleg->textfeld()->setFocus(Qt::TabFocusReason);
    aufrufe.clear();
    kl::keyboard(QKeyCombination(Qt::Key_Return));
    kl::tastenpufferAbarbeiten();
    ASSERT_EQ(aufrufe.size(), 1);
    EXPECT_EQ(aufrufe.front().argumente, (QVariantList{3, u"   123 LS-123"_s, 1}));
    EXPECT_EQ(beleg->schluessel().toDouble(), 123.0);
    QTest::mouseClick(beleg->knopf(), Qt::LeftButton);
    EXPECT_EQ(aufrufe.back().argumente, (QVariantList{5, u"   123"_s, 1}));
    EXPECT_EQ(beleg->schluessel().toDouble(), 0.0) << "the button's Cancel empties";
    // a document of another kind is no delivery note
    getippt(*beleg, u"125"_s);
    EXPECT_FALSE(beleg->klicken(1));
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerLager, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
