#include "net/rate_limit.h"

#include <QDateTime>
#include <QString>

#include <charconv>
#include <optional>
#include <string_view>

namespace net {

namespace {

std::optional<std::string_view> first_value(const ResponseHead& head, std::string_view name)
{
    const auto values = head.values(name);
    if (values.empty())
        return std::nullopt;
    return trim(values.front());
}

}  // namespace

bool rate_limited(const ResponseHead& head)
{
    const auto remaining = first_value(head, "x-ratelimit-remaining");
    return (head.status == 403 || head.status == 429) && remaining && *remaining == "0";
}

std::string retry_note(const ResponseHead& head)
{
    const auto reset = first_value(head, "x-ratelimit-reset");
    if (!reset || reset->empty() || reset->size() > 12)
        return {};
    qint64 seconds = 0;
    const auto [end, ec] = std::from_chars(reset->data(), reset->data() + reset->size(), seconds);
    if (ec != std::errc() || end != reset->data() + reset->size() || seconds < 0)
        return {};
    const QDateTime at = QDateTime::fromSecsSinceEpoch(seconds).toLocalTime();
    const qint64 away = seconds - QDateTime::currentSecsSinceEpoch();
    const bool within_a_day = away > -86400 && away < 86400;
    const QString shown = at.toString(within_a_day ? QStringLiteral("HH:mm") : QStringLiteral("yyyy-MM-dd HH:mm"));
    return "; try again after " + shown.toStdString();
}

}  // namespace net
