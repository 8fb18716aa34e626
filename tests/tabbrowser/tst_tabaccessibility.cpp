// The tab strip reads to a screen reader as a list of page tabs, each by the title it
// shows and whether it is the selected one, as the user changes them. Built for both
// programs' builds of the control.
#include "scriptedtabs.h"
#include "testmain.h"

#include <QAccessible>

namespace {

// Every assertion reads through Qt's accessibility layer, so the tests check what an assistive
// tool is told rather than the widgets' own state.
QAccessibleInterface *told(QWidget *element)
{
    return QAccessible::queryAccessibleInterface(element);
}

} // namespace

class TabAccessibilityTest : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in init and dropped in cleanup, so each test starts from a control that holds only
    // its first tab.
    std::unique_ptr<ScriptedTabs> tabs;

    // Slot 0 is the tab the control starts with; slot 1 is the one openTab adds.
    QWidget *face(int slot) const { return tabs->element("MTab", slot); }

    // The two builds take different NewWindow arguments; in either, the new tab lands in slot 1
    // and is selected, which every test below assumes.
    void openTab()
    {
#ifdef TABBROWSER_LUMBRA
        tabs->control->NewWindow(QStringLiteral("about:blank"));
#else
        tabs->control->NewWindow(QStringLiteral("about:blank"), true);
#endif
    }

    // The pointer goes to the tab's face and presses it.
    void press(int slot)
    {
        QWidget *target = face(slot);
        const QPoint at(target->width() / 4, target->height() / 2);
        // The pointer is moved there before the click so the face sees it arrive first, as with a
        // real press.
        QTest::mouseMove(target, at);
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
    }

private Q_SLOTS:
    void init()
    {
        // Width then height in twips, as the model tests' layout numbers show.
        tabs = std::make_unique<ScriptedTabs>(15000, 6000);
        QVERIFY(tabs->isActive());
    }

    void cleanup()
    {
        tabs.reset();
    }

    void stripListsItsTabs()
    {
        openTab();
        QAccessibleInterface *strip = told(tabs->control);
        QCOMPARE(strip->role(), QAccessible::PageTabList);
        QCOMPARE(strip->text(QAccessible::Name), QStringLiteral("标签页"));
        QList<QAccessibleInterface *> tabsTold;
        // The strip also has children that are not tabs, such as the close buttons, so only
        // PageTab children are counted; two are expected, in slot order.
        for (int i = 0; i < strip->childCount(); ++i) {
            if (strip->child(i)->role() == QAccessible::PageTab)
                tabsTold.append(strip->child(i));
        }
        QCOMPARE(tabsTold.size(), 2);
        QCOMPARE(tabsTold.at(0)->object(), face(0));
        QCOMPARE(tabsTold.at(1)->object(), face(1));
    }

    void selectionIsRead()
    {
        openTab();
        QVERIFY(told(face(1))->state().selected);
        QVERIFY(told(face(1))->state().selectable);
        QVERIFY(!told(face(0))->state().selected);
        // The close button is read as visible only on the selected tab; once slot 0 is pressed,
        // the button on slot 1 reads as invisible.
        QAccessibleInterface *close = told(tabs->element("Tcbt", 1));
        QCOMPARE(close->role(), QAccessible::Button);
        QCOMPARE(close->text(QAccessible::Name), QStringLiteral("关闭标签页"));
        QVERIFY(!close->state().invisible);

        press(0);
        QCOMPARE(tabs->control->CurTab(), qint16(0));
        QVERIFY(told(face(0))->state().selected);
        QVERIFY(!told(face(1))->state().selected);
        QVERIFY(told(tabs->element("Tcbt", 1))->state().invisible);
    }

    void titlesAreRead_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("read");
        QTest::newRow("short") << QStringLiteral("示例页") << QStringLiteral("示例页");
        // The sixteen-character title is cut to its first ten characters plus "...", the same text
        // the face shows.
        QTest::newRow("long, shortened as shown")
            << QStringLiteral("一个非常非常非常非常长的网页标题")
            << QStringLiteral("一个非常非常非常非常...");
        // The right-to-left override character is dropped, so the name reads in its stored order.
        QTest::newRow("direction trick stripped")
            << QStringLiteral("invoice\u202Eexe.pdf") << QStringLiteral("invoiceexe.pdf");
    }

    void titlesAreRead()
    {
        QFETCH(QString, title);
        QFETCH(QString, read);
        openTab();
        Q_EMIT tabs->engine(1)->TitleChange(title);
        QCOMPARE(told(face(1))->text(QAccessible::Name), read);
        // The spoken name must equal the face's displayed text, not only the expected row.
        QCOMPARE(told(face(1))->text(QAccessible::Name), tabs->title(1));
    }
};

QUILLET_TEST_MAIN(TabAccessibilityTest)
#include "tst_tabaccessibility.moc"
