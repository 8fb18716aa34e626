// The names downloads are saved under: a server's suggestion made a plain file name
// that fits the file system.
#include "downloadname.h"

#include <QTest>

// A table-driven test of a plain function, so no application object is needed and
// QTEST_APPLESS_MAIN is used.
class DownloadNameTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row keeps only the last path part, after any / or \, with dots and spaces at its ends
    // trimmed. For example, "../../.bashrc" keeps ".bashrc", and dropping the leading dot leaves
    // "bashrc"; nothing left gives the default name.
    void safe_data()
    {
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << QStringLiteral("report.pdf") << QStringLiteral("report.pdf");
        QTest::newRow("Chinese") << QStringLiteral("年度报告.docx")
                                 << QStringLiteral("年度报告.docx");
        QTest::newRow("up two folders to a hidden file")
            << QStringLiteral("../../.bashrc") << QStringLiteral("bashrc");
        QTest::newRow("backslashes")
            << QStringLiteral("..\\..\\Windows\\evil.exe") << QStringLiteral("evil.exe");
        QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << QStringLiteral("passwd");
        // The last part after the slash is empty, so the default name is used.
        QTest::newRow("a folder only") << QStringLiteral("files/") << QStringLiteral("下载");
        QTest::newRow("empty") << QString() << QStringLiteral("下载");
        QTest::newRow("dot") << QStringLiteral(".") << QStringLiteral("下载");
        QTest::newRow("dot dot") << QStringLiteral("..") << QStringLiteral("下载");
        QTest::newRow("spaces and dots around")
            << QStringLiteral("  name.txt . ") << QStringLiteral("name.txt");
        // Control characters are dropped, not replaced: "line\nbreak\t\x01.txt" becomes
        // "linebreak.txt".
        QTest::newRow("control characters")
            << QStringLiteral("line\nbreak\t\x01.txt") << QStringLiteral("linebreak.txt");
        // U+202E is removed, so the name reads with its real ending, .exe.
        QTest::newRow("right-to-left override hiding .exe")
            << QStringLiteral("photo\u202Egpj.exe") << QStringLiteral("photogpj.exe");
        QTest::newRow("isolate and marks")
            << QStringLiteral("\u2067a\u200Fb\u2069.txt") << QStringLiteral("ab.txt");
        // Dropping the control characters leaves "../../x", whose last part is "x".
        QTest::newRow("a slash hidden by control characters")
            << QStringLiteral("..\x01/\x02..\x03/x") << QStringLiteral("x");
    }

    void safe()
    {
        QFETCH(QString, suggested);
        QFETCH(QString, safe);
        QCOMPARE(DownloadName::safe(suggested), safe);
    }

    // Cut to 255 bytes of UTF-8 on a whole character, the extension kept.
    void longNamesFit_data()
    {
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("safe");
        // 251 letters plus ".zip" is 255 bytes, the most a name may have.
        QTest::newRow("10,000 letters") << QString(10000, QLatin1Char('a')) + QStringLiteral(".zip")
                                        << QString(251, QLatin1Char('a')) + QStringLiteral(".zip");
        // 83 characters of three bytes each is 249, plus 4 for ".txt" is 253; an 84th would make
        // 256.
        QTest::newRow("Chinese, three bytes each")
            << QString(10000, QChar(0x4E2D)) + QStringLiteral(".txt")
            << QString(83, QChar(0x4E2D)) + QStringLiteral(".txt");
        // 63 emoji of four bytes each is 252; a 64th would make 256, and a surrogate pair is never
        // split.
        QTest::newRow("emoji, surrogate pairs of four bytes")
            << QStringLiteral("😀").repeated(10000) << QStringLiteral("😀").repeated(63);
        // A 300-character ending is not kept as an extension; the name is cut from its end to 2 +
        // 253 = 255 bytes.
        QTest::newRow("an extension too long to be one")
            << QStringLiteral("a.") + QString(300, QLatin1Char('x'))
            << QStringLiteral("a.") + QString(253, QLatin1Char('x'));
        // A name already at the limit comes back unchanged.
        QTest::newRow("exactly 255 bytes")
            << QString(251, QLatin1Char('b')) + QStringLiteral(".bin")
            << QString(251, QLatin1Char('b')) + QStringLiteral(".bin");
    }

    void longNamesFit()
    {
        QFETCH(QString, suggested);
        QFETCH(QString, safe);
        const QString name = DownloadName::safe(suggested);
        QCOMPARE(name, safe);
        // Besides the expected string, the result itself must fit in MaxBytes.
        QVERIFY(name.toUtf8().size() <= DownloadName::MaxBytes);
    }

    void partial_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("attempt");
        QTest::addColumn<QString>("partial");
        // Attempt 0 adds only ".part"; attempt n adds ".n.part", so the third attempt, n = 2,
        // gives "a.zip.2.part".
        QTest::newRow("first") << QStringLiteral("a.zip") << 0 << QStringLiteral("a.zip.part");
        QTest::newRow("third") << QStringLiteral("a.zip") << 2 << QStringLiteral("a.zip.2.part");
        // Room is kept for the engine's own suffix: 223 bytes in all.
        QTest::newRow("a full-length name")
            << QString(255, QLatin1Char('c')) << 0 << QString(218, QLatin1Char('c')) + ".part";
        // 71 characters × 3 = 213 bytes plus ".12.part" (8) is 221; a 72nd character would make
        // 224, past 223.
        QTest::newRow("full-length Chinese, not split")
            << QString(85, QChar(0x4E2D)) << 12 << QString(71, QChar(0x4E2D)) + ".12.part";
    }

    void partial()
    {
        QFETCH(QString, name);
        QFETCH(int, attempt);
        QFETCH(QString, partial);
        QCOMPARE(DownloadName::partial(name, attempt), partial);
        // The expected partial name is held to the limit left once the engine's suffix room is
        // taken off.
        QVERIFY(partial.toUtf8().size() <= DownloadName::MaxBytes - DownloadName::EngineSuffixRoom);
    }
};

QTEST_APPLESS_MAIN(DownloadNameTest)
#include "tst_downloadname.moc"
