/*
 * A bar stretched across the top of a tab's page, offering to wait for a page that has stopped
 * responding or to end it. Each button hides the bar before emitting its signal, and an event
 * filter on the page refits the bar whenever the page is resized.
 */
#include "hangbar.h"

#include "barbutton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int EdgeMargin = 8;

} // namespace

HangBar::HangBar(QWidget *page)
    : QFrame(page)
{
    setObjectName(QStringLiteral("HangBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);

    auto *message = new QLabel(QStringLiteral("此网页无响应"), this);
    message->setObjectName(QStringLiteral("hangMessage"));
    auto *wait = barButton(QStringLiteral("等待"), "hangWait", this);
    auto *end = barButton(QStringLiteral("结束网页"), "hangEnd", this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(message, 1);
    layout->addWidget(wait);
    layout->addWidget(end);

    connect(wait, &QPushButton::clicked, this, [this] {
        dismiss();
        Q_EMIT waitChosen();
    });
    connect(end, &QPushButton::clicked, this, [this] {
        dismiss();
        Q_EMIT endChosen();
    });

    // Page resizes reach eventFilter, which calls keepToTop.
    page->installEventFilter(this);
    hide();
}

void HangBar::open()
{
    keepToTop();
    show();
    raise();
}

void HangBar::dismiss()
{
    hide();
}

void HangBar::keepToTop()
{
    const QWidget *page = parentWidget();
    // The width is the page's less both margins, clamped at 0 (a page 10 wide gives 0); the height
    // comes from the layout's size hint.
    setGeometry(EdgeMargin, EdgeMargin, qMax(0, page->width() - 2 * EdgeMargin),
                sizeHint().height());
}

bool HangBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        keepToTop();
    return QFrame::eventFilter(watched, event);
}
