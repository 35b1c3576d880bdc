#include "tests/support/environment.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    vz::test::setUpProcess();
    ::testing::InitGoogleTest(&argc, argv);
    vz::test::installClockCheck();
    return RUN_ALL_TESTS();
}
