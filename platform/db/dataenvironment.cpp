/*
 * Turns the cursor objects of a form into open cursors of one session. openTables() resolves each
 * cursor object with placeOf(); the first one decides which Database a new session runs on, and
 * the others must resolve to the same folder and database before their cursors open in it. The
 * databases come from databaseOfFolder(), which shares one object per folder and name through a
 * process-wide cache. That cache, the search path and the opener sit behind one mutex, while a
 * DataEnvironment itself has no lock.
 */
#include "platform/db/dataenvironment.h"

#include "platform/core/localpath.h"
#include "platform/db/errors.h"
#include "platform/db/session.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <mutex>

namespace vz::db {

namespace {

// The databases are held weakly: an entry keeps no Database open, and once the last user is gone
// it yields null and is replaced at the next opening.
struct Folders {
    std::mutex mutex;
    QStringList searchPath;
    DatabaseOpener opener;
    QHash<QString, std::weak_ptr<Database>> databases; // by cleaned folder and name
};

Folders &folders()
{
    static Folders f;
    return f;
}

// The folder as the cache and comparisons see it: the existing folder
// (looked up ignoring case), cleaned, without a trailing "/".
QString folderKey(const QString &folder)
{
    // absolutePath() ties a relative folder to the working folder, and canonicalFilePath()
    // resolves symbolic links, so that two routes to one folder give one key. A missing folder has
    // no canonical path and keeps its cleaned name.
    const QString existing = findExisting(QDir::cleanPath(QDir(folder).absolutePath()));
    const QFileInfo info(existing);
    const QString canonical = info.exists() ? info.canonicalFilePath() : QString();
    return QDir::cleanPath(canonical.isEmpty() ? existing : canonical);
}

// The text before the last "\" or "/" of a designed path, and the file name after it.
std::pair<QString, QString> splitPath(const QString &path)
{
    const QString t = path.trimmed();
    const qsizetype cut = std::max(t.lastIndexOf(u'\\'), t.lastIndexOf(u'/'));
    if (cut < 0)
        return {QString(), t};
    // The separator stays with the folder: "\auft.dbf" gives "\" and "auft.dbf", so placeOf() does
    // not take it for a bare file name.
    return {t.left(cut + 1), t.mid(cut + 1)};
}

// A database's name as the cache and comparisons see it: lower case, the
// folder's own database for an empty name.
QString nameKey(const QString &name)
{
    const QString n = name.trimmed().toLower();
    return n.isEmpty() ? databaseName() : n;
}

} // namespace

// ------------------------------------------------------------ search path

void setDataSearchPath(const QStringList &list)
{
    Folders &f = folders();
    std::lock_guard lock(f.mutex);
    f.searchPath = list;
}

QStringList dataSearchPath()
{
    Folders &f = folders();
    std::lock_guard lock(f.mutex);
    return f.searchPath;
}

void setDatabaseOpener(DatabaseOpener opener)
{
    Folders &f = folders();
    std::lock_guard lock(f.mutex);
    f.opener = std::move(opener);
}

Result<std::shared_ptr<Database>> databaseOfFolder(const QString &folder, const QString &name)
{
    Folders &f = folders();
    const QString key = folderKey(folder);
    const QString datenbank = nameKey(name);
    const QString cacheKey = key + QLatin1Char('|') + datenbank;
    DatabaseOpener opener;
    {
        // The lock ends with this block. Opening can take long, and an opener that calls
        // dataSearchPath() would otherwise block on this mutex, which is not recursive.
        std::lock_guard lock(f.mutex);
        if (auto db = f.databases.value(cacheKey).lock())
            return db;
        opener = f.opener;
    }
    Result<std::shared_ptr<Database>> db = [&]() -> Result<std::shared_ptr<Database>> {
        if (opener)
            return opener(key, datenbank);
        DatabaseConfig config;
        config.engine = Engine::Sqlite;
        config.dataFolder = key;
        config.name = datenbank;
        return Database::open(config, OpenMode::Existing);
    }();
    // A failure is not cached, so the next call tries to open again.
    if (!db)
        return db;
    std::lock_guard lock(f.mutex);
    // Two threads may both have opened the database outside the lock. The first to arrive here
    // wins; the other drops its own object and returns the cached one, which keeps one object per
    // folder and name.
    if (auto other = f.databases.value(cacheKey).lock())
        return other; // opened meanwhile by another thread
    f.databases.insert(cacheKey, *db);
    return db;
}

QString databaseName()
{
    return QStringLiteral("vazido");
}

// ------------------------------------------------------------ cursor objects

QString CursorObject::tableName() const
{
    if (!database.trimmed().isEmpty())
        return cursorSource.trimmed();
    const QString file = splitPath(cursorSource).second;
    const qsizetype dot = file.lastIndexOf(u'.');
    // "auft.dbf" gives "auft"; a name whose only dot comes first, such as ".dbf", stays whole.
    return dot > 0 ? file.left(dot) : file;
}

QString CursorObject::effectiveAlias() const
{
    return alias.trimmed().isEmpty() ? tableName() : alias.trimmed();
}

// ------------------------------------------------------------ data environment

DataEnvironment::DataEnvironment(std::shared_ptr<Session> callersSession)
    : m_ownSession(false), m_session(std::move(callersSession))
{
}

DataEnvironment::~DataEnvironment()
{
    closeTables();
}

CursorObject *DataEnvironment::cursorObject(const QString &name)
{
    // The first match wins. The pointer leads into m_cursors, so it must not be kept across
    // changes to that list.
    for (CursorObject &c : m_cursors)
        if (c.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const CursorObject *DataEnvironment::cursorObject(const QString &name) const
{
    return const_cast<DataEnvironment *>(this)->cursorObject(name);
}

DataSettings &DataEnvironment::settings()
{
    // Ask again after opening or closing: both can change which of the two sets is in force.
    return m_session ? m_session->settings() : m_settings;
}

QStringList DataEnvironment::editableCursorNames() const
{
    QStringList out;
    for (const CursorObject &c : m_cursors)
        if (!c.readOnly)
            out.append(c.name);
    return out;
}

Result<DataEnvironment::Place> DataEnvironment::placeOf(const CursorObject &c) const
{
    const bool inDatabase = !c.database.trimmed().isEmpty();
    const auto [folderText, file] = splitPath(inDatabase ? c.database : c.cursorSource);
    if (file.isEmpty())
        return makeError(errc::Setup, QStringLiteral("Für „%1“ ist keine Tabelle angegeben.").arg(c.name));
    // "..\dat\Angebot.dbc" gives the database "angebot". A table opened by its path names no
    // database and belongs to the folder's own.
    const QString database = inDatabase ? nameKey(QFileInfo(file).completeBaseName()) : databaseName();
    if (folderText.isEmpty()) {
        const QStringList path = dataSearchPath();
        if (path.isEmpty() || path.front().trimmed().isEmpty())
            return makeError(errc::Setup, QStringLiteral("Für „%1“ ist kein Datenpfad gesetzt (Einstellung setpath).")
                                              .arg(file));
        // Only a second database is searched for, by its lower-case file name such as
        // "angebot.db". If no folder holds it, the first folder is returned and the opening
        // decides whether the database exists.
        if (database != databaseName())
            for (const QString &folder : path)
                if (QFileInfo(QDir(folder).filePath(sqliteFileName(database))).isFile())
                    return Place{folder, database};
        return Place{path.front(), database};
    }
    // The working folder is read at each call, so a relative path depends on where the program
    // stands when the tables open.
    const LocalPath local = toLocalPath(folderText, DriveMap(), QDir::currentPath());
    if (!local.ok())
        return makeError(errc::Setup, QStringLiteral("Der Ordner „%1“ von „%2“ ist auf diesem Rechner nicht erreichbar.")
                                          .arg(folderText, c.name));
    return Place{local.path, database};
}

Status DataEnvironment::openTables()
{
    QStringList openedNow;
    // Closes only what this call opened. A session of its own is dropped only if no cursor of an
    // earlier call still needs it, and its settings are saved first.
    auto undo = [&](const Error &e) -> Status {
        for (const QString &a : std::as_const(openedNow))
            m_session->close(a);
        if (m_ownSession && m_opened.isEmpty() && m_session) {
            m_settings = m_session->settings();
            m_session.reset();
        }
        return e;
    };
    for (const CursorObject &c : std::as_const(m_cursors)) {
        const QString alias = c.effectiveAlias();
        // Lets openTables() be called again after cursor objects were added; a cursor that has
        // since vanished from the session is opened anew.
        if (m_session && m_opened.contains(alias, Qt::CaseInsensitive) && m_session->cursor(alias))
            continue;
        auto place = placeOf(c);
        if (!place)
            return undo(place.error());
        if (!m_session) {
            auto db = databaseOfFolder(place->folder, place->database);
            if (!db)
                return undo(db.error());
            auto s = Session::create(*db);
            if (!s)
                return undo(s.error());
            m_session = *s;
            // Read before the assignment below, which replaces all settings of the session, this
            // one included.
            const int lockWait = m_session->settings().lockWaitMs;
            const bool lockWaitSet = !m_settings.text(QStringLiteral("setreprocess")).isEmpty();
            m_session->settings() = m_settings;
            if (!lockWaitSet)
                m_session->settings().lockWaitMs = lockWait; // the database's own bound
        } else if (nameKey(m_session->database().config().name) != place->database) {
            // Both names go through nameKey(), since a configuration may leave the name empty for
            // the folder's own database.
            return undo(makeError(errc::Setup, QStringLiteral("Die Tabelle „%1“ liegt in der Datenbank %2, die "
                                                              "Tabellen des Formulars in der Datenbank %3.")
                                                   .arg(c.tableName(), place->database,
                                                        nameKey(m_session->database().config().name))));
        } else if (folderKey(m_session->dataFolder()) != folderKey(place->folder)) {
            return undo(makeError(errc::Setup, QStringLiteral("Die Tabelle „%1“ liegt im Ordner „%2“, die Tabellen "
                                                              "des Formulars im Ordner „%3“.")
                                                   .arg(c.tableName(), QDir::toNativeSeparators(place->folder),
                                                        QDir::toNativeSeparators(m_session->dataFolder()))));
        }
        CursorOptions options;
        options.order = c.order;
        options.buffering = c.buffering;
        options.readOnly = c.readOnly;
        auto opened = m_session->use(c.tableName(), alias, options);
        if (!opened)
            return undo(opened.error());
        openedNow.append(alias);
    }
    // Recorded only after every cursor opened, so that a failed call leaves the earlier list as it
    // was.
    m_opened.append(openedNow);
    m_open = true;
    return Status();
}

// A second call does nothing more. A caller's session loses only the cursors opened here and lives
// on; a session of its own hands back its settings before it is released.
void DataEnvironment::closeTables()
{
    if (m_session)
        for (const QString &a : std::as_const(m_opened))
            m_session->close(a);
    m_opened.clear();
    m_open = false;
    if (m_ownSession && m_session) {
        m_settings = m_session->settings();
        m_session.reset();
    }
}

} // namespace vz::db
