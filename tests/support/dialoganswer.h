#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <deque>
#include <functional>

// Answers the dialogs that a program opens with their own event loop, as the user
// would, while the test waits below that loop: each dialog shown gets the next answer
// in line, once it is on the screen. A dialog with no answer left stays open.
class DialogAnswers final : public QObject
{
public:
    // Gets the dialog, and answers it (or leaves it open and answers later).
    using Answer = std::function<void(QDialog *dialog)>;

    DialogAnswers() { qApp->installEventFilter(this); }
    ~DialogAnswers() override { qApp->removeEventFilter(this); }

    void add(Answer answer) { m_answers.push_back(std::move(answer)); }
    // Answers not used yet.
    size_t pending() const { return m_answers.size(); }

    // In a file dialog, what the user would see first: its folder and the name
    // proposed.
    static QString folderOf(QDialog *dialog)
    {
        return static_cast<QFileDialog *>(dialog)->directory().absolutePath();
    }
    static QString proposedName(QDialog *dialog)
    {
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        return name ? name->text() : QString();
    }
    // Types `path` as the file's name and accepts the dialog.
    static void choose(QDialog *dialog, const QString &path)
    {
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(path);
        dialog->accept();
    }
    // The button of a message box whose text is `text`.
    static void press(QDialog *dialog, const QString &text)
    {
        const auto buttons = static_cast<QMessageBox *>(dialog)->buttons();
        for (QAbstractButton *button : buttons) {
            if (button->text() == text) {
                button->click();
                return;
            }
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (event->type() != QEvent::Show || !dialog || !dialog->isWindow() || m_answers.empty())
            return false;
        Answer answer = std::move(m_answers.front());
        m_answers.pop_front();
        // Once the dialog's own loop runs.
        QTimer::singleShot(0, dialog, [dialog, answer = std::move(answer)] { answer(dialog); });
        return false;
    }

private:
    std::deque<Answer> m_answers;
};
