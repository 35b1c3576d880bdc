// The rules of the plan dialogs without widgets: the activity memo read and
// written.
#include "programs/planutil/plandialoge.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(PlanAartmemo, LinesAndText)
{
    struct Fall {
        QString memo;
        QStringList nummern;
    } faelle[] = {
        {QString(), {}},
        {u"T1        \r"_s, {u"T1        "_s}},
        {u"T1        \r\rT2\r"_s, {u"T1        "_s, u"T2        "_s}},
        {u"T1        \r\nT2        \r\n"_s, {u"T1        "_s, u"T2        "_s}},
        {u"T1        "_s, {u"T1        "_s}}, // the last line without its CR
        {u"   \r"_s, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.memo.toStdString());
        EXPECT_EQ(vz::plan::aartmemoNummern(f.memo), f.nummern);
    }
    EXPECT_EQ(vz::plan::aartmemoText({}), QString());
    EXPECT_EQ(vz::plan::aartmemoText({u"T1"_s, u"ABCDEFGHIJK"_s}), u"T1        \rABCDEFGHIJ\r"_s);
}
