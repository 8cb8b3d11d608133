// The window at twice the scale: the same layout in logical pixels, drawn with
// twice as many device pixels. The scale is fixed when Qt starts, so each
// scale runs the window in a process of its own.
#include "tests/support/https_server.h"
#include "tests/support/window_process.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <memory>
#include <utility>

using namespace test_support;

namespace {

// The window process at one scale factor.
class ScaledWindow {
public:
    ScaledWindow(const HttpsServer& server, const QString& dest, const QString& scale)
        : window(QStringLiteral(HARNESS_PATH), server, dest, environment(scale))
    {
    }

    QProcess& process() { return window.process; }

    QStringList command(const QString& line)
    {
        return window.command(line).value_or(QStringList{QStringLiteral("no answer to ") + line});
    }

    // Every shown widget on page `page`, once the owner's list is in and
    // laid out: the list is built in slices, so a look between two of them
    // holds part of it. Two looks alike in a row are taken as settled.
    QStringList widgets_on(int page)
    {
        command(QStringLiteral("tab %1").arg(page));
        QStringList lines;
        QStringList before;
        // A list that never comes shows up in the comparison.
        (void)QTest::qWaitFor([&] {
            before = std::exchange(lines, command(QStringLiteral("geometry")));
            return lines == before && (page != 1 || lines.filter(QStringLiteral("\"Download last\"")).size() == 1);
        });
        // The cards sit on one page for each slice the list was built in, and
        // how many cards a slice holds goes with the machine's speed: those
        // plain, nameless containers are left out; where each card is, is not.
        if (page == 1)
            lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("widget QWidget \"\" ")); });
        return lines;
    }

private:
    static QProcessEnvironment environment(const QString& scale)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        for (const char* other : {"QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_FONT_DPI",
                                  "QT_SCALE_FACTOR_ROUNDING_POLICY"})
            env.remove(QString::fromLatin1(other));
        return env;
    }

    WindowProcess window;
};

}  // namespace

class HiDpiTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HttpsServer> server;
    QTemporaryDir dest;

private Q_SLOTS:
    void initTestCase()
    {
        // More cards than the view holds, one description wrapped, one missing.
        nlohmann::json list = nlohmann::json::array();
        list.push_back({{"name", "first"}, {"description", "short"}});
        list.push_back(
            {{"name", "wrapped"},
             {"description", "A description long enough to wrap: it cannot fit on one line of six "
                             "hundred and fifty pixels, so it is broken between words into several lines."}});
        for (int i = 0; i < 8; ++i)
            list.push_back({{"name", "more-" + std::to_string(i)}, {"description", "number " + std::to_string(i)}});
        list.push_back({{"name", "last"}});
        const std::string body = list.dump();
        server = std::make_unique<HttpsServer>([body](const Request& r, Connection& c) {
            if (r.host == "api.github.com")
                c.respond(200, body, {"Content-Type: application/json"});
            else
                c.respond(404, "none here");
        });
    }

    void cleanupTestCase() { server.reset(); }

    void every_widget_keeps_its_place_at_twice_the_scale_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("sample");  // a widget the page must show
        QTest::newRow("download page") << 0 << "\"Download progress\"";
        QTest::newRow("list page") << 1 << "\"Download wrapped\"";
        QTest::newRow("about page") << 2 << "Created by tolvarik";
    }

    void every_widget_keeps_its_place_at_twice_the_scale()
    {
        QFETCH(int, page);
        QFETCH(QString, sample);
        ScaledWindow single(*server, dest.path(), QStringLiteral("1"));
        ScaledWindow twice(*server, dest.path(), QStringLiteral("2"));
        QVERIFY(single.process().waitForStarted());
        QVERIFY(twice.process().waitForStarted());
        const QStringList expected = single.widgets_on(page);
        QVERIFY2(expected.filter(sample).size() == 1, qPrintable(expected.join(QLatin1Char('\n'))));
        QVERIFY(expected.filter(QStringLiteral("widget Ferrowind")).isEmpty());  // the window's own children only
        QCOMPARE(twice.widgets_on(page), expected);
    }

    void the_picture_has_twice_the_pixels()
    {
        ScaledWindow single(*server, dest.path(), QStringLiteral("1"));
        ScaledWindow twice(*server, dest.path(), QStringLiteral("2"));
        QVERIFY(single.process().waitForStarted());
        QVERIFY(twice.process().waitForStarted());
        const QString small = dest.filePath(QStringLiteral("single.png"));
        const QString large = dest.filePath(QStringLiteral("twice.png"));
        QCOMPARE(single.command(QStringLiteral("shot ") + small), QStringList({QStringLiteral("pixels 750 550 1")}));
        QCOMPARE(twice.command(QStringLiteral("shot ") + large), QStringList({QStringLiteral("pixels 1500 1100 2")}));
        QCOMPARE(QImage(small).size(), QSize(750, 550));
        QCOMPARE(QImage(large).size(), QSize(1500, 1100));
    }
};

QTEST_GUILESS_MAIN(HiDpiTest)
#include "test_hidpi.moc"
