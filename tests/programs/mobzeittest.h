#pragma once

// The two layouts of the mobile batch corrections' cursor `curMobZeit` that
// the daily surcharges work on: the older with `log_buch` (hours in `wert`),
// the newer with `gebucht` (minutes in `anzmin`).

#include <QString>

namespace vz::test {

inline QString mobZeitAlt()
{
    return QStringLiteral("PERS_NR C (10),DATUM D,AUFT_NR C (30),ZKTO_NR C (10),WERT N (10,2),STATUS N (2,0),"
                          "TEXT C (100),LOG_BUCH L,UNIT_NR C (10),USERNAME C (20),DISP_TS T");
}
inline QString mobZeitNeu()
{
    return QStringLiteral("PERS_NR C (10),DATUM D,AUFT_NR C (20),ZKTO_NR C (10),ANZMIN N (10,2),TEXT C (100),"
                          "GEBUCHT L,UNIT_NR C (10),ID_DISP I");
}

} // namespace vz::test
