// The shortcut menu `loeumsto` of the booking forms, offscreen: its two bars,
// each chosen by its access key, and closing it without a choice.

#include "klassen/gluebersicht/kurzmenue.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Reads the bars of the next shortcut menu and presses `taste` in it.
void imMenue(Qt::Key taste, QStringList *balken)
{
    auto *warten = new QTimer;
    warten->setInterval(5);
    QObject::connect(warten, &QTimer::timeout, [warten, taste, balken] {
        auto *menue = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menue || !menue->isVisible())
            return;
        warten->stop();
        warten->deleteLater();
        for (const QAction *a : menue->actions())
            balken->append(a->text());
        QTest::keyClick(menue, taste);
    });
    warten->start();
}

TEST(Loeumsto, EachBarSetsItsChoiceAndEscapeLeavesIt)
{
    QWidget fenster;
    fenster.show();
    const std::pair<Qt::Key, int> faelle[] = {{Qt::Key_L, 1}, {Qt::Key_U, 2}, {Qt::Key_Escape, 7}};
    for (const auto &[taste, erwartet] : faelle) {
        int nWas = 7;
        QStringList balken;
        imMenue(taste, &balken);
        vz::kl::loeumsto(&fenster, nWas);
        EXPECT_EQ(nWas, erwartet) << taste;
        EXPECT_EQ(balken, (QStringList{QStringLiteral("Disposition &Löschen"),
                                       QStringLiteral("Disposition &Umbuchen/Stornieren")}));
    }
}

} // namespace
