#pragma once

#include "net/http_client.h"

#include <optional>
#include <string>

namespace projects {

// The target of the first link with the relation "next" among the
// response's Link headers, as written there (a URI reference, not yet
// resolved); none when no link has that relation. Throws ListError when a
// Link header cannot be read: a list cut short silently would look whole.
std::optional<std::string> next_link(const net::ResponseHead& head);

}  // namespace projects
