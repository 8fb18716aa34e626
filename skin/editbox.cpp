/*
 * A one-line text box drawn on a white panel, with a skinned drop button and a drop list along the
 * bottom. Each key press and input-method commit is first offered to handlers through `KeyPress`.
 * The code value after the signal decides whether the input is swallowed, passed on unchanged, or
 * replaced by a substitute event. The substitute is re-sent through `deliver`, which sets
 * `m_delivering` so that the filter lets it through. Geometry is kept in twips, and layOut forces
 * the height to FixedHeight.
 */
#include "editbox.h"

#include "accessibleelement.h"
#include "droplist.h"
#include "frameborder.h"
#include "keyascii.h"
#include "propertybag.h"
#include "skinface.h"
#include "twips.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

const QString TextKey = QStringLiteral("Text");
// In twips; only the initial geometry uses it.
constexpr double DefaultWidth = 1500;

} // namespace

EditBox::EditBox(QWidget *parent)
    : QWidget(parent)
    , m_picture1(new QWidget(this))
    , m_text1(new QLineEdit(m_picture1))
    , m_cBt(new SkinFace(DropList::buttonLooks(), m_picture1))
    , m_border(new FrameBorder(m_picture1, {QStringLiteral("Line2"), QStringLiteral("Line1"),
                                            QStringLiteral("Line3"), QStringLiteral("Line4")}))
    , m_combo1(new DropList(m_picture1, this))
{
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setAutoFillBackground(true);
    QPalette colors = m_picture1->palette();
    colors.setColor(QPalette::Window, Qt::white);
    m_picture1->setPalette(colors);

    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setFrame(false);
    m_text1->installEventFilter(this);
    setFocusProxy(m_text1);
    // `Chang` follows every text change, including setText and ReadProperties.
    connect(m_text1, &QLineEdit::textChanged, this, &EditBox::Chang);

    m_cBt->setObjectName(QStringLiteral("cBt"));
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->resize(m_combo1->width(), Twips::toPixels(DropList::BoxHeight));
    // Nothing is ever added to the list: it always opens empty.
    connect(m_cBt, &SkinFace::clicked, m_combo1, &DropList::showDropDown);
    AccessibleElement::describe(m_cBt, QAccessible::ButtonDropDown, QStringLiteral("展开列表"));

    // Starts at DefaultWidth by FixedHeight twips at the origin; layOut places the children from
    // it.
    m_geometry.set(QRectF(0, 0, DefaultWidth, FixedHeight));
    layOut();
}

EditBox::~EditBox() = default;

QString EditBox::Text() const
{
    return m_text1->text();
}

void EditBox::setText(const QString &New_Text)
{
    m_text1->setText(New_Text);
    Q_EMIT PropertyChanged(TextKey);
}

void EditBox::ReadProperties(const PropertyBag &bag)
{
    // Loads silently, with no PropertyChanged; a missing key gives an empty text.
    m_text1->setText(bag.ReadProperty(TextKey, QString()).toString());
}

void EditBox::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(TextKey, Text(), QString());
}

bool EditBox::eventFilter(QObject *watched, QEvent *event)
{
    // While a substitute is being delivered, the line edit gets it unfiltered, so `KeyPress` is
    // not raised a second time for it.
    if (watched == m_text1 && !m_delivering) {
        if (event->type() == QEvent::KeyPress)
            return filterKey(static_cast<const QKeyEvent *>(event));
        if (event->type() == QEvent::InputMethod)
            return filterInputMethod(static_cast<const QInputMethodEvent *>(event));
    }
    return QWidget::eventFilter(watched, event);
}

bool EditBox::filterKey(const QKeyEvent *event)
{
    const char16_t typed = KeyAscii::typed(*event);
    // Keys that KeyAscii maps to None never reach the handlers and behave as usual.
    if (typed == KeyAscii::None)
        return false;
    char16_t code = typed;
    Q_EMIT KeyPress(code);
    // A handler that sets None swallows the key.
    if (code == KeyAscii::None)
        return true;
    if (code == KeyAscii::SelectAll) {
        m_text1->selectAll();
        return true;
    }
    // When the code is left as typed, the original event goes on.
    if (code == typed)
        return false;
    // When the code was changed, a key event typing the new code replaces the original, which is
    // swallowed.
    QKeyEvent substitute = KeyAscii::typing(code);
    deliver(&substitute);
    return true;
}

bool EditBox::filterInputMethod(const QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    if (committed.isEmpty())
        return false;
    QString left;
    for (const QChar character : committed) {
        char16_t code = character.unicode();
        Q_EMIT KeyPress(code);
        // Each committed character is offered on its own and is kept only if it ends up a
        // printable code. For example, "ab" with 'a' rewritten to 'A' leaves "Ab", which differs
        // from the commit, so a substitute is sent.
        if (code >= u' ' && code != u'\x7f')
            left.append(QChar(code));
    }
    if (left == committed)
        return false;
    // The substitute keeps the pre-edit text, its attributes and the replacement range, and
    // changes only the commit.
    QInputMethodEvent substitute(event->preeditString(), event->attributes());
    substitute.setCommitString(left, event->replacementStart(), event->replacementLength());
    deliver(&substitute);
    return true;
}

void EditBox::deliver(QEvent *event)
{
    // The flag is restored on return, even when sends are nested.
    const QScopedValueRollback delivering(m_delivering, true);
    QCoreApplication::sendEvent(m_text1, event);
}

void EditBox::setGeometryTwips(double left, double top, double width, double height)
{
    m_geometry.set(QRectF(left, top, width, height));
    layOut();
}

QRectF EditBox::geometryTwips() const
{
    return m_geometry.get();
}

void EditBox::resizeEvent(QResizeEvent *)
{
    layOut();
}

void EditBox::layOut()
{
    const QRectF geometry = m_geometry.get();
    // The stored height is always put back to FixedHeight; the width is kept as given.
    if (geometry.height() != FixedHeight)
        m_geometry.set(QRectF(geometry.topLeft(), QSizeF(geometry.width(), FixedHeight)));
    const double w = geometry.width();
    const double h = FixedHeight;
    // Each layout resets the drop button to its Normal look.
    m_cBt->showLook(HoverTracker::Look::Normal);
    m_picture1->setGeometry(Twips::toPixels(QRectF(0, 0, w, h)));
    m_border->place(FrameBorder::around(QSizeF(w, h)));
    const QSizeF button = Twips::fromPixels(m_cBt->size());
    // The button keeps its own size and sits 315 twips from the right edge, 30 down.
    m_cBt->setGeometry(Twips::toPixels(QRectF(QPointF(w - 315, 30), button)));
    // A box narrower than its drop button has no room left for the text.
    m_text1->setGeometry(Twips::toPixels(QRectF(60, 60, std::max(w - 345, 0.0), 210)));
    // The list spans the full width, with its bottom 5 twips above the box's bottom.
    m_combo1->setGeometry(
        Twips::toPixels(QRectF(0, h - DropList::BoxHeight - 5, w, DropList::BoxHeight)));
}
