#include "app/ferrowind.h"
#include "project_config.h"
#include "tests/support/gui.h"
#include "tests/support/https_server.h"
#include "tests/support/window_parts.h"
#include "app/progress_bar.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionProgressBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace test_support;

namespace {

// Counts paint events without running the event loop.
class PaintCounter : public QObject {
public:
    // Qt drops the filter when the counter is destroyed, so a counter can live on a test's stack.
    // The widget is not owned and has to be alive whenever an event is filtered.
    explicit PaintCounter(QWidget* w) : widget_(w) { w->installEventFilter(this); }
    // Public so that a test can set it back to 0 and count a later step alone.
    int paints = 0;
    int partial = 0;  // of them, those of less than the whole widget

protected:
    // Sees each event before the widget does, so a paint is counted even when it happens inside a
    // direct call, with no event loop running.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            // The cast holds because the type was checked just above. The region is in the
            // widget's own coordinates, so a full repaint equals rect().
            if (static_cast<QPaintEvent*>(e)->region() != QRegion(widget_->rect()))
                ++partial;
        }
        // Returning true would swallow the event, and the widget would never be drawn.
        return false;
    }

private:
    QWidget* widget_;
};

// Fusion, keeping the progress bar options it is handed to draw with.
class OptionRecorder : public QProxyStyle {
public:
    OptionRecorder() : QProxyStyle(QStringLiteral("Fusion")) {}
    // drawControl is const in QStyle; what it keeps is the test's, not the style's.
    mutable std::vector<QStyleOptionProgressBar> drawn;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option))
            if (element == CE_ProgressBar || element == CE_ProgressBarLabel)
                drawn.push_back(*bar);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// A picture's pixels in one format, so that two can be compared.
