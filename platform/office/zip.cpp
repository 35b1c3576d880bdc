#include "platform/office/zip.h"

#include <cstdlib>
#include <cstring>

#include "platform/core/clock.h"
#include "platform/core/cp1252.h"

#include <QDir>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMessageAuthenticationCode>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

namespace vz::office {
namespace {

// ---- member names ----------------------------------------------------------

bool isAscii(const QString &name)
{
    for (const QChar c : name)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// The name as stored, decoded.
QString storedNameAt(zip_t *za, zip_uint64_t index)
{
    const char *n = zip_get_name(za, index, ZIP_FL_ENC_GUESS);
    return n ? QString::fromUtf8(n) : QString();
}

// The name with "/" for every "\\".
QString memberNameAt(zip_t *za, zip_uint64_t index)
{
    QString name = storedNameAt(za, index);
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name;
}

// "*" and "?", ignoring case; "*" matches any run of characters, also "/".
bool matchPlain(QStringView pattern, QStringView text)
{
    qsizetype p = 0, t = 0, star = -1, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern.at(p) == QLatin1Char('*')) {
            star = p++;
            mark = t;
        } else if (p < pattern.size()
                   && (pattern.at(p) == QLatin1Char('?') || pattern.at(p).toCaseFolded() == text.at(t).toCaseFolded())) {
            ++p;
            ++t;
        } else if (star >= 0) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern.at(p) == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

// As the Windows file dialogs match: a trailing ".*" also matches a name
// without extension, so "*.*" matches every name.
bool matchWildcard(const QString &pattern, const QString &text)
{
    if (matchPlain(pattern, text))
        return true;
    return pattern.endsWith(QLatin1String(".*")) && !text.contains(QLatin1Char('.'))
           && matchPlain(QStringView(pattern).chopped(2), text);
}

bool hasWildcard(const QString &s)
{
    return s.contains(QLatin1Char('*')) || s.contains(QLatin1Char('?'));
}

// ---- German texts of library and system errors -----------------------------

QString systemReason(int err)
{
    switch (err) {
    case ENOENT:
        return QStringLiteral("Datei oder Ordner nicht vorhanden");
    case EACCES:
    case EPERM:
        return QStringLiteral("keine Berechtigung");
    case ENOSPC:
        return QStringLiteral("kein Platz mehr auf dem Datenträger");
    case EROFS:
        return QStringLiteral("der Datenträger ist schreibgeschützt");
    case EISDIR:
        return QStringLiteral("an dieser Stelle steht ein Ordner");
    case ENOTDIR:
        return QStringLiteral("ein Teil des Pfades ist kein Ordner");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("die Datei ist in Gebrauch");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler");
    default:
        return QStringLiteral("Systemfehler %1").arg(err);
    }
}

QString reason(const zip_error_t *e)
{
    const int code = zip_error_code_zip(e);
    const bool sys = zip_error_system_type(e) == ZIP_ET_SYS && zip_error_code_system(e) != 0;
    const QString detail = sys ? QStringLiteral(" (") + systemReason(zip_error_code_system(e)) + QLatin1Char(')')
                               : QString();
    switch (code) {
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
        return QStringLiteral("es ist kein vollständiges Zip-Archiv (unvollständig oder beschädigt)");
    case ZIP_ER_CRC:
        return QStringLiteral("die Prüfsumme stimmt nicht, die Daten sind beschädigt");
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral("die gepackten Daten sind beschädigt");
    case ZIP_ER_EOF:
        return QStringLiteral("das Archiv endet vorzeitig (unvollständig)");
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("das Kennwort ist falsch");
    case ZIP_ER_NOPASSWD:
        return QStringLiteral("es ist mit einem Kennwort geschützt, aber kein Kennwort angegeben");
    case ZIP_ER_ENCRNOTSUPP:
        return QStringLiteral("das Verschlüsselungsverfahren wird nicht unterstützt");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("das Packverfahren wird nicht unterstützt");
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("mehrteilige Archive werden nicht unterstützt");
    case ZIP_ER_MEMORY:
        return QStringLiteral("nicht genug Arbeitsspeicher");
    case ZIP_ER_NOENT:
        return QStringLiteral("die Datei ist nicht vorhanden");
    case ZIP_ER_OPEN:
        return QStringLiteral("die Datei lässt sich nicht öffnen") + detail;
    case ZIP_ER_READ:
        return QStringLiteral("Lesefehler") + detail;
    case ZIP_ER_WRITE:
        return QStringLiteral("Schreibfehler") + detail;
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
        return QStringLiteral("Positionierfehler") + detail;
    case ZIP_ER_CLOSE:
        return QStringLiteral("Fehler beim Schließen") + detail;
    case ZIP_ER_TMPOPEN:
        return QStringLiteral("die temporäre Datei lässt sich nicht anlegen") + detail;
    case ZIP_ER_RENAME:
        return QStringLiteral("die fertige Datei lässt sich nicht an ihren Platz stellen") + detail;
    case ZIP_ER_REMOVE:
        return QStringLiteral("die Datei lässt sich nicht löschen") + detail;
    case ZIP_ER_RDONLY:
        return QStringLiteral("das Archiv ist schreibgeschützt");
    case ZIP_ER_INUSE:
        return QStringLiteral("das Archiv ist noch in Gebrauch");
    default:
        return QStringLiteral("Fehler %1 der Zip-Bibliothek").arg(code) + detail;
    }
}

QString reasonCode(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    QString r = reason(&e);
    zip_error_fini(&e);
    return r;
}

bool isDataFault(int code)
{
    return code == ZIP_ER_CRC || code == ZIP_ER_ZLIB || code == ZIP_ER_COMPRESSED_DATA;
}

// The password as the library takes it, or a message.
bool passwordBytes(const QString &password, QByteArray *out, QString *error)
{
    bool lossless = true;
    *out = toCp1252(password, &lossless);
    if (!lossless || out->contains('\0')) {
        *error = QStringLiteral("Das Archivkennwort enthält Zeichen, die sich für Zip-Archive nicht verwenden lassen.");
        return false;
    }
    return true;
}

// ---- an opened archive -----------------------------------------------------

struct Opened {
    zip_t *za = nullptr;
    zip_source_t *source = nullptr; // own reference to the memory source
    std::vector<std::unique_ptr<QByteArray>> keep; // contents of added members

    Opened() = default;
    Opened(const Opened &) = delete;
    Opened &operator=(const Opened &) = delete;
    ~Opened()
    {
        if (za)
            zip_discard(za);
        if (source)
            zip_source_free(source);
    }
};

struct FileItem {
    QString path;
    QString member;
    QDateTime modified;
};

struct ExtractItem {
    zip_uint64_t index;
    QString name; // safe, "/" separated
    bool folder;
    bool encrypted;
    QDateTime modified;
    qint64 size = 0;
    // WinZip AES with the CRC field 0: an AE-2 member, whose HMAC stands for the CRC
    zip_uint16_t aesOhneCrc = 0; // the AES method, 0 when not
};

// ---- WinZip AES, AE-2 ------------------------------------------------------
//
// The AE-2 form of WinZip AES leaves the CRC field 0 and lets the HMAC of the
// encrypted data authenticate the member; libzip 1.7 checks the CRC anyway and
// refuses every such member (7-Zip writes all its AES members so). Once libzip
// has handed out all the bytes of such a member, its authentication is done
// here again over the stored data: salt, password verifier, encrypted data and
// the first 10 bytes of HMAC-SHA1, with keys by PBKDF2-HMAC-SHA1 (1000 rounds).

QByteArray pbkdf2Sha1(const QByteArray &password, const QByteArray &salt, int rounds, int length)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha1, password);
    QByteArray out;
    for (quint32 block = 1; out.size() < length; ++block) {
        QByteArray start = salt;
        start.append(char(block >> 24)).append(char(block >> 16)).append(char(block >> 8)).append(char(block));
        mac.reset();
        mac.addData(start);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int r = 1; r < rounds; ++r) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype k = 0; k < t.size(); ++k)
                t[k] = char(t[k] ^ u[k]);
        }
        out += t;
    }
    return out.left(length);
}

