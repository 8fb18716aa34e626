// Lumbra's window and its links timer.
#include "builtinpages.h"
#include "form1.h"
#include "linkrule.h"
#include "loopbackserver.h"
#include "pageinput.h"
#include "scriptedengine.h"
#include "testmain.h"
#include "twips.h"
#include "wbcontrol.h"
#include "webenginebrowser.h"
#include "webwait.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTimer>
#include <QWebEnginePage>

namespace {

// The draw that gives each divisor n = floor(r * 5) + 2.
double drawFor(int divisor)
{
    // The added 0.1 puts the draw half a bucket in: for divisor 4, (4 - 2) / 5 + 0.1 = 0.5, and
    // 0.5 * 5 = 2.5 floors to 2, so n = 4, well away from a bucket edge where rounding could tip
    // floor into the next divisor.
    return (divisor - 2) / 5.0 + 0.1;
}

} // namespace

class LinkOpenerTest : public QObject
{
    Q_OBJECT

private:
    // Builds a window on scripted engines and hands the factory back through `engines`; the window
    // takes ownership of the factory, so the pointer is only a borrow for as long as the window
    // holds it.
    std::unique_ptr<Form1> makeWindow(ScriptedEngineFactory *&engines)
    {
        auto factory = std::make_unique<ScriptedEngineFactory>();
        engines = factory.get();
        auto window = std::make_unique<Form1>(std::move(factory));
        // Stopping the timer leaves direct Timer1_Timer calls as the only ticks, so each test
        // decides when a tick happens and which clock and draw it sees.
        window->Timer1()->stop();
        return window;
    }

private Q_SLOTS:
    void minuteRule_data()
    {
        QTest::addColumn<int>("minute");
        // The list is indexed by divisor - 2, so index 0 is n = 2 and index 4 is n = 6.
        QTest::addColumn<QList<bool>>("opensForDivisor"); // n = 2, 3, 4, 5, 6
        QTest::newRow("minute 0") << 0 << QList<bool>{true, true, true, true, true};
        QTest::newRow("minute 7") << 7 << QList<bool>{false, false, false, false, false};
        // The rows read as minute % n == 0: 12 divides by 2, 3, 4 and 6 but not by 5, and the
        // prime 59 divides by none.
        QTest::newRow("minute 12") << 12 << QList<bool>{true, true, true, false, true};
        QTest::newRow("minute 25") << 25 << QList<bool>{false, false, false, true, false};
        QTest::newRow("minute 59") << 59 << QList<bool>{false, false, false, false, false};
    }

    void minuteRule()
    {
        QFETCH(int, minute);
        QFETCH(QList<bool>, opensForDivisor);
        // Each divisor gets the draw for the middle of its fifth of [0, 1), so this checks the
        // rule one divisor at a time.
        for (int divisor = 2; divisor <= 6; ++divisor)
            QCOMPARE(LinkRule::opensLinks(minute, drawFor(divisor)),
                     opensForDivisor.at(divisor - 2));
        // The ends of the draw's range.
        QCOMPARE(LinkRule::opensLinks(minute, 0.0), minute % 2 == 0);
        // 0.9999999 * 5 = 4.9999995, which floors to 4, giving n = 6; the top of the range
        // therefore still lands on the last divisor and never on a seventh.
        QCOMPARE(LinkRule::opensLinks(minute, 0.9999999), minute % 6 == 0);
    }

    void drawsAreUniformAndReseededFromTheClock()
    {
        // One counter per fifth of the range, i.e. per divisor 2 to 6.
        QList<int> divisorCounts(5, 0);
        QTime time(10, 12, 0);
        // 5000 ticks 5 s apart, the timer's own period, so seeds come from clock values the window
        // can really meet.
        for (int tick = 0; tick < 5000; ++tick, time = time.addMSecs(5000)) {
            const double draw = LinkRule::drawSeededFrom(time);
            QVERIFY(draw >= 0.0 && draw < 1.0);
            // The check just above keeps draw * 5 in [0, 5), so the index is always 0 to 4.
            ++divisorCounts[static_cast<int>(draw * 5)];
        }
        // A uniform draw puts about 1000 of the 5000 in each fifth; 800 to 1200 allows a 20%
        // spread either way.
        for (int count : std::as_const(divisorCounts))
            QVERIFY2(count > 800 && count < 1200, qPrintable(QString::number(count)));
        // The same clock time must give the same draw, so a draw depends only on the time it is
        // seeded from.
        QCOMPARE(LinkRule::drawSeededFrom(QTime(10, 0, 30)),
                 LinkRule::drawSeededFrom(QTime(10, 0, 30)));
    }

