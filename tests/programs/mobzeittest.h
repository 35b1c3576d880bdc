#pragma once

// The two layouts of the mobile batch corrections' cursor `curMobZeit` that
// the daily surcharges work on: the older with `log_buch` (hours in `wert`),
// the newer with `gebucht` (minutes in `anzmin`).

#include "platform/db/cursor.h"
#include "platform/db/session.h"

#include <QString>

namespace vz::test {

// `curMobZeit` made anew in the session, table-buffered, in the older or the
// newer layout.
inline db::Result<db::Cursor *> mobZeitAnlegen(db::Session &s, bool aelter)
{
    s.close(QStringLiteral("curMobZeit"));
    return s.createCursor(QStringLiteral("curMobZeit"),
                          aelter ? QStringLiteral("PERS_NR C (10),DATUM D,AUFT_NR C (30),ZKTO_NR C (10),WERT N (10,2),"
                                                  "STATUS N (2,0),TEXT C (100),LOG_BUCH L,UNIT_NR C (10),"
                                                  "USERNAME C (20),DISP_TS T")
                                 : QStringLiteral("PERS_NR C (10),DATUM D,AUFT_NR C (20),ZKTO_NR C (10),"
                                                  "ANZMIN N (10,2),TEXT C (100),GEBUCHT L,UNIT_NR C (10),ID_DISP I"),
                          {}, db::CursorOptions::buffered(db::Buffering::Table));
}

// The field of a line's value and of its booked flag.
inline QString mobZeitWertfeld(bool aelter)
{
    return aelter ? QStringLiteral("wert") : QStringLiteral("anzmin");
}
inline QString mobZeitGebuchtfeld(bool aelter)
{
    return aelter ? QStringLiteral("log_buch") : QStringLiteral("gebucht");
}

} // namespace vz::test
