#include "webenginebrowser.h"

#include "pageprinter.h"
#include "pageproperties.h"
#include "pagesaver.h"
#include "uilanguage.h"
#include "webengine/builtinpagehandler.h"
#include "webengine/certificatewarnings.h"
#include "webengine/filedownloads.h"
#include "webengine/fullscreenwindow.h"
#include "webengine/hangwatch.h"
#include "webengine/pageclose.h"
#include "webengine/pagedialogs.h"
#include "webengine/pagenotifications.h"
#include "webengine/pagepermissions.h"
#include "webengine/runprofile.h"
#include "webengineenvironment.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWebEngineFindTextResult>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineNotification>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr qint32 FullPage = 10000;
// Long enough for the engine to finish tearing a discarded page down.
constexpr int FreedMemoryDelay = 1000;
// How long a page may take to hand over its markup. A page stuck in a script of its
// own never answers.
constexpr int MarkupAnswerTime = 5000;

// Returns the heap memory the process has freed to the system, a moment after the
// last request. glibc keeps freed pages for reuse, and what a discarded page leaves
// behind in the engine's threads is much and scattered; without this the closed tabs'
// memory stays with the process.
void returnFreedMemorySoon()
{
#ifdef __GLIBC__
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(FreedMemoryDelay);
        QObject::connect(timer, &QTimer::timeout, [] { malloc_trim(0); });
    }
    timer->start();
#endif
}

// The engine asks whether to leave a page with a beforeunload handler through the
// confirm dialog, with this text of its own. A page whose confirm says the very same
// gets the question in its place, which it answers just as a confirm.
bool isLeaveQuestion(const QString &message)
{
    return message == QCoreApplication::translate("QWebEnginePage",
                                                  "Are you sure you want to leave this page? "
                                                  "Changes that you made may not be saved.");
}

// The engine wants lower-case about: addresses; typed ones may be in any case.
QUrl urlFromText(const QString &text)
{
    if (text.startsWith(QLatin1String("about:"), Qt::CaseInsensitive))
        return QUrl(text.toLower());
    return QUrl::fromUserInput(text);
}

// How the engine's word for a renderer's end reads as a loss; nothing for a normal end.
std::optional<BrowserEngine::PageLoss>
lossFrom(QWebEnginePage::RenderProcessTerminationStatus status)
{
    switch (status) {
    case QWebEnginePage::NormalTerminationStatus:
        return std::nullopt;
    case QWebEnginePage::AbnormalTerminationStatus:
    case QWebEnginePage::CrashedTerminationStatus:
        return BrowserEngine::PageLoss::Crashed;
    case QWebEnginePage::KilledTerminationStatus:
        return BrowserEngine::PageLoss::Killed;
    }
    return BrowserEngine::PageLoss::Crashed;
}

// The lost page's name for a loss.
QLatin1String reasonKey(BrowserEngine::PageLoss reason)
{
    switch (reason) {
    case BrowserEngine::PageLoss::Crashed:
        break;
    case BrowserEngine::PageLoss::Killed:
        return QLatin1String("killed");
    case BrowserEngine::PageLoss::Ended:
        return QLatin1String("ended");
    }
    return QLatin1String("crashed");
}

} // namespace

// A page can outlive its browser for a moment, when the browser goes while the page
// is inside a script dialog; it then does nothing more.
class WebEngineBrowser::Page final : public QWebEnginePage
{
public:
    Page(QWebEngineProfile *profile, WebEngineBrowser *browser)
        : QWebEnginePage(profile, browser->m_view)
        , m_browser(browser)
    {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        return m_browser && m_browser->acceptNavigation(url, isMainFrame);
    }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int line, const QString &source) override
    {
        if (m_browser && !m_browser->m_silent)
            QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
    }

    void javaScriptAlert(const QUrl &origin, const QString &message) override
    {
        runDialog(m_browser, ScriptDialogRequest::Kind::Alert, origin, message, QString(), nullptr);
    }

    bool javaScriptConfirm(const QUrl &origin, const QString &message) override
    {
        if (isLeaveQuestion(message))
            return runDialog(m_browser, ScriptDialogRequest::Kind::BeforeUnload, origin, QString(),
                             QString(), nullptr);
        return runDialog(m_browser, ScriptDialogRequest::Kind::Confirm, origin, message, QString(),
                         nullptr);
    }

    bool javaScriptPrompt(const QUrl &origin, const QString &message, const QString &defaultText,
                          QString *result) override
    {
        return runDialog(m_browser, ScriptDialogRequest::Kind::Prompt, origin, message, defaultText,
                         result);
    }

