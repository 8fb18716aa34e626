/*
 * Runs the programs an end-to-end test needs on a virtual X display and drives them from outside.
 * ProcessGroup forks a child into a process group of its own, with the given variables laid over
 * the inherited environment, and can read its standard output line by line. Desktop starts Xvfb
 * through one, reads the display number it prints, points DISPLAY at it and only then starts
 * openbox, so tools and programs started later inherit that display. TopLevel finds windows by
 * exact title and measures them through xdotool, xwininfo and xprop, Input sends pointer and key
 * events through xdotool, and the image helpers compare a grabbed screen with a picture or with
 * text drawn in the default font.
 */
#include "desktop.h"

#include "twips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace E2E {

namespace {

// How long a process group is given to end on SIGTERM before it is killed outright.
constexpr int TermGraceMs = 3000;

QString variableName(const QByteArray &entry)
{
    return QString::fromLocal8Bit(entry.left(entry.indexOf('=')));
}

} // namespace

ProcessGroup::ProcessGroup(const QStringList &command, const QStringList &environment,
                           bool readStdout, const QString &errorLog)
{
    // Everything the child needs is built before the fork: between fork and exec it may
    // only make async-signal-safe calls.
    std::vector<QByteArray> arguments;
    for (const QString &argument : command)
        arguments.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // A variable given in `environment` replaces the inherited one of the same name: passing
    // "LC_ALL=C.UTF-8" drops the inherited LC_ALL, while the other inherited variables are kept.
    std::vector<QByteArray> variables;
    QStringList added;
    for (const QString &entry : environment) {
        variables.push_back(entry.toLocal8Bit());
        added.append(variableName(variables.back()));
    }
    for (char **inherited = environ; *inherited; ++inherited) {
        const QByteArray entry(*inherited);
        if (!added.contains(variableName(entry)))
            variables.push_back(entry);
    }
    std::vector<char *> envp;
    for (QByteArray &entry : variables)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    const QByteArray errorPath = errorLog.toLocal8Bit();
    // Both ends are close-on-exec. The dup2 in the child gives standard output a descriptor
    // without that flag, so only standard output survives the exec.
    int output[2] = {-1, -1};
    if (readStdout && ::pipe2(output, O_CLOEXEC) != 0)
        qFatal("pipe: %s", strerror(errno));

    m_pid = ::fork();
    if (m_pid < 0)
        qFatal("fork: %s", strerror(errno));
    // setpgid(0, 0) makes the child the leader of a new group whose id is its pid, so kill(-m_pid,
    // ...) reaches it and everything it starts.
    if (m_pid == 0) {
        ::setpgid(0, 0);
        // Nothing outlives a test process that dies without cleaning up.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (readStdout)
            ::dup2(output[1], STDOUT_FILENO);
        // The log is truncated on each start. If it cannot be opened, standard error stays the
        // inherited one.
        if (!errorPath.isEmpty()) {
            const int log = ::open(errorPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (log >= 0)
                ::dup2(log, STDERR_FILENO);
        }
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    // Also here, so that the group exists before the parent may signal it.
    ::setpgid(m_pid, m_pid);
    // The parent's copy of the write end must go: otherwise read would never see end of file, and
    // readLine would wait out its whole timeout after the child ends.
    if (readStdout) {
        ::close(output[1]);
        m_stdout = output[0];
    }
}

// The group gets SIGTERM, up to TermGraceMs to end, and then SIGKILL in any case. Only the leader
// is waited for; the blocking waitpid reaps it if isRunning has not.
ProcessGroup::~ProcessGroup()
{
    ::kill(-m_pid, SIGTERM);
    // Killed outright below when it does not end in time.
    (void)QTest::qWaitFor([this] { return !isRunning(); }, TermGraceMs);
    // The program's helpers may outlive it in its group.
    ::kill(-m_pid, SIGKILL);
    if (!m_reaped)
        ::waitpid(m_pid, nullptr, 0);
    if (m_stdout >= 0)
        ::close(m_stdout);
}

// Polls without blocking and reaps the leader at most once. m_exitStatus is set only on a normal
// exit, so a child ended by a signal leaves it empty.
bool ProcessGroup::isRunning()
{
    int status = 0;
    if (!m_reaped && ::waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_reaped = true;
        if (WIFEXITED(status))
            m_exitStatus = WEXITSTATUS(status);
    }
    return !m_reaped;
}

// Scans /proc for processes in the group, leaving zombies out. For "123 (a b) S 1 456 ...", the
// text after the last ')' splits into state "S", parent 1 and group 456, and 456 is compared with
// m_pid.
QList<pid_t> ProcessGroup::livingMembers() const
{
    QList<pid_t> living;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid pgrp ...": the name may hold spaces and parentheses.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields.at(0) != "Z" && fields.at(2).toInt() == m_pid)
            living.append(entry.toInt());
    }
    return living;
}

std::optional<int> ProcessGroup::exitStatus()
{
    // Polls first, so a process that has just ended reports its status without an earlier
    // isRunning call.
    isRunning();
    return m_exitStatus;
}

// Reads one byte at a time so that nothing past the newline is consumed between calls. A partial
// line left at timeout or end of file is dropped, and the result is empty.
QString ProcessGroup::readLine(int timeout)
{
    QByteArray line;
    QDeadlineTimer deadline(timeout);
    while (!deadline.hasExpired()) {
        pollfd ready{m_stdout, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(deadline.remainingTime())) <= 0)
            break;
        char c = 0;
        if (::read(m_stdout, &c, 1) != 1)
            break;
        if (c == '\n')
            return QString::fromLocal8Bit(line);
        line.append(c);
    }
    return {};
}

