// Pages that ask for full screen, in both builds of the tabbed browser on the real engine:
// the page covers the screen until Esc or the page itself ends it, and the program's
// window is then as it was.
#include "loopbackserver.h"
#include "pageinput.h"
#include "testmain.h"
#include "wbcontrol.h"
#include "webenginebrowser.h"
#include "webwait.h"

#include <QApplication>
#include <QScreen>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// The three ways a test row ends full screen; each row must give back the same window, tab and
// page.
enum class Leaving
{
    Escape,      // the user's Esc, which the page would swallow
    PageExits,   // the page's exitFullscreen()
    PageLeftFor, // the tab goes to another page
};

} // namespace

// Lets QTest::addColumn and QFETCH carry a Leaving value in the test data.
Q_DECLARE_METATYPE(Leaving)

class FullScreenEngineTest : public QObject
{
    Q_OBJECT

private:
    LoopbackServer server;
    // The program's window around the control.
    std::unique_ptr<QWidget> window;
    // Owned by window, its parent, so window.reset destroys it; cleanup only clears the pointer.
    WBControl *control = nullptr;

    WebEngineBrowser *shown() const
    {
        return static_cast<WebEngineBrowser *>(control->browser(control->CurTab()));
    }
    QWidget *fullScreenWindow() const
    {
        // Found by object name among the control's children; null once full screen has ended,
        // which is what the tests wait for.
        return control->findChild<QWidget *>(QStringLiteral("FullScreen"));
    }
    QString url(const QString &path) const { return server.url(path).toString(); }

private Q_SLOTS:
    // The page swallows every key with preventDefault in the capture phase, so Esc can end full
    // screen only through the control. Its fullscreenchange handler sets the title, which
    // LocationName reports.
    void initTestCase()
    {
        // Green while it covers the screen; its title says which it is. It swallows
        // every key.
        server.servePage(
            QStringLiteral("/game.html"), QStringLiteral("normal"),
            QStringLiteral(
                "<div id=\"stage\" style=\"background: rgb(0, 160, 0)\">"
                "<button id=\"go\" style=\"width:300px;height:100px\""
                " onclick=\"document.getElementById('stage').requestFullscreen()\">play</button>"
                "</div><script>"
                "document.addEventListener('keydown', e => e.preventDefault(), true);"
                "document.addEventListener('fullscreenchange', () => document.title ="
                " document.fullscreenElement ? 'full' : 'normal');</script>"));
        server.servePage(QStringLiteral("/other.html"), QStringLiteral("other"));
    }

    void init()
    {
        window = std::make_unique<QWidget>();
        window->setGeometry(60, 50, 700, 500);
        // Placed inside a plain top-level window, so the test can check that the program's window
        // keeps its geometry.
        control = new WBControl(std::make_unique<WebEngineBrowserFactory>(), window.get());
        control->setGeometryTwips(0, 840, 10000, 6000);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(WebWait::forLoad(shown()));
    }

    void cleanup()
    {
        window.reset();
        control = nullptr;
    }

    void pageCoversTheScreenUntilItEnds_data()
    {
        QTest::addColumn<Leaving>("leaving");
        QTest::newRow("Esc") << Leaving::Escape;
        QTest::newRow("page exits") << Leaving::PageExits;
        QTest::newRow("tab goes elsewhere") << Leaving::PageLeftFor;
    }

    void pageCoversTheScreenUntilItEnds()
    {
        QFETCH(Leaving, leaving);
#ifdef TABBROWSER_LUMBRA
        control->NewWindow(url(QStringLiteral("/game.html")));
#else
        control->NewWindow(url(QStringLiteral("/game.html")), false);
#endif
        QVERIFY(WebWait::forLocation(shown(), url(QStringLiteral("/game.html"))));
        // Recorded before full screen, so it can be compared with the geometry once full screen
        // ends.
        const QRect before = window->geometry();
        const qint16 tab = control->CurTab();
        QWebEnginePage *page = shown()->page();
        // Kept so that, after leaving, the test can check that the tab's own view shows the tab's
        // page again.
        auto *tabView = static_cast<QWebEngineView *>(shown()->widget());

        QVERIFY(PageInput::click(shown(), QStringLiteral("#go")));
        QTRY_COMPARE(shown()->LocationName(), QStringLiteral("full"));
        QTRY_VERIFY(fullScreenWindow() && fullScreenWindow()->isVisible());
        QWidget *full = fullScreenWindow();
        // The page covers the screen in a separate top-level window, not inside the control.
        QVERIFY(full->isWindow());
        QVERIFY(full->isFullScreen());
        // Polled, since the window may reach the screen's size after it reports being full screen.
        QTRY_COMPARE(full->geometry(), full->screen()->geometry());
        // It must be active for Esc to reach it in the Escape row.
        QTRY_VERIFY(QApplication::activeWindow() == full);

        switch (leaving) {
        case Leaving::Escape:
            // Sent to whatever has focus, the full screen window's content, as a user's key would
            // be.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            break;
        case Leaving::PageExits:
            // The trailing 'asked' gives the script a value for evaluate to return.
            WebWait::evaluate(page, QStringLiteral("document.exitFullscreen(); 'asked'"));
            break;
        case Leaving::PageLeftFor:
            control->setURL(url(QStringLiteral("/other.html")));
            break;
        }
        QTRY_VERIFY(!fullScreenWindow());
        // The view inside the tab holds the same page object again, not a different page.
        QCOMPARE(tabView->page(), shown()->page());
        QCOMPARE(window->geometry(), before);
        QCOMPARE(control->CurTab(), tab);
        // Leaving for another page ends in that page; the other rows return to the game in its
        // normal state.
        if (leaving == Leaving::PageLeftFor) {
            QVERIFY(WebWait::forLocation(shown(), url(QStringLiteral("/other.html"))));
        } else {
            QTRY_COMPARE(shown()->LocationName(), QStringLiteral("normal"));
            QCOMPARE(shown()->LocationURL(), url(QStringLiteral("/game.html")));
        }
    }

    // The tab that goes while its page covers the screen takes the window with it.
    void closingTheProgramWhileFullScreen()
    {
        control->setURL(url(QStringLiteral("/game.html")));
        QVERIFY(WebWait::forLocation(shown(), url(QStringLiteral("/game.html"))));
        QVERIFY(PageInput::click(shown(), QStringLiteral("#go")));
        QTRY_VERIFY(fullScreenWindow() && fullScreenWindow()->isVisible());
        // A QPointer becomes null when its widget is destroyed, which is how the check below sees
        // the window is gone.
        const QPointer<QWidget> full = fullScreenWindow();
        // Destroys the window, the control inside it and the tab that is full screen.
        window.reset();
        QVERIFY(!full);
    }
};

QUILLET_TEST_MAIN(FullScreenEngineTest)
#include "tst_fullscreen_engine.moc"
