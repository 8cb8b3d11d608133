/*
 * Exercises the HTTP client and the archive download on top of it over TLS, against an in-process
 * server whose handler is written anew in nearly every test. The usual path is that a test scripts
 * the server's answer, points a transport at it, calls the client, and then checks both what the
 * sink or buffer received and which requests or connections the server counted. Functions ending
 * in _data fill a table, and Qt Test runs the function of the same name once per row. Faults are
 * checked by exception text and libcurl code, and in several tests also by how early they surface.
 */
#include "download/archive_fetch.h"
#include "net/http_client.h"
#include "net/memory_bound.h"
#include "project_config.h"
#include "tests/support/https_server.h"

#include <QTest>
#include <QUrl>

#include <curl/curl.h>
#include <openssl/x509.h>
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace test_support;
using namespace std::chrono_literals;

// Qt Test stores column values in QVariant, so an enum used in addColumn and QFETCH has to be
// known to the meta-type system. The macro has to stand at global scope, outside the anonymous
// namespace below.
Q_DECLARE_METATYPE(test_support::Certificate)

namespace {

// The download tests fetch this one address. Expected error texts are built from it, so changing
// it changes them too, except for the codeload address, which the redirect tests spell out
// separately.
const std::string ARCHIVE_URL = "https://github.com/owner/repo/archive/refs/heads/master.zip";

// Records what the client delivers. The head is overwritten on a second on_head, so a test that
// cares whether interim or redirect answers leaked through has to check the count in `heads` as
// well as the head itself.
struct Collect final : net::ResponseSink {
    net::ResponseHead head;
    std::string body;
    int heads = 0;
    bool data_before_head = false;
    void on_head(const net::ResponseHead& h) override
    {
        head = h;
        ++heads;
    }
    void on_data(std::span<const char> bytes) override
    {
        // The flag latches: once data has come while `heads` was still 0, a later head does not
        // clear it.
        data_before_head = data_before_head || heads == 0;
        body.append(bytes.data(), bytes.size());
    }
};

// Sends the head now and holds the body back. A client that waits for the
// body before failing gets it only after a long pause, and `body_sent` tells.
void send_head_then_stall(Connection& c, const std::string& head, const std::string& body, std::atomic<bool>& body_sent)
{
    c.send(head);
    // The pause has to be much longer than a client needs to react to the head, because the tests
    // read `body_sent` right after the client returns.
    const auto until = std::chrono::steady_clock::now() + 10s;
    // Only a true result, meaning the ten seconds ran out, leads to the body. If the wait ends
    // otherwise, the handler returns and the flag stays false.
    if (c.wait_until([&] { return std::chrono::steady_clock::now() > until; })) {
        // The flag is set before the body goes out, so a client that did wait for the body cannot
        // return before the flag tells on it. It is atomic because the test thread is inside the
        // client call while the handler runs on another one.
        body_sent = true;
        c.send(body);
    }
}

// Makes a body in which lost, repeated or reordered pieces show up. Multiplying by 131 alone would
// repeat after 256 bytes, and the i / 251 term shifts that: index 0 gives 0 and index 1 gives 131,
// but index 256 gives 1 rather than 0 again.
std::string pattern(std::size_t size)
{
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        s[i] = static_cast<char>((i * 131 + i / 251) % 256);
    return s;
}

// Encodes a body in HTTP/1.1 chunked framing. With a piece of 5000 each full chunk becomes "1388",
// CRLF, the bytes, CRLF. `piece` must be above zero or the loop does not advance; the last chunk
// may be shorter, and an empty body gives just the closing zero chunk.
std::string chunked(std::string_view body, std::size_t piece)
{
    std::string out;
    char size[32];
    for (std::size_t at = 0; at < body.size(); at += piece) {
        const auto part = body.substr(at, piece);
        // The size line is hexadecimal without a prefix, as the framing demands. 32 characters
        // hold the 16 digits of the largest 64-bit size plus CRLF and the terminator.
        std::snprintf(size, sizeof size, "%zx\r\n", part.size());
        out += size;
        out += part;
        out += "\r\n";
    }
    return out + "0\r\n\r\n";
}

// Compresses in one call and throws when zlib does not finish. The input length has to fit zlib's
// uInt, since avail_in is cast to it.
std::string gzip(std::string_view data)
{
    z_stream z{};
    // Adding 16 to the window size of 15 makes zlib write a gzip header and trailer instead of its
    // own zlib wrapper, which is what Content-Encoding: gzip calls for.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // deflateBound gives the most that a single Z_FINISH call can need for this input, so one
    // deflate call is enough and no output loop is required.
    std::string out(deflateBound(&z, data.size()), '\0');
    z.next_in = reinterpret_cast<const Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    // Cuts the buffer from the upper bound down to the bytes really written; the rest would
    // otherwise follow the gzip trailer as zeros.
    out.resize(z.total_out);
    // The stream is released before the result is judged, so the throw below does not leak zlib's
    // state.
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("deflate");
    return out;
}

// Lets one table column carry several header lines, separated by a line feed: "Content-Length:
// 5\nContent-Length: 6" becomes two headers. Empty pieces are dropped, because an empty line would
// end the head too soon.
std::string head_of(std::string_view status_line, const QByteArray& header_lines)
{
    std::vector<std::string> headers;
    for (const QByteArray& line : header_lines.split('\n'))
        if (!line.isEmpty())
            headers.push_back(line.toStdString());
    return raw_response(status_line, headers);
}

// Joins the stretches of a buffer into one string. The length copied so far doubles as the offset
// of the next stretch, and an empty stretch marks the end, so it does not matter how the buffer
// splits its storage.
std::string contents(const extract::ByteBuffer& buffer)
{
    std::string out;
    for (auto part = buffer.contiguous_at(0); !part.empty(); part = buffer.contiguous_at(out.size()))
        out.append(part.data(), part.size());
    return out;
}

// What a successful download yields: the stored bytes, and the progress fractions in the order
// they were reported.
struct Fetched {
    std::string body;
    std::vector<double> progress;
};

// Downloads the archive from the given server and gathers the result. Exceptions pass through,
// which failure_of relies on when it wraps this call.
Fetched fetch(const HttpsServer& server)
{
    Fetched f;
    const auto buffer = download::fetch_archive(ARCHIVE_URL, server.transport(),
                                                [&](double fraction) { f.progress.push_back(fraction); });
    f.body = contents(buffer);
    return f;
}

// The text of the E that `run` throws; nothing when it returns.
template <typename E, typename F>
std::optional<std::string> error_of(F&& run)
{
    try {
        run();
    } catch (const E& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

// What the HttpError that `run` throws says, and libcurl's code for it;
// nothing when it returns.
struct HttpFailure {
    std::string text;
    int code = CURLE_OK;
};
template <typename F>
std::optional<HttpFailure> http_failure_of(F&& run)
{
    try {
        run();
    } catch (const net::HttpError& e) {
        return HttpFailure{e.what(), e.curl_code()};
    }
    return std::nullopt;
}

// False when nothing was thrown. An empty `part` is found in any text, so rows that leave the
// expected name empty check the code alone.
bool names(const std::optional<HttpFailure>& failure, const QString& part)
{
    return failure && failure->text.find(part.toStdString()) != std::string::npos;
}

// Builds the message QVERIFY2 prints, so that a failed check shows the code and text that really
// came.
QByteArray shown(const std::optional<HttpFailure>& failure)
{
    return failure ? QByteArray::fromStdString("libcurl code " + std::to_string(failure->code) + ": " + failure->text)
                   : QByteArrayLiteral("no error");
}

// Which of our two failures `run` raised: our own text, or libcurl's code.
template <typename F>
QString failure_of(F&& run)
{
    try {
        run();
    } catch (const download::DownloadError& e) {
        return QStringLiteral("DownloadError: ") + QString::fromStdString(e.what());
    } catch (const net::HttpError& e) {
        return QStringLiteral("HttpError, libcurl code %1").arg(e.curl_code());
    }
    return QStringLiteral("no error");
}

bool contains(const std::optional<std::string>& text, const QString& part)
{
    return text && text->find(part.toStdString()) != std::string::npos;
}

QByteArray shown(const std::optional<std::string>& text)
{
    return text ? QByteArray::fromStdString("error: " + *text) : QByteArrayLiteral("no error");
}

// What a sink throws to stop a transfer: no std::exception, so nothing on the
// way can have turned it into something else.
struct StopHere {
    int id;
};

// Throws from on_head or, when that is let through, from the first on_data. The two ids, 7 and 8,
// tell the test which callback the exception it caught came from.
struct ThrowingSink final : net::ResponseSink {
    bool in_head;
    int data_calls = 0;
    explicit ThrowingSink(bool throw_in_head) : in_head(throw_in_head) {}
    void on_head(const net::ResponseHead&) override
    {
        if (in_head)
            throw StopHere{7};
    }
    void on_data(std::span<const char>) override
    {
        // Counted before the throw, so a client that went on delivering data after the exception
        // would show a count above 1.
        ++data_calls;
        throw StopHere{8};
    }
};

// The ways a response body can end too early. The server handler in fails_on_a_broken_body turns
// each into a framing (a length of 1000, a chunk of 1000, or no length at all) and a way of ending
// the connection: close, cut or reset.
enum class Break { CloseShort, CutShort, Reset, ChunkedClose, UndelimitedCut };

}  // namespace

// Has to follow the enum's definition and stand outside the namespace, for the same reason as the
// declaration for Certificate above.
Q_DECLARE_METATYPE(Break)

class HttpClientTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before the other slots and skips them if it fails. Setting libcurl up
    // here, once, puts it ahead of the first server or client in the process; cleanupTestCase is
    // the matching end after the last test.
    void initTestCase() { QCOMPARE(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK); }
    void cleanupTestCase() { curl_global_cleanup(); }

    // A body held in memory against what the system says is free: `free`
    // is the answer to each look, in turn (0: the system does not say).
    void holds_a_body_to_the_free_memory_data()
    {
        // The types streamed into a row must be exactly those of the columns, as Qt Test checks
        // them at run time. That is why the literals in these tables carry suffixes or are
        // wrapped, as in 0ULL, 200L or int{...}.
        QTest::addColumn<QList<qulonglong>>("free");
        QTest::addColumn<qulonglong>("announced");
        QTest::addColumn<qulonglong>("received");
        QTest::addColumn<QString>("error");
        constexpr qulonglong MB = 1'000'000;
        QTest::newRow("fits") << QList<qulonglong>{500 * MB} << 400 * MB << 400 * MB << QString();
        // Nothing is received in this row, so the error has to come from the announcement alone.
        QTest::newRow("announced beyond") << QList<qulonglong>{500 * MB} << 9100 * MB << 0ULL
                                          << QStringLiteral("The archive (9.1 GB) is larger than the memory this "
                                                            "computer has free (500.0 MB)");
        // Pieces of 1 MiB explain the figure: 476 of them are 499.1 MB and still fit, while the
        // 477th makes 500,170,752 bytes, shown as 500.2 MB. The bound stays at 500.0 MB although
        // the system goes on answering 500 MB with part of the body already held.
        QTest::newRow("received beyond, none announced")
            << QList<qulonglong>{500 * MB} << 0ULL << 600 * MB
            << QStringLiteral(
                   "The archive (500.2 MB so far) is larger than the memory this computer has free (500.0 MB)");
        // Others took memory meanwhile: what is held plus what is left. Either
        // fails within the piece that passes the bound.
        QTest::newRow("free memory shrinks as it arrives")
            << QList<qulonglong>{500 * MB, 10 * MB} << 0ULL << 400 * MB
            << QStringLiteral(
                   "The archive (77.6 MB so far) is larger than the memory this computer has free (77.1 MB)");
        // An unknown amount of free memory sets no limit, so even 9.1 GB goes through.
        QTest::newRow("the system does not say") << QList<qulonglong>{0} << 9100 * MB << 9100 * MB << QString();
    }
    void holds_a_body_to_the_free_memory()
    {
        QFETCH(QList<qulonglong>, free);
        QFETCH(qulonglong, announced);
        QFETCH(qulonglong, received);
        QFETCH(QString, error);
        int looks = 0;
        net::MemoryBound bound("The archive", [&]() -> std::optional<std::uint64_t> {
            // Answers the looks in order and repeats the last entry once the list is used up, so a
            // row needs only as many values as there are changes, however often the bound looks.
            const qulonglong f = free.at(std::min<int>(looks++, static_cast<int>(free.size()) - 1));
            return f ? std::optional<std::uint64_t>(f) : std::nullopt;
        });
        QString said;
        try {
            // Called in every row, also with 0, which stands for no announced length; the limit
            // then has to come from what is received.
            bound.announced(announced);
            // In the client's pieces: the bound must hold as they arrive.
            for (qulonglong got = 0; got < received;) {
                // The last step is clamped to the total, so the bound sees exactly `received` at
                // the end and not the next full MiB.
                got = std::min<qulonglong>(received, got + (1 << 20));
                bound.received(got);
            }
        } catch (const net::TooLarge& e) {
            said = QString::fromUtf8(e.what());
        }
        QCOMPARE(said, error);
        QVERIFY(net::available_memory().has_value());  // Linux says
    }

    void gets_a_body_under_the_real_host_name()
    {
        // The handler echoes the host and path it was asked for. The connection goes to the local
        // server, yet the answer must name github.com, which shows that the transport redirects
        // the connection without altering the request.
        HttpsServer server([](const Request& r, Connection& c) { c.respond(200, "body of " + r.host + r.target); });
        Collect sink;
        net::get("https://github.com/a/b", server.transport(), sink);
        QCOMPARE(sink.heads, 1);
        QCOMPARE(sink.head.status, 200L);
        QCOMPARE(sink.body, std::string("body of github.com/a/b"));
        QCOMPARE(server.requests().at(0).header("user-agent"), std::string("Ferrowind/" FERROWIND_VERSION));
    }

    void sends_the_headers_it_is_given()
    {
        // A 304 has no body and is not an error to the client: the status reaches the sink like
        // any other, which a conditional request depends on.
        HttpsServer server([](const Request&, Connection& c) { c.respond(304, ""); });
        Collect sink;
        net::get("https://api.github.com/x", server.transport(), sink,
                 {"If-None-Match: W/\"abc\"", "If-Modified-Since: Wed, 01 Jan 2025 00:00:00 GMT"});
        QCOMPARE(sink.head.status, 304L);
        const Request r = server.requests().at(0);
        QCOMPARE(r.header("if-none-match"), std::string("W/\"abc\""));
        QCOMPARE(r.header("if-modified-since"), std::string("Wed, 01 Jan 2025 00:00:00 GMT"));
    }

    void refuses_a_header_that_would_split_the_request_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("CR LF") << QByteArray("If-None-Match: \"a\"\r\nX-Injected: 1");
        QTest::newRow("LF") << QByteArray("If-None-Match: \"a\"\nX-Injected: 1");
        QTest::newRow("CR") << QByteArray("If-None-Match: \"a\"\rX");
        // The explicit length of 20 keeps the NUL and the X after it; without it the QByteArray
        // would end at the NUL and the row would test an ordinary header.
        QTest::newRow("NUL") << QByteArray("If-None-Match: \"a\"\0X", 20);
    }

