// The shortcut menu `loeumsto` of the booking forms, offscreen: its two bars,
// each chosen by its access key, and closing it without a choice.

#include "klassen/gluebersicht/kurzmenue.h"
#include "tests/support/kurzmenuetest.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(Loeumsto, EachBarSetsItsChoiceAndEscapeLeavesIt)
{
    QWidget fenster;
    fenster.show();
    const std::pair<Qt::Key, int> faelle[] = {{Qt::Key_L, 1}, {Qt::Key_U, 2}, {Qt::Key_Escape, 7}};
    for (const auto &[taste, erwartet] : faelle) {
        int nWas = 7;
        QStringList balken;
        vz::test::kurzmenueBedienen(taste, &balken);
        vz::kl::loeumsto(&fenster, nWas);
        EXPECT_EQ(nWas, erwartet) << taste;
        EXPECT_EQ(balken, (QStringList{QStringLiteral("Disposition &Löschen"),
                                       QStringLiteral("Disposition &Umbuchen/Stornieren")}));
    }
}

} // namespace
