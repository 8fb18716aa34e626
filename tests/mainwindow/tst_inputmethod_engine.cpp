// Text composed by an input method, as an input method hands it over: the focused
// field is asked whether it takes composed text, is shown the text being composed, then
// receives the finished text. Every text field of the window takes it: the URL and
// search boxes, a page's own field, and the text box of a page's prompt.
#include "builtinpages.h"
#include "form1.h"
#include "loopbackserver.h"
#include "pageinput.h"
#include "scriptdialog.h"
#include "testmain.h"
#include "urledit.h"
#include "wbcontrol.h"
#include "webenginebrowser.h"
#include "webwait.h"

#include <QFile>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QTimer>
#include <QWebEnginePage>

namespace {

const QString Composed = QStringLiteral("你好世界");

// Whether the focused object would take an input method's text.
bool focusTakesComposedText()
{
    QObject *focus = QApplication::focusObject();
    if (!focus)
        return false;
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(focus, &query);
    return query.value(Qt::ImEnabled).toBool();
}

// Composes `text` into the focused object: the pinyin first, shown underlined, then
// the characters chosen.
void compose(const QString &pinyin, const QString &text)
{
    QObject *focus = QApplication::focusObject();
    QInputMethodEvent preedit(
        pinyin, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, pinyin.size(), 1, {})});
    QApplication::sendEvent(focus, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(focus, &commit);
}

} // namespace

class InputMethodEngineTest : public QObject
{
    Q_OBJECT

private:
    LoopbackServer server;
    std::unique_ptr<Form1> window;

    WebEngineBrowser *selectedBrowser() const
    {
        WBControl *tabs = window->WBControl1();
        return static_cast<WebEngineBrowser *>(tabs->browser(tabs->CurTab()));
    }
    QLineEdit *box(const char *name) const
    {
        return window->URLEdit1()->findChild<QLineEdit *>(QLatin1String(name));
    }
    static void clickInto(QWidget *field)
    {
        QTest::mouseMove(field, field->rect().center());
        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    }
    bool openPage(const QString &path)
    {
        const QString address = server.url(path).toString();
        window->WBControl1()->OpenURL(address);
        return WebWait::forLocation(selectedBrowser(), address);
    }

private Q_SLOTS:
    void initTestCase()
    {
        server.servePage(QStringLiteral("/field"), QStringLiteral("输入框"),
                         QStringLiteral("<input id='field' style='width:300px'>"));
        server.servePage(
            QStringLiteral("/prompt"), QStringLiteral("提问"),
            QStringLiteral("<button id='ask' style='width:200px;height:50px' onclick=\"document."
                           "title = 'answer:' + prompt('你的名字？', '')\">问</button>"));
    }

    void init()
    {
        window = std::make_unique<Form1>(std::make_unique<WebEngineBrowserFactory>());
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(WebWait::forLocation(selectedBrowser(), BuiltInPages::home().toString()));
    }

    void cleanup() { window.reset(); }

    // Qt reaches fcitx5 through its front end, which the set-up installs; the ibus front
    // end comes with Qt.
    void inputMethodFrontEndsInstalled_data()
    {
        QTest::addColumn<QString>("plugin");
        QTest::newRow("fcitx5") << QStringLiteral("libfcitx5platforminputcontextplugin.so");
        QTest::newRow("ibus") << QStringLiteral("libibusplatforminputcontextplugin.so");
    }

    void inputMethodFrontEndsInstalled()
    {
        QFETCH(QString, plugin);
        QVERIFY(QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                              QStringLiteral("/platforminputcontexts/") + plugin));
    }

    void addressBarBoxes_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("URL box") << QByteArray("Text1");
        QTest::newRow("search box") << QByteArray("Text2");
    }

    void addressBarBoxes()
    {
        QFETCH(QByteArray, name);
        QLineEdit *field = box(name.constData());
        clickInto(field);
        QTRY_VERIFY(field->hasFocus());
        field->clear();
        QVERIFY(focusTakesComposedText());
        compose(QStringLiteral("nihao"), Composed);
        QCOMPARE(field->text(), Composed);
    }

    void pageField()
    {
        QVERIFY(openPage(QStringLiteral("/field")));
        // The engine tells the window once its renderer has focused the field; a click
        // that came before the page took input is made again, as a user would.
        QTRY_VERIFY_WITH_TIMEOUT(
            focusTakesComposedText() ||
                (PageInput::click(selectedBrowser(), QStringLiteral("#field")) &&
                 focusTakesComposedText()),
            WebWait::DefaultTimeout);
        compose(QStringLiteral("nihao"), Composed);
        QTRY_COMPARE_WITH_TIMEOUT(
            WebWait::evaluate(selectedBrowser()->page(),
                              QStringLiteral("document.getElementById('field').value")),
            QVariant(Composed), WebWait::DefaultTimeout);
    }

    void promptTextBox()
    {
        QVERIFY(openPage(QStringLiteral("/prompt")));
        // The page waits in its prompt while the dialog is shown: the answer is composed
        // from inside that wait.
        bool composed = false;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            const auto dialogs = window->findChildren<ScriptDialog *>();
            for (ScriptDialog *dialog : dialogs) {
                auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("dialogText"));
                if (!dialog->isVisible() || !field)
                    continue;
                poll.stop();
                clickInto(field);
                composed = field->hasFocus() && focusTakesComposedText();
                compose(QStringLiteral("wode"), Composed);
                QTest::keyClick(field, Qt::Key_Return);
                return;
            }
        });
        poll.start();
        QVERIFY(PageInput::click(selectedBrowser(), QStringLiteral("#ask")));
        QTRY_COMPARE_WITH_TIMEOUT(selectedBrowser()->page()->title(),
                                  QStringLiteral("answer:") + Composed, WebWait::DefaultTimeout);
        QVERIFY(composed);
    }
};

QUILLET_TEST_MAIN(InputMethodEngineTest)
#include "tst_inputmethod_engine.moc"
