// Paints the skin's pictures from code, each at its own size and at twice that size,
// so that a high-density screen shows the same drawing sharp. Each picture is drawn on a
// canvas measured in the picture's own pixels; the canvas is scaled for the double size.
//
//     skinpainter SOURCE_DIR
//
// writes SOURCE_DIR/<folder>/<name>.png and <name>@2x.png for every picture below.
#include "appicons.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

struct Picture
{
    QString path;
    QSize size;
    // Paints the picture on a canvas of its own size in pixels.
    std::function<void(QPainter &, QSize)> paint;
};

// A fill from `top` at the row starting at `from` to `bottom` at the row ending at `to`,
// each colour exact at its row's middle.
QLinearGradient rows(double from, double to, const QColor &top, const QColor &bottom)
{
    QLinearGradient fill(0, from + 0.5, 0, to - 0.5);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    return fill;
}

// The push button's face: a dark outline with softened corners, an optional inner ring
// (focus or default) and a gently shaded body.
struct ButtonLook
{
    QColor outline;
    QColor corner;
    QColor ring; // invalid: no ring
    QColor top;
    QColor bottom;
};

void paintButton(QPainter &painter, QSize size, const ButtonLook &look)
{
    const int w = size.width();
    const int h = size.height();
    painter.fillRect(QRect(0, 0, w, h), look.outline);
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        painter.fillRect(QRect(corner, QSize(1, 1)), look.corner);
    QRect body(1, 1, w - 2, h - 2);
    if (look.ring.isValid()) {
        painter.fillRect(body, look.ring);
        body.adjust(1, 1, -1, -1);
    }
    painter.fillRect(body, rows(body.top(), body.bottom() + 1, look.top, look.bottom));
}

// The tab's face: a rounded top edge and sides in `edge`, open at the bottom where the
// tab meets its page, shaded from `top` to `bottom`.
struct TabLook
{
    QColor edge;
    QColor top;
    QColor bottom;
};

void paintTab(QPainter &painter, QSize size, const TabLook &look)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath face;
    face.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() + 5), 5, 5);
    painter.setPen(QPen(look.edge, 1));
    painter.setBrush(rows(1, size.height(), look.top, look.bottom));
    painter.drawPath(face);
}

// The tab's close cross: bare on the face, or white on a red rounded square under the
// pointer and when pressed.
struct CloseLook
{
    QColor cross;
    QColor plate; // invalid: none
};

void paintClose(QPainter &painter, QSize size, const CloseLook &look)
{
    painter.setRenderHint(QPainter::Antialiasing);
    if (look.plate.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(look.plate);
        painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 2.5, 2.5);
    }
    painter.setPen(QPen(look.cross, 1.6, Qt::SolidLine, Qt::FlatCap));
    const double left = 4;
    const double right = size.width() - 4;
    const double top = 3.8;
    const double bottom = size.height() - 3.8;
    painter.drawLine(QPointF(left, top), QPointF(right, bottom));
    painter.drawLine(QPointF(right, top), QPointF(left, bottom));
}

// The menu row's check mark: a dark tick.
void paintCheck(QPainter &painter, QSize)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x21, 0x21, 0x21), 2.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    const QPointF tick[] = {{4.5, 10.6}, {8.2, 14.0}, {15.2, 5.0}};
    painter.drawPolyline(tick, 3);
}

// The status bar's background, one pixel wide and stretched: a dividing line, a white
// highlight, then a pale blue shade.
void paintStatusBar(QPainter &painter, QSize size)
{
    painter.fillRect(QRect(0, 0, size.width(), 1), QColor(0xa0, 0xaf, 0xc8));
    painter.fillRect(QRect(0, 1, size.width(), 1), Qt::white);
    painter.fillRect(QRect(0, 2, size.width(), size.height() - 2),
                     rows(2, size.height(), QColor(0xf3, 0xf6, 0xfc), QColor(0xd7, 0xe1, 0xf0)));
}

// The splitter between the status bar's panes: a shaded line with a white highlight,
// clear of the bar's top and bottom rows.
void paintSplitter(QPainter &painter, QSize size)
{
    const int h = size.height() - 2;
    painter.fillRect(QRect(0, 1, 1, h), QColor(0x96, 0xa3, 0xb8));
    painter.fillRect(QRect(1, 1, 1, h), Qt::white);
}

