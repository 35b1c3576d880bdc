#pragma once

#include "platform/db/result.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace vz::db {
class Session;
}

// The hand-over of stock documents to the outside document archive: its
// processes (`dmsvorg`) and documents (`dmsdoks`), the one-line hand-over
// file per document in the folder of setting `archivpfad`, and the jobs of
// the archive client (setting `clinkprogramm`, else `archivprgpfad` +
// "clink.exe", started through glProgrammStarten with the job string as its
// one argument, not waited for).
//
// Process and document keys are drawn inside the transaction that writes
// them, under the number lock (vz::db::nextNumber), so two workstations
// never draw the same key; both tags are unique. The tables are opened under
// aliases of their own for the one call and closed again; the caller's
// selected alias stays selected. The file-plan and authority codes written
// into each process are settings `akp_vor` and `gkz` (empty by default). The
// hand-over file is Windows-1252 with a CR LF line end.

// Writes a process and answers its key: with 0 a new key, (year of today −
// 2000) × 100000 + the running number of that year; a given key updates that
// row, or creates it with that key. 0 after a reported failure.
qint64 bhDms_BHVorg_speichern(qint64 pnPk_vorg, const QString &pcId_vorg, const QString &pcBez,
                              const QString &pcStatus, const QString &pcTyp, const QString &pcAdrs_nr);
// The writes of bhDms_BHVorg_speichern, bhDms_BHDOKS_Insert (own table
// mode) and bhDms_BHVorg_Delete inside the caller's open level of `sitzung`, for a save that writes
// them with its own tables: nothing is reported, a failure comes back and the
// caller abandons its level. Refused without an open level.
namespace vz::bh {
vz::db::Result<qint64> dmsVorgangSchreiben(vz::db::Session &sitzung, qint64 pk_vorg, const QString &id_vorg,
                                           const QString &bez, const QString &status, const QString &typ,
                                           const QString &adrs_nr);
vz::db::Result<qint64> dmsDokumenteEinfuegen(vz::db::Session &sitzung, qint64 fk_vorg, const QString &id_vorg,
                                             const QString &typ, const QString &betreff, const QString &adrs_nr,
                                             const QString &adressat, const QString &extbel,
                                             const QString &dok_name, bool insert, const QDate &datum);
vz::db::Status dmsVorgangLoeschen(vz::db::Session &sitzung, qint64 pk_vorg);
} // namespace vz::bh

// The key of the first process whose `id_vorg` is the trimmed id and whose
// `typ` is the kind; 0 when there is none.
qint64 bhDms_BHVorg_Lesen(const QString &pcIdvorg, const QString &pcTyp);
// Deletes the process whose key is the number in `pcIdvorg` and all its
// documents, in one transaction. False after a reported failure.
bool bhDms_BHVorg_Delete(const QString &pcIdvorg);

// The kind text of a document code ("BA" "Preisanfrage", "AN" "Angebot", "BS"
// "Bestellung", "AB" "Bestätigung", "LS" "Lieferschein", "RE" "Rechnung
// Eingang", any other "Sonstige").
QString bhDmsDokart(const QString &pcDoktyp);

// Adds a document row per addressee line (`pmAdrs_nr`, `pmAdressat`:
// carriage-return separated, in the same order); with `plInsert` false an
// addressee the process already has for that kind is skipped. When the
// caller has `dmsdoks` open, the rows go into its buffer (its save writes
// them; the unique key refuses a key another workstation saved meanwhile);
// otherwise they are written at once. Answers the last key added, or the
// highest key when none was added; -1 after a reported failure.
qint64 bhDms_BHDOKS_Insert(qint64 pnFk_vorg, const QString &pcId_vorg, const QString &pcTyp,
                           const QString &pcBetreff, const QString &pmAdrs_nr, const QString &pmAdressat,
                           const QString &pcExtbel, const QString &pcDok_name, bool plInsert, const QDate &pdDatum);

// The eight fields of the hand-over line of the current row of the caller's
// `curDmsDoks`, joined by "{T}" (no separator at the end; a "{T}" or a line
// break inside a field becomes one blank, so the fields never shift); with
// `plArchivpfad` the document name has `archivpfad` in front.
QString bhDmsZeile(bool plArchivpfad);
// The hand-over file's name for a document name: ".PDF" at the end becomes
// ".CSV", any other name gets ".CSV" appended.
QString bhDmsDateiname(const QString &pcDok_name);

// Writes the hand-over file of the current row of `curDmsDoks` (name given,
// or from `dok_name`) and starts the scan job ("SCAN") or the import job.
// An existing file is replaced only after the question; No answers false
// and nothing is written or started. A file that cannot be created: the
// message "Fehler beim Erstellen der Textdatei: " with the path, the same in
// the log book, false, no job. The command line goes to the log book.
bool bhDmsd3_CSV(const QString &pcFilecsv, bool plArchivpfad, const QString &pcWas);

// One document handed over to the archive: the row recorded for the process
// and the hand-over file `datei` in the folder of `archivpfad` (the document
// name without the archive folder), the scan job or the import job.
struct DmsDokument {
    qint64 vorgang = 0;
    QString id_vorg;
    QString doktyp; // the code ("AN", "LS", "AB", "RE", "SO")
    QString betreff;
    QString adrs_nr;
    QString adressat;
    QString extbel;
    QString dok_name;
    QDate datum;
    QString datei;
    bool scan = false;
};

// The hand-over of one document, whole or not at all: the document row is
// recorded in one level of `sitzung` and the hand-over file (as bhDmsd3_CSV
// writes it) is written before the level commits; a file that cannot be
// written abandons the level, and a commit that fails removes the file again.
// Only after the commit is the client's job started. A missing archive
// folder or a file that cannot be written gives bhDmsd3_CSV's message and
// its log-book line; an existing file is replaced only after its question,
// asked before anything is written. Answers the key of the recorded row, -1
// when nothing was handed over (after a reported failure, or the question
// answered No).
qint64 bhDmsDokumentUebergeben(vz::db::Session &sitzung, const DmsDokument &dok);

// Takes `dok_name` and `archiv` of every row of `curDmsDoks` into the stored
// document of the same key (one transaction), then hands each row over again
// (import job, archive folder in front). A key that is not stored is named
// after all rows: "Vorgang: <archivvorg> - Status der Dokumente Für
// Archvsystem konnte nicht eingetragen werden." (also in the log book).
bool bhDmsDoksStatusBezUpd();

// One value as the CSV exports write it: texts cleaned line by line
// (glSonderzeichen), joined by blanks up to the line that passes 150
// characters; whole numbers "########"; other numbers "##########.##" with the
// decimal comma; dates dd.mm.yyyy; logicals "JA"/"NEIN"; anything else
// "*****".
QString bhfeld_CSV(const QVariant &pxFeld);
