#include "tests/support/environment.h"

#include "platform/uiwidgets/bildschirmflaeche.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vz::test::setUpProcess();
    // the desktop the forms open on: an office screen, whatever the offscreen platform offers
    const vz::ui::BildschirmflaecheSetzen bildschirm(QRect(0, 0, 1920, 1080));
    ::testing::InitGoogleTest(&argc, argv);
    vz::test::installClockCheck();
    return RUN_ALL_TESTS();
}
