// The small controls of the project library: the status and order-kind combos,
// the three order-kind check boxes, the list whose shortcut menu presses the
// form's buttons, the list font spinner, and the tenant choice that switches
// the data folder.
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/kleinsteuerelemente.h"
#include "klassen/projekt/projektlabels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/wirtschaftsjahr.h"
#include "platform/ui/interaction.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/jahresdienst.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Sets the project environment and the scripted interaction for one test. It is declared before
// the controls, so they are destroyed while the environment still stands. Two must not overlap:
// the destructor of either sets the global pointer to null.
struct Umgebung {
    projektumgebung env;
    vz::ui::ScriptedInteraction ui;
    Umgebung()
    {
        setProjektUmgebung(&env);
        ui.install();
    }
    ~Umgebung() { setProjektUmgebung(nullptr); }
    // Gives the texts of all boxes recorded so far, so a test compares the whole sequence and also
    // notices a surplus message.
    QStringList boxen()
    {
        QStringList out;
        for (const auto &s : ui.shown())
            out << s.box.text;
        return out;
    }
};

TEST(Kleinsteuerelemente, TheStatusAndOrderKindCombosGiveTheirCodes)
{
    Umgebung u;
    // Caption and code alternate, so these four parts make two rows. Rows and columns count from
    // 1: row 2 is "fertig" with the code "4".
    u.env.set(u"dispstati"_s, u"neu,1,fertig,4"_s);
    getcbodispstatus status;
    ASSERT_EQ(status.zeilenzahl(), 2);
    EXPECT_EQ(status.liste(2, 1), u"fertig"_s);
    status.setListIndex(2);
    EXPECT_EQ(status.wert(), QVariant(u"4"_s)) << "the code, as text";
    EXPECT_FALSE(status.focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(status.spaltenbreiten(), u"144,0"_s);

    getcboauftart art;
    ASSERT_EQ(art.zeilenzahl(), 6);
    // Row 5 has the code "22", so a combo that returned its row number would fail here.
    art.setListIndex(5);
    EXPECT_EQ(art.liste(5, 1), u"Einzelauftrag Fremdfirma"_s);
    EXPECT_EQ(art.wert(), QVariant(u"22"_s));

    // the rate kind: four kinds, the text column alone shown, the code as a number
    getcbowiesatz satz;
    ASSERT_EQ(satz.zeilenzahl(), 4);
    const QStringList texte{u"Intern"_s, u"Extern"_s, u"Festpreis"_s, u"Intern II"_s};
    // Here code and row number are equal, and toInt() would also accept the text "3". The check of
    // the type is what tells a number from a code text.
    for (int i = 1; i <= 4; ++i) {
        satz.setListIndex(i);
        EXPECT_EQ(satz.liste(i, 1), texte.at(i - 1));
        EXPECT_EQ(satz.wert().toInt(), i);
        EXPECT_NE(satz.wert().typeId(), QMetaType::QString) << "a number, not a code text";
    }
    // The second width is that of the code column; 0 hides it.
    EXPECT_EQ(satz.spaltenbreiten().section(u',', 1, 1), u"0"_s);

    geteinzeldauerextern kinds;
    for (auto *k : {kinds.getctrlEinzel, kinds.getctrlDauer, kinds.getctrlExtern})
        EXPECT_TRUE(k->wert().toBool());
    EXPECT_EQ(kinds.getctrlEinzel->text(), u"Einzel "_s);
}

TEST(Kleinsteuerelemente, TheDamageListsMenuPressesTheFormsButtons)
{
    Umgebung u;
    QWidget form;
    QStringList gedrueckt;
    // The captions are the names without "but", which the bars of the menu are compared with
    // below. butKopieren is left out so that one number finds no button.
    for (const char *name : {"butNeu", "butBearbeiten", "butDrucken"}) {
        auto *b = new QPushButton(QString::fromLatin1(name).mid(3), &form);
        b->setObjectName(QString::fromLatin1(name));
        QObject::connect(b, &QPushButton::clicked, [&gedrueckt, name] { gedrueckt << QString::fromLatin1(name); });
    }
    auto *liste = new oleschaden(&form);
    liste->oleListbox->setColumnCount(14);
    // The tip joins columns 4 and 6, each trimmed: "  Rohr " and " Bruch " give "Rohr Bruch". The
    // other columns hold their own number, so a wrong column would show in the text.
    liste->oleListbox->AddItem(u"1\n2\n3\n  Rohr \n5\n Bruch \n7\n8\n9\n10\n11\n12\n13\n14"_s);
    EXPECT_EQ(liste->oleListbox->TipsText(0), u"Rohr Bruch"_s);
    // 3 presses butBearbeiten and 7 presses butDrucken, while 2 and 9 press nothing and must not
    // fail.
    liste->knopfDruecken(3);
    liste->knopfDruecken(7);
    liste->knopfDruecken(2); // the form has no butKopieren
    liste->knopfDruecken(9);
    EXPECT_EQ(gedrueckt, (QStringList{u"butBearbeiten"_s, u"butDrucken"_s}));
    // the bars carry the buttons' captions, and their numbers stay
    form.show();
    QStringList bars;
    // The timer has to be set before kurzmenueZeigen, which does not return while the menu is
    // open. It fires in the event loop of the menu, reads the bars and closes it. The assertion
    // leaves only this lambda, not the test.
    QTimer::singleShot(20, [&] {
        auto *menue = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menue, nullptr);
        for (QAction *a : menue->actions())
            bars << a->text();
        menue->close();
    });
    // Closing the menu without a choice gives 0.
    EXPECT_EQ(liste->kurzmenueZeigen(), 0);
    EXPECT_EQ(bars, (QStringList{u"Neu"_s, u"Bearbeiten"_s, u"Drucken"_s}));
}

