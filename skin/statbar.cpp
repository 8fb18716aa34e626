/*
 * The status bar's painting and layout. A background and an icon are painted, and child widgets
 * carry the text, the separator, the progress frame with its fill, and the percentage. The
 * geometry is kept in twips. Each size change goes through onSizeChanged, which puts the height
 * back to BarHeight and then calls placeMovingParts. placeMovingParts moves the separator, the
 * frame and the percentage to fixed shares of the width, and caps the status text at the
 * separator. setValue sizes the fill and writes the percentage. Value reads the fill width back.
 */
#include "statbar.h"

#include "accessibleelement.h"
#include "picturebox.h"
#include "skinpicture.h"
#include "twips.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// All lengths here are in twips.
constexpr double BarHeight = 360;
// At this width or less a size change lays nothing out.
constexpr double MinimumLayoutWidth = 2500;
constexpr double IconLeft = 60;
constexpr double TextGap = 60;
constexpr double SeparatorShare = 0.8;
constexpr double SeparatorOffset = 1000;
constexpr double SeparatorTop = 35;
constexpr double FrameGap = 100;
constexpr double FrameWidth = 1000;
constexpr double FrameHeight = 250;
constexpr double PercentageGap = 1100;
constexpr double FillInset = 30;
constexpr double FillHeight = 190;
constexpr double FullFill = 940;
constexpr double BorderWidth = 15;
const QColor FillColor(191, 216, 247);
const QColor BorderColor(174, 175, 180);

} // namespace

