/*
 * Runs an external reader program through the hook layer and takes over what it leaves in a
 * cursor. Control goes in two stages: the new batch heads come first, are checked as a whole and
 * are stored with fresh numbers in one transaction, and later the lines of a single batch are read
 * into the caller's open `curScan`. A refused or failed program run comes back as a normal result
 * with a message for the form, whereas a database failure comes back as an error. In the Opticon
 * variant each new head also brings the records of its scanner file, which is moved to the backup
 * folder after the commit. The path checks are shared by both stages, and the backup path serves
 * both the move and the later reading.
 */
#include "programs/stapelutil/scanleser.h"

#include "platform/core/clock.h"
#include "platform/core/localpath.h"
#include "platform/db/applock.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/errors.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/values.h"
#include "platform/db/xbase.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/stapelutil/stapel.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

using vz::db::Condition;
using vz::db::Cursor;
using vz::db::Query;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;
using vz::db::XbaseTable;

namespace vz::stap {

namespace {

const QString kMobScan = QStringLiteral("mob_scan");
const QString kMobOpti = QStringLiteral("mob_opti");
const QString kCurScanAlias = QStringLiteral("curScan");

// The category test also catches the control characters from 0x80 to 0x9f, which the two numeric
// comparisons leave out. An empty text has none.
bool hatSteuerzeichen(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control)
            return true;
    return false;
}

// A folder given with the call wins over the setting and gets its closing slash. The result stays
// empty when neither is entered, and callers take that as "no import folder".
QString importordnerVon(const Leseraufruf &a)
{
    if (!a.importpfad.isEmpty())
        return a.importpfad.endsWith(u'/') ? a.importpfad : a.importpfad + u'/';
    return mobilImportOrdner();
}

// The log-book line and the form's message of an answer refused for `grund`.
Leserergebnis abgelehnt(const QString &leser, const QString &grund, bool schonProtokolliert = false,
                        const QString &logzeile = {})
{
    Leserergebnis e;
    e.ausgang = Leserausgang::Abgelehnt;
    // With `schonProtokolliert` the hook runner's line is shown unchanged and not logged a second
    // time; `grund` is then unused, so callers pass it empty.
    e.logzeile = schonProtokolliert
        ? logzeile
        : QStringLiteral("Die Antwort des Programms %1 wird nicht übernommen: %2.").arg(leser, grund);
    if (!schonProtokolliert)
        glLogbuch(e.logzeile);
    e.meldung = QStringLiteral("Die Antwort des Belegleserprogramms %1 kann nicht übernommen werden; es wurde nichts "
                               "eingelesen.\n\n%2")
                    .arg(leser, e.logzeile);
    return e;
}

// The answer of a run that did not end with status 0 (its line is logged by
// the hook runner).
std::optional<Leserergebnis> nichtGelaufen(const QString &leser, const glHookErgebnis &h)
{
    // No value means just that the program ended normally. Whether its answer was accepted is a
    // separate question, which the callers put to `uebernommen` next.
    if (h.status == glHookStatus::Beendet)
        return std::nullopt;
    Leserergebnis e;
    e.ausgang = Leserausgang::NichtGelaufen;
    e.logzeile = h.logzeile;
    e.meldung = QStringLiteral("Das Belegleserprogramm %1 ist nicht gelaufen; es wurde nichts eingelesen.\n\n%2")
                    .arg(leser, h.logzeile.isEmpty() ? QStringLiteral("Es ist kein Programm eingetragen.") : h.logzeile);
    return e;
}

// Every row of a cursor as field name → value.
Result<QList<RowValues>> zeilenVon(Cursor &c)
{
    QList<RowValues> out;
    const QList<vz::db::FieldDef> &felder = c.table().fields;
    Status st = c.first();
    // The status is tested before the end of the cursor, so a failed `first` or `skip` ends the
    // loop and is reported below instead of passing as a short list.
    for (; st && !c.eof(); st = c.skip()) {
        const QList<QVariant> v = c.values();
        RowValues r;
        // Values come by position in the order of the field definitions. The names are lowered
        // because the later lookups, such as "dateiname", use lower case.
        for (qsizetype i = 0; i < felder.size(); ++i)
            r.insert(felder[i].name.toLower(), v[i]);
        out.append(r);
    }
    if (!st)
        return st.error();
    return out;
}

// The records of an Opticon reader file as rows of `mob_opti` (the fields of
// equal name, `stapel` aside), or why the file is refused.
Result<QList<RowValues>> opticonzeilenLesen(const vz::db::TableDef &opti, const QString &pfad, QString &grund)
{
    // File problems are reported through `grund` while the result itself stays successful,
    // possibly with the rows read so far. The caller must therefore look at `grund` before it uses
    // the rows.
    QList<RowValues> out;
    auto t = XbaseTable::open(pfad);
    if (!t) {
        grund = t.error().text;
        return out;
    }
    QList<std::pair<int, const vz::db::FieldDef *>> felder;
    for (const vz::db::FieldDef &f : opti.fields) {
        // The batch number is not known yet; `neueStapelHolen` puts it into each row once the head
        // has been numbered.
        if (f.name.compare(QLatin1String("stapel"), Qt::CaseInsensitive) == 0)
            continue;
        // Pairs the position in the file with the table's definition, so the file may order its
        // fields differently. A field the file lacks stays out of the row and so out of the
        // INSERT.
        const int i = (*t)->fieldIndex(f.name);
        if (i >= 0)
            felder.append({i, &f});
    }
    auto alle = (*t)->readAll();
    if (!alle) {
        grund = alle.error().text;
        return out;
    }
    for (const vz::db::XbaseRecord &r : *alle) {
        if (r.deleted)
            continue;
        RowValues z;
        for (const auto &[i, f] : felder) {
            // Each value is brought to the rules of the target field. One value that does not fit
            // refuses the whole file, and the message names its record number.
            auto v = vz::db::normalized(*f, r.values[i]);
            if (!v) {
                grund = QStringLiteral("Satz %1 der Datei %2: %3")
                            .arg(r.recno)
                            .arg(QDir::toNativeSeparators(pfad), v.error().text);
                return out;
            }
            z.insert(f->name.toLower(), *v);
        }
        out.append(z);
    }
    return out;
}

// The column list follows the table definition, not the row: keys unknown to the table are
// dropped, and fields without a key are left to the database. Names come from the definition and
// values are bound, so text from a reader file does not enter the SQL. The keys of `werte` must be
// lower case.
Status zeileEinfuegen(Session &s, const vz::db::TableDef &tabelle, const RowValues &werte)
{
    QStringList namen, marken;
    QVariantList binds;
    for (const vz::db::FieldDef &f : tabelle.fields) {
        const auto it = werte.constFind(f.name.toLower());
        if (it == werte.cend())
            continue;
        auto v = vz::db::toStorage(s.database().engine(), f, *it);
        if (!v)
            return v.error();
        namen.append(u'"' + f.name.toLower() + u'"');
        marken.append(QStringLiteral("?"));
        binds.append(*v);
    }
    auto w = s.execute(Query(QStringLiteral("INSERT INTO {%1} (%2) VALUES (%3)")
                                 .arg(tabelle.name.toLower(), namen.join(QStringLiteral(", ")),
                                      marken.join(QStringLiteral(", "))),
                             binds));
    if (!w)
        return w.error();
    return {};
}

// The keys of `schluessel` that stand in a stored head.
Result<QSet<QString>> gespeicherteSchluessel(Session &s, const QStringList &schluessel)
{
    QSet<QString> out;
    // Asks in groups of 200 to keep the number of bound values per statement small: 450 keys make
    // queries of 200, 200 and 50. An empty list makes no query and gives an empty set.
    for (qsizetype ab = 0; ab < schluessel.size(); ab += 200) {
        const QStringList teil = schluessel.mid(ab, 200);
        QStringList marken;
        QVariantList binds;
        for (const QString &k : teil) {
            marken.append(QStringLiteral("?"));
            binds.append(k);
        }
        auto r = s.query(Query(QStringLiteral("SELECT \"dateiname\" FROM {mob_scan} WHERE TRIM(\"dateiname\") IN (%1)")
                                   .arg(marken.join(QStringLiteral(", "))),
                               binds));
        if (!r)
            return r.error();
        // Stored keys are trimmed like the keys of the answer, since a fixed-width column may
        // return them padded with blanks.
        for (const auto &z : r->rows)
            out.insert(z[0].toString().trimmed());
    }
    return out;
}

// Without a file given by the caller the lock file lies in the session's data folder, so sessions
// on the same data folder meet at the same file. The temporary folder stands in when the session
// has no data folder.
QString sperrdateiVon(Session &s, const Leseraufruf &a)
{
    if (!a.sperrdatei.isEmpty())
        return a.sperrdatei;
    const QString ordner = s.dataFolder();
    return QDir(ordner.isEmpty() ? QDir::tempPath() : ordner).filePath(QStringLiteral("belegleser.lck"));
}

} // namespace