    void refuses_a_header_that_would_split_the_request()
    {
        QFETCH(QByteArray, line);
        HttpsServer server([](const Request&, Connection& c) { c.respond(200, "x"); });
        Collect sink;
        QVERIFY_THROWS_EXCEPTION(net::HttpError,
                                 net::get("https://api.github.com/x", server.transport(), sink, {line.toStdString()}));
        // Throwing is not enough: the line has to be refused before a request reaches the server.
        QCOMPARE(server.request_count(), 0);
    }

    // --- net::get -----------------------------------------------------------

    void delivers_the_final_response_data()
    {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<long>("status");
        QTest::addColumn<QByteArray>("reason");
        QTest::addColumn<QByteArray>("body");

        // The head under test carries this header with the value "final", while the interim head
        // and the trailer carry other values under the same name. A leak from either would show up
        // in the list of values.
        const std::string probe = "X-Probe: final";
        QTest::newRow("content-length") << QByteArray::fromStdString(raw_response("HTTP/1.1 200 OK",
                                                                                  {"Content-Length: 11", probe},
                                                                                  "hello world"))
                                        << 200L << QByteArray("OK") << QByteArray("hello world");
        QTest::newRow("no length, ends with the connection")
            << QByteArray::fromStdString(raw_response("HTTP/1.1 200 OK", {"Connection: close", probe}, "hello world"))
            << 200L << QByteArray("OK") << QByteArray("hello world");
        // The chunk sizes are hexadecimal: 5 for "hello" and 6 for " world" with its leading
        // space.
        QTest::newRow("chunked") << QByteArray::fromStdString(raw_response("HTTP/1.1 200 OK",
                                                                           {"Transfer-Encoding: chunked", probe},
                                                                           "5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n"))
                                 << 200L << QByteArray("OK") << QByteArray("hello world");
        // The size b is 11, the length of "hello world". The X-Probe line after the zero chunk is
        // a trailer and must not be added to the head the sink already has.
        QTest::newRow("chunked with a trailer")
            << QByteArray::fromStdString(raw_response("HTTP/1.1 200 OK", {"Transfer-Encoding: chunked", probe},
                                                      "b\r\nhello world\r\n0\r\nX-Probe: trailer\r\n\r\n"))
            << 200L << QByteArray("OK") << QByteArray("hello world");
        // The 103 head is followed by the real one on the same connection. Only the second may
        // reach the sink, so `heads` stays at 1.
        QTest::newRow("interim 103 first")
            << QByteArray::fromStdString(raw_response("HTTP/1.1 103 Early Hints", {"X-Probe: interim"}) +
                                         raw_response("HTTP/1.1 200 OK", {"Content-Length: 2", probe}, "ok"))
            << 200L << QByteArray("OK") << QByteArray("ok");
        QTest::newRow("HTTP/1.0") << QByteArray::fromStdString(
                                         raw_response("HTTP/1.0 200 OK", {"Content-Length: 2", probe}, "ok"))
                                  << 200L << QByteArray("OK") << QByteArray("ok");
        QTest::newRow("no reason phrase")
            << QByteArray::fromStdString(raw_response("HTTP/1.1 200", {"Content-Length: 2", probe}, "ok")) << 200L
            << QByteArray() << QByteArray("ok");
        // get() reports statuses; judging them is the caller's business.
        QTest::newRow("404 with its body")
            << QByteArray::fromStdString(
                   raw_response("HTTP/1.1 404 Not Found", {"Content-Length: 7", probe}, "missing"))
            << 404L << QByteArray("Not Found") << QByteArray("missing");
        QTest::newRow("empty body") << QByteArray::fromStdString(raw_response("HTTP/1.1 204 No Content", {probe}))
                                    << 204L << QByteArray("No Content") << QByteArray();
    }

