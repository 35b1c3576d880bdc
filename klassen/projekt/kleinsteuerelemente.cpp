/*
 * Builds four small controls that mostly act through the form around them. The tenant combo box
 * fills itself from the tenant file and, when its value is validated, hands the chosen folder to
 * the data-folder switch. The list control finds the form's buttons by name twice, first to build
 * a shortcut menu and then to press the chosen one, and the choice number links the two steps. The
 * font-size spinner writes a window property and has the window apply it, while the three check
 * boxes only hold their state.
 */
#include "klassen/projekt/kleinsteuerelemente.h"

#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbasis/gebundenesfeld.h"
#include "klassen/glbutton/bilder.h"
#include "klassen/glbutton/knopfklick.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/gluebersicht/kurzmenue.h"
#include "klassen/projekt/wirtschaftsjahr.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmandanten.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLabel>
#include <QSpinBox>

// ---- getcbomandant ------------------------------------------------------------------------

getcbomandant::getcbomandant(QWidget *parent) : getcombobox(parent)
{
    setObjectName(QStringLiteral("getcbomandant"));
    setSpaltenbreiten(QStringLiteral("200,0"));
    // Each row is the name and then the folder, so column 2 is what Valid() gets back from wert().
    setGebundeneSpalte(2);
    listeLesen();
}

// A missing file and an unreadable one both empty the list, so no rows of an earlier read remain;
// only the second is reported.
void getcbomandant::listeLesen()
{
    const QString datei = mandantenDatei();
    if (!QFileInfo::exists(datei)) {
        setZeilen({});
        return;
    }
    const std::optional<QList<Mandant>> mandanten = mandantenLesen(datei);
    if (!mandanten) {
        glMeldung(QStringLiteral("Die Mandantendatei konnte nicht geöffnet werden!"));
        setZeilen({});
        return;
    }
    QList<QList<QVariant>> zeilen;
    for (const Mandant &m : *mandanten)
        zeilen.append({m.name, m.ordner});
    setZeilen(zeilen);
}

// False has two sources: the base class refuses the value, or the switch ends the program. A
// folder that cannot be reached still answers true, but returns before the switch, so the data
// folder stays as it was.
bool getcbomandant::Valid()
{
    if (!getcombobox::Valid())
        return false;
    const QString ordner = wert().toString().trimmed();
    if (!ordner.isEmpty()) {
        const QString lokal = glLokalerOrdner(ordner);
        if (lokal.isEmpty())
            return true; // an unmapped drive: reported, nothing changed
        if (!QFileInfo(lokal).isDir()) {
            glMeldung(QStringLiteral("Das gewählte Datenverzeichnis ist nicht vorhanden"));
            return true;
        }
    }
    vz::kl::Datenordnerwahl wahl;
    // The switch gets the folder as the list holds it; the local path served only the existence
    // check.
    wahl.ordner = ordner;
    wahl.zusatz = ordner;
    wahl.anmelden = false;
    wahl.versionPruefen = true;
    wahl.vorverarbeitung = ordner.isEmpty() ? vz::kl::JahreswechselRegeln::Vorverarbeitung::Nie
                                            : vz::kl::JahreswechselRegeln::Vorverarbeitung::VorJahresende;
    const vz::kl::JahreswechselErgebnis e = vz::kl::datenordnerWechseln(wahl);
    update();
    return e != vz::kl::JahreswechselErgebnis::ProgrammEnde;
}

// ---- geteinzeldauerextern ------------------------------------------------------------------

geteinzeldauerextern::geteinzeldauerextern(QWidget *parent) : QWidget(parent)
{
    // Each box is 80 wide with a gap of 5: 0 to 80, 85 to 165 and 170 to 250, which gives the
    // total width set below.
    auto kontrolle = [this](const char *name, const char *caption, int x) {
        auto *k = new getkontroll(this);
        k->setObjectName(QString::fromLatin1(name));
        k->setCaption(QString::fromUtf8(caption));
        k->setWert(true);
        k->setGeometry(x, 0, 80, 20);
        return k;
    };
    getctrlEinzel = kontrolle("getctrlEinzel", "Einzel ", 0);
    getctrlDauer = kontrolle("getctrlDauer", "Dauer", 85);
    getctrlExtern = kontrolle("getctrlExtern", "Extern", 170);
    resize(250, 20);
}

