/*
 * Turns the file name of a picture into a QIcon for the buttons. knopfBild first asks bildDatei
 * for a file in the picture folder; when there is none, or its icon is null, ersatzBild looks the
 * name up in a fixed table of theme and style icons. Two static hashes inside knopfBild keep the
 * results until the program ends, so the calls have to come from one thread, the GUI thread.
 */
#include "klassen/glbutton/bilder.h"

#include "platform/core/localpath.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStyle>

namespace vz::kl {

namespace {

// `datei` is decoded as UTF-8, because a name such as "kreisgrün.jpg" is not plain ASCII, while
// `thema` is decoded as Latin-1.
struct Ersatz {
    const char *datei;
    const char *thema;
    QStyle::StandardPixmap stil;
};

// Stand-ins for the pictures of the library's own buttons.
constexpr Ersatz ersatzBilder[] = {
    {"1frsrec.bmp", "go-first", QStyle::SP_MediaSkipBackward},
    {"1prvrec.bmp", "go-previous", QStyle::SP_ArrowLeft},
    {"1nxtrec.bmp", "go-next", QStyle::SP_ArrowRight},
    {"1lstrec.bmp", "go-last", QStyle::SP_MediaSkipForward},
    {"1new.bmp", "document-new", QStyle::SP_FileIcon},
    {"1save.bmp", "document-save", QStyle::SP_DialogSaveButton},
    {"1undo.bmp", "edit-undo", QStyle::SP_DialogResetButton},
    {"1delete.bmp", "edit-delete", QStyle::SP_TrashIcon},
    {"1copy.bmp", "edit-copy", QStyle::SP_FileLinkIcon},
    {"1print.bmp", "document-print", QStyle::SP_ComputerIcon},
    {"1preview.bmp", "document-print-preview", QStyle::SP_FileDialogContentsView},
    {"xls.bmp", "x-office-spreadsheet", QStyle::SP_FileDialogDetailedView},
    {"other.bmp", "document-export", QStyle::SP_DirOpenIcon},
    {"pdfversand.jpg", "application-pdf", QStyle::SP_FileIcon},
    {"eurosymbol.bmp", "accessories-calculator", QStyle::SP_DialogApplyButton},
    {"1close.bmp", "application-exit", QStyle::SP_DialogCloseButton},
    {"form_edit_60.bmp", "document-properties", QStyle::SP_FileDialogDetailedView},
    {"inf_plan.bmp", "x-office-calendar", QStyle::SP_FileDialogInfoView},
    {"inf_vj.bmp", "document-open-recent", QStyle::SP_FileDialogInfoView},
    {"inf_auft.bmp", "dialog-information", QStyle::SP_FileDialogInfoView},
    {"inf_leist.bmp", "view-list-details", QStyle::SP_FileDialogInfoView},
    {"hakengruen.jpg", "emblem-default", QStyle::SP_DialogApplyButton},
    {"kreisgrün.jpg", "emblem-ok", QStyle::SP_DialogYesButton},
    {"hakenblau.bmp", "emblem-shared", QStyle::SP_DialogOkButton},
    {"info_button.jpg", "help-contents", QStyle::SP_DialogHelpButton},
    {"cmdinfo.bmp", "dialog-information", QStyle::SP_MessageBoxInformation},
    {"find.bmp", "edit-find", QStyle::SP_FileDialogContentsView},
    {"but_achtung.bmp", "dialog-warning", QStyle::SP_MessageBoxWarning},
    {"calendar.bmp", "x-office-calendar", QStyle::SP_FileDialogListView},
    {"sb_up.bmp", "go-up", QStyle::SP_ArrowUp},
    {"sb_down.bmp", "go-down", QStyle::SP_ArrowDown},
    {"sb_le.bmp", "go-previous", QStyle::SP_ArrowLeft},
    {"sb_lele.bmp", "media-seek-backward", QStyle::SP_MediaSeekBackward},
    {"sb_ri.bmp", "go-next", QStyle::SP_ArrowRight},
    {"sb_riri.bmp", "media-seek-forward", QStyle::SP_MediaSeekForward},
};

QString bildDatei(const QString &datei)
{
    // The settings are asked on each call, so a picture set after a change of `bmppfad` is looked
    // for in the new folder.
    const umgebung &u = ProjektUmgebung();
    const vz::LocalPath ordner = vz::toLocalPath(u.text(QStringLiteral("bmppfad")),
                                                 vz::DriveMap(u.text(QStringLiteral("laufwerke"))),
                                                 QDir::currentPath());
    if (!ordner.ok() || ordner.path.isEmpty())
        return {};
    const QString pfad = vz::findExisting(ordner.path + u'/' + datei);
    // A folder that happens to bear the name does not count as a picture.
    return QFileInfo(pfad).isFile() ? pfad : QString();
}

QIcon ersatzBild(const QString &datei)
{
    for (const Ersatz &e : ersatzBilder) {
        if (QString::fromUtf8(e.datei).compare(datei, Qt::CaseInsensitive) != 0)
            continue;
        // The style can only be asked once an application object exists. fromTheme returns `stil`
        // when the theme has no icon of that name, so without the application the result may be
        // null.
        const QIcon stil = qApp ? QApplication::style()->standardIcon(e.stil) : QIcon();
        return QIcon::fromTheme(QString::fromLatin1(e.thema), stil);
    }
    return {};
}

} // namespace

QIcon knopfBild(const QString &datei)
{
    const QString name = datei.trimmed();
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\'))
        return {};
    // pictures are read once per file, the stand-ins of missing files once per name
    static QHash<QString, QIcon> gelesen;
    const QString pfad = bildDatei(name);
    if (!pfad.isEmpty()) {
        // The key is the full path, so the same name in another folder is read anew, while a file
        // replaced under the same path keeps showing the picture read first.
        auto it = gelesen.find(pfad);
        if (it == gelesen.end())
            it = gelesen.insert(pfad, QIcon(pfad));
        if (!it->isNull())
            return *it;
    }
    // Not kept in the hash: an icon made without the style would otherwise still be handed out
    // after the application object exists.
    if (!qApp)
        return ersatzBild(name);
    static QHash<QString, QIcon> ersatz;
    // ersatzBild compares without regard to case, so "1NEW.BMP" and "1new.bmp" may share one
    // entry. Names absent from the table are stored as well, with a null icon, which spares
    // searching it again.
    const QString schluessel = name.toLower();
    auto it = ersatz.find(schluessel);
    if (it == ersatz.end())
        it = ersatz.insert(schluessel, ersatzBild(name));
    return *it;
}

} // namespace vz::kl
