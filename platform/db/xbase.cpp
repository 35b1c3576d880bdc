/*
 * Reads and writes the table files of dBASE III, dBASE IV, FoxPro and Visual FoxPro and their memo
 * files, by positioned reads and writes on open descriptors. Opening checks the header and turns
 * its field descriptions into a fixed layout, which everything later relies on; after that only
 * the record count moves. Reading takes a record's bytes, decodes them field by field and follows
 * memo pointers into the memo file. Writing checks and encodes all values first, stores memos, and
 * then changes the table under a file lock. An order is a sorted list of keys in memory, searched
 * by bisection.
 */
#include "platform/db/xbase.h"

#include "platform/core/clock.h"
#include "platform/core/localpath.h"
#include "platform/db/condition.h"
#include "platform/db/cursorerrors.h"
#include "platform/db/values.h"
#include "platform/db/valuetext.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace vz::db {

namespace {

constexpr quint8 kEndOfFile = 0x1A;
constexpr quint8 kHeaderEnd = 0x0D;
// Extra bytes that a Visual FoxPro header carries behind its end mark; create() counts them into
// the header length and leaves them zero.
constexpr int kVfpBacklink = 263;
// Size of the head of a new memo file, and in an .fpt also the first offset at which a memo may
// stand.
constexpr int kMemoHeader = 512;
// Used for new .fpt files only; an existing file names its own block size in its head.
constexpr int kFptBlockSize = 64;
// The fixed block size of a dBASE III memo file, and the one assumed when a dBASE IV memo file
// names none.
constexpr int kDbtBlockSize = 512;

// Numbers are put together byte by byte, so neither the byte order of the machine nor the
// alignment of the pointer matters: 0x41 0x01 gives 65 + 256 = 321.
quint16 le16(const uchar *p) { return quint16(p[0] | (p[1] << 8)); }
quint32 le32(const uchar *p) { return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24); }
// Highest byte first, as the heads of .fpt files and their blocks store numbers; the table header
// and .dbt files use the low-first readers.
quint32 be32(const uchar *p) { return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]); }
quint16 be16(const uchar *p) { return quint16((p[0] << 8) | p[1]); }
void putLe16(char *p, quint16 v) { p[0] = char(v & 0xFF); p[1] = char(v >> 8); }
void putLe32(char *p, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}
// The counterpart of be32(): the first byte written takes the top eight bits (shift 24), the last
// one the lowest.
void putBe32(char *p, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * (3 - i))) & 0xFF);
}
void putBe16(char *p, quint16 v) { p[0] = char(v >> 8); p[1] = char(v & 0xFF); }

// The code page marks of the headers and their code pages.
struct MarkEntry {
    // The byte at offset 29 of a table header.
    quint8 mark;
    int codePage;
};
// Several marks lead to the same code page, so the way back is not unique; xbaseMarkOfCodePage()
// settles on one mark for each page it knows.
constexpr MarkEntry kMarks[] = {
    {0x01, 437},  {0x02, 850},  {0x03, 1252}, {0x08, 865},  {0x09, 437},  {0x0A, 850},  {0x0B, 437},
    {0x0D, 437},  {0x0E, 850},  {0x0F, 437},  {0x10, 850},  {0x11, 437},  {0x12, 850},  {0x14, 850},
    {0x15, 437},  {0x16, 850},  {0x17, 865},  {0x18, 437},  {0x19, 437},  {0x1A, 850},  {0x1B, 437},
    {0x1D, 850},  {0x1F, 852},  {0x22, 852},  {0x23, 852},  {0x25, 850},  {0x26, 866},  {0x37, 850},
    {0x40, 852},  {0x57, 1252}, {0x58, 1252}, {0x59, 1252}, {0x64, 852},  {0x65, 866},  {0x66, 865},
    {0xC8, 1250}, {0xC9, 1251},
};

// Whether a field holds a pointer into the memo file instead of the value itself. 'B' depends on
// the family: in Visual FoxPro it is a double stored in the record, elsewhere a memo pointer.
bool isMemoType(char type, XbaseFamily family)
{
    switch (type) {
    case 'M':
    case 'G':
    case 'P':
    case 'W': return true;
    case 'B': return family != XbaseFamily::VisualFoxPro;
    default: return false;
    }
}

QString fileName(const QString &path) { return QDir::toNativeSeparators(path); }

// Gives a negative descriptor on failure, with the reason in errno for the caller's message.
// O_CLOEXEC keeps programs started by this process from inheriting the descriptor and, with it, a
// lock that belongs to the open file.
int openFile(const QString &path, bool write)
{
    const QByteArray native = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(native.constData(), (write ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Asked from the system each time, because other programs may lengthen the file while it is open;
// -1 when it cannot be told.
qint64 fileSize(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) < 0)
        return -1;
    return qint64(st.st_size);
}

// Reads exactly `length` bytes or fails. pread() leaves the file position alone, so readers do not
// disturb one another, and it may deliver less than asked for, hence the loop. After a failure the
// buffer may be partly filled.
bool readAt(int fd, qint64 offset, char *buffer, qint64 length)
{
    while (length > 0) {
        const ssize_t n = ::pread(fd, buffer, size_t(length), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the end of the file: the missing bytes will not come, so a short file counts
        // as a failure.
        if (n <= 0)
            return false;
        buffer += n;
        offset += n;
        length -= n;
    }
    return true;
}

// Writes all of `length` or fails; a failure may leave a part of the bytes in the file, which is
// why append() and writeMemo() restore the old state themselves.
bool writeAt(int fd, qint64 offset, const char *buffer, qint64 length)
{
    while (length > 0) {
        const ssize_t n = ::pwrite(fd, buffer, size_t(length), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        buffer += n;
        offset += n;
        length -= n;
    }
    return true;
}

// A write lock on a whole file (an open-file-description lock: it holds
// against other processes and against another handle of this process),
// waited for at most `waitMs`.
class FileLock {
public:
    FileLock() = default;
    // Not copyable: a second object with the same descriptor would release the lock while the
    // first one still counts on it.
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;
    ~FileLock()
    {
        // Nothing to release when the lock was not obtained, when the filesystem knows none, or
        // after keep().
        if (m_fd < 0)
            return;
        // The zeros matter: start 0 and length 0 name the whole file, and an open-file-description
        // lock demands a process id of 0.
        struct flock lk {};
        lk.l_type = F_UNLCK;
        lk.l_whence = SEEK_SET;
        ::fcntl(m_fd, F_OFD_SETLK, &lk);
    }

    // False when the lock was not obtained in time.
    bool take(int fd, int waitMs)
    {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            struct flock lk {};
            lk.l_type = F_WRLCK;
            lk.l_whence = SEEK_SET;
            lk.l_start = 0;
            // Length 0 reaches to the end of the file however far it grows, so records appended
            // under the lock are covered too.
            lk.l_len = 0;
            // The call that does not block is used and repeated, because the blocking one could
            // not keep to a time limit.
            if (::fcntl(fd, F_OFD_SETLK, &lk) == 0) {
                m_fd = fd;
                return true;
            }
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EACCES)
                return true; // the filesystem knows no locks: nothing to wait for
            // Checked after the attempt, so a waiting time of 0 still tries once.
            if (timer.elapsed() >= waitMs)
                return false;
            QThread::msleep(5);
        }
    }

    // Leaves the lock held when the object goes (it ends with the file's
    // last descriptor).
    void keep() { m_fd = -1; }

private:
    int m_fd = -1;
};

// The record's text of an N value: rounded to the decimals and right-aligned;
// the 0 before the point is left out where the width needs it (N 4,2 holds
// "-.50"). Nothing when it does not fit.
std::optional<QByteArray> numberText(const QVariant &value, int width, int decimals)
{
    // Rounding comes before the width check, since it can lengthen a number: 9.99 with one decimal
    // becomes "10.0", which no longer fits three characters.
    auto rounded = roundedText(value, decimals);
    if (!rounded || !fitsWidth(*rounded, width))
        return std::nullopt;
    QString text = *rounded;
    // In a width of 4, "-0.50" has five characters and loses the one at index 1, giving "-.50";
    // "0.50" fits and keeps its 0.
    if (text.size() > width) {
        if (text.startsWith(QLatin1String("0.")))
            text.remove(0, 1);
        else if (text.startsWith(QLatin1String("-0.")))
            text.remove(1, 1);
    }
    // Guards the padding below, whose count must not be negative.
    if (text.size() > width)
        return std::nullopt;
    return QString(width - text.size(), u' ').append(text).toLatin1();
}

// The leading number of a field's text, as xBase VAL reads it (blanks first
// and after the sign allowed; what does not read as a number is 0).
QString leadingNumber(QByteArrayView bytes)
{
    QString out;
    qsizetype i = 0;
    // Zero bytes count as blanks here, so a field filled with zeros reads as the number 0.
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\0'))
        ++i;
    if (i < bytes.size() && (bytes[i] == '-' || bytes[i] == '+')) {
        if (bytes[i] == '-')
            out.append(u'-');
        ++i;
        while (i < bytes.size() && bytes[i] == ' ')
            ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c >= '0' && c <= '9') {
            out.append(QLatin1Char(c));
            digits = true;
        } else if ((c == '.' || c == ',') && !point) {
            // The first point or comma is taken; a second one ends the number, so "1.2.3" reads as
            // 1.2.
            out.append(u'.');
            point = true;
        } else {
            break;
        }
    }
    // Covers the blank field as well as a lone sign or point; a sign already taken is dropped with
    // the rest.
    if (!digits)
        return QStringLiteral("0");
    // Puts back the 0 that numberText() leaves out in narrow fields: ".5" becomes "0.5" and "-.5"
    // becomes "-0.5".
    if (out.startsWith(u'.') || out.startsWith(QLatin1String("-.")))
        out.insert(out.startsWith(u'-') ? 1 : 0, u'0');
    if (out.endsWith(u'.'))
        out.chop(1);
    return out;
}

// The number of a field's text as leadingNumber() reads it, without the
// text: the digits taken as a whole number and divided by the power of ten
// of its decimals, which is exact (and so the double that the text reads as)
// while both fit a double's 53 bits, at most 15 digits. Nothing for a longer
// number: leadingNumber() reads it.
std::optional<double> shortNumber(QByteArrayView bytes)
{
    // Powers of ten up to 1e15 are exact doubles; the limits below keep the index within this
    // table.
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // The same rules for blanks, zero bytes, sign and point as in leadingNumber(); a change to one
    // has to be made in the other, or a number would read differently depending on its length.
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    while (p < end && (*p == ' ' || *p == '\0'))
        ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
        while (p < end && *p == ' ')
            ++p;
    }
    // The digits without their point: "-2.50" gives units 250 and decimals 2, so 250 / 100 = 2.5,
    // with the sign put on at the end.
    qint64 units = 0;
    int digits = 0;     // counted from the first one that is not 0
    int decimals = -1;  // after the point; -1 before it
    bool any = false;
    for (; p < end; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            any = true;
            // Leading zeros do not use up the digit limit: "000123" counts three digits.
            if (units != 0 || c != '0')
                ++digits;
            // Any number of 15 digits lies below 2^53 and so is an exact double; with 16 digits
            // this no longer holds for all of them.
            if (digits > 15)
                return std::nullopt;
            units = units * 10 + (c - '0');
            // Decimals have their own limit, because zeros after the point are not counted as
            // digits while the number is still 0: 0.0000000000000001 has 16 decimals and goes to
            // the slow way.
            if (decimals >= 0 && ++decimals > 15)
                return std::nullopt;
        } else if ((c == '.' || c == ',') && decimals < 0) {
            decimals = 0;
        } else {
            break;
        }
    }
    // No digit at all is 0, the same answer as leadingNumber() gives.
    if (!any)
        return 0.0;
    // Both operands are exact, so the one division is rounded once, to the double nearest to the
    // written number. Without a point `decimals` is -1 and the divisor is 1.
    const double v = double(units) / kPowers[qMax(decimals, 0)];
    return negative ? -v : v;
}

