/*
 * Builds the addresses of the built-in pages under the built-in scheme, recognises the requests
 * their buttons send back, and maps an address to a stored file. lostPage and certificateWarning
 * pack the address they stand in for into a percent-encoded "url" query item, which lostAddress
 * and warnedAddress decode again. The is… predicates tell a page from its button requests by host
 * and path alone, ignoring the query. resourceFor is the one route from an address to a file, and
 * it only admits files inside the host's own folder whose suffix is in the type table.
 */
#include "builtinpages.h"

#include "webengineenvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QUrlQuery>

namespace BuiltInPages {

namespace {

// Qt resource prefix that resourceFor puts in front of "host/path", so the address with host home
// and path "/" becomes ":/builtinpages/home/index.html".
const QString Root = QStringLiteral(":/builtinpages/");

// suffix is compared with QFileInfo::suffix; mimeType is handed back in the Resource as the type
// the file is served with.
struct FileType
{
    QLatin1String suffix;
    QByteArray mimeType;
};

// The kinds of file the pages are made of; anything else in the folder is not served.
const FileType FileTypes[] = {
    {QLatin1String("html"), QByteArrayLiteral("text/html; charset=utf-8")},
    {QLatin1String("htm"), QByteArrayLiteral("text/html; charset=utf-8")},
    {QLatin1String("css"), QByteArrayLiteral("text/css; charset=utf-8")},
    {QLatin1String("js"), QByteArrayLiteral("text/javascript; charset=utf-8")},
    {QLatin1String("png"), QByteArrayLiteral("image/png")},
};

// What a lost page may load again, as its script offers.
const QLatin1String LoadableSchemes[] = {QLatin1String("http"), QLatin1String("https"),
                                         QLatin1String("ftp"), QLatin1String("file"),
                                         QLatin1String(WebEngineEnvironment::BuiltInScheme)};

bool isBuiltInHost(const QUrl &url, QLatin1String host)
{
    return url.scheme() == QLatin1String(WebEngineEnvironment::BuiltInScheme) && url.host() == host;
}

bool isLostHost(const QUrl &url)
{
    return isBuiltInHost(url, QLatin1String("lost"));
}

bool isCertificateHost(const QUrl &url)
{
    return isBuiltInHost(url, QLatin1String("certificate"));
}

// An address as one query value: its own query and fragment stay inside the value.
QString queryValue(const QUrl &url)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(url.toString(QUrl::FullyEncoded)));
}

// Plain concatenation: "home/" gives the built-in scheme followed by "://home/".
QUrl page(QLatin1String hostAndPath)
{
    return QUrl(QLatin1String(WebEngineEnvironment::BuiltInScheme) + QLatin1String("://") +
                hostAndPath);
}

} // namespace

QUrl home()
{
    return page(QLatin1String("home/"));
}

QUrl quickStart()
{
    return page(QLatin1String("quickstart/"));
}

QUrl help()
{
    return page(QLatin1String("help/"));
}

QUrl links()
{
    return page(QLatin1String("links/mylinks.htm"));
}

QUrl lostPage(const QUrl &lost, QLatin1String reason)
{
    QUrl url = page(QLatin1String("lost/"));
    // The url item comes last; lostAddress reads it by name, so the order only matters to the
    // page's script.
    url.setQuery(QLatin1String("reason=") + reason + QLatin1String("&url=") + queryValue(lost));
    return url;
}

bool isLostPage(const QUrl &url)
{
    // Any path on the lost host other than /again counts as the page itself, whatever its query.
    return isLostHost(url) && url.path() != QLatin1String("/again");
}

bool isLoadAgain(const QUrl &url)
{
    return isLostHost(url) && url.path() == QLatin1String("/again");
}

QUrl lostAddress(const QUrl &url)
{
    if (!isLostHost(url))
        return {};
    // The value is decoded and then parsed strictly before the scheme check below.
    const QUrl lost(QUrlQuery(url).queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded),
                    QUrl::StrictMode);
    // Only the listed schemes come back; a javascript: or data: address gives an empty URL.
    for (const QLatin1String scheme : LoadableSchemes) {
        if (lost.scheme() == scheme)
            return lost;
    }
    return {};
}

QUrl certificateWarning(const QUrl &address, QLatin1String problem, bool passable)
{
    QUrl url = page(QLatin1String("certificate/"));
    // Items in the order problem, pass, host, url; the host is percent-encoded on its own so the
    // page can show it without parsing url.
    url.setQuery(QLatin1String("problem=") + problem +
                 QLatin1String(passable ? "&pass=1" : "&pass=0") + QLatin1String("&host=") +
                 QString::fromLatin1(QUrl::toPercentEncoding(address.host())) +
                 QLatin1String("&url=") + queryValue(address));
    return url;
}

bool isCertificateWarning(const QUrl &url)
{
    // As with the lost host, any path other than the two button paths is the warning page.
    return isCertificateHost(url) && !isCertificateBack(url) && !isCertificateGoOn(url);
}

bool isCertificateBack(const QUrl &url)
{
    return isCertificateHost(url) && url.path() == QLatin1String("/back");
}

bool isCertificateGoOn(const QUrl &url)
{
    return isCertificateHost(url) && url.path() == QLatin1String("/go");
}

QUrl warnedAddress(const QUrl &url)
{
    if (!isCertificateHost(url))
        return {};
    // Returns whatever the url item decodes to, without the scheme filter lostAddress applies.
    return QUrl(QUrlQuery(url).queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded),
                QUrl::StrictMode);
}

std::optional<Resource> resourceFor(const QUrl &url)
{
    const QString host = url.host();
    if (url.scheme() != QLatin1String(WebEngineEnvironment::BuiltInScheme) || host.isEmpty())
        return std::nullopt;
    QString path = url.path(QUrl::FullyDecoded);
    // An empty path or "/" turns into index.html; "/docs/" becomes "/docs/index.html".
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        path += QLatin1String("index.html");
    // A path may not climb out of its host's folder into the rest of the resources.
    const QString file = QDir::cleanPath(host + QLatin1Char('/') + path);
    // With host home and path "/../help/index.html", cleanPath yields "help/index.html", which
    // lacks the "home/" prefix and is refused.
    if (!file.startsWith(host + QLatin1Char('/')))
        return std::nullopt;
    const QFileInfo info(Root + file);
    // Folders and missing files are refused.
    if (!info.isFile())
        return std::nullopt;
    // The comparison is case-sensitive, so "logo.PNG" matches no entry and is not served.
    for (const FileType &type : FileTypes) {
        if (info.suffix() == type.suffix)
            return Resource{info.filePath(), type.mimeType};
    }
    return std::nullopt;
}

} // namespace BuiltInPages
