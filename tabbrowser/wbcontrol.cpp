/*
 * Implements a strip of browser tabs. Each tab is a Slot holding its face on the strip, its title,
 * icon and close button, its page container, its browser engine and its own dialog and permission
 * handlers. Slots are made on demand and kept until the control goes: closed ones wait on
 * m_freeList for reuse, m_openList keeps the open tabs other than tab 0 in strip order, and
 * m_curTab is the selected one. Tab 0 is built in the constructor and is never closed. Engine
 * signals are passed on with the slot index added, most commands act on the selected tab's
 * browser, and geometry is kept in twips and turned into pixels only when widgets are placed.
 */
#include "wbcontrol.h"

#include "accessibleelement.h"
#include "browserengine.h"
#include "findbar.h"
#include "hangbar.h"
#include "hovertracker.h"
#include "inerttext.h"
#include "permissionprompts.h"
#include "picturebox.h"
#include "picturedrophandler.h"
#include "scriptdialogs.h"
#include "skinpicture.h"
#include "sourceviewer.h"
#include "tabdroptarget.h"
#include "texteditorlauncher.h"
#include "twips.h"
#include "usermessage.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QShortcut>

#include <limits>
#include <optional>

namespace {

// Strip geometry, in twips.
constexpr double TabPitch = 2700;
// Faces are placed TabPitch apart, the first one FirstFaceLeft from the left; the page area starts
// PageTop from the top.
constexpr double FirstFaceLeft = 60;
constexpr double PageTop = 480;
// A control this high or lower is not laid out by layOutPageArea.
constexpr double MinimumLayoutHeight = 600;
// The browser widget reaches this far past every edge of its container, and the container cuts
// that margin off.
constexpr double BrowserOverhang = 20;
constexpr double IconLeft = 60;
constexpr double IconSize = 255;
constexpr double FirstIconDrop = 20;
constexpr double CloseButtonMargin = 60;
// Space kept beside the title; a title wider than the face less this is shortened.
constexpr double TitleRoom = 600;
// How many characters a shortened title keeps before its suffix.
constexpr qsizetype ShortTitleLength = 10;
// Tops of the five lines that paintEvent draws along the strip's lower edge.
constexpr double LineTops[] = {405, 420, 435, 450, 465};
const QColor OuterLineColor(136, 167, 211);
const QColor InnerLineColor(214, 229, 251);

QString blankPageTitle()
{
    return QStringLiteral("空白页");
}

bool isBlankAddress(const QString &url)
{
    // Case is ignored, so the About:Blank that CloseTab and closeSlot navigate to also counts as
    // blank.
    return url.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0;
}

// The first `count` characters, never splitting a surrogate pair.
QString firstCharacters(const QString &text, qsizetype count)
{
    // Counts characters, not UTF-16 units: with count 2 and the text "a", an emoji stored as a
    // surrogate pair, then "b", end becomes 1 and then 3, so the emoji is kept whole.
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < count && end < text.size(); ++taken)
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
    return text.left(end);
}

// An address a page gave, as the status bar shows it beside the program's own words.
QString pageAddress(const QString &url)
{
    return InertText::isolated(InertText::address(url));
}

// The status bar's line about a page that was lost.
QString lossNotice(const QString &url, BrowserEngine::PageLoss reason)
{
    // Any reason other than Ended or Killed is reported as a crash.
    const QString what = reason == BrowserEngine::PageLoss::Ended ? QStringLiteral("网页已结束")
                         : reason == BrowserEngine::PageLoss::Killed
                             ? QStringLiteral("网页已被终止")
                             : QStringLiteral("网页已崩溃");
    // With no address, the line is only the reason.
    return url.isEmpty() ? what : what + QStringLiteral(": ") + pageAddress(url);
}

// A downloaded file's name or path, as the status bar shows it beside the program's
// own words.
QString fileText(const QString &path)
{
    return InertText::shown(QDir::toNativeSeparators(path));
}

QString fileName(const QString &path)
{
    // Only the file's name, without its folders.
    return fileText(QFileInfo(path).fileName());
}

// The status bar's line for a page's notification.
QString notificationNotice(const QString &title, const QString &message)
{
    const QString notice = QStringLiteral("网页通知: ") + InertText::shown(title);
    return message.isEmpty() ? notice : notice + QStringLiteral(" - ") + InertText::shown(message);
}

double widthOf(const QWidget *widget)
{
    return Twips::fromPixels(widget->width());
}

