/*
 * Writes a report to a file in a chosen format, and builds the folder and file names this needs.
 * glDruckExportieren does the export: it checks the order, runs the layout with a progress
 * display, then opens or mails the finished file as asked. glDruckenPdf sits on top of it and
 * first obtains a folder and a reserved file name. The format table ties a code to its file ending
 * and writer, and the naming functions and the export all look it up there.
 */
#include "klassen/glbericht/druckexport.h"

#include "klassen/glbasis/beschriftung.h"
#include "klassen/glbericht/berichtlauf.h"
#include "platform/core/clock.h"
#include "platform/report/outputfile.h"
#include "programs/glutil/glmail.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glpfad.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

// Where the file name begins in a path: after its last "\" or "/".
qsizetype nameAnfang(const QString &pfad)
{
    // Without a separator both searches give -1, so the result is 0 and the whole path is the
    // name.
    return qMax(pfad.lastIndexOf(u'\\'), pfad.lastIndexOf(u'/')) + 1;
}

// The path with `endung` after a dot (none added when it ends with one).
QString mitEndung(const QString &pfad, const QString &endung)
{
    return pfad.endsWith(u'.') ? pfad + endung : pfad + u'.' + endung;
}

} // namespace

const QList<glExportFormat> &glExportFormate()
{
    using vz::report::ExportFormat;
    // Built once and kept for the life of the program, so the pointers glExportFormatFuer hands
    // out stay valid. Code and ending may differ: "XLS" writes "xlsx", "FDOC" writes "txt".
    static const QList<glExportFormat> formate{
        {QStringLiteral("PDF-Format"), QStringLiteral("PDF"), QStringLiteral("pdf"), ExportFormat::Pdf},
        {QStringLiteral("Word"), QStringLiteral("DOC"), QStringLiteral("docx"), ExportFormat::Docx},
        {QStringLiteral("Word Text"), QStringLiteral("FDOC"), QStringLiteral("txt"), ExportFormat::Text},
        {QStringLiteral("HTML"), QStringLiteral("HTML"), QStringLiteral("html"), ExportFormat::Html},
        {QStringLiteral("RichText Format"), QStringLiteral("RTF"), QStringLiteral("rtf"), ExportFormat::Rtf},
        {QStringLiteral("Microsoft Excel"), QStringLiteral("XLS"), QStringLiteral("xlsx"), ExportFormat::Xlsx},
        {QStringLiteral("XML"), QStringLiteral("XML"), QStringLiteral("xml"), ExportFormat::Xml},
    };
    return formate;
}