// True when the stored data of the AES member pass its authentication code.
bool aesAuthentisch(zip_t *za, zip_uint64_t index, zip_uint16_t method, const QByteArray &password)
{
    const int keyLength = method == ZIP_EM_AES_128 ? 16 : method == ZIP_EM_AES_192 ? 24 : 32;
    const int saltLength = keyLength / 2;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, index, 0, &st) < 0 || !(st.valid & ZIP_STAT_COMP_SIZE)
        || st.comp_size < zip_uint64_t(saltLength + 2 + 10) || st.comp_size > zip_uint64_t(1) << 40)
        return false;
    zip_file_t *zf = zip_fopen_index(za, index, ZIP_FL_ENCRYPTED);
    if (!zf)
        return false;
    // exactly the stored bytes: reading on to the end would run the CRC check again
    QByteArray stored(qsizetype(st.comp_size), Qt::Uninitialized);
    qsizetype have = 0;
    while (have < stored.size()) {
        const zip_int64_t got = zip_fread(zf, stored.data() + have, zip_uint64_t(stored.size() - have));
        if (got <= 0)
            break;
        have += qsizetype(got);
    }
    zip_fclose(zf);
    if (have != stored.size())
        return false;
    const QByteArray keys = pbkdf2Sha1(password, stored.left(saltLength), 1000, 2 * keyLength + 2);
    if (keys.mid(2 * keyLength, 2) != stored.mid(saltLength, 2))
        return false;
    const QByteArray encrypted = stored.mid(saltLength + 2, stored.size() - saltLength - 2 - 10);
    return QMessageAuthenticationCode::hash(encrypted, keys.mid(keyLength, keyLength), QCryptographicHash::Sha1).left(10)
           == stored.right(10);
}

QDateTime fromTime(time_t t)
{
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(t));
}

