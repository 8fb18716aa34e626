// The committed skin pictures are what the skin painter paints today: it is run into a
// scratch folder and every picture it makes, at both sizes, is compared with the file
// in the source tree, so that a changed look and its pictures cannot drift apart.
#include "testmain.h"

#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

class SkinImagesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir painted;

    // Colour channels may differ by this much: antialiasing rounds a little differently
    // from one Qt release to the next.
    static constexpr int Tolerance = 2;

    static int largestDifference(const QImage &a, const QImage &b)
    {
        int largest = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q),
                                    qAlpha(p) - qAlpha(q)})
                    largest = std::max(largest, std::abs(d));
            }
        return largest;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(painted.isValid());
        QProcess painter;
        painter.start(QStringLiteral(SKINPAINTER), {painted.path()});
        QVERIFY(painter.waitForFinished());
        QCOMPARE(painter.exitStatus(), QProcess::NormalExit);
        QCOMPARE(painter.exitCode(), 0);
    }

    void committedPicturesArePainted_data()
    {
        QTest::addColumn<QString>("path");
        QDirIterator files(painted.path(), {QStringLiteral("*.png")}, QDir::Files,
                           QDirIterator::Subdirectories);
        QStringList paths;
        while (files.hasNext())
            paths.append(QDir(painted.path()).relativeFilePath(files.next()));
        paths.sort();
        QVERIFY(paths.contains(QStringLiteral("tabbrowser/images/T0@2x.png")));
        for (const QString &path : paths)
            QTest::newRow(qPrintable(path)) << path;
    }
    void committedPicturesArePainted()
    {
        QFETCH(QString, path);
        const QImage made =
            QImage(QDir(painted.path()).filePath(path)).convertToFormat(QImage::Format_ARGB32);
        const QImage committed =
            QImage(QStringLiteral(SOURCE_DIR "/") + path).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!committed.isNull(), "not committed: paint it with the skin_images target");
        QCOMPARE(committed.size(), made.size());
        QVERIFY2(largestDifference(committed, made) <= Tolerance,
                 "out of date: paint it again with the skin_images target");
        // A double-size picture covers its single-size picture's pixels exactly twice over.
        if (path.endsWith(QStringLiteral("@2x.png"))) {
            const QString single = QString(path).replace(QStringLiteral("@2x"), QString());
            QCOMPARE(committed.size(), QImage(QStringLiteral(SOURCE_DIR "/") + single).size() * 2);
        }
    }
};

QUILLET_TEST_MAIN(SkinImagesTest)
#include "tst_skinimages.moc"
