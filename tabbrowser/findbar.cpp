/*
 * A find bar floating in the top-right corner of a tab's page, which sends each search to the
 * BrowserEngine and shows the engine's count of matches. Typing, toggling case, the buttons and
 * Return all go through find, which adds the case option to the direction asked for. Results come
 * back through a callback that checks a QPointer first, because the bar may be destroyed before
 * the engine answers. Event filters on the page and on the text field keep the bar in its corner
 * on resize and turn Escape and Return into dismiss and a search.
 */
#include "findbar.h"

#include "barbutton.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr int CornerMargin = 8;

} // namespace

FindBar::FindBar(BrowserEngine *browser, QWidget *page)
    : QFrame(page)
    , m_browser(browser)
    , m_text(new QLineEdit(this))
    , m_matchCase(new QCheckBox(QStringLiteral("区分大小写(&C)"), this))
    , m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("FindBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    m_text->setObjectName(QStringLiteral("findText"));
    m_text->setPlaceholderText(QStringLiteral("在网页中查找"));
    // Lets eventFilter catch Escape and Return before the line edit handles them.
    m_text->installEventFilter(this);
    m_matchCase->setObjectName(QStringLiteral("matchCase"));
    // Clicking the box then leaves focus in the text field, so Return goes on searching.
    m_matchCase->setFocusPolicy(Qt::NoFocus);
    m_status->setObjectName(QStringLiteral("findStatus"));
    m_status->setTextFormat(Qt::PlainText);

    auto *previous = barButton(QStringLiteral("上一个"), "findPrevious", this);
    auto *next = barButton(QStringLiteral("下一个"), "findNext", this);
    auto *close = barButton(QStringLiteral("关闭"), "findClose", this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(new QLabel(QStringLiteral("查找:"), this));
    layout->addWidget(m_text);
    layout->addWidget(previous);
    layout->addWidget(next);
    layout->addWidget(m_matchCase);
    layout->addWidget(m_status);
    layout->addWidget(close);

    // textEdited fires only on the user's typing, not when the text is set from code.
    connect(m_text, &QLineEdit::textEdited, this, [this] { find({}); });
    connect(m_matchCase, &QCheckBox::toggled, this, [this] { find({}); });
    connect(previous, &QPushButton::clicked, this,
            [this] { find(BrowserEngine::FindOption::Backward); });
    connect(next, &QPushButton::clicked, this, [this] { find({}); });
    connect(close, &QPushButton::clicked, this, &FindBar::dismiss);

    // Resizes of the page reach eventFilter, which moves the bar back into its corner.
    page->installEventFilter(this);
    hide();
}

void FindBar::open()
{
    keepToCorner();
    show();
    raise();
    m_text->setFocus();
    m_text->selectAll();
}

void FindBar::dismiss()
{
    if (isHidden())
        return;
    hide();
    m_status->clear();
    m_browser->FindText(QString(), {}, {});
    m_browser->widget()->setFocus();
}

void FindBar::find(BrowserEngine::FindOptions direction)
{
    const QString text = m_text->text();
    BrowserEngine::FindOptions options = direction;
    if (m_matchCase->isChecked())
        options |= BrowserEngine::FindOption::CaseSensitive;
    // With empty text the status is cleared here, and the callback shows nothing, so no "not
    // found" message appears.
    if (text.isEmpty())
        m_status->clear();
    // The engine's callback may run after the bar has been destroyed; the guard turns that case
    // into a no-op.
    const QPointer<FindBar> self(this);
    m_browser->FindText(text, options, [self, text](const BrowserEngine::FindResult &result) {
        if (self && !text.isEmpty())
            self->showResult(text, result);
    });
}

void FindBar::showResult(const QString &text, const BrowserEngine::FindResult &result)
{
    m_status->setText(
        result.matches > 0
            ? QStringLiteral("第 %1 处，共 %2 处").arg(result.active).arg(result.matches)
            : QStringLiteral("找不到“%1”").arg(text));
    keepToCorner();
}

void FindBar::keepToCorner()
{
    adjustSize();
    const QWidget *page = parentWidget();
    // The x position is clamped at 0: on a page 300 wide with a bar 350 wide, 300−350−8 is
    // negative, so the bar sits at the left edge.
    move(qMax(0, page->width() - width() - CornerMargin), CornerMargin);
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        keepToCorner();
    } else if (watched == m_text && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            dismiss();
            return true;
        }
        // Shift+Return searches backward; returning true keeps the line edit from also acting on
        // the key.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            find(key->modifiers() & Qt::ShiftModifier ? BrowserEngine::FindOption::Backward
                                                      : BrowserEngine::FindOptions{});
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