bool renameOver(const QString &from, const QString &to, int *err)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *err = errno;
    return false;
}

} // namespace

QString zipSafeMemberName(const QString &name, bool *unsafe)
{
    if (unsafe)
        *unsafe = false;
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const auto refuse = [&] {
        if (unsafe)
            *unsafe = true;
        return QString();
    };
    if (n.startsWith(QLatin1Char('/')))
        return refuse();
    if (n.size() >= 2 && n.at(1) == QLatin1Char(':')
        && ((n.at(0) >= QLatin1Char('a') && n.at(0) <= QLatin1Char('z'))
            || (n.at(0) >= QLatin1Char('A') && n.at(0) <= QLatin1Char('Z'))))
        return refuse();
    QStringList out;
    for (const QString &part : n.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return refuse();
        out.append(part);
    }
    return out.join(QLatin1Char('/'));
}

ZipArchive::ZipArchive(const QString &path) : m_path(path), m_shown(path) {}

ZipArchive::ZipArchive(QByteArray *bytes, const QString &shownName)
    : m_bytes(bytes), m_shown(shownName.isEmpty() ? QStringLiteral("(Archiv im Speicher)") : shownName)
{
}

QString ZipArchive::shownName() const
{
    return m_shown;
}

namespace {

// Opens the archive of `a` (file `path` or `bytes`). Writing creates a missing
// archive; reading a missing file is a failure.
QString openArchive(Opened &o, const QString &path, const QByteArray *bytes, const QString &shown, bool write)
{
    const int flags = write ? (ZIP_CREATE | ZIP_CHECKCONS) : (ZIP_RDONLY | ZIP_CHECKCONS);
    if (!bytes) {
        const QFileInfo fi(path);
        if (!write && !fi.exists())
            return QStringLiteral("Das Archiv „%1“ ist nicht vorhanden.").arg(shown);
        if (fi.isDir())
            return QStringLiteral("„%1“ ist ein Ordner, kein Zip-Archiv.").arg(shown);
        int code = 0;
        o.za = zip_open(QFile::encodeName(path).constData(), flags, &code);
        if (!o.za) {
            if (code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS)
                return write ? QStringLiteral("Die Datei „%1“ ist kein vollständiges Zip-Archiv (unvollständig oder "
                                              "beschädigt); sie wird nicht verändert.")
                                   .arg(shown)
                             : QStringLiteral("Die Datei „%1“ ist kein vollständiges Zip-Archiv (unvollständig oder "
                                              "beschädigt).")
                                   .arg(shown);
            return QStringLiteral("Das Archiv „%1“ lässt sich nicht öffnen: %2.").arg(shown, reasonCode(code));
        }
        return {};
    }
    // libzip takes ownership of a copy of its own: when it writes the changed
    // archive into the source it may free the buffer it was given, so the
    // buffer must be one that libzip allocates and frees (malloc, freep = 1).
    void *copy = nullptr;
    if (!bytes->isEmpty()) {
        copy = std::malloc(static_cast<size_t>(bytes->size()));
        if (!copy)
            return QStringLiteral("Das Archiv „%1“ lässt sich nicht öffnen: zu wenig Speicher.").arg(shown);
        std::memcpy(copy, bytes->constData(), static_cast<size_t>(bytes->size()));
    }
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t *src = zip_source_buffer_create(copy, static_cast<zip_uint64_t>(bytes->size()), copy ? 1 : 0, &err);
    if (!src) {
        std::free(copy);
        const QString r = reason(&err);
        zip_error_fini(&err);
        return QStringLiteral("Das Archiv „%1“ lässt sich nicht öffnen: %2.").arg(shown, r);
    }
    o.za = zip_open_from_source(src, flags, &err);
    if (!o.za) {
        const int code = zip_error_code_zip(&err);
        const QString r = reason(&err);
        zip_error_fini(&err);
        zip_source_free(src);
        if (code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS)
            return QStringLiteral("„%1“ ist kein vollständiges Zip-Archiv (unvollständig oder beschädigt).").arg(shown);
        return QStringLiteral("Das Archiv „%1“ lässt sich nicht öffnen: %2.").arg(shown, r);
    }
    zip_error_fini(&err);
    zip_source_keep(src);
    o.source = src;
    return {};
}

// The members the archive holds after its pending changes.
zip_int64_t liveMembers(zip_t *za)
{
    zip_int64_t live = 0;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) == 0)
            ++live;
    }
    return live;
}

