// Combos, the other single controls, labels, disabled colours and access
// keys of the input controls.
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "tests/klassen/glgetlabtest.h"

#include <QAbstractButton>
#include <QApplication>

#include <gtest/gtest.h>

#include <functional>

using vz::test::GlgetlabTest;
using vz::test::klick;

namespace {

// A start mask as the start program places it: it opens the panel of the
// class it is given, only while none of that level is open.
class Startmaske : public QWidget {
    Q_OBJECT
public:
    explicit Startmaske(QWidget *parent) : QWidget(parent)
    {
        // The mask, its lines and its panels all carry object names, so they can be looked up by
        // name without knowing this class.
        setObjectName(QStringLiteral("Startmaske"));
        linAuswahl = new QWidget(this);
        linAuswahl->setObjectName(QStringLiteral("linAuswahl"));
        linAuswahl2 = new QWidget(this);
        linAuswahl2->setObjectName(QStringLiteral("linAuswahl2"));
    }
    // Q_INVOKABLE makes the method callable by its name through the meta-object. Name and
    // parameter types are therefore part of the agreement with the items, and the class needs
    // Q_OBJECT and the moc include at the end of the file.
    Q_INVOKABLE void Menue1_MouseMove(const QString &klasse, int top, int height)
    {
        // Every call is noted before it is known whether a panel opens, so rufe can grow while
        // geoeffnet stays the same.
        rufe << QStringLiteral("1:%1:%2:%3").arg(klasse).arg(top).arg(height);
        oeffnen(QStringLiteral("Menue2"), klasse, linAuswahl, 240, top);
    }
    // The second level passes its left edge as well, the one difference from the first. It is only
    // noted here; the third panel opens at a fixed x of 480.
    Q_INVOKABLE void Menue2_MouseMove(const QString &klasse, int top, int height, int left)
    {
        rufe << QStringLiteral("2:%1:%2:%3:%4").arg(klasse).arg(top).arg(height).arg(left);
        oeffnen(QStringLiteral("Menue3"), klasse, linAuswahl2, 480, top);
    }
    QWidget *panel(const char *name) const
    {
        // Looks at direct children only, so a widget of the same name inside a panel is not
        // mistaken for one. Gives nullptr when no such panel is open.
        return findChild<QWidget *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }

    QStringList rufe;
    // Counts the panels really created, which lets a test tell a panel that stayed open from one
    // that was closed and opened again.
    int geoeffnet = 0;
    QWidget *linAuswahl = nullptr;
    QWidget *linAuswahl2 = nullptr;

private:
    void oeffnen(const QString &name, const QString &klasse, QWidget *linie, int links, int oben)
    {
        // An open panel of this level is kept whatever its class. To change to another class, the
        // old panel has to be gone before this is called.
        if (findChild<QWidget *>(name, Qt::FindDirectChildrenOnly))
            return;
        auto *p = new QWidget(this);
        p->setObjectName(name);
        // The class is kept on the panel as a dynamic property, the only thing on it that tells
        // which item class it was opened for.
        p->setProperty("klasse", klasse);
        p->setGeometry(links, oben, 200, 100);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        p->show();
        linie->show();
        ++geoeffnet;
    }
};

// Always reads the disabled group, so a control's colour can be checked without switching the
// control off.
QColor farbe(const QWidget *w, QPalette::ColorRole rolle)
{
    return w->palette().color(QPalette::Disabled, rolle);
}

} // namespace

// Adds nothing to the base. It gives the combo tests a suite of their own, which is run on one
// engine only.
class GlgetlabKomboTest : public GlgetlabTest {};