// The small arrow that says a main-menu button opens a further panel.
void paintArrow(QPainter &painter, QSize size, const QColor &color)
{
    const QPointF arrow[] = {
        {0, 0}, {double(size.width()), size.height() / 2.0}, {0, double(size.height())}};
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(arrow, 3);
}

// The pop-up menu's left column behind the check marks: a shade from left to right.
void paintMenuStrip(QPainter &painter, QSize size)
{
    QLinearGradient fill(0.5, 0, size.width() - 0.5, 0);
    fill.setColorAt(0, QColor(0xfc, 0xfc, 0xf7));
    fill.setColorAt(1, QColor(0xde, 0xe3, 0xeb));
    painter.fillRect(QRect(QPoint(0, 0), size), fill);
}

// The main menu's frame is cut into pieces: the title band along the top, the sides
// and the foot, each with the navy outline where it meets the outside.
const QColor MenuOutline(0x28, 0x3c, 0x6e);

struct FramePiece
{
    bool outlineLeft;
    bool outlineRight;
};

void outlineSides(QPainter &painter, QSize size, FramePiece piece)
{
    if (piece.outlineLeft)
        painter.fillRect(QRect(0, 0, 1, size.height()), MenuOutline);
    if (piece.outlineRight)
        painter.fillRect(QRect(size.width() - 1, 0, 1, size.height()), MenuOutline);
}

void paintMenuTop(QPainter &painter, QSize size, FramePiece piece)
{
    const int w = size.width();
    painter.fillRect(QRect(0, 0, w, 1), MenuOutline);
    painter.fillRect(QRect(0, 1, w, 1), QColor(0xa0, 0xb4, 0xdc));
    painter.fillRect(QRect(0, 2, w, size.height() - 2),
                     rows(2, size.height(), QColor(0x71, 0x88, 0xb9), QColor(0x47, 0x61, 0x9d)));
    outlineSides(painter, size, piece);
}

void paintMenuFoot(QPainter &painter, QSize size, FramePiece piece)
{
    const int w = size.width();
    const int h = size.height();
    painter.fillRect(QRect(0, 0, w, 1), QColor(0x96, 0xa0, 0xba));
    painter.fillRect(QRect(0, 1, w, h - 2),
                     rows(1, h - 1, QColor(0xd4, 0xda, 0xe9), QColor(0xb2, 0xbc, 0xd3)));
    painter.fillRect(QRect(0, h - 1, w, 1), MenuOutline);
    outlineSides(painter, size, piece);
}

// A side of the main menu, one pixel high and stretched: the outline, then a shade
// towards the inside.
void paintMenuSide(QPainter &painter, QSize size, bool right)
{
    const int w = size.width();
    QLinearGradient fill(1.5, 0, w - 0.5, 0);
    fill.setColorAt(0, QColor(0x64, 0x7a, 0xac));
    fill.setColorAt(1, QColor(0xb4, 0xbe, 0xd5));
    if (right) {
        painter.translate(w, 0);
        painter.scale(-1, 1);
    }
    painter.fillRect(QRect(0, 0, 1, size.height()), MenuOutline);
    painter.fillRect(QRect(1, 0, w - 1, size.height()), fill);
}

// The address bar's buttons: a glyph on white at rest; on a pale blue plate with a
// rounded blue edge under the pointer; on a deeper plate, the glyph nudged down and to
// the right, while pressed.
enum class BarState
{
    Rest,
    Pointer,
    Pressed
};

struct BarColours
{
    QColor rest;
    QColor pointer;
    QColor pressed;

    QColor of(BarState state) const
    {
        return state == BarState::Rest ? rest : state == BarState::Pointer ? pointer : pressed;
    }
};

const BarColours GlyphColours{QColor(0x46, 0x54, 0x68), QColor(0x1e, 0x5a, 0xaa),
                              QColor(0x0f, 0x32, 0x6e)};

using Glyph = std::function<void(QPainter &, const QColor &)>;

void paintBarButton(QPainter &painter, QSize size, BarState state, const BarColours &glyphColours,
                    const Glyph &glyph)
{
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    if (state != BarState::Rest) {
        const bool pressed = state == BarState::Pressed;
        painter.setPen(QPen(pressed ? QColor(0x31, 0x64, 0xaa) : QColor(0x6e, 0x9e, 0xd5), 1));
        painter.setBrush(pressed ? QColor(0xaa, 0xc7, 0xf0) : QColor(0xdd, 0xea, 0xfc));
        painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 2.5, 2.5);
        if (pressed)
            painter.translate(1, 1);
    }
    glyph(painter, glyphColours.of(state));
}

