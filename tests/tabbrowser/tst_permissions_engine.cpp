// Permissions pages ask for, on the real engine with pages served from loopback: the
// question over the page, the page seeing the answer through the API it used, a tab not
// shown refused, answers kept for the site only, and a page asking a thousand times
// answered as one.
#include "loopbackserver.h"
#include "pageinput.h"
#include "scriptdialog.h"
#include "tabfaces.h"
#include "testmain.h"
#include "wbcontrol.h"
#include "webenginebrowser.h"
#include "webwait.h"

#include <QLabel>
#include <QSignalSpy>
#include <QWebEnginePage>

namespace {

// Each ask(what) records in answers[what] whether the page was let to go on: "allowed"
// or "refused". A device that is allowed but missing, or a position that cannot be had,
// counts as allowed: only the refusal of the permission says "refused".
const QString Asker = QStringLiteral(R"(<script>
var answers = {};
var counts = {allowed: 0, refused: 0};
function tell(what, allowed) {
    answers[what] = allowed ? 'allowed' : 'refused';
    ++counts[answers[what]];
}
function media(what, stream) {
    stream.then(s => { s.getTracks().forEach(t => t.stop()); tell(what, true); },
                e => tell(what, e.name != 'NotAllowedError'));
}
const asks = {
    location: () => navigator.geolocation.getCurrentPosition(
        () => tell('location', true),
        e => tell('location', e.code != e.PERMISSION_DENIED), {timeout: 500}),
    notifications: () => Notification.requestPermission().then(
        p => tell('notifications', p == 'granted')),
    camera: () => media('camera', navigator.mediaDevices.getUserMedia({video: true})),
    microphone: () => media('microphone', navigator.mediaDevices.getUserMedia({audio: true})),
    cameraAndMicrophone: () => media('cameraAndMicrophone',
        navigator.mediaDevices.getUserMedia({video: true, audio: true})),
    clipboard: () => navigator.clipboard.readText().then(
        () => tell('clipboard', true), e => tell('clipboard', e.name != 'NotAllowedError')),
};
function ask(what) { delete answers[what]; asks[what](); }
var next = '';
</script>
<button id="ask" style="width:300px;height:100px" onclick='ask(next)'>ask</button>)");

} // namespace

class PermissionsEngineTest : public QObject
{
    Q_OBJECT

private:
    LoopbackServer server;
    std::unique_ptr<WBControl> control;