// A setting of blanks counts as not entered and gives an empty text, which the callers test for.
QString mobilImportOrdner()
{
    const QString text = ProjektUmgebung().text(QStringLiteral("MobilImportPfad")).trimmed();
    if (text.isEmpty())
        return {};
    return glLokalerOrdner(text);
}

// Returns the reason for a refusal, or an empty text when the name is acceptable. An empty name
// passes too, so a caller that needs one has to ask for it separately. "A1.LSV" passes, while
// "BAK/A1.LSV" and "C:A1.LSV" name a folder.
QString dateinameFehler(const QString &name)
{
    // Checked before trimming, because trimming would silently remove a line break or tab at
    // either end. The message shows a line feed as a blank.
    if (hatSteuerzeichen(name))
        return QStringLiteral("der Dateiname '%1' enthält Steuerzeichen").arg(QString(name).replace(u'\n', u' '));
    const QString n = name.trimmed();
    if (n.contains(QLatin1String("..")))
        return QStringLiteral("der Dateiname '%1' enthält \"..\"").arg(n);
    if (n.contains(u'/') || n.contains(u'\\') || n.contains(u':'))
        return QStringLiteral("der Dateiname '%1' nennt einen Ordner").arg(n);
    return {};
}

// Returns the reason for a refusal, or an empty text for an existing file below the import folder.
// The checks go from the text to the file system: first the path as written, then the file's
// existence, then the real location behind links.
QString importpfadFehler(const QString &pfad, const QString &importpfad)
{
    if (hatSteuerzeichen(pfad))
        return QStringLiteral("der Pfad '%1' enthält Steuerzeichen").arg(QString(pfad).replace(u'\n', u' '));
    const QString text = pfad.trimmed();
    if (text.isEmpty())
        return QStringLiteral("es ist kein Pfad angegeben");
    if (importpfad.trimmed().isEmpty())
        return QStringLiteral("der Pfad '%1' liegt nicht im Importordner: MobilImportPfad ist nicht eingetragen").arg(text);
    // ".." as a part of the path is refused before any cleaning could hide it
    const QStringList teile = QString(text).replace(u'\\', u'/').split(u'/');
    // Whole path parts are compared here, so "liste..alt.xls" is allowed and "x/../liste.xls" is
    // not. `dateinameFehler` is stricter and refuses two dots anywhere in a name.
    if (teile.contains(QStringLiteral("..")))
        return QStringLiteral("der Pfad '%1' enthält \"..\"").arg(text);
    const QString lokal = glLokalerPfad(text);
    const QString ordner = QDir::cleanPath(glLokalerPfad(importpfad));
    const QString datei = QDir::cleanPath(lokal);
    // The slash after the folder keeps "/import2/a.xls" from counting as below "/import". The
    // length test demands at least one character after that slash, so the folder itself does not
    // qualify.
    const auto unter = [](const QString &d, const QString &o) {
        return !o.isEmpty() && d.startsWith(o + u'/') && d.size() > o.size() + 1;
    };
    if (lokal.isEmpty() || !QDir::isAbsolutePath(datei) || !unter(datei, ordner))
        return QStringLiteral("der Pfad '%1' liegt nicht unter dem Importordner %2")
            .arg(text, QDir::toNativeSeparators(importpfad));
    const QFileInfo f(datei);
    if (!f.isFile())
        return QStringLiteral("die Datei '%1' ist nicht vorhanden").arg(text);
    // a link inside the folder that leads out of it
    const QString echt = f.canonicalFilePath();
    // Both sides are resolved, because the import folder may itself be reached through a link;
    // comparing a resolved file with an unresolved folder would refuse good files. An empty result
    // means the path could not be resolved and is refused as well.
    const QString echterOrdner = QFileInfo(ordner).canonicalFilePath();
    if (echt.isEmpty() || echterOrdner.isEmpty() || !unter(echt, echterOrdner))
        return QStringLiteral("der Pfad '%1' liegt nicht unter dem Importordner %2")
            .arg(text, QDir::toNativeSeparators(importpfad));
    return {};
}