// The null value of a field (a null of the type a program holds).
QVariant nullValue(const FieldDef &f)
{
    switch (f.type) {
    case FieldType::Numeric:
        // A number too wide for a double is held as text, so its null is a null text; programs
        // then see one type in the field whether or not it is null.
        return QVariant(f.readsAsDecimalText() ? QMetaType::fromType<QString>() : QMetaType::fromType<double>());
    case FieldType::Integer: return QVariant(QMetaType::fromType<int>());
    case FieldType::Double: return QVariant(QMetaType::fromType<double>());
    case FieldType::Logical: return QVariant(QMetaType::fromType<bool>());
    case FieldType::Date: return QVariant(QDate());
    case FieldType::DateTime: return QVariant(QDateTime());
    case FieldType::MemoBinary: return QVariant(QMetaType::fromType<QByteArray>());
    case FieldType::Character:
    case FieldType::Memo: break;
    }
    return QVariant(QMetaType::fromType<QString>());
}

// Reads "yyyymmdd": "20240315" gives 2024, 3 and 15. One character that is no digit makes the date
// null, which is how the eight blanks of an empty date are read; a day that does not exist gives
// an invalid QDate as well.
QDate dateOfText(QByteArrayView bytes)
{
    if (bytes.size() != 8)
        return {};
    int v[3] = {0, 0, 0};
    const int widths[3] = {4, 2, 2};
    qsizetype at = 0;
    for (int part = 0; part < 3; ++part) {
        for (int k = 0; k < widths[part]; ++k, ++at) {
            const char c = bytes[at];
            if (c < '0' || c > '9')
                return {};
            v[part] = v[part] * 10 + (c - '0');
        }
    }
    return QDate(v[0], v[1], v[2]);
}

// Visual FoxPro's date and time: the Julian day and the milliseconds of it.
QDateTime momentOf(const uchar *p)
{
    const qint32 day = qint32(le32(p));
    const qint64 ms = qint32(le32(p + 4));
    // Day 0 is what encodeField() writes for an empty moment.
    if (day <= 0)
        return {};
    const QDate date = QDate::fromJulianDay(day);
    if (!date.isValid() || ms < 0 || ms > 86'400'000)
        return {};
    // Rounded to the whole second: 35,999,999 ms become 36,000 s, or 10:00:00. The cap keeps the
    // last half second of a day on that day, since 86,400 s would wrap round to midnight of the
    // same date.
    const qint64 seconds = std::min<qint64>((ms + 500) / 1000, 86'399);
    return QDateTime(date, QTime(0, 0).addSecs(int(seconds)));
}

} // namespace

// The version byte does not tell every family apart: create() writes 0x03 for dBASE IV and FoxPro
// tables without memos too, and these are read back as DBase3. A byte that is not listed gives
// nothing, and the file is refused.
std::optional<XbaseFamily> xbaseFamilyOf(quint8 versionByte)
{
    switch (versionByte) {
    case 0x02:
    case 0x03:
    case 0x83:
    case 0xFB: return XbaseFamily::DBase3;
    case 0x43:
    case 0x63:
    case 0x8B:
    case 0xCB: return XbaseFamily::DBase4;
    case 0xF5: return XbaseFamily::FoxPro;
    case 0x30:
    case 0x31:
    case 0x32: return XbaseFamily::VisualFoxPro;
    default: return std::nullopt;
    }
}

// Two special answers: 0 when the header carries no mark, so that the caller takes its default
// page, and -1 for a mark that is not in the table, so that it can refuse the file.
int xbaseCodePageOfMark(quint8 mark)
{
    if (mark == 0)
        return 0;
    for (const MarkEntry &m : kMarks)
        if (m.mark == mark)
            return m.codePage;
    return -1;
}

// The page mark for a new header. 0 stands for a page without a mark of its own; such a table is
// later read with whatever default code page the opener gives.
quint8 xbaseMarkOfCodePage(int codePage)
{
    switch (codePage) {
    case 437: return 0x01;
    case 850: return 0x02;
    case 1252: return 0x03;
    case 852: return 0x64;
    case 866: return 0x65;
    case 865: return 0x66;
    case 1250: return 0xC8;
    case 1251: return 0xC9;
    default: return 0;
    }
}

// ---------------------------------------------------------------- opening

XbaseTable::~XbaseTable()
{
    // Closing the descriptor also ends the lock of a table opened exclusively, which is tied to
    // the open file.
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_memoFd >= 0)
        ::close(m_memoFd);
}

Error XbaseTable::error(int number, const QString &text) const
{
    return makeError(number, text);
}

// 0 as long as no header has been read.
int XbaseTable::codePage() const
{
    return m_codePage ? m_codePage->number() : 0;
}

Result<std::unique_ptr<XbaseTable>> XbaseTable::open(const QString &path, const XbaseOptions &options)
{
    // Owned from the start, so that every early return below closes the descriptors opened so far.
    std::unique_ptr<XbaseTable> t(new XbaseTable);
    t->m_path = path;
    t->m_options = options;
    // Also refuses a folder of that name, which exists but is no file.
    if (!QFileInfo(path).isFile())
        return makeError(errc::FileNotFound, QStringLiteral("Die Tabelle %1 ist nicht vorhanden.").arg(fileName(path)));
    t->m_fd = openFile(path, !options.readOnly);
    if (t->m_fd < 0)
        return makeError(errc::FileAccess,
                         QStringLiteral("Die Tabelle %1 kann nicht geöffnet werden (%2).")
                             .arg(fileName(path), QString::fromLocal8Bit(std::strerror(errno))));
    if (options.exclusive) {
        // A write lock needs a descriptor opened for writing, so the two options exclude each
        // other.
        if (options.readOnly)
            return makeError(errc::FileAccess,
                             QStringLiteral("Die Tabelle %1 kann nur zum Schreiben für sich allein geöffnet werden.")
                                 .arg(fileName(path)));
        // Taken before the header is read, so the count and layout read next cannot be changed by
        // another writer that respects the lock.
        FileLock lock;
        if (!lock.take(t->m_fd, options.lockWaitMs))
            return makeError(errc::Locked, QStringLiteral("Datei '%1' ist im Zugriff.").arg(QDir::toNativeSeparators(path)));
        // the lock stays with the file description until the table is closed
        lock.keep();
        // Later writes look at this and take no lock of their own. A second FileLock on the same
        // descriptor would succeed, and its destructor would then release the lock that is to last
        // until the table is closed.
        t->m_exclusive = true;
    }
    if (Status s = t->readHeader(true); !s)
        return s.error();
    // After the header, since the family and the fields decide whether a memo file is needed and
    // which kind.
    if (Status s = t->openMemo(); !s)
        return s.error();
    return t;
}

// Brings in records that others have appended: only the count is taken over, while a changed
// layout is an error.
Status XbaseTable::refresh()
{
    return readHeader(false);
}