// Back: an arrow pointing left. Forward is its mirror image.
void paintBack(QPainter &painter, const QColor &colour)
{
    const QPointF arrow[] = {{4, 11},    {11.5, 3.8},  {11.5, 7.5}, {18, 7.5},
                             {18, 14.5}, {11.5, 14.5}, {11.5, 18.2}};
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(arrow, 7);
}

void paintForward(QPainter &painter, const QColor &colour)
{
    painter.translate(22, 0);
    painter.scale(-1, 1);
    paintBack(painter, colour);
}

// Stop: a cross.
void paintStop(QPainter &painter, const QColor &colour)
{
    painter.setPen(QPen(colour, 2.6, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(5.5, 5.5), QPointF(16.5, 16.5));
    painter.drawLine(QPointF(16.5, 5.5), QPointF(5.5, 16.5));
}

// Search: a magnifying glass.
void paintSearch(QPainter &painter, const QColor &colour)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, 1.7));
    painter.drawEllipse(QPointF(8.5, 9), 4.6, 4.6);
    painter.setPen(QPen(colour, 2.6, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(11.8, 12.3), QPointF(18, 18.5));
}

// Home: a house with a door.
void paintHome(QPainter &painter, const QColor &colour)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    const QPointF roof[] = {{3, 10}, {11, 3.8}, {19, 10}};
    painter.drawPolyline(roof, 3);
    painter.drawLine(QPointF(2.5, 10.8), QPointF(19.5, 10.8));
    painter.drawRect(QRectF(5.8, 11.5, 10.4, 6.8));
    painter.fillRect(QRectF(9, 13, 4, 5.5), colour);
}

// Refresh: a circling arrow.
void paintRefresh(QPainter &painter, const QColor &colour)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawArc(QRectF(5, 4.5, 12, 12.5), 60 * 16, 270 * 16);
    const QPointF head[] = {{12.5, 3}, {19, 5.5}, {15, 10}};
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(head, 3);
}

// The list button: an arrow pointing down, centred on the button.
void paintDropArrow(QPainter &painter, const QColor &colour)
{
    const QPointF arrow[] = {{1, 8}, {12, 8}, {6.5, 15}};
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(arrow, 3);
}

// Menu: three bars.
void paintMenuBars(QPainter &painter, const QColor &colour)
{
    for (const double top : {5.0, 10.0, 15.0})
        painter.fillRect(QRectF(4.5, top, 13, 2), colour);
}

// The address bar's page sign: a white page with a turned-down corner and three blue
// lines of text.
void paintPageSign(QPainter &painter, QSize)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF page[] = {{2.5, 0.5}, {10.5, 0.5}, {13.5, 3.5}, {13.5, 15.5}, {2.5, 15.5}};
    painter.setPen(QPen(QColor(0x5a, 0x6e, 0x8c), 1));
    painter.setBrush(Qt::white);
    painter.drawPolygon(page, 5);
    for (const int line : {5, 8, 11})
        painter.fillRect(QRect(4, line, 8, 1), QColor(0x3c, 0x82, 0xd2));
}

// The main menu's lit panel behind a button under the pointer: an amber edge, a cream
// highlight inside it, and a warm shade.
void paintLitPanel(QPainter &painter, QSize size)
{
    const QRect all(QPoint(0, 0), size);
    painter.fillRect(all, QColor(0xd2, 0xa0, 0x3c));
    painter.fillRect(all.adjusted(1, 1, -1, -1), QColor(0xff, 0xfa, 0xe8));
    painter.fillRect(
        all.adjusted(2, 2, -2, -2),
        rows(2, size.height() - 2, QColor(0xfc, 0xeb, 0xbb), QColor(0xf6, 0xcd, 0x7b)));
}

