/*
 * Decides, for one tab, whether each script dialog request is shown, answered or dismissed.
 * present() first calls startDocument, which resets the dialog count, the silence and any held
 * alert when the document number changes. show() builds the ScriptDialog and records a silence
 * choice only while its document is still current. pageShown() brings back an alert that was held
 * while the tab was hidden.
 */
#include "scriptdialogs.h"

#include "scriptdialog.h"
#include "scriptdialogrequest.h"

#include <QWidget>

ScriptDialogs::ScriptDialogs(QWidget *page)
    : QObject(page)
    , m_page(page)
{}

void ScriptDialogs::startDocument(quint64 document)
{
    if (document == m_document)
        return;
    m_document = document;
    m_dialogs = 0;
    m_silenced = false;
    if (m_heldAlert)
        m_heldAlert->deleteLater();
}

void ScriptDialogs::present(ScriptDialogRequest &request)
{
    using Kind = ScriptDialogRequest::Kind;
    startDocument(request.document());
    if (request.kind() == Kind::BeforeUnload) {
        if (m_silenced)
            request.answer(true);
        else if (!m_page->isVisible())
            request.dismiss();
        else
            show(request, false);
        return;
    }
    if (m_silenced) {
        request.dismiss();
        return;
    }
    // The first dialog of a document counts 1 and makes no offer; the second counts 2 and offers
    // silence.
    const bool offerSilence = ++m_dialogs > 1;
    if (m_page->isVisible()) {
        show(request, offerSilence);
        return;
    }
    if (request.kind() == Kind::Alert && !m_heldAlert) {
        // A copy is kept because the original is dismissed below so the page can go on; only the
        // first alert held from a hidden tab is kept.
        m_heldAlert = new ScriptDialogRequest(Kind::Alert, request.origin(), request.message(),
                                              QString(), request.document());
        m_heldAlert->setParent(this);
        m_heldOffersSilence = offerSilence;
        connect(m_heldAlert, &ScriptDialogRequest::answered, m_heldAlert, &QObject::deleteLater);
    }
    request.dismiss();
}

void ScriptDialogs::pageShown()
{
    if (m_heldAlert && !m_heldAlert->isAnswered() &&
        !m_page->findChild<ScriptDialog *>(QString(), Qt::FindDirectChildrenOnly))
        show(*m_heldAlert, m_heldOffersSilence);
}

void ScriptDialogs::show(ScriptDialogRequest &request, bool offerSilence)
{
    auto *dialog = new ScriptDialog(request, offerSilence, m_page);
    connect(dialog, &ScriptDialog::silenceChosen, this, [this, document = request.document()] {
        if (document == m_document)
            m_silenced = true;
    });
    dialog->open();
}
