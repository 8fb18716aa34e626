#include "downloadname.h"

#include "inerttext.h"

namespace {

// Longer extensions are no extension anyone would miss, and would leave no room for
// the name itself.
constexpr qsizetype LongestExtension = 16;

qsizetype utf8Size(QStringView text)
{
    return text.toUtf8().size();
}

// The longest start of `text` within `bytes` bytes of UTF-8, never splitting a
// surrogate pair.
QString fitted(QStringView text, qsizetype bytes)
{
    qsizetype used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const qsizetype step = text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        const qsizetype size = utf8Size(text.mid(end, step));
        if (used + size > bytes)
            break;
        used += size;
        end += step;
    }
    return text.left(end).toString();
}

// The extension, dot included, when the name has one worth keeping.
QString extensionOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || name.size() - dot > LongestExtension)
        return {};
    return name.mid(dot);
}

bool isTrimmedAtEnd(QChar c)
{
    return c == QLatin1Char('.') || c.isSpace();
}

} // namespace

namespace DownloadName {

QString safe(const QString &suggested)
{
    QString name = InertText::plain(suggested);
    const qsizetype folderEnd =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(folderEnd + 1);
    qsizetype start = 0;
    while (start < name.size() && (name.at(start) == QLatin1Char('.') || name.at(start).isSpace()))
        ++start;
    qsizetype end = name.size();
    while (end > start && isTrimmedAtEnd(name.at(end - 1)))
        --end;
    name = name.mid(start, end - start);
    if (name.isEmpty())
        return QStringLiteral("下载");
    if (utf8Size(name) <= MaxBytes)
        return name;
    const QString extension = extensionOf(name);
    const QString stem = name.left(name.size() - extension.size());
    return fitted(stem, MaxBytes - utf8Size(extension)) + extension;
}

QString partial(const QString &name, int attempt)
{
    const QString tail =
        attempt > 0 ? QStringLiteral(".%1.part").arg(attempt) : QStringLiteral(".part");
    return fitted(name, MaxBytes - EngineSuffixRoom - utf8Size(tail)) + tail;
}

} // namespace DownloadName
