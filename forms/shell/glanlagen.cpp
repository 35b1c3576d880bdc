/*
 * Edits a text list of attachments in a modal dialog. Init parses the text with eintraege and
 * fills the list box; from then on the list box is the working copy, and listeAlsText builds the
 * text from it again. The current row drives the preview, so each change of row or content has to
 * end in vorschauZeigen or vorschauLeeren. Changing the list needs both the caller's permission
 * and nStatus 2. The caller's string is written in glanlagenBearbeiten alone, after Weiter has set
 * m_uebernommen.
 */
#include "forms/shell/glanlagen.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "platform/core/localpath.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>

namespace {

// Written after each entry, the last one included; the empty piece this leaves at the end of a
// split has no ";" and so is passed over by eintraege.
const QChar kCR(13);

// One chooser for the whole process, created at first use. Installing one affects forms that are
// already open too, because Hinzufuegen looks it up at each call.
glanlagen::Dateiwahl &dateiwahl()
{
    static glanlagen::Dateiwahl wahl;
    return wahl;
}

// The system's file dialog for pictures, all files shown.
QString dateiDialog(QWidget *eltern, const QString &startordner)
{
    QFileDialog dialog(eltern, QString(), startordner);
    // Qt's own dialog shows the label text set below; a native one may ignore it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Alle Dateien (*)"),
                           QStringLiteral("Bilder (*.bmp *.gif *.jpg *.jpeg *.png *.tif *.tiff)")});
    dialog.selectNameFilter(QStringLiteral("Alle Dateien (*)"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Anlagen"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

// A path of the list as a path of this machine (the list may hold paths
// written the Windows way); empty when its drive is not mapped.
QString lokal(const QString &pfad)
{
    // The drive mapping is read from the settings at each call, so a changed mapping applies from
    // the next preview on.
    const vz::LocalPath p =
        vz::toLocalPath(pfad, vz::DriveMap(ProjektUmgebung().text(QStringLiteral("laufwerke"))), QDir::currentPath());
    return p.ok() ? p.path : QString();
}

} // namespace

// Builds the controls only. The entries and the rights come in Init, so a form that has not passed
// Init shows an empty list.
glanlagen::glanlagen(const QString &gcBilder, bool plAendern, QWidget *parent)
    : frmbasisform(QStringLiteral("glanlagen"), parent), m_gcBilder(gcBilder), m_aendern(plAendern)
{
    setWindowTitle(QStringLiteral("Anlagen"));
    setModal(true);
    cProgrammname = QStringLiteral("veauanan");
    resize(660, 470);

    lstAnlagen = new olelistbox(this);
    lstAnlagen->setObjectName(QStringLiteral("lstAnlagen"));
    lstAnlagen->setColumnCount(2);
    lstAnlagen->setColumnText(1, QStringLiteral("Name"));
    lstAnlagen->setColumnText(2, QStringLiteral("Pfad"));
    lstAnlagen->setColumnWidths(QStringLiteral("140,240"));
    // The method is named as text: the compiler does not notice when Oeffnen is renamed, so this
    // string has to follow.
    lstAnlagen->setDoppelclickmethode(QStringLiteral("Oeffnen()"));
    connect(lstAnlagen, &olelistbox::Click, this, &glanlagen::vorschauZeigen);
    connect(lstAnlagen, &olelistbox::Change, this, &glanlagen::vorschauZeigen);

    labVorschau = new QLabel(this);
    labVorschau->setObjectName(QStringLiteral("labVorschau"));
    labVorschau->setFrameShape(QFrame::StyledPanel);
    labVorschau->setAlignment(Qt::AlignCenter);
    labVorschau->setWordWrap(true);
    // QLabel has no signal for a double click; eventFilter catches the event instead.
    labVorschau->installEventFilter(this);

    butHinzufuegenLoeschen = new buthinzufuegenloeschen(this);
    butHinzufuegenLoeschen->setObjectName(QStringLiteral("butHinzufuegenLoeschen"));
    butHinzufuegenLoeschen->Command1->setClick([this](bool) { Hinzufuegen(); });
    butHinzufuegenLoeschen->Command2->setClick([this](bool) { Loeschen(); });
    butWeiterAbbrechen = new butweiterabbrechen(this);
    butWeiterAbbrechen->setObjectName(QStringLiteral("butWeiterAbbrechen"));
    butWeiterAbbrechen->Command1->setClick([this](bool) { Weiter(); });
}

glanlagen::~glanlagen() = default;

void glanlagen::setDateiwahl(Dateiwahl wahl)
{
    dateiwahl() = std::move(wahl);
}

void glanlagen::resizeEvent(QResizeEvent *e)
{
    frmbasisform::resizeEvent(e);
    const int w = width();
    const int h = height();
    // The list takes four tenths of the width without the margins, but at least 200. At width 660
    // that is 630 * 4 / 10 = 252, so the preview starts at 272 and is 378 wide, ending 10 before
    // the edge. Below width 530 the list stays at 200 and only the preview shrinks.
    const int links = qMax(200, (w - 30) * 4 / 10);
    lstAnlagen->setGeometry(10, 10, links, h - 60);
    labVorschau->setGeometry(20 + links, 10, w - 30 - links, h - 60);
    butHinzufuegenLoeschen->setGeometry(10, h - 42, 210, 32);
    butWeiterAbbrechen->setGeometry(w - 220, h - 42, 210, 32);
}

QList<glanlagen::Eintrag> glanlagen::eintraege(const QString &gcBilder)
{
    QList<Eintrag> out;
    // CR ends the lines; a list written elsewhere with CR LF or LF reads alike
    static const QRegularExpression zeilenende(QStringLiteral("\r\n|\r|\n"));
    // CR LF stands first in the pattern, so the pair counts as one line end and not as two.
    for (const QString &zeile : gcBilder.split(zeilenende)) {
        const qsizetype semikolon = zeile.indexOf(QLatin1Char(';'));
        if (semikolon < 0)
            continue;
        // Only the first ";" separates: "Plan;/a/b;c.pdf" gives the name "Plan" and the path
        // "/a/b;c.pdf".
        out.append({zeile.left(semikolon), zeile.mid(semikolon + 1)});
    }
    return out;
}

// The cut is at the first dot, not at the extension: "/a/plan.v2.pdf" becomes "plan", and
// ".profile" becomes an empty name.
QString glanlagen::anlagenName(const QString &datei)
{
    const QString name = QFileInfo(datei).fileName();
    const qsizetype punkt = name.indexOf(QLatin1Char('.'));
    return glMemofilter(punkt < 0 ? QString() : name.left(punkt));
}

bool glanlagen::Init()
{
    if (!frmbasisform::Init())
        return false;
    // breakchar divides the item into columns 1 and 2, the same ones listeAlsText reads back.
    // Columns count from 1, rows from 0.
    for (const Eintrag &e : eintraege(m_gcBilder))
        lstAnlagen->AddItem(e.name + olelistbox::breakchar() + e.pfad);
    // nStatus is tested after the base Init has succeeded. Disabling the buttons is not the only
    // barrier: Hinzufuegen and Loeschen can be invoked by name and test the same condition again.
    if (!m_aendern || nStatus != 2) {
        butHinzufuegenLoeschen->Command1->setEnabled(false);
        butHinzufuegenLoeschen->Command2->setEnabled(false);
    }
    if (lstAnlagen->ListCount() > 0) {
        lstAnlagen->setListIndex(0);
        vorschauZeigen();
    }
    return true;
}

// Two entries give "A;x" CR "B;y" CR, an empty list gives an empty text. Lines that eintraege
// passed over never reached the list box and so do not come back here.
QString glanlagen::listeAlsText() const
{
    QString text;
    for (int i = 0; i < lstAnlagen->ListCount(); ++i)
        text += lstAnlagen->CellText(i, 1) + QLatin1Char(';') + lstAnlagen->CellText(i, 2) + kCR;
    return text;
}

// ------------------------------------------------------------ the buttons

void glanlagen::Hinzufuegen()
{
    if (!m_aendern || nStatus != 2)
        return;
    QString start = LetzterPfad;
    if (start.isEmpty()) {
        const QString anlagenpfad = ProjektUmgebung().text(QStringLiteral("anlagenpfad")).trimmed();
        if (!anlagenpfad.isEmpty())
            start = lokal(anlagenpfad);
    }
    // A remembered or configured folder may be gone by now; an empty start leaves the choice of
    // folder to the dialog.
    if (!start.isEmpty() && !QFileInfo(start).isDir())
        start.clear();

    const QString datei = dateiwahl() ? dateiwahl()(this, start) : dateiDialog(this, start);
    if (datei.trimmed().isEmpty())
        return;
    // A line break inside the path would end the entry early when eintraege next reads the text.
    if (datei.contains(QLatin1Char('\r')) || datei.contains(QLatin1Char('\n'))) {
        // The message shows the name on one line. The replacement works on a copy, as replace
        // changes the string it is called on.
        glFehler(QStringLiteral("Der Name der Datei „%1“ enthält einen Zeilenumbruch; sie kann nicht in die Liste "
                                "der Anlagen aufgenommen werden.")
                     .arg(QString(datei).replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral(" "))));
        return;
    }
    // Remembered even when the file turns out to be listed already, but only in this form object:
    // a new form starts from the setting again.
    LetzterPfad = QFileInfo(datei).absolutePath();

    // Looks for the first row with the same path; the comparison is case-sensitive. If one is
    // found, that row is selected in place of a new one, otherwise AddItem supplies the row
    // number.
    int zeile = -1;
    for (int i = 0; i < lstAnlagen->ListCount() && zeile < 0; ++i)
        if (lstAnlagen->CellText(i, 2).trimmed() == datei.trimmed())
            zeile = i;
    if (zeile < 0)
        zeile = lstAnlagen->AddItem(anlagenName(datei) + olelistbox::breakchar() + datei);
    lstAnlagen->setListIndex(zeile);
    vorschauZeigen();
}