double heightOf(const QWidget *widget)
{
    return Twips::fromPixels(widget->height());
}

} // namespace

// Loaded once per control and shared by every slot; const, so slots only read the pictures.
struct WBControl::Skin
{
    QPixmap selected = SkinPicture::load(QStringLiteral(":/tabbrowser/images/T0.png"));
    QPixmap unselected = SkinPicture::load(QStringLiteral(":/tabbrowser/images/T1.png"));
    QPixmap hovered = SkinPicture::load(QStringLiteral(":/tabbrowser/images/T2.png"));
    QPixmap closeNormal = SkinPicture::load(QStringLiteral(":/tabbrowser/images/tc0.png"));
    QPixmap closeHover = SkinPicture::load(QStringLiteral(":/tabbrowser/images/tc1.png"));
    QPixmap closePressed = SkinPicture::load(QStringLiteral(":/tabbrowser/images/tc2.png"));
    QPixmap pageIcon = SkinPicture::load(QStringLiteral(":/tabbrowser/images/Icon1.png"));
};

// What one tab is made of: the widgets are Qt children of the control, and the browser is owned
// here.
struct WBControl::Slot
{
    PictureBox *face = nullptr;
    QLabel *title = nullptr;
    QLabel *icon = nullptr;
    PictureBox *closeButton = nullptr;
    HoverTracker *faceHover = nullptr;
    QWidget *container = nullptr;
    // The browser's margins are no whole number of pixels: the container keeps its twips.
    std::optional<TwipsGeometry> containerGeometry;
    std::unique_ptr<BrowserEngine> browser;
    ScriptDialogs *dialogs = nullptr;
    PermissionPrompts *permissions = nullptr;
    // The page has been asked whether it may close and has not answered yet.
    bool closing = false;
};

// Builds tab 0 as the selected, permanent tab: it has no close button and no hover look, a fixed
// title, and its page is shown and sent home.
WBControl::WBControl(std::unique_ptr<BrowserEngineFactory> engines, QWidget *parent)
    : QWidget(parent)
    , m_engines(std::move(engines))
    , m_skin(std::make_unique<const Skin>())
    , m_sourceViewer(new SourceViewer(this))
{
    Slot &first = createSlot();
    first.face->setPicture(m_skin->selected);
    // Hover tracking is on only for unselected faces (see selectTab), so the selected face keeps
    // its picture.
    first.faceHover->setTracking(false);
    moveFace(0, FirstFaceLeft);
    first.title->setText(QStringLiteral("MTabBox"));
    first.title->adjustSize();
    centreTitle(0);
    first.icon->move(
        Twips::toPixels(IconLeft, (heightOf(first.face) - IconSize) / 2 + FirstIconDrop));
    first.closeButton->hide();
    first.container->show();
    // Focus given to the control goes on to the page.
    setFocusProxy(first.browser->widget());
    first.browser->GoHome();
    AccessibleElement::describe(this, QAccessible::PageTabList, QStringLiteral("标签页"),
                                AccessibleElement::Content::Elements);
    // The engine has no find window of its own; the page's Ctrl+F opens ours.
    new QShortcut(QKeySequence::Find, this, this, &WBControl::Find, Qt::WidgetWithChildrenShortcut);
}

WBControl::~WBControl()
{
    HoverTracker::stopTrackingWithin(this);
    AccessibleElement::forgetWithin(this);
    // As the pages go, the engine answers their unfinished scripts with nothing. For a
    // view of the source asked for meanwhile that is no page without a body: with the
    // viewer gone first, nothing is told.
    delete m_sourceViewer;
    // Browsers hold the engine's pages, which must go before the engine factory does.
    m_slots.clear();
}

