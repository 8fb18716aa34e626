/*
 * Builds a named push button that never takes focus and is never an auto-default button.
 */
#include "barbutton.h"

#include <QPushButton>

QPushButton *barButton(const QString &text, const char *name, QWidget *parent)
{
    auto *created = new QPushButton(text, parent);
    created->setObjectName(QLatin1String(name));
    created->setAutoDefault(false);
    created->setFocusPolicy(Qt::NoFocus);
    return created;
}
