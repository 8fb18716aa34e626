/*
 * Builds an address bar: a URL box and a search box, each set in a white-filled frame with its own
 * border lines, list button and drop-down list, plus navigation, refresh, stop, search and
 * engine-selector buttons drawn as skin faces. The constructor creates the frames first, then the
 * faces and borders parented to them, then the lists, and only then lays out. The bar's geometry
 * is held in twips in m_geometry. layOut combines it with the buttons' pixel sizes, converted to
 * twips, into an AddressBarLayout, and apply then places each child from it. Keys typed in both
 * boxes pass through eventFilter, which turns Enter, Ctrl+Enter, select-all and cut into
 * navigation or search signals.
 */
#include "urledit.h"

#include "accessibleelement.h"
#include "addressbarlayout.h"
#include "droplist.h"
#include "frameborder.h"
#include "keyascii.h"
#include "propertybag.h"
#include "searchpair.h"
#include "selectonfocus.h"
#include "skinface.h"
#include "skinpicture.h"
#include "twips.h"
#include "typedaddress.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// One grey is shared by both boxes and both lists, so typed text and list entries look alike.
const QColor BoxTextColor(64, 64, 64);

QString imagePath(const QString &name)
{
    return QStringLiteral(":/addressbar/images/") + name;
}

// The frameless white box is meant to show as a plain strip inside its frame; the frame's own
// lines are drawn by the FrameBorder from createBorder.
QLineEdit *createTextBox(const QString &name, QWidget *frame)
{
    auto *box = new QLineEdit(frame);
    box->setObjectName(name);
    box->setFrame(false);
    QPalette colors = box->palette();
    colors.setColor(QPalette::Base, Qt::white);
    colors.setColor(QPalette::Text, BoxTextColor);
    box->setPalette(colors);
    return box;
}

// A container filled with its window colour.
QWidget *createFrame(const QString &name, QWidget *parent)
{
    auto *frame = new QWidget(parent);
    frame->setObjectName(name);
    frame->setAutoFillBackground(true);
    return frame;
}

void setBackground(QWidget *element, const QColor &color)
{
    QPalette colors = element->palette();
    colors.setColor(QPalette::Window, color);
    element->setPalette(colors);
}

// Lines named top, left, right, bottom from `firstLine` on.
FrameBorder *createBorder(QWidget *frame, int firstLine)
{
    // The URL border passes 1 and the search border 5, so the names line up with the Line1–Line4
    // and Line5–Line8 rectangles that apply hands to each border.
    const auto name = [firstLine](int edge) {
        return QStringLiteral("Line%1").arg(firstLine + edge);
    };
    return new FrameBorder(frame, {name(FrameBorder::Top), name(FrameBorder::Left),
                                   name(FrameBorder::Right), name(FrameBorder::Bottom)});
}

void place(QWidget *element, const QRectF &twips)
{
    // Every rectangle from AddressBarLayout is in twips; pixels appear only here, at placement.
    element->setGeometry(Twips::toPixels(twips));
}

QSizeF twipsSize(const QWidget *element)
{
    return Twips::fromPixels(element->size());
}

} // namespace

URLEdit::URLEdit(QWidget *parent)
    : QWidget(parent)
{
    // Faces and borders are children of m_picture1 and m_picture2, and createLists connects
    // m_btClick and m_sBt, so this order is required. The focus proxy sends focus given to the bar
    // into the URL box.
    createFrames();
    createFaces();
    createLists();
    setFocusProxy(m_text1);
    // Starting at exactly the minimum width and the fixed height lets the first layOut pass its
    // width check.
    m_geometry.set(QRectF(0, 0, MinimumLayoutWidth, FixedHeight));
    layOut();
}

URLEdit::~URLEdit() = default;

SkinFace *URLEdit::addFace(const QString &name, const QString &imagePrefix, QWidget *parent)
{
    return addFace(name, SkinFace::Looks::fromPrefix(imagePath(imagePrefix)), parent);
}

SkinFace *URLEdit::addFace(const QString &name, SkinFace::Looks looks, QWidget *parent)
{
    auto *face = new SkinFace(std::move(looks), parent);
    face->setObjectName(name);
    return face;
}

