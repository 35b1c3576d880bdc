// The screen settings of a mask applied to the controls of a form: states,
// positions, labels, tool tips, sizes, defaults only where the form names
// them, the form's size, and faulty lines that are reported and left alone.

#include "klassen/projekt/maskensteuerung.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/ui/interaction.h"
#include "programs/umgebung/umgebung.h"

#include <QCheckBox>
#include <QLabel>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using vz::kl::maskeAnwenden;
using vz::kl::MaskenOptionen;

namespace {

// A small input form as the quick entry designs it.
struct Maske : QWidget {
    // The object names set here are what the second field of a MASKE line refers to. The tests
    // write them in other cases, such as GETKOST or labkost, and still reach the control.
    Maske()
    {
        resize(800, 600);
        labKost = new labfuehrungstext(u"Kostenstelle"_s, this);
        labKost->setObjectName(u"labKost"_s);
        labKost->setGeometry(10, 10, 100, 20);
        getKost = new gettext10(this);
        getKost->setObjectName(u"getKost"_s);
        getKost->setGeometry(120, 10, 80, 22);
        getKost->setToolTip(u"entworfen"_s);
        getHhst = new gettext10(this);
        getHhst->setObjectName(u"getHhst"_s);
        getHhst->setGeometry(120, 40, 80, 22);
        chkAlt = new getkontroll(this);
        chkAlt->setObjectName(u"chkAlt"_s);
        butOk = new cmdbutton(this);
        butOk->setObjectName(u"butOk"_s);
        butOk->setCaption(u"\\<OK"_s);
    }
    // These pointers own nothing. Each control is a child of the form and goes with it, so they
    // are valid only as long as the Maske lives.
    labfuehrungstext *labKost;
    gettext10 *getKost;
    gettext10 *getHhst;
    getkontroll *chkAlt;
    cmdbutton *butOk;
};

class Maskensteuerung : public ::testing::Test {
protected:
    // The environment is handed over as a bare pointer to a member of this fixture, which is why
    // TearDown has to withdraw it while the member still exists.
    void SetUp() override
    {
        setProjektUmgebung(&env);
        env.set(u"ohnemeldungen"_s, u"0"_s);
        ui.install();
    }
    void TearDown() override { setProjektUmgebung(nullptr); }

    // Mask name and number come back in the message about faulty lines. What is not set here, such
    // as pflichtAnwenden, keeps the initial value of MaskenOptionen.
    static MaskenOptionen optionen(QStringList defaults = {}, bool formgroesse = true)
    {
        MaskenOptionen o;
        o.mastNr = u"VEAUFTFF"_s;
        o.maskNr = 2;
        o.defaultNamen = defaults;
        o.formgroesse = formgroesse;
        return o;
    }