// Each row makes one kind of combo, presses Del once and compares the value and the number of
// validations. Where emptying is not allowed, the value stays and no validation runs.
TEST_P(GlgetlabKomboTest, DelEmptiesOnlyWhereAllowedAndConfirmsOnce)
{
    struct Fall {
        const char *name;
        // A function rather than a finished control, so that each combo is created only when its
        // row is reached and no two of them are on the form together.
        std::function<getcombobox *()> machen;
        const char *liste;
        // The type counts as well as the value: a text combo is emptied to "", one with
        // setWertAlsZahl(true) goes from 2.0 to 0.0.
        QVariant anfang;
        QVariant danach;
        int valid;
    };
    const Fall faelle[] = {
        {"text", [this] { return form->neu<getcombobox>(); }, "A,B", QStringLiteral("B"), QStringLiteral(""), 1},
        {"number",
         [this] {
             auto *c = form->neu<getcombobox>();
             c->setWertAlsZahl(true);
             return c;
         },
         "1,2", 2.0, 0.0, 1},
        {"darfleersein false",
         [this] {
             auto *c = form->neu<getcombobox>();
             c->darfleersein = false;
             return c;
         },
         "A,B", QStringLiteral("B"), QStringLiteral("B"), 0},
        {"navigation combo", [this] { return form->neu<getcbosuch>(); }, "A,B", QStringLiteral("B"), QStringLiteral("B"), 0},
    };
    zeigen();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        getcombobox *c = f.machen();
        c->setSpaltenbreiten(QStringLiteral("80"));
        c->setWerteliste(QString::fromLatin1(f.liste));
        c->setWert(f.anfang);
        int valid = 0;
        c->zusatzValid = [&] {
            ++valid;
            return true;
        };
        // The form is already on the screen when the combo is made, so the combo must be shown
        // itself before it can take the focus.
        c->show();
        fokus(c);
        taste(c, Qt::Key_Delete);
        EXPECT_EQ(c->wert(), f.danach);
        EXPECT_EQ(valid, f.valid);
        // The hook refers to the local counter, which ends with this round, while deleteLater may
        // keep the combo alive a little longer. It must be removed first.
        c->zusatzValid = {};
        c->hide();
        c->deleteLater();
        QApplication::processEvents();
    }
}

// With AutoListboxFuellen a confirmed choice puts a Tab into the keyboard buffer. Nothing moves
// until the buffer is worked off, so the test looks at the focus before and after that.
TEST_P(GlgetlabKomboTest, AutoListboxFuellenMovesOnAfterEveryConfirmedChoice)
{
    auto *c = form->neu<getcombobox>();
    // Two columns, the second with width 0 and so not visible. The user sees "eins" or "zwei",
    // while column 2 supplies the stored 1 or 2.
    c->setSpaltenbreiten(QStringLiteral("80,0"));
    c->setGebundeneSpalte(2);
    c->setWerteliste(QStringLiteral("eins,1,zwei,2"));
    c->setControlSource(QStringLiteral("auftpers.disp_nr"));
    c->AutoListboxFuellen = true;
    auto *naechstes = form->neu<gettext10>();
    zeigen();
    c->ausFeldLesen();
    EXPECT_EQ(c->listIndex(), 0); // disp_nr 0 is not in the list

    // A choice in the opened list (what the list does when a row is clicked).
    fokus(c);
    // setCurrentIndex alone does not count as a user's choice, so activated is sent by hand. Index
    // 1 is "zwei", and 2 is stored.
    c->setCurrentIndex(1);
    emit c->activated(1);
    EXPECT_EQ(feld("auftpers", "disp_nr").toDouble(), 2.0);
    EXPECT_TRUE(c->hasFocus()); // the Tab waits in the keyboard buffer
    vz::kl::tastenpufferAbarbeiten();
    EXPECT_TRUE(naechstes->hasFocus());

    // Del empties it and moves on as well; the Tab it sends moves once.
    fokus(c);
    taste(c, Qt::Key_Delete);
    EXPECT_EQ(feld("auftpers", "disp_nr").toDouble(), 0.0);
    vz::kl::tastenpufferAbarbeiten();
    // A second Tab would have carried the focus past this field, so finding it here also shows
    // that just one was sent.
    EXPECT_TRUE(naechstes->hasFocus());

    // A refused choice sends no Tab.
    c->zusatzValid = [] { return false; };
    fokus(c);
    // Index 0 is "eins" and would store 1. The refused validation leaves the 0 from the Del step
    // in the record and the focus on the combo.
    c->setCurrentIndex(0);
    emit c->activated(0);
    vz::kl::tastenpufferAbarbeiten();
    EXPECT_TRUE(c->hasFocus());
    EXPECT_EQ(feld("auftpers", "disp_nr").toDouble(), 0.0);
}

