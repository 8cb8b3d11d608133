#pragma once

#include "net/http_client.h"
#include "net/memory_bound.h"
#include "words/said.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace net {

// A refusal's body is read only this far: enough for any message, and a
// server cannot keep the program reading for ever on a failure.
inline constexpr std::uint64_t MAX_REFUSAL_BODY = 64 * 1024;

// An answer of GitHub's REST API, held in memory as it arrives: every API
// step reads its answers through one. The body is held to `limit` bytes
// together with `held` that earlier pages of the same load hold, and to the
// memory the machine has free; a refusal's (a status of 400 or more) is read
// only as far as MAX_REFUSAL_BODY and the rest is left unread. A content
// coding is refused but gzip where it was asked for.
class ApiAnswer final : public ResponseSink {
public:
    struct Rules {
        words::Said what;  // "the repository's record": names it within the faults
        // "The list answer": where the faults are sentences of their own, the
        // name at a sentence's start. None: they go on another's sentence
        // and begin in lower case.
        std::optional<words::Said> opening;
        std::uint64_t limit = 0;
        Accept coding = Accept::no_coding;
        std::uint64_t held = 0;
    };
    // Throws the caller's own error with the fault's words; must not return.
    using Fail = std::function<void(const words::Said& why)>;

    ApiAnswer(Rules rules, Fail fail);

    // Runs `send`, which GETs with this sink, and returns once the answer
    // is in, or as far as a refusal's is read. Throws what `fail` throws
    // (also for more than the free memory), or what `send` threw.
    void take(const std::function<void(ResponseSink&)>& send);

    const ResponseHead& head() const { return head_; }
    const std::string& body() const { return body_; }
    std::string take_body() { return std::move(body_); }
    // The API's refusal as the program words it (api_refusal), with the
    // "message" its body holds where it holds one as a text.
    words::Said refusal() const;

    void on_head(const ResponseHead& head) override;
    void on_data(std::span<const char> bytes) override;

private:
    struct StopReading {};
    [[noreturn]] void fail(const words::Said& why) const;
    words::Said too_large() const;

    Rules rules_;
    Fail fail_;
    ResponseHead head_;
    std::string body_;
    MemoryBound memory_;
};

// The top-level "message" member of an answer's body where it is an object
// and that member a text; read without building the value, so a deep or
// large body costs no more than its bytes.
std::optional<std::string> api_message(std::string_view body);

}  // namespace net
