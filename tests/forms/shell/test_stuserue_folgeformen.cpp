// The deputy and parameter forms of the user administration on both engines,
// and the default-store line of the parameters memo.

#include "tests/forms/stusertest.h"

#include "klassen/projekt/suchenfeld.h"
#include "forms/shell/stuseruebeparameter.h"
#include "forms/shell/stuseruebevertreter.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"

using namespace vz::test;
using vz::ui::Answer;
using namespace Qt::StringLiterals;

// Pins the line rules of standardlagerEintragen: "\r\n", "\n" and "\r" all count as line ends on
// input, while each line of the result ends in a lone "\r". It needs no form and no database, so
// it is a plain TEST that runs once and not per engine.
TEST(Standardlager, HinzufuegenReplacesDropsOrAppendsTheDefaultStoreLine)
{
    // Store keys are ten characters wide: "L1" plus eight blanks. The blanks belong to the
    // expected memo line, so a trimmed key would fail the comparison.
    const QString l1 = u"L1        "_s;
    struct Fall {
        const char *was;
        QString memo, lager, ergebnis;
    };
    // A line matches by how it begins, whatever its case, so BenutzerStandardLagerAlt=1 is
    // replaced as well and the new line then stands there twice. A last line without an end gets
    // one ("B=2" becomes "B=2\r"), but an empty memo gains no empty line.
    const Fall faelle[] = {
        {"no store: every default-store line goes, the rest keeps its order", u"A=1\r\nbenutzerstandardlager=X\r\nB=2"_s,
         u""_s, u"A=1\rB=2\r"_s},
        {"an empty memo and no store stays empty", u""_s, u""_s, u""_s},
        {"only line ends change", u"A=1\nB=2\r\n"_s, u""_s, u"A=1\rB=2\r"_s},
        {"every such line is replaced in its place, whatever its case",
         u"a=1\rBENUTZERSTANDARDLAGER=Q\rb=2\rBenutzerStandardLagerAlt=1"_s, l1,
         u"a=1\rBenutzerStandardLager=L1        \rb=2\rBenutzerStandardLager=L1        \r"_s},
        {"without such a line the line is appended", u"RechteFunk=*"_s, l1,
         u"RechteFunk=*\rBenutzerStandardLager=L1        \r"_s},
        {"an empty memo with a store", u""_s, l1, u"BenutzerStandardLager=L1        \r"_s},
        {"a key with a blank before it is another key", u" BenutzerStandardLager=Q"_s, u""_s,
         u" BenutzerStandardLager=Q\r"_s},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(vz::kl::standardlagerEintragen(f.memo, f.lager), f.ergebnis) << f.was;

    // a line longer than the memo width is taken as the width wraps it
    const QString lang = QString(200, u'x') + u' ' + QString(100, u'y');
    // 301 characters without a line end come back as two lines. The break falls at the blank,
    // which stays at the end of the first piece: 200 x and the blank, then 100 y, each closed by
    // "\r".
    EXPECT_EQ(vz::kl::standardlagerEintragen(lang, QString()), QString(200, u'x') + u" \r"_s + QString(100, u'y') + u'\r');
}

namespace {

// Opens the user administration on MEIER's row, whose deputy, memo and flags are known. The tests
// then start the follow-up forms from it, or build them on it, and check the table afterwards.
class Folgeformen : public StuserTest {
protected:
    void SetUp() override
    {
        StuserTest::SetUp();
        // A skip or a fatal failure in the base SetUp leaves only that function, so this one has
        // to ask before it goes on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Written before the form opens, so that the form loads these values. The memo ends in
        // "\r\n" on purpose: a memo rewritten by Hinzufuegen ends in "\r", which makes an
        // untouched one recognisable. One flag is true and the other false, so a save that forced
        // either value on both would show.
        ASSERT_TRUE(programm
                        ->execute(vz::db::Query(u"UPDATE {gluser} SET \"ve_anrede\" = ?, \"ve_name1\" = ?, "
                                                u"\"ve_name2\" = ?, \"ve_zimmer\" = ?, \"ve_tel1\" = ?, \"ve_tel2\" = ?, "
                                                u"\"ve_fax\" = ?, \"mini\" = ?, \"persnurfirm\" = ?, \"fumanurfirm\" = ? "
                                                u"WHERE \"user_nr\" = ?"_s,
                                                {u"Herr"_s, u"Vogel"_s, u"Veit"_s, u"3.04"_s, u"100"_s, u"200"_s,
                                                 u"300"_s, u"Webauftrag=1\r\n"_s, true, false, u"MEIER"_s}))
                        .ok());
        verwaltung = std::make_unique<stuserue>();
        ASSERT_TRUE(oeffnen(*verwaltung));
    }
    void TearDown() override
    {
        // As a member the form would otherwise live until the fixture object is destroyed, which
        // is after the base TearDown.
        verwaltung.reset();
        StuserTest::TearDown();
    }
    std::unique_ptr<stuserue> verwaltung;
};

} // namespace

TEST_P(Folgeformen, TheDeputyFormShowsAndSavesTheDeputyOfTheCurrentUser)
{
    // The handler has to be registered before vertreter() is called, because it runs while that
    // call is in progress. What it saves can therefore be read as soon as the call returns.
    runner.onForm(u"stuseruebevertreter"_s, [](vz::ui::Form &form) {
        auto &v = dynamic_cast<stuseruebevertreter &>(form);
        EXPECT_EQ(v.caption(), u"Benutzerverwaltung - Vertreter"_s);
        EXPECT_FALSE(v.nurLesen());
        EXPECT_EQ(v.getVeName1->text(), u"Vogel"_s);
        EXPECT_EQ(v.getVeZimmer->text(), u"3.04"_s);
        EXPECT_EQ(v.getVeFax->text(), u"300"_s);
        v.getVeName1->setWert(u"Falsch"_s);
        v.butBearbeiten->click();
        EXPECT_EQ(v.getVeName1->text(), u"Vogel"_s) << "bearbeiten drops what was typed";
        v.getVeName1->setWert(u"Vogt"_s);
        v.getVeTel2->setWert(u"201"_s);
        v.getVeZimmer->setWert(u"4.01"_s);
        v.butSpeichern->click();
        EXPECT_TRUE(v.isClosed());
    });
    verwaltung->vertreter();
    EXPECT_EQ(gespeichert(u"MEIER"_s, u"ve_name1"_s), u"Vogt"_s);
    EXPECT_EQ(gespeichert(u"MEIER"_s, u"ve_tel2"_s), u"201"_s);
    EXPECT_EQ(gespeichert(u"MEIER"_s, u"ve_zimmer"_s), u"4.01"_s);
    EXPECT_EQ(gespeichert(u"MEIER"_s, u"ve_anrede"_s), u"Herr"_s);
    // Another user's row stays empty, so the save reached the current user only. A null QString
    // equals an empty one here.
    EXPECT_EQ(gespeichert(u"SCHULZE"_s, u"ve_name1"_s), QString());
}

TEST_P(Folgeformen, AFailedDeputySaveKeepsTheFormOpenAndLeavesNothingPending)
{
    runner.onForm(u"stuseruebevertreter"_s, [this](vz::ui::Form &form) {
        auto &v = dynamic_cast<stuseruebevertreter &>(form);
        sperren(u"gluser"_s);
        v.getVeName1->setWert(u"Vogt"_s);
        v.butSpeichern->click();
        EXPECT_FALSE(v.isClosed()) << "the form stays open";
        EXPECT_EQ(v.getVeName1->text(), u"Vogt"_s) << "with what was typed";
        // front() needs a non-empty list, hence ASSERT and not EXPECT.
        ASSERT_EQ(interaction().shown().size(), 1);
        EXPECT_EQ(interaction().shown().front().box.title, u"Fehler"_s);
        entsperren(u"gluser"_s);
        v.butAbbrechen->click();
    });
    verwaltung->vertreter();
    EXPECT_EQ(gespeichert(u"MEIER"_s, u"ve_name1"_s), u"Vogel"_s);
    // a later save of the user administration carries nothing of it
    verwaltung->getZimmer->setWert(u"9.99"_s);
    // This save has to succeed for the test to mean anything, and the new zimmer proves that it
    // did. A "Vogt" left over from the failed save could have gone into the row along with it.
    verwaltung->speichern();
    EXPECT_EQ(gespeichert(u"MEIER"_s, u"zimmer"_s), u"9.99"_s);
    EXPECT_EQ(gespeichert(u"MEIER"_s, u"ve_name1"_s), u"Vogel"_s);
}

TEST_P(Folgeformen, WithLNeitherFormSavesNotEvenWithF10)
{
    // Built directly with "L" and not through the runner, so the test itself opens the form and
    // ends it with done(0).
    stuseruebevertreter v(*verwaltung, u"L"_s);
    ASSERT_TRUE(oeffnen(v));
    EXPECT_TRUE(v.nurLesen());
    EXPECT_FALSE(v.labNurLesen->isHidden());
    EXPECT_FALSE(v.butSpeichern->isEnabled());
    // setWert changes the field even in a read-only form, so there is something to save when F10
    // and speichern() are tried.
    v.getVeName1->setWert(u"Vogt"_s);
    f10(v);
    EXPECT_FALSE(v.speichern());
    EXPECT_FALSE(v.isClosed());
    v.done(0);

    stuseruebeparameter p(*verwaltung, u"L"_s);
    ASSERT_TRUE(oeffnen(p));
    EXPECT_TRUE(p.nurLesen());
    EXPECT_FALSE(p.butSpeichern->isEnabled());
    EXPECT_FALSE(p.butHinzufuegen->isEnabled());
    p.getMini->setWert(u"Sprache=E"_s);
    f10(p);
    EXPECT_FALSE(p.speichern());
    p.done(0);
    EXPECT_EQ(gespeichert(u"MEIER"_s, u"ve_name1"_s), u"Vogel"_s);
    // gespeichert returns the memo without its trailing line end. Where the exact ends matter, the
    // tests compare through gespeichertWert.
    EXPECT_EQ(gespeichert(u"MEIER"_s, u"mini"_s), u"Webauftrag=1"_s);
}

TEST_P(Folgeformen, TheParametersFormWritesTheDefaultStoreAndKeepsTheFlagsItCannotChange)
{
    runner.onForm(u"stuseruebeparameter"_s, [](vz::ui::Form &form) {
        auto &p = dynamic_cast<stuseruebeparameter &>(form);
        EXPECT_EQ(p.caption(), u"Benutzerverwaltung - Parameter"_s);
        EXPECT_EQ(p.getMini->wert().toString(), u"Webauftrag=1\r\n"_s);
        EXPECT_TRUE(p.chkPersnurfirm->wert().toBool());
        EXPECT_FALSE(p.chkPersnurfirm->isEnabled());
        EXPECT_FALSE(p.chkFumanurfirm->isEnabled());
        EXPECT_TRUE(p.chkAuftnurfirm->isEnabled());
        EXPECT_TRUE(p.suchenLage->text().isEmpty()) << "the store lookup starts empty";
        p.suchenLage->textfeld()->setText(u"L2"_s);
        EXPECT_TRUE(p.suchenLage->klicken(1));
        // The text is the ten-character key, one blank and the store's name, which makes nine
        // blanks after "L2".
        EXPECT_EQ(p.suchenLage->text(), u"L2         Außenlager"_s);
        p.butHinzufuegen->click();
        // The new line is appended, and the existing line's "\r\n" turns into "\r" in the same
        // step.
        EXPECT_EQ(p.getMini->wert().toString(), u"Webauftrag=1\rBenutzerStandardLager=L2        \r"_s);
        p.chkAuftnurfirm->setWert(true);
        p.butSpeichern->click();
        EXPECT_TRUE(p.isClosed());
    });
    verwaltung->parameter();
    EXPECT_EQ(gespeichertWert(u"MEIER"_s, u"mini"_s).toString(), u"Webauftrag=1\rBenutzerStandardLager=L2        \r"_s);
    EXPECT_TRUE(gespeichertWert(u"MEIER"_s, u"auftnurfirm"_s).toBool());
    EXPECT_TRUE(gespeichertWert(u"MEIER"_s, u"persnurfirm"_s).toBool());
    EXPECT_FALSE(gespeichertWert(u"MEIER"_s, u"fumanurfirm"_s).toBool());
    EXPECT_EQ(verwaltung->datensitzung()->cursor(u"lage"_s), nullptr) << "the store table closes with the form";
    EXPECT_NE(verwaltung->datensitzung()->cursor(u"gluser"_s), nullptr);
}

TEST_P(Folgeformen, TheStoreLookupAndAbbrechenAfterHinzufuegen)
{
    QVariantList aufruf;
    QString auswahl;
    // Stands in for the store selection form: it records the arguments of the call and hands its
    // choice back through ToAwKey. An empty auswahl plays the part of Cancel.
    vz::kl::formAnmelden(u"tolageaw"_s, [&](const QVariantList &argumente) {
        aufruf = argumente;
        env.set(u"ToAwKey"_s, auswahl);
    });
    runner.onForm(u"stuseruebeparameter"_s, [&](vz::ui::Form &form) {
        auto &p = dynamic_cast<stuseruebeparameter &>(form);
        vz::kl::suchenfeld &l = *p.suchenLage;
        auswahl = u"L1"_s;
        l.textfeld()->setText(u"Haupt"_s);
        EXPECT_TRUE(l.klicken(2));
        EXPECT_EQ(aufruf, (QVariantList{2, u"Haupt"_s}));
        EXPECT_EQ(l.schluesselText(), u"L1        "_s);
        auswahl.clear();
        // A cancelled klicken(3) keeps the store chosen before, whereas the failed klicken(1)
        // below, with the unknown "ZZ", clears it. Both return false.
        EXPECT_FALSE(l.klicken(3)) << "Cancel after a left click";
        EXPECT_EQ(l.schluesselText(), u"L1        "_s) << "keeps the store";
        l.textfeld()->setText(u"ZZ"_s);
        EXPECT_FALSE(l.klicken(1));
        EXPECT_TRUE(l.text().isEmpty());
        // Without a store the key is ten blanks, not an empty string.
        EXPECT_EQ(l.schluesselText(), QString(10, u' '));
        EXPECT_TRUE(env.text(u"ToAwKey"_s).isEmpty());
        p.butHinzufuegen->click();
        // The blank key counts as no store: no default-store line is added, and only the line end
        // changes from "\r\n" to "\r".
        EXPECT_EQ(p.getMini->wert().toString(), u"Webauftrag=1\r"_s);
        p.butAbbrechen->click();
    });
    verwaltung->parameter();
    EXPECT_EQ(gespeichertWert(u"MEIER"_s, u"mini"_s).toString(), u"Webauftrag=1\r\n"_s) << "Abbrechen writes nothing";
}

TEST_P(Folgeformen, AFailedParametersSaveKeepsTheFormOpen)
{
    runner.onForm(u"stuseruebeparameter"_s, [this](vz::ui::Form &form) {
        auto &p = dynamic_cast<stuseruebeparameter &>(form);
        sperren(u"gluser"_s);
        p.getMini->setWert(u"RechteFunk=*"_s);
        p.butSpeichern->click();
        EXPECT_FALSE(p.isClosed());
        EXPECT_EQ(p.getMini->wert().toString(), u"RechteFunk=*"_s);
        entsperren(u"gluser"_s);
        // The same open form saves once the lock is gone, so a failed attempt does not spoil the
        // next one or lose the typed memo.
        p.butSpeichern->click();
        EXPECT_TRUE(p.isClosed());
    });
    verwaltung->parameter();
    EXPECT_EQ(gespeichert(u"MEIER"_s, u"mini"_s), u"RechteFunk=*"_s);
}

// Runs each TEST_P above once per engine, with engineName supplying the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Folgeformen, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
