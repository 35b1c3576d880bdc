/*
 * Clears mobile capture data up to a cut-off date: the scanner file is copied and emptied whole,
 * then the rows of a fixed list of tables are deleted. DeleteScan drives the run and first asks
 * about scanner rows not yet taken over and batches not yet booked, so a refusal leaves everything
 * as it was. After the questions each part stands alone: a failure is noted in `behalten` with its
 * reason and the next part still runs. The scanner file is emptied only after its copy succeeded,
 * and each table is cleared in a transaction of its own.
 */
#include "programs/syreorg/erfassungloeschen.h"

#include "platform/core/clock.h"
#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/numbers.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/xbase.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glpfad.h"
#include "programs/umgebung/umgebung.h"

#include <QFile>
#include <QFileInfo>

using namespace vz::db;

namespace {

QString tag(const QDate &d)
{
    return d.toString(u"dd.MM.yyyy");
}

// A name for the copy that is not taken yet: the copy of an earlier run of the
// same day is never overwritten.
QString freierName(const QString &name)
{
    // The plain name is used when free, otherwise the first free number is appended: with
    // "scan.dbf_05.03.2024" and "scan.dbf_05.03.2024_1" both present, the result is
    // "scan.dbf_05.03.2024_2".
    if (!QFileInfo::exists(name))
        return name;
    for (int i = 1;; ++i) {
        const QString n = name + QStringLiteral("_%1").arg(i);
        if (!QFileInfo::exists(n))
            return n;
    }
}

// Whether the scanner file holds a row not yet taken into a batch.
Result<bool> offeneScanzeilen(const QString &datei)
{
    auto t = XbaseTable::open(datei);
    if (!t)
        return t.error();
    // A file without the column `stapel` cannot tell open rows from taken ones, so it counts as
    // having none and no question is asked.
    const int feld = (*t)->fieldIndex(QStringLiteral("stapel"));
    if (feld < 0)
        return false;
    // Record numbers start at 1 and run up to and including recordCount(). The search stops at the
    // first open row, since only a yes or no is needed; a read error ends it and is passed to the
    // caller.
    for (qint64 r = 1; r <= (*t)->recordCount(); ++r) {
        auto satz = (*t)->read(r);
        if (!satz)
            return satz.error();
        // Deleted rows stay in an xBase file until it is packed, so they must be skipped here. A
        // batch field holding only blanks counts as empty.
        if (!satz->deleted && satz->values.value(feld).toString().trimmed().isEmpty())
            return true;
    }
    return false;
}

// The batch heads up to the limit that are not booked yet.
Result<qint64> ungebuchteStapel(Session &sitzung, const QDate &grenze)
{
    // A database without the table or without its time stamp has nothing to count, so the answer
    // is 0 and the run goes on without the question.
    if (!sitzung.tableDef(QStringLiteral("mob_scan")))
        return qint64(0);
    const auto def = sitzung.tableDef(QStringLiteral("mob_scan"));
    const FieldDef *feld = def->field(u"import_ts");
    if (!feld)
        return qint64(0);
    // The limit is midnight at the start of `grenze`, built just as in tabelleLeeren, so that the
    // question covers the same `mob_scan` rows the deletion will take. For 31.03.2024, a stamp of
    // 30.03. 17:00 counts and one of 31.03. 08:00 does not.
    auto wert = sitzung.database().driver().toStorage(*feld, QDateTime(grenze, QTime(0, 0)));
    if (!wert)
        return wert.error();
    // The NULL tests are needed because a comparison with NULL is never true in SQL: without them,
    // heads lacking a stamp or a status would be left out of the count although the deletion takes
    // those without a stamp.
    auto r = sitzung.query(Query(QStringLiteral("SELECT COUNT(*) FROM {mob_scan} WHERE (\"import_ts\" IS NULL OR "
                                                "\"import_ts\" <= ?) AND (\"status\" IS NULL OR TRIM(\"status\") <> ?)"),
                                 {*wert, QStringLiteral("B")}));
    if (!r)
        return r.error();
    return r->rows.isEmpty() ? qint64(0) : r->rows.front().value(0).toLongLong();
}

// Copies the scanner file (and its memo file) beside itself; the names of
// the copies, or the reason it failed (a copy cut short is removed).
Result<QString> scanKopieren(const QString &datei, const QDate &heute)
{
    // The table file comes first in the list because the caller gets the name of the first copy as
    // the result; the memo file's copy is not reported.
    QStringList quellen{datei};
    {
        // The inner block closes the table again before the copying begins; it is opened only to
        // learn whether a memo file belongs to it.
        auto t = XbaseTable::open(datei);
        if (!t)
            return t.error();
        if (!(*t)->memoPath().isEmpty())
            quellen << (*t)->memoPath();
    }
    QStringList geschrieben;
    for (const QString &quelle : quellen) {
        const QString ziel = freierName(quelle + QLatin1Char('_') + tag(heute));
        // The copies are all or nothing: when the memo file fails, the finished copy of the table
        // is removed too. Removing `ziel` does not touch an earlier copy, as freierName picked a
        // name that was not taken.
        if (!QFile::copy(quelle, ziel)) {
            QFile::remove(ziel);
            for (const QString &g : geschrieben)
                QFile::remove(g);
            return makeError(0, QStringLiteral("Die Datei %1 konnte nicht nach %2 kopiert werden.")
                                    .arg(QFileInfo(quelle).fileName(), QFileInfo(ziel).fileName()));
        }
        geschrieben << ziel;
    }
    return geschrieben.front();
}

// Empties the whole scanner file regardless of the cut-off date, so it must run only after
// scanKopieren succeeded. It opens the file for writing and exclusively, with `wartezeit` in
// milliseconds as the lock wait; a failed open is returned before anything is emptied.
Status scanLeeren(const QString &datei, int wartezeit)
{
    XbaseOptions o;
    o.readOnly = false;
    o.exclusive = true;
    o.lockWaitMs = wartezeit;
    auto t = XbaseTable::open(datei, o);
    if (!t)
        return t.error();
    return (*t)->empty();
}

// Deletes the rows of one table up to the limit, together with those that have no date at all. A
// table the database does not have counts as done, while a table lacking the expected column is an
// error.
Status tabelleLeeren(Session &sitzung, const Erfassungstabelle &t, const QDate &grenze)
{
    const auto def = sitzung.tableDef(t.tabelle);
    if (!def)
        return Status();
    const FieldDef *feld = def->field(t.spalte);
    if (!feld)
        return makeError(0, QStringLiteral("Die Tabelle %1 hat kein Feld %2.").arg(t.tabelle, t.spalte));
    // The value must match the kind of column: a time stamp is compared with midnight of `grenze`,
    // a date column with the day itself, so that rows dated on that day go too.
    auto wert = sitzung.database().driver().toStorage(
        *feld, t.zeitstempel ? QVariant(QDateTime(grenze, QTime(0, 0))) : QVariant(grenze));
    if (!wert)
        return wert.error();
    Transaction level(sitzung);
    if (!level.ok())
        return level.status();
    // Sole use is taken inside the transaction and before the deletion; if it is refused, the
    // transaction is abandoned and the table keeps its rows.
    if (Status s = takeForSoleUse(sitzung, t.tabelle); !s) {
        level.abandon();
        return s;
    }
    // Table and column names are put into the text because SQL parameters can only carry values;
    // they come from the fixed list in erfassungstabellen(), and the limit is passed as a
    // parameter.
    auto r = sitzung.execute(
        Query(QStringLiteral("DELETE FROM {%1} WHERE \"%2\" IS NULL OR \"%2\" <= ?").arg(t.tabelle, t.spalte), {*wert}));
    if (!r) {
        level.abandon();
        return r.error();
    }
    return level.commit();
}

} // namespace