private:
    QPointer<WebEngineBrowser> m_browser;
};

WebEngineBrowser::WebEngineBrowser(std::shared_ptr<QWebEngineProfile> profile, const QUrl &homePage,
                                   std::chrono::milliseconds hangPatience,
                                   std::shared_ptr<PassedHosts> passedHosts, QWidget *container)
    : m_profile(std::move(profile))
    , m_homePage(homePage)
    , m_view(new QWebEngineView(container))
    , m_printer(new PagePrinter(m_view))
    , m_dialogs(new PageDialogs(this))
    , m_close(new PageClose(m_view, this))
    , m_permissions(new PagePermissions(this))
    , m_hangWatch(new HangWatch(
          hangPatience, [this] { return isScriptDialogShown(); }, this))
    , m_certificates(new CertificateWarnings(std::move(passedHosts), this))
{
    connect(m_certificates, &CertificateWarnings::warn, this,
            &WebEngineBrowser::showCertificateWarning);
    connect(m_hangWatch, &HangWatch::notResponding, this, &BrowserEngine::NotResponding);
    connect(m_hangWatch, &HangWatch::responding, this, &BrowserEngine::Responding);
    connect(m_permissions, &PagePermissions::requested, this, &BrowserEngine::PermissionRequested);
    connect(&m_updates, &PageUpdates::TitleChange, this, &BrowserEngine::TitleChange);
    connect(&m_updates, &PageUpdates::ProgressChange, this, &BrowserEngine::ProgressChange);
    connect(&m_updates, &PageUpdates::NavigateComplete2, this, &BrowserEngine::NavigateComplete2);
    connect(&m_updates, &PageUpdates::NavigateWithinPage, this, &BrowserEngine::NavigateWithinPage);
    setPage(new Page(m_profile.get(), this));
}

WebEngineBrowser::~WebEngineBrowser()
{
    if (m_dialogs->isWaiting()) {
        // The page is inside a dialog call of the engine's, which returns only after this
        // browser is gone: the page goes later, when the call has returned, keeping the
        // profile until then.
        m_page->disconnect(this);
        m_page->setParent(nullptr);
        connect(m_page, &QObject::destroyed, [profile = m_profile] { Q_UNUSED(profile); });
        m_page->deleteLater();
        m_dialogs->dismissWaiting();
    }
    // The full-screen window goes first, while the page it shows is still there.
    delete m_fullScreen;
    // The view owns the pages; both must go before the profile does.
    delete m_view;
}

QWidget *WebEngineBrowser::widget() const
{
    return m_view;
}

QWebEnginePage *WebEngineBrowser::page() const
{
    return m_page;
}