// Browsing with the arrow keys must not write to the record with each step; the entry shown at the
// end is stored once, on leaving.
TEST_P(GlgetlabKomboTest, ArrowsShowAnEntryThatIsStoredWhenTheComboIsLeft)
{
    auto *c = form->neu<getcombobox>();
    c->setSpaltenbreiten(QStringLiteral("150,0"));
    c->setGebundeneSpalte(2);
    c->setWerteliste(QStringLiteral("Meier,K1,Schulz,K2"));
    c->setControlSource(QStringLiteral("kund.kund_nr"));
    form->neu<gettext10>();
    zeigen();
    c->ausFeldLesen();
    EXPECT_EQ(c->currentText(), QStringLiteral("Meier"));
    fokus(c);
    taste(c, Qt::Key_Down);
    EXPECT_EQ(c->currentText(), QStringLiteral("Schulz"));
    // Checks the record, not the display: "Schulz" is on the screen, but the stored key is still
    // the old one.
    EXPECT_FALSE(geaendert("kund", "kund_nr"));
    taste(c, Qt::Key_Tab);
    EXPECT_TRUE(geaendert("kund", "kund_nr"));
    // The key is compared without trailing blanks, because a text column may hand it back padded
    // to its width.
    EXPECT_EQ(vz::db::trimRight(feld("kund", "kund_nr").toString()), QStringLiteral("K2"));
}

TEST_P(GlgetlabKomboTest, TheFamilyStartsFromTheSettingsAndTheUserTable)
{
    // The year list runs from 2010 to the later of this year (2026) and the
    // business year, plus seven years, so coming years can be chosen.
    struct Jahr {
        QDate aktujahr;
        int index;
        int zeilen;
    };
    // The list starts at 2010, so the position is the year minus 2009: 2020 is at 11, 2031 at 22.
    // With 2031 the list runs to 2038 and has 29 rows instead of 24. The year 2009 lies before the
    // list and gets position 0.
    for (const Jahr &j : {Jahr{QDate(2020, 1, 1), 11, 24}, Jahr{QDate(2026, 1, 1), 17, 24},
                          Jahr{QDate(2031, 1, 1), 22, 29}, Jahr{QDate(2009, 6, 1), 0, 24}}) {
        m_umgebung->set(QStringLiteral("Aktujahr"), j.aktujahr);
        getcbojahr jahr(form.get());
        EXPECT_EQ(jahr.listIndex(), j.index) << j.aktujahr.year();
        // The value is kept even where the list has no such row: for 2009 the combo has position 0
        // and still returns 2009.
        EXPECT_EQ(jahr.wert().toInt(), j.aktujahr.year());
        EXPECT_EQ(jahr.zeilenzahl(), j.zeilen) << j.aktujahr.year();
    }
    for (const char *w : {"DM", "EURO", ""}) {
        m_umgebung->set(QStringLiteral("EingabeWährung"), QString::fromLatin1(w));
        getcbodmeuro waehrung(form.get());
        // Only "DM" selects DM. An empty setting falls back to EURO, so the combo never starts
        // without a currency.
        EXPECT_EQ(waehrung.wert().toString(), QString::fromLatin1(*w == 'D' ? "DM" : "EURO")) << w;
    }
    getcbomonat monat(form.get());
    monat.setMonat(3);
    EXPECT_EQ(monat.wert().toString(), QStringLiteral("März"));
    EXPECT_EQ(monat.zeilenzahl(), 12);

    getcbobenutzer benutzer(form.get());
    // Rows and columns of liste() count from 1. With fewer rows the checks below would say
    // nothing, so the test stops here.
    ASSERT_EQ(benutzer.zeilenzahl(), 2);
    EXPECT_EQ(benutzer.liste(1, 1), QStringLiteral("Schmidt, Anna"));
    EXPECT_EQ(benutzer.liste(2, 1), QStringLiteral("Admin"));
    // The value is the user's number as text, the display is the name. Setting "3" must therefore
    // find the row by its key.
    benutzer.setWert(QStringLiteral("3"));
    EXPECT_EQ(benutzer.currentText(), QStringLiteral("Admin"));
}

