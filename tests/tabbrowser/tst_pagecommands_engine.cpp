// The page commands of Quillet's tabbed browser on the real engine, with pages served
// on the loopback interface.
#include "findbar.h"
#include "loopbackserver.h"
#include "markupwindow.h"
#include "pageproperties.h"
#include "recordinglauncher.h"
#include "tabfaces.h"
#include "testmain.h"
#include "toplevelwait.h"
#include "wbcontrol.h"
#include "webenginebrowser.h"
#include "webwait.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// Ignoring case, "apple" matches twice; matching case, "Apple" matches once. The find rows depend
// on these counts.
const QString Words = QStringLiteral("apple banana Apple");
// Served as raw bytes: its size is the byte count the properties dialog must show, its title is
// what saved copies must keep, and #box is the field for paste and cut.
const QByteArray WordsPage = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                            "<title>文字</title></head><body><p>%1</p>"
                                            "<input id=\"box\"></body></html>")
                                 .arg(Words)
                                 .toUtf8();

} // namespace

// Each test gets a new control whose home page is /home and whose text editor is a
// RecordingLauncher, so view source shows up in editor->opened. Cleanup closes any other top-level
// windows left open before destroying the control.
class PageCommandsEngineTest : public QObject
{
    Q_OBJECT

private:
    LoopbackServer server;
    // Takes connections and never answers: pages from here stay loading.
    QTcpServer silent;
    std::unique_ptr<WBControl> control;
    // Owned by the control after setTextEditorLauncher; valid only until cleanup resets the
    // control, and set again by each init.
    RecordingLauncher *editor = nullptr;

    WebEngineBrowser *browser(int slot) const
    {
        return static_cast<WebEngineBrowser *>(control->browser(static_cast<qint16>(slot)));
    }
    WebEngineBrowser *selected() const { return browser(control->CurTab()); }
    QVariant evaluate(const QString &script) const
    {
        return WebWait::evaluate(selected()->page(), script);
    }
    // The page's text as the engine shows it; needs no script, which saved web
    // archives do not run.
    QString pageText() const
    {
        // toPlainText answers through a callback later; qWaitFor runs the event loop until it has.
        // An empty string is returned if no answer comes in time.
        std::optional<QString> text;
        selected()->page()->toPlainText([&text](const QString &shown) { text = shown; });
        return QTest::qWaitFor([&] { return text.has_value(); }) ? *text : QString();
    }
    QString address(const QString &path) const { return server.url(path).toString(); }
    // Opens the path in the selected tab and reports whether the tab reached that address.
    bool open(const QString &path)
    {
        control->OpenURL(address(path));
        return WebWait::forLocation(selected(), address(path));
    }
    // Opens the path in a new tab; selected() is then the new tab, whose address is checked.
    bool openTab(const QString &path)
    {
        control->NewWindow(address(path), false);
        return WebWait::forLocation(selected(), address(path));
    }
    void pressFace(int slot) { TabFaces::click(control.get(), slot); }
    FindBar *findBar() const
    {
        // Each tab's find bar lives in its own container, named "WBCnt" plus the tab index, such
        // as "WBCnt1" for tab 1. The result is null when that container has no find bar yet.
        return control->findChild<QWidget *>(QStringLiteral("WBCnt%1").arg(control->CurTab()))
            ->findChild<FindBar *>();
    }
    QString findStatus() const
    {
        return findBar()->findChild<QLabel *>(QStringLiteral("findStatus"))->text();
    }
    // Prints the page at `path` into the PDF file `pdf` through the print dialog.
    bool printToFile(const QString &path, const QString &pdf)
    {
        // Returns false at the first step that fails, so the caller's QVERIFY shows the failure.
        // It returns true once the dialog is accepted, before anything is written.
        if (!open(path))
            return false;
        control->PrintPage();
        auto *dialog = waitForTopLevel<QPrintDialog>();
        if (!dialog || dialog->windowTitle() != QStringLiteral("打印"))
            return false;
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        if (!printers || !fileName)
            return false;
        printers->setCurrentIndex(printers->count() - 1); // print to a file
        fileName->setText(pdf);
        dialog->accept();
        return true;
    }
    static bool isCompletePdf(const QString &pdf)
    {
        QFile file(pdf);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray content = file.readAll();
        // A file being written may lack the ending: "%PDF-" at the start and "%%EOF" at the end,
        // after trailing whitespace is trimmed, mark a finished PDF.
        return content.startsWith("%PDF-") && content.trimmed().endsWith("%%EOF");
    }

private Q_SLOTS:
    void initTestCase()
    {
        server.servePage(QStringLiteral("/home"), QStringLiteral("首页"),
                         QStringLiteral("<p>home</p>"));
        server.servePage(QStringLiteral("/a"), QStringLiteral("A"),
                         QStringLiteral("<p>page A</p>"));
        server.servePage(QStringLiteral("/b"), QStringLiteral("B"),
                         QStringLiteral("<p>page B</p>"));
        // Served as the given bytes, so the document has the exact byte size the properties test
        // expects.
        server.serve(QStringLiteral("/words"), WordsPage);
        server.servePage(QStringLiteral("/tall"), QStringLiteral("长页"),
                         QStringLiteral("<div style=\"height:4000px\">top</div><p>bottom</p>"));
        // Styled, so that the engine shows the document itself, not a tree view of it.
        server.serve(QStringLiteral("/data.xml"),
                     "<?xml version=\"1.0\"?>"
                     "<?xml-stylesheet type=\"text/css\" href=\"data:text/css,item{color:red}\"?>"
                     "<list><item>one</item></list>",
                     "application/xml");
        server.serve(QStringLiteral("/picture.svg"),
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">"
                     "<circle cx=\"20\" cy=\"20\" r=\"10\"/></svg>",
                     "image/svg+xml");
        // Once loaded, the page's own script keeps it from ever answering another.
        server.servePage(QStringLiteral("/stuck"), QStringLiteral("卡住"),
                         QStringLiteral("<p>stuck</p><script>onload = () => "
                                        "setTimeout(() => { for (;;) {} }, 100);</script>"));
        // Listens on a free port chosen by the system; homeAndStop reads it back with serverPort.
        QVERIFY(silent.listen(QHostAddress::LocalHost));
    }