TEST(Kleinsteuerelemente, CaptionLabelsShowTheInstallationsWording)
{
    // `machen` builds a new label on each call, so the caption can be checked before and after the
    // setting is made. The caller owns the label.
    struct Fall {
        const char *einstellung;
        QString standard;
        std::function<QWidget *()> machen;
    };
    const QList<Fall> faelle = {
        {"labEhst", u"Einnahme-Hhst."_s, [] { return new labehst; }},
        {"labAhst", u"Ausgabe-Hhst."_s, [] { return new labahst; }},
        {"labUhst", u"Ausgabe-Hhst."_s, [] { return new labuhst; }},
        {"labAbam", u"Amt/Abteilung"_s, [] { return new lababam; }},
        {"labKund", u"Kunde"_s, [] { return new labkund; }},
        {"labObje", u"Objekt"_s, [] { return new labobje; }},
        {"labKost", u"Kostenstelle"_s, [] { return new labkost; }},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.einstellung);
        // A new environment for each case keeps the wording set for one label from reaching the
        // next.
        Umgebung u;
        {
            std::unique_ptr<QWidget> l(f.machen());
            EXPECT_EQ(l->property("caption").toString(), f.standard);
        }
        u.env.set(QString::fromLatin1(f.einstellung), u"Eigenes Wort"_s);
        // Two labels are built to show that the wording holds for each instance, not just for the
        // first one.
        std::unique_ptr<QWidget> eins(f.machen()), zwei(f.machen());
        EXPECT_EQ(eins->property("caption").toString(), u"Eigenes Wort"_s);
        EXPECT_EQ(zwei->property("caption").toString(), u"Eigenes Wort"_s);
    }
}

// The spinner is given only a QWidget, so the size and unmodal are offered through the meta-object
// system, where they are found by name. `angewandt` counts how often the form was told to apply a
// size.
class Listenform : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double listboxfontsize MEMBER listboxfontsize)
public:
    double listboxfontsize = 12;
    int angewandt = 0;
    Q_INVOKABLE bool unmodal()
    {
        ++angewandt;
        return true;
    }
};

