/*
 * Restores a backup archive in place of a live database and packs a data folder into such an
 * archive. A restore unpacks and checks the archive, takes the data folder for itself, builds the
 * new database beside the live one and exchanges the two by renaming. Aufbau owns the staged
 * database and clears it away on early returns; Kopie moves the rows, from xBase files or from
 * another database, into a transaction its caller opens and commits. Packing uses the same Kopie
 * to turn a PostgreSQL database into an SQLite file.
 */
#include "programs/syreorg/ruecksicherung.h"

#include "platform/core/clock.h"
#include "platform/db/applock.h"
#include "platform/db/cursor.h"
#include "platform/db/driver.h"
#include "platform/db/durability.h"
#include "platform/db/errors.h"
#include "platform/db/insertatonce.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"
#include "platform/db/sqlitefile.h"
#include "platform/db/valuetext.h"
#include "platform/db/values.h"
#include "platform/db/xbase.h"
#include "platform/office/zip.h"
#include "programs/dictionary/vazidodictionary.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/glzip.h"
#include "programs/syreorg/datenbankupdate.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using vz::db::Database;
using vz::db::DatabaseConfig;
using vz::db::Dictionary;
using vz::db::Engine;
using vz::db::FieldDef;
using vz::db::FieldType;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;
using vz::db::TableDef;

const QString kAndereBenutzer =
    u"Es arbeiten noch andere Benutzer mit diesem Datenbestand. Um die Sicherung einlesen zu können, müssen alle "
    u"anderen Benutzer das Programm beenden. Es wurde nichts verändert."_s;

