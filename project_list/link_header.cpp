/*
 * Finds the target of the first link whose relation is "next" in a response's Link headers.
 * next_link gives each header value to a LinkReader of its own, which walks the text once with a
 * single cursor, at_. The helpers share that cursor, and each leaves it just past what it
 * consumed, so their order of calls is the grammar itself. Text that does not fit ends in fail,
 * which throws with the cursor's position.
 */
#include "project_list/link_header.h"

#include "net/http_client.h"
#include "project_list/project_records.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace projects {

namespace {

bool is_space(char c)
{
    return c == ' ' || c == '\t';
}

// RFC 9110's tchar.
bool is_token_char(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Reads one Link header value (RFC 8288: link-values separated by commas,
// each "<target>" followed by "; name=value" parameters).
class LinkReader {
public:
    explicit LinkReader(std::string_view text) : text_(text) {}

    // Reading goes on to the end of the value after a match, so a malformed link behind the "next"
    // one still throws. A value that is empty, or holds only blanks and commas, gives nothing.
    std::optional<std::string> first_next()
    {
        std::optional<std::string> found;
        for (;;) {
            while (at_ < text_.size() && (is_space(text_[at_]) || text_[at_] == ','))
                ++at_;
            if (at_ == text_.size())
                return found;
            if (text_[at_] != '<')
                fail();
            // The target runs to the closing bracket whatever lies between, so commas and
            // semicolons inside an address do not split it.
            const std::size_t close = text_.find('>', at_ + 1);
            if (close == std::string_view::npos)
                fail();
            const std::string_view target = text_.substr(at_ + 1, close - at_ - 1);
            at_ = close + 1;
            const bool next = read_parameters();
            if (next && !found)
                found = std::string(target);
        }
    }

private:
    // The parameters up to the next link-value; whether "rel" names "next".
    bool read_parameters()
    {
        // Once set it stays set: a further "rel" can add "next" but not take it back.
        bool next = false;
        for (;;) {
            skip_spaces();
            if (at_ == text_.size() || text_[at_] == ',')
                return next;
            if (text_[at_] != ';')
                fail();
            ++at_;
            skip_spaces();
            const std::string_view name = token();
            skip_spaces();
            // Stays empty for a parameter without "=", so a bare "rel" names no relation.
            std::string value;
            if (at_ < text_.size() && text_[at_] == '=') {
                ++at_;
                skip_spaces();
                value = at_ < text_.size() && text_[at_] == '"' ? quoted() : std::string(token());
            }
            if (net::iequals(name, "rel")) {
                // A space-separated list of relation types.
                std::string_view types = value;
                while (!types.empty()) {
                    // With "prev next", end is 4 and five characters go, leaving "next". There
                    // find gives npos, which min turns into 4, and the second min removes 4 rather
                    // than 5: remove_prefix beyond the size is undefined.
                    const std::size_t end = std::min(types.find(' '), types.size());
                    if (net::iequals(types.substr(0, end), "next"))
                        next = true;
                    types.remove_prefix(std::min(end + 1, types.size()));
                }
            }
        }
    }

    // Takes at least one character or fails, so an empty parameter as in "; ;" is an error. The
    // result is a view into text_, not a copy.
    std::string_view token()
    {
        const std::size_t start = at_;
        while (at_ < text_.size() && is_token_char(text_[at_]))
            ++at_;
        if (at_ == start)
            fail();
        return text_.substr(start, at_ - start);
    }

    // Expects at_ on the opening quote and leaves it after the closing one. A backslash is dropped
    // and the character behind it kept, even a quote; text that ends before the closing quote
    // fails.
    std::string quoted()
    {
        std::string value;
        for (++at_; at_ < text_.size(); ++at_) {
            const char c = text_[at_];
            if (c == '"') {
                ++at_;
                return value;
            }
            if (c == '\\') {
                if (++at_ == text_.size())
                    break;
                value += text_[at_];
            } else {
                value += c;
            }
        }
        fail();
    }

    void skip_spaces()
    {
        while (at_ < text_.size() && is_space(text_[at_]))
            ++at_;
    }

    [[noreturn]] void fail() const
    {
        // at_ counts from zero, the message from one.
        throw ListError({FW_WORDS("projects", "The list's Link header cannot be read at character %1"),
                         {std::to_string(at_ + 1)}});
    }

    // Only a view: the header text must outlive the reader.
    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<std::string> next_link(const net::ResponseHead& head)
{
    for (std::string_view value : head.values("link"))
        if (auto found = LinkReader(value).first_next())
            return found;
    return std::nullopt;
}

}  // namespace projects