// Fetches new batch heads from the reader program and stores them. Everything up to the
// transaction only reads and checks, so a refusal there has written nothing. Heads whose file name
// is already stored are counted in `uebergangen` and not stored again.
Result<Leserergebnis> neueStapelHolen(Session &sitzung, const Leseraufruf &aufruf)
{
    const QString leser = aufruf.leser.trimmed();
    auto sperre = vz::db::ApplicationLock::tryTake(sitzung, QString(kBelegleserSperre), sperrdateiVon(sitzung, aufruf));
    if (!sperre)
        return sperre.error();
    // A lock that is already held is an ordinary outcome for the form and not an error. `sperre`
    // stays in scope to the end, so the program run and the storing both happen under it.
    if (!*sperre) {
        Leserergebnis e;
        e.ausgang = Leserausgang::Gesperrt;
        return e;
    }

    // the exchange: an empty cursor of the heads' fields in a session of its
    // own (the caller's may have `mob_scan` open under that alias)
    auto eigene = Session::create(sitzung.databasePtr());
    if (!eigene)
        return eigene.error();
    const auto kopfDef = sitzung.tableDef(kMobScan);
    if (!kopfDef)
        return vz::db::makeError(13, QStringLiteral("Die Tabelle mob_scan ist nicht vorhanden."));
    std::shared_ptr<const vz::db::TableDef> optiDef;
    // `optiDef` stays null for the document reader. It is used only while reading Opticon files
    // and for their rows, and those lists are empty in the other variant.
    if (aufruf.opticon) {
        optiDef = sitzung.tableDef(kMobOpti);
        if (!optiDef)
            return vz::db::makeError(13, QStringLiteral("Die Tabelle mob_opti ist nicht vorhanden."));
    }
    vz::db::CursorOptions o;
    // Table buffering keeps the program's rows pending, so the `revert` further down can discard
    // them once they have been copied out.
    o.buffering = vz::db::Buffering::Table;
    auto c = (*eigene)->createCursor(kMobScan, kopfDef->fields, {}, o);
    if (!c)
        return c.error();
    glHookAustausch austausch;
    austausch.cursor = *c;
    // new heads leave the number to this system
    austausch.auswahl = Condition::eq(QStringLiteral("stapel"), 0);
    const QString ordner = aufruf.ordner.isEmpty() ? glHookOrdner() : aufruf.ordner;
    // The single argument "0" asks for new heads; `stapelzeilenHolen` passes a batch number in
    // this place, followed by three more values.
    const glHookErgebnis h = glHookAusfuehren(ordner, leser, {QStringLiteral("0")}, &austausch, aufruf.wartezeitMs);
    if (auto n = nichtGelaufen(leser, h))
        return *n;
    if (!h.uebernommen)
        return abgelehnt(leser, {}, true, h.logzeile);

    // The heads are copied into values because the cursor is reverted right afterwards; from here
    // on `koepfe` is the working copy.
    auto koepfe = zeilenVon(**c);
    if (!koepfe)
        return koepfe.error();
    (*c)->revert();

    // the heads are checked whole before anything is written
    const QString importordner = importordnerVon(aufruf);
    QStringList alleSchluessel;
    for (const RowValues &k : std::as_const(*koepfe))
        if (const QString key = k.value(QStringLiteral("dateiname")).toString().trimmed(); !key.isEmpty())
            alleSchluessel.append(key);
    // heads taken before (their file is not read again)
    auto vorher = gespeicherteSchluessel(sitzung, alleSchluessel);
    if (!vorher)
        return vorher.error();
    QStringList schluessel;
    QSet<QString> gesehen;
    // Holds one entry per head under the same index as `koepfe`. Heads without a file to read
    // therefore still get an empty list, or the rows would go to the wrong batch.
    QList<QList<RowValues>> opticonzeilen;
    for (qsizetype i = 0; i < koepfe->size(); ++i) {
        RowValues &k = (*koepfe)[i];
        const QString satz = QStringLiteral("neuer Stapel %1").arg(i + 1);
        const QString name = k.value(QStringLiteral("dateiname")).toString();
        if (const QString f = dateinameFehler(name); !f.isEmpty())
            return abgelehnt(leser, satz + QStringLiteral(": ") + f);
        const QString status = k.value(QStringLiteral("status")).toString().trimmed();
        // The program may leave the status empty or give the correction status. The stored status
        // is set further down in either case.
        if (!status.isEmpty() && status != kStatusKorrektur)
            return abgelehnt(leser, satz + QStringLiteral(": der Status '%1' ist für einen neuen Stapel nicht erlaubt")
                                              .arg(status));
        const QString key = name.trimmed();
        if (!key.isEmpty()) {
            // One duplicate refuses the whole answer. Heads without a file name are not compared,
            // so the document reader may deliver several of them.
            if (gesehen.contains(key))
                return abgelehnt(leser, satz + QStringLiteral(": der Stapel %1 ist zweimal angegeben").arg(key));
            gesehen.insert(key);
            schluessel.append(key);
        }
        // An empty key is not among the stored ones, so an Opticon head without a file name
        // reaches the check below and is refused.
        if (aufruf.opticon && !vorher->contains(key)) {
            if (key.isEmpty())
                return abgelehnt(leser, satz + QStringLiteral(": es ist keine Scannerdatei angegeben"));
            if (importordner.isEmpty())
                return abgelehnt(leser, QStringLiteral("MobilImportPfad ist nicht eingetragen"));
            const QString pfad = vz::findExisting(QDir(importordner).filePath(key));
            QString grund;
            auto zeilen = opticonzeilenLesen(*optiDef, pfad, grund);
            if (!zeilen)
                return zeilen.error();
            if (!grund.isEmpty())
                return abgelehnt(leser, satz + QStringLiteral(": ") + grund);
            opticonzeilen.append(*zeilen);
        } else {
            opticonzeilen.append(QList<RowValues>());
        }
    }

    Leserergebnis e;
    QList<QString> genommeneDateien;
    {
        // All heads of the answer and their rows share this transaction. An error at the third
        // head leaves before the commit, so the first two are not kept on their own.
        vz::db::Transaction ebene(sitzung);
        if (!ebene.ok())
            return ebene.error();
        // The number lock comes before the second look at the stored keys. The first look only
        // saved reading files, and a head may have been stored since; the look made under the lock
        // decides.
        if (const Status st = vz::db::lockNumbers(sitzung, kMobScan); !st)
            return st.error();
        auto gespeichert = gespeicherteSchluessel(sitzung, schluessel);
        if (!gespeichert)
            return gespeichert.error();
        // Taken once, so heads that bring no import time of their own share the same one.
        const QDateTime jetzt = vz::Clock::now();
        for (qsizetype i = 0; i < koepfe->size(); ++i) {
            RowValues k = (*koepfe)[i];
            const QString key = k.value(QStringLiteral("dateiname")).toString().trimmed();
            // Skipped before a number is drawn. With three heads of which the second is stored
            // already, two numbers are used, `neueStapel` has two entries and `uebergangen` is 1.
            if (!key.isEmpty() && gespeichert->contains(key)) {
                ++e.uebergangen;
                continue;
            }
            auto nr = vz::db::nextNumber(sitzung, kMobScan, QStringLiteral("stapel"));
            if (!nr)
                return nr.error();
            // Number and status are set here whatever the answer held in these fields.
            k.insert(QStringLiteral("stapel"), *nr);
            k.insert(QStringLiteral("status"), QString(kStatusKorrektur));
            if (k.value(QStringLiteral("import_ts")).toDateTime().isNull()
                || !k.value(QStringLiteral("import_ts")).toDateTime().isValid())
                k.insert(QStringLiteral("import_ts"), jetzt);
            if (const Status st = zeileEinfuegen(sitzung, *kopfDef, k); !st)
                return st.error();
            // Each row is copied, because it receives the batch number that has just been drawn
            // for its head.
            for (RowValues z : std::as_const(opticonzeilen[i])) {
                z.insert(QStringLiteral("stapel"), *nr);
                if (const Status st = zeileEinfuegen(sitzung, *optiDef, z); !st)
                    return st.error();
            }
            e.neueStapel.append(*nr);
            // Only files of heads stored in this run are noted for the move; files of skipped
            // heads stay where they are.
            if (aufruf.opticon)
                genommeneDateien.append(key);
        }
        // the taken reader files go to the backups once the heads are
        // committed; one that stays is passed over by its stored key next time
        if (!genommeneDateien.isEmpty())
            sitzung.connection().atCommit([importordner, genommeneDateien] {
                for (const QString &name : genommeneDateien) {
                    const QString von = vz::findExisting(QDir(importordner).filePath(name));
                    const QString nach = opticonSicherungspfad(importordner, name);
                    QDir().mkpath(QFileInfo(nach).path());
                    // `QFile::rename` does not overwrite, so an older backup of the same name has
                    // to go first. A failed move is merely logged, because the heads are already
                    // committed by then.
                    if (QFileInfo::exists(nach))
                        QFile::remove(nach);
                    if (!QFile::rename(von, nach))
                        glLogbuch(QStringLiteral("Die Scannerdatei %1 konnte nicht nach %2 verschoben werden.")
                                      .arg(QDir::toNativeSeparators(von), QDir::toNativeSeparators(nach)));
                }
            });
        if (const Status st = ebene.commit(); !st)
            return st.error();
    }
    return e;
}