void WebEngineBrowser::setPage(Page *page)
{
    // The page being replaced may be waiting in a dialog: the dialog ends first.
    m_dialogs->dismissWaiting();
    m_updates.flush();
    leaveFullScreen();
    if (m_page) {
        m_page->disconnect(this);
        m_page->deleteLater();
    }
    m_page = page;
    m_busy = false;
    m_restoring = false;
    m_view->setPage(page);
    m_dialogs->documentShown();
    m_dialogs->newDocument();
    m_close->newDocument();
    m_permissions->watch(page);

    // The engine reloads a discarded page by itself when it is shown again. That reload
    // is no navigation of the tab's: a reused blank tab reports nothing, as before.
    connect(page, &QWebEnginePage::lifecycleStateChanged, this,
            [this](QWebEnginePage::LifecycleState state) {
                m_restoring = state == QWebEnginePage::LifecycleState::Active && !m_operating;
            });
    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        if (m_restoring)
            return;
        m_updates.flush();
        m_busy = true;
        m_titleSinceStart = false;
        Q_EMIT DownloadBegin();
    });
    connect(page, &QWebEnginePage::loadProgress, this, [this](int percent) {
        if (!m_restoring)
            m_updates.setProgress(percent * FullPage / 100, FullPage);
    });
    connect(page, &QWebEnginePage::loadFinished, this, [this] {
        if (m_restoring) {
            m_restoring = false;
            return;
        }
        if (!m_titleSinceStart)
            nameShownPage();
        m_updates.flush();
        m_busy = false;
        m_dialogs->documentShown();
        Q_EMIT DownloadComplete();
        releaseIfClosed();
        reportLossIfShown();
    });
    connect(page, &QWebEnginePage::titleChanged, this, [this](const QString &title) {
        m_titleSinceStart = true;
        m_updates.setTitle(title);
    });
    // The engine reports no start for a move within the shown page, so an address that
    // changes while nothing loads is such a move.
    connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        m_dialogs->documentShown();
        m_permissions->pageAt(url);
        m_updates.setAddress(url.toString(), !m_busy);
    });
    connect(page, &QWebEnginePage::linkHovered, this, &BrowserEngine::LinkHover);
    connect(page, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest &request) { openWindow(request); });
    connect(page, &QWebEnginePage::windowCloseRequested, this, [this] {
        m_updates.flush();
        if (m_close->pageAgreed())
            return;
        m_close->closesItself([this] {
            bool cancel = false;
            Q_EMIT WindowClosing(false, cancel);
        });
    });
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status) {
                if (const std::optional<PageLoss> loss = lossFrom(status))
                    onRendererEnded(*loss);
            });
    connect(page, &QWebEnginePage::certificateError, m_certificates, &CertificateWarnings::handle);
    connect(page, &QWebEnginePage::fullScreenRequested, this,
            [this](QWebEngineFullScreenRequest request) { onFullScreenRequested(request); });
    m_hangWatch->watch(page);
    // The engine reports no start for a jump within the document.
    connect(page, &QWebEnginePage::loadStarted, m_dialogs, &PageDialogs::newDocument);
    connect(page, &QWebEnginePage::loadStarted, m_close, &PageClose::newDocument);
}

void WebEngineBrowser::nameShownPage()
{
    m_updates.setTitle(m_page->title());
}

bool WebEngineBrowser::isClosed() const
{
    return !m_page->isVisible() && m_page->url() == QUrl(QStringLiteral("about:blank"));
}

void WebEngineBrowser::releaseIfClosed()
{
    // Not from inside the engine's own signal: the page is checked again once it is done.
    QTimer::singleShot(0, m_page, [this, page = m_page] {
        if (page == m_page && isClosed() &&
            page->lifecycleState() == QWebEnginePage::LifecycleState::Active) {
            page->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
            returnFreedMemorySoon();
        }
    });
}

bool WebEngineBrowser::acceptNavigation(const QUrl &url, bool isMainFrame)
{
    if (isMainFrame && BuiltInPages::isLoadAgain(url)) {
        // Only the lost page itself may ask; a page of the web may not open local files.
        if (BuiltInPages::isLostPage(m_page->url()))
            loadAgain(BuiltInPages::lostAddress(url));
        return false;
    }
    if (isMainFrame &&
        (BuiltInPages::isCertificateBack(url) || BuiltInPages::isCertificateGoOn(url))) {
        // Only the warning itself may ask; a page of the web may not pass a certificate.
        if (BuiltInPages::isCertificateWarning(m_page->url()))
            answerCertificateWarning(url);
        return false;
    }
    if (isMainFrame) {
        m_certificates->pageRequested(url);
        // Gone elsewhere before the loss was shown: nothing lost is on screen to tell of.
        if (!BuiltInPages::isLostPage(url))
            m_loss.reset();
        m_updates.flush();
        Q_EMIT BeforeNavigate2(url.toString());
    }
    return true;
}

void WebEngineBrowser::onFullScreenRequested(QWebEngineFullScreenRequest &request)
{
    if (!request.toggleOn()) {
        request.accept();
        leaveFullScreen();
        return;
    }
    if (!m_view->isVisible()) {
        request.reject();
        return;
    }
    request.accept();
    if (!m_fullScreen)
        m_fullScreen = new FullScreenWindow(m_view);
}

void WebEngineBrowser::leaveFullScreen()
{
    if (!m_fullScreen)
        return;
    m_fullScreen->givePageBack();
    delete m_fullScreen;
}

