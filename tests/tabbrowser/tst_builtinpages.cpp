// The pages built into the programs: where each address is stored, and how the real
// engine shows them, links out of them and refuses what they do not serve.
#include "builtinpages.h"
#include "loopbackserver.h"
#include "testmain.h"
#include "wbcontrol.h"
#include "webenginebrowser.h"
#include "webwait.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QWebEnginePage>

namespace {

// The content type expected for every HTML resource row.
const QByteArray Html = QByteArrayLiteral("text/html; charset=utf-8");

} // namespace

class BuiltInPagesTest : public QObject
{
    Q_OBJECT

private:
    // One server serves all tests; initTestCase registers its only page.
    LoopbackServer server;
    // The control is rebuilt in init and destroyed in cleanup, so each test starts with a fresh
    // tab.
    std::unique_ptr<WBControl> control;

    // The cast holds because init builds the control with WebEngineBrowserFactory.
    WebEngineBrowser *browser() const
    {
        return static_cast<WebEngineBrowser *>(control->browser(0));
    }
    QString tabTitle() const
    {
        // "Tstr0" is the object name of the first tab's title label.
        return control->findChild<QLabel *>(QStringLiteral("Tstr0"))->text();
    }
    QVariant evaluate(const QString &script) const
    {
        return WebWait::evaluate(browser()->page(), script);
    }
    // Opens `url` in the tab and waits for the engine to say how the load ended.
    bool load(const QUrl &url)
    {
        // The spy is created before OpenURL, so a load that finishes quickly is still seen. The
        // first argument of loadFinished is its success flag; a timeout also gives false.
        QSignalSpy finished(browser()->page(), &QWebEnginePage::loadFinished);
        control->OpenURL(url.toString());
        if (!finished.wait(WebWait::DefaultTimeout))
            return false;
        return finished.last().at(0).toBool();
    }

private Q_SLOTS:
    void initTestCase() { server.servePage(QStringLiteral("/web.html"), QStringLiteral("网页")); }

    void init()
    {
        control = std::make_unique<WBControl>(std::make_unique<WebEngineBrowserFactory>());
        control->setGeometryTwips(0, 840, 12000, 9000);
        control->show();
        // Every test therefore begins with the home page fully loaded, which
        // pagesLoadWithTheirTitles relies on for its home row and builtInPagesLinkToEachOther for
        // its link.
        QVERIFY(WebWait::forLocation(browser(), BuiltInPages::home().toString()));
    }

    void cleanup() { control.reset(); }