    WebEngineBrowser *browser(int slot) const
    {
        return static_cast<WebEngineBrowser *>(control->browser(static_cast<qint16>(slot)));
    }
    QString url(const QString &path) const { return server.url(path).toString(); }
    // The same page on another site: the loopback server under another name.
    QString otherSite(const QString &path) const
    {
        QUrl other = server.url(path);
        other.setHost(QStringLiteral("localhost"));
        return other.toString();
    }
    void open(int slot, const QString &address)
    {
        if (slot == control->CurTab()) {
            control->setURL(address);
        } else {
#ifdef TABBROWSER_LUMBRA
            control->NewWindow(address);
#else
            control->NewWindow(address, false);
#endif
        }
        QVERIFY(WebWait::forLocation(browser(slot), address));
    }
    void ask(int slot, const QString &what)
    {
        QVERIFY(
            WebWait::evaluate(browser(slot)->page(), QStringLiteral("ask('%1'); true").arg(what))
                .toBool());
    }
    QString answer(int slot, const QString &what) const
    {
        return WebWait::evaluate(browser(slot)->page(),
                                 QStringLiteral("answers['%1'] || ''").arg(what))
            .toString();
    }
    int count(int slot, const char *answer) const
    {
        return WebWait::evaluate(browser(slot)->page(), QStringLiteral("counts.%1").arg(answer))
            .toInt();
    }
    // The questions on screen over any page.
    QList<ScriptDialog *> shownQuestions() const
    {
        QList<ScriptDialog *> shown;
        const auto dialogs = control->findChildren<ScriptDialog *>();
        for (ScriptDialog *dialog : dialogs) {
            if (dialog->isVisible())
                shown.append(dialog);
        }
        return shown;
    }
    ScriptDialog *question() const
    {
        const QList<ScriptDialog *> shown = shownQuestions();
        return shown.size() == 1 ? shown.first() : nullptr;
    }
    static QString wants(const ScriptDialog *dialog)
    {
        return dialog->findChild<QLabel *>(QStringLiteral("dialogMessage"))->text();
    }
    static void click(ScriptDialog *dialog, bool allow)
    {
        auto *button = dialog->findChild<QWidget *>(allow ? QStringLiteral("dialogOk")
                                                          : QStringLiteral("dialogCancel"));
        QTest::mouseMove(button, button->rect().center());
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    // The rows of a test run once allowed and once refused.
    static void answeredBothWays()
    {
        QTest::addColumn<bool>("allow");
        QTest::newRow("allowed") << true;
        QTest::newRow("refused") << false;
    }
    // Answers the question that comes for `what` and waits for the page to see it.
    void answerQuestion(int slot, const QString &what, const QString &text, bool allow)
    {
        QTRY_VERIFY(question());
        QCOMPARE(wants(question()), text);
        QVERIFY(answer(slot, what).isEmpty());
        click(question(), allow);
        QTRY_COMPARE(answer(slot, what),
                     allow ? QStringLiteral("allowed") : QStringLiteral("refused"));
        QVERIFY(shownQuestions().isEmpty());
    }

private Q_SLOTS:
    void initTestCase()
    {
        server.servePage(QStringLiteral("/asker.html"), QStringLiteral("asker"), Asker);
        server.servePage(QStringLiteral("/other.html"), QStringLiteral("other"), Asker);
        // A thousand requests each for the position and for notifications, at once.
        server.servePage(QStringLiteral("/storm.html"), QStringLiteral("storm"),
                         Asker + QStringLiteral("<script>function storm() {"
                                                " for (let i = 0; i < 1000; ++i) {"
                                                " asks.location(); asks.notifications(); } }"
                                                "</script>"));
        server.servePage(QStringLiteral("/notify.html"), QStringLiteral("notify"),
                         Asker +
                             QStringLiteral("<script>var seen = '';"
                                            " function notify() {"
                                            " const n = new Notification('新邮件', {body: '您有 "
                                            "3 封新邮件'});"
                                            " n.onshow = () => seen = 'shown';"
                                            " n.onerror = () => seen = 'error'; }</script>"));
    }

    void init()
    {
        control = std::make_unique<WBControl>(std::make_unique<WebEngineBrowserFactory>());
        control->setGeometryTwips(0, 840, 12000, 9000);
        control->show();
        QVERIFY(QTest::qWaitForWindowExposed(control.get()));
        QVERIFY(WebWait::forLoad(browser(0)));
    }

    void cleanup()
    {
        control.reset();
    }

    // Each permission, allowed and refused: the page is told the user's answer through
    // the API it asked with. Without a screen of its own to share, the engine refuses a
    // page's sharing before anybody is asked: that question is asked end to end.
    void eachPermissionBothWays_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allow");
        const QList<std::pair<const char *, const char *>> features = {
            {"location", "获取您的位置信息"},
            {"notifications", "向您显示通知"},
            {"camera", "使用您的摄像头"},
            {"microphone", "使用您的麦克风"},
            {"cameraAndMicrophone", "使用您的摄像头和麦克风"},
        };
        for (const auto &[what, text] : features) {
            for (const bool allow : {true, false}) {
                QTest::addRow("%s %s", what, allow ? "allowed" : "refused")
                    << QString::fromLatin1(what) << QString::fromUtf8(text) << allow;
            }
        }
    }

    void eachPermissionBothWays()
    {
        QFETCH(QString, what);
        QFETCH(QString, text);
        QFETCH(bool, allow);
        open(0, url(QStringLiteral("/asker.html")));
        ask(0, what);
        answerQuestion(0, what, text, allow);
    }

    // The answer holds while the tab stays on the site, for its other pages too, and is
    // forgotten once the tab has been on another site.
    void answerHoldsForTheSiteOnly_data()
    {
        answeredBothWays();
    }

    void answerHoldsForTheSiteOnly()
    {
        QFETCH(bool, allow);
        const QString told = allow ? QStringLiteral("allowed") : QStringLiteral("refused");
        open(0, url(QStringLiteral("/asker.html")));
        ask(0, QStringLiteral("location"));
        answerQuestion(0, QStringLiteral("location"), QStringLiteral("获取您的位置信息"), allow);

        open(0, url(QStringLiteral("/other.html")));
        ask(0, QStringLiteral("location"));
        QTRY_COMPARE(answer(0, QStringLiteral("location")), told);
        QVERIFY(shownQuestions().isEmpty());

        open(0, otherSite(QStringLiteral("/asker.html")));
        ask(0, QStringLiteral("location"));
        QTRY_VERIFY(question());
        click(question(), false);
        QTRY_COMPARE(answer(0, QStringLiteral("location")), QStringLiteral("refused"));

        open(0, url(QStringLiteral("/asker.html")));
        ask(0, QStringLiteral("location"));
        answerQuestion(0, QStringLiteral("location"), QStringLiteral("获取您的位置信息"), true);
    }

