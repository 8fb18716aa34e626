// What becomes of a page's script dialogs and of a tab's close, with scripted engines
// raising exact sequences: where a dialog is shown, when it is held or dismissed, the
// page silenced from its second dialog on, and a close the page answers later.
#include "scriptdialog.h"
#include "scriptdialogrequest.h"
#include "scriptedtabs.h"
#include "tabfaces.h"
#include "testmain.h"

#include <QCheckBox>
#include <QLabel>

using Kind = ScriptDialogRequest::Kind;

Q_DECLARE_METATYPE(Kind)

class ScriptDialogPolicyTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScriptedTabs> tabs;

    ScriptDialog *shownDialog(int slot) const
    {
        const auto dialogs = tabs->element("WBCnt", slot)->findChildren<ScriptDialog *>();
        for (ScriptDialog *dialog : dialogs) {
            if (dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }
    static QString message(const ScriptDialog *dialog)
    {
        return dialog->findChild<QLabel *>(QStringLiteral("dialogMessage"))->text();
    }
    static bool offersSilence(const ScriptDialog *dialog)
    {
        const auto *silence = dialog->findChild<QCheckBox *>(QStringLiteral("dialogSilence"));
        return silence && silence->isVisible();
    }
    static void click(QWidget *widget)
    {
        QTest::mouseMove(widget, widget->rect().center());
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    void raise(int slot, ScriptDialogRequest &request)
    {
        Q_EMIT tabs->engine(slot)->ScriptDialog(request);
    }
    static std::unique_ptr<ScriptDialogRequest> request(Kind kind, quint64 document,
                                                        const QString &text = QStringLiteral("问"))
    {
        return std::make_unique<ScriptDialogRequest>(kind, QUrl(QStringLiteral("http://a.test")),
                                                     text, QStringLiteral("默认"), document);
    }

private Q_SLOTS:
    void init()
    {
        tabs = std::make_unique<ScriptedTabs>(12000, 9000);
        QVERIFY(tabs->isActive());
        tabs->control->NewWindow(QStringLiteral("http://a.test/"), false);
    }

    void cleanup() { tabs.reset(); }

    // Silenced, each kind returns at once with what a dismissal gives; the question
    // before leaving lets the page go.
    void silencedPageIsAnsweredAtOnce_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("alert") << Kind::Alert << false;
        QTest::newRow("confirm") << Kind::Confirm << false;
        QTest::newRow("prompt") << Kind::Prompt << false;
        QTest::newRow("before leaving") << Kind::BeforeUnload << true;
    }

    void silencedPageIsAnsweredAtOnce()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, accepted);
        auto first = request(Kind::Confirm, 7, QStringLiteral("一"));
        raise(1, *first);
        ScriptDialog *dialog = shownDialog(1);
        QVERIFY(dialog);
        QVERIFY(!offersSilence(dialog));
        click(dialog->findChild<QWidget *>(QStringLiteral("dialogOk")));
        QVERIFY(first->isAnswered() && first->accepted());
        QTRY_VERIFY(!shownDialog(1));

        auto second = request(Kind::Alert, 7, QStringLiteral("二"));
        raise(1, *second);
        dialog = shownDialog(1);
        QVERIFY(dialog);
        QCOMPARE(message(dialog), QStringLiteral("二"));
        QVERIFY(offersSilence(dialog));
        click(dialog->findChild<QCheckBox *>(QStringLiteral("dialogSilence")));
        click(dialog->findChild<QWidget *>(QStringLiteral("dialogOk")));
        QVERIFY(second->isAnswered());
        QTRY_VERIFY(!shownDialog(1));

        auto further = request(kind, 7);
        raise(1, *further);
        QVERIFY(further->isAnswered());
        QCOMPARE(further->accepted(), accepted);
        QVERIFY(further->text().isNull());
        QVERIFY(!shownDialog(1));

        // A new document asks again, without the offer at first.
        auto fresh = request(Kind::Confirm, 8);
        raise(1, *fresh);
        QVERIFY(!fresh->isAnswered());
        QVERIFY(shownDialog(1));
        QVERIFY(!offersSilence(shownDialog(1)));
    }

    // A dialog whose tab is left is dismissed; a hidden tab's alert returns at once and
    // shows when its tab is selected, its other dialogs are dismissed.
    void hiddenTabKeepsNoPageWaiting_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("shownOnSelection");
        QTest::newRow("alert") << Kind::Alert << true;
        QTest::newRow("confirm") << Kind::Confirm << false;
        QTest::newRow("prompt") << Kind::Prompt << false;
        QTest::newRow("before leaving") << Kind::BeforeUnload << false;
    }

    void hiddenTabKeepsNoPageWaiting()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, shownOnSelection);
        auto shown = request(kind, 1);
        raise(1, *shown);
        QVERIFY(shownDialog(1));
        TabFaces::click(tabs->control, 0);
        QVERIFY(shown->isAnswered());
        QVERIFY(!shown->accepted());

        auto hidden = request(kind, 1, QStringLiteral("在后台"));
        raise(1, *hidden);
        QVERIFY(hidden->isAnswered());
        QVERIFY(!hidden->accepted());
        QVERIFY(!shownDialog(0));
        hidden.reset();

        TabFaces::click(tabs->control, 1);
        ScriptDialog *dialog = shownDialog(1);
        QCOMPARE(dialog != nullptr, shownOnSelection);
        if (dialog)
            QCOMPARE(message(dialog), QStringLiteral("在后台"));
    }

    // A close the page answers later leaves the tab as it is meanwhile, asks only once,
    // and closes as always when the page agrees.
    void closeWaitsForThePage()
    {
        tabs->control->NewWindow(QStringLiteral("http://b.test/"), false);
        ScriptedEngine *engine = tabs->engine(2);
        engine->holdsClose = true;
        tabs->control->CloseTab(2);
        tabs->control->CloseTab(2);
        QCOMPARE(engine->closeRequests, 1);
        QCOMPARE(tabs->control->openSlots(), (QList<qint16>{1, 2}));
        QCOMPARE(tabs->control->CurTab(), 2);
        QVERIFY(tabs->element("MTab", 2)->isVisible());

        std::exchange(engine->heldClose, nullptr)(false);
        QCOMPARE(tabs->control->openSlots(), (QList<qint16>{1, 2}));
        QVERIFY(tabs->control->freeSlots().isEmpty());
        QVERIFY(!engine->navigations.contains(QStringLiteral("About:Blank")));

        tabs->control->CloseTab(2);
        QCOMPARE(engine->closeRequests, 2);
        std::exchange(engine->heldClose, nullptr)(true);
        QCOMPARE(tabs->control->openSlots(), QList<qint16>{1});
        QCOMPARE(tabs->control->freeSlots(), QList<qint16>{2});
        QCOMPARE(tabs->control->CurTab(), 1);
        QCOMPARE(engine->navigations.last(), QStringLiteral("About:Blank"));
    }
};

QUILLET_TEST_MAIN(ScriptDialogPolicyTest)
#include "tst_scriptdialogpolicy.moc"
