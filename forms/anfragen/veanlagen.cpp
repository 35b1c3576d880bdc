/*
 * Shows, edits and stores the attachments of an order, a plan or a request in two lists with a
 * preview. Init() first resolves the owner through eigentuemerLesen(), then listenFuellen()
 * unpacks the archives and fills the lists, and only then is it decided whether saving is
 * possible. bearbeiteteListe() is the switch that the deleting, adding and saving code shares, so
 * m_client has to be set before any of them run. m_aktiv remembers which list the last choice came
 * from, and cAnlagen collects the unpacked folders until done() or the destructor removes them.
 */
#include "forms/anfragen/veanlagen.h"

#include "forms/anfragen/anlagenvorschau.h"
#include "forms/shell/glanlagen.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/uebersichtzeile.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace {

// Both lists share one column layout that the rest of the form relies on: column 1 is the name,
// column 2 the path. pfade(), auswahl() and Oeffnen() read column 2 by number, so a changed column
// order has to be carried through to them. A double click calls the form's Oeffnen() by its text
// name.
olelistbox *neueListe(QWidget *eltern, const char *name)
{
    auto *l = new olelistbox(eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setColumnCount(2);
    l->setColumnText(1, QStringLiteral("Name"));
    l->setColumnText(2, QStringLiteral("Pfad"));
    l->setColumnWidths(QStringLiteral("140,240"));
    l->setDoppelclickmethode(QStringLiteral("Oeffnen()"));
    return l;
}

QLabel *neuesLabel(QWidget *eltern, const char *name, const QString &text = {})
{
    auto *l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

// The mode is trimmed and put in capitals here because the later comparisons are exact; " anfr"
// would otherwise match none of them. cKey and m_key start out equal, but cKey may be replaced by
// an order number in eigentuemerLesen(), while m_key keeps the passed value for messages and the
// title.
veanlagen::veanlagen(const QString &wasTun, bool bearb, const QString &key, int plan, QWidget *parent)
    : frmbasisform(QStringLiteral("veanlagen"), parent), WasTun(wasTun.trimmed().toUpper()), bearbeiten(bearb),
      cKey(key), m_key(key), nPlan(plan)
{
    setWindowTitle(QStringLiteral("Anlagen"));
    setModal(true);
    cProgrammname = QStringLiteral("veauanan");
    datenumgebungImAufrufer(vz::db::currentSession());
    resize(760, 520);

    labAauftrag = neuesLabel(this, "labAauftrag");
    oleListbox = neueListe(this, "oleListbox");
    labAnfrage = neuesLabel(this, "labAnfrage");
    oleListboxAnlagen = neueListe(this, "oleListboxAnlagen");
    oleListboxAnlagen->setToolTip(QStringLiteral("Anlagen aus Anfragen (nicht änderbar, nur Anzeigen)"));
    // Click and Change both lead to auswahl(), which receives the list itself, so one handler
    // serves the two lists and can record which one was used.
    for (olelistbox *l : {oleListbox, oleListboxAnlagen}) {
        connect(l, &olelistbox::Click, this, [this, l] { auswahl(l); });
        connect(l, &olelistbox::Change, this, [this, l] { auswahl(l); });
    }

    imgAnlage = neuesLabel(this, "imgAnlage");
    imgAnlage->setFrameShape(QFrame::StyledPanel);
    imgAnlage->setAlignment(Qt::AlignCenter);
    imgAnlage->setWordWrap(true);
    imgAnlage->setVisible(false);
    // A QLabel has no double click signal, so the preview's events go through eventFilter().
    imgAnlage->installEventFilter(this);

    labAnlageZu = neuesLabel(this, "labAnlageZu", QStringLiteral("Auswahl Anlage zu Auftrag"));
    butBild = new cmdbutton(this);
    butBild->setObjectName(QStringLiteral("butBild"));
    butBild->setCaption(QStringLiteral("..."));
    butBild->setToolTip(QStringLiteral("Auswahl einer Anlage"));
    butBild->setClick([this](bool) { Bild(); });
    getBild = new QLineEdit(this);
    getBild->setObjectName(QStringLiteral("getBild"));
    getBild->setEnabled(false);
    labName = neuesLabel(this, "labName", QStringLiteral("Name"));
    getBezeichnung = new QLineEdit(this);
    getBezeichnung->setObjectName(QStringLiteral("getBezeichnung"));
    getBezeichnung->setEnabled(false);

    butLoeschen = new cmdbutton(this);
    butLoeschen->setObjectName(QStringLiteral("butLoeschen"));
    butLoeschen->setCaption(QStringLiteral("\\<Löschen"));
    butLoeschen->setClick([this](bool) { Loeschen(); });
    butSpeichernAbbrechen = new butweiterabbrechen(this);
    butSpeichernAbbrechen->setObjectName(QStringLiteral("butSpeichernAbbrechen"));
    butSpeichernAbbrechen->Command1->setCaption(QStringLiteral("\\<Speichern"));
    butSpeichernAbbrechen->Command1->setClick([this](bool) { Speichern(); });
}

// Catches folders still listed when the form is destroyed without done() having closed it; after a
// normal close cAnlagen is already empty.
veanlagen::~veanlagen()
{
    vz::anfr::ordnerEntfernen(cAnlagen);
}

// All positions derive from the current size. At 760 by 520, links is 730 * 45 / 100 = 328 and
// liste is (520 - 160) / 2 = 180: the upper list ends at 210, the lower one runs from 238 to 418,
// the preview spans 30 to 418 beside them, and the input rows start at 426. The left column never
// gets narrower than 220.
void veanlagen::resizeEvent(QResizeEvent *e)
{
    frmbasisform::resizeEvent(e);
    const int w = width();
    const int h = height();
    const int links = qMax(220, (w - 30) * 45 / 100);
    const int liste = (h - 160) / 2;
    labAauftrag->setGeometry(10, 8, links, 20);
    oleListbox->setGeometry(10, 30, links, liste);
    labAnfrage->setGeometry(10, 36 + liste, links, 20);
    oleListboxAnlagen->setGeometry(10, 58 + liste, links, liste);
    imgAnlage->setGeometry(20 + links, 30, w - 30 - links, 2 * liste + 28);
    const int unten = 66 + 2 * liste;
    labAnlageZu->setGeometry(10, unten, 200, 20);
    butBild->setGeometry(215, unten, 30, 22);
    getBild->setGeometry(250, unten, w - 260, 22);
    labName->setGeometry(10, unten + 28, 200, 20);
    getBezeichnung->setGeometry(250, unten + 28, w - 260, 22);
    butLoeschen->setGeometry(10, h - 42, 100, 32);
    butSpeichernAbbrechen->setGeometry(w - 220, h - 42, 210, 32);
}

olelistbox *veanlagen::bearbeiteteListe() const
{
    return m_client ? oleListboxAnlagen : oleListbox;
}

// Paths are trimmed, so a caller comparing against them has to trim its own side too, as Bild()
// does.
QStringList veanlagen::pfade(const olelistbox *liste)
{
    QStringList out;
    for (int i = 0; i < liste->ListCount(); ++i)
        out.append(liste->CellText(i, 2).trimmed());
    return out;
}

// Finds the request number and order number that belong to the passed key and returns false, after
// a message, when the mode is unknown, the key is empty, the query fails or no row matches. Init()
// stops in that case, before anything is unpacked.
bool veanlagen::eigentuemerLesen()
{
    const auto sitzung = datensitzung();
    vz::db::Query q;
    if (WasTun == u"AUFTANFRPLAN")
        q = vz::db::Query(QStringLiteral("SELECT \"anfrage_nr\", \"auft_nr\" FROM {auftplan} WHERE \"auft_nr\" = ? "
                                         "AND \"plan_nr\" = ?"),
                          {cKey.trimmed(), nPlan});
    else if (WasTun == u"AUFTANFR")
        q = vz::db::Query(QStringLiteral("SELECT \"anfrage_nr\", \"auft_nr\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
                          {cKey.trimmed()});
    else if (WasTun == u"ANFR")
        q = vz::db::Query(QStringLiteral("SELECT \"anfrage_nr\", \"auft_nr\" FROM {auft} WHERE \"anfrage_nr\" = ?"),
                          {m_key.trimmed().toLongLong()});
    else {
        glFehler(QStringLiteral("Die Anlagen können in der Art „%1“ nicht gezeigt werden.").arg(WasTun));
        return false;
    }
    const QString fehlt = WasTun == u"ANFR" ? QStringLiteral(" - Anfrage kann nicht gelesen werden.!")
                                            : QStringLiteral(" - Auftrag kann nicht gelesen werden.!");
    // An empty order key is answered without a query. The request mode is exempt, since its key is
    // converted to a number and an empty text simply becomes 0.
    if (cKey.trimmed().isEmpty() && WasTun != u"ANFR") {
        glMeldung(m_key.trimmed() + fehlt);
        return false;
    }
    auto r = sitzung->query(q);
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    if (r->rows.isEmpty()) {
        glMeldung(m_key.trimmed() + fehlt);
        return false;
    }
    // In request mode the key held the request number until here; from now on cKey is the order
    // number found in the row, possibly empty when the request has no order yet. The other two
    // modes keep cKey as passed.
    m_anfrageNr = r->rows.front().value(0).toLongLong();
    if (WasTun == u"ANFR")
        cKey = r->rows.front().value(1).toString();
    return true;
}

bool veanlagen::Init()
{
    if (!frmbasisform::Init())
        return false;
    m_client = vz::kl::laufendesProgramm() == u"VR_AUFT";
    bilderpfad = ProjektUmgebung().text(m_client ? QStringLiteral("user_anlapfad") : QStringLiteral("bilderpfad")).trimmed();
    if (!eigentuemerLesen())
        return false;

    const QString nr = cKey.trimmed();
    if (WasTun == u"AUFTANFRPLAN")
        setWindowTitle(QStringLiteral("Anlagen Auftrag / Anfragen: ") + cKey + QStringLiteral(" - ")
                       + QString::number(nPlan).rightJustified(6));
    else if (WasTun == u"AUFTANFR")
        setWindowTitle(QStringLiteral("Anlagen Auftrag / Anfragen: ") + cKey);
    else
        setWindowTitle(QStringLiteral("Anlagen Anfragen: ") + m_key);

    QString auftragText = QStringLiteral("Anlagen zu Auftrag ") + nr;
    if (WasTun == u"AUFTANFRPLAN")
        auftragText += QStringLiteral(" / Planung Nr.:  ") + QString::number(nPlan);
    labAauftrag->setText(auftragText);
    labAnfrage->setText(QStringLiteral("Anlagen aus Anfrage ") + QString::number(m_anfrageNr));
    if (WasTun == u"AUFTANFRPLAN")
        labAnlageZu->setText(auftragText);

    // Number 0 means that the order or plan did not come from a request, so the request list has
    // nothing to show and is disabled.
    if (WasTun != u"ANFR" && m_anfrageNr == 0) {
        labAnfrage->setEnabled(false);
        oleListboxAnlagen->setEnabled(false);
    }
    // A request without an order has no order archive to edit in the main program, so adding is
    // blocked along with the order list.
    if (WasTun == u"ANFR" && !m_client && nr.isEmpty()) {
        labAauftrag->setEnabled(false);
        oleListbox->setEnabled(false);
        butBild->setEnabled(false);
    }
    if (m_client) {
        labAnlageZu->setText(QStringLiteral("Auswahl Anlage zu Anfrage"));
        labAauftrag->setEnabled(false);
        butBild->setEnabled(true);
    }
    // Saving needs full rights and an owner to store under: a request number in the client, an
    // order number otherwise.
    const bool speicherbar = nStatus == 2 && (m_client ? m_anfrageNr != 0 : !nr.isEmpty());

    // Has to run before the save button is set, because filling the lists is what determines
    // m_nichtGelesen.
    listenFuellen();

    butSpeichernAbbrechen->Command1->setEnabled(speicherbar && !m_nichtGelesen);
    if (!bearbeiten) {
        butBild->setVisible(false);
        butBild->setEnabled(false);
        butSpeichernAbbrechen->Command1->setVisible(false);
        butSpeichernAbbrechen->Command1->setEnabled(false);
    }
    // With an unread archive the edited list is incomplete; storing it would replace the archive
    // without the entries that are absent from the list. Adding files is therefore blocked as well
    // as saving.
    if (m_nichtGelesen)
        butBild->setEnabled(false);
    olelistbox *liste = bearbeiteteListe();
    liste->setFocus(Qt::OtherFocusReason);
    if (liste->ListCount() > 0) {
        liste->setListIndex(0);
        auswahl(liste);
    }
    return true;
}

// Unpacks each archive row into its own folder and lists the entries found there. A failure sets
// m_nichtGelesen only if it concerns the list being edited, hence !m_client in the order part and
// m_client in the request part; a failure in the display list leaves saving possible.
void veanlagen::listenFuellen()
{
    const auto sitzung = datensitzung();
    const QString nr = cKey.trimmed();
    // the order's or plan's own archive
    if (!nr.isEmpty()) {
        const vz::anfr::Anlageneigner eigner =
            nPlan > 0 ? vz::anfr::Anlageneigner::plan(nr, nPlan) : vz::anfr::Anlageneigner::auftrag(nr);
        const auto zeilen = vz::anfr::anlagenLesen(*sitzung, eigner);
        if (!zeilen && !m_client)
            m_nichtGelesen = true;
        for (const vz::anfr::Anlagenzeile &z : zeilen.value_or(QList<vz::anfr::Anlagenzeile>{})) {
            const QString ordner = vz::anfr::neuerOrdner(vz::anfr::ordnerStamm(
                nPlan > 0 ? QStringLiteral("VRAN-") : QStringLiteral("VRAU-"), nr));
            if (ordner.isEmpty()) {
                m_nichtGelesen = m_nichtGelesen || !m_client;
                continue;
            }
            // Noted before unpacking, so that a folder left half filled by a failed unpack is
            // still removed on closing.
            cAnlagen.append(ordner);
            const auto eintraege = vz::anfr::entpacken(eigner, z, ordner);
            if (!eintraege)
                m_nichtGelesen = m_nichtGelesen || !m_client;
            for (const vz::anfr::Anlageneintrag &e : eintraege.value_or(QList<vz::anfr::Anlageneintrag>{}))
                oleListbox->AddItem(e.name + olelistbox::breakchar() + e.pfad);
        }
    }
    // the request's archives
    if (m_anfrageNr != 0) {
        const vz::anfr::Anlageneigner eigner = vz::anfr::Anlageneigner::anfrage(m_anfrageNr);
        const auto zeilen = vz::anfr::anlagenLesen(*sitzung, eigner);
        if (!zeilen && m_client)
            m_nichtGelesen = true;
        for (const vz::anfr::Anlagenzeile &z : zeilen.value_or(QList<vz::anfr::Anlagenzeile>{})) {
            const QString ordner = vz::anfr::neuerOrdner(vz::anfr::ordnerStamm(QStringLiteral("VRAN-"), nr));
            if (ordner.isEmpty()) {
                m_nichtGelesen = m_nichtGelesen || m_client;
                continue;
            }
            cAnlagen.append(ordner);
            const auto eintraege = vz::anfr::entpacken(eigner, z, ordner);
            if (!eintraege)
                m_nichtGelesen = m_nichtGelesen || m_client;
            for (const vz::anfr::Anlageneintrag &e : eintraege.value_or(QList<vz::anfr::Anlageneintrag>{}))
                oleListboxAnlagen->AddItem(e.name + olelistbox::breakchar() + e.pfad);
        }
    }
}

// Without a current row the previous choice stays untouched. Otherwise the fields, the preview and
// m_aktiv follow the row, and deleting is allowed only when the row lies in the edited list.
void veanlagen::auswahl(olelistbox *liste)
{
    const int zeile = liste->ListIndex();
    if (zeile < 0)
        return;
    m_aktiv = liste;
    getBezeichnung->setText(liste->CellText(zeile, 1));
    getBild->setText(liste->CellText(zeile, 2));
    m_vorschau = vz::anfragen::vorschauZeigen(imgAnlage, liste->CellText(zeile, 2), true);
    butLoeschen->setEnabled(liste == bearbeiteteListe());
}

void veanlagen::vorschauLeeren()
{
    m_vorschau = vz::anfragen::vorschauZeigen(imgAnlage, QString(), true);
}

void veanlagen::Bild()
{
    // The method can be invoked by name, past the button, so the button's state and the edit flag
    // are checked again.
    if (!butBild->isEnabled() || !bearbeiten)
        return;
    getBezeichnung->clear();
    getBild->clear();
    butLoeschen->setEnabled(true);
    LetzterPfad = vz::anfragen::startordner(LetzterPfad);
    // The start folder is used only when a picture path is configured and the folder exists;
    // otherwise the dialog gets an empty start folder.
    const bool dort = !bilderpfad.isEmpty() && QFileInfo(LetzterPfad).isDir();
    const QString datei = vz::anfragen::dateiWaehlen(
        this, dort ? LetzterPfad : QString(),
        {QStringLiteral("Auswahl Anlage"), QStringLiteral("Anlagen/Bilder"), QStringLiteral("Auswahl"), true});
    if (datei.trimmed().isEmpty()) {
        vorschauLeeren();
        return;
    }
    m_vorschau = vz::anfragen::vorschauZeigen(imgAnlage, datei, true);
    getBezeichnung->setText(glanlagen::anlagenName(datei));
    getBild->setText(datei);
    olelistbox *liste = bearbeiteteListe();
    // A path already in the list is shown in the fields and preview but gets no second entry.
    if (!pfade(liste).contains(datei.trimmed())) {
        const int zeile = liste->AddItem(glanlagen::anlagenName(datei) + olelistbox::breakchar() + datei);
        liste->setListIndex(zeile);
        m_aktiv = liste;
    }
}

// Takes the entry out of the list only; the stored archive changes when Speichern() writes the
// remaining paths. The check against m_aktiv prevents a deletion in the edited list while the last
// choice was made in the other one.
void veanlagen::Loeschen()
{
    olelistbox *liste = bearbeiteteListe();
    const int zeile = liste->ListIndex();
    if (zeile < 0 || m_aktiv != liste) {
        glMeldung(QStringLiteral("Sie müssen erst eine Anlage auswählen!"));
        return;
    }
    liste->RemoveItem(zeile);
    // Dropping the selection means that the next deletion needs a fresh choice instead of hitting
    // the row that moved up.
    liste->setListIndex(-1);
    getBezeichnung->clear();
    getBild->clear();
    vorschauLeeren();
}

void veanlagen::Speichern()
{
    if (!butSpeichernAbbrechen->Command1->isEnabled())
        return;
    vz::anfr::Anlageneigner eigner;
    if (m_client)
        eigner = vz::anfr::Anlageneigner::anfrage(m_anfrageNr);
    else if (nPlan > 0)
        eigner = vz::anfr::Anlageneigner::plan(cKey.trimmed(), nPlan);
    else
        eigner = vz::anfr::Anlageneigner::auftrag(cKey.trimmed());
    // a refused save was named; the lists stay for another try
    if (vz::anfr::speichern(*datensitzung(), eigner, pfade(bearbeiteteListe())))
        Verlassen();
}

void veanlagen::Oeffnen()
{
    // Unlike deleting, opening also works for the display list, so the list last chosen from takes
    // precedence over the edited one.
    olelistbox *liste = m_aktiv ? m_aktiv : bearbeiteteListe();
    const int zeile = liste->ListIndex();
    if (zeile >= 0)
        glDocumentOpen(liste->CellText(zeile, 2).trimmed());
}

void veanlagen::done(int result)
{
    frmbasisform::done(result);
    // The folders may go only once the form is really closed, because the list entries point to
    // files inside them.
    if (isClosed()) {
        cAnlagen = vz::anfr::ordnerEntfernen(cAnlagen);
        cAnlagen.clear();
    }
}

bool veanlagen::eventFilter(QObject *objekt, QEvent *e)
{
    if (objekt == imgAnlage && e->type() == QEvent::MouseButtonDblClick) {
        Oeffnen();
        return true;
    }
    return frmbasisform::eventFilter(objekt, e);
}

// Missing arguments are harmless to read: value() yields an empty variant, which turns into an
// empty text, false or 0. The form lives on the stack for the length of the modal run, so its
// destructor runs right after.
void veanlagenAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("veanlagen"), [](const QVariantList &args) {
        veanlagen form(args.value(0).toString(), args.value(1).toBool(), args.value(2).toString(), args.value(3).toInt());
        vz::ui::formRunner().runModal(form);
    });
}
