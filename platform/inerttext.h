#pragma once

#include <QString>
#include <QStringView>

// Text that comes from a page (its title, its address), made harmless to show beside
// the program's own text: it can neither break its line nor reorder what is around
// it. Pages use control characters and the bidirectional formatting characters for
// tricks, such as an override that shows "evil.exe" for a name ending in ".exe" the
// other way round.
namespace InertText {

// `text` without control characters, line and paragraph separators and the
// bidirectional formatting characters (embeddings, overrides, isolates and the marks:
// a mark at the start would turn the direction of the whole run).
QString plain(QStringView text);

// `plainText` as a run of its own beside other text: wrapped in an isolate that takes
// its direction from the text itself when it holds right-to-left characters. Text
// without them cannot move what is around it, and is returned as it is.
QString isolated(QStringView plainText);

// plain(), then isolated(): a page's text as shown on a label.
QString shown(QStringView text);

// An address with those same characters percent-encoded (as UTF-8), so that it shows
// inertly and is still the same address when the user sends it on.
QString address(QStringView url);

} // namespace InertText
