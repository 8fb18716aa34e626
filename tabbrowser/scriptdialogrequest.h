#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

// One dialog a page's script asks for (alert, confirm, prompt, or the question a page
// with a beforeunload handler puts before it is left), as the engine hands it to the
// control. The control answers it, now or later; the engine holds the page until then.
// The first answer counts; later ones change nothing.
class ScriptDialogRequest final : public QObject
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
    const QUrl &origin() const { return m_origin; }
    const QString &message() const { return m_message; }
    const QString &defaultText() const { return m_defaultText; }
    quint64 document() const { return m_document; }

    // OK (or leave) with the prompt's `text`, or Cancel (or stay).
    void answer(bool accepted, const QString &text = QString());
    // Ends the dialog without the user: an alert returns, a confirm gets false, a prompt
    // null, and the page is not left.
    void dismiss() { answer(false); }

    bool isAnswered() const { return m_answered; }
    bool accepted() const { return m_accepted; }
    // The prompt's text; null unless accepted.
    const QString &text() const { return m_text; }

Q_SIGNALS:
    void answered();

private:
    Kind m_kind;
    QUrl m_origin;
    QString m_message;
    QString m_defaultText;
    quint64 m_document;
    bool m_answered = false;
    bool m_accepted = false;
    QString m_text;
};
