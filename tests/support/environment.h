#pragma once

#include <QDateTime>

namespace vz::test {

// What every test process fixes before the first test: the German locale and
// the clock at a known moment (tests that need another moment set it).
void setUpProcess();

// The moment the clock stands at in tests unless a test moves it.
QDateTime defaultMoment();

// Puts the clock back at the fixed test moment: what a test or fixture that
// moved the clock calls at its end, so that the tests after it in the same
// process see the test date, not today.
void restoreTestClock();

// Installed by the test mains after InitGoogleTest: a test that ends with the
// clock elsewhere than at the fixed test moment fails, naming the moment it
// left, and the clock is put back for the tests after it.
void installClockCheck();

// True when running in CI (environment CI=true): services the tests need are
// then required, not optional.
bool inCi();

} // namespace vz::test
