// Sites whose certificate the engine does not trust, in both builds of the tabbed
// browser on the real engine: HTTPS servers on loopback with throw-away certificates.
#include "builtinpages.h"
#include "loopbackserver.h"
#include "pageinput.h"
#include "testmain.h"
#include "wbcontrol.h"
#include "webenginebrowser.h"
#include "webwait.h"

#include <QWebEnginePage>

namespace {

// The warning page's control for going back; showsWarning looks for this text so that only a
// rendered warning counts, not just its address.
const QString Back = QStringLiteral("返回上一页");
const QString GoOn = QStringLiteral("继续前往（不安全）");
// A warning is a navigation refused and then a page loaded in its place, two loads
// where a wait usually allows for one.
constexpr int WarningTimeout = 60000;
// The problem a certificate issued by itself must be named by, checked in the text of the warning.
const QString UntrustedIssuer = QStringLiteral("不是由受信任的证书颁发机构颁发的");

} // namespace

// Each test gets a new control from init, already on plain's start page, and cleanup destroys it.
// Both servers live through the whole run, so their request lists keep growing from test to test;
// askedBefore marks where the current test's requests begin.
class CertificatesEngineTest : public QObject
{
    Q_OBJECT

private:
    // The site the engine loads without a warning: the start page every test begins from, and the
    // page whose parts all come from selfSigned.
    LoopbackServer plain;
    // Trusted by nobody, and naming the address it is reached by.
    std::unique_ptr<LoopbackServer> selfSigned;
    // What the site had been asked for when the test began.
    qsizetype askedBefore = 0;
    // Rebuilt by init for each test and destroyed by cleanup, so no tab or passed host carries
    // over to the next test.
    std::unique_ptr<WBControl> control;

    // True only if selfSigned's request list grew since init. For example, 4 requests when init
    // ran and 4 now gives false: the engine refused before asking anything.
    bool siteAsked() const { return selfSigned->requests().size() > askedBefore; }

    WebEngineBrowser *browser(int slot) const
    {
        // The cast holds because every tab is made by the WebEngineBrowserFactory that init gives
        // the control.
        return static_cast<WebEngineBrowser *>(control->browser(static_cast<qint16>(slot)));
    }
    // The selected tab, which after openTab is the newly opened one.
    WebEngineBrowser *shown() const { return browser(control->CurTab()); }
    QString pageText() const
    {
        // Runs the script in the page and hands back its result through WebWait::evaluate.
        return WebWait::evaluate(shown()->page(), QStringLiteral("document.body.innerText"))
            .toString();
    }
    bool showsWarning() const
    {
        // Polled by QTRY: not busy means the second of the warning's two loads has ended, the
        // address must be a certificate warning, and the Back text shows its content is there.
        return !shown()->Busy() &&
               BuiltInPages::isCertificateWarning(QUrl(shown()->LocationURL())) &&
               pageText().contains(Back);
    }
    void openTab(const QString &url)
    {
#ifdef TABBROWSER_LUMBRA
        // The two builds' NewWindow take different arguments; the other build is given false, as
        // in every test here.
        control->NewWindow(url);
#else
        control->NewWindow(url, false);
#endif
    }

private Q_SLOTS:
    void initTestCase()
    {
        const std::optional<LoopbackServer::Identity> identity =
            LoopbackServer::selfSigned(QStringLiteral("IP:127.0.0.1"));
        // Failing here fails initTestCase, and QtTest then runs none of the tests.
        QVERIFY2(identity, "openssl made no certificate");
        selfSigned = std::make_unique<LoopbackServer>(*identity);
        selfSigned->servePage(QStringLiteral("/"), QStringLiteral("site"),
                              QStringLiteral("<p>the site</p>"));
        selfSigned->servePage(QStringLiteral("/other.html"), QStringLiteral("other"));
        // part.js sets window.partRan; partsOfAPageAreRefused checks that it stays undefined.
        selfSigned->serve(QStringLiteral("/part.js"), "window.partRan = true;", "text/javascript");
        selfSigned->servePage(QStringLiteral("/frame.html"), QStringLiteral("frame"));
        plain.servePage(QStringLiteral("/start.html"), QStringLiteral("start"));
        // Every part from the untrusted site; the title says what loaded.
        const QString site = selfSigned->url(QString()).toString();
        // The title becomes "loaded " plus the picture's naturalWidth, which is 0 for a picture
        // that did not load.
        plain.servePage(QStringLiteral("/parts.html"), QStringLiteral("parts"),
                        QStringLiteral("<img id=\"picture\" src=\"%1/picture.png\">"
                                       "<script src=\"%1/part.js\"></script>"
                                       "<iframe id=\"frame\" src=\"%1/frame.html\"></iframe>"
                                       "<script>onload = () => document.title = 'loaded ' +"
                                       " document.getElementById('picture').naturalWidth;</script>")
                            .arg(site));
    }

