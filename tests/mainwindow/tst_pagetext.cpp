// Titles and addresses from pages as the main window shows them, on the tab, in the
// URL box and in the status bar: read in the order they were written, on one line,
// whatever control characters they carry.
#include "form1.h"
#include "scriptedengine.h"
#include "statbar.h"
#include "testmain.h"
#include "urledit.h"
#include "wbcontrol.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextLayout>

namespace {

// What `shown` paints, against what a widget like it, in its place, paints for
// `logical`: a text whose order no bidirectional character can change.
template<typename Widget> bool paintsAs(Widget *shown, const QString &logical)
{
    Widget expected(shown->parentWidget());
    expected.setFont(shown->font());
    expected.setPalette(shown->palette());
    expected.setAlignment(shown->alignment());
    if constexpr (std::is_same_v<Widget, QLabel>) {
        expected.setTextFormat(shown->textFormat());
        expected.setAttribute(Qt::WA_TransparentForMouseEvents);
    } else {
        expected.setFrame(shown->hasFrame());
        expected.setTextMargins(shown->textMargins());
    }
    expected.setText(logical);
    if constexpr (std::is_same_v<Widget, QLineEdit>)
        expected.setCursorPosition(shown->cursorPosition());
    expected.setGeometry(shown->geometry());
    expected.stackUnder(shown);
    expected.show();
    return shown->grab().toImage() == expected.grab().toImage();
}

// Where the caret would stand before each character of `label`'s text, as the label
// lays it out (the paragraph's direction taken from the text, as a label takes it).
QList<qreal> caretPlaces(const QLabel *label)
{
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    option.setTextDirection(Qt::LayoutDirectionAuto);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QList<qreal> places;
    for (int i = 0; i < label->text().size(); ++i)
        places.append(line.cursorToX(i));
    return places;
}

} // namespace

class PageTextTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Form1> window;
    ScriptedEngineFactory *engines = nullptr;

    ScriptedEngine *engine() const { return engines->engines.at(0); }
    QLabel *tabTitle() const
    {
        return window->WBControl1()->findChild<QLabel *>(QStringLiteral("Tstr0"));
    }
    QLineEdit *urlBox() const
    {
        return window->URLEdit1()->findChild<QLineEdit *>(QStringLiteral("Text1"));
    }
    QLabel *statusText() const
    {
        return window->StatBar1()->findChild<QLabel *>(QStringLiteral("Label1"));
    }