// Lets the reader program fill the caller's open `curScan` with the lines of one batch. On success
// the lines stay there, saved and with the former buffering; on a refusal the cursor is reverted
// and its buffering restored.
Result<Leserergebnis> stapelzeilenHolen(Session &sitzung, const Leseraufruf &aufruf, const Leserkopf &kopf)
{
    const QString leser = aufruf.leser.trimmed();
    if (const QString f = dateinameFehler(kopf.dateiname); !f.isEmpty())
        return abgelehnt(leser, QStringLiteral("Stapel %1: %2").arg(kopf.stapel).arg(f));
    auto c = sitzung.cursorOrError(kCurScanAlias);
    if (!c)
        return c.error();
    Cursor &scan = **c;
    if (Status st = scan.first(); !st)
        return st.error();
    // The cursor must be empty, because the loop below counts and checks every row in it as a line
    // of this batch.
    if (!scan.eof())
        return vz::db::makeError(1545, QStringLiteral("Der Cursor curScan ist nicht leer; der Leser wird nicht aufgerufen."));
    const vz::db::Buffering vorher = scan.buffering();
    if (Status st = scan.setBuffering(vz::db::Buffering::Table); !st)
        return st.error();
    // The pending lines are discarded first and the buffering is restored second, so the switch
    // does not meet unsaved rows.
    const auto zurueck = [&] {
        scan.revert();
        return scan.setBuffering(vorher);
    };
    // a failure, with that of putting the cursor back when that fails too
    const auto fehler = [&](const vz::db::Error &f) {
        vz::db::Error out = f;
        if (Status z = zurueck(); !z)
            out.text += QStringLiteral(" ") + z.error().text;
        return out;
    };

    glHookAustausch austausch;
    austausch.cursor = &scan;
    austausch.auswahl = Condition::eq(QStringLiteral("stapel"), kopf.stapel);
    const QString ordner = aufruf.ordner.isEmpty() ? glHookOrdner() : aufruf.ordner;
    // The program receives the batch number, person, device and file name in this order, the last
    // three trimmed.
    const glHookErgebnis h = glHookAusfuehren(ordner, leser,
                                              {QString::number(kopf.stapel), kopf.pers_nr.trimmed(),
                                               kopf.unit_nr.trimmed(), kopf.dateiname.trimmed()},
                                              &austausch, aufruf.wartezeitMs);
    // Neither branch below touches `e` when the answer was accepted, so its initial outcome has to
    // be `Uebernommen` for the check that follows.
    Leserergebnis e;
    if (auto n = nichtGelaufen(leser, h))
        e = *n;
    else if (!h.uebernommen)
        e = abgelehnt(leser, {}, true, h.logzeile);
    if (e.ausgang != Leserausgang::Uebernommen) {
        if (Status st = zurueck(); !st)
            return st.error();
        return e;
    }

    // the spreadsheet's path: one path on the lines that give one, below the
    // import folder
    const bool hatDateifeld = scan.table().fieldIndex(QString(kLeserDateifeld)) >= 0;
    QString datei;
    QString grund;
    Status st = scan.first();
    // Lines without a path are allowed and just counted. "a.xls", "" and "a.xls" agree, while
    // "a.xls" and "b.xls" set `grund` and end the loop. The count is incomplete then, but `e` is
    // not returned in that case.
    for (; st && !scan.eof() && grund.isEmpty(); st = scan.skip()) {
        ++e.zeilen;
        if (!hatDateifeld)
            continue;
        const QString p = scan.value(QString(kLeserDateifeld)).toString().trimmed();
        if (p.isEmpty())
            continue;
        if (!datei.isEmpty() && p != datei)
            grund = QStringLiteral("die Zeilen nennen verschiedene Dateien ('%1', '%2')").arg(datei, p);
        datei = p;
    }
    if (!st)
        return fehler(st.error());
    if (grund.isEmpty() && !datei.isEmpty())
        grund = importpfadFehler(datei, importordnerVon(aufruf));
    // A spreadsheet batch with lines must name its file. With no lines, or with a cursor that
    // lacks the file field, this is not demanded.
    if (grund.isEmpty() && datei.isEmpty() && kopf.unit_nr.trimmed().compare(kGeraetExcel, Qt::CaseInsensitive) == 0
        && hatDateifeld && e.zeilen > 0)
        grund = QStringLiteral("für den Tabellenstapel ist keine Datei angegeben");
    if (!grund.isEmpty()) {
        // When the cursor cannot be put back, that error takes the place of the refusal, since the
        // form could not go on working with the cursor.
        if (Status z = zurueck(); !z)
            return z.error();
        return abgelehnt(leser, QStringLiteral("Stapel %1: %2").arg(kopf.stapel).arg(grund));
    }
    // The buffered lines are saved before the buffering goes back. If saving fails they are still
    // pending, so `fehler` reverts them; after a successful save there is nothing left to revert.
    if (Status s = scan.save(); !s)
        return fehler(s.error());
    if (Status s = scan.setBuffering(vorher); !s)
        return s.error();
    // A path is checked for every kind of device, but handed to the form just for spreadsheet
    // batches.
    if (kopf.unit_nr.trimmed().compare(kGeraetExcel, Qt::CaseInsensitive) == 0)
        e.datei = datei.isEmpty() ? QString() : glLokalerPfad(datei);
    return e;
}

