// Pages that end abnormally or stop responding, in both builds of the tabbed browser on
// the real engine, with pages served from loopback.
#include "builtinpages.h"
#include "loopbackserver.h"
#include "tabfaces.h"
#include "testmain.h"
#include "wbcontrol.h"
#include "webenginebrowser.h"
#include "webwait.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <csignal>
#include <sys/types.h>

namespace {

// Short, so that a stuck page is told quickly; the programs wait 10 s.
constexpr std::chrono::milliseconds Patience{1500};
// Longer than any wait of a test: the loops end by themselves once the test is over.
constexpr int StuckFor = 60000;

// A page that, once loaded, keeps its renderer busy for `milliseconds` and then says so
// in its title.
QString busyAfterLoad(int milliseconds)
{
    // The %1 sets how long the loop spins. The script waits 200 ms after load before spinning, so
    // the tab reaches its location before the renderer stops answering. For example,
    // busyAfterLoad(6000) spins about 6 s and then sets the title that the tests read back from
    // the tab face.
    return QStringLiteral("<p>busy</p><script>onload = () => setTimeout(() => {"
                          " const end = Date.now() + %1; while (Date.now() < end) {}"
                          " document.title = '醒了'; }, 200);</script>")
        .arg(milliseconds);
}

// Chooses how endRenderer stops a tab's renderer. In crashedTabShowsWhatWasLost_data the first two
// rows expect the same heading and notice, and the third expects its own.
enum class Ending
{
    Signal,      // the renderer process is killed from outside
    KillAddress, // the engine's own address for ending a renderer
    CrashAddress // the engine's own address for crashing one
};

// The three ways lostPageGivesThePageBack asks for the original page: the lost page's own reload
// element, the control's RefreshPage, or its Goback.
enum class Recovery
{
    Button,
    Refresh,
    Back
};

// Whether process `pid` still runs (a zombie has ended).
bool running(qint64 pid)
{
    // Reads Linux procfs. A file that cannot be opened means the process is gone and reaped, so it
    // counts as not running.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The state letter is read after the last ')', because the command name in parentheses may
    // itself hold spaces or ')'. For example, "123 (renderer) Z 1 ..." leaves "Z 1 ...", so a
    // zombie gives false.
    return !line.mid(line.lastIndexOf(')') + 1).trimmed().startsWith('Z');
}

} // namespace

// Registers both enums with the meta-type system, so QTest::addColumn and QFETCH can carry them as
// data columns.
Q_DECLARE_METATYPE(Ending)
Q_DECLARE_METATYPE(Recovery)

class PageFaultsEngineTest : public QObject
{
    Q_OBJECT

private:
    // A single server lives for the whole test case. initTestCase and some tests add paths to it,
    // so served pages and the request log build up across tests; this is why tests compare request
    // counts before and after rather than as absolutes.
    LoopbackServer server;
    // Built in init and reset in cleanup, so every test function starts with a fresh control whose
    // tab 0 shows /home.
    std::unique_ptr<WBControl> control;

