/*
 * A drop-down menu of rows, created one at a time by AddMenu up to 99, each made of a frame, a
 * face, two decorative strips, a caption and a check mark. A row lights while the pointer is over
 * it, and presses on it and matching letter keys both emit MouseDown with the row's index. At most
 * one row carries the check mark, m_checked, which accessibility reports. The panel's height
 * follows the row count, and its four one-pixel border lines are laid out again whenever its size
 * changes.
 */
#include "mymenu.h"

#include "accessibleelement.h"
#include "autohide.h"
#include "captionlabel.h"
#include "hovertracker.h"
#include "menucolors.h"
#include "menulayout.h"
#include "picturebox.h"
#include "skinpicture.h"
#include "twips.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

using MenuLayout::place;
using MenuLayout::setShown;

constexpr double Width = 2325;
// Each row takes this height, so the panel is Margin + 330 twips per row: three rows give 60 + 990
// = 1050 twips.
constexpr double RowPitch = 330;
constexpr double Margin = 60;
constexpr double RowWidth = 2235;
constexpr double StripWidth = 315;
constexpr double CheckSize = 300;
// Width of the top edge left without a border line, unless SetChilMenu asks for a full line.
constexpr double TopBorderGap = 855;
constexpr double LineWidth = Twips::PerPixel;
// Row 99 is refused, so row indexes run from 0 to 98.
constexpr int MaxRows = 99;

// A decorative element showing `picture` stretched to its size; pointer reports pass
// through it to the row below.
QLabel *createStrip(const QPixmap &picture, QWidget *parent, const QString &name)
{
    auto *strip = new QLabel(parent);
    strip->setObjectName(name);
    strip->setScaledContents(true);
    strip->setPixmap(picture);
    strip->setAttribute(Qt::WA_TransparentForMouseEvents);
    return strip;
}

// The row's accelerator letter is the caption's second-to-last character: the letter
// after the ampersand in "新建(&N)".
quint8 acceleratorOf(const QString &caption)
{
    if (caption.isEmpty())
        return 0;
    // A one-character caption is its own letter; otherwise the character two from the end is
    // taken: "新建(&N)" has six characters and mid(4, 1) gives "N", that is 78.
    return MyMenu::MCaption(caption.size() == 1 ? caption : caption.mid(caption.size() - 2, 1));
}

} // namespace

// A row's widgets; the rows are owned by m_rows, and the widgets by their parent widgets.
struct MyMenu::Row
{
    PictureBox *frame;
    QLabel *frameStrip;
    PictureBox *face;
    QLabel *strip;
    CaptionLabel *caption;
    PictureBox *checkMark;
};

MyMenu::MyMenu(QWidget *parent)
    : QWidget(parent)
    , m_panel(new PictureBox(this))
    , m_strip(SkinPicture::load(QStringLiteral(":/menus/images/strip.png")))
    , m_check(SkinPicture::load(QStringLiteral(":/menus/images/check.png")))
    , m_autoHide(new AutoHide(this))
{
    setFocusPolicy(Qt::ClickFocus);
    m_panel->setObjectName(QStringLiteral("Picture2"));
    m_panel->setBackgroundColor(MenuColors::Background);

    place(createStrip(m_strip, m_panel, QStringLiteral("Image1")), 30, Margin, StripWidth, 360);
    // Four border lines, laid out by layOutBorder as left, top, right and bottom.
    for (int i = 0; i < 4; ++i) {
        auto *line = new PictureBox(m_panel);
        line->setObjectName(QStringLiteral("Line%1").arg(i + 1));
        line->setBackgroundColor(MenuColors::Border);
        m_lines[i] = line;
    }
    // Row 0 exists from the start; showEvent gives it focus, so a menu is never empty.
    createRow();
    row(0).caption->setText(QStringLiteral("菜单(&M)"));
    setHeightForRows();
    // Named by its host, after the menu-bar caption it hangs from.
    AccessibleElement::describe(
        this, {.role = QAccessible::PopupMenu, .content = AccessibleElement::Content::Elements});

    connect(m_autoHide, &AutoHide::pointerOutside, this, &MyMenu::Hide);
}

MyMenu::~MyMenu()
{
    HoverTracker::stopTrackingWithin(this);
    AccessibleElement::forgetWithin(this);
}

qint16 MyMenu::itemCount() const
{
    return static_cast<qint16>(m_rows.size());
}

