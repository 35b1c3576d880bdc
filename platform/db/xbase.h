#pragma once

#include "platform/core/codepage.h"
#include "platform/db/cursor.h"
#include "platform/db/fields.h"
#include "platform/db/keyexpr.h"
#include "platform/db/result.h"
#include "platform/db/schema.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The xBase codec: table files (.dbf) and their memo files as other programs
// write them - dBASE III and IV, FoxPro 2 and Visual FoxPro - read and written
// in exactly their format. It knows nothing of the yard.
//
// Values are those a program holds for a field of the data layer (values.h):
// the type letter of the file gives a FieldDef (C, N and F as N w,d, I, B, Y as
// N 20,4, L, D, T, M; G, P, W and the binary memos as MB; V as C and Q as MB),
// texts are decoded from the code page of the header (437, 850, 852, 865, 866,
// 1250, 1251, 1252) and widths are the bytes of that code page, so a text is
// never cut inside a character. Visual FoxPro's null flags give null values of
// the fields that accept them. A field of a type the codec does not know reads
// as an invalid value, and its bytes stay as they are when the record is
// written.
//
// The codec reads no index file: an order is its own sort of the records by a
// key expression of the data layer (keyexpr.h), made when asked for.
//
// Writing: a record is changed in place field by field, so the bytes of the
// fields not written stay as they are; a memo is written into a new block of
// the memo file. An append takes a lock on the table file, reads the record
// count again, writes the record, the end mark and the new count, and lets
// the lock go. A table that has an index file of its own (the structural
// index flag of the header, or a .cdx, .mdx, .idx, .ntx or .ndx file of the
// table's name beside it) is never appended to: the other program's index
// would miss the record. The locks are POSIX locks on the files: other
// processes of this system see them, an outside Windows program's locks on a
// shared folder are not seen from here (nor ours by it).
//
// Failures come back as errors with a German text that names the file; a
// file cut short, a broken header, an unknown code page or a memo pointer
// past its file never crashes and writes nothing.
namespace vz::db {

namespace errc {
// The file does not exist.
inline constexpr int FileNotFound = 1;
// The file is not an xBase table (or of a version the codec does not read).
inline constexpr int NotATable = 15;
// The memo file is missing or a memo pointer does not lead to a memo.
inline constexpr int MemoFile = 41;
// The header or the records contradict each other (cut short, broken).
inline constexpr int TableCorrupt = 2091;
// Reading or writing the file failed.
inline constexpr int FileAccess = 1105;
// The table has an index file of its own and is not appended to.
inline constexpr int OwnIndex = 1151;
} // namespace errc

enum class XbaseFamily {
    DBase3,       // dBASE III and FoxBASE: memo file .dbt, a memo ends at 0x1A
    DBase4,       // dBASE IV: memo file .dbt with length-headed blocks
    FoxPro,       // FoxPro 2: memo file .fpt
    VisualFoxPro, // Visual FoxPro: binary types, null flags, memo file .fpt
};

// The family of a header's first byte (the version byte), or nothing for a
// byte that no table of the four families begins with.
std::optional<XbaseFamily> xbaseFamilyOf(quint8 versionByte);

// The code page that a header's code page mark names (0 when the mark is 0,
// "none"; -1 for a mark this codec does not read).
int xbaseCodePageOfMark(quint8 mark);
// The mark a header written here carries for a code page (0 when none fits).
quint8 xbaseMarkOfCodePage(int codePage);

struct XbaseField {
    QString name;          // lower case
    char type = 'C';       // the type letter of the file
    int offset = 0;        // of the field's bytes in the record (the deletion mark is byte 0)
    int length = 0;        // bytes
    int decimals = 0;
    bool nullable = false; // Visual FoxPro: the field accepts null values
    bool binary = false;   // Visual FoxPro: bytes without code page
    bool known = true;     // false: a type the codec does not read
    FieldDef def;          // how a program holds the field's value
};

struct XbaseOptions {
    // Opened for reading only: every write is refused.
    bool readOnly = true;
    // The code page of a file whose header carries no mark.
    int defaultCodePage = 1252;
    // How long a write waits for the lock of another process of this system.
    int lockWaitMs = 10000;
    // A character the code page cannot hold is written as '?' (for files
    // whose texts only pass through another program); otherwise such a text
    // is refused.
    bool replaceUnmappable = false;
    // Opened for this table object alone (writable only): open takes the
    // write lock on the table file, waiting at most `lockWaitMs`, and holds
    // it until the object is destroyed; refused (errc::Locked, "… ist im
    // Zugriff") while another process of this system or another table object
    // holds it (an append, a write, an exclusive open). Reads of others are
    // not held up: they take no lock.
    bool exclusive = false;
};

struct XbaseRecord {
    qint64 recno = 0;       // from 1
    bool deleted = false;
    QList<QVariant> values; // in the order of XbaseTable::fields()
};

// How XbaseTable::scan() hands the records.
struct XbaseScanOptions {
    // Deleted records are passed over without being decoded.
    bool skipDeleted = false;
    // Texts (C, V) without their trailing blanks, as the data layer stores
    // them, instead of padded to their width.
    bool trimTexts = false;
};

class XbaseOrder;

// Whether the write lock a write of the codec takes on the table file at
// `path` can be had now: false while another process of this system, or
// another handle of this one, holds it (waited for at most `waitMs`). A
// missing file is the error FileNotFound.
Result<bool> xbaseFileLockable(const QString &path, int waitMs = 0);

class XbaseTable {
public:
    ~XbaseTable();
    XbaseTable(const XbaseTable &) = delete;
    XbaseTable &operator=(const XbaseTable &) = delete;

