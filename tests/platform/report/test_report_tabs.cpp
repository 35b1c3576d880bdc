// Tabs in a left-aligned text move on to the next tab stop, every 12.5 mm
// from the element's left edge: the columns of a tab-laid memo line up.

#include "platform/report/engine.h"
#include "platform/report/layout.h"

#include <gtest/gtest.h>

using namespace vz::report;
using namespace Qt::StringLiterals;

TEST(ReportTabs, TabLaidLinesStandInColumns)
{
    MemoryRowSource rows(u"curDrucken"_s, {{u"liste"_s, ColumnType::Memo, 0, 0}});
    rows.addRow({u"5,00\t\t\tStück \tSchraube\r1.234,50\t\tkg \tSand\r"_s});
    const auto layout =
        Layout::parse(u"layout 1\nmargins 10\n[detail height=10]\nfield 20 0 150 5 stretch : liste\n"_s, u"t.frx"_s);
    ASSERT_TRUE(layout.ok()) << layout.error().toStdString();
    const auto report = Report::prepare(*layout, rows);
    ASSERT_TRUE(report.ok());
    const auto doc = report->run();
    ASSERT_TRUE(doc.ok());
    QMap<QString, double> links;
    for (const Item &i : doc->pages.front().items)
        if (i.kind == Item::Kind::Text) {
            EXPECT_FALSE(i.text.contains(u'\t')) << i.text.toStdString();
            links[i.text.trimmed()] = i.rect.left();
        }
    const double rand = 10 + 20;
    EXPECT_DOUBLE_EQ(links.value(u"5,00"_s), rand);
    EXPECT_DOUBLE_EQ(links.value(u"Stück"_s), rand + 3 * 12.5);
    EXPECT_DOUBLE_EQ(links.value(u"kg"_s), rand + 3 * 12.5) << "two tabs after a longer quantity reach the same stop";
    EXPECT_DOUBLE_EQ(links.value(u"Schraube"_s), links.value(u"Sand"_s));
    EXPECT_GT(links.value(u"Schraube"_s), links.value(u"Stück"_s));
}
