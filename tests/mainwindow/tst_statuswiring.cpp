// The main window keeps the status bar in step with the tabbed browser's events.
#include "builtinpages.h"
#include "form1.h"
#include "loopbackserver.h"
#include "scriptedengine.h"
#include "statbar.h"
#include "testmain.h"
#include "wbcontrol.h"
#include "webenginebrowser.h"
#include "webwait.h"

#include <QLabel>
#include <QSignalSpy>

namespace {

// Reads the percentage label by its object name ProgressH. The result of findChild is used without
// a check, so the bar must have a child of that name.
QString percentageOf(const StatBar *bar)
{
    return bar->findChild<QLabel *>(QStringLiteral("ProgressH"))->text();
}

} // namespace

// Each test gets a fresh Form1 built on a ScriptedEngineFactory. The test then emits an engine's
// events itself and reads what the status bar shows. The two real-engine tests drop that window
// and build their own.
class StatusWiringTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Form1> window;
    // Taken from the factory before the factory is moved into the window in init(). It is used
    // only while window is alive.
    ScriptedEngineFactory *engines = nullptr;

    // Slot 0 is the first tab's engine. Slot 1 is used only after a test has opened a second tab
    // with NewWindow, so at() always finds it.
    ScriptedEngine *engine(int slot) const
    {
        return engines->engines.at(static_cast<size_t>(slot));
    }
    StatBar *bar() const { return window->StatBar1(); }
    QString percentage() const { return percentageOf(bar()); }
    // The status text as the bar shows it.
    QString shownText() const
    {
        return bar()->findChild<QLabel *>(QStringLiteral("Label1"))->text();
    }

