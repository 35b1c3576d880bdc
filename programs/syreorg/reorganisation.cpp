/*
 * Rebuilds the indexes and renews the statistics of the shared tables, one table at a time, by
 * separate routines for SQLite and PostgreSQL. The run takes its list from
 * reorganisationsTabellen(), turns each table's database status into an Ausgang and files the
 * table's name under that outcome in the result. A table that fails does not end the run: its
 * message is shown and the loop moves on. SQLite adds one compaction after the loop, outside the
 * per-table transactions.
 */
#include "programs/syreorg/reorganisation.h"

#include "platform/db/applock.h"
#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/errors.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "programs/dictionary/vazidodictionary.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"

namespace {

const QString kNichtExklusiv = QStringLiteral("Sie müssen die Datei exklusiv öffnen!!!");
const QString kFehlgeschlagen =
    QStringLiteral("Die Tabelle konnte nicht korrekt ausgelagert werden!\rBitte überprüfen Sie den TEMP-Pfad");

enum class Ausgang { Reorganisiert, NichtExklusiv, Fehlgeschlagen };

// Only the error number Locked counts as being kept out by someone else; an error with another
// number becomes Fehlgeschlagen. The choice decides which list takes the table and which message
// the user sees.
Ausgang ausgangVon(const vz::db::Status &s)
{
    if (s.ok())
        return Ausgang::Reorganisiert;
    return s.error().number == vz::db::errc::Locked ? Ausgang::NichtExklusiv : Ausgang::Fehlgeschlagen;
}

// PostgreSQL: the rebuild and the statistics while others go on working; both
// run outside a transaction and wait for other locks only as long as the lock
// wait of the connection allows.
Ausgang postgresReorganisieren(vz::db::Session &sitzung, const QString &tabelle)
{
    const QString name = sitzung.database().driver().table(tabelle);
    vz::db::Connection &c = sitzung.connection();
    // A rebuild that fails returns at once, so the statistics are renewed only after a successful
    // REINDEX; the outcome is then that of the second statement.
    if (const Ausgang a = ausgangVon(c.exec(QStringLiteral("REINDEX TABLE CONCURRENTLY %1").arg(name)));
        a != Ausgang::Reorganisiert)
        return a;
    return ausgangVon(c.exec(QStringLiteral("VACUUM (ANALYZE) %1").arg(name)));
}

// SQLite: the table's rebuild in a level of its own, the database held for
// this writer (a writer elsewhere is waited for within the lock wait).
Ausgang sqliteReorganisieren(vz::db::Session &sitzung, const QString &tabelle)
{
    // Once the level is open, each way out either abandons or commits it, so a table's REINDEX and
    // ANALYZE take effect together or not at all.
    vz::db::Transaction level(sitzung);
    if (!level.ok())
        return ausgangVon(level.status());
    if (const vz::db::Status s = vz::db::takeForSoleUse(sitzung, tabelle); !s) {
        level.abandon();
        return ausgangVon(s);
    }
    const QString name = sitzung.database().driver().table(tabelle);
    for (const QString &sql : {QStringLiteral("REINDEX %1").arg(name), QStringLiteral("ANALYZE %1").arg(name)}) {
        if (const vz::db::Status s = sitzung.connection().exec(sql); !s) {
            level.abandon();
            return ausgangVon(s);
        }
    }
    // The commit can fail as well, so its status decides the outcome, not that of the last
    // statement.
    return ausgangVon(level.commit());
}

} // namespace

bool reorganisationUebergeht(const QString &tabelle)
{
    // Trimming and upper case make the test independent of padding and spelling: " Kgst01" becomes
    // "KGST01" and is passed over, while "AKGST" is not, since only the beginning counts.
    const QString n = tabelle.trimmed().toUpper();
    for (const char *p : {"INFO", "AFAN", "KGST", "JAAB"})
        if (n.startsWith(QLatin1String(p)))
            return true;
    return false;
}

QStringList reorganisationsTabellen(vz::db::Session &sitzung)
{
    QStringList tabellen;
    const auto &dict = vazidoDictionary();
    // Without a dictionary the list stays empty; the run then works on no table but still writes
    // its log entry and, on SQLite, tries the compaction.
    if (!dict)
        return tabellen;
    for (const vz::db::TableDef &t : dict->tables())
        if (t.kind == vz::db::TableKind::Shared && !reorganisationUebergeht(t.name) && sitzung.tableDef(t.name))
            tabellen << t.name;
    return tabellen;
}