const glExportFormat *glExportFormatFuer(const QString &code)
{
    const QString c = code.trimmed();
    for (const glExportFormat &f : glExportFormate())
        if (f.code.compare(c, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QString glExportOrdner()
{
    // `tempexportpfad` goes first; `exportpfad` counts only while that one is blank.
    QString ordner = ProjektUmgebung().text("tempexportpfad");
    if (ordner.trimmed().isEmpty())
        ordner = ProjektUmgebung().text("exportpfad");
    ordner = ordner.trimmed();
    if (!ordner.endsWith(u'\\') && !ordner.endsWith(u'/'))
        ordner += u'\\';
    return ordner;
}

QString glExportVorschlag(const QString &layout)
{
    const QString pfad = layout.trimmed();
    QString name = pfad.mid(nameAnfang(pfad));
    // The layout's extension (".frx") goes.
    const qsizetype punkt = name.lastIndexOf(u'.');
    // The difference includes the dot, so endings of up to four characters are cut: "kunden.frx"
    // gives 10 - 6 = 4 and becomes "kunden", while "stand.2024alt" gives 8 and stays whole.
    if (punkt >= 0 && name.size() - punkt <= 5)
        name.truncate(punkt);
    return glExportOrdner() + name + QStringLiteral(".pdf");
}

QString glExportDateiFuerFormat(const QString &datei, const QString &code)
{
    const glExportFormat *format = glExportFormatFuer(code);
    QString pfad = datei.trimmed();
    if (!format || pfad.isEmpty())
        return pfad;
    if (pfad.endsWith(u'.' + format->endung, Qt::CaseInsensitive))
        return pfad;
    // Only the name is searched, so that a dot in a folder name is not taken for the start of an
    // ending.
    const QString name = pfad.mid(nameAnfang(pfad));
    const qsizetype punkt = name.lastIndexOf(u'.');
    const qsizetype endungLaenge = punkt < 0 ? -1 : name.size() - punkt - 1;
    // Three or four characters are taken for an old ending and replaced: "liste.xlsx" is cut to
    // "liste." and becomes "liste.pdf". "liste.v2" has two, keeps them and becomes "liste.v2.pdf".
    if (endungLaenge == 3 || endungLaenge == 4)
        pfad.chop(endungLaenge);
    return mitEndung(pfad, format->endung);
}

// Unlike glExportDateiFuerFormat this cuts nothing from the name the user chose: for PDF
// "bericht.2024" becomes "bericht.2024.pdf", where the other function would give "bericht.pdf".
QString glExportDateiGewaehlt(const QString &gewaehlt, const QString &code)
{
    const glExportFormat *format = glExportFormatFuer(code);
    const QString pfad = gewaehlt.trimmed();
    if (!format || pfad.isEmpty() || pfad.endsWith(u'.' + format->endung, Qt::CaseInsensitive))
        return pfad;
    return mitEndung(pfad, format->endung);
}

bool glDruckExportieren(vz::db::Session &sitzung, const oreport &bericht, const glExportAuftrag &auftrag,
                        glFortschrittObjekt *fortschritt)
{
    // File, format and drive are checked before any window opens or any row is read.
    if (auftrag.datei.trimmed().isEmpty()) {
        glMeldung(vz::kl::englischeBeschriftung() ? QStringLiteral("You have to select an output file")
                             : QStringLiteral("Sie müssen eine Ausgabe-Datei angeben"));
        return false;
    }
    const glExportFormat *format = glExportFormatFuer(auftrag.code);
    if (!format) {
        glFehler(QStringLiteral("Das Ausgabeformat '%1' ist nicht bekannt.").arg(auftrag.code.trimmed()));
        return false;
    }
    const QString datei = glLokalerPfad(auftrag.datei.trimmed());
    if (datei.isEmpty())
        return false; // its drive is not mapped: reported

    // A window is made only when the caller brings no progress object. `fenster` owns it and
    // `fortschritt` merely points at it, so the pointer must not be used after the reset below.
    std::unique_ptr<frmfortschritt> fenster;
    if (!fortschritt) {
        fenster = std::make_unique<frmfortschritt>(bericht.bezeichnung);
        fenster->show();
        fortschritt = fenster.get();
    }
    // Declared outside the block because it outlives the run. The options hold the raw
    // `fortschritt` pointer, so they have to be gone before the window is.
    vz::report::Outcome ergebnis;
    {
        const vz::report::Result<glBerichtLauf> lauf = glBerichtLauf::vorbereiten(sitzung, bericht.report);
        if (!lauf) {
            ergebnis = vz::report::Outcome::failed(lauf.error());
        } else {
            vz::report::RunOptions optionen;
            optionen.stop = fortschritt->stopFlag();
            optionen.progress = [fortschritt](const vz::report::Progress &p) {
                fortschritt->updateprogress(p.page, 1, p.percent);
            };
            // Called during the run so that the progress object gets its turn between the steps of
            // the work.
            optionen.pulse = [fortschritt] { fortschritt->zwischendurch(); };
            ergebnis = vz::report::exportReport(lauf->report(), optionen, format->format, datei);
        }
    }
    // Closes the window made here before any message comes up; a progress object of the caller is
    // left alone.
    fenster.reset();

    switch (ergebnis.state) {
    case vz::report::Outcome::State::Done: break;
    case vz::report::Outcome::State::Stopped:
    // An export that was stopped answers false, whereas layoutAusgeben treats a cancelled output
    // as no failure.
    case vz::report::Outcome::State::Cancelled:
        glKommentar(QStringLiteral("Der Export wurde abgebrochen."));
        return false;
    case vz::report::Outcome::State::Failed:
        glFehler(ergebnis.message);
        return false;
    }

    if (auftrag.autoStarten)
        glDocumentOpen(datei);

    if (!auftrag.perEMail)
        return true;
    // By now the file is written and perhaps opened. False here tells that the mail did not go
    // out, and the file stays.
    if (bericht.emailto.trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Die Datei %1 wurde nicht per E-Mail verschickt: für diesen Bericht ist kein "
                                 "E-Mail-Empfänger hinterlegt.")
                      .arg(QDir::toNativeSeparators(datei)));
        return false;
    }
    // Any mail result other than Fehlgeschlagen counts as success.
    return glMailTo(bericht.emailto, bericht.bezeichnung, QString(), datei) != MailErgebnis::Fehlgeschlagen;
}

namespace {

// The temporary folder the PDF folders lie in.
QString pdfBasis()
{
    // glPdfOrdner and glPdfOrdnerLeeren both start from this folder, so clearing looks where the
    // folders were made. A blank TMP falls back to Qt's temporary folder.
    const QString ordner = qEnvironmentVariable("TMP").trimmed();
    return ordner.isEmpty() ? QDir::tempPath() : ordner;
}

} // namespace

QString glPdfOrdner()
{
    QString fehler;
    const QString basis = pdfBasis();
    const QString ordner = vz::report::privateOutputFolder(basis, &fehler);
    if (ordner.isEmpty())
        glFehler(QStringLiteral("Im Ordner '%1' kann keine PDF-Datei angelegt werden.")
                     .arg(QDir::toNativeSeparators(basis.endsWith(u'/') ? basis : basis + u'/')));
    return ordner;
}

void glPdfOrdnerLeeren()
{
    vz::report::clearPrivateOutputFolders(pdfBasis());
}

QString glPdfDateiName(const QString &ordner, const QString &name, int nummer)
{
    // "Rechnung" with number 3 at 14:05:09 gives "Rechnung_14_05_09_03". The number is padded to
    // two digits and grows beyond them from 100 on.
    const QString stamm = glDateiNameOhneSonderzeichen(name.trimmed()) + u'_'
                          + vz::Clock::now().toString(QStringLiteral("HH_mm_ss")) + u'_'
                          + QStringLiteral("%1").arg(nummer, 2, 10, QLatin1Char('0'));
    const QDir dir(ordner);
    // The first try has no addition; after that "_2", "_3" and so on up to "_9999" are appended.
    for (int zusatz = 1; zusatz < 10000; ++zusatz) {
        const QString pfad =
            dir.filePath(stamm + (zusatz == 1 ? QString() : u'_' + QString::number(zusatz)) + QStringLiteral(".pdf"));
        QFile datei(pfad);
        // NewOnly fails on an existing file, so testing and taking the name are one step and two
        // runs cannot get the same one. The empty file left behind holds the name until the export
        // fills it.
        if (datei.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return pfad;
        if (!datei.exists())
            break; // not taken, yet it cannot be created: the folder is the matter
    }
    glFehler(QStringLiteral("Im Ordner '%1' kann keine PDF-Datei angelegt werden.").arg(QDir::toNativeSeparators(ordner)));
    return {};
}

QString glDruckenPdf(vz::db::Session &sitzung, const QString &layout, const QString &name, int nummer, bool oeffnen,
                     glFortschrittObjekt *fortschritt)
{
    const QString ordner = glPdfOrdner();
    // Empty means that glPdfOrdner has already shown its message; the same goes for the file name
    // below.
    if (ordner.isEmpty())
        return {};
    const QString pfad = glPdfDateiName(ordner, name, nummer);
    if (pfad.isEmpty())
        return {};
    oreport bericht;
    bericht.report = layout;
    bericht.bezeichnung = QStringLiteral("PDF wird erstellt --> ") + layout.trimmed();
    glExportAuftrag auftrag;
    auftrag.datei = pfad;
    auftrag.code = QStringLiteral("PDF");
    auftrag.autoStarten = oeffnen;
    if (!glDruckExportieren(sitzung, bericht, auftrag, fortschritt)) {
        // Removes the empty file that reserved the name. A file that already has content is left
        // in place, although the answer is empty.
        if (QFileInfo(pfad).size() == 0)
            QFile::remove(pfad);
        return {};
    }
    return pfad;
}
