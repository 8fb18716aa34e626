// Quillet's tabbed browser on the real engine, with pages served from loopback.
#include "builtinpages.h"
#include "loopbackserver.h"
#include "pageinput.h"
#include "tabfaces.h"
#include "testmain.h"
#include "wbcontrol.h"
#include "webenginebrowser.h"
#include "webwait.h"

#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>
#include <QWebEnginePage>

namespace {

// Title a tab shows for about:blank, for a closed tab and for a blank tab; blankPagesAreNamedBlank
// checks the same text literally.
const QString Blank = QStringLiteral("空白页");

// Three ways a closed slot is put back into use, one data row each in
// closedTabIsReusedAndBrowsesAgain.
enum class Reuse
{
    NewTab,
    BlankTabThenOpenUrl,
    WindowOpenedByAPage
};

} // namespace

// Registers Reuse with the meta-type system, which QTest::addColumn<Reuse> and QFETCH(Reuse, ...)
// need.
Q_DECLARE_METATYPE(Reuse)

class WebEngineTest : public QObject
{
    Q_OBJECT

private:
    // One loopback server lives for the whole test class; its pages are registered once in
    // initTestCase and survive the per-test control.
    LoopbackServer server;
    // Recreated in init and destroyed in cleanup, so every test starts with only slot 0 open on
    // the home page.
    std::unique_ptr<WBControl> control;

    WebEngineBrowser *browser(qint16 slot) const
    {
        // The static_cast holds because init always builds the control with a
        // WebEngineBrowserFactory.
        return static_cast<WebEngineBrowser *>(control->browser(slot));
    }
    QString title(qint16 slot) const
    {
        // Reads the tab's face label, found by its object name "Tstr" plus the slot number, e.g.
        // "Tstr1" for slot 1.
        return control->findChild<QLabel *>(QStringLiteral("Tstr%1").arg(slot))->text();
    }
    // String form of the server address, so it compares directly with LocationURL, URL and the
    // addresses in events.
    QString url(const QString &path) const { return server.url(path).toString(); }

