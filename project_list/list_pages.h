#pragma once

#include "net/http_client.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace projects {

// A load follows at most this many pages; the API gives 30 records a page,
// or up to 100 when asked.
inline constexpr std::size_t MAX_PAGES = 100;
// A next page's address, and a validator sent back, are never longer.
inline constexpr std::size_t MAX_LINK_LENGTH = 8192;
inline constexpr std::size_t MAX_VALIDATOR_LENGTH = 1024;

// One page of the list as it was answered, with what lets a later load ask
// for it again conditionally and, on 304, read the same body once more.
struct KeptPage {
    std::string url;
    std::string etag;           // empty: none, or none fit to send back
    std::string last_modified;  // likewise
    std::string next;           // the next page's address; empty on the last
    std::string body;
};

// Every page of one load, in order.
using KeptPages = std::vector<KeptPage>;

struct LoadedList {
    // The one page's decoded value as it is; with several pages, all their
    // records in order, as one array.
    nlohmann::json projects;
    std::shared_ptr<const KeptPages> pages;
};

// GETs `first_url`, then each page that a rel="next" link names, as long as
// it is https on the API's own host. Pages that `kept` holds are asked for
// conditionally, and a 304 reads the kept body as a 200 would. All pages go
// over one session. A failure on any page fails the whole load (ListError,
// or the HTTP client's failure), as do more than MAX_RECORDS records.
LoadedList fetch_list(const std::string& first_url, const std::shared_ptr<const KeptPages>& kept,
                      const net::Transport& transport);

}  // namespace projects
