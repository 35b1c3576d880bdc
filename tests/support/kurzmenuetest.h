#pragma once

// Working the next shortcut menu of a test: once it is shown, the texts of its
// bars are read (when asked for) and a key is pressed in it: a bar's access
// key chooses it, Escape closes the menu without a choice.

#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace vz::test {

inline void kurzmenueBedienen(Qt::Key taste, QStringList *balken = nullptr)
{
    auto *warten = new QTimer;
    warten->setInterval(5);
    QObject::connect(warten, &QTimer::timeout, [warten, taste, balken] {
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
