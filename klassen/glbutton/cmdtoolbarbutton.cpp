/*
 * Builds the picture buttons from Art records, most of them through a macro that gives each class
 * one line of values. A click runs the form's own Click if there is one, else the class's, which
 * for a verb button looks up the active form at that moment. setPicture fetches the icon through
 * knopfBild and then settles whether a caption stands beside it. The event handler keeps the
 * status text in step with the tool tip and passes status tips on to KnopfKlick.
 */
#include "klassen/glbutton/cmdtoolbarbutton.h"

#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbutton/bilder.h"
#include "klassen/glbutton/hilfe.h"
#include "programs/glutil/globerflaeche.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

namespace {

// Art leaves unused texts at nullptr; they become an empty QString here, which clears the tool tip
// or the picture.
QString u8(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

cmdtoolbarbutton::cmdtoolbarbutton(QWidget *parent) : cmdtoolbarbutton(parent, Art{}) {}

cmdtoolbarbutton::cmdtoolbarbutton(QWidget *parent, const Art &art) : QToolButton(parent)
{
    setAutoRaise(true);
    setRechtsWieLinks(art.rechtsWieLinks);
    // A QToolButton starts with TabFocus, so NoFocus removes it from the Tab order; a mouse click
    // does not move the focus to it in either case.
    if (!art.tabStop)
        setFocusPolicy(Qt::NoFocus);
    setToolTip(u8(art.tip));
    // the status bar repeats the tool tip
    setStatusTip(toolTip());
    // event() compares with this copy to tell a status text taken from the tip from one the form
    // has set.
    m_statusAusTip = toolTip();
    if (art.verb) {
        // Copies are captured because `art` is gone by the time of the click.
        const QByteArray verb(art.verb);
        const int argument = art.argument;
        setKlassenClick([verb, argument](bool) {
            QVariantList argumente;
            // With `argument` 1 cmddrucken calls Drucken(true), with 0 cmdvorschau calls
            // Drucken(false); at -1 the list stays empty and the verb gets no argument.
            if (argument >= 0)
                argumente << bool(argument);
            vz::kl::rufeVerb(vz::kl::aktiveForm(), verb.constData(), argumente);
        });
    }
    connect(this, &QAbstractButton::clicked, this, [this] { Click(false); });
    setPicture(u8(art.bild));
}

void cmdtoolbarbutton::setPicture(const QString &datei)
{
    // The name is kept as given even when knopfBild finds nothing for it, so Picture() returns
    // what was set and not what is shown.
    m_picture = datei;
    setIcon(vz::kl::knopfBild(datei));
    darstellen();
}

// Called from setPicture, so the caption is judged at that moment: a text counts when it is set
// before the picture.
void cmdtoolbarbutton::darstellen()
{
    setToolButtonStyle(text().isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

bool cmdtoolbarbutton::event(QEvent *event)
{
    if (statustextZeigen(event))
        return true;
    if (event->type() == QEvent::ToolTipChange) {
        // a tool tip the form gives later is repeated too, unless the form
        // gave a status text of its own
        if (statusTip() == m_statusAusTip)
            setStatusTip(toolTip());
        // Must follow every change of the tip. Going from tip "A" to "B" sets the status to "B";
        // were "A" still remembered, a later change to "C" would take that "B" for the form's own
        // text and leave it standing.
        m_statusAusTip = toolTip();
    }
    return QToolButton::event(event);
}

void cmdtoolbarbutton::mousePressEvent(QMouseEvent *event)
{
    if (!rechtsDruecken(this, event))
        QToolButton::mousePressEvent(event);
}

void cmdtoolbarbutton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!rechtsLoslassen(this, event))
        QToolButton::mouseReleaseEvent(event);
}

void cmdtoolbarbutton::contextMenuEvent(QContextMenuEvent *event)
{
    // Without a right click action the event goes on to QToolButton, so a context menu of the
    // surrounding form remains reachable.
    if (nimmtRechtsklick())
        event->accept();
    else
        QToolButton::contextMenuEvent(event);
}

// ---- the classes

#define VZ_TOOLBARBUTTON(klasse, ...)                                                                                  \
    klasse::klasse(QWidget *parent) : cmdtoolbarbutton(parent, Art{__VA_ARGS__}) {}

// The values fill Art in order: picture, tip, verb, argument, right click like left, tab stop. A
// line ending in `nullptr, -1, true, false` thus has no verb, answers a right click with
// Click(true) and is no tab stop; a line with only a picture keeps the defaults for the rest.
VZ_TOOLBARBUTTON(cmderster, "1frsrec.bmp", "1. Datensatz", "ErsterSatz")
VZ_TOOLBARBUTTON(cmdvorheriger, "1prvrec.bmp", "Vorheriger Datensatz", "VorherigerSatz")
VZ_TOOLBARBUTTON(cmdnaechster, "1nxtrec.bmp", "Nächster Datensatz", "NaechsterSatz")
VZ_TOOLBARBUTTON(cmdletzter, "1lstrec.bmp", "Letzter Datensatz", "LetzterSatz")
VZ_TOOLBARBUTTON(cmdneu, "1new.bmp", "Neuen Datensatz anlegen", "Neu")
VZ_TOOLBARBUTTON(cmdspeichern, "1save.bmp", "Diesen Datensatz speichern", "Speichern")
VZ_TOOLBARBUTTON(cmdverwerfen, "1undo.bmp", "Änderungen verwerfen", "Verwerfen")
VZ_TOOLBARBUTTON(cmdloeschen, "1delete.bmp", "Aktuellen Datensatz löschen", "Loeschen")
VZ_TOOLBARBUTTON(cmdkopieren, "1copy.bmp", "Aktuellen Datensatz kopieren", "Kopieren")
VZ_TOOLBARBUTTON(cmddrucken, "1print.bmp", "Ausgabe auf den Drucker", "Drucken", 1)
VZ_TOOLBARBUTTON(cmdvorschau, "1preview.bmp", "Seitenvorschau", "Drucken", 0)
VZ_TOOLBARBUTTON(cmdexcel, "xls.bmp", "Export nach Excel", "Excel")
VZ_TOOLBARBUTTON(cmdexport, "other.bmp", "Export nach Excel", "Export")
VZ_TOOLBARBUTTON(cmdpdf, "pdfversand.jpg", "Ausgabe PDF", "druckenPDF")
// the verb is looked for before it is called, so another form sees nothing
VZ_TOOLBARBUTTON(cmdfaktura, "eurosymbol.bmp", "Aktuellen Auftrag fakturieren", "Fakturieren")
VZ_TOOLBARBUTTON(cmdauka, "form_edit_60.bmp", "Drucken Auftragszettel für markierten Auftrag", "Drucken", 0)
VZ_TOOLBARBUTTON(cmdinfoplan, "inf_plan.bmp", "Plandaten zu markiertem Auftrag anzeigen", "Drucken", 1)
VZ_TOOLBARBUTTON(cmdinfovj, "inf_vj.bmp", "Vorjahresinformationen zu markiertem Auftrrag anzeigen", "Drucken", 1)
VZ_TOOLBARBUTTON(cmdinfoauft, "inf_auft.bmp", "Informationen zu markierten Auftrag anzeigen", nullptr, -1, true, false)
VZ_TOOLBARBUTTON(cmdinfoleist, "inf_leist.bmp",
                 "Informationen zu gebuchten Leistungen für den markierten Auftrag anzeigen", nullptr, -1, true, false)
VZ_TOOLBARBUTTON(cmdarberl, "hakengruen.jpg", "Status ARBEIT ERLEDIGT für markierte Aufträge eintragen", nullptr, -1,
                 true, false)
VZ_TOOLBARBUTTON(cmdaufterl, "kreisgrün.jpg", "Status AUFTRAG ERLEDIGT für markierte Aufträge eintragen", nullptr, -1,
                 true, false)
VZ_TOOLBARBUTTON(cmdauftfrei, "hakenblau.bmp", "Status AUFTRAG FREIGEBEN für markierte Aufträge eintragen", nullptr,
                 -1, true, false)
VZ_TOOLBARBUTTON(cmdinfo, "cmdinfo.bmp", nullptr, nullptr, -1, true)
VZ_TOOLBARBUTTON(cmdsuchen, "find.bmp", nullptr, nullptr, -1, true)
VZ_TOOLBARBUTTON(cmdachtung, "but_achtung.bmp", nullptr, nullptr, -1, true)
VZ_TOOLBARBUTTON(cmddatum, "calendar.bmp")
VZ_TOOLBARBUTTON(cmdsbup, "sb_up.bmp")
VZ_TOOLBARBUTTON(cmdsbdown, "sb_down.bmp")
VZ_TOOLBARBUTTON(cmdsbleft, "sb_le.bmp")
VZ_TOOLBARBUTTON(cmdsbleftfast, "sb_lele.bmp")
VZ_TOOLBARBUTTON(cmdsbright, "sb_ri.bmp")
VZ_TOOLBARBUTTON(cmdsbrightfast, "sb_riri.bmp")

#undef VZ_TOOLBARBUTTON

cmdverlassen::cmdverlassen(QWidget *parent)
    : cmdtoolbarbutton(parent, Art{"1close.bmp", "Aktuelle Eingabemaske verlassen"})
{
    // the exit rule: leave the active form; with none (no form open) leave
    // the program, which asks first
    setKlassenClick([](bool) {
        if (QWidget *form = vz::kl::aktiveForm())
            vz::kl::rufeVerb(form, "Verlassen");
        else
            glShutdown();
    });
}

cmdhelp::cmdhelp(QWidget *parent)
    : cmdtoolbarbutton(parent, Art{"info_button.jpg", "PDF Hilfe für dieses Programm", nullptr, -1, true, false})
{
    // Replaces the class Click; the record above names no verb, so the base constructor has set
    // none. The document name is read at the click, so setDokument may be called long after
    // construction.
    setKlassenClick([this](bool) {
        // A blank name is stopped here because hilfeDokumentOeffnen would answer it with the
        // message about a missing document.
        if (!m_dokument.trimmed().isEmpty())
            vz::kl::hilfeDokumentOeffnen(m_dokument);
    });
}