// ---- oleschaden ----------------------------------------------------------------------------

namespace {

// The buttons the menu bars press, in the order of their choice numbers.
const char *const kSchadenKnoepfe[] = {"butNeu",      "butKopieren", "butBearbeiten", "butLoeschen",
                                       "butFreigabe", "butErledigt", "butDrucken",    "butSeitenvorschau"};

// The window is asked for at the time of the call, so buttons created after this list are found
// too.
QWidget *knopfDerForm(const QWidget *liste, const char *name)
{
    return vz::kl::kindNamens(liste->window(), QLatin1String(name));
}

QString knopfCaption(const QWidget *knopf)
{
    // A caption that is present but empty counts as missing, and the button's own text is used
    // instead.
    const QVariant caption = knopf->property("caption");
    if (caption.isValid() && !caption.toString().isEmpty())
        return caption.toString();
    if (const auto *b = qobject_cast<const QAbstractButton *>(knopf))
        return b->text();
    return {};
}

} // namespace

oleschaden::oleschaden(QWidget *parent) : QWidget(parent)
{
    oleListbox = new olelistbox(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    oleListbox->setTipstextinhalt({4, 6});
    connect(oleListbox, &olelistbox::RightClick, this, [this](int, int) { knopfDruecken(kurzmenueZeigen()); });
    connect(oleListbox, &olelistbox::PreSort, this, [this](int spalte) {
        if (spalte == 4)
            oleListbox->SortNewColumn(14);
    });
    resize(400, 200);
}

// A choice is the array index plus one and does not close up when a button is missing: without
// butKopieren the bars are numbered 1, 3, 4 and so on, so knopfDruecken still reaches the right
// name.
int oleschaden::kurzmenueZeigen()
{
    QList<vz::kl::KurzmenueBalken> balken;
    for (int i = 0; i < 8; ++i)
        if (const QWidget *knopf = knopfDerForm(this, kSchadenKnoepfe[i]))
            balken.append({knopfCaption(knopf), i + 1});
    if (balken.isEmpty())
        return 0;
    return vz::kl::kurzmenue(this, balken);
}

// The button is looked up afresh. If it is missing, both casts give null and nothing happens; a
// KnopfKlick is pressed through its own Click, other buttons through Qt's click.
void oleschaden::knopfDruecken(int nWas)
{
    if (nWas < 1 || nWas > 8)
        return;
    QWidget *knopf = knopfDerForm(this, kSchadenKnoepfe[nWas - 1]);
    if (auto *klick = dynamic_cast<vz::kl::KnopfKlick *>(knopf))
        klick->Click(false);
    else if (auto *b = qobject_cast<QAbstractButton *>(knopf))
        b->click();
}

void oleschaden::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    oleListbox->setGeometry(rect());
}

// ---- lbsizer -------------------------------------------------------------------------------

lbsizer::lbsizer(QWidget *parent) : QWidget(parent)
{
    bild = new QLabel(this);
    bild->setObjectName(QStringLiteral("Image1"));
    bild->setPixmap(vz::kl::knopfBild(QStringLiteral("vergroessern.jpg")).pixmap(16, 16));
    bild->setGeometry(0, 2, 18, 18);
    spnFontSize = new QSpinBox(this);
    spnFontSize->setObjectName(QStringLiteral("spnFontSize"));
    spnFontSize->setRange(8, 15);
    spnFontSize->setToolTip(QStringLiteral("Verändert die Schriftgröße der aktuellen Listbox"));
    spnFontSize->setGeometry(20, 0, 50, 22);
    const QVariant groesse = window()->property("listboxfontsize");
    // The range is already set, so the value is clamped: 9.6 rounds to 10, 20 becomes 15. The
    // signal is connected only afterwards, so this first value is not written back to the form.
    spnFontSize->setValue(groesse.isValid() ? qRound(groesse.toDouble()) : 10);
    connect(spnFontSize, &QSpinBox::valueChanged, this, [this](int wert) {
        QWidget *form = window();
        // A form without the property is left alone; setProperty would otherwise add it as a
        // dynamic one.
        if (!form->property("listboxfontsize").isValid())
            return;
        form->setProperty("listboxfontsize", double(wert));
        vz::kl::rufeVerb(form, "unmodal");
    });
    resize(72, 22);
}
