#pragma once

#include "archive/byte_buffer.h"
#include "net/http_client.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace download {

// Body bytes are taken, and progress reported, in pieces of at most this size.
inline constexpr std::size_t CHUNK_SIZE = 8192;

class DownloadError : public words::Failure {
public:
    using words::Failure::Failure;
};

// The archive address answered 404: GitHub's answer for a repository that
// does not exist, is private, or has no such branch.
class NoSuchBranch : public DownloadError {
public:
    using DownloadError::DownloadError;
};

// The announced body length: 0 without a "content-length" header. Throws
// DownloadError when it is not a whole number, or when several disagree.
std::uint64_t announced_length(const net::ResponseHead& head);

// The bar's fraction after `downloaded` of `total` bytes: it climbs to 0.8.
double download_fraction(std::uint64_t downloaded, std::uint64_t total);

// GETs `url`, the archive of `branch`, into memory. A status of 400 or more
// (404: NoSuchBranch), or a bad length, fails before any body byte is taken.
// With a length announced, `on_progress` gets the fraction after every
// stored chunk; without one it is never called.
extract::ByteBuffer fetch_archive(const std::string& url, const net::Transport& transport,
                                  const std::function<void(double)>& on_progress, std::string_view branch = "master");

}  // namespace download
