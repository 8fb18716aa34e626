// The main window's address bar: its place, and its requests turned into calls on the
// tabbed browser, on scripted engines and end to end on the real engine.
#include "builtinpages.h"
#include "form1.h"
#include "loopbackserver.h"
#include "pageinput.h"
#include "scriptedengine.h"
#include "skinface.h"
#include "statbar.h"
#include "tabfaces.h"
#include "testmain.h"
#include "twips.h"
#include "urledit.h"
#include "wbcontrol.h"
#include "webenginebrowser.h"
#include "webwait.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QWebEnginePage>

namespace {

// A main window shown and active, with its engines kept at hand.
template<typename Factory> struct Window
{
    // Taken before the factory is moved into the form, since `factory` is empty after the move;
    // the tests reach the scripted or real engines through this pointer.
    Factory *engines = nullptr;
    std::unique_ptr<Form1> form;

    Window()
    {
        // The engine factory is built first so the form creates each tab's engine from it.
        auto factory = std::make_unique<Factory>();
        engines = factory.get();
        form = std::make_unique<Form1>(std::move(factory));
        form->show();
        form->activateWindow();
    }

    URLEdit *bar() const { return form->URLEdit1(); }
    WBControl *tabs() const { return form->WBControl1(); }
};

// The URL box is found by its object name, so renaming that child breaks every helper and test
// that types an address.
QLineEdit *urlBox(URLEdit *bar)
{
    return bar->findChild<QLineEdit *>(QStringLiteral("Text1"));
}

// Types `text` over whatever the URL box holds and ends it with Enter.
void typeAddress(URLEdit *bar, const QString &text, Qt::KeyboardModifiers modifiers = {})
{
    // Ctrl+A selects the old text first, so the typed characters replace it rather than being
    // added to it.
    bar->stFocus(1);
    QTest::keyClick(urlBox(bar), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(urlBox(bar), text);
    // With Qt::ControlModifier the tests below expect the address to open in a new, selected tab;
    // with no modifier it opens in the selected tab.
    QTest::keyClick(urlBox(bar), Qt::Key_Return, modifiers);
}

} // namespace

class AddressRoutingTest : public QObject
{
    Q_OBJECT

private:
    // A single server serves the pages for every test in this class, so the pages are registered
    // once in initTestCase.
    LoopbackServer server;

    QString url(const QString &path) const { return server.url(path).toString(); }

private Q_SLOTS:
    // The opener page's button polls document.hasFocus() every 10 ms and calls window.open only
    // once the page has lost focus, so the new window is opened while the main window is inactive.
    void initTestCase()
    {
        server.servePage(QStringLiteral("/first.html"), QStringLiteral("first"),
                         QStringLiteral("<a id=\"next\" href=\"/linked.html\">next</a>"));
        server.servePage(QStringLiteral("/second.html"), QStringLiteral("second"));
        server.servePage(QStringLiteral("/linked.html"), QStringLiteral("linked"));
        server.servePage(QStringLiteral("/opener.html"), QStringLiteral("opener"),
                         // A click opens the window once the user has gone elsewhere.
                         QStringLiteral("<button id=\"arm\" onclick=\"const wait ="
                                        " setInterval(() => { if (!document.hasFocus()) {"
                                        " clearInterval(wait); window.open('/second.html',"
                                        " '_blank'); } }, 10)\">open</button>"));
    }

    void addressBarSitsAtItsPlaceAndFollowsTheOuterWidth()
    {
        Window<ScriptedEngineFactory> w;
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        // Geometry is checked in twips: the bar sits 120 twips from the left and top, is 330 twips
        // high, and is 360 twips narrower than the window's outer frame.
        const QRectF bar = w.bar()->geometryTwips();
        QCOMPARE(bar.topLeft(), QPointF(120, 120));
        QCOMPARE(bar.height(), 330.0);
        const double outer = Twips::fromPixels(w.form->frameGeometry().width());
        QCOMPARE(bar.width(), outer - 360);

        // Widening the window by 10 pixels must widen the bar by 150 twips, i.e. 15 twips per
        // pixel, so the bar follows the outer width with its margins unchanged.
        w.form->resize(w.form->size() + QSize(10, 0));
        QTRY_COMPARE(w.bar()->geometryTwips().width(), bar.width() + 150);
    }