void MyMenu::setPointerSource(std::function<QPoint()> source)
{
    m_autoHide->setPointerSource(std::move(source));
}

quint8 MyMenu::MCaption(const QString &Word)
{
    if (Word.size() != 1)
        return 0;
    const char16_t letter = QChar::toUpper(Word.at(0).unicode());
    // Only a single Latin letter counts, upper-cased: "n" gives 78, "1" and "ab" give 0; the code
    // matches Qt's Key_A to Key_Z values.
    return letter >= u'A' && letter <= u'Z' ? static_cast<quint8>(letter) : 0;
}

void MyMenu::AddMenu(qint16 MIndex, const QString &MenuCaption)
{
    // Rows are added one after the other; a row already present just takes the new
    // caption, and an index that would leave a gap is refused.
    if (MIndex < 0 || MIndex > itemCount() || (MIndex == itemCount() && MIndex >= MaxRows))
        return;
    if (MIndex == itemCount())
        createRow();
    row(MIndex).caption->setText(MenuCaption);
    setHeightForRows();
    AccessibleElement::tellNameChanged(row(MIndex).face);
}

void MyMenu::createRow()
{
    // The new row's index is the current count, which also ends every child widget's name.
    const auto index = static_cast<qint16>(m_rows.size());
    const QString number = QString::number(index);
    auto row = std::make_unique<Row>();

    row->frame = new PictureBox(m_panel);
    row->frame->setObjectName(QStringLiteral("MMenu") + number);
    // Row i's frame starts 30 + 330 × i twips down, 30 twips wider than its face.
    place(row->frame, 30, 30 + RowPitch * index, RowWidth + 30, RowPitch);
    row->frameStrip = createStrip(m_strip, row->frame, QStringLiteral("M2") + number);
    place(row->frameStrip, 0, 0, StripWidth, RowPitch);

    row->face = new PictureBox(row->frame);
    row->face->setObjectName(QStringLiteral("MMu") + number);
    row->face->setFocusPolicy(Qt::ClickFocus);
    // The face sits 15 twips inside its frame, leaving a 15-twip outline on every side.
    place(row->face, 15, 15, RowWidth, 300);
    row->strip = createStrip(m_strip, row->face, QStringLiteral("MBg") + number);
    // At -15 twips the face's strip lines up with the frame's strip at the frame's left edge.
    place(row->strip, -15, 0, StripWidth, 300);

    row->checkMark = new PictureBox(row->face);
    row->checkMark->setObjectName(QStringLiteral("MIcon") + number);
    row->checkMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    place(row->checkMark, RowWidth - CheckSize, 0, CheckSize, CheckSize);
    row->checkMark->hide();

    row->caption = new CaptionLabel(row->face);
    row->caption->setObjectName(QStringLiteral("Mstr") + number);
    row->caption->move(Twips::toPixels(420, 60));

    // The row follows the pointer with colours and reports presses of any button at
    // once; its caption, strip and check mark let the pointer through to it.
    auto *tracker = new HoverTracker(row->face, HoverTracker::Mode::Highlight);
    // Each lambda captures its own row's index, so reports name the row they came from.
    connect(tracker, &HoverTracker::lookWanted, this, [this, index](HoverTracker::Look look) {
        setRowLit(index, look != HoverTracker::Look::Normal);
    });
    connect(tracker, &HoverTracker::movedInside, this, [this, index] { Q_EMIT MouseOn(index); });
    connect(tracker, &HoverTracker::movedOutside, this, [this, index] { Q_EMIT Mouseout(index); });
    connect(tracker, &HoverTracker::pressed, this,
            [this, index](Qt::MouseButton button, QPointF at, Qt::KeyboardModifiers modifiers) {
                Q_EMIT MouseDown(index, button, modifiers, Twips::fromPixels(at.x()),
                                 Twips::fromPixels(at.y()));
            });

    // A row reads as its caption; in a menu that marks a row, each row tells whether it
    // is the marked one.
    AccessibleElement::describe(
        row->face,
        {.role = QAccessible::MenuItem,
         .name = [caption =
                      row->caption] { return AccessibleElement::spokenCaption(caption->text()); },
         .states =
             [this, index](QAccessible::State &state) {
                 // No row can be marked until some row is, and then every row reads as markable.
                 state.checkable = m_checked >= 0;
                 state.checked = index == m_checked;
             }});

    // Widgets created after their parent is visible stay hidden until shown explicitly.
    row->frame->show();
    row->face->show();
    row->caption->show();
    m_rows.push_back(std::move(row));
    setRowLit(index, false);
}

