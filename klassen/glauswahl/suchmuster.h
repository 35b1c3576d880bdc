#pragma once

#include "platform/db/result.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVariantList>

namespace vz::db {
class Cursor;
class Driver;
class Query;
struct TableDef;
} // namespace vz::db

namespace vz::kl {

// A field that takes part in the text a selection dialog compares with its
// search pattern. Several fields are joined without separators (a customer:
// the three name lines, street, postal code with five digits and town).
struct Vergleichsfeld {
    enum class Art {
        Text,     // a text as stored, trailing blanks left out
        Getrimmt, // a text without leading and trailing blanks
        Ziffern,  // a number, whole, written with leading zeros to `ziffern` digits
        Zeile,    // a memo made one line (a carriage return a blank, a line feed left out, as
                  // glMemofilter) without leading and trailing blanks
    };
    QString feld;
    Art art = Art::Text;
    int ziffern = 0;

    static Vergleichsfeld text(const QString &feld) { return {feld, Art::Text, 0}; }
    static Vergleichsfeld getrimmt(const QString &feld) { return {feld, Art::Getrimmt, 0}; }
    static Vergleichsfeld mitVornullen(const QString &feld, int ziffern) { return {feld, Art::Ziffern, ziffern}; }
    static Vergleichsfeld einzeilig(const QString &feld) { return {feld, Art::Zeile, 0}; }
};

// The search pattern of the selection dialogs (`such`): "*" stands for any run
// of characters, also none, "?" for exactly one character, every other
// character for itself. The whole compared text must match, so a trailing "*"
// makes a prefix match. Pattern and text are compared in upper case (umlauts
// folded as the data layer's UPPER() folds them).
//
// The same pattern filters rows in memory (passt) and in SQL (sqlBedingung),
// with the same result on every engine. In SQL the pattern is always a bound
// value: LIKE's own characters "%" and "_" and the escape character "\" that a
// user types are escaped, so a typed text never becomes part of the pattern's
// syntax or of the statement.
class Suchmuster {
public:
    // No pattern: every row is kept.
    Suchmuster() = default;
    // A finished pattern, as callers pass it ("*"), taken as it is (in upper
    // case). An empty text is no pattern.
    explicit Suchmuster(const QString &muster);

    // The pattern a selection dialog builds from its call: in modes 1 and 2
    // the search text without surrounding blanks, in upper case, with a "*"
    // appended unless it ends with one, and in mode 2 with `sternVorn` also a
    // "*" in front unless it begins with one (a match anywhere in the text).
    // An empty search text, and every mode above 2, give no pattern.
    static Suchmuster ausSuchtext(int modus, const QString &suchtext, bool sternVorn = true);

    bool leer() const { return m_muster.isEmpty(); }
    // The pattern as text (`such`).
    const QString &text() const { return m_muster; }

    // Whether `text` (in upper case) matches the pattern; without a pattern
    // every text does.
    bool passt(QStringView text) const;
    // The same for the compared text of the cursor's current row.
    bool passt(const vz::db::Cursor &cursor, const QList<Vergleichsfeld> &felder) const;

    // The compared text of the cursor's current row: the fields as their art
    // says, joined without separators, in upper case.
    static QString vergleichstext(const vz::db::Cursor &cursor, const QList<Vergleichsfeld> &felder);
    // The compared text of one value as a field of that art holds it.
    static QString vergleichswert(const QVariant &wert, const Vergleichsfeld &feld);

    // The pattern as LIKE writes it with the escape character "\".
    QString likeMuster() const;

    // The SQL condition "compared text LIKE ? ESCAPE '\'" over the columns of
    // `table` (qualified with `qualifier` when given), its pattern appended to
    // `binds`; without a pattern "1 = 1". A field the table lacks, or a number
    // art on a field that holds no number, is refused with a German message.
    vz::db::Result<QString> sqlBedingung(const vz::db::Driver &driver, const vz::db::TableDef &table,
                                         const QList<Vergleichsfeld> &felder, QVariantList &binds,
                                         const QString &qualifier = {}) const;
    // The SQL condition "compared text LIKE ? ESCAPE '\'" that finds `text`
    // (without surrounding blanks, in upper case) anywhere in the compared
    // text, the pattern "%" + text + "%" appended to `binds`. Unlike a
    // Suchmuster, a "%" and a "_" in the text keep LIKE's meaning (any run, any
    // one character); only the escape character is escaped. The text is a
    // bound value, never part of the statement.
    static vz::db::Result<QString> sqlEnthaeltBedingung(const vz::db::Driver &driver, const vz::db::TableDef &table,
                                                        const QList<Vergleichsfeld> &felder, const QString &text,
                                                        QVariantList &binds, const QString &qualifier = {});
    // The compared text as an SQL expression (upper case, joined).
    static vz::db::Result<QString> sqlVergleichstext(const vz::db::Driver &driver, const vz::db::TableDef &table,
                                                     const QList<Vergleichsfeld> &felder,
                                                     const QString &qualifier = {});

private:
    QString m_muster; // upper case
};

} // namespace vz::kl
