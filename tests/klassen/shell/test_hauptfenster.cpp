#include "klassen/shell/hauptfenster.h"

#include <QMetaObject>
#include <QStatusBar>

#include <gtest/gtest.h>

// moc knows the transliterated names: the property and the slot are reachable
// by name, as the form framework will reach them.
TEST(Hauptfenster, TransliteratedPropertyAndSlotThroughTheMetaObject)
{
    hauptfenster w;
    int changed = 0;
    QObject::connect(&w, &hauptfenster::UeberschriftGeaendert, [&](const QString &) { ++changed; });
    ASSERT_TRUE(w.setProperty("Ueberschrift", QStringLiteral("KORVA Vazido")));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("KORVA Vazido"));
    EXPECT_EQ(w.property("Ueberschrift").toString(), QStringLiteral("KORVA Vazido"));
    EXPECT_EQ(changed, 1);

    ASSERT_TRUE(QMetaObject::invokeMethod(&w, "StatuszeileFuellen", Q_ARG(QString, QStringLiteral("Übernahme läuft"))));
    EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral("Übernahme läuft"));
    QMetaObject::invokeMethod(&w, "StatuszeileFuellen", Q_ARG(QString, QString()));
    EXPECT_TRUE(w.statusBar()->currentMessage().isEmpty());
}
