// Captions as a screen reader reads them: without their access keys.
#include "accessibleelement.h"

#include <QTest>

// spokenCaption drops an access key written as (&X) in ASCII or full-width brackets, together with
// a space before it. It also drops a lone & before a letter and turns && into &. A trailing & and
// brackets without & are kept.
class SpokenCaptionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rules_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("key in brackets") << QStringLiteral("文件(&F)") << QStringLiteral("文件");
        QTest::newRow("key in brackets, then more")
            << QStringLiteral("打开(&O)...") << QStringLiteral("打开...");
        QTest::newRow("key in full-width brackets")
            << QStringLiteral("帮助（&H）") << QStringLiteral("帮助");
        QTest::newRow("space before the key")
            << QStringLiteral("Save (&S)") << QStringLiteral("Save");
        QTest::newRow("key within the word") << QStringLiteral("&Open") << QStringLiteral("Open");
        QTest::newRow("doubled ampersand") << QStringLiteral("A&&B") << QStringLiteral("A&B");
        QTest::newRow("doubled ampersand in brackets")
            << QStringLiteral("A(&&)") << QStringLiteral("A(&)");
        QTest::newRow("trailing ampersand") << QStringLiteral("A&") << QStringLiteral("A&");
        QTest::newRow("brackets without a key")
            << QStringLiteral("输入URL(F)") << QStringLiteral("输入URL(F)");
        // An empty caption stays empty.
        QTest::newRow("no caption") << QString() << QString();
    }

    void rules()
    {
        QFETCH(QString, caption);
        QFETCH(QString, spoken);
        // Every row of rules_data goes through the same single call.
        QCOMPARE(AccessibleElement::spokenCaption(caption), spoken);
    }
};

QTEST_MAIN(SpokenCaptionTest)
#include "tst_spokencaption.moc"
