#pragma once

#include <QString>

namespace test_support {

// Local time in the tests: five and a half hours east of UTC, no summer
// time, so that a clock time the program prints is not UTC's by chance.
void use_the_tests_time_zone();

// Twenty minutes from now, as a rate limit's reset names it (Unix time) and
// as the program tells it in the tests' time zone ("14:52").
struct SoonReset {
    qint64 unix_time;
    QString clock;
};
SoonReset twenty_minutes_from_now();

}  // namespace test_support