void WebEngineBrowser::onRendererEnded(PageLoss reason)
{
    // A closed tab stays blank; it loads afresh when it is used again.
    if (isClosed())
        return;
    // Not from inside the engine's report of the end: the page is replaced once it is done.
    QTimer::singleShot(0, m_page,
                       [this, lost = currentAddress(), reason] { showLostPage(lost, reason); });
}

void WebEngineBrowser::showLostPage(const QUrl &lost, PageLoss reason)
{
    m_loss = reason;
    m_lostAddress = lost;
    const QScopedValueRollback operating(m_operating, true);
    m_page->load(BuiltInPages::lostPage(lost, reasonKey(reason)));
}

void WebEngineBrowser::loadAgain(const QUrl &lost)
{
    if (lost.isEmpty())
        return;
    // Not from inside the engine's question about the navigation it replaces.
    QTimer::singleShot(0, m_page, [this, lost] {
        const QScopedValueRollback operating(m_operating, true);
        m_page->load(lost);
    });
}

void WebEngineBrowser::showCertificateWarning(const QUrl &warningPage)
{
    // Not from inside the engine's question about the certificate: the warning replaces
    // the navigation held back, which is then refused.
    QTimer::singleShot(0, m_page, [this, warningPage] {
        {
            const QScopedValueRollback operating(m_operating, true);
            m_page->load(warningPage);
        }
        m_certificates->refuse();
    });
}

void WebEngineBrowser::answerCertificateWarning(const QUrl &request)
{
    QUrl target;
    if (BuiltInPages::isCertificateGoOn(request))
        target = m_certificates->goOn(request);
    // Not from inside the engine's question about the navigation it replaces.
    QTimer::singleShot(0, m_page, [this, target] {
        const QScopedValueRollback operating(m_operating, true);
        if (!target.isEmpty())
            m_page->load(target);
        else if (m_page->history()->canGoBack())
            m_page->triggerAction(QWebEnginePage::Back);
        else
            m_page->load(m_homePage);
    });
}

void WebEngineBrowser::reportLossIfShown()
{
    if (m_loss && BuiltInPages::isLostPage(m_page->url()))
        Q_EMIT PageLost(m_lostAddress.toString(), *std::exchange(m_loss, std::nullopt));
}

QUrl WebEngineBrowser::currentAddress() const
{
    const QUrl url = m_page->url().isEmpty() ? m_page->requestedUrl() : m_page->url();
    return BuiltInPages::isLostPage(url) ? BuiltInPages::lostAddress(url) : url;
}

bool WebEngineBrowser::isScriptDialogShown() const
{
    return m_dialogs->isWaiting();
}

void WebEngineBrowser::WaitForPage()
{
    m_hangWatch->keepWaiting();
}

void WebEngineBrowser::EndPage()
{
    // A renderer stuck in a page's script answers nothing, so the page is not asked to
    // stop: it goes, and its renderer with it once no other page is shown by it.
    const QUrl lost = currentAddress();
    setPage(new Page(m_profile.get(), this));
    showLostPage(lost, PageLoss::Ended);
}

void WebEngineBrowser::openWindow(QWebEngineNewWindowRequest &request)
{
    // The engine lets a page ask for windows at any time, so that every refusal is
    // known here; it marks as the user's only the first window a click or a key asks
    // for. A request left unanswered is a window not opened.
    m_updates.flush();
    const QString url = request.requestedUrl().toString();
    if (!request.isUserInitiated()) {
        Q_EMIT NewWindowBlocked(url);
        return;
    }
    BrowserEngine *target = nullptr;
    bool cancel = false;
    Q_EMIT NewWindow2(url, target, cancel);
    if (auto *browser = qobject_cast<WebEngineBrowser *>(target); browser && !cancel)
        request.openIn(browser->adoptWindow());
}

QWebEnginePage *WebEngineBrowser::adoptWindow()
{
    // The engine can only load a new window into a page that has never loaded
    // anything, so the window gets a page of its own.
    setPage(new Page(m_profile.get(), this));
    return m_page;
}

void WebEngineBrowser::Navigate(const QString &url)
{
    // The page being left asks for no more dialogs: while one waits, the engine does
    // nothing for any page, the next one included. So for every step below.
    m_dialogs->leaveDocument();
    const QScopedValueRollback operating(m_operating, true);
    m_page->load(urlFromText(url));
}