Reorganisationsergebnis syreorg(vz::db::Session &sitzung, bool plohnefrage)
{
    Reorganisationsergebnis ergebnis;
    if (!plohnefrage && !glFrageJN(QStringLiteral("Wollen Sie die Datenbank reorganisieren?")))
        return ergebnis;
    // Set before any work: true says that the run was begun, not that a table was rebuilt.
    ergebnis.gelaufen = true;
    glLogbuch(QStringLiteral("Reorganisation durchgeführt"));

    const bool sqlite = sitzung.database().engine() == vz::db::Engine::Sqlite;
    // the statements outside a transaction wait for other locks as long as a level would
    if (const vz::db::Status s = sitzung.connection().useLockWait(sitzung.settings().lockWaitMs); !s)
        glLogbuch(QStringLiteral("Reorganisation: ") + s.error().text);
    for (const QString &tabelle : reorganisationsTabellen(sitzung)) {
        glWaitWindow(tabelle.trimmed() + QStringLiteral(" wird reindiziert"));
        const Ausgang a = sqlite ? sqliteReorganisieren(sitzung, tabelle) : postgresReorganisieren(sitzung, tabelle);
        glWaitWindow(QString());
        switch (a) {
        case Ausgang::Reorganisiert:
            ergebnis.reorganisiert << tabelle;
            break;
        case Ausgang::NichtExklusiv:
            ergebnis.nichtExklusiv << tabelle;
            glMeldung(kNichtExklusiv);
            break;
        case Ausgang::Fehlgeschlagen:
            ergebnis.fehlgeschlagen << tabelle;
            glMeldung(kFehlgeschlagen);
            break;
        }
    }

    if (sqlite) {
        // one compaction of the whole file; it needs the data folder alone, had without waiting
        auto allein = vz::db::takePresence(sitzung, vz::db::LockMode::Sole);
        // Three ways lead to this status: taking the presence failed, another program has the
        // folder open (a false value without an error, turned into Locked here), or the VACUUM ran
        // and gives its own result. SQLite refuses VACUUM inside a transaction, so it has to stand
        // after the tables' levels are closed.
        vz::db::Status s;
        if (!allein)
            s = allein.status();
        else if (!*allein)
            s = vz::db::makeError(vz::db::errc::Locked, QStringLiteral("der Datenbestand ist in anderen Programmen geöffnet"));
        else {
            glWaitWindow(QStringLiteral("Die Datenbank wird verdichtet"));
            s = sitzung.connection().exec(QStringLiteral("VACUUM"));
            glWaitWindow(QString());
        }
        ergebnis.verdichtet = s.ok();
        if (!s)
            glLogbuch(QStringLiteral("Reorganisation: Die Datenbank wurde nicht verdichtet, weil andere Benutzer mit "
                                     "ihr arbeiten (%1).")
                          .arg(s.error().text));
    }

    if (!ergebnis.nichtExklusiv.isEmpty() || !ergebnis.fehlgeschlagen.isEmpty()) {
        QStringList teile;
        if (!ergebnis.nichtExklusiv.isEmpty())
            teile << QStringLiteral("nicht exklusiv zu öffnen: ") + ergebnis.nichtExklusiv.join(QStringLiteral(", "));
        if (!ergebnis.fehlgeschlagen.isEmpty())
            teile << QStringLiteral("nicht neu aufgebaut: ") + ergebnis.fehlgeschlagen.join(QStringLiteral(", "));
        glLogbuch(QStringLiteral("Reorganisation unvollständig – ") + teile.join(QStringLiteral("; ")));
    }
    glKommentar(QString());
    if (!plohnefrage)
        glMeldung(QStringLiteral("Reorganisation beendet!"));
    return ergebnis;
}

void syreorg(bool plohnefrage)
{
    const std::shared_ptr<vz::db::Session> sitzung = vz::db::currentSession();
    if (!sitzung) {
        glFehler(QStringLiteral("Die Datenbank ist nicht geöffnet; sie kann nicht reorganisiert werden."));
        return;
    }
    syreorg(*sitzung, plohnefrage);
}
