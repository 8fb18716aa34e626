// Windows pages open on the real engine, in both builds of the tabbed control: only a
// user's click on the selected tab's page opens one, one window a click.
#include "loopbackserver.h"
#include "pageinput.h"
#include "tabfaces.h"
#include "testmain.h"
#include "wbcontrol.h"
#include "webenginebrowser.h"
#include "webwait.h"

#include <QSignalSpy>
#include <QWebEnginePage>

namespace {

// The engine takes a while over every window it is asked for, also one refused.
constexpr int FloodTimeout = 120000;
const QString Blocked = QStringLiteral("已阻止弹出窗口: ");

} // namespace

class PopupsEngineTest : public QObject
{
    Q_OBJECT

private:
    LoopbackServer server;
    std::unique_ptr<WBControl> control;

    WebEngineBrowser *browser(qint16 slot) const
    {
        return static_cast<WebEngineBrowser *>(control->browser(slot));
    }
    QString url(const QString &path) const { return server.url(path).toString(); }
    void open(const QString &path)
    {
        control->OpenURL(url(path));
        QVERIFY(WebWait::forLocation(browser(0), url(path), FloodTimeout));
    }
    // The notices raised, as "slot text".
    static QStringList notices(const QSignalSpy &spy)
    {
        QStringList told;
        for (const QVariantList &notice : spy)
            told.append(
                QStringLiteral("%1 %2").arg(notice.at(0).toInt()).arg(notice.at(1).toString()));
        return told;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Each tries to open a window `tries` times with no click behind it, then shows
        // in its title that it went on.
        server.servePage(QStringLiteral("/onload.html"), QStringLiteral("loading"),
                         QStringLiteral("<script>let tries = 0;"
                                        " for (; tries < 200; ++tries) window.open('/ad.html');"
                                        " document.title = 'tried ' + tries;</script>"));
        server.servePage(QStringLiteral("/timer.html"), QStringLiteral("waiting"),
                         QStringLiteral("<script>let tries = 0; const timer = setInterval(() => {"
                                        " window.open('/ad.html'); document.title = 'tried ' +"
                                        " ++tries; if (tries == 20) clearInterval(timer);"
                                        " }, 10);</script>"));
        // A click asks for 1000 windows.
        server.servePage(QStringLiteral("/click.html"), QStringLiteral("ready"),
                         QStringLiteral("<button id=\"flood\" style=\"width:300px;height:100px\""
                                        " onclick=\"for (let i = 0; i < 1000; ++i)"
                                        " window.open('/popup.html?' + i);"
                                        " document.title = 'clicked'\">open</button>"));
        // A click arms a window for when the page is no longer seen.
        server.servePage(
            QStringLiteral("/later.html"), QStringLiteral("ready"),
            QStringLiteral(
                "<button id=\"arm\" style=\"width:300px;height:100px\" onclick=\""
                "document.title = 'armed'; let polls = 0; const poll = setInterval(() => {"
                " if (document.visibilityState == 'hidden') {"
                " window.open('/popup.html'); document.title = 'tried'; }"
                " if (document.visibilityState == 'hidden' || ++polls == 500)"
                " clearInterval(poll); }, 10)\">arm</button>"));
        server.servePage(QStringLiteral("/ad.html"), QStringLiteral("ad"));
        server.servePage(QStringLiteral("/popup.html"), QStringLiteral("popup"));
    }

    void init()
    {
        control = std::make_unique<WBControl>(std::make_unique<WebEngineBrowserFactory>());
        control->setGeometryTwips(0, 840, 12000, 9000);
        control->show();
        QVERIFY(QTest::qWaitForWindowExposed(control.get()));
        QVERIFY(WebWait::forLoad(browser(0)));
    }

    void cleanup() { control.reset(); }