    void ticksOpenTheLinksPageInTheSelectedTab_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<bool>("opens");
        // Only the minute decides: 10:00:30 is minute 0, which every n divides, while 10:12:00
        // opens for n = 4 but not for n = 5.
        QTest::newRow("10:00:30, n 6") << QTime(10, 0, 30) << 6 << true;
        QTest::newRow("10:07:10, n 2") << QTime(10, 7, 10) << 2 << false;
        QTest::newRow("10:12:00, n 4") << QTime(10, 12, 0) << 4 << true;
        QTest::newRow("10:12:00, n 5") << QTime(10, 12, 0) << 5 << false;
        QTest::newRow("10:25:55, n 5") << QTime(10, 25, 55) << 5 << true;
    }

    void ticksOpenTheLinksPageInTheSelectedTab()
    {
        QFETCH(QTime, now);
        QFETCH(int, divisor);
        QFETCH(bool, opens);
        ScriptedEngineFactory *engines = nullptr;
        auto window = makeWindow(engines);
        // Opening a second tab makes slot 1 the selected one, so the tick's target can be told
        // apart from slot 0.
        window->WBControl1()->NewWindow(QStringLiteral("http://other.test/"));
        window->setClock([now] { return now; });
        QTime seenBySource;
        // The source records the time it is handed, so the test can check that the tick seeds the
        // draw from the same clock reading it uses for the minute.
        window->setRandomSource([&](QTime t) {
            seenBySource = t;
            return drawFor(divisor);
        });
        window->Timer1_Timer();
        QCOMPARE(seenBySource, now);
        const QStringList expected = opens ? QStringList{QStringLiteral("http://other.test/"),
                                                         BuiltInPages::links().toString()}
                                           : QStringList{QStringLiteral("http://other.test/")};
        // The selected tab's engine keeps its first address and gains the links page only when the
        // rule opens.
        QCOMPARE(engines->engines.at(1)->navigations, expected);
        // The tick navigates an existing tab and opens no new one.
        QCOMPARE(window->WBControl1()->openSlots(), QList<qint16>{1});
        QVERIFY(engines->engines.at(0)->navigations.isEmpty());
    }

    void windowDesign()
    {
        ScriptedEngineFactory *engines = nullptr;
        auto window = makeWindow(engines);
        window->show();
        QCOMPARE(window->windowTitle(), QStringLiteral("Form1"));
        // Design sizes are compared in twips, converted from the widget's pixels.
        QCOMPARE(Twips::fromPixels(window->size()), QSizeF(12600, 5955));
        QCOMPARE(window->Timer1()->interval(), 5000);
        QCOMPARE(BuiltInPages::links().toString().section(QLatin1Char('/'), 3),
                 QStringLiteral("mylinks.htm"));

        const QRect browser = window->WBControl1()->geometry();
        QCOMPARE(Twips::fromPixels(browser), QRectF(120, 120, 8535, 5655));
        // Doubling the window leaves the browser's geometry as it was, so the browser is not laid
        // out to follow the window's size.
        window->resize(window->size() * 2);
        QCOMPARE(window->WBControl1()->geometry(), browser);

        // Clicking Command1 must cause no engine call and open no tab.
        const QStringList before = engines->engines.at(0)->calls;
        QTest::mouseClick(window->Command1(), Qt::LeftButton);
        QCOMPARE(engines->engines.at(0)->calls, before);
        QVERIFY(window->WBControl1()->openSlots().isEmpty());
    }

    // A page's window gets a tab of its own, named as a blank page until the window's
    // page reports its title.
    void windowsOpenedByPagesStartAsBlankTabs()
    {
        LoopbackServer server;
        // Takes the window's request and never answers it.
        QTcpServer silent;
        // The listener accepts the popup's connection and never replies, so the new page stays
        // loading and never reports a title.
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        server.servePage(QStringLiteral("/mylinks.htm"), QStringLiteral("links"),
                         QStringLiteral("<button id=\"open\" onclick=\"window.open('http://"
                                        "127.0.0.1:%1/never', '_blank')\">open</button>")
                             .arg(silent.serverPort()));
        Form1 window(std::make_unique<WebEngineBrowserFactory>());
        window.Timer1()->stop();
        window.setLinksPage(server.url(QStringLiteral("/mylinks.htm")).toString());
        // At minute 0 every divisor divides the minute, so the tick opens the links page whatever
        // the draw; no random source is needed.
        window.setClock([] { return QTime(10, 0, 30); });
        window.show();
        WBControl *control = window.WBControl1();
        // Slot 0 is the selected tab here, so the tick loads the served links page into browser 0.
        window.Timer1_Timer();
        QVERIFY(WebWait::forLocation(control->browser(0),
                                     server.url(QStringLiteral("/mylinks.htm")).toString()));

        // The spy is set before the click so a connection made at once is still counted.
        QSignalSpy asked(&silent, &QTcpServer::newConnection);
        QVERIFY(PageInput::click(control->browser(0), QStringLiteral("#open")));
        // window.open goes through the engine asynchronously, so the new slot is polled for.
        QTRY_COMPARE(control->openSlots(), QList<qint16>{1});
        const auto *tab = control->findChild<QLabel *>(QStringLiteral("Tstr1"));
        QCOMPARE(tab->text(), QStringLiteral("空白页"));
        // The window's page is on its way and has no title yet.
        QVERIFY(asked.count() > 0 || asked.wait());
        QCOMPARE(tab->text(), QStringLiteral("空白页"));
    }

    // Every tick of minute 0 loads the built-in links page again; the tab keeps showing
    // its title, not the address the tick put there.
    void timerNavigatesTheRealEngine()
    {
        const QString links = BuiltInPages::links().toString();
        Form1 window(std::make_unique<WebEngineBrowserFactory>());
        window.Timer1()->stop();
        window.setClock([] { return QTime(10, 0, 30); });
        window.show();
        WBControl *control = window.WBControl1();
        // Waiting for the home page first keeps its DownloadComplete out of the ticks' spies
        // below.
        QVERIFY(WebWait::forLocation(control->browser(0), BuiltInPages::home().toString()));
        const auto *tab = control->findChild<QLabel *>(QStringLiteral("Tstr0"));

        // One tick at a time: every tick restarts the navigation.
        window.Timer1()->setSingleShot(true);
        // The spy lives across both ticks, so its count must equal the tick number: the second
        // tick navigates again even though the address is the same.
        QSignalSpy navigations(control, &WBControl::BeforeNavigate2);
        for (int tick = 1; tick <= 2; ++tick) {
            QSignalSpy complete(control, &WBControl::DownloadComplete);
            // With single-shot set, each start gives exactly one tick 50 ms later.
            window.Timer1()->start(50);
            QVERIFY(complete.wait());
            QCOMPARE(control->browser(0)->LocationURL(), links);
            QCOMPARE(navigations.count(), tick);
            // The second argument of BeforeNavigate2 is the address being loaded.
            QCOMPARE(navigations.last().at(1).toString(), links);
            QTRY_COMPARE(tab->text(), QStringLiteral("常用网址"));
        }
        QCOMPARE(control->Title(), QStringLiteral("常用网址"));
        // An empty list, against {1} after one NewWindow in the scripted test, shows that the
        // ticks opened no tab.
        QCOMPARE(control->openSlots(), QList<qint16>{});
    }
};

QUILLET_TEST_MAIN(LinkOpenerTest)
#include "tst_linkopener.moc"
