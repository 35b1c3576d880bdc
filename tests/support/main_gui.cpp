#include "tests/support/environment.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vz::test::setUpProcess();
    ::testing::InitGoogleTest(&argc, argv);
    vz::test::installClockCheck();
    return RUN_ALL_TESTS();
}