QString scanDateiText()
{
    QString pfad = ProjektUmgebung().text("mobilimportpfad").trimmed();
    if (!pfad.endsWith(QLatin1Char('\\')))
        pfad += QLatin1Char('\\');
    return pfad + ProjektUmgebung().text("mobilimportstapel").trimmed();
}

// The tables in the order they are cleared. The flag after the column name must be true for a time
// stamp and false for a plain date, since tabelleLeeren builds the limit from it.
const QList<Erfassungstabelle> &erfassungstabellen()
{
    static const QList<Erfassungstabelle> tabellen = {
        {QStringLiteral("mob_korr"), QStringLiteral("import_ts"), true,
         QStringLiteral("Mob_Korr wird gelöscht und komprimiert ...."), QStringLiteral("MOB_KORR Datei wird gelöscht")},
        {QStringLiteral("mob_tour"), QStringLiteral("datum"), false,
         QStringLiteral("Mob_Tour wird gelöscht und komprimiert ...."), QStringLiteral("MOB_Tour Datei wird gelöscht")},
        {QStringLiteral("mob_zeit"), QStringLiteral("datum"), false,
         QStringLiteral("Mob_Zeit wird gelöscht und komprimiert ...."), QStringLiteral("MOB_Zeit Datei wird gelöscht")},
        {QStringLiteral("mob_arti"), QStringLiteral("disp_ts"), true,
         QStringLiteral("Mob_Arti wird gelöscht und komprimiert ...."), QStringLiteral("MOB_Arti Datei wird gelöscht")},
        {QStringLiteral("mob_fuma"), QStringLiteral("disp_ts"), true,
         QStringLiteral("Mob_Fuma wird gelöscht und komprimiert ...."), QStringLiteral("MOB_FUMA Datei wird gelöscht")},
        {QStringLiteral("mob_pers"), QStringLiteral("disp_ts"), true,
         QStringLiteral("Mob_Pers wird gelöscht und komprimiert ...."), QStringLiteral("MOB_Pers Datei wird gelöscht")},
        {QStringLiteral("mob_disp"), QStringLiteral("disp_ts"), true,
         QStringLiteral("Mob_Disp wird gelöscht und komprimiert ...."), QStringLiteral("MOB_DISP Datei wird gelöscht")},
        {QStringLiteral("mob_scan"), QStringLiteral("import_ts"), true,
         QStringLiteral("Mob_Scan wird gelöscht und komprimiert ...."), QStringLiteral("MOB_SCAN Datei wird gelöscht")},
    };
    return tabellen;
}

