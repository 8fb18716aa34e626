/*
 * Stores a script dialog's kind, message, default text and document number, and tells the base
 * request whether it is a prompt.
 */
#include "scriptdialogrequest.h"

#include <utility>

ScriptDialogRequest::ScriptDialogRequest(Kind kind, QUrl origin, QString message,
                                         QString defaultText, quint64 document)
    : PageRequest(std::move(origin), kind == Kind::Prompt)
    , m_kind(kind)
    , m_message(std::move(message))
    , m_defaultText(std::move(defaultText))
    , m_document(document)
{}
