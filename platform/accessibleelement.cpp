/*
 * Keeps each described widget's Description in a child Holder and installs, once, a Qt
 * accessibility factory that gives every widget with a Holder a DescribedInterface. That interface
 * looks the Holder up on every question. A description replaced by describe, or deleted by
 * forgetWithin, therefore takes effect at once, and without one the answers are a plain
 * QAccessibleWidget's. The tell functions only post Qt accessibility events, and spokenCaption
 * strips access-key markers from captions.
 */
#include "accessibleelement.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace AccessibleElement {

namespace {

// Carries an element's description, as a child of the element.
class Holder final : public QObject
{
public:
    // Parented to the element, so it is destroyed with the element and is found among its
    // children.
    Holder(QWidget *element, Description description)
        : QObject(element)
        , described(std::move(description))
    {}

    const Description described;
};

Holder *holderOf(const QObject *element)
{
    // Only direct children are searched.
    for (QObject *child : element->children()) {
        if (auto *holder = dynamic_cast<Holder *>(child))
            return holder;
    }
    return nullptr;
}

const Description *descriptionOf(const QObject *element)
{
    const Holder *holder = holderOf(element);
    return holder ? &holder->described : nullptr;
}

// The interface of a described element. It reads the description on every question,
// and once the description is forgotten it answers as a plain widget.
class DescribedInterface final : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit DescribedInterface(QWidget *element)
        : QAccessibleWidget(element)
    {}

    QAccessible::Role role() const override
    {
        const Description *described = description();
        return described ? described->role : QAccessibleWidget::role();
    }

    QString text(QAccessible::Text t) const override
    {
        const Description *described = description();
        // A non-empty accessibleName set on the widget is left to QAccessibleWidget and wins over
        // the described name.
        if (described && t == QAccessible::Name && described->name &&
            widget()->accessibleName().isEmpty())
            return described->name();
        if (described && t == QAccessible::Description && described->description)
            return described->description();
        // A percentage of 42 reads "42%".
        if (described && t == QAccessible::Value && described->percentage)
            return QString::number(described->percentage()) + QLatin1Char('%');
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State shown = QAccessibleWidget::state();
        // The description adds its own states to the ones Qt read from the widget.
        if (const Description *described = description(); described && described->states)
            described->states(shown);
        return shown;
    }

    int childCount() const override
    {
        // With Content::Picture the inner widgets do not exist for a screen reader: no children,
        // index -1, nothing under a point.
        return showsChildren() ? QAccessibleWidget::childCount() : 0;
    }

    QAccessibleInterface *child(int index) const override
    {
        return showsChildren() ? QAccessibleWidget::child(index) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return showsChildren() ? QAccessibleWidget::indexOfChild(child) : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        return showsChildren() ? QAccessibleWidget::childAt(x, y) : nullptr;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        const Description *described = description();
        // The value interface is offered only while the description has a percentage.
        if (type == QAccessible::ValueInterface && described && described->percentage)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override
    {
        const Description *described = description();
        return described && described->percentage ? QVariant(described->percentage()) : QVariant();
    }
    // The percentage is the program's to set, not the user's.
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    // Once the widget is gone isValid fails, and the element counts as not described.
    const Description *description() const { return isValid() ? descriptionOf(widget()) : nullptr; }

    bool showsChildren() const
    {
        const Description *described = description();
        return !described || described->content == Content::Elements;
    }
};

QAccessibleInterface *interfaceFor(const QString &, QObject *object)
{
    auto *element = qobject_cast<QWidget *>(object);
    // A widget without a Holder gets null, which leaves it to Qt's other factories.
    return element && descriptionOf(element) ? new DescribedInterface(element) : nullptr;
}

void installFactoryOnce()
{
    // A function-local static is initialised exactly once, so repeated describe calls install the
    // factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(&interfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

void describe(QWidget *element, Description description)
{
    installFactoryOnce();
    // Deleting the old Holder first keeps at most one per element.
    delete holderOf(element);
    new Holder(element, std::move(description));
    // Qt makes an element's interface when it first tells something about it, which
    // for a new widget is its arrival under its parent: that one is a plain widget's.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(element);
    // Deleting the cached plain interface makes the next query go through the factory and get a
    // DescribedInterface. One already described is kept, because it reads the new Holder anyway.
    if (made && !dynamic_cast<DescribedInterface *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void describe(QWidget *element, QAccessible::Role role, const QString &name, Content content)
{
    // The name is captured by value, so it reads the same until described again.
    describe(element, {.role = role, .name = [name] { return name; }, .content = content});
}

void forgetWithin(QWidget *control)
{
    // The search is recursive, so described elements inside the control lose their Holders too;
    // without one, each reads as a plain widget.
    const auto holders = control->findChildren<QObject *>();
    for (QObject *child : holders) {
        if (dynamic_cast<Holder *>(child))
            delete child;
    }
}

void tellNameChanged(QWidget *element)
{
    QAccessibleEvent event(element, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void tellDescriptionChanged(QWidget *element)
{
    QAccessibleEvent event(element, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void tellStateChanged(QWidget *element, QAccessible::State changed)
{
    QAccessibleStateChangeEvent event(element, changed);
    QAccessible::updateAccessibility(&event);
}

void tellValueChanged(QWidget *element)
{
    const Description *d = descriptionOf(element);
    // Without a percentage there is no value to tell.
    if (!d || !d->percentage)
        return;
    QAccessibleValueChangeEvent event(element, d->percentage());
    QAccessible::updateAccessibility(&event);
}

QString spokenCaption(const QString &caption)
{
    QString spoken;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        // An access key in brackets after the text, "(&F)", goes as a whole.
        if ((c == u'(' || c == u'（') && i + 3 < caption.size() && caption.at(i + 1) == u'&' &&
            caption.at(i + 2) != u'&' &&
            (caption.at(i + 3) == u')' || caption.at(i + 3) == u'）')) {
            i += 3;
            continue;
        }
        // A lone ampersand is skipped and the next character kept, so "&&" gives one ampersand,
        // while a trailing ampersand stays.
        if (c == u'&' && i + 1 < caption.size())
            ++i;
        spoken.append(caption.at(i));
    }
    // Trimming drops a space left before a removed key, so "文件 (&F)" reads "文件".
    return spoken.trimmed();
}

} // namespace AccessibleElement
