// The main window's skinned elements read to a screen reader as what they are, by
// their Chinese names, and read anew as the user changes them.
#include "form1.h"
#include "menubaruser.h"
#include "scriptedengine.h"
#include "statbar.h"
#include "testmain.h"
#include "wbcontrol.h"

#include <QAccessible>
#include <QSignalSpy>

namespace {

QAccessibleInterface *told(QWidget *element)
{
    return QAccessible::queryAccessibleInterface(element);
}

// The states a row of the table below may list.
QStringList statesOf(const QAccessible::State &state)
{
    QStringList set;
    // The fixed order here is the order a table row must list its states in, as lists compare
    // element by element; every other flag, focus among them, is ignored.
    const std::pair<const char *, bool> flags[] = {
        {"selected", state.selected}, {"checkable", state.checkable},
        {"checked", state.checked},   {"hasPopup", state.hasPopup},
        {"expanded", state.expanded}, {"invisible", state.invisible},
    };
    for (const auto &[name, on] : flags) {
        if (on)
            set.append(QLatin1String(name));
    }
    return set;
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in init and destroyed in cleanup, so menus, checks and status text start fresh in
    // each test.
    std::unique_ptr<Form1> window;
    ScriptedEngineFactory *engines = nullptr;

    // `path`: object names from the window down, "URLEdit1/BButton".
    QWidget *element(const QString &path) const
    {
        // findChild searches all descendants by default, so each segment only needs to lie
        // somewhere below the one before it; the first missing name ends the walk with nullptr.
        QWidget *found = window.get();
        for (const QString &name : path.split(QLatin1Char('/'))) {
            found = found->findChild<QWidget *>(name);
            if (!found)
                return nullptr;
        }
        return found;
    }

private Q_SLOTS:
    void init()
    {
        auto factory = std::make_unique<ScriptedEngineFactory>();
        engines = factory.get();
        window = std::make_unique<Form1>(std::move(factory));
        window->show();
        // States such as invisible are read from the shown window, so the test waits until it is
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() { window.reset(); }

    void elements_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("states");
        // Each row is tagged by its path; leaving states out means none of the six listed flags
        // may be set.
        const auto row = [](const char *path, QAccessible::Role role, const QString &name,
                            QStringList states = {}) {
            QTest::newRow(path) << QString::fromLatin1(path) << static_cast<int>(role) << name
                                << states;
        };
        using Q = QAccessible;
        row("URLEdit1/MButton", Q::ButtonMenu, QStringLiteral("主菜单"));
        row("URLEdit1/HomeButton", Q::Button, QStringLiteral("主页"));
        row("URLEdit1/BButton", Q::Button, QStringLiteral("后退"));
        row("URLEdit1/FButton", Q::Button, QStringLiteral("前进"));
        row("URLEdit1/RefreshButton", Q::Button, QStringLiteral("刷新"));
        row("URLEdit1/StopButton", Q::Button, QStringLiteral("停止"));
        row("URLEdit1/SButton", Q::Button, QStringLiteral("搜索"));
        row("URLEdit1/Selsch", Q::ButtonMenu, QStringLiteral("搜索引擎"));
        row("URLEdit1/btClick", Q::ButtonDropDown, QStringLiteral("历史地址"));
        row("URLEdit1/SBt", Q::ButtonDropDown, QStringLiteral("搜索记录"));
        row("URLEdit1/Text1", Q::EditableText, QStringLiteral("地址"));
        row("URLEdit1/Text2", Q::EditableText, QStringLiteral("搜索内容"));
        row("WBControl1", Q::PageTabList, QStringLiteral("标签页"));
        // Slot 0's tab starts selected.
        row("WBControl1/MTab0", Q::PageTab, QStringLiteral("MTabBox"), {"selected"});
        // Slot 0's close button is never shown.
        row("WBControl1/Tcbt0", Q::Button, QStringLiteral("关闭标签页"), {"invisible"});
        row("MenuBt1", Q::MenuItem, QStringLiteral("文件"), {"hasPopup"});
        row("MenuBt2", Q::MenuItem, QStringLiteral("编辑"), {"hasPopup"});
        row("MenuBt3", Q::MenuItem, QStringLiteral("查看"), {"hasPopup"});
        row("MenuBt4", Q::MenuItem, QStringLiteral("帮助"), {"hasPopup"});
        // Popup menus and their rows read as invisible until they are opened.
        row("MyMenu1", Q::PopupMenu, QStringLiteral("文件"), {"invisible"});
        row("MyMenu1/MMu0", Q::MenuItem, QStringLiteral("新建"), {"invisible"});
        row("MyMenu1/MMu4", Q::MenuItem, QStringLiteral("打印预览"), {"invisible"});
        row("MyMenu4", Q::PopupMenu, QStringLiteral("搜索引擎"), {"invisible"});
        // The first search engine starts checked; the others are checkable but unchecked.
        row("MyMenu4/MMu0", Q::MenuItem, QStringLiteral("百度搜索"),
            {"checkable", "checked", "invisible"});
        row("MyMenu4/MMu1", Q::MenuItem, QStringLiteral("Google"), {"checkable", "invisible"});
        row("MyMenu5", Q::PopupMenu, QStringLiteral("帮助"), {"invisible"});
        row("MMenu1", Q::PopupMenu, QStringLiteral("主菜单"), {"invisible"});
        row("MMenu1/MMenuButton1", Q::MenuItem, QStringLiteral("新建"), {"hasPopup", "invisible"});
        row("MMenu1/MMenuButton4", Q::MenuItem, QStringLiteral("保存"), {"invisible"});
        row("MMenu1/TButton4", Q::MenuItem, QStringLiteral("输入URL浏览"), {"invisible"});
        row("MMenu1/XBt", Q::Button, QStringLiteral("选项"), {"invisible"});
        row("MMenu1/cBt", Q::Button, QStringLiteral("关闭"), {"invisible"});
        row("StatBar1", Q::StatusBar, QStringLiteral("就绪"));
        row("StatBar1/ProgressBar", Q::ProgressBar, QStringLiteral("加载进度"));
    }

    void elements()
    {
        QFETCH(QString, path);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QStringList, states);
        QWidget *shown = element(path);
        QVERIFY(shown);
        QAccessibleInterface *reading = told(shown);
        QVERIFY(reading && reading->isValid());
        // The role is kept as an int in the table and compared as one.
        QCOMPARE(static_cast<int>(reading->role()), role);
        QCOMPARE(reading->text(QAccessible::Name), name);
        // The element must show exactly the listed states among the six that statesOf looks at.
        QCOMPARE(statesOf(reading->state()), states);
    }

