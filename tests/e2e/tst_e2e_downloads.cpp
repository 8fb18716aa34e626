// Downloads in the running program, driven by real X input: a click on a link to a
// file opens the save dialog, the status bar tells of the download while it runs and
// when it is done, and the file is in the user's Downloads folder; closing the window
// meanwhile asks first.
#include "desktop.h"
#include "loopbackserver.h"
#include "quilletwindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QColor Green(0, 128, 0);
const QByteArray Body(300000, 'z');

} // namespace

class E2EDownloadsTest : public QObject
{
    Q_OBJECT

private:
    LoopbackServer server;
    QTemporaryDir home;

    QString downloads(const QString &name) const
    {
        return QDir(home.filePath(QStringLiteral("Downloads"))).filePath(name);
    }

    // Quillet with its own home folder, showing the page with the link.
    std::unique_ptr<QuilletWindow> startOnLinkPage()
    {
        auto quillet = std::make_unique<QuilletWindow>(
            E2E::programPath("quillet"), static_cast<quint16>(server.url({}).port()),
            QStringList{QStringLiteral("HOME=") + home.path(),
                        QStringLiteral("XDG_CONFIG_HOME=") +
                            home.filePath(QStringLiteral(".config"))});
        if (!quillet->waitUntilDrawn())
            return nullptr;
        E2E::Input::click(quillet->urlBox());
        E2E::Input::key(QStringLiteral("ctrl+a"));
        E2E::Input::type(server.url(QStringLiteral("/files")).toString());
        E2E::Input::key(QStringLiteral("Return"));
        if (!QTest::qWaitFor([&] { return quillet->pageColour(E2E::screenshot()) == Green; },
                             E2E::DefaultTimeout))
            return nullptr;
        return quillet;
    }

    // Clicks the link and saves the file as the dialog proposes it.
    static bool downloadThroughTheDialog(QuilletWindow &quillet)
    {
        E2E::Input::click(quillet.page());
        const E2E::TopLevel dialog =
            E2E::TopLevel::find(QStringLiteral("下载文件"), quillet.process().pid());
        if (!dialog.isValid())
            return false;
        // The name box has the keyboard, the proposed name in it.
        E2E::Input::key(QStringLiteral("Return"));
        return QTest::qWaitFor([&] { return !dialog.isShown(); }, E2E::DefaultTimeout);
    }

    static void verifyCleanExit(QuilletWindow &quillet)
    {
        E2E_TRY_VERIFY(!quillet.process().isRunning());
        QCOMPARE(quillet.process().exitStatus(), std::optional<int>(0));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        server.servePage(QStringLiteral("/files"), QStringLiteral("文件"),
                         QStringLiteral("<style>body { margin: 0 } a { display: block; height: "
                                        "2000px; background: rgb(0, 128, 0) }</style>"
                                        "<a href=\"/e2e.bin\">下载</a>"));
        server.serve(QStringLiteral("/e2e.bin"), Body, "application/octet-stream",
                     {"Content-Disposition: attachment; filename=\"e2e.bin\""});
    }

    void init() { QDir(home.filePath(QStringLiteral("Downloads"))).removeRecursively(); }

    void cleanup()
    {
        E2E::saveScreenshotOnFailure();
        server.cut(QStringLiteral("/e2e.bin"));
    }

    // While the body comes the status bar shows the name and the percentage, and the
    // file has its temporary name; once complete it has its own, and the status bar
    // shows where it is.
    void clickSaveAndSeeItDone()
    {
        server.hold(QStringLiteral("/e2e.bin"), Body.size() / 2);
        auto quillet = startOnLinkPage();
        QVERIFY2(quillet, "Quillet did not show the page with the link");
        QVERIFY2(downloadThroughTheDialog(*quillet), "the save dialog was not there to answer");

        E2E_TRY_VERIFY(
            quillet->showsStatus(E2E::screenshot(), QStringLiteral("正在下载: e2e.bin")));
        E2E_TRY_VERIFY(quillet->showsPercentage(E2E::screenshot(), QStringLiteral("50%")));
        // The engine may add a suffix of its own to the temporary name while it writes.
        const QStringList writing =
            QDir(home.filePath(QStringLiteral("Downloads"))).entryList(QDir::Files);
        QCOMPARE(writing.size(), 1);
        QVERIFY2(writing.first().startsWith(QStringLiteral("e2e.bin.part")),
                 qPrintable(writing.first()));

        server.release(QStringLiteral("/e2e.bin"));
        E2E_TRY_VERIFY(
            quillet->showsStatus(E2E::screenshot(), QStringLiteral("下载完成: ") +
                                                        downloads(QStringLiteral("e2e.bin"))));
        QVERIFY(quillet->showsPercentage(E2E::screenshot(), QStringLiteral("100%")));
        QVERIFY(!quillet->showsStatus(E2E::screenshot(), QStringLiteral("正在下载: e2e.bin")));
        QVERIFY(!quillet->showsPercentage(E2E::screenshot(), QStringLiteral("50%")));
        QFile saved(downloads(QStringLiteral("e2e.bin")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), Body);
        QCOMPARE(QDir(home.filePath(QStringLiteral("Downloads"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("e2e.bin")});

        QVERIFY(quillet->closeWithKeys());
        verifyCleanExit(*quillet);
    }

    // Closing the window while the file downloads asks first; the answer that is the
    // default keeps both, and the download goes on to the end.
    void closingAsksWhileDownloading()
    {
        server.hold(QStringLiteral("/e2e.bin"), 1000);
        auto quillet = startOnLinkPage();
        QVERIFY2(quillet, "Quillet did not show the page with the link");
        QVERIFY2(downloadThroughTheDialog(*quillet), "the save dialog was not there to answer");
        E2E_TRY_VERIFY(
            quillet->showsStatus(E2E::screenshot(), QStringLiteral("正在下载: e2e.bin")));

        QVERIFY(quillet->closeWithKeys());
        const E2E::TopLevel question =
            E2E::TopLevel::find(QStringLiteral("下载文件"), quillet->process().pid());
        QVERIFY2(question.isValid(), "closing did not ask");
        E2E::Input::key(QStringLiteral("Return"));
        E2E_TRY_VERIFY(!question.isShown());
        QVERIFY(quillet->window().isShown());
        QVERIFY(quillet->process().isRunning());

        server.release(QStringLiteral("/e2e.bin"));
        E2E_TRY_VERIFY(
            quillet->showsStatus(E2E::screenshot(), QStringLiteral("下载完成: ") +
                                                        downloads(QStringLiteral("e2e.bin"))));
        QVERIFY(quillet->closeWithKeys());
        verifyCleanExit(*quillet);
        QCOMPARE(QFileInfo(downloads(QStringLiteral("e2e.bin"))).size(), Body.size());
    }
};

QUILLET_E2E_MAIN(E2EDownloadsTest)
#include "tst_e2e_downloads.moc"
