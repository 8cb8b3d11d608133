/*
 * Gathers one API answer in memory and breaks off once it goes against the rules. take() hands
 * this object to the sender, which calls on_head() once and then on_data() for each piece, and
 * on_data() checks a piece before keeping it. Faults end in the caller's fail, to which take()
 * also passes those of the memory bound. A refusal's body is cut short instead, and refusal()
 * searches it with a streaming JSON reader.
 */
#include "net/api_answer.h"

#include "net/rate_limit.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace net {

namespace {

// Finds a top-level "message" text as the parser goes, and keeps nothing
// else of the body.
class MessageFinder final : public nlohmann::json::json_sax_t {
public:
    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool string(string_t& text) override
    {
        if (wanted_)
            message_ = std::move(text);
        return value();
    }
    bool start_object(std::size_t) override
    {
        if (depth_ == 0)
            object_ = true;
        value();
        ++depth_;
        return true;
    }
    bool start_array(std::size_t) override
    {
        // Clears wanted_ before going deeper, so the "a" of {"message": ["a"]} is not taken.
        value();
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
        // Depth 1 is inside the outermost object: in {"message":"a","errors":[{"message":"b"}]}
        // the second "message" comes at depth 3 and is passed over.
        wanted_ = depth_ == 1 && name == "message";
        if (wanted_)
            message_.reset();  // the last one stands, as nlohmann's parse() would have it
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    std::optional<std::string> message() const { return object_ ? message_ : std::nullopt; }

private:
    bool value()
    {
        wanted_ = false;
        return true;
    }

    int depth_ = 0;
    bool object_ = false;
    bool wanted_ = false;
    std::optional<std::string> message_;
};

}  // namespace

// rules_ is declared before memory_, so it is already filled when memory_ takes its name from it.
ApiAnswer::ApiAnswer(Rules rules, Fail fail)
    : rules_(std::move(rules)), fail_(std::move(fail)), memory_(rules_.opening.value_or(rules_.what))
{
}

void ApiAnswer::fail(const words::Said& why) const
{
    // The callers rely on this not returning, so a fail_ that does return ends in a logic_error.
    fail_(why);
    throw std::logic_error("ApiAnswer's fail returned: " + why.english());
}

words::Said ApiAnswer::too_large() const
{
    const words::Said& what = rules_.opening.value_or(rules_.what);
    // A limit of 2097152 is told as 2 MiB; 1572864 is no whole number of MiB and is told as 1536
    // KiB.
    if (rules_.limit % (1 << 20) == 0)
        return {FW_WORDS("net", "%1 is larger than %2 MiB"), {what, std::to_string(rules_.limit >> 20)}};
    return {FW_WORDS("net", "%1 is larger than %2 KiB"), {what, std::to_string(rules_.limit / 1024)}};
}

void ApiAnswer::take(const std::function<void(ResponseSink&)>& send)
{
    try {
        send(*this);
    } catch (const StopReading&) {
    } catch (const TooLarge& e) {
        fail(e.said());
    }
}

void ApiAnswer::on_head(const ResponseHead& head)
{
    const auto codings = content_codings(head);
    const bool gzip_asked = rules_.coding == Accept::gzip;
    // Two codings are refused even where both are gzip, and a refusal's answer is held to this as
    // well.
    if (codings.size() > 1 || (codings.size() == 1 && !(gzip_asked && codings[0] == "gzip"))) {
        const bool opens = rules_.opening.has_value();
        const words::Source said =
            gzip_asked
                ? (opens
                       ? FW_WORDS("net", "The API sent %1 with a content coding (%2); Ferrowind asks for gzip at most")
                       : FW_WORDS("net", "the API sent %1 with a content coding (%2); Ferrowind asks for gzip at most"))
                : (opens ? FW_WORDS("net", "The API sent %1 with a content coding (%2); Ferrowind asks for none")
                         : FW_WORDS("net", "the API sent %1 with a content coding (%2); Ferrowind asks for none"));
        fail({said, {rules_.what, codings_text(codings)}});
    }
    head_ = head;
    // A coded length says nothing of the decoded one.
    if (head.status < 400 && codings.empty()) {
        const auto length = head.first_value("content-length");
        std::uint64_t announced = 0;
        // Nineteen digits stay below 2^64, so stoull cannot overflow. Any other length is passed
        // over, and on_data() still counts the bytes.
        if (length && !length->empty() && length->size() <= 19 &&
            length->find_first_not_of("0123456789") == std::string_view::npos) {
            announced = std::stoull(std::string(*length));
            // The room left, kept from wrapping below 0: a limit of 100 with 30 held leaves 70,
            // with 120 held it leaves 0.
            if (announced > rules_.limit - std::min(rules_.limit, rules_.held))
                fail(too_large());
            memory_.announced(rules_.held + announced);
        }
    }
}

void ApiAnswer::on_data(std::span<const char> bytes)
{
    if (head_.status >= 400) {
        // Comes with the first piece after the cap is full: at 60000 bytes, a piece of 16384 still
        // adds 5536.
        if (body_.size() >= MAX_REFUSAL_BODY)
            throw StopReading{};
        body_.append(bytes.data(), std::min<std::size_t>(bytes.size(), MAX_REFUSAL_BODY - body_.size()));
        return;
    }
    const std::uint64_t total = rules_.held + body_.size() + bytes.size();
    if (total > rules_.limit)
        fail(too_large());
    memory_.received(total);
    body_.append(bytes.data(), bytes.size());
}

words::Said ApiAnswer::refusal() const
{
    // Reads body_, so it has to come before take_body().
    return api_refusal(head_, api_message(body_));
}

std::optional<std::string> api_message(std::string_view body)
{
    MessageFinder finder;
    // Fails on malformed or broken-off JSON, and then a message already found is dropped too.
    if (!nlohmann::json::sax_parse(body.begin(), body.end(), &finder))
        return std::nullopt;
    return finder.message();
}

}  // namespace net
