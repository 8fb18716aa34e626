#pragma once

#include "pagerequest.h"

// One dialog a page's script asks for (alert, confirm, prompt, or the question a page
// with a beforeunload handler puts before it is left); the engine holds the page until
// it is answered. Dismissed, an alert returns, a confirm gets false, a prompt null, and
// the page is not left.
class ScriptDialogRequest final : public PageRequest
{
    Q_OBJECT

public:
    enum class Kind
    {
        Alert,
        Confirm,
        Prompt,
        // Whether to leave the page: accepted means leave.
        BeforeUnload,
    };
    Q_ENUM(Kind)

    // `document` numbers the page's documents: a request from a new document of the
    // same browser carries a higher number.
    ScriptDialogRequest(Kind kind, QUrl origin, QString message, QString defaultText,
                        quint64 document);

    Kind kind() const { return m_kind; }
    const QString &message() const { return m_message; }
    const QString &defaultText() const { return m_defaultText; }
    quint64 document() const { return m_document; }

private:
    Kind m_kind;
    QString m_message;
    QString m_defaultText;
    quint64 m_document;
};
