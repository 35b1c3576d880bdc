#pragma once

// Working the next shortcut menu of a test: once it is shown, the texts of its
// bars are read (when asked for) and a key is pressed in it: a bar's access
// key chooses it, Escape closes the menu without a choice. A wait whose menu
// never came ends with its test: it never works a menu of a later test nor
// writes into the bars' list of a test that is over.

#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace vz::test {

inline void kurzmenueBedienen(Qt::Key taste, QStringList *balken = nullptr)
{
    auto *warten = new QTimer;
    warten->setInterval(5);
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    QObject::connect(warten, &QTimer::timeout, [warten, taste, balken, test] {
        if (::testing::UnitTest::GetInstance()->current_test_info() != test) {
            warten->stop();
            warten->deleteLater();
            return;
        }
        auto *menue = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menue || !menue->isVisible())
            return;
        warten->stop();
        warten->deleteLater();
        if (balken)
            for (const QAction *a : menue->actions())
                balken->append(a->text());
        QTest::keyClick(menue, taste);
    });
    warten->start();
}

} // namespace vz::test
