// Sites as a user browses them in the running program, driven by real X input: a PDF
// document in the tab, the URL box following moves within a page, a link's address in
// the status bar while the pointer is on it, visited links, and navigations that bring
// no new page. The URL box is read back through the clipboard, the rest off the screen.
#include "desktop.h"
#include "loopbackserver.h"
#include "quilletwindow.h"
#include "testpdf.h"

#include <QClipboard>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

const QColor Red(200, 30, 30);
const QColor Green(0, 128, 0);
const QString PdfTitle = QStringLiteral("Quillet Test Document");

// A page whose upper half is a link to `target`, red until it has been visited, then
// green.
QString linkPage(const QString &target)
{
    return QStringLiteral("<style>body{margin:0} a{display:block;height:50vh;"
                          "background-color:rgb(200,30,30)} a:visited{background-color:"
                          "rgb(0,128,0)}</style><a href=\"%1\">下一页</a>")
        .arg(target);
}

bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 &&
           qAbs(a.blue() - b.blue()) <= 3;
}

// Whether `area` of the screen shows a sizeable patch of `colour`.
bool showsColour(const QRect &area, const QColor &colour)
{
    const QImage shot = E2E::screenshot().copy(area);
    int count = 0;
    for (int y = 0; y < shot.height(); y += 4) {
        for (int x = 0; x < shot.width(); x += 4)
            count += near(shot.pixelColor(x, y), colour) ? 1 : 0;
    }
    return count > 100;
}

} // namespace

class E2ESitesTest : public QObject
{
    Q_OBJECT

private:
    LoopbackServer server;
    std::unique_ptr<QuilletWindow> quillet;

    QString address(const QString &path) const { return server.url(path).toString(); }
    // Whether the program has asked for `path` since the `since`th request; its requests
    // come in proxy form, as whole addresses.
    bool requested(const QString &path, qsizetype since = 0) const
    {
        const QStringList asked = server.requests().mid(since);
        return std::any_of(asked.begin(), asked.end(),
                           [&](const QString &target) { return QUrl(target).path() == path; });
    }
    QImage shotOf(const QRect &area) const { return E2E::screenshot().copy(area); }
    QRect pageArea() const { return QRect(quillet->at(300, 1500), quillet->at(6000, 4500)); }
    // Points in the upper and the lower half of the page area.
    QPoint upperPage() const { return quillet->at(1500, 1500); }
    QPoint lowerPage() const { return quillet->statusText().topLeft() + QPoint(200, -40); }

    void typeAddress(const QString &path)
    {
        E2E::Input::click(quillet->urlBox());
        E2E::Input::key(QStringLiteral("ctrl+a"));
        E2E::Input::type(address(path));
        E2E::Input::key(QStringLiteral("Return"));
    }
    // The URL box's text, copied by the user; the focus goes back to the page.
    QString urlBoxText()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("-"));
        E2E::Input::click(quillet->urlBox());
        E2E::Input::key(QStringLiteral("ctrl+a"));
        E2E::Input::key(QStringLiteral("ctrl+c"));
        // The clipboard reads empty while it passes from one owner to the other.
        (void)QTest::qWaitFor(
            [] {
                const QString text = QGuiApplication::clipboard()->text();
                return !text.isEmpty() && text != QLatin1String("-");
            },
            E2E::DefaultTimeout);
        const QString text = QGuiApplication::clipboard()->text();
        E2E::Input::click(lowerPage());
        return text;
    }
    // The title part of the first face, once two looks in a row are the same.
    // What `area` shows once two looks in a row are the same.
    QImage settled(const QRect &area) const
    {
        QImage last = shotOf(area);
        (void)QTest::qWaitFor(
            [&] {
                const QImage now = shotOf(area);
                return std::exchange(last, now) == now;
            },
            E2E::DefaultTimeout);
        return last;
    }
    // Moves the pointer onto the link at `point`, off any link first, and waits until
    // the status text has changed for it: the page then takes the pointer's input.
    bool pointAtLink(QPoint point) const
    {
        E2E::Input::moveTo(lowerPage());
        const QImage offLink = settled(quillet->statusText());
        E2E::Input::moveTo(point);
        return QTest::qWaitFor([&] { return shotOf(quillet->statusText()) != offLink; },
                               E2E::DefaultTimeout);
    }
    // Opens `path` from the URL box and waits until the page shows `colour`.
    bool openColoured(const QString &path, const QColor &colour)
    {
        typeAddress(path);
        return QTest::qWaitFor([&] { return showsColour(pageArea(), colour); },
                               E2E::DefaultTimeout);
    }

