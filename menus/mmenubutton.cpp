/*
 * A command button of the main-menu panel: a PanelButton face with a centred caption and, when
 * More is set, an arrow near the right edge whose picture follows the lit look. Caption and More
 * are PropertyBag properties with defaults; the setters emit PropertyChanged while ReadProperties
 * restores them silently, and both paths go through showCaption and showArrow, which also keep
 * accessibility informed.
 */
#include "mmenubutton.h"

#include "accessibleelement.h"
#include "captionlabel.h"
#include "menucolors.h"
#include "picturebox.h"
#include "propertybag.h"
#include "skinpicture.h"
#include "twips.h"

namespace {

const QString CaptionKey = QStringLiteral("Caption");
const QString MoreKey = QStringLiteral("More");
const QString DefaultCaption = QStringLiteral("菜单");
constexpr bool DefaultMore = false;
constexpr QSizeF Size(1905, 660);
constexpr double IconLeft = 120;
constexpr double ArrowFromRight = 300;

} // namespace

MMenuButton::MMenuButton(QWidget *parent)
    : PanelButton({Size, Qt::white, SkinPicture::load(QStringLiteral(":/menus/images/MBg.png")),
                   QStringLiteral("Mbt"), QStringLiteral("MMBt"), Qt::LeftButton},
                  parent)
    , m_caption(new CaptionLabel(face()))
    , m_arrow(new PictureBox(face()))
    , m_normalArrow(SkinPicture::load(QStringLiteral(":/menus/images/G1.png")))
    , m_hoverArrow(SkinPicture::load(QStringLiteral(":/menus/images/G2.png")))
{
    m_caption->setObjectName(QStringLiteral("Label1"));
    m_caption->setBackgroundColor(Qt::transparent);
    m_caption->setTextColor(MenuColors::PanelText);
    showCaption(DefaultCaption);

    m_arrow->setObjectName(QStringLiteral("MMt"));
    // The arrow lets the pointer through to the face beneath it.
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_arrow->setPicture(m_normalArrow);
    const double arrowHeight = Twips::fromPixels(m_arrow->height());
    // The arrow is centred vertically on its current height and starts 300 twips left of the
    // button's right edge.
    m_arrow->move(
        Twips::toPixels(Size.width() - ArrowFromRight, (Size.height() - arrowHeight) / 2));
    showArrow(DefaultMore);
    // A command of the panel, read by its caption; one with an arrow opens options.
    AccessibleElement::describe(this, {.role = QAccessible::MenuItem,
                                       .name = [this] { return Caption(); },
                                       .states =
                                           [this](QAccessible::State &state) {
                                               state.hasPopup = m_more;
                                           }});
}

QString MMenuButton::Caption() const
{
    return m_caption->text();
}

void MMenuButton::setCaption(const QString &New_Caption)
{
    showCaption(New_Caption);
    Q_EMIT PropertyChanged(CaptionKey);
}

void MMenuButton::setMore(bool New_More)
{
    showArrow(New_More);
    Q_EMIT PropertyChanged(MoreKey);
}

void MMenuButton::ClearBg()
{
    showLit(false);
}

void MMenuButton::ReadProperties(const PropertyBag &bag)
{
    showCaption(bag.ReadProperty(CaptionKey, DefaultCaption).toString());
    showArrow(bag.ReadProperty(MoreKey, DefaultMore).toBool());
}

void MMenuButton::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(CaptionKey, Caption(), DefaultCaption);
    bag.WriteProperty(MoreKey, m_more, DefaultMore);
}

QPointF MMenuButton::iconPlace(QSizeF icon) const
{
    // The icon starts 120 twips from the left and is centred vertically: a 480-twip icon sits at
    // 90 twips.
    return {IconLeft, (Size.height() - icon.height()) / 2};
}

void MMenuButton::showLit(bool lit)
{
    PanelButton::showLit(lit);
    m_arrow->setPicture(lit ? m_hoverArrow : m_normalArrow);
}

void MMenuButton::showCaption(const QString &caption)
{
    m_caption->setText(caption);
    AccessibleElement::tellNameChanged(this);
    // The caption is measured after its text is set, so centring uses the new size; a caption
    // wider than the button gets a negative left.
    const QSizeF shown = Twips::fromPixels(m_caption->size());
    m_caption->move(
        Twips::toPixels((Size.width() - shown.width()) / 2, (Size.height() - shown.height()) / 2));
}

void MMenuButton::showArrow(bool more)
{
    // Accessibility hears of a change only when the value actually changes.
    if (m_more != more) {
        m_more = more;
        QAccessible::State popup;
        popup.hasPopup = true;
        AccessibleElement::tellStateChanged(this, popup);
    }
    // isHidden() equal to `more` means the arrow's visibility disagrees with the wanted state, and
    // only then is it changed.
    if (m_arrow->isHidden() == more)
        m_arrow->setVisible(more);
}
