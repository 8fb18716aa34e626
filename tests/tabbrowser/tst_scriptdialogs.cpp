// Script dialogs and closing tabs that ask their page first, on the real engine with
// hostile pages served from loopback. A page waits inside its dialog in a nested event
// loop, so what the user does to a dialog is done from inside that wait, as soon as the
// dialog is on screen.
#include "loopbackserver.h"
#include "scriptdialog.h"
#include "tabfaces.h"
#include "testmain.h"
#include "wbcontrol.h"
#include "webenginebrowser.h"
#include "webwait.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <functional>

namespace {

// Drives the tab control's script dialogs (alert, confirm, prompt and the question before leaving)
// and tab closing against a real web engine, with test pages built by page() and served from the
// loopback server. Each test arms onDialog, whose polling timer runs inside the nested loop a page
// waits in, finds the first visible ScriptDialog over any slot, records it into a Seen and then
// clicks, types, switches tabs, closes or destroys the control. Results come back to the test
// through document.title, which the page's script sets once its dialog call returns. init builds a
// fresh WBControl on /home for every test, and cleanup drops the pending polls before the control.
QString page(const QString &title, const QString &script, const QString &body = QString())
{
    // QString::arg with several arguments substitutes them in one pass, so a % sign inside the
    // script or body is never taken as a further placeholder. The %1 title is what pageTitle reads
    // until the script replaces it.
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                          "<script>%2</script></head><body style=\"height:2000px\">%3"
                          "</body></html>")
        .arg(title, script, body);
}

// A question before the page is left; the page can be clicked to count as used.
const QString LeaveHandler =
    QStringLiteral("onbeforeunload = e => { e.preventDefault(); e.returnValue = ''; };");

// What a dialog showed.
struct Seen
{
    // Stays -1 while no dialog has been seen: busyPageClosesAnyway checks that it is still -1, and
    // closingAsksThePageFirst waits for it to become 2.
    int slot = -1;
    QString title;
    QString message;
    // Texts of the OK and Cancel labels, in that order and only for those present, so an alert
    // yields one entry.
    QStringList buttons;
    bool offersSilence = false;
    // Content of the prompt's text box when the dialog was first seen, before act types into it;
    // it stays null for the other kinds.
    QString text;
};

} // namespace

// Uses the real engine: each test opens tabs by URL, then answers a page's dialog from inside its
// wait and checks the page's title, the dialog's look and the control's slot lists.
class ScriptDialogsTest : public QObject
{
    Q_OBJECT

private:
    // Outlives every test; its pages are registered once in initTestCase.
    LoopbackServer server;
    // Rebuilt in init for every test; the destroy rows reset it from inside a dialog's wait, so
    // code that runs later checks it before use.
    std::unique_ptr<WBControl> control;
    // The waits for dialogs of the current test: none outlives it.
    std::unique_ptr<QObject> waits;

