// A page's permission questions in the running program, driven by real X input: the
// question is drawn over the page, a click on "允许" or "拒绝" reaches the page, and the
// window stays free while a question waits.
#include "desktop.h"
#include "loopbackserver.h"
#include "quilletwindow.h"

#include <QTest>

using Face = QuilletWindow::Face;

namespace {

const QColor Green(0, 128, 0);
const QColor Red(192, 0, 0);

// A page that asks for `request` (a promise) `times` over when it is clicked, and turns
// green when it is let to go on, red when refused.
QString asker(const QString &request, int times = 1)
{
    return QStringLiteral(
               "<script>onmousedown = () => { for (let i = 0; i < %2; ++i) %1.then(() => true,"
               " e => e.name != 'NotAllowedError').then(allowed =>"
               " document.body.style.background = allowed ? 'rgb(0, 128, 0)' :"
               " 'rgb(192, 0, 0)'); };</script><div style=\"height:2000px\"></div>")
        .arg(request)
        .arg(times);
}

const QString NotificationRequest =
    QStringLiteral("Notification.requestPermission().then(p => { if (p != 'granted') throw"
                   " {name: 'NotAllowedError'}; })");

} // namespace

class E2EPermissionsTest : public QObject
{
    Q_OBJECT

private:
    LoopbackServer server;

    std::unique_ptr<QuilletWindow> start()
    {
        auto quillet = std::make_unique<QuilletWindow>(E2E::programPath("quillet"),
                                                       static_cast<quint16>(server.url({}).port()));
        if (!quillet->waitUntilDrawn())
            return nullptr;
        return quillet;
    }
    QString address(const QString &path) const { return server.url(path).toString(); }

    static void verifyCleanExit(QuilletWindow &quillet)
    {
        QVERIFY(quillet.closeWithKeys());
        E2E_TRY_VERIFY(!quillet.process().isRunning());
        QCOMPARE(quillet.process().exitStatus(), std::optional<int>(0));
    }

    // Clicks the selected page until its question is drawn over it: a page just loaded
    // may not take the click yet.
    static bool askByClick(const QuilletWindow &quillet)
    {
        return QTest::qWaitFor(
            [&] {
                if (!quillet.pageDialog(E2E::screenshot()).isEmpty())
                    return true;
                E2E::Input::click(quillet.page());
                return QTest::qWaitFor(
                    [&] { return !quillet.pageDialog(E2E::screenshot()).isEmpty(); }, 1000);
            },
            E2E::DefaultTimeout);
    }

private Q_SLOTS:
    void initTestCase()
    {
        server.servePage(QStringLiteral("/notify"), QStringLiteral("通知"),
                         asker(NotificationRequest));
        server.servePage(QStringLiteral("/storm"), QStringLiteral("很多请求"),
                         asker(NotificationRequest, 1000));
        // A position that cannot be had is no refusal.
        server.servePage(
            QStringLiteral("/locate"), QStringLiteral("位置"),
            asker(QStringLiteral("new Promise((allowed, refused) => "
                                 "navigator.geolocation.getCurrentPosition(allowed,"
                                 " e => e.code == e.PERMISSION_DENIED ? refused({name:"
                                 " 'NotAllowedError'}) : allowed(), {timeout: 500}))")));
        server.servePage(QStringLiteral("/quiet"), QStringLiteral("安静"));
    }

    void cleanup() { E2E::saveScreenshotOnFailure(); }

    // The question is drawn over the page with its two buttons; the one clicked is the
    // page's answer.
    void clickReachesThePage_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("allow");
        QTest::newRow("notifications allowed") << QStringLiteral("/notify") << true;
        QTest::newRow("notifications refused") << QStringLiteral("/notify") << false;
        QTest::newRow("location allowed") << QStringLiteral("/locate") << true;
        QTest::newRow("location refused") << QStringLiteral("/locate") << false;
    }

    void clickReachesThePage()
    {
        QFETCH(QString, path);
        QFETCH(bool, allow);
        auto quillet = start();
        QVERIFY2(quillet, "Quillet's window did not appear");
        quillet->typeAddress(address(path), false);
        QVERIFY(askByClick(*quillet));
        const QList<QPoint> buttons = quillet->dialogButtons(E2E::screenshot());
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(quillet->pageColour(E2E::screenshot()), QColor(Qt::white));

        E2E::Input::click(allow ? buttons.at(0) : buttons.at(1));
        E2E_TRY_COMPARE(quillet->pageColour(E2E::screenshot()), allow ? Green : Red);
        QVERIFY(quillet->pageDialog(E2E::screenshot()).isEmpty());
        verifyCleanExit(*quillet);
    }

    // While a question waits, however many times the page asked, the address bar opens
    // another tab and the tabs can be selected; the question's tab, left, refuses, and
    // asks again when used again.
    void windowStaysFreeWhileAsked_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("asked once") << QStringLiteral("/notify");
        QTest::newRow("asked a thousand times") << QStringLiteral("/storm");
    }

    void windowStaysFreeWhileAsked()
    {
        QFETCH(QString, path);
        auto quillet = start();
        QVERIFY2(quillet, "Quillet's window did not appear");
        quillet->typeAddress(address(path), false);
        QVERIFY(askByClick(*quillet));

        quillet->typeAddress(address(QStringLiteral("/quiet")), true);
        E2E_TRY_COMPARE(quillet->faceLook(E2E::screenshot(), 1), Face::Selected);
        QVERIFY(quillet->pageDialog(E2E::screenshot()).isEmpty());

        E2E::Input::click(quillet->face(0).center());
        E2E_TRY_COMPARE(quillet->faceLook(E2E::screenshot(), 0), Face::Selected);
        E2E_TRY_COMPARE(quillet->pageColour(E2E::screenshot()), Red);
        QVERIFY(quillet->pageDialog(E2E::screenshot()).isEmpty());

        QVERIFY(askByClick(*quillet));
        E2E::Input::click(quillet->dialogButtons(E2E::screenshot()).value(0));
        E2E_TRY_COMPARE(quillet->pageColour(E2E::screenshot()), Green);
        verifyCleanExit(*quillet);
    }
};

QUILLET_E2E_MAIN(E2EPermissionsTest)
#include "tst_e2e_permissions.moc"
