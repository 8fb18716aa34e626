/*
 * Shared base of the skinned panel buttons: it builds a face picture box that fills the button and
 * a hidden icon box on that face, then lets a HoverTracker on the face drive both the look and the
 * mouse signals. When the tracker asks for any look but Normal, showLit swaps in the lit
 * background and the hover icon. Moves and presses come out in twips. The icon shows only after
 * SetIcon, and a subclass places it through iconPlace.
 */
#include "panelbutton.h"

#include "accessibleelement.h"
#include "hovertracker.h"
#include "picturebox.h"
#include "twips.h"

#include <QGuiApplication>

PanelButton::~PanelButton()
{
    // The tracker's callbacks and the descriptions reach this button's members, which are
    // destroyed after this body runs, so both are stopped first.
    HoverTracker::stopTrackingWithin(this);
    AccessibleElement::forgetWithin(this);
}

PanelButton::PanelButton(const Design &design, QWidget *parent)
    : QWidget(parent)
    , m_face(new PictureBox(this))
    , m_iconBox(new PictureBox(m_face))
    , m_litBackground(design.litBackground)
{
    setFixedSize(Twips::toPixels(design.size));
    m_face->setObjectName(design.faceName);
    m_face->setGeometry(rect());
    m_face->setBackgroundColor(design.faceColor);
    m_iconBox->setObjectName(design.iconName);
    // Presses on the icon fall through to the face, where the tracker listens.
    m_iconBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Stays hidden until SetIcon; showLit checks this before swapping icons.
    m_iconBox->hide();

    auto *tracker = new HoverTracker(m_face, HoverTracker::Mode::Highlight);
    connect(tracker, &HoverTracker::lookWanted, this,
            [this](HoverTracker::Look look) { showLit(look != HoverTracker::Look::Normal); });
    // Moves inside and outside alike carry the buttons and modifiers held at that moment, with
    // positions converted to twips.
    const auto reportMove = [this](QPointF at) {
        Q_EMIT MouseMove(QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers(),
                         Twips::fromPixels(at.x()), Twips::fromPixels(at.y()));
    };
    connect(tracker, &HoverTracker::movedInside, this, reportMove);
    connect(tracker, &HoverTracker::movedOutside, this, reportMove);
    connect(tracker, &HoverTracker::pressed, this,
            [this, answered = design.reportedPresses](Qt::MouseButton button, QPointF at,
                                                      Qt::KeyboardModifiers modifiers) {
                // Only the buttons in the design's reportedPresses raise MouseDown.
                if (answered.testFlag(button))
                    Q_EMIT MouseDown(button, modifiers, Twips::fromPixels(at.x()),
                                     Twips::fromPixels(at.y()));
            });
}

void PanelButton::SetIcon(const QPixmap &Icon1, const QPixmap &Icon2)
{
    m_normalIcon = Icon1;
    m_hoverIcon = Icon2;
    m_iconBox->setPicture(m_normalIcon);
    // iconPlace gets the icon box's current size in twips and returns its top-left corner in
    // twips.
    const QPointF place = iconPlace(Twips::fromPixels(m_iconBox->size()));
    m_iconBox->move(Twips::toPixels(place.x(), place.y()));
    m_iconBox->show();
}

void PanelButton::showLit(bool lit)
{
    m_face->setPicture(lit ? m_litBackground : QPixmap());
    // Before the first SetIcon only the face changes.
    if (!m_iconBox->isHidden())
        m_iconBox->setPicture(lit ? m_hoverIcon : m_normalIcon);
}
