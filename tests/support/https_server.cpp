/*
 * Runs an HTTPS server on the loopback address, with certificates made on the spot by a temporary
 * authority, so that tests can script answers and broken connections. One thread accepts
 * connections and starts a thread for each; that thread does the TLS handshake, reads a request
 * head, records it and calls the handler, which answers through its Connection. A mutex guards the
 * session list and the recorded requests. Stopping raises a flag that the loops poll, joins the
 * acceptor, then wakes and joins the session threads.
 */
#include "tests/support/https_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <list>
#include <stdexcept>

namespace test_support {

namespace {

// Throws with the oldest error in this thread's OpenSSL queue, and takes it off the queue.
[[noreturn]] void die(const char* what)
{
    char text[256] = {};
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    throw std::runtime_error(std::string("test server: ") + what + ": " + text);
}

struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct X509Free {
    void operator()(X509* x) const { X509_free(x); }
};
using Key = std::unique_ptr<EVP_PKEY, PkeyFree>;
using Cert = std::unique_ptr<X509, X509Free>;

Key make_key()
{
    Key key(EVP_EC_gen("P-256"));
    if (!key)
        die("key");
    return key;
}

// X509_add_ext stores a copy, so the extension made here still has to be freed.
void add_extension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext || !X509_add_ext(cert, ext, -1))
        die("extension");
    X509_EXTENSION_free(ext);
}

// Validity is given in seconds from now, negative for the past: -30 * DAY to -DAY is a certificate
// that ran out yesterday. Without an issuer the certificate is signed with its own key.
// `alt_names` is read only when `ca` is false.
Cert make_cert(EVP_PKEY* key, X509* issuer, EVP_PKEY* issuer_key, const char* common_name, const char* alt_names,
               bool ca, long valid_from, long valid_to)
{
    static std::atomic<long> serial{1};
    Cert cert(X509_new());
    // Version numbers count from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), valid_from);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), valid_to);
    // The key has to be in place before the subject key identifier is added below, as "hash" is
    // computed from it.
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(common_name), -1, -1,
                               0);
    // A self-signed certificate copies its own subject as issuer, so the subject name must be
    // filled in by now.
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (ca) {
        add_extension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        add_extension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        add_extension(cert.get(), signer, NID_basic_constraints, "CA:FALSE");
        add_extension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        add_extension(cert.get(), signer, NID_subject_alt_name, alt_names);
    }
    add_extension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (!X509_sign(cert.get(), issuer_key ? issuer_key : key, EVP_sha256()))
        die("sign");
    return cert;
}

constexpr long DAY = 24 * 60 * 60;
constexpr const char* GITHUB_NAMES = "DNS:github.com,DNS:api.github.com,DNS:codeload.github.com";

// The test authority, made once per process on first use. `key` is declared before `cert` because
// the certificate's initializer uses it.
struct Authority {
    Key key = make_key();
    Cert cert = make_cert(key.get(), nullptr, nullptr, "Ferrowind Test CA", nullptr, true, -DAY, 30 * DAY);
    std::string file;

    Authority()
    {
        // The process id keeps test programs that run at the same time from overwriting each
        // other's file.
        file = (std::filesystem::temp_directory_path() / ("ferrowind-test-ca-" + std::to_string(::getpid()) + ".pem"))
                   .string();
        FILE* out = std::fopen(file.c_str(), "w");
        if (!out || !PEM_write_X509(out, cert.get()))
            die("write CA");
        std::fclose(out);
        std::atexit([] { std::filesystem::remove(authority().file); });
    }

    static Authority& authority()
    {
        static Authority* instance = new Authority;  // outlives every server thread
        return *instance;
    }
};