    // Opens the table file at `path` (and its memo file, found beside it
    // without regard to case).
    static Result<std::unique_ptr<XbaseTable>> open(const QString &path, const XbaseOptions &options = {});
    // Creates a table file (and a memo file when a field needs one) with the
    // fields of the data layer, in `family`'s format and `codePage`, and opens
    // it for writing. A field the family cannot hold (I, B, T, MB or null
    // values outside Visual FoxPro), a name longer than 10 bytes, a text wider
    // than 254 bytes or an existing file are refused.
    static Result<std::unique_ptr<XbaseTable>> create(const QString &path, const QList<FieldDef> &fields,
                                                      XbaseFamily family = XbaseFamily::VisualFoxPro,
                                                      int codePage = 1252, const XbaseOptions &options = {});

    const QString &path() const { return m_path; }
    // The memo file; empty when the table has none.
    const QString &memoPath() const { return m_memoPath; }
    XbaseFamily family() const { return m_family; }
    quint8 versionByte() const { return m_version; }
    int codePage() const;
    bool isReadOnly() const { return m_options.readOnly; }

    // The fields (the hidden field of the null flags not among them).
    const QList<XbaseField> &fields() const { return m_fields; }
    // The index of a field by name (case ignored); -1 when there is none.
    int fieldIndex(const QString &name) const;
    QList<FieldDef> fieldDefs() const;

    // The index file another program keeps for the table: the path of the
    // file beside it, the table's own name for a structural index flagged in
    // the header whose file is not there; empty when there is none.
    QString ownIndexFile() const;

    // The number of records the header gave when it was last read.
    qint64 recordCount() const { return m_count; }
    // Reads the header again (records appended meanwhile become visible).
    Status refresh();

    // A record by number (from 1), with every field's value.
    Result<XbaseRecord> read(qint64 recno) const;
    // One field of a record.
    Result<QVariant> value(qint64 recno, int field) const;
    // Every record in file order.
    Result<QList<XbaseRecord>> readAll() const;
    // Every record in file order, read a block of records at a time, handed
    // to `each` (one record object, its values replaced from record to
    // record). Stops at the first record that does not read or decode, or
    // at the first failure `each` answers, and answers that.
    Status scan(const std::function<Status(const XbaseRecord &)> &each, const XbaseScanOptions &options = {}) const;

