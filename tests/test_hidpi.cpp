// The window at twice the scale: the same layout in logical pixels, drawn with
// twice as many device pixels. The scale is fixed when Qt starts, so each
// scale runs the window in a process of its own.
#include "tests/support/https_server.h"

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <memory>

using namespace test_support;

namespace {

QString harness_path()
{
    const QString given = qEnvironmentVariable("WINDOW_HARNESS");
    return given.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/window_harness") : given;
}

// The window process (tests/window_harness.cpp) at one scale factor.
class WindowProcess {
public:
    WindowProcess(const HttpsServer& server, const QString& dest, const QString& scale)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        for (const char* other : {"QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_FONT_DPI",
                                  "QT_SCALE_FACTOR_ROUNDING_POLICY"})
            env.remove(QString::fromLatin1(other));
        const auto transport = server.transport();
        process.setProcessEnvironment(env);
        process.setProgram(harness_path());
        process.setArguments({QString::fromStdString(transport.ca_file),
                              QString::fromStdString(transport.connect_to.front()), dest});
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start();
    }
    ~WindowProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    // Runs one command; the lines it printed before saying it was done.
    QStringList command(const QString& line)
    {
        process.write((line + QLatin1Char('\n')).toUtf8());
        const QByteArray done = "done " + line.section(QLatin1Char(' '), 0, 0).toUtf8() + "\n";
        while (!received.contains(done)) {
            if (!process.waitForReadyRead(20000))
                return {QStringLiteral("no answer to ") + line};
            received += process.readAll();
        }
        const qsizetype end = received.indexOf(done);
        const QString text = QString::fromUtf8(received.left(end));
        received.remove(0, end + done.size());
        return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Every shown widget on page `page`, once the owner's list is in.
    QStringList widgets_on(int page)
    {
        command(QStringLiteral("tab %1").arg(page));
        QStringList lines;
        // A list that never comes shows up in the comparison.
        (void)QTest::qWaitFor([&] {
            lines = command(QStringLiteral("geometry"));
            return page != 1 || lines.filter(QStringLiteral("\"Download last\"")).size() == 1;
        });
        return lines;
    }

    QProcess process;

private:
    QByteArray received;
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
        list.push_back({{"name", "wrapped"},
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
        WindowProcess single(*server, dest.path(), QStringLiteral("1"));
        WindowProcess twice(*server, dest.path(), QStringLiteral("2"));
        QVERIFY(single.process.waitForStarted());
        QVERIFY(twice.process.waitForStarted());
        const QStringList expected = single.widgets_on(page);
        QVERIFY2(expected.filter(sample).size() == 1, qPrintable(expected.join(QLatin1Char('\n'))));
        QVERIFY(expected.filter(QStringLiteral("widget Ferrowind")).isEmpty());  // the window's own children only
        QCOMPARE(twice.widgets_on(page), expected);
    }

    void the_picture_has_twice_the_pixels()
    {
        WindowProcess single(*server, dest.path(), QStringLiteral("1"));
        WindowProcess twice(*server, dest.path(), QStringLiteral("2"));
        QVERIFY(single.process.waitForStarted());
        QVERIFY(twice.process.waitForStarted());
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