    WebEngineBrowser *browser(int slot) const
    {
        // An unchecked downcast that relies on init building the control with
        // WebEngineBrowserFactory. The slot must name an open tab.
        return static_cast<WebEngineBrowser *>(control->browser(static_cast<qint16>(slot)));
    }
    QString address(const QString &path) const { return server.url(path).toString(); }
    // The same server under another name: a site of its own, with a renderer of its own.
    QString otherSite(const QString &path) const
    {
        // Only the host changes. crashedTabShowsWhatWasLost depends on this to give tab 0 a
        // different renderer pid from tab 1.
        QUrl url = server.url(path);
        url.setHost(QStringLiteral("localhost"));
        return url.toString();
    }
    QString faceTitle(int slot) const
    {
        // Finds the face label by object name and dereferences it without a check, so the slot
        // must have a face.
        return control->findChild<QLabel *>(QStringLiteral("Tstr%1").arg(slot))->text();
    }
    QString pageText(int slot) const
    {
        // toPlainText answers through the callback later. The optional tells "no answer yet" apart
        // from an empty page. On timeout an empty string comes back, so the callers' contains
        // checks fail and print the text.
        std::optional<QString> text;
        browser(slot)->page()->toPlainText([&text](const QString &shown) { text = shown; });
        return QTest::qWaitFor([&] { return text.has_value(); }) ? *text : QString();
    }
    // Counts the server's logged requests for exactly this path. Tests compare the count before
    // and after a recovery to prove the page was fetched once more.
    qsizetype requestsFor(const QString &path) const { return server.requests().count(path); }
    // The two builds take different NewWindow signatures. Either way, the helper then waits on
    // whichever tab is current after the call.
    bool openTab(const QString &url)
    {
#ifdef TABBROWSER_LUMBRA
        control->NewWindow(url);
#else
        control->NewWindow(url, false);
#endif
        return WebWait::forLocation(browser(control->CurTab()), url);
    }
    bool showsLostPage(int slot) const
    {
        // Busy must be false so that a lost page still loading does not count yet. The address is
        // judged by BuiltInPages::isLostPage, not by comparing text.
        return !browser(slot)->Busy() &&
               BuiltInPages::isLostPage(QUrl(browser(slot)->LocationURL()));
    }
    void endRenderer(int slot, Ending ending)
    {
        // Each case returns without waiting, and callers poll showsLostPage for the result. The
        // signal case needs a live renderer pid and SIGKILLs it, while the two address cases load
        // the engine's special URL into the page.
        QWebEnginePage *page = browser(slot)->page();
        switch (ending) {
        case Ending::Signal:
            QVERIFY(page->renderProcessPid() > 0);
            QCOMPARE(::kill(static_cast<pid_t>(page->renderProcessPid()), SIGKILL), 0);
            return;
        case Ending::KillAddress:
            page->load(QUrl(QStringLiteral("chrome://kill")));
            return;
        case Ending::CrashAddress:
            page->load(QUrl(QStringLiteral("chrome://crash")));
            return;
        }
    }
    // Clicks the element `id` of the page in `slot` as a user does: the pointer moves
    // onto it, then presses. False when the element is not shown.
    bool clickInPage(int slot, const QString &id)
    {
        // The script returns null when the element is absent or not rendered (offsetParent is
        // null, as with display:none). Otherwise it returns the centre of the element's box in
        // viewport coordinates.
        const QVariant centre = WebWait::evaluate(
            browser(slot)->page(),
            QStringLiteral("(() => { const e = document.getElementById('%1');"
                           " if (!e || !e.offsetParent) return null;"
                           " const r = e.getBoundingClientRect();"
                           " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
                .arg(id));
        const QVariantList xy = centre.toList();
        // A null result, or anything that is not a pair, gives a list of another size, so no input
        // is sent and the answer is false.
        if (xy.size() != 2)
            return false;
        // Input goes to the view's focus proxy, the child that receives the page's mouse events.
        // The move comes before the click so the page sees a hover first, as with a real pointer.
        QWidget *surface = static_cast<QWebEngineView *>(browser(slot)->widget())->focusProxy();
        const QPoint at(qRound(xy[0].toDouble()), qRound(xy[1].toDouble()));
        QTest::mouseMove(surface, at);
        QTest::mouseClick(surface, Qt::LeftButton, {}, at);
        return true;
    }
    QWidget *hangBar(int slot) const
    {
        // The bar is looked up inside the tab container named after the slot. A missing container
        // would be dereferenced, so the slot must exist. A missing bar makes hangOffered false.
        return control->findChild<QWidget *>(QStringLiteral("WBCnt%1").arg(slot))
            ->findChild<QWidget *>(QStringLiteral("HangBar"));
    }
    bool hangOffered(int slot) const
    {
        const QWidget *bar = hangBar(slot);
        return bar && bar->isVisible();
    }
    void clickBarButton(int slot, const char *name)
    {
        auto *button = hangBar(slot)->findChild<QPushButton *>(QLatin1String(name));
        QVERIFY(button && button->isVisible());
        QTest::mouseMove(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The second argument is what later checks read back as the tab face title, as with /a and
        // its title in lostPageGivesThePageBack.
        server.servePage(QStringLiteral("/home"), QStringLiteral("首页"));
        server.servePage(QStringLiteral("/a"), QStringLiteral("甲"),
                         QStringLiteral("<p>page A</p>"));
        server.servePage(QStringLiteral("/b"), QStringLiteral("乙"),
                         QStringLiteral("<p>page B</p>"));
        // /stuck spins far past every wait, so it never recovers by itself. /pause spins 6 s:
        // longer than the 1.5 s patience, so a hang is offered, yet short enough to finish within
        // the 30 s waits below.
        server.servePage(QStringLiteral("/stuck"), QStringLiteral("卡住"), busyAfterLoad(StuckFor));
        server.servePage(QStringLiteral("/pause"), QStringLiteral("停顿"), busyAfterLoad(6000));
        // Works hard, in bursts far shorter than the patience, and answers in between.
        server.servePage(QStringLiteral("/bursts"), QStringLiteral("忙碌"),
                         QStringLiteral("<script>let left = 8; const burst = () => {"
                                        " const end = Date.now() + 300; while (Date.now() < end) {}"
                                        " if (--left) setTimeout(burst, 150);"
                                        " else document.title = '醒了'; };"
                                        " onload = () => setTimeout(burst, 200);</script>"));
    }

    void init()
    {
        // Every browser starts at /home and uses the short patience, so hang offers appear after
        // 1.5 s instead of the programs' 10 s.
        control = std::make_unique<WBControl>(std::make_unique<WebEngineBrowserFactory>(
            server.url(QStringLiteral("/home")), Patience));
        control->setGeometryTwips(0, 0, 12000, 9000);
        control->show();
        // The tests send synthetic mouse input, so the window must be shown and active, and tab 0
        // must have reached /home before any test begins.
        QVERIFY(QTest::qWaitForWindowActive(control.get()));
        QVERIFY(WebWait::forLocation(browser(0), address(QStringLiteral("/home"))));
    }

    void cleanup()
    {
        // Destroying the control takes its tabs and browsers with it, along with the signal
        // connections tests made to it, so nothing carries over to the next test.
        control.reset();
    }

    void crashedTabShowsWhatWasLost_data()
    {
        // The heading is sought in the lost page's text and the notice in the PageNotice text. The
        // kill signal and the kill address share one wording, while the crash address has its own.
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("notice");
        QTest::newRow("killed from outside")
            << Ending::Signal << QStringLiteral("此网页已被终止") << QStringLiteral("网页已被终止");
        QTest::newRow("ended by the engine's kill address")
            << Ending::KillAddress << QStringLiteral("此网页已被终止")
            << QStringLiteral("网页已被终止");
        QTest::newRow("crashed") << Ending::CrashAddress << QStringLiteral("此网页已崩溃")
                                 << QStringLiteral("网页已崩溃");
    }

    void crashedTabShowsWhatWasLost()
    {
        QFETCH(Ending, ending);
        QFETCH(QString, heading);
        QFETCH(QString, notice);
        // Moving tab 0 to the other host gives it its own renderer, which the pid inequality below
        // confirms. Otherwise, ending tab 1's renderer could take tab 0 down too.
        control->OpenURL(otherSite(QStringLiteral("/b")));
        QVERIFY(WebWait::forLocation(browser(0), otherSite(QStringLiteral("/b"))));
        // The query and fragment check that the lost address is shown and reported whole, not cut
        // at ? or #.
        const QString lost = address(QStringLiteral("/a?x=1&y=2#here"));
        QVERIFY(openTab(lost));
        const qint64 survivor = browser(0)->page()->renderProcessPid();
        QVERIFY(survivor > 0);
        QVERIFY(survivor != browser(1)->page()->renderProcessPid());
        QStringList events;
        // Both signals append to one list so their order can be checked. The notice must arrive
        // exactly once and be the last event.
        connect(control.get(), &WBControl::DownloadComplete, this,
                [&](qint16 index) { events.append(QStringLiteral("complete %1").arg(index)); });
        connect(control.get(), &WBControl::PageNotice, this,
                [&](qint16 index, const QString &text) {
                    events.append(QStringLiteral("notice %1 %2").arg(index).arg(text));
                });

        endRenderer(1, ending);

        QTRY_VERIFY(showsLostPage(1));
        // The face title is the same for all three endings; only the heading and notice differ.
        QTRY_COMPARE(faceTitle(1), QStringLiteral("网页已崩溃"));
        const QString text = pageText(1);
        QVERIFY2(text.contains(heading), qPrintable(text));
        QVERIFY2(text.contains(lost), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("重新载入此网页")), qPrintable(text));
        // The notice comes after the lost page has loaded, so that the host's "done" for
        // that load does not cover it.
        const QString told = QStringLiteral("notice 1 %1: %2").arg(notice, lost);
        QTRY_VERIFY(events.contains(told));
        QCOMPARE(events.last(), told);
        QCOMPARE(events.count(told), 1);

        // The other tab kept its renderer and still loads pages.
        QCOMPARE(browser(0)->page()->renderProcessPid(), survivor);
        // The face is clicked to switch tabs, then a fresh load in tab 0 shows its renderer still
        // works. Tab 1 must keep showing the lost page afterwards.
        TabFaces::click(control.get(), 0);
        QCOMPARE(control->CurTab(), 0);
        control->OpenURL(otherSite(QStringLiteral("/a")));
        QVERIFY(WebWait::forLocation(browser(0), otherSite(QStringLiteral("/a"))));
        QTRY_COMPARE(faceTitle(0), QStringLiteral("甲"));
        QVERIFY(showsLostPage(1));
    }

    void lostPageGivesThePageBack_data()
    {
        QTest::addColumn<Recovery>("recovery");
        QTest::addColumn<bool>("local");
        QTest::newRow("its button") << Recovery::Button << false;
        QTest::newRow("refresh") << Recovery::Refresh << false;
        QTest::newRow("back") << Recovery::Back << false;
        // The engine keeps built-in pages from opening local files themselves.
        QTest::newRow("its button, local file") << Recovery::Button << true;
        QTest::newRow("refresh, local file") << Recovery::Refresh << true;
    }

    void lostPageGivesThePageBack()
    {
        QFETCH(Recovery, recovery);
        QFETCH(bool, local);
        QTemporaryDir folder;
        // The space and non-ASCII characters in the name check that the file address survives
        // percent-encoding into the lost page and back out.
        QFile file(folder.filePath(QStringLiteral("本地 页.html")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<!DOCTYPE html><meta charset=\"utf-8\"><title>甲</title>"
                                  "<p>page A</p>")
                       .toUtf8());
        file.close();
        const QString lost =
            local ? QUrl::fromLocalFile(file.fileName()).toString() : address(QStringLiteral("/a"));
        // Loading /b first gives tab 1 an earlier history entry. The Back row must then land on
        // the lost address, not on /b.
        QVERIFY(openTab(address(QStringLiteral("/b"))));
        control->OpenURL(lost);
        QVERIFY(WebWait::forLocation(browser(1), lost));
        endRenderer(1, Ending::Signal);
        QTRY_VERIFY(showsLostPage(1));
        QTRY_COMPARE(faceTitle(1), QStringLiteral("网页已崩溃"));
        // Counted after the crash, so only the recovery's own request makes the difference of one.
        const qsizetype asked = requestsFor(QStringLiteral("/a"));

        switch (recovery) {
        case Recovery::Button:
            QVERIFY(clickInPage(1, QStringLiteral("reload")));
            break;
        case Recovery::Refresh:
            control->RefreshPage();
            break;
        case Recovery::Back:
            control->Goback();
            break;
        }

        QVERIFY(WebWait::forLocation(browser(1), lost));
        // Local files never reach the server, so only the served rows can be counted.
        if (!local)
            QCOMPARE(requestsFor(QStringLiteral("/a")), asked + 1);
        QTRY_COMPARE(faceTitle(1), QStringLiteral("甲"));
        QVERIFY(pageText(1).contains(QStringLiteral("page A")));
    }

    // Only the lost page itself can have the browser load its address.
    void webPagesCannotAskForALoadAgain()
    {
        const QString local = QUrl::fromLocalFile(QStringLiteral("/etc/hostname")).toString();
        // An ordinary web page links to the lost page's "again" address, with a percent-encoded
        // local file address as its parameter.
        server.servePage(
            QStringLiteral("/asker"), QStringLiteral("请求者"),
            QStringLiteral("<a id=\"ask\" href=\"quillet://lost/again?url=%1\">ask</a>")
                .arg(QString::fromLatin1(QUrl::toPercentEncoding(local))));
        QVERIFY(openTab(address(QStringLiteral("/asker"))));
        // Both spies start before the click, so any navigation the browser started in answer would
        // be recorded.
        QSignalSpy navigations(control.get(), &WBControl::BeforeNavigate2);
        QSignalSpy finished(browser(1)->page(), &QWebEnginePage::loadFinished);
        QVERIFY(clickInPage(1, QStringLiteral("ask")));
        // The engine tells of a refused navigation as of a failed load.
        QVERIFY(finished.wait());
        QCOMPARE(finished.first().at(0).toBool(), false);
        // Whatever the browser would have loaded in answer comes before the page's next
        // navigation.
        WebWait::evaluate(browser(1)->page(), QStringLiteral("location.assign('/a')"));
        QVERIFY(WebWait::forLocation(browser(1), address(QStringLiteral("/a"))));
        for (const QVariantList &navigation : std::as_const(navigations))
            QCOMPARE(navigation.at(1).toString(), address(QStringLiteral("/a")));
    }

    void typedAddressLeavesTheLostPage()
    {
        QVERIFY(openTab(address(QStringLiteral("/a"))));
        // A lost page must not trap the tab: typing a new address replaces it, and the face title
        // follows the new page.
        endRenderer(1, Ending::CrashAddress);
        QTRY_VERIFY(showsLostPage(1));
        control->OpenURL(address(QStringLiteral("/b")));
        QVERIFY(WebWait::forLocation(browser(1), address(QStringLiteral("/b"))));
        QTRY_COMPARE(faceTitle(1), QStringLiteral("乙"));
    }

    // The lost page can be opened with any address in its own; only addresses of pages
    // may get its button.
    void lostPageOffersNoScriptAddress_data()
    {
        QTest::addColumn<QString>("lost");
        QTest::newRow("script") << QStringLiteral("javascript:document.title='pwned'");
        QTest::newRow("inline document")
            << QStringLiteral("data:text/html,<script>document.title='pwned'</script>");
        QTest::newRow("markup") << QStringLiteral("<img src=x onerror=\"document.title='pwned'\">");
    }

    void lostPageOffersNoScriptAddress()
    {
        QFETCH(QString, lost);
        // Builds a lost-page address that carries the script or markup row as the lost address,
        // with the crash reason.
        const QUrl page = BuiltInPages::lostPage(QUrl(lost), QLatin1String("crashed"));
        control->OpenURL(page.toString());
        QVERIFY(WebWait::forLocation(browser(0), page.toString()));
        QTRY_COMPARE(faceTitle(0), QStringLiteral("网页已崩溃"));
        // The reload element must be absent or hidden, and the refusal text shown instead. No
        // image may appear outside the header, which the markup row would add. The location name
        // must keep the crash title, so no row's script set the title.
        QVERIFY(!clickInPage(0, QStringLiteral("reload")));
        const QString text = pageText(0);
        QVERIFY2(text.contains(QStringLiteral("此地址不能从这里重新打开")), qPrintable(text));
        // Only the page's own icons.
        QCOMPARE(WebWait::evaluate(browser(0)->page(),
                                   QStringLiteral("document.querySelectorAll('img:not(header img)')"
                                                  ".length"))
                     .toInt(),
                 0);
        QCOMPARE(browser(0)->LocationName(), QStringLiteral("网页已崩溃"));
    }

    // A window opened by a page shares the page's renderer and is lost with it.
    void windowOfACrashedPageIsLostToo()
    {
        // window.open from this page makes slot 2. The pid comparison below checks that it shares
        // slot 1's renderer.
        server.servePage(QStringLiteral("/opener"), QStringLiteral("打开者"),
                         QStringLiteral("<button id=\"open\" onclick=\"window.open('/b')\">"
                                        "open</button>"));
        QVERIFY(openTab(address(QStringLiteral("/opener"))));
        QVERIFY(clickInPage(1, QStringLiteral("open")));
        QTRY_COMPARE(control->openSlots(), (QList<qint16>{1, 2}));
        QVERIFY(WebWait::forLocation(browser(2), address(QStringLiteral("/b"))));
        QCOMPARE(browser(2)->page()->renderProcessPid(), browser(1)->page()->renderProcessPid());
        QSignalSpy notices(control.get(), &WBControl::PageNotice);

        // Killing the shared process through slot 2 must turn both tabs into lost pages, each
        // showing its own address, with one notice each. Tab 0 keeps its renderer and its page.
        endRenderer(2, Ending::Signal);

        QTRY_VERIFY(showsLostPage(1));
        QTRY_VERIFY(showsLostPage(2));
        QTRY_COMPARE(notices.count(), 2);
        QVERIFY(pageText(2).contains(address(QStringLiteral("/b"))));
        QVERIFY(pageText(1).contains(address(QStringLiteral("/opener"))));
        QCOMPARE(browser(0)->LocationURL(), address(QStringLiteral("/home")));
        QVERIFY(browser(0)->page()->renderProcessPid() > 0);
    }

    // The user waits once, is asked again, then ends the page.
    void stuckPageIsOfferedWaitingOrEnding()
    {
        const QString stuck = address(QStringLiteral("/stuck"));
        QVERIFY(openTab(stuck));
        const qint64 renderer = browser(1)->page()->renderProcessPid();
        // The hang bar should follow the 1.5 s patience; 20 s only leaves room for a slow start.
        QTRY_VERIFY_WITH_TIMEOUT(hangOffered(1), 20000);
        const QWidget *bar = hangBar(1);
        QCOMPARE(bar->findChild<QLabel *>(QStringLiteral("hangMessage"))->text(),
                 QStringLiteral("此网页无响应"));
        QCOMPARE(bar->findChild<QPushButton *>(QStringLiteral("hangWait"))->text(),
                 QStringLiteral("等待"));
        QCOMPARE(bar->findChild<QPushButton *>(QStringLiteral("hangEnd"))->text(),
                 QStringLiteral("结束网页"));

        // Waiting hides the bar at once. The page is still stuck, so the bar must return after
        // another period.
        clickBarButton(1, "hangWait");
        QVERIFY(!hangOffered(1));
        QTRY_VERIFY_WITH_TIMEOUT(hangOffered(1), 20000);

        QSignalSpy notices(control.get(), &WBControl::PageNotice);
        const qsizetype asked = requestsFor(QStringLiteral("/stuck"));
        // Ending must kill the renderer process taken before, checked through procfs. The tab then
        // shows the "ended" lost page and exactly one notice for slot 1 of the form "<ended>:
        // <address>".
        clickBarButton(1, "hangEnd");
        QVERIFY(!hangOffered(1));
        QTRY_VERIFY(!running(renderer));
        QTRY_VERIFY(showsLostPage(1));
        QTRY_COMPARE(faceTitle(1), QStringLiteral("网页已结束"));
        const QString text = pageText(1);
        QVERIFY2(text.contains(QStringLiteral("此网页已结束")), qPrintable(text));
        QVERIFY2(text.contains(stuck), qPrintable(text));
        QTRY_COMPARE(notices.count(), 1);
        QCOMPARE(notices.first().at(0).value<qint16>(), 1);
        QCOMPARE(notices.first().at(1).toString(), QStringLiteral("网页已结束: ") + stuck);

        // The reload on this lost page asks the server for /stuck once more.
        QVERIFY(clickInPage(1, QStringLiteral("reload")));
        QVERIFY(WebWait::forLocation(browser(1), stuck));
        QCOMPARE(requestsFor(QStringLiteral("/stuck")), asked + 1);
    }

    void offerGoesWhenThePageAnswersAgain()
    {
        // The bar appears while /pause spins. When the loop ends, the title changes and the bar
        // must go by itself, with the tab still on /pause.
        QVERIFY(openTab(address(QStringLiteral("/pause"))));
        QTRY_VERIFY_WITH_TIMEOUT(hangOffered(1), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(faceTitle(1), QStringLiteral("醒了"), 30000);
        QTRY_VERIFY(!hangOffered(1));
        QCOMPARE(browser(1)->LocationURL(), address(QStringLiteral("/pause")));
    }

    void noOfferForPagesThatAnswer_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("hidden");
        // Bursts never stay busy as long as the patience. The hidden row uses /pause, which hangs
        // well past it, but in a background tab.
        QTest::newRow("busy in short bursts") << QStringLiteral("/bursts") << false;
        QTest::newRow("stuck while hidden") << QStringLiteral("/pause") << true;
    }

    void noOfferForPagesThatAnswer()
    {
        QFETCH(QString, path);
        QFETCH(bool, hidden);
        QSignalSpy offers(control.get(), &WBControl::PageNotice);
        QVERIFY(openTab(address(path)));
        // BrowserEngine's NotResponding must never fire, and the PageNotice spy, started before
        // the tab opened, must stay empty.
        QSignalSpy notResponding(browser(1), &BrowserEngine::NotResponding);
        // Tab 1 goes to the background right after its load, while the page's 200 ms delay is
        // expected to still be running.
        if (hidden)
            TabFaces::click(control.get(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(faceTitle(1), QStringLiteral("醒了"), 30000);
        QCOMPARE(notResponding.count(), 0);
        QVERIFY(!hangOffered(1));
        QVERIFY(offers.isEmpty());
    }
};

QUILLET_TEST_MAIN(PageFaultsEngineTest)
#include "tst_pagefaults_engine.moc"