WBControl::Slot &WBControl::createSlot()
{
    // The new slot's index is the current count; openTab stops creating slots at the qint16 limit,
    // so the cast keeps the value.
    const auto index = static_cast<qint16>(m_slots.size());
    auto &created = m_slots.emplace_back(std::make_unique<Slot>());
    Slot &s = *created;
    // The number goes into each widget's object name, for example MTab3, Tstr3, TIcon3, Tcbt3 and
    // WBCnt3 for slot 3.
    const QString number = QString::number(index);

    s.face = new PictureBox(this);
    s.face->setObjectName(QStringLiteral("MTab") + number);
    s.face->setPicture(m_skin->selected);
    // The face lights under the pointer and selects its tab on a press; pressing and
    // releasing give it no look of their own.
    s.faceHover = new HoverTracker(s.face, HoverTracker::Mode::Highlight);
    connect(s.faceHover, &HoverTracker::lookWanted, this, [this, index](HoverTracker::Look look) {
        // selectTab turns tracking on only for unselected faces, so this lambda switches between
        // the unselected and hovered pictures and never replaces the selected one.
        slot(index).face->setPicture(look == HoverTracker::Look::Normal ? m_skin->unselected
                                                                        : m_skin->hovered);
    });
    connect(s.faceHover, &HoverTracker::pressed, this, [this, index](Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            selectTab(index);
    });
    // The drop target gets a test for whether a picture drop handler is set.
    auto *drops = new TabDropTarget(s.face, [this] { return m_pictureDropHandler != nullptr; });
    connect(drops, &TabDropTarget::addressDropped, this,
            [this, index](const QString &address) { onAddressDropped(index, address); });
    connect(drops, &TabDropTarget::pictureDropped, this,
            [this](const QByteArray &encoded) { m_pictureDropHandler->showPicture(encoded); });

    // Title and icon let the pointer through to the face beneath them.
    s.title = new QLabel(s.face);
    s.title->setObjectName(QStringLiteral("Tstr") + number);
    s.title->setTextFormat(Qt::PlainText);
    s.title->setAttribute(Qt::WA_TransparentForMouseEvents);

    s.icon = new QLabel(s.face);
    s.icon->setObjectName(QStringLiteral("TIcon") + number);
    s.icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    s.icon->setPixmap(m_skin->pageIcon);
    s.icon->setAlignment(Qt::AlignCenter);
    s.icon->resize(Twips::toPixels(QSizeF(IconSize, IconSize)));
    s.icon->move(Twips::toPixels(IconLeft, (heightOf(s.face) - IconSize) / 2));

    s.closeButton = new PictureBox(s.face);
    s.closeButton->setObjectName(QStringLiteral("Tcbt") + number);
    s.closeButton->setPicture(m_skin->closeNormal);
    // Right-aligned with CloseButtonMargin to spare and centred vertically, worked out in twips
    // from the face's and the button's pixel sizes.
    s.closeButton->move(
        Twips::toPixels(widthOf(s.face) - widthOf(s.closeButton) - CloseButtonMargin,
                        (heightOf(s.face) - heightOf(s.closeButton)) / 2));
    auto *closeHover = new HoverTracker(s.closeButton);
    connect(closeHover, &HoverTracker::lookWanted, this, [this, index](HoverTracker::Look look) {
        const Skin &skin = *m_skin;
        const QPixmap &picture = look == HoverTracker::Look::Normal  ? skin.closeNormal
                                 : look == HoverTracker::Look::Hover ? skin.closeHover
                                                                     : skin.closePressed;
        slot(index).closeButton->setPicture(picture);
    });
    // A click asks the page first; see CloseTab.
    connect(closeHover, &HoverTracker::clicked, this, [this, index] { CloseTab(index); });
    describeTab(index);

    // Made hidden; openTab or selectTab shows it, and its geometry is kept in twips through
    // containerGeometry.
    s.container = new QWidget(this);
    s.container->setObjectName(QStringLiteral("WBCnt") + number);
    s.container->setAutoFillBackground(true);
    s.container->setPalette(QPalette(Qt::white));
    s.container->hide();
    s.containerGeometry.emplace(s.container);
    // Both handlers are children of this container, so their dialogs and questions appear over
    // this tab's page only.
    s.dialogs = new ScriptDialogs(s.container);
    s.permissions = new PermissionPrompts(s.container);

    // The engine is created after the container that holds it; connectBrowser then ties its
    // signals to this slot's index.
    s.browser = m_engines->create(s.container);
    connectBrowser(index);

    // Faces stay above the page containers.
    s.face->raise();
    return s;
}

void WBControl::describeTab(qint16 index)
{
    const Slot &s = slot(index);
    // A tab reads as its title shows, and says whether it is the selected one.
    AccessibleElement::describe(s.face, {.role = QAccessible::PageTab,
                                         .name = [title = s.title] { return title->text(); },
                                         .states =
                                             [this, index](QAccessible::State &state) {
                                                 state.selectable = true;
                                                 // Read each time it is asked for, so it follows
                                                 // m_curTab without being set again.
                                                 state.selected = index == m_curTab;
                                             },
                                         .content = AccessibleElement::Content::Elements});
    AccessibleElement::describe(s.closeButton, QAccessible::Button, QStringLiteral("关闭标签页"));
}