// For 1024x768 the screen is "1024x768x24". With -displayfd 1, Xvfb writes its display number to
// its standard output, which is the pipe read below, and it has up to 30 seconds to do so.
Desktop::Desktop(QSize screenSize)
{
    const QString screen =
        QStringLiteral("%1x%2x24").arg(screenSize.width()).arg(screenSize.height());
    // -displayfd picks a free display number and prints it once the server is ready.
    m_server = std::make_unique<ProcessGroup>(
        QStringList{QStringLiteral("Xvfb"), QStringLiteral("-displayfd"), QStringLiteral("1"),
                    QStringLiteral("-screen"), QStringLiteral("0"), screen, QStringLiteral("-dpi"),
                    QStringLiteral("96"), QStringLiteral("-nolisten"), QStringLiteral("tcp")},
        QStringList(), true);
    const QString number = m_server->readLine(30000).trimmed();
    if (number.isEmpty())
        qFatal("Xvfb did not start");
    m_display = QLatin1Char(':') + number;
    // Set before openbox starts, so the window manager inherits the new display, as do later
    // children and QProcess tools.
    qputenv("DISPLAY", m_display.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    m_windowManager = std::make_unique<ProcessGroup>(
        QStringList{QStringLiteral("openbox"), QStringLiteral("--sm-disable")});
}

Desktop::~Desktop()
{
    // The window manager is stopped before the server it is connected to.
    m_windowManager.reset();
    m_server.reset();
}

bool Desktop::waitForWindowManager(int timeout) const
{
    // Polls until the root window carries _NET_SUPPORTING_WM_CHECK. The check fails while xprop
    // fails or prints no window id.
    return QTest::qWaitFor(
        [] {
            return runTool({QStringLiteral("xprop"), QStringLiteral("-root"),
                            QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .value_or(QString())
                .contains(QLatin1String("window id"));
        },
        timeout);
}

QString programPath(const char *target)
{
    // A target of "BROWSER" reads E2E_PROGRAM_BROWSER. A missing or empty value stops the test.
    const QByteArray variable = QByteArray("E2E_PROGRAM_") + target;
    const QString path = qEnvironmentVariable(variable.constData());
    if (path.isEmpty())
        qFatal("%s is not set: run the test through ctest", variable.constData());
    return path;
}

std::unique_ptr<ProcessGroup> startProgram(const QString &binary, quint16 proxyPort,
                                           const QStringList &wrapper,
                                           const QStringList &environment, const QString &errorLog,
                                           const QStringList &arguments)
{
    // "<-loopback>" takes away the engine's own exemption of loopback addresses from
    // the proxy.
    const QString flags =
        QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --disable-background-networking "
                       "--disable-component-update --no-first-run "
                       "--proxy-server=http://127.0.0.1:%1 --proxy-bypass-list=<-loopback>")
            .arg(proxyPort);
    // The command is wrapper, then binary, then arguments, so a wrapper program runs the binary.
    // The fixed variables come before the caller's. Standard output is not read, and standard
    // error goes to errorLog when one is given.
    return std::make_unique<ProcessGroup>(
        wrapper + QStringList{binary} + arguments,
        QStringList{flags, QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("LC_ALL=C.UTF-8"),
                    QStringLiteral("QT_LOGGING_RULES=qt.webenginecontext.info=false")} +
            environment,
        false, errorLog);
}

// Empty on a timeout (the tool is killed and reaped first), on a failure to start, on a crash or
// on a nonzero exit code. Only standard output is returned.
std::optional<QString> runTool(const QStringList &command, int timeout)
{
    QProcess tool;
    tool.start(command.first(), command.mid(1));
    if (!tool.waitForFinished(timeout)) {
        tool.kill();
        tool.waitForFinished();
        return std::nullopt;
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

namespace {

// The numbers xwininfo prints after `label`.
int xwininfoValue(const QString &report, const QString &label)
{
    // For "Width: 800" this gives 800. A missing label captures nothing and gives 0.
    const QRegularExpression line(QRegularExpression::escape(label) +
                                  QStringLiteral(":\\s*(-?\\d+)"));
    return line.match(report).captured(1).toInt();
}

QString xprop(const QString &id, const QString &property)
{
    return runTool({QStringLiteral("xprop"), QStringLiteral("-id"), id, property})
        .value_or(QString());
}

} // namespace

TopLevel TopLevel::find(const QString &title, pid_t pid, int timeout)
{
    // The name pattern "." matches any window with a non-empty name. When pid is above 0, only
    // windows of that process are listed.
    QStringList search{QStringLiteral("xdotool"), QStringLiteral("search"),
                       QStringLiteral("--onlyvisible")};
    if (pid > 0)
        search << QStringLiteral("--pid") << QString::number(pid);
    search << QStringLiteral("--name") << QStringLiteral(".");
    TopLevel window;
    // The titles are compared here: xdotool's own pattern match does not take
    // characters outside ASCII for what they are.
    const auto titled = [&] {
        const QStringList ids =
            runTool(search).value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &id : ids) {
            const std::optional<QString> name =
                runTool({QStringLiteral("xdotool"), QStringLiteral("getwindowname"), id});
            TopLevel candidate;
            candidate.m_id = id.trimmed();
            // xdotool may count a window as visible before it is mapped.
            if (name && name->trimmed() == title && candidate.isShown())
                return candidate.m_id;
        }
        return QString();
    };
    // An invalid window tells the caller nothing appeared.
    (void)QTest::qWaitFor(
        [&] {
            window.m_id = titled();
            return window.isValid();
        },
        timeout);
    return window;
}

QRect TopLevel::clientGeometry() const
{
    const QString report =
        runTool({QStringLiteral("xwininfo"), QStringLiteral("-id"), m_id}).value_or(QString());
    // Absolute coordinates of the client area; a field missing from the report becomes 0.
    return QRect(xwininfoValue(report, QStringLiteral("Absolute upper-left X")),
                 xwininfoValue(report, QStringLiteral("Absolute upper-left Y")),
                 xwininfoValue(report, QStringLiteral("Width")),
                 xwininfoValue(report, QStringLiteral("Height")));
}

QMargins TopLevel::frame() const
{
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    const QString extents =
        xprop(m_id, QStringLiteral("_NET_FRAME_EXTENTS")).section(QLatin1Char('='), 1);
    const QStringList sides = extents.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (sides.size() != 4)
        return {};
    // xprop lists left, right, top, bottom, while QMargins takes left, top, right, bottom: "= 1,
    // 1, 22, 1" gives QMargins(1, 22, 1, 1). Without exactly four values, as on a window with no
    // frame, the margins are all zero.
    return QMargins(sides[0].trimmed().toInt(), sides[2].trimmed().toInt(),
                    sides[1].trimmed().toInt(), sides[3].trimmed().toInt());
}

QPoint TopLevel::atTwips(double left, double top) const
{
    // Twips::toPixels gives an offset from the client area's top-left corner.
    return clientGeometry().topLeft() + Twips::toPixels(left, top);
}

QPoint TopLevel::closeBox() const
{
    // The title bar's height is taken as the frame's top, and the point is half of it in from the
    // right edge and down from the top. An outer right of 1023, top of 0 and bar of 22 give (1012,
    // 11).
    const QRect outer = outerGeometry();
    const int bar = frame().top();
    return QPoint(outer.right() - bar / 2, outer.top() + bar / 2);
}

bool TopLevel::isShown() const
{
    const QString report =
        runTool({QStringLiteral("xwininfo"), QStringLiteral("-id"), m_id}).value_or(QString());
    // IsViewable needs the window and all its ancestors mapped.
    return report.contains(QLatin1String("Map State: IsViewable"));
}

bool TopLevel::isMinimized() const
{
    return xprop(m_id, QStringLiteral("WM_STATE")).contains(QLatin1String("Iconic"));
}

namespace Input {

namespace {

void xdotool(const QStringList &arguments)
{
    // A failing xdotool command is only warned about, so the test goes on.
    if (!runTool(QStringList{QStringLiteral("xdotool")} + arguments))
        qWarning("xdotool %s failed", qPrintable(arguments.join(QLatin1Char(' '))));
}

QPoint pointer()
{
    // "x:100 y:200 screen:0 window:1234"
    const QString location =
        runTool({QStringLiteral("xdotool"), QStringLiteral("getmouselocation")})
            .value_or(QString());
    // An unreadable answer gives (0, 0).
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("x:(-?\\d+) y:(-?\\d+)")).match(location);
    return QPoint(match.captured(1).toInt(), match.captured(2).toInt());
}

} // namespace

void moveTo(QPoint screenPoint)
{
    // Not xdotool's own --sync, which waits for ever when the pointer is already there.
    xdotool({QStringLiteral("mousemove"), QString::number(screenPoint.x()),
             QString::number(screenPoint.y())});
    // Polls until the pointer reports the target. If it never does, there is only a warning.
    if (!QTest::qWaitFor([&] { return pointer() == screenPoint; }, DefaultTimeout))
        qWarning("the pointer did not get to %d, %d", screenPoint.x(), screenPoint.y());
}

void click(QPoint screenPoint, int button)
{
    moveTo(screenPoint);
    xdotool({QStringLiteral("click"), QString::number(button)});
}

void press(QPoint screenPoint, int button)
{
    moveTo(screenPoint);
    xdotool({QStringLiteral("mousedown"), QString::number(button)});
}

void release(int button)
{
    xdotool({QStringLiteral("mouseup"), QString::number(button)});
}

void drag(QPoint from, QPoint to, int button, const QString &keys,
          const std::function<bool()> &taken)
{
    // `keys`, such as "ctrl", stay held from before the press until after the release.
    if (!keys.isEmpty())
        xdotool({QStringLiteral("keydown"), keys});
    press(from, button);
    // Through a point on the way, so that the drag is seen as one.
    moveTo((from + to) / 2);
    // `taken` is awaited halfway, before the pointer reaches `to`, so the drop target can be
    // checked while the drag is under way.
    if (taken)
        (void)QTest::qWaitFor(taken, DefaultTimeout);
    moveTo(to);
    release(button);
    if (!keys.isEmpty())
        xdotool({QStringLiteral("keyup"), keys});
}

void key(const QString &combination)
{
    xdotool({QStringLiteral("key"), combination});
}

void type(const QString &text)
{
    // Ten milliseconds between keystrokes.
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"), text});
}

} // namespace Input

bool closeWithKeys(const TopLevel &window)
{
    // --sync waits until the window is active, so alt+F4 goes to it. False if it cannot be
    // activated.
    if (!runTool({QStringLiteral("xdotool"), QStringLiteral("windowactivate"),
                  QStringLiteral("--sync"), window.id()}))
        return false;
    Input::key(QStringLiteral("alt+F4"));
    return true;
}

QImage screenshot()
{
    // Grabs the whole primary screen, which needs a QGuiApplication on the Xvfb display. RGB32
    // keeps the pixel comparisons alike.
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

void saveScreenshotOnFailure()
{
    if (!QTest::currentTestFailed())
        return;
    // Test "openTab" with tag "two tabs" is saved as "openTab_two_tabs.png" in the current
    // directory.
    QString name = QString::fromLatin1(QTest::currentTestFunction());
    if (const char *tag = QTest::currentDataTag())
        name += QLatin1Char('_') + QString::fromLatin1(tag);
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]+")), QStringLiteral("_"));
    const QString path = QDir::current().absoluteFilePath(name + QStringLiteral(".png"));
    if (screenshot().save(path))
        qInfo("the screen at the failure: %s", qPrintable(path));
}

namespace {

bool near(QColor a, QColor b, int tolerance)
{
    // Each colour channel may differ by up to `tolerance`; alpha is not compared.
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

bool shows(const QImage &image, QPoint topLeft, const QImage &picture, QRect part)
{
    // An empty `part` means the whole picture. Only opaque picture pixels are compared, each
    // within 3 per channel. One that falls outside `image` fails the match.
    if (part.isEmpty())
        part = picture.rect();
    int compared = 0;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            const QColor expected = picture.pixelColor(x, y);
            if (expected.alpha() < 255)
                continue;
            const QPoint at = topLeft + QPoint(x, y);
            if (!image.rect().contains(at) || !near(image.pixelColor(at), expected, 3))
                return false;
            ++compared;
        }
    }
    // Nothing opaque to look for shows nothing.
    return compared > 0;
}

namespace {

// How a pixel of drawn text looks: ink, ground, or the blend at a letter's edge.
enum class Ink
{
    Ground,
    Edge,
    Letter
};

Ink inkOf(QColor colour)
{
    const int lightness = colour.lightness();
    // A grey of lightness 128 counts as Edge, and one of 230 counts as Ground.
    return lightness < 110 ? Ink::Letter : lightness > 200 ? Ink::Ground : Ink::Edge;
}

// `text` in black on white in the default font, cut to where it has ink.
QImage drawnText(const QString &text)
{
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    // The four and two pixel margins keep the antialiased edges of the letters inside the image.
    QImage image(metrics.horizontalAdvance(text) + 8, metrics.height() + 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(4, 2 + metrics.ascent(), text);
    painter.end();
    QRect inked;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (inkOf(image.pixelColor(x, y)) != Ink::Ground)
                inked |= QRect(x, y, 1, 1);
        }
    }
    // The inked area grows by one pixel on each side, so the match also checks the ground around
    // the letters.
    return image.copy(inked.adjusted(-1, -1, 1, 1));
}

// A few pixels may differ where a letter's edge falls a little otherwise.
bool showsAt(const QImage &image, QPoint topLeft, const QImage &drawn, int allowedWrong)
{
    // Edge pixels of either image are not counted; only Letter shown where Ground is expected, or
    // the reverse, counts as wrong. The caller keeps `drawn` inside `image`.
    int wrong = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const Ink expected = inkOf(drawn.pixelColor(x, y));
            if (expected == Ink::Edge)
                continue;
            const Ink shown = inkOf(image.pixelColor(topLeft + QPoint(x, y)));
            if (shown != Ink::Edge && shown != expected && ++wrong > allowedWrong)
                return false;
        }
    }
    return true;
}

} // namespace

bool showsText(const QImage &image, QRect area, const QString &text)
{
    // The text is drawn with the test's default font, so it matches only text shown in that same
    // font and size.
    const QImage drawn = drawnText(text);
    int letters = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            letters += inkOf(drawn.pixelColor(x, y)) == Ink::Letter;
    }
    // Text with no ink, such as an empty string, is never found.
    if (letters == 0)
        return false;
    area &= image.rect();
    for (int y = area.top(); y + drawn.height() <= area.bottom() + 1; ++y) {
        for (int x = area.left(); x + drawn.width() <= area.right() + 1; ++x) {
            // About one letter pixel in fifty may be wrong, plus two: 400 letter pixels allow 10.
            // Every position that keeps the text inside the clipped area is tried, and the first
            // match ends the search.
            if (showsAt(image, QPoint(x, y), drawn, letters / 50 + 2))
                return true;
        }
    }
    return false;
}

} // namespace E2E