// The context takes its own references to the certificate and key, so the local owners may release
// theirs. The caller has to free the context.
SSL_CTX* make_context(Certificate kind)
{
    Authority& ca = Authority::authority();
    Key key = make_key();
    Cert cert;
    switch (kind) {
    case Certificate::Valid:
        cert = make_cert(key.get(), ca.cert.get(), ca.key.get(), "github.com", GITHUB_NAMES, false, -DAY, 30 * DAY);
        break;
    case Certificate::OtherHost:
        cert =
            make_cert(key.get(), ca.cert.get(), ca.key.get(), "example.org", "DNS:example.org", false, -DAY, 30 * DAY);
        break;
    case Certificate::SelfSigned:
        // Names and dates are those of the valid case, so only the missing link to the test
        // authority sets it apart.
        cert = make_cert(key.get(), nullptr, nullptr, "github.com", GITHUB_NAMES, false, -DAY, 30 * DAY);
        break;
    case Certificate::Expired:
        cert = make_cert(key.get(), ca.cert.get(), ca.key.get(), "github.com", GITHUB_NAMES, false, -30 * DAY, -DAY);
        break;
    }
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (!ctx || SSL_CTX_use_certificate(ctx, cert.get()) != 1 || SSL_CTX_use_PrivateKey(ctx, key.get()) != 1)
        die("context");
    return ctx;
}