    void init()
    {
        control = std::make_unique<WBControl>(
            std::make_unique<WebEngineBrowserFactory>(server.url(QStringLiteral("/home"))));
        auto launcher = std::make_unique<RecordingLauncher>();
        editor = launcher.get();
        control->setTextEditorLauncher(std::move(launcher));
        control->setGeometryTwips(0, 0, 12000, 9000);
        control->show();
        // Waits until the window is active, not just shown, because the tests give focus to the
        // page and send it keys.
        QVERIFY(QTest::qWaitForWindowActive(control.get()));
        QVERIFY(WebWait::forLocation(selected(), address(QStringLiteral("/home"))));
    }

    void cleanup()
    {
        // Dialogs, message boxes and windows a failed test left open are closed, so none of them
        // is found by the next test's waitForTopLevel.
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            if (window != control.get() && window->isVisible())
                window->close();
        }
        control.reset();
    }

    void selectAllAndCopyReachTheClipboard()
    {
        QVERIFY(open(QStringLiteral("/words")));
        // Cleared first, so the later check can only pass on text that Copy put there.
        QGuiApplication::clipboard()->clear();
        control->SelectAll();
        // The selection is made in the engine later, so it is polled.
        QTRY_VERIFY(evaluate(QStringLiteral("window.getSelection().toString()"))
                        .toString()
                        .contains(Words));
        control->Copy();
        QTRY_VERIFY(QGuiApplication::clipboard()->text().contains(Words));
    }

    void pasteAndCutInAField()
    {
        QVERIFY(open(QStringLiteral("/words")));
        // Focus is given to the control first, so the page's field takes keyboard focus when the
        // script focuses it.
        control->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("粘贴的文字"));
        evaluate(QStringLiteral("document.getElementById('box').focus()"));
        control->paste();
        QTRY_COMPARE(evaluate(QStringLiteral("document.getElementById('box').value")).toString(),
                     QStringLiteral("粘贴的文字"));

        // The field is given a value and then selected, so Cut has something to take and should
        // leave the field empty.
        evaluate(QStringLiteral("document.getElementById('box').value = '剪下我';"
                                "document.getElementById('box').select()"));
        control->Cut();
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("剪下我"));
        QTRY_COMPARE(evaluate(QStringLiteral("document.getElementById('box').value")).toString(),
                     QString());
    }

    void findOnThePage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QString>("status");
        QTest::newRow("present") << QStringLiteral("apple") << false
                                 << QStringLiteral("第 1 处，共 2 处");
        QTest::newRow("present, matching case")
            << QStringLiteral("Apple") << true << QStringLiteral("第 1 处，共 1 处");
        QTest::newRow("absent") << QStringLiteral("cherry") << false
                                << QStringLiteral("找不到“cherry”");
        QTest::newRow("absent in this case")
            << QStringLiteral("APPLE") << true << QStringLiteral("找不到“APPLE”");
    }

    void findOnThePage()
    {
        QFETCH(QString, text);
        QFETCH(bool, matchCase);
        QFETCH(QString, status);
        QVERIFY(open(QStringLiteral("/words")));
        control->Find();
        QVERIFY(findBar()->isVisible());
        if (matchCase)
            findBar()
                ->findChild<QWidget *>(QStringLiteral("matchCase"))
                ->setProperty("checked", true);
        // Typed key by key, as a user would, so the search runs on the text as it is typed.
        QTest::keyClicks(findBar()->findChild<QLineEdit *>(QStringLiteral("findText")), text);
        QTRY_COMPARE(findStatus(), status);
    }

    void findStepsThroughTheMatches()
    {
        QVERIFY(open(QStringLiteral("/words")));
        control->Find();
        auto *text = findBar()->findChild<QLineEdit *>(QStringLiteral("findText"));
        QTest::keyClicks(text, QStringLiteral("apple"));
        QTRY_COMPARE(findStatus(), QStringLiteral("第 1 处，共 2 处"));
        // Return moves to the next match and Shift+Return back: 1 of 2, then 2 of 2, then 1 of 2
        // again.
        QTest::keyClick(text, Qt::Key_Return);
        QTRY_COMPARE(findStatus(), QStringLiteral("第 2 处，共 2 处"));
        QTest::keyClick(text, Qt::Key_Return, Qt::ShiftModifier);
        QTRY_COMPARE(findStatus(), QStringLiteral("第 1 处，共 2 处"));
    }

    void ctrlFOnThePageOpensTheFindBar()
    {
        QVERIFY(open(QStringLiteral("/words")));
        control->setFocus();
        // Focus must be inside the tab's view, so Ctrl+F arrives as a key pressed on the page.
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused && selected()->widget()->isAncestorOf(focused));
        QTest::keyClick(focused, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(findBar() && findBar()->isVisible());
        auto *text = findBar()->findChild<QLineEdit *>(QStringLiteral("findText"));
        QVERIFY(text->hasFocus());
        // Esc hides the bar and gives focus back to the page's view.
        QTest::keyClick(text, Qt::Key_Escape);
        QVERIFY(!findBar()->isVisible());
        QVERIFY(selected()->widget()->isAncestorOf(QApplication::focusWidget()));
    }

    void historySteps()
    {
        QSignalSpy navigations(control.get(), &WBControl::BeforeNavigate2);
        QVERIFY(openTab(QStringLiteral("/a")));
        // A new tab has nowhere to go back or forward to.
        control->Goback();
        control->Goforward();
        QVERIFY(open(QStringLiteral("/b")));
        QCOMPARE(navigations.size(), 2);

        control->Goback();
        QVERIFY(WebWait::forLocation(selected(), address(QStringLiteral("/a"))));
        control->Goforward();
        QVERIFY(WebWait::forLocation(selected(), address(QStringLiteral("/b"))));
        control->Goforward(); // already the newest page
        control->RefreshPage();
        QVERIFY(WebWait::forLoad(selected()));
        QCOMPARE(selected()->LocationURL(), address(QStringLiteral("/b")));
        // /b is used by no other test. It was asked for on opening, on going forward again and on
        // refresh: 3 in all. Goforward on the newest page asks for nothing.
        QCOMPARE(server.requests().count(QStringLiteral("/b")), 3);
    }

    void homeAndStop()
    {
        QVERIFY(open(QStringLiteral("/a")));
        control->GoHome();
        QVERIFY(WebWait::forLocation(selected(), address(QStringLiteral("/home"))));

        // The silent server never answers, so the page stays busy until it is stopped.
        control->OpenURL(QStringLiteral("http://127.0.0.1:%1/never").arg(silent.serverPort()));
        QTRY_VERIFY(selected()->Busy());
        control->GetFile(); // nothing while the page loads
        control->StopLink();
        QTRY_VERIFY(!selected()->Busy());
        control->GetFile();
        // Exactly one file, so GetFile while the page was loading opened nothing.
        QTRY_COMPARE(editor->opened.size(), 1);
    }

    void viewSourceDeliversTheBodyMarkup()
    {
        QVERIFY(open(QStringLiteral("/words")));
        // View source delivers the live body's outerHTML, not the bytes the server sent, so the
        // expected text is taken from the page.
        const QString body = evaluate(QStringLiteral("document.body.outerHTML")).toString();
        QVERIFY(body.contains(Words));
        control->GetFile();
        QTRY_COMPARE(editor->opened.size(), 1);
        QCOMPARE(QString::fromUtf8(editor->opened.first().content), body);
        // Octal modes: the file and its folder are for the owner only.
        QCOMPARE(editor->opened.first().fileMode, 0600u);
        QCOMPARE(editor->opened.first().folderMode, 0700u);
    }

    void viewSourceOfAPageWithoutBodyIsToldToTheUser_data()
    {
        QTest::addColumn<QString>("path");
        // XML and SVG documents have no body element, and the stuck page cannot answer a script;
        // each row must give the message box, not an editor.
        QTest::newRow("XML document") << QStringLiteral("/data.xml");
        QTest::newRow("SVG document") << QStringLiteral("/picture.svg");
        QTest::newRow("no answer") << QStringLiteral("/stuck");
    }

    void viewSourceOfAPageWithoutBodyIsToldToTheUser()
    {
        QFETCH(QString, path);
        QVERIFY(open(path));
        control->GetFile();
        // The default timeout is given because the stuck page has no answer, so the message box
        // comes only after waiting for one.
        auto *box = waitForTopLevel<QMessageBox>(WebWait::DefaultTimeout);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("源文件"));
        QVERIFY(box->text().startsWith(QStringLiteral("无法显示此网页的源文件。")));
        QVERIFY(editor->opened.isEmpty());
        // A timeout of 0 checks only the windows open now.
        QVERIFY(!waitForTopLevel<MarkupWindow>(0));
        box->close();
    }

    void commandsActOnTheTabSelectedLast()
    {
        QVERIFY(open(QStringLiteral("/a")));
        QVERIFY(openTab(QStringLiteral("/words")));
        // Clicking tab 0's face selects it, even though tab 1 was opened last; GetFile, SelectAll
        // and Copy must then act on tab 0.
        pressFace(0);
        QCOMPARE(control->CurTab(), 0);
        control->GetFile();
        QTRY_COMPARE(editor->opened.size(), 1);
        QVERIFY(editor->opened.first().content.contains("page A"));
        control->SelectAll();
        control->Copy();
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("page A"));

        pressFace(1);
        control->SelectAll();
        control->Copy();
        QTRY_VERIFY(QGuiApplication::clipboard()->text().contains(Words));
    }

    void saveWritesAPageThatReloads_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("name");
        // Each filter must match an entry in the save dialog exactly; the name's extension fits
        // its type.
        QTest::newRow("single file")
            << QStringLiteral("Web 档案，单个文件 (*.mht *.mhtml)") << QStringLiteral("页.mht");
        QTest::newRow("complete") << QStringLiteral("网页，全部 (*.htm *.html)")
                                  << QStringLiteral("页.htm");
        QTest::newRow("HTML only")
            << QStringLiteral("网页，仅 HTML (*.htm *.html)") << QStringLiteral("页.html");
    }

    void saveWritesAPageThatReloads()
    {
        QFETCH(QString, filter);
        QFETCH(QString, name);
        QVERIFY(open(QStringLiteral("/words")));
        // Taken without script, because the saved web archive runs none, so both texts are read
        // the same way.
        const QString text = pageText();
        QVERIFY(text.contains(Words));
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        // A QPointer, so a request that has been deleted reads as null instead of dangling.
        QPointer<QWebEngineDownloadRequest> saving;
        // The connection ends when watch is destroyed at the end of the test, so the lambda cannot
        // write to the local variable after it is gone.
        const QObject watch;
        connect(selected()->page()->profile(), &QWebEngineProfile::downloadRequested, &watch,
                [&saving](QWebEngineDownloadRequest *request) { saving = request; });
        control->SaveFile();
        QVERIFY(chooseInFileDialog(path, filter));
        QTRY_VERIFY_WITH_TIMEOUT(saving && saving->isFinished(), 20000);
        QCOMPARE(saving->state(), QWebEngineDownloadRequest::DownloadCompleted);

        control->NewWindow(QUrl::fromLocalFile(path).toString(), false);
        QVERIFY(WebWait::forLoad(selected()));
        QTRY_COMPARE(selected()->LocationName(), QStringLiteral("文字"));
        QCOMPARE(pageText(), text);
        // No message box means neither saving nor reopening reported an error.
        QVERIFY(!waitForTopLevel<QMessageBox>(0));
    }

    void cancellingTheSaveSavesNothing()
    {
        QVERIFY(open(QStringLiteral("/words")));
        // Every download the profile is asked for is recorded, so a request from the cancelled
        // dialog would show up here.
        QList<QPointer<QWebEngineDownloadRequest>> saves;
        const QObject watch;
        connect(selected()->page()->profile(), &QWebEngineProfile::downloadRequested, &watch,
                [&saves](QWebEngineDownloadRequest *request) { saves.append(request); });
        QTemporaryDir folder;
        control->SaveFile();
        auto *dialog = waitForTopLevel<QFileDialog>();
        QVERIFY(dialog);
        dialog->selectFile(folder.filePath(QStringLiteral("取消.mht")));
        // A file is chosen and the dialog then cancelled, so a save that ignored the cancel would
        // have a name to write to.
        dialog->reject();

        // A save that does happen, into the same folder, takes as long as the cancelled
        // one would have: once it is done, the cancelled one would be there too.
        control->SaveFile();
        QVERIFY(chooseInFileDialog(folder.filePath(QStringLiteral("保存.mht"))));
        // True once a finished request for the second save's name exists.
        const auto saved = [&saves] {
            for (const QPointer<QWebEngineDownloadRequest> &save : std::as_const(saves)) {
                if (save && save->isFinished() &&
                    save->downloadFileName() == QStringLiteral("保存.mht"))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(saved(), 20000);
        // One request and one file: the cancelled dialog started no save.
        QCOMPARE(saves.size(), 1);
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("保存.mht")});
    }

    void aFailedSaveIsToldToTheUser()
    {
        QVERIFY(open(QStringLiteral("/words")));
        QTemporaryDir folder;
        // The folder "missing" does not exist, so the save cannot be written.
        const QString path = folder.filePath(QStringLiteral("missing/页.mht"));
        control->SaveFile();
        QVERIFY(chooseInFileDialog(path));
        auto *box = waitForTopLevel<QMessageBox>();
        QVERIFY(box);
        QVERIFY(box->text().contains(QStringLiteral("无法将网页保存到")));
        QVERIFY(box->text().contains(path));
        box->close();
    }

    void printingToAPdfFile()
    {
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
        QVERIFY(printToFile(QStringLiteral("/words"), pdf));
        // Polled until the file is finished, since printing goes on after the dialog is accepted.
        QTRY_VERIFY_WITH_TIMEOUT(isCompletePdf(pdf), 20000);
    }

    // The engine paints the pages on a thread of its own; the tab's view going away
    // meanwhile must neither crash nor cut the print short.
    void closingWhilePagesArePaintedFinishesThePrint()
    {
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
        QVERIFY(printToFile(QStringLiteral("/tall"), pdf));
        // The file is begun when the first page is painted.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pdf).size() > 0, 20000);
        // isCompletePdf is checked without waiting, so destroying the control must leave the PDF
        // already finished.
        control.reset();
        QVERIFY(isCompletePdf(pdf));
    }

    void aPageAskingToBePrintedGetsThePrintDialog()
    {
        QVERIFY(open(QStringLiteral("/words")));
        // Counts the view's print requests from the page's window.print().
        QSignalSpy requests(static_cast<QWebEngineView *>(selected()->widget()),
                            &QWebEngineView::printRequested);
        evaluate(QStringLiteral("window.print()"));
        auto *dialog = waitForTopLevel<QPrintDialog>();
        QVERIFY(dialog);
        QCOMPARE(requests.count(), 1);
        // Asking again while the dialog is open opens no second one.
        evaluate(QStringLiteral("window.print()"));
        // The second request may already have arrived; if not, wait() waits for the next signal.
        QVERIFY(requests.count() == 2 || requests.wait());
        // The print command is tried too while the dialog is open; it must not open a second
        // dialog either.
        control->PrintPage();
        int dialogs = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            dialogs += qobject_cast<QPrintDialog *>(window) && window->isVisible();
        QCOMPARE(dialogs, 1);
        dialog->reject();
    }

    void previewShowsThePages()
    {
        QVERIFY(open(QStringLiteral("/tall")));
        control->LookPrint();
        auto *dialog = waitForTopLevel<QPrintPreviewDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("打印预览"));
        auto *preview = dialog->findChild<QPrintPreviewWidget *>();
        // Only pages the engine had drawn when the preview asked count: a tall page
        // fills several.
        QTRY_VERIFY_WITH_TIMEOUT(preview->pageCount() > 1, 20000);
        dialog->close();
    }

    void printDialogsAreModalToTheirTabOnly_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::newRow("print dialog") << false;
        QTest::newRow("print preview") << true;
    }

    // The print dialog and the preview hold up their tab's page only: the window around
    // it (its close box, its other tabs) keeps working, and a tab closed meanwhile takes
    // its dialog along and leaves its slot as usable as any other.
    void printDialogsAreModalToTheirTabOnly()
    {
        QFETCH(bool, preview);
        QVERIFY(openTab(QStringLiteral("/tall")));
        const qint16 tab = control->CurTab();
        auto *view = static_cast<QWebEngineView *>(selected()->widget());
        QPointer<QDialog> dialog;
        if (preview) {
            control->LookPrint();
            dialog = waitForTopLevel<QPrintPreviewDialog>();
        } else {
            control->PrintPage();
            dialog = waitForTopLevel<QPrintDialog>();
        }
        QVERIFY(dialog);
        // No application-modal widget is active, so the dialog blocks nothing outside its tab.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(dialog->isEnabled());
        // The dialog is usable while the tab's view is disabled.
        QVERIFY(!view->isEnabled());

        // Closing the tab must destroy its dialog and enable its view again.
        control->CloseTab(tab);
        QTRY_VERIFY(dialog.isNull());
        QVERIFY(view->isEnabled());
    }

    void propertiesDescribeThePage()
    {
        QVERIFY(open(QStringLiteral("/words")));
        control->Getattribute();
        auto *dialog = waitForTopLevel<PagePropertiesDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("属性"));
        // Reads the text of the label with the given object name in the dialog.
        const auto field = [dialog](const char *name) {
            return dialog->findChild<QLabel *>(QLatin1String(name))->text();
        };
        QCOMPARE(field("title"), QStringLiteral("文字"));
        QCOMPARE(field("address"), address(QStringLiteral("/words")));
        QCOMPARE(field("protocol"), QStringLiteral("超文本传输协议 (HTTP)"));
        QVERIFY(field("type").contains(QStringLiteral("text/html")));
        QCOMPARE(field("encoding"), QStringLiteral("UTF-8"));
        // The loopback server is reached over plain HTTP, so the connection is not encrypted.
        QCOMPARE(field("secure"), QStringLiteral("否，连接未加密"));
        // The size is WordsPage's byte count in UTF-8, where each Chinese character of the title
        // takes three bytes, not its character count.
        QCOMPARE(field("size"), QStringLiteral("%1 字节").arg(WordsPage.size()));
        QCOMPARE(field("modified"), QStringLiteral("未知"));
        // The load time must contain today's date, in the format given here.
        QVERIFY(field("loaded").contains(
            QDate::currentDate().toString(QStringLiteral("yyyy年M月d日"))));
    }
};

QUILLET_TEST_MAIN(PageCommandsEngineTest)
#include "tst_pagecommands_engine.moc"