void WBControl::connectBrowser(qint16 index)
{
    BrowserEngine *engine = slot(index).browser.get();
    connect(engine, &BrowserEngine::BeforeNavigate2, this,
            [this, index, engine](const QString &url) {
                engine->setSilent(true);
                Q_EMIT BeforeNavigate2(index, url);
            });
    connect(engine, &BrowserEngine::DownloadBegin, this,
            [this, index, engine] { Q_EMIT DownloadBegin(index, engine->LocationURL()); });
    connect(engine, &BrowserEngine::DownloadComplete, this,
            [this, index] { onDownloadComplete(index); });
    connect(engine, &BrowserEngine::NavigateComplete2, this,
            [this, index](const QString &url) { Q_EMIT NavigateComplete2(index, url); });
    connect(engine, &BrowserEngine::NavigateWithinPage, this,
            [this, index](const QString &url) { Q_EMIT NavigateWithinPage(index, url); });
    connect(engine, &BrowserEngine::LinkHover, this,
            [this, index](const QString &url) { Q_EMIT LinkHover(index, url); });
    connect(engine, &BrowserEngine::ProgressChange, this,
            [this, index](qint32 progress, qint32 progressMax) {
                Q_EMIT ProgressChange(index, progress, progressMax);
            });
    connect(engine, &BrowserEngine::PropertyChange, this,
            [this, index](const QString &property) { Q_EMIT PropertyChange(index, property); });
    connect(engine, &BrowserEngine::TitleChange, this,
            [this, index](const QString &text) { onTitleChange(index, text); });
    connect(engine, &BrowserEngine::NewWindow2, this,
            [this, index](const QString &url, BrowserEngine *&target, bool &) {
                onNewWindow2(index, url, target);
            });
    connect(engine, &BrowserEngine::NewWindowBlocked, this,
            [this, index](const QString &url) { onNewWindowBlocked(index, url); });
    connect(engine, &BrowserEngine::WindowClosing, this,
            [this, index](bool, bool &cancel) { onWindowClosing(index, cancel); });
    // The hang bar is made when it is first needed and reused after that.
    connect(engine, &BrowserEngine::NotResponding, this, [this, index] { hangBar(index)->open(); });
    connect(engine, &BrowserEngine::Responding, this, [this, index] { hangBar(index)->dismiss(); });
    connect(engine, &BrowserEngine::PageLost, this,
            [this, index](const QString &url, BrowserEngine::PageLoss reason) {
                Q_EMIT PageNotice(index, lossNotice(url, reason));
            });
    // Script dialogs and permission requests go straight to this slot's own handlers, not through
    // the control.
    connect(engine, &BrowserEngine::ScriptDialog, slot(index).dialogs, &ScriptDialogs::present);
    connect(engine, &BrowserEngine::FileDownloadProgress, this,
            [this, index](const QString &path, qint32 percent) {
                Q_EMIT FileDownload(index, QStringLiteral("正在下载: ") + fileName(path), percent);
            });
    connect(
        engine, &BrowserEngine::FileDownloadEnded, this,
        [this, index](const QString &path, BrowserEngine::DownloadEnd end, const QString &reason) {
            onFileDownloadEnded(index, path, end, reason);
        });
    connect(engine, &BrowserEngine::PermissionRequested, slot(index).permissions,
            &PermissionPrompts::present);
    connect(engine, &BrowserEngine::Notification, this,
            [this, index](const QString &title, const QString &message) {
                Q_EMIT PageNotice(index, notificationNotice(title, message));
            });
}

BrowserEngine *WBControl::browser(qint16 index) const
{
    // An index outside m_slots gives null; selectTab relies on this to ignore such indices.
    if (index < 0 || static_cast<size_t>(index) >= m_slots.size())
        return nullptr;
    return slot(index).browser.get();
}

#ifdef TABBROWSER_LUMBRA
void WBControl::NewWindow(const QString &URL)
{
    openTab(true, URL);
}

void WBControl::OpenURL(const QVariant &URL)
{
    const QString text = URL.toString();
    // The tab shows the address it is going to until the page reports a title.
    setTitle(m_curTab, text, QString());
    slot(m_curTab).browser->Navigate(text);
}

QString WBControl::Title() const
{
    return slot(m_curTab).browser->LocationName();
}
#else
void WBControl::NewWindow(const QString &URL, bool Blank)
{
    openTab(!Blank, URL);
}

