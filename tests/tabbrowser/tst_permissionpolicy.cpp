// What becomes of the permissions a page asks for, with scripted engines raising exact
// sequences: the question over the page, one at a time, refused for a tab that is not
// shown, answered by the user's click or key, and a notification told in the status line.
#include "permissionrequest.h"
#include "scriptdialog.h"
#include "scriptedtabs.h"
#include "tabfaces.h"
#include "testmain.h"

#include <QLabel>
#include <QSignalSpy>

using Feature = PermissionRequest::Feature;

class PermissionPolicyTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScriptedTabs> tabs;

    ScriptDialog *shownQuestion(int slot) const
    {
        const auto dialogs = tabs->element("WBCnt", slot)->findChildren<ScriptDialog *>();
        ScriptDialog *shown = nullptr;
        for (ScriptDialog *dialog : dialogs) {
            if (dialog->isVisible()) {
                // Never two at a time.
                if (shown)
                    return nullptr;
                shown = dialog;
            }
        }
        return shown;
    }
    static QString label(const ScriptDialog *dialog, const char *name)
    {
        return dialog->findChild<QLabel *>(QLatin1String(name))->text();
    }
    static void click(QWidget *widget)
    {
        QTest::mouseMove(widget, widget->rect().center());
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    static void clickButton(ScriptDialog *dialog, const char *name)
    {
        click(dialog->findChild<QWidget *>(QLatin1String(name)));
    }
    void raise(int slot, PermissionRequest &request)
    {
        Q_EMIT tabs->engine(slot)->PermissionRequested(request);
    }
    static std::unique_ptr<PermissionRequest>
    request(Feature feature = Feature::Location,
            const QString &origin = QStringLiteral("http://a.test:8080"))
    {
        return std::make_unique<PermissionRequest>(feature, QUrl(origin));
    }

private Q_SLOTS:
    void init()
    {
        tabs = std::make_unique<ScriptedTabs>(12000, 9000);
        QVERIFY(tabs->isActive());
        tabs->control->NewWindow(QStringLiteral("http://a.test:8080/"), false);
    }

    void cleanup() { tabs.reset(); }

    // The question names the page's origin and what it wants; "允许" allows, "拒绝"
    // refuses, and either is the user's own answer.
    void questionIsAnsweredByItsButtons_data()
    {
        QTest::addColumn<Feature>("feature");
        QTest::addColumn<QString>("wants");
        QTest::addColumn<bool>("allow");
        QTest::newRow("location, allowed") << Feature::Location << "获取您的位置信息" << true;
        QTest::newRow("notifications, refused")
            << Feature::Notifications << "向您显示通知" << false;
        QTest::newRow("camera, allowed") << Feature::Camera << "使用您的摄像头" << true;
        QTest::newRow("microphone, refused") << Feature::Microphone << "使用您的麦克风" << false;
        QTest::newRow("camera and microphone")
            << Feature::CameraAndMicrophone << "使用您的摄像头和麦克风" << true;
        QTest::newRow("screen") << Feature::Screen << "共享您的屏幕" << false;
        QTest::newRow("screen and sound")
            << Feature::ScreenAndSound << "共享您的屏幕和声音" << true;
        QTest::newRow("clipboard") << Feature::ClipboardRead << "读取您剪贴板中的内容" << false;
    }

    void questionIsAnsweredByItsButtons()
    {
        QFETCH(Feature, feature);
        QFETCH(QString, wants);
        QFETCH(bool, allow);
        auto asked = request(feature);
        raise(1, *asked);
        ScriptDialog *question = shownQuestion(1);
        QVERIFY(question);
        QCOMPARE(label(question, "dialogTitle"), QStringLiteral("http://a.test:8080 想要："));
        QCOMPARE(label(question, "dialogMessage"), wants);
        QCOMPARE(label(question, "dialogOk"), QStringLiteral("允许"));
        QCOMPARE(label(question, "dialogCancel"), QStringLiteral("拒绝"));
        QVERIFY(!asked->isAnswered());

        clickButton(question, allow ? "dialogOk" : "dialogCancel");
        QVERIFY(asked->isAnswered());
        QCOMPARE(asked->accepted(), allow);
        QVERIFY(!asked->isDismissed());
        QTRY_VERIFY(!shownQuestion(1));
    }

    // Enter gives nothing away, a key meant for the page as the question came; Esc is
    // the user's refusal.
    void keysAnswerNoOnly()
    {
        auto asked = request();
        tabs->engine(1)->widget()->setFocus();
        raise(1, *asked);
        ScriptDialog *question = shownQuestion(1);
        QVERIFY(question);
        QTRY_VERIFY(question->hasFocus());
        QTest::keyClick(question, Qt::Key_Return);
        QVERIFY(!asked->isAnswered());
        QTest::keyClick(question, Qt::Key_Escape);
        QVERIFY(asked->isAnswered());
        QVERIFY(!asked->accepted());
        QVERIFY(!asked->isDismissed());
    }

    // A question does not take the keyboard from outside its page: what the user types
    // elsewhere goes on going there.
    void questionLeavesTheKeyboardElsewhere()
    {
        tabs->elsewhere->setFocus();
        QTRY_VERIFY(tabs->elsewhere->hasFocus());
        auto asked = request();
        raise(1, *asked);
        QVERIFY(shownQuestion(1));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
        QCOMPARE(tabs->elsewhere->text(), QStringLiteral("abc"));
        QVERIFY(!asked->isAnswered());
    }

    // Many requests: one question at a time, each in turn once the one before is
    // answered; a request that goes meanwhile is skipped.
    void oneQuestionAtATime()
    {
        auto location = request(Feature::Location);
        auto camera = request(Feature::Camera);
        auto withdrawn = request(Feature::Microphone);
        auto screen = request(Feature::Screen);
        for (PermissionRequest *asked :
             {location.get(), camera.get(), withdrawn.get(), screen.get()})
            raise(1, *asked);
        QCOMPARE(label(shownQuestion(1), "dialogMessage"), QStringLiteral("获取您的位置信息"));

        clickButton(shownQuestion(1), "dialogOk");
        QVERIFY(location->accepted());
        QTRY_COMPARE(label(shownQuestion(1), "dialogMessage"), QStringLiteral("使用您的摄像头"));
        withdrawn.reset();
        clickButton(shownQuestion(1), "dialogCancel");
        QVERIFY(camera->isAnswered() && !camera->accepted());
        QTRY_COMPARE(label(shownQuestion(1), "dialogMessage"), QStringLiteral("共享您的屏幕"));

        // The page no longer waits: its question goes with it.
        screen.reset();
        QTRY_VERIFY(tabs->element("WBCnt", 1)->findChildren<ScriptDialog *>().isEmpty());
    }

    // A tab that is not shown keeps no page waiting: its request is dismissed at once,
    // and leaving the tab dismisses the question shown and those waiting behind it.
    void hiddenTabIsRefused()
    {
        auto shown = request(Feature::Location);
        auto waiting = request(Feature::Camera);
        raise(1, *shown);
        raise(1, *waiting);
        QVERIFY(shownQuestion(1));

        TabFaces::click(tabs->control, 0);
        QVERIFY(shown->isAnswered() && shown->isDismissed() && !shown->accepted());
        QTRY_VERIFY(waiting->isAnswered());
        QVERIFY(waiting->isDismissed() && !waiting->accepted());

        auto hidden = request(Feature::Notifications);
        raise(1, *hidden);
        QVERIFY(hidden->isAnswered() && hidden->isDismissed() && !hidden->accepted());

        TabFaces::click(tabs->control, 1);
        QVERIFY(tabs->element("WBCnt", 1)->isVisible());
        QTRY_VERIFY(tabs->element("WBCnt", 1)->findChildren<ScriptDialog *>().isEmpty());
    }

    // A notification is one line of the status text, the page's words kept inert.
    void notificationIsAPageNotice_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("notice");
        QTest::newRow("title and message") << "新邮件"
                                           << "您有 3 封新邮件"
                                           << "网页通知: 新邮件 - 您有 3 封新邮件";
        QTest::newRow("title only") << "提醒"
                                    << ""
                                    << "网页通知: 提醒";
        QTest::newRow("control characters") << "第一行\n第二行"
                                            << "a\u202Eexe.txt"
                                            << "网页通知: 第一行第二行 - aexe.txt";
    }

    void notificationIsAPageNotice()
    {
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, notice);
        QSignalSpy notices(tabs->control, &WBControl::PageNotice);
        Q_EMIT tabs->engine(1)->Notification(title, message);
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.at(0).at(0).value<qint16>(), 1);
        QCOMPARE(notices.at(0).at(1).toString(), notice);
    }
};

QUILLET_TEST_MAIN(PermissionPolicyTest)
#include "tst_permissionpolicy.moc"