// Writes the changes; for a memory archive the new bytes go to `*bytes`
// (empty only when no member is left; otherwise unreadable new bytes are a
// failure and `*bytes` stays).
QString commitArchive(Opened &o, QByteArray *bytes, const QString &shown)
{
    const bool empty = bytes && liveMembers(o.za) == 0;
    if (zip_close(o.za) < 0) {
        const QString r = reason(zip_get_error(o.za));
        zip_discard(o.za);
        o.za = nullptr;
        return QStringLiteral("Das Archiv „%1“ konnte nicht geschrieben werden: %2. Es bleibt, wie es war.")
            .arg(shown, r);
    }
    o.za = nullptr;
    if (!bytes)
        return {};
    zip_stat_t st;
    zip_stat_init(&st);
    QByteArray out;
    if (zip_source_stat(o.source, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && st.size > 0) {
        if (zip_source_open(o.source) < 0)
            return QStringLiteral("Das Archiv „%1“ konnte nicht gelesen werden: %2.")
                .arg(shown, reason(zip_source_error(o.source)));
        out.resize(static_cast<qsizetype>(st.size));
        const zip_int64_t n = zip_source_read(o.source, out.data(), st.size);
        zip_source_close(o.source);
        if (n != static_cast<zip_int64_t>(st.size))
            return QStringLiteral("Das Archiv „%1“ konnte nicht gelesen werden.").arg(shown);
    } else if (!empty) {
        return QStringLiteral("Das geänderte Archiv „%1“ konnte nicht gelesen werden; es bleibt, wie es war.").arg(shown);
    }
    *bytes = out;
    return {};
}

// Member names of the archive, exact, to their index.
QHash<QString, zip_int64_t> memberIndex(zip_t *za)
{
    QHash<QString, zip_int64_t> index;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i)
        index.insert(memberNameAt(za, static_cast<zip_uint64_t>(i)), i);
    return index;
}

// Puts `source` into the archive under `name` (replacing a member of that
// name) and protects it. The source is consumed; its modification time is
// the member's (traditional encryption makes its header from that time, so
// the member's time must not be set apart from it).
//
// A name in ASCII is stored as it is, with DOS as the system of origin, as
// the older installations' zip programs write. Any other name is stored in
// UTF-8 with the language-encoding flag and Unix as the system of origin:
// Debian's unzip converts the name of a DOS member from the DOS code page
// even when it is flagged, and 7-Zip reads unflagged names in the DOS code
// page; with the flag, unzip, 7-Zip and the Windows archive folder restore
// the name. A replaced member whose name lies outside ASCII takes that form
// too.
QString putMember(zip_t *za, const QHash<QString, zip_int64_t> &existing, const QString &name,
                  zip_source_t *source, const QByteArray &password, ZipEncryption method, const QString &shown)
{
    const QByteArray stored = name.toUtf8();
    zip_int64_t index = existing.value(name, -1);
    if (index >= 0) {
        if (zip_file_replace(za, static_cast<zip_uint64_t>(index), source, 0) < 0) {
            zip_source_free(source);
            return QStringLiteral("„%1“ lässt sich im Archiv „%2“ nicht ersetzen: %3.")
                .arg(name, shown, reason(zip_get_error(za)));
        }
        // the library keeps a name it reads as the same: by way of a name of no other member
        const auto i = static_cast<zip_uint64_t>(index);
        const QByteArray between = QByteArrayLiteral("\x7f.vazido-umbenennen.") + QByteArray::number(index);
        if (!isAscii(name)
            && (zip_file_rename(za, i, between.constData(), ZIP_FL_ENC_UTF_8) < 0
                || zip_file_rename(za, i, stored.constData(), ZIP_FL_ENC_UTF_8) < 0))
            return QStringLiteral("„%1“ lässt sich im Archiv „%2“ nicht ersetzen: %3.")
                .arg(name, shown, reason(zip_get_error(za)));
    } else {
        index = zip_file_add(za, stored.constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return QStringLiteral("„%1“ lässt sich nicht in das Archiv „%2“ aufnehmen: %3.")
                .arg(name, shown, reason(zip_get_error(za)));
        }
    }
    const auto i = static_cast<zip_uint64_t>(index);
    // 0x20: the DOS archive attribute; for Unix also the mode of a file rw-r--r--
    if (isAscii(name))
        zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_DOS, 0x20);
    else
        zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_UNIX, (zip_uint32_t(0100644) << 16) | 0x20);
    const zip_uint16_t em = password.isEmpty()                        ? ZIP_EM_NONE
                            : method == ZipEncryption::Traditional ? ZIP_EM_TRAD_PKWARE
                                                                     : ZIP_EM_AES_256;
    if (zip_file_set_encryption(za, i, em, password.isEmpty() ? nullptr : password.constData()) < 0)
        return QStringLiteral("„%1“ lässt sich im Archiv „%2“ nicht verschlüsseln: %3.")
            .arg(name, shown, reason(zip_get_error(za)));
    return {};
}

// The bytes of a member added from memory, with the modification time given:
// a buffer source of the library would report the machine's time at its
// creation, which the encryption header would take while the member is
// stamped with the system's clock.
struct BytesSource {
    const QByteArray *bytes = nullptr;
    time_t mtime = 0;
    zip_uint64_t position = 0;
    zip_error_t error;
};

