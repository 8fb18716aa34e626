#pragma once

#include <QString>

class QPushButton;
class QWidget;

// A button of a bar over a tab's page (find, not responding): it never takes the
// keyboard from the page or the bar's text, and Enter in the bar does not press it.
QPushButton *barButton(const QString &text, const char *name, QWidget *parent);
