/*
 * Routes each notification of a profile to the first added browser that still exists and takes it;
 * the profile's presenter holds a shared pointer to this object.
 */
#include "pagenotifications.h"

#include "webenginebrowser.h"

#include <QWebEngineNotification>
#include <QWebEngineProfile>

void PageNotifications::install(QWebEngineProfile *profile,
                                const std::shared_ptr<PageNotifications> &notifications)
{
    profile->setNotificationPresenter(
        [notifications](std::unique_ptr<QWebEngineNotification> notification) {
            notifications->present(std::move(notification));
        });
}

void PageNotifications::add(WebEngineBrowser *browser)
{
    // Entries of browsers already destroyed are pruned here.
    m_browsers.removeAll(nullptr);
    m_browsers.append(browser);
}

void PageNotifications::present(std::unique_ptr<QWebEngineNotification> notification)
{
    for (const QPointer<WebEngineBrowser> &browser : std::as_const(m_browsers)) {
        if (browser && browser->presentNotification(*notification)) {
            // The page learns that it has been shown.
            notification->show();
            return;
        }
    }
}
