#pragma once

#include "programs/bhutil46/bhdmsarchiv.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace vz::db {
class Session;
}

// The rules of the document-archive process form: its document types, the
// process list a caller hands over in setting `archivVorg`, the checks before
// a hand-over, the names of the hand-over files, the client's search and
// status jobs, and the scan and import passes (each document through
// bhDmsDokumentUebergeben, whole or not at all). The form shows and asks;
// these decide and write.
namespace vz::bh {

// A document type of the form: its text, the code stored with the document
// and the subject set when it is chosen.
struct DmsDokumenttyp {
    QString text;
    QString code;
    QString betreff;
};
// "Angebot" AN, "Lieferschein" LS, "Bestätigung" AB, "Rechnung Eingang" RE,
// "Sonstiges" SO, in the order of the choice list.
const QList<DmsDokumenttyp> &dmsDokumenttypen();
// The type of a text; any other text is "Sonstiges" (code "SO").
DmsDokumenttyp dmsDokumenttyp(const QString &text);

// Whether `archivVorg` hands over a process list (it begins with "VGL").
bool dmsIstVorgangsliste(const QString &archivVorg);
// The entries of a process list: the seven characters at positions 5, 13, 21
// and so on for as long as the text reaches (the last one may be shorter);
// none for a text that is not a list.
QStringList dmsVorgangsliste(const QString &archivVorg);

// The name of a hand-over file: the document type's text, "_", the time as
// yyyymmddhhmmss, "_", the text of `archivVorg`, "_001.CSV".
QString dmsUebergabedateiname(const QString &doktypText, const QDateTime &zeit, const QString &archivVorg);

// The search job of "Recherche nach" `art` (1 "Vorgang", 2 "Vorgang +
// Dokument Typ", 3 "Adressat", 4 "Externe Belegnr."): "Korva{T}Recherche{T}
// KorvaD3Recherche{T}" and five fields joined by "{T}": process number,
// document type, subject (always empty), addressee pattern ("*" + trimmed
// name1, "," + trimmed name2 when that is not empty, "*") and external
// number; only the fields of the kind filled.
QString dmsRechercheauftrag(int art, const QString &vorgang, const QString &doktypText, const QString &name1,
                            const QString &name2, const QString &extbel);
// The status job: process, "{T}", status, "{T}VorgangStatusSetzen".
QString dmsStatusauftrag(const QString &vorgang, const QString &status);
// Starts the archive client (setting `clinkprogramm`, else `archivprgpfad` +
// "clink.exe") with the job as its one argument, not waited for. False after
// the message of a program that is missing or does not start.
bool dmsClientStarten(const QString &job);

// The checks before a hand-over, in this order; the first that fails names
// its message and the field that gets the focus.
enum class DmsFeld { Keins, Doktyp, Adressat, Importdatei };
struct DmsPruefung {
    DmsFeld feld = DmsFeld::Keins;
    QString meldung;
    bool ok() const { return feld == DmsFeld::Keins; }
};
// No document type, no addressee, an import whose file does not exist.
DmsPruefung dmsPruefen(const QString &doktypText, const QString &adrs_nr, bool import, const QString &importdatei);

// One scan or import of the form. `vorgang` is the text of "Vorgang", `liste`
// the process list handed over (empty: none); `dokument` holds the fields of
// the document (id of the process shown, subject, addressee, external number,
// date; the type by `doktypText`).
struct DmsAuftrag {
    bool scan = false;
    QString vorgang;
    QStringList liste;
    QString doktypText;
    QString importdatei;
    DmsDokument dokument;
};
// What the passes did: how many documents were handed over, and the field of
// the first pass whose checks failed (its focus).
struct DmsErgebnis {
    int uebergeben = 0;
    DmsFeld feld = DmsFeld::Keins;
};
// The passes: a scan, or an import without a list, is one pass for the
// process of `vorgang`; an import with a list is one pass per entry, the
// first for `vorgang`, each further one setting `archivVorg` to its entry
// first. Each pass runs the checks (a failure shows its message and skips
// the pass) and hands over one
// document ("<<< Import Scanner >>>" for a scan, the import file otherwise)
// with a hand-over file named after `archivVorg` at that moment. A hand-over
// that fails is reported by bhDmsDokumentUebergeben and leaves nothing behind.
DmsErgebnis dmsUebergeben(vz::db::Session &sitzung, const DmsAuftrag &auftrag);

} // namespace vz::bh
