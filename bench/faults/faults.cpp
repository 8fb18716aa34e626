// Hostile pages in the real Quillet, as a user meets them: each page served from
// loopback by this program, Quillet started afresh for it on an X display of this
// program's own, the page opened, set going and an address typed with real X input, and
// the window closed by its close box. For each page it prints the windows the page got
// open and the attempts that did not open, the memory of the program's process tree
// before and after, the time until the typed address loads and the time until the
// program has ended after the close box; then the same page in the floor (a bare view).
//   bench_faults [--quick] [--only <text>]
//     --quick: shorter watches, for trying it out; --only: the pages whose name holds <text>
// Every wait is bounded: a program that never answers is reported as such and killed.
#include "benchio.h"
#include "desktop.h"
#include "hostilepages.h"
#include "loopbackserver.h"
#include "processtree.h"
#include "quilletwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <csignal>
#include <optional>

using HostilePages::Trigger;

namespace {

// Far beyond what any figure here should take: what is not done by then never will be.
// The bound on loads is also what keeps a pop-up flood, which takes the memory of a tab
// each time, from filling the machine's.
constexpr int LoadBound = 10000;
constexpr int ExitBound = 15000;
// How long a tab's answer to the user's close or to its renderer's end is waited for.
constexpr int AnswerBound = 5000;

struct Plan
{
    // How long the windows a page opens are counted after it started.
    int watchMs = 10000;
    // Only the pages whose names hold this.
    QString only;
};

struct Figures
{
    Figures(QString programName, QString pageName)
        : program(std::move(programName))
        , page(std::move(pageName))
    {}

    QString program;
    QString page;
    QString opened = QStringLiteral("-");
    QString attempts = QStringLiteral("-");
    QString notOpened = QStringLiteral("-");
    QString before = QStringLiteral("-");
    QString after = QStringLiteral("-");
    QString typed = QStringLiteral("-");
    QString exit = QStringLiteral("-");
    QString note;
};

QString mib(int pid)
{
    const ProcessTree::Memory kib = ProcessTree::totalMemoryKiB(ProcessTree::members(pid));
    return QString::number(double(kib.pss) / 1024, 'f', 0);
}

// When process `pid` started (clock ticks after boot), if it is one of the engine's
// processes that may show a page: the renderers, which the engine forks from its zygote
// and which keep its command line, not the GPU or utility processes.
std::optional<qint64> pageProcessStart(int pid)
{
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!commandLine.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray command = commandLine.readAll();
    if (!command.contains("QtWebEngineProcess") || command.contains("--type=gpu-process") ||
        command.contains("--type=utility"))
        return std::nullopt;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    // The start time is field 22; the fields after the name start with field 3.
    return line.mid(line.lastIndexOf(')') + 2).split(' ').value(19).toLongLong();
}

// Kills the newest renderer of the tree, the one that took the page opened last.
bool killNewestRenderer(int root)
{
    int newest = -1;
    qint64 newestStart = -1;
    for (const int pid : ProcessTree::members(root)) {
        if (const auto start = pageProcessStart(pid); start && *start >= newestStart) {
            newest = pid;
            newestStart = *start;
        }
    }
    return newest > 0 && ::kill(newest, SIGKILL) == 0;
}

class FaultBench final
{
public:
    explicit FaultBench(Plan plan)
        : m_plan(plan)
    {
        HostilePages::serve(m_server);
        QObject::connect(&m_server, &LoopbackServer::requested, &m_server,
                         [this](const QString &target) { record(target); });
    }

    void run()
    {
        Bench::say(QStringLiteral("== hostile pages: Quillet and the floor on Xvfb, real X input"));
        for (const HostilePages::Page &page : HostilePages::all()) {
            if (!page.name.contains(m_plan.only))
                continue;
            m_rows.append(quillet(page));
            say(m_rows.last());
            m_rows.append(floor(page));
            say(m_rows.last());
        }
        printTable();
    }

private:
    // The path of a request, whether asked directly or through the proxy.
    void record(const QString &target)
    {
        const QUrl url(target.startsWith(QLatin1Char('/')) ? QStringLiteral("http://host") + target
                                                           : target);
        const QString path = url.path();
        const QUrlQuery query(url);
        if (path == QLatin1String("/popup.htm"))
            m_popups.insert(query.queryItemValue(QStringLiteral("n")));
        else if (path == QLatin1String("/calls"))
            m_calls = qMax(m_calls, query.queryItemValue(QStringLiteral("n")).toInt());
        if (!m_firstRequest.contains(path))
            m_firstRequest.insert(path, m_clock.elapsed());
    }

    void reset()
    {
        m_popups.clear();
        m_calls = 0;
        m_firstRequest.clear();
        m_clock.start();
    }