// With `first` the layout is built and checked; without it, the header must still match the known
// layout. In both cases the record count is checked against the file size and taken over last.
Status XbaseTable::readHeader(bool first)
{
    const QString name = fileName(m_path);
    const auto broken = [&](const QString &why) {
        return error(errc::TableCorrupt, QStringLiteral("Die Tabelle %1 ist beschädigt: %2").arg(name, why));
    };
    // the header before the size: an append writes its record before the
    // count, so the size taken afterwards holds every record the count names
    uchar head[32];
    if (fileSize(m_fd) < 32 || !readAt(m_fd, 0, reinterpret_cast<char *>(head), 32))
        return error(errc::NotATable, QStringLiteral("Die Datei %1 ist keine xBase-Tabelle (zu kurz).").arg(name));
    const qint64 size = fileSize(m_fd);
    if (size < 32)
        return error(errc::FileAccess, QStringLiteral("Die Tabelle %1 kann nicht gelesen werden.").arg(name));

    const auto family = xbaseFamilyOf(head[0]);
    if (!family) {
        if (head[0] == 0x04 || head[0] == 0x8C)
            return error(errc::NotATable,
                         QStringLiteral("Die Tabelle %1 ist im Format von dBASE 7 gespeichert, das nicht gelesen "
                                        "wird.")
                             .arg(name));
        return error(errc::NotATable, QStringLiteral("Die Datei %1 ist keine xBase-Tabelle (Kennung 0x%2).")
                                          .arg(name)
                                          .arg(head[0], 2, 16, QLatin1Char('0')));
    }
    // Four bytes without sign, held in 64 bits so that the products with the record length below
    // do not overflow.
    const qint64 count = le32(head + 4);
    const int headerLength = le16(head + 8);
    const int recordLength = le16(head + 10);

    if (!first) {
        // the structure is that of the first reading; only the count moves
        if (head[0] != m_version || headerLength != m_headerLength || recordLength != m_recordLength)
            return broken(QStringLiteral("ihr Aufbau wurde geändert, während sie geöffnet war."));
    } else {
        m_version = head[0];
        m_family = *family;
        // Bit 0x01 is later read by ownIndexFile().
        m_flags = head[28];
        m_mark = head[29];
        const int cp = xbaseCodePageOfMark(m_mark);
        if (cp < 0)
            return error(errc::NotATable,
                         QStringLiteral("Die Tabelle %1 nennt eine unbekannte Codepage (Kennung 0x%2).")
                             .arg(name)
                             .arg(m_mark, 2, 16, QLatin1Char('0')));
        // The default page is asked for only when the header carries no mark.
        m_codePage = CodePage::byNumber(cp == 0 ? m_options.defaultCodePage : cp);
        if (!m_codePage)
            return error(errc::NotATable, QStringLiteral("Die Codepage %1 für die Tabelle %2 ist unbekannt.")
                                              .arg(m_options.defaultCodePage)
                                              .arg(name));
        // 33 bytes are the 32 of the fixed part and one end mark.
        if (headerLength < 33 || headerLength > size)
            return broken(QStringLiteral("die Länge des Tabellenkopfs (%1 Bytes) passt nicht zur Datei.")
                              .arg(headerLength));
        // Refused here because the record length is a divisor in the check of the count.
        if (recordLength < 1)
            return broken(QStringLiteral("die Satzlänge ist 0."));
        m_headerLength = headerLength;
        m_recordLength = recordLength;

        QByteArray header(headerLength, '\0');
        if (!readAt(m_fd, 0, header.data(), headerLength))
            return error(errc::FileAccess, QStringLiteral("Die Tabelle %1 kann nicht gelesen werden.").arg(name));
        const auto *h = reinterpret_cast<const uchar *>(header.constData());

        // A description with its system flag. System fields take up room in the record and so take
        // part in the offsets, but they do not reach the list of fields that callers see.
        struct Raw {
            XbaseField field;
            bool system = false;
        };
        QList<Raw> raw;
        // The descriptions begin after the 32 fixed bytes. In the record, byte 0 is the deletion
        // mark, so the first field starts at offset 1.
        int pos = 32;
        int offset = 1;
        bool ended = false;
        while (pos < headerLength) {
            // Looked for before the test for 32 more bytes, as the end mark is a single byte and
            // may be the last one of the header.
            if (h[pos] == kHeaderEnd) {
                ended = true;
                break;
            }
            // Leaves `ended` false, so a header that stops within a description is reported below.
            if (pos + 32 > headerLength)
                break;
            const uchar *d = h + pos;
            // The name ends at the first zero byte, but may fill all 11 places without one; it
            // must not be read as a C string.
            int nameLength = 0;
            while (nameLength < 11 && d[nameLength] != 0)
                ++nameLength;
            Raw r;
            XbaseField &f = r.field;
            // Stored in lower case; fieldIndex() lowers the name it looks for in the same way.
            f.name = m_codePage->decode(QByteArrayView(reinterpret_cast<const char *>(d), nameLength))
                         .trimmed()
                         .toLower();
            f.type = char(std::toupper(d[11]));
            f.length = d[16];
            f.decimals = d[17];
            // Offsets are summed from the lengths, not taken from the description: fields of 10
            // and 4 bytes start at 1 and 11.
            f.offset = offset;
            // The flag byte is read for Visual FoxPro only; for the other families the flags stay
            // false.
            if (m_family == XbaseFamily::VisualFoxPro) {
                f.nullable = (d[18] & 0x02) != 0;
                f.binary = (d[18] & 0x04) != 0;
                r.system = (d[18] & 0x01) != 0 || f.type == '0';
            }
            if (f.name.isEmpty() && !r.system)
                return broken(QStringLiteral("das %1. Feld hat keinen Namen.").arg(raw.size() + 1));
            // Decoding reads the first or the last byte of a field, which a field of length 0
            // would not have.
            if (f.length == 0)
                return broken(QStringLiteral("das Feld %1 hat die Länge 0.").arg(f.name));
            offset += f.length;
            raw.append(r);
            pos += 32;
        }
        if (!ended)
            return broken(QStringLiteral("das Ende der Feldbeschreibungen fehlt."));
        if (raw.isEmpty())
            return broken(QStringLiteral("sie hat keine Felder."));
        // By now `offset` is 1 plus all field lengths, the shortest record that can hold them. A
        // longer record is accepted; its extra bytes belong to no field.
        if (offset > recordLength)
            return broken(QStringLiteral("die Felder (%1 Bytes) sind länger als der Satz (%2 Bytes).")
                              .arg(offset)
                              .arg(recordLength));

        // Second pass: from here on the fields get their meaning and their bits among the null
        // flags.
        m_fields.clear();
        m_nullBit.clear();
        m_varLengthBit.clear();
        m_nullFlagsOffset = -1;
        m_nullFlagsLength = 0;
        // Next free bit of the null flags. Bits are dealt out in field order, and within a field
        // the length bit comes before the null bit: a nullable V field in first place gets 0 and
        // 1, a nullable C field after it gets 2. The order is part of the file format, so changing
        // it would mix up the flags.
        int bits = 0;
        for (const Raw &r : raw) {
            XbaseField f = r.field;
            if (r.system) {
                if (f.type == '0') {
                    // The hidden field of type '0' holds the flags; its place is remembered before
                    // it is left out of the list.
                    m_nullFlagsOffset = f.offset;
                    m_nullFlagsLength = f.length;
                }
                continue;
            }
            // A name must be unique, since fieldIndex() stops at the first match and a second
            // field could not be reached.
            for (const XbaseField &other : std::as_const(m_fields))
                if (other.name == f.name)
                    return broken(QStringLiteral("das Feld %1 ist zweimal beschrieben.").arg(f.name));
            const auto wrongLength = [&](int expected) {
                return broken(QStringLiteral("das Feld %1 vom Typ %2 hat die Länge %3 statt %4.")
                                  .arg(f.name, QString(QLatin1Char(f.type)))
                                  .arg(f.length)
                                  .arg(expected));
            };
            FieldDef &def = f.def;
            def.name = f.name;
            def.nullable = f.nullable;
            int varBit = -1;
            switch (f.type) {
            case 'C':
                def.type = FieldType::Character;
                def.width = f.length;
                break;
            case 'V':
                // Outside Visual FoxPro this type has no known layout: the field stays in the
                // list, but is neither read nor written.
                if (m_family != XbaseFamily::VisualFoxPro) {
                    f.known = false;
                    break;
                }
                def.type = FieldType::Character;
                def.width = f.length;
                varBit = bits++;
                break;
            case 'Q':
                if (m_family != XbaseFamily::VisualFoxPro) {
                    f.known = false;
                    break;
                }
                def.type = FieldType::MemoBinary;
                varBit = bits++;
                break;
            case 'N':
            case 'F':
                // The point needs a place of its own, so N 5,5 is refused; without decimals even a
                // width of 1 is fine.
                if (f.decimals >= f.length && f.decimals > 0)
                    return broken(QStringLiteral("das Feld %1 hat %2 Nachkommastellen bei der Länge %3.")
                                      .arg(f.name)
                                      .arg(f.decimals)
                                      .arg(f.length));
                def.type = FieldType::Numeric;
                def.width = f.length;
                def.decimals = f.decimals;
                break;
            case 'D':
                if (f.length != 8)
                    return wrongLength(8);
                def.type = FieldType::Date;
                break;
            case 'L':
                if (f.length != 1)
                    return wrongLength(1);
                def.type = FieldType::Logical;
                break;
            case 'I':
                if (f.length != 4)
                    return wrongLength(4);
                def.type = FieldType::Integer;
                break;
            case 'Y':
                if (f.length != 8)
                    return wrongLength(8);
                def.type = FieldType::Numeric;
                def.width = 20;
                // Four decimals, because the stored whole number counts ten-thousandths.
                def.decimals = 4;
                break;
            case 'T':
                if (f.length != 8)
                    return wrongLength(8);
                def.type = FieldType::DateTime;
                break;
            case 'B':
                if (m_family == XbaseFamily::VisualFoxPro) {
                    if (f.length != 8)
                        return wrongLength(8);
                    def.type = FieldType::Double;
                    def.decimals = f.decimals;
                    break;
                }
                // In the other families 'B' is a memo pointer and is checked as one.
                [[fallthrough]];
            case 'M':
            case 'G':
            case 'P':
            case 'W': {
                // Visual FoxPro stores the block number as four binary bytes, the others as ten
                // characters of digits.
                const int expected = m_family == XbaseFamily::VisualFoxPro ? 4 : 10;
                if (f.length != expected)
                    return wrongLength(expected);
                // Only an M field without the binary flag goes through the code page; the contents
                // of G, P, W, B and binary M fields stay bytes as they are.
                def.type = (f.type == 'M' && !f.binary) ? FieldType::Memo : FieldType::MemoBinary;
                break;
            }
            default: f.known = false; break;
            }
            // An unknown field keeps its place and width, so the indexes and offsets of the others
            // stay right. It gets no null bit; decode() answers an invalid value for it and
            // checkedValues() refuses to write it.
            if (!f.known) {
                def.type = FieldType::Character;
                def.width = f.length;
                def.decimals = 0;
                def.nullable = false;
                f.nullable = false;
                varBit = -1;
            }
            // Only texts and numbers have a width in characters; for the rest 0 is given, whatever
            // the record stores.
            if (def.type != FieldType::Character && def.type != FieldType::Numeric)
                def.width = 0;
            const int nullBit = f.nullable ? bits++ : -1;
            // The three lists run in parallel: one index names a field, its null bit and its
            // length bit, with -1 for no bit.
            m_fields.append(f);
            m_nullBit.append(nullBit);
            m_varLengthBit.append(varBit);
        }
        // Nine bits need two bytes of flags. Checked once here, so that writers may set the bits
        // without testing their place again.
        if (bits > 0 && (m_nullFlagsOffset < 0 || m_nullFlagsLength * 8 < bits))
            return broken(QStringLiteral("die Nullwert-Kennzeichen der Felder fehlen."));
    }

    // Whole records are compared, and bytes behind the last one are allowed, such as the end mark:
    // with a header of 97, records of 20 and a size of 158, 61 / 20 gives room for 3 records.
    if (count > (size - m_headerLength) / m_recordLength)
        return error(errc::TableCorrupt,
                     QStringLiteral("Die Tabelle %1 ist unvollständig: der Kopf nennt %2 Sätze, die Datei enthält %3.")
                         .arg(name)
                         .arg(count)
                         .arg((size - m_headerLength) / m_recordLength));
    // Set after every check, so a failed refresh() leaves the former count in force.
    m_count = count;
    return {};
}

Status XbaseTable::openMemo()
{
    // A table without memo fields opens without a memo file, even if one lies beside it.
    bool needed = false;
    for (const XbaseField &f : std::as_const(m_fields))
        if (f.known && isMemoType(f.type, m_family))
            needed = true;
    if (!needed)
        return {};
    const QString name = fileName(m_path);
    const QFileInfo info(m_path);
    // completeBaseName() cuts off the last extension only: "a.b.dbf" looks for "a.b.fpt".
    const QString base = info.dir().filePath(info.completeBaseName());
    const bool fox = m_family == XbaseFamily::FoxPro || m_family == XbaseFamily::VisualFoxPro;
    // The kind usual for the family is tried first, then the other one; the extension found then
    // decides the format below.
    const QStringList extensions = fox ? QStringList{QStringLiteral(".fpt"), QStringLiteral(".dbt")}
                                       : QStringList{QStringLiteral(".dbt"), QStringLiteral(".fpt")};
    for (const QString &ext : extensions) {
        const QString candidate = findExisting(base + ext);
        if (QFileInfo(candidate).isFile()) {
            m_memoPath = candidate;
            break;
        }
    }
    if (m_memoPath.isEmpty())
        return error(errc::MemoFile, QStringLiteral("Die Memodatei der Tabelle %1 fehlt (%2).")
                                         .arg(name, fileName(base + extensions.first().toUpper())));
    const QString memoName = fileName(m_memoPath);
    m_memoFd = openFile(m_memoPath, !m_options.readOnly);
    if (m_memoFd < 0)
        return error(errc::FileAccess, QStringLiteral("Die Memodatei %1 kann nicht geöffnet werden (%2).")
                                           .arg(memoName, QString::fromLocal8Bit(std::strerror(errno))));
    uchar head[32];
    if (fileSize(m_memoFd) < 32 || !readAt(m_memoFd, 0, reinterpret_cast<char *>(head), 32))
        return error(errc::MemoFile, QStringLiteral("Die Memodatei %1 ist beschädigt: ihr Kopf fehlt.").arg(memoName));
    // The extension settles on .fpt; for a .dbt the family decides, with dBASE III having its own
    // form and the others read as dBASE IV.
    if (m_memoPath.endsWith(QLatin1String(".fpt"), Qt::CaseInsensitive)) {
        m_memo = Memo::Fpt;
        // Bytes 6 and 7, highest byte first; in a dBASE IV file the size stands at byte 20, lowest
        // byte first.
        m_memoBlockSize = be16(head + 6);
        if (m_memoBlockSize == 0)
            m_memoBlockSize = 1; // a block size of 0 stands for blocks of one byte
    } else if (m_family == XbaseFamily::DBase3) {
        m_memo = Memo::Dbt3;
        // A dBASE III memo file is not asked for its block size.
        m_memoBlockSize = kDbtBlockSize;
    } else {
        m_memo = Memo::Dbt4;
        m_memoBlockSize = le16(head + 20);
        if (m_memoBlockSize == 0)
            m_memoBlockSize = kDbtBlockSize;
    }
    return {};
}

