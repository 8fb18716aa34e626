#pragma once

#include <QStringList>

// The addresses Quillet is started with, as the desktop hands them over when the user
// opens a web link or an HTML file with it: web addresses, file addresses and paths of
// files, a relative path taken from `workingFolder` when it names a file there. Anything else
// (another scheme, an option, an empty word) is dropped: a link handed over by another program must
// not run script or reach the program's own pages.
namespace LaunchAddresses {

QStringList from(const QStringList &arguments, const QString &workingFolder);

} // namespace LaunchAddresses
