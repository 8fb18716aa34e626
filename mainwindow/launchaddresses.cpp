#include "launchaddresses.h"

#include <QUrl>

namespace LaunchAddresses {

QStringList from(const QStringList &arguments, const QString &workingFolder)
{
    QStringList addresses;
    for (const QString &argument : arguments) {
        if (argument.trimmed().isEmpty() || argument.startsWith(QLatin1Char('-')))
            continue;
        // A relative word names a file only when there is one; otherwise it is a host.
        const QUrl url = QUrl::fromUserInput(argument, workingFolder);
        const QString scheme = url.scheme();
        if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                              scheme == QLatin1String("file")))
            addresses.append(url.toString(QUrl::FullyEncoded));
    }
    return addresses;
}

} // namespace LaunchAddresses
