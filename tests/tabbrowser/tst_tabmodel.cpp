// The tab model of Quillet's tabbed browser, driven through a scripted engine:
// slots, lists, face placement, selection, titles and event forwarding.
#include "picturedrophandler.h"
#include "scriptedtabs.h"
#include "tabfaces.h"
#include "testmain.h"
#include "twips.h"

#include <QMimeData>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QUrl>

namespace {

// The title a blank tab shows: it is expected for a tab opened blank and for a page at about:blank
// in any letter case, whatever title that page reports.
const QString Blank = QStringLiteral("空白页");

// Keeps every picture the control hands on, decoded, so the drop tests can count pictures and
// compare pixels; init gives it to the control and keeps only a raw pointer.
class RecordingPictureHandler final : public PictureDropHandler
{
public:
    void showPicture(const QByteArray &encoded) override
    {
        // QImage::fromData guesses the format from the bytes and yields a null image when they
        // cannot be decoded, which the later pixel comparison would reject.
        pictures.append(QImage::fromData(encoded));
    }

    QList<QImage> pictures;
};

QImage testPicture()
{
    // One red pixel at (3, 4) in a blue 200-by-150 fill lets the comparison catch a flipped,
    // shifted or rescaled picture, not only a wrong size.
    QImage picture(200, 150, QImage::Format_ARGB32);
    picture.fill(QColor(20, 120, 220));
    picture.setPixelColor(3, 4, Qt::red);
    return picture;
}

// Each kind is one shape of dragged data: the first seven carry an address the drop tests expect
// to open, Picture is expected to reach the picture handler, and the last four are expected to be
// refused whatever actions are offered.
enum class Payload
{
    Text,
    PaddedText,
    AddressList,
    FileList,
    TextBeforeUrls,
    TextBeforePicture,
    HugeText,
    Picture,
    EmptyText,
    BlankText,
    EmptyAddressList,
    Unknown,
};

// The data a user drags: what a page, an editor, a file manager or an image program
// offers.
std::unique_ptr<QMimeData> payload(Payload kind)
{
    auto data = std::make_unique<QMimeData>();
    switch (kind) {
    case Payload::Text:
        data->setText(QStringLiteral("http://dropped.test/page"));
        break;
    case Payload::PaddedText:
        // Leading blanks and a trailing newline; the expected address is the bare page, so the
        // text is trimmed before it opens.
        data->setText(QStringLiteral("  http://dropped.test/page\n"));
        break;
    case Payload::AddressList:
        // Only the first of the two addresses is expected to open.
        data->setUrls({QUrl(QStringLiteral("http://dropped.test/page")),
                       QUrl(QStringLiteral("http://second.test/"))});
        break;
    case Payload::FileList:
        data->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/dropped page.html"))});
        break;
    case Payload::TextBeforeUrls:
        // Urls and text together; the expected address is the text's, so text wins over a url
        // list.
        data->setUrls({QUrl(QStringLiteral("http://second.test/"))});
        data->setText(QStringLiteral("http://dropped.test/page"));
        break;
    case Payload::TextBeforePicture:
        // Picture and text together; the text wins here too and the picture handler gets nothing.
        data->setImageData(testPicture());
        data->setText(QStringLiteral("http://dropped.test/page"));
        break;
    case Payload::HugeText:
        // A 100,000-character address is expected to open whole; only titles are shortened.
        data->setText(QString(100000, QLatin1Char('w')));
        break;
    case Payload::Picture:
        data->setImageData(testPicture());
        break;
    case Payload::EmptyText:
        // Empty text, whitespace-only text and an empty url list each leave no address to open, so
        // their drops are refused.
        data->setText(QString());
        break;
    case Payload::BlankText:
        data->setText(QStringLiteral(" \t\n "));
        break;
    case Payload::EmptyAddressList:
        data->setUrls({});
        break;
    case Payload::Unknown:
        // Data only under a type the control does not read.
        data->setData(QStringLiteral("application/x-unknown"), "bytes");
        break;
    }
    return data;
}

template<typename... Slot> QList<qint16> slotList(Slot... slot)
{
    // Casting each argument to qint16 gives a QList<qint16>, so QCOMPARE against openSlots() and
    // freeSlots() compares lists of one element type.
    return {static_cast<qint16>(slot)...};
}

} // namespace

// Lets Payload travel in a QVariant, which QTest::addColumn and QFETCH need.
Q_DECLARE_METATYPE(Payload)

class TabModelTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScriptedTabs> tabs;
    // Taken from tabs in init; it is only valid until cleanup resets tabs.
    WBControl *control = nullptr;
    // Owned by the control after init, so this pointer lives exactly as long as the control.
    RecordingPictureHandler *pictures = nullptr;

    ScriptedEngine *engine(int slot) const { return tabs->engine(slot); }
    QWidget *element(const char *role, int slot) const { return tabs->element(role, slot); }
    QString title(int slot) const { return tabs->title(slot); }
    // Faces start at 60 twips and each is 2700 wide with no gap, so the n-th face from the left
    // starts at 60 + 2700 × n: 2760, 5460, 8160, 10860.
    double faceLeft(int slot) const { return Twips::fromPixels(element("MTab", slot)->x()); }
    // isVisibleTo(control) asks whether the widget would show within the control, independent of
    // whether the top-level window is on screen.
    bool closeButtonShown(int slot) const { return element("Tcbt", slot)->isVisibleTo(control); }
    bool containerShown(int slot) const { return element("WBCnt", slot)->isVisibleTo(control); }
    QRectF containerTwips(int slot) const
    {
        return Twips::fromPixels(element("WBCnt", slot)->geometry());
    }
    QRectF browserTwips(int slot) const
    {
        return Twips::fromPixels(engine(slot)->widget()->geometry());
    }
    void pressFace(int slot, Qt::MouseButton button) { TabFaces::click(control, slot, button); }
    TabFaces::Look look(int slot) const { return TabFaces::look(control, slot); }
    // Slot 0 is never in openSlots(), so it is put first by hand; the rest follow openSlots(),
    // which is the left-to-right order of faces, not slot order.
    QList<TabFaces::Look> looks() const
    {
        QList<TabFaces::Look> all{look(0)};
        for (const qint16 slot : control->openSlots())
            all.append(look(slot));
        return all;
    }
    void openTabs(int count)
    {
        // The urls count from 0, so with no free slot the tab landing in slot k navigates to
        // example.test/(k-1); false asks for a tab that navigates rather than a blank one.
        for (int i = 0; i < count; ++i)
            control->NewWindow(QStringLiteral("http://example.test/%1").arg(i), false);
    }

