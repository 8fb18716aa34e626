/*
 * Builds the frame that shows a script dialog or a permission question over one page container,
 * and passes the user's answer to its PageRequest. The private constructor builds the shared
 * parts: a bold heading, a wrapped plain-text message and a right-aligned button row. It also ties
 * the frame's lifetime to the request and watches the page container for resizes. The two public
 * constructors then add the prompt's text box, the silence check box and the buttons, through
 * addPart and addButton, which always insert before the button row. open() places, shows and
 * focuses the frame; clicks, Enter and Esc all end in answer(), and the request's answered signal
 * then hides and deletes the frame.
 */
#include "scriptdialog.h"

#include "frameborder.h"
#include "hovertracker.h"
#include "permissionrequest.h"
#include "scriptdialogrequest.h"
#include "twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Outline of the frame and of an unlit button; the two hover colours are used for a button whose
// tracker asks for a lit look.
const QColor BorderColor(138, 134, 122);
const QColor HoverOutline(49, 106, 197);
const QColor HoverFill(193, 210, 238);
// Pixels: the frame sits TopMargin below the container's top, keeps SideMargin clear on each side
// and is at most Width wide (see keepInPlace).
constexpr int TopMargin = 40;
constexpr int SideMargin = 20;
constexpr int Width = 460;
constexpr QSize ButtonSize(88, 26);
// In twips, unlike the pixel constants above; Twips::toPixels converts it for the prompt's text
// box.
constexpr double TextBoxHeight = 330;

// The page that asks, as the user knows it: its scheme, host and port.
QString originText(const QUrl &origin)
{
    // An empty URL or one without a host gives an empty string, and the callers then use a heading
    // that names no origin.
    if (origin.isEmpty() || origin.host().isEmpty())
        return QString();
    // Path, query and fragment are dropped, so only the scheme, the host and any port remain.
    return origin.toDisplayString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                                  QUrl::StripTrailingSlash);
}

QString heading(const ScriptDialogRequest &request)
{
    // The leave-page question has a fixed heading, whatever page asks it.
    if (request.kind() == ScriptDialogRequest::Kind::BeforeUnload)
        return QStringLiteral("要离开此页吗？");
    const QString origin = originText(request.origin());
    return origin.isEmpty() ? QStringLiteral("此网页显示：")
                            : QStringLiteral("%1 上的网页显示：").arg(origin);
}

QString permissionHeading(const QUrl &origin)
{
    const QString text = originText(origin);
    return text.isEmpty() ? QStringLiteral("此网页想要：") : QStringLiteral("%1 想要：").arg(text);
}

QString featureText(PermissionRequest::Feature feature)
{
    using Feature = PermissionRequest::Feature;
    // Every Feature except Location returns inside the switch; Location breaks out to the return
    // after it.
    switch (feature) {
    case Feature::Location:
        break;
    case Feature::Notifications:
        return QStringLiteral("向您显示通知");
    case Feature::Camera:
        return QStringLiteral("使用您的摄像头");
    case Feature::Microphone:
        return QStringLiteral("使用您的麦克风");
    case Feature::CameraAndMicrophone:
        return QStringLiteral("使用您的摄像头和麦克风");
    case Feature::Screen:
        return QStringLiteral("共享您的屏幕");
    case Feature::ScreenAndSound:
        return QStringLiteral("共享您的屏幕和声音");
    case Feature::ClipboardRead:
        return QStringLiteral("读取您剪贴板中的内容");
    }
    return QStringLiteral("获取您的位置信息");
}

// A push button in the menus' looks: a plain frame, lit under the pointer.
class DialogButton final : public QLabel
{
public:
    // A label, not a push button: it draws its own frame and gets its clicks from its
    // HoverTracker, whose clicked signal addButton connects.
    DialogButton(const QString &text, QWidget *parent)
        : QLabel(text, parent)
        , m_tracker(new HoverTracker(this))
    {
        setAlignment(Qt::AlignCenter);
        setFixedSize(ButtonSize);
        connect(m_tracker, &HoverTracker::lookWanted, this, [this](HoverTracker::Look look) {
            // Repaints only when the look changes, so a repeated signal with the same look does no
            // work.
            if (look != m_look) {
                m_look = look;
                update();
            }
        });
    }

