// File downloads on the real engine, in both builds of the tabbed control: each is told
// as an event of the tab whose page led to it, whichever tab is selected.
#include "dialoganswer.h"
#include "loopbackserver.h"
#include "testmain.h"
#include "wbcontrol.h"
#include "webenginebrowser.h"
#include "webwait.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

class FileDownloadsEngineTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir folder;
    LoopbackServer server;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        server.servePage(QStringLiteral("/page"), QStringLiteral("网页"));
        server.serve(QStringLiteral("/report"), "report body", "application/octet-stream",
                     {"Content-Disposition: attachment; filename=\"report.txt\""});
    }

    void toldByTheTabThatLedToIt()
    {
        WBControl control(std::make_unique<WebEngineBrowserFactory>(server.url("/page")));
        control.setGeometryTwips(0, 0, 12000, 9000);
        control.show();
        QVERIFY(WebWait::forLoad(control.browser(0)));
#ifdef TABBROWSER_LUMBRA
        control.NewWindow(server.url(QStringLiteral("/page")).toString());
#else
        control.NewWindow(server.url(QStringLiteral("/page")).toString(), false);
#endif
        QVERIFY(WebWait::forLoad(control.browser(1)));
        QCOMPARE(control.CurTab(), 1);

        const QString path = QDir(folder.path()).filePath(QStringLiteral("saved.txt"));
        DialogAnswers answers;
        answers.add([path](QDialog *dialog) { DialogAnswers::choose(dialog, path); });
        QSignalSpy told(&control, &WBControl::FileDownload);
        control.browser(0)->Navigate(server.url(QStringLiteral("/report")).toString());
        // The progress may reach 100 before the file has its own name: the end is told apart.
        QTRY_VERIFY_WITH_TIMEOUT(
            !told.isEmpty() && told.last().at(1).toString().startsWith(QStringLiteral("下载完成")),
            WebWait::DefaultTimeout);

        // As it starts, the size may not be known yet.
        QCOMPARE(told.first().mid(0, 2),
                 (QVariantList{qint16(0), QStringLiteral("正在下载: saved.txt")}));
        QVERIFY(told.first().at(2).toInt() <= 0);
        QCOMPARE(told.last(),
                 (QVariantList{qint16(0), QStringLiteral("下载完成: ") + path, qint32(100)}));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("report body"));
        QCOMPARE(control.RunningDownloads(), 0);
    }
};

QUILLET_TEST_MAIN(FileDownloadsEngineTest)
#include "tst_filedownloads_engine.moc"
