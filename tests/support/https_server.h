#pragma once

#include "net/http_client.h"

#include <curl/curlver.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace test_support {

// Which certificate the server presents.
enum class Certificate {
    Valid,       // github.com, api.github.com, codeload.github.com, from the test CA
    OtherHost,   // from the test CA, but for example.org only
    SelfSigned,  // for the right hosts, signed by nobody the client trusts
    Expired,     // for the right hosts, from the test CA, expired yesterday
};

// The PEM file of the test CA, made on first use for this process.
const std::string& test_ca_file();

struct Request {
    std::string method;
    std::string target;  // path and query as sent
    std::string host;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string header(std::string_view name) const;  // first value, or empty
};

// One accepted connection, as a handler sees it. Writes go out at once.
class Connection {
public:
    virtual ~Connection() = default;
    // Sends raw bytes; false once the peer is gone or the server is stopping.
    virtual bool send(std::string_view bytes) = 0;
    // Sends a whole response with Content-Length and "Connection: close".
    bool respond(int status, std::string_view body, const std::vector<std::string>& extra_headers = {});
    // Ends the connection cleanly (TLS close_notify, then FIN).
    virtual void close() = 0;
    // Ends it without the TLS goodbye, as a connection cut short would.
    virtual void cut() = 0;
    // Ends it with a TCP reset.
    virtual void reset() = 0;
    // Waits until `ready()` holds; false if the server stops first.
    virtual bool wait_until(const std::function<bool()>& ready) = 0;
    // Reads the next request on this connection once the handler returns,
    // rather than closing it; the response sent must carry its length and
    // no "Connection: close".
    virtual void keep_alive() = 0;
};

// A scripted HTTPS server on 127.0.0.1. The handler runs on a thread of the
// connection's own, once per request; the connection is closed after it
// returns unless it already was or the handler keeps it alive.
class HttpsServer {
public:
    using Handler = std::function<void(const Request&, Connection&)>;

    explicit HttpsServer(Handler handler, Certificate certificate = Certificate::Valid);
    ~HttpsServer();
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    std::uint16_t port() const { return port_; }
    // What the program's HTTP client needs to reach this server under the
    // real host names and to trust it.
    net::Transport transport() const;

    std::vector<Request> requests() const;
    int request_count() const;
    // Connections accepted so far.
    int connection_count() const;
    // Requests for one host only, e.g. the archive host beside the API's.
    std::vector<Request> requests_to(std::string_view host) const;

    // Stops accepting, ends every connection and waits for the handlers.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::uint16_t port_ = 0;
};

// "HTTP/1.1 200 OK\r\n..." with the given headers and body, nothing added.
std::string raw_response(std::string_view status_line, const std::vector<std::string>& headers,
                         std::string_view body = {});

// What the client says of an answer with a header line longer than libcurl
// takes: libcurl 7.88 stops there with the code it gives when memory runs
// out, 8.6 and later with one of its own.
inline constexpr const char* HEADER_LINE_TOO_LONG =
#if LIBCURL_VERSION_NUM >= 0x080600
    "The server's answer has a header line longer than 100 KB";
#else
    "The server's answer could not be read: out of memory, or a header line longer than 100 KB";
#endif

}  // namespace test_support
