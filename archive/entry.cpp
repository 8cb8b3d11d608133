#include "archive/entry.h"

#include <algorithm>

namespace extract {

std::vector<std::string> Entry::path() const
{
    std::vector<std::string> parts;
    for (std::size_t start = 0; start < name.size();) {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        parts.push_back(name.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

}  // namespace extract