private Q_SLOTS:
    void init()
    {
        auto factory = std::make_unique<ScriptedEngineFactory>();
        engines = factory.get();
        window = std::make_unique<Form1>(std::move(factory));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() { window.reset(); }

    void titleOnTheTab_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("right-to-left override")
            << QStringLiteral("\u202Elive\u202C.exe") << QStringLiteral("live.exe");
        QTest::newRow("override with its own isolate")
            << QStringLiteral("\u2067\u202Etxt.exe\u2069") << QStringLiteral("txt.exe");
        QTest::newRow("newline") << QStringLiteral("第一行\n第二行")
                                 << QStringLiteral("第一行第二行");
        QTest::newRow("tab, NUL-like and escape controls")
            << QString::fromUtf16(u"a\tb\u0000c\u0001d\u001be", 9) << QStringLiteral("abcde");
        QTest::newRow("shortened after the override is dropped")
            << QStringLiteral("\u202Eabcdefghijklmnopqrstuvwxyz0123")
            << QStringLiteral("abcdefghij...");
        QTest::newRow("controls do not count towards the ten characters")
            << QStringLiteral("\n\n\n\n\nabcdefghijklmnopqrstuvwxyz0123")
            << QStringLiteral("abcdefghij...");
    }

    void titleOnTheTab()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        engine()->location = QStringLiteral("http://127.0.0.1/page.html");
        QStringList raised;
        connect(window->WBControl1(), &WBControl::TitleChange, this,
                [&](qint16, const QString &text) { raised.append(text); });
        Q_EMIT engine()->TitleChange(title);
        QCOMPARE(tabTitle()->text(), shown);
        QVERIFY(paintsAs(tabTitle(), shown));
        // One line high.
        QLabel oneLine(shown);
        oneLine.setFont(tabTitle()->font());
        QCOMPARE(tabTitle()->height(), oneLine.sizeHint().height());
        // The host still hears what the page said.
        QCOMPARE(raised, QStringList{title});
    }

    // A right-to-left title keeps to its own run: the "..." of the shortening stays
    // after it, at the right, as in the rest of the window.
    void rightToLeftTitleKeepsItsShorteningAtTheRight_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("Hebrew") << QStringLiteral("שלום עולם זהו כותרת ארוכה מאוד באמת");
        QTest::newRow("Arabic") << QStringLiteral("مرحبا بالعالم هذا عنوان طويل جدا حقا");
    }

    void rightToLeftTitleKeepsItsShorteningAtTheRight()
    {
        QFETCH(QString, title);
        engine()->location = QStringLiteral("http://127.0.0.1/page.html");
        Q_EMIT engine()->TitleChange(title);
        const QString text = tabTitle()->text();
        QVERIFY2(text.endsWith(QStringLiteral("...")), qPrintable(text));
        QVERIFY(text.contains(title.left(10)));

        const QList<qreal> places = caretPlaces(tabTitle());
        const qsizetype dots = text.lastIndexOf(QStringLiteral("..."));
        const qsizetype first = text.indexOf(title.left(10));
        qreal rightmostLetter = 0;
        for (qsizetype i = first + 1; i < first + 10; ++i)
            rightmostLetter = std::max(rightmostLetter, places.at(i));
        for (qsizetype i = dots + 1; i < text.size(); ++i)
            QVERIFY2(places.at(i) > rightmostLetter, qPrintable(text));
    }

    void addressInTheUrlBoxAndTheStatusBar_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown");
        QTest::newRow("override in the path")
            << QStringLiteral("http://127.0.0.1/\u202Egnp.exe")
            << QStringLiteral("http://127.0.0.1/%E2%80%AEgnp.exe");
        QTest::newRow("isolate and mark in the query")
            << QStringLiteral("http://127.0.0.1/a?\u2067q\u200F=1")
            << QStringLiteral("http://127.0.0.1/a?%E2%81%A7q%E2%80%8F=1");
        QTest::newRow("newline in the fragment") << QStringLiteral("http://127.0.0.1/a#x\ny")
                                                 << QStringLiteral("http://127.0.0.1/a#x%0Ay");
    }

    void addressInTheUrlBoxAndTheStatusBar()
    {
        QFETCH(QString, address);
        QFETCH(QString, shown);
        engine()->location = address;
        Q_EMIT engine()->BeforeNavigate2(address);
        Q_EMIT engine()->TitleChange(QStringLiteral("页"));
        QCOMPARE(urlBox()->text(), shown);
        QVERIFY(paintsAs(urlBox(), shown));
        const QString status = QStringLiteral("正在打开: ") + shown;
        QCOMPARE(statusText()->text(), status);
        QVERIFY(paintsAs(statusText(), status));
    }

    // What the user types is the user's: the URL box sends it on unchanged.
    void typedTextIsLeftAlone()
    {
        const QString typed = QStringLiteral("http://127.0.0.1/\u202Eabc");
        urlBox()->setFocus();
        QTRY_VERIFY(urlBox()->hasFocus());
        urlBox()->setText(typed);
        QTest::keyClick(urlBox(), Qt::Key_Return);
        QCOMPARE(engine()->navigations.last(), typed);
        QCOMPARE(urlBox()->text(), typed);
    }
};

QUILLET_TEST_MAIN(PageTextTest)
#include "tst_pagetext.moc"
