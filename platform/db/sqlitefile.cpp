/*
 * Runs SQLite's own C interface on the connection that Qt's driver holds open, to check, copy or
 * checkpoint a whole database. Each public function first gets the raw handle through handle(),
 * which refuses other engines, and reports failures through fehler(). The handle still belongs to
 * the driver, so nothing here closes it; only the backup opens and closes a connection of its own.
 */
#include "platform/db/sqlitefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace vz::db {

namespace {

Result<sqlite3 *> handle(Database &db)
{
    if (db.engine() != Engine::Sqlite)
        return makeError(errc::Setup, QStringLiteral("Die Datenbank %1 ist keine SQLite-Datenbank.").arg(db.location()));
    auto c = db.connection();
    if (!c)
        return c.error();
    const QVariant v = c->driver() ? c->driver()->handle() : QVariant();
    // The type name must be checked before the cast below, which reads the variant's bytes as a
    // sqlite3 pointer whatever they are.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return makeError(errc::Setup, QStringLiteral("Die Datenbank %1 kann nicht erreicht werden.").arg(db.location()));
    return *static_cast<sqlite3 *const *>(v.constData());
}

Error fehler(Database &db, const QString &was, const char *text)
{
    return makeError(errc::Setup,
                     QStringLiteral("%1 der Datenbank %2 ist fehlgeschlagen: %3")
                         .arg(was, db.location(), QString::fromUtf8(text)));
}

} // namespace

Result<QString> sqliteIntegrityProblem(Database &db)
{
    auto h = handle(db);
    if (!h)
        return h.error();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(*h, "PRAGMA integrity_check(1)", -1, &st, nullptr) != SQLITE_OK) {
        // The message is built before finalizing because sqlite3_errmsg() points to text that
        // later calls on the handle may replace.
        const Error e = fehler(db, QStringLiteral("Die Prüfung"), sqlite3_errmsg(*h));
        sqlite3_finalize(st);
        return e;
    }
    QString antwort;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        antwort = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    else if (rc != SQLITE_DONE) {
        // a file that is no database, or one damaged past reading
        antwort = QString::fromUtf8(sqlite3_errmsg(*h));
    }
    sqlite3_finalize(st);
    if (antwort.compare(QLatin1String("ok"), Qt::CaseInsensitive) == 0)
        return QString();
    // An empty text would tell the caller that the check passed, so a missing answer gets a text
    // of its own.
    return antwort.isEmpty() ? QStringLiteral("die Prüfung gab keine Antwort") : antwort;
}

Status sqliteBackupTo(Database &db, const QString &target)
{
    auto h = handle(db);
    if (!h)
        return h.error();
    // Returning here also keeps the clean-up at the end from deleting a file that was there
    // before.
    if (QFileInfo::exists(target))
        return makeError(errc::Setup, QStringLiteral("Die Datei %1 ist schon vorhanden.").arg(target));
    sqlite3 *ziel = nullptr;
    const QByteArray pfad = QFile::encodeName(target);
    int rc = sqlite3_open_v2(pfad.constData(), &ziel, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Status s;
    if (rc == SQLITE_OK) {
        // When the backup cannot start, SQLite leaves the error on the target connection, hence
        // ziel and not the source below.
        sqlite3_backup *b = sqlite3_backup_init(ziel, "main", *h, "main");
        if (!b) {
            s = fehler(db, QStringLiteral("Die Kopie"), sqlite3_errmsg(ziel));
        } else {
            // all pages in one step: one snapshot of the source
            rc = sqlite3_backup_step(b, -1);
            // Finishing releases the backup object and is due after a failed step too. If both
            // report an error, that of the step is named.
            const int ende = sqlite3_backup_finish(b);
            if (rc != SQLITE_DONE || ende != SQLITE_OK)
                s = fehler(db, QStringLiteral("Die Kopie"), sqlite3_errstr(rc != SQLITE_DONE ? rc : ende));
        }
    } else {
        s = fehler(db, QStringLiteral("Die Kopie"), sqlite3_errstr(rc));
    }
    // A failed open may still hand back a connection, so it is closed on every path. An earlier
    // error is kept, and closing comes before the removal because Windows does not delete a file
    // SQLite holds open.
    if (sqlite3_close(ziel) != SQLITE_OK && s)
        s = fehler(db, QStringLiteral("Die Kopie"), "die Kopie kann nicht geschlossen werden");
    if (!s) {
        QFile::remove(target);
        QFile::remove(target + QStringLiteral("-journal"));
    }
    return s;
}

Status sqliteCheckpoint(Database &db)
{
    auto h = handle(db);
    if (!h)
        return h.error();
    int log = 0;
    int kopiert = 0;
    const int rc = sqlite3_wal_checkpoint_v2(*h, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &log, &kopiert);
    if (rc != SQLITE_OK)
        return fehler(db, QStringLiteral("Das Zurückschreiben des Protokolls"), sqlite3_errmsg(*h));
    return {};
}

} // namespace vz::db
