#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class PermissionRequest;
class QWidget;
class ScriptDialog;

// What becomes of the permissions one tab's pages ask for. A request is asked over its
// page while the page is shown, one question at a time, the others waiting their turn;
// a request of a page that is not shown is dismissed, and so are those still waiting
// when the page stops being shown. However many a page asks for, the user answers one
// after the other and the window stays free meanwhile.
class PermissionPrompts final : public QObject
{
    Q_OBJECT

public:
    // `page` is the tab's page container, which the questions are shown in.
    explicit PermissionPrompts(QWidget *page);

    void present(PermissionRequest &request);

private:
    void showNext();

    QWidget *m_page;
    QList<QPointer<PermissionRequest>> m_waiting;
    QPointer<ScriptDialog> m_shown;
};
