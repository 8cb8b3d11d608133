#include "net/rate_limit.h"

#include <charconv>
#include <ctime>
#include <optional>
#include <string_view>

namespace net {

bool rate_limited(const ResponseHead& head)
{
    const auto remaining = head.first_value("x-ratelimit-remaining");
    return (head.status == 403 || head.status == 429) && remaining && *remaining == "0";
}

words::Said retry_note(const ResponseHead& head)
{
    const auto reset = head.first_value("x-ratelimit-reset");
    if (!reset || reset->empty() || reset->size() > 12)
        return {};
    long long seconds = 0;
    const auto [end, ec] = std::from_chars(reset->data(), reset->data() + reset->size(), seconds);
    if (ec != std::errc() || end != reset->data() + reset->size() || seconds < 0)
        return {};
    const long long away = seconds - static_cast<long long>(std::time(nullptr));
    if (away <= 0)
        return words::Said(FW_WORDS("net", "; try again now"));
    if (away > 86400)
        return {};
    const auto at = static_cast<std::time_t>(seconds);
    std::tm local{};
    char shown[8] = {};
    if (localtime_r(&at, &local) == nullptr || std::strftime(shown, sizeof shown, "%H:%M", &local) == 0)
        return {};
    return words::Said(FW_WORDS("net", "; try again after %1"), {std::string(shown)});
}

words::Said api_refusal(const ResponseHead& head, const std::optional<std::string>& message)
{
    words::Said text = describe_status(head);
    if (message)
        text += ": " + *message;
    if (rate_limited(head)) {
        if (!message)
            text += words::Said(FW_WORDS("net", ": API rate limit exceeded"));
        text += retry_note(head);
    }
    return text;
}

}  // namespace net
