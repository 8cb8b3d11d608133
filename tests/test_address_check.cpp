/*
 * Checks what checked_address() makes of the text in an address field: a refusal, or the address
 * with the white space around it cut off. Each row of the data function gives typed text, whether
 * it is accepted and the expected address, and the test runs once per row. Text that is blank or
 * starts like the built-in prompt is refused; nothing checks that the rest looks like an address.
 */
#include "url_tab/address_check.h"

#include <QTest>

class AddressCheckTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void checks_address_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("address");

        const QString prompt = QString::fromUtf16(ADDRESS_PROMPT);
        QTest::newRow("prompt as built") << prompt << false << "";
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("spaces and tabs") << " \t  \t" << false << "";
        QTest::newRow("line breaks and no-break spaces") << QString::fromUtf8("\n\u00a0\r\u2003\u3000") << false << "";
        QTest::newRow("prompt after white space") << QStringLiteral("   ") + prompt << false << "";
        QTest::newRow("prompt in capitals") << prompt.toUpper() << false << "";
        QTest::newRow("prompt in mixed case") << "eNtEr GiThUb whatever" << false << "";
        QTest::newRow("text typed after the prompt")
            << prompt + QStringLiteral("https://github.com/a/b") << false << "";
        // "enter github" is 12 characters long, so the x after it changes nothing. The next row
        // stops at 11 and is taken as an ordinary address.
        QTest::newRow("first twelve characters suffice") << "enter githubx" << false << "";
        QTest::newRow("eleven are not enough") << "enter githu" << true << "enter githu";
        QTest::newRow("prompt words later on") << "x enter github" << true << "x enter github";
        QTest::newRow("plain address") << "https://github.com/a/b" << true << "https://github.com/a/b";
        QTest::newRow("white space around")
            << QString::fromUtf8(" \t\u00a0https://github.com/A/B \n\u2029") << true << "https://github.com/A/B";
        QTest::newRow("white space inside stays") << "  a  b  " << true << "a  b";
        QTest::newRow("anything non-empty") << "not an address" << true << "not an address";
    }

    void checks_address()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, address);
        const auto result = checked_address(typed);
        // QCOMPARE returns on a mismatch, so the dereference below is reached only when there is a
        // value.
        QCOMPARE(result.has_value(), accepted);
        if (accepted)
            QCOMPARE(*result, address);
    }
};

QTEST_APPLESS_MAIN(AddressCheckTest)
#include "test_address_check.moc"
