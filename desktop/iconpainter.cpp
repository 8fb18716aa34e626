// Paints the programs' icons at any size, so that every size the desktop asks for is
// drawn sharp from one drawing rather than scaled from a bitmap.
//
//     iconpainter quillet|lumbra SIZE OUT.png
#include "appicons.h"

#include <QImage>
#include <QPainter>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    bool sizeRead = false;
    const int size = arguments.value(2).toInt(&sizeRead);
    const QString program = arguments.value(1);
    if (arguments.size() != 4 || !sizeRead || size < 8 || size > 1024 ||
        (program != QLatin1String("quillet") && program != QLatin1String("lumbra"))) {
        std::fprintf(stderr, "usage: iconpainter quillet|lumbra SIZE OUT.png\n");
        return 2;
    }

    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size, size);
    if (program == QLatin1String("quillet"))
        AppIcons::paintQuillet(painter);
    else
        AppIcons::paintLumbra(painter);
    painter.end();
    if (!icon.save(arguments.value(3), "PNG")) {
        std::fprintf(stderr, "iconpainter: cannot write %s\n", qPrintable(arguments.value(3)));
        return 1;
    }
    return 0;
}
