// Pages' script dialogs in the running program, driven by real X input: an alert loop
// does not trap the window, and a page that asks before it is left keeps its tab when
// the user stays.
#include "desktop.h"
#include "loopbackserver.h"
#include "quilletwindow.h"

#include <QTest>

using Face = QuilletWindow::Face;

namespace {

const QColor Green(0, 128, 0);

} // namespace

class E2EDialogsTest : public QObject
{
    Q_OBJECT

private:
    LoopbackServer server;

    std::unique_ptr<QuilletWindow> start()
    {
        return std::make_unique<QuilletWindow>(E2E::programPath("quillet"),
                                               static_cast<quint16>(server.url({}).port()));
    }

    // Whether a dialog is drawn over the selected page.
    static bool showsDialog(const QuilletWindow &quillet)
    {
        return !quillet.pageDialog(E2E::screenshot()).isEmpty();
    }

    void openAddress(const QuilletWindow &quillet, const QString &path, bool newTab)
    {
        quillet.typeAddress(server.url(path).toString(), newTab);
    }

    static void verifyCleanExit(QuilletWindow &quillet)
    {
        E2E_TRY_VERIFY(!quillet.process().isRunning());
        QCOMPARE(quillet.process().exitStatus(), std::optional<int>(0));
        const QString errors = quillet.errors();
        QVERIFY2(!errors.contains(QStringLiteral("still not deleted")), qPrintable(errors));
    }

private Q_SLOTS:
    void initTestCase()
    {
        server.servePage(QStringLiteral("/alerts"), QStringLiteral("很多提醒"),
                         QStringLiteral("<script>onload = () => { for (let i = 0; i < 200; ++i) "
                                        "alert('第 ' + i + ' 个'); };</script>"));
        server.servePage(QStringLiteral("/quiet"), QStringLiteral("安静"));
        server.servePage(QStringLiteral("/green"), QStringLiteral("绿色"),
                         QStringLiteral("<style>body { background: rgb(0, 128, 0); }</style>"));
        server.servePage(QStringLiteral("/leave"), QStringLiteral("未保存"),
                         QStringLiteral("<script>onbeforeunload = e => { e.preventDefault(); "
                                        "e.returnValue = ''; }; onmousedown = () => "
                                        "document.body.style.background = 'rgb(0, 128, 0)';"
                                        "</script><div style=\"height:2000px\"></div>"));
    }

    void cleanup() { E2E::saveScreenshotOnFailure(); }

    // While a page alerts in a loop, the window takes clicks and keys: another tab
    // opens and is selected, the first can be selected again, an address typed for the
    // page's own tab replaces the page, and the close box ends the program.
    void alertLoopDoesNotTrapTheWindow_data()
    {
        QTest::addColumn<QString>("first");
        QTest::newRow("closed while the alert is shown") << QString();
        QTest::newRow("another tab used first") << QStringLiteral("another tab");
        QTest::newRow("an address typed for its tab") << QStringLiteral("typed address");
    }

    void alertLoopDoesNotTrapTheWindow()
    {
        QFETCH(QString, first);
        auto quillet = start();
        QVERIFY2(quillet->waitUntilDrawn(), "Quillet's window did not appear");
        openAddress(*quillet, QStringLiteral("/alerts"), false);
        E2E_TRY_VERIFY(showsDialog(*quillet));
        if (first == QLatin1String("another tab")) {
            openAddress(*quillet, QStringLiteral("/quiet"), true);
            E2E_TRY_COMPARE(quillet->faceLook(E2E::screenshot(), 1), Face::Selected);
            QVERIFY(!showsDialog(*quillet));
            E2E::Input::click(quillet->face(0).center());
            E2E_TRY_COMPARE(quillet->faceLook(E2E::screenshot(), 0), Face::Selected);
        } else if (first == QLatin1String("typed address")) {
            // The page is gone with the rest of its dialogs: the green one is shown.
            openAddress(*quillet, QStringLiteral("/green"), false);
            E2E_TRY_COMPARE(quillet->pageColour(E2E::screenshot()), Green);
            QVERIFY(!showsDialog(*quillet));
        }
        QVERIFY(quillet->closeWithKeys());
        verifyCleanExit(*quillet);
    }

    // A page that asks before it is left keeps its tab when the user stays, and goes
    // when the user leaves.
    void stayingKeepsTheTab()
    {
        auto quillet = start();
        QVERIFY2(quillet->waitUntilDrawn(), "Quillet's window did not appear");
        openAddress(*quillet, QStringLiteral("/leave"), true);
        E2E_TRY_COMPARE(quillet->faceLook(E2E::screenshot(), 1), Face::Selected);
        // Used by the user, the page may ask; it turns green when the click has reached it,
        // which takes a moment after it is loaded.
        E2E_TRY_VERIFY(
            (E2E::Input::click(quillet->page()), quillet->pageColour(E2E::screenshot()) == Green));

        E2E::Input::click(quillet->closeButton(1));
        E2E_TRY_VERIFY(showsDialog(*quillet));
        E2E::Input::key(QStringLiteral("Escape"));
        E2E_TRY_VERIFY(!showsDialog(*quillet));
        QCOMPARE(quillet->faceLook(E2E::screenshot(), 1), Face::Selected);

        E2E::Input::click(quillet->closeButton(1));
        E2E_TRY_VERIFY(showsDialog(*quillet));
        E2E::Input::key(QStringLiteral("Return"));
        E2E_TRY_COMPARE(quillet->faceLook(E2E::screenshot(), 0), Face::Selected);
        QCOMPARE(quillet->faceLook(E2E::screenshot(), 1), Face::None);

        QVERIFY(quillet->closeWithKeys());
        verifyCleanExit(*quillet);
    }
};

QUILLET_E2E_MAIN(E2EDialogsTest)
#include "tst_e2e_dialogs.moc"
