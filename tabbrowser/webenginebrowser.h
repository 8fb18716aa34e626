#pragma once

#include "browserengine.h"
#include "builtinpages.h"
#include "scriptdialogrequest.h"
#include "webengine/pageupdates.h"

#include <QList>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <optional>

class BuiltInPageHandler;
class CertificateWarnings;
class FileDownloads;
class FullScreenWindow;
class HangWatch;
class PassedHosts;
class PageClose;
class PageDialogs;
class PageNotifications;
class PagePermissions;
class PagePrinter;
class QWebEngineFullScreenRequest;
class QWebEngineNewWindowRequest;
class QWebEngineNotification;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

// A tab's browser on Qt WebEngine: one view, showing one page of a profile shared
// by all tabs of the control.
class WebEngineBrowser final : public BrowserEngine
{
    Q_OBJECT

public:
    // The browser keeps `profile` while it needs it. A shown page that leaves a question
    // unanswered for `hangPatience` is reported as not responding. Certificate problems
    // of the hosts in `passedHosts` are let through; the user adds to them.
    WebEngineBrowser(std::shared_ptr<QWebEngineProfile> profile, const QUrl &homePage,
                     std::chrono::milliseconds hangPatience,
                     std::shared_ptr<PassedHosts> passedHosts, QWidget *container);
    ~WebEngineBrowser() override;

    QWidget *widget() const override;
    QWebEnginePage *page() const;

    void Navigate(const QString &url) override;
    void GoBack() override;
    void GoForward() override;
    void GoHome() override;
    void Refresh() override;
    void Stop() override;

    void ExecWB(PageCommand command) override;
    void FindText(const QString &text, FindOptions options, FindCallback done) override;
    void BodyMarkup(MarkupCallback done) override;
    void WaitForPage() override;
    void EndPage() override;
    void RequestClose(CloseCallback answered) override;

    void setSilent(bool silent) override { m_silent = silent; }
    bool Silent() const override { return m_silent; }

    QString LocationURL() const override;
    QString LocationName() const override;
    bool Busy() const override { return m_busy; }

    // Raises Notification for `notification` if the user allowed the page to send it;
    // false if not.
    bool presentNotification(const QWebEngineNotification &notification);

private:
    class Page;
    friend class Page;

    // Gives the view a fresh page and returns it, for a window another page opens here.
    QWebEnginePage *adoptWindow();
    void setPage(Page *page);
    // Opens a window the page asked for in the browser the control names; a window the
    // user did not ask for is refused.
    void openWindow(QWebEngineNewWindowRequest &request);
    bool acceptNavigation(const QUrl &url, bool isMainFrame);
    // The shown page may cover the screen while it asks to; a hidden one may not.
    void onFullScreenRequested(QWebEngineFullScreenRequest &request);
    void leaveFullScreen();
    void showProperties();
    // A script dialog of `browser`'s page, answered before it returns; `browser` may go
    // while the dialog waits.
    static bool runDialog(QPointer<WebEngineBrowser> browser, ScriptDialogRequest::Kind kind,
                          const QUrl &origin, const QString &message, const QString &defaultText,
                          QString *text);

    // A page whose renderer has ended abnormally is replaced by the built-in page saying
    // so, which offers to load the lost address again.
    void onRendererEnded(PageLoss reason);
    void showLostPage(const QUrl &lost, PageLoss reason);
    // The lost page's button: the browser loads what the page may not.
    void loadAgain(const QUrl &lost);
    // The buttons of the certificate warning.
    void answerCertificateWarning(const QUrl &request);
    void showCertificateWarning(const QUrl &warningPage);
    // The address the tab stands for now: a lost page's lost address.
    QUrl currentAddress() const;
    // Raises PageLost once the page telling of the loss has loaded.
    void reportLossIfShown();
    // A page showing a script dialog waits for its user, and does not answer meanwhile
    // without being stuck.
    bool isScriptDialogShown() const;

    // A navigation that ends without bringing a new page (an empty answer, a download, a
    // type the engine does not show, the user staying on a page that asked) leaves the
    // tab on the page still shown, which the tab names again: the address typed for the
    // navigation is no longer its name. A load that did bring one whose title is the
    // same as the last page's is named the same way.
    void nameShownPage();

    // A hidden browser left on the blank page is a closed tab kept for reuse. Its page
    // is discarded, which gives the page's renderer memory back to the engine; the page
    // keeps its address, title and history, and loads again when it is next used.
    bool isClosed() const;
    void releaseIfClosed();

    std::shared_ptr<QWebEngineProfile> m_profile;
    QUrl m_homePage;
    QWebEngineView *m_view;
    QPointer<Page> m_page;
    bool m_silent = false;
    bool m_busy = false;
    // The page has reported a title since the current load started.
    bool m_titleSinceStart = false;
    PagePrinter *m_printer;
    PageDialogs *m_dialogs;
    PageClose *m_close;
    PagePermissions *m_permissions;
    // Numbers the searches: only the latest one reports.
    quint64 m_lastSearch = 0;
    // Inside one of the browser's own operations on the page.
    bool m_operating = false;
    // The engine is reloading a discarded page on its own.
    bool m_restoring = false;
    HangWatch *m_hangWatch;
    CertificateWarnings *m_certificates;
    // The window showing the page over the whole screen, while it does.
    QPointer<FullScreenWindow> m_fullScreen;
    // A loss waiting to be reported, and the address lost.
    std::optional<PageLoss> m_loss;
    QUrl m_lostAddress;
    PageUpdates m_updates;
};

// Creates WebEngineBrowsers sharing one private profile: nothing a page stores
// outlives the program. The profile serves the built-in pages, and its file downloads
// are reported by the browser whose page led to them.
class WebEngineBrowserFactory final : public BrowserEngineFactory
{
public:
    // Ten seconds without an answer make a page not responding; tests wait less.
    static constexpr std::chrono::milliseconds DefaultHangPatience{10000};

    explicit WebEngineBrowserFactory(QUrl homePage = BuiltInPages::home(),
                                     std::chrono::milliseconds hangPatience = DefaultHangPatience);
    ~WebEngineBrowserFactory() override;

    std::unique_ptr<BrowserEngine> create(QWidget *container) override;
    QWebEngineProfile *profile() const { return m_profile.get(); }
    int runningDownloads() const override;
    void cancelDownloads() override;

private:
    BrowserEngine *browserOf(const QWebEnginePage *page) const;

    // Shared with the browsers: a page still inside a script dialog as its browser goes
    // is deleted later, and needs the profile until then. The built-in pages' handler
    // goes with the profile, which uses it to the end.
    std::shared_ptr<QWebEngineProfile> m_profile;
    QUrl m_homePage;
    std::chrono::milliseconds m_hangPatience;
    std::shared_ptr<PassedHosts> m_passedHosts;
    QList<QPointer<WebEngineBrowser>> m_browsers;
    // Goes before the profile, cancelling what is still under way.
    std::unique_ptr<FileDownloads> m_downloads;
    std::shared_ptr<PageNotifications> m_notifications;
};
