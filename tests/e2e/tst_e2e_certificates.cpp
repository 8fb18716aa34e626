// A site whose certificate nobody trusts, in the running program driven by real X input:
// the warning shown in the page's place, and both of its ways out.
#include "desktop.h"
#include "loopbackserver.h"
#include "quilletwindow.h"

#include <QClipboard>
#include <QTest>

namespace {

// The built-in pages' background.
const QColor WarningBackground(0xf4, 0xf8, 0xfd);
// The start page's background, served by the proxy at /start, so a page colour of Blue shows that
// page is in place.
const QColor Blue(0, 0, 160);
// The site's own background, seen only once the user has gone past the warning.
const QColor Green(0, 128, 0);

} // namespace

class E2ECertificatesTest : public QObject
{
    Q_OBJECT

private:
    // Every request of the program goes through this server, which also serves the start page.
    LoopbackServer proxy;
    // Made in initTestCase, once openssl has produced a certificate for it.
    std::unique_ptr<LoopbackServer> site;

    std::unique_ptr<QuilletWindow> start()
    {
        // The program is pointed at the proxy's port, read from the URL the proxy reports for
        // itself.
        return std::make_unique<QuilletWindow>(E2E::programPath("quillet"),
                                               static_cast<quint16>(proxy.url({}).port()));
    }
    static void openAddress(const QuilletWindow &quillet, const QString &address)
    {
        E2E::Input::click(quillet.urlBox());
        E2E::Input::key(QStringLiteral("ctrl+a"));
        E2E::Input::type(address);
        E2E::Input::key(QStringLiteral("Return"));
    }
    static QColor pageColour(const QuilletWindow &quillet)
    {
        return quillet.pageColour(E2E::screenshot());
    }
    // The page's text, as the user copies it.
    static QString copiedPageText(const QuilletWindow &quillet)
    {
        // Cleared first so that the wait below ends only on text copied now, not on what an
        // earlier test left on the clipboard.
        QApplication::clipboard()->clear();
        E2E::Input::click(quillet.page());
        E2E::Input::key(QStringLiteral("ctrl+a"));
        E2E::Input::key(QStringLiteral("ctrl+c"));
        (void)QTest::qWaitFor([] { return !QApplication::clipboard()->text().isEmpty(); },
                              E2E::DefaultTimeout);
        // Empty when nothing was copied within the timeout.
        return QApplication::clipboard()->text();
    }
    // From the warning shown, the user reaches its `buttonIndex`th button with Tab and
    // presses it with Return.
    void showWarningAndPress(const QuilletWindow &quillet, int buttonIndex)
    {
        // The start page is opened first so that the warning has a previous page for its back
        // button to return to.
        openAddress(quillet, proxy.url(QStringLiteral("/start")).toString());
        E2E_TRY_COMPARE(pageColour(quillet), Blue);
        openAddress(quillet, site->url(QStringLiteral("/")).toString());
        E2E_TRY_COMPARE(pageColour(quillet), WarningBackground);

        const QString text = copiedPageText(quillet);
        QVERIFY2(text.contains(QStringLiteral("主机：127.0.0.1")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("不是由受信任的证书颁发机构颁发的")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("返回上一页")));
        QVERIFY(text.contains(QStringLiteral("继续前往（不安全）")));

        // The click gives the page focus. One Tab reaches button 0, so `buttonIndex` 1 takes two
        // Tabs; the tests expect 0 to go back and 1 to go on.
        E2E::Input::click(quillet.page());
        for (int i = 0; i <= buttonIndex; ++i)
            E2E::Input::key(QStringLiteral("Tab"));
        E2E::Input::key(QStringLiteral("Return"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        const std::optional<LoopbackServer::Identity> identity =
            LoopbackServer::selfSigned(QStringLiteral("IP:127.0.0.1"));
        QVERIFY2(identity, "openssl made no certificate");
        site = std::make_unique<LoopbackServer>(*identity);
        site->servePage(QStringLiteral("/"), QStringLiteral("站点"),
                        QStringLiteral("<style>body { background: rgb(0, 128, 0); }</style>"));
        proxy.servePage(QStringLiteral("/start"), QStringLiteral("起点"),
                        QStringLiteral("<style>body { background: rgb(0, 0, 160); }</style>"));
    }

    void cleanup() { E2E::saveScreenshotOnFailure(); }

    void backGoesToThePreviousPage()
    {
        const std::unique_ptr<QuilletWindow> quillet = start();
        QVERIFY(quillet->waitUntilDrawn());
        showWarningAndPress(*quillet, 0);
        E2E_TRY_COMPARE(pageColour(*quillet), Blue);
        // Going back must not have let any request reach the site.
        QVERIFY(site->requests().isEmpty());
    }

    void goingOnShowsTheSite()
    {
        const std::unique_ptr<QuilletWindow> quillet = start();
        QVERIFY(quillet->waitUntilDrawn());
        showWarningAndPress(*quillet, 1);
        E2E_TRY_COMPARE(pageColour(*quillet), Green);
        // Going on makes the site's page the first request the site records.
        QCOMPARE(site->requests().value(0), QStringLiteral("/"));
    }
};

QUILLET_E2E_MAIN(E2ECertificatesTest)
#include "tst_e2e_certificates.moc"
