/*
 * A picture box with three looks (normal, hover and pressed) switched by its own HoverTracker. The
 * tracker's click is passed on as `clicked`. `look` infers the current look from which picture is
 * showing.
 */
#include "skinface.h"

#include "skinpicture.h"

SkinFace::Looks SkinFace::Looks::fromPrefix(const QString &prefix)
{
    // Loads <prefix>1.png, 2.png and 3.png, in the order of Looks' members.
    return {SkinPicture::load(prefix + QStringLiteral("1.png")),
            SkinPicture::load(prefix + QStringLiteral("2.png")),
            SkinPicture::load(prefix + QStringLiteral("3.png"))};
}

SkinFace::SkinFace(Looks looks, QWidget *parent)
    : PictureBox(parent)
    , m_looks(std::move(looks))
    , m_tracker(new HoverTracker(this))
{
    setBackgroundColor(QColor(255, 0, 255));
    setPicture(m_looks.normal);
    connect(m_tracker, &HoverTracker::lookWanted, this, &SkinFace::showLook);
    connect(m_tracker, &HoverTracker::clicked, this, &SkinFace::clicked);
}

SkinFace::~SkinFace()
{
    // Stops the tracker's work on this face before the face is destroyed.
    HoverTracker::stopTrackingWithin(this);
}

void SkinFace::showLook(HoverTracker::Look look)
{
    switch (look) {
    case HoverTracker::Look::Normal:
        setPicture(m_looks.normal);
        break;
    case HoverTracker::Look::Hover:
        setPicture(m_looks.hover);
        break;
    case HoverTracker::Look::Pressed:
        setPicture(m_looks.pressed);
        break;
    }
}

HoverTracker::Look SkinFace::look() const
{
    // Pressed is checked first, then Hover. Any other picture, including one set from outside,
    // reads as Normal.
    if (PictureBox::isShowing(m_looks.pressed))
        return HoverTracker::Look::Pressed;
    if (PictureBox::isShowing(m_looks.hover))
        return HoverTracker::Look::Hover;
    return HoverTracker::Look::Normal;
}