// Different lengths compare unequal. The casts are needed because tolower is undefined for
// negative char values.
bool iequal(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

const std::string& test_ca_file()
{
    return Authority::authority().file;
}

// The first match wins. A missing header and an empty one both give an empty string.
std::string Request::header(std::string_view name) const
{
    for (const auto& [k, v] : headers)
        if (iequal(k, name))
            return v;
    return {};
}

namespace {
const char* reason_for(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}
}  // namespace

// The extra headers are added after the two fixed ones and do not replace them. The answer
// announces that the connection closes, so a handler that keeps it alive needs to build its own
// with raw_response.
bool Connection::respond(int status, std::string_view body, const std::vector<std::string>& extra_headers)
{
    std::vector<std::string> headers = {"Content-Length: " + std::to_string(body.size()), "Connection: close"};
    headers.insert(headers.end(), extra_headers.begin(), extra_headers.end());
    return send(raw_response("HTTP/1.1 " + std::to_string(status) + " " + reason_for(status), headers, body));
}

// Adds no header of its own, so a test can leave out the length or state one that does not match
// the body.
std::string raw_response(std::string_view status_line, const std::vector<std::string>& headers, std::string_view body)
{
    std::string out(status_line);
    out += "\r\n";
    for (const auto& h : headers)
        out += h + "\r\n";
    out += "\r\n";
    out += body;
    return out;
}

struct HttpsServer::Impl {
    struct Session;

    Handler handler;
    SSL_CTX* ctx = nullptr;
    int listen_fd = -1;
    std::atomic<bool> stopping{false};
    std::atomic<int> accepted{0};
    std::thread acceptor;

    mutable std::mutex mutex;
    std::list<std::shared_ptr<Session>> sessions;
    std::vector<Request> seen;

    void accept_loop();
    void serve(const std::shared_ptr<Session>& session);
};

struct HttpsServer::Impl::Session final : Connection {
    Impl& server;
    // Whoever swaps in -1 gets the descriptor and closes it, so that no number is closed twice.
    std::atomic<int> fd;
    SSL* ssl = nullptr;
    std::thread thread;
    // Set by the first of close, cut and reset; the later ones then do nothing, and send refuses.
    std::atomic<bool> ended{false};
    std::atomic<bool> finished{false};  // its thread is done; it can be reaped
    bool kept = false;                  // the handler asked for another request

    Session(Impl& s, int socket_fd) : server(s), fd(socket_fd) {}
    ~Session() override
    {
        if (ssl)
            SSL_free(ssl);
        if (const int f = fd.exchange(-1); f >= 0)
            ::close(f);
    }

    bool send(std::string_view bytes) override
    {
        while (!bytes.empty()) {
            if (ended || server.stopping)
                return false;
            // The cap keeps the length within an int and lets a large body notice a stop: 3 MiB
            // takes at least three rounds, each of which checks the flags.
            const int n = SSL_write(ssl, bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), 1 << 20)));
            if (n <= 0)
                return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    // The orderly ending: a TLS close notice, then the end of the sending side. The descriptor
    // stays open until serve closes it.
    void close() override
    {
        if (ended.exchange(true))
            return;
        SSL_shutdown(ssl);
        ::shutdown(fd.load(), SHUT_WR);
        // Let the client read what is left before the socket goes.
        char sink[4096];
        // Closing a socket that holds unread data makes TCP send a reset, which could cost the
        // client the tail of the answer. The wait ends when the peer closes or stays silent for
        // 200 ms.
        pollfd p{fd.load(), POLLIN, 0};
        while (::poll(&p, 1, 200) > 0 && ::recv(p.fd, sink, sizeof sink, 0) > 0) {
        }
    }

    // Ends the stream without a TLS close notice, so the client can tell that it was truncated.
    void cut() override
    {
        if (ended.exchange(true))
            return;
        ::shutdown(fd.load(), SHUT_RDWR);
    }

    void reset() override
    {
        if (ended.exchange(true))
            return;
        // Lingering for zero seconds makes close send a TCP reset instead of a normal end.
        linger hard{1, 0};
        const int f = fd.exchange(-1);
        ::setsockopt(f, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        ::close(f);
    }

    // Polls every 2 ms with no time limit of its own. A stopping server gives false even if the
    // condition has just come true.
    bool wait_until(const std::function<bool()>& ready) override
    {
        while (!ready()) {
            if (server.stopping)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return !server.stopping;
    }

    // Holds for the current request only, as serve clears it before each call of the handler.
    void keep_alive() override { kept = true; }

    // The request head, or nothing when the peer went away first.
    std::optional<Request> read_request()
    {
        std::string head;
        char buf[4096];
        while (head.find("\r\n\r\n") == std::string::npos) {
            const int n = SSL_read(ssl, buf, sizeof buf);
            if (n <= 0)
                return std::nullopt;
            // Bytes that arrive after the blank line stay in this local string and are not passed
            // on, so a client should send requests without a body and wait for each answer.
            head.append(buf, static_cast<std::size_t>(n));
            if (head.size() > (1 << 20))
                return std::nullopt;
        }
        Request request;
        std::size_t line_end = head.find("\r\n");
        const std::string line = head.substr(0, line_end);
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 6 - 3 - 1 = 2
        // characters from 4 on.
        const auto sp1 = line.find(' ');
        const auto sp2 = line.find(' ', sp1 + 1);
        request.method = line.substr(0, sp1);
        request.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
        std::size_t at = line_end + 2;
        while (true) {
            line_end = head.find("\r\n", at);
            // A line that ends where it begins is the blank one that closes the head.
            if (line_end == at || line_end == std::string::npos)
                break;
            const std::string h = head.substr(at, line_end - at);
            const auto colon = h.find(':');
            if (colon != std::string::npos) {
                std::string value = h.substr(colon + 1);
                // If the value is blank the search gives npos, and erasing that many characters
                // leaves it empty.
                value.erase(0, value.find_first_not_of(' '));
                request.headers.emplace_back(h.substr(0, colon), value);
            }
            at = line_end + 2;
        }
        request.host = request.header("host");
        return request;
    }
};

void HttpsServer::Impl::accept_loop()
{
    while (!stopping) {
        // The short timeout lets the loop see `stopping` within about 20 ms even when no client
        // connects.
        pollfd p{listen_fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const int fd = ::accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        ++accepted;
        // Without it, a kept-alive connection waits out the peer's delayed
        // acknowledgement after every answer.
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto session = std::make_shared<Session>(*this, fd);
        std::lock_guard lock(mutex);
        // Reap what has ended, so that a long test does not pile up threads.
        for (auto it = sessions.begin(); it != sessions.end();) {
            // `finished` is the last thing serve sets, after its final use of the mutex, so
            // joining with the lock held cannot deadlock.
            if ((*it)->finished) {
                (*it)->thread.join();
                it = sessions.erase(it);
            } else {
                ++it;
            }
        }
        sessions.push_back(session);
        // The thread's own shared_ptr keeps the session alive while it runs. It is started under
        // the lock, so the session is listed before its first request can be recorded.
        session->thread = std::thread([this, session] { serve(session); });
    }
}

void HttpsServer::Impl::serve(const std::shared_ptr<Session>& session)
{
    session->ssl = SSL_new(ctx);
    SSL_set_fd(session->ssl, session->fd.load());
    // Fails when the client turns the certificate down, for example. The connection has been
    // counted by then, but no request is recorded.
    if (SSL_accept(session->ssl) != 1) {
        session->cut();
        if (const int f = session->fd.exchange(-1); f >= 0)
            ::close(f);
        session->finished = true;
        return;
    }
    while (!session->ended && !stopping) {
        auto request = session->read_request();
        if (!request)
            break;
        {
            std::lock_guard lock(mutex);
            // Recorded before the handler runs, so a test can see a request while its handler is
            // still waiting.
            seen.push_back(*request);
        }
        session->kept = false;
        handler(*request, *session);
        if (!session->kept)
            break;
    }
    // Does nothing if the handler has already ended the connection in its own way.
    session->close();
    if (const int f = session->fd.exchange(-1); f >= 0)
        ::close(f);
    session->finished = true;
}

HttpsServer::HttpsServer(Handler handler, Certificate certificate) : impl_(std::make_unique<Impl>())
{
    // A client that hung up must not kill the test with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    impl_->handler = std::move(handler);
    impl_->ctx = make_context(certificate);
    impl_->listen_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(impl_->listen_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // The port stays zero, which lets the kernel choose a free one; getsockname then reads back
    // which it was.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(impl_->listen_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(impl_->listen_fd, 64) != 0 ||
        ::getsockname(impl_->listen_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    port_ = ntohs(addr.sin_port);
    // Started last, because the thread uses the handler, context and socket set up above.
    impl_->acceptor = std::thread([this] { impl_->accept_loop(); });
}

HttpsServer::~HttpsServer()
{
    stop();
    SSL_CTX_free(impl_->ctx);
}

// Only the first call does the work, so the destructor may follow an explicit stop. Handlers
// blocked on something other than the socket or wait_until would hold up the joins.
void HttpsServer::stop()
{
    if (impl_->stopping.exchange(true))
        return;
    // Joined first, so that no session is added after the list is copied.
    impl_->acceptor.join();
    ::close(impl_->listen_fd);
    std::list<std::shared_ptr<Impl::Session>> sessions;
    {
        std::lock_guard lock(impl_->mutex);
        // Copied so that the lock is free during the joins: a session thread may still need it to
        // record a request.
        sessions = impl_->sessions;
    }
    for (auto& s : sessions) {
        if (const int f = s->fd.load(); f >= 0)
            ::shutdown(f, SHUT_RDWR);  // wakes a handler blocked in SSL_read or SSL_write
    }
    for (auto& s : sessions)
        if (s->thread.joinable())
            s->thread.join();
}

net::Transport HttpsServer::transport() const
{
    return {test_ca_file(), {"::127.0.0.1:" + std::to_string(port_)}};
}

std::vector<Request> HttpsServer::requests() const
{
    // The copy is made under the lock, so the caller can go through it while requests keep coming
    // in.
    std::lock_guard lock(impl_->mutex);
    return impl_->seen;
}

std::vector<Request> HttpsServer::requests_to(std::string_view host) const
{
    std::vector<Request> matching;
    for (auto& r : requests())
        if (r.host == host)
            matching.push_back(r);
    return matching;
}

// Counts accepted TCP connections, including failed handshakes; several requests on a kept-alive
// connection count once.
int HttpsServer::connection_count() const
{
    return impl_->accepted.load();
}

int HttpsServer::request_count() const
{
    std::lock_guard lock(impl_->mutex);
    return static_cast<int>(impl_->seen.size());
}

}  // namespace test_support
