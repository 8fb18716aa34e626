/*
 * Answers a page's permission requests through PermissionRequest objects handed out by
 * `requested`, and keeps each answer per origin and feature while the page stays on one site.
 * Requests for the same key share one pending request and all get its answer. A move to another
 * site or another page forgets every kept answer, resets it in the engine and dismisses what is
 * pending. From Qt 6.8 the engine's permission object is used; before it, the feature-permission
 * signals.
 */
#include "pagepermissions.h"

#include <QWebEnginePage>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QWebEnginePermission>
#include <QWebEngineProfile>
#endif

#include <optional>

namespace {

using Feature = PermissionRequest::Feature;

// A page's origin as a key: its scheme, host and port.
QUrl originOf(const QUrl &url)
{
    // Only scheme, host and port are left, so all pages of one site share one key.
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery |
                        QUrl::RemoveFragment);
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
using EngineFeature = QWebEnginePermission::PermissionType;

std::optional<Feature> featureOf(EngineFeature feature)
{
    switch (feature) {
    case EngineFeature::Geolocation:
        return Feature::Location;
    case EngineFeature::Notifications:
        return Feature::Notifications;
    case EngineFeature::MediaVideoCapture:
        return Feature::Camera;
    case EngineFeature::MediaAudioCapture:
        return Feature::Microphone;
    case EngineFeature::MediaAudioVideoCapture:
        return Feature::CameraAndMicrophone;
    case EngineFeature::DesktopVideoCapture:
        return Feature::Screen;
    case EngineFeature::DesktopAudioVideoCapture:
        return Feature::ScreenAndSound;
    case EngineFeature::ClipboardReadWrite:
        return Feature::ClipboardRead;
    // Any other type has no Feature; the caller denies it unasked.
    default:
        return std::nullopt;
    }
}

EngineFeature engineFeature(Feature feature)
{
    switch (feature) {
    case Feature::Location:
        break;
    case Feature::Notifications:
        return EngineFeature::Notifications;
    case Feature::Camera:
        return EngineFeature::MediaVideoCapture;
    case Feature::Microphone:
        return EngineFeature::MediaAudioCapture;
    case Feature::CameraAndMicrophone:
        return EngineFeature::MediaAudioVideoCapture;
    case Feature::Screen:
        return EngineFeature::DesktopVideoCapture;
    case Feature::ScreenAndSound:
        return EngineFeature::DesktopAudioVideoCapture;
    case Feature::ClipboardRead:
        return EngineFeature::ClipboardReadWrite;
    }
    // Location leaves the switch here; every Feature thus has an engine type for queryPermission.
    return EngineFeature::Geolocation;
}
#else
using EngineFeature = QWebEnginePage::Feature;

// Pointer lock is no permission the user is asked for; a page does without it.
std::optional<Feature> featureOf(EngineFeature feature)
{
    switch (feature) {
    case QWebEnginePage::Geolocation:
        return Feature::Location;
    case QWebEnginePage::Notifications:
        return Feature::Notifications;
    case QWebEnginePage::MediaVideoCapture:
        return Feature::Camera;
    case QWebEnginePage::MediaAudioCapture:
        return Feature::Microphone;
    case QWebEnginePage::MediaAudioVideoCapture:
        return Feature::CameraAndMicrophone;
    case QWebEnginePage::DesktopVideoCapture:
        return Feature::Screen;
    case QWebEnginePage::DesktopAudioVideoCapture:
        return Feature::ScreenAndSound;
    case QWebEnginePage::MouseLock:
        break;
    }
    // MouseLock, and any value not listed, gets no Feature and is refused.
    return std::nullopt;
}

// The engine keeps answers about location and notifications only; it asks afresh for
// every use of the others.
std::optional<EngineFeature> keptFeature(Feature feature)
{
    switch (feature) {
    case Feature::Location:
        return QWebEnginePage::Geolocation;
    case Feature::Notifications:
        return QWebEnginePage::Notifications;
    default:
        return std::nullopt;
    }
}
#endif

} // namespace

PagePermissions::~PagePermissions() = default;

