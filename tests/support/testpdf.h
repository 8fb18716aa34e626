#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

namespace TestPdf {

// A one-page PDF document titled `title` (in its document information; ASCII), its
// page filled with `colour`.
QByteArray make(const QString &title, const QColor &colour);

} // namespace TestPdf
