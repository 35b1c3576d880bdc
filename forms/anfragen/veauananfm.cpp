/*
 * Edits one record's attachments through an unpacked working copy. Init unpacks the stored archive
 * and lists its files; adding and deleting change only that list, and nothing is stored until
 * Weiter hands the listed paths to speichern. The right level nStatus and the flag m_nurAnzeigen
 * together decide whether the list may be changed or stored. The unpack folder has to outlive the
 * list, because the paths point into it; done removes it after closing, the destructor at the
 * latest.
 */
#include "forms/anfragen/veauananfm.h"

#include "forms/anfragen/anlagenvorschau.h"
#include "forms/shell/glanlagen.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/umgebung/umgebung.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>

veauananfm::veauananfm(QObject *haupt, const QString &alias, const QString &key, QWidget *parent)
    : frmbasisform(QStringLiteral("veauananfm"), parent), oHaupt(haupt), cAlias(alias), satzkey(key)
{
    setWindowTitle(QStringLiteral("Anlagen"));
    setModal(true);
    cProgrammname = QStringLiteral("veauananda");
    datenumgebungImAufrufer(vz::db::currentSession());
    resize(660, 470);
    // The first character is the kind, up to 20 characters after it the number: "F123" gives "F"
    // and "123".
    m_eigner = vz::anfr::Anlageneigner::fahrzeug(satzkey.left(1), satzkey.mid(1, 20));

    oleListbox = new olelistbox(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    oleListbox->setColumnCount(2);
    oleListbox->setColumnText(1, QStringLiteral("Name"));
    oleListbox->setColumnText(2, QStringLiteral("Pfad"));
    oleListbox->setColumnWidths(QStringLiteral("140,240"));
    // Bound by its name as text, so renaming Oeffnen means changing this string too; the compiler
    // does not notice a difference.
    oleListbox->setDoppelclickmethode(QStringLiteral("Oeffnen()"));
    connect(oleListbox, &olelistbox::Click, this, &veauananfm::zeigen);
    connect(oleListbox, &olelistbox::Change, this, &veauananfm::zeigen);

    imgAnlage = new QLabel(this);
    imgAnlage->setObjectName(QStringLiteral("imgAnlage"));
    imgAnlage->setFrameShape(QFrame::StyledPanel);
    imgAnlage->setAlignment(Qt::AlignCenter);
    imgAnlage->setWordWrap(true);
    imgAnlage->setVisible(false);
    // QLabel has no double click signal, so eventFilter has to catch the event.
    imgAnlage->installEventFilter(this);

    butHinLoe = new buthinzufuegenloeschen(this);
    butHinLoe->setObjectName(QStringLiteral("butHinLoe"));
    butHinLoe->Command1->setClick([this](bool) { Hinzufuegen(); });
    butHinLoe->Command2->setClick([this](bool) { Loeschen(); });
    butWeiterAbbrechen = new butweiterabbrechen(this);
    butWeiterAbbrechen->setObjectName(QStringLiteral("butWeiterAbbrechen"));
    butWeiterAbbrechen->Command1->setClick([this](bool) { Weiter(); });
}

// cAnlagen is empty here after a completed done or when nothing was unpacked, so ordnerEntfernen
// must accept an empty name.
veauananfm::~veauananfm()
{
    vz::anfr::ordnerEntfernen({cAnlagen});
}

void veauananfm::resizeEvent(QResizeEvent *e)
{
    frmbasisform::resizeEvent(e);
    const int w = width();
    const int h = height();
    // At the starting width of 660 the list gets 630 * 4 / 10 = 252 pixels and the preview the
    // remaining 378. Below a width of 530 the list stays at 200 and only the preview shrinks.
    const int links = qMax(200, (w - 30) * 4 / 10);
    oleListbox->setGeometry(10, 10, links, h - 60);
    imgAnlage->setGeometry(20 + links, 10, w - 30 - links, h - 60);
    butHinLoe->setGeometry(10, h - 42, 210, 32);
    butWeiterAbbrechen->setGeometry(w - 220, h - 42, 210, 32);
}

bool veauananfm::Init()
{
    if (!frmbasisform::Init())
        return false;
    if (cAlias.trimmed().compare(QLatin1String("FUMAANLA"), Qt::CaseInsensitive) != 0) {
        glMeldung(cAlias.trimmed() + QStringLiteral(" - Datei für Anlagen kann nicht geöffnet werden!"), true);
        return false;
    }
    const auto sitzung = datensitzung();
    const std::optional<QList<vz::anfr::Anlagenzeile>> zeilen = vz::anfr::anlagenLesen(*sitzung, m_eigner);
    if (!zeilen)
        return false; // named
    if (!zeilen->isEmpty()) {
        const vz::anfr::Anlagenzeile &erste = zeilen->front();
        // "Plan.2.zip" gives the stem "Plan"; a name such as ".zip" has nothing before the first
        // dot and falls back to "ANL".
        QString stamm = erste.bez.trimmed().section(QLatin1Char('.'), 0, 0);
        if (stamm.isEmpty())
            stamm = QStringLiteral("ANL");
        cAnlagen = vz::anfr::neuerOrdner(stamm);
        // A folder that could not be made counts like a failed unpacking: both leave eintraege
        // without a value and lock the form.
        const auto eintraege = cAnlagen.isEmpty() ? std::nullopt : vz::anfr::entpacken(m_eigner, erste, cAnlagen);
        if (!eintraege)
            m_nurAnzeigen = true; // what could not be read is not replaced
        else
            for (const vz::anfr::Anlageneintrag &e : *eintraege)
                oleListbox->AddItem(e.name + olelistbox::breakchar() + e.pfad);
    }
    const bool voll = nStatus == 2 && !m_nurAnzeigen;
    butHinLoe->Command1->setEnabled(voll);
    butHinLoe->Command2->setEnabled(voll);
    butWeiterAbbrechen->Command1->setEnabled(voll);
    if (oleListbox->ListCount() > 0) {
        oleListbox->setListIndex(0);
        // Called outright, so the first preview does not depend on a signal for an index set by
        // code.
        zeigen();
    }
    return true;
}

void veauananfm::done(int result)
{
    frmbasisform::done(result);
    // Asked after the base class has run: while the form is still open, its list needs the folder.
    // Clearing the name spares the destructor a second removal.
    if (isClosed() && !cAnlagen.isEmpty()) {
        vz::anfr::ordnerEntfernen({cAnlagen});
        cAnlagen.clear();
    }
}

// Added files keep their own place on disk, so the result can mix paths inside the unpack folder
// with paths outside it.
QStringList veauananfm::pfade() const
{
    QStringList out;
    for (int i = 0; i < oleListbox->ListCount(); ++i)
        out.append(oleListbox->CellText(i, 2).trimmed());
    return out;
}

void veauananfm::zeigen()
{
    const int zeile = oleListbox->ListIndex();
    m_vorschau = vz::anfragen::vorschauZeigen(imgAnlage, zeile < 0 ? QString() : oleListbox->CellText(zeile, 2), false);
}

void veauananfm::Hinzufuegen()
{
    // Tested again although Init disables the buttons, because the method can also be invoked by
    // name.
    if (nStatus != 2 || m_nurAnzeigen)
        return;
    const QString start = vz::anfragen::startordner(LetzterPfad);
    // The dialog gets the start folder only if the setting is filled and the folder exists,
    // otherwise an empty path.
    const bool oeffnen = !ProjektUmgebung().text(QStringLiteral("anlagenpfad")).trimmed().isEmpty()
                         && QFileInfo(start).isDir();
    const QString datei = vz::anfragen::dateiWaehlen(this, oeffnen ? start : QString(),
                                                     {QString(), QStringLiteral("Anlagen"), QString(), false});
    if (datei.trimmed().isEmpty())
        return;
    LetzterPfad = start;
    int zeile = -1;
    for (int i = 0; i < oleListbox->ListCount() && zeile < 0; ++i)
        if (oleListbox->CellText(i, 2).trimmed() == datei.trimmed())
            zeile = i;
    if (zeile < 0)
        zeile = oleListbox->AddItem(glanlagen::anlagenName(datei) + olelistbox::breakchar() + datei);
    // A path already listed is only made current. The comparison is exact, so a file of the same
    // name from another folder gets its own row.
    oleListbox->setListIndex(zeile);
    zeigen();
}

void veauananfm::Loeschen()
{
    if (nStatus != 2 || m_nurAnzeigen)
        return;
    const int zeile = oleListbox->ListIndex();
    if (zeile < 0) {
        glMeldung(QStringLiteral("Sie müssen erst eine Anlage auswählen!"));
        return;
    }
    oleListbox->RemoveItem(zeile);
    // With no current row left, a second click on the button asks for a choice instead of removing
    // the neighbouring entry. The file itself stays on disk.
    oleListbox->setListIndex(-1);
    zeigen();
}

void veauananfm::Weiter()
{
    if (nStatus != 2 || m_nurAnzeigen)
        return;
    // a refused save was named; the list stays for another try
    if (vz::anfr::speichern(*datensitzung(), m_eigner, pfade()))
        Verlassen();
}

void veauananfm::Oeffnen()
{
    const int zeile = oleListbox->ListIndex();
    // Opens the listed file itself, for an unpacked entry the copy in the temporary folder; Weiter
    // later passes this same path to speichern.
    if (zeile >= 0)
        glDocumentOpen(oleListbox->CellText(zeile, 2).trimmed());
}

bool veauananfm::eventFilter(QObject *objekt, QEvent *e)
{
    if (objekt == imgAnlage && e->type() == QEvent::MouseButtonDblClick) {
        Oeffnen();
        return true;
    }
    return frmbasisform::eventFilter(objekt, e);
}

void veauananfmAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("veauananfm"), [](const QVariantList &args) {
        // The arguments are the calling form, the table name and the key. The form lives on the
        // stack, so its destructor runs as soon as the modal run ends.
        veauananfm form(args.value(0).value<QObject *>(), args.value(1).toString(), args.value(2).toString());
        vz::ui::formRunner().runModal(form);
    });
}
