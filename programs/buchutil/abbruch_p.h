#pragma once

// How the booking library's saves end a step the data layer or a rule refused:
// the refusal's text (what the clerk is shown) is thrown and caught where the
// save's transaction level is rolled back. Internal to programs/buchutil.

#include "platform/db/result.h"

#include <QString>

namespace vz::buch::intern {

inline QString doppelterSchluesselText()
{
    return QStringLiteral("Ein Datensatz mit diesem Schlüssel ist bereits angelegt !");
}

// A refusal of the save: the text shown to the clerk.
struct Abbruch {
    QString meldung;
};

// The text of a data-layer error as the clerk sees it: a duplicate key in the
// system's words, otherwise the number and the text.
inline QString fehlertext(const vz::db::Error &e)
{
    if (e.number == 1884)
        return doppelterSchluesselText();
    return e.number ? QString::number(e.number).rightJustified(4) + u' ' + e.text : e.text;
}

// A refusal of the library's own as a data-layer error (number 9).
inline vz::db::Error fehler(const QString &text)
{
    return vz::db::Error{9, text, {}, {}};
}

inline void pruefen(const vz::db::Status &st)
{
    if (!st)
        throw Abbruch{fehlertext(st.error())};
}

} // namespace vz::buch::intern
