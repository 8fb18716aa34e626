/*
 * Shows the tab's page in a separate window owned by the tab's view: the constructor moves the
 * page into the window's own view and goes full screen where the tab's window is, and givePageBack
 * returns the page. Esc and closing both go through the page's ExitFullScreen action, so the
 * window itself never closes on them.
 */
#include "fullscreenwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

FullScreenWindow::FullScreenWindow(QWebEngineView *tabView)
    : QWidget(tabView, Qt::Window)
    , m_tabView(tabView)
    , m_view(new QWebEngineView(this))
{
    setObjectName(QStringLiteral("FullScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // A shortcut of the window comes before the page sees the key.
    auto *leave = new QAction(this);
    leave->setShortcut(Qt::Key_Escape);
    leave->setShortcutContext(Qt::WindowShortcut);
    connect(leave, &QAction::triggered, this, &FullScreenWindow::askToLeave);
    addAction(leave);

    m_view->setPage(tabView->page());
    // Placed over the tab's window first, so that full screen fills the screen that window is on.
    setGeometry(tabView->window()->geometry());
    showFullScreen();
    activateWindow();
    m_view->setFocus();
}

void FullScreenWindow::givePageBack()
{
    m_tabView->setPage(m_view->page());
}

void FullScreenWindow::closeEvent(QCloseEvent *event)
{
    // The window stays; leaving is left to the page, through the action askToLeave triggers.
    event->ignore();
    askToLeave();
}

void FullScreenWindow::askToLeave()
{
    m_view->page()->triggerAction(QWebEnginePage::ExitFullScreen);
}