void WBControl::OpenURL(const QString &URL)
{
    setTitle(m_curTab, URL, QString());
    slot(m_curTab).browser->Navigate(URL);
}
#endif

void WBControl::openTab(bool navigate, const QString &URL)
{
    // Closed slots are reused first, the earliest closed first; a new slot is made only when none
    // is free and the count is still within the qint16 range.
    const bool reused = !m_freeList.isEmpty();
    if (!reused && m_slots.size() > static_cast<size_t>(std::numeric_limits<qint16>::max()))
        return;
    qint16 index = 0;
    if (reused) {
        index = m_freeList.first();
        // The close button is reset because it keeps whatever picture it had when its tab was
        // closed.
        slot(index).closeButton->setPicture(m_skin->closeNormal);
    } else {
        index = static_cast<qint16>(m_slots.size());
        createSlot();
    }
    Slot &s = slot(index);
    // The new face goes one TabPitch to the right of the last open tab, or of tab 0 when no other
    // tab is open.
    const qint16 leftNeighbour = m_openList.isEmpty() ? 0 : m_openList.last();
    moveFace(index, faceLeft(leftNeighbour) + TabPitch);
    s.face->show();

    // Until its page reports a title the tab names what it is about to show.
    setTitle(index, navigate && !isBlankAddress(URL) ? URL : blankPageTitle(), QString());
    if (navigate)
        s.browser->Navigate(URL);

    // Sized here because this container may have been hidden during earlier layouts, and
    // layOutPageArea sizes only the current tab.
    s.containerGeometry->set(pageArea());
    s.container->show();
    // Both extras are twice the overhang, so the overhang is the same on every side: a 6000 by
    // 4000 twip container gives a browser at -20,-20, 6040 by 4040 in size.
    layOutBrowser(index, 2 * BrowserOverhang, 2 * BrowserOverhang);
    s.browser->widget()->show();

    selectTab(index);
    m_openList.append(index);
    if (reused)
        m_freeList.removeFirst();
}

void WBControl::CloseTab(qint16 index)
{
    if (index == 0) {
        // The first tab is permanent: a page there that closes itself leaves it blank.
        slot(0).browser->Navigate(QStringLiteral("About:Blank"));
        return;
    }
    // Only an open tab can be closed; a late request from a closed slot changes nothing.
    if (!m_openList.contains(index) || slot(index).closing)
        return;
    // The page may ask the user first, and the tab stays as it is until it has answered.
    slot(index).closing = true;
    // The answer may come later: its callback clears closing either way, and closes the slot only
    // if the tab is still open.
    slot(index).browser->RequestClose([this, index](bool mayClose) {
        slot(index).closing = false;
        if (mayClose && m_openList.contains(index))
            closeSlot(index);
    });
}

void WBControl::closeSlot(qint16 index)
{
    // The face and page go at once, and the page is blanked while the slot waits on the free list.
    Slot &s = slot(index);
    s.face->hide();
    hidePage(index);
    if (FindBar *bar = findBar(index))
        bar->dismiss();
    s.browser->Navigate(QStringLiteral("About:Blank"));

    // Closing the last extra tab returns to tab 0; there is no face left to move.
    if (m_openList.size() == 1) {
        m_openList.clear();
        selectTab(0);
        m_freeList.append(index);
        return;
    }
    // Whichever tab was closed, the strip is laid out again and the rightmost open tab ends up
    // selected.
    if (m_openList.last() == index) {
        m_openList.removeLast();
        selectTab(m_openList.last());
    } else {
        m_openList.removeOne(index);
    }
    m_freeList.append(index);
    layOutStrip();
    selectTab(m_openList.last());
}

void WBControl::selectTab(qint16 index)
{
    // Indices outside m_slots are ignored.
    if (!browser(index))
        return;
    // Selecting the current tab again only emits SelectTab and gives the focus back.
    if (index != m_curTab) {
        Slot &old = slot(m_curTab);
        old.face->setPicture(m_skin->unselected);
        old.faceHover->setTracking(true);
        old.closeButton->hide();
        hidePage(m_curTab);

        Slot &now = slot(index);
        now.face->setPicture(m_skin->selected);
        now.faceHover->setTracking(false);
        now.container->show();
        now.closeButton->setVisible(index != 0);
        now.face->move(now.face->x(), 0);

        const qint16 previous = m_curTab;
        m_curTab = index;
        // One selected-state change is announced for both faces; the actual values come from the
        // states function set up in describeTab.
        QAccessible::State selection;
        selection.selected = true;
        AccessibleElement::tellStateChanged(slot(previous).face, selection);
        AccessibleElement::tellStateChanged(now.face, selection);
        setFocusProxy(now.browser->widget());
        // The newly shown container may have missed resizes while it was hidden, so the page area
        // is laid out again.
        layOutPageArea();
        // An alert held while this tab was hidden is shown now.
        now.dialogs->pageShown();
    }
    Q_EMIT SelectTab();
#ifndef TABBROWSER_LUMBRA
    slot(index).browser->widget()->setFocus();
#endif
}

