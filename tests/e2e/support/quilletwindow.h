#pragma once

#include "desktop.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTemporaryDir>

#include <array>
#include <memory>

// A running Quillet and where things are in its main window: the screen points of its
// elements, computed from their places in twips, and what a screenshot shows there.
// Every place is read again from the window's geometry, which the window manager may
// change at any time.
class QuilletWindow final
{
    Q_GADGET

public:
    // The looks of a tab face: T0 selected, T1 not selected, T2 under the pointer.
    enum class Face
    {
        None = -1,
        Selected,
        Normal,
        Hovered
    };
    Q_ENUM(Face)

    // `environment` entries ("NAME=value") are added to the program's environment;
    // `arguments` follow the program on its command line.
    QuilletWindow(const QString &binary, quint16 proxyPort, const QStringList &environment = {},
                  const QStringList &arguments = {});
    // Ends the program; when the test has failed, what it wrote to its standard error
    // goes to the test's log first, to tell why (a crash, a warning).
    ~QuilletWindow();
    QuilletWindow(const QuilletWindow &) = delete;
    QuilletWindow &operator=(const QuilletWindow &) = delete;

    bool isValid() const { return m_window.isValid(); }
    const E2E::TopLevel &window() const { return m_window; }

    // Whether the window has its place from start-up: 0.9 of the screen, frame
    // included, centred. Quillet fits it once the window manager has framed it, and
    // the window manager carries out the resize and the move one after the other.
    bool isFitted() const;
    // Waits until the window is there, in its place (clicks go where they are aimed)
    // and drawn: the tab at `selected` (the first, unless the program was started with
    // addresses to open) shows as selected.
    bool waitUntilDrawn(int selected = 0) const;
    // Closes the window with the window manager's close binding, the same as the
    // frame's close box. False when the window could not be activated.
    bool closeWithKeys() const;
    // A point of the client area, in twips.
    QPoint at(double left, double top) const;

    // The tab face at `position` in the strip (0 is the permanent first tab).
    QRect face(int position) const;
    QPoint closeButton(int position) const;
    // The menu bar's buttons, File 0 to Help 3, and, with a button's menu open, the
    // middle of its row `row`.
    QPoint barButton(int bar) const;
    QPoint barMenuRow(int bar, int row) const;
    // The address bar's menu button, and in the main-menu panel it opens: the large
    // command buttons from the top (新建, 打开, 保存, 打印) and the upper and lower option
    // of the sub-panel shown.
    QPoint menuButton() const;
    // The address bar's back button.
    QPoint backButton() const;
    QPoint panelCommand(int index) const;
    QPoint panelOption(int place) const;
    // The close button of the panel's bottom bar.
    QPoint panelClose() const;
    QPoint urlBox() const;
    // Types `address` into the URL box over what is there and opens it with Enter, in a
    // new tab with Ctrl+Enter.
    void typeAddress(const QString &address, bool newTab) const;
    QPoint searchBox() const;
    QPoint searchButton() const;
    QPoint engineSelector() const;
    // A point inside the selected tab's page.
    QPoint page() const;
    // The status bar's room for its status text, from the text's left to the separator.
    QRect statusText() const;
    // The title part of the tab face at `position`, its icon and close button left out.
    QRect faceTitle(int position) const;
    // With the engine menu opened by a press at engineSelector(): row `row`'s middle and
    // the square of its check mark.
    QPoint engineRow(int row) const;
    QRect checkMark(int row) const;

    // What `shot` shows of the tab face at `position`.
    Face faceLook(const QImage &shot, int position) const;
    bool showsCheckMark(const QImage &shot, int row) const;
    // Whether the tab face at `position` shows its close button (tc0 or tc1).
    bool showsCloseButton(const QImage &shot, int position) const;
    QColor pageColour(const QImage &shot) const;
    // Whether the status bar along the bottom shows `text` in its status text, and
    // `percentage` ("57%") to the right.
    bool showsStatus(const QImage &shot, const QString &text) const;
    bool showsPercentage(const QImage &shot, const QString &percentage) const;
    // The box of the dialog or question drawn over the selected page, outline included;
    // empty when `shot` shows none.
    QRect pageDialog(const QImage &shot) const;
    // The middles of that box's buttons, left to right.
    QList<QPoint> dialogButtons(const QImage &shot) const;

    E2E::ProcessGroup &process() { return *m_process; }
    // What the program has written to its standard error so far.
    QString errors() const;

private:
    // The address bar's width: the window's outer width less 360.
    double barWidth() const;
    QPoint inBar(double left, double top) const;
    // The status bar's place on the screen.
    QRect statusBar() const;

    QTemporaryDir m_logDir;
    std::unique_ptr<E2E::ProcessGroup> m_process;
    E2E::TopLevel m_window;
    std::array<QImage, 3> m_faces;
    std::array<QImage, 2> m_closeButtons;
    QImage m_check;
};
