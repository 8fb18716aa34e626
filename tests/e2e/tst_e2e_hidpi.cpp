// Quillet on a screen at 200 %: the window takes the same share of the screen, the
// tab strip sits at twice its twips' pixels from the window's corner, and the faces are
// the double-size pictures, not the single-size ones enlarged.
#include "desktop.h"
#include "loopbackserver.h"
#include "quilletwindow.h"
#include "twips.h"

#include <QTest>

class E2EHiDpiTest : public QObject
{
    Q_OBJECT

private:
    LoopbackServer server;

    static QImage skin(const char *path)
    {
        return QImage(QStringLiteral(QUILLET_SOURCE_DIR "/") + QLatin1String(path))
            .convertToFormat(QImage::Format_ARGB32);
    }

private Q_SLOTS:
    void cleanup() { E2E::saveScreenshotOnFailure(); }

    void laidOutInDeviceIndependentPixels()
    {
        QuilletWindow quillet(E2E::programPath("quillet"),
                              static_cast<quint16>(server.url({}).port()),
                              {QStringLiteral("QT_SCALE_FACTOR=2")});
        QVERIFY2(quillet.isValid(), "Quillet's window did not appear");
        const E2E::TopLevel &window = quillet.window();

        // 0.9 of the screen, as at 100 %; a device-independent pixel rounds to two.
        const QSize fitted(qRound(E2E::ScreenSize.width() * 0.9),
                           qRound(E2E::ScreenSize.height() * 0.9));
        E2E_TRY_VERIFY(qAbs(window.outerGeometry().width() - fitted.width()) <= 2 &&
                       qAbs(window.outerGeometry().height() - fitted.height()) <= 2);

        // The first tab's face: 60 twips from the client area's left and 840 down, in
        // device-independent pixels, so twice that many on the screen.
        const QPoint face = window.clientGeometry().topLeft() + 2 * Twips::toPixels(60, 840);
        const QImage doubled = skin("tabbrowser/images/T0@2x.png");
        const QImage single = skin("tabbrowser/images/T0.png");
        QCOMPARE(doubled.size(), single.size() * 2);
        // Its rounded top edge, above the title, icon and close button.
        const QRect band(0, 0, doubled.width(), 8);
        E2E_TRY_VERIFY(E2E::shows(E2E::screenshot(), face, doubled, band));
        const QImage enlarged =
            single.scaled(doubled.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY(!E2E::shows(E2E::screenshot(), face, enlarged, band));
    }
};

QUILLET_E2E_MAIN(E2EHiDpiTest)
#include "tst_e2e_hidpi.moc"
