// Closing Quillet's main window ends the program, whatever its page is doing: the close
// box, File's close row and the main-menu panel's close command, each while a page is
// still loading, while the print preview is open, while the print dialog is open and
// while a page is being printed.
#include "desktop.h"
#include "loopbackserver.h"
#include "quilletwindow.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using Face = QuilletWindow::Face;

namespace {

enum class Closing
{
    CloseBox,
    FileRow,
    PanelCommand,
};

enum class Activity
{
    Loading,
    Preview,
    PrintDialog,
    Printing,
};

// The program must be gone this long after the closing action. The user's bound is
// 3 s; the test allows more because the machine it runs on may be busy, and only a
// program that does not end at all would take longer.
constexpr int ExitBound = 10000;

// A page long enough that printing it takes several seconds.
QString longPage()
{
    QString body;
    for (int i = 0; i < 600; ++i)
        body += QStringLiteral("<p>第 %1 段：一段很长的网页，打印它要好几页。</p>").arg(i);
    return body;
}

} // namespace

class E2EShutdownTest : public QObject
{
    Q_OBJECT

private:
    LoopbackServer server;
    std::unique_ptr<QuilletWindow> quillet;

    bool requested(const QString &path) const
    {
        return std::any_of(server.requests().begin(), server.requests().end(),
                           [&path](const QString &request) { return request.endsWith(path); });
    }

    void typeAddress(const QString &path)
    {
        E2E::Input::click(quillet->urlBox());
        E2E::Input::type(server.url(path).toString());
        E2E::Input::key(QStringLiteral("Return"));
    }

    // Moves a window of the program out of the way, to the screen's lower right corner,
    // as a user does to reach the main window under it.
    static bool moveAside(const E2E::TopLevel &window)
    {
        const QPoint corner(E2E::ScreenSize.width() - 120, E2E::ScreenSize.height() - 60);
        return window.isValid() &&
               E2E::runTool({QStringLiteral("xdotool"), QStringLiteral("windowmove"), window.id(),
                             QString::number(corner.x()), QString::number(corner.y())}) &&
               QTest::qWaitFor(
                   [&] {
                       // Frame or client at the corner, as the window manager takes it.
                       return (window.outerGeometry().topLeft() - corner).manhattanLength() <= 60;
                   },
                   E2E::DefaultTimeout);
    }

    // Chooses row `row` of the File menu.
    void fileRow(int row)
    {
        E2E::Input::click(quillet->barButton(0));
        E2E::Input::click(quillet->barMenuRow(0, row));
    }

    void close(Closing closing)
    {
        switch (closing) {
        case Closing::CloseBox:
            E2E::Input::click(quillet->window().closeBox());
            return;
        case Closing::FileRow:
            fileRow(6);
            return;
        case Closing::PanelCommand:
            E2E::Input::click(quillet->menuButton());
            E2E::Input::click(quillet->panelClose());
            return;
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        server.servePage(QStringLiteral("/loading.htm"), QStringLiteral("加载中"),
                         QStringLiteral("<img src='/never.png'>"));
        server.stall(QStringLiteral("/never.png"));
        server.servePage(QStringLiteral("/long.htm"), QStringLiteral("长网页"), longPage());
    }

    void cleanup()
    {
        E2E::saveScreenshotOnFailure();
        quillet.reset();
    }

    void closingEndsTheProgram_data()
    {
        QTest::addColumn<Activity>("activity");
        QTest::addColumn<Closing>("closing");
        const std::pair<const char *, Activity> activities[] = {
            {"a page loading", Activity::Loading},
            {"the print preview open", Activity::Preview},
            {"the print dialog open", Activity::PrintDialog},
            {"a page printing", Activity::Printing},
        };
        const std::pair<const char *, Closing> closings[] = {
            {"close box", Closing::CloseBox},
            {"File's close row", Closing::FileRow},
            {"panel's close command", Closing::PanelCommand},
        };
        for (const auto &[activityName, activity] : activities) {
            for (const auto &[closingName, closing] : closings)
                QTest::addRow("%s, %s", closingName, activityName) << activity << closing;
        }
    }

    // The program ends with status 0, no process of it is left behind, and nothing
    // was left undeleted.
    void closingEndsTheProgram()
    {
        QFETCH(Activity, activity);
        QFETCH(Closing, closing);
        // Where the print dialog puts the printed file.
        QTemporaryDir home;
        quillet = std::make_unique<QuilletWindow>(
            E2E::programPath("quillet"), static_cast<quint16>(server.url({}).port()),
            QStringList{QStringLiteral("HOME=") + home.path()});
        QVERIFY2(quillet->waitUntilDrawn(), "Quillet's window did not appear");
        const pid_t pid = quillet->process().pid();

        switch (activity) {
        case Activity::Loading:
            typeAddress(QStringLiteral("/loading.htm"));
            E2E_TRY_VERIFY(requested(QStringLiteral("/never.png")));
            break;
        case Activity::Preview:
            typeAddress(QStringLiteral("/long.htm"));
            E2E_TRY_VERIFY(requested(QStringLiteral("/long.htm")));
            fileRow(4);
            QVERIFY2(moveAside(E2E::TopLevel::find(QStringLiteral("打印预览"), pid)),
                     "the print preview did not appear");
            break;
        case Activity::PrintDialog:
        case Activity::Printing: {
            typeAddress(QStringLiteral("/long.htm"));
            E2E_TRY_VERIFY(requested(QStringLiteral("/long.htm")));
            fileRow(3);
            const E2E::TopLevel dialog = E2E::TopLevel::find(QStringLiteral("打印"), pid);
            QVERIFY2(dialog.isValid(), "the print dialog did not appear");
            if (activity == Activity::PrintDialog) {
                QVERIFY(moveAside(dialog));
                break;
            }
            // The dialog's default: into a file in the home folder.
            QVERIFY(E2E::runTool({QStringLiteral("xdotool"), QStringLiteral("windowactivate"),
                                  QStringLiteral("--sync"), dialog.id()}));
            E2E::Input::key(QStringLiteral("Return"));
            E2E_TRY_VERIFY(
                !QDir(home.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
            QVERIFY2(quillet->process().isRunning(), qPrintable(quillet->errors()));
            break;
        }
        }

        close(closing);
        QVERIFY2(QTest::qWaitFor([&] { return !quillet->process().isRunning(); }, ExitBound),
                 "the program was still running");
        QCOMPARE(quillet->process().exitStatus(), std::optional<int>(0));
        QVERIFY2(QTest::qWaitFor([&] { return quillet->process().livingMembers().isEmpty(); },
                                 ExitBound),
                 "the engine's processes were still running");
        const QString errors = quillet->errors();
        QVERIFY2(!errors.contains(QStringLiteral("still not deleted")), qPrintable(errors));
    }
};

QUILLET_E2E_MAIN(E2EShutdownTest)
#include "tst_e2e_shutdown.moc"
