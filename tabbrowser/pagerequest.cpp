/*
 * Records a single answer to a page's request; only the first answer or dismissal counts and emits
 * answered.
 */
#include "pagerequest.h"

#include <utility>

PageRequest::PageRequest(QUrl origin, bool takesText)
    : m_origin(std::move(origin))
    , m_takesText(takesText)
{}

void PageRequest::answer(bool accepted, const QString &text)
{
    if (m_answered)
        return;
    m_answered = true;
    m_accepted = accepted;
    if (accepted && m_takesText)
        m_text = text.isNull() ? QStringLiteral("") : text;
    Q_EMIT answered();
}

void PageRequest::dismiss()
{
    if (m_answered)
        return;
    m_dismissed = true;
    answer(false);
}
