#pragma once

#include "platform/db/condition.h"
#include "platform/db/cursorerrors.h"
#include "platform/db/dictionary.h"
#include "platform/db/order.h"
#include "platform/db/result.h"
#include "platform/db/schema.h"

#include <QAnyStringView>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVarLengthArray>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace vz::db {

class Connection;
class Session;
class Statement;

// Per field of a cursor: where the next value converted is kept, and how many
// values in a row were found nowhere among those kept (Cursor::append).
struct ConversionRing {
    unsigned char next = 0;
    quint32 misses = 0;
};

// How a cursor keeps its changes.
enum class Buffering {
    None,  // every change is written at once (in a transaction level of its own)
    Row,   // the changes of the current row are kept until the cursor leaves the row
    Table, // all changes are kept until save() or revert()
};

// The change state of a field or of the deletion mark (as GETFLDSTATE gives it).
enum class FieldState {
    Unchanged = 1,
    Changed = 2,
    AppendedUnchanged = 3,
    AppendedChanged = 4,
};

enum class SeekMode {
    Exact,  // the key equals the value, trailing blanks ignored
    Prefix, // the key begins with the value
};

// Work bound to the pending change of one row of a buffered cursor, for
// procedures whose effect on the row goes beyond the values they put into the
// buffer: a running figure written relative to what the table holds, a check
// that must see the stored rows while the save holds its lock, a statement to
// another database that must not run before the row is stored.
//
// The work is queued with the row's pending change. The save that writes the
// row runs it inside the save's transaction level - before the cursor writes
// any of its rows, or after - and queues its effect to run once after the
// outermost commit (Connection::atCommit). A work that fails fails the save:
// its level rolls back and the changes, with their work, stay pending, so that
// the next save runs them again (and a later effect runs only once, after
// that save). When an enclosing level rolls back after the save, the rows are
// pending again with their work. Reverting the row (or the cursor) drops it.
enum class WorkStage { BeforeRows, AfterRows };

// Where a save writes: in a transaction level of its own, or into the open
// level of a caller that rolls it back when the save fails (Cursor::save).
enum class SaveLevel { Own, Caller };

struct PendingWork {
    WorkStage stage = WorkStage::AfterRows;
    // Inside the save's level, on the session of the cursor; empty: none.
    std::function<Status(Session &)> run;
    // Once after the outermost commit that wrote the row; empty: none. Of
    // several effects with one non-empty key in a commit only the last runs.
    std::function<void()> afterCommit;
    QString effectKey;
    // Fields of the row that the work writes itself (relative to the stored
    // value): the row's own write gives each the value it held in the buffer
    // when the first work claimed it - a stored row leaves it out when that is
    // the value read - so that what the procedure put into the buffer for the
    // caller to see never overwrites the table. After the save the cursor
    // reads the row back as stored.
    QStringList ownFields;
};

// How a table is opened in a session.
struct CursorOptions {
    QString order;                        // tag name; empty: table order (row id)
    bool descending = false;              // read the order backwards
    Buffering buffering = Buffering::None;
    bool readOnly = false;
    Condition filter;                     // rows outside it are not seen
    // Opened standing on the first row whose key under `order` begins with
    // this value (a miss: at eof), one seek of a row instead of the first
    // page; for a cursor that is always positioned by key before it is read.
    QVariant position;

    static CursorOptions ordered(const QString &tag, Buffering buffering = Buffering::None)
    {
        CursorOptions o;
        o.order = tag;
        o.buffering = buffering;
        return o;
    }
    static CursorOptions buffered(Buffering buffering, const QString &tag = {})
    {
        return ordered(tag, buffering);
    }
};

// An open table (or working cursor) of a data session: a window on the
// stored rows plus the cursor's own buffered changes. No query stays open:
// rows are read in keyset pages (the order's terms and the row id, LIMIT n),
// each page with one forward-only statement; opening reads one page and a
// seek is one indexed statement.
//
// Positions: on a row, before the first row (bof) or past the last row (eof).
// Before the first and past the last row there is no current row: fields
// read empty, recno() is 0.
//
// Visibility: seek, locate, the scans (first, skip, last) and count see the
// cursor's own buffered changes - appended rows in order, deleted rows hidden
// (setdeleted on), changed keys at their new place; other sessions and every
// SQL query see only stored rows, plus what the own connection's open
// transaction wrote.
//
// Failures are returned (German text, number for glError); a refused call
// leaves the cursor where it was.
class Cursor : public std::enable_shared_from_this<Cursor> {
public:
    ~Cursor();
    Cursor(const Cursor &) = delete;
    Cursor &operator=(const Cursor &) = delete;

