/*
 * Checks three lookups on the status number of a request against one table: the short text,
 * whether it may be taken over and whether it may be cancelled. Of the listed statuses only 3 and
 * 4 allow both, and 6 and above allow neither.
 */
#include "programs/anfrageutil/anfrage.h"

#include <gtest/gtest.h>

namespace {

TEST(Anfrage, StatusShortTextsAndWhatEachStatusAllows)
{
    struct Fall {
        int status;
        const char *text;
        bool uebernehmbar, stornierbar;
    };
    const Fall faelle[] = {{0, "", false, true},          {1, "angel.", false, true},   {3, "freig.", true, true},
                           {4, "expor.", true, true},     {5, "übern.", false, true},   {6, "in Arb.", false, false},
                           {9, "Arb.erl.", false, false}, {10, "storn.", false, false}, {11, "", false, false}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.status);
        EXPECT_EQ(vz::anfr::statusKurztext(f.status), QString::fromUtf8(f.text));
        EXPECT_EQ(vz::anfr::uebernehmbar(f.status), f.uebernehmbar);
        EXPECT_EQ(vz::anfr::stornierbar(f.status), f.stornierbar);
    }
}

} // namespace
