/*
 * Shows an attachment in a label, as a scaled picture or as a line of text, and lets the user
 * choose a file. vorschauZeigen settles which file to show, checks that it exists and reads it as
 * an image; it answers a path only once a picture is on the label. dateiWaehlen asks one function
 * object shared by the whole process, which setDateiwahl replaces, and falls back to the Qt dialog
 * while that is empty.
 */
#include "forms/anfragen/anlagenvorschau.h"

#include "programs/bhutil46/bhaussenprogramme.h"
#include "programs/glutil/glpfad.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace vz::anfragen {

namespace {

Dateiwahl &dateiwahl()
{
    // Created on first use and empty until setDateiwahl fills it.
    static Dateiwahl wahl;
    return wahl;
}

QString dialog(QWidget *eltern, const QString &start, const Dateidialog &art)
{
    QFileDialog d(eltern, art.titel, start);
    // A native dialog need not honour the label texts set further down, so Qt's own is used.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    QStringList filter{QStringLiteral("Alle Dateien (*)")};
    if (art.filter)
        filter << QStringLiteral("Bilder (*.jpg *.jpeg *.bmp *.png)") << QStringLiteral("Excel (*.xls *.xlsx)")
               << QStringLiteral("Word (*.doc *.docx)") << QStringLiteral("PDF (*.pdf)");
    d.setNameFilters(filter);
    d.selectNameFilter(filter.front());
    if (!art.dateiname.isEmpty())
        d.setLabelText(QFileDialog::FileName, art.dateiname);
    if (!art.auswahl.isEmpty())
        d.setLabelText(QFileDialog::Accept, art.auswahl);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().front();
}

} // namespace

QString vorschauZeigen(QLabel *vorschau, const QString &pfad, bool platzhalter)
{
    // Cleared first, so that none of the early returns below leaves the previous picture standing.
    vorschau->clear();
    vorschau->setToolTip(pfad);
    if (pfad.trimmed().isEmpty()) {
        vorschau->setVisible(false);
        return {};
    }
    vorschau->setVisible(true);
    QString datei = QDir::fromNativeSeparators(pfad.trimmed());
    if (platzhalter) {
        const QString bild = bhAnlagenFormat(pfad);
        // An answer equal to the trimmed path means there is no placeholder for this type;
        // anything else is a picture name looked up under glPRGPfad().
        if (bild != pfad.trimmed()) {
            const QString ort = QDir(glPRGPfad()).filePath(bild);
            if (!QFileInfo(ort).isFile()) {
                vorschau->setText(QStringLiteral("Keine Vorschau für\n") + QFileInfo(datei).fileName());
                return {};
            }
            datei = ort;
        }
    }
    if (!QFileInfo(datei).isFile()) {
        vorschau->setText(QStringLiteral("Die Datei ist nicht vorhanden:\n") + pfad.trimmed());
        return {};
    }
    QImageReader leser(datei);
    // Applies the orientation stored in the picture while reading, so the size used below is that
    // of the upright image.
    leser.setAutoTransform(true);
    const QImage bild = leser.canRead() ? leser.read() : QImage();
    if (bild.isNull()) {
        vorschau->setText(QStringLiteral("Keine Vorschau für\n") + QFileInfo(datei).fileName());
        return {};
    }
    // Pictures are shrunk but not enlarged: in a 200x200 area a 400x300 picture becomes 200x150,
    // while a 100x50 one keeps its size. When the label has no area yet, the picture's own size is
    // used.
    const QSize platz = vorschau->contentsRect().size().boundedTo(bild.size());
    vorschau->setPixmap(QPixmap::fromImage(
        bild.scaled(platz.isEmpty() ? bild.size() : platz, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return datei;
}

QString startordner(const QString &letzterPfad)
{
    if (!letzterPfad.isEmpty())
        return letzterPfad;
    const QString anlapfad = ProjektUmgebung().text(QStringLiteral("user_anlapfad")).trimmed();
    if (!anlapfad.isEmpty()) {
        // The local form of the path is preferred; if glLokalerPfad answers nothing, the setting
        // is used as it stands.
        const QString lokal = glLokalerPfad(anlapfad);
        return lokal.isEmpty() ? anlapfad : lokal;
    }
    QString heim = qEnvironmentVariable("HOMEPATH");
    if (heim.isEmpty())
        heim = QDir::homePath();
    return QDir(QDir::fromNativeSeparators(heim)).filePath(QStringLiteral("Eigene Dateien"));
}

void setDateiwahl(Dateiwahl wahl)
{
    dateiwahl() = std::move(wahl);
}

QString dateiWaehlen(QWidget *eltern, const QString &start, const Dateidialog &art)
{
    return dateiwahl() ? dateiwahl()(eltern, start, art) : dialog(eltern, start, art);
}

} // namespace vz::anfragen