    void delivers_the_final_response()
    {
        QFETCH(QByteArray, response);
        QFETCH(long, status);
        QFETCH(QByteArray, reason);
        QFETCH(QByteArray, body);

        // The bytes go out just as the table has them, without the server adding a header, so each
        // row controls its framing completely.
        HttpsServer server([&](const Request&, Connection& c) { c.send(response.toStdString()); });
        Collect sink;
        net::get("https://github.com/a/b", server.transport(), sink);
        QCOMPARE(sink.heads, 1);
        QVERIFY(!sink.data_before_head);
        QCOMPARE(sink.head.status, status);
        QCOMPARE(QByteArray::fromStdString(sink.head.reason), reason);
        QCOMPARE(QByteArray::fromStdString(sink.head.url), QByteArray("https://github.com/a/b"));
        // The whole list is compared, so an additional value fails as much as a wrong one.
        QCOMPARE(sink.head.values("x-probe"), std::vector<std::string_view>{"final"});
        QCOMPARE(QByteArray::fromStdString(sink.body), body);
    }

    void follows_redirects_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<QByteArray>("final_url");

        const QByteArray codeload = "https://codeload.github.com/owner/repo/zip/refs/heads/master";
        QTest::newRow("301") << 301 << codeload << codeload;
        QTest::newRow("302") << 302 << codeload << codeload;
        QTest::newRow("303") << 303 << codeload << codeload;
        QTest::newRow("307") << 307 << codeload << codeload;
        QTest::newRow("308") << 308 << codeload << codeload;
        // A path without a host is resolved against the address that sent it, so the second
        // request goes to github.com again and not to codeload.
        QTest::newRow("relative") << 302 << QByteArray("/final") << QByteArray("https://github.com/final");
    }

    void follows_redirects()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, location);
        QFETCH(QByteArray, final_url);

        HttpsServer server([&](const Request& r, Connection& c) {
            // The redirect has its own body and its own X-Probe value. The checks below would find
            // either one in the sink if the client passed on the intermediate answer.
            if (r.target == "/start")
                c.respond(status, "moved", {"Location: " + location.toStdString(), "X-Probe: redirect"});
            else
                c.respond(200, "final", {"X-Probe: final"});
        });
        Collect sink;
        net::get("https://github.com/start", server.transport(), sink);
        QCOMPARE(sink.heads, 1);
        QCOMPARE(sink.head.status, 200L);
        QCOMPARE(QByteArray::fromStdString(sink.head.url), final_url);
        QCOMPARE(sink.head.values("x-probe"), std::vector<std::string_view>{"final"});
        QVERIFY(sink.head.values("location").empty());
        QCOMPARE(QByteArray::fromStdString(sink.body), QByteArray("final"));

        const auto requests = server.requests();
        QCOMPARE(requests.size(), std::size_t{2});
        // The expected host is taken from the expected final address, which serves the relative
        // row as well as the absolute ones.
        QCOMPARE(QByteArray::fromStdString(requests[1].host), QUrl(QString::fromLatin1(final_url)).host().toLatin1());
        QCOMPARE(QByteArray::fromStdString(requests[1].header("user-agent")),
                 QByteArray("Ferrowind/" FERROWIND_VERSION));
    }

    void refuses_redirect_data()
    {
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("named");  // what the text must name
        QTest::addColumn<int>("requests");

        // The first request plus 20 followed redirects, then libcurl gives up.
        QTest::newRow("loop") << QByteArray("https://github.com/start") << int{CURLE_TOO_MANY_REDIRECTS}
                              << QStringLiteral("20") << 21;
        QTest::newRow("file") << QByteArray("file:///etc/passwd") << int{CURLE_UNSUPPORTED_PROTOCOL}
                              << QStringLiteral("\"file\"") << 1;
        // Nothing listens there: followed anyway, it would fail differently.
        QTest::newRow("ftp") << QByteArray("ftp://127.0.0.1:1/repo.zip") << int{CURLE_UNSUPPORTED_PROTOCOL}
                             << QStringLiteral("\"ftp\"") << 1;

        // Once https, always https: refused before the request is made.
        QTest::newRow("http") << QByteArray("http://github.com/o/r.zip") << 0
                              << QStringLiteral(
                                     "The server redirected to an address without TLS: http://github.com/o/r.zip")
                              << 1;
        // The upper-case scheme must be recognised too, and the text gives it in lower case. Port
        // 443 matters because the transport below maps github.com:443 to the test server: were the
        // redirect followed, the connection would reach it.
        QTest::newRow("HTTP in capitals, on port 443")
            << QByteArray("HTTP://github.com:443/o/r.zip") << 0
            << QStringLiteral("The server redirected to an address without TLS: http://github.com:443/o/r.zip") << 1;
    }

    void refuses_redirect()
    {
        QFETCH(QByteArray, location);
        QFETCH(int, code);
        QFETCH(QString, named);
        QFETCH(int, requests);

        HttpsServer server(
            [&](const Request&, Connection& c) { c.respond(302, "moved", {"Location: " + location.toStdString()}); });
        // Only github.com:443 goes to the server; any other address stays what it is.
        const net::Transport transport{test_ca_file(), {"github.com:443:127.0.0.1:" + std::to_string(server.port())}};
        Collect sink;
        const auto failure = http_failure_of([&] { net::get("https://github.com/start", transport, sink); });
        QVERIFY2(failure && failure->code == code && names(failure, named), shown(failure));
        // The redirect answer itself must not reach the sink, even though it arrived complete.
        QCOMPARE(sink.heads, 0);
        QCOMPARE(server.request_count(), requests);
    }

    // libcurl stops at a header line of 100 KiB; 7.88 says no more than it
    // would of memory running out.
    void names_a_header_line_too_long_data()
    {
        QTest::addColumn<QByteArray>("response");
        // 150 KiB is well over the limit, so the row does not depend on exactly where libcurl
        // draws the line.
        const std::string line = "X-Long: " + std::string(150 * 1024, 'h');
        QTest::newRow("in the answer") << QByteArray::fromStdString(
            raw_response("HTTP/1.1 200 OK", {line, "Content-Length: 2"}, "ok"));
        // The failure has to be named in the same way when the long line sits in an answer that
        // would have been followed and not delivered.
        QTest::newRow("in a redirect before it") << QByteArray::fromStdString(
            raw_response("HTTP/1.1 302 Found", {line, "Location: /b", "Content-Length: 0"}));
    }

    void names_a_header_line_too_long()
    {
        QFETCH(QByteArray, response);
        HttpsServer server([&](const Request&, Connection& c) { c.send(response.toStdString()); });
        Collect sink;
        const auto error =
            error_of<net::HttpError>([&] { net::get("https://github.com/a/b", server.transport(), sink); });
        QCOMPARE(QString::fromStdString(error.value_or("no error")), QString::fromUtf8(HEADER_LINE_TOO_LONG));
        QCOMPARE(sink.heads, 0);
    }

    // A session's requests share one connection while the server keeps it;
    // get() alone opens one of its own each time.
    void a_session_keeps_its_connection()
    {
        HttpsServer server([](const Request& r, Connection& c) {
            // This branch returns without keep_alive, so the server ends the connection after the
            // 404. The session then holds a dead connection, which is the case the second half of
            // the test needs.
            if (r.target == "/gone") {
                c.respond(404, "none");
                return;
            }
            // The length is stated because the connection stays open: the client could not
            // otherwise tell where the body ends and the next answer begins.
            c.send(raw_response("HTTP/1.1 200 OK", {"Content-Length: " + std::to_string(r.target.size())}, r.target));
            c.keep_alive();
        });
        net::Session session(server.transport());
        for (const char* path : {"/1", "/2", "/3"}) {
            Collect sink;
            session.get(std::string("https://api.github.com") + path, sink);
            QCOMPARE(QString::fromStdString(sink.body), QString::fromLatin1(path));
        }
        // Three requests over one connection. The count then goes to 2 for the request after the
        // 404 and to 3 for the free function, so each later figure builds on the one before it.
        QCOMPARE(server.connection_count(), 1);
        // Closed by the server: the session opens another.
        Collect gone;
        // Still served over the first connection or not, this request must not fail: a 404 is an
        // ordinary answer here, and only its closing matters.
        session.get("https://api.github.com/gone", gone);
        Collect after;
        session.get("https://api.github.com/4", after);
        QCOMPARE(QString::fromStdString(after.body), QStringLiteral("/4"));
        QCOMPARE(server.connection_count(), 2);
        Collect alone;
        net::get("https://api.github.com/5", server.transport(), alone);
        QCOMPARE(server.connection_count(), 3);
    }

    // The reason, where OpenSSL finds one, in OpenSSL's own words for it.
    void refuses_untrusted_certificates_data()
    {
        QTest::addColumn<Certificate>("certificate");
        QTest::addColumn<QString>("named");

        QTest::newRow("other host") << Certificate::OtherHost << QStringLiteral("'github.com'");
        // Asks the linked OpenSSL for its text instead of spelling it out, so the expected words
        // match whatever version is in use.
        const auto reason = [](long code) { return QString::fromUtf8(X509_verify_cert_error_string(code)); };
        QTest::newRow("self-signed") << Certificate::SelfSigned << reason(X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT);
        QTest::newRow("expired") << Certificate::Expired << reason(X509_V_ERR_CERT_HAS_EXPIRED);
    }

    void refuses_untrusted_certificates()
    {
        QFETCH(Certificate, certificate);
        QFETCH(QString, named);

        HttpsServer server([](const Request&, Connection& c) { c.respond(200, "secret"); }, certificate);
        Collect sink;
        const auto failure = http_failure_of([&] { net::get("https://github.com/a/b", server.transport(), sink); });
        QVERIFY2(failure && failure->code == CURLE_PEER_FAILED_VERIFICATION && names(failure, named), shown(failure));
        QCOMPARE(sink.heads, 0);
        // The certificate is judged during the handshake, before the request is written, so the
        // server must not have seen one. That matters for anything a request would give away, such
        // as its path or headers.
        QCOMPARE(server.request_count(), 0);
    }

    void reports_a_refused_connection()
    {
        std::uint16_t port = 0;
        {
            // The inner scope destroys the server before the request is made. What remains is a
            // port number that was just in use and now has no listener.
            HttpsServer gone([](const Request&, Connection&) {});
            port = gone.port();
        }
        Collect sink;
        // With host and port left empty the rule applies to whatever address is asked for, so
        // github.com leads to the dead port.
        const net::Transport nowhere{test_ca_file(), {"::127.0.0.1:" + std::to_string(port)}};
        const auto failure = http_failure_of([&] { net::get("https://github.com/a/b", nowhere, sink); });
        // The spaces around the number keep it from matching as part of a longer one.
        QVERIFY2(failure && failure->code == CURLE_COULDNT_CONNECT && names(failure, QStringLiteral(" %1 ").arg(port)),
                 shown(failure));
        QCOMPARE(sink.heads, 0);
    }

    void fails_on_a_broken_body_data()
    {
        QTest::addColumn<Break>("how");
        QTest::addColumn<QList<int>>("codes");  // libcurl's code for it, any of these
        QTest::addColumn<QString>("named");     // what the text must name

        // 1000 bytes are announced and 100 sent, so the text has to name the 900 that are missing.
        QTest::newRow("closed short of its length")
            << Break::CloseShort << QList<int>{CURLE_PARTIAL_FILE} << QStringLiteral(" 900 ");
        // libcurl 7.88 finds the length short; libcurl 8.14 with OpenSSL 3.5
        // finds the TLS stream cut first.
        QTest::newRow("cut short of its length")
            << Break::CutShort << QList<int>{CURLE_PARTIAL_FILE, CURLE_RECV_ERROR} << QString();
        QTest::newRow("reset mid-body") << Break::Reset << QList<int>{CURLE_RECV_ERROR} << QString();
        QTest::newRow("chunked, closed mid-chunk")
            << Break::ChunkedClose << QList<int>{CURLE_PARTIAL_FILE} << QString();
        // Without a length only the TLS goodbye tells a whole body from a cut
        // one, and libcurl 7.88 with OpenSSL 3.0 takes a bare FIN as the end
        // (curl issue #17471): expected to fail there, below.
        QTest::newRow("no length, cut without TLS goodbye")
            << Break::UndelimitedCut << QList<int>{CURLE_RECV_ERROR} << QString();
    }

    void fails_on_a_broken_body()
    {
        QFETCH(Break, how);
        QFETCH(QList<int>, codes);
        QFETCH(QString, named);

        const std::string part = pattern(100);
        HttpsServer server([&](const Request&, Connection& c) {
            switch (how) {
            case Break::CloseShort:
            case Break::CutShort:
            case Break::Reset: c.send(raw_response("HTTP/1.1 200 OK", {"Content-Length: 1000"}, part)); break;
            case Break::ChunkedClose:
                // The chunk announces 0x3e8, which is 1000 bytes, and 100 follow. Neither the rest
                // of the chunk nor the closing zero chunk is sent.
                c.send(raw_response("HTTP/1.1 200 OK", {"Transfer-Encoding: chunked"}, "3e8\r\n" + part));
                break;
            case Break::UndelimitedCut: c.send(raw_response("HTTP/1.1 200 OK", {"Connection: close"}, part)); break;
            }
            // The framing was chosen above; this chooses how the connection ends. CloseShort and
            // ChunkedClose share the close, so there only the missing bytes can give the damage
            // away.
            if (how == Break::Reset) {
                c.reset();
            } else if (how == Break::CutShort || how == Break::UndelimitedCut) {
                c.cut();
            } else {
                c.close();
            }
        });
        Collect sink;
        const auto failure = http_failure_of([&] { net::get("https://github.com/a/b", server.transport(), sink); });
        // The expected failure is declared only when the client really reported none. Declared
        // regardless, it would count as an unexpected pass with a libcurl that does notice the
        // cut.
        if (how == Break::UndelimitedCut && !failure)
            QEXPECT_FAIL("", "libcurl 7.88 ends a body without length at a FIN that lacks close_notify", Continue);
        QVERIFY2(failure && codes.contains(failure->code) && names(failure, named), shown(failure));
        // Whatever arrived came through in order, nothing more.
        QVERIFY(part.starts_with(sink.body));
    }

    // gzip is undone only where it was asked for; otherwise the body comes
    // as it was sent, and no coding is asked for.
    void decodes_gzip_only_when_asked_data()
    {
        QTest::addColumn<bool>("ask");
        QTest::newRow("asked for gzip") << true;
        QTest::newRow("asked for none") << false;
    }
    void decodes_gzip_only_when_asked()
    {
        QFETCH(bool, ask);
        const std::string text = "line of a text that compresses well\n";
        std::string plain;
        // Adds whole lines of 36 bytes until the text has at least 100000, which gives 100008. The
        // repetition makes the packed form far smaller, so the two cannot be mistaken for each
        // other.
        while (plain.size() < 100000)
            plain += text;
        const std::string packed = gzip(plain);
        // The server sends gzip whether or not it was asked to. The row without a request for it
        // thereby shows that the client leaves the body packed in spite of the Content-Encoding
        // header.
        HttpsServer server([&](const Request&, Connection& c) { c.respond(200, packed, {"Content-Encoding: gzip"}); });
        Collect sink;
        net::get("https://github.com/a/b", server.transport(), sink, {},
                 ask ? net::Accept::gzip : net::Accept::no_coding);
        QVERIFY(sink.body == (ask ? plain : packed));
        QCOMPARE(QString::fromStdString(server.requests().at(0).header("accept-encoding")),
                 ask ? QStringLiteral("gzip") : QString());
    }

    void sink_exception_stops_the_transfer_data()
    {
        QTest::addColumn<bool>("in_head");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("data_calls");

        // No on_data call may follow a throw from on_head, hence the 0. In the other row the first
        // call throws and must stay the only one.
        QTest::newRow("from on_head") << true << 7 << 0;
        QTest::newRow("from on_data") << false << 8 << 1;
    }

    void sink_exception_stops_the_transfer()
    {
        QFETCH(bool, in_head);
        QFETCH(int, id);
        QFETCH(int, data_calls);

        // Declared before the server, as the handler writes to it by reference and the server is
        // destroyed first.
        std::atomic<bool> rest_sent{false};
        const std::string body = pattern(200000);
        HttpsServer server([&](const Request&, Connection& c) {
            // The first 1000 bytes travel with the head so that on_data has something to be called
            // with; the other 199000 are held back.
            send_head_then_stall(c, raw_response("HTTP/1.1 200 OK", {"Content-Length: 200000"}, body.substr(0, 1000)),
                                 body.substr(1000), rest_sent);
        });
        ThrowingSink sink(in_head);
        std::optional<int> caught;
        try {
            net::get("https://github.com/a/b", server.transport(), sink);
        } catch (const StopHere& e) {
            // The id shows that the very object thrown in the callback came through the client and
            // libcurl's C code, and not a substitute made on the way.
            caught = e.id;
        } catch (const std::exception& e) {
            QFAIL(e.what());  // replaced on the way out
        }
        QCOMPARE(caught, std::optional<int>(id));
        QCOMPARE(sink.data_calls, data_calls);
        // Still false means the transfer stopped at the throw instead of running on until the rest
        // came.
        QVERIFY(!rest_sent);
    }

    // --- download::fetch_archive ---------------------------------------------

    void fails_on_an_error_status_data()
    {
        QTest::addColumn<QByteArray>("status_line");
        QTest::addColumn<bool>("redirected");
        QTest::addColumn<QString>("message");

        // The explanation belongs to 404 alone; the rows for other statuses expect the text to end
        // after the address.
        const std::string explained = ": no such repository, or it is private, or it has no branch named master";
        QTest::newRow("404") << QByteArray("HTTP/1.1 404 Not Found") << false
                             << QString::fromStdString("HTTP 404 Not Found for " + ARCHIVE_URL + explained);
        QTest::newRow("500") << QByteArray("HTTP/1.1 500 Internal Server Error") << false
                             << QString::fromStdString("HTTP 500 Internal Server Error for " + ARCHIVE_URL);
        QTest::newRow("400") << QByteArray("HTTP/1.1 400 Bad Request") << false
                             << QString::fromStdString("HTTP 400 Bad Request for " + ARCHIVE_URL);
        QTest::newRow("no reason phrase")
            << QByteArray("HTTP/1.1 503") << false << QString::fromStdString("HTTP 503 for " + ARCHIVE_URL);
        // The address is the one that answered.
        QTest::newRow("404 after a redirect")
            << QByteArray("HTTP/1.1 404 Not Found") << true
            << QString::fromStdString(
                   "HTTP 404 Not Found for https://codeload.github.com/owner/repo/zip/refs/heads/master" + explained);
    }

    void fails_on_an_error_status()
    {
        QFETCH(QByteArray, status_line);
        QFETCH(bool, redirected);
        QFETCH(QString, message);

        std::atomic<bool> body_sent{false};
        HttpsServer server([&](const Request& r, Connection& c) {
            // Only the first host redirects. The second request, to codeload, falls through to the
            // error answer, so the message has to name that address.
            if (redirected && r.host == "github.com") {
                c.respond(302, "", {"Location: https://codeload.github.com/owner/repo/zip/refs/heads/master"});
                return;
            }
            // 50000 bytes are announced and held back: the download has to fail on the status line
            // and must not read the error page first.
            send_head_then_stall(c, head_of(status_line.toStdString(), "Content-Length: 50000"), pattern(50000),
                                 body_sent);
        });
        std::vector<double> progress;
        const auto error = error_of<download::DownloadError>([&] {
            download::fetch_archive(ARCHIVE_URL, server.transport(), [&](double p) { progress.push_back(p); });
        });
        QCOMPARE(QString::fromStdString(error.value_or("no error")), message);
        QVERIFY(!body_sent);
        // An error page is not part of an archive, so it must not move the progress.
        QVERIFY(progress.empty());
    }

    void checks_the_content_length_data()
    {
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");  // empty: the fetch succeeds
        QTest::addColumn<bool>("progress");

        // libcurl refuses these two itself, while reading the header line.
        QTest::newRow("letters") << QByteArray("Content-Length: abc") << QByteArray("hello")
                                 << QStringLiteral("HttpError, libcurl code %1").arg(CURLE_WEIRD_SERVER_REPLY) << false;
        QTest::newRow("negative") << QByteArray("Content-Length: -1") << QByteArray("hello")
                                  << QStringLiteral("HttpError, libcurl code %1").arg(CURLE_WEIRD_SERVER_REPLY)
                                  << false;
        // libcurl alone would take this as 5.
        QTest::newRow("digits, then letters")
            << QByteArray("Content-Length: 5abc") << QByteArray("hello")
            << QStringLiteral("DownloadError: Invalid Content-Length header: 5abc") << false;
        // The second value is the one named in the text, because it is the one that disagrees with
        // the 5 already accepted.
        QTest::newRow("two differing headers")
            << QByteArray("Content-Length: 5\nContent-Length: 6") << QByteArray("hello")
            << QStringLiteral("DownloadError: Invalid Content-Length header: 6") << false;
        // Equal members of a list count as a single length. Five bytes arrive and 5 / 5 * 0.8
        // gives the one report of 0.8.
        QTest::newRow("one value said twice")
            << QByteArray("Content-Length: 5, 5") << QByteArray("hello") << QString() << true;
        QTest::newRow("upper-case name") << QByteArray("CONTENT-LENGTH: 5") << QByteArray("hello") << QString() << true;
        QTest::newRow("zero") << QByteArray("Content-Length: 0") << QByteArray() << QString() << false;
        // Without a length there is nothing to measure against, so the body is stored and no
        // progress is reported.
        QTest::newRow("absent") << QByteArray("Connection: close") << QByteArray("hello") << QString() << false;
    }

    void checks_the_content_length()
    {
        QFETCH(QByteArray, headers);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        QFETCH(bool, progress);

        std::atomic<bool> body_sent{false};
        HttpsServer server([&](const Request&, Connection& c) {
            const std::string head = head_of("HTTP/1.1 200 OK", headers);
            if (error.isEmpty())
                c.send(head + body.toStdString());
            else
                send_head_then_stall(c, head, body.toStdString(), body_sent);
        });
        if (error.isEmpty()) {
            const Fetched f = fetch(server);
            QCOMPARE(QByteArray::fromStdString(f.body), body);
            // The exact list is compared: a single report of 0.8 or none, and not merely a last
            // value of 0.8.
            QCOMPARE(f.progress, progress ? std::vector<double>{0.8} : std::vector<double>{});
        } else {
            QCOMPARE(failure_of([&] { fetch(server); }), error);
            QVERIFY(!body_sent);
        }
    }

    void parses_the_announced_length_data()
    {
        // Names and values alternate in one flat list, so a row can hold more than one header, in
        // order: the last two rows use four entries for two of them.
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<quint64>("length");

        // A head without the header is valid and gives 0, the same result as a stated length of
        // zero. Callers cannot tell the two apart by the number.
        QTest::newRow("none") << QStringList{QStringLiteral("Content-Type"), QStringLiteral("application/zip")} << true
                              << quint64{0};
        QTest::newRow("another name sharing the prefix")
            << QStringList{QStringLiteral("Content-Length-Hint"), QStringLiteral("9")} << true << quint64{0};
        QTest::newRow("mixed case") << QStringList{QStringLiteral("Content-length"), QStringLiteral("12")} << true
                                    << quint64{12};
        QTest::newRow("leading zeros") << QStringList{QStringLiteral("content-length"), QStringLiteral("007")} << true
                                       << quint64{7};
        // libcurl holds lengths in a signed 64-bit number and reads a larger
        // one as no length at all, so beyond that it is not a length for us either.
        QTest::newRow("largest") << QStringList{QStringLiteral("content-length"), QStringLiteral("9223372036854775807")}
                                 << true << quint64{9223372036854775807ull};
        QTest::newRow("2^63") << QStringList{QStringLiteral("content-length"), QStringLiteral("9223372036854775808")}
                              << false << quint64{0};
        // This is 2^64, one more than an unsigned 64-bit number can hold. It must be refused and
        // not wrap around to 0, which would read as no length.
        QTest::newRow("too large") << QStringList{QStringLiteral("content-length"),
                                                  QStringLiteral("18446744073709551616")}
                                   << false << quint64{0};
        QTest::newRow("empty") << QStringList{QStringLiteral("content-length"), QString()} << false << quint64{0};
        QTest::newRow("plus sign") << QStringList{QStringLiteral("content-length"), QStringLiteral("+5")} << false
                                   << quint64{0};
        QTest::newRow("fraction") << QStringList{QStringLiteral("content-length"), QStringLiteral("5.0")} << false
                                  << quint64{0};
        QTest::newRow("space inside") << QStringList{QStringLiteral("content-length"), QStringLiteral("5 5")} << false
                                      << quint64{0};
        // Blanks and tabs around the comma are allowed, while the row above shows that a blank
        // between digits is not.
        QTest::newRow("list with blanks")
            << QStringList{QStringLiteral("content-length"), QStringLiteral("5 ,\t5")} << true << quint64{5};
        QTest::newRow("list, differing") << QStringList{QStringLiteral("content-length"), QStringLiteral("5, 6")}
                                         << false << quint64{0};
        // A trailing comma leaves an empty member, which is not a number, so the whole header is
        // refused even though the first member is fine.
        QTest::newRow("list, empty member")
            << QStringList{QStringLiteral("content-length"), QStringLiteral("5,")} << false << quint64{0};
        QTest::newRow("two equal headers") << QStringList{QStringLiteral("Content-Length"), QStringLiteral("5"),
                                                          QStringLiteral("content-length"), QStringLiteral("5")}
                                           << true << quint64{5};
        // The values of one header are compared with those of the others: 5 and 5 agree within the
        // list, and the 6 in the next header still spoils it.
        QTest::newRow("second header differs from a list")
            << QStringList{QStringLiteral("Content-Length"), QStringLiteral("5, 5"), QStringLiteral("Content-Length"),
                           QStringLiteral("6")}
            << false << quint64{0};
    }

    void parses_the_announced_length()
    {
        QFETCH(QStringList, headers);
        QFETCH(bool, valid);
        QFETCH(quint64, length);

        net::ResponseHead head;
        head.status = 200;
        // Takes the list two entries at a time; the condition on i + 1 keeps a lone trailing name
        // from being read as a pair.
        for (qsizetype i = 0; i + 1 < headers.size(); i += 2)
            head.headers.emplace_back(headers[i].toStdString(), headers[i + 1].toStdString());
        if (valid) {
            QCOMPARE(quint64{download::announced_length(head)}, length);
        } else {
            // Only the fixed start of the message is checked here; checks_the_content_length
            // covers the value that follows it.
            const auto error = error_of<download::DownloadError>([&] { download::announced_length(head); });
            QVERIFY2(contains(error, QStringLiteral("Invalid Content-Length header")), shown(error));
        }
    }

    void stores_chunks_and_reports_progress_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("pieces");          // writes the server makes
        QTest::addColumn<QByteArray>("framing");  // length, chunked, chunked+length or close
        QTest::addColumn<quint64>("announced");

        // libcurl hands up to 16 KiB per call, so these need splitting.
        QTest::newRow("one large write") << 100000 << 1 << QByteArray("length") << quint64{100000};
        QTest::newRow("multiple of the chunk") << 32768 << 1 << QByteArray("length") << quint64{32768};
        // One byte more than a full chunk of 8192 forces a second one, so at least two reports are
        // expected.
        QTest::newRow("one past the chunk") << 8193 << 1 << QByteArray("length") << quint64{8193};
        QTest::newRow("one byte") << 1 << 1 << QByteArray("length") << quint64{1};
        QTest::newRow("many small writes") << 20000 << 500 << QByteArray("length") << quint64{20000};
        QTest::newRow("chunked, no length") << 50000 << 10 << QByteArray("chunked") << quint64{0};
        QTest::newRow("no length, ends with the connection") << 50000 << 1 << QByteArray("close") << quint64{0};
        // libcurl goes by the chunks and ignores the length: more than announced arrives.
        QTest::newRow("longer than announced, chunked")
            << 50000 << 10 << QByteArray("chunked+length") << quint64{20000};
    }

    void stores_chunks_and_reports_progress()
    {
        QFETCH(int, size);
        QFETCH(int, pieces);
        QFETCH(QByteArray, framing);
        QFETCH(quint64, announced);

        const std::string body = pattern(static_cast<std::size_t>(size));
        std::string wire = body;
        std::vector<std::string> headers;
        if (framing == "length") {
            headers.push_back("Content-Length: " + std::to_string(announced));
        } else if (framing == "chunked" || framing == "chunked+length") {
            // Both headers are sent only when the row announces a length. For "close" neither
            // branch applies, and the end of the connection ends the body.
            headers.push_back("Transfer-Encoding: chunked");
            if (announced != 0)
                headers.push_back("Content-Length: " + std::to_string(announced));
            // Here `pieces` sets the number of chunks as well as the number of writes. 50000 bytes
            // in 10 chunks are framed as 10 * 5008 + 5 = 50085 bytes.
            wire = chunked(body, body.size() / static_cast<std::size_t>(pieces));
        }
        HttpsServer server([&](const Request&, Connection& c) {
            c.send(raw_response("HTTP/1.1 200 OK", headers));
            const auto count = static_cast<std::size_t>(pieces);
            // Rounds up so that no more than `pieces` writes are made: 20000 bytes in 500 pieces
            // are 40 each. The 50085 framed bytes go out 5009 at a time, one more than a framed
            // chunk, so writes and chunks do not line up.
            const std::size_t piece = (wire.size() + count - 1) / count;
            for (std::size_t at = 0; at < wire.size(); at += piece)
                c.send(std::string_view(wire).substr(at, piece));
        });
        const Fetched f = fetch(server);
        QCOMPARE(f.body.size(), body.size());
        QVERIFY(f.body == body);

        if (announced == 0) {
            QVERIFY(f.progress.empty());
            return;
        }
        // Every report is min(0.8, stored/announced * 0.8) for a stored count
        // that grew by 1..8192 bytes since the last one.
        const auto total = static_cast<double>(announced);
        std::uint64_t stored = 0;
        double last = 0;
        // Works back from each fraction to the byte count behind it. For 8192 of 100000 bytes the
        // report is 0.065536, and dividing by 0.8 and multiplying by the total gives 8192 again.
        for (const double p : f.progress) {
            QVERIFY2(p >= last && p <= 0.8, QByteArray::number(p));
            last = p;
            // With 20000 announced and 50000 arriving, the reports stay at 0.8 from the 20000th
            // byte on. The same fraction then stands for many counts, so the steps cannot be
            // checked any further.
            if (p == 0.8 && body.size() > announced)
                continue;  // past the announced length: the count is no longer visible
            const auto now = static_cast<std::uint64_t>(std::llround(p / 0.8 * total));
            // Rounding to a whole byte and computing the fraction anew shows that the report
            // belongs to a real byte count and not to something between two.
            QCOMPARE(p, std::min(0.8, static_cast<double>(now) / total * 0.8));
            // A report without new bytes fails, as does one that covers more than a chunk;
            // together this pins how often progress is reported.
            QVERIFY2(now > stored && now - stored <= download::CHUNK_SIZE, QByteArray::number(quint64{now - stored}));
            stored = now;
        }
        QCOMPARE(f.progress.back(), 0.8);
        // The least number of reports is the body size over the chunk size, rounded up: 100000
        // bytes need at least 13. Smaller arrivals may give more, so this is not an equality.
        QVERIFY(f.progress.size() >= (body.size() + download::CHUNK_SIZE - 1) / download::CHUNK_SIZE);
        // When the body is as long as announced, the steps have to add up to all of it. The longer
        // body is left out because its count stopped being visible at the cap.
        if (body.size() == announced)
            QCOMPARE(stored, quint64{announced});
    }

    void fails_on_a_body_short_of_its_length()
    {
        const std::string body = pattern(20000);
        HttpsServer server([&](const Request&, Connection& c) {
            // The handler ends after 20000 of 50000 bytes, so the client has to report 30000
            // missing.
            c.send(raw_response("HTTP/1.1 200 OK", {"Content-Length: 50000"}, body));
        });
        std::vector<double> progress;
        const auto failure = http_failure_of([&] {
            download::fetch_archive(ARCHIVE_URL, server.transport(), [&](double p) { progress.push_back(p); });
        });
        QVERIFY2(failure && failure->code == CURLE_PARTIAL_FILE && names(failure, QStringLiteral(" 30000 ")),
                 shown(failure));
        QVERIFY(!progress.empty());
        // The bytes that did arrive were stored and reported before the failure: 20000 of 50000 is
        // 0.4, times 0.8 makes 0.32. Progress must not jump to 0.8 merely because the transfer
        // ended.
        QCOMPARE(progress.back(), 20000.0 / 50000.0 * 0.8);
    }
};

// Creates a main with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(HttpClientTest)
#include "test_http_client.moc"