private Q_SLOTS:
    void initTestCase()
    {
        server.serve(QStringLiteral("/document.pdf"), TestPdf::make(PdfTitle, Red),
                     "application/pdf");
        server.servePage(QStringLiteral("/titled.html"), PdfTitle,
                         QStringLiteral("<style>body{background:rgb(0,128,0)}</style>"));
        server.servePage(
            QStringLiteral("/first.html"), QStringLiteral("第一页"),
            QStringLiteral("<style>body{background:rgb(0,128,0)}</style>"
                           "<a href=\"/empty\" style=\"display:block;height:200px\">空</a>"));
        server.serveNoContent(QStringLiteral("/empty"));
        server.servePage(
            QStringLiteral("/long.html"), QStringLiteral("长页"),
            QStringLiteral("<style>body{margin:0;background:rgb(0,128,0)} a,button{display:"
                           "block;height:200px;width:100%;font-size:40px}</style>"
                           "<a href=\"#part2\">第二部分</a>"
                           "<button onclick=\"history.pushState(null, '', '/pushed')\">推"
                           "</button><div style=\"height:3000px\"></div>"
                           "<h2 id=\"part2\">第二部分</h2><div style=\"height:3000px\"></div>"));
        server.servePage(QStringLiteral("/visited.html"), QStringLiteral("链接"),
                         linkPage(QStringLiteral("/target.html")));
        server.servePage(QStringLiteral("/hover.html"), QStringLiteral("链接"),
                         linkPage(QStringLiteral("/target.html?") + QString(300, u'q')));
        server.servePage(QStringLiteral("/target.html"), QStringLiteral("目标"),
                         QStringLiteral("<style>body{background:rgb(40,60,210)}</style>"));
    }

    void init()
    {
        quillet = std::make_unique<QuilletWindow>(E2E::programPath("quillet"),
                                                  static_cast<quint16>(server.url({}).port()));
        QVERIFY2(quillet->waitUntilDrawn(), "Quillet's window did not appear");
    }

    void cleanup()
    {
        E2E::saveScreenshotOnFailure();
        quillet.reset();
    }

    // A PDF document shows in the tab, which is titled as the engine titles the
    // document; the URL box has its address.
    void pdfShowsInTheTab()
    {
        // The face as it looks with the document's title, and then with another.
        QVERIFY(openColoured(QStringLiteral("/titled.html"), Green));
        const QImage titled = settled(quillet->faceTitle(0));
        QVERIFY(openColoured(QStringLiteral("/first.html"), Green));
        E2E_TRY_VERIFY(shotOf(quillet->faceTitle(0)) != titled);

        typeAddress(QStringLiteral("/document.pdf"));
        E2E_TRY_VERIFY(showsColour(pageArea(), Red));
        E2E_TRY_COMPARE(shotOf(quillet->faceTitle(0)), titled);
        QCOMPARE(urlBoxText(), address(QStringLiteral("/document.pdf")));
    }

    // A navigation that brings no page, an empty answer here, leaves the tab on the page
    // shown: typed, the face shows the page's title again instead of the address typed;
    // from a link, the URL box keeps the page's address. The status text is ready.
    void noNewPageLeavesThePageShown()
    {
        QVERIFY(openColoured(QStringLiteral("/first.html"), Green));
        const QImage face = settled(quillet->faceTitle(0));
        const QImage ready = settled(quillet->statusText());

        typeAddress(QStringLiteral("/empty"));
        E2E_TRY_VERIFY(requested(QStringLiteral("/empty")));
        E2E_TRY_COMPARE(settled(quillet->faceTitle(0)), face);
        E2E_TRY_COMPARE(settled(quillet->statusText()), ready);
        QVERIFY(showsColour(pageArea(), Green));

        const qsizetype asked = server.requests().size();
        E2E::Input::click(upperPage());
        E2E_TRY_VERIFY(requested(QStringLiteral("/empty"), asked));
        E2E_TRY_COMPARE(settled(quillet->statusText()), ready);
        QCOMPARE(settled(quillet->faceTitle(0)), face);
        QCOMPARE(urlBoxText(), address(QStringLiteral("/first.html")));
    }

    // The URL box follows a jump to a section of the page, an address the page's script
    // sets, and the back and forward steps between them.
    void urlBoxFollowsMovesWithinThePage()
    {
        const QString page = address(QStringLiteral("/long.html"));
        QVERIFY(openColoured(QStringLiteral("/long.html"), Green));
        QVERIFY(pointAtLink(upperPage()));
        E2E::Input::click(upperPage());
        E2E_TRY_COMPARE(urlBoxText(), page + QStringLiteral("#part2"));
        E2E::Input::click(quillet->backButton());
        E2E_TRY_COMPARE(urlBoxText(), page);
        E2E::Input::click(quillet->at(1500, 1320 + 3000 + 300));
        E2E_TRY_COMPARE(urlBoxText(), address(QStringLiteral("/pushed")));
        E2E::Input::click(quillet->backButton());
        E2E_TRY_COMPARE(urlBoxText(), page);
    }

    // While the pointer is on a link, the status text shows its address, shortened to
    // its room; off the link, the text is back.
    void hoveredLinkShowsInTheStatusBar()
    {
        QVERIFY(openColoured(QStringLiteral("/hover.html"), Red));
        E2E::Input::moveTo(lowerPage());
        const QImage ready = settled(quillet->statusText());
        E2E::Input::moveTo(upperPage());
        E2E_TRY_VERIFY(shotOf(quillet->statusText()) != ready);
        // Text all the way to the separator: the long address is cut to fit.
        const QImage link = settled(quillet->statusText());
        QVERIFY(link != ready);
        E2E::Input::moveTo(lowerPage());
        E2E_TRY_COMPARE(settled(quillet->statusText()), ready);
    }

    // A link to a page already seen in this run is drawn as visited.
    void visitedLinkIsDrawnAsVisited()
    {
        QVERIFY(openColoured(QStringLiteral("/visited.html"), Red));
        QVERIFY(pointAtLink(upperPage()));
        E2E::Input::click(upperPage());
        E2E_TRY_VERIFY(showsColour(pageArea(), QColor(40, 60, 210)));
        E2E::Input::click(quillet->backButton());
        E2E_TRY_VERIFY(showsColour(pageArea(), Green));
    }
};

QUILLET_E2E_MAIN(E2ESitesTest)
#include "tst_e2e_sites.moc"
