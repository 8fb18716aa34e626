#include "pageupdates.h"

#include <algorithm>
#include <utility>

namespace {

// One frame of a 60 Hz display: an ordinary page's updates wait no longer than this.
constexpr int FrameInterval = 16;
// How far the pace slows for a page that keeps updating. Each repaint of a window that
// holds a web view is costly, the more so on software rendering: a few a second leave
// the event loop free for the user's typing and everything else.
constexpr int SlowestInterval = 250;

} // namespace

PageUpdates::PageUpdates(QObject *parent)
    : QObject(parent)
{
    m_frame.setSingleShot(true);
    m_frame.setInterval(FrameInterval);
    connect(&m_frame, &QTimer::timeout, this, &PageUpdates::onFrame);
}

void PageUpdates::setTitle(const QString &text)
{
    post({Kind::Title, text});
}

void PageUpdates::setProgress(qint32 progress, qint32 progressMax)
{
    post({Kind::Progress, QString(), progress, progressMax});
}

void PageUpdates::setAddress(const QString &url, bool withinPage)
{
    post({Kind::Address, url, 0, 0, withinPage});
}

void PageUpdates::post(Update update)
{
    m_pending.removeIf(
        [kind = update.kind](const Update &pending) { return pending.kind == kind; });
    m_pending.append(std::move(update));
    // Not restarted by later updates: a steady stream is still raised at the pace set.
    if (!m_frame.isActive())
        m_frame.start();
}

void PageUpdates::onFrame()
{
    if (m_pending.isEmpty()) {
        // A quiet frame: the page has calmed down.
        m_frame.setInterval(FrameInterval);
        return;
    }
    flush();
    // The page is still updating: the next updates wait longer, and the timer runs on to
    // see whether the page calms down.
    m_frame.setInterval(std::min(2 * m_frame.interval(), SlowestInterval));
    m_frame.start();
}

void PageUpdates::flush()
{
    // A host's handler may make the page update again; that waits for the next frame.
    const QList<Update> pending = std::exchange(m_pending, {});
    for (const Update &update : pending)
        raise(update);
}

void PageUpdates::raise(const Update &update)
{
    switch (update.kind) {
    case Kind::Title:
        Q_EMIT TitleChange(update.text);
        return;
    case Kind::Progress:
        Q_EMIT ProgressChange(update.progress, update.progressMax);
        return;
    case Kind::Address:
        Q_EMIT NavigateComplete2(update.text);
        if (update.withinPage)
            Q_EMIT NavigateWithinPage(update.text);
        return;
    }
}
