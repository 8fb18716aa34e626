// Pages that update their title far more often than anyone can read it, on the real
// engine: the window stays usable and ends up showing what the page last said.
#include "builtinpages.h"
#include "form1.h"
#include "loopbackserver.h"
#include "testmain.h"
#include "urledit.h"
#include "wbcontrol.h"
#include "webenginebrowser.h"
#include "webwait.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QUrlQuery>

namespace {

// Changes its title a thousand times a second for `ms` milliseconds (5000 unless the
// query says otherwise), catching up on every tick of a 1 ms interval. It asks for
// /storm-started when it begins and, when it stops by itself, titles itself
// "风暴结束 <changes>" and asks for /storm-over?changes=<changes>.
const QString StormPage = QStringLiteral(R"(<script>
const length = Number(new URLSearchParams(location.search).get('ms') || 5000);
let start = 0, changes = 0, timer = 0;
function storm() {
    const elapsed = performance.now() - start;
    if (elapsed >= length) {
        clearInterval(timer);
        document.title = '风暴结束 ' + changes;
        fetch('/storm-over?changes=' + changes);
        return;
    }
    while (changes < elapsed)
        document.title = '标题 ' + ++changes;
}
fetch('/storm-started').then(() => {
    start = performance.now();
    timer = setInterval(storm, 1);
});
</script>)");

// Renames itself 200 times as its loading ends (in its load event, which the engine
// reports the end of loading right after), and last "加载完成".
const QString RenamingPage =
    QStringLiteral("<script>onload = () => {"
                   " for (let i = 1; i <= 200; ++i) document.title = '加载中 ' + i;"
                   " document.title = '加载完成'; };</script>");

const QString StormOver = QStringLiteral("/storm-over");

} // namespace

class PageUpdatesEngineTest : public QObject
{
    Q_OBJECT

private:
    LoopbackServer server;
    std::unique_ptr<Form1> window;
    // Where this test's requests begin in the server's list.
    qsizetype firstRequest = 0;

    WBControl *tabs() const { return window->WBControl1(); }
    QLineEdit *urlBox() const
    {
        return window->URLEdit1()->findChild<QLineEdit *>(QStringLiteral("Text1"));
    }
    QString tabTitle(int slot) const
    {
        return tabs()->findChild<QLabel *>(QStringLiteral("Tstr%1").arg(slot))->text();
    }
    // Where this test first asked for `path`, or -1.
    qsizetype requestIndex(const QString &path) const
    {
        const QStringList &requests = server.requests();
        for (qsizetype i = firstRequest; i < requests.size(); ++i) {
            if (QUrl(requests.at(i)).path() == path)
                return i;
        }
        return -1;
    }
    // Opens the storm page in the selected tab and waits until it has begun.
    void startStorm(const QString &query)
    {
        tabs()->OpenURL(server.url(QStringLiteral("/storm.html") + query).toString());
        QTRY_VERIFY_WITH_TIMEOUT(requestIndex(QStringLiteral("/storm-started")) >= 0, 20000);
    }
    // Clicks into the URL box and types `text` and Enter, as keys to the window.
    void typeIntoUrlBox(const QString &text)
    {
        const QPoint inBox = urlBox()->rect().center();
        QTest::mouseMove(urlBox(), inBox);
        QTest::mouseClick(urlBox(), Qt::LeftButton, {}, inBox);
        QTRY_VERIFY(urlBox()->hasFocus());
        QWindow *keys = window->windowHandle();
        for (const QChar c : text)
            QTest::keyClick(keys, c.toLatin1());
        QTest::keyClick(keys, Qt::Key_Return);
    }

private Q_SLOTS:
    void initTestCase()
    {
        server.serve(QStringLiteral("/storm.html"), StormPage.toUtf8());
        server.serve(QStringLiteral("/storm-started"), "", "text/plain");
        server.serve(StormOver, "", "text/plain");
        server.servePage(QStringLiteral("/typed.html"), QStringLiteral("打出的地址"));
        server.serve(QStringLiteral("/renaming.html"), RenamingPage.toUtf8());
    }

    void init()
    {
        firstRequest = server.requests().size();
        window = std::make_unique<Form1>(std::make_unique<WebEngineBrowserFactory>());
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(WebWait::forLocation(tabs()->browser(0), BuiltInPages::home().toString()));
    }

    void cleanup() { window.reset(); }

    // The user's typing goes out while the page is still renaming itself.
    void typedAddressGoesOutDuringATitleStorm()
    {
        startStorm(QString());
        const QString typed = server.url(QStringLiteral("/typed.html")).toString();
        QElapsedTimer sinceEnter;
        qint64 reached = -1;
        const QObject listening;
        connect(&server, &LoopbackServer::requested, &listening, [&](const QString &target) {
            if (target == QStringLiteral("/typed.html") && reached < 0)
                reached = sinceEnter.elapsed();
        });

        typeIntoUrlBox(typed.mid(int(qstrlen("http://"))));
        sinceEnter.start();

        QTRY_VERIFY_WITH_TIMEOUT(reached >= 0, 180000);
        qInfo("the typed address reached the server %lld ms after Enter", reached);
        const qsizetype over = requestIndex(StormOver);
        QVERIFY2(over < 0 || over > requestIndex(QStringLiteral("/typed.html")),
                 "the storm was over before the typed address went out");
        QVERIFY(WebWait::forLocation(tabs()->browser(0), typed, 60000));
        QTRY_COMPARE(tabTitle(0), QStringLiteral("打出的地址"));
    }

    void tabShowsTheLatestTitleWhenTheStormEnds()
    {
        startStorm(QStringLiteral("?ms=1500"));
        QTRY_VERIFY_WITH_TIMEOUT(requestIndex(StormOver) >= 0, 180000);
        const QString over = server.requests().at(requestIndex(StormOver));
        const QString changes = QUrlQuery(QUrl(over)).queryItemValue(QStringLiteral("changes"));
        QVERIFY(changes.toInt() > 0);
        QTRY_COMPARE(tabTitle(0), QStringLiteral("风暴结束 ") + changes);
        QCOMPARE(urlBox()->text(), tabs()->URL());
    }

    // The title the page last gave itself reaches the host before the load is
    // reported finished.
    void loadEndsAfterTheLastTitle()
    {
        QStringList titles;
        QStringList titlesAtCompletion;
        const QObject listening;
        connect(tabs(), &WBControl::TitleChange, &listening,
                [&](qint16, const QString &text) { titles.append(text); });
        connect(tabs(), &WBControl::DownloadComplete, &listening,
                [&](qint16) { titlesAtCompletion = titles; });
        const QString page = server.url(QStringLiteral("/renaming.html")).toString();
        tabs()->OpenURL(page);
        QVERIFY(WebWait::forLocation(tabs()->browser(0), page));
        QTRY_VERIFY(!titlesAtCompletion.isEmpty());
        QCOMPARE(titlesAtCompletion.last(), QStringLiteral("加载完成"));
        QCOMPARE(tabTitle(0), QStringLiteral("加载完成"));
    }
};

QUILLET_TEST_MAIN(PageUpdatesEngineTest)
#include "tst_pageupdates_engine.moc"
