// Page text made inert: what is dropped, what is isolated, what an address keeps.
#include "inerttext.h"

#include <QTest>

namespace {

// The isolate pair that shown output wraps around text holding right-to-left characters.
const QString Fsi = QStringLiteral("\u2068");
const QString Pdi = QStringLiteral("\u2069");

} // namespace

class InertTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives three results. shown drops controls, directional formatting, marks and line
    // or paragraph separators, and isolates text with right-to-left characters. address
    // percent-encodes those same dropped characters and leaves everything else as it was.
    void rules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("address");
        QTest::newRow("plain Latin and Chinese")
            << QStringLiteral("起始页 Home") << QStringLiteral("起始页 Home")
            << QStringLiteral("起始页 Home");
        QTest::newRow("right-to-left override")
            << QStringLiteral("\u202Elive\u202C.exe") << QStringLiteral("live.exe")
            << QStringLiteral("%E2%80%AElive%E2%80%AC.exe");
        QTest::newRow("embeddings and left-to-right override")
            << QStringLiteral("a\u202Ab\u202Bc\u202Dd\u202C") << QStringLiteral("abcd")
            << QStringLiteral("a%E2%80%AAb%E2%80%ABc%E2%80%ADd%E2%80%AC");
        QTest::newRow("isolates of the page's own")
            << QStringLiteral("\u2066x\u2069\u2067y\u2069\u2068z\u2069") << QStringLiteral("xyz")
            << QStringLiteral("%E2%81%A6x%E2%81%A9%E2%81%A7y%E2%81%A9%E2%81%A8z%E2%81%A9");
        QTest::newRow("marks") << QStringLiteral("\u200Fabc\u200E\u061C") << QStringLiteral("abc")
                               << QStringLiteral("%E2%80%8Fabc%E2%80%8E%D8%9C");
        QTest::newRow("newline, tab, carriage return, escape")
            << QStringLiteral("一\n二\t三\r\x1b四") << QStringLiteral("一二三四")
            << QStringLiteral("一%0A二%09三%0D%1B四");
        // Built with an explicit length of 11 because the text holds U+0000.
        QTest::newRow("NUL-like controls and DEL, C1 controls")
            << QString::fromUtf16(u"a\u0000b\u0001c\u007fd\u0085e\u009bf", 11)
            << QStringLiteral("abcdef") << QStringLiteral("a%00b%01c%7Fd%C2%85e%C2%9Bf");
        QTest::newRow("line and paragraph separators")
            << QStringLiteral("a\u2028b\u2029c") << QStringLiteral("abc")
            << QStringLiteral("a%E2%80%A8b%E2%80%A9c");
        QTest::newRow("Hebrew is isolated")
            << QStringLiteral("שלום") << Fsi + QStringLiteral("שלום") + Pdi
            << QStringLiteral("שלום");
        // The override is dropped first, and the Arabic that is left is then isolated.
        QTest::newRow("Arabic after an override is isolated without it")
            << QStringLiteral("\u202Eمرحبا abc") << Fsi + QStringLiteral("مرحبا abc") + Pdi
            << QStringLiteral("%E2%80%AEمرحبا abc");
        QTest::newRow("Arabic-Indic digits are isolated")
            << QStringLiteral("١٢٣") << Fsi + QStringLiteral("١٢٣") + Pdi << QStringLiteral("١٢٣");
        // A character outside the BMP is stored as a surrogate pair, and it must still count as
        // right-to-left.
        QTest::newRow("right-to-left outside the BMP is isolated")
            << QStringLiteral("x\U0001E900") << Fsi + QStringLiteral("x\U0001E900") + Pdi
            << QStringLiteral("x\U0001E900");
        // The zero-width joiner inside the emoji is kept, unlike the marks row.
        QTest::newRow("other scripts and emoji with joiners stay")
            << QStringLiteral("👩\u200D💻 ё") << QStringLiteral("👩\u200D💻 ё")
            << QStringLiteral("👩\u200D💻 ё");
        // The '%' is not encoded again, so text that is already percent-encoded passes unchanged.
        QTest::newRow("percent signs of an address stay")
            << QStringLiteral("http://a.cn/%E2%80%AE") << QStringLiteral("http://a.cn/%E2%80%AE")
            << QStringLiteral("http://a.cn/%E2%80%AE");
        QTest::newRow("empty") << QString() << QString() << QString();
    }

    // shown must equal isolated applied to plain, so the two steps run in that order: drop first,
    // then isolate.
    void rules()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QString, address);
        QCOMPARE(InertText::shown(text), shown);
        QCOMPARE(InertText::isolated(InertText::plain(text)), shown);
        QCOMPARE(InertText::address(text), address);
        // Percent-decoding gives the page's address back.
        QCOMPARE(QString::fromUtf8(QByteArray::fromPercentEncoding(address.toUtf8())),
                 QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8())));
    }
};

// Runs without an application object, because these checks only transform strings.
QTEST_APPLESS_MAIN(InertTextTest)
#include "tst_inerttext.moc"