void URLEdit::createFrames()
{
    m_picture1 = createFrame(QStringLiteral("Picture1"), this);
    setBackground(m_picture1, Qt::white);
    // A click on the frame around the URL box is a click into the box.
    m_picture1->setFocusPolicy(Qt::ClickFocus);
    m_image1 = new QLabel(m_picture1);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setPixmap(SkinPicture::load(imagePath(QStringLiteral("Image1.png"))));
    m_image1->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_text1 = createTextBox(QStringLiteral("Text1"), m_picture1);
    m_text1->setAccessibleName(QStringLiteral("地址"));
    m_picture1->setFocusProxy(m_text1);
    // The filter lets this widget see both boxes' keys before the line edits act on them.
    m_text1->installEventFilter(this);
    SelectOnFocus::watch(m_text1);

    m_picture2 = createFrame(QStringLiteral("Picture2"), this);
    m_text2 = createTextBox(QStringLiteral("Text2"), m_picture2);
    m_text2->setAccessibleName(QStringLiteral("搜索内容"));
    // This is real text, not a placeholder, so a search started before the user types anything
    // sends "Search".
    m_text2->setText(QStringLiteral("Search"));
    m_text2->installEventFilter(this);
    SelectOnFocus::watch(m_text2);
}

void URLEdit::createFaces()
{
    // The two list buttons share the drop-list look. Because they are parented to the frames,
    // their rectangles are frame-relative.
    m_btClick = addFace(QStringLiteral("btClick"), DropList::buttonLooks(), m_picture1);
    m_sBt = addFace(QStringLiteral("SBt"), DropList::buttonLooks(), m_picture2);
    m_urlBorder = createBorder(m_picture1, 1);
    m_searchBorder = createBorder(m_picture2, 5);

    m_mButton = addFace(QStringLiteral("MButton"), QStringLiteral("M"), this);
    m_homeButton = addFace(QStringLiteral("HomeButton"), QStringLiteral("H"), this);
    m_bButton = addFace(QStringLiteral("BButton"), QStringLiteral("B"), this);
    m_fButton = addFace(QStringLiteral("FButton"), QStringLiteral("F"), this);
    m_refreshButton = addFace(QStringLiteral("RefreshButton"), QStringLiteral("Rs"), this);
    m_stopButton = addFace(QStringLiteral("StopButton"), QStringLiteral("St"), this);
    m_sButton = addFace(QStringLiteral("SButton"), QStringLiteral("Sr"), this);
    m_selsch = addFace(QStringLiteral("Selsch"), QStringLiteral("S"), this);

    using AccessibleElement::describe;
    describe(m_mButton, QAccessible::ButtonMenu, QStringLiteral("主菜单"));
    describe(m_homeButton, QAccessible::Button, QStringLiteral("主页"));
    describe(m_bButton, QAccessible::Button, QStringLiteral("后退"));
    describe(m_fButton, QAccessible::Button, QStringLiteral("前进"));
    describe(m_refreshButton, QAccessible::Button, QStringLiteral("刷新"));
    describe(m_stopButton, QAccessible::Button, QStringLiteral("停止"));
    describe(m_sButton, QAccessible::Button, QStringLiteral("搜索"));
    describe(m_selsch, QAccessible::ButtonMenu, QStringLiteral("搜索引擎"));
    describe(m_btClick, QAccessible::ButtonDropDown, QStringLiteral("历史地址"));
    describe(m_sBt, QAccessible::ButtonDropDown, QStringLiteral("搜索记录"));

    // The search button and the selector are not connected here; SearchPair below takes their
    // clicks.
    connect(m_mButton, &SkinFace::clicked, this, &URLEdit::ShowMenu);
    connect(m_homeButton, &SkinFace::clicked, this, &URLEdit::GoHome);
    connect(m_bButton, &SkinFace::clicked, this, &URLEdit::Goback);
    connect(m_fButton, &SkinFace::clicked, this, &URLEdit::Goforward);
    connect(m_refreshButton, &SkinFace::clicked, this, &URLEdit::RefreshPage);
    connect(m_stopButton, &SkinFace::clicked, this, &URLEdit::StopClick);

    // The search list's button goes back to normal on any release, not just the left.
    connect(m_sBt->tracker(), &HoverTracker::released, m_sBt,
            [this] { m_sBt->showLook(HoverTracker::Look::Normal); });

    auto *searchPair = new SearchPair(m_sButton, m_selsch, this);
    connect(searchPair, &SearchPair::searchClicked, this,
            [this](bool ctrl) { Q_EMIT Serch(m_text2->text(), ctrl); });
    // The press position is in pixels relative to the selector. Converted to twips and added to
    // the selector's twips origin, it reaches SelectSerchSite as a point in the bar's twips.
    connect(searchPair, &SearchPair::selectorPressed, this, [this](QPointF position) {
        const QPointF selector = m_layout.Selsch.topLeft();
        Q_EMIT SelectSerchSite(selector.x() + Twips::fromPixels(position.x()),
                               selector.y() + Twips::fromPixels(position.y()));
    });
}

