// A page that asks for full screen, in the running program driven by real X input: the
// page covers the screen, and Esc or the page itself brings the window back as it was.
#include "desktop.h"
#include "loopbackserver.h"
#include "quilletwindow.h"

#include <QClipboard>
#include <QTest>

using Face = QuilletWindow::Face;

namespace {

const QColor Blue(0, 0, 160);
const QColor Green(0, 128, 0);

enum class Leaving
{
    Escape,
    PageExits, // the page leaves full screen when clicked
};

} // namespace

Q_DECLARE_METATYPE(Leaving)

class E2EFullScreenTest : public QObject
{
    Q_OBJECT

private:
    LoopbackServer server;

    // Whether the whole screen shows `colour`: its corners and its middle.
    static bool screenIs(const QColor &colour)
    {
        const QImage shot = E2E::screenshot();
        const QRect screen = shot.rect();
        for (const QPoint point : {screen.topLeft(), screen.topRight(), screen.bottomLeft(),
                                   screen.bottomRight(), screen.center()}) {
            if (shot.pixelColor(point) != colour)
                return false;
        }
        return true;
    }
    // The address bar's text, as the user copies it.
    static QString copiedAddress(const QuilletWindow &quillet)
    {
        QApplication::clipboard()->clear();
        E2E::Input::click(quillet.urlBox());
        E2E::Input::key(QStringLiteral("ctrl+a"));
        E2E::Input::key(QStringLiteral("ctrl+c"));
        (void)QTest::qWaitFor([] { return !QApplication::clipboard()->text().isEmpty(); },
                              E2E::DefaultTimeout);
        return QApplication::clipboard()->text();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Blue in the tab, green over the whole screen. A click asks for full screen, and
        // in full screen asks to leave it when the page is told to; it swallows every key.
        server.servePage(
            QStringLiteral("/game"), QStringLiteral("游戏"),
            QStringLiteral(
                "<style>html, body, #stage { margin: 0; width: 100%; height: 100%; }"
                " #stage { background: rgb(0, 0, 160); }"
                " #stage:fullscreen { background: rgb(0, 128, 0); }</style>"
                "<div id=\"stage\"></div><script>"
                "const exitOnClick = location.hash == '#exit';"
                "document.getElementById('stage').onclick = () => document.fullscreenElement"
                " ? exitOnClick && document.exitFullscreen()"
                " : document.getElementById('stage').requestFullscreen();"
                "document.addEventListener('keydown', e => e.preventDefault(), true);"
                "</script>"));
    }

    void cleanup() { E2E::saveScreenshotOnFailure(); }

    void pageCoversTheScreenAndWindowComesBack_data()
    {
        QTest::addColumn<Leaving>("leaving");
        QTest::newRow("Esc") << Leaving::Escape;
        QTest::newRow("page exits") << Leaving::PageExits;
    }

    void pageCoversTheScreenAndWindowComesBack()
    {
        QFETCH(Leaving, leaving);
        QuilletWindow quillet(E2E::programPath("quillet"),
                              static_cast<quint16>(server.url({}).port()));
        QVERIFY(quillet.waitUntilDrawn());
        // In a second tab, so that the selected tab is not the first one by chance.
        const QString address = server.url(QStringLiteral("/game")).toString() +
                                QLatin1String(leaving == Leaving::PageExits ? "#exit" : "#stay");
        E2E::Input::click(quillet.urlBox());
        E2E::Input::key(QStringLiteral("ctrl+a"));
        E2E::Input::type(address);
        E2E::Input::key(QStringLiteral("ctrl+Return"));
        E2E_TRY_COMPARE(quillet.pageColour(E2E::screenshot()), Blue);
        E2E_TRY_COMPARE(quillet.faceLook(E2E::screenshot(), 1), Face::Selected);
        E2E_TRY_COMPARE(copiedAddress(quillet), address);
        const QRect before = quillet.window().outerGeometry();

        E2E::Input::click(quillet.page());
        E2E_TRY_VERIFY(screenIs(Green));

        if (leaving == Leaving::Escape)
            E2E::Input::key(QStringLiteral("Escape"));
        else
            E2E::Input::click(QPoint(E2E::ScreenSize.width() / 2, E2E::ScreenSize.height() / 2));
        E2E_TRY_COMPARE(quillet.pageColour(E2E::screenshot()), Blue);
        QCOMPARE(quillet.window().outerGeometry(), before);
        QVERIFY(quillet.window().isShown());
        QCOMPARE(quillet.faceLook(E2E::screenshot(), 0), Face::Normal);
        QCOMPARE(quillet.faceLook(E2E::screenshot(), 1), Face::Selected);
        QCOMPARE(copiedAddress(quillet), address);
    }
};

QUILLET_E2E_MAIN(E2EFullScreenTest)
#include "tst_e2e_fullscreen.moc"