// Gives the place of a scanner file's backup, in capitals: "scan01.lsv" in "/import" becomes
// "/import/BAK/SCAN01.BAK", while "scan01.txt" keeps its extension and becomes "SCAN01.TXT". The
// move after the commit and `opticonSicherungLesen` both use it, so a change here must still find
// the backups already stored.
QString opticonSicherungspfad(const QString &importordner, const QString &dateiname)
{
    QString name = dateiname.trimmed().toUpper();
    if (name.endsWith(QLatin1String(".LSV")))
        name = name.left(name.size() - 4) + QStringLiteral(".BAK");
    QString ordner = importordner;
    if (!ordner.isEmpty() && !ordner.endsWith(u'/'))
        ordner += u'/';
    return ordner + QStringLiteral("BAK/") + name;
}

// Gives a backup as text, one line per record below a line of field names. No value means there is
// nothing to show: no usable file name, no folder or no such file. A file that exists but cannot
// be read is an error.
Result<std::optional<QString>> opticonSicherungLesen(const QString &importordner, const QString &dateiname)
{
    if (dateiname.trimmed().isEmpty() || !dateinameFehler(dateiname).isEmpty() || importordner.isEmpty())
        return std::optional<QString>();
    const QString pfad = vz::findExisting(opticonSicherungspfad(importordner, dateiname));
    if (!QFileInfo(pfad).isFile())
        return std::optional<QString>();
    auto t = XbaseTable::open(pfad);
    if (!t)
        return t.error();
    QStringList zeilen;
    QStringList namen;
    for (const vz::db::XbaseField &f : (*t)->fields())
        namen.append(f.name);
    zeilen.append(namen.join(QStringLiteral(" | ")));
    auto alle = (*t)->readAll();
    if (!alle)
        return alle.error();
    // Records marked as deleted are left out, so a file without live records gives the heading
    // line alone.
    for (const vz::db::XbaseRecord &r : *alle) {
        if (r.deleted)
            continue;
        QStringList werte;
        for (const QVariant &v : r.values)
            werte.append(v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd.MM.yyyy"))
                                                        : v.toString().trimmed());
        zeilen.append(werte.join(QStringLiteral(" | ")));
    }
    return std::optional<QString>(zeilen.join(u'\n'));
}