void URLEdit::createLists()
{
    QFont listFont;
    listFont.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体")});
    listFont.setPointSizeF(10.5);
    const auto createList = [&](const QString &name, const QWidget *frame) {
        auto *list = new DropList(frame, this);
        list->setObjectName(name);
        list->setFont(listFont);
        QPalette colors = list->palette();
        colors.setColor(QPalette::Text, BoxTextColor);
        list->setPalette(colors);
        // Only the height is set, from DropList::BoxHeight in twips; the width is left as it is
        // until apply places the list.
        list->resize(list->width(), Twips::toPixels(DropList::BoxHeight));
        return list;
    };
    m_combo1 = createList(QStringLiteral("Combo1"), m_picture1);
    m_combo2 = createList(QStringLiteral("Combo2"), m_picture2);
    connect(m_btClick, &SkinFace::clicked, m_combo1, &DropList::showDropDown);
    connect(m_sBt, &SkinFace::clicked, m_combo2, &DropList::showDropDown);
    // Only the history list navigates when an entry is chosen; Combo2 has no Click handler here.
    connect(m_combo1, &DropList::Click, this, [this] { onHistoryChosen(m_combo1->text()); });
}

// Keeps at most one entry per address regardless of case, with the newest first. The loop runs
// backwards so a removal never shifts an index still to be visited. For example, with ["a.com",
// "B.com", "A.COM"], adding "A.com" removes index 2 and then index 0, leaving ["A.com", "B.com"].
void URLEdit::AddURL(const QString &URL)
{
    const QString key = URL.toUpper();
    const QStringList entries = m_combo1->items();
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        if (entries.at(i).toUpper() == key)
            m_combo1->removeItem(static_cast<int>(i));
    }
    m_combo1->insertItem(0, URL);
}

QStringList URLEdit::history() const
{
    return m_combo1->items();
}

// Any value other than 1 selects the search box.
void URLEdit::stFocus(qint16 what)
{
    (what == 1 ? m_text1 : m_text2)->setFocus(Qt::OtherFocusReason);
}

QString URLEdit::URL() const
{
    return m_text1->text();
}

bool URLEdit::inURLBox() const
{
    // The window's focus widget is where the keys go whenever the window is active.
    // It stays the URL box while another window or the history list has the focus,
    // and it follows focus moved in code while the window is inactive, when no
    // focus event tells the box.
    return window()->focusWidget() == m_text1;
}

// While the URL box holds the window's focus, outside updates are dropped so they cannot overwrite
// what the user is typing. PropertyChanged fires on every accepted set, even when the text is the
// same.
void URLEdit::setURL(const QString &New_URL)
{
    if (inURLBox())
        return;
    m_text1->setText(New_URL);
    Q_EMIT PropertyChanged(QStringLiteral("URL"));
}

void URLEdit::ReadProperties(const PropertyBag &bag)
{
    // Unlike setURL, this ignores focus and emits no PropertyChanged; a missing property gives an
    // empty box.
    m_text1->setText(bag.ReadProperty(QStringLiteral("URL"), QString()).toString());
}

void URLEdit::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("URL"), URL(), QString());
}

bool URLEdit::eventFilter(QObject *watched, QEvent *event)
{
    // Objects other than the two boxes, and events that are not handled, go on to QWidget's
    // filter. Returning true from the key helpers stops the key before the box sees it.
    if (watched != m_text1 && watched != m_text2)
        return QWidget::eventFilter(watched, event);
    auto *box = static_cast<QLineEdit *>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        return box == m_text1 ? filterUrlBoxKey(key) : filterSearchBoxKey(key);
    }
    case QEvent::KeyRelease: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        // F5 acts only in the URL box and on release. Skipping auto-repeat releases makes one
        // physical press refresh once.
        if (box == m_text1 && key->key() == Qt::Key_F5 && !key->isAutoRepeat())
            Q_EMIT RefreshPage();
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool URLEdit::filterUrlBoxKey(const QKeyEvent *event)
{
    switch (KeyAscii::typed(*event)) {
    case KeyAscii::SelectAll:
        m_text1->selectAll();
        return true;
    case KeyAscii::Cut:
        // With a selection, the box cuts it as usual.
        return !m_text1->hasSelectedText();
    case KeyAscii::Enter:
        goToTypedAddress(false);
        return true;
    case KeyAscii::CtrlEnter:
        // The Ctrl flag is passed on unchanged to GoURL.
        goToTypedAddress(true);
        return true;
    default:
        return false;
    }
}

