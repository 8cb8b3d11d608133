#pragma once

#include "archive/byte_buffer.h"
#include "net/http_client.h"
#include "words/said.h"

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
// does not exist, is private, or has no such branch, tag or commit.
class NoSuchRef : public DownloadError {
public:
    // `answer`: "HTTP 404 Not Found for <address>"; `missing`: what the
    // repository may lack, "it has no branch named master".
    NoSuchRef(words::Said answer, words::Said missing);
    const words::Said& answer() const { return answer_; }

private:
    words::Said answer_;
};

// "it has no branch named <name>": what a 404 for a branch's archive may mean.
words::Said no_branch_named(std::string name);

// The announced body length: 0 without a "content-length" header. Throws
// DownloadError when it is not a whole number, or when several disagree.
std::uint64_t announced_length(const net::ResponseHead& head);

// The bar's fraction after `downloaded` of `total` bytes: it climbs to 0.8.
double download_fraction(std::uint64_t downloaded, std::uint64_t total);

// The commit that git wrote as the archive's comment (git archive does for
// a commit's tree, and GitHub's archives are made so), shortened to its
// first 7 hex digits as git shows it; empty where the comment is no
// commit's name.
std::string archive_commit(const extract::ByteBuffer& bytes);

// GETs `url` into memory. A status of 400 or more (404: NoSuchRef, which
// names `missing` as what the repository may lack), or a bad length, fails
// before any body byte is taken. With a length announced, `on_progress`
// gets the fraction after every stored chunk; without one it is never called.
extract::ByteBuffer fetch_archive(const std::string& url, const net::Transport& transport,
                                  const std::function<void(double)>& on_progress,
                                  const words::Said& missing = no_branch_named("master"));

}  // namespace download
