/*
 * Waits for a script dialog in a nested event loop, keeping the request while it waits so that
 * dismissWaiting and leaveDocument can end the wait from outside.
 */
#include "pagedialogs.h"

#include "scriptdialogrequest.h"

#include <QEventLoop>
#include <QPointer>

void PageDialogs::wait(ScriptDialogRequest &request, const std::function<void()> &raise)
{
    raise();
    if (request.isAnswered())
        return;
    const QPointer<PageDialogs> self(this);
    QEventLoop loop;
    connect(&request, &ScriptDialogRequest::answered, &loop, &QEventLoop::quit);
    m_waiting = &request;
    // Returns at once, unanswered, once the program is quitting.
    loop.exec();
    // The loop can return after this object is gone, so the member is touched only if it still
    // exists.
    if (self)
        m_waiting = nullptr;
}

void PageDialogs::dismissWaiting()
{
    if (m_waiting)
        m_waiting->dismiss();
}

void PageDialogs::leaveDocument()
{
    m_leaving = true;
    dismissWaiting();
}
