#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "words/said.h"

namespace net {

// Where connections go and whom they trust. The program uses the defaults
// (system CA store, real addresses); tests point both at a local server.
struct Transport {
    std::string ca_file;                  // empty: the system's CA store
    std::vector<std::string> connect_to;  // libcurl CONNECT_TO rules
};

// Raised for anything the HTTP client itself reports (resolution, TLS,
// resets, a body cut short, too many redirects).
class HttpError : public words::Failure {
public:
    explicit HttpError(words::Said what, int curl_code = 0) : words::Failure(std::move(what)), curl_code_(curl_code) {}
    // libcurl's CURLcode for a failed transfer; 0 for what the client
    // refuses before one (addresses, headers, set-up).
    int curl_code() const noexcept { return curl_code_; }

private:
    int curl_code_;
};

struct ResponseHead {
    long status = 0;
    std::string reason;  // empty for HTTP/2
    std::string url;     // the address that answered, after redirects
    std::vector<std::pair<std::string, std::string>> headers;

    // Every value of a header, names compared without regard to case.
    std::vector<std::string_view> values(std::string_view name) const;
    // The first value of a header, trimmed; none where it is absent.
    std::optional<std::string_view> first_value(std::string_view name) const;
};

// `s` without the spaces, tabs and line ends around it, as header values
// and the parts of a comma-separated one are read.
std::string_view trim(std::string_view s);

// Whether `a` and `b` are the same but for the case of ASCII letters, as
// header names, schemes, host names and link relations are compared.
bool iequals(std::string_view a, std::string_view b);

// "HTTP 404 Not Found for https://...": the status, its reason where the
// server gave one, and the address, as the user should read them.
words::Said describe_status(const ResponseHead& head);

// Receives the final response of a GET. Either callback may throw to stop
// the transfer; the exception then leaves get() unchanged.
class ResponseSink {
public:
    virtual ~ResponseSink() = default;
    // Called once, when the final response's headers are complete and
    // before any byte of its body is delivered.
    virtual void on_head(const ResponseHead& head) = 0;
    // Body bytes in arrival order, content coding undone; never empty.
    virtual void on_data(std::span<const char> bytes) = 0;
};

// The content coding a request asks for. With none, a body is delivered as
// it was sent, whatever the server says it is coded with.
enum class Accept { no_coding, gzip };

// GETs over one libcurl handle, whose connections stay open from one request
// to the next: the pages of one list load go over one connection. A session
// is used by one thread at a time.
class Session {
public:
    explicit Session(Transport transport);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // One GET with redirects followed, TLS verified, no time-out. Once a
    // request is https, a redirect to an address without TLS is refused.
    // `headers` are added to the request as "Name: value" lines; one that
    // holds a line break or NUL is refused. Throws HttpError, or whatever the
    // sink threw.
    void get(const std::string& url, ResponseSink& sink, const std::vector<std::string>& headers = {},
             Accept coding = Accept::no_coding);

private:
    struct Handle;
    Transport transport_;
    std::unique_ptr<Handle> handle_;
};

// One GET on a session of its own.
void get(const std::string& url, const Transport& transport, ResponseSink& sink,
         const std::vector<std::string>& headers = {}, Accept coding = Accept::no_coding);

// The user agent sent with every request (GitHub refuses requests without one).
extern const char* const USER_AGENT;

}  // namespace net
