// The main window tells of file downloads in the status bar, and asks before it closes
// while files are still downloading.
#include "dialoganswer.h"
#include "form1.h"
#include "scriptedengine.h"
#include "statbar.h"
#include "testmain.h"
#include "wbcontrol.h"

#include <QLabel>

using End = BrowserEngine::DownloadEnd;

class DownloadWiringTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Form1> window;
    // Taken before the factory is moved into the form. Through it the tests emit engine signals
    // and set or read the download counts.
    ScriptedEngineFactory *engines = nullptr;

    ScriptedEngine *engine(int slot) const
    {
        // The slot is the tab's index. The cast is needed because at() takes size_t, and at()
        // throws on a slot with no engine.
        return engines->engines.at(static_cast<size_t>(slot));
    }
    StatBar *bar() const { return window->StatBar1(); }
    QString percentage() const
    {
        return bar()->findChild<QLabel *>(QStringLiteral("ProgressH"))->text();
    }

private Q_SLOTS:
    void init()
    {
        auto factory = std::make_unique<ScriptedEngineFactory>();
        engines = factory.get();
        window = std::make_unique<Form1>(std::move(factory));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The percentage is set to 30 so a row that writes no percentage can be told from one that
        // does.
        bar()->setValue(30);
    }

    void cleanup() { window.reset(); }

    // Whichever tab the download came from, the status text tells of it; the
    // percentage is written only when there is one.
    void statusTexts_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<int>("percent"); // while running
        QTest::addColumn<End>("end");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown"); // 30% when nothing was written
        const QString path = QStringLiteral("/home/user/Downloads/报告.pdf");
        // A percent of -1 means the size is unknown, and no percentage is written, so 30% remains.
        // A completed download writes 100%, while failed and cancelled ones leave 30% and put the
        // reason in parentheses.
        QTest::newRow("running") << 0 << false << 37 << End::Completed << QString()
                                 << QStringLiteral("正在下载: 报告.pdf") << QStringLiteral("37%");
        QTest::newRow("running, size not known")
            << 0 << false << -1 << End::Completed << QString()
            << QStringLiteral("正在下载: 报告.pdf") << QStringLiteral("30%");
        QTest::newRow("from a tab in the background")
            << 1 << false << 5 << End::Completed << QString()
            << QStringLiteral("正在下载: 报告.pdf") << QStringLiteral("5%");
        QTest::newRow("completed") << 0 << true << 0 << End::Completed << QString()
                                   << QStringLiteral("下载完成: ") + path << QStringLiteral("100%");
        QTest::newRow("failed") << 0 << true << 0 << End::Failed << QStringLiteral("磁盘空间不足")
                                << QStringLiteral("下载失败: 报告.pdf（磁盘空间不足）")
                                << QStringLiteral("30%");
        QTest::newRow("cancelled")
            << 0 << true << 0 << End::Cancelled << QString()
            << QStringLiteral("下载已取消: 报告.pdf") << QStringLiteral("30%");
    }

    void statusTexts()
    {
        QFETCH(int, slot);
        QFETCH(bool, ended);
        QFETCH(int, percent);
        QFETCH(End, end);
        QFETCH(QString, reason);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // Two more tabs are opened, so slots 1 and 2 have engines and slot 1 can act as a
        // background tab.
        window->WBControl1()->NewWindow(QStringLiteral("http://127.0.0.1:9/b.htm"), false);
        window->WBControl1()->NewWindow(QStringLiteral("http://127.0.0.1:9/c.htm"), false);
        // The 30 is set again after the tabs open, so the percentage compared below starts from
        // it.
        bar()->setValue(30);
        const QString path = QStringLiteral("/home/user/Downloads/报告.pdf");
        if (ended)
            Q_EMIT engine(slot)->FileDownloadEnded(path, end, reason);
        else
            Q_EMIT engine(slot)->FileDownloadProgress(path, percent);
        QCOMPARE(bar()->linkInfo(), text);
        QCOMPARE(percentage(), shown);
        // Download news goes only to the status bar; the window title stays unchanged.
        QCOMPARE(window->windowTitle(), QStringLiteral("Quillet"));
    }

    // A name from a page cannot turn the status text around.
    void aNameWithRightToLeftTextStaysApart()
    {
        // Only the file name is shown, without its folder. It is wrapped in the Unicode isolate
        // marks U+2068 and U+2069, so right-to-left letters cannot reorder the surrounding text.
        Q_EMIT engine(0)->FileDownloadProgress(QStringLiteral("/d/\u05E9\u05DC\u05D5\u05DD.txt"),
                                               1);
        QCOMPARE(bar()->linkInfo(),
                 QStringLiteral("正在下载: \u2068\u05E9\u05DC\u05D5\u05DD.txt\u2069"));
    }

    // Closing asks while downloads run: staying keeps the window and the downloads,
    // agreeing cancels them and closes. With none running nothing is asked.
    void closingWhileDownloading_data()
    {
        QTest::addColumn<int>("running");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("none running") << 0 << QString() << true;
        QTest::newRow("kept") << 2 << QStringLiteral("继续下载") << false;
        QTest::newRow("cancelled") << 2 << QStringLiteral("取消下载并关闭") << true;
    }

    void closingWhileDownloading()
    {
        QFETCH(int, running);
        QFETCH(QString, answer);
        QFETCH(bool, closed);
        // This sets how many downloads the scripted engines report as running, which is what
        // closing asks about.
        engines->downloads = running;
        DialogAnswers answers;
        QString question;
        QString defaultButton;
        answers.add([&](QDialog *dialog) {
            auto *box = static_cast<QMessageBox *>(dialog);
            question = box->text();
            defaultButton = box->defaultButton()->text();
            DialogAnswers::press(box, answer);
        });
        window->close();
        QCOMPARE(window->isVisible(), !closed);
        // CancelDownloads is expected once, and only when the window closed while downloads were
        // running. Pressing the keep button must not cancel anything.
        QCOMPARE(engines->downloadCancels, closed && running > 0 ? 1 : 0);
        if (running == 0) {
            // With nothing running no question is shown, so the queued answer is never used.
            QCOMPARE(answers.pending(), size_t(1));
            return;
        }
        // The count in the question, 2, comes from the running downloads. The keep button is the
        // default, so pressing Enter keeps the downloads.
        QCOMPARE(question, QStringLiteral("还有 2 个文件正在下载。要取消下载并关闭窗口吗？"));
        QCOMPARE(defaultButton, QStringLiteral("继续下载"));
    }
};

QUILLET_TEST_MAIN(DownloadWiringTest)
#include "tst_downloadwiring.moc"
