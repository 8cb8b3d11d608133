/*
 * Fetches an archive over HTTP into memory, and reads a short commit id out of a ZIP's comment.
 * fetch_archive hands net::get a sink whose head handler refuses unfit answers and settles the
 * expected length before a body byte is stored. Its data handler then cuts the body into chunks,
 * and for each one tells the memory bound, appends, and reports progress. An expected length of 0
 * stands for unknown throughout and turns progress off. Refusals leave as exceptions from the
 * handlers.
 */
#include "download/archive_fetch.h"

#include "archive/format/zip_directory.h"
#include "net/memory_bound.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

namespace download {

namespace {

std::optional<std::uint64_t> whole_number(std::string_view text)
{
    std::uint64_t value = 0;
    // Digits only, so callers trim first: "", "+5" and "1 2" all give nothing. A number too big
    // for 64 bits passes here and is caught by from_chars' error code.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // libcurl keeps lengths signed and takes a larger one for no length at all.
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    return value;
}

// Whether a 206's one Content-Range is "bytes 0-<n-1>/<n>": all of it.
bool whole_range(const net::ResponseHead& head)
{
    const auto ranges = head.values("content-range");
    if (ranges.size() != 1)
        return false;
    std::string_view range = net::trim(ranges.front());
    if (!range.starts_with("bytes "))
        return false;
    range.remove_prefix(6);
    const std::size_t dash = range.find('-');
    const std::size_t slash = range.find('/');
    if (dash == std::string_view::npos || slash == std::string_view::npos || dash > slash)
        return false;
    const auto first = whole_number(net::trim(range.substr(0, dash)));
    const auto last = whole_number(net::trim(range.substr(dash + 1, slash - dash - 1)));
    const auto complete = whole_number(net::trim(range.substr(slash + 1)));
    return first && last && complete && *first == 0 && *last + 1 == *complete;
}

class ArchiveSink final : public net::ResponseSink {
public:
    ArchiveSink(const std::function<void(double)>& on_progress, words::Said missing)
        : on_progress_(on_progress), missing_(missing)
    {
    }

    void on_head(const net::ResponseHead& head) override
    {
        // GitHub answers all three alike.
        if (head.status == 404)
            throw NoSuchRef(net::describe_status(head), missing_);
        if (head.status >= 400)
            throw DownloadError(net::describe_status(head));
        // Nothing was asked for in part or on a condition: such an answer
        // holds no archive, or not all of it.
        if (head.status == 206 && !whole_range(head))
            throw DownloadError(
                {FW_WORDS("download", "The server sent part of the archive (206) without being asked for a part (%1)"),
                 {net::describe_status(head)}});
        if (head.status == 304)
            throw DownloadError(
                {FW_WORDS("download", "The server answered 304 Not Modified to a request without a condition (%1)"),
                 {net::describe_status(head)}});
        // A ZIP gains nothing from a coding, and a coded body could decode
        // to any size: none is asked for, and none is taken.
        if (const auto codings = net::content_codings(head); !codings.empty()) {
            throw DownloadError(
                {FW_WORDS("download",
                          "The server sent the archive with a content coding (%1); Ferrowind asks for none"),
                 {net::codings_text(codings)}});
        }
        total_ = announced_length(head);
        // The bound hears of the length before the buffer does, so a throw from it would come
        // before the buffer is told what to expect.
        memory_.announced(total_);
        buffer_.expect(total_);
    }

    void on_data(std::span<const char> bytes) override
    {
        // A span of 20000 bytes is stored as 8192, 8192 and 3616.
        while (!bytes.empty()) {
            const auto chunk = bytes.first(std::min(bytes.size(), CHUNK_SIZE));
            bytes = bytes.subspan(chunk.size());
            // The bound gets the total with this chunk counted in, before the chunk is appended.
            memory_.received(downloaded_ + chunk.size());
            buffer_.append(chunk);
            downloaded_ += chunk.size();
            // The test also guards download_fraction, which divides by the total.
            if (total_ != 0)
                on_progress_(download_fraction(downloaded_, total_));
        }
    }

    // Moves the buffer out, so call it once, after the transfer has ended.
    extract::ByteBuffer take() { return std::move(buffer_); }

private:
    // Only a reference: the caller's function must outlive the sink, as fetch_archive's parameter
    // does.
    const std::function<void(double)>& on_progress_;
    words::Said missing_;
    extract::ByteBuffer buffer_;
    net::MemoryBound memory_{FW_WORDS("download", "The archive")};
    std::uint64_t total_ = 0;
    std::uint64_t downloaded_ = 0;
};

}  // namespace

// The base is built before answer_, so it must copy `answer`; moving it there would leave answer_
// with a moved-from value.
NoSuchRef::NoSuchRef(words::Said answer, words::Said missing)
    : DownloadError(
          {FW_WORDS("download", "%1: no such repository, or it is private, or %2"), {answer, std::move(missing)}}),
      answer_(std::move(answer))
{
}

words::Said no_branch_named(std::string name)
{
    return {FW_WORDS("download", "it has no branch named %1"), {std::move(name)}};
}

std::uint64_t announced_length(const net::ResponseHead& head)
{
    std::optional<std::uint64_t> total;
    // `total` carries over from one header to the next, so separate headers must agree just as
    // listed values must. "100, 100" gives 100 and "100, 200" throws. An empty value or a trailing
    // comma leaves an empty piece, which throws too.
    for (std::string_view value : head.values("content-length")) {
        // "n, n" is one length said twice; anything else is no length at all.
        for (std::size_t start = 0; start <= value.size();) {
            const std::size_t comma = std::min(value.find(',', start), value.size());
            const auto number = whole_number(net::trim(value.substr(start, comma - start)));
            if (!number || (total && *total != *number))
                throw DownloadError({FW_WORDS("download", "Invalid Content-Length header: %1"), {std::string(value)}});
            total = number;
            start = comma + 1;
        }
    }
    return total.value_or(0);
}

std::string archive_commit(const extract::ByteBuffer& bytes)
{
    const auto comment = extract::archive_comment(bytes);
    // 40 and 64 are the lengths of SHA-1 and SHA-256 in hex. Upper-case digits are not accepted.
    if (!comment || (comment->size() != 40 && comment->size() != 64) ||
        comment->find_first_not_of("0123456789abcdef") != std::string_view::npos)
        return {};
    return std::string(comment->substr(0, 7));
}

double download_fraction(std::uint64_t downloaded, std::uint64_t total)
{
    // 50 of 100 bytes gives 0.4. The cap holds when more bytes arrive than were announced. `total`
    // must not be 0.
    return std::min(0.8, static_cast<double>(downloaded) / static_cast<double>(total) * 0.8);
}

extract::ByteBuffer fetch_archive(const std::string& url, const net::Transport& transport,
                                  const std::function<void(double)>& on_progress, const words::Said& missing)
{
    ArchiveSink sink(on_progress, missing);
    net::get(url, transport, sink);
    return sink.take();
}

}  // namespace download