TEST(Kleinsteuerelemente, TheListFontSpinnerSetsTheFormsSize)
{
    Umgebung u;
    Listenform form;
    lbsizer sizer(&form);
    // The start value comes from the property of the form. That angewandt is 1 after the first
    // change below shows that taking over the start value did not call unmodal.
    EXPECT_EQ(sizer.spnFontSize->value(), 12);
    EXPECT_EQ(sizer.spnFontSize->minimum(), 8);
    EXPECT_EQ(sizer.spnFontSize->maximum(), 15);
    sizer.spnFontSize->setValue(14);
    EXPECT_EQ(form.listboxfontsize, 14.0);
    EXPECT_EQ(form.angewandt, 1);
    // QSpinBox limits 99 to its maximum, so the form receives 15.
    sizer.spnFontSize->setValue(99);
    EXPECT_EQ(form.listboxfontsize, 15.0) << "the arrows stop at 15";
    // A plain widget has no listboxfontsize, and the spinner then starts at 10.
    QWidget ohne;
    lbsizer einfach(&ohne);
    EXPECT_EQ(einfach.spnFontSize->value(), 10);
}

// ---- the tenant choice


class Mandantenwahl : public ::testing::Test {
protected:
    // The temporary folder becomes the current one because the tenant list names its folders
    // relative to it, such as "bauhof". Under the name vepevove a counter is registered, so a test
    // sees whether the processing was started without a real form opening.
    void SetUp() override
    {
        m_vorher = QDir::currentPath();
        QDir::setCurrent(dir.path());
        QDir(dir.path()).mkdir(u"bauhof"_s);
        QDir(dir.path()).mkdir(u"dat"_s);
        u.env.set(u"setpath"_s, dir.path() + u"/dat/"_s);
        u.env.set(u"screencaption"_s, u"KORVA Vazido"_s);
        vz::kl::formAnmelden(u"vepevove"_s, [this](const QVariantList &) { ++vorverarbeitung; });
    }
    // The registered function captures the fixture and must go before it. The former directory is
    // restored before `dir` is destroyed, so that the process does not stand in a folder being
    // removed.
    void TearDown() override
    {
        vz::kl::formAnmelden(u"vepevove"_s, {});
        QDir::setCurrent(m_vorher);
    }
    // Declared before the other members, so the folder is removed only after they have been
    // destroyed.
    vz::test::TempDir dir;
    Umgebung u;
    vz::test::Jahresdienst dienst{true, true};
    int vorverarbeitung = 0;

private:
    QString m_vorher;
};

TEST_F(Mandantenwahl, TheListHoldsTheValidLinesTrimmed)
{
    {
        getcbomandant ohne;
        EXPECT_EQ(ohne.zeilenzahl(), 0);
        EXPECT_TRUE(u.boxen().isEmpty()) << "no file: no message";
    }
    {
        // a tenant list that cannot be read
        QDir(dir.path()).mkdir(u"MANDANT.KV"_s);
        // A folder with the name of the file exists but cannot be opened for reading, which gives
        // the error without changing permissions. It is removed again because the real file below
        // needs the name.
        getcbomandant unlesbar;
        EXPECT_EQ(unlesbar.zeilenzahl(), 0);
        EXPECT_EQ(u.boxen(), QStringList{u"Die Mandantendatei konnte nicht geöffnet werden!"_s});
        QDir(dir.path()).rmdir(u"MANDANT.KV"_s);
        u.ui.clear();
    }
    // The first line lacks a name and the second a separator and folder, so both are dropped. Only
    // the third remains, with the blanks around both parts removed.
    dir.write(u"MANDANT.KV"_s, ";nur Ordner\r\nkein Mandant\r\n  Bauhof  ;  bauhof  \r\n");
    getcbomandant wahl;
    ASSERT_EQ(wahl.zeilenzahl(), 1);
    EXPECT_EQ(wahl.liste(1, 1), u"Bauhof"_s);
    EXPECT_EQ(wahl.liste(1, 2), u"bauhof"_s);
    EXPECT_EQ(wahl.spaltenbreiten(), u"200,0"_s);
}