    void enterOpensInTheSelectedTabAndJoinsTheHistory()
    {
        Window<ScriptedEngineFactory> w;
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        typeAddress(w.bar(), QStringLiteral("a.test"));
        QCOMPARE(w.engines->engines.at(0)->navigations, QStringList{"http://a.test"});
        typeAddress(w.bar(), QStringLiteral("http://b.test/"), Qt::ControlModifier);
        QCOMPARE(w.tabs()->CurTab(), 1);
        QCOMPARE(w.engines->engines.at(1)->navigations, QStringList{"http://b.test/"});
        QCOMPARE(w.engines->engines.at(0)->navigations, QStringList{"http://a.test"});
        // History is newest first, and both Enter and Ctrl+Enter add to it.
        QCOMPARE(w.bar()->history(), (QStringList{"http://b.test/", "http://a.test"}));

        // A history entry opens in the selected tab and moves to the top.
        QTest::mouseClick(w.bar()->findChild<SkinFace *>(QStringLiteral("btClick")), Qt::LeftButton,
                          {}, QPoint(3, 3));
        auto *dropped = w.bar()->findChild<QListWidget *>();
        QVERIFY(dropped && dropped->isVisible());
        QTest::mouseClick(dropped->viewport(), Qt::LeftButton, {},
                          dropped->visualItemRect(dropped->item(1)).center());
        // The entry opens in tab 1, the tab selected by the Ctrl+Enter above, not in tab 0 where
        // it was first typed. Choosing it reorders the history without adding a duplicate.
        QCOMPARE(w.engines->engines.at(1)->navigations.last(), QStringLiteral("http://a.test"));
        QCOMPARE(w.bar()->history(), (QStringList{"http://a.test", "http://b.test/"}));
    }

    void pageCommandsGoToTheSelectedTab_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("call");
        QTest::newRow("StopButton") << "StopButton"
                                    << "Stop";
        QTest::newRow("HomeButton") << "HomeButton"
                                    << "GoHome";
        QTest::newRow("BButton") << "BButton"
                                 << "GoBack";
        QTest::newRow("FButton") << "FButton"
                                 << "GoForward";
        QTest::newRow("RefreshButton") << "RefreshButton"
                                       << "Refresh";
    }

    void pageCommandsGoToTheSelectedTab()
    {
        QFETCH(QString, face);
        QFETCH(QString, call);
        Window<ScriptedEngineFactory> w;
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        // A second tab is opened and, as the comparison below expects, becomes the selected one.
        // Tab 0's calls are copied next so the test can prove that no button reaches it.
        w.tabs()->NewWindow(QStringLiteral("http://other.test/"), false);
        const QStringList firstTabCalls = w.engines->engines.at(0)->calls;
        QTest::mouseClick(w.bar()->findChild<SkinFace *>(face), Qt::LeftButton, {}, QPoint(5, 5));
        // Each face name in the data is mapped to the engine call it must produce on the selected
        // tab's engine.
        QCOMPARE(w.engines->engines.at(1)->calls.last(), call);
        QCOMPARE(w.engines->engines.at(0)->calls, firstTabCalls);
    }

    void f5InTheUrlBoxRefreshesTheSelectedTab()
    {
        Window<ScriptedEngineFactory> w;
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        // The F5 key press goes to the URL box, not to the page. It must still refresh the
        // selected tab.
        w.bar()->stFocus(1);
        QTest::keyClick(urlBox(w.bar()), Qt::Key_F5);
        QCOMPARE(w.engines->engines.at(0)->calls.last(), QStringLiteral("Refresh"));
    }

