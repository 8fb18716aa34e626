#pragma once

#include <QString>

class QWidget;

// Tells the user that something failed, in a warning box over `parent`'s window. The
// box does not block: the caller's work goes on while it is shown.
void warnUser(QWidget *parent, const QString &title, const QString &text);

// Asks the user a question in a box over `parent`'s window and waits for the answer:
// true for the button named `yes`. The other button, `no`, is the default, and
// closing the box answers no.
bool askUser(QWidget *parent, const QString &title, const QString &question, const QString &yes,
             const QString &no);