    // Opens slot 1 on a page, closes it and waits until it has let go of the page.
    void openAndClose()
    {
        control->NewWindow(url(QStringLiteral("/short.html")), false);
        QVERIFY(WebWait::forLocation(browser(1), url(QStringLiteral("/short.html"))));
        QTRY_COMPARE(title(1), QStringLiteral("短标题"));
        // A positive process id shows the page has a live renderer before the tab is closed.
        QVERIFY(browser(1)->page()->renderProcessPid() > 0);

        control->CloseTab(1);
        // After closing, slot 1 is listed as free for reuse.
        QCOMPARE(control->freeSlots(), QList<qint16>{1});
        QTRY_COMPARE(title(1), Blank);
        // The page is first discarded, and only then is its renderer expected to be gone (pid 0).
        QTRY_COMPARE(browser(1)->page()->lifecycleState(),
                     QWebEnginePage::LifecycleState::Discarded);
        QTRY_COMPARE(browser(1)->page()->renderProcessPid(), 0);
        // Discarding the page must not bring back a different title.
        QCOMPARE(title(1), Blank);
        QCOMPARE(browser(1)->LocationURL(), QStringLiteral("about:blank"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A 30-character title; tabs show its first 10 characters followed by "...", giving
        // "abcdefghij...".
        server.servePage(QStringLiteral("/thirty.html"),
                         QStringLiteral("abcdefghijklmnopqrstuvwxyz0123"));
        server.servePage(QStringLiteral("/short.html"), QStringLiteral("短标题"));
        // The opener page offers three ways to open the popup: a link with target _blank,
        // window.open, and window.open with 'noopener'.
        server.servePage(
            QStringLiteral("/opener.html"), QStringLiteral("opener"),
            QStringLiteral("<p><a id=\"link\" href=\"/popup.html\" target=\"_blank\">"
                           "popup</a></p>"
                           "<p><button id=\"open\" onclick=\"window.open('/popup.html',"
                           " '_blank')\">open</button></p>"
                           "<p><button id=\"detached\" onclick=\"window.open('/popup.html',"
                           " '_blank', 'noopener')\">open detached</button></p>"));
        server.servePage(QStringLiteral("/popup.html"), QStringLiteral("popup"),
                         QStringLiteral("<p id=\"content\">opened by script</p>"));
    }

    void init()
    {
        control = std::make_unique<WBControl>(std::make_unique<WebEngineBrowserFactory>());
        control->setGeometryTwips(0, 840, 12000, 9000);
        control->show();
        // Waits for slot 0 to reach the built-in home page, so no test starts while the first load
        // is still under way.
        QVERIFY(WebWait::forLocation(browser(0), BuiltInPages::home().toString()));
    }

    void cleanup() { control.reset(); }

    void firstTabShowsTheBuiltInHomePage()
    {
        QCOMPARE(browser(0)->LocationName(), QStringLiteral("起始页"));
        QTRY_COMPARE(title(0), QStringLiteral("起始页"));
        QCOMPARE(control->URL(), BuiltInPages::home().toString());
    }

    void loadRaisesTheEventsInOrder()
    {
        QStringList events;
        // The lambdas capture events by reference; the connections end when control is reset in
        // cleanup, before events goes out of scope.
        connect(control.get(), &WBControl::BeforeNavigate2, this, [&](qint16 i, const QString &u) {
            events.append(QStringLiteral("before %1 %2").arg(i).arg(u));
        });
        connect(control.get(), &WBControl::DownloadBegin, this,
                [&](qint16 i) { events.append(QStringLiteral("begin %1").arg(i)); });
        connect(control.get(), &WBControl::DownloadComplete, this,
                [&](qint16 i) { events.append(QStringLiteral("complete %1").arg(i)); });
        QSignalSpy progress(control.get(), &WBControl::ProgressChange);
        control->OpenURL(url(QStringLiteral("/short.html")));
        QVERIFY(WebWait::forLocation(browser(0), url(QStringLiteral("/short.html"))));
        // Waits for the completion event, since the location can be reached before
        // DownloadComplete fires.
        QTRY_VERIFY(events.contains(QStringLiteral("complete 0")));
        // BeforeNavigate2 must come first and carry slot 0 and the full address.
        QCOMPARE(events.first(), QStringLiteral("before 0 ") + url(QStringLiteral("/short.html")));
        QVERIFY(events.indexOf(QStringLiteral("begin 0")) <
                events.indexOf(QStringLiteral("complete 0")));
        QVERIFY(browser(0)->Silent());
        QVERIFY(!progress.isEmpty());
        // Every progress report must give 10000 as its maximum (argument 2) and a current value
        // (argument 1) from 0 to 10000.
        for (const QVariantList &report : std::as_const(progress)) {
            QCOMPARE(report.at(2).toInt(), 10000);
            QVERIFY(report.at(1).toInt() >= 0 && report.at(1).toInt() <= 10000);
        }
        QTRY_COMPARE(title(0), QStringLiteral("短标题"));
    }

    // A link dragged from another program onto the title of a tab in the background.
    void droppedAddressLoadsInItsTab()
    {
        control->NewWindow(url(QStringLiteral("/short.html")), false);
        QVERIFY(WebWait::forLocation(browser(1), url(QStringLiteral("/short.html"))));
        QMimeData data;
        data.setUrls({server.url(QStringLiteral("/thirty.html"))});

        // Drops the URL onto slot 0's title label while slot 1, just opened, holds the other page.
        const TabFaces::DragAndDrop answers =
            TabFaces::drop(control->findChild<QLabel *>(QStringLiteral("Tstr0")), data);

        QCOMPARE(answers.drop, TabFaces::Copied);
        // The drop selects the tab it landed on.
        QCOMPARE(control->CurTab(), 0);
        QVERIFY(WebWait::forLocation(browser(0), url(QStringLiteral("/thirty.html"))));
        QTRY_COMPARE(title(0), QStringLiteral("abcdefghij..."));
        // The dropped address goes only to the tab under the drop; slot 1 keeps its page.
        QCOMPARE(browser(1)->LocationURL(), url(QStringLiteral("/short.html")));
        QCOMPARE(TabFaces::look(control.get(), 0), TabFaces::Look::Selected);
    }

    void longTitlesAreShortened()
    {
        control->NewWindow(url(QStringLiteral("/thirty.html")), false);
        QVERIFY(WebWait::forLocation(browser(1), url(QStringLiteral("/thirty.html"))));
        QTRY_COMPARE(title(1), QStringLiteral("abcdefghij..."));
    }

    // Loading the address a tab shows again changes no title, and the engine reports
    // none; the address OpenURL put on the tab must still give way to the title.
    void reloadedAddressShowsThePageTitleAgain()
    {
        const QString address = url(QStringLiteral("/short.html"));
        control->OpenURL(address);
        QVERIFY(WebWait::forLocation(browser(0), address));
        QTRY_COMPARE(title(0), QStringLiteral("短标题"));

        QSignalSpy complete(control.get(), &WBControl::DownloadComplete);
        control->OpenURL(address);
        // Right after OpenURL the tab shows the first 10 characters of the address, with no "...".
        QCOMPARE(title(0), address.left(10));
        // Once DownloadComplete arrives, the page title replaces the address although the title
        // itself never changed.
        QVERIFY(complete.wait());
        QCOMPARE(title(0), QStringLiteral("短标题"));
    }

    void blankPagesAreNamedBlank()
    {
        control->NewWindow(url(QStringLiteral("/short.html")), false);
        QTRY_COMPARE(title(1), QStringLiteral("短标题"));
        // Mixed case still has to end at about:blank; setURL acts on the selected tab, which the
        // wait on slot 1 shows to be the new one.
        control->setURL(QStringLiteral("About:Blank"));
        QVERIFY(WebWait::forLocation(browser(1), QStringLiteral("about:blank")));
        QTRY_COMPARE(title(1), QStringLiteral("空白页"));
    }

    void urlPropertyReadsAndWritesTheSelectedTab()
    {
        // Slot 1 opens blank; setURL then loads into it, not into slot 0.
        control->NewWindow(QString(), true);
        control->setURL(url(QStringLiteral("/short.html")));
        QVERIFY(WebWait::forLocation(browser(1), url(QStringLiteral("/short.html"))));
        QCOMPARE(control->URL(), url(QStringLiteral("/short.html")));
        QCOMPARE(browser(0)->LocationURL(), BuiltInPages::home().toString());
    }

    void windowOpenedByScriptGetsTheRightmostTab()
    {
        control->NewWindow(QString(), true);
        control->NewWindow(url(QStringLiteral("/opener.html")), false);
        QVERIFY(WebWait::forLocation(browser(2), url(QStringLiteral("/opener.html"))));
        QSignalSpy newWindows(control.get(), &WBControl::NewWindow2);
        // Slot 1 is blank and slot 2 holds the opener, so the popup must land in slot 3, to the
        // right of both.
        QVERIFY(PageInput::click(browser(2), QStringLiteral("#open")));
        // The signal may already have fired by the time click returns; only otherwise is it waited
        // for.
        QVERIFY(newWindows.count() == 1 || newWindows.wait());
        // The first argument of NewWindow2 is the opener's slot, 2.
        QCOMPARE(newWindows.first().first().value<qint16>(), 2);
        QCOMPARE(control->openSlots(), (QList<qint16>{1, 2, 3}));
        QCOMPARE(control->CurTab(), 3);
        QVERIFY(WebWait::forLocation(browser(3), url(QStringLiteral("/popup.html"))));
        QCOMPARE(
            WebWait::evaluate(browser(3)->page(),
                              QStringLiteral("document.getElementById('content').textContent")),
            QVariant(QStringLiteral("opened by script")));
        // The popup keeps its link to the opener page.
        QCOMPARE(WebWait::evaluate(browser(3)->page(), QStringLiteral("window.opener !== null")),
                 QVariant(true));
        QTRY_COMPARE(title(3), QStringLiteral("popup"));

        // The window closes itself: its tab closes and the rightmost remaining is selected.
        WebWait::evaluate(browser(3)->page(), QStringLiteral("window.close()"));
        // The popup's window.close() closes its tab, leaving slots 1 and 2.
        QTRY_COMPARE(control->openSlots(), (QList<qint16>{1, 2}));
        QCOMPARE(control->CurTab(), 2);
        // The closed slot becomes free and is blanked rather than removed.
        QCOMPARE(control->freeSlots(), QList<qint16>{3});
        QVERIFY(WebWait::forLocation(browser(3), QStringLiteral("about:blank")));
    }

    // The engine lets a script close only a window that was opened by a script or has
    // no history of its own; a slot reused for a window must not lend it the pages of
    // its earlier life.
    void windowClosingItselfClosesItsTabInAReusedSlot_data()
    {
        // Each row opens the popup a different way; the test then closes it from script twice in
        // the same slot.
        QTest::addColumn<QString>("clicked");
        QTest::newRow("window.open") << QStringLiteral("#open");
        QTest::newRow("window.open, no opener") << QStringLiteral("#detached");
        QTest::newRow("link to a new window") << QStringLiteral("#link");
    }

    void windowClosingItselfClosesItsTabInAReusedSlot()
    {
        QFETCH(QString, clicked);
        control->OpenURL(url(QStringLiteral("/opener.html")));
        QVERIFY(WebWait::forLocation(browser(0), url(QStringLiteral("/opener.html"))));
        // The second round reuses slot 1, which the first round closed and discarded.
        for (const char *life : {"fresh slot", "reused slot"}) {
            QVERIFY2(PageInput::click(browser(0), clicked), life);
            QTRY_COMPARE(control->openSlots(), QList<qint16>{1});
            // The face widget is kept across the close to check that it is hidden afterwards.
            QWidget *face = control->findChild<QWidget *>(QStringLiteral("MTab1"));
            QVERIFY2(WebWait::forLocation(browser(1), url(QStringLiteral("/popup.html"))), life);
            QTRY_COMPARE(title(1), QStringLiteral("popup"));
            QVERIFY(face->isVisible());

            // The trailing true gives the script a result other than undefined.
            WebWait::evaluate(browser(1)->page(), QStringLiteral("window.close(); true"));
            // The timeout is raised to 10000 ms.
            QTRY_VERIFY2_WITH_TIMEOUT(control->openSlots().isEmpty(), life, 10000);
            // With no other tabs left, slot 0 is selected again.
            QCOMPARE(control->CurTab(), 0);
            QVERIFY(!face->isVisible());
            // The closed slot lets go of its page before it is reused.
            QTRY_COMPARE(browser(1)->page()->lifecycleState(),
                         QWebEnginePage::LifecycleState::Discarded);
        }
    }

    // A closed tab turns blank and gives its page's renderer back to the engine.
    void closedTabIsBlankAndReleased() { openAndClose(); }

    void closedTabIsReusedAndBrowsesAgain_data()
    {
        QTest::addColumn<Reuse>("reuse");
        QTest::newRow("new tab") << Reuse::NewTab;
        QTest::newRow("blank tab, then an address") << Reuse::BlankTabThenOpenUrl;
        QTest::newRow("window opened by a page") << Reuse::WindowOpenedByAPage;
    }

    void closedTabIsReusedAndBrowsesAgain()
    {
        QFETCH(Reuse, reuse);
        // Leaves slot 1 closed, free and discarded, ready to be reused.
        openAndClose();
        QString expectedUrl = url(QStringLiteral("/thirty.html"));
        QString expectedTitle = QStringLiteral("abcdefghij...");
        switch (reuse) {
        case Reuse::NewTab:
            control->NewWindow(expectedUrl, false);
            break;
        case Reuse::BlankTabThenOpenUrl: {
            // Shown again, the engine reloads the blank page by itself; the tab reports
            // no load of its own, as a blank tab that had kept its page would not.
            QSignalSpy began(control.get(), &WBControl::DownloadBegin);
            QSignalSpy completed(control.get(), &WBControl::DownloadComplete);
            // Listens on slot 1's own page, which outlives the discard, to catch the engine's
            // automatic reload.
            QSignalSpy restored(browser(1)->page(), &QWebEnginePage::loadFinished);
            control->NewWindow(QString(), true);
            // The engine's own reload of the blank page when the tab is shown again.
            QVERIFY(restored.wait());
            QCOMPARE(title(1), Blank);
            QCOMPARE(browser(1)->LocationURL(), QStringLiteral("about:blank"));
            QVERIFY(!browser(1)->Busy());
            // No DownloadBegin or DownloadComplete may come from that automatic reload.
            QCOMPARE(began.count(), 0);
            QCOMPARE(completed.count(), 0);
            control->OpenURL(expectedUrl);
            break;
        }
        case Reuse::WindowOpenedByAPage:
            control->OpenURL(url(QStringLiteral("/opener.html")));
            QVERIFY(WebWait::forLocation(browser(0), url(QStringLiteral("/opener.html"))));
            QVERIFY(PageInput::click(browser(0), QStringLiteral("#open")));
            // In this case the popup opens in the reused slot, so the expectations switch to the
            // popup page.
            expectedUrl = url(QStringLiteral("/popup.html"));
            expectedTitle = QStringLiteral("popup");
            break;
        }
        // In every case the free slot 1 is reused instead of a new slot 2 being opened, and it is
        // selected.
        QTRY_COMPARE(control->openSlots(), QList<qint16>{1});
        QVERIFY(control->freeSlots().isEmpty());
        QCOMPARE(control->CurTab(), 1);
        QVERIFY(WebWait::forLocation(browser(1), expectedUrl));
        QTRY_COMPARE(title(1), expectedTitle);
        // The reused page is active again and has a new renderer.
        QCOMPARE(browser(1)->page()->lifecycleState(), QWebEnginePage::LifecycleState::Active);
        QVERIFY(browser(1)->page()->renderProcessPid() > 0);
    }

    void selectedBlankPageIsKept()
    {
        // A blank page on show is an open tab, not a closed one.
        control->NewWindow(QStringLiteral("about:blank"), false);
        QVERIFY(WebWait::forLocation(browser(1), QStringLiteral("about:blank")));
        QTRY_COMPARE(title(1), Blank);
        QSignalSpy states(browser(1)->page(), &QWebEnginePage::lifecycleStateChanged);
        // No lifecycle change within 500 ms: a selected blank tab is not discarded as a closed tab
        // would be.
        QVERIFY(!states.wait(500));
        QCOMPARE(browser(1)->page()->lifecycleState(), QWebEnginePage::LifecycleState::Active);
    }
};

QUILLET_TEST_MAIN(WebEngineTest)
#include "tst_webengine.moc"
