#pragma once

#include "platform/db/session.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The attachment archives of orders, planned jobs, requests and vehicles: all
// files of one owner are one zip archive (members without folders, named by
// bhAnlagenNamen), protected with the installation's archive password
// (`zip_passwort`, glZipSchutz), kept in the archive field of the owner's row
// of its store:
//
//   order        auftanla  auft_nr, plan_nr 0      bez, anlagen
//   planned job  auftanla  auft_nr, plan_nr        bez, anlagen (and auftplan.anlagen)
//   request      anlage    anfrage_nr, anlage_nr   bez, anhang (a request may have several rows)
//   vehicle      fumaanla  satzart, fuma_nr        bez, anlage, datum, syskey
//
// The attachment forms unpack the rows into folders of their own under the
// temporary folder, let the user change the list of files and store the list
// again as a new archive (packArchiv, speichern); on closing they remove their
// folders (ordnerEntfernen). Every failure is named in one German line
// (glFehler, or glDatenfehler for a refusal of the data layer) and the stored
// row stays as it was.
namespace vz::anfr {

enum class Anlagenart { Auftrag, Plan, Anfrage, Fahrzeug };

struct Anlageneigner {
    Anlagenart art = Anlagenart::Auftrag;
    QString auftNr;      // order and planned job: the order's key
    qint64 planNr = 0;   // planned job: the plan's number
    qint64 anfrageNr = 0; // request
    QString satzart;     // vehicle: kind letter F, M or I
    QString fumaNr;      // vehicle: its number

    static Anlageneigner auftrag(const QString &auftNr);
    static Anlageneigner plan(const QString &auftNr, qint64 planNr);
    static Anlageneigner anfrage(qint64 anfrageNr);
    static Anlageneigner fahrzeug(const QString &satzart, const QString &fumaNr);

    // "Auftrag A-1", "Planung 3 zu Auftrag A-1", "Anfrage 12", "Fahrzeug F K1"
    // (kind M: "Maschine", I: "Inventar"): the owner as messages name it.
    QString text() const;
};

// The archive's file name at a save at `zeit`: "anlagen_" + order number
// (trimmed, glDateiNameOhneSonderzeichen; a plan's archive carries no plan
// number) or request number, "ANL_" + kind + vehicle number for a vehicle;
// then "_" + yyyymmdd + "_" + hh_mm_ss + ".zip".
QString archivName(const Anlageneigner &eigner, const QDateTime &zeit);

// One file of an attachment list: the shown name and the full path.
struct Anlageneintrag {
    QString name;
    QString pfad;
    bool operator==(const Anlageneintrag &) const = default;
};

// One stored archive row of an owner.
struct Anlagenzeile {
    QString bez;         // the archive's file name
    QByteArray archiv;   // the archive's bytes
    qint64 anfrageNr = 0; // the request of a row of `anlage` (0 otherwise)
};

// The owner's stored rows, read in `session`: auftanla by order and plan
// number, anlage by request number ordered by anlage_nr, fumaanla by kind and
// vehicle number. No value after glDatenfehler when they cannot be read.
std::optional<QList<Anlagenzeile>> anlagenLesen(vz::db::Session &session, const Anlageneigner &eigner);

// Creates a new unpack folder under the temporary folder (glTempPfad):
// `stamm` + "-" + 8 upper-case letters and digits at random, a folder that did
// not exist before. The forms' stems: "VRAU-" + order number for an order's
// own archive, "VRAN-" + order number for a planned job's archive and each
// archive of a request (ordnerStamm), the archive name up to its first "."
// for a vehicle. Empty after a German line when the folder cannot be made.
QString neuerOrdner(const QString &stamm);
// "VRAU-" or "VRAN-" + the order number trimmed and stripped of the
// characters no file name holds.
QString ordnerStamm(const QString &vorsatz, const QString &auftNr);

// Unpacks the archive of one row into `ordner` (created when missing) and
// answers the files of the folder in name order as entries (name and full
// path). An empty archive gives no entry. An archive that cannot be unpacked
// (damaged, the wrong password, or a member naming a folder, a drive or ".."
// which the unpacking guard refuses whole) writes nothing and is named with
// its owner in one German line; the answer is then none, and the caller
// must not store a list in place of that archive.
std::optional<QList<Anlageneintrag>> entpacken(const Anlageneigner &eigner, const Anlagenzeile &zeile, const QString &ordner);

// Packs the files of `pfade` (list order) in memory into a new archive under
// the member names of bhAnlagenNamen on their file names. A listed file that
// cannot be read keeps the member of that name from one of `gespeichert`
// (the owner's stored archives); a file that is neither readable nor stored
// is named in one German line and no archive is answered (none either when
// a stored archive cannot be read or packing fails, named the same way).
std::optional<QByteArray> packArchiv(const Anlageneigner &eigner, const QStringList &pfade,
                                     const QList<Anlagenzeile> &gespeichert);

// The save of an attachment form: packs `pfade` (packArchiv, with the owner's
// stored rows) and stores the archive under archivName(eigner, now) in the
// owner's row, in one transaction level of `session`: the row is replaced,
// or appended (request: a new anlage_nr by vz::db::nextNumber inside the
// level; vehicle: datum today and a new syskey); an empty list deletes the
// row (a request's first row); a planned job's flag auftplan.anlagen becomes
// true, or false with the row deleted. Answers true when it was committed;
// on any failure nothing is stored and the failure was named.
bool speichern(vz::db::Session &session, const Anlageneigner &eigner, const QStringList &pfade);

// Removes the unpack folders: every file in them that can be removed, then
// each folder that is empty. Answers the folders that stay (a file in them
// could not be removed, for example because a viewer holds it open).
QStringList ordnerEntfernen(const QStringList &ordner);

// The size guard: the size report of glFileSize for `datei` ("ANLAGE",
// "AUFTANLA"); when it holds the marker, the message of the guard is shown
// and written to the log book (glMeldung). Answers whether it was shown.
bool anlagenGroessePruefen(const QString &datei);
// The guard's message for a size report, lines separated by CR.
QString anlagenGroesseMeldung(const QString &bericht);

} // namespace vz::anfr
