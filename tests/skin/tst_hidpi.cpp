// The skinned controls on a screen of device pixel ratio 2 (the test runs with
// QT_SCALE_FACTOR=2): each kind of skin picture is drawn from its double-size file,
// pixel for pixel, not from the single-size one scaled up; and the controls keep their
// sizes in twips, that is in device-independent pixels.
#include "button.h"
#include "mymenu.h"
#include "picturebox.h"
#include "scriptedtabs.h"
#include "statbar.h"
#include "testmain.h"
#include "twips.h"

#include <QApplication>

#include <memory>

class HiDpiTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> window;

    // How many of the pixels where `reference` is opaque `shown` (at `at`) differs in.
    static int differingPixels(const QImage &shown, QPoint at, const QImage &reference)
    {
        const QImage seen = shown.convertToFormat(QImage::Format_ARGB32);
        const QImage wanted = reference.convertToFormat(QImage::Format_ARGB32);
        int differing = 0;
        for (int y = 0; y < wanted.height(); ++y)
            for (int x = 0; x < wanted.width(); ++x)
                if (qAlpha(wanted.pixel(x, y)) == 255 &&
                    seen.pixel(at.x() + x, at.y() + y) != wanted.pixel(x, y))
                    ++differing;
        return differing;
    }

    // `element` grabbed shows `picture`'s double size at `at` (device pixels), and
    // that double size is no smooth enlargement of the single size.
    static void showsDoubleSize(QWidget *element, const QString &picture, QPoint at = {})
    {
        const QPixmap grabbed = element->grab();
        QCOMPARE(grabbed.devicePixelRatio(), 2.0);
        const QImage single(picture + QStringLiteral(".png"));
        const QImage doubled(picture + QStringLiteral("@2x.png"));
        QCOMPARE(doubled.size(), single.size() * 2);
        QCOMPARE(differingPixels(grabbed.toImage(), at, doubled), 0);
        const QImage enlarged =
            single.scaled(doubled.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY(differingPixels(enlarged, {}, doubled) > 0);
    }

private Q_SLOTS:
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

    void init()
    {
        window = std::make_unique<QWidget>();
        window->resize(600, 300);
    }
    void cleanup() { window.reset(); }

    void buttonFace()
    {
        auto *button = new Button(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(button->size(), Twips::toPixels(QSizeF(Button::Width, Button::Height)));
        auto *face = button->findChild<PictureBox *>(QStringLiteral("MButton"));
        QVERIFY(face);
        QCOMPARE(face->size(), QImage(QStringLiteral(":/skin/images/bt0.png")).size());
        // Whichever of its five looks the face shows (focus gives it one of them), it is
        // drawn from that look's double size. Its left end is clear of the caption.
        const QImage grabbed = face->grab(QRect(0, 0, 10, face->height())).toImage();
        int shown = -1;
        for (int look = 0; look < 5; ++look) {
            const QImage doubled = QImage(QStringLiteral(":/skin/images/bt%1@2x.png").arg(look))
                                       .copy(0, 0, 20, 2 * face->height());
            if (differingPixels(grabbed, {}, doubled) == 0)
                shown = look;
        }
        QVERIFY(shown >= 0);
    }

    void tabFaceAndCloseButton()
    {
        ScriptedTabs tabs(9000, 6000);
        QVERIFY(QTest::qWaitForWindowExposed(&tabs.host));
        QWidget *face = tabs.element("MTab", 0);
        QVERIFY(face);
        QCOMPARE(face->size(), QSize(180, 28));
        // The selected tab's rounded top edge, above the title, icon and close button.
        const QImage doubled(QStringLiteral(":/tabbrowser/images/T0@2x.png"));
        const QImage grabbed = face->grab(QRect(0, 0, face->width(), 3)).toImage();
        QCOMPARE(differingPixels(grabbed, {}, doubled.copy(0, 0, doubled.width(), 6)), 0);
        showsDoubleSize(face->findChild<QWidget *>(QStringLiteral("Tcbt0")),
                        QStringLiteral(":/tabbrowser/images/tc0"));
    }

    void menuCheckMark()
    {
        auto *menu = new MyMenu(window.get());
        menu->AddMenu(0, QStringLiteral("新建(&N)"));
        menu->checkItem(0);
        window->show();
        menu->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *mark = menu->findChild<PictureBox *>(QStringLiteral("MIcon0"));
        QVERIFY(mark);
        QCOMPARE(mark->size(), Twips::toPixels(QSizeF(300, 300)));
        showsDoubleSize(mark, QStringLiteral(":/menus/images/check"));
    }

    void statusBarBackground()
    {
        auto *bar = new StatBar(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QImage doubled(QStringLiteral(":/skin/images/StatBg@2x.png"));
        QCOMPARE(bar->height(), doubled.height() / 2);
        // A column of the bar that none of its elements covers shows the background.
        int column = bar->width() - 1;
        const auto covered = [bar](int x) {
            for (int y = 0; y < bar->height(); ++y)
                if (bar->childAt(x, y))
                    return true;
            return false;
        };
        while (column > 0 && covered(column))
            --column;
        QVERIFY(column > 0);
        const QImage grabbed = bar->grab(QRect(column, 0, 1, bar->height())).toImage();
        QCOMPARE(differingPixels(grabbed, {}, doubled), 0);
    }
};

QUILLET_TEST_MAIN(HiDpiTest)
#include "tst_hidpi.moc"