// ---------------------------------------------------------------- reading

int XbaseTable::fieldIndex(const QString &name) const
{
    // Names are compared without surrounding blanks and regardless of case; -1 when there is no
    // such field.
    const QString n = name.trimmed().toLower();
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name == n)
            return int(i);
    return -1;
}

// In the order of m_fields, so that an index into this list, as a key expression returns it, is
// also the index decode() takes.
QList<FieldDef> XbaseTable::fieldDefs() const
{
    QList<FieldDef> out;
    for (const XbaseField &f : m_fields)
        out.append(f.def);
    return out;
}

// The index file that would no longer match the table after an append or a clearing, or an empty
// text when there is none. append() and empty() refuse their work when it names a file.
QString XbaseTable::ownIndexFile() const
{
    const QFileInfo info(m_path);
    const QString base = info.dir().filePath(info.completeBaseName());
    // the folder is searched again only when a file came or went in it since
    // the last search (its modification time): an append after an append
    // does not list the folder
    struct stat ordner {};
    const bool gelesen = ::stat(QFile::encodeName(info.absolutePath()).constData(), &ordner) == 0;
    // Seconds and nanoseconds in one number, so that two changes within the same second are told
    // apart where the filesystem records them; -1 when the folder cannot be asked, which forces a
    // search every time.
    const qint64 ordnerZeit = gelesen ? qint64(ordner.st_mtim.tv_sec) * 1000000000 + ordner.st_mtim.tv_nsec : -1;
    if (!m_indexSearched || !gelesen || ordnerZeit != m_indexFolderTime) {
        m_indexBeside.clear();
        // The first kind that exists is enough, since one index is reason to refuse.
        for (const char *ext : {".cdx", ".mdx", ".idx", ".ntx", ".ndx"}) {
            const QString candidate = findExisting(base + QLatin1String(ext));
            if (QFileInfo(candidate).isFile()) {
                m_indexBeside = candidate;
                break;
            }
        }
        m_indexSearched = true;
        m_indexFolderTime = ordnerZeit;
    }
    if (!m_indexBeside.isEmpty())
        return m_indexBeside;
    // The header says that an index belongs to the table although none was found beside it. The
    // expected name is returned, so the writers refuse in this case too.
    if (m_flags & 0x01) {
        const bool fox = m_family == XbaseFamily::FoxPro || m_family == XbaseFamily::VisualFoxPro
                         || m_family == XbaseFamily::DBase3;
        return base + (fox ? QStringLiteral(".CDX") : QStringLiteral(".MDX"));
    }
    return {};
}

// The raw bytes of one record, with the deletion mark in byte 0. Records count from 1, and the
// limit is the count last read, not what the file may hold by now.
Result<QByteArray> XbaseTable::recordBytes(qint64 recno) const
{
    if (recno < 1 || recno > m_count)
        return error(errc::RecordOutOfRange, QStringLiteral("Die Tabelle %1 hat keinen Satz %2 (sie hat %3 Sätze).")
                                                 .arg(fileName(m_path))
                                                 .arg(recno)
                                                 .arg(m_count));
    QByteArray bytes(m_recordLength, '\0');
    // With a header of 97 bytes and records of 20, record 3 starts at 97 + 2 * 20 = 137. The read
    // fails when the file has become shorter since the count was read.
    if (!readAt(m_fd, m_headerLength + (recno - 1) * m_recordLength, bytes.data(), m_recordLength))
        return error(errc::TableCorrupt, QStringLiteral("Die Tabelle %1 ist unvollständig: der Satz %2 fehlt.")
                                             .arg(fileName(m_path))
                                             .arg(recno));
    return bytes;
}

// The contents of the memo that starts at `block`. Each length and offset is checked against the
// present size of the file, so a damaged pointer leads to an error and not to a read past the end.
Result<QByteArray> XbaseTable::readMemo(quint32 block) const
{
    // Block 0 is the pointer of an empty memo; encodeField() writes no memo for empty data.
    if (block == 0)
        return QByteArray();
    const QString memoName = fileName(m_memoPath);
    const qint64 size = fileSize(m_memoFd);
    const qint64 offset = qint64(block) * m_memoBlockSize;
    const auto past = [&]() {
        return error(errc::MemoFile, QStringLiteral("Der Memo-Verweis %1 der Tabelle %2 zeigt hinter das Ende der "
                                                    "Memodatei %3.")
                                         .arg(block)
                                         .arg(fileName(m_path), memoName));
    };
    if (size < 0 || offset >= size)
        return past();
    if (m_memo == Memo::Fpt || m_memo == Memo::Dbt4) {
        // The head of the file takes 512 bytes in an .fpt and one block in a dBASE IV file; a
        // pointer into it cannot belong to a memo.
        const qint64 firstData = m_memo == Memo::Fpt ? kMemoHeader : m_memoBlockSize;
        if (offset < firstData)
            return error(errc::MemoFile,
                         QStringLiteral("Der Memo-Verweis %1 der Tabelle %2 zeigt in den Kopf der Memodatei %3.")
                             .arg(block)
                             .arg(fileName(m_path), memoName));
        if (offset + 8 > size)
            return past();
        // the block's head and, with the same read, the start of its data
        // (all of a short memo)
        char first[256];
        // Eight bytes of block head and up to 248 of data come with the first read, less when the
        // file ends earlier.
        const qint64 had = std::min<qint64>(sizeof first, size - offset);
        if (!readAt(m_memoFd, offset, first, had))
            return past();
        const auto *head = reinterpret_cast<const uchar *>(first);
        qint64 start = offset + 8;
        qint64 length;
        if (m_memo == Memo::Fpt) {
            // In an .fpt the length counts the data alone.
            length = be32(head + 4);
        } else if (head[0] == 0xFF && head[1] == 0xFF && head[2] == 0x08 && head[3] == 0x00) {
            length = qint64(le32(head + 4)) - 8; // the length counts the eight bytes of the block head
            if (length < 0)
                length = 0;
        } else {
            start = offset; // a dBASE III memo in a dBASE IV table
            // A negative length sends the memo to the search for the end mark below.
            length = -1;
        }
        if (length >= 0) {
            // Tested before the buffer is allocated, so a damaged length cannot ask for more
            // memory than the file has bytes.
            if (length > size - start)
                return past();
            // For a memo of 300 bytes with 256 read, 248 are copied from the first read and the
            // other 52 are fetched by the second.
            const qint64 inFirst = std::min<qint64>(length, had - 8);
            QByteArray data(length, Qt::Uninitialized);
            std::memcpy(data.data(), first + 8, size_t(inFirst));
            if (inFirst < length && !readAt(m_memoFd, start + inFirst, data.data() + inFirst, length - inFirst))
                return past();
            return data;
        }
    }
    // dBASE III: the text runs to the first end mark (or to the end of the file)
    QByteArray data;
    qint64 at = offset;
    char chunk[512];
    // The end mark may lie in any chunk, so the text grows chunk by chunk until one holds the
    // mark; the mark itself is not part of the text.
    while (at < size) {
        const qint64 n = std::min<qint64>(sizeof chunk, size - at);
        if (!readAt(m_memoFd, at, chunk, n))
            return past();
        const void *end = std::memchr(chunk, kEndOfFile, size_t(n));
        if (end) {
            data.append(chunk, static_cast<const char *>(end) - chunk);
            return data;
        }
        data.append(chunk, n);
        at += n;
    }
    return data;
}

// Turns the bytes of one field into a value. `record` must be the whole record from its deletion
// mark on, because the offsets count from there and the null flags lie elsewhere in it. `trimmed`
// concerns C and V fields only.
Result<QVariant> XbaseTable::decode(QByteArrayView record, int index, bool trimmed) const
{
    const XbaseField &f = m_fields[index];
    if (!f.known)
        return QVariant();
    if (f.offset + f.length > record.size())
        return error(errc::TableCorrupt, QStringLiteral("Die Tabelle %1 ist beschädigt: das Feld %2 liegt hinter dem Satz.")
                                             .arg(fileName(m_path), f.name));
    // Bit n lies in byte n / 8 at place n % 8: bit 10 is the third bit of the second byte. A field
    // without a bit (-1) and a place outside the flags read as not set.
    const auto bit = [&](int n) {
        if (n < 0 || m_nullFlagsOffset < 0 || n / 8 >= m_nullFlagsLength
            || m_nullFlagsOffset + n / 8 >= record.size())
            return false;
        return (uchar(record[m_nullFlagsOffset + n / 8]) >> (n % 8) & 1) != 0;
    };
    // Asked first, since the bytes of a null field are mere filling.
    if (f.nullable && bit(m_nullBit[index]))
        return nullValue(f.def);
    const QByteArrayView bytes(record.constData() + f.offset, f.length);
    const auto *u = reinterpret_cast<const uchar *>(bytes.data());
    switch (f.type) {
    case 'C':
    case 'V': {
        qsizetype length = bytes.size();
        // A set bit says that the last byte of the field holds the length: in a V field of 10
        // bytes, a last byte of 4 leaves four characters. The minimum keeps a damaged length
        // within the 9 bytes before it. Without the bit all bytes are text.
        if (f.type == 'V' && bit(m_varLengthBit[index]))
            length = std::min<qsizetype>(u[bytes.size() - 1], bytes.size() - 1);
        if (trimmed) {
            // every code page reads the blank as the blank, no other byte as it
            while (length > 0 && u[length - 1] == ' ')
                --length;
            return QVariant(m_codePage->decode(bytes.first(length)));
        }
        // Padded after decoding, so that a shorter V text also comes out in the full width of its
        // field.
        return QVariant(padText(m_codePage->decode(bytes.first(length)), f.length));
    }
    case 'Q': {
        qsizetype length = bytes.size();
        // The same rule for the length as for V, but the bytes are not decoded and no blanks are
        // added.
        if (bit(m_varLengthBit[index]))
            length = std::min<qsizetype>(u[bytes.size() - 1], bytes.size() - 1);
        return QVariant(bytes.first(length).toByteArray());
    }
    case 'N':
    case 'F': {
        // The quick way for numbers held as doubles; one of more than 15 digits or decimals falls
        // through to the text below.
        if (!f.def.readsAsDecimalText())
            if (const auto d = shortNumber(bytes))
                return QVariant(*d);
        const QString number = leadingNumber(bytes);
        // Rounding also fills up the decimals: "12.5" in a field with 2 decimals becomes "12.50",
        // so equal numbers have equal texts.
        if (f.def.readsAsDecimalText())
            return QVariant(roundDecimal(number, f.decimals));
        return QVariant(number.toDouble());
    }
    case 'D': return QVariant(dateOfText(bytes));
    // Whatever else stands there, a blank or '?' for instance, reads as false.
    case 'L': return QVariant(bytes[0] == 'T' || bytes[0] == 't' || bytes[0] == 'Y' || bytes[0] == 'y');
    case 'I': return QVariant(int(qint32(le32(u))));
    case 'Y': {
        const qint64 v = qint64(quint64(le32(u)) | (quint64(le32(u + 4)) << 32));
        const bool negative = v < 0;
        // The magnitude is taken without sign, because the smallest 64-bit number has no positive
        // counterpart. A stored -12345 gives 12345, split into 1 and 2345, and so "-1.2345"; the
        // zero fill keeps 10005 from reading as "1.5".
        const quint64 a = negative ? quint64(0) - quint64(v) : quint64(v);
        return QVariant(QStringLiteral("%1%2.%3")
                            .arg(negative ? QStringLiteral("-") : QString())
                            .arg(a / 10000)
                            .arg(a % 10000, 4, 10, QLatin1Char('0')));
    }
    case 'T': {
        // Eight blanks are an empty moment as well; read as numbers they would give a day far in
        // the future.
        if (bytes.count(' ') == bytes.size())
            return QVariant(QDateTime());
        return QVariant(momentOf(u));
    }
    case 'B':
        if (m_family == XbaseFamily::VisualFoxPro) {
            double d;
            const quint64 bits = quint64(le32(u)) | (quint64(le32(u + 4)) << 32);
            std::memcpy(&d, &bits, sizeof d);
            // Infinity and not-a-number become 0, so that callers get a finite number from every
            // field.
            return QVariant(std::isfinite(d) ? d : 0.0);
        }
        [[fallthrough]];
    // Reached by M, G, P and W, and by B outside Visual FoxPro.
    default: { // memo pointers
        quint32 block = 0;
        if (f.length == 4) {
            block = le32(u);
        } else {
            // Set by the first digit: blanks before it are skipped, anything but a digit after it
            // ends the number. A field without digits leaves block 0, the empty memo.
            bool any = false;
            for (char c : bytes) {
                if (c >= '0' && c <= '9') {
                    // The limit comes to 429,496,728: ten times that plus 9 still fits 32 bits, so
                    // the step below cannot overflow.
                    if (block > (std::numeric_limits<quint32>::max() - 9) / 10)
                        return error(errc::MemoFile, QStringLiteral("Der Memo-Verweis im Feld %1 der Tabelle %2 ist "
                                                                    "zu groß.")
                                                         .arg(f.name, fileName(m_path)));
                    block = block * 10 + quint32(c - '0');
                    any = true;
                } else if (c != ' ' && c != '\0' && any) {
                    break;
                }
            }
        }
        auto memo = readMemo(block);
        if (!memo)
            return memo.error();
        if (f.def.type == FieldType::Memo)
            return QVariant(m_codePage->decode(*memo));
        return QVariant(*memo);
    }
    }
}

