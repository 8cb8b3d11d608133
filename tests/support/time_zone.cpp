/*
 * Sets a fixed zone for the process and computes clock times from its offset by arithmetic, so the
 * two constants must agree.
 */
#include "tests/support/time_zone.h"

#include <QtGlobal>

#include <ctime>

namespace test_support {

namespace {
// POSIX counts offsets west of UTC as positive, hence the minus for east.
constexpr char TIME_ZONE[] = "XST-5:30";
constexpr qint64 TIME_ZONE_OFFSET = 5 * 3600 + 30 * 60;
}  // namespace

void use_the_tests_time_zone()
{
    qputenv("TZ", TIME_ZONE);
    tzset();
}

SoonReset twenty_minutes_from_now()
{
    const qint64 soon = std::time(nullptr) + 1200;
    // 20:00 UTC is 72000; plus 19800, modulo 86400, that leaves 5400, or "01:30".
    const qint64 local = (soon + TIME_ZONE_OFFSET) % 86400;
    return {soon, QStringLiteral("%1:%2")
                      .arg(local / 3600, 2, 10, QLatin1Char('0'))
                      .arg(local % 3600 / 60, 2, 10, QLatin1Char('0'))};
}

}  // namespace test_support
