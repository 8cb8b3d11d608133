#pragma once

#include "net/http_client.h"

#include <optional>
#include <string>

namespace net {

// Whether an answer of GitHub's REST API is its refusal for a spent rate
// limit: 403 or 429 with X-RateLimit-Remaining 0 (the primary limit), or
// with Retry-After and a remaining count that is not 0 (the secondary one).
bool rate_limited(const ResponseHead& head);

// "; try again after 14:32", in local time: for the primary limit from
// X-RateLimit-Reset (seconds since the epoch), for the secondary one from
// Retry-After (seconds from now, or an HTTP date), rounded up to the
// minute; "; try again now" once that time has passed. GitHub's windows
// are an hour at most: a time beyond a day, or none usable, names no time.
words::Said retry_note(const ResponseHead& head);

// "HTTP 403 Forbidden for ...: API rate limit exceeded; try again after
// 14:32": a refusal of GitHub's API as the program words it, with the
// answer's own "message" where it had one.
words::Said api_refusal(const ResponseHead& head, const std::optional<std::string>& message);

}  // namespace net
