#pragma once

#include <QDateTime>

namespace vz::test {

// What every test process fixes before the first test: the German locale and
// the clock at a known moment (tests that need another moment set it).
void setUpProcess();

// The moment the clock stands at in tests unless a test moves it.
QDateTime defaultMoment();

// True when running in CI (environment CI=true): services the tests need are
// then required, not optional.
bool inCi();

} // namespace vz::test
