#include "runprofile.h"

#include <QTemporaryDir>
#include <QUrl>
#include <QWebEngineProfile>

namespace {

// The folder of the run, which goes when the process ends. Not before: the engine
// still writes into a profile's folder for a while after the profile is gone, as its
// network service shuts down.
QTemporaryDir &runFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// Points the user's data and cache folders at `folder` while it lives. A named profile
// starts out in those folders, and the engine writes its preferences there before it
// has been given folders of its own.
class UserFoldersIn final
{
public:
    explicit UserFoldersIn(const QString &folder)
        : m_data(qgetenv(DataHome))
        , m_cache(qgetenv(CacheHome))
    {
        qputenv(DataHome, folder.toLocal8Bit());
        qputenv(CacheHome, folder.toLocal8Bit());
    }
    ~UserFoldersIn()
    {
        restore(DataHome, m_data);
        restore(CacheHome, m_cache);
    }
    UserFoldersIn(const UserFoldersIn &) = delete;
    UserFoldersIn &operator=(const UserFoldersIn &) = delete;

private:
    static constexpr char DataHome[] = "XDG_DATA_HOME";
    static constexpr char CacheHome[] = "XDG_CACHE_HOME";

    static void restore(const char *name, const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QByteArray m_data;
    QByteArray m_cache;
};

} // namespace

namespace RunProfile {

std::shared_ptr<QWebEngineProfile> create(std::shared_ptr<QObject> keptWithProfile)
{
    // Each profile has a folder of its own: a profile going may still be writing while
    // the next one starts.
    static int profiles = 0;
    const QString folder = runFolder().filePath(QString::number(++profiles));
    auto *profile = [&] {
        const UserFoldersIn start(folder);
        return new QWebEngineProfile(QStringLiteral("run"));
    }();
    profile->setPersistentStoragePath(folder + QStringLiteral("/storage"));
    profile->setCachePath(folder + QStringLiteral("/cache"));
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    // The engine makes its table of visited links when first asked, and hands it only to
    // the page processes started after that: asked now, before any page, it reaches all.
    profile->visitedLinksContainsUrl(QUrl());
    return std::shared_ptr<QWebEngineProfile>(
        profile, [kept = std::move(keptWithProfile)](QWebEngineProfile *done) { delete done; });
}

} // namespace RunProfile
