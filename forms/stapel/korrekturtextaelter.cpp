/*
 * Turns the later batch correction form into the older one by letting KorrekturText build itself
 * and then hiding, renaming and moving its controls onto a page frame. The base class still does
 * the reading and filling; the overrides here call it first and add the older rules afterwards. A
 * file read is followed by a conversion of the cursors and a new filter on the person, after which
 * the grids are filled again. The service list grid belongs to this class alone, so each place
 * that loads data fills it separately.
 */
#include "forms/stapel/korrekturtextaelter.h"

#include "forms/stapel/korrekturtextraster.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/stapelutil/textstapelkorrektur.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using vz::db::Status;
using Zelltaste = vz::stapel::Zellentaste;

// The base's member initialisers hold the later form's values, so the differing ones are assigned
// in the body. The generation is const and can only be passed through the protected base
// constructor.
KorrekturTextAelter::KorrekturTextAelter(const QString &verfahren, QWidget *parent)
    : KorrekturText(verfahren, parent, QStringLiteral("vemokoneu"), vz::stap::Generation::Aelter)
{
    neuWaehltDatei = false;
    vorlageStapel = QStringLiteral("std_stapel");
    vorlageLV = QStringLiteral("std_lv");
}

KorrekturTextAelter::~KorrekturTextAelter() = default;

bool KorrekturTextAelter::Init()
{
    // Has to succeed first, because all that follows alters controls of the base form.
    if (!KorrekturText::Init())
        return false;
    const auto sitzung = datensitzung();
    // the search label keeps its standard caption; no headings over the grids
    for (QLabel *l : findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        // Two of the headings and the search label are recognised by their exact text, so a
        // caption changed in the base form would silently no longer match here. Only direct
        // children are looked at, which leaves labels inside other widgets alone.
        if (l->text() == u"Suchen Stapel")
            l->setText(QStringLiteral("Suchen"));
        else if (l->text() == u"Leistungen" || l->text() == u"Fahrzeuge / Maschinen" || l == LabMaterial)
            l->hide();
    }
    // no vehicle list and none of the ordinary booking forms' buttons
    for (QWidget *w : std::initializer_list<QWidget *>{gridFuma, butLoeFuma, butSchnell, butfuma, butMaterial,
                                                      butMaterial2}) {
        // The controls are kept rather than deleted, so the base class's pointers to them stay
        // valid.
        w->hide();
        w->setEnabled(false);
    }
    butBuchungsstapel->setToolTip(QString());
    Cmdbutton1->setCaption(QStringLiteral("\\<Drucken"));
    butStapelBuchen->setCaption(QStringLiteral("\\<Diesen Stapel buchen"));
    butStapelBuchen->setGeometry(760, 8, 150, 26);
    butFreigegebeneBuchen->setCaption(QStringLiteral("\\<Alle freigegebenen Stapel buchen"));
    butFreigegebeneBuchen->setGeometry(915, 8, 180, 26);
    butPersonenEntf->setCaption(QStringLiteral("Person \\<entfernen"));
    butPersonenEntf->setToolTip(QString());

    // the page frame: work lines and vehicle uses, material, the disabled service list
    Pageframe1 = new QTabWidget(this);
    Pageframe1->setObjectName(QStringLiteral("Pageframe1"));
    Pageframe1->setGeometry(10, 230, 1080, 490);
    // The tab widget takes ownership of each page. Pages are numbered in the order of these calls,
    // not by their names: Seite3 gets index 1 and Seite2 index 2.
    const auto seite = [this](const char *name, const char *titel) {
        auto *w = new QWidget;
        w->setObjectName(QString::fromLatin1(name));
        Pageframe1->addTab(w, QString::fromUtf8(titel));
        return w;
    };
    QWidget *seite1 = seite("Seite1", "Personen");
    QWidget *seite3 = seite("Seite3", "Material");
    QWidget *seite2 = seite("Seite2", "Leistungsverzeichnis");
    const auto einsetzen = [](QWidget *w, QWidget *ziel, int x, int y, int b, int h) {
        // Qt hides a widget when its parent changes, hence the show() at the end. The geometry is
        // set after the move because it counts from the new parent's corner.
        w->setParent(ziel);
        w->setGeometry(x, y, b, h);
        w->show();
    };
    einsetzen(gridStapel, seite1, 5, 5, 1060, 410);
    einsetzen(butHinStapel, seite1, 5, 420, 90, 26);
    einsetzen(butLoeStapel, seite1, 100, 420, 90, 26);
    einsetzen(gridArtikel, seite3, 5, 5, 1060, 410);
    einsetzen(butLoeArtikel, seite3, 100, 420, 90, 26);
    butLoeArtikel->setCaption(QStringLiteral("\\<Löschen"));
    using Spalte = KorrekturTextRaster::Spalte;
    const auto sp = [](const char *feld, const char *kopf, int breite) {
        Spalte s;
        s.feld = QString::fromLatin1(feld);
        s.kopf = QString::fromUtf8(kopf);
        s.breite = breite;
        return s;
    };
    Spalte tag = sp("datum", " Datum", 75);
    tag.datum = true;
    gridLV = new KorrekturTextRaster(*sitzung, QString(vz::stap::kCurLV),
                                     {tag, sp("auft_nr", " Auftrag", 90), sp("auft_text", " Text", 250),
                                      sp("karb_nr", "Leistung", 90), sp("karb_text", "Text", 250)},
                                     seite2);
    gridLV->setObjectName(QStringLiteral("gridStapel"));
    // Refuses access to every cell, so the list is for display only.
    gridLV->zellzugang = [](const vz::db::Cursor &, const QString &) { return false; };
    einsetzen(gridLV, seite2, 5, 5, 1060, 410);
    // Index 2 is Seite2, the service list, since it was added last.
    Pageframe1->setTabEnabled(2, false);
    Pageframe1->setCurrentIndex(0);
    Pageframe1->show();

    // the activity-or-vehicle cell decides by its first letter; the other cells as in the later form
    gridStapel->verlassen = [this](const QString &feld, const QString &text, QString &eingang, Zelltaste taste) {
        // With any other key even this field goes through the base form's lineGridZelle.
        if (feld == u"aartfuma_nr"
            && (taste == Zelltaste::Enter || taste == Zelltaste::Tab || taste == Zelltaste::StrgEnter))
            return taetigkeitZelle(text, eingang, taste);
        return lineGridZelle(gridStapel, feld, text, eingang, taste);
    };
    if (const Status st = gridLV->fuellen(); !st)
        glDatenfehler(st.error());
    return true;
}

