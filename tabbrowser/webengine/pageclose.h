#pragma once

#include "browserengine.h"

#include <QObject>
#include <QTimer>

#include <functional>

// One browser's question to its page whether it may close. The engine runs the page's
// beforeunload handler and then reports that the page may close; when the user
// chooses to stay, it reports nothing. A page that neither answers nor puts its
// question within a short time (busy in a script of its own, or hung) may close.
//
// The engine lets a page ask only once the user has clicked or typed in it: a page
// that has had no input since its document began may close at once, as if asked.
class PageClose final : public QObject
{
    Q_OBJECT

public:
    // `view` is the browser's view: the input to the page is watched there.
    PageClose(QWidget *view, QObject *parent);

    // A new document, which has had no input yet.
    void newDocument() { m_hadInput = false; }
    bool mayAsk() const { return m_hadInput; }

    // Starts waiting for the page's answer, which goes to `answered`.
    void ask(BrowserEngine::CloseCallback answered);
    bool isAsking() const { return static_cast<bool>(m_answered); }

    // The page puts its question to the user: the user answers it, in their own time.
    void questionAsked();
    void questionAnswered(bool leave);
    // The engine reports that the page may close. True when the page was asked; false
    // when the page closes itself unasked.
    bool pageAgreed();
    // The page closes itself, and the engine has already put its beforeunload question
    // on the way: while `report` tells of it, the page has agreed to close.
    void closesItself(const std::function<void()> &report);
    bool hasAgreed() const { return m_agreed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finish(bool mayClose);

    BrowserEngine::CloseCallback m_answered;
    QTimer m_noAnswer;
    QWidget *m_view;
    bool m_hadInput = false;
    bool m_agreed = false;
};
