#pragma once

#include "project_config.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// Compile-time constants: readable from any thread and never destroyed, so a
// worker still running while the process ends cannot see them freed.

namespace constants_detail {
template <std::size_t... N>
constexpr auto concat(const char (&... parts)[N])
{
    std::array<char, (N + ... + 0) - sizeof...(N) + 1> out{};
    std::size_t at = 0;
    ((std::copy_n(parts, N - 1, out.begin() + static_cast<std::ptrdiff_t>(at)), at += N - 1), ...);
    return out;
}
inline constexpr auto API_BASE_TEXT = concat("https://api.github.com", "/users/", "tolvarik", "/repos");
}  // namespace constants_detail

inline constexpr std::string_view VERSION = FERROWIND_VERSION;
// The desktop application ID: the desktop entry, icon and metainfo are named after it.
inline constexpr std::string_view APP_ID = FERROWIND_APP_ID;
inline constexpr std::string_view OWNER = "tolvarik";
inline constexpr std::string_view API_ROOT = "https://api.github.com";
inline constexpr std::string_view WEB_BASE = "https://github.com";
inline constexpr std::string_view API_BASE{constants_detail::API_BASE_TEXT.data(),
                                           constants_detail::API_BASE_TEXT.size() - 1};

// The host name of WEB_BASE, which the repository-name search looks for.
inline constexpr std::string_view WEB_HOST = [] {
    std::string_view s = WEB_BASE;
    s.remove_prefix(s.find("://") + 3);
    return s.substr(0, s.find('/'));
}();

static_assert(API_BASE.starts_with(API_ROOT) && API_BASE.ends_with("/repos") &&
              API_BASE.substr(API_ROOT.size()) == std::string_view("/users/tolvarik/repos") && OWNER == "tolvarik");
static_assert(WEB_HOST == "github.com");