void WBControl::hidePage(qint16 index)
{
    QWidget *container = slot(index).container;
#ifndef TABBROWSER_LUMBRA
    // A selection gives the focus to the selected tab's browser. Letting go of it first
    // spares hide() a search for the next focusable widget through every hidden tab.
    if (QWidget *focused = QApplication::focusWidget(); container->isAncestorOf(focused))
        focused->clearFocus();
#endif
    container->hide();
}

void WBControl::layOutStrip()
{
    // Faces follow tab 0 in m_openList order, TabPitch apart: with tab 0 at 60 twips, the open
    // tabs land at 2760, 5460, 8160 and so on.
    double left = faceLeft(0);
    for (const qint16 index : std::as_const(m_openList)) {
        left += TabPitch;
        moveFace(index, left);
    }
}

void WBControl::layOutPageArea()
{
    const QRectF own = m_geometry.get();
    // A control MinimumLayoutHeight twips high or lower is left as it is, strip lines and page
    // included.
    if (own.height() <= MinimumLayoutHeight)
        return;
    // The strip lines span the control's full width.
    m_lineWidth = own.width();
    update();
    // Only the current tab is sized; openTab and selectTab lay out the others when they show them.
    slot(m_curTab).containerGeometry->set(pageArea());
    layOutBrowser(m_curTab, 2 * BrowserOverhang, 2 * BrowserOverhang);
}

QRectF WBControl::pageArea() const
{
    const QRectF own = m_geometry.get();
    // Everything below the strip: a control 9000 by 6000 twips gives the rectangle 0, 480, 9000 by
    // 5520.
    return {0, PageTop, own.width(), own.height() - PageTop};
}

void WBControl::layOutBrowser(qint16 index, double extraWidth, double extraHeight)
{
    const Slot &s = slot(index);
    const QRectF container = s.containerGeometry->get();
    // Starts BrowserOverhang up and left of the container; the extras set how far it reaches past
    // the far edges.
    s.browser->widget()->setGeometry(Twips::toPixels(-BrowserOverhang, -BrowserOverhang,
                                                     container.width() + extraWidth,
                                                     container.height() + extraHeight));
}

void WBControl::setTitle(qint16 index, const QString &text, const QString &suffix)
{
    // Titles and addresses come from pages: shortened, the suffix stays outside the
    // page's own run.
    const QString plain = InertText::plain(text);
    QLabel *title = slot(index).title;
    title->setText(InertText::isolated(plain));
    title->adjustSize();
    // A title wider than the face less TitleRoom is cut to ShortTitleLength characters with the
    // suffix after its isolated run; a title that fits gets no suffix.
    if (widthOf(title) >= widthOf(slot(index).face) - TitleRoom) {
        title->setText(InertText::isolated(firstCharacters(plain, ShortTitleLength)) + suffix);
        title->adjustSize();
    }
    centreTitle(index);
    // Screen readers are told the tab's name changed; the name is read from the title label.
    AccessibleElement::tellNameChanged(slot(index).face);
}

void WBControl::centreTitle(qint16 index)
{
    const Slot &s = slot(index);
    // Pixels: the title is centred in the face in both directions.
    s.title->move((s.face->width() - s.title->width()) / 2,
                  (s.face->height() - s.title->height()) / 2);
}

double WBControl::faceLeft(qint16 index) const
{
    // Read back from the face's position in pixels.
    return Twips::fromPixels(slot(index).face->x());
}

void WBControl::moveFace(qint16 index, double left)
{
    QWidget *face = slot(index).face;
    // Laying the strip out again leaves most faces where they are, and Qt does the work
    // of a move even for a widget that stays put.
    const QPoint position(Twips::toPixels(left), face->y());
    if (face->pos() != position)
        face->move(position);
}

QString WBControl::URL() const
{
    return slot(m_curTab).browser->LocationURL();
}