// Decodes every field of one record, memos included. One field that cannot be read fails the whole
// record, so a caller does not get a record with gaps.
Result<XbaseRecord> XbaseTable::read(qint64 recno) const
{
    auto bytes = recordBytes(recno);
    if (!bytes)
        return bytes.error();
    XbaseRecord r;
    r.recno = recno;
    r.deleted = bytes->at(0) == '*';
    r.values.reserve(m_fields.size());
    for (int i = 0; i < m_fields.size(); ++i) {
        auto v = decode(*bytes, i);
        if (!v)
            return v.error();
        r.values.append(*v);
    }
    return r;
}

Result<QVariant> XbaseTable::value(qint64 recno, int field) const
{
    if (field < 0 || field >= m_fields.size())
        return error(errc::FieldNotFound, QStringLiteral("Die Tabelle %1 hat kein Feld %2.").arg(fileName(m_path)).arg(field));
    // The whole record is read for the one field, as its null flag may stand at the other end;
    // only this field is decoded, so the memos of other fields are not fetched.
    auto bytes = recordBytes(recno);
    if (!bytes)
        return bytes.error();
    return decode(*bytes, field);
}

Status XbaseTable::scan(const std::function<Status(const XbaseRecord &)> &each, const XbaseScanOptions &options) const
{
    // a block of records a read, some 64 KiB
    const qint64 perBlock = qMax<qint64>(1, (qint64(64) << 10) / qMax(m_recordLength, 1));
    QByteArray block;
    // One record object serves the whole scan and is overwritten by the next record; a callback
    // that wants to keep it has to copy it.
    XbaseRecord r;
    r.values.resize(m_fields.size());
    // Runs up to the count last read; records appended by others since then appear after a
    // refresh().
    for (qint64 first = 1; first <= m_count; first += perBlock) {
        // The last block is cut to the records left: with 700 records and 327 a block, the third
        // one takes 46.
        const qint64 n = std::min(perBlock, m_count - first + 1);
        block.resize(qsizetype(n * m_recordLength));
        // a block the file does not hold whole: record by record, the first missing one named
        const bool whole = readAt(m_fd, m_headerLength + (first - 1) * m_recordLength, block.data(), block.size());
        for (qint64 k = 0; k < n; ++k) {
            // Owns the bytes that `record` points to when a record is read alone, so it has to
            // live until the callback is done.
            QByteArray single;
            QByteArrayView record;
            if (whole) {
                record = QByteArrayView(block.constData() + k * m_recordLength, m_recordLength);
            } else {
                auto bytes = recordBytes(first + k);
                if (!bytes)
                    return bytes.error();
                single = std::move(*bytes);
                record = single;
            }
            r.recno = first + k;
            r.deleted = record[0] == '*';
            // Left out before decoding, which saves the reading of memos that nobody gets to see.
            if (r.deleted && options.skipDeleted)
                continue;
            for (int i = 0; i < m_fields.size(); ++i) {
                auto v = decode(record, i, options.trimTexts);
                if (!v)
                    return v.error();
                r.values[i] = std::move(*v);
            }
            // A failure from the callback ends the scan and is handed on as it is, so a caller can
            // also use it to stop early.
            if (const Status s = each(r); !s)
                return s;
        }
    }
    return Status();
}

Result<QList<XbaseRecord>> XbaseTable::readAll() const
{
    QList<XbaseRecord> out;
    out.reserve(m_count);
    if (const Status s = scan([&](const XbaseRecord &r) {
            // Appending copies the record that scan() will overwrite.
            out.append(r);
            return Status();
        });
        !s)
        return s.error();
    return out;
}

Result<XbaseOrder> XbaseTable::order(const QString &keyExpression, bool withDeleted) const
{
    // Builds a sorted list of keys in memory from the records as they stand now; later writes do
    // not change it. A faulty expression is reported with the name of the table before any record
    // is read.
    auto expression = KeyExpression::parse(keyExpression, fieldDefs());
    if (!expression)
        return error(expression.error().number,
                     QStringLiteral("Die Ordnung %1 der Tabelle %2 ist fehlerhaft: %3")
                         .arg(keyExpression, fileName(m_path), expression.error().text));
    XbaseOrder order;
    order.m_expression = *expression;
    // Only the fields that the expression uses are decoded; the others stay invalid in `row`,
    // which the evaluation does not look at.
    const QList<int> used = expression->fields();
    order.m_entries.reserve(size_t(m_count));
    QList<QVariant> row(m_fields.size());
    for (qint64 recno = 1; recno <= m_count; ++recno) {
        auto bytes = recordBytes(recno);
        if (!bytes)
            return bytes.error();
        if (!withDeleted && bytes->at(0) == '*')
            continue;
        for (int i : used) {
            auto v = decode(*bytes, i);
            if (!v)
                return v.error();
            row[i] = *v;
        }
        order.m_entries.push_back({expression->evaluate(row), recno});
    }
    // A stable sort, fed in record order: records with equal keys stay in the order of their
    // numbers, and a search finds the lowest one first.
    std::stable_sort(order.m_entries.begin(), order.m_entries.end(),
                     [&](const XbaseOrder::Entry &a, const XbaseOrder::Entry &b) {
                         return order.compareKeys(a.key, b.key) < 0;
                     });
    return order;
}

// ---------------------------------------------------------------- orders

int XbaseOrder::compareKeys(const QVariant &a, const QVariant &b) const
{
    // The one comparison for sorting and searching alike; both must use it, or the bisection would
    // look in the wrong place. As soon as one side is a text, both are compared as texts.
    const int ta = a.typeId();
    if (ta == QMetaType::QString || b.typeId() == QMetaType::QString)
        return compareCodePoints(a.toString(), b.toString());
    if (ta == QMetaType::QDate || ta == QMetaType::QDateTime) {
        // A date counts as the start of its day, so that dates and moments can be compared with
        // one another.
        const QDateTime x = ta == QMetaType::QDate ? a.toDate().startOfDay() : a.toDateTime();
        const QDateTime y = b.typeId() == QMetaType::QDate ? b.toDate().startOfDay() : b.toDateTime();
        // An empty date sorts before every valid one, and two empty ones are equal: the difference
        // is -1, 0 or 1.
        if (!x.isValid() || !y.isValid())
            return int(x.isValid()) - int(y.isValid());
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (ta == QMetaType::Bool)
        return int(a.toBool()) - int(b.toBool());
    const double x = a.toDouble();
    const double y = b.toDouble();
    return x < y ? -1 : (y < x ? 1 : 0);
}

// The first entry whose key is not less than `value`, or size() when all are less.
qsizetype XbaseOrder::lowerBound(const QVariant &value) const
{
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), value,
                                     [&](const Entry &e, const QVariant &v) { return compareKeys(e.key, v) < 0; });
    return qsizetype(it - m_entries.begin());
}

// The index of the first matching entry, not its record number; -1 when there is none.
qsizetype XbaseOrder::find(const QVariant &value, SeekMode mode) const
{
    if (m_expression.isText()) {
        // An exact search ignores trailing blanks on both sides, as keys come padded to the width
        // of their fields. For a prefix search the blanks in the value count.
        const QString wanted = mode == SeekMode::Exact ? trimRight(value.toString()) : value.toString();
        for (qsizetype i = lowerBound(wanted); i < size(); ++i) {
            const QString k = m_entries[size_t(i)].key.toString();
            // Keys that begin with the wanted text stand together in the sorted list, so the first
            // one that does not ends the search.
            if (!k.startsWith(wanted))
                return -1;
            // In an exact search, longer keys are passed over until one is equal after trimming:
            // "AB" matches "AB  " but not "ABC ".
            if (mode == SeekMode::Prefix || trimRight(k) == wanted)
                return i;
        }
        return -1;
    }
    const qsizetype i = lowerBound(value);
    if (i < size() && compareKeys(m_entries[size_t(i)].key, value) == 0)
        return i;
    return -1;
}

// ---------------------------------------------------------------- writing

Status XbaseTable::checkWritable() const
{
    // Asked first by every method that changes the table, before any value is checked or any file
    // touched.
    if (m_options.readOnly)
        return error(errc::ReadOnly, QStringLiteral("Die Tabelle %1 ist nur zum Lesen geöffnet.").arg(fileName(m_path)));
    return {};
}

// Resolves names to field indexes and brings each value into the form of its field. The first
// unknown name or unsuitable value ends it, before anything has been written.
Result<QList<std::pair<int, QVariant>>> XbaseTable::checkedValues(const RowValues &values) const
{
    QList<std::pair<int, QVariant>> out;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const int i = fieldIndex(it.key());
        if (i < 0)
            return error(errc::FieldNotFound,
                         QStringLiteral("Die Tabelle %1 hat kein Feld %2.").arg(fileName(m_path), it.key()));
        if (!m_fields[i].known)
            return error(errc::DataType, QStringLiteral("Das Feld %1 der Tabelle %2 hat den Typ %3, der nicht "
                                                        "geschrieben wird.")
                                             .arg(m_fields[i].name, fileName(m_path), QString(QLatin1Char(m_fields[i].type))));
        auto v = normalized(m_fields[i].def, it.value());
        if (!v)
            return error(v.error().number, QStringLiteral("%1 (Tabelle %2)").arg(v.error().text, fileName(m_path)));
        out.append({i, *v});
    }
    // Sorted by field index, which is also the order in the record, whatever order the caller
    // named the values in.
    std::sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return out;
}

