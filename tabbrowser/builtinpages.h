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

// The page a tab shows in place of a page whose certificate the engine does not trust:
// it names the host of `address` and the problem, in the words the page keeps for
// `problem` ("name", "date", "authority", "revoked", "weak", "invalid"), with a button
// back to the previous page and, when `passable`, one that goes on to `address`. The
// buttons ask for quillet://certificate/back and quillet://certificate/go with the
// page's own query, which the browser answers itself.
QUrl certificateWarning(const QUrl &address, QLatin1String problem, bool passable);
bool isCertificateWarning(const QUrl &url);
bool isCertificateBack(const QUrl &url);
bool isCertificateGoOn(const QUrl &url);
// The address a certificate warning, or a request of its buttons, stands for; an empty
// URL for any other page.
QUrl warnedAddress(const QUrl &url);

struct Resource
{
    QString path;
    QByteArray mimeType;
};

// Where the page at `url` is stored and what kind of file it is; nothing when `url` names
// no built-in file.
std::optional<Resource> resourceFor(const QUrl &url);

} // namespace BuiltInPages
