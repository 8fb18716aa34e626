#pragma once

#include <QAccessible>
#include <QString>

#include <functional>

class QWidget;

// How a skinned element reads to a screen reader. Skinned elements are plain widgets
// that draw pictures, which Qt's accessibility would tell as nameless panes; an
// element described here is told as what the user sees: a button by what it does, a
// tab by its title and whether it is selected, a menu row by its caption and check
// mark, the status bar by its text.
//
// The description is read each time a screen reader asks. Its owner tells the
// changes a screen reader should hear (tellNameChanged and the others) when they
// happen: a screen reader does not ask again by itself.
namespace AccessibleElement {

// What the widgets inside the element are to a screen reader.
enum class Content
{
    // Parts of the element's picture, not told: a button's caption, a menu row's
    // strip and check mark.
    Picture,
    // Elements of their own, told as the element's children: a tab's close button,
    // the status bar's text and progress.
    Elements
};

struct Description
{
    QAccessible::Role role = QAccessible::Client;
    // The name read out; without it, the widget's accessibleName.
    std::function<QString()> name = {};
    // Adds the element's own states to those Qt reads from the widget (focus,
    // visibility): selected, checked, expanded ...
    std::function<void(QAccessible::State &)> states = {};
    // A longer text read after the name, such as a menu button's explanation.
    std::function<QString()> description = {};
    // For a progress bar: the percentage shown, told as a value from 0 to 100.
    std::function<int()> percentage = {};
    Content content = Content::Picture;
};

// From now on `element` reads as `description` says.
void describe(QWidget *element, Description description);
// An element read by a fixed name: a button by what it does.
void describe(QWidget *element, QAccessible::Role role, const QString &name,
              Content content = Content::Picture);
// Stops the descriptions of `control` and of every element within it: they read as
// plain widgets again. A control whose descriptions read its own members calls this
// first thing in its destructor, before those members go.
void forgetWithin(QWidget *control);

void tellNameChanged(QWidget *element);
void tellDescriptionChanged(QWidget *element);
// `changed` has the states set that changed, whichever way.
void tellStateChanged(QWidget *element, QAccessible::State changed);
// The percentage changed.
void tellValueChanged(QWidget *element);

// A caption as it is read: without its access key, "文件(&F)" reads "文件" and
// "打开(&O)..." reads "打开..."; an ampersand within the text is dropped, and "&&" reads
// as one ampersand.
QString spokenCaption(const QString &caption);

} // namespace AccessibleElement
