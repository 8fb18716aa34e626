#pragma once

#include <QList>
#include <QPointer>

#include <memory>

class QWebEngineNotification;
class QWebEngineProfile;
class WebEngineBrowser;

// The notifications the pages of one profile send. Each is shown by the browser whose
// page the user allowed to notify, at the notification's origin; one that no browser
// takes is dropped unseen.
class PageNotifications final
{
public:
    // Makes `notifications` the presenter of `profile`, which keeps it.
    static void install(QWebEngineProfile *profile,
                        const std::shared_ptr<PageNotifications> &notifications);

    void add(WebEngineBrowser *browser);

private:
    void present(std::unique_ptr<QWebEngineNotification> notification);

    QList<QPointer<WebEngineBrowser>> m_browsers;
};
