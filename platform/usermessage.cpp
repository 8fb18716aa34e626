/*
 * Shows plain-text message boxes: warnUser() opens a warning that returns at once and deletes
 * itself when closed; askUser() runs a question modally, reads which button was clicked, then
 * deletes the box.
 */
#include "usermessage.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

void warnUser(QWidget *parent, const QString &title, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box->open();
}

bool askUser(QWidget *parent, const QString &title, const QString &question, const QString &yes,
             const QString &no)
{
    // The parent may go while the box waits; the box goes with it.
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Question, title, question, QMessageBox::NoButton, parent);
    box->setTextFormat(Qt::PlainText);
    QPushButton *yesButton = box->addButton(yes, QMessageBox::YesRole);
    QPushButton *noButton = box->addButton(no, QMessageBox::NoRole);
    box->setDefaultButton(noButton);
    box->setEscapeButton(noButton);
    box->exec();
    // A null pointer here means the parent, and the box with it, was deleted during exec(); the
    // answer is then no.
    if (!box)
        return false;
    const bool answeredYes = box->clickedButton() == yesButton;
    delete box;
    return answeredYes;
}