void MyMenu::setRowLit(qint16 index, bool lit)
{
    const Row &r = row(index);
    r.frame->setBackgroundColor(lit ? MenuColors::HoverOutline : MenuColors::Background);
    r.face->setBackgroundColor(lit ? MenuColors::HoverFill : MenuColors::Background);
    r.caption->setBackgroundColor(lit ? MenuColors::HoverFill : MenuColors::Background);
    // The strips are hidden while lit, so the hover fill runs across the whole row.
    setShown(r.strip, !lit);
    setShown(r.frameStrip, !lit);
}

void MyMenu::setHeightForRows()
{
    // The panel is resized and its border laid out only when the size changes; that layout always
    // uses TopBorderGap.
    const double height = Margin + RowPitch * itemCount();
    const QSize size = Twips::toPixels(QSizeF(Width, height));
    if (m_panel->size() != size) {
        m_panel->resize(size);
        layOutBorder(TopBorderGap);
    }
    resize(size);
}

void MyMenu::SetChilMenu(bool isChild)
{
    layOutBorder(isChild ? 0 : TopBorderGap);
}

// Each line is one pixel thick; the top line starts `topStart` twips from the left.
void MyMenu::layOutBorder(double topStart)
{
    const QSizeF panel = Twips::fromPixels(m_panel->size());
    place(m_lines[0], 0, 0, LineWidth, panel.height());
    place(m_lines[1], topStart, 0, panel.width() - topStart, LineWidth);
    place(m_lines[2], panel.width() - LineWidth, 0, LineWidth, panel.height());
    place(m_lines[3], 0, panel.height() - LineWidth, panel.width(), LineWidth);
}

void MyMenu::checkItem(qint16 Index)
{
    // Out-of-range indexes are ignored and the current mark stays.
    if (Index < 0 || Index >= itemCount())
        return;
    const qint16 previous = m_checked;
    // The old mark is cleared before the new one is drawn, so at most one row shows a mark;
    // marking the same row again just redraws it.
    if (previous >= 0) {
        row(previous).checkMark->setPicture(QPixmap());
        row(previous).checkMark->hide();
    }
    row(Index).checkMark->setPicture(m_check);
    row(Index).checkMark->show();
    m_checked = Index;
    tellCheckChanged(previous);
}

void MyMenu::tellCheckChanged(qint16 previous)
{
    QAccessible::State check;
    check.checked = true;
    if (previous < 0) {
        // The first mark makes every row one that can be marked.
        check.checkable = true;
        for (qint16 i = 0; i < itemCount(); ++i)
            AccessibleElement::tellStateChanged(row(i).face, check);
        return;
    }
    // Marking the already marked row changes nothing that accessibility needs to hear.
    if (previous == m_checked)
        return;
    // Both the row that lost the mark and the row that gained it report a changed check state.
    AccessibleElement::tellStateChanged(row(previous).face, check);
    AccessibleElement::tellStateChanged(row(m_checked).face, check);
}

void MyMenu::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A pop-up is drawn over the controls beside it.
    raise();
    if (m_checked >= 0) {
        PictureBox *mark = row(m_checked).checkMark;
        mark->setPicture(m_check);
        // The mark is placed against the face's current width, at its right end.
        mark->move(row(m_checked).face->width() - Twips::toPixels(CheckSize), 0);
        mark->show();
    }
    row(0).face->setFocus();
    // Each opening starts with every row unlit, whatever was lit when the menu last closed.
    for (qint16 i = 0; i < itemCount(); ++i)
        setRowLit(i, false);
}

void MyMenu::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Keys other than A to Z go to QWidget's default handling.
    if (key < Qt::Key_A || key > Qt::Key_Z) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Every row whose letter matches answers, in row order.
    for (qint16 i = 0; i < itemCount(); ++i) {
        // A match is reported as a left press at 0, 0 with the key's modifiers, so a letter shared
        // by several rows fires each of them.
        if (acceleratorOf(row(i).caption->text()) == key)
            Q_EMIT MouseDown(i, Qt::LeftButton, event->modifiers(), 0, 0);
    }
}
