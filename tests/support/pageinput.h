#pragma once

#include <QString>

class BrowserEngine;

// A user's pointer on a page of the real engine, through the window: it moves onto an
// element and waits until the page has seen it there before the button goes down.
namespace PageInput {

// Clicks the first element `selector` finds in `browser`'s page with the left button;
// false when the page has no such element or never saw the pointer on it.
[[nodiscard]] bool click(BrowserEngine *browser, const QString &selector);

} // namespace PageInput
