#pragma once

// What the engine's procedures share for reading: the caller's cursors are
// given back their order (and, where a procedure promises it, their row), a
// range of rows is read from a nearest-match seek while a condition holds,
// and the values of a row are read by name.

#include "platform/db/cursor.h"
#include "platform/db/schema.h"
#include "platform/db/valuetext.h"
#include "programs/mtutil/mtkontext.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace vz::mt::intern {

// Keeps the order of a cursor (and with `mitSatz` its row) and puts it back
// when it goes out of scope.
class OrdnungHalten {
public:
    OrdnungHalten(Kontext &kontext, vz::db::Cursor &cursor, bool mitSatz = false);
    ~OrdnungHalten();
    OrdnungHalten(const OrdnungHalten &) = delete;
    OrdnungHalten &operator=(const OrdnungHalten &) = delete;

private:
    Kontext &m_kontext;
    vz::db::Cursor &m_cursor;
    QString m_order;
    bool m_descending;
    bool m_mitSatz;
    qint64 m_recno;
    bool m_eof;
};

// Sets the order of the cursor to `tag` and seeks the key exactly (trailing
// blanks ignored); the cursor stands on the row found, or at its end. A
// refusal is reported and gives false, with `fehlgeschlagen` set.
bool suchenGenau(Kontext &kontext, vz::db::Cursor &cursor, const QString &tag, const QString &schluessel,
                 bool *fehlgeschlagen = nullptr);

// Stands the staff cursor on the person as suchenGenau on `pers_1` does. A
// run carries its person (Kontext::laufperson) from one day to the next: when
// the cursor stands on that person's row in that order already (as the run's
// seek and each save leave it: the save reads back the row as stored, and the
// run's transaction holds it), nothing is sought.
bool personSuchen(Kontext &kontext, vz::db::Cursor &pers, const QString &pers_nr);

// Sets the order to `tag`, stands on the first row whose key is at or after
// `ab` and calls `je` for it and each following row, until `je` answers false
// or the rows end. Rows marked deleted are passed over. A refusal is reported.
void lesenAb(Kontext &kontext, vz::db::Cursor &cursor, const QString &tag, const QString &ab,
             const std::function<bool(const vz::db::Cursor &)> &je);

// Values of a row (vz::db::RowValues) or of a cursor's current row by field
// name.
template <class Zeile>
QString text(const Zeile &zeile, const char *feld)
{
    return zeile.value(QLatin1String(feld)).toString();
}
template <class Zeile>
double zahl(const Zeile &zeile, const char *feld)
{
    return zeile.value(QLatin1String(feld)).toDouble();
}
template <class Zeile>
bool logisch(const Zeile &zeile, const char *feld)
{
    return zeile.value(QLatin1String(feld)).toBool();
}
template <class Zeile>
QDate datum(const Zeile &zeile, const char *feld)
{
    return zeile.value(QLatin1String(feld)).toDate();
}

// The names of numbered fields, "<stamm>1<ende>" to "<stamm>N<ende>", for
// readers that read them at every day (made once, as static arrays).
template <size_t N>
std::array<QByteArray, N> feldnamen(const char *stamm, const char *ende = "")
{
    std::array<QByteArray, N> out;
    for (size_t n = 0; n < N; ++n)
        out[n] = stamm + QByteArray::number(int(n + 1)) + ende;
    return out;
}

// The installation record's row (the caller's `info`, or read); empty
// without one. infoSatz: the cursor standing on it (nullptr without one), to
// read a field or two by name without the whole row.
vz::db::RowValues infoZeile(Kontext &kontext);
const vz::db::Cursor *infoSatz(Kontext &kontext);

// A code of the time master tables (and an account named by a setting) as
// its 10-character key.
inline QString code(const QString &wert)
{
    // a code read from a table has its width already: the text itself, shared
    if (wert.size() == 10 && std::none_of(wert.cbegin(), wert.cend(), [](QChar c) { return c.isSurrogate(); }))
        return wert;
    return vz::db::padText(wert, 10);
}
// A setting as a 10-character code.
QString codeEinstellung(const QString &name);

// Whether a text value is blank (xBase EMPTY() of a text).
inline bool leer(const QString &wert)
{
    return wert.trimmed().isEmpty();
}

// A number by an xBase picture ("###,###.##") with the decimal point and the
// thousands separator of settings `setpoint` and `setseparator`.
QString bild(double zahl, QStringView picture);

// Day and month of `datum` in year `jahr`; 29 February counts as 28 February
// in a year without it.
QDate imJahr(const QDate &datum, int jahr);

} // namespace vz::mt::intern
