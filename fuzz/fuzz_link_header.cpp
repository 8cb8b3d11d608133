// Link headers as a server may send them, one a line, read as the list reads
// them: the next page's target, when there is one, is one of their <...>.
#include "project_list/link_header.h"
#include "project_list/project_records.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    net::ResponseHead head;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        head.headers.emplace_back("Link", std::string(text.substr(start, end - start)));
        start = end + 1;
    }
    std::optional<std::string> next;
    try {
        next = projects::next_link(head);
    } catch (const projects::ListError&) {
        return 0;
    }
    if (next && (next->find('>') != std::string::npos || text.find("<" + *next + ">") == std::string_view::npos)) {
        std::fprintf(stderr, "link header: a target that the input does not hold: '%s'\n", next->c_str());
        std::abort();
    }
    return 0;
}
