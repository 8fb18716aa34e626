/*
 * A menu option button on the panel base: 4815 by 975 twips, lit with T1.png, with a bold title
 * and an explanation line as captions on its face, both 600 twips from the left. Its two
 * properties, TName and THelp, live in those captions. The setters change the caption, tell a
 * screen reader and raise PropertyChanged with the property's key. ReadProperties and
 * WriteProperties move both properties through a PropertyBag under the same keys and defaults.
 */
#include "tbutton.h"

#include "accessibleelement.h"
#include "captionlabel.h"
#include "menucolors.h"
#include "picturebox.h"
#include "propertybag.h"
#include "skinpicture.h"
#include "twips.h"

#include <QFont>

namespace {

// The keys name the properties in a PropertyBag and in PropertyChanged; the defaults are what a
// new button shows and what is handed to the bag for a missing or default value.
const QString NameKey = QStringLiteral("TName");
const QString HelpKey = QStringLiteral("THelp");
const QString DefaultName = QStringLiteral("选项");
const QString DefaultHelp = QStringLiteral("说明");

// A bold Song face at 9 points, which is 12 pixels at the 96 dpi the twips assume; the
// sans face stands in where no serif CJK face is installed.
QFont titleFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

CaptionLabel *createText(QWidget *face, const QString &name, double left, double top)
{
    auto *text = new CaptionLabel(face);
    text->setObjectName(name);
    // Transparent, so the face's colour or lit picture shows behind the text.
    text->setBackgroundColor(Qt::transparent);
    text->setTextColor(MenuColors::PanelText);
    text->move(Twips::toPixels(left, top));
    return text;
}

} // namespace

// Every mouse button raises MouseDown; the face is named Tbt and the icon box Mbt.
TButton::TButton(QWidget *parent)
    : PanelButton({QSizeF(4815, 975), MenuColors::PanelBackground,
                   SkinPicture::load(QStringLiteral(":/menus/images/T1.png")),
                   QStringLiteral("Tbt"), QStringLiteral("Mbt"), Qt::AllButtons},
                  parent)
    , m_title(createText(face(), QStringLiteral("Tstr1"), 600, 120))
    , m_help(createText(face(), QStringLiteral("Tstr2"), 600, 480))
{
    m_title->setFont(titleFont());
    m_title->setText(DefaultName);
    m_help->setText(DefaultHelp);
    // An option, read by its title and then its explanation.
    AccessibleElement::describe(this, {.role = QAccessible::MenuItem,
                                       .name = [this] { return TName(); },
                                       .description =
                                           [this] {
                                               return THelp();
                                           }});
}

QString TButton::TName() const
{
    return m_title->text();
}

void TButton::setTName(const QString &New_TName)
{
    // The accessible name reads this caption whenever asked, so telling the change is enough for
    // the new text to be heard.
    m_title->setText(New_TName);
    AccessibleElement::tellNameChanged(this);
    Q_EMIT PropertyChanged(NameKey);
}

QString TButton::THelp() const
{
    return m_help->text();
}

void TButton::setTHelp(const QString &New_THelp)
{
    // The explanation is read the same way, as the accessible description.
    m_help->setText(New_THelp);
    AccessibleElement::tellDescriptionChanged(this);
    Q_EMIT PropertyChanged(HelpKey);
}

void TButton::setdefskin()
{
    // Drops the lit background and puts back the normal icon, the same look as when the pointer
    // leaves.
    showLit(false);
}

void TButton::ReadProperties(const PropertyBag &bag)
{
    // A missing property falls back to its default. Unlike the setters, no PropertyChanged is
    // raised here, but a screen reader still hears both changes.
    m_title->setText(bag.ReadProperty(NameKey, DefaultName).toString());
    m_help->setText(bag.ReadProperty(HelpKey, DefaultHelp).toString());
    AccessibleElement::tellNameChanged(this);
    AccessibleElement::tellDescriptionChanged(this);
}

void TButton::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(NameKey, TName(), DefaultName);
    bag.WriteProperty(HelpKey, THelp(), DefaultHelp);
}

QPointF TButton::iconPlace(QSizeF) const
{
    // The icon sits 90 twips in from the top-left corner, whatever its size.
    return {90, 90};
}
