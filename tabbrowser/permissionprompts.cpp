/*
 * Queues one page container's permission requests and shows them one at a time in a ScriptDialog;
 * the destruction of each dialog pulls the next request from the queue.
 */
#include "permissionprompts.h"

#include "permissionrequest.h"
#include "scriptdialog.h"

#include <QWidget>

PermissionPrompts::PermissionPrompts(QWidget *page)
    : QObject(page)
    , m_page(page)
{}

void PermissionPrompts::present(PermissionRequest &request)
{
    if (!m_page->isVisible()) {
        request.dismiss();
        return;
    }
    m_waiting.append(&request);
    if (!m_shown)
        showNext();
}

void PermissionPrompts::showNext()
{
    while (!m_waiting.isEmpty()) {
        // Guarded pointers let requests that were deleted or answered elsewhere while waiting be
        // skipped.
        const QPointer<PermissionRequest> request = m_waiting.takeFirst();
        if (!request || request->isAnswered())
            continue;
        // Visibility is checked again, because the page may have been hidden while this request
        // waited.
        if (!m_page->isVisible()) {
            request->dismiss();
            continue;
        }
        m_shown = new ScriptDialog(*request, m_page);
        // The question goes once it is answered, or its page is hidden or gone.
        connect(m_shown, &QObject::destroyed, this, &PermissionPrompts::showNext);
        m_shown->open();
        return;
    }
}