// Marks the records of a checked batch in `scan_pendroth.dbf` as deleted and returns how many it
// marked. The records stay in the file with their mark, so a second run passes over them and
// returns 0.
Result<int> deletecheckedscan(const QString &importordner, qint64 stapel, int wartezeitMs)
{
    QString ordner = importordner;
    if (!ordner.isEmpty() && !ordner.endsWith(u'/'))
        ordner += u'/';
    vz::db::XbaseOptions o;
    // Setting marks needs write access; the table is opened exclusively, and `wartezeitMs` limits
    // the wait for that.
    o.readOnly = false;
    o.exclusive = true;
    o.lockWaitMs = wartezeitMs;
    auto t = XbaseTable::open(vz::findExisting(ordner + QStringLiteral("scan_pendroth.dbf")), o);
    if (!t)
        return t.error();
    const int feld = (*t)->fieldIndex(QStringLiteral("stapel"));
    if (feld < 0)
        return vz::db::makeError(vz::db::errc::TableCorrupt, QStringLiteral("Die Tabelle %1 hat kein Feld stapel.")
                                                                 .arg(QDir::toNativeSeparators((*t)->path())));
    // The field holds the batch number followed by "C", so batch 4711 is looked up as "4711C"; a
    // plain "4711" is left alone.
    const QString gesucht = QString::number(stapel) + u'C';
    auto alle = (*t)->readAll();
    if (!alle)
        return alle.error();
    int n = 0;
    for (const vz::db::XbaseRecord &r : *alle) {
        if (r.deleted)
            continue;
        QString wert = r.values[feld].toString();
        // Only the padding at the end is cut. Blanks in front count, so " 4711C" does not match.
        while (wert.endsWith(u' '))
            wert.chop(1);
        if (wert != gesucht)
            continue;
        // An error ends the run at this record, and the count of those marked before it is not
        // returned.
        if (Status st = (*t)->setDeleted(r.recno, true); !st)
            return st.error();
        ++n;
    }
    return n;
}

} // namespace vz::stap
