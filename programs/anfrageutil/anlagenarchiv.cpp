/*
 * Keeps the attachments of an order, a plan, a request or a vehicle as one zip archive in a
 * database column. An Anlageneigner names the owner, and schluessel turns it into the table,
 * column and condition that reading and saving share. For editing, anlagenLesen fetches the rows,
 * neuerOrdner makes a working folder and entpacken fills it; speichern then packs the complete
 * list of paths again and replaces the stored archive in one transaction. The working folder
 * should live until speichern is done, because the files are read from there. Failures in these
 * steps are shown to the user where they occur, and callers see only an empty result or false.
 */
#include "programs/anfrageutil/anlagenarchiv.h"

#include "platform/core/clock.h"
#include "platform/db/numbers.h"
#include "platform/db/query.h"
#include "platform/db/valuetext.h"
#include "platform/office/zip.h"
#include "programs/bhutil46/bhaussenprogramme.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/glspeicherfehler.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/glzip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

namespace vz::anfr {

namespace {

// Random capitals and digits, used for folder names and for the syskey of a new vehicle row. The
// bound 36 equals the number of characters in the table, so its terminating zero is never drawn.
QString zufallsText(int laenge)
{
    static const char zeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString out;
    for (int i = 0; i < laenge; ++i)
        out.append(QLatin1Char(zeichen[QRandomGenerator::system()->bounded(36)]));
    return out;
}

QString tempOrdner()
{
    // The configured temp path counts only if it also yields a local path; when either is empty,
    // the system's temp folder is used.
    const QString temp = glTempPfad();
    const QString lokal = temp.isEmpty() ? QString() : glLokalerPfad(temp);
    return lokal.isEmpty() ? QDir::tempPath() : lokal;
}

// The statement's text and values selecting the owner's row(s) of its store.
struct Schluessel {
    QString tabelle;
    QString archivFeld;
    // Holds one placeholder per entry of werte, in the same order. speichern also reads werte by
    // position for the lock and the inserts, so a change of order here must be followed there.
    QString bedingung;
    QVariantList werte;
};

Schluessel schluessel(const Anlageneigner &e)
{
    switch (e.art) {
    case Anlagenart::Auftrag:
    case Anlagenart::Plan:
        // Orders and plans share one table, the order's own attachments lying under plan number 0:
        // order "4711" selects ("4711", 0), its plan 3 selects ("4711", 3). A plan owner with
        // number 0 would therefore address the order's row.
        return {QStringLiteral("auftanla"), QStringLiteral("anlagen"),
                QStringLiteral("\"auft_nr\" = ? AND \"plan_nr\" = ?"),
                {vz::db::trimRight(e.auftNr), e.art == Anlagenart::Plan ? e.planNr : qint64(0)}};
    case Anlagenart::Anfrage:
        return {QStringLiteral("anlage"), QStringLiteral("anhang"), QStringLiteral("\"anfrage_nr\" = ?"),
                {e.anfrageNr}};
    case Anlagenart::Fahrzeug:
        return {QStringLiteral("fumaanla"), QStringLiteral("anlage"),
                QStringLiteral("\"satzart\" = ? AND \"fuma_nr\" = ?"),
                {vz::db::trimRight(e.satzart), vz::db::trimRight(e.fumaNr)}};
    }
    return {};
}

// The owner's key is missing: nothing can be stored for it.
bool schluesselFehlt(const Anlageneigner &e)
{
    // Keys of blanks count as missing, as does a request number of zero or below. The plan number
    // is not tested.
    switch (e.art) {
    case Anlagenart::Auftrag:
    case Anlagenart::Plan:
        return e.auftNr.trimmed().isEmpty();
    case Anlagenart::Anfrage:
        return e.anfrageNr <= 0;
    case Anlagenart::Fahrzeug:
        return e.satzart.trimmed().isEmpty() || e.fumaNr.trimmed().isEmpty();
    }
    return true;
}

// The bytes of the member `name` of one of the archives, if one holds it.
std::optional<QByteArray> gespeichertesMitglied(const QList<Anlagenzeile> &zeilen, const QString &name,
                                                QString *fehler)
{
    for (const Anlagenzeile &z : zeilen) {
        // A copy, because ZipArchive works through a pointer to changeable bytes while the row is
        // const.
        QByteArray bytes = z.archiv;
        const vz::office::ZipArchive archiv(&bytes, z.bez.trimmed());
        if (bytes.isEmpty() || !archiv.contains(name))
            continue;
        // A folder per lookup, deleted with its contents when aus goes out of scope; the member is
        // therefore read into memory before the function returns.
        QTemporaryDir aus(QDir(tempOrdner()).filePath(QStringLiteral("vranlage-XXXXXX")));
        if (!aus.isValid()) {
            *fehler = QStringLiteral("Im temporären Ordner %1 kann nichts angelegt werden.").arg(tempOrdner());
            return std::nullopt;
        }
        vz::office::ZipExtractOptions o;
        o.protection = glZipSchutz();
        o.only = QStringList{name};
        if (const vz::office::ZipResult r = archiv.extract(aus.path(), o); !r) {
            *fehler = r.error;
            return std::nullopt;
        }
        // The name is compared without regard to case, so a member stored as "Plan.PDF" is found
        // for "plan.pdf" once it is extracted.
        for (const QFileInfo &f : QDir(aus.path()).entryInfoList(QDir::Files))
            if (f.fileName().compare(name, Qt::CaseInsensitive) == 0) {
                QFile d(f.absoluteFilePath());
                if (d.open(QIODevice::ReadOnly))
                    return d.readAll();
            }
    }
    // Here fehler is still empty: no archive yielded the member, as opposed to a failed
    // extraction, which sets a text that packArchiv adds to its message.
    return std::nullopt;
}

} // namespace

// Each factory sets the kind together with the key fields that the switches over art read for it;
// setting art by hand risks a kind whose key is empty.
Anlageneigner Anlageneigner::auftrag(const QString &auftNr)
{
    Anlageneigner e;
    e.art = Anlagenart::Auftrag;
    e.auftNr = auftNr;
    return e;
}

Anlageneigner Anlageneigner::plan(const QString &auftNr, qint64 planNr)
{
    Anlageneigner e;
    e.art = Anlagenart::Plan;
    e.auftNr = auftNr;
    e.planNr = planNr;
    return e;
}

Anlageneigner Anlageneigner::anfrage(qint64 anfrageNr)
{
    Anlageneigner e;
    e.art = Anlagenart::Anfrage;
    e.anfrageNr = anfrageNr;
    return e;
}

Anlageneigner Anlageneigner::fahrzeug(const QString &satzart, const QString &fumaNr)
{
    Anlageneigner e;
    e.art = Anlagenart::Fahrzeug;
    e.satzart = satzart;
    e.fumaNr = fumaNr;
    return e;
}

QString Anlageneigner::text() const
{
    switch (art) {
    case Anlagenart::Auftrag:
        return QStringLiteral("Auftrag ") + auftNr.trimmed();
    case Anlagenart::Plan:
        return QStringLiteral("Planung %1 zu Auftrag %2").arg(planNr).arg(auftNr.trimmed());
    case Anlagenart::Anfrage:
        return QStringLiteral("Anfrage ") + QString::number(anfrageNr);
    case Anlagenart::Fahrzeug: {
        const QString a = satzart.trimmed().toUpper();
        const QString wort = a == u"M"   ? QStringLiteral("Maschine")
                             : a == u"I" ? QStringLiteral("Inventar")
                                         : QStringLiteral("Fahrzeug");
        return wort + QLatin1Char(' ') + a + QLatin1Char(' ') + fumaNr.trimmed();
    }
    }
    return {};
}

QString archivName(const Anlageneigner &eigner, const QDateTime &zeit)
{
    // The stamp ends at seconds and the plan number is not part of the name, so an order and its
    // plan saved in the same second get equal names. Rows are told apart by their keys, never by
    // this name.
    const QString stempel = zeit.toString(u"yyyyMMdd_HH_mm_ss");
    switch (eigner.art) {
    case Anlagenart::Auftrag:
    case Anlagenart::Plan:
        return QStringLiteral("anlagen_") + glDateiNameOhneSonderzeichen(eigner.auftNr.trimmed()) + QLatin1Char('_')
               + stempel + QStringLiteral(".zip");
    case Anlagenart::Anfrage:
        return QStringLiteral("anlagen_") + QString::number(eigner.anfrageNr) + QLatin1Char('_') + stempel
               + QStringLiteral(".zip");
    case Anlagenart::Fahrzeug:
        return QStringLiteral("ANL_") + eigner.satzart.trimmed()
               + glDateiNameOhneSonderzeichen(eigner.fumaNr.trimmed()) + QLatin1Char('_') + stempel
               + QStringLiteral(".zip");
    }
    return {};
}

std::optional<QList<Anlagenzeile>> anlagenLesen(vz::db::Session &session, const Anlageneigner &eigner)
{
    const Schluessel k = schluessel(eigner);
    QList<Anlagenzeile> out;
    // A missing key is no error: an owner not yet saved simply has no attachments. No value at all
    // is returned only after a database error, which has then already been reported.
    if (schluesselFehlt(eigner))
        return out;
    // A request can have several rows; they come in the same order by which speichern picks the
    // one it replaces.
    const QString reihe = eigner.art == Anlagenart::Anfrage ? QStringLiteral("\"anlage_nr\", \"vz_recno\"")
                                                             : QStringLiteral("\"vz_recno\"");
    // The third column exists in the result for requests only, which is why it is read below under
    // the same test.
    const QString anfrage = eigner.art == Anlagenart::Anfrage ? QStringLiteral(", \"anfrage_nr\"") : QString();
    auto r = session.query(vz::db::Query(QStringLiteral("SELECT \"bez\", \"%1\"%2 FROM {%3} WHERE %4 ORDER BY %5")
                                             .arg(k.archivFeld, anfrage, k.tabelle, k.bedingung, reihe),
                                         k.werte));
    if (!r) {
        glDatenfehler(r.error());
        return std::nullopt;
    }
    for (const QList<QVariant> &z : r->rows) {
        Anlagenzeile a;
        a.bez = z.value(0).toString().trimmed();
        a.archiv = z.value(1).toByteArray();
        if (eigner.art == Anlagenart::Anfrage)
            a.anfrageNr = z.value(2).toLongLong();
        out.append(a);
    }
    return out;
}

QString ordnerStamm(const QString &vorsatz, const QString &auftNr)
{
    return vorsatz + glDateiNameOhneSonderzeichen(auftNr.trimmed());
}

QString neuerOrdner(const QString &stamm)
{
    const QDir temp(tempOrdner());
    if (!temp.exists() && !QDir().mkpath(temp.path())) {
        glFehler(QStringLiteral("Der temporäre Ordner %1 kann nicht angelegt werden.").arg(temp.path()));
        return {};
    }
    // The name is drawn anew up to 20 times. mkdir also fails when another process created the
    // folder after the exists test, and the next round then tries a different name. An empty path
    // tells the caller that it failed, after the message.
    for (int versuch = 0; versuch < 20; ++versuch) {
        const QString name = stamm + QLatin1Char('-') + zufallsText(8);
        if (temp.exists(name))
            continue;
        if (temp.mkdir(name))
            return temp.filePath(name);
    }
    glFehler(QStringLiteral("Im temporären Ordner %1 kann kein Ordner für die Anlagen angelegt werden.")
                 .arg(temp.path()));
    return {};
}

std::optional<QList<Anlageneintrag>> entpacken(const Anlageneigner &eigner, const Anlagenzeile &zeile,
                                               const QString &ordner)
{
    QList<Anlageneintrag> out;
    if (!QDir().mkpath(ordner)) {
        glFehler(QStringLiteral("Die Anlagen zu %1 können nicht entpackt werden: der Ordner %2 kann nicht angelegt "
                                "werden.")
                     .arg(eigner.text(), ordner));
        return std::nullopt;
    }
    // A row without an archive is not an error; the folder is still created and its listing
    // returned.
    if (!zeile.archiv.isEmpty()) {
        QByteArray bytes = zeile.archiv;
        const vz::office::ZipArchive archiv(&bytes, zeile.bez.trimmed());
        vz::office::ZipExtractOptions o;
        o.protection = glZipSchutz();
        if (const vz::office::ZipResult r = archiv.extract(ordner, o); !r) {
            glFehler(QStringLiteral("Die Anlagen zu %1 können nicht entpackt werden: %2").arg(eigner.text(), r.error));
            return std::nullopt;
        }
    }
    // Lists whatever files lie in the folder, not just those from this archive, so each call
    // should get a fresh folder unless the contents of several rows are meant to be combined.
    // Subfolders are left out.
    for (const QFileInfo &f : QDir(ordner).entryInfoList(QDir::Files, QDir::Name))
        out.append({f.fileName(), QDir::toNativeSeparators(f.absoluteFilePath())});
    return out;
}

// Packs the files into a new archive in memory. It stops at the first file that can be read
// neither from disk nor from the stored archives, so an incomplete archive is never handed back
// for saving.
std::optional<QByteArray> packArchiv(const Anlageneigner &eigner, const QStringList &pfade,
                                     const QList<Anlagenzeile> &gespeichert)
{
    // namen, mitglieder and pfade are used by the same index, so an entry without a file name is
    // skipped in the loops rather than removed from the list.
    QStringList namen;
    for (const QString &p : pfade)
        namen.append(QFileInfo(QDir::fromNativeSeparators(p.trimmed())).fileName());
    const QStringList mitglieder = bhAnlagenNamen(namen);
    // one member per name: a second file of that name would silently replace the first
    QSet<QString> vergeben;
    for (qsizetype i = 0; i < mitglieder.size(); ++i) {
        if (namen.at(i).isEmpty())
            continue;
        // Compared in lower case, as "Plan.pdf" and "plan.PDF" would overwrite each other when
        // unpacked on Windows. The check runs before any file is read.
        if (vergeben.contains(mitglieder.at(i).toLower())) {
            glFehler(QStringLiteral("Zwei Anlagen zu %1 erhielten den Namen %2. Bitte entfernen Sie eine davon aus der "
                                    "Liste oder benennen Sie die Datei um. Die Anlagen wurden nicht gespeichert.")
                         .arg(eigner.text(), mitglieder.at(i)));
            return std::nullopt;
        }
        vergeben.insert(mitglieder.at(i).toLower());
    }
    QByteArray bytes;
    // The archive writes through the pointer, so bytes grows with each addData and is itself the
    // result at the end.
    const vz::office::ZipArchive archiv(&bytes, eigner.text());
    const vz::office::ZipProtection schutz = glZipSchutz();
    for (qsizetype i = 0; i < pfade.size(); ++i) {
        if (namen.at(i).isEmpty())
            continue;
        QByteArray inhalt;
        QFile datei(QDir::fromNativeSeparators(pfade.at(i).trimmed()));
        if (datei.open(QIODevice::ReadOnly)) {
            inhalt = datei.readAll();
            // readAll returns what it got even when reading breaks off; without this check a
            // shortened file would be stored as if it were whole.
            if (datei.error() != QFileDevice::NoError) {
                glFehler(QStringLiteral("Die Anlage %1 zu %2 kann nicht gelesen werden. Die Anlagen wurden nicht "
                                        "gespeichert.")
                             .arg(pfade.at(i).trimmed(), eigner.text()));
                return std::nullopt;
            }
        } else {
            // the file is gone or locked: the stored archive keeps it
            QString fehler;
            const std::optional<QByteArray> alt = gespeichertesMitglied(gespeichert, namen.at(i), &fehler);
            if (!alt) {
                glFehler(QStringLiteral("Die Anlage %1 zu %2 kann nicht gelesen werden. Die Anlagen wurden nicht "
                                        "gespeichert.%3")
                             .arg(pfade.at(i).trimmed(), eigner.text(),
                                  fehler.isEmpty() ? QString() : QLatin1Char(' ') + fehler));
                return std::nullopt;
            }
            inhalt = *alt;
        }
        if (const vz::office::ZipResult r = archiv.addData(mitglieder.at(i), inhalt, schutz); !r) {
            glFehler(QStringLiteral("Die Anlagen zu %1 können nicht gepackt werden: %2").arg(eigner.text(), r.error));
            return std::nullopt;
        }
    }
    return bytes;
}

// Replaces the owner's attachments by exactly the files in pfade: a file left out of the list is
// gone afterwards, and an empty list deletes the row. Reading and packing come before the
// transaction, so no lock is held while files are read.
bool speichern(vz::db::Session &session, const Anlageneigner &eigner, const QStringList &pfade)
{
    if (schluesselFehlt(eigner)) {
        glFehler(QStringLiteral("Ohne Schlüssel können keine Anlagen gespeichert werden (%1).").arg(eigner.text()));
        return false;
    }
    // Read first because packArchiv falls back on these archives for files it cannot open; if the
    // reading fails, nothing is changed.
    const std::optional<QList<Anlagenzeile>> gespeichert = anlagenLesen(session, eigner);
    if (!gespeichert)
        return false;
    // Blank paths are dropped before the list is tested, so a list of blanks alone counts as empty
    // and leads to the deletion.
    QStringList liste;
    for (const QString &p : pfade)
        if (!p.trimmed().isEmpty())
            liste.append(p);
    std::optional<QByteArray> archiv;
    if (!liste.isEmpty()) {
        archiv = packArchiv(eigner, liste, *gespeichert);
        if (!archiv)
            return false;
    }
    const QString name = archivName(eigner, vz::Clock::now());
    const Schluessel k = schluessel(eigner);

    vz::db::Transaction t(session);
    // Every step returns its status out of this lambda, so there is a single place below that
    // gives up the transaction and reports the error.
    const vz::db::Status st = [&]() -> vz::db::Status {
        if (!t.ok())
            return t.status();
        // two saves of one owner's new row one after the other, never beside each other
        vz::db::RowValues sperre;
        // The names must stand in the order of k.werte, since the loop pairs them by index: for a
        // vehicle satzart takes value 0 and fuma_nr value 1.
        const QStringList felder = eigner.art == Anlagenart::Anfrage  ? QStringList{QStringLiteral("anfrage_nr")}
                                   : eigner.art == Anlagenart::Fahrzeug ? QStringList{QStringLiteral("satzart"), QStringLiteral("fuma_nr")}
                                                                      : QStringList{QStringLiteral("auft_nr"), QStringLiteral("plan_nr")};
        for (qsizetype i = 0; i < felder.size(); ++i)
            sperre.insert(felder.at(i), k.werte.at(i));
        if (vz::db::Status l = vz::db::lockNumbers(session, k.tabelle, sperre); !l)
            return l;
        // the row that the save replaces: a request's first one
        QString wo = k.bedingung;
        QVariantList werte = k.werte;
        // Narrows update and delete to one row: of a request's rows with anlage_nr 7 and 9 only 7
        // is touched. Without a row the condition stays as it is, the update changes nothing and
        // the insert follows.
        if (eigner.art == Anlagenart::Anfrage) {
            auto erste = session.query(vz::db::Query(
                QStringLiteral("SELECT \"anlage_nr\" FROM {anlage} WHERE \"anfrage_nr\" = ? ORDER BY \"anlage_nr\", "
                               "\"vz_recno\" LIMIT 1"),
                {eigner.anfrageNr}));
            if (!erste)
                return erste.status();
            if (!erste->rows.isEmpty()) {
                wo += QStringLiteral(" AND \"anlage_nr\" = ?");
                werte.append(erste->rows.front().value(0));
            }
        }
        qint64 geaendert = 0;
        if (archiv) {
            // The SET values come before those of the condition, matching the placeholders: for
            // plan 3 of order "4711" the list is name, archive, "4711", 3.
            QVariantList u{name, *archiv};
            u.append(werte);
            auto n = session.execute(vz::db::Query(
                QStringLiteral("UPDATE {%1} SET \"bez\" = ?, \"%2\" = ? WHERE %3").arg(k.tabelle, k.archivFeld, wo), u));
            if (!n)
                return n.status();
            geaendert = *n;
            // No row changed means the owner has none yet. The insert runs under the lock taken
            // above and in the same transaction.
            if (geaendert == 0) {
                vz::db::Query neu;
                switch (eigner.art) {
                case Anlagenart::Auftrag:
                case Anlagenart::Plan:
                    neu = vz::db::Query(QStringLiteral("INSERT INTO {auftanla} (\"auft_nr\", \"plan_nr\", \"bez\", "
                                                       "\"anlagen\") VALUES (?, ?, ?, ?)"),
                                        {k.werte.at(0), k.werte.at(1), name, *archiv});
                    break;
                case Anlagenart::Anfrage: {
                    // Drawn only when a row is really added; replacing an archive keeps the row's
                    // anlage_nr.
                    auto nr = vz::db::nextNumber(session, QStringLiteral("anlage"), QStringLiteral("anlage_nr"));
                    if (!nr)
                        return nr.status();
                    neu = vz::db::Query(QStringLiteral("INSERT INTO {anlage} (\"anlage_nr\", \"anfrage_nr\", \"bez\", "
                                                       "\"anhang\") VALUES (?, ?, ?, ?)"),
                                        {*nr, eigner.anfrageNr, name, *archiv});
                    break;
                }
                case Anlagenart::Fahrzeug:
                    // syskey and datum are written here only, so a later update leaves the key and
                    // the day of the first save as they are.
                    neu = vz::db::Query(QStringLiteral("INSERT INTO {fumaanla} (\"satzart\", \"fuma_nr\", \"syskey\", "
                                                       "\"bez\", \"datum\", \"anlage\") VALUES (?, ?, ?, ?, ?, ?)"),
                                        {k.werte.at(0), k.werte.at(1), zufallsText(10), name, vz::Clock::today(),
                                         *archiv});
                    break;
                }
                if (auto a = session.execute(neu); !a)
                    return a.status();
            }
        } else {
            // The number of deleted rows is not looked at: emptying the list of an owner without a
            // row is a success.
            auto n = session.execute(
                vz::db::Query(QStringLiteral("DELETE FROM {%1} WHERE %2").arg(k.tabelle, wo), werte));
            if (!n)
                return n.status();
        }
        // The plan's own row carries a flag telling whether attachments exist: true after storing,
        // false after deleting. It is set in the same transaction so that flag and archive cannot
        // disagree.
        if (eigner.art == Anlagenart::Plan) {
            auto n = session.execute(vz::db::Query(
                QStringLiteral("UPDATE {auftplan} SET \"anlagen\" = ? WHERE \"auft_nr\" = ? AND \"plan_nr\" = ?"),
                {archiv.has_value(), k.werte.at(0), k.werte.at(1)}));
            if (!n)
                return n.status();
        }
        // The commit's status is returned like that of any other step, so a failed commit is
        // reported too and does not pass for a save.
        return t.commit();
    }();
    if (!st) {
        // Given up before the message, so the transaction does not stay open while the user reads
        // it.
        t.abandon();
        glSpeicherfehlerMelden(st.error());
        return false;
    }
    return true;
}

QStringList ordnerEntfernen(const QStringList &ordner)
{
    QStringList bleiben;
    for (const QString &o : ordner) {
        // Folders already gone count as removed. The empty path must be skipped, because QDir
        // takes it for the current directory.
        if (o.isEmpty() || !QFileInfo(o).isDir())
            continue;
        // What cannot be deleted, for instance because a file in it is still open, is returned so
        // that the caller can try again later.
        if (!QDir(o).removeRecursively())
            bleiben.append(o);
    }
    return bleiben;
}

QString anlagenGroesseMeldung(const QString &bericht)
{
    const QStringList zeilen{QStringLiteral("INFO:"),
                             QString(),
                             bericht,
                             QString(),
                             QStringLiteral("Die Anlagendatei hat eine kritische Größe erreicht."),
                             QString(),
                             QStringLiteral("Bitte starten Sie das Programm "),
                             QStringLiteral("'Anlagen kompromieren'"),
                             QStringLiteral("im Bereich Einstellungen, Administration in der nächsten Zeit"),
                             QStringLiteral("um die Datei zu verkleinern."),
                             QString(),
                             QStringLiteral("Um das Programm durchzuführen benötigt man die entsprechenden "
                                            "Berechtigungen!")};
    // The lines are joined by a bare carriage return, and the empty entries become blank lines in
    // the message.
    return zeilen.join(QLatin1Char('\r'));
}

bool anlagenGroessePruefen(const QString &datei)
{
    const QString bericht = glFileSize(datei);
    // The report of glFileSize is plain text, and only the reorg marker in it decides. True
    // therefore means that the warning was shown, not that something failed.
    if (!bericht.contains(QLatin1String("<<!reorg!>>")))
        return false;
    glMeldung(anlagenGroesseMeldung(bericht), true);
    return true;
}

} // namespace vz::anfr