    const QString &alias() const { return m_alias; }
    // The fields and tags (for a working cursor its name is the alias).
    const TableDef &table() const { return *m_table; }
    bool isWorkingCursor() const { return m_working; }
    bool isReadOnly() const { return m_readOnly; }
    Session &session() const { return *m_session; }

    // ---- position and values
    bool bof() const { return m_pos == Pos::Bof || (m_pos == Pos::Eof && m_noRows); }
    bool eof() const { return m_pos == Pos::Eof || (m_pos == Pos::Bof && m_noRows); }
    bool onRow() const { return m_pos == Pos::Row; }
    // The record number of the current row (appended rows not yet saved have
    // negative numbers: -1, -2, ...); 0 when there is no current row.
    qint64 recno() const { return m_pos == Pos::Row ? m_row.recno : 0; }
    // Whether the current row is marked deleted.
    bool isDeleted() const;
    // The value of a field of the current row as a program holds it (texts
    // padded to their width); the field's empty value without a current row;
    // an invalid QVariant for a field the table does not have.
    QVariant value(const QString &field) const;
    QVariant value(int field) const;
    QList<QVariant> values() const;
    RowValues row() const;
    // Typed reads of a field, value(field) converted as Qt converts it; the
    // field named as value() names it, or by a literal ("nr", u"nr").
    // Without a current row they read the field's empty value; a field the
    // table does not have reads "", 0, the invalid date, false.
    // The text as the program holds it: a C field padded to its width, a null
    // as "", a number in C notation ("10.5").
    QString text(QAnyStringView field) const;
    // The text without leading and trailing white space (an empty C field: "").
    QString trimmedText(QAnyStringView field) const;
    // The number: 0 for a null, the empty value and a text that is no number in
    // C notation (leading and trailing white space is ignored: " 12.5" is 12.5).
    double number(QAnyStringView field) const;
    // The date: the invalid date for the empty date and a null.
    QDate date(QAnyStringView field) const;
    // The logical: false for a null; a number is true when not 0.
    bool flag(QAnyStringView field) const;
    // The value as it was read (stored) before the cursor changed it.
    QVariant oldValue(const QString &field) const;

    // ---- order and filter
    QString order() const;
    bool isDescending() const { return m_descending; }
    // The filter in force (the condition every row satisfies: none).
    const Condition &filter() const { return m_filterCondition; }
    // Sets the order (a tag of the table; empty: table order). The cursor stays
    // on its row.
    Status setOrder(const QString &tag, bool descending = false);
    Status setFilter(const Condition &filter);

    // ---- moving (a row-buffered cursor writes its row first; when that
    // fails the cursor stays)
    Status first();
    Status last();
    // Moves n rows forward (negative: backward); past the last row it stands
    // at eof, before the first at bof.
    Status skip(qint64 n = 1);
    // Goes to a record number, whatever the order, filter or deletion mark.
    Status go(qint64 recno);
    // Seeks `value` under the current order in the mode the session's
    // setexact gives; a miss leaves the cursor at eof or, with setnear, on the
    // next row in order. The value is split into the tag's parts; a value of
    // the wrong type or longer than the key is refused.
    Result<bool> seek(const QVariant &value);
    Result<bool> seek(const QVariant &value, SeekMode mode, bool nearOnMiss);
    // The first row in order that satisfies `condition` (texts compared as the
    // session's setexact says); a miss leaves the cursor at eof. A condition on
    // a field the table lacks, or with a value the field cannot be compared
    // with, is refused.
    Result<bool> locate(const Condition &condition);
    // The next row after the current one that satisfies the last located condition.
    Result<bool> continueLocate();
    // The rows the cursor sees (filter, deletion marks, own changes) that
    // satisfy `condition`.
    Result<qint64> count(const Condition &condition = {});
    // Reads the current row again from the table.
    Status refresh();

