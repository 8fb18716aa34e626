#include "skinpicture.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace SkinPicture {

QString doubleSizePath(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (dot <= slash + 1)
        return path + QStringLiteral("@2x");
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

QPixmap load(const QString &path)
{
    // Ratios between 1 and 2 draw the double size scaled down, which stays sharper than
    // the single size scaled up.
    if (qApp->devicePixelRatio() > 1.0) {
        const QString doubled = doubleSizePath(path);
        if (QFileInfo::exists(doubled)) {
            QPixmap picture(doubled);
            picture.setDevicePixelRatio(2.0);
            return picture;
        }
    }
    return QPixmap(path);
}

} // namespace SkinPicture
