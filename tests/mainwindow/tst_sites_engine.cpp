// Pages as sites serve them, on the real engine in the main window: what the tab's face,
// the URL box and the status text show after navigations that bring no new page, a
// PDF document, and moves within a page.
#include "builtinpages.h"
#include "dialoganswer.h"
#include "form1.h"
#include "loopbackserver.h"
#include "pageinput.h"
#include "statbar.h"
#include "testmain.h"
#include "testpdf.h"
#include "urledit.h"
#include "wbcontrol.h"
#include "webenginebrowser.h"
#include "webwait.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QWebEnginePage>

namespace {

// Paths served by initTestCase. PdfTitle is built into the generated PDF, and the tab face is
// expected to show it once the document opens.
const QString First = QStringLiteral("/first.html");
const QString Pdf = QStringLiteral("/document.pdf");
const QString PdfTitle = QStringLiteral("Quillet Test Document");
const QString Long = QStringLiteral("/long.html");

} // namespace

// The server and its routes last for the whole case. Each test function gets a fresh window on the
// real engine, which cleanup destroys.
class SitesEngineTest : public QObject
{
    Q_OBJECT

private:
    LoopbackServer server;
    std::unique_ptr<Form1> window;

    WBControl *tabs() const { return window->WBControl1(); }
    BrowserEngine *browser() const { return tabs()->browser(tabs()->CurTab()); }
    QString urlBox() const
    {
        return window->URLEdit1()->findChild<QLineEdit *>(QStringLiteral("Text1"))->text();
    }
    QString tabTitle() const
    {
        // Tab faces are labels named Tstr followed by the tab's index, so this reads the face of
        // the selected tab.
        return tabs()->findChild<QLabel *>(QStringLiteral("Tstr%1").arg(tabs()->CurTab()))->text();
    }
    QString address(const QString &path) const { return server.url(path).toString(); }
    // Reports whether the selected tab reached the full server address within WebWait's wait.
    bool open(const QString &path)
    {
        tabs()->OpenURL(address(path));
        return WebWait::forLocation(browser(), address(path));
    }
    QString evaluate(const QString &script) const
    {
        // The cast holds because init builds every window with WebEngineBrowserFactory.
        auto *page = static_cast<WebEngineBrowser *>(browser())->page();
        return WebWait::evaluate(page, script).toString();
    }

private Q_SLOTS:
    // /empty answers with no content and /stalled never answers. /data.bin carries a type the
    // engine does not show, so the engine treats it as a download. The long page has 3000px
    // spacers so that #part2 lies off screen.
    void initTestCase()
    {
        server.servePage(First, QStringLiteral("第一页"),
                         QStringLiteral("<a id=\"empty\" href=\"/empty\">空</a> "
                                        "<a id=\"binary\" href=\"/data.bin\">数据</a>"));
        server.serveNoContent(QStringLiteral("/empty"));
        server.stall(QStringLiteral("/stalled"));
        server.serve(QStringLiteral("/data.bin"), QByteArray(64, 'x'),
                     "application/x-quillet-test");
        server.serve(Pdf, TestPdf::make(PdfTitle, QColor(200, 30, 30)), "application/pdf");
        server.servePage(Long, QStringLiteral("长页"),
                         QStringLiteral("<a id=\"jump\" href=\"#part2\">第二部分</a>"
                                        "<button id=\"push\" onclick=\"history.pushState("
                                        "null, '', '/pushed?step=1')\">推</button>"
                                        "<button id=\"replace\" onclick=\"history.replaceState("
                                        "null, '', '/replaced')\">换</button>"
                                        "<div style=\"height:3000px\"></div>"
                                        "<h2 id=\"part2\">第二部分</h2>"
                                        "<div style=\"height:3000px\"></div>"));
    }

    void init()
    {
        window = std::make_unique<Form1>(std::make_unique<WebEngineBrowserFactory>());
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Each test starts from a tab that has finished loading the built-in home page.
        QVERIFY(WebWait::forLocation(browser(), BuiltInPages::home().toString()));
    }

    void cleanup() { window.reset(); }