void glanlagen::Loeschen()
{
    if (!m_aendern || nStatus != 2)
        return;
    const int zeile = lstAnlagen->ListIndex();
    if (zeile < 0) {
        glMeldung(QStringLiteral("Sie müssen erst eine Anlage auswählen!"));
        return;
    }
    lstAnlagen->RemoveItem(zeile);
    // With no row selected, pressing the button again brings the message and does not remove the
    // row that moved up. The file itself is not touched.
    lstAnlagen->setListIndex(-1);
    vorschauLeeren();
}

void glanlagen::Weiter()
{
    // Set before leaving, so that glanlagenBearbeiten finds it once the form has closed.
    m_uebernommen = true;
    Verlassen();
}

void glanlagen::Oeffnen()
{
    const int zeile = lstAnlagen->ListIndex();
    if (zeile < 0)
        return;
    // Passes the path as it is listed, not the one translated by lokal that the preview uses.
    glDocumentOpen(lstAnlagen->CellText(zeile, 2).trimmed());
}

// ------------------------------------------------------------ the preview

void glanlagen::vorschauLeeren()
{
    m_vorschauPfad.clear();
    labVorschau->clear();
    labVorschau->setToolTip(QString());
}

// Goes through the cases in order: no row, drive not mapped, no such file, not a readable picture,
// picture. It depends only on the current row, so it may run several times for one selection.
void glanlagen::vorschauZeigen()
{
    const int zeile = lstAnlagen->ListIndex();
    if (zeile < 0) {
        vorschauLeeren();
        return;
    }
    const QString pfad = lstAnlagen->CellText(zeile, 2).trimmed();
    // Cleared before the checks, so no early return can leave the previous picture or tooltip
    // standing.
    vorschauLeeren();
    m_vorschauPfad = pfad;
    labVorschau->setToolTip(pfad);
    const QString datei = lokal(pfad);
    if (datei.isEmpty()) {
        labVorschau->setText(QStringLiteral("Das Laufwerk der Datei ist auf diesem Rechner nicht zugeordnet:\n") + pfad);
        return;
    }
    const QFileInfo info(datei);
    if (!info.isFile()) {
        labVorschau->setText(QStringLiteral("Die Datei ist nicht vorhanden:\n") + pfad);
        return;
    }
    QImageReader leser(datei);
    // Applies the orientation stored in the picture, so photos taken sideways appear upright.
    leser.setAutoTransform(true);
    const QImage bild = leser.canRead() ? leser.read() : QImage();
    if (bild.isNull()) {
        labVorschau->setText(QStringLiteral("Keine Vorschau für\n") + info.fileName());
        return;
    }
    // Pictures are shrunk but never enlarged. In an area of 376 by 408, one of 1000 by 500 becomes
    // 376 by 188, while one of 100 by 50 keeps its size. If the label has no area yet, the full
    // size is used.
    const QSize platz = labVorschau->contentsRect().size().boundedTo(bild.size());
    labVorschau->setPixmap(
        QPixmap::fromImage(bild.scaled(platz.isEmpty() ? bild.size() : platz, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

bool glanlagen::eventFilter(QObject *objekt, QEvent *e)
{
    if (objekt == labVorschau && e->type() == QEvent::MouseButtonDblClick) {
        Oeffnen();
        // The double click ends here; other events and other objects go on to the base form.
        return true;
    }
    return frmbasisform::eventFilter(objekt, e);
}

bool glanlagenBearbeiten(QString &gcBilder, bool plAendern)
{
    glanlagen form(gcBilder, plAendern);
    // Both conditions are needed: the form must have run, and it must have been left through
    // Weiter.
    if (!vz::ui::formRunner().runModal(form) || !form.uebernommen())
        return false;
    gcBilder = form.listeAlsText();
    return true;
}