// Gives exactly the bytes a field takes in the record. For a memo field it has a side effect: the
// contents are written to the memo file here and the bytes are the new pointer. `isNull` and
// `shorter` tell the caller which flag bits to set. An empty date or moment is written as empty,
// not flagged as null; decode() gives the same null date for both.
Result<QByteArray> XbaseTable::encodeField(int index, const QVariant &value, bool *isNull, bool *shorter)
{
    const XbaseField &f = m_fields[index];
    *shorter = false;
    *isNull = f.nullable && (!value.isValid() || value.isNull()) && value.typeId() != QMetaType::QDate
              && value.typeId() != QMetaType::QDateTime;
    // These types store raw numbers, so their filling is zeros; the ones kept as characters are
    // filled with blanks.
    const bool binaryType = f.type == 'I' || f.type == 'Y' || f.type == 'T'
                            || (f.type == 'B' && m_family == XbaseFamily::VisualFoxPro)
                            || (f.length == 4 && isMemoType(f.type, m_family));
    if (*isNull)
        return QByteArray(f.length, binaryType ? '\0' : ' ');
    const auto text = [&](const QString &s) -> Result<QByteArray> {
        // A character that the code page lacks is an error, unless the options allow it to be
        // replaced.
        bool lossless = true;
        QByteArray b = m_codePage->encode(s, &lossless);
        if (!lossless && !m_options.replaceUnmappable)
            return error(errc::DataType, QStringLiteral("Der Text des Feldes %1 enthält ein Zeichen, das die Codepage "
                                                        "%2 der Tabelle %3 nicht darstellen kann.")
                                             .arg(f.name)
                                             .arg(codePage())
                                             .arg(fileName(m_path)));
        return b;
    };
    // Blanks to begin with: an empty date and the unused places of a pointer written in digits
    // stay as they are here.
    QByteArray out(f.length, ' ');
    switch (f.type) {
    case 'C':
    case 'V':
    case 'Q': {
        QByteArray b;
        if (f.def.type == FieldType::MemoBinary) {
            b = value.toByteArray();
        } else {
            auto t = text(value.toString());
            if (!t)
                return t.error();
            b = *t;
        }
        if (f.type == 'C') {
            // A C field cuts what is too long, while V and Q below refuse it.
            if (b.size() > f.length)
                b.truncate(f.length);
            std::memcpy(out.data(), b.constData(), size_t(b.size()));
            if (f.def.type == FieldType::MemoBinary)
                std::fill(out.begin() + b.size(), out.end(), '\0');
            return out;
        }
        // varying length: the length stands in the last byte when shorter
        if (f.def.type == FieldType::Character)
            b = b.left(qsizetype(trimRight(m_codePage->decode(b)).size()));
        if (b.size() > f.length)
            return error(errc::DataType, QStringLiteral("Der Wert des Feldes %1 ist länger als %2 Bytes.").arg(f.name).arg(f.length));
        out.fill('\0');
        std::memcpy(out.data(), b.constData(), size_t(b.size()));
        // A text of 4 bytes in a V field of 10 puts 4 into the last byte and reports `shorter`.
        // One that fills the field needs that byte for itself, and the missing bit tells the
        // reader so.
        if (b.size() < f.length) {
            out[f.length - 1] = char(b.size());
            *shorter = true;
        }
        return out;
    }
    case 'N':
    case 'F': {
        // Already right-aligned in the full width; a number that does not fit is an error and is
        // not cut.
        const auto t = numberText(value, f.length, f.decimals);
        if (!t)
            return error(errc::NumericOverflow, QStringLiteral("Die Zahl %1 ist zu groß für das Feld %2 der Tabelle %3.")
                                                    .arg(value.toString(), f.name, fileName(m_path)));
        return *t;
    }
    case 'D': {
        const QDate d = value.toDate();
        if (d.isValid())
            return xDtos(d).toLatin1();
        // The eight blanks of an empty date.
        return out;
    }
    case 'L': out[0] = value.toBool() ? 'T' : 'F'; return out;
    case 'I': putLe32(out.data(), quint32(qint32(value.toInt()))); return out;
    case 'Y': {
        // Goes through the decimal text and not through a double, so no digit is lost: 12.5
        // becomes "12.5000", and without its point 125000, the stored count of ten-thousandths.
        const QString dec = roundDecimal(decimalText(value).value_or(QStringLiteral("0")), 4);
        QString digits = dec;
        const bool negative = digits.startsWith(u'-');
        if (negative)
            digits.remove(0, 1);
        digits.remove(u'.');
        bool ok = false;
        // Fails when the digits exceed 64 bits, which is how an amount too large for the field is
        // noticed.
        const qint64 magnitude = digits.toLongLong(&ok);
        if (!ok)
            return error(errc::NumericOverflow, QStringLiteral("Der Betrag %1 ist zu groß für das Feld %2.").arg(dec, f.name));
        const quint64 v = quint64(negative ? -magnitude : magnitude);
        putLe32(out.data(), quint32(v & 0xFFFFFFFFu));
        putLe32(out.data() + 4, quint32(v >> 32));
        return out;
    }
    case 'T': {
        const QDateTime t = value.toDateTime();
        // All zeros stand for the empty moment; momentOf() reads day 0 as such.
        out.fill('\0');
        if (t.isValid()) {
            putLe32(out.data(), quint32(t.date().toJulianDay()));
            putLe32(out.data() + 4, quint32(t.time().msecsSinceStartOfDay()));
        }
        return out;
    }
    case 'B':
        if (m_family == XbaseFamily::VisualFoxPro) {
            const double d = value.toDouble();
            quint64 bits;
            // Copied bit by bit into a whole number, so that the two halves can be written lowest
            // byte first on any machine.
            std::memcpy(&bits, &d, sizeof d);
            putLe32(out.data(), quint32(bits & 0xFFFFFFFFu));
            putLe32(out.data() + 4, quint32(bits >> 32));
            return out;
        }
        [[fallthrough]];
    default: { // memos
        QByteArray data;
        if (f.def.type == FieldType::Memo) {
            auto t = text(value.toString());
            if (!t)
                return t.error();
            data = *t;
        } else {
            data = value.toByteArray();
        }
        quint32 block = 0;
        // Empty contents take no room in the memo file; the pointer stays 0.
        if (!data.isEmpty()) {
            // The flag for text is set for every M field, binary ones included; it ends up in the
            // block head of an .fpt.
            auto b = writeMemo(data, f.type == 'M');
            if (!b)
                return b.error();
            block = *b;
        }
        if (f.length == 4) {
            out.fill('\0');
            putLe32(out.data(), block);
        } else if (block != 0) {
            // Right-aligned digits. Ten places are enough, as the largest 32-bit number,
            // 4294967295, has ten digits; for block 0 the field stays blank.
            const QByteArray n = QByteArray::number(block);
            std::memcpy(out.data() + (f.length - n.size()), n.constData(), size_t(n.size()));
        }
        return out;
    }
    }
}

// Adds a memo at the end of the memo file and returns its first block. Existing memos are not
// overwritten, so a record still pointing at the old text stays readable until its pointer is
// changed; the old blocks are not used again.
Result<quint32> XbaseTable::writeMemo(const QByteArray &data, bool text)
{
    const QString memoName = fileName(m_memoPath);
    const auto failed = [&]() {
        return error(errc::FileAccess, QStringLiteral("Die Memodatei %1 kann nicht geschrieben werden.").arg(memoName));
    };
    // The memo file has a lock of its own, held for this one memo. The number of the next free
    // block must be read under it, or two writers would take the same block.
    FileLock lock;
    if (!lock.take(m_memoFd, m_options.lockWaitMs))
        return error(errc::Locked, QStringLiteral("Die Memodatei %1 ist an einem anderen Arbeitsplatz gesperrt.").arg(memoName));
    uchar head[4];
    if (!readAt(m_memoFd, 0, reinterpret_cast<char *>(head), 4))
        return failed();
    quint32 next = m_memo == Memo::Fpt ? be32(head) : le32(head);
    const qint64 size = fileSize(m_memoFd);
    const qint64 bs = m_memoBlockSize;
    // The first block behind the head: 512 bytes in blocks of 64 give (512 + 63) / 64 = 8; in a
    // .dbt it is block 1.
    const qint64 firstBlock = m_memo == Memo::Fpt ? (kMemoHeader + bs - 1) / bs : 1;
    // never inside what the file holds: a pointer short of its end counts from its end
    const qint64 end = std::max<qint64>(firstBlock, (size + bs - 1) / bs);
    if (qint64(next) < end)
        next = quint32(std::min<qint64>(end, std::numeric_limits<quint32>::max()));
    QByteArray block;
    switch (m_memo) {
    case Memo::Fpt:
        block.resize(8);
        // The head of an .fpt block: the kind (1 for text, 0 otherwise) and the length of the data
        // without these eight bytes.
        putBe32(block.data(), text ? 1u : 0u);
        putBe32(block.data() + 4, quint32(data.size()));
        block.append(data);
        break;
    case Memo::Dbt4:
        block.resize(8);
        block[0] = char(0xFF);
        block[1] = char(0xFF);
        block[2] = 0x08;
        block[3] = 0x00;
        // Here the length includes the block head: 100 bytes of data are written as 108, and
        // readMemo() takes the 8 off again.
        putLe32(block.data() + 4, quint32(data.size() + 8));
        block.append(data);
        break;
    case Memo::Dbt3:
    case Memo::None:
        // No length is stored in this form, so end marks close the text; readMemo() stops at the
        // first one.
        block = data;
        block.append(char(kEndOfFile));
        block.append(char(kEndOfFile));
        break;
    }
    // Filled up to whole blocks, so that the next memo starts on a block border: 70 bytes and
    // their head make 78, which take two blocks of 64, or 128 bytes.
    const qint64 blocks = (block.size() + bs - 1) / bs;
    block.resize(blocks * bs, '\0');
    // The number of the next free block has to fit the four bytes of the head.
    if (qint64(next) + blocks > std::numeric_limits<quint32>::max())
        return error(errc::FileAccess, QStringLiteral("Die Memodatei %1 ist voll.").arg(memoName));
    // The data goes before the number of the next free block. If the work stops in between, the
    // head points short of the end of the file, which the next call evens out.
    if (!writeAt(m_memoFd, qint64(next) * bs, block.constData(), block.size())) {
        // Cuts off what was partly written, so the file keeps its former length.
        while (::ftruncate(m_memoFd, off_t(size)) < 0 && errno == EINTR) {
        }
        return failed();
    }
    char newNext[4];
    if (m_memo == Memo::Fpt)
        putBe32(newNext, quint32(next + blocks));
    else
        putLe32(newNext, quint32(next + blocks));
    if (!writeAt(m_memoFd, 0, newNext, 4))
        return failed();
    return next;
}