zip_int64_t bytesSourceCallback(void *state, void *data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto *s = static_cast<BytesSource *>(state);
    const auto size = static_cast<zip_uint64_t>(s->bytes->size());
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        s->position = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t n = std::min(len, size - std::min(s->position, size));
        if (n > 0)
            std::memcpy(data, s->bytes->constData() + s->position, static_cast<size_t>(n));
        s->position += n;
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        zip_stat_t *st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &s->error);
        if (!st)
            return -1;
        zip_stat_init(st);
        st->size = size;
        st->comp_size = size;
        st->comp_method = ZIP_CM_STORE;
        st->encryption_method = ZIP_EM_NONE;
        st->mtime = s->mtime;
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD
                    | ZIP_STAT_MTIME;
        return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&s->error, data, len);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&s->error);
        delete s;
        return 0;
    case ZIP_SOURCE_SEEK: {
        const zip_int64_t to = zip_source_seek_compute_offset(s->position, size, data, len, &s->error);
        if (to < 0)
            return -1;
        s->position = static_cast<zip_uint64_t>(to);
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return static_cast<zip_int64_t>(s->position);
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                              ZIP_SOURCE_SUPPORTS, -1);
    default:
        zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// A source of `bytes` (which must outlive the archive's close) stamped `mtime`.
zip_source_t *bytesSource(zip_t *za, const QByteArray *bytes, time_t mtime)
{
    auto *state = new BytesSource;
    state->bytes = bytes;
    state->mtime = mtime;
    zip_error_init(&state->error);
    zip_source_t *src = zip_source_function(za, bytesSourceCallback, state);
    if (!src) {
        zip_error_fini(&state->error);
        delete state;
    }
    return src;
}

void collect(const QString &folder, const QString &relative, const QString &pattern, bool subFolders,
             const QString &exclude, QList<FileItem> *items)
{
    const QDir dir(folder);
    // no hidden files (nor devices or pipes): a pattern takes ordinary files only
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &fi : files) {
        if (!matchWildcard(pattern, fi.fileName()))
            continue;
        if (fi.absoluteFilePath() == exclude || (!exclude.isEmpty() && fi.canonicalFilePath() == exclude))
            continue;
        items->append({fi.absoluteFilePath(), relative + fi.fileName(), fi.lastModified()});
    }
    if (!subFolders)
        return;
    const QFileInfoList dirs =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &d : dirs)
        collect(d.absoluteFilePath(), relative + d.fileName() + QLatin1Char('/'), pattern, true, exclude, items);
}

} // namespace

ZipResult ZipArchive::addFiles(const QString &fileArgument, const ZipAddOptions &options) const
{
    ZipResult result;
    QByteArray password;
    if (!passwordBytes(options.protection.password, &password, &result.error))
        return result;

    const QString arg = fileArgument.trimmed();
    if (arg.isEmpty()) {
        result.error = QStringLiteral("Es ist keine Datei für das Archiv „%1“ angegeben.").arg(m_shown);
        return result;
    }
    QString folder;
    QString pattern;
    QString single;
    if (arg.endsWith(QLatin1Char('/')) || QFileInfo(arg).isDir()) {
        folder = arg;
        pattern = QStringLiteral("*");
    } else {
        const qsizetype slash = arg.lastIndexOf(QLatin1Char('/'));
        folder = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : arg.left(slash));
        const QString last = arg.mid(slash + 1);
        if (hasWildcard(last))
            pattern = last;
        else
            single = arg;
    }

    const bool relative = options.names == ZipNames::RelativeFolders;
    QString exclude;
    if (!m_bytes) {
        const QFileInfo archiveInfo(m_path);
        exclude = archiveInfo.exists() ? archiveInfo.canonicalFilePath() : archiveInfo.absoluteFilePath();
    }

    QList<FileItem> items;
    if (!single.isEmpty()) {
        const QFileInfo fi(single);
        if (!fi.isFile()) {
            result.error = QStringLiteral("Die Datei „%1“ ist nicht vorhanden; das Archiv „%2“ wurde nicht geändert.")
                               .arg(single, m_shown);
            return result;
        }
        items.append({fi.absoluteFilePath(), fi.fileName(), fi.lastModified()});
    } else {
        if (!QFileInfo(folder).isDir()) {
            result.error = QStringLiteral("Der Ordner „%1“ ist nicht vorhanden; das Archiv „%2“ wurde nicht geändert.")
                               .arg(folder, m_shown);
            return result;
        }
        collect(folder, QString(), pattern, relative && options.subFolders, exclude, &items);
        if (!relative) {
            for (FileItem &item : items)
                item.member = QFileInfo(item.path).fileName();
        }
    }
    if (items.isEmpty()) {
        result.error = QStringLiteral("Zu „%1“ gibt es keine Datei; das Archiv „%2“ wurde nicht geändert.")
                           .arg(arg, m_shown);
        return result;
    }
    for (const FileItem &item : items) {
        if (!QFileInfo(item.path).isReadable()) {
            result.error = QStringLiteral("Die Datei „%1“ lässt sich nicht lesen; das Archiv „%2“ wurde nicht geändert.")
                               .arg(item.path, m_shown);
            return result;
        }
    }

    Opened o;
    result.error = openArchive(o, m_path, m_bytes, m_shown, true);
    if (!result.ok())
        return result;
    const QHash<QString, zip_int64_t> existing = memberIndex(o.za);

    for (const FileItem &item : items) {
        if (options.freshenOnly) {
            const zip_int64_t index = existing.value(item.member, -1);
            if (index < 0)
                continue;
            zip_stat_t st;
            zip_stat_init(&st);
            if (zip_stat_index(o.za, static_cast<zip_uint64_t>(index), 0, &st) == 0 && (st.valid & ZIP_STAT_MTIME)
                && item.modified.toSecsSinceEpoch() <= static_cast<qint64>(st.mtime) + 1)
                continue; // not newer (stored times have two-second steps)
        }
        zip_error_t err;
        zip_error_init(&err);
        zip_source_t *src = zip_source_file_create(QFile::encodeName(item.path).constData(), 0, -1, &err);
        if (!src) {
            result.error = QStringLiteral("Die Datei „%1“ lässt sich nicht lesen: %2; das Archiv „%3“ wurde nicht "
                                          "geändert.")
                               .arg(item.path, reason(&err), m_shown);
            zip_error_fini(&err);
            return result;
        }
        zip_error_fini(&err);
        result.error = putMember(o.za, existing, item.member, src, password, options.protection.method, m_shown);
        if (!result.ok())
            return result;
        ++result.count;
    }
    if (result.count == 0)
        return result; // nothing newer to freshen: the archive stays untouched
    result.error = commitArchive(o, m_bytes, m_shown);
    if (!result.ok())
        result.count = 0;
    return result;
}

