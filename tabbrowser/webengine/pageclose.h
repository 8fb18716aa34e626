#pragma once

#include "browserengine.h"

#include <QObject>
#include <QTimer>

// One browser's question to its page whether it may close. The engine runs the page's
// beforeunload handler and then reports that the page may close; when the user
// chooses to stay, it reports nothing. A page that neither answers nor puts its
// question within a short time (busy in a script of its own, or hung) may close.
class PageClose final : public QObject
{
    Q_OBJECT

public:
    explicit PageClose(QObject *parent);

    // Starts waiting for the page's answer, which goes to `answered`.
    void ask(BrowserEngine::CloseCallback answered);
    bool isAsking() const { return static_cast<bool>(m_answered); }

    // The page puts its question to the user: the user answers it, in their own time.
    void questionAsked();
    void questionAnswered(bool leave);
    // The engine reports that the page may close. True when the page was asked; false
    // when the page closes itself unasked.
    bool pageAgreed();

private:
    void finish(bool mayClose);

    BrowserEngine::CloseCallback m_answered;
    QTimer m_noAnswer;
};