    void addressBarFollowsTheSelectedTab_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("typing");
        QTest::addColumn<QString>("shown");
        // There are six rows. While the user is typing, no event may overwrite the typed text.
        // Otherwise selecting tab 0 shows its address, and events from tab 0, now in the
        // background, leave the bar on the selected tab 1's address.
        for (const bool typing : {false, true}) {
            const char *suffix = typing ? ", while typing" : "";
            QTest::addRow("tab selected%s", suffix)
                << "SelectTab" << typing << (typing ? "typed" : "http://zero.test/");
            QTest::addRow("background title%s", suffix)
                << "TitleChange" << typing << (typing ? "typed" : "http://one.test/");
            QTest::addRow("background download%s", suffix)
                << "DownloadComplete" << typing << (typing ? "typed" : "http://one.test/");
        }
    }

    void addressBarFollowsTheSelectedTab()
    {
        QFETCH(QString, event);
        QFETCH(bool, typing);
        QFETCH(QString, shown);
        Window<ScriptedEngineFactory> w;
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        w.tabs()->NewWindow(QStringLiteral("http://one.test/"), false);
        ScriptedEngine *background = w.engines->engines.at(0);
        // Each scripted engine is given its own location, so the test can tell which tab's address
        // reached the bar.
        background->location = QStringLiteral("http://zero.test/");
        w.engines->engines.at(1)->location = QStringLiteral("http://one.test/");
        // Which mode stFocus is given depends on whether the row types into the box. Only the
        // typing rows enter text afterwards.
        w.bar()->stFocus(typing ? 1 : 2);
        if (typing)
            QTest::keyClicks(urlBox(w.bar()), QStringLiteral("typed"));

        if (event == QLatin1String("SelectTab"))
            TabFaces::click(w.tabs(), 0);
        else if (event == QLatin1String("TitleChange"))
            Q_EMIT background->TitleChange(QStringLiteral("background"));
        else
            Q_EMIT background->DownloadComplete();
        QCOMPARE(w.bar()->URL(), shown);
        // A title change from a background tab must not change the window title.
        QCOMPARE(w.form->windowTitle(), QStringLiteral("Quillet"));
    }

    void downloadCompleteWritesTheAddressBetweenTheStatusWrites()
    {
        Window<ScriptedEngineFactory> w;
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        ScriptedEngine *engine = w.engines->engines.at(0);
        engine->location = QStringLiteral("http://done.test/");
        // The navigation is started and progress reported before the spy is connected, so the
        // status bar holds 3000 of 10000, which is 30%, when the download completes.
        Q_EMIT engine->BeforeNavigate2(engine->location);
        Q_EMIT engine->ProgressChange(3000, 10000);
        StatBar *status = w.form->StatBar1();
        QString statusAtAddressWrite;
        // The status bar is read at the moment the address is written, to pin down the order of
        // the writes.
        connect(w.bar(), &URLEdit::PropertyChanged, this, [&] {
            statusAtAddressWrite = status->linkInfo() + QLatin1Char(' ') +
                                   status->findChild<QLabel *>(QStringLiteral("ProgressH"))->text();
        });
        Q_EMIT engine->DownloadComplete();
        // At the address write the link text has already been reset to 就绪, while the percentage
        // still shows 30%. The status writes therefore surround the address write.
        QCOMPARE(statusAtAddressWrite, QStringLiteral("就绪 30%"));
        QCOMPARE(w.bar()->URL(), QStringLiteral("http://done.test/"));
    }

    void enterLoadsThePageOnTheRealEngine()
    {
        Window<WebEngineBrowserFactory> w;
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        const QString home = BuiltInPages::home().toString();
        BrowserEngine *firstTab = w.tabs()->browser(0);
        // The test waits for the start page to finish first, so the later waits for a location
        // cannot be satisfied by the load that runs at startup.
        QVERIFY(WebWait::forLocation(firstTab, home));
        QTRY_COMPARE(w.bar()->URL(), home);
        const QString first = url(QStringLiteral("/first.html"));
        const QString linked = url(QStringLiteral("/linked.html"));
        const QString second = url(QStringLiteral("/second.html"));

        typeAddress(w.bar(), first);
        QVERIFY(WebWait::forLocation(firstTab, first));
        QCOMPARE(w.bar()->history(), QStringList{first});

        // A link followed on the page does not join the history.
        auto *page = static_cast<WebEngineBrowser *>(firstTab)->page();
        // The link is clicked by script in the page, not typed, so the history must stay
        // unchanged.
        WebWait::evaluate(page, QStringLiteral("document.getElementById('next').click()"));
        QVERIFY(WebWait::forLocation(firstTab, linked));
        QCOMPARE(w.bar()->history(), QStringList{first});

        typeAddress(w.bar(), second);
        QVERIFY(WebWait::forLocation(firstTab, second));
        QCOMPARE(w.bar()->history(), (QStringList{second, first}));

        // The back and forward buttons step the selected tab; the history stays.
        QTest::mouseClick(w.bar()->findChild<SkinFace *>(QStringLiteral("BButton")), Qt::LeftButton,
                          {}, QPoint(5, 5));
        // Back returns to the linked page, the last place visited, not to the last typed address.
        QVERIFY(WebWait::forLocation(firstTab, linked));
        QTest::mouseClick(w.bar()->findChild<SkinFace *>(QStringLiteral("FButton")), Qt::LeftButton,
                          {}, QPoint(5, 5));
        QVERIFY(WebWait::forLocation(firstTab, second));
        QCOMPARE(w.bar()->history(), (QStringList{second, first}));

        // Ctrl+Enter loads in a new tab while the first tab stays on its page. Typing an address
        // already in the history moves it to the top without repeating it.
        typeAddress(w.bar(), first, Qt::ControlModifier);
        QCOMPARE(w.tabs()->CurTab(), 1);
        QVERIFY(WebWait::forLocation(w.tabs()->browser(1), first));
        QCOMPARE(firstTab->LocationURL(), second);
        QCOMPARE(w.bar()->history(), (QStringList{first, second}));
    }

    void pageOpenedWhileInactiveShowsItsAddressOnTheRealEngine()
    {
        Window<WebEngineBrowserFactory> w;
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        BrowserEngine *firstTab = w.tabs()->browser(0);
        // The initial load is awaited so the typed address is not overtaken by the start page.
        QVERIFY(WebWait::forLoad(firstTab));
        const QString opener = url(QStringLiteral("/opener.html"));
        typeAddress(w.bar(), opener);
        QVERIFY(WebWait::forLocation(firstTab, opener));
        // Focus is still in the URL box after Enter, so the page is clicked through PageInput
        // rather than by giving it keyboard focus.
        QCOMPARE(QApplication::focusWidget(), urlBox(w.bar()));

        // The user clicks on the page and goes to another window before the page opens
        // its window.
        QVERIFY(PageInput::click(firstTab, QStringLiteral("#arm")));
        // Activating another window takes focus from the page, which lets the armed script call
        // window.open while the main window is inactive.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_COMPARE(w.tabs()->CurTab(), 1);
        const QString opened = url(QStringLiteral("/second.html"));
        QVERIFY(WebWait::forLocation(w.tabs()->browser(1), opened));
        // The bar must show the new tab's address even though the main window was not active when
        // the tab opened.
        QTRY_COMPARE(w.bar()->URL(), opened);
    }

    void typedFilePathLoadsThatFileOnTheRealEngine()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The file name contains a space, so the typed path differs from its file URL form.
        const QString path = folder.filePath(QStringLiteral("my page.htm"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><head><title>local</title></head><body>on disk</body></html>");
        file.close();
        Window<WebEngineBrowserFactory> w;
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        BrowserEngine *firstTab = w.tabs()->browser(0);
        QVERIFY(WebWait::forLoad(firstTab));

        typeAddress(w.bar(), path);
        // The path is typed as it is, and the bar and history keep the URL form, not the path.
        const QString fileUrl = QUrl::fromLocalFile(path).toString();
        QVERIFY(WebWait::forLocation(firstTab, fileUrl));
        auto *page = static_cast<WebEngineBrowser *>(firstTab)->page();
        // The page text is compared as well as the location, to prove the file's contents were
        // loaded and not only the address set.
        QCOMPARE(WebWait::evaluate(page, QStringLiteral("document.body.textContent")).toString(),
                 QStringLiteral("on disk"));
        QCOMPARE(w.bar()->URL(), fileUrl);
        QCOMPARE(w.bar()->history(), QStringList{fileUrl});
    }
};

QUILLET_TEST_MAIN(AddressRoutingTest)
#include "tst_addressrouting.moc"