    // An answer is the tab's: another tab on the same site asks for itself.
    void answerIsTheTabsOwn()
    {
        open(0, url(QStringLiteral("/asker.html")));
        ask(0, QStringLiteral("notifications"));
        answerQuestion(0, QStringLiteral("notifications"), QStringLiteral("向您显示通知"), true);
        open(1, url(QStringLiteral("/other.html")));
        ask(1, QStringLiteral("notifications"));
        answerQuestion(1, QStringLiteral("notifications"), QStringLiteral("向您显示通知"), false);
    }

    // A tab that is not shown is refused without a question, which is asked again
    // once the tab is shown: the refusal was not the user's.
    void hiddenTabIsRefused()
    {
        open(1, url(QStringLiteral("/asker.html")));
        TabFaces::click(control.get(), 0);
        QTRY_COMPARE(control->CurTab(), 0);
        ask(1, QStringLiteral("camera"));
        QTRY_COMPARE(answer(1, QStringLiteral("camera")), QStringLiteral("refused"));
        QVERIFY(shownQuestions().isEmpty());

        TabFaces::click(control.get(), 1);
        QTRY_COMPARE(control->CurTab(), 1);
        QVERIFY(shownQuestions().isEmpty());
        ask(1, QStringLiteral("camera"));
        answerQuestion(1, QStringLiteral("camera"), QStringLiteral("使用您的摄像头"), true);
    }

    // A question whose tab is left, or whose page is left, is refused and goes; none is
    // left waiting.
    void questionLeftIsRefused_data()
    {
        QTest::addColumn<bool>("leavePage");
        QTest::newRow("another tab selected") << false;
        QTest::newRow("another page opened") << true;
    }

    void questionLeftIsRefused()
    {
        QFETCH(bool, leavePage);
        open(0, url(QStringLiteral("/asker.html")));
        open(1, url(QStringLiteral("/asker.html")));
        ask(1, QStringLiteral("notifications"));
        QTRY_VERIFY(question());
        if (leavePage) {
            open(1, otherSite(QStringLiteral("/asker.html")));
        } else {
            TabFaces::click(control.get(), 0);
            QTRY_COMPARE(answer(1, QStringLiteral("notifications")), QStringLiteral("refused"));
        }
        QTRY_VERIFY(shownQuestions().isEmpty());
        QTRY_VERIFY(control->findChildren<ScriptDialog *>().isEmpty());
    }

    // A thousand requests each for two permissions: one question at a time, the other
    // after it, and every request answered.
    void thousandRequestsAskOnce()
    {
        open(0, url(QStringLiteral("/storm.html")));
        QVERIFY(WebWait::evaluate(browser(0)->page(), QStringLiteral("storm(); true")).toBool());
        QTRY_VERIFY(question());
        const QString first = wants(question());
        click(question(), true);
        QTRY_VERIFY(question() && wants(question()) != first);
        click(question(), false);
        QTRY_COMPARE(count(0, "allowed") + count(0, "refused"), 2000);
        QCOMPARE(count(0, "allowed"), 1000);
        QVERIFY(shownQuestions().isEmpty());
    }

    // An allowed notification is told in the status line, and the page learns it was
    // shown; a refused one is not.
    void notificationShownOnceAllowed_data()
    {
        answeredBothWays();
    }

    void notificationShownOnceAllowed()
    {
        QFETCH(bool, allow);
        open(0, url(QStringLiteral("/notify.html")));
        ask(0, QStringLiteral("notifications"));
        answerQuestion(0, QStringLiteral("notifications"), QStringLiteral("向您显示通知"), allow);
        QSignalSpy notices(control.get(), &WBControl::PageNotice);
        QVERIFY(WebWait::evaluate(browser(0)->page(), QStringLiteral("notify(); true")).toBool());
        const auto seen = [this] {
            return WebWait::evaluate(browser(0)->page(), QStringLiteral("seen")).toString();
        };
        QTRY_COMPARE(seen(), allow ? QStringLiteral("shown") : QStringLiteral("error"));
        if (allow) {
            QCOMPARE(notices.size(), 1);
            QCOMPARE(notices.at(0).at(1).toString(),
                     QStringLiteral("网页通知: 新邮件 - 您有 3 封新邮件"));
        } else {
            QVERIFY(notices.isEmpty());
        }
    }

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Before Qt 6.8 the engine asks nobody about reading the clipboard: the page's
    // reading is refused, without a question.
    void clipboardReadingIsRefused()
    {
        open(0, url(QStringLiteral("/asker.html")));
        ask(0, QStringLiteral("clipboard"));
        QTRY_COMPARE(answer(0, QStringLiteral("clipboard")), QStringLiteral("refused"));
        QVERIFY(shownQuestions().isEmpty());
    }
#endif
};

QUILLET_TEST_MAIN(PermissionsEngineTest)
#include "tst_permissions_engine.moc"