    projektumgebung env;
    vz::ui::ScriptedInteraction ui;
};

TEST_F(Maskensteuerung, StatesPositionsTextsAndSizesReachTheNamedControls)
{
    Maske m;
    // A child widget counts as visible only once its window is shown, so without this the
    // isVisible checks below would all be false.
    m.show();
    // The fields after the name are enabled, visible, tab stop, mandatory, x, y, default value,
    // label, tool tip, width and height. For GETKOST that gives disabled, visible, no tab stop,
    // mandatory, x 300 and height 30. Lines end with a carriage return, and a line may stop early,
    // as the one for getHhst does after its flags.
    const auto r = maskeAnwenden(m,
                                 u"MASKE;GETKOST;0;1;0;1;300;0;;;Die Kostenstelle;0;30;\r"
                                 "MASKE;labkost;1;1;1;1;0;77;;Kst.-Nr.;;150;;\r"
                                 "MASKE;getHhst;1;0;1;0\r"
                                 "MASKE;chkAlt;1;1;1;0;0;0;;\\<Alte Buchung;;0;0;\r"
                                 "MASKE;butOk;1;1;1;0;0;0;;\\<Weiter;;0;0;\r"_s,
                                 optionen());
    EXPECT_EQ(r.angewandt, 5);
    EXPECT_TRUE(r.unbekannt.isEmpty());
    EXPECT_TRUE(ui.shown().isEmpty());

    EXPECT_FALSE(m.getKost->isEnabled());
    EXPECT_TRUE(m.getKost->isVisible());
    // Tab stop 0 takes away only the tab part of the focus policy, so the policy has to be tested
    // bit by bit and not as a whole.
    EXPECT_FALSE(m.getKost->focusPolicy() & Qt::TabFocus) << "no tab stop";
    EXPECT_TRUE(m.getKost->focusPolicy() & Qt::ClickFocus) << "still reached by a click";
    EXPECT_TRUE(m.getKost->pflichtfeld);
    EXPECT_EQ(m.getKost->pos(), QPoint(300, 10)) << "y 0 keeps the designed top";
    EXPECT_EQ(m.getKost->size(), QSize(80, 30)) << "width 0 keeps the designed width";
    EXPECT_EQ(m.getKost->toolTip(), u"Die Kostenstelle"_s);

    EXPECT_EQ(m.labKost->pos(), QPoint(10, 77));
    EXPECT_EQ(m.labKost->text(), u"Kst.-Nr."_s);
    EXPECT_EQ(m.labKost->width(), 150);
    EXPECT_EQ(m.labKost->focusPolicy(), Qt::NoFocus) << "a label has no tab stop to switch on";

    EXPECT_FALSE(m.getHhst->isVisible());
    EXPECT_EQ(m.getHhst->toolTip(), QString()) << "an empty tool tip keeps the designed one";
    // The same marker ends up differently in the two controls: the check box holds it translated
    // to Qt's ampersand, while the button's Caption() gives it back as written.
    EXPECT_EQ(m.chkAlt->text(), u"&Alte Buchung"_s);
    EXPECT_EQ(m.butOk->Caption(), u"\\<Weiter"_s);

    // a later mask with the tab stop on gives the designed focus back
    maskeAnwenden(m, u"MASKE;getKost;1;1;1;0;\r"_s, optionen());
    // The first mask had reduced this policy, so full focus can return only if the designed policy
    // outlives a mask that switches the tab stop off.
    EXPECT_EQ(m.getKost->focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(m.getKost->pflichtfeld);
    // This line ends before the tool tip field. A missing field changes nothing, so the text of
    // the first mask remains and the designed one does not come back.
    EXPECT_EQ(m.getKost->toolTip(), u"Die Kostenstelle"_s);
}

TEST_F(Maskensteuerung, TheDefaultValueGoesOnlyIntoTheControlsTheFormNames)
{
    // namen is the list handed over as defaultNamen; kost and hhst are the texts expected in the
    // two fields afterwards. The names are written in mixed case because the comparison must
    // ignore it.
    struct Fall {
        const char *was;
        QStringList namen;
        const char *kost;
        const char *hhst;
    } const faelle[] = {
        {"no names", {}, "", ""},
        {"the cost centre", {u"getkost"_s}, "4711", ""},
        {"both", {u"getKost"_s, u"GETHHST"_s}, "4711", "1.2.3"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        Maske m;
        // The mask text is the same in each case and carries a default for both fields, so only
        // the list of names can make the difference.
        maskeAnwenden(m, u"MASKE;getKost;1;1;1;0;0;0;4711;;;0;0;\rMASKE;getHhst;1;1;1;0;0;0;1.2.3;;;0;0;\r"_s,
                      optionen(f.namen));
        EXPECT_EQ(m.getKost->text(), QString::fromUtf8(f.kost));
        EXPECT_EQ(m.getHhst->text(), QString::fromUtf8(f.hhst));
    }
}

TEST_F(Maskensteuerung, AFormThatKeepsItsMandatoryFieldsReadsTheFlagAndAppliesNothingOfIt)
{
    for (const bool anwenden : {true, false}) {
        SCOPED_TRACE(anwenden ? "applied" : "kept");
        Maske m;
        // One field starts with the flag and its line says 0, the other starts without it and its
        // line says 1. Applying the flag therefore changes both, and keeping it changes neither.
        m.getHhst->pflichtfeld = true;
        MaskenOptionen o = optionen();
        o.pflichtAnwenden = anwenden;
        const auto r = maskeAnwenden(m, u"MASKE;getKost;1;1;1;1;\rMASKE;getHhst;0;1;1;0;0;0;;;;0;0;\r"_s, o);
        EXPECT_EQ(r.angewandt, 2);
        EXPECT_EQ(m.getKost->pflichtfeld, anwenden);
        EXPECT_EQ(m.getHhst->pflichtfeld, !anwenden) << "the designed flag stays";
        EXPECT_FALSE(m.getHhst->isEnabled()) << "the rest of the line applies";
    }
}

TEST_F(Maskensteuerung, TheFormSizeIsSetWhereTheFormAllowsItAndZeroKeepsTheDesignedSize)
{
    // formgroesse is the form's permission and groesse the size expected from the designed 800 x
    // 600. With width 0 and height 500 the result is 800 x 500, since each dimension is decided on
    // its own.
    struct Fall {
        const char *was;
        const char *mini;
        bool formgroesse;
        QSize groesse;
    } const faelle[] = {
        {"both lines", "FORMBREITE;1008;\rFORMHOEHE;616;\r", true, {1008, 616}},
        {"the width only", "FORMBREITE;900;\r", true, {900, 600}},
        {"a width of 0", "FORMBREITE;0;\rFORMHOEHE;500;\r", true, {800, 500}},
        {"the form keeps its size (all masks maximised)", "FORMBREITE;1008;\rFORMHOEHE;616;\r", false, {800, 600}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        Maske m;
        maskeAnwenden(m, QString::fromUtf8(f.mini), optionen({}, f.formgroesse));
        EXPECT_EQ(m.size(), f.groesse);
    }
}

TEST_F(Maskensteuerung, FaultyLinesAreReportedOnceAndLeaveTheirControlsAsDesigned)
{
    Maske m;
    m.show();
    const auto r = maskeAnwenden(m,
                                 u"MASKE;getKost;0;0;0;0;x;0;\r"
                                 "MASKE;getHhst;0;1;1;0;\r"
                                 "MASKE;getFehlt;0;0;\r"
                                 "FORMBREITE;breit;\r"
                                 "MASKE;labKost;0\r"_s,
                                 optionen());
    // The five lines divide into one applied, three faulty and one with an unknown control. The
    // unknown name appears only in the result and not in the message.
    EXPECT_EQ(r.angewandt, 1);
    EXPECT_EQ(r.fehlerhaft, 3);
    EXPECT_EQ(r.unbekannt, QStringList{u"getFehlt"_s});
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().front().box.title, u"Fehler"_s);
    // All faults share one message. Line numbers start at 1 and count the good and unknown lines
    // too, which is why the numbers here are 1, 4 and 5.
    EXPECT_EQ(ui.shown().front().box.text,
              u"Die Maskensteuerung „VEAUFTFF“ Nummer 2 enthält fehlerhafte Zeilen:\r"
              "Zeile 1: „MASKE;getKost;0;0;0;0;x;0;“ – x ist keine ganze Zahl von 0 bis 99999\r"
              "Zeile 4: „FORMBREITE;breit;“ – FORMBREITE ist keine ganze Zahl von 0 bis 99999\r"
              "Zeile 5: „MASKE;labKost;0“ – Enabled oder Visible fehlt"_s);
    EXPECT_TRUE(m.getKost->isEnabled());
    EXPECT_TRUE(m.getKost->isVisible());
    EXPECT_EQ(m.getKost->pos(), QPoint(120, 10));
    EXPECT_TRUE(m.labKost->isEnabled());
    EXPECT_FALSE(m.getHhst->isEnabled()) << "the good line is applied";
    EXPECT_EQ(m.width(), 800);
}

} // namespace
