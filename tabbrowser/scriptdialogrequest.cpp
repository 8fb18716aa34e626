#include "scriptdialogrequest.h"

#include <utility>

ScriptDialogRequest::ScriptDialogRequest(Kind kind, QUrl origin, QString message,
                                         QString defaultText, quint64 document)
    : m_kind(kind)
    , m_origin(std::move(origin))
    , m_message(std::move(message))
    , m_defaultText(std::move(defaultText))
    , m_document(document)
{}

void ScriptDialogRequest::answer(bool accepted, const QString &text)
{
    if (m_answered)
        return;
    m_answered = true;
    m_accepted = accepted;
    if (accepted && m_kind == Kind::Prompt)
        m_text = text.isNull() ? QStringLiteral("") : text;
    Q_EMIT answered();
}
