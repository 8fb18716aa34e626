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

} // namespace

namespace RunProfile {

std::shared_ptr<QWebEngineProfile> create(std::shared_ptr<QObject> keptWithProfile)
{
    // Each profile has a folder of its own: a profile going may still be writing while
    // the next one starts.
    static int profiles = 0;
    const QString folder = runFolder().filePath(QString::number(++profiles));
    auto *profile = new QWebEngineProfile(QStringLiteral("run"));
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