TEST_F(Mandantenwahl, AMissingFolderChangesNothingAGoodOneSwitches)
{
    // SetUp creates "bauhof" but not "fort", so row 1 leads to a missing folder and row 2 to an
    // existing one.
    dir.write(u"MANDANT.KV"_s, "Fort;fort\r\nBauhof;bauhof\r\n");
    getcbomandant wahl;
    wahl.setListIndex(1);
    // Valid gives true although the folder is missing: the message is shown, and the path and the
    // service stay untouched.
    EXPECT_TRUE(wahl.Valid());
    EXPECT_EQ(u.boxen(), QStringList{u"Das gewählte Datenverzeichnis ist nicht vorhanden"_s});
    EXPECT_TRUE(dienst.schritte.isEmpty()) << "nothing opened";
    EXPECT_EQ(u.env.text(u"setpath"_s), dir.path() + u"/dat/"_s);

    u.env.set(u"keindat"_s, true);
    // The first date lies before the second, which is what makes the switch start the processing
    // once, as counted at the end.
    u.env.set(u"vvdat"_s, QDate(2024, 3, 1));
    u.env.set(u"aktujahr"_s, QDate(2024, 12, 31));
    wahl.setListIndex(2);
    EXPECT_TRUE(wahl.Valid());
    // The complete list is compared, so the order of the steps counts and an additional login step
    // would fail.
    EXPECT_EQ(dienst.schritte, (QStringList{u"oeffnen bauhof"_s, u"mini"_s, u"version"_s, u"update"_s}))
        << "no new login";
    // The path is taken over as the list has it, relative and without a closing slash.
    EXPECT_EQ(u.env.text(u"setpath"_s), u"bauhof"_s);
    EXPECT_FALSE(u.env.flag(u"keindat"_s));
    EXPECT_TRUE(dienst.caption.startsWith(u"KORVA Vazido"_s));
    EXPECT_TRUE(dienst.caption.contains(QString(17, u' ') + u"bauhof"_s)) << dienst.caption.toStdString();
    EXPECT_EQ(vorverarbeitung, 1) << "its time processing lags behind";
}

TEST_F(Mandantenwahl, AnEmptyValueReturnsToTheOwnDataFolderAndOldDataEndTheProgram)
{
    // The settings name korva.ini before the file exists, so the first call below finds no folder
    // of its own.
    u.env.set(u"inidatei"_s, dir.file(u"korva.ini"_s));
    u.env.set(u"setpath"_s, u"bauhof/"_s);
    u.env.set(u"keindat"_s, true);
    getcbomandant wahl;
    wahl.setWert(QString());
    // without the settings file there is no own folder: nothing changes
    EXPECT_TRUE(wahl.Valid());
    EXPECT_TRUE(dienst.schritte.isEmpty());
    EXPECT_TRUE(u.env.flag(u"keindat"_s));
    EXPECT_EQ(u.env.text(u"setpath"_s), u"bauhof/"_s);

    dir.write(u"korva.ini"_s, "[Pfade]\r\nSETPATH=dat\r\n");
    // The same combo is asked again, so the settings file has to be read at each call and not just
    // when the combo is built.
    EXPECT_TRUE(wahl.Valid());
    // value(0) gives an empty text for an empty list, so a missing step fails the comparison
    // instead of stopping the program.
    EXPECT_EQ(dienst.schritte.value(0), u"oeffnen dat"_s);
    EXPECT_EQ(vorverarbeitung, 0);

    // Cleared so that the last step below belongs to the next switch.
    dienst.schritte.clear();
    dienst.versionPasst = false;
    dir.write(u"MANDANT.KV"_s, "Bauhof;bauhof\r\n");
    getcbomandant alt;
    alt.setListIndex(1);
    // With data of an unsuitable version Valid gives false, and the last step the service records
    // is the end of the program.
    EXPECT_FALSE(alt.Valid());
    EXPECT_EQ(dienst.schritte.last(), u"ende"_s);
}

} // namespace

#include "test_kleinsteuerelemente.moc"
