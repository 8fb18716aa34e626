// Files that pages lead to, on the real engine with a loopback server: the save dialog
// in the Downloads folder with a safe name, the file written under a temporary name
// and given its own once complete, the status bar's texts, cancelling and failures.
#include "dialoganswer.h"
#include "form1.h"
#include "loopbackserver.h"
#include "statbar.h"
#include "testmain.h"
#include "wbcontrol.h"
#include "webenginebrowser.h"
#include "webwait.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

const QByteArray Attachment = "Content-Disposition: attachment; filename=";
// Large enough for the engine to report it in several steps.
const QByteArray LargeBody(400000, 'x');

QByteArray bodyOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class DownloadsEngineTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir home;
    LoopbackServer server;
    std::unique_ptr<Form1> window;
    std::unique_ptr<DialogAnswers> answers;

    QString downloads() const { return home.filePath(QStringLiteral("Downloads")); }
    QString inDownloads(const QString &name) const { return QDir(downloads()).filePath(name); }
    WBControl *control() const { return window->WBControl1(); }
    QString status() const { return window->StatBar1()->linkInfo(); }
    QString percentage() const
    {
        return window->StatBar1()->findChild<QLabel *>(QStringLiteral("ProgressH"))->text();
    }
    QStringList downloadedFiles() const
    {
        return QDir(downloads()).entryList(QDir::Files | QDir::Hidden);
    }
    // While a file downloads: the temporary names in the folder, each shortened to the
    // name it was given ("slow.bin.part"), the engine's own suffix on it left out.
    QStringList temporaryFiles() const
    {
        QStringList names = downloadedFiles();
        for (QString &name : names) {
            const qsizetype part = name.indexOf(QLatin1String(".part"));
            if (part >= 0)
                name.truncate(part + 5);
        }
        return names;
    }
    void open(const QString &path) { control()->OpenURL(server.url(path).toString()); }
    // Accepts the save dialog as it comes, and keeps what it showed.
    void acceptAsProposed(QString *folder = nullptr, QString *name = nullptr)
    {
        answers->add([folder, name](QDialog *dialog) {
            if (folder)
                *folder = DialogAnswers::folderOf(dialog);
            if (name)
                *name = DialogAnswers::proposedName(dialog);
            dialog->accept();
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The user's Downloads folder is one of the test's own.
        QVERIFY(home.isValid());
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation), downloads());

        server.servePage(QStringLiteral("/page"), QStringLiteral("网页"));
        server.serve(QStringLiteral("/report"), "report body", "application/octet-stream",
                     {Attachment + "\"report.txt\""});
        server.serve(QStringLiteral("/escape"), "escape body", "application/octet-stream",
                     {Attachment + "\"../../.bashrc\""});
        server.serve(QStringLiteral("/long"), "long body", "application/octet-stream",
                     {Attachment + '"' + QByteArray(10000, 'a') + ".txt\""});
        server.serve(QStringLiteral("/chinese"), "chinese body", "application/octet-stream",
                     {Attachment + "\"x.txt\"; filename*=UTF-8''%E6%8A%A5%E5%91%8A.txt"});
        // A type the engine does not show, without a name of its own.
        server.serve(QStringLiteral("/archive.zip"), "PK archive", "application/zip");
        server.serve(QStringLiteral("/slow"), LargeBody, "application/octet-stream",
                     {Attachment + "\"slow.bin\""});
        server.serve(QStringLiteral("/other"), LargeBody, "application/octet-stream",
                     {Attachment + "\"other.bin\""});
    }

    void init()
    {
        QDir(downloads()).removeRecursively();
        answers = std::make_unique<DialogAnswers>();
        window = std::make_unique<Form1>(
            std::make_unique<WebEngineBrowserFactory>(server.url(QStringLiteral("/page"))));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(WebWait::forLoad(control()->browser(0)));
    }

    void cleanup()
    {
        window.reset();
        answers.reset();
    }

    // The dialog starts in the Downloads folder with the server's name made safe, and
    // the file is saved there under that name, with the server's bytes.
    void savesUnderTheSafeName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("name"); // empty: checked by its form below
        QTest::newRow("attachment") << QStringLiteral("/report") << QByteArray("report body")
                                    << QStringLiteral("report.txt");
        QTest::newRow("name in UTF-8") << QStringLiteral("/chinese") << QByteArray("chinese body")
                                       << QStringLiteral("报告.txt");
        QTest::newRow("type not shown")
            << QStringLiteral("/archive.zip") << QByteArray("PK archive")
            << QStringLiteral("archive.zip");
        QTest::newRow("folders up")
            << QStringLiteral("/escape") << QByteArray("escape body") << QString();
        QTest::newRow("10,000 characters")
            << QStringLiteral("/long") << QByteArray("long body") << QString();
    }

    void savesUnderTheSafeName()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, name);
        QString folder;
        QString proposed;
        acceptAsProposed(&folder, &proposed);
        open(path);
        QTRY_VERIFY_WITH_TIMEOUT(status().startsWith(QStringLiteral("下载完成: ")),
                                 WebWait::DefaultTimeout);

        QCOMPARE(folder, downloads());
        if (!name.isEmpty())
            QCOMPARE(proposed, name);
        QVERIFY(!proposed.isEmpty());
        QVERIFY(!proposed.contains(QLatin1Char('/')));
        QVERIFY(!proposed.startsWith(QLatin1Char('.')));
        QVERIFY(proposed.toUtf8().size() <= 255);
        QCOMPARE(downloadedFiles(), QStringList{proposed});
        QCOMPARE(bodyOf(inDownloads(proposed)), body);
        QCOMPARE(status(), QStringLiteral("下载完成: ") + inDownloads(proposed));
        QCOMPARE(percentage(), QStringLiteral("100%"));
        QCOMPARE(control()->RunningDownloads(), 0);
        // Nothing outside the folder.
        QVERIFY(!QFile::exists(home.filePath(QStringLiteral(".bashrc"))));
    }

    // Cancelled in the dialog, nothing is saved and nothing is told.
    void cancelInTheDialogDropsIt()
    {
        QSignalSpy told(control(), &WBControl::FileDownload);
        answers->add([](QDialog *dialog) { dialog->reject(); });
        open(QStringLiteral("/report"));
        QTRY_COMPARE(answers->pending(), size_t(0));
        // The page goes on: another loads in the same tab.
        open(QStringLiteral("/page"));
        QVERIFY(WebWait::forLoad(control()->browser(0)));
        QVERIFY(told.isEmpty());
        QVERIFY(downloadedFiles().isEmpty());
        QCOMPARE(control()->RunningDownloads(), 0);
    }

    // While the body comes, the file has a temporary name and the status bar shows
    // the name and the percentage; the file has its own name only once complete.
    void temporaryNameWhileRunning()
    {
        server.hold(QStringLiteral("/slow"), LargeBody.size() / 2);
        acceptAsProposed();
        open(QStringLiteral("/slow"));
        QTRY_COMPARE_WITH_TIMEOUT(percentage(), QStringLiteral("50%"), WebWait::DefaultTimeout);
        QCOMPARE(status(), QStringLiteral("正在下载: slow.bin"));
        QCOMPARE(control()->RunningDownloads(), 1);
        QCOMPARE(temporaryFiles(), QStringList{QStringLiteral("slow.bin.part")});

        server.release(QStringLiteral("/slow"));
        QTRY_COMPARE(status(),
                     QStringLiteral("下载完成: ") + inDownloads(QStringLiteral("slow.bin")));
        QCOMPARE(downloadedFiles(), QStringList{QStringLiteral("slow.bin")});
        QCOMPARE(bodyOf(inDownloads(QStringLiteral("slow.bin"))), LargeBody);
        QCOMPARE(control()->RunningDownloads(), 0);
    }

    // Two at once, each under its own temporary name, each told when it ends.
    void severalAtOnce()
    {
        server.hold(QStringLiteral("/slow"), 1000);
        server.hold(QStringLiteral("/other"), 1000);
        acceptAsProposed();
        acceptAsProposed();
        open(QStringLiteral("/slow"));
        QTRY_COMPARE_WITH_TIMEOUT(control()->RunningDownloads(), 1, WebWait::DefaultTimeout);
        open(QStringLiteral("/other"));
        QTRY_COMPARE_WITH_TIMEOUT(control()->RunningDownloads(), 2, WebWait::DefaultTimeout);
        QTRY_COMPARE(temporaryFiles(), (QStringList{QStringLiteral("other.bin.part"),
                                                    QStringLiteral("slow.bin.part")}));

        QSignalSpy told(control(), &WBControl::FileDownload);
        server.release(QStringLiteral("/other"));
        server.release(QStringLiteral("/slow"));
        QTRY_COMPARE(control()->RunningDownloads(), 0);
        QCOMPARE(downloadedFiles(),
                 (QStringList{QStringLiteral("other.bin"), QStringLiteral("slow.bin")}));
        QStringList ends;
        for (const QVariantList &event : told) {
            if (event.at(1).toString().startsWith(QStringLiteral("下载完成: ")))
                ends.append(event.at(1).toString());
        }
        ends.sort();
        QCOMPARE(ends, (QStringList{QStringLiteral("下载完成: ") + inDownloads("other.bin"),
                                    QStringLiteral("下载完成: ") + inDownloads("slow.bin")}));
    }

    // Cancelled while it runs, or cut off by the server: no file is left, and the
    // status bar says so.
    void endedEarlyLeavesNoFile_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("told");
        QTest::newRow("cancelled") << true << QStringLiteral("下载已取消: slow.bin");
        QTest::newRow("connection cut")
            << false << QStringLiteral("下载失败: slow.bin（网络连接中断）");
    }

    void endedEarlyLeavesNoFile()
    {
        QFETCH(bool, cancel);
        QFETCH(QString, told);
        server.hold(QStringLiteral("/slow"), 1000);
        acceptAsProposed();
        open(QStringLiteral("/slow"));
        QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("正在下载: slow.bin"),
                                  WebWait::DefaultTimeout);
        QTRY_COMPARE(temporaryFiles(), QStringList{QStringLiteral("slow.bin.part")});
        if (cancel)
            control()->CancelDownloads();
        else
            server.cut(QStringLiteral("/slow"));
        QTRY_COMPARE_WITH_TIMEOUT(status(), told, WebWait::DefaultTimeout);
        QCOMPARE(control()->RunningDownloads(), 0);
        QTRY_VERIFY(downloadedFiles().isEmpty());
        server.cut(QStringLiteral("/slow"));
    }

    // A folder that cannot be written: the failure is told and no file is left.
    void unwritableFolderFails_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only folder") << true;
        QTest::newRow("a file where the folder should be") << false;
    }

    void unwritableFolderFails()
    {
        QFETCH(bool, readOnly);
        QTemporaryDir place;
        QString folder = place.filePath(QStringLiteral("folder"));
        if (readOnly && geteuid() == 0) {
            // Permissions do not hold for the superuser; nothing is written here.
            folder = QStringLiteral("/proc/self");
        } else if (readOnly) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        } else {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString path = QDir(folder).filePath(QStringLiteral("report.txt"));
        answers->add([path](QDialog *dialog) { DialogAnswers::choose(dialog, path); });
        open(QStringLiteral("/report"));
        QTRY_VERIFY_WITH_TIMEOUT(status().startsWith(QStringLiteral("下载失败: report.txt（")),
                                 WebWait::DefaultTimeout);
        QCOMPARE(control()->RunningDownloads(), 0);
        QVERIFY(!QFile::exists(path));
        if (readOnly)
            QVERIFY(QDir(folder)
                        .entryList({QStringLiteral("report*")}, QDir::AllEntries | QDir::Hidden)
                        .isEmpty());
    }

    // A file already there is replaced only when the user says so; saying no goes
    // back to the dialog.
    void existingFileIsReplacedOnlyWhenAsked()
    {
        QVERIFY(QDir().mkpath(downloads()));
        QFile existing(inDownloads(QStringLiteral("report.txt")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("old");
        existing.close();

        QString question;
        QString secondName;
        acceptAsProposed();
        answers->add([&question](QDialog *box) {
            question = static_cast<QMessageBox *>(box)->text();
            DialogAnswers::press(box, QStringLiteral("不替换(&N)"));
        });
        acceptAsProposed(nullptr, &secondName);
        answers->add([](QDialog *box) { DialogAnswers::press(box, QStringLiteral("替换(&R)")); });
        open(QStringLiteral("/report"));
        QTRY_VERIFY_WITH_TIMEOUT(status().startsWith(QStringLiteral("下载完成: ")),
                                 WebWait::DefaultTimeout);

        QCOMPARE(question, QStringLiteral("“%1”已存在。\n要替换它吗？")
                               .arg(inDownloads(QStringLiteral("report.txt"))));
        QCOMPARE(secondName, QStringLiteral("report.txt"));
        QCOMPARE(answers->pending(), size_t(0));
        QCOMPARE(downloadedFiles(), QStringList{QStringLiteral("report.txt")});
        QCOMPARE(bodyOf(inDownloads(QStringLiteral("report.txt"))), QByteArray("report body"));
    }
};

QUILLET_TEST_MAIN(DownloadsEngineTest)
#include "tst_downloads_engine.moc"