    WebEngineBrowser *browser(int slot) const
    {
        // The static_cast relies on every browser coming from the WebEngineBrowserFactory given in
        // init.
        return static_cast<WebEngineBrowser *>(control->browser(static_cast<qint16>(slot)));
    }
    QString address(const QString &path) const { return server.url(path).toString(); }
    QString origin() const
    {
        // Removing the path also drops the trailing slash, leaving scheme, host and port, which is
        // what the dialog title is compared with.
        return server.url(QStringLiteral("/")).adjusted(QUrl::RemovePath).toString();
    }
    // Relies on the new tab becoming the current one; returns false if its location does not
    // arrive within WebWait's timeout.
    bool openTab(const QString &path)
    {
        control->NewWindow(address(path), false);
        return WebWait::forLocation(browser(control->CurTab()), address(path));
    }
    QString pageTitle(int slot) const { return browser(slot)->page()->title(); }
    QWidget *element(const char *role, int slot) const
    {
        // Parts are found by role plus slot number, for example "Tcbt" and 2 give "Tcbt2".
        return control->findChild<QWidget *>(QLatin1String(role) + QString::number(slot));
    }
    // The dialog on screen over `slot`'s page, if any.
    ScriptDialog *shownDialog(int slot) const
    {
        // Only dialogs under the slot's WBCnt container count, and hidden ones are skipped, so a
        // dialog held for a background tab is not returned.
        const auto dialogs = element("WBCnt", slot)->findChildren<ScriptDialog *>();
        for (ScriptDialog *dialog : dialogs) {
            if (dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }
    static Seen look(int slot, const ScriptDialog *dialog)
    {
        Seen seen;
        seen.slot = slot;
        // The title and message labels are dereferenced without a check, so every dialog looked at
        // must have both.
        seen.title = dialog->findChild<QLabel *>(QStringLiteral("dialogTitle"))->text();
        seen.message = dialog->findChild<QLabel *>(QStringLiteral("dialogMessage"))->text();
        for (const char *name : {"dialogOk", "dialogCancel"}) {
            if (auto *button = dialog->findChild<QLabel *>(QLatin1String(name)))
                seen.buttons.append(button->text());
        }
        auto *silence = dialog->findChild<QCheckBox *>(QStringLiteral("dialogSilence"));
        // The label text must match as well, so a visible checkbox with other wording does not
        // count as the offer.
        seen.offersSilence = silence && silence->isVisible() &&
                             silence->text() == QStringLiteral("禁止此网页再显示对话框");
        if (auto *text = dialog->findChild<QLineEdit *>(QStringLiteral("dialogText")))
            seen.text = text->text();
        return seen;
    }
    static void click(QWidget *widget)
    {
        // The pointer is moved there first, so the click arrives the way a user's would.
        const QPoint middle = widget->rect().center();
        QTest::mouseMove(widget, middle);
        QTest::mouseClick(widget, Qt::LeftButton, {}, middle);
    }
    static void clickButton(ScriptDialog *dialog, const char *name)
    {
        click(dialog->findChild<QWidget *>(QLatin1String(name)));
    }
    // Runs `act` on the next dialog to appear over any page, from inside the page's wait,
    // after noting what it shows in `seen`.
    void onDialog(Seen *seen, std::function<void(ScriptDialog *)> act)
    {
        // Parented to waits, so a poll that never finds a dialog is deleted in cleanup and none
        // outlives its test.
        auto *poll = new QTimer(waits.get());
        // The timer keeps firing inside the nested loop the page's dialog call runs, so act runs
        // while the page is still waiting for its answer.
        poll->setInterval(10);
        connect(poll, &QTimer::timeout, this, [this, poll, seen, act = std::move(act)] {
            // Scans from slot 0 up to the first slot without a browser; the check on control stops
            // a poll from touching a control that act has already destroyed.
            for (qint16 slot = 0; control && control->browser(slot); ++slot) {
                if (ScriptDialog *dialog = shownDialog(slot)) {
                    // Stopped before act, because act may spin further loops or arm a new
                    // onDialog, and this poll must not fire again for the same dialog; deleteLater
                    // is used since the timer is still inside its own timeout.
                    poll->stop();
                    poll->deleteLater();
                    // Looked at before act, because act usually answers the dialog and closes it.
                    if (seen)
                        *seen = look(slot, dialog);
                    act(dialog);
                    return;
                }
            }
        });
        poll->start();
    }
    void clickThePage(int slot)
    {
        QWidget *view = browser(slot)->widget();
        // The click goes to the focus proxy when the view has one, as that widget takes the view's
        // input.
        QWidget *input = view->focusProxy() ? view->focusProxy() : view;
        QTest::mouseMove(input, QPoint(200, 200));
        QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(200, 200));
    }
    // A click on the page, which lets it ask before it is left. A page just loaded may
    // not take input yet: the click is made until it counts.
    void useThePage(int slot)
    {
        // Each try clicks and then asks the page, waiting up to 2000 ms, whether it has seen user
        // activation; tries repeat until it has or the default timeout runs out.
        QVERIFY(QTest::qWaitFor(
            [this, slot] {
                clickThePage(slot);
                return WebWait::evaluate(browser(slot)->page(),
                                         QStringLiteral("navigator.userActivation.hasBeenActive"),
                                         2000)
                    .toBool();
            },
            WebWait::DefaultTimeout));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Start page of every new control, so slot 0 opens on it in init.
        server.servePage(QStringLiteral("/home"), QStringLiteral("首页"));
        // The escaped \\n reaches the script as \n, so the alert has two lines; the title changes
        // only once alert has returned.
        server.serve(QStringLiteral("/alert"),
                     page(QStringLiteral("提醒"), QStringLiteral("onload = () => { alert('第一行\\n"
                                                                 "第二行'); document.title = "
                                                                 "'answer:done'; };"))
                         .toUtf8());
        // The title becomes 'answer:true' or 'answer:false', depending on the button.
        server.serve(QStringLiteral("/confirm"),
                     page(QStringLiteral("确认"),
                          QStringLiteral("onload = () => { document.title = 'answer:' + "
                                         "confirm('继续吗？'); };"))
                         .toUtf8());
        // A cancelled prompt returns null, which the concatenation turns into 'answer:null'.
        server.serve(QStringLiteral("/prompt"),
                     page(QStringLiteral("输入"),
                          QStringLiteral("onload = () => { document.title = 'answer:' + "
                                         "prompt('你的名字？', '默认名字'); };"))
                         .toUtf8());
        // Three confirms in a row; the title joins their answers, e.g. OK, then OK with silence
        // ticked, then the silenced third returning false gives "true,true,false".
        server.serve(QStringLiteral("/three"),
                     page(QStringLiteral("三个"),
                          QStringLiteral("onload = () => { const answers = [confirm('一'), "
                                         "confirm('二'), confirm('三')]; document.title = "
                                         "answers.join(','); };"))
                         .toUtf8());
        // No script at all: used to open tabs and as a harmless navigation target.
        server.serve(QStringLiteral("/quiet"), page(QStringLiteral("安静"), QString()).toUtf8());
        // The button covers 10 to 110 across and 10 to 50 down, so the test's click at (50, 30)
        // lands on it and calls window.close().
        server.serve(QStringLiteral("/leave"),
                     page(QStringLiteral("未保存"), LeaveHandler,
                          QStringLiteral("<button id=\"close\" onclick=\"window.close()\" "
                                         "style=\"position:absolute;left:10px;top:10px;"
                                         "width:100px;height:40px\">关闭</button>"))
                         .toUtf8());
        // Busy in a script of its own for 15 s, with a question it never gets to ask.
        server.serve(QStringLiteral("/busy"),
                     page(QStringLiteral("忙"),
                          LeaveHandler + QStringLiteral("function busy() { const end = Date.now() "
                                                        "+ 15000; while (Date.now() < end) {} }"))
                         .toUtf8());
        // Two hundred alerts, so the page is still inside its alert loop when the tab or the
        // control goes.
        server.serve(QStringLiteral("/alerts"),
                     page(QStringLiteral("很多提醒"),
                          QStringLiteral("onload = () => { for (let i = 0; i < 200; ++i) "
                                         "alert('第 ' + i + ' 个'); document.title = "
                                         "'answer:done'; };"))
                         .toUtf8());
    }

    void init()
    {
        // A warning matching this text fails the test, including one raised during cleanup.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("still not deleted")));
        // Created before the control, so every poll armed in the test has a parent that cleanup
        // can drop.
        waits = std::make_unique<QObject>();
        control = std::make_unique<WBControl>(
            std::make_unique<WebEngineBrowserFactory>(server.url(QStringLiteral("/home"))));
        control->setGeometryTwips(0, 0, 12000, 9000);
        control->show();
        // Waits for activation so that later mouse clicks and key presses reach the control.
        QVERIFY(QTest::qWaitForWindowActive(control.get()));
        QVERIFY(WebWait::forLocation(browser(0), address(QStringLiteral("/home"))));
    }

    void cleanup()
    {
        // Polls go first, so none fires against a control being destroyed.
        waits.reset();
        control.reset();
    }

    void dialogShowsThePageAndItsAnswerReachesThePage_data()
    {
        // path is the page to load; message, buttons and text are what the dialog should show;
        // typed is text to enter (empty keeps the default); answer names the button to click;
        // result is the title expected afterwards.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("result");
        const QStringList okCancel{QStringLiteral("确定"), QStringLiteral("取消")};
        QTest::newRow("alert") << QStringLiteral("/alert") << QStringLiteral("第一行\n第二行")
                               << QStringList{QStringLiteral("确定")} << QString() << QString()
                               << QByteArray("dialogOk") << QStringLiteral("answer:done");
        QTest::newRow("confirm, OK")
            << QStringLiteral("/confirm") << QStringLiteral("继续吗？") << okCancel << QString()
            << QString() << QByteArray("dialogOk") << QStringLiteral("answer:true");
        QTest::newRow("confirm, Cancel")
            << QStringLiteral("/confirm") << QStringLiteral("继续吗？") << okCancel << QString()
            << QString() << QByteArray("dialogCancel") << QStringLiteral("answer:false");
        QTest::newRow("prompt, the default")
            << QStringLiteral("/prompt") << QStringLiteral("你的名字？") << okCancel
            << QStringLiteral("默认名字") << QString() << QByteArray("dialogOk")
            << QStringLiteral("answer:默认名字");
        QTest::newRow("prompt, typed")
            << QStringLiteral("/prompt") << QStringLiteral("你的名字？") << okCancel
            << QStringLiteral("默认名字") << QStringLiteral("张三") << QByteArray("dialogOk")
            << QStringLiteral("answer:张三");
        // Cancelling discards the typed text: the prompt still returns null.
        QTest::newRow("prompt, Cancel")
            << QStringLiteral("/prompt") << QStringLiteral("你的名字？") << okCancel
            << QStringLiteral("默认名字") << QStringLiteral("张三") << QByteArray("dialogCancel")
            << QStringLiteral("answer:null");
    }

    void dialogShowsThePageAndItsAnswerReachesThePage()
    {
        QFETCH(QString, path);
        QFETCH(QString, message);
        QFETCH(QStringList, buttons);
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(QByteArray, answer);
        QFETCH(QString, result);
        // Opens slot 1 as the current tab, so the dialog's page is the selected one.
        QVERIFY(openTab(QStringLiteral("/quiet")));
        Seen seen;
        // With typed text, the default is selected first so the typed text replaces it instead of
        // being appended.
        onDialog(&seen, [typed, answer](ScriptDialog *dialog) {
            if (!typed.isEmpty()) {
                auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("dialogText"));
                field->selectAll();
                // Typed as an input method hands over Chinese text: one key with all of it.
                QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
                // A Key_unknown press carrying the whole string hands over text the way an input
                // method does, without one key per character.
                QApplication::sendEvent(field, &key);
            }
            clickButton(dialog, answer.constData());
        });
        // Loads into the current tab, slot 1, whose page then raises the dialog from onload.
        control->OpenURL(address(path));
        // The title proves the answer reached the page's script, not just that the dialog closed.
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(1), result, 20000);
        QCOMPARE(seen.slot, 1);
        QCOMPARE(seen.title, QStringLiteral("%1 上的网页显示：").arg(origin()));
        QCOMPARE(seen.message, message);
        QCOMPARE(seen.buttons, buttons);
        QCOMPARE(seen.text, text);
        // A page's first dialog never offers silence.
        QVERIFY(!seen.offersSilence);
        QVERIFY(!shownDialog(1));
    }

    // Enter answers OK and Esc Cancel, the prompt's text box taking the keys.
    void keysAnswer_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("result");
        QTest::newRow("confirm, Enter")
            << QStringLiteral("/confirm") << int(Qt::Key_Return) << QStringLiteral("answer:true");
        QTest::newRow("confirm, Esc")
            << QStringLiteral("/confirm") << int(Qt::Key_Escape) << QStringLiteral("answer:false");
        QTest::newRow("prompt, Enter") << QStringLiteral("/prompt") << int(Qt::Key_Return)
                                       << QStringLiteral("answer:默认名字");
        QTest::newRow("prompt, Esc")
            << QStringLiteral("/prompt") << int(Qt::Key_Escape) << QStringLiteral("answer:null");
    }

    void keysAnswer()
    {
        QFETCH(QString, path);
        QFETCH(int, key);
        QFETCH(QString, result);
        // The key goes to whichever widget has focus, which for a prompt is its text box.
        onDialog(nullptr, [key](ScriptDialog *) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        });
        control->OpenURL(address(path));
        // No tab is opened here, so the page loads in slot 0.
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(0), result, 20000);
    }

    // While a dialog waits, the other tabs take clicks and their pages load: the dialog
    // goes, dismissed, as its tab is left.
    void otherTabsWorkWhileADialogWaits()
    {
        QVERIFY(openTab(QStringLiteral("/quiet")));
        bool leftTheTab = false;
        // Switching tabs from inside the wait dismisses the confirm, which the page sees as false.
        onDialog(nullptr, [this, &leftTheTab](ScriptDialog *) {
            TabFaces::click(control.get(), 0);
            leftTheTab = control->CurTab() == 0;
        });
        control->OpenURL(address(QStringLiteral("/confirm")));
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(1), QStringLiteral("answer:false"), 20000);
        QVERIFY(leftTheTab);
        QVERIFY(!shownDialog(1));
        // The current tab is now slot 0, so this load shows the other tab working after the dialog
        // went.
        control->OpenURL(address(QStringLiteral("/quiet")));
        QVERIFY(WebWait::forLocation(browser(0), address(QStringLiteral("/quiet"))));
        // Back on the tab, no dialog waits any more.
        TabFaces::click(control.get(), 1);
        QVERIFY(!shownDialog(1));
    }

    // A hidden tab keeps no page waiting: its alert returns at once and shows when the
    // tab is selected, its confirm and prompt are dismissed.
    void hiddenTabsDialog_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("shownOnSelection");
        // The comma expression makes 'done' the value, so the title shows that alert returned.
        QTest::newRow("alert") << QStringLiteral("alert('在后台'), 'done'")
                               << QStringLiteral("answer:done") << true;
        QTest::newRow("confirm") << QStringLiteral("confirm('在后台')")
                                 << QStringLiteral("answer:false") << false;
        QTest::newRow("prompt") << QStringLiteral("prompt('在后台', '默认')")
                                << QStringLiteral("answer:null") << false;
    }

    void hiddenTabsDialog()
    {
        QFETCH(QString, script);
        QFETCH(QString, result);
        QFETCH(bool, shownOnSelection);
        QVERIFY(openTab(QStringLiteral("/quiet")));
        // Slot 1 is hidden before its script raises the dialog.
        TabFaces::click(control.get(), 0);
        QCOMPARE(control->CurTab(), 0);
        // setTimeout makes the dialog call run later as a page task, while tab 1 is still in the
        // background.
        browser(1)->page()->runJavaScript(
            QStringLiteral("setTimeout(() => { document.title = 'answer:' + (%1); }, 0)")
                .arg(script));
        // The title changing proves the call returned while the tab stayed hidden.
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(1), result, 20000);
        QVERIFY(!shownDialog(1));
        QVERIFY(!shownDialog(0));

        // Selecting the tab brings up the held alert; dismissed confirm and prompt leave nothing
        // to show.
        TabFaces::click(control.get(), 1);
        ScriptDialog *dialog = shownDialog(1);
        QCOMPARE(dialog != nullptr, shownOnSelection);
        if (!dialog)
            return;
        const Seen seen = look(1, dialog);
        QCOMPARE(seen.message, QStringLiteral("在后台"));
        QCOMPARE(seen.buttons, QStringList{QStringLiteral("确定")});
        clickButton(dialog, "dialogOk");
        QTRY_VERIFY(!shownDialog(1));
    }

    // From the second dialog of a page on, the page can be silenced: its further
    // dialogs return at once, also after a jump within the document, until a new
    // document comes.
    void secondDialogOffersSilence()
    {
        Seen first;
        Seen second;
        // The second poll is armed from inside the first act, after the first poll has stopped, so
        // it catches the next dialog.
        onDialog(&first, [this, &second](ScriptDialog *dialog) {
            clickButton(dialog, "dialogOk");
            onDialog(&second, [](ScriptDialog *next) {
                click(next->findChild<QCheckBox *>(QStringLiteral("dialogSilence")));
                clickButton(next, "dialogOk");
            });
        });
        control->OpenURL(address(QStringLiteral("/three")));
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(0), QStringLiteral("true,true,false"), 20000);
        QCOMPARE(first.message, QStringLiteral("一"));
        QVERIFY(!first.offersSilence);
        QCOMPARE(second.message, QStringLiteral("二"));
        QVERIFY(second.offersSilence);

        // The hash jump stays in the same document, so all three calls stay silenced: alert gives
        // undefined, confirm false, prompt null, and join turns undefined and null into empty
        // strings, giving ",false,".
        QCOMPARE(WebWait::evaluate(browser(0)->page(),
                                   QStringLiteral("location.hash = 'further'; "
                                                  "[alert('四'), confirm('五'), prompt('六')]"
                                                  ".join(',')")),
                 QVariant(QStringLiteral(",false,")));
        QVERIFY(!shownDialog(0));

        Seen fresh;
        onDialog(&fresh, [](ScriptDialog *dialog) { clickButton(dialog, "dialogOk"); });
        // A new document resets the silence, and its first dialog again offers none.
        control->OpenURL(address(QStringLiteral("/confirm")));
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(0), QStringLiteral("answer:true"), 20000);
        QCOMPARE(fresh.message, QStringLiteral("继续吗？"));
        QVERIFY(!fresh.offersSilence);
    }

    // A page with a beforeunload handler is asked before its tab closes, by the tab's
    // close button or by its own window.close(): staying keeps the tab, its page and the
    // lists as they were; leaving closes it.
    void closingAsksThePageFirst_data()
    {
        QTest::addColumn<bool>("byThePage");
        QTest::newRow("close button") << false;
        QTest::newRow("window.close()") << true;
    }

    void closingAsksThePageFirst()
    {
        QFETCH(bool, byThePage);
        QVERIFY(openTab(QStringLiteral("/quiet")));
        QVERIFY(openTab(QStringLiteral("/leave")));
        // Activates the page, without which it may not ask before being left.
        useThePage(2);
        const auto close = [this, byThePage] {
            if (byThePage) {
                // The page's own close button, in its top left corner.
                QWidget *input = browser(2)->widget()->focusProxy();
                QTest::mouseMove(input, QPoint(50, 30));
                QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(50, 30));
            } else
                click(element("Tcbt", 2));
        };
        // The first pass stays by clicking Cancel, the second leaves by clicking OK and ends the
        // loop.
        for (const bool leave : {false, true}) {
            Seen seen;
            onDialog(&seen, [leave](ScriptDialog *dialog) {
                clickButton(dialog, leave ? "dialogOk" : "dialogCancel");
            });
            close();
            QTRY_COMPARE_WITH_TIMEOUT(seen.slot, 2, 20000);
            QCOMPARE(seen.title, QStringLiteral("要离开此页吗？"));
            QCOMPARE(seen.buttons,
                     (QStringList{QStringLiteral("离开此页"), QStringLiteral("留在此页")}));
            if (leave)
                break;
            // After staying, the dialog goes and the tab, its page, its title and both slot lists
            // are as they were.
            QTRY_VERIFY(!shownDialog(2));
            QCOMPARE(control->openSlots(), (QList<qint16>{1, 2}));
            QVERIFY(control->freeSlots().isEmpty());
            QCOMPARE(control->CurTab(), 2);
            QVERIFY(element("MTab", 2)->isVisible());
            QCOMPARE(browser(2)->LocationURL(), address(QStringLiteral("/leave")));
            QCOMPARE(WebWait::evaluate(browser(2)->page(), QStringLiteral("document.title")),
                     QVariant(QStringLiteral("未保存")));
        }
        // The close completes only after the answer reaches the page, hence the wait.
        QTRY_COMPARE_WITH_TIMEOUT(control->openSlots(), QList<qint16>{1}, 20000);
        // Slot 2 is listed as free again.
        QCOMPARE(control->freeSlots(), QList<qint16>{2});
        QCOMPARE(control->CurTab(), 1);
        QVERIFY(!element("MTab", 2)->isVisible());

        // The slot's next use starts from a blank page of its own, with nothing that asks.
        QVERIFY(openTab(QStringLiteral("/quiet")));
        QCOMPARE(control->CurTab(), 2);
        click(element("Tcbt", 2));
        QCOMPARE(control->openSlots(), QList<qint16>{1});
    }

    // A page that neither answers nor asks (busy in a script of its own) closes anyway.
    void busyPageClosesAnyway()
    {
        QVERIFY(openTab(QStringLiteral("/busy")));
        // Activates the page so that it could ask before being left.
        clickThePage(1);
        browser(1)->page()->runJavaScript(
            QStringLiteral("setTimeout(() => { document.title = '忙碌中'; busy(); }, 0)"));
        // The title shows that the 15 s busy loop has started.
        QTRY_COMPARE(pageTitle(1), QStringLiteral("忙碌中"));
        // Were the question to come after all, the tab would stay.
        Seen seen;
        // Were the question to come, Cancel would keep the tab, so the tab closing shows no dialog
        // came.
        onDialog(&seen, [](ScriptDialog *dialog) { clickButton(dialog, "dialogCancel"); });
        click(element("Tcbt", 1));
        // Right after the click the tab is still open while the busy page holds its answer.
        QCOMPARE(control->openSlots(), QList<qint16>{1});
        // Closes within 10 s, before the page's 15 s busy loop ends.
        QTRY_VERIFY_WITH_TIMEOUT(control->openSlots().isEmpty(), 10000);
        QCOMPARE(control->CurTab(), 0);
        QCOMPARE(seen.slot, -1);
    }

    // The tab, the page or the whole control going while a dialog waits ends the wait.
    void dialogsPageGoesWhileItWaits_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("how");
        QTest::newRow("tab closed") << QStringLiteral("/confirm") << QByteArray("close");
        QTest::newRow("page replaced") << QStringLiteral("/confirm") << QByteArray("navigate");
        QTest::newRow("page replaced in an alert loop")
            << QStringLiteral("/alerts") << QByteArray("navigate");
        QTest::newRow("control destroyed") << QStringLiteral("/confirm") << QByteArray("destroy");
        QTest::newRow("control destroyed in an alert loop")
            << QStringLiteral("/alerts") << QByteArray("destroy");
    }

    void dialogsPageGoesWhileItWaits()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, how);
        QVERIFY(openTab(QStringLiteral("/quiet")));
        // The QPointer turns null once the profile is destroyed, which the destroy rows wait for.
        const QPointer<QWebEngineProfile> profile(browser(1)->page()->profile());
        bool acted = false;
        // Runs inside the page's wait: clicks the tab's close button, loads /quiet over the page,
        // or destroys the whole control.
        onDialog(nullptr, [this, how, &acted](ScriptDialog *) {
            acted = true;
            if (how == "close")
                click(element("Tcbt", 1));
            else if (how == "navigate")
                control->OpenURL(address(QStringLiteral("/quiet")));
            else
                control.reset();
        });
        control->OpenURL(address(path));
        QTRY_VERIFY_WITH_TIMEOUT(acted, 20000);
        if (how == "destroy") {
            // The page went once its dialog call had returned, and the profile after it.
            QTRY_VERIFY(!profile);
            return;
        }
        QVERIFY(!shownDialog(1));
        if (how == "close") {
            // Closing finishes asynchronously, so the slot list is polled until it is empty.
            QTRY_VERIFY(control->openSlots().isEmpty());
        } else {
            // Navigating keeps slot 1 open and loads the new page into it.
            QVERIFY(WebWait::forLocation(browser(1), address(QStringLiteral("/quiet"))));
            QCOMPARE(control->openSlots(), QList<qint16>{1});
        }
    }
};

QUILLET_TEST_MAIN(ScriptDialogsTest)
#include "tst_scriptdialogs.moc"
