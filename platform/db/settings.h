#pragma once

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>

namespace vz::db {

// The data settings of one data session, as glSetDataEnv applies them from
// the settings object: on/off settings hold "on" or "off" (any case), numeric
// ones digits. Names are read without regard to case.
//
// In force here: setexact, setansi, setnear, setdeleted (cursors and queries),
// setdate, setcentury, setmarkto, setpoint, setseparator, setdecimals,
// sethours, setmemowidth (for the procedures that format and split texts),
// setreprocess (the lock-wait bound). Every other setting is stored and
// answered by text() but changes nothing in the data layer.
struct DataSettings {
    // Text comparisons outside queries (locate, filters, seek): on = the
    // shorter text is padded with blanks, both must be equal; off = the
    // right side decides how far is compared.
    bool exact = true;
    // Text comparisons in queries: off = one text equals another when it
    // begins with the other (the shorter one decides); on = padded, equal.
    bool ansi = false;
    // A failed seek leaves the cursor on the next row in order (on) or past
    // the last row (off).
    bool nearSeek = false;
    // Rows marked deleted are invisible to reading, scanning and counting.
    bool deleted = true;
    // Date format ("german", "british", "american", "ansi", "french",
    // "italian", "japan", "usa", "mdy", "dmy", "ymd") and four-digit years.
    QString dateFormat = QStringLiteral("german");
    bool century = true;
    QString markTo;              // date separator; empty: that of the format
    QChar point = u',';          // decimal point
    QChar separator = u'.';      // thousands separator
    int decimals = 4;            // least decimals shown for computed numbers
    int hours = 24;              // 12 or 24
    int memoWidth = 255;         // line width of memo texts read line by line
    // How long a statement waits for a lock another workstation holds.
    int lockWaitMs = 10000;

    // Applies one setting as glSetDataEnv does: an empty value, or a numeric
    // one that reads as 0, is not applied. Answers whether it was applied.
    // setreprocess: a positive number n (optionally followed by "SECONDS") is
    // a bound of n seconds; "-1" (wait for ever) and "AUTOMATIC" keep the
    // bound, because a lock wait is always bounded here.
    bool apply(const QString &name, const QString &value);

    // The text last applied for a setting (also for those without effect here).
    QString text(const QString &name) const;

    // Dates as the date format gives them (dd.mm.yyyy with the defaults); the
    // empty date is blank in the width of the format.
    QString dateText(const QDate &date) const;
    // Reads a date typed in the date format. Two-digit years 00..49 are
    // 2000..2049, 50..99 are 1950..1999. A blank text is the empty date;
    // nothing when the text is no date.
    std::optional<QDate> parseDate(const QString &text) const;

private:
    QHash<QString, QString> m_texts; // lower-cased name -> value as applied
};

} // namespace vz::db
