#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class ScriptDialogRequest;

// What becomes of the dialogs one tab's pages ask for.
//
// A dialog is shown over its page only while the page is shown; the engine holds every
// page while one waits, so a tab that is not shown never keeps a page waiting. An alert
// from a hidden tab returns at once and its message is shown when the tab is next
// selected; a confirm or prompt from a hidden tab is dismissed (false, null), and so is
// the question before leaving it.
//
// From the second dialog of a document on, the dialog offers "禁止此网页再显示对话框";
// once chosen, the document's further dialogs are dismissed at once without being
// shown, and it may be left without being asked. A new document starts afresh.
class ScriptDialogs final : public QObject
{
    Q_OBJECT

public:
    // `page` is the tab's page container, which the dialogs are shown in.
    explicit ScriptDialogs(QWidget *page);

    void present(ScriptDialogRequest &request);
    // The tab's page is shown again: the alert that came meanwhile, if any.
    void pageShown();

private:
    void startDocument(quint64 document);
    void show(ScriptDialogRequest &request, bool offerSilence);

    QWidget *m_page;
    quint64 m_document = 0;
    int m_dialogs = 0;
    bool m_silenced = false;
    // An alert that came while the tab was hidden, and whether it offers silence.
    QPointer<ScriptDialogRequest> m_heldAlert;
    bool m_heldOffersSilence = false;
};