    // What a button's or row's picture is made of is not read out; the elements of a
    // tab, of the tab strip and of the status bar are.
    void children_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("childNames");
        // An empty list means the element exposes no accessible children.
        QTest::newRow("button") << QStringLiteral("URLEdit1/BButton") << QStringList();
        QTest::newRow("menu-bar caption") << QStringLiteral("MenuBt1") << QStringList();
        QTest::newRow("menu row") << QStringLiteral("MyMenu1/MMu0") << QStringList();
        QTest::newRow("panel command") << QStringLiteral("MMenu1/MMenuButton1") << QStringList();
        // The tab exposes three children, one of them with no name.
        QTest::newRow("tab") << QStringLiteral("WBControl1/MTab0")
                             << QStringList{QStringLiteral("MTabBox"), QString(),
                                            QStringLiteral("关闭标签页")};
        QTest::newRow("status bar") << QStringLiteral("StatBar1")
                                    << QStringList{QStringLiteral("就绪"), QStringLiteral("100%"),
                                                   QString(), QStringLiteral("加载进度")};
    }

    void children()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, childNames);
        QAccessibleInterface *reading = told(element(path));
        QStringList names;
        for (int i = 0; i < reading->childCount(); ++i)
            names.append(reading->child(i)->text(QAccessible::Name));
        // Both sides are sorted so the order in which children are reported does not matter.
        names.sort();
        childNames.sort();
        QCOMPARE(names, childNames);
    }

    void panelOptionReadsItsExplanation()
    {
        QAccessibleInterface *option = told(element(QStringLiteral("MMenu1/TButton1")));
        QCOMPARE(option->text(QAccessible::Name), QStringLiteral("当前页"));
        // The option carries an explanation as its description, apart from its name.
        QCOMPARE(option->text(QAccessible::Description), QStringLiteral("在当前页面打开"));
    }

    void openMenuReadsItsRows()
    {
        MenuBt *file = MenuBarUser::button(window.get(), MenuBarUser::File);
        QWidget *firstRow = MenuBarUser::row(window.get(), MenuBarUser::File, 0);
        // The first click opens the File menu and the second closes it; the row's invisible state
        // must follow each time.
        MenuBarUser::click(file);
        QVERIFY(MenuBarUser::menu(window.get(), MenuBarUser::File)->isVisible());
        QAccessible::State state = told(firstRow)->state();
        QVERIFY(!state.invisible);
        // The menu takes the keyboard on its first row.
        QVERIFY(state.focused);

        MenuBarUser::click(file);
        QVERIFY(!MenuBarUser::menu(window.get(), MenuBarUser::File)->isVisible());
        QVERIFY(told(firstRow)->state().invisible);
    }

    void checkedEngineReadsChecked()
    {
        QWidget *selector = element(QStringLiteral("URLEdit1/Selsch"));
        // The pointer is moved over the selector before pressing, as a user would, and the menu is
        // polled for because it may open later.
        QTest::mouseMove(selector, selector->rect().center());
        QTest::mousePress(selector, Qt::LeftButton, {}, selector->rect().center());
        QTest::mouseRelease(selector, Qt::LeftButton, {}, selector->rect().center());
        QTRY_VERIFY(element(QStringLiteral("MyMenu4"))->isVisible());
        QWidget *baidu = element(QStringLiteral("MyMenu4/MMu0"));
        QWidget *soso = element(QStringLiteral("MyMenu4/MMu3"));
        // Checking another row moves the check off the first row, which stays checkable.
        MenuBarUser::click(soso);

        QVERIFY(told(soso)->state().checked);
        QVERIFY(!told(baidu)->state().checked);
        QVERIFY(told(baidu)->state().checkable);
    }

    void statusReadsAsShown()
    {
        ScriptedEngine *engine = engines->engines.at(0);
        // Starting a navigation puts an opening message in the status bar's name.
        Q_EMIT engine->BeforeNavigate2(QStringLiteral("http://example.com/"));
        QWidget *bar = window->StatBar1();
        const QString opening = told(bar)->text(QAccessible::Name);
        QVERIFY2(opening.startsWith(QStringLiteral("正在打开: ")), qPrintable(opening));

        // 5700 of 10000 is 5700 * 100 / 10000 = 57, read both as the value and as the "57%" text.
        Q_EMIT engine->ProgressChange(5700, 10000);
        QWidget *progress = element(QStringLiteral("StatBar1/ProgressBar"));
        QAccessibleValueInterface *value = told(progress)->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue(), QVariant(57));
        QCOMPARE(told(progress)->text(QAccessible::Value), QStringLiteral("57%"));

        // Completion resets the name to the ready text and the bar to 100, read through the same
        // value interface fetched earlier.
        Q_EMIT engine->DownloadComplete();
        QCOMPARE(told(bar)->text(QAccessible::Name), QStringLiteral("就绪"));
        QCOMPARE(value->currentValue(), QVariant(100));
    }

    void panelDescriptionReadsAsShown()
    {
        QWidget *menuButton = element(QStringLiteral("URLEdit1/MButton"));
        MenuBarUser::click(menuButton);
        QTRY_VERIFY(window->findChild<QWidget *>(QStringLiteral("MMenu1"))->isVisible());
        QWidget *save = element(QStringLiteral("MMenu1/MMenuButton4"));
        // Hovering a panel command fills the description label, which may change after the move,
        // hence the polled compare.
        QTest::mouseMove(save, save->rect().center());
        QWidget *description = element(QStringLiteral("MMenu1/Picture2/Label1"));
        QTRY_COMPARE(told(description)->text(QAccessible::Name), QStringLiteral("保存当前页面"));
        QCOMPARE(static_cast<int>(told(description)->role()),
                 static_cast<int>(QAccessible::StaticText));
    }
};

QUILLET_TEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