    // ---- changes
    // Field values as a call names them, {{"nr", 1}, {"text", "Zeile"}}: the
    // same as a RowValues, without building one (of a name given twice the
    // last value counts).
    using FieldValues = std::initializer_list<std::pair<QString, QVariant>>;
    // Appends a row with the given values (fields not named empty) and
    // stands on it.
    Status append(const RowValues &values = {});
    Status append(FieldValues values);
    Status replace(const QString &field, const QVariant &value);
    Status replace(const RowValues &values);
    Status replace(FieldValues values);
    // Marks the current row deleted (unbuffered: deletes it at once).
    Status remove();
    // Removes the rows of these record numbers as remove() removes each: an
    // unbuffered cursor deletes them at once in one transaction (all or none)
    // with a few statements; a buffered one marks each deleted. The cursor
    // keeps its place (a removed current row is gone as after remove()).
    Status removeRecords(const QList<qint64> &recnos);
    // Removes every row of the cursor, whatever its filter (a working cursor
    // emptied): an unbuffered cursor without pending changes with one
    // statement over its whole table, any other as removeRecords() of each
    // of its rows. The filter stays.
    Status removeAll();
    // Takes the deletion mark of the current row back (buffered cursors).
    Status recall();

    // ---- buffering
    Buffering buffering() const { return m_buffering; }
    // Changes the buffering; refused (1545) while the cursor holds changes.
    Status setBuffering(Buffering buffering);
    FieldState fieldState(const QString &field) const;
    FieldState deletionState() const;
    // The deletion state followed by the state of every field ("1121...").
    QString fieldStates() const;
    bool hasChanges() const { return !m_buffer.empty() || m_appendedLive > 0; }
    // Counts the calls that change (or may change) what the cursor shows of
    // its rows: appends, replaces, deletions, saves, reverts, rollbacks. A
    // reader that keeps values of the rows compares it to know they still hold.
    quint64 changeSerial() const { return m_changeSerial; }
    // The record numbers of the rows with pending changes (appended rows negative).
    QList<qint64> changedRows() const;
    // Writes every pending change (forced: the fields the cursor changed
    // overwrite what other workstations stored; rows deleted here are deleted
    // in the table) in a transaction level of its own. When it fails nothing
    // of it stays written and the changes stay pending. When an enclosing
    // level rolls back later, the written rows are pending again.
    // SaveLevel::Caller writes straight into the caller's open level instead
    // (without one, in a level of its own): after a failure the changes stay
    // pending too, but what was written of them stays in that level until the
    // caller rolls it back, which it must.
    Status save(SaveLevel level = SaveLevel::Own);
    // The same for the current row only.
    Status saveRow();
    // Throws the pending changes away: changed rows get their stored values
    // back, appended rows disappear, deleted rows are no longer marked.
    void revert();
    void revertRow(qint64 recno);

    // ---- work bound to pending changes (PendingWork)
    // Queues `work` with the pending change of the current row (a row without
    // one gets a pending entry that holds no changed value, so its work still
    // runs with the next save). Register the work before putting into the
    // buffer the values of the fields it owns. On a cursor without buffering
    // the work runs at once in a level of its own and its effect after the
    // commit of the level open (at once without one). Refused without a
    // current row, on a read-only cursor, and for a field the table lacks.
    Status addPendingWork(PendingWork work);
    // The works queued with the pending changes.
    qsizetype pendingWorkCount() const;

private:
    friend class Session;