namespace {

// Starts with a blank because it is appended to a message that already ends with a full stop.
const QString kNichtsVeraendert = u" Es wurde nichts verändert."_s;

QString keineSicherung(const QString &archiv, const QString &grund)
{
    return u"Die Datei %1 ist keine Datensicherung (%2). Es wurde nichts verändert."_s.arg(QFileInfo(archiv).fileName(),
                                                                                        grund);
}

// The files of a folder by their names in lower case.
QHash<QString, QString> dateienVon(const QString &ordner)
{
    // The lower-case keys let the callers look up "info.dbf" whatever the spelling in the archive,
    // while the value keeps the real path for opening. Hidden files are listed too, so that they
    // are not lost on the way into the data folder.
    QHash<QString, QString> h;
    for (const QFileInfo &f : QDir(ordner).entryInfoList(QDir::Files | QDir::Hidden))
        h.insert(f.fileName().toLower(), f.absoluteFilePath());
    return h;
}

// The empty value of a field, for a null of the member.
QVariant leerwert(const FieldDef &f)
{
    switch (f.type) {
    case FieldType::Character:
    case FieldType::Memo:
        return QString();
    case FieldType::Numeric:
    case FieldType::Double:
        return 0.0;
    case FieldType::Integer:
        return 0;
    case FieldType::Logical:
        return false;
    case FieldType::Date:
        return QDate();
    case FieldType::DateTime:
        return QDateTime();
    case FieldType::MemoBinary:
        return QByteArray();
    }
    return {};
}

// Tests the stored type itself, not whether QVariant could convert it: a logical or a text of
// digits converts to a number without complaint, but must not slip into a numeric field of another
// kind.
bool istZahl(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// The value of a member's field as the table's field holds it; an error text
// when it cannot be (too long, another kind).
QVariant zielwert(const FieldDef &ziel, const QVariant &v, QString *grund)
{
    // A null goes into a nullable field as null and into another as that field's empty value, so a
    // missing number becomes 0. Null texts and byte arrays are let through to the switch, where
    // they are handled as ordinary empty values.
    if (v.isNull() && v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QByteArray)
        return ziel.nullable ? QVariant() : leerwert(ziel);
    if (!v.isValid()) {
        *grund = u"der Wert lässt sich nicht lesen"_s;
        return {};
    }
    switch (ziel.type) {
    case FieldType::Character:
    case FieldType::Memo: {
        if (v.typeId() != QMetaType::QString)
            break;
        const QString t = vz::db::trimRight(v.toString());
        // The width is compared after the trailing blanks are gone: in a field of width 5, "abc"
        // followed by ten blanks passes as "abc", while "abcdef" is refused and not cut. A memo
        // has no width to keep.
        if (ziel.type == FieldType::Character && t.size() > ziel.width) {
            *grund = u"der Wert ist länger als %1 Zeichen"_s.arg(ziel.width);
            return {};
        }
        return t;
    }
    case FieldType::Numeric:
        // the exact decimal text of a wide number, or a double
        if (istZahl(v) || (v.typeId() == QMetaType::QString && ziel.readsAsDecimalText()))
            return v;
        break;
    case FieldType::Double:
        if (istZahl(v))
            return v.toDouble();
        break;
    case FieldType::Integer:
        if (istZahl(v)) {
            const double d = v.toDouble();
            // The number must be whole and fit an int before it is cast: 3.0 gives 3, 3.5 is
            // refused, and so is 2147483648, one above the largest int. The check has to come
            // first because casting a double that is out of range is undefined in C++.
            if (d != std::floor(d) || d > std::numeric_limits<int>::max() || d < std::numeric_limits<int>::min()) {
                *grund = u"der Wert ist keine ganze Zahl"_s;
                return {};
            }
            return int(d);
        }
        break;
    case FieldType::Logical:
        if (v.typeId() == QMetaType::Bool)
            return v;
        break;
    case FieldType::Date:
        if (v.typeId() == QMetaType::QDate)
            return v;
        // A date and time put into a date field loses its time of day. The opposite case below
        // gives the start of the day, or an empty QDateTime when the date itself is empty.
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date();
        break;
    case FieldType::DateTime:
        if (v.typeId() == QMetaType::QDateTime)
            return v;
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().isValid() ? QVariant(v.toDate().startOfDay()) : QVariant(QDateTime());
        break;
    case FieldType::MemoBinary:
        if (v.typeId() == QMetaType::QByteArray)
            return v;
        break;
    }
    *grund = u"das Feld hat in der Sicherung eine andere Art als in der Datenbank (%1)"_s.arg(vz::db::typeCode(ziel.type));
    return {};
}

// Whether a member's value, as the codec reads it (texts without their
// trailing blanks), is what zielwert() would make of it: a value of the
// field's own kind, not null, a text within the width, a memo without
// trailing blanks.
bool wieErIst(const FieldDef &ziel, const QVariant &v)
{
    // The type is compared before each static_cast of constData(), because the cast reads the
    // variant's storage without a check of its own. Reading in place avoids a copy of each text.
    // False does not mean that the value is bad, only that zielwert() has to convert or refuse it.
    const int art = v.typeId();
    switch (ziel.type) {
    case FieldType::Character:
        return art == QMetaType::QString && static_cast<const QString *>(v.constData())->size() <= ziel.width;
    case FieldType::Memo: {
        if (art != QMetaType::QString)
            return false;
        const QString &t = *static_cast<const QString *>(v.constData());
        return t.isEmpty() || t.back() != u' ';
    }
    case FieldType::Numeric:
    case FieldType::Double:
        return art == QMetaType::Double && !v.isNull();
    case FieldType::Integer:
        return art == QMetaType::Int && !v.isNull();
    case FieldType::Logical:
        return art == QMetaType::Bool && !v.isNull();
    case FieldType::Date:
        return art == QMetaType::QDate && static_cast<const QDate *>(v.constData())->isValid();
    case FieldType::DateTime:
        return art == QMetaType::QDateTime && static_cast<const QDateTime *>(v.constData())->isValid();
    case FieldType::MemoBinary:
        return art == QMetaType::QByteArray;
    }
    return false;
}

// A staged database: removed unless taken.
struct Aufbau {
    Engine engine = Engine::Sqlite;
    QString ordner;  // SQLite: the sibling folder
    QString schema;  // PostgreSQL
    DatabaseConfig config;
    std::shared_ptr<Database> db;
    // Set once the staged database has become the live one, or once it has been cleared away; from
    // then on wegraeumen() does nothing.
    bool genommen = false;

    ~Aufbau() { wegraeumen(); }
    void wegraeumen()
    {
        if (genommen)
            return;
        // The schema is dropped through the staged database's own connection, so db must still be
        // open here. Only afterwards is db released, and then the SQLite folder removed, so that
        // no open file stands in the way of the removal.
        if (engine == Engine::Postgres && !schema.isEmpty() && db) {
            if (auto s = Session::create(db)) {
                // a schema left here is removed by the next restore of the folder
                const Status st =
                    (*s)->connection().exec(u"DROP SCHEMA IF EXISTS %1 CASCADE"_s.arg(vz::db::Driver::quote(schema)));
                if (!st)
                    qWarning("Das Schema %s bleibt stehen: %s", qPrintable(schema), qPrintable(st.error().text));
            }
        }
        db.reset();
        if (!ordner.isEmpty())
            QDir(ordner).removeRecursively();
        genommen = true;
    }
};

// The tags of a table that name none of `ohne` (names in lower case).
QList<vz::db::TagDef> tagsOhne(const QList<vz::db::TagDef> &tags, const QStringList &ohne)
{
    if (ohne.isEmpty())
        return tags;
    QList<vz::db::TagDef> rest;
    for (const vz::db::TagDef &t : tags) {
        bool nennt = false;
        for (const QString &f : ohne) {
            // The word boundaries keep longer names apart: with "name" in the list, a tag on
            // upper(name) is dropped but one on name1 stays, because a digit continues the word.
            // The condition counts like the expression, since a tag cannot be built on a column
            // the staged table does not have. Escaping makes the field's name match literally.
            const QRegularExpression wort(u"\\b"_s + QRegularExpression::escape(f) + u"\\b"_s,
                                          QRegularExpression::CaseInsensitiveOption);
            if (wort.match(t.expression).hasMatch() || wort.match(t.condition).hasMatch())
                nennt = true;
        }
        if (!nennt)
            rest.append(t);
    }
    return rest;
}

// One table of the copy: where its rows come from.
struct Mitglied {
    TableDef tabelle;
    QString datei; // an old installation's member
};

// Appends rows to a table of the staged database through a cursor buffered by
// table, written in blocks into the caller's transaction (the data layer's
// many-row inserts). Each row's values are checked when appended.
class Einfueger {
public:
    // Opening can fail, and a constructor has no status to return, so the error is kept as text.
    // The caller has to look at fehler() before the first insert(), which uses the cursor without
    // testing it.
    Einfueger(Session &s, const TableDef &t) : m_s(s), m_alias(u"rs_"_s + t.name)
    {
        vz::db::CursorOptions o;
        o.buffering = vz::db::Buffering::Table;
        auto c = s.use(t.name, m_alias, o);
        if (!c)
            m_fehler = c.error().text;
        else
            m_c = *c;
    }
    // Closes the cursor but does not save: rows appended since the last block are written only if
    // the caller has called ende().
    ~Einfueger()
    {
        if (m_c)
            m_s.close(m_alias);
    }
    const QString &fehler() const { return m_fehler; }
    Status insert(const RowValues &zeile)
    {
        if (const Status s = m_c->append(zeile); !s)
            return s;
        // The 2,048th open row triggers a save. With 5,000 rows, insert() saves after rows 2,048
        // and 4,096, and the caller's closing ende() writes the remaining 904. This bounds the
        // rows buffered at one time.
        if (++m_offen < 2048)
            return {};
        return ende();
    }
    Status ende()
    {
        m_offen = 0;
        // SaveLevel::Caller leaves the rows in the transaction the caller has open, so a later
        // failure can still take back the blocks already written.
        return m_c->save(vz::db::SaveLevel::Caller);
    }

private:
    Session &m_s;
    QString m_alias;
    vz::db::Cursor *m_c = nullptr;
    QString m_fehler;
    int m_offen = 0;
};

// Copies the rows of one source into the staged table; a refusal names
// table, field and record.
class Kopie {
public:
    Kopie(Session &ziel, const QString &archiv) : m_ziel(ziel), m_archiv(archiv) {}

    QString fehler(const QString &tabelle, const QString &feld, qint64 satz, const QString &grund) const
    {
        // A full stop at the end of the reason is taken off because the message sets its own;
        // otherwise the sentence would end in two.
        QString g = grund.trimmed();
        if (g.endsWith(u'.'))
            g.chop(1);
        return u"Die Datensicherung %1 kann nicht eingelesen werden: Tabelle %2, Feld %3, Satz %4: %5."_s.arg(
                   QFileInfo(m_archiv).fileName(), tabelle, feld, QString::number(satz), g)
               + kNichtsVeraendert;
    }

    // An old installation's table file: its records read in blocks, each
    // value checked, the rows written 2,048 at a time straight into the
    // caller's transaction (insertAtOnce: the data layer's many-row inserts).
    QString ausXbase(const TableDef &t, const QString &datei)
    {
        vz::db::XbaseOptions o;
        o.readOnly = true;
        o.defaultCodePage = 1252;
        auto x = vz::db::XbaseTable::open(datei, o);
        if (!x)
            return mitgliedFehler(datei, x.error().text);
        // the fields the member gives, in its order: the member's field and the table's
        QStringList felder;
        // Three lists run in step: felder has the column names for the insert, aus the position in
        // the member's record and nach the definition the value is checked against. For a member
        // with fields A, X, B and a table with a and b, aus becomes 0, 2 and X is left out. The
        // pointers in nach point into t.fields, which must not change during the copy.
        QList<int> aus;
        QList<const FieldDef *> nach;
        const auto &mitgliedFelder = (*x)->fields();
        for (int i = 0; i < mitgliedFelder.size(); ++i)
            if (const int z = t.fieldIndex(mitgliedFelder[i].name); z >= 0) {
                felder.append(t.fields[z].name);
                aus.append(i);
                nach.append(&t.fields[z]);
            }
        // a member without a field of the table: its rows empty
        const QVariant leer = felder.isEmpty() ? vz::db::emptyValue(t.fields.first()) : QVariant();
        // With no field in common, one column is still written, carrying its empty value for each
        // record, so that the table keeps as many rows as the member had.
        if (felder.isEmpty())
            felder.append(t.fields.first().name);
        constexpr qsizetype kBlock = 2048;
        // The block is one flat list, row after row: with three fields a full block holds 6,144
        // values, and row i begins at 3 * i. saetze grows by one entry per row and is what the
        // block's size is measured by.
        QList<QVariant> werte;
        QList<qint64> saetze; // the record of each row of the block
        werte.reserve(kBlock * felder.size());
        saetze.reserve(kBlock);
        QString text; // the refusal that ends the copy
        // An empty block counts as written, so an empty member needs no special case and the last
        // call may come right after a full block. On a refusal the lists are kept, because
        // blockFehler() searches them for the value at fault.
        const auto schreiben = [&]() {
            if (saetze.isEmpty())
                return true;
            if (const Status s = vz::db::insertAtOnce(m_ziel, t.name, felder, werte); !s) {
                text = blockFehler(t, felder, werte, saetze, s.error().text);
                return false;
            }
            werte.clear();
            saetze.clear();
            return true;
        };
        vz::db::XbaseScanOptions lesen;
        lesen.skipDeleted = true;
        lesen.trimTexts = true;
        const Status gelesen = (*x)->scan(
            [&](const vz::db::XbaseRecord &r) {
                if (aus.isEmpty()) {
                    werte.append(leer);
                } else {
                    for (qsizetype j = 0; j < aus.size(); ++j) {
                        const QVariant &v = r.values[aus[j]];
                        // The usual case: a value that already has the field's form is appended as
                        // it is. Only the others go through zielwert(), whose filled grund, not an
                        // empty result, marks a refusal, since a null can be a valid result.
                        if (wieErIst(*nach[j], v)) {
                            werte.append(v);
                            continue;
                        }
                        QString grund;
                        QVariant w = zielwert(*nach[j], v, &grund);
                        if (!grund.isEmpty()) {
                            text = fehler(t.name, nach[j]->name, r.recno, grund);
                            return Status(vz::db::makeError(vz::db::errc::DataType, text));
                        }
                        werte.append(std::move(w));
                    }
                }
                saetze.append(r.recno);
                // A full block is written from inside the scan. When that fails, the error status
                // ends the reading, and text already holds the message for the user.
                if (saetze.size() == kBlock && !schreiben())
                    return Status(vz::db::makeError(vz::db::errc::DataType, text));
                return Status();
            },
            lesen);
        // text is looked at before the scan's own status: after a refusal both are set, and only
        // text names table, field and record. A status without text means that the member could
        // not be read.
        if (!text.isEmpty())
            return text;
        if (!gelesen)
            return mitgliedFehler(datei, gelesen.error().text);
        // Writes what is left after the last full block, for example 952 rows of 3,000.
        if (!schreiben())
            return text;
        return {};
    }

    // The rows of a table of another database of this system.
    QString ausDatenbank(Session &quelle, const TableDef &t)
    {
        QStringList spalten;
        for (const FieldDef &f : t.fields)
            spalten.append(vz::db::Driver::quote(f.name));
        // Ordering by vz_recno appends the rows in the sequence they had in the source. The
        // columns are listed by name in the order of t.fields, and the loop below relies on that
        // when it pairs row[i] with t.fields[i].
        auto rows = quelle.query(vz::db::Query(u"SELECT %1 FROM {%2} ORDER BY vz_recno"_s.arg(spalten.join(u", "_s),
                                                                                              t.name)));
        if (!rows)
            return mitgliedFehler(t.name, rows.error().text);
        Einfueger ein(m_ziel, t);
        if (!ein.fehler().isEmpty())
            return mitgliedFehler(t.name, ein.fehler());
        // Counts the rows as they are read, starting at 1. The number in a refusal is therefore
        // the position in this result, not the value of vz_recno.
        qint64 n = 0;
        for (const QList<QVariant> &row : std::as_const(rows->rows)) {
            ++n;
            RowValues zeile;
            for (int i = 0; i < t.fields.size() && i < row.size(); ++i)
                zeile.insert(t.fields[i].name, row[i]);
            if (const Status s = ein.insert(zeile); !s)
                return fehler(t.name, feldAusFehler(t, s.error().text), n, s.error().text);
        }
        // The last, partly filled block is saved here. A failure at this point belongs to no
        // single row, so the message names only the table.
        if (const Status s = ein.ende(); !s)
            return mitgliedFehler(t.name, s.error().text);
        return {};
    }

    QString mitgliedFehler(const QString &mitglied, const QString &text) const
    {
        return u"Die Datensicherung %1 kann nicht eingelesen werden: %2 (%3)."_s.arg(QFileInfo(m_archiv).fileName(),
                                                                                   QFileInfo(mitglied).fileName(), text)
               + kNichtsVeraendert;
    }

private:
    // A block the data layer refused: the row and field whose value it does
    // not take, else the last record of the block with the field the text names.
    QString blockFehler(const TableDef &t, const QStringList &felder, const QList<QVariant> &werte,
                        const QList<qint64> &saetze, const QString &text) const
    {
        const vz::db::Driver &d = m_ziel.database().driver();
        const qsizetype je = felder.size();
        // Runs only after a refusal: each value is converted once more until one is turned down.
        // The flat index splits into row and field: with three fields, k = 7 is row 7 / 3 = 2 and
        // field 7 % 3 = 1, both counted from 0. If each value converts, the cause lies in the
        // block as a whole and the last record stands for it.
        for (qsizetype k = 0; k < werte.size(); ++k)
            if (auto form = d.toStorage(*t.field(felder[k % je]), werte[k]); !form)
                return fehler(t.name, felder[k % je], saetze.value(k / je), form.error().text);
        return fehler(t.name, feldAusFehler(t, text), saetze.isEmpty() ? 0 : saetze.last(), text);
    }

    // The field a refusal of the data layer names („x“), else "?".
    static QString feldAusFehler(const TableDef &t, const QString &text)
    {
        // Looks for the name inside the German quotation marks, so that a field called "name" is
        // not found in a message about "name1".
        for (const FieldDef &f : t.fields)
            if (text.contains(u"„"_s + f.name + u"“"_s))
                return f.name;
        return u"?"_s;
    }

    Session &m_ziel;
    QString m_archiv;
};

QString stempel()
{
    return vz::Clock::now().toString(u"yyyyMMdd-HHmmss"_s);
}

// A fresh name beside `pfad`: `pfad` itself when it is free, else with "-2", "-3", ...
QString freierName(const QString &pfad)
{
    // The first suffix tried is 2: if "x" and "x-2" exist, the result is "x-3". The name is only
    // looked up, not reserved.
    QString n = pfad;
    for (int i = 2; QFileInfo::exists(n); ++i)
        n = pfad + u'-' + QString::number(i);
    return n;
}

bool istDatenbankdatei(const QString &name)
{
    // The comparison is case-sensitive against names in lower case, so callers pass the name
    // lowered. These files belong to the engine or to the running installation: a restore must not
    // lay them over the new database, and packing does not copy them as plain files.
    static const QStringList namen = {u"vazido.db"_s, u"vazido.db-wal"_s, u"vazido.db-shm"_s,
                                      u"vazido.db-journal"_s, u"jaab.dmy"_s};
    return namen.contains(name) || name == QFileInfo(vz::db::presenceLockFile(u"."_s)).fileName();
}

// Copies `datei` into `ordner` under its name, replacing a file there whole.
bool hineinlegen(const QString &datei, const QString &ordner, QString *fehler)
{
    const QString ziel = QDir(ordner).filePath(QFileInfo(datei).fileName());
    const QString zwischen = ziel + u".neu-ruecksicherung"_s;
    QFile::remove(zwischen);
    // The file is first copied in full under an interim name in the target folder, and only then
    // is the old one removed and the new one renamed into place. A copy that breaks off, on a full
    // disk for instance, leaves the existing file as it was.
    if (!QFile::copy(datei, zwischen) || (QFileInfo::exists(ziel) && !QFile::remove(ziel))
        || !QFile::rename(zwischen, ziel)) {
        QFile::remove(zwischen);
        *fehler = u"Die Datei %1 konnte nicht in den Datenordner gelegt werden."_s.arg(QFileInfo(datei).fileName());
        return false;
    }
    return true;
}

// The table `info` of an archive: one row; its version.
struct InfoPruefung {
    QString fehler;
    QString version;
};

} // namespace

// On an early return eingelesen keeps the value it started with and meldung gives the reason. The
// sole presence is taken before the staged database is created and stays in a local of this
// function; aufbau is declared later and so is destroyed first, which puts the clean-up ahead of
// the end of that local.
Ruecksicherung datensicherungEinlesen(const Ruecksicherungsauftrag &a)
{
    Ruecksicherung erg;
    const QString name = QFileInfo(a.archiv).fileName();
    if (!QFileInfo(a.archiv).isFile()) {
        erg.meldung = u"Die Datei %1 ist nicht vorhanden."_s.arg(a.archiv) + kNichtsVeraendert;
        return erg;
    }

    // 1. the archive, unpacked whole into a private work folder, and checked
    const QString temp = glTempPfad();
    // QTemporaryDir creates only its own folder, not the parents, so the temporary path must exist
    // first. The work folder goes away with arbeit when the function ends.
    QDir().mkpath(temp);
    QTemporaryDir arbeit(QDir(temp).filePath(u"vazido-ruecksicherung-XXXXXX"_s));
    if (!arbeit.isValid()) {
        erg.meldung = u"Im temporären Ordner %1 kann kein Arbeitsordner angelegt werden."_s.arg(temp) + kNichtsVeraendert;
        return erg;
    }
    const vz::office::ZipArchive zip(a.archiv);
    QList<vz::office::ZipMember> mitglieder;
    if (const auto r = zip.list(&mitglieder); !r) {
        erg.meldung = keineSicherung(a.archiv, r.error);
        return erg;
    }
    for (const vz::office::ZipMember &m : std::as_const(mitglieder)) {
        // Backslashes count as separators too, so "a\b.dbf" is refused like "a/b.dbf". The names
        // are checked before anything is unpacked: a member must land directly in the work folder,
        // and dateienVon() looks at that one level only.
        const QString n = QString(m.name).replace(u'\\', u'/');
        if (m.folder || n.contains(u'/') || n == u".."_s) {
            erg.meldung = keineSicherung(a.archiv, u"das Mitglied %1 liegt nicht auf der obersten Ebene"_s.arg(m.name));
            return erg;
        }
    }
    const QString inhalt = QDir(arbeit.path()).filePath(u"inhalt"_s);
    vz::office::ZipExtractOptions auspacken;
    auspacken.protection = glZipSchutz();
    if (const auto r = zip.extract(inhalt, auspacken); !r) {
        erg.meldung = r.error + kNichtsVeraendert;
        return erg;
    }
    const QHash<QString, QString> dateien = dateienVon(inhalt);
    const bool neu = dateien.contains(u"vazido.db"_s);
    // An archive that holds both counts as this system's backup, since vazido.db decides first.
    const bool alt = !neu && dateien.contains(u"vazido.dbc"_s);
    if (!neu && !alt) {
        erg.meldung = keineSicherung(a.archiv, u"sie enthält weder vazido.db noch vazido.dbc"_s);
        return erg;
    }
    const auto &dictionary = vazidoDictionary();
    if (!dictionary) {
        erg.meldung = dictionary.error().text;
        return erg;
    }

    std::shared_ptr<Database> quelle; // this system's backup
    std::shared_ptr<Session> quellSitzung;
    std::optional<Dictionary> quellKatalog;
    QString version;
    if (neu) {
        DatabaseConfig c;
        c.engine = Engine::Sqlite;
        c.dataFolder = inhalt;
        auto db = Database::open(c, vz::db::OpenMode::Existing);
        if (!db) {
            erg.meldung = keineSicherung(a.archiv, u"vazido.db: "_s + db.error().text);
            return erg;
        }
        quelle = *db;
        auto problem = vz::db::sqliteIntegrityProblem(*quelle);
        // Two outcomes end here: the check could not be carried out, or it ran and returned a text
        // describing a problem. Only an empty text lets the restore go on.
        if (!problem || !problem->isEmpty()) {
            erg.meldung = keineSicherung(a.archiv, u"vazido.db besteht die Prüfung nicht: "_s
                                                       + (problem ? *problem : problem.error().text));
            return erg;
        }
        auto katalog = vz::db::readCatalogue(*quelle);
        auto s = Session::create(quelle);
        if (!katalog || !s) {
            erg.meldung = keineSicherung(a.archiv, u"vazido.db: "_s + (!katalog ? katalog.error().text : s.error().text));
            return erg;
        }
        // The catalogue is read from the backup itself because its tables may differ from those of
        // the present dictionary; for a PostgreSQL target the staged tables are made from it.
        quellKatalog = *katalog;
        quellSitzung = *s;
        if (!quellKatalog->table(u"info"_s)) {
            erg.meldung = keineSicherung(a.archiv, u"die Tabelle info fehlt"_s);
            return erg;
        }
        auto rows = quellSitzung->query(vz::db::Query(u"SELECT version FROM {info}"_s));
        if (!rows || rows->rows.size() != 1) {
            erg.meldung = keineSicherung(a.archiv, rows ? u"die Tabelle info hat nicht genau einen Satz"_s
                                                         : u"info: "_s + rows.error().text);
            return erg;
        }
        version = rows->rows.first().value(0).toString().trimmed();
    } else {
        const QString info = dateien.value(u"info.dbf"_s);
        if (info.isEmpty()) {
            erg.meldung = keineSicherung(a.archiv, u"die Tabelle info fehlt"_s);
            return erg;
        }
        auto x = vz::db::XbaseTable::open(info, {});
        if (!x) {
            erg.meldung = keineSicherung(a.archiv, u"info.dbf: "_s + x.error().text);
            return erg;
        }
        auto alle = (*x)->readAll();
        if (!alle) {
            erg.meldung = keineSicherung(a.archiv, u"info.dbf: "_s + alle.error().text);
            return erg;
        }
        int saetze = 0;
        const int feld = (*x)->fieldIndex(u"version"_s);
        // Records marked as deleted remain in an xBase file until it is packed, so they are left
        // out of the count: a file with one live and three deleted records is accepted. Without a
        // version column the version stays empty.
        for (const vz::db::XbaseRecord &r : std::as_const(*alle))
            if (!r.deleted) {
                ++saetze;
                if (feld >= 0)
                    version = r.values.value(feld).toString().trimmed();
            }
        if (saetze != 1) {
            erg.meldung = keineSicherung(a.archiv, u"die Tabelle info hat nicht genau einen Satz"_s);
            return erg;
        }
    }

    // 2. the data folder for this restore alone
    auto live = Database::open(a.datenbank, vz::db::OpenMode::Existing);
    if (!live) {
        erg.meldung = live.error().text + kNichtsVeraendert;
        return erg;
    }
    std::shared_ptr<Session> liveSitzung;
    if (auto s = Session::create(*live); s)
        liveSitzung = *s;
    else {
        erg.meldung = s.error().text + kNichtsVeraendert;
        return erg;
    }
    // The result has two levels: an error when the lock could not be tried, and a false value when
    // others have the data folder open. The two get different messages. This must come before the
    // clearing of leftovers, as otherwise a restore still at work elsewhere could lose its staged
    // database.
    auto allein = vz::db::takePresence(*liveSitzung, vz::db::LockMode::Sole);
    if (!allein) {
        erg.meldung = allein.error().text + kNichtsVeraendert;
        return erg;
    }
    if (!*allein) {
        erg.meldung = kAndereBenutzer;
        return erg;
    }

    // 3. the new database beside the live one
    const Engine engine = a.datenbank.engine;
    QStringList logbuch; // written once the restore is through
    const QString liveOrdner = QFileInfo(a.datenbank.dataFolder).absoluteFilePath();
    Aufbau aufbau;
    aufbau.engine = engine;
    aufbau.config = a.datenbank;
    const auto meldenUndEnde = [&](const QString &text) {
        erg.meldung = text;
        return erg;
    };
    // what a restore of this folder that died on the way left (this one has the folder alone)
    const QString stufe = u"."_s + QFileInfo(liveOrdner).fileName() + u"-ruecksicherung-"_s;
    if (engine == Engine::Sqlite) {
        const QDir eltern(QFileInfo(liveOrdner).absolutePath());
        for (const QString &rest : eltern.entryList({stufe + u"*"_s}, QDir::Dirs | QDir::Hidden))
            QDir(eltern.filePath(rest)).removeRecursively();
    } else {
        QString muster = (*live)->driver().schema() + u"_neu_"_s;
        // The underscore stands for any single character in LIKE, so it is escaped: for the schema
        // "a_b" the pattern is "a\_b\_neu\_%". Unescaped, it would also match a schema such as
        // "axb_neu_1", and the loop below would drop it.
        muster.replace(u"_"_s, u"\\_"_s);
        auto alte = liveSitzung->query(vz::db::Query(
            u"SELECT nspname FROM pg_namespace WHERE nspname LIKE ?"_s,
            {muster + u"%"_s}));
        if (!alte)
            return meldenUndEnde(alte.error().text + kNichtsVeraendert);
        for (const QList<QVariant> &z : std::as_const(alte->rows)) {
                const QString rest = z.value(0).toString();
                const Status st =
                    liveSitzung->connection().exec(u"DROP SCHEMA IF EXISTS %1 CASCADE"_s.arg(vz::db::Driver::quote(rest)));
                if (!st)
                    return meldenUndEnde(st.error().text + kNichtsVeraendert);
            }
    }
    if (engine == Engine::Sqlite) {
        QTemporaryDir geschwister(QFileInfo(liveOrdner).absolutePath() + u"/"_s + stufe + u"XXXXXX"_s);
        if (!geschwister.isValid()) {
            erg.meldung = u"Neben dem Datenordner %1 kann kein Ordner angelegt werden."_s.arg(liveOrdner)
                          + kNichtsVeraendert;
            return erg;
        }
        // QTemporaryDir serves only to find a free name and create the folder. Its automatic
        // removal is switched off because aufbau takes over the folder, which has to outlive this
        // block.
        geschwister.setAutoRemove(false);
        aufbau.ordner = geschwister.path();
        aufbau.config.dataFolder = aufbau.ordner;
        aufbau.config.schema.clear();
    } else {
        const QString basis = (*live)->driver().schema();
        const QString zusatz = u"_neu_"_s + stempel().replace(u'-', u'_');
        // The base name is shortened, not the ending: "_neu_" and the time stamp take 20
        // characters, so the base keeps at most MaxNameLength - 20. Cutting the finished name
        // instead could remove the stamp that tells the schemas apart.
        aufbau.schema = basis.left(vz::db::MaxNameLength - zusatz.size()) + zusatz;
        aufbau.config.schema = aufbau.schema;
    }
    if (engine == Engine::Sqlite && neu) {
        // this system's file as it is: the schema update brings it up
        quellSitzung.reset();
        quelle.reset();
        // The session and the database are released before the copy, so that no open connection of
        // this function holds back changes from the file being copied.
        if (!QFile::copy(dateien.value(u"vazido.db"_s), QDir(aufbau.ordner).filePath(vz::db::sqliteFileName())))
            return meldenUndEnde(u"Die Datenbank der Sicherung kann nicht neben den Datenordner kopiert werden."_s
                                 + kNichtsVeraendert);
        auto db = Database::open(aufbau.config, vz::db::OpenMode::Existing);
        if (!db)
            return meldenUndEnde(db.error().text + kNichtsVeraendert);
        aufbau.db = *db;
    } else {
        auto db = Database::open(aufbau.config, vz::db::OpenMode::Create);
        if (!db)
            return meldenUndEnde(db.error().text + kNichtsVeraendert);
        aufbau.db = *db;
        // what the new database holds, and where each table's rows come from
        Dictionary ziel;
        QList<Mitglied> quellen;
        if (neu) {
            // Reached for a PostgreSQL target only, since an SQLite target took the file copy
            // above. The tables are created as the backup's catalogue describes them, so each
            // column that is read has its counterpart.
            for (const TableDef &t : quellKatalog->tables()) {
                ziel.add(t);
                quellen.append({t, {}});
            }
        } else {
            QStringList bekannt;
            for (const TableDef &soll : dictionary->tables()) {
                const QString datei = dateien.value(soll.name + u".dbf"_s);
                // Noted before the test for a missing file, so bekannt names each dictionary
                // table's file; what is left over in the archive is reported as unknown further
                // down.
                bekannt.append(soll.name + u".dbf"_s);
                if (datei.isEmpty()) {
                    // a table the update makes itself is left to it, the others start empty
                    if (!DatenbankUpdateNeueTabellen().contains(soll.name))
                        ziel.add(soll);
                    continue;
                }
                auto x = vz::db::XbaseTable::open(datei, {});
                if (!x)
                    return meldenUndEnde(u"Die Datensicherung %1 kann nicht eingelesen werden: %2 (%3)."_s.arg(
                                             name, QFileInfo(datei).fileName(), x.error().text)
                                         + kNichtsVeraendert);
                QStringList mitgliedFelder;
                for (const vz::db::XbaseField &f : (*x)->fields())
                    mitgliedFelder.append(f.name.toLower());
                const DatenbankUpdateSpalten upd = DatenbankUpdateSpaltenFuer(soll.name, version);
                TableDef t = soll;
                QStringList weg;
                t.fields.clear();
                for (FieldDef f : soll.fields) {
                    // A column the update adds after the archive's version, and which the member
                    // does not have, is left out of the staged table, so that the update finds the
                    // table in its older form. If the member already has the column, it is kept
                    // and filled.
                    if (upd.neu.contains(f.name) && !mitgliedFelder.contains(f.name)) {
                        weg.append(f.name);
                        continue;
                    }
                    // A renamed column is created under its old name when the member has only that
                    // one. ausXbase() matches by name and would otherwise pass over the old
                    // column, losing its values. The new name goes into weg, because tags on it
                    // cannot be built yet.
                    for (const auto &[alter, neuer] : upd.umbenannt)
                        if (neuer == f.name && !mitgliedFelder.contains(f.name) && mitgliedFelder.contains(alter)) {
                            weg.append(f.name);
                            f.name = alter;
                        }
                    t.fields.append(f);
                }
                t.tags = tagsOhne(soll.tags, weg);
                // The comparison is against the staged table t, not the dictionary's, so a column
                // kept under its old name is not reported as unknown.
                for (const QString &f : std::as_const(mitgliedFelder))
                    if (!t.field(f))
                        logbuch.append(u"Rücksicherung %1: die Spalte %2 der Tabelle %3 ist unbekannt und wurde nicht "
                                  u"übernommen."_s.arg(name, f, soll.name));
                ziel.add(t);
                quellen.append({t, datei});
            }
            for (auto it = dateien.cbegin(); it != dateien.cend(); ++it)
                if (it.key().endsWith(u".dbf"_s) && !bekannt.contains(it.key()))
                    logbuch.append(u"Rücksicherung %1: die Tabelle %2 ist unbekannt und wurde nicht übernommen."_s.arg(
                        name, it.key()));
        }
        if (const Status s = vz::db::createDatabase(*aufbau.db, ziel); !s)
            return meldenUndEnde(s.error().text + kNichtsVeraendert);
        auto staged = Session::create(aufbau.db);
        if (!staged)
            return meldenUndEnde(staged.error().text + kNichtsVeraendert);
        // the rows, in one transaction. The staged file counts for nothing
        // until the switch: its commit does not wait for the disk, the
        // checkpoint after it (and the closing before the switch) does
        {
            vz::db::DeferredDurability aufschub(**staged);
            Kopie kopie(**staged, a.archiv);
            vz::db::Transaction t(**staged);
            if (!t.ok())
                return meldenUndEnde(t.error().text + kNichtsVeraendert);
            // quellen holds only tables that have a source; a table created without one stays
            // empty. The first message that comes back abandons the whole transaction, and the
            // return then lets aufbau remove the staged database.
            for (const Mitglied &m : std::as_const(quellen)) {
                const TableDef *td = ziel.table(m.tabelle.name);
                const QString f = neu ? kopie.ausDatenbank(*quellSitzung, *td) : kopie.ausXbase(*td, m.datei);
                if (!f.isEmpty()) {
                    t.abandon();
                    return meldenUndEnde(f);
                }
            }
            // The order matters: the copy has to be committed before finish() makes up for the
            // deferred writing to disk, and both have to succeed before the switch may rely on the
            // staged database.
            if (const Status s = t.commit(); !s)
                return meldenUndEnde(s.error().text + kNichtsVeraendert);
            if (const Status s = aufschub.finish(); !s)
                return meldenUndEnde(s.error().text + kNichtsVeraendert);
        }
        quellSitzung.reset();
        quelle.reset();
    }
    // the installation's own name lines (a tenant copy)
    if (a.eigeneNamen) {
        auto staged = Session::create(aufbau.db);
        if (!staged)
            return meldenUndEnde(staged.error().text + kNichtsVeraendert);
        // Done in the staged database, before the switch, so the restored data never goes live
        // under the archive's names. The statement needs no condition because an archive whose
        // info does not hold exactly one row was turned away earlier.
        auto n = (*staged)->execute(vz::db::Query(u"UPDATE {info} SET name1 = ?, name2 = ?"_s,
                                                  {a.eigeneNamen->first, a.eigeneNamen->second}));
        if (!n)
            return meldenUndEnde(n.error().text + kNichtsVeraendert);
    }
    // On PostgreSQL the database stays open until after the switch: if the renaming fails,
    // wegraeumen() needs this connection to drop the staged schema.
    if (aufbau.engine == Engine::Sqlite)
        aufbau.db.reset(); // closed before its file moves
    // Called when the new database is complete and the live one still in place. The callbacks are
    // optional; an empty one is passed over.
    if (a.vorDemWechsel)
        a.vorDemWechsel();

    // 4. the switch: the caller's connections closed, the log in the file
    if (a.verbindungenSchliessen)
        a.verbindungenSchliessen();
    const QString zeit = stempel();
    if (engine == Engine::Sqlite) {
        // Brings the write-ahead log into the main file, so that the file renamed below holds the
        // complete old data by itself. The session and then the database are released next, since
        // an open file cannot be renamed on every platform.
        if (const Status s = vz::db::sqliteCheckpoint(**live); !s) {
            return meldenUndEnde(s.error().text + kNichtsVeraendert);
        }
        liveSitzung.reset();
        live->reset();
        const QString datei = QDir(liveOrdner).filePath(vz::db::sqliteFileName());
        // The old database stays in the data folder under its own name with ".vor-ruecksicherung-"
        // and the time stamp added; mandantPacken() recognises such copies by that text and leaves
        // them out.
        const QString kopie = freierName(datei + u".vor-ruecksicherung-"_s + zeit);
        if (!QFile::rename(datei, kopie))
            return meldenUndEnde(u"Die Datenbank %1 kann nicht umbenannt werden."_s.arg(datei) + kNichtsVeraendert);
        // a log another process left belongs to the safety copy
        for (const char *endung : {"-wal", "-shm"})
            if (QFileInfo::exists(datei + QLatin1String(endung)))
                QFile::rename(datei + QLatin1String(endung), kopie + QLatin1String(endung));
        if (!QFile::rename(QDir(aufbau.ordner).filePath(vz::db::sqliteFileName()), datei)) {
            // The old file is already out of the way at this point, so it gets its name back
            // before the failure is reported.
            QFile::rename(kopie, datei);
            return meldenUndEnde(u"Die neue Datenbank kann nicht in den Datenordner %1 gelegt werden."_s.arg(liveOrdner)
                                 + kNichtsVeraendert);
        }
        erg.sicherungskopie = kopie;
    } else {
        const QString basis = (*live)->driver().schema();
        const QString zusatz = u"_vor_ruecksicherung_"_s + QString(zeit).replace(u'-', u'_');
        // This ending is 35 characters long, 20 for the text and 15 for the stamp, so the base
        // name is cut to MaxNameLength - 35 and the stamp stays whole.
        const QString kopie = basis.left(vz::db::MaxNameLength - zusatz.size()) + zusatz;
        vz::db::Connection &c = liveSitzung->connection();
        // Both renames stand in one transaction, which PostgreSQL allows for schema changes:
        // either both hold or neither does. The live schema has to give up its name first, because
        // the staged one takes exactly that name. Each step runs only if s is still good, so the
        // first error is the one reported.
        vz::db::Transaction t(*liveSitzung);
        Status s = t.status();
        if (s)
            s = c.exec(u"ALTER SCHEMA %1 RENAME TO %2"_s.arg(vz::db::Driver::quote(basis), vz::db::Driver::quote(kopie)));
        if (s)
            s = c.exec(u"ALTER SCHEMA %1 RENAME TO %2"_s.arg(vz::db::Driver::quote(aufbau.schema),
                                                            vz::db::Driver::quote(basis)));
        if (s)
            s = t.commit();
        if (!s) {
            t.abandon();
            return meldenUndEnde(s.error().text + kNichtsVeraendert);
        }
        erg.sicherungskopie = kopie;
        liveSitzung.reset();
    }
    // From here the staged schema or file is the live database, and the destructor must not clear
    // it away. As the flag switches off the whole clean-up, the emptied SQLite folder is removed
    // by hand below.
    aufbau.genommen = true;
    aufbau.db.reset();
    if (!aufbau.ordner.isEmpty())
        QDir(aufbau.ordner).removeRecursively();
    // Set as soon as the switch is through: a file that cannot be laid beside the database
    // afterwards only adds a line to the message and does not turn the restore into a failure.
    erg.eingelesen = true;

    // the archive's other files beside the database; no year-end marker stays
    QStringList nichtGelegt;
    for (auto it = dateien.cbegin(); it != dateien.cend(); ++it) {
        const QString n = it.key();
        if (istDatenbankdatei(n))
            continue;
        if (alt) {
            const QString stamm = QFileInfo(n).completeBaseName();
            const QString endung = QFileInfo(n).suffix();
            // From an old installation, the vazido container files and the data, memo and index
            // files of dictionary tables stay behind, because their rows are now in the database.
            // A .dbf whose name the dictionary does not know is not skipped: its rows were not
            // imported, but the file itself is laid into the data folder.
            if (stamm == u"vazido"_s
                || (dictionary->table(stamm)
                    && QStringList{u"dbf"_s, u"fpt"_s, u"dbt"_s, u"cdx"_s, u"mdx"_s, u"idx"_s}.contains(endung)))
                continue;
        }
        QString fehler;
        if (!hineinlegen(*it, liveOrdner, &fehler))
            nichtGelegt.append(QFileInfo(*it).fileName());
    }
    // Needed although istDatenbankdatei() already keeps the archive's own jaab.dmy out: one from
    // before the restore may still be lying in the data folder.
    QFile::remove(QDir(liveOrdner).filePath(u"jaab.dmy"_s));
    for (const QString &zeile : std::as_const(logbuch))
        glLogbuch(zeile);
    erg.meldung = u"Die Datensicherung %1 wurde eingelesen. Der bisherige Datenbestand bleibt als %2 erhalten."_s.arg(
        name, engine == Engine::Sqlite ? QFileInfo(erg.sicherungskopie).fileName()
                                       : u"Schema "_s + erg.sicherungskopie);
    if (!nichtGelegt.isEmpty())
        erg.meldung += u"\rDiese Dateien der Sicherung konnten nicht in den Datenordner gelegt werden: "_s
                       + nichtGelegt.join(u", "_s);
    return erg;
}

bool listensicherungEinlesen(const QString &archiv)
{
    // Here the archive is unpacked straight into the folder set as listenpfad, with no staging and
    // no copy of what was there; the result is that of glUnZipExt().
    return glUnZipExt(archiv, ProjektUmgebung().text(u"listenpfad"_s).trimmed());
}

QString mandantenArchiv(const QString &quelle, const QString &exportpfad, const QDate &tag)
{
    const QString name = u"MANDANT"_s + tag.toString(u"yyyyMMdd"_s) + u".zip"_s;
    // An export path beginning with ".." is taken relative to the source folder: "D:\vz\dat\"
    // gives "D:\vz\dat\..\export\MANDANT", then the day as eight digits and ".zip". Neither branch
    // inserts a separator before what it appends, so quelle and an absolute exportpfad have to end
    // with one.
    if (exportpfad.startsWith(u".."_s))
        return quelle + u"..\\export\\"_s + name;
    return exportpfad.trimmed() + name;
}

// Returns an empty text on success and otherwise the message. Everything is gathered in a work
// folder first and the archive written from there, so a failure while gathering does not touch an
// existing archive. The database goes in as an SQLite file whichever engine it comes from, the
// form a restore recognises by vazido.db.
QString mandantPacken(const DatabaseConfig &quelle, const QString &archiv)
{
    const QString temp = glTempPfad();
    QDir().mkpath(temp);
    QTemporaryDir arbeit(QDir(temp).filePath(u"vazido-mandant-XXXXXX"_s));
    if (!arbeit.isValid())
        return u"Im temporären Ordner %1 kann kein Arbeitsordner angelegt werden."_s.arg(temp);
    const QString ordner = QDir(arbeit.path()).filePath(u"dat"_s);
    QDir().mkpath(ordner);
    auto db = Database::open(quelle, vz::db::OpenMode::Existing);
    if (!db)
        return (*&db).error().text;
    const QString ziel = QDir(ordner).filePath(vz::db::sqliteFileName());
    if (quelle.engine == Engine::Sqlite) {
        // The engine's own backup is used because a plain copy of a file in use could miss changes
        // that are still in its log.
        if (const Status s = vz::db::sqliteBackupTo(**db, ziel); !s)
            return s.error().text;
    } else {
        auto katalog = vz::db::readCatalogue(**db);
        auto s = Session::create(*db);
        if (!katalog || !s)
            return !katalog ? katalog.error().text : s.error().text;
        // The PostgreSQL tables are rebuilt in a new SQLite file from the source's catalogue and
        // filled in one transaction. The copy's database and session are locals of this branch, so
        // they are closed before the folder is packed.
        DatabaseConfig c;
        c.engine = Engine::Sqlite;
        c.dataFolder = ordner;
        auto kopie = Database::open(c, vz::db::OpenMode::Create);
        if (!kopie)
            return kopie.error().text;
        if (const Status st = vz::db::createDatabase(**kopie, *katalog); !st)
            return st.error().text;
        auto ks = Session::create(*kopie);
        if (!ks)
            return ks.error().text;
        Kopie k(**ks, archiv);
        vz::db::Transaction t(**ks);
        if (!t.ok())
            return t.error().text;
        for (const TableDef &td : katalog->tables())
            if (const QString f = k.ausDatenbank(**s, td); !f.isEmpty()) {
                t.abandon();
                return f;
            }
        if (const Status st = t.commit(); !st)
            return st.error().text;
    }
    // the folder's other files
    for (const QFileInfo &f : QDir(quelle.dataFolder).entryInfoList(QDir::Files)) {
        // The database is already in the work folder from the step above; its log and lock files
        // belong to the running installation, and the copies kept by earlier restores would only
        // swell the archive. A file that cannot be copied ends the packing, so that no archive
        // lacks it unnoticed.
        if (istDatenbankdatei(f.fileName().toLower()) || f.fileName().contains(u".vor-ruecksicherung-"_s))
            continue;
        if (!QFile::copy(f.absoluteFilePath(), QDir(ordner).filePath(f.fileName())))
            return u"Die Datei %1 kann nicht gelesen werden."_s.arg(f.absoluteFilePath());
    }
    const QString lokal = glLokalerPfad(archiv);
    if (lokal.isEmpty())
        return u"Der Ordner des Archivs %1 ist nicht erreichbar."_s.arg(archiv);
    QDir().mkpath(QFileInfo(lokal).absolutePath());
    // The new archive grows under an interim name next to the target, and an older archive of that
    // name is removed only when the new one is complete. A leftover interim file is deleted first,
    // so that addFiles() does not meet its members.
    const QString neu = lokal + u".neu"_s;
    QFile::remove(neu);
    vz::office::ZipAddOptions o;
    o.protection = glZipSchutz();
    // The members are stored without folders, as datensicherungEinlesen() demands: it refuses an
    // archive with a member below the top level.
    o.names = vz::office::ZipNames::Bare;
    if (const auto r = vz::office::ZipArchive(neu).addFiles(QDir(ordner).filePath(u"*"_s), o); !r) {
        QFile::remove(neu);
        return r.error;
    }
    if ((QFileInfo::exists(lokal) && !QFile::remove(lokal)) || !QFile::rename(neu, lokal)) {
        QFile::remove(neu);
        return u"Das Archiv %1 kann nicht geschrieben werden."_s.arg(lokal);
    }
    return {};
}
