/*
 * Checks two value types: extract::Text, which holds a byte string, and extract::EntryTime, which
 * holds a timespec or nothing. Each data row is put in, then read back through every conversion
 * the test uses, and for text also after copies and moves.
 */
#include "archive/entry.h"

#include <QTest>

#include <string>
#include <utility>

// Lets std::string be used as a test data column, which stores its values by meta type.
Q_DECLARE_METATYPE(std::string)

class EntryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A name or target is held byte for byte, whatever is done with it.
    void text_keeps_its_bytes_data()
    {
        QTest::addColumn<std::string>("bytes");
        QTest::newRow("empty") << std::string();
        QTest::newRow("one byte") << std::string("a");
        // The explicit length is needed: without it the string would end at the NUL and hold only
        // "a".
        QTest::newRow("a NUL inside") << std::string("a\0b/c", 5);
        // A ZIP record stores the name length in 16 bits, so 65535 bytes at most. Allowing three
        // bytes for each after decoding gives 196605.
        QTest::newRow("the longest name a record holds, decoded") << std::string(3 * 65535, 'x');
    }
    void text_keeps_its_bytes()
    {
        QFETCH(std::string, bytes);
        extract::Text text(bytes);
        QCOMPARE(text.view(), std::string_view(bytes));
        QCOMPARE(text.size(), bytes.size());
        QCOMPARE(text.empty(), bytes.empty());
        QCOMPARE(static_cast<std::string>(text), bytes);

        const extract::Text copy = text;
        QCOMPARE(copy.view(), std::string_view(bytes));
        extract::Text assigned("other");
        assigned = copy;
        QCOMPARE(assigned.view(), std::string_view(bytes));
        // Assigning an object to itself must not free the bytes it is about to copy.
        assigned = assigned;
        QCOMPARE(assigned.view(), std::string_view(bytes));

        extract::Text moved = std::move(text);
        QCOMPARE(moved.view(), std::string_view(bytes));
        // Stricter than std::string, which leaves a moved-from value unspecified: here it must be
        // empty, and usable again as a target.
        QVERIFY(text.empty());
        text = std::move(moved);
        QCOMPARE(text.view(), std::string_view(bytes));
    }

    // A time is read back as it was set, or not at all.
    void time_is_kept_whole_data()
    {
        QTest::addColumn<qint64>("sec");
        QTest::addColumn<qint64>("nsec");
        QTest::newRow("the epoch") << qint64{0} << qint64{0};
        // A value of -1 is a real time, one second before 1970, and must not be mistaken for "not
        // set".
        QTest::newRow("before the epoch") << qint64{-1} << qint64{0};
        // Above 2147483647, so it would not survive a signed 32-bit field.
        QTest::newRow("past 2038") << qint64{4102444800} << qint64{0};
        QTest::newRow("the last nanosecond of a second") << qint64{1700000000} << qint64{999999999};
    }
    void time_is_kept_whole()
    {
        QFETCH(qint64, sec);
        QFETCH(qint64, nsec);
        const extract::EntryTime time(timespec{static_cast<std::time_t>(sec), static_cast<long>(nsec)});
        QVERIFY(time.has_value());
        QCOMPARE(static_cast<qint64>(time->tv_sec), sec);
        QCOMPARE(static_cast<qint64>(time->tv_nsec), nsec);
        const std::optional<timespec> as_optional = time;
        QVERIFY(as_optional.has_value());
        QCOMPARE(static_cast<qint64>(as_optional->tv_sec), sec);
        QCOMPARE(static_cast<qint64>(as_optional->tv_nsec), nsec);
    }

    void unset_time_stays_unset()
    {
        // Default construction and std::nullopt must both give the unset state, and converting it
        // must not turn it into time zero.
        const extract::EntryTime unset;
        QVERIFY(!unset.has_value());
        QVERIFY(!static_cast<std::optional<timespec>>(unset).has_value());
        const extract::EntryTime none(std::nullopt);
        QVERIFY(!none);
    }
};

QTEST_APPLESS_MAIN(EntryTest)
#include "test_entry.moc"
