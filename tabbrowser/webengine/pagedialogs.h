#pragma once

#include <QObject>

#include <functional>

class ScriptDialogRequest;

// The waiting side of a page's script dialogs. The engine asks for a dialog from deep
// inside its own work and wants the answer before it goes on, so the page waits in a
// nested event loop, in which the user can still do everything else. While it waits,
// the engine does no work for any page: a dialog must be answered or dismissed soon,
// which is why dialogs are shown only over a page that is shown.
class PageDialogs final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Numbers the page's documents, for the requests.
    quint64 document() const { return m_document; }
    void newDocument() { ++m_document; }

    // Hands `request` out through `raise` and waits until it is answered, or the
    // program is quitting. `this` may be destroyed meanwhile: the caller checks before
    // using it again.
    void wait(ScriptDialogRequest &request, const std::function<void()> &raise);

    bool isWaiting() const { return m_waiting != nullptr; }
    // Ends the wait as if the user had dismissed the dialog.
    void dismissWaiting();

    // The user is taking the page elsewhere: its dialog goes, and so do those it asks
    // for until the next page is there, or a page that loops on dialogs would hold the
    // engine and the navigation would never go out. Its question whether to leave is
    // still asked.
    void leaveDocument();
    bool isLeaving() const { return m_leaving; }
    // The next page is there, or the page stays after all.
    void documentShown() { m_leaving = false; }

private:
    quint64 m_document = 0;
    bool m_leaving = false;
    ScriptDialogRequest *m_waiting = nullptr;
};
