#pragma once

#include "permissionrequest.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QWebEnginePage;

// The permissions one browser's pages ask for, between the engine and the control.
//
// A request goes to the control once (requested): while it waits, the page's further
// requests for the same thing wait for the same answer, however many there are. The
// user's answer holds for the tab until its page goes to another site, and the page is
// not asked again meanwhile; a dismissed request is refused that once. Nothing is kept
// beyond that: once the tab has left the site, or has a new page, the engine forgets
// every answer given for it.
//
// Clipboard reading is not a permission the engine asks for before Qt 6.8: there a
// page's reading is refused without a question, as the engine's settings say.
class PagePermissions final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~PagePermissions() override;

    // Takes the requests of `page`, the browser's page from now on, which starts
    // afresh: whatever the page before it asked is forgotten.
    void watch(QWebEnginePage *page);
    // The tab's page is at `url` now: on another site, it starts afresh.
    void pageAt(const QUrl &url);

    // Whether the user has let the tab's page use `feature`.
    bool allows(const QUrl &origin, PermissionRequest::Feature feature) const;

Q_SIGNALS:
    // Raised for the control, which answers the request at once or later. The request
    // lives until it is answered or the page no longer waits for it.
    void requested(PermissionRequest &request);

private:
    using Feature = PermissionRequest::Feature;
    using Key = std::pair<QUrl, Feature>;
    // Tells the engine whether one request of the page may go on.
    using Reply = std::function<void(bool allowed)>;

    struct Pending
    {
        std::unique_ptr<PermissionRequest> request;
        std::vector<Reply> replies;
    };

    void ask(const QUrl &origin, Feature feature, Reply reply);
    void onAnswered(const Key &key);
    // The page no longer waits for `key`: its request goes unshown, refused.
    void withdraw(const Key &key);
    void forgetAll();
    // Tells the engine to ask again for `key` next time.
    void forget(const Key &key);

    QPointer<QWebEnginePage> m_page;
    // The scheme, host and port of the tab's page.
    QUrl m_site;
    std::map<Key, bool> m_answers;
    std::map<Key, Pending> m_pending;
};
