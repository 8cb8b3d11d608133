/*
 * Asks a repository API for the name of the default branch, checks branch names, and builds
 * archive addresses. ask_default_branch fetches the record, sorts the answer by status, and lets a
 * streaming JSON handler pick out the one member it needs. The handler relies on the parser's
 * order of events: a key raises a flag, and the value that follows uses it and clears it. The name
 * found must then pass branch_name_fault, which decodes it as UTF-8, before it is returned.
 */
#include "download/default_branch.h"

#include "download/archive_fetch.h"
#include "download/archive_ref.h"
#include "net/api_answer.h"
#include "net/http_client.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace download {

namespace {

// `size` is the number of bytes the sequence took, 1 to 4; the caller adds it to reach the next
// one.
struct CodePoint {
    char32_t code;
    std::size_t size;
};

// The UTF-8 sequence at `at`: none where it is not one, overlong, a
// surrogate or beyond U+10FFFF.
std::optional<CodePoint> code_point_at(std::string_view s, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return CodePoint{lead, 1};
    const std::size_t size = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
    // A size of 0 means a continuation byte, 0x80 to 0xbf, stood where a lead byte belongs. The
    // length test must come before the loop below, which reads the following bytes unchecked.
    if (size == 0 || lead > 0xf4 || at + size > s.size())
        return std::nullopt;
    // The shift leaves the lead byte's payload: mask 0x1f for 2 bytes, 0x0f for 3, 0x07 for 4. For
    // e2 80 8f the code goes 0x2, 0x80, 0x200f.
    char32_t code = lead & (0x7f >> size);
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (byte(at + i) & 0x3f);
    }
    // Indexed by size; sizes 0 and 1 never get here. c0 80 decodes to 0, below the 0x80 that 2
    // bytes must reach, so it is refused as overlong.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[size] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return std::nullopt;
    return CodePoint{code, size};
}

bool unreserved(char c)
{
    // The cast matters: a negative char handed to isalnum is undefined behaviour.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~';
}

// Finds the top-level "default_branch" member as the parser goes, and keeps
// nothing else of the record.
class BranchFinder final : public nlohmann::json::json_sax_t {
public:
    bool null() override { return value(Kind::null); }
    bool boolean(bool) override { return value(Kind::other); }
    bool number_integer(number_integer_t) override { return value(Kind::other); }
    bool number_unsigned(number_unsigned_t) override { return value(Kind::other); }
    bool number_float(number_float_t, const string_t&) override { return value(Kind::other); }
    bool binary(binary_t&) override { return value(Kind::other); }
    bool string(string_t& text) override
    {
        // Must run before value(), which clears wanted_.
        if (wanted_)
            branch_ = std::move(text);
        return value(Kind::string);
    }
    bool start_object(std::size_t) override
    {
        // Depth is 0 only at the root, so record_ tells that the whole answer is an object and not
        // an array or a bare value.
        if (depth_ == 0)
            record_ = true;
        // Reported before the depth grows: an object given as the branch's value counts as
        // `other`, and the cleared flag keeps the strings inside it from being taken for the name.
        value(Kind::other);
        ++depth_;
        return true;
    }
    bool start_array(std::size_t) override
    {
        value(Kind::other);
        // Arrays count as depth too, so an object in a root array has its keys at depth 2, where
        // they do not match.
        ++depth_;
        return true;
    }
    bool end_object() override
    {
        --depth_;
        return true;
    }
    bool end_array() override
    {
        --depth_;
        return true;
    }
    bool key(string_t& name) override
    {
        // Depth 1 is the root object's own members; a "default_branch" inside a nested object is
        // passed over.
        wanted_ = depth_ == 1 && name == "default_branch";
        // kind_ leaves `absent` once the first value has arrived, even a null, so a second such
        // key shows here.
        if (wanted_ && kind_ != Kind::absent)
            twice_ = true;
        return true;
    }
    // Returning false makes sax_parse return false, which default_branch_in_record turns into its
    // "not JSON" failure.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    std::optional<std::string> result() const
    {
        if (!record_)
            throw DownloadError(FW_WORDS("download", "the answer is not a repository's record"));
        if (twice_)
            throw DownloadError(FW_WORDS("download", "the record names its default branch twice"));
        // A missing member and a null one are alike to the caller: no name, but no failure here.
        if (kind_ == Kind::absent || kind_ == Kind::null)
            return std::nullopt;
        if (kind_ != Kind::string)
            throw DownloadError(FW_WORDS("download", "the record's default branch is not a text"));
        return branch_;
    }

private:
    enum class Kind { absent, null, string, other };

    bool value(Kind kind)
    {
        if (wanted_)
            kind_ = kind;
        wanted_ = false;
        return true;
    }

    int depth_ = 0;
    bool record_ = false;
    bool wanted_ = false;
    bool twice_ = false;
    Kind kind_ = Kind::absent;
    // Meaningful only while kind_ is `string`.
    std::string branch_;
};

}  // namespace

