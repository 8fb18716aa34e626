#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// The pages built into the programs. The engine asks for them under the built-in
// scheme, and they are served from the program's resources: quillet://<host>/<path> is
// the file <host>/<path> of the pages folder, an address ending in "/" standing for the
// folder's index.html. Pages of one host share quillet://common/ for their stylesheet
// and pictures.
namespace BuiltInPages {

// The start page of both programs.
QUrl home();
// The pages of Quillet's Help menu.
QUrl quickStart();
QUrl help();
// The page of useful links that Lumbra's timer sends the selected tab to.
QUrl links();

// The page a tab shows in place of a page that ended abnormally: what happened, in the
// words the page keeps for `reason` ("crashed", "killed", "ended"), and a button that
// loads `lost` again. The button asks for quillet://lost/again with the page's own
// query, which the browser answers by loading the lost address itself: the engine lets
// no built-in page open a local file.
QUrl lostPage(const QUrl &lost, QLatin1String reason);
bool isLostPage(const QUrl &url);
bool isLoadAgain(const QUrl &url);
// The address a lost page, or its request to load it again, stands for; an empty URL for
// any other page, and for an address that is no page to load (a script, inline data).
QUrl lostAddress(const QUrl &url);

struct Resource
{
    QString path;
    QByteArray mimeType;
};

// Where the page at `url` is stored and what kind of file it is; nothing when `url` names
// no built-in file.
std::optional<Resource> resourceFor(const QUrl &url);

} // namespace BuiltInPages
