#pragma once

#include "browserengine.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineProfile;

// The files that the pages of one profile lead to and the engine does not show
// (attachments, types it cannot display). Each is saved where the user chooses in the
// save dialog, under a safe form of the name the server suggests; the user's cancel
// drops it. It is written under a name of its own (DownloadName::partial) until it is
// complete, and only then given the chosen name: a failed or cancelled download leaves
// no file behind. Its progress and its end are raised as events of the browser whose
// page led to it.
//
// The engine waits while the save dialog is open: it must have the answer before its
// request returns.
class FileDownloads final : public QObject
{
    Q_OBJECT

public:
    // The browser showing `page`; null for a page of no browser.
    using BrowserOf = std::function<BrowserEngine *(const QWebEnginePage *page)>;

    FileDownloads(QWebEngineProfile *profile, BrowserOf browserOf, QObject *parent = nullptr);
    // Downloads still under way are cancelled, and their files removed.
    ~FileDownloads() override;

    int running() const { return static_cast<int>(m_running.size()); }
    void cancelAll();

private:
    struct Download;

    void onRequested(QWebEngineDownloadRequest *request);
    // A name for the download's file in `folder` that neither a file nor another
    // download has.
    QString partialPath(const QString &folder, const QString &name) const;
    void onProgress(Download &download);
    void onFinished(Download *download);
    // A download that did not complete: its file is removed, and its end told.
    void end(Download *download, BrowserEngine::DownloadEnd end, const QString &reason);
    // Gives the complete file its chosen name; the path it now has, or nothing.
    static std::optional<QString> complete(const Download &download);
    // Takes the download off the running list; it goes once its events are done.
    std::unique_ptr<Download> release(Download *download);

    BrowserOf m_browserOf;
    std::vector<std::unique_ptr<Download>> m_running;
    // The engine's numbers of the downloads that have ended. The engine asks again for
    // one that failed on the network, to resume it: its end has been told and its file
    // removed, so it stays ended.
    QSet<quint32> m_ended;
};
