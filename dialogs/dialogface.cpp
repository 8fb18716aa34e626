/*
 * Gives a dialog a fixed size, a white background and a square logo, all placed in twips;
 * setTextColor recolours one label's text through its palette.
 */
#include "dialogface.h"

#include "skinpicture.h"
#include "twips.h"

#include <QLabel>

void layDialogFace(QWidget *dialog, QSizeF size, QPointF logoAt)
{
    dialog->setFixedSize(Twips::toPixels(size));
    QPalette white = dialog->palette();
    white.setColor(QPalette::Window, Qt::white);
    dialog->setPalette(white);
    // The white palette colour is painted behind the dialog only with auto-fill on.
    dialog->setAutoFillBackground(true);

    auto *logo = new QLabel(dialog);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setPixmap(SkinPicture::load(QStringLiteral(":/dialogs/images/Image1.png")));
    logo->setGeometry(Twips::toPixels(logoAt.x(), logoAt.y(), 660, 660));
}

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}