// The progress frame: a window-coloured box with a one-pixel border, holding the fill.
class StatBar::ProgressFrame final : public QWidget
{
public:
    explicit ProgressFrame(QWidget *parent)
        : QWidget(parent)
    {
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
        resize(Twips::toPixels(QSizeF(FrameWidth, FrameHeight)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const int right = Twips::toPixels(FrameWidth - BorderWidth);
        const int bottom = Twips::toPixels(FrameHeight - BorderWidth);
        // The left, top, right and bottom lines. The right line is drawn at 985 twips and the
        // bottom at 235, inside the widget's edges.
        painter.fillRect(0, 0, 1, height(), BorderColor);
        painter.fillRect(0, 0, right, 1, BorderColor);
        painter.fillRect(right, 0, 1, height(), BorderColor);
        painter.fillRect(0, bottom, width(), 1, BorderColor);
    }
};

StatBar::StatBar(QWidget *parent)
    : QWidget(parent)
    , m_background(SkinPicture::load(QStringLiteral(":/skin/images/StatBg.png")))
    , m_icon(SkinPicture::load(QStringLiteral(":/skin/images/SIcon.png")))
    , m_label(new QLabel(QStringLiteral("就绪"), this))
    , m_percentage(new QLabel(this))
    , m_splitBar(new PictureBox(this))
    , m_progressBar(new ProgressFrame(this))
    , m_fill(new QWidget(m_progressBar))
{
    m_label->setObjectName(QStringLiteral("Label1"));
    m_percentage->setObjectName(QStringLiteral("ProgressH"));
    m_splitBar->setObjectName(QStringLiteral("SplitBar"));
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    m_fill->setObjectName(QStringLiteral("Progressbg"));

    // The status text carries page addresses: never read it as markup.
    m_label->setTextFormat(Qt::PlainText);
    m_label->adjustSize();
    // The text is centred vertically in the 360-twip bar, starting 60 twips past the icon's right
    // edge.
    const double textTop = (BarHeight - Twips::fromPixels(m_label->height())) / 2;
    m_label->move(Twips::toPixels(
        IconLeft + Twips::fromPixels(m_icon.deviceIndependentSize().width()) + TextGap, textTop));
    // Its left follows the frame.
    m_percentage->move(0, Twips::toPixels(textTop));

    m_splitBar->setPicture(SkinPicture::load(QStringLiteral(":/skin/images/SplitBg.png")));
    // Windows of their own, above the texts.
    m_splitBar->raise();
    // The separator and the frame are raised above the labels, so they cover any overlap.
    m_progressBar->raise();

    QPalette fillPalette = m_fill->palette();
    fillPalette.setColor(QPalette::Window, FillColor);
    m_fill->setPalette(fillPalette);
    // Otherwise it takes the frame's role, the window background.
    m_fill->setBackgroundRole(QPalette::Window);
    m_fill->setAutoFillBackground(true);
    // The bar starts full, showing 100%.
    setValue(100);

    // The bar reads as its text; its progress frame as the percentage.
    AccessibleElement::describe(this, {.role = QAccessible::StatusBar,
                                       .name = [this] { return linkInfo(); },
                                       .content = AccessibleElement::Content::Elements});
    AccessibleElement::describe(m_progressBar, {.role = QAccessible::ProgressBar,
                                                .name = [] { return QStringLiteral("加载进度"); },
                                                .percentage =
                                                    [this] {
                                                        return m_percent;
                                                    }});

    placeMovingParts();
    const QRectF initial = Twips::fromPixels(geometry());
    // The initial pixel geometry is taken as twips, with the height forced to BarHeight.
    setGeometryTwips(QRectF(initial.topLeft(), QSizeF(initial.width(), BarHeight)));
}

StatBar::~StatBar()
{
    // Drops the accessibility entries for this bar and its children before they are destroyed.
    AccessibleElement::forgetWithin(this);
}

QString StatBar::linkInfo() const
{
    return m_label->text();
}

void StatBar::setLinkInfo(const QString &New_LinkInfo)
{
    m_label->setText(New_LinkInfo);
    m_label->adjustSize();
    AccessibleElement::tellNameChanged(this);
}

QString StatBar::fittedText(const QString &text) const
{
    // The room runs from the text's left edge to the separator; it is 0 when the separator lies
    // left of the text.
    const int room = std::max(0, m_splitBar->x() - m_label->x());
    return m_label->fontMetrics().elidedText(text, Qt::ElideMiddle, room);
}

qint32 StatBar::Value() const
{
    // This is the fill width, not the percent: for example, setValue(50) gives a fill of 470 and
    // Value() then returns 470. Widths too large for qint32 are clamped.
    return static_cast<qint32>(
        std::min<double>(std::round(m_fillWidth), std::numeric_limits<qint32>::max()));
}

void StatBar::setValue(qint32 New_Value)
{
    // Only negative values are clamped; values above 100 are kept.
    m_percent = std::max(New_Value, 0);
    // For example, 50 gives 0.5 × 940 = 470 twips.
    m_fillWidth = static_cast<float>(m_percent / 100.0 * FullFill);
    // The fill is inset 30 twips from the frame's corner, so a full fill reaches 970.
    m_fill->setGeometry(Twips::toPixels(FillInset, FillInset, m_fillWidth, FillHeight));
    m_percentage->setText(QString::number(m_percent) + QLatin1Char('%'));
    m_percentage->adjustSize();
    AccessibleElement::tellValueChanged(m_progressBar);
}

void StatBar::setGeometryTwips(const QRectF &geometry)
{
    // A change smaller than a pixel brings no resize event; laying out twice is harmless.
    if (m_geometry.set(geometry))
        onSizeChanged();
}

QRectF StatBar::geometryTwips() const
{
    return m_geometry.get();
}

void StatBar::resizeEvent(QResizeEvent *)
{
    onSizeChanged();
}

void StatBar::onSizeChanged()
{
    const QRectF current = geometryTwips();
    // At 2500 or less, even a wrong height is left as it is.
    if (current.width() <= MinimumLayoutWidth)
        return;
    if (current.height() != BarHeight) {
        // The bar is laid out again for the height put back.
        setGeometryTwips(QRectF(current.topLeft(), QSizeF(current.width(), BarHeight)));
        return;
    }
    update();
    placeMovingParts();
}

void StatBar::placeMovingParts()
{
    // For example, a width of 10000 puts the separator at 7000, the frame at 7100 and the
    // percentage at 8200.
    const double separatorLeft = SeparatorShare * geometryTwips().width() - SeparatorOffset;
    m_splitBar->move(Twips::toPixels(separatorLeft, SeparatorTop));
    // A long status text ends at the separator instead of going on past the frame,
    // under the percentage.
    m_label->setMaximumWidth(std::max(0, m_splitBar->x() - m_label->x()));
    m_label->adjustSize();
    const double frameLeft = separatorLeft + FrameGap;
    m_progressBar->move(Twips::toPixels(frameLeft, (BarHeight - FrameHeight) / 2));
    m_percentage->move(Twips::toPixels(frameLeft + PercentageGap), m_percentage->y());
}

void StatBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The background is stretched over the full width at 360 twips high.
    painter.drawPixmap(QRect(0, 0, width(), Twips::toPixels(BarHeight)), m_background);
    painter.drawPixmap(
        Twips::toPixels(
            IconLeft, (BarHeight - Twips::fromPixels(m_icon.deviceIndependentSize().height())) / 2),
        m_icon);
}
