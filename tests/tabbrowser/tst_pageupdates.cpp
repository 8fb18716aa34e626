// A page's frequent updates, kept to the latest of each kind and raised as the events
// of a scripted browser in a tabbed control: what the control's host sees, and in
// which order.
#include "scriptedtabs.h"
#include "testmain.h"
#include "webengine/pageupdates.h"

#include <QTimer>

namespace {

// One update of a page: "title <text>", "progress <n>", "address <url>" or, for a move
// within the shown page, "within <url>".
void post(PageUpdates &updates, const QString &update)
{
    const QString kind = update.section(QLatin1Char(' '), 0, 0);
    const QString value = update.section(QLatin1Char(' '), 1);
    if (kind == QLatin1String("title"))
        updates.setTitle(value);
    else if (kind == QLatin1String("progress"))
        updates.setProgress(value.toInt(), 10000);
    else
        updates.setAddress(value, kind == QLatin1String("within"));
}

} // namespace

class PageUpdatesTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScriptedTabs> tabs;
    std::unique_ptr<PageUpdates> coalescer;
    // What the control's host has seen, in order.
    QStringList seen;

    ScriptedEngine *engine() const { return tabs->engine(0); }

private Q_SLOTS:
    void init()
    {
        tabs = std::make_unique<ScriptedTabs>(9000, 6000);
        // Wired to the browser as the real engine's adapter wires it.
        coalescer = std::make_unique<PageUpdates>();
        connect(coalescer.get(), &PageUpdates::TitleChange, engine(), &BrowserEngine::TitleChange);
        connect(coalescer.get(), &PageUpdates::ProgressChange, engine(),
                &BrowserEngine::ProgressChange);
        connect(coalescer.get(), &PageUpdates::NavigateComplete2, engine(),
                &BrowserEngine::NavigateComplete2);
        connect(coalescer.get(), &PageUpdates::NavigateWithinPage, engine(),
                &BrowserEngine::NavigateWithinPage);

        seen.clear();
        WBControl *control = tabs->control;
        connect(control, &WBControl::TitleChange, this, [this](qint16, const QString &text) {
            seen.append(QStringLiteral("title ") + text);
        });
        connect(control, &WBControl::ProgressChange, this, [this](qint16, qint32 progress, qint32) {
            seen.append(QStringLiteral("progress %1").arg(progress));
        });
        connect(control, &WBControl::NavigateComplete2, this, [this](qint16, const QString &url) {
            seen.append(QStringLiteral("address ") + url);
        });
        connect(control, &WBControl::NavigateWithinPage, this, [this](qint16, const QString &url) {
            seen.append(QStringLiteral("within ") + url);
        });
        connect(control, &WBControl::DownloadComplete, this,
                [this](qint16) { seen.append(QStringLiteral("complete")); });
    }

    void cleanup()
    {
        coalescer.reset();
        tabs.reset();
    }

    // Each kind raised once, with its latest value, in the order of the last changes.
    void latestOfEachKind_data()
    {
        QTest::addColumn<QStringList>("updates");
        QTest::addColumn<QStringList>("raised");
        QTest::newRow("three titles")
            << QStringList{"title 一", "title 二", "title 三"} << QStringList{"title 三"};
        QTest::newRow("a title around progress")
            << QStringList{"title 一", "progress 3000", "title 二"}
            << QStringList{"progress 3000", "title 二"};
        QTest::newRow("addresses around a title")
            << QStringList{"address http://a.cn/1", "title 一", "address http://a.cn/2"}
            << QStringList{"title 一", "address http://a.cn/2"};
        QTest::newRow("moves within the page")
            << QStringList{"within http://a.cn/#1", "title 一", "within http://a.cn/#2"}
            << QStringList{"title 一", "address http://a.cn/#2", "within http://a.cn/#2"};
        QTest::newRow("a new page's address after a move within the last")
            << QStringList{"within http://a.cn/#1", "address http://b.cn/"}
            << QStringList{"address http://b.cn/"};
        QTest::newRow("progress climbing")
            << QStringList{"progress 1000", "progress 5000", "progress 9000"}
            << QStringList{"progress 9000"};
    }

    void latestOfEachKind()
    {
        QFETCH(QStringList, updates);
        QFETCH(QStringList, raised);
        for (const QString &update : updates)
            post(*coalescer, update);
        QVERIFY(seen.isEmpty());
        QTRY_COMPARE(seen, raised);
    }

    // The browser flushes before its other events: the host has the page's last title
    // before the load is reported finished, and nothing of it comes late.
    void pendingUpdatesComeBeforeTheNextEvent()
    {
        for (const QString &update :
             QStringList{"progress 4000", "title 一", "title 二", "progress 9000"})
            post(*coalescer, update);
        coalescer->flush();
        Q_EMIT engine()->DownloadComplete();
        QCOMPARE(seen, (QStringList{"title 二", "progress 9000", "complete"}));
        QCOMPARE(tabs->title(0), QStringLiteral("二"));

        // A later update comes on its own, and nothing pending is raised twice.
        post(*coalescer, QStringLiteral("title 三"));
        QTRY_COMPARE(seen.last(), QStringLiteral("title 三"));
        QCOMPARE(seen.count(QStringLiteral("title 二")), 1);
    }

    // A page that never stops updating is still shown, slowly, and its last word is the
    // one that stays.
    void steadyStreamIsRaisedAndEndsOnTheLatest()
    {
        int sent = 0;
        QTimer page;
        connect(&page, &QTimer::timeout, this, [&] {
            coalescer->setTitle(QString::number(++sent));
            if (sent == 300)
                page.stop();
        });
        page.start(1);
        QTRY_VERIFY(!seen.isEmpty());
        QVERIFY(page.isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!page.isActive(), 30000);
        QTRY_COMPARE(seen.last(), QStringLiteral("title 300"));
        QCOMPARE(tabs->title(0), QStringLiteral("300"));
        QVERIFY(seen.size() < 300);
    }
};

QUILLET_TEST_MAIN(PageUpdatesTest)
#include "tst_pageupdates.moc"