bool URLEdit::filterSearchBoxKey(const QKeyEvent *event)
{
    switch (KeyAscii::typed(*event)) {
    case KeyAscii::Enter:
        Q_EMIT Serch(m_text2->text(), false);
        return true;
    case KeyAscii::CtrlEnter:
        Q_EMIT Serch(m_text2->text(), true);
        return true;
    default:
        return false;
    }
}

void URLEdit::goToTypedAddress(bool ctrl)
{
    const QString typed = m_text1->text();
    // An empty box sends nothing.
    if (typed.isEmpty())
        return;
    const QString address = TypedAddress::completed(typed);
    // Text is replaced only when completion changed it, because QLineEdit::setText clears the
    // box's undo history. The cursor goes to the end after the signal, leaving the full address in
    // view.
    if (address != typed)
        m_text1->setText(address);
    Q_EMIT GoURL(ctrl, m_text1->text());
    m_text1->setCursorPosition(static_cast<int>(m_text1->text().size()));
}

void URLEdit::onHistoryChosen(const QString &text)
{
    // A choice with empty text is ignored. Any other choice goes through the same completion as an
    // address typed with Enter.
    if (text.isEmpty())
        return;
    m_text1->setText(text);
    goToTypedAddress(false);
}

void URLEdit::setGeometryTwips(double left, double top, double width, double height)
{
    m_geometry.set(QRectF(left, top, width, height));
    layOut();
}

QRectF URLEdit::geometryTwips() const
{
    return m_geometry.get();
}

void URLEdit::resizeEvent(QResizeEvent *)
{
    // Layout follows the stored twips geometry, not the new pixel size.
    layOut();
}

void URLEdit::layOut()
{
    const QRectF geometry = m_geometry.get();
    // Below the minimum width, the previous placement stays as it was. Any requested height is
    // replaced by FixedHeight.
    if (geometry.width() < MinimumLayoutWidth)
        return;
    if (geometry.height() != FixedHeight)
        m_geometry.set(QRectF(geometry.topLeft(), QSizeF(geometry.width(), FixedHeight)));
    AddressBarLayout::Sizes sizes;
    sizes.navigationButton = twipsSize(m_mButton);
    sizes.refreshButton = twipsSize(m_refreshButton);
    sizes.stopButton = twipsSize(m_stopButton);
    sizes.searchButton = twipsSize(m_sButton);
    sizes.selector = twipsSize(m_selsch);
    sizes.dropButton = twipsSize(m_btClick);
    // The device-independent height keeps a high-DPI pixmap from counting as a taller icon.
    sizes.iconSize = Twips::fromPixels(m_image1->pixmap().deviceIndependentSize().height());
    sizes.listHeight = DropList::BoxHeight;
    m_layout = AddressBarLayout::forWidth(geometry.width(), sizes);
    apply(m_layout);
}

void URLEdit::apply(const AddressBarLayout &layout)
{
    place(m_mButton, layout.MButton);
    place(m_homeButton, layout.HomeButton);
    place(m_bButton, layout.BButton);
    place(m_fButton, layout.FButton);
    place(m_picture1, layout.Picture1);
    place(m_refreshButton, layout.RefreshButton);
    place(m_stopButton, layout.StopButton);
    place(m_sButton, layout.SButton);
    place(m_selsch, layout.Selsch);
    place(m_picture2, layout.Picture2);
    place(m_combo1, layout.Combo1);
    place(m_combo2, layout.Combo2);

    // These children's geometries are relative to m_picture1, as Qt positions a child in its
    // parent's coordinates; Text2, SBt and Line5–Line8 below are likewise relative to m_picture2.
    place(m_image1, layout.Image1);
    place(m_text1, layout.Text1);
    place(m_btClick, layout.btClick);
    m_urlBorder->place({layout.Line1, layout.Line2, layout.Line3, layout.Line4});

    place(m_text2, layout.Text2);
    place(m_sBt, layout.SBt);
    m_searchBorder->place({layout.Line5, layout.Line6, layout.Line7, layout.Line8});
}