void WBControl::setURL(const QString &New_URL)
{
    slot(m_curTab).browser->Navigate(New_URL);
}

void WBControl::SaveFile()
{
    // Like the commands that follow, this acts only on the selected tab's browser.
    slot(m_curTab).browser->ExecWB(BrowserEngine::PageCommand::SaveAs);
}

#ifdef TABBROWSER_LUMBRA
void WBControl::PrintView()
#else
void WBControl::LookPrint()
#endif
{
    slot(m_curTab).browser->ExecWB(BrowserEngine::PageCommand::PrintPreview);
}

void WBControl::PrintPage()
{
    slot(m_curTab).browser->ExecWB(BrowserEngine::PageCommand::Print);
}

void WBControl::Getattribute()
{
    slot(m_curTab).browser->ExecWB(BrowserEngine::PageCommand::Properties);
}

void WBControl::Cut()
{
    slot(m_curTab).browser->ExecWB(BrowserEngine::PageCommand::Cut);
}

void WBControl::Copy()
{
    slot(m_curTab).browser->ExecWB(BrowserEngine::PageCommand::Copy);
}

void WBControl::paste()
{
    slot(m_curTab).browser->ExecWB(BrowserEngine::PageCommand::Paste);
}

void WBControl::SelectAll()
{
    slot(m_curTab).browser->ExecWB(BrowserEngine::PageCommand::SelectAll);
}

void WBControl::GoHome()
{
    slot(m_curTab).browser->GoHome();
}

void WBControl::RefreshPage()
{
    slot(m_curTab).browser->Refresh();
}

void WBControl::StopLink()
{
    slot(m_curTab).browser->Stop();
}

void WBControl::Goback()
{
    slot(m_curTab).browser->GoBack();
}

void WBControl::Goforward()
{
    slot(m_curTab).browser->GoForward();
}

void WBControl::Find()
{
    Slot &s = slot(m_curTab);
    s.browser->widget()->setFocus();
    FindBar *bar = findBar(m_curTab);
    // One find bar per tab, made on first use as a direct child of its container and found again
    // there by findBar.
    if (!bar)
        bar = new FindBar(s.browser.get(), s.container);
    bar->open();
}

FindBar *WBControl::findBar(qint16 index) const
{
    // Only direct children of the container are searched.
    return slot(index).container->findChild<FindBar *>(QString(), Qt::FindDirectChildrenOnly);
}

HangBar *WBControl::hangBar(qint16 index)
{
    Slot &s = slot(index);
    // One hang bar per tab, made on first need; its wait and end choices go to that tab's engine.
    if (auto *bar = s.container->findChild<HangBar *>(QString(), Qt::FindDirectChildrenOnly))
        return bar;
    auto *bar = new HangBar(s.container);
    BrowserEngine *engine = s.browser.get();
    connect(bar, &HangBar::waitChosen, engine, &BrowserEngine::WaitForPage);
    connect(bar, &HangBar::endChosen, engine, &BrowserEngine::EndPage);
    return bar;
}

void WBControl::GetFile()
{
    BrowserEngine *engine = slot(m_curTab).browser.get();
    // Nothing is asked for while the page is busy.
    if (engine->Busy())
        return;
    // The viewer is the control's: while it is there, so is the control.
    const QPointer<SourceViewer> viewer(m_sourceViewer);
    // The title is taken when the source is asked for, not when it arrives.
    engine->BodyMarkup([this, viewer, title = engine->LocationName()](const QString &markup) {
        if (!viewer)
            return;
        // A null string means no body or no answer; an empty but non-null string still opens the
        // viewer.
        if (markup.isNull()) {
            warnUser(this, QStringLiteral("源文件"),
                     QStringLiteral("无法显示此网页的源文件。\n该网页没有正文（例如 XML 或 SVG "
                                    "文档），或者没有应答。"));
            return;
        }
        viewer->show(markup, title);
    });
}

void WBControl::setTextEditorLauncher(std::unique_ptr<TextEditorLauncher> launcher)
{
    // The viewer takes over the launcher.
    m_sourceViewer->setLauncher(std::move(launcher));
}

void WBControl::setPictureDropHandler(std::unique_ptr<PictureDropHandler> handler)
{
    m_pictureDropHandler = std::move(handler);
}

qint32 WBControl::RunningDownloads() const
{
    // Asks the engine factory, which every tab's engine comes from.
    return m_engines->runningDownloads();
}

void WBControl::CancelDownloads()
{
    m_engines->cancelDownloads();
}

