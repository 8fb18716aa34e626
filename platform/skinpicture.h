#pragma once

#include <QPixmap>
#include <QString>

// Loads the skin's pictures. Each picture `name.png` may come with `name@2x.png`, the
// same drawing at twice the size; on a screen of device pixel ratio 2 or more that one is
// loaded, with a device pixel ratio of 2, so it covers the same device-independent pixels
// sharp. QPixmap does not look for the double size by itself, QIcon does; every control
// loads its pictures here so that all of them choose alike.
namespace SkinPicture {

// The picture at `path` (a resource path such as ":/skin/images/bt0.png") for the
// application's device pixel ratio. Its deviceIndependentSize() is that of the 1x file.
QPixmap load(const QString &path);

// The path of the double-size picture of `path`: "a/b.png" gives "a/b@2x.png".
QString doubleSizePath(const QString &path);

} // namespace SkinPicture
