#pragma once

#include "net/http_client.h"

#include <optional>
#include <string>

namespace net {

// Whether an answer of GitHub's REST API is its refusal for a spent rate
// limit: 403 or 429 with X-RateLimit-Remaining 0.
bool rate_limited(const ResponseHead& head);

// "; try again after 14:32" from X-RateLimit-Reset (seconds since the epoch),
// in local time; "; try again now" once the reset has passed. GitHub's
// window is an hour: a reset beyond a day, or none usable, names no time.
words::Said retry_note(const ResponseHead& head);

// "HTTP 403 Forbidden for ...: API rate limit exceeded; try again after
// 14:32": a refusal of GitHub's API as the program words it, with the
// answer's own "message" where it had one.
words::Said api_refusal(const ResponseHead& head, const std::optional<std::string>& message);

}  // namespace net