ZipResult ZipArchive::addData(const QString &name, const QByteArray &content, const ZipProtection &protection) const
{
    ZipResult result;
    QByteArray password;
    if (!passwordBytes(protection.password, &password, &result.error))
        return result;
    bool unsafe = false;
    const QString member = zipSafeMemberName(name, &unsafe);
    if (unsafe || member.isEmpty()) {
        result.error = QStringLiteral("„%1“ ist kein zulässiger Name für ein Mitglied des Archivs „%2“.").arg(name, m_shown);
        return result;
    }
    Opened o;
    result.error = openArchive(o, m_path, m_bytes, m_shown, true);
    if (!result.ok())
        return result;
    o.keep.push_back(std::make_unique<QByteArray>(content));
    zip_source_t *src = bytesSource(o.za, o.keep.back().get(), static_cast<time_t>(Clock::now().toSecsSinceEpoch()));
    if (!src) {
        result.error = QStringLiteral("„%1“ lässt sich nicht in das Archiv „%2“ aufnehmen: %3.")
                           .arg(member, m_shown, reason(zip_get_error(o.za)));
        return result;
    }
    const QHash<QString, zip_int64_t> existing = memberIndex(o.za);
    result.error = putMember(o.za, existing, member, src, password, protection.method, m_shown);
    if (!result.ok())
        return result;
    result.error = commitArchive(o, m_bytes, m_shown);
    result.count = result.ok() ? 1 : 0;
    return result;
}

ZipResult ZipArchive::remove(const QString &pattern) const
{
    ZipResult result;
    QString p = pattern.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty()) {
        result.error = QStringLiteral("Es ist nicht angegeben, was aus dem Archiv „%1“ gelöscht werden soll.").arg(m_shown);
        return result;
    }
    if (!m_bytes && !QFileInfo::exists(m_path)) {
        result.error = QStringLiteral("Das Archiv „%1“ ist nicht vorhanden.").arg(m_shown);
        return result;
    }
    Opened o;
    result.error = openArchive(o, m_path, m_bytes, m_shown, true);
    if (!result.ok())
        return result;
    const zip_int64_t n = zip_get_num_entries(o.za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        if (!matchWildcard(p, memberNameAt(o.za, static_cast<zip_uint64_t>(i))))
            continue;
        if (zip_delete(o.za, static_cast<zip_uint64_t>(i)) < 0) {
            result.error = QStringLiteral("Im Archiv „%1“ lässt sich „%2“ nicht löschen: %3.")
                               .arg(m_shown, memberNameAt(o.za, static_cast<zip_uint64_t>(i)), reason(zip_get_error(o.za)));
            result.count = 0;
            return result;
        }
        ++result.count;
    }
    if (result.count == 0)
        return result;
    result.error = commitArchive(o, m_bytes, m_shown);
    if (!result.ok())
        result.count = 0;
    return result;
}

ZipResult ZipArchive::list(QList<ZipMember> *members) const
{
    members->clear();
    ZipResult result;
    Opened o;
    result.error = openArchive(o, m_path, m_bytes, m_shown, false);
    if (!result.ok())
        return result;
    const zip_int64_t n = zip_get_num_entries(o.za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(o.za, static_cast<zip_uint64_t>(i), 0, &st) < 0) {
            result.error = QStringLiteral("Das Archiv „%1“ lässt sich nicht lesen: %2.")
                               .arg(m_shown, reason(zip_get_error(o.za)));
            members->clear();
            return result;
        }
        ZipMember m;
        m.name = memberNameAt(o.za, static_cast<zip_uint64_t>(i));
        m.folder = m.name.endsWith(QLatin1Char('/'));
        m.size = (st.valid & ZIP_STAT_SIZE) ? static_cast<qint64>(st.size) : 0;
        if (st.valid & ZIP_STAT_MTIME)
            m.modified = fromTime(st.mtime);
        m.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        members->append(m);
    }
    result.count = int(members->size());
    return result;
}