ErfassungsloeschungErgebnis DeleteScan(Session &sitzung, const Erfassungsloeschung &auftrag,
                                       const std::function<void(const QString &)> &fortschritt)
{
    ErfassungsloeschungErgebnis e;
    // The day is used only in the name of the scanner copy; an invalid date in the order means
    // today by the program's clock.
    const QDate heute = auftrag.heute.isValid() ? auftrag.heute : vz::Clock::today();
    // Each step is recorded in the result and also passed to the caller's function, which may be
    // empty.
    const auto zeile = [&](const QString &text) {
        e.fortschritt << text;
        if (fortschritt)
            fortschritt(text);
    };

    // A blank entry, or one that ends in a folder separator and so names no file, gives an empty
    // name, and the scanner part is then left out.
    const QString name = QFileInfo(auftrag.scanDatei.trimmed()).fileName().isEmpty()
                             ? QString()
                             : glLokalerPfad(auftrag.scanDatei.trimmed());
    const bool scanDa = !name.isEmpty() && !ProjektUmgebung().text("mobilimportstapel").trimmed().isEmpty()
                        && QFileInfo(name).isFile();

    // the questions first: a no touches nothing
    if (scanDa) {
        auto offen = offeneScanzeilen(name);
        // An unreadable scanner file does not end the run: the entry in `behalten` keeps the copy
        // and the emptying below from starting, while the tables are still cleared.
        if (!offen) {
            e.behalten << QStringLiteral("Scanner Datei: ") + offen.error().text;
        } else if (*offen
                   && !glFrageJN(QStringLiteral("Es sind noch Datensätze (SCAN) vorhanden, die nicht übernommen "
                                                "wurden!\r\rSoll dennoch gelöscht werden?"))) {
            e.abgebrochen = true;
            return e;
        }
    }
    auto ungebucht = ungebuchteStapel(sitzung, auftrag.grenze);
    // Unlike a scanner file that cannot be read, a failed count ends the run, because the question
    // about unbooked batches could not be asked.
    if (!ungebucht) {
        glFehler(ungebucht.error().text);
        e.abgebrochen = true;
        return e;
    }
    if (*ungebucht > 0
        && !glFrageJN(QStringLiteral("Es sind noch Stapel (MOB_SCAN) bis zum %1 vorhanden, die nicht gebucht "
                                     "wurden!\r\rSoll dennoch gelöscht werden?")
                          .arg(tag(auftrag.grenze)))) {
        e.abgebrochen = true;
        return e;
    }

    // At this point `behalten` can only hold the scanner file's read error, so an empty list means
    // that the file was read and any question about it was answered with yes.
    if (scanDa && e.behalten.isEmpty()) {
        glWaitWindow(QStringLiteral("Scanner Datei wird kopiert ...."));
        zeile(QStringLiteral("Scanner Datei wird kopiert"));
        auto kopie = scanKopieren(name, heute);
        if (!kopie) {
            e.behalten << QStringLiteral("Scanner Datei: ") + kopie.error().text;
        } else {
            e.kopie = *kopie;
            glWaitWindow(QStringLiteral("Scanner Datei wird gelöscht und komprimiert ...."));
            zeile(QStringLiteral("Scanner Datei wird gelöscht"));
            if (Status s = scanLeeren(name, sitzung.settings().lockWaitMs); !s)
                e.behalten << QStringLiteral("Scanner Datei: ") + s.error().text;
        }
    }

    // A table that fails does not stop those after it, and those already cleared stay cleared.
    for (const Erfassungstabelle &t : erfassungstabellen()) {
        glWaitWindow(t.wartetext);
        zeile(t.fortschritt);
        if (Status s = tabelleLeeren(sitzung, t, auftrag.grenze); !s)
            e.behalten << t.tabelle + QStringLiteral(": ") + s.error().text;
    }
    glWaitWindow(QString());

    if (e.behalten.isEmpty())
        glMeldung(QStringLiteral("Tabellen wurden gelöscht und komprimiert!"));
    else
        glMeldung(QStringLiteral("Tabellen wurden gelöscht und komprimiert, bis auf diese, die ihre Daten "
                                 "behalten haben:\r\r")
                  + e.behalten.join(QLatin1Char('\r')));
    return e;
}
