// The programs installed as a desktop installs them: the files where the desktop looks
// for them, entries and description that the desktop's own validators accept, and
// Quillet started from its entry with a link, as a file manager or a mail program
// starts it.
#include "desktop.h"
#include "loopbackserver.h"
#include "quilletwindow.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using Face = QuilletWindow::Face;

namespace {

const QColor Green(0, 128, 0);
const QString Applications = QStringLiteral("share/applications/");

// The value of `key` in the main group of the desktop entry at `path`.
QString entryValue(const QString &path, const QString &key)
{
    QFile entry(path);
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString prefix = key + QLatin1Char('=');
    for (const QString &line : QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return {};
}

// Runs `command` to its end; its exit code and everything it printed.
std::pair<int, QString> run(const QStringList &command, int timeout = 120000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(command.first(), command.mid(1));
    if (!process.waitForFinished(timeout))
        return {-1, QStringLiteral("did not finish: ") + command.join(QLatin1Char(' '))};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

} // namespace

class E2EDesktopTest : public QObject
{
    Q_OBJECT

private:
    LoopbackServer server;
    QTemporaryDir prefix;

    QString installed(const QString &path) const { return prefix.filePath(path); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(prefix.isValid());
        const auto [code, output] =
            run({QStringLiteral("cmake"), QStringLiteral("--install"),
                 qEnvironmentVariable("E2E_BUILD_DIR"), QStringLiteral("--prefix"), prefix.path()});
        QVERIFY2(code == 0, qPrintable(output));
        server.servePage(QStringLiteral("/link"), QStringLiteral("链接"),
                         QStringLiteral("<style>body { background: rgb(0, 128, 0); }</style>"));
    }

    void filesWhereTheDesktopLooks_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("iconSize");
        for (const char *program : {"quillet", "lumbra"})
            QTest::newRow(program) << QStringLiteral("bin/%1").arg(QLatin1String(program)) << 0;
        for (const char *id : {"org.quillet.Quillet", "org.quillet.Lumbra"}) {
            QTest::addRow("%s entry", id) << Applications + QLatin1String(id) + ".desktop" << 0;
            for (int size : {16, 24, 32, 48, 64, 128, 256, 512})
                QTest::addRow("%s icon %d", id, size)
                    << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png")
                           .arg(size)
                           .arg(QLatin1String(id))
                    << size;
        }
        QTest::newRow("description")
            << QStringLiteral("share/metainfo/org.quillet.Quillet.metainfo.xml") << 0;
    }

    void filesWhereTheDesktopLooks()
    {
        QFETCH(QString, path);
        QFETCH(int, iconSize);
        QVERIFY2(QFile::exists(installed(path)), qPrintable(path));
        if (path.startsWith(QLatin1String("bin/")))
            QVERIFY(QFileInfo(installed(path)).isExecutable());
        if (iconSize > 0) {
            const QImage icon(installed(path));
            QCOMPARE(icon.size(), QSize(iconSize, iconSize));
            // Drawn on a tile, not blank: the middle is opaque.
            QCOMPARE(icon.pixelColor(iconSize / 2, iconSize / 2).alpha(), 255);
        }
    }

    void validatorsAcceptThem_data()
    {
        QTest::addColumn<QStringList>("command");
        for (const char *id : {"org.quillet.Quillet", "org.quillet.Lumbra"})
            QTest::addRow("%s entry", id)
                << QStringList{QStringLiteral("desktop-file-validate"),
                               installed(Applications + QLatin1String(id) + ".desktop")};
        QTest::newRow("description") << QStringList{
            QStringLiteral("appstreamcli"), QStringLiteral("validate"), QStringLiteral("--no-net"),
            QStringLiteral("--pedantic"),
            installed(QStringLiteral("share/metainfo/org.quillet.Quillet.metainfo.xml"))};
    }

    void validatorsAcceptThem()
    {
        QFETCH(QStringList, command);
        const auto [code, output] = run(command);
        QVERIFY2(code == 0, qPrintable(output));
        // desktop-file-validate prints its complaints, hints included, and nothing else.
        if (command.first() == QLatin1String("desktop-file-validate"))
            QVERIFY2(output.trimmed().isEmpty(), qPrintable(output));
    }

    // The Debian package holds the same files under /usr, and depends on the engine's
    // libraries (read from the binaries) and on its helper process (named).
    void debianPackage()
    {
        const QTemporaryDir out;
        const QString build = qEnvironmentVariable("E2E_BUILD_DIR");
        auto [code, output] =
            run({QStringLiteral("cpack"), QStringLiteral("-G"), QStringLiteral("DEB"),
                 QStringLiteral("--config"), build + QStringLiteral("/CPackConfig.cmake"),
                 QStringLiteral("-B"), out.path()});
        QVERIFY2(code == 0, qPrintable(output));
        const QStringList packages =
            QDir(out.path()).entryList({QStringLiteral("quillet_*.deb")}, QDir::Files);
        QCOMPARE(packages.size(), 1);
        const QString package = out.filePath(packages.first());

        std::tie(code, output) = run({QStringLiteral("dpkg-deb"), QStringLiteral("--field"),
                                      package, QStringLiteral("Depends")});
        QCOMPARE(code, 0);
        for (const char *dependency : {"libqt6webenginewidgets6", "libqt6webenginecore6-bin",
                                       "libqt6printsupport6", "fonts-noto-cjk"})
            QVERIFY2(output.contains(QLatin1String(dependency)), qPrintable(output));

        std::tie(code, output) =
            run({QStringLiteral("dpkg-deb"), QStringLiteral("--contents"), package});
        QCOMPARE(code, 0);
        for (const char *file : {"./usr/bin/quillet", "./usr/bin/lumbra",
                                 "./usr/share/applications/org.quillet.Quillet.desktop",
                                 "./usr/share/applications/org.quillet.Lumbra.desktop",
                                 "./usr/share/icons/hicolor/48x48/apps/org.quillet.Quillet.png",
                                 "./usr/share/metainfo/org.quillet.Quillet.metainfo.xml"})
            QVERIFY2(output.contains(QLatin1String(file)), file);
    }

    // What the desktop does with a link opened in Quillet: runs the entry's command with
    // the link in place of %U. The link opens in a tab of its own, selected.
    void startsFromItsEntryWithALink()
    {
        const QString entry =
            installed(Applications + QStringLiteral("org.quillet.Quillet.desktop"));
        QVERIFY(entryValue(entry, QStringLiteral("MimeType"))
                    .split(QLatin1Char(';'))
                    .contains(QStringLiteral("x-scheme-handler/https")));
        QStringList command = entryValue(entry, QStringLiteral("Exec")).split(QLatin1Char(' '));
        QCOMPARE(command, (QStringList{QStringLiteral("quillet"), QStringLiteral("%U")}));
        const QString link = server.url(QStringLiteral("/link")).toString();

        QuilletWindow quillet(installed(QStringLiteral("bin/") + command.first()),
                              static_cast<quint16>(server.url({}).port()), {}, {link});
        QVERIFY2(quillet.waitUntilDrawn(1), "Quillet's window did not appear with the link's tab");
        E2E_TRY_COMPARE(quillet.pageColour(E2E::screenshot()), Green);
        QCOMPARE(quillet.faceLook(E2E::screenshot(), 0), Face::Normal);
        QVERIFY(quillet.closeWithKeys());
        E2E_TRY_VERIFY(!quillet.process().isRunning());
    }
};

QUILLET_E2E_MAIN(E2EDesktopTest)
#include "tst_e2e_desktop.moc"
