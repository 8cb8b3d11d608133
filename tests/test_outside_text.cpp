// Text from outside as boxes and labels show it, and a box's size whatever
// its text holds.
#include "app/message_text.h"
#include "app/outside_text.h"
#include "app/widgets.h"
#include "tests/support/gui.h"

#include <QApplication>
#include <QTest>

using namespace test_support;

namespace {

// No length is passed, so fromUtf16() reads up to the terminating NUL. A text with a NUL inside
// would end early here, which is why the "NUL and DEL" row is put together from a QChar(0)
// instead.
QString u(const char16_t* text)
{
    return QString::fromUtf16(text);
}

}  // namespace

// Goes from the inside out: first the function that escapes and cuts one text, then the message
// built from several pieces, last the box on the screen, which may have to cut once more.
class OutsideTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with the slot of the same name without "_data" and runs that once for
    // each row. The limit counts UTF-16 units of the escaped text, and the ellipsis comes on top
    // of it.
    void shown_escaped_and_cut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("middle");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << u(u"abc") << 10 << false << u(u"abc");
        QTest::newRow("line breaks and tabs") << u(u"a\nb\r\nc\td") << 20 << false << u(u"a\\nb\\r\\nc\\td");
        QTest::newRow("separators and NEL") << u(u"a\u2028b\u2029c\u0085d") << 40 << false
                                            << u(u"a\\u2028b\\u2029c\\u0085d");
        QTest::newRow("bidi controls") << u(u"\u202e\u2066x\u2069\u200e\u061c") << 60 << false
                                       << u(u"\\u202e\\u2066x\\u2069\\u200e\\u061c");
        QTest::newRow("zero-width characters") << u(u"a\u200b\u200d\ufeffb") << 40 << false
                                               << u(u"a\\u200b\\u200d\\ufeffb");
        QTest::newRow("NUL and DEL") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b\x7f")) << 40 << false
                                     << u(u"a\\u0000b\\u007f");
        QTest::newRow("a format character beyond the BMP") << u(u"x\U000E0041") << 40 << false << u(u"x\\U000e0041");
        QTest::newRow("a lone surrogate") << QString(QChar(0xd800)) + QLatin1Char('z') << 40 << false
                                          << u(u"\\ud800z");
        QTest::newRow("kept: emoji, Hebrew, no-break space") << u(u"\U0001F600 \u05e2\u05d1 a\u00a0b") << 40 << false
                                                             << u(u"\U0001F600 \u05e2\u05d1 a\u00a0b");
        QTest::newRow("at the limit") << QString(10, QLatin1Char('a')) << 10 << false << QString(10, QLatin1Char('a'));
        QTest::newRow("one over") << QString(11, QLatin1Char('a')) << 10 << false
                                  << QString(10, QLatin1Char('a')) + QChar(0x2026);
        // Nine letters and the two characters of the escape make 11, one over the limit, so the
        // escape goes as a whole and nine letters stay.
        QTest::newRow("an escape not split") << u(u"abcdefghi\n") << 10 << false << u(u"abcdefghi\u2026");
        QTest::newRow("a pair not split") << u(u"abcdefghi\U0001F600") << 10 << false << u(u"abcdefghi\u2026");
        QTest::newRow("escapes count toward the limit") << QString(20, QLatin1Char('\n')) << 10 << false
                                                        << QStringLiteral("\\n").repeated(5) + QChar(0x2026);
        QTest::newRow("the middle cut, both ends kept")
            << QStringLiteral("head-") + QString(100, QLatin1Char('x')) + QStringLiteral("-tail") << 20 << true
            << QStringLiteral("head-xxxxx") + QChar(0x2026) + QStringLiteral("xxxxx-tail");
        // Two escapes at each end take 8 of the 9 characters. The ninth could hold just half an
        // escape, so it stays unused.
        QTest::newRow("the middle cut, escapes whole")
            << QString(30, QLatin1Char('\n')) << 9 << true
            << QStringLiteral("\\n\\n") + QChar(0x2026) + QStringLiteral("\\n\\n");
        QTest::newRow("megabytes") << QString(5 << 20, QLatin1Char('n')) << 10 << true
                                   << QStringLiteral("nnnnn") + QChar(0x2026) + QStringLiteral("nnnnn");
    }

    void shown_escaped_and_cut()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(bool, middle);
        QFETCH(QString, shown);
        QCOMPARE(shown_outside(text, limit, middle ? Cut::middle : Cut::end), shown);
        // The size is worked out apart from the escaped text, so every row also checks that the
        // two agree.
        QCOMPARE(escaped_size(text), escaped_outside(text).size());
    }

    // Our words as they are, theirs escaped and cut; the details hold it all.
    void a_message_of_pieces()
    {
        MessageText text(u(u"Failed:\n"));
        // The limit applies to the escaped piece: x, the escape and y take 4 of the 10, which
        // leaves room for 6 of the 300 z. The line break in own() stays a real one.
        text.outside(u(u"x\ny") + QString(300, QLatin1Char('z')), 10).own(u(u"\nDone."));
        QCOMPARE(text.text(), u(u"Failed:\nx\\nyzzzzzz\u2026\nDone."));
        QVERIFY(text.cut());
        QCOMPARE(text.details(), u(u"Failed:\nx\\ny") + QString(300, QLatin1Char('z')) + u(u"\nDone."));
        text.detail(MessageText(u(u"renamed: ")).outside(u(u"a\u202eb")));
        QVERIFY(text.details().endsWith(u(u"\n\nrenamed: a\\u202eb")));

        const MessageText whole = MessageText(u(u"Saved ")).outside(u(u"a\tb"));
        QCOMPARE(whole.text(), u(u"Saved a\\tb"));
        QVERIFY(!whole.cut());
        // Nothing was cut and no detail() was added, so there is nothing the text doesn't already
        // say, and the details stay empty.
        QCOMPARE(whole.details(), QString());
    }

    // Limits made for a large screen may not fit a small one (this
    // platform's is 800x600): the box cuts further rather than grow past it.
    void a_box_never_taller_than_its_screen()
    {
        DialogAnswerer answers;
        // 20000 times 5 characters is 100000, exactly the limit passed below. That limit cuts
        // nothing, so the ellipsis looked for later comes from fitting the box to the screen.
        const QString words = QStringLiteral("word ").repeated(20000);
        show_message(nullptr, QMessageBox::Critical, QStringLiteral("Error"),
                     MessageText(QStringLiteral("Failed:\n")).outside(words, 100000, Cut::middle));
        QVERIFY(answers.wait_for_boxes(1));
        const ShownBox box = answers.boxes.front();
        QVERIFY2(box.frame.height() <= box.screen_space.height(),
                 qPrintable(QStringLiteral("%1 high on %2").arg(box.frame.height()).arg(box.screen_space.height())));
        QVERIFY(box.text.startsWith(QStringLiteral("Failed:\nword word")));
        QVERIFY(box.text.contains(QChar(0x2026)));
        QCOMPARE(box.details, QStringLiteral("Failed:\n") + words);
    }
};

QTEST_MAIN(OutsideTextTest)
#include "test_outside_text.moc"