    void windowsWithoutAClickAreNotOpened_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("tries");
        QTest::newRow("200 as the page loads") << QStringLiteral("/onload.html") << 200;
        QTest::newRow("from a timer") << QStringLiteral("/timer.html") << 20;
    }

    void windowsWithoutAClickAreNotOpened()
    {
        QFETCH(QString, path);
        QFETCH(int, tries);
        QSignalSpy told(control.get(), &WBControl::PageNotice);
        open(path);
        QTRY_COMPARE_WITH_TIMEOUT(browser(0)->LocationName(), QStringLiteral("tried %1").arg(tries),
                                  FloodTimeout);
        QTRY_COMPARE(told.count(), tries);
        QCOMPARE(notices(told), QStringList(tries, QStringLiteral("0 ") + Blocked +
                                                       url(QStringLiteral("/ad.html"))));
        QVERIFY(control->openSlots().isEmpty());
        QCOMPARE(control->CurTab(), 0);
        QVERIFY(!server.requests().contains(QStringLiteral("/ad.html")));
    }

    // A page left for another tab right after a click opens nothing, though the
    // engine still counts the click as the user's.
    void pageInTheBackgroundOpensNoWindow()
    {
#ifdef TABBROWSER_LUMBRA
        control->NewWindow(url(QStringLiteral("/later.html")));
#else
        control->NewWindow(url(QStringLiteral("/later.html")), false);
#endif
        QVERIFY(WebWait::forLocation(browser(1), url(QStringLiteral("/later.html"))));
        QSignalSpy told(control.get(), &WBControl::PageNotice);
        QVERIFY(PageInput::click(browser(1), QStringLiteral("#arm")));
        QTRY_COMPARE(browser(1)->LocationName(), QStringLiteral("armed"));
        TabFaces::click(control.get(), 0);
        QCOMPARE(control->CurTab(), 0);

        QTRY_COMPARE_WITH_TIMEOUT(browser(1)->LocationName(), QStringLiteral("tried"),
                                  WebWait::DefaultTimeout);
        QTRY_COMPARE(notices(told), QStringList{QStringLiteral("1 ") + Blocked +
                                                url(QStringLiteral("/popup.html"))});
        QCOMPARE(control->openSlots(), QList<qint16>{1});
        QCOMPARE(control->CurTab(), 0);
        QVERIFY(!server.requests().contains(QStringLiteral("/popup.html")));
    }

    // However many windows a click asks for, it opens one: a new rightmost tab,
    // selected, loading the window's page. Last: the engine is slow to get over such a
    // flood, and loads after it in other controls may stall.
    void oneClickOpensOneWindow()
    {
        open(QStringLiteral("/click.html"));
        QSignalSpy told(control.get(), &WBControl::PageNotice);
#ifndef TABBROWSER_LUMBRA
        QSignalSpy raised(control.get(), &WBControl::NewWindow2);
#endif
        QVERIFY(PageInput::click(browser(0), QStringLiteral("#flood")));
        QTRY_COMPARE_WITH_TIMEOUT(told.count(), 999, FloodTimeout);
        QCOMPARE(told.last(),
                 (QVariantList{qint16(0), Blocked + url(QStringLiteral("/popup.html?999"))}));
        QCOMPARE(control->openSlots(), QList<qint16>{1});
        QCOMPARE(control->CurTab(), 1);
        // The window's page is asked for; the page that flooded its own renderer may
        // keep it from ever finishing.
        QCOMPARE(browser(1)->LocationURL(), url(QStringLiteral("/popup.html?0")));
        QVERIFY(server.requests().contains(QStringLiteral("/popup.html?0")));
        QTRY_COMPARE(browser(0)->LocationName(), QStringLiteral("clicked"));
#ifndef TABBROWSER_LUMBRA
        QCOMPARE(raised.count(), 1);
        QCOMPARE(raised.first().first().value<qint16>(), 0);
#endif
    }
};

QUILLET_TEST_MAIN(PopupsEngineTest)
#include "tst_popups_engine.moc"
