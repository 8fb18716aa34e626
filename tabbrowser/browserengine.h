#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class PermissionRequest;
class QWidget;
class ScriptDialogRequest;

// One tab's embedded browser, as the tabbed control uses it. The real engine and the
// scripted stand-in of the tests both implement this; nothing else of an engine is
// visible to the control.
//
// Events are raised synchronously and carry no slot number: the control knows which
// browser raised them.
class BrowserEngine : public QObject
{
    Q_OBJECT

public:
    // Commands a browser runs on its current page, each with the browser's own dialog
    // where the command has one.
    enum class PageCommand
    {
        SaveAs,       // asks where and in which form, then saves the page
        Print,        // asks for the printer, then prints
        PrintPreview, // a preview window, from which the user can print
        Properties,   // a dialog describing the page
        Cut,
        Copy,
        Paste,
        SelectAll,
    };
    Q_ENUM(PageCommand)

    enum class FindOption
    {
        Backward = 0x1,
        CaseSensitive = 0x2,
    };
    Q_DECLARE_FLAGS(FindOptions, FindOption)

    // How many matches a search found and which of them is highlighted (1-based; 0
    // when there is none).
    struct FindResult
    {
        qint32 matches = 0;
        qint32 active = 0;
    };
    using FindCallback = std::function<void(const FindResult &)>;
    // Receives the page body's markup; a null string when there is no page to read.
    using MarkupCallback = std::function<void(const QString &markup)>;
    // Told whether the page may close: false when the user chose to stay on it.
    using CloseCallback = std::function<void(bool mayClose)>;

    // Why a page is gone while its tab still shows it.
    enum class PageLoss
    {
        Crashed,
        // Ended from outside the program, which includes the system running out of
        // memory: the engine does not tell the two apart.
        Killed,
        Ended, // the user ended a page that did not respond
    };
    Q_ENUM(PageLoss)

    // How a file download ended.
    enum class DownloadEnd
    {
        Completed,
        Failed,
        Cancelled, // by the user, or as the program closes
    };
    Q_ENUM(DownloadEnd)

    using QObject::QObject;

    // The window the control places in the tab's page container.
    virtual QWidget *widget() const = 0;

    // Starts loading `url` and returns at once.
    virtual void Navigate(const QString &url) = 0;
    // History steps do nothing when there is no page to go to.
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void GoHome() = 0;
    virtual void Refresh() = 0;
    virtual void Stop() = 0;

    virtual void ExecWB(PageCommand command) = 0;
    // Highlights the next match of `text` (the previous one with Backward) and reports
    // the outcome to `done`, later. An empty text ends the search and clears the
    // highlight. A new search supersedes one still running: only the latest reports.
    virtual void FindText(const QString &text, FindOptions options, FindCallback done) = 0;
    // The markup of the page body, the body element included; delivered later, within a
    // few seconds. A null string when the page has no body (an XML or SVG document) or
    // gives no answer in that time.
    virtual void BodyMarkup(MarkupCallback done) = 0;
    // Asks the page whether it may close, which lets a page with a beforeunload handler
    // put its question (a ScriptDialog) first. `answered` is told once, at once or later;
    // a page that neither answers nor asks within a short time may close. Never told
    // after the browser is gone.
    virtual void RequestClose(CloseCallback answered) = 0;

    // The user's answers when the page does not respond (NotResponding): go on waiting,
    // to be told again if it still does not respond after as long again, or end the
    // page, which then reports itself lost (PageLost).
    virtual void WaitForPage() = 0;
    virtual void EndPage() = 0;

    // A silent browser shows and prints no error reports of its own.
    virtual void setSilent(bool silent) = 0;
    virtual bool Silent() const = 0;

    virtual QString LocationURL() const = 0;
    virtual QString LocationName() const = 0;
    // True from the start of a load until it has finished.
    virtual bool Busy() const = 0;

Q_SIGNALS:
    // Only the top-level page's navigations are reported; frames are the page's business.
    void BeforeNavigate2(const QString &url);
    void DownloadBegin();
    void DownloadComplete();
    // A full page is 10000.
    void ProgressChange(qint32 progress, qint32 progressMax);
    void PropertyChange(const QString &property);
    // Also raised, with the title of the page still shown, when a navigation ends
    // without bringing a new page (an empty answer, a download, a type the engine does
    // not show, a navigation cancelled): the tab names the page it shows again.
    void TitleChange(const QString &text);
    void NavigateComplete2(const QString &url);
    // The shown page moved to `url` without loading a new page: a jump to a place on the
    // page, an address set by the page's script (history.pushState, replaceState), or a
    // history step between such entries.
    void NavigateWithinPage(const QString &url);
    // The pointer went onto a link to `url` on the page; an empty `url` when it left
    // the link.
    void LinkHover(const QString &url);
    // The page is opening a window on `url`, at the user's asking (a click or a key on
    // the page; one such gesture opens one window at most). A handler that wants it sets
    // `target` to the browser the window is to be loaded into; a null target refuses
    // the window.
    void NewWindow2(const QString &url, BrowserEngine *&target, bool &cancel);
    // The page tried to open a window on `url` without the user asking for it; the
    // engine has not opened it, and the page goes on.
    void NewWindowBlocked(const QString &url);
    // The page asks to close its window. The engine never closes anything itself; a
    // handler that acts on the request sets `cancel`.
    void WindowClosing(bool isChildWindow, bool &cancel);
    // The shown page has not answered for a while. Responding follows when it answers
    // again, or is no longer there to wait for (hidden, navigated away, ended).
    void NotResponding();
    void Responding();
    // The page ended abnormally; the browser now shows a page saying so, from which the
    // user can load `url`, the address lost, again. Raised once that page is shown.
    void PageLost(const QString &url, BrowserEngine::PageLoss reason);
    // The page's script asks for a dialog. A handler answers `request` at once or keeps
    // it and answers later; the page waits for the answer, or until it is gone. The
    // request lives until it is answered or the page goes, whichever comes first.
    void ScriptDialog(ScriptDialogRequest &request);
    // A file the page led to (an attachment, or a type the browser does not show) is
    // being saved at `path`, where the user chose; `percent` is 0 to 100, or -1 while
    // the size is not known. Raised as it starts and whenever the percentage changes.
    void FileDownloadProgress(const QString &path, qint32 percent);
    // The download to `path` has ended. Only a completed one is at `path` (a further
    // number added to its name when another file took the name meanwhile); for a failed
    // one `reason` tells why, in words for the user.
    void FileDownloadEnded(const QString &path, BrowserEngine::DownloadEnd end,
                           const QString &reason);
    // The page asks to use a device or a kind of the user's data. A handler answers
    // `request` at once or keeps it and answers later; the page goes on meanwhile. The
    // request lives until it is answered or the page no longer waits for it.
    void PermissionRequested(PermissionRequest &request);
    // The page, allowed to notify the user, sends a notification.
    void Notification(const QString &title, const QString &message);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(BrowserEngine::FindOptions)

// Creates the browser of each tab slot; `container` becomes the parent of its widget.
// File downloads belong to all of its browsers together: they go on whichever tab led
// to them, until they end or are cancelled here.
class BrowserEngineFactory
{
public:
    virtual ~BrowserEngineFactory() = default;
    virtual std::unique_ptr<BrowserEngine> create(QWidget *container) = 0;
    // Downloads under way, the save dialog's answer given.
    virtual int runningDownloads() const = 0;
    // Cancels every download under way; each reports its end, and leaves no file.
    virtual void cancelDownloads() = 0;
};