    // An empty resource means resourceFor must find nothing. The rows cover accepted spellings of
    // an address, the content type of each file kind, and addresses that must be refused.
    void addressesMapToResources_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("resource"); // empty: not served
        QTest::addColumn<QByteArray>("mimeType");
        QTest::newRow("home") << BuiltInPages::home().toString() << ":/builtinpages/home/index.html"
                              << Html;
        QTest::newRow("quick start") << BuiltInPages::quickStart().toString()
                                     << ":/builtinpages/quickstart/index.html" << Html;
        QTest::newRow("help") << BuiltInPages::help().toString() << ":/builtinpages/help/index.html"
                              << Html;
        QTest::newRow("links") << BuiltInPages::links().toString()
                               << ":/builtinpages/links/mylinks.htm" << Html;
        QTest::newRow("host without a slash") << "quillet://help"
                                              << ":/builtinpages/help/index.html" << Html;
        QTest::newRow("host in capitals") << "quillet://HELP/index.html"
                                          << ":/builtinpages/help/index.html" << Html;
        QTest::newRow("query and fragment ignored") << "quillet://help/?a=1#tabs"
                                                    << ":/builtinpages/help/index.html" << Html;
        QTest::newRow("stylesheet")
            << "quillet://common/style.css"
            << ":/builtinpages/common/style.css" << QByteArray("text/css; charset=utf-8");
        QTest::newRow("picture") << "quillet://common/icon.png"
                                 << ":/builtinpages/common/icon.png" << QByteArray("image/png");
        QTest::newRow("lost page")
            << BuiltInPages::lostPage(QUrl("http://a/?b=1&c=2"), QLatin1String("crashed"))
                   .toString()
            << ":/builtinpages/lost/index.html" << Html;
        QTest::newRow("script") << "quillet://lost/lost.js"
                                << ":/builtinpages/lost/lost.js"
                                << QByteArray("text/javascript; charset=utf-8");
        QTest::newRow("missing page") << "quillet://help/none.html" << QString() << QByteArray();
        QTest::newRow("unknown host") << "quillet://nothing/" << QString() << QByteArray();
        QTest::newRow("folder of files") << "quillet://common/" << QString() << QByteArray();
        QTest::newRow("path case matters")
            << "quillet://help/INDEX.html" << QString() << QByteArray();
        // Percent-encoded dots must not be decoded into parent steps that leave the host's folder,
        // whether into unrelated files or into another host's pages.
        QTest::newRow("climbing out of the pages")
            << "quillet://help/%2E%2E/%2E%2E/tabbrowser/images/T0.png" << QString() << QByteArray();
        QTest::newRow("climbing into another host")
            << "quillet://help/%2E%2E/links/mylinks.htm" << QString() << QByteArray();
        QTest::newRow("other scheme")
            << "qrc:/builtinpages/help/index.html" << QString() << QByteArray();
        QTest::newRow("no host") << "quillet:help/index.html" << QString() << QByteArray();
    }

    void addressesMapToResources()
    {
        QFETCH(QString, address);
        QFETCH(QString, resource);
        QFETCH(QByteArray, mimeType);
        const auto found = BuiltInPages::resourceFor(QUrl(address));
        QCOMPARE(found.has_value(), !resource.isEmpty());
        if (!found)
            return;
        QCOMPARE(found->path, resource);
        QCOMPARE(found->mimeType, mimeType);
        // The path must name a file that exists among the compiled-in resources, not only a
        // well-formed name.
        QVERIFY(QFile::exists(found->path));
    }

    // The lost page carries any address of a page whole, whatever delimiters it has, to
    // its request to load it again; no other address.
    void lostPageKeepsTheLostAddress_data()
    {
        // When `kept` is false, lostAddress must give an empty URL: script, data and empty
        // addresses are not carried.
        QTest::addColumn<QUrl>("lost");
        QTest::addColumn<bool>("kept");
        QTest::newRow("plain") << QUrl("http://127.0.0.1:8080/a.html") << true;
        QTest::newRow("query and fragment")
            << QUrl("http://h/p?x=1&url=2&reason=ended#frag") << true;
        QTest::newRow("escapes and plus") << QUrl("https://h/a%20b+c?q=%26%3D+1") << true;
        QTest::newRow("chinese") << QUrl(QStringLiteral("http://h/网页?词=中文")) << true;
        QTest::newRow("local file") << QUrl::fromLocalFile(QStringLiteral("/tmp/a b.html")) << true;
        QTest::newRow("built-in") << BuiltInPages::help() << true;
        QTest::newRow("script") << QUrl("javascript:alert(1)") << false;
        QTest::newRow("inline data") << QUrl("data:text/html,<p>x</p>") << false;
        QTest::newRow("none") << QUrl() << false;
    }

    // Three addresses are checked: the lost page, its load-again request, and the original
    // address, which is neither.
    void lostPageKeepsTheLostAddress()
    {
        QFETCH(QUrl, lost);
        QFETCH(bool, kept);
        const QUrl page = BuiltInPages::lostPage(lost, QLatin1String("killed"));
        QVERIFY(BuiltInPages::isLostPage(page));
        QVERIFY(!BuiltInPages::isLoadAgain(page));
        QCOMPARE(BuiltInPages::lostAddress(page), kept ? lost : QUrl());

        // setPath changes only the path, so lostAddress must recover the address from the parts
        // left unchanged.
        QUrl again = page;
        again.setPath(QStringLiteral("/again"));
        QVERIFY(BuiltInPages::isLoadAgain(again));
        QVERIFY(!BuiltInPages::isLostPage(again));
        QCOMPARE(BuiltInPages::lostAddress(again), kept ? lost : QUrl());

        QVERIFY(!BuiltInPages::isLostPage(lost));
        QVERIFY(!BuiltInPages::isLoadAgain(lost));
        QCOMPARE(BuiltInPages::lostAddress(lost), QUrl());
    }

    // The certificate warning carries the address it stands for to its buttons' requests.
    void certificateWarningKeepsTheAddress()
    {
        // The address contains a pass parameter and a fragment like the warning's own query
        // fields, so they must be carried whole and not mixed with the warning's.
        const QUrl address(QStringLiteral("https://h:8443/p?x=1&url=2&pass=1#frag"));
        const QUrl page = BuiltInPages::certificateWarning(address, QLatin1String("date"), true);
        QVERIFY(BuiltInPages::isCertificateWarning(page));
        QCOMPARE(BuiltInPages::warnedAddress(page), address);
        // Each button request differs from the warning only in its path.
        for (const QString &button : {QStringLiteral("/back"), QStringLiteral("/go")}) {
            QUrl request = page;
            request.setPath(button);
            QVERIFY(!BuiltInPages::isCertificateWarning(request));
            QCOMPARE(BuiltInPages::isCertificateBack(request), button == QLatin1String("/back"));
            QCOMPARE(BuiltInPages::isCertificateGoOn(request), button == QLatin1String("/go"));
            QCOMPARE(BuiltInPages::warnedAddress(request), address);
        }
        QVERIFY(!BuiltInPages::isCertificateWarning(address));
        QCOMPARE(BuiltInPages::warnedAddress(address), QUrl());
    }

    // What the warning shows comes from its address, which names a host of the network:
    // shown as text only, set apart from the sentence around it.
    void certificateWarningShowsHostAndProblem_data()
    {
        QTest::addColumn<QUrl>("page");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<bool>("passable");
        QTest::newRow("not passable")
            << BuiltInPages::certificateWarning(QUrl(QStringLiteral("https://mail.example/a")),
                                                QLatin1String("revoked"), false)
            << QStringLiteral("mail.example") << QStringLiteral("revoked") << false;
        // A problem name that is not known is shown as "invalid".
        QTest::newRow("unknown problem")
            << BuiltInPages::certificateWarning(QUrl(QStringLiteral("https://h/")),
                                                QLatin1String("whatever"), true)
            << QStringLiteral("h") << QStringLiteral("invalid") << true;
        // A hand-written warning address whose host is escaped markup plus a right-to-left
        // override. The decoded text must appear verbatim, with no child elements created.
        QTest::newRow("markup and bidi controls in the host")
            << QUrl(QStringLiteral("quillet://certificate/?problem=name&pass=1&host="
                                   "%3Cb%3Ex%3C%2Fb%3E%E2%80%AEmoc.%3Cscript%3E"))
            << QStringLiteral("<b>x</b>") + QChar(0x202E) + QStringLiteral("moc.<script>")
            << QStringLiteral("name") << true;
    }

    void certificateWarningShowsHostAndProblem()
    {
        QFETCH(QUrl, page);
        QFETCH(QString, host);
        QFETCH(QString, problem);
        QFETCH(bool, passable);
        QVERIFY(load(page));
        // Waits until the tab shows the warning's title before reading the page.
        QTRY_COMPARE(tabTitle(), QStringLiteral("证书错误"));
        // Gives the host element's tag, child count and text, then the visible problem paragraphs
        // joined, then whether goOn and noPass are hidden. A passable warning shows goOn and hides
        // noPass.
        const QString shown =
            QStringLiteral("(() => { const host = document.getElementById('host');"
                           " return [host.tagName, host.childElementCount, host.textContent,"
                           " [...document.querySelectorAll('p[data-problem]')]"
                           ".filter(p => !p.hidden).map(p => p.dataset.problem).join(),"
                           " document.getElementById('goOn').hidden,"
                           " document.getElementById('noPass').hidden]; })()");
        QTRY_COMPARE(evaluate(shown).toList(),
                     (QVariantList{QStringLiteral("BDI"), 0, host, problem, !passable, passable}));
    }

    // Each page shows its title on the tab and keeps its short address, styled by the
    // shared stylesheet and with its picture.
    void pagesLoadWithTheirTitles_data()
    {
        QTest::addColumn<QUrl>("page");
        QTest::addColumn<QString>("title");
        QTest::newRow("home") << BuiltInPages::home() << QStringLiteral("起始页");
        QTest::newRow("quick start") << BuiltInPages::quickStart() << QStringLiteral("快速入门");
        QTest::newRow("help") << BuiltInPages::help() << QStringLiteral("帮助");
        QTest::newRow("links") << BuiltInPages::links() << QStringLiteral("常用网址");
    }

    void pagesLoadWithTheirTitles()
    {
        QFETCH(QUrl, page);
        QFETCH(QString, title);
        // The home page is already shown by init.
        if (page != BuiltInPages::home())
            QVERIFY(load(page));
        // The control keeps reporting the short built-in address, not the resource path behind it.
        QCOMPARE(control->URL(), page.toString());
        QTRY_COMPARE(tabTitle(), title);
        const QString fonts =
            evaluate(QStringLiteral("getComputedStyle(document.body).fontFamily")).toString();
        QVERIFY2(fonts.contains(QStringLiteral("Noto Sans CJK SC")), qPrintable(fonts));
        // The picture loads asynchronously and reports a natural width of 0 until it is decoded,
        // hence QTRY.
        QTRY_COMPARE(
            evaluate(QStringLiteral("document.querySelector('header img').naturalWidth")).toInt(),
            16);
        // More than 50 characters of text shows that the page body was really rendered, not left
        // empty.
        QVERIFY(evaluate(QStringLiteral("document.body.innerText.length")).toInt() > 50);
    }

    // The engine's own error page, not a blank tab.
    void missingPageShowsTheEnginesErrorPage()
    {
        const QUrl missing(QStringLiteral("quillet://help/none.html"));
        // The load must be reported as failed, while the control still shows the address that was
        // asked for.
        QVERIFY(!load(missing));
        QCOMPARE(control->URL(), missing.toString());
        QTRY_VERIFY(evaluate(QStringLiteral("document.body.innerText"))
                        .toString()
                        .contains(QStringLiteral("ERR_FILE_NOT_FOUND")));
    }

    // Only reading: a form sent to a built-in page is refused, not answered with the page.
    void postIsRefused()
    {
        QVERIFY(load(BuiltInPages::help()));
        QSignalSpy finished(browser()->page(), &QWebEnginePage::loadFinished);
        // Builds and submits a POST form aimed at a built-in page; the script ends with true so
        // the evaluation has a value.
        evaluate(QStringLiteral("const f = document.createElement('form');"
                                "f.method = 'post'; f.action = 'quillet://help/';"
                                "document.body.append(f); f.submit(); true"));
        QVERIFY(finished.wait());
        QCOMPARE(finished.last().at(0).toBool(), false);
        // The help page's title must not appear, so the form was not answered with the page.
        QVERIFY(evaluate(QStringLiteral("document.title")).toString() != QStringLiteral("帮助"));
    }

    void linkFromABuiltInPageOpensAWebPage()
    {
        QVERIFY(load(BuiltInPages::links()));
        // Points the first link at the loopback server and clicks it, to check that a built-in
        // page can lead to an http page.
        evaluate(QStringLiteral("const a = document.querySelector('ul.links a');"
                                "a.href = '%1'; a.click(); true")
                     .arg(server.url(QStringLiteral("/web.html")).toString()));
        QVERIFY(
            WebWait::forLocation(browser(), server.url(QStringLiteral("/web.html")).toString()));
        QTRY_COMPARE(tabTitle(), QStringLiteral("网页"));
    }

    void builtInPagesLinkToEachOther()
    {
        // Clicks the help link in the home page's navigation, which init left loaded.
        evaluate(QStringLiteral("document.querySelector('nav a[href=\"%1\"]').click(); true")
                     .arg(BuiltInPages::help().toString()));
        QVERIFY(WebWait::forLocation(browser(), BuiltInPages::help().toString()));
        QTRY_COMPARE(tabTitle(), QStringLiteral("帮助"));
    }
};

QUILLET_TEST_MAIN(BuiltInPagesTest)
#include "tst_builtinpages.moc"