    bool waitForRequest(const QString &path, int timeout = LoadBound)
    {
        return QTest::qWaitFor([&] { return m_firstRequest.contains(path); }, timeout);
    }

    QString address(const QString &path) const { return m_server.url(path).toString(); }

    static void typeAddress(const QuilletWindow &quillet, const QString &url,
                            const QString &enter = QStringLiteral("Return"))
    {
        E2E::Input::click(quillet.urlBox());
        E2E::Input::key(QStringLiteral("ctrl+a"));
        E2E::Input::type(url);
        E2E::Input::key(enter);
    }

    // Counts the windows the page opens and the attempts it reports, until neither has
    // moved for two seconds or the watch is over.
    void watchWindows(Figures &figures)
    {
        QElapsedTimer watch;
        watch.start();
        std::pair<qsizetype, int> seen{-1, -1};
        QElapsedTimer quiet;
        quiet.start();
        (void)QTest::qWaitFor(
            [&] {
                if (std::pair(m_popups.size(), m_calls) != seen) {
                    seen = {m_popups.size(), m_calls};
                    quiet.restart();
                }
                return quiet.elapsed() > 2000;
            },
            m_plan.watchMs);
        figures.opened = QString::number(m_popups.size());
        figures.attempts = QString::number(m_calls);
        figures.notOpened = QString::number(qMax<qsizetype>(0, m_calls - m_popups.size()));
        figures.note += QStringLiteral("watched for %1 ms; ").arg(watch.elapsed());
    }

    // From the close box to the program's end, and what of it is still running then.
    static void closeAndTime(const E2E::TopLevel &window, E2E::ProcessGroup &process,
                             Figures &figures)
    {
        const QPoint closeBox = window.closeBox();
        E2E::Input::moveTo(closeBox);
        QElapsedTimer clock;
        clock.start();
        E2E::Input::click(closeBox);
        if (!QTest::qWaitFor([&] { return !process.isRunning(); }, ExitBound)) {
            figures.exit = QStringLiteral("no exit within %1 s").arg(ExitBound / 1000);
            return;
        }
        figures.exit = QStringLiteral("%1 ms").arg(clock.elapsed());
        if (process.exitStatus() != std::optional<int>(0))
            figures.note += QStringLiteral("exit status %1; ")
                                .arg(process.exitStatus() ? *process.exitStatus() : -1);
        (void)QTest::qWaitFor([&] { return process.livingMembers().isEmpty(); }, ExitBound);
        if (const auto left = process.livingMembers(); !left.isEmpty())
            figures.note += QStringLiteral("%1 processes left; ").arg(left.size());
    }

    Figures quillet(const HostilePages::Page &page)
    {
        Figures figures(QStringLiteral("Quillet"), page.name);
        reset();
        QuilletWindow quillet(QStringLiteral(QUILLET_BINARY),
                              static_cast<quint16>(m_server.url({}).port()));
        if (!quillet.waitUntilDrawn()) {
            figures.note = QStringLiteral("the window did not appear");
            return figures;
        }
        const int pid = quillet.process().pid();
        figures.before = mib(pid);

        const bool newTab = page.trigger == Trigger::CloseTab;
        typeAddress(quillet, address(page.path),
                    newTab ? QStringLiteral("ctrl+Return") : QStringLiteral("Return"));
        if (!waitForRequest(QStringLiteral("/ready.png"))) {
            figures.note = QStringLiteral("the page did not load");
            return figures;
        }
        switch (page.trigger) {
        case Trigger::None:
            break;
        case Trigger::Click:
            E2E::Input::click(quillet.page());
            break;
        case Trigger::CloseTab: {
            // A click first: a page the user never touched may leave without asking.
            E2E::Input::click(quillet.page());
            E2E::Input::click(quillet.closeButton(1));
            QElapsedTimer clock;
            clock.start();
            const bool closed = QTest::qWaitFor(
                [&] { return quillet.faceLook(E2E::screenshot(), 1) == QuilletWindow::Face::None; },
                AnswerBound);
            figures.note +=
                closed ? QStringLiteral("the tab closed in %1 ms; ").arg(clock.elapsed())
                       : QStringLiteral("the tab stayed for %1 s; ").arg(AnswerBound / 1000);
            break;
        }
        case Trigger::KillRenderer: {
            const auto showsVictim = [&quillet] {
                const QColor shown = quillet.pageColour(E2E::screenshot());
                return qAbs(shown.red() - HostilePages::VictimColour.red()) +
                           qAbs(shown.green() - HostilePages::VictimColour.green()) +
                           qAbs(shown.blue() - HostilePages::VictimColour.blue()) <=
                       9;
            };
            if (!QTest::qWaitFor(showsVictim, LoadBound) || !killNewestRenderer(pid)) {
                figures.note += QStringLiteral("no renderer killed; ");
                break;
            }
            QElapsedTimer clock;
            clock.start();
            figures.note += QTest::qWaitFor([&] { return !showsVictim(); }, AnswerBound)
                                ? QStringLiteral("the tab stopped showing the page %1 ms after "
                                                 "its renderer was killed; ")
                                      .arg(clock.elapsed())
                                : QStringLiteral("the tab still showed the page %1 s after the "
                                                 "kill; ")
                                      .arg(AnswerBound / 1000);
            break;
        }
        }
        if (page.path.contains(QLatin1String("flood")))
            watchWindows(figures);

        // The user goes elsewhere: a typed address, in the selected tab.
        typeAddress(quillet, address(QStringLiteral("/typed.htm")));
        const qint64 typedAt = m_clock.elapsed();
        figures.typed = waitForRequest(QStringLiteral("/typed.png"))
                            ? QStringLiteral("%1 ms").arg(
                                  m_firstRequest.value(QStringLiteral("/typed.png")) - typedAt)
                            : QStringLiteral("not within %1 s").arg(LoadBound / 1000);
        figures.after = mib(pid);
        closeAndTime(quillet.window(), quillet.process(), figures);
        return figures;
    }