void WBControl::setGeometryTwips(double left, double top, double width, double height)
{
    // A change smaller than a pixel brings no resize event; laying out twice is harmless.
    if (m_geometry.set(QRectF(left, top, width, height)))
        layOutPageArea();
}

void WBControl::showPageTitle(qint16 index, const QString &text)
{
    // An empty title leaves the tab as it is.
    if (text.isEmpty())
        return;
    // A blank page is given the blank-page name, whatever title it reports.
    const bool blank = isBlankAddress(slot(index).browser->LocationURL());
    // A shortened page title ends in "...".
    setTitle(index, blank ? blankPageTitle() : text, QStringLiteral("..."));
}

void WBControl::onAddressDropped(qint16 index, const QString &address)
{
    slot(index).browser->Navigate(address);
    // The tab the address was dropped on is selected after its page starts loading.
    selectTab(index);
}

void WBControl::onTitleChange(qint16 index, const QString &text)
{
    BrowserEngine *engine = slot(index).browser.get();
    showPageTitle(index, text);
    // URLChang goes out only while the engine is not busy.
    if (!engine->Busy())
        Q_EMIT URLChang(index, engine->LocationURL());
    Q_EMIT TitleChange(index, text);
}

void WBControl::onNewWindow2(qint16 index, const QString &url, BrowserEngine *&target)
{
    // A page the user does not see opens nothing, even with a click of a moment ago
    // behind it: the user would not know where the new tab came from.
    if (index != m_curTab) {
        onNewWindowBlocked(index, url);
        return;
    }
#ifdef TABBROWSER_LUMBRA
    Q_UNUSED(index);
    NewWindow(QStringLiteral("About:Blank"));
#else
    Q_EMIT NewWindow2(index);
    NewWindow(QStringLiteral("About:Blank"), true);
#endif
    // NewWindow adds the new tab at the end of m_openList through openTab; if openTab made no tab,
    // target is left as it was.
    if (m_openList.isEmpty())
        return;
    BrowserEngine *opened = slot(m_openList.last()).browser.get();
    opened->widget()->raise();
    target = opened;
}

void WBControl::onNewWindowBlocked(qint16 index, const QString &url)
{
    Q_EMIT PageNotice(index, QStringLiteral("已阻止弹出窗口: ") + pageAddress(url));
}

void WBControl::onWindowClosing(qint16 index, bool &cancel)
{
    // The engine's own close is always cancelled and the tab goes through CloseTab, which blanks
    // tab 0 instead of closing it.
    cancel = true;
    CloseTab(index);
}

void WBControl::onDownloadComplete(qint16 index)
{
    // The engine reports no title change when the new page's title equals the old one,
    // which would leave the address OpenURL showed on the tab.
    showPageTitle(index, slot(index).browser->LocationName());
    Q_EMIT DownloadComplete(index);
    layOutBrowser(m_curTab, 45, 20);
}

void WBControl::onFileDownloadEnded(qint16 index, const QString &path,
                                    BrowserEngine::DownloadEnd end, const QString &reason)
{
    switch (end) {
    case BrowserEngine::DownloadEnd::Completed:
        // A completed download reports 100 and the full path; a failed or cancelled one reports -1
        // and only the file name.
        Q_EMIT FileDownload(index, QStringLiteral("下载完成: ") + fileText(path), 100);
        return;
    case BrowserEngine::DownloadEnd::Failed:
        Q_EMIT FileDownload(index, QStringLiteral("下载失败: %1（%2）").arg(fileName(path), reason),
                            -1);
        return;
    case BrowserEngine::DownloadEnd::Cancelled:
        Q_EMIT FileDownload(index, QStringLiteral("下载已取消: ") + fileName(path), -1);
        return;
    }
}

void WBControl::resizeEvent(QResizeEvent *)
{
    layOutPageArea();
}

void WBControl::paintEvent(QPaintEvent *)
{
    // The lower edge of the strip: five one-pixel lines under the faces.
    QPainter painter(this);
    // The lines span m_lineWidth, which layOutPageArea sets.
    const int width = Twips::toPixels(m_lineWidth);
    for (size_t i = 0; i < std::size(LineTops); ++i) {
        // The first and last lines use the outer colour, and the three between them the inner one.
        const bool outer = i == 0 || i + 1 == std::size(LineTops);
        painter.fillRect(0, Twips::toPixels(LineTops[i]), width, 1,
                         outer ? OuterLineColor : InnerLineColor);
    }
}
