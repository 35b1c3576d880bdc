#pragma once

// What the procedures of the domain rules share to work on the caller's open
// tables: the current data session, its cursors by alias, the selected alias
// and the position of a cursor kept and put back, seeks on a tag, field and
// setting readers.

#include "platform/db/condition.h"
#include "platform/db/result.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <memory>

namespace vz::db {
class Cursor;
class Session;
} // namespace vz::db

namespace bh {

// The current data session (the calling form's), or nullptr.
std::shared_ptr<vz::db::Session> sitzung();

// The caller's cursor under `alias`, or nullptr; with `melden` a missing one
// is reported (glDatenfehler: its German message).
vz::db::Cursor *tabelle(const QString &alias, bool melden = true);

// A refusal of the data layer: reported with glDatenfehler (the log book while
// a transaction level is open).
void datenfehler(const vz::db::Error &fehler);

// Remembers the selected alias of the current session and selects it again
// when it goes (none selected before: none afterwards).
class Auswahl {
public:
    Auswahl();
    ~Auswahl();
    Auswahl(const Auswahl &) = delete;
    Auswahl &operator=(const Auswahl &) = delete;

private:
    std::shared_ptr<vz::db::Session> m_sitzung;
    QString m_alias;
};

// The same, and the order of the selected cursor put back when it is a tag
// whose name ends in "_1" to "_5" (the rule of glSeek).
class AuswahlMitTag {
public:
    AuswahlMitTag();
    ~AuswahlMitTag();
    AuswahlMitTag(const AuswahlMitTag &) = delete;
    AuswahlMitTag &operator=(const AuswahlMitTag &) = delete;

private:
    Auswahl m_auswahl;
    vz::db::Cursor *m_cursor = nullptr;
    QString m_ordnung;
    bool m_absteigend = false;
};

// The order, filter and record of a cursor, put back on request.
class Stand {
public:
    explicit Stand(vz::db::Cursor &cursor);
    // Back to the record (before the first or past the last row when it stood
    // there); with `ordnung` also to the order, with `filter` also the filter.
    void zurueck(bool ordnung = true, bool filter = false);

private:
    vz::db::Cursor &m_cursor;
    QString m_ordnung;
    bool m_absteigend = false;
    vz::db::Condition m_filter;
    qint64 m_satz = 0;
    bool m_ende = false;
    bool m_anfang = false;
};

// Sets the order `tag` (when given) and seeks `schluessel` exactly (trailing
// blanks aside); a miss stands past the last row. A refusal is reported and
// answers false.
bool suchen(vz::db::Cursor &cursor, const QString &tag, const QVariant &schluessel);
// Sets the order `tag` and stands on the first row whose key is at or after
// `anfang` (in order); false when there is none.
bool positionieren(vz::db::Cursor &cursor, const QString &tag, const QString &anfang);
// One row forward; false past the last one (a refusal is reported).
bool weiter(vz::db::Cursor &cursor);

// Moves the running figure `feld` of the current row of the buffered cursor by
// `delta`: the buffer shows the new value at once, and the caller's save
// writes it relative to the stored value (field = field + delta) in the one
// row `wo` selects, inside the save's level. A refusal is reported and
// answers false.
bool relativAendern(vz::db::Cursor &cursor, const char *feld, double delta, const vz::db::Condition &wo);

// A text cut or padded with blanks to `breite` characters.
QString breit(const QString &text, int breite);
// The key of a disposition in the position tags: the order number in 20
// characters and the disposition number right-aligned in 6.
QString dispSchluessel(const QString &auftNr, double dispNr);
// A date of the installation record (`info`, its first row as stored); empty
// without one (a refusal is reported).
QDate infoDatum(const char *feld);

} // namespace bh