// The phrase returned is the end of a sentence: ask_default_branch puts it after "the default
// branch '...', which". Nothing returned means the name passed.
std::optional<words::Said> branch_name_fault(std::string_view branch)
{
    if (branch.empty())
        return words::Said(FW_WORDS("download", "is empty"));
    // Counts bytes, not characters, and bounds the work of the loop below.
    if (branch.size() > MAX_BRANCH_LENGTH)
        return words::Said(FW_WORDS("download", "is longer than %1 bytes"), {std::to_string(MAX_BRANCH_LENGTH)});
    for (std::size_t at = 0; at < branch.size();) {
        const auto point = code_point_at(branch, at);
        if (!point)
            return words::Said(FW_WORDS("download", "is not UTF-8 text"));
        const char32_t c = point->code;
        at += point->size;
        if (c < 0x20 || (c >= 0x7f && c <= 0x9f))
            return words::Said(FW_WORDS("download", "holds a control character"));
        if (c == 0x061c || c == 0x200e || c == 0x200f || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069))
            return words::Said(FW_WORDS("download", "holds a character that turns the direction of text"));
        if (c == ' ' || c == 0xa0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 ||
            c == 0x202f || c == 0x205f || c == 0x3000)
            return words::Said(FW_WORDS("download", "holds a blank or a line separator"));
    }
    // front() and back() need the empty name ruled out above. The searches go by byte, which is
    // sound once the text is known to be UTF-8: bytes of longer sequences are 0x80 or more and
    // never match an ASCII sign.
    if (branch == "@" || branch.front() == '-' || branch.front() == '/' || branch.back() == '/' ||
        branch.back() == '.' || branch.find("..") != std::string_view::npos ||
        branch.find("//") != std::string_view::npos || branch.find("@{") != std::string_view::npos ||
        branch.find_first_of("~^:?*[\\") != std::string_view::npos)
        return words::Said(FW_WORDS("download", "breaks git's rules for branch names"));
    // These two rules hold for each part between slashes, so "a/.b" and "a.lock/b" fail although
    // the whole name neither starts with a dot nor ends in ".lock".
    for (std::size_t start = 0; start <= branch.size();) {
        const std::size_t end = std::min(branch.find('/', start), branch.size());
        const std::string_view part = branch.substr(start, end - start);
        if (part.starts_with('.') || part.ends_with(".lock"))
            return words::Said(FW_WORDS("download", "breaks git's rules for branch names"));
        start = end + 1;
    }
    return std::nullopt;
}

bool usable_branch_name(std::string_view branch)
{
    return !branch_name_fault(branch);
}

std::string branch_archive_address(std::string_view repo_url, std::string_view branch)
{
    return archive_address(repo_url, {RefKind::branch, std::string(branch)});
}

std::string archive_address(std::string_view repo_url, const ArchiveRef& ref)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string address(repo_url);
    address += ref.kind == RefKind::branch ? "/archive/refs/heads/"
               : ref.kind == RefKind::tag  ? "/archive/refs/tags/"
                                           : "/archive/";
    for (const char c : ref.name) {
        // Slashes stay as they are, so "fix/a#b" becomes "fix/a%23b".
        if (c == '/' || unreserved(c)) {
            address += c;
        } else {
            // Unsigned, so that the shift gives an index from 0 to 15 even for bytes of 0x80 and
            // more.
            const auto byte = static_cast<unsigned char>(c);
            address += '%';
            address += HEX[byte >> 4];
            address += HEX[byte & 0xf];
        }
    }
    address += ".zip";
    return address;
}

std::optional<std::string> default_branch_in_record(std::string_view body)
{
    BranchFinder finder;
    // The handler's other events all return true, so false here comes from a parse error alone.
    // Valid JSON of the wrong shape is refused by result() instead.
    if (!nlohmann::json::sax_parse(body.begin(), body.end(), &finder))
        throw DownloadError(FW_WORDS("download", "the answer is not JSON"));
    return finder.result();
}

std::optional<std::string> ask_default_branch(const RepositoryPath& repository, std::string_view api_root,
                                              const net::Transport& transport)
{
    const std::string url = std::string(api_root) + "/repos/" + repository.owner + "/" + repository.name;
    net::ApiAnswer answer({FW_WORDS("download", "the repository's record"), std::nullopt, MAX_RECORD_BODY},
                          [](const words::Said& why) { throw DownloadError(why); });
    answer.take([&](net::ResponseSink& sink) { net::get(url, transport, sink); });
    const net::ResponseHead& head = answer.head();
    // No value means the API answered 404. A record without a default branch throws further down,
    // so callers can tell the two apart.
    if (head.status == 404)
        return std::nullopt;
    if (head.status >= 400)
        throw DownloadError(answer.refusal());
    // Answers below 400 other than 200 are refused too, so only a 200's body is read as a record.
    if (head.status != 200)
        throw DownloadError(
            {FW_WORDS("download", "%1, where a repository's record was asked for"), {net::describe_status(head)}});
    const auto branch = default_branch_in_record(answer.body());
    if (!branch)
        throw DownloadError(FW_WORDS("download", "the repository's record names no default branch"));
    // A name that is returned has therefore passed every rule of branch_name_fault.
    if (const auto fault = branch_name_fault(*branch)) {
        // A failure's text ends at its first NUL, and with it the reason.
        std::string named;
        for (const char c : *branch)
            named += c == '\0' ? std::string("\\u0000") : std::string(1, c);
        throw DownloadError(
            {FW_WORDS("download", "the repository's record names the default branch '%1', which %2"), {named, *fault}});
    }
    return branch;
}

}  // namespace download
