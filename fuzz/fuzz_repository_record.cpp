// A repository record as the API might answer it: the default branch read from
// it without building it, against nlohmann's reading of the whole record; a
// name that passes the branch check must make an archive address and a folder
// name that carry nothing but the name.
#include "download/archive_fetch.h"
#include "download/default_branch.h"
#include "download/repo_name.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "repository record: %s: '%s'\n", what, detail.c_str());
    std::abort();
}

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The branch back from its archive address, or none where the address holds
// a byte that is neither unreserved, "/" nor a percent escape.
std::optional<std::string> branch_of_address(std::string_view address, std::string_view prefix)
{
    if (!address.starts_with(prefix) || !address.ends_with(".zip"))
        return std::nullopt;
    address = address.substr(prefix.size(), address.size() - prefix.size() - 4);
    std::string branch;
    for (std::size_t i = 0; i < address.size(); ++i) {
        const char c = address[i];
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved || c == '/') {
            branch += c;
        } else if (c == '%' && i + 2 < address.size() && hex_value(address[i + 1]) >= 0 &&
                   hex_value(address[i + 2]) >= 0) {
            branch += static_cast<char>(hex_value(address[i + 1]) * 16 + hex_value(address[i + 2]));
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return branch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    std::optional<std::string> branch;
    try {
        branch = download::default_branch_in_record(body);
    } catch (const download::DownloadError&) {
        return 0;  // refused, in words
    }
    // Taken: the whole record must be an object whose member says the same.
    nlohmann::json record;
    try {
        record = nlohmann::json::parse(body);
    } catch (const nlohmann::json::exception&) {
        fail("taken, but not JSON", std::string(body));
    }
    if (!record.is_object())
        fail("taken, but not an object", std::string(body));
    const auto member = record.find("default_branch");
    const bool named = member != record.end() && !member->is_null();
    if (named != branch.has_value() || (named && (!member->is_string() || member->get<std::string>() != *branch)))
        fail("default branch read otherwise than the record holds", branch.value_or("(none)"));
    if (!branch || !download::usable_branch_name(*branch))
        return 0;

    for (const unsigned char c : *branch)
        if (c < 0x20 || c == 0x7f || c == '\\')
            fail("usable branch with a control character or backslash", *branch);
    if (branch->find("..") != std::string::npos || branch->starts_with('/'))
        fail("usable branch that climbs or starts at the root", *branch);

    const std::string repo = "https://github.com/o/r";
    const std::string address = download::branch_archive_address(repo, *branch);
    const auto back = branch_of_address(address, repo + "/archive/refs/heads/");
    if (!back || *back != *branch)
        fail("archive address does not carry exactly the branch", address);

    const std::string top = archive_top_folder("r", *branch);
    if (top.find('/') != std::string::npos || top == "." || top == ".." || top.find('\0') != std::string::npos)
        fail("top folder is not one plain component", top);
    return 0;
}
