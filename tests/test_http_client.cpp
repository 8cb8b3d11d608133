#include "net/http_client.h"
#include "tests/support/https_server.h"

#include <QTest>

#include <curl/curl.h>

using namespace test_support;

namespace {

struct Collect final : net::ResponseSink {
    net::ResponseHead head;
    std::string body;
    int heads = 0;
    void on_head(const net::ResponseHead& h) override
    {
        head = h;
        ++heads;
    }
    void on_data(std::span<const char> bytes) override { body.append(bytes.data(), bytes.size()); }
};

}  // namespace

class HttpClientTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCOMPARE(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK); }

    void gets_a_body_under_the_real_host_name()
    {
        HttpsServer server([](const Request& r, Connection& c) { c.respond(200, "body of " + r.host + r.target); });
        Collect sink;
        net::get("https://github.com/a/b", server.transport(), sink);
        QCOMPARE(sink.heads, 1);
        QCOMPARE(sink.head.status, 200L);
        QCOMPARE(sink.body, std::string("body of github.com/a/b"));
        QCOMPARE(server.requests().at(0).header("user-agent"), std::string("Ferrowind/0.4.4"));
    }
};

QTEST_GUILESS_MAIN(HttpClientTest)
#include "test_http_client.moc"