bool ZipArchive::contains(const QString &name) const
{
    QString wanted = name.trimmed();
    wanted.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QList<ZipMember> members;
    if (wanted.isEmpty() || !list(&members).ok())
        return false;
    for (const ZipMember &m : members) {
        if (m.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

ZipResult ZipArchive::extract(const QString &targetFolder, const ZipExtractOptions &options) const
{
    ZipResult result;
    QByteArray password;
    if (!passwordBytes(options.protection.password, &password, &result.error))
        return result;
    if (targetFolder.trimmed().isEmpty()) {
        result.error = QStringLiteral("Für das Archiv „%1“ ist kein Zielordner angegeben.").arg(m_shown);
        return result;
    }
    const QString nothing = QStringLiteral(" Es wurde nichts entpackt.");

    Opened o;
    result.error = openArchive(o, m_path, m_bytes, m_shown, false);
    if (!result.ok())
        return result;
    if (!password.isEmpty())
        zip_set_default_password(o.za, password.constData());

    // the guard first: one unsafe name refuses the whole archive
    QList<ExtractItem> items;
    const zip_int64_t n = zip_get_num_entries(o.za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const QString raw = storedNameAt(o.za, index);
        bool unsafe = false;
        const QString name = zipSafeMemberName(raw, &unsafe);
        if (unsafe) {
            result.error = QStringLiteral("Das Archiv „%1“ enthält den Namen „%2“, der aus dem Zielordner hinausführt; "
                                          "das Archiv wird nicht entpackt.")
                               .arg(m_shown, raw)
                           + nothing;
            return result;
        }
        if (name.isEmpty())
            continue;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(o.za, index, 0, &st) < 0) {
            result.error = QStringLiteral("Das Archiv „%1“ lässt sich nicht lesen: %2.")
                               .arg(m_shown, reason(zip_get_error(o.za)))
                           + nothing;
            return result;
        }
        ExtractItem item{index, name, raw.endsWith(QLatin1Char('/')) || raw.endsWith(QLatin1Char('\\')),
                         (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE,
                         (st.valid & ZIP_STAT_MTIME) ? fromTime(st.mtime) : QDateTime()};
        item.size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : -1;
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD)
            && (st.encryption_method == ZIP_EM_AES_128 || st.encryption_method == ZIP_EM_AES_192
                || st.encryption_method == ZIP_EM_AES_256)
            && (st.valid & ZIP_STAT_CRC) && st.crc == 0)
            item.aesOhneCrc = st.encryption_method;
        items.append(item);
    }

    if (!options.only.isEmpty()) {
        QList<ExtractItem> chosen;
        for (const QString &wantedRaw : options.only) {
            const QString wanted = zipSafeMemberName(wantedRaw);
            bool found = false;
            for (const ExtractItem &item : items) {
                if (item.name.compare(wanted, Qt::CaseInsensitive) == 0) {
                    chosen.append(item);
                    found = true;
                }
            }
            if (!found) {
                result.error = QStringLiteral("Das Archiv „%1“ enthält „%2“ nicht.").arg(m_shown, wantedRaw) + nothing;
                return result;
            }
        }
        items = chosen;
    }

    QDir target(targetFolder);
    if (!target.mkpath(QStringLiteral("."))) {
        result.error = QStringLiteral("Der Zielordner „%1“ lässt sich nicht anlegen.").arg(targetFolder) + nothing;
        return result;
    }
    const QString root = target.absolutePath();

    // what stands in the target folder must not block a member
    for (const ExtractItem &item : items) {
        const QStringList parts = item.name.split(QLatin1Char('/'));
        QString path = root;
        for (qsizetype k = 0; k < parts.size(); ++k) {
            path += QLatin1Char('/') + parts.at(k);
            const QFileInfo fi(path);
            const bool last = k == parts.size() - 1;
            if (!fi.exists() && !fi.isSymLink())
                break;
            if ((!last || item.folder) ? !fi.isDir() : fi.isDir()) {
                result.error = QStringLiteral("Im Zielordner „%1“ steht „%2“ dem Mitglied „%3“ des Archivs „%4“ im Weg.")
                                   .arg(targetFolder, path.mid(root.size() + 1), item.name, m_shown)
                               + nothing;
                return result;
            }
        }
    }

    // every member whole into a work folder inside the target folder
    QTemporaryDir work(root + QStringLiteral("/.vazido-entpacken-XXXXXX"));
    if (!work.isValid()) {
        result.error = QStringLiteral("Im Zielordner „%1“ lässt sich nicht schreiben.").arg(targetFolder) + nothing;
        return result;
    }
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (const ExtractItem &item : items) {
        const QString staged = work.path() + QLatin1Char('/') + item.name;
        if (item.folder) {
            if (!QDir().mkpath(staged)) {
                result.error = QStringLiteral("Der Ordner „%1“ lässt sich nicht anlegen.").arg(item.name) + nothing;
                return result;
            }
            continue;
        }
        if (!QDir().mkpath(QFileInfo(staged).path())) {
            result.error = QStringLiteral("Der Ordner für „%1“ lässt sich nicht anlegen.").arg(item.name) + nothing;
            return result;
        }
        const auto fail = [&](const zip_error_t *e) {
            const int code = zip_error_code_zip(e);
            if (code == ZIP_ER_WRONGPASSWD)
                return QStringLiteral("Das Archivkennwort passt nicht zum Archiv „%1“.").arg(m_shown) + nothing;
            if (code == ZIP_ER_NOPASSWD)
                return QStringLiteral("Das Archiv „%1“ ist mit einem Kennwort geschützt, es ist aber kein "
                                      "Archivkennwort eingestellt.")
                           .arg(m_shown)
                       + nothing;
            if (item.encrypted && isDataFault(code))
                return QStringLiteral("„%1“ im Archiv „%2“ lässt sich nicht entpacken: das Archivkennwort ist falsch "
                                      "oder die Daten sind beschädigt.")
                           .arg(item.name, m_shown)
                       + nothing;
            return QStringLiteral("„%1“ im Archiv „%2“ lässt sich nicht entpacken: %3.").arg(item.name, m_shown, reason(e))
                   + nothing;
        };
        zip_file_t *zf = zip_fopen_index(o.za, item.index, 0);
        if (!zf) {
            result.error = fail(zip_get_error(o.za));
            return result;
        }
        QFile out(staged);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            zip_fclose(zf);
            result.error = QStringLiteral("„%1“ lässt sich im Zielordner „%2“ nicht schreiben: %3.")
                               .arg(item.name, targetFolder, out.errorString())
                           + nothing;
            return result;
        }
        qint64 written = 0;
        bool authentisch = false; // an AE-2 member whose HMAC passed
        for (;;) {
            const zip_int64_t got = zip_fread(zf, buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
            if (got < 0) {
                if (item.aesOhneCrc && zip_error_code_zip(zip_file_get_error(zf)) == ZIP_ER_CRC && written == item.size
                    && aesAuthentisch(o.za, item.index, item.aesOhneCrc, password)) {
                    authentisch = true;
                    break;
                }
                result.error = fail(zip_file_get_error(zf));
                zip_fclose(zf);
                return result;
            }
            if (got == 0)
                break;
            written += got;
            if (out.write(buffer.constData(), got) != got) {
                zip_fclose(zf);
                result.error = QStringLiteral("„%1“ lässt sich im Zielordner „%2“ nicht schreiben: %3.")
                                   .arg(item.name, targetFolder, out.errorString())
                               + nothing;
                return result;
            }
        }
        const int closed = zip_fclose(zf);
        if (closed != 0 && !authentisch) {
            result.error = QStringLiteral("„%1“ im Archiv „%2“ lässt sich nicht entpacken: %3.")
                               .arg(item.name, m_shown, reasonCode(closed))
                           + nothing;
            return result;
        }
        if (!out.flush()) {
            result.error = QStringLiteral("„%1“ lässt sich im Zielordner „%2“ nicht schreiben: %3.")
                               .arg(item.name, targetFolder, out.errorString())
                           + nothing;
            return result;
        }
        if (item.modified.isValid())
            out.setFileTime(item.modified, QFileDevice::FileModificationTime);
        out.close();
        if (out.error() != QFileDevice::NoError) {
            result.error = QStringLiteral("„%1“ lässt sich im Zielordner „%2“ nicht schreiben: %3.")
                               .arg(item.name, targetFolder, out.errorString())
                           + nothing;
            return result;
        }
    }

    // all whole: into place
    int placed = 0;
    int files = 0;
    for (const ExtractItem &item : items)
        files += item.folder ? 0 : 1;
    for (const ExtractItem &item : items) {
        const QString final = root + QLatin1Char('/') + item.name;
        if (item.folder) {
            QDir().mkpath(final);
            continue;
        }
        int err = 0;
        if (!QDir().mkpath(QFileInfo(final).path())
            || !renameOver(work.path() + QLatin1Char('/') + item.name, final, &err)) {
            result.error = QStringLiteral("„%1“ lässt sich nicht in den Zielordner „%2“ stellen: %3. %4 von %5 Dateien "
                                          "des Archivs „%6“ sind entpackt.")
                               .arg(item.name, targetFolder,
                                    err ? systemReason(err) : QStringLiteral("der Ordner lässt sich nicht anlegen"),
                                    QString::number(placed), QString::number(files), m_shown);
            result.count = placed;
            return result;
        }
        ++placed;
    }
    result.count = placed;
    return result;
}

} // namespace vz::office