    struct Row {
        qint64 recno = 0;
        QList<QVariant> values; // as stored (for a buffered row: as read)
        // the sort key under the current order, made when first wanted
        mutable std::optional<SortKey> key;
    };
    // Rows as a statement gave them: the values of every row in field
    // order, one row after the other.
    struct Rows {
        QList<qint64> recnos;
        QList<QVariant> values;
        qsizetype size() const { return recnos.size(); }
        bool isEmpty() const { return recnos.isEmpty(); }
    };
    struct Buffered {
        qint64 recno = 0;
        QList<QVariant> original; // as read / the empty row of an append
        QList<QVariant> current;
        QList<QVariant> stored;   // appended rows: the values in their stored form
        bool appended = false;
        bool deleted = false;
        SortKey key; // under the current order
        // work bound to the change, by its serial (the order queued)
        QList<std::pair<quint64, PendingWork>> works;
        // fields the works write themselves, with the value the row's own write gives them
        QHash<int, QVariant> ownBase;
    };
    // Appended rows in the order appended, in blocks that stay where they
    // are (a row is never moved while the list grows); rows of a save are
    // released together, a few empty blocks kept for the next.
    class AppendedRows {
    public:
        static constexpr std::size_t kBlock = 256;
        using Blocks = std::vector<std::vector<Buffered>>;
        std::size_t size() const { return m_size; }
        bool empty() const { return m_size == 0; }
        Buffered &operator[](std::size_t i) { return m_blocks[i / kBlock][i % kBlock]; }
        const Buffered &operator[](std::size_t i) const { return m_blocks[i / kBlock][i % kBlock]; }
        Buffered &emplace_back()
        {
            const std::size_t block = m_size / kBlock;
            if (block == m_blocks.size())
                m_blocks.emplace_back().reserve(kBlock);
            ++m_size;
            return m_blocks[block].emplace_back();
        }
        void clear()
        {
            if (m_blocks.size() > kKept)
                m_blocks.resize(kKept);
            for (std::vector<Buffered> &b : m_blocks)
                b.clear();
            m_size = 0;
        }
        // The blocks handed over whole (the list is empty after).
        Blocks take()
        {
            Blocks out = std::move(m_blocks);
            m_blocks.clear();
            m_size = 0;
            return out;
        }
        template<typename F>
        void forEach(F &&f)
        {
            for (std::vector<Buffered> &block : m_blocks)
                for (Buffered &b : block)
                    f(b);
        }
        template<typename F>
        void forEach(F &&f) const
        {
            for (const std::vector<Buffered> &block : m_blocks)
                for (const Buffered &b : block)
                    f(b);
        }

    private:
        static constexpr std::size_t kKept = 4;
        Blocks m_blocks;
        std::size_t m_size = 0;
    };
    // A place among the buffered rows: before the first key whose leading
    // terms lie at (or, `after`, past) `bound` in reading order.
    struct BoundProbe {
        const QList<QVariant> *bound;
        bool after;
    };
    struct KeyLess {
        using is_transparent = void;
        const Cursor *cursor;
        bool operator()(const SortKey &a, const SortKey &b) const;
        bool operator()(const SortKey &a, const BoundProbe &p) const;
        bool operator()(const BoundProbe &p, const SortKey &a) const { return !(*this)(a, p); }
    };
    struct Page {
        Rows rows;
        qsizetype next = 0;
        bool exhausted = false;
        bool valid = false;
        const void *condition = nullptr; // the extra condition it was read with
        bool backward = false;
        int size = 0; // rows asked for
    };
    enum class Pos { Bof, Row, Eof };

    Cursor(Session *session, std::shared_ptr<const TableDef> table, QString alias, QString sqlTable, bool working);

    Status open(const CursorOptions &options);
    std::shared_ptr<Connection> connection() const;
    TextRule textRule() const;
    bool deletedHidden() const;
    bool effectiveDescending() const { return m_order.tagDescending() != m_descending; }
    bool visible(const Buffered &b, const BoundCondition *extra) const;

