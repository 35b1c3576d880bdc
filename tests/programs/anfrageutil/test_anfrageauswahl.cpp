/*
 * Checks that auswahlGruppe sorts status 0 to 11 into groups 0 to 4 and that auswahlVonDatum goes
 * back three months, stopping at the end of a shorter month.
 */
#include "programs/anfrageutil/anfrageauswahl.h"

#include <gtest/gtest.h>

namespace {

TEST(Anfrageauswahl, GruppenDerStatiUndDerBeginnDesZeitraums)
{
    // The index is the status: 7 and 9 share group 4, while 8, 10 and 11 fall back to group 0.
    const int gruppen[] = {0, 1, 1, 2, 2, 3, 3, 4, 0, 4, 0, 0};
    for (int status = 0; status <= 11; ++status)
        EXPECT_EQ(vz::anfr::auswahlGruppe(status), gruppen[status]) << status;

    struct Fall {
        QDate heute, von;
    } faelle[] = {{QDate(2026, 3, 16), QDate(2025, 12, 16)},
                  {QDate(2026, 5, 31), QDate(2026, 2, 28)},
                  {QDate(2024, 5, 30), QDate(2024, 2, 29)}};
    for (const Fall &f : faelle)
        EXPECT_EQ(vz::anfr::auswahlVonDatum(f.heute), f.von) << f.heute.toString().toStdString();
}

} // namespace
