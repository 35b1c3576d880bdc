/*
 * Turns a failure reported by Qt SQL into the numbered error the data layer shows. mapSqlError()
 * lets classify() pick the number from the engine's native code, then chooses the text by that
 * number. Native code and text are kept in the error in every case, so nothing of the engine's
 * report is lost behind the fixed German texts.
 */
#include "platform/db/errors.h"

#include <QSqlError>

namespace vz::db {

QString duplicateKeyText()
{
    return QStringLiteral("Ein Datensatz mit diesem Schlüssel ist bereits angelegt !");
}

QString lockedText()
{
    return QStringLiteral("Die Daten werden gerade an einem anderen Arbeitsplatz bearbeitet und konnten nicht "
                          "gesperrt werden. Bitte später noch einmal versuchen.");
}

Error makeError(int number, const QString &text)
{
    Error e;
    e.number = number;
    e.text = text;
    return e;
}

void logFailedRollback(const Error &error)
{
    qCritical("Zurücksetzen nach einem Fehler misslungen: %s (%s)", qPrintable(error.text),
              qPrintable(error.nativeText));
}

namespace {

QString engineText(const QSqlError &error)
{
    // The database's own message is preferred; the driver's text and then Qt's combined text stand
    // in only when the one before is blank.
    QString t = error.databaseText().trimmed();
    if (t.isEmpty())
        t = error.driverText().trimmed();
    if (t.isEmpty())
        t = error.text().trimmed();
    return t;
}

int classify(Engine engine, const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    if (engine == Engine::Sqlite) {
        bool isNumber = false;
        const int n = code.toInt(&isNumber);
        if (!isNumber)
            return errc::Engine;
        // extended codes: 1555 primary key, 2067 unique; the plain constraint
        // code only where the engine names a unique constraint.
        if (n == 1555 || n == 2067)
            return errc::DuplicateKey;
        if (n == 19 && engineText(error).contains(QLatin1String("UNIQUE constraint failed")))
            return errc::DuplicateKey;
        // The low byte of an extended code is its primary code: 261 & 0xFF = 5, still busy. The
        // unique tests must come first, because 1555 and 2067 both reduce to 19, the plain
        // constraint code.
        const int primary = n & 0xFF;
        if (primary == 5 || primary == 6) // SQLITE_BUSY, SQLITE_LOCKED and their extended forms
            return errc::Locked;
        if (primary == 26) // SQLITE_NOTADB
            return errc::NotADatabase;
        return errc::Engine;
    }
    if (code == QLatin1String("23505"))
        return errc::DuplicateKey;
    // Lock not available, and deadlock detected: both are shown to the user as a lock that was not
    // obtained.
    if (code == QLatin1String("55P03") || code == QLatin1String("40P01"))
        return errc::Locked;
    return errc::Engine;
}

} // namespace

Error mapSqlError(Engine engine, const QSqlError &error, const QString &context)
{
    Error e;
    e.number = classify(engine, error);
    e.nativeCode = error.nativeErrorCode();
    e.nativeText = engineText(error);
    switch (e.number) {
    case errc::DuplicateKey:
        e.text = duplicateKeyText();
        break;
    case errc::Locked:
        e.text = lockedText();
        break;
    case errc::NotADatabase:
        e.text = QStringLiteral("Die Datenbankdatei ist keine SQLite-Datenbank.");
        break;
    default:
        e.text = context.isEmpty() ? e.nativeText : context + QStringLiteral(": ") + e.nativeText;
        break;
    }
    return e;
}

} // namespace vz::db