QImage pixels(const QPixmap& picture)
{
    // QImage's == also compares the format, so two alike pictures held in different formats would
    // count as different.
    return picture.toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

private:
    // Answers every request, so the window never waits on a real network.
    std::unique_ptr<HttpsServer> server;
    // Handed to retire() in cleanup() before the server is destroyed, since the window was built
    // with that server's transport.
    std::unique_ptr<Ferrowind> window;
    // Answers the message boxes and folder dialogs the window opens. Tests queue folder answers in
    // it beforehand and read from it afterwards what was shown.
    std::unique_ptr<DialogAnswerer> answers;

    // Looking up buttons and labels below this page, not the whole window, keeps widgets of the
    // other tabs out of the result.
    QWidget* page() { return window->tab_github; }

private Q_SLOTS:
    // libcurl wants its global setup done before its other functions are used. This slot runs
    // once, ahead of the first init().
    void initTestCase() { QCOMPARE(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK); }

    // The order matters: the window needs the server's transport to be built, and the answerer is
    // in place before the window can open a dialog.
    void init()
    {
        server = std::make_unique<HttpsServer>([](const Request&, Connection& c) { c.respond(404, "{}"); });
        answers = std::make_unique<DialogAnswerer>();
        window = std::make_unique<Ferrowind>(server->transport());
        window->show();
        // Positions and paints mean little before the window is on screen. If this fails, Qt Test
        // skips the test function.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Takes things down in the reverse order of init(). It also runs after a failed test, so an
    // early return from a check needs no tidying of its own.
    void cleanup()
    {
        retire(window);
        answers.reset();
        server.reset();
    }

    void window_is_fixed_and_titled()
    {
        QCOMPARE(window->windowTitle(), QStringLiteral("Ferrowind v" FERROWIND_VERSION));
        QCOMPARE(window->size(), QSize(750, 550));
        QCOMPARE(window->minimumSize(), QSize(750, 550));
        QCOMPARE(window->maximumSize(), QSize(750, 550));
        // With equal minimum and maximum sizes Qt clamps the request, so 900 x 700 must leave 750
        // x 550.
        window->resize(900, 700);
        QCOMPARE(window->size(), QSize(750, 550));

        const auto notebooks = window->findChildren<QTabWidget*>();
        QCOMPARE(notebooks.size(), 1);
        QTabWidget* notebook = notebooks.front();
        // A margin of 10 on each side: 750 - 2 * 10 = 730 wide and 550 - 2 * 10 = 530 high.
        QCOMPARE(notebook->geometry(), QRect(10, 10, 730, 530));
        QCOMPARE(notebook->count(), 3);
        QCOMPARE(notebook->tabText(0), QStringLiteral("Download from GitHub"));
        QCOMPARE(notebook->tabText(1), QStringLiteral("tolvarik`s Projects"));
        QCOMPARE(notebook->tabText(2), QStringLiteral("About Ferrowind"));
        QCOMPARE(notebook->widget(0), window->tab_github);
        QCOMPARE(notebook->widget(1), window->tab_myprojects);
        QCOMPARE(notebook->widget(2), window->tab_about);
        QCOMPARE(notebook->currentIndex(), 0);
        // Must hold here too, where the server's one answer is a 404 whose body is an object, not
        // an array.
        QVERIFY(window->projects.is_array());
    }

    // The path is taken while the window is built, so a second window is built with another
    // working directory set for just that moment.
    void install_path_is_the_working_directory()
    {
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        auto other = std::make_unique<Ferrowind>(server->transport());
        // Put back before the first check, because a failing QCOMPARE returns at once and would
        // leave later tests in a directory about to be deleted.
        QDir::setCurrent(previous);
        // Both sides are resolved, since the temporary directory may be reached through a symbolic
        // link that one of the two paths still contains.
        QCOMPARE(QFileInfo(QFile::decodeName(other->install_path)).canonicalFilePath(),
                 QFileInfo(dir.path()).canonicalFilePath());
        QCOMPARE(other->folder_label->text(),
                 QStringLiteral("Download Path: ") + QFile::decodeName(other->install_path));
        // cleanup() knows only `window`, so this one is retired here, while the server still runs.
        retire(other);
    }

    void about_page_shows_seven_lines()
    {
        const auto labels = window->tab_about->findChildren<QLabel*>();
        QCOMPARE(labels.size(), 1);
        QLabel* about = labels.front();
        QCOMPARE(about->text(),
                 QStringLiteral("Ferrowind v" FERROWIND_VERSION "\n\nCreated by tolvarik\n\n"
                                "Use this tool to download GitHub projects easily.\n\n"
                                "You can download any repository via URL or from tolvarik`s projects list."));
        QCOMPARE(about->textFormat(), Qt::PlainText);
        QVERIFY(about->alignment() & Qt::AlignLeft);
        // A page that is not the current tab is hidden, so the label's position is read only after
        // its page has been turned to and shown.
        window->findChild<QTabWidget*>()->setCurrentIndex(2);
        QTRY_VERIFY(about->isVisible());
        // Top of the page, 20 above, centred, each line on one line of its own.
        QCOMPARE(about->y(), 20);
        // One pixel of slack for integer division: a label 100 wide centred on a page 730 wide
        // covers 315 to 414, whose centre is 364, while 730 / 2 is 365.
        QVERIFY(qAbs(about->geometry().center().x() - window->tab_about->width() / 2) <= 1);
        // Seven lines; the layout sums fractional line heights where the
        // metrics round each one, so a pixel either way depends on the font.
        const int seven =
            about->fontMetrics().lineSpacing() * 7 + about->contentsMargins().top() + about->contentsMargins().bottom();
        // Half a line is enough to tell a wrapped line: with a spacing of 16, seven lines are 112
        // high and eight are 128, which is 16 off where less than 8 is allowed.
        QVERIFY2(qAbs(about->height() - seven) < about->fontMetrics().lineSpacing() / 2,
                 qPrintable(QStringLiteral("%1 high, not %2").arg(about->height()).arg(seven)));
    }

    // Takes the widgets from top to bottom and measures the free rows between neighbours, so
    // moving or adding a widget on this page means changing both `order` and `gaps`.
    void url_tab_is_laid_out_in_order()
    {
        QLabel* title = nullptr;
        for (auto* l : page()->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("Download from GitHub"))
                title = l;
        QVERIFY(title);
        QPushButton* choose = button(page(), QStringLiteral("Select Download Folder"));
        QPushButton* download = button(page(), QStringLiteral("Download"));
        QVERIFY(choose && download);

        const QList<QWidget*> order = {
            title,   window->repo_entry, choose, window->folder_label, window->progress, window->progress_label,
            download};
        // gaps[i] lies between order[i] and order[i + 1], so seven widgets need six numbers; the
        // 5, for example, is between the folder button and the path label.
        const int gaps[] = {20, 15, 5, 20, 20, 10};
        QCOMPARE(title->y(), 10);
        for (int i = 0; i + 1 < order.size(); ++i) {
            const QWidget* above = order[i];
            const QWidget* below = order[i + 1];
            // y() + height() is the first row below a widget, unlike QRect::bottom(), which is one
            // less, so the difference is exactly the number of free rows.
            QCOMPARE(below->y() - (above->y() + above->height()), gaps[i]);
        }
        for (QWidget* w : order) {
            QCOMPARE(w->size(), w->sizeHint());  // natural size, not stretched
            QVERIFY2(qAbs(w->geometry().center().x() - page()->width() / 2) <= 1, qPrintable(w->objectName()));
        }
        QVERIFY(page()->height() - (download->y() + download->height()) >= 10);

        QCOMPARE(title->font().family(), QStringLiteral("Arial"));
        QCOMPARE(title->font().pointSize(), 16);
        QVERIFY(title->font().bold());
        // The prompt is real text in the entry, not a placeholder, which is why the download
        // button has to recognise and refuse it.
        QCOMPARE(window->repo_entry->text(), QStringLiteral("Enter GitHub repository URL..."));
        QVERIFY(window->repo_entry->placeholderText().isEmpty());
        // Room for 60 average characters, plus at most 40 pixels for the entry's frame and
        // margins, whatever font is in use.
        const int sixty = window->repo_entry->fontMetrics().averageCharWidth() * 60;
        QVERIFY(window->repo_entry->width() >= sixty && window->repo_entry->width() <= sixty + 40);
        QCOMPARE(window->progress->width(), 400);
        QCOMPARE(window->progress->real_value(), 0.0);
        QCOMPARE(window->progress_label->text(), QStringLiteral("Ready"));
        QCOMPARE(window->folder_label->text(),
                 QStringLiteral("Download Path: ") + QFile::decodeName(window->install_path));
        QCOMPARE(window->folder_label->textFormat(), Qt::PlainText);
        QCOMPARE(window->progress_label->textFormat(), Qt::PlainText);
    }

    // Tries a longer text and then a shorter one, as the label has to shrink as well as grow. No
    // event loop runs before the checks, so the new layout must be in force when update_progress()
    // returns.
    void changing_labels_stay_centred()
    {
        window->update_progress(0.5, QStringLiteral("A much longer status text than before, to widen the label"));
        QCOMPARE(window->progress_label->size(), window->progress_label->sizeHint());
        QVERIFY(qAbs(window->progress_label->geometry().center().x() - page()->width() / 2) <= 1);
        window->update_progress(0.5, QStringLiteral("x"));
        QCOMPARE(window->progress_label->size(), window->progress_label->sizeHint());
        QVERIFY(qAbs(window->progress_label->geometry().center().x() - page()->width() / 2) <= 1);
    }

    void update_progress_keeps_the_real_value_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("shown");
        QTest::addColumn<int>("whole");
        QTest::newRow("empty") << 0.0 << 0.0 << 0;
        QTest::newRow("start") << 0.05 << 5.0 << 5;
        QTest::newRow("not cut to a whole number") << 0.049 << 4.9 << 4;
        // In doubles 0.29 * 100 is 28.999999999999996, which plain truncation would turn into 28.
        // Rounding to the nearest would fix that but turn 4.9 into 5, so the two rows together
        // rule out both.
        QTest::newRow("a fraction times 100 a hair under a whole") << 0.29 << 29.0 << 29;
        QTest::newRow("cap of a download") << 0.8 << 80.0 << 80;
        QTest::newRow("full") << 1.0 << 100.0 << 100;
    }

    void update_progress_keeps_the_real_value()
    {
        QFETCH(double, fraction);
        QFETCH(double, shown);
        QFETCH(int, whole);
        window->update_progress(fraction, QStringLiteral("status"));
        QCOMPARE(window->progress->real_value(), fraction * 100.0);
        // `shown` is a decimal literal such as 29.0, which the product may miss in its last
        // digits, hence the small tolerance.
        QVERIFY(qAbs(window->progress->real_value() - shown) < 1e-9);
        // The bar holds and shows the whole percent; its fill is drawn from the real value.
        QCOMPARE(window->progress->value(), whole);
        QCOMPARE(window->progress->maximum(), 100);
        QCOMPARE(window->progress->text(), QString::number(whole) + QLatin1Char('%'));
        QCOMPARE(window->progress_label->text(), QStringLiteral("status"));
    }

    void the_fill_follows_the_real_value()
    {
        // A bar given the value at once draws what the window's bar draws
        // after many small steps, so no step left a stale fill behind.
        ProgressBar fresh(window->progress->width(), window->progress->parentWidget());
        // The same parent gives both bars the same inherited font and palette, and the same size
        // makes their pictures comparable.
        fresh.resize(window->progress->size());
        const auto drawn = [](double percent, ProgressBar& bar) {
            bar.set_real_value(percent);
            return pixels(bar.grab());
        };
        // 801 updates of a tenth of a percent each, from 0 to 80, so most of them leave the whole
        // percent unchanged.
        for (int i = 0; i <= 800; ++i)
            window->update_progress(i / 1000.0, QStringLiteral("status"));
        QCOMPARE(pixels(window->progress->grab()), drawn(80.0, fresh));
        // Within one whole percent the fill still moves: 4.0 and 4.9 look different.
        QVERIFY(drawn(4.0, fresh) != drawn(4.9, fresh));
        // A step back from 80 to 4.9 as well: fill already drawn has to be taken away, not only
        // added to.
        window->update_progress(0.049, QStringLiteral("status"));
        QCOMPARE(pixels(window->progress->grab()), drawn(4.9, fresh));
    }

    void the_style_is_told_what_the_bar_shows()
    {
        // The bar's own account of itself and what its style is handed to
        // draw agree: the text it shows, and the fill of the real value.
        OptionRecorder style;  // outlives the bar that uses it
        QWidget parent;
        ProgressBar bar(400, &parent);
        bar.resize(400, bar.sizeHint().height());
        bar.setStyle(&style);
        bar.set_real_value(37.4);
        style.drawn.clear();
        bar.grab();
        QVERIFY(!style.drawn.empty());
        for (const QStyleOptionProgressBar& drawn : style.drawn) {
            QCOMPARE(drawn.textVisible, bar.isTextVisible());
            QCOMPARE(drawn.text, bar.text());
            QCOMPARE(drawn.text, QStringLiteral("37%"));
            QCOMPARE(drawn.minimum, 0);
            QCOMPARE(drawn.maximum, 400);
            QCOMPARE(drawn.progress, 150);  // 37.4 % of 400 pixels
            QVERIFY(drawn.state & QStyle::State_Horizontal);
        }
        QStyleOptionProgressBar told;
        bar.initStyleOption(&told);
        QCOMPARE(told.rect, bar.rect());
        QCOMPARE(told.textVisible, bar.isTextVisible());
        QCOMPARE(told.progress, 150);
        QVERIFY(bar.isTextVisible());
    }

    void the_kept_groove_is_the_one_the_style_draws()
    {
        // The bar keeps its groove's picture between paints. Beside it, Qt's
        // own progress bar drawn whole by the style at the same fill and
        // text: after each change the two must look alike, or the kept
        // picture was stale.
        const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
        QVERIFY(windows);
        QWidget parent;
        parent.resize(500, 100);
        ProgressBar bar(400, &parent);
        QProgressBar stock(&parent);
        QVERIFY2(qstrcmp(bar.style()->metaObject()->className(), "QFusionStyle") == 0,
                 "the style that keeps the groove is not the one in use");
        const auto resize_both = [&](int width) {
            bar.resize(width, bar.sizeHint().height());
            stock.resize(bar.size());
        };
        resize_both(400);
        // As tall as Qt's own bar.
        QCOMPARE(bar.sizeHint().height(), stock.sizeHint().height());
        // How far apart two pictures' channels are at most, outside `left_out`.
        const auto apart = [](const QImage& ours, const QImage& theirs, const QRect& left_out = QRect()) {
            int worst = 0;
            for (int y = 0; y < ours.height(); ++y)
                for (int x = 0; x < ours.width(); ++x) {
                    if (left_out.contains(x, y))
                        continue;
                    const QRgb a = ours.pixel(x, y), b = theirs.pixel(x, y);
                    worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                }
            return worst;
        };
        const auto set_both = [&](double percent) {
            bar.set_real_value(percent);
            stock.setRange(0, bar.width());
            stock.setValue(static_cast<int>(std::lround(percent * bar.width() / 100.0)));
            stock.setFormat(QString::number(bar.value()) + QLatin1Char('%'));
        };
        // Drawn over the background in one step or two, an edge's blending
        // may round a shade apart; a stale groove differs by far more.
        const auto close = [](int worst, const char* step) {
            return QStringLiteral("%1: a channel %2 apart").arg(QLatin1String(step)).arg(worst);
        };
        const auto compare = [&](double percent, const char* step) {
            set_both(percent);
            const QImage ours = pixels(bar.grab());
            const QImage theirs = pixels(stock.grab());
            QVERIFY2(ours.size() == theirs.size(), step);
            const int worst = apart(ours, theirs);
            QVERIFY2(worst <= 2, qPrintable(close(worst, step)));
        };
        for (const double percent : {0.0, 4.9, 37.0, 80.0, 100.0})
            compare(percent, "values");
        QPalette red = bar.palette();
        red.setColor(QPalette::Base, Qt::red);
        red.setColor(QPalette::Window, Qt::darkRed);
        bar.setPalette(red);
        stock.setPalette(red);
        compare(37.0, "another palette");
        bar.setEnabled(false);
        stock.setEnabled(false);
        compare(37.0, "disabled");
        bar.setEnabled(true);
        stock.setEnabled(true);
        compare(37.0, "enabled again");
        resize_both(250);
        compare(37.0, "narrower");
        // Right to left the fill grows from the right, as Qt's own bar's
        // does: beside the text the two must look alike. Its text Qt's bar
        // draws under Fusion (6.4) in the colour of the other side, white on
        // the groove, so the text is held to its ink instead: the pixels
        // where the bar differs from Qt's bar drawn without a text, as many
        // right to left as left to right (the groove's shading may mirror,
        // so the pictures themselves are not compared).
        struct Ink {
            int pixels = 0;
            int grey = 0;  // their mean grey, 0 to 255
        };
        const auto ink = [](const QImage& with, const QImage& without, const QRect& where) {
            Ink i;
            qint64 grey = 0;
            for (int y = where.top(); y <= where.bottom(); ++y)
                for (int x = where.left(); x <= where.right(); ++x) {
                    const QRgb a = with.pixel(x, y), b = without.pixel(x, y);
                    if (std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))}) > 40) {
                        ++i.pixels;
                        grey += qGray(a);
                    }
                }
            i.grey = i.pixels ? static_cast<int>(grey / i.pixels) : 0;
            return i;
        };
        const auto ink_of = [&](double percent, Qt::LayoutDirection direction, const QRect& where) {
            bar.setLayoutDirection(direction);
            stock.setLayoutDirection(direction);
            set_both(percent);
            const QImage ours = pixels(bar.grab());
            stock.setTextVisible(false);
            const QImage blank = pixels(stock.grab());
            stock.setTextVisible(true);
            return ink(ours, blank, where);
        };
        for (const double percent : {0.0, 37.0, 100.0}) {
            bar.setLayoutDirection(Qt::RightToLeft);
            stock.setLayoutDirection(Qt::RightToLeft);
            set_both(percent);
            const QImage ours = pixels(bar.grab());
            const QImage theirs = pixels(stock.grab());
            const int wide = bar.fontMetrics().horizontalAdvance(bar.text()) + 8;
            const QRect text((bar.width() - wide) / 2, 0, wide, bar.height());
            const int beside = apart(ours, theirs, text);
            QVERIFY2(beside <= 2, qPrintable(close(beside, "right to left, beside the text")));
            const Ink left_to_right = ink_of(percent, Qt::LeftToRight, text);
            const Ink right_to_left = ink_of(percent, Qt::RightToLeft, text);
            QVERIFY2(left_to_right.pixels > 0, "no text left to right");
            QVERIFY2(std::abs(right_to_left.pixels - left_to_right.pixels) <= left_to_right.pixels / 5 &&
                         std::abs(right_to_left.grey - left_to_right.grey) <= 40,
                     qPrintable(QStringLiteral("right to left, the text: %1 pixels of ink of grey %2, left to "
                                               "right %3 of grey %4")
                                    .arg(right_to_left.pixels)
                                    .arg(right_to_left.grey)
                                    .arg(left_to_right.pixels)
                                    .arg(left_to_right.grey)));
        }
        bar.setStyle(windows.get());
        stock.setStyle(windows.get());
        compare(37.0, "another style, drawn whole");
        bar.setStyle(nullptr);
        stock.setStyle(nullptr);
        bar.setLayoutDirection(Qt::LeftToRight);
        stock.setLayoutDirection(Qt::LeftToRight);
        compare(37.0, "the style again");
    }

    void a_download_repaints_the_bar_only_where_it_shows()
    {
        window->update_progress(0.0, QStringLiteral("Downloading repo..."));
        QTest::qWait(50);  // let the first paint happen
        PaintCounter bar(window->progress);
        // As a download of 64 MiB with a length makes them: one update for every 8 KiB.
        constexpr int updates = 8192;
        // Ends at exactly 0.8 when i reaches 8192. Each step is about a hundredth of a percent,
        // far less than a pixel on a bar 400 wide.
        for (int i = 1; i <= updates; ++i)
            window->update_progress(0.8 * i / updates, QStringLiteral("Downloading repo..."));
        QCOMPARE(window->progress->value(), 80);
        // Once for each whole percent, and in between only where the fill
        // moved by the style's chunk width: far fewer than the updates.
        QStyleOptionProgressBar option;
        option.initFrom(window->progress);
        // A style may report a width of 0, which would be divided by below.
        const int chunk = std::max(1, window->progress->style()->pixelMetric(QStyle::PM_ProgressBarChunkWidth, &option,
                                                                             window->progress));
        // One paint for each of 80 percents plus one for each chunk in the filled 80% of the bar:
        // at width 400 and a chunk of 9, 80 + 320 / 9 = 115.
        const int most = 80 + window->progress->width() * 8 / 10 / chunk;
        QVERIFY2(bar.paints >= 80 && bar.paints <= most,
                 qPrintable(QStringLiteral("%1 paints, not 80 to %2").arg(bar.paints).arg(most)));
    }

    void a_download_s_small_repaints_add_up_to_the_whole_bar()
    {
        // A step of a download repaints only the columns it changed. Each
        // time the percent moves, the screen must hold what the bar and the
        // widgets beneath it paint when the whole bar is repainted.
        QScreen* screen = window->screen();
        // Reads the screen rather than calling grab(), which would paint the whole bar afresh and
        // so hide anything a partial repaint had left stale.
        const auto on_screen = [&] {
            const QRect at(window->progress->mapTo(window.get(), QPoint(0, 0)), window->progress->size());
            return pixels(screen->grabWindow(window->winId(), at.x(), at.y(), at.width(), at.height()));
        };
        // The picture is taken first, then repaint() draws the whole bar at once, then the screen
        // is read again. Each call leaves the bar freshly drawn, so the next one tests only the
        // steps since.
        const auto as_if_repainted_whole = [&] {
            const QImage stepped = on_screen();
            window->progress->repaint();
            return stepped == on_screen();
        };
        const auto at = [&] { return QStringLiteral("at %1%").arg(window->progress->value()); };
        window->update_progress(0.0, QStringLiteral("Downloading repo..."));
        QTest::qWait(50);
        PaintCounter bar(window->progress);
        constexpr int updates = 4096;
        for (int i = 1; i <= updates; ++i) {
            const int before = window->progress->value();
            window->update_progress(0.8 * i / updates, QStringLiteral("Downloading repo..."));
            // About 51 updates fall within each percent (4096 / 80), and any stale column they
            // left is still on screen at this point. The full repaints made by the check do not
            // add to `partial`.
            if (window->progress->value() != before)
                QVERIFY2(as_if_repainted_whole(), qPrintable(at()));
        }
        // Each of the 80 steps painted only what it changed.
        QVERIFY2(bar.partial >= 80, qPrintable(QStringLiteral("%1 partial paints").arg(bar.partial)));
        // The ends of the range: the full bar, then the empty one.
        for (const double end : {1.0, 0.0}) {
            window->update_progress(end, QStringLiteral("Done!"));
            QVERIFY2(as_if_repainted_whole(), qPrintable(at()));
        }
    }

    void update_progress_paints_before_returning()
    {
        QTest::qWait(50);  // let the first paint happen
        PaintCounter bar(window->progress);
        PaintCounter label(window->progress_label);
        window->update_progress(0.42, QStringLiteral("Downloading something..."));
        // No event loop ran in between: the paint came from update_progress.
        QVERIFY(bar.paints > 0);
        QVERIFY(label.paints > 0);
        // The text alone, the bar as it was: a second download's first update
        // can find the bar where it would put it.
        label.paints = 0;
        // The fraction is the same as before, so only the label is checked; the bar has nothing
        // new to show.
        window->update_progress(0.42, QStringLiteral("Downloading another..."));
        QVERIFY(label.paints > 0);
    }

    // A click waiting in the queue must stay there during update_progress(), or a user could set
    // off a second action in the middle of a download.
    void update_progress_processes_no_user_input()
    {
        QPushButton* download = button(page(), QStringLiteral("Download"));
        QSignalSpy clicked(download, &QPushButton::clicked);
        const QPointF centre(download->width() / 2.0, download->height() / 2.0);
        const QPointF global = download->mapToGlobal(centre);
        // Posted, not sent, so that both events wait in the queue, where any event processing
        // inside update_progress() would deliver them. The queue takes ownership of them.
        QCoreApplication::postEvent(download, new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                                                              Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(download, new QMouseEvent(QEvent::MouseButtonRelease, centre, global,
                                                              Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        window->update_progress(0.3, QStringLiteral("busy"));
        QCOMPARE(clicked.count(), 0);
        // The click was real: the event loop delivers it (and the prompt text
        // then brings the warning, answered by the test).
        QTRY_COMPARE(clicked.count(), 1);
        QVERIFY(answers->wait_for_boxes(1));
    }

    void rejected_addresses_warn_and_start_nothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("prompt as built") << QStringLiteral("Enter GitHub repository URL...");
        QTest::newRow("empty") << QString();
        QTest::newRow("white space") << QStringLiteral(" \t ");
        // Shows that surrounding white space and letter case do not matter when the prompt is
        // recognised.
        QTest::newRow("prompt in capitals") << QStringLiteral("  ENTER GITHUB REPOSITORY URL...");
        // Refused although it ends in an address, because the text still begins with the prompt.
        QTest::newRow("typed after the prompt") << QStringLiteral("Enter GitHub repository URL...github.com/a/b");
    }

    void rejected_addresses_warn_and_start_nothing()
    {
        QFETCH(QString, typed);
        window->repo_entry->setText(typed);
        QTest::mouseClick(button(page(), QStringLiteral("Download")), Qt::LeftButton);
        QVERIFY(answers->wait_for_boxes(1));
        const ShownBox box = answers->boxes.front();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("Missing URL"));
        QCOMPARE(box.text, QStringLiteral("Please enter a valid GitHub repository URL."));
        // That nothing was sent can only be seen after a wait, which gives a download started by
        // mistake time to reach the server.
        QTest::qWait(200);
        QCOMPARE(server->requests_to("github.com").size(), std::size_t{0});
        QCOMPARE(window->progress_label->text(), QStringLiteral("Ready"));
        // The entry keeps what was typed, white space included.
        QCOMPARE(window->repo_entry->text(), typed);
    }

    void a_box_keeps_input_out_of_the_window_until_it_is_closed()
    {
        QPushButton* download = button(page(), QStringLiteral("Download"));
        QPushButton* choose = button(page(), QStringLiteral("Select Download Folder"));
        auto* notebook = window->findChild<QTabWidget*>();
        bool disabled_meanwhile = false;
        // Runs while the box is open, from its own event loop.
        answers->keep_open = [&](const ShownBox&) {
            // Read while the box is open, since the notebook is enabled again by the time the test
            // can look.
            disabled_meanwhile = !notebook->isEnabled();
            // Neither a click, nor typing, nor turning the page reaches the window.
            QTest::mouseClick(choose, Qt::LeftButton);
            QTest::keyClicks(window->repo_entry, QStringLiteral("typed"));
            QTest::keyClick(window.get(), Qt::Key_PageDown, Qt::ControlModifier);
            return false;
        };
        // Gives the focus a known place: disabling the notebook takes it from the button, and it
        // has to be back there once the box is closed.
        download->setFocus();
        QTest::mouseClick(download, Qt::LeftButton);
        QVERIFY(answers->wait_for_boxes(1));
        QCOMPARE(answers->boxes.front().title, QStringLiteral("Missing URL"));
        QVERIFY(disabled_meanwhile);
        QCOMPARE(answers->folder_dialogs, 0);
        QCOMPARE(window->repo_entry->text(), QStringLiteral("Enter GitHub repository URL..."));
        QCOMPARE(notebook->currentIndex(), 0);

        // The callback refers to local variables of this test, while `answers` lives on until
        // cleanup().
        answers->keep_open = {};
        QVERIFY(notebook->isEnabled());
        // The keyboard goes on from where it was.
        QCOMPARE(window->focusWidget(), download);
        // The same click as during the box now opens the folder dialog, which shows that the
        // earlier count of 0 came from the box and not from a click that never works.
        QTest::mouseClick(choose, Qt::LeftButton);
        QTRY_COMPARE(answers->folder_dialogs, 1);
    }

    void enter_in_the_entry_does_nothing()
    {
        // An address that would be accepted, so a download started by the key would show up as a
        // request or a changed status.
        window->repo_entry->setText(QStringLiteral("https://github.com/a/b"));
        window->repo_entry->setFocus();
        QTest::keyClick(window->repo_entry, Qt::Key_Return);
        // Qt has two codes: Key_Return for the main key and Key_Enter for the one on the keypad.
        QTest::keyClick(window->repo_entry, Qt::Key_Enter);
        QTest::qWait(300);
        QCOMPARE(server->requests_to("github.com").size(), std::size_t{0});
        QVERIFY(answers->boxes.empty());
        QCOMPARE(window->progress_label->text(), QStringLiteral("Ready"));
    }

    void select_folder_sets_the_path_or_changes_nothing()
    {
        QTemporaryDir chosen;
        const QString start = QFile::decodeName(window->install_path);
        QPushButton* choose = button(page(), QStringLiteral("Select Download Folder"));

        // Queued before the click, so the answer is there when the dialog opens.
        answers->folder_answers.push_back(std::nullopt);  // cancel
        QTest::mouseClick(choose, Qt::LeftButton);
        QTRY_COMPARE(answers->folder_dialogs, 1);
        QCOMPARE(QFile::decodeName(window->install_path), start);
        QCOMPARE(window->folder_label->text(), QStringLiteral("Download Path: ") + start);

        answers->folder_answers.push_back(chosen.path());
        QTest::mouseClick(choose, Qt::LeftButton);
        // install_path holds the encoded bytes of a file name, so the expected QString is encoded
        // before comparing.
        QTRY_COMPARE(window->install_path, QFile::encodeName(chosen.path()));
        // The label's wording changes with the first choice, from "Download Path: " to "Install
        // Path: "; cancelling above left it alone.
        QCOMPARE(window->folder_label->text(), QStringLiteral("Install Path: ") + chosen.path());

        // The same folder again still sets the label.
        window->folder_label->setText(QString());
        answers->folder_answers.push_back(chosen.path());
        QTest::mouseClick(choose, Qt::LeftButton);
        QTRY_COMPARE(window->folder_label->text(), QStringLiteral("Install Path: ") + chosen.path());
        // One dialog cancelled and two answered with the same folder.
        QCOMPARE(answers->folder_dialogs, 3);
    }

    void outside_text_is_never_markup()
    {
        const QString html = QStringLiteral("<b>bold</b> &amp; <img src=x>");
        window->update_progress(0.1, html);
        QCOMPARE(window->progress_label->text(), html);
        // The check that counts: text() returns the same string under any format, but only plain
        // text shows the tags and the entity as they stand.
        QCOMPARE(window->progress_label->textFormat(), Qt::PlainText);
    }
};

// Sets up a QApplication, which widgets need. The .moc file is included below because the Q_OBJECT
// class is declared in a source file, not a header.
QTEST_MAIN(WindowTest)
#include "test_window.moc"