private Q_SLOTS:
    void init()
    {
        // 9000 by 6000 twips, width then height; below the 480-twip strip the page area is then
        // 9000 by 5520.
        tabs = std::make_unique<ScriptedTabs>(9000, 6000);
        control = tabs->control;
        auto handler = std::make_unique<RecordingPictureHandler>();
        pictures = handler.get();
        // The control takes ownership; pictures keeps the raw pointer for the checks.
        control->setPictureDropHandler(std::move(handler));
        QVERIFY(tabs->isActive());
        // Away from where the last test left the pointer: a move to the point the
        // pointer is already at is not reported.
        QTest::mouseMove(tabs->elsewhere, QPoint(1, 1));
    }

    void cleanup() { tabs.reset(); }

    void startsWithPermanentFirstTab()
    {
        // The permanent tab starts selected and its page was only sent GoHome; it never shows a
        // close button and belongs to neither slot list, both of which stay empty until a tab
        // opens.
        QCOMPARE(control->CurTab(), 0);
        QCOMPARE(faceLeft(0), 60.0);
        QCOMPARE(Twips::fromPixels(element("MTab", 0)->size()), QSizeF(2700, 420));
        QVERIFY(!closeButtonShown(0));
        QVERIFY(containerShown(0));
        QCOMPARE(engine(0)->calls, QStringList{QStringLiteral("GoHome")});
        QCOMPARE(title(0), QStringLiteral("MTabBox"));
        QVERIFY(control->openSlots().isEmpty());
        QVERIFY(control->freeSlots().isEmpty());
    }

    void newTabsStandSideBySide()
    {
        openTabs(2);
        // Each new tab is placed right of the last and selected; only the selected tab shows its
        // close button and page container.
        QCOMPARE(faceLeft(1), 2760.0);
        QCOMPARE(faceLeft(2), 5460.0);
        QCOMPARE(control->openSlots(), slotList(1, 2));
        QCOMPARE(control->CurTab(), 2);
        QVERIFY(closeButtonShown(2));
        QVERIFY(!closeButtonShown(1));
        QVERIFY(containerShown(2));
        QVERIFY(!containerShown(1));
        QVERIFY(!containerShown(0));
        // openTabs(2) asked for urls /0 and /1, so slot 2 got /1.
        QCOMPARE(engine(2)->navigations, QStringList{QStringLiteral("http://example.test/1")});
        // The selected container fills the control below the 480-twip strip: 6000 - 480 = 5520
        // high.
        QCOMPARE(containerTwips(2), QRectF(0, 480, 9000, 6000 - 480));
    }

    void closedSlotsAreReusedFirstClosedFirst()
    {
        openTabs(3);
        // Closing slot 2 of 1, 2, 3 slides slot 3's face left to 5460, blanks the closed page and
        // puts 2 on the free list; the selection stays on 3.
        control->CloseTab(2);
        QCOMPARE(faceLeft(3), 5460.0);
        QCOMPARE(control->CurTab(), 3);
        QCOMPARE(control->openSlots(), slotList(1, 3));
        QCOMPARE(control->freeSlots(), slotList(2));
        QVERIFY(!element("MTab", 2)->isVisibleTo(control));
        QCOMPARE(engine(2)->navigations.last(), QStringLiteral("About:Blank"));

        // A free slot is reused before a new number is made; slot 2 comes back at the right end,
        // 8160, and joins openSlots last, keeping openSlots in strip order.
        control->NewWindow(QStringLiteral("http://reused.test/"), false);
        QCOMPARE(control->CurTab(), 2);
        QCOMPARE(faceLeft(2), 8160.0);
        QCOMPARE(control->openSlots(), slotList(1, 3, 2));
        QVERIFY(control->freeSlots().isEmpty());

        // With no free slot the next number, 4, is made and placed at 60 + 2700 × 4 = 10860.
        control->NewWindow(QStringLiteral("http://fresh.test/"), false);
        QCOMPARE(control->CurTab(), 4);
        QCOMPARE(faceLeft(4), 10860.0);
    }

    void closingTheOnlyExtraTabSelectsTheFirst()
    {
        openTabs(1);
        QSignalSpy selections(control, &WBControl::SelectTab);
        // The selection falls back to slot 0 with a single SelectTab, and slot 0 shows its page
        // again.
        control->CloseTab(1);
        QCOMPARE(control->CurTab(), 0);
        QCOMPARE(selections.count(), 1);
        QVERIFY(containerShown(0));
        QVERIFY(control->openSlots().isEmpty());
        QCOMPARE(control->freeSlots(), slotList(1));

        // Even a blank tab takes the freed slot 1 and the first place after slot 0.
        control->NewWindow(QString(), true);
        QCOMPARE(control->CurTab(), 1);
        QCOMPARE(faceLeft(1), 2760.0);
    }

    void closingTheRightmostSelectsTwice()
    {
        openTabs(3);
        QSignalSpy selections(control, &WBControl::SelectTab);
        // Closing the selected rightmost tab 3 raises SelectTab twice and leaves slot 2, its left
        // neighbour, selected.
        control->CloseTab(3);
        QCOMPARE(selections.count(), 2);
        QCOMPARE(control->CurTab(), 2);
        QCOMPARE(control->openSlots(), slotList(1, 2));
        QCOMPARE(control->freeSlots(), slotList(3));
    }

    void closingAnythingButAnOpenTabChangesNothing()
    {
        openTabs(2);
        control->CloseTab(1);
        const QStringList before = engine(2)->navigations;
        QSignalSpy selections(control, &WBControl::SelectTab);
        // A slot on the free list and one that never existed are both ignored: no signal, no list
        // change, no navigation on the remaining tab.
        control->CloseTab(1); // already closed
        control->CloseTab(7); // never created
        QCOMPARE(selections.count(), 0);
        QCOMPARE(control->openSlots(), slotList(2));
        QCOMPARE(control->freeSlots(), slotList(1));
        QCOMPARE(engine(2)->navigations, before);
    }

    void aFirstTabClosingItselfIsBlankedAndKept()
    {
        openTabs(1);
        bool cancel = false;
        // The permanent tab cannot close: the close is cancelled, its page is blanked, it joins
        // neither list, and the selection stays on slot 1.
        Q_EMIT engine(0)->WindowClosing(false, cancel);
        QVERIFY(cancel);
        QCOMPARE(engine(0)->navigations, QStringList{QStringLiteral("About:Blank")});
        QCOMPARE(control->CurTab(), 1);
        QCOMPARE(control->openSlots(), slotList(1));
        QVERIFY(control->freeSlots().isEmpty());
    }

    void blankTabStartsNoNavigation()
    {
        QSignalSpy selections(control, &WBControl::SelectTab);
        // Opened blank, the given url is ignored: the tab is selected once, starts no navigation
        // and shows Blank.
        control->NewWindow(QStringLiteral("http://ignored.test/"), true);
        QCOMPARE(selections.count(), 1);
        QCOMPARE(control->CurTab(), 1);
        QVERIFY(engine(1)->navigations.isEmpty());
        QCOMPARE(title(1), Blank);
    }

    void newTabNavigatesBeforeSelectingAndJoinsTheListLast()
    {
        QStringList seen;
        // Records the state at the moment SelectTab fires; engines.back() is the newest engine.
        connect(control, &WBControl::SelectTab, this, [&] {
            seen.append(QStringLiteral("navigations=%1 open=%2")
                            .arg(tabs->engines->engines.back()->navigations.size())
                            .arg(control->openSlots().size()));
        });
        control->NewWindow(QStringLiteral("http://a.test/"), false);
        // The new page has already been sent its url while its slot is not yet in openSlots:
        // navigation comes first, then selection, then joining the list.
        QCOMPARE(seen, QStringList{QStringLiteral("navigations=1 open=0")});
    }

    void openUrlTitles_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("title");
        QTest::newRow("short") << QStringLiteral("http://a.cn/") << QStringLiteral("http://a.cn/");
        QTest::newRow("long") << QStringLiteral("http://www.example.com/a/very/long/path.html")
                              << QStringLiteral("http://www");
    }

    void openUrlTitles()
    {
        QFETCH(QString, url);
        QFETCH(QString, title);
        openTabs(1);
        control->OpenURL(url);
        QCOMPARE(this->title(1), title);
        QCOMPARE(engine(1)->navigations.last(), url);
        QLabel *label = static_cast<QLabel *>(element("Tstr", 1));
        QWidget *face = element("MTab", 1);
        // The title label is centred in its face, to the pixel by integer division.
        QCOMPARE(label->x(), (face->width() - label->width()) / 2);
    }

    void openUrlActsOnTheFirstTabToo()
    {
        // With no extra tab, OpenURL navigates and retitles slot 0, the selected one.
        control->OpenURL(QStringLiteral("http://b.cn/"));
        QCOMPARE(engine(0)->navigations, QStringList{QStringLiteral("http://b.cn/")});
        QCOMPARE(title(0), QStringLiteral("http://b.cn/"));
    }

    void addressDropsOpenInTheirTab_data()
    {
        QTest::addColumn<QByteArray>("role");
        QTest::addColumn<int>("slot");
        QTest::addColumn<Payload>("kind");
        QTest::addColumn<QString>("address");
        const QString page = QStringLiteral("http://dropped.test/page");
        // TabFaces::addDropRows fills the role and slot columns; each call here gives the payload
        // kind and the address expected to open.
        TabFaces::addDropRows("text", Payload::Text, page);
        TabFaces::addDropRows("padded text", Payload::PaddedText, page);
        TabFaces::addDropRows("address list", Payload::AddressList, page);
        TabFaces::addDropRows("file", Payload::FileList,
                              QStringLiteral("file:///tmp/dropped page.html"));
        TabFaces::addDropRows("text and urls", Payload::TextBeforeUrls, page);
        TabFaces::addDropRows("text and picture", Payload::TextBeforePicture, page);
        TabFaces::addDropRows("100,000 characters", Payload::HugeText,
                              QString(100000, QLatin1Char('w')));
    }

    // The dropped address opens in the tab it was dropped on, which is then selected as
    // by a click on its face: its page takes the keyboard.
    void addressDropsOpenInTheirTab()
    {
        QFETCH(QByteArray, role);
        QFETCH(int, slot);
        QFETCH(Payload, kind);
        QFETCH(QString, address);
        using enum TabFaces::Look;
        openTabs(2);
        // Focus goes elsewhere first, so the page holding it at the end proves the drop moved it
        // there.
        tabs->elsewhere->setFocus();
        const QString titleBefore = title(slot);
        QSignalSpy selections(control, &WBControl::SelectTab);

        const auto data = payload(kind);
        const TabFaces::DragAndDrop answers = TabFaces::drop(element(role, slot), *data);

        // Both the drag-move and the drop are answered with a copy, which leaves the source's data
        // in place.
        QCOMPARE(answers.move, TabFaces::Copied);
        QCOMPARE(answers.drop, TabFaces::Copied);
        // The tab first opened the openTabs url for its slot, slot - 1; the drop appends the
        // dropped address after it.
        const QString opened = QStringLiteral("http://example.test/%1").arg(slot - 1);
        QCOMPARE(engine(slot)->navigations, (QStringList{opened, address}));
        // With slots 1 and 2 open, 3 - slot is the other one of them, which must keep its single
        // navigation.
        QCOMPARE(engine(3 - slot)->navigations.size(), 1);
        QVERIFY(engine(0)->navigations.isEmpty());
        QCOMPARE(selections.count(), 1);
        QCOMPARE(control->CurTab(), slot);
        QList expected{Normal, Normal, Normal};
        expected[slot] = Selected;
        QCOMPARE(looks(), expected);
        QVERIFY(closeButtonShown(slot));
        QVERIFY(!closeButtonShown(3 - slot));
        // The page of the tab dropped on takes the keyboard, as after a click on its face.
        QVERIFY(engine(slot)->widget()->hasFocus());
        // The tab is named by its page, once the page reports a title.
        QCOMPARE(title(slot), titleBefore);
        QVERIFY(pictures->pictures.isEmpty());
    }

    void pictureDropsGoToTheHandler_data()
    {
        QTest::addColumn<QByteArray>("role");
        QTest::addColumn<int>("slot");
        QTest::addColumn<Payload>("kind");
        // Only the picture kind; these rows need no address column.
        TabFaces::addDropRows("picture", Payload::Picture);
    }

    // A picture is shown by the host's handler; the tabs stay as they were.
    void pictureDropsGoToTheHandler()
    {
        QFETCH(QByteArray, role);
        QFETCH(int, slot);
        QFETCH(Payload, kind);
        using enum TabFaces::Look;
        openTabs(2);
        QSignalSpy selections(control, &WBControl::SelectTab);

        const auto data = payload(kind);
        const TabFaces::DragAndDrop answers = TabFaces::drop(element(role, slot), *data);

        QCOMPARE(answers.move, TabFaces::Copied);
        QCOMPARE(answers.drop, TabFaces::Copied);
        // The handler got one picture; it came through encoded bytes, so it is converted back to
        // ARGB32 before the pixel comparison.
        QCOMPARE(pictures->pictures.size(), 1);
        QCOMPARE(pictures->pictures.first().convertToFormat(QImage::Format_ARGB32), testPicture());
        // Nothing is selected or navigated: slot 2 stays selected, slot 0 has no navigation and
        // slots 1 and 2 keep their one.
        QCOMPARE(selections.count(), 0);
        QCOMPARE(control->CurTab(), 2);
        QCOMPARE(looks(), (QList{Normal, Normal, Selected}));
        for (const int each : {0, 1, 2})
            QCOMPARE(engine(each)->navigations.size(), each == 0 ? 0 : 1);

        // A second picture goes the same way.
        TabFaces::drop(element(role, slot), *data);
        QCOMPARE(pictures->pictures.size(), 2);
    }

    void uselessDropsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("role");
        QTest::addColumn<int>("slot");
        QTest::addColumn<Payload>("kind");
        QTest::addColumn<Qt::DropActions>("offered");
        // All three actions are offered, so the four rows below are refused for their data alone.
        const Qt::DropActions any = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        TabFaces::addDropRows("empty text", Payload::EmptyText, any);
        TabFaces::addDropRows("blank text", Payload::BlankText, any);
        TabFaces::addDropRows("empty address list", Payload::EmptyAddressList, any);
        TabFaces::addDropRows("unknown data", Payload::Unknown, any);
        // Taking a drag its source only lets go of would take the data from the source.
        TabFaces::addDropRows("text that can only be moved", Payload::Text,
                              Qt::DropActions(Qt::MoveAction));
        // A picture offered only for moving is refused like the text row before it, although with
        // a copy offer a picture is taken.
        TabFaces::addDropRows("picture that can only be moved", Payload::Picture,
                              Qt::DropActions(Qt::MoveAction));
    }

    void uselessDropsAreRefused()
    {
        QFETCH(QByteArray, role);
        QFETCH(int, slot);
        QFETCH(Payload, kind);
        QFETCH(Qt::DropActions, offered);
        using enum TabFaces::Look;
        openTabs(2);
        QSignalSpy selections(control, &WBControl::SelectTab);

        const auto data = payload(kind);
        const TabFaces::DragAndDrop answers = TabFaces::drop(element(role, slot), *data, offered);

        // Both answers refuse; nothing navigates, the selection stays on slot 2 and no picture
        // arrives.
        QCOMPARE(answers.move, TabFaces::Refused);
        QCOMPARE(answers.drop, TabFaces::Refused);
        for (const int each : {0, 1, 2})
            QCOMPARE(engine(each)->navigations.size(), each == 0 ? 0 : 1);
        QCOMPARE(selections.count(), 0);
        QCOMPARE(control->CurTab(), 2);
        QCOMPARE(looks(), (QList{Normal, Normal, Selected}));
        QVERIFY(pictures->pictures.isEmpty());
    }

    void resizeLaysOutOnlyTheSelectedPage()
    {
        openTabs(3);
        control->resize(Twips::toPixels(QSizeF(12000, 9000)));
        // Only the selected container is laid out: 12000 wide and 9000 - 480 = 8520 high.
        QCOMPARE(containerTwips(3), QRectF(0, 480, 12000, 9000 - 480));
        // The page sits 15 twips up and left in its container and is 45 twips wider and taller:
        // 12000 + 45 = 12045 and 8520 + 45 = 8565.
        QCOMPARE(browserTwips(3), QRectF(-15, -15, 12045, 8565));
        // A background container keeps the width of its last layout, 9000, until it is selected.
        QCOMPARE(containerTwips(1).width(), 9000.0);

        pressFace(1, Qt::LeftButton);
        QCOMPARE(control->CurTab(), 1);
        // Selecting slot 1 lays its container out at the current size.
        QCOMPARE(containerTwips(1), QRectF(0, 480, 12000, 9000 - 480));
    }

    void noLayoutAtSixHundredOrLess()
    {
        const QRectF before = containerTwips(0);
        control->resize(Twips::toPixels(QSizeF(4995, 600)));
        // At a height of 600 twips or less nothing is laid out and the container keeps its old
        // geometry.
        QCOMPARE(containerTwips(0), before);
        control->resize(Twips::toPixels(QSizeF(4995, 615)));
        // At 615 twips the page area is 615 - 480 = 135 high.
        QCOMPARE(containerTwips(0), QRectF(0, 480, 4995, 135));
    }

    void pressesOnFaces()
    {
        openTabs(2);
        QSignalSpy selections(control, &WBControl::SelectTab);
        // A right press on an unselected face selects nothing.
        pressFace(1, Qt::RightButton);
        QCOMPARE(control->CurTab(), 2);
        QCOMPARE(selections.count(), 0);

        // A left press on the face already selected still raises SelectTab and gives its page the
        // focus.
        pressFace(2, Qt::LeftButton);
        QCOMPARE(control->CurTab(), 2);
        QCOMPARE(selections.count(), 1);
        QVERIFY(engine(2)->widget()->hasFocus());

        // The title and the icon pass presses to their face.
        QWidget *title = element("Tstr", 1);
        // Clicking at the title label's centre reaches face 1, selecting it and moving the close
        // button there.
        TabFaces::click(control, 1, Qt::LeftButton, title->geometry().center());
        QCOMPARE(control->CurTab(), 1);
        QCOMPARE(selections.count(), 2);
        QVERIFY(engine(1)->widget()->hasFocus());
        QVERIFY(closeButtonShown(1));
        QVERIFY(!closeButtonShown(2));
    }

    void selectionFocusesThePage()
    {
        control->NewWindow(QStringLiteral("http://a.test/"), false);
        // A tab opened with a url gives its page the keyboard on opening.
        QVERIFY(engine(1)->widget()->hasFocus());

        // Pressing the tab that is already selected takes the focus back to its page.
        tabs->elsewhere->setFocus();
        QSignalSpy selections(control, &WBControl::SelectTab);
        pressFace(1, Qt::LeftButton);
        QCOMPARE(selections.count(), 1);
        QCOMPARE(control->CurTab(), 1);
        QVERIFY(engine(1)->widget()->hasFocus());
    }

    void focusGoesToTheSelectedPage()
    {
        openTabs(1);
        pressFace(0, Qt::LeftButton);
        // The window is activated first so setFocus takes effect and hasFocus can report it.
        control->window()->activateWindow();
        control->setFocus();
        // Focus given to the control passes on to the selected page, here slot 0's.
        QVERIFY(engine(0)->widget()->hasFocus());
    }

    void pageTitles_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("page") << QStringLiteral("http://a.cn/") << QStringLiteral("新闻")
                              << QStringLiteral("新闻");
        QTest::newRow("blank page")
            << QStringLiteral("about:blank") << QStringLiteral("about:blank") << Blank;
        // The location, compared in any letter case, decides Blank; the reported text is then
        // ignored.
        QTest::newRow("blank, any case")
            << QStringLiteral("About:Blank") << QStringLiteral("x") << Blank;
        // Thirty characters are cut to the first ten plus "...", the rule the accessibility tests
        // also read.
        QTest::newRow("thirty characters")
            << QStringLiteral("http://a.cn/") << QStringLiteral("abcdefghijklmnopqrstuvwxyz0123")
            << QStringLiteral("abcdefghij...");
        // A dropped text the engine could not open comes back as the page's title.
        QTest::newRow("100,000 characters")
            << QStringLiteral("http://a.cn/") << QString(100000, QLatin1Char('w'))
            << QStringLiteral("wwwwwwwwww...");
        // An empty title leaves the tab showing what it had, here the url it opened with.
        QTest::newRow("empty keeps the title")
            << QStringLiteral("http://a.cn/") << QString() << QStringLiteral("http://x.cn/");
    }

    void pageTitles()
    {
        QFETCH(QString, location);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        control->NewWindow(QStringLiteral("http://x.cn/"), false);
        // Set before the title change, since URLChang reports the engine's location at that
        // moment.
        engine(1)->location = location;
        QSignalSpy titles(control, &WBControl::TitleChange);
        QSignalSpy urls(control, &WBControl::URLChang);
        Q_EMIT engine(1)->TitleChange(text);
        QCOMPARE(title(1), shown);
        QCOMPARE(titles.count(), 1);
        // TitleChange carries the slot and the raw text, not the shortened text shown; URLChang
        // carries the location as its second argument.
        QCOMPARE(titles.at(0).at(0).value<qint16>(), 1);
        QCOMPARE(titles.at(0).at(1).toString(), text);
        QCOMPARE(urls.count(), 1);
        QCOMPARE(urls.at(0).at(1).toString(), location);
    }

    void busyBrowsersRaiseNoUrlChange()
    {
        engine(0)->busy = true;
        QSignalSpy titles(control, &WBControl::TitleChange);
        QSignalSpy urls(control, &WBControl::URLChang);
        Q_EMIT engine(0)->TitleChange(QStringLiteral("t"));
        QCOMPARE(titles.count(), 1);
        // While the engine is busy a title change is still forwarded, but no URLChang is raised.
        QCOMPARE(urls.count(), 0);
    }

    void eventsCarryTheSlotNumber()
    {
        openTabs(2);
        QSignalSpy before(control, &WBControl::BeforeNavigate2);
        QSignalSpy begin(control, &WBControl::DownloadBegin);
        QSignalSpy progress(control, &WBControl::ProgressChange);
        QSignalSpy committed(control, &WBControl::NavigateComplete2);
        QSignalSpy property(control, &WBControl::PropertyChange);
        engine(1)->location = QStringLiteral("http://one.cn/");

        QVERIFY(!engine(1)->Silent());
        Q_EMIT engine(1)->BeforeNavigate2(QStringLiteral("http://next.cn/"));
        // BeforeNavigate2 leaves the engine Silent.
        QVERIFY(engine(1)->Silent());
        Q_EMIT engine(1)->DownloadBegin();
        Q_EMIT engine(1)->ProgressChange(5000, 10000);
        Q_EMIT engine(1)->NavigateComplete2(QStringLiteral("http://next.cn/"));
        Q_EMIT engine(1)->PropertyChange(QStringLiteral("p"));

        // Each forwarded event has the slot put before the engine's arguments; DownloadBegin adds
        // the engine's location at that time, still the old page and not the one about to load.
        QCOMPARE(before.takeFirst(), (QVariantList{qint16(1), QStringLiteral("http://next.cn/")}));
        QCOMPARE(begin.takeFirst(), (QVariantList{qint16(1), QStringLiteral("http://one.cn/")}));
        QCOMPARE(progress.takeFirst(), (QVariantList{qint16(1), 5000, 10000}));
        QCOMPARE(committed.takeFirst(),
                 (QVariantList{qint16(1), QStringLiteral("http://next.cn/")}));
        QCOMPARE(property.takeFirst(), (QVariantList{qint16(1), QStringLiteral("p")}));
    }

    void downloadCompleteRelaysTheSelectedBrowser()
    {
        // A width of no whole number of pixels, where +40 and +45 twips round apart.
        const double width = 9010;
        const double height = 6000;
        control->setGeometryTwips(0, 0, width, height);
        openTabs(2);
        QSignalSpy complete(control, &WBControl::DownloadComplete);
        // A background tab's DownloadComplete is relayed with its slot and also re-lays out the
        // selected browser, slot 2, at -20, -20 with 45 extra width and the page height plus 20.
        Q_EMIT engine(1)->DownloadComplete(); // a background tab
        QCOMPARE(complete.takeFirst(), QVariantList{qint16(1)});
        QCOMPARE(engine(2)->widget()->geometry(),
                 Twips::toPixels(-20, -20, width + 45, height - 480 + 20));

        // The next layout puts the usual margins back.
        control->setGeometryTwips(0, 0, width, height + 15);
        // That layout gives 40 extra twips both ways: width + 40, and 6015 - 480 + 40 in height.
        QCOMPARE(engine(2)->widget()->geometry(),
                 Twips::toPixels(-20, -20, width + 40, height + 15 - 480 + 40));
    }

    void pagesOpeningWindowsGetANewTab()
    {
        openTabs(1);
        // Slot 0 is selected first so its window request is honoured; a request from a background
        // tab is only noticed.
        pressFace(0, Qt::LeftButton);
        QStringList order;
        connect(control, &WBControl::NewWindow2, this,
                [&](qint16 index) { order.append(QStringLiteral("NewWindow2 %1").arg(index)); });
        connect(control, &WBControl::SelectTab, this,
                [&] { order.append(QStringLiteral("SelectTab %1").arg(control->CurTab())); });
        BrowserEngine *target = nullptr;
        bool cancel = false;
        // NewWindow2 is forwarded with the asking slot 0 before the new tab, slot 2, is selected;
        // target comes back as the new tab's engine.
        Q_EMIT engine(0)->NewWindow2(QStringLiteral("http://a.test/new"), target, cancel);
        QCOMPARE(order,
                 (QStringList{QStringLiteral("NewWindow2 0"), QStringLiteral("SelectTab 2")}));
        QCOMPARE(target, engine(2));
        QCOMPARE(control->openSlots(), slotList(1, 2));
        // The control sends the new tab no navigation; its face is placed third in the strip at
        // 5460.
        QVERIFY(engine(2)->navigations.isEmpty());
        QCOMPARE(faceLeft(2), 5460.0);
    }

    // A window the engine refused, and one asked for by a page in the background, are
    // told as notices about the page; no tab opens and the selection stays.
    void windowsNotOpenedAreNoticed_data()
    {
        QTest::addColumn<bool>("fromBackground");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused by the engine")
            << false << QStringLiteral("http://a.test/ad") << QStringLiteral("http://a.test/ad");
        QTest::newRow("from a tab in the background")
            << true << QStringLiteral("http://a.test/ad") << QStringLiteral("http://a.test/ad");
        QTest::newRow("control characters shown encoded")
            << false << QStringLiteral("http://a.test/\r\nad\x07\x1b[2J")
            << QStringLiteral("http://a.test/%0D%0Aad%07%1B[2J");
        QTest::newRow("right-to-left override shown encoded")
            << false << QStringLiteral("http://a.test/\u202Eexe.txt")
            << QStringLiteral("http://a.test/%E2%80%AEexe.txt");
    }

    void windowsNotOpenedAreNoticed()
    {
        QFETCH(bool, fromBackground);
        QFETCH(QString, address);
        QFETCH(QString, shown);
        openTabs(2);
        QSignalSpy notices(control, &WBControl::PageNotice);
        QSignalSpy windows(control, &WBControl::NewWindow2);
        QSignalSpy selections(control, &WBControl::SelectTab);
        // From slot 1, a background tab, the window request itself is refused; from the selected
        // slot 2 the engine reports a blocked window.
        if (fromBackground) {
            BrowserEngine *target = nullptr;
            bool cancel = false;
            Q_EMIT engine(1)->NewWindow2(address, target, cancel);
            // target stays null, so no window is opened for the page.
            QCOMPARE(target, nullptr);
        } else {
            Q_EMIT engine(2)->NewWindowBlocked(address);
        }
        const qint16 from = fromBackground ? 1 : 2;
        QCOMPARE(notices.count(), 1);
        // The notice names the asking slot and holds a fixed prefix followed by the encoded
        // address.
        QCOMPARE(notices.first(), (QVariantList{from, QStringLiteral("已阻止弹出窗口: ") + shown}));
        QCOMPARE(windows.count(), 0);
        QCOMPARE(selections.count(), 0);
        QCOMPARE(control->openSlots(), slotList(1, 2));
        QCOMPARE(control->CurTab(), 2);
    }

    void pagesClosingThemselvesCloseTheirTab()
    {
        openTabs(3);
        bool cancel = false;
        // A page closing itself has the engine's close cancelled and its tab closed; faces 2 and 3
        // slide one place left and the selection stays on 3.
        Q_EMIT engine(1)->WindowClosing(false, cancel);
        QVERIFY(cancel);
        QCOMPARE(control->openSlots(), slotList(2, 3));
        QCOMPARE(control->CurTab(), 3);
        QCOMPARE(faceLeft(2), 2760.0);
        QCOMPARE(faceLeft(3), 5460.0);
    }

    void lostPagesAreNoticedWithTheirAddress_data()
    {
        QTest::addColumn<BrowserEngine::PageLoss>("reason");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("notice");
        QTest::newRow("crashed") << BrowserEngine::PageLoss::Crashed
                                 << QStringLiteral("http://lost.cn/a?b=1")
                                 << QStringLiteral("网页已崩溃: http://lost.cn/a?b=1");
        QTest::newRow("killed") << BrowserEngine::PageLoss::Killed
                                << QStringLiteral("http://lost.cn/")
                                << QStringLiteral("网页已被终止: http://lost.cn/");
        QTest::newRow("ended") << BrowserEngine::PageLoss::Ended
                               << QStringLiteral("http://lost.cn/")
                               << QStringLiteral("网页已结束: http://lost.cn/");
        QTest::newRow("no address")
            << BrowserEngine::PageLoss::Crashed << QString() << QStringLiteral("网页已崩溃");
    }

    void lostPagesAreNoticedWithTheirAddress()
    {
        QFETCH(BrowserEngine::PageLoss, reason);
        QFETCH(QString, url);
        QFETCH(QString, notice);
        openTabs(2);
        QSignalSpy notices(control, &WBControl::PageNotice);
        // A background tab's loss is noticed too, under its own slot.
        Q_EMIT engine(1)->PageLost(url, reason); // a background tab
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.first(), (QVariantList{qint16(1), notice}));
    }

    // Each tab has its own offer, and its buttons answer that tab's page.
    void notRespondingPagesAreOfferedAChoice()
    {
        openTabs(2);
        const auto bar = [this](int slot) {
            // findChild returns null when the container holds no bar, which the check on slot 1
            // relies on.
            return element("WBCnt", slot)->findChild<QWidget *>(QStringLiteral("HangBar"));
        };
        const auto answers = [this](int slot) {
            // Only the two answer calls are kept, matched whole by the anchored pattern, so other
            // calls such as GoHome do not count.
            return engine(slot)->calls.filter(
                QRegularExpression(QStringLiteral("^(WaitForPage|EndPage)$")));
        };
        const auto click = [&](int slot, const char *name) {
            auto *button = bar(slot)->findChild<QWidget *>(QLatin1String(name));
            QTest::mouseMove(button);
            QTest::mouseClick(button, Qt::LeftButton);
        };
        Q_EMIT engine(2)->NotResponding();
        QVERIFY(bar(2)->isVisible());
        // The bar belongs to the tab that stopped responding; slot 1 never gets one.
        QVERIFY(!bar(1));

        click(2, "hangWait");
        QVERIFY(!bar(2)->isVisible());
        // Wait hides the bar and sends WaitForPage to that page alone.
        QCOMPARE(answers(2), QStringList{QStringLiteral("WaitForPage")});

        Q_EMIT engine(2)->NotResponding();
        QVERIFY(bar(2)->isVisible());
        Q_EMIT engine(2)->Responding();
        // A page that responds again hides its bar without any answer being sent.
        QVERIFY(!bar(2)->isVisible());

        Q_EMIT engine(2)->NotResponding();
        click(2, "hangEnd");
        QVERIFY(!bar(2)->isVisible());
        // End hides the bar and adds EndPage; slot 1's page never receives an answer.
        QCOMPARE(answers(2),
                 (QStringList{QStringLiteral("WaitForPage"), QStringLiteral("EndPage")}));
        QVERIFY(answers(1).isEmpty());
    }

    void urlPropertyUsesTheSelectedTab()
    {
        openTabs(1);
        engine(0)->location = QStringLiteral("http://zero.cn/");
        engine(1)->location = QStringLiteral("http://one.cn/");
        // URL reads the selected tab's location, setURL navigates the selected tab, and after slot
        // 0 is pressed URL follows it.
        QCOMPARE(control->URL(), QStringLiteral("http://one.cn/"));
        control->setURL(QStringLiteral("http://written.cn/"));
        QCOMPARE(engine(1)->navigations.last(), QStringLiteral("http://written.cn/"));
        pressFace(0, Qt::LeftButton);
        QCOMPARE(control->URL(), QStringLiteral("http://zero.cn/"));
    }

    void closeButtonClosesOnReleaseInside()
    {
        openTabs(2);
        QWidget *close = element("Tcbt", 2);
        QTest::mouseMove(close, QPoint(3, 3));
        QTest::mousePress(close, Qt::LeftButton, {}, QPoint(3, 3));
        // The press alone closes nothing; the tab is still selected.
        QCOMPARE(control->CurTab(), 2);
        QTest::mouseRelease(close, Qt::LeftButton, {}, QPoint(3, 3));
        // Releasing inside the button closes tab 2 and selects slot 1, which then alone looks
        // Selected.
        QCOMPARE(control->CurTab(), 1);
        QCOMPARE(control->openSlots(), slotList(1));
        QCOMPARE(looks(), (QList{TabFaces::Look::Normal, TabFaces::Look::Selected}));
    }

    void closeButtonDraggedOffLeavesTheTabOpen()
    {
        openTabs(1);
        auto *close = static_cast<PictureBox *>(element("Tcbt", 1));
        // The button's normal picture is kept before the press so it can be checked to show again
        // after the drag off.
        const QPixmap normal = close->picture();
        QTest::mouseMove(close, QPoint(3, 3));
        QTest::mousePress(close, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseMove(element("MTab", 1), TabFaces::spot());
        QTest::mouseRelease(element("MTab", 1), Qt::LeftButton, {}, TabFaces::spot());
        // Released over the face rather than the button, the tab stays open.
        QCOMPARE(control->openSlots(), slotList(1));
        QVERIFY(close->isShowing(normal));
    }

    // Each click selects the clicked tab: its face alone shows the selected picture,
    // also while the pointer rests on it.
    void onlyTheSelectedFaceLooksSelected()
    {
        using enum TabFaces::Look;
        openTabs(2);
        QCOMPARE(looks(), (QList{Normal, Normal, Selected}));
        // The order comes back to slot 1 after the others, and each pass also rests the pointer on
        // the selected face to show hovering does not change its look.
        for (const int slot : {0, 1, 2, 1}) {
            pressFace(slot, Qt::LeftButton);
            QCOMPARE(control->CurTab(), slot);
            QList expected{Normal, Normal, Normal};
            expected[slot] = Selected;
            QCOMPARE(looks(), expected);
            TabFaces::moveOnto(control, slot, TabFaces::spot() + QPoint(3, 1));
            QCOMPARE(looks(), expected);
        }
    }

    void pressingTheSelectedFaceChangesNoLook_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void pressingTheSelectedFaceChangesNoLook()
    {
        QFETCH(Qt::MouseButton, button);
        using enum TabFaces::Look;
        openTabs(1);
        QSignalSpy selections(control, &WBControl::SelectTab);
        TabFaces::moveOnto(control, 1);
        // The face stays Selected while any button is held on it.
        QTest::mousePress(element("MTab", 1), button, {}, TabFaces::spot());
        QCOMPARE(look(1), Selected);
        QTest::mouseRelease(element("MTab", 1), button, {}, TabFaces::spot());
        QCOMPARE(looks(), (QList{Normal, Selected}));
        // Only the left button raises SelectTab, even on a tab already selected.
        QCOMPARE(selections.count(), button == Qt::LeftButton ? 1 : 0);
    }

    void hoverLightsOnlyUnselectedFaces()
    {
        using enum TabFaces::Look;
        openTabs(2);
        TabFaces::moveOnto(control, 1);
        // Hovering lights only an unselected face; moving onto the selected face 2 leaves the
        // others unlit.
        QCOMPARE(looks(), (QList{Normal, Hovered, Selected}));
        TabFaces::moveOnto(control, 0);
        QCOMPARE(looks(), (QList{Hovered, Normal, Selected}));
        TabFaces::moveOnto(control, 2);
        QCOMPARE(looks(), (QList{Normal, Normal, Selected}));

        // The face has no pressed look: held buttons keep it lit.
        TabFaces::moveOnto(control, 1);
        QTest::mousePress(element("MTab", 1), Qt::RightButton, {}, TabFaces::spot());
        QCOMPARE(look(1), Hovered);
        TabFaces::moveOnto(control, 1, TabFaces::spot() + QPoint(4, 2));
        QCOMPARE(look(1), Hovered);
        QTest::mouseRelease(element("MTab", 1), Qt::RightButton, {}, TabFaces::spot());
        QTest::mouseMove(tabs->elsewhere, QPoint(5, 5));
        // Releasing and moving away drops the hover light.
        QCOMPARE(looks(), (QList{Normal, Normal, Selected}));
    }

    // After a click on a tab the pointer belongs to nobody: a click elsewhere in the
    // window reaches what it is aimed at.
    void clicksElsewhereArriveAfterATabClick_data()
    {
        QTest::addColumn<int>("clicked");
        QTest::newRow("unselected tab") << 0;
        QTest::newRow("selected tab") << 1;
    }

    void clicksElsewhereArriveAfterATabClick()
    {
        QFETCH(int, clicked);
        openTabs(1);
        pressFace(clicked, Qt::LeftButton);
        // No widget keeps the mouse grab after the tab click, whichever tab was clicked.
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QTest::mouseMove(tabs->elsewhere, QPoint(5, 5));
        QTest::mouseClick(tabs->elsewhere, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(tabs->elsewhere->hasFocus());
        // The click elsewhere takes the focus and leaves the selection where the tab click put it.
        QCOMPARE(control->CurTab(), clicked);
    }
};

QUILLET_TEST_MAIN(TabModelTest)
#include "tst_tabmodel.moc"
