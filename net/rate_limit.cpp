/*
 * Tells a rate-limit refusal from other answers and words it with the time when a retry may
 * succeed. api_refusal starts from the status description, adds the server's message and, only
 * where rate_limited agrees, the note from retry_note, which turns the end found by limit_ends
 * into local time. No state is kept: each function reads the head afresh.
 */
#include "net/rate_limit.h"

#include <curl/curl.h>

#include <charconv>
#include <ctime>
#include <optional>
#include <string_view>

namespace net {

namespace {

bool refused(const ResponseHead& head)
{
    return head.status == 403 || head.status == 429;
}

bool primary_spent(const ResponseHead& head)
{
    const auto remaining = head.first_value("x-ratelimit-remaining");
    return remaining && *remaining == "0";
}

// The whole text must be a number that is not negative: "60" gives 60, while "60s", "-5" and an
// empty text give nothing. The cap of 12 characters keeps the later addition to the current time
// far from overflow.
std::optional<long long> whole_seconds(std::string_view text)
{
    long long seconds = 0;
    if (text.empty() || text.size() > 12)
        return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (ec != std::errc() || end != text.data() + text.size() || seconds < 0)
        return std::nullopt;
    return seconds;
}

// When the limit ends, in seconds since the epoch.
std::optional<long long> limit_ends(const ResponseHead& head, long long now)
{
    // A spent primary limit settles the matter: with its reset missing or unreadable, Retry-After
    // is not tried instead.
    if (primary_spent(head)) {
        const auto reset = head.first_value("x-ratelimit-reset");
        return reset ? whole_seconds(*reset) : std::nullopt;
    }
    const auto after = head.first_value("retry-after");
    if (!after || after->empty() || after->size() > 64)
        return std::nullopt;
    if (const auto seconds = whole_seconds(*after))
        return now + *seconds;
    // libcurl 7.88's curl_getdate reads every date form HTTP allows.
    const std::string date(*after);
    // The copy above ends in a null, which a string_view need not; curl_getdate returns -1 for a
    // date it cannot parse.
    const time_t at = curl_getdate(date.c_str(), nullptr);
    if (at < 0)
        return std::nullopt;
    return static_cast<long long>(at);
}

}  // namespace

bool rate_limited(const ResponseHead& head)
{
    return refused(head) && (primary_spent(head) || head.first_value("retry-after").has_value());
}

words::Said retry_note(const ResponseHead& head)
{
    const long long now = static_cast<long long>(std::time(nullptr));
    auto ends = limit_ends(head, now);
    if (!ends)
        return {};
    const long long away = *ends - now;
    if (away <= 0)
        return words::Said(FW_WORDS("net", "; try again now"));
    if (away > 86400)
        return {};
    // An end at second 1000 has 40 seconds of its minute gone, so 20 are added and 1020 is shown.
    if (!primary_spent(head) && *ends % 60 != 0)
        *ends += 60 - *ends % 60;  // the minute shown must not come before it
    const auto at = static_cast<std::time_t>(*ends);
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
