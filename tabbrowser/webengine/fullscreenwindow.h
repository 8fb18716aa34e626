#pragma once

#include <QWidget>

class QWebEngineView;

// A page shown over the whole screen, in a window of its own, while the page asks for
// it (a video, a game). The tab's view lends its page to the window and gets it back
// when the window goes; the program's windows are left untouched behind it, so they are
// back exactly as they were. Esc leaves full screen whatever the page does with keys.
// The page stays owned by the tab's view all along.
class FullScreenWindow final : public QWidget
{
    Q_OBJECT

public:
    // Takes the page of `tabView`, which also owns the window.
    explicit FullScreenWindow(QWebEngineView *tabView);

    // Gives the page back to the tab's view. Without it, the page is shown nowhere once
    // the window has gone, as befits a tab that goes too.
    void givePageBack();

protected:
    // Closing the window, as the window manager may, asks the page to leave full screen.
    void closeEvent(QCloseEvent *event) override;

private:
    void askToLeave();

    QWebEngineView *m_tabView;
    QWebEngineView *m_view;
};
