// Which of the program's arguments open as tabs, and as which address.
#include "launchaddresses.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Checks LaunchAddresses::from against a table of argument lists, with one temporary folder
// standing as the working folder for every row.
class LaunchAddressesTest : public QObject
{
    Q_OBJECT

private:
    // The working folder, holding docs/index.html.
    QTemporaryDir folder;

private Q_SLOTS:
    // Creates docs/index.html so that the relative-path row finds a real file. No
    // docs/missing.html is made, so that row finds none.
    void initTestCase()
    {
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("docs")));
        QFile page(folder.filePath(QStringLiteral("docs/index.html")));
        // Opening for writing creates the file, and it stays empty. Only its existence matters,
        // and it is closed when the QFile leaves scope.
        QVERIFY(page.open(QIODevice::WriteOnly));
    }

    // In the addresses expected, {folder} stands for the working folder.
    void from_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("addresses");
        // Turns UTF-8 literals into a QStringList, so rows can be written as plain brace lists and
        // keep non-ASCII text such as the absolute-path row.
        const auto list = [](std::initializer_list<const char *> words) {
            QStringList strings;
            for (const char *word : words)
                strings.append(QString::fromUtf8(word));
            return strings;
        };
        QTest::newRow("none") << QStringList() << QStringList();
        QTest::newRow("web addresses, in order")
            << list({"https://example.org/a?b=1#c", "http://127.0.0.1:8080/"})
            << list({"https://example.org/a?b=1#c", "http://127.0.0.1:8080/"});
        QTest::newRow("a bare host is a web address")
            << list({"example.org"}) << list({"http://example.org"});
        QTest::newRow("an absolute path")
            << list({"/srv/页 面.html"}) << list({"file:///srv/%E9%A1%B5%20%E9%9D%A2.html"});
        QTest::newRow("a relative path, from the working folder")
            << list({"docs/index.html"}) << list({"file://{folder}/docs/index.html"});
        // With no file behind it, a relative path is read as host plus path, just as the bare-host
        // row is.
        QTest::newRow("a relative path to no file is a host")
            << list({"docs/missing.html"}) << list({"http://docs/missing.html"});
        QTest::newRow("a file address")
            << list({"file:///tmp/a.html"}) << list({"file:///tmp/a.html"});
        QTest::newRow("script and other schemes are dropped")
            << list({"javascript:alert(1)", "data:text/html,<b>x</b>", "quillet://help/",
                     "ftp://example.org/"})
            << QStringList();
        QTest::newRow("options and blanks are dropped")
            << list({"--no-sandbox", "", "   ", "https://example.org/"})
            << list({"https://example.org/"});
    }

    void from()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, addresses);
        // The temporary folder's path differs on each run, so it is put into the expected
        // addresses only here.
        addresses.replaceInStrings(QStringLiteral("{folder}"), folder.path());
        // The folder path is passed as the working folder. Relative paths therefore resolve
        // against the temporary folder and not the process's own working directory.
        QCOMPARE(LaunchAddresses::from(arguments, folder.path()), addresses);
    }
};

QTEST_GUILESS_MAIN(LaunchAddressesTest)
#include "tst_launchaddresses.moc"