    // A navigation that brings no new page leaves the tab on the page still shown: its
    // title on the face, its address in the box, and the status text ready.
    void noNewPageLeavesTheTabOnThePageShown_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("link"); // none: the address is opened as typed
        QTest::newRow("an empty answer, typed") << QStringLiteral("/empty") << QString();
        QTest::newRow("an empty answer, a link")
            << QStringLiteral("/empty") << QStringLiteral("#empty");
        // A type the engine does not show is a file to save: the user cancels its dialog.
        QTest::newRow("a file not saved, typed") << QStringLiteral("/data.bin") << QString();
        QTest::newRow("a file not saved, a link")
            << QStringLiteral("/data.bin") << QStringLiteral("#binary");
        QTest::newRow("a load the user stops") << QStringLiteral("/stalled") << QString();
    }

    void noNewPageLeavesTheTabOnThePageShown()
    {
        QFETCH(QString, path);
        QFETCH(QString, link);
        QVERIFY(open(First));
        QTRY_COMPARE(tabTitle(), QStringLiteral("第一页"));
        const qsizetype asked = server.requests().size();
        QSignalSpy completed(tabs(), &WBControl::DownloadComplete);
        DialogAnswers answers;
        // Only /data.bin raises a save dialog. A queued answer rejects it, the way a user
        // cancelling would.
        const bool saved = path == QLatin1String("/data.bin");
        if (saved)
            answers.add([](QDialog *dialog) { dialog->reject(); });
        if (link.isEmpty())
            tabs()->OpenURL(address(path));
        else
            QVERIFY(PageInput::click(browser(), link));
        // Waits until the server has the request. For /stalled this makes sure the load is under
        // way before it is stopped.
        QTRY_VERIFY(server.requests().mid(asked).contains(path));
        if (path == QLatin1String("/stalled"))
            tabs()->StopLink();
        // The tab must still report a finished load even though no new page arrived.
        QTRY_VERIFY(!completed.isEmpty());
        // Zero pending answers shows that the save dialog appeared and was rejected.
        if (saved)
            QTRY_COMPARE(answers.pending(), size_t(0));
        QTRY_COMPARE(tabTitle(), QStringLiteral("第一页"));
        QCOMPARE(tabs()->URL(), address(First));
        QCOMPARE(urlBox(), address(First));
        QCOMPARE(window->StatBar1()->linkInfo(), QStringLiteral("就绪"));
        QVERIFY(!browser()->Busy());
    }

    // A PDF document opens in the tab, named by the engine's title for it.
    void pdfOpensInTheTab()
    {
        tabs()->OpenURL(address(Pdf));
        // Waits 20 s, longer than QTRY's default 5 s, for the engine to open the PDF and give it a
        // title.
        QTRY_COMPARE_WITH_TIMEOUT(tabTitle(), PdfTitle, 20000);
        QTRY_COMPARE(urlBox(), address(Pdf));
        QCOMPARE(tabs()->URL(), address(Pdf));
        QTRY_COMPARE(window->StatBar1()->linkInfo(), QStringLiteral("就绪"));
    }

    // The URL box follows the page's moves within itself, and history steps between
    // them.
    void urlBoxFollowsMovesWithinThePage_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("moved");
        QTest::newRow("a jump to a section") << QStringLiteral("#jump") << Long + "#part2";
        QTest::newRow("pushState") << QStringLiteral("#push") << QStringLiteral("/pushed?step=1");
        QTest::newRow("replaceState") << QStringLiteral("#replace") << QStringLiteral("/replaced");
    }

    void urlBoxFollowsMovesWithinThePage()
    {
        QFETCH(QString, control);
        QFETCH(QString, moved);
        QVERIFY(open(Long));
        QTRY_COMPARE(urlBox(), address(Long));
        QVERIFY(PageInput::click(browser(), control));
        QTRY_COMPARE(urlBox(), address(moved));
        // A move within the page keeps the same document, so the title does not change.
        QCOMPARE(tabTitle(), QStringLiteral("长页"));
        // replaceState swaps the current history entry instead of adding one. Going back would
        // therefore leave the page, so the history steps are skipped for that row.
        if (control == QLatin1String("#replace"))
            return;
        // Back returns to the long page's own address, and forward returns to the moved address.
        tabs()->Goback();
        QTRY_COMPARE(urlBox(), address(Long));
        tabs()->Goforward();
        QTRY_COMPARE(urlBox(), address(moved));
    }
};

QUILLET_TEST_MAIN(SitesEngineTest)
#include "tst_sites_engine.moc"
