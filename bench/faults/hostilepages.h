#pragma once

#include <QColor>
#include <QList>
#include <QString>

class LoopbackServer;

// Pages that misbehave, for the hostile-page figures. Every loop in them is bounded
// and stops by itself. Each page asks for "/ready.png" once its body is parsed. The
// pages that open windows name them "/popup.htm?n=<number>" and report their attempts
// so far as "/calls?n=<attempts>"; "/typed.htm" is the ordinary page a user types
// meanwhile, loaded once it asks for "/typed.png".
namespace HostilePages {

// What the user does to set the page going, once it has loaded.
enum class Trigger
{
    // Nothing: the page starts on its own.
    None,
    // A click into the page.
    Click,
    // The page is opened in a new tab, clicked into, and the tab's close button pressed.
    CloseTab,
    // The renderer that shows the page is killed.
    KillRenderer,
};

struct Page
{
    QString name;
    QString path;
    Trigger trigger;
};

QList<Page> all();
// The colour of the page whose renderer is killed.
inline const QColor VictimColour(200, 50, 50);
// Serves every page, the windows they open and the page typed meanwhile.
void serve(LoopbackServer &server);

} // namespace HostilePages