    // The records ordered by a key expression over the fields (texts in
    // character-code order, numbers by value, the empty date first; equal
    // keys in record order); deleted records only when `withDeleted`.
    Result<XbaseOrder> order(const QString &keyExpression, bool withDeleted = false) const;

    // Writes the named fields (names ignore case) of a record; the other bytes
    // of the record stay as they are. Values are checked as the data layer
    // checks them (texts cut to their width, numbers rounded, too wide
    // numbers and values of the wrong kind refused) before anything is written.
    Status write(qint64 recno, const RowValues &values);
    // Sets or takes back the deletion mark of a record.
    Status setDeleted(qint64 recno, bool deleted);
    // Appends a record with the named fields (the others empty) and answers
    // its number.
    Result<qint64> append(const RowValues &values, bool deleted = false);
    // Removes every record: the header counts none and the file ends after
    // it. Under the table file's lock, like an append; a table with an index
    // file of its own is refused (the other program's index would name
    // records that are gone). The memo file keeps its blocks: no record
    // points into them any more.
    Status empty();

private:
    enum class Memo { None, Dbt3, Dbt4, Fpt };

    XbaseTable() = default;
    Status readHeader(bool first);
    Status openMemo();
    Result<QByteArray> recordBytes(qint64 recno) const;
    Result<QVariant> decode(QByteArrayView record, int field, bool trimmed = false) const;
    Result<QByteArray> readMemo(quint32 block) const;
    Result<quint32> writeMemo(const QByteArray &data, bool text);
    Result<QByteArray> encodeField(int field, const QVariant &value, bool *isNull, bool *shorter);
    Result<QList<std::pair<int, QVariant>>> checkedValues(const RowValues &values) const;
    Status checkWritable() const;
    // The record count of the header as it stands in the file now (its layout
    // checked against the one read at opening); call it under the file's lock.
    Result<qint64> storedCount() const;
    Error error(int number, const QString &text) const;

    QString m_path;
    QString m_memoPath;
    XbaseOptions m_options;
    int m_fd = -1;
    int m_memoFd = -1;
    bool m_exclusive = false; // holds the lock on the table file since open
    quint8 m_version = 0;
    XbaseFamily m_family = XbaseFamily::DBase3;
    quint8 m_flags = 0;
    quint8 m_mark = 0;
    const CodePage *m_codePage = nullptr;
    int m_headerLength = 0;
    int m_recordLength = 0;
    qint64 m_count = 0;
    QList<XbaseField> m_fields;
    QList<int> m_nullBit;      // per field: the bit of its null flag, -1 none
    QList<int> m_varLengthBit; // per field (V, Q): the bit that says the length is in the last byte
    int m_nullFlagsOffset = -1;
    int m_nullFlagsLength = 0;
    Memo m_memo = Memo::None;
    int m_memoBlockSize = 0;
    // the last search for an index file beside the table
    mutable bool m_indexSearched = false;
    mutable qint64 m_indexFolderTime = -1; // the folder's modification time, ns
    mutable QString m_indexBeside;
};

// The records of a table in the order of a key expression, as they were when
// the order was made.
class XbaseOrder {
public:
    qsizetype size() const { return qsizetype(m_entries.size()); }
    qint64 recno(qsizetype position) const { return m_entries[size_t(position)].recno; }
    const QVariant &key(qsizetype position) const { return m_entries[size_t(position)].key; }
    const KeyExpression &expression() const { return m_expression; }

    // The first position whose key is not below `value` (a text key against a
    // text in character-code order); size() when there is none.
    qsizetype lowerBound(const QVariant &value) const;
    // The first position whose key equals `value` (Exact: trailing blanks
    // ignored) or, for a text key, begins with it (Prefix); -1 when none.
    qsizetype find(const QVariant &value, SeekMode mode = SeekMode::Prefix) const;

private:
    friend class XbaseTable;
    struct Entry {
        QVariant key;
        qint64 recno = 0;
    };
    int compareKeys(const QVariant &a, const QVariant &b) const;

    KeyExpression m_expression;
    std::vector<Entry> m_entries;
};

} // namespace vz::db