// A blue globe lit from `light`, with pale lines of longitude and latitude: a web page
// that has no icon of its own, and the status bar's sign.
void paintWebGlobe(QPainter &painter, QSize size, QPointF light)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const double radius = size.width() / 2.0 - 1;
    QRadialGradient shade(centre, radius + 2, light);
    shade.setColorAt(0, QColor(0x9a, 0xc1, 0xf1));
    shade.setColorAt(0.55, QColor(0x4a, 0x84, 0xd6));
    shade.setColorAt(1, QColor(0x2e, 0x5c, 0xae));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xb9, 0xd5, 0xf6, 150), 1));
    painter.drawEllipse(centre, radius * 0.45, radius);
    painter.drawLine(centre - QPointF(0, radius), centre + QPointF(0, radius));
    for (const double latitude : {-0.45, 0.0, 0.45}) {
        const double y = centre.y() + latitude * radius;
        const double half = radius * std::sqrt(1 - latitude * latitude);
        painter.drawLine(QPointF(centre.x() - half, y), QPointF(centre.x() + half, y));
    }
    painter.setPen(QPen(QColor(0x3c, 0x68, 0xac), 1));
    painter.drawEllipse(centre, radius, radius);
}

// The program's logo in its dialogs and on its window: the desktop icon's drawing.
void paintLogo(QPainter &painter, QSize size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width(), size.height());
    AppIcons::paintQuillet(painter);
}

// The page-type pictures of the main menu's panels, in two inks: navy on pale blue at
// rest, brown on cream under the pointer.
struct MenuInk
{
    QColor outline;
    QColor paper;
    QColor accent;
};

const MenuInk RestInk{QColor(0x3c, 0x50, 0x82), QColor(0xe8, 0xee, 0xfa), QColor(0x5a, 0x82, 0xc8)};
const MenuInk PointerInk{QColor(0x96, 0x46, 0x00), QColor(0xff, 0xf6, 0xdc),
                         QColor(0xeb, 0x82, 0x14)};

// A sheet of paper inside `bounds` (whole pixels) with its top right corner turned down.
void paintSheet(QPainter &painter, const QRect &bounds, const MenuInk &ink)
{
    const QRectF r = QRectF(bounds).adjusted(0.5, 0.5, -0.5, -0.5);
    const double fold = 5;
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    painter.setPen(QPen(ink.outline, 1));
    painter.setBrush(ink.paper);
    painter.drawPath(sheet);
    const QPointF corner[] = {{r.right() - fold, r.top()},
                              {r.right() - fold, r.top() + fold},
                              {r.right(), r.top() + fold}};
    painter.drawPolyline(corner, 3);
}

// Lines of text across a sheet, from `left` to `right`, at the rows given.
void paintText(QPainter &painter, int left, int right, std::initializer_list<int> lines,
               const MenuInk &ink)
{
    for (const int line : lines)
        painter.fillRect(QRect(left, line, right - left, 1), ink.accent);
}

// A round badge with a white plus: something new.
void paintPlusBadge(QPainter &painter, QPointF centre, const MenuInk &ink)
{
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(ink.accent);
    painter.drawEllipse(centre, 5, 5);
    painter.fillRect(QRectF(centre.x() - 3.5, centre.y() - 1, 7, 2), Qt::white);
    painter.fillRect(QRectF(centre.x() - 1, centre.y() - 3.5, 2, 7), Qt::white);
}

// A magnifying glass over the sheet: looking at the page.
void paintLens(QPainter &painter, QPointF centre, const MenuInk &ink)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink.outline, 2));
    painter.drawEllipse(centre, 4.5, 4.5);
    painter.setPen(QPen(ink.outline, 2.6, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(centre + QPointF(3.3, 3.3), centre + QPointF(8.5, 8.5));
}

// A globe: the web page itself.
void paintGlobe(QPainter &painter, QPointF centre, const MenuInk &ink)
{
    painter.setPen(QPen(ink.outline, 1));
    painter.setBrush(ink.accent.lighter(150));
    painter.drawEllipse(centre, 6, 6);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink.accent, 1));
    painter.drawEllipse(centre, 2.5, 6);
    painter.drawLine(centre - QPointF(6, 0), centre + QPointF(6, 0));
    painter.drawLine(centre - QPointF(0, 6), centre + QPointF(0, 6));
}

