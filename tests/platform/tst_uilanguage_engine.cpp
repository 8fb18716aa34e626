// The programs' language: Qt's own dialogs, the engine's menus and pages, and what
// pages are asked for, whatever the locale the test runs in (C.UTF-8 under CTest).
#include "loopbackserver.h"
#include "uilanguage.h"
#include "webenginebrowser.h"
#include "webengineenvironment.h"
#include "webwait.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWidget>

#include <algorithm>

class UiLanguageTest : public QObject
{
    Q_OBJECT

private:
    // Whether `text` is written in Chinese characters, not left in English.
    static bool isChinese(const QString &text)
    {
        return std::any_of(text.begin(), text.end(),
                           [](QChar c) { return c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff; });
    }
    static QString cancelText()
    {
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        return buttons.button(QDialogButtonBox::Cancel)->text();
    }

    LoopbackServer server;

private Q_SLOTS:
    // Runs first, before any translation is installed.
    void missingTranslationsLeaveEnglish()
    {
        const QTemporaryDir empty;
        UiLanguage::install(*qApp, empty.path());
        QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    }

    void qtDialogsSpeakChinese()
    {
        UiLanguage::install(*qApp);
        QVERIFY2(cancelText().contains(QStringLiteral("取消")), qPrintable(cancelText()));
        const QColorDialog dialog;
        QVERIFY2(isChinese(dialog.windowTitle()), qPrintable(dialog.windowTitle()));
    }

    // The engine's menus, its error page and what a page learns of the language.
    void engineSpeaksChinese()
    {
        server.servePage(QStringLiteral("/page"), QStringLiteral("页"));
        QWidget container;
        WebEngineBrowserFactory factory;
        const std::unique_ptr<BrowserEngine> engine = factory.create(&container);
        auto *browser = static_cast<WebEngineBrowser *>(engine.get());

        QVERIFY2(
            browser->page()->action(QWebEnginePage::Copy)->text().contains(QStringLiteral("复制")),
            qPrintable(browser->page()->action(QWebEnginePage::Copy)->text()));

        browser->Navigate(server.url(QStringLiteral("/page")).toString());
        QVERIFY(WebWait::forLocation(browser, server.url(QStringLiteral("/page")).toString()));
        QCOMPARE(server.requestHeader(QStringLiteral("/page"), "Accept-Language"),
                 QByteArray(UiLanguage::AcceptLanguage));
        QCOMPARE(WebWait::evaluate(browser->page(), QStringLiteral("navigator.language")),
                 QVariant(QStringLiteral("zh-CN")));

        // Nothing listens on port 9 of loopback: the engine shows its own error page.
        browser->Navigate(QStringLiteral("http://127.0.0.1:9/"));
        QVERIFY(WebWait::forLoad(browser));
        QTRY_VERIFY_WITH_TIMEOUT(
            WebWait::evaluate(browser->page(), QStringLiteral("document.body.innerText"))
                .toString()
                .contains(QStringLiteral("无法访问")),
            WebWait::DefaultTimeout);
    }
};

int main(int argc, char *argv[])
{
    WebEngineEnvironment::prepare();
    UiLanguage::prepare();
    QApplication app(argc, argv);
    UiLanguageTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_uilanguage_engine.moc"
