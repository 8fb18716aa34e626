#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>

class QWebEnginePage;

// Tells when the page shown in a view stops answering. The engine has no word for this,
// so the page is asked a trivial question, in a world of its own that its scripts cannot
// see, whenever the last one was answered; a question left unanswered for `patience`
// means the page's renderer is stuck. Only a shown page with a running renderer is asked:
// a hidden one costs nothing and a crashed one is not stuck.
class HangWatch final : public QObject
{
    Q_OBJECT

public:
    // `blocked` says whether the page is waiting for the user (a script dialog), which
    // keeps it from answering without its being stuck.
    HangWatch(std::chrono::milliseconds patience, std::function<bool()> blocked,
              QObject *parent = nullptr);

    // The page to watch from now on; null for none.
    void watch(QWebEnginePage *page);
    // The page is no longer the one asked (a new load, a new renderer): start over.
    void restart();
    // The user goes on waiting: told again only after as long again without an answer.
    void keepWaiting();

Q_SIGNALS:
    void notResponding();
    // The page answered after notResponding, or is no longer there to wait for.
    void responding();

private:
    void check();
    void ask();
    void answered(quint64 question);
    void stopAsking();

    std::chrono::milliseconds m_patience;
    std::function<bool()> m_blocked;
    QPointer<QWebEnginePage> m_page;
    QTimer m_checks;
    // Since the question still open was asked, or the user chose to wait.
    QElapsedTimer m_silence;
    // Numbers the questions; an answer to one asked of an earlier page or renderer says
    // nothing about this one.
    quint64 m_question = 0;
    bool m_asking = false;
    bool m_reported = false;
};