private Q_SLOTS:
    void init()
    {
        // The pointer is kept first because after std::move the factory is reached only through
        // the window.
        auto factory = std::make_unique<ScriptedEngineFactory>();
        engines = factory.get();
        window = std::make_unique<Form1>(std::move(factory));
        window->show();
        // Waits until the window is on screen, so that widget geometry and font metrics are
        // settled before any test compares label and separator positions.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() { window.reset(); }

    // A new window, before any engine event, shows the ready text and 100%.
    void startsReadyAndFull()
    {
        QCOMPARE(bar()->linkInfo(), QStringLiteral("就绪"));
        QCOMPARE(percentage(), QStringLiteral("100%"));
    }

    // The percentage is progress/100, rounded half to even, whatever progressMax is. For example
    // 150 gives 1.5 and shows 2%, 250 gives 2.5 and also 2%, 251 gives 2.51 and 3%, and 9999 gives
    // 99.99 and 100%. A progress of 0 or less, a progress equal to progressMax, or a progressMax
    // of 0 writes nothing.
    void progress_data()
    {
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("progressMax");
        QTest::addColumn<QString>("shown"); // 30% shows that nothing was written
        QTest::newRow("-1") << -1 << 10000 << QStringLiteral("30%");
        QTest::newRow("0") << 0 << 10000 << QStringLiteral("30%");
        // 50 gives 0.5, which rounds to the even 0, so 0% is written rather than nothing.
        QTest::newRow("50, half to even 0") << 50 << 10000 << QStringLiteral("0%");
        QTest::newRow("150, half to even 2") << 150 << 10000 << QStringLiteral("2%");
        QTest::newRow("250, half to even 2") << 250 << 10000 << QStringLiteral("2%");
        QTest::newRow("350, half to even 4") << 350 << 10000 << QStringLiteral("4%");
        QTest::newRow("251 rounds up") << 251 << 10000 << QStringLiteral("3%");
        QTest::newRow("9999") << 9999 << 10000 << QStringLiteral("100%");
        QTest::newRow("10000") << 10000 << 10000 << QStringLiteral("30%");
        QTest::newRow("ProgressMax 0") << 5000 << 0 << QStringLiteral("30%");
        // 5000 against a maximum of 100 still shows 50%, so progressMax is not the divisor.
        QTest::newRow("scale fixed whatever the maximum") << 5000 << 100 << QStringLiteral("50%");
    }

    void progress()
    {
        QFETCH(int, progress);
        QFETCH(int, progressMax);
        QFETCH(QString, shown);
        // Sets a known 30% first, so a row that writes nothing can be told apart from one that
        // writes a value.
        Q_EMIT engine(0)->ProgressChange(3000, 10000);
        QCOMPARE(percentage(), QStringLiteral("30%"));
        Q_EMIT engine(0)->ProgressChange(progress, progressMax);
        QCOMPARE(percentage(), shown);
    }

    // One tab's navigation in order. The opening text comes first, then a progress step. A final
    // step equal to the maximum leaves 40% standing. DownloadComplete then brings back the ready
    // text and 100%, and the title event leaves the window's title as it was.
    void aNavigationFromStartToCompletion()
    {
        const QString url = QStringLiteral("http://127.0.0.1:9/page.htm");
        Q_EMIT engine(0)->BeforeNavigate2(url);
        QCOMPARE(bar()->linkInfo(), QStringLiteral("正在打开: ") + url);
        Q_EMIT engine(0)->ProgressChange(4000, 10000);
        QCOMPARE(percentage(), QStringLiteral("40%"));
        QCOMPARE(bar()->Value(), 376);
        Q_EMIT engine(0)->ProgressChange(10000, 10000);
        QCOMPARE(percentage(), QStringLiteral("40%"));
        Q_EMIT engine(0)->TitleChange(QStringLiteral("页面"));
        Q_EMIT engine(0)->DownloadComplete();
        QCOMPARE(bar()->linkInfo(), QStringLiteral("就绪"));
        QCOMPARE(percentage(), QStringLiteral("100%"));
        QCOMPARE(bar()->Value(), 940);
        QCOMPARE(window->windowTitle(), QStringLiteral("Quillet"));
    }

    // Frames start and finish loads of their own: the text follows the latest event.
    void aBackgroundTabUpdatesTheSameBar()
    {
        // After NewWindow the current tab is slot 1, so engine 0's tab is in the background from
        // here on.
        window->WBControl1()->NewWindow(QStringLiteral("http://127.0.0.1:9/b.htm"), false);
        QCOMPARE(window->WBControl1()->CurTab(), 1);
        // Settles the new tab's own status before the background tab writes.
        Q_EMIT engine(1)->DownloadComplete();
        // An event from background tab 0 still writes the bar.
        Q_EMIT engine(0)->BeforeNavigate2(QStringLiteral("http://127.0.0.1:9/a.htm"));
        QCOMPARE(bar()->linkInfo(), QStringLiteral("正在打开: http://127.0.0.1:9/a.htm"));
        Q_EMIT engine(0)->ProgressChange(2000, 10000);
        QCOMPARE(percentage(), QStringLiteral("20%"));
        // The later DownloadComplete from tab 1 overwrites tab 0's opening text and its 20%.
        Q_EMIT engine(1)->DownloadComplete();
        QCOMPARE(bar()->linkInfo(), QStringLiteral("就绪"));
        QCOMPARE(percentage(), QStringLiteral("100%"));
    }

    // A notice about the selected tab's page shows for a few seconds, then the status
    // text is back to what the status events last wrote; a status event meanwhile wins
    // at once. Notices about pages in the background are not shown.
    void noticesShowForAWhile_data()
    {
        QTest::addColumn<bool>("statusEventMeanwhile");
        QTest::newRow("then the text is back") << false;
        QTest::newRow("a status event ends it") << true;
    }

    void noticesShowForAWhile()
    {
        QFETCH(bool, statusEventMeanwhile);
        const QString notice = QStringLiteral("已阻止弹出窗口: http://127.0.0.1:9/ad.htm");
        WBControl *control = window->WBControl1();
        // Tab 1 is selected, and its opening text is the last status write that a notice must give
        // way to.
        control->NewWindow(QStringLiteral("http://127.0.0.1:9/b.htm"), false);
        Q_EMIT engine(1)->BeforeNavigate2(QStringLiteral("http://127.0.0.1:9/b.htm"));
        const QString opening = QStringLiteral("正在打开: http://127.0.0.1:9/b.htm");

        // A notice from background tab 0 is ignored, and the opening text stays.
        Q_EMIT engine(0)->NewWindowBlocked(QStringLiteral("http://127.0.0.1:9/ad.htm"));
        QCOMPARE(shownText(), opening);
        Q_EMIT engine(1)->NewWindowBlocked(QStringLiteral("http://127.0.0.1:9/ad.htm"));
        QCOMPARE(shownText(), notice);
        QCOMPARE(bar()->linkInfo(), notice);

        if (statusEventMeanwhile) {
            // This DownloadComplete comes from background tab 0, yet it still replaces the notice
            // at once.
            Q_EMIT engine(0)->DownloadComplete();
            QCOMPARE(shownText(), QStringLiteral("就绪"));
            return;
        }
        // Polls for up to 10 s for the notice to lapse. The label and linkInfo both fall back to
        // the opening text.
        QTRY_COMPARE_WITH_TIMEOUT(shownText(), opening, 10000);
        QCOMPARE(bar()->linkInfo(), opening);
    }

    // A link under the pointer in the selected tab shows its address until the pointer
    // leaves it or another tab is selected; then the text the status events last wrote
    // is back. A status event meanwhile wins at once.
    void hoveredLinkShowsUntilLeft_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("the pointer leaves the link") << QStringLiteral("leave");
        QTest::newRow("another tab is selected") << QStringLiteral("select");
        QTest::newRow("a status event") << QStringLiteral("event");
    }

    void hoveredLinkShowsUntilLeft()
    {
        QFETCH(QString, ending);
        WBControl *control = window->WBControl1();
        control->NewWindow(QStringLiteral("http://127.0.0.1:9/b.htm"), false);
        // Makes the ready text the last status write, with tab 1 selected.
        Q_EMIT engine(1)->DownloadComplete();
        const QString link = QStringLiteral("http://127.0.0.1:9/next.htm");

        // A hover in background tab 0 shows nothing.
        Q_EMIT engine(0)->LinkHover(link);
        QCOMPARE(shownText(), QStringLiteral("就绪"));
        Q_EMIT engine(1)->LinkHover(link);
        QCOMPARE(shownText(), link);
        QCOMPARE(bar()->linkInfo(), link);

        if (ending == QLatin1String("leave")) {
            // An empty address from the same tab means the pointer has left the link.
            Q_EMIT engine(1)->LinkHover(QString());
            QCOMPARE(shownText(), QStringLiteral("就绪"));
        } else if (ending == QLatin1String("select")) {
            // Opening a third tab with true changes the selection, which ends the hover.
            control->NewWindow(QStringLiteral("http://127.0.0.1:9/c.htm"), true);
            QCOMPARE(shownText(), QStringLiteral("就绪"));
        } else {
            // A status event from the hovering tab itself replaces the address at once.
            Q_EMIT engine(1)->BeforeNavigate2(link);
            QCOMPARE(shownText(), QStringLiteral("正在打开: ") + link);
            // Leaving the link afterwards keeps the event's text.
            Q_EMIT engine(1)->LinkHover(QString());
            QCOMPARE(shownText(), QStringLiteral("正在打开: ") + link);
        }
    }

    // A hovered address too long for the status text's room is shortened in the
    // middle, its start and its end kept; what a page puts in it cannot turn the text.
    void hoveredAddressShownFittedAndInert_data()
    {
        // The long row is 19+400+8 = 427 characters and must be shortened with its first and last
        // parts kept. The override row is 27 characters and only has U+202E written out in percent
        // form.
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("long") << QStringLiteral("http://127.0.0.1:9/") + QString(400, u'a') +
                                     QStringLiteral("/end.htm")
                              << QStringLiteral("http://127.0.0.1:9/aa")
                              << QStringLiteral("a/end.htm");
        QTest::newRow("an override character")
            << QStringLiteral("http://127.0.0.1:9/") + QChar(0x202E) + QStringLiteral("gnp.exe")
            << QStringLiteral("http://127.0.0.1:9/%E2%80%AEgnp") << QStringLiteral("gnp.exe");
    }

    void hoveredAddressShownFittedAndInert()
    {
        QFETCH(QString, url);
        QFETCH(QString, start);
        QFETCH(QString, end);
        Q_EMIT engine(0)->LinkHover(url);
        const QLabel *label = bar()->findChild<QLabel *>(QStringLiteral("Label1"));
        const QString shown = label->text();
        QVERIFY2(shown.startsWith(start) && shown.endsWith(end), qPrintable(shown));
        // The override character itself never reaches the label.
        QVERIFY(!shown.contains(QChar(0x202E)));
        // U+2026 is present exactly when the address is over 100 characters, so only the long row
        // has it.
        QCOMPARE(shown.contains(QChar(0x2026)), url.size() > 100);
        const QWidget *separator = bar()->findChild<QWidget *>(QStringLiteral("SplitBar"));
        // The text's drawn width must end at or before the left edge of the SplitBar separator.
        QVERIFY(label->x() + label->fontMetrics().horizontalAdvance(shown) <= separator->x());
    }

    void theRealEngineGoesFromOpeningToReady()
    {
        // Drops the scripted window, because this test builds its own on the web engine.
        window.reset();
        LoopbackServer server;
        server.servePage(QStringLiteral("/page.html"), QStringLiteral("页面"),
                         QStringLiteral("<p>内容</p>"));
        const QString url = server.url(QStringLiteral("/page.html")).toString();
        Form1 real(std::make_unique<WebEngineBrowserFactory>());
        real.show();
        WBControl *browser = real.WBControl1();
        // Waits for the built-in home page in tab 0, so that its load is over before anything is
        // recorded.
        QVERIFY(WebWait::forLocation(browser->browser(0), BuiltInPages::home().toString()));

        // Recorded after the window's own handlers have run.
        QStringList opening;
        QStringList completed;
        connect(browser, &WBControl::BeforeNavigate2, this,
                [&](qint16, const QString &) { opening.append(real.StatBar1()->linkInfo()); });
        connect(browser, &WBControl::DownloadComplete, this, [&](qint16) {
            completed.append(real.StatBar1()->linkInfo() + QLatin1Char(' ') +
                             percentageOf(real.StatBar1()));
        });
        // The spy is connected after the two lambdas, so when done.wait returns, both have already
        // run for the page's DownloadComplete.
        QSignalSpy done(browser, &WBControl::DownloadComplete);
        browser->OpenURL(url);
        QVERIFY(done.wait(WebWait::DefaultTimeout));

        // Exactly one entry of each is expected: an extra navigation or completion on the way
        // would add a second one.
        QCOMPARE(opening, QStringList{QStringLiteral("正在打开: ") + url});
        QCOMPARE(completed, QStringList{QStringLiteral("就绪 100%")});
        QCOMPARE(real.StatBar1()->Value(), 940);
        QCOMPARE(real.windowTitle(), QStringLiteral("Quillet"));
    }

    // A page trying to open windows on its own: the status text says so while it tries,
    // and is back to the page's state a few seconds later.
    void theRealEngineTellsOfWindowsNotOpened()
    {
        // Drops the scripted window, because this test uses the web engine.
        window.reset();
        LoopbackServer server;
        server.servePage(QStringLiteral("/ads.html"), QStringLiteral("ads"),
                         // Loaded, it goes on trying for half a second or more.
                         QStringLiteral("<script>onload = () => { let tries = 0;"
                                        " const timer = setInterval(() => {"
                                        " window.open('/ad.html'); if (++tries == 50)"
                                        " clearInterval(timer); }, 10); };</script>"));
        Form1 real(std::make_unique<WebEngineBrowserFactory>());
        real.show();
        WBControl *browser = real.WBControl1();
        QVERIFY(WebWait::forLocation(browser->browser(0), BuiltInPages::home().toString()));
        const auto *text = real.StatBar1()->findChild<QLabel *>(QStringLiteral("Label1"));

        browser->OpenURL(server.url(QStringLiteral("/ads.html")).toString());
        // The notice names the full server address of the window the page tried to open, not the
        // relative path in the script.
        QTRY_COMPARE_WITH_TIMEOUT(text->text(),
                                  QStringLiteral("已阻止弹出窗口: ") +
                                      server.url(QStringLiteral("/ad.html")).toString(),
                                  WebWait::DefaultTimeout);
        // After the tries stop, the notice lapses back to the ready text that the completed load
        // wrote.
        QTRY_COMPARE_WITH_TIMEOUT(text->text(), QStringLiteral("就绪"), WebWait::DefaultTimeout);
        // openSlots() must be empty once the tries are over.
        QVERIFY(browser->openSlots().isEmpty());
    }
};

QUILLET_TEST_MAIN(StatusWiringTest)
#include "tst_statuswiring.moc"