// Changes the named fields of a record and leaves the bytes of the others alone. Everything that
// can be refused is checked before the table is locked, and the lock is held only for the writing
// itself.
Status XbaseTable::write(qint64 recno, const RowValues &values)
{
    if (Status s = checkWritable(); !s)
        return s;
    auto checked = checkedValues(values);
    if (!checked)
        return checked.error();
    const QString name = fileName(m_path);
    if (recno < 1 || recno > m_count)
        return error(errc::RecordOutOfRange, QStringLiteral("Die Tabelle %1 hat keinen Satz %2.").arg(name).arg(recno));
    // memos first: a record never points at a memo not yet written
    QList<std::pair<int, QByteArray>> bytes;
    QList<std::pair<int, bool>> nulls;
    for (const auto &[i, v] : *checked) {
        bool isNull = false;
        bool shorter = false;
        auto b = encodeField(i, v, &isNull, &shorter);
        if (!b)
            return b.error();
        // Collected first and written after the last field has been encoded, so a value that does
        // not fit leaves the record unchanged.
        bytes.append({i, *b});
        // Noted for false as well: a field that was null and now gets a value needs its bit
        // cleared.
        if (m_nullBit[i] >= 0)
            nulls.append({m_nullBit[i], isNull});
        if (m_varLengthBit[i] >= 0)
            nulls.append({m_varLengthBit[i], shorter});
    }
    FileLock lock;
    if (!m_exclusive && !lock.take(m_fd, m_options.lockWaitMs))
        return error(errc::Locked, QStringLiteral("Die Tabelle %1 ist an einem anderen Arbeitsplatz gesperrt.").arg(name));
    const qint64 start = m_headerLength + (recno - 1) * m_recordLength;
    // Each field is written at its own place instead of the whole record, so changes that others
    // made to the remaining fields meanwhile are kept.
    for (const auto &[i, b] : bytes)
        if (!writeAt(m_fd, start + m_fields[i].offset, b.constData(), b.size()))
            return error(errc::FileAccess, QStringLiteral("Die Tabelle %1 kann nicht geschrieben werden.").arg(name));
    if (!nulls.isEmpty()) {
        // One byte of flags serves up to eight bits of several fields. It is therefore read under
        // the lock, changed in the bits concerned only, and written back.
        QByteArray flags(m_nullFlagsLength, '\0');
        if (!readAt(m_fd, start + m_nullFlagsOffset, flags.data(), m_nullFlagsLength))
            return error(errc::FileAccess, QStringLiteral("Die Tabelle %1 kann nicht gelesen werden.").arg(name));
        for (const auto &[bit, on] : nulls) {
            if (on)
                flags[bit / 8] = char(uchar(flags[bit / 8]) | (1u << (bit % 8)));
            else
                flags[bit / 8] = char(uchar(flags[bit / 8]) & ~(1u << (bit % 8)));
        }
        if (!writeAt(m_fd, start + m_nullFlagsOffset, flags.constData(), flags.size()))
            return error(errc::FileAccess, QStringLiteral("Die Tabelle %1 kann nicht geschrieben werden.").arg(name));
    }
    return {};
}

// Sets or clears the mark in byte 0 of the record. The fields stay as they are, so a deletion can
// be taken back.
Status XbaseTable::setDeleted(qint64 recno, bool deleted)
{
    if (Status s = checkWritable(); !s)
        return s;
    const QString name = fileName(m_path);
    if (recno < 1 || recno > m_count)
        return error(errc::RecordOutOfRange, QStringLiteral("Die Tabelle %1 hat keinen Satz %2.").arg(name).arg(recno));
    FileLock lock;
    if (!m_exclusive && !lock.take(m_fd, m_options.lockWaitMs))
        return error(errc::Locked, QStringLiteral("Die Tabelle %1 ist an einem anderen Arbeitsplatz gesperrt.").arg(name));
    const char mark = deleted ? '*' : ' ';
    if (!writeAt(m_fd, m_headerLength + (recno - 1) * m_recordLength, &mark, 1))
        return error(errc::FileAccess, QStringLiteral("Die Tabelle %1 kann nicht geschrieben werden.").arg(name));
    return {};
}

// Adds a record and returns its number. The record is built completely in memory, memos being
// stored on the way, and goes into the file in one piece; the header follows last, so that a count
// never names a record that is not there.
Result<qint64> XbaseTable::append(const RowValues &values, bool deleted)
{
    if (Status s = checkWritable(); !s)
        return s.error();
    const QString name = fileName(m_path);
    // Asked before any value is encoded, because encoding a memo already writes to the memo file.
    if (const QString index = ownIndexFile(); !index.isEmpty())
        return error(errc::OwnIndex,
                     QStringLiteral("An die Tabelle %1 wird kein Satz angehängt: sie hat die Indexdatei %2 eines "
                                    "anderen Programms, der dieser Satz fehlen würde.")
                         .arg(name, fileName(index)));
    auto checked = checkedValues(values);
    if (!checked)
        return checked.error();

    // the empty record: blanks, zeros in the binary fields
    QByteArray record(m_recordLength, ' ');
    record[0] = deleted ? '*' : ' ';
    for (int i = 0; i < m_fields.size(); ++i) {
        const XbaseField &f = m_fields[i];
        // The same division into raw numbers and characters as in encodeField(), with Q fields
        // zeroed as well.
        const bool binary = f.known && (f.type == 'I' || f.type == 'Y' || f.type == 'T' || f.type == 'Q'
                                        || (f.type == 'B' && m_family == XbaseFamily::VisualFoxPro)
                                        || (f.length == 4 && isMemoType(f.type, m_family)));
        if (binary)
            std::fill(record.begin() + f.offset, record.begin() + f.offset + f.length, '\0');
        // A logical field that is not named starts as false and not as a blank.
        if (f.known && f.type == 'L')
            record[f.offset] = 'F';
    }
    // No field is null at first, and none has a shortened length.
    if (m_nullFlagsOffset >= 0)
        std::fill(record.begin() + m_nullFlagsOffset, record.begin() + m_nullFlagsOffset + m_nullFlagsLength, '\0');
    // Can only set a bit, which is enough, as all flags start from zero.
    const auto setBit = [&](int bit) {
        record[m_nullFlagsOffset + bit / 8] = char(uchar(record[m_nullFlagsOffset + bit / 8]) | (1u << (bit % 8)));
    };
    // Remembers which fields got a value, so that the step below does not empty a V or Q field
    // just filled.
    QList<bool> named(m_fields.size(), false);
    for (const auto &[i, v] : *checked) {
        bool isNull = false;
        bool shorter = false;
        auto b = encodeField(i, v, &isNull, &shorter);
        if (!b)
            return b.error();
        std::memcpy(record.data() + m_fields[i].offset, b->constData(), size_t(b->size()));
        if (isNull && m_nullBit[i] >= 0)
            setBit(m_nullBit[i]);
        if (shorter && m_varLengthBit[i] >= 0)
            setBit(m_varLengthBit[i]);
        named[i] = true;
    }
    // a V or Q field that was not named is empty: the length 0 stands in its last byte
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_varLengthBit[i] < 0 || named[i])
            continue;
        const XbaseField &f = m_fields[i];
        std::fill(record.begin() + f.offset, record.begin() + f.offset + f.length, '\0');
        setBit(m_varLengthBit[i]);
    }

    FileLock lock;
    if (!m_exclusive && !lock.take(m_fd, m_options.lockWaitMs))
        return error(errc::Locked, QStringLiteral("Die Tabelle %1 ist an einem anderen Arbeitsplatz gesperrt.").arg(name));
    // under the lock: the count as it stands now
    auto stored = storedCount();
    if (!stored)
        return stored.error();
    // May be greater than m_count when others have appended since; using the old count would
    // overwrite their records.
    const qint64 count = *stored;
    if (count >= std::numeric_limits<quint32>::max())
        return error(errc::FileAccess, QStringLiteral("Die Tabelle %1 ist voll.").arg(name));
    const qint64 size = fileSize(m_fd);
    // The place of the new record, where the end mark stood: with a header of 97, records of 20
    // and a count of 3, it is offset 157.
    const qint64 at = m_headerLength + count * m_recordLength;
    if (size < at)
        return error(errc::TableCorrupt,
                     QStringLiteral("Die Tabelle %1 ist unvollständig: der Kopf nennt %2 Sätze.").arg(name).arg(count));
    // The record and the new end mark are written together.
    QByteArray tail = record;
    tail.append(char(kEndOfFile));
    QByteArray oldEnd;
    // Keeps the bytes about to be overwritten, the old end mark at least, for the case that the
    // write fails.
    if (size > at) {
        oldEnd.resize(std::min<qint64>(size - at, tail.size()));
        readAt(m_fd, at, oldEnd.data(), oldEnd.size());
    }
    if (!writeAt(m_fd, at, tail.constData(), tail.size())) {
        // nothing of a half record stays: the file as it was
        if (!oldEnd.isEmpty())
            writeAt(m_fd, at, oldEnd.constData(), oldEnd.size());
        while (::ftruncate(m_fd, off_t(size)) < 0 && errno == EINTR) {
        }
        return error(errc::FileAccess, QStringLiteral("Die Tabelle %1 kann nicht geschrieben werden.").arg(name));
    }
    // Seven bytes from offset 1 in one write: year, month, day and the new count. The date is that
    // of the last change.
    char header[8];
    const QDate today = vz::Clock::today();
    // The families count the year differently: 2024 is written as 124 by the dBASE ones and as 24
    // by the FoxPro ones.
    const int year = m_family == XbaseFamily::DBase3 || m_family == XbaseFamily::DBase4 ? today.year() - 1900
                                                                                         : today.year() % 100;
    header[0] = char(std::clamp(year, 0, 255));
    header[1] = char(today.month());
    header[2] = char(today.day());
    // Index 3 of this buffer lands at offset 4 of the file, as the write starts at offset 1.
    putLe32(header + 3, quint32(count + 1));
    if (!writeAt(m_fd, 1, header, 7))
        return error(errc::FileAccess, QStringLiteral("Die Tabelle %1 kann nicht geschrieben werden.").arg(name));
    // Can rise by more than one, since the records of others are counted in.
    m_count = count + 1;
    return m_count;
}

// The count in the file at this moment, without touching m_count. append() and empty() call it
// under their lock; it also makes sure that the file still has the layout read at opening, on
// which all offsets depend.
Result<qint64> XbaseTable::storedCount() const
{
    const QString name = fileName(m_path);
    uchar head[12];
    if (!readAt(m_fd, 0, reinterpret_cast<char *>(head), 12))
        return error(errc::FileAccess, QStringLiteral("Die Tabelle %1 kann nicht gelesen werden.").arg(name));
    if (head[0] != m_version || le16(head + 8) != m_headerLength || le16(head + 10) != m_recordLength)
        return error(errc::TableCorrupt,
                     QStringLiteral("Die Tabelle %1 ist beschädigt: ihr Aufbau wurde geändert, während sie geöffnet "
                                    "war.")
                         .arg(name));
    return qint64(le32(head + 4));
}

