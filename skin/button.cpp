/*
 * A skinned push button. A picture face shows one of several numbered images, and a plain-text
 * caption sits centred on top of it. Pointer looks come from a HoverTracker on the face. Focus and
 * the Enter key come through this object's event filter on the face. `Click` is raised either by
 * the tracker's click or by the user's final release of Enter. `Caption` is the one persisted
 * property; it is stored through a PropertyBag with "Button" as its default.
 */
#include "button.h"

#include "accessibleelement.h"
#include "picturebox.h"
#include "propertybag.h"
#include "skinpicture.h"
#include "twips.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

const QString CaptionKey = QStringLiteral("Caption");
// The same default is given to ReadProperties as its fallback and to WriteProperties as its
// default.
const QString DefaultCaption = QStringLiteral("Button");
// In twips, added to the centred caption position while the button shows as pressed.
constexpr double PressedShiftRight = 20;
constexpr double PressedShiftDown = 5;

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

Button::Button(QWidget *parent)
    : QWidget(parent)
    , m_face(new PictureBox(this))
    , m_caption(new QLabel(this))
{
    // Slot i is loaded from bt<i>.png, so each Image value passed to showImage indexes its own
    // picture.
    for (std::size_t i = 0; i < m_images.size(); ++i)
        m_images[i] = SkinPicture::load(QStringLiteral(":/skin/images/bt%1.png").arg(i));
    setFixedSize(Twips::toPixels(QSizeF(Width, Height)));

    m_face->setObjectName(QStringLiteral("MButton"));
    m_face->setBackgroundColor(QColor(255, 0, 255));
    m_face->setFocusPolicy(Qt::StrongFocus);
    m_face->installEventFilter(this);
    // Focusing the Button itself moves the focus to the face, where the filter sees it.
    setFocusProxy(m_face);
    showImage(Normal);

    m_caption->setObjectName(QStringLiteral("btStr"));
    m_caption->setTextFormat(Qt::PlainText);
    // Pointer events over the text reach the face beneath, so hovering and clicking on the caption
    // count as the button.
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCaptionText(DefaultCaption);
    // The face takes the focus, so it is the face that reads as the button.
    AccessibleElement::describe(m_face,
                                {.role = QAccessible::Button, .name = [caption = m_caption] {
                                     return AccessibleElement::spokenCaption(caption->text());
                                 }});

    auto *tracker = new HoverTracker(m_face, HoverTracker::Mode::Button);
    connect(tracker, &HoverTracker::lookWanted, this, &Button::onLookWanted);
    // Any release shows the focused look; the tracker asks for the normal look after a
    // left release, and clicks last of all.
    connect(tracker, &HoverTracker::released, this, [this] { showImage(FocusedNormal); });
    // The caption is moved back to rest before `Click`, so handlers see the button at rest.
    connect(tracker, &HoverTracker::clicked, this, [this] {
        placeCaption(false);
        Q_EMIT Click();
    });
}

QString Button::Caption() const
{
    return m_caption->text();
}

void Button::setCaption(const QString &New_Caption)
{
    setCaptionText(New_Caption);
    // Only the setter reports a change; ReadProperties sets the text silently.
    Q_EMIT PropertyChanged(CaptionKey);
}

void Button::ReadProperties(const PropertyBag &bag)
{
    setCaptionText(bag.ReadProperty(CaptionKey, DefaultCaption).toString());
}

void Button::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(CaptionKey, Caption(), DefaultCaption);
}

void Button::showImage(Image image)
{
    m_face->setPicture(m_images[image]);
}

void Button::onLookWanted(HoverTracker::Look look)
{
    switch (look) {
    case HoverTracker::Look::Normal:
        // Normal and Hover each have a focused variant, chosen by m_hasFocus. Pressed has a single
        // image, whatever the focus.
        showImage(m_hasFocus ? FocusedNormal : Normal);
        placeCaption(false);
        break;
    case HoverTracker::Look::Hover:
        showImage(m_hasFocus ? FocusedHover : Hover);
        break;
    case HoverTracker::Look::Pressed:
        showImage(Pressed);
        // Only Pressed shifts the caption and only Normal moves it back; Hover leaves it where it
        // is.
        placeCaption(true);
        break;
    }
}

bool Button::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_face)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        m_hasFocus = true;
        showImage(FocusedNormal);
        break;
    case QEvent::FocusOut:
        m_hasFocus = false;
        // Disarms Enter, so a press, a loss of focus and a later release never click.
        m_enterHeld = false;
        showImage(Normal);
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Every Enter press and release is consumed; any other key gets false from onKey and goes
        // on to the face.
        return onKey(static_cast<const QKeyEvent *>(event));
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool Button::onKey(const QKeyEvent *event)
{
    if (!isEnter(event))
        return false;
    // Repeated presses while the key is held keep re-arming the button and showing Pressed.
    if (event->type() == QEvent::KeyPress) {
        m_enterHeld = true;
        showImage(Pressed);
        return true;
    }
    // A held key repeats as presses and releases; only the last release is the user's.
    if (event->isAutoRepeat() || !m_enterHeld)
        return true;
    m_enterHeld = false;
    showImage(FocusedNormal);
    Q_EMIT Click();
    return true;
}

void Button::setCaptionText(const QString &caption)
{
    m_caption->setText(caption);
    // The label is resized to its text first, because placeCaption centres it by that size.
    m_caption->adjustSize();
    placeCaption(false);
    AccessibleElement::tellNameChanged(m_face);
}

void Button::placeCaption(bool pressed)
{
    const QSizeF caption = Twips::fromPixels(m_caption->size());
    // For example, a 600-twip caption in a 1200-twip-wide button gets left 300, or 320 when
    // pressed.
    double left = (Width - caption.width()) / 2;
    double top = (Height - caption.height()) / 2;
    if (pressed) {
        left += PressedShiftRight;
        top += PressedShiftDown;
    }
    m_caption->move(Twips::toPixels(left, top));
}