// Looks up the key typed in the mixed cell. On success eingang is replaced by the entry the lookup
// returns, and the result is true only if the value found is more than blanks.
bool KorrekturTextAelter::taetigkeitZelle(const QString &text, QString &eingang, Zelltaste taste)
{
    const auto art = vz::stap::taetigkeitOderFahrzeug(text);
    // An activity key is passed to taetigkeitVornullen only when it was really changed: with "12 "
    // in eingang and "12" typed, both trim to the same text and the key stays as it is.
    QString wert = text.trimmed();
    // a vehicle key keeps its kind letter
    if (art == vz::stap::Stammschluessel::Taetigkeit && taste != Zelltaste::StrgEnter && wert != eingang.trimmed())
        wert = vz::kl::taetigkeitVornullen(wert);
    // Ctrl+Enter asks for the selection, while Enter and Tab look up what was typed.
    const auto modus =
        taste == Zelltaste::StrgEnter ? vz::stap::Nachschlagmodus::Auswahl : vz::stap::Nachschlagmodus::Eingabe;
    auto r = vz::stap::textzeileNachschlagen(*datensitzung(), vz::stap::kCurTextStapel, art, modus, wert, eingang,
                                             stammauswahl);
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    eingang = r->eingang;
    return !r->wert.trimmed().isEmpty();
}

bool KorrekturTextAelter::dateiLesen(const QString &datei)
{
    if (!KorrekturText::dateiLesen(datei))
        return false;
    // the reading's vehicle uses among the work lines, its day ends as kind "3"
    const auto sitzung = datensitzung();
    // The filter runs only if the conversion succeeded, and the single check below reports
    // whichever step failed.
    Status st = vz::stap::textstapelAelterUmsetzen(*sitzung, lesequellen().dauer);
    if (st)
        st = vz::stap::personFiltern(*sitzung);
    if (!st) {
        glDatenfehler(st.error());
        return false;
    }
    // Needed again because the cursors have changed since the base class read the file.
    // rasterFuellen does not know gridLV, so that grid follows by itself.
    rasterFuellen();
    if (const Status f = gridLV->fuellen(); !f)
        glDatenfehler(f.error());
    return true;
}

bool KorrekturTextAelter::CursorFuellen()
{
    // The base class's result is what counts: an error while filling gridLV is shown but does not
    // change the return value.
    const bool ok = KorrekturText::CursorFuellen();
    // the disabled page's grid follows the batch too (it is made after the first showing)
    if (gridLV)
        if (const Status st = gridLV->fuellen(); !st)
            glDatenfehler(st.error());
    return ok;
}

void korrekturTextAelterAnmelden()
{
    // The form lives on the stack for the length of the modal run. Without an argument a.value(0)
    // is an invalid variant, so the form receives an empty string as its verfahren.
    vz::kl::formAnmelden(QStringLiteral("vemokoneu"), [](const QVariantList &a) {
        KorrekturTextAelter form(a.value(0).toString());
        vz::ui::formRunner().runModal(form);
    });
}