// Four kinds of control share one record set. Each is read, operated by mouse or keyboard and
// checked in its column; the check box and the option group store at the click, the memo and the
// spinner on leaving.
TEST_P(GlgetlabKomboTest, CheckBoxMemoSpinnerAndOptionsStoreTheirValues)
{
    auto *mwst = form->neu<getkontroll>();
    mwst->setControlSource(QStringLiteral("kund.mwst"));
    auto *memo = form->neu<getmemo>();
    memo->setControlSource(QStringLiteral("kund.bemerkung"));
    auto *jahr = form->neu<getspnjahr>();
    jahr->setControlSource(QStringLiteral("auftpers.lfd_nr"));
    auto *option = form->neu<getoption>();
    option->setControlSource(QStringLiteral("auftpers.disp_nr"));
    form->neu<gettext10>();
    // A memo with CR LF line ends, as the system writes them.
    VZ_ASSERT_OK(cursor("kund").replace(QStringLiteral("bemerkung"), QStringLiteral("eins\r\nzwei")));
    // Saves the prepared text, so that the record counts as unchanged when the memo is first
    // entered and left.
    VZ_ASSERT_OK(sitzung->tableUpdate({QStringLiteral("kund")}));
    zeigen();
    mwst->ausFeldLesen();
    memo->ausFeldLesen();
    jahr->ausFeldLesen();
    option->ausFeldLesen();
    EXPECT_EQ(mwst->text(), QStringLiteral("Check1"));
    EXPECT_EQ(option->wert().toInt(), 0); // disp_nr 0: no button

    klick(mwst);
    EXPECT_EQ(feld("kund", "mwst").toBool(), true);

    fokus(memo);
    // The editor works with plain line feeds, so the carriage returns are missing from its text.
    // They must come back when the text is stored, and their absence alone must not count as a
    // change.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("eins\nzwei"));
    taste(memo, Qt::Key_Tab); // left unchanged: nothing written
    EXPECT_FALSE(geaendert("kund", "bemerkung"));
    fokus(memo);
    memo->moveCursor(QTextCursor::End);
    vz::test::zeichenTippen(memo, QStringLiteral("\ndrei"));
    int rechts = 0;
    memo->rechtsklick = [&] { ++rechts; };
    // Ctrl+Enter calls the right-click action instead of adding a line. The stored text further
    // down ends with "drei" and confirms that no line break was added.
    taste(memo, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(rechts, 1);
    taste(memo, Qt::Key_Tab);
    // The typed line break is stored as CR LF too, so old and new lines end the same way.
    EXPECT_EQ(feld("kund", "bemerkung").toString(), QStringLiteral("eins\r\nzwei\r\ndrei"));

    EXPECT_EQ(jahr->minimum(), 1900);
    EXPECT_EQ(jahr->maximum(), 2100);
    fokus(jahr);
    // The old number is selected so that the typed digits replace it. Added to it, they would go
    // beyond the maximum of 2100.
    jahr->selectAll();
    vz::test::zeichenTippen(jahr, QStringLiteral("2026"));
    taste(jahr, Qt::Key_Tab);
    EXPECT_EQ(feld("auftpers", "lfd_nr").toInt(), 2026);

    // Buttons count from 1 and the stored value is the button's number, so 0 is free to mean that
    // none is chosen.
    klick(option->button(2));
    EXPECT_EQ(feld("auftpers", "disp_nr").toInt(), 2);
    EXPECT_EQ(option->button(1)->text(), QStringLiteral("Option1"));
    getoption frisch(form.get());
    // A group without a column starts on its first button. The bound one above started on none
    // because it read 0 from the record.
    EXPECT_EQ(frisch.wert().toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, GlgetlabKomboTest, ::testing::Values(vz::db::Engine::Sqlite), vz::test::engineName);

// ---- colours, captions, labels --------------------------------------------------------

class GlgetlabAnzeigeTest : public GlgetlabTest {};

// The colours are taken over once, at creation. The test therefore sets them first, makes one
// control of each kind, and changes a setting at the end to show that existing controls keep
// theirs.
TEST_P(GlgetlabAnzeigeTest, DisabledColoursComeFromTheSettingsWhenTheControlIsCreated)
{
    m_umgebung->set(QStringLiteral("DisabledBackColor"), QStringLiteral("10,20,30"));
    // Blanks after the commas are allowed; the text is still read as the colour 200, 0, 0.
    m_umgebung->set(QStringLiteral("DisabledForeColor"), QStringLiteral("200, 0, 0"));
    const QColor hinten(10, 20, 30), vorn(200, 0, 0);
    // The platform's palette serves as the comparison for controls that do not take part and for
    // settings that can't be read.
    const QPalette platt = QApplication::palette();

    auto *text = form->neu<gettext30>();
    auto *combo = form->neu<getcombobox>();
    auto *kontroll = form->neu<getkontroll>();
    auto *memo = form->neu<getmemo>();
    auto *spinner = form->neu<getspinner>();
    auto *anzeige = form->neu<saytext>();
    auto *jahr = form->neu<getcbojahr>();
    auto *option = form->neu<getoption>();
    EXPECT_EQ(farbe(text, QPalette::Base), hinten);
    EXPECT_EQ(farbe(text, QPalette::Text), vorn);
    // The background sits in a different palette role depending on the control: Base for text
    // fields, memo and spinner, Button for combos. Setting the wrong role would have no visible
    // effect.
    EXPECT_EQ(farbe(combo, QPalette::Button), hinten);
    EXPECT_EQ(farbe(combo, QPalette::ButtonText), vorn);
    EXPECT_EQ(farbe(kontroll, QPalette::WindowText), vorn);
    EXPECT_EQ(farbe(memo, QPalette::Base), hinten);
    EXPECT_EQ(farbe(spinner, QPalette::Base), hinten);
    EXPECT_EQ(farbe(option->button(1), QPalette::WindowText), vorn);
    EXPECT_EQ(farbe(option->button(2), QPalette::WindowText), vorn);
    // Without colour init: the platform's.
    EXPECT_FALSE(anzeige->isEnabled());
    EXPECT_EQ(farbe(anzeige, QPalette::Base), platt.color(QPalette::Disabled, QPalette::Base));
    // The year combo belongs to the combo family but keeps the platform's colours, unlike the
    // plain combo above.
    EXPECT_EQ(farbe(jahr, QPalette::Button), platt.color(QPalette::Disabled, QPalette::Button));

    // What the screen shows of a disabled field.
    text->setEnabled(false);
    zeigen();
    const QImage bild = text->grab().toImage();
    // The field holds no text, so the pixel in the middle shows the background and not part of a
    // letter.
    EXPECT_EQ(bild.pixelColor(bild.width() / 2, bild.height() / 2), hinten);

    // A later change reaches only controls created afterwards; a setting
    // that is no colour leaves the platform's.
    m_umgebung->set(QStringLiteral("DisabledBackColor"), QStringLiteral("rot"));
    EXPECT_EQ(farbe(text, QPalette::Base), hinten);
    gettext10 spaeter(form.get());
    EXPECT_EQ(farbe(&spaeter, QPalette::Base), platt.color(QPalette::Disabled, QPalette::Base));
    // The two settings are judged separately: the unreadable background falls back to the
    // platform's, while the text colour still applies.
    EXPECT_EQ(farbe(&spaeter, QPalette::Text), vorn);
}

// A label's key goes to the next enabled control created after it. The order of the neu calls is
// therefore part of the test and must not be changed.
TEST_P(GlgetlabAnzeigeTest, AccessKeysOfCaptionsReachTheFollowingControl)
{
    auto *labName = form->neu<labfuehrungstext>();
    labName->setCaption(QStringLiteral("\\<Name"));
    auto *name = form->neu<gettext30>();
    auto *labOrt = form->neu<labfuehrungstext>();
    labOrt->setCaption(QStringLiteral("Or\\<t && Land"));
    auto *aus = form->neu<gettext30>();
    aus->setEnabled(false); // a disabled control is passed over
    auto *ort = form->neu<gettext30>();
    auto *kontroll = form->neu<getkontroll>();
    kontroll->setCaption(QStringLiteral("\\<Mehrwertsteuer"));
    zeigen();
    EXPECT_EQ(labName->text(), QStringLiteral("&Name"));
    // The mark "\<" becomes "&". An ampersand that should be seen has to be doubled for Qt, so the
    // two in the caption become four.
    EXPECT_EQ(labOrt->text(), QStringLiteral("Or&t &&&& Land"));
    // caption() returns the text as it was set, not the converted one, so it can be set again
    // without a second conversion.
    EXPECT_EQ(labOrt->caption(), QStringLiteral("Or\\<t && Land"));
    EXPECT_EQ(kontroll->text(), QStringLiteral("&Mehrwertsteuer"));

    // Starts on another control, so that Alt+N has to move the focus and cannot pass merely
    // because the name field already had it.
    fokus(ort);
    taste(form.get(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(name->hasFocus());
    taste(form.get(), Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(ort->hasFocus());
    EXPECT_FALSE(aus->hasFocus());
    taste(form.get(), Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(kontroll->hasFocus()); // the button's own access key (it then clicks itself)

    // Labels: the caption's own colour, the frame caption on the form's background.
    EXPECT_EQ(labName->foreColor(), QColor(Qt::black));
    EXPECT_EQ(labfuehrungstext(form.get()).text(), QStringLiteral("Label1"));
    labrahmentext rahmen(form.get());
    EXPECT_EQ(rahmen.text(), QStringLiteral(" Label1 "));
    EXPECT_EQ(rahmen.palette().color(QPalette::Window), form->palette().color(QPalette::Window));
    // The caption sits on the frame's line. Without a filled background the line would show
    // through the text.
    EXPECT_TRUE(rahmen.autoFillBackground());
}

// The label decides for itself whether it may be seen: setVisible(true) is called each time, but
// only the setting "1" lets it through. An empty setting counts as off.
TEST_P(GlgetlabAnzeigeTest, TheModeLabelShowsOnlyWithTheSetting)
{
    for (const char *wert : {"0", "1", ""}) {
        SCOPED_TRACE(wert);
        m_umgebung->set(QStringLiteral("ModusÄndernNeu"), QString::fromLatin1(wert));
        QWidget karte;
        karte.resize(500, 300);
        auto *modus = new labaendernneu(&karte);
        // isVisible() is true only if the parent is visible too, so the card has to be shown
        // before the label is checked.
        karte.show();
        modus->setCaption(modus->textneu);
        modus->setVisible(true);
        const bool zeigen = *wert == '1';
        EXPECT_EQ(modus->isVisible(), zeigen);
        if (zeigen) {
            // On a card 500 wide this leaves 60 up to the right edge. The test sets no position
            // itself, so the label has placed itself.
            EXPECT_EQ(modus->x(), 440);
        }
        EXPECT_EQ(modus->textaendern, QStringLiteral("ändern"));
        EXPECT_EQ(modus->textkopie, QStringLiteral("kopieren"));
    }
}

// Calls the items' mouse handlers directly and watches three traces in the mask: the calls noted,
// the number of panels opened and the lines shown. The steps build on each other, as the open
// panels carry over from one to the next.
TEST_P(GlgetlabAnzeigeTest, StartMaskItemsOpenAndCloseTheirPanels)
{
    auto *maske = new Startmaske(form.get());
    maske->setGeometry(0, 0, 800, 600);
    auto *gruppeA = new labstartmaske(maske);
    gruppeA->menue = QStringLiteral("menueAuftraege");
    gruppeA->setGeometry(10, 40, 100, 20);
    auto *gruppeA2 = new labstartmaske(maske);
    // Differs from the first item only in case and outer blanks, and must still count as the same
    // panel class.
    gruppeA2->menue = QStringLiteral(" MENUEAUFTRAEGE ");
    gruppeA2->setGeometry(10, 70, 100, 20);
    auto *einzeln = new labstartmaske(maske);
    einzeln->setGeometry(10, 100, 100, 20);
    auto *aus = new labstartmaske(maske);
    aus->menue = QStringLiteral("menueAnderes");
    aus->setGeometry(10, 130, 100, 20);
    aus->setEnabled(false);
    zeigen();

    gruppeA->mausBewegt();
    EXPECT_TRUE(gruppeA->font().bold());
    // Top 40 and height 20 come straight from the item's geometry, set to (10, 40, 100, 20) above.
    EXPECT_EQ(maske->rufe, QStringList{QStringLiteral("1:menueAuftraege:40:20")});
    QWidget *panel = maske->panel("Menue2");
    ASSERT_NE(panel, nullptr);
    // An item of the second level opens the third one beside its panel.
    auto *unter = new labstartmaske(panel);
    unter->stufe = 2;
    unter->menue = QStringLiteral("menueListen");
    unter->setGeometry(5, 10, 100, 20);
    auto *dritte = new labstartmaske(maske);
    dritte->stufe = 3;
    unter->show();
    unter->mausBewegt();
    // The position is given in the mask's coordinates: the panel's top 40 plus the item's 10 gives
    // 50, and 240 is the panel's left edge.
    EXPECT_EQ(maske->rufe.last(), QStringLiteral("2:menueListen:50:20:240"));
    ASSERT_NE(maske->panel("Menue3"), nullptr);
    dritte->mausBewegt(); // only bold
    EXPECT_TRUE(dritte->font().bold());
    EXPECT_NE(maske->panel("Menue3"), nullptr);

    // The same panel class: nothing closes, nothing opens again.
    gruppeA2->mausBewegt();
    // Gives a pending close the chance to run, so a panel that was wrongly marked for closing
    // would be missing in the next check.
    QApplication::processEvents();
    EXPECT_EQ(maske->panel("Menue2"), panel);
    // One panel for each level so far. A 3 would mean that the second level had been closed and
    // opened again.
    EXPECT_EQ(maske->geoeffnet, 2);
    EXPECT_EQ(maske->panel("Menue3"), nullptr); // the third level belongs to another item
    EXPECT_FALSE(maske->linAuswahl2->isVisible());

    // A disabled item neither turns bold nor opens or closes panels.
    aus->mausBewegt();
    // The item names a different class. If it were enabled, moving over it would have closed the
    // open panel.
    EXPECT_FALSE(aus->font().bold());
    EXPECT_EQ(maske->panel("Menue2"), panel);

    // An item without a panel closes the open one.
    gruppeA->mausVerlassen();
    EXPECT_FALSE(gruppeA->font().bold());
    einzeln->mausBewegt();
    QApplication::processEvents();
    // The panel is gone, and with it its child "unter". Neither pointer may be used from here on.
    EXPECT_EQ(maske->panel("Menue2"), nullptr);
    EXPECT_FALSE(maske->linAuswahl->isVisible());

    // A click on a group item leads the pointer into its panel.
    gruppeA->mausBewegt();
    // The old pointer is no longer valid, so the newly opened panel has to be looked up again.
    QWidget *neu = maske->panel("Menue2");
    ASSERT_NE(neu, nullptr);
    int geklickt = 0;
    QObject::connect(gruppeA, &labstartmaske::geklickt, [&] { ++geklickt; });
    klick(gruppeA);
    EXPECT_EQ(geklickt, 1);
    // The click places the pointer 20 pixels inside the panel. QCursor works in screen
    // coordinates, so the point has to be converted before comparing.
    EXPECT_EQ(QCursor::pos(), neu->mapToGlobal(QPoint(20, 20)));
}

// One engine is enough here, as these tests look at colours, captions and panels and not at stored
// data.
INSTANTIATE_TEST_SUITE_P(Engines, GlgetlabAnzeigeTest, ::testing::Values(vz::db::Engine::Sqlite), vz::test::engineName);

#include "test_glgetlab_steuerelemente.moc"