void PagePermissions::watch(QWebEnginePage *page)
{
    // Runs while m_page is still the old page, so the resets go to the old page's engine state.
    forgetAll();
    if (m_page)
        m_page->disconnect(this);
    m_page = page;
    // Empty, so the first pageAt for the new page counts as a new site.
    m_site.clear();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    connect(page, &QWebEnginePage::permissionRequested, this,
            [this](QWebEnginePermission permission) {
                const std::optional<Feature> feature = featureOf(permission.permissionType());
                if (!feature) {
                    // A type with no Feature is denied without asking the user.
                    permission.deny();
                    return;
                }
                // The permission is copied into the reply, which may run long after this handler
                // returns.
                ask(permission.origin(), *feature, [permission](bool allowed) {
                    if (allowed)
                        permission.grant();
                    else
                        permission.deny();
                });
            });
#else
    connect(page, &QWebEnginePage::featurePermissionRequested, this,
            [this, page = QPointer(page)](const QUrl &origin, EngineFeature asked) {
                const Reply reply = [page, origin, asked](bool allowed) {
                    if (page)
                        page->setFeaturePermission(origin, asked,
                                                   allowed
                                                       ? QWebEnginePage::PermissionGrantedByUser
                                                       : QWebEnginePage::PermissionDeniedByUser);
                };
                if (const std::optional<Feature> feature = featureOf(asked))
                    ask(origin, *feature, reply);
                else
                    reply(false);
            });
    connect(page, &QWebEnginePage::featurePermissionRequestCanceled, this,
            [this](const QUrl &origin, EngineFeature asked) {
                if (const std::optional<Feature> feature = featureOf(asked))
                    withdraw({originOf(origin), *feature});
            });
#endif
}

void PagePermissions::pageAt(const QUrl &url)
{
    const QUrl site = originOf(url);
    // Same site: kept answers stand, so a navigation within the site asks nothing again.
    if (site == m_site)
        return;
    m_site = site;
    forgetAll();
}

bool PagePermissions::allows(const QUrl &origin, Feature feature) const
{
    // An unknown or still pending pair counts as not allowed.
    const auto answer = m_answers.find({originOf(origin), feature});
    return answer != m_answers.end() && answer->second;
}

void PagePermissions::ask(const QUrl &origin, Feature feature, Reply reply)
{
    const Key key{originOf(origin), feature};
    if (const auto answer = m_answers.find(key); answer != m_answers.end()) {
        // A kept answer is given at once, inside the caller.
        reply(answer->second);
        return;
    }
    if (const auto pending = m_pending.find(key); pending != m_pending.end()) {
        // A second request for the same key waits on the first instead of asking again.
        pending->second.replies.push_back(std::move(reply));
        return;
    }
    Pending &pending = m_pending[key];
    pending.replies.push_back(std::move(reply));
    // The request gets the origin as the engine gave it; only the key is reduced to scheme, host
    // and port.
    pending.request = std::make_unique<PermissionRequest>(feature, origin);
    PermissionRequest &request = *pending.request;
    // Connected before the signal, so an answer given while `requested` is being handled is still
    // seen.
    connect(&request, &PageRequest::answered, this, [this, key] { onAnswered(key); });
    Q_EMIT requested(request);
}

void PagePermissions::onAnswered(const Key &key)
{
    const auto found = m_pending.find(key);
    if (found == m_pending.end())
        return;
    // Moved out and erased before any reply runs, so a reply that asks again for the same key
    // starts a new request.
    Pending pending = std::move(found->second);
    m_pending.erase(found);
    // Not from inside its own signal.
    PermissionRequest *request = pending.request.release();
    request->deleteLater();

    // Still valid: deleteLater deletes it only once control is back in the event loop.
    const bool allowed = request->accepted();
    // A dismissed request is not kept: its waiters are told no, and the engine's stored answer is
    // reset so the page is asked again next time.
    if (!request->isDismissed())
        m_answers[key] = allowed;
    for (const Reply &reply : pending.replies)
        reply(allowed);
    if (request->isDismissed())
        forget(key);
}

void PagePermissions::withdraw(const Key &key)
{
    // forgetAll's loop ends only if dismissing leads to onAnswered erasing this entry.
    if (const auto pending = m_pending.find(key); pending != m_pending.end())
        pending->second.request->dismiss();
}

void PagePermissions::forgetAll()
{
    // m_answers is emptied before the resets run, and each kept key is reset in the engine.
    for (const auto &[key, allowed] : std::exchange(m_answers, {}))
        forget(key);
    while (!m_pending.empty())
        withdraw(m_pending.begin()->first);
}

void PagePermissions::forget(const Key &key)
{
    // With no page there is no profile whose answer could be reset.
    if (!m_page)
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    const QWebEnginePermission permission =
        m_page->profile()->queryPermission(key.first, engineFeature(key.second));
    // An invalid permission means the engine has nothing stored for this origin and type.
    if (permission.isValid())
        permission.reset();
#else
    // The older engine keeps only location and notification answers; the other features need no
    // reset.
    if (const std::optional<EngineFeature> kept = keptFeature(key.second))
        m_page->setFeaturePermission(key.first, *kept, QWebEnginePage::PermissionUnknown);
#endif
}