    // reading
    QString selectList() const;
    void readValues(const Statement &q, QList<QVariant> &values) const;
    Row rowFromQuery(const Statement &q) const;
    const SortKey &keyOf(const Row &row) const;
    SortKey keyOf(const Rows &rows, qsizetype k) const;
    Row takeRow(Rows &rows, qsizetype k) const;
    QString exclusionSql(QVariantList &binds) const;
    // The held stored rows nearest ahead of a page after `from`, kept out of it.
    QString exclusionAheadSql(bool backward, const SortKey *from, int limit, QVariantList &binds) const;
    // `into` lends its lists (their capacity) to the rows read; `excludeHeld`
    // keeps every stored row the buffer holds out of the statement (a page:
    // the nearest ahead).
    Result<Rows> fetch(bool backward, const SortKey *from, const Order::Predicate *bound, const QVariantList &boundBinds,
                       const BoundCondition *extra, bool excludeHeld, int limit, Rows into = {});
    // A condition's SQL under the text rule in force, kept while both stay.
    struct ConditionSql {
        BoundCondition held; // keeps the condition alive, so its identity is never reused
        const void *identity = nullptr;
        TextRule rule = TextRule::Exact;
        bool valid = false;
        QString sql;
        QVariantList binds;
        quint32 serial = 0;
    };
    Status conditionSql(const BoundCondition &c, ConditionSql &cache);
    const Buffered *nextBuffered(bool backward, const SortKey *from, const BoundCondition *extra) const;
    // The first visible buffered row at (or past) a seek's bound.
    const Buffered *firstBufferedAt(const QList<QVariant> &bound, bool after) const;
    // The buffer's set of stored rows changed (the exclusion lists are built anew).
    void storedPendingChanged() { m_exclusionValid = m_heldStoredValid = false; }
    // A row came into the buffer (a stored one joins the exclusion lists).
    void storedPendingAdded(const Buffered &b);
    Status step(bool backward, const BoundCondition *extra, const void *conditionId, bool &moved);
    Status fromEnd(bool backward, const BoundCondition *extra, const void *conditionId);
    Result<std::optional<Row>> readRecno(qint64 recno);
    void standOn(Row row);
    void standOn(Rows &rows, qsizetype k);
    void standOnBuffered(const Buffered &b);
    void standAt(Pos pos);
    void invalidatePages();
    void rebuildBufferedOrder();
    void indexBuffered(Buffered &b);
    void unindexBuffered(const Buffered &b);
    const Buffered *currentBuffered() const;
    Buffered *currentBuffered();
    // The buffered row of a record number (an appended one in its list, any
    // other in the map); null: none.
    const Buffered *findBuffered(qint64 recno) const;
    Buffered *findBuffered(qint64 recno);
    // The slot of an appended row in the list, or -1.
    qint64 appendedSlot(qint64 recno) const
    {
        const qint64 i = m_appendedFirst - recno;
        return recno < 0 && m_appendedLive > 0 && i >= 0 && i < qint64(m_appended.size())
                       && m_appended[std::size_t(i)].recno == recno
                   ? i
                   : -1;
    }
    // Whether `b` is a slot of the list of appended rows.
    bool inAppendedList(const Buffered &b) const
    {
        const qint64 i = appendedSlot(b.recno);
        return i >= 0 && &m_appended[std::size_t(i)] == &b;
    }
    // Takes an appended row out of the list (its slot stays, empty).
    void dropAppended(Buffered &b);
    void clearAppended();
    // The first visible row of the appended run after (backward: before)
    // `from`, or at a seek's bound.
    const Buffered *nextInRun(bool backward, const SortKey *from, const BoundCondition *extra) const;
    const Buffered *firstInRunAt(const QList<QVariant> &bound, bool after) const;
    bool noneBuffered() const { return m_bufferedOrder.empty() && m_appendedRun.empty(); }
    Status leaveRow();
    Status checkWritable() const;
    Result<bool> seekScan(const QVariant &value, SeekMode mode, bool nearOnMiss, const QList<QVariant> &bound);

    // writing
    // A value named for a field, the field found.
    struct NamedValue {
        int field;
        const QVariant *value;
    };
    using NamedValues = QVarLengthArray<NamedValue, 32>;
    Result<NamedValues> namedValues(const RowValues &values) const;
    Result<NamedValues> namedValues(FieldValues values) const;
    template<typename Values>
    Status appendValues(const Values &values);
    template<typename Values>
    Status replaceValues(const Values &values);
    Result<QList<QVariant>> normalizedValues(const NamedValues &values, QList<QVariant> base,
                                             QList<QVariant> *stored = nullptr) const;
    const QList<QVariant> &emptyRow() const;
    // A row to insert: its values in field order and, where known, their
    // stored forms.
    struct NewRow {
        const QList<QVariant> *values;
        const QList<QVariant> *stored = nullptr;
    };
    // Inserts rows in as few statements as the engine allows; answers their
    // record numbers in order.
    Result<QList<qint64>> insertRows(const std::vector<NewRow> &rows);
    // PostgreSQL, many rows: their record numbers drawn first in one
    // statement, the rows with them by COPY.
    Result<QList<qint64>> copyRows(const std::vector<NewRow> &rows);
    Result<qint64> insertRow(const QList<QVariant> &values, const QList<QVariant> *stored = nullptr);
    Status bindNewRow(Statement &query, int first, const NewRow &row) const;
    Result<std::optional<Row>> updateRow(qint64 recno, const QList<QVariant> &values, const QList<int> &fields);
    Status deleteRow(qint64 recno);
    Status writeEntries(const std::vector<Buffered *> &entries, SaveLevel level = SaveLevel::Own);
    // The rows a save wrote, kept for a rollback of the level that encloses
    // it: the changed stored rows (and appended ones pending again after a
    // rollback) and the list of appended rows as it was (empty slots left out).
    struct SavedRows {
        std::vector<Buffered> rows;
        AppendedRows::Blocks appended;
    };
    void restoreAfterRollback(const SavedRows &saved, const QHash<qint64, qint64> &newRecnos);
    void restoreRow(Buffered b, const QHash<qint64, qint64> &newRecnos);
    void refreshAfterRollback();
    void refreshOnRollback();
    Buffered &bufferCurrentRow();
    QList<int> changedFields(const Buffered &b) const;