// Removes all records and keeps the structure. The memo file is left as it is, so its old contents
// go on taking up room.
Status XbaseTable::empty()
{
    if (Status s = checkWritable(); !s)
        return s;
    const QString name = fileName(m_path);
    if (const QString index = ownIndexFile(); !index.isEmpty())
        return error(errc::OwnIndex,
                     QStringLiteral("Die Tabelle %1 wird nicht geleert: sie hat die Indexdatei %2 eines anderen "
                                    "Programms, die sonst auf gelöschte Sätze zeigen würde.")
                         .arg(name, fileName(index)));
    FileLock lock;
    if (!m_exclusive && !lock.take(m_fd, m_options.lockWaitMs))
        return error(errc::Locked, QStringLiteral("Die Tabelle %1 ist an einem anderen Arbeitsplatz gesperrt.").arg(name));
    // Asked for the check of the layout alone: cutting the file at m_headerLength would be wrong
    // if the header had changed.
    if (auto stored = storedCount(); !stored)
        return stored.error();
    // the count first: a file cut short later still reads as an empty table
    char count[4];
    putLe32(count, 0);
    if (!writeAt(m_fd, 4, count, 4))
        return error(errc::FileAccess, QStringLiteral("Die Tabelle %1 kann nicht geschrieben werden.").arg(name));
    const char eof = char(kEndOfFile);
    // Goes directly behind the header, the same shape as a table fresh from create().
    if (!writeAt(m_fd, m_headerLength, &eof, 1))
        return error(errc::FileAccess, QStringLiteral("Die Tabelle %1 kann nicht geschrieben werden.").arg(name));
    int rc;
    // The header and the one end mark remain.
    while ((rc = ::ftruncate(m_fd, off_t(m_headerLength + 1))) < 0 && errno == EINTR) {
    }
    if (rc < 0)
        return error(errc::FileAccess, QStringLiteral("Die Tabelle %1 kann nicht gekürzt werden.").arg(name));
    m_count = 0;
    return Status();
}

// ---------------------------------------------------------------- creating

Result<std::unique_ptr<XbaseTable>> XbaseTable::create(const QString &path, const QList<FieldDef> &fields,
                                                      XbaseFamily family, int codePage, const XbaseOptions &options)
{
    // Header and memo head are built completely in memory, and every field is checked, before the
    // first file is made; a refused field leaves nothing on the disk.
    const QString name = fileName(path);
    const CodePage *cp = CodePage::byNumber(codePage);
    if (!cp)
        return makeError(errc::NotATable, QStringLiteral("Die Codepage %1 für die Tabelle %2 ist unbekannt.").arg(codePage).arg(name));
    // An existing table is not overwritten.
    if (QFileInfo::exists(path))
        return makeError(errc::FileAccess, QStringLiteral("Die Tabelle %1 ist bereits vorhanden.").arg(name));
    if (fields.isEmpty() || fields.size() > 255)
        return makeError(errc::DataType, QStringLiteral("Die Tabelle %1 braucht 1 bis 255 Felder.").arg(name));
    const bool vfp = family == XbaseFamily::VisualFoxPro;
    // A field description as it will be written. The flags are those readHeader() takes apart:
    // 0x01 system, 0x02 nullable, 0x04 binary.
    struct Out {
        QByteArray name;
        char type;
        int length;
        int decimals;
        quint8 flags;
    };
    QList<Out> out;
    bool memo = false;
    int nullBits = 0;
    for (const FieldDef &f : fields) {
        bool lossless = true;
        const QByteArray n = cp->encode(f.name.toUpper(), &lossless);
        // Counted in bytes of the code page. Ten at most leave a zero byte at the end of the
        // eleven places for the name.
        if (n.isEmpty() || n.size() > 10 || !lossless)
            return makeError(errc::DataType, QStringLiteral("Der Feldname %1 passt nicht in die Tabelle %2 (höchstens 10 "
                                                            "Zeichen der Codepage %3).")
                                                 .arg(f.name, name)
                                                 .arg(codePage));
        Out o{n, 'C', 0, 0, 0};
        const auto refused = [&]() {
            return makeError(errc::DataType, QStringLiteral("Das Feld %1 vom Typ %2 kann in diesem Format der Tabelle "
                                                            "%3 nicht gespeichert werden.")
                                                 .arg(f.name, typeCode(f.type), name));
        };
        switch (f.type) {
        case FieldType::Character:
            if (f.width < 1 || f.width > 254)
                return makeError(errc::DataType, QStringLiteral("Das Textfeld %1 muss 1 bis 254 Zeichen breit sein.").arg(f.name));
            o.type = 'C';
            o.length = f.width;
            break;
        case FieldType::Numeric:
            // As in readHeader(), the decimals have to be fewer than the width, which leaves room
            // for the point.
            if (f.width < 1 || f.width > 20 || f.decimals >= f.width)
                return makeError(errc::DataType, QStringLiteral("Das Zahlenfeld %1 hat eine Breite, die die Tabelle "
                                                                "nicht hält.")
                                                     .arg(f.name));
            o.type = 'N';
            o.length = f.width;
            o.decimals = f.decimals;
            break;
        case FieldType::Logical: o.type = 'L'; o.length = 1; break;
        case FieldType::Date: o.type = 'D'; o.length = 8; break;
        case FieldType::Memo:
            o.type = 'M';
            o.length = vfp ? 4 : 10;
            memo = true;
            break;
        case FieldType::Integer:
            // This type exists only in Visual FoxPro tables; the other families refuse it rather
            // than storing it as something else.
            if (!vfp)
                return refused();
            o.type = 'I';
            o.length = 4;
            break;
        case FieldType::Double:
            if (!vfp)
                return refused();
            o.type = 'B';
            o.length = 8;
            o.decimals = f.decimals;
            break;
        case FieldType::DateTime:
            if (!vfp)
                return refused();
            o.type = 'T';
            o.length = 8;
            break;
        case FieldType::MemoBinary:
            if (!vfp)
                return refused();
            o.type = 'M';
            o.length = 4;
            // Written as an M field with the binary flag, which readHeader() turns back into
            // MemoBinary.
            o.flags |= 0x04;
            memo = true;
            break;
        }
        if (f.nullable) {
            if (!vfp)
                return refused();
            o.flags |= 0x02;
            ++nullBits;
        }
        out.append(o);
    }
    // The hidden field for the null flags comes last, with a byte for every eight nullable fields
    // begun: nine of them take (9 + 7) / 8 = 2 bytes.
    if (nullBits > 0)
        out.append({QByteArrayLiteral("_NullFlags"), '0', (nullBits + 7) / 8, 0, 0x05});

    // Fixed part, 32 bytes a field, the end mark and the Visual FoxPro extra: two fields make 97
    // bytes, or 360 with the extra 263.
    const int headerLength = 32 + 32 * int(out.size()) + 1 + (vfp ? kVfpBacklink : 0);
    // Starts at 1 for the deletion mark.
    int recordLength = 1;
    for (const Out &o : out)
        recordLength += o.length;
    QByteArray header(headerLength, '\0');
    // Without memos the three older families share 0x03, so the family asked for cannot be told
    // from such a file afterwards.
    quint8 version = 0x03;
    switch (family) {
    case XbaseFamily::DBase3: version = memo ? 0x83 : 0x03; break;
    case XbaseFamily::DBase4: version = memo ? 0x8B : 0x03; break;
    case XbaseFamily::FoxPro: version = memo ? 0xF5 : 0x03; break;
    case XbaseFamily::VisualFoxPro: version = 0x30; break;
    }
    header[0] = char(version);
    const QDate today = vz::Clock::today();
    header[1] = char(vfp || family == XbaseFamily::FoxPro ? today.year() % 100 : today.year() - 1900);
    header[2] = char(today.month());
    header[3] = char(today.day());
    putLe16(header.data() + 8, quint16(headerLength));
    putLe16(header.data() + 10, quint16(recordLength));
    // Says in the header that a memo file belongs to the table.
    if (vfp && memo)
        header[28] = 0x02;
    // 0 for a page without a mark; the open() at the end then relies on the default page set
    // there.
    header[29] = char(xbaseMarkOfCodePage(codePage));
    int offset = 1;
    for (qsizetype i = 0; i < out.size(); ++i) {
        char *d = header.data() + 32 + 32 * i;
        std::memcpy(d, out[i].name.constData(), size_t(out[i].name.size()));
        d[11] = out[i].type;
        // Only Visual FoxPro gets the offset written down; readHeader() sums it up again from the
        // lengths in any case.
        if (vfp)
            putLe32(d + 12, quint32(offset));
        d[16] = char(out[i].length);
        d[17] = char(out[i].decimals);
        if (vfp)
            d[18] = char(out[i].flags);
        offset += out[i].length;
    }
    // Directly behind the last description, where readHeader() looks for it; the extra bytes that
    // follow in Visual FoxPro stay zero.
    header[32 + 32 * out.size()] = char(kHeaderEnd);
    // Not part of the header length: an empty table is one byte longer than its header, and the
    // first append() overwrites this mark.
    header.append(char(kEndOfFile));

    const auto writeNew = [](const QString &file, const QByteArray &bytes) {
        QFile f(file);
        // NewOnly fails when the file exists, so one that appeared after the check above, or an
        // old memo file of the same name, is not overwritten.
        if (!f.open(QIODevice::NewOnly | QIODevice::WriteOnly))
            return false;
        // Flushed here, so that a full disk shows in the result and not unnoticed when the file is
        // closed.
        return f.write(bytes) == bytes.size() && f.flush();
    };
    QString memoPath;
    // The memo file is made before the table, so the table does not appear without the memo file
    // it needs.
    if (memo) {
        const QFileInfo info(path);
        memoPath = info.dir().filePath(info.completeBaseName()
                                       + (family == XbaseFamily::FoxPro || vfp ? QStringLiteral(".fpt")
                                                                               : QStringLiteral(".dbt")));
        QByteArray m(kMemoHeader, '\0');
        if (family == XbaseFamily::FoxPro || vfp) {
            // The next free block: 512 / 64 = 8, the first one behind the head.
            putBe32(m.data(), quint32(kMemoHeader / kFptBlockSize));
            putBe16(m.data() + 6, quint16(kFptBlockSize));
        } else {
            // In a .dbt the head takes one block, so block 1 is the next free one.
            putLe32(m.data(), 1);
            if (family == XbaseFamily::DBase4) {
                const QByteArray base = cp->encode(info.completeBaseName().toUpper()).left(8);
                std::memcpy(m.data() + 8, base.constData(), size_t(base.size()));
                putLe16(m.data() + 20, quint16(kDbtBlockSize));
            } else {
                m[16] = 0x03;
            }
        }
        if (!writeNew(memoPath, m))
            return makeError(errc::FileAccess, QStringLiteral("Die Memodatei %1 kann nicht angelegt werden.").arg(fileName(memoPath)));
    }
    if (!writeNew(path, header)) {
        // Takes the new memo file away again, as it would otherwise block the next attempt.
        if (!memoPath.isEmpty())
            QFile::remove(memoPath);
        return makeError(errc::FileAccess, QStringLiteral("Die Tabelle %1 kann nicht angelegt werden.").arg(name));
    }
    XbaseOptions o = options;
    // A new table is opened for writing whatever the options say, and its code page is the
    // default, for pages that have no mark. The other options, the exclusive lock among them,
    // apply as given.
    o.readOnly = false;
    o.defaultCodePage = codePage;
    return open(path, o);
}

// Tries the whole-file lock and releases it at once, so the answer holds for that moment only;
// another program may lock the file right after.
Result<bool> xbaseFileLockable(const QString &path, int waitMs)
{
    if (!QFileInfo(path).isFile())
        return makeError(errc::FileNotFound, QStringLiteral("Die Tabelle %1 ist nicht vorhanden.").arg(fileName(path)));
    const int fd = openFile(path, true);
    // A file that cannot be opened for writing counts as not lockable and is not reported as an
    // error.
    if (fd < 0)
        return false;
    bool frei = false;
    {
        // The inner block ends the lock before the descriptor is closed; the other way round, the
        // destructor would act on a number that may already belong to another file.
        FileLock lock;
        frei = lock.take(fd, waitMs);
    }
    ::close(fd);
    return frei;
}

} // namespace vz::db