    // The same page in a bare view: nothing opens, nothing can be typed.
    Figures floor(const HostilePages::Page &page)
    {
        Figures figures(QStringLiteral("floor"), page.name);
        reset();
        // The engine's routine notes of a run without a session go there, not to the figures.
        const QTemporaryDir logDir;
        auto process = E2E::startProgram(QStringLiteral(FLOOR_BINARY),
                                         static_cast<quint16>(m_server.url({}).port()), {}, {},
                                         logDir.filePath(QStringLiteral("stderr")),
                                         {QStringLiteral("page"), address(page.path)});
        const E2E::TopLevel window =
            E2E::TopLevel::find(QStringLiteral("bench_floor"), process->pid());
        if (!window.isValid() || !waitForRequest(QStringLiteral("/ready.png"))) {
            figures.note = QStringLiteral("the page did not load");
            return figures;
        }
        const int pid = process->pid();
        if (page.trigger == Trigger::Click)
            E2E::Input::click(window.clientGeometry().center());
        else if (page.trigger == Trigger::KillRenderer)
            figures.note += killNewestRenderer(pid) ? QStringLiteral("renderer killed; ")
                                                    : QStringLiteral("no renderer found; ");
        if (page.path.contains(QLatin1String("flood")))
            watchWindows(figures);
        figures.after = mib(pid);
        closeAndTime(window, *process, figures);
        return figures;
    }

    static void say(const Figures &row)
    {
        Bench::say(QStringLiteral("%1, %2: windows opened %3, of attempts seen %4; PSS %5 -> %6 "
                                  "MiB; the typed address loaded: %7; exit after the close "
                                  "box: %8. %9")
                       .arg(row.program, row.page, row.opened, row.attempts, row.before, row.after,
                            row.typed, row.exit, row.note));
    }

    void printTable() const
    {
        Bench::say(QString());
        const auto line = [](const Figures &row) {
            return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                .arg(row.page, -38)
                .arg(row.program, -8)
                .arg(row.opened, 7)
                .arg(row.attempts, 9)
                .arg(row.notOpened, 11)
                .arg(row.before, 11)
                .arg(row.after, 10)
                .arg(row.typed, 17)
                .arg(row.exit, 19);
        };
        Figures header(QStringLiteral("program"), QStringLiteral("hostile page"));
        header.opened = QStringLiteral("opened");
        header.attempts = QStringLiteral("attempts");
        header.notOpened = QStringLiteral("not opened");
        header.before = QStringLiteral("PSS before");
        header.after = QStringLiteral("PSS after");
        header.typed = QStringLiteral("typed loads");
        header.exit = QStringLiteral("exit");
        Bench::say(line(header));
        for (const Figures &row : m_rows)
            Bench::say(line(row));
    }

    Plan m_plan;
    LoopbackServer m_server;
    QElapsedTimer m_clock;
    QSet<QString> m_popups;
    int m_calls = 0;
    QHash<QString, qint64> m_firstRequest;
    QList<Figures> m_rows;
};

} // namespace

int main(int argc, char *argv[])
{
    E2E::Desktop desktop(E2E::ScreenSize);
    QApplication app(argc, argv);
    if (!desktop.waitForWindowManager())
        qFatal("the window manager did not start");
    Plan plan;
    const QStringList arguments = QApplication::arguments();
    if (arguments.contains(QStringLiteral("--quick")))
        plan.watchMs = 4000;
    if (const qsizetype only = arguments.indexOf(QStringLiteral("--only")); only > 0)
        plan.only = arguments.value(only + 1);
    FaultBench(plan).run();
    return 0;
}
