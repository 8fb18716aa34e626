#include "pageclose.h"

#include <QChildEvent>
#include <QScopedValueRollback>
#include <QWidget>

#include <utility>

namespace {

// A page runs its beforeunload handler in a moment; a page that takes longer is not
// going to answer.
constexpr int NoAnswerTime = 3000;

} // namespace

PageClose::PageClose(QWidget *view, QObject *parent)
    : QObject(parent)
    , m_view(view)
{
    // The page's input goes to a child the view makes for each renderer.
    view->installEventFilter(this);
    m_noAnswer.setSingleShot(true);
    m_noAnswer.setInterval(NoAnswerTime);
    connect(&m_noAnswer, &QTimer::timeout, this, [this] { finish(true); });
}

void PageClose::ask(BrowserEngine::CloseCallback answered)
{
    m_answered = std::move(answered);
    m_noAnswer.start();
}

void PageClose::questionAsked()
{
    m_noAnswer.stop();
}

void PageClose::questionAnswered(bool leave)
{
    if (!isAsking())
        return;
    if (leave)
        m_noAnswer.start();
    else
        finish(false);
}

bool PageClose::pageAgreed()
{
    if (!isAsking())
        return false;
    finish(true);
    return true;
}

void PageClose::closesItself(const std::function<void()> &report)
{
    const QScopedValueRollback agreed(m_agreed, true);
    report();
}

bool PageClose::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (watched == m_view)
            static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::TouchBegin:
        m_hadInput = true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void PageClose::finish(bool mayClose)
{
    m_noAnswer.stop();
    if (auto answered = std::exchange(m_answered, nullptr))
        answered(mayClose);
}
