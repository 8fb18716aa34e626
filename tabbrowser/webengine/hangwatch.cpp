/*
 * Polls the watched page on a timer. Each check asks a trivial script question when none is open;
 * when one is open, it reports notResponding once that question has gone unanswered for the
 * patience, unless `blocked` says the page waits on the user. Every restart or stop moves the
 * question number on, so answers to older questions are ignored. responding follows a report when
 * an answer comes or asking stops.
 */
#include "hangwatch.h"

#include <QWebEnginePage>
#include <QWebEngineScript>

#include <algorithm>
#include <utility>

namespace {

// Checks per patience: an unanswered question is noticed within a fifth of it.
constexpr int ChecksPerPatience = 5;

} // namespace

HangWatch::HangWatch(std::chrono::milliseconds patience, std::function<bool()> blocked,
                     QObject *parent)
    : QObject(parent)
    , m_patience(patience)
    , m_blocked(std::move(blocked))
{
    // Example: a patience of 5000 ms checks every 1000 ms, so a stuck page is reported about 5000
    // ms after its question; a patience under 5 ms still checks every millisecond.
    m_checks.setInterval(std::max(patience / ChecksPerPatience, std::chrono::milliseconds(1)));
    connect(&m_checks, &QTimer::timeout, this, &HangWatch::check);
}

void HangWatch::watch(QWebEnginePage *page)
{
    // Cuts every connection from the old page to this watcher, so its signals no longer restart
    // it.
    if (m_page)
        m_page->disconnect(this);
    m_page = page;
    // With a null page this only stops the checks.
    restart();
    if (!page)
        return;
    connect(page, &QWebEnginePage::visibleChanged, this, &HangWatch::restart);
    connect(page, &QWebEnginePage::loadStarted, this, &HangWatch::restart);
    connect(page, &QWebEnginePage::renderProcessPidChanged, this, &HangWatch::restart);
    connect(page, &QWebEnginePage::renderProcessTerminated, this, &HangWatch::restart);
}

void HangWatch::restart()
{
    stopAsking();
    if (m_page && m_page->isVisible())
        m_checks.start();
    else
        m_checks.stop();
}

void HangWatch::keepWaiting()
{
    m_reported = false;
    m_silence.start();
}

void HangWatch::stopAsking()
{
    // An answer still on its way carries the old number, and answered ignores it.
    ++m_question;
    m_asking = false;
    if (std::exchange(m_reported, false))
        Q_EMIT responding();
}

void HangWatch::check()
{
    // No renderer yet, or none any more: nothing that could be stuck.
    if (!m_page || !m_page->isVisible() || m_page->renderProcessPid() <= 0) {
        stopAsking();
        return;
    }
    if (!m_asking) {
        ask();
        return;
    }
    if (m_blocked && m_blocked()) {
        // Time spent waiting on the user does not count towards the patience.
        m_silence.start();
        return;
    }
    // Told once per question, until keepWaiting clears the flag and restarts the count.
    if (!m_reported && m_silence.elapsed() >= m_patience.count()) {
        m_reported = true;
        Q_EMIT notResponding();
    }
}

void HangWatch::ask()
{
    m_asking = true;
    m_silence.start();
    const QPointer<HangWatch> self(this);
    // Captured so the answer can be matched to this question and not a later one.
    const quint64 question = m_question;
    m_page->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                          [self, question](const QVariant &answer) {
                              // A page going away answers its open questions with nothing.
                              if (self && answer.isValid())
                                  self->answered(question);
                          });
}

void HangWatch::answered(quint64 question)
{
    if (question != m_question)
        return;
    // The next check asks a new question.
    m_asking = false;
    if (std::exchange(m_reported, false))
        Q_EMIT responding();
}