    Session *m_session;
    std::shared_ptr<const TableDef> m_table;
    QString m_alias;
    QString m_sqlTable; // the table's name in SQL (qualified / temporary)
    bool m_working = false;
    bool m_readOnly = false;
    Buffering m_buffering = Buffering::None;

    Order m_order;
    bool m_descending = false;
    Condition m_filterCondition;
    BoundCondition m_filter;
    std::optional<BoundCondition> m_locate;
    ConditionSql m_filterSql;
    ConditionSql m_extraSql;
    quint32 m_conditionSerial = 0;
    mutable QString m_selectList;
    QHash<int, QString> m_insertSql; // by the number of rows the statement inserts
    mutable QList<QVariant> m_emptyRow;
    mutable QList<QVariant> m_emptyStored;
    // Per field the last value given to append or replace with what it
    // converted to (held and stored): the rows a run writes repeat most of
    // theirs (the person, the day, the account), so each is converted once.
    struct Converted {
        QVariant given, held, stored;
        quint64 print = 0; // of `given`: values that differ in it differ
        bool valid = false;
    };
    mutable std::vector<Converted> m_lastConverted;
    mutable std::vector<ConversionRing> m_conversionRings;
    // the statements of the pages, by their shape
    struct FetchShape {
        bool backward = false;
        quint32 filter = 0; // serial of the filter's SQL, 0: none
        quint32 extra = 0;
        bool hasAfter = false;
        quint32 after = 0;
        bool hasBound = false;
        quint32 bound = 0;
        bool exclusion = false;
        int limit = 0;
        bool operator==(const FetchShape &) const = default;
    };
    friend size_t qHash(const FetchShape &s, size_t seed) noexcept
    {
        return qHashMulti(seed, s.backward, s.filter, s.extra, s.hasAfter, s.after, s.hasBound, s.bound, s.exclusion,
                          s.limit);
    }
    QHash<FetchShape, QString> m_fetchSql;

    Pos m_pos = Pos::Bof;
    bool m_noRows = false; // the last move to the first or last row found none
    bool m_rowGone = false; // the current row was deleted from the table
    Row m_row;
    Page m_ahead;
    Page m_behind;
    int m_pageSize = 64;
    quint64 m_changeSerial = 0;

    std::map<qint64, Buffered> m_buffer;
    quint64 m_workSerial = 0;
    // the ids of the stored rows in the buffer, as bound to keep them out of a page
    mutable QString m_exclusionIds;
    mutable bool m_exclusionValid = false;
    // the same rows by their key as read, under the current order
    mutable std::map<SortKey, qint64, KeyLess> m_heldStored;
    mutable bool m_heldStoredValid = false;
    // the buffered rows in the cursor's order, but for the appended rows of the run
    std::map<SortKey, qint64, KeyLess> m_bufferedOrder;
    qint64 m_nextAppended = -1;
    // The rows appended since the list was last empty, in the order appended
    // (no map node, no tree node each): m_appended[i] is record number
    // m_appendedFirst - i. A slot whose row left the buffer alone (saved or
    // reverted by itself) stays, empty (record number 0), until the list empties.
    AppendedRows m_appended;
    qint64 m_appendedFirst = 0;
    qsizetype m_appendedLive = 0;
    // Of those the ones whose keys follow each other in reading order, by
    // their slots: a row appended in the cursor's order (or against it) joins
    // the run at its end (or its front); one that falls between its keys goes
    // into m_bufferedOrder.
    std::deque<quint32> m_appendedRun;
    // the rows of the last save, their list kept for the next
    std::vector<Buffered *> m_saveEntries;
};

// The number of new rows from which a save on PostgreSQL writes them with
// COPY rather than with many-row INSERTs (setRowsCopiedFrom: tests, 0 the
// default again).
int rowsCopiedFrom();
void setRowsCopiedFrom(int rows);

} // namespace vz::db