// A printer: a sheet going in at the top, the body, a sheet coming out at the bottom.
void paintPrinter(QPainter &painter, const MenuInk &ink)
{
    painter.setPen(QPen(ink.outline, 1));
    painter.setBrush(ink.paper);
    painter.drawRect(QRectF(6.5, 2.5, 15, 8));
    painter.setBrush(ink.accent);
    painter.drawRoundedRect(QRectF(1.5, 10.5, 25, 10), 2, 2);
    painter.setBrush(ink.paper);
    painter.drawRect(QRectF(6.5, 16.5, 15, 10));
}

// A floppy disk: the body, its label and its shutter.
void paintDisk(QPainter &painter, const MenuInk &ink)
{
    painter.setPen(QPen(ink.outline, 1));
    painter.setBrush(ink.accent);
    painter.drawRoundedRect(QRectF(1.5, 1.5, 24, 24), 2, 2);
    painter.setBrush(ink.paper);
    painter.drawRect(QRectF(6.5, 1.5, 14, 9.5));
    painter.setBrush(ink.outline);
    painter.drawRect(QRectF(6.5, 16.5, 13, 8.5));
}

// An open folder: the back with its tab, and the front leaning forward.
void paintFolder(QPainter &painter, const MenuInk &ink)
{
    painter.setPen(QPen(ink.outline, 1));
    painter.setBrush(ink.accent.lighter(160));
    const QPointF back[] = {{1.5, 21.5}, {1.5, 4.5},  {9.5, 4.5},
                            {11.5, 6.5}, {27.5, 6.5}, {27.5, 21.5}};
    painter.drawPolygon(back, 6);
    painter.setBrush(ink.paper);
    const QPointF front[] = {{5.5, 10.5}, {27.5, 10.5}, {24.5, 21.5}, {1.5, 21.5}};
    painter.drawPolygon(front, 4);
}

using InkedPainter = std::function<void(QPainter &, const MenuInk &)>;

const std::pair<const char *, std::pair<QSize, InkedPainter>> SheetPictures[] = {
    {"Blank",
     {QSize(23, 30),
      [](QPainter &p, const MenuInk &ink) {
          paintSheet(p, QRect(1, 1, 20, 27), ink);
      }}},
    {"New",
     {QSize(22, 29),
      [](QPainter &p, const MenuInk &ink) {
          paintSheet(p, QRect(1, 1, 18, 25), ink);
          paintText(p, 3, 15, {9, 12, 15, 18, 21}, ink);
          paintPlusBadge(p, QPointF(15.5, 22.5), ink);
      }}},
    {"Preview",
     {QSize(29, 30),
      [](QPainter &p, const MenuInk &ink) {
          paintSheet(p, QRect(1, 1, 20, 27), ink);
          paintText(p, 4, 16, {8, 11, 14}, ink);
          paintLens(p, QPointF(17, 19), ink);
      }}},
    {"Address",
     {QSize(25, 30),
      [](QPainter &p, const MenuInk &ink) {
          paintSheet(p, QRect(1, 1, 20, 27), ink);
          paintText(p, 4, 14, {6}, ink);
          paintLens(p, QPointF(12.5, 16.5), ink);
      }}},
    {"Current",
     {QSize(23, 30),
      [](QPainter &p, const MenuInk &ink) {
          paintSheet(p, QRect(1, 1, 20, 27), ink);
          paintGlobe(p, QPointF(11, 15.5), ink);
      }}},
    {"Print", {QSize(28, 29), paintPrinter}},
    {"PrintNow",
     {QSize(28, 29),
      [](QPainter &p, const MenuInk &ink) {
          paintPrinter(p, ink);
          paintPlusBadge(p, QPointF(21.5, 6.5), ink);
      }}},
    {"Save", {QSize(27, 27), paintDisk}},
    {"Open", {QSize(29, 23), paintFolder}},
    {"Tab",
     {QSize(24, 31),
      [](QPainter &p, const MenuInk &ink) {
          paintSheet(p, QRect(5, 1, 17, 25), ink);
          paintSheet(p, QRect(1, 4, 17, 25), ink);
          paintPlusBadge(p, QPointF(17.5, 24.5), ink);
      }}},
};