void WebEngineBrowser::GoBack()
{
    m_dialogs->leaveDocument();
    const QScopedValueRollback operating(m_operating, true);
    m_page->triggerAction(QWebEnginePage::Back);
}

void WebEngineBrowser::GoForward()
{
    m_dialogs->leaveDocument();
    const QScopedValueRollback operating(m_operating, true);
    m_page->triggerAction(QWebEnginePage::Forward);
}

void WebEngineBrowser::GoHome()
{
    m_dialogs->leaveDocument();
    const QScopedValueRollback operating(m_operating, true);
    m_page->load(m_homePage);
}

void WebEngineBrowser::Refresh()
{
    m_dialogs->leaveDocument();
    const QScopedValueRollback operating(m_operating, true);
    m_page->triggerAction(QWebEnginePage::Reload);
}

void WebEngineBrowser::Stop()
{
    const QScopedValueRollback operating(m_operating, true);
    m_page->triggerAction(QWebEnginePage::Stop);
}

void WebEngineBrowser::ExecWB(PageCommand command)
{
    switch (command) {
    case PageCommand::SaveAs:
        savePageAs(m_page, m_view);
        return;
    case PageCommand::Print:
        m_printer->print();
        return;
    case PageCommand::PrintPreview:
        m_printer->preview();
        return;
    case PageCommand::Properties:
        showProperties();
        return;
    case PageCommand::Cut:
        m_page->triggerAction(QWebEnginePage::Cut);
        return;
    case PageCommand::Copy:
        m_page->triggerAction(QWebEnginePage::Copy);
        return;
    case PageCommand::Paste:
        m_page->triggerAction(QWebEnginePage::Paste);
        return;
    case PageCommand::SelectAll:
        m_page->triggerAction(QWebEnginePage::SelectAll);
        return;
    }
}

void WebEngineBrowser::showProperties()
{
    // The page's own scripts cannot see or disturb what is asked here.
    const QPointer<QWebEnginePage> page(m_page);
    const QPointer<QWebEngineView> view(m_view);
    m_page->runJavaScript(PageProperties::script(), QWebEngineScript::ApplicationWorld,
                          [page, view](const QVariant &answer) {
                              if (!page || !view)
                                  return;
                              auto *dialog = new PagePropertiesDialog(
                                  PageProperties::from(page->title(), page->url(), answer), view);
                              dialog->setAttribute(Qt::WA_DeleteOnClose);
                              dialog->open();
                          });
}

void WebEngineBrowser::FindText(const QString &text, FindOptions options, FindCallback done)
{
    QWebEnginePage::FindFlags flags;
    if (options.testFlag(FindOption::Backward))
        flags |= QWebEnginePage::FindBackward;
    if (options.testFlag(FindOption::CaseSensitive))
        flags |= QWebEnginePage::FindCaseSensitively;
    const quint64 search = ++m_lastSearch;
    const QPointer<WebEngineBrowser> self(this);
    m_page->findText(
        text, flags,
        [self, search, done = std::move(done)](const QWebEngineFindTextResult &result) {
            if (self && self->m_lastSearch == search && done)
                done({result.numberOfMatches(), result.activeMatch()});
        });
}

void WebEngineBrowser::BodyMarkup(MarkupCallback done)
{
    // Whichever comes first, the answer or the end of the wait, is the only one told.
    auto pending = std::make_shared<MarkupCallback>(std::move(done));
    const auto answer = [pending](const QString &markup) {
        if (*pending)
            std::exchange(*pending, nullptr)(markup);
    };
    QTimer::singleShot(MarkupAnswerTime, this, [answer] { answer(QString()); });
    m_page->runJavaScript(QStringLiteral("document.body ? document.body.outerHTML : null"),
                          QWebEngineScript::ApplicationWorld, [answer](const QVariant &markup) {
                              answer(markup.typeId() == QMetaType::QString ? markup.toString()
                                                                           : QString());
                          });
}

