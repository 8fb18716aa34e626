#include "pageclose.h"

#include <utility>

namespace {

// A page runs its beforeunload handler in a moment; a page that takes longer is not
// going to answer.
constexpr int NoAnswerTime = 3000;

} // namespace

PageClose::PageClose(QObject *parent)
    : QObject(parent)
{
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

void PageClose::finish(bool mayClose)
{
    m_noAnswer.stop();
    if (auto answered = std::exchange(m_answered, nullptr))
        answered(mayClose);
}