    HoverTracker *tracker() const { return m_tracker; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        // One pixel in from the right and bottom, so the outline is drawn inside the widget.
        const QRect edge = rect().adjusted(0, 0, -1, -1);
        const bool lit = m_look != HoverTracker::Look::Normal;
        painter.fillRect(rect(), lit ? HoverFill : QColor(Qt::white));
        painter.setPen(lit ? HoverOutline : BorderColor);
        painter.drawRect(edge);
        if (m_look == HoverTracker::Look::Pressed)
            painter.translate(1, 1);
        painter.end();
        // The label's text is drawn last, over the fill and the outline.
        QLabel::paintEvent(event);
    }

private:
    HoverTracker *m_tracker;
    HoverTracker::Look m_look = HoverTracker::Look::Normal;
};

} // namespace

// Holds the request through a QPointer, so answer() and hideEvent() see null once the request is
// gone. As a child of the page container, the frame is drawn over that page only.
ScriptDialog::ScriptDialog(PageRequest &request, const QString &heading, const QString &message,
                           QWidget *page)
    : QFrame(page)
    , m_request(&request)
    , m_buttons(new QWidget(this))
{
    setObjectName(QStringLiteral("ScriptDialog"));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    // Strong focus lets open() give the frame itself the keyboard when there is no text box, so
    // Enter and Esc still reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);

    auto *title = new QLabel(heading, this);
    title->setObjectName(QStringLiteral("dialogTitle"));
    // Plain text, so any markup in the page's heading or message is shown exactly as written.
    title->setTextFormat(Qt::PlainText);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    auto *text = new QLabel(this);
    text->setObjectName(QStringLiteral("dialogMessage"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setText(message);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(16, 12, 16, 12);
    m_layout->addWidget(title);
    m_layout->addWidget(text);
    // The row starts with a stretch, so buttons added later line up on the right.
    auto *row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 6, 0, 0);
    row->addStretch();
    m_layout->addWidget(m_buttons);

    // However the request gets its answer, the frame then goes; deleteLater lets the click or key
    // handler that is running return first.
    connect(&request, &PageRequest::answered, this, [this] {
        hide();
        deleteLater();
    });
    // A request destroyed without an answer takes the frame with it.
    connect(&request, &QObject::destroyed, this, &QObject::deleteLater);
    // Watching the page container lets eventFilter re-centre the frame whenever the page is
    // resized.
    page->installEventFilter(this);
    // Hidden until open() has sized and placed it, so it cannot appear together with its page
    // before that.
    hide();
}

ScriptDialog::ScriptDialog(ScriptDialogRequest &request, bool offerSilence, QWidget *page)
    : ScriptDialog(request, heading(request),
                   request.kind() == ScriptDialogRequest::Kind::BeforeUnload
                       ? QStringLiteral("您所做的更改可能不会保存。")
                       : request.message(),
                   page)
{
    using Kind = ScriptDialogRequest::Kind;
    // Only script dialogs set Dialog. The permission constructor keeps the Permission default,
    // which makes Enter do nothing and stops open() from taking the keyboard from another page.
    m_manner = Manner::Dialog;
    if (request.kind() == Kind::Prompt) {
        m_textBox = new QWidget(this);
        m_textBox->setObjectName(QStringLiteral("dialogTextBox"));
        // Height converted from twips; the line edit and its border are placed in eventFilter
        // whenever this box is resized, not here.
        m_textBox->setFixedHeight(Twips::toPixels(TextBoxHeight));
        m_text = new QLineEdit(request.defaultText(), m_textBox);
        m_text->setObjectName(QStringLiteral("dialogText"));
        m_text->setFrame(false);
        // Its key presses go through eventFilter first, so Enter and Esc answer the dialog before
        // the line edit sees them.
        m_text->installEventFilter(this);
        m_textBorder = new FrameBorder(
            m_textBox, {QStringLiteral("dialogTextTop"), QStringLiteral("dialogTextLeft"),
                        QStringLiteral("dialogTextRight"), QStringLiteral("dialogTextBottom")});
        m_textBox->installEventFilter(this);
        // Ends up above the silence box and the buttons, because each addPart inserts just before
        // the button row.
        addPart(m_textBox);
    }
    if (offerSilence) {
        m_silence = new QCheckBox(QStringLiteral("禁止此网页再显示对话框"), this);
        m_silence->setObjectName(QStringLiteral("dialogSilence"));
        // Takes no focus, so the keyboard stays with the text box or the frame, and Enter and Esc
        // still answer.
        m_silence->setFocusPolicy(Qt::NoFocus);
        addPart(m_silence, Qt::AlignLeft);
    }
    if (request.kind() == Kind::BeforeUnload) {
        // The accepting button is added first in each pair, so it sits left of the refusing one.
        addButton(QStringLiteral("离开此页"), "dialogOk", true);
        addButton(QStringLiteral("留在此页"), "dialogCancel", false);
    } else {
        addButton(QStringLiteral("确定"), "dialogOk", true);
        // An alert gets only the OK button.
        if (request.kind() != Kind::Alert)
            addButton(QStringLiteral("取消"), "dialogCancel", false);
    }
}

ScriptDialog::ScriptDialog(PermissionRequest &request, QWidget *page)
    : ScriptDialog(request, permissionHeading(request.origin()), featureText(request.feature()),
                   page)
{
    addButton(QStringLiteral("允许"), "dialogOk", true);
    addButton(QStringLiteral("拒绝"), "dialogCancel", false);
}

void ScriptDialog::addPart(QWidget *part, Qt::Alignment alignment)
{
    // Inserting at the button row's current index puts each part after the earlier parts and
    // before the buttons.
    m_layout->insertWidget(m_layout->indexOf(m_buttons), part, 0, alignment);
}

void ScriptDialog::addButton(const QString &text, const char *name, bool accepts)
{
    auto *button = new DialogButton(text, m_buttons);
    button->setObjectName(QLatin1String(name));
    m_buttons->layout()->addWidget(button);
    // Every button answers through answer(); the accepts flag alone decides which answer it gives.
    connect(button->tracker(), &HoverTracker::clicked, this, [this, accepts] { answer(accepts); });
}

void ScriptDialog::open()
{
    // Sized and placed before show(), so the frame never appears in a stale spot.
    keepInPlace();
    show();
    // Puts the frame above earlier children of the page container.
    raise();
    // A page's question about its own use takes the keyboard only from the page.
    if (m_manner == Manner::Permission &&
        !parentWidget()->isAncestorOf(QApplication::focusWidget()))
        return;
    // The prompt's text is selected, so typing replaces the default text.
    if (m_text) {
        m_text->setFocus();
        m_text->selectAll();
    } else {
        setFocus();
    }
}

void ScriptDialog::answer(bool accepted)
{
    // Once the request is gone there is nothing left to answer.
    if (!m_request)
        return;
    // Emitted before the request is answered, so the silence choice is recorded before anything
    // the answer sets off.
    if (m_silence && m_silence->isChecked())
        Q_EMIT silenceChosen();
    // An alert has only its OK: any answer to it is the same.
    m_request->answer(accepted, m_text ? m_text->text() : QString());
}

void ScriptDialog::keepInPlace()
{
    const QWidget *page = parentWidget();
    // The page width less both side margins, capped at Width and never negative: a 400-pixel page
    // gives 360, a 1000-pixel page gives 460, a 30-pixel page gives 0.
    setFixedWidth(qMin(Width, qMax(0, page->width() - 2 * SideMargin)));
    // The height follows the contents at the new width, so wrapped message lines are counted.
    adjustSize();
    // Centred across the page; a frame wider than the page keeps to its left edge instead of going
    // negative.
    move(qMax(0, (page->width() - width()) / 2), TopMargin);
}

bool ScriptDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        keepInPlace();
    } else if (watched == m_textBox && event->type() == QEvent::Resize) {
        // The line edit sits inside the box, 3 pixels in on each side and 1 at top and bottom,
        // which leaves room for the border pieces.
        m_text->setGeometry(m_textBox->rect().adjusted(3, 1, -3, -1));
        m_textBorder->place(FrameBorder::around(Twips::fromPixels(m_textBox->size())));
    } else if (watched == m_text && event->type() == QEvent::KeyPress) {
        // Returns true only if keyPressEvent left the event accepted, as it does for Enter and
        // Esc; keys it ignores go on to the line edit.
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return event->isAccepted();
    }
    return QFrame::eventFilter(watched, event);
}

void ScriptDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // For a permission, Enter is taken without giving any answer.
        if (m_manner == Manner::Dialog)
            answer(true);
        return;
    case Qt::Key_Escape:
        answer(false);
        return;
    default:
        // An ignored key goes on as usual, which for the text box means back to the line edit
        // through eventFilter.
        event->ignore();
    }
}

// A hide made by the program dismisses the request, for example when another tab is selected or
// the page container is hidden. A spontaneous hide from the window system does not.
void ScriptDialog::hideEvent(QHideEvent *event)
{
    // A minimised window hides its widgets too, and its dialogs wait for it to return.
    if (!event->spontaneous() && m_request)
        m_request->dismiss();
    QFrame::hideEvent(event);
}

void ScriptDialog::paintEvent(QPaintEvent *event)
{
    // The base class paints the white background; the one-pixel border is drawn on top of it, just
    // inside the frame's rect.
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(BorderColor);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