void WebEngineBrowser::RequestClose(CloseCallback answered)
{
    // The user wants the page gone: a dialog it shows goes, and so do those it asks for
    // until it has answered, except its question whether to leave.
    m_dialogs->dismissWaiting();
    if (m_close->hasAgreed()) {
        // Agreed as it closed itself: its next navigation must not ask again.
        setPage(new Page(m_profile.get(), this));
        answered(true);
        return;
    }
    if (!m_close->mayAsk()) {
        answered(true);
        return;
    }
    m_close->ask([this, answered = std::move(answered)](bool mayClose) {
        // The page has agreed to go and is not asked again: the tab keeps a fresh page.
        if (mayClose)
            setPage(new Page(m_profile.get(), this));
        answered(mayClose);
    });
    m_page->triggerAction(QWebEnginePage::RequestClose);
}

bool WebEngineBrowser::runDialog(QPointer<WebEngineBrowser> browser, ScriptDialogRequest::Kind kind,
                                 const QUrl &origin, const QString &message,
                                 const QString &defaultText, QString *text)
{
    using Kind = ScriptDialogRequest::Kind;
    if (!browser || (kind != Kind::BeforeUnload &&
                     (browser->m_close->isAsking() || browser->m_dialogs->isLeaving())))
        return false;
    if (kind == Kind::BeforeUnload)
        browser->m_close->questionAsked();
    ScriptDialogRequest request(kind, origin, message, defaultText, browser->m_dialogs->document());
    browser->m_dialogs->wait(request, [&] { Q_EMIT browser->ScriptDialog(request); });
    if (text && request.accepted())
        *text = request.text();
    if (browser && kind == Kind::BeforeUnload) {
        browser->m_close->questionAnswered(request.accepted());
        // Asked to stay, the page is still the one shown.
        if (!request.accepted()) {
            browser->m_dialogs->documentShown();
            browser->nameShownPage();
        }
    }
    return request.accepted();
}

bool WebEngineBrowser::presentNotification(const QWebEngineNotification &notification)
{
    if (!m_permissions->allows(notification.origin(), PermissionRequest::Feature::Notifications))
        return false;
    Q_EMIT Notification(notification.title(), notification.message());
    return true;
}

QString WebEngineBrowser::LocationURL() const
{
    return m_page->url().toString();
}

QString WebEngineBrowser::LocationName() const
{
    return m_page->title();
}

WebEngineBrowserFactory::WebEngineBrowserFactory(QUrl homePage,
                                                 std::chrono::milliseconds hangPatience)
    : m_homePage(std::move(homePage))
    , m_hangPatience(hangPatience)
    , m_passedHosts(std::make_shared<PassedHosts>())
{
    auto builtInPages = std::make_shared<BuiltInPageHandler>();
    m_profile = RunProfile::create(builtInPages);
    m_profile->installUrlSchemeHandler(WebEngineEnvironment::BuiltInScheme, builtInPages.get());
    // Pages' windows are all asked of the browser, which refuses those the user did not
    // ask for and says so; the engine's own blocker would refuse them unseen.
    m_profile->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    m_profile->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    // Pages are asked for Chinese whatever the user's locale.
    m_profile->setHttpAcceptLanguage(QString::fromLatin1(UiLanguage::AcceptLanguage));
    m_downloads = std::make_unique<FileDownloads>(
        m_profile.get(), [this](const QWebEnginePage *page) { return browserOf(page); });
    m_notifications = std::make_shared<PageNotifications>();
    PageNotifications::install(m_profile.get(), m_notifications);
    // PDF documents show in the tab, in the engine's viewer, which is a plug-in of its.
    m_profile->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    m_profile->settings()->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
}

WebEngineBrowserFactory::~WebEngineBrowserFactory() = default;

std::unique_ptr<BrowserEngine> WebEngineBrowserFactory::create(QWidget *container)
{
    auto browser = std::make_unique<WebEngineBrowser>(m_profile, m_homePage, m_hangPatience,
                                                      m_passedHosts, container);
    m_browsers.removeAll(nullptr);
    m_browsers.append(browser.get());
    m_notifications->add(browser.get());
    return browser;
}

int WebEngineBrowserFactory::runningDownloads() const
{
    return m_downloads->running();
}

void WebEngineBrowserFactory::cancelDownloads()
{
    m_downloads->cancelAll();
}

BrowserEngine *WebEngineBrowserFactory::browserOf(const QWebEnginePage *page) const
{
    for (WebEngineBrowser *browser : m_browsers) {
        if (browser && page && browser->page() == page)
            return browser;
    }
    return nullptr;
}