std::vector<Picture> pictures()
{
    std::vector<Picture> all = {
        {"menus/images/check", QSize(20, 20), paintCheck},
        {"skin/images/StatBg", QSize(1, 24), paintStatusBar},
        {"skin/images/SplitBg", QSize(2, 20), paintSplitter},
        {"addressbar/images/Image1", QSize(16, 16), paintPageSign},
        {"menus/images/MBg", QSize(127, 44), paintLitPanel},
        {"dialogs/images/Image1", QSize(44, 44), paintLogo},
        {"mainwindow/images/quillet", QSize(24, 24), paintLogo},
        {"tabbrowser/images/Icon1", QSize(16, 16),
         [](QPainter &p, QSize size) {
             paintWebGlobe(p, size, QPointF(6, 5));
         }},
        {"skin/images/SIcon", QSize(16, 16),
         [](QPainter &p, QSize size) {
             paintWebGlobe(p, size, QPointF(7, 7));
         }},
        {"menus/images/T1", QSize(321, 65), paintLitPanel},
        {"menus/images/strip", QSize(21, 1), paintMenuStrip},
        {"menus/images/G1", QSize(4, 7),
         [](QPainter &p, QSize size) {
             paintArrow(p, size, QColor(0x5a, 0x64, 0x82));
         }},
        {"menus/images/G2", QSize(4, 7),
         [](QPainter &p, QSize size) {
             paintArrow(p, size, QColor(0xbe, 0x5a, 0x00));
         }},
        {"menus/images/MLeft", QSize(6, 1),
         [](QPainter &p, QSize size) {
             paintMenuSide(p, size, false);
         }},
        {"menus/images/MRight", QSize(6, 1),
         [](QPainter &p, QSize size) {
             paintMenuSide(p, size, true);
         }},
    };
    // The title band's and the foot's pieces: left corner, stretched middle, right corner.
    struct Piece
    {
        const char *top;
        const char *foot;
        int width;
        FramePiece outline;
    };
    const Piece pieces[] = {
        {"menus/images/TLeft", "menus/images/LDown", 6, {true, false}},
        {"menus/images/Tmain", "menus/images/MDown", 1, {false, false}},
        {"menus/images/TRight", "menus/images/RDown", 6, {false, true}},
    };
    for (const Piece &piece : pieces) {
        const FramePiece outline = piece.outline;
        all.push_back({piece.top, QSize(piece.width, 18), [outline](QPainter &p, QSize size) {
                           paintMenuTop(p, size, outline);
                       }});
        all.push_back({piece.foot, QSize(piece.width, 29), [outline](QPainter &p, QSize size) {
                           paintMenuFoot(p, size, outline);
                       }});
    }

    const QColor grey(0x70, 0x70, 0x70);
    const QColor greyCorner(0xc5, 0xc5, 0xc5);
    const QColor blue(0x31, 0x6a, 0xc5);
    const QColor blueCorner(0xac, 0xc3, 0xe7);
    const QColor amber(0xf8, 0xb3, 0x30);
    const QColor paperTop(0xf9, 0xf9, 0xf6);
    const QColor paperBottom(0xe4, 0xe2, 0xdb);
    const QColor litTop(0xfd, 0xfd, 0xfe);
    const QColor litBottom(0xed, 0xf1, 0xfa);
    // Normal, focused, under the pointer, focused under the pointer, pressed.
    const std::pair<const char *, ButtonLook> buttons[] = {
        {"skin/images/bt0",
         {grey, greyCorner, {}, QColor(0xfa, 0xfa, 0xf8), QColor(0xe3, 0xe1, 0xd9)}},
        {"skin/images/bt1", {blue, blueCorner, QColor(0x96, 0xb4, 0xe6), paperTop, paperBottom}},
        {"skin/images/bt2", {grey, greyCorner, amber, litTop, litBottom}},
        {"skin/images/bt3", {blue, blueCorner, amber, litTop, litBottom}},
        {"skin/images/bt4",
         {QColor(0x3c, 0x3c, 0x3c), QColor(0xb1, 0xb1, 0xb1), QColor(0xaa, 0xa8, 0xa0),
          QColor(0xd0, 0xce, 0xc7), QColor(0xeb, 0xe9, 0xe2)}},
    };
    for (const auto &[path, look] : buttons)
        all.push_back({path, QSize(73, 23), [look](QPainter &p, QSize size) {
                           paintButton(p, size, look);
                       }});

    // Selected, not selected, under the pointer.
    const std::pair<const char *, TabLook> tabs[] = {
        {"tabbrowser/images/T0",
         {QColor(0x88, 0xa7, 0xd3), QColor(0xfe, 0xfe, 0xff), QColor(0xe8, 0xf1, 0xfd)}},
        {"tabbrowser/images/T1",
         {QColor(0x96, 0xac, 0xcd), QColor(0xe1, 0xea, 0xf7), QColor(0xc8, 0xd8, 0xee)}},
        {"tabbrowser/images/T2",
         {QColor(0x6e, 0x96, 0xd2), QColor(0xf2, 0xf8, 0xff), QColor(0xd7, 0xe6, 0xfc)}},
    };
    for (const auto &[path, look] : tabs)
        all.push_back({path, QSize(180, 28), [look](QPainter &p, QSize size) {
                           paintTab(p, size, look);
                       }});

    // The cross and its plate: at rest, under the pointer, pressed.
    const std::pair<const char *, CloseLook> closes[] = {
        {"tabbrowser/images/tc0", {QColor(0x6f, 0x78, 0x87), {}}},
        {"tabbrowser/images/tc1", {Qt::white, QColor(0xe8, 0x60, 0x50)}},
        {"tabbrowser/images/tc2", {QColor(0xff, 0xdb, 0xd7), QColor(0xa0, 0x28, 0x1e)}},
    };
    for (const auto &[path, look] : closes)
        all.push_back({path, QSize(15, 14), [look](QPainter &p, QSize size) {
                           paintClose(p, size, look);
                       }});

    struct BarButton
    {
        const char *name;
        int width;
        BarColours colours;
        Glyph glyph;
    };
    const BarButton barButtons[] = {
        {"B", 22, GlyphColours, paintBack},
        {"F", 22, GlyphColours, paintForward},
        {"H", 22, GlyphColours, paintHome},
        {"Rs", 22, GlyphColours, paintRefresh},
        {"St", 22, GlyphColours, paintStop},
        {"Sr", 22, GlyphColours, paintSearch},
        {"S", 13, GlyphColours, paintDropArrow},
        {"M",
         22,
         {QColor(0x6b, 0x76, 0x86), QColor(0x44, 0x77, 0xba), QColor(0x2e, 0x50, 0x88)},
         paintMenuBars},
    };
    for (const auto &[name, picture] : SheetPictures) {
        const auto &[size, paint] = picture;
        for (const auto &[number, ink] : {std::pair(1, RestInk), std::pair(2, PointerInk)})
            all.push_back({QStringLiteral("menus/images/%1%2").arg(QLatin1String(name)).arg(number),
                           size, [paint, ink](QPainter &p, QSize) {
                               p.setRenderHint(QPainter::Antialiasing);
                               paint(p, ink);
                           }});
    }

    // The drop list's button has the list button's arrow, centred on a smaller face.
    const auto paintListArrow = [](QPainter &p, const QColor &colour) {
        p.translate(3, -2);
        paintDropArrow(p, colour);
    };
    for (const BarState state : {BarState::Rest, BarState::Pointer, BarState::Pressed})
        all.push_back({QStringLiteral("skin/images/T%1").arg(1 + static_cast<int>(state)),
                       QSize(19, 18), [state, paintListArrow](QPainter &p, QSize size) {
                           paintBarButton(p, size, state, GlyphColours, paintListArrow);
                       }});
    for (const BarButton &button : barButtons) {
        for (const BarState state : {BarState::Rest, BarState::Pointer, BarState::Pressed}) {
            const int number = 1 + static_cast<int>(state);
            all.push_back({QStringLiteral("addressbar/images/%1%2")
                               .arg(QLatin1String(button.name))
                               .arg(number),
                           QSize(button.width, 22), [state, button](QPainter &p, QSize size) {
                               paintBarButton(p, size, state, button.colours, button.glyph);
                           }});
        }
    }
    return all;
}

QImage render(const Picture &picture, int scale)
{
    QImage image(picture.size * scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(scale, scale);
    picture.paint(painter, picture.size);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: skinpainter SOURCE_DIR\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    int failures = 0;
    for (const Picture &picture : pictures()) {
        const QString base = root.filePath(picture.path);
        QDir().mkpath(QFileInfo(base).path());
        for (const int scale : {1, 2}) {
            const QString file =
                base + (scale == 1 ? QStringLiteral(".png") : QStringLiteral("@2x.png"));
            if (!render(picture, scale).save(file)) {
                std::fprintf(stderr, "skinpainter: cannot write %s\n", qPrintable(file));
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