    void init()
    {
        // Taken before the control exists, so every request made by this test's browser counts in
        // siteAsked.
        askedBefore = selfSigned->requests().size();
        control = std::make_unique<WBControl>(std::make_unique<WebEngineBrowserFactory>());
        control->setGeometryTwips(0, 840, 12000, 9000);
        control->show();
        QVERIFY(QTest::qWaitForWindowExposed(control.get()));
        // The first load is awaited before navigating, so that start.html becomes the page Back
        // returns to.
        QVERIFY(WebWait::forLoad(browser(0)));
        control->setURL(plain.url(QStringLiteral("/start.html")).toString());
        QVERIFY(
            WebWait::forLocation(browser(0), plain.url(QStringLiteral("/start.html")).toString()));
    }

    void cleanup()
    {
        control.reset();
    }

    void warningNamesHostAndProblem()
    {
        control->setURL(selfSigned->url(QStringLiteral("/")).toString());
        // WarningTimeout rather than the usual wait, since a warning takes two loads.
        QTRY_VERIFY_WITH_TIMEOUT(showsWarning(), WarningTimeout);
        const QString text = pageText();
        QVERIFY2(text.contains(QStringLiteral("主机：127.0.0.1")), qPrintable(text));
        QVERIFY2(text.contains(UntrustedIssuer), qPrintable(text));
        QVERIFY(text.contains(GoOn));
        // LocationName is the title of the warning page.
        QCOMPARE(shown()->LocationName(), QStringLiteral("证书错误"));
        // Nothing was asked of the site over the connection the engine refused.
        QVERIFY(!siteAsked());
    }

    void backReturnsToThePreviousPage()
    {
        control->setURL(selfSigned->url(QStringLiteral("/")).toString());
        QTRY_VERIFY_WITH_TIMEOUT(showsWarning(), WarningTimeout);
        // The warning page's own back button, found by its id.
        QVERIFY(PageInput::click(shown(), QStringLiteral("#back")));
        QVERIFY(
            WebWait::forLocation(browser(0), plain.url(QStringLiteral("/start.html")).toString()));
        QCOMPARE(shown()->LocationName(), QStringLiteral("start"));
        // Refused once, the site warns again when it is asked for again.
        control->setURL(selfSigned->url(QStringLiteral("/")).toString());
        QTRY_VERIFY_WITH_TIMEOUT(showsWarning(), WarningTimeout);
        QVERIFY(!siteAsked());
    }

    // Passed once, a host's pages load in every tab without asking again; another host
    // still warns.
    void goingOnPassesTheHost()
    {
        control->setURL(selfSigned->url(QStringLiteral("/")).toString());
        QTRY_VERIFY_WITH_TIMEOUT(showsWarning(), WarningTimeout);
        QVERIFY(PageInput::click(shown(), QStringLiteral("#goOn")));
        // Going on lets the engine ask the site, so siteAsked would now be true.
        QVERIFY(WebWait::forLocation(browser(0), selfSigned->url(QStringLiteral("/")).toString()));
        QCOMPARE(shown()->LocationName(), QStringLiteral("site"));

        openTab(selfSigned->url(QStringLiteral("/other.html")).toString());
        QVERIFY(WebWait::forLocation(shown(),
                                     selfSigned->url(QStringLiteral("/other.html")).toString()));
        QCOMPARE(shown()->LocationName(), QStringLiteral("other"));

        QUrl elsewhere = selfSigned->url(QStringLiteral("/"));
        elsewhere.setHost(QStringLiteral("localhost"));
        openTab(elsewhere.toString());
        QTRY_VERIFY_WITH_TIMEOUT(showsWarning(), WarningTimeout);
        QVERIFY(pageText().contains(QStringLiteral("主机：localhost")));
    }

    void partsOfAPageAreRefused()
    {
        const QString parts = plain.url(QStringLiteral("/parts.html")).toString();
        control->setURL(parts);
        QVERIFY(WebWait::forLocation(browser(0), parts));
        // LocationName is the document title, so "loaded 0" means onload ran and the picture had
        // no width.
        QTRY_COMPARE_WITH_TIMEOUT(shown()->LocationName(), QStringLiteral("loaded 0"),
                                  WebWait::DefaultTimeout);
        // The tab stays on parts.html: refused parts bring up no warning page in its place.
        QCOMPARE(shown()->LocationURL(), parts);
        // In JavaScript, && yields its second operand only if the first is true. An empty frame
        // gives typeof window.partRan, which is "undefined" if part.js never ran; a frame with
        // content gives false, which does not match.
        QCOMPARE(
            WebWait::evaluate(shown()->page(), QStringLiteral("document.getElementById('frame')"
                                                              ".contentWindow.length === 0 &&"
                                                              " typeof window.partRan")),
            QVariant(QStringLiteral("undefined")));
        QVERIFY(!siteAsked());
    }
};

QUILLET_TEST_MAIN(CertificatesEngineTest)
#include "tst_certificates_engine.moc"
