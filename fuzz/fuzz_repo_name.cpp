// derive_repo_name on any typed or pasted address, against a second reading
// of the same rule done on the address split at every "/".
#include "app/constants.h"
#include "download/repo_name.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string_view> split_at_slashes(std::string_view s)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t slash = s.find('/');
        parts.push_back(s.substr(0, slash));
        if (slash == std::string_view::npos)
            return parts;
        s.remove_prefix(slash + 1);
    }
}

// The domain holds no "/", so a match lies within one segment and, being
// followed by "/", ends it; the owner and the name are the next two segments.
std::string expected_name(std::string_view address, std::string_view domain)
{
    const auto parts = split_at_slashes(address);
    for (std::size_t i = 0; i + 2 < parts.size(); ++i) {
        if (!parts[i].ends_with(domain) || parts[i + 1].empty() || parts[i + 2].empty())
            continue;
        std::string name(parts[i + 2]);
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".git") == 0)
            name.resize(name.size() - 4);
        return name;
    }
    return "repository";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view address(reinterpret_cast<const char*>(data), size);
    const std::string got = derive_repo_name(address, WEB_HOST);
    const std::string want = expected_name(address, WEB_HOST);
    if (got != want) {
        std::fprintf(stderr, "derive_repo_name gave '%s', expected '%s'\n", got.c_str(), want.c_str());
        std::abort();
    }
    if (got.find('/') != std::string::npos) {
        std::fprintf(stderr, "derive_repo_name gave a name with a slash: '%s'\n", got.c_str());
        std::abort();
    }
    return 0;
}
