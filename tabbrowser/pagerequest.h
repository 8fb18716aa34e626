#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

// Something a page asks of its user, as the engine hands it to the control: a script
// dialog or the use of a device or a kind of data. The control answers it, now or
// later. The first answer counts; later ones change nothing.
class PageRequest : public QObject
{
    Q_OBJECT

public:
    // The page that asks.
    const QUrl &origin() const { return m_origin; }

    // Yes or no from the user, with the text typed where the question takes one.
    void answer(bool accepted, const QString &text = QString());
    // Ended without the user's answer: taken as no, and not as the user's word.
    void dismiss();

    bool isAnswered() const { return m_answered; }
    bool accepted() const { return m_accepted; }
    bool isDismissed() const { return m_dismissed; }
    // The text answered; null unless accepted, and never null then for a request that
    // takes text.
    const QString &text() const { return m_text; }

Q_SIGNALS:
    void answered();

protected:
    PageRequest(QUrl origin, bool takesText);

private:
    QUrl m_origin;
    bool m_takesText;
    bool m_answered = false;
    bool m_accepted = false;
    bool m_dismissed = false;
    QString m_text;
};
